/*
 * Checks which lines, arcs, circles and texts the cutout views draw for notches in a glass edge. A
 * test gives a cutout its dimensions, adds a view of the matching kind and compares the calls
 * recorded on a canvas with coordinates worked out by hand. Coordinates run along the edge in x
 * and into the glass in y. Many outlines are checked twice, as finished and as grinding drawings.
 * Where the edge, its outage or the defaults change, that happens before MakeViews, and the view
 * under test is added afterwards.
 */
#include "EdgeCutoutTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using C = TCutoutType;

// The cutout offset is the centre of the notch, so the builders that take a width pass 200 plus
// half of it. The notch then starts at x = 200 whatever its width: 100 along gives an offset of
// 250 and a notch from 200 to 300. The expected coordinates below rest on this start.
class EdgeCutoutViews : public TEdgeCutoutViewTest {
protected:

    TCutout& Rectangle(double AAlong, double AInwards) {
        TCutout& cutout = AddCutout(C::ctRectangle, 200 + AAlong / 2);
        Shape<TCPRectangle>(cutout).NotchAlong().SetValue(AAlong);
        Shape<TCPRectangle>(cutout).NotchInwards().SetValue(AInwards);
        return cutout;
    }
    TCutout& RoundedRectangle(double AAlong, double AInwards, double ARadius) {
        TCutout& cutout = AddCutout(C::ctRoundedRectangle, 200 + AAlong / 2);
        Shape<TCPRoundedRectangle>(cutout).NotchAlong().SetValue(AAlong);
        Shape<TCPRoundedRectangle>(cutout).NotchInwards().SetValue(AInwards);
        Shape<TCPRoundedRectangle>(cutout).CornerRadius().SetValue(ARadius);
        return cutout;
    }
    // AInwards is the depth of the hole's centre, not of the slot's end. The slot ends where its
    // sides meet the circle, which depends on all three values.
    TCutout& KeyHole(double AWidth, double ADiameter, double AInwards) {
        TCutout& cutout = AddCutout(C::ctKeyHole, 200 + AWidth / 2);
        Shape<TCPKeyHole>(cutout).NotchWidth().SetValue(AWidth);
        Shape<TCPKeyHole>(cutout).HoleDiameter().SetValue(ADiameter);
        Shape<TCPKeyHole>(cutout).HoleOffsetInwards().SetValue(AInwards);
        return cutout;
    }
    // The straight sides end level with the hole's centre, at depth AInwards. AAlong is the
    // opening at the edge: equal to ADiameter it gives upright sides, wider than that it makes
    // them lean.
    TCutout& UNotch(double AAlong, double ADiameter, double AInwards) {
        TCutout& cutout = AddCutout(C::ctUNotch, 200 + AAlong / 2);
        Shape<TCPUNotch>(cutout).NotchAlong().SetValue(AAlong);
        Shape<TCPUNotch>(cutout).HoleDiameter().SetValue(ADiameter);
        Shape<TCPUNotch>(cutout).StoredHoleOffsetInwards().SetValue(AInwards);
        return cutout;
    }
    // Mouse ears 100 along with ears of diameter 20 centred 30 inside the glass.
    TCutout& MouseEars(C AType, double AEarSpacing, double ANotchInwards) {
        // This fixed offset belongs to the fixed 100 along below: 250 - 50 puts the start at 200.
        // The two have to change together.
        TCutout& cutout = AddCutout(AType, 250);
        TCPMouseEars& shape = Shape<TCPMouseEars>(cutout);
        shape.NotchAlong().SetValue(100);
        shape.NotchInwards().SetValue(ANotchInwards);
        // This is the distance between the two ear centres, not an offset from the notch's start.
        // A spacing of 84 puts them 42 either side of 250, at 208 and 292.
        shape.HoleOffsetAlong().SetValue(AEarSpacing);
        shape.HoleOffsetInwards().SetValue(30);
        shape.HoleDiameter().SetValue(20);
        return cutout;
    }
    // The length on the edge is a chord that follows from diameter and depth, so the caller works
    // out the offset instead of passing a width.
    TCutout& RoundNotch(double ADiameter, double AInwards, double AOffset) {
        TCutout& cutout = AddCutout(C::ctRound, AOffset);
        Shape<TCPNotchRound>(cutout).HoleDiameter().SetValue(ADiameter);
        Shape<TCPNotchRound>(cutout).HoleOffsetInwards().SetValue(AInwards);
        return cutout;
    }
};

TEST_F(EdgeCutoutViews, ARectangleRunsInAlongItsFloorAndOutAgainOnBothOutlines) {
    auto& view = AddView<TRectangleCutoutView>(Rectangle(100, 40));
    EXPECT_DOUBLE_EQ(view.Length(), 100);
    const std::vector<TExpectedShape> outline{ELine(200, 0, 200, 40), ELine(200, 40, 300, 40),
                                              ELine(300, 40, 300, 0)};
    const std::vector<TCanvasCall> finished = WithoutTexts(Finished(view));
    ExpectShapes(finished, outline);
    // The same three lines go to both drawings; only the layer tells finished from grinding.
    EXPECT_EQ(LayersOf(finished), std::vector<L>(3, L::layCutouts));
    const std::vector<TCanvasCall> grinding = Grinding(view);
    ExpectShapes(grinding, outline);
    EXPECT_EQ(LayersOf(grinding), std::vector<L>(3, L::layGrindingCutouts));
}

TEST_F(EdgeCutoutViews, TheEdgeLineStopsAtTheNotchAndGoesOnFromItsEnd) {
    AddView<TRectangleCutoutView>(Rectangle(100, 40));
    // Here the edge view is drawn, not the cutout view. The notch appears between the two pieces
    // of the edge line, so the added view takes part in the drawing of its edge.
    const std::vector<TCanvasCall> drawn =
        WithoutTexts(Drawn(TStandardLayer::slCADPanel, [&](TRecordingCanvas& ACanvas) { EdgeView->Draw2D(ACanvas); }));
    ExpectShapes(drawn, {ELine(0, 0, 200, 0), ELine(200, 0, 200, 40), ELine(200, 40, 300, 40),
                         ELine(300, 40, 300, 0), ELine(300, 0, 1000, 0)});
}

TEST_F(EdgeCutoutViews, ARoundedRectangleTurnsEachCornerWithAQuarterArc) {
    auto& view = AddView<TRoundedRectangleCutoutView>(RoundedRectangle(100, 40, 10));
    // Corner centres lie one radius in from side and floor: 200 + 10 and 40 - 10 give (210, 30).
    // The two points after the radius are in counterclockwise order with y pointing inwards, so
    // (210, 40) on the floor comes before (200, 30) on the side, against the run of the outline.
    // The other arcs in these tests are listed the same way.
    const std::vector<TExpectedShape> outline{
        ELine(200, 0, 200, 30), EArc(210, 30, 10, 210, 40, 200, 30), ELine(210, 40, 290, 40),
        EArc(290, 30, 10, 300, 30, 290, 40), ELine(300, 30, 300, 0)};
    ExpectShapes(WithoutTexts(Finished(view)), outline);
    ExpectShapes(Grinding(view), outline);
}

TEST_F(EdgeCutoutViews, ARoundedRectangleAsDeepAsItsRadiusHasSidesOfNoLength) {
    // A side is as long as the depth less the radius, here 10 - 10 = 0. Such sides are still drawn
    // as lines of no length, so the outline keeps its five shapes.
    auto& view = AddView<TRoundedRectangleCutoutView>(RoundedRectangle(100, 10, 10));
    ExpectShapes(WithoutTexts(Finished(view)),
                 {ELine(200, 0, 200, 0), EArc(210, 0, 10, 210, 10, 200, 0), ELine(210, 10, 290, 10),
                  EArc(290, 0, 10, 300, 0, 290, 10), ELine(300, 0, 300, 0)});
}

TEST_F(EdgeCutoutViews, TheHoleOfARoundedRectangleHasTheCornerRadiusAndItsDiameterWrittenBeside) {
    TCutout& cutout = AddCutout(C::ctRoundedRectangleSingleHole, 250);
    TCPNotchRectRoundedSingleHole& shape = Shape<TCPNotchRectRoundedSingleHole>(cutout);
    shape.NotchAlong().SetValue(100);
    shape.NotchInwards().SetValue(40);
    shape.CornerRadius().SetValue(10);
    shape.HoleOffsetAlong().SetValue(50);
    shape.HoleOffsetInwards().SetValue(60);
    // The diameter of 8 shows up only in the text. The drawn circle takes its radius from the
    // corner radius of 10, not from 8 / 2 = 4, and unequal values make the difference visible.
    shape.HoleDiameter().SetValue(8);
    auto& view = AddView<TRoundedRectangleSingleHoleCutoutView>(cutout);
    ASSERT_NE(view.InsetHole1(), nullptr);
    EXPECT_DOUBLE_EQ(view.InsetHole1()->Radius(), 10);

    // Shared by both comparisons: the notch has the same coordinates when ground, and only the
    // hole shrinks.
    const std::vector<TExpectedShape> notch{
        ELine(200, 0, 200, 30), EArc(210, 30, 10, 210, 40, 200, 30), ELine(210, 40, 290, 40),
        EArc(290, 30, 10, 300, 30, 290, 40), ELine(300, 30, 300, 0)};
    std::vector<TExpectedShape> finished = notch;
    finished.push_back(ECircle(250, 60, 10));
    // Texts are kept in this recording, because the diameter text is expected as the very last
    // call, after the hole.
    const std::vector<TCanvasCall> drawn = Finished(view);
    ExpectShapes(WithoutTexts(drawn), finished);
    // The diameter text beyond the hole, on the cutout dimension layer.
    ASSERT_EQ(drawn.back().Method, "TextOut");
    EXPECT_EQ(drawn.back().Text, shape.HoleDiameterString());
    EXPECT_EQ(drawn.back().Layer, L::layCutoutDimensions);
    // 2 x the radius plus half the text height (1 on the recording canvas) inwards.
    EXPECT_NEAR(drawn.back().Points[0].X, 250, 1e-9);
    EXPECT_NEAR(drawn.back().Points[0].Y, 60 + 20 + 0.5, 1e-9);

    // The grinding circle is the allowance smaller, on the grinding cutout layer.
    std::vector<TExpectedShape> grinding = notch;
    grinding.push_back(ECircle(250, 60, 10 - cAllowance));
    const std::vector<TCanvasCall> ground = Grinding(view);
    ExpectShapes(ground, grinding);
    EXPECT_EQ(ground.back().Layer, L::layGrindingCutouts);
}

TEST_F(EdgeCutoutViews, AFlippedRoundedRectangleLaysItsHoleOutBeforeTheStart) {
    // A combo handle on the right edge with its position bar below the pull flips its cutout.
    Edge = Panel->RightEdge();
    // The views are made again once Edge has changed, before the cutout's view is added.
    MakeViews();
    TPart* part = AddDesignPart(*Shower, TPartType::ptHandle, Edge);
    auto* handle = dynamic_cast<TPPHandle*>(part->Properties());
    ASSERT_NE(handle, nullptr);
    handle->SetHandleType(THandleType::htCombo);
    handle->SetPositionBarBelowPull(true);
    TCutout* cutout = part->Cutout();
    ASSERT_NE(cutout, nullptr);
    cutout->SetCutoutType(C::ctRoundedRectangleSingleHole);
    cutout->SetEdge(Edge);
    cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
    cutout->SetOffsetPosition(TOffsetPosition::opFromBottom);
    cutout->SetOffsetAmount(TLength(250));
    // The handle settings above have to produce the flip, or the rest proves nothing: without it
    // the hole would lie after the start, at 200 + 50 = 250.
    ASSERT_TRUE(cutout->FlipVertical());
    TCPNotchRectRoundedSingleHole& shape = Shape<TCPNotchRectRoundedSingleHole>(*cutout);
    shape.NotchAlong().SetValue(100);
    shape.NotchInwards().SetValue(40);
    shape.CornerRadius().SetValue(10);
    shape.HoleOffsetAlong().SetValue(50);
    shape.HoleOffsetInwards().SetValue(60);
    shape.HoleDiameter().SetValue(8);
    auto& view = AddView<TRoundedRectangleSingleHoleCutoutView>(*cutout);
    // S = (200, 0): the hole 50 before it, against the edge direction.
    const TPointDouble centre = view.Hole1Centre();
    EXPECT_NEAR(centre.X, 150, 1e-9);
    EXPECT_NEAR(centre.Y, 60, 1e-9);
    const std::vector<TCanvasCall> drawn = WithoutTexts(Finished(view));
    ASSERT_FALSE(drawn.empty());
    // The circle comes last once texts are removed, so the notch before it is not compared here.
    ExpectShapes({drawn.back()}, {ECircle(150, 60, 10)});
}

TEST_F(EdgeCutoutViews, TheSecondHoleOfARoundedRectangleLiesAlongFromTheFirstWithoutMovingInwards) {
    TCutout& cutout = AddCutout(C::ctRoundedRectangleDoubleHole, 250);
    TCPNotchRectRoundedDoubleHole& shape = Shape<TCPNotchRectRoundedDoubleHole>(cutout);
    shape.NotchAlong().SetValue(100);
    shape.NotchInwards().SetValue(40);
    shape.CornerRadius().SetValue(12);
    shape.Hole1OffsetAlong().SetValue(20);
    shape.Hole1OffsetInwards().SetValue(60);
    shape.Hole2OffsetAlong().SetValue(60);
    // This value has no effect on the drawing: both circles are expected at the first hole's depth
    // of 60. With 99 unlike 60, a view that used it would fail.
    shape.Hole2OffsetInwards().SetValue(99);
    shape.HoleDiameter().SetValue(8);
    // The second hole's offset along counts from the first hole, not from the notch: 200 + 20 =
    // 220, then 220 + 60 = 280. With a radius of 12 the sides stop at 40 - 12 = 28.
    auto& view = AddView<TRoundedRectangleDoubleHoleCutoutView>(cutout);

    const std::vector<TExpectedShape> notch{
        ELine(200, 0, 200, 28), EArc(212, 28, 12, 212, 40, 200, 28), ELine(212, 40, 288, 40),
        EArc(288, 28, 12, 300, 28, 288, 40), ELine(300, 28, 300, 0)};
    std::vector<TExpectedShape> finished = notch;
    finished.push_back(ECircle(220, 60, 12));
    finished.push_back(ECircle(280, 60, 12));
    const std::vector<TCanvasCall> drawn = Finished(view);
    ExpectShapes(WithoutTexts(drawn), finished);
    // One diameter text, at the first hole.
    int texts = 0;
    // The whole recording is searched, since a second text could turn up anywhere in it and not
    // just at the end.
    for (const TCanvasCall& call : drawn) {
        if (call.Method == "TextOut" && call.Layer == L::layCutoutDimensions) {
            ++texts;
            EXPECT_EQ(call.Text, shape.HoleDiameterString());
            EXPECT_NEAR(call.Points[0].X, 220, 1e-9);
        }
    }
    EXPECT_EQ(texts, 1);

    std::vector<TExpectedShape> grinding = notch;
    grinding.push_back(ECircle(220, 60, 12 - cAllowance));
    grinding.push_back(ECircle(280, 60, 12 - cAllowance));
    ExpectShapes(Grinding(view), grinding);
}

TEST_F(EdgeCutoutViews, AKeySlotLeavesTheFloorOfARoundedRectangleIntoItsHole) {
    TCutout& cutout = AddCutout(C::ctNotchRectRoundedSingleKeyHole, 250);
    TCPNotchRectRoundedSingleKeyHole& shape = Shape<TCPNotchRectRoundedSingleKeyHole>(cutout);
    shape.NotchAlong().SetValue(100);
    shape.NotchInwards().SetValue(40);
    shape.CornerRadius().SetValue(10);
    shape.HoleOffsetAlong().SetValue(50);
    shape.HoleOffsetInwards().SetValue(70);
    shape.HoleDiameter().SetValue(20);
    // The slot is centred on the hole at x = 250, so its sides stand at 244 and 256. With a circle
    // of radius 10 they end at 70 - sqrt(10 x 10 - 6 x 6) = 62.
    shape.NotchKeyWidth().SetValue(12);
    auto& view = AddView<TRoundedRectangleSingleKeyHoleCutoutView>(cutout);
    // The slot's sides are 6 off the hole's centre line: they meet the circle 8 below its centre.
    const std::vector<TExpectedShape> outline{
        ELine(200, 0, 200, 30),  EArc(210, 30, 10, 210, 40, 200, 30), ELine(210, 40, 244, 40),
        ELine(244, 40, 244, 62), EArc(250, 70, 10, 256, 62, 244, 62), ELine(256, 62, 256, 40),
        ELine(290, 40, 256, 40), EArc(290, 30, 10, 300, 30, 290, 40), ELine(300, 30, 300, 0)};
    // The right half of the floor is listed from the corner back to the slot, (290, 40) to (256,
    // 40), against the run of the other lines.
    ExpectShapes(WithoutTexts(Finished(view)), outline);
    ExpectShapes(Grinding(view), outline);

    // A hole beyond the slot's reach cannot be joined.
    shape.HoleOffsetInwards().SetValue(600);
    // The shape was changed after the view was added, and the error shows that drawing works from
    // the current dimensions.
    TRecordingCanvas canvas;
    EXPECT_EQ(DeveloperError([&] { view.Draw2D(canvas); }), "KeyHole Notch does not work!");
    // The error breaks off the drawing partway, yet the layers set on the canvas must have been
    // restored.
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(EdgeCutoutViews, AKeyHoleRunsFromTheEdgeIntoItsHoleAndBack) {
    // Half the slot is 6 and the radius 10, so the sides meet the circle sqrt(100 - 36) = 8 before
    // its centre, at 30 - 8 = 22. The arc is the long way round, through the deepest point of the
    // hole.
    auto& view = AddView<TKeyHoleCutoutView>(KeyHole(12, 20, 30));
    EXPECT_DOUBLE_EQ(view.Length(), 12);
    const std::vector<TExpectedShape> outline{ELine(200, 0, 200, 22), EArc(206, 30, 10, 212, 22, 200, 22),
                                              ELine(212, 22, 212, 0)};
    ExpectShapes(WithoutTexts(Finished(view)), outline);
    ExpectShapes(Grinding(view), outline);
}

TEST_F(EdgeCutoutViews, AKeyHoleThatTheSlotCannotReachFailsWhenDrawnOrMeasured) {
    struct TCase {
        const char* Name;
        double Diameter;
        double Inwards;
    };
    // In the first case the radius of 5 is less than half the slot, 6, so the sides pass the
    // circle on either side. In the second the hole is wide enough but lies too deep.
    for (const TCase& c : {TCase{"narrower than the slot", 10, 30}, TCase{"beyond the rays' reach", 20, 600}}) {
        SCOPED_TRACE(c.Name);
        MakeViews();
        auto& view = AddView<TKeyHoleCutoutView>(KeyHole(12, c.Diameter, c.Inwards));
        TRecordingCanvas canvas;
        EXPECT_EQ(DeveloperError([&] { view.Draw2D(canvas); }), "KeyHole Notch does not work!");
        EXPECT_TRUE(canvas.Balanced());
        // Measuring needs the same meeting points as drawing, so it fails with the same message
        // instead of returning partial extents.
        EXPECT_EQ(DeveloperError([&] { view.GetMaxExtents(canvas); }), "KeyHole Notch does not work!");
    }
}

TEST_F(EdgeCutoutViews, ADoubleKeyHoleDrawsTheEdgeBetweenItsTwoSlots) {
    // The whole cutout is 50 + 12 = 62 long, so its centre lies at 200 + 31 = 231.
    TCutout& cutout = AddCutout(C::ctDoubleKeyHole, 231);
    TCPDoubleKeyHole& shape = Shape<TCPDoubleKeyHole>(cutout);
    shape.NotchWidth().SetValue(12);
    // This runs from one slot to the same point of the next: the hole centres lie at 206 and 256.
    // The piece of edge left between the slots, 212 to 250, is drawn by the cutout itself.
    shape.KeyHoleOffset().SetValue(50);
    shape.HoleDiameter().SetValue(20);
    shape.HoleOffsetInwards().SetValue(30);
    auto& view = AddView<TDoubleKeyHoleCutoutView>(cutout);
    EXPECT_DOUBLE_EQ(view.Length(), 62);
    const std::vector<TExpectedShape> outline{
        ELine(200, 0, 200, 22), EArc(206, 30, 10, 212, 22, 200, 22), ELine(212, 22, 212, 0),
        ELine(212, 0, 250, 0),  ELine(250, 0, 250, 22),             EArc(256, 30, 10, 262, 22, 250, 22),
        ELine(262, 22, 262, 0)};
    ExpectShapes(WithoutTexts(Finished(view)), outline);
    ExpectShapes(Grinding(view), outline);

    // Each hole names itself when its slot cannot reach it.
    shape.HoleDiameter().SetValue(10);
    TRecordingCanvas canvas;
    EXPECT_EQ(DeveloperError([&] { view.Draw2D(canvas); }), "Double KeyHole (1) Notch does not work!");
    EXPECT_TRUE(canvas.Balanced());
    const TkwViewObjectList& children = view.Children();
    // One child for each shape of the outline above, in the same order, which makes index 5 the
    // second hole's arc. Drawing stops at the first hole's error, so the second message is reached
    // by asking that child directly.
    ASSERT_EQ(children.Count(), 7);
    EXPECT_EQ(DeveloperError([&] { children.Items(5)->StartPoint(); }), "Double KeyHole (2) Notch does not work!");
}

TEST_F(EdgeCutoutViews, AUNotchIsAHalfCircleOnStraightSidesAndAWiderOneAVNotch) {
    {
        SCOPED_TRACE("U notch");
        // Opening and diameter are both 20, so the sides stand upright and meet the half circle at
        // its ends, level with its centre at y = 30.
        auto& view = AddView<TUNotchCutoutView>(UNotch(20, 20, 30));
        const std::vector<TExpectedShape> outline{ELine(200, 0, 200, 30), EArc(210, 30, 10, 220, 30, 200, 30),
                                                  ELine(220, 30, 220, 0)};
        ExpectShapes(WithoutTexts(Finished(view)), outline);
        ExpectShapes(Grinding(view), outline);
    }
    {
        SCOPED_TRACE("V notch");
        MakeViews();
        // The opening is 40 and the circle 20 wide, so each side leans in by (40 - 20) / 2 = 10,
        // from x = 200 to 210 and from 240 to 230.
        auto& view = AddView<TUNotchCutoutView>(UNotch(40, 20, 30));
        const std::vector<TExpectedShape> outline{ELine(200, 0, 210, 30), EArc(220, 30, 10, 230, 30, 210, 30),
                                                  ELine(230, 30, 240, 0)};
        ExpectShapes(WithoutTexts(Finished(view)), outline);
    }
}

TEST_F(EdgeCutoutViews, MouseEarsMeetTheSidesNearTheEdgeAndTheFloorNearItsMiddle) {
    for (const C type : {C::ctMouseEars, C::ctMouseEarsAlt}) {
        SCOPED_TRACE(static_cast<int>(type));
        MakeViews();
        // Ears 84 apart: centres (208, 30) and (292, 30), radius 10.
        auto& view = AddView<TMouseEarsCutoutView>(MouseEars(type, 84, 30));
        // The side at x = 200 is 8 from the ear's centre and crosses the circle at 30 - 6 = 24 and
        // 30 + 6 = 36; the one nearer the edge is used. The floor at y = 30 crosses at 198 and
        // 218, and there the one nearer the notch's middle counts.
        const std::vector<TExpectedShape> outline{
            ELine(200, 0, 200, 24), EArc(208, 30, 10, 218, 30, 200, 24), ELine(218, 30, 282, 30),
            EArc(292, 30, 10, 300, 24, 282, 30), ELine(300, 24, 300, 0)};
        ExpectShapes(WithoutTexts(Finished(view)), outline);
        ExpectShapes(Grinding(view), outline);
    }
}

TEST_F(EdgeCutoutViews, AMouseEarsFloorOnTheEarsTopsJoinsThemAtTheirTopPoints) {
    // A floor at 30 + 10 = 40 only touches the circles, so each has a single meeting point
    // straight above its centre, and the floor runs from 208 to 292.
    auto& view = AddView<TMouseEarsCutoutView>(MouseEars(C::ctMouseEars, 84, 40));
    ExpectShapes(WithoutTexts(Finished(view)),
                 {ELine(200, 0, 200, 24), EArc(208, 30, 10, 208, 40, 200, 24), ELine(208, 40, 292, 40),
                  EArc(292, 30, 10, 300, 24, 292, 40), ELine(300, 24, 300, 0)});
}

TEST_F(EdgeCutoutViews, MouseEarsThatMissTheSidesFail) {
    // With a spacing of 40 the centres lie at 230 and 270, each 30 from its side. A radius of 10
    // cannot reach that far.
    auto& view = AddView<TMouseEarsCutoutView>(MouseEars(C::ctMouseEars, 40, 30));
    TRecordingCanvas canvas;
    EXPECT_EQ(DeveloperError([&] { view.Draw2D(canvas); }), "Mouse Ears Notch does not work!");
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(EdgeCutoutViews, ARoundNotchIsTheArcOverTheChordItCutsOnTheEdge) {
    struct TCase {
        const char* Name;
        double Inwards;
        double Chord;
    };
    // The chord is twice the root of radius squared less depth squared. With the centre 12 outside
    // the glass that is 2 x sqrt(400 - 144) = 32; centred on the edge it is the full diameter of
    // 40.
    for (const TCase& c : {TCase{"centred on the edge", 0, 40}, TCase{"centre outside the glass", -12, 32}}) {
        SCOPED_TRACE(c.Name);
        MakeViews();
        auto& view = AddView<TRoundCutoutView>(RoundNotch(40, c.Inwards, 200 + c.Chord / 2));
        EXPECT_NEAR(view.Length(), c.Chord, 1e-9);
        ExpectShapes(WithoutTexts(Finished(view)),
                     {EArc(200 + c.Chord / 2, c.Inwards, 20, 200 + c.Chord, 0, 200, 0)});
        // A round notch adds nothing to the grinding container, so there is no second outline to
        // compare.
        EXPECT_EQ(view.GrindingContainer().Children().Count(), 0);
    }
}

TEST_F(EdgeCutoutViews, ARoundNotchThatDoesNotCutTheEdgeHasNoLength) {
    // The centre lies 25 inside and the radius is 20, so the circle ends 5 short of the edge. That
    // gives a length of 0 rather than an error.
    auto& view = AddView<TRoundCutoutView>(RoundNotch(40, 25, 300));
    EXPECT_DOUBLE_EQ(view.Length(), 0);
}

TEST_F(EdgeCutoutViews, ARoundNotchRefusesTheGrindingLayerAndLeavesTheLayersBalanced) {
    auto& view = AddView<TRoundCutoutView>(RoundNotch(40, 0, 220));
    // The canvas is set to a grinding layer and the outline is asked for directly, which raises
    // the error even though the grinding container has no children.
    TRecordingCanvas canvas(TStandardLayer::slDXFGrindingWithCutouts);
    EXPECT_EQ(DeveloperError([&] { view.DrawGrindingOutline(canvas); }),
              "Round Notch is not currently able to display on a grinding layer!");
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(EdgeCutoutViews, FloorPointsOfANotchOnAFallingEdgeRiseWithTheirShareOfTheOutage) {
    // The outage is set before MakeViews below, whose last argument repeats its amount of 100.
    Edge->Outage().SetOutageType(TOutageType::otHorzFall);
    Edge->Outage().Amount().SetValue(100);
    // The edge rises 100 over 1000: a notch 100 long takes 10 of it.
    MakeViews(true, 1, 100);
    auto& rectangle = AddView<TRectangleCutoutView>(Rectangle(100, 40));
    // Height is the rise of the edge over the notch's own length. The sides stay upright and the
    // floor level, so the start side is 70 - 20 = 50 long and the end side 70 - 30 = 40.
    EXPECT_NEAR(rectangle.Height(), 10, 1e-9);
    // Start and end lie on the sloped edge line, the floor 40 + 10 above the start.
    ExpectShapes(WithoutTexts(Finished(rectangle)),
                 {ELine(200, 20, 200, 70), ELine(200, 70, 300, 70), ELine(300, 70, 300, 30)});

    // A key hole is not raised.
    MakeViews(true, 1, 100);
    auto& keyHole = AddView<TKeyHoleCutoutView>(KeyHole(12, 20, 30));
    const std::vector<TCanvasCall> drawn = WithoutTexts(Finished(keyHole));
    ASSERT_EQ(drawn.size(), 3u);
    // H = S + 6 along + 30 inwards, S on the edge line at x = 200.
    ASSERT_EQ(drawn[1].Method, "Arc");
    // The first point recorded for an arc is a corner of the box around its circle, one radius
    // back along and one radius inwards from the centre. The centre is thus (206, 50), with no
    // share of the slope added.
    EXPECT_NEAR(drawn[1].Points[0].X, 206 - 10, 1e-9);
    EXPECT_NEAR(drawn[1].Points[0].Y, 20 + 30 + 10, 1e-9);
}

TEST_F(EdgeCutoutViews, WithCutoutsPerpendicularANotchOnASlopedEdgeStandsSquareToTheSlope) {
    // The default is changed before the views are made. It turns the notch with the edge, so the
    // floor runs parallel to the slope and needs no raising.
    Defaults->GetGlass()->SetCutoutsPerpendicular(true);
    // The edge runs from (0, 0) to (1000, 100); the notch starts 200 along it.
    MakeViews(true, 1, 100);
    auto& view = AddView<TRectangleCutoutView>(Rectangle(100, 40));
    const double angle = std::atan2(100.0, 1000.0);
    const double ax = std::cos(angle);
    const double ay = std::sin(angle);
    // The inward direction is the edge direction turned a quarter counterclockwise: (ax, ay)
    // becomes (-ay, ax).
    const double nx = -ay;
    const double ny = ax;
    // The 200 is measured along the slope here, which gives about (199.0, 19.9), where the upright
    // notch of the previous test starts at (200, 20).
    const TPointDouble s = PointDouble(200 * ax, 200 * ay);
    const TPointDouble p1 = PointDouble(s.X + 40 * nx, s.Y + 40 * ny);
    const TPointDouble p2 = PointDouble(p1.X + 100 * ax, p1.Y + 100 * ay);
    const TPointDouble e = PointDouble(s.X + 100 * ax, s.Y + 100 * ay);
    ExpectShapes(WithoutTexts(Finished(view)),
                 {ELine(s.X, s.Y, p1.X, p1.Y), ELine(p1.X, p1.Y, p2.X, p2.Y), ELine(p2.X, p2.Y, e.X, e.Y)});
}

TEST_F(EdgeCutoutViews, AStandardisedViewScalesEveryNotchDistance) {
    MakeViews(false, 0.5);
    // Centre 500 along the real edge: 250 drawn; the notch 100 x 40 is drawn 50 x 20.
    auto& view = AddView<TRectangleCutoutView>(Rectangle(100, 40));
    Shape<TCPRectangle>(view.Cutout()).NotchAlong().SetValue(100);
    // The offset is changed after the view was added and still counts. Offset and size are both
    // scaled: 500 becomes 250 and 100 becomes 50, so the notch runs from 225 to 275.
    view.Cutout().SetOffsetAmount(TLength(500));
    EXPECT_DOUBLE_EQ(view.ScaleFactor(), 0.5);
    EXPECT_DOUBLE_EQ(view.Length(), 50);
    ExpectShapes(WithoutTexts(Finished(view)),
                 {ELine(225, 0, 225, 20), ELine(225, 20, 275, 20), ELine(275, 20, 275, 0)});
}

TEST_F(EdgeCutoutViews, AViewOfAnotherShapeThanItsCutoutsRefusesToMeasureIt) {
    // Adding a view of the wrong kind goes through; the mismatch is reported when the shape is
    // first needed, here by Length. Only part of the message is compared, so its remaining words
    // may change.
    auto& view = AddView<TRectangleCutoutView>(KeyHole(12, 20, 30));
    EXPECT_NE(DeveloperError([&] { view.Length(); }).find("not the kind the view draws"), std::string::npos);
}

} // namespace
} // namespace vardell
