#pragma once
// The editor family of the forms: text, memo, mask and button edits, combos (plain, lookup and
// image), spin, date, currency and hyperlink edits, check boxes, radio buttons and groups, check
// groups, labels and buttons, as Qt widgets with event properties of our own.
//
// Two mixins let a form find its editors without knowing every kind:
// - TChangeEventControl: text-type edits and check boxes. OnChange fires on every change of the
//   value, also one made by code.
// - TClickEventControl: radio buttons, radio groups and check groups. OnClick fires on every
//   change of the choice, also one made by code.
// Both carry ReadOnly: a read-only editor shows its value and refuses the user's changes.
// Qt's own connections never count as an assigned event: the event properties start empty.

#include "core/DateTime.h"
#include "core/Variant.h"
#include "forms/framework/Events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QToolButton;

class QStandardItemModel;
class QTableView;

class QGridLayout;

namespace vardell {

class TDataSource;
class TImageComboProperties;
class TLookupComboProperties;
class TDataSourceListener;

// What both mixins share: the widget itself and the read-only flag.
class TEditorControl {
public:
    virtual ~TEditorControl() = default;
    virtual QWidget* Widget() = 0;
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool AValue);

protected:
    // Applies the flag to the widget; called by SetReadOnly.
    virtual void ApplyReadOnly(bool AValue) = 0;

private:
    bool FReadOnly = false;
};

// Text-type edits and check boxes.
class TChangeEventControl : public TEditorControl {
public:
    TNotifyEvent OnChange;

protected:
    // Called on every change of the value; fires OnChange with the widget as sender. The
    // data-aware kinds write the value to their field here first.
    virtual void DoChange() { FireEvent(OnChange, Widget()); }
};

// Radio buttons, radio groups and check groups.
class TClickEventControl : public TEditorControl {
public:
    TNotifyEvent OnClick;

protected:
    // Called on every change of the choice; fires OnClick with the widget as sender.
    virtual void DoClick() { FireEvent(OnClick, Widget()); }
};

// How a text edit cases its letters.
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A one-line text edit. With an upper or lower character case every text it takes, typed,
// pasted or set by code, is turned into that case before anyone hears of the change: OnChange
// fires once, with the cased text.
class TTextEdit : public QLineEdit, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TTextEdit(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }
    std::string Text() const;
    void SetText(const std::string& AText);
    TEditCharCase CharCase() const noexcept { return FCharCase; }
    // Also turns the text already shown into the new case.
    void SetCharCase(TEditCharCase AValue);

protected:
    void ApplyReadOnly(bool AValue) override;

private:
    // Replaces the text by its cased form when it differs (the cursor stays); true when it did.
    bool ApplyCharCase();
    TEditCharCase FCharCase = TEditCharCase::ecNormal;
};

// A text edit with an input mask (Qt's mask syntax).
class TMaskEdit : public TTextEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* AParent = nullptr);
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& AMask) { setInputMask(AMask); }
};

// A link shown in a text edit.
class THyperlinkEdit : public TTextEdit {
    Q_OBJECT
public:
    explicit THyperlinkEdit(QWidget* AParent = nullptr);
};

class TButtonEdit;

// One button of a button edit: a text button inside the edit's right end.
class TEditButton {
public:
    TEditButton(TButtonEdit& AEdit, QToolButton* AButton);
    QString Caption() const;
    void SetCaption(const QString& ACaption);
    bool Enabled() const;
    void SetEnabled(bool AValue);
    bool Visible() const noexcept { return FVisible; }
    void SetVisible(bool AValue);
    // Fired with the edit as sender when the button is clicked.
    TNotifyEvent OnClick;
    QToolButton* Button() const noexcept { return FButton; }
    // Clicks the button as the user does (nothing when it is disabled or hidden).
    void Click();

private:
    TButtonEdit& FEdit;
    QToolButton* FButton;
    bool FVisible = true;
};

// A text edit with buttons. It starts with one button (caption "...").
class TButtonEdit : public TTextEdit {
    Q_OBJECT
public:
    explicit TButtonEdit(QWidget* AParent = nullptr);
    ~TButtonEdit() override;
    int ButtonCount() const noexcept { return static_cast<int>(FButtons.size()); }
    TEditButton& Buttons(int AIndex);
    TEditButton& AddButton(const QString& ACaption);
    // Places the visible buttons at the right end and keeps the text clear of them.
    void LayoutButtons();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    std::vector<std::unique_ptr<TEditButton>> FButtons;
};

class TPopupFrame;

// A drop-down edit whose drop-down holds a widget of the form's, the popup control (a grid of
// ticks, say). The edit shows a fixed text, "Click to edit..." unless set otherwise, which cannot
// be typed over; a click on the edit or on its drop-down button, F4 or Alt+Down opens the
// drop-down below the edit (above it when the screen has no room below). The drop-down is the
// control's size hint large, at least as wide as the edit, or PopupWidth / PopupHeight when set.
// A click outside it, Escape or ClosePopup closes it; every closing fires OnCloseUp with the
// edit as sender. A read-only edit does not open.
//
// With SetTextEditable(true) the text is the user's to type: a click on the text places the
// cursor and only the button, F4, Alt+Down or DropDown open the drop-down. Enter takes the text:
// a text the edit's validator does not accept whole (one the mask has not completed) shows
// MaskErrorText through the dialogs and is cleared; a typed text that it accepts fires
// OnEditValueChanged, as does leaving the edit with such a text (not for the drop-down opening;
// left by a click elsewhere, once that click has been delivered, unless the text was replaced).
// Tab and Shift+Tab reach TabKey before the focus moves on. A drop-down asked for while the
// close-up handling runs opens once that handling is over (queued).
class TQvPopupEdit : public TButtonEdit {
    Q_OBJECT
public:
    explicit TQvPopupEdit(QWidget* AParent = nullptr);
    ~TQvPopupEdit() override;

    // The control the drop-down shows, or nullptr. Setting one reparents it into the drop-down
    // (the edit owns it from then on); the one it replaces becomes an unowned widget without
    // parent.
    QWidget* PopupControl() const;
    void SetPopupControl(QWidget* AControl);
    // The drop-down's size in pixels; 0 takes the control's size hint.
    int PopupWidth() const noexcept { return FPopupWidth; }
    int PopupHeight() const noexcept { return FPopupHeight; }
    void SetPopupSize(int AWidth, int AHeight);

    bool DroppedDown() const;
    // Opens the drop-down (nothing when read-only, without a control, or already open): OnPopup
    // first, then the window shows and PopupShown runs.
    void DropDown();
    void ClosePopup();
    // The drop-down window itself (for looks and tests).
    QWidget* PopupWindow() const;
    // While open: the drop-down takes its control's size hint again, keeping its top-left corner.
    void FitPopupToControl();

    // See the header comment.
    bool TextEditable() const noexcept { return FTextEditable; }
    void SetTextEditable(bool AValue);
    const QString& MaskErrorText() const noexcept { return FMaskErrorText; }
    void SetMaskErrorText(const QString& AValue) { FMaskErrorText = AValue; }

    // Fired just before the drop-down shows (its control may still load and size itself).
    TNotifyEvent OnPopup;
    // Fired whenever the drop-down closes.
    TNotifyEvent OnCloseUp;
    // Fired when a typed text is taken (editable text only).
    TNotifyEvent OnEditValueChanged;

protected:
    void ApplyReadOnly(bool AValue) override;
    bool event(QEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;

    // Fires OnPopup.
    virtual void DoPopup();
    // After the drop-down has shown: its control takes the focus.
    virtual void PopupShown();
    // The drop-down has closed: fires OnCloseUp.
    virtual void DoCloseUp();
    // Tab (ABackwards false) or Shift+Tab pressed in the edit, before the focus moves.
    virtual void TabKey(bool ABackwards);
    // Enter or leaving the edit with a typed text the validator accepts.
    virtual void EditValueChanged();

private:
    friend class TPopupFrame;
    void PopupClosed();
    // Enter in an editable edit (see the header comment).
    void TakeTypedText();

    TPopupFrame* FPopup;
    int FPopupWidth = 0;
    int FPopupHeight = 0;
    bool FTextEditable = false;
    QString FMaskErrorText;
    bool FClosing = false;
    bool FDropDownAfterClose = false;
};

// A multi-line text edit.
class TMemo : public QPlainTextEdit, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TMemo(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }
    std::string Text() const;
    void SetText(const std::string& AText);

protected:
    void ApplyReadOnly(bool AValue) override;
};

// A combo of texts. Its value is the text shown: Null when the combo is empty.
class TComboBox : public QComboBox, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int AIndex) { setCurrentIndex(AIndex); }
    TVariant EditValue() const;
    // A text selects the item with that text (or is typed into an editable combo); Null clears.
    void SetEditValue(const TVariant& AValue);
    void Clear() { setCurrentIndex(-1); }

    // Fired with the combo as sender just before the drop-down opens (its size may still be
    // set then), and whenever it closes.
    TNotifyEvent OnInitPopup;
    TNotifyEvent OnCloseUp;

    void showPopup() override;
    void hidePopup() override;

protected:
    void ApplyReadOnly(bool AValue) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
};

// A combo over the rows of a list table: each row one item whose value is its key field and
// whose text is the list field ListFieldIndex. The drop-down is a table of every list field, in
// order, with the properties' column widths and headers (shown when ShowHeader); an editable
// list style lets the user type the closed text. The items are rebuilt whenever the list's rows
// change; the value (the key) stays selected across rebuilds while a row has it.
class TLookupComboBox : public TComboBox {
    Q_OBJECT
public:
    explicit TLookupComboBox(QWidget* AParent = nullptr);
    ~TLookupComboBox() override;
    // The combo's own properties, or the shared ones given to SetRepositoryItem.
    TLookupComboProperties& Properties();
    // Shows AProperties (not owned; they outlive the combo) instead of its own; nullptr: its own.
    void SetRepositoryItem(TLookupComboProperties* AProperties);
    // Call after changing the properties: follows the list source and rebuilds the items. A list
    // source that is destroyed is forgotten (the combo empties).
    void PropertiesChanged();
    // The key of the selected row, Null when none is.
    TVariant EditValue() const;
    void SetEditValue(const TVariant& AValue);
    // The key of item AIndex.
    TVariant KeyOfItem(int AIndex) const;
    // Fills the items from the list's rows again, keeping the selected key where a row has it;
    // OnChange fires when the selection is lost.
    virtual void RebuildItems();
    // True while the items are being rebuilt (a change then comes from the rebuild).
    bool Rebuilding() const noexcept { return FRebuilding; }

private:
    class TListListener;
    void Follow(TDataSource* ASource);
    void ApplyDropDown(int AListFields);
    std::unique_ptr<TLookupComboProperties> FOwnProperties;
    TLookupComboProperties* FProperties = nullptr;
    QStandardItemModel* FListModel = nullptr; // the drop-down's rows, one column per list field
    QTableView* FListView = nullptr;
    std::vector<TVariant> FKeys;
    std::unique_ptr<TListListener> FListener;
    TDataSource* FFollowed = nullptr;
    bool FRebuilding = false;
};

// A combo of image items (value, description, image). Follows the rebuilds of its properties.
class TImageComboBox : public TComboBox {
    Q_OBJECT
public:
    explicit TImageComboBox(QWidget* AParent = nullptr);
    ~TImageComboBox() override;
    TImageComboProperties& Properties();
    // Shows AProperties (not owned) instead of its own; nullptr: its own. Properties freed while
    // the combo shows them leave it on its own again, refilled without an OnChange (their owner,
    // often with the program, is going away).
    void SetRepositoryItem(TImageComboProperties* AProperties);
    // The value of the selected item, Null when none is.
    TVariant EditValue() const;
    // Selects the first item with AValue; Null or a value no item has clears.
    void SetEditValue(const TVariant& AValue);
    // Fills the items again, keeping the selected value where an item has it; OnChange fires
    // when the selection is lost.
    virtual void RebuildItems();
    bool Rebuilding() const noexcept { return FRebuilding; }

private:
    void Subscribe();
    // The shown properties are being freed: back to the own ones.
    void PropertiesGone();
    // Fills the items from the properties; ATell: OnChange fires when the selection is lost.
    void FillItems(bool ATell);
    std::unique_ptr<TImageComboProperties> FOwnProperties;
    TImageComboProperties* FProperties = nullptr;
    int FSubscription = 0;
    bool FRebuilding = false;
};

// A combo whose drop-down is a list of check items: clicking an item (or Space on it) ticks or
// unticks it and leaves the list open, and every change of a tick fires OnChange at once, by the
// user or by code. Closed, it shows the ticked items' texts joined by ", " in item order, or the
// empty text when none is ticked.
class TCheckComboBox : public QComboBox, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TCheckComboBox(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }

    const QString& EmptyText() const noexcept { return FEmptyText; }
    void SetEmptyText(const QString& AValue);

    // Appends an unticked item; answers its position.
    int AddCheckItem(const QString& AText);
    // Removes every item (no OnChange).
    void ClearItems();
    int ItemCount() const { return count(); }
    QString ItemText(int AIndex) const { return itemText(AIndex); }
    bool Checked(int AIndex) const;
    // Fires OnChange when the tick changes.
    void SetChecked(int AIndex, bool AValue);
    // The ticked items' texts in item order.
    QStringList CheckedTexts() const;
    // What the closed combo shows.
    QString DisplayText() const;

protected:
    void ApplyReadOnly(bool AValue) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void Toggle(int AIndex);

    QString FEmptyText;
};

// An integer spin edit.
class TSpinEdit : public QSpinBox, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }

protected:
    void ApplyReadOnly(bool AValue) override;
};

// A money amount.
// A money edit that may also be empty (Null): emptying its text makes it Null and is a change of
// its value (OnChange fires); any value set or typed ends the Null state.
class TCurrencyEdit : public QDoubleSpinBox, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }

    bool IsNull() const noexcept { return FNull; }
    // Empties the edit (a change when it was not empty yet).
    void SetNull();
    // Shows AValue (also when it equals the value behind an empty text).
    void SetValue(double AValue);
    // The amount, 0 when Null.
    double Value() const { return FNull ? 0.0 : value(); }

    QValidator::State validate(QString& AText, int& APos) const override;
    void fixup(QString& AText) const override;

protected:
    void ApplyReadOnly(bool AValue) override;
    QString textFromValue(double AValue) const override;
    double valueFromText(const QString& AText) const override;

private:
    void TextChanged(const QString& AText);
    bool FNull = false;
};

// A spin edit of a number with decimals.
class TFloatSpinEdit : public QDoubleSpinBox, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TFloatSpinEdit(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }

protected:
    void ApplyReadOnly(bool AValue) override;
};

// A list of texts from which one may be chosen (ItemIndex -1: none is). Choosing is no change of
// data: the list has no change event; OnSelectionChange tells of every change of the choice.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* AParent = nullptr);
    int Count() const { return count(); }
    std::string Item(int AIndex) const;
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& AItems);
    void Add(const std::string& AText);
    void Delete(int AIndex);
    // Swaps the texts of two items.
    void Exchange(int AIndex1, int AIndex2);
    int ItemIndex() const;
    void SetItemIndex(int AIndex);
    TNotifyEvent OnSelectionChange;
};

// A date edit that can be empty.
class TDateEdit : public QDateEdit, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }
    bool IsEmpty() const;
    // The date at midnight, or nothing when the edit is empty.
    TNullableDateTime Date() const;
    void SetDate(const TNullableDateTime& AValue);
    void Clear();

protected:
    void ApplyReadOnly(bool AValue) override;
};

class TCheckBox : public QCheckBox, public TChangeEventControl {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* AParent = nullptr);
    explicit TCheckBox(const QString& ACaption, QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool AValue) { setChecked(AValue); }

protected:
    void ApplyReadOnly(bool AValue) override;
};

class TRadioButton : public QRadioButton, public TClickEventControl {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* AParent = nullptr);
    explicit TRadioButton(const QString& ACaption, QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }

protected:
    void ApplyReadOnly(bool AValue) override;
};

struct TRadioGroupItem {
    QString Caption;
    TVariant Value; // Null: the item's index is its value
};

// A group of radio buttons, one per item; ItemIndex -1 when none is chosen.
class TRadioGroup : public QGroupBox, public TClickEventControl {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }
    void SetItems(const std::vector<TRadioGroupItem>& AItems);
    void SetItems(const QStringList& ACaptions);
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    const TRadioGroupItem& Item(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)); }
    QRadioButton* Button(int AIndex) const { return FButtons.at(static_cast<size_t>(AIndex)); }
    // The items in that many columns, row by row (at least 1; 1 by default).
    int Columns() const noexcept { return FColumns; }
    void SetColumns(int AColumns);
    int ItemIndex() const noexcept { return FItemIndex; }
    void SetItemIndex(int AIndex);
    // The value of the chosen item (its index when it has none), Null when none is chosen.
    TVariant EditValue() const;
    // Chooses the first item with AValue; Null or an unknown value chooses none.
    void SetEditValue(const TVariant& AValue);

protected:
    void ApplyReadOnly(bool AValue) override;

private:
    void ButtonToggled(int AIndex, bool AChecked);
    void PlaceButton(int AIndex);
    QGridLayout* FGrid;
    int FColumns = 1;
    std::vector<TRadioGroupItem> FItems;
    std::vector<QRadioButton*> FButtons;
    int FItemIndex = -1;
    bool FSetting = false;
};

// A group of check boxes, one per item.
class TCheckGroup : public QGroupBox, public TClickEventControl {
    Q_OBJECT
public:
    explicit TCheckGroup(QWidget* AParent = nullptr);
    QWidget* Widget() override { return this; }
    void SetItems(const QStringList& ACaptions);
    int Count() const noexcept { return static_cast<int>(FBoxes.size()); }
    QCheckBox* Box(int AIndex) const { return FBoxes.at(static_cast<size_t>(AIndex)); }
    bool Checked(int AIndex) const;
    void SetChecked(int AIndex, bool AValue);

protected:
    void ApplyReadOnly(bool AValue) override;

private:
    std::vector<QCheckBox*> FBoxes;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* AParent = nullptr);
    explicit TLabel(const QString& ACaption, QWidget* AParent = nullptr);
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* AParent = nullptr);
    explicit TButton(const QString& ACaption, QWidget* AParent = nullptr);
};

} // namespace vardell
