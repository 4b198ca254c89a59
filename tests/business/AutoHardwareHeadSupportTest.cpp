/*
 * Checks what a series' head support, channels and clamps put into a design: the edge each part
 * lands on, which of its clearances an edge's tight gap holds, and the finish the glass edge ends
 * up with. A test adds master parts, lays out panels with their measures, selects series positions
 * and then starts placement, through Recalculate or by calling the engine's ApplySeries. Results
 * are read back in part-list and gap order, so the expected lists also fix the order of placement.
 * Tests that loop over cases begin each pass with a new design, while the master list carries over
 * unless it is cleared.
 */
#include "business/Adjustment.h"
#include "business/AutoHardware.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/Transom.h"

#include "business/AutoHardwareFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

constexpr int cHeadChannelId = 40;
constexpr int cBarId = 41;
constexpr int cChannelId = 42;
constexpr int cLiftAndDropId = 43;
constexpr int cClampId = 44;
// Both finish ids differ from the fixture's default, 3, so the id found on an edge tells which
// rule set it.
constexpr int cChannelFinishId = 5;
constexpr int cUserFinishId = 9;

// Which clearance of its part an edge holds: the part's main clearance is 1, a head channel's
// door clearance 2, a channel's ceiling and floor lift-and-drop clearances 2 and 3.
constexpr int cMain = 1;
// The numbers repeat on purpose: 2 is the door clearance on a head channel but the ceiling
// clearance on a channel. A reference therefore means something only together with its part.
constexpr int cSideClearance = 1;
constexpr int cDoorClearance = 2;
constexpr int cCeilingLiftAndDrop = 2;
constexpr int cFloorLiftAndDrop = 3;

using THS = THeadSupportType;

// Builds designs whose fixed panels, doors and transoms need support at the top, and reads back
// which part and which of its clearances reached each edge.
class AutoHardwareHeadSupportTest : public TAutoHardwareFixture {
protected:
    // The catalogue gets names for both finish ids before the defaults refer to the channel
    // finish.
    void SetUp() override {
        TAutoHardwareFixture::SetUp();
        Catalogue->EdgeFinishes[cChannelFinishId] = "CHN";
        Catalogue->EdgeFinishes[cUserFinishId] = "USR";
        SetChannelFinish();
    }

    // Kept apart from SetUp because NewDesign has to set it again for each fresh design.
    void SetChannelFinish() { Defaults->GetGlass()->SetEdgeFinishIdChannel(cChannelFinishId); }

    // A fresh design with the fixture's defaults.
    void NewDesign() {
        // Replaces the design, so panels, edges and parts taken from the earlier one must not be
        // used afterwards. Master parts are left alone.
        Shower = NewShower();
        SetDefaults();
        SetChannelFinish();
    }

    // Assign takes inches first, then millimetres: 5 goes in as about 0.197 in and 5 mm.
    static void SetAmount(TPartClearance& AClearance, double AMetric) {
        AClearance.OwnAmount().Assign(AMetric / 25.4, AMetric);
    }

    // The type is set before the caller reaches for Properties, whose class depends on it. The
    // caller owns the part, fills it in and then moves it into the master list. The item code
    // follows from the id, so id 40 gives "P40".
    static std::unique_ptr<TPart> NewPart(P AType, int AId) {
        auto part = std::make_unique<TPart>();
        part->SetId(AId);
        part->SetItemCode("P" + std::to_string(AId));
        part->SetPartType(AType);
        return part;
    }

    // A head channel or support bar with its side and door clearances.
    void AddHead(P AType, int AId, double ASide, double ADoor) {
        auto part = NewPart(AType, AId);
        // Head channels and support bars share this properties class, so one helper serves both. A
        // failed ASSERT leaves just this helper; the calling test runs on without the part.
        auto* head = dynamic_cast<TPPHeadChannel*>(part->Properties());
        ASSERT_NE(head, nullptr);
        SetAmount(head->SideClearance(), ASide);
        SetAmount(head->DoorClearance(), ADoor);
        GetPartMasterList()->Add(std::move(part));
    }

    // A channel with its own clearance, and when it is one, its lift-and-drop clearances.
    void AddChannelPart(int AId, double AOwn, bool ALiftAndDrop = false, double ACeiling = 0,
                        double AFloor = 0) {
        auto part = NewPart(P::ptChannel, AId);
        auto* channel = dynamic_cast<TPPChannel*>(part->Properties());
        ASSERT_NE(channel, nullptr);
        // The amounts are set whether or not the channel is a lift-and-drop one; the flag below
        // marks which kind it is.
        SetAmount(channel->Clearance(), AOwn);
        channel->SetIsLiftAndDrop(ALiftAndDrop);
        SetAmount(channel->LiftAndDropClearanceCeiling(), ACeiling);
        SetAmount(channel->LiftAndDropClearanceFloor(), AFloor);
        GetPartMasterList()->Add(std::move(part));
    }

    void AddClampPart(int AId) {
        auto part = NewPart(P::ptWallClamp, AId);
        // The clamp's properties are reached through their cutout base class. The rectangle gives
        // it a cutout to position, and it asks for a clearance of 2.
        auto& clamp = dynamic_cast<TPPCutoutPartProps&>(*part->Properties());
        clamp.Cutout().SetCutoutType(TCutoutType::ctRectangle);
        SetAmount(clamp.Clearance(), 2);
        GetPartMasterList()->Add(std::move(part));
    }

    // The fixture's Select is not enough here, since a head support also has a type. Setting the
    // type is more than storing a value: changing it later takes the old type's parts out of the
    // design, as the clearing tests below show.
    void UseHeadSupport(THeadSupportType AType, int AId) {
        TSeriesHeadSupport& head = Shower->PartSeries().HeadSupport();
        head.SetHeadSupportType(AType);
        head.SetId(AId);
        head.SetSelected(true);
    }

    // Panels left to right, joined as given, their measures entered.
    std::vector<TGlassPanel*> Design(const std::vector<TPanelStep>& APanels) {
        // The panels are complete and measured on return, so a test can select parts and place
        // them straight away.
        auto panels = AddPanels(*Shower, APanels);
        EnterMeasures(2000, 900);
        return panels;
    }

    // Compares the part by address, so two parts made from the same master still count as
    // different. The defaulted comparison is what lets whole vectors of these be compared.
    struct TClearanceOf {
        const TPart* Part;
        int Reference;
        auto operator<=>(const TClearanceOf&) const = default;
    };

    // The part clearances an edge's tight gap holds, in its order.
    static std::vector<TClearanceOf> ClearancesOn(TEdge* AEdge) {
        std::vector<TClearanceOf> result;
        for (const auto& clearance : AEdge->TightGap().Clearances()) {
            // A gap can also hold clearances that come from no part; those are skipped.
            if (const TPartClearance* source = clearance->PartClearance()) {
                result.push_back({source->Part(), source->Reference()});
            }
        }
        return result;
    }

    // An edge without a finish gives -1, which matches none of the finish ids used here.
    static int FinishOf(const TEdge* AEdge) {
        return AEdge->FinishType() != nullptr ? AEdge->FinishType()->Id() : -1;
    }

    std::vector<const TPart*> PartsOfType(P AType) const {
        std::vector<const TPart*> parts;
        for (const auto& part : Shower->Parts()) {
            if (part->PartType() == AType) {
                parts.push_back(part.get());
            }
        }
        return parts;
    }

    // The edges the parts sit on, in part-list order.
    static std::vector<const TEdge*> EdgesOf(const std::vector<const TPart*>& AParts) {
        std::vector<const TEdge*> edges;
        for (const TPart* part : AParts) {
            // A part on no edge adds a null entry, so the result lines up with the part list index
            // by index.
            edges.push_back(part->Edge());
        }
        return edges;
    }
};

// All three junctions are straight, so the panels form one run: a single part on the top of panel
// 2, with its side clearance in all three top gaps.
TEST_F(AutoHardwareHeadSupportTest, ThreePanelsInLineGetOneHeadChannelEndingOnTheLastPanelsTopEdge) {
    AddHead(P::ptHeadChannel, cHeadChannelId, 5, 3);
    const auto panels = Design({{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    UseHeadSupport(THS::hstHeadChannel, cHeadChannelId);
    // The head channel sets the finish of the edges under it even where the user chose one.
    auto own = std::make_unique<TGlassEdgeFinishType>();
    // Finish 9, marked as the user's own below, has to give way to the channel finish, 5.
    own->SetId(cUserFinishId);
    panels[1]->TopEdge()->SetFinishType(std::move(own));
    panels[1]->TopEdge()->SetFinishOverridden(true);
    Recalculate();

    ASSERT_EQ(Shower->Parts().Count(), 1);
    const TPart* channel = Shower->Parts()[0];
    EXPECT_EQ(channel->PartType(), P::ptHeadChannel);
    EXPECT_TRUE(channel->AutoAdded());
    // The part belongs to the last panel of the run; the two before it are tied to it through
    // their clearances alone.
    EXPECT_EQ(channel->Edge(), panels[2]->TopEdge());
    for (TGlassPanel* panel : panels) {
        SCOPED_TRACE(panels.size());
        EXPECT_EQ(ClearancesOn(panel->TopEdge()), (std::vector<TClearanceOf>{{channel, cSideClearance}}));
        EXPECT_EQ(FinishOf(panel->TopEdge()), cChannelFinishId);
        // Nothing reaches the bottoms, as no floor channel is selected.
        EXPECT_TRUE(ClearancesOn(panel->BottomEdge()).empty());
    }
}

// The straight junction keeps panels 0 and 1 in one run, and the 90 degree corner starts another
// for panel 2. That makes two channels, the first ending on panel 1 although it is a door.
TEST_F(AutoHardwareHeadSupportTest, ACornerEndsTheHeadChannelRunAndTheDoorUnderItTakesTheDoorClearance) {
    AddHead(P::ptHeadChannel, cHeadChannelId, 5, 3);
    const auto panels = Design({{cSide, cInline}, {cRightDoor, cInline}, {cReturn, cSquare}});
    // Both angles are checked first, because the split into runs rests on them.
    ASSERT_EQ(panels[1]->LeftJunction()->Angle(), 180);
    ASSERT_EQ(panels[2]->LeftJunction()->Angle(), 90);
    UseHeadSupport(THS::hstHeadChannel, cHeadChannelId);
    Recalculate();

    const auto channels = PartsOfType(P::ptHeadChannel);
    ASSERT_EQ(channels.size(), 2U);
    ASSERT_EQ(Shower->Parts().Count(), 2);
    EXPECT_EQ(EdgesOf(channels), (std::vector<const TEdge*>{panels[1]->TopEdge(), panels[2]->TopEdge()}));
    EXPECT_EQ(ClearancesOn(panels[0]->TopEdge()), (std::vector<TClearanceOf>{{channels[0], cSideClearance}}));
    // The door draws on the same part as the panel beside it, but through the door clearance, 3
    // instead of 5.
    EXPECT_EQ(ClearancesOn(panels[1]->TopEdge()), (std::vector<TClearanceOf>{{channels[0], cDoorClearance}}));
    EXPECT_EQ(ClearancesOn(panels[2]->TopEdge()), (std::vector<TClearanceOf>{{channels[1], cSideClearance}}));
    EXPECT_EQ(FinishOf(panels[0]->TopEdge()), cChannelFinishId);
    // A door is not set into the channel's finish: it keeps the default, 3, while the fixed panels
    // change to 5.
    EXPECT_EQ(FinishOf(panels[1]->TopEdge()), cDefaultFinishId);
    EXPECT_EQ(FinishOf(panels[2]->TopEdge()), cChannelFinishId);
}

// The transom stands in for the two doors below it. The first door leads to the transom's top edge
// and the second must be passed over, or that edge would be covered twice.
TEST_F(AutoHardwareHeadSupportTest, ATransomOverTwoDoorsIsCoveredOnceAndItsSecondDoorIsSkipped) {
    AddHead(P::ptHeadChannel, cHeadChannelId, 5, 3);
    AddChannelPart(cChannelId, 4);
    struct TCase {
        const char* What;
        THeadSupportType Type;
        int Id;
        P PartType;
    };
    const TCase cases[] = {
        {"head channel", THS::hstHeadChannel, cHeadChannelId, P::ptHeadChannel},
        {"ceiling channel", THS::hstChannelSlide, cChannelId, P::ptChannel},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewDesign();
        const auto panels =
            Design({{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
        const TTransom* transom = AddTransom(*Shower, panels[1], panels[2]);
        // Confirms that the second door is recognised as the right one under the transom, which is
        // what the skipping depends on.
        ASSERT_TRUE(panels[2]->IsTransomRightDoor());
        TEdge* transomTop = transom->Panel()->TopEdge();
        UseHeadSupport(c.Type, c.Id);
        // Placement is run on the design directly, without the update bracket that Recalculate
        // opens and closes.
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        const auto parts = PartsOfType(c.PartType);
        // Equal counts mean that no part of another type was placed.
        ASSERT_EQ(parts.size(), Shower->Parts().Count());
        if (c.Type == THS::hstHeadChannel) {
            // One run: its part ends on the last panel; the transom is a fixed panel.
            ASSERT_EQ(parts.size(), 1U);
            // The run goes from panel 0 over the transom to panel 3 without a break, so there is
            // one part.
            EXPECT_EQ(parts[0]->Edge(), panels[3]->TopEdge());
            EXPECT_EQ(ClearancesOn(transomTop), (std::vector<TClearanceOf>{{parts[0], cSideClearance}}));
        } else {
            // A channel on each fixed panel's top and one on the transom's.
            EXPECT_EQ(EdgesOf(parts),
                      (std::vector<const TEdge*>{panels[0]->TopEdge(), transomTop, panels[3]->TopEdge()}));
            // Index 1 is the transom's channel, as the parts follow the row from left to right.
            ASSERT_EQ(parts.size(), 3U);
            EXPECT_EQ(ClearancesOn(transomTop), (std::vector<TClearanceOf>{{parts[1], cMain}}));
        }
        EXPECT_EQ(FinishOf(transomTop), cChannelFinishId);
        for (TGlassPanel* door : {panels[1], panels[2]}) {
            // The doors' own tops lie below the transom, so the head support asks nothing of them.
            EXPECT_TRUE(ClearancesOn(door->TopEdge()).empty());
        }
    }
}

TEST_F(AutoHardwareHeadSupportTest,
       ASupportBarGivesTheDoorsItsDoorClearanceOnlyWhenThereIsOneAndThePanelsBesideThemTheSideClearance) {
    // With 0 the bar has no door clearance and the door's gap must stay empty, not hold an entry
    // of zero. With 3 it holds the bar's second clearance.
    for (const double doorClearance : {0.0, 3.0}) {
        SCOPED_TRACE(doorClearance);
        NewDesign();
        // The bar is added under the same id in both passes but with another door clearance, so
        // the old master has to go first.
        GetPartMasterList()->Clear();
        AddHead(P::ptHeadBar, cBarId, 5, doorClearance);
        const auto panels =
            Design({{cSide, cInline}, {cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
        UseHeadSupport(THS::hstSupportBar, cBarId);
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        ASSERT_EQ(Shower->Parts().Count(), 1);
        const TPart* bar = Shower->Parts()[0];
        EXPECT_EQ(bar->PartType(), P::ptHeadBar);
        // Like a water bar, the support bar sits on no edge. The clearances below are the one sign
        // of which panels it serves.
        EXPECT_EQ(bar->Edge(), nullptr);
        // The first panel stands beside no door.
        EXPECT_TRUE(ClearancesOn(panels[0]->TopEdge()).empty());
        // Panels 1 and 3 stand on either side of the door and take the side clearance, which does
        // not depend on the door clearance.
        EXPECT_EQ(ClearancesOn(panels[1]->TopEdge()), (std::vector<TClearanceOf>{{bar, cSideClearance}}));
        const std::vector<TClearanceOf> atTheDoor = doorClearance > 0
                                                        ? std::vector<TClearanceOf>{{bar, cDoorClearance}}
                                                        : std::vector<TClearanceOf>{};
        EXPECT_EQ(ClearancesOn(panels[2]->TopEdge()), atTheDoor);
        EXPECT_EQ(ClearancesOn(panels[3]->TopEdge()), (std::vector<TClearanceOf>{{bar, cSideClearance}}));
    }
}

TEST_F(AutoHardwareHeadSupportTest, AFixedPanelGetsWallAndFloorChannelsOnlyWhereTheSeriesHasNoClampThere) {
    AddChannelPart(cChannelId, 4);
    struct TCase {
        const char* What;
        bool ClampWall;
        bool ClampFloor;
        // The expected edges in order of placement: left wall, floor, right wall.
        std::vector<TEdgeType> Channels;
    };
    using E = TEdgeType;
    // A selected clamp rules out channels in its own place and no other: a wall clamp removes both
    // side channels and leaves the floor's, a floor clamp does the reverse.
    const TCase cases[] = {
        {"no clamps", false, false, {E::etLeft, E::etBottom, E::etRight}},
        {"a floor clamp", false, true, {E::etLeft, E::etRight}},
        {"a wall clamp", true, false, {E::etBottom}},
        {"both clamps", true, true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewDesign();
        const auto panels = Design({{cSide, cInline}});
        // A lone panel has a wall on each side, so with no clamps it gets three channels, one for
        // each wall and one for the floor.
        ASSERT_TRUE(panels[0]->PrevIsWall());
        ASSERT_TRUE(panels[0]->NextIsWall());
        TPartSeries& series = Shower->PartSeries();
        Select(series.ChannelWall(), cChannelId);
        Select(series.ChannelFloor(), cChannelId);
        // The clamps' parts are missing: the series has them, the design gets none.
        if (c.ClampWall) {
            Select(series.ClampWall(), cMissingId);
        }
        if (c.ClampFloor) {
            Select(series.ClampFloor(), cMissingId);
        }
        Recalculate();

        std::vector<TEdgeType> placed;
        for (const auto& part : Shower->Parts()) {
            EXPECT_EQ(part->PartType(), P::ptChannel);
            // Checked before the edge type is read, since a part may sit on no edge.
            ASSERT_NE(part->Edge(), nullptr);
            placed.push_back(part->Edge()->EdgeType());
            EXPECT_EQ(ClearancesOn(part->Edge()), (std::vector<TClearanceOf>{{part.get(), cMain}}));
            EXPECT_EQ(FinishOf(part->Edge()), cChannelFinishId);
        }
        // With both clamps selected the loop above has nothing to visit, so this comparison with
        // an empty list is what checks that case.
        EXPECT_EQ(placed, c.Channels);
    }
}

TEST_F(AutoHardwareHeadSupportTest,
       ANotchedPanelGetsItsFloorChannelsAlongTheNotchAndNoClearancesUnderAZeroDeductionKit) {
    constexpr int cKitId = 50;
    AddChannelPart(cChannelId, 4);
    auto kit = NewPart(P::ptSliderKit, cKitId);
    auto* kitProperties = dynamic_cast<TPPSliderKit*>(kit->Properties());
    ASSERT_NE(kitProperties, nullptr);
    // Set on the master part once; it takes effect in the pass where the series names the kit.
    kitProperties->SetZeroDeductionsForFixings(true);
    GetPartMasterList()->Add(std::move(kit));
    using E = TEdgeType;
    for (const bool zeroDeductions : {false, true}) {
        SCOPED_TRACE(zeroDeductions);
        NewDesign();
        const auto panels = Design({{TPanelType::SideNotchLeft, cInline}});
        // The notch splits the floor line into three edges, and the test means nothing without it.
        ASSERT_TRUE(panels[0]->HasLeftNotch());
        TPartSeries& series = Shower->PartSeries();
        Select(series.ChannelWall(), cChannelId);
        Select(series.ChannelFloor(), cChannelId);
        if (zeroDeductions) {
            // Naming the kit is the one difference between the passes.
            series.SetSliderKitId(cKitId);
        }
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        std::vector<TEdgeType> placed;
        for (const auto& part : Shower->Parts()) {
            ASSERT_NE(part->Edge(), nullptr);
            placed.push_back(part->Edge()->EdgeType());
            // The channels are placed in both passes. Under the kit their edges hold no clearance,
            // otherwise one each.
            EXPECT_EQ(ClearancesOn(part->Edge()).size(), zeroDeductions ? 0U : 1U);
        }
        // Five channels: the left wall, then the notch's horizontal and vertical edges and the
        // rest of the bottom for the floor, then the right wall.
        EXPECT_EQ(placed, (std::vector<TEdgeType>{E::etLeft, E::etNotchLeftHorz, E::etNotchLeftVert,
                                                  E::etBottom, E::etRight}));
    }
}

TEST_F(AutoHardwareHeadSupportTest, LiftAndDropChannelsAskForTheirCeilingAndFloorClearances) {
    // Its own clearance is 4, the ceiling one 7 and the floor one 9. One part serves both cases
    // below, so the head support's type and not the part's flag decides which clearance is used.
    AddChannelPart(cLiftAndDropId, 4, true, 7, 9);
    struct TCase {
        const char* What;
        THeadSupportType Type;
        int Top;
        int Bottom;
    };
    const TCase cases[] = {
        {"lift and drop", THS::hstChannelLiftAndDrop, cCeilingLiftAndDrop, cFloorLiftAndDrop},
        {"slid in", THS::hstChannelSlide, cMain, cMain},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewDesign();
        const auto panels = Design({{cSide, cInline}});
        // The floor position names the same part as the head support, so the two channels differ
        // only by where they are placed.
        Select(Shower->PartSeries().ChannelFloor(), cLiftAndDropId);
        UseHeadSupport(c.Type, cLiftAndDropId);
        Shower->AutoHardwareEngine().ApplySeries(*Shower);

        const auto channels = PartsOfType(P::ptChannel);
        ASSERT_EQ(channels.size(), 2U);
        ASSERT_EQ(Shower->Parts().Count(), 2);
        // The floor channel goes in before the ceiling one, hence index 0 for the bottom and 1 for
        // the top.
        EXPECT_EQ(EdgesOf(channels),
                  (std::vector<const TEdge*>{panels[0]->BottomEdge(), panels[0]->TopEdge()}));
        EXPECT_EQ(ClearancesOn(panels[0]->BottomEdge()),
                  (std::vector<TClearanceOf>{{channels[0], c.Bottom}}));
        EXPECT_EQ(ClearancesOn(panels[0]->TopEdge()), (std::vector<TClearanceOf>{{channels[1], c.Top}}));
    }
}

TEST_F(AutoHardwareHeadSupportTest, ClearingTheHeadSupportRemovesItsKindOfPartFromTheTopEdgesTheUsersToo) {
    struct TCase {
        const char* What;
        THeadSupportType Type;
        // The part type that belongs to the head support type, and below it another type that has
        // to survive the clearing.
        P Kind;
        P Other;
    };
    const TCase cases[] = {
        {"clamps", THS::hstClamps, P::ptWallClamp, P::ptChannel},
        {"head channel", THS::hstHeadChannel, P::ptHeadChannel, P::ptWallClamp},
        {"ceiling channel", THS::hstChannelSlide, P::ptChannel, P::ptHeadChannel},
        {"lift and drop channel", THS::hstChannelLiftAndDrop, P::ptChannel, P::ptWallClamp},
        {"support bar", THS::hstSupportBar, P::ptHeadBar, P::ptChannel},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewDesign();
        const auto panels = Design({{cSide, cInline}, {cSide, cInline}});
        // Switched off so that the parts under test are the ones added by hand below.
        Shower->SetAutoHardware(false);
        TSeriesHeadSupport& head = Shower->PartSeries().HeadSupport();
        // The old type has to be in place before the parts are added, because the change further
        // down clears by the type it leaves.
        head.SetHeadSupportType(c.Type);
        // Two parts of the right kind on top edges are to go, one the user's and one automatic.
        // Each of the other three differs in one respect: on a side edge, of another kind, or on
        // no edge.
        TPart* users = AddDesignPart(*Shower, c.Kind, panels[0]->TopEdge(), 1, "USER");
        TPart* automatic = AddDesignPart(*Shower, c.Kind, panels[1]->TopEdge(), 2, "AUTO");
        automatic->SetAutoAdded(true);
        const TPart* onTheSide = AddDesignPart(*Shower, c.Kind, panels[1]->RightEdge(), 3, "SIDE");
        const TPart* other = AddDesignPart(*Shower, c.Other, panels[0]->TopEdge(), 4, "OTHER");
        const TPart* loose = AddDesignPart(*Shower, c.Kind, nullptr, 5, "LOOSE");
        ASSERT_EQ(users->Edge(), panels[0]->TopEdge());

        // The user changes the head support: what the old one placed goes first.
        head.SetHeadSupportType(THS::hstNone);
        // The removed parts are looked up by address alone. Do not read through users or automatic
        // from here on.
        EXPECT_EQ(Shower->Parts().IndexOf(users), -1);
        EXPECT_EQ(Shower->Parts().IndexOf(automatic), -1);
        // Five parts less the two on the top edges.
        EXPECT_EQ(Shower->Parts().Count(), 3);
        EXPECT_NE(Shower->Parts().IndexOf(onTheSide), -1);
        EXPECT_NE(Shower->Parts().IndexOf(other), -1);
        EXPECT_NE(Shower->Parts().IndexOf(loose), -1);
    }
}

TEST_F(AutoHardwareHeadSupportTest, ClearingASupportBarAlsoRemovesTheBarItPlacedWithoutAnEdge) {
    AddHead(P::ptHeadBar, cBarId, 5, 3);
    const auto panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    Shower->SetAutoHardware(false);
    UseHeadSupport(THS::hstSupportBar, cBarId);
    // Places the head support even though automatic hardware is off.
    Recalculate();
    ASSERT_EQ(PartsOfType(P::ptHeadBar).size(), 1U);
    // Shows that a clearance was there beforehand, so the empty gaps at the end mean it was
    // removed.
    ASSERT_EQ(ClearancesOn(panels[0]->TopEdge()).size(), 1U);
    // Same kind, same id and also on no edge, so what sets it apart from the placed bar is that it
    // was not added automatically. It must stay.
    const TPart* users = AddDesignPart(*Shower, P::ptHeadBar, nullptr, cBarId, "USER");

    // A change to another type clears the old one just as a change to none does.
    Shower->PartSeries().HeadSupport().SetHeadSupportType(THS::hstHeadChannel);
    EXPECT_EQ(PartsOfType(P::ptHeadBar), std::vector<const TPart*>{users});
    // Its clearances went with it.
    for (TGlassPanel* panel : panels) {
        EXPECT_TRUE(ClearancesOn(panel->TopEdge()).empty());
    }
}

TEST_F(AutoHardwareHeadSupportTest, RecalculatingWithoutAutomaticHardwarePlacesTheHeadSupportOnceEachTime) {
    AddHead(P::ptHeadChannel, cHeadChannelId, 5, 3);
    AddHead(P::ptHeadBar, cBarId, 5, 3);
    AddChannelPart(cChannelId, 4);
    struct TCase {
        const char* What;
        THeadSupportType Type;
        int Id;
        P PartType;
        // How many parts one placement gives: a bar or a head channel serves the whole straight
        // row, while the ceiling channel needs one part for each fixed panel.
        int Parts;
    };
    const TCase cases[] = {
        {"support bar", THS::hstSupportBar, cBarId, P::ptHeadBar, 1},
        {"head channel", THS::hstHeadChannel, cHeadChannelId, P::ptHeadChannel, 1},
        // One channel on the top of each panel that is no door.
        {"ceiling channel", THS::hstChannelSlide, cChannelId, P::ptChannel, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewDesign();
        const auto panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
        Shower->SetAutoHardware(false);
        UseHeadSupport(c.Type, c.Id);
        // A part the user placed stays as it is.
        const TPart* users = AddDesignPart(*Shower, P::ptHandle, panels[1]->RightEdge(), 7, "USER");
        // The first run places the parts and the next two have to replace them. If they were
        // merely added, a support bar would count 1, 2, 3.
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            Recalculate();
            EXPECT_EQ(PartsOfType(c.PartType).size(), c.Parts);
            // The extra one is the user's handle.
            EXPECT_EQ(Shower->Parts().Count(), c.Parts + 1);
            // The handle was there first and keeps its place, since each run adds its own parts
            // behind it.
            EXPECT_EQ(Shower->Parts()[0], users);
            // One clearance after each run: the old part's clearance has to leave the gap together
            // with the part.
            EXPECT_EQ(ClearancesOn(panels[2]->TopEdge()).size(), 1U);
        }
        if (c.Type == THS::hstChannelSlide) {
            EXPECT_EQ(EdgesOf(PartsOfType(P::ptChannel)),
                      (std::vector<const TEdge*>{panels[0]->TopEdge(), panels[2]->TopEdge()}));
        }
    }
}

TEST_F(AutoHardwareHeadSupportTest,
       WithoutAutomaticHardwareCeilingClampsGoOnTheTopsOfThePanelsThatAreNoDoors) {
    AddClampPart(cClampId);
    // With 2 here each fixed panel's top gets two clamps. It is a count and not a length, so both
    // figures are the same.
    Defaults->GetHardware()->GetClampRunElse()->GetValue().Assign(2, 2);
    const auto panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    Shower->SetAutoHardware(false);
    UseHeadSupport(THS::hstClamps, cClampId);
    Recalculate();

    const auto clamps = PartsOfType(P::ptWallClamp);
    ASSERT_EQ(clamps.size(), Shower->Parts().Count());
    // Two for panel 0, then two for panel 2. The door between them is passed over.
    EXPECT_EQ(EdgesOf(clamps), (std::vector<const TEdge*>{panels[0]->TopEdge(), panels[0]->TopEdge(),
                                                          panels[2]->TopEdge(), panels[2]->TopEdge()}));
    EXPECT_TRUE(PartsOn(panels[1]->TopEdge()).empty());
    // Placed again, the same clamps.
    Recalculate();
    // Still 4 and not 8, so the first run's clamps were replaced.
    EXPECT_EQ(PartsOfType(P::ptWallClamp).size(), 4U);
}

TEST_F(AutoHardwareHeadSupportTest, AHeadSupportWhosePartIsMissingOrOfAnotherKindPlacesNothing) {
    AddChannelPart(cChannelId, 4);
    struct TCase {
        const char* What;
        THeadSupportType Type;
        int Id;
    };
    // Two ways to fail: the id has no master part, or it names a channel where a head channel or
    // support bar is needed. In both the engine has to give up without leaving a part or a
    // clearance.
    const TCase cases[] = {
        {"head channel missing", THS::hstHeadChannel, cMissingId},
        {"support bar missing", THS::hstSupportBar, cMissingId},
        {"ceiling channel missing", THS::hstChannelSlide, cMissingId},
        {"a channel as head channel", THS::hstHeadChannel, cChannelId},
        {"a channel as support bar", THS::hstSupportBar, cChannelId},
    };
    // Head supports are placed with automatic hardware on or off, so each case is tried both ways.
    for (const bool automatic : {true, false}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.What);
            SCOPED_TRACE(automatic ? "automatic hardware" : "head support only");
            NewDesign();
            // A fixed panel, a door and a return round a corner, so runs, doors and corners all
            // come up.
            const auto panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cReturn, cSquare}});
            Shower->SetAutoHardware(automatic);
            UseHeadSupport(c.Type, c.Id);
            // Recalculated twice, so that replacing the parts of an earlier run is also tried when
            // that run placed none.
            Recalculate();
            Recalculate();
            EXPECT_EQ(Shower->Parts().Count(), 0);
            for (TGlassPanel* panel : panels) {
                EXPECT_TRUE(ClearancesOn(panel->TopEdge()).empty());
            }
        }
    }
}

} // namespace
} // namespace vardell
