#include "business/AutoHardware.h"
#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Exceptions.h"

#include "business/AutoHardwareFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

class AutoHardwareTest : public TAutoHardwareFixture {};

TEST_F(AutoHardwareTest, ADoorOnTheWallHangsOnHingesFromTopAndBottomWithAThirdOneWhenWideOrHeavyEnough) {
    struct TCase {
        const char* What;
        bool Add3rd;
        double MaxWidth;
        double MaxWeight;
        bool Third;
    };
    // The door is about 900 wide and weighs about 40.
    const TCase cases[] = {
        {"narrower and lighter than the limits", true, 1000, 100, false},
        {"wider than the width limit", true, 800, 100, true},
        {"heavier than the weight limit", true, 1000, 10, true},
        {"both limits 0", true, 0, 0, false},
        {"no width limit but too heavy", true, 0, 10, true},
        {"no weight limit but too wide", true, 800, 0, true},
        {"third hinges off", false, 800, 10, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Shower = NewShower();
        SetDefaults();
        GetPartMasterList()->Clear();
        Defaults->GetHardware()->SetHingeAdd3rd(c.Add3rd);
        AddHinge(P::ptWallHinge, cWallHingeId, c.MaxWidth, c.MaxWeight);
        const auto panels = DoorOnTheWall();
        panels[0]->Glass().Weight().Assign(22 / 2.2, 22);
        Select(Shower->PartSeries().HingeWall(), cWallHingeId);
        Recalculate();

        TGlassPanel* door = panels[0];
        ASSERT_GT(door->Width().Value(), 850);
        ASSERT_LT(door->Width().Value(), 950);
        ASSERT_GT(door->Weight().Value(), 20);
        ASSERT_LT(door->Weight().Value(), 100);
        TEdge* hingeSide = door->LeftEdge();
        const auto hinges = PartsOn(hingeSide);
        EXPECT_EQ(hinges.size(), Shower->Parts().Count());
        const std::vector<TPlacement> expected =
            c.Third ? std::vector<TPlacement>{FromTop(200), Centred(), FromBottom(200)}
                    : std::vector<TPlacement>{FromTop(200), FromBottom(200)};
        EXPECT_EQ(Placements(hinges), expected);
        for (const TPart* hinge : hinges) {
            EXPECT_EQ(hinge->PartType(), P::ptWallHinge);
            EXPECT_TRUE(hinge->AutoAdded());
        }
        // Each hinge asks for its clearance at the door's hinge side.
        EXPECT_EQ(ClearanceParts(hingeSide), hinges);
    }
}

TEST_F(AutoHardwareTest, RecalculatingAgainPlacesTheSameHingesAndKeepsTheUsersParts) {
    Defaults->GetHardware()->SetHingeAdd3rd(true);
    AddHinge(P::ptWallHinge, cWallHingeId, 800, 0);
    const auto panels = DoorOnTheWall();
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    TPart* user = AddDesignPart(*Shower, P::ptHandle, panels[0]->RightEdge(), 5, "USER");
    Recalculate();
    const auto first = Placements(PartsOn(panels[0]->LeftEdge()));
    ASSERT_EQ(first.size(), 3U);
    ASSERT_EQ(Shower->Parts().Count(), 4);

    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 4);
    EXPECT_EQ(Shower->Parts()[0], user);
    EXPECT_FALSE(user->AutoAdded());
    EXPECT_EQ(Placements(PartsOn(panels[0]->LeftEdge())), first);
    EXPECT_EQ(ClearanceParts(panels[0]->LeftEdge()), PartsOn(panels[0]->LeftEdge()));
}

TEST_F(AutoHardwareTest, APlacedPartTakesTheShowersDefaultEdgeFinishUnlessTheUserChoseOne) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    const auto panels = DoorOnTheWall();
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    Recalculate();
    // The placement itself sets the finish of the edge it puts a part on.
    TEdge* hingeSide = panels[0]->LeftEdge();
    TEdge* free = panels[0]->RightEdge();
    Shower->Parts().Clear();
    hingeSide->SetFinishType(nullptr);
    free->SetFinishType(nullptr);
    Shower->AutoHardwareEngine().ApplySeries(*Shower);
    ASSERT_NE(hingeSide->FinishType(), nullptr);
    EXPECT_EQ(hingeSide->FinishType()->Id(), cDefaultFinishId);
    EXPECT_EQ(free->FinishType(), nullptr);

    Shower->Parts().Clear();
    auto own = std::make_unique<TGlassEdgeFinishType>();
    own->SetId(9);
    hingeSide->SetFinishType(std::move(own));
    hingeSide->SetFinishOverridden(true);
    Shower->AutoHardwareEngine().ApplySeries(*Shower);
    EXPECT_EQ(PartsOn(hingeSide).size(), 2U);
    ASSERT_NE(hingeSide->FinishType(), nullptr);
    EXPECT_EQ(hingeSide->FinishType()->Id(), 9);
}

TEST_F(AutoHardwareTest, ADoorOnTheGlassHangsOnGlassHingesWithTheirSecondCutoutsOnTheFixedPanel) {
    AddHinge(P::ptGlassHinge, cGlassHingeId, 0, 0);
    const auto panels = DoorOnTheGlass();
    Select(Shower->PartSeries().HingeGlass180(), cGlassHingeId);
    Recalculate();
    TEdge* hingeSide = panels[1]->LeftEdge();
    TEdge* facing = panels[0]->RightEdge();
    const auto hinges = PartsOn(hingeSide);
    EXPECT_EQ(Placements(hinges), (std::vector<TPlacement>{FromTop(200), FromBottom(200)}));
    ASSERT_EQ(hinges.size(), Shower->Parts().Count());
    for (const TPart* hinge : hinges) {
        EXPECT_EQ(hinge->PartType(), P::ptGlassHinge);
        EXPECT_EQ(hinge->EdgeAdj(), facing);
        ASSERT_TRUE(hinge->HasCutoutAdj());
        EXPECT_EQ(hinge->CutoutAdj()->Edge(), facing);
        EXPECT_EQ(hinge->CutoutAdj()->Position(), TCutoutPosition::AlignToAdjacent);
    }
    EXPECT_EQ(ClearanceParts(hingeSide), hinges);
}

TEST_F(AutoHardwareTest, WithoutItsTopGlassHingeADoorGetsNoBottomHingeEither) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    DoorOnTheGlass();
    Select(Shower->PartSeries().HingeGlass180(), cMissingId);
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 0);
}

TEST_F(AutoHardwareTest, AGlassJunctionAtAnotherAngleThanTheSelectedHingeGivesNoHinges) {
    AddHinge(P::ptGlassHinge, cGlassHingeId, 0, 0);
    DoorOnTheGlass();
    Select(Shower->PartSeries().HingeGlass90(), cGlassHingeId);
    Select(Shower->PartSeries().HingeGlass135(), cGlassHingeId);
    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 0);
}

TEST_F(AutoHardwareTest, ClampsAtAHingesHeightAreAlignedToItsCutout) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    const auto panels = DoorOnTheWall();
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    TPart* level = AddDesignPart(*Shower, P::ptWallClamp, panels[1]->RightEdge(), 6, "LEVEL");
    TPart* elsewhere = AddDesignPart(*Shower, P::ptWallClamp, panels[1]->RightEdge(), 7, "ELSEWHERE");
    for (auto [clamp, offset] : {std::pair{level, 200.0}, std::pair{elsewhere, 700.0}}) {
        clamp->Cutout()->SetCutoutType(TCutoutType::ctRectangle);
        clamp->Cutout()->SetPosition(TCutoutPosition::ManuallyPositioned);
        clamp->Cutout()->SetOffsetPosition(TOffsetPosition::opFromBottom);
        clamp->Cutout()->SetOffsetAmount(TLength(offset));
    }
    Recalculate();
    const auto hinges = PartsOn(panels[0]->LeftEdge());
    ASSERT_EQ(Placements(hinges), (std::vector<TPlacement>{FromTop(200), FromBottom(200)}));
    EXPECT_EQ(level->Cutout()->Position(), TCutoutPosition::AlignToCutout);
    EXPECT_EQ(level->Cutout()->AlignToCutout(), hinges[1]->Cutout());
    EXPECT_EQ(elsewhere->Cutout()->Position(), TCutoutPosition::ManuallyPositioned);

    // Placed again, the hinges are new parts: the clamp follows the new bottom hinge.
    Recalculate();
    const auto again = PartsOn(panels[0]->LeftEdge());
    ASSERT_EQ(again.size(), 2U);
    EXPECT_EQ(level->Cutout()->AlignToCutout(), again[1]->Cutout());
}

TEST_F(AutoHardwareTest, APivotDoorOnTheWallHangsOnATopAndABottomPivotLinkedByTheWayItsEdgeLeans) {
    constexpr int cWallPivotId = 30;
    constexpr int cBottomPivotId = 31;
    struct TCase {
        const char* What;
        TOutageType Lean;
        bool TopFollowsBottom;
    };
    const TCase cases[] = {
        {"a plumb hinge side", TOutageType::otNone, false},
        {"a hinge side leaning left", TOutageType::otVertLeft, true},
        {"a hinge side leaning right", TOutageType::otVertRight, false},
    };
    AddPivot(P::ptWallPivot, cWallPivotId);
    AddPivot(P::ptTopBottomPivot, cBottomPivotId);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Shower = NewShower();
        SetDefaults();
        const auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}});
        Shower->SetAutoHardware(false);
        TGlassPanel* door = panels[0];
        door->LeftEdge()->Outage().SetOutageType(c.Lean);
        door->LeftEdge()->Outage().Amount().Assign(10 / 25.4, 10);
        TPartSeries& series = Shower->PartSeries();
        series.SetHingeType(THingeType::htPivot);
        Select(series.PivotWall(), cWallPivotId);
        Select(series.PivotBottom(), cBottomPivotId);
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        EXPECT_TRUE(Shower->AutoHardware());
        ASSERT_EQ(Shower->Parts().Count(), 2);
        const TPart* top = Shower->Parts()[0];
        const TPart* bottom = Shower->Parts()[1];
        EXPECT_EQ(top->Id(), cWallPivotId);
        EXPECT_EQ(top->Edge(), door->TopEdge());
        EXPECT_EQ(bottom->Id(), cBottomPivotId);
        EXPECT_EQ(bottom->Edge(), door->BottomEdge());
        // Measured from the hinge side by the pivot's own offset, not the amount asked for.
        TCutout* aligned = c.TopFollowsBottom ? top->Cutout() : bottom->Cutout();
        TCutout* leading = c.TopFollowsBottom ? bottom->Cutout() : top->Cutout();
        EXPECT_EQ(leading->Position(), TCutoutPosition::ManuallyPositioned);
        EXPECT_EQ(leading->OffsetPosition(), TOffsetPosition::opFromLeft);
        EXPECT_EQ(leading->StoredOffsetAmount().Value(), 60);
        EXPECT_EQ(aligned->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(aligned->AlignToCutout(), leading);
        EXPECT_EQ(ClearanceParts(door->TopEdge()), std::vector<const TPart*>{top});
        EXPECT_EQ(ClearanceParts(door->BottomEdge()), std::vector<const TPart*>{bottom});
    }
}

TEST_F(AutoHardwareTest, APivotDoorUnderAHeadGapGetsOnlyItsBottomPivotAndUnderAFixedTransomATransomPivot) {
    constexpr int cTransomPivotId = 32;
    constexpr int cBottomPivotId = 31;
    AddPivot(P::ptGlassPivot, cTransomPivotId, true);
    AddPivot(P::ptTopBottomPivot, cBottomPivotId);
    for (const TTransomType type : {TTransomType::HeadGap, TTransomType::FixedTransom}) {
        const bool headGap = type == TTransomType::HeadGap;
        SCOPED_TRACE(headGap ? "head gap" : "fixed transom");
        Shower = NewShower();
        SetDefaults();
        const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}});
        TGlassPanel* door = panels[1];
        const TTransom* transom = AddTransom(*Shower, door, nullptr, TTransomPanelPlace::AtTheEnd, type);
        ASSERT_TRUE(door->HasTransom());
        TPartSeries& series = Shower->PartSeries();
        series.SetHingeType(THingeType::htPivot);
        Select(series.PivotTransom(), cTransomPivotId);
        Select(series.PivotBottom(), cBottomPivotId);
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        ASSERT_EQ(Shower->Parts().Count(), headGap ? 1 : 2);
        const TPart* bottom = Shower->Parts()[headGap ? 0 : 1];
        EXPECT_EQ(bottom->Id(), cBottomPivotId);
        EXPECT_EQ(bottom->Edge(), door->BottomEdge());
        if (headGap) {
            EXPECT_EQ(bottom->Cutout()->Position(), TCutoutPosition::ManuallyPositioned);
            EXPECT_EQ(bottom->Cutout()->OffsetPosition(), TOffsetPosition::opFromRight);
            continue;
        }
        const TPart* top = Shower->Parts()[0];
        EXPECT_EQ(top->Id(), cTransomPivotId);
        EXPECT_EQ(top->Edge(), door->TopEdge());
        EXPECT_EQ(top->EdgeAdj(), transom->Panel()->BottomEdge());
        EXPECT_EQ(top->CutoutAdj()->Position(), TCutoutPosition::AlignToAdjacent);
        EXPECT_EQ(top->Cutout()->OffsetPosition(), TOffsetPosition::opFromRight);
        EXPECT_EQ(top->Cutout()->StoredOffsetAmount().Value(), 60);
        EXPECT_EQ(bottom->Cutout()->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(bottom->Cutout()->AlignToCutout(), top->Cutout());
    }
}

TEST_F(AutoHardwareTest, AnEntryPointRefusesADesignOtherThanItsOwn) {
    auto other = NewShower();
    EXPECT_THROW(Shower->AutoHardwareEngine().ApplySeries(*other), EkwDeveloperException);
    EXPECT_THROW(Shower->AutoHardwareEngine().ClearHeadSupport(*other), EkwDeveloperException);
    EXPECT_NO_THROW(Shower->AutoHardwareEngine().ApplySeries(*Shower));
}

} // namespace
} // namespace vardell
