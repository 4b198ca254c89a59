/*
 * Implements the edit controls of the forms on top of Qt widgets, with one way of reporting
 * changes and of going read-only. Qt's change signals lead to DoChange or DoClick, so a value set
 * by code is reported much as one entered by the user. The lookup and image combos take their
 * items from a properties object, their own or a shared one, and rebuild them when the data source
 * or the properties report a change. During a rebuild the signals are blocked, and a value lost by
 * it is reported by hand afterwards. The popup edit opens a window of its own and hears of its
 * closing through that window's hide event.
 */
#include "forms/framework/Editors.h"

#include <utility>

#include "data_access/MemDataTable.h"
#include "forms/framework/EditRepository.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QStylePainter>
#include <QTableView>
#include <QToolButton>
#include <QGridLayout>
#include <QVBoxLayout>

#include <sstream>

namespace vardell {

namespace {

QString ToQString(const std::string& AText) {
    return QString::fromStdString(AText);
}

// Eats the mouse clicks and keys (but Tab) that would change a button's state.
class TReadOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the event before the widget sees it. Releases are eaten as well as
    // presses, because a button acts on the release; Tab and Backtab pass so that the focus can
    // still move through a read-only control.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        default:
            return QObject::eventFilter(AWatched, AEvent);
        }
    }
};

// A widget that the user may not change: its clicks and keys are eaten.
void BlockUserInput(QWidget* AWidget, bool ABlock) {
    // The filter is found again by this name among the widget's direct children, so no separate
    // flag is kept: blocking twice installs one filter, and unblocking a widget without one does
    // nothing.
    static const char* const cFilterName = "vardellReadOnlyFilter";
    auto* filter =
        AWidget->findChild<TReadOnlyFilter*>(QString::fromLatin1(cFilterName), Qt::FindDirectChildrenOnly);
    if (ABlock && !filter) {
        filter = new TReadOnlyFilter(AWidget);
        filter->setObjectName(QString::fromLatin1(cFilterName));
        AWidget->installEventFilter(filter);
    } else if (!ABlock && filter) {
        AWidget->removeEventFilter(filter);
        delete filter;
    }
}

// The list field names "A;B;C" split.
std::vector<std::string> SplitFieldNames(const std::string& ANames) {
    // Empty parts are dropped: "A;;B;" gives A and B, and an empty string gives no names. Captions
    // and widths are matched by position to the names that remain.
    std::vector<std::string> names;
    std::stringstream stream(ANames);
    std::string name;
    while (std::getline(stream, name, ';'))
        if (!name.empty())
            names.push_back(name);
    return names;
}

// Booleans become integers, and a value that is neither null, integer nor boolean goes over as its
// text. Lookup keys are compared in this form, so a value given to the combo has to be of the same
// kind.
TVariant ToVariant(const TDAValue& AValue) {
    if (AValue.IsNull())
        return TVariant::Null();
    if (AValue.IsInteger() || AValue.IsBoolean())
        return TVariant(AValue.AsInteger());
    return TVariant(AValue.AsString());
}

// The date edit's empty value: a day no record carries.
const QDate cEmptyDate(100, 1, 1);

} // namespace

// --- Mixins ---------------------------------------------------------------------------------

void TEditorControl::SetReadOnly(bool AValue) {
    // The flag is stored before ApplyReadOnly runs, since code reached from there may ask
    // ReadOnly().
    FReadOnly = AValue;
    ApplyReadOnly(AValue);
}

// --- Text edits -----------------------------------------------------------------------------

TTextEdit::TTextEdit(QWidget* AParent)
    : QLineEdit(AParent) {
    ConnectGuarded(this, &QLineEdit::textChanged, this, [this] {
        // The cased text comes back through this handler and is the change reported.
        if (!ApplyCharCase())
            DoChange();
    });
}

std::string TTextEdit::Text() const {
    return text().toStdString();
}

void TTextEdit::SetText(const std::string& AText) {
    setText(ToQString(AText));
}

void TTextEdit::SetCharCase(TEditCharCase AValue) {
    FCharCase = AValue;
    ApplyCharCase();
}

// True when the text was replaced, in which case the nested textChanged has already reported it.
// In upper case, typing "aB" sets "AB"; the inner call finds nothing to change and reports, the
// outer one returns true and stays silent.
bool TTextEdit::ApplyCharCase() {
    if (FCharCase == TEditCharCase::ecNormal)
        return false;
    const QString shown = text();
    const QString cased = FCharCase == TEditCharCase::ecUpperCase ? shown.toUpper() : shown.toLower();
    if (cased == shown)
        return false;
    // setText moves the cursor to the end, which would disturb typing in the middle of a text, so
    // the position is put back.
    const int cursor = cursorPosition();
    setText(cased);
    setCursorPosition(cursor);
    return true;
}

void TTextEdit::ApplyReadOnly(bool AValue) {
    setReadOnly(AValue);
}

TMaskEdit::TMaskEdit(QWidget* AParent)
    : TTextEdit(AParent) {}

THyperlinkEdit::THyperlinkEdit(QWidget* AParent)
    : TTextEdit(AParent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    setPalette(palette);
}

// --- Button edit ----------------------------------------------------------------------------

TEditButton::TEditButton(TButtonEdit& AEdit, QToolButton* AButton)
    : FEdit(AEdit)
    , FButton(AButton) {
    // The handler gets the edit as its sender, not the tool button. OnClick is read at the time of
    // the click, so it may be assigned after the button was made.
    ConnectGuarded(FButton, &QToolButton::clicked, FButton, [this] { FireEvent(OnClick, &FEdit); });
}

QString TEditButton::Caption() const {
    return FButton->text();
}

void TEditButton::SetCaption(const QString& ACaption) {
    // A new caption can change the button's width, and with it the place of the buttons to its
    // left and the text margin.
    FButton->setText(ACaption);
    FEdit.LayoutButtons();
}

bool TEditButton::Enabled() const {
    return FButton->isEnabled();
}

void TEditButton::SetEnabled(bool AValue) {
    FButton->setEnabled(AValue);
}

void TEditButton::SetVisible(bool AValue) {
    // Kept apart from the widget's own visibility, which is false for as long as the edit itself
    // is not shown; LayoutButtons has to count the button even then.
    FVisible = AValue;
    FButton->setVisible(AValue);
    FEdit.LayoutButtons();
}

void TEditButton::Click() {
    // QToolButton::click would fire for a hidden button too, so the visibility is tested here.
    if (FVisible && FButton->isEnabled())
        FButton->click();
}

TButtonEdit::TButtonEdit(QWidget* AParent)
    : TTextEdit(AParent) {
    AddButton(QStringLiteral("..."));
}

TButtonEdit::~TButtonEdit() = default;

TEditButton& TButtonEdit::Buttons(int AIndex) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws as well.
    return *FButtons.at(static_cast<size_t>(AIndex));
}

TEditButton& TButtonEdit::AddButton(const QString& ACaption) {
    auto* button = new QToolButton(this);
    button->setText(ACaption);
    button->setCursor(Qt::ArrowCursor);
    // A click on the button leaves the focus, and so the typed text, in the edit.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Held by unique_ptr, so that a reference returned here stays valid when further buttons make
    // the vector grow. The tool button itself belongs to the edit as its child widget.
    FButtons.push_back(std::make_unique<TEditButton>(*this, button));
    LayoutButtons();
    return *FButtons.back();
}

void TButtonEdit::LayoutButtons() {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // An edit never shown still has the default size of a widget (480 high), which would make
    // square buttons as wide and the edit's size hint as wide as them: never taller than a line.
    const int height = std::max(0, std::min(this->height(), QLineEdit::sizeHint().height()) - 2 * frame);
    // Places the visible buttons from the right edge inwards, the last one outermost. With width
    // 200, frame 2 and buttons 20 and 30 wide, the second starts at 168 and the first at 148, and
    // 50 pixels are kept free of text.
    int right = width() - frame;
    int used = 0;
    for (auto it = FButtons.rbegin(); it != FButtons.rend(); ++it) {
        QToolButton* button = (*it)->Button();
        if (!(*it)->Visible())
            continue;
        const int buttonWidth = std::max(button->sizeHint().width(), height);
        right -= buttonWidth;
        button->setGeometry(right, frame, buttonWidth, height);
        used += buttonWidth;
    }
    // Without this margin a long text would run on beneath the buttons.
    setTextMargins(0, 0, used, 0);
}

void TButtonEdit::resizeEvent(QResizeEvent* AEvent) {
    TTextEdit::resizeEvent(AEvent);
    LayoutButtons();
}

// --- Popup edit -----------------------------------------------------------------------------

// The drop-down window of a popup edit: a framed popup holding the popup control.
class TPopupFrame : public QFrame {
public:
    explicit TPopupFrame(TQvPopupEdit& AEdit)
        : QFrame(&AEdit, Qt::Popup)
        , FEdit(AEdit)
        , FBox(new QVBoxLayout(this)) {
        setObjectName(QStringLiteral("PopupWindow"));
        setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        FBox->setContentsMargins(1, 1, 1, 1);
    }
    // Also null once the control was deleted elsewhere, as the QPointer clears itself then.
    QWidget* Control() const { return FControl.data(); }
    void SetControl(QWidget* AControl) {
        if (AControl == FControl.data())
            return;
        if (FControl != nullptr) {
            FBox->removeWidget(FControl.data());
            // The former control is given back without a parent: the frame no longer deletes it,
            // and whoever took it out has to see to it.
            FControl->setParent(nullptr);
        }
        FControl = AControl;
        if (AControl == nullptr)
            return;
        AControl->setParent(this, Qt::Widget);
        FBox->addWidget(AControl);
        // Changing the parent hides a widget, so it has to be shown again inside the frame.
        AControl->show();
    }

protected:
    void mousePressEvent(QMouseEvent* AEvent) override {
        // A click on the edit closes the drop-down without opening it again.
        const QPoint global = AEvent->globalPosition().toPoint();
        // Qt replays the press that closes a popup to the widget under the mouse. The edit would
        // take that replayed press as a new click and drop down again.
        if (QRect(FEdit.mapToGlobal(QPoint(0, 0)), FEdit.size()).contains(global))
            setAttribute(Qt::WA_NoMouseReplay);
        QFrame::mousePressEvent(AEvent);
    }
    void hideEvent(QHideEvent* AEvent) override {
        QFrame::hideEvent(AEvent);
        // Set back for the next opening, so that a click on some other widget closes the popup and
        // still reaches that widget.
        setAttribute(Qt::WA_NoMouseReplay, false);
        // A click outside, Escape and ClosePopup all end in this hide event, which makes it the
        // one place that tells the edit.
        FEdit.PopupClosed();
    }

private:
    TQvPopupEdit& FEdit;
    QVBoxLayout* FBox;
    QPointer<QWidget> FControl;
};

TQvPopupEdit::TQvPopupEdit(QWidget* AParent)
    : TButtonEdit(AParent)
    , FPopup(new TPopupFrame(*this)) {
    // Set on the QLineEdit and not through SetReadOnly: ReadOnly() stays false, so the text cannot
    // be typed but the drop-down still opens.
    QLineEdit::setReadOnly(true); // the text is the edit's, never typed
    setText(QStringLiteral("Click to edit..."));
    TEditButton& button = Buttons(0);
    button.SetCaption(QString());
    button.Button()->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button.Button()->setArrowType(Qt::DownArrow);
    button.OnClick = [this](QObject*) { DropDown(); };
}

TQvPopupEdit::~TQvPopupEdit() {
    // Going with the edit is no closing of the drop-down.
    OnCloseUp = nullptr;
    // The frame keeps a reference to this edit, so it is deleted while the edit is still whole,
    // not later with the remaining child widgets.
    delete FPopup;
}

QWidget* TQvPopupEdit::PopupControl() const {
    return FPopup->Control();
}

void TQvPopupEdit::SetPopupControl(QWidget* AControl) {
    FPopup->SetControl(AControl);
}

void TQvPopupEdit::SetPopupSize(int AWidth, int AHeight) {
    // Zero stands for an automatic size, which DropDown takes from the content; negative sizes are
    // treated as zero.
    FPopupWidth = std::max(0, AWidth);
    FPopupHeight = std::max(0, AHeight);
}

bool TQvPopupEdit::DroppedDown() const {
    return FPopup->isVisible();
}

QWidget* TQvPopupEdit::PopupWindow() const {
    return FPopup;
}

void TQvPopupEdit::SetTextEditable(bool AValue) {
    FTextEditable = AValue;
    // Read-only wins: making the text editable in a read-only edit takes effect when read-only is
    // lifted, through ApplyReadOnly.
    QLineEdit::setReadOnly(!AValue || ReadOnly());
}

void TQvPopupEdit::DropDown() {
    if (FClosing) {
        // Asked for by the close-up handling: the window opens again once its closing is over.
        FDropDownAfterClose = true;
        return;
    }
    if (ReadOnly() || PopupControl() == nullptr || DroppedDown())
        return;
    // The OnPopup handler may create the popup control, remove it or open the window itself, so
    // the conditions are tested again after it.
    DoPopup();
    if (PopupControl() == nullptr || DroppedDown())
        return;
    const QSize hint = FPopup->sizeHint();
    // A fixed size wins; otherwise the window is at least as wide as the edit. For an edit 120
    // wide and a hint of 200 by 150 it becomes 200 by 150; for an edit 250 wide, 250 by 150.
    const QSize size(FPopupWidth > 0 ? FPopupWidth : std::max(width(), hint.width()),
                     FPopupHeight > 0 ? FPopupHeight : hint.height());
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // Goes above the edit when there is no room below and enough above. With the screen ending
        // at 1000, an edit at 900 that is 20 high and a popup of 150, 920 + 150 is too low, so the
        // popup starts at 750. If neither side has room it stays below.
        if (at.y() + size.height() > available.bottom() &&
            mapToGlobal(QPoint(0, 0)).y() - size.height() >= available.top())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // Shifted left to stay on the screen. The left edge is applied last, so a popup wider than
        // the screen starts at the left and is cut off at the right.
        at.setX(std::max(available.left(), std::min(at.x(), available.right() - size.width())));
    }
    FPopup->setGeometry(QRect(at, size));
    FPopup->show();
    // Comes after show(), so that the control receives the focus in a window that is already
    // visible.
    PopupShown();
}

void TQvPopupEdit::FitPopupToControl() {
    if (!DroppedDown())
        return;
    // Unlike DropDown this does not widen the window to the edit's width and leaves its position
    // alone.
    const QSize hint = FPopup->sizeHint();
    FPopup->resize(FPopupWidth > 0 ? FPopupWidth : hint.width(), FPopupHeight > 0 ? FPopupHeight : hint.height());
}

void TQvPopupEdit::ClosePopup() {
    // The rest of the closing, OnCloseUp included, follows from the frame's hide event.
    if (DroppedDown())
        FPopup->hide();
}

void TQvPopupEdit::DoPopup() {
    FireEvent(OnPopup, this);
}

void TQvPopupEdit::PopupShown() {
    if (QWidget* control = PopupControl())
        control->setFocus(Qt::PopupFocusReason);
}

void TQvPopupEdit::DoCloseUp() {
    FireEvent(OnCloseUp, this);
}

void TQvPopupEdit::TabKey(bool) {}

void TQvPopupEdit::EditValueChanged() {
    FireEvent(OnEditValueChanged, this);
}

// While FClosing is set, DropDown just notes the wish, so a close-up handler can ask for the
// window again without opening it in the middle of the hiding.
void TQvPopupEdit::PopupClosed() {
    FClosing = true;
    FDropDownAfterClose = false;
    RunGuarded([this] { DoCloseUp(); });
    FClosing = false;
    if (FDropDownAfterClose) {
        FDropDownAfterClose = false;
        // Queued, so that the hide event now running is finished before the window is shown again.
        QueueGuarded(this, [this] { DropDown(); });
    }
}

void TQvPopupEdit::ApplyReadOnly(bool AValue) {
    // A fixed text stays untypeable either way; read-only keeps the drop-down shut.
    Buttons(0).SetEnabled(!AValue);
    QLineEdit::setReadOnly(AValue || !FTextEditable);
    if (AValue)
        ClosePopup();
}

bool TQvPopupEdit::event(QEvent* AEvent) {
    // Tab and Shift+Tab are seen here, before the widget moves the focus on.
    if (AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        const Qt::KeyboardModifiers others = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // Ctrl+Tab and Alt+Tab are left to others. Shift+Tab may come as Backtab or as Tab with
        // Shift held, and both count as backwards.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && others == Qt::NoModifier) {
            const bool backwards =
                key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            RunGuarded([this, backwards] { TabKey(backwards); });
        }
    }
    // The key is passed on after TabKey, so the focus still moves.
    return TButtonEdit::event(AEvent);
}

void TQvPopupEdit::mousePressEvent(QMouseEvent* AEvent) {
    TButtonEdit::mousePressEvent(AEvent);
    // In an editable text a click places the cursor; the button, F4 and Alt+Down open the window
    // there.
    if (AEvent->button() == Qt::LeftButton && !FTextEditable)
        DropDown();
}

void TQvPopupEdit::keyPressEvent(QKeyEvent* AEvent) {
    if (AEvent->key() == Qt::Key_F4 ||
        (AEvent->key() == Qt::Key_Down && AEvent->modifiers().testFlag(Qt::AltModifier))) {
        DropDown();
        AEvent->accept();
        return;
    }
    if (FTextEditable && !ReadOnly() && (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter)) {
        // Accepted, so that Enter takes the typed text and does not go on to press the dialog's
        // default button.
        AEvent->accept();
        RunGuarded([this] { TakeTypedText(); });
        return;
    }
    TButtonEdit::keyPressEvent(AEvent);
}

// Takes a typed text when the edit is left. Text set by code does not count as modified and is not
// reported, and a text that does not fill the mask is left standing without a message.
void TQvPopupEdit::focusOutEvent(QFocusEvent* AEvent) {
    TButtonEdit::focusOutEvent(AEvent);
    // The drop-down opening takes the focus for a while only; the text is not taken then.
    if (!FTextEditable || ReadOnly() || AEvent->reason() == Qt::PopupFocusReason)
        return;
    if (!isModified() || !hasAcceptableInput())
        return;
    if (AEvent->reason() == Qt::TabFocusReason || AEvent->reason() == Qt::BacktabFocusReason) {
        // Cleared before the event, so that the same text is not taken a second time by a later
        // Enter or loss of focus.
        setModified(false);
        RunGuarded([this] { EditValueChanged(); });
        return;
    }
    // Left by a click elsewhere: the widget clicked is still being given the press, so the text
    // is taken once that is over, unless the text was replaced meanwhile or the edit has the
    // focus again.
    const QString typed = text();
    QueueGuarded(this, [this, typed] {
        if (isModified() && text() == typed && hasAcceptableInput() && !hasFocus()) {
            setModified(false);
            EditValueChanged();
        }
    });
}

void TQvPopupEdit::TakeTypedText() {
    // Enter is stricter than leaving the edit: a text the mask does not accept brings up the
    // mask's error text and is then removed.
    if (!hasAcceptableInput()) {
        RequiredDialogs()->MessageDlg(FMaskErrorText.toStdString(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        clear();
        return;
    }
    if (!isModified())
        return;
    setModified(false);
    EditValueChanged();
}

// --- Memo -----------------------------------------------------------------------------------

TMemo::TMemo(QWidget* AParent)
    : QPlainTextEdit(AParent) {
    ConnectGuarded(this, &QPlainTextEdit::textChanged, this, [this] { DoChange(); });
}

std::string TMemo::Text() const {
    return toPlainText().toStdString();
}

void TMemo::SetText(const std::string& AText) {
    // setPlainText puts the cursor back to the start and drops the undo history, so an equal text
    // is not set again.
    if (toPlainText() != ToQString(AText))
        setPlainText(ToQString(AText));
}

void TMemo::ApplyReadOnly(bool AValue) {
    setReadOnly(AValue);
}

// --- Combo ----------------------------------------------------------------------------------

TComboBox::TComboBox(QWidget* AParent)
    : QComboBox(AParent) {
    ConnectGuarded(this, &QComboBox::currentTextChanged, this, [this] { DoChange(); });
}

TVariant TComboBox::EditValue() const {
    // The value is the text itself, and an empty text counts as Null.
    const QString text = currentText();
    if (text.isEmpty())
        return TVariant::Null();
    return TVariant(text.toStdString());
}

void TComboBox::SetEditValue(const TVariant& AValue) {
    if (AValue.IsNull()) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(QString());
        return;
    }
    const QString text = ToQString(AValue.AsString());
    const int index = findText(text);
    // A text that is not in the list is shown as typed text in an editable combo. A combo with a
    // fixed list is left without a selection, and its value then reads as Null.
    if (index >= 0 || !isEditable())
        setCurrentIndex(index);
    else
        setEditText(text);
}

// Covers the line edit of an editable combo. The keys, clicks, wheel and drop-down are held back
// by the overrides below, which ask ReadOnly() at each event.
void TComboBox::ApplyReadOnly(bool AValue) {
    if (lineEdit())
        lineEdit()->setReadOnly(AValue);
}

void TComboBox::keyPressEvent(QKeyEvent* AEvent) {
    if (ReadOnly() && AEvent->key() != Qt::Key_Tab && AEvent->key() != Qt::Key_Backtab) {
        // Ignored rather than eaten, so the key goes on to the parent and the dialog's own keys
        // keep working.
        AEvent->ignore();
        return;
    }
    QComboBox::keyPressEvent(AEvent);
}

void TComboBox::mousePressEvent(QMouseEvent* AEvent) {
    if (ReadOnly())
        return;
    QComboBox::mousePressEvent(AEvent);
}

void TComboBox::wheelEvent(QWheelEvent* AEvent) {
    // Without this the wheel would change the selected item although the list is shut.
    if (ReadOnly())
        return;
    QComboBox::wheelEvent(AEvent);
}

void TComboBox::showPopup() {
    if (ReadOnly())
        return;
    // Runs before the list opens, so the handler can still fill or change the items to be shown.
    RunGuarded([this] { FireEvent(OnInitPopup, this); });
    QComboBox::showPopup();
}

void TComboBox::hidePopup() {
    QComboBox::hidePopup();
    RunGuarded([this] { FireEvent(OnCloseUp, this); });
}

// --- Lookup combo ---------------------------------------------------------------------------

class TLookupComboBox::TListListener : public TDataSourceListener {
public:
    explicit TListListener(TLookupComboBox& ACombo)
        : FCombo(ACombo) {}
    void RowsChanged() override {
        RunGuarded([this] { FCombo.RebuildItems(); });
    }
    void FieldChanged(int) override {
        RunGuarded([this] { FCombo.RebuildItems(); });
    }
    void DataSourceDestroying(TDataSource* ASource) override {
        // The source on its way out is forgotten first, so that neither the rebuild nor the
        // combo's destructor calls it again. The rebuild then finds no table, empties the list and
        // reports the value if one was selected.
        if (ASource != FCombo.FFollowed)
            return;
        FCombo.FFollowed = nullptr;
        RunGuarded([this] { FCombo.RebuildItems(); });
    }

private:
    TLookupComboBox& FCombo;
};

// Starts with properties of its own until SetRepositoryItem names others. The view is a table so
// that the drop-down can show several columns, and FKeys runs beside the model: entry i is the key
// of row i.
TLookupComboBox::TLookupComboBox(QWidget* AParent)
    : TComboBox(AParent)
    , FOwnProperties(std::make_unique<TLookupComboProperties>())
    , FProperties(FOwnProperties.get())
    , FListModel(new QStandardItemModel(this))
    , FListener(std::make_unique<TListListener>(*this)) {
    setModel(FListModel);
    FListView = new QTableView(this);
    FListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FListView->verticalHeader()->setVisible(false);
    FListView->setShowGrid(false);
    FListView->setWordWrap(false);
    setView(FListView);
}

TLookupComboBox::~TLookupComboBox() {
    // The listener is a member and goes with the combo, so it has to be taken off the data source
    // first.
    Follow(nullptr);
}

TLookupComboProperties& TLookupComboBox::Properties() {
    return *FProperties;
}

void TLookupComboBox::SetRepositoryItem(TLookupComboProperties* AProperties) {
    // Shared properties are not owned and have to live as long as the combo uses them; null
    // returns to its own. They give no notice of changes, so whoever alters them calls
    // PropertiesChanged.
    FProperties = AProperties ? AProperties : FOwnProperties.get();
    PropertiesChanged();
}

void TLookupComboBox::PropertiesChanged() {
    setMaxVisibleItems(std::max(1, FProperties->DropDownRows));
    const bool editable = FProperties->DropDownListStyle == TDropDownListStyle::Editable;
    // Switched when the style differs, since setEditable creates or destroys the line edit.
    // NoInsert keeps a typed text from becoming a row of the list, where it would have no key in
    // FKeys.
    if (isEditable() != editable) {
        setEditable(editable);
        if (editable)
            setInsertPolicy(QComboBox::NoInsert);
    }
    // Has to come before the rebuild, which reads its rows from the followed source.
    Follow(FProperties->ListSource);
    RebuildItems();
}

void TLookupComboBox::Follow(TDataSource* ASource) {
    // Without this return the same source would be left and joined again at each change of the
    // properties.
    if (ASource == FFollowed)
        return;
    if (FFollowed)
        FFollowed->RemoveListener(FListener.get());
    FFollowed = ASource;
    if (FFollowed)
        FFollowed->AddListener(FListener.get());
}

TVariant TLookupComboBox::KeyOfItem(int AIndex) const {
    if (AIndex < 0 || static_cast<size_t>(AIndex) >= FKeys.size())
        return TVariant::Null();
    return FKeys[static_cast<size_t>(AIndex)];
}

TVariant TLookupComboBox::EditValue() const {
    return KeyOfItem(currentIndex());
}

void TLookupComboBox::SetEditValue(const TVariant& AValue) {
    if (AValue.IsNull()) {
        setCurrentIndex(-1);
        return;
    }
    // The first row wins when keys repeat. A key that is not in the list is not remembered and
    // leaves nothing selected, so the rows have to be there before the value is set.
    for (size_t i = 0; i < FKeys.size(); ++i)
        if (FKeys[i] == AValue) {
            setCurrentIndex(static_cast<int>(i));
            return;
        }
    setCurrentIndex(-1);
}

void TLookupComboBox::RebuildItems() {
    // Reading the table or refilling the model may set off another notice from the source; it is
    // dropped, as a rebuild is already running.
    if (FRebuilding)
        return;
    FRebuilding = true;
    // Read before FKeys is cleared, since the value is looked up there.
    const TVariant selected = EditValue();
    const bool blocked = blockSignals(true);
    // Puts the signals and the flag back when an exception leaves the method too; otherwise the
    // combo would stay mute and never rebuild again.
    struct TRestore {
        TLookupComboBox& Combo;
        bool Blocked;
        ~TRestore() {
            Combo.blockSignals(Blocked);
            Combo.FRebuilding = false;
        }
    } restore{*this, blocked};

    // This also removes the columns and their headers, which is why the column count and the
    // header labels are set again below.
    FListModel->clear();
    FKeys.clear();
    const std::vector<std::string> listFields = SplitFieldNames(FProperties->ListFieldNames);
    // The source followed, not the properties' one: that may have gone already.
    TMemDataTable* table = FFollowed ? FFollowed->DataSet() : nullptr;
    if (table && table->Active()) {
        const TDATableData rows = table->ToData();
        const int keyIndex = rows.Schema.IndexOf(FProperties->KeyFieldNames);
        std::vector<int> columns;
        for (const std::string& field : listFields)
            columns.push_back(rows.Schema.IndexOf(field));
        // Without list fields the key itself is shown as the single column.
        if (columns.empty())
            columns.push_back(keyIndex);
        FListModel->setColumnCount(static_cast<int>(columns.size()));
        // Without the key field no rows are made, since each needs its key. A list field unknown
        // to the table keeps its column with empty cells, so the positions still match captions
        // and widths.
        if (keyIndex >= 0) {
            for (const TDARow& values : rows.Rows) {
                FKeys.push_back(ToVariant(values[static_cast<size_t>(keyIndex)]));
                QList<QStandardItem*> cells;
                for (const int column : columns)
                    cells.append(new QStandardItem(
                        column >= 0 ? ToQString(values[static_cast<size_t>(column)].AsString()) : QString()));
                FListModel->appendRow(cells);
            }
        }
    }
    ApplyDropDown(static_cast<int>(std::max<size_t>(listFields.size(), 1)));
    SetEditValue(selected);
    // Reports once, and when the value was really lost. If key 7 was selected and now stands in
    // another row, it is selected there silently; if it is gone, the value is Null and DoChange
    // runs.
    const TVariant now = EditValue();
    blockSignals(blocked);
    if (!(now == selected))
        DoChange();
}

// Called after the rows are in, because the automatic column widths are measured on the cells.
// Captions and widths may be shorter than the field list: a missing caption falls back to the
// field name.
void TLookupComboBox::ApplyDropDown(int AListFields) {
    QStringList headers;
    const std::vector<std::string> listFields = SplitFieldNames(FProperties->ListFieldNames);
    for (int i = 0; i < AListFields; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (at < FProperties->ListColumnCaptions.size())
            headers << ToQString(FProperties->ListColumnCaptions[at]);
        else
            headers << (at < listFields.size() ? ToQString(listFields[at]) : QString());
    }
    FListModel->setHorizontalHeaderLabels(headers);
    // An index outside the list fields falls back to the first column.
    const int textColumn = FProperties->ListFieldIndex >= 0 && FProperties->ListFieldIndex < AListFields
                               ? FProperties->ListFieldIndex
                               : 0;
    setModelColumn(textColumn);
    FListView->horizontalHeader()->setVisible(FProperties->ShowHeader);
    int width = 0;
    for (int i = 0; i < AListFields; ++i) {
        const size_t at = static_cast<size_t>(i);
        // A width given wins over the measured one. With widths {80}, two fields and a second
        // column measured at 120, the columns add up to 200 and the drop-down is at least 204
        // wide.
        if (at < FProperties->ListColumnWidths.size()) {
            FListView->setColumnWidth(i, FProperties->ListColumnWidths[at]);
            width += FProperties->ListColumnWidths[at];
        } else if (FProperties->DropDownAutoSize) {
            FListView->resizeColumnToContents(i);
            width += FListView->columnWidth(i);
        }
    }
    // A drop-down sized to its content is as wide as its columns.
    FListView->setMinimumWidth(FProperties->DropDownAutoSize ? width + 4 : 0);
}

// --- Image combo ----------------------------------------------------------------------------

TImageComboBox::TImageComboBox(QWidget* AParent)
    : TComboBox(AParent)
    , FOwnProperties(std::make_unique<TImageComboProperties>())
    , FProperties(FOwnProperties.get()) {
    Subscribe();
}

TImageComboBox::~TImageComboBox() {
    // The listeners hold this combo, so they have to go before it does. This also keeps its own
    // properties, freed afterwards, from calling PropertiesGone on a combo already being
    // destroyed.
    FProperties->Unsubscribe(FSubscription);
}

TImageComboProperties& TImageComboBox::Properties() {
    return *FProperties;
}

void TImageComboBox::Subscribe() {
    FSubscription = FProperties->Subscribe([this] { RebuildItems(); }, [this] { PropertiesGone(); });
}

// Runs from the destructor of the shared properties, whose subscription has ended by then, so
// nothing is unsubscribed. The combo falls back to its own items, without a change being reported.
void TImageComboBox::PropertiesGone() {
    FProperties = FOwnProperties.get();
    Subscribe();
    FillItems(false);
}

void TImageComboBox::SetRepositoryItem(TImageComboProperties* AProperties) {
    TImageComboProperties* next = AProperties ? AProperties : FOwnProperties.get();
    if (next == FProperties)
        return;
    // The key belongs to the old properties, so it is given back to them before FProperties is
    // switched.
    FProperties->Unsubscribe(FSubscription);
    FProperties = next;
    Subscribe();
    RebuildItems();
}

TVariant TImageComboBox::EditValue() const {
    const int index = currentIndex();
    // Between BeginUpdate and EndUpdate the properties may already hold fewer items than the combo
    // shows, so the index is checked against them.
    if (index < 0 || static_cast<size_t>(index) >= FProperties->Items.size())
        return TVariant::Null();
    return FProperties->Items[static_cast<size_t>(index)].Value;
}

void TImageComboBox::SetEditValue(const TVariant& AValue) {
    // Null deselects without a search, so an item whose own value is Null is not selected by it.
    setCurrentIndex(AValue.IsNull() ? -1 : FProperties->IndexOfValue(AValue));
}

void TImageComboBox::RebuildItems() {
    FillItems(true);
}

// Refills the combo and selects the former value again by what it is, not by its position. ATell
// says whether the loss of that value is reported.
void TImageComboBox::FillItems(bool ATell) {
    if (FRebuilding)
        return;
    FRebuilding = true;
    struct TRestore {
        bool& Flag;
        ~TRestore() { Flag = false; }
    } restore{FRebuilding};
    // The value before the rebuild, kept by each item (the properties' items are already new).
    const int oldIndex = currentIndex();
    const QVariant oldData = oldIndex >= 0 ? itemData(oldIndex) : QVariant();
    const bool blocked = blockSignals(true);
    clear();
    QSize iconSize;
    // Width and height grow separately: pictures of 16 by 24 and 32 by 16 give 32 by 24. Without
    // pictures the size stays invalid and the icon size is left alone.
    for (const QPixmap& picture : FProperties->Images)
        iconSize = iconSize.expandedTo(picture.size());
    if (iconSize.isValid() && !iconSize.isEmpty())
        setIconSize(iconSize);
    for (const TImageComboItem& item : FProperties->Items) {
        const QString text = FProperties->ShowDescriptions ? ToQString(item.Description) : QString();
        QVariant itemValue;
        if (item.Value.IsInteger())
            itemValue = QVariant(static_cast<qlonglong>(item.Value.AsInteger()));
        else if (item.Value.IsString())
            itemValue = QVariant(ToQString(item.Value.AsString()));
        // The cast turns -1 into a huge number, which does no harm as the sign is tested before it
        // is used.
        const auto image = static_cast<std::size_t>(item.ImageIndex);
        if (item.ImageIndex >= 0 && image < FProperties->Images.size())
            addItem(QIcon(FProperties->Images[image]), text, itemValue);
        else
            addItem(text, itemValue);
    }
    int index = -1;
    if (oldData.isValid())
        index = findData(oldData);
    setCurrentIndex(index);
    blockSignals(blocked);
    // Silent when nothing was selected before or the value was found again, even in another row.
    if (ATell && oldIndex >= 0 && index < 0)
        DoChange();
}

// --- Spin, currency and date edits ----------------------------------------------------------

TSpinEdit::TSpinEdit(QWidget* AParent)
    : QSpinBox(AParent) {
    // Qt's own range of 0 to 99 would cut off larger and negative values.
    setRange(-2147483647, 2147483647);
    ConnectGuarded(this, &QSpinBox::valueChanged, this, [this] { DoChange(); });
}

void TSpinEdit::ApplyReadOnly(bool AValue) {
    setReadOnly(AValue);
}

// An emptied edit is Null, a state QDoubleSpinBox does not know: it goes on holding its last
// number behind the empty text. FNull marks that state, and two signals are followed, as a change
// between empty and filled need not change the number.
TCurrencyEdit::TCurrencyEdit(QWidget* AParent)
    : QDoubleSpinBox(AParent) {
    setDecimals(2);
    setRange(-1e12, 1e12);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    ConnectGuarded(this, &QDoubleSpinBox::valueChanged, this, [this] {
        // Enter in an empty edit reports the value behind it again: the edit stays empty.
        if (FNull && lineEdit()->text().trimmed().isEmpty())
            return;
        FNull = false;
        DoChange();
    });
    ConnectGuarded(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& AText) { TextChanged(AText); });
}

void TCurrencyEdit::TextChanged(const QString& AText) {
    const bool empty = AText.trimmed().isEmpty();
    // Reports just the step between empty and filled. Emptying an edit that shows 5.00 gives Null
    // while value() stays 5; typing 5.00 again emits no valueChanged, so it is this handler that
    // reports it.
    if (empty == FNull)
        return;
    // Emptied, or a text typed into an empty edit that reads as the value it had before.
    FNull = empty;
    DoChange();
}

void TCurrencyEdit::SetNull() {
    if (FNull)
        return;
    lineEdit()->clear(); // TextChanged makes it Null and tells of the change
    // Covers an edit whose text was already empty, where clear() emits nothing.
    FNull = true;
}

void TCurrencyEdit::SetValue(double AValue) {
    // Has to be false before setValue, because textFromValue gives an empty text while FNull is
    // set.
    const bool wasNull = std::exchange(FNull, false);
    const double old = value();
    setValue(AValue); // shows the text again even when the value stays
    // Going from Null to the number still held behind it emits no valueChanged. After emptying an
    // edit at 5, SetValue(5) is therefore reported by hand.
    if (wasNull && value() == old)
        DoChange();
}

// The base class does not accept an empty text as finished and would bring the old number back
// when the edit is left.
QValidator::State TCurrencyEdit::validate(QString& AText, int& APos) const {
    if (AText.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QDoubleSpinBox::validate(AText, APos);
}

void TCurrencyEdit::fixup(QString& AText) const {
    if (!AText.trimmed().isEmpty())
        QDoubleSpinBox::fixup(AText);
}

QString TCurrencyEdit::textFromValue(double AValue) const {
    return FNull ? QString() : QDoubleSpinBox::textFromValue(AValue);
}

double TCurrencyEdit::valueFromText(const QString& AText) const {
    // An empty text reads as the number already held, so emptying the edit does not change
    // value().
    return AText.trimmed().isEmpty() ? value() : QDoubleSpinBox::valueFromText(AText);
}

void TCurrencyEdit::ApplyReadOnly(bool AValue) {
    setReadOnly(AValue);
}

TFloatSpinEdit::TFloatSpinEdit(QWidget* AParent)
    : QDoubleSpinBox(AParent) {
    setDecimals(2);
    setRange(-1e12, 1e12);
    ConnectGuarded(this, &QDoubleSpinBox::valueChanged, this, [this] { DoChange(); });
}

void TFloatSpinEdit::ApplyReadOnly(bool AValue) {
    setReadOnly(AValue);
}

TListBox::TListBox(QWidget* AParent)
    : QListWidget(AParent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    ConnectGuarded(this, &QListWidget::currentRowChanged, this,
                   [this] { FireEvent(OnSelectionChange, this); });
}

std::string TListBox::Item(int AIndex) const {
    // item() gives null for an index outside the list, and the result is then an empty string.
    const QListWidgetItem* entry = item(AIndex);
    return entry != nullptr ? entry->text().toStdString() : std::string();
}

std::vector<std::string> TListBox::Items() const {
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(count()));
    for (int i = 0; i < count(); ++i)
        items.push_back(Item(i));
    return items;
}

void TListBox::SetItems(const std::vector<std::string>& AItems) {
    clear();
    for (const std::string& text : AItems)
        Add(text);
}

void TListBox::Add(const std::string& AText) {
    addItem(QString::fromStdString(AText));
}

void TListBox::Delete(int AIndex) {
    // takeItem hands the entry over to the caller, who has to delete it; for an index outside the
    // list it gives null, and deleting that does nothing.
    delete takeItem(AIndex);
}

void TListBox::Exchange(int AIndex1, int AIndex2) {
    QListWidgetItem* first = item(AIndex1);
    QListWidgetItem* second = item(AIndex2);
    if (first == nullptr || second == nullptr)
        return;
    // The texts are swapped, not the entries, so the selection stays on its row and not with its
    // text.
    const QString text = first->text();
    first->setText(second->text());
    second->setText(text);
}

int TListBox::ItemIndex() const {
    const QListWidgetItem* entry = currentItem();
    // An entry can be current without being selected, and that counts as no selection.
    return entry != nullptr && entry->isSelected() ? currentRow() : -1;
}

void TListBox::SetItemIndex(int AIndex) {
    if (AIndex < 0 || AIndex >= count()) {
        setCurrentRow(-1);
        clearSelection();
        // Fired by hand, because currentRowChanged stays silent when no row was current before.
        FireEvent(OnSelectionChange, this);
        return;
    }
    // The selection is set along with the current row, as ItemIndex asks for both.
    setCurrentRow(AIndex, QItemSelectionModel::ClearAndSelect);
}

TDateEdit::TDateEdit(QWidget* AParent)
    : QDateEdit(AParent) {
    setCalendarPopup(true);
    // The smallest date doubles as the empty value, for which Qt shows the special text. That text
    // is a blank, as Qt takes an empty string to mean that there is none.
    setMinimumDate(cEmptyDate);
    setSpecialValueText(QStringLiteral(" "));
    setDate(cEmptyDate);
    // Connected after the first setDate, so that building the edit reports no change.
    ConnectGuarded(this, &QDateEdit::dateChanged, this, [this] { DoChange(); });
}

bool TDateEdit::IsEmpty() const {
    return date() == minimumDate();
}

TNullableDateTime TDateEdit::Date() const {
    if (IsEmpty())
        return std::nullopt;
    const QDate day = date();
    return EncodeDateTime(day.year(), static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

void TDateEdit::SetDate(const TNullableDateTime& AValue) {
    if (!AValue) {
        Clear();
        return;
    }
    // Drops the time of day. Rounding down also holds before 1970: 18:00 on 31 December 1969 is a
    // quarter of a day below zero and gives day -1, the right date, where cutting off the fraction
    // would give 1 January 1970.
    const auto days = std::chrono::floor<std::chrono::days>(*AValue);
    const std::chrono::year_month_day ymd{days};
    setDate(QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day()))));
}

void TDateEdit::Clear() {
    setDate(minimumDate());
}

void TDateEdit::ApplyReadOnly(bool AValue) {
    setReadOnly(AValue);
}

// --- Check box and radio button -------------------------------------------------------------

TCheckComboBox::TCheckComboBox(QWidget* AParent)
    : QComboBox(AParent) {
    setModel(new QStandardItemModel(this));
    // Mouse events arrive at the view's viewport and keys at the view itself, so both need the
    // filter.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void TCheckComboBox::SetEmptyText(const QString& AValue) {
    FEmptyText = AValue;
    update();
}

int TCheckComboBox::AddCheckItem(const QString& AText) {
    auto* standard = static_cast<QStandardItemModel*>(model());
    auto* item = new QStandardItem(AText);
    // Not selectable: a click is meant to tick the item, not to choose it as the combo's current
    // one.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    standard->appendRow(item);
    // The closed combo shows the ticks, never a current item.
    setCurrentIndex(-1);
    update();
    return standard->rowCount() - 1;
}

void TCheckComboBox::ClearItems() {
    static_cast<QStandardItemModel*>(model())->clear();
    update();
}

bool TCheckComboBox::Checked(int AIndex) const {
    // An index outside the list has no check state and reads as not ticked.
    return itemData(AIndex, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TCheckComboBox::SetChecked(int AIndex, bool AValue) {
    // Setting the state an item already has reports nothing.
    if (AIndex < 0 || AIndex >= count() || Checked(AIndex) == AValue)
        return;
    setItemData(AIndex, AValue ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    update();
    DoChange();
}

QStringList TCheckComboBox::CheckedTexts() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        if (Checked(i))
            texts.push_back(itemText(i));
    return texts;
}

QString TCheckComboBox::DisplayText() const {
    const QStringList texts = CheckedTexts();
    return texts.isEmpty() ? FEmptyText : texts.join(QStringLiteral(", "));
}

void TCheckComboBox::Toggle(int AIndex) {
    // Read-only stops the user's ticks here; SetChecked called by code still works.
    if (!ReadOnly())
        SetChecked(AIndex, !Checked(AIndex));
}

bool TCheckComboBox::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == view()->viewport() && AEvent->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        const QModelIndex index = view()->indexAt(mouse->position().toPoint());
        if (index.isValid())
            RunGuarded([&] { Toggle(index.row()); });
        // Eaten wherever the click lands in the list, because the combo would take the release as
        // a choice and close. The list stays open for further ticks.
        return true;
    }
    if (AWatched == view() && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        // Space ticks the item under the cursor and leaves the list open; other keys go on to the
        // combo.
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) {
            const QModelIndex index = view()->currentIndex();
            if (index.isValid())
                RunGuarded([&] { Toggle(index.row()); });
            return true;
        }
    }
    return QComboBox::eventFilter(AWatched, AEvent);
}

void TCheckComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The combo has no current item to show, so the ticked texts are painted in its place: with A
    // and C ticked it reads "A, C".
    option.currentText = DisplayText();
    option.currentIcon = QIcon();
    // With nothing ticked the text is painted in the colour of disabled text, to set it apart from
    // a choice.
    if (CheckedTexts().isEmpty())
        option.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::Disabled, QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TCheckComboBox::ApplyReadOnly(bool AValue) {
    BlockUserInput(this, AValue);
}

TCheckBox::TCheckBox(QWidget* AParent)
    : TCheckBox(QString(), AParent) {}

TCheckBox::TCheckBox(const QString& ACaption, QWidget* AParent)
    : QCheckBox(ACaption, AParent) {
    ConnectGuarded(this, &QCheckBox::toggled, this, [this] { DoChange(); });
}

void TCheckBox::ApplyReadOnly(bool AValue) {
    BlockUserInput(this, AValue);
}

TRadioButton::TRadioButton(QWidget* AParent)
    : TRadioButton(QString(), AParent) {}

TRadioButton::TRadioButton(const QString& ACaption, QWidget* AParent)
    : QRadioButton(ACaption, AParent) {
    ConnectGuarded(this, &QRadioButton::toggled, this, [this](bool AChecked) {
        // Choosing another button also unchecks this one; that signal is passed over, so the
        // button left does not report a click.
        if (AChecked)
            DoClick();
    });
}

void TRadioButton::ApplyReadOnly(bool AValue) {
    BlockUserInput(this, AValue);
}

// --- Radio group ----------------------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* AParent)
    : QGroupBox(AParent)
    , FGrid(new QGridLayout(this)) {}

void TRadioGroup::SetColumns(int AColumns) {
    // At least one, as PlaceButton divides by it.
    FColumns = std::max(1, AColumns);
    for (size_t i = 0; i < FButtons.size(); ++i)
        PlaceButton(static_cast<int>(i));
}

void TRadioGroup::PlaceButton(int AIndex) {
    QRadioButton* button = FButtons[static_cast<size_t>(AIndex)];
    FGrid->removeWidget(button);
    // Fills row by row: with three columns, index 4 goes to row 1, column 1, counted from zero.
    FGrid->addWidget(button, AIndex / FColumns, AIndex % FColumns);
}

void TRadioGroup::SetItems(const QStringList& ACaptions) {
    std::vector<TRadioGroupItem> items;
    // A Null value makes the item's position its value in EditValue and SetEditValue.
    for (const QString& caption : ACaptions)
        items.push_back({caption, TVariant::Null()});
    SetItems(items);
}

void TRadioGroup::SetItems(const std::vector<TRadioGroupItem>& AItems) {
    const int oldIndex = FItemIndex;
    FSetting = true;
    for (QRadioButton* button : FButtons)
        delete button;
    FButtons.clear();
    FItems = AItems;
    for (size_t i = 0; i < FItems.size(); ++i) {
        auto* button = new QRadioButton(FItems[i].Caption, this);
        button->setAutoExclusive(true);
        const int index = static_cast<int>(i);
        ConnectGuarded(button, &QRadioButton::toggled, this,
                       [this, index](bool AChecked) { ButtonToggled(index, AChecked); });
        FButtons.push_back(button);
        PlaceButton(index);
    }
    FSetting = false;
    // Reset before the old position is selected again; otherwise SetItemIndex would see no
    // difference and leave the new buttons unchecked.
    FItemIndex = -1;
    // The new buttons carry no input filter yet, so a read-only group has to block them again.
    ApplyReadOnly(ReadOnly());
    // The selection is kept by position, not by value. With index 2 selected and two items left
    // there is no such position any more, so the group ends with none selected and reports that.
    if (oldIndex >= 0 && oldIndex < Count())
        SetItemIndex(oldIndex);
    else if (oldIndex != -1)
        DoClick();
}

void TRadioGroup::SetItemIndex(int AIndex) {
    if (AIndex < -1 || AIndex >= Count())
        AIndex = -1;
    if (AIndex == FItemIndex)
        return;
    FSetting = true;
    // Qt does not let the checked button of an exclusive group be unchecked, so the rule is lifted
    // for the moment; without that, index -1 could not be shown.
    for (QRadioButton* button : FButtons)
        button->setAutoExclusive(false);
    for (int i = 0; i < Count(); ++i)
        FButtons[static_cast<size_t>(i)]->setChecked(i == AIndex);
    for (QRadioButton* button : FButtons)
        button->setAutoExclusive(true);
    FSetting = false;
    // Set before DoClick, so that the handler already reads the new value.
    FItemIndex = AIndex;
    DoClick();
}

void TRadioGroup::ButtonToggled(int AIndex, bool AChecked) {
    // Ignores signals caused by SetItems and SetItemIndex, which report for themselves, and the
    // unchecking of the button left.
    if (FSetting || !AChecked || AIndex == FItemIndex)
        return;
    FItemIndex = AIndex;
    DoClick();
}

TVariant TRadioGroup::EditValue() const {
    if (FItemIndex < 0)
        return TVariant::Null();
    const TVariant& value = FItems[static_cast<size_t>(FItemIndex)].Value;
    return value.IsNull() ? TVariant(FItemIndex) : value;
}

void TRadioGroup::SetEditValue(const TVariant& AValue) {
    int found = -1;
    if (!AValue.IsNull())
        for (int i = 0; i < Count() && found < 0; ++i) {
            const TVariant& value = FItems[static_cast<size_t>(i)].Value;
            // The same rule as in EditValue, so a value read there finds its item again. The first
            // match wins, and a value without a match clears the selection.
            if ((value.IsNull() ? TVariant(i) : value) == AValue)
                found = i;
        }
    SetItemIndex(found);
}

void TRadioGroup::ApplyReadOnly(bool AValue) {
    for (QRadioButton* button : FButtons)
        BlockUserInput(button, AValue);
}

// --- Check group ----------------------------------------------------------------------------

TCheckGroup::TCheckGroup(QWidget* AParent)
    : QGroupBox(AParent) {
    // A layout made with the group as its parent installs itself there; SetItems reaches it
    // through layout().
    new QVBoxLayout(this);
}

void TCheckGroup::SetItems(const QStringList& ACaptions) {
    // The ticks go with the old boxes and are not carried over to the new ones.
    for (QCheckBox* box : FBoxes)
        delete box;
    FBoxes.clear();
    for (const QString& caption : ACaptions) {
        auto* box = new QCheckBox(caption, this);
        layout()->addWidget(box);
        // toggled is emitted for changes made by code too, so SetChecked reports a click when the
        // state really changes.
        ConnectGuarded(box, &QCheckBox::toggled, this, [this] { DoClick(); });
        FBoxes.push_back(box);
    }
    // The boxes are new and have to be blocked again when the group is read-only.
    ApplyReadOnly(ReadOnly());
}

bool TCheckGroup::Checked(int AIndex) const {
    return Box(AIndex)->isChecked();
}

void TCheckGroup::SetChecked(int AIndex, bool AValue) {
    Box(AIndex)->setChecked(AValue);
}

void TCheckGroup::ApplyReadOnly(bool AValue) {
    for (QCheckBox* box : FBoxes)
        BlockUserInput(box, AValue);
}

// --- Label and button -----------------------------------------------------------------------

TLabel::TLabel(QWidget* AParent)
    : QLabel(AParent) {}

TLabel::TLabel(const QString& ACaption, QWidget* AParent)
    : QLabel(ACaption, AParent) {}

TButton::TButton(QWidget* AParent)
    : QPushButton(AParent) {}

TButton::TButton(const QString& ACaption, QWidget* AParent)
    : QPushButton(ACaption, AParent) {}

} // namespace vardell
