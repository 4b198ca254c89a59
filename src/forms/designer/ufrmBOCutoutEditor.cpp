/*
 * Edits one manually added cutout on the dialog's working copy of the shower. AfterConstruction
 * finds or adds the cutout, and FCutout then points into the copy that the 2D preview also
 * observes. The choices build on each other: the panel decides the edges, and the edge decides the
 * positions and offset sides. Each change handler writes to FCutout, refills the lists that depend
 * on it and ends in Changed, while LoadFromShower goes the other way, from the cutout to the
 * controls. A counter of disabled handlers keeps these two directions from setting each other off.
 */
#include "forms/designer/ufrmBOCutoutEditor.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/Raise.h"
#include "forms/designer/ufrmCutoutEditor.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "forms/framework/Layout.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/ZRValueEdit.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QFont>

namespace vardell {

namespace {

// A local static exists from the first call on, whatever the order in which other statics are set
// up. It starts empty, which means that there is no library to choose from.
TCutoutLibraryChooser& LibraryChooser() {
    static TCutoutLibraryChooser chooser;
    return chooser;
}

constexpr int cCutoutCaptionWidth = 280;

// The combo's value as an integer, or nothing when it has none.
std::optional<int> ValueOf(const TImageComboBox& ACombo) {
    // An empty combo must stay distinct from the value 0, which may belong to a real item such as
    // a panel index.
    const TVariant value = ACombo.EditValue();
    if (value.IsNull())
        return std::nullopt;
    return static_cast<int>(value.AsInteger());
}

void SetValueOf(TImageComboBox& ACombo, std::optional<int> AValue) {
    if (AValue)
        ACombo.SetEditValue(TVariant(*AValue));
    else
        ACombo.SetEditValue(TVariant::Null());
}

// The edge of APanel of AType, or nullptr.
TEdge* EdgeOfType(const TGlassPanel* APanel, TEdgeType AType) {
    if (APanel == nullptr)
        return nullptr;
    const TEdgeList& edges = APanel->Edges();
    for (int i = 0; i < edges.Count(); ++i)
        if (edges[i]->EdgeType() == AType)
            return edges[i];
    return nullptr;
}

TImageComboBox* MakeCombo(const char* AName) {
    auto* combo = new TImageComboBox;
    combo->setObjectName(QString::fromLatin1(AName));
    return combo;
}

} // namespace

void SetCutoutLibraryChooser(TCutoutLibraryChooser AChooser) {
    LibraryChooser() = std::move(AChooser);
}

// A chooser that was not set and one that returns nothing look the same to the caller: both give
// nullptr.
std::unique_ptr<TCutoutBase> CutoutFromLibrary() {
    return LibraryChooser() ? LibraryChooser()() : nullptr;
}

// Replaces the shape of a cutout while it keeps its identity and its placement. All that Assign
// may overwrite is read out first and written back afterwards, so a new property that belongs to
// the placement has to be added to both halves.
void AssignCutoutShape(TCutout& ATarget, const TCutoutBase& AShape) {
    const int index = ATarget.Index();
    const int id = ATarget.Id();
    TEdge* edge = ATarget.Edge();
    const TCutoutPosition position = ATarget.Position();
    const TOffsetPosition side = ATarget.OffsetPosition();
    const TZRValue amount = ATarget.StoredOffsetAmount();
    TCutout* target = ATarget.AlignToCutout();
    const int label = ATarget.DistinctLabelOffset();
    const bool locked = ATarget.PositionLocked();
    // The text form carries the shape; reading it into a placed cutout would also clear the
    // placement, which is put back.
    ATarget.Assign(&AShape);
    ATarget.SetIndex(index);
    ATarget.SetId(id);
    // The edge and the alignment target go back before the position that relies on them.
    // PositionChanged likewise sets the target before the position.
    ATarget.SetEdge(edge);
    ATarget.SetAlignToCutout(target);
    ATarget.SetPosition(position);
    ATarget.SetOffsetPosition(side);
    ATarget.SetOffsetAmount(amount);
    ATarget.SetDistinctLabelOffset(label);
    ATarget.SetPositionLocked(locked);
}

// Builds the controls and the layout only. FCutout is not set until AfterConstruction, and the
// handlers connected here use it without a check, so nothing in this constructor may set them off.
// An ACutoutIndex of -1 asks for a new cutout.
TfrmBOCutoutEditor::TfrmBOCutoutEditor(QWidget* AOwner, int ACutoutIndex, TShower* AOriginalShower,
                                       TContainer* AContainer)
    : TfrmBOShowerDataEditorBase(AOwner, AOriginalShower, AContainer)
    , lblCurrentCutoutDescription(new TLabel)
    , lblCurrentCutoutPosition(new TLabel)
    , edtCutout(new TButtonEdit)
    , cbxPanels(MakeCombo("cbxPanels"))
    , cbxEdges(MakeCombo("cbxEdges"))
    , cbxPosition(MakeCombo("cbxPosition"))
    , edtOffsetBy(new TZRValueEdit)
    , cbxOffsetFrom(MakeCombo("cbxOffsetFrom"))
    , FCutoutIndex(ACutoutIndex) {
    setObjectName(QStringLiteral("frmBOCutoutEditor"));
    setWindowTitle(QStringLiteral("Cutout Editor"));
    // No border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblCurrentCutoutDescription->setObjectName(QStringLiteral("lblCurrentCutoutDescription"));
    lblCurrentCutoutPosition->setObjectName(QStringLiteral("lblCurrentCutoutPosition"));
    edtCutout->setObjectName(QStringLiteral("edtCutout"));
    edtOffsetBy->setObjectName(QStringLiteral("edtOffsetBy"));
    QFont bold = lblCurrentCutoutDescription->font();
    bold.setBold(true);
    lblCurrentCutoutDescription->setFont(bold);
    lblCurrentCutoutPosition->setStyleSheet(QStringLiteral("color: #0060c0;"));

    LayoutControlGroup_Root->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    grpPanelPreview = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpPanelPreview"));
    grpPanelPreview->SetCaption(QStringLiteral("Panel Preview"));
    grpPanelPreview->SetShowBorder(false);
    // Left empty here; FormShow moves the preview form into it.
    lci2D = grpPanelPreview->CreatePlainItem(QStringLiteral("lci2D"), nullptr);
    grpRight = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpRight"));
    grpRight->SetShowCaption(false);
    grpRight->SetShowBorder(false);
    grpRight->SetAlignVert(TLayoutAlignVert::avTop);

    grpCurrentPosition = grpRight->CreateGroup(QStringLiteral("grpCurrentPosition"));
    grpCurrentPosition->SetCaption(QStringLiteral("Current Position"));
    grpCurrentPosition->CreatePlainItem(QStringLiteral("lciCurrentCutoutDescription"), lblCurrentCutoutDescription);
    grpCurrentPosition->CreatePlainItem(QStringLiteral("lciCurrentCutoutPosition"), lblCurrentCutoutPosition);

    grpCutoutDetails = grpRight->CreateGroup(QStringLiteral("grpCutoutDetails"));
    grpCutoutDetails->SetCaption(QStringLiteral("Cutout Details"));
    grpCutoutDetails->CreateItem(QStringLiteral("lciCutout"), QStringLiteral("Cutout Type"), edtCutout);
    // The text only describes the shape, which is changed through the edit's two buttons.
    edtCutout->setReadOnly(true);
    edtCutout->setToolTip(QString::fromLatin1(rsCutoutShapeHint));
    edtCutout->setMinimumWidth(cCutoutCaptionWidth);
    TLayoutGroup* panelRow = grpCutoutDetails->CreatePlainRow(QStringLiteral("grpPanelEdge"));
    panelRow->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    panelRow->CreateItem(QStringLiteral("lciPanels"), QStringLiteral("Glass Panel"), cbxPanels);
    panelRow->CreateItem(QStringLiteral("lciEdges"), QStringLiteral("Glass Edge"), cbxEdges);
    grpCutoutDetails->CreateItem(QStringLiteral("lciPosition"), QStringLiteral("Position"), cbxPosition);
    TLayoutGroup* offsetRow = grpCutoutDetails->CreatePlainRow(QStringLiteral("grpOffset"));
    offsetRow->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    offsetRow->CreateItem(QStringLiteral("lciOffsetBy"), QStringLiteral("Offset By"), edtOffsetBy);
    offsetRow->CreatePlainItem(QStringLiteral("lciOffsetFrom"), cbxOffsetFrom);

    // This handler and the three after it ignore a change in two cases: while the handlers are
    // switched off, and while the combo's own items are being rebuilt. Otherwise refilling a list
    // would be taken for a choice by the user.
    cbxPanels->OnChange = [this](QObject*) {
        if (!HandlersOff() && !cbxPanels->Rebuilding())
            PanelChanged();
    };
    cbxEdges->OnChange = [this](QObject*) {
        if (!HandlersOff() && !cbxEdges->Rebuilding())
            EdgeChanged();
    };
    cbxPosition->OnChange = [this](QObject*) {
        if (!HandlersOff() && !cbxPosition->Rebuilding())
            PositionChanged();
    };
    cbxOffsetFrom->OnChange = [this](QObject*) {
        if (!HandlersOff() && !cbxOffsetFrom->Rebuilding())
            OffsetFromChanged();
    };
    // After the edit has read its text into its value (its own connection comes first).
    ConnectGuarded(edtOffsetBy, &QLineEdit::textChanged, this, [this] {
        // This edit has no list to rebuild, so the counter is its only guard.
        if (!HandlersOff())
            OffsetByChanged();
    });
}

TfrmBOCutoutEditor::~TfrmBOCutoutEditor() {
    // The preview observes the working copy, which the base frees.
    FfrmView2DPanel.reset();
}

void TfrmBOCutoutEditor::AfterConstruction() {
    TfrmBOShowerDataEditorBase::AfterConstruction();
    TShower& copy = *Shower();
    if (FCutoutIndex == -1) {
        // The new cutout joins the copy's list at once, so the preview and the handlers treat it
        // like an existing one. The list owns it and FCutout merely points to it.
        FCutout = copy.ManuallyAddedCutouts().Add(std::make_unique<TCutout>(&copy));
        copy.SetSelectedPanel(nullptr);
        grpCurrentPosition->setVisible(false);
    } else {
        FCutout = copy.ManuallyAddedCutouts().GetItemByIndex(FCutoutIndex);
        if (FCutout == nullptr)
            RaiseDeveloperError("The design has no manual cutout " + std::to_string(FCutoutIndex) + ".");
        // FillEdges lists the edges of the selected panel, so the selection has to be made before
        // the lists are filled.
        copy.SetSelectedPanel(FCutout->Panel());
        // Set once, so this group keeps showing where the cutout stood when the dialog opened
        // while the fields below follow the edits.
        lblCurrentCutoutDescription->setText(QString::fromStdString(FCutout->AsString()));
        lblCurrentCutoutPosition->setText(QString::fromStdString(FCutout->PositionString(true)));
    }

    FfrmView2DPanel = TfrmCustom::Create<TfrmView2DPanel>(nullptr, false, false);
    FfrmView2DPanel->SetShower(&copy);
    FfrmView2DPanel->grpTools->setVisible(false);
    FfrmView2DPanel->setMinimumSize(280, 320);

    // With the handlers on, setting the first combo would already write back to the cutout and
    // could clear an edge that is not loaded yet.
    DisableEventHandlers();
    try {
        for (TImageComboBox* combo : {cbxPanels, cbxEdges, cbxPosition, cbxOffsetFrom})
            combo->SetEditValue(TVariant::Null());
        // Each list is filled before its value is set, so that the value finds its item. The
        // values for position and offset stay empty at this point; LoadFromShower sets them.
        FillPanels();
        SetValueOf(*cbxPanels, FCutout->Panel() != nullptr ? std::optional<int>(FCutout->Panel()->Index()) : std::nullopt);
        FillEdges();
        SetValueOf(*cbxEdges, FCutout->Edge() != nullptr ? std::optional<int>(static_cast<int>(FCutout->Edge()->EdgeType()))
                                                         : std::nullopt);
        FillPositions();
        FillOffsetSides();
    } catch (...) {
        EnableEventHandlers();
        throw;
    }
    edtCutout->Buttons(0).SetCaption(QStringLiteral("..."));
    edtCutout->Buttons(0).OnClick = [this](QObject*) { EditShape(); };
    TEditButton& library = edtCutout->AddButton(QStringLiteral("Library"));
    library.OnClick = [this](QObject*) { SelectShapeFromLibrary(); };
    EnableEventHandlers();
    ReloadDefaultUnits();
}

void TfrmBOCutoutEditor::FormShow(QObject* ASender) {
    // The preview is moved only once: when the form is shown again it already has its layout item.
    if (FfrmView2DPanel && FfrmView2DPanel->ParentLayoutItem() == nullptr)
        FfrmView2DPanel->MoveIntoLayoutItem(lci2D);
    TfrmBOShowerDataEditorBase::FormShow(ASender);
}

void TfrmBOCutoutEditor::DisableEventHandlers() {
    // A counter rather than a flag, so that the pairs can nest. If LoadFromShower runs while the
    // count is 1, it goes to 2 and back to 1, and the handlers stay off until the outer caller is
    // done.
    ++FEventHandleDisabledCount;
}

void TfrmBOCutoutEditor::EnableEventHandlers() {
    // The count does not drop below 0, as a negative one would swallow the next call that disables
    // the handlers.
    if (FEventHandleDisabledCount > 0)
        --FEventHandleDisabledCount;
}

void TfrmBOCutoutEditor::ReloadDefaultUnits() {
    // New units may rewrite the text of the offset, which must not count as an amount typed by the
    // user.
    DisableEventHandlers();
    try {
        TfrmBOShowerDataEditorBase::ReloadDefaultUnits();
    } catch (...) {
        EnableEventHandlers();
        throw;
    }
    EnableEventHandlers();
}

// --- the lists ------------------------------------------------------------------------------

void TfrmBOCutoutEditor::FillPanels() {
    TImageComboProperties& items = cbxPanels->Properties();
    items.BeginUpdate();
    items.Clear();
    const TShowerGlassPanelList& panels = Shower()->Panels();
    for (int i = 0; i < panels.Count(); ++i) {
        const TGlassPanel* panel = panels[i];
        // Gaps are left out, so an item's value is the panel's own Index and not its place in the
        // combo. PanelChanged finds the panel again by that Index.
        if (!panel->IsGap())
            items.Add(TVariant(panel->Index()), panel->AsString(true));
    }
    items.EndUpdate();
}

void TfrmBOCutoutEditor::FillEdges() {
    TImageComboProperties& items = cbxEdges->Properties();
    items.BeginUpdate();
    items.Clear();
    // Takes the panel selected in the shower, not the cutout's own, so the edges can be offered
    // while the cutout has none yet. Without a selected panel the list stays empty.
    if (const TGlassPanel* panel = Shower()->SelectedPanel()) {
        const TEdgeList& edges = panel->Edges();
        for (int i = 0; i < edges.Count(); ++i)
            items.Add(TVariant(static_cast<int>(edges[i]->EdgeType())), edges[i]->AsString(true));
    }
    items.EndUpdate();
}

void TfrmBOCutoutEditor::FillPositions() {
    TImageComboProperties& items = cbxPosition->Properties();
    items.BeginUpdate();
    items.Clear();
    items.Add(TVariant(static_cast<int>(TCutoutPosition::ManuallyPositioned)), "Manually Positioned");
    items.Add(TVariant(static_cast<int>(TCutoutPosition::AlignToCentre)), "Align To Centre");
    // The parts are kept as plain pointers and renewed together with the items, so PositionChanged
    // searches the same parts that the combo offers. Without an edge there are none.
    FAlignToParts.clear();
    if (FCutout->Edge() != nullptr) {
        FAlignToParts = Shower()->GetAlignToParts(FCutout->Edge());
        // Parts share the combo with the two fixed positions, so their values are moved up by 2:
        // the part with Index 0 gets 2, the one with Index 3 gets 5. This works only while both
        // fixed positions have enum values below 2. PositionChanged and LoadFromShower use the
        // same shift and have to change along with it.
        for (const TPart* part : FAlignToParts)
            items.Add(TVariant(part->Index() + 2), part->AlignToDescription());
    }
    items.EndUpdate();
}

void TfrmBOCutoutEditor::FillOffsetSides() {
    TImageComboProperties& items = cbxOffsetFrom->Properties();
    items.BeginUpdate();
    items.Clear();
    if (const TEdge* edge = FCutout->Edge()) {
        // A vertical edge is measured from its top or bottom, a horizontal one from its left or
        // right. Other edge types leave the list empty, as does a cutout without an edge.
        switch (edge->EdgeType()) {
        case TEdgeType::etLeft:
        case TEdgeType::etRight:
        case TEdgeType::etNotchLeftVert:
        case TEdgeType::etNotchRightVert:
            items.Add(TVariant(static_cast<int>(TOffsetPosition::opFromTop)), "From Top");
            items.Add(TVariant(static_cast<int>(TOffsetPosition::opFromBottom)), "From Bottom");
            break;
        case TEdgeType::etBottom:
        case TEdgeType::etTop:
        case TEdgeType::etNotchLeftHorz:
        case TEdgeType::etNotchRightHorz:
            items.Add(TVariant(static_cast<int>(TOffsetPosition::opFromLeft)), "From Left");
            items.Add(TVariant(static_cast<int>(TOffsetPosition::opFromRight)), "From Right");
            break;
        default:
            break;
        }
    }
    items.EndUpdate();
}

// --- loading --------------------------------------------------------------------------------

void TfrmBOCutoutEditor::LoadFromShower() {
    DisableEventHandlers();
    try {
        edtCutout->setText(QString::fromStdString(FCutout->AsString()));
        // A cutout without an edge may have no panel either. Falling back on the selected panel
        // keeps a panel the user has just picked from vanishing from the combo.
        const TGlassPanel* panel = FCutout->Panel() != nullptr ? FCutout->Panel() : Shower()->SelectedPanel();
        SetValueOf(*cbxPanels, panel != nullptr ? std::optional<int>(panel->Index()) : std::nullopt);
        SetValueOf(*cbxEdges, FCutout->Edge() != nullptr
                                  ? std::optional<int>(static_cast<int>(FCutout->Edge()->EdgeType()))
                                  : std::nullopt);
        // An aligned cutout is shown as the part it is aligned to, under the Index + 2 value that
        // FillPositions gave that part. If the target or its part is missing, the combo is
        // emptied.
        if (FCutout->Position() == TCutoutPosition::AlignToCutout) {
            const TCutout* target = FCutout->AlignToCutout();
            const TPart* part = target != nullptr ? target->ParentPart() : nullptr;
            SetValueOf(*cbxPosition, part != nullptr ? std::optional<int>(part->Index() + 2) : std::nullopt);
        } else if (FCutout->Position() == TCutoutPosition::NotPositioned) {
            SetValueOf(*cbxPosition, std::nullopt);
        } else {
            SetValueOf(*cbxPosition, static_cast<int>(FCutout->Position()));
        }
        if (FCutout->Position() == TCutoutPosition::NotPositioned) {
            edtOffsetBy->clear();
            SetValueOf(*cbxOffsetFrom, std::nullopt);
        } else {
            // Not rewritten while the user types the amount it holds: a text on its way to a
            // value (or emptied to be typed anew) stays.
            const double amount = FCutout->OffsetAmount().GetValue();
            // With the focus in the edit and 12 stored, a typed "12.0" on its way to "12.05" has
            // the same value and is left alone. If the stored amount has become 10, the text is
            // replaced even with the focus there.
            if (!edtOffsetBy->hasFocus() || edtOffsetBy->GetValue() != amount)
                edtOffsetBy->SetValue(amount);
            SetValueOf(*cbxOffsetFrom, static_cast<int>(FCutout->OffsetPosition()));
        }
        // Comes last and reads the cutout rather than the combos, so the enabled state matches
        // what was just loaded.
        UpdateControls();
    } catch (...) {
        EnableEventHandlers();
        throw;
    }
    EnableEventHandlers();
}

void TfrmBOCutoutEditor::UpdateControls() {
    // The controls are enabled as a chain, each needing the one before it: a shape and a real
    // panel for the panels, a selected panel for the edges, an edge for the positions. A cutout of
    // type ctNone therefore disables them all. The two offset controls also need a manual
    // position.
    const bool hasPanels = Shower()->Panels().GetPanelCountNoGap() > 0;
    cbxPanels->setEnabled(FCutout->CutoutType() != TCutoutType::ctNone && hasPanels);
    cbxEdges->setEnabled(cbxPanels->isEnabled() && Shower()->SelectedPanel() != nullptr);
    cbxPosition->setEnabled(cbxEdges->isEnabled() && FCutout->Edge() != nullptr);
    const bool manual = FCutout->Position() == TCutoutPosition::ManuallyPositioned;
    edtOffsetBy->setEnabled(cbxPosition->isEnabled() && manual);
    cbxOffsetFrom->setEnabled(cbxPosition->isEnabled() && manual);
}

// --- editing --------------------------------------------------------------------------------

void TfrmBOCutoutEditor::Changed() {
    // Called once the cutout is fully updated, as the observers, the preview among them, read it
    // during the notification.
    Shower()->Notify();
    SetDataChanged(true);
}

void TfrmBOCutoutEditor::PanelChanged() {
    TShower& copy = *Shower();
    // An empty combo gives no panel, which clears the shower's selection and takes the cutout off
    // its edge.
    const std::optional<int> index = ValueOf(*cbxPanels);
    TGlassPanel* panel = index ? copy.Panels().ItemBy(*index) : nullptr;
    copy.SetSelectedPanel(panel);
    // The edge type is read before FillEdges rebuilds the list, so that the choice carries over to
    // the new panel: a cutout on the left edge of one panel moves to the left edge of the next. If
    // the new panel has no edge of that type, the cutout is left without one.
    const std::optional<int> edgeType = ValueOf(*cbxEdges);
    FCutout->SetEdge(panel != nullptr && edgeType ? EdgeOfType(panel, static_cast<TEdgeType>(*edgeType)) : nullptr);
    DisableEventHandlers();
    try {
        // All three lists depend on the panel or edge set above, so they are refilled after it,
        // and with the handlers off so that the refill does not lead back into a change handler.
        FillEdges();
        FillPositions();
        FillOffsetSides();
    } catch (...) {
        EnableEventHandlers();
        throw;
    }
    EnableEventHandlers();
    Changed();
    // A disabled widget cannot take the focus, so the combo is enabled before the focus leads the
    // user on to the next choice.
    cbxEdges->setEnabled(copy.SelectedPanel() != nullptr);
    if (cbxEdges->isEnabled())
        cbxEdges->setFocus();
}

void TfrmBOCutoutEditor::EdgeChanged() {
    const std::optional<int> edgeType = ValueOf(*cbxEdges);
    // The edge type alone does not identify an edge, since different panels can have edges of the
    // same type; the selected panel settles which one is meant.
    FCutout->SetEdge(edgeType ? EdgeOfType(Shower()->SelectedPanel(), static_cast<TEdgeType>(*edgeType)) : nullptr);
    DisableEventHandlers();
    try {
        // The parts to align to and the offset sides both come from the cutout's edge, so the
        // lists follow the new edge before the observers are told.
        FillPositions();
        FillOffsetSides();
    } catch (...) {
        EnableEventHandlers();
        throw;
    }
    EnableEventHandlers();
    Changed();
    cbxPosition->setEnabled(FCutout->Edge() != nullptr);
    if (cbxPosition->isEnabled())
        cbxPosition->setFocus();
}

void TfrmBOCutoutEditor::PositionChanged() {
    // The value has two readings. Up to AlignToCentre it is the enum value itself; above that it
    // is a part's Index + 2, so 5 stands for the part with Index 3. An empty combo means not
    // positioned.
    const std::optional<int> value = ValueOf(*cbxPosition);
    try {
        if (!value) {
            FCutout->SetPosition(TCutoutPosition::NotPositioned);
        } else if (*value <= static_cast<int>(TCutoutPosition::AlignToCentre)) {
            FCutout->SetPosition(static_cast<TCutoutPosition>(*value));
        } else {
            TCutout* target = nullptr;
            for (const TPart* part : FAlignToParts)
                if (part->Index() == *value - 2)
                    target = part->Cutout();
            // The target is set ahead of the position, so that SetPosition finds it in place. The
            // old target is kept because SetPosition can throw.
            TCutout* previous = FCutout->AlignToCutout();
            FCutout->SetAlignToCutout(target);
            try {
                FCutout->SetPosition(TCutoutPosition::AlignToCutout);
            } catch (...) {
                // A refused position leaves the cutout as it was, its target included.
                FCutout->SetAlignToCutout(previous);
                throw;
            }
        }
    } catch (...) {
        // The combo shows the position the cutout kept.
        LoadFromShower();
        throw;
    }
    // Reached only when the position was accepted, so a refused one neither notifies the shower
    // nor marks the design as changed.
    Changed();
}

// Runs at each change of the text and not just when typing ends, so the cutout takes on the values
// in between as well.
void TfrmBOCutoutEditor::OffsetByChanged() {
    FCutout->SetOffsetAmount(edtOffsetBy->Value());
    Changed();
}

void TfrmBOCutoutEditor::OffsetFromChanged() {
    const std::optional<int> side = ValueOf(*cbxOffsetFrom);
    // An emptied combo is stored as opNone, not as the side chosen before.
    FCutout->SetOffsetPosition(side ? static_cast<TOffsetPosition>(*side) : TOffsetPosition::opNone);
    Changed();
}

void TfrmBOCutoutEditor::EditShape() {
    // The editor works on a copy of the shape, taken only on OK: a Cancel after a change of kind
    // leaves the cutout as it was.
    TCutoutBase shape;
    shape.Assign(FCutout);
    TFormPtr<TfrmCutoutEditor> editor = TfrmCustom::Create<TfrmCutoutEditor>(nullptr, &shape);
    // Every result but OK drops the edited copy, and nothing is marked as changed.
    if (RequiredDialogs()->ShowModalOver(editor.get(), this) != mrOk)
        return;
    AssignCutoutShape(*FCutout, shape);
    // The labels are renumbered before Changed notifies, so the observers see the new shape and
    // its label together.
    Shower()->ReindexDistinctLabels();
    Changed();
}

void TfrmBOCutoutEditor::SelectShapeFromLibrary() {
    // The button does nothing while no chooser is set. A chooser that returns nothing has the same
    // effect: the cutout stays as it is and is not marked as changed.
    if (!LibraryChooser())
        return;
    const std::unique_ptr<TCutoutBase> chosen = LibraryChooser()();
    if (!chosen)
        return;
    AssignCutoutShape(*FCutout, *chosen);
    Shower()->ReindexDistinctLabels();
    Changed();
}

void TfrmBOCutoutEditor::ValidateChanges() {
    // The shape is checked before the location, because the controls for the location stay
    // disabled until the cutout has a type. A new cutout is in the working copy from the start, so
    // these checks are what refuses one that has no shape or no place yet.
    TfrmBOShowerDataEditorBase::ValidateChanges();
    if (FCutout->CutoutType() == TCutoutType::ctNone)
        RaiseException(rsSpecifyCutoutType);
    if (!FCutout->IsPositioned())
        RaiseException(rsCutoutLocationNeeded);
}

} // namespace vardell
