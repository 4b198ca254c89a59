#include "geometry/unitVMPart.h"

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "geometry/unitVMConst.h"
#include "geometry/unitVMEdge.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "core/RaisedMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr double Eps = 1e-9;

struct TXYZ {
    double X, Y, Z;
};

// A front point at Z = 0 and its back point at Z = -10.
TVMVectorFrontBack At(double AX, double AY) {
    return TVMVectorFrontBack(TVMVector(AX, AY, 0), TVMVector(AX, AY, -10));
}

void ExpectAt(const TVMVector& AVector, const TXYZ& AAt) {
    EXPECT_NEAR(AVector.X(), AAt.X, Eps);
    EXPECT_NEAR(AVector.Y(), AAt.Y, Eps);
    EXPECT_NEAR(AVector.Z(), AAt.Z, Eps);
}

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

const std::vector<std::vector<int>> ChannelFaces = {
    {0, 1, 2, 3},  {4, 5, 6, 7},  {8, 9, 10, 11}, {12, 13, 14, 15}, {4, 8, 11, 7}, {0, 12, 15, 3},
    {4, 8, 9, 13, 12, 0, 1, 5}, {7, 11, 10, 14, 15, 3, 2, 6}, {1, 5, 6, 2}, {9, 13, 14, 10},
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
        Result->Glass().Thickness().Assign(0.375, 10);
        return Result;
    }

    TPart* NewPart(TPartType AType, TEdge* AEdge) { return AddDesignPart(Design(), AType, AEdge); }

    static void SetAmount(TPartClearance* AClearance, double AValue) {
        ASSERT_NE(AClearance, nullptr);
        AClearance->OwnAmount().SetValue(AValue);
    }

    TGlassPanel* Panel = nullptr;
};

} // namespace

TEST(VMConstTest, EveryDimensionIsReadInTheCurrentMeasuringSystem) {
    struct TCase {
        const char* Name;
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
    TDefaultMeasuringSystem Saved;
    Saved.Assign(&DefaultMeasuringSystem());
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        DefaultMeasuringSystem().SetMetric(true);
        EXPECT_EQ(DualConstValue(C.Value), C.Metric);
        DefaultMeasuringSystem().SetImperial(true);
        EXPECT_EQ(DualConstValue(C.Value), C.Imperial);
    }
    DefaultMeasuringSystem().Assign(&Saved);
    EXPECT_EQ(DualConstValue(DualConst(1.5, 40)), DefaultMeasuringSystem().Metric() ? 40 : 1.5);
}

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
                              {-6, 0, 3},    {16, 0, 3},    {28, 2000, 3},   {6, 2000, 3},
                              {-4, 0, 1},    {16, 0, 1},    {28, 2000, 1},   {8, 2000, 1},
                              {-4, 0, -11},  {16, 0, -11},  {28, 2000, -11}, {8, 2000, -11},
                              {-6, 0, -13},  {16, 0, -13},  {28, 2000, -13}, {6, 2000, -13},
                          });
    EXPECT_EQ(FaceCorners(VMPart), ChannelFaces);
}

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
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        TEdge* DesignEdge = EdgeOf(*Panel, C.Type);
        TPart* Part = NewPart(TPartType::ptChannel, DesignEdge);
        TVMEdgeStraight Edge(nullptr, DesignEdge, At(C.Start.X, C.Start.Y), At(C.End.X, C.End.Y));
        TVMPart VMPart(nullptr, Part, &Edge);
        ASSERT_EQ(VMPart.VMVectors().Count(), 16u);
        // Without a clearance the inner base lies at -1; the far inner corner moves by the offset.
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(4)->X(), -1, Eps);
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(7)->X(), -1 + C.Offset, Eps);
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(7)->Y(), Part->Quantity(), Eps);
        EXPECT_NEAR(VMPart.VMVectors().mGetItem(10)->X(), -1 + C.Offset + 20, Eps);
    }
}

TEST_F(VMPartTest, ChannelIsSizedInInchesInTheImperialSystem) {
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

TEST_F(VMPartTest, HeadChannelOnADoorKeepsTheDoorClearanceOffTheGlass) {
    // The door joins the fixed panel in line, so the channel's run starts at the fixed panel,
    // whose vector-model panel is not there without a vector-model shower.
    TGlassPanel* Door = AddGlass(cLeftDoor);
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
    EXPECT_GT(Part->Quantity(), 0);
}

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

TEST_F(VMPartTest, WaterBarIsABoxUnderItsEdgeBeyondTheTightGap) {
    TEdge* Bottom = Panel->BottomEdge();
    TPart* Part = NewPart(TPartType::ptWaterBar, nullptr);
    auto* WaterBar = dynamic_cast<TPPWaterBar*>(Part->Properties());
    ASSERT_NE(WaterBar, nullptr);
    WaterBar->Edges().Add(Bottom);
    SetAmount(&WaterBar->Clearance(), 4);
    Bottom->TightGap().SetOverrideGap(true);
    Bottom->TightGap().StoredAmount().SetValue(6);
    ASSERT_DOUBLE_EQ(Bottom->TightGap().Amount().Value(), 6);
    TVMEdgeStraight Edge(nullptr, Bottom, At(10, 2005), At(810, 2005));
    TVMPart VMPart(nullptr, Part, &Edge);
    ExpectVectors(VMPart, {
                              {10, -2011, 0},   {14, -2011, 0},   {814, -2011, 0},   {810, -2011, 0},
                              {10, -2011, -10}, {14, -2011, -10}, {814, -2011, -10}, {810, -2011, -10},
                          });
    EXPECT_EQ(FaceCorners(VMPart), BoxFaces(0));
}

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
        ExpectAt(VMPart.StartPoint(), {30, 40, 0});
    }
}

TEST_F(VMPartTest, PartsWithoutPlainGeometryHaveNoFacesAndStayAtTheOrigin) {
    for (const TPartType Type : {TPartType::ptVinylProfile, TPartType::ptSliderTrack, TPartType::ptMiniClip,
                                 TPartType::ptSliderWallBracket, TPartType::ptDoorStopper}) {
        SCOPED_TRACE(static_cast<int>(Type));
        TPart* Part = NewPart(Type, Panel->BottomEdge());
        TVMEdgeStraight Edge(nullptr, Panel->BottomEdge(), At(10, 2005), At(810, 2005));
        TVMPart VMPart(nullptr, Part, &Edge);
        EXPECT_EQ(VMPart.VMFaces().Count(), 0u);
        EXPECT_EQ(VMPart.VMVectors().Count(), 0u);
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

TEST_F(VMPartTest, APartNeedsItsDesignPartAndItsEdge) {
    TPart* Part = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    TVMEdgeStraight Edge(nullptr, Panel->LeftEdge(), At(10, 5), At(10, 2005));
    EXPECT_THROW(TVMPart(nullptr, Part, nullptr), EkwDeveloperException);
    EXPECT_THROW(TVMPart(nullptr, nullptr, &Edge), EkwDeveloperException);
    EXPECT_THROW(TVMPart(nullptr, static_cast<TVMCutout*>(nullptr)), EkwDeveloperException);
}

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
    EXPECT_THAT(Message([&] { List.mGetItem(3); }), testing::HasSubstr("index 3"));
    EXPECT_THROW(List.mSetItem(2, std::make_unique<TVMPart>(nullptr, Channel, &Edge)), EkwDeveloperException);
    List.Clear();
    EXPECT_EQ(List.Count(), 0u);
}
