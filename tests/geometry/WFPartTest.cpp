// The outlines of hardware parts in the wire frame: boxes for hinges and clamps turned to their
// edge with the open side on it, handle outlines by handle type and side, channels and head
// channels with their ends and runs, slider tracks, and the parts that draw nothing.

#include "geometry/unitWFPart.h"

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
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"
#include "geometry/unitWF.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "geometry/RecordingPixelCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vardell {
namespace {

constexpr double Eps = 1e-9;

struct TXY {
    double X, Y;
};

// A front point at Z = 0 and its back point at Z = -10.
TVMVectorFrontBack At(double AX, double AY) {
    return TVMVectorFrontBack(TVMVector(AX, AY, 0), TVMVector(AX, AY, -10));
}

// The part's points, each at Z = 0, are the expected ones moved by (ADX, ADY).
void ExpectOutline(const TWFPart& APart, const std::vector<TXY>& AExpected, double ADX = 0, double ADY = 0) {
    const TVMVectorList& points = APart.Vectors();
    ASSERT_EQ(points.Count(), AExpected.size());
    for (std::size_t i = 0; i < AExpected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(points.mGetItem(i)->X(), AExpected[i].X + ADX, 1e-6);
        EXPECT_NEAR(points.mGetItem(i)->Y(), AExpected[i].Y + ADY, 1e-6);
        EXPECT_NEAR(points.mGetItem(i)->Z(), 0, Eps);
    }
}

// The four edges of an 800 x 2000 panel whose frame starts at (10, 5).
struct TPanelEdges {
    explicit TPanelEdges(TGlassPanel& APanel)
        : Left(nullptr, APanel.LeftEdge(), At(10, 5), At(10, 2005))
        , Bottom(nullptr, APanel.BottomEdge(), At(10, 2005), At(810, 2005))
        , Right(nullptr, APanel.RightEdge(), At(810, 2005), At(810, 5))
        , Top(nullptr, APanel.TopEdge(), At(810, 5), At(10, 5)) {}

    TVMEdgeStraight& Of(TEdgeType AType) {
        switch (AType) {
        case TEdgeType::etLeft:
            return Left;
        case TEdgeType::etBottom:
            return Bottom;
        case TEdgeType::etRight:
            return Right;
        default:
            return Top;
        }
    }

    TVMEdgeStraight Left, Bottom, Right, Top;
};

class WFPartTest : public TPanelDesignTest {
protected:
    void SetUp() override {
        TPanelDesignTest::SetUp();
        Panel = AddGlass(cSide);
        SetPanelSize(*Panel, 800, 2000);
        Edges = std::make_unique<TPanelEdges>(*Panel);
    }

    TGlassPanel* AddGlass(TPanelType AType) {
        TGlassPanel* result = Add(AType);
        result->Glass().Thickness().Assign(0.375, 10);
        return result;
    }

    TPart* NewPart(TPartType AType, TEdge* AEdge) { return AddDesignPart(Design(), AType, AEdge); }

    // A head channel with side clearance 2 and door clearance 5 on ATop, modelled from (1510, 5) to
    // (810, 5), over the 700 wide door of the fixed 800 wide panel before it.
    void ExpectDoorHeadChannel(TEdge* ATop) {
        TPart* part = NewPart(TPartType::ptHeadChannel, ATop);
        auto& headChannel = dynamic_cast<TPPHeadChannel&>(*part->Properties());
        headChannel.SideClearance().OwnAmount().SetValue(2);
        headChannel.DoorClearance().OwnAmount().SetValue(5);
        TVMEdgeStraight top(nullptr, ATop, At(1510, 5), At(810, 5));
        TVMPart vmPart(nullptr, part, &top);
        TWFPart outline(&vmPart);
        ExpectOutline(outline, {{1510, 23}, {1510, -2}, {10, -2}, {10, 23}, {1510, 23}});
    }

    // A part placed by its main cutout, which starts at (AX, AY) on the edge.
    struct TPlaced {
        std::unique_ptr<TVMCutout> Cutout;
        std::unique_ptr<TVMPart> Part;
    };
    static TPlaced PlaceByCutout(TVMEdge& AEdge, TCutout& ACutout, double AX, double AY) {
        TPlaced placed;
        placed.Cutout = std::make_unique<TVMCutout>(&AEdge, &ACutout, TPointDouble::Create(AX, AY));
        placed.Part = std::make_unique<TVMPart>(nullptr, placed.Cutout.get());
        return placed;
    }

    // A manually positioned cutout of the part, AOffset from the start of its edge.
    static void Position(TCutout& ACutout, TOffsetPosition ASide, double AOffset) {
        ACutout.SetPosition(TCutoutPosition::ManuallyPositioned);
        ACutout.SetOffsetPosition(ASide);
        ACutout.SetOffsetAmount(TLength(AOffset));
    }

    TGlassPanel* Panel = nullptr;
    std::unique_ptr<TPanelEdges> Edges;
};

// A point of a box W across and H along, turned by the edge's direction as the vector model
// turns: X' = X cos t + Y sin t, Y' = -X sin t + Y cos t.
TXY Turned(double AX, double AY, double ADegrees) {
    const double t = ADegrees * std::numbers::pi / 180;
    return {AX * std::cos(t) + AY * std::sin(t), -AX * std::sin(t) + AY * std::cos(t)};
}

TEST_F(WFPartTest, AHingeOnABottomEdgeIsTurnedWithItsOpenSideAlongTheEdge) {
    TPart* part = NewPart(TPartType::ptWallHinge, Panel->BottomEdge());
    ASSERT_NE(part->Cutout(), nullptr);
    Position(*part->Cutout(), TOffsetPosition::opFromLeft, 300);
    TPlaced placed = PlaceByCutout(Edges->Bottom, *part->Cutout(), 310, 2005);
    const TVMVector start = placed.Part->StartPoint();
    ASSERT_NEAR(start.Y(), 2005, Eps);
    TWFPart outline(placed.Part.get());
    EXPECT_EQ(outline.Part(), part);
    EXPECT_EQ(outline.VMPart(), placed.Part.get());
    // 60 into the glass (up, as Y is negated) and 90 along the edge; the first and the last
    // point lie on the edge, and nothing joins them.
    ExpectOutline(outline, {{45, 0}, {45, 60}, {-45, 60}, {-45, 0}}, start.X(), -2005);
}

TEST_F(WFPartTest, BoxesTurnToEveryEdgeAndHaveTheSizeOfTheirKind) {
    struct TCase {
        TPartType Type;
        TEdgeType Edge;
        double W, H, Turn;
    };
    const std::vector<TCase> cases = {
        {TPartType::ptWallHinge, TEdgeType::etLeft, 60, 90, 0},
        {TPartType::ptWallPivot, TEdgeType::etRight, 60, 90, 180},
        {TPartType::ptTopBottomPivot, TEdgeType::etTop, 60, 90, 90},
        {TPartType::ptWallClamp, TEdgeType::etLeft, 45, 70, 0},
        {TPartType::ptWallClamp, TEdgeType::etBottom, 45, 70, -90},
        {TPartType::ptWallClamp, TEdgeType::etTop, 45, 70, 90},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type) * 100 + static_cast<int>(c.Edge));
        TEdge* edge = EdgeOf(*Panel, c.Edge);
        TPart* part = NewPart(c.Type, edge);
        ASSERT_NE(part->Cutout(), nullptr);
        Position(*part->Cutout(), TOffsetPosition::opFromTop, 300);
        TVMEdgeStraight& vmEdge = Edges->Of(c.Edge);
        const TVMVector& from = vmEdge.StartPair().front();
        TPlaced placed = PlaceByCutout(vmEdge, *part->Cutout(), from.X(), from.Y());
        const TVMVector start = placed.Part->StartPoint();
        TWFPart outline(placed.Part.get());
        std::vector<TXY> expected;
        for (const TXY& p : std::vector<TXY>{{0, -c.H / 2}, {c.W, -c.H / 2}, {c.W, c.H / 2}, {0, c.H / 2}}) {
            expected.push_back(Turned(p.X, p.Y, c.Turn));
        }
        ExpectOutline(outline, expected, start.X(), -start.Y());
    }
}

TEST_F(WFPartTest, InImperialTheBoxesAreSizedInInches) {
    UseImperial();
    SetPanelSize(*Panel, 32, 80);
    TPart* part = NewPart(TPartType::ptWallHinge, Panel->LeftEdge());
    Position(*part->Cutout(), TOffsetPosition::opFromTop, 10);
    TVMEdgeStraight left(nullptr, Panel->LeftEdge(), At(0, 0), At(0, 80));
    TPlaced placed = PlaceByCutout(left, *part->Cutout(), 0, 10);
    const TVMVector start = placed.Part->StartPoint();
    TWFPart outline(placed.Part.get());
    ExpectOutline(outline, {{0, -1.75}, {2.375, -1.75}, {2.375, 1.75}, {0, 1.75}}, start.X(), -start.Y());
}

TEST_F(WFPartTest, ARakeEdgeTurnsTheBoxByItsDirection) {
    ShapeCorner(*Panel->TopLeftCorner(), TCornerType::Rake, 100, 100);
    TEdge* rake = Panel->Edges().ItemByType(TEdgeType::etRakeLeft);
    ASSERT_NE(rake, nullptr);
    TPart* part = NewPart(TPartType::ptWallClamp, rake);
    Position(*part->Cutout(), TOffsetPosition::opFromTop, 20);
    // From the top edge's end down to the left edge's start.
    TVMEdgeStraight vmRake(nullptr, rake, At(110, 5), At(10, 105));
    ASSERT_NEAR(vmRake.angle(), 315, Eps);
    TPlaced placed = PlaceByCutout(vmRake, *part->Cutout(), 100, 15);
    const TVMVector start = placed.Part->StartPoint();
    TWFPart outline(placed.Part.get());
    std::vector<TXY> expected;
    for (const TXY& p : std::vector<TXY>{{0, -35}, {45, -35}, {45, 35}, {0, 35}}) {
        expected.push_back(Turned(p.X, p.Y, 315));
    }
    ExpectOutline(outline, expected, start.X(), -start.Y());
}

TEST_F(WFPartTest, AFittingWithAHoleInTheNeighbouringGlassMovesHalfItsHolesAlongTheEdge) {
    TGlassPanel* next = AddGlass(cSide);
    SetPanelSize(*next, 800, 2000);
    for (TEdgeType side : {TEdgeType::etLeft, TEdgeType::etRight}) {
        SCOPED_TRACE(static_cast<int>(side));
        TPart* part = NewPart(TPartType::ptGlassClamp, EdgeOf(*Panel, side));
        TCutout& cutout = *part->Cutout();
        ASSERT_NE(part->CutoutAdj(), nullptr);
        cutout.SetCutoutType(TCutoutType::ctHoleDouble);
        dynamic_cast<TCPHoleDouble&>(*cutout.Properties()).Hole2OffsetAlong().SetValue(60);
        Position(cutout, TOffsetPosition::opFromTop, 300);
        ASSERT_DOUBLE_EQ(cutout.Height().GetValue(), 60);
        TVMEdgeStraight& vmEdge = Edges->Of(side);
        TPlaced placed = PlaceByCutout(vmEdge, cutout, vmEdge.StartPair().front().X(), 1000);
        const TVMVector start = placed.Part->StartPoint();
        TWFPart outline(placed.Part.get());
        // Placed by its own cutout: half the holes' span back along the edge, on a right edge
        // the other way.
        const double shift = side == TEdgeType::etRight ? 30 : -30;
        const double turn = side == TEdgeType::etRight ? 180 : 0;
        std::vector<TXY> expected;
        for (const TXY& p : std::vector<TXY>{{0, -35}, {45, -35}, {45, 35}, {0, 35}}) {
            expected.push_back(Turned(p.X, p.Y, turn));
        }
        ExpectOutline(outline, expected, start.X(), -start.Y() + shift);

        // A single hole stays where its part starts.
        cutout.SetCutoutType(TCutoutType::ctHoleSingle);
        TPlaced single = PlaceByCutout(vmEdge, cutout, vmEdge.StartPair().front().X(), 1000);
        const TVMVector singleStart = single.Part->StartPoint();
        TWFPart plain(single.Part.get());
        ExpectOutline(plain, expected, singleStart.X(), -singleStart.Y());
    }
}

TEST_F(WFPartTest, AFittingPlacedByItsHoleInTheNeighbouringGlassMovesTheOtherWay) {
    TGlassPanel* next = AddGlass(cSide);
    SetPanelSize(*next, 800, 2000);
    // The neighbour's left edge, 10 past the panel's right edge.
    TVMEdgeStraight nextLeft(nullptr, next->LeftEdge(), At(820, 5), At(820, 2005));
    struct TCase {
        TGlassPanel* Owner;
        TEdgeType Side;
        // Where the hole in the neighbouring glass is drawn, its turn and the shift along it.
        TEdge* AdjEdge;
        TVMEdgeStraight* AdjVMEdge;
        double Turn, Shift;
    };
    const std::vector<TCase> cases = {
        // On the panel's right edge, placed from the neighbour's left edge: back by half the
        // holes' span, as the part's cutout is on a right edge.
        {Panel, TEdgeType::etRight, next->LeftEdge(), &nextLeft, 0, -30},
        // On the neighbour's left edge, placed from the panel's right edge: forward by half.
        {next, TEdgeType::etLeft, Panel->RightEdge(), &Edges->Right, 180, 30},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Side));
        TPart* part = NewPart(TPartType::ptGlassClamp, nullptr);
        TCutout& cutout = *part->Cutout();
        ASSERT_NE(part->CutoutAdj(), nullptr);
        cutout.SetCutoutType(TCutoutType::ctHoleDouble);
        part->CutoutAdj()->SetCutoutType(TCutoutType::ctHoleSingle);
        dynamic_cast<TCPHoleDouble&>(*cutout.Properties()).Hole2OffsetAlong().SetValue(60);
        part->SetEdge(EdgeOf(*c.Owner, c.Side));
        ASSERT_EQ(part->EdgeAdj(), c.AdjEdge);
        Position(cutout, TOffsetPosition::opFromTop, 300);
        ASSERT_DOUBLE_EQ(cutout.Height().GetValue(), 60);
        TPlaced placed =
            PlaceByCutout(*c.AdjVMEdge, *part->CutoutAdj(), c.AdjVMEdge->StartPair().front().X(), 1000);
        ASSERT_EQ(placed.Part->Part(), part);
        const TVMVector start = placed.Part->StartPoint();
        TWFPart outline(placed.Part.get());
        std::vector<TXY> expected;
        for (const TXY& p : std::vector<TXY>{{0, -35}, {45, -35}, {45, 35}, {0, 35}}) {
            expected.push_back(Turned(p.X, p.Y, c.Turn));
        }
        ExpectOutline(outline, expected, start.X(), -start.Y() + c.Shift);
    }
}

class WFHandleTest : public WFPartTest {
protected:
    // A handle of the type on the edge with its first hole 40 in from the edge, a second hole
    // 200 along and 150 in, and a third 120 in.
    // Each case's handle (Type, Edge, BarBelow) has the outline Points about the start point.
    template <class TCase>
    void ExpectHandleOutlines(const std::vector<TCase>& ACases) {
        for (const TCase& c : ACases) {
            SCOPED_TRACE(static_cast<int>(c.Type) * 10 + (c.BarBelow ? 1 : 0) + 1000 * static_cast<int>(c.Edge));
            const TWFPart outline = Handle(c.Type, c.Edge, c.BarBelow);
            ExpectOutline(outline, c.Points, Start.X(), -Start.Y());
        }
    }

    TWFPart Handle(THandleType AType, TEdgeType AEdge, bool ABarBelowPull = false) {
        TPart* part = NewPart(TPartType::ptHandle, DesignEdge(AEdge));
        auto& handle = dynamic_cast<TPPHandle&>(*part->Properties());
        handle.SetHandleType(AType);
        handle.SetCentreOnPanel(false);
        handle.SetPositionBarBelowPull(ABarBelowPull);
        TCutout& cutout = handle.Cutout();
        if (auto* holes = dynamic_cast<TCPHoleSingle*>(cutout.Properties())) {
            holes->SetHoleOffsetInwards(TLength(40));
            EXPECT_DOUBLE_EQ(handle.Inset().GetValue(), 40);
        }
        if (auto* two = dynamic_cast<TCPHoleDouble*>(cutout.Properties())) {
            two->Hole2OffsetAlong().SetValue(200);
            two->Hole2OffsetInwards().SetValue(150);
        }
        if (auto* three = dynamic_cast<TCPHoleTriple*>(cutout.Properties())) {
            three->Hole3OffsetInwards().SetValue(120);
        }
        Position(cutout, TOffsetPosition::opFromTop,
                 AEdge == TEdgeType::etNotchLeftVert || AEdge == TEdgeType::etNotchRightVert ? 50 : 1000);
        TVMEdge& vmEdge = VMEdgeOf(AEdge);
        double y = 1000;
        if (AEdge == TEdgeType::etBottom) {
            y = 2005;
        } else if (AEdge == TEdgeType::etNotchLeftVert || AEdge == TEdgeType::etNotchRightVert) {
            y = 1955;
        }
        const double x = AEdge == TEdgeType::etBottom ? 400 : vmEdge.StartPair().front().X();
        Placed.push_back(PlaceByCutout(vmEdge, cutout, x, y));
        Start = Placed.back().Part->StartPoint();
        return TWFPart(Placed.back().Part.get());
    }

    // The panel's edge of the type; the sides of a notch get their bottom corner notched
    // 100 x 100 first.
    TEdge* DesignEdge(TEdgeType AEdge) {
        if (AEdge == TEdgeType::etNotchLeftVert) {
            ShapeCorner(*Panel->BottomLeftCorner(), TCornerType::Notch, 100, 100);
        } else if (AEdge == TEdgeType::etNotchRightVert) {
            ShapeCorner(*Panel->BottomRightCorner(), TCornerType::Notch, 100, 100);
        }
        TEdge* edge = EdgeOf(*Panel, AEdge);
        EXPECT_NE(edge, nullptr);
        return edge;
    }

    // The vector-model edge of the type: a notch's left side runs down from the step at 1905
    // to the bottom at 110, its right side up from the bottom at 710.
    TVMEdge& VMEdgeOf(TEdgeType AEdge) {
        if (AEdge == TEdgeType::etNotchLeftVert) {
            NotchSides.push_back(
                std::make_unique<TVMEdgeStraight>(nullptr, DesignEdge(AEdge), At(110, 1905), At(110, 2005)));
            return *NotchSides.back();
        }
        if (AEdge == TEdgeType::etNotchRightVert) {
            NotchSides.push_back(
                std::make_unique<TVMEdgeStraight>(nullptr, DesignEdge(AEdge), At(710, 2005), At(710, 1905)));
            return *NotchSides.back();
        }
        return Edges->Of(AEdge);
    }

    std::vector<std::unique_ptr<TVMEdgeStraight>> NotchSides;
    std::vector<TPlaced> Placed;
    TVMVector Start;
};

TEST_F(WFHandleTest, OutlinesByHandleTypeOnALeftEdgeAreMirroredAndMovedByHalfThePull) {
    struct TCase {
        THandleType Type;
        bool BarBelow;
        std::vector<TXY> Points;
        // A notch's left side shifts and flips as a left edge does.
        TEdgeType Edge = TEdgeType::etLeft;
    };
    const std::vector<TCase> cases = {
        // A 25 square at the first hole.
        {THandleType::htKnob, false, {{40, 0}, {65, 0}, {65, -25}, {40, -25}, {40, 0}}},
        {THandleType::htThruGlassPull, false, {{40, 0}, {65, 0}, {65, -25}, {40, -25}, {40, 0}}},
        // 25 across and the holes' 200 along, moved by half of it and mirrored.
        {THandleType::htPull, false, {{40, -100}, {65, -100}, {65, -300}, {40, -300}, {40, -100}}},
        // The far hole's 150 across and 25 along.
        {THandleType::htTowelBar, false, {{40, 0}, {190, 0}, {190, -25}, {40, -25}, {40, 0}}},
        // The bar from 12.5 before the first hole to 12.5 past the third, the pull up the side.
        {THandleType::htCombo,
         false,
         {{27.5, -100},
          {172.5, -100},
          {172.5, -125},
          {52.5, -125},
          {52.5, -325},
          {27.5, -325},
          {27.5, -100}}},
        {THandleType::htCombo,
         true,
         {{27.5, -300}, {172.5, -300}, {172.5, -275}, {52.5, -275}, {52.5, -75}, {27.5, -75}, {27.5, -300}}},
        {THandleType::htUndefined, false, {}},
        {THandleType::htKnob, false, {{40, 0}, {65, 0}, {65, -25}, {40, -25}, {40, 0}}, TEdgeType::etNotchLeftVert},
        {THandleType::htPull,
         false,
         {{40, -100}, {65, -100}, {65, -300}, {40, -300}, {40, -100}},
         TEdgeType::etNotchLeftVert},
        {THandleType::htCombo,
         true,
         {{27.5, -300}, {172.5, -300}, {172.5, -275}, {52.5, -275}, {52.5, -75}, {27.5, -75}, {27.5, -300}},
         TEdgeType::etNotchLeftVert},
    };
    ExpectHandleOutlines(cases);
}

TEST_F(WFHandleTest, OnARightEdgeTheOutlineIsTurnedAndMovedBackByHalfThePull) {
    struct TCase {
        THandleType Type;
        bool BarBelow;
        std::vector<TXY> Points;
        // A notch's right side turns and shifts as a right edge does.
        TEdgeType Edge = TEdgeType::etRight;
    };
    const std::vector<TCase> cases = {
        {THandleType::htKnob, false, {{-40, 0}, {-65, 0}, {-65, -25}, {-40, -25}, {-40, 0}}},
        {THandleType::htPull, false, {{-40, 100}, {-65, 100}, {-65, -100}, {-40, -100}, {-40, 100}}},
        {THandleType::htCombo,
         false,
         {{-27.5, 100},
          {-172.5, 100},
          {-172.5, 75},
          {-52.5, 75},
          {-52.5, -125},
          {-27.5, -125},
          {-27.5, 100}}},
        // Bar below the pull: the mirror image of the default about the middle of the pull.
        {THandleType::htCombo,
         true,
         {{-27.5, -100},
          {-172.5, -100},
          {-172.5, -75},
          {-52.5, -75},
          {-52.5, 125},
          {-27.5, 125},
          {-27.5, -100}}},
        {THandleType::htKnob,
         false,
         {{-40, 0}, {-65, 0}, {-65, -25}, {-40, -25}, {-40, 0}},
         TEdgeType::etNotchRightVert},
        {THandleType::htPull,
         false,
         {{-40, 100}, {-65, 100}, {-65, -100}, {-40, -100}, {-40, 100}},
         TEdgeType::etNotchRightVert},
        {THandleType::htCombo,
         false,
         {{-27.5, 100},
          {-172.5, 100},
          {-172.5, 75},
          {-52.5, 75},
          {-52.5, -125},
          {-27.5, -125},
          {-27.5, 100}},
         TEdgeType::etNotchRightVert},
    };
    ExpectHandleOutlines(cases);
}

TEST_F(WFHandleTest, OnABottomEdgeTheOutlineIsOnlyTurned) {
    const TWFPart outline = Handle(THandleType::htPull, TEdgeType::etBottom);
    // (40, 0), (65, 0), (65, 200), (40, 200) turned by -90 degrees: up into the glass, and the
    // pull's length to the left.
    ExpectOutline(outline, {{0, 40}, {0, 65}, {-200, 65}, {-200, 40}, {0, 40}}, Start.X(), -Start.Y());
}

TEST_F(WFPartTest, AChannelAlongABottomEdgeStopsShortOfTheChannelsOfItsNeighbours) {
    TPart* part = NewPart(TPartType::ptChannel, Panel->BottomEdge());
    {
        TVMPart vmPart(nullptr, part, &Edges->Bottom);
        TWFPart outline(&vmPart);
        // 25 wide, along the whole edge from its start, open on the edge side.
        ExpectOutline(outline, {{10, -2005}, {10, -1980}, {810, -1980}, {810, -2005}});
    }
    NewPart(TPartType::ptChannel, Panel->LeftEdge());
    NewPart(TPartType::ptHeadChannel, Panel->RightEdge());
    ASSERT_EQ(Panel->BottomEdge()->PrevEdge(), Panel->LeftEdge());
    ASSERT_EQ(Panel->BottomEdge()->NextEdge(), Panel->RightEdge());
    TVMPart vmPart(nullptr, part, &Edges->Bottom);
    TWFPart outline(&vmPart);
    ExpectOutline(outline, {{35, -2005}, {35, -1980}, {785, -2005 + 25}, {785, -2005}});
}

TEST_F(WFPartTest, AChannelAlongANotchStepStopsShortOfTheChannelsBesideIt) {
    Panel->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
    Panel->BottomRightCorner()->SetCornerType(TCornerType::Notch);
    TEdge* leftStep = EdgeOf(*Panel, TEdgeType::etNotchLeftHorz);
    TEdge* rightStep = EdgeOf(*Panel, TEdgeType::etNotchRightHorz);
    ASSERT_NE(leftStep, nullptr);
    ASSERT_NE(rightStep, nullptr);
    ASSERT_EQ(leftStep->PrevEdge(), Panel->LeftEdge());
    ASSERT_EQ(leftStep->NextEdge()->EdgeType(), TEdgeType::etNotchLeftVert);
    ASSERT_EQ(rightStep->PrevEdge()->EdgeType(), TEdgeType::etNotchRightVert);
    ASSERT_EQ(rightStep->NextEdge(), Panel->RightEdge());
    leftStep->Length().SetValue(100);
    rightStep->Length().SetValue(100);
    for (TEdge* neighbour :
         {Panel->LeftEdge(), leftStep->NextEdge(), rightStep->PrevEdge(), Panel->RightEdge()}) {
        NewPart(TPartType::ptChannel, neighbour);
    }
    // On the left step the channel before it is met at the start, the one after it at the end
    // on the far side; on the right step the other way round.
    TPart* onLeft = NewPart(TPartType::ptChannel, leftStep);
    TVMEdgeStraight left(nullptr, leftStep, At(10, 1905), At(110, 1905));
    TVMPart vmLeft(nullptr, onLeft, &left);
    ExpectOutline(TWFPart(&vmLeft), {{35, -1905}, {35, -1880}, {135, -1880}, {135, -1905}});
    TPart* onRight = NewPart(TPartType::ptChannel, rightStep);
    TVMEdgeStraight right(nullptr, rightStep, At(710, 1905), At(810, 1905));
    TVMPart vmRight(nullptr, onRight, &right);
    ExpectOutline(TWFPart(&vmRight), {{685, -1905}, {685, -1880}, {785, -1880}, {785, -1905}});
}

TEST_F(WFPartTest, AChannelOnASideEdgeRunsItsWholeLengthWhateverItsNeighbours) {
    NewPart(TPartType::ptChannel, Panel->BottomEdge());
    NewPart(TPartType::ptChannel, Panel->TopEdge());
    TPart* part = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    TVMPart vmPart(nullptr, part, &Edges->Left);
    TWFPart outline(&vmPart);
    ExpectOutline(outline, {{10, -5}, {35, -5}, {35, -2005}, {10, -2005}});
}

TEST_F(WFPartTest, AHeadChannelSitsOnTopOfItsEdgeAsAClosedStrip) {
    TPart* part = NewPart(TPartType::ptHeadChannel, Panel->TopEdge());
    auto& headChannel = dynamic_cast<TPPHeadChannel&>(*part->Properties());
    headChannel.SideClearance().OwnAmount().SetValue(2);
    headChannel.DoorClearance().OwnAmount().SetValue(5);
    TVMPart vmPart(nullptr, part, &Edges->Top);
    TWFPart outline(&vmPart);
    // From the edge's right end to its left, 25 above it; a fixed panel is not moved.
    ExpectOutline(outline, {{810, 20}, {810, -5}, {10, -5}, {10, 20}, {810, 20}});
}

TEST_F(WFPartTest, AHeadChannelOnADoorIsMovedByItsClearancesAndRunsOverThePanelsInLine) {
    TGlassPanel* door = AddGlass(cLeftDoor);
    SetPanelSize(*door, 700, 2000);
    ASSERT_EQ(door->LeftJunction()->Angle(), 180);
    // 3 (door clearance 5 less side clearance 2) further off the glass, and over the door's 700
    // and the fixed panel's 800.
    ExpectDoorHeadChannel(door->TopEdge());
}

TEST_F(WFPartTest, AHeadChannelOnATransomPanelIsPlacedAsOnItsLeftDoor) {
    TGlassPanel* door = AddGlass(cLeftDoor);
    SetPanelSize(*door, 700, 2000);
    TTransom* transom = AddTransom(Design(), door);
    TGlassPanel* above = transom->Panel();
    SetPanelSize(*above, 700, 300);
    ASSERT_FALSE(above->IsDoor());
    // The door's clearances, and the run from the door over the fixed panel in line with it.
    ExpectDoorHeadChannel(above->TopEdge());
}

TEST_F(WFPartTest, AHeadChannelAboveThreePanelsInLineRunsOverAllTheirTops) {
    TGlassPanel* second = AddGlass(cSide);
    TGlassPanel* third = AddGlass(cSide);
    SetPanelSize(*second, 600, 2000);
    SetPanelSize(*third, 500, 2000);
    TPart* part = NewPart(TPartType::ptHeadChannel, third->TopEdge());
    TVMEdgeStraight top(nullptr, third->TopEdge(), At(1910, 5), At(1410, 5));
    TVMPart vmPart(nullptr, part, &top);
    TWFPart outline(&vmPart);
    ExpectOutline(outline, {{1910, 20}, {1910, -5}, {10, -5}, {10, 20}, {1910, 20}});
    // A corner breaks the run: only the panels from the corner on are spanned.
    second->LeftJunction()->SetAngle(90);
    TVMPart cornered(nullptr, part, &top);
    TWFPart after(&cornered);
    ExpectOutline(after, {{1910, 20}, {1910, -5}, {810, -5}, {810, 20}, {1910, 20}});
}

TEST_F(WFPartTest, ASliderTrackIsAClosedStripFromItsProperties) {
    struct TCase {
        bool Rectangular, BottomMounted;
        TEdgeType Edge;
    };
    for (const TCase& c : std::vector<TCase>{{true, false, TEdgeType::etTop},
                                             {false, false, TEdgeType::etTop},
                                             {true, true, TEdgeType::etBottom}}) {
        SCOPED_TRACE(std::to_string(c.Rectangular) + std::to_string(c.BottomMounted));
        TPart* part = NewPart(TPartType::ptSliderTrack, EdgeOf(*Panel, c.Edge));
        auto& track = dynamic_cast<TPPSliderTrack&>(*part->Properties());
        track.SetEdge(EdgeOf(*Panel, c.Edge));
        track.SetRectangular(c.Rectangular);
        track.SetProfileHeight(TLength(30));
        track.SetDiameter(TLength(20));
        track.SetOffsetFromTop(TLength(50));
        track.SetBottomMounted(c.BottomMounted);
        const double length = static_cast<double>(track.GetLength());
        ASSERT_GT(length, 0);
        TVMPart vmPart(nullptr, part, &Edges->Of(c.Edge));
        TWFPart outline(&vmPart);
        // The track starts at the panel's frame origin, not at its edge.
        if (!c.BottomMounted) {
            // 50 from the top less half the profile, turned onto the top edge: below its line,
            // running to the right.
            const double x = c.Rectangular ? 35 : 40;
            const double t = c.Rectangular ? 30 : 20;
            ExpectOutline(outline, {{0, -x}, {0, -x - t}, {length, -x - t}, {length, -x}, {0, -x}});
        } else {
            // Under the panel's height, turned onto the bottom edge.
            const double height = Panel->Height().GetValue();
            ExpectOutline(outline, {{0, -30 - height},
                                    {0, -height},
                                    {length, -height},
                                    {length, -30 - height},
                                    {0, -30 - height}});
        }
    }
}

TEST_F(WFPartTest, PartsOfOtherKindsDrawNothing) {
    for (const TPartType type :
         {TPartType::ptMiniClip, TPartType::ptWaterBar, TPartType::ptDoorRoller, TPartType::ptVinylProfile,
          TPartType::ptDoorGuide, TPartType::ptDoorStopper}) {
        SCOPED_TRACE(static_cast<int>(type));
        TPart* part = NewPart(type, Panel->BottomEdge());
        TVMPart vmPart(nullptr, part, &Edges->Bottom);
        TWFPart outline(&vmPart);
        EXPECT_EQ(outline.Vectors().Count(), 0u);
        EXPECT_EQ(outline.Part(), part);
    }
}

TEST_F(WFPartTest, PointsTurnMoveAndFlipAboutTheOrigin) {
    TPart* part = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    TVMPart vmPart(nullptr, part, &Edges->Left);
    TWFPart outline(&vmPart);
    ExpectOutline(outline, {{10, -5}, {35, -5}, {35, -2005}, {10, -2005}});
    // Each point's own sign changes, not a mirror about the first point.
    outline.FlipHorizontal();
    ExpectOutline(outline, {{-10, -5}, {-35, -5}, {-35, -2005}, {-10, -2005}});
    outline.FlipVertical();
    ExpectOutline(outline, {{-10, 5}, {-35, 5}, {-35, 2005}, {-10, 2005}});
    outline.Translate(10, -5, 0);
    ExpectOutline(outline, {{0, 0}, {-25, 0}, {-25, 2000}, {0, 2000}});
    outline.RotateXY(90);
    ExpectOutline(outline, {{0, 0}, {0, 25}, {2000, 25}, {2000, 0}});
    // About the Y axis: X goes into Z.
    outline.RotateXZ(90);
    const TVMVector& far = *outline.Vectors().mGetItem(2);
    EXPECT_NEAR(far.X(), 0, 1e-9);
    EXPECT_NEAR(far.Y(), 25, 1e-9);
    EXPECT_NEAR(far.Z(), 2000, 1e-9);
    outline.Translate(0, 0, -2000);
    EXPECT_NEAR(far.Z(), 0, 1e-9);
}

TEST_F(WFPartTest, PartListOwnsItsPartsAndRefusesIndexesOutsideIt) {
    TPart* channel = NewPart(TPartType::ptChannel, Panel->LeftEdge());
    TPart* clip = NewPart(TPartType::ptMiniClip, Panel->LeftEdge());
    TVMPart vmChannel(nullptr, channel, &Edges->Left);
    TVMPart vmClip(nullptr, clip, &Edges->Left);
    TWFPartList list;
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_THROW(list.mrGetItem(0), EkwDeveloperException);
    EXPECT_THROW(list.Add(nullptr), EkwDeveloperException);
    EXPECT_EQ(list.Add(std::make_unique<TWFPart>(&vmChannel)), 0u);
    EXPECT_EQ(list.Add(std::make_unique<TWFPart>(&vmClip)), 1u);
    EXPECT_EQ(list.mrGetItem(1)->Part(), clip);
    list.mSetItem(0, std::make_unique<TWFPart>(&vmClip));
    EXPECT_EQ(list.mrGetItem(0)->Part(), clip);
    EXPECT_THROW(list.mSetItem(2, std::make_unique<TWFPart>(&vmChannel)), EkwDeveloperException);
    EXPECT_THROW(list.mSetItem(0, nullptr), EkwDeveloperException);
    EXPECT_THROW(TWFPart(nullptr), EkwDeveloperException);
}

// --- a hinge of a measured design, drawn -------------------------------------------------------

class WFDrawnPartTest : public TWithPartMasterLists<TShowerTest> {};

TEST_F(WFDrawnPartTest, AHingeOnTheBottomEdgeIsDrawnOpenAlongThatEdge) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    panel->Glass().Thickness().Assign(0.375, 10);
    TPart* hinge = AddDesignPart(*Shower, TPartType::ptWallHinge, panel->BottomEdge());
    TCutout* cutout = hinge->Cutout();
    ASSERT_NE(cutout, nullptr);
    cutout->SetCutoutType(TCutoutType::ctRectangle);
    auto& notch = dynamic_cast<TCPRectangle&>(*cutout->Properties());
    notch.NotchAlong().SetValue(100);
    notch.NotchInwards().SetValue(20);
    cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
    cutout->SetOffsetPosition(TOffsetPosition::opFromLeft);
    cutout->SetOffsetAmount(TLength(300));
    hinge->SetParent(Shower.get());
    EnterLevelMeasures(*Shower, 2000, 1000);
    { TShowerUpdate update(Shower.get()); }
    ASSERT_TRUE(Shower->IsValid()) << ::testing::PrintToString(AlertMessages(*Shower));
    for (TEdge* edge : {panel->LeftEdge(), panel->BottomEdge(), panel->RightEdge(), panel->TopEdge()}) {
        edge->TightGap().SetOverrideGap(true);
        edge->TightGap().StoredAmount().Assign(0.0, 0.0);
    }
    SetPanelSize(*panel, 1000, 2000);

    pixeltest::TRecordingCanvas canvas;
    DrawWireFrame(canvas, 300, *Shower);
    // The panel's four edges, then the hinge's three sides.
    ASSERT_EQ(canvas.Lines.size(), 7u);
    const std::vector<pixeltest::TLine> hingeLines(canvas.Lines.begin() + 4, canvas.Lines.end());
    // The bottom edge lies on row 247 from column 100 to 200; the hinge is centred 300 along
    // (column 130), 90 wide (9 px) and 60 up into the glass (6 px, seen from 15 degrees above).
    EXPECT_EQ(canvas.Lines[1], (pixeltest::TLine{100, 247, 200, 247}));
    EXPECT_EQ(hingeLines[0].y1, 247);
    EXPECT_EQ(hingeLines[2].y2, 247);
    EXPECT_NEAR((hingeLines[0].x1 + hingeLines[2].x2) / 2.0, 130, 1);
    EXPECT_NEAR(std::abs(hingeLines[0].x1 - hingeLines[2].x2), 9, 1);
    EXPECT_EQ(hingeLines[0].x1, hingeLines[0].x2);
    EXPECT_EQ(hingeLines[1].y1, hingeLines[1].y2);
    EXPECT_NEAR(247 - hingeLines[1].y1, 6, 1);
    EXPECT_EQ(hingeLines[2].x1, hingeLines[2].x2);
}

} // namespace
} // namespace vardell
