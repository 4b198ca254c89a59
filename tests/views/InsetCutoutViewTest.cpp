/*
 * Checks how cutouts set back from the panel edge by an inset are drawn. Helpers build a rectangle
 * notch with a chosen inset, AddView makes the view under test, and the calls recorded by Finished
 * or Grinding are compared with shapes worked out by hand. An inset view holds a second view for
 * the notch itself and adds its own pieces on both sides. In the finished outline the pieces run
 * from left to right, while in the grinding outline both inset pieces come before the notch. The
 * last two tests cover which class CreateCutoutView picks and which combinations it refuses.
 */
#include "EdgeCutoutTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using C = TCutoutType;
using I = TCutoutInsetType;

// The offsets the tests pass to these helpers put the start of the inset at x = 200 in the view. A
// centre of 260 less half a length of 120 gives 200, and so does 265 less half of 130. Changing a
// helper's notch size therefore moves the expected coordinates in the tests that use it.
class InsetCutoutViews : public TEdgeCutoutViewTest {
protected:
    // A rectangle notch 100 x 40 set back by an inset of the type, its centre AOffset from the left.
    TCutout& InsetRectangle(I AInset, double AOffset) {
        // The kind given here has to agree with the shape type asked for below: ctRectangle goes
        // with TCPRectangle.
        TCutout& cutout = AddCutout(C::ctRectangle, AOffset, AInset);
        Shape<TCPRectangle>(cutout).NotchAlong().SetValue(100);
        Shape<TCPRectangle>(cutout).NotchInwards().SetValue(40);
        return cutout;
    }
    // A side takes ARadius + AAlong along the edge and ARadius + AInwards into the glass. With 10,
    // 5 and 8 the view is 100 + 2 x 15 = 130 long and the notch begins 18 deep.
    TCutout& RoundInset(double ARadius, double AAlong, double AInwards, double AOffset) {
        TCutout& cutout = InsetRectangle(I::citRound, AOffset);
        Inset<TCutoutInsetRound>(cutout).Radius().SetValue(ARadius);
        Inset<TCutoutInsetRound>(cutout).InsetAlong().SetValue(AAlong);
        Inset<TCutoutInsetRound>(cutout).InsetInwards().SetValue(AInwards);
        return cutout;
    }
    // One radius serves both directions: 10 adds 10 along the edge on either side of the notch and
    // also sets the notch back by 10.
    TCutout& RadiusInset(double ARadius, double AOffset) {
        TCutout& cutout = InsetRectangle(I::citRadius, AOffset);
        Inset<TCutoutInsetRadius>(cutout).Radius().SetValue(ARadius);
        return cutout;
    }
    // Nothing in the signature ties TInset to AInset, so the caller has to pass a matching pair,
    // such as TCutoutInsetSquare with citSquare.
    template <class TInset>
    TCutout& Recess(I AInset, double AAlong, double AInwards, double AOffset) {
        TCutout& cutout = InsetRectangle(AInset, AOffset);
        Inset<TInset>(cutout).InsetAlong().SetValue(AAlong);
        Inset<TInset>(cutout).InsetInwards().SetValue(AInwards);
        return cutout;
    }
};

// The length is 100 + 2 x 10 = 120, so a centre of 260 spans 200 to 320 on the edge, with the
// notch between 210 and 310.
TEST_F(InsetCutoutViews, ARadiusInsetTurnsAQuarterCircleFromTheEdgeToTheNotchOnEachSide) {
    auto& view = AddView<TRadiusInsetEdgeCutoutView>(RadiusInset(10, 260));
    EXPECT_DOUBLE_EQ(view.Length(), 120);
    ASSERT_NE(view.SubCutout(), nullptr);
    EXPECT_EQ(view.SubCutout()->ClassName(), "TRectangleCutoutView");
    // An arc is given as centre, radius and two end points. Both arcs here turn the same way about
    // their centres, from 90 to 180 degrees in this one and from 0 to 90 in the end one, so their
    // points are listed against the left-to-right run of the outline.
    const std::vector<TExpectedShape> start{EArc(210, 0, 10, 210, 10, 200, 0)};
    const std::vector<TExpectedShape> notch{ELine(210, 10, 210, 50), ELine(210, 50, 310, 50),
                                            ELine(310, 50, 310, 10)};
    const std::vector<TExpectedShape> end{EArc(310, 0, 10, 320, 0, 310, 10)};

    std::vector<TExpectedShape> finished = start;
    finished.insert(finished.end(), notch.begin(), notch.end());
    finished.insert(finished.end(), end.begin(), end.end());
    const std::vector<TCanvasCall> drawn = WithoutTexts(Finished(view));
    ExpectShapes(drawn, finished);
    // One arc, three notch lines and one arc make five calls. They share a layer although the
    // notch has a view of its own.
    EXPECT_EQ(LayersOf(drawn), std::vector<L>(5, L::layCutouts));

    // The inset's grinding joins, then the notch's grinding lines.
    std::vector<TExpectedShape> grinding = start;
    grinding.insert(grinding.end(), end.begin(), end.end());
    grinding.insert(grinding.end(), notch.begin(), notch.end());
    const std::vector<TCanvasCall> ground = Grinding(view);
    ExpectShapes(ground, grinding);
    EXPECT_EQ(LayersOf(ground), std::vector<L>(5, L::layGrindingCutouts));
}

TEST_F(InsetCutoutViews, ARoundInsetStepsInAndAlongAroundItsArcs) {
    // The left side goes 8 in, turns a quarter circle of radius 10 about (210, 8), then runs 5
    // along at depth 18 to the notch at x = 215. The notch bottom is at 18 + 40 = 58, and the
    // right side mirrors the left.
    auto& view = AddView<TRoundInsetEdgeCutoutView>(RoundInset(10, 5, 8, 265));
    EXPECT_DOUBLE_EQ(view.Length(), 130);
    ExpectShapes(WithoutTexts(Finished(view)),
                 {ELine(200, 0, 200, 8), EArc(210, 8, 10, 210, 18, 200, 8), ELine(210, 18, 215, 18),
                  ELine(215, 18, 215, 58), ELine(215, 58, 315, 58), ELine(315, 58, 315, 18),
                  ELine(315, 18, 320, 18), EArc(320, 8, 10, 330, 8, 320, 18), ELine(330, 8, 330, 0)});
}

// With both steps at zero the call counts must agree, so the round inset may not leave zero-length
// lines behind.
TEST_F(InsetCutoutViews, ARoundInsetWithoutStepsDrawsLikeARadiusInset) {
    auto& round = AddView<TRoundInsetEdgeCutoutView>(RoundInset(10, 0, 0, 260));
    const std::vector<TCanvasCall> roundDrawn = WithoutTexts(Finished(round));
    const std::vector<TCanvasCall> roundGround = Grinding(round);
    // The round view's two recordings are taken before the views are made anew, and the view
    // itself is not used after this point.
    MakeViews();
    auto& radius = AddView<TRadiusInsetEdgeCutoutView>(RadiusInset(10, 260));
    const std::vector<TCanvasCall> radiusDrawn = WithoutTexts(Finished(radius));
    // Stops the test on a mismatch, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(roundDrawn.size(), radiusDrawn.size());
    for (size_t index = 0; index < roundDrawn.size(); ++index) {
        EXPECT_EQ(roundDrawn[index].Method, radiusDrawn[index].Method);
        EXPECT_EQ(roundDrawn[index].Points.size(), radiusDrawn[index].Points.size());
        for (size_t point = 0; point < roundDrawn[index].Points.size(); ++point) {
            EXPECT_NEAR(roundDrawn[index].Points[point].X, radiusDrawn[index].Points[point].X, 1e-9);
            EXPECT_NEAR(roundDrawn[index].Points[point].Y, radiusDrawn[index].Points[point].Y, 1e-9);
        }
    }
    EXPECT_EQ(roundGround.size(), Grinding(radius).size());
}

TEST_F(InsetCutoutViews, ASquareInsetStepsInAndAlongOnEachSideAndIsScaledInAStandardisedView) {
    MakeViews(false, 0.5);
    // The notch 100 x 40 and the step 30 along, 20 in, all drawn at half size.
    auto& view = AddView<TSquareInsetEdgeCutoutView>(Recess<TCutoutInsetSquare>(I::citSquare, 30, 20, 480));
    EXPECT_DOUBLE_EQ(view.Length(), 80);
    const std::vector<TExpectedShape> start{ELine(200, 0, 200, 10), ELine(200, 10, 215, 10)};
    const std::vector<TExpectedShape> notch{ELine(215, 10, 215, 30), ELine(215, 30, 265, 30),
                                            ELine(265, 30, 265, 10)};
    const std::vector<TExpectedShape> end{ELine(265, 10, 280, 10), ELine(280, 10, 280, 0)};
    std::vector<TExpectedShape> finished = start;
    finished.insert(finished.end(), notch.begin(), notch.end());
    finished.insert(finished.end(), end.begin(), end.end());
    ExpectShapes(WithoutTexts(Finished(view)), finished);
    std::vector<TExpectedShape> grinding = start;
    grinding.insert(grinding.end(), end.begin(), end.end());
    grinding.insert(grinding.end(), notch.begin(), notch.end());
    ExpectShapes(Grinding(view), grinding);
}

TEST_F(InsetCutoutViews, ARakedInsetKeepsItsRealSizeInAStandardisedView) {
    MakeViews(false, 0.5);
    // The notch is drawn at half size; the rake's 30 along and 20 in are not scaled.
    auto& view = AddView<TRakedInsetEdgeCutoutView>(Recess<TCutoutInsetRake>(I::citRake, 30, 20, 510));
    EXPECT_DOUBLE_EQ(view.Length(), 110);
    ExpectShapes(WithoutTexts(Finished(view)),
                 {ELine(200, 0, 230, 20), ELine(230, 20, 230, 40), ELine(230, 40, 280, 40), ELine(280, 40, 280, 20),
                  ELine(280, 20, 310, 0)});
}

TEST_F(InsetCutoutViews, OnlyTheInsetCarriesTheLabel) {
    TCutout& cutout = RadiusInset(10, 260);
    cutout.SetDistinctLabelOffset(1);
    auto& view = AddView<TRadiusInsetEdgeCutoutView>(cutout);
    ASSERT_NE(view.SubCutout(), nullptr);
    EXPECT_TRUE(view.SubCutout()->IsSubCutout());
    EXPECT_FALSE(view.IsSubCutout());
    // One Draw2D call on the inset draws the notch's view too, so a notch that wrote its own label
    // would bring the count to 2.
    int labels = 0;
    // Labels show on the print panel layers.
    for (const TCanvasCall& call :
         Drawn(TStandardLayer::slPrintCADPanel, [&](TRecordingCanvas& ACanvas) { view.Draw2D(ACanvas); })) {
        if (call.Method == "TextOut") {
            EXPECT_EQ(call.Text, "A");
            EXPECT_EQ(call.Layer, L::layCutoutLabels);
            ++labels;
        }
    }
    EXPECT_EQ(labels, 1);
}

TEST_F(InsetCutoutViews, ARoundNotchInsideAnInsetHasNoGrindingLinesAndRaisesNothing) {
    TCutout& cutout = AddCutout(C::ctRound, 260, I::citSquare);
    Shape<TCPNotchRound>(cutout).HoleDiameter().SetValue(40);
    Inset<TCutoutInsetSquare>(cutout).InsetAlong().SetValue(10);
    Inset<TCutoutInsetSquare>(cutout).InsetInwards().SetValue(20);
    auto& view = AddView<TSquareInsetEdgeCutoutView>(cutout);
    EXPECT_EQ(view.SubCutout()->ClassName(), "TRoundCutoutView");
    // The notch's chord is its diameter: S = (260 - 30, 0), the notch from (240, 20) to (280, 20).
    ExpectShapes(Grinding(view), {ELine(230, 0, 230, 20), ELine(230, 20, 240, 20), ELine(280, 20, 290, 20),
                                  ELine(290, 20, 290, 0)});
    ExpectShapes(WithoutTexts(Finished(view)),
                 {ELine(230, 0, 230, 20), ELine(230, 20, 240, 20), EArc(260, 20, 20, 280, 20, 240, 20),
                  ELine(280, 20, 290, 20), ELine(290, 20, 290, 0)});
}

TEST_F(InsetCutoutViews, TheViewTableGivesEveryNotchAndInsetItsClass) {
    MakeViews();
    struct TRow {
        I Inset;
        C Kind;
        std::string ClassName;
    };
    // Without an inset the kind decides the class. With one, the inset type decides it and the
    // kind is left to the view inside. ctMouseEars and ctMouseEarsAlt share a class.
    const std::vector<TRow> rows{
        {I::citNone, C::ctRectangle, "TRectangleCutoutView"},
        {I::citNone, C::ctRoundedRectangle, "TRoundedRectangleCutoutView"},
        {I::citNone, C::ctRoundedRectangleSingleHole, "TRoundedRectangleSingleHoleCutoutView"},
        {I::citNone, C::ctRoundedRectangleDoubleHole, "TRoundedRectangleDoubleHoleCutoutView"},
        {I::citNone, C::ctNotchRectRoundedSingleKeyHole, "TRoundedRectangleSingleKeyHoleCutoutView"},
        {I::citNone, C::ctKeyHole, "TKeyHoleCutoutView"},
        {I::citNone, C::ctDoubleKeyHole, "TDoubleKeyHoleCutoutView"},
        {I::citNone, C::ctUNotch, "TUNotchCutoutView"},
        {I::citNone, C::ctMouseEars, "TMouseEarsCutoutView"},
        {I::citNone, C::ctMouseEarsAlt, "TMouseEarsCutoutView"},
        {I::citNone, C::ctRound, "TRoundCutoutView"},
        {I::citRadius, C::ctUNotch, "TRadiusInsetEdgeCutoutView"},
        {I::citRound, C::ctMouseEars, "TRoundInsetEdgeCutoutView"},
        {I::citSquare, C::ctRoundedRectangleDoubleHole, "TSquareInsetEdgeCutoutView"},
        {I::citRake, C::ctNotchRectRoundedSingleKeyHole, "TRakedInsetEdgeCutoutView"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.ClassName);
        TCutout& cutout = AddCutout(row.Kind, 500, row.Inset);
        const std::unique_ptr<TCutoutViewBase> view = CreateCutoutView(EdgeView.get(), &cutout);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ClassName(), row.ClassName);
        if (row.Inset != I::citNone) {
            auto* inset = dynamic_cast<TInsetEdgeCutoutViewBase*>(view.get());
            ASSERT_NE(inset, nullptr);
            ASSERT_NE(inset->SubCutout(), nullptr);
            // The notch's view must point back to the inset that holds it, and the grinding
            // container must refer to that same view instead of making a second one.
            EXPECT_EQ(inset->SubCutout()->Owner(), inset);
            EXPECT_EQ(inset->GrindingContainer().SubCutout(), inset->SubCutout());
        }
    }
}

TEST_F(InsetCutoutViews, AnInsetOnAKindThatCannotBeSetBackIsRefusedWhenBuilt) {
    MakeViews();
    // ctKeyHole and ctDoubleKeyHole do get a view when there is no inset, as the table above
    // shows, so it is the combination with an inset that is refused.
    for (const C kind : {C::ctKeyHole, C::ctDoubleKeyHole, C::ctHoleSingle, C::ctHoleDouble}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TCutout& cutout = AddCutout(kind, 500, I::citSquare);
        EXPECT_EQ(DeveloperError([&] { CreateCutoutView(EdgeView.get(), &cutout); }), "Sub Cutout type not supported!");
    }
}

} // namespace
} // namespace vardell
