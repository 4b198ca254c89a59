/*
 * Checks the plan drawing of a shower by building panels with known widths, drawing them on a
 * recording canvas and comparing strip corners and recorded calls with points worked out by hand.
 * The fixture's helpers come in a fixed order: Build adds and sizes the panels, the test then sets
 * gaps, junctions or slider data, and Draw updates the view from the shower and draws it. Lengths
 * along the glass are drawn at full size, while thickness and centreline offset are drawn three
 * times as large. The slider fixture adds an inner door, which brings a centreline dimension and a
 * track line into the drawing.
 */
#include "views/PlanViews.h"

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using TJI = TJunctionIntersection;

// 10 mm glass drawn three times as thick.
constexpr double H = 30;

class PlanViewTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
        // The text metrics: an arrow of 3, half an arrow 1.5, a row of 20.
        Canvas.TextHeights["0"] = 10;
    }

    // Adds one panel for each type, in order from the left, and gives panel n the width
    // AWidths[n]. The widths are read by index without a check, so there must be at least one for
    // each panel. Lengths are assigned as inches and millimetres together, so 800 mm goes in as
    // 800 / 25.4 and 800.
    std::vector<TGlassPanel*> Build(const std::vector<TPanelType>& ATypes, const std::vector<double>& AWidths) {
        std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, ATypes);
        for (size_t index = 0; index < panels.size(); ++index) {
            panels[index]->BottomEdge()->Length().Assign(AWidths[index] / 25.4, AWidths[index]);
            panels[index]->Glass().Thickness().Assign(10 / 25.4, 10);
        }
        return panels;
    }

    // Turns the override on and stores the gap in both units, so that the tests decide the gap
    // themselves. Between two panels the gaps of both facing edges count, and a test that sets
    // only one edge gives only that part.
    static void SetGap(TEdge* AEdge, double AMetric) {
        AEdge->TightGap().SetOverrideGap(true);
        AEdge->TightGap().StoredAmount().Assign(AMetric / 25.4, AMetric);
    }

    // The cast is to a reference, so a child that is not a panel strip throws std::bad_cast
    // instead of giving a null pointer. The tests ask for strips only after Draw has updated the
    // view.
    TGlassPanelPlanViewBase& Strip(int AIndex) {
        return dynamic_cast<TGlassPanelPlanViewBase&>(*View.Children().Items(AIndex));
    }

    // Update has to come first, as it hands the view the shower that Draw2D then draws. The
    // fixture's canvas is returned so that a test can read the calls.
    TRecordingCanvas& Draw() {
        View.Update(Shower.get());
        View.Draw2D(Canvas);
        return Canvas;
    }

    TPlanView View;
    TRecordingCanvas Canvas{TStandardLayer::slPlanView};

private:
    // A root measures the shared text metrics when it draws; they are put back afterwards.
    TSavedTextMetrics FSavedMetrics;
};

TEST_F(PlanViewTest, InlinePanelsRunAlongZeroWithBothTightGapsBetweenThem) {
    std::vector<TGlassPanel*> panels = Build({cSide, cSide}, {800, 600});
    SetGap(panels[0]->RightEdge(), 5);
    SetGap(panels[1]->LeftEdge(), 3);
    TRecordingCanvas& canvas = Draw();

    ASSERT_EQ(View.Children().Count(), 2);
    EXPECT_DOUBLE_EQ(Strip(0).Rotation(), 0);
    EXPECT_DOUBLE_EQ(Strip(1).Rotation(), 0);
    EXPECT_DOUBLE_EQ(Strip(0).Height(), H);
    // The first strip ends at 800 and the gaps of 5 and 3 add up to 8, so the second runs from 808
    // to 808 + 600 = 1408.
    EXPECT_TRUE(Near(Strip(1).StartPoint(), P(808, 0)));
    EXPECT_TRUE(Near(Strip(1).EndPoint(), P(1408, 0)));

    // Each strip is outlined with four lines, so the second strip's outline starts at index 4.
    const std::vector<TCanvasCall> lines = CallsNamed(canvas.Calls(), "Line");
    ASSERT_EQ(lines.size(), 8U);
    // The corners go front left, front right, back right, back left. The modulo below takes the
    // last line back to the first corner and so checks that the outline is closed.
    const std::vector<TPointDouble> second = {P(808, 0), P(1408, 0), P(1408, H), P(808, H)};
    for (size_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(Near(lines[4 + index].Points[0], second[index]));
        EXPECT_TRUE(Near(lines[4 + index].Points[1], second[(index + 1) % 4]));
        EXPECT_EQ(lines[4 + index].Layer, L::layPlanView);
    }
    EXPECT_TRUE(View.Bits().Children().Count() == 0) << "no track line without a slider";
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(PlanViewTest, TheWidthTextOfAnOuterPanelIsCentredBelowTheFrontFace) {
    std::vector<TGlassPanel*> panels = Build({cSide}, {800});
    const std::string width = panels[0]->Width().AsString(false, true);
    // The measures are stored under the very text the panel gives for its width. Under any other
    // key the canvas would answer 1, and the text would be expected at 20.5 below the face instead
    // of 24.
    Canvas.TextHeights[width] = 8;
    Canvas.TextWidths[width] = 40;
    TRecordingCanvas& canvas = Draw();
    const std::vector<TCanvasCall> texts = CallsNamed(canvas.Calls(), "TextOut");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].Text, width);
    EXPECT_EQ(texts[0].Orientation, 0);
    // The double text height (20) plus half the text height, straight down from the middle.
    EXPECT_TRUE(Near(texts[0].Points[0], P(400, -(20 + 4))));
}

TEST_F(PlanViewTest, AnLShapedEnclosureTurnsTheSecondStripToNinetyFromTheFirstStripsBackRight) {
    // The door keeps the first panel on the door plane, so it runs along 0.
    std::vector<TGlassPanel*> panels = Build({cLeftDoor, cSide}, {800, 600});
    TJunction& junction = *panels[1]->LeftJunction();
    junction.StoreAngle(90);
    junction.SetIntersection(TJI::NoOverlapSquare);
    SetGap(panels[1]->LeftEdge(), 4);
    const std::string width = panels[1]->Width().AsString(false, true);
    Canvas.TextHeights[width] = 8;
    Canvas.TextWidths[width] = 40;
    TRecordingCanvas& canvas = Draw();

    ASSERT_EQ(View.Children().Count(), 2);
    EXPECT_DOUBLE_EQ(Strip(0).Rotation(), 0);
    EXPECT_DOUBLE_EQ(Strip(1).Rotation(), 90);
    EXPECT_TRUE(Near(Strip(0).BackRight(), P(800, H)));
    // The gap along 0 and along 90, then the strip's own thickness along 0.
    const TPointDouble start = P(800 + 4 + H, H + 4);
    // The numbers give a start of (834, 34). At 90 degrees the strip's length runs up, so its
    // front right is (834, 634), and its thickness runs back to the left, so its back right is
    // (804, 634).
    EXPECT_TRUE(Near(Strip(1).StartPoint(), start));
    EXPECT_TRUE(Near(Strip(1).FrontRight(), P(start.X, start.Y + 600)));
    EXPECT_TRUE(Near(Strip(1).BackRight(), P(start.X - H, start.Y + 600)));
    // Turned to 90 the strip's front faces right, so the text stands right of it by the double
    // text height and half the text width.
    const std::vector<TCanvasCall> texts = CallsNamed(canvas.Calls(), "TextOut");
    ASSERT_EQ(texts.size(), 2U);
    // Half the text's width of 40 counts here, not half its height, because the text is moved
    // sideways. It stands at (834 + 20 + 20, 34 + 300) = (874, 334).
    EXPECT_TRUE(Near(texts[1].Points[0], P(start.X + 20 + 20, start.Y + 300)));
}

// No gaps are set here, so the two strips share the whole mitre line, from (800, 0) at the front
// to (770, 30) at the back.
TEST_F(PlanViewTest, MitredPanelsMeetOnTheMitreAndTurnByTheJunction) {
    std::vector<TGlassPanel*> panels = Build({cLeftDoor, cSide}, {800, 600});
    TJunction& junction = *panels[1]->LeftJunction();
    junction.StoreAngle(90);
    junction.SetIntersection(TJI::NoOverlapMiter);
    Draw();
    // Back mitres of 45 cut the back faces by a whole thickness.
    EXPECT_TRUE(Near(Strip(0).BackRight(), P(800 - H, H)));
    // The front face keeps its full length up to the junction, and only the back corner moves
    // along by the thickness of 30.
    EXPECT_TRUE(Near(Strip(1).StartPoint(), P(800, 0)));
    EXPECT_TRUE(Near(Strip(1).BackLeft(), P(800 - H, H)));
}

TEST_F(PlanViewTest, AFirstReturnPanelIsTurnedSoTheNextPanelRunsAlongZero) {
    std::vector<TGlassPanel*> panels = Build({cSide, cLeftDoor}, {800, 600});
    TJunction& junction = *panels[1]->LeftJunction();
    junction.StoreAngle(90);
    junction.SetIntersection(TJI::NoOverlapSquare);
    // The case depends on the first panel being off the door plane. If it were on it, the first
    // strip would run along 0, as in the L-shaped case.
    ASSERT_FALSE(panels[0]->OnADoorPlane());
    Draw();
    // The door keeps rotation 0, so the junction's 90 degrees are taken from the first strip
    // instead, and 0 - 90 is 270 as a positive angle.
    EXPECT_DOUBLE_EQ(Strip(0).Rotation(), 270);
    EXPECT_DOUBLE_EQ(Strip(1).Rotation(), 0);
}

// An outer side panel of 800 followed by an inner door of 600, whose centreline offset is 5 mm.
// The first panel is given no offset, so the two strips can be compared.
class SliderPlanViewTest : public PlanViewTest {
protected:
    void SetUp() override {
        PlanViewTest::SetUp();
        Panels = Build({cSide, cLeftDoor}, {800, 600});
        Shower->SetShowerType(TShowerType::stSlider);
        Panels[1]->SetIsInner(true);
        Panels[1]->SetCentrelineOffset(TLength(5));
    }
    std::vector<TGlassPanel*> Panels;
};

TEST_F(SliderPlanViewTest, AnInnerPanelGetsACentrelineDimensionFifteenUnitsLongLabelledFiveMillimetres) {
    ASSERT_TRUE(Panels[1]->IsInner());
    ASSERT_TRUE(Panels[0]->IsOuter());
    TRecordingCanvas& canvas = Draw();
    const TkwViewObjectList& children = Strip(1).Children();
    // The inner strip has one child more than the outer one, and that last child, at index 5, is
    // the dimension.
    ASSERT_EQ(children.Count(), 6);
    auto* dimension = dynamic_cast<TPanelCentrelineDimensionView*>(children.Items(5));
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(Strip(0).Children().Count(), 5) << "no offset, no dimension";
    // The drawn length is the offset of 5 times 3, while the label keeps the real 5 mm.
    EXPECT_DOUBLE_EQ(dimension->Length(), 15);
    EXPECT_EQ(dimension->Text(), TLength(5).ToString(true, true));
    EXPECT_NE(dimension->Text().find("mm"), std::string::npos) << dimension->Text();

    // The inner door stands behind the outer panel by its half glass and offset, times 3.
    const TPointDouble start = P(800, 30);
    EXPECT_TRUE(Near(Strip(1).StartPoint(), start));
    // Across the strip from 3 along its left end, pointing to the front.
    EXPECT_DOUBLE_EQ(dimension->Rotation(), 270);
    const TPointDouble s = P(start.X + 3, start.Y);
    // The dimension runs from the inner strip's front face at (803, 30) to (803, 15), which is the
    // height at which the track line is drawn.
    EXPECT_TRUE(Near(dimension->StartPoint(), s));
    EXPECT_TRUE(Near(dimension->EndPoint(), P(s.X, s.Y - 15)));

    std::vector<TCanvasCall> calls;
    bool inside = false;
    // Cuts out the calls from the push of the dimension layer to its pop. The canvas records a pop
    // with the layer it removes, so the pop of another layer pushed in between does not end the
    // range. Text measures are dropped because they draw nothing and would shift the indexes used
    // below.
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Method == "PushLayerVisible" && call.Layer == L::layPlanViewDimension) {
            inside = call.Answer;
        }
        if (inside && call.Method != "TextHeight" && call.Method != "TextWidth") {
            calls.push_back(call);
        }
        if (inside && call.Method == "PopLayer" && call.Layer == L::layPlanViewDimension) {
            break;
        }
    }
    ASSERT_EQ(calls.size(), 9U);
    // The arrow sizes as the drawing measured them.
    const double a = ArrowSize.GetValue();
    const double h = HalfArrowSize.GetValue();
    // With an arrow size of 0 the heads and extension lines would shrink to points and the checks
    // below would prove little.
    ASSERT_GT(a, 0);
    const double endY = s.Y - 15;
    // Extension lines four arrows long outside the ends; the heads point inwards.
    EXPECT_EQ(calls[1].Method, "Line");
    // With the arrow of 3 the first extension line goes from the end at y 30 up to 42, and the
    // second from 15 down to 3.
    EXPECT_TRUE(Near(calls[1].Points[1], P(s.X, s.Y + 4 * a)));
    EXPECT_EQ(calls[2].Method, "Polygon");
    EXPECT_TRUE(Near(calls[2].Points[0], s));
    // The head has its tip on the dimension's end and its base half an arrow outside it. For the
    // first end this gives (803, 30), (804.5, 31.5) and (801.5, 31.5).
    EXPECT_TRUE(Near(calls[2].Points[1], P(s.X - h + a, s.Y + h)));
    EXPECT_TRUE(Near(calls[2].Points[2], P(s.X - h, s.Y + h)));
    EXPECT_TRUE(Near(calls[3].Points[1], P(s.X, endY - 4 * a)));
    EXPECT_TRUE(Near(calls[4].Points[1], P(s.X - h + a, endY - h)));
    EXPECT_TRUE(Near(calls[4].Points[2], P(s.X - h, endY - h)));
    EXPECT_EQ(calls[6].Method, "TextOut");
    EXPECT_EQ(calls[6].Text, dimension->Text());
    EXPECT_EQ(calls[6].Layer, L::layPlanView);
    // Beyond the end by four arrows less half the text's height (1), then half an arrow and half
    // its width (1) to the side.
    EXPECT_TRUE(Near(calls[6].Points[0], P(s.X + h + 0.5, endY - 4 * a + 0.5)));
}

TEST_F(SliderPlanViewTest, TheTrackLineRunsAlongTheGlassCentrelineShiftedByTheOffsets) {
    Draw();
    // The track line is kept under Bits and not among the strips, so the strips' indexes are the
    // same with and without a slider.
    ASSERT_EQ(View.Bits().Children().Count(), 1);
    const TkwViewObjectBase& track = *View.Bits().Children().Items(0);
    // Half the drawn thickness of 30 puts the outer glass's centreline at 15. The line spans both
    // panels, 800 + 600 = 1400, as there are no gaps.
    EXPECT_TRUE(Near(track.StartPoint(), P(0, 15)));
    EXPECT_TRUE(Near(track.EndPoint(), P(1400, 15)));
    const std::vector<TCanvasCall> lines = CallsNamed(Canvas.Calls(), "Line");
    ASSERT_FALSE(lines.empty());
    // The track line is the last line drawn, after the outlines of the strips.
    EXPECT_EQ(lines.back().Layer, L::layPlanViewCentreline);
    EXPECT_TRUE(Near(lines.back().Points[0], P(0, 15)));
}

// Both the update of the view and the constructor of a scaled strip refuse null by throwing, so
// neither can go on without a design.
TEST_F(PlanViewTest, APlanOfNoDesignIsAProgrammingError) {
    EXPECT_THROW(View.Update(nullptr), EkwDeveloperException);
    EXPECT_THROW(TGlassPanelPlanViewScaled(nullptr, nullptr), EkwDeveloperException);
}

} // namespace
} // namespace vardell
