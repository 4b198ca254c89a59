/*
 * Checks how a panel's edge lengths are worked out, step by step. Tight lengths come from the
 * overalls, outages and corner cuts, are validated, and are copied to the ordinary lengths; gaps
 * are then taken off, and what a door lost is passed to the fixed panels of its straight run or
 * shared with its transom panel. The tests set the inputs of a step by hand and call that step
 * directly, so one step can be checked without running those before it. Tests on a whole design
 * use the fixture's design without automatic recalculation, because an edit would otherwise
 * disturb sizes already set.
 */
#include "business/GlassPanel.h"

#include "business/Adjustment.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"

#include "business/PanelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// A table's case prints as its name in the test's messages.
template <typename TCase>
requires requires(const TCase& ACase, std::ostream& AOut) {
    // Types without a streamable Name drop out of overload resolution here, so GoogleTest goes on
    // printing those in its own way.
    AOut << ACase.Name;
}
void PrintTo(const TCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

// Adds a transom shortcut to the panel fixture. The parameterised fixtures below derive from it as
// well, so they share the same lazily created design.
class PanelLengths : public TPanelDesignTest {
protected:
    // Leaving out the right door gives a transom over a single door. The transom's panel is
    // returned rather than the transom, because the tests that use this work on the panel's edges
    // and overalls.
    TGlassPanel* AddTransomPanel(TGlassPanel* ALeftDoor, TGlassPanel* ARightDoor = nullptr) {
        return AddTransom(Design(), ALeftDoor, ARightDoor)->Panel();
    }
};

// Turns the override on so that the amount stored here is the gap the calculation takes. The
// amount is in the current measuring system, so the system has to be chosen before this is called.
void SetGap(TEdge* AEdge, double AAmount) {
    AEdge->TightGap().SetOverrideGap(true);
    AEdge->TightGap().StoredAmount().SetValue(AAmount);
}

} // namespace

// --- Tight lengths ---------------------------------------------------------------------------

TEST_F(PanelLengths, LeftToRightTheRightSideFollowsTheTopAndBottomOutages) {
    // A panel built with null pointers belongs to no design, so the calculation has only this
    // panel's own overalls, outages and corners to work from.
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    panel.LeftOverall().SetValue(2000);
    SetOutage(panel.TopEdge()->TightOutage(), TOutageType::otHorzRise, 20);
    // Going left to right, the left overall is the known side and the right is derived: a top that
    // rises 20 towards the right gives 2000 + 20 = 2020.
    panel.CalculateTightLengths(TShowerDirection::sdLeftToRight);
    EXPECT_EQ(panel.LeftEdge()->TightLength().Value(), 2000);
    EXPECT_EQ(panel.RightEdge()->TightLength().Value(), 2020);
    EXPECT_EQ(panel.RightOverall().Value(), 2020);

    // A bottom that falls towards the right lengthens the right side just as a rising top does:
    // 2000 + 20 + 5 = 2025. Calculating a second time also shows that the right side is worked out
    // afresh from the left overall and does not build on the earlier 2020.
    SetOutage(panel.BottomEdge()->TightOutage(), TOutageType::otHorzFall, 5);
    panel.CalculateTightLengths(TShowerDirection::sdLeftToRight);
    EXPECT_EQ(panel.RightEdge()->TightLength().Value(), 2025);
    EXPECT_EQ(panel.RightOverall().Value(), 2025);
    EXPECT_EQ(panel.LeftOverall().Value(), 2000);
}

TEST_F(PanelLengths, RightToLeftIsTheMirrorImage) {
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    // Here the right overall is the input. The top still rises towards the right, so going the
    // other way the rise is taken off: 2020 - 20 = 2000.
    panel.RightOverall().SetValue(2020);
    SetOutage(panel.TopEdge()->TightOutage(), TOutageType::otHorzRise, 20);
    panel.CalculateTightLengths(TShowerDirection::sdRightToLeft);
    EXPECT_EQ(panel.RightEdge()->TightLength().Value(), 2020);
    EXPECT_EQ(panel.LeftEdge()->TightLength().Value(), 2000);
    EXPECT_EQ(panel.LeftOverall().Value(), 2000);
    EXPECT_EQ(panel.RightOverall().Value(), 2020);
}

TEST_F(PanelLengths, CornerCutsShortenTheSidesAndSizeTheirEdges) {
    // This panel type supplies the left notch edges that are looked up below, and setting the
    // corner types supplies the rake and radius edges.
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    panel.TopLeftCorner()->SetCornerType(TCornerType::Rake);
    panel.TopLeftCorner()->TightHeight().SetValue(300);
    panel.TopLeftCorner()->TightWidth().SetValue(400);
    panel.TopRightCorner()->SetCornerType(TCornerType::Radius);
    panel.TopRightCorner()->TightHeight().SetValue(200);
    EdgeOf(panel, TEdgeType::etNotchLeftVert)->TightLength().SetValue(100);
    // The notch's horizontal edge rises 5, so the notch takes 100 - 5 = 95 off the left side
    // instead of the full length of its vertical edge.
    SetOutage(EdgeOf(panel, TEdgeType::etNotchLeftHorz)->TightOutage(), TOutageType::otHorzRise, 5);
    panel.LeftOverall().SetValue(2000);

    panel.CalculateTightLengths(TShowerDirection::sdLeftToRight);
    // The rake is the hypotenuse of its cut: the square root of 300 * 300 + 400 * 400 is 500. The
    // radius is a quarter of a circle of radius 200, 2 * pi * 200 / 4, or about 314.16, which
    // rounds to 314.
    EXPECT_EQ(EdgeOf(panel, TEdgeType::etRakeLeft)->TightLength().Value(), 500);
    EXPECT_EQ(EdgeOf(panel, TEdgeType::etRadiusRight)->TightLength().Value(), 314); // 100 pi on the mm grid
    // The rake's height and the notch's overall height (100 less the rise of 5) come off the left.
    EXPECT_EQ(panel.LeftEdge()->TightLength().Value(), 2000 - 300 - 95);
    // With no outage on the top or bottom the right overall equals the left, 2000, and the radius
    // corner takes its height of 200 off it.
    EXPECT_EQ(panel.RightEdge()->TightLength().Value(), 2000 - 200);
}

TEST_F(PanelLengths, ARadiusEdgeIsAQuarterCircle) {
    // Switched before any value is set, because SetValue works in the current measuring system.
    UseImperial();
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    panel.TopRightCorner()->SetCornerType(TCornerType::Radius);
    panel.TopRightCorner()->TightHeight().SetValue(200);
    panel.RightOverall().SetValue(800);
    panel.CalculateTightLengths(TShowerDirection::sdRightToLeft);
    // 100 pi is about 314.159. The tolerance of 1/32 is half a sixteenth, the most that rounding
    // to the nearest sixteenth can move the value.
    EXPECT_NEAR(EdgeOf(panel, TEdgeType::etRadiusRight)->TightLength().Value(), 100 * std::numbers::pi,
                1.0 / 32);
    EXPECT_EQ(panel.RightEdge()->TightLength().Value(), 600);
}

// One call on the door has to carry through to the transom: the door's top is derived first,
// becomes the transom's bottom, and the transom panel is then calculated in the same direction.
TEST_F(PanelLengths, ADoorUnderASingleTransomSetsTheTransomsBottomAndWorksItOut) {
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* transom = AddTransomPanel(door);
    door->LeftOverall().SetValue(2000);
    door->BottomOverall().SetValue(900);
    door->BottomEdge()->TightLength().SetValue(900);
    SetOutage(door->LeftEdge()->TightOutage(), TOutageType::otVertLeft, 10);
    transom->LeftOverall().SetValue(400);
    transom->TopEdge()->TightLength().SetValue(905);

    // The design may already hold a measure for this edge, and a second one would leave two
    // measures for the same top. One is therefore added only when the lookup finds none.
    TTightMeasure* measure = Design().GetMeasure(transom->TopEdge());
    if (measure == nullptr) {
        auto added = std::make_unique<TTightMeasure>(TTightMeasureKind::tmkTransom);
        added->SetEdge(transom->TopEdge());
        // Ownership moves into the design's list and leaves the local pointer empty, so the
        // measure has to be reached through the pointer that Add returns.
        measure = static_cast<TTightMeasure*>(Design().TightMeasures().Add(std::move(added)));
    }
    SetOutage(measure->Outage(), TOutageType::otHorzRise, 15);

    door->CalculateTightLengths(TShowerDirection::sdLeftToRight);
    // The door's top spans its bottom plus its left lean.
    EXPECT_EQ(door->TopEdge()->TightLength().Value(), 910);
    EXPECT_EQ(transom->BottomOverall().Value(), door->TopOverall().Value());
    EXPECT_EQ(transom->BottomOverall().Value(), 910);
    EXPECT_EQ(transom->BottomEdge()->TightLength().Value(), 910);
    // The transom panel takes the measure's outage and is worked out from its own overall.
    EXPECT_EQ(transom->TopEdge()->TightOutage().OutageType(), TOutageType::otHorzRise);
    EXPECT_EQ(transom->TopEdge()->TightOutage().Amount().Value(), 15);
    // The left side is the transom's own overall of 400, and the measure's rise of 15 makes the
    // right side 400 + 15 = 415.
    EXPECT_EQ(transom->LeftEdge()->TightLength().Value(), 400);
    EXPECT_EQ(transom->RightEdge()->TightLength().Value(), 415);
    // The measure reads 905, the tight length given to the transom's top edge, not the 910 worked
    // out for its bottom.
    EXPECT_EQ(measure->Length().Value(), 905);
}

TEST_F(PanelLengths, ADoubleTransomTakesItsBottomFromBothDoorsInEitherDirection) {
    TGlassPanel* left = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* right = Add(TPanelType::DoorHingedRight);
    TGlassPanel* transom = AddTransomPanel(left, right);
    left->BottomOverall().SetValue(700);
    right->BottomOverall().SetValue(800);
    SetOutage(right->RightEdge()->TightOutage(), TOutageType::otVertRight, 6);
    // The right door's top is its bottom of 800 plus the right lean of 6, so the two door tops
    // together span 700 + 806 = 1506.
    const double expected = 700 + 806;

    // Left to right the right door is processed last and sets the bottom.
    left->CalculateTightLengths(TShowerDirection::sdLeftToRight);
    // After the first of the two doors the transom's bottom is still untouched, since the other
    // door's top has not been worked out yet. The door that comes last in the direction of travel
    // writes the sum.
    EXPECT_EQ(transom->BottomOverall().Value(), 0);
    right->CalculateTightLengths(TShowerDirection::sdLeftToRight);
    EXPECT_EQ(transom->BottomOverall().Value(), expected);
    EXPECT_EQ(transom->BottomEdge()->TightLength().Value(), expected);

    // Right to left the left door comes last; the transom is worked out again for it, so its
    // bottom follows a change of the doors.
    left->BottomOverall().SetValue(750);
    // Right to left the transom panel's height starts from its right overall, so this has to be
    // set before the doors are calculated. With no outage on its top the left side comes out at
    // the same 420.
    transom->RightOverall().SetValue(420);
    right->CalculateTightLengths(TShowerDirection::sdRightToLeft);
    // The right door now comes first and must leave the old 1506 in place. Only the left door's
    // turn brings in its new width: 750 + 806 = 1556.
    EXPECT_EQ(transom->BottomOverall().Value(), expected);
    left->CalculateTightLengths(TShowerDirection::sdRightToLeft);
    EXPECT_EQ(transom->BottomOverall().Value(), 750 + 806);
    EXPECT_EQ(transom->BottomEdge()->TightLength().Value(), 750 + 806);
    EXPECT_EQ(transom->LeftEdge()->TightLength().Value(), 420);
}

// --- Validation and initialisation -------------------------------------------------------------

struct TValidateCase {
    const char* Name;
    // Despite the name this is not zero in all rows: 100 is the passing case and -1 checks that a
    // negative length is refused like a zero one.
    double ZeroEdgeLength; // the tight length given to the edge under test
    TEdgeType Edge;
    double CornerTightWidth; // the top-left corner's tight width
    bool Expected;
};

class PanelLengthsValidate : public PanelLengths, public ::testing::WithParamInterface<TValidateCase> {};

TEST_P(PanelLengthsValidate, NeedsEveryEdgeLongerThanZeroExceptAnUncutRake) {
    const TValidateCase& c = GetParam();
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    // The corner has to be cut before the loop, so that the rake edge is part of the outline and
    // also receives its 100. The row's own length is set after the loop, which would otherwise
    // overwrite it.
    panel.TopLeftCorner()->SetCornerType(TCornerType::Rake);
    for (TEdge* edge : panel.Edges()) {
        edge->TightLength().SetValue(100);
    }
    panel.TopLeftCorner()->TightWidth().SetValue(c.CornerTightWidth);
    EdgeOf(panel, c.Edge)->TightLength().SetValue(c.ZeroEdgeLength);
    EXPECT_EQ(panel.ValidateEdges(), c.Expected) << c.Name;
}

// For the left and top edges a length of zero or less fails. For a rake of zero length the
// corner's width decides: 0 and 50 pass, while -5 fails.
INSTANTIATE_TEST_SUITE_P(
    PanelLengths, PanelLengthsValidate,
    ::testing::Values(TValidateCase{"all positive", 100, TEdgeType::etLeft, 0, true},
                      TValidateCase{"left zero", 0, TEdgeType::etLeft, 0, false},
                      TValidateCase{"top negative", -1, TEdgeType::etTop, 0, false},
                      TValidateCase{"rake zero, corner uncut", 0, TEdgeType::etRakeLeft, 0, true},
                      TValidateCase{"rake zero, corner positive", 0, TEdgeType::etRakeLeft, 50, true},
                      TValidateCase{"rake zero, corner negative", 0, TEdgeType::etRakeLeft, -5, false}));

TEST_F(PanelLengths, InitialiseLengthsCopiesTheTightSizesRoundTheOutline) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    panel.TopRightCorner()->SetCornerType(TCornerType::Rake);
    // Numbering the edges gives each one its own length and outage amount, so a value copied to
    // the wrong edge shows up as a mismatch.
    int n = 0;
    for (TEdge* edge : panel.Edges()) {
        ++n;
        // The imperial and metric parts are deliberately not conversions of each other: the second
        // edge gets 2 and 200. A copy that carried one system and converted it to the other would
        // fail the two comparisons below.
        edge->TightLength().Assign(n, n * 100.0);
        // The length starts at a value unlike its tight size, so an edge the copy skips is
        // noticed. The corner's height is preset to 1 below for the same reason.
        edge->Length().SetValue(1);
        SetOutage(edge->TightOutage(), TOutageType::otHorzRise, n);
    }
    panel.TopRightCorner()->TightHeight().SetValue(150);
    panel.TopRightCorner()->TightWidth().SetValue(250);
    panel.TopRightCorner()->Height().SetValue(1);

    // Corners are copied along with the edges: the height preset to 1 must become 150 and the
    // width 250.
    panel.InitialiseLengths();
    for (const TEdge* edge : panel.Edges()) {
        EXPECT_EQ(edge->Length().ValueMetric(), edge->TightLength().ValueMetric())
            << EdgeTypeText(edge->EdgeType());
        EXPECT_EQ(edge->Length().ValueImperial(), edge->TightLength().ValueImperial());
        EXPECT_EQ(edge->Outage().OutageType(), TOutageType::otHorzRise);
        EXPECT_EQ(edge->Outage().Amount().Value(), edge->TightOutage().Amount().Value());
    }
    EXPECT_EQ(panel.TopRightCorner()->Height().Value(), 150);
    EXPECT_EQ(panel.TopRightCorner()->Width().Value(), 250);
}

TEST_F(PanelLengths, TheLeftDoorOfATransomInitialisesTheTransomPanelFirst) {
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* transom = AddTransomPanel(door);
    transom->TopEdge()->TightLength().SetValue(777);
    door->TopEdge()->TightLength().SetValue(888);
    // One call on the door must fill both panels. The different lengths, 777 and 888, show that
    // each panel copies its own tight size and not the other's.
    door->InitialiseLengths();
    EXPECT_EQ(transom->TopEdge()->Length().Value(), 777);
    EXPECT_EQ(door->TopEdge()->Length().Value(), 888);
}

TEST_F(PanelLengths, CalculateLengthsAppliesEachEdgesTightGap) {
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    for (TEdge* edge : panel.Edges()) {
        // CalculateLengths starts from the ordinary lengths, so these are filled directly instead
        // of through InitialiseLengths.
        edge->Length().SetValue(edge->IsVertical() ? 2000 : 1000);
    }
    SetGap(panel.LeftEdge(), 5);
    SetGap(panel.RightEdge(), 3);
    panel.CalculateLengths();
    // Gaps on the sides narrow the panel: 1000 - 5 - 3 = 992 along both the bottom and the top.
    // The heights keep their 2000, as the bottom and top edges were given no gap.
    EXPECT_EQ(panel.BottomEdge()->Length().Value(), 992);
    EXPECT_EQ(panel.TopEdge()->Length().Value(), 992);
    EXPECT_EQ(panel.LeftEdge()->Length().Value(), 2000);
}

TEST_F(PanelLengths, RemoveRedistributedClearanceTakesOutTheFirstEntryOfThatClearance) {
    // The clearances are declared before the panel. Locals are destroyed in reverse order, so the
    // objects whose addresses are handed to the edge's list outlive the panel.
    TPartClearance hardware;
    hardware.OwnAmount().SetValue(-5);
    TPartClearance other;
    other.OwnAmount().SetValue(-2);
    TEdgeClearance fromHardware;
    fromHardware.SetPartClearance(&hardware);
    TEdgeClearance fromOther;
    fromOther.SetPartClearance(&other);

    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    TEdge* bottom = panel.BottomEdge();
    bottom->Length().SetValue(1000);
    // The other clearance goes in first, so taking out whatever entry stands at the front would
    // remove the wrong one: 1000 - 2 - 5 = 993 would become 995 instead of 998.
    bottom->Length().Adjustments().Add(&fromOther);
    bottom->Length().Adjustments().Add(&fromHardware);
    ASSERT_EQ(bottom->Length().Value(), 993);

    EXPECT_TRUE(panel.RemoveRedistributedClearance(&hardware));
    EXPECT_EQ(bottom->Length().Adjustments().Count(), 1);
    EXPECT_EQ(bottom->Length().Value(), 998);
    // With no entry left for that clearance the call reports false and leaves the remaining entry
    // alone.
    EXPECT_FALSE(panel.RemoveRedistributedClearance(&hardware));
    EXPECT_EQ(bottom->Length().Adjustments().Count(), 1);
}

// --- A design's lengths and door redistribution ---------------------------------------------------

namespace {

// The glass widths of a row of panels: each panel's bottom and top lengths.
std::vector<double> Widths(const std::vector<TGlassPanel*>& APanels) {
    std::vector<double> widths;
    for (const TGlassPanel* panel : APanels) {
        widths.push_back(panel->BottomEdge()->Length().Value());
    }
    return widths;
}

// Looks for an entry matching both reason and amount, wherever it stands in the list. The amounts
// are compared exactly, which suits the whole millimetres used here; an empty list gives false.
bool HasAdjustment(const TEdgeLength& ALength, const std::string& AReason, double AAmount) {
    for (const auto& entry : ALength.Adjustments()) {
        if (entry->ReasonCode() == AReason && entry->Amount().Value() == AAmount) {
            return true;
        }
    }
    return false;
}

// A row of two or three panels with the door second. Widths lists the expected bottom lengths in
// the order the panels were added, so it has as many entries as the row has panels.
struct TRunCase {
    // Used as the generated test's name, for which GoogleTest allows no spaces and needs each name
    // to be unique within the suite.
    std::string Name;
    TPanelType Left;                 // the panel left of the door
    TShowerConfiguration LeftJoint;  // joins the door to it
    std::optional<TPanelType> Right; // the panel right of the door, joined inline
    bool Slider;
    std::vector<double> Widths;
};

class DoorRun : public PanelLengths, public ::testing::WithParamInterface<TRunCase> {};

} // namespace

// The door (800 wide) gives up 5 on its left and 3 on its right; its fixed neighbours (600 and 700)
// take that up where they share its straight run.
TEST_P(DoorRun, TheFixedPanelOfTheRunTakesUpWhatTheDoorGaveUp) {
    const TRunCase& c = GetParam();
    // Panels join from left to right, so the door's joint to its left neighbour is given when the
    // door itself is added.
    std::vector<TGlassPanel*> panels{Design().AddPanel(c.Left, TShowerConfiguration::scInline),
                                     Design().AddPanel(TPanelType::DoorHingedLeft, c.LeftJoint)};
    if (c.Right) {
        panels.push_back(Design().AddPanel(*c.Right, TShowerConfiguration::scInline));
    }
    if (c.Slider) {
        Design().SetShowerType(TShowerType::stSlider);
    }
    const double widths[] = {600, 800, 700};
    // Bounded by the panels rather than the widths, because a row without a right neighbour leaves
    // the 700 unused.
    for (size_t i = 0; i < panels.size(); ++i) {
        SetPanelSize(*panels[i], widths[i], 2000);
    }
    TGlassPanel* door = panels[1];
    SetGap(door->LeftEdge(), 5);
    SetGap(door->RightEdge(), 3);

    // The gaps first cut the door from 800 to 792. Where a neighbour can take them up, the door
    // returns to 800 and the 8 comes off the neighbours instead.
    Design().CalculateLengths();
    EXPECT_EQ(Widths(panels), c.Widths);
}

// With two plain neighbours each takes its own side: 600 - 5 = 595 and 700 - 3 = 697. A nib on the
// left passes its share on, so the right panel gives up both: 700 - 8 = 692. With no right panel
// the left one does the same, 600 - 8 = 592. Across a square joint, or in a slider, nothing is
// passed on and the door stays at 800 - 8 = 792.
INSTANTIATE_TEST_SUITE_P(PanelLengths, DoorRun,
                         ::testing::Values(TRunCase{"BothNeighboursStraight",
                                                    TPanelType::SidePanel,
                                                    TShowerConfiguration::scInline,
                                                    TPanelType::SidePanel,
                                                    false,
                                                    {595, 800, 697}},
                                           TRunCase{"LeftNeighbourWithANib",
                                                    TPanelType::SideNib,
                                                    TShowerConfiguration::scInline,
                                                    TPanelType::SidePanel,
                                                    false,
                                                    {600, 800, 692}},
                                           TRunCase{"OnlyALeftNeighbour",
                                                    TPanelType::SidePanel,
                                                    TShowerConfiguration::scInline,
                                                    std::nullopt,
                                                    false,
                                                    {592, 800}},
                                           TRunCase{"SquareJoint",
                                                    TPanelType::SidePanel,
                                                    TShowerConfiguration::scSquare,
                                                    std::nullopt,
                                                    false,
                                                    {600, 792}},
                                           TRunCase{"Slider",
                                                    TPanelType::SidePanel,
                                                    TShowerConfiguration::scInline,
                                                    TPanelType::SidePanel,
                                                    true,
                                                    {600, 792, 700}}),
                         [](const auto& AInfo) { return AInfo.param.Name; });

namespace {

// The first panel is what varies; the two doors and the last side panel are the same in both rows.
struct TDoubleDoorCase {
    std::string Name;
    TPanelType First;
    std::vector<double> Widths;
};

class DoubleDoorRun : public PanelLengths, public ::testing::WithParamInterface<TDoubleDoorCase> {};

} // namespace

// A pair of doors (800 and 700 wide) between fixed panels of 600 and 500 gives up 5 on its left
// and 3 on its right.
TEST_P(DoubleDoorRun, APairOfDoorsIsServedByTheFixedPanelsOfItsRun) {
    const TDoubleDoorCase& c = GetParam();
    // Add joins its panels inline, so all four stand in one straight run. The outer edges of the
    // pair carry the gaps, and the doors' meeting edges get none.
    const std::vector<TGlassPanel*> panels{Add(c.First), Add(TPanelType::DoorHingedLeft),
                                           Add(TPanelType::DoorHingedRight), Add(TPanelType::SidePanel)};
    const double widths[] = {600, 800, 700, 500};
    for (size_t i = 0; i < panels.size(); ++i) {
        SetPanelSize(*panels[i], widths[i], 2000);
    }
    SetGap(panels[1]->LeftEdge(), 5);
    SetGap(panels[2]->RightEdge(), 3);

    Design().CalculateLengths();
    EXPECT_EQ(Widths(panels), c.Widths);
}

// Both doors must end at their full 800 and 700. The end panels give up 600 - 5 = 595 and 500 - 3
// = 497, or the right one alone gives up 500 - 8 = 492.
INSTANTIATE_TEST_SUITE_P(
    PanelLengths, DoubleDoorRun,
    ::testing::Values(TDoubleDoorCase{"EachEndTakesItsOwnSide", TPanelType::SidePanel, {595, 800, 700, 497}},
                      // Past the pair, the right panel takes up both sides.
                      TDoubleDoorCase{"ALeftPanelWithANib", TPanelType::SideNib, {600, 800, 700, 492}}),
    [](const auto& AInfo) { return AInfo.param.Name; });

TEST_F(PanelLengths, ADoorsRedistributionNamesTheDoorAndIsCopiedOnceOntoItsOwnEdge) {
    TGlassPanel* side = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    SetPanelSize(*side, 600, 2000);
    SetPanelSize(*door, 800, 2000);
    SetGap(door->LeftEdge(), 5);

    Design().CalculateLengths();
    const TEdgeAdjustmentList& doorRecord = door->LeftEdge()->Length().Redistributions();
    // The door's own record, and one entry for its copy back onto the same edge: the copy walks
    // only what was there when it began.
    ASSERT_EQ(doorRecord.Count(), 2);
    // The reason on the moved adjustments is the door's text, a colon and the reason of its own
    // record. The same text stands on both sides of the move, -5 on the fixed panel and +5 on the
    // door.
    const std::string reason = door->AsString(true) + ": " + doorRecord[0]->ReasonCode();
    EXPECT_TRUE(HasAdjustment(side->TopEdge()->Length(), reason, -5));
    EXPECT_TRUE(HasAdjustment(door->TopEdge()->Length(), reason, 5));
    EXPECT_EQ(side->BottomEdge()->Length().Value(), 595);
    EXPECT_EQ(door->BottomEdge()->Length().Value(), 800);
}

TEST_F(PanelLengths, WhatADoorUnderATransomGaveUpIsTakenUpAlongsideTheTransomPanel) {
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* side = Add(TPanelType::SidePanel);
    TGlassPanel* transomPanel = AddTransomPanel(door);
    SetPanelSize(*door, 800, 1900);
    SetPanelSize(*side, 700, 2400);
    SetPanelSize(*transomPanel, 800, 500);
    SetGap(door->RightEdge(), 3);

    // The door's 3 comes off the fixed panel, 700 - 3 = 697, and goes back to the door, which
    // returns to 800. The transom panel had no gap of its own, so the same move takes it past its
    // set width: 800 + 3 = 803.
    Design().CalculateLengths();
    EXPECT_EQ(door->BottomEdge()->Length().Value(), 800);
    EXPECT_EQ(side->BottomEdge()->Length().Value(), 697);
    // The transom panel's right edge faces the fixed panel too and moves with the door's.
    EXPECT_EQ(transomPanel->BottomEdge()->Length().Value(), 803);
}

TEST_F(PanelLengths, OnTightLengthsTheRunMovesTheTightSizes) {
    TGlassPanel* side = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    for (TGlassPanel* panel : {side, door}) {
        panel->BottomEdge()->TightLength().SetValue(700);
        panel->TopEdge()->TightLength().SetValue(700);
    }
    // The record is put on the door's left edge by hand, standing in for a tight calculation. The
    // check after it makes sure there is something to redistribute.
    door->LeftEdge()->TightLength().AdjustBy(Entry(-4, "joint"), true);
    ASSERT_EQ(door->LeftEdge()->TightLength().Redistributions().Count(), 1);

    // Passing true works on the tight sizes: the fixed panel's tight bottom becomes 700 - 4 = 696,
    // while its ordinary length stays at 0.
    Design().RedistributeDoorAdjustments(true);
    EXPECT_EQ(side->BottomEdge()->TightLength().Value(), 696);
    EXPECT_EQ(door->BottomEdge()->TightLength().Value(), 700);
    EXPECT_EQ(side->BottomEdge()->Length().Value(), 0);
}

namespace {

// A door and its transom panel with the clearances between them. Which of the two has been
// measured decides who gives up height.
struct TTransomShareCase {
    std::string Name;
    // The rows show the values in use: 0 keeps the door's top clearance on the door, 1 hands it to
    // the unmeasured transom, and 2 does so only for a head gap.
    std::uint8_t TopOption;
    std::uint8_t BottomOption;
    TTransomType Type;
    // An empty value adds no measure at all, while 0 adds one of zero length. Both count as not
    // measured, which paired rows check for the transom and for the door.
    std::optional<double> DoorMeasure;
    std::optional<double> TransomMeasure;
    double DoorTopGap;
    double DoorBottomGap;
    double TransomBottomGap;
    // The door's and the transom panel's heights after: a top or bottom clearance moves that
    // edge, and so shortens the sides.
    double DoorHeight;
    double TransomHeight;
};

class TransomShare : public PanelLengths, public ::testing::WithParamInterface<TTransomShareCase> {};

} // namespace

// The door is 1900 high, its transom panel 500.
TEST_P(TransomShare, TheUnmeasuredPartTakesTheOthersClearances) {
    const TTransomShareCase& c = GetParam();
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TTransom* transom = AddTransom(Design(), door, nullptr, TTransomPanelPlace::AtTheEnd, c.Type);
    TGlassPanel* transomPanel = transom->Panel();
    // The options are read from the shared defaults during the calculation, so they are set before
    // CalculateLengths runs.
    Defaults->GetClearances()->SetDoorTopToTransom(c.TopOption);
    Defaults->GetClearances()->SetDoorBottomToTransom(c.BottomOption);
    SetPanelSize(*door, 800, 1900);
    SetPanelSize(*transomPanel, 800, 500);
    if (c.DoorMeasure) {
        AddMeasure(Design(), door->LeftEdge(), TTightMeasureKind::tmkDoor, *c.DoorMeasure);
    }
    if (c.TransomMeasure) {
        AddMeasure(Design(), transomPanel->LeftEdge(), TTightMeasureKind::tmkTransom, *c.TransomMeasure);
    }
    for (const auto& [edge, gap] :
         {std::pair{door->TopEdge(), c.DoorTopGap}, std::pair{door->BottomEdge(), c.DoorBottomGap},
          std::pair{transomPanel->BottomEdge(), c.TransomBottomGap}}) {
        // A row's 0 leaves the edge without an override instead of overriding its gap with zero.
        if (gap != 0) {
            SetGap(edge, gap);
        }
    }

    Design().CalculateLengths();
    EXPECT_EQ(door->LeftEdge()->Length().Value(), c.DoorHeight);
    EXPECT_EQ(transomPanel->LeftEdge()->Length().Value(), c.TransomHeight);
}

constexpr TTransomType cFixedTransom = TTransomType::FixedTransom;
constexpr TTransomType cHeadGap = TTransomType::HeadGap;

// In BottomAfterATopNotShared the door keeps its top clearance, 1900 - 4 = 1896, and the transom
// takes the bottom one, 500 - 2 = 498. With both measured each part bears its own: 1900 - 4 - 2 =
// 1894 and 500 - 6 = 494. With the door unmeasured, the transom's 6 goes to the door, 1900 - 6 =
// 1894, and the transom stays at 500.
INSTANTIATE_TEST_SUITE_P(
    PanelLengths, TransomShare,
    ::testing::Values(
        // The transom is not measured: it takes the door's top clearance, which the door gets back.
        TTransomShareCase{"TopAlways", 1, 0, cFixedTransom, 1900, 0, 4, 0, 0, 1900, 496},
        TTransomShareCase{"TopAlwaysTransomMeasureMissing", 1, 0, cFixedTransom, 1900, std::nullopt, 4, 0, 0,
                          1900, 496},
        TTransomShareCase{"TopOverAHeadGapOnly", 2, 0, cFixedTransom, 1900, 0, 4, 0, 0, 1896, 500},
        TTransomShareCase{"TopOverAHeadGap", 2, 0, cHeadGap, 1900, 0, 4, 0, 0, 1900, 496},
        TTransomShareCase{"TopNever", 0, 0, cFixedTransom, 1900, 0, 4, 0, 0, 1896, 500},
        // The door-bottom option is tested whatever the door-top option said.
        TTransomShareCase{"BottomAfterATopNotShared", 2, 1, cFixedTransom, 1900, 0, 4, 2, 0, 1896, 498},
        TTransomShareCase{"BothMeasured", 1, 1, cFixedTransom, 1900, 450, 4, 2, 6, 1894, 494},
        // The door is not measured: it takes the transom's bottom clearance.
        TTransomShareCase{"DoorTakesTheRest", 1, 1, cFixedTransom, 0, 450, 0, 0, 6, 1894, 500},
        TTransomShareCase{"DoorMeasureMissing", 1, 1, cFixedTransom, std::nullopt, 450, 0, 0, 6, 1894, 500}),
    [](const auto& AInfo) { return AInfo.param.Name; });
