#pragma once
// The view of one glass panel: the ring of corner and edge views (with their cutouts, mitres and
// labels), the dimension lists around the panel, the top-down view of mitred sides, the glass
// logo and the common edge-finish and hole texts, and for cutting files the cutting outline and
// the grinding lines. The scaled kind draws true proportions; the standardised kind stretches a
// short side through the panel's drawing scales.

#include "views/EdgeViews.h"
#include "views/ShowerView.h"

#include "core/DualMode.h"
#include "core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class IDXFAllowances;
class TCorner;
class TDimensionViewList;
class TEdge;
class TGlassPanel;
class TGlassPanelEdgeContainer;
class TPanelCornerView;
class TPanelEdgeView;
class TStraightEdgeViewBase;
class TZRValue;

// The standardised views' fixed grinding allowance, and the logo's inset from its corner.
extern TkwDualModeValue StandardisedGrindingAllowance;
extern TkwDualModeValue GlassLogoInset;

// The eight dimension lists of a panel, its children in the order bottom, bottom cutouts,
// right, right cutouts, top, top cutouts, left, left cutouts.
class TDimensionViewListContainer : public TkwViewObjectContainer {
public:
    explicit TDimensionViewListContainer(TkwViewObjectBase* AOwner);

    std::string ClassName() const override { return "TDimensionViewListContainer"; }
    TLayerType LayerType() const override { return TLayerType::layEdge; }

    TDimensionViewList& Left() const { return *FLeft; }
    TDimensionViewList& LeftCutouts() const { return *FLeftCutouts; }
    TDimensionViewList& Bottom() const { return *FBottom; }
    TDimensionViewList& BottomCutouts() const { return *FBottomCutouts; }
    TDimensionViewList& Right() const { return *FRight; }
    TDimensionViewList& RightCutouts() const { return *FRightCutouts; }
    TDimensionViewList& Top() const { return *FTop; }
    TDimensionViewList& TopCutouts() const { return *FTopCutouts; }

private:
    TDimensionViewList* FLeft;
    TDimensionViewList* FLeftCutouts;
    TDimensionViewList* FBottom;
    TDimensionViewList* FBottomCutouts;
    TDimensionViewList* FRight;
    TDimensionViewList* FRightCutouts;
    TDimensionViewList* FTop;
    TDimensionViewList* FTopCutouts;
};

class TGlassPanelViewBase : public TkwViewObjectContainer {
public:
    // The view is built by AfterConstruction, which NewPanelView calls; building it without a
    // panel or with no data cache installed raises EkwDeveloperException.
    TGlassPanelViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel);
    ~TGlassPanelViewBase() override;

    virtual void AfterConstruction();

    std::string ClassName() const override { return "TGlassPanelViewBase"; }
    TLayerType LayerType() const override { return TLayerType::layGlassPanel; }
    // The root view's.
    bool IsScaled() const override;
    TkwViewObjectBase* GetObjectAtXY(double /*AX*/, double /*AY*/) override { return nullptr; }
    double Length() const override { return 0; }
    // The framework's start, moved 200 along +X when not first in its list.
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    double Rotation() const override;
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    // The children on the panel layer, then the cutting outline and the grinding lines.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    // What the two kinds give; the base itself is no kind and raises EkwDeveloperException.
    // A complete edge view of the kind's class for the edge type.
    virtual std::unique_ptr<TEdgeViewBase> NewEdgeViewOf(TkwViewObjectBase* AOwner, TEdge* AEdge,
                                                         TElbowLocation AElbowLocation);
    // A complete corner view of the kind's class.
    virtual std::unique_ptr<TPanelCornerView> NewCornerView(TkwViewObjectBase* AOwner, TCorner* ACorner);
    // A complete top-down view of the kind's class for the panel.
    virtual std::unique_ptr<TkwViewObjectBase> NewTopDownView();
    virtual double GrindingAllowance() const;

    TGlassPanel* GlassPanel() const { return FGlassPanel; }
    // The panel; EkwDeveloperException for a view made without one.
    TGlassPanel& Panel() const;
    const std::shared_ptr<IDXFAllowances>& Allowances() const { return FAllowances; }
    // nullptr until the view has made them.
    TDimensionViewListContainer* DimensionContainer() const { return FDimensionContainer; }
    // The container whose corners the dimension lists start from: the ring of edges.
    TkwViewObjectContainer* EdgeContainer() const { return FEdgeContainer; }
    TGlassPanelEdgeContainer* EdgeRing() const { return FEdgeRing; }
    // Every edge view of the ring, in ring order.
    const std::vector<TEdgeViewBase*>& Edges() const { return FEdges; }
    // The first edge view of the type in the ring, or nullptr.
    TEdgeViewBase* GetEdgeView(TEdgeType AEdgeType) const;

    TStraightEdgeViewBase* TopEdge() const { return FTopEdge; }
    TStraightEdgeViewBase* BottomEdge() const { return FBottomEdge; }
    TPanelEdgeView* LeftEdge() const { return FLeftEdge; }
    TPanelEdgeView* RightEdge() const { return FRightEdge; }
    TStraightEdgeViewBase* NotchLeftHorzEdge() const { return FNotchLeftHorzEdge; }
    TStraightEdgeViewBase* NotchLeftVertEdge() const { return FNotchLeftVertEdge; }
    TStraightEdgeViewBase* NotchRightHorzEdge() const { return FNotchRightHorzEdge; }
    TStraightEdgeViewBase* NotchRightVertEdge() const { return FNotchRightVertEdge; }
    TPanelCornerView* BottomLeftCorner() const { return FBottomLeftCorner; }
    TPanelCornerView* BottomRightCorner() const { return FBottomRightCorner; }
    TPanelCornerView* TopLeftCorner() const { return FTopLeftCorner; }
    TPanelCornerView* TopRightCorner() const { return FTopRightCorner; }

    double BottomWidth() const;
    double TopWidth() const;
    TPointDouble AllEdgesTextCentre() const;
    TPointDouble HolesTextCentre() const;
    TPointDouble GlassLogoCentre() const;
    // Draws the cut size of the glass on the cutting layer.
    void DrawCutting(IVirtual2DCanvas& ACanvas);

protected:
    void SetEdgeContainer(TkwViewObjectContainer* AValue) { FEdgeContainer = AValue; }

private:
    friend class TGlassPanelEdgeContainer;
    TGlassPanel* FGlassPanel;
    std::shared_ptr<IDXFAllowances> FAllowances;
    TDimensionViewListContainer* FDimensionContainer = nullptr;
    TkwViewObjectContainer* FEdgeContainer = nullptr;
    TGlassPanelEdgeContainer* FEdgeRing = nullptr;
    std::vector<TEdgeViewBase*> FEdges;
    TStraightEdgeViewBase* FTopEdge = nullptr;
    TStraightEdgeViewBase* FBottomEdge = nullptr;
    TPanelEdgeView* FLeftEdge = nullptr;
    TPanelEdgeView* FRightEdge = nullptr;
    TStraightEdgeViewBase* FNotchLeftHorzEdge = nullptr;
    TStraightEdgeViewBase* FNotchLeftVertEdge = nullptr;
    TStraightEdgeViewBase* FNotchRightHorzEdge = nullptr;
    TStraightEdgeViewBase* FNotchRightVertEdge = nullptr;
    TPanelCornerView* FBottomLeftCorner = nullptr;
    TPanelCornerView* FBottomRightCorner = nullptr;
    TPanelCornerView* FTopLeftCorner = nullptr;
    TPanelCornerView* FTopRightCorner = nullptr;
};

class TGlassPanelViewScaled : public TGlassPanelViewBase {
public:
    using TGlassPanelViewBase::TGlassPanelViewBase;

    std::string ClassName() const override { return "TGlassPanelViewScaled"; }
    std::unique_ptr<TEdgeViewBase> NewEdgeViewOf(TkwViewObjectBase* AOwner, TEdge* AEdge,
                                                 TElbowLocation AElbowLocation) override;
    std::unique_ptr<TPanelCornerView> NewCornerView(TkwViewObjectBase* AOwner, TCorner* ACorner) override;
    std::unique_ptr<TkwViewObjectBase> NewTopDownView() override;
    // The account's grinding allowance for the glass thickness, 0 without an entry.
    double GrindingAllowance() const override;
};

class TGlassPanelViewStandardised : public TGlassPanelViewBase {
public:
    using TGlassPanelViewBase::TGlassPanelViewBase;

    std::string ClassName() const override { return "TGlassPanelViewStandardised"; }
    std::unique_ptr<TEdgeViewBase> NewEdgeViewOf(TkwViewObjectBase* AOwner, TEdge* AEdge,
                                                 TElbowLocation AElbowLocation) override;
    std::unique_ptr<TPanelCornerView> NewCornerView(TkwViewObjectBase* AOwner, TCorner* ACorner) override;
    std::unique_ptr<TkwViewObjectBase> NewTopDownView() override;
    // Always 0.375 in / 10 mm.
    double GrindingAllowance() const override;
};

// The ring of corner views and panel edge views, counter-clockwise from the bottom-left corner.
class TGlassPanelEdgeContainer : public TkwViewObjectContainer {
public:
    explicit TGlassPanelEdgeContainer(TGlassPanelViewBase* AOwner);

    // Builds the ring and sets the panel view's shortcuts.
    void AfterConstruction();

    std::string ClassName() const override { return "TGlassPanelEdgeContainer"; }
    TLayerType LayerType() const override { return TLayerType::layEdge; }
    // The dimension container's start, so both share the panel view's start point.
    TPointDouble StartPoint() const override;
    TEdgeViewBase* GetEdgeView(TEdgeType AEdgeType) const;

private:
    TGlassPanelViewBase& PanelView() const { return *FPanelView; }
    TGlassPanelViewBase* FPanelView;
};

// A container whose children are edge views.
class TEdgeViewContainer : public TkwViewObjectContainer {
public:
    using TkwViewObjectContainer::TkwViewObjectContainer;

    // Creates the edge views, then the dimension views.
    virtual void AfterConstruction();

    std::string ClassName() const override { return "TEdgeViewContainer"; }
    virtual void CreateDimensionViews() {}
    virtual void CreateEdgeViews() {}
    virtual void DrawCutting(IVirtual2DCanvas& /*ACanvas*/) {}
    // The first child edge view of the type, or nullptr.
    TEdgeViewBase* GetEdgeView(TEdgeType AEdgeType) const;
    // The first and last child edge views; nullptr without children.
    TEdgeViewBase* FirstEdgeView() const;
    TEdgeViewBase* LastEdgeView() const;

protected:
    // The panel view; EkwDeveloperException without one.
    TGlassPanelViewBase& PanelView() const;
};

// One corner of the panel with its notch, rake or radius edge views.
class TPanelCornerView : public TEdgeViewContainer {
public:
    // ACorner must be given: otherwise EkwDeveloperException.
    TPanelCornerView(TkwViewObjectBase* AOwner, TCorner* ACorner);

    std::string ClassName() const override { return "TPanelCornerView"; }
    void WriteXml(TXmlNode ANode) const override;
    void CreateDimensionViews() override;
    void CreateEdgeViews() override;
    // The notch bridged with its square corner, or the rake or radius edge's cutting line.
    void DrawCutting(IVirtual2DCanvas& ACanvas) override;

    TCorner& Corner() const { return *FCorner; }
    // The corner's horizontal and vertical edge views (the same for a rake or radius); nullptr
    // for a normal corner.
    TEdgeViewBase* HorzEdgeView() const;
    TEdgeViewBase* VertEdgeView() const;
    // The values the corner's dimensions show; nullptr for a normal corner.
    const TZRValue* HorzDimensionValue() const;
    const TZRValue* VertDimensionValue() const;
    // The dimension lists of the corner's location; EkwDeveloperException for another location.
    TDimensionViewList& HorzDimensionList() const;
    TDimensionViewList& VertDimensionList() const;
    // VertEdgeView when AEdgeView is HorzEdgeView, else HorzEdgeView.
    TEdgeViewBase* OtherEdgeView(const TEdgeViewBase* AEdgeView) const;

protected:
    // Height of the corner with the correction for an inward outage of the horizontal notch
    // edge, before any scaling.
    double ScaledHeight() const;
    double ScaledLength() const;

private:
    TCorner* FCorner;
};

class TPanelCornerViewScaled : public TPanelCornerView {
public:
    using TPanelCornerView::TPanelCornerView;

    std::string ClassName() const override { return "TPanelCornerViewScaled"; }
    double Length() const override;
    double Height() const override;
};

class TPanelCornerViewStandardised : public TPanelCornerView {
public:
    using TPanelCornerView::TPanelCornerView;

    std::string ClassName() const override { return "TPanelCornerViewStandardised"; }
    bool IsScaled() const override { return false; }
    double Length() const override;
    double Height() const override;
};

// One of the four main edges of the panel: one edge view, or two for the segments of an elbow.
class TPanelEdgeView : public TEdgeViewContainer {
public:
    // AEdge must be given: otherwise EkwDeveloperException.
    TPanelEdgeView(TkwViewObjectBase* AOwner, TEdge* AEdge);

    std::string ClassName() const override { return "TPanelEdgeView"; }
    double Rotation() const override;
    void WriteXml(TXmlNode ANode) const override;
    void CreateDimensionViews() override;
    void CreateEdgeViews() override;
    // Straight across an inward outage, else each edge view's cutting line.
    void DrawCutting(IVirtual2DCanvas& ACanvas) override;

    TEdge& Edge() const { return *FEdge; }
    // The left, bottom, right or top list of the panel's dimension container.
    TDimensionViewList& DimensionList() const;

private:
    TEdge* FEdge;
};

// Builds a panel view of the class T and completes it.
template <class T>
std::unique_ptr<T> NewPanelView(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel) {
    auto view = std::make_unique<T>(AOwner, AGlassPanel);
    view->AfterConstruction();
    return view;
}

} // namespace vardell
