// The fittings every door gets last: its handle, the vinyls on its hinge and handle edges, the
// sweep under it and the water bars under the doors, each with the clearance it asks for.
#include "business/AutoHardware.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"

#include "business/AutoHardwareFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// A series position finds its master part by these ids. They keep clear of the fixture's hinge ids
// 10 and 20 and of cMissingId, 99, which has to match no master.
inline constexpr int cHandleId = 40;
inline constexpr int cHingeVinylId = 41;
inline constexpr int cHandleVinylId = 42;
inline constexpr int cSweepId = 43;
inline constexpr int cWaterBarId = 44;
inline constexpr int cKitId = 45;

using TParts = std::vector<const TPart*>;

class AutoHardwareFittingsTest : public TAutoHardwareFixture {
protected:
    // The base set-up runs first, since SetHandleDefaults writes into the same Defaults that the
    // base prepares.
    void SetUp() override {
        TAutoHardwareFixture::SetUp();
        SetHandleDefaults();
    }

    // Handles 1000 from the door's bottom and 75 in from its edge.
    void SetHandleDefaults() {
        // Assign takes the inch figure first and the millimetre figure second, so 1000 goes in as
        // 39.37 in and 1000 mm. The tests read the millimetre figure back and compare it exactly.
        const auto hardware = Defaults->GetHardware();
        hardware->GetHandleOffsetFromBottom().Assign(1000 / 25.4, 1000);
        hardware->GetHandleInsetFromEdge().Assign(75 / 25.4, 75);
    }

    // The type is set before a caller asks for Properties, because the callers cast the properties
    // to the class that belongs to that type. The master list takes ownership; the returned
    // pointer is good until the list is cleared.
    TPart* AddMaster(P AType, int AId, const std::string& ACode) {
        auto part = std::make_unique<TPart>();
        part->SetId(AId);
        part->SetItemCode(ACode);
        part->SetPartType(AType);
        return GetPartMasterList()->Add(std::move(part));
    }

    // A knob: one hole 20 in from the edge until the placement sets its inset.
    void AddHandle(THandleType AType = THandleType::htKnob) {
        // A cast to a reference throws std::bad_cast when the properties are of another class, so
        // a wrong part type stops the test here instead of going on with a null pointer.
        auto& handle = dynamic_cast<TPPHandle&>(*AddMaster(P::ptHandle, cHandleId, "HANDLE")->Properties());
        handle.SetHandleType(AType);
        // The handle type is set before this look at the cutout. A cutout with single-hole
        // properties starts at 20, a figure no test expects, so a placement that left it alone
        // would show. Without such a hole the cutout becomes a plain rectangle and there is
        // nothing to inset.
        if (auto* hole = dynamic_cast<TCPHoleSingle*>(handle.Cutout().Properties())) {
            hole->StoredHoleOffsetInwards().Assign(20 / 25.4, 20);
        } else {
            handle.Cutout().SetCutoutType(TCutoutType::ctRectangle);
        }
    }

    // A vinyl profile (seals and sweeps alike) asking for 3 at its edge.
    void AddVinyl(int AId, const std::string& ACode) {
        // Hinge vinyl, handle vinyl and sweep all have this one part type, so in the tests just
        // their item codes and ids tell them apart.
        auto& vinyl = dynamic_cast<TPPVinylProfile&>(*AddMaster(P::ptVinylProfile, AId, ACode)->Properties());
        vinyl.Clearance().OwnAmount().Assign(3 / 25.4, 3);
    }

    // A water bar asking for 6 at each edge it runs along.
    void AddWaterBar() {
        auto& bar = dynamic_cast<TPPWaterBar&>(*AddMaster(P::ptWaterBar, cWaterBarId, "WB")->Properties());
        bar.Clearance().OwnAmount().Assign(6 / 25.4, 6);
    }

    // Every door fitting in the part master and selected in the series.
    void SelectAllFittings() {
        // Adds five masters on each call, so a test that calls this in a loop clears the master
        // list first.
        AddHandle();
        AddVinyl(cHingeVinylId, "HINGEVINYL");
        AddVinyl(cHandleVinylId, "HANDLEVINYL");
        AddVinyl(cSweepId, "SWEEP");
        AddWaterBar();
        TPartSeries& series = Shower->PartSeries();
        Select(series.DoorHandle(), cHandleId);
        Select(series.DoorVinylHingeSide(), cHingeVinylId);
        Select(series.DoorVinylHandleSide(), cHandleVinylId);
        Select(series.DoorSweep(), cSweepId);
        Select(series.WaterBar(), cWaterBarId);
    }

    // A slider kit in the part master and named by the series; none of its components exist.
    TPPSliderKit& AddKit() {
        // Sets the kit id alone; a test that wants a sliding shower also sets the shower type. The
        // returned properties belong to the master part, so changes made through them must come
        // before the recalculation that is to see them.
        Shower->PartSeries().SetSliderKitId(cKitId);
        return dynamic_cast<TPPSliderKit&>(*AddMaster(P::ptSliderKit, cKitId, "KIT")->Properties());
    }

    // Keeps part-list order, which the tests use to tell the first door's part from the second's.
    // The pointers belong to the design, so fetch them again after a Recalculate instead of
    // keeping the old ones.
    TParts PartsCoded(const std::string& ACode) const {
        TParts parts;
        for (const auto& part : Shower->Parts()) {
            if (part->ItemCode() == ACode) {
                parts.push_back(part.get());
            }
        }
        return parts;
    }

    // A water bar sits on no edge of its own and lists the edges it runs along instead. A part
    // with other properties gives an empty list.
    static std::vector<const TEdge*> BarEdges(const TPart* AWaterBar) {
        std::vector<const TEdge*> edges;
        if (const auto* bar = dynamic_cast<const TPPWaterBar*>(AWaterBar->Properties())) {
            edges.assign(bar->Edges().begin(), bar->Edges().end());
        }
        return edges;
    }

    // Throws std::bad_cast for a part that is no handle, so pass it parts found by the handle's
    // code.
    static double HandleInset(const TPart* AHandle) {
        return dynamic_cast<const TPPHandle&>(*AHandle->Properties()).Inset().Value();
    }
};

// The height comes from the defaults in all four cases, while the inset has two sources. A kit
// inset of 40 replaces the default 75; a kit inset of 0 counts as not given, so 75 stays.
TEST_F(AutoHardwareFittingsTest,
       TheHandleSitsOnTheDoorsHandleEdgeAtTheDefaultHeightAndItsInsetComesFromTheKitWhenItGivesOne) {
    struct TCase {
        const char* What;
        TPanelType Door;
        bool Slider;
        // Read for the slider cases alone, where it is dereferenced without a check, so each of
        // those must hold a value, 0 included.
        std::optional<double> KitInset;
        double Inset;
    };
    const TCase cases[] = {
        {"a swing door hinged left", cLeftDoor, false, std::nullopt, 75},
        {"a swing door hinged right", cRightDoor, false, std::nullopt, 75},
        {"a sliding door whose kit gives an inset", cLeftDoor, true, 40.0, 40},
        {"a sliding door whose kit gives none", cLeftDoor, true, 0.0, 75},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Shower = NewShower();
        SetDefaults();
        SetHandleDefaults();
        // Emptied for each case, because the handle and kit masters are added again below under
        // the same ids.
        GetPartMasterList()->Clear();
        AddHandle();
        if (c.Slider) {
            Shower->SetShowerType(TShowerType::stSlider);
            AddKit().SetDoorHandleInset(*c.KitInset);
        }
        Select(Shower->PartSeries().DoorHandle(), cHandleId);
        // The door stands at the end of the row where its hinge edge meets the wall: hinged left
        // it is panel 0, hinged right it is panel 1.
        const auto panels = c.Door == cLeftDoor
                                ? AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}})
                                : AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}});
        EnterMeasures(2000, 900);
        Recalculate();

        TGlassPanel* door = panels[c.Door == cLeftDoor ? 0 : 1];
        // The handle goes on the edge opposite the hinges, so a door hinged left has it on its
        // right edge.
        TEdge* handleEdge = c.Door == cLeftDoor ? door->RightEdge() : door->LeftEdge();
        const TParts handles = PartsCoded("HANDLE");
        // Stops the test here when no handle was placed, as the lines below index the first one.
        ASSERT_EQ(handles.size(), 1U);
        EXPECT_EQ(handles[0]->Edge(), handleEdge);
        EXPECT_TRUE(handles[0]->AutoAdded());
        EXPECT_EQ(Placements(handles), (std::vector<TPlacement>{FromBottom(1000)}));
        EXPECT_EQ(HandleInset(handles[0]), c.Inset);
        // A handle asks for no clearance.
        EXPECT_TRUE(ClearanceParts(handleEdge).empty());
    }
}

TEST_F(AutoHardwareFittingsTest, AHandleWithoutAHoleIsPlacedWithoutAnInset) {
    // This type takes the rectangle branch of AddHandle. The height of 1000 still applies, but
    // with no hole to move the inset reads 0 and not the default 75.
    AddHandle(THandleType::htUndefined);
    Select(Shower->PartSeries().DoorHandle(), cHandleId);
    const auto panels = DoorOnTheWall();
    Recalculate();
    const TParts handles = PartsCoded("HANDLE");
    ASSERT_EQ(handles.size(), 1U);
    EXPECT_EQ(handles[0]->Edge(), panels[0]->RightEdge());
    EXPECT_EQ(Placements(handles), (std::vector<TPlacement>{FromBottom(1000)}));
    EXPECT_EQ(HandleInset(handles[0]), 0);
}

TEST_F(AutoHardwareFittingsTest,
       ADoorGetsItsVinylsOnItsHingeAndHandleEdgesAndItsSweepBelowEachWithItsClearance) {
    SelectAllFittings();
    const auto panels = DoorOnTheWall();
    Recalculate();
    TGlassPanel* door = panels[0];

    // Handle, vinyls and sweep in that order, then the water bar.
    std::vector<std::string> codes;
    // The part list keeps the order of placement, so comparing the codes also fixes the order in
    // which the fittings are added.
    for (const auto& part : Shower->Parts()) {
        codes.push_back(part->ItemCode());
        EXPECT_TRUE(part->AutoAdded());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"HANDLE", "HINGEVINYL", "HANDLEVINYL", "SWEEP", "WB"}));
    const TParts hingeVinyl = PartsCoded("HINGEVINYL");
    const TParts handleVinyl = PartsCoded("HANDLEVINYL");
    const TParts sweep = PartsCoded("SWEEP");
    const TParts bar = PartsCoded("WB");
    // PartsOn matches a part's own edge. That is why the water bar is absent from the bottom
    // edge's parts below, yet present among that edge's clearances.
    EXPECT_EQ(PartsOn(door->LeftEdge()), hingeVinyl);
    EXPECT_EQ(PartsOn(door->RightEdge()), (TParts{PartsCoded("HANDLE")[0], handleVinyl[0]}));
    EXPECT_EQ(PartsOn(door->BottomEdge()), sweep);
    EXPECT_EQ(ClearanceParts(door->LeftEdge()), hingeVinyl);
    // The handle shares this edge but asks for no clearance, so the vinyl stands alone here.
    EXPECT_EQ(ClearanceParts(door->RightEdge()), handleVinyl);
    // The sweep's clearance comes before the bar's, following the order of placement.
    EXPECT_EQ(ClearanceParts(door->BottomEdge()), (TParts{sweep[0], bar[0]}));
    // The fixed panel gets nothing.
    EXPECT_TRUE(ClearanceParts(panels[1]->BottomEdge()).empty());
    EXPECT_TRUE(PartsOn(panels[1]->BottomEdge()).empty());

    // Recalculated, the design holds the same fittings, each clearance once.
    Recalculate();
    // Five and not ten: a second run must replace the automatic parts of the first, not add to
    // them.
    EXPECT_EQ(Shower->Parts().Count(), 5);
    // Both parts are looked up anew, since sweep and bar above point at parts from before the
    // second run.
    EXPECT_EQ(ClearanceParts(door->BottomEdge()), (TParts{PartsCoded("SWEEP")[0], PartsCoded("WB")[0]}));
    EXPECT_EQ(BarEdges(PartsCoded("WB")[0]), (std::vector<const TEdge*>{door->BottomEdge()}));
}

TEST_F(AutoHardwareFittingsTest, OnlyTheFirstDoorOfAPairGetsVinyls) {
    SelectAllFittings();
    // Leaves the water bar out, so the parts under the doors are the sweeps alone.
    Shower->PartSeries().WaterBar().SetSelected(false);
    const auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cRightDoor, cInline}});
    EnterMeasures(2000, 900);
    Recalculate();
    TGlassPanel* left = panels[0];
    TGlassPanel* right = panels[1];
    // The rule under test depends on this neighbour: a door that follows another door gets no
    // vinyl of its own.
    ASSERT_TRUE(right->PrevIsDoor());

    // The left door: hinged on its left edge, its handle on its right edge.
    EXPECT_EQ(PartsOn(left->LeftEdge()), PartsCoded("HINGEVINYL"));
    ASSERT_EQ(PartsCoded("HINGEVINYL").size(), 1U);
    ASSERT_EQ(PartsCoded("HANDLEVINYL").size(), 1U);
    EXPECT_EQ(PartsCoded("HANDLEVINYL")[0]->Edge(), left->RightEdge());
    // The right door has its handle and sweep but no vinyl.
    const TParts handles = PartsCoded("HANDLE");
    ASSERT_EQ(handles.size(), 2U);
    EXPECT_EQ(handles[0]->Edge(), left->RightEdge());
    // Hinged on its right edge, the second door has its handle on the left, so both handles face
    // each other across the junction between the doors.
    EXPECT_EQ(handles[1]->Edge(), right->LeftEdge());
    EXPECT_EQ(PartsOn(right->LeftEdge()), (TParts{handles[1]}));
    // This is the second door's hinge edge, where a hinge vinyl would sit if the door had one.
    EXPECT_TRUE(PartsOn(right->RightEdge()).empty());
    EXPECT_TRUE(ClearanceParts(right->LeftEdge()).empty());
    EXPECT_TRUE(ClearanceParts(right->RightEdge()).empty());
    // One sweep for each door, in panel order, so index 1 is the right door's.
    EXPECT_EQ(PartsCoded("SWEEP").size(), 2U);
    EXPECT_EQ(PartsOn(right->BottomEdge()), (TParts{PartsCoded("SWEEP")[1]}));
}

TEST_F(AutoHardwareFittingsTest,
       AKitWithoutDeductionsForFixingsTakesTheVinylsClearancesButNotTheSweepsOrTheWaterBars) {
    // The first pass, with deductions, shows that the vinyl clearances are there to be taken away;
    // the second then shows them gone.
    for (const bool zeroDeductions : {false, true}) {
        SCOPED_TRACE(zeroDeductions ? "no deductions for fixings" : "deductions for fixings");
        Shower = NewShower();
        SetDefaults();
        SetHandleDefaults();
        GetPartMasterList()->Clear();
        Shower->SetShowerType(TShowerType::stSlider);
        // Has to follow the Clear above, which would otherwise remove the kit along with the old
        // fittings.
        AddKit().SetZeroDeductionsForFixings(zeroDeductions);
        SelectAllFittings();
        const auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}});
        EnterMeasures(2000, 900);
        Recalculate();
        TGlassPanel* door = panels[0];

        ASSERT_EQ(PartsCoded("HINGEVINYL").size(), 1U);
        ASSERT_EQ(PartsCoded("HANDLEVINYL").size(), 1U);
        // Placed either way; only their clearances go.
        EXPECT_EQ(PartsCoded("HINGEVINYL")[0]->Edge(), door->LeftEdge());
        EXPECT_EQ(PartsCoded("HANDLEVINYL")[0]->Edge(), door->RightEdge());
        // The expected list is empty in the second pass although the vinyl is still on the edge.
        EXPECT_EQ(ClearanceParts(door->LeftEdge()), zeroDeductions ? TParts{} : PartsCoded("HINGEVINYL"));
        EXPECT_EQ(ClearanceParts(door->RightEdge()), zeroDeductions ? TParts{} : PartsCoded("HANDLEVINYL"));
        ASSERT_EQ(PartsCoded("SWEEP").size(), 1U);
        ASSERT_EQ(PartsCoded("WB").size(), 1U);
        // The same in both passes: the sweep and the water bar keep their clearances whatever the
        // kit says.
        EXPECT_EQ(ClearanceParts(door->BottomEdge()), (TParts{PartsCoded("SWEEP")[0], PartsCoded("WB")[0]}));
    }
}

TEST_F(AutoHardwareFittingsTest, TwoDoorsInAStraightLineShareOneWaterBarAndAtAnAngleGetOneEach) {
    // Added once, outside the loop, because the passes change the design and leave the master list
    // as it is.
    AddWaterBar();
    // 180 is a straight line. 135 shows that a bend short of a right angle splits the bar just as
    // 90 does.
    for (const double angle : {180.0, 135.0, 90.0}) {
        SCOPED_TRACE(angle);
        Shower = NewShower();
        SetDefaults();
        Select(Shower->PartSeries().WaterBar(), cWaterBarId);
        const auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cRightDoor, cInline}});
        if (angle != 180) {
            panels[0]->RightJunction()->SetAngle(angle);
        }
        // Guards the case itself: had the junction not taken the angle, the checks below would
        // test another layout.
        ASSERT_EQ(panels[0]->RightJunction()->Angle(), angle);
        EnterMeasures(2000, 900);
        Recalculate();
        ASSERT_TRUE(Shower->IsValid());
        TEdge* leftBottom = panels[0]->BottomEdge();
        TEdge* rightBottom = panels[1]->BottomEdge();

        const TParts bars = PartsCoded("WB");
        // The design holds water bars and nothing else, as no other position is selected.
        EXPECT_EQ(Shower->Parts().Count(), static_cast<int>(bars.size()));
        if (angle == 180) {
            ASSERT_EQ(bars.size(), 1U);
            // One part covers both doors, left edge first, and its clearance is held by both
            // bottom edges.
            EXPECT_EQ(BarEdges(bars[0]), (std::vector<const TEdge*>{leftBottom, rightBottom}));
            EXPECT_EQ(ClearanceParts(leftBottom), bars);
            EXPECT_EQ(ClearanceParts(rightBottom), bars);
        } else {
            ASSERT_EQ(bars.size(), 2U);
            EXPECT_EQ(BarEdges(bars[0]), (std::vector<const TEdge*>{leftBottom}));
            EXPECT_EQ(BarEdges(bars[1]), (std::vector<const TEdge*>{rightBottom}));
            EXPECT_EQ(ClearanceParts(leftBottom), (TParts{bars[0]}));
            EXPECT_EQ(ClearanceParts(rightBottom), (TParts{bars[1]}));
        }
        for (const TPart* bar : bars) {
            // Shared or not, a bar has no edge of its own; it is tied to the doors through its
            // edge list.
            EXPECT_EQ(bar->Edge(), nullptr);
            EXPECT_TRUE(bar->AutoAdded());
        }
    }
}

TEST_F(AutoHardwareFittingsTest, AWaterBarAloneStillFitsTheDoorsAndOneOfAnotherTypeStaysWithoutAnEdge) {
    // A shared bar between two straight doors, a fixed panel, then a door of its own.
    const std::vector<TPanelStep> layout = {
        {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}, {cLeftDoor, cInline}};
    AddWaterBar();
    AddVinyl(cSweepId, "SWEEP");
    // Both masters exist throughout; the loop changes which id the water bar position names, so
    // the second pass puts a vinyl profile where a water bar belongs.
    for (const int id : {cWaterBarId, cSweepId}) {
        const bool waterBar = id == cWaterBarId;
        SCOPED_TRACE(waterBar ? "a water bar" : "a sweep in the water bar's place");
        Shower = NewShower();
        SetDefaults();
        Select(Shower->PartSeries().WaterBar(), id);
        // The water bar position alone must count as a door fitting, even when the part it names
        // is a sweep.
        ASSERT_TRUE(Shower->PartSeries().HasDoorFittings());
        const auto panels = AddPanels(*Shower, layout);
        EnterMeasures(2000, 900);
        Recalculate();
        ASSERT_TRUE(Shower->IsValid());

        // A water bar for each door alone or pair in a line; a part of another type joins the
        // design for every door, as it cannot be shared.
        const TParts bars = PartsCoded(waterBar ? "WB" : "SWEEP");
        // Doors 0 and 1 share a bar and door 3 has its own, which makes 2. Sweeps cannot be
        // shared, so the three doors give 3.
        ASSERT_EQ(bars.size(), waterBar ? 2U : 3U);
        EXPECT_EQ(Shower->Parts().Count(), static_cast<int>(bars.size()));
        for (const TGlassPanel* panel : panels) {
            EXPECT_TRUE(PartsOn(panel->LeftEdge()).empty());
            EXPECT_TRUE(PartsOn(panel->RightEdge()).empty());
        }
        // Panel 2 is the fixed one. It also parts door 3 from the first two, so that door cannot
        // join their bar.
        EXPECT_TRUE(ClearanceParts(panels[2]->BottomEdge()).empty());
        if (waterBar) {
            EXPECT_EQ(BarEdges(bars[0]),
                      (std::vector<const TEdge*>{panels[0]->BottomEdge(), panels[1]->BottomEdge()}));
            EXPECT_EQ(BarEdges(bars[1]), (std::vector<const TEdge*>{panels[3]->BottomEdge()}));
            EXPECT_EQ(ClearanceParts(panels[0]->BottomEdge()), (TParts{bars[0]}));
            EXPECT_EQ(ClearanceParts(panels[1]->BottomEdge()), (TParts{bars[0]}));
            EXPECT_EQ(ClearanceParts(panels[3]->BottomEdge()), (TParts{bars[1]}));
        } else {
            // Not a water bar: the parts stay in the design on no edge and ask for nothing.
            for (const TPart* part : bars) {
                EXPECT_EQ(part->Edge(), nullptr);
                EXPECT_TRUE(part->AutoAdded());
            }
            for (const int door : {0, 1, 3}) {
                EXPECT_TRUE(ClearanceParts(panels[static_cast<size_t>(door)]->BottomEdge()).empty());
            }
        }
    }
}

TEST_F(AutoHardwareFittingsTest, ASeriesWithoutDoorFittingsOrWithMissingPartsFitsNothing) {
    // Gives all five positions a valid id first, so that switching off the selection is the one
    // reason nothing is fitted in the first half.
    SelectAllFittings();
    TPartSeries& series = Shower->PartSeries();
    for (TSeriesPart* position : {&series.DoorHandle(), &series.DoorVinylHingeSide(),
                                  &series.DoorVinylHandleSide(), &series.DoorSweep(), &series.WaterBar()}) {
        position->SetSelected(false);
    }
    const auto panels = DoorOnTheWall();
    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 0);

    for (TSeriesPart* position : {&series.DoorHandle(), &series.DoorVinylHingeSide(),
                                  &series.DoorVinylHandleSide(), &series.DoorSweep(), &series.WaterBar()}) {
        // Now the reverse: the positions are selected, but id 99 has no master part, so nothing
        // can be placed.
        Select(*position, cMissingId);
    }
    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 0);
    // A missing part must leave no clearance behind either, on whichever edge of the door it would
    // have gone.
    for (TEdge* edge : panels[0]->Edges()) {
        EXPECT_TRUE(ClearanceParts(edge).empty());
    }
}

} // namespace
} // namespace vardell
