/*
 * Checks where the views of a glass panel's edges put their lines, by recording the drawing calls
 * and comparing them with coordinates worked out by hand. A test first shapes the panel in the
 * design, then builds a scaled or standardised view from it, and then draws the view or asks it
 * for points and lengths. The canvas's layer preset decides which parts appear, so some tests draw
 * one view under two presets and compare. In the scaled view the bottom edge runs right from (0,
 * 0) and the right edge runs up from its end.
 */
#include "views/PanelViewTestRig.h"

#include "business/CutoutShape.h"
#include "views/CutoutViews.h"
#include "views/EdgeViews.h"
#include "views/OutageViews.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vardell {
namespace {

using L = TLayerType;
using E = TEdgeType;

class EdgeViews : public TPanelViewRig {
protected:
    // A 100 mm wide, 40 mm deep rectangular notch on the bottom edge, its centre 400 mm from the
    // edge's left end.
    TCutout* AddBottomNotch() {
        // The offset is to the notch's centre, so with the 100 set below the notch opens at 400 -
        // 50 = 350 and ends at 400 + 50 = 450. The tests rely on both numbers.
        TCutout* notch = AddCutout(Panel->BottomEdge(), TCutoutType::ctRectangle, TOffsetPosition::opFromLeft, 400);
        auto* shape = dynamic_cast<TCPRectangle*>(notch->Properties());
        EXPECT_NE(shape, nullptr);
        shape->NotchAlong().SetValue(100);
        shape->NotchInwards().SetValue(40);
        return notch;
    }
    // Uses a new canvas per call, so drawings under different presets do not mix. The check for
    // balanced layers runs on each drawing made through here; a test with its own canvas does not
    // get it.
    static std::vector<TCanvasCall> Draw(TGlassPanelViewBase& AView, TStandardLayer APreset) {
        TRecordingCanvas canvas(APreset);
        AView.Draw2D(canvas);
        EXPECT_TRUE(canvas.Balanced());
        return canvas.Calls();
    }
    // Keeps the calls in drawing order, so an index into the result follows the order in which the
    // view drew them.
    static std::vector<TCanvasCall> Only(const std::vector<TCanvasCall>& ACalls, const std::string& AMethod,
                                         L ALayer) {
        std::vector<TCanvasCall> result;
        for (const TCanvasCall& call : ACalls) {
            if (call.Method == AMethod && call.Layer == ALayer) {
                result.push_back(call);
            }
        }
        return result;
    }
    // The direction counts: a line recorded from (1000, 0) to (0, 0) does not match 0, 0, 1000, 0.
    // Reads two points from each call, so the list should hold "Line" calls. An empty list gives
    // false, so a check that a line is absent needs another that something was drawn.
    static bool HasLine(const std::vector<TCanvasCall>& ALines, double AX1, double AY1, double AX2, double AY2) {
        for (const TCanvasCall& call : ALines) {
            if (std::abs(call.Points[0].X - AX1) < 1e-6 && std::abs(call.Points[0].Y - AY1) < 1e-6 &&
                std::abs(call.Points[1].X - AX2) < 1e-6 && std::abs(call.Points[1].Y - AY2) < 1e-6) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(EdgeViews, WithTheCutoutLayerHiddenANotchedEdgeIsOneLine) {
    MakeRectangle();
    AddBottomNotch();
    auto view = Build<TGlassPanelViewScaled>();
    // The count is asserted first because the next line takes item 0.
    ASSERT_EQ(view->BottomEdge()->Cutouts().Children().Count(), 1);
    const auto* notch = dynamic_cast<const TEdgeCutoutViewBase*>(view->BottomEdge()->Cutouts().Children().Items(0));
    ASSERT_NE(notch, nullptr);

    const std::vector<TCanvasCall> without =
        Only(Draw(*view, TStandardLayer::slDXFFinishedWithoutCutouts), "Line", L::layEdge);
    EXPECT_TRUE(HasLine(without, 0, 0, 1000, 0));

    const std::vector<TCanvasCall> calls = Draw(*view, TStandardLayer::slDXFFinishedWithCutouts);
    const std::vector<TCanvasCall> edge = Only(calls, "Line", L::layEdge);
    // The two checks for the pieces on either side of the notch, below, keep this from passing on
    // an empty drawing.
    EXPECT_FALSE(HasLine(edge, 0, 0, 1000, 0));
    // Broken where the notch opens (the pieces before a notch are drawn while the cutout layer
    // is pushed); the notch's outline closes the gap.
    ExpectPoint(notch->StartPoint(), 350, 0);
    ExpectPoint(notch->EndPoint(), 450, 0);
    EXPECT_TRUE(HasLine(Only(calls, "Line", L::layCutouts), 0, 0, 350, 0));
    EXPECT_TRUE(HasLine(edge, 450, 0, 1000, 0));
}

TEST_F(EdgeViews, WithGrindingCutoutsHiddenTheGrindingLineIsOneLineTheAllowanceOutside) {
    MakeRectangle();
    AddBottomNotch();
    SetGrindingAllowance(5);
    auto view = Build<TGlassPanelViewScaled>();
    const auto* notch = dynamic_cast<TEdgeCutoutViewBase*>(view->BottomEdge()->Cutouts().Children().Items(0));
    ASSERT_NE(notch, nullptr);

    const std::vector<TCanvasCall> without =
        Only(Draw(*view, TStandardLayer::slDXFGrindingWithoutCutouts), "Line", L::layGrinding);
    // The allowance of 5 moves the line down to y = -5 and lengthens it by 5 at both ends, where
    // it meets the allowance lines of the neighbouring sides: from 0 - 5 = -5 to 1000 + 5 = 1005.
    EXPECT_TRUE(HasLine(without, -5, -5, 1005, -5));

    const std::vector<TCanvasCall> with = Draw(*view, TStandardLayer::slDXFGrindingWithCutouts);
    // The piece before the notch and the two steps are looked up on the grinding cutout layer; the
    // piece after the notch is back on the plain grinding layer.
    const std::vector<TCanvasCall> steps = Only(with, "Line", L::layGrindingCutouts);
    const TPointDouble gs = notch->GrindingStartPoint();
    const TPointDouble ge = notch->GrindingEndPoint();
    // The grinding points keep the x of the notch's opening and differ from its own start and end
    // in y alone, by the allowance.
    ExpectPoint(gs, 350, -5);
    ExpectPoint(ge, 450, -5);
    // Along the allowance to the notch, in to it square to the edge, out again, and on.
    EXPECT_TRUE(HasLine(steps, -5, -5, 350, -5));
    EXPECT_TRUE(HasLine(steps, 350, -5, 350, 0));
    EXPECT_TRUE(HasLine(steps, 450, 0, 450, -5));
    EXPECT_TRUE(HasLine(Only(with, "Line", L::layGrinding), 450, -5, 1005, -5));
    EXPECT_FALSE(HasLine(Only(with, "Line", L::layGrinding), -5, -5, 1005, -5));
}

// The inner corner of a notch is rounded with a quarter circle of the allowance's radius.
TEST_F(EdgeViews, TheNotchFilletRoundsTheInnerCornerWithTheAllowance) {
    MakeShapedPanel();
    SetGrindingAllowance(5);
    auto view = Build<TGlassPanelViewScaled>();
    const std::vector<TCanvasCall> calls = Draw(*view, TStandardLayer::slDXFGrindingWithoutCutouts);
    const std::vector<TCanvasCall> arcs = Only(calls, "Arc", L::layGrindingNotchFillets);
    ASSERT_EQ(arcs.size(), 1U);
    // The first two points are opposite corners of the circle's box, 10 by 10 around (90, -10),
    // which gives the radius of 5. The last two are the arc's ends: from (95, -10), right of the
    // centre, to (90, -5), above it, a quarter turn.
    ExpectPoint(arcs[0].Points[0], 85, -5);
    ExpectPoint(arcs[0].Points[1], 95, -15);
    ExpectPoint(arcs[0].Points[2], 95, -10);
    ExpectPoint(arcs[0].Points[3], 90, -5);
    const std::vector<TCanvasCall> lines = Only(calls, "Line", L::layGrinding);
    EXPECT_TRUE(HasLine(lines, -5, -5, 90, -5));   // the notch's horizontal edge, short of the fillet
    EXPECT_TRUE(HasLine(lines, 95, -10, 95, -55)); // its vertical edge, from the fillet down
    // Without the fillet layer the two meet at the corner of their allowance lines.
    const std::vector<TCanvasCall> plain = Only(Draw(*view, TStandardLayer::slDXFCuttingAndGrindingWithoutCutouts),
                                                "Line", L::layGrinding);
    // Under this preset the line still stops at x = 90. It reaches the corner at x = 95 in the
    // next drawing, where the fillet layer itself is switched off.
    EXPECT_TRUE(HasLine(plain, -5, -5, 90, -5));
    // Starts from the same preset as the first drawing and hides one layer, so a difference
    // between the two comes from that layer alone.
    TRecordingCanvas noFillets(TStandardLayer::slDXFGrindingWithoutCutouts);
    noFillets.Layers().GetItem(L::layGrindingNotchFillets)->SetVisible(false);
    view->Draw2D(noFillets);
    const std::vector<TCanvasCall> square = Only(noFillets.Calls(), "Line", L::layGrinding);
    EXPECT_TRUE(HasLine(square, -5, -5, 95, -5));
    EXPECT_TRUE(HasLine(square, 95, -5, 95, -55));
    EXPECT_TRUE(Only(noFillets.Calls(), "Arc", L::layGrindingNotchFillets).empty());
}

// Two segments of an elbow lying in line have parallel allowance lines: both use their common
// end point moved out by the allowance.
TEST_F(EdgeViews, ElbowSegmentsInLineShareTheirCornerPushedOut) {
    MakeRectangle();
    TEdge* right = Panel->RightEdge();
    right->Outage().SetOutageType(TOutageType::otElbowRightRight);
    // Splits the 2000 high right edge at 800, which leaves 2000 - 800 = 1200 for the upper
    // segment.
    right->Outage().Elbow().Height().SetValue(800);
    SetGrindingAllowance(5);
    auto view = Build<TGlassPanelViewScaled>();
    const TEdgeViewBase* before = view->RightEdge()->FirstEdgeView();
    const TEdgeViewBase* after = view->RightEdge()->LastEdgeView();
    // Two different views show that the edge was split; with one view the checks below would
    // compare it with itself.
    ASSERT_NE(before, after);
    EXPECT_DOUBLE_EQ(before->Length(), 800);
    EXPECT_DOUBLE_EQ(after->Length(), 1200);
    // The shared end point (1000, 800) moves out by 5 to (1005, 800). Both segments must give the
    // same point, or the grinding outline would have a gap at the elbow.
    ExpectPoint(before->AllowanceEndPoint(), 1005, 800);
    ExpectPoint(after->AllowanceStartPoint(), 1005, 800);
}

TEST_F(EdgeViews, EachElbowSegmentShowsAnOutageOnlyWhenItsSideHasOne) {
    MakeRectangle();
    TEdge* right = Panel->RightEdge();
    right->Outage().SetOutageType(TOutageType::otElbowRightRight);
    right->Outage().Elbow().Height().SetValue(800);
    // The high outage belongs to the segment above the elbow, which comes second because the right
    // edge runs upwards. The low one is not set, so the first segment has nothing to show.
    right->Outage().Elbow().HighOutage().SetValue(20);
    auto view = Build<TGlassPanelViewScaled>();
    const auto* before = dynamic_cast<const TStraightEdgeViewBase*>(view->RightEdge()->FirstEdgeView());
    const auto* after = dynamic_cast<const TStraightEdgeViewBase*>(view->RightEdge()->LastEdgeView());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->ElbowLocation(), TElbowLocation::elBefore);
    EXPECT_EQ(before->OutageView(), nullptr);
    EXPECT_DOUBLE_EQ(before->Height(), 0);
    ASSERT_NE(after->OutageView(), nullptr);
    EXPECT_DOUBLE_EQ(after->Height(), after->OutageView()->Height());
    // Without this the comparison above would also pass if both heights were zero.
    EXPECT_NE(after->Height(), 0);
}

// Records the pen style each line is drawn with.
class TPenRecordingCanvas : public TRecordingCanvas {
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Runs parallel to the recorded "Line" calls: entry n is the style of the nth line. Other
    // calls add nothing here.
    std::vector<TPenStyle> Styles;
    void Line(const TPointDouble& AP1, const TPointDouble& AP2) override {
        // The style is read at the moment of the call, because the pen may be changed again before
        // the next line.
        Styles.push_back(Pen().Style);
        TRecordingCanvas::Line(AP1, AP2);
    }
};

TEST_F(EdgeViews, AFrontMitreIsSolidABackMitreKeepsTheLayersPenFortyMillimetresInside) {
    MakeRectangle();
    TEdge* bottom = Panel->BottomEdge();
    bottom->SetOverrideMitre(true);
    // The negative mitre is the front one and the positive the back one, as the expected styles
    // below show. The position of the line is the same for both.
    for (const double mitre : {-45.0, 45.0}) {
        SCOPED_TRACE(mitre);
        bottom->SetMitre(mitre);
        auto view = Build<TGlassPanelViewScaled>();
        ASSERT_NE(view->BottomEdge()->EdgeMitre(), nullptr);
        TPenRecordingCanvas canvas(TStandardLayer::slCADPanel);
        // Dash is set beforehand to tell the two cases apart: a solid line means the view changed
        // the pen, a dashed one that it left the pen as it found it.
        canvas.Pen().Style = TPenStyle::psDash;
        view->BottomEdge()->EdgeMitre()->Draw2D(canvas);
        const std::vector<TCanvasCall> lines = Only(canvas.Calls(), "Line", L::layEdgeMitres);
        ASSERT_EQ(lines.size(), 1U);
        ExpectPoint(lines[0].Points[0], 0, 40);
        ExpectPoint(lines[0].Points[1], 1000, 40);
        ASSERT_EQ(canvas.Styles.size(), 1U);
        EXPECT_EQ(canvas.Styles[0], mitre < 0 ? TPenStyle::psSolid : TPenStyle::psDash);
    }
    bottom->SetMitre(0);
    // A mitre of zero gives no mitre view at all, even with the override still on, so callers have
    // to check for null.
    EXPECT_EQ(Build<TGlassPanelViewScaled>()->BottomEdge()->EdgeMitre(), nullptr);
}

TEST_F(EdgeViews, AMitreLineIsBrokenWhereTheEdgesNotchesAre) {
    MakeRectangle();
    AddBottomNotch();
    Panel->BottomEdge()->SetOverrideMitre(true);
    Panel->BottomEdge()->SetMitre(45);
    auto view = Build<TGlassPanelViewScaled>();
    TRecordingCanvas canvas(TStandardLayer::slCADPanel);
    // Draws the mitre view by itself, so the edge's own lines are not among the calls.
    view->BottomEdge()->EdgeMitre()->Draw2D(canvas);
    const std::vector<TCanvasCall> lines = Only(canvas.Calls(), "Line", L::layEdgeMitres);
    // The notch is 40 deep and the mitre line lies 40 inside the edge, so the line just reaches
    // the notch's inner side. It is still left out between 350 and 450.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(HasLine(lines, 0, 40, 350, 40));
    EXPECT_TRUE(HasLine(lines, 450, 40, 1000, 40));
}

// A narrow standardised panel is stretched across; its outline still closes, and an outage on
// the top makes the right edge longer than its scaled length.
TEST_F(EdgeViews, AStandardisedOutlineClosesWithTheOutageExcess) {
    // The top rises 10 mm to the right: the left side is 10 mm shorter than the right.
    MakeRectangle(300, 2000);
    SetLength(Panel->LeftEdge(), 1990);
    Panel->TopEdge()->Outage().SetOutageType(TOutageType::otHorzRise);
    Panel->TopEdge()->Outage().Amount().SetValue(10);
    auto view = Build<TGlassPanelViewStandardised>();
    const double widthScale = Panel->GetWidthScale();
    const double heightScale = Panel->GetHeightScale();
    // Makes sure that the panel really is stretched; at a scale of 1 the length checks could not
    // tell a scaled length from a plain one.
    EXPECT_GT(widthScale, 1);
    EXPECT_FALSE(view->BottomEdge()->IsScaled());
    EXPECT_DOUBLE_EQ(view->BottomEdge()->ScaleFactor(), widthScale);
    EXPECT_DOUBLE_EQ(view->BottomEdge()->Length(), 300 * widthScale);
    const auto* right = dynamic_cast<const TStraightEdgeViewStandardised*>(view->RightEdge()->FirstEdgeView());
    ASSERT_NE(right, nullptr);
    const double excess = right->OutageExcess(view->TopEdge(), 1);
    // The excess is added after scaling and is not multiplied itself. Leaving it out would stop
    // the right edge short of, or past, the slanted top.
    EXPECT_DOUBLE_EQ(right->Length(), 2000 * heightScale + excess);
    EXPECT_NE(excess, 0);
    // Around the ring and back to the start.
    const TEdgeViewBase* first = view->Edges().front();
    const TEdgeViewBase* last = view->Edges().back();
    // The end of the last edge depends on the edges before it, so a wrong length or angle along
    // the way shows up here as a gap.
    ExpectPoint(last->EndPoint(), first->StartPoint().X, first->StartPoint().Y, 1e-6);
}

// An outage on the bottom: its excess is measured the other way round.
TEST_F(EdgeViews, AStandardisedOutlineClosesWithABottomOutage) {
    MakeRectangle(300, 2000);
    // The bottom rises 10 to the right, so the right side is 2000 - 10 = 1990 and the top stays
    // level.
    SetLength(Panel->RightEdge(), 1990);
    Panel->BottomEdge()->Outage().SetOutageType(TOutageType::otHorzRise);
    Panel->BottomEdge()->Outage().Amount().SetValue(10);
    auto view = Build<TGlassPanelViewStandardised>();
    const auto* right = dynamic_cast<const TStraightEdgeViewStandardised*>(view->RightEdge()->FirstEdgeView());
    ASSERT_NE(right, nullptr);
    // Checks just that there is an excess. Whether it has the right sign is decided by the closing
    // check at the end.
    EXPECT_NE(right->OutageExcess(view->BottomEdge(), 0), 0);
    const TEdgeViewBase* first = view->Edges().front();
    const TEdgeViewBase* last = view->Edges().back();
    ExpectPoint(last->EndPoint(), first->StartPoint().X, first->StartPoint().Y, 1e-6);
}

TEST_F(EdgeViews, TheDebugXmlNamesEdgeTypesAndCorners) {
    MakeShapedPanel();
    auto view = Build<TGlassPanelViewScaled>();
    const std::string xml = view->ToString();
    EXPECT_NE(xml.find("CornerType=\"Notch\""), std::string::npos);
    EXPECT_NE(xml.find("CornerLocation=\"Bottom Left\""), std::string::npos);
    // The expected text comes from EdgeTypeText, so this checks that the XML uses that function's
    // wording and not what the wording is.
    EXPECT_NE(xml.find("EdgeType=\"" + EdgeTypeText(E::etNotchLeftHorz) + "\""), std::string::npos);
    // The tag is searched for without its closing bracket, so attributes after the name do not
    // matter.
    EXPECT_NE(xml.find("<TCutoutViewList"), std::string::npos);
}

} // namespace
} // namespace vardell
