#include "geometry/unitVMEdge.h"

#include "business/Corner.h"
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

constexpr double Eps = 1e-9;

class VMEdgeTest : public TMeasuringSystemTest {
protected:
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

void FrontMitre(TEdge& AEdge) {
    AEdge.SetOverrideMitre(true);
    AEdge.SetMitre(-45);
}

} // namespace

TEST_F(VMEdgeTest, StraightEdgeKeepsCopiesOfItsEndsAndHalvesThemForItsMidPair) {
    TVMVectorFrontBack Start = At(10, 5);
    const TVMVectorFrontBack End(TVMVector(30, 2005, 0), TVMVector(20, 2005, -10));
    TVMEdgeStraight Edge(nullptr, FPanel.LeftEdge(), Start, End);
    Start.front().Assign(99, 99, 99);
    EXPECT_EQ(Edge.edge(), FPanel.LeftEdge());
    EXPECT_EQ(Edge.StartPair().parent(), &Edge);
    ExpectAt(Edge.StartPair().front(), 10, 5, 0);
    ExpectAt(Edge.EndPair().back(), 20, 2005, -10);
    ExpectAt(Edge.midPair().front(), 20, 1005, 0);
    ExpectAt(Edge.midPair().back(), 15, 1005, -10);
}

TEST_F(VMEdgeTest, DirectionOfAStraightEdgeInTheWalkingOrder) {
    struct TCase {
        double X1, Y1, X2, Y2, Angle;
    };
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
        EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1e6)), C.Angle, Eps);
    }
}

TEST_F(VMEdgeTest, InnerPointFollowsTheFrontMitreOfTheEdgeOrItsNeighbour) {
    FrontMitre(*FPanel.RightEdge());
    TVMEdgeStraight Right(nullptr, FPanel.RightEdge(), At(810, 2005), At(810, 5));
    EXPECT_EQ(&Right.StartPair().inner(), &Right.StartPair().front());
    EXPECT_EQ(&Right.EndPair().outer(), &Right.EndPair().back());

    // The bottom edge ends where the right edge starts; the top edge starts where it ends.
    ASSERT_EQ(FPanel.BottomEdge()->NextEdge(), FPanel.RightEdge());
    ASSERT_EQ(FPanel.TopEdge()->PrevEdge(), FPanel.RightEdge());
    TVMEdgeStraight Bottom(nullptr, FPanel.BottomEdge(), At(10, 2005), At(810, 2005));
    EXPECT_EQ(&Bottom.EndPair().inner(), &Bottom.EndPair().front());
    EXPECT_EQ(&Bottom.StartPair().inner(), &Bottom.StartPair().back());
    EXPECT_EQ(&Bottom.StartPair().outer(), &Bottom.StartPair().front());
    TVMEdgeStraight Top(nullptr, FPanel.TopEdge(), At(810, 5), At(10, 5));
    EXPECT_EQ(&Top.StartPair().inner(), &Top.StartPair().front());
    EXPECT_EQ(&Top.EndPair().inner(), &Top.EndPair().back());

    // The cutting outline takes the outer points.
    const auto DXFStart = Right.GetDXFStartPoint();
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
    FrontMitre(*FPanel.TopEdge());
    TVMEdgeStraight Top(nullptr, FPanel.TopEdge(), At(810, 5), At(10, 5));
    EXPECT_THAT(Message([&] { Top.StartPair().inner(); }),
                testing::HasSubstr("TVMEdgeVectorPair.mrGetInnerPoint"));
    EXPECT_THAT(Message([&] { Top.EndPair().outer(); }),
                testing::HasSubstr("TVMEdgeVectorPair.mrGetOuterPoint"));
}

TEST_F(VMEdgeTest, LeftRadiusOfAHundredSquareCornerHasFourteenPointsOnItsCircle) {
    FPanel.TopLeftCorner()->SetCornerType(TCornerType::Radius);
    FPanel.TopLeftCorner()->Height().SetValue(100);
    FPanel.TopLeftCorner()->Width().SetValue(100);
    TEdge* Design = FPanel.Edges().ItemByType(TEdgeType::etRadiusLeft);
    ASSERT_NE(Design, nullptr);
    // From the end of the top edge down to the start of the left edge.
    TVMEdgeRadius Edge(nullptr, Design, At(110, 5), At(10, 105));
    ExpectAt(Edge.ellipseCentre(), 110, 105, 0);
    ASSERT_EQ(Edge.radiusPairs().Count(), 14u);
    ASSERT_EQ(Edge.radiusPairs().front().Count(), 14u);
    ASSERT_EQ(Edge.radiusPairs().back().Count(), 14u);
    for (std::size_t I = 0; I < 14; ++I) {
        SCOPED_TRACE(I);
        const TVMEdgeVectorPair& Pair = *Edge.radiusPairs().mrGetItem(I);
        const double Degrees = 84.0 - 6.0 * static_cast<double>(I);
        const double T = Degrees * std::numbers::pi / 180;
        ExpectAt(Pair.front(), 110 - 100 * std::cos(T), 105 - 100 * std::sin(T), 0);
        ExpectAt(Pair.back(), Pair.front().X(), Pair.front().Y(), -10);
        EXPECT_NEAR(std::hypot(Pair.front().X() - 110, Pair.front().Y() - 105), 100, Eps);
        EXPECT_EQ(Edge.radiusPairs().front().mGetItem(I), &Pair.front());
    }
    ExpectAt(Edge.midPair().front(), 0, 0, 0);
    EXPECT_THAT(Message([&] { Edge.angle(); }), testing::HasSubstr("TVMEdgeRadius.getAngleAt"));
}

TEST_F(VMEdgeTest, RightRadiusRunsFromTheRightEdgeUpToTheTop) {
    FPanel.TopRightCorner()->SetCornerType(TCornerType::Radius);
    FPanel.TopRightCorner()->Height().SetValue(100);
    FPanel.TopRightCorner()->Width().SetValue(100);
    TEdge* Design = FPanel.Edges().ItemByType(TEdgeType::etRadiusRight);
    ASSERT_NE(Design, nullptr);
    TVMEdgeRadius Edge(nullptr, Design, At(810, 105), At(710, 5));
    ExpectAt(Edge.ellipseCentre(), 710, 105, 0);
    ASSERT_EQ(Edge.radiusPairs().Count(), 14u);
    // The first point is near the start (6 degrees above the right edge's top), the last near the end.
    const double Six = 6 * std::numbers::pi / 180;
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
    Left.Outage().SetOutageType(TOutageType::otElbowLeftLeft);
    Left.Outage().Elbow().Height().SetValue(1500);
    Left.Outage().Elbow().LowOutage().SetValue(50);
    ASSERT_EQ(Left.Outage().OutageType(), TOutageType::otElbowLeftLeft);
    TVMEdgeElbow Edge(nullptr, &Left, At(10, 5), At(10, 2005));
    ExpectAt(Edge.elbowPair().front(), -40, 505, 0);
    ExpectAt(Edge.elbowPair().back(), -40, 505, -10);
    // The mid Y 1005 lies below the elbow: on the line from the elbow to the end.
    ExpectAt(Edge.midPair().front(), -40 + 50.0 * 500 / 1500, 1005, 0);
    ExpectAt(Edge.midPair().back(), -40 + 50.0 * 500 / 1500, 1005, -10);
    const double Lower = 90 - std::atan2(1500.0, 50.0) * 180 / std::numbers::pi;
    const double Upper = 90 - std::atan2(500.0, -50.0) * 180 / std::numbers::pi + 360;
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 100)), Upper, Eps);
    EXPECT_NEAR(Edge.angle(), Upper, Eps);
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1500)), Lower, Eps);
}

TEST_F(VMEdgeTest, ElbowOfARightEdgeSitsAtItsStartAndMovesRight) {
    TEdge& Right = *FPanel.RightEdge();
    Right.Outage().SetOutageType(TOutageType::otElbowRightRight);
    Right.Outage().Elbow().Height().SetValue(500);
    Right.Outage().Elbow().LowOutage().SetValue(20);
    TVMEdgeElbow Edge(nullptr, &Right, At(810, 2005), At(810, 5));
    ExpectAt(Edge.elbowPair().front(), 830, 1505, 0);
    // Below the elbow (greater Y) the direction is start to elbow.
    const double StartToElbow = 90 - std::atan2(-500.0, 20.0) * 180 / std::numbers::pi;
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1800)), StartToElbow, Eps);
    EXPECT_NEAR(Edge.getAngleAt(TVMVector(0, 1000)), 90 - std::atan2(-1500.0, -20.0) * 180 / std::numbers::pi,
                Eps);
    // The mid Y 1005 lies above the elbow: on the upper leg, from the elbow to the end.
    ExpectAt(Edge.midPair().front(), 830 - 20.0 / 3, 1005, 0);
}

TEST_F(VMEdgeTest, TheMidPointOfARightElbowEdgeLiesOnTheLegAtItsHeight) {
    TEdge& Right = *FPanel.RightEdge();
    Right.Outage().SetOutageType(TOutageType::otElbowRightLeft);
    Right.Outage().Elbow().Height().SetValue(1500);
    Right.Outage().Elbow().LowOutage().SetValue(20);
    TVMEdgeElbow Edge(nullptr, &Right, At(810, 2005), At(810, 5));
    ExpectAt(Edge.elbowPair().front(), 830, 505, 0);
    // Below the elbow: on the lower leg, from the start to the elbow.
    ExpectAt(Edge.midPair().front(), 810 + 20.0 * 1000 / 1500, 1005, 0);
    ExpectAt(Edge.midPair().back(), 810 + 20.0 * 1000 / 1500, 1005, -10);
}

TEST_F(VMEdgeTest, AnEdgeWithoutAnElbowOutageKeepsAZeroElbow) {
    TVMEdgeElbow Edge(nullptr, FPanel.LeftEdge(), At(10, 5), At(10, 2005));
    ExpectAt(Edge.elbowPair().front(), 0, 0, 0);
    ExpectAt(Edge.elbowPair().back(), 0, 0, 0);
}

TEST_F(VMEdgeTest, EdgeListFindsTheFirstEdgeMadeFromADesignEdge) {
    TVMEdgeList List;
    TVMEdge* Left = nullptr;
    {
        auto Edge = std::make_unique<TVMEdgeStraight>(nullptr, FPanel.LeftEdge(), At(10, 5), At(10, 2005));
        Left = Edge.get();
        EXPECT_EQ(List.Add(std::move(Edge)), 0u);
    }
    List.Add(std::make_unique<TVMEdgeStraight>(nullptr, FPanel.BottomEdge(), At(10, 2005), At(810, 2005)));
    List.Add(std::make_unique<TVMEdgeStraight>(nullptr, FPanel.LeftEdge(), At(0, 0), At(0, 1)));
    EXPECT_EQ(List.Count(), 3u);
    EXPECT_EQ(List.itemBy(FPanel.LeftEdge()), Left);
    EXPECT_EQ(List.itemBy(FPanel.BottomEdge()), List.mrGetItem(1));
    EXPECT_EQ(List.itemBy(FPanel.TopEdge()), nullptr);
    EXPECT_THROW(List.mrGetItem(3), EkwDeveloperException);
}
