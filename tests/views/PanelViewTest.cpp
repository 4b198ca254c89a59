#include "views/PanelViewTestRig.h"

#include "core/Exceptions.h"
#include "views/CutoutViews.h"
#include "views/PrimitiveViews.h"
#include "views/DimensionViews.h"
#include "views/EdgeDimensionViews.h"
#include "views/EdgeViews.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vardell {
namespace {

using L = TLayerType;
using E = TEdgeType;

class PanelViews : public TPanelViewRig {};

// The ring of the shaped panel: every edge view in ring order, each starting where the one
// before it ends, and the outline closing at the start.
TEST_F(PanelViews, TheRingRunsCounterClockwiseFromTheBottomLeftCornerAndCloses) {
    MakeShapedPanel();
    auto view = Build<TGlassPanelViewScaled>();
    const std::vector<TEdgeViewBase*>& ring = view->Edges();
    ASSERT_EQ(ring.size(), 8U);
    const std::vector<E> types{E::etNotchLeftHorz, E::etNotchLeftVert, E::etBottom,     E::etRight,
                               E::etRakeRight,     E::etTop,           E::etRadiusLeft, E::etLeft};
    const std::vector<std::pair<double, double>> starts{{0, 0},       {100, 0},    {100, -50}, {1000, -50},
                                                        {1000, 1650}, {800, 1950}, {100, 1950}, {0, 1850}};
    for (size_t index = 0; index < ring.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ring[index]->EdgeType(), types[index]);
        ExpectPoint(ring[index]->StartPoint(), starts[index].first, starts[index].second);
    }
    ASSERT_NE(view->LeftEdge(), nullptr);
    ExpectPoint(view->LeftEdge()->StartPoint(), 0, 1850);
    ExpectPoint(view->LeftEdge()->EndPoint(), 0, 0);
    EXPECT_EQ(view->BottomEdge(), ring[2]);
    EXPECT_EQ(view->TopEdge(), ring[5]);
    EXPECT_EQ(view->NotchLeftHorzEdge(), ring[0]);
    EXPECT_EQ(view->NotchLeftVertEdge(), ring[1]);
    EXPECT_EQ(view->NotchRightHorzEdge(), nullptr);
    // Bottom width: the bottom edge and the two bottom corners (the notch 100 wide).
    EXPECT_DOUBLE_EQ(view->BottomWidth(), 1000);
    EXPECT_DOUBLE_EQ(view->TopWidth(), 1000);
}

// The cut size of the glass: the notch bridged with its square corner, the rake cut along its
// slope, the radius cut as an arc, everything 5 mm outside the finished edges.
TEST_F(PanelViews, TheCuttingOutlineBridgesTheNotchAndRunsTheAllowanceOutside) {
    MakeShapedPanel();
    SetGrindingAllowance(5);
    auto view = Build<TGlassPanelViewScaled>();
    EXPECT_DOUBLE_EQ(view->GrindingAllowance(), 5);
    TRecordingCanvas canvas(TStandardLayer::slDXFCutting);
    view->Draw2D(canvas);
    EXPECT_TRUE(canvas.Balanced());

    // The rake's allowance line, 5 mm out along its normal (300, 200) / |(300, 200)|.
    const double n = std::hypot(300.0, 200.0);
    const TPointDouble onRake = PointDouble(1000 + 5 * 300 / n, 1650 + 5 * 200 / n);
    const auto rakeAtX = [&](double AX) { return onRake.Y + (AX - onRake.X) * (300 / -200.0); };
    const auto rakeAtY = [&](double AY) { return onRake.X + (AY - onRake.Y) * (-200 / 300.0); };

    const std::vector<TCanvasCall> lines = CallsOf(canvas, "Line", L::layCutting);
    const std::vector<std::vector<double>> expected{
        {-5, -5, -5, -55},                          // the notch's square corner: down the left
        {-5, -55, 95, -55},                         // and along the bottom
        {95, -55, 1005, -55},                       // the bottom edge
        {1005, -55, 1005, rakeAtX(1005)},           // the right edge up to the rake
        {1005, rakeAtX(1005), rakeAtY(1955), 1955}, // the rake
        {rakeAtY(1955), 1955, 100, 1955},           // the top edge up to the radius
        {-5, 1850, -5, -5},                         // the left edge
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t index = 0; index < lines.size(); ++index) {
        SCOPED_TRACE(index);
        ExpectPoint(lines[index].Points[0], expected[index][0], expected[index][1]);
        ExpectPoint(lines[index].Points[1], expected[index][2], expected[index][3]);
    }
    const std::vector<TCanvasCall> arcs = CallsOf(canvas, "Arc", L::layCutting);
    ASSERT_EQ(arcs.size(), 1U);
    ExpectPoint(arcs[0].Points[0], -5, 1955);
    ExpectPoint(arcs[0].Points[1], 205, 1745);
    ExpectPoint(arcs[0].Points[2], 100, 1955);
    ExpectPoint(arcs[0].Points[3], -5, 1850);
    EXPECT_TRUE(CallsOf(canvas, "EllipticArc", L::layCutting).empty());
}

// With only the cutting layer shown the panel layer is hidden, yet the extents cover the cut.
TEST_F(PanelViews, TheExtentsCoverTheCuttingOutlineWhenOnlyItShows) {
    MakeShapedPanel();
    SetGrindingAllowance(5);
    auto view = Build<TGlassPanelViewScaled>();
    TRecordingCanvas canvas(TStandardLayer::slDXFCutting);
    ASSERT_FALSE(canvas.LayerVisible(L::layGlassPanel));
    const TkwWorldExtents extents = view->GetMaxExtents(canvas);
    EXPECT_DOUBLE_EQ(extents.Left, -5);
    EXPECT_DOUBLE_EQ(extents.Right, 1005);
    EXPECT_DOUBLE_EQ(extents.Bottom, -55);
    EXPECT_DOUBLE_EQ(extents.Top, 1955);
}

TEST_F(PanelViews, AnEllipticRadiusIsDrawnAsAnEllipticArc) {
    MakeShapedPanel(150);
    auto view = Build<TGlassPanelViewScaled>();
    TRecordingCanvas canvas(TStandardLayer::slDXFFinishedWithCutouts);
    view->Draw2D(canvas);
    const std::vector<TCanvasCall> arcs = CallsOf(canvas, "EllipticArc", L::layEdge);
    ASSERT_EQ(arcs.size(), 1U);
    // Top-left corner of the box at (0, 1950), twice the width across and twice the height down.
    ExpectPoint(arcs[0].Points[0], 0, 1950);
    ExpectPoint(arcs[0].Points[1], 200, 1650);
    ExpectPoint(arcs[0].Points[2], 100, 1950);
    ExpectPoint(arcs[0].Points[3], 0, 1800);
    EXPECT_TRUE(CallsOf(canvas, "Arc", L::layEdge).empty());
}

// An inward elbow on the right edge is crossed by one chord on the cutting layer, from the
// allowance start of its first segment to the allowance end of its second, and its two segments
// draw no cutting line of their own.
TEST_F(PanelViews, AnInwardOutageIsCrossedWithAChord) {
    MakeRectangle();
    TEdge* right = Panel->RightEdge();
    right->Outage().SetOutageType(TOutageType::otElbowLeftRight);
    right->Outage().Elbow().Height().SetValue(1000);
    right->Outage().Elbow().LowOutage().SetValue(20);
    right->Outage().Elbow().HighOutage().SetValue(20);
    ASSERT_TRUE(right->OutageIsInternal());
    SetGrindingAllowance(5);
    auto view = Build<TGlassPanelViewScaled>();
    ASSERT_EQ(view->RightEdge()->Children().Count(), 2);
    const TEdgeViewBase* before = view->RightEdge()->FirstEdgeView();
    const TEdgeViewBase* after = view->RightEdge()->LastEdgeView();
    EXPECT_EQ(before->ElbowLocation(), TElbowLocation::elBefore);
    EXPECT_EQ(after->ElbowLocation(), TElbowLocation::elAfter);
    TRecordingCanvas canvas(TStandardLayer::slDXFCutting);
    view->Draw2D(canvas);
    const std::vector<TCanvasCall> lines = CallsOf(canvas, "Line", L::layCutting);
    // The bottom, the chord, the top and the left.
    ASSERT_EQ(lines.size(), 4U);
    const TPointDouble start = before->AllowanceStartPoint();
    const TPointDouble end = after->AllowanceEndPoint();
    ExpectPoint(lines[1].Points[0], start.X, start.Y);
    ExpectPoint(lines[1].Points[1], end.X, end.Y);
    // The bottom's cutting line ends where the chord starts, the top's starts where it ends.
    ExpectPoint(lines[0].Points[1], start.X, start.Y);
    ExpectPoint(lines[2].Points[0], end.X, end.Y);
    // The elbow itself lies off the chord: the chord really crosses the outage.
    const TPointDouble elbow = before->AllowanceEndPoint();
    const TLineDouble chord = LineFromPoints(start, end);
    const double offChord = std::abs((chord.X2 - chord.X1) * (elbow.Y - chord.Y1) -
                                     (chord.Y2 - chord.Y1) * (elbow.X - chord.X1)) /
                            std::hypot(chord.X2 - chord.X1, chord.Y2 - chord.Y1);
    EXPECT_GT(offChord, 1);
}


class PanelViewTexts : public TPanelViewRig {
protected:
    // The text views among the panel view's own children.
    static std::vector<const TTextViewBase*> Texts(const TGlassPanelViewBase& AView) {
        std::vector<const TTextViewBase*> result;
        for (int index = 0; index < AView.Children().Count(); ++index) {
            if (const auto* text = dynamic_cast<const TTextViewBase*>(AView.Children().Items(index))) {
                result.push_back(text);
            }
        }
        return result;
    }
};

// Equal sides: the text stands a quarter down the right side, centred across the top width.
TEST_F(PanelViewTexts, OneFinishIsWrittenOnceFromTheRightSideWhenTheSidesAreEqual) {
    MakeRectangle();
    SetAllFinishes(3, "Polished");
    auto view = Build<TGlassPanelViewScaled>();
    const std::vector<const TTextViewBase*> texts = Texts(*view);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0]->Text(), "All Edges Polished");
    EXPECT_EQ(texts[0]->LayerType(), L::layGlassPanelText);
    ExpectPoint(texts[0]->Centre(), 500, 1500);
    for (const TEdgeViewBase* edgeView : view->Edges()) {
        EXPECT_EQ(edgeView->EdgeLabel(), nullptr);
    }
}

TEST_F(PanelViewTexts, ALongerLeftSidePlacesTheTextFromItsTop) {
    MakeRectangle();
    SetLength(Panel->RightEdge(), 1800);
    SetAllFinishes(3, "Polished");
    auto view = Build<TGlassPanelViewScaled>();
    // The left side runs down from (0, 1800) to (0, -200): a quarter down, half the top across.
    ExpectPoint(Texts(*view).at(0)->Centre(), 500, 1300);
}

// A rake or radius panel centres its texts on the bottom width.
TEST_F(PanelViewTexts, ARakedPanelCentresOnTheBottomWidth) {
    MakeShapedPanel();
    SetAllFinishes(3, "Polished");
    auto view = Build<TGlassPanelViewScaled>();
    ASSERT_EQ(Texts(*view).size(), 1U);
    // The left side (1850) is longer than the right (1700 and the rake's nothing): from the
    // left's top (0, 1850), a quarter down, and half the bottom width (1000) across.
    ExpectPoint(Texts(*view)[0]->Centre(), 500, 1850 - 1850 / 4.0);
}

struct THoleTextCase {
    std::vector<double> Diameters;
    bool Polished;
    std::string Label; // empty: no hole text
    int Count;
};

class PanelViewHoleTexts : public PanelViewTexts, public ::testing::WithParamInterface<THoleTextCase> {};

TEST_P(PanelViewHoleTexts, CountLabelAndDiameter) {
    const THoleTextCase& param = GetParam();
    MakeRectangle();
    SetFinish(Panel->LeftEdge(), 4, "Arrised"); // finishes differ: no "All Edges" text
    for (size_t index = 0; index < param.Diameters.size(); ++index) {
        AddHole(200 + 200 * static_cast<double>(index), param.Diameters[index]);
    }
    Cache->Account->Reports->GetGlassOrder()->SetAddPolishedLabelForHoles(param.Polished);
    auto view = Build<TGlassPanelViewScaled>();
    const std::vector<const TTextViewBase*> texts = Texts(*view);
    if (param.Label.empty()) {
        EXPECT_TRUE(texts.empty());
        return;
    }
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0]->Text(), std::to_string(param.Count) + " x " + param.Label + " \xC3\x98 " +
                                    Panel->AllHolesSameDiameterText());
    // One text height below where the finish text would stand.
    ExpectPoint(texts[0]->Centre(), 500, 1500 - 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelViewHoleTexts,
                         ::testing::Values(THoleTextCase{{10}, false, "Hole", 1},
                                           THoleTextCase{{10, 10}, false, "Holes", 2},
                                           THoleTextCase{{12, 12, 12}, true, "Polished Holes", 3},
                                           THoleTextCase{{12}, true, "Polished Hole", 1},
                                           THoleTextCase{{10, 12}, false, "", 0}));

// Different finishes: each edge view carries its own label, turned on a vertical edge when its
// print label has five characters or more.
TEST_F(PanelViewTexts, DifferentFinishesLabelEachEdge) {
    MakeRectangle();
    SetFinish(Panel->BottomEdge(), 1, "Polished");
    SetFinish(Panel->RightEdge(), 2, "FP");
    SetFinish(Panel->TopEdge(), 1, "Polished");
    SetFinish(Panel->LeftEdge(), 1, "Polished");
    auto view = Build<TGlassPanelViewScaled>();
    EXPECT_TRUE(Texts(*view).empty());
    const TEdgeViewBase* bottom = view->BottomEdge();
    const TEdgeViewBase* right = view->RightEdge()->FirstEdgeView();
    const TEdgeViewBase* left = view->LeftEdge()->FirstEdgeView();
    ASSERT_NE(bottom->EdgeLabel(), nullptr);
    ASSERT_NE(right->EdgeLabel(), nullptr);
    ASSERT_NE(left->EdgeLabel(), nullptr);
    EXPECT_EQ(bottom->EdgeLabel()->Orientation(), 0);
    EXPECT_EQ(right->EdgeLabel()->Orientation(), 0);
    EXPECT_EQ(left->EdgeLabel()->Orientation(), 90);
    EXPECT_EQ(bottom->EdgeLabel()->Text(), Panel->BottomEdge()->GlassOrderDescription());
    // Half way along the edge, 100 mm inside the glass.
    ExpectPoint(bottom->EdgeLabelCentre(), 500, 100);
    ExpectPoint(right->EdgeLabelCentre(), 900, 1000);
    ExpectPoint(left->EdgeLabelCentre(), 100, 1000);
}

TEST_F(PanelViewTexts, TheGlassLogoStandsThreeInchesInFromItsCorner) {
    MakeRectangle();
    Panel->SetGlassStampPosition(TGlassStampPosition::gspTopRight);
    auto view = Build<TGlassPanelViewScaled>();
    // Whether the logo shows is the panel's; where it stands is the view's.
    ExpectPoint(view->GlassLogoCentre(), 1000 - 75, 2000 - 75);
    Panel->SetGlassStampPosition(TGlassStampPosition::gspBottomLeft);
    ExpectPoint(view->GlassLogoCentre(), 75, 75);
    Panel->SetGlassStampPosition(TGlassStampPosition::gspBottomRight);
    ExpectPoint(view->GlassLogoCentre(), 925, 75);
    Panel->SetGlassStampPosition(TGlassStampPosition::gspTopLeft);
    ExpectPoint(view->GlassLogoCentre(), 75, 1925);
}

TEST_F(PanelViewTexts, APanelViewWithoutADataCacheSaysWhatIsMissing) {
    MakeRectangle();
    auto cache = std::make_shared<TTestDataCache<TDrawingAccount>>();
    SetSessionDataCache(cache);
    EXPECT_THROW(Build<TGlassPanelViewScaled>(), EkwDeveloperException);
    cache->Account = std::make_shared<TDrawingAccount>();
    cache->Account->DXF = nullptr;
    try {
        Build<TGlassPanelViewScaled>();
        ADD_FAILURE() << "no error";
    } catch (const EkwDeveloperException& error) {
        EXPECT_NE(std::string(error.what()).find("DXF settings"), std::string::npos) << error.what();
    }
    SetSessionDataCache(Cache);
}

TEST_F(PanelViewTexts, AThicknessWithoutAnAllowanceGrindsOnTheEdgeAndTheStandardisedViewAtTenMillimetres) {
    MakeRectangle();
    auto scaled = Build<TGlassPanelViewScaled>();
    EXPECT_DOUBLE_EQ(scaled->GrindingAllowance(), 0);
    ExpectPoint(scaled->BottomEdge()->AllowanceStartPoint(), 0, 0);
    auto standardised = Build<TGlassPanelViewStandardised>();
    EXPECT_DOUBLE_EQ(standardised->GrindingAllowance(), 10);
    SetGrindingAllowance(3);
    EXPECT_DOUBLE_EQ(Build<TGlassPanelViewScaled>()->GrindingAllowance(), 3);
}

} // namespace
} // namespace vardell
