/*
 * Works out where the dimensions of a panel's edges start, how long they are and which row they
 * sit in. Each StartPoint takes a point of the drawing, projects it onto the base line of the
 * dimension list and then moves it by TranslateIndex rows of DoubleTextHeight. Edge and corner
 * dimensions get their row from the edge's cutouts, while the panel edge dimension asks the list
 * for the rows already in use. Positions are computed on each call, so a dimension must already
 * have a TDimensionViewList as its Parent when StartPoint is called.
 */
#include "views/EdgeDimensionViews.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "core/Draw.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/EdgeViews.h"
#include "views/OutageViews.h"
#include "views/PanelViews.h"

#include <algorithm>

namespace vardell {

namespace {

// Looks at Parent, the list holding the dimension, whereas the edge or corner being measured is
// reached through Owner.
const TDimensionViewList& ListOf(const TDimensionViewBase& AView) {
    const auto* list = dynamic_cast<const TDimensionViewList*>(AView.Parent());
    if (list == nullptr) {
        RaiseDeveloperError(AView.ClassName() + ": the dimension is not in a dimension list");
    }
    return *list;
}

} // namespace

int EdgeCutoutRows(const TEdge& AEdge) {
    int fromStart = 0;
    int fromEnd = 0;
    for (const TCutout* cutout : AEdge.GetCutouts(TElbowLocation::elNone)) {
        if (cutout == nullptr) {
            continue;
        }
        if (cutout->IsOffsetFromEdgeStart()) {
            ++fromStart;
        } else {
            ++fromEnd;
        }
    }
    // Cutouts measured from opposite ends share rows, so the larger count is enough: three from
    // the start and one from the end give 3, not 4.
    return std::max(fromStart, fromEnd);
}

// ADirection must not run parallel to the list's LengthRotation, as the two lines would then have
// no single crossing point.
TPointDouble ProjectOntoBaseLine(const TDimensionViewList& AList, const TPointDouble& APoint, double ADirection) {
    const TLineDouble baseLine = LineThroughPoint(AList.StartPoint(), AList.LengthRotation(), 10000);
    const TLineDouble through = LineThroughPoint(APoint, ADirection, 10000);
    return LineIntersection(baseLine, through);
}

// --- TEdgeDimensionView ----------------------------------------------------------------------

TEdgeDimensionView::TEdgeDimensionView(TkwViewObjectBase* AOwner, const TZRValue* AValue)
    : TDimensionViewBase(AOwner, AValue) {}

TEdgeViewBase& TEdgeDimensionView::EdgeView() const {
    TEdgeViewBase* edgeView = dynamic_cast<TEdgeViewBase*>(Owner());
    // The direct owner may itself be the edge view; the wider search is for a dimension owned by
    // something inside one.
    if (edgeView == nullptr) {
        edgeView = EdgeViewOwner();
    }
    if (edgeView == nullptr) {
        RaiseDeveloperError("TEdgeDimensionView: the dimension has no edge view");
    }
    return *edgeView;
}

TPointDouble TEdgeDimensionView::StartPoint() const {
    const TEdgeViewBase& edgeView = EdgeView();
    const double rotation = edgeView.Rotation();
    const TPointDouble onBase = ProjectOntoBaseLine(ListOf(*this), edgeView.StartPoint(), NormaliseAngle(rotation + 90));
    // With rotation 0 and two cutout rows, the point is projected along 90 and then moved two text
    // rows along 270, away from the panel. Without cutouts the index is 0 and it stays on the base
    // line.
    return Translated(onBase, TranslateIndex() * DoubleTextHeight.GetValue(), NormaliseAngle(rotation - 90));
}

double TEdgeDimensionView::Length() const {
    return EdgeView().Length();
}

int TEdgeDimensionView::TranslateIndex() const {
    return EdgeCutoutRows(EdgeView().Edge());
}

// --- TPanelEdgeDimensionView -----------------------------------------------------------------

TPanelEdgeDimensionView::TPanelEdgeDimensionView(TkwViewObjectBase* AOwner, const TZRValue* AValue)
    : TDimensionViewBase(AOwner, AValue) {}

namespace {

TPanelEdgeView& PanelEdgeOf(const TkwViewObjectBase& AView) {
    TPanelEdgeView* panelEdge = dynamic_cast<TPanelEdgeView*>(AView.Owner());
    if (panelEdge == nullptr) {
        panelEdge = AView.PanelEdgeOwner();
    }
    if (panelEdge == nullptr) {
        RaiseDeveloperError(AView.ClassName() + ": the dimension has no panel edge view");
    }
    return *panelEdge;
}

} // namespace

TPointDouble TPanelEdgeDimensionView::StartPoint() const {
    const TPanelEdgeView& panelEdge = PanelEdgeOf(*this);
    const TDimensionViewList& list = ListOf(*this);
    const TPointDouble onBase =
        ProjectOntoBaseLine(list, panelEdge.StartPoint(), NormaliseAngle(panelEdge.Rotation() - 90));
    return Translated(onBase, TranslateIndex() * DoubleTextHeight.GetValue(), list.HeightRotation());
}

double TPanelEdgeDimensionView::Length() const {
    return PanelEdgeOf(*this).Length();
}

int TPanelEdgeDimensionView::TranslateIndex() const {
    // Depends on the other dimensions in the list, so the row can change as they are added or
    // removed.
    return ListOf(*this).MaxTranslateIndex(this) + 1;
}

// --- TCornerDimensionView --------------------------------------------------------------------

TCornerDimensionView::TCornerDimensionView(TkwViewObjectBase* AOwner, TEdge* AEdge, TEdgeViewBase* ARelatedEdgeView,
                                           const TZRValue* AValue, std::function<double()> ALength)
    : TDimensionViewBase(AOwner, AValue)
    , FEdge(AEdge)
    , FLength(std::move(ALength))
    , FRelatedEdgeView(ARelatedEdgeView)
    , FOtherEdgeView(nullptr) {
    // Tests the members rather than the parameters because ALength has already been moved from.
    if (FEdge == nullptr || FRelatedEdgeView == nullptr || !FLength) {
        RaiseDeveloperError("TCornerDimensionView: a corner dimension needs its edge, edge view and length");
    }
    TPanelCornerView* corner = dynamic_cast<TPanelCornerView*>(AOwner);
    if (corner == nullptr) {
        corner = PanelCornerOwner();
    }
    // May stay null when there is no corner view; the methods below then leave out the correction
    // for the other edge.
    FOtherEdgeView = corner != nullptr ? corner->OtherEdgeView(FRelatedEdgeView) : nullptr;
}

double TCornerDimensionView::OtherInwardOutageHeight() const {
    const auto* other = dynamic_cast<const TStraightEdgeViewBase*>(FOtherEdgeView);
    if (other == nullptr || other->OutageView() == nullptr || !other->Edge().OutageIsInternal()) {
        return 0;
    }
    return other->OutageView()->Height();
}

TPointDouble TCornerDimensionView::StartPoint() const {
    TPointDouble point = FRelatedEdgeView->StartPoint();
    if (FOtherEdgeView != nullptr) {
        const TEdgeType otherType = FOtherEdgeView->EdgeType();
        // For these two edge types the feature starts past the other edge's inward outage: with a
        // height of 5 and a rotation of 0 the point moves 5 along x.
        if (otherType == TEdgeType::etNotchLeftHorz || otherType == TEdgeType::etNotchRightVert) {
            point.Translate(OtherInwardOutageHeight(), FOtherEdgeView->Rotation());
        }
    }
    const TDimensionViewList& list = ListOf(*this);
    const double rotation = list.LengthRotation();
    const TPointDouble onBase = ProjectOntoBaseLine(list, point, NormaliseAngle(rotation + 90));
    return Translated(onBase, TranslateIndex() * DoubleTextHeight.GetValue(), NormaliseAngle(rotation - 90));
}

double TCornerDimensionView::Length() const {
    double length = FLength();
    if (FEdge->IsHorizontal()) {
        // A feature length of 300 beside an inward outage of 20 is shown as 280; for an edge that
        // is not horizontal the length stays as given.
        length -= OtherInwardOutageHeight();
    }
    return length;
}

int TCornerDimensionView::TranslateIndex() const {
    return EdgeCutoutRows(*FEdge);
}

void TCornerDimensionView::WriteXml(TXmlNode ANode) const {
    // Writes the length as supplied, before the outage correction, so it can differ from what
    // Length returns.
    ANode.SetAttribute("FLength", FLength());
    TDimensionViewBase::WriteXml(ANode);
}

} // namespace vardell
