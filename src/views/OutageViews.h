#pragma once
// The outage of a straight edge in the panel drawing: a line along the edge for the edge's
// length, set off sideways by the outage when the outage lies at the edge's start, with the
// amount written beside it. The scaled views set it off by the true amount, the standardised
// (schematic) views by a fixed height so that small outages stay visible.

#include "views/ShowerView.h"

#include <string>

namespace vardell {

class TEdge;
class TEdgeViewBase;
class TOutage;
class TZRValue;

class TOutageView : public TkwViewObject {
public:
    // The owner is the edge view the outage belongs to; the edge and the outage are the design's.
    TOutageView(TkwViewObjectBase* AOwner, TEdge* AEdge, TOutage* AOutage);

    std::string ClassName() const override { return "TOutageView"; }
    TLayerType LayerType() const override { return TLayerType::layEdgeOutages; }
    double Length() const override;
    double Rotation() const override;
    // The direction the outage symbol points in, for the edge view's elbow location.
    double HeightRotation() const override;
    bool EndPointIncludesHeight() const override { return false; }
    // The edge view's start, set off by the height when the outage lies at the start.
    TPointDouble StartPoint() const override;
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    // The outage shown: the elbow's low outage before the elbow, its high outage after it,
    // the outage's amount otherwise.
    const TZRValue& ShownOutage() const;
    // Whether the outage is drawn at the edge's start (the line set off from the edge).
    bool OutageAtStart() const;
    // Whether the outage has a type and the edge is a left, top or left notch's vertical edge.
    bool LeftOrTopEdge() const;

protected:
    // The edge view that owns the outage; EkwDeveloperException without one.
    TEdgeViewBase& EdgeView() const;
    TOutage& Outage() const { return *FOutage; }

private:
    TEdge* FEdge;
    TOutage* FOutage;
};

// Set off by the true amount of the shown outage, in the current measuring system.
class TOutageViewScaled : public TOutageView {
public:
    using TOutageView::TOutageView;

    std::string ClassName() const override { return "TOutageViewScaled"; }
    double Height() const override;
};

// Set off by 5.125 in / 130 mm; each segment of an elbow by half of it when its outage is the
// smaller, by nothing when its outage is 0.
class TOutageViewStandardised : public TOutageView {
public:
    using TOutageView::TOutageView;

    std::string ClassName() const override { return "TOutageViewStandardised"; }
    double Height() const override;
    bool IsScaled() const override { return false; }
};

} // namespace vardell
