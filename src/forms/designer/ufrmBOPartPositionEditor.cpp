/*
 * Lets the user place the selected part of the working copy and keeps the controls and that copy
 * in step. The constructor builds the controls and hooks up the handlers, AfterConstruction adds
 * the preview and fills the lists, and LoadFromShower writes the model's state into the controls.
 * An entry runs the other way: its handler changes the working copy and then calls Changed, which
 * notifies the shower. FDisableEventsCount keeps the two directions apart, since filling a control
 * would otherwise run its handler as if the user had made the entry. mSaveData brings quote lines
 * up to date before the inherited save.
 */
#include "forms/designer/ufrmBOPartPositionEditor.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/Types.h"
#include "forms/designer/ufrmView3DShower.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/framework/udtmSS.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ShowerDefaultsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QButtonGroup>
#include <QScopeGuard>

#include <algorithm>

namespace vardell {

namespace {

// Shares the combo values with panel indexes and edge type ordinals, so none of those may be -1.
constexpr int cNoValue = -1;

// An empty combo (null) and an item whose value is -1 both come out as cNoValue, so the handlers
// need a single test for "nothing chosen".
int IntValue(const TVariant& AValue) {
    return AValue.IsNull() ? cNoValue : static_cast<int>(AValue.AsInteger());
}

// Selects the item with AValue; -1 (or a value no item has) selects none.
void SetComboValue(TImageComboBox* ACombo, int AValue) {
    if (AValue == cNoValue)
        ACombo->SetEditValue(TVariant::Null());
    else
        ACombo->SetEditValue(TVariant(AValue));
}

void AddItem(TImageComboProperties& AProperties, const std::string& ADescription, int AValue) {
    AProperties.Add(TVariant(AValue), ADescription);
}

// Working on a copy of the label's own font keeps its family and size and changes the weight
// alone.
TLabel* BoldLabel(const char* AName) {
    auto* label = new TLabel;
    label->setObjectName(QString::fromLatin1(AName));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

TImageComboBox* ImageCombo(const char* AName, int AMinimumWidth = 150) {
    auto* combo = new TImageComboBox;
    combo->setObjectName(QString::fromLatin1(AName));
    combo->setMinimumWidth(AMinimumWidth);
    return combo;
}

TZRValueEdit* MeasureEdit(const char* AName) {
    auto* edit = new TZRValueEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->setMinimumWidth(110);
    return edit;
}

// Qt::NoFocus takes the field out of the tab order and stops a click from focusing it, so the
// keyboard stays with the controls that can be edited.
TTextEdit* ReadOnlyText(const char* AName) {
    auto* edit = new TTextEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMinimumWidth(220);
    // Filled by the dialog, never typed: no change to mark.
    edit->OnChange = [](QObject*) {};
    return edit;
}

// Both unit systems must match exactly; a difference in just one of them counts as a new value.
// The change handlers use this to drop text changes that bring nothing new, and the loading code
// uses it to leave an edit alone.
bool SameValue(const TZRValue& A, const TZRValue& B) {
    return A.ValueImperial() == B.ValueImperial() && A.ValueMetric() == B.ValueMetric();
}

// The offset sides an edge offers: vertical edges measure from the top or bottom, horizontal
// ones from the left or right, the others (and no edge) from nowhere.
std::vector<TOffsetPosition> OffsetSidesOf(const TEdge* AEdge) {
    if (AEdge == nullptr)
        return {};
    switch (AEdge->EdgeType()) {
    case TEdgeType::etLeft:
    case TEdgeType::etRight:
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightVert:
        return {TOffsetPosition::opFromTop, TOffsetPosition::opFromBottom};
    case TEdgeType::etBottom:
    case TEdgeType::etTop:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return {TOffsetPosition::opFromLeft, TOffsetPosition::opFromRight};
    default:
        return {};
    }
}

// Replaces the first "%s" only and returns a text without one as it came. With "Use Default (%s)"
// the marker is found at index 13, its two characters go, and a value of "50 mm" gives "Use
// Default (50 mm)".
std::string Replaced(std::string AText, const std::string& AValue) {
    const size_t at = AText.find("%s");
    if (at != std::string::npos)
        AText.replace(at, 2, AValue);
    return AText;
}

} // namespace

// Builds controls and hooks only. The working copy is made later, in the inherited
// AfterConstruction, so nothing here may read the shower or the part.
TfrmBOPartPositionEditor::TfrmBOPartPositionEditor(QWidget* AOwner, TShower* AOriginalShower,
                                                   TContainer* AContainer)
    : TfrmBOShowerDataEditorBase(AOwner, AOriginalShower, AContainer) {
    setObjectName(QStringLiteral("frmBOPartPositionEditor"));
    setWindowTitle(QString::fromLatin1(rsPartPositionEditorCaption));

    TLayoutGroup* columns = LayoutControlGroup_Root->CreatePlainRow(QStringLiteral("grpColumns"));
    columns->SetAlignHorz(TLayoutAlignHorz::ahClient);
    columns->SetAlignVert(TLayoutAlignVert::avClient);

    grpShowerPreview = columns->CreateGroup(QStringLiteral("grpShowerPreview"));
    grpShowerPreview->SetCaption(QStringLiteral("Shower Preview"));
    grpShowerPreview->SetShowBorder(false);
    grpShowerPreview->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpShowerPreview->SetAlignVert(TLayoutAlignVert::avClient);
    // The item starts without a control; AfterConstruction moves the 3D preview into it once there
    // is a working copy to show.
    lciShowerPreview = grpShowerPreview->CreateItem(QStringLiteral("lciShowerPreview"), QString(), nullptr);
    lciShowerPreview->SetCaptionVisible(false);
    lciShowerPreview->SetAlignHorz(TLayoutAlignHorz::ahClient);
    lciShowerPreview->SetAlignVert(TLayoutAlignVert::avClient);

    grpDetails = columns->CreateGroup(QStringLiteral("grpDetails"));
    grpDetails->SetShowCaption(false);
    grpDetails->SetShowBorder(false);
    grpDetails->SetAlignVert(TLayoutAlignVert::avTop);

    // Part details and location.
    grpPartLocation = grpDetails->CreateGroup(QStringLiteral("grpPartLocation"));
    grpPartLocation->SetCaption(QStringLiteral("Part Details & Location"));
    lblPartCode = BoldLabel("lblPartCode");
    grpPartLocation->CreateItem(QStringLiteral("lciPartCode"), QStringLiteral("Item Code"), lblPartCode);
    lblDescription = BoldLabel("lblDescription");
    grpPartLocation->CreateItem(QStringLiteral("lciDescription"), QStringLiteral("Description"), lblDescription);
    grpPartLocation->CreatePlainItem(QStringLiteral("lciLocation"), new TLabel(QStringLiteral("Location")));
    grpPartLocation->CreateSeparator(QStringLiteral("sepLocation"));
    TLayoutGroup* location = grpPartLocation->CreatePlainRow(QStringLiteral("grpLocation"));
    cbxPanels = ImageCombo("cbxPanels");
    location->CreateItem(QStringLiteral("lciPanels"), QStringLiteral("Panel"), cbxPanels);
    cbxEdges = ImageCombo("cbxEdges");
    location->CreateItem(QStringLiteral("lciEdges"), QStringLiteral("Edge"), cbxEdges);

    // The main cutout and the adjacent one, alike.
    const auto cutoutGroup = [this](const char* AGroup, const char* ACaption, TLabel*& ADesc, const char* ADescName,
                                    TLabel*& ACurrent, const char* ACurrentName, TTextEdit*& AType,
                                    const char* ATypeName, TImageComboBox*& APosition, const char* APositionName,
                                    TZRValueEdit*& AOffset, const char* AOffsetName, TImageComboBox*& AFrom,
                                    const char* AFromName) {
        // The pointer parameters are references to the dialog's members, so each call leaves its
        // new controls in the members passed to it. The two calls differ in nothing but names,
        // caption and target members.
        TLayoutGroup* group = grpDetails->CreateGroup(QString::fromLatin1(AGroup));
        group->SetCaption(QString::fromLatin1(ACaption));
        ADesc = BoldLabel(ADescName);
        // Adding 3 to the name skips its three-letter prefix: "lblCutoutDesc" becomes "CutoutDesc"
        // and the item is called "lciCutoutDesc". Every name handed to this lambda therefore needs
        // a prefix of exactly three characters.
        group->CreatePlainItem(QStringLiteral("lci") + QString::fromLatin1(ADescName + 3), ADesc);
        ACurrent = new TLabel;
        ACurrent->setObjectName(QString::fromLatin1(ACurrentName));
        group->CreatePlainItem(QStringLiteral("lci") + QString::fromLatin1(ACurrentName + 3), ACurrent);
        group->CreateSeparator(QStringLiteral("sep") + QString::fromLatin1(AGroup + 3));
        AType = ReadOnlyText(ATypeName);
        group->CreateItem(QStringLiteral("lci") + QString::fromLatin1(ATypeName + 3), QStringLiteral("Cutout Type"),
                          AType);
        APosition = ImageCombo(APositionName, 220);
        group->CreateItem(QStringLiteral("lci") + QString::fromLatin1(APositionName + 3), QStringLiteral("Position"),
                          APosition);
        TLayoutGroup* offset = group->CreatePlainRow(QStringLiteral("grp") + QString::fromLatin1(AOffsetName + 3));
        AOffset = MeasureEdit(AOffsetName);
        offset->CreateItem(QStringLiteral("lci") + QString::fromLatin1(AOffsetName + 3), QStringLiteral("Offset By"),
                           AOffset);
        AFrom = ImageCombo(AFromName, 120);
        offset->CreatePlainItem(QStringLiteral("lci") + QString::fromLatin1(AFromName + 3), AFrom);
        return group;
    };
    grpCutoutDetails = cutoutGroup("grpCutoutDetails", "Cutout Details", lblCutoutDesc, "lblCutoutDesc",
                                   lblCurrentPosition, "lblCurrentPosition", edtCutout, "edtCutout", cbxPosition,
                                   "cbxPosition", edtOffsetBy, "edtOffsetBy", cbxOffsetFrom, "cbxOffsetFrom");
    grpAdjCutoutDetails =
        cutoutGroup("grpAdjCutoutDetails", "Adjacent Cutout Details", lblCutoutAdjDesc, "lblCutoutAdjDesc",
                    lblCurrentPositionAdj, "lblCurrentPositionAdj", edtCutoutAdj, "edtCutoutAdj", cbxPositionAdj,
                    "cbxPositionAdj", edtOffsetByAdj, "edtOffsetByAdj", cbxOffsetFromAdj, "cbxOffsetFromAdj");

    // Handles.
    grpHandlePosition = grpDetails->CreateGroup(QStringLiteral("grpHandlePosition"));
    grpHandlePosition->SetCaption(QStringLiteral("Handle Position"));
    chkCentreTowelBar = new TCheckBox(QStringLiteral("Centre on Panel"));
    chkCentreTowelBar->setObjectName(QStringLiteral("chkCentreTowelBar"));
    lciCentreTowelBar = grpHandlePosition->CreatePlainItem(QStringLiteral("lciCentreTowelBar"), chkCentreTowelBar);
    TLayoutGroup* inset = grpHandlePosition->CreatePlainRow(QStringLiteral("grpHandleInset"));
    edtHandleInset = MeasureEdit("edtHandleInset");
    lciHandleInset = inset->CreateItem(QStringLiteral("lciHandleInset"), QStringLiteral("Inset By"), edtHandleInset);
    btnHandleReset = new TButton;
    btnHandleReset->setObjectName(QStringLiteral("btnHandleReset"));
    lciHandleReset = inset->CreatePlainItem(QStringLiteral("lciHandleReset"), btnHandleReset);
    grpComboOptions = grpHandlePosition->CreateGroup(QStringLiteral("grpComboOptions"));
    grpComboOptions->SetShowCaption(false);
    grpComboOptions->SetShowBorder(false);
    TLayoutGroup* sides = grpComboOptions->CreatePlainRow(QStringLiteral("grpComboSides"));
    rbPullOnOutside = new TRadioButton(QStringLiteral("Pull Outside"));
    rbPullOnOutside->setObjectName(QStringLiteral("rbPullOnOutside"));
    sides->CreatePlainItem(QStringLiteral("lciPullOnOutside"), rbPullOnOutside);
    rbTowelBarOnOutside = new TRadioButton(QStringLiteral("Towel Bar Outside"));
    rbTowelBarOnOutside->setObjectName(QStringLiteral("rbTowelBarOnOutside"));
    sides->CreatePlainItem(QStringLiteral("lciTowelBarOnOutside"), rbTowelBarOnOutside);
    // The two sit in items of their own: a group keeps exactly one of them checked.
    auto* comboSides = new QButtonGroup(this);
    comboSides->addButton(rbPullOnOutside);
    comboSides->addButton(rbTowelBarOnOutside);
    chkBarBelowPull = new TCheckBox(QStringLiteral("Towel Bar Below Pull"));
    chkBarBelowPull->setObjectName(QStringLiteral("chkBarBelowPull"));
    grpComboOptions->CreatePlainItem(QStringLiteral("lciBarBelowPull"), chkBarBelowPull);
    // Hidden until LoadFromShower finds a handle of type htCombo.
    grpComboOptions->setVisible(false);

    // Each handler is given once and does nothing while the handlers are off. The measurement
    // edits keep the framework's change hook (it marks the data changed); their value is taken
    // once the edit has parsed the text.
    const auto guarded = [this](void (TfrmBOPartPositionEditor::*AHandler)()) {
        // The count is tested when the event arrives, not when the hook is made, so one closure
        // serves for the whole life of the dialog.
        return [this, AHandler](QObject*) {
            if (FDisableEventsCount == 0)
                (this->*AHandler)();
        };
    };
    cbxPanels->OnChange = guarded(&TfrmBOPartPositionEditor::PanelChanged);
    cbxEdges->OnChange = guarded(&TfrmBOPartPositionEditor::EdgeChanged);
    cbxPosition->OnChange = guarded(&TfrmBOPartPositionEditor::PositionChanged);
    // UpdateControls keeps this combo disabled, so it just displays the adjacent position. The
    // empty handler makes sure that filling or loading the list has no effect on the data.
    cbxPositionAdj->OnChange = [](QObject*) {};
    // The part and its cutout are looked up at each event instead of being captured, because no
    // working copy exists yet at this point. OffsetFromChanged copes with a null cutout.
    cbxOffsetFrom->OnChange = [this](QObject*) {
        if (FDisableEventsCount == 0 && Part() != nullptr)
            OffsetFromChanged(cbxOffsetFrom, Part()->Cutout());
    };
    cbxOffsetFromAdj->OnChange = [this](QObject*) {
        if (FDisableEventsCount == 0 && Part() != nullptr)
            OffsetFromChanged(cbxOffsetFromAdj, Part()->CutoutAdj());
    };
    // Qt sends textChanged for text set by code as well as for typing, so without the count test a
    // reload would write its own values back into the cutout.
    ConnectGuarded(edtOffsetBy, &QLineEdit::textChanged, this, [this] {
        if (FDisableEventsCount == 0 && Part() != nullptr)
            OffsetByChanged(edtOffsetBy, Part()->Cutout());
    });
    ConnectGuarded(edtOffsetByAdj, &QLineEdit::textChanged, this, [this] {
        if (FDisableEventsCount == 0 && Part() != nullptr)
            OffsetByChanged(edtOffsetByAdj, Part()->CutoutAdj());
    });
    ConnectGuarded(edtHandleInset, &QLineEdit::textChanged, this, [this] {
        if (FDisableEventsCount == 0)
            HandleInsetChanged();
    });
    chkCentreTowelBar->OnChange = guarded(&TfrmBOPartPositionEditor::CentreTowelBarChanged);
    chkBarBelowPull->OnChange = guarded(&TfrmBOPartPositionEditor::BarBelowPullChanged);
    // Both buttons share one handler, which reads the state of rbPullOnOutside, so it does not
    // matter which of the two was clicked.
    rbPullOnOutside->OnClick = guarded(&TfrmBOPartPositionEditor::ComboPullOutsideChanged);
    rbTowelBarOnOutside->OnClick = guarded(&TfrmBOPartPositionEditor::ComboPullOutsideChanged);
    ConnectGuarded(btnHandleReset, &QPushButton::clicked, this, [this] {
        if (FDisableEventsCount == 0)
            HandleResetClick();
    });
}

TfrmBOPartPositionEditor::~TfrmBOPartPositionEditor() {
    // Nothing of this dialog hears of its controls any more while they go.
    ++FDisableEventsCount;
    for (TImageComboBox* combo :
         {cbxPanels, cbxEdges, cbxPosition, cbxOffsetFrom, cbxPositionAdj, cbxOffsetFromAdj})
        combo->OnChange = {};
    // disconnect(this) removes just the connections that have this dialog as receiver; what the
    // senders have connected elsewhere stays.
    for (QObject* sender : {static_cast<QObject*>(edtOffsetBy), static_cast<QObject*>(edtOffsetByAdj),
                            static_cast<QObject*>(edtHandleInset), static_cast<QObject*>(btnHandleReset)})
        sender->disconnect(this);
    chkCentreTowelBar->OnChange = {};
    chkBarBelowPull->OnChange = {};
    rbPullOnOutside->OnClick = {};
    rbTowelBarOnOutside->OnClick = {};
    // The preview leaves the working copy before the base frees it.
    if (FfrmView3DShower)
        FfrmView3DShower->SetShower(nullptr);
    FfrmView3DShower.reset();
}

// Null without a shower or without a selected part. It is asked for anew each time, so the result
// follows the working copy's current selection.
TPart* TfrmBOPartPositionEditor::Part() const {
    return Shower() != nullptr ? Shower()->SelectedPart() : nullptr;
}

// Null unless the part is a handle and its properties really are a TPPHandle. Callers take null as
// "no handle options": LoadFromShower hides the group and the handle handlers do nothing.
TPPHandle* TfrmBOPartPositionEditor::Handle() const {
    TPart* part = Part();
    return part != nullptr && part->IsHandle() ? dynamic_cast<TPPHandle*>(part->Properties()) : nullptr;
}

// Takes the inset from the shower's hardware defaults. When either the defaults or their hardware
// section is absent, it falls back to a fresh linear TZRValue, so the caption of the reset button
// and the reset itself still have something to use. Needs a shower.
TZRValue TfrmBOPartPositionEditor::DefaultHandleInset() const {
    if (const std::shared_ptr<IShowerDefaults>& defaults = Shower()->ShowerDefaults())
        if (const std::shared_ptr<IHardwareDefaults> hardware = defaults->GetHardware())
            return TZRValue(hardware->GetHandleInsetFromEdge());
    return TZRValue(TUnitType::utLinear);
}

void TfrmBOPartPositionEditor::DisableEventHandlers() {
    ++FDisableEventsCount;
}

void TfrmBOPartPositionEditor::EnableEventHandlers() {
    // The floor at zero means a surplus enable cannot drive the count negative, which would leave
    // every "== 0" test false and the handlers dead. Nested pairs run 0, 1, 2, 1, 0, and the
    // handlers work again at the last step.
    if (FDisableEventsCount > 0)
        --FDisableEventsCount;
}

void TfrmBOPartPositionEditor::AfterConstruction() {
    // Must come first: it makes the working copy that Part() and the rest of this method read.
    TfrmBOShowerDataEditorBase::AfterConstruction();
    ReloadDefaultUnits();
    TPart* part = Part();
    // The handlers use the part without testing for null in several places, so the dialog refuses
    // to open without one. The preview does not exist yet here, which is why the destructor tests
    // for it.
    if (part == nullptr)
        throw EkwDeveloperException("The part position editor needs a selected part.");

    // Created without a parent and not through the layout, so it is moved into its item below and
    // shown separately by FormShow.
    FfrmView3DShower = TfrmCustom::Create<TfrmView3DShower>(nullptr, false);
    FfrmView3DShower->SetShower(Shower());
    FfrmView3DShower->setMinimumSize(400, 460);
    FfrmView3DShower->MoveIntoLayoutItem(lciShowerPreview);
    grpShowerPreview->SetLookAndFeel(lafGroupNoBorders);

    lblPartCode->setText(QString::fromStdString(part->ItemCode() + " (" + PartTypeText(part->PartType()) + ")"));
    lblDescription->setText(QString::fromStdString(part->Description()));
    // Taken before any entry can move the part. mSaveData compares this pointer with the part's
    // panel at that time to see whether the part has changed panels.
    FOriginalPanel = part->Panel();

    DisableEventHandlers();
    // The guard turns the handlers on again on every way out, an exception included.
    const auto enable = qScopeGuard([this] { EnableEventHandlers(); });
    for (TImageComboBox* combo :
         {cbxPanels, cbxEdges, cbxPosition, cbxOffsetFrom, cbxPositionAdj, cbxOffsetFromAdj})
        SetComboValue(combo, cNoValue);
    FillPanels();
    FillEdges();
    Shower()->SetSelectedPanel(part->Panel());
    if (part->HasCutout()) {
        FillPositions();
        FillOffsetSides(cbxOffsetFrom, part->Edge());
        TCutout* cutout = part->Cutout();
        edtCutout->setText(QString::fromStdString(cutout->Description()));
        lblCutoutDesc->setText(QString::fromStdString(cutout->Description()));
        // Written here and nowhere else, so the label keeps naming the position the cutout had
        // when the dialog opened while the controls below it follow the entries.
        lblCurrentPosition->setText(QString::fromStdString(std::string(rsCurrentPosition) + " " +
                                                           cutout->PositionString(true)));
    }
    if (part->HasCutoutAdj()) {
        FillPositionsAdj();
        FillOffsetSides(cbxOffsetFromAdj, part->EdgeAdj());
        TCutout* cutout = part->CutoutAdj();
        edtCutoutAdj->setText(QString::fromStdString(cutout->Description()));
        lblCutoutAdjDesc->setText(QString::fromStdString(cutout->Description()));
        lblCurrentPositionAdj->setText(QString::fromStdString(std::string(rsCurrentPosition) + " " +
                                                              cutout->PositionString(true)));
    }
}

void TfrmBOPartPositionEditor::FormShow(QObject* ASender) {
    TfrmBOShowerDataEditorBase::FormShow(ASender);
    if (FfrmView3DShower)
        FfrmView3DShower->show();
}

// ---- lists -------------------------------------------------------------------------------------

void TfrmBOPartPositionEditor::FillPanels() {
    TPart* part = Part();
    TImageComboProperties& items = cbxPanels->Properties();
    TImageComboUpdate update(items);
    items.Clear();
    AddItem(items, rsPartNotPositioned, cNoValue);
    // The item's value is the panel's own Index(), not the loop counter, because PanelChanged
    // hands it to Panels().ItemBy. Panels the part cannot attach to are left out.
    for (int i = 0; i < Shower()->Panels().Count(); ++i) {
        TGlassPanel* panel = Shower()->Panels()[i];
        if (part->CanAttachTo(panel))
            AddItem(items, panel->AsString(true), panel->Index());
    }
}

void TfrmBOPartPositionEditor::FillEdges() {
    TPart* part = Part();
    TImageComboProperties& items = cbxEdges->Properties();
    TImageComboUpdate update(items);
    items.Clear();
    // A part without a panel is offered the edges of the selected panel. That is the state after a
    // panel was picked but no edge yet; with neither panel the list stays empty.
    TGlassPanel* panel = part->Panel() != nullptr ? part->Panel() : Shower()->SelectedPanel();
    if (panel == nullptr)
        return;
    // An edge is listed under the ordinal of its type, and the handlers find it again with
    // ItemByType. The same number therefore names the matching edge on another panel, which
    // PanelChanged relies on.
    for (TEdge* edge : panel->Edges())
        if (part->CanAttachTo(edge))
            AddItem(items, edge->AsString(true), static_cast<int>(Ord(edge->EdgeType())));
}

void TfrmBOPartPositionEditor::FillPositions() {
    TImageComboProperties& items = cbxPosition->Properties();
    TImageComboUpdate update(items);
    items.Clear();
    AddItem(items, CutoutPositionText(TCutoutPosition::ManuallyPositioned),
            static_cast<int>(TCutoutPosition::ManuallyPositioned));
    AddItem(items, CutoutPositionText(TCutoutPosition::AlignToCentre),
            static_cast<int>(TCutoutPosition::AlignToCentre));
    // Kept as a member because PositionChanged looks the chosen part up in this same list. The
    // list and the items have to be renewed together, or a value would lead to no part or the
    // wrong one.
    FAlignToParts = Shower()->GetAlignToParts(Part());
    // A part's value is its index plus 2, so the part of index 3 is listed as 5 and
    // PositionChanged subtracts the 2 again. No such value may equal one of the two fixed
    // positions above, as those are tested first.
    for (TPart* target : FAlignToParts)
        AddItem(items, target->AlignToDescription(), target->Index() + 2);
}

// This list has no items for single parts, so LoadCutout is called for the adjacent cutout with
// AMain false and selects by the plain position value.
void TfrmBOPartPositionEditor::FillPositionsAdj() {
    TImageComboProperties& items = cbxPositionAdj->Properties();
    TImageComboUpdate update(items);
    items.Clear();
    AddItem(items, CutoutPositionText(TCutoutPosition::ManuallyPositioned),
            static_cast<int>(TCutoutPosition::ManuallyPositioned));
    AddItem(items, CutoutPositionText(TCutoutPosition::AlignToAdjacent),
            static_cast<int>(TCutoutPosition::AlignToAdjacent));
}

void TfrmBOPartPositionEditor::FillOffsetSides(TImageComboBox* ACombo, const TEdge* AEdge) {
    TImageComboProperties& items = ACombo->Properties();
    TImageComboUpdate update(items);
    items.Clear();
    for (TOffsetPosition side : OffsetSidesOf(AEdge))
        AddItem(items, OffsetPositionText(side), static_cast<int>(Ord(side)));
}

// ---- loading -----------------------------------------------------------------------------------

void TfrmBOPartPositionEditor::LoadCutout(TCutout* ACutout, TImageComboBox* APosition, TZRValueEdit* AOffset,
                                          TImageComboBox* AOffsetFrom, bool AMain) {
    const TCutoutPosition position = ACutout->Position();
    // An aligned main cutout is shown as the part it is aligned to, not as the bare position: a
    // target on the part of index 3 selects item 5. With no target, or a target without a part,
    // nothing is selected.
    if (AMain && position == TCutoutPosition::AlignToCutout) {
        const TCutout* target = ACutout->AlignToCutout();
        const TPart* owner = target != nullptr ? target->ParentPart() : nullptr;
        SetComboValue(APosition, owner != nullptr ? owner->Index() + 2 : cNoValue);
    } else {
        SetComboValue(APosition, static_cast<int>(position));
    }
    // An unplaced cutout has no offset to show, so amount and side are emptied and whatever was
    // displayed before does not linger.
    if (position == TCutoutPosition::NotPositioned) {
        AOffset->clear();
        SetComboValue(AOffsetFrom, cNoValue);
        return;
    }
    const TZRValue& amount = ACutout->OffsetAmount();
    // An edit already showing the value keeps its text (and the user's cursor in it).
    if (AOffset->text().isEmpty() || !SameValue(AOffset->Value(), amount))
        AOffset->SetValue(amount);
    SetComboValue(AOffsetFrom, static_cast<int>(Ord(ACutout->OffsetPosition())));
}

void TfrmBOPartPositionEditor::LoadFromShower() {
    TPart* part = Part();
    if (part == nullptr)
        return;
    // Every assignment below may fire a change event; with the handlers off none of them writes
    // back to the working copy or notifies again.
    DisableEventHandlers();
    const auto enable = qScopeGuard([this] { EnableEventHandlers(); });

    // Falling back to the selected panel keeps the user's choice in the combo while the part has
    // no edge on that panel yet.
    TGlassPanel* panel = part->Panel() != nullptr ? part->Panel() : Shower()->SelectedPanel();
    // "Not Positioned" is the item of -1.
    cbxPanels->SetEditValue(TVariant(panel != nullptr ? panel->Index() : cNoValue));
    SetComboValue(cbxEdges, part->Edge() != nullptr ? static_cast<int>(Ord(part->Edge()->EdgeType())) : cNoValue);

    grpCutoutDetails->setVisible(part->HasCutout());
    if (part->HasCutout())
        LoadCutout(part->Cutout(), cbxPosition, edtOffsetBy, cbxOffsetFrom, true);

    grpAdjCutoutDetails->setVisible(part->HasCutoutAdj());
    if (part->HasCutoutAdj())
        LoadCutout(part->CutoutAdj(), cbxPositionAdj, edtOffsetByAdj, cbxOffsetFromAdj, false);

    TPPHandle* handle = Handle();
    grpHandlePosition->setVisible(handle != nullptr);
    if (handle != nullptr) {
        lciCentreTowelBar->setVisible(handle->HandleType() == THandleType::htTowelBar);
        chkCentreTowelBar->setChecked(handle->CentreOnPanel());
        chkBarBelowPull->setChecked(handle->PositionBarBelowPull());
        btnHandleReset->setText(
            QString::fromStdString(Replaced(rsUseDefaultInset, DefaultHandleInset().AsString(true, false))));
        const TZRValue inset = handle->Inset();
        // Leaving an unchanged value alone matters here because typing an inset notifies the
        // shower, which reloads this dialog while the user is still in the edit. An empty edit is
        // filled without comparing.
        if (edtHandleInset->text().isEmpty() || !SameValue(edtHandleInset->Value(), inset))
            edtHandleInset->SetValue(inset);
        grpComboOptions->setVisible(handle->HandleType() == THandleType::htCombo);
        // Both calls are needed. In an exclusive Qt button group the checked button cannot be
        // unchecked directly, so when the pull is not outside it is the second call, checking the
        // other button, that makes the switch.
        rbPullOnOutside->setChecked(handle->ComboPullOutside());
        rbTowelBarOnOutside->setChecked(!handle->ComboPullOutside());
    }
    UpdateControls();
}

void TfrmBOPartPositionEditor::UpdateControls() {
    TPart* part = Part();
    if (part == nullptr)
        return;
    cbxPanels->setEnabled(cbxPanels->count() > 0);
    // Depends on the selected panel and not on the part's, so an edge can be picked as soon as a
    // panel is chosen.
    cbxEdges->setEnabled(Shower()->SelectedPanel() != nullptr);
    cbxPosition->setEnabled(part->Edge() != nullptr);
    // Reads the enabled state set on the line above, so this has to follow it. The offset can be
    // edited only when the part has an edge and its cutout is placed by hand; a centred or aligned
    // cutout shows its offset greyed.
    const bool manual = cbxPosition->isEnabled() && part->HasCutout() &&
                        part->Cutout()->Position() == TCutoutPosition::ManuallyPositioned;
    edtOffsetBy->setEnabled(manual);
    cbxOffsetFrom->setEnabled(manual);
    cbxPositionAdj->setEnabled(false);
    const bool manualAdj =
        part->HasCutoutAdj() && part->CutoutAdj()->Position() == TCutoutPosition::ManuallyPositioned;
    edtOffsetByAdj->setEnabled(manualAdj);
    cbxOffsetFromAdj->setEnabled(manualAdj);
    if (TPPHandle* handle = Handle()) {
        // A handle centred on the panel takes no inset entry, so the edit and the reset button are
        // locked together.
        lciHandleInset->setEnabled(!handle->CentreOnPanel());
        lciHandleReset->setEnabled(!handle->CentreOnPanel());
    }
}

// ---- handlers ----------------------------------------------------------------------------------

void TfrmBOPartPositionEditor::Changed(bool AMarkChanged) {
    // Handlers that took over a control's OnChange pass true, since the framework's own hook is
    // then gone and nothing else would mark the data. The text handlers of the measurement edits
    // pass false, as those edits kept that hook.
    Shower()->Notify();
    if (AMarkChanged)
        SetDataChanged(true);
}

// Moves the part to the chosen panel and tries to keep its edge type: a part on an etLeft edge
// goes to the new panel's etLeft edge if there is one and the part can attach to it. Otherwise the
// part ends up without an edge and the user has to pick one.
void TfrmBOPartPositionEditor::PanelChanged() {
    TPart* part = Part();
    const int value = IntValue(cbxPanels->EditValue());
    TGlassPanel* panel = value == cNoValue ? nullptr : Shower()->Panels().ItemBy(value);
    // Set before FillEdges runs, which falls back to the selected panel when the part has none.
    Shower()->SetSelectedPanel(panel);
    if (panel != nullptr) {
        // Read before FillEdges rebuilds the list, while the combo still holds the edge type
        // chosen on the previous panel.
        const int edgeType = IntValue(cbxEdges->EditValue());
        TEdge* edge = edgeType == cNoValue ? nullptr : panel->Edges().ItemByType(static_cast<TEdgeType>(edgeType));
        if (edge != nullptr && part->CanAttachTo(edge))
            part->SetEdge(edge);
    } else {
        part->SetEdge(nullptr);
    }
    // Catches the case where no matching edge was found: the part would otherwise stay on the old
    // panel's edge while the dialog shows the new panel.
    if (part->Edge() != nullptr && part->Edge()->Parent() != panel)
        part->SetEdge(nullptr);
    {
        // Rebuilding the list can change the combo's value; with the handlers on, EdgeChanged
        // could run in the middle of this change. The inner scope turns them on again before the
        // focus moves and Changed is called.
        DisableEventHandlers();
        const auto enable = qScopeGuard([this] { EnableEventHandlers(); });
        FillEdges();
    }
    cbxEdges->setEnabled(panel != nullptr);
    if (panel != nullptr)
        cbxEdges->setFocus();
    Changed(true);
}

// Puts the part on the chosen edge of the selected panel, or takes it off both its main and its
// adjacent edge. Everything that depends on the edge is then rebuilt: the parts to align to and
// the sides an offset can be measured from.
void TfrmBOPartPositionEditor::EdgeChanged() {
    TPart* part = Part();
    const int edgeType = IntValue(cbxEdges->EditValue());
    TGlassPanel* panel = Shower()->SelectedPanel();
    if (edgeType != cNoValue && panel != nullptr) {
        part->SetEdge(panel->Edges().ItemByType(static_cast<TEdgeType>(edgeType)));
    } else {
        part->SetEdge(nullptr);
        part->SetEdgeAdj(nullptr);
    }
    {
        // The lists are refilled after the edge is set, since GetAlignToParts and the offset sides
        // are asked for the part as it now stands. Moving from a vertical to a horizontal edge,
        // for instance, swaps top and bottom for left and right.
        DisableEventHandlers();
        const auto enable = qScopeGuard([this] { EnableEventHandlers(); });
        FillPositions();
        FillPositionsAdj();
        FillOffsetSides(cbxOffsetFrom, part->Edge());
        FillOffsetSides(cbxOffsetFromAdj, part->EdgeAdj());
    }
    // isVisibleTo(this) asks whether the group itself has been hidden, regardless of whether the
    // dialog is on screen. A part without a cutout has this group hidden, and the focus must not
    // go there.
    if (grpCutoutDetails->isVisibleTo(this)) {
        cbxPosition->setEnabled(part->Edge() != nullptr);
        if (part->Edge() != nullptr)
            cbxPosition->setFocus();
    }
    Changed(true);
}

// Translates the chosen item into a cutout position. No choice means not positioned, the two fixed
// values are positions themselves, and any other value names a part whose cutout becomes the
// target.
void TfrmBOPartPositionEditor::PositionChanged() {
    TCutout* cutout = Part()->Cutout();
    if (cutout == nullptr)
        return;
    // The dialog follows the working copy also when the cutout refuses the position.
    const auto changed = qScopeGuard([this] { Changed(true); });
    const int value = IntValue(cbxPosition->EditValue());
    if (value == cNoValue) {
        cutout->SetPosition(TCutoutPosition::NotPositioned);
    } else if (value == static_cast<int>(TCutoutPosition::ManuallyPositioned) ||
               value == static_cast<int>(TCutoutPosition::AlignToCentre)) {
        cutout->SetPosition(static_cast<TCutoutPosition>(value));
    } else {
        // Undoes the shift made in FillPositions: value 5 looks for the part of index 3. If the
        // list has no such part the target is null.
        const auto found = std::find_if(FAlignToParts.begin(), FAlignToParts.end(),
                                        [value](const TPart* APart) { return APart->Index() == value - 2; });
        TCutout* target = found != FAlignToParts.end() ? (*found)->Cutout() : nullptr;
        // Remembered before the target is replaced. The target has to be in place before
        // SetPosition switches to AlignToCutout, so a refusal comes when the old target is already
        // overwritten.
        TCutout* previous = cutout->AlignToCutout();
        cutout->SetAlignToCutout(target);
        try {
            cutout->SetPosition(TCutoutPosition::AlignToCutout);
        } catch (...) {
            // Runs before the scope guard above does, so when Changed notifies the shower the old
            // target is back. The exception then goes on to the caller.
            cutout->SetAlignToCutout(previous);
            throw;
        }
    }
}

void TfrmBOPartPositionEditor::OffsetFromChanged(TImageComboBox* ACombo, TCutout* ACutout) {
    if (ACutout == nullptr)
        return;
    const int value = IntValue(ACombo->EditValue());
    // An emptied combo is stored as opNone; other values are the ordinals FillOffsetSides put into
    // the list.
    ACutout->SetOffsetPosition(value == cNoValue ? TOffsetPosition::opNone : static_cast<TOffsetPosition>(value));
    Changed(true);
}

void TfrmBOPartPositionEditor::OffsetByChanged(TZRValueEdit* AEdit, TCutout* ACutout) {
    // The comparison is with the stored amount, the one SetOffsetAmount is there to change. Text
    // that parses to the same value, such as an added trailing zero, stops here without a
    // notification.
    if (ACutout == nullptr || SameValue(AEdit->Value(), ACutout->StoredOffsetAmount()))
        return;
    ACutout->SetOffsetAmount(AEdit->Value());
    Changed(false);
}

void TfrmBOPartPositionEditor::CentreTowelBarChanged() {
    if (TPPHandle* handle = Handle()) {
        handle->SetCentreOnPanel(chkCentreTowelBar->isChecked());
        Changed(true);
    }
}

void TfrmBOPartPositionEditor::BarBelowPullChanged() {
    if (TPPHandle* handle = Handle()) {
        handle->SetPositionBarBelowPull(chkBarBelowPull->isChecked());
        Changed(true);
    }
}

void TfrmBOPartPositionEditor::ComboPullOutsideChanged() {
    if (TPPHandle* handle = Handle()) {
        // One flag holds both choices: true puts the pull outside, false the towel bar.
        // LoadFromShower sets the two buttons from it in the same way.
        handle->SetComboPullOutside(rbPullOnOutside->isChecked());
        Changed(true);
    }
}

namespace {

// The handle's inset is the offset inwards of its cutout's hole; a cutout without holes has none.
void StoreHandleInset(TPPHandle& AHandle, const TZRValue& AValue) {
    // Assign writes into the stored offset itself, so no setter call follows and the callers have
    // to notify through Changed. The cast gives null for other cutout properties, and the value is
    // then not stored.
    if (auto* hole = dynamic_cast<TCPHoleSingle*>(AHandle.Cutout().Properties()))
        hole->StoredHoleOffsetInwards().Assign(AValue);
}

} // namespace

void TfrmBOPartPositionEditor::HandleInsetChanged() {
    TPPHandle* handle = Handle();
    // Without this test, text that still means the current inset would notify the shower and
    // rebuild the preview for nothing.
    if (handle == nullptr || SameValue(edtHandleInset->Value(), handle->Inset()))
        return;
    StoreHandleInset(*handle, edtHandleInset->Value());
    Changed(false);
}

void TfrmBOPartPositionEditor::HandleResetClick() {
    TPPHandle* handle = Handle();
    if (handle == nullptr)
        return;
    // Writes the same default that LoadFromShower puts into the button's caption. The edit itself
    // is not touched here; it picks up the new inset when the dialog is loaded again.
    StoreHandleInset(*handle, DefaultHandleInset());
    Changed(false);
}

// ---- saving ------------------------------------------------------------------------------------

void TfrmBOPartPositionEditor::mSaveData() {
    TPart* part = Part();
    TGlassPanel* panel = part != nullptr ? part->Panel() : nullptr;
    // Quote lines are rebuilt only when the part has changed panels; a move along the same panel
    // or a new offset skips this. Shower defaults without quote defaults play no part here: it is
    // the latter that UpdateQuote needs.
    if (part != nullptr && panel != FOriginalPanel && Shower()->QuoteDefaults()) {
        const IQuoteDefaults& defaults = *Shower()->QuoteDefaults();
        // Either panel can be null: a part placed for the first time has just the new one, a part
        // taken off has just the old one, and a part moved from one panel to another has both.
        for (TGlassPanel* changed : {FOriginalPanel, panel}) {
            if (changed == nullptr)
                continue;
            // The line is found by the panel's text from AsString(true), so it must carry exactly
            // that description. A panel without such a line is passed over.
            if (TQuoteItem* item = Shower()->Quote().QuoteItems().GetItemByDesription(changed->AsString(true)))
                changed->UpdateQuote(*item, defaults);
        }
    }
    // Comes last so that the inherited save already finds the updated quote lines in the working
    // copy.
    TfrmBOShowerDataEditorBase::mSaveData();
}

} // namespace vardell
