// The hardware of a sliding design: its kit, the track that becomes its head support, and the
// rollers, bumpers, guide, stopper, wall brackets, standoff fittings and glass brackets placed
// from the kit's parts.
#include "business/Adjustment.h"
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

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Builds small sliding designs, recalculates them and checks which parts appear, in what order, on
// which edges and with what offsets and holes. The shared state is the design in Shower and the
// part master; the series names a kit by id, and the kit names its component parts by id. Each
// test fills the part master first, then adds panels, enters measures and calls Recalculate, and
// only after that reads the placed parts. Table-driven tests call NewSlider for each case, so that
// no part or setting carries over from the case before.
inline constexpr int cKitId = 500;
inline constexpr int cTrackId = 501;
inline constexpr int cRollerId = 502;
inline constexpr int cBumperId = 503;
inline constexpr int cGuideId = 504;
inline constexpr int cStopperId = 505;
inline constexpr int cWallBracketId = 506;
inline constexpr int cStandoffId = 507;
inline constexpr int cLeftBracketId = 508;
inline constexpr int cRightBracketId = 509;

using TCodes = std::vector<std::string>;

// The helpers come in two groups: those that stock the part master before Recalculate, and those
// that read the resulting parts out of Shower. Panels, measures and part ids such as cMissingId
// come from the base fixture.
class AutoHardwareSliderTest : public TAutoHardwareFixture {
protected:
    // Only makes the design a slider and names the kit id. The kit does not exist in the part
    // master until a test calls AddKit or NewSlider.
    void SetUp() override {
        TAutoHardwareFixture::SetUp();
        Shower->SetShowerType(TShowerType::stSlider);
        Shower->PartSeries().SetSliderKitId(cKitId);
    }

    // Assigns both units of a value together, the inch figure being the millimetres divided by
    // 25.4: 12 goes in as about 0.472 and 12. Passing one figure for both would make the two
    // disagree.
    static void SetMetric(TZRValue& AValue, double AMetric) { AValue.Assign(AMetric / 25.4, AMetric); }

    // The list takes ownership of the part, and the pointer returned is only borrowed from it. The
    // type is set before anyone asks for the properties, because callers cast them to the class
    // that belongs to AType.
    TPart* AddMaster(P AType, int AId, const std::string& ACode) {
        auto part = std::make_unique<TPart>();
        part->SetId(AId);
        part->SetItemCode(ACode);
        part->SetPartType(AType);
        return GetPartMasterList()->Add(std::move(part));
    }

    // Casting to a reference makes a mismatch between T and the part's type throw std::bad_cast,
    // which fails the test at once. The part and its properties are dereferenced unchecked, so
    // both must exist.
    template <class T>
    static T& PropertiesOf(TPart* APart) {
        return dynamic_cast<T&>(*APart->Properties());
    }

    // The kit and its track, rollers, guide, stopper and wall bracket: a top-hung round roller
    // inset 40 with a centreline offset of 12, a floor guide with a rectangular cutout inset
    // 30, a track hung from the header. No bumper, standoff fitting or glass bracket.
    // A new sliding design on an empty part master that holds only the kit with its parts;
    // the series names the kit.
    TPPSliderKit& NewSlider() {
        // The slider type and kit id are set again here because SetUp runs once per test, not once
        // per table case. The list is cleared before AddKit adds the same ids again, so references
        // to properties obtained for an earlier case must not be used afterwards.
        Shower = NewShower();
        SetDefaults();
        GetPartMasterList()->Clear();
        Shower->SetShowerType(TShowerType::stSlider);
        Shower->PartSeries().SetSliderKitId(cKitId);
        return AddKit();
    }

    // Returns the kit's properties so that a test can add optional components or redirect an id
    // before recalculating. The design itself is not touched, so AddKit works with the design from
    // SetUp as well as the one from NewSlider.
    TPPSliderKit& AddKit() {
        auto& kit = PropertiesOf<TPPSliderKit>(AddMaster(P::ptSliderKit, cKitId, "KIT"));
        kit.SetHeaderId(cTrackId);
        kit.SetDoorRollerId(cRollerId);
        // The tests expect two rollers on each door with this quantity, whether the design has one
        // door or a pair.
        kit.SetDoorRollerQuantity(4);
        kit.SetDoorGuideId(cGuideId);
        kit.SetDoorStopperId(cStopperId);
        kit.SetWallBracketId(cWallBracketId);
        AddMaster(P::ptSliderTrack, cTrackId, "TRACK");
        auto& roller = PropertiesOf<TPPDoorRoller>(AddMaster(P::ptDoorRoller, cRollerId, "ROLLER"));
        roller.SetHoleInset(40);
        roller.SetCentrelineOffset(12);
        TPart* guide = AddMaster(P::ptDoorGuide, cGuideId, "GUIDE");
        // The cutout type is chosen explicitly, unlike for the bumper and the standoff fitting,
        // whose helpers cast the existing cutout to a single hole.
        PropertiesOf<TPPDoorGuide>(guide).Cutout().SetCutoutType(TCutoutType::ctRectangle);
        PropertiesOf<TPPDoorGuide>(guide).SetCutoutInset(30);
        AddMaster(P::ptDoorStopper, cStopperId, "STOP");
        AddMaster(P::ptSliderWallBracket, cWallBracketId, "WB");
        return kit;
    }

    // These three look the part up by id on each call, so they reach the current case's part even
    // after NewSlider has refilled the list. They need the kit to be in place, since the looked-up
    // part is dereferenced without a check.
    TPPSliderTrack& Track() { return PropertiesOf<TPPSliderTrack>(GetPartMasterList()->ItemById(cTrackId)); }
    TPPDoorRoller& Roller() { return PropertiesOf<TPPDoorRoller>(GetPartMasterList()->ItemById(cRollerId)); }
    TPPDoorGuide& Guide() { return PropertiesOf<TPPDoorGuide>(GetPartMasterList()->ItemById(cGuideId)); }

    // A bumper whose hole lies 60 from its edge, inset 15.
    void AddBumper(TPPSliderKit& AKit) {
        // The kit refers to its components by id only, so the reference can be set before the part
        // with that id exists, as long as both are there when Recalculate runs.
        AKit.SetDoorBottomBumperId(cBumperId);
        auto& bumper = PropertiesOf<TPPDoorRoller>(AddMaster(P::ptDoorRoller, cBumperId, "BUMPER"));
        // A bumper has the same part type and properties class as a roller; this flag and the kit
        // field that names it are what set it apart.
        bumper.SetIsBumber(true);
        bumper.SetHoleInset(15);
        // On a placed bumper the two figures change roles: this 60 turns up as the distance from
        // the top of the door's side, and the inset of 15 as the hole's distance in from that
        // side.
        SetMetric(dynamic_cast<TCPHoleSingle&>(*bumper.Cutout().Properties()).StoredHoleOffsetInwards(), 60);
    }

    // A standoff fitting inset 50 with a 12 hole set down 25 and a centreline offset of 20.
    TPPStandoffFitting& AddStandoff(TPPSliderKit& AKit) {
        // The third fitting stays unconfigured here. The fitting's properties are returned so that
        // a test can switch it on and choose its width limit, inset or centring.
        AKit.SetStandoffFittingId(cStandoffId);
        auto& fitting = PropertiesOf<TPPStandoffFitting>(AddMaster(P::ptStandoffFitting, cStandoffId, "SO"));
        fitting.SetHoleInset(50);
        fitting.SetCentrelineOffset(20);
        auto& hole = dynamic_cast<TCPHoleSingle&>(*fitting.Cutout().Properties());
        SetMetric(hole.HoleDiameter(), 12);
        SetMetric(hole.StoredHoleOffsetInwards(), 25);
        return fitting;
    }

    // Keeps the design's own order and any repeats, so comparing with an expected list checks the
    // sequence and the number of parts as well as which ones are there.
    TCodes Codes() const {
        TCodes codes;
        for (const auto& part : Shower->Parts()) {
            codes.push_back(part->ItemCode());
        }
        return codes;
    }

    // Keeps the order in which the design holds the parts, which lets tests match results to doors
    // or edges by index. The pointers belong to the design, so look the parts up again after
    // another Recalculate. An unknown code gives an empty list.
    std::vector<const TPart*> PartsCoded(const std::string& ACode) const {
        std::vector<const TPart*> parts;
        for (const auto& part : Shower->Parts()) {
            if (part->ItemCode() == ACode) {
                parts.push_back(part.get());
            }
        }
        return parts;
    }

    // Compares addresses, not codes, so a different part with the same item code does not count as
    // a match.
    static bool Holds(const std::vector<const TPart*>& AParts, const TPart* APart) {
        return std::find(AParts.begin(), AParts.end(), APart) != AParts.end();
    }

    // Throws std::bad_cast when the cutout is not a single hole, so call it only where a hole is
    // expected.
    static const TCPHoleSingle& HoleOf(const TCutout& ACutout) {
        return dynamic_cast<const TCPHoleSingle&>(*ACutout.Properties());
    }

    // An expected placement for a part with an explicit offset. It compares equal only to one with
    // the same position mode, reference end and offset, so 40 from the left differs from 40 from
    // the right.
    static TPlacement FromLeft(double AOffset) {
        return {TCutoutPosition::ManuallyPositioned, TOffsetPosition::opFromLeft, AOffset};
    }
    static TPlacement FromRight(double AOffset) {
        return {TCutoutPosition::ManuallyPositioned, TOffsetPosition::opFromRight, AOffset};
    }
};

// Covers the whole path for a pair of doors between two side panels. The expected list follows the
// panels from left to right after the kit and track: bracket, first door's parts, second door's
// parts, bracket.
TEST_F(AutoHardwareSliderTest, ASlidingDesignGetsItsKitTrackRollersGuideAndStopperAndTheTrackAsHeadSupport) {
    AddKit();
    const auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
    EnterMeasures(2000, 900);
    // Establishes that no head support is selected beforehand, so that the selection found after
    // Recalculate must come from placing the track.
    ASSERT_FALSE(Shower->PartSeries().HeadSupport().Selected());
    Recalculate();

    // The first door of the pair has the guide; each door two rollers and a stopper.
    const TCodes expected = {"KIT",  "TRACK",  "WB",     "ROLLER", "ROLLER", "GUIDE",
                             "STOP", "ROLLER", "ROLLER", "STOP",   "WB"};
    EXPECT_EQ(Codes(), expected);
    for (const auto& part : Shower->Parts()) {
        SCOPED_TRACE(part->ItemCode());
        EXPECT_TRUE(part->AutoAdded());
        // Each component carries the id of the kit it came from, while the kit's own part has
        // none.
        EXPECT_EQ(part->KitId(), part->ItemCode() == "KIT" ? std::nullopt : std::optional<int>(cKitId));
    }
    const auto rollers = PartsCoded("ROLLER");
    ASSERT_EQ(rollers.size(), 4U);
    for (int door = 0; door < 2; ++door) {
        // The doors are panels 1 and 2, and the rollers are listed door by door. Door 0 therefore
        // owns rollers 0 and 1, and door 1 owns rollers 2 and 3.
        TGlassPanel* panel = panels[static_cast<size_t>(door + 1)];
        const std::vector<const TPart*> pair{rollers[static_cast<size_t>(2 * door)],
                                             rollers[static_cast<size_t>(2 * door + 1)]};
        EXPECT_EQ(PartsOn(panel->TopEdge()), pair);
        EXPECT_EQ(Placements(pair), (std::vector<TPlacement>{FromLeft(40), FromRight(40)}));
        // The door takes over the centreline offset of the roller that carries it, which AddKit
        // set to 12.
        EXPECT_EQ(static_cast<double>(panel->CentrelineOffset()), 12);
    }
    // The guide on the floor under the first door, measured from its hinge side.
    const auto guides = PartsCoded("GUIDE");
    ASSERT_EQ(guides.size(), 1U);
    EXPECT_EQ(guides[0]->Edge(), panels[1]->BottomEdge());
    EXPECT_EQ(Placements(guides), (std::vector<TPlacement>{FromLeft(30)}));
    // The track hangs from the top of the first panel of the door plane.
    ASSERT_EQ(PartsCoded("TRACK").size(), 1U);
    EXPECT_EQ(PartsCoded("TRACK")[0]->Edge(), panels[0]->TopEdge());
    for (const TPart* stopper : PartsCoded("STOP")) {
        // Stoppers are listed in the design but are not tied to a panel edge.
        EXPECT_EQ(stopper->Edge(), nullptr);
    }

    const TSeriesHeadSupport& headSupport = Shower->PartSeries().HeadSupport();
    EXPECT_EQ(headSupport.HeadSupportType(), THeadSupportType::hstSliderTrack);
    EXPECT_TRUE(headSupport.Selected());
    EXPECT_EQ(headSupport.Id(), cTrackId);
    EXPECT_TRUE(headSupport.IsSpecified());

    // Recalculating places the same parts again.
    Recalculate();
    // The list must still hold 11 codes and not 22: parts added automatically by the first run may
    // not pile up on the second.
    EXPECT_EQ(Codes(), expected);
    EXPECT_EQ(Placements(PartsCoded("ROLLER")),
              (std::vector<TPlacement>{FromLeft(40), FromRight(40), FromLeft(40), FromRight(40)}));
}

// Uses every optional component at once, with a floor-mounted track, and varies only the third
// standoff fitting. With a panel edge of about 900, a limit of 1000 gives two fittings and a limit
// of 800 gives three.
TEST_F(AutoHardwareSliderTest, ADoorBetweenTwoSidePanelsAgainstTheWallsGetsEveryFittingInOrder) {
    struct TCase {
        const char* What;
        double MaxWidthFor3rd;
        bool Centre3rd;
        bool Third;
    };
    // Each side panel's top edge is about 900 long.
    const TCase cases[] = {
        {"narrower than the third fitting's limit", 1000, false, false},
        {"wider, the third fitting inset from the side", 800, false, true},
        {"wider, the third fitting centred", 800, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TPPSliderKit& kit = NewSlider();
        AddBumper(kit);
        TPPStandoffFitting& standoff = AddStandoff(kit);
        // Asking for a third fitting is not enough by itself: the first case has this switched on
        // too and still gets two, because its panel stays under the limit.
        standoff.SetAutoAdd3rdFitting(true);
        standoff.SetMaxWidthFor3rdFitting(c.MaxWidthFor3rd);
        standoff.SetCentre3rdFitting(c.Centre3rd);
        standoff.SetInsetFor3rdFitting(150);
        Track().SetBottomMounted(true);
        SetMetric(Track().DoorClearance().OwnAmount(), 8);
        SetMetric(Track().FixedPanelClearance().OwnAmount(), 5);
        // Chosen to differ from the standoff fitting's 20, so that the side panels' centreline
        // offset shows which of the two parts had the last word.
        Track().SetFixedPanelCentreOffset(30);
        const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
        EnterMeasures(2000, 900);
        Recalculate();

        TGlassPanel* left = panels[0];
        TGlassPanel* door = panels[1];
        TGlassPanel* right = panels[2];
        // The measured edge must lie clearly between the limits 800 and 1000 used by the cases. If
        // a change in clearances moved it past either one, the cases would no longer test what
        // their names say.
        ASSERT_GT(left->TopEdge()->TightLength().Value(), 850);
        ASSERT_LT(left->TopEdge()->TightLength().Value(), 950);
        // Both side panels get the same run of parts, so it is built once and inserted before and
        // after the door's six parts. The full list has 14 codes without third fittings and 16
        // with them.
        TCodes side = {"SO", "SO"};
        if (c.Third) {
            side.push_back("SO");
        }
        side.push_back("WB");
        TCodes expected = {"KIT", "TRACK"};
        expected.insert(expected.end(), side.begin(), side.end());
        expected.insert(expected.end(), {"ROLLER", "ROLLER", "BUMPER", "BUMPER", "GUIDE", "STOP"});
        expected.insert(expected.end(), side.begin(), side.end());
        EXPECT_EQ(Codes(), expected);

        // The track runs along the floor from the left side panel; its door clearance lands
        // on the door's bottom edge and its fixed-panel clearance on the side panels'.
        const TPart* track = PartsCoded("TRACK").at(0);
        EXPECT_EQ(track->Edge(), left->BottomEdge());
        EXPECT_TRUE(Holds(ClearanceParts(door->BottomEdge()), track));
        EXPECT_FALSE(Holds(ClearanceParts(door->TopEdge()), track));
        EXPECT_TRUE(Holds(ClearanceParts(left->BottomEdge()), track));
        EXPECT_TRUE(Holds(ClearanceParts(right->BottomEdge()), track));

        // Two fittings measured from the ends of each side panel's top edge; the third one
        // from the end away from the door, or centred.
        const TPlacement third = c.Centre3rd ? Centred() : FromRight(150);
        const TPlacement rightThird = c.Centre3rd ? Centred() : FromLeft(150);
        std::vector<TPlacement> leftFittings{FromLeft(50), FromRight(50)};
        std::vector<TPlacement> rightFittings{FromLeft(50), FromRight(50)};
        if (c.Third) {
            leftFittings.push_back(third);
            rightFittings.push_back(rightThird);
        }
        EXPECT_EQ(Placements(PartsOn(left->TopEdge())), leftFittings);
        EXPECT_EQ(Placements(PartsOn(right->TopEdge())), rightFittings);
        for (const TPart* fitting : PartsCoded("SO")) {
            const TCPHoleSingle& hole = HoleOf(*fitting->Cutout());
            EXPECT_EQ(hole.HoleDiameter().Value(), 12);
            EXPECT_EQ(hole.StoredHoleOffsetInwards().Value(), 25);
        }
        // A third fitting placed by its inset has its position locked, while the ordinary end
        // fittings do not. The third is the last one on the edge, hence index 2.
        if (c.Third && !c.Centre3rd) {
            EXPECT_TRUE(PartsOn(left->TopEdge()).at(2)->Cutout()->PositionLocked());
            EXPECT_FALSE(PartsOn(left->TopEdge()).at(0)->Cutout()->PositionLocked());
        }
        // The fittings, placed after the track, set the side panels' centreline offset.
        EXPECT_EQ(static_cast<double>(left->CentrelineOffset()), 20);
        EXPECT_EQ(static_cast<double>(right->CentrelineOffset()), 20);
        EXPECT_EQ(static_cast<double>(door->CentrelineOffset()), 12);

        // The bumpers on the door's sides: the hole's offset from the edge becomes its height
        // from the top and the bumper's inset its offset from the edge.
        const auto bumpers = PartsCoded("BUMPER");
        ASSERT_EQ(bumpers.size(), 2U);
        EXPECT_EQ(bumpers[0]->Edge(), door->LeftEdge());
        EXPECT_EQ(bumpers[1]->Edge(), door->RightEdge());
        EXPECT_EQ(Placements(bumpers), (std::vector<TPlacement>{FromTop(60), FromTop(60)}));
        for (const TPart* bumper : bumpers) {
            EXPECT_EQ(HoleOf(*bumper->Cutout()).StoredHoleOffsetInwards().Value(), 15);
        }
        EXPECT_EQ(PartsCoded("GUIDE").at(0)->Edge(), door->BottomEdge());
    }
}

// The bracket is listed with the panel that touches the wall. For a door it comes after the
// rollers and before the guide, and a door that reaches both walls still gets just one.
TEST_F(AutoHardwareSliderTest, APanelAgainstAWallGetsOneWallBracket) {
    struct TCase {
        const char* What;
        std::vector<TPanelStep> Panels;
        bool RightWall;
        TCodes Expected;
    };
    const TCase cases[] = {
        {"a side panel at the left wall and a door at the right wall",
         {{cSide, cInline}, {cLeftDoor, cInline}},
         true,
         {"KIT", "TRACK", "WB", "ROLLER", "ROLLER", "WB", "GUIDE", "STOP"}},
        {"no right wall",
         {{cSide, cInline}, {cLeftDoor, cInline}},
         false,
         {"KIT", "TRACK", "WB", "ROLLER", "ROLLER", "GUIDE", "STOP"}},
        {"a door alone between the walls",
         {{cLeftDoor, cInline}},
         true,
         {"KIT", "TRACK", "ROLLER", "ROLLER", "WB", "GUIDE", "STOP"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewSlider();
        // The right wall has to be settled before Recalculate, which decides there whether the
        // last panel needs a bracket. Removing it drops only that bracket; the one at the left
        // wall stays.
        Shower->SetRightWall(c.RightWall);
        AddPanels(*Shower, c.Panels);
        EnterMeasures(2000, 900);
        Recalculate();
        EXPECT_EQ(Codes(), c.Expected);
    }
}

// Of the four combinations only an outer door with an inside-only roller changes sides. The other
// three show that the roller never turns an inner door outer and that an unrestricted roller
// leaves the door as it was.
TEST_F(AutoHardwareSliderTest, AnInsideOnlyRollerTurnsAnOuterDoorInner) {
    struct TCase {
        const char* What;
        bool InsideOnly;
        bool DoorInner;
        bool ExpectedInner;
    };
    const TCase cases[] = {
        {"inside only, outer door", true, false, true},
        {"inside only, inner door", true, true, true},
        {"any side, outer door", false, false, false},
        {"any side, inner door", false, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewSlider();
        Roller().SetInsideOnlyMount(c.InsideOnly);
        const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        EnterMeasures(2000, 900);
        // Set after the panels exist and before Recalculate. The assertion that follows confirms
        // the starting side took effect, so a later difference can be put down to the roller.
        panels[1]->SetIsInner(c.DoorInner);
        ASSERT_EQ(panels[1]->IsInner(), c.DoorInner);
        Recalculate();
        EXPECT_EQ(panels[1]->IsInner(), c.ExpectedInner);
        // The side panel beside it takes the other side.
        EXPECT_EQ(panels[0]->IsOuter(), c.ExpectedInner);
    }
}

// A return stands off the door plane and is joined to it at a square corner. The bracket may need
// a cutout on the return's top edge, on its side towards the door plane, or on both.
TEST_F(AutoHardwareSliderTest, AReturnAtASquareCornerOfTheDoorPlaneGetsItsGlassBracket) {
    // Main is the placement of the bracket's first cutout, and MainHoleInwards is how far its hole
    // lies in from that edge. An empty Second means the second cutout must stay unpositioned, and
    // SecondHoleInwards is then not read.
    struct THoles {
        TPlacement Main;
        double MainHoleInwards;
        std::optional<TPlacement> Second; // on the return's side towards the door plane
        double SecondHoleInwards;
    };
    // MainOnTop tells which edge of the return carries the first cutout: the top edge, or
    // otherwise the side that meets the door plane. ReturnMeetsTheDoor changes the panels only
    // when the return is on the left.
    struct TCase {
        const char* What;
        bool ReturnOnTheLeft;
        bool ReturnMeetsTheDoor;
        bool UseHoles;
        bool DoubleHole;
        bool Invert;
        bool MainOnTop;
        THoles Expected;
    };
    // Door inset 40, fixed inset 25, set down 50, the second hole 30 further in and 20 lower;
    // 35 for a bracket without holes.
    const TCase cases[] = {
        {"left return, double hole",
         true,
         false,
         true,
         true,
         false,
         true,
         {FromRight(40), 50, FromTop(70), 70}},
        {"left return, double hole, inverted",
         true,
         false,
         true,
         true,
         true,
         true,
         {FromRight(70), 50, FromTop(70), 40}},
        {"right return, double hole",
         false,
         false,
         true,
         true,
         false,
         true,
         {FromLeft(40), 50, FromTop(70), 70}},
        {"right return, double hole, inverting has no effect",
         false,
         false,
         true,
         true,
         true,
         true,
         {FromLeft(40), 50, FromTop(70), 70}},
        {"left return, single hole at a fixed panel",
         true,
         false,
         true,
         false,
         false,
         false,
         {FromTop(50), 25, std::nullopt, 0}},
        {"left return, single hole at a door",
         true,
         true,
         true,
         false,
         false,
         false,
         {FromTop(50), 40, std::nullopt, 0}},
        {"right return without holes",
         false,
         false,
         false,
         false,
         false,
         true,
         {FromLeft(35), 0, std::nullopt, 0}},
    };
    // With a double hole the main one lies 40 along the top and 50 down; the second lies 50 + 20 =
    // 70 from the top and 40 + 30 = 70 in from the side. Inverting a left return swaps the two
    // insets, giving 70 along the top and 40 from the side, and leaves the heights alone. A single
    // hole goes on the side, 50 from the top, and 25 or 40 inwards depending on whether the
    // neighbour is fixed or a door.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TPPSliderKit& kit = NewSlider();
        kit.SetGlassBracket90LeftId(cLeftBracketId);
        kit.SetGlassBracket90RightId(cRightBracketId);
        // Both brackets are stocked with identical settings and different codes, so the code found
        // on the placed part shows which of the kit's two ids was used.
        for (const int id : {cLeftBracketId, cRightBracketId}) {
            auto& bracket = PropertiesOf<TPPSliderGlassBracket>(
                AddMaster(P::ptSliderGlassBracket, id, id == cLeftBracketId ? "GBL" : "GBR"));
            bracket.SetUseHoles(c.UseHoles);
            bracket.SetDoubleHole(c.DoubleHole);
            bracket.SetInvertHolesWhenLeftReturn(c.Invert);
            bracket.SetHoleDiameter(14);
            bracket.SetHoleDoorInset(40);
            bracket.SetHoleFixedInset(25);
            bracket.SetHoleSetDown(50);
            bracket.SetHole2InsetFromHole1(30);
            bracket.SetHole2SetDownFromHole1(20);
            bracket.SetCutoutInset(35);
        }
        // In the right-hand layout the return always follows the door. In both layouts the square
        // junction is given with the second panel of the corner.
        const TPanelType beside = c.ReturnMeetsTheDoor ? cLeftDoor : cSide;
        const auto panels =
            c.ReturnOnTheLeft
                ? AddPanels(*Shower, {{cReturn, cInline}, {beside, cSquare}, {cRightDoor, cInline}})
                : AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cReturn, cSquare}});
        EnterMeasures(2000, 900);
        TGlassPanel* ret = c.ReturnOnTheLeft ? panels[0] : panels[2];
        // Guards the setup: if the return counted as part of the door plane, there would be no
        // corner bracket to test.
        ASSERT_FALSE(ret->OnADoorPlane());
        Recalculate();

        const auto brackets = PartsCoded(c.ReturnOnTheLeft ? "GBL" : "GBR");
        ASSERT_EQ(brackets.size(), 1U);
        EXPECT_TRUE(PartsCoded(c.ReturnOnTheLeft ? "GBR" : "GBL").empty());
        const TPart* bracket = brackets[0];
        EXPECT_EQ(bracket->KitId(), std::optional<int>(cKitId));
        // A return on the left meets the door plane with its right edge, and one on the right with
        // its left edge.
        TEdge* side = c.ReturnOnTheLeft ? ret->RightEdge() : ret->LeftEdge();
        EXPECT_EQ(bracket->Edge(), c.MainOnTop ? ret->TopEdge() : side);
        EXPECT_EQ(Placements(brackets), std::vector<TPlacement>{c.Expected.Main});
        const auto& properties = dynamic_cast<const TPPSliderGlassBracket&>(*bracket->Properties());
        // A bracket without holes has no hole diameter or inward distance to compare, so only its
        // placement is checked; the 0 in that table row is a filler.
        if (c.UseHoles) {
            const TCPHoleSingle& hole = HoleOf(properties.Cutout());
            EXPECT_EQ(hole.HoleDiameter().Value(), 14);
            EXPECT_EQ(hole.StoredHoleOffsetInwards().Value(), c.Expected.MainHoleInwards);
        }
        const TCutout& second = properties.Cutout2();
        if (c.Expected.Second) {
            EXPECT_EQ(second.Edge(), side);
            EXPECT_EQ(second.Position(), c.Expected.Second->Position);
            EXPECT_EQ(second.OffsetPosition(), c.Expected.Second->From);
            EXPECT_EQ(second.StoredOffsetAmount().Value(), c.Expected.Second->Offset);
            EXPECT_EQ(HoleOf(second).HoleDiameter().Value(), 14);
            EXPECT_EQ(HoleOf(second).StoredHoleOffsetInwards().Value(), c.Expected.SecondHoleInwards);
        } else {
            EXPECT_EQ(second.Position(), TCutoutPosition::NotPositioned);
        }
    }
}

// Checks the head support twice with the same assertions, on the recalculated design and on a copy
// read back from its text. Type, selection and track id must all survive the round trip without
// the copy being recalculated.
TEST_F(AutoHardwareSliderTest, TheHeadSupportBecomesTheTrackAndTheDesignIsSavedWithIt) {
    AddKit();
    AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    EnterMeasures(2000, 900);
    Recalculate();

    auto copy = NewShower();
    copy->FromString(Shower->ToString());
    for (const TShower* design :
         {static_cast<const TShower*>(Shower.get()), static_cast<const TShower*>(copy.get())}) {
        SCOPED_TRACE(design == Shower.get() ? "the design" : "the design as read back");
        const TSeriesHeadSupport& headSupport = design->PartSeries().HeadSupport();
        EXPECT_EQ(headSupport.HeadSupportType(), THeadSupportType::hstSliderTrack);
        EXPECT_TRUE(headSupport.Selected());
        EXPECT_EQ(headSupport.Id(), cTrackId);
    }
}

// Each case points one of the kit's ids at a part that does not exist. Everything else must still
// be placed in the usual order, so one bad reference may not stop the rest.
TEST_F(AutoHardwareSliderTest, AKitPartThePartMasterLacksIsSkipped) {
    struct TCase {
        // Serves as the trace label and also as the item code to leave out of the expected list.
        const char* Missing;
        void (*Point)(TPPSliderKit&);
    };
    const TCase cases[] = {
        {"TRACK", [](TPPSliderKit& AKit) { AKit.SetHeaderId(cMissingId); }},
        {"ROLLER", [](TPPSliderKit& AKit) { AKit.SetDoorRollerId(cMissingId); }},
        {"BUMPER", [](TPPSliderKit& AKit) { AKit.SetDoorBottomBumperId(cMissingId); }},
        {"GUIDE", [](TPPSliderKit& AKit) { AKit.SetDoorGuideId(cMissingId); }},
        {"STOP", [](TPPSliderKit& AKit) { AKit.SetDoorStopperId(cMissingId); }},
        {"WB", [](TPPSliderKit& AKit) { AKit.SetWallBracketId(cMissingId); }},
        {"SO", [](TPPSliderKit& AKit) { AKit.SetStandoffFittingId(cMissingId); }},
    };
    const TCodes all = {"KIT",    "TRACK",  "SO",     "SO", "WB",    "ROLLER",
                        "ROLLER", "BUMPER", "BUMPER", "WB", "GUIDE", "STOP"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Missing);
        TPPSliderKit& kit = NewSlider();
        AddBumper(kit);
        AddStandoff(kit);
        // Has to come after AddBumper and AddStandoff, because those set the bumper and standoff
        // ids themselves and would overwrite the missing id.
        c.Point(kit);
        const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        EnterMeasures(2000, 900);
        Recalculate();

        TCodes expected;
        for (const std::string& code : all) {
            // Drops every occurrence of the code. A missing roller, for example, removes two of
            // the 12 entries and leaves ten, while a missing track removes one.
            if (code != c.Missing) {
                expected.push_back(code);
            }
        }
        EXPECT_EQ(Codes(), expected);
        // Without its track the design keeps the head support it had.
        const TSeriesHeadSupport& headSupport = Shower->PartSeries().HeadSupport();
        // Converting to std::string compares the text; comparing the two character pointers
        // directly would compare addresses.
        const bool track = std::string(c.Missing) != "TRACK";
        EXPECT_EQ(headSupport.HeadSupportType(),
                  track ? THeadSupportType::hstSliderTrack : THeadSupportType::hstNone);
        EXPECT_EQ(headSupport.Selected(), track);
        EXPECT_EQ(headSupport.Id(), track ? cTrackId : -1);
        // Without rollers nothing sets the door's centreline offset.
        EXPECT_EQ(static_cast<double>(panels[1]->CentrelineOffset()),
                  std::string(c.Missing) == "ROLLER" ? 0 : 12);
    }

    // Without the kit itself nothing is placed.
    NewSlider();
    // The kit is in the part master under its usual id, but the series now names an id that is not
    // there, so the lookup starts from nothing.
    Shower->PartSeries().SetSliderKitId(cMissingId);
    AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    EnterMeasures(2000, 900);
    Recalculate();
    EXPECT_EQ(Shower->Parts().Count(), 0);
    EXPECT_FALSE(Shower->PartSeries().HeadSupport().Selected());
}

// In contrast to a missing part, a part of the wrong kind is still added and still names its kit.
// It just gets no edge and adds no clearance to any edge.
TEST_F(AutoHardwareSliderTest, AComponentOfAnotherKindStaysInTheDesignWithoutAnEdge) {
    struct TCase {
        const char* What;
        // The code under which the spoilt component appears in the design: the hinge's own code
        // when a hinge replaces it, otherwise the component's usual code.
        const char* Code;
        void (*Spoil)(TPPSliderKit&, IPartMasterList&);
    };
    // A wall hinge stands in for the component, or the component's hole is a rectangle.
    const TCase cases[] = {
        {"a hinge as the roller", "WH",
         [](TPPSliderKit& AKit, IPartMasterList&) { AKit.SetDoorRollerId(cWallHingeId); }},
        {"a hinge as the bumper", "WH",
         [](TPPSliderKit& AKit, IPartMasterList&) { AKit.SetDoorBottomBumperId(cWallHingeId); }},
        {"a hinge as the guide", "WH",
         [](TPPSliderKit& AKit, IPartMasterList&) { AKit.SetDoorGuideId(cWallHingeId); }},
        {"a hinge as the wall bracket", "WH",
         [](TPPSliderKit& AKit, IPartMasterList&) { AKit.SetWallBracketId(cWallHingeId); }},
        {"a hinge as the standoff fitting", "WH",
         [](TPPSliderKit& AKit, IPartMasterList&) { AKit.SetStandoffFittingId(cWallHingeId); }},
        {"a hinge as the track", "WH",
         [](TPPSliderKit& AKit, IPartMasterList&) { AKit.SetHeaderId(cWallHingeId); }},
        {"a bumper whose hole is a rectangle", "BUMPER",
         [](TPPSliderKit&, IPartMasterList& AMaster) {
             // The bumper's and the standoff fitting's properties share this base class, through
             // which the cutout can be changed. A rectangle takes away the single hole whose
             // offset and diameter the placement works with.
             dynamic_cast<TPPSliderGlassFitting&>(*AMaster.ItemById(cBumperId)->Properties())
                 .Cutout()
                 .SetCutoutType(TCutoutType::ctRectangle);
         }},
        {"a standoff fitting whose hole is a rectangle", "SO",
         [](TPPSliderKit&, IPartMasterList& AMaster) {
             dynamic_cast<TPPSliderGlassFitting&>(*AMaster.ItemById(cStandoffId)->Properties())
                 .Cutout()
                 .SetCutoutType(TCutoutType::ctRectangle);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TPPSliderKit& kit = NewSlider();
        AddBumper(kit);
        AddStandoff(kit);
        AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
        // Runs once all parts are stocked, since some cases look up the bumper or standoff fitting
        // in the part master and others replace an id set by the helpers above.
        c.Spoil(kit, *GetPartMasterList());
        const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        EnterMeasures(2000, 900);
        Recalculate();

        const auto spoilt = PartsCoded(c.Code);
        // Without this the loop below would pass with nothing to check if the component had been
        // dropped altogether.
        ASSERT_FALSE(spoilt.empty());
        for (const TPart* part : spoilt) {
            EXPECT_EQ(part->Edge(), nullptr);
            EXPECT_EQ(part->KitId(), std::optional<int>(cKitId));
            for (const TGlassPanel* panel : panels) {
                for (TEdge* edge : panel->Edges()) {
                    EXPECT_FALSE(Holds(ClearanceParts(edge), part));
                }
            }
        }
        // The rest of the kit is placed.
        EXPECT_EQ(PartsCoded("KIT").size(), 1U);
        EXPECT_EQ(PartsCoded("STOP").size(), 1U);
    }

    // A roller of another kind leaves the door's centreline offset and side alone.
    TPPSliderKit& kit = NewSlider();
    AddHinge(P::ptWallHinge, cWallHingeId, 0, 0);
    kit.SetDoorRollerId(cWallHingeId);
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    EnterMeasures(2000, 900);
    Recalculate();
    // Both rollers are still added, as hinges. The door nevertheless keeps an offset of 0 instead
    // of taking 12, and nothing is attached to its top edge.
    EXPECT_EQ(PartsCoded("WH").size(), 2U);
    EXPECT_EQ(static_cast<double>(panels[1]->CentrelineOffset()), 0);
    EXPECT_TRUE(PartsOn(panels[1]->TopEdge()).empty());
}

// Looks at which edges list the track or guide among their clearance parts. In each case the two
// sit on opposite edges, so the tests can also check that neither one leaks onto the other's edge.
TEST_F(AutoHardwareSliderTest, TheTrackAndTheGuideAskForTheirClearancesOnTheirEdges) {
    struct TCase {
        const char* What;
        bool TrackOnTheFloor;
        bool GuideOnTop;
        bool DoubleGuide;
        bool DoubleDoor;
    };
    const TCase cases[] = {
        {"a hung track and a floor guide", false, false, false, false},
        {"a floor track and a top guide", true, true, false, false},
        {"a double door guide on a pair", false, false, true, true},
        {"a single guide on a pair", false, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewSlider();
        Track().SetBottomMounted(c.TrackOnTheFloor);
        // The track's fixed-panel clearance is deliberately left unset here; the last check of the
        // loop relies on that.
        SetMetric(Track().DoorClearance().OwnAmount(), 8);
        Guide().SetTopMounted(c.GuideOnTop);
        Guide().SetDoubleDoorGuide(c.DoubleGuide);
        SetMetric(Guide().DoorClearance().OwnAmount(), 6);
        SetMetric(Guide().FixedClearance().OwnAmount(), 4);
        const auto panels =
            c.DoubleDoor
                ? AddPanels(*Shower,
                            {{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}})
                : AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        EnterMeasures(2000, 900);
        Recalculate();

        const TPart* track = PartsCoded("TRACK").at(0);
        const TPart* guide = PartsCoded("GUIDE").at(0);
        // Picks the floor or top edge of a panel. The track passes its flag directly, while the
        // guide passes the negation, because its flag says top and not floor.
        const auto edgeOf = [](const TGlassPanel* APanel, bool AFloor) {
            return AFloor ? APanel->BottomEdge() : APanel->TopEdge();
        };
        EXPECT_EQ(track->Edge(), edgeOf(panels[0], c.TrackOnTheFloor));
        EXPECT_EQ(guide->Edge(), edgeOf(panels[1], !c.GuideOnTop));
        const TGlassPanel* side = panels[0];
        // The second entry is null when the design has a single door, and is then skipped.
        for (const TGlassPanel* door : {panels[1], c.DoubleDoor ? panels[2] : nullptr}) {
            if (door == nullptr) {
                continue;
            }
            SCOPED_TRACE(door == panels[1] ? "first door" : "second door");
            EXPECT_TRUE(Holds(ClearanceParts(edgeOf(door, c.TrackOnTheFloor)), track));
            EXPECT_FALSE(Holds(ClearanceParts(edgeOf(door, !c.TrackOnTheFloor)), track));
            // The first door gets the guide's clearance in every case, but the second door of a
            // pair only from a double guide.
            const bool guided = door == panels[1] || c.DoubleGuide;
            EXPECT_EQ(Holds(ClearanceParts(edgeOf(door, !c.GuideOnTop)), guide), guided);
        }
        // A single guide's fixed clearance on the side panel the door slides along.
        EXPECT_EQ(Holds(ClearanceParts(edgeOf(side, !c.GuideOnTop)), guide), !c.DoubleGuide);
        EXPECT_FALSE(Holds(ClearanceParts(edgeOf(side, c.GuideOnTop)), guide));
        // The track's door clearance only on doors when it has no fixed-panel clearance.
        EXPECT_FALSE(Holds(ClearanceParts(edgeOf(side, c.TrackOnTheFloor)), track));
    }
}

} // namespace
} // namespace vardell
