#pragma once
// The base form of every page and dialog: a layout control that fills the form, the form's
// look-and-feels, a deferred first-show step, sizing to the content while keeping the centre,
// embedding into another form, a layout group or a layout item, a registry key per form class, a
// close hook for the owner of an embedded form, and the marking of the controls named by a
// server validation error.
//
// Making a form. Every form is made through TfrmCustom::Create<T>(args...), never with new:
//   1. T's constructor runs (bases first). TfrmCustom's constructor makes the components
//      (LayoutControl with its root group, the look-and-feels, StyleHeader), so T's constructor
//      builds its controls and items into LayoutControlGroup_Root.
//   2. CreateSteps(): what the bases' constructors do once the whole form exists. Each override
//      calls the inherited one first, then adds its own step:
//        TfrmCustomData        HookChangeEvents (FCreating is true from its constructor until
//                              this step ends, also when it raises)
//        TfrmCustomDataEditor  OK disabled, OnDataChange to its DoDataChange
//   3. AfterConstruction(): each override calls the inherited one first, then adds its own:
//        TfrmCustom            lafTabGroup, lafGroupNoBorders, lafGroupSmallBorders;
//                              ApplyLayoutLookAndFeel; StoreOldBounds
//        database forms        binding of their data-aware editors, then their editor's step
//        list and record pages their look-and-feel, Initialise, paging set-up
//        a page                whatever it does after construction
// A step that raises frees the form and the exception reaches the caller of Create.
//
// Create returns a TFormPtr<T>: it owns the form like a std::unique_ptr, but follows the form with
// a QPointer, so a form that frees itself when it closes (FreeOnClose), or that a Qt parent frees,
// is never freed twice. release() hands the form over (to a parent, say).
//
// Messages: PostFormMessage queues a call of FormMessage with the message's code and parameter on
// the event loop, run in the error guard; the base handles WM_USER+1, the first-show message.
// Every slot, queued call and timer of a form runs in the error guard (platform_qt/ErrorGuard.h).
//
// Modal result: setting OK or Cancel ends the showing of a form that is a window (a modal showing
// returns it) and closes an embedded form. A form's close runs CloseQuery (a descendant may refuse),
// then FormClose (BeforeClose, free on close).

#include "core/HttpErrors.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Events.h"
#include "forms/framework/Layout.h"
#include "platform_qt/DialogsIntf.h"

#include <QAction>
#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

class QCloseEvent;
class QResizeEvent;
class QShowEvent;
class QVBoxLayout;

namespace vardell {

class TfrmCustom;
class TZRValueEdit;

// Owns a form made by TfrmCustom::Create; see the header comment.
template <class T>
class TFormPtr {
public:
    TFormPtr() = default;
    explicit TFormPtr(T* AForm)
        : FForm(AForm) {}
    TFormPtr(TFormPtr&& AOther) noexcept
        : FForm(AOther.release()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TFormPtr(TFormPtr<U>&& AOther) noexcept
        : FForm(AOther.release()) {}
    TFormPtr& operator=(TFormPtr&& AOther) noexcept {
        if (this != &AOther)
            reset(AOther.release());
        return *this;
    }
    TFormPtr(const TFormPtr&) = delete;
    TFormPtr& operator=(const TFormPtr&) = delete;
    ~TFormPtr() { reset(); }

    T* get() const noexcept { return FForm.data(); }
    T* operator->() const noexcept { return FForm.data(); }
    T& operator*() const noexcept { return *FForm.data(); }
    explicit operator bool() const noexcept { return !FForm.isNull(); }
    // Gives up ownership and returns the form.
    T* release() noexcept {
        T* form = FForm.data();
        FForm = nullptr;
        return form;
    }
    // Frees the form still held (if it still exists) and holds AForm.
    void reset(T* AForm = nullptr) {
        T* old = FForm.data();
        FForm = AForm;
        delete old;
    }

private:
    QPointer<T> FForm;
};

// What a form does when it closes.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// An edit style: border, background and text (the form's StyleHeader).
struct TEditStyleController {
    QColor BorderColor;
    bool BorderBottomOnly = false;
    QColor Color;
    bool TextBold = false;
    QColor TextColor;
    // Gives AWidget this style.
    void ApplyTo(QWidget& AWidget) const;
};

class TfrmCustom : public QDialog {
    Q_OBJECT
public:
    // Makes a form of class T with T's constructor arguments and runs the construction steps.
    template <class T, class... Args>
    static TFormPtr<T> Create(Args&&... AArgs) {
        static_assert(std::is_base_of_v<TfrmCustom, T>, "Create makes forms");
        TFormPtr<T> form(new T(std::forward<Args>(AArgs)...));
        static_cast<TfrmCustom*>(form.get())->RunConstructionSteps();
        return form;
    }

    explicit TfrmCustom(QWidget* AOwner = nullptr);
    ~TfrmCustom() override;

    // The form's class name as the program names its forms (registry keys use it). Every form
    // class answers its own.
    static std::string StaticClassName() { return "TfrmCustom"; }
    virtual std::string ClassName() const { return StaticClassName(); }

    // --- components ---
    QList<QAction*> ActionList;
    TLayoutControl* LayoutControl;
    TLayoutGroup* LayoutControlGroup_Root;
    TLayoutLookAndFeelList* LayoutLookAndFeelList;
    TLayoutLookAndFeel* lafSkinWithRootBorders;
    TLayoutLookAndFeel* lafSkinWithoutRootBorders;
    TLayoutLookAndFeel* lafNoBordersOrOffsets;
    TLayoutLookAndFeel* lafHighlightText;
    TLayoutLookAndFeel* lafBoldCaption;
    TLayoutLookAndFeel* lafValidationErrorWeb;
    TEditStyleController StyleHeader;

    // --- virtual operations ---
    // The forms key, a backslash and the class name.
    virtual std::string GetFormRegistryKey() const;
    // On the first-show message: AlignRootGroup and SizeFormToContent when AutoSizeToContent.
    virtual void DoFormFirstShow();
    virtual bool AutoSizeToContent() const { return false; }
    virtual bool AlignRootTop() const { return true; }
    virtual bool AlignRootLeft() const { return true; }
    // The root group aligned to the top when AlignRootTop, to the left when AlignRootLeft.
    virtual void AlignRootGroup();
    // While the form is visible: the layout control and the form take the size of the content.
    virtual void SizeFormToContent();
    // Every layout control of the form gets GetLayoutLookAndFeel.
    virtual void ApplyLayoutLookAndFeel();
    // The control that shows the server property AFieldName, or nullptr.
    virtual QWidget* GetControlForField(const std::string& AFieldName);
    virtual TLayoutLookAndFeel* GetLayoutLookAndFeel() { return LookAndFeelWithRootBorders(); }
    virtual TLayoutLookAndFeel* LookAndFeelWithRootBorders() { return lafSkinWithRootBorders; }
    virtual TLayoutLookAndFeel* LookAndFeelWithoutRootBorders() { return lafSkinWithoutRootBorders; }
    // Runs at the end of every show.
    virtual void DoFormShow() {}
    // True: the form frees itself when it closes.
    virtual bool FreeOnClose() const { return false; }
    // Detach and re-attach a descendant's own change handlers while it fills its controls.
    virtual void DisableEventHandlers() {}
    virtual void EnableEventHandlers() {}
    // Forward to every measurement edit the form made itself (not those of forms embedded or
    // moved into it; those of a form moved into another form's layout group stay this form's).
    virtual void ReloadDefaultUnits();
    virtual void ResetOtherDualModeValue();

    // --- public operations ---
    // Shows the form inside AParentForm without border: as a child of the parent's layout when it
    // has one (the current page of a stack), else filling the parent.
    void EmbedIntoFormAndShow(QWidget* AParentForm);
    // Moves the elements of the form's root group into AParentGroup (of another form's layout).
    // They stay the form's: they go when the form goes.
    void MoveIntoLayoutGroup(TLayoutGroup* AParentGroup);
    // Makes the form the control of ALayoutItem, without border and with the caption hidden.
    void MoveIntoLayoutItem(TLayoutItem* ALayoutItem);

    // Called with the form as sender when the form closes; an exception it raises is logged and
    // swallowed.
    const TNotifyEvent& BeforeClose() const { return FBeforeClose; }
    void SetBeforeClose(TNotifyEvent AValue) { FBeforeClose = std::move(AValue); }

    int ModalResult() const { return FModalResult; }
    void SetModalResult(int AValue);

    // Queues FormMessage(AMessage, AWParam) on the event loop, guarded. Dropped when the form goes
    // first.
    void PostFormMessage(int AMessage, std::int64_t AWParam = 0);

    QWidget* EmbeddedParentForm() const { return FEmbeddedParentForm.data(); }
    TLayoutGroup* ParentLayoutGroup() const { return FParentLayoutGroup.data(); }
    TLayoutItem* ParentLayoutItem() const { return FLayoutItem.data(); }

    // The form a widget belongs to: the form that made it (kept when its items were moved into
    // another form's layout group), else the nearest enclosing form.
    static TfrmCustom* OwnerFormOf(const QWidget* AWidget);

    // QDialog's endings go through the modal result and the close.
    void done(int AResult) override;
    void accept() override;
    void reject() override;

protected:
    // The construction steps (see the header comment). Overrides call the inherited one first.
    virtual void CreateSteps() {}
    virtual void AfterConstruction();

    // A queued form message. The base runs DoFormFirstShow on WM_USER+1; overrides pass the
    // messages they do not handle to the inherited one.
    virtual void FormMessage(int AMessage, std::int64_t AWParam);

    // Marks the layout items of the controls named by AError with lafValidationErrorWeb, focuses
    // the first marked control and raises EkwException with AError's message.
    [[noreturn]] void ShowValidationErrors(const EHttp422InvalidEntityError& AError);
    // Every layout item (not group) of LayoutControl gets ALookAndFeel; nullptr: the layout
    // control's own.
    void SetLayoutItemsLookAndFeel(TLayoutLookAndFeel* ALookAndFeel);
    void StoreOldBounds();
    void RestoreOldBounds();
    void BeginResizeForm();
    void EndResizeForm();

    // Whether the close may go on (a descendant asks the user). An exception refuses the close.
    virtual bool CloseQuery() { return true; }

    // The form's handlers: every show, every resize, the close.
    virtual void FormShow(QObject* ASender);
    virtual void FormResize(QObject* ASender);
    virtual void FormClose(QObject* ASender, TCloseAction& AAction);

    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    // --- fields ---
    bool FCreating = false;
    bool FShowing = false;
    bool FFormFirstShow = true;
    std::int32_t FResizeFormCount = 0;
    std::int32_t FOldTop = 0;
    std::int32_t FOldLeft = 0;
    std::int32_t FOldHeight = 0;
    std::int32_t FOldWidth = 0;
    QPointer<TLayoutGroup> FParentLayoutGroup;
    QPointer<TLayoutItem> FLayoutItem;
    QPointer<QWidget> FEmbeddedParentForm;
    TNotifyEvent FBeforeClose;
    TkwLayoutSkinLookAndFeel* lafTabGroup = nullptr;
    TkwLayoutSkinLookAndFeel* lafGroupNoBorders = nullptr;
    TkwLayoutSkinLookAndFeel* lafGroupSmallBorders = nullptr;

private:
    void RunConstructionSteps();
    // Marks the widgets this form made as its own (before they move into another form's layout).
    void TagOwnedWidgets();
    // The measurement edits this form made.
    QList<TZRValueEdit*> OwnedValueEdits() const;
    void SetFormAutoSize(bool AValue);

    QVBoxLayout* FFormLayout;
    // The elements moved into another form's layout group.
    QList<QPointer<TLayoutElement>> FMovedElements;
    int FModalResult = mrNone;
    bool FInClose = false;
};

} // namespace vardell
