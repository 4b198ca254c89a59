/*
 * Places and measures three kinds of dimension for cutouts: the offset along an edge, the inset of
 * a hole and the distance between two holes. Positions and lengths are worked out on each call
 * from the owning cutout view, its holes or the callables passed in, so no result is stored. The
 * offset dimension also needs its parent list for the base line, and takes its row from the
 * cutout's place among the edge's cutouts.
 */
#include "views/CutoutDimensionViews.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/CutoutViews.h"
#include "views/EdgeViews.h"

#include <algorithm>

namespace vardell {

namespace {

// dynamic_cast gives null for a null owner as well as for one of another type, so both end in the
// same error, under the caller's class name.
TCutoutViewBase* OwningCutoutView(TkwViewObjectBase* AOwner, const char* AClassName) {
    auto* cutoutView = dynamic_cast<TCutoutViewBase*>(AOwner);
    if (cutoutView == nullptr) {
        RaiseDeveloperError(std::string(AClassName) + ": the dimension needs the cutout view that owns it");
    }
    return cutoutView;
}

// How the cutouts of an edge are ordered for the rows of their offset dimensions: by the
// absolute positions, from the end of the edge they are measured from; nullptr keeps the list's
// order.
TBusinessObjectCompare OffsetRowOrder(TEdgeType AEdgeType, bool AFromStart) {
    // Start to end means rising X on the bottom, rising Y on the right, falling X on the top and
    // falling Y on the left; measuring from the end reverses each. With bottom cutouts at X 100,
    // 400 and 900, the one at 900 gets row 2 from the start and row 0 from the end.
    switch (AEdgeType) {
    case TEdgeType::etLeft:
    case TEdgeType::etNotchLeftVert:
        return AFromStart ? CompareAbsYDescending : CompareAbsYAscending;
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return AFromStart ? CompareAbsXAscending : CompareAbsXDescending;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
        return AFromStart ? CompareAbsYAscending : CompareAbsYDescending;
    case TEdgeType::etTop:
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRakeRight:
        return AFromStart ? CompareAbsXDescending : CompareAbsXAscending;
    default:
        return nullptr;
    }
}

} // namespace

// --- TCutoutOffsetDimensionView ----------------------------------------------------------

TCutoutOffsetDimensionView::TCutoutOffsetDimensionView(TkwViewObjectBase* AOwner, TCutout* ACutout)
    : TDimensionViewBase(AOwner, ACutout == nullptr ? nullptr : &ACutout->OffsetDisplayValue())
    , FCutout(ACutout)
    , FCutoutView(OwningCutoutView(AOwner, "TCutoutOffsetDimensionView")) {
    // The base initialiser passes nullptr for a missing cutout instead of dereferencing it, which
    // leaves the error to this check.
    if (FCutout == nullptr) {
        RaiseDeveloperError("TCutoutOffsetDimensionView: the dimension needs its cutout");
    }
}

TPointDouble TCutoutOffsetDimensionView::StartPoint() const {
    const TCutoutViewBase& cutoutView = CutoutView();
    const TEdgeViewBase& edgeView = cutoutView.EdgeView();
    // On an elbow the ends of the panel edge stand in for those of the edge itself.
    const bool elbow = edgeView.Edge().Outage().IsElbow();
    TPointDouble point;
    if (FCutout->IsOffsetFromEdgeStart()) {
        point = elbow ? cutoutView.PanelEdgeView().StartPoint() : edgeView.StartPoint();
    } else {
        point = elbow ? cutoutView.PanelEdgeView().EndPoint() : edgeView.EndPoint();
        // Steps back from the edge end by the length, so the dimension finishes at that end: a
        // length of 200 starts it 200 before the end.
        point.Translate(Length(), OppositeAngle(LengthRotation()));
    }
    const TDimensionViewList* list = ParentList();
    if (list == nullptr) {
        RaiseDeveloperError("TCutoutOffsetDimensionView: the dimension needs its dimension list");
    }
    // The point is carried along the inward direction onto the list's base line, then moved
    // outward by whole rows: row 2 lies two double text heights out.
    const TLineDouble baseLine = LineThroughPoint(list->StartPoint(), list->LengthRotation(), 10000);
    const TLineDouble projection = LineThroughPoint(point, cutoutView.InwardRotation(), 10000);
    return Translated(LineIntersection(baseLine, projection), TranslateIndex() * DoubleTextHeight.GetValue(),
                      cutoutView.OutwardRotation());
}

double TCutoutOffsetDimensionView::Length() const {
    const TCutoutViewBase& cutoutView = CutoutView();
    double result = FCutout->IsOffsetFromEdgeStart() ? cutoutView.CentreOffset() : cutoutView.CentreOffsetFromEnd();
    // For holes, a centre offset of 300 and an extent of 100 give 300 - 100 / 2 = 250.
    if (dynamic_cast<const THoleCutoutViewBase*>(&cutoutView) != nullptr) {
        result -= cutoutView.Length() / 2;
    }
    return result;
}

double TCutoutOffsetDimensionView::Height() const {
    return ArrowSize.GetValue();
}

int TCutoutOffsetDimensionView::TranslateIndex() const {
    const TEdge& edge = CutoutView().EdgeView().Edge();
    TCutoutList cutouts = edge.GetCutouts(TElbowLocation::elNone);
    // The whole list counts, including cutouts measured from the other end. The stable sort keeps
    // list order between equal positions, so two cutouts at one place still get separate, steady
    // rows.
    if (const TBusinessObjectCompare compare = OffsetRowOrder(edge.EdgeType(), FCutout->IsOffsetFromEdgeStart())) {
        std::stable_sort(cutouts.begin(), cutouts.end(),
                         [compare](const TCutout* A, const TCutout* B) { return compare(A, B) < 0; });
    }
    const auto found = std::find(cutouts.begin(), cutouts.end(), FCutout);
    // A cutout that is not in this list falls back to the first row.
    return found == cutouts.end() ? 0 : static_cast<int>(found - cutouts.begin());
}

// --- THoleInsetDimensionView -------------------------------------------------------------

THoleInsetDimensionView::THoleInsetDimensionView(TkwViewObjectBase* AOwner, const TZRValue* AValue,
                                                 THoleView* AHole, TPointDoubleMethod AStartPoint,
                                                 TDoubleMethod AOffsetInwards, TDoubleMethod ARotation)
    : TDimensionViewBase(AOwner, AValue)
    , FCutoutView(OwningCutoutView(AOwner, "THoleInsetDimensionView"))
    , FHole(AHole)
    , FOffsetInwards(std::move(AOffsetInwards))
    , FRotation(std::move(ARotation))
    , FStartPoint(std::move(AStartPoint)) {
    if (FHole == nullptr || !FOffsetInwards || !FRotation || !FStartPoint) {
        RaiseDeveloperError("THoleInsetDimensionView: the dimension needs its hole, start, inset and rotation");
    }
}

double THoleInsetDimensionView::Rotation() const {
    return CutoutView().InwardRotation();
}

// For the two hole types the half turns cancel out when measuring from the start: 90 becomes 270,
// then 450, normalised to 90. From the end just the second turn applies, giving 270.
double THoleInsetDimensionView::SideRotation() const {
    double result = FRotation();
    if (CutoutView().Cutout().IsOffsetFromEdgeStart()) {
        result = OppositeAngle(result);
    }
    const TCutoutType type = CutoutView().Cutout().CutoutType();
    if (type == TCutoutType::ctHoleSingle || type == TCutoutType::ctHoleDouble) {
        result = NormaliseAngle(result + 180);
    }
    return result;
}

// With radius 6, arrow size 4 and half arrow size 2 the start moves 12 sideways, so a larger hole
// pushes the dimension further out.
TPointDouble THoleInsetDimensionView::StartPoint() const {
    return Translated(FStartPoint(), FHole->Radius() + ArrowSize.GetValue() + HalfArrowSize.GetValue(),
                      SideRotation());
}

// --- TDistanceBetween2HolesDimensionView -------------------------------------------------

TDistanceBetween2HolesDimensionView::TDistanceBetween2HolesDimensionView(
    TkwViewObjectBase* AOwner, const TZRValue* AValue, THoleView* AHole1, THoleView* AHole2,
    TPointDoubleMethod AStartPoint, TDoubleMethod ARotation, bool AIsInternal)
    : TDimensionViewBase(AOwner, AValue)
    , FCutoutView(OwningCutoutView(AOwner, "TDistanceBetween2HolesDimensionView"))
    , FHole1(AHole1)
    , FHole2(AHole2)
    , FRotation(std::move(ARotation))
    , FIsInternal(AIsInternal)
    , FStartPoint(std::move(AStartPoint)) {
    if (FHole1 == nullptr || FHole2 == nullptr || !FRotation) {
        RaiseDeveloperError("TDistanceBetween2HolesDimensionView: the dimension needs its two holes and rotation");
    }
}

TPointDouble TDistanceBetween2HolesDimensionView::StartPoint() const {
    if (FStartPoint) {
        return FStartPoint();
    }
    // The fallback side is a quarter turn back: rotation 0 gives 270, or 90 when the cutout is
    // flipped vertically.
    const double side = NormaliseAngle(Rotation() - 90);
    return Translated(FHole1->HoleCentre(), DoubleTextHeight.GetValue(),
                      CutoutView().Cutout().FlipVertical() ? OppositeAngle(side) : side);
}

double TDistanceBetween2HolesDimensionView::Length() const {
    return DistanceBetweenPoints(FHole1->HoleCentre(), FHole2->HoleCentre());
}

double TDistanceBetween2HolesDimensionView::Height() const {
    return ArrowSize.GetValue();
}

int TDistanceBetween2HolesDimensionView::TextOrientation() const {
    return FIsInternal ? 0 : TDimensionViewBase::TextOrientation();
}

double TDistanceBetween2HolesDimensionView::TextOffsetRotation() const {
    // Text of a dimension that is not internal sits opposite the height direction. An internal one
    // turns by alignment: a single hole for top or left, other types for bottom or right. A height
    // rotation of 90 becomes 270 when turned.
    bool turned = !FIsInternal;
    if (FIsInternal) {
        const TCutout& cutout = CutoutView().Cutout();
        turned = cutout.CutoutType() == TCutoutType::ctHoleSingle ? cutout.AlignedTop() || cutout.AlignedLeft()
                                                                  : cutout.AlignedBottom() || cutout.AlignedRight();
    }
    return turned ? NormaliseAngle(HeightRotation() + 180) : HeightRotation();
}

} // namespace vardell
