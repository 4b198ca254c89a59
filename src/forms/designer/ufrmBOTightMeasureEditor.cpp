/*
 * Edits the length and the outage of one tight measure in a drop-down form. LoadData copies the
 * measure into the controls and then records what they show; SaveData compares the controls with
 * that record, checks the texts it needs and stores them inside one update bracket on the shower.
 * OutageTypeChange, run by LoadData and by the outage combo, decides which outage edits are
 * visible. OK, Escape, accept, reject and leaving the length with Tab end in closing the popup and
 * do not call SaveData themselves. SaveData relies on LoadData having run for the same measure,
 * since the recorded values decide what counts as changed.
 */
#include "forms/designer/ufrmBOTightMeasureEditor.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "core/Exceptions.h"
#include "core/Registry.h"
#include "core/ZRValue.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "platform_qt/ErrorGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>

#include <array>
#include <utility>
#include <vector>

namespace vardell {

namespace {

using K = TTightMeasureKind;
using O = TOutageType;

constexpr const char* cAutoPopupValue = "chkAutoPopup.Checked";
// Pictures are numbered 0 to 16, and OutageChoices uses numbers from that range, so a new picture
// number needs a higher count here.
constexpr int cOutagePictureCount = 17;

// This is a test on ordinals, so it depends on the order of TOutageType: a type inserted between
// the two bounds counts as plain at once. Plain types need a single amount.
bool IsPlainOutage(int AType) {
    return AType >= Ord(O::otVertLeft) && AType <= Ord(O::otHorzFall);
}

// The same kind of ordinal test, for the types that need three values: the elbow's height and the
// outages above and below it.
bool IsElbowOutage(int AType) {
    return AType >= Ord(O::otElbowLeftLeft) && AType <= Ord(O::otElbowRightRight);
}

std::string TextOf(const TZRValue& AValue) {
    return AValue.AsString(false, false);
}

// The outage choices of a measure kind: picture index and outage type, in combo order.
std::vector<std::pair<int, O>> OutageChoices(TTightMeasureBase& AMeasure) {
    // Stays null for a composite and for an edge that is not a TEdge; the left and right kinds
    // then offer no elbow types.
    const TGlassPanel* panel = nullptr;
    if (!AMeasure.IsComposite())
        if (const auto* edge = dynamic_cast<const TEdge*>(AMeasure.AsTightMeasure().Edge()))
            panel = edge->Parent();
    // The picture depends on the kind of measure as well as on the type: otVertLeft is picture 1
    // on a left measure but picture 4 on a right one.
    switch (AMeasure.Kind()) {
    case K::tmkLeft: {
        std::vector<std::pair<int, O>> choices{{0, O::otNone}, {1, O::otVertLeft}, {2, O::otVertRight}};
        // Elbow types are offered on the left only when the panel's previous neighbour is a wall,
        // which makes seven choices instead of three.
        if (panel != nullptr && panel->PrevIsWall())
            choices.insert(choices.end(), {{11, O::otElbowLeftLeft},
                                           {7, O::otElbowLeftRight},
                                           {8, O::otElbowRightLeft},
                                           {12, O::otElbowRightRight}});
        return choices;
    }
    case K::tmkRight: {
        std::vector<std::pair<int, O>> choices{{0, O::otNone}, {3, O::otVertRight}, {4, O::otVertLeft}};
        // The mirror of the left case: here the next neighbour has to be a wall, and the same four
        // elbow types come with their own pictures.
        if (panel != nullptr && panel->NextIsWall())
            choices.insert(choices.end(), {{13, O::otElbowLeftLeft},
                                           {10, O::otElbowLeftRight},
                                           {9, O::otElbowRightLeft},
                                           {14, O::otElbowRightRight}});
        return choices;
    }
    case K::tmkBase:
    case K::tmkNotchLeftHorz:
    case K::tmkNotchRightHorz:
        return {{0, O::otNone}, {5, O::otHorzRise}, {6, O::otHorzFall}};
    case K::tmkHead:
        return {{0, O::otNone}, {16, O::otHorzRise}, {15, O::otHorzFall}};
    // A step offers just the two vertical types although its outage is kept as an elbow; LoadData
    // and SaveData translate between the two forms.
    case K::tmkNotchLeftVert:
    case K::tmkLeftStepDown:
        return {{0, O::otNone}, {1, O::otVertLeft}, {2, O::otVertRight}};
    case K::tmkNotchRightVert:
    case K::tmkRightStepUp:
        return {{0, O::otNone}, {3, O::otVertRight}, {4, O::otVertLeft}};
    // For the remaining kinds FillOutageCombo leaves the combo without entries.
    default:
        return {};
    }
}

// The outage pictures from the program's resources (each form loads its own: pictures may not
// outlive the application).
std::vector<QPixmap> OutagePictures() {
    std::vector<QPixmap> pictures;
    // The number is padded to two digits, so 7 loads outage-07.png. The position in the vector is
    // the picture index that OutageChoices refers to.
    for (int i = 0; i < cOutagePictureCount; ++i)
        pictures.emplace_back(QStringLiteral(":/outages/outage-%1.png").arg(i, 2, 10, QLatin1Char('0')));
    return pictures;
}

TTightMeasureValueEdit* NewValueEdit(const char* AName) {
    auto* edit = new TTightMeasureValueEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    return edit;
}

TCheckBox* NewCheckBox(const char* AName, const char* ACaption, const char* AHint) {
    auto* box = new TCheckBox(QString::fromLatin1(ACaption));
    box->setObjectName(QString::fromLatin1(AName));
    if (AHint != nullptr)
        box->setToolTip(QString::fromLatin1(AHint));
    return box;
}

} // namespace

// The ordinal is used as the index, so the texts must stay in the order of TOutageType: ordinal 3
// gives "Left To Right Rise". An ordinal outside 0 to 8 gives an empty string.
std::string OutageTypeDescription(TOutageType AType) {
    static const std::array<const char*, 9> descriptions{
        "None",              "Top Lean Left",     "Top Lean Right",     "Left To Right Rise", "Left To Right Fall",
        "Left / Left Elbow", "Left / Right Elbow", "Right / Left Elbow", "Right / Right Elbow"};
    const int ordinal = Ord(AType);
    return ordinal >= 0 && ordinal < static_cast<int>(descriptions.size())
               ? descriptions[static_cast<std::size_t>(ordinal)]
               : std::string();
}

// --- TTightMeasureValueEdit -------------------------------------------------------------------

TTightMeasureValueEdit::TTightMeasureValueEdit(QWidget* AParent)
    : TZRValueEdit(AParent) {}

// Throws while the edit's text is unfinished or not acceptable. SaveData reads its texts through
// this before it opens the update bracket, so such a text ends the save with the shower untouched.
std::string TTightMeasureValueEdit::CheckedText() const {
    if (!hasAcceptableInput())
        throw EkwException(UnitEditErrorText());
    return text().toStdString();
}

// Tab has to be caught here because QWidget::event uses it to move the focus before keyPressEvent
// would see it. With OnTabExit set, the key is consumed and the handler decides what happens next;
// without it, the inherited focus move goes on.
bool TTightMeasureValueEdit::event(QEvent* AEvent) {
    if (AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier, and both
            // count as backwards.
            const bool backwards =
                key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            // Set before OnTabExit fires, so that the handler can already read the direction.
            // Exactly one of the two flags is true after a Tab key.
            FTabPressed = !backwards;
            FShiftTabPressed = backwards;
            if (OnTabExit) {
                AEvent->accept();
                RunGuarded([this] { FireEvent(OnTabExit, this); });
                return true;
            }
        }
    }
    return TZRValueEdit::event(AEvent);
}

// Each new visit starts with both flags cleared, so a direction left over from an earlier visit is
// not taken for the current one.
void TTightMeasureValueEdit::focusInEvent(QFocusEvent* AEvent) {
    FTabPressed = false;
    FShiftTabPressed = false;
    TZRValueEdit::focusInEvent(AEvent);
}

// --- TfrmBOTightMeasureEditor -----------------------------------------------------------------

TfrmBOTightMeasureEditor::TfrmBOTightMeasureEditor(QWidget* ASender, TShower* AShower)
    : TfrmCustom(ASender)
    , FShower(AShower) {
    setObjectName(QStringLiteral("frmBOTightMeasureEditor"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    edtTightLength = NewValueEdit("edtTightLength");
    chkLengthLocked =
        NewCheckBox("chkLengthLocked", "Locked", "Tick this to stop the measure from being automatically calculated");
    cbxOutageType = new TImageComboBox;
    cbxOutageType->setObjectName(QStringLiteral("cbxOutageType"));
    cbxOutageType->Properties().ShowDescriptions = false;
    cbxOutageType->Properties().Images = OutagePictures();
    chkOutageLocked =
        NewCheckBox("chkOutageLocked", "Locked", "Tick this to stop the outage from being automatically calculated");
    // With click focus alone the Tab key passes over this box; the Auto-Popup box and the OK
    // button are set up the same way, which keeps Tab moving among the value controls.
    chkOutageLocked->setFocusPolicy(Qt::ClickFocus);
    edtOutageAmount = NewValueEdit("edtOutageAmount");
    edtElbowHighOutage = NewValueEdit("edtElbowHighOutage");
    edtElbowHeight = NewValueEdit("edtElbowHeight");
    edtElbowLowOutage = NewValueEdit("edtElbowLowOutage");
    chkAutoPopup = NewCheckBox("chkAutoPopup", "Auto-Popup",
                               "Auto-Popup makes the editor visible every time a tight measure is clicked");
    // Ticked is also the fallback: AfterConstruction passes the box's current state to the
    // registry read.
    chkAutoPopup->setChecked(true);
    chkAutoPopup->setFocusPolicy(Qt::ClickFocus);
    btnOk = new QPushButton(QStringLiteral("&OK"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setFocusPolicy(Qt::ClickFocus);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    TLayoutGroup& root = *LayoutControlGroup_Root;
    const auto row = [](TLayoutGroup& AParent, const char* AName) {
        TLayoutGroup* group = AParent.CreateGroup(QString::fromLatin1(AName), TLayoutDirection::ldHorizontal);
        group->SetShowBorder(false);
        group->SetShowCaption(false);
        return group;
    };
    grpLength = row(root, "grpLength");
    lciTightLength = grpLength->CreateItem(QStringLiteral("lciTightLength"), QString::fromLatin1(rsVoidWidth),
                                           edtTightLength);
    lciLengthLocked = grpLength->CreateItem(QStringLiteral("lciLengthLocked"), QString(), chkLengthLocked);
    lciLengthLocked->SetCaptionVisible(false);
    TLayoutGroup* grpOutage = row(root, "grpOutage");
    lciOutageType = grpOutage->CreateItem(QStringLiteral("lciOutageType"), QStringLiteral("Outage"), cbxOutageType);
    lciOutageLocked = grpOutage->CreateItem(QStringLiteral("lciOutageLocked"), QString(), chkOutageLocked);
    lciOutageLocked->SetCaptionVisible(false);
    lciOutageAmount =
        root.CreateItem(QStringLiteral("lciOutageAmount"), QStringLiteral("Amount"), edtOutageAmount);
    grpElbow = root.CreateGroup(QStringLiteral("grpElbow"));
    grpElbow->SetShowBorder(false);
    grpElbow->SetShowCaption(false);
    grpElbow->CreateItem(QStringLiteral("lciElbowHighOutage"), QStringLiteral("Above Elbow Outage"),
                         edtElbowHighOutage);
    grpElbow->CreateItem(QStringLiteral("lciElbowHeight"), QStringLiteral("Elbow Height"), edtElbowHeight);
    grpElbow->CreateItem(QStringLiteral("lciElbowLowOutage"), QStringLiteral("Below Elbow Outage"),
                         edtElbowLowOutage);
    root.CreateSeparator(QStringLiteral("sepBottom"));
    TLayoutGroup* grpBottom = row(root, "grpBottom");
    lciAutoPopup = grpBottom->CreateItem(QStringLiteral("lciAutoPopup"), QString(), chkAutoPopup);
    lciAutoPopup->SetCaptionVisible(false);
    TLayoutItem* lciOk = grpBottom->CreateItem(QStringLiteral("lciOk"), QString(), btnOk);
    lciOk->SetCaptionVisible(false);
    lciCancel = grpBottom->CreateItem(QStringLiteral("lciCancel"), QString(), btnCancel);
    lciCancel->SetCaptionVisible(false);
    lciCancel->hide();
    // Tab goes from the length straight to the outage type and skips the length lock between them.
    setTabOrder(edtTightLength, cbxOutageType);

    // Typing a length into a part of a composite locks that part.
    edtTightLength->OnChange = [this](QObject*) {
        // LoadData fills this edit too; without the flag, loading a part of a composite would tick
        // its lock as if the user had typed. The null test comes first because IsComposite needs a
        // measure.
        if (FEventsDisabled || FTightMeasure == nullptr || FTightMeasure->IsComposite())
            return;
        if (FTightMeasure->AsTightMeasure().IsPartOfComposite())
            chkLengthLocked->setChecked(true);
    };
    // Leaving the length with Tab or Shift+Tab closes the drop-down; the edit walks on.
    edtTightLength->OnTabExit = [this](QObject*) { CloseDropDown(); };
    cbxOutageType->OnChange = [this](QObject*) {
        // Passing true moves the focus into the first edit of the chosen type. While LoadData sets
        // the combo this must not run; it calls OutageTypeChange(false) itself at the right
        // moment.
        if (!FEventsDisabled)
            OutageTypeChange(true);
    };
    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this] {
        // Set before the popup closes, so that code running during the close can already tell OK
        // from the other ways out. LoadData resets it for the next use.
        FOkButtonClicked = true;
        CloseDropDown();
    });
    // Cancel has no work: the drop-down is the editor's only way out.
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [] {});
}

// The key is empty until AfterConstruction has fetched it, so a form that never got that far
// writes no setting.
TfrmBOTightMeasureEditor::~TfrmBOTightMeasureEditor() {
    if (!FRegistryKey.empty()) {
        try {
            RegWriteBool(HKEY_CURRENT_USER, FRegistryKey, cAutoPopupValue, chkAutoPopup->isChecked());
        } catch (...) {
            // An exception leaving a destructor would end the program, so a failed registry write
            // is handed to the handler here instead of being passed on.
            HandleException(std::current_exception());
        }
    }
}

// The key is kept in a field because the destructor needs it again to store the box's state under
// the same place.
void TfrmBOTightMeasureEditor::AfterConstruction() {
    TfrmCustom::AfterConstruction();
    ReloadDefaultUnits();
    FRegistryKey = GetFormRegistryKey();
    chkAutoPopup->setChecked(
        RegReadBool(HKEY_CURRENT_USER, FRegistryKey, cAutoPopupValue, chkAutoPopup->isChecked()));
}

// Showing or hiding outage edits changes the form's height, so an open popup has to be fitted
// again. Without a parent edit, or while it is closed, the inherited sizing is enough.
void TfrmBOTightMeasureEditor::SizeFormToContent() {
    TfrmCustom::SizeFormToContent();
    if (ParentPopupEdit != nullptr && ParentPopupEdit->DroppedDown())
        ParentPopupEdit->FitPopupToControl();
}

bool TfrmBOTightMeasureEditor::AutoPopup() const {
    return chkAutoPopup->isChecked();
}

// Does nothing when the form is not hosted by a popup edit.
void TfrmBOTightMeasureEditor::CloseDropDown() {
    if (ParentPopupEdit != nullptr)
        ParentPopupEdit->ClosePopup();
}

// The inherited reject is not called: the popup edit controls the form's visibility, so closing
// goes through it. The same holds for accept.
void TfrmBOTightMeasureEditor::reject() {
    CloseDropDown();
}

void TfrmBOTightMeasureEditor::accept() {
    CloseDropDown();
}

// Escape is accepted and goes no further, so neither the inherited handling nor a parent widget
// acts on it as well.
void TfrmBOTightMeasureEditor::keyPressEvent(QKeyEvent* AEvent) {
    if (AEvent->key() == Qt::Key_Escape) {
        AEvent->accept();
        CloseDropDown();
        return;
    }
    TfrmCustom::keyPressEvent(AEvent);
}

// False without a measure, so callers need no null test of their own.
bool TfrmBOTightMeasureEditor::IsStepKind() const {
    return FTightMeasure != nullptr &&
           (FTightMeasure->Kind() == K::tmkLeftStepDown || FTightMeasure->Kind() == K::tmkRightStepUp);
}

// Gives -1 for a combo without a value. OutageTypeChange treats that like no outage when hiding
// edits, but leaves their texts alone.
int TfrmBOTightMeasureEditor::ComboOutageType() const {
    const TVariant value = cbxOutageType->EditValue();
    return value.IsNull() ? -1 : static_cast<int>(value.AsInteger());
}

// Needs a measure; LoadData has tested for it before the call. The entries are built again on
// every load because the choices depend on the kind and on neighbouring walls.
void TfrmBOTightMeasureEditor::FillOutageCombo() {
    TImageComboProperties& properties = cbxOutageType->Properties();
    properties.BeginUpdate();
    properties.Clear();
    for (const auto& [picture, type] : OutageChoices(*FTightMeasure))
        properties.Add(TVariant(Ord(type)), OutageTypeDescription(type), picture);
    properties.EndUpdate();
}

// Runs in a fixed order: choices before the selected type, type and amount before
// OutageTypeChange, the outage lock and elbow after it, and the record of loaded values last.
// Without a measure the controls stay as they are.
void TfrmBOTightMeasureEditor::LoadData() {
    if (FTightMeasure == nullptr)
        return;
    TTightMeasureBase& measure = *FTightMeasure;
    FOkButtonClicked = false;
    FEventsDisabled = true;
    LayoutControl->setUpdatesEnabled(false);
    {
        const auto end = qScopeGuard([this] {
            LayoutControl->setUpdatesEnabled(true);
            FEventsDisabled = false;
        });

        // 2, 3. The length part.
        if (measure.IsComposite()) {
            // The locks of a composite are shown but cannot be ticked, as they follow its parts.
            // Its length or outage can be typed unless every part has that value locked, since
            // then no part could take up the change.
            auto& composite = measure.AsCompositeTightMeasure();
            lciLengthLocked->setEnabled(false);
            lciOutageLocked->setEnabled(false);
            lciLengthLocked->show();
            lciOutageLocked->show();
            edtTightLength->setReadOnly(composite.AllChildrenLengthLocked());
            edtOutageAmount->setReadOnly(composite.AllChildrenOutageLocked());
            lciTightLength->SetCaption(QString::fromLatin1(rsOverallVoidWidth));
        } else {
            auto& simple = measure.AsTightMeasure();
            lciLengthLocked->setEnabled(true);
            lciOutageLocked->setEnabled(true);
            // Locks matter only where a whole is shared out among parts, so a measure standing
            // alone does not show them.
            lciLengthLocked->setVisible(simple.IsPartOfComposite());
            lciOutageLocked->setVisible(simple.IsPartOfComposite());
            edtTightLength->setReadOnly(false);
            edtOutageAmount->setReadOnly(false);
            const auto* edge = dynamic_cast<const TEdge*>(simple.Edge());
            const char* caption = rsVoidWidth;
            // The vertical test comes first, so the upright edge of a door is captioned as a void
            // height and only its other edges as a door width.
            if (edge != nullptr && edge->IsVertical())
                caption = rsVoidHeight;
            else if (edge != nullptr && edge->Parent() != nullptr && edge->Parent()->IsDoor())
                caption = rsDoorWidth;
            lciTightLength->SetCaption(QString::fromLatin1(caption));
        }

        // 4. The outage choices.
        FillOutageCombo();

        // 5. The length and its lock.
        edtTightLength->setText(QString::fromStdString(TextOf(measure.Length())));
        chkLengthLocked->setChecked(measure.LengthLocked());

        // 6. The outage type and amount; a step keeps its outage as an elbow.
        TOutage& outage = measure.Outage();
        // The step's elbow is shown as a plain lean: otElbowLeftLeft appears as otVertLeft, with
        // the elbow's low outage as the amount. SaveData does the reverse, so both translations
        // must change together.
        if (IsStepKind()) {
            O shown = outage.OutageType();
            if (shown == O::otElbowLeftLeft)
                shown = O::otVertLeft;
            else if (shown == O::otElbowRightRight)
                shown = O::otVertRight;
            cbxOutageType->SetEditValue(TVariant(Ord(shown)));
            edtOutageAmount->setText(QString::fromStdString(TextOf(outage.Elbow().LowOutage())));
        } else {
            cbxOutageType->SetEditValue(TVariant(Ord(outage.OutageType())));
            edtOutageAmount->setText(QString::fromStdString(TextOf(outage.Amount())));
        }

        // 7. The outage part for the type shown.
        OutageTypeChange(false);

        // 8. The outage lock and the elbow.
        chkOutageLocked->setChecked(measure.OutageLocked());
        // Written after OutageTypeChange because that call ticks the outage lock of a simple
        // measure for any real outage and sets the edits to 0 for none; the measure's own values
        // have to win.
        edtElbowHeight->setText(QString::fromStdString(TextOf(outage.Elbow().Height())));
        edtElbowLowOutage->setText(QString::fromStdString(TextOf(outage.Elbow().LowOutage())));
        edtElbowHighOutage->setText(QString::fromStdString(TextOf(outage.Elbow().HighOutage())));

        // 9. What was loaded.
        FOrigLengthLockedValue = chkLengthLocked->isChecked();
        // The record is taken from the controls and not from the measure, so a value that
        // formatting has changed does not look like an edit.
        FOrigLengthValue = edtTightLength->text().toStdString();
        FOrigOutageLockedValue = chkOutageLocked->isChecked();
        FOrigOutageType = ComboOutageType();
        FOrigOutageValue = edtOutageAmount->text().toStdString();
        FOrigElbowHeight = edtElbowHeight->text().toStdString();
        FOrigElbowLowOutage = edtElbowLowOutage->text().toStdString();
        FOrigElbowHighOutage = edtElbowHighOutage->text().toStdString();
        FPrevOutageType = FOrigOutageType;
    }
    SizeFormToContent();
}

// Shows the edits the chosen type needs and hides the rest. Choosing a type for a simple measure
// also locks its outage; a composite's lock is left alone. AFocus is true for a user's choice and
// false during a load.
void TfrmBOTightMeasureEditor::OutageTypeChange(bool AFocus) {
    const int type = ComboOutageType();
    const bool simple = FTightMeasure != nullptr && !FTightMeasure->IsComposite();
    LayoutControl->setUpdatesEnabled(false);
    {
        const auto end = qScopeGuard([this] { LayoutControl->setUpdatesEnabled(true); });
        if (type == Ord(O::otNone) || type < 0) {
            lciOutageAmount->hide();
            grpElbow->hide();
            // Only an explicit choice of none resets the values to 0; a combo without a value just
            // hides them.
            if (type == Ord(O::otNone))
                for (TTightMeasureValueEdit* edit :
                     {edtOutageAmount, edtElbowHeight, edtElbowLowOutage, edtElbowHighOutage})
                    edit->setText(QStringLiteral("0"));
        } else if (IsPlainOutage(type)) {
            grpElbow->hide();
            lciOutageAmount->show();
            if (simple)
                chkOutageLocked->setChecked(true);
            if (AFocus) {
                edtOutageAmount->setFocus();
                edtOutageAmount->selectAll();
            }
        } else if (IsElbowOutage(type)) {
            lciOutageAmount->hide();
            grpElbow->show();
            if (simple)
                chkOutageLocked->setChecked(true);
            if (AFocus) {
                edtElbowHighOutage->setFocus();
                edtElbowHighOutage->selectAll();
            }
        }
        FPrevOutageType = type;
    }
    SizeFormToContent();
}

// Compares texts, not numbers: retyping 10 as 10.0 counts as a change. Ticking the lock alone
// counts too, and SaveData then assigns the length again with it.
bool TfrmBOTightMeasureEditor::LengthModified() const {
    return chkLengthLocked->isChecked() != FOrigLengthLockedValue ||
           edtTightLength->text().toStdString() != FOrigLengthValue;
}

bool TfrmBOTightMeasureEditor::OutageModified() const {
    const int type = ComboOutageType();
    if (type != FOrigOutageType || chkOutageLocked->isChecked() != FOrigOutageLockedValue)
        return true;
    // Only the edits that belong to the shown type are compared, so a leftover text in a hidden
    // edit does not cause a save. A step compares its amount here, as its combo holds a vertical
    // type.
    if (IsPlainOutage(type))
        return edtOutageAmount->text().toStdString() != FOrigOutageValue;
    if (IsElbowOutage(type))
        return edtElbowHeight->text().toStdString() != FOrigElbowHeight ||
               edtElbowLowOutage->text().toStdString() != FOrigElbowLowOutage ||
               edtElbowHighOutage->text().toStdString() != FOrigElbowHighOutage;
    return false;
}

void TfrmBOTightMeasureEditor::SaveData() {
    if (FTightMeasure == nullptr)
        return;
    TTightMeasureBase& measure = *FTightMeasure;
    // Both answers are taken before anything is stored and hold for the whole save.
    const bool lengthModified = LengthModified();
    const bool outageModified = OutageModified();
    const int type = ComboOutageType();
    const bool vertical = type == Ord(O::otVertLeft) || type == Ord(O::otVertRight);
    const bool step = IsStepKind();

    // Every text is read before anything is stored, so a text that is no value stores nothing.
    std::string length;
    std::string amount;
    std::string elbowHeight;
    std::string elbowLow;
    std::string elbowHigh;
    // A step's length doubles as the height of its elbow, so a changed outage needs the length
    // text even when the length itself was not edited.
    if (lengthModified || (outageModified && step && vertical))
        length = edtTightLength->CheckedText();
    if (outageModified) {
        if (IsPlainOutage(type)) {
            amount = edtOutageAmount->CheckedText();
        } else if (IsElbowOutage(type)) {
            elbowHeight = edtElbowHeight->CheckedText();
            elbowLow = edtElbowLowOutage->CheckedText();
            elbowHigh = edtElbowHighOutage->CheckedText();
        }
    }
    // Each text is parsed into a scratch value first, so a failure shows up before the update
    // bracket opens. Texts this save does not need are still empty and are skipped.
    for (const std::string* text : {&length, &amount, &elbowHeight, &elbowLow, &elbowHigh})
        if (!text->empty()) {
            TZRValue check(TUnitType::utLinear);
            check.Assign(*text);
        }

    // The bracket groups the changes below, and each way out must call EndUpdate exactly once: the
    // catch block does so before passing the exception on, the normal path at the end.
    FShower->BeginUpdate();
    try {
        // 1, 2. The lock and the length; a length the model refuses leaves both as they were.
        if (lengthModified) {
            if (measure.IsComposite()) {
                // A composite's lock follows its parts; only its whole is assigned.
                measure.AssignLength(length);
            } else {
                TTightMeasure& simple = measure.AsTightMeasure();
                // The raw stored values are copied before the first change. The parent's whole is
                // kept as well, because assigning a part's length can alter it.
                const bool lockBefore = simple.StoredLengthLocked();
                const TZRValue lengthBefore = simple.StoredLength();
                TCompositeTightMeasure* parent = simple.Parent();
                const TZRValue wholeBefore = parent != nullptr ? parent->StoredLength() : TZRValue();
                try {
                    simple.SetLengthLocked(chkLengthLocked->isChecked());
                    simple.AssignLength(length);
                } catch (...) {
                    // Undoes lock, length and the parent's whole together; the exception then goes
                    // on to the outer handler, so the outage is not stored either.
                    simple.SetLengthLocked(lockBefore);
                    simple.StoredLength() = lengthBefore;
                    if (parent != nullptr)
                        parent->StoredLength() = wholeBefore;
                    throw;
                }
            }
        }

        // 3. The outage lock, as it is.
        measure.SetOutageLocked(chkOutageLocked->isChecked());

        // 4. The outage.
        if (outageModified) {
            TOutage& outage = measure.Outage();
            // Has to come before the plain case, because the vertical types are plain types too.
            // With length 100, amount 5 and otVertLeft, the elbow gets height 100 and low outage 5
            // under otElbowLeftLeft, which LoadData shows as otVertLeft with 5 again.
            if (vertical && step) {
                outage.Elbow().Height().Assign(length);
                outage.Elbow().LowOutage().Assign(amount);
                outage.SetOutageType(type == Ord(O::otVertLeft) ? O::otElbowLeftLeft : O::otElbowRightRight);
                // An amount of 0 makes the lean meaningless, so the step ends with otNone and
                // cleared elbow values.
                if (outage.Elbow().Height().Equal(0) || outage.Elbow().LowOutage().Equal(0)) {
                    outage.SetOutageType(O::otNone);
                    outage.Elbow().Height().Clear();
                    outage.Elbow().LowOutage().Clear();
                }
            } else if (IsPlainOutage(type)) {
                outage.Amount().Assign(amount);
                outage.SetOutageType(static_cast<O>(type));
                // A plain type with amount 0 is stored as no outage, so the combo shows none on
                // the next load.
                if (outage.Amount().Equal(0))
                    outage.SetOutageType(O::otNone);
            } else if (type == Ord(O::otNone)) {
                outage.SetOutageType(O::otNone);
                outage.Amount().Clear();
                outage.Elbow().Height().Clear();
                outage.Elbow().LowOutage().Clear();
                outage.Elbow().HighOutage().Clear();
            } else if (IsElbowOutage(type)) {
                outage.Elbow().Height().Assign(elbowHeight);
                outage.Elbow().LowOutage().Assign(elbowLow);
                outage.Elbow().HighOutage().Assign(elbowHigh);
                outage.SetOutageType(static_cast<O>(type));
                // An elbow needs a height and at least one outage: height 900 with 0 below and 5
                // above stays an elbow, while height 0, or 0 both above and below, becomes otNone
                // with all three values cleared.
                if (outage.Elbow().Height().Equal(0) ||
                    (outage.Elbow().LowOutage().Equal(0) && outage.Elbow().HighOutage().Equal(0))) {
                    outage.SetOutageType(O::otNone);
                    outage.Elbow().Height().Clear();
                    outage.Elbow().LowOutage().Clear();
                    outage.Elbow().HighOutage().Clear();
                }
            }
        }
    } catch (...) {
        FShower->EndUpdate();
        throw;
    }
    FShower->EndUpdate();
}

// --- TfrmBOHeadSlopeMeasureEditor -------------------------------------------------------------

TfrmBOHeadSlopeMeasureEditor::TfrmBOHeadSlopeMeasureEditor(QWidget* ASender, TShower* AShower)
    : TfrmBOTightMeasureEditor(ASender, AShower) {
    setObjectName(QStringLiteral("frmBOHeadSlopeMeasureEditor"));
    lciAutoPopup->hide();
    // LoadData still fills the hidden length edit and its lock, but the user cannot reach them, so
    // LengthModified stays false and SaveData does not assign a length.
    grpLength->hide();
}

} // namespace vardell
