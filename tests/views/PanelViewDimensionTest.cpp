/*
 * Checks where a panel view puts its dimension lines, which value each one shows and how they
 * stack in rows outside the glass. Each test shapes the rig's panel first and then builds a view
 * from it. All but the last pick dimension views by class from the per-side lists of the view's
 * dimension container. Row 0 lies 8 outside the panel and each further row another 8, so row n
 * stands at 8 + 8n. The sides run counter-clockwise, which decides the end a dimension starts
 * from.
 */
#include "views/PanelViewTestRig.h"

#include "core/ZRValue.h"
#include "views/CutoutDimensionViews.h"
#include "views/DimensionViews.h"
#include "views/EdgeDimensionViews.h"
#include "views/EdgeViews.h"

#include <gtest/gtest.h>

namespace vardell {
namespace {

using E = TEdgeType;

class PanelViewDimensions : public TPanelViewRig {
protected:
    // Picks the views of class T from a list, in list order. The match is a dynamic_cast, so
    // classes derived from T are picked too and others are skipped. The pointers returned are not
    // owning and must not outlive the view that holds the list.
    template <class T>
    static std::vector<T*> Of(TDimensionViewList& AList) {
        std::vector<T*> result;
        for (int index = 0; index < AList.Children().Count(); ++index) {
            if (auto* view = dynamic_cast<T*>(AList.Children().Items(index))) {
                result.push_back(view);
            }
        }
        return result;
    }
};

// A dimension in a fixed row, standing in for the other dimensions of a side.
class TRowDimension : public TDimensionViewBase {
public:
    TRowDimension(TkwViewObjectBase* AOwner, int ARow)
        : TDimensionViewBase(AOwner, nullptr)
        , FRow(ARow) {}
    // The row is the only thing that matters here, so the start point stays at the origin and the
    // base gets a null second argument.
    int TranslateIndex() const override { return FRow; }
    TPointDouble StartPoint() const override { return TPointDouble{}; }

private:
    int FRow;
};

TEST_F(PanelViewDimensions, AnEdgeDimensionLiesOneRowOutFromTheEdge) {
    MakeRectangle();
    auto view = Build<TGlassPanelViewScaled>();
    const std::vector<TEdgeDimensionView*> bottom = Of<TEdgeDimensionView>(view->DimensionContainer()->Bottom());
    ASSERT_EQ(bottom.size(), 1U);
    // Addresses are compared, not numbers: the dimension has to refer to the panel's own value
    // object, and an equal copy would fail.
    EXPECT_EQ(bottom[0]->Value(), &Panel->BottomEdge()->AdjustedDisplayLength());
    EXPECT_EQ(bottom[0]->TranslateIndex(), 0);
    ExpectPoint(bottom[0]->StartPoint(), 0, -8);
    EXPECT_DOUBLE_EQ(bottom[0]->Length(), 1000);
    const std::vector<TEdgeDimensionView*> right = Of<TEdgeDimensionView>(view->DimensionContainer()->Right());
    ASSERT_EQ(right.size(), 1U);
    ExpectPoint(right[0]->StartPoint(), 1008, 0);
    ExpectPoint(right[0]->EndPoint(), 1008, 2000);
    const std::vector<TEdgeDimensionView*> top = Of<TEdgeDimensionView>(view->DimensionContainer()->Top());
    ASSERT_EQ(top.size(), 1U);
    // The top edge is walked from right to left, so its dimension starts at x 1000 and ends at 0.
    ExpectPoint(top[0]->StartPoint(), 1000, 2008);
    ExpectPoint(top[0]->EndPoint(), 0, 2008);
}

TEST_F(PanelViewDimensions, APanelEdgeDimensionGoesOneRowBeyondTheHighestOther) {
    MakeRectangle();
    auto view = Build<TGlassPanelViewScaled>();
    TDimensionViewList& bottom = view->DimensionContainer()->Bottom();
    // The dimensions the view built itself are removed, so that only the rows added below count.
    bottom.Children().Clear();
    // The highest row is deliberately not the last: going one beyond the last row would give 2,
    // while one beyond the highest gives 3.
    for (const int row : {0, 2, 1}) {
        bottom.Children().Add(std::make_unique<TRowDimension>(&bottom, row));
    }
    // The overall dimension joins the same list it is stacked against, so its row has to come from
    // the others alone. The list takes ownership and Add hands back a plain pointer for the
    // checks.
    auto* overall = bottom.Children().Add(
        std::make_unique<TPanelEdgeDimensionView>(view->EdgeRing()->Children().Items(1), &Panel->BottomEdge()->Length()));
    EXPECT_EQ(overall->TranslateIndex(), 3);
    // Row 3: three rows of 8 beyond the base line 8 below the panel.
    ExpectPoint(overall->StartPoint(), 0, -8 - 3 * 8);
    EXPECT_DOUBLE_EQ(overall->Length(), 1000);
}

// Three holes are measured from one end and one from the other. The edge dimension moves out by
// the larger group, 3 rows, not by all 4 holes, and so lands at -8 - 24 = -32.
TEST_F(PanelViewDimensions, CutoutsMeasuredFromOneEndPushTheEdgeDimensionOut) {
    MakeRectangle();
    for (const double offset : {200.0, 400.0, 600.0}) {
        AddHole(offset, 10);
    }
    TCutout* fromRight = AddCutout(Panel->BottomEdge(), TCutoutType::ctHoleSingle, TOffsetPosition::opFromRight, 150);
    dynamic_cast<TCPHoleSingle*>(fromRight->Properties())->HoleDiameter().SetValue(10);
    auto view = Build<TGlassPanelViewScaled>();
    const std::vector<TEdgeDimensionView*> bottom = Of<TEdgeDimensionView>(view->DimensionContainer()->Bottom());
    ASSERT_EQ(bottom.size(), 1U);
    EXPECT_EQ(bottom[0]->TranslateIndex(), 3);
    ExpectPoint(bottom[0]->StartPoint(), 0, -8 - 3 * 8);
    const std::vector<TCutoutOffsetDimensionView*> offsets =
        Of<TCutoutOffsetDimensionView>(view->DimensionContainer()->BottomCutouts());
    // The offsets live in a list of their own, which is why the bottom list above still holds a
    // single edge dimension.
    ASSERT_EQ(offsets.size(), 4U);
    for (const TCutoutOffsetDimensionView* offset : offsets) {
        EXPECT_GE(offset->TranslateIndex(), 0);
        EXPECT_LE(offset->TranslateIndex(), 3);
    }
}

// The notch's width along the bottom and its height along the left; the rake's along the top and
// the right, each measured from where the corner's edge starts.
TEST_F(PanelViewDimensions, CornerDimensionsMeasureTheCornerFromItsEdge) {
    MakeShapedPanel();
    auto view = Build<TGlassPanelViewScaled>();
    TDimensionViewListContainer& lists = *view->DimensionContainer();

    const std::vector<TCornerDimensionView*> bottom = Of<TCornerDimensionView>(lists.Bottom());
    ASSERT_EQ(bottom.size(), 1U);
    EXPECT_EQ(bottom[0]->RelatedEdgeView()->EdgeType(), E::etNotchLeftHorz);
    EXPECT_EQ(bottom[0]->OtherEdgeView()->EdgeType(), E::etNotchLeftVert);
    EXPECT_EQ(bottom[0]->Value(), &EdgeOf(E::etNotchLeftHorz)->AdjustedDisplayLength());
    // The notch drops the bottom of the panel to y -50, so row 0 lies at -50 - 8 = -58, although
    // the notch's own edge starts at y 0.
    ExpectPoint(bottom[0]->StartPoint(), 0, -58);
    EXPECT_DOUBLE_EQ(bottom[0]->Length(), 100);
    // The bottom edge's own dimension continues the row.
    const std::vector<TEdgeDimensionView*> bottomEdge = Of<TEdgeDimensionView>(lists.Bottom());
    ASSERT_EQ(bottomEdge.size(), 1U);
    ExpectPoint(bottomEdge[0]->StartPoint(), 100, -58);

    const std::vector<TCornerDimensionView*> left = Of<TCornerDimensionView>(lists.Left());
    ASSERT_EQ(left.size(), 2U); // the notch's and the radius's heights, in ring order
    EXPECT_EQ(left[0]->RelatedEdgeView()->EdgeType(), E::etNotchLeftVert);
    ExpectPoint(left[0]->StartPoint(), -8, 0);
    ExpectPoint(left[0]->EndPoint(), -8, -50);
    EXPECT_EQ(left[1]->RelatedEdgeView()->EdgeType(), E::etRadiusLeft);
    // The radius runs from (100, 1950) to (0, 1850), so its height is measured downwards over 100.
    ExpectPoint(left[1]->StartPoint(), -8, 1950);
    ExpectPoint(left[1]->EndPoint(), -8, 1850);

    const std::vector<TCornerDimensionView*> top = Of<TCornerDimensionView>(lists.Top());
    ASSERT_EQ(top.size(), 2U); // the rake's and the radius's widths
    EXPECT_EQ(top[0]->RelatedEdgeView()->EdgeType(), E::etRakeRight);
    // Unlike the notch, whose value is an edge length, the rake shows the corner's own width and
    // height. It climbs from (1000, 1650) to (800, 1950), giving 200 across and 300 up.
    EXPECT_EQ(top[0]->Value(), &Panel->TopRightCorner()->Width());
    ExpectPoint(top[0]->StartPoint(), 1000, 1958);
    ExpectPoint(top[0]->EndPoint(), 800, 1958);
    const std::vector<TCornerDimensionView*> right = Of<TCornerDimensionView>(lists.Right());
    ASSERT_EQ(right.size(), 1U);
    EXPECT_EQ(right[0]->Value(), &Panel->TopRightCorner()->Height());
    ExpectPoint(right[0]->StartPoint(), 1008, 1650);
    ExpectPoint(right[0]->EndPoint(), 1008, 1950);
    EXPECT_NE(right[0]->ToString().find("FLength=\"300\""), std::string::npos) << right[0]->ToString();
}

// An elbow on the left edge: the segment after the elbow comes first going down, each segment
// has its dimension, and the whole edge its overall one beyond them.
TEST_F(PanelViewDimensions, AnElbowOnTheLeftEdgeMeasuresBothSegmentsAndTheWhole) {
    MakeRectangle();
    TEdge* left = Panel->LeftEdge();
    left->Outage().SetOutageType(TOutageType::otElbowLeftLeft);
    // The height counts from the bottom: of the 2000 edge, 800 lies before the elbow and 2000 -
    // 800 = 1200 after it.
    left->Outage().Elbow().Height().SetValue(800);
    left->Outage().Elbow().LowOutage().SetValue(10);
    left->Outage().Elbow().HighOutage().SetValue(10);
    ASSERT_TRUE(left->Outage().IsElbow());
    auto view = Build<TGlassPanelViewScaled>();
    const TPanelEdgeView& leftView = *view->LeftEdge();
    // This has to stop the test on failure, because the two segments are fetched by index next.
    ASSERT_EQ(leftView.Children().Count(), 2);
    const auto* first = dynamic_cast<const TEdgeViewBase*>(leftView.Children().Items(0));
    const auto* second = dynamic_cast<const TEdgeViewBase*>(leftView.Children().Items(1));
    EXPECT_EQ(first->ElbowLocation(), TElbowLocation::elAfter);
    EXPECT_EQ(second->ElbowLocation(), TElbowLocation::elBefore);
    EXPECT_DOUBLE_EQ(first->Length(), 1200);
    EXPECT_DOUBLE_EQ(second->Length(), 800);

    TDimensionViewList& list = view->DimensionContainer()->Left();
    ASSERT_EQ(list.Children().Count(), 3);
    const auto* dimension1 = dynamic_cast<const TEdgeDimensionView*>(list.Children().Items(0));
    const auto* dimension2 = dynamic_cast<const TEdgeDimensionView*>(list.Children().Items(1));
    const auto* overall = dynamic_cast<const TPanelEdgeDimensionView*>(list.Children().Items(2));
    ASSERT_NE(dimension1, nullptr);
    ASSERT_NE(dimension2, nullptr);
    ASSERT_NE(overall, nullptr);
    EXPECT_EQ(dimension1->Value(), &left->LengthAfterElbow());
    EXPECT_EQ(dimension2->Value(), &left->LengthBeforeElbow());
    EXPECT_EQ(overall->Value(), &left->Length());
    EXPECT_DOUBLE_EQ(dimension1->Length(), 1200);
    EXPECT_DOUBLE_EQ(dimension2->Length(), 800);
    // The two segments lie end to end and share row 0, so the whole edge needs only row 1.
    EXPECT_EQ(overall->TranslateIndex(), 1);
}

// Both views come from the same panel, so only their scaling differs. The scaled view keeps the
// notch's real width of 100, while the standardised one multiplies width and height by the panel's
// separate scale factors.
TEST_F(PanelViewDimensions, AStandardisedNotchCornerIsScaledWithoutItsWidthCorrection) {
    MakeShapedPanel();
    auto scaled = Build<TGlassPanelViewScaled>();
    auto standardised = Build<TGlassPanelViewStandardised>();
    EXPECT_DOUBLE_EQ(scaled->BottomLeftCorner()->Length(), 100);
    EXPECT_DOUBLE_EQ(standardised->BottomLeftCorner()->Length(), 100 * Panel->GetWidthScale());
    EXPECT_DOUBLE_EQ(standardised->BottomLeftCorner()->Height(), 50 * Panel->GetHeightScale());
}

} // namespace
} // namespace vardell
