/*
 * Draws the outage of an edge as a line with its amount beside it. Length, rotation and elbow
 * location come from the edge view found among the owners, and the elbow location picks the outage
 * shown. The edge type and outage type decide whether the line is set off and to which side, while
 * the derived classes supply the distance through Height.
 */
#include "views/OutageViews.h"

#include "business/Edge.h"
#include "business/Outage.h"
#include "core/DualMode.h"
#include "core/Raise.h"
#include "views/EdgeViews.h"

namespace vardell {

namespace {

// The schematic height of an outage symbol in the current measuring system.
double StandardisedOutageHeight() {
    // The pair is created once, but GetValue runs on every call, so the result follows a change of
    // measuring system.
    static const TkwDualModeValue height = TkwDualModeValue::Create(5.125, 130);
    return height.GetValue();
}

} // namespace

TOutageView* TkwViewObjectBase::OutageViewOwner() const {
    return NearestOwner<TOutageView>();
}

TOutageView::TOutageView(TkwViewObjectBase* AOwner, TEdge* AEdge, TOutage* AOutage)
    : TkwViewObject(AOwner)
    , FEdge(AEdge)
    , FOutage(AOutage) {
    // Only the edge and the outage are checked here. A missing edge view shows up later, at the
    // first call that needs EdgeView.
    if (FEdge == nullptr || FOutage == nullptr) {
        RaiseDeveloperError("TOutageView: an outage view needs its edge and its outage");
    }
}

TEdgeViewBase& TOutageView::EdgeView() const {
    TEdgeViewBase* edgeView = EdgeViewOwner();
    if (edgeView == nullptr) {
        RaiseDeveloperError(ClassName() + ": an outage view must belong to an edge view");
    }
    return *edgeView;
}

double TOutageView::Length() const {
    return EdgeView().Length();
}

double TOutageView::Rotation() const {
    return EdgeView().Rotation();
}

double TOutageView::HeightRotation() const {
    return FOutage->Rotation(EdgeView().ElbowLocation());
}

const TZRValue& TOutageView::ShownOutage() const {
    switch (EdgeView().ElbowLocation()) {
    case TElbowLocation::elBefore:
        return FOutage->Elbow().LowOutage();
    case TElbowLocation::elAfter:
        return FOutage->Elbow().HighOutage();
    case TElbowLocation::elNone:
        break;
    }
    return FOutage->Amount();
}

// An outage without a type answers false even on a left or top edge, and the edge view is not
// asked.
bool TOutageView::LeftOrTopEdge() const {
    if (FOutage->OutageType() == TOutageType::otNone) {
        return false;
    }
    const TEdgeType edgeType = EdgeView().EdgeType();
    return edgeType == TEdgeType::etLeft || edgeType == TEdgeType::etTop ||
           edgeType == TEdgeType::etNotchLeftVert;
}

// On a left or right edge the answer depends on the segment: otElbowRightLeft counts only before
// the elbow, otElbowLeftRight only after it, and otElbowRightRight on both. The two notch edges
// listed answer true whatever the outage type, while top and bottom edges do so only for
// otHorzFall.
bool TOutageView::OutageAtStart() const {
    const TEdgeViewBase& edgeView = EdgeView();
    const TOutageType outageType = FOutage->OutageType();
    switch (edgeView.EdgeType()) {
    case TEdgeType::etLeft:
    case TEdgeType::etRight:
        switch (edgeView.ElbowLocation()) {
        case TElbowLocation::elBefore:
            return outageType == TOutageType::otElbowRightLeft ||
                   outageType == TOutageType::otElbowRightRight;
        case TElbowLocation::elAfter:
            return outageType == TOutageType::otElbowLeftRight ||
                   outageType == TOutageType::otElbowRightRight;
        case TElbowLocation::elNone:
            return outageType == TOutageType::otVertRight;
        }
        return false;
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightVert:
        return true;
    case TEdgeType::etBottom:
    case TEdgeType::etTop:
        return outageType == TOutageType::otHorzFall;
    default:
        return false;
    }
}

// Left and top edges are shifted against the height rotation, the others along it. A height of 0
// leaves the start on the edge view's start.
TPointDouble TOutageView::StartPoint() const {
    TPointDouble result = EdgeView().StartPoint();
    if (OutageAtStart()) {
        result.Translate(Height(), LeftOrTopEdge() ? OppositeAngle(HeightRotation()) : HeightRotation());
    }
    return result;
}

void TOutageView::Draw2D(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, TLayerType::layEdgeOutages, [&] {
        const TPointDouble start = StartPoint();
        const TPointDouble end = EndPoint();
        ACanvas.Line(start, end);

        const std::string text = ShownOutage().AsString(false, true);
        const TOutageType outageType = FOutage->OutageType();
        // Half the text's extent along the edge, used to pull the text in from the line's end. For
        // text 40 wide and 10 high that is 20 for a horizontal rise or fall and 5 for any other
        // type.
        const double halfText =
            (outageType == TOutageType::otHorzRise || outageType == TOutageType::otHorzFall)
                ? ACanvas.TextWidth(text) / 2
                : ACanvas.TextHeight(text) / 2;
        const double along = LengthRotation();
        const double sideways = HeightRotation();
        const bool leftOrTop = LeftOrTopEdge();
        TPointDouble centre;
        double offsetDirection = 0;
        if (OutageAtStart()) {
            // The start already includes the set-off, so the text goes back the opposite way by
            // half the height and lands midway between the set-off line and the edge view's start
            // line.
            centre = start;
            centre.Translate(halfText, along);
            offsetDirection = leftOrTop ? sideways : OppositeAngle(sideways);
        } else {
            // Here the line was not set off, so the text itself moves half the height to the side
            // on which a set-off would lie.
            centre = end;
            centre.Translate(halfText, OppositeAngle(along));
            offsetDirection = leftOrTop ? OppositeAngle(sideways) : sideways;
        }
        centre.Translate(Height() / 2, offsetDirection);
        ACanvas.TextOut(text, centre, 0);
    });
}

double TOutageViewScaled::Height() const {
    return ShownOutage().Value();
}

// Outside an elbow the height is fixed. In an elbow the segment's own outage is compared with the
// other one: in millimetres, 3 against 5 gives 65, while 5 against 3 gives 130. Equal outages both
// get the full height.
double TOutageViewStandardised::Height() const {
    const double full = StandardisedOutageHeight();
    const TElbowLocation location = EdgeView().ElbowLocation();
    if (location == TElbowLocation::elNone) {
        return full;
    }
    const TElbow& elbow = Outage().Elbow();
    const double own =
        (location == TElbowLocation::elBefore ? elbow.LowOutage() : elbow.HighOutage()).Value();
    const double other =
        (location == TElbowLocation::elBefore ? elbow.HighOutage() : elbow.LowOutage()).Value();
    // Tested before the comparison, since 0 against a larger outage would otherwise get half the
    // height.
    if (own == 0) {
        return 0;
    }
    return own < other ? full / 2 : full;
}

} // namespace vardell
