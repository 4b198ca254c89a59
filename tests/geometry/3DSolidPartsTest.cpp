/*
 * Builds the 3D solids of door hardware and checks how many come out, where they stand and how
 * large they are. A test makes a part on a panel's edge, sets its properties and holes, places it
 * with PlaceOn or PlaceAlong, then walks down the built object's children by index and expected
 * type to the pipe or bar it measures. Positions are read from the object itself or turned into
 * scene coordinates by InScene, where the glass lies between Z 0 and Z -T. Cases of one test share
 * the design, so doors and settings added for one remain for the next, and LastVMPart has to be
 * read after the placement it describes.
 */
#include "geometry/unit3DPartFamily.h"

#include "geometry/unit3DObjectsNew.h"
#include "geometry/unit3DPart.h"

#include "geometry/3DPartFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// Absolute tolerance for values that went through scene transforms, whose rotations leave rounding
// errors. Values read straight from an object are mostly compared with EXPECT_DOUBLE_EQ instead.
constexpr double Eps = 1e-6;
// The glass of the fixture's panels, and the depth every handle has in millimetres.
constexpr double T = 10;
// No test sets this depth. The knob test asserts that a new handle reports it, and the Z
// expectations of the other handles rest on it too.
constexpr double HandleDepth = 50;

// Adds makers of handles and rollers to the fixture. They fill in the cutout's holes as well as
// the part's properties, because the expected places are counted from the holes. The casts to
// references throw std::bad_cast when a part or cutout has another class, so a wrong type ends the
// test at once instead of giving misleading numbers.
class T3DSolidPartsTest : public T3DPartTestBase {
protected:
    // A sliding door of a slider design, inner or outer.
    TGlassPanel* SlidingDoor(bool AInner) {
        // This changes the shared design, so it remains a slider for later cases of the same test,
        // including those that go back to the fixture's Panel.
        Design().SetShowerType(TShowerType::stSlider);
        TGlassPanel* Result = AddGlass(TPanelType::DoorPanel);
        Result->SetIsInner(AInner);
        // The inner flag decides on which face the hardware is expected. If the setter had no
        // effect, the Z checks further on would fail for a reason hard to see.
        EXPECT_EQ(Result->IsInner(), AInner);
        return Result;
    }

    // A handle of AType on APanel's edge of AEdge, its first hole 60 in; a second hole 200
    // along (and 70 in), a third 120 along and 30 in, where the type has them.
    TPart* Handle(TGlassPanel& APanel, THandleType AType, TEdgeType AEdge = TEdgeType::etLeft,
                  bool ADoubleSided = false) {
        TPart* Result = NewPart(TPartType::ptHandle, EdgeOf(APanel, AEdge));
        auto& Properties = dynamic_cast<TPPHandle&>(*Result->Properties());
        Properties.SetHandleType(AType);
        Properties.SetDoubleSided(ADoubleSided);
        // Fetched after SetHandleType, since the hole class found here depends on the handle's
        // type: one hole, two or three.
        auto& Holes = dynamic_cast<TCPHoleSingle&>(*Result->Cutout()->Properties());
        Holes.HoleDiameter().SetValue(12);
        Holes.StoredHoleOffsetInwards().SetValue(60);
        // A null result from the pointer cast just means the type has no second hole. This test
        // and the next are separate, not else branches, because a combo needs both: its pull is
        // expected to be 200 long from the second hole and its bar 30 from the third.
        if (auto* Two = dynamic_cast<TCPHoleDouble*>(&Holes)) {
            Two->Hole2OffsetAlong().SetValue(200);
            Two->Hole2OffsetInwards().SetValue(70);
        }
        if (auto* Three = dynamic_cast<TCPHoleTriple*>(&Holes)) {
            Three->Hole3OffsetAlong().SetValue(120);
            Three->Hole3OffsetInwards().SetValue(30);
        }
        // The value is written through the stored offset but read back through the effective one,
        // which shows that the two agree before any position is worked out from 60.
        EXPECT_NEAR(Holes.HoleOffsetInwards().Value(), 60, Eps);
        return Result;
    }

    // Throws std::bad_cast if APart is not a handle.
    static TPPHandle& HandleOf(TPart& APart) { return dynamic_cast<TPPHandle&>(*APart.Properties()); }

    // A door roller of AType on APanel's top edge, its hole 12 across and 40 down.
    TPart* Roller(TGlassPanel& APanel, TDoorRollerType AType) {
        TPart* Result = NewPart(TPartType::ptDoorRoller, APanel.TopEdge());
        auto& Properties = RollerOf(*Result);
        Properties.SetRollerType(AType);
        // These sizes return as the wheel's shape: 60 across gives a pipe radius of 30, the inner
        // diameter 40 a groove factor of 20 / 30, and the inner width 8 is added to twice the
        // glass for a length of 2 * 10 + 8 = 28.
        Properties.SetRoundOuterDiameter(60);
        Properties.SetRoundClampDiameter(30);
        Properties.SetRoundInnerDiameter(40);
        Properties.SetRoundInnerWidth(8);
        Properties.SetRoundClampInterior(true);
        auto& Hole = dynamic_cast<TCPHoleSingle&>(*Result->Cutout()->Properties());
        Hole.HoleDiameter().SetValue(12);
        Hole.StoredHoleOffsetInwards().SetValue(40);
        // The roller reports its set-down from the hole's inwards offset. The expected Y values of
        // -40 depend on this link.
        EXPECT_DOUBLE_EQ(Properties.HoleSetDown().FValue, 40);
        return Result;
    }

    // Throws std::bad_cast if APart is not a door roller.
    static TPPDoorRoller& RollerOf(TPart& APart) { return dynamic_cast<TPPDoorRoller&>(*APart.Properties()); }

    // The scene Z of the points of APipe's own X axis at AX.
    static double ZAlong(const T3DSceneObject& APipe, double AX) { return InScene(APipe, {AX, 0, 0}).Z; }
};

} // namespace

// --- handles --------------------------------------------------------------------------------

TEST_F(T3DSolidPartsTest, AKnobStandsOutOfTheFaceItIsOnAndOnADoubleSidedHandleOnBothFaces) {
    struct TCase {
        const char* Name;
        bool Inner, DoubleSided;
        // The Z of each knob's base and of its far end.
        std::vector<std::pair<double, double>> Knobs;
    };
    // A lone knob on an inner panel stands on the back face, from -10 to -10 - 50 = -60. Both
    // double-sided rows list the front knob first, whichever panel it is, because the pairs are
    // matched to the children by index.
    const std::vector<TCase> Cases = {
        {"single-sided, outer panel", false, false, {{0, HandleDepth}}},
        {"double-sided, outer panel", false, true, {{0, HandleDepth}, {-T, -T - HandleDepth}}},
        {"single-sided, inner panel", true, false, {{-T, -T - HandleDepth}}},
        {"double-sided, inner panel", true, true, {{0, HandleDepth}, {-T, -T - HandleDepth}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // An inner case adds a further door to the design. X and Y are checked against the start
        // of the placed part, so it doesn't matter where that door ends up.
        TGlassPanel* Glass = C.Inner ? SlidingDoor(true) : Panel;
        TPart* Part = Handle(*Glass, THandleType::htKnob, TEdgeType::etLeft, C.DoubleSided);
        ASSERT_DOUBLE_EQ(HandleOf(*Part).Depth().Value(), HandleDepth);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft);
        // Taken after PlaceOn, as it describes the most recent placement.
        const TVMVector& Start = LastVMPart().StartPoint();
        auto& Knob = ChildAs<T3DKnobHandle>(Built, 0);
        // An ASSERT, since the loop below fetches children by index and would ask for ones that
        // don't exist if the count were too small.
        ASSERT_EQ(Knob.Count(), C.Knobs.size());
        for (std::size_t K = 0; K < C.Knobs.size(); ++K) {
            SCOPED_TRACE("knob " + std::to_string(K));
            auto& Pipe = ChildAs<T3DPipe>(Knob, K);
            EXPECT_DOUBLE_EQ(Pipe.Radius(), 25);
            ASSERT_EQ(Pipe.Nodes().size(), 5u);
            EXPECT_EQ(Pipe.SplineMode(), T3DPipe::TSplineMode::CubicSpline);
            // The middle one of the five nodes is the knob's waist: 0.6 * 25 gives a radius of 15
            // there.
            EXPECT_DOUBLE_EQ(Pipe.Nodes()[2].RadiusFactor, 0.6);
            const T3DVector Base = InScene(Pipe, Pipe.Nodes().front().Position);
            const T3DVector Tip = InScene(Pipe, Pipe.Nodes().back().Position);
            EXPECT_NEAR(Base.Z, C.Knobs[K].first, Eps);
            EXPECT_NEAR(Tip.Z, C.Knobs[K].second, Eps);
            // On a left edge the hole lies inwards, to the right of the edge.
            EXPECT_NEAR(Tip.X, Start.X() + 60, Eps);
            // The part's start counts Y the opposite way from the scene, hence the minus sign here
            // and in the other tests.
            EXPECT_NEAR(Tip.Y, -Start.Y(), Eps);
        }
    }
}

TEST_F(T3DSolidPartsTest, APullsBarIs25mmOr1InchThickAndARectangularPullHalfAnInchOr12mmWide) {
    struct TCase {
        bool Imperial;
        double PipeDiameter, BarWidth;
    };
    // Metric comes first because UseImperial is not undone inside the loop; a metric row after the
    // imperial one would run in inches.
    for (const TCase& C : std::vector<TCase>{{false, 25, 12}, {true, 1, 0.5}}) {
        SCOPED_TRACE(C.Imperial ? "imperial" : "metric");
        if (C.Imperial) {
            UseImperial();
        }
        // The maker writes the same plain numbers, 12 and 200, in both unit systems. That is why
        // the bar's height of 24 and length of 224 hold for both rows while its thickness and
        // width differ.
        TPart* Part = Handle(*Panel, THandleType::htPull);
        T3DPart& Round = PlaceOn(*Part, TEdgeType::etLeft);
        // A pull is nested: the part holds the pull handle, which holds a dummy cube standing at
        // the first hole, which holds one body for each face used.
        auto& Pipe = ChildAs<T3DPipeHandle>(ChildAs<T3DDummyCube>(ChildAs<T3DPullHandle>(Round, 0), 0), 0);
        EXPECT_DOUBLE_EQ(2 * Pipe.pipe().Radius(), C.PipeDiameter);

        // The same part is changed and placed again. From here on the checks use the newly built
        // tree, not the round one.
        HandleOf(*Part).SetPullIsRectangular(true);
        T3DPart& Square = PlaceOn(*Part, TEdgeType::etLeft);
        auto& Bar =
            ChildAs<T3DRectangularBar>(ChildAs<T3DDummyCube>(ChildAs<T3DPullHandle>(Square, 0), 0), 0);
        // Checked first because the lines below index into the first contour.
        ASSERT_EQ(Bar.solid().Contours().size(), 1u);
        // The contour runs (0, 0), (width, 0), (width, height), (0, height); the length is
        // the two holes' spacing and a hole diameter each side.
        EXPECT_DOUBLE_EQ(Bar.solid().Contours()[0][1].X, C.BarWidth);
        EXPECT_DOUBLE_EQ(Bar.solid().Contours()[0][2].Y, 24);
        EXPECT_DOUBLE_EQ(Bar.solid().Height(), 2 * 12 + 200);
        EXPECT_DOUBLE_EQ(Bar.Y(), -24);
    }
}

TEST_F(T3DSolidPartsTest, APullsLegsStandOnTheFaceItIsOnWithItsBarOutsideIt) {
    struct TCase {
        const char* Name;
        bool Inner, DoubleSided;
        // The Z of the legs' ends and of the bar, for each body.
        std::vector<std::pair<double, double>> Bodies;
    };
    // For an inner panel the legs end on the back face at -10 and the bar lies at -10 - 50 = -60.
    // With two bodies the front one comes first.
    const std::vector<TCase> Cases = {
        {"outer panel", false, false, {{0, HandleDepth}}},
        {"inner panel", true, false, {{-T, -T - HandleDepth}}},
        {"double-sided", false, true, {{0, HandleDepth}, {-T, -T - HandleDepth}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TGlassPanel* Glass = C.Inner ? SlidingDoor(true) : Panel;
        TPart* Part = Handle(*Glass, THandleType::htPull, TEdgeType::etLeft, C.DoubleSided);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft);
        auto& Holder = ChildAs<T3DDummyCube>(ChildAs<T3DPullHandle>(Built, 0), 0);
        ASSERT_EQ(Holder.Count(), C.Bodies.size());
        for (std::size_t B = 0; B < C.Bodies.size(); ++B) {
            SCOPED_TRACE("body " + std::to_string(B));
            const T3DPipe& Pipe = ChildAs<T3DPipeHandle>(Holder, B).pipe();
            // The pipe's first node is the foot of a leg, so its Z tells which face the leg stands
            // on.
            const T3DVector LegEnd = InScene(Pipe, Pipe.Nodes().front().Position);
            // Halfway between the two holes, 200 / 2, on the pipe's own X axis. That axis lies at
            // the bar's depth, while the end nodes leave it to reach the glass.
            const T3DVector BarMiddle = InScene(Pipe, {100, 0, 0});
            EXPECT_NEAR(LegEnd.Z, C.Bodies[B].first, Eps);
            EXPECT_NEAR(BarMiddle.Z, C.Bodies[B].second, Eps);
        }
    }
}

TEST_F(T3DSolidPartsTest, APullStandsAtItsFirstHoleInwardsWithItsBarAlongTheEdge) {
    struct TCase {
        TEdgeType Edge;
        // Unit steps in the scene: inwards from the edge, and along it from its start.
        T3DVector Inwards, Along;
    };
    // In the scene the edges run counter-clockwise: down the left side, to the right along the
    // bottom and up the right side. For the left edge the first hole is therefore 60 to the right
    // of the start, and the second 200 below the first.
    const std::vector<TCase> Cases = {
        {TEdgeType::etLeft, {1, 0, 0}, {0, -1, 0}},
        {TEdgeType::etRight, {-1, 0, 0}, {0, 1, 0}},
        {TEdgeType::etBottom, {0, 1, 0}, {1, 0, 0}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Edge));
        TPart* Part = Handle(*Panel, THandleType::htPull, C.Edge);
        T3DPart& Built = PlaceOn(*Part, C.Edge);
        const TVMVector& Start = LastVMPart().StartPoint();
        auto& Pull = ChildAs<T3DPullHandle>(Built, 0);
        // The pull takes the edge's rotation as it is, which lays its bar along the edge. The
        // towel bar and the combo add 90 to theirs.
        EXPECT_DOUBLE_EQ(Pull.RollAngle(), EdgeOf(*Panel, C.Edge)->Rotation());
        auto& Holder = ChildAs<T3DDummyCube>(Pull, 0);
        // The holder's origin is the first hole, so the legs below can be measured from it.
        const T3DVector Hole = InScene(Holder, {0, 0, 0});
        EXPECT_NEAR(Hole.X, Start.X() + 60 * C.Inwards.X, Eps);
        EXPECT_NEAR(Hole.Y, -Start.Y() + 60 * C.Inwards.Y, Eps);
        // The legs stand on the two holes, 200 apart along the edge.
        const T3DPipe& Pipe = ChildAs<T3DPipeHandle>(Holder, 0).pipe();
        const T3DVector First = InScene(Pipe, Pipe.Nodes().front().Position);
        const T3DVector Second = InScene(Pipe, Pipe.Nodes().back().Position);
        EXPECT_NEAR(First.X, Hole.X, Eps);
        EXPECT_NEAR(First.Y, Hole.Y, Eps);
        EXPECT_NEAR(Second.X, Hole.X + 200 * C.Along.X, Eps);
        EXPECT_NEAR(Second.Y, Hole.Y + 200 * C.Along.Y, Eps);
        // The fixture's panel is an outer one, so the second leg has to come back to the front
        // face at Z 0.
        EXPECT_NEAR(Second.Z, 0, Eps);
    }
}

TEST_F(T3DSolidPartsTest, ATowelBarStartsAtItsFirstHoleInwardsFromEitherSide) {
    for (const TEdgeType Edge : {TEdgeType::etLeft, TEdgeType::etRight}) {
        SCOPED_TRACE(static_cast<int>(Edge));
        TPart* Part = Handle(*Panel, THandleType::htTowelBar, Edge);
        T3DPart& Built = PlaceOn(*Part, Edge);
        const TVMVector& Start = LastVMPart().StartPoint();
        auto& Towel = ChildAs<T3DTowelBarHandle>(Built, 0);
        // The extra 90 degrees turn the bar from running along the edge to running inwards.
        EXPECT_DOUBLE_EQ(Towel.RollAngle(), Panel->Edges().ItemByType(Edge)->Rotation() + 90);
        auto& Holder = ChildAs<T3DDummyCube>(Towel, 0);
        // Inwards is towards greater X from the left edge and towards smaller X from the right
        // one.
        const double Inwards = Edge == TEdgeType::etLeft ? 60 : -60;
        EXPECT_NEAR(InScene(Holder, {0, 0, 0}).X, Start.X() + Inwards, Eps);
        // The bar runs inwards over the second hole's spacing.
        const T3DPipe& Pipe = ChildAs<T3DPipeHandle>(Holder, 0).pipe();
        // The factor keeps the sign of Inwards: 60 * (1 + 70 / 60) = 130 from the left edge and
        // -130 from the right. The 130 is the first hole's 60 and the second hole's further 70.
        EXPECT_NEAR(InScene(Pipe, Pipe.Nodes().back().Position).X, Start.X() + Inwards * (1 + 70.0 / 60),
                    Eps);
    }
}

TEST_F(T3DSolidPartsTest, AComboPutsTheBarOrThePullOnTheBackFaceAndMovesByHalfItsHeight) {
    struct TCase {
        bool PullOutside, BarBelow;
    };
    for (const TCase& C : std::vector<TCase>{{true, false}, {false, false}, {true, true}}) {
        SCOPED_TRACE(std::string(C.PullOutside ? "pull outside" : "bar outside") +
                     (C.BarBelow ? ", bar below" : ""));
        TPart* Part = Handle(*Panel, THandleType::htCombo);
        HandleOf(*Part).SetComboPullOutside(C.PullOutside);
        HandleOf(*Part).SetPositionBarBelowPull(C.BarBelow);
        // The height is read from the handle rather than fixed here. It must be above zero, or the
        // shift up and the shift down would both be zero and the sign would go unchecked.
        const double Height = HandleOf(*Part).Height().Value();
        ASSERT_GT(Height, 0);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft);
        auto& Combo = ChildAs<T3DComboHandle>(Built, 0);
        EXPECT_DOUBLE_EQ(Combo.Y(), C.BarBelow ? -Height / 2 : Height / 2);
        // Angles are compared as stored, not reduced to one turn, so the expected value for the
        // left edge is 360 and a result of 0 would fail.
        EXPECT_DOUBLE_EQ(Combo.RollAngle(), 270 + 90);
        auto& Holder = ChildAs<T3DDummyCube>(Combo, 0);
        // The inwards offset lies on the combo's own X axis. That works because its roll of 360
        // leaves the axis pointing right in the scene, which is inwards from a left edge.
        EXPECT_DOUBLE_EQ(Holder.X(), 60);
        // The holes lie inwards from the left edge, the handle's roll notwithstanding.
        EXPECT_NEAR(InScene(Holder, {0, 0, 0}).X, LastVMPart().StartPoint().X() + 60, Eps);
        // The pull is child 0 and the bar child 1 whichever of them is outside; the flag changes
        // the face, not the order.
        auto& Pull = ChildAs<T3DPipeHandle>(Holder, 0);
        auto& Bar = ChildAs<T3DPipeHandle>(Holder, 1);
        EXPECT_DOUBLE_EQ(Pull.pipe().Nodes().back().Position.X, 200);
        EXPECT_DOUBLE_EQ(Bar.pipe().Nodes().back().Position.X, 30);
        // Within the combo's full turn, 270 sends the pull down from the first hole, where the bar
        // also starts. With the bar below, 270 + 180 = 450 is the same direction as 90, so the
        // pull rises from the hole and leaves the bar under it.
        EXPECT_DOUBLE_EQ(Pull.RollAngle(), 270 + (C.BarBelow ? 180 : 0));
        // The bar is not rolled: it runs across the edge from the first hole to the third,
        // 30 further inwards.
        EXPECT_DOUBLE_EQ(Bar.RollAngle(), 0);
        const T3DVector BarNear = InScene(Bar.pipe(), Bar.pipe().Nodes().front().Position);
        const T3DVector BarFar = InScene(Bar.pipe(), Bar.pipe().Nodes().back().Position);
        EXPECT_NEAR(BarNear.X, LastVMPart().StartPoint().X() + 60, Eps);
        EXPECT_NEAR(BarFar.X, LastVMPart().StartPoint().X() + 60 + 30, Eps);
        EXPECT_NEAR(BarFar.Y, BarNear.Y, Eps);
        // Naming the two by face lets one set of checks serve both arrangements.
        const T3DPipeHandle& Back = C.PullOutside ? Bar : Pull;
        const T3DPipeHandle& Front = C.PullOutside ? Pull : Bar;
        EXPECT_DOUBLE_EQ(Back.Z(), -T);
        EXPECT_DOUBLE_EQ(Front.Z(), 0);
        // The point at 15 lies within both bodies, as the bar is 30 long and the pull 200.
        // Expected are -10 - 50 = -60 behind the glass and 50 in front of it.
        EXPECT_NEAR(ZAlong(Back.pipe(), 15), -T - HandleDepth, Eps);
        EXPECT_NEAR(ZAlong(Front.pipe(), 15), HandleDepth, Eps);
    }
}

TEST_F(T3DSolidPartsTest, AThroughGlassPullStandsOutByAQuarterOfTheGlassOnEachFace) {
    TPart* Part = Handle(*Panel, THandleType::htThruGlassPull);
    T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft);
    auto& Disk = ChildAs<T3DDisk>(ChildAs<T3DThruGlassPullHandle>(Built, 0), 0);
    EXPECT_DOUBLE_EQ(2 * Disk.pipe().Radius(), HandleOf(*Part).Width().Value());
    // The disk's axis goes right through the glass, from -12.5, which is 2.5 behind the back face,
    // over a length of 15 to 2.5 in front of the front face.
    EXPECT_NEAR(ZAlong(Disk.pipe(), 0), -1.25 * T, Eps);
    EXPECT_NEAR(ZAlong(Disk.pipe(), 1.5 * T), 0.25 * T, Eps);
    EXPECT_NEAR(InScene(Disk.pipe(), {0, 0, 0}).X, LastVMPart().StartPoint().X() + 60, Eps);
}

// --- door rollers ---------------------------------------------------------------------------

TEST_F(T3DSolidPartsTest, EachRollerTypeBuildsItsSolidsAndABumperNone) {
    struct TCase {
        const char* Name;
        TDoorRollerType Type;
        bool Bumper, Pair;
        std::size_t Solids;
    };
    // A pair doubles a round roller's solids, but the bumper flag wins over it and leaves none. A
    // carriage counts its profile and its bar, and a rectangular bottom-track roller its two
    // plates.
    const std::vector<TCase> Cases = {
        {"round", TDoorRollerType::drtRound, false, false, 1},
        {"round pair", TDoorRollerType::drtRound, false, true, 2},
        {"bumper", TDoorRollerType::drtRound, true, false, 0},
        {"bumper pair", TDoorRollerType::drtRound, true, true, 0},
        {"carriage", TDoorRollerType::drtCarriage, false, false, 2},
        {"hanging", TDoorRollerType::drtHanging, false, false, 1},
        {"bottom track, rectangular", TDoorRollerType::drtBottomTrackRect, false, false, 2},
        {"bottom track, round", TDoorRollerType::drtBottomTrackRound, false, false, 0},
        {"internal", TDoorRollerType::drtInternal, false, false, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPart* Part = Roller(*Panel, C.Type);
        RollerOf(*Part).SetIsBumber(C.Bumper);
        RollerOf(*Part).SetRequiresPair(C.Pair);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etTop);
        // The door roller object is there even for types that build no solids; it is then simply
        // empty. Finding no member at all would be a different result.
        ASSERT_EQ(Built.Count(), 1u);
        EXPECT_EQ(ChildAs<T3DDoorRoller>(Built, 0).Count(), C.Solids);
    }
}

TEST_F(T3DSolidPartsTest, ARoundRollersBoltPassesThroughTheGlassWithTheWheelOnTheTracksSide) {
    struct TCase {
        const char* Name;
        bool Inner;
        // HoleFront is the Z at the pipe's start and HoleBack the Z one glass thickness along it.
        // On an inner door the pipe runs forwards, so it starts at -10, leaves the glass at 0 and
        // has its wheel's groove at -10 + 17.5 = 7.5.
        double HoleFront, HoleBack, Wheel;
    };
    // Along the pipe: the bolt from 0 to t, the wheel's groove from 7t/4 on.
    const std::vector<TCase> Cases = {
        {"outer panel", false, 0, -T, -1.75 * T},
        {"inner panel", true, -T, 0, 0.75 * T},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TGlassPanel* Door = SlidingDoor(C.Inner);
        TPart* Part = Roller(*Door, TDoorRollerType::drtRound);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etTop);
        auto& Pipe = ChildAs<T3DPipe>(ChildAs<T3DDoorRoller>(Built, 0), 0);
        EXPECT_DOUBLE_EQ(Pipe.Radius(), 30);
        ASSERT_EQ(Pipe.Nodes().size(), 12u);
        // The bolt is the hole's radius, a fifth of the wheel's.
        EXPECT_DOUBLE_EQ(Pipe.Nodes()[2].RadiusFactor, 6.0 / 30);
        // The groove's radius is half the inner diameter, 40 / 2, as a share of the wheel's radius
        // of 30.
        EXPECT_DOUBLE_EQ(Pipe.Nodes()[8].RadiusFactor, 20.0 / 30);
        // Twice the glass thickness plus the inner width: 28 in all.
        EXPECT_DOUBLE_EQ(Pipe.Nodes().back().Position.X, 2 * T + 8);
        EXPECT_NEAR(ZAlong(Pipe, 0), C.HoleFront, Eps);
        EXPECT_NEAR(ZAlong(Pipe, T), C.HoleBack, Eps);
        EXPECT_NEAR(ZAlong(Pipe, 1.75 * T), C.Wheel, Eps);
        EXPECT_NEAR(Pipe.Y(), -40, Eps);
    }
}

TEST_F(T3DSolidPartsTest, ARoundRollersClampOutsideTurnsItRound) {
    struct TCase {
        const char* Name;
        bool Inner, ClampInterior;
        // A turn of 90 points the pipe to the back, -90 or 270 to the front. Putting the clamp
        // outside adds 180: 90 becomes 270 and -90 becomes 90. The stored angle is compared, so
        // 270 does not pass for -90 although both point the same way.
        double Turn;
        // The Z of the bolt's two ends (along the pipe at 0 and t) and of the wheel's groove.
        double BoltStart, BoltEnd, Wheel;
    };
    const std::vector<TCase> Cases = {
        {"outer, clamp interior", false, true, 90, 0, -T, -1.75 * T},
        {"inner, clamp interior", true, true, -90, -T, 0, 0.75 * T},
        // Turned round the bolt stays in the glass and the wheel goes to the other side.
        {"outer, clamp outside", false, false, 270, -T, 0, 0.75 * T},
        {"inner, clamp outside", true, false, 90, 0, -T, -1.75 * T},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPart* Part = Roller(*SlidingDoor(C.Inner), TDoorRollerType::drtRound);
        // Replaces the value true that the maker has set.
        RollerOf(*Part).SetRoundClampInterior(C.ClampInterior);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etTop);
        auto& Pipe = ChildAs<T3DPipe>(ChildAs<T3DDoorRoller>(Built, 0), 0);
        EXPECT_DOUBLE_EQ(Pipe.TurnAngle(), C.Turn);
        EXPECT_NEAR(ZAlong(Pipe, 0), C.BoltStart, Eps);
        EXPECT_NEAR(ZAlong(Pipe, T), C.BoltEnd, Eps);
        EXPECT_NEAR(ZAlong(Pipe, 1.75 * T), C.Wheel, Eps);
        // The clamp discs lie against the two faces, outside the glass.
        const double DiscA = ZAlong(Pipe, -T / 4);
        // The discs sit a quarter of the glass beyond the bolt's ends, at -2.5 and 12.5 along the
        // pipe.
        const double DiscB = ZAlong(Pipe, 1.25 * T);
        // Which disc is in front depends on the turn, so the two are sorted first. In every row
        // they must land at -12.5 and 2.5.
        EXPECT_NEAR(std::min(DiscA, DiscB), -1.25 * T, Eps);
        EXPECT_NEAR(std::max(DiscA, DiscB), 0.25 * T, Eps);
    }
}

TEST_F(T3DSolidPartsTest, APairOfRollersTakesTheSecondHoleOrTheSetDownAgain) {
    // Zero means that the cutout keeps the single hole the maker gave it; 300 means a double hole.
    for (const double Hole2 : {0.0, 300.0}) {
        SCOPED_TRACE(Hole2);
        TPart* Part = Roller(*Panel, TDoorRollerType::drtRound);
        RollerOf(*Part).SetRequiresPair(true);
        if (Hole2 != 0) {
            // Changing the cutout's type comes before fetching its properties, which are then cast
            // to the double-hole class. The first offset is written again on them, so that the
            // set-down is 40 in both cases.
            Part->Cutout()->SetCutoutType(TCutoutType::ctHoleDouble);
            auto& Holes = dynamic_cast<TCPHoleDouble&>(*Part->Cutout()->Properties());
            Holes.StoredHoleOffsetInwards().SetValue(40);
            Holes.Hole2OffsetInwards().SetValue(Hole2);
        }
        ASSERT_DOUBLE_EQ(RollerOf(*Part).HoleSetDown().FValue, 40);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etTop);
        auto& Member = ChildAs<T3DDoorRoller>(Built, 0);
        ASSERT_EQ(Member.Count(), 2u);
        EXPECT_NEAR(Member.Child(0)->Y(), -40, Eps);
        // The second roller is lowered from the first, not from the edge: to -40 - 300 = -340 with
        // a second hole, and to -40 - 40 = -80 without one.
        EXPECT_NEAR(Member.Child(1)->Y(), -40 - (Hole2 != 0 ? Hole2 : 40), Eps);
    }
}

TEST_F(T3DSolidPartsTest, AHangingRollersClampIsAStraightPipeUpFromTheHole) {
    TPart* Part = Roller(*Panel, TDoorRollerType::drtHanging);
    RollerOf(*Part).SetHangingClampDiameter(16);
    RollerOf(*Part).SetHangingClampLength(90);
    T3DPart& Built = PlaceOn(*Part, TEdgeType::etTop);
    const TVMVector& Start = LastVMPart().StartPoint();
    auto& Member = ChildAs<T3DDoorRoller>(Built, 0);
    ASSERT_EQ(Member.Count(), 1u);
    auto& Pipe = ChildAs<T3DPipe>(Member, 0);
    // Half the clamp's diameter of 16.
    EXPECT_DOUBLE_EQ(Pipe.Radius(), 8);
    // Two nodes with equal factors and linear interpolation make a plain cylinder without any
    // bulge.
    EXPECT_EQ(Pipe.SplineMode(), T3DPipe::TSplineMode::Linear);
    ASSERT_EQ(Pipe.Nodes().size(), 2u);
    EXPECT_DOUBLE_EQ(Pipe.Nodes()[0].Position.X, 0);
    EXPECT_DOUBLE_EQ(Pipe.Nodes()[1].Position.X, 90);
    EXPECT_DOUBLE_EQ(Pipe.Nodes()[0].RadiusFactor, 1);
    EXPECT_DOUBLE_EQ(Pipe.Nodes()[1].RadiusFactor, 1);
    EXPECT_DOUBLE_EQ(Pipe.Y(), -40);
    // The pipe is built along its own X axis, and this roll stands it upright.
    EXPECT_DOUBLE_EQ(Pipe.RollAngle(), 90);
    // In the scene it starts at the hole, 40 down from the top edge, and rises over its length.
    const T3DVector Bottom = InScene(Pipe, Pipe.Nodes()[0].Position);
    const T3DVector Top = InScene(Pipe, Pipe.Nodes()[1].Position);
    EXPECT_NEAR(Bottom.X, Start.X(), Eps);
    EXPECT_NEAR(Bottom.Y, -Start.Y() - 40, Eps);
    EXPECT_NEAR(Top.X, Start.X(), Eps);
    // The clamp's 90 is longer than the set-down of 40, so its top ends 50 above the glass edge.
    EXPECT_NEAR(Top.Y, -Start.Y() - 40 + 90, Eps);
}

TEST_F(T3DSolidPartsTest, ACarriageHangsItsProfileOnTheOtherFaceFromItsBar) {
    for (const bool Inner : {false, true}) {
        SCOPED_TRACE(Inner ? "inner" : "outer");
        TPart* Part = Roller(*SlidingDoor(Inner), TDoorRollerType::drtCarriage);
        auto& Properties = RollerOf(*Part);
        // The expected numbers come from these: half the length is 50, and the inner height of 20
        // with a thickness of 3 above and below gives the bar's height of 26.
        Properties.SetCarriageLength(100);
        Properties.SetCarriageThickness(3);
        Properties.SetCarriageInnerHeight(20);
        Properties.SetCarriageInnerWidth(12);
        Properties.SetCarriageOverhangInnerHeight(4);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etTop);
        auto& Member = ChildAs<T3DDoorRoller>(Built, 0);
        auto& Profile = ChildAs<T3DCProfile>(Member, 0);
        auto& Bar = ChildAs<T3DRectangularBar>(Member, 1);
        // Centred on the hole: a = (100 - 0) / 2.
        EXPECT_DOUBLE_EQ(Profile.X(), -50);
        EXPECT_DOUBLE_EQ(Bar.X(), -50);
        // The bar is centred on the hole in height too: half of its 26 below the hole's -40, which
        // is -53.
        EXPECT_DOUBLE_EQ(Bar.Y(), -40 - 13);
        EXPECT_DOUBLE_EQ(Bar.solid().Contours()[0][2].Y, 26);
        // The profile starts half the inner height, 10, from the hole at -40. On an inner door
        // that is below it, at -50. On an outer door the pitch of 180 turns the profile over, so
        // it starts above, at -30, and covers the same height.
        if (Inner) {
            EXPECT_DOUBLE_EQ(Profile.Y(), -50);
            EXPECT_DOUBLE_EQ(Profile.Z(), 0);
            EXPECT_DOUBLE_EQ(Profile.PitchAngle(), 0);
            EXPECT_DOUBLE_EQ(Bar.Z(), -T);
        } else {
            EXPECT_DOUBLE_EQ(Profile.Y(), -30);
            EXPECT_DOUBLE_EQ(Profile.Z(), -T);
            EXPECT_DOUBLE_EQ(Profile.PitchAngle(), 180);
            EXPECT_DOUBLE_EQ(Bar.Z(), T);
        }
    }
}

TEST_F(T3DSolidPartsTest, ABottomTrackRollersPlatesSitOneOnEachFace) {
    for (const bool Inner : {false, true}) {
        SCOPED_TRACE(Inner ? "inner" : "outer");
        TPart* Part = Roller(*SlidingDoor(Inner), TDoorRollerType::drtBottomTrackRect);
        RollerOf(*Part).SetBottomTrackRectWidth(80);
        RollerOf(*Part).SetBottomTrackRectHeight(30);
        T3DPart& Built = PlaceOn(*Part, TEdgeType::etTop);
        auto& Member = ChildAs<T3DDoorRoller>(Built, 0);
        auto& First = ChildAs<T3DRectangularBar>(Member, 0);
        auto& Second = ChildAs<T3DRectangularBar>(Member, 1);
        // Half of the width of 80, which centres the plate on the roller.
        EXPECT_DOUBLE_EQ(First.X(), -40);
        EXPECT_DOUBLE_EQ(First.solid().Contours()[0][1].X, 12);
        // The first plate goes on the panel's own side, the front for an outer door and the back
        // for an inner one, and the second takes the opposite face.
        EXPECT_DOUBLE_EQ(First.Z(), Inner ? -T : 0);
        EXPECT_DOUBLE_EQ(Second.Z(), Inner ? 0 : -T);
    }
}

// --- door guides ----------------------------------------------------------------------------

TEST_F(T3DSolidPartsTest, ADoorGuideWithoutACutoutStandsAQuarterFromTheHingeSidesEnd) {
    struct TCase {
        const char* Name;
        TPanelType Door;
        bool Double;
        // The guide object's X and its profile's X.
        double GuideX, ProfileX;
    };
    // A door 800 wide and a guide 50 long.
    const std::vector<TCase> Cases = {
        {"left-hinged", cLeftDoor, false, 0, 0.25},
        {"right-hinged", cRightDoor, false, 0, 800 - 50 - 0.25},
        {"double, left-hinged", cLeftDoor, true, 0, 0.25},
        {"double, right-hinged", cRightDoor, true, 800 - 50 - 0.25, 0},
    };
    // From a right-hinged door's far end the position is 800 - 50 - 0.25 = 749.75. A single guide
    // carries it in the profile's X, a double one in the guide object's X with the profile at 0,
    // so both values are needed to tell the two apart.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TGlassPanel* Door = AddGlass(C.Door);
        TPart* Part = NewPart(TPartType::ptDoorGuide, Door->BottomEdge());
        auto& Guide = dynamic_cast<TPPDoorGuide&>(*Part->Properties());
        Guide.SetDoubleDoorGuide(C.Double);
        Guide.SetDisplayLength(50);
        Guide.SetDisplayHeight(20);
        Guide.SetDisplayWidth(40);
        Guide.SetDisplayMiddleWidth(6);
        // The quarter offset applies to a guide without a cutout. On a cutout the guide is centred
        // instead, as the next test shows.
        ASSERT_FALSE(Part->HasCutout());
        T3DPart& Built = PlaceAlong(*Part, Door->BottomEdge(), RunOf(TEdgeType::etBottom));
        auto& Member = ChildAs<T3DDoorGuide>(Built, 0);
        EXPECT_DOUBLE_EQ(Member.X(), C.GuideX);
        EXPECT_DOUBLE_EQ(Member.RollAngle(), 0);
        ASSERT_EQ(Member.Count(), 1u);
        EXPECT_DOUBLE_EQ(Member.Child(0)->X(), C.ProfileX);
        if (C.Double) {
            // Walls of (40 - 6 - 10) / 2 round two slots of the glass's thickness.
            auto& Profile = ChildAs<T3DWProfile>(Member, 0);
            // A wall is 12 and a slot 10, so across the profile it goes 12 + 10 + 6 + 10 + 12 =
            // 50. The display width of 40 counts the glass once, while the profile has two slots.
            EXPECT_DOUBLE_EQ(Profile.solid().Contours()[0][1].X, 2 * (12 + 10) + 6);
        } else {
            auto& Profile = ChildAs<T3DUProfile>(Member, 0);
            EXPECT_DOUBLE_EQ(Profile.solid().Contours()[0][1].X, 40);
        }
        // In scene terms the left-hinged door's guide starts a quarter in from the edge's start.
        if (C.Door == cLeftDoor) {
            // The edge itself starts at 10 in the scene, and the quarter is added to that.
            EXPECT_NEAR(InScene(*Member.Child(0), {0, 0, 0}).X, 10.25, Eps);
        }
    }
}

TEST_F(T3DSolidPartsTest, ADoubleDoorGuideOnACutoutIsCentredOnItAndATopMountedOneTurnedOver) {
    TGlassPanel* Door = SlidingDoor(true);
    TPart* Part = NewPart(TPartType::ptDoorGuide, Door->BottomEdge());
    auto& Guide = dynamic_cast<TPPDoorGuide&>(*Part->Properties());
    Guide.SetDoubleDoorGuide(true);
    Guide.SetTopMounted(true);
    Guide.SetDisplayLength(50);
    Guide.SetDisplayHeight(20);
    Guide.SetDisplayWidth(40);
    Guide.SetDisplayMiddleWidth(6);
    // Giving the part a rectangular cutout is what moves it from placing by the hinge side to
    // placing by the cutout. The notch's sizes can be set only after this, on the properties of
    // the new type.
    Part->Cutout()->SetCutoutType(TCutoutType::ctRectangle);
    auto& Notch = dynamic_cast<TCPRectangle&>(*Part->Cutout()->Properties());
    Notch.NotchAlong().SetValue(30);
    Notch.NotchInwards().SetValue(10);
    // The cutout's height is its extent along the edge, the 30 set as NotchAlong. The centring
    // below relies on that.
    const double CutoutHeight = Part->Cutout()->Height().Value();
    ASSERT_DOUBLE_EQ(CutoutHeight, 30);
    T3DPart& Built = PlaceOn(*Part, TEdgeType::etBottom);
    auto& Member = ChildAs<T3DDoorGuide>(Built, 0);
    EXPECT_DOUBLE_EQ(Member.RollAngle(), 180);
    auto& Profile = ChildAs<T3DWProfile>(Member, 0);
    // The guide is 20 longer than the cutout, so it starts 10 before it and also ends 10 after it.
    EXPECT_DOUBLE_EQ(Profile.X(), -(50 - 30) / 2.0);
    // The middle width and one glass thickness, 16 in all.
    EXPECT_DOUBLE_EQ(Profile.Z(), 6 + T);
}

// --- slider tracks --------------------------------------------------------------------------

namespace {

// Prepares one track that the tests alter and build again. It spans two panels and ends at a wall
// on both sides, which is the arrangement that calls for wall brackets.
class T3DSliderTrackTest : public T3DSolidPartsTest {
protected:
    // A fixed panel and an inner sliding door between two walls, with a rectangular track over
    // both from the fixed panel's top edge.
    void SetUp() override {
        // The base has to run first, since it provides the Panel used below.
        T3DSolidPartsTest::SetUp();
        Door = SlidingDoor(true);
        ASSERT_FALSE(Panel->IsInner());
        Panel->SetCentrelineOffset(30);
        // The part is made without an edge; the track gets its edge through its own properties
        // instead.
        Track = NewPart(TPartType::ptSliderTrack, nullptr);
        Properties().SetEdge(Panel->TopEdge());
        Properties().SetRectangular(true);
        Properties().SetProfileHeight(40);
        Properties().SetProfileDepth(15);
        Properties().SetOffsetFromTop(25);
        Properties().SetDoubleTrackOffset(20);
        // These are the preconditions of the bracket and length checks: the track starts on the
        // fixed panel, reaches the door and has walls at both ends. A fatal failure in SetUp makes
        // GoogleTest skip the test's body, so no test runs on a wrong layout.
        ASSERT_EQ(Properties().Edge(), Panel->TopEdge());
        ASSERT_EQ(Properties().LastEdge(), Door->TopEdge());
        ASSERT_TRUE(Panel->PrevIsWall());
        ASSERT_TRUE(Door->NextIsWall());
    }

    // Looks the properties up from the track at every call, so no reference is kept between
    // changes and builds.
    TPPSliderTrack& Properties() const { return dynamic_cast<TPPSliderTrack&>(*Track->Properties()); }
    // Builds the track from its current properties along the fixed panel's top edge. Tests call it
    // again after changing a flag, and should use the newly returned object from then on.
    T3DSliderTrack& Build() {
        T3DPart& Built = PlaceAlong(*Track, Panel->TopEdge(), RunOf(TEdgeType::etTop));
        return ChildAs<T3DSliderTrack>(Built, 0);
    }

    // Both pointers are null until SetUp has filled them in.
    TGlassPanel* Door = nullptr;
    TPart* Track = nullptr;
};

} // namespace

TEST_F(T3DSliderTrackTest, ADoubleTrackBetweenTwoWallsHasTwoBarsAndABracketAtEachWall) {
    Properties().SetDoubleTrack(true);
    const double Length = Properties().Length().FValue;
    // The track must cover both panels. The exact length is taken from the part, as the bars are
    // checked against it.
    ASSERT_GE(Length, 1600);
    T3DSliderTrack& Member = Build();
    ASSERT_EQ(Member.Count(), 2u);
    auto& First = ChildAs<T3DRectangularBar>(Member, 0);
    auto& Second = ChildAs<T3DRectangularBar>(Member, 1);
    EXPECT_DOUBLE_EQ(First.solid().Height(), Length);
    // The offset from the top, 25, and half the profile height of 40.
    EXPECT_DOUBLE_EQ(First.Y(), -25 - 20);
    // Behind the outer fixed panel by its centre-line offset, split by the track offset.
    EXPECT_DOUBLE_EQ(First.Z(), -T - 30 + 10);
    // The bars lie at -30 and -50, which is the double-track offset of 20 apart and evenly about
    // the line at -40.
    EXPECT_DOUBLE_EQ(Second.Z(), -T - 30 - 10);
    // The second bar has its own solid and nothing more; both brackets hang on the first.
    EXPECT_EQ(Second.Count(), 1u);

    // The bar's own solid, then the two brackets.
    ASSERT_EQ(First.Count(), 3u);
    auto& AtStart = ChildAs<T3DRectangularBar>(First, 1);
    auto& AtEnd = ChildAs<T3DRectangularBar>(First, 2);
    EXPECT_DOUBLE_EQ(AtStart.X(), 0);
    // The end bracket is set back by its thickness of 1.5 so that it finishes flush with the bar.
    EXPECT_DOUBLE_EQ(AtEnd.X(), Length - 1.5);
    for (T3DRectangularBar* Bracket : {&AtStart, &AtEnd}) {
        EXPECT_DOUBLE_EQ(Bracket->solid().Height(), 1.5);
        // The bracket reaches 1.3 * 15 + 20 = 39.5: a margin round the profile's depth, plus the
        // track offset, so that it spans both bars.
        EXPECT_DOUBLE_EQ(Bracket->solid().Contours()[0][1].X, 1.3 * 15 + 20);
        EXPECT_DOUBLE_EQ(Bracket->solid().Contours()[0][2].Y, 1.3 * 40);
        // The bracket is 1.3 * 40 = 52 high against the bar's 40. Starting 6 lower leaves the same
        // 6 over at the top.
        EXPECT_DOUBLE_EQ(Bracket->Y(), -0.15 * 40);
        // Half the track offset, because the bracket is placed relative to the first bar and not
        // to the middle of the pair.
        EXPECT_DOUBLE_EQ(Bracket->Z(), -10);
    }
    // The part itself stays at the top of the panel's frame.
    EXPECT_DOUBLE_EQ(Member.Parent()->X(), 0);
    EXPECT_DOUBLE_EQ(Member.Parent()->Y(), 0);
}

TEST_F(T3DSliderTrackTest, ATrackWithAnInternalWallBracketOrOnTheFloorHasNoWallBrackets) {
    Properties().SetInternalWallBracket(true);
    T3DSliderTrack& Internal = Build();
    ASSERT_EQ(Internal.Count(), 1u);
    // The one child is the bar's own solid, so there are no brackets.
    EXPECT_EQ(Internal.Child(0)->Count(), 1u);

    // Switched off again so that bottom mounting is tested by itself.
    Properties().SetInternalWallBracket(false);
    Properties().SetBottomMounted(true);
    T3DSliderTrack& Floor = Build();
    ASSERT_EQ(Floor.Count(), 1u);
    EXPECT_EQ(Floor.Child(0)->Count(), 1u);
    // On the floor: the panel's height and half the profile down.
    EXPECT_DOUBLE_EQ(Floor.Parent()->Y(), -2000 - 20);

    // With both flags off the brackets must return. This shows that it was the flags that removed
    // them, and not something in the layout.
    Properties().SetBottomMounted(false);
    T3DSliderTrack& Walls = Build();
    ASSERT_EQ(Walls.Count(), 1u);
    ASSERT_EQ(Walls.Child(0)->Count(), 3u);
    // A single track has no second bar to span, so the bracket is not moved back as it is for a
    // double one.
    EXPECT_DOUBLE_EQ(Walls.Child(0)->Child(1)->Z(), 0);
}

TEST_F(T3DSliderTrackTest, ARoundTrackIsAPipeOnTheDoorsSideOfTheGlass) {
    Properties().SetRectangular(false);
    Properties().SetDiameter(25);
    T3DSliderTrack& Member = Build();
    ASSERT_EQ(Member.Count(), 1u);
    auto& Pipe = ChildAs<T3DPipe>(Member, 0);
    EXPECT_DOUBLE_EQ(Pipe.Radius(), 12.5);
    EXPECT_DOUBLE_EQ(Pipe.Nodes().back().Position.X, Properties().Length().FValue);
    // The pipe's axis lies at the offset from the top itself; half the profile height is not added
    // as it is for a rectangular track.
    EXPECT_DOUBLE_EQ(Pipe.Y(), -25);
    // One glass thickness and the fixed panel's centre-line offset behind the front face: -10 - 30
    // = -40.
    EXPECT_DOUBLE_EQ(Pipe.Z(), -T - 30);

    // A track from the inner door's top edge runs in front of it.
    Door->SetCentrelineOffset(35);
    Properties().SetEdge(Door->TopEdge());
    // The track's panel has to follow its edge, as the panel decides on which side of the glass
    // the track runs.
    ASSERT_EQ(Track->Panel(), Door);
    // Placed directly, because Build is tied to the fixed panel's top edge.
    T3DPart& OnDoor = PlaceAlong(*Track, Door->TopEdge(), RunOf(TEdgeType::etTop));
    // Just the door's centre-line offset: in front of the glass its thickness plays no part.
    EXPECT_DOUBLE_EQ(ChildAs<T3DPipe>(ChildAs<T3DSliderTrack>(OnDoor, 0), 0).Z(), 35);
}

// --- slider glass brackets and standoff fittings -------------------------------------------

TEST_F(T3DSolidPartsTest, ARoundGlassBracketStandsOffTheDoorByItsInsetOnEitherSide) {
    for (const TEdgeType Edge : {TEdgeType::etLeft, TEdgeType::etRight}) {
        SCOPED_TRACE(static_cast<int>(Edge));
        TPart* Part = NewPart(TPartType::ptSliderGlassBracket, EdgeOf(*Panel, Edge));
        auto& Bracket = dynamic_cast<TPPSliderGlassBracket&>(*Part->Properties());
        Bracket.SetRectangular(false);
        Bracket.SetDisplayDiameter(40);
        Bracket.SetDisplayThickness(8);
        Bracket.SetHoleDoorInset(15);
        T3DPart& Built = PlaceOn(*Part, Edge);
        auto& Disk = ChildAs<T3DDisk>(ChildAs<T3DSliderGlassBracket>(Built, 0), 0);
        // The inset of 15 and the disk's radius of 20 put its centre 35 from the edge, with the
        // sign turned on the right one.
        EXPECT_DOUBLE_EQ(Disk.X(), Edge == TEdgeType::etRight ? -35 : 35);
        EXPECT_DOUBLE_EQ(2 * Disk.pipe().Radius(), 40);
    }
}

TEST_F(T3DSolidPartsTest, ARectangularGlassBracketIsPlacedByItsHolesOrByItsCutoutsSide) {
    struct TCase {
        const char* Name;
        TEdgeType Edge;
        bool UseHoles;
        // With holes, X is the fixed inset 20, less half the second hole's inset, plus half the
        // width: 20 - 5 + 15 = 30, negative on the right side, and Y is half the height down.
        // Without holes the bar is moved by half its width and its full height, to -15 and -60.
        double X, Y;
        // Defaults to false so that the first three rows can leave it out.
        bool DoubleHole = false;
    };
    // Width 30, height 60; the fixed inset 20 and the second hole's inset 10. The second
    // cutout lies on the other side from the main one.
    const std::vector<TCase> Cases = {
        {"holes, left edge", TEdgeType::etLeft, true, 20 - 5 + 15, -30},
        {"holes, right edge", TEdgeType::etRight, true, -20 + 5 - 15, -30},
        {"no holes", TEdgeType::etLeft, false, -15, -60},
        // With a double hole the second cutout's edge chooses the side, and Y stays.
        {"double hole, the second cutout on a right edge", TEdgeType::etLeft, true, -20 + 5 - 15, 0, true},
        {"double hole, the second cutout on a left edge", TEdgeType::etRight, true, 20 - 5 + 15, 0, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPart* Part = NewPart(TPartType::ptSliderGlassBracket, EdgeOf(*Panel, C.Edge));
        auto& Bracket = dynamic_cast<TPPSliderGlassBracket&>(*Part->Properties());
        const TEdgeType Other = C.Edge == TEdgeType::etLeft ? TEdgeType::etRight : TEdgeType::etLeft;
        // The second cutout is put on the opposite edge in every row, including those without a
        // double hole. Those rows thereby show that the second cutout has no say in the side
        // unless the hole is double.
        Bracket.Cutout2().SetEdge(EdgeOf(*Panel, Other));
        // Makes sure that moving the second cutout has left the main one on its own edge.
        ASSERT_EQ(Part->Cutout()->Edge(), EdgeOf(*Panel, C.Edge));
        Bracket.SetRectangular(true);
        Bracket.SetUseHoles(C.UseHoles);
        Bracket.SetDoubleHole(C.DoubleHole);
        Bracket.SetDisplayWidth(30);
        Bracket.SetDisplayHeight(60);
        Bracket.SetDisplayThickness(8);
        Bracket.SetHoleFixedInset(20);
        Bracket.SetHole2InsetFromHole1(10);
        T3DPart& Built = PlaceOn(*Part, C.Edge);
        auto& Bar = ChildAs<T3DRectangularBar>(ChildAs<T3DSliderGlassBracket>(Built, 0), 0);
        EXPECT_DOUBLE_EQ(Bar.X(), C.X);
        EXPECT_DOUBLE_EQ(Bar.Y(), C.Y);
        EXPECT_DOUBLE_EQ(Bar.TurnAngle(), -90);
        // Turned back, its thickness stands out of the glass.
        EXPECT_NEAR(InScene(Bar.solid(), {0, 0, 8}).Z - InScene(Bar.solid(), {0, 0, 0}).Z, 8, Eps);
    }
}

TEST_F(T3DSolidPartsTest, AStandoffFittingIsARoundBoltOrAPlateOnEachFace) {
    for (const bool Inner : {false, true}) {
        SCOPED_TRACE(Inner ? "inner" : "outer");
        TGlassPanel* Door = SlidingDoor(Inner);
        TPart* Part = NewPart(TPartType::ptStandoffFitting, Door->TopEdge());
        auto& Fitting = dynamic_cast<TPPStandoffFitting&>(*Part->Properties());
        auto& Hole = dynamic_cast<TCPHoleSingle&>(*Part->Cutout()->Properties());
        Hole.HoleDiameter().SetValue(10);
        Hole.StoredHoleOffsetInwards().SetValue(30);

        T3DPart& Round = PlaceOn(*Part, TEdgeType::etTop);
        auto& Pipe = ChildAs<T3DPipe>(ChildAs<T3DStandoffFitting>(Round, 0), 0);
        EXPECT_DOUBLE_EQ(Pipe.Radius(), 15);
        EXPECT_DOUBLE_EQ(Pipe.Nodes()[0].RadiusFactor, 0.8);
        // The bolt in the glass has the hole's radius, 10 / 2, as a share of the pipe's 15.
        EXPECT_DOUBLE_EQ(Pipe.Nodes()[2].RadiusFactor, 5.0 / 15);
        EXPECT_DOUBLE_EQ(Pipe.Y(), -30);
        // The pipe starts on the panel's own side, the back face for an inner door, and comes out
        // at the other face one glass thickness further along.
        EXPECT_NEAR(ZAlong(Pipe, 0), Inner ? -T : 0, Eps);
        EXPECT_NEAR(ZAlong(Pipe, T), Inner ? 0 : -T, Eps);

        // The part was round until here. The same one is switched over and placed again, so its
        // hole still sets the height of -30.
        Fitting.SetFittingType(TStandoffFittingType::sftRectangular);
        Fitting.SetRectangularFrontWidth(50);
        Fitting.SetRectangularFrontHeight(40);
        Fitting.SetRectangularBackWidth(60);
        Fitting.SetRectangularBackHeight(30);
        T3DPart& Plates = PlaceOn(*Part, TEdgeType::etTop);
        auto& Member = ChildAs<T3DStandoffFitting>(Plates, 0);
        auto& Front = ChildAs<T3DRectangularBar>(Member, 0);
        auto& Back = ChildAs<T3DRectangularBar>(Member, 1);
        // Both plates are centred on the hole by half their own size: 50 / 2 and 40 / 2 for the
        // front one, 60 / 2 and 30 / 2 for the back one.
        EXPECT_DOUBLE_EQ(Front.X(), -25);
        EXPECT_DOUBLE_EQ(Front.Y(), -30 - 20);
        EXPECT_DOUBLE_EQ(Back.X(), -30);
        EXPECT_DOUBLE_EQ(Back.Y(), -30 - 15);
        // Front means the panel's own side rather than the scene's front, so on an inner door the
        // front plate lies at -T and the back plate at 0.
        EXPECT_DOUBLE_EQ(Front.Z(), Inner ? -T : 0);
        EXPECT_DOUBLE_EQ(Back.Z(), Inner ? 0 : -T);
    }
}
