/*
 * Checks where cutouts on a panel edge are placed, labelled and drawn, against numbers worked out
 * by hand. A test adds a cutout to the design and sets its properties, builds an edge view with
 * known ends, then asks a cutout view for its points or draws it on a recording canvas and reads
 * back the calls. Build or BuildBottom has to run before View or ViewCount, since EdgeView is null
 * until then. Some tests make a view themselves, to choose its owner, ends or class. Y grows
 * upwards, so inwards from the bottom edge is positive.
 */
#include "views/CutoutViewTestRig.h"

#include "core/Exceptions.h"
#include "views/HoleCutoutViews.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vardell {
namespace {

using L = TLayerType;
using C = TCutoutType;
using O = TOffsetPosition;

class CutoutViews : public TCutoutViewRig {};

// Every layer visible but the ones named.
void ShowAllBut(TRecordingCanvas& ACanvas, std::initializer_list<L> AHidden) {
    // The visibilities a canvas starts with are overwritten first and the named layers hidden
    // afterwards. The other way round, this loop would show them again.
    for (int index = 0; index < ACanvas.Layers().Count(); ++index) {
        ACanvas.Layers()[index].SetVisible(true);
    }
    for (const L layer : AHidden) {
        ACanvas.Layers().GetItem(layer)->SetVisible(false);
    }
}

TEST_F(CutoutViews, ASingleHoleHasNoLengthAndStandsAtItsOffsetOnTheEdge) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    Props<TCPHoleSingle>(cutout).HoleDiameter().SetValue(10);
    Props<TCPHoleSingle>(cutout).SetHoleOffsetInwards(50);
    BuildBottom();
    ASSERT_EQ(ViewCount(), 1);
    auto& view = View<TSingleHoleCutoutView>();
    EXPECT_EQ(view.Length(), 0);
    ExpectPoint(view.StartPoint(), 300, 0);
    ExpectPoint(view.EndPoint(), 300, 0);
    EXPECT_EQ(view.InwardRotation(), 90);
    EXPECT_EQ(view.OutwardRotation(), 270);
    ExpectPoint(view.Hole1Centre(), 300, 50);
    EXPECT_TRUE(view.OverlapAsWhole());

    TRecordingCanvas canvas(TStandardLayer::slCADPanel);
    ShowAllBut(canvas, {});
    view.Draw2D(canvas);
    EXPECT_TRUE(canvas.Balanced());
    const auto circles = CallsOf(canvas, "Ellipse");
    ASSERT_EQ(circles.size(), 1u);
    // The circle goes to the canvas as the box around it. With diameter 10 and centre (300, 50)
    // that is 300 - 5 = 295 and 50 + 5 = 55 for the upper left corner, 305 and 45 for the lower
    // right one.
    ExpectPoint(circles[0].Points[0], 295, 55);
    ExpectPoint(circles[0].Points[1], 305, 45);
    EXPECT_EQ(circles[0].Layer, L::layCutouts);
}

TEST_F(CutoutViews, AnOffsetFromTheEndIsMeasuredBackFromTheEdgeEnd) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleDouble, O::opFromRight, 300);
    Props<TCPHoleDouble>(cutout).Hole2OffsetAlong().SetValue(100);
    BuildBottom();
    auto& view = View<TDoubleHoleCutoutView>();
    EXPECT_FALSE(cutout->IsOffsetFromEdgeStart());
    EXPECT_EQ(view.Length(), 100);
    EXPECT_EQ(view.CentreOffsetFromEnd(), 300);
    // The centre lies 300 back from the end; the start half the length before it.
    ExpectPoint(view.StartPoint(), 650, 0);
    ExpectPoint(view.EndPoint(), 750, 0);
}

TEST_F(CutoutViews, PositionsFollowTheDesignAtEveryCall) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    BuildBottom();
    ExpectPoint(View().StartPoint(), 300, 0);
    // The view is not built again between the two checks, so the second one passes only when the
    // view reads the offset from the design at each call.
    cutout->SetOffsetAmount(TLength(420));
    ExpectPoint(View().StartPoint(), 420, 0);
}

// A bottom edge with a falling floor: the edge line runs from (0, 0) to (1000, 100) while the
// edge view's nominal direction stays 0.
struct TSlopeCase {
    bool Perpendicular;
    double Rotation;
    TPointDouble Start;
    TPointDouble End;
};

class CutoutsOnASlope : public TCutoutViewRig, public ::testing::WithParamInterface<TSlopeCase> {};

TEST_P(CutoutsOnASlope, StandSquareToTheSlopeOnlyWhenCutoutsArePerpendicular) {
    const TSlopeCase& testCase = GetParam();
    Defaults->GetGlass()->SetCutoutsPerpendicular(testCase.Perpendicular);
    TEdge* edge = Panel->BottomEdge();
    SetEdgeLength(edge, 1000);
    TCutout* cutout = AddCutout(edge, C::ctHoleDouble, O::opFromLeft, 300);
    Props<TCPHoleDouble>(cutout).Hole2OffsetAlong().SetValue(100);
    // The nominal direction 0 is passed although the line rises by 100 over 1000, so that slope
    // and nominal edge can be told apart. The cutout reaches from 250 to 350, 50 to either side of
    // its centre at 300.
    Build(edge, PointDouble(0, 0), PointDouble(1000, 100), 0, 1000, 100);
    auto& view = View<TDoubleHoleCutoutView>();
    EXPECT_NEAR(view.Rotation(), testCase.Rotation, 1e-9);
    EXPECT_NEAR(view.InwardRotation(), NormaliseAngle(testCase.Rotation + 90), 1e-9);
    ExpectPoint(view.StartPoint(), testCase.Start.X, testCase.Start.Y, 1e-6);
    ExpectPoint(view.EndPoint(), testCase.End.X, testCase.End.Y, 1e-6);
    // A tenth of the edge's rise falls on the cutout.
    EXPECT_NEAR(view.Height(), 10, 1e-9);
}

const double cSlope = std::atan2(100.0, 1000.0) * 180 / 3.14159265358979323846;
// The sloping line is sqrt(1000 * 1000 + 100 * 100) = sqrt(1010000), about 1005 long. A distance
// of 250 along it therefore ends at about (248.8, 24.9), while 250 along the nominal edge projects
// to (250, 25).
const double cCos = 1000 / std::sqrt(1010000.0);
const double cSin = 100 / std::sqrt(1010000.0);

INSTANTIATE_TEST_SUITE_P(
    Cases, CutoutsOnASlope,
    ::testing::Values(
        // Off: laid out along the nominal edge, projected straight up onto the slope.
        TSlopeCase{false, 0, PointDouble(250, 25), PointDouble(350, 35)},
        // On: laid out along the slope itself.
        TSlopeCase{true, cSlope, PointDouble(250 * cCos, 250 * cSin), PointDouble(350 * cCos, 350 * cSin)}));

TEST_F(CutoutViews, AStandardisedEdgeScalesEveryLengthByItsDrawnShare) {
    TEdge* edge = Panel->BottomEdge();
    SetEdgeLength(edge, 1000);
    TCutout* cutout = AddCutout(edge, C::ctHoleSingle, O::opFromLeft, 300);
    Props<TCPHoleSingle>(cutout).HoleDiameter().SetValue(10);
    Props<TCPHoleSingle>(cutout).SetHoleOffsetInwards(50);
    // The design edge is 1000 long but drawn 500 long, with the scaled flag off, so the factor is
    // 500 / 1000 = 0.5. Offset 300 becomes 150, the inward offset 50 becomes 25 and the radius 5
    // becomes 2.5.
    Build(edge, PointDouble(0, 0), PointDouble(500, 0), 0, 500, 0, 0, false);
    auto& view = View<TSingleHoleCutoutView>();
    EXPECT_FALSE(view.IsScaled());
    EXPECT_EQ(view.ScaleFactor(), 0.5);
    ExpectPoint(view.StartPoint(), 150, 0);
    EXPECT_EQ(view.HoleRadius(), 2.5);
    ExpectPoint(view.Hole1Centre(), 150, 25);
}

TEST_F(CutoutViews, TheLabelSitsJustOutsideTheGlassAtTheMiddleOfTheCutout) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleDouble, O::opFromLeft, 300);
    Props<TCPHoleDouble>(cutout).Hole2OffsetAlong().SetValue(100);
    cutout->SetDistinctLabelOffset(1);
    BuildBottom();
    auto& view = View();
    // Half the text height (4) below the bottom edge.
    ExpectPoint(view.LabelCentre(), 300, -2);
    TRecordingCanvas canvas;
    ShowAllBut(canvas, {});
    view.Draw2D(canvas);
    const auto texts = CallsOf(canvas, "TextOut");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].Text, "A");
    EXPECT_EQ(texts[0].Layer, L::layCutoutLabels);
    ExpectPoint(texts[0].Points[0], 300, -2);
}

TEST_F(CutoutViews, OnAVerticalEdgeTheLabelMovesOutByHalfTheTextWidth) {
    TEdge* edge = Panel->LeftEdge();
    SetEdgeLength(edge, 1000);
    TCutout* cutout = AddCutout(edge, C::ctHoleSingle, O::opFromTop, 200);
    cutout->SetDistinctLabelOffset(2);
    // A left edge drawn downwards from (0, 1000): inwards is 0, outwards 180.
    Build(edge, PointDouble(0, 1000), PointDouble(0, 0), 270, 1000);
    auto& view = View();
    // The edge runs downwards from (0, 1000), so 200 from the top is 1000 - 200 = 800. The label
    // goes outwards, towards negative X, by half the text width of 6 set in the rig, which gives
    // -3.
    ExpectPoint(view.StartPoint(), 0, 800);
    ExpectPoint(view.LabelCentre(), -3, 800);
}

TEST_F(CutoutViews, ASubCutoutHasNoLabelAndNoDimensions) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    cutout->SetDistinctLabelOffset(1);
    BuildBottom();
    auto& outer = View();
    EXPECT_FALSE(outer.IsSubCutout());
    // Its owner is another cutout view and not the edge view, which makes it a sub-cutout. It
    // shows the same cutout, label offset included, so the missing label comes from the owner and
    // not from the design.
    auto inner = MakeCutoutView<TSingleHoleCutoutView>(&outer, cutout);
    EXPECT_TRUE(inner->IsSubCutout());
    EXPECT_EQ(inner->CutoutViewOwner(), &outer);
    EXPECT_EQ(inner->DimensionView(), nullptr);
    for (int index = 0; index < inner->Children().Count(); ++index) {
        EXPECT_EQ(dynamic_cast<TTextViewBase*>(inner->Children().Items(index)), nullptr)
            << inner->Children().Items(index)->ClassName();
    }
    // The outer view has its label.
    bool labelled = false;
    // The counterpart to the loop above: without it the search for text children would also pass
    // if no cutout view got a label at all.
    for (int index = 0; index < outer.Children().Count(); ++index) {
        auto* text = dynamic_cast<TTextViewBase*>(outer.Children().Items(index));
        labelled = labelled || (text != nullptr && text->Text() == "A");
    }
    EXPECT_TRUE(labelled);
}

// An edge cutout for the test: one line across its extent on each outline.
class TTestEdgeCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;
    // A fixed length, independent of the cutout's shape, puts the ends of a cutout centred at 300
    // at 300 - 20 = 280 and 300 + 20 = 320.
    double Length() const override { return 40; }

protected:
    void CreatePrimitives() override {
        TEdgeCutoutViewBase::CreatePrimitives();
        // The ends are passed as functions that capture this, so the primitives must not be used
        // after the view is gone. The tests below expect these two lines on layCutouts and
        // layGrindingCutouts, not on the layDefault given here.
        AddPrimitive<TLineView>([this] { return StartPoint(); }, [this] { return EndPoint(); }, L::layDefault);
        AddGrindingPrimitive<TLineView>([this] { return GrindingStartPoint(); },
                                        [this] { return GrindingEndPoint(); }, L::layDefault);
    }
};

TEST_F(CutoutViews, AnEdgeCutoutProjectsItsGrindingEndsOntoTheAllowanceLine) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    // With an allowance of 3 the grinding line of the bottom edge lies at Y = -3, outside the
    // glass. The grinding ends keep the X of the finished ends and move only square to the edge.
    BuildBottom(3);
    auto view = MakeCutoutView<TTestEdgeCutoutView>(EdgeView, cutout);
    ExpectPoint(view->StartPoint(), 280, 0);
    ExpectPoint(view->EndPoint(), 320, 0);
    ExpectPoint(view->GrindingStartPoint(), 280, -3);
    ExpectPoint(view->GrindingEndPoint(), 320, -3);
}

TEST_F(CutoutViews, GivenEndsReplaceThePlacementOfAnEdgeCutout) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    BuildBottom();
    auto view = MakeCutoutView<TTestEdgeCutoutView>(EdgeView, cutout, FixedPoint(PointDouble(1, 2)),
                                                    FixedPoint(PointDouble(3, 4)));
    ExpectPoint(view->StartPoint(), 1, 2);
    ExpectPoint(view->EndPoint(), 3, 4);
}

TEST_F(CutoutViews, TheGrindingOutlineIsDrawnOnlyOnItsLayerAndWithTheSubCutouts) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    BuildBottom(3);
    auto* view = EdgeView->Cutouts().Children().Add(MakeCutoutView<TTestEdgeCutoutView>(EdgeView, cutout));
    // SetSubCutout takes a plain pointer while this test keeps the ownership, so sub has to live
    // until the last drawing. The view itself was moved into the edge view's children, which own
    // it.
    auto sub = MakeCutoutView<TTestEdgeCutoutView>(view, cutout, FixedPoint(PointDouble(0, 10)),
                                                   FixedPoint(PointDouble(5, 10)));
    view->GrindingContainer().SetSubCutout(sub.get());

    TRecordingCanvas shown;
    ShowAllBut(shown, {});
    view->DrawGrindingOutline(shown);
    EXPECT_TRUE(shown.Balanced());
    const auto lines = CallsOf(shown, "Line");
    ASSERT_EQ(lines.size(), 2u);
    ExpectPoint(lines[0].Points[0], 280, -3);
    ExpectPoint(lines[0].Points[1], 320, -3);
    EXPECT_EQ(lines[0].Layer, L::layGrindingCutouts);
    // The sub-cutout's own grinding line, projected from its given frame.
    EXPECT_EQ(lines[1].Layer, L::layGrindingCutouts);

    TRecordingCanvas hidden;
    ShowAllBut(hidden, {L::layGrindingCutouts});
    view->DrawGrindingOutline(hidden);
    EXPECT_TRUE(CallsOf(hidden, "Line").empty());
    EXPECT_TRUE(hidden.Balanced());

    // Drawing the view itself never draws the grinding outline.
    TRecordingCanvas plain;
    // All layers are visible, the grinding layer included, so a single recorded line means that
    // Draw2D leaves out both the grinding outline and the sub-cutout set on the grinding
    // container.
    ShowAllBut(plain, {});
    view->Draw2D(plain);
    const auto finished = CallsOf(plain, "Line");
    ASSERT_EQ(finished.size(), 1u);
    ExpectPoint(finished[0].Points[0], 280, 0);
    EXPECT_EQ(finished[0].Layer, L::layCutouts);
}

TEST_F(CutoutViews, TheViewClassFollowsTheCutoutKind) {
    struct TRow {
        C Type;
        std::string ClassName;
    };
    const std::vector<TRow> rows = {
        {C::ctHoleSingle, "TSingleHoleCutoutView"},
        {C::ctHoleDouble, "TDoubleHoleCutoutView"},
        {C::ctHoleTriple, "TTripleHoleCutoutView"},
        {C::ctHoleCountersunk, "TSingleHoleCounterSunkCutoutView"},
        {C::ctHoleDoubleCountersunk, "TDoubleHoleCounterSunkCutoutView"},
        {C::ctHoleQuadruple, "TQuadrupleHoleCutoutView"},
    };
    BuildBottom();
    for (const TRow& row : rows) {
        TCutout* cutout = AddCutout(Panel->BottomEdge(), row.Type, O::opFromLeft, 300);
        const std::unique_ptr<TCutoutViewBase> view = CreateCutoutView(EdgeView, cutout);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ClassName(), row.ClassName);
        EXPECT_EQ(&view->Cutout(), cutout);
    }
}

TEST_F(CutoutViews, AKindWithoutAViewIsRefused) {
    BuildBottom();
    // This cutout has an edge but no type set, so CreateCutoutView finds no class for it. The
    // exception is caught by hand because its message is checked too.
    TCutout cutout(Shower.get());
    cutout.SetEdge(Panel->BottomEdge());
    try {
        CreateCutoutView(EdgeView, &cutout);
        FAIL() << "a cutout of no kind got a view";
    } catch (const EkwDeveloperException& error) {
        EXPECT_NE(std::string(error.what()).find("Cutout View type not supported!"), std::string::npos);
    }
}

TEST_F(CutoutViews, TheDiameterTextStandsBeyondTheHoleInsideTheGlass) {
    TCutout* big = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    Props<TCPHoleSingle>(big).HoleDiameter().SetValue(10);
    Props<TCPHoleSingle>(big).SetHoleOffsetInwards(50);
    // A second diameter on the panel, so the holes carry their own texts.
    TCutout* small = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 600);
    Props<TCPHoleSingle>(small).HoleDiameter().SetValue(8);
    BuildBottom();
    ASSERT_FALSE(Panel->AllHolesSameDiameter());
    auto& view = View<TSingleHoleCutoutView>();
    ASSERT_TRUE(view.ShowDiameterText());
    TRecordingCanvas canvas;
    ShowAllBut(canvas, {});
    // The canvas looks text sizes up by the text itself, so they are set under the string the view
    // draws, and before Draw2D. The height gives 50 + 10 + 3 / 2 = 61.5; the width of 12 does not
    // move the text, as it goes straight up.
    const std::string text = Props<TCPHoleSingle>(big).HoleDiameterString();
    canvas.TextHeights[text] = 3;
    canvas.TextWidths[text] = 12;
    view.Draw2D(canvas);
    EXPECT_TRUE(canvas.Balanced());
    const auto texts = CallsOf(canvas, "TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, text);
    EXPECT_EQ(texts[0].Layer, L::layCutoutDimensions);
    // Two radii (10) and half the text height (1.5) inwards from the hole centre (300, 50).
    ExpectPoint(texts[0].Points[0], 300, 61.5);
}

TEST_F(CutoutViews, AnEdgeLabelOverACutoutMovesPastIt) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleDouble, O::opFromLeft, 300);
    Props<TCPHoleDouble>(cutout).HoleDiameter().SetValue(10);
    Props<TCPHoleDouble>(cutout).SetHoleOffsetInwards(50);
    Props<TCPHoleDouble>(cutout).Hole2OffsetAlong().SetValue(100);
    BuildBottom();
    TRecordingCanvas canvas;
    ShowAllBut(canvas, {});
    // The cutout covers 250 to 350 along the edge. A label at 250 is moved to 350, its far end,
    // with Y unchanged, while one at 800 stays where it is.
    TEdgeLabelTextView over(EdgeView, "Polished", FixedPoint(PointDouble(250, 50)), 0, L::layDefault);
    ExpectPoint(over.TextPosition(canvas), 350, 50);
    TEdgeLabelTextView clear(EdgeView, "Polished", FixedPoint(PointDouble(800, 50)), 0, L::layDefault);
    ExpectPoint(clear.TextPosition(canvas), 800, 50);
    EXPECT_EQ(over.LayerType(), L::layEdgeLabels);
}

TEST_F(CutoutViews, AGlassLogoOverACutoutMovesOneTextHeightInwards) {
    TCutout* cutout = AddCutout(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 300);
    Props<TCPHoleSingle>(cutout).HoleDiameter().SetValue(10);
    Props<TCPHoleSingle>(cutout).SetHoleOffsetInwards(50);
    BuildBottom();
    TRecordingCanvas canvas;
    ShowAllBut(canvas, {});
    // The shift equals the height of this text, so it is set before TextPosition is asked: 50 + 7
    // = 57. The logo belongs to the panel view and not to an edge view, yet still has to find the
    // cutout under it.
    canvas.TextHeights["LOGO"] = 7;
    TGlassLogoTextView logo(PanelView.get(), "LOGO", FixedPoint(PointDouble(300, 50)), 0, L::layDefault);
    EXPECT_EQ(logo.LayerType(), L::layGlassLogo);
    ExpectPoint(logo.TextPosition(canvas), 300, 57);
}

} // namespace
} // namespace vardell
