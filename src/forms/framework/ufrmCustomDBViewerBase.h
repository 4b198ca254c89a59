#pragma once
// The record pages: pages that list the rows of a data set and act on one row at a time.
//
// TRecordPageComponents is what both record page bases lay out above their content: the search
// box with explicit Search and Clear buttons, the toolbar and the actions. Every action posts a
// form message to the page itself (a guarded queued call); the page's operation runs later, from
// the event loop, in posting order:
//
//     WM_USER+2  actRefreshDataset   RefreshData
//     WM_USER+3  actUpdateActions    UpdateActions (actReloadRecord of the data pages posts it too)
//     WM_USER+4  actSearch           Search
//     WM_USER+5  actClearSearch      ClearSearch
//     WM_USER+6  actNew              New
//     WM_USER+7  actEdit             Edit
//     WM_USER+8  actDelete           Delete
//     WM_USER+9  actReloadRecord     ClearCurrentRecord, LoadCurrentRecord (data pages)
//     WM_COPY    actCopy             Copy
//     WM_USER+18 actPrint            Print
//     WM_USER+21 cmdFromXml          FromXml
//     WM_USER+22 cmdToXml            ToXml
//
// While the search box has the focus, Enter presses btnSearch (the default button) and Escape
// btnClear (the cancel button); leaving the box takes both roles away.
//
// TfrmCustomDBViewerBase lists the rows of a table of the table store and edits one row at a time
// in a modal database editor: New inserts a row and Edit puts the current one into edit state,
// then the editor of GetDataEditorClass is shown through Dialogs()->ShowModalOver. However the
// editor ends (OK, Cancel, or an exception), the table is never left in edit or insert state: a
// cancelled or failed editor's edit is cancelled, so a new row it was given is removed.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustom.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vardell {

class TDATable;
class TDataSource;

// The message codes of the record pages' actions (see the header comment).
inline constexpr int cMsgRefreshDataset = WM_USER + 2;
inline constexpr int cMsgRecordUpdateActions = WM_USER + 3;
inline constexpr int cMsgRecordSearch = WM_USER + 4;
inline constexpr int cMsgRecordClearSearch = WM_USER + 5;
inline constexpr int cMsgNewRecord = WM_USER + 6;
inline constexpr int cMsgEditRecord = WM_USER + 7;
inline constexpr int cMsgDeleteRecord = WM_USER + 8;
inline constexpr int cMsgReloadRecord = WM_USER + 9;
inline constexpr int cMsgCopyRecord = WM_COPY;
inline constexpr int cMsgRecordPrint = WM_USER + 18;
inline constexpr int cMsgRecordFromXml = WM_USER + 21;
inline constexpr int cMsgRecordToXml = WM_USER + 22;

// The question both bases ask before a delete.
inline constexpr const char* cConfirmDeleteRecord = "Are you sure you want to delete this record?";

// The search box, the toolbar and the actions of a record page. A page base derives from it
// beside TfrmCustom and builds it in its constructor with BuildRecordPageComponents.
class TRecordPageComponents {
public:
    // The bar manager's look: the skin of the program's skin controller, never the native style.
    struct TBarManager {
        bool NativeStyle = true;
        std::string SkinName;
    };

    // Search: grpSearchTop -> grpSearchText -> lciSearch (edtSearch), lciSearchButton
    // (btnSearch), lciClearButton (btnClear).
    TLayoutGroup* grpSearchTop = nullptr;
    TLayoutGroup* grpSearchText = nullptr;
    TLayoutItem* lciSearch = nullptr;
    TTextEdit* edtSearch = nullptr;
    TLayoutItem* lciSearchButton = nullptr;
    TButton* btnSearch = nullptr;
    TLayoutItem* lciClearButton = nullptr;
    TButton* btnClear = nullptr;

    // Toolbar: grpBarDockControl -> lciBarDockControl (BarDockControl) holding ToolbarData with
    // tbbRefresh | cmdPrint | tbbNew, tbbEdit, tbbCopy | tbbDelete.
    TLayoutGroup* grpBarDockControl = nullptr;
    TLayoutItem* lciBarDockControl = nullptr;
    QWidget* BarDockControl = nullptr;
    TBarManager BarManager;
    QToolBar* ToolbarData = nullptr;

    // Actions.
    QAction* actRefreshDataset = nullptr;
    QAction* actPrint = nullptr;
    QAction* actNew = nullptr;
    QAction* actEdit = nullptr;
    QAction* actCopy = nullptr;
    QAction* actDelete = nullptr;
    QAction* actSearch = nullptr;
    QAction* actClearSearch = nullptr;
    QAction* actToXml = nullptr;
    QAction* actFromXml = nullptr;
    // Bar items never shown on a bar: "To XML" (Ctrl+Alt+C), "From XML" (Ctrl+Alt+V).
    QAction* cmdToXml = nullptr;
    QAction* cmdFromXml = nullptr;

    // The toolbar button of AAction, or nullptr.
    QWidget* ToolbarButton(const QAction* AAction) const;

protected:
    TRecordPageComponents() = default;
    ~TRecordPageComponents() = default;

    // Builds the components into AForm's root group (the search group, then the toolbar group)
    // and connects the actions to their messages.
    void BuildRecordPageComponents(TfrmCustom& AForm);
    // Makes an action of AForm named AName that posts AMessage to AForm.
    static QAction* MakeMessageAction(TfrmCustom& AForm, const char* AName, const QString& ACaption, int AMessage);
    // The construction step both bases share: the layout control without root borders, the bar
    // manager on the skin controller's skin.
    void ApplyRecordPageLook(TfrmCustom& AForm);
    // The layout control as high as its content (every show).
    static void FitLayoutControlHeight(TfrmCustom& AForm);
    // Selects the whole search text and focuses the box (Search).
    void SelectAndFocusSearch();

private:
    class TSearchBoxRoles;
    friend class TSearchBoxRoles;
};

class TfrmCustomDBViewerBase : public TfrmCustom, public TRecordPageComponents {
    Q_OBJECT
public:
    // The class of a page's database editor: makes the editor with its owner and table.
    using TDataEditorClass = std::function<TFormPtr<TfrmCustom>(QWidget* AOwner, TDATable* ADataSet)>;

    // The class of editor T, made through TfrmCustom::Create<T>(AOwner, ADataSet).
    template <class T>
    requires std::derived_from<T, TfrmCustom> && std::constructible_from<T, QWidget*, TDATable*>
    static TDataEditorClass EditorClass() {
        return [](QWidget* AOwner, TDATable* ADataSet) -> TFormPtr<TfrmCustom> {
            return TfrmCustom::Create<T>(AOwner, ADataSet);
        };
    }

    // ADataSet belongs to the caller and must outlive the page.
    TfrmCustomDBViewerBase(QWidget* AOwner, TDATable* ADataSet);
    ~TfrmCustomDBViewerBase() override;

    static std::string StaticClassName() { return "TfrmCustomDBViewerBase"; }
    std::string ClassName() const override { return StaticClassName(); }

    QAction* actUpdateActions = nullptr;
    // Data sources of the page on the table (the grid binds to the table's own one).
    std::unique_ptr<TDataSource> dsData;
    std::unique_ptr<TDataSource> dsDAData;
    // The modal result of the last editor.
    int DataEditorModalResult() const noexcept { return FDataEditorModalResult; }

    // --- virtual operations ---
    // When ReopenOnRefresh: closes the table if it is open, then opens it.
    virtual void RefreshData();
    virtual bool ReopenOnRefresh() const { return false; }
    virtual std::string GetKeyFieldName() const { return "Id"; }
    // The key field's value in the current row.
    virtual int GetCurrentId();
    virtual TDATable* GetDataSet() const { return FDataSet; }
    // Hooks after the row was put into edit state / after a row was inserted.
    virtual void PrepareEditRecord() {}
    virtual void PrepareNewRecord() {}
    // Inserts a row and shows the editor.
    virtual void New();
    // When CanEdit: puts the current row into edit state and shows the editor.
    virtual void Edit();
    virtual void Copy() {}
    // Deletes the current row and sends the delete to the server (nothing else is posted).
    virtual void DeleteRecord();
    // actEdit, actCopy and actDelete enabled when the table has at least one row.
    virtual void UpdateActions();
    virtual void Print() {}
    // Shows the editor of CreateDataEditor modally and frees it; a table left in edit or insert
    // state (the editor was cancelled or failed) has its edit cancelled.
    virtual void ShowDataEditor();
    // Runs actRefreshDataset, selects the whole search text and focuses the search box.
    virtual void Search();
    // Empties the search box, runs actRefreshDataset, focuses the search box.
    virtual void ClearSearch();
    virtual void FromXml() {}
    virtual void ToXml() {}
    // Asks cConfirmDeleteRecord (confirmation, Yes and No); true on Yes.
    virtual bool ConfirmDelete();
    virtual bool CanEdit() { return true; }
    // The editor of GetDataEditorClass, without owner, on GetDataSet.
    virtual TFormPtr<TfrmCustom> CreateDataEditor();
    virtual TDataEditorClass GetDataEditorClass() const = 0;
    // The application key + "\Grids".
    virtual std::string GetGridsRegistryKey() const;
    // ConfirmDelete, then DeleteRecord when confirmed.
    virtual void Delete();

protected:
    void AfterConstruction() override;
    void FormMessage(int AMessage, std::int64_t AWParam) override;
    void FormShow(QObject* ASender) override;
    void DoFormFirstShow() override;

    // Cancels the table's edit or insert, if it is in one.
    void CancelPendingEdit();
    // EkwDeveloperException when the page was made without a table.
    void CheckDataSet() const;

    TDATable* FDataSet = nullptr;
    int FKeyField = -1; // looked up once by GetKeyFieldName, then kept
    int FDataEditorModalResult = mrNone;
};

} // namespace vardell
