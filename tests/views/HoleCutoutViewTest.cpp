/*
 * Tests the hole cutout views on a single edge, without a whole panel view, against coordinates
 * worked out by hand. A test adds cutouts, sets their spacings, builds the edge with an optional
 * grinding allowance, and then takes the cutout view from the rig. It reads the view's centres and
 * label directly, or draws it on recording canvases and compares the circles. A derived fixture
 * repeats the placing checks on a right edge whose cutouts are flipped by a combo handle.
 */
#include "views/HoleCutoutViews.h"

#include "business/PanelFixture.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/CutoutDimensionViews.h"
#include "views/CutoutViewTestRig.h"
#include "views/DimensionViews.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vardell {
namespace {

using L = TLayerType;
using C = TCutoutType;
using O = TOffsetPosition;

// On the rig's bottom edge X runs along the edge from 0 and Y runs into the glass, so a hole's
// expected centre is simply its offset and its inset.
class HoleCutoutViews : public TCutoutViewRig {
protected:
    // A hole cutout of the kind on the bottom edge with diameter 10 and inset 50.
    TCutout* AddHoles(C AType, double AOffset = 300, O ASide = O::opFromLeft) {
        // The hole kinds used here share the TCPHoleSingle properties, so this sets them alike. A
        // test that wants another diameter overwrites it afterwards, before building. With the
        // default offset of 300, a pair spaced 100 apart lies at 250 and 350.
        TCutout* cutout = AddCutout(Panel->BottomEdge(), AType, ASide, AOffset);
        auto& properties = Props<TCPHoleSingle>(cutout);
        properties.HoleDiameter().SetValue(10);
        properties.SetHoleOffsetInwards(50);
        return cutout;
    }
    // The circles drawn by the view, then by its grinding outline, with every layer visible.
    void DrawBoth(TCutoutViewBase& AView, std::vector<TCanvasCall>& AFinished, std::vector<TCanvasCall>& AGrinding) {
        // Two canvases keep the outputs apart, so a grinding circle drawn by Draw2D would show up
        // as an extra finished one. Both vectors are overwritten, not added to.
        TRecordingCanvas finished;
        ShowAll(finished);
        AView.Draw2D(finished);
        EXPECT_TRUE(finished.Balanced());
        AFinished = CallsOf(finished, "Ellipse");
        TRecordingCanvas grinding;
        ShowAll(grinding);
        AView.DrawGrindingOutline(grinding);
        EXPECT_TRUE(grinding.Balanced());
        AGrinding = CallsOf(grinding, "Ellipse");
    }
    static void ShowAll(TRecordingCanvas& ACanvas) {
        // Makes the recording independent of which layers a new canvas shows, so a missing circle
        // means that the view did not draw it.
        for (int index = 0; index < ACanvas.Layers().Count(); ++index) {
            ACanvas.Layers()[index].SetVisible(true);
        }
    }
    // The centre and radius of a recorded circle.
    static void ExpectCircle(const TCanvasCall& ACall, double AX, double AY, double ARadius) {
        // The two recorded points are opposite corners of the circle's box: their mean is the
        // centre and half their X difference the radius.
        ASSERT_EQ(ACall.Points.size(), 2u);
        EXPECT_NEAR((ACall.Points[0].X + ACall.Points[1].X) / 2, AX, 1e-9);
        EXPECT_NEAR((ACall.Points[0].Y + ACall.Points[1].Y) / 2, AY, 1e-9);
        EXPECT_NEAR((ACall.Points[1].X - ACall.Points[0].X) / 2, ARadius, 1e-9);
    }
    static int CountTexts(const TkwViewObjectContainer& AView) {
        int count = 0;
        for (int index = 0; index < AView.Children().Count(); ++index) {
            // Counts direct children of the view, where the diameter texts are expected.
            count += dynamic_cast<const THoleDiameterTextView*>(AView.Children().Items(index)) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HoleCutoutViews, GrindingCirclesAreSmallerByTheAllowanceAndOnlyInTheGrindingOutline) {
    TCutout* cutout = AddHoles(C::ctHoleDouble);
    Props<TCPHoleDouble>(cutout).Hole2OffsetAlong().SetValue(100);
    Props<TCPHoleDouble>(cutout).Hole2OffsetInwards().SetValue(20);
    BuildBottom(2);
    auto& view = View<TDoubleHoleCutoutView>();
    // The view's length is the spacing along the edge; the 20 inwards does not enter into it.
    EXPECT_EQ(view.Length(), 100);
    std::vector<TCanvasCall> finished;
    std::vector<TCanvasCall> grinding;
    DrawBoth(view, finished, grinding);
    ASSERT_EQ(finished.size(), 2u);
    // The start lies half the spacing before the centre: hole 1 at 250, hole 2 100 on and 20 further in.
    ExpectCircle(finished[0], 250, 50, 5);
    ExpectCircle(finished[1], 350, 70, 5);
    EXPECT_EQ(finished[0].Layer, L::layCutouts);
    ASSERT_EQ(grinding.size(), 2u);
    ExpectCircle(grinding[0], 250, 50, 3);
    ExpectCircle(grinding[1], 350, 70, 3);
    EXPECT_EQ(grinding[0].Layer, L::layGrinding);

    // With the grinding cutout layer hidden the grinding outline has no circles.
    TRecordingCanvas hidden;
    ShowAll(hidden);
    // The circles are recorded on layGrinding, yet it is the visibility of layGrindingCutouts that
    // decides whether they are drawn. Hiding that one layer is enough to lose them.
    hidden.Layers().GetItem(L::layGrindingCutouts)->SetVisible(false);
    view.DrawGrindingOutline(hidden);
    EXPECT_TRUE(CallsOf(hidden, "Ellipse").empty());
}

// With an allowance of 0 the grinding radius stays 5 - 0 = 5, and the circle is still drawn
// instead of being dropped as a duplicate of the hole.
TEST_F(HoleCutoutViews, WithoutAnAllowanceTheGrindingCircleIsTheHole) {
    AddHoles(C::ctHoleSingle);
    BuildBottom(0);
    std::vector<TCanvasCall> finished;
    std::vector<TCanvasCall> grinding;
    DrawBoth(View(), finished, grinding);
    ASSERT_EQ(grinding.size(), 1u);
    ExpectCircle(grinding[0], 300, 50, 5);
}

TEST_F(HoleCutoutViews, AGrindingCircleWithNoRadiusLeftIsSkippedAndNoted) {
    AddHoles(C::ctHoleSingle);
    // This is the boundary case: radius 5 less an allowance of 5 leaves exactly 0. The view then
    // draws no circle and leaves one NoteSkipped call on the canvas.
    BuildBottom(5);
    TRecordingCanvas canvas;
    ShowAll(canvas);
    View().DrawGrindingOutline(canvas);
    EXPECT_TRUE(CallsOf(canvas, "Ellipse").empty());
    EXPECT_EQ(CallsOf(canvas, "NoteSkipped").size(), 1u);
}

// The first spacing alone sets the length and the centring: 300 - 100 / 2 = 250 for the start.
// Hole 3 is placed from hole 2, at 350 + 60 = 410 along and 50 + 30 = 80 in, beyond the view's
// length.
TEST_F(HoleCutoutViews, ATripleHoleIsAsLongAsItsFirstSpacing) {
    TCutout* cutout = AddHoles(C::ctHoleTriple);
    auto& properties = Props<TCPHoleTriple>(cutout);
    properties.Hole2OffsetAlong().SetValue(100);
    properties.Hole3OffsetAlong().SetValue(60);
    properties.Hole3OffsetInwards().SetValue(30);
    BuildBottom();
    auto& view = View<TTripleHoleCutoutView>();
    EXPECT_EQ(view.Length(), 100);
    ExpectPoint(view.StartPoint(), 250, 0);
    ExpectPoint(view.Hole2Centre(), 350, 50);
    ExpectPoint(view.Hole3Centre(), 410, 80);
    std::vector<TCanvasCall> finished;
    std::vector<TCanvasCall> grinding;
    DrawBoth(view, finished, grinding);
    EXPECT_EQ(finished.size(), 3u);
    EXPECT_EQ(grinding.size(), 3u);
}

// The numbering goes inwards first: holes 1 and 2 share 250 along and lie 50 and 90 in, and holes
// 3 and 4 repeat that at 350. This differs from the double hole, whose second hole lies along the
// edge.
TEST_F(HoleCutoutViews, AQuadrupleHoleIsATwoByTwoGrid) {
    TCutout* cutout = AddHoles(C::ctHoleQuadruple);
    Props<TCPHoleQuadruple>(cutout).Hole2OffsetAlong().SetValue(100);
    Props<TCPHoleQuadruple>(cutout).Hole2OffsetInwards().SetValue(40);
    BuildBottom(1);
    auto& view = View<TQuadrupleHoleCutoutView>();
    EXPECT_EQ(view.Length(), 100);
    std::vector<TCanvasCall> finished;
    std::vector<TCanvasCall> grinding;
    DrawBoth(view, finished, grinding);
    ASSERT_EQ(finished.size(), 4u);
    ExpectCircle(finished[0], 250, 50, 5);
    ExpectCircle(finished[1], 250, 90, 5);
    ExpectCircle(finished[2], 350, 50, 5);
    ExpectCircle(finished[3], 350, 90, 5);
    ASSERT_EQ(grinding.size(), 4u);
    // The allowance of 1 takes the radius from 5 to 4 and leaves the centre where it was.
    ExpectCircle(grinding[3], 350, 90, 4);
}

TEST_F(HoleCutoutViews, ACountersunkHoleAddsItsHeadAndMovesItsLabelIntoTheGlass) {
    TCutout* cutout = AddHoles(C::ctHoleCountersunk);
    Props<TCPHoleCounterSunk>(cutout).HeadDiameter().SetValue(20);
    cutout->SetDistinctLabelOffset(1);
    // A second diameter, so only the countersink's own rule keeps its text away.
    Props<TCPHoleSingle>(AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 700)).HoleDiameter().SetValue(8);
    BuildBottom(2);
    auto& view = View<TSingleHoleCounterSunkCutoutView>();
    EXPECT_FALSE(view.ShowDiameterText());
    EXPECT_EQ(CountTexts(view), 0);
    // Half the text height outside the edge, then half the gap (50 - 5) between edge and hole in.
    ExpectPoint(view.LabelCentre(), 300, -2 + 22.5);
    std::vector<TCanvasCall> finished;
    std::vector<TCanvasCall> grinding;
    DrawBoth(view, finished, grinding);
    // The hole comes first and its head second, both on the same centre: radius 5 for the hole and
    // 20 / 2 = 10 for the head.
    ASSERT_EQ(finished.size(), 2u);
    ExpectCircle(finished[0], 300, 50, 5);
    ExpectCircle(finished[1], 300, 50, 10);
    // The head has no grinding circle.
    ASSERT_EQ(grinding.size(), 1u);
    ExpectCircle(grinding[0], 300, 50, 3);
}

// Both holes are drawn before both heads, so the heads are at indexes 2 and 3. The heads again
// have no grinding circles, which leaves two.
TEST_F(HoleCutoutViews, ADoubleCountersunkHoleHasTwoHeads) {
    TCutout* cutout = AddHoles(C::ctHoleDoubleCountersunk);
    Props<TCPDoubleHoleCounterSunk>(cutout).Hole2OffsetAlong().SetValue(100);
    Props<TCPDoubleHoleCounterSunk>(cutout).HeadDiameter().SetValue(20);
    BuildBottom();
    std::vector<TCanvasCall> finished;
    std::vector<TCanvasCall> grinding;
    DrawBoth(View(), finished, grinding);
    ASSERT_EQ(finished.size(), 4u);
    ExpectCircle(finished[2], 250, 50, 10);
    ExpectCircle(finished[3], 350, 50, 10);
    EXPECT_EQ(grinding.size(), 2u);
}

// When the holes on the panel share one diameter, the single and double kinds leave their text out
// while the quadruple keeps its own. View(index) follows the order in which the cutouts were added
// here.
TEST_F(HoleCutoutViews, OneDiameterOnThePanelLeavesOnlyTheQuadruplesText) {
    AddHoles(C::ctHoleSingle, 100);
    Props<TCPHoleDouble>(AddHoles(C::ctHoleDouble, 300)).Hole2OffsetAlong().SetValue(50);
    Props<TCPHoleQuadruple>(AddHoles(C::ctHoleQuadruple, 600)).Hole2OffsetAlong().SetValue(50);
    BuildBottom();
    ASSERT_TRUE(Panel->AllHolesSameDiameter());
    ASSERT_EQ(ViewCount(), 3);
    EXPECT_EQ(CountTexts(View(0)), 0);
    EXPECT_EQ(CountTexts(View(1)), 0);
    EXPECT_EQ(CountTexts(View(2)), 1);
}

// The double hole's 12 against the single's 10 is what makes the texts appear. The double gets one
// text for its two holes, attached to hole 2.
TEST_F(HoleCutoutViews, DifferentDiametersPutTheDoubleHolesTextAtItsSecondHole) {
    AddHoles(C::ctHoleSingle, 100);
    TCutout* twin = AddHoles(C::ctHoleDouble, 300);
    Props<TCPHoleDouble>(twin).HoleDiameter().SetValue(12);
    Props<TCPHoleDouble>(twin).Hole2OffsetAlong().SetValue(50);
    BuildBottom();
    ASSERT_FALSE(Panel->AllHolesSameDiameter());
    EXPECT_EQ(CountTexts(View(0)), 1);
    auto& doubleView = View<TDoubleHoleCutoutView>(1);
    ASSERT_EQ(CountTexts(doubleView), 1);
    // The loop searches the children for the text; the count asserted just before guarantees that
    // its checks run once.
    for (int index = 0; index < doubleView.Children().Count(); ++index) {
        if (auto* text = dynamic_cast<THoleDiameterTextView*>(doubleView.Children().Items(index))) {
            EXPECT_EQ(text->Hole(), doubleView.Hole2());
            ExpectPoint(text->Centre(), doubleView.Hole2Centre().X, doubleView.Hole2Centre().Y);
        }
    }
}

// A combo handle whose position bar sits below its pull flips its cutout on a right edge.
class FlippedHoles : public HoleCutoutViews {
protected:
    // The flip needs the whole set-up: a cutout on the right edge whose parent is a combo handle
    // with the position bar below the pull. The holes are centred 300 up, spaced 100 and inset 50.
    // The kinds passed in must have the TCPHoleDouble properties.
    TCutout* AddFlipped(C AType) {
        TEdge* edge = Panel->RightEdge();
        SetEdgeLength(edge, 1000);
        TCutout* cutout = AddCutout(edge, AType, O::opFromBottom, 300);
        TPart* handle = AddDesignPart(*Shower, TPartType::ptHandle, edge);
        auto* properties = dynamic_cast<TPPHandle*>(handle->Properties());
        EXPECT_NE(properties, nullptr);
        properties->SetHandleType(THandleType::htCombo);
        properties->SetPositionBarBelowPull(true);
        cutout->SetParent(handle);
        auto& holes = Props<TCPHoleDouble>(cutout);
        holes.HoleDiameter().SetValue(10);
        holes.SetHoleOffsetInwards(50);
        holes.Hole2OffsetAlong().SetValue(100);
        return cutout;
    }
    // A right edge drawn upwards from (1000, 0): along is 90, inwards 180.
    void BuildRight() { Build(Panel->RightEdge(), PointDouble(1000, 0), PointDouble(1000, 1000), 90, 1000); }
};

// Centred on 300 with a spacing of 100, the view still runs from 250 to 350. The flip swaps the
// holes within it: hole 1 sits at the end, 350, and hole 2 at 350 - 100 = 250. The inset of 50
// puts both at X 950.
TEST_F(FlippedHoles, AFlippedDoubleHoleStartsAtTheEndAndRunsBack) {
    TCutout* cutout = AddFlipped(C::ctHoleDouble);
    BuildRight();
    ASSERT_TRUE(cutout->FlipVertical());
    auto& view = View<TDoubleHoleCutoutView>();
    ExpectPoint(view.StartPoint(), 1000, 250);
    ExpectPoint(view.EndPoint(), 1000, 350);
    ExpectPoint(view.Hole1Centre(), 950, 350);
    ExpectPoint(view.Hole2Centre(), 950, 250);
}

// Only the first spacing is turned round. Hole 2 goes down to 250, and hole 3 is then placed 30
// upwards from it, at 280.
TEST_F(FlippedHoles, AFlippedTripleHoleKeepsItsThirdHoleForwards) {
    TCutout* cutout = AddFlipped(C::ctHoleTriple);
    Props<TCPHoleTriple>(cutout).Hole3OffsetAlong().SetValue(30);
    BuildRight();
    auto& view = View<TTripleHoleCutoutView>();
    ExpectPoint(view.Hole2Centre(), 950, 250);
    ExpectPoint(view.Hole3Centre(), 950, 280);
}

// Hole 1 starts from the flipped end at 350, but the spacing along is still added upwards, which
// puts holes 3 and 4 at 450. Inwards is towards smaller X, so 950 - 40 = 910.
TEST_F(FlippedHoles, AFlippedQuadrupleHoleKeepsItsGridForwards) {
    TCutout* cutout = AddFlipped(C::ctHoleQuadruple);
    Props<TCPHoleQuadruple>(cutout).Hole2OffsetInwards().SetValue(40);
    BuildRight();
    auto& view = View<TQuadrupleHoleCutoutView>();
    ExpectPoint(view.Hole1Centre(), 950, 350);
    ExpectPoint(view.Hole2Centre(), 910, 350);
    ExpectPoint(view.Hole3Centre(), 950, 450);
    ExpectPoint(view.Hole4Centre(), 910, 450);
}


TEST_F(HoleCutoutViews, ASliderBracketWithADoubleHoleShowsItsDiameterOnlyAtTheAdjacentHole) {
    // Two diameters on the panel, so the holes carry their own texts.
    Props<TCPHoleSingle>(AddHoles(C::ctHoleSingle, 100)).HoleDiameter().SetValue(8);
    // This one keeps the helper's diameter of 10, so together with the 8 above the panel has two
    // diameters.
    AddHoles(C::ctHoleSingle, 200);
    TPart* bracket = AddDesignPart(*Shower, TPartType::ptSliderGlassBracket, Panel->BottomEdge());
    auto* properties = dynamic_cast<TPPSliderGlassBracket*>(bracket->Properties());
    ASSERT_NE(properties, nullptr);
    TCutout* main = properties->PartCutout();
    TCutout* adjacent = &properties->Cutout2();
    ASSERT_NE(main, nullptr);
    // The bracket supplies both cutouts itself, so they are given the bottom edge and a manual
    // offset of 500 from the left here to let a view be placed for them.
    for (TCutout* cutout : {main, adjacent}) {
        ASSERT_EQ(cutout->CutoutType(), C::ctHoleSingle);
        cutout->SetEdge(Panel->BottomEdge());
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout->SetOffsetPosition(O::opFromLeft);
        cutout->SetOffsetAmount(TLength(500));
    }
    BuildBottom();
    // A precondition for the table below: with a single diameter the texts would be missing for
    // that reason, and the bracket's own rule would go untested.
    ASSERT_FALSE(Panel->AllHolesSameDiameter());
    struct TRow {
        bool DoubleHole;
        bool MainShows;
        bool AdjacentShows;
    };
    // Without the double hole both cutouts show their diameter; with it the main one gives its
    // text up and the adjacent one keeps it.
    for (const TRow row : {TRow{false, true, true}, TRow{true, false, true}}) {
        SCOPED_TRACE(row.DoubleHole);
        properties->SetDoubleHole(row.DoubleHole);
        // The views are created afresh after the switch is set, since the text is looked for among
        // the children a view has when it is built. They belong to this pass of the loop and go at
        // its end.
        const auto mainView = CreateCutoutView(EdgeView, main);
        const auto adjacentView = CreateCutoutView(EdgeView, adjacent);
        // Casting to a reference throws if a view is not a hole view, which fails the test instead
        // of passing over it. The answer of ShowDiameterText and the text actually present are
        // both checked, so they cannot drift apart.
        EXPECT_EQ(dynamic_cast<THoleCutoutViewBase&>(*mainView).ShowDiameterText(), row.MainShows);
        EXPECT_EQ(dynamic_cast<THoleCutoutViewBase&>(*adjacentView).ShowDiameterText(), row.AdjacentShows);
        EXPECT_EQ(CountTexts(*mainView), row.MainShows ? 1 : 0);
        EXPECT_EQ(CountTexts(*adjacentView), row.AdjacentShows ? 1 : 0);
    }
}

} // namespace
} // namespace vardell
