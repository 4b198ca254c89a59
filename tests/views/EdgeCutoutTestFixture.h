#pragma once
// A fixture for the notch and inset views: a real design's side panel whose bottom edge carries
// the cutouts, drawn by a stand-in edge view from (0, 0) along +X inside a stand-in panel view
// that answers a fixed grinding allowance. A cutout placed with its start at X = 200 has S =
// (200, 0), the edge direction 0 and the inward direction 90.

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/Raise.h"
#include "views/CutoutViews.h"
#include "views/EdgeCutoutViews.h"
#include "views/EdgeViews.h"
#include "views/InsetCutoutViews.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vardell {

// A panel view that is never built: it only answers whether it is scaled and its allowance.
class TCutoutTestPanelView : public TGlassPanelViewBase {
public:
    TCutoutTestPanelView(TGlassPanel* APanel, bool AScaled, double AAllowance)
        : TGlassPanelViewBase(nullptr, APanel)
        , FScaled(AScaled)
        , FAllowance(AAllowance) {}

    bool IsScaled() const override { return FScaled; }
    double GrindingAllowance() const override { return FAllowance; }
    std::unique_ptr<TEdgeViewBase> NewEdgeViewOf(TkwViewObjectBase*, TEdge*, TElbowLocation) override {
        RaiseDeveloperError("not in this test");
    }
    std::unique_ptr<TPanelCornerView> NewCornerView(TkwViewObjectBase*, TCorner*) override {
        RaiseDeveloperError("not in this test");
    }
    std::unique_ptr<TkwViewObjectBase> NewTopDownView() override { RaiseDeveloperError("not in this test"); }

private:
    bool FScaled;
    double FAllowance;
};

// An edge view with a fixed start, length, direction and rise, standing in for a panel's edge.
class TCutoutTestEdgeView : public TEdgeViewBase {
public:
    TCutoutTestEdgeView(TkwViewObjectBase* AOwner, TEdge* AEdge, double ALength, double AHeight)
        : TEdgeViewBase(AOwner, AEdge, TElbowLocation::elNone)
        , FLength(ALength)
        , FHeight(AHeight) {}
    TPointDouble StartPoint() const override { return PointDouble(0, 0); }
    double Length() const override { return FLength; }
    double Height() const override { return FHeight; }
    double Rotation() const override { return 0; }
    double HeightRotation() const override { return 90; }
    TLayerType LayerType() const override { return TLayerType::layEdge; }

private:
    double FLength;
    double FHeight;
};

class TEdgeCutoutViewTest : public TShowerTest {
protected:
    static constexpr double cAllowance = 2;

    void SetUp() override {
        TShowerTest::SetUp();
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 1000, 1900);
        Edge = Panel->BottomEdge();
    }
    void TearDown() override {
        EdgeView.reset();
        PanelView.reset();
        TShowerTest::TearDown();
    }

    // The stand-in views; a standardised panel view draws the edge AScale times its length.
    void MakeViews(bool AScaled = true, double AScale = 1, double AEdgeHeight = 0) {
        EdgeView.reset();
        PanelView = std::make_unique<TCutoutTestPanelView>(Panel, AScaled, cAllowance);
        const double length = AScaled ? 1000 : AScale * Edge->Length().Value();
        EdgeView = std::make_unique<TCutoutTestEdgeView>(PanelView.get(), Edge, length, AEdgeHeight);
    }

    // A cutout of the kind on the bottom edge, its centre AOffset from the left; its shape is set
    // by the caller.
    TCutout& AddCutout(TCutoutType AType, double AOffset, TCutoutInsetType AInset = TCutoutInsetType::citNone) {
        TCutout* cutout = Shower->ManuallyAddedCutouts().Add(std::make_unique<TCutout>(Shower.get()));
        cutout->SetCutoutType(AType);
        cutout->SetInsetType(AInset);
        cutout->SetEdge(Edge);
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout->SetOffsetPosition(TOffsetPosition::opFromLeft);
        cutout->SetOffsetAmount(TLength(AOffset));
        return *cutout;
    }
    template <class TShape>
    static TShape& Shape(TCutout& ACutout) {
        auto* shape = dynamic_cast<TShape*>(ACutout.Properties());
        if (shape == nullptr) {
            throw std::logic_error("the cutout's shape is not the one the test sets");
        }
        return *shape;
    }
    template <class TInset>
    static TInset& Inset(TCutout& ACutout) {
        auto* inset = dynamic_cast<TInset*>(ACutout.Inset());
        if (inset == nullptr) {
            throw std::logic_error("the cutout's inset is not the one the test sets");
        }
        return *inset;
    }

    // A view of the class for the cutout, in the edge view's cutout list.
    template <class TView>
    TView& AddView(TCutout& ACutout) {
        if (!EdgeView) {
            MakeViews();
        }
        return *EdgeView->Cutouts().Children().Add(MakeCutoutView<TView>(EdgeView.get(), &ACutout));
    }

    // The lines, arcs, circles and texts drawn by ADraw on a canvas of the standard layers.
    template <class TDraw>
    std::vector<TCanvasCall> Drawn(TStandardLayer AStandard, TDraw&& ADraw) {
        TRecordingCanvas canvas(AStandard);
        ADraw(canvas);
        EXPECT_TRUE(canvas.Balanced());
        return Shapes(canvas);
    }
    static std::vector<TCanvasCall> Shapes(TRecordingCanvas& ACanvas) {
        std::vector<TCanvasCall> result;
        for (const TCanvasCall& call : ACanvas.Calls()) {
            if (call.Method == "Line" || call.Method == "Arc" || call.Method == "Ellipse" ||
                call.Method == "TextOut" || call.Method == "EllipticArc") {
                result.push_back(call);
            }
        }
        return result;
    }
    // The finished outline of the view on the CAD panel layers.
    std::vector<TCanvasCall> Finished(TCutoutViewBase& AView) {
        return Drawn(TStandardLayer::slCADPanel, [&](TRecordingCanvas& ACanvas) { AView.Draw2D(ACanvas); });
    }
    // The grinding outline of the view on the grinding layers with cutouts.
    std::vector<TCanvasCall> Grinding(TCutoutViewBase& AView) {
        return Drawn(TStandardLayer::slDXFGrindingWithCutouts,
                     [&](TRecordingCanvas& ACanvas) { AView.DrawGrindingOutline(ACanvas); });
    }

    TGlassPanel* Panel = nullptr;
    TEdge* Edge = nullptr;
    std::unique_ptr<TCutoutTestPanelView> PanelView;
    std::unique_ptr<TCutoutTestEdgeView> EdgeView;
};

// The message of the developer error AAction raises without its head; empty when it raises none.
template <class TAction>
std::string DeveloperError(TAction&& AAction) {
    try {
        AAction();
    } catch (const EkwDeveloperException& error) {
        const std::string head = EkwDeveloperException("").Message();
        const std::string message = error.Message();
        return message.rfind(head, 0) == 0 ? message.substr(head.size()) : message;
    }
    return {};
}

// A line or arc expected on the canvas: the method and its points.
struct TExpectedShape {
    std::string Method;
    std::vector<TPointDouble> Points;
};

inline TExpectedShape ELine(double AX1, double AY1, double AX2, double AY2) {
    return {"Line", {PointDouble(AX1, AY1), PointDouble(AX2, AY2)}};
}
// An arc of the circle about (ACX, ACY) with radius AR, counter-clockwise from P to Q.
inline TExpectedShape EArc(double ACX, double ACY, double AR, double APX, double APY, double AQX, double AQY) {
    return {"Arc",
            {PointDouble(ACX - AR, ACY + AR), PointDouble(ACX + AR, ACY - AR), PointDouble(APX, APY),
             PointDouble(AQX, AQY)}};
}
inline TExpectedShape ECircle(double ACX, double ACY, double AR) {
    return {"Ellipse", {PointDouble(ACX - AR, ACY + AR), PointDouble(ACX + AR, ACY - AR)}};
}

// The recorded calls are the expected shapes, in order, within 1e-9.
inline void ExpectShapes(const std::vector<TCanvasCall>& AActual, const std::vector<TExpectedShape>& AExpected) {
    ASSERT_EQ(AActual.size(), AExpected.size());
    for (size_t index = 0; index < AActual.size(); ++index) {
        SCOPED_TRACE("shape " + std::to_string(index));
        EXPECT_EQ(AActual[index].Method, AExpected[index].Method);
        ASSERT_EQ(AActual[index].Points.size(), AExpected[index].Points.size());
        for (size_t point = 0; point < AActual[index].Points.size(); ++point) {
            EXPECT_NEAR(AActual[index].Points[point].X, AExpected[index].Points[point].X, 1e-9) << "point " << point;
            EXPECT_NEAR(AActual[index].Points[point].Y, AExpected[index].Points[point].Y, 1e-9) << "point " << point;
        }
    }
}

// The calls without their texts.
inline std::vector<TCanvasCall> WithoutTexts(const std::vector<TCanvasCall>& ACalls) {
    std::vector<TCanvasCall> result;
    for (const TCanvasCall& call : ACalls) {
        if (call.Method != "TextOut") {
            result.push_back(call);
        }
    }
    return result;
}

// The layers of the recorded calls.
inline std::vector<TLayerType> LayersOf(const std::vector<TCanvasCall>& ACalls) {
    std::vector<TLayerType> result;
    for (const TCanvasCall& call : ACalls) {
        result.push_back(call.Layer);
    }
    return result;
}

// --- Every cutout kind on a real panel ------------------------------------------------------

// One cutout kind of the view-class table, with its inset.
struct TCutoutKindCase {
    TCutoutType Kind;
    TCutoutInsetType Inset;

    std::string Name() const {
        return "kind " + std::to_string(static_cast<int>(Kind)) + ", inset " + std::to_string(static_cast<int>(Inset));
    }
    // A plain round notch cannot be drawn on a grinding layer; inside an inset it can.
    bool RefusesGrinding() const { return Kind == TCutoutType::ctRound && Inset == TCutoutInsetType::citNone; }
};

// Every kind of the view-class table: the hole kinds, the notch kinds, and every inset over the
// kinds it can set back.
inline std::vector<TCutoutKindCase> EveryCutoutKindCase() {
    using C = TCutoutType;
    using I = TCutoutInsetType;
    std::vector<TCutoutKindCase> result;
    for (const C kind : {C::ctHoleSingle, C::ctHoleDouble, C::ctHoleTriple, C::ctHoleCountersunk,
                         C::ctHoleDoubleCountersunk, C::ctHoleQuadruple, C::ctRectangle, C::ctRoundedRectangle,
                         C::ctRoundedRectangleSingleHole, C::ctRoundedRectangleDoubleHole,
                         C::ctNotchRectRoundedSingleKeyHole, C::ctKeyHole, C::ctDoubleKeyHole, C::ctUNotch,
                         C::ctMouseEars, C::ctMouseEarsAlt, C::ctRound}) {
        result.push_back({kind, I::citNone});
    }
    for (const I inset : {I::citRadius, I::citRound, I::citSquare, I::citRake}) {
        for (const C kind : {C::ctMouseEars, C::ctMouseEarsAlt, C::ctRound, C::ctRectangle, C::ctRoundedRectangle,
                             C::ctRoundedRectangleSingleHole, C::ctRoundedRectangleDoubleHole, C::ctUNotch,
                             C::ctNotchRectRoundedSingleKeyHole}) {
            result.push_back({kind, inset});
        }
    }
    return result;
}

// Valid dimensions (mm) for holes of the diameter: 60 inside the glass, the second and third
// holes spaced from the first, the heads of countersunk holes twice the diameter.
inline void SetValidHoleShape(TCPHoleSingle& AHoles, double ADiameter) {
    AHoles.HoleDiameter().SetValue(ADiameter);
    AHoles.SetHoleOffsetInwards(60);
    if (auto* twin = dynamic_cast<TCPHoleDouble*>(&AHoles)) {
        twin->Hole2OffsetAlong().SetValue(80);
        twin->Hole2OffsetInwards().SetValue(20);
    }
    if (auto* triple = dynamic_cast<TCPHoleTriple*>(&AHoles)) {
        triple->Hole3OffsetAlong().SetValue(40);
        triple->Hole3OffsetInwards().SetValue(25);
    }
    if (auto* sunk = dynamic_cast<TCPHoleCounterSunk*>(&AHoles)) {
        sunk->HeadDiameter().SetValue(ADiameter * 2);
    }
    if (auto* sunk = dynamic_cast<TCPDoubleHoleCounterSunk*>(&AHoles)) {
        sunk->HeadDiameter().SetValue(ADiameter * 2);
    }
}

// Valid dimensions (mm) for a cutout of its kind and inset on a panel edge 1000 long, its
// position 500 along the edge.
inline void SetValidCutoutShape(TCutout& ACutout) {
    TCutoutProperties* properties = ACutout.Properties();
    if (auto* holes = dynamic_cast<TCPHoleSingle*>(properties)) {
        SetValidHoleShape(*holes, 10);
    } else if (auto* s0 = dynamic_cast<TCPRectangle*>(properties)) {
        s0->NotchAlong().SetValue(100);
        s0->NotchInwards().SetValue(40);
    } else if (auto* s1 = dynamic_cast<TCPRoundedRectangle*>(properties)) {
        s1->NotchAlong().SetValue(100);
        s1->NotchInwards().SetValue(40);
        s1->CornerRadius().SetValue(10);
    } else if (auto* s2 = dynamic_cast<TCPNotchRectRoundedSingleKeyHole*>(properties)) {
        s2->NotchAlong().SetValue(100);
        s2->NotchInwards().SetValue(40);
        s2->CornerRadius().SetValue(10);
        s2->HoleOffsetAlong().SetValue(50);
        s2->HoleOffsetInwards().SetValue(70);
        s2->HoleDiameter().SetValue(20);
        s2->NotchKeyWidth().SetValue(12);
    } else if (auto* s3 = dynamic_cast<TCPNotchRectRoundedSingleHole*>(properties)) {
        s3->NotchAlong().SetValue(100);
        s3->NotchInwards().SetValue(40);
        s3->CornerRadius().SetValue(10);
        s3->HoleOffsetAlong().SetValue(50);
        s3->HoleOffsetInwards().SetValue(60);
        s3->HoleDiameter().SetValue(8);
    } else if (auto* s4 = dynamic_cast<TCPNotchRectRoundedDoubleHole*>(properties)) {
        s4->NotchAlong().SetValue(100);
        s4->NotchInwards().SetValue(40);
        s4->CornerRadius().SetValue(12);
        s4->Hole1OffsetAlong().SetValue(20);
        s4->Hole1OffsetInwards().SetValue(60);
        s4->Hole2OffsetAlong().SetValue(60);
        s4->HoleDiameter().SetValue(8);
    } else if (auto* s5 = dynamic_cast<TCPDoubleKeyHole*>(properties)) {
        s5->NotchWidth().SetValue(12);
        s5->KeyHoleOffset().SetValue(50);
        s5->HoleDiameter().SetValue(20);
        s5->HoleOffsetInwards().SetValue(30);
    } else if (auto* s6 = dynamic_cast<TCPKeyHole*>(properties)) {
        s6->NotchWidth().SetValue(12);
        s6->HoleDiameter().SetValue(20);
        s6->HoleOffsetInwards().SetValue(30);
    } else if (auto* s7 = dynamic_cast<TCPUNotch*>(properties)) {
        s7->NotchAlong().SetValue(20);
        s7->HoleDiameter().SetValue(20);
        s7->StoredHoleOffsetInwards().SetValue(30);
    } else if (auto* s8 = dynamic_cast<TCPMouseEars*>(properties)) {
        s8->NotchAlong().SetValue(100);
        s8->NotchInwards().SetValue(30);
        s8->HoleOffsetAlong().SetValue(84);
        s8->HoleOffsetInwards().SetValue(30);
        s8->HoleDiameter().SetValue(20);
    } else if (auto* s9 = dynamic_cast<TCPNotchRound*>(properties)) {
        s9->HoleDiameter().SetValue(40);
        s9->HoleOffsetInwards().SetValue(0);
    } else {
        throw std::logic_error("no valid shape for " + properties->ClassName());
    }
    if (auto* i0 = dynamic_cast<TCutoutInsetRadius*>(ACutout.Inset())) {
        i0->Radius().SetValue(10);
    } else if (auto* i1 = dynamic_cast<TCutoutInsetRound*>(ACutout.Inset())) {
        i1->Radius().SetValue(10);
        i1->InsetAlong().SetValue(5);
        i1->InsetInwards().SetValue(8);
    } else if (auto* i2 = dynamic_cast<TCutoutInsetRecess*>(ACutout.Inset())) {
        i2->InsetAlong().SetValue(30);
        i2->InsetInwards().SetValue(20);
    }
}

} // namespace vardell
