#pragma once
// A rig for the cutout views: a real design panel, cutouts placed on its edges by hand, and one
// edge view with a fixed start, end and direction inside a panel view with a fixed grinding
// allowance, so the placement of a cutout can be checked against numbers worked out by hand.

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "views/CutoutViews.h"
#include "views/EdgeViews.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vardell {

// A panel view with a fixed grinding allowance and no ring of its own: the rig adds its edge view.
class TRigPanelView : public TGlassPanelViewBase {
public:
    TRigPanelView(TGlassPanel* APanel, double AGrindingAllowance, bool AScaled)
        : TGlassPanelViewBase(nullptr, APanel)
        , FGrindingAllowance(AGrindingAllowance)
        , FScaled(AScaled) {}
    bool IsScaled() const override { return FScaled; }
    TLayerType LayerType() const override { return TLayerType::layGlassPanel; }
    std::unique_ptr<TEdgeViewBase> NewEdgeViewOf(TkwViewObjectBase*, TEdge*, TElbowLocation) override {
        return nullptr;
    }
    std::unique_ptr<TPanelCornerView> NewCornerView(TkwViewObjectBase*, TCorner*) override { return nullptr; }
    std::unique_ptr<TkwViewObjectBase> NewTopDownView() override { return nullptr; }
    double GrindingAllowance() const override { return FGrindingAllowance; }

private:
    double FGrindingAllowance;
    bool FScaled;
};

// An edge view from a fixed start to a fixed end, with a nominal direction, length and rise.
class TRigEdgeView : public TEdgeViewBase {
public:
    TRigEdgeView(TkwViewObjectBase* AOwner, TEdge* AEdge, TPointDouble AStart, TPointDouble AEnd, double ARotation,
                 double ALength, double AHeight)
        : TEdgeViewBase(AOwner, AEdge, TElbowLocation::elNone)
        , FStart(AStart)
        , FEnd(AEnd)
        , FRotation(ARotation)
        , FLength(ALength)
        , FHeight(AHeight) {}
    TPointDouble StartPoint() const override { return FStart; }
    TPointDouble EndPoint() const override { return FEnd; }
    double Rotation() const override { return FRotation; }
    double Length() const override { return FLength; }
    double Height() const override { return FHeight; }

private:
    TPointDouble FStart;
    TPointDouble FEnd;
    double FRotation;
    double FLength;
    double FHeight;
};

class TCutoutViewRig : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        TextHeightM = TkwDualModeValue::Create(4);
        TextWidthM = TkwDualModeValue::Create(6);
        ArrowSize = TkwDualModeValue::Create(2);
        HalfArrowSize = TkwDualModeValue::Create(1);
        DoubleTextHeight = TkwDualModeValue::Create(8);
    }
    void TearDown() override {
        PanelView.reset();
        TShowerTest::TearDown();
    }

    // A cutout of the kind placed by hand on the edge, AOffset (mm) from the side.
    TCutout* AddCutout(TEdge* AEdge, TCutoutType AType, TOffsetPosition ASide, double AOffset) {
        auto cutout = NewManualCutout(*Shower, AEdge, AType, ASide, AOffset);
        return Shower->ManuallyAddedCutouts().Add(std::move(cutout));
    }
    template <class TProperties>
    static TProperties& Props(TCutout* ACutout) {
        auto* properties = dynamic_cast<TProperties*>(ACutout->Properties());
        EXPECT_NE(properties, nullptr);
        return *properties;
    }
    // The edge's length (mm) as the design holds it.
    static void SetEdgeLength(TEdge* AEdge, double ALength) { AEdge->Length().SetValue(ALength); }

    // Builds the panel view with the edge view of AEdge and its cutout views.
    TRigEdgeView& Build(TEdge* AEdge, TPointDouble AStart, TPointDouble AEnd, double ARotation, double ALength,
                        double AHeight = 0, double AGrindingAllowance = 0, bool AScaled = true) {
        PanelView = std::make_unique<TRigPanelView>(Panel, AGrindingAllowance, AScaled);
        EdgeView = PanelView->Children().Add(
            std::make_unique<TRigEdgeView>(PanelView.get(), AEdge, AStart, AEnd, ARotation, ALength, AHeight));
        EdgeView->AfterConstruction();
        return *EdgeView;
    }
    // A bottom edge of 1000 mm from (0, 0) along +X.
    TRigEdgeView& BuildBottom(double AGrindingAllowance = 0) {
        TEdge* edge = Panel->BottomEdge();
        SetEdgeLength(edge, 1000);
        return Build(edge, PointDouble(0, 0), PointDouble(1000, 0), 0, 1000, 0, AGrindingAllowance);
    }
    template <class TView = TCutoutViewBase>
    TView& View(int AIndex = 0) {
        auto* view = dynamic_cast<TView*>(EdgeView->Cutouts().Children().Items(AIndex));
        EXPECT_NE(view, nullptr);
        return *view;
    }
    int ViewCount() const { return EdgeView->Cutouts().Children().Count(); }

    // The calls of AMethod (e.g. "Ellipse") made on the canvas.
    static std::vector<TCanvasCall> CallsOf(TRecordingCanvas& ACanvas, const std::string& AMethod) {
        return CallsNamed(ACanvas.Calls(), AMethod);
    }

    TGlassPanel* Panel = nullptr;
    std::unique_ptr<TRigPanelView> PanelView;
    TRigEdgeView* EdgeView = nullptr;

private:
    TSavedTextMetrics FSavedMetrics;
};

} // namespace vardell
