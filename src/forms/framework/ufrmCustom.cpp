/*
 * Base dialog that keeps its controls in one layout control and gives them shared looks, sizing to
 * content, embedding into other forms and a common way to close. The constructor makes the basic
 * looks; RunConstructionSteps then adds the form's own parts, applies the chosen look and tags the
 * widgets with their form. Those tags, checked against the set of live forms, still tell whose a
 * widget is after its layout items have moved elsewhere. The first show queues the sizing, and
 * SetModalResult, done and reject lead through close() to closeEvent, which makes the final
 * decision.
 */
#include "forms/framework/ufrmCustom.h"

#include "core/Exceptions.h"
#include "core/Logging.h"
#include "core/Registry.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/ZRValueEdit.h"
#include "platform_qt/ErrorGuard.h"

#include <QCloseEvent>
#include <QEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <exception>
#include <set>

namespace vardell {

namespace {
// The dynamic property that names the form a widget was made by, once its items may move.
constexpr const char* cOwnerFormProperty = "vardellOwnerForm";

constexpr int cFirstShowMessage = WM_USER + 1;

// The forms that exist (main thread only), so a widget's tag never hands out a freed form.
std::set<const TfrmCustom*>& LiveForms() {
    static std::set<const TfrmCustom*> forms;
    return forms;
}
} // namespace

// Builds one sheet from the parts that are set and replaces the widget's whole earlier sheet; with
// nothing set the text is empty, which removes the earlier one.
void TEditStyleController::ApplyTo(QWidget& AWidget) const {
    QString sheet;
    if (Color.isValid())
        sheet += QStringLiteral("background-color: %1;").arg(Color.name());
    if (TextColor.isValid())
        sheet += QStringLiteral("color: %1;").arg(TextColor.name());
    if (TextBold)
        sheet += QStringLiteral("font-weight: bold;");
    if (BorderColor.isValid()) {
        if (BorderBottomOnly)
            sheet += QStringLiteral("border: none; border-bottom: 1px solid %1;").arg(BorderColor.name());
        else
            sheet += QStringLiteral("border: 1px solid %1;").arg(BorderColor.name());
    }
    AWidget.setStyleSheet(sheet);
}

TfrmCustom::TfrmCustom(QWidget* AOwner)
    : QDialog(AOwner)
    , LayoutControl(new TLayoutControl(QStringLiteral("LayoutControl"), this))
    , LayoutControlGroup_Root(LayoutControl->Root())
    , LayoutLookAndFeelList(new TLayoutLookAndFeelList(this))
    , FFormLayout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("frmCustom"));
    LiveForms().insert(this);
    FFormLayout->setContentsMargins(0, 0, 0, 0);
    FFormLayout->addWidget(LayoutControl);

    const QColor white(Qt::white);
    const QColor captionColor = ColorFromTColor(12615680);

    lafSkinWithRootBorders = LayoutLookAndFeelList->Add(QStringLiteral("lafSkinWithRootBorders"));
    lafSkinWithRootBorders->GroupCaptionBold = true;
    lafSkinWithRootBorders->GroupColor = white;
    lafSkinWithRootBorders->ItemCaptionColor = captionColor;
    lafSkinWithRootBorders->ControlOffsetHorz = 2;
    lafSkinWithRootBorders->ControlOffsetVert = 2;
    lafSkinWithRootBorders->ItemOffset = 1;
    lafSkinWithRootBorders->RootItemsAreaOffsetHorz = 2;
    lafSkinWithRootBorders->RootItemsAreaOffsetVert = 2;

    lafSkinWithoutRootBorders = LayoutLookAndFeelList->Add(QStringLiteral("lafSkinWithoutRootBorders"));
    lafSkinWithoutRootBorders->GroupCaptionBold = true;
    lafSkinWithoutRootBorders->GroupColor = white;
    lafSkinWithoutRootBorders->ItemCaptionColor = captionColor;
    // The copy needs the offsets of lafSkinWithRootBorders filled in already, and the two root
    // offsets are set after it so that their zeros stand.
    lafSkinWithoutRootBorders->CopyOffsetsFrom(*lafSkinWithRootBorders);
    lafSkinWithoutRootBorders->RootItemsAreaOffsetHorz = 0;
    lafSkinWithoutRootBorders->RootItemsAreaOffsetVert = 0;

    lafNoBordersOrOffsets = LayoutLookAndFeelList->Add(QStringLiteral("lafNoBordersOrOffsets"));
    lafNoBordersOrOffsets->GroupColor = white;
    lafNoBordersOrOffsets->ItemCaptionColor = captionColor;
    lafNoBordersOrOffsets->ControlOffsetHorz = 0;
    lafNoBordersOrOffsets->ControlOffsetVert = 0;
    lafNoBordersOrOffsets->ItemOffset = 0;
    lafNoBordersOrOffsets->RootItemsAreaOffsetHorz = 0;
    lafNoBordersOrOffsets->RootItemsAreaOffsetVert = 0;

    for (TLayoutLookAndFeel** laf : {&lafHighlightText, &lafBoldCaption}) {
        *laf = LayoutLookAndFeelList->Add(laf == &lafHighlightText ? QStringLiteral("lafHighlightText")
                                                                   : QStringLiteral("lafBoldCaption"));
        (*laf)->GroupColor = white;
        (*laf)->ItemCaptionBold = true;
        (*laf)->ItemCaptionColor = captionColor;
    }

    lafValidationErrorWeb = LayoutLookAndFeelList->Add(QStringLiteral("lafValidationErrorWeb"));
    lafValidationErrorWeb->ItemCaptionColor = QColor(Qt::red);
    lafValidationErrorWeb->ControlBorderColor = QColor(Qt::red);
    lafValidationErrorWeb->ControlOffsetHorz = 2;

    StyleHeader.BorderColor = QColor(0xC0, 0xC0, 0xC0);
    StyleHeader.BorderBottomOnly = true;
    StyleHeader.Color = palette().color(QPalette::Button);
    StyleHeader.TextBold = true;
    StyleHeader.TextColor = ColorFromTColor(16744448);

    LayoutControl->SetLookAndFeel(lafSkinWithRootBorders);
}

TfrmCustom::~TfrmCustom() {
    // Taken out first, so that OwnerFormOf no longer hands out this half-destroyed form.
    LiveForms().erase(this);
    // What the form moved into another form's layout is the form's own and goes with it.
    for (const QPointer<TLayoutElement>& element : FMovedElements)
        delete element.data();
    if (FEmbeddedParentForm != nullptr)
        FEmbeddedParentForm->removeEventFilter(this);
}

// CreateSteps goes first so that whatever it adds is there when AfterConstruction sets the looks,
// notes the bounds and tags the widgets.
void TfrmCustom::RunConstructionSteps() {
    CreateSteps();
    AfterConstruction();
}

// Resets the show and embedding state, so FBeforeClose has to be set, and the form embedded, after
// this has run.
void TfrmCustom::AfterConstruction() {
    FFormFirstShow = true;
    FEmbeddedParentForm = nullptr;
    FBeforeClose = nullptr;

    const QColor white(Qt::white);
    lafTabGroup = new TkwLayoutSkinLookAndFeel(LayoutLookAndFeelList, 2, QStringLiteral("lafTabGroup"));
    lafTabGroup->GroupColor = white;
    lafTabGroup->CopyOffsetsFrom(*lafSkinWithRootBorders);
    lafGroupNoBorders =
        new TkwLayoutSkinLookAndFeel(LayoutLookAndFeelList, 1, QStringLiteral("lafGroupNoBorders"));
    lafGroupNoBorders->GroupColor = white;
    lafGroupNoBorders->CopyOffsetsFrom(*lafSkinWithoutRootBorders);
    lafGroupSmallBorders =
        new TkwLayoutSkinLookAndFeel(LayoutLookAndFeelList, 4, QStringLiteral("lafGroupSmallBorders"));
    lafGroupSmallBorders->GroupColor = white;
    lafGroupSmallBorders->CopyOffsetsFrom(*lafSkinWithoutRootBorders);

    ApplyLayoutLookAndFeel();
    StoreOldBounds();
    TagOwnedWidgets();
}

std::string TfrmCustom::GetFormRegistryKey() const {
    return GetFormsRegistryKey() + "\\" + ClassName();
}

void TfrmCustom::DoFormFirstShow() {
    if (AutoSizeToContent()) {
        AlignRootGroup();
        SizeFormToContent();
    }
}

void TfrmCustom::AlignRootGroup() {
    Qt::Alignment alignment;
    if (AlignRootTop())
        alignment |= Qt::AlignTop;
    if (AlignRootLeft())
        alignment |= Qt::AlignLeft;
    LayoutControl->SetRootAlignment(alignment);
}

void TfrmCustom::SetFormAutoSize(bool AValue) {
    if (AValue) {
        FFormLayout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        // Leaving SetFixedSize does not lift the minimum and maximum size it put on the form, so
        // both are opened up again by hand.
        FFormLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Calls may nest: only the first switches auto-sizing off and only the last EndResizeForm switches
// it on. After two Begin calls the first End goes from 2 to 1 and changes nothing.
// AutoSizeToContent must give the same answer throughout, or the count goes wrong.
void TfrmCustom::BeginResizeForm() {
    if (!AutoSizeToContent())
        return;
    if (FResizeFormCount == 0) {
        SetFormAutoSize(false);
        LayoutControl->SetAutoSize(false);
    }
    ++FResizeFormCount;
}

void TfrmCustom::EndResizeForm() {
    if (!AutoSizeToContent() || FResizeFormCount == 0)
        return;
    if (--FResizeFormCount == 0) {
        LayoutControl->SetAutoSize(true);
        SetFormAutoSize(true);
    }
}

void TfrmCustom::SizeFormToContent() {
    if (!isVisible())
        return;
    BeginResizeForm();
    try {
        FFormLayout->setAlignment(LayoutControl, Qt::AlignLeft | Qt::AlignTop);
        LayoutControl->resize(LayoutControl->sizeHint());
        LayoutControl->SetAutoSize(true);
        SetFormAutoSize(true);
    } catch (...) {
        // Without this the count would stay above zero, and later Begin and End pairs would no
        // longer switch auto-sizing.
        EndResizeForm();
        throw;
    }
    EndResizeForm();
}

// The child search also reaches into embedded forms; the owner test leaves their layout controls
// with their own look.
void TfrmCustom::ApplyLayoutLookAndFeel() {
    TLayoutLookAndFeel* laf = GetLayoutLookAndFeel();
    for (TLayoutControl* control : findChildren<TLayoutControl*>())
        if (OwnerFormOf(control) == this)
            control->SetLookAndFeel(laf);
}

// The base knows no fields; a form that wants ShowValidationErrors to mark its controls has to map
// property names to them.
QWidget* TfrmCustom::GetControlForField(const std::string&) {
    return nullptr;
}

// A tag decides before the parent chain, since moved items sit below another form. Without a tag
// the nearest form above the widget counts; the search starts at the parent, so an untagged form
// is not its own owner.
TfrmCustom* TfrmCustom::OwnerFormOf(const QWidget* AWidget) {
    if (AWidget == nullptr)
        return nullptr;
    const QVariant tag = AWidget->property(cOwnerFormProperty);
    if (tag.isValid()) {
        // The making form, also when its items moved into another form's layout; a form that is
        // gone owns nothing.
        auto* form = reinterpret_cast<TfrmCustom*>(tag.value<quintptr>());
        return LiveForms().count(form) != 0 ? form : nullptr;
    }
    for (QWidget* w = AWidget->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* form = qobject_cast<TfrmCustom*>(w))
            return form;
    return nullptr;
}

// Widgets that belong to another form are passed over. Calling it again tags the widgets added
// since.
void TfrmCustom::TagOwnedWidgets() {
    const QVariant tag = QVariant::fromValue(reinterpret_cast<quintptr>(this));
    for (QWidget* widget : findChildren<QWidget*>())
        if (OwnerFormOf(widget) == this)
            widget->setProperty(cOwnerFormProperty, tag);
}

// Edits moved by MoveIntoLayoutGroup may no longer be children of this form, so the receiving
// group is searched too. The owner test drops the edits of other forms, and contains() those found
// twice.
QList<TZRValueEdit*> TfrmCustom::OwnedValueEdits() const {
    QList<TZRValueEdit*> candidates = findChildren<TZRValueEdit*>();
    if (FParentLayoutGroup != nullptr)
        candidates += FParentLayoutGroup->findChildren<TZRValueEdit*>();
    QList<TZRValueEdit*> result;
    for (TZRValueEdit* edit : candidates)
        if (OwnerFormOf(edit) == this && !result.contains(edit))
            result.append(edit);
    return result;
}

void TfrmCustom::ReloadDefaultUnits() {
    for (TZRValueEdit* edit : OwnedValueEdits())
        edit->ReloadDefaultUnits();
}

void TfrmCustom::ResetOtherDualModeValue() {
    for (TZRValueEdit* edit : OwnedValueEdits())
        edit->ResetOtherDualModeValue();
}

// Takes the filter off the previous parent first, so that one no longer resizes the form. A null
// parent makes the form a window of its own.
void TfrmCustom::EmbedIntoFormAndShow(QWidget* AParentForm) {
    if (FEmbeddedParentForm != nullptr)
        FEmbeddedParentForm->removeEventFilter(this);
    FEmbeddedParentForm = AParentForm;
    setParent(AParentForm, Qt::Widget);
    if (AParentForm != nullptr) {
        // A parent that lays out its children takes the form as one of them (a stack of pages
        // shows it); any other parent is filled by it, also when it is resized.
        if (QLayout* layout = AParentForm->layout()) {
            layout->addWidget(this);
            if (auto* stack = qobject_cast<QStackedLayout*>(layout))
                stack->setCurrentWidget(this);
        } else {
            setGeometry(AParentForm->rect());
            AParentForm->installEventFilter(this);
        }
    }
    // Changing the parent hides a widget in Qt, so it has to be shown again.
    show();
}

// The parent test stops the resizing once the form has been given another parent while the filter
// is still installed. The event is passed on in each case.
bool TfrmCustom::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == FEmbeddedParentForm.data() && AEvent->type() == QEvent::Resize &&
        parentWidget() == AWatched && AWatched->isWidgetType())
        setGeometry(static_cast<QWidget*>(AWatched)->rect());
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmCustom::MoveIntoLayoutGroup(TLayoutGroup* AParentGroup) {
    FParentLayoutGroup = AParentGroup;
    if (AParentGroup == nullptr)
        return;
    // Tagged before the move, while the parent chain still leads here; afterwards the tag tells
    // whose the widgets are.
    TagOwnedWidgets();
    // Noted before the root group is dissolved, so the destructor can still find the elements and
    // delete them.
    for (TLayoutElement* element : LayoutControlGroup_Root->Elements())
        FMovedElements.append(element);
    LayoutControlGroup_Root->DissolveInto(AParentGroup);
}

void TfrmCustom::MoveIntoLayoutItem(TLayoutItem* ALayoutItem) {
    FLayoutItem = ALayoutItem;
    if (ALayoutItem == nullptr)
        return;
    setWindowFlags(Qt::Widget);
    ALayoutItem->SetControl(this);
    ALayoutItem->SetCaptionVisible(false);
}

// Does not return normally: it marks the fields it can find and then throws the error's message.
// With errors for A, B and C of which A has no layout item, B and C turn red and B gets the focus.
void TfrmCustom::ShowValidationErrors(const EHttp422InvalidEntityError& AError) {
    bool focused = false;
    if (const auto& response = AError.InvalidEntity()) {
        for (const auto& error : response->Errors()) {
            if (error == nullptr)
                continue;
            QWidget* control = GetControlForField(error->PropertyName());
            TLayoutItem* item = LayoutControl->FindItem(control);
            if (item == nullptr)
                continue;
            item->SetLookAndFeel(lafValidationErrorWeb);
            if (!focused) {
                control->setFocus(Qt::OtherFocusReason);
                focused = true;
            }
        }
    }
    throw EkwException(AError.Message());
}

void TfrmCustom::SetLayoutItemsLookAndFeel(TLayoutLookAndFeel* ALookAndFeel) {
    for (TLayoutItem* item : LayoutControl->Items())
        item->SetLookAndFeel(ALookAndFeel);
}

void TfrmCustom::StoreOldBounds() {
    FOldTop = y();
    FOldLeft = x();
    FOldHeight = height();
    FOldWidth = width();
}

void TfrmCustom::RestoreOldBounds() {
    move(x(), FOldTop);
    move(FOldLeft, y());
    resize(width(), FOldHeight);
    resize(FOldWidth, height());
}

// Only mrOk and mrCancel close the form; other values are just stored. A form that is neither
// embedded nor visible as a window is not closed either.
void TfrmCustom::SetModalResult(int AValue) {
    FModalResult = AValue;
    if (AValue != mrOk && AValue != mrCancel)
        return;
    if (FInClose)
        return; // the close under way reads it
    if (FEmbeddedParentForm != nullptr || (isWindow() && isVisible()))
        close();
}

// QDialog::done is not called: close() leads to closeEvent, which may still refuse and sets the
// result itself.
void TfrmCustom::done(int AResult) {
    FModalResult = AResult;
    if (!FInClose)
        close();
}

void TfrmCustom::accept() {
    SetModalResult(mrOk);
}

// Leaves FModalResult alone, so the dialog closes with the value that was set last.
void TfrmCustom::reject() {
    close();
}

// The message is queued, not handled at once. The QPointer turns null if the form is deleted
// meanwhile, and the message is then dropped.
void TfrmCustom::PostFormMessage(int AMessage, std::int64_t AWParam) {
    QPointer<TfrmCustom> self(this);
    QueueGuarded(this, [self, AMessage, AWParam] {
        if (self != nullptr)
            self->FormMessage(AMessage, AWParam);
    });
}

void TfrmCustom::FormMessage(int AMessage, std::int64_t) {
    if (AMessage == cFirstShowMessage)
        DoFormFirstShow();
}

void TfrmCustom::FormShow(QObject*) {
    if (FFormFirstShow) {
        // Cleared before posting, so hiding and showing again does not repeat the first-show work.
        // As that work is queued, DoFormShow runs before it.
        FFormFirstShow = false;
        PostFormMessage(cFirstShowMessage);
    }
    DoFormShow();
}

void TfrmCustom::FormResize(QObject*) {
    if (!AutoSizeToContent())
        return;
    // A form that is not on screen yet has no centre to keep; its bounds are only noted.
    if (isVisible()) {
        // Half of the change goes to either side, which keeps the centre: from 400 x 300 at (100,
        // 100) to 500 x 200 gives top 150 and left 50, with the centre still at (300, 250).
        const int top = y() - (height() - FOldHeight) / 2;
        const int left = x() - (width() - FOldWidth) / 2;
        move(left, top);
    }
    StoreOldBounds();
}

// An exception from FBeforeClose is logged and goes no further, so the close carries on. Without
// FreeOnClose the caller's action stands.
void TfrmCustom::FormClose(QObject*, TCloseAction& AAction) {
    if (FBeforeClose) {
        try {
            FBeforeClose(this);
        } catch (const std::exception& e) {
            Log().Error(std::string("The close handler of ") + ClassName() + " failed: " + e.what());
        } catch (...) {
            Log().Error("The close handler of " + ClassName() + " failed.");
        }
    }
    if (FreeOnClose())
        AAction = TCloseAction::caFree;
}

void TfrmCustom::showEvent(QShowEvent* AEvent) {
    QDialog::showEvent(AEvent);
    // Spontaneous events come from the window system, such as restoring a minimised window, and do
    // not count as showing the form.
    if (!AEvent->spontaneous())
        RunGuarded([this] { FormShow(this); });
}

void TfrmCustom::resizeEvent(QResizeEvent* AEvent) {
    QDialog::resizeEvent(AEvent);
    RunGuarded([this] { FormResize(this); });
}

// QDialog::closeEvent is not called, as it would call reject(), which here calls close() again.
// FInClose makes SetModalResult and done only store their value while the handlers run.
void TfrmCustom::closeEvent(QCloseEvent* AEvent) {
    FInClose = true;
    bool canClose = false;
    TCloseAction action = TCloseAction::caHide;
    // A refusal or an exception of the query or the close handler keeps the form open.
    RunGuarded([&] {
        if (!CloseQuery())
            return;
        FormClose(this, action);
        canClose = true;
    });
    FInClose = false;
    if (!canClose || action == TCloseAction::caNone) {
        AEvent->ignore();
        return;
    }
    // Read after the handlers, so a result they have set is the one reported.
    setResult(FModalResult);
    // Set only once the close is certain, so a refusal does not mark the form for deletion;
    // close() looks at the attribute after this event.
    if (action == TCloseAction::caFree)
        setAttribute(Qt::WA_DeleteOnClose);
    AEvent->accept();
}

} // namespace vardell
