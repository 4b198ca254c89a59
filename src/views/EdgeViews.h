#pragma once
// The view of one glass edge of a panel view, or of one of the two segments of an edge whose
// outage is an elbow. It draws the edge line broken by its notches and owns the views of its
// cutouts, its outage, its mitre line and its finish label, which it draws itself (they are not
// its children). It also gives the edge's allowance line: the edge pushed out of the glass by the
// panel's grinding allowance, from which the cutting and grinding outlines are drawn.

#include "views/ShowerView.h"

#include "core/DualMode.h"
#include "core/Types.h"

#include <memory>
#include <string>

namespace vardell {

class TCorner;
class TCutoutViewList;
class TEdge;
class TEdgeLabelTextView;
class TOutageView;

// How far the edge label sits inside the glass, and the mitre line inside the edge.
extern TkwDualModeValue EdgeLabelInset;
extern TkwDualModeValue MitreLineOffset;

class TEdgeViewBase;

// The mitre line of a mitred edge: parallel to the edge inside the glass, broken where the edge's
// notches are; solid for a front mitre, the layer's dashed pen for a back mitre.
class TEdgeMitreViewBase : public TkwViewObject {
public:
    // AOwner must be an edge view: otherwise EkwDeveloperException.
    explicit TEdgeMitreViewBase(TEdgeViewBase* AOwner);

    std::string ClassName() const override { return "TEdgeMitreViewBase"; }
    TLayerType LayerType() const override { return TLayerType::layEdgeMitres; }
    double Rotation() const override;
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

private:
    TEdgeViewBase& EdgeView() const { return *FEdgeView; }
    TEdgeViewBase* FEdgeView;
};

class TEdgeViewBase : public TkwViewObject {
public:
    // AEdge must be given: without it EkwDeveloperException. The view is complete only after
    // AfterConstruction, which NewEdgeView calls.
    TEdgeViewBase(TkwViewObjectBase* AOwner, TEdge* AEdge, TElbowLocation AElbowLocation);
    ~TEdgeViewBase() override;

    // Creates the outage view, the cutout views, the mitre line and the label.
    virtual void AfterConstruction();

    std::string ClassName() const override { return "TEdgeViewBase"; }

    TEdge& Edge() const { return *FEdge; }
    TEdgeType EdgeType() const;
    // elNone for an edge drawn whole, elBefore or elAfter for a segment of an elbow edge.
    TElbowLocation ElbowLocation() const { return FElbowLocation; }

    // The first cutout view whose box overlaps AObject's, while the cutout layer is visible.
    TkwViewObjectBase* GetObjectUnderMe(IVirtual2DCanvas& ACanvas, TkwViewObjectBase* AObject) override;
    // The panel view's.
    bool IsScaled() const override;
    void WriteXml(TXmlNode ANode) const override;
    // The leaf's extents, with the allowance points while the cutting or grinding layer shows.
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    // The extras, mitre and label, then the edge line broken by the notches with the cutouts.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    virtual void CreateOutageView() {}
    virtual void CreateCutoutViews();
    virtual void DrawExtras(IVirtual2DCanvas& /*ACanvas*/) {}
    virtual TPointDouble AllowanceStartPoint() const;
    virtual TPointDouble AllowanceEndPoint() const;
    virtual void DrawCutting(IVirtual2DCanvas& ACanvas) { DrawAllowanceOutline(ACanvas, TLayerType::layCutting); }
    virtual void DrawGrinding(IVirtual2DCanvas& ACanvas) { DrawAllowanceOutline(ACanvas, TLayerType::layGrinding); }
    virtual void DrawAllowanceOutline(IVirtual2DCanvas& ACanvas, TLayerType ALayer);
    // 1 for a scaled view; the panel's width or height scale for a standardised straight edge.
    virtual double ScaleFactor() const;

    // The direction from StartPoint to EndPoint, in degrees.
    double EdgeAngle() const;
    TLineDouble EdgeLine() const;
    // A line parallel to the edge, the grinding allowance outside the glass, reaching 10000
    // world units each way from the middle of the edge.
    TLineDouble AllowanceLine() const;
    double InwardRotation() const;
    double OutwardRotation() const;
    // The neighbours in the panel view's ring of edge views; nullptr outside a panel view.
    TEdgeViewBase* NextEdgeView() const;
    TEdgeViewBase* PreviousEdgeView() const;
    // The panel view's grinding allowance; EkwDeveloperException outside a panel view.
    double GrindingAllowance() const;

    TCutoutViewList& Cutouts() const { return *FCutouts; }
    TEdgeMitreViewBase* EdgeMitre() const { return FEdgeMitre.get(); }
    TEdgeLabelTextView* EdgeLabel() const { return FEdgeLabel.get(); }
    TPointDouble EdgeLabelCentre() const;
    int EdgeLabelOrientation() const;

protected:
    // The panel view the edge belongs to; EkwDeveloperException without one.
    TGlassPanelViewBase& PanelView() const;
    // The edge line from APoint and the cutouts, drawn on the edge's layer.
    void DrawEdgeLine(IVirtual2DCanvas& ACanvas);
    // The straight allowance outline of steps in, fillets and cutout grinding lines.
    void DrawStraightAllowanceOutline(IVirtual2DCanvas& ACanvas, TLayerType ALayer);

private:
    TEdge* FEdge;
    TElbowLocation FElbowLocation;
    std::unique_ptr<TEdgeMitreViewBase> FEdgeMitre;
    std::unique_ptr<TEdgeLabelTextView> FEdgeLabel;
    std::unique_ptr<TCutoutViewList> FCutouts;
};

// Left, bottom, right, top and the four notch edges, with the outage view of the edge.
class TStraightEdgeViewBase : public TEdgeViewBase {
public:
    using TEdgeViewBase::TEdgeViewBase;
    ~TStraightEdgeViewBase() override;

    std::string ClassName() const override { return "TStraightEdgeViewBase"; }
    void WriteXml(TXmlNode ANode) const override;
    // The elbow height before the elbow, the rest after it, else the edge's length.
    double Length() const override;
    // The outage view's height, 0 without one.
    double Height() const override;
    double Rotation() const override;
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    double HeightRotation() const override;
    void CreateOutageView() override;
    void DrawExtras(IVirtual2DCanvas& ACanvas) override;

    // A new outage view of the class this edge view draws with.
    virtual std::unique_ptr<TOutageView> NewOutageView(TEdge* AEdge) = 0;
    TOutageView* OutageView() const { return FOutageView.get(); }
    // The straight length before scaling.
    double StraightLength() const;

private:
    std::unique_ptr<TOutageView> FOutageView;
};

class TStraightEdgeViewScaled : public TStraightEdgeViewBase {
public:
    using TStraightEdgeViewBase::TStraightEdgeViewBase;

    std::string ClassName() const override { return "TStraightEdgeViewScaled"; }
    std::unique_ptr<TOutageView> NewOutageView(TEdge* AEdge) override;
};

class TStraightEdgeViewStandardised : public TStraightEdgeViewBase {
public:
    using TStraightEdgeViewBase::TStraightEdgeViewBase;

    std::string ClassName() const override { return "TStraightEdgeViewStandardised"; }
    bool IsScaled() const override { return false; }
    std::unique_ptr<TOutageView> NewOutageView(TEdge* AEdge) override;
    // The scaled length, with the outage excess of the neighbouring edges for a right or top
    // edge so that the drawn outline closes.
    double Length() const override;
    // What the outage of AView is drawn longer than its scaled amount; AFlag turns the measure.
    double OutageExcess(const TStraightEdgeViewBase* AView, int AFlag) const;
};

// The rake and radius edges of the top corners.
class TRakeOrRadiusEdgeViewBase : public TEdgeViewBase {
public:
    using TEdgeViewBase::TEdgeViewBase;

    std::string ClassName() const override { return "TRakeOrRadiusEdgeViewBase"; }
    TPointDouble EndPoint() const override;
    double Rotation() const override;
    void Draw2D(IVirtual2DCanvas& ACanvas) override;
    TPointDouble AllowanceStartPoint() const override;
    TPointDouble AllowanceEndPoint() const override;
    void DrawCutting(IVirtual2DCanvas& ACanvas) override;
    void DrawGrinding(IVirtual2DCanvas& ACanvas) override;
    void DrawAllowanceOutline(IVirtual2DCanvas& ACanvas, TLayerType ALayer) override;

    virtual double CornerHeight() const = 0;
    virtual double CornerWidth() const = 0;

    bool IsLeft() const;
    bool IsRadiusEdge() const;
    // The top-left or top-right corner of the panel.
    TCorner& Corner() const;
    // The radius's box: top-left and bottom-right corners.
    TPointDouble ArcTopLeft() const;
    TPointDouble ArcBottomRight() const;
};

class TRakeOrRadiusEdgeViewScaled : public TRakeOrRadiusEdgeViewBase {
public:
    using TRakeOrRadiusEdgeViewBase::TRakeOrRadiusEdgeViewBase;

    std::string ClassName() const override { return "TRakeOrRadiusEdgeViewScaled"; }
    double CornerHeight() const override;
    double CornerWidth() const override;
};

class TRakeOrRadiusEdgeViewStandardised : public TRakeOrRadiusEdgeViewBase {
public:
    using TRakeOrRadiusEdgeViewBase::TRakeOrRadiusEdgeViewBase;

    std::string ClassName() const override { return "TRakeOrRadiusEdgeViewStandardised"; }
    bool IsScaled() const override { return false; }
    double CornerHeight() const override;
    double CornerWidth() const override;
};

// Builds an edge view of the class T and completes it.
template <class T>
std::unique_ptr<T> NewEdgeView(TkwViewObjectBase* AOwner, TEdge* AEdge, TElbowLocation AElbowLocation) {
    auto view = std::make_unique<T>(AOwner, AEdge, AElbowLocation);
    view->AfterConstruction();
    return view;
}

} // namespace vardell
