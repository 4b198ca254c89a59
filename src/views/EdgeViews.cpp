/*
 * Builds, measures and draws the edges of a glass panel, with their cutouts, outages, mitre lines
 * and labels, and the allowance outlines used for cutting and grinding. AfterConstruction creates
 * the child views, and it puts the cutouts in travel order because the drawing methods walk them
 * from the edge's start to its end, breaking the line at each edge cutout. Geometry is worked out
 * on request from the start point, rotation and length, and neighbouring edges come from the panel
 * view's edge list. Scaled views use real sizes, while standardised ones multiply by the panel's
 * scales and correct some lengths for outages drawn at a different size.
 */
#include "views/EdgeViews.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "core/Draw.h"
#include "core/Raise.h"
#include "views/CutoutViews.h"
#include "views/OutageViews.h"
#include "views/PanelViews.h"

#include <algorithm>
#include <optional>

namespace vardell {

TkwDualModeValue EdgeLabelInset{4, 100};
TkwDualModeValue MitreLineOffset{1.5, 40};

namespace {

// The distance is not limited to the gap between the points, so a larger one overshoots ATo.
TPointDouble MovedTowards(const TPointDouble& AFrom, const TPointDouble& ATo, double ADistance) {
    return Translated(AFrom, ADistance, AngleBetweenPoints(AFrom, ATo));
}

// The order in which the cutouts of an edge are met travelling along it; nullptr for no order.
TBusinessObjectCompare CutoutOrder(TEdgeType AEdgeType) {
    // The order follows the walk round the panel: rightwards along the bottom, up the right,
    // leftwards along the top and down the left. A wrong direction here would make the edge line
    // run back over itself between cutouts. Radius edges keep the order in which the edge lists
    // its cutouts.
    switch (AEdgeType) {
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return CompareAbsXAscending;
    case TEdgeType::etTop:
        return CompareAbsXDescending;
    case TEdgeType::etLeft:
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etRakeLeft:
        return CompareAbsYDescending;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
    case TEdgeType::etRakeRight:
        return CompareAbsYAscending;
    case TEdgeType::etRadiusLeft:
    case TEdgeType::etRadiusRight:
        break;
    }
    return nullptr;
}

} // namespace

TEdgeViewBase* TkwViewObjectBase::EdgeViewOwner() const {
    return NearestOwner<TEdgeViewBase>();
}

// --- TEdgeMitreViewBase ----------------------------------------------------------------------

TEdgeMitreViewBase::TEdgeMitreViewBase(TEdgeViewBase* AOwner)
    : TkwViewObject(AOwner)
    , FEdgeView(AOwner) {
    if (FEdgeView == nullptr) {
        RaiseDeveloperError("TEdgeMitreViewBase: a mitre line needs its edge view");
    }
}

double TEdgeMitreViewBase::Rotation() const {
    return EdgeView().Rotation();
}

TPointDouble TEdgeMitreViewBase::StartPoint() const {
    return Translated(EdgeView().StartPoint(), MitreLineOffset.GetValue(), EdgeView().InwardRotation());
}

TPointDouble TEdgeMitreViewBase::EndPoint() const {
    return Translated(EdgeView().EndPoint(), MitreLineOffset.GetValue(), EdgeView().InwardRotation());
}

void TEdgeMitreViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, TLayerType::layEdgeMitres, [&] {
        // A mitre that is not at the front keeps the pen style already in force.
        if (EdgeView().Edge().IsFrontMitred()) {
            ACanvas.Pen().Style = TPenStyle::psSolid;
        }
        const double offset = MitreLineOffset.GetValue();
        const double inward = EdgeView().InwardRotation();
        // p is the end of the last piece drawn. On an edge from 0 to 1000 with a cutout from 300
        // to 400, the line runs from 0 to 300 and from 400 to 1000. When the cutout layer is
        // hidden the loop is skipped and the line is unbroken.
        TPointDouble p = StartPoint();
        if (ACanvas.LayerVisible(TLayerType::layCutouts)) {
            const TkwViewObjectList& cutouts = EdgeView().Cutouts().Children();
            for (int index = 0; index < cutouts.Count(); ++index) {
                if (const auto* cutout = dynamic_cast<const TEdgeCutoutViewBase*>(cutouts.Items(index))) {
                    ACanvas.Line(p, Translated(cutout->StartPoint(), offset, inward));
                    p = Translated(cutout->EndPoint(), offset, inward);
                }
            }
        }
        ACanvas.Line(p, EndPoint());
    });
}

// --- TEdgeViewBase ---------------------------------------------------------------------------

TEdgeViewBase::TEdgeViewBase(TkwViewObjectBase* AOwner, TEdge* AEdge, TElbowLocation AElbowLocation)
    : TkwViewObject(AOwner)
    , FEdge(AEdge)
    , FElbowLocation(AElbowLocation)
    , FCutouts(std::make_unique<TCutoutViewList>(this)) {
    if (FEdge == nullptr) {
        RaiseDeveloperError("TEdgeViewBase: an edge view needs its edge");
    }
}

TEdgeViewBase::~TEdgeViewBase() = default;

// Kept out of the constructor because creating the outage view ends in NewOutageView, which the
// further derived classes supply, and a virtual call made while the base is being constructed
// would not reach them.
void TEdgeViewBase::AfterConstruction() {
    CreateOutageView();
    CreateCutoutViews();
    if (FEdge->IsMitred()) {
        FEdgeMitre = std::make_unique<TEdgeMitreViewBase>(this);
    }
    TGlassPanel* panel = FEdge->Parent();
    if (panel != nullptr && !panel->AllEdgesSameFinish()) {
        // The centre is passed as a callback, so it follows later changes in the edge's geometry,
        // whereas the text and orientation are fixed at this point.
        FEdgeLabel = std::make_unique<TEdgeLabelTextView>(this, FEdge->GlassOrderDescription(),
                                                          [this] { return EdgeLabelCentre(); },
                                                          EdgeLabelOrientation(), TLayerType::layDefault);
    }
}

TEdgeType TEdgeViewBase::EdgeType() const {
    return FEdge->EdgeType();
}

void TEdgeViewBase::CreateCutoutViews() {
    // Clearing first lets the views be rebuilt without duplicates.
    FCutouts->Children().Clear();
    TCutoutList cutouts = FEdge->GetCutouts(FElbowLocation);
    if (cutouts.empty()) {
        return;
    }
    if (TBusinessObjectCompare order = CutoutOrder(EdgeType())) {
        // The comparison returns a signed number, and testing for below zero gives the strict
        // ordering that the sort needs. Cutouts that compare equal keep their listed order.
        std::stable_sort(cutouts.begin(), cutouts.end(), [order](const TCutout* AItem1, const TCutout* AItem2) {
            return order(AItem1, AItem2) < 0;
        });
    }
    for (TCutout* cutout : cutouts) {
        // A cutout without a position gets no view, so it neither appears nor breaks the edge
        // line.
        if (cutout != nullptr && cutout->IsPositioned()) {
            FCutouts->Children().Add(CreateCutoutView(this, cutout));
        }
    }
}

TPointDouble TEdgeViewBase::EdgeLabelCentre() const {
    // Starts halfway along the edge, moves half the outage height across it and ends with the
    // inset towards the inside. For a length of 1000 and no outage that is 500 along, then the
    // inset inwards.
    TPointDouble centre = StartPoint();
    centre.Translate(Length() / 2, LengthRotation());
    centre.Translate(Height() / 2, HeightRotation());
    centre.Translate(EdgeLabelInset.GetValue(), InwardRotation());
    return centre;
}

int TEdgeViewBase::EdgeLabelOrientation() const {
    const TGlassEdgeFinishType* finish = FEdge->FinishType();
    const double rotation = Rotation();
    // A label of five or more characters is turned to run along an upright edge; a shorter one
    // stays level. The rotation is compared exactly, so an edge even slightly off 90 or 270 keeps
    // level text.
    if (finish != nullptr && finish->PrintLabel().size() >= 5 && (rotation == 90 || rotation == 270)) {
        return 90;
    }
    return 0;
}

TGlassPanelViewBase& TEdgeViewBase::PanelView() const {
    TGlassPanelViewBase* panelView = PanelViewOwner();
    if (panelView == nullptr) {
        RaiseDeveloperError(ClassName() + ": the edge view is not in a panel view");
    }
    return *panelView;
}

double TEdgeViewBase::GrindingAllowance() const {
    return PanelView().GrindingAllowance();
}

// The search covers the cutouts alone; the edge line, outage, mitre and label are not tested here.
TkwViewObjectBase* TEdgeViewBase::GetObjectUnderMe(IVirtual2DCanvas& ACanvas, TkwViewObjectBase* AObject) {
    return FCutouts->GetObjectUnderMe(ACanvas, AObject);
}

// The panel view decides, so that its edges agree; the inherited answer serves an edge view
// outside a panel view.
bool TEdgeViewBase::IsScaled() const {
    if (const TGlassPanelViewBase* panelView = PanelViewOwner()) {
        return panelView->IsScaled();
    }
    return TkwViewObject::IsScaled();
}

void TEdgeViewBase::WriteXml(TXmlNode ANode) const {
    ANode.SetAttribute("EdgeType", EdgeTypeText(EdgeType()));
    TkwViewObject::WriteXml(ANode);
    FCutouts->WriteXml(ANode.AddChild(FCutouts->ClassName()));
}

TkwWorldExtents TEdgeViewBase::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result = TkwViewObject::GetMaxExtents(ACanvas);
    // The allowance corners lie outside the edge itself, so they widen the extents while one of
    // the layers showing them is visible. Points that are not finite are skipped, since they would
    // spoil the whole result.
    if (ACanvas.LayerVisible(TLayerType::layGrinding) || ACanvas.LayerVisible(TLayerType::layCutting)) {
        for (const TPointDouble& point : {AllowanceStartPoint(), AllowanceEndPoint()}) {
            if (IsFinitePoint(point)) {
                result.Update(point);
            }
        }
        result.Finalise();
    }
    return result;
}

void TEdgeViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    TkwViewObject::Draw2D(ACanvas);
    OnLayer(ACanvas, LayerType(), [&] {
        // The edge line comes last so that it lies over the outage, mitre line and label.
        DrawExtras(ACanvas);
        if (FEdgeMitre) {
            FEdgeMitre->Draw2D(ACanvas);
        }
        if (FEdgeLabel) {
            FEdgeLabel->Draw2D(ACanvas);
        }
        DrawEdgeLine(ACanvas);
    });
}

void TEdgeViewBase::DrawEdgeLine(IVirtual2DCanvas& ACanvas) {
    // p marks where the next piece of edge begins. With cutouts at 200 to 300 and 600 to 700 on an
    // edge of 1000, the pieces 0 to 200 and 300 to 600 go on the cutouts' layer and 700 to 1000
    // goes on the edge's own layer. Cutouts that are not edge cutouts are drawn but leave p alone.
    TPointDouble p = StartPoint();
    OnLayer(ACanvas, FCutouts->LayerType(), [&] {
        TkwViewObjectList& cutouts = FCutouts->Children();
        for (int index = 0; index < cutouts.Count(); ++index) {
            TkwViewObjectBase* cutout = cutouts.Items(index);
            if (const auto* edgeCutout = dynamic_cast<const TEdgeCutoutViewBase*>(cutout)) {
                ACanvas.Line(p, edgeCutout->StartPoint());
                p = edgeCutout->EndPoint();
            }
            cutout->Draw2D(ACanvas);
        }
    });
    OnLayer(ACanvas, LayerType(), [&] { ACanvas.Line(p, EndPoint()); });
}

double TEdgeViewBase::ScaleFactor() const {
    if (IsScaled()) {
        return 1;
    }
    // Level edges follow the panel's width scale and upright ones its height scale. Rake and
    // radius edges get 1, because their standardised views scale the corner's width and height
    // separately.
    switch (EdgeType()) {
    case TEdgeType::etBottom:
    case TEdgeType::etTop:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return FEdge->Parent() != nullptr ? FEdge->Parent()->GetWidthScale() : 1;
    case TEdgeType::etLeft:
    case TEdgeType::etRight:
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightVert:
        return FEdge->Parent() != nullptr ? FEdge->Parent()->GetHeightScale() : 1;
    default:
        return 1;
    }
}

// The true direction between the end points, which for a rake differs from the nominal Rotation.
double TEdgeViewBase::EdgeAngle() const {
    return AngleBetweenPoints(StartPoint(), EndPoint());
}

TLineDouble TEdgeViewBase::EdgeLine() const {
    return LineFromPoints(StartPoint(), EndPoint());
}

TLineDouble TEdgeViewBase::AllowanceLine() const {
    const double angle = EdgeAngle();
    // Uses the true angle so that the line stays parallel to the drawn edge. For an edge from (0,
    // 0) to (1000, 0) and an allowance of 2, the middle (500, 0) moves along 270 to (500, -2).
    const TPointDouble middle =
        Translated(EdgeLine().MidPoint(), GrindingAllowance(), NormaliseAngle(angle - 90));
    return LineThroughPoint(middle, angle, 10000);
}

// Relies on edges being travelled with the panel on their left: an edge at rotation 0 has its
// inside at 90 and its outside at 270.
double TEdgeViewBase::InwardRotation() const {
    return NormaliseAngle(Rotation() + 90);
}

double TEdgeViewBase::OutwardRotation() const {
    return NormaliseAngle(Rotation() - 90);
}

namespace {

// The edge view after (or before) AEdgeView among the panel view's edges, round from the last to
// the first; nullptr without a panel view or when it does not hold AEdgeView.
TEdgeViewBase* EdgeViewBeside(const TEdgeViewBase* AEdgeView, const TGlassPanelViewBase* APanelView,
                              bool AAfter) {
    if (APanelView == nullptr) {
        return nullptr;
    }
    // The order of this list defines which edges are neighbours. In a list of four, the last is
    // followed by the first, and a lone edge is its own neighbour, which is why callers compare
    // the result with the edge itself.
    const std::vector<TEdgeViewBase*>& edges = APanelView->Edges();
    const auto found = std::find(edges.begin(), edges.end(), AEdgeView);
    if (found == edges.end()) {
        return nullptr;
    }
    if (AAfter) {
        return std::next(found) == edges.end() ? edges.front() : *std::next(found);
    }
    return found == edges.begin() ? edges.back() : *std::prev(found);
}

} // namespace

TEdgeViewBase* TEdgeViewBase::NextEdgeView() const {
    return EdgeViewBeside(this, PanelViewOwner(), true);
}

TEdgeViewBase* TEdgeViewBase::PreviousEdgeView() const {
    return EdgeViewBeside(this, PanelViewOwner(), false);
}

namespace {

// Where the edge's allowance line meets its straight neighbour's at its end APoint: APoint moved
// out by the allowance when there is no such neighbour. Parallel neighbours (the two segments of
// an elbow lying in line) share their common end point moved out by the allowance.
TPointDouble AllowanceCorner(const TEdgeViewBase& AEdgeView, const TEdgeViewBase* ANeighbour,
                             const TPointDouble& APoint) {
    const TPointDouble moved = Translated(APoint, AEdgeView.GrindingAllowance(), AEdgeView.OutwardRotation());
    // A radius has no straight allowance line to meet, and a lone edge would be intersected with
    // itself.
    if (ANeighbour == nullptr || ANeighbour == &AEdgeView || ANeighbour->Edge().IsRadius()) {
        return moved;
    }
    // For a corner at (1000, 0) and an allowance of 2 on both edges, the lines y = -2 and x = 1002
    // meet at (1002, -2).
    const std::optional<TPointDouble> corner =
        TryLineIntersection(AEdgeView.AllowanceLine(), ANeighbour->AllowanceLine());
    return corner ? *corner : moved;
}

} // namespace

TPointDouble TEdgeViewBase::AllowanceStartPoint() const {
    return AllowanceCorner(*this, PreviousEdgeView(), StartPoint());
}

TPointDouble TEdgeViewBase::AllowanceEndPoint() const {
    return AllowanceCorner(*this, NextEdgeView(), EndPoint());
}

void TEdgeViewBase::DrawAllowanceOutline(IVirtual2DCanvas& ACanvas, TLayerType ALayer) {
    DrawStraightAllowanceOutline(ACanvas, ALayer);
}

void TEdgeViewBase::DrawStraightAllowanceOutline(IVirtual2DCanvas& ACanvas, TLayerType ALayer) {
    // The cutting outline is one line from a to b. The grinding outline also follows the cutouts
    // and rounds the inner corner of a notch, moving a and b as it goes, so the closing line
    // covers what is left.
    OnLayer(ACanvas, ALayer, [&] {
        TPointDouble a = AllowanceStartPoint();
        TPointDouble b = AllowanceEndPoint();
        if (ALayer == TLayerType::layGrinding) {
            const double d = GrindingAllowance();
            const TEdgeType type = EdgeType();
            const bool fillets = ACanvas.LayerVisible(TLayerType::layGrindingNotchFillets);
            const bool filletAtEnd = type == TEdgeType::etNotchLeftHorz || type == TEdgeType::etNotchRightVert;
            // The inner corner of a notch lies at the start of these two edges and at the end of
            // the two named above. Both sides are pulled back by the allowance to make room for
            // the arc; with the fillet layer hidden they run on to meet at the corner.
            if (fillets && (type == TEdgeType::etNotchLeftVert || type == TEdgeType::etNotchRightHorz)) {
                a = MovedTowards(a, b, d);
            }
            if (fillets && filletAtEnd) {
                b = MovedTowards(b, a, d);
            }
            // For each edge cutout the line runs along the allowance to the cutout, in to the
            // edge, round the cutout's own outline and back out. Moving a to the far side keeps
            // the next piece from crossing the opening.
            OnLayer(ACanvas, TLayerType::layGrindingCutouts, [&] {
                TkwViewObjectList& cutouts = FCutouts->Children();
                for (int index = 0; index < cutouts.Count(); ++index) {
                    auto* cutout = dynamic_cast<TCutoutViewBase*>(cutouts.Items(index));
                    if (cutout == nullptr) {
                        continue;
                    }
                    auto* edgeCutout = dynamic_cast<TEdgeCutoutViewBase*>(cutout);
                    if (edgeCutout != nullptr) {
                        ACanvas.Line(a, edgeCutout->GrindingStartPoint());
                        ACanvas.Line(edgeCutout->GrindingStartPoint(), edgeCutout->StartPoint());
                    }
                    cutout->DrawGrindingOutline(ACanvas);
                    if (edgeCutout != nullptr) {
                        ACanvas.Line(edgeCutout->EndPoint(), edgeCutout->GrindingEndPoint());
                        a = edgeCutout->GrindingEndPoint();
                    }
                }
            });
            if (filletAtEnd) {
                OnLayer(ACanvas, TLayerType::layGrindingNotchFillets, [&] {
                    // t and u are opposite corners of the square round a circle whose radius is
                    // the allowance. With a left notch corner at (0, 0) and an allowance of 2, b
                    // is (-2, 0), t is (-4, 0) and u is (0, -4), so the centre is (-2, -2). The
                    // arc runs from q at (0, -2) to b. The edge ending at the corner draws it, so
                    // it is drawn once.
                    const TPointDouble t = Translated(b, d, type == TEdgeType::etNotchLeftHorz ? 180 : 90);
                    const TPointDouble u = Translated(Translated(t, 2 * d, 0), 2 * d, 270);
                    TPointDouble q = b;
                    if (const TEdgeViewBase* next = NextEdgeView()) {
                        q = MovedTowards(next->AllowanceStartPoint(), next->AllowanceEndPoint(), d);
                    }
                    ACanvas.Arc(t, u, q, b);
                });
            }
        }
        ACanvas.Line(a, b);
    });
}

// --- TStraightEdgeViewBase -------------------------------------------------------------------

TStraightEdgeViewBase::~TStraightEdgeViewBase() = default;

void TStraightEdgeViewBase::WriteXml(TXmlNode ANode) const {
    TEdgeViewBase::WriteXml(ANode);
    if (FOutageView) {
        FOutageView->WriteXml(ANode.AddChild(FOutageView->ClassName()));
    }
}

double TStraightEdgeViewBase::StraightLength() const {
    const TOutage& outage = Edge().Outage();
    // An elbow splits the edge in two: with a length of 2000 and an elbow height of 800 the
    // segments are 800 and 1200. The values are real sizes, before any scaling.
    switch (ElbowLocation()) {
    case TElbowLocation::elBefore:
        return outage.Elbow().Height().GetValue();
    case TElbowLocation::elAfter:
        return Edge().Length().GetValue() - outage.Elbow().Height().GetValue();
    case TElbowLocation::elNone:
        break;
    }
    return Edge().Length().GetValue();
}

double TStraightEdgeViewBase::Length() const {
    return StraightLength();
}

double TStraightEdgeViewBase::Height() const {
    return FOutageView ? FOutageView->Height() : 0;
}

double TStraightEdgeViewBase::Rotation() const {
    return Edge().Rotation();
}

TkwWorldExtents TStraightEdgeViewBase::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result = TEdgeViewBase::GetMaxExtents(ACanvas);
    if (FOutageView) {
        result.Update(FOutageView->GetMaxExtents(ACanvas));
        result.Finalise();
    }
    return result;
}

// Returning 0 without an outage view is harmless to the label position, because Height is then 0
// too.
double TStraightEdgeViewBase::HeightRotation() const {
    if (!FOutageView) {
        return 0;
    }
    const double rotation = FOutageView->HeightRotation();
    return FOutageView->LeftOrTopEdge() ? OppositeAngle(rotation) : rotation;
}

void TStraightEdgeViewBase::CreateOutageView() {
    TOutage& outage = Edge().Outage();
    bool create = false;
    if (outage.IsElbow()) {
        // Each elbow segment has its own outage, so a low outage of 0 and a high one of 5 give a
        // view to the segment after the elbow and none to the one before. Elsewhere a null outage
        // view means no outage.
        create = (ElbowLocation() == TElbowLocation::elBefore && outage.Elbow().LowOutage().GetValue() > 0) ||
                 (ElbowLocation() == TElbowLocation::elAfter && outage.Elbow().HighOutage().GetValue() > 0);
    } else {
        create = outage.OutageType() != TOutageType::otNone;
    }
    if (create) {
        FOutageView = NewOutageView(&Edge());
    }
}

void TStraightEdgeViewBase::DrawExtras(IVirtual2DCanvas& ACanvas) {
    if (FOutageView) {
        FOutageView->Draw2D(ACanvas);
    }
}

std::unique_ptr<TOutageView> TStraightEdgeViewScaled::NewOutageView(TEdge* AEdge) {
    return std::make_unique<TOutageViewScaled>(this, AEdge, &AEdge->Outage());
}

std::unique_ptr<TOutageView> TStraightEdgeViewStandardised::NewOutageView(TEdge* AEdge) {
    return std::make_unique<TOutageViewStandardised>(this, AEdge, &AEdge->Outage());
}

// Measures how far the drawn outage height departs from the real amount at this view's scale, not
// AView's. A drawn height of 20 for an amount of 50 at a scale of 0.1 gives 20 - 5 = 15.
double TStraightEdgeViewStandardised::OutageExcess(const TStraightEdgeViewBase* AView, int AFlag) const {
    if (AView == nullptr || AView->OutageView() == nullptr ||
        AView->Edge().Outage().OutageType() == TOutageType::otNone) {
        return 0;
    }
    const TOutageView& outageView = *AView->OutageView();
    const TOutage& outage = AView->Edge().Outage();
    double x = 0;
    if (outage.IsElbow()) {
        double amount = 0;
        if (AView->ElbowLocation() == TElbowLocation::elBefore) {
            amount = outage.Elbow().LowOutage().GetValue();
        } else if (AView->ElbowLocation() == TElbowLocation::elAfter) {
            amount = outage.Elbow().HighOutage().GetValue();
        }
        x = outageView.Height() - ScaleFactor() * amount;
    } else {
        x = outageView.Height() - ScaleFactor() * outage.Amount().GetValue();
        // Both segments of an elbow edge add this excess to their length, so each takes half.
        if (Edge().Outage().IsElbow()) {
            x /= 2;
        }
    }
    TPointDouble vector = PointDouble(x, 0);
    const double rotation = outageView.HeightRotation();
    // The flag decides whether the excess lengthens or shortens the edge: with a height rotation
    // of 0, an excess of 15 counts as 15 for flag 1 and as -15 otherwise.
    vector.RotateXY(AFlag == 1 ? rotation : OppositeAngle(rotation));
    return vector.X != 0 ? vector.X : vector.Y;
}

double TStraightEdgeViewStandardised::Length() const {
    double length = ScaleFactor() * StraightLength();
    const TGlassPanelViewBase* panelView = PanelViewOwner();
    if (panelView == nullptr) {
        return length;
    }
    // The right and top edges absorb the differences caused by outages on the edges that cross
    // them; the others keep their plain scaled length.
    if (EdgeType() == TEdgeType::etRight) {
        length += OutageExcess(panelView->NotchLeftHorzEdge(), 0) + OutageExcess(panelView->NotchRightHorzEdge(), 0) +
                  OutageExcess(panelView->TopEdge(), 1) + OutageExcess(panelView->BottomEdge(), 0);
    } else if (EdgeType() == TEdgeType::etTop) {
        // A side panel edge can hold two elbow segments, so its children are visited one by one. A
        // child that is not a straight edge view casts to null and adds 0.
        const auto addInside = [&](const TPanelEdgeView* APanelEdge, int AFlag) {
            if (APanelEdge == nullptr) {
                return;
            }
            const TkwViewObjectList& children = APanelEdge->Children();
            for (int index = 0; index < children.Count(); ++index) {
                length += OutageExcess(dynamic_cast<const TStraightEdgeViewBase*>(children.Items(index)), AFlag);
            }
        };
        addInside(panelView->LeftEdge(), 0);
        addInside(panelView->RightEdge(), 1);
        length += OutageExcess(panelView->NotchLeftVertEdge(), 0) + OutageExcess(panelView->NotchRightVertEdge(), 1);
    }
    return length;
}

// --- TRakeOrRadiusEdgeViewBase ---------------------------------------------------------------

bool TRakeOrRadiusEdgeViewBase::IsLeft() const {
    return EdgeType() == TEdgeType::etRakeLeft || EdgeType() == TEdgeType::etRadiusLeft;
}

bool TRakeOrRadiusEdgeViewBase::IsRadiusEdge() const {
    return EdgeType() == TEdgeType::etRadiusLeft || EdgeType() == TEdgeType::etRadiusRight;
}

TCorner& TRakeOrRadiusEdgeViewBase::Corner() const {
    TGlassPanel* panel = Edge().Parent();
    TCorner* corner = nullptr;
    if (panel != nullptr) {
        corner = IsLeft() ? panel->TopLeftCorner() : panel->TopRightCorner();
    }
    if (corner == nullptr) {
        RaiseDeveloperError(ClassName() + ": the edge's panel has no top corner for it");
    }
    return *corner;
}

// The direction of the first leg along the corner's box, not the slope of the rake or arc.
double TRakeOrRadiusEdgeViewBase::Rotation() const {
    return IsLeft() ? 180 : 90;
}

TPointDouble TRakeOrRadiusEdgeViewBase::EndPoint() const {
    const double rotation = Rotation();
    // The end lies one leg along the rotation and one leg after a left turn. On the left, a start
    // of (100, 500) with width 100 and height 50 goes to (0, 500) and then (0, 450). On the right,
    // (1000, 450) goes up to (1000, 500) and then to (900, 500).
    const double f = IsLeft() ? CornerWidth() : CornerHeight();
    const double g = IsLeft() ? CornerHeight() : CornerWidth();
    TPointDouble end = StartPoint();
    end.Translate(f, rotation);
    end.Translate(g, NormaliseAngle(rotation + 90));
    return end;
}

// The arc is given by the box round its whole ellipse, which is twice as wide as the corner. A
// right corner from 900 to 1000 therefore has its box start at 800, while a left corner's box
// starts at the corner itself.
TPointDouble TRakeOrRadiusEdgeViewBase::ArcTopLeft() const {
    TPointDouble topLeft = TopLeft();
    if (!IsLeft()) {
        topLeft.X -= CornerWidth();
    }
    return topLeft;
}

TPointDouble TRakeOrRadiusEdgeViewBase::ArcBottomRight() const {
    const TPointDouble topLeft = ArcTopLeft();
    return PointDouble(topLeft.X + 2 * CornerWidth(), topLeft.Y - 2 * CornerHeight());
}

void TRakeOrRadiusEdgeViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    // A rake is drawn like any straight edge. A radius bypasses the base drawing, so no cutouts,
    // mitre line or label are drawn for it here.
    if (!IsRadiusEdge()) {
        TEdgeViewBase::Draw2D(ACanvas);
        return;
    }
    OnLayer(ACanvas, LayerType(), [&] {
        if (Corner().RadiusIsCircular()) {
            ACanvas.Arc(ArcTopLeft(), ArcBottomRight(), StartPoint(), EndPoint());
        } else {
            ACanvas.EllipticArc(ArcTopLeft(), ArcBottomRight(), StartPoint(), EndPoint());
        }
    });
}

TPointDouble TRakeOrRadiusEdgeViewBase::AllowanceStartPoint() const {
    if (IsRadiusEdge()) {
        const TEdgeViewBase* previous = PreviousEdgeView();
        // Taking the straight neighbour's end point makes the two outlines join. This cannot loop,
        // since a straight edge treats a radius neighbour as absent and does not ask it for a
        // point.
        if (previous != nullptr && previous != this && !previous->Edge().IsRadius()) {
            return previous->AllowanceEndPoint();
        }
        return Translated(StartPoint(), GrindingAllowance(), OutwardRotation());
    }
    return TEdgeViewBase::AllowanceStartPoint();
}

TPointDouble TRakeOrRadiusEdgeViewBase::AllowanceEndPoint() const {
    if (IsRadiusEdge()) {
        const TEdgeViewBase* next = NextEdgeView();
        if (next != nullptr && next != this && !next->Edge().IsRadius()) {
            return next->AllowanceStartPoint();
        }
        return Translated(EndPoint(), GrindingAllowance(), OutwardRotation());
    }
    return TEdgeViewBase::AllowanceEndPoint();
}

void TRakeOrRadiusEdgeViewBase::DrawCutting(IVirtual2DCanvas& ACanvas) {
    DrawAllowanceOutline(ACanvas, TLayerType::layCutting);
}

void TRakeOrRadiusEdgeViewBase::DrawGrinding(IVirtual2DCanvas& ACanvas) {
    DrawAllowanceOutline(ACanvas, TLayerType::layGrinding);
}

void TRakeOrRadiusEdgeViewBase::DrawAllowanceOutline(IVirtual2DCanvas& ACanvas, TLayerType ALayer) {
    if (!IsRadiusEdge()) {
        DrawStraightAllowanceOutline(ACanvas, ALayer);
        return;
    }
    OnLayer(ACanvas, ALayer, [&] {
        const double d = GrindingAllowance();
        // The box grows by the allowance on all four sides, so a radius of 100 with an allowance
        // of 2 is drawn with a radius of 102 about the same centre.
        const TPointDouble topLeft = Translated(Translated(ArcTopLeft(), d, 90), d, 180);
        const TPointDouble bottomRight = Translated(Translated(ArcBottomRight(), d, 0), d, 270);
        if (Corner().RadiusIsCircular()) {
            ACanvas.Arc(topLeft, bottomRight, AllowanceStartPoint(), AllowanceEndPoint());
        } else {
            ACanvas.EllipticArc(topLeft, bottomRight, AllowanceStartPoint(), AllowanceEndPoint());
        }
    });
}

double TRakeOrRadiusEdgeViewScaled::CornerHeight() const {
    return Corner().Height().GetValue();
}

double TRakeOrRadiusEdgeViewScaled::CornerWidth() const {
    return Corner().Width().GetValue();
}

// The two directions have their own scales, so a corner that is circular in real sizes may have
// unequal width and height here. The edge must belong to a panel.
double TRakeOrRadiusEdgeViewStandardised::CornerHeight() const {
    return Corner().Height().GetValue() * Edge().Parent()->GetHeightScale();
}

double TRakeOrRadiusEdgeViewStandardised::CornerWidth() const {
    return Corner().Width().GetValue() * Edge().Parent()->GetWidthScale();
}

} // namespace vardell
