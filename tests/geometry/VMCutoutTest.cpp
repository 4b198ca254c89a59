/*
 * Checks the outline that TVMCutout works out for a design cutout on a vector-model edge: its
 * points, the straights, arcs and circles that refer to them, and its start and end. A typical
 * test adds a cutout to a real design panel, sets the measures of its shape, builds an edge from
 * hand-picked points and compares the result with coordinates worked out by hand. The local frame
 * has X into the glass and Y along the edge, and is turned with the edge. A notch follows a
 * sloping edge when the design edge also has an outage, so the leaning tests set both.
 */
#include "geometry/unitVMCutout.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/PanelFixture.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Exceptions.h"
#include "geometry/unitVMEdge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

using namespace vardell;

namespace {

// The default tolerance for coordinates and angles, which pass through rotations and square roots
// and so are not compared exactly.
constexpr double Eps = 1e-9;

// A front point at Z = 0 and its back point at Z = -10.
TVMVectorFrontBack At(double AX, double AY) {
    // Both points share X and Y, so an edge built from two of these runs square through the glass
    // and its slope shows in X and Y alone.
    return TVMVectorFrontBack(TVMVector(AX, AY, 0), TVMVector(AX, AY, -10));
}

// Leaves Z unchecked; ExpectPoints is the helper that also pins the points to the front face.
void ExpectXY(const TVMVector& AVector, double AX, double AY) {
    EXPECT_NEAR(AVector.X(), AX, Eps);
    EXPECT_NEAR(AVector.Y(), AY, Eps);
}

// An expected point on the front face. Y grows downwards, so a point inside the glass has a
// smaller Y than the bottom edge.
struct TXY {
    double X, Y;
};

// Compares the whole point list in order, arc centres and hole centres included. The count is
// asserted first so that the loop does not ask for an item past the end; a failed assert leaves
// this helper but not the test that called it.
void ExpectPoints(const TVMCutout& ACutout, const std::vector<TXY>& APoints, double ATolerance = Eps) {
    ASSERT_EQ(ACutout.CutoutPoints().Count(), APoints.size());
    for (std::size_t I = 0; I < APoints.size(); ++I) {
        SCOPED_TRACE(I);
        const TVMVector& P = *ACutout.CutoutPoints().mGetItem(I);
        EXPECT_NEAR(P.X(), APoints[I].X, ATolerance);
        EXPECT_NEAR(P.Y(), APoints[I].Y, ATolerance);
        // Compared exactly: turning and leaning work in the plane of the glass and must leave the
        // front points at Z 0.
        EXPECT_EQ(P.Z(), 0);
    }
}

// The cutouts of a side panel of a real design, on vector-model edges given by their points.
class VMCutoutTest : public TShowerTest {
protected:
    // The base fixture is set up first because the panel is added to its Shower.
    void SetUp() override {
        TShowerTest::SetUp();
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 800, 2000);
    }

    // A hand-added cutout of the kind on AEdge, 500 from the edge's start side.
    TCutout& AddCutout(TCutoutType AType, TEdge* AEdge) {
        // The shower's list takes ownership, so the returned reference holds for as long as the
        // list keeps the cutout.
        TCutout* Cutout = Shower->ManuallyAddedCutouts().Add(std::make_unique<TCutout>(Shower.get()));
        // The kind is set here, before a caller uses Shape to cast Properties() to the class that
        // belongs to that kind.
        Cutout->SetCutoutType(AType);
        Cutout->SetEdge(AEdge);
        Cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        Cutout->SetOffsetPosition(TOffsetPosition::opFromTop);
        // The expected points do not follow this 500: each test hands TVMCutout its own start
        // point, such as (310, 2005).
        Cutout->SetOffsetAmount(TLength(500));
        return *Cutout;
    }
    // Gives the cutout's properties as the shape class the test wants to fill in. A kind that does
    // not match its shape class throws, which fails the test with a message instead of going on
    // with a null pointer.
    template <class TShape>
    static TShape& Shape(TCutout& ACutout) {
        auto* Result = dynamic_cast<TShape*>(ACutout.Properties());
        if (Result == nullptr) {
            throw std::logic_error("the cutout's shape is not the one the test sets");
        }
        return *Result;
    }
    // A notch AAlong long on the edge and AInwards deep. On an upright left edge, 100 and 20 from
    // (95, 305) give (95, 305), (115, 305), (115, 405), (95, 405).
    TCutout& Rectangle(TEdge* AEdge, double AAlong, double AInwards) {
        TCutout& Cutout = AddCutout(TCutoutType::ctRectangle, AEdge);
        Shape<TCPRectangle>(Cutout).NotchAlong().SetValue(AAlong);
        Shape<TCPRectangle>(Cutout).NotchInwards().SetValue(AInwards);
        return Cutout;
    }
    // AInwards is the depth of the circle's centre, not of the whole notch. With AAlong equal to
    // ADiameter the legs run square to the edge; a larger AAlong spreads them into a V. For 100,
    // 40 and 30 the legs reach the circle's ends at 30 and 70 along, since (100 - 40) / 2 = 30.
    TCutout& UNotch(TEdge* AEdge, double AAlong, double ADiameter, double AInwards) {
        TCutout& Cutout = AddCutout(TCutoutType::ctUNotch, AEdge);
        Shape<TCPUNotch>(Cutout).NotchAlong().SetValue(AAlong);
        Shape<TCPUNotch>(Cutout).HoleDiameter().SetValue(ADiameter);
        Shape<TCPUNotch>(Cutout).StoredHoleOffsetInwards().SetValue(AInwards);
        return Cutout;
    }
    // AInwards is signed: positive puts the circle's centre in the glass, negative beyond the
    // edge. The circle cuts the edge when the size of AInwards is less than half of ADiameter.
    TCutout& RoundNotch(TEdge* AEdge, double ADiameter, double AInwards) {
        TCutout& Cutout = AddCutout(TCutoutType::ctRound, AEdge);
        Shape<TCPNotchRound>(Cutout).HoleDiameter().SetValue(ADiameter);
        Shape<TCPNotchRound>(Cutout).HoleOffsetInwards().SetValue(AInwards);
        return Cutout;
    }
    // The design edge leans; the vector-model edge is given its points by the test.
    static void Lean(TEdge& AEdge) { SetOutage(AEdge.Outage(), TOutageType::otVertLeft, 100); }

    // Owned by the design, not by the fixture; set anew in SetUp for each test.
    TGlassPanel* Panel = nullptr;
};

} // namespace

// The same local hole, 30 in and 0 along, is turned by 0, 90, 180 and 270 degrees, giving offsets
// of (30, 0), (0, -30), (-30, 0) and (0, 30) from the start point.
TEST_F(VMCutoutTest, ASingleHoleIsOneCircleInsideTheGlassWhateverTheEdge) {
    // Start and End give the direction in which the edge is walked: the left edge down, the bottom
    // one to the right, the right one up and the top one to the left. The rotation angle follows
    // from that walk.
    struct TCase {
        TEdgeType Type;
        TXY Start, End;
        double Rotation;
        TXY Hole;
    };
    // The hole 30 in from the start point (100, 100), 8 across.
    const std::vector<TCase> Cases = {
        {TEdgeType::etLeft, {100, 0}, {100, 2000}, 0, {130, 100}},
        {TEdgeType::etBottom, {0, 100}, {800, 100}, 90, {100, 70}},
        {TEdgeType::etRight, {100, 2000}, {100, 0}, 180, {70, 100}},
        {TEdgeType::etTop, {800, 100}, {0, 100}, 270, {100, 130}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        TEdge* Design = EdgeOf(*Panel, C.Type);
        TCutout& Cutout = AddCutout(TCutoutType::ctHoleSingle, Design);
        Shape<TCPHoleSingle>(Cutout).HoleDiameter().SetValue(8);
        Shape<TCPHoleSingle>(Cutout).SetHoleOffsetInwards(TLength(30));
        // Declared before the cutout because VM keeps a pointer to it, as the VMEdge() check
        // shows.
        TVMEdgeStraight Edge(nullptr, Design, At(C.Start.X, C.Start.Y), At(C.End.X, C.End.Y));
        TVMCutout VM(&Edge, &Cutout, PointDouble(100, 100));
        EXPECT_EQ(VM.VMEdge(), &Edge);
        EXPECT_EQ(VM.edge(), Design);
        EXPECT_EQ(VM.cutout(), &Cutout);
        EXPECT_FALSE(VM.breaksEdge());
        EXPECT_NEAR(VM.RotationAngle(), C.Rotation, Eps);
        EXPECT_NEAR(VM.ShearAngle(), 0, Eps);
        EXPECT_NEAR(VM.ShearOffset(), 0, Eps);
        ExpectPoints(VM, {C.Hole});
        ASSERT_EQ(VM.edges().Count(), 1u);
        const auto* Circle = dynamic_cast<TVMCutoutEdgeEllipse*>(VM.edges().mGetItem(0));
        ASSERT_NE(Circle, nullptr);
        // Compares pointers: the circle refers to the point in the cutout's own list, so both
        // describe one place.
        EXPECT_EQ(Circle->CenterPoint(), VM.CutoutPoints().mGetItem(0));
        // Width and Height are half axes: a hole 8 across gives 4.
        EXPECT_DOUBLE_EQ(Circle->Width(), 4);
        EXPECT_DOUBLE_EQ(Circle->Height(), 4);
        EXPECT_NEAR(Circle->Angle(), C.Rotation, Eps);
        // A hole does not break the edge, so start, end and centre all stay at the point given to
        // the constructor and not at the hole.
        ExpectXY(VM.StartPoint(), 100, 100);
        ExpectXY(VM.EndPoint(), 100, 100);
        ExpectXY(VM.centrePoint(), 100, 100);
    }
}

// The quarter turn maps local (inwards, along) to (X + along, Y - inwards). The local corner (20,
// 100) therefore lands at (310 + 100, 2005 - 20) = (410, 1985).
TEST_F(VMCutoutTest, ARectangleNotchOnABottomEdgeRunsUpIntoTheGlassAndBack) {
    TCutout& Cutout = Rectangle(Panel->BottomEdge(), 100, 20);
    TVMEdgeStraight Edge(nullptr, Panel->BottomEdge(), At(10, 2005), At(810, 2005));
    TVMCutout VM(&Edge, &Cutout, PointDouble(310, 2005));
    EXPECT_TRUE(VM.breaksEdge());
    EXPECT_NEAR(VM.angle(), 90, Eps);
    ExpectPoints(VM, {{310, 2005}, {310, 1985}, {410, 1985}, {410, 2005}});
    ExpectXY(VM.StartPoint(), 310, 2005);
    ExpectXY(VM.EndPoint(), 410, 2005);
    // The centre is the middle of the notch's opening on the edge, (310 + 410) / 2 = 360, not the
    // middle of the notch's area.
    ExpectXY(VM.centrePoint(), 360, 2005);
    // Four points make three sides: the opening along the glass edge is not an outline edge. Each
    // side shares its end point with the start of the next.
    ASSERT_EQ(VM.edges().Count(), 3u);
    for (std::size_t I = 0; I < 3; ++I) {
        const auto* Side = dynamic_cast<TVMCutoutEdgeStraight*>(VM.edges().mGetItem(I));
        ASSERT_NE(Side, nullptr);
        EXPECT_EQ(Side->StartPoint(), VM.CutoutPoints().mGetItem(I));
        EXPECT_EQ(Side->EndPoint(), VM.CutoutPoints().mGetItem(I + 1));
    }
}

// Eight points give five edges because points 2 and 5 are arc centres and do not lie on the
// outline. The edges are the straight 0-1, the arc about 2, the straight 3-4, the arc about 5 and
// the straight 6-7.
TEST_F(VMCutoutTest, TheCornerArcsOfARoundedRectangleTurnWithTheBottomEdge) {
    TCutout& Cutout = AddCutout(TCutoutType::ctRoundedRectangle, Panel->BottomEdge());
    Shape<TCPRoundedRectangle>(Cutout).NotchAlong().SetValue(100);
    Shape<TCPRoundedRectangle>(Cutout).NotchInwards().SetValue(40);
    Shape<TCPRoundedRectangle>(Cutout).CornerRadius().SetValue(10);
    TVMEdgeStraight Edge(nullptr, Panel->BottomEdge(), At(0, 2000), At(800, 2000));
    TVMCutout VM(&Edge, &Cutout, PointDouble(200, 2000));
    // With a radius of 10 the first centre is local (40 - 10, 10) = (30, 10), which the bottom
    // edge turns to (200 + 10, 2000 - 30) = (210, 1970).
    ExpectPoints(VM, {{200, 2000},
                      {200, 1970},
                      {210, 1970},
                      {210, 1960},
                      {290, 1960},
                      {290, 1970},
                      {300, 1970},
                      {300, 2000}});
    ExpectXY(VM.EndPoint(), 300, 2000);
    ASSERT_EQ(VM.edges().Count(), 5u);
    const auto* First = dynamic_cast<TVMCutoutEdgeArc*>(VM.edges().mGetItem(1));
    const auto* Second = dynamic_cast<TVMCutoutEdgeArc*>(VM.edges().mGetItem(3));
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(First->CenterPoint(), VM.CutoutPoints().mGetItem(2));
    EXPECT_EQ(Second->CenterPoint(), VM.CutoutPoints().mGetItem(5));
    EXPECT_DOUBLE_EQ(First->Radius(), 10);
    // Seen from the centre (210, 1970), the arc starts at (200, 1970), straight to the left, which
    // is 180, and finishes at (210, 1960), straight up, which is 270 as Y grows downwards.
    EXPECT_NEAR(First->AngleStart(), 180, Eps);
    EXPECT_NEAR(First->AngleFinish(), 270, Eps);
    EXPECT_NEAR(Second->AngleStart(), 270, Eps);
    // A finish at the full circle is given as 0, not 360.
    EXPECT_NEAR(Second->AngleFinish(), 0, Eps);
    const auto* Last = dynamic_cast<TVMCutoutEdgeStraight*>(VM.edges().mGetItem(4));
    ASSERT_NE(Last, nullptr);
    EXPECT_EQ(Last->StartPoint(), VM.CutoutPoints().mGetItem(6));
    EXPECT_EQ(Last->EndPoint(), VM.CutoutPoints().mGetItem(7));
}

// The hole centres sit between the last corner and the closing point, so that the last item of the
// list is still where the notch returns to the edge. Code that goes by index must step over them.
TEST_F(VMCutoutTest, TheHolesOfARoundedNotchComeBeforeItsClosingPoint) {
    TCutout& Cutout = AddCutout(TCutoutType::ctRoundedRectangleDoubleHole, Panel->LeftEdge());
    auto& Notch = Shape<TCPNotchRectRoundedDoubleHole>(Cutout);
    Notch.NotchAlong().SetValue(100);
    Notch.NotchInwards().SetValue(40);
    Notch.CornerRadius().SetValue(10);
    Notch.Hole1OffsetInwards().SetValue(60);
    Notch.Hole1OffsetAlong().SetValue(20);
    // The second hole is measured from the first: 60 + 5 = 65 inwards and 20 + 60 = 80 along, so
    // it lies at (65, 580) for a start at Y 500.
    Notch.Hole2OffsetInwards().SetValue(5);
    Notch.Hole2OffsetAlong().SetValue(60);
    Notch.HoleDiameter().SetValue(8);
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(0, 0), At(0, 2000));
    TVMCutout VM(&Edge, &Cutout, PointDouble(0, 500));
    ASSERT_EQ(VM.CutoutPoints().Count(), 10u);
    ExpectXY(*VM.CutoutPoints().mGetItem(7), 60, 520);
    ExpectXY(*VM.CutoutPoints().mGetItem(8), 65, 580);
    ExpectXY(*VM.CutoutPoints().mGetItem(9), 0, 600);
    ExpectXY(VM.EndPoint(), 0, 600);
    // Two straights, two arcs, the closing straight from P7 and a circle on each hole.
    ASSERT_EQ(VM.edges().Count(), 7u);
    // The closing straight runs from point 6 to point 9, past the hole centres at 7 and 8. Pairing
    // neighbouring points would draw it to a hole.
    const auto* Closing = dynamic_cast<TVMCutoutEdgeStraight*>(VM.edges().mGetItem(4));
    ASSERT_NE(Closing, nullptr);
    EXPECT_EQ(Closing->StartPoint(), VM.CutoutPoints().mGetItem(6));
    EXPECT_EQ(Closing->EndPoint(), VM.CutoutPoints().mGetItem(9));
    const auto* Hole2 = dynamic_cast<TVMCutoutEdgeEllipse*>(VM.edges().mGetItem(6));
    ASSERT_NE(Hole2, nullptr);
    EXPECT_EQ(Hole2->CenterPoint(), VM.CutoutPoints().mGetItem(8));
}

// These kinds yield neither points nor edges, so the end point has to fall back to the start
// point. Whether the glass edge is broken still depends on the kind and not on there being an
// outline.
TEST_F(VMCutoutTest, KindsWithoutAnOutlineEndWhereTheyStart) {
    struct TCase {
        TCutoutType Type;
        bool Breaks;
    };
    const std::vector<TCase> Cases = {{TCutoutType::ctHoleDoubleCountersunk, false},
                                      {TCutoutType::ctKeyHole, true},
                                      {TCutoutType::ctDoubleKeyHole, true},
                                      {TCutoutType::ctNotchRectRoundedSingleKeyHole, true}};
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(0, 0), At(0, 2000));
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        TCutout& Cutout = AddCutout(C.Type, Panel->LeftEdge());
        TVMCutout VM(&Edge, &Cutout, PointDouble(0, 700));
        EXPECT_EQ(VM.breaksEdge(), C.Breaks);
        EXPECT_EQ(VM.CutoutPoints().Count(), 0u);
        EXPECT_EQ(VM.edges().Count(), 0u);
        ExpectXY(VM.EndPoint(), 0, 700);
    }
}

// A left edge that moves 5 sideways over the 100 of the notch: into the glass (+X) or out of it.
TEST_F(VMCutoutTest, ALeaningLeftEdgeMovesTheClosingPointInOrEveryPointButTheFirstOut) {
    TEdge& Left = *Panel->LeftEdge();
    // Needed for the notch to be moved at all: on an edge without an outage the same slope leaves
    // the points as drawn.
    Lean(Left);
    TCutout& Cutout = Rectangle(&Left, 100, 20);
    {
        // The edge moves 100 over a height of 2000, 1 in 20, so at Y 305 it lies at X 10 + 300 /
        // 20 = 25, the start point, and over the notch's 100 it moves 5.
        TVMEdgeStraight Edge(nullptr, &Left, At(10, 5), At(110, 2005));
        TVMCutout VM(&Edge, &Cutout, PointDouble(25, 305));
        // The direction is told by the sign of the angle; the offset is a plain distance and is 5
        // both ways.
        EXPECT_GT(VM.ShearAngle(), 0);
        EXPECT_NEAR(VM.ShearOffset(), 5, 1e-9);
        // Leaning in, the two inner corners stay at 25 + 20 = 45 and the closing point alone
        // moves, from 25 to 30, to sit on the edge.
        ExpectPoints(VM, {{25, 305}, {45, 305}, {45, 405}, {30, 405}});
        ExpectXY(VM.EndPoint(), 30, 405);
    }
    {
        TVMEdgeStraight Edge(nullptr, &Left, At(110, 5), At(10, 2005));
        TVMCutout VM(&Edge, &Cutout, PointDouble(95, 305));
        EXPECT_LT(VM.ShearAngle(), 0);
        EXPECT_NEAR(VM.ShearOffset(), 5, 1e-9);
        // Leaning out, the inner corners move from 115 to 110 and the closing point from 95 to 90.
        // The first point stays, as it already lies on the edge.
        ExpectPoints(VM, {{95, 305}, {110, 305}, {110, 405}, {90, 405}});
        ExpectXY(VM.EndPoint(), 90, 405);
    }
}

// The slope is still measured, hence the offset of 5, but it is not applied: the design edge's
// outage decides that, not the vector-model points.
TEST_F(VMCutoutTest, AnEdgeWithoutAnOutageKeepsTheNotchAsDrawnWhateverItsPoints) {
    TEdge& Left = *Panel->LeftEdge();
    ASSERT_EQ(Left.Outage().OutageType(), TOutageType::otNone);
    TCutout& Cutout = Rectangle(&Left, 100, 20);
    TVMEdgeStraight Edge(nullptr, &Left, At(110, 5), At(10, 2005));
    TVMCutout VM(&Edge, &Cutout, PointDouble(95, 305));
    EXPECT_NEAR(VM.ShearOffset(), 5, 1e-9);
    ExpectPoints(VM, {{95, 305}, {115, 305}, {115, 405}, {95, 405}});
}

// Unlike a notch, holes have no first point resting on the edge: leaning out moves both of them by
// the full 5, and leaning in moves neither.
TEST_F(VMCutoutTest, HolesFollowAnEdgeThatLeansOutButNotOneThatLeansIn) {
    TEdge& Left = *Panel->LeftEdge();
    Lean(Left);
    TCutout& Cutout = AddCutout(TCutoutType::ctHoleDouble, &Left);
    auto& Holes = Shape<TCPHoleDouble>(Cutout);
    Holes.HoleDiameter().SetValue(10);
    Holes.SetHoleOffsetInwards(TLength(30));
    Holes.Hole2OffsetInwards().SetValue(10);
    Holes.Hole2OffsetAlong().SetValue(100);
    // The sideways move is taken over the cutout's height, so the 5 expected below rests on this
    // being 100.
    ASSERT_NEAR(Cutout.Height().Value(), 100, Eps);
    // Over the 100 of the cutout the real edge moves 5 sideways.
    {
        // At Y 400 this edge lies at X 220 - 400 / 20 = 200, the start point. Undisturbed, the
        // holes would be at 200 + 30 = 230 and 230 + 10 = 240, the second measured from the first.
        TVMEdgeStraight Edge(nullptr, &Left, At(220, 0), At(20, 4000));
        TVMCutout VM(&Edge, &Cutout, PointDouble(200, 400));
        EXPECT_NEAR(VM.ShearOffset(), 5, 1e-9);
        ExpectPoints(VM, {{225, 400}, {235, 500}});
        // The lean moves the holes and not the end point, which stays at the start for a cutout
        // that does not break the edge.
        ExpectXY(VM.EndPoint(), 200, 400);
    }
    {
        TVMEdgeStraight Edge(nullptr, &Left, At(180, 0), At(380, 4000));
        TVMCutout VM(&Edge, &Cutout, PointDouble(200, 400));
        // The edge now moves 5 into the glass, and the holes keep their drawn places.
        ExpectPoints(VM, {{230, 400}, {240, 500}});
    }
}

// The holes are mirrored along the edge when the bar is above the pull on a left edge or below it
// on a right edge. The right edge is walked upwards, which turns the pattern over once more, so
// its flag works the other way round.
TEST_F(VMCutoutTest, AComboHandleMirrorsItsThreeHolesByEdgeAndPositionBar) {
    struct TCase {
        TEdgeType Type;
        bool BarBelowPull;
        bool Mirrored;
    };
    const std::vector<TCase> Cases = {{TEdgeType::etLeft, false, true},
                                      {TEdgeType::etLeft, true, false},
                                      {TEdgeType::etRight, true, true},
                                      {TEdgeType::etRight, false, false}};
    for (const TCase& C : Cases) {
        // Joins edge type and flag into one number that differs for each of the four cases.
        SCOPED_TRACE(static_cast<int>(C.Type) * 10 + (C.BarBelowPull ? 1 : 0));
        TEdge* Design = EdgeOf(*Panel, C.Type);
        TPart* Part = AddDesignPart(*Shower, TPartType::ptHandle, Design);
        auto* Handle = dynamic_cast<TPPHandle*>(Part->Properties());
        ASSERT_NE(Handle, nullptr);
        // The handle is made a combo before its cutout is fetched; the assert below pins that the
        // cutout is then of the triple-hole kind.
        Handle->SetHandleType(THandleType::htCombo);
        Handle->SetPositionBarBelowPull(C.BarBelowPull);
        TCutout* Cutout = Part->Cutout();
        ASSERT_NE(Cutout, nullptr);
        ASSERT_EQ(Cutout->CutoutType(), TCutoutType::ctHoleTriple);
        auto& Holes = Shape<TCPHoleTriple>(*Cutout);
        Holes.HoleDiameter().SetValue(10);
        Holes.SetHoleOffsetInwards(TLength(40));
        Holes.Hole2OffsetInwards().SetValue(0);
        Holes.Hole2OffsetAlong().SetValue(200);
        Holes.Hole3OffsetInwards().SetValue(20);
        Holes.Hole3OffsetAlong().SetValue(50);
        // Read back from the shape rather than taken to be the 40 just set, so the expected points
        // follow the offset the cutout really reports.
        const double Off = Holes.HoleOffsetInwards().Value();
        const bool Left = C.Type == TEdgeType::etLeft;
        TVMEdgeStraight Edge(nullptr, Design, Left ? At(0, 0) : At(800, 2000), Left ? At(0, 2000) : At(800, 0));
        TVMCutout VM(&Edge, Cutout, PointDouble(Left ? 0 : 800, 1000));
        // Local (inwards, along): (Off, 0), (Off, 200), (Off + 20, 250); mirrored along: Y := 200 - Y.
        const std::vector<TXY> Local = C.Mirrored
                                           ? std::vector<TXY>{{Off, 200}, {Off, 0}, {Off + 20, -50}}
                                           : std::vector<TXY>{{Off, 0}, {Off, 200}, {Off + 20, 250}};
        // For an offset of 40, a mirrored left handle is expected at (40, 1200), (40, 1000) and
        // (60, 950). The third hole is 20 in and 50 along from the second, so mirroring takes it
        // from 250 to 200 - 250 = -50.
        std::vector<TXY> Expected;
        for (const TXY& P : Local) {
            // A left edge is the local frame itself; a right edge turns it half round.
            Expected.push_back(Left ? TXY{P.X, 1000 + P.Y} : TXY{800 - P.X, 1000 - P.Y});
        }
        ExpectPoints(VM, Expected);
        EXPECT_EQ(VM.edges().Count(), 3u);
    }
}

// The width equals the circle's 40, so both legs run straight in to the depth of the centre, 30,
// and the circle's half closes the notch. Point 2, (30, 320), is the arc's centre and is not on
// the outline.
TEST_F(VMCutoutTest, AUNotchAsWideAsItsCircleIsAHalfCircleOpenToTheEdge) {
    TCutout& Cutout = UNotch(Panel->LeftEdge(), 40, 40, 30);
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(0, 0), At(0, 2000));
    TVMCutout VM(&Edge, &Cutout, PointDouble(0, 300));
    ExpectPoints(VM, {{0, 300}, {30, 300}, {30, 320}, {30, 340}, {0, 340}});
    ASSERT_EQ(VM.edges().Count(), 3u);
    const auto* Arc = dynamic_cast<TVMCutoutEdgeArc*>(VM.edges().mGetItem(1));
    ASSERT_NE(Arc, nullptr);
    EXPECT_EQ(Arc->CenterPoint(), VM.CutoutPoints().mGetItem(2));
    EXPECT_DOUBLE_EQ(Arc->Radius(), 20);
    // The arc goes from (30, 300), above its centre, through the deepest point of the notch to
    // (30, 340), below it.
    EXPECT_DOUBLE_EQ(Arc->AngleStart(), 270);
    EXPECT_DOUBLE_EQ(Arc->AngleFinish(), 90);
    ExpectXY(VM.EndPoint(), 0, 340);
}

// A V notch 100 along with a circle of 40 whose centre lies 30 in: its legs run from the edge to
// (30, 30) and from (30, 70) back to the edge, along the local frame of a left edge.
TEST_F(VMCutoutTest, AVNotchClosesWhereItsFarLegMeetsAnEdgeLeaningIn) {
    TEdge& Left = *Panel->LeftEdge();
    Lean(Left);
    TCutout& Cutout = UNotch(&Left, 100, 40, 30);
    // The real edge X = Y / 20, through the start (10, 200).
    TVMEdgeStraight Edge(nullptr, &Left, At(0, 0), At(100, 2000));
    TVMCutout VM(&Edge, &Cutout, PointDouble(10, 200));
    // The far leg from (10, 300) towards (40, 270) meets the edge at u = 5 / 31.5 of the way.
    const double U = 5 / 31.5;
    const TXY E{10 + 30 * U, 300 - 30 * U};
    // Checks the hand-worked point itself against the edge before the cutout is compared with it.
    ASSERT_NEAR(E.X, E.Y / 20, Eps);
    ExpectPoints(VM, {{10, 200}, {40, 230}, {40, 250}, {40, 270}, E});
    ExpectXY(VM.StartPoint(), 10, 200);
    ExpectXY(VM.EndPoint(), E.X, E.Y);
}

// Every drawn point moves 5 out, which leaves the first one at (5, 200), off the glass. It is then
// replaced by the point where the near leg crosses the edge, so StartPoint() is no longer the
// point given to the constructor.
TEST_F(VMCutoutTest, AVNotchOnAnEdgeLeaningOutMovesOutToItAndStartsOnItsNearLeg) {
    TEdge& Left = *Panel->LeftEdge();
    Lean(Left);
    TCutout& Cutout = UNotch(&Left, 100, 40, 30);
    // The real edge X = 20 - Y / 20: at the far end of the notch (Y 300) it lies at X 5.
    TVMEdgeStraight Edge(nullptr, &Left, At(20, 0), At(-80, 2000));
    TVMCutout VM(&Edge, &Cutout, PointDouble(10, 200));
    // The near leg moved out to start at (5, 200) runs towards (35, 230) and meets the edge at
    // u = 5 / 31.5 of the way.
    const double U = 5 / 31.5;
    const TXY E{5 + 30 * U, 200 + 30 * U};
    ASSERT_NEAR(E.X, 20 - E.Y / 20, Eps);
    ExpectXY(VM.StartPoint(), E.X, E.Y);
    ExpectPoints(VM, {E, {35, 230}, {35, 250}, {35, 270}, {5, 300}});
    ExpectXY(VM.EndPoint(), 5, 300);
}

// The point given for a round notch is its middle on the edge and not one end of it. The three
// outline points are the near crossing, the circle's centre and the far crossing, joined by a
// single arc.
TEST_F(VMCutoutTest, ARoundNotchRunsBetweenTheCrossingsOfItsCircleWithTheEdge) {
    TCutout& Cutout = RoundNotch(Panel->LeftEdge(), 60, 10);
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
    TVMCutout VM(&Edge, &Cutout, PointDouble(10, 335));
    // Half the opening, by Pythagoras: a radius of 30 with the centre 10 in from the edge gives
    // the root of 800, about 28.28.
    const double Half = std::sqrt(30.0 * 30 - 10 * 10);
    ExpectXY(VM.StartPoint(), 10, 335 - Half);
    ExpectXY(VM.EndPoint(), 10, 335 + Half);
    ExpectXY(VM.centrePoint(), 10, 335);
    ExpectPoints(VM, {{10, 335 - Half}, {20, 335}, {10, 335 + Half}});
    ASSERT_EQ(VM.edges().Count(), 1u);
    const auto* Arc = dynamic_cast<TVMCutoutEdgeArc*>(VM.edges().mGetItem(0));
    ASSERT_NE(Arc, nullptr);
    EXPECT_EQ(Arc->CenterPoint(), VM.CutoutPoints().mGetItem(1));
    EXPECT_DOUBLE_EQ(Arc->Radius(), 30);
    // The edge lies 10 from the centre on a radius of 30, so the cosine is -10 / 30 and the angles
    // are about 109.47 and 360 - 109.47 = 250.53.
    const double Acos = std::acos(-1.0 / 3) * 180 / std::numbers::pi;
    EXPECT_NEAR(Arc->AngleStart(), Acos, 1e-9);
    EXPECT_NEAR(Arc->AngleFinish(), 360 - Acos, 1e-9);
}

// An inwards offset of -10 puts the centre outside the glass, at local (-10, 0), which the quarter
// turn takes to (400, 2010).
TEST_F(VMCutoutTest, ARoundNotchOnABottomEdgeIsTurnedWithIt) {
    TCutout& Cutout = RoundNotch(Panel->BottomEdge(), 60, -10);
    TVMEdgeStraight Edge(nullptr, Panel->BottomEdge(), At(0, 2000), At(800, 2000));
    TVMCutout VM(&Edge, &Cutout, PointDouble(400, 2000));
    // The centre 10 below the glass; the crossings walked left to right.
    const double Half = std::sqrt(30.0 * 30 - 10 * 10);
    ExpectPoints(VM, {{400 - Half, 2000}, {400, 2010}, {400 + Half, 2000}});
    ExpectXY(VM.StartPoint(), 400 - Half, 2000);
    ExpectXY(VM.EndPoint(), 400 + Half, 2000);
}

// The three offsets are the ways to miss with a radius of 30: at 30 the circle just touches the
// edge, at 45 it lies wholly in the glass and at -31 wholly outside. Touching counts as a miss,
// since there are not two crossings to run between.
TEST_F(VMCutoutTest, ARoundNotchWhoseCircleMissesTheEdgeHasNoOutline) {
    for (const double Inwards : {30.0, 45.0, -31.0}) {
        SCOPED_TRACE(Inwards);
        TCutout& Cutout = RoundNotch(Panel->LeftEdge(), 60, Inwards);
        TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
        TVMCutout VM(&Edge, &Cutout, PointDouble(10, 335));
        EXPECT_TRUE(VM.breaksEdge());
        EXPECT_EQ(VM.CutoutPoints().Count(), 0u);
        EXPECT_EQ(VM.edges().Count(), 0u);
        // Start and end fall back to the given point, so they can be read even when there is no
        // outline.
        ExpectXY(VM.StartPoint(), 10, 335);
        ExpectXY(VM.EndPoint(), 10, 335);
    }
}

// Each crossing has to be taken from the leg it really lies on. Extending the upper leg past the
// elbow would put the far end at (10, 530), beside the glass edge.
TEST_F(VMCutoutTest, ARoundNotchAcrossAnElbowTakesItsFarCrossingFromTheLowerLeg) {
    TEdge& Left = *Panel->LeftEdge();
    MakeElbow(Left, TOutageType::otElbowLeftLeft, 1500, 50);
    // Upright down to the elbow at (10, 505), then sloping out to (-40, 2005).
    TVMEdgeElbow Edge(nullptr, &Left, At(10, 5), At(-40, 2005));
    // Put in place before the cutout is built, so that its outline is measured on these two legs.
    Edge.elbowPair().front().Assign(10, 505, 0);
    TCutout& Cutout = RoundNotch(&Left, 60, 0);
    TVMCutout VM(&Edge, &Cutout, PointDouble(10, 500));
    // The circle about (10, 500) cuts the upright at Y 470; its crossing at 530 lies past the
    // elbow, so the far one is where it cuts the slope X = 10 - (Y - 505) / 30.
    ExpectXY(VM.StartPoint(), 10, 470);
    const TVMVector& End = VM.EndPoint();
    // The far crossing has no simple closed value, so it is pinned by what holds for it: it is
    // past the elbow, on the slope that goes 50 out over 1500, and 30 from the circle's centre.
    EXPECT_GT(End.Y(), 505);
    EXPECT_LT(End.X(), 10);
    EXPECT_NEAR(End.X(), 10 - (End.Y() - 505) / 30, 1e-9);
    EXPECT_NEAR(std::hypot(End.X() - 10, End.Y() - 500), 30, 1e-9);
    ASSERT_EQ(VM.CutoutPoints().Count(), 3u);
    ExpectXY(*VM.CutoutPoints().mGetItem(1), 10, 500);
}

// A left elbow edge from (10, 5) down to the elbow (-40, 505) and on to (10, 2005).
TEST_F(VMCutoutTest, ANotchAcrossAnElbowMeasuresTheMoveOnTheSecondLeg) {
    TEdge& Left = *Panel->LeftEdge();
    MakeElbow(Left, TOutageType::otElbowLeftLeft, 1500, 50);
    TVMEdgeElbow Edge(nullptr, &Left, At(10, 5), At(10, 2005));
    // Nothing here assigns the elbow: its place follows from the design edge's outage, 50 out from
    // X 10.
    ASSERT_NEAR(Edge.elbowPair().front().X(), -40, Eps);
    TCutout& Cutout = Rectangle(&Left, 100, 20);
    // Starting on the upper leg at Y 455 and ending at 555 below the elbow, where the lower leg
    // lies at X -40 + 50 * 50 / 1500, left of the start's X -35.
    TVMCutout VM(&Edge, &Cutout, PointDouble(-35, 455));
    // The lower leg is at about -38.33 at the notch's far end and the start is at -35, so S is
    // about -3.33. It is negative, out of the glass, so every point but the first moves by it.
    const double S = (-40 + 50.0 * 50 / 1500) - -35;
    ExpectPoints(VM, {{-35, 455}, {-15 + S, 455}, {-15 + S, 555}, {-35 + S, 555}});
    // A hole across the elbow does not move.
    TCutout& Holes = AddCutout(TCutoutType::ctHoleDouble, &Left);
    Shape<TCPHoleDouble>(Holes).SetHoleOffsetInwards(TLength(30));
    Shape<TCPHoleDouble>(Holes).Hole2OffsetAlong().SetValue(100);
    TVMCutout VMHoles(&Edge, &Holes, PointDouble(-35, 455));
    // Both holes stay 30 in from the start's X, -35 + 30 = -5, without the S that moved the notch.
    ExpectPoints(VMHoles, {{-5, 455}, {-5, 555}});
}

TEST_F(VMCutoutTest, OutlineEdgesTurnTheirAnglesWithinAFullCircle) {
    // The three outline edges point at this one vector and do not own it, so it is declared before
    // the list.
    TVMVector Centre;
    TVMCutoutEdgeList List;
    List.Add(std::make_unique<TVMCutoutEdgeEllipse>(&Centre, 5, 5, 300));
    List.Add(std::make_unique<TVMCutoutEdgeArc>(&Centre, 5, 30, 270));
    List.Add(std::make_unique<TVMCutoutEdgeStraight>(&Centre, &Centre));
    List.RotateXY(90);
    // An ellipse adds the turn, 300 + 90 = 390 and so 30, while an arc takes it away, 30 - 90 =
    // -60 and so 300. Both are brought back into the full circle.
    EXPECT_DOUBLE_EQ(static_cast<TVMCutoutEdgeEllipse*>(List.mGetItem(0))->Angle(), 30);
    EXPECT_DOUBLE_EQ(static_cast<TVMCutoutEdgeArc*>(List.mGetItem(1))->AngleStart(), 300);
    EXPECT_DOUBLE_EQ(static_cast<TVMCutoutEdgeArc*>(List.mGetItem(1))->AngleFinish(), 180);
    ExpectXY(Centre, 0, 0);
    // A second turn builds on the first: 30 + 60 = 90 for the ellipse and 300 - 60 = 240 for the
    // arc.
    List.RotateXY(60);
    EXPECT_DOUBLE_EQ(static_cast<TVMCutoutEdgeEllipse*>(List.mGetItem(0))->Angle(), 90);
    EXPECT_DOUBLE_EQ(static_cast<TVMCutoutEdgeArc*>(List.mGetItem(1))->AngleStart(), 240);
    // The list holds three items, so index 3 is the first one past the end.
    EXPECT_THROW(List.mGetItem(3), EkwDeveloperException);
    EXPECT_THROW(List.Add(nullptr), EkwDeveloperException);
}

TEST_F(VMCutoutTest, CutoutListsFindTheFirstItemOfADesignCutoutAndRefuseNil) {
    TCutout& First = Rectangle(Panel->LeftEdge(), 100, 20);
    TCutout& Second = Rectangle(Panel->LeftEdge(), 50, 20);
    TCutout& Unplaced = Rectangle(Panel->LeftEdge(), 50, 20);
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(0, 0), At(0, 2000));
    TVMCutoutList Owning;
    Owning.Add(std::make_unique<TVMCutout>(&Edge, &First, PointDouble(0, 100)));
    Owning.Add(std::make_unique<TVMCutout>(&Edge, &Second, PointDouble(0, 300)));
    Owning.Add(std::make_unique<TVMCutout>(&Edge, &Second, PointDouble(0, 500)));
    // The second design cutout is in the list twice; the search gives the earlier item, at index
    // 1.
    EXPECT_EQ(Owning.ItemByCutout(&Second), Owning.mGetItem(1));
    // A cutout that is in the design but has no item in this list gives nullptr and does not
    // throw.
    EXPECT_EQ(Owning.ItemByCutout(&Unplaced), nullptr);
    {
        // Made with false, the list refers to items owned elsewhere. It takes plain pointers,
        // returning the index, and refuses a unique_ptr, whose object it could not own.
        TVMCutoutList Refs(false);
        EXPECT_EQ(Refs.Add(Owning.mGetItem(2)), 0u);
        EXPECT_EQ(Refs.ItemByCutout(&Second), Owning.mGetItem(2));
        EXPECT_THROW(Refs.Add(std::make_unique<TVMCutout>(&Edge, &First, PointDouble(0, 0))),
                     EkwDeveloperException);
    }
    // The references are gone; the owning list's items are not.
    ExpectXY(Owning.mGetItem(2)->StartPoint(), 0, 500);
    // The cast names the plain-pointer Add, so that the null check of that overload is the one
    // tested.
    EXPECT_THROW(Owning.Add(static_cast<TVMCutout*>(nullptr)), EkwDeveloperException);
    EXPECT_THROW(Owning.mGetItem(3), EkwDeveloperException);
    EXPECT_THROW({ TVMCutout Bad(&Edge, nullptr, PointDouble(0, 0)); }, EkwDeveloperException);
}

TEST_F(VMCutoutTest, AVNotchBelowAnElbowMeetsTheLowerLegOnly) {
    TEdge& Left = *Panel->LeftEdge();
    MakeElbow(Left, TOutageType::otElbowLeftLeft, 1500, 50);
    // From (10, 5) to the elbow (-40, 505), then along X = -40 + (Y - 505) / 30 to (10, 2005).
    TVMEdgeElbow Edge(nullptr, &Left, At(10, 5), At(10, 2005));
    TCutout& Cutout = UNotch(&Left, 100, 40, 30);
    // The lower leg's X at Y 1000: 495 below the elbow at 1 in 30 is 16.5, so -40 + 16.5 = -23.5.
    const double StartX = -40 + (1000.0 - 505) / 30;
    TVMCutout VM(&Edge, &Cutout, PointDouble(StartX, 1000));
    ASSERT_EQ(VM.CutoutPoints().Count(), 5u);
    ExpectXY(VM.StartPoint(), StartX, 1000);
    ExpectXY(*VM.CutoutPoints().mGetItem(3), StartX + 30, 1070);
    // The closing point is where the far leg of the V, from (StartX, 1100) towards the circle,
    // meets the lower leg.
    const TVMVector& End = VM.EndPoint();
    EXPECT_NEAR(End.X(), -40 + (End.Y() - 505) / 30, 1e-9);
    // The far leg goes 30 in for 30 back, so its crossing is as far in from StartX as it is back
    // from Y 1100: about 3.23 each way, at (-20.27, 1096.77).
    EXPECT_NEAR(End.X() - StartX, 1100 - End.Y(), 1e-9);
    // Rules out a crossing on the wrong side, where the leg's line runs on out of the glass.
    EXPECT_GT(End.X(), StartX);
}

TEST_F(VMCutoutTest, TheOtherKindsListTheirPointsInOutlineOrder) {
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(0, 0), At(0, 2000));
    // Gives the points relative to the start at Y 1000, with the number of outline edges. They are
    // copied out because the cutout that owns them ends with the lambda.
    const auto Points = [&](TCutout& ACutout) {
        TVMCutout VM(&Edge, &ACutout, PointDouble(0, 1000));
        std::vector<TXY> Result;
        for (std::size_t I = 0; I < VM.CutoutPoints().Count(); ++I) {
            Result.push_back({VM.CutoutPoints().mGetItem(I)->X(), VM.CutoutPoints().mGetItem(I)->Y() - 1000});
        }
        return std::make_pair(Result, VM.edges().Count());
    };
    // The count is asserted before the points are indexed; a failure leaves the lambda and the
    // remaining kinds are still checked.
    const auto Expect = [](const std::pair<std::vector<TXY>, std::size_t>& AGot, const std::vector<TXY>& APoints,
                           std::size_t AEdges) {
        ASSERT_EQ(AGot.first.size(), APoints.size());
        for (std::size_t I = 0; I < APoints.size(); ++I) {
            EXPECT_NEAR(AGot.first[I].X, APoints[I].X, Eps) << I;
            EXPECT_NEAR(AGot.first[I].Y, APoints[I].Y, Eps) << I;
        }
        EXPECT_EQ(AGot.second, AEdges);
    };
    {
        SCOPED_TRACE("quadruple");
        TCutout& Cutout = AddCutout(TCutoutType::ctHoleQuadruple, Panel->LeftEdge());
        auto& Holes = Shape<TCPHoleQuadruple>(Cutout);
        Holes.SetHoleOffsetInwards(TLength(30));
        Holes.Hole2OffsetInwards().SetValue(50);
        Holes.Hole2OffsetAlong().SetValue(80);
        // The second hole's offsets give the far corner, (30 + 50, 80), and the four holes go
        // round the rectangle rather than in pairs, with one circle each.
        Expect(Points(Cutout), {{30, 0}, {80, 0}, {80, 80}, {30, 80}}, 4);
    }
    // Both kinds use the same shape class. The ear holes add neither points nor edges here: the
    // outline is the plain 25 by 100 notch with three sides.
    for (const TCutoutType Type : {TCutoutType::ctMouseEars, TCutoutType::ctMouseEarsAlt}) {
        SCOPED_TRACE(static_cast<int>(Type));
        TCutout& Cutout = AddCutout(Type, Panel->LeftEdge());
        auto& Ears = Shape<TCPMouseEars>(Cutout);
        Ears.NotchAlong().SetValue(100);
        Ears.NotchInwards().SetValue(25);
        Ears.HoleDiameter().SetValue(20);
        Ears.HoleOffsetAlong().SetValue(60);
        Expect(Points(Cutout), {{0, 0}, {25, 0}, {25, 100}, {0, 100}}, 3);
    }
    {
        SCOPED_TRACE("rounded with a hole");
        TCutout& Cutout = AddCutout(TCutoutType::ctRoundedRectangleSingleHole, Panel->LeftEdge());
        auto& Notch = Shape<TCPNotchRectRoundedSingleHole>(Cutout);
        Notch.NotchAlong().SetValue(100);
        Notch.NotchInwards().SetValue(40);
        Notch.CornerRadius().SetValue(10);
        Notch.HoleOffsetInwards().SetValue(60);
        Notch.HoleOffsetAlong().SetValue(50);
        Notch.HoleDiameter().SetValue(8);
        // As with two holes, the hole's centre, (60, 50), comes just before the closing point.
        // Five outline edges and one circle make six.
        Expect(Points(Cutout),
               {{0, 0}, {30, 0}, {30, 10}, {40, 10}, {40, 90}, {30, 90}, {30, 100}, {60, 50}, {0, 100}}, 6);
    }
}

// The V notch of the left-edge case above on turned edges: its far leg runs from the far end of
// the notch 30 into the glass and 30 back, and the real edge lies 5 into the glass there.
TEST_F(VMCutoutTest, AVNotchOnATurnedEdgeClosesWhereItsFarLegMeetsTheEdge) {
    // The leg closes on the edge at 5 / 31.5 of its length, as on the left edge, so D, about 4.76,
    // is both how far in and how far back from the notch's far end the closing point lies.
    const double U = 5 / 31.5;
    const double D = 30 * U;
    {
        SCOPED_TRACE("right edge, walked up");
        TEdge& Right = *Panel->RightEdge();
        Lean(Right);
        TCutout& Cutout = UNotch(&Right, 100, 40, 30);
        // The real edge X = 700 + Y / 20, through the start (750, 1000).
        TVMEdgeStraight Edge(nullptr, &Right, At(800, 2000), At(700, 0));
        TVMCutout VM(&Edge, &Cutout, PointDouble(750, 1000));
        EXPECT_NEAR(VM.RotationAngle(), 180, Eps);
        // This edge is walked up, so the notch's far end is at (750, 900); into the glass is
        // towards smaller X and back along the edge is towards larger Y.
        const TXY E{750 - D, 900 + D};
        ASSERT_NEAR(E.X, 700 + E.Y / 20, Eps);
        ExpectPoints(VM, {{750, 1000}, {720, 970}, {720, 950}, {720, 930}, E});
        ExpectXY(VM.StartPoint(), 750, 1000);
        ExpectXY(VM.EndPoint(), E.X, E.Y);
    }
    {
        SCOPED_TRACE("bottom edge, walked right");
        TEdge& Bottom = *Panel->BottomEdge();
        SetOutage(Bottom.Outage(), TOutageType::otHorzRise, 100);
        TCutout& Cutout = UNotch(&Bottom, 100, 40, 30);
        // The real edge Y = 2100 - X / 20, through the start (1000, 2050).
        TVMEdgeStraight Edge(nullptr, &Bottom, At(0, 2100), At(2000, 2000));
        TVMCutout VM(&Edge, &Cutout, PointDouble(1000, 2050));
        EXPECT_NEAR(VM.RotationAngle(), 90, Eps);
        // Here the far end is (1100, 2050), where the edge is at Y 2045, 5 into the glass. Inwards
        // is up and back is to the left, so D comes off both coordinates.
        const TXY E{1100 - D, 2050 - D};
        ASSERT_NEAR(E.Y, 2100 - E.X / 20, Eps);
        ExpectPoints(VM, {{1000, 2050}, {1030, 2020}, {1050, 2020}, {1070, 2020}, E});
        ExpectXY(VM.EndPoint(), E.X, E.Y);
    }
}

// A circle 60 across about a point 10 in from a left edge that ends at Y 2005 or begins at Y 5:
// it cuts the edge once inside and once beyond its end.
TEST_F(VMCutoutTest, ARoundNotchAcrossTheEndOfItsEdgeHasNoOutline) {
    // The crossings lie about 28.28 either side of StartY: for 2000 the far one, 2028.28, is past
    // the end at 2005, and for 10 the near one, -18.28, is before the start at 5.
    for (const double StartY : {2000.0, 10.0}) {
        SCOPED_TRACE(StartY);
        TCutout& Cutout = RoundNotch(Panel->LeftEdge(), 60, 10);
        TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
        TVMCutout VM(&Edge, &Cutout, PointDouble(10, StartY));
        // One crossing on the edge is not enough for an outline: the result is the same as for a
        // circle that misses the edge.
        EXPECT_EQ(VM.CutoutPoints().Count(), 0u);
        EXPECT_EQ(VM.edges().Count(), 0u);
        ExpectXY(VM.StartPoint(), 10, StartY);
        ExpectXY(VM.EndPoint(), 10, StartY);
    }
}
