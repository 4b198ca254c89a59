// The adjustments of a panel's side edges where it meets its neighbour: square cuts, mitres and
// overlaps measured on the centreline or on the exterior glass, front mitre additions, the
// notch mitre, and the junctions that have no slope to divide by.

#include "business/DesignFixture.h"
#include "core/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vardell {

namespace {

using TAdjustmentItem = std::pair<std::string, double>;
using TAdjustmentItems = std::vector<TAdjustmentItem>;

// The reason and amount (current system) of every entry of the list.
TAdjustmentItems ItemsOf(const TEdgeAdjustmentList& AList) {
    TAdjustmentItems items;
    for (int i = 0; i < AList.Count(); ++i) {
        // Both values are copied out, so the returned list stays valid after the entries are
        // removed or applied again.
        items.emplace_back(AList[i]->ReasonCode(), AList[i]->Amount().Value());
    }
    return items;
}

// A side edge's adjustment moves the panel's bottom edge: its tight length takes the entry.
TAdjustmentItems BottomItems(const TGlassPanel* APanel) {
    // Only the bottom edge is read here. The top edge moves too, which
    // TheAdjustmentMovesTheEdgeAcrossThePanel checks by its length.
    return ItemsOf(APanel->BottomEdge()->TightLength().Adjustments());
}

// These texts begin with a space because the tests put the panel's name and the side in front, as
// in "Glass Panel (1): Right". Whole strings are compared, so spacing, spelling and the dash all
// count.
const std::string cSquareCutCentreline = " Edge: No-overlap square cut - centreline adjustment";
const std::string cSquareCutExterior = " Edge: No-overlap square cut - exterior glass adjustment";
const std::string cOverlapCentreline = " Edge: Panel overlap - centreline adjustment";
const std::string cOverlapExterior = " Edge: Panel overlap - exterior glass adjustment";
const std::string cMiterCentreline = " Edge: No-overlap miter - centreline adjustment";

constexpr TVoidMeasureSystem cCentreline = TVoidMeasureSystem::vmCentreline;
constexpr TVoidMeasureSystem cExterior = TVoidMeasureSystem::vmExteriorGlass;

} // namespace

// Fixture that builds small designs in Shower and runs the adjustment step directly. A test sets
// up panels, glass, junction and measure system, calls ApplyAll and compares the entries left on
// the bottom edges.
class EdgeAdjustmentsTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        // The steps are called by the tests themselves, not by a recalculation.
        Shower->DisableNotifyUpdates();
    }

    // Two glass panels of 10 mm glass joined at AAngle degrees with the intersection given.
    std::vector<TGlassPanel*> TwoPanels(double AAngle, TJunctionIntersection AIntersection,
                                        TVoidMeasureSystem ASystem, TPanelType ALeft = cSide,
                                        TPanelType ARight = cReturn) {
        // Starting from an empty design lets a test call this once for each row of a table and
        // still find its junction at index 0.
        Shower->ClearDesign();
        // Switched off again so that the helper does not depend on ClearDesign keeping the setting
        // made in SetUp.
        Shower->DisableNotifyUpdates();
        auto panels = AddPanels(*Shower, {{ALeft, cInline}, {ARight, cSquare}});
        // Both panels get the same 10 mm product, on which the expected amounts are based. A test
        // that needs other glass has to replace it after this call.
        Shower->SetGlass(Catalogue->GetGlassProduct(1));
        TJunction* junction = Shower->Junctions()[0];
        // The intersection is set while the junction stands at a plain 180 or 90 degrees, and the
        // wanted angle is stored only afterwards. For 135 the steps are 90, intersection, 135.
        // Setting the intersection at the final angle would make the outcome depend on what
        // SetIntersection does at that angle.
        junction->StoreAngle(AAngle == 180 ? 180 : 90);
        junction->SetIntersection(AIntersection);
        junction->StoreAngle(AAngle);
        Shower->SetVoidMeasureSystem(ASystem);
        return panels;
    }

    // Clears the adjustments of the whole shower, then applies the panels in the order given.
    // Without the clearing, a second call in one test would add to the entries of the first.
    void ApplyAll(const std::vector<TGlassPanel*>& APanels) {
        Shower->RemoveAllAdjustments();
        for (TGlassPanel* panel : APanels) {
            Shower->ApplyEdgeAdjustments(panel);
        }
    }
};

TEST_F(EdgeAdjustmentsTest, SquareCutAndOverlapJointsAdjustBothSidesByTheirRules) {
    using I = TJunctionIntersection;
    // One row describes a joint and the entry expected on each panel's bottom edge. Amounts are
    // whole millimetres, negative where the panel gets shorter.
    struct TCase {
        const char* Name;
        double Angle;
        I Intersection;
        TVoidMeasureSystem System;
        // The left panel's right edge, then the right panel's left edge; 0 for none.
        double LeftPanel;
        // The part of the reason that follows "Glass Panel (1): Right". It is not read when the
        // amount beside it is 0.
        std::string LeftReason;
        double RightPanel;
        std::string RightReason;
    };
    // Both panels have 10 mm glass. At 135 degrees the joint turns 45 degrees from straight, half
    // of which is 22.5: the centreline square cut is 5 x tan 22.5 = 2.07, stored as 2, and the
    // exterior one 10 x tan 22.5 = 4.14, stored as 4. For an overlapped panel 10 / sin 45 = 14.14
    // matches the exterior 14, and taking off 2.07 leaves 12.07, the centreline 12.
    const std::vector<TCase> cases = {
        {"centreline 90 square cut", 90, I::NoOverlapSquare, cCentreline, -5, cSquareCutCentreline, -5,
         cSquareCutCentreline},
        {"centreline 270 square cut", 270, I::NoOverlapSquare, cCentreline, -5, cSquareCutCentreline, -5,
         cSquareCutCentreline},
        {"centreline 135 square cut", 135, I::NoOverlapSquare, cCentreline, -2, cSquareCutCentreline, -2,
         cSquareCutCentreline},
        {"exterior 90 square cut", 90, I::NoOverlapSquare, cExterior, -10, cSquareCutExterior, -10,
         cSquareCutExterior},
        {"exterior 270 square cut", 270, I::NoOverlapSquare, cExterior, 0, "", 0, ""},
        {"exterior 135 square cut", 135, I::NoOverlapSquare, cExterior, -4, cSquareCutExterior, -4,
         cSquareCutExterior},
        {"centreline 90 left overlaps", 90, I::LeftPanelOverlaps, cCentreline, 5, cOverlapCentreline, -5,
         cOverlapCentreline},
        {"centreline 90 right overlaps", 90, I::RightPanelOverlaps, cCentreline, -5, cOverlapCentreline, 5,
         cOverlapCentreline},
        {"exterior 90 left overlaps", 90, I::LeftPanelOverlaps, cExterior, 0, "", -10, cOverlapExterior},
        {"exterior 270 right overlaps", 270, I::RightPanelOverlaps, cExterior, 0, "", 10, cOverlapExterior},
        {"exterior 270 left overlaps", 270, I::LeftPanelOverlaps, cExterior, 10, cOverlapExterior, 0, ""},
        {"centreline 135 left overlaps", 135, I::LeftPanelOverlaps, cCentreline, 2,
         " Edge: Left panel overlap - centreline adjustment", -12,
         " Edge: Left panel overlap - centreline adjustment"},
        {"centreline 135 right overlaps", 135, I::RightPanelOverlaps, cCentreline, -12,
         " Edge: Right panel overlap - centreline adjustment", 2,
         " Edge: Right panel overlap - centreline adjustment"},
        {"exterior 135 left overlaps", 135, I::LeftPanelOverlaps, cExterior, 0, "", -14,
         " Edge: Left panel overlap - exterior glass adjustment"},
        {"exterior 225 right overlaps", 225, I::RightPanelOverlaps, cExterior, 0, "", 14,
         " Edge: Right panel overlap - exterior glass adjustment"},
        // Past 180 degrees a left edge that its neighbour overlaps keeps the sign of the rise, a
        // right edge negates it.
        {"centreline 225 left overlaps", 225, I::LeftPanelOverlaps, cCentreline, 12,
         " Edge: Left panel overlap - centreline adjustment", 2,
         " Edge: Left panel overlap - centreline adjustment"},
        {"centreline 225 right overlaps", 225, I::RightPanelOverlaps, cCentreline, -2,
         " Edge: Right panel overlap - centreline adjustment", 12,
         " Edge: Right panel overlap - centreline adjustment"},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        auto panels = TwoPanels(item.Angle, item.Intersection, item.System);
        ApplyAll(panels);
        // An amount of 0 in the table means that the list must be empty; an entry with amount 0
        // would fail the test.
        const TAdjustmentItems left =
            item.LeftPanel == 0
                ? TAdjustmentItems{}
                : TAdjustmentItems{{"Glass Panel (1): Right" + item.LeftReason, item.LeftPanel}};
        const TAdjustmentItems right =
            item.RightPanel == 0
                ? TAdjustmentItems{}
                : TAdjustmentItems{{"Glass Panel (2): Left" + item.RightReason, item.RightPanel}};
        // Whole lists are compared, so an extra entry or a changed reason fails as well as a wrong
        // amount. The doubles must match exactly, which works because the stored amounts are whole
        // numbers.
        EXPECT_EQ(BottomItems(panels[0]), left);
        EXPECT_EQ(BottomItems(panels[1]), right);
    }
}

TEST_F(EdgeAdjustmentsTest, TheAdjustmentMovesTheEdgeAcrossThePanel) {
    auto panels = TwoPanels(90, TJunctionIntersection::NoOverlapSquare, cCentreline);
    Shower->RemoveAllAdjustments();
    // Both lengths get a known start after earlier adjustments are gone, so the difference seen
    // below is this one entry: 1000 - 5 = 995.
    panels[0]->BottomEdge()->TightLength().SetValue(1000);
    panels[0]->TopEdge()->TightLength().SetValue(1000);

    // Applied to the left panel only. Its -5 is the centreline square cut at 90 degrees from the
    // table in the first test.
    Shower->ApplyEdgeAdjustments(panels[0]);

    EXPECT_DOUBLE_EQ(panels[0]->BottomEdge()->TightLength().Value(), 995);
    EXPECT_DOUBLE_EQ(panels[0]->TopEdge()->TightLength().Value(), 995);
    // The side edge itself keeps its height.
    EXPECT_TRUE(ItemsOf(panels[0]->RightEdge()->TightLength().Adjustments()).empty());
}

TEST_F(EdgeAdjustmentsTest, ThinnerNeighbourGlassChangesTheSquareCut) {
    // Centreline at 90 degrees: N / 2 - T; at 270: -(N / 2).
    for (const auto& [angle, leftPanel, rightPanel] :
         std::vector<std::tuple<double, double, double>>{{90, 6 / 2.0 - 10, 10 / 2.0 - 6}, {270, -3, -5}}) {
        // N is the neighbour's thickness and T the panel's own. With 10 mm on the left and 6 mm on
        // the right, 90 degrees gives 6 / 2 - 10 = -7 and 10 / 2 - 6 = -1, and 270 degrees gives
        // -3 and -5. Equal glass would give -5 in all four places and could not show N and T being
        // mixed up.
        SCOPED_TRACE(angle);
        auto panels = TwoPanels(angle, TJunctionIntersection::NoOverlapSquare, cCentreline);
        auto thin = std::make_unique<TGlassProduct>();
        // Assign takes inches first and millimetres second.
        thin->Thickness().Assign(6 / 25.4, 6);
        // Has to follow TwoPanels, which gives both panels 10 mm glass. The product is moved into
        // the call, so thin must not be used afterwards.
        panels[1]->SetGlass(std::move(thin));
        ApplyAll(panels);
        EXPECT_EQ(BottomItems(panels[0]),
                  (TAdjustmentItems{{"Glass Panel (1): Right" + cSquareCutCentreline, leftPanel}}));
        EXPECT_EQ(BottomItems(panels[1]),
                  (TAdjustmentItems{{"Glass Panel (2): Left" + cSquareCutCentreline, rightPanel}}));
    }
}

TEST_F(EdgeAdjustmentsTest, MitresGiveTheirRiseAndFrontMitresAnAdditionThatIsNotRedistributed) {
    // Two doors in one line with a mitred joint; the edges' mitres are set by hand.
    auto panels = TwoPanels(180, TJunctionIntersection::NoOverlapMiter, cCentreline, cLeftDoor, cRightDoor);
    TEdge* right = panels[0]->RightEdge();
    // The mitre of 45 on this edge is a back mitre, the -45 on the neighbour's edge a front one.
    // Negative means front on right edges too, as the next test shows with the sides swapped.
    right->SetOverrideMitre(true);
    right->SetMitre(45);
    TEdge* left = panels[1]->LeftEdge();
    left->SetOverrideMitre(true);
    left->SetMitre(-45);

    ApplyAll(panels);

    // A back mitre: 5 x tan 45, no addition.
    const std::string backReason = panels[0]->AsString(true) + ": Right" + cMiterCentreline;
    EXPECT_EQ(BottomItems(panels[0]), (TAdjustmentItems{{backReason, 5}}));
    // A front mitre: -5 for the rise and 10 for the front mitre, in that order.
    const std::string prefix = panels[1]->AsString(true) + ": Left";
    // The rise is 5 x tan -45 = -5, from half the glass, while the addition matches the full
    // thickness, 10 x tan 45 = 10. Together they move the edge by +5.
    EXPECT_EQ(BottomItems(panels[1]), (TAdjustmentItems{{prefix + cMiterCentreline, -5},
                                                        {prefix + " Edge - front mitre addition", 10}}));
    // A door redistributes its main adjustment only.
    const TAdjustmentItems redistributed = ItemsOf(left->TightLength().Redistributions());
    // Stops the test if the list is empty, since the next line reads element 0. The list comes
    // from the door's own left edge, and its single entry against two adjustments on the bottom
    // edge shows that the addition was left out.
    ASSERT_EQ(redistributed.size(), 1u);
    EXPECT_NE(redistributed[0].first.find(cMiterCentreline), std::string::npos) << redistributed[0].first;
}

TEST_F(EdgeAdjustmentsTest, ExteriorGlassMitresGetOnlyTheirFrontMitreAdditions) {
    auto panels = TwoPanels(180, TJunctionIntersection::NoOverlapMiter, cExterior);
    // The front mitre is now on the left panel and the back mitre on the right. Measured on the
    // exterior glass the rise gives no entry, so the front mitre keeps only its 10 x tan 45 = 10
    // and the back mitre leaves its panel's list empty.
    panels[0]->RightEdge()->SetOverrideMitre(true);
    panels[0]->RightEdge()->SetMitre(-45);
    panels[1]->LeftEdge()->SetOverrideMitre(true);
    panels[1]->LeftEdge()->SetMitre(45);

    ApplyAll(panels);

    EXPECT_EQ(BottomItems(panels[0]),
              (TAdjustmentItems{{"Glass Panel (1): Right Edge - front mitre addition", 10}}));
    EXPECT_TRUE(BottomItems(panels[1]).empty());
}

// The right edge's reason says "miter" and the left edge's "mitre". Both spellings are part of the
// expected text, so making them uniform in the rules would fail this test.
TEST_F(EdgeAdjustmentsTest, TheAngledRulesOfARightEdgeSpellTheirFrontMitreAdditionMiter) {
    // A quadrant square cut goes to the angled-joint rules; both edges front-mitred by hand.
    auto panels = TwoPanels(135, TJunctionIntersection::NoOverlapSquare, cCentreline);
    for (TEdge* edge : {panels[0]->RightEdge(), panels[1]->LeftEdge()}) {
        edge->SetOverrideMitre(true);
        // Negative on both edges, so both are front mitres and get the addition. The square cut's
        // -2 still comes first in each list, with the same amount as without a mitre.
        edge->SetMitre(-30);
    }

    ApplyAll(panels);

    // -SlopeRise(-30, 10) = 5.77, stored as 6.
    EXPECT_EQ(BottomItems(panels[0]),
              (TAdjustmentItems{{"Glass Panel (1): Right" + cSquareCutCentreline, -2},
                                {"Glass Panel (1): Right Edge - front miter addition", 6}}));
    EXPECT_EQ(BottomItems(panels[1]),
              (TAdjustmentItems{{"Glass Panel (2): Left" + cSquareCutCentreline, -2},
                                {"Glass Panel (2): Left Edge - front mitre addition", 6}}));
}

TEST_F(EdgeAdjustmentsTest, AnEdgeWithoutAJunctionTakesItsCentrelineMitreOnly) {
    Shower->SetVoidMeasureSystem(cCentreline);
    // With a single panel there is no junction and so no neighbour to take a thickness from. The
    // rise is 5 x tan 45 = 5, and its reason is worded differently from that of a mitre at a
    // junction.
    TGlassPanel* panel = AddPanels(*Shower, {{cSide, cInline}})[0];
    Shower->SetGlass(Catalogue->GetGlassProduct(1));
    panel->LeftEdge()->SetOverrideMitre(true);
    panel->LeftEdge()->SetMitre(45);

    ApplyAll({panel});
    EXPECT_EQ(BottomItems(panel),
              (TAdjustmentItems{{"Glass Panel (1): Left Edge: centreline miter adjustment", 5}}));

    Shower->SetVoidMeasureSystem(cExterior);
    // ApplyAll removes the centreline entry first. Otherwise the 5 from the first run would still
    // be in the list and the check for an empty one would fail.
    ApplyAll({panel});
    EXPECT_TRUE(BottomItems(panel).empty());
}

TEST_F(EdgeAdjustmentsTest, AnOverlappedPanelTakesNoAdjustmentWhereTheOverlappingOneHasAStep) {
    struct TCase {
        const char* Name;
        double Angle;
        bool Notched;
        // Entries expected on the overlapped panel; an empty list means no adjustment at all.
        TAdjustmentItems RightPanel;
    };
    const std::vector<TCase> cases = {
        {"square, plain", 90, false, {{"Glass Panel (2): Left" + cOverlapCentreline, -5}}},
        {"square, the overlapping panel notched", 90, true, {}},
        {"angled, plain",
         135,
         false,
         {{"Glass Panel (2): Left Edge: Left panel overlap - centreline adjustment", -12}}},
        {"angled, the overlapping panel notched", 135, true, {}},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        auto panels = TwoPanels(item.Angle, TJunctionIntersection::LeftPanelOverlaps, cCentreline);
        if (item.Notched) {
            // The notch sits on the overlapping panel's corner at the joint. The overlap that
            // shortens the right panel by 5 at 90 degrees, or by 12 at 135, then gives it no
            // entry.
            panels[0]->BottomRightCorner()->SetCornerType(TCornerType::Notch);
        }
        ApplyAll(panels);
        // Only the overlapped panel is compared; the entries of the notched one are not part of
        // this test.
        EXPECT_EQ(BottomItems(panels[1]), item.RightPanel);
    }
}

TEST_F(EdgeAdjustmentsTest, ANotchedVerticalEdgeTakesTheRiseOfItsMitreOnTheCentreline) {
    Shower->SetVoidMeasureSystem(cCentreline);
    TGlassPanel* panel = AddPanels(*Shower, {{cSide, cInline}})[0];
    Shower->SetGlass(Catalogue->GetGlassProduct(1));
    panel->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
    // Looked up after the corner became a notch, because this edge belongs to the notch and a
    // plain panel does not have it.
    TEdge* notch = panel->Edges().ItemByType(TEdgeType::etNotchLeftVert);
    ASSERT_NE(notch, nullptr);
    // The mitre is negative, yet the expected amount is +5. The sign is dropped here, unlike on a
    // side edge at a junction, where 5 x tan -45 counts as -5.
    notch->SetMitre(-45);

    ApplyAll({panel});
    // |5 x tan -45|, the reason without the panel's name.
    EXPECT_EQ(BottomItems(panel),
              (TAdjustmentItems{{"Notch Vertical Edge: Miter - centreline adjustment", 5}}));

    Shower->SetVoidMeasureSystem(cExterior);
    ApplyAll({panel});
    EXPECT_TRUE(BottomItems(panel).empty());
}

TEST_F(EdgeAdjustmentsTest, ASliderLeavesItsSquareOverlapJointsToTheOverlapClearance) {
    // A return panel overlapping the fixed panel of the door plane at a square corner.
    for (const TShowerType type : {TShowerType::stSwing, TShowerType::stSlider}) {
        SCOPED_TRACE(static_cast<int>(type));
        Shower->ClearDesign();
        Shower->DisableNotifyUpdates();
        // Set while the design is empty, so panels and junctions are created under this shower
        // type.
        Shower->SetShowerType(type);
        Shower->SetVoidMeasureSystem(cCentreline);
        auto panels = AddPanels(*Shower, {{cReturn, cInline}, {cSide, cSquare}, {cLeftDoor, cInline}});
        Shower->SetGlass(Catalogue->GetGlassProduct(1));
        // Junction 0 joins the return panel, which becomes the overlapping one, to the fixed
        // panel. The junction between the fixed panel and the door is left as AddPanels made it
        // and adds no entry to the fixed panel's list below.
        Shower->Junctions()[0]->SetIntersection(TJunctionIntersection::LeftPanelOverlaps);
        ApplyAll(panels);
        // For a swing shower the overlapping panel gains half of the 10 mm glass, +5, as in any
        // square centreline overlap. For a slider its list must be empty.
        const TAdjustmentItems expected =
            type == TShowerType::stSlider
                ? TAdjustmentItems{}
                : TAdjustmentItems{{panels[0]->AsString(true) + ": Right" + cOverlapCentreline, 5}};
        EXPECT_EQ(BottomItems(panels[0]), expected);
        // The overlapped panel keeps its own rule.
        EXPECT_EQ(BottomItems(panels[1]),
                  (TAdjustmentItems{{panels[1]->AsString(true) + ": Left" + cOverlapCentreline, -5}}));
    }
}

TEST_F(EdgeAdjustmentsTest, AnAngledOverlapOntoASliderDoorPlaneReachesPastItsCentreline) {
    Shower->SetShowerType(TShowerType::stSlider);
    Shower->SetVoidMeasureSystem(cCentreline);
    auto panels = AddPanels(*Shower, {{cReturn, cInline}, {cSide, cSquare}, {cLeftDoor, cInline}});
    Shower->SetGlass(Catalogue->GetGlassProduct(1));
    TJunction* junction = Shower->Junctions()[0];
    junction->SetIntersection(TJunctionIntersection::LeftPanelOverlaps);
    // Stored after the overlap was set at the square corner, the same order as in TwoPanels.
    junction->StoreAngle(135);
    const std::string reason =
        panels[0]->AsString(true) + ": Right Edge: Left panel overlap - centreline adjustment";

    // o = N when the plane's outer panel has no centreline offset: 10 x tan 22.5 = 4.14.
    ApplyAll(panels);
    // This is twice the reach of an ordinary centreline overlap at 135 degrees, which is 5 x tan
    // 22.5 = 2.07 and stored as 2 in the first test.
    EXPECT_EQ(BottomItems(panels[0]), (TAdjustmentItems{{reason, 4}}));

    // o = N + the offset of the plane's first outer panel: 30 x tan 22.5 = 12.43.
    TGlassPanel* outer = FirstOuterPanelOfPlane(*Shower, panels[1]);
    ASSERT_NE(outer, nullptr);
    // Takes away the entry of 4 before the second run; otherwise the list would hold both entries.
    Shower->RemoveAllAdjustments();
    // The offset that counts belongs to a panel of the door plane, found by starting from the
    // fixed panel, and not to the return panel being adjusted.
    outer->SetCentrelineOffset(TLength(20));
    Shower->ApplyEdgeAdjustments(panels[0]);
    EXPECT_EQ(BottomItems(panels[0]), (TAdjustmentItems{{reason, 12}}));
}

TEST_F(EdgeAdjustmentsTest, JunctionsWithoutASlopeToDivideByGiveNoAdjustment) {
    using I = TJunctionIntersection;
    struct TCase {
        const char* Name;
        double Angle;
        I Intersection;
    };
    // A straight junction can hold an overlap only when its angle was stored afterwards.
    const std::vector<TCase> cases = {
        {"straight, left overlaps", 180, I::LeftPanelOverlaps},
        {"straight, right overlaps", 180, I::RightPanelOverlaps},
        {"0 degrees", 0, I::NoOverlapSquare},
        {"360 degrees", 360, I::NoOverlapSquare},
        {"0 degrees, left overlaps", 0, I::LeftPanelOverlaps},
        {"360 degrees, right overlaps", 360, I::RightPanelOverlaps},
    };
    // Every junction is tried under both measure systems, since each has rules of its own that
    // must cope with these angles.
    for (const TVoidMeasureSystem system : {cCentreline, cExterior}) {
        for (const TCase& item : cases) {
            SCOPED_TRACE(testing::Message() << item.Name << ", system " << static_cast<int>(system));
            Shower->ClearDesign();
            Shower->DisableNotifyUpdates();
            auto panels = AddPanels(*Shower, {{cSide, cInline}, {cReturn, cSquare}});
            Shower->SetGlass(Catalogue->GetGlassProduct(1));
            TJunction* junction = Shower->Junctions()[0];
            // The order matters: with the angle stored first, the rows at 180 degrees would not
            // hold their overlap and would test a different joint.
            junction->SetIntersection(item.Intersection);
            junction->StoreAngle(item.Angle);
            Shower->SetVoidMeasureSystem(system);
            // At 0, 180 and 360 degrees the sine is 0, so dividing by it would give an infinite or
            // undefined amount. The expected outcome is an empty list on both panels, with no
            // exception on the way.
            ASSERT_NO_THROW(ApplyAll(panels));
            EXPECT_TRUE(BottomItems(panels[0]).empty());
            EXPECT_TRUE(BottomItems(panels[1]).empty());
        }
    }
}

TEST_F(EdgeAdjustmentsTest, ReadingRefusesAnOverlapOnAStraightJunction) {
    // Reads one junction from XML, varying only the angle and the intersection. The other
    // attributes hold plain values, so a refusal can only come from that pair. The intersection is
    // written as its number: 1 square cut, 2 mitre, 3 left overlap, 4 right overlap.
    auto read = [](double AAngle, int AIntersection) {
        TXmlDocument document;
        TXmlNode node = document.CreateDocumentElement("Junction");
        node.SetAttribute("Angle", std::to_string(AAngle));
        node.SetAttribute("Enabled", "true");
        node.SetAttribute("Intersection", std::to_string(AIntersection));
        node.SetAttribute("LeftPanelMitre", "0.0");
        node.SetAttribute("RightPanelMitre", "0.0");
        node.SetAttribute("SplitDimensions", "false");
        TJunction junction;
        junction.FromXml(node);
        return junction.Intersection();
    };
    // The overlaps 3 and 4 are refused because of the angle, not the number: the same values are
    // read normally at 90 and 270 degrees below.
    EXPECT_THROW(read(180, 3), EConvertError);
    EXPECT_THROW(read(180, 4), EConvertError);
    EXPECT_EQ(read(180, 1), TJunctionIntersection::NoOverlapSquare);
    EXPECT_EQ(read(180, 2), TJunctionIntersection::NoOverlapMiter);
    EXPECT_EQ(read(90, 3), TJunctionIntersection::LeftPanelOverlaps);
    EXPECT_EQ(read(270, 4), TJunctionIntersection::RightPanelOverlaps);

    // A design holding one fails to read with error 109.
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    // Two inline panels meet in a straight junction. It is saved with a square cut, which is
    // permitted there, so the text can be read until it is changed.
    Shower->Junctions()[0]->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    TXmlDocument document = TXmlDocument::Parse(Shower->ToString());
    // Goes from the root to its first child, then to the first entry of its Junctions list. The
    // check of the node's name catches a change in the saved layout that would make this path end
    // elsewhere.
    TXmlNode junctionNode = document.DocumentElement().FirstChild().ChildNamed("Junctions").FirstChild();
    ASSERT_EQ(junctionNode.NodeName(), "Junction");
    junctionNode.SetAttribute("Intersection", "3");
    const std::string tampered = document.ToString();
    // The changed text goes into a shower of its own, so Shower stays as it was for the last
    // check.
    auto target = NewShower();
    // The code and message are checked too, so a plain EXPECT_THROW would not be enough. The
    // junction's EConvertError has to reach the caller of FromString as an EkwError.
    try {
        target->FromString(tampered);
        ADD_FAILURE() << "the design was read";
    } catch (const EkwError& e) {
        EXPECT_EQ(e.ErrorCode(), 109);
        EXPECT_EQ(e.Message(), "Error 109: Sorry, an error occurred reading that design.");
    }
    // The untampered text reads.
    auto untampered = NewShower();
    // Shows that the refusal came from the one changed attribute and not from the rest of the
    // saved text.
    EXPECT_NO_THROW(untampered->FromString(Shower->ToString()));
}

} // namespace vardell
