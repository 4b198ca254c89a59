/*
 * Checks where outage views place their line and amount text, and how high they report the outage
 * to be. Each test builds an edge and a fixed-geometry edge view through `MakeEdge`, wraps them in
 * a scaled or standardised outage view, and compares the reported values or the recorded canvas
 * calls with points worked out by hand. `MakeEdge` has to run before `MakeOutageView`, because the
 * outage view is handed raw pointers to objects the fixture owns.
 */
#include "views/OutageViews.h"

#include "business/Edge.h"
#include "business/Outage.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "views/EdgeViews.h"
#include "views/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace vardell {
namespace {

using L = TLayerType;
using T = TOutageType;
using E = TEdgeType;
using W = TElbowLocation;

// An edge view with a fixed start, length and direction, standing in for the panel's edge views.
class TTestEdgeView : public TEdgeViewBase {
public:
    TTestEdgeView(TEdge* AEdge, TElbowLocation AElbowLocation, TPointDouble AStart, double ALength, double ARotation)
        : TEdgeViewBase(nullptr, AEdge, AElbowLocation)
        , FStart(AStart)
        , FLength(ALength)
        , FRotation(ARotation) {}
    TPointDouble StartPoint() const override { return FStart; }
    double Length() const override { return FLength; }
    double Rotation() const override { return FRotation; }
    L LayerType() const override { return L::layEdge; }

private:
    TPointDouble FStart;
    double FLength;
    // Degrees, counter-clockwise from the X axis: 270 over a length of 1000 takes an edge from (0,
    // 1000) down to (0, 0).
    double FRotation;
};

class OutageViews : public TMeasuringSystemTest {
protected:
    // An edge of the type whose outage has the type and amount (mm), drawn from AStart.
    void MakeEdge(E AEdgeType, T AOutageType, double AAmount, W AElbowLocation = W::elNone,
                  TPointDouble AStart = PointDouble(0, 0), double ALength = 1000, double ARotation = 0) {
        // A second call in the same test destroys the previous edge and edge view, so an outage
        // view made earlier must not be used after it. The looping tests therefore make a new view
        // in each pass.
        FEdge = std::make_unique<TEdge>(nullptr, AEdgeType);
        FEdge->Outage().SetOutageType(AOutageType);
        FEdge->Outage().Amount().SetValue(AAmount);
        FEdgeView = std::make_unique<TTestEdgeView>(FEdge.get(), AElbowLocation, AStart, ALength, ARotation);
    }
    template <class TView>
    std::unique_ptr<TView> MakeOutageView() {
        return std::make_unique<TView>(FEdgeView.get(), FEdge.get(), &FEdge->Outage());
    }
    // Draws the view on a canvas where "8" is 6 wide and 4 high and answers the calls made.
    std::vector<TCanvasCall> Draw(TOutageView& AView) {
        TRecordingCanvas canvas(TStandardLayer::slCADPanel);
        // These sizes feed the expected text points: half the width of 6 gives an offset of 3
        // along a level edge, half the height of 4 gives 2 along an upright one.
        canvas.TextWidths = {{"8", 6}, {"6", 6}, {"0", 6}};
        canvas.TextHeights = {{"8", 4}, {"6", 4}, {"0", 4}};
        AView.Draw2D(canvas);
        EXPECT_TRUE(canvas.Balanced());
        std::vector<TCanvasCall> result;
        for (const TCanvasCall& call : canvas.Calls()) {
            // Dropping the other calls, such as the layer pushes, lets the tests rely on index 0
            // being the line and index 1 the text.
            if (call.Method == "Line" || call.Method == "TextOut") {
                result.push_back(call);
            }
        }
        return result;
    }

    // Declared before the edge view so that it is destroyed after it, since the edge view was
    // built on a raw pointer to this edge.
    std::unique_ptr<TEdge> FEdge;
    std::unique_ptr<TTestEdgeView> FEdgeView;
};

void ExpectPoint(const TPointDouble& AActual, double AX, double AY) {
    // A tolerance, because points turned through an angle in floating point can miss the whole
    // number by rounding.
    EXPECT_NEAR(AActual.X, AX, 1e-9);
    EXPECT_NEAR(AActual.Y, AY, 1e-9);
}

TEST_F(OutageViews, AFallingFloorIsSetOffAtTheStartWithItsAmountBeside) {
    MakeEdge(E::etBottom, T::otHorzFall, 8);
    auto view = MakeOutageView<TOutageViewScaled>();
    EXPECT_EQ(view->Height(), 8);
    // The edge runs along 0, so 270 points straight down, which puts the line at Y = -8.
    EXPECT_EQ(view->HeightRotation(), 270);
    const std::vector<TCanvasCall> calls = Draw(*view);
    // An assertion that stops the test, since indexing a shorter vector below would be undefined
    // behaviour.
    ASSERT_EQ(calls.size(), 2u);
    // The line: 8 mm below the edge, the edge's length long.
    ExpectPoint(calls[0].Points[0], 0, -8);
    ExpectPoint(calls[0].Points[1], 1000, -8);
    // The text: half its width in from the start, moved half the outage back up from the line.
    EXPECT_EQ(calls[1].Text, "8");
    EXPECT_EQ(calls[1].Orientation, 0);
    ExpectPoint(calls[1].Points[0], 3, -4);
    EXPECT_EQ(calls[1].Layer, L::layEdgeOutages);
}

TEST_F(OutageViews, ARisingFloorLiesOnTheEdgeWithItsAmountAboveTheEnd) {
    MakeEdge(E::etBottom, T::otHorzRise, 8);
    auto view = MakeOutageView<TOutageViewScaled>();
    const std::vector<TCanvasCall> calls = Draw(*view);
    ASSERT_EQ(calls.size(), 2u);
    ExpectPoint(calls[0].Points[0], 0, 0);
    ExpectPoint(calls[0].Points[1], 1000, 0);
    // The text is centred 3 before the end, 1000 - 3 = 997, and half the outage above the line, 0
    // + 8 / 2 = 4.
    ExpectPoint(calls[1].Points[0], 997, 4);
}

TEST_F(OutageViews, ALeftOrTopEdgeIsSetOffTheOtherWay) {
    // A left edge running up from (0, 1000) to (0, 0)... drawn here downwards, rotation 270, with
    // the wall leaning right at its start: the outage points along 0, the left edge moves it away.
    MakeEdge(E::etLeft, T::otVertRight, 6, W::elNone, PointDouble(0, 1000), 1000, 270);
    auto view = MakeOutageView<TOutageViewScaled>();
    EXPECT_TRUE(view->LeftOrTopEdge());
    EXPECT_TRUE(view->OutageAtStart());
    const std::vector<TCanvasCall> calls = Draw(*view);
    ASSERT_EQ(calls.size(), 2u);
    // The whole outage of 6 goes into X, while Y keeps the edge's own run from 1000 to 0. The text
    // point then follows as -6 + 3 = -3 and 1000 - 2 = 998.
    ExpectPoint(calls[0].Points[0], -6, 1000);
    ExpectPoint(calls[0].Points[1], -6, 0);
    // Half the text's height along the edge, then half the outage back towards the edge.
    ExpectPoint(calls[1].Points[0], -3, 998);
}

struct TAtStartCase {
    E EdgeType;
    W Elbow;
    T OutageType;
    bool AtStart;
};

// In the elbow rows the segment before the elbow follows the first direction in the outage type
// and the one after it the second, with Right giving true and Left false. So `otElbowRightLeft` is
// at the start before the elbow but not after it.
TEST_F(OutageViews, WhereTheOutageLies) {
    const std::vector<TAtStartCase> cases{
        {E::etLeft, W::elBefore, T::otElbowRightLeft, true},   {E::etLeft, W::elBefore, T::otElbowRightRight, true},
        {E::etLeft, W::elBefore, T::otElbowLeftRight, false},  {E::etRight, W::elAfter, T::otElbowLeftRight, true},
        {E::etRight, W::elAfter, T::otElbowRightRight, true},  {E::etRight, W::elAfter, T::otElbowRightLeft, false},
        {E::etLeft, W::elNone, T::otVertRight, true},          {E::etRight, W::elNone, T::otVertLeft, false},
        {E::etNotchLeftHorz, W::elNone, T::otHorzRise, true},  {E::etNotchRightVert, W::elNone, T::otVertLeft, true},
        {E::etBottom, W::elNone, T::otHorzFall, true},         {E::etTop, W::elNone, T::otHorzRise, false},
        {E::etNotchLeftVert, W::elNone, T::otVertRight, false}, {E::etRakeLeft, W::elNone, T::otHorzFall, false},
    };
    for (const TAtStartCase& item : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(item.EdgeType)) + " " +
                     std::to_string(static_cast<int>(item.Elbow)) + " " +
                     std::to_string(static_cast<int>(item.OutageType)));
        MakeEdge(item.EdgeType, item.OutageType, 5, item.Elbow);
        // `MakeEdge` sets only the plain amount, so the elbow's two outages are filled in here,
        // equal so that neither segment outweighs the other.
        FEdge->Outage().Elbow().LowOutage().SetValue(5);
        FEdge->Outage().Elbow().HighOutage().SetValue(5);
        auto view = MakeOutageView<TOutageViewScaled>();
        EXPECT_EQ(view->OutageAtStart(), item.AtStart);
    }
}

TEST_F(OutageViews, AStandardisedOutageHasAFixedHeight) {
    for (const double amount : {1.0, 8.0, 250.0}) {
        MakeEdge(E::etBottom, T::otHorzFall, amount);
        EXPECT_EQ(MakeOutageView<TOutageViewStandardised>()->Height(), 130);
    }
    UseImperial();
    MakeEdge(E::etBottom, T::otHorzFall, 0.25);
    // 130 mm is about 5.118 inches, and 5.125 is the nearest sixteenth.
    EXPECT_EQ(MakeOutageView<TOutageViewStandardised>()->Height(), 5.125);
}

struct TElbowCase {
    W Elbow;
    double Low, High;
    double Standardised, Scaled;
};

// The segment before the elbow shows the low outage, the one after it the high. Scaled height is
// that amount itself. Standardised height is 0 for no outage, 65 when the segment's own outage is
// the smaller of the two, and 130 when it is the larger or both are equal: 4 / 6 before the elbow
// gives 65, 6 / 4 gives 130.
TEST_F(OutageViews, EachElbowSegmentShowsItsOwnOutage) {
    const std::vector<TElbowCase> cases{
        {W::elBefore, 0, 6, 0, 0},    {W::elBefore, 4, 6, 65, 4},  {W::elBefore, 6, 4, 130, 6},
        {W::elBefore, 5, 5, 130, 5},  {W::elAfter, 4, 0, 0, 0},    {W::elAfter, 6, 4, 65, 4},
        {W::elAfter, 4, 6, 130, 6},
    };
    for (const TElbowCase& item : cases) {
        SCOPED_TRACE(std::to_string(item.Low) + " / " + std::to_string(item.High));
        MakeEdge(E::etLeft, T::otElbowLeftLeft, 0, item.Elbow);
        FEdge->Outage().Elbow().LowOutage().SetValue(item.Low);
        FEdge->Outage().Elbow().HighOutage().SetValue(item.High);
        EXPECT_EQ(MakeOutageView<TOutageViewStandardised>()->Height(), item.Standardised);
        EXPECT_EQ(MakeOutageView<TOutageViewScaled>()->Height(), item.Scaled);
    }
    // A segment whose outage is 0 draws its line on the edge itself.
    MakeEdge(E::etLeft, T::otElbowRightLeft, 0, W::elBefore, PointDouble(0, 500), 500, 270);
    // Only the high outage is set, so the segment before the elbow still shows 0 although the
    // other side leans by 6.
    FEdge->Outage().Elbow().HighOutage().SetValue(6);
    auto view = MakeOutageView<TOutageViewStandardised>();
    ASSERT_TRUE(view->OutageAtStart());
    const std::vector<TCanvasCall> calls = Draw(*view);
    ExpectPoint(calls[0].Points[0], 0, 500);
    ExpectPoint(calls[0].Points[1], 0, 0);
    EXPECT_EQ(calls[1].Text, "0");
}

TEST_F(OutageViews, AHiddenLayerDrawsNothingAndAnOrphanIsAProgrammingError) {
    MakeEdge(E::etBottom, T::otHorzFall, 8);
    auto view = MakeOutageView<TOutageViewScaled>();
    TRecordingCanvas canvas(TStandardLayer::slJunctionTopDown);
    view->Draw2D(canvas);
    // Compares the full call list, not the filtered one from `Draw`, so any call after the push,
    // even a matching pop, would fail here.
    EXPECT_EQ(canvas.Methods(), (std::vector<std::string>{"PushLayerVisible"}));

    TEdge edge(nullptr, E::etBottom);
    // A missing edge view is accepted at construction and throws only once the length is asked
    // for, whereas a missing edge throws in the constructor.
    TOutageViewScaled orphan(nullptr, &edge, &edge.Outage());
    EXPECT_THROW(orphan.Length(), EkwDeveloperException);
    EXPECT_THROW(TOutageViewScaled(FEdgeView.get(), nullptr, &edge.Outage()), EkwDeveloperException);
}

} // namespace
} // namespace vardell
