/*
 * Drives the joint between two neighbouring shower panels through its whole life: built with a
 * design, recalculated, edited, written to XML and read back. Most tests build a fresh design,
 * change one junction through its setters and check the intersection, the two mitres and the split
 * flag that follow. The account defaults, which steer the choice of intersection, must be set
 * before panels are added, because adding a panel already chooses one. Update brackets are checked
 * to return to their earlier depth, also when a setter throws. Tests of plain storage or XML use
 * junctions that belong to no design and fill them with StoreAngle or FromXml, which store without
 * recalculating.
 */
#include "business/Junction.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include "business/DesignFixture.h"
#include "core/TestLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// The value-initialised enumerator, numerically 0: what a new junction holds and what XML stores
// as "0". It means that no intersection has been chosen yet, which differs from a square joint,
// stored as 1.
constexpr TJunctionIntersection cUnset{};
constexpr TJunctionIntersection cSquareJoint = TJunctionIntersection::NoOverlapSquare;
constexpr TJunctionIntersection cMiter = TJunctionIntersection::NoOverlapMiter;
constexpr TJunctionIntersection cLeftOverlaps = TJunctionIntersection::LeftPanelOverlaps;
constexpr TJunctionIntersection cRightOverlaps = TJunctionIntersection::RightPanelOverlaps;

class JunctionTest : public TShowerTest {
protected:
    // A fresh design of the panels, left to right, each joined with its configuration.
    void Build(const std::vector<TPanelStep>& APanels, bool ASlider = false) {
        // Replacing the design leaves the pointers in Panels referring to the previous one, so the
        // vector is cleared before it is refilled. Junction pointers taken before a Build must
        // likewise be fetched again.
        Shower = NewShower();
        if (ASlider) {
            // The type has to be known before the first panel is added, since sliders choose their
            // intersections by other rules than swing doors.
            Shower->SetShowerType(TShowerType::stSlider);
        }
        Panels.clear();
        for (const auto& [type, configuration] : APanels) {
            Panels.push_back(Shower->AddPanel(type, configuration));
        }
    }
    // Position 0 lies between the first and second panel, so a design of n panels has n - 1
    // junctions. The pointer is borrowed from the design.
    TJunction* Junction(int APosition) const { return Shower->Junctions()[APosition]; }

    // Borrowed pointers in left-to-right order, so Panels[i] and Panels[i + 1] meet at
    // Junction(i).
    std::vector<TGlassPanel*> Panels;
};

// ---- the default intersection ----

struct TRecalculateCase {
    const char* Name;
    bool Slider;
    // The account's code for square corners: 1 gives a square joint, 2 a mitre, 3 and 4 an overlap
    // whose side depends on whether the right panel stands on a door plane.
    int SquareDefault;
    // The same codes for quadrant corners. Square and angled defaults differ in many rows so that
    // reading the wrong one shows up as a wrong intersection.
    int AngledDefault;
    // The configuration of the first entry has no junction to act on, as there is no panel to its
    // left.
    std::vector<TPanelStep> Panels;
    int Junction;
    double Angle; // 0: the angle the design was built with
    TJunctionIntersection Expected;
    double LeftMitre;
    double RightMitre;
};

// A mitre normally shares out 180 minus the angle: at 135 that is 45, so 22.5 each. Between a door
// and glass at a quadrant the door keeps 0 and the glass takes all 45. An overlap at 135 gives 90
// - 135 = -45 on both sides.
TEST_F(JunctionTest, RecalculateChoosesTheDefaultIntersection) {
    // Where one panel is a door and the corner is square, the glass overlaps the door whatever the
    // default. Between glass panels of a swing shower, code 3 lets the right panel overlap when it
    // is on a door plane and the left one otherwise, and code 4 is the reverse. Slider glass
    // behaves as code 4 whatever the account says, which is why those rows carry contrary defaults
    // such as 2 and 3.
    const std::vector<TRecalculateCase> cases = {
        {"double door in line",
         false,
         3,
         2,
         {{cLeftDoor, cInline}, {cRightDoor, cInline}},
         0,
         0,
         cSquareJoint,
         0,
         0},
        {"double door at 135",
         false,
         3,
         2,
         {{cLeftDoor, cInline}, {cRightDoor, cInline}},
         0,
         135,
         cMiter,
         22.5,
         22.5},
        {"double door square",
         false,
         3,
         2,
         {{cLeftDoor, cInline}, {cRightDoor, cSquare}},
         0,
         0,
         cMiter,
         45,
         45},
        {"door in line", false, 3, 2, {{cSide, cInline}, {cLeftDoor, cInline}}, 0, 0, cSquareJoint, 0, 0},
        {"square, the right panel the door",
         false,
         1,
         1,
         {{cReturn, cInline}, {cLeftDoor, cSquare}},
         0,
         0,
         cLeftOverlaps,
         0,
         0},
        {"square, the left panel the door",
         false,
         1,
         1,
         {{cRightDoor, cInline}, {cReturn, cSquare}},
         0,
         0,
         cRightOverlaps,
         0,
         0},
        {"quadrant, the left panel the door",
         false,
         3,
         3,
         {{cRightDoor, cInline}, {cReturn, cQuadrant}},
         0,
         0,
         cMiter,
         0,
         45},
        {"225, the left panel the door",
         false,
         3,
         3,
         {{cRightDoor, cInline}, {cReturn, cQuadrant}},
         0,
         225,
         cMiter,
         0,
         -45},
        {"quadrant, the right panel the door",
         false,
         3,
         3,
         {{cReturn, cInline}, {cLeftDoor, cQuadrant}},
         0,
         0,
         cMiter,
         45,
         0},
        {"door at 100", false, 3, 3, {{cReturn, cInline}, {cLeftDoor, cSquare}}, 0, 100, cMiter, 40, 40},
        {"slider glass in line",
         true,
         3,
         3,
         {{cReturn, cInline}, {cReturn, cInline}},
         0,
         0,
         cSquareJoint,
         0,
         0},
        {"slider glass square, right on a door plane",
         true,
         4,
         4,
         {{cReturn, cInline}, {cSide, cSquare}, {cRightDoor, cInline}},
         0,
         0,
         cLeftOverlaps,
         0,
         0},
        {"slider glass square, right off the door planes",
         true,
         3,
         3,
         {{cLeftDoor, cInline}, {cSide, cInline}, {cReturn, cSquare}},
         1,
         0,
         cRightOverlaps,
         0,
         0},
        {"slider glass quadrant, right on a door plane",
         true,
         2,
         2,
         {{cReturn, cInline}, {cSide, cQuadrant}, {cRightDoor, cInline}},
         0,
         0,
         cLeftOverlaps,
         -45,
         -45},
        {"swing square default 3, right on a door plane",
         false,
         3,
         2,
         {{cReturn, cInline}, {cSide, cSquare}, {cRightDoor, cInline}},
         0,
         0,
         cRightOverlaps,
         0,
         0},
        {"swing square default 4, right on a door plane",
         false,
         4,
         2,
         {{cReturn, cInline}, {cSide, cSquare}, {cRightDoor, cInline}},
         0,
         0,
         cLeftOverlaps,
         0,
         0},
        {"swing square default 3, right off the door planes",
         false,
         3,
         2,
         {{cLeftDoor, cInline}, {cSide, cInline}, {cReturn, cSquare}},
         1,
         0,
         cLeftOverlaps,
         0,
         0},
        {"swing square default 4, right off the door planes",
         false,
         4,
         2,
         {{cLeftDoor, cInline}, {cSide, cInline}, {cReturn, cSquare}},
         1,
         0,
         cRightOverlaps,
         0,
         0},
        {"swing square default 1",
         false,
         1,
         2,
         {{cReturn, cInline}, {cReturn, cSquare}},
         0,
         0,
         cSquareJoint,
         0,
         0},
        {"swing square default 2",
         false,
         2,
         1,
         {{cReturn, cInline}, {cReturn, cSquare}},
         0,
         0,
         cMiter,
         45,
         45},
        {"swing 270 takes the square default",
         false,
         3,
         2,
         {{cReturn, cInline}, {cReturn, cSquare}},
         0,
         270,
         cLeftOverlaps,
         0,
         0},
        {"swing quadrant default 2",
         false,
         3,
         2,
         {{cReturn, cInline}, {cReturn, cQuadrant}},
         0,
         0,
         cMiter,
         22.5,
         22.5},
        {"swing quadrant default 3, right off the door planes",
         false,
         1,
         3,
         {{cReturn, cInline}, {cReturn, cQuadrant}},
         0,
         0,
         cLeftOverlaps,
         -45,
         -45},
        {"swing quadrant default 3, right on a door plane",
         false,
         1,
         3,
         {{cReturn, cInline}, {cSide, cQuadrant}, {cRightDoor, cInline}},
         0,
         0,
         cRightOverlaps,
         -45,
         -45},
        {"swing 120 ignores the defaults",
         false,
         9,
         9,
         {{cReturn, cInline}, {cReturn, cSquare}},
         0,
         120,
         cMiter,
         30,
         30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts with an empty design so that the row's defaults are in force when the panels
        // join. Passing the panels here would choose their intersections from the earlier
        // defaults.
        Build({}, c.Slider);
        Defaults->GetJunctions()->SetSquare(static_cast<std::uint8_t>(c.SquareDefault));
        Defaults->GetJunctions()->SetAngled(static_cast<std::uint8_t>(c.AngledDefault));
        for (const auto& [type, configuration] : c.Panels) {
            Panels.push_back(Shower->AddPanel(type, configuration));
        }
        TJunction* junction = Junction(c.Junction);
        // Angles such as 100, 120 or 225 cannot be reached through the configurations used here,
        // so they are set afterwards.
        if (c.Angle != 0) {
            junction->SetAngle(c.Angle);
        }
        // Adding the panels or turning the junction has already chosen an intersection. The
        // explicit call must arrive at the same answer when repeated.
        junction->Recalculate();
        EXPECT_EQ(junction->Intersection(), c.Expected);
        EXPECT_DOUBLE_EQ(junction->LeftPanelMitre(), c.LeftMitre);
        EXPECT_DOUBLE_EQ(junction->RightPanelMitre(), c.RightMitre);
        // The split flag is not taken from the defaults: it is on for every junction that is not
        // straight.
        EXPECT_EQ(junction->SplitDimensions(), !junction->IsStraight());
        EXPECT_EQ(Shower->UpdateCount(), 0);
    }
}

// The valid codes are 1 to 4, so the values tried lie just below, just above and at the top of the
// unsigned byte that holds the default.
TEST_F(JunctionTest, AnUnknownAccountDefaultLeavesTheJunction) {
    for (const int unknown : {0, 5, 255}) {
        SCOPED_TRACE(unknown);
        Build({});
        Defaults->GetJunctions()->SetSquare(static_cast<std::uint8_t>(unknown));
        Defaults->GetJunctions()->SetAngled(static_cast<std::uint8_t>(unknown));
        Panels.push_back(Shower->AddPanel(cReturn, cInline));
        Panels.push_back(Shower->AddPanel(cReturn, cSquare));
        TJunction* junction = Junction(0);
        EXPECT_EQ(junction->Intersection(), cUnset);

        // At 90 degrees the mitre gives 45 on each side. Recalculate finds no usable default and
        // must keep both the intersection and the mitres, while the split flag, wrongly cleared
        // here, is put right.
        junction->SetIntersection(cMiter);
        junction->SetSplitDimensions(false);
        junction->Recalculate();
        EXPECT_EQ(junction->Intersection(), cMiter);
        EXPECT_DOUBLE_EQ(junction->LeftPanelMitre(), 45);
        EXPECT_DOUBLE_EQ(junction->RightPanelMitre(), 45);
        EXPECT_TRUE(junction->SplitDimensions()); // the split flag is still derived

        // The angled default is just as unknown, so no intersection is chosen and no mitres are
        // derived: they stay 45 instead of becoming 22.5.
        junction->SetAngle(135);
        EXPECT_EQ(junction->Intersection(), cMiter);
        EXPECT_DOUBLE_EQ(junction->LeftPanelMitre(), 45);
    }
}

// Both constructor arguments are null: the junction has neither a design nor account defaults to
// ask. Recalculate must cope with that, and with panels that belong to no design.
TEST_F(JunctionTest, WithoutAccountDefaultsASquareOrQuadrantGlassJunctionStays) {
    auto junction = std::make_unique<TJunction>(nullptr, nullptr);
    auto left = std::make_unique<TGlassPanel>(nullptr, cReturn);
    auto right = std::make_unique<TGlassPanel>(nullptr, cReturn);
    junction->SetLeftPanel(left.get());
    junction->SetRightPanel(right.get());
    for (const double angle : {90.0, 135.0, 270.0}) {
        SCOPED_TRACE(angle);
        // SetAngle would recalculate at once. StoreAngle just places the value, so the
        // intersection set next is exactly what Recalculate finds.
        junction->StoreAngle(angle);
        junction->SetIntersection(cSquareJoint);
        junction->Recalculate();
        EXPECT_EQ(junction->Intersection(), cSquareJoint);
    }
    // An angle that is neither square nor quadrant always gets a mitre between glass panels, so no
    // defaults are needed: (180 - 120) / 2 = 30.
    junction->StoreAngle(120);
    junction->Recalculate();
    EXPECT_EQ(junction->Intersection(), cMiter);
    EXPECT_DOUBLE_EQ(junction->LeftPanelMitre(), 30);
}

// ---- intersections and mitres ----

struct TIntersectionCase {
    double Angle;
    TJunctionIntersection Intersection;
    double LeftMitre;
    double RightMitre;
};

// Below 180 degrees an overlap gives 90 minus the angle, above it the angle minus 270: both 120
// and 240 yield -30. A mitre gives half of 180 minus the angle and so turns negative past
// straight: (180 - 240) / 2 = -30. A square joint gives 0. The table pairs no overlap with 180, as
// that combination is refused.
TEST_F(JunctionTest, GlassIntersectionsGiveTheMitres) {
    Build({{cReturn, cInline}, {cReturn, cInline}});
    const std::vector<TIntersectionCase> cases = {
        {120, cMiter, 30, 30},           {120, cLeftOverlaps, -30, -30},
        {120, cRightOverlaps, -30, -30}, {240, cLeftOverlaps, -30, -30},
        {240, cMiter, -30, -30},         {100, cLeftOverlaps, -10, -10},
        {260, cRightOverlaps, -10, -10}, {90, cLeftOverlaps, 0, 0},
        {270, cRightOverlaps, 0, 0},     {90, cMiter, 45, 45},
        {135, cSquareJoint, 0, 0},       {180, cMiter, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Angle << " / " << static_cast<int>(c.Intersection));
        // The angle comes first because turning the junction recalculates it and would overwrite
        // an intersection set earlier.
        Junction(0)->SetAngle(c.Angle);
        Junction(0)->SetIntersection(c.Intersection);
        EXPECT_EQ(Junction(0)->Intersection(), c.Intersection);
        EXPECT_DOUBLE_EQ(Junction(0)->LeftPanelMitre(), c.LeftMitre);
        EXPECT_DOUBLE_EQ(Junction(0)->RightPanelMitre(), c.RightMitre);
    }
}

// The rule holds up to 55 degrees from straight, both ends included. At 125 the glass takes the
// full 180 - 125 = 55, while at 124 the 56 degrees are halved to 28 each. The same limit applies
// on the far side, between 235 and 236.
TEST_F(JunctionTest, AMiteredDoorJunctionNearStraightPutsTheWholeMitreOnTheGlass) {
    const std::vector<TIntersectionCase> leftDoor = {
        {135, cMiter, 0, 45},  {225, cMiter, 0, -45}, {125, cMiter, 0, 55},
        {235, cMiter, 0, -55}, {124, cMiter, 28, 28}, {236, cMiter, -28, -28},
    };
    Build({{cRightDoor, cInline}, {cReturn, cQuadrant}});
    for (const auto& c : leftDoor) {
        SCOPED_TRACE(testing::Message() << "left door at " << c.Angle);
        Junction(0)->SetAngle(c.Angle);
        Junction(0)->SetIntersection(c.Intersection);
        EXPECT_DOUBLE_EQ(Junction(0)->LeftPanelMitre(), c.LeftMitre);
        EXPECT_DOUBLE_EQ(Junction(0)->RightPanelMitre(), c.RightMitre);
    }
    // The mirrored design, door on the right, shows that the zero follows the door and not a fixed
    // side.
    Build({{cReturn, cInline}, {cLeftDoor, cQuadrant}});
    for (const auto& c : {TIntersectionCase{135, cMiter, 45, 0}, TIntersectionCase{225, cMiter, -45, 0}}) {
        SCOPED_TRACE(testing::Message() << "right door at " << c.Angle);
        Junction(0)->SetAngle(c.Angle);
        Junction(0)->SetIntersection(c.Intersection);
        EXPECT_DOUBLE_EQ(Junction(0)->LeftPanelMitre(), c.LeftMitre);
        EXPECT_DOUBLE_EQ(Junction(0)->RightPanelMitre(), c.RightMitre);
    }
}

TEST_F(JunctionTest, AnOverlapOnAStraightJunctionIsRefusedAndTheBracketCloses) {
    Build({{cReturn, cInline}, {cReturn, cInline}});
    TJunction* junction = Junction(0);
    ASSERT_TRUE(junction->IsStraight());
    // A mitre is allowed on a straight junction. It serves as a known value that the refused
    // overlap must leave in place.
    junction->SetIntersection(cMiter);
    for (const auto overlap : {cLeftOverlaps, cRightOverlaps}) {
        try {
            junction->SetIntersection(overlap);
            ADD_FAILURE() << "no exception";
        } catch (const EkwException& error) {
            EXPECT_EQ(error.Message(), "Bad intersection type!");
        }
        // The setter has opened a bracket by the time it throws. If it stayed open the count would
        // be 1, and the design would still be waiting for the matching EndUpdate.
        EXPECT_EQ(Shower->UpdateCount(), 0);
        EXPECT_EQ(junction->Intersection(), cMiter);
    }

    // Inside the caller's bracket only the junction's own bracket is closed.
    Shower->BeginUpdate();
    // The caller's bracket makes the count 1. Were the setter to unwind to zero instead of one
    // step, the caller's own EndUpdate would no longer match.
    EXPECT_THROW(junction->SetIntersection(cLeftOverlaps), EkwException);
    EXPECT_EQ(Shower->UpdateCount(), 1);
    Shower->EndUpdate();
    EXPECT_EQ(Shower->UpdateCount(), 0);
}

TEST_F(JunctionTest, AnObserverFailingAfterAnEditReachesTheCallerAndTheBracketCloses) {
    // Fails every notification of the design.
    class TFailingObserver : public IqvObserver {
    public:
        // Thrown while the design is notifying, which happens as the setter closes its bracket, so
        // the exception starts inside the setter's own clean-up step.
        void Update(TkwInterfacedObject*) override { throw EkwException("observer failed"); }
    };
    struct TCase {
        const char* Name;
        std::function<void(TJunction&)> Edit;
        // Needed because an exception alone does not tell whether the value was stored before the
        // notification was sent.
        std::function<bool(const TJunction&)> Done; // the edit took effect
    };
    // Each edit must really change something, as an unchanged value sends no notification. The
    // design starts at 90 degrees with a left overlap, mitres of 0 and the split flag on, so 135,
    // 10, false and a mitre all differ from it.
    const TCase cases[] = {
        {"SetAngle", [](TJunction& AJunction) { AJunction.SetAngle(135); },
         [](const TJunction& AJunction) { return AJunction.Angle() == 135; }},
        {"SetLeftPanelMitre", [](TJunction& AJunction) { AJunction.SetLeftPanelMitre(10); },
         [](const TJunction& AJunction) { return AJunction.LeftPanelMitre() == 10; }},
        {"SetRightPanelMitre", [](TJunction& AJunction) { AJunction.SetRightPanelMitre(10); },
         [](const TJunction& AJunction) { return AJunction.RightPanelMitre() == 10; }},
        {"SetSplitDimensions", [](TJunction& AJunction) { AJunction.SetSplitDimensions(false); },
         [](const TJunction& AJunction) { return !AJunction.SplitDimensions(); }},
        {"SetIntersection", [](TJunction& AJunction) { AJunction.SetIntersection(cMiter); },
         [](const TJunction& AJunction) { return AJunction.Intersection() == cMiter; }},
        // Stored unnotified beforehand, the intersection is chosen anew.
        {"Recalculate", [](TJunction& AJunction) { AJunction.Recalculate(); },
         [](const TJunction& AJunction) { return AJunction.Intersection() == cLeftOverlaps; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Build({{cReturn, cInline}, {cReturn, cSquare}});
        TJunction* junction = Junction(0);
        ASSERT_TRUE(junction->SplitDimensions());
        ASSERT_EQ(junction->Intersection(), cLeftOverlaps);
        // Without this step Recalculate would find the left overlap it is about to choose already
        // stored. The setter runs before the failing observer is attached, so it cannot trip over
        // it.
        Shower->DisableNotifyUpdates();
        junction->SetIntersection(cUnset);
        Shower->EnableNotifyUpdates();
        TFailingObserver failing;
        Shower->Attach(&failing);
        try {
            c.Edit(*junction);
            // Records a failure without throwing, so the checks below and the Detach still run.
            ADD_FAILURE() << "the observer's exception did not reach the caller";
        } catch (const EkwException& e) {
            EXPECT_EQ(e.Message(), "observer failed");
        }
        EXPECT_EQ(Shower->UpdateCount(), 0);
        // The edit is not rolled back: a caller that catches the exception finds the new value in
        // the junction.
        EXPECT_TRUE(c.Done(*junction));
        // The observer lives for one pass of the loop, and the design must not keep a pointer to
        // it beyond that.
        Shower->Detach(&failing);
    }
}

// Going back to the unset value has no mitre rule of its own, so the 30 degrees that the mitre at
// 120 produced remain on both sides.
TEST_F(JunctionTest, AnIntersectionOutsideTheKnownOnesKeepsTheMitres) {
    Build({{cReturn, cInline}, {cReturn, cInline}});
    Junction(0)->SetAngle(120);
    Junction(0)->SetIntersection(cMiter);
    Junction(0)->SetIntersection(cUnset);
    EXPECT_EQ(Junction(0)->Intersection(), cUnset);
    EXPECT_DOUBLE_EQ(Junction(0)->LeftPanelMitre(), 30);
    EXPECT_DOUBLE_EQ(Junction(0)->RightPanelMitre(), 30);
}

// The two mitres always add up to 180 minus the angle, here 90: setting 20 leaves 70 for the other
// panel, and setting 30 leaves 60. The values are also copied to the panel edges that meet at the
// junction.
TEST_F(JunctionTest, SettingOneMitreGivesTheOtherPanelTheRest) {
    Build({{cReturn, cInline}, {cReturn, cSquare}});
    TJunction* junction = Junction(0);
    junction->SetIntersection(cMiter);
    TEdge* leftEdge = Panels[0]->RightEdge();
    TEdge* rightEdge = Panels[1]->LeftEdge();
    ASSERT_NE(leftEdge, nullptr);
    ASSERT_NE(rightEdge, nullptr);
    // Both flags are raised so that the setter's effect can be told apart: it clears the flag on
    // the edge it was called for and leaves the one on the edge that merely receives the
    // remainder.
    leftEdge->SetOverrideMitre(true);
    rightEdge->SetOverrideMitre(true);

    junction->SetLeftPanelMitre(20);
    EXPECT_DOUBLE_EQ(junction->LeftPanelMitre(), 20);
    EXPECT_DOUBLE_EQ(junction->RightPanelMitre(), 70);
    EXPECT_DOUBLE_EQ(leftEdge->StoredMitre(), 20);
    EXPECT_FALSE(leftEdge->OverrideMitre());
    EXPECT_DOUBLE_EQ(rightEdge->StoredMitre(), 70);
    EXPECT_TRUE(rightEdge->OverrideMitre()); // only the edge that was given the value
    EXPECT_EQ(Shower->UpdateCount(), 0);

    leftEdge->SetOverrideMitre(true);
    junction->SetRightPanelMitre(30);
    EXPECT_DOUBLE_EQ(junction->RightPanelMitre(), 30);
    EXPECT_DOUBLE_EQ(junction->LeftPanelMitre(), 60);
    EXPECT_DOUBLE_EQ(rightEdge->StoredMitre(), 30);
    EXPECT_FALSE(rightEdge->OverrideMitre());
    EXPECT_DOUBLE_EQ(leftEdge->StoredMitre(), 60);
    EXPECT_TRUE(leftEdge->OverrideMitre());

    // The same value again touches nothing.
    leftEdge->SetMitre(99);
    rightEdge->SetOverrideMitre(true);
    junction->SetRightPanelMitre(30);
    junction->SetLeftPanelMitre(60);
    EXPECT_DOUBLE_EQ(leftEdge->StoredMitre(), 99);
    EXPECT_TRUE(rightEdge->OverrideMitre());
}

// The transom panel above a door takes over the mitre of that door's side of the junction. These
// junctions are straight, so the two mitres add up to 0 and setting one side to 10 gives the other
// -10.
TEST_F(JunctionTest, TheMitreReachesTheTransomPanelOverASingleDoor) {
    // The door on the right of the junction: the transom panel's left edge follows.
    Build({{cSide, cInline}, {cLeftDoor, cInline}});
    TTransom* transom = AddTransom(*Shower, Panels[1]);
    TEdge* transomLeft = transom->Panel()->LeftEdge();
    TEdge* transomRight = transom->Panel()->RightEdge();
    // A marker on the edge away from the junction, which no call in this half may overwrite.
    transomRight->SetMitre(99);
    transomLeft->SetOverrideMitre(true);
    // The value is set on the side panel, and the door receives -10 as the remainder. The transom
    // edge must follow even though the setter was not called for the door itself.
    Junction(0)->SetLeftPanelMitre(10);
    EXPECT_DOUBLE_EQ(Junction(0)->RightPanelMitre(), -10);
    EXPECT_DOUBLE_EQ(transomLeft->StoredMitre(), -10);
    EXPECT_TRUE(transomLeft->OverrideMitre());
    EXPECT_DOUBLE_EQ(transomRight->StoredMitre(), 99);
    // Now the door's own side is set, so the transom edge takes 6 directly.
    Junction(0)->SetRightPanelMitre(6);
    EXPECT_DOUBLE_EQ(transomLeft->StoredMitre(), 6);
    EXPECT_DOUBLE_EQ(transomRight->StoredMitre(), 99);

    // The door on the left: a single door counts as the transom's right door.
    Build({{cRightDoor, cInline}, {cSide, cInline}});
    // The rebuild has replaced the design, so the transom and both edge pointers are fetched anew
    // before use.
    transom = AddTransom(*Shower, Panels[0]);
    transomLeft = transom->Panel()->LeftEdge();
    transomRight = transom->Panel()->RightEdge();
    transomLeft->SetMitre(99);
    // The mirrored case: the left door gets the remainder -5 and passes it to the transom's right
    // edge.
    Junction(0)->SetRightPanelMitre(5);
    EXPECT_DOUBLE_EQ(transomRight->StoredMitre(), -5);
    Junction(0)->SetLeftPanelMitre(7);
    EXPECT_DOUBLE_EQ(transomRight->StoredMitre(), 7);
    EXPECT_DOUBLE_EQ(transomLeft->StoredMitre(), 99);
}

// Above a double door, the transom panel starts at the left door's outer side and ends at the
// right door's. The junction where the doors meet touches neither end.
TEST_F(JunctionTest, TheMitreReachesADoubleTransomOnlyAtItsOuterEdges) {
    Build({{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
    TTransom* transom = AddTransom(*Shower, Panels[1], Panels[2]);
    ASSERT_TRUE(transom->IsDouble());
    TEdge* transomLeft = transom->Panel()->LeftEdge();
    TEdge* transomRight = transom->Panel()->RightEdge();

    Junction(0)->SetLeftPanelMitre(4); // side | left door
    EXPECT_DOUBLE_EQ(transomLeft->StoredMitre(), -4);

    // A marker that shows whether the middle junction writes to the right edge. The left edge
    // still holds -4 from the step before and serves the same purpose.
    transomRight->SetMitre(99);
    Junction(1)->SetLeftPanelMitre(3); // left door | right door: inside the transom
    EXPECT_DOUBLE_EQ(transomLeft->StoredMitre(), -4);
    EXPECT_DOUBLE_EQ(transomRight->StoredMitre(), 99);

    // The side panel is set to 8, so the right door gets -8, and that is what reaches the transom.
    Junction(2)->SetRightPanelMitre(8); // right door | side
    EXPECT_DOUBLE_EQ(transomRight->StoredMitre(), -8);
    EXPECT_DOUBLE_EQ(transomLeft->StoredMitre(), -4);
}

// ---- the angle ----

TEST_F(JunctionTest, TurningAStraightJunctionRecalculatesTheOthers) {
    Build({{cReturn, cInline}, {cReturn, cInline}, {cReturn, cInline}});
    // The neighbour is given a mitre that a recalculation would replace with a square joint, so
    // its intersection reveals whether it was recalculated.
    Junction(1)->SetIntersection(cMiter);
    ASSERT_FALSE(Junction(0)->SplitDimensions());
    TCountingObserver observer;
    Shower->Attach(&observer);

    Junction(0)->SetAngle(90);
    EXPECT_DOUBLE_EQ(Junction(0)->Angle(), 90);
    EXPECT_TRUE(Junction(0)->SplitDimensions());
    EXPECT_EQ(Junction(0)->Intersection(), cLeftOverlaps); // the account's square default
    EXPECT_EQ(Junction(1)->Intersection(), cSquareJoint);  // recalculated
    EXPECT_EQ(Shower->UpdateCount(), 0);
    // Turning the junction edits it and recalculates its neighbour, and each of those opens a
    // bracket of its own. An enclosing one holds the notification back until all of them are
    // closed.
    EXPECT_EQ(observer.Updates, 1); // one bracket for the whole change

    // Square to quadrant stays not straight: the others are left alone.
    Junction(1)->SetIntersection(cMiter);
    Junction(0)->SetAngle(135);
    EXPECT_EQ(Junction(1)->Intersection(), cMiter);
    EXPECT_EQ(Junction(0)->Intersection(), cMiter); // the angled default

    // Back to straight recalculates them again.
    Junction(0)->SetAngle(180);
    EXPECT_FALSE(Junction(0)->SplitDimensions());
    EXPECT_EQ(Junction(1)->Intersection(), cSquareJoint);
    Shower->Detach(&observer);
}

// The first junction is already at 90. Its mitre, its cleared split flag and the neighbour's mitre
// are all values that a recalculation would replace, so any of them would betray one.
TEST_F(JunctionTest, TheSameAngleAgainChangesNothing) {
    Build({{cReturn, cInline}, {cReturn, cSquare}, {cReturn, cInline}});
    Junction(0)->SetIntersection(cMiter);
    Junction(0)->SetSplitDimensions(false);
    Junction(1)->SetIntersection(cMiter);
    TCountingObserver observer;
    // Attached after the preparing edits, so that the count covers the SetAngle call alone.
    Shower->Attach(&observer);
    Junction(0)->SetAngle(90);
    EXPECT_EQ(Junction(0)->Intersection(), cMiter);
    EXPECT_FALSE(Junction(0)->SplitDimensions());
    EXPECT_EQ(Junction(1)->Intersection(), cMiter);
    EXPECT_EQ(observer.Updates, 0);
    Shower->Detach(&observer);
}

TEST_F(JunctionTest, OtherJunctionsSeeTheDoorPlaneOfTheNewAngle) {
    // Slider: return | square | side | in line | door. The side panel stands on the door's
    // plane until the second junction turns.
    Build({{cReturn, cInline}, {cSide, cSquare}, {cRightDoor, cInline}}, true);
    // Run once all three panels are in place, because the door at the far end decides whether the
    // side panel stands on a door plane.
    Junction(0)->Recalculate();
    ASSERT_EQ(Junction(0)->Intersection(), cLeftOverlaps);
    // Turning the second junction from straight recalculates the first one. The new angle has to
    // be stored before that happens: with the old 180 the side panel would still seem to be in
    // line with the door and the left overlap would stay.
    Junction(1)->SetAngle(90);
    EXPECT_EQ(Junction(0)->Intersection(), cRightOverlaps);
    Junction(1)->SetAngle(180);
    EXPECT_EQ(Junction(0)->Intersection(), cLeftOverlaps);
}

TEST_F(JunctionTest, SplitDimensionsAsksForNewTightMeasures) {
    Build({{cReturn, cInline}, {cReturn, cInline}});
    TJunction* junction = Junction(0);
    // The bracket is held open so that the design's flag can be read right after each setter,
    // before the change is completed by EndUpdate.
    Shower->BeginUpdate();
    Shower->SetGenerateTightMeasuresOnCalculate(false);
    // A straight junction already has the split flag off, so the setter returns early and must not
    // request new measures.
    junction->SetSplitDimensions(false); // unchanged
    EXPECT_FALSE(Shower->GenerateTightMeasuresOnCalculate());
    junction->SetSplitDimensions(true);
    EXPECT_TRUE(junction->SplitDimensions());
    EXPECT_TRUE(Shower->GenerateTightMeasuresOnCalculate());
    EXPECT_EQ(Shower->UpdateCount(), 1);
    Shower->EndUpdate();

    // A junction of no design only stores the flag.
    TJunction placeholder;
    placeholder.SetSplitDimensions(true);
    EXPECT_TRUE(placeholder.SplitDimensions());
}

TEST_F(JunctionTest, AngleTextIsTheGeneralNumberWithADegreeSign) {
    TJunction junction;
    junction.StoreAngle(112.5);
    // The two escaped bytes are the UTF-8 encoding of the degree sign.
    EXPECT_EQ(junction.AngleText(), "112.5\xC2\xB0");
    junction.StoreAngle(90);
    EXPECT_EQ(junction.AngleText(), "90\xC2\xB0");
    try {
        // The display text takes its decimal separator from the locale, unlike the angle in XML.
        // The check comes last so that a machine without this locale has already run the others
        // before skipping.
        TScopedLocale locale(CommaLocale);
        junction.StoreAngle(112.5);
        EXPECT_EQ(junction.AngleText(), "112,5\xC2\xB0");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
}

// ---- tests ----

TEST_F(JunctionTest, ConfigurationAndInterestFollowTheAngle) {
    // At 180 a junction is of interest just when it has something other than a square joint.
    // Square and quadrant corners are always of interest, on either side of 180, while a custom
    // angle is not, even with a mitre.
    struct TCase {
        double Angle;
        TJunctionIntersection Intersection;
        TShowerConfiguration Configuration;
        bool Interesting;
    };
    // The row at 179.5 pins down that a nearly straight angle is not rounded to in line: it counts
    // as custom, and its split flag cannot be modified.
    const std::vector<TCase> cases = {
        {180, cSquareJoint, cInline, false},
        {180, cMiter, cInline, true},
        {90, cSquareJoint, cSquare, true},
        {270, cLeftOverlaps, cSquare, true},
        {135, cMiter, cQuadrant, true},
        {225, cRightOverlaps, cQuadrant, true},
        {120, cMiter, TShowerConfiguration::scCustom, false},
        {179.5, cMiter, TShowerConfiguration::scCustom, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        TJunction junction;
        junction.StoreAngle(c.Angle);
        junction.SetIntersection(c.Intersection);
        EXPECT_EQ(junction.Configuration(), c.Configuration);
        EXPECT_EQ(junction.IsInteresting(), c.Interesting);
        // Off straight the split flag is derived from the angle, so it is open to change at 180
        // alone. Mitres are open to change just for the mitre intersection.
        EXPECT_EQ(junction.CanModifySplitDimensions(), c.Angle == 180);
        EXPECT_EQ(junction.CanModifyMitres(), c.Intersection == cMiter);
    }

    // The junctions are at 90, 180 and 135, so two are of interest. Giving the straight one a
    // mitre brings the count to three.
    Build({{cReturn, cInline}, {cReturn, cSquare}, {cReturn, cInline}, {cReturn, cQuadrant}});
    EXPECT_EQ(Shower->Junctions().InterestingCount(), 2);
    Junction(1)->SetIntersection(cMiter);
    EXPECT_EQ(Shower->Junctions().InterestingCount(), 3);
}

// The two kinds exclude each other: a door junction has a door on exactly one side, a double door
// junction on both. Two doors still count as a glass junction.
TEST_F(JunctionTest, DoorJunctionKinds) {
    Build({{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
    EXPECT_TRUE(Junction(0)->IsDoorJunction());
    EXPECT_FALSE(Junction(0)->IsDoubleDoorJunction());
    EXPECT_TRUE(Junction(1)->IsDoubleDoorJunction());
    EXPECT_FALSE(Junction(1)->IsDoorJunction());
    EXPECT_TRUE(Junction(1)->IsGlassJunction());
    EXPECT_TRUE(Junction(2)->IsDoorJunction());
    // With no panels on either side the question must be answered without following a null
    // pointer.
    EXPECT_FALSE(TJunction().IsDoorJunction());
}

TEST_F(JunctionTest, SettingAPanelLinksItBack) {
    // Declared before the panels and therefore destroyed after them, so the link each panel holds
    // to the junction does not outlive it.
    auto junction = std::make_unique<TJunction>();
    auto left = std::make_unique<TGlassPanel>(nullptr, cReturn);
    auto right = std::make_unique<TGlassPanel>(nullptr, cReturn);
    junction->SetLeftPanel(left.get());
    junction->SetRightPanel(right.get());
    EXPECT_EQ(junction->LeftPanel(), left.get());
    EXPECT_EQ(junction->RightPanel(), right.get());
    EXPECT_EQ(left->RightJunction(), junction.get());
    EXPECT_EQ(right->LeftJunction(), junction.get());

    // A caller that detaches a panel has to clear the panel's own link separately.
    junction->SetLeftPanel(nullptr);
    EXPECT_EQ(junction->LeftPanel(), nullptr);
    EXPECT_EQ(left->RightJunction(), junction.get()); // nil stores nil only
}

TEST_F(JunctionTest, ANewJunctionIsEnabledAndEmpty) {
    const TJunction junction;
    EXPECT_TRUE(junction.Enabled());
    EXPECT_EQ(junction.Parent(), nullptr);
    EXPECT_EQ(junction.LeftPanel(), nullptr);
    EXPECT_EQ(junction.RightPanel(), nullptr);
    // The angle starts at 0, not at the 180 of a straight joint, so a new junction needs
    // StoreAngle or FromXml before its geometry means anything.
    EXPECT_DOUBLE_EQ(junction.Angle(), 0);
    EXPECT_DOUBLE_EQ(junction.LeftPanelMitre(), 0);
    EXPECT_DOUBLE_EQ(junction.RightPanelMitre(), 0);
    EXPECT_FALSE(junction.SplitDimensions());
    EXPECT_EQ(junction.Intersection(), cUnset);
}

// ---- XML ----

TEST_F(JunctionTest, XmlRoundTrip) {
    Build({{cReturn, cInline}, {cReturn, cInline}});
    TJunction* junction = Junction(0);
    // A third of 100 has no exact decimal form, which makes it a strict test that the written text
    // leads back to the identical double.
    junction->SetAngle(100.0 / 3.0);
    junction->SetIntersection(cMiter);
    // Comes after SetIntersection, which would otherwise overwrite it with an even split. The
    // right mitre becomes 180 - 33.333... + 12.25 = 158.91666..., which does not fit into six
    // decimals.
    junction->SetLeftPanelMitre(-12.25);
    junction->SetEnabled(false);
    junction->SetId(42);

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Junction");
    junction->ToXml(node);
    EXPECT_EQ(node.AttributeText("LeftPanelMitre"), "-12.25");
    EXPECT_EQ(node.AttributeText("Enabled"), "false");
    EXPECT_EQ(node.AttributeText("Intersection"), "2");
    EXPECT_EQ(node.AttributeText("LeftPanelIndex"), std::to_string(Panels[0]->Index()));
    EXPECT_EQ(node.AttributeText("RightPanelIndex"), std::to_string(Panels[1]->Index()));

    TJunction read;
    read.FromXml(node);
    EXPECT_EQ(read.Id(), 42);
    EXPECT_EQ(read.Index(), junction->Index());
    EXPECT_EQ(read.Angle(), junction->Angle()); // exactly
    EXPECT_FALSE(read.Enabled());
    EXPECT_EQ(read.Intersection(), cMiter);
    EXPECT_DOUBLE_EQ(read.LeftPanelMitre(), -12.25);
    // Mitres are written less precisely than the angle: 158.916667 is read back, about 3.3e-7 off,
    // which is within the tolerance.
    EXPECT_NEAR(read.RightPanelMitre(), junction->RightPanelMitre(), 1e-6); // six decimals
    EXPECT_EQ(read.SplitDimensions(), junction->SplitDimensions());
    // The reader has no panels to link to, so the indexes are kept aside until the shower has
    // resolved them. After that they can be forgotten, which leaves both empty rather than at some
    // index value.
    EXPECT_EQ(read.LeftPanelIndexRead(), Panels[0]->Index());
    EXPECT_EQ(read.RightPanelIndexRead(), Panels[1]->Index());
    EXPECT_EQ(read.LeftPanel(), nullptr); // the shower links the panels
    read.ForgetPanelIndexesRead();
    EXPECT_FALSE(read.LeftPanelIndexRead().has_value());
    EXPECT_FALSE(read.RightPanelIndexRead().has_value());
}

TEST_F(JunctionTest, TheAngleIsWrittenAsTheShortestInvariantNumber) {
    const auto angleText = [](double AAngle) {
        TJunction junction;
        junction.StoreAngle(AAngle);
        TXmlDocument document;
        TXmlNode node = document.CreateDocumentElement("Junction");
        junction.ToXml(node);
        return node.AttributeText("Angle");
    };
    EXPECT_EQ(angleText(180), "180");
    EXPECT_EQ(angleText(112.5), "112.5");
    EXPECT_EQ(angleText(0), "0");
    // The text is as short as it can be while still reading back to the same double, so 112.5 gets
    // no trailing zeros and a third of 100 gets as many digits as it needs.
    EXPECT_EQ(XmlStrToFloat(angleText(100.0 / 3.0)), 100.0 / 3.0); // exactly
    try {
        // A decimal comma here would make the file unreadable, as the reader refuses "12,5".
        TScopedLocale locale(CommaLocale);
        EXPECT_EQ(angleText(112.5), "112.5");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
}

// A missing panel is expressed by leaving the attribute out, not by a special number, and reading
// turns that absence back into an empty optional.
TEST_F(JunctionTest, AJunctionWithoutPanelsWritesNoIndexes) {
    TJunction junction;
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Junction");
    junction.ToXml(node);
    EXPECT_FALSE(node.HasAttribute("LeftPanelIndex"));
    EXPECT_FALSE(node.HasAttribute("RightPanelIndex"));
    EXPECT_EQ(node.AttributeText("Intersection"), "0");
    TJunction read;
    read.FromXml(node);
    EXPECT_EQ(read.Intersection(), cUnset);
    EXPECT_FALSE(read.LeftPanelIndexRead().has_value());
    EXPECT_FALSE(read.RightPanelIndexRead().has_value());
}

// A valid element that the reading tests below damage in one place at a time. Its values agree
// with each other: at 135 a mitre gives 22.5 per side. The two literals are joined into one
// string.
constexpr const char* cStoredJunction =
    R"(<Junction Id="-1" Index="2" Angle="135" Enabled="true" Intersection="2" LeftPanelMitre="22.5" )"
    R"(RightPanelMitre="22.5" SplitDimensions="true" LeftPanelIndex="1" RightPanelIndex="3"/>)";

TEST_F(JunctionTest, ReadingNeedsTheSixPlainAttributes) {
    ExpectEveryAttributeIsNeeded<TJunction>(
        cStoredJunction,
        {"Angle", "Enabled", "Intersection", "LeftPanelMitre", "RightPanelMitre", "SplitDimensions"});
    const TXmlDocument document = TXmlDocument::Parse(cStoredJunction);
    TXmlNode node = document.DocumentElement();
    // The indexes are optional, so an element without them is read normally and simply reports
    // none.
    node.RemoveAttribute("LeftPanelIndex");
    node.RemoveAttribute("RightPanelIndex");
    TJunction junction;
    junction.FromXml(node);
    EXPECT_DOUBLE_EQ(junction.Angle(), 135);
    EXPECT_FALSE(junction.LeftPanelIndexRead().has_value());
}

TEST_F(JunctionTest, ReadingRefusesDamagedValues) {
    // The intersections tried lie just outside the range 0 to 4. Numbers must be finite and use a
    // decimal point, and empty text is not taken as zero or false. The panel indexes may be
    // absent, but once present they have to be whole numbers.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"Intersection", "5"},
        {"Intersection", "-1"},
        {"Intersection", "x"},
        {"Angle", "NaN"},
        {"Angle", "INF"},
        {"Angle", "12,5"},
        {"Angle", ""},
        {"LeftPanelMitre", "1,5"},
        {"RightPanelMitre", "NAN"},
        {"Enabled", "maybe"},
        {"SplitDimensions", ""},
        {"LeftPanelIndex", "one"},
        {"RightPanelIndex", "2.5"},
    };
    for (const auto& [name, value] : bad) {
        SCOPED_TRACE(testing::Message() << name << "=" << value);
        // Parsed anew for each pair, so that a failure can come from this one attribute and not
        // from damage left by an earlier pass.
        const TXmlDocument document = TXmlDocument::Parse(cStoredJunction);
        TXmlNode node = document.DocumentElement();
        node.SetAttribute(name, value);
        TJunction junction;
        EXPECT_THROW(junction.FromXml(node), EConvertError);
    }
    // Both ends of the accepted range, including 0, which is a legitimate stored value for a
    // junction without a chosen intersection.
    for (const char* value : {"0", "1", "4"}) {
        const TXmlDocument document = TXmlDocument::Parse(cStoredJunction);
        TXmlNode node = document.DocumentElement();
        node.SetAttribute("Intersection", value);
        TJunction junction;
        EXPECT_NO_THROW(junction.FromXml(node)) << value;
        EXPECT_EQ(static_cast<int>(junction.Intersection()), std::stoi(value));
    }
}

TEST_F(JunctionTest, ReadingStoresWithoutRecalculating) {
    Build({{cReturn, cInline}, {cReturn, cInline}});
    const TXmlDocument document = TXmlDocument::Parse(
        R"(<Junction Angle="90" Enabled="true" Intersection="1" LeftPanelMitre="7.5" RightPanelMitre="0.0" )"
        R"(SplitDimensions="false"/>)");
    // Given a shower and account defaults, so the junction has what it needs to recalculate. The
    // element contradicts those rules on purpose: at 90 the split flag would be on, and a square
    // joint would have mitres of 0, not 7.5. All of it must survive the reading.
    TJunction junction(Shower.get(), Defaults->GetJunctions());
    junction.FromXml(document.DocumentElement());
    EXPECT_DOUBLE_EQ(junction.Angle(), 90);
    EXPECT_EQ(junction.Intersection(), cSquareJoint);
    EXPECT_DOUBLE_EQ(junction.LeftPanelMitre(), 7.5);
    EXPECT_FALSE(junction.SplitDimensions());
}

TEST_F(JunctionTest, TheListKeepsTheStoredIndexesAndHandsOnShowerAndDefaults) {
    Build({{cReturn, cInline}, {cReturn, cSquare}, {cReturn, cQuadrant}});
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Junctions");
    Shower->Junctions().ToXml(node);
    ASSERT_EQ(node.ChildNodes().size(), 2u);
    EXPECT_EQ(node.ChildNodes()[0].NodeName(), "Junction");
    // Indexes that are neither consecutive nor ascending show that reading keeps the stored ones
    // instead of numbering the junctions by position.
    node.ChildNodes()[0].SetAttribute("Index", 7);
    node.ChildNodes()[1].SetAttribute("Index", 3);

    // Changed after the design was built, so the right overlap expected further down can come only
    // from a recalculation made by the read junction with these defaults.
    Defaults->GetJunctions()->SetSquare(4);
    TShowerJunctionList list(Shower.get(), Defaults->GetJunctions());
    EXPECT_EQ(list.Parent(), Shower.get());
    list.FromXml(node);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->Index(), 7);
    EXPECT_EQ(list[1]->Index(), 3);
    EXPECT_DOUBLE_EQ(list[0]->Angle(), 90);
    EXPECT_DOUBLE_EQ(list[1]->Angle(), 135);
    EXPECT_EQ(list[0]->Parent(), Shower.get());
    EXPECT_TRUE(list.AutoIndex());
    // Automatic numbering is on again after the reading and continues from the highest index, 7 +
    // 1, not from the last junction's 3.
    EXPECT_EQ(list.Add(std::make_unique<TJunction>(Shower.get()))->Index(), 8);

    // The read junction recalculates with the account's defaults it was given.
    auto left = std::make_unique<TGlassPanel>(nullptr, cReturn);
    auto right = std::make_unique<TGlassPanel>(nullptr, cReturn);
    list[0]->SetLeftPanel(left.get());
    list[0]->SetRightPanel(right.get());
    list[0]->Recalculate();
    // The panels stand on no door plane, so code 4 lets the right one overlap.
    EXPECT_EQ(list[0]->Intersection(), cRightOverlaps);
    list.Clear();

    // The list is given an entry first, so that the count of 0 proves that reading from an empty
    // node clears it.
    list.Add(std::make_unique<TJunction>());
    list.FromXml(TXmlNode());
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace vardell
