/*
 * Checks the vector-model edges that are built from a design edge and two front/back point pairs:
 * straight, radius and elbow edges, and the list that holds them. The first fixture works on a
 * bare panel and tests pure geometry: end, mid and elbow points, directions, and which point of a
 * pair is the inner one. The second adds cutouts to a shower's side panel, runs processCutouts on
 * an edge and reads the placed results from VMCutouts. Y grows downwards, and a panel is walked
 * down the left edge, right along the bottom, up the right edge and left along the top. Corners,
 * elbows and mitres are set on the design before the vector edge is made, while cutouts need only
 * exist when processCutouts runs.
 */
#include "geometry/unitVMEdge.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "cloud/CapturedLog.h"
#include "geometry/unitVMCutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "core/Exceptions.h"

#include "core/MeasuringSystemTest.h"
#include "core/RaisedMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace vardell;

namespace {

// Absolute tolerance, used both for coordinates of up to about 2000 and for angles in degrees.
constexpr double Eps = 1e-9;

class VMEdgeTest : public TMeasuringSystemTest {
protected:
    // A panel with no shower behind it is enough here, because the tests only need its design
    // edges; the coordinates are passed in by hand and need not match the panel's size.
    TGlassPanel FPanel{nullptr, TPanelType::ReturnPanel, nullptr};
};

// A front point at Z = 0 and its back point at Z = -10.
TVMVectorFrontBack At(double AX, double AY) {
    return TVMVectorFrontBack(TVMVector(AX, AY, 0), TVMVector(AX, AY, -10));
}

void ExpectAt(const TVMVector& AVector, double AX, double AY, double AZ) {
    EXPECT_NEAR(AVector.X(), AX, Eps);
    EXPECT_NEAR(AVector.Y(), AY, Eps);
    EXPECT_NEAR(AVector.Z(), AZ, Eps);
}

// The sign picks the side: with -45 the inner point of a vertical edge is its front point, while
// the +45 of the back mitre test leaves it at the back.
void FrontMitre(TEdge& AEdge) {
    AEdge.SetOverrideMitre(true);
    AEdge.SetMitre(-45);
}

} // namespace

TEST_F(VMEdgeTest, StraightEdgeKeepsCopiesOfItsEndsAndHalvesThemForItsMidPair) {
    // Not const, unlike End, because the test overwrites it once the edge exists.
    TVMVectorFrontBack Start = At(10, 5);
    const TVMVectorFrontBack End(TVMVector(30, 2005, 0), TVMVector(20, 2005, -10));
    TVMEdgeStraight Edge(nullptr, FPanel.LeftEdge(), Start, End);
    // If the edge kept a reference to Start, its front point would now read 99, 99, 99 instead of
    // 10, 5, 0.
    Start.front().Assign(99, 99, 99);
    EXPECT_EQ(Edge.edge(), FPanel.LeftEdge());
    EXPECT_EQ(Edge.StartPair().parent(), &Edge);
    ExpectAt(Edge.StartPair().front(), 10, 5, 0);
    ExpectAt(Edge.EndPair().back(), 20, 2005, -10);
    // Front and back are halved separately: the front X is (10 + 30) / 2 = 20 and the back X is
    // (10 + 20) / 2 = 15, so a slanted end keeps its slant at half size.
    ExpectAt(Edge.midPair().front(), 20, 1005, 0);
    ExpectAt(Edge.midPair().back(), 15, 1005, -10);
}

TEST_F(VMEdgeTest, DirectionOfAStraightEdgeInTheWalkingOrder) {
    struct TCase {
        double X1, Y1, X2, Y2, Angle;
    };
    // The angle is 90 - atan2(dY, dX) in degrees, brought into 0 to 360. Straight down is 0 and
    // right is 90. The left rake has dX = -100 and dY = 100, so atan2 gives 135, 90 - 135 is -45,
    // and the result is 315.
    const std::vector<TCase> Cases = {
        {10, 5, 10, 2005, 0},      // left edge walked down
        {10, 2005, 810, 2005, 90}, // bottom walked right
        {810, 2005, 810, 5, 180},  // right walked up
        {810, 5, 10, 5, 270},      // top walked left
        {100, 0, 0, 100, 315},     // a left rake
        {0, 0, 100, 100, 45},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Angle);
        TVMEdgeStraight Edge(nullptr, FPanel.LeftEdge(), At(C.X1, C.Y1), At(C.X2, C.Y2));
        EXPECT_NEAR(Edge.angle(), C.Angle, Eps);
        // The point lies far beyond both ends on purpose: a straight edge has one direction, so
        // the position asked about must not matter.
        EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1e6)), C.Angle, Eps);
    }
}

TEST_F(VMEdgeTest, InnerPointFollowsTheFrontMitreOfTheEdgeOrItsNeighbour) {
    FrontMitre(*FPanel.RightEdge());
    TVMEdgeStraight Right(nullptr, FPanel.RightEdge(), At(810, 2005), At(810, 5));
    // Addresses are compared, not coordinates: inner() and outer() return references to the pair's
    // own front or back point, so a copy with equal values would fail.
    EXPECT_EQ(&Right.StartPair().inner(), &Right.StartPair().front());
    EXPECT_EQ(&Right.EndPair().outer(), &Right.EndPair().back());

    // The bottom edge ends where the right edge starts; the top edge starts where it ends.
    ASSERT_EQ(FPanel.BottomEdge()->NextEdge(), FPanel.RightEdge());
    // These two checks guard the ones below: the end of the bottom and the start of the top can
    // only take over the right edge's mitre while the design links the edges in this order.
    ASSERT_EQ(FPanel.TopEdge()->PrevEdge(), FPanel.RightEdge());
    TVMEdgeStraight Bottom(nullptr, FPanel.BottomEdge(), At(10, 2005), At(810, 2005));
    EXPECT_EQ(&Bottom.EndPair().inner(), &Bottom.EndPair().front());
    // The bottom edge starts at the left edge, which has no front mitre, so this end keeps its
    // inner point at the back. The choice is made for each end separately, not for the whole edge.
    EXPECT_EQ(&Bottom.StartPair().inner(), &Bottom.StartPair().back());
    EXPECT_EQ(&Bottom.StartPair().outer(), &Bottom.StartPair().front());
    TVMEdgeStraight Top(nullptr, FPanel.TopEdge(), At(810, 5), At(10, 5));
    EXPECT_EQ(&Top.StartPair().inner(), &Top.StartPair().front());
    EXPECT_EQ(&Top.EndPair().inner(), &Top.EndPair().back());

    // The cutting outline takes the outer points.
    const auto DXFStart = Right.GetDXFStartPoint();
    // With a front mitre the inner point is the front one, so the outer one is the back point at Z
    // = -10. The right edge's start and the bottom edge's end give the same point, so the outline
    // closes at that corner.
    ExpectAt(*DXFStart, 810, 2005, -10);
    const auto DXFEnd = Bottom.GetDXFEndPoint();
    ExpectAt(*DXFEnd, 810, 2005, -10);
}

TEST_F(VMEdgeTest, BackMitreOrNoMitreKeepsTheInnerPointAtTheBack) {
    TEdge& Left = *FPanel.LeftEdge();
    Left.SetOverrideMitre(true);
    Left.SetMitre(45);
    TVMEdgeStraight Edge(nullptr, &Left, At(10, 5), At(10, 2005));
    EXPECT_EQ(&Edge.StartPair().inner(), &Edge.StartPair().back());
    EXPECT_EQ(&Edge.EndPair().outer(), &Edge.EndPair().front());
}

TEST_F(VMEdgeTest, AMitredEdgeThatIsNotVerticalHasNoInnerOrOuterPoint) {
    // Here the horizontal edge carries the mitre itself. The top edge in the test of neighbours
    // had none of its own and took its inner point from the right edge without trouble.
    FrontMitre(*FPanel.TopEdge());
    TVMEdgeStraight Top(nullptr, FPanel.TopEdge(), At(810, 5), At(10, 5));
    // The text checked names the getter that raised the error, so an error from some other place
    // would not pass for it.
    EXPECT_THAT(Message([&] { Top.StartPair().inner(); }),
                testing::HasSubstr("TVMEdgeVectorPair.mrGetInnerPoint"));
    EXPECT_THAT(Message([&] { Top.EndPair().outer(); }),
                testing::HasSubstr("TVMEdgeVectorPair.mrGetOuterPoint"));
}

TEST_F(VMEdgeTest, LeftRadiusOfAHundredSquareCornerHasFourteenPointsOnItsCircle) {
    // The corner is shaped before the radius edge is looked up by its type, and the check for null
    // stops the test before the design edge is used.
    ShapeCorner(*FPanel.TopLeftCorner(), TCornerType::Radius, 100, 100);
    TEdge* Design = FPanel.Edges().ItemByType(TEdgeType::etRadiusLeft);
    ASSERT_NE(Design, nullptr);
    // From the end of the top edge down to the start of the left edge.
    TVMEdgeRadius Edge(nullptr, Design, At(110, 5), At(10, 105));
    // The centre takes its X from the start (110) and its Y from the end (105), which puts both
    // ends 100 away from it.
    ExpectAt(Edge.ellipseCentre(), 110, 105, 0);
    // The points stand 6 degrees apart, from 84 down to 6. The ends at 90 and 0 degrees are the
    // edge's own start and end pairs and are not repeated in this list.
    ASSERT_EQ(Edge.radiusPairs().Count(), 14u);
    ASSERT_EQ(Edge.radiusPairs().front().Count(), 14u);
    ASSERT_EQ(Edge.radiusPairs().back().Count(), 14u);
    for (std::size_t I = 0; I < 14; ++I) {
        SCOPED_TRACE(I);
        const TVMEdgeVectorPair& Pair = *Edge.radiusPairs().mrGetItem(I);
        // At 90 degrees the formulas below give the start (110, 5) and at 0 degrees the end (10,
        // 105). The first point, at 84 degrees, is about (99.55, 5.55), so the list runs in
        // walking order.
        const double Degrees = 84.0 - 6.0 * static_cast<double>(I);
        const double T = Degrees * std::numbers::pi / 180;
        ExpectAt(Pair.front(), 110 - 100 * std::cos(T), 105 - 100 * std::sin(T), 0);
        ExpectAt(Pair.back(), Pair.front().X(), Pair.front().Y(), -10);
        EXPECT_NEAR(std::hypot(Pair.front().X() - 110, Pair.front().Y() - 105), 100, Eps);
        // The front list points at the very points held by the pairs, so both views of the arc
        // share the same objects.
        EXPECT_EQ(Edge.radiusPairs().front().mGetItem(I), &Pair.front());
    }
    // A radius edge does not work out a middle: the pair stays at zero and must not be read as a
    // position on the arc.
    ExpectAt(Edge.midPair().front(), 0, 0, 0);
    // An arc has no single direction, so angle() raises an error, and the name in its text shows
    // that the call goes through getAngleAt.
    EXPECT_THAT(Message([&] { Edge.angle(); }), testing::HasSubstr("TVMEdgeRadius.getAngleAt"));
}

TEST_F(VMEdgeTest, RightRadiusRunsFromTheRightEdgeUpToTheTop) {
    ShapeCorner(*FPanel.TopRightCorner(), TCornerType::Radius, 100, 100);
    TEdge* Design = FPanel.Edges().ItemByType(TEdgeType::etRadiusRight);
    ASSERT_NE(Design, nullptr);
    TVMEdgeRadius Edge(nullptr, Design, At(810, 105), At(710, 5));
    // The roles are swapped against the left radius: the X comes from the end (710) and the Y from
    // the start (105).
    ExpectAt(Edge.ellipseCentre(), 710, 105, 0);
    ASSERT_EQ(Edge.radiusPairs().Count(), 14u);
    // The first point is near the start (6 degrees above the right edge's top), the last near the end.
    const double Six = 6 * std::numbers::pi / 180;
    // About (809.45, 94.55), close to the start (810, 105). The last point, about (720.45, 5.55),
    // is close to the end (710, 5).
    ExpectAt(Edge.radiusPairs().mrGetItem(0)->front(), 710 + 100 * std::cos(Six), 105 - 100 * std::sin(Six),
             0);
    ExpectAt(Edge.radiusPairs().mrGetItem(13)->front(), 710 + 100 * std::sin(Six), 105 - 100 * std::cos(Six),
             0);
    for (std::size_t I = 0; I < 14; ++I) {
        const TVMVector& P = Edge.radiusPairs().mrGetItem(I)->front();
        EXPECT_NEAR(std::hypot(P.X() - 710, P.Y() - 105), 100, Eps);
    }
}

TEST_F(VMEdgeTest, ElbowOfALeftEdgeSitsAtItsLowerEndAndSplitsTheDirection) {
    TEdge& Left = *FPanel.LeftEdge();
    // The height 1500 is measured up from the lower end and the 50 is the sideways shift, so the
    // elbow lies at Y = 2005 - 1500 = 505 and X = 10 - 50 = -40.
    MakeElbow(Left, TOutageType::otElbowLeftLeft, 1500, 50);
    ASSERT_EQ(Left.Outage().OutageType(), TOutageType::otElbowLeftLeft);
    TVMEdgeElbow Edge(nullptr, &Left, At(10, 5), At(10, 2005));
    ExpectAt(Edge.elbowPair().front(), -40, 505, 0);
    ExpectAt(Edge.elbowPair().back(), -40, 505, -10);
    // The mid Y 1005 lies below the elbow: on the line from the elbow to the end.
    ExpectAt(Edge.midPair().front(), -40 + 50.0 * 500 / 1500, 1005, 0);
    ExpectAt(Edge.midPair().back(), -40 + 50.0 * 500 / 1500, 1005, -10);
    // The lower leg runs (50, 1500) from the elbow to the end, about 1.91 degrees. The upper leg
    // runs (-50, 500) from the start, about -5.71, hence the 360 added to reach 354.29.
    const double Lower = 90 - std::atan2(1500.0, 50.0) * 180 / std::numbers::pi;
    const double Upper = 90 - std::atan2(500.0, -50.0) * 180 / std::numbers::pi + 360;
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 100)), Upper, Eps);
    // angle() gives the direction of the first leg walked, although the mid point at Y 1005 lies
    // on the second one. Code that needs the direction at a given height has to ask getAngleAt.
    EXPECT_NEAR(Edge.angle(), Upper, Eps);
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1500)), Lower, Eps);
}

TEST_F(VMEdgeTest, ElbowOfARightEdgeSitsAtItsStartAndMovesRight) {
    TEdge& Right = *FPanel.RightEdge();
    // A right edge is walked upwards, so its start is the lower end: the elbow is at Y = 2005 -
    // 500 = 1505 and X = 810 + 20 = 830, and the first leg is the lower one.
    MakeElbow(Right, TOutageType::otElbowRightRight, 500, 20);
    TVMEdgeElbow Edge(nullptr, &Right, At(810, 2005), At(810, 5));
    ExpectAt(Edge.elbowPair().front(), 830, 1505, 0);
    // Below the elbow (greater Y) the direction is start to elbow.
    const double StartToElbow = 90 - std::atan2(-500.0, 20.0) * 180 / std::numbers::pi;
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1800)), StartToElbow, Eps);
    // The upper leg runs (-20, -1500), about 180.76 degrees, against about 177.71 for the lower
    // leg: the two lean to opposite sides of straight up.
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1000)), 90 - std::atan2(-1500.0, -20.0) * 180 / std::numbers::pi,
                Eps);
    // The mid Y 1005 lies above the elbow: on the upper leg, from the elbow to the end.
    ExpectAt(Edge.midPair().front(), 830 - 20.0 / 3, 1005, 0);
}

TEST_F(VMEdgeTest, TheMidPointOfARightElbowEdgeLiesOnTheLegAtItsHeight) {
    TEdge& Right = *FPanel.RightEdge();
    MakeElbow(Right, TOutageType::otElbowRightLeft, 1500, 20);
    TVMEdgeElbow Edge(nullptr, &Right, At(810, 2005), At(810, 5));
    ExpectAt(Edge.elbowPair().front(), 830, 505, 0);
    // Below the elbow: on the lower leg, from the start to the elbow.
    ExpectAt(Edge.midPair().front(), 810 + 20.0 * 1000 / 1500, 1005, 0);
    ExpectAt(Edge.midPair().back(), 810 + 20.0 * 1000 / 1500, 1005, -10);
}

TEST_F(VMEdgeTest, AnEdgeWithoutAnElbowOutageKeepsAZeroElbow) {
    // Without an elbow outage no elbow is computed. Even the back point stays at Z = 0 instead of
    // -10, which tells this pair from a real elbow.
    TVMEdgeElbow Edge(nullptr, FPanel.LeftEdge(), At(10, 5), At(10, 2005));
    ExpectAt(Edge.elbowPair().front(), 0, 0, 0);
    ExpectAt(Edge.elbowPair().back(), 0, 0, 0);
}

TEST_F(VMEdgeTest, EdgeListFindsTheFirstEdgeMadeFromADesignEdge) {
    TVMEdgeList List;
    TVMEdge* Left = nullptr;
    {
        auto Edge = std::make_unique<TVMEdgeStraight>(nullptr, FPanel.LeftEdge(), At(10, 5), At(10, 2005));
        // The raw pointer is taken before the move, which leaves the unique_ptr empty; the list
        // then keeps the edge alive after this block ends.
        Left = Edge.get();
        EXPECT_EQ(List.Add(std::move(Edge)), 0u);
    }
    List.Add(std::make_unique<TVMEdgeStraight>(nullptr, FPanel.BottomEdge(), At(10, 2005), At(810, 2005)));
    // A second edge made from the same design edge: itemBy must still return the one added first.
    List.Add(std::make_unique<TVMEdgeStraight>(nullptr, FPanel.LeftEdge(), At(0, 0), At(0, 1)));
    EXPECT_EQ(List.Count(), 3u);
    EXPECT_EQ(List.itemBy(FPanel.LeftEdge()), Left);
    EXPECT_EQ(List.itemBy(FPanel.BottomEdge()), List.mrGetItem(1));
    EXPECT_EQ(List.itemBy(FPanel.TopEdge()), nullptr);
    // With three items the last valid index is 2; an index equal to the count raises an error and
    // does not return null, unlike a failed itemBy.
    EXPECT_THROW(List.mrGetItem(3), EkwDeveloperException);
}

namespace {

// Cutouts placed by the edges of a side panel 800 x 2000 of a real design; the vector-model
// edges get their points from each test.
class VMEdgePlacingTest : public TShowerTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the next line already uses Shower.
        TShowerTest::SetUp();
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 800, 2000);
    }

    // A rectangle notch AAlong long, its offset (to its middle) AOffset from the side ASide.
    TCutout& Notch(TEdge* AEdge, TOffsetPosition ASide, double AOffset, double AAlong = 100) {
        TCutout& Cutout = Placed(TCutoutType::ctRectangle, AEdge, ASide, AOffset);
        // The cast is to a reference, so a shape of another type throws std::bad_cast and fails
        // the test at once. The shape is there to be cast because Placed has already set the
        // cutout's type.
        auto& Shape = dynamic_cast<TCPRectangle&>(*Cutout.Properties());
        Shape.NotchAlong().SetValue(AAlong);
        Shape.NotchInwards().SetValue(20);
        return Cutout;
    }
    TCutout& Placed(TCutoutType AType, TEdge* AEdge, TOffsetPosition ASide, double AOffset) {
        // The list takes over the unique_ptr and the helper hands out a plain reference, valid
        // until the cutout is removed. Tests that reuse an edge remove their cutouts after each
        // case, or the next processCutouts would pick them up too and the counts would be wrong.
        TCutout* Cutout = Shower->ManuallyAddedCutouts().Add(std::make_unique<TCutout>(Shower.get()));
        Cutout->SetCutoutType(AType);
        Cutout->SetEdge(AEdge);
        Cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        Cutout->SetOffsetPosition(ASide);
        Cutout->SetOffsetAmount(TLength(AOffset));
        return *Cutout;
    }
    static void ExpectStart(TVMEdge& AEdge, std::size_t AIndex, double AX, double AY) {
        // A failed ASSERT leaves only this helper, not the calling test; it is here to keep the
        // index below within the list.
        ASSERT_LT(AIndex, AEdge.VMCutouts().Count());
        const TVMVector& Start = AEdge.VMCutouts().mGetItem(AIndex)->StartPoint();
        EXPECT_NEAR(Start.X(), AX, 1e-9);
        EXPECT_NEAR(Start.Y(), AY, 1e-9);
    }

    TGlassPanel* Panel = nullptr;
};

} // namespace

TEST_F(VMEdgePlacingTest, ACutoutStartsAtTheEndTheWalkMeetsFirst) {
    struct TCase {
        TEdgeType Type;
        TOffsetPosition Side;
        double X1, Y1, X2, Y2;
        // The expected start point. On the left edge measured from the bottom, the notch spans 300
        // to 400 above Y 2005, that is 1705 to 1605; the walk goes down and meets 1605 first, its
        // far end. Measured from the top it spans 305 to 405 and the walk meets 305, its near end.
        double X, Y;
    };
    // A 100 long notch whose near end lies 300 from the side it is measured from.
    const std::vector<TCase> Cases = {
        {TEdgeType::etLeft, TOffsetPosition::opFromTop, 10, 5, 10, 2005, 10, 305},
        {TEdgeType::etLeft, TOffsetPosition::opFromBottom, 10, 5, 10, 2005, 10, 1605},
        {TEdgeType::etRight, TOffsetPosition::opFromTop, 810, 2005, 810, 5, 810, 405},
        {TEdgeType::etRight, TOffsetPosition::opFromBottom, 810, 2005, 810, 5, 810, 1705},
        {TEdgeType::etBottom, TOffsetPosition::opFromLeft, 10, 2005, 810, 2005, 310, 2005},
        {TEdgeType::etBottom, TOffsetPosition::opFromRight, 10, 2005, 810, 2005, 410, 2005},
        {TEdgeType::etTop, TOffsetPosition::opFromLeft, 810, 5, 10, 5, 410, 5},
        {TEdgeType::etTop, TOffsetPosition::opFromRight, 810, 5, 10, 5, 510, 5},
    };
    for (const TCase& C : Cases) {
        // Edge type and side packed into one number, so that a failure shows which row it belongs
        // to.
        SCOPED_TRACE(static_cast<int>(C.Type) * 10 + static_cast<int>(C.Side));
        TEdge* Design = EdgeOf(*Panel, C.Type);
        TCutout& Cutout = Notch(Design, C.Side, 350);
        // The offset goes to the middle of the notch, so its near end is at 350 - 100 / 2 = 300.
        ASSERT_DOUBLE_EQ(static_cast<double>(Cutout.StartAsMM()), 300);
        TVMEdgeStraight Edge(nullptr, Design, At(C.X1, C.Y1), At(C.X2, C.Y2));
        Edge.processCutouts();
        ASSERT_EQ(Edge.VMCutouts().Count(), 1u);
        ExpectStart(Edge, 0, C.X, C.Y);
        const TVMCutout& Placed = *Edge.VMCutouts().mGetItem(0);
        EXPECT_EQ(Placed.cutout(), &Cutout);
        EXPECT_EQ(Placed.VMEdge(), &Edge);
        Shower->ManuallyAddedCutouts().Remove(&Cutout);
    }
}

TEST_F(VMEdgePlacingTest, ARoundNotchIsPlacedLevelWithItsCentre) {
    TCutout& Cutout = Placed(TCutoutType::ctRound, Panel->LeftEdge(), TOffsetPosition::opFromTop, 330);
    auto& Shape = dynamic_cast<TCPNotchRound&>(*Cutout.Properties());
    Shape.HoleDiameter().SetValue(60);
    Shape.HoleOffsetInwards().SetValue(10);
    // Half the diameter is taken off the offset: 330 - 30 = 300. The centre itself lies at 5 + 330
    // = 335 on the panel, and the 10 inwards does not move centrePoint off the edge's X.
    ASSERT_DOUBLE_EQ(static_cast<double>(Cutout.StartAsMM()), 300);
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
    Edge.processCutouts();
    ASSERT_EQ(Edge.VMCutouts().Count(), 1u);
    TVMCutout& Placed = *Edge.VMCutouts().mGetItem(0);
    EXPECT_NEAR(Placed.centrePoint().X(), 10, Eps);
    EXPECT_NEAR(Placed.centrePoint().Y(), 335, Eps);
    EXPECT_LT(Placed.StartPoint().Y(), 335);
}

TEST_F(VMEdgePlacingTest, CutoutsArePlacedInWalkingOrderWhateverTheDesignsOrder) {
    struct TCase {
        TEdgeType Type;
        TOffsetPosition Side;
        double X1, Y1, X2, Y2;
    };
    const std::vector<TCase> Cases = {
        {TEdgeType::etBottom, TOffsetPosition::opFromLeft, 0, 2000, 800, 2000},
        {TEdgeType::etTop, TOffsetPosition::opFromLeft, 800, 0, 0, 0},
        {TEdgeType::etLeft, TOffsetPosition::opFromTop, 0, 0, 0, 2000},
        {TEdgeType::etRight, TOffsetPosition::opFromTop, 800, 2000, 800, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        TEdge* Design = EdgeOf(*Panel, C.Type);
        std::vector<TCutout*> Cutouts;
        // Deliberately unsorted, so that neither the order of adding nor its reverse can pass for
        // the walking order.
        for (const double Offset : {700.0, 200.0, 450.0}) {
            Cutouts.push_back(&Notch(Design, C.Side, Offset, 50));
        }
        TVMEdgeStraight Edge(nullptr, Design, At(C.X1, C.Y1), At(C.X2, C.Y2));
        Edge.processCutouts();
        ASSERT_EQ(Edge.VMCutouts().Count(), 3u);
        // Along the bottom and down the left edge from the left and top; the other two backwards.
        const bool Forward = C.Type == TEdgeType::etBottom || C.Type == TEdgeType::etLeft;
        // By index into the offsets above: forward gives 200, 450, 700 and backwards gives 700,
        // 450, 200.
        const std::vector<TCutout*> Expected =
            Forward ? std::vector<TCutout*>{Cutouts[1], Cutouts[2], Cutouts[0]}
                    : std::vector<TCutout*>{Cutouts[0], Cutouts[2], Cutouts[1]};
        for (std::size_t I = 0; I < 3; ++I) {
            EXPECT_EQ(Edge.VMCutouts().mGetItem(I)->cutout(), Expected[I]) << I;
        }
        // Placing again rebuilds the list.
        Edge.processCutouts();
        // A second run that added to the old results would give 6.
        EXPECT_EQ(Edge.VMCutouts().Count(), 3u);
        for (TCutout* Cutout : Cutouts) {
            Shower->ManuallyAddedCutouts().Remove(Cutout);
        }
    }
}

TEST_F(VMEdgePlacingTest, AnElbowEdgeMovesToItsLowerLegForTheCutoutsBelowTheElbowAndAfter) {
    TEdge& Left = *Panel->LeftEdge();
    MakeElbow(Left, TOutageType::otElbowLeftLeft, 1500, 50);
    TVMEdgeElbow Edge(nullptr, &Left, At(10, 5), At(10, 2005));
    ASSERT_NEAR(Edge.elbowPair().front().X(), -40, Eps);
    ASSERT_NEAR(Edge.elbowPair().front().Y(), 505, Eps);
    // Upper leg X = 10 - (Y - 5) / 10; lower leg X = -40 + (Y - 505) / 30.
    Notch(&Left, TOffsetPosition::opFromTop, 150);  // 100 .. 200, above the elbow
    // In panel coordinates this notch spans Y 455 to 555 and the elbow is at 505. It still starts
    // on the upper leg, but since it ends past the elbow, the edge moves to the lower leg for the
    // cutouts that follow.
    Notch(&Left, TOffsetPosition::opFromTop, 500);  // 450 .. 550, across it
    Notch(&Left, TOffsetPosition::opFromTop, 525);  // 475 .. 575: its line lies above the elbow
    Notch(&Left, TOffsetPosition::opFromTop, 1050); // 1000 .. 1100, below
    Edge.processCutouts();
    ASSERT_EQ(Edge.VMCutouts().Count(), 4u);
    ExpectStart(Edge, 0, 10 - 100.0 / 10, 105);
    ExpectStart(Edge, 1, 10 - 450.0 / 10, 455);
    // The notch before it ended below the elbow: this one lies on the lower leg as well.
    ExpectStart(Edge, 2, -40 + (480.0 - 505) / 30, 480);
    ExpectStart(Edge, 3, -40 + (1005.0 - 505) / 30, 1005);
}

TEST_F(VMEdgePlacingTest, ACutoutOnARakeSitsItsOffsetAlongTheRakeFromTheEndItIsMeasuredFrom) {
    struct TCase {
        TEdgeType Type;
        TOffsetPosition Side;
        double X1, Y1, X2, Y2;
        // The unit is the rake's own length, not its height: 100 of 500 is one fifth of (300,
        // 400). From the top of the left rake that gives (310 - 60, 5 + 80) = (250, 85), and from
        // its bottom (10 + 60, 405 - 80) = (70, 325).
        double X, Y;
    };
    // Rakes of length 500 (300 across, 400 down); the offset 100 is 60 across and 80 down.
    const std::vector<TCase> Cases = {
        {TEdgeType::etRakeLeft, TOffsetPosition::opFromTop, 310, 5, 10, 405, 250, 85},
        {TEdgeType::etRakeLeft, TOffsetPosition::opFromBottom, 310, 5, 10, 405, 70, 325},
        {TEdgeType::etRakeRight, TOffsetPosition::opFromBottom, 810, 405, 510, 5, 750, 325},
        {TEdgeType::etRakeRight, TOffsetPosition::opFromTop, 810, 405, 510, 5, 570, 85},
    };
    // Only the corner types are set, so that the design has rake edges to attach cutouts to; the
    // end points come from the rows above.
    Panel->TopLeftCorner()->SetCornerType(TCornerType::Rake);
    Panel->TopRightCorner()->SetCornerType(TCornerType::Rake);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type) * 10 + static_cast<int>(C.Side));
        TEdge* Design = EdgeOf(*Panel, C.Type);
        ASSERT_NE(Design, nullptr);
        TCutout& Cutout = Placed(TCutoutType::ctHoleSingle, Design, C.Side, 100);
        TVMEdgeStraight Edge(nullptr, Design, At(C.X1, C.Y1), At(C.X2, C.Y2));
        Edge.processCutouts();
        ASSERT_EQ(Edge.VMCutouts().Count(), 1u);
        ExpectStart(Edge, 0, C.X, C.Y);
        TVMCutout& Hole = *Edge.VMCutouts().mGetItem(0);
        // The hole is turned to the direction of the rake. For the left rake, walked by (-300,
        // 400), that is 90 - 126.87 + 360, about 323.13 degrees.
        EXPECT_NEAR(Hole.RotationAngle(), Edge.angle(), Eps);
        EXPECT_EQ(Hole.ShearAngle(), 0);
        Shower->ManuallyAddedCutouts().Remove(&Cutout);
    }
}

TEST_F(VMEdgePlacingTest, ACutoutWithoutAShapeIsNotPlaced) {
    // Added before the cutout with a shape, so the test also shows that a shapeless one is skipped
    // without ending the placing of those after it.
    TCutout& Shapeless = Placed(TCutoutType::ctNone, Panel->LeftEdge(), TOffsetPosition::opFromTop, 300);
    ASSERT_EQ(Shapeless.Properties(), nullptr);
    TCutout& Shaped = Notch(Panel->LeftEdge(), TOffsetPosition::opFromTop, 350);
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
    Edge.processCutouts();
    ASSERT_EQ(Edge.VMCutouts().Count(), 1u);
    EXPECT_EQ(Edge.VMCutouts().mGetItem(0)->cutout(), &Shaped);
}

TEST_F(VMEdgePlacingTest, ARadiusEdgeLeavesItsCutoutsOutAndLogsThem) {
    ShapeCorner(*Panel->TopLeftCorner(), TCornerType::Radius, 100, 100);
    TEdge* Design = Panel->Edges().ItemByType(TEdgeType::etRadiusLeft);
    ASSERT_NE(Design, nullptr);
    TVMEdgeRadius Edge(nullptr, Design, At(110, 5), At(10, 105));
    {
        TCapturedLog Log;
        EXPECT_NO_THROW(Edge.processCutouts());
        EXPECT_EQ(Edge.VMCutouts().Count(), 0u);
        EXPECT_EQ(Log.Text().find("radius edge"), std::string::npos);
    }
    TCutout& Cutout = Placed(TCutoutType::ctHoleSingle, Design, TOffsetPosition::opFromTop, 50);
    // The index is what the log message uses to name the cutout, so a distinct number ties the
    // message to this one.
    Cutout.SetIndex(7);
    TCapturedLog Log;
    EXPECT_NO_THROW(Edge.processCutouts());
    EXPECT_EQ(Edge.VMCutouts().Count(), 0u);
    EXPECT_THAT(Log.Text(), testing::HasSubstr("cutout 7"));
    EXPECT_THAT(Log.Text(), testing::HasSubstr("radius edge"));
}

TEST_F(VMEdgePlacingTest, ARightElbowEdgeWalksUpItsLowerLegFirst) {
    TEdge& Right = *Panel->RightEdge();
    MakeElbow(Right, TOutageType::otElbowRightRight, 500, 20);
    TVMEdgeElbow Edge(nullptr, &Right, At(810, 2005), At(810, 5));
    ASSERT_NEAR(Edge.elbowPair().front().X(), 830, Eps);
    ASSERT_NEAR(Edge.elbowPair().front().Y(), 1505, Eps);
    const auto Lower = [](double AY) { return 810 + 20 * (2005 - AY) / 500; };
    const auto Upper = [](double AY) { return 830 - 20 * (1505 - AY) / 1500; };
    // Measured from the bottom at Y 2005 and walked upwards, so each notch starts at its greater Y
    // and the order of adding is already the walking order.
    Notch(&Right, TOffsetPosition::opFromBottom, 150);  // 1905 up to 1805
    Notch(&Right, TOffsetPosition::opFromBottom, 500);  // 1555 up to 1455, across the elbow
    Notch(&Right, TOffsetPosition::opFromBottom, 530);  // 1525 up to 1425
    Notch(&Right, TOffsetPosition::opFromBottom, 1050); // 1005 up to 905
    Edge.processCutouts();
    ASSERT_EQ(Edge.VMCutouts().Count(), 4u);
    ExpectStart(Edge, 0, Lower(1905), 1905);
    // X is 810 + 20 * 450 / 500 = 828 on the lower leg, while the notch's other end, at Y 1455, is
    // about 829.33 on the upper leg. The two ends of one notch can thus lie on different legs.
    ExpectStart(Edge, 1, Lower(1555), 1555);
    // The notch across the elbow closes on the upper leg, out of the glass from its start.
    TVMCutout& Across = *Edge.VMCutouts().mGetItem(1);
    EXPECT_NEAR(Across.EndPoint().Y(), 1455, Eps);
    EXPECT_NEAR(Across.EndPoint().X(), Upper(1455), Eps);
    EXPECT_GT(Across.EndPoint().X(), Across.StartPoint().X());
    // Every later notch lies on the upper leg, though this one starts below the elbow.
    ExpectStart(Edge, 2, Upper(1525), 1525);
    ExpectStart(Edge, 3, Upper(1005), 1005);
}

TEST_F(VMEdgePlacingTest, ACutoutWithNoSinglePointOnItsEdgeIsLeftOutAndTheOthersArePlaced) {
    {
        SCOPED_TRACE("an elbow whose upper leg runs along the cutout's line");
        TEdge& Left = *Panel->LeftEdge();
        // An elbow as high as the whole edge lies at Y = 2005 - 2000 = 5, level with the start, so
        // the first leg has no height at all.
        MakeElbow(Left, TOutageType::otElbowLeftLeft, 2000, 50);
        // The elbow at (-40, 5): the first leg runs level with the top of the edge.
        TVMEdgeElbow Edge(nullptr, &Left, At(10, 5), At(10, 2005));
        ASSERT_NEAR(Edge.elbowPair().front().X(), -40, Eps);
        ASSERT_NEAR(Edge.elbowPair().front().Y(), 5, Eps);
        // The middle at 50 with a length of 100 puts the near end at 0, so the cutout's level line
        // is Y = 5, the same line as the first leg. Every point of that leg matches, and no single
        // start point can be chosen.
        TCutout& AtTop = Notch(&Left, TOffsetPosition::opFromTop, 50);
        ASSERT_DOUBLE_EQ(static_cast<double>(AtTop.StartAsMM()), 0);
        AtTop.SetIndex(3);
        TCutout& Lower = Notch(&Left, TOffsetPosition::opFromTop, 1050);
        TCapturedLog Log;
        EXPECT_NO_THROW(Edge.processCutouts());
        ASSERT_EQ(Edge.VMCutouts().Count(), 1u);
        EXPECT_EQ(Edge.VMCutouts().mGetItem(0)->cutout(), &Lower);
        // On the leg from the elbow (-40, 5) to the end (10, 2005).
        ExpectStart(Edge, 0, -40 + 50.0 * 1000 / 2000, 1005);
        EXPECT_THAT(Log.Text(), testing::HasSubstr("cutout 3"));
        EXPECT_THAT(Log.Text(), testing::HasSubstr("left out"));
        Shower->ManuallyAddedCutouts().Remove(&AtTop);
        Shower->ManuallyAddedCutouts().Remove(&Lower);
    }
    {
        SCOPED_TRACE("an edge of no length");
        TEdge* Bottom = Panel->BottomEdge();
        TCutout& Cutout = Notch(Bottom, TOffsetPosition::opFromLeft, 350);
        Cutout.SetIndex(4);
        // Both ends are the same point, so the edge has no direction for a cutout's line to cross.
        // The cutout is logged and left out, and no error is raised.
        TVMEdgeStraight Edge(nullptr, Bottom, At(400, 2005), At(400, 2005));
        TCapturedLog Log;
        EXPECT_NO_THROW(Edge.processCutouts());
        EXPECT_EQ(Edge.VMCutouts().Count(), 0u);
        EXPECT_THAT(Log.Text(), testing::HasSubstr("cutout 4"));
        EXPECT_THAT(Log.Text(), testing::HasSubstr("left out"));
    }
}

// A round notch 60 across whose middle lies 330 from the side it is measured from: the edge
// places it level with the circle's centre, which is where its crossings with the edge are centred.
TEST_F(VMEdgePlacingTest, ARoundNotchIsPlacedLevelWithItsCentreOnEveryEdgeFromEitherSide) {
    struct TCase {
        TEdgeType Type;
        TOffsetPosition Side;
        double X1, Y1, X2, Y2;
        // The expected centre, which does not depend on the walking direction, unlike a start
        // point: the left and right edges share the heights 5 + 330 = 335 and 2005 - 330 = 1675,
        // though one is walked down and the other up.
        double X, Y;
    };
    const std::vector<TCase> Cases = {
        {TEdgeType::etLeft, TOffsetPosition::opFromTop, 10, 5, 10, 2005, 10, 335},
        {TEdgeType::etLeft, TOffsetPosition::opFromBottom, 10, 5, 10, 2005, 10, 1675},
        {TEdgeType::etRight, TOffsetPosition::opFromTop, 810, 2005, 810, 5, 810, 335},
        {TEdgeType::etRight, TOffsetPosition::opFromBottom, 810, 2005, 810, 5, 810, 1675},
        {TEdgeType::etTop, TOffsetPosition::opFromLeft, 810, 5, 10, 5, 340, 5},
        {TEdgeType::etTop, TOffsetPosition::opFromRight, 810, 5, 10, 5, 480, 5},
        {TEdgeType::etBottom, TOffsetPosition::opFromLeft, 10, 2005, 810, 2005, 340, 2005},
        {TEdgeType::etBottom, TOffsetPosition::opFromRight, 10, 2005, 810, 2005, 480, 2005},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type) * 10 + static_cast<int>(C.Side));
        TEdge* Design = EdgeOf(*Panel, C.Type);
        TCutout& Cutout = Placed(TCutoutType::ctRound, Design, C.Side, 330);
        auto& Shape = dynamic_cast<TCPNotchRound&>(*Cutout.Properties());
        Shape.HoleDiameter().SetValue(60);
        Shape.HoleOffsetInwards().SetValue(10);
        ASSERT_DOUBLE_EQ(static_cast<double>(Cutout.StartAsMM()), 300);
        TVMEdgeStraight Edge(nullptr, Design, At(C.X1, C.Y1), At(C.X2, C.Y2));
        Edge.processCutouts();
        ASSERT_EQ(Edge.VMCutouts().Count(), 1u);
        // This local hides the fixture's Notch helper for the rest of the loop body.
        TVMCutout& Notch = *Edge.VMCutouts().mGetItem(0);
        ASSERT_EQ(Notch.CutoutPoints().Count(), 3u);
        EXPECT_NEAR(Notch.centrePoint().X(), C.X, Eps);
        EXPECT_NEAR(Notch.centrePoint().Y(), C.Y, Eps);
        Shower->ManuallyAddedCutouts().Remove(&Cutout);
    }
}

TEST_F(VMEdgePlacingTest, CutoutsOnARightRakeAndNotchEdgesArePlacedInWalkingOrder) {
    // The corner sizes match the end points in the rows below: the rake is 300 across and 400
    // down, and each notch is 200 by 200.
    ShapeCorner(*Panel->TopRightCorner(), TCornerType::Rake, 300, 400);
    ShapeCorner(*Panel->BottomLeftCorner(), TCornerType::Notch, 200, 200);
    ShapeCorner(*Panel->BottomRightCorner(), TCornerType::Notch, 200, 200);
    struct TCase {
        TEdgeType Type;
        TOffsetPosition Side;
        double X1, Y1, X2, Y2;
        // False for the right rake and the right notch's upright edge: both are walked upwards
        // while their offsets are counted from the top.
        bool Forward; // the walk meets the cutouts in the order of their offsets
    };
    const std::vector<TCase> Cases = {
        {TEdgeType::etRakeRight, TOffsetPosition::opFromTop, 810, 405, 510, 5, false},
        {TEdgeType::etNotchLeftHorz, TOffsetPosition::opFromLeft, 10, 1805, 210, 1805, true},
        {TEdgeType::etNotchLeftVert, TOffsetPosition::opFromTop, 210, 1805, 210, 2005, true},
        {TEdgeType::etNotchRightVert, TOffsetPosition::opFromTop, 610, 2005, 610, 1805, false},
        {TEdgeType::etNotchRightHorz, TOffsetPosition::opFromLeft, 610, 1805, 810, 1805, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        TEdge* Design = EdgeOf(*Panel, C.Type);
        ASSERT_NE(Design, nullptr);
        std::vector<TCutout*> Cutouts;
        // Unsorted again, and all below 200 so that they fit on the short notch edges. Forward
        // expects 30, 90, 150 and backwards 150, 90, 30.
        for (const double Offset : {150.0, 30.0, 90.0}) {
            Cutouts.push_back(&Placed(TCutoutType::ctHoleSingle, Design, C.Side, Offset));
        }
        TVMEdgeStraight Edge(nullptr, Design, At(C.X1, C.Y1), At(C.X2, C.Y2));
        Edge.processCutouts();
        ASSERT_EQ(Edge.VMCutouts().Count(), 3u);
        const std::vector<TCutout*> Expected = C.Forward
                                                   ? std::vector<TCutout*>{Cutouts[1], Cutouts[2], Cutouts[0]}
                                                   : std::vector<TCutout*>{Cutouts[0], Cutouts[2], Cutouts[1]};
        for (std::size_t I = 0; I < 3; ++I) {
            EXPECT_EQ(Edge.VMCutouts().mGetItem(I)->cutout(), Expected[I]) << I;
        }
        for (TCutout* Cutout : Cutouts) {
            Shower->ManuallyAddedCutouts().Remove(Cutout);
        }
    }
}
