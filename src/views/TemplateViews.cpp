/*
 * Draws a schematic of one row of glass panels, with fixed sizes for the shapes and the real edge
 * lengths, mitres and clearances as labels. Update adds one template per panel; a template walks
 * its panel's edge ring and adds a view per edge, and a door adds its transom and opening mark.
 * Positions chain from one sibling to the next, so the order of the children decides the geometry.
 * Points are handed to lines and texts as callbacks, because a view has no neighbours to measure
 * from until it stands in a list.
 */
#include "views/TemplateViews.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/DualMode.h"
#include "core/Raise.h"
#include "models/ShowerDefaultsIntf.h"

#include <memory>

namespace vardell {

namespace {

// The fixed sizes of the templates.
const TkwDualModeValue cTemplateHeight = TkwDualModeValue::Create(72, 1800);
const TkwDualModeValue cTemplateLength = TkwDualModeValue::Create(50, 1300);
// The same pair of values as cHorizontalClearanceLength, just as cTransomGap matches
// cVerticalClearanceLength: a clearance dimension is as long as the gap it is drawn in. Change
// them together.
const TkwDualModeValue cTemplateGap = TkwDualModeValue::Create(22, 550);
const TkwDualModeValue cTransomGap = TkwDualModeValue::Create(12, 300);
const TkwDualModeValue cMitreInset = TkwDualModeValue::Create(1.5, 40);
const TkwDualModeValue cVerticalClearanceLength = TkwDualModeValue::Create(12, 300);
const TkwDualModeValue cHorizontalClearanceLength = TkwDualModeValue::Create(22, 550);

double HT() {
    return cTemplateHeight.GetValue();
}
double LT() {
    return cTemplateLength.GetValue();
}
double G() {
    return cTemplateGap.GetValue();
}
// N, C and the transom height are fractions of the template's height and length, so the
// proportions hold in either measuring system. With a height of 72 and a length of 50 they come to
// 24, 12.5 and 12.
double N() {
    return HT() / 3;
}
double C() {
    return LT() / 4;
}
double TransomHeight() {
    return HT() / 6;
}
double M() {
    return cMitreInset.GetValue();
}

// The length of a transom's template: one door, or both doors and the gap between them.
double TransomLength(const TTransom* ATransom) {
    // Two doors give 2 * 50 + 22 = 122, the span of two door templates and the gap between them.
    // Without a transom the length is that of one door.
    return ATransom != nullptr && ATransom->RightDoor() != nullptr ? 2 * LT() + G() : LT();
}

const TTransom* TransomOfPanel(const TGlassPanel& APanel) {
    const TShower* shower = APanel.Shower();
    return shower != nullptr ? shower->GetTransom(&APanel) : nullptr;
}

bool IsRakeOrRadius(const TEdge* AEdge) {
    return AEdge != nullptr && (AEdge->IsRake() || AEdge->IsRadius());
}

// Called while the base class of the transom template is being initialised, before any body runs,
// so a missing transom has to be caught here and not in the constructor.
TGlassPanel* TransomPanel(TTransom* ATransom) {
    if (ATransom == nullptr || ATransom->Panel() == nullptr) {
        RaiseDeveloperError("TTransomPanelTemplateView: a transom template needs a transom with its panel");
    }
    return ATransom->Panel();
}

} // namespace

// --- TClearanceView ------------------------------------------------------------------------

TClearanceView::TClearanceView(int ARow)
    : FRow(ARow) {}

// The tree is cleared before the subject and the row are checked, so a failed update leaves no
// views of the earlier design behind. EndUpdate runs on both paths to balance the count that
// BeginUpdate raised.
void TClearanceView::Update(TkwInterfacedObject* ASubject) {
    BeginUpdate();
    try {
        TAbstractViewBase::Update(ASubject);
        TShower& shower = ShowerParent(ASubject);
        const int panelCount = shower.Panels().Count();
        // A design without panels has no rows to look up, so it gives an empty picture and no
        // error, whatever FRow is.
        if (panelCount > 0) {
            const std::vector<TRowBeginEnd> rows = shower.GetRows();
            if (FRow < 0 || FRow >= static_cast<int>(rows.size())) {
                RaiseDeveloperError("TClearanceView: the design has no panel row " + std::to_string(FRow) + " (it has " +
                                    std::to_string(rows.size()) + ")");
            }
            const TRowBeginEnd& row = rows[static_cast<size_t>(FRow)];
            if (row.PanelStart < 0 || row.PanelEnd >= panelCount) {
                RaiseDeveloperError("TClearanceView: panel row " + std::to_string(FRow) +
                                    " names panels the design does not have");
            }
            // PanelEnd is inclusive: a row from 2 to 4 gives up to three templates.
            for (int index = row.PanelStart; index <= row.PanelEnd; ++index) {
                TGlassPanel* panel = shower.Panels()[index];
                // A transom gets no place of its own in the row; the template of its left door
                // adds it. Given one here, it would be drawn twice and push the later templates to
                // the right.
                if (panel->ReallyIsTransom()) {
                    continue;
                }
                if (panel->IsDoor()) {
                    Children().Add(std::make_unique<TDoorPanelTemplateView>(this, panel));
                } else {
                    Children().Add(std::make_unique<TPanelTemplateView>(this, panel));
                }
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// --- TPanelTemplateView --------------------------------------------------------------------

TPanelTemplateView::TPanelTemplateView(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel)
    : TkwViewObjectContainer(AOwner)
    , FGlassPanel(AGlassPanel) {
    if (FGlassPanel == nullptr) {
        RaiseDeveloperError("TPanelTemplateView: a template needs its glass panel");
    }
    // The ring starts at the edge that begins at the template's start point. With a left notch
    // that is the notch's horizontal edge, since the start point then lies at the height of the
    // notch and not at the foot of the panel.
    const TEdgeType startType =
        FGlassPanel->HasLeftNotch() ? TEdgeType::etNotchLeftHorz : TEdgeType::etBottom;
    TEdge* start = FGlassPanel->Edges().ItemByType(startType);
    if (start == nullptr) {
        RaiseDeveloperError("TPanelTemplateView: panel " + std::to_string(FGlassPanel->Index()) +
                            " has no edge to start its template from");
    }
    // Around the ring once; a ring that does not close within the panel's edge count is broken.
    const int edgeCount = FGlassPanel->Edges().Count();
    // A ring of four edges is done after steps 0 to 3; step 4 is reached only when the walk has
    // not come back to its start.
    TEdge* edge = start;
    for (int step = 0;; ++step) {
        if (step == edgeCount || edge == nullptr) {
            RaiseDeveloperError("TPanelTemplateView: the edges of panel " + std::to_string(FGlassPanel->Index()) +
                                " do not form a closed ring");
        }
        // The edge views are added first and in ring order, so that each can start where the one
        // before it ends. Another child placed among them would break that chain.
        auto* view = Children().Add(std::make_unique<TPanelTemplateEdgeView>(this, edge));
        if (edge->EdgeType() == TEdgeType::etLeft) {
            FLeftEdge = view;
        } else if (edge->EdgeType() == TEdgeType::etTop) {
            FTopEdge = view;
        }
        edge = edge->NextEdge();
        if (edge == start) {
            break;
        }
    }

    // The place is a callback because it needs the edges' positions and the text height, which
    // Draw2D measures just before the children are drawn.
    Children().Add(std::make_unique<TTextViewBase>(
        this, PanelText(), [this] { return TextCentre(); }, 0, TLayerType::layDefault));

    const TJunction* junction = FGlassPanel->LeftJunction();
    // Only a junction that turns a corner is marked. Its number follows the hole in the list and
    // so is drawn on top of it.
    if (!FGlassPanel->IsGap() && junction != nullptr && !junction->IsStraight()) {
        Children().Add(std::make_unique<THoleView>(
            this, [this] { return JunctionPoint(); }, [] { return G() / 4; }, TLayerType::layDefault));
        Children().Add(std::make_unique<TTextViewBase>(
            this, "J" + std::to_string(junction->Index()), [this] { return JunctionPoint(); }, 0,
            TLayerType::layDefault));
    }
}

TLayerType TPanelTemplateView::LayerType() const {
    return FGlassPanel->IsGap() ? TLayerType::layGapPanel : TLayerType::layGlassPanel;
}

double TPanelTemplateView::Length() const {
    return LT();
}

double TPanelTemplateView::Height() const {
    return HT();
}

std::string TPanelTemplateView::PanelText() const {
    if (FGlassPanel->IsGap()) {
        return PanelTypeText(FGlassPanel->PanelType());
    }
    return FGlassPanel->Glass().Description();
}

// The end point comes from the neighbour in the list, but the steps up and down come from the
// panel before it in the design. The first template starts at the origin even when it has a notch
// or nib.
TPointDouble TPanelTemplateView::StartPoint() const {
    if (InList() == nullptr || IsFirst()) {
        return TPointDouble{};
    }
    TPointDouble result = InList()->Items(MyIndex() - 1)->EndPoint();
    const TGlassPanel& panel = *FGlassPanel;
    if (panel.HasPrev() && !panel.Prev()->ReallyIsTransom()) {
        const TGlassPanel& previous = *panel.Prev();
        // Raises the start to the top of the nib or notch. A nib beside a previous right notch
        // needs no step, as EndPoint has already raised that template's end by N.
        if ((panel.HasNib() && !previous.HasRightNotch()) || panel.HasLeftNotch()) {
            result = Translated(result, N(), 90);
        }
        // EndPoint does not bring a nib panel's end back down, so the next template does it: a nib
        // panel ending at height 24 is followed by one starting at 0.
        if (previous.HasNib()) {
            result = Translated(result, N(), 270);
        }
    }
    return Translated(result, G(), Rotation());
}

// Gives the foot of the right side, or the top of a right notch. With a left notch the start is N
// up, so a start at (0, 24) ends at (50, 0), and at (50, 24) with a right notch as well.
TPointDouble TPanelTemplateView::EndPoint() const {
    TPointDouble result = Translated(StartPoint(), LT(), Rotation());
    if (FGlassPanel->HasLeftNotch()) {
        result = Translated(result, N(), 270);
    }
    if (FGlassPanel->HasRightNotch()) {
        result = Translated(result, N(), 90);
    }
    return result;
}

TPointDouble TPanelTemplateView::TextCentre() const {
    if (FTopEdge == nullptr || FLeftEdge == nullptr) {
        RaiseDeveloperError("TPanelTemplateView: panel " + std::to_string(FGlassPanel->Index()) +
                            " has no left or top edge to place its text by");
    }
    // The two edges are extended to where they meet, so the text keeps its place when a rake or
    // radius cuts the corner off. For a corner at (0, 72) it is centred on x = 25, 1.2 text
    // heights above the top edge.
    const TPointDouble corner =
        LineIntersection(LineFromPoints(FTopEdge->StartPoint(), FTopEdge->EndPoint()),
                         LineFromPoints(FLeftEdge->StartPoint(), FLeftEdge->EndPoint()));
    return Translated(Translated(corner, LT() / 2, Rotation()), 1.2 * FTextHeight, 90);
}

// Finds a point in the middle of the gap before the template, two thirds up. A start raised by a
// nib or notch is first brought down to the foot: (72, 24) becomes (72, 0), then (72, 48), then
// (61, 48).
TPointDouble TPanelTemplateView::JunctionPoint() const {
    TPointDouble result = StartPoint();
    if (FGlassPanel->HasNib() || FGlassPanel->HasLeftNotch()) {
        result = Translated(result, N(), 270);
    }
    result = Translated(result, 2.0 / 3.0 * HT(), 90);
    return Translated(result, G() / 2, OppositeAngle(Rotation()));
}

// TextCentre reads FTextHeight, so it has to be set before the children are drawn. On a hidden
// layer the old height stays, but then the children are not drawn either.
void TPanelTemplateView::Draw2D(IVirtual2DCanvas& ACanvas) {
    // Measured with the font of the template's layer, which the text is drawn with.
    OnLayer(ACanvas, LayerType(), [&] { FTextHeight = ACanvas.TextHeight(PanelText()); });
    TkwViewObjectContainer::Draw2D(ACanvas);
}

// --- TDoorPanelTemplateView ----------------------------------------------------------------

TDoorPanelTemplateView::TDoorPanelTemplateView(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel)
    : TPanelTemplateView(AOwner, AGlassPanel) {
    // A transom may span two doors, so only the left one adds it; it then appears once, and its
    // start point is measured from that door.
    if (GlassPanel().HasTransom() && GlassPanel().IsTransomLeftDoor()) {
        Children().Add(std::make_unique<TTransomPanelTemplateView>(this, GlassPanel().Transom()));
    }
    // Two strokes form the opening mark, from the bottom corner to the apex and on to the top
    // corner of the same side. They use the door's own height, so the mark ends below a transom.
    Children().Add(std::make_unique<TDoorPanelIndicatorView>(
        this, [this] { return IndicatorBase(); }, [this] { return IndicatorApex(); }));
    Children().Add(std::make_unique<TDoorPanelIndicatorView>(
        this, [this] { return IndicatorApex(); },
        [this] { return Translated(IndicatorBase(), Height(), 90); }));
}

// The door gives up the room for the transom and the gap below it: 72 - 12 - 12 = 48. The transom
// then starts at 60 and ends at 72, level with the tops of the other templates.
double TDoorPanelTemplateView::Height() const {
    if (GlassPanel().HasTransom()) {
        return HT() - TransomHeight() - cTransomGap.GetValue();
    }
    return TPanelTemplateView::Height();
}

namespace {

// Whether the indicator's base stands at the template's left side.
bool IndicatorFromLeft(const TGlassPanel& APanel) {
    const TShower* shower = APanel.Shower();
    const TDoorIndicator setting = shower != nullptr && shower->ShowerDefaults() != nullptr
                                       ? shower->ShowerDefaults()->GetDoorIndicator()
                                       : TDoorIndicator::diPointsToHandle;
    const bool hingedLeft = APanel.IsDoorHingedLeft();
    // Pointing to the handle puts the base on the hinge side and the apex opposite; the other
    // setting swaps the sides. Without a design or its defaults the mark points to the handle.
    return setting == TDoorIndicator::diPointsToHandle ? hingedLeft : !hingedLeft;
}

} // namespace

TPointDouble TDoorPanelTemplateView::IndicatorBase() const {
    const TPointDouble start = StartPoint();
    return IndicatorFromLeft(GlassPanel()) ? start : Translated(start, LT(), Rotation());
}

// For a door hinged left whose mark points to the handle, the base is (0, 0) and the apex (50, 36)
// without a transom, or (50, 24) under one.
TPointDouble TDoorPanelTemplateView::IndicatorApex() const {
    const double direction = IndicatorFromLeft(GlassPanel()) ? 0 : 180;
    return Translated(Translated(IndicatorBase(), LT(), direction), Height() / 2, 90);
}

// --- TTransomPanelTemplateView -------------------------------------------------------------

TTransomPanelTemplateView::TTransomPanelTemplateView(TkwViewObjectBase* AOwner, TTransom* ATransom)
    : TPanelTemplateView(AOwner, TransomPanel(ATransom))
    , FTransom(ATransom) {}

double TTransomPanelTemplateView::Length() const {
    return TransomLength(FTransom);
}

double TTransomPanelTemplateView::Height() const {
    return TransomHeight();
}

// Replaces the start rule of the row, as the transom stands on its door and not beside a
// neighbour. It reads the door's height when asked, so it follows the shortened door.
TPointDouble TTransomPanelTemplateView::StartPoint() const {
    const TkwViewObjectBase* door = Owner();
    if (door == nullptr) {
        RaiseDeveloperError("TTransomPanelTemplateView: a transom template stands on its door's template");
    }
    return Translated(Translated(door->StartPoint(), door->Height(), 90), cTransomGap.GetValue(), 90);
}

// --- TPanelTemplateEdgeView ----------------------------------------------------------------

TPanelTemplateEdgeView::TPanelTemplateEdgeView(TkwViewObjectBase* AOwner, TEdge* AEdge)
    : TkwViewObjectContainer(AOwner)
    , FEdge(AEdge) {
    if (FEdge == nullptr) {
        RaiseDeveloperError("TPanelTemplateEdgeView: an edge template needs its edge");
    }
    // Template() casts the owner without a check and relies on this one. The cast already succeeds
    // while the panel template is being built, because its edges are made in its constructor's
    // body, when the object has that class.
    if (dynamic_cast<TPanelTemplateView*>(AOwner) == nullptr) {
        RaiseDeveloperError("TPanelTemplateEdgeView: an edge template belongs to a panel template");
    }
    if (IsGapEdge() || !FEdge->IsRadius()) {
        Children().Add(std::make_unique<TLineView>(
            this, [this] { return StartPoint(); }, [this] { return EndPoint(); }, TLayerType::layDefault));
    } else {
        const TCorner* corner = FEdge->Corner();
        const double c = C();
        // The box reaches C to each side of the centre, so it is a square that holds the full
        // circle; the start and end points pick the quarter that is drawn.
        auto topLeft = [this, c] {
            const TPointDouble centre = RadiusCentre();
            return PointDouble(centre.X - c, centre.Y + c);
        };
        auto bottomRight = [this, c] {
            const TPointDouble centre = RadiusCentre();
            return PointDouble(centre.X + c, centre.Y - c);
        };
        auto start = [this] { return StartPoint(); };
        auto end = [this] { return EndPoint(); };
        if (corner == nullptr || corner->RadiusIsCircular()) {
            Children().Add(std::make_unique<TArcView>(this, topLeft, bottomRight, start, end, TLayerType::layDefault));
        } else {
            Children().Add(std::make_unique<TEllipseView>(this, topLeft, bottomRight, start, end, TLayerType::layDefault));
        }
    }
    // The ring runs anticlockwise, so a turn of 90 from an edge points into the panel. The mark
    // lies M inside the edge and its text 2 * M outside, with M at 1.5 that is 1.5 in and 3 out.
    if (FEdge->IsMitred()) {
        Children().Add(std::make_unique<TPanelTemplateEdgeMitreView>(
            this, FEdge, [this] { return Translated(StartPoint(), M(), NormaliseAngle(Rotation() + 90)); },
            [this] { return Translated(EndPoint(), M(), NormaliseAngle(Rotation() + 90)); }));
        Children().Add(std::make_unique<TTextViewBase>(
            this, FEdge->MitreString(true),
            [this] {
                return Translated(MiddlePoint(), 2 * M(), OppositeAngle(NormaliseAngle(Rotation() + 90)));
            },
            90, TLayerType::layEdgeMitres));
    }
    // Both dimensions point away from the panel. They are moved along the edge by half an arrow,
    // past the start point here and past the end point below.
    if (NeedsStartClearance()) {
        Children().Add(std::make_unique<TEdgeClearanceDimensionView>(
            this, FEdge, [this] { return Translated(StartPoint(), HalfArrowSize.GetValue(), Rotation()); }));
    }
    if (NeedsEndClearance()) {
        Children().Add(std::make_unique<TEdgeClearanceDimensionView>(
            this, FEdge, [this] { return Translated(EndPoint(), HalfArrowSize.GetValue(), Rotation()); }));
    }
}

TPanelTemplateView& TPanelTemplateEdgeView::Template() const {
    return *static_cast<TPanelTemplateView*>(Owner());
}

bool TPanelTemplateEdgeView::IsGapEdge() const {
    const TGlassPanel* panel = FEdge->Parent();
    return panel != nullptr && panel->IsGap();
}

TLayerType TPanelTemplateEdgeView::LayerType() const {
    return IsGapEdge() ? TLayerType::layGapEdge : TLayerType::layEdge;
}

double TPanelTemplateEdgeView::Rotation() const {
    return FEdge->Rotation();
}

// The lengths are chosen so that the ring closes on the template's outline: what a notch, nib,
// rake or radius takes from a corner is taken off the edges beside it. A left edge of 72 with a
// notch below and a rake above is 72 - 24 - 12.5 = 35.5 long.
double TPanelTemplateEdgeView::Length() const {
    const TGlassPanel& panel = Template().GlassPanel();
    const double height = Template().Height();
    switch (FEdge->EdgeType()) {
    case TEdgeType::etLeft: {
        double result = height;
        if (panel.HasNib() || panel.HasLeftNotch()) {
            result -= N();
        }
        // The ring goes up the right side, along the top and down the left, so the edge before the
        // left one is its upper corner. For the right edge that is the next one.
        if (IsRakeOrRadius(FEdge->PrevEdge())) {
            result -= C();
        }
        return result;
    }
    case TEdgeType::etBottom:
        if (panel.ReallyIsTransom()) {
            return TransomLength(TransomOfPanel(panel));
        }
        return panel.HasLeftNotch() || panel.HasRightNotch() ? LT() / 2 : LT();
    case TEdgeType::etRight: {
        double result = height;
        if (panel.HasNib() || panel.HasRightNotch()) {
            result -= N();
        }
        if (IsRakeOrRadius(FEdge->NextEdge())) {
            result -= C();
        }
        return result;
    }
    case TEdgeType::etTop: {
        double result = panel.IsTransom() ? TransomLength(TransomOfPanel(panel)) : LT();
        if (IsRakeOrRadius(FEdge->PrevEdge())) {
            result -= C();
        }
        if (IsRakeOrRadius(FEdge->NextEdge())) {
            result -= C();
        }
        return result;
    }
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return LT() / 2;
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightVert:
        return N();
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRakeRight:
    case TEdgeType::etRadiusLeft:
    case TEdgeType::etRadiusRight:
        return C();
    }
    return 0;
}

TPointDouble TPanelTemplateEdgeView::EndPoint() const {
    const double length = Length();
    TPointDouble result = Translated(StartPoint(), length, Rotation());
    // A rake or radius goes as far sideways as along its rotation. From (50, 59.5) with a rotation
    // of 90 it passes (50, 72) and ends at (37.5, 72), where the shortened top edge takes over.
    if (FEdge->IsRake() || FEdge->IsRadius()) {
        result = Translated(result, length, NormaliseAngle(Rotation() + 90));
    }
    return result;
}

// Lies C to the inner side of the start, which is equally far from both ends: for the arc from
// (50, 59.5) to (37.5, 72) it is (37.5, 59.5).
TPointDouble TPanelTemplateEdgeView::RadiusCentre() const {
    return Translated(StartPoint(), C(), NormaliseAngle(Rotation() + 90));
}

TPointDouble TPanelTemplateEdgeView::MiddlePoint() const {
    const TPointDouble start = StartPoint();
    const TPointDouble end = EndPoint();
    return PointDouble((start.X + end.X) / 2, (start.Y + end.Y) / 2);
}

bool TPanelTemplateEdgeView::NeedsStartClearance() const {
    const TGlassPanel& panel = Template().GlassPanel();
    if (IsGapEdge()) {
        return false;
    }
    // The start of a left edge is its upper end and that of a right edge its lower end. The gap
    // between two glass panels is left to the later panel's left edge, which is why a right edge
    // is dimensioned only on the last panel or on a transom.
    switch (FEdge->EdgeType()) {
    case TEdgeType::etLeft:
        return panel.IsFirst() && panel.PrevIsWall();
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightVert:
        return true;
    case TEdgeType::etBottom:
        return !panel.ReallyIsTransom();
    case TEdgeType::etRight:
        return panel.ReallyIsTransom() || panel.IsLast();
    case TEdgeType::etTop: {
        const TShower* shower = panel.Shower();
        const TTransom* transom = panel.HasTransom() ? panel.Transom() : nullptr;
        // A transom that is itself a gap does not count here, while for the end of the edge any
        // transom does.
        return (shower != nullptr && shower->ToCeiling()) || FEdge->TightGap().Amount().Value() > 0 ||
               (transom != nullptr && !transom->IsGap());
    }
    default:
        return false;
    }
}

bool TPanelTemplateEdgeView::NeedsEndClearance() const {
    const TGlassPanel& panel = Template().GlassPanel();
    if (IsGapEdge()) {
        return false;
    }
    switch (FEdge->EdgeType()) {
    case TEdgeType::etLeft:
        // A transom is dimensioned once on each side, at its lower corners: here at the end of the
        // left edge, and at the start of the right one.
        if (panel.ReallyIsTransom()) {
            return true;
        }
        return panel.IsFirst() ? panel.PrevIsWall() : panel.PrevIsGlass();
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightHorz:
        return true;
    case TEdgeType::etBottom:
        return !panel.ReallyIsTransom();
    case TEdgeType::etRight:
        return !panel.ReallyIsTransom() && panel.IsLast();
    case TEdgeType::etTop: {
        const TShower* shower = panel.Shower();
        return (shower != nullptr && shower->ToCeiling()) || FEdge->TightGap().Amount().Value() > 0 ||
               panel.HasTransom();
    }
    default:
        return false;
    }
}

// Moves the label into the panel by half its size and a fifth more. The text stays level, so its
// height counts beside a horizontal edge and its width beside the others: a width of 10 gives 6,
// or 7.5 with a mitre mark to clear.
TPointDouble TPanelTemplateEdgeView::LabelPoint(double ATextHeight, double ATextWidth) const {
    const double rotation = Rotation();
    double offset = 0;
    if (rotation == 0 || rotation == 180) {
        offset = 1.2 * ATextHeight / 2;
    } else {
        offset = 1.2 * ATextWidth / 2;
        if (FEdge->IsMitred()) {
            offset += M();
        }
    }
    return Translated(MiddlePoint(), offset, NormaliseAngle(rotation + 90));
}

void TPanelTemplateEdgeView::Draw2D(IVirtual2DCanvas& ACanvas) {
    TkwViewObjectContainer::Draw2D(ACanvas);
    OnLayer(ACanvas, LayerType(), [&] {
        const bool grey = IsGapEdge();
        // The font is pushed for gap edges only, so each pop below repeats the same test to keep
        // the font stack balanced, also when drawing raises.
        if (grey) {
            ACanvas.PushFont();
        }
        try {
            if (grey) {
                ACanvas.Font().Color = clGray;
            }
            if (!FEdge->IsRake() && !FEdge->IsRadius()) {
                const std::string text = FEdge->Length().AsString(false, true);
                ACanvas.TextOut(text, LabelPoint(ACanvas.TextHeight(text), ACanvas.TextWidth(text)), 0);
            }
        } catch (...) {
            if (grey) {
                ACanvas.PopFont();
            }
            throw;
        }
        if (grey) {
            ACanvas.PopFont();
        }
    });
}

// --- TPanelTemplateEdgeMitreView -----------------------------------------------------------

TPanelTemplateEdgeMitreView::TPanelTemplateEdgeMitreView(TkwViewObjectBase* AOwner, TEdge* AEdge,
                                                         TPointDoubleMethod AStartPoint,
                                                         TPointDoubleMethod AEndPoint)
    : TkwViewObject(AOwner)
    , FEdge(AEdge)
    , FStartPoint(std::move(AStartPoint))
    , FEndPoint(std::move(AEndPoint)) {
    if (FEdge == nullptr) {
        RaiseDeveloperError("TPanelTemplateEdgeMitreView: a mitre mark needs its edge");
    }
}

void TPanelTemplateEdgeMitreView::Draw2D(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, LayerType(), [&] {
        // The pen is shared with whatever is drawn next, so a copy is put back on both paths. A
        // front mitre is forced to a solid line; any other keeps the style already set.
        const TPen saved = ACanvas.Pen();
        if (FEdge->IsFrontMitred()) {
            ACanvas.Pen().Style = TPenStyle::psSolid;
        }
        try {
            ACanvas.Line(StartPoint(), EndPoint());
        } catch (...) {
            ACanvas.Pen() = saved;
            throw;
        }
        ACanvas.Pen() = saved;
    });
}

// --- TEdgeClearanceDimensionView -----------------------------------------------------------

TEdgeClearanceDimensionView::TEdgeClearanceDimensionView(TkwViewObjectBase* AOwner, TEdge* AEdge,
                                                         TPointDoubleMethod AStartPoint)
    : TDimensionViewBase(AOwner, &FTotalClearance)
    , FEdge(AEdge)
    , FStartPoint(std::move(AStartPoint)) {
    if (FEdge == nullptr) {
        RaiseDeveloperError("TEdgeClearanceDimensionView: a clearance dimension needs its edge");
    }
    // The clearance shown is the gap of both edges that face each other, so 3 here and 2 on the
    // neighbour read as 5. The base class gets this member's address before the member is
    // constructed, so its constructor may keep the pointer but not read through it.
    FTotalClearance.Assign(FEdge->TightGap().Amount());
    if (const TEdge* neighbour = FEdge->NeighourEdge()) {
        FTotalClearance.Add(neighbour->TightGap().Amount());
    }
}

// Turns from the edge to the outside of the panel: a bottom edge at 0 gives 270, straight down.
double TEdgeClearanceDimensionView::Rotation() const {
    return NormaliseAngle(FEdge->Rotation() - 90);
}

double TEdgeClearanceDimensionView::Length() const {
    const double rotation = Rotation();
    // The exact comparison covers only upright dimensions; any other angle gets the horizontal
    // length.
    return rotation == 90 || rotation == 270 ? cVerticalClearanceLength.GetValue()
                                             : cHorizontalClearanceLength.GetValue();
}

} // namespace vardell
