#pragma once
// The dimensions of a panel's edges: the length of one edge view, the overall length of a side
// whose edge has an elbow, and the width and height of a notch, rake or radius corner. Each sits
// in a row of its side's dimension list, found by projecting a point of the panel drawing onto
// the list's base line.

#include "views/DimensionViews.h"

#include <functional>
#include <string>

namespace vardell {

class TEdge;
class TEdgeViewBase;

// The length of its owner edge view, in the row after the most cutouts measured from one end of
// the edge.
class TEdgeDimensionView : public TDimensionViewBase {
public:
    // AOwner must be an edge view or owned by one.
    TEdgeDimensionView(TkwViewObjectBase* AOwner, const TZRValue* AValue);

    std::string ClassName() const override { return "TEdgeDimensionView"; }
    TPointDouble StartPoint() const override;
    double Length() const override;
    int TranslateIndex() const override;

private:
    // The owner edge view; EkwDeveloperException without one.
    TEdgeViewBase& EdgeView() const;
};

// The overall length of a side drawn as two elbow segments, one row beyond the list's others.
class TPanelEdgeDimensionView : public TDimensionViewBase {
public:
    // AOwner must be a panel edge view or owned by one.
    TPanelEdgeDimensionView(TkwViewObjectBase* AOwner, const TZRValue* AValue);

    std::string ClassName() const override { return "TPanelEdgeDimensionView"; }
    TPointDouble StartPoint() const override;
    double Length() const override;
    int TranslateIndex() const override;
};

// The width or height of a corner feature, measured from the related edge view.
class TCornerDimensionView : public TDimensionViewBase {
public:
    // AOwner must be a corner view or owned by one; AEdge and ARelatedEdgeView must be given.
    TCornerDimensionView(TkwViewObjectBase* AOwner, TEdge* AEdge, TEdgeViewBase* ARelatedEdgeView,
                         const TZRValue* AValue, std::function<double()> ALength);

    std::string ClassName() const override { return "TCornerDimensionView"; }
    TPointDouble StartPoint() const override;
    double Length() const override;
    int TranslateIndex() const override;
    void WriteXml(TXmlNode ANode) const override;

    TEdge& Edge() const { return *FEdge; }
    TEdgeViewBase* RelatedEdgeView() const { return FRelatedEdgeView; }
    TEdgeViewBase* OtherEdgeView() const { return FOtherEdgeView; }

private:
    // The height of the other edge view's outage when that outage lies inward, else 0.
    double OtherInwardOutageHeight() const;

    TEdge* FEdge;
    std::function<double()> FLength;
    TEdgeViewBase* FRelatedEdgeView;
    TEdgeViewBase* FOtherEdgeView;
};

// The row of an edge's dimension: the larger of the numbers of its cutouts measured from the
// start and from the end.
int EdgeCutoutRows(const TEdge& AEdge);

// APoint projected along ADirection onto the base line of AList.
TPointDouble ProjectOntoBaseLine(const TDimensionViewList& AList, const TPointDouble& APoint, double ADirection);

} // namespace vardell
