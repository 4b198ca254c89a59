// The hole cutouts inside real panel views: their dimensions in the panel's cutout lists, and the
// holes on the finished and grinding layer sets.

#include "views/HoleCutoutViews.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/PanelFixture.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/CutoutDimensionViews.h"
#include "views/DimensionViews.h"
#include "views/EdgeViews.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using C = TCutoutType;
using O = TOffsetPosition;

// Fixture for a whole panel, 1000 wide and 1900 high, in a shower. A test adds cutouts with
// AddHoles, adjusts their properties, calls Build, then searches the dimension lists with InList.
// The views are read as built, so changes to a cutout have to come before Build.
class HoleCutoutDimensions : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Account = std::make_shared<TDrawingAccount>();
        UseSessionAccount(Account);
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 1000, 1900);
        // These three sizes feed the expected positions below. With a hole radius of 5, an arrow
        // of 2 and a half arrow of 1, a dimension beside a hole sits 8 from its centre; offset
        // rows are also 8 apart, but that 8 is the double text height.
        DoubleTextHeight = TkwDualModeValue::Create(8);
        ArrowSize = TkwDualModeValue::Create(2);
        HalfArrowSize = TkwDualModeValue::Create(1);
    }
    void TearDown() override {
        // The view was built over Panel, which the fixture does not own, so it is released here
        // before the base tear-down runs instead of later in the fixture's destructor.
        PanelView.reset();
        TShowerTest::TearDown();
    }
    // A grinding allowance (mm) for the panel's glass thickness.
    void SetGrindingAllowance(double AAmount) {
        AddGrindingAllowance(*Account, *Panel, AAmount);
    }
    // A hole cutout of the kind on the bottom edge, diameter 10, inset AInset.
    TCutout* AddHoles(C AType, O ASide, double AOffset, double AInset = 50) {
        // NewManualCutout hands over ownership, which moves to the shower's list on the last line;
        // the pointer returned comes from that list and dangles once the list is cleared. The
        // double and quadruple kinds also pass the cast to TCPHoleSingle, so one helper sets
        // diameter and inset for them too.
        auto cutout = NewManualCutout(*Shower, Panel->BottomEdge(), AType, ASide, AOffset);
        auto* holes = dynamic_cast<TCPHoleSingle*>(cutout->Properties());
        EXPECT_NE(holes, nullptr);
        holes->HoleDiameter().SetValue(10);
        holes->SetHoleOffsetInwards(AInset);
        return Shower->ManuallyAddedCutouts().Add(std::move(cutout));
    }
    // Replaces PanelView with one built from the panel as it now stands. The returned bottom edge
    // view belongs to PanelView, so it is good until the next Build or reset.
    TEdgeViewBase& Build() {
        PanelView = NewPanelView<TGlassPanelViewScaled>(nullptr, Panel);
        TEdgeViewBase* bottom = PanelView->GetEdgeView(TEdgeType::etBottom);
        EXPECT_NE(bottom, nullptr);
        return *bottom;
    }
    // Needs Build first, since PanelView is null until then.
    TDimensionViewList& BottomCutouts() { return PanelView->DimensionContainer()->BottomCutouts(); }
    template <class T>
    std::vector<T*> InList(const TkwViewObjectContainer& AList) {
        // Looks at direct children and does not descend, which lets a test tell a dimension in the
        // panel's list from one held by the cutout view itself. Order follows the list, classes
        // derived from T match too, and the pointers stay owned by the list.
        std::vector<T*> result;
        for (int index = 0; index < AList.Children().Count(); ++index) {
            if (auto* item = dynamic_cast<T*>(AList.Children().Items(index))) {
                result.push_back(item);
            }
        }
        return result;
    }

    std::shared_ptr<TDrawingAccount> Account;
    // Not owned: it points at the panel that AddInlinePanels put into the shower.
    TGlassPanel* Panel = nullptr;
    std::unique_ptr<TGlassPanelViewBase> PanelView;

private:
    // Constructed with the fixture, before SetUp assigns the text sizes, and destroyed after
    // TearDown, so its lifetime spans the changes made to them.
    TSavedTextMetrics FSavedMetrics;
};

// The hole lies 300 along and 50 in, so the offset measures 300 along the edge and the inset 50 at
// right angles to it. The inset dimension starts at 300 + 8 = 308 from the edge start.
TEST_F(HoleCutoutDimensions, ASingleHoleGetsItsOffsetAndInsetInTheBottomCutoutList) {
    AddHoles(C::ctHoleSingle, O::opFromLeft, 300);
    TEdgeViewBase& bottom = Build();
    ASSERT_EQ(bottom.Cutouts().Children().Count(), 1);
    const auto offsets = InList<TCutoutOffsetDimensionView>(BottomCutouts());
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0]->TranslateIndex(), 0);
    EXPECT_EQ(offsets[0]->Length(), 300);
    EXPECT_EQ(offsets[0]->LayerType(), L::layCutoutDimensions);
    // From the edge's start projected straight down onto the list's base line.
    const TPointDouble edgeStart = bottom.StartPoint();
    ExpectPoint(offsets[0]->StartPoint(), edgeStart.X, BottomCutouts().StartPoint().Y);

    const auto insets = InList<THoleInsetDimensionView>(BottomCutouts());
    ASSERT_EQ(insets.size(), 1u);
    EXPECT_EQ(insets[0]->Length(), 50);
    EXPECT_EQ(insets[0]->Rotation(), 90);
    // Beside the hole on the side away from the edge start: radius, arrow and half arrow along.
    EXPECT_EQ(insets[0]->TextOffsetRotation(), 0);
    ExpectPoint(insets[0]->StartPoint(), edgeStart.X + 300 + 5 + 2 + 1, edgeStart.Y);
}

// The inset is set to 0 and the spacings are left as a new double hole has them. The offset
// dimension does not depend on either, so it must still be there.
TEST_F(HoleCutoutDimensions, NoInsetAndNoSpacingGiveNoHoleDimensions) {
    AddHoles(C::ctHoleDouble, O::opFromLeft, 300, 0);
    Build();
    EXPECT_EQ(InList<TCutoutOffsetDimensionView>(BottomCutouts()).size(), 1u);
    EXPECT_TRUE(InList<THoleInsetDimensionView>(BottomCutouts()).empty());
    EXPECT_TRUE(InList<TDistanceBetween2HolesDimensionView>(BottomCutouts()).empty());
}

// The two spacings end up in different places: the one along the edge joins the panel's bottom
// list, while the inward one is a child of the cutout view and marked internal.
TEST_F(HoleCutoutDimensions, ADoubleHoleChainsItsSpacingOnFromTheOffset) {
    TCutout* cutout = AddHoles(C::ctHoleDouble, O::opFromLeft, 300);
    auto& holes = *dynamic_cast<TCPHoleDouble*>(cutout->Properties());
    holes.Hole2OffsetAlong().SetValue(100);
    holes.Hole2OffsetInwards().SetValue(20);
    TEdgeViewBase& bottom = Build();
    auto* view = dynamic_cast<TDoubleHoleCutoutView*>(bottom.Cutouts().Children().Items(0));
    ASSERT_NE(view, nullptr);
    const auto offsets = InList<TCutoutOffsetDimensionView>(BottomCutouts());
    ASSERT_EQ(offsets.size(), 1u);
    // The offset runs to the first hole: the centre offset less half the spacing.
    EXPECT_EQ(offsets[0]->Length(), 250);
    const auto along = InList<TDistanceBetween2HolesDimensionView>(BottomCutouts());
    ASSERT_EQ(along.size(), 1u);
    EXPECT_FALSE(along[0]->IsInternal());
    // The length is the straight distance between the two centres, about 101.98 for 100 along and
    // 20 in, and not the 100 along the edge.
    EXPECT_NEAR(along[0]->Length(), std::hypot(100.0, 20.0), 1e-9);
    // Starting exactly where the offset dimension ends makes the two read as one chain.
    ExpectPoint(along[0]->StartPoint(), offsets[0]->EndPoint().X, offsets[0]->EndPoint().Y);

    const auto inwards = InList<TDistanceBetween2HolesDimensionView>(*view);
    ASSERT_EQ(inwards.size(), 1u);
    EXPECT_TRUE(inwards[0]->IsInternal());
    EXPECT_EQ(inwards[0]->TextOrientation(), 0);
    EXPECT_EQ(inwards[0]->Rotation(), 90);
    // Hole 1 moved back along the edge by its radius, an arrow and a half.
    ExpectPoint(inwards[0]->StartPoint(), view->Hole1Centre().X - 8, view->Hole1Centre().Y);
}

// Cutouts measured from the left are ranked by distance, whatever order they were added in: 100,
// 300 and 200 give rows 0, 2 and 1. The one measured from the right is ranked apart from them and
// starts again at row 0.
TEST_F(HoleCutoutDimensions, OffsetRowsFollowThePlaceFromTheMeasuredEnd) {
    TCutout* first = AddHoles(C::ctHoleSingle, O::opFromLeft, 100);
    TCutout* second = AddHoles(C::ctHoleSingle, O::opFromLeft, 300);
    TCutout* third = AddHoles(C::ctHoleSingle, O::opFromLeft, 200);
    TCutout* fromEnd = AddHoles(C::ctHoleSingle, O::opFromRight, 100);
    Build();
    std::vector<int> rows;
    // Walking the cutouts on the outside collects the rows in the order the cutouts were added, so
    // the expected vector does not depend on the order of the list.
    for (const TCutout* cutout : {first, second, third, fromEnd}) {
        for (TCutoutOffsetDimensionView* offset : InList<TCutoutOffsetDimensionView>(BottomCutouts())) {
            if (&offset->Cutout() == cutout) {
                rows.push_back(offset->TranslateIndex());
            }
        }
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 2, 1, 0}));
    // The row moves the dimension out by that many double text heights.
    for (TCutoutOffsetDimensionView* offset : InList<TCutoutOffsetDimensionView>(BottomCutouts())) {
        // Row 2, for the hole at 300, therefore starts 16 below the list's base line.
        EXPECT_NEAR(offset->StartPoint().Y, BottomCutouts().StartPoint().Y - 8 * offset->TranslateIndex(), 1e-9);
    }
}

// The circles drawn for the panel on a layer set, with the radii found.
std::vector<double> CircleRadii(TGlassPanelViewBase& AView, TStandardLayer ASet, L ALayer) {
    // The canvas is created for the layer set under test, and that choice decides which circles
    // reach the recording.
    TRecordingCanvas canvas(ASet);
    AView.Draw2D(canvas);
    EXPECT_TRUE(canvas.Balanced());
    std::vector<double> radii;
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Method == "Ellipse" && call.Layer == ALayer) {
            // A circle is recorded by two opposite corners of its bounding box, so half the box
            // width is the radius.
            radii.push_back((call.Points[1].X - call.Points[0].X) / 2);
        }
    }
    return radii;
}

// A diameter of 10 gives radius 5 on the finished set; the allowance of 2 leaves 5 - 2 = 3 on the
// grinding set. The grinding set without cutouts must record no circle on the grinding layer.
TEST_F(HoleCutoutDimensions, HolesAreGroundFromASmallerCircleOnlyWhereGrindingCutoutsShow) {
    SetGrindingAllowance(2);
    AddHoles(C::ctHoleSingle, O::opFromLeft, 300);
    Build();
    EXPECT_EQ(PanelView->GrindingAllowance(), 2);
    EXPECT_EQ(CircleRadii(*PanelView, TStandardLayer::slDXFFinishedWithCutouts, L::layCutouts),
              (std::vector<double>{5}));
    EXPECT_EQ(CircleRadii(*PanelView, TStandardLayer::slDXFGrindingWithCutouts, L::layGrinding),
              (std::vector<double>{3}));
    EXPECT_TRUE(CircleRadii(*PanelView, TStandardLayer::slDXFGrindingWithoutCutouts, L::layGrinding).empty());
}


TEST_F(HoleCutoutDimensions, AHoleOnARakeGetsNoDimensions) {
    TCorner* topRight = Panel->TopRightCorner();
    ASSERT_NE(topRight, nullptr);
    topRight->SetCornerType(TCornerType::Rake);
    topRight->Height().SetValue(300);
    topRight->Width().SetValue(200);
    // The corner is changed first and the edges are forgotten before they are asked for again, so
    // that the lookup for the rake sees the new corner.
    Panel->ForgetEdges();
    TEdge* rake = Panel->Edges().ItemByType(TEdgeType::etRakeRight);
    ASSERT_NE(rake, nullptr);
    // The sloping edge's length is set by hand from the corner's 300 by 200, about 360.6.
    rake->Length().SetValue(std::hypot(300.0, 200.0));
    // AddHoles places the cutout on the bottom edge, so it is moved to the rake before the view is
    // built.
    TCutout* cutout = AddHoles(C::ctHoleSingle, O::opFromRight, 100);
    cutout->SetEdge(rake);
    Build();
    TEdgeViewBase* rakeView = PanelView->GetEdgeView(TEdgeType::etRakeRight);
    ASSERT_NE(rakeView, nullptr);
    ASSERT_EQ(rakeView->Cutouts().Children().Count(), 1);
    auto* view = dynamic_cast<TCutoutViewBase*>(rakeView->Cutouts().Children().Items(0));
    ASSERT_NE(view, nullptr);
    // The cutout still gets its view on the rake; what it lacks is a list to put dimensions in and
    // a dimension of its own.
    EXPECT_EQ(view->CutoutDimensionList(), nullptr);
    EXPECT_EQ(view->DimensionView(), nullptr);
    const TDimensionViewListContainer& lists = *PanelView->DimensionContainer();
    // Going through the panel's lists one by one shows that the dimensions have not landed in a
    // list belonging to another edge.
    for (int index = 0; index < lists.Children().Count(); ++index) {
        const auto* list = dynamic_cast<const TkwViewObjectContainer*>(lists.Children().Items(index));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(InList<TCutoutOffsetDimensionView>(*list).empty());
        EXPECT_TRUE(InList<THoleInsetDimensionView>(*list).empty());
    }
}


TEST_F(HoleCutoutDimensions, HoleDimensionTextsSitOnTheSideTheKindAndAlignmentGive) {
    // One case of the table: the text rotations expected for a kind measured from a side. An
    // InwardSpacingText of -1 means that no inward spacing dimension is expected, as for a single
    // hole.
    struct TRow {
        C Type;
        O Side;
        double InsetText;
        double InwardSpacingText;
    };
    // Measuring from the right turns the texts to the opposite side. The quadruple's inset text is
    // the reverse of the other kinds', while its spacing text follows the double's.
    const std::vector<TRow> rows = {
        {C::ctHoleSingle, O::opFromLeft, 0, -1},
        {C::ctHoleSingle, O::opFromRight, 180, -1},
        {C::ctHoleDouble, O::opFromLeft, 0, 0},
        {C::ctHoleDouble, O::opFromRight, 180, 180},
        {C::ctHoleQuadruple, O::opFromLeft, 180, 0},
        {C::ctHoleQuadruple, O::opFromRight, 0, 180},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.Type) * 10 + static_cast<int>(row.Side));
        // The old view goes before the cutouts it was built from are cleared.
        PanelView.reset();
        Shower->ManuallyAddedCutouts().Clear();
        TCutout* cutout = AddHoles(row.Type, row.Side, 400);
        // The cast is null for a single hole, which has no second hole to space; the quadruple
        // passes it and gets both spacings.
        if (auto* twin = dynamic_cast<TCPHoleDouble*>(cutout->Properties())) {
            twin->Hole2OffsetAlong().SetValue(100);
            twin->Hole2OffsetInwards().SetValue(30);
        }
        TEdgeViewBase& bottom = Build();
        const auto insets = InList<THoleInsetDimensionView>(BottomCutouts());
        ASSERT_EQ(insets.size(), 1u);
        EXPECT_EQ(insets[0]->TextOffsetRotation(), row.InsetText);
        auto* view = dynamic_cast<TCutoutViewBase*>(bottom.Cutouts().Children().Items(0));
        ASSERT_NE(view, nullptr);
        const auto inwards = InList<TDistanceBetween2HolesDimensionView>(*view);
        if (row.InwardSpacingText < 0) {
            EXPECT_TRUE(inwards.empty());
        } else {
            ASSERT_EQ(inwards.size(), 1u);
            EXPECT_EQ(inwards[0]->TextOffsetRotation(), row.InwardSpacingText);
        }
    }
}


// A hole above the elbow of a right edge is laid out from the start of the whole edge, on the
// segment after the elbow, and its offset dimension measures from the whole edge's start.
TEST_F(HoleCutoutDimensions, AHoleAboveAnElbowIsPlacedFromTheWholeEdgesStart) {
    TEdge* right = Panel->RightEdge();
    right->Outage().SetOutageType(TOutageType::otElbowLeftRight);
    // The elbow at 1000 on a 1900 high panel splits the right edge into two segments, so the hole
    // at 1500 belongs to the upper one. The equal outages above and below are both 20.
    right->Outage().Elbow().Height().SetValue(1000);
    right->Outage().Elbow().LowOutage().SetValue(20);
    right->Outage().Elbow().HighOutage().SetValue(20);
    ASSERT_TRUE(right->Outage().IsElbow());
    TCutout* cutout = AddHoles(C::ctHoleSingle, O::opFromBottom, 1500);
    cutout->SetEdge(right);
    ASSERT_EQ(cutout->ElbowLocation(), TElbowLocation::elAfter);
    Build();
    TPanelEdgeView* panelEdge = PanelView->RightEdge();
    ASSERT_NE(panelEdge, nullptr);
    TEdgeViewBase* after = panelEdge->LastEdgeView();
    ASSERT_EQ(after->ElbowLocation(), TElbowLocation::elAfter);
    ASSERT_EQ(after->Cutouts().Children().Count(), 1);
    EXPECT_EQ(panelEdge->FirstEdgeView()->Cutouts().Children().Count(), 0);
    auto* view = dynamic_cast<TSingleHoleCutoutView*>(after->Cutouts().Children().Items(0));
    ASSERT_NE(view, nullptr);
    // The view works with the length of the whole edge, although it hangs under the upper segment.
    EXPECT_EQ(view->DrawnEdgeLength(), panelEdge->Length());
    // 1500 up from the whole edge's start, projected across onto the segment's edge line.
    const TPointDouble start = view->StartPoint();
    EXPECT_NEAR(start.Y, panelEdge->StartPoint().Y + 1500, 1e-9);
    const TLineDouble edgeLine = after->EdgeLine();
    // The cross product of the segment's direction and the vector from its start to the hole's
    // start is zero when the point lies on the line. It grows with the segment's length, hence a
    // wider tolerance than for plain coordinates.
    const double offLine = (edgeLine.X2 - edgeLine.X1) * (start.Y - edgeLine.Y1) -
                           (edgeLine.Y2 - edgeLine.Y1) * (start.X - edgeLine.X1);
    EXPECT_NEAR(offLine, 0, 1e-6);

    const auto offsets = InList<TCutoutOffsetDimensionView>(PanelView->DimensionContainer()->RightCutouts());
    ASSERT_EQ(offsets.size(), 1u);
    // Measured from the elbow it would have been 1500 - 1000 = 500.
    EXPECT_EQ(offsets[0]->Length(), 1500);
    EXPECT_NEAR(offsets[0]->StartPoint().Y, panelEdge->StartPoint().Y, 1e-9);
}

} // namespace
} // namespace vardell
