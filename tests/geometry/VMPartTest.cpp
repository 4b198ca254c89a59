/*
 * Tests how a TVMPart builds its vectors, faces and start point from a design part plus either a
 * vector-model edge or a vector-model cutout. Helpers turn a part's geometry into coordinates and
 * corner indexes, which the tests compare with figures worked out by hand. The fixtures build on
 * one another: the base one supplies a design with one panel of 800 x 2000, a second places parts
 * by cutouts, and a third adds a vector-model shower so that parts can reach neighbouring panels.
 * The last test takes a measured design through the shower's own update instead. Edges and cutouts
 * are passed as plain pointers, so they are created before the part and destroyed after it.
 */
#include "geometry/unitVMPart.h"

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "geometry/unitVMConst.h"
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMShower.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "core/RaisedMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// Room for rounding in sums of doubles. The coordinates compared run to a few thousand at most,
// where a double's own rounding is near 1e-12, so a real difference in a dimension still shows.
constexpr double Eps = 1e-9;

struct TXYZ {
    double X, Y, Z;
};

// A front point at Z = 0 and its back point at Z = -10.
TVMVectorFrontBack At(double AX, double AY) {
    // The back Z stays at -10 even in the imperial test, where the glass is 0.375 thick. The back
    // of the channel is expected at -0.5 there, so that depth follows the panel's thickness and
    // not these points.
    return TVMVectorFrontBack(TVMVector(AX, AY, 0), TVMVector(AX, AY, -10));
}

// The three checks are non-fatal, so one run reports each coordinate that is off and not just the
// first.
void ExpectAt(const TVMVector& AVector, const TXYZ& AAt) {
    EXPECT_NEAR(AVector.X(), AAt.X, Eps);
    EXPECT_NEAR(AVector.Y(), AAt.Y, Eps);
    EXPECT_NEAR(AVector.Z(), AAt.Z, Eps);
}

// Order matters as well as position: the faces refer to vectors by their place in this list. The
// fatal count check keeps the loop from reading past a shorter list, but it returns from this
// helper alone and the calling test goes on.
void ExpectVectors(TVMPart& APart, const std::vector<TXYZ>& AExpected) {
    ASSERT_EQ(APart.VMVectors().Count(), AExpected.size());
    for (std::size_t I = 0; I < AExpected.size(); ++I) {
        SCOPED_TRACE("vector " + std::to_string(I));
        ExpectAt(*APart.VMVectors().mGetItem(I), AExpected[I]);
    }
}

// Each face as the positions of its corners in the part's vector list; a corner that is not
// one of the part's vectors shows as -1.
std::vector<std::vector<int>> FaceCorners(TVMPart& APart) {
    std::vector<std::vector<int>> Result;
    for (std::size_t F = 0; F < APart.VMFaces().Count(); ++F) {
        const TVMFace& Face = *APart.VMFaces().mGetItem(F);
        std::vector<int> Corners;
        for (std::size_t C = 0; C < Face.Count(); ++C) {
            int Found = -1;
            for (std::size_t V = 0; V < APart.VMVectors().Count(); ++V) {
                if (APart.VMVectors().mGetItem(V) == Face.mGetItem(C)) {
                    Found = static_cast<int>(V);
                }
            }
            Corners.push_back(Found);
        }
        Result.push_back(Corners);
    }
    return Result;
}

// The sixteen corners come in four groups of four: 0-3 front outer, 4-7 front inner, 8-11 back
// inner, 12-15 back outer. Within a group the order is base at the start, leg tip at the start,
// leg tip at the far end, base at the far end. The first four faces are the two sides of both
// legs, then come the inner and outer base, the two U-shaped ends with eight corners, and the two
// leg tips.
const std::vector<std::vector<int>> ChannelFaces = {
    {0, 1, 2, 3},
    {4, 5, 6, 7},
    {8, 9, 10, 11},
    {12, 13, 14, 15},
    {4, 8, 11, 7},
    {0, 12, 15, 3},
    {4, 8, 9, 13, 12, 0, 1, 5},
    {7, 11, 10, 14, 15, 3, 2, 6},
    {1, 5, 6, 2},
    {9, 13, 14, 10},
};

std::vector<std::vector<int>> BoxFaces(int AFirst) {
    std::vector<std::vector<int>> Faces = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                           {1, 5, 6, 2}, {0, 4, 5, 1}, {3, 7, 6, 2}};
    for (auto& Face : Faces) {
        for (int& Corner : Face) {
            Corner += AFirst;
        }
    }
    return Faces;
}

// The panel made here is the first of the design, so a panel that a test adds later has it as its
// neighbour, and a channel on that later panel may run back to it. Tests that need another first
// panel clear the design's panels.
class VMPartTest : public TPanelDesignTest {
protected:
    void SetUp() override {
        TPanelDesignTest::SetUp();
        Panel = AddGlass(cSide);
        SetPanelSize(*Panel, 800, 2000);
    }

    // A panel in line with the others, of 10 mm (3/8 in) glass.
    TGlassPanel* AddGlass(TPanelType AType) {
        TGlassPanel* Result = Add(AType);
        // The thickness takes an imperial and a metric figure. The tests read back 10 in the
        // metric system and 0.375 after UseImperial.
        Result->Glass().Thickness().Assign(0.375, 10);
        return Result;
    }

    TPart* NewPart(TPartType AType, TEdge* AEdge) { return AddDesignPart(Design(), AType, AEdge); }

    // The fatal check returns from this helper before a null clearance is used. It doesn't end the
    // test that called it.
    static void SetAmount(TPartClearance* AClearance, double AValue) {
        ASSERT_NE(AClearance, nullptr);
        AClearance->OwnAmount().SetValue(AValue);
    }

    // A plain pointer that the fixture doesn't delete. The tests that clear the design's panels
    // use their own panels from then on and leave this one alone.
    TGlassPanel* Panel = nullptr;
};

} // namespace

// The two figures differ in each row, so reading the wrong column fails. Both systems are set in
// turn for each constant, which shows that the value is chosen at the time of the call and not
// once at the start.
TEST(VMConstTest, EveryDimensionIsReadInTheCurrentMeasuringSystem) {
    struct TCase {
        const char* Name;
        // A reference to the constant itself, so the table checks the object the geometry code
        // uses and not a copy made for the test.
        const TDualConst& Value;
        double Imperial, Metric;
    };
    const std::vector<TCase> Cases = {
        {"ChannelWallThickness", ChannelWallThickness, 0.0625, 2},
        {"ChannelGlassGap", ChannelGlassGap, 0.0625, 1},
        {"ChannelDepth", ChannelDepth, 0.75, 20},
        {"HingeWallThickness", HingeWallThickness, 0.125, 3},
        {"HingeGlassGap", HingeGlassGap, 0.0625, 1},
        {"HingeDepth", HingeDepth, 2.375, 60},
        {"HingeHeight", HingeHeight, 3.5, 90},
        {"ClampWallThickness", ClampWallThickness, 0.125, 3},
        {"ClampGlassGap", ClampGlassGap, 0.0625, 1},
        {"ClampDepth", ClampDepth, 1.375, 45},
        {"ClampHeight", ClampHeight, 2.5, 70},
        {"HandleThickness", HandleThickness, 0.125, 3},
        {"HandleSize", HandleSize, 1.375, 45},
        {"PullLength", PullLength, 6, 150},
    };
    // The measuring system is shared by the whole program, so its state is copied before the loop
    // changes it. A reference would follow the changes and leave nothing to restore.
    TDefaultMeasuringSystem Saved;
    Saved.Assign(&DefaultMeasuringSystem());
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        DefaultMeasuringSystem().SetMetric(true);
        EXPECT_EQ(DualConstValue(C.Value), C.Metric);
        DefaultMeasuringSystem().SetImperial(true);
        EXPECT_EQ(DualConstValue(C.Value), C.Imperial);
    }
    // Put back before the last check, which is written to hold in either system. The checks in the
    // loop are non-fatal, so a failed one doesn't skip this line and leave later tests in inches.
    DefaultMeasuringSystem().Assign(&Saved);
    EXPECT_EQ(DualConstValue(DualConst(1.5, 40)), DefaultMeasuringSystem().Metric() ? 40 : 1.5);
}

// X runs inwards from the edge and Y along it from 0 to the part's quantity, so the edge's own
// position of (10, 5) doesn't appear in the vectors. What the edge adds is its slant: its end lies
// 22 - 10 = 12 further in, which moves the four corners of the far end in each X. The inner base,
// for example, goes from -4 to 8 and the outer one from -6 to 6.
TEST_F(VMPartTest, ChannelOnALeftEdgeWrapsTheGlassAndFollowsTheEdgeDownToItsFarEnd) {
    ASSERT_DOUBLE_EQ(Panel->Thickness(), 10);
    TPart* Part = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    SetAmount(Part->Clearance(), 3);
    ASSERT_DOUBLE_EQ(Part->Quantity(), 2000);
    // The bottom end of the edge lies 12 to the right of its top end.
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(22, 2005));
    TVMPart VMPart(nullptr, Part, &Edge);
    EXPECT_EQ(VMPart.Part(), Part);
    EXPECT_EQ(VMPart.Edge(), Panel->LeftEdge());
    EXPECT_EQ(VMPart.VMEdge(), &Edge);
    EXPECT_EQ(VMPart.VMCutout(), nullptr);
    EXPECT_EQ(VMPart.parent(), nullptr);

    // Gap 1 and clearance 3 put the base at X -4; legs 20, walls 2, glass faces 1 and -11.
    ExpectVectors(VMPart, {
                              {-6, 0, 3},
                              {16, 0, 3},
                              {28, 2000, 3},
                              {6, 2000, 3},
                              {-4, 0, 1},
                              {16, 0, 1},
                              {28, 2000, 1},
                              {8, 2000, 1},
                              {-4, 0, -11},
                              {16, 0, -11},
                              {28, 2000, -11},
                              {8, 2000, -11},
                              {-6, 0, -13},
                              {16, 0, -13},
                              {28, 2000, -13},
                              {6, 2000, -13},
                          });
    EXPECT_EQ(FaceCorners(VMPart), ChannelFaces);
}

// The offset counts how far the end of the edge lies further into the panel than its start, and
// the edge type decides which coordinate and sign give that. Left takes end X less start X (22 -
// 10 = 12), right the reverse (810 - 798 = 12). Bottom takes start Y less end Y (2005 - 1995 =
// 10), since Y grows downwards, and top the reverse (25 - 5 = 20). The notch edges follow the side
// they are parallel to.
TEST_F(VMPartTest, ChannelFarEndOffsetFollowsTheEdgeType) {
    struct TCase {
        TEdgeType Type;
        TXYZ Start, End;
        double Offset;
    };
    const std::vector<TCase> Cases = {
        {TEdgeType::etLeft, {10, 5, 0}, {22, 2005, 0}, 12},
        {TEdgeType::etRight, {810, 2005, 0}, {798, 5, 0}, 12},
        {TEdgeType::etBottom, {10, 2005, 0}, {810, 1995, 0}, 10},
        {TEdgeType::etTop, {810, 5, 0}, {10, 25, 0}, 20},
        {TEdgeType::etNotchLeftVert, {10, 5, 0}, {22, 505, 0}, 12},
        {TEdgeType::etNotchRightVert, {810, 505, 0}, {799, 5, 0}, 11},
        {TEdgeType::etNotchLeftHorz, {10, 505, 0}, {210, 497, 0}, 8},
        {TEdgeType::etNotchRightHorz, {610, 505, 0}, {810, 498, 0}, 7},
        // A sloped edge: its ends differ both ways, and the channel runs square to its start.
        {TEdgeType::etRakeLeft, {110, 5, 0}, {10, 105, 0}, 0},
        {TEdgeType::etRakeRight, {710, 5, 0}, {810, 105, 0}, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        // A rectangular panel has no notch or rake edges; those are made for the case alone.
        std::unique_ptr<TEdge> OwnEdge;
        // A null result means that the panel has no edge of this type.
        TEdge* DesignEdge = EdgeOf(*Panel, C.Type);
        if (DesignEdge == nullptr) {
            OwnEdge = std::make_unique<TEdge>(Panel, C.Type);
            DesignEdge = OwnEdge.get();
        }
        TPart* Part = NewPart(TPartType::ptChannel, DesignEdge);
        TVMEdgeStraight Edge(nullptr, DesignEdge, At(C.Start.X, C.Start.Y), At(C.End.X, C.End.Y));
        TVMPart VMPart(nullptr, Part, &Edge);
        // Fatal, because the checks below index up to 10.
        ASSERT_EQ(VMPart.VMVectors().Count(), 16u);
        // Without a clearance the inner base lies at -1; the far inner corner moves by the offset.
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(4)->X(), -1, Eps);
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(7)->X(), -1 + C.Offset, Eps);
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(7)->Y(), Part->Quantity(), Eps);
        // Corner 10 is the tip of the back leg at the far end. It must move with the base so that
        // the leg keeps its depth of 20: with an offset of 12 it lies at -1 + 12 + 20 = 31.
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(10)->X(), -1 + C.Offset + 20, Eps);
    }
}

TEST_F(VMPartTest, ChannelIsSizedInInchesInTheImperialSystem) {
    // Switched before the panel is sized, so that the sizes and clearances below are in inches.
    UseImperial();
    SetPanelSize(*Panel, 32, 80);
    TPart* Part = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(0.5, 0.25), At(0.5, 80.25));
    TVMPart VMPart(nullptr, Part, &Edge);
    ASSERT_DOUBLE_EQ(Panel->Thickness(), 0.375);
    // Gap 1/16, walls 1/16, legs 3/4 over 3/8 glass.
    ExpectAt(*VMPart.VMVectors().mGetItem(0), {-0.125, 0, 0.125});
    ExpectAt(*VMPart.VMVectors().mGetItem(2), {0.6875, 80, 0.125});
    ExpectAt(*VMPart.VMVectors().mGetItem(14), {0.6875, 80, -0.5});
}

// The two clearances differ so that the base tells which one was used: the side clearance of 2
// would put it at -3, the door clearance of 5 puts it at -6. Without a vector-model panel to run
// to, the far end falls back on the edge's own slant of 8 - 5 = 3.
TEST_F(VMPartTest, HeadChannelOnADoorKeepsTheDoorClearanceOffTheGlass) {
    // The door joins the fixed panel in line, so the channel's run starts at the fixed panel,
    // whose vector-model panel is not there without a vector-model shower.
    TGlassPanel* Door = AddGlass(cLeftDoor);
    // These two facts put the channel on the path that looks for an earlier panel. Without them
    // the test would pass without going near the fallback it is meant for.
    ASSERT_TRUE(Door->HasPrev());
    ASSERT_EQ(Door->LeftJunction()->Angle(), 180);
    TPart* Part = NewPart(TPartType::ptHeadChannel, Door->TopEdge());
    auto* HeadChannel = dynamic_cast<TPPHeadChannel*>(Part->Properties());
    ASSERT_NE(HeadChannel, nullptr);
    SetAmount(&HeadChannel->SideClearance(), 2);
    SetAmount(&HeadChannel->DoorClearance(), 5);
    TVMEdgeStraight Edge(nullptr, Door->TopEdge(), At(1510, 5), At(810, 8));
    TVMPart VMPart(nullptr, Part, &Edge);
    ASSERT_EQ(VMPart.VMVectors().Count(), 16u);
    // The door clearance, not the side clearance, sets the base: -1 - 5. The far end follows
    // the edge's own end (3 lower).
    EXPECT_NEAR(VMPart.VMVectors().mGetItem(4)->X(), -6, Eps);
    EXPECT_NEAR(VMPart.VMVectors().mGetItem(7)->X(), -3, Eps);
    EXPECT_NEAR(VMPart.VMVectors().mGetItem(7)->Y(), Part->Quantity(), Eps);
    // Rules out an empty match above, where a far end at 0 would equal a quantity of 0.
    EXPECT_GT(Part->Quantity(), 0);
}

// The counterpart of the door case, with the same two clearances: on a fixed panel the side
// clearance applies, so the base lies at -1 - 2 = -3. The edge is level, so both ends of the base
// agree.
TEST_F(VMPartTest, HeadChannelOnAFixedPanelTakesItsOwnClearance) {
    TPart* Part = NewPart(TPartType::ptHeadChannel, Panel->TopEdge());
    auto* HeadChannel = dynamic_cast<TPPHeadChannel*>(Part->Properties());
    ASSERT_NE(HeadChannel, nullptr);
    SetAmount(&HeadChannel->SideClearance(), 2);
    SetAmount(&HeadChannel->DoorClearance(), 5);
    TVMEdgeStraight Edge(nullptr, Panel->TopEdge(), At(810, 5), At(10, 5));
    TVMPart VMPart(nullptr, Part, &Edge);
    EXPECT_NEAR(VMPart.VMVectors().mGetItem(4)->X(), -3, Eps);
    EXPECT_NEAR(VMPart.VMVectors().mGetItem(7)->X(), -3, Eps);
}

// The gap and the clearance act on different axes. Y is the edge's 2005 plus the tight gap of 6,
// negated to -2011. The clearance of 4 is the size of the box in X, from 10 to 14 at the start and
// from 810 to 814 at the far end. Corners 4-7 repeat the first four at Z -10.
TEST_F(VMPartTest, WaterBarIsABoxUnderItsEdgeBeyondTheTightGap) {
    TEdge* Bottom = Panel->BottomEdge();
    // Made without an edge of its own. A water bar gets its edges through the list in its
    // properties, which may span several panels.
    TPart* Part = NewPart(TPartType::ptWaterBar, nullptr);
    auto* WaterBar = dynamic_cast<TPPWaterBar*>(Part->Properties());
    ASSERT_NE(WaterBar, nullptr);
    WaterBar->Edges().Add(Bottom);
    SetAmount(&WaterBar->Clearance(), 4);
    Bottom->TightGap().SetOverrideGap(true);
    Bottom->TightGap().StoredAmount().SetValue(6);
    // Confirms that the override is in force and the stored 6 is what the gap reports. Otherwise
    // the -2011 below would fail for a reason that has nothing to do with the box.
    ASSERT_DOUBLE_EQ(Bottom->TightGap().Amount().Value(), 6);
    TVMEdgeStraight Edge(nullptr, Bottom, At(10, 2005), At(810, 2005));
    TVMPart VMPart(nullptr, Part, &Edge);
    ExpectVectors(VMPart, {
                              {10, -2011, 0},
                              {14, -2011, 0},
                              {814, -2011, 0},
                              {810, -2011, 0},
                              {10, -2011, -10},
                              {14, -2011, -10},
                              {814, -2011, -10},
                              {810, -2011, -10},
                          });
    EXPECT_EQ(FaceCorners(VMPart), BoxFaces(0));
}

// The second edge belongs to a panel with no vector-model counterpart, and the part has no shower
// to look in. The far corner must then come from the edge the part was built on, ending at (810,
// 2005), and not from a null edge.
TEST_F(VMPartTest, WaterBarWhoseLastEdgeIsNotInTheModelStaysOnItsOwnEdge) {
    TGlassPanel* Next = AddGlass(cSide);
    TPart* Part = NewPart(TPartType::ptWaterBar, nullptr);
    auto* WaterBar = dynamic_cast<TPPWaterBar*>(Part->Properties());
    ASSERT_NE(WaterBar, nullptr);
    WaterBar->Edges().Add(Panel->BottomEdge());
    WaterBar->Edges().Add(Next->BottomEdge());
    TVMEdgeStraight Edge(nullptr, Panel->BottomEdge(), At(10, 2005), At(810, 2005));
    TVMPart VMPart(nullptr, Part, &Edge);
    ASSERT_EQ(VMPart.VMVectors().Count(), 8u);
    ExpectAt(*VMPart.VMVectors().mGetItem(3), {810, -2005, 0});
}

// StartPoint hands out a vector that the part keeps and rewrites on each call. A caller that holds
// the reference sees it change at the next call, so it must copy the values to keep the old
// position.
TEST_F(VMPartTest, ProfilesStartAtTheStartOfTheirEdgeOnEveryRead) {
    for (const TPartType Type : {TPartType::ptChannel, TPartType::ptHeadChannel, TPartType::ptVinylProfile}) {
        SCOPED_TRACE(static_cast<int>(Type));
        TPart* Part = NewPart(Type, Panel->LeftEdge());
        TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
        TVMPart VMPart(nullptr, Part, &Edge);
        TVMVector& First = VMPart.StartPoint();
        ExpectAt(First, {10, 5, 0});
        // The edge moves: the next read follows it, into the same vector of the part.
        Edge.StartPair().front().Assign(30, 40, 0);
        TVMVector& Second = VMPart.StartPoint();
        EXPECT_EQ(&First, &Second);
        ExpectAt(Second, {30, 40, 0});
        // A repeated read with nothing moved must give the same point. Code that added to the kept
        // vector instead of setting it would drift here.
        ExpectAt(VMPart.StartPoint(), {30, 40, 0});
    }
}

// The edge starts at (10, 2005), well away from the origin, so (0, 0, 0) shows that these types
// ignore it and doesn't arise by chance.
TEST_F(VMPartTest, PartsWithoutPlainGeometryHaveNoFacesAndStayAtTheOrigin) {
    for (const TPartType Type : {TPartType::ptVinylProfile, TPartType::ptSliderTrack, TPartType::ptMiniClip,
                                 TPartType::ptSliderWallBracket, TPartType::ptDoorStopper}) {
        SCOPED_TRACE(static_cast<int>(Type));
        TPart* Part = NewPart(Type, Panel->BottomEdge());
        TVMEdgeStraight Edge(nullptr, Panel->BottomEdge(), At(10, 2005), At(810, 2005));
        TVMPart VMPart(nullptr, Part, &Edge);
        EXPECT_EQ(VMPart.VMFaces().Count(), 0u);
        EXPECT_EQ(VMPart.VMVectors().Count(), 0u);
        // Vinyl has no faces either, but it does take the start of its edge, as the profile test
        // checks, so it is left out of the origin check.
        if (Type != TPartType::ptVinylProfile) {
            ExpectAt(VMPart.StartPoint(), {0, 0, 0});
        }
    }
}

TEST_F(VMPartTest, DoorGuideOnTheFloorStartsAtItsEdge) {
    TPart* Part = NewPart(TPartType::ptDoorGuide, Panel->BottomEdge());
    TVMEdgeStraight Edge(nullptr, Panel->BottomEdge(), At(10, 2005), At(810, 2005));
    TVMPart VMPart(nullptr, Part, &Edge);
    EXPECT_EQ(VMPart.VMFaces().Count(), 0u);
    ExpectAt(VMPart.StartPoint(), {10, 2005, 0});
}

// Top mounting makes a door guide look to its cutout for its start. A part built from an edge has
// none, so the guide must fall back on the edge's start.
TEST_F(VMPartTest, TopMountedDoorGuideWithoutACutoutStartsAtItsEdge) {
    TPart* Part = NewPart(TPartType::ptDoorGuide, Panel->TopEdge());
    auto* Guide = dynamic_cast<TPPDoorGuide*>(Part->Properties());
    ASSERT_NE(Guide, nullptr);
    Guide->SetTopMounted(true);
    TVMEdgeStraight Edge(nullptr, Panel->TopEdge(), At(810, 5), At(10, 5));
    TVMPart VMPart(nullptr, Part, &Edge);
    ASSERT_EQ(VMPart.VMCutout(), nullptr);
    ExpectAt(VMPart.StartPoint(), {810, 5, 0});
}

// In the first two calls one argument is null and the other valid, so each refusal can be put down
// to the one that is missing.
TEST_F(VMPartTest, APartNeedsItsDesignPartAndItsEdge) {
    TPart* Part = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
    EXPECT_THROW(TVMPart(nullptr, Part, nullptr), EkwDeveloperException);
    EXPECT_THROW(TVMPart(nullptr, nullptr, &Edge), EkwDeveloperException);
    // The cast gives the null a type, so that the call names the constructor that takes a cutout.
    EXPECT_THROW(TVMPart(nullptr, static_cast<TVMCutout*>(nullptr)), EkwDeveloperException);
}

// Indexes run from 0 to Count() - 1 for reading and for replacing, and Add returns the index of
// the new part. The list takes ownership through unique_ptr, so replacing or clearing destroys the
// old parts; both parts and list go before the edge they point to, which is declared first.
TEST_F(VMPartTest, PartListOwnsItsPartsAndRefusesIndexesOutsideIt) {
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
    TVMPartList List;
    EXPECT_EQ(List.Count(), 0u);
    EXPECT_THROW(List.mGetItem(0), EkwDeveloperException);
    EXPECT_THROW(List.Add(nullptr), EkwDeveloperException);
    TPart* Channel = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    TPart* Vinyl = NewPart(TPartType::ptVinylProfile, Panel->LeftEdge());
    EXPECT_EQ(List.Add(std::make_unique<TVMPart>(nullptr, Channel, &Edge)), 0u);
    EXPECT_EQ(List.Add(std::make_unique<TVMPart>(nullptr, Vinyl, &Edge)), 1u);
    EXPECT_EQ(List.mGetItem(1)->Part(), Vinyl);
    List.mSetItem(0, std::make_unique<TVMPart>(nullptr, Vinyl, &Edge));
    EXPECT_EQ(List.mGetItem(0)->Part(), Vinyl);
    // The text must carry the index that was asked for, so that a failure in use can be traced to
    // the bad call.
    EXPECT_THAT(Message([&] { List.mGetItem(3); }), testing::HasSubstr("index 3"));
    // With two parts in the list, 2 is the first index past the end. mSetItem replaces an existing
    // part and refuses to append; Add is the way to grow the list.
    EXPECT_THROW(List.mSetItem(2, std::make_unique<TVMPart>(nullptr, Channel, &Edge)), EkwDeveloperException);
    List.Clear();
    EXPECT_EQ(List.Count(), 0u);
}

// --- parts placed by a cutout -----------------------------------------------------------------

namespace {

// Holds the chain that a cutout-placed part depends on: the design part, its cutout, the
// vector-model edge, the vector-model cutout on that edge, and the part built from it. One chain
// exists at a time, so tests can loop over many cases without keeping objects of their own.
class VMCutoutPartTest : public VMPartTest {
protected:
    // A part of AType on the panel's edge, placed by its own cutout of AKind (or, for a type
    // whose properties hold none, a cutout of the part's own), with the vector-model edge
    // running from AStart to AEnd and the cutout starting at AAt.
    TVMPart& Place(TPartType AType, TEdgeType AEdgeType, TCutoutType AKind, const TXYZ& AStart,
                   const TXYZ& AEnd, const TXYZ& AAt) {
        // Drops the chain of the previous call, which also ends the life of the part it returned.
        // A reference from an earlier Place must not be used after this point.
        Release();
        TEdge* DesignEdge = EdgeOf(*Panel, AEdgeType);
        FPart = NewPart(AType, DesignEdge);
        TCutout* Cutout = FPart->Cutout();
        if (Cutout == nullptr) {
            FOwnCutout = std::make_unique<TCutout>(FPart);
            Cutout = FOwnCutout.get();
            Cutout->SetEdge(DesignEdge);
        }
        // The kind is settled before Configure runs, because the callbacks cast the cutout's
        // properties to the class that belongs to that kind.
        if (Cutout->CutoutType() != AKind) {
            Cutout->SetCutoutType(AKind);
        }
        if (Configure) {
            Configure(*FPart, *Cutout);
        }
        // Edge, then cutout, then part: each one is built from the address of the one before, and
        // the design cutout is fully configured by now.
        FEdge = std::make_unique<TVMEdgeStraight>(nullptr, DesignEdge, At(AStart.X, AStart.Y),
                                                  At(AEnd.X, AEnd.Y));
        FCutout = std::make_unique<TVMCutout>(FEdge.get(), Cutout, TPointDouble{AAt.X, AAt.Y});
        FVMPart = std::make_unique<TVMPart>(nullptr, FCutout.get());
        return *FVMPart;
    }
    // A hole cutout on the left edge (10,5)-(10,2005), 300 down.
    TVMPart& PlaceOnLeft(TPartType AType, TCutoutType AKind = TCutoutType::ctHoleSingle) {
        return Place(AType, TEdgeType::etLeft, AKind, {10, 5, 0}, {10, 2005, 0}, {10, 305, 0});
    }

    // Taken down in the reverse order of Place, so that nothing is destroyed while a later link
    // still points to it. FPart is not reset, since this fixture doesn't own it.
    void Release() {
        FVMPart.reset();
        FCutout.reset();
        FEdge.reset();
        FOwnCutout.reset();
    }
    void TearDown() override {
        // The chain must go before the base fixture tears down the design that its objects point
        // into. Left to the members' destructors, it would go after that.
        Release();
        VMPartTest::TearDown();
    }

    // Optional hook for setting up the part and its cutout before the vector model is made. It
    // stays in force for later Place calls until a test replaces or clears it.
    std::function<void(TPart&, TCutout&)> Configure;
    TPart* FPart = nullptr;
    std::unique_ptr<TCutout> FOwnCutout;
    std::unique_ptr<TVMEdgeStraight> FEdge;
    std::unique_ptr<TVMCutout> FCutout;
    std::unique_ptr<TVMPart> FVMPart;
};

struct TExtent {
    double MinX, MaxX, MinY, MaxY, MinZ, MaxZ;
};

TExtent ExtentOf(TVMPart& APart) {
    // Starts inside out, so the first vector sets all six bounds. A part without vectors keeps
    // these figures and fails a comparison with a real extent, so parts expected to be empty are
    // checked by their counts instead.
    TExtent Result{1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
    for (std::size_t I = 0; I < APart.VMVectors().Count(); ++I) {
        const TVMVector& V = *APart.VMVectors().mGetItem(I);
        Result.MinX = std::min(Result.MinX, V.X());
        Result.MaxX = std::max(Result.MaxX, V.X());
        Result.MinY = std::min(Result.MinY, V.Y());
        Result.MaxY = std::max(Result.MaxY, V.Y());
        Result.MinZ = std::min(Result.MinZ, V.Z());
        Result.MaxZ = std::max(Result.MaxZ, V.Z());
    }
    return Result;
}

void ExpectExtent(TVMPart& APart, const TExtent& AExpected) {
    const TExtent Got = ExtentOf(APart);
    EXPECT_NEAR(Got.MinX, AExpected.MinX, Eps);
    EXPECT_NEAR(Got.MaxX, AExpected.MaxX, Eps);
    EXPECT_NEAR(Got.MinY, AExpected.MinY, Eps);
    EXPECT_NEAR(Got.MaxY, AExpected.MaxY, Eps);
    EXPECT_NEAR(Got.MinZ, AExpected.MinZ, Eps);
    EXPECT_NEAR(Got.MaxZ, AExpected.MaxZ, Eps);
}

} // namespace

// The vectors lie about the part's own start point and not in panel coordinates: Y runs from -45
// to 45 although the cutout is at Y 305. In X the inner base at -1 plus a depth of 60 gives 59,
// and a wall of 3 puts the outer base at -4. In Z the walls reach from 1 + 3 = 4 to -11 - 3 = -14.
TEST_F(VMCutoutPartTest, GlassHingeOnTenMillimetreGlassIsAChannelBodyCentredOnItsCutout) {
    TVMPart& Hinge = PlaceOnLeft(TPartType::ptGlassHinge);
    EXPECT_EQ(Hinge.Part(), FPart);
    EXPECT_EQ(Hinge.VMCutout(), FCutout.get());
    EXPECT_EQ(Hinge.VMEdge(), FEdge.get());
    EXPECT_EQ(Hinge.Edge(), Panel->LeftEdge());
    // Gap 1, walls 3, 60 deep and 90 high over glass faces at 1 and -11.
    ExpectVectors(Hinge, {
                             {-4, -45, 4},
                             {59, -45, 4},
                             {59, 45, 4},
                             {-4, 45, 4},
                             {-1, -45, 1},
                             {59, -45, 1},
                             {59, 45, 1},
                             {-1, 45, 1},
                             {-1, -45, -11},
                             {59, -45, -11},
                             {59, 45, -11},
                             {-1, 45, -11},
                             {-4, -45, -14},
                             {59, -45, -14},
                             {59, 45, -14},
                             {-4, 45, -14},
                         });
    EXPECT_EQ(FaceCorners(Hinge), ChannelFaces);
}

// The outer base lies at -0.0625 - 0.125 = -0.1875 and the leg tips at -0.0625 + 2.375 = 2.3125.
// Half of 3.5 gives 1.75 either way in Y. In Z the front is 0.0625 + 0.125 = 0.1875 and the back
// -(0.375 + 0.1875) = -0.5625.
TEST_F(VMCutoutPartTest, GlassHingeIsSizedInInchesInTheImperialSystem) {
    UseImperial();
    TVMPart& Hinge = Place(TPartType::ptGlassHinge, TEdgeType::etLeft, TCutoutType::ctHoleSingle,
                           {0.5, 0.25, 0}, {0.5, 80.25, 0}, {0.5, 12.25, 0});
    ASSERT_EQ(Hinge.VMVectors().Count(), 16u);
    const TVMVectorList& V = Hinge.VMVectors();
    // The inner base at -1/16, legs 2 3/8 deep, 3 1/2 high; walls 1/8 over 3/8 glass.
    EXPECT_NEAR(V.mGetItem(5)->X() - V.mGetItem(4)->X(), 2.375, Eps);
    EXPECT_NEAR(V.mGetItem(7)->Y() - V.mGetItem(4)->Y(), 3.5, Eps);
    ExpectExtent(Hinge, {-0.1875, 2.3125, -1.75, 1.75, -0.5625, 0.1875});
}

// Two bodies cover the hinge, pivot and clamp types listed; a null body stands for a type that has
// a cutout but no faces. The clamp differs from the hinge in depth and height alone: -1 + 45 = 44
// in X and half of 70 = 35 in Y.
TEST_F(VMCutoutPartTest, HingePivotAndClampBodiesByPartType) {
    const TExtent HingeBody{-4, 59, -45, 45, -14, 4};
    const TExtent ClampBody{-4, 44, -35, 35, -14, 4};
    struct TCase {
        TPartType Type;
        const TExtent* Body;
    };
    const std::vector<TCase> Cases = {
        {TPartType::ptGlassHinge, &HingeBody},     {TPartType::ptWallHinge, &HingeBody},
        {TPartType::ptGlassPivot, &HingeBody},     {TPartType::ptWallPivot, &HingeBody},
        {TPartType::ptTopBottomPivot, &HingeBody}, {TPartType::ptGlassClamp, &ClampBody},
        {TPartType::ptWallClamp, &ClampBody},      {TPartType::ptTransomClamp, &ClampBody},
        {TPartType::ptHeadBar, nullptr},           {TPartType::ptSliderGlassBracket, nullptr},
        {TPartType::ptStandoffFitting, nullptr},   {TPartType::ptDoorRoller, nullptr},
        {TPartType::ptDoorGuide, nullptr},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        TVMPart& Part = PlaceOnLeft(C.Type);
        if (C.Body == nullptr) {
            EXPECT_EQ(Part.VMVectors().Count(), 0u);
            EXPECT_EQ(Part.VMFaces().Count(), 0u);
        } else {
            EXPECT_EQ(Part.VMVectors().Count(), 16u);
            EXPECT_EQ(FaceCorners(Part), ChannelFaces);
            ExpectExtent(Part, *C.Body);
        }
    }
}

// The notch is 100 along, so its centre lies 50 on from its start in the direction the edge runs.
// Left runs down: 305 + 50 = 355. Right runs up: 1005 - 50 = 955. Bottom runs right: 300 + 50 =
// 350. Top runs left: 500 - 50 = 450. The other coordinate is that of the cutout's start, so the
// 20 inwards has no effect.
TEST_F(VMCutoutPartTest, StartPointTakesTheCutoutCentreAlongTheEdgeAndItsStartAcross) {
    struct TCase {
        TEdgeType Type;
        TXYZ EdgeStart, EdgeEnd, At, Expected;
    };
    const std::vector<TCase> Cases = {
        {TEdgeType::etLeft, {10, 5, 0}, {10, 2005, 0}, {10, 305, 0}, {10, 355, 0}},
        {TEdgeType::etBottom, {10, 2005, 0}, {810, 2005, 0}, {300, 2005, 0}, {350, 2005, 0}},
        {TEdgeType::etRight, {810, 2005, 0}, {810, 5, 0}, {810, 1005, 0}, {810, 955, 0}},
        {TEdgeType::etTop, {810, 5, 0}, {10, 5, 0}, {500, 5, 0}, {450, 5, 0}},
    };
    Configure = [](TPart&, TCutout& ACutout) {
        auto* Notch = dynamic_cast<TCPRectangle*>(ACutout.Properties());
        ASSERT_NE(Notch, nullptr);
        Notch->NotchAlong().SetValue(100);
        Notch->NotchInwards().SetValue(20);
    };
    // Hinge to clamp types and these four, placed by a cutout, follow the same rule.
    for (const TPartType PartType :
         {TPartType::ptGlassHinge, TPartType::ptHeadBar, TPartType::ptSliderGlassBracket,
          TPartType::ptStandoffFitting, TPartType::ptDoorRoller}) {
        for (const TCase& C : Cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(PartType)) + " on " +
                         std::to_string(static_cast<int>(C.Type)));
            TVMPart& Part = Place(PartType, C.Type, TCutoutType::ctRectangle, C.EdgeStart, C.EdgeEnd, C.At);
            TVMVector& First = Part.StartPoint();
            ExpectAt(First, C.Expected);
            // Read again after the cutout's start moved by (4, 6): the same vector, recomputed;
            // the centre moved half as far.
            FCutout->StartPoint().Translate(4, 6, 0);
            const bool Vertical = C.Type == TEdgeType::etLeft || C.Type == TEdgeType::etRight;
            // This call is also what refreshes First. Without it the next check would read the
            // position from before the move.
            EXPECT_EQ(&Part.StartPoint(), &First);
            ExpectAt(First, Vertical ? TXYZ{C.Expected.X + 4, C.Expected.Y + 3, 0}
                                     : TXYZ{C.Expected.X + 2, C.Expected.Y + 6, 0});
        }
    }
}

// The cutout is present and lies at Y 305, so the origin is a property of the part type and not
// the result of a missing or zero cutout.
TEST_F(VMCutoutPartTest, MiniClipPlacedByACutoutStaysAtTheOrigin) {
    TVMPart& Clip = PlaceOnLeft(TPartType::ptMiniClip);
    ASSERT_NE(Clip.VMCutout(), nullptr);
    ASSERT_NEAR(Clip.VMCutout()->StartPoint().Y(), 305, Eps);
    ExpectAt(Clip.StartPoint(), {0, 0, 0});
    EXPECT_EQ(Clip.VMFaces().Count(), 0u);
}

// A top-mounted guide takes X from the cutout's centre and Y from its start, whatever the edge. On
// a bottom edge that matches the rule for hinges; on a left edge it doesn't, which is why both are
// tried.
TEST_F(VMCutoutPartTest, TopMountedDoorGuideStartsAtTheCutoutCentreAndStartLine) {
    Configure = [](TPart& APart, TCutout& ACutout) {
        auto* Guide = dynamic_cast<TPPDoorGuide*>(APart.Properties());
        ASSERT_NE(Guide, nullptr);
        Guide->SetTopMounted(true);
        auto* Notch = dynamic_cast<TCPRectangle*>(ACutout.Properties());
        ASSERT_NE(Notch, nullptr);
        Notch->NotchAlong().SetValue(100);
        Notch->NotchInwards().SetValue(20);
    };
    // On a left edge a hinge would start at (10, 355); the guide keeps the start's Y.
    TVMPart& Guide = Place(TPartType::ptDoorGuide, TEdgeType::etLeft, TCutoutType::ctRectangle, {10, 5, 0},
                           {10, 2005, 0}, {10, 305, 0});
    ExpectAt(Guide.StartPoint(), {10, 305, 0});
    // On a bottom edge the centre's X, here half the notch's 100 along from its start at 300.
    TVMPart& BottomGuide = Place(TPartType::ptDoorGuide, TEdgeType::etBottom, TCutoutType::ctRectangle,
                                 {10, 2005, 0}, {810, 2005, 0}, {300, 2005, 0});
    ExpectAt(BottomGuide.StartPoint(), {350, 2005, 0});

    // Without the hook the next guide is no longer top-mounted. It then starts at the start of its
    // edge, (10, 5), even though it has a cutout at (10, 305).
    Configure = nullptr;
    TVMPart& FloorGuide = Place(TPartType::ptDoorGuide, TEdgeType::etLeft, TCutoutType::ctHoleSingle,
                                {10, 5, 0}, {10, 2005, 0}, {10, 305, 0});
    ExpectAt(FloorGuide.StartPoint(), {10, 5, 0});
}

// On a slope neither axis runs along the edge, so there is no along and across to mix. Both
// coordinates come from the cutout's start.
TEST_F(VMCutoutPartTest, StartPointOnARakeEdgeIsTheCutoutStart) {
    // A rake edge of the panel's outline, used here only as the edge the cutout names.
    TEdge Rake(Panel, TEdgeType::etRakeLeft);
    FPart = NewPart(TPartType::ptGlassClamp, nullptr);
    FPart->SetEdge(&Rake);
    ASSERT_NE(FPart->Cutout(), nullptr);
    // A notch 40 along and 10 in, so that its centre lies away from its start.
    FPart->Cutout()->SetCutoutType(TCutoutType::ctRectangle);
    auto* Notch = dynamic_cast<TCPRectangle*>(FPart->Cutout()->Properties());
    ASSERT_NE(Notch, nullptr);
    Notch->NotchAlong().SetValue(40);
    Notch->NotchInwards().SetValue(10);
    TVMEdgeStraight Edge(nullptr, &Rake, At(110, 5), At(10, 105));
    TVMCutout Cutout(&Edge, FPart->Cutout(), TPointDouble{60, 55});
    // The centre must differ from the start in X and in Y. If they met in one of them, the checks
    // below couldn't tell which point that coordinate came from.
    ASSERT_GT(std::abs(Cutout.centrePoint().X() - 60), 1);
    ASSERT_GT(std::abs(Cutout.centrePoint().Y() - 55), 1);
    TVMPart Clamp(nullptr, &Cutout);
    ExpectAt(Clamp.StartPoint(), {Cutout.StartPoint().X(), Cutout.StartPoint().Y(), Cutout.StartPoint().Z()});
    EXPECT_NEAR(Clamp.StartPoint().X(), 60, Eps);
    EXPECT_NEAR(Clamp.StartPoint().Y(), 55, Eps);
    // A rake edge changes where the clamp starts and not its body, which keeps the ten faces of a
    // channel.
    EXPECT_EQ(Clamp.VMFaces().Count(), 10u);
}

namespace {

// One handle block as its corner, its size along X (inwards) and Y (along the edge).
struct TBlock {
    double X0, Y0, Width, Height;
};

// A block takes eight vectors, the front four at the handle thickness of 3 and the back four at Z
// 0, and the blocks follow each other in the list. The second block of a combo thus starts at
// vector 8. With no blocks expected, this requires zero vectors and zero faces.
void ExpectBlocks(TVMPart& APart, const std::vector<TBlock>& AExpected) {
    ASSERT_EQ(APart.VMVectors().Count(), 8 * AExpected.size());
    std::vector<std::vector<int>> Faces;
    for (std::size_t B = 0; B < AExpected.size(); ++B) {
        SCOPED_TRACE("block " + std::to_string(B));
        const TBlock& E = AExpected[B];
        const TVMVectorList& V = APart.VMVectors();
        const std::size_t F = 8 * B;
        const TXYZ Front[4] = {{E.X0, E.Y0, 3},
                               {E.X0 + E.Width, E.Y0, 3},
                               {E.X0 + E.Width, E.Y0 + E.Height, 3},
                               {E.X0, E.Y0 + E.Height, 3}};
        for (std::size_t I = 0; I < 4; ++I) {
            ExpectAt(*V.mGetItem(F + I), Front[I]);
            ExpectAt(*V.mGetItem(F + 4 + I), {Front[I].X, Front[I].Y, 0});
        }
        // The expected faces are gathered over the blocks and compared once at the end, so a
        // missing, extra or misplaced face fails as well as a wrong corner.
        for (const auto& Face : BoxFaces(static_cast<int>(F))) {
            Faces.push_back(Face);
        }
    }
    EXPECT_EQ(FaceCorners(APart), Faces);
}

} // namespace

// A block starts either at the first hole, 60 in, or at the handle size of 45 when the holes don't
// suit the type. A pull on two holes takes its size from their spacing: 200 high, and 45 wide
// because the 0 inwards is replaced. Without them it takes the pull length, 150. Knobs and towel
// bars on a right edge start at Y -45, while a plain pull stays at 0.
TEST_F(VMCutoutPartTest, HandleBlocksByHandleTypeAndHoleKind) {
    struct TCase {
        const char* Name;
        THandleType Handle;
        TCutoutType Kind;
        TEdgeType Edge;
        bool BarBelowPull;
        std::vector<TBlock> Blocks;
    };
    // Holes: the first 60 in, the second 200 along and 0 in, the third 120 along and 30 in.
    const std::vector<TCase> Cases = {
        {"knob on a single hole",
         THandleType::htKnob,
         TCutoutType::ctHoleSingle,
         TEdgeType::etLeft,
         false,
         {{60, 0, 45, 45}}},
        {"knob on a right edge",
         THandleType::htKnob,
         TCutoutType::ctHoleSingle,
         TEdgeType::etRight,
         false,
         {{60, -45, 45, 45}}},
        {"through-glass pull on two holes",
         THandleType::htThruGlassPull,
         TCutoutType::ctHoleDouble,
         TEdgeType::etLeft,
         false,
         {{45, 0, 45, 45}}},
        {"pull on two holes, the 0 inwards replaced",
         THandleType::htPull,
         TCutoutType::ctHoleDouble,
         TEdgeType::etLeft,
         false,
         {{60, 0, 45, 200}}},
        {"pull on a right edge",
         THandleType::htPull,
         TCutoutType::ctHoleDouble,
         TEdgeType::etRight,
         false,
         {{60, 0, 45, 200}}},
        {"pull without two holes",
         THandleType::htPull,
         TCutoutType::ctHoleSingle,
         TEdgeType::etLeft,
         false,
         {{45, 0, 45, 150}}},
        {"towel bar on a right edge",
         THandleType::htTowelBar,
         TCutoutType::ctHoleTriple,
         TEdgeType::etRight,
         false,
         {{45, -45, 450, 45}}},
        {"towel bar on two holes, right edge",
         THandleType::htTowelBar,
         TCutoutType::ctHoleDouble,
         TEdgeType::etRight,
         false,
         {{60, -45, 45, 200}}},
        {"combo without three holes",
         THandleType::htCombo,
         TCutoutType::ctHoleDouble,
         TEdgeType::etLeft,
         false,
         {{45, 0, 450, 45}, {45, 0, 45, 150}}},
        {"combo on three holes, left, bar below",
         THandleType::htCombo,
         TCutoutType::ctHoleTriple,
         TEdgeType::etLeft,
         true,
         {{60, 0, 45, 200}, {60, 200, 30, 120}}},
        {"combo on three holes, left",
         THandleType::htCombo,
         TCutoutType::ctHoleTriple,
         TEdgeType::etLeft,
         false,
         {{60, 0, 45, 200}, {60, 0, 30, 120}}},
        {"combo on three holes, right",
         THandleType::htCombo,
         TCutoutType::ctHoleTriple,
         TEdgeType::etRight,
         false,
         {{60, 0, 45, 200}, {60, 155, 30, 120}}},
        {"combo on three holes, right, bar below",
         THandleType::htCombo,
         TCutoutType::ctHoleTriple,
         TEdgeType::etRight,
         true,
         {{60, 0, 45, 200}, {60, -45, 30, 120}}},
        {"undefined", THandleType::htUndefined, TCutoutType::ctHoleSingle, TEdgeType::etLeft, false, {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The case is captured by reference, which holds because the hook is called by Place
        // within the same pass of the loop.
        Configure = [&C](TPart& APart, TCutout& ACutout) {
            auto* Handle = dynamic_cast<TPPHandle*>(APart.Properties());
            ASSERT_NE(Handle, nullptr);
            Handle->StoreHandleType(C.Handle);
            Handle->SetPositionBarBelowPull(C.BarBelowPull);
            // Set again after the handle type, so that the properties fetched on the next line are
            // those of the kind under test whatever the handle type did to the cutout.
            ACutout.SetCutoutType(C.Kind);
            auto* Holes = dynamic_cast<TCPHoleSingle*>(ACutout.Properties());
            ASSERT_NE(Holes, nullptr);
            Holes->StoredHoleOffsetInwards().SetValue(60);
            if (auto* Two = dynamic_cast<TCPHoleDouble*>(Holes)) {
                Two->Hole2OffsetAlong().SetValue(200);
                Two->Hole2OffsetInwards().SetValue(0);
            }
            // Comes after the block for two holes on purpose. The triple cases need the 200 along
            // that is set there, and this block then replaces the 0 inwards with 45.
            if (auto* Three = dynamic_cast<TCPHoleTriple*>(Holes)) {
                Three->Hole2OffsetInwards().SetValue(45);
                Three->Hole3OffsetAlong().SetValue(120);
                Three->Hole3OffsetInwards().SetValue(30);
            }
        };
        // A right edge runs upwards, from Y 2005 to 5, so the cutout is placed on an edge with its
        // ends the other way round from the left one.
        const bool Right = C.Edge == TEdgeType::etRight;
        TVMPart& Handle =
            Right ? Place(TPartType::ptHandle, C.Edge, C.Kind, {810, 2005, 0}, {810, 5, 0}, {810, 1005, 0})
                  : PlaceOnLeft(TPartType::ptHandle, C.Kind);
        ExpectBlocks(Handle, C.Blocks);
    }
}

// The mirror image of the case with 0 inwards: a spacing of 0 is replaced by the handle size in
// either direction, and one that isn't 0 is kept. A block therefore doesn't collapse to a flat
// face when two holes share a coordinate.
TEST_F(VMCutoutPartTest, PullOnTwoHolesWithoutASpacingAlongIsAHandleSizeHigh) {
    Configure = [](TPart& APart, TCutout& ACutout) {
        auto* Handle = dynamic_cast<TPPHandle*>(APart.Properties());
        ASSERT_NE(Handle, nullptr);
        Handle->StoreHandleType(THandleType::htPull);
        auto* Holes = dynamic_cast<TCPHoleDouble*>(ACutout.Properties());
        ASSERT_NE(Holes, nullptr);
        Holes->StoredHoleOffsetInwards().SetValue(60);
        Holes->Hole2OffsetAlong().SetValue(0);
        Holes->Hole2OffsetInwards().SetValue(70);
    };
    // The spacing inwards is kept as the width; the 0 along becomes the handle size, 45.
    ExpectBlocks(PlaceOnLeft(TPartType::ptHandle, TCutoutType::ctHoleDouble), {{60, 0, 70, 45}});
}

// --- parts that reach other panels through the vector-model shower ----------------------------

namespace {

// A part that spans panels finds the others through the shower, so these tests add the neighbours
// to the model before they build the part. The panels are given tops at different heights on
// purpose, so that the far end of a channel shows which panel it ran to.
class VMShowerPartTest : public VMPartTest {
protected:
    // The vector-model panel of APanel with its frame at (AX, AY), added to the model; its
    // hardware is built (inside its constructor) when asked.
    TVMGlassPanel& Model(TGlassPanel* APanel, double AX, double AY, bool AHardware = false) {
        // AY becomes the Y of the panel's top edge, which is the figure the head channel tests
        // reckon with.
        const TVMVector Start(AX, AY, 0);
        auto Made = std::make_unique<TVMGlassPanel>(APanel, &Shower, &Start, false, AHardware);
        // The reference is taken before the move. It stays good afterwards, because the move
        // passes on ownership and leaves the panel at its address.
        TVMGlassPanel& Result = *Made;
        Shower.VMPanels().Add(std::move(Made));
        return Result;
    }
    static TVMEdge& VMEdgeOf(TVMGlassPanel& APanel, TEdge* AEdge) {
        TVMEdge* Result = APanel.VMEdges().itemBy(AEdge);
        EXPECT_NE(Result, nullptr);
        return *Result;
    }
    static TPPHeadChannel& HeadChannelOf(TPart& APart) {
        auto* Result = dynamic_cast<TPPHeadChannel*>(APart.Properties());
        EXPECT_NE(Result, nullptr);
        return *Result;
    }
    // With 2 and 5 the base shows which clearance was used, -3 for the side and -6 for the door.
    // Their difference of 3 shows in the far end when a run goes from a door to a fixed panel or
    // back.
    TPart* HeadChannel(TGlassPanel* APanel) {
        TPart* Part = NewPart(TPartType::ptHeadChannel, APanel->TopEdge());
        SetAmount(&HeadChannelOf(*Part).SideClearance(), 2);
        SetAmount(&HeadChannelOf(*Part).DoorClearance(), 5);
        return Part;
    }
    // A 700 x 400 transom of AType over ADoor (made 700 x 1500), 10 thick; its panel.
    TGlassPanel* TransomOver(TGlassPanel* ADoor, TTransomType AType = TTransomType::FixedTransom) {
        SetPanelSize(*ADoor, 700, 1500);
        TGlassPanel* Above = AddTransom(Design(), ADoor, nullptr, TTransomPanelPlace::AtTheEnd, AType)->Panel();
        Above->Glass().Thickness().Assign(0.375, 10);
        SetPanelSize(*Above, 700, 400);
        return Above;
    }
    // The inner base's X at the start of the channel and at its far end.
    static std::pair<double, double> BaseX(TVMPart& APart) {
        EXPECT_EQ(APart.VMVectors().Count(), 16u);
        return {APart.VMVectors().mGetItem(4)->X(), APart.VMVectors().mGetItem(7)->X()};
    }

    // Made without a design shower. It serves as the place where parts look up panels, and the
    // tests fill it by hand.
    TVMShower Shower{nullptr};
};

} // namespace

// The channel must be in the design before the door is modelled, since the door's constructor
// builds its hardware. The fixed panel must already be in the shower by then, for the channel to
// find the top it runs to.
TEST_F(VMShowerPartTest, HeadChannelOverADoorRunsToTheTopOfTheFixedPanelBeforeIt) {
    TGlassPanel* Door = AddGlass(cLeftDoor);
    SetPanelSize(*Door, 700, 1900);
    TPart* Part = HeadChannel(Door);
    TVMGlassPanel& Fixed = Model(Panel, 0, 0);
    // The door's own hardware is made while its panel is built, before the shower holds it.
    TVMGlassPanel& DoorPanel = Model(Door, 800, 100, true);
    ASSERT_EQ(DoorPanel.VMParts().Count(), 1u);
    TVMPart& Channel = *DoorPanel.VMParts().mGetItem(0);
    EXPECT_EQ(Channel.parent(), &Shower);
    EXPECT_EQ(Channel.Part(), Part);
    ASSERT_EQ(Channel.VMEdge(), &VMEdgeOf(DoorPanel, Door->TopEdge()));
    // The fixed panel's top ends at Y 0, the door's starts at Y 100; the door clearance less the
    // side clearance (3) is added for the door: 0 + 3 - 100.
    ASSERT_NEAR(VMEdgeOf(Fixed, Panel->TopEdge()).EndPair().front().Y(), 0, Eps);
    ASSERT_NEAR(Channel.VMEdge()->StartPair().front().Y(), 100, Eps);
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -6, Eps);
    EXPECT_NEAR(End, -6 - 97, Eps);
    // The door's frame is at (800, 100) and the door is 700 wide. A top edge runs from right to
    // left, so the channel starts at 800 + 700 = 1500.
    ExpectAt(Channel.StartPoint(), {1500, 100, 0});
}

// The three tops lie at 0, 100 and 50, so each possible stopping place gives another result. Had
// the channel stopped at the door, its far end would be at -3 + (100 - 3 - 50) = 44 and not at
// -53.
TEST_F(VMShowerPartTest, HeadChannelWalksBackOverADoorToTheFirstPanelOfTheRun) {
    TGlassPanel* Door = AddGlass(cLeftDoor);
    TGlassPanel* Fixed = AddGlass(cSide);
    SetPanelSize(*Door, 700, 1900);
    SetPanelSize(*Fixed, 600, 2000);
    TPart* Part = HeadChannel(Fixed);
    Model(Panel, 0, 0);
    Model(Door, 800, 100);
    TVMGlassPanel& Last = Model(Fixed, 1500, 50);
    TVMPart Channel(&Shower, Part, &VMEdgeOf(Last, Fixed->TopEdge()));
    // Q is the first panel (fixed, at Y 0): neither Q nor P is a door, so no clearance change;
    // the fixed panel's own side clearance sets the base.
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -3, Eps);
    EXPECT_NEAR(End, -3 + (0 - 50), Eps);
}

// The sign of the clearance difference depends on which end is the door. Here the run goes from a
// fixed panel to a door, so 3 is taken off, and the base ends at -3 + 97 = 94.
TEST_F(VMShowerPartTest, HeadChannelAfterADoorRunsToTheDoorTopLessTheClearance) {
    // Removes the fixture's own panel, so that the door is the first of the run. Otherwise the
    // channel would walk on past the door, as in the test before.
    Design().Panels().Clear();
    TGlassPanel* Door = AddGlass(cLeftDoor);
    TGlassPanel* Fixed = AddGlass(cSide);
    SetPanelSize(*Door, 700, 1900);
    SetPanelSize(*Fixed, 600, 2000);
    ASSERT_TRUE(Fixed->HasPrev());
    TPart* Part = HeadChannel(Fixed);
    Model(Door, 0, 100);
    TVMGlassPanel& Last = Model(Fixed, 700, 0);
    TVMPart Channel(&Shower, Part, &VMEdgeOf(Last, Fixed->TopEdge()));
    // Q is the door (top at 100), P the fixed panel: 100 - 3 - 0.
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -3, Eps);
    EXPECT_NEAR(End, -3 + 97, Eps);
}

// A channel goes on to the earlier panel only where the two stand in line. At a corner it ends
// with its own edge, even though that panel is in the model and could be found.
TEST_F(VMShowerPartTest, HeadChannelAcrossACornerEndsWithItsOwnEdge) {
    Design().Panels().Clear();
    const auto Panels = AddPanels(Design(), {{cSide, cInline}, {cLeftDoor, cSquare}});
    ASSERT_EQ(Panels.size(), 2u);
    for (TGlassPanel* P : Panels) {
        P->Glass().Thickness().Assign(0.375, 10);
        SetPanelSize(*P, 700, 1900);
    }
    ASSERT_TRUE(Panels[1]->HasPrev());
    ASSERT_NE(Panels[1]->LeftJunction()->Angle(), 180);
    TPart* Part = HeadChannel(Panels[1]);
    Model(Panels[0], 0, 0);
    TVMGlassPanel& Door = Model(Panels[1], 700, 100);
    TVMEdge& Top = VMEdgeOf(Door, Panels[1]->TopEdge());
    // Gives the edge a slant of 4 of its own, from 100 to 104. Running on to the first panel would
    // move the far end by 0 + 3 - 100 = -97 instead, so the two outcomes can't be confused.
    Top.EndPair().front().SetY(104);
    TVMPart Channel(&Shower, Part, &Top);
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -6, Eps);
    EXPECT_NEAR(End, -6 + 4, Eps);
}

TEST_F(VMShowerPartTest, WaterBarReachesTheLastOfItsEdgesOnTheNextPanel) {
    TGlassPanel* Next = AddGlass(cSide);
    SetPanelSize(*Next, 600, 2000);
    TPart* Part = NewPart(TPartType::ptWaterBar, nullptr);
    auto* WaterBar = dynamic_cast<TPPWaterBar*>(Part->Properties());
    ASSERT_NE(WaterBar, nullptr);
    WaterBar->Edges().Add(Panel->BottomEdge());
    WaterBar->Edges().Add(Next->BottomEdge());
    SetAmount(&WaterBar->Clearance(), 4);
    TVMGlassPanel& First = Model(Panel, 0, 0);
    // Set 30 lower than the first panel, so that a far corner at Y -2030 can have come from no
    // other bottom edge than this one; the near corner stays at -2000.
    TVMGlassPanel& Second = Model(Next, 800, 30);
    TVMEdge& E = VMEdgeOf(First, Panel->BottomEdge());
    TVMEdge& EL = VMEdgeOf(Second, Next->BottomEdge());
    ASSERT_NEAR(E.EndPair().front().X(), 800, Eps);
    ASSERT_NEAR(EL.StartPair().front().X(), 800, Eps);
    ASSERT_NEAR(EL.EndPair().front().X(), 1400, Eps);
    ASSERT_NEAR(EL.EndPair().front().Y(), 2030, Eps);
    TVMPart Bar(&Shower, Part, &E);
    ASSERT_EQ(Bar.VMVectors().Count(), 8u);
    // The far corner: 800 + 800 + 1400 across, under the next panel's bottom (no tight gap).
    ExpectAt(*Bar.VMVectors().mGetItem(0), {0, -2000, 0});
    ExpectAt(*Bar.VMVectors().mGetItem(3), {3000, -2030, 0});
    ExpectAt(*Bar.VMVectors().mGetItem(6), {3004, -2030, -10});
}

// While a panel's constructor is building hardware, a lookup through the shower doesn't find that
// panel yet. The bar must then look for its last edge in the panel that its own edge belongs to.
TEST_F(VMShowerPartTest, WaterBarFindsALastEdgeOfItsOwnPanelBeforeTheShowerHoldsIt) {
    // The panel is built outside the shower, as its own hardware sees it while being built.
    TPart* Part = NewPart(TPartType::ptWaterBar, nullptr);
    auto* WaterBar = dynamic_cast<TPPWaterBar*>(Part->Properties());
    ASSERT_NE(WaterBar, nullptr);
    WaterBar->Edges().Add(Panel->BottomEdge());
    WaterBar->Edges().Add(Panel->RightEdge());
    // Built without hardware, so that the bar under test is the one made by hand below and the
    // panel holds no second one.
    TVMGlassPanel Own(Panel, &Shower, nullptr, false, false);
    ASSERT_EQ(Shower.VMPanels().itemBy(Panel), nullptr);
    TVMEdge& E = VMEdgeOf(Own, Panel->BottomEdge());
    TVMEdge& EL = VMEdgeOf(Own, Panel->RightEdge());
    TVMPart Bar(&Shower, Part, &E);
    ASSERT_EQ(Bar.VMVectors().Count(), 8u);
    const double X1 = E.EndPair().front().X() + EL.StartPair().front().X() + EL.EndPair().front().X();
    ExpectAt(*Bar.VMVectors().mGetItem(3), {X1, -EL.EndPair().front().Y(), 0});
    EXPECT_NEAR(X1, 2400, Eps);
}

// The transom's panel stands at Y 20 and is 400 high, which puts the door's top at 420. Running to
// the transom gives a far end of -3 + 17 = 14, while the door's own top would give 420 - 3 = 417
// in place of 17.
TEST_F(VMShowerPartTest, HeadChannelAfterADoorWithATransomRunsToTheTransomTop) {
    Design().Panels().Clear();
    TGlassPanel* Door = AddGlass(cLeftDoor);
    TGlassPanel* Fixed = AddGlass(cSide);
    SetPanelSize(*Fixed, 600, 2000);
    TGlassPanel* Above = TransomOver(Door);
    ASSERT_TRUE(Door->HasTransom());
    TPart* Part = HeadChannel(Fixed);
    Model(Above, 0, 20);
    Model(Door, 0, 420);
    TVMGlassPanel& Last = Model(Fixed, 700, 0);
    TVMPart Channel(&Shower, Part, &VMEdgeOf(Last, Fixed->TopEdge()));
    // The transom panel's top (20), less the clearance difference for the door: 20 - 3 - 0.
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -3, Eps);
    EXPECT_NEAR(End, -3 + 17, Eps);
}

// The transom has no place of its own in the row of panels, so the walk starts from the door below
// it. That door is not in the model here: the walk follows the design's panels, and the vector
// model is needed just for the panel where it ends.
TEST_F(VMShowerPartTest, HeadChannelOnATransomPanelWalksFromItsDoor) {
    TGlassPanel* Above = TransomOver(AddGlass(cLeftDoor));
    ASSERT_FALSE(Above->IsOperableTransom());
    TPart* Part = HeadChannel(Above);
    Model(Panel, 0, 0);
    TVMGlassPanel& Top = Model(Above, 800, 30);
    TVMPart Channel(&Shower, Part, &VMEdgeOf(Top, Above->TopEdge()));
    // A fixed transom keeps the side clearance; its door walks back to the fixed panel (top at
    // 0) and, being a door, adds the clearance difference: 0 + 3 - 30.
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -3, Eps);
    EXPECT_NEAR(End, -3 - 27, Eps);
}

TEST_F(VMShowerPartTest, HeadChannelOnAnOperableTransomKeepsTheDoorClearanceOffTheGlass) {
    TGlassPanel* Above = TransomOver(AddGlass(cLeftDoor), TTransomType::OperableTransom);
    ASSERT_TRUE(Above->IsOperableTransom());
    // An operable transom doesn't count as a door, so a check for a door alone would choose the
    // side clearance and give a base of -3. The far end is that of a fixed transom: -6 - 27 = -33.
    ASSERT_FALSE(Above->IsDoor());
    TPart* Part = HeadChannel(Above);
    Model(Panel, 0, 0);
    TVMGlassPanel& Top = Model(Above, 800, 30);
    TVMPart Channel(&Shower, Part, &VMEdgeOf(Top, Above->TopEdge()));
    // The door clearance sets the base (-1 - 5); the run ends as over a fixed transom: 0 + 3 - 30.
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -6, Eps);
    EXPECT_NEAR(End, -6 - 27, Eps);
}

// The clearance difference makes up for a change between a door and a fixed panel. Between two
// doors nothing changes, so the base ends at -6 + 100 = 94; adding or taking off 3 would give 97
// or 91.
TEST_F(VMShowerPartTest, HeadChannelOverADoorAfterADoorRunsToItsTopUnchanged) {
    Design().Panels().Clear();
    TGlassPanel* First = AddGlass(cLeftDoor);
    TGlassPanel* Second = AddGlass(cRightDoor);
    SetPanelSize(*First, 700, 1900);
    SetPanelSize(*Second, 700, 2000);
    ASSERT_TRUE(Second->HasPrev());
    ASSERT_EQ(Second->LeftJunction()->Angle(), 180);
    TPart* Part = HeadChannel(Second);
    Model(First, 0, 100);
    TVMGlassPanel& Last = Model(Second, 700, 0);
    TVMPart Channel(&Shower, Part, &VMEdgeOf(Last, Second->TopEdge()));
    // Both are doors, so the clearance difference does not apply: 100 - 0.
    const auto [Start, End] = BaseX(Channel);
    EXPECT_NEAR(Start, -6, Eps);
    EXPECT_NEAR(End, -6 + 100, Eps);
}

// --- parts of a measured design, built by the vector-model shower ------------------------------

namespace {

// Shower is here the design's shower from the base fixture, not a vector-model one as in the
// fixture above. The vector-model shower is a local of the test.
class VMDesignPartTest : public TWithPartMasterLists<TShowerTest> {};

} // namespace

// The offset of 300 is measured to the middle of the cutout, so the start point lies at 300 and
// not at 300 plus half of the notch's 100. This is the same centre that the hand-placed hinges
// start at, now reached through the design's own positioning.
TEST_F(VMDesignPartTest, HingeOfAMeasuredDesignSitsAtTheMiddleOfItsCutout) {
    TGlassPanel* Door = AddInlinePanels(*Shower, {cLeftDoor})[0];
    Door->Glass().Thickness().Assign(0.375, 10);
    TPart* Hinge = AddDesignPart(*Shower, TPartType::ptGlassHinge, Door->LeftEdge());
    TCutout* Cutout = Hinge->Cutout();
    ASSERT_NE(Cutout, nullptr);
    Cutout->SetCutoutType(TCutoutType::ctRectangle);
    auto& Notch = dynamic_cast<TCPRectangle&>(*Cutout->Properties());
    Notch.NotchAlong().SetValue(100);
    Notch.NotchInwards().SetValue(20);
    // Manual positioning comes with the side the offset counts from and the amount; together they
    // fix the hinge at a known height that the checks below can use.
    Cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
    Cutout->SetOffsetPosition(TOffsetPosition::opFromTop);
    Cutout->SetOffsetAmount(TLength(300));
    // The design takes in a part's cutouts when the part joins it; this one got its kind after.
    Hinge->SetParent(Shower.get());
    EnterLevelMeasures(*Shower, 2000, 900);
    { TShowerUpdate Update(Shower.get()); }
    // An invalid design would make the checks below meaningless, so the test stops here and prints
    // the design's alerts to show why.
    ASSERT_TRUE(Shower->IsValid()) << ::testing::PrintToString(AlertMessages(*Shower));

    TVMShower Model(Shower.get());
    Model.update(true, true, true);
    ASSERT_EQ(Model.VMPanels().Count(), 1u);
    TVMGlassPanel& Panel = *Model.VMPanels().mGetItem(0);
    ASSERT_EQ(Panel.VMParts().Count(), 1u);
    TVMPart& Part = *Panel.VMParts().mGetItem(0);
    EXPECT_EQ(Part.Part(), Hinge);
    ASSERT_NE(Part.VMCutout(), nullptr);
    EXPECT_EQ(Part.VMCutout()->cutout(), Cutout);
    EXPECT_EQ(Part.parent(), &Model);
    TVMEdge* Left = Panel.VMEdges().itemBy(Door->LeftEdge());
    // Compared by address: the part must refer to the edge that the panel holds, not to one made
    // for the part.
    ASSERT_EQ(Part.VMEdge(), Left);
    // On the left edge, 300 down to the middle of the notch; the body is 90 high about it.
    const TVMVector& Top = Left->StartPair().front();
    ExpectAt(Part.StartPoint(), {Top.X(), Top.Y() + 300, 0});
    EXPECT_EQ(Part.VMVectors().Count(), 16u);
    ExpectExtent(Part, {-4, 59, -45, 45, -14, 4});

    // Rebuilding the hardware alone makes the part again from the same cutout.
    Model.update(false, true, true);
    ASSERT_EQ(Panel.VMParts().Count(), 1u);
    ExpectAt(Panel.VMParts().mGetItem(0)->StartPoint(), {Top.X(), Top.Y() + 300, 0});
}
