/*
 * Checks which clamps are placed on a shower design's glass edges: how many, at what offset,
 * aligned to what, and whether each one's clearance is counted. A case builds a fresh design, sets
 * count and inset thresholds, selects part ids in the series, forces edge lengths and then places
 * the hardware; the expectations read the parts back per edge. The part master is shared state
 * that is refilled, and the measuring system is switched and put back. Thresholds, selections and
 * lengths have to be set after the design is built and before placing, because placing reads them
 * as they stand.
 */
#include "business/AutoHardware.h"
#include "business/Cutout.h"
#include "business/Edge.h"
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
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Each clamp position has its own id, so an id found on an edge tells which series selection it
// came from, even where several positions use the same part type.
constexpr int cWallClampId = 40;
constexpr int cFloorClampId = 41;
constexpr int cGlassClampId = 42;
constexpr int cCeilingClampId = 43;
constexpr int cOperableWallId = 44;
constexpr int cOperableGlassId = 45;
constexpr int cKitId = 50;
// Millimetres; AddClamp derives the inch value from it, 2 / 25.4 or about 0.079.
constexpr double cClampClearance = 2;

// Adds clamp parts, threshold setters and placement shorthands to the shared fixture. The setters
// write straight into the current hardware defaults and edges, so a test can hit a count band or
// an inset exactly without entering measures that would produce it.
class AutoHardwareClampsTest : public TAutoHardwareFixture {
protected:
    using TPlacements = std::vector<TPlacement>;

    void SetUp() override {
        TAutoHardwareFixture::SetUp();
        AddClamps();
    }

    // The part master holds the clamps only.
    static void AddClamps() {
        // Clearing first makes the call repeatable: tests call it again to drop hinges or kits
        // added earlier, and no clamp id gets listed twice.
        GetPartMasterList()->Clear();
        // Floor and ceiling clamps are ordinary wall clamps by type; only the id and the series
        // position they are selected for set them apart.
        AddClamp(P::ptWallClamp, cWallClampId);
        AddClamp(P::ptWallClamp, cFloorClampId);
        AddClamp(P::ptGlassClamp, cGlassClampId);
        AddClamp(P::ptWallClamp, cCeilingClampId);
        AddClamp(P::ptWallClamp, cOperableWallId);
        AddClamp(P::ptTransomClamp, cOperableGlassId);
    }

    // A clamp of the part master with a rectangular cutout (and a second one in the facing
    // glass for a glass-to-glass clamp) and a clearance.
    static void AddClamp(P AType, int AId) {
        // The part is built completely before the list takes ownership of it at the end, so the
        // local pointer must not be used after the move.
        auto clamp = std::make_unique<TPart>();
        clamp->SetId(AId);
        clamp->SetItemCode("CL" + std::to_string(AId));
        clamp->SetPartType(AType);
        // The type is set before this line because the cast needs properties that match it. As a
        // reference cast it throws for a type without cutout properties, so a wrong type stops the
        // test here rather than later.
        auto& properties = dynamic_cast<TPPCutoutPartProps&>(*clamp->Properties());
        properties.Cutout().SetCutoutType(TCutoutType::ctRectangle);
        // Amounts are assigned as inches first, then millimetres; swapping the two would still
        // compile.
        properties.Clearance().OwnAmount().Assign(cClampClearance / 25.4, cClampClearance);
        // The pointer form of the cast yields null for a clamp with a single cutout, which then
        // skips the second one.
        if (auto* glass = dynamic_cast<TPPDoubleCutoutPartProps*>(clamp->Properties())) {
            glass->Cutout2().SetCutoutType(TCutoutType::ctRectangle);
        }
        GetPartMasterList()->Add(std::move(clamp));
    }

    // A slider kit of the part master whose fixings take deductions or not.
    static void AddKit(int AId, bool AZeroDeductions) {
        auto kit = std::make_unique<TPart>();
        kit->SetId(AId);
        kit->SetItemCode("KIT");
        kit->SetPartType(P::ptSliderKit);
        // Only a slider kit's properties carry this flag, so the cast throws if the type above is
        // changed to one with other properties.
        dynamic_cast<TPPSliderKit&>(*kit->Properties()).SetZeroDeductionsForFixings(AZeroDeductions);
        GetPartMasterList()->Add(std::move(kit));
    }

    // Returns a reference into the defaults currently held, so the defaults must be in place
    // before it is called, as Design sees to.
    IHardwareDefaults& Hardware() { return *Defaults->GetHardware(); }

    // A count threshold: below ALimit (mm) the count is ACount, in both measuring systems.
    static void SetCount(const std::shared_ptr<IThreshold>& AThreshold, double ALimit, double ACount) {
        // The limit is a length and is converted, 1000 mm becoming about 39.37 inches, while the
        // count is a plain number and is the same in both systems. Callers pass a limit of 0 for
        // the else entries, where no limit applies.
        AThreshold->GetThreshold().Assign(ALimit / 25.4, ALimit);
        AThreshold->GetValue().Assign(ACount, ACount);
    }
    // The clamp counts of a vertical edge: below 1000 two, below 2000 three, else AElse.
    void SetRiseCounts(double AElse = 4) {
        // With the default argument an edge of 900 gets two clamps, 1900 three and 2200 four.
        SetCount(Hardware().GetClampRise1(), 1000, 2);
        SetCount(Hardware().GetClampRise2(), 2000, 3);
        SetCount(Hardware().GetClampRiseElse(), 0, AElse);
    }
    // Floor and ceiling insets: 200 on edges shorter than 1000, else 120.
    void SetInsets() {
        // Only the first entry has a limit; the else entry needs just its value. An edge of 500
        // thus takes 200 and one of 1200 takes 120.
        Hardware().GetClampInset1()->GetThreshold().Assign(1000 / 25.4, 1000);
        Hardware().GetClampInset1()->GetValue().Assign(200 / 25.4, 200);
        Hardware().GetClampInsetElse()->GetValue().Assign(120 / 25.4, 120);
    }
    // The set-down is stored with the hinge settings, but the clamps on vertical edges use it too:
    // the glass-to-glass test sets 150 here and finds its top clamp 150 from the top.
    void SetSetDown(double AMetric) {
        Hardware().GetHingeSetDown1()->GetValue().Assign(AMetric / 25.4, AMetric);
    }

    // Overwrites one edge's length and nothing else. Neighbouring edges keep theirs, so a test
    // that depends on both sides of a panel or junction must set both.
    static void SetLength(TEdge* AEdge, double AMetric) { AEdge->Length().Assign(AMetric / 25.4, AMetric); }

    // Places the series' hardware on the design as it stands, without recalculating it.
    void Place() { Shower->AutoHardwareEngine().ApplySeries(*Shower); }

    // A design of fixed panels and doors, the walls as given, its series emptied.
    std::vector<TGlassPanel*> Design(const std::vector<TPanelStep>& ASteps, bool ALeftWall = true,
                                     bool ARightWall = true) {
        // A new shower for each call keeps parts placed in an earlier case out of the counts.
        // Panel pointers from a previous call belong to the previous shower and must not be
        // reused.
        Shower = NewShower();
        SetDefaults();
        Shower->SetLeftWall(ALeftWall);
        Shower->SetRightWall(ARightWall);
        return AddPanels(*Shower, ASteps);
    }

    // The offset is in the units of the current measuring system: 200 in the metric tests, 8 in
    // the inch test.
    static TPlacement FromLeft(double AOffset) {
        return {TCutoutPosition::ManuallyPositioned, TOffsetPosition::opFromLeft, AOffset};
    }
    static TPlacement FromRight(double AOffset) {
        return {TCutoutPosition::ManuallyPositioned, TOffsetPosition::opFromRight, AOffset};
    }

    // Every part on the edge has the Id given and asks for its clearance there.
    static void ExpectClampsWithClearances(TEdge* AEdge, int AId, const std::vector<const TPart*>& AParts) {
        // With an empty list the loop checks nothing, but the comparison after it still demands
        // that no part asks for a clearance on the edge. That makes the helper useful for cases
        // that expect no clamps.
        for (const TPart* part : AParts) {
            EXPECT_EQ(part->Id(), AId);
            EXPECT_TRUE(part->AutoAdded());
        }
        // Compares whole vectors, so a missing part, an extra one or a different order fails.
        EXPECT_EQ(ClearanceParts(AEdge), AParts);
    }
};

// Drives the three count bands with a panel between two walls, where both vertical edges are wall
// edges and must come out alike.
TEST_F(AutoHardwareClampsTest, AFixedPanelAgainstAWallGetsItsWallClampsCountedByItsHeight) {
    struct TCase {
        double Wall;
        TPlacements Expected;
    };
    // Below 1000 two clamps, below 2000 three, else one.
    const TCase cases[] = {
        {900, {FromTop(200), FromBottom(200)}},
        {1900, {FromTop(200), Centred(), FromBottom(200)}},
        {2200, {FromTop(200)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Wall);
        const auto panels = Design({{cSide, cInline}});
        // An else count of 1 rather than the default 4 makes the 2200 case differ from the 1900
        // one: four clamps would be placed as first, middle and last, just like three.
        SetRiseCounts(1);
        Select(Shower->PartSeries().ClampWall(), cWallClampId);
        SetLength(panels[0]->LeftEdge(), c.Wall);
        SetLength(panels[0]->RightEdge(), c.Wall);
        Place();
        for (TEdge* edge : {panels[0]->LeftEdge(), panels[0]->RightEdge()}) {
            const auto clamps = PartsOn(edge);
            // No set-down is set in this case, so the 200 in the expected placements is the value
            // in force without one.
            EXPECT_EQ(Placements(clamps), c.Expected);
            ExpectClampsWithClearances(edge, cWallClampId, clamps);
        }
        // The doubled count proves that the top and bottom edges received nothing, since only wall
        // clamps are selected.
        EXPECT_EQ(Shower->Parts().Count(), 2 * c.Expected.size());
    }
}

// Runs a full recalculation with hinges in the part master, unlike the tests that place on forced
// lengths. The wall clamps must follow the hinge cutouts on the door: top to top, bottom to
// bottom, and the middle one to a third hinge if there is one.
TEST_F(AutoHardwareClampsTest,
       WallClampsOfA1900PanelBesideADoorAlignToItsHingesAndTheCentredOneOnlyToAThirdHinge) {
    for (const bool third : {false, true}) {
        SCOPED_TRACE(third ? "a third hinge" : "two hinges");
        Shower = NewShower();
        SetDefaults();
        // Has to come before AddHinge, because it clears the part master and would remove the
        // hinge again. It also discards the hinge left by the previous pass.
        AddClamps();
        Hardware().SetHingeAdd3rd(third);
        AddHinge(P::ptWallHinge, cWallHingeId, 800, 0);
        SetRiseCounts();
        const auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}});
        EnterMeasures(1900, 900);
        Select(Shower->PartSeries().HingeWall(), cWallHingeId);
        Select(Shower->PartSeries().ClampWall(), cWallClampId);
        Recalculate();

        TEdge* wallSide = panels[1]->RightEdge();
        // The length results from the recalculation here, so it is checked as a range. Below 2000
        // and above 1000 the count is three, which the indexing of the clamps relies on.
        ASSERT_GT(wallSide->Length().Value(), 1800);
        ASSERT_LT(wallSide->Length().Value(), 2000);
        const auto hinges = PartsOn(panels[0]->LeftEdge());
        const auto clamps = PartsOn(wallSide);
        // The sizes are asserted, not just expected, since the lines below index into both lists.
        ASSERT_EQ(hinges.size(), third ? 3U : 2U);
        ASSERT_EQ(clamps.size(), 3U);
        ExpectClampsWithClearances(wallSide, cWallClampId, clamps);
        // The hinges are placed before the clamps.
        EXPECT_EQ(Shower->Parts()[0], hinges[0]);
        EXPECT_EQ(Shower->Parts()[Shower->Parts().Count() - 1], clamps[2]);

        // Parts on a vertical edge are listed from top to bottom, so the first and last hinge are
        // the partners of the first and last clamp.
        const TPart* topHinge = hinges.front();
        const TPart* bottomHinge = hinges.back();
        EXPECT_EQ(clamps[0]->Cutout()->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(clamps[0]->Cutout()->AlignToCutout(), topHinge->Cutout());
        EXPECT_EQ(clamps[2]->Cutout()->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(clamps[2]->Cutout()->AlignToCutout(), bottomHinge->Cutout());
        // With two hinges the entry at index 1 is the bottom hinge, so the middle clamp has no
        // hinge of its own and is centred instead.
        if (third) {
            EXPECT_EQ(clamps[1]->Cutout()->Position(), TCutoutPosition::AlignToCutout);
            EXPECT_EQ(clamps[1]->Cutout()->AlignToCutout(), hinges[1]->Cutout());
        } else {
            EXPECT_EQ(clamps[1]->Cutout()->Position(), TCutoutPosition::AlignToCentre);
        }
    }
}

// Covers the bottom edge of a panel between two walls: the count is chosen by the edge's length,
// the inset by a separate limit, and a count of more than three is placed as three. In the 300
// case two insets of 200 would need 400, so each is cut to half the edge, 150, and both clamps
// land on the middle.
TEST_F(AutoHardwareClampsTest, FloorClampsAreCountedAndInsetByTheFloorEdgesLength) {
    struct TCase {
        const char* What;
        double Length;
        double Count1;
        double Count2;
        double CountElse;
        // Has an effect only when the count is exactly one: the 800 case sets it, yet its two
        // clamps stay at their insets.
        bool CentreWhenSingle;
        TPlacements Expected;
    };
    // Counts: below 600 Count1, below 1100 Count2, else CountElse. Insets: 200 below 1000,
    // else 120. The panel stands against the left wall, so the first clamp is measured from
    // the right.
    const TCase cases[] = {
        {"a 300 edge, shorter than twice the inset", 300, 2, 9, 9, false, {FromRight(150), FromLeft(150)}},
        {"one clamp at the inset", 500, 1, 2, 3, false, {FromRight(200)}},
        {"one clamp centred", 500, 1, 2, 3, true, {Centred()}},
        {"the second count", 800, 1, 2, 3, true, {FromRight(200), FromLeft(200)}},
        {"the else count and inset", 1200, 1, 2, 3, false, {FromRight(120), Centred(), FromLeft(120)}},
        {"four clamps are the first, middle and last",
         1200,
         1,
         2,
         4,
         false,
         {FromRight(120), Centred(), FromLeft(120)}},
        {"a count of 0", 500, 0, 2, 3, true, {}},
        {"a negative count", 500, -1, 2, 3, true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto panels = Design({{cSide, cInline}});
        SetInsets();
        // The count limits, 600 and 1100, differ from the inset limit of 1000, so the two choices
        // are made independently. An edge of 800 takes the second count but still the first inset,
        // and 1200 takes the else entry of both.
        SetCount(Hardware().GetClampRun1(), 600, c.Count1);
        SetCount(Hardware().GetClampRun2(), 1100, c.Count2);
        SetCount(Hardware().GetClampRunElse(), 0, c.CountElse);
        Hardware().SetClampCentreWhenSingle(c.CentreWhenSingle);
        Select(Shower->PartSeries().ClampFloor(), cFloorClampId);
        TEdge* floor = panels[0]->BottomEdge();
        SetLength(floor, c.Length);
        Place();
        const auto clamps = PartsOn(floor);
        EXPECT_EQ(Placements(clamps), c.Expected);
        ExpectClampsWithClearances(floor, cFloorClampId, clamps);
        // Equal totals show that no other edge was clamped. For the counts of 0 and -1 both sides
        // are zero.
        EXPECT_EQ(Shower->Parts().Count(), clamps.size());
    }
}

// A single clamp shows the reference side directly. The cases expect it to be measured from the
// door side when one neighbour is a door, from the left between two doors, from the right beside a
// left wall, and from the left when neither walls nor doors decide.
TEST_F(AutoHardwareClampsTest, AFloorClampIsMeasuredFromTheSideTheWallsAndDoorsCallFor) {
    struct TCase {
        const char* What;
        std::vector<TPanelStep> Steps;
        bool LeftWall;
        bool RightWall;
        // Index into the panels that Design returns, naming the fixed panel whose bottom edge is
        // examined.
        int Panel;
        TOffsetPosition From;
    };
    const TCase cases[] = {
        {"alone between two walls", {{cSide, cInline}}, true, true, 0, TOffsetPosition::opFromRight},
        {"against the right wall after a door",
         {{cLeftDoor, cInline}, {cSide, cInline}},
         true,
         true,
         1,
         TOffsetPosition::opFromLeft},
        {"before a door without a left wall",
         {{cSide, cInline}, {cRightDoor, cInline}},
         false,
         true,
         0,
         TOffsetPosition::opFromRight},
        {"between two doors",
         {{cLeftDoor, cInline}, {cSide, cInline}, {cRightDoor, cInline}},
         true,
         true,
         1,
         TOffsetPosition::opFromLeft},
        {"beside fixed glass without walls",
         {{cSide, cInline}, {cSide, cInline}},
         false,
         false,
         0,
         TOffsetPosition::opFromLeft},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto panels = Design(c.Steps, c.LeftWall, c.RightWall);
        SetInsets();
        // Only the else count is set, which is enough for one clamp at this length.
        SetCount(Hardware().GetClampRunElse(), 0, 1);
        Hardware().SetClampCentreWhenSingle(false);
        Select(Shower->PartSeries().ClampFloor(), cFloorClampId);
        // At 500 the edge is below the inset limit of 1000 and longer than twice the inset, so the
        // full 200 applies and only the side varies.
        SetLength(panels[c.Panel]->BottomEdge(), 500);
        Place();
        const TPlacements expected = {{TCutoutPosition::ManuallyPositioned, c.From, 200}};
        EXPECT_EQ(Placements(PartsOn(panels[c.Panel]->BottomEdge())), expected);
    }
}

// The halves tell the rounding apart: 0.5 gives none, 1.5 and 2.5 both give two, and 3.5 gives
// four, placed as first, middle and last. Rounding halves up would turn 2.5 into three.
TEST_F(AutoHardwareClampsTest, AClampCountIsTheCurrentSystemsValueRoundedHalvesToEven) {
    struct TCase {
        double Imperial;
        // Chosen so that reading the wrong system is noticed: 1 or 3 clamps in metric never yield
        // the placements expected for the inch value.
        double Metric;
        TPlacements Expected;
    };
    // Inches: the edge is 30 long, the inset 8.
    const TCase cases[] = {
        {0.5, 1, {}},
        {1.5, 1, {FromRight(8), FromLeft(8)}},
        {2.5, 3, {FromRight(8), FromLeft(8)}},
        {3.5, 1, {FromRight(8), Centred(), FromLeft(8)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Imperial);
        const auto panels = Design({{cSide, cInline}});
        UseImperial();
        // The edge of 30 is below the limit of 40, so the inset is 8; twice that is 16, which
        // fits, so it is not halved.
        Hardware().GetClampInset1()->GetThreshold().Assign(40, 1000);
        Hardware().GetClampInset1()->GetValue().Assign(8, 200);
        Hardware().GetClampRunElse()->GetValue().Assign(c.Imperial, c.Metric);
        Select(Shower->PartSeries().ClampFloor(), cFloorClampId);
        TEdge* floor = panels[0]->BottomEdge();
        floor->Length().Assign(30, 762);
        Place();
        EXPECT_EQ(Placements(PartsOn(floor)), c.Expected);
        // Restores the shared measuring system at the end of each pass, so the next design and
        // later tests start in metric again.
        DefaultMeasuringSystem().SetMetric(true);
    }
}

// A notch adds a horizontal and a vertical edge on its side, with their own count thresholds. The
// panel has one on each side, so the mirrored reference sides can be compared: the left tread
// measures from the right first, the right tread from the left.
TEST_F(AutoHardwareClampsTest, ANotchGetsFloorClampsOnItsTreadAndWallClampsOnItsRise) {
    for (const bool centreWhenSingle : {false, true}) {
        SCOPED_TRACE(centreWhenSingle ? "a single clamp centred" : "a single clamp at the inset");
        const auto panels = Design({{cSide, cInline}});
        TGlassPanel* panel = panels[0];
        {
            // The inner scope ends the update before the notch edges are looked up below.
            TShowerUpdate update(Shower.get());
            panel->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
            panel->BottomRightCorner()->SetCornerType(TCornerType::Notch);
        }
        ASSERT_TRUE(panel->HasLeftNotch());
        ASSERT_TRUE(panel->HasRightNotch());
        TEdge* leftTread = panel->Edges().ItemByType(TEdgeType::etNotchLeftHorz);
        TEdge* leftRise = panel->Edges().ItemByType(TEdgeType::etNotchLeftVert);
        TEdge* rightTread = panel->Edges().ItemByType(TEdgeType::etNotchRightHorz);
        TEdge* rightRise = panel->Edges().ItemByType(TEdgeType::etNotchRightVert);
        ASSERT_NE(leftTread, nullptr);
        ASSERT_NE(rightRise, nullptr);
        SetInsets();
        Hardware().SetClampCentreWhenSingle(centreWhenSingle);
        // Treads below 400 get two clamps, longer ones one; rises below 500 two, else one.
        SetCount(Hardware().GetNotchRun1(), 400, 2);
        SetCount(Hardware().GetNotchRunElse(), 0, 1);
        SetCount(Hardware().GetNotchRise1(), 500, 2);
        SetCount(Hardware().GetNotchRiseElse(), 0, 1);
        Select(Shower->PartSeries().ClampFloor(), cFloorClampId);
        Select(Shower->PartSeries().ClampWall(), cWallClampId);
        // A 300 tread keeps the whole inset: a notch's inset is never halved.
        SetLength(leftTread, 300);
        // At 250 the rise is below 500 and gets two clamps. With 200 from either end they cross
        // over: the one measured from the bottom sits above the one measured from the top.
        SetLength(leftRise, 250);
        SetLength(rightTread, 600);
        SetLength(rightRise, 600);
        Place();

        EXPECT_EQ(Placements(PartsOn(leftTread)), (TPlacements{FromRight(200), FromLeft(200)}));
        EXPECT_EQ(Placements(PartsOn(leftRise)), (TPlacements{FromBottom(200), FromTop(200)}));
        // Only the tread reacts to centring a single clamp; the single clamp on the rise stays 200
        // from the bottom in both passes.
        EXPECT_EQ(Placements(PartsOn(rightTread)), TPlacements{centreWhenSingle ? Centred() : FromLeft(200)});
        EXPECT_EQ(Placements(PartsOn(rightRise)), TPlacements{FromBottom(200)});
        ExpectClampsWithClearances(leftTread, cFloorClampId, PartsOn(leftTread));
        ExpectClampsWithClearances(leftRise, cWallClampId, PartsOn(leftRise));
        ExpectClampsWithClearances(rightTread, cFloorClampId, PartsOn(rightTread));
        ExpectClampsWithClearances(rightRise, cWallClampId, PartsOn(rightRise));
        // The floor and the walls have no counts set: only the notches are clamped, left first.
        ASSERT_EQ(Shower->Parts().Count(), 6);
        // The first and last of the six parts pin the order: two on each left notch edge, then one
        // on each right one.
        EXPECT_EQ(Shower->Parts()[0]->Edge(), leftTread);
        EXPECT_EQ(Shower->Parts()[5]->Edge(), rightRise);
    }
}

// The facing panel limits how far down clamps may go. At 1800 it is 100 shorter, so the bottom
// clamp moves up to 150 + 100 = 250 from the bottom. At 1500 the bottom clamp is dropped. At 1000
// the middle one moves from 950 to 1000 - 150 = 850, and at 900 it goes too, as the glass ends
// above 950. A longer facing panel changes nothing.
TEST_F(AutoHardwareClampsTest, GlassToGlassClampsStopWhereTheShorterFacingPanelEnds) {
    struct TCase {
        const char* What;
        double Facing;
        TPlacements Expected;
    };
    // The clamp edge is 1900 long (three clamps), the set-down 150.
    const TCase cases[] = {
        {"as long", 1900, {FromTop(150), FromTop(950), FromBottom(150)}},
        {"longer", 2000, {FromTop(150), FromTop(950), FromBottom(150)}},
        {"100 shorter", 1800, {FromTop(150), FromTop(950), FromBottom(250)}},
        {"400 shorter", 1500, {FromTop(150), FromTop(950)}},
        {"shorter than half the edge and the set-down", 1000, {FromTop(150), FromTop(850)}},
        {"shorter than half the edge", 900, {FromTop(150)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto panels = Design({{cSide, cInline}, {cReturn, cQuadrant}});
        // The 135 clamp is the only one selected, so the test depends on this configuration
        // producing exactly that angle.
        ASSERT_EQ(panels[0]->RightJunction()->Angle(), 135);
        SetRiseCounts();
        SetSetDown(150);
        Select(Shower->PartSeries().ClampGlass135(), cGlassClampId);
        TEdge* edge = panels[0]->RightEdge();
        TEdge* facing = panels[1]->LeftEdge();
        SetLength(edge, 1900);
        SetLength(facing, c.Facing);
        Place();
        const auto clamps = PartsOn(edge);
        EXPECT_EQ(Placements(clamps), c.Expected);
        ExpectClampsWithClearances(edge, cGlassClampId, clamps);
        EXPECT_EQ(Shower->Parts().Count(), clamps.size());
        // The clearance is booked once, on the edge that holds the clamp, although the facing
        // glass is cut out as well.
        EXPECT_TRUE(ClearanceParts(facing).empty());
        for (const TPart* clamp : clamps) {
            EXPECT_EQ(clamp->EdgeAdj(), facing);
            // Asserted because the next two lines dereference the facing cutout.
            ASSERT_TRUE(clamp->HasCutoutAdj());
            EXPECT_EQ(clamp->CutoutAdj()->Edge(), facing);
            EXPECT_EQ(clamp->CutoutAdj()->Position(), TCutoutPosition::AlignToAdjacent);
        }
    }
}

// A glass clamp is used only if the one for the junction's own angle is selected: a square
// junction ignores the 135 clamp, and 150 degrees gets none even with all three selected. The
// clamp lies in the left panel unless the right panel overlaps.
TEST_F(AutoHardwareClampsTest, GlassToGlassClampsNeedTheJunctionsExactAngleAndGoIntoThePanelThatOverlaps) {
    struct TCase {
        const char* What;
        TShowerConfiguration Configuration;
        double Angle;
        bool Select90;
        bool Select135;
        bool Select180;
        // Left empty to keep the intersection the design starts with, which must behave like the
        // left panel overlapping.
        std::optional<TJunctionIntersection> Intersection;
        int ClampPanel; // -1: no clamps
    };
    const TCase cases[] = {
        {"in line", cInline, 180, false, false, true, std::nullopt, 0},
        {"square", cSquare, 90, true, false, false, std::nullopt, 0},
        {"square, the right panel overlapping", cSquare, 90, true, false, false,
         TJunctionIntersection::RightPanelOverlaps, 1},
        {"square, the left panel overlapping", cSquare, 90, true, false, false,
         TJunctionIntersection::LeftPanelOverlaps, 0},
        {"square with only the 135 clamp", cSquare, 90, false, true, false, std::nullopt, -1},
        {"at 150 degrees", cCustom, 150, true, true, true, std::nullopt, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto panels = Design({{cSide, cInline}, {cReturn, c.Configuration}});
        TJunction* junction = panels[0]->RightJunction();
        // Only the custom configuration needs its angle entered; for the others the assertion
        // below confirms the angle they bring along.
        if (c.Configuration == cCustom) {
            TShowerUpdate update(Shower.get());
            junction->SetAngle(c.Angle);
        }
        if (c.Intersection.has_value()) {
            junction->SetIntersection(*c.Intersection);
        }
        ASSERT_EQ(junction->Angle(), c.Angle);
        SetRiseCounts();
        TPartSeries& series = Shower->PartSeries();
        if (c.Select90) {
            Select(series.ClampGlass90(), cGlassClampId);
        }
        if (c.Select135) {
            Select(series.ClampGlass135(), cGlassClampId);
        }
        if (c.Select180) {
            Select(series.ClampGlass180(), cGlassClampId);
        }
        // All vertical edges are made equally long, so neither panel shortens the other's clamp
        // run, and at 900 the count is two.
        for (TGlassPanel* panel : panels) {
            SetLength(panel->LeftEdge(), 900);
            SetLength(panel->RightEdge(), 900);
        }
        Place();
        if (c.ClampPanel < 0) {
            EXPECT_EQ(Shower->Parts().Count(), 0);
            continue;
        }
        // The two edges of the junction swap roles with the overlap: the one that is not clamped
        // must be the clamps' adjacent edge.
        TEdge* edge = c.ClampPanel == 0 ? panels[0]->RightEdge() : panels[1]->LeftEdge();
        TEdge* facing = c.ClampPanel == 0 ? panels[1]->LeftEdge() : panels[0]->RightEdge();
        const auto clamps = PartsOn(edge);
        EXPECT_EQ(Placements(clamps), (TPlacements{FromTop(200), FromBottom(200)}));
        EXPECT_EQ(Shower->Parts().Count(), clamps.size());
        ExpectClampsWithClearances(edge, cGlassClampId, clamps);
        for (const TPart* clamp : clamps) {
            EXPECT_EQ(clamp->EdgeAdj(), facing);
        }
    }
}

// Builds a design with nine clamped edges and varies the slider kit alone. A kit without
// deductions removes the clearances on the outer wall, floor and ceiling edges, while notch and
// glass-to-glass clamps keep theirs. The clamps themselves are placed in every case.
TEST_F(AutoHardwareClampsTest, TheKitsZeroDeductionsSpareTheFloorCeilingAndWallClampsTheirClearancesOnly) {
    struct TCase {
        const char* What;
        std::optional<int> KitId;
        // Separates the id in the series from the part behind it: in the last case the id is set
        // but resolves to nothing, and the clearances are deducted as without a kit.
        bool KitInPartMaster;
        bool ZeroDeductions;
        bool Deducted;
    };
    const TCase cases[] = {
        {"no kit", std::nullopt, false, false, true},
        {"a kit whose fixings take deductions", cKitId, true, false, true},
        {"a kit whose fixings take none", cKitId, true, true, false},
        {"a kit missing from the part master", cKitId, false, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Removes the kit of the previous case. Without this, the last case would still find the
        // kit with zero deductions.
        AddClamps();
        if (c.KitInPartMaster) {
            AddKit(cKitId, c.ZeroDeductions);
        }
        const auto panels = Design({{cSide, cInline}, {cSide, cInline}});
        {
            TShowerUpdate update(Shower.get());
            panels[0]->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
        }
        // Every edge gets one clamp whatever its length.
        SetInsets();
        SetCount(Hardware().GetClampRiseElse(), 0, 1);
        SetCount(Hardware().GetClampRunElse(), 0, 1);
        SetCount(Hardware().GetNotchRunElse(), 0, 1);
        SetCount(Hardware().GetNotchRiseElse(), 0, 1);
        // Wall clamps stay selected beside the ceiling clamps.
        Hardware().SetUseWallFittingsWithHeadSupport(true);
        TPartSeries& series = Shower->PartSeries();
        series.SetSliderKitId(c.KitId);
        Select(series.ClampWall(), cWallClampId);
        Select(series.ClampFloor(), cFloorClampId);
        Select(series.ClampGlass180(), cGlassClampId);
        series.HeadSupport().SetHeadSupportType(THeadSupportType::hstClamps);
        Select(series.HeadSupport(), cCeilingClampId);
        // The top edges are expected to carry ceiling clamps, so the design must reach the ceiling
        // before anything is placed.
        ASSERT_TRUE(Shower->ToCeiling());
        Place();

        TGlassPanel* left = panels[0];
        TGlassPanel* right = panels[1];
        // These edges always have one clamp with the id of their position; whether its clearance
        // counts depends on the kit.
        const std::vector<std::pair<TEdge*, int>> spared = {
            {left->LeftEdge(), cWallClampId},    {left->BottomEdge(), cFloorClampId},
            {left->TopEdge(), cCeilingClampId},  {right->BottomEdge(), cFloorClampId},
            {right->TopEdge(), cCeilingClampId}, {right->RightEdge(), cWallClampId},
        };
        for (const auto& [edge, id] : spared) {
            // Names the edge type in a failure message, since the loop visits several edges per
            // case.
            SCOPED_TRACE(static_cast<int>(edge->EdgeType()));
            const auto clamps = PartsOn(edge);
            ASSERT_EQ(clamps.size(), 1U);
            EXPECT_EQ(clamps[0]->Id(), id);
            EXPECT_EQ(ClearanceParts(edge), c.Deducted ? clamps : std::vector<const TPart*>{});
        }
        // The notch edges use the same floor and wall clamp ids as the spared edges, so it is the
        // edge and not the part that decides whether the clearance is kept.
        const std::vector<std::pair<TEdge*, int>> deducted = {
            {left->Edges().ItemByType(TEdgeType::etNotchLeftHorz), cFloorClampId},
            {left->Edges().ItemByType(TEdgeType::etNotchLeftVert), cWallClampId},
            {left->RightEdge(), cGlassClampId},
        };
        for (const auto& [edge, id] : deducted) {
            SCOPED_TRACE(static_cast<int>(edge->EdgeType()));
            const auto clamps = PartsOn(edge);
            ASSERT_EQ(clamps.size(), 1U);
            ExpectClampsWithClearances(edge, id, clamps);
        }
        // Six spared and three deducted edges with one clamp each. The right panel's left edge has
        // none, because the glass clamp is held by the left panel.
        EXPECT_EQ(Shower->Parts().Count(), 9);
    }
}

// Guards against the shower type switching clamping off: at 900 the wall edge must get the same
// two clamps as in a design that is not a slider.
TEST_F(AutoHardwareClampsTest, ASliderDesignsFixedPanelIsClampedToo) {
    const auto panels = Design({{cSide, cInline}});
    Shower->SetShowerType(TShowerType::stSlider);
    ASSERT_TRUE(Shower->IsSlider());
    SetRiseCounts();
    Select(Shower->PartSeries().ClampWall(), cWallClampId);
    SetLength(panels[0]->LeftEdge(), 900);
    Place();
    const auto clamps = PartsOn(panels[0]->LeftEdge());
    EXPECT_EQ(Placements(clamps), (TPlacements{FromTop(200), FromBottom(200)}));
    ExpectClampsWithClearances(panels[0]->LeftEdge(), cWallClampId, clamps);
}

// Each transom end gets one clamp without any rise count being set. The left one is centred on its
// edge and the right one refers to the left one's cutout, so the two stay level.
TEST_F(AutoHardwareClampsTest,
       AFixedTransomBetweenTwoWallsGetsACentredWallClampOnEachEndTheRightAlignedToTheLeft) {
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "wall clamps selected" : "no wall clamps");
        const auto panels = Design({{cLeftDoor, cInline}});
        const TTransom* transom = AddTransom(*Shower, panels[0]);
        TGlassPanel* transomPanel = transom->Panel();
        if (selected) {
            Select(Shower->PartSeries().ClampWall(), cWallClampId);
        }
        // Operable transom positions do not serve a fixed transom.
        Select(Shower->PartSeries().Transoms().OperableWall(), cOperableWallId);
        Place();
        if (!selected) {
            // With only the operable position selected nothing may be placed, which shows that a
            // fixed transom does not fall back on it.
            EXPECT_EQ(Shower->Parts().Count(), 0);
            continue;
        }
        // Stops the test before the two parts are indexed; the left end comes first in the list.
        ASSERT_EQ(Shower->Parts().Count(), 2);
        const TPart* left = Shower->Parts()[0];
        const TPart* right = Shower->Parts()[1];
        EXPECT_EQ(left->Edge(), transomPanel->LeftEdge());
        EXPECT_EQ(right->Edge(), transomPanel->RightEdge());
        ExpectClampsWithClearances(transomPanel->LeftEdge(), cWallClampId, {left});
        ExpectClampsWithClearances(transomPanel->RightEdge(), cWallClampId, {right});
        EXPECT_EQ(left->Cutout()->Position(), TCutoutPosition::AlignToCentre);
        EXPECT_EQ(right->Cutout()->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(right->Cutout()->AlignToCutout(), left->Cutout());
    }
}

// The transom spans both doors, so its ends meet the outer fixed panels rather than the doors' own
// neighbours across a junction. Its clamps are in line with that glass and therefore use the 180
// degree position.
TEST_F(AutoHardwareClampsTest, AFixedTransomOverTwoDoorsBetweenFixedPanelsIsClampedToThem) {
    const auto panels =
        Design({{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
    const TTransom* transom = AddTransom(*Shower, panels[1], panels[2]);
    TGlassPanel* transomPanel = transom->Panel();
    Select(Shower->PartSeries().ClampGlass180(), cGlassClampId);
    Place();
    ASSERT_EQ(Shower->Parts().Count(), 2);
    const TPart* left = Shower->Parts()[0];
    const TPart* right = Shower->Parts()[1];
    EXPECT_EQ(left->Edge(), transomPanel->LeftEdge());
    // The facing edge belongs to the first fixed panel, and the second cutout of the clamp must
    // lie on that same edge.
    EXPECT_EQ(left->EdgeAdj(), panels[0]->RightEdge());
    EXPECT_EQ(left->CutoutAdj()->Edge(), panels[0]->RightEdge());
    EXPECT_EQ(right->Edge(), transomPanel->RightEdge());
    EXPECT_EQ(right->EdgeAdj(), panels[3]->LeftEdge());
    ExpectClampsWithClearances(transomPanel->LeftEdge(), cGlassClampId, {left});
    ExpectClampsWithClearances(transomPanel->RightEdge(), cGlassClampId, {right});
    EXPECT_EQ(left->Cutout()->Position(), TCutoutPosition::AlignToCentre);
    EXPECT_EQ(right->Cutout()->AlignToCutout(), left->Cutout());
}

// One end of the transom meets glass and the other a wall, so both operable positions are used at
// once. The ordinary wall and glass clamps stay unselected, which is why the fixed transom and the
// head gap end up with no parts.
TEST_F(AutoHardwareClampsTest, AnOperableTransomsEndsTakeTheOperablePositionsWithoutTheWallClamp) {
    struct TCase {
        const char* What;
        TTransomType Type;
        int Clamps;
    };
    const TCase cases[] = {
        {"operable", TTransomType::OperableTransom, 2},
        {"fixed", TTransomType::FixedTransom, 0},
        {"head gap", TTransomType::HeadGap, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A fixed panel left of the door, the right wall beside it.
        const auto panels = Design({{cSide, cInline}, {cLeftDoor, cInline}});
        const TTransom* transom =
            AddTransom(*Shower, panels[1], nullptr, TTransomPanelPlace::AtTheEnd, c.Type);
        TGlassPanel* transomPanel = transom->Panel();
        // Both positions are selected for every transom type, so the type alone decides between
        // two clamps and none.
        TSeriesTransom& transoms = Shower->PartSeries().Transoms();
        Select(transoms.OperableWall(), cOperableWallId);
        Select(transoms.OperableGlass180(), cOperableGlassId);
        Place();
        ASSERT_EQ(Shower->Parts().Count(), c.Clamps);
        if (c.Clamps == 0) {
            continue;
        }
        const TPart* left = Shower->Parts()[0];
        const TPart* right = Shower->Parts()[1];
        EXPECT_EQ(left->Edge(), transomPanel->LeftEdge());
        EXPECT_EQ(left->EdgeAdj(), panels[0]->RightEdge());
        ExpectClampsWithClearances(transomPanel->LeftEdge(), cOperableGlassId, {left});
        EXPECT_EQ(right->Edge(), transomPanel->RightEdge());
        // A wall has no glass edge to face, so the adjacent edge is null on this side.
        EXPECT_EQ(right->EdgeAdj(), nullptr);
        ExpectClampsWithClearances(transomPanel->RightEdge(), cOperableWallId, {right});
        // The right clamp follows the left one's cutout even though the two are different parts,
        // one for glass and one for a wall.
        EXPECT_EQ(right->Cutout()->Position(), TCutoutPosition::AlignToCutout);
        EXPECT_EQ(right->Cutout()->AlignToCutout(), left->Cutout());
    }
}

} // namespace
} // namespace vardell
