#pragma once
// The views of the cutouts placed on a glass edge. A cutout view belongs to the edge view that
// made it and turns the cutout's shape and its place on the edge into primitive views: the
// finished outline as its children, and the grinding outline in a separate container that only
// the edge's grinding outline draws. Every point is a function of the view, so each drawing
// recomputes it from the design.
//
// Every cutout view draws in one placement frame: a start and an end point on the edge line
// (sloped by an outage where the edge has one), the direction along the edge, the direction into
// the glass and the scale of the edge.

#include "views/PrimitiveViews.h"
#include "views/ShowerView.h"

#include "core/DualMode.h"

#include <memory>
#include <string>
#include <utility>

namespace vardell {

class TCutout;
class TCutoutOffsetDimensionView;
class TDimensionViewList;
class TEdgeCutoutViewBase;
class TEdgeViewBase;
class TGlassPanel;

// The half-length of the construction lines that project the cutout's ends onto the edge.
extern TkwDualModeValue ConstructionReach;

// An edge view's list of its cutout views; always on the cutout layer.
class TCutoutViewList : public TkwViewObjectContainer {
public:
    using TkwViewObjectContainer::TkwViewObjectContainer;

    std::string ClassName() const override { return "TCutoutViewList"; }
    TLayerType LayerType() const override { return TLayerType::layCutouts; }
};

// The grinding primitives of one cutout view; always on the grinding cutout layer. In an inset
// view it also names the inset's sub-cutout, whose own grinding container is drawn after it.
class TGrindingCutoutContainer : public TkwViewObjectContainer {
public:
    using TkwViewObjectContainer::TkwViewObjectContainer;

    std::string ClassName() const override { return "TGrindingCutoutContainer"; }
    TLayerType LayerType() const override { return TLayerType::layGrindingCutouts; }

    TEdgeCutoutViewBase* SubCutout() const { return FSubCutout; }
    void SetSubCutout(TEdgeCutoutViewBase* AValue) { FSubCutout = AValue; }

private:
    TEdgeCutoutViewBase* FSubCutout = nullptr;
};

// What every cutout view shares: the cutout, its offset dimension, its grinding container and
// the placement frame. A cutout view is made by MakeCutoutView (or CreateCutoutView), which runs
// AfterConstruction once the object is complete.
class TCutoutViewBase : public TkwViewObjectContainer {
public:
    // ACutout must be given: without it EkwDeveloperException.
    TCutoutViewBase(TkwViewObjectBase* AOwner, TCutout* ACutout);
    ~TCutoutViewBase() override;

    std::string ClassName() const override { return "TCutoutViewBase"; }

    // Makes the grinding container, the primitives, and (unless the view is an inset's
    // sub-cutout) the dimensions.
    void AfterConstruction();

    TCutout& Cutout() const { return *FCutout; }
    TCutoutOffsetDimensionView* DimensionView() const { return FDimensionView; }
    TGrindingCutoutContainer& GrindingContainer() const { return *FGrindingContainer; }

    // The centre of the distinct label: just outside the glass at the middle of the cutout.
    virtual TPointDouble LabelCentre() const;
    // The grinding container (and the sub-cutout's) while the grinding cutout layer is visible.
    virtual void DrawGrindingOutline(IVirtual2DCanvas& ACanvas);

    // Hit tests treat a cutout view as one box.
    bool OverlapAsWhole() const override { return true; }
    // The edge view's.
    bool IsScaled() const override;
    // 0 when the cutout has no extent along the edge, else that extent scaled; every kind with
    // an extent gives its own.
    double Length() const override;
    // The share of the edge's outage rise that falls on the cutout.
    double Height() const override;
    // The cutout's start and end, projected along the inward direction onto the edge line.
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    // The edge's own slope when cutouts are drawn perpendicular to the edge, else the edge
    // view's nominal direction.
    double Rotation() const override;
    double HeightRotation() const override;

    // The placement frame.
    TEdgeViewBase& EdgeView() const;
    // The edge view's panel view's panel; nullptr without a panel view.
    TGlassPanel* GlassPanel() const;
    // The whole panel edge view the edge view belongs to; EkwDeveloperException without one.
    const TkwViewObjectBase& PanelEdgeView() const;
    double ScaleFactor() const;
    double DrawnEdgeLength() const;
    bool CutoutsPerpendicular() const;
    double InwardRotation() const;
    double OutwardRotation() const;
    double CentreOffset() const;
    double CentreOffsetFromEnd() const;
    TPointDouble RawStartPoint() const;
    TPointDouble RawEndPoint() const;
    // The reference points of the placement: the edge view's ends, or the whole panel edge's
    // for the segments of an elbow edge that do not touch the cutout's measuring end.
    TPointDouble ReferenceStartPoint() const;
    TPointDouble ReferenceEndPoint() const;
    // The start and end projected onto the edge view's allowance line.
    TPointDouble GrindingStartPoint() const;
    TPointDouble GrindingEndPoint() const;
    // Whether the points marked to follow the outage are moved by the cutout's height.
    bool FollowsOutage() const;
    // APoint moved AHeight along the height rotation when the cutout follows the outage.
    TPointDouble PlusHeight(const TPointDouble& APoint) const;
    // The offset dimension's list in the panel view for the edge type; nullptr for rake and
    // radius edges and without a panel view.
    TDimensionViewList* CutoutDimensionList() const;
    // The panel view's grinding allowance: what a grinding circle is smaller than its hole.
    // EkwDeveloperException outside a panel view.
    virtual double GrindingAllowance() const;
    // Whether the view is an inset's sub-cutout: another cutout view is among its owners.
    bool IsSubCutout() const;

    // The box of a circle: top-left and bottom-right corners in world axes.
    static TPointDouble CircleTopLeft(const TPointDouble& APoint, double ARadius);
    static TPointDouble CircleBottomRight(const TPointDouble& APoint, double ARadius);

protected:
    virtual void CreatePrimitives();
    virtual void CreateDimensions();

    // Adds a primitive (owned by the view) to the view's children or its grinding container.
    template <class T, class... TArgs>
    T* AddPrimitive(TArgs&&... AArgs) {
        return Children().Add(std::make_unique<T>(this, std::forward<TArgs>(AArgs)...));
    }
    template <class T, class... TArgs>
    T* AddGrindingPrimitive(TArgs&&... AArgs) {
        return FGrindingContainer->Children().Add(std::make_unique<T>(this, std::forward<TArgs>(AArgs)...));
    }
    // Points projected along the inward direction onto a line of the edge view.
    TPointDouble ProjectOntoLine(const TPointDouble& APoint, const TLineDouble& ALine) const;

private:
    TCutout* FCutout;
    TCutoutOffsetDimensionView* FDimensionView = nullptr;
    std::unique_ptr<TGrindingCutoutContainer> FGrindingContainer;
};

// The cutouts that do not open on the edge: holes.
class THoleCutoutViewBase : public TCutoutViewBase {
public:
    using TCutoutViewBase::TCutoutViewBase;

    std::string ClassName() const override { return "THoleCutoutViewBase"; }
    // Whether the view writes the diameter text of its first hole.
    virtual bool ShowDiameterText() const { return true; }

    // Where the holes are laid out from: the end point for a flipped cutout, else the start.
    TPointDouble HolesOrigin() const;
};

// The cutouts that open on the edge. The edge line is broken from its start to its end. The sub-
// cutout of an inset takes its start and end from the inset instead of the placement frame.
class TEdgeCutoutViewBase : public TCutoutViewBase {
public:
    // AStartPoint and AEndPoint are empty for a cutout drawn on its own.
    TEdgeCutoutViewBase(TkwViewObjectBase* AOwner, TCutout* ACutout, TPointDoubleMethod AStartPoint = nullptr,
                        TPointDoubleMethod AEndPoint = nullptr);

    std::string ClassName() const override { return "TEdgeCutoutViewBase"; }
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;

private:
    TPointDoubleMethod FStartPoint;
    TPointDoubleMethod FEndPoint;
};

// The finish label of an edge; it moves past a cutout it would overlap.
class TEdgeLabelTextView : public TTextViewBase {
public:
    using TTextViewBase::TTextViewBase;

    std::string ClassName() const override { return "TEdgeLabelTextView"; }
    TLayerType LayerType() const override { return TLayerType::layEdgeLabels; }
    TPointDouble TextPosition(IVirtual2DCanvas& ACanvas) override;
};

// The diameter of a hole, written in small type inside the glass beyond the hole.
class THoleDiameterTextView : public TTextViewBase {
public:
    THoleDiameterTextView(TkwViewObjectBase* AOwner, THoleView* AHole, std::string AText, TPointDoubleMethod ACentre);

    std::string ClassName() const override { return "THoleDiameterTextView"; }
    TLayerType LayerType() const override { return TLayerType::layCutoutDimensions; }
    void SetupFont(IVirtual2DCanvas& ACanvas) override;
    TPointDouble TextPosition(IVirtual2DCanvas& ACanvas) override;

    THoleView* Hole() const { return FHole; }

private:
    THoleView* FHole;
};

// The panel's stamp text; it moves off a cutout or another object it would overlap.
class TGlassLogoTextView : public TTextViewBase {
public:
    using TTextViewBase::TTextViewBase;

    std::string ClassName() const override { return "TGlassLogoTextView"; }
    TLayerType LayerType() const override { return TLayerType::layGlassLogo; }
    TPointDouble TextPosition(IVirtual2DCanvas& ACanvas) override;
};

// Makes a cutout view of the class T and builds it.
template <class T, class... TArgs>
std::unique_ptr<T> MakeCutoutView(TArgs&&... AArgs) {
    auto view = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
    view->AfterConstruction();
    return view;
}

// The view of the class the cutout's inset type and kind call for, built, owned by AOwner (the
// edge view). A kind without a view raises EkwDeveloperException "Cutout View type not
// supported!".
std::unique_ptr<TCutoutViewBase> CreateCutoutView(TkwViewObjectBase* AOwner, TCutout* ACutout);

} // namespace vardell
