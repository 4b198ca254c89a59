/*
 * Checks which hinges and pivots the automatic hardware engine puts on a shower's doors, where
 * they stand, and what becomes of the user's own parts. A typical test fills the part master list,
 * builds panels in a design, selects catalogue parts by id in that design's part series, and runs
 * the engine through Recalculate or by calling ApplySeries directly. The result is read back from
 * the design: the parts on an edge, their placements, and the parts asking for clearance there.
 * Selections belong to the design but the master list outlasts it, so a loop that makes a new
 * design must select again.
 */
#include "business/AutoHardware.h"
#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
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
#include "business/PanelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Adds to the shared fixture what the clamp tests need: a way to enter clamps as the user would,
// and a before-and-after check of where a clamp stands. The pivot tests further down build on this
// class too.
class AutoHardwareTest : public TAutoHardwareFixture {
protected:
    // A user's wall clamp on AEdge whose rectangular cutout stands AOffset up from the bottom.
    TPart* AddClamp(TEdge* AEdge, int AId, const std::string& AItemCode, double AOffset) {
        // The clamp joins the design's own part list; the returned pointer is just a handle to it.
        TPart* clamp = AddDesignPart(*Shower, P::ptWallClamp, AEdge, AId, AItemCode);
        clamp->Cutout()->SetCutoutType(TCutoutType::ctRectangle);
        // Placed by hand, the clamp has a known start from which the engine may take it over. At
        // 200 it is level with a hinge set 200 from the bottom and gets aligned; at 700 it is
        // level with neither hinge and stays as entered.
        clamp->Cutout()->SetPosition(TCutoutPosition::ManuallyPositioned);
        clamp->Cutout()->SetOffsetPosition(TOffsetPosition::opFromBottom);
        clamp->Cutout()->SetOffsetAmount(TLength(AOffset));
        return clamp;
    }

    // Where a clamp's cutout stands: its offset along its edge and its height in the design.
    struct TStand {
        // Both figures are kept because they come from different places: the offset is the
        // cutout's own amount, the height is worked out in the design's coordinates. A release
        // that preserves one but shifts the other is caught.
        double Offset;
        double Height;
    };
    static TStand StandOf(const TPart& AClamp) {
        TCutout* cutout = AClamp.Cutout();
        return {cutout->GetOffsetAmount().Value(), cutout->GetAbsXY().FY.GetValue()};
    }

    // The clamp's cutout, let go by the cutout it was aligned to, stays where it stood: placed
    // by hand from the bottom.
    static void ExpectReleasedAt(const TPart& AClamp, TStand AStand) {
        // The link must be gone as well as the mode changed: a cutout placed by hand that still
        // pointed at a removed hinge's cutout would fail here.
        TCutout* cutout = AClamp.Cutout();
        EXPECT_EQ(cutout->AlignToCutout(), nullptr);
        EXPECT_EQ(cutout->Position(), TCutoutPosition::ManuallyPositioned);
        EXPECT_EQ(cutout->OffsetPosition(), TOffsetPosition::opFromBottom);
        EXPECT_DOUBLE_EQ(cutout->GetOffsetAmount().Value(), AStand.Offset);
        EXPECT_DOUBLE_EQ(cutout->GetAbsXY().FY.GetValue(), AStand.Height);
    }
};

// A third hinge needs the setting switched on and a door beyond at least one limit, where a limit
// of 0 means no limit. With limits 1000 and 10, the door's width of 900 passes but its weight of
// 40 calls for the third hinge; with 0 and 0 nothing does.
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
        // The same hinge id comes back with other limits in the next case, so the previous entry
        // has to leave the master list first.
        GetPartMasterList()->Clear();
        Defaults->GetHardware()->SetHingeAdd3rd(c.Add3rd);
        AddHinge(P::ptWallHinge, cWallHingeId, c.MaxWidth, c.MaxWeight);
        const auto panels = DoorOnTheWall();
        // The second value is the metric one: roughly 0.9 by 2 m of glass at 22 per square metre
        // gives the weight of about 40 that the cases count on.
        panels[0]->Glass().Weight().Assign(22 / 2.2, 22);
        Select(Shower->PartSeries().HingeWall(), cWallHingeId);
        Recalculate();

        TGlassPanel* door = panels[0];
        // These bounds keep the table meaningful. A width between 850 and 950 lies above the limit
        // of 800 and below 1000, and a weight between 20 and 100 lies above 10 and below 100; a
        // door outside them would give the right count for the wrong reason.
        ASSERT_GT(door->Width().Value(), 850);
        ASSERT_LT(door->Width().Value(), 950);
        ASSERT_GT(door->Weight().Value(), 20);
        ASSERT_LT(door->Weight().Value(), 100);
        TEdge* hingeSide = door->LeftEdge();
        const auto hinges = PartsOn(hingeSide);
        // As many parts on the hinge side as in the whole design means that nothing was placed
        // anywhere else.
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

// With the glass catalogue rounding areas up to 2 decimals, a door placed as 900 x 2000 of
// 25 kg/m2 weighs exactly 45 kg: at a two-hinge limit of 900 mm and 45 kg it hangs on two hinges.
class AutoHardwareWithRoundedAreas : public TWithGlassCatalogue<TAutoHardwareFixture> {};

// Pins down the comparison with the limits: being equal to a limit does not exceed it. The area
// has to be rounded for this, as a stray fraction in the weight would tip the door over 45 and
// bring a third hinge.
TEST_F(AutoHardwareWithRoundedAreas, ADoorJustAtTheTwoHingeLimitsGetsNoThirdHinge) {
    FCatalogue->Settings->GetGlassBlockSettings()->SetRoundToDP(2);
    Defaults->GetHardware()->SetHingeAdd3rd(true);
    AddHinge(P::ptWallHinge, cWallHingeId, 900, 45);
    const auto panels = DoorOnTheWall(); // 900 wide under a 2000 wall
    TGlassPanel* door = panels[0];
    // The factor turns kilograms per square metre into pounds per square foot, so both values
    // describe the same glass.
    door->Glass().Weight().Assign(25 * 0.204816, 25);
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    Recalculate();
    // The width must be exactly the limit. A door even slightly narrower would get two hinges as
    // well, and the boundary would go untested.
    ASSERT_EQ(door->Width().Value(), 900);
    EXPECT_EQ(Placements(PartsOn(door->LeftEdge())),
              (std::vector<TPlacement>{FromTop(200), FromBottom(200)}));

    // Under a width limit a millimetre narrower than the door it needs a third.
    AddHinge(P::ptWallHinge, cWallHingeId + 1, 899, 45);
    // The stricter hinge has its own id, so selecting it is what changes the limits in force. The
    // count of 3 afterwards, not 5, shows that the two earlier hinges were replaced and not added
    // to.
    Select(Shower->PartSeries().HingeWall(), cWallHingeId + 1);
    Recalculate();
    EXPECT_EQ(PartsOn(door->LeftEdge()).size(), 3U);
}

// Automatic hinges are compared by placement because a recalculation makes new ones; the user's
// handle is compared by pointer because that very part has to survive.
TEST_F(AutoHardwareTest, RecalculatingAgainPlacesTheSameHingesAndKeepsTheUsersParts) {
    Defaults->GetHardware()->SetHingeAdd3rd(true);
    // The door, 900 wide, is over the width limit of 800 and the weight is unlimited, so three
    // hinges come. With the user's handle that makes 4 parts, before and after the second run.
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
    // The handle was in the list before any hinge and keeps the first place, as the hinges are
    // removed and added behind it.
    EXPECT_EQ(Shower->Parts()[0], user);
    EXPECT_FALSE(user->AutoAdded());
    EXPECT_EQ(Placements(PartsOn(panels[0]->LeftEdge())), first);
    // Both sides hold pointers to the current hinges, so a clearance request left behind by a
    // replaced hinge would show as a difference.
    EXPECT_EQ(ClearanceParts(panels[0]->LeftEdge()), PartsOn(panels[0]->LeftEdge()));
}

// Runs the placement twice on the same edge: once with no finish there, once with a finish marked
// as the user's choice.
TEST_F(AutoHardwareTest, APlacedPartTakesTheShowersDefaultEdgeFinishUnlessTheUserChoseOne) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    const auto panels = DoorOnTheWall();
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    Recalculate();
    // The placement itself sets the finish of the edge it puts a part on.
    TEdge* hingeSide = panels[0]->LeftEdge();
    TEdge* free = panels[0]->RightEdge();
    // The recalculation has already built the glass and placed hinges. Parts and finishes are now
    // wiped and the engine is called directly, so that whatever finish appears next comes from the
    // placement and not from another step of the recalculation.
    Shower->Parts().Clear();
    hingeSide->SetFinishType(nullptr);
    free->SetFinishType(nullptr);
    Shower->AutoHardwareEngine().ApplySeries(*Shower);
    ASSERT_NE(hingeSide->FinishType(), nullptr);
    EXPECT_EQ(hingeSide->FinishType()->Id(), cDefaultFinishId);
    // The door's other upright edge carries no part and so gets no finish.
    EXPECT_EQ(free->FinishType(), nullptr);

    Shower->Parts().Clear();
    auto own = std::make_unique<TGlassEdgeFinishType>();
    own->SetId(9);
    // The edge takes over the finish object, leaving the local pointer empty, which is why the
    // checks below read it through the edge. The flag set next is what marks the finish as the
    // user's.
    hingeSide->SetFinishType(std::move(own));
    hingeSide->SetFinishOverridden(true);
    Shower->AutoHardwareEngine().ApplySeries(*Shower);
    // Shows that hinges really were placed on this edge; otherwise the finish could have survived
    // simply because nothing happened.
    EXPECT_EQ(PartsOn(hingeSide).size(), 2U);
    ASSERT_NE(hingeSide->FinishType(), nullptr);
    EXPECT_EQ(hingeSide->FinishType()->Id(), 9);
}

// The fixed panel comes first here and the door second, so the door's left edge faces the panel's
// right edge. A hinge belongs to the door's edge and reaches across with a second cutout, which is
// set to follow the adjacent one and has no offset to check.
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

// The bottom hinge depends on the top one being placed, whatever else is available for it.
TEST_F(AutoHardwareTest, WithoutItsTopGlassHingeADoorGetsNoBottomHingeEither) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    DoorOnTheGlass();
    // This id has no entry in the master list, so no top hinge can be made. The wall hinge
    // selected next does exist and can stand in at the bottom where the glass stops short, yet
    // here it must not be placed alone.
    Select(Shower->PartSeries().HingeGlass180(), cMissingId);
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 0);
}

// The hinge is in the master list and selected for two angles, so the empty result can come only
// from the junction being at 180: a selection for 90 or 135 does not stand in for it.
TEST_F(AutoHardwareTest, AGlassJunctionAtAnotherAngleThanTheSelectedHingeGivesNoHinges) {
    AddHinge(P::ptGlassHinge, cGlassHingeId, 0, 0);
    DoorOnTheGlass();
    Select(Shower->PartSeries().HingeGlass90(), cGlassHingeId);
    Select(Shower->PartSeries().HingeGlass135(), cGlassHingeId);
    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 0);
}

// The clamps stand on the far edge of the other panel, so the match is by height across the design
// and not by edge or panel.
TEST_F(AutoHardwareTest, ClampsAtAHingesHeightAreAlignedToItsCutout) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    const auto panels = DoorOnTheWall();
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    TPart* level = AddClamp(panels[1]->RightEdge(), 6, "LEVEL", 200);
    TPart* elsewhere = AddClamp(panels[1]->RightEdge(), 7, "ELSEWHERE", 700);
    Recalculate();
    const auto hinges = PartsOn(panels[0]->LeftEdge());
    ASSERT_EQ(Placements(hinges), (std::vector<TPlacement>{FromTop(200), FromBottom(200)}));
    EXPECT_EQ(level->Cutout()->Position(), TCutoutPosition::AlignToCutout);
    // The placements checked above put the top hinge first, so the second is the bottom one, 200
    // up like the clamp.
    EXPECT_EQ(level->Cutout()->AlignToCutout(), hinges[1]->Cutout());
    EXPECT_EQ(elsewhere->Cutout()->Position(), TCutoutPosition::ManuallyPositioned);

    // Placed again, the hinges are new parts: the clamp follows the new bottom hinge.
    Recalculate();
    const auto again = PartsOn(panels[0]->LeftEdge());
    ASSERT_EQ(again.size(), 2U);
    // This time the clamp started out aligned to a hinge that the recalculation removed, so it had
    // to be let go and then matched again.
    EXPECT_EQ(level->Cutout()->AlignToCutout(), again[1]->Cutout());
}

// Looks at the state between two recalculations: the hinge is deleted directly, so the released
// clamp can be examined before a new hinge takes it up again.
TEST_F(AutoHardwareTest, AClampKeepsItsPlaceWhenTheHingeItIsAlignedToIsFreedAndFollowsTheNextOne) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    const auto panels = DoorOnTheWall();
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    TPart* clamp = AddClamp(panels[1]->RightEdge(), 6, "LEVEL", 200);
    Recalculate();
    const auto hinges = PartsOn(panels[0]->LeftEdge());
    ASSERT_EQ(hinges.size(), 2U);
    ASSERT_EQ(clamp->Cutout()->AlignToCutout(), hinges[1]->Cutout());
    // Must be read before the deletion, while the alignment still decides where the clamp stands.
    const TStand aligned = StandOf(*clamp);

    // Do not use the second pointer in this list after this line. Automatic hardware stays on, so
    // the next recalculation places a new bottom hinge, and the clamp, still at its height, is
    // aligned to that one.
    Shower->Parts().Delete(Shower->Parts().IndexOf(hinges[1]));
    ExpectReleasedAt(*clamp, aligned);

    Recalculate();
    const auto again = PartsOn(panels[0]->LeftEdge());
    ASSERT_EQ(again.size(), 2U);
    EXPECT_EQ(clamp->Cutout()->Position(), TCutoutPosition::AlignToCutout);
    EXPECT_EQ(clamp->Cutout()->AlignToCutout(), again[1]->Cutout());
}

// Differs from the deletion above in that automatic hardware is switched off first: no new hinge
// comes, so the clamp has to stay released for good.
TEST_F(AutoHardwareTest, RemovingTheHingeAClampIsAlignedToByHandLeavesTheClampWhereItWas) {
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    const auto panels = DoorOnTheWall();
    Select(Shower->PartSeries().HingeWall(), cWallHingeId);
    TPart* clamp = AddClamp(panels[1]->RightEdge(), 6, "LEVEL", 200);
    Recalculate();
    const auto hinges = PartsOn(panels[0]->LeftEdge());
    ASSERT_EQ(hinges.size(), 2U);
    ASSERT_EQ(clamp->Cutout()->AlignToCutout(), hinges[1]->Cutout());
    const TStand aligned = StandOf(*clamp);

    // The editor removes an auto-added part by its Index: automatic hardware goes off, then the
    // part leaves the list inside one bracket, which relabels, validates and quotes the design.
    Shower->SetAutoHardware(false);
    TShowerPartList& parts = Shower->Parts();
    parts.BeginUpdate();
    // A part's Index is a label and not its place in the list. The part is found by its label and
    // then turned into the position that Delete takes, both before the list changes.
    parts.Delete(parts.IndexOf(parts.GetItemByIndex(hinges[1]->Index())));
    parts.EndUpdate();
    ExpectReleasedAt(*clamp, aligned);
    EXPECT_EQ(PartsOn(panels[0]->LeftEdge()), (std::vector<const TPart*>{hinges[0]}));

    // Without automatic hardware the recalculation keeps the clamp where the user has it now.
    Recalculate();
    ExpectReleasedAt(*clamp, aligned);
    // The same pointer still being there shows that the remaining hinge was left alone. With
    // automatic hardware on, it would have been replaced and the bottom hinge brought back.
    EXPECT_EQ(PartsOn(panels[0]->LeftEdge()), (std::vector<const TPart*>{hinges[0]}));
}

// One pivot leads, standing at its own offset from the hinge side, and the other is aligned to its
// cutout. The top leads on a plumb edge or one leaning right; on one leaning left the bottom
// leads.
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
        // Switched off so that the check after the call can show that applying the series switches
        // it on again.
        Shower->SetAutoHardware(false);
        TGlassPanel* door = panels[0];
        door->LeftEdge()->Outage().SetOutageType(c.Lean);
        // The same lean of 10 mm, given in inches and in millimetres.
        door->LeftEdge()->Outage().Amount().Assign(10 / 25.4, 10);
        TPartSeries& series = Shower->PartSeries();
        series.SetHingeType(THingeType::htPivot);
        Select(series.PivotWall(), cWallPivotId);
        Select(series.PivotBottom(), cBottomPivotId);
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        EXPECT_TRUE(Shower->AutoHardware());
        ASSERT_EQ(Shower->Parts().Count(), 2);
        // The top pivot joins the list before the bottom one, whichever of them leads.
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
        // A pivot asks for clearance on the edge it sits in, the door's top or bottom, where a
        // hinge asks for it on the hinge side.
        EXPECT_EQ(ClearanceParts(door->TopEdge()), std::vector<const TPart*>{top});
        EXPECT_EQ(ClearanceParts(door->BottomEdge()), std::vector<const TPart*>{bottom});
    }
}

// Under a head gap no top pivot is placed, so the bottom one has nothing to follow and stands at
// its own offset from the hinge side, here the right. Under fixed glass the top pivot leads and
// the bottom follows.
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
        // The bottom pivot is the only part under a head gap, and the second behind the transom
        // pivot otherwise.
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
        // In the transom the second cutout follows the one in the door. In a panel beside the door
        // it is placed by an offset of its own instead, as the glass junction test below shows.
        EXPECT_EQ(top->CutoutAdj()->Position(), TCutoutPosition::AlignToAdjacent);
        EXPECT_EQ(top->Cutout()->OffsetPosition(), TOffsetPosition::opFromRight);
        EXPECT_EQ(top->Cutout()->StoredOffsetAmount().Value(), 60);
        EXPECT_EQ(bottom->Cutout()->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(bottom->Cutout()->AlignToCutout(), top->Cutout());
    }
}

// The top pivots of the series, each its own catalogue part: one per position a door's hinge
// side can choose, glass pivots for the glass junctions.
struct TPivotIds {
    // The ids must stay distinct: the id of the placed part is how the tests tell which selection
    // the engine used, and a shared one would hide a wrong choice.
    static constexpr int Top = 40;
    static constexpr int Wall = 41;
    static constexpr int Left90 = 42;
    static constexpr int Left135 = 43;
    static constexpr int Right90 = 44;
    static constexpr int Right135 = 45;
    static constexpr int Glass180 = 46;
    static constexpr int Bottom = 47;
};

class AutoHardwarePivotTest : public AutoHardwareTest {
protected:
    // The pivots enter the master list once per test, after the base fixture is ready. They stay
    // there for every design a test makes, unlike the selections.
    void SetUp() override {
        AutoHardwareTest::SetUp();
        AddPivot(P::ptTopBottomPivot, TPivotIds::Top);
        AddPivot(P::ptWallPivot, TPivotIds::Wall);
        for (const int id : {TPivotIds::Left90, TPivotIds::Left135, TPivotIds::Right90, TPivotIds::Right135,
                             TPivotIds::Glass180}) {
            AddPivot(P::ptGlassPivot, id);
        }
        AddPivot(P::ptTopBottomPivot, TPivotIds::Bottom);
    }

    // A pivot series with every top position and the bottom pivot selected.
    void SelectPivots() {
        // Works on the current design's series, so it has to be called again after Shower is
        // replaced. The hinge type is part of it, as it makes the doors take pivots and not
        // hinges.
        TPartSeries& series = Shower->PartSeries();
        series.SetHingeType(THingeType::htPivot);
        Select(series.PivotTop(), TPivotIds::Top);
        Select(series.PivotWall(), TPivotIds::Wall);
        Select(series.PivotLeft90(), TPivotIds::Left90);
        Select(series.PivotLeft135(), TPivotIds::Left135);
        Select(series.PivotRight90(), TPivotIds::Right90);
        Select(series.PivotRight135(), TPivotIds::Right135);
        Select(series.PivotGlass180(), TPivotIds::Glass180);
        Select(series.PivotBottom(), TPivotIds::Bottom);
    }

    // A door beside a fixed panel, hinged on the panel's side, the two meeting at AAngle.
    std::vector<TGlassPanel*> DoorHingedOnGlass(bool AHingedLeft, double AAngle) {
        // Either way round, the two panels meet at the first one's right junction, so one angle
        // serves both layouts. The door is the second panel when hinged left and the first when
        // hinged right.
        auto panels = AHingedLeft ? AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}})
                                  : AddPanels(*Shower, {{cRightDoor, cInline}, {cSide, cInline}});
        panels[0]->RightJunction()->SetAngle(AAngle);
        return panels;
    }

    static TPlacement From(TOffsetPosition ASide, double AOffset) {
        return {TCutoutPosition::ManuallyPositioned, ASide, AOffset};
    }
};

// The angle has to match exactly. At 90 and 135 the left and right pivots differ, at 180 both
// sides share one, and at 120 or 150 no neighbouring angle is used instead, which leaves the
// bottom pivot alone.
TEST_F(AutoHardwarePivotTest,
       APivotDoorHingedOnGlassTakesTheTopPivotOfItsJunctionsAngleWithItsSecondCutoutInTheGlass) {
    struct TCase {
        bool HingedLeft;
        double Angle;
        int TopId; // 0: no top pivot
    };
    const TCase cases[] = {
        {true, 90, TPivotIds::Left90},
        {true, 135, TPivotIds::Left135},
        {true, 180, TPivotIds::Glass180},
        {false, 90, TPivotIds::Right90},
        {false, 135, TPivotIds::Right135},
        {false, 180, TPivotIds::Glass180},
        {true, 120, 0},
        {false, 150, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.HingedLeft ? "hinged left" : "hinged right") + " at " +
                     std::to_string(c.Angle));
        Shower = NewShower();
        SetDefaults();
        SelectPivots();
        const auto panels = DoorHingedOnGlass(c.HingedLeft, c.Angle);
        TGlassPanel* door = panels[c.HingedLeft ? 1 : 0];
        TGlassPanel* fixed = panels[c.HingedLeft ? 0 : 1];
        // The angle was set through the first panel. Reading it at the door's hinge side makes
        // sure that it reached the junction the engine has to judge.
        ASSERT_EQ((c.HingedLeft ? door->LeftJunction() : door->RightJunction())->Angle(), c.Angle);
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        const TOffsetPosition side =
            c.HingedLeft ? TOffsetPosition::opFromLeft : TOffsetPosition::opFromRight;
        const TOffsetPosition opposite =
            c.HingedLeft ? TOffsetPosition::opFromRight : TOffsetPosition::opFromLeft;
        const auto onTop = PartsOn(door->TopEdge());
        const auto onBottom = PartsOn(door->BottomEdge());
        ASSERT_EQ(onBottom.size(), 1U);
        const TPart* bottom = onBottom[0];
        EXPECT_EQ(bottom->Id(), TPivotIds::Bottom);
        EXPECT_EQ(ClearanceParts(door->BottomEdge()), onBottom);
        if (c.TopId == 0) {
            // No top pivot for that angle; the bottom one stays where its own offset puts it.
            EXPECT_TRUE(onTop.empty());
            EXPECT_EQ(Shower->Parts().Count(), 1);
            EXPECT_EQ(Placements(onBottom), (std::vector<TPlacement>{From(side, 60)}));
            EXPECT_EQ(bottom->Cutout()->AlignToCutout(), nullptr);
            continue;
        }
        ASSERT_EQ(onTop.size(), 1U);
        const TPart* top = onTop[0];
        EXPECT_EQ(top->Id(), c.TopId);
        EXPECT_EQ(Shower->Parts().Count(), 2);
        EXPECT_EQ(Placements(onTop), (std::vector<TPlacement>{From(side, 60)}));
        EXPECT_EQ(ClearanceParts(door->TopEdge()), onTop);
        // The second cutout sits in the fixed panel's top, measured from its far side.
        EXPECT_EQ(top->EdgeAdj(), fixed->TopEdge());
        const TCutout* second = top->CutoutAdj();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Edge(), fixed->TopEdge());
        EXPECT_EQ(second->Position(), TCutoutPosition::ManuallyPositioned);
        // Hinged left, the door has the glass on its left, so the offset counts from that panel's
        // right end, the one beside the door. Hinged right, it is mirrored.
        EXPECT_EQ(second->OffsetPosition(), opposite);
        EXPECT_EQ(second->StoredOffsetAmount().Value(), 35);
        // Clearance is asked for at the door alone, although the pivot also cuts into the fixed
        // panel.
        EXPECT_TRUE(ClearanceParts(fixed->TopEdge()).empty());
        // The bottom pivot follows the top one but keeps its own position mode.
        EXPECT_EQ(bottom->Cutout()->AlignToCutout(), top->Cutout());
        // The link and the mode are separate: this cutout points at the top one while its mode
        // remains by hand. With the wall or plain top pivot of the next test, the mode changes as
        // well.
        EXPECT_EQ(Placements(onBottom), (std::vector<TPlacement>{From(side, 60)}));
        EXPECT_EQ(top->Cutout()->AlignToCutout(), nullptr);
    }
}

// The ceiling or a header channel outweighs the junction, so the plain top pivot wins on the wall
// and on glass at any angle listed. The first case is the control: with neither of them, the same
// selections give the wall pivot.
TEST_F(AutoHardwarePivotTest,
       APivotDoorToTheCeilingOrUnderAHeaderChannelTakesTheTopPivotWhateverItsHingeSideMeets) {
    constexpr int cHeaderChannelId = 48; // not in the part master: nothing more is placed
    struct TCase {
        const char* What;
        bool Ceiling;
        bool HeaderChannel;
        bool OnGlass;
        bool HingedLeft;
        // Read only for the cases on glass; the wall cases carry 180 without using it.
        double Angle;
        int TopId;
    };
    const TCase cases[] = {
        {"on the wall", false, false, false, true, 180, TPivotIds::Wall},
        {"on the wall to the ceiling", true, false, false, true, 180, TPivotIds::Top},
        {"on glass at 90 to the ceiling", true, false, true, true, 90, TPivotIds::Top},
        {"on glass at 135 under a header channel", false, true, true, false, 135, TPivotIds::Top},
        {"on glass at 180 under a header channel", false, true, true, true, 180, TPivotIds::Top},
        {"on the wall hinged right under a header channel", false, true, false, false, 180, TPivotIds::Top},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Shower = NewShower();
        SetDefaults();
        SelectPivots();
        Shower->SetToCeiling(c.Ceiling);
        if (c.HeaderChannel) {
            TSeriesHeadSupport& headSupport = Shower->PartSeries().HeadSupport();
            headSupport.SetHeadSupportType(THeadSupportType::hstHeadChannel);
            headSupport.SetSelected(true);
            headSupport.SetId(cHeaderChannelId);
            // Guards the setup: were the channel not recognised, the case would be testing an
            // ordinary door.
            ASSERT_TRUE(Shower->PartSeries().HasHeaderChannel());
        }
        std::vector<TGlassPanel*> panels;
        if (c.OnGlass) {
            panels = DoorHingedOnGlass(c.HingedLeft, c.Angle);
        } else {
            panels = c.HingedLeft ? AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}})
                                  : AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}});
        }
        // On glass the door stands second when hinged left, and on the wall second when hinged
        // right, so it is second exactly when both flags agree. Hinged left on the wall, for
        // example, they differ and the door is first.
        TGlassPanel* door = panels[c.HingedLeft == c.OnGlass ? 1 : 0];
        ASSERT_TRUE(door->IsDoor());
        ASSERT_EQ(Shower->ToCeiling(), c.Ceiling);
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        const TOffsetPosition side =
            c.HingedLeft ? TOffsetPosition::opFromLeft : TOffsetPosition::opFromRight;
        const auto onTop = PartsOn(door->TopEdge());
        const auto onBottom = PartsOn(door->BottomEdge());
        ASSERT_EQ(onTop.size(), 1U);
        ASSERT_EQ(onBottom.size(), 1U);
        EXPECT_EQ(Shower->Parts().Count(), 2);
        const TPart* top = onTop[0];
        const TPart* bottom = onBottom[0];
        EXPECT_EQ(top->Id(), c.TopId);
        EXPECT_EQ(bottom->Id(), TPivotIds::Bottom);
        // Not a glass pivot: nothing in the neighbouring glass, and with a plumb hinge side
        // the bottom pivot is aligned to the top one.
        EXPECT_EQ(top->EdgeAdj(), nullptr);
        EXPECT_EQ(Placements(onTop), (std::vector<TPlacement>{From(side, 60)}));
        EXPECT_EQ(bottom->Cutout()->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(bottom->Cutout()->AlignToCutout(), top->Cutout());
        EXPECT_EQ(ClearanceParts(door->TopEdge()), onTop);
        EXPECT_EQ(ClearanceParts(door->BottomEdge()), onBottom);
    }
}

// The top hinge is a glass hinge throughout; the height at which the fixed glass ends decides only
// the bottom one.
TEST_F(AutoHardwareTest, ADoorHingedOnAPanelStoppingShortAboveItsBottomTakesItsBottomHingeUpOrOnTheWall) {
    struct TCase {
        bool HingedLeft;
        double Notch; // the height of the fixed panel's notch beside the door
        bool WallHinge;
    };
    // With the hinge's cutout 90 high and the set-down 200, a panel stopping up to 290 above
    // the door's bottom still takes a glass hinge, raised by what it lacks.
    const TCase cases[] = {
        {true, 50, false},  {true, 250, false},  {true, 300, true},
        {false, 50, false}, {false, 250, false}, {false, 300, true},
    };
    AddHinge(P::ptGlassHinge, cGlassHingeId, 0, 0);
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    // Changes the catalogue entry itself, so once before the loop is enough for all designs.
    // Casting to a reference throws if the entry is of another kind, which fails the test instead
    // of leaving the height unset.
    auto& cutout =
        dynamic_cast<TPPCutoutPartProps&>(*GetPartMasterList()->ItemById(cGlassHingeId)->Properties());
    dynamic_cast<TCPRectangle&>(*cutout.Cutout().Properties()).NotchAlong().Assign(90 / 25.4, 90);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.HingedLeft ? "hinged left" : "hinged right") + ", notch " +
                     std::to_string(c.Notch));
        Shower = NewShower();
        SetDefaults();
        const TPanelType notched = c.HingedLeft ? TPanelType::SideNotchRight : TPanelType::SideNotchLeft;
        const auto panels = c.HingedLeft ? AddPanels(*Shower, {{notched, cInline}, {cLeftDoor, cInline}})
                                         : AddPanels(*Shower, {{cRightDoor, cInline}, {notched, cInline}});
        // The general sizes go in first, so that the notch measures written below are not
        // overwritten by them.
        EnterMeasures(2000, 900);
        for (const auto& measure : Shower->TightMeasures()) {
            const TKind kind = measure->Kind();
            if (measure->IsComposite()) {
                continue;
            }
            // The notch is on one side only, depending on the case, so asking for either kind
            // serves both layouts. The upright measure takes the height under test; the level one
            // is the same 100 throughout.
            if (kind == TKind::tmkNotchRightVert || kind == TKind::tmkNotchLeftVert) {
                measure->StoredLength().Assign(c.Notch / 25.4, c.Notch);
            } else if (kind == TKind::tmkNotchRightHorz || kind == TKind::tmkNotchLeftHorz) {
                measure->StoredLength().Assign(100 / 25.4, 100);
            }
        }
        Select(Shower->PartSeries().HingeGlass180(), cGlassHingeId);
        Select(Shower->PartSeries().HingeWall(), cWallHingeId);
        Recalculate();
        ASSERT_TRUE(Shower->IsValid());

        TGlassPanel* door = panels[c.HingedLeft ? 1 : 0];
        TGlassPanel* fixed = panels[c.HingedLeft ? 0 : 1];
        TEdge* hingeSide = c.HingedLeft ? door->LeftEdge() : door->RightEdge();
        // How far the glass beside the door stops short: the top of its notch above the door's
        // bottom, both from the glass as placed.
        const TEdge* notchTop = fixed->Edges().ItemByType(c.HingedLeft ? TEdgeType::etNotchRightHorz
                                                                       : TEdgeType::etNotchLeftHorz);
        ASSERT_NE(notchTop, nullptr);
        const double shortBy =
            notchTop->GetAbsXY().FY.GetValue() - door->BottomEdge()->GetAbsXY().FY.GetValue();
        // The gap need not equal the notch, as the door's bottom may stand at another height than
        // the panel's. The tolerance of 10 still keeps the cases on their side of 290: 250 stays
        // below 260, and 300 stays above 290.
        ASSERT_GT(shortBy, c.Notch - 10);
        ASSERT_LT(shortBy, c.Notch + 10);

        const auto hinges = PartsOn(hingeSide);
        ASSERT_EQ(hinges.size(), 2U);
        EXPECT_EQ(Shower->Parts().Count(), 2);
        EXPECT_EQ(hinges[0]->Id(), cGlassHingeId);
        EXPECT_EQ(hinges[1]->Id(), c.WallHinge ? cWallHingeId : cGlassHingeId);
        // With a notch of 250 the glass hinge is expected at about 250 + 200 = 450 from the door's
        // bottom. At 300 the wall hinge takes over and goes back to the plain 200, as it needs no
        // glass beside it.
        EXPECT_EQ(Placements(hinges),
                  (std::vector<TPlacement>{FromTop(200), FromBottom(c.WallHinge ? 200 : shortBy + 200)}));
        // A wall hinge has no second cutout in the fixed panel.
        EXPECT_EQ(hinges[1]->EdgeAdj(), c.WallHinge ? nullptr : hinges[0]->EdgeAdj());
        EXPECT_EQ(ClearanceParts(hingeSide), hinges);
    }
}

// An engine belongs to one design, and being handed another is treated as a programming error,
// whether or not that design has anything to place.
TEST_F(AutoHardwareTest, AnEntryPointRefusesADesignOtherThanItsOwn) {
    auto other = NewShower();
    EXPECT_THROW(Shower->AutoHardwareEngine().ApplySeries(*other), EkwDeveloperException);
    EXPECT_THROW(Shower->AutoHardwareEngine().ClearHeadSupport(*other), EkwDeveloperException);
    // The counterpart: the engine accepts its own design, though no panels or selections were
    // added here, so the refusals above are about whose design it is.
    EXPECT_NO_THROW(Shower->AutoHardwareEngine().ApplySeries(*Shower));
}

} // namespace
} // namespace vardell
