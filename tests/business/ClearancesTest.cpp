// The cushion clearances the design puts on its edges, the slider overlap clearances, and the
// removal of the hardware clearances from the edge lengths.

#include "business/DesignFixture.h"
#include "business/PartProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vardell {

namespace {

using TClearanceItem = std::pair<std::string, double>;
using TClearanceItems = std::vector<TClearanceItem>;

// The reason and amount (current system) of every clearance of the edge's tight gap.
TClearanceItems ClearancesOf(const TEdge* AEdge) {
    // The entries keep their order on the tight gap, so comparing the result with an expected
    // vector checks the number and order of clearances as well as reason and amount. A duplicate
    // entry therefore fails a test just as a wrong amount does. The expected amounts are the
    // millimetre figures given to SetMetric, so the comparisons hold only while metric is the
    // current system.
    TClearanceItems items;
    const TEdgeClearanceList& clearances = AEdge->TightGap().Clearances();
    for (int i = 0; i < clearances.Count(); ++i) {
        items.emplace_back(clearances[i]->ReasonCode(), clearances[i]->Amount().Value());
    }
    return items;
}

void SetMetric(TZRValue& AValue, double AMetric) {
    // Assign takes the inch figure first and the millimetre figure second. Both are filled from
    // one number, so 50 is stored as about 1.9685 in and 50 mm.
    AValue.Assign(AMetric / 25.4, AMetric);
}

// These texts are compared whole with ReasonCode(), so a change of wording in the design code has
// to be repeated here.
const std::string cHinge = "Cushion Space (hinge side of door)";
const std::string cHandle = "Cushion Space (handle side of door)";
const std::string cDoorBottom = "Cushion Space (bottom edge of door)";
const std::string cDoorTop = "Cushion Space (top edge of door)";
// This reason is expected on more than wall sides: the floor and ceiling edges of a fixed panel
// carry it too. Only the amount then tells the settings apart: 15 for the wall, 17 for the floor,
// 18 for the ceiling.
const std::string cWallJoin = "Cushion Space (fixed panel wall join)";
const std::string cGlassJoin = "Cushion Space (fixed panel glass join)";
// A prefix put before the ordinary reason when one clearance is split over two edges. The trailing
// space is part of the compared text.
const std::string cApportioned = "[Apportioned] ";

} // namespace

// Gives each test a shower whose clearance settings are known numbers. GoogleTest builds a new
// fixture object and runs SetUp for each test, so a setting changed in one test is set again
// before the next.
class ClearancesTest : public TWithPartMasterLists<TShowerTest> {
protected:
    void SetUp() override {
        // The base class has to run first, since the lines below already use Shower and its
        // defaults.
        TWithPartMasterLists<TShowerTest>::SetUp();
        // The steps are called by the tests themselves, not by a recalculation.
        Shower->DisableNotifyUpdates();
        // Every setting its own value, so that each clearance shows where it came from.
        IClearanceDefaults& clearances = *Shower->ShowerDefaults()->GetClearances();
        SetMetric(clearances.GetDoorBottom(), 11);
        SetMetric(clearances.GetDoorCeiling(), 12);
        SetMetric(clearances.GetDoorHingeSide(), 13);
        // An even value, so the half that each leaf of a double door takes is exactly 3 and can be
        // compared as a double without a tolerance.
        SetMetric(clearances.GetDoorHandleSide(), 6);
        SetMetric(clearances.GetFixedPanelWall(), 15);
        // Split over a mitred join this gives 1 and 1. One test overwrites it to try other
        // amounts.
        SetMetric(clearances.GetFixedPanelGlass(), 2);
        SetMetric(clearances.GetFixedPanelFloor(), 17);
        SetMetric(clearances.GetFixedPanelCeiling(), 18);
        SetMetric(clearances.GetFixedTransomDoor(), 19);
        SetMetric(clearances.GetOperableTransomTop(), 20);
        SetMetric(clearances.GetOperableTransomDoor(), 21);
        // Shared between the two sliding neighbours this gives 25 each. A kit with an overlap of
        // its own replaces it.
        SetMetric(clearances.GetSliderOverlap(), 50);
        SetMetric(Shower->ShowerDefaults()->GetGlass()->GetGlassHeaderDoorClearance(), 4);
    }

    // Returns the live settings, not a copy, so a test can change a value between two calls of
    // ApplyCushions.
    IClearanceDefaults& Clearances() { return *Shower->ShowerDefaults()->GetClearances(); }

    // The cushion clearances as the recalculation puts them: the old ones go first.
    void ApplyCushions() {
        // Some tests apply the cushions several times to the same panels. Without this step,
        // entries from the earlier call would still be on the edges and mix with the ones being
        // checked.
        Shower->RemoveNonPartClearances();
        Shower->ApplyCushionClearances();
    }
};

TEST_F(ClearancesTest, ADoubleDoorSharesTheHandleSideAndTakesTheHingeSideAtTheWalls) {
    auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cRightDoor, cInline}});
    // Junction 0 is the joint between panels 0 and 1. With no overlap, neither leaf covers the
    // other, and the handle clearance of 6 is divided into 3 and 3.
    Shower->Junctions()[0]->SetIntersection(TJunctionIntersection::NoOverlapSquare);

    ApplyCushions();

    EXPECT_EQ(ClearancesOf(panels[0]->LeftEdge()), (TClearanceItems{{cHinge, 13}}));
    EXPECT_EQ(ClearancesOf(panels[0]->RightEdge()), (TClearanceItems{{cApportioned + cHandle, 3}}));
    EXPECT_EQ(ClearancesOf(panels[1]->LeftEdge()), (TClearanceItems{{cApportioned + cHandle, 3}}));
    EXPECT_EQ(ClearancesOf(panels[1]->RightEdge()), (TClearanceItems{{cHinge, 13}}));
    for (TGlassPanel* door : panels) {
        EXPECT_EQ(ClearancesOf(door->BottomEdge()), (TClearanceItems{{cDoorBottom, 11}}));
        EXPECT_TRUE(ClearancesOf(door->TopEdge()).empty()) << "not to the ceiling";
    }
}

TEST_F(ClearancesTest, ADoorHingedEitherWayAtTheWallsTakesItsHingeAndHandleSides) {
    struct TCase {
        TPanelType Door;
        TClearanceItems Left;
        TClearanceItems Right;
    };
    // The two door types mirror each other: the left door has its hinge at the left edge, the
    // right door at the right edge. The fixed panel is the contrast, with the same wall value on
    // both sides.
    const std::vector<TCase> cases = {
        {cLeftDoor, {{cHinge, 13}}, {{cHandle, 6}}},
        {cRightDoor, {{cHandle, 6}}, {{cHinge, 13}}},
        {cSide, {{cWallJoin, 15}}, {{cWallJoin, 15}}},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(static_cast<int>(item.Door));
        // Each case starts from an empty design, so index 0 is the panel just added. Panel
        // pointers are fetched anew in each pass, and none from before the clearing is used again.
        Shower->ClearDesign();
        TGlassPanel* panel = AddPanels(*Shower, {{item.Door, cInline}})[0];
        ApplyCushions();
        EXPECT_EQ(ClearancesOf(panel->LeftEdge()), item.Left);
        EXPECT_EQ(ClearancesOf(panel->RightEdge()), item.Right);
    }
}

TEST_F(ClearancesTest, ADoorNextToAFixedPanelTakesTheWholeSideAndTheFixedPanelNothing) {
    struct TCase {
        TPanelType Door;
        TClearanceItems DoorLeft;
    };
    // The full 13 or 6 is expected on the door, not half. Sharing as in the double door applies
    // when both neighbours are doors.
    for (const TCase& item : {TCase{cLeftDoor, {{cHinge, 13}}}, TCase{cRightDoor, {{cHandle, 6}}}}) {
        SCOPED_TRACE(static_cast<int>(item.Door));
        Shower->ClearDesign();
        auto panels = AddPanels(*Shower, {{cSide, cInline}, {item.Door, cInline}});
        Shower->Junctions()[0]->SetIntersection(TJunctionIntersection::NoOverlapSquare);
        ApplyCushions();
        EXPECT_TRUE(ClearancesOf(panels[0]->RightEdge()).empty());
        EXPECT_EQ(ClearancesOf(panels[1]->LeftEdge()), item.DoorLeft);
    }
}

TEST_F(ClearancesTest, TwoFixedPanelsShareAMitredGlassJoinOnceAndEachTakeASquareOneInFull) {
    struct TCase {
        const char* Name;
        TJunctionIntersection Intersection;
        double GlassToGlass;
        TClearanceItems LeftPanelRight;
        TClearanceItems RightPanelLeft;
    };
    // A mitre splits the amount, so 2 becomes 1 and 1. An amount of 1 is not split into halves:
    // the left panel takes it whole, without the apportioned prefix, and the right panel gets
    // nothing. A square join puts the full 2 on both edges. With an amount of 0 no entry is made
    // at all, rather than an entry of zero.
    const std::vector<TCase> cases = {
        {"mitre",
         TJunctionIntersection::NoOverlapMiter,
         2,
         {{cApportioned + cGlassJoin, 1}},
         {{cApportioned + cGlassJoin, 1}}},
        {"mitre of one unit", TJunctionIntersection::NoOverlapMiter, 1, {{cGlassJoin, 1}}, {}},
        {"square", TJunctionIntersection::NoOverlapSquare, 2, {{cGlassJoin, 2}}, {{cGlassJoin, 2}}},
        {"none", TJunctionIntersection::NoOverlapSquare, 0, {}, {}},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        Shower->ClearDesign();
        auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
        Shower->Junctions()[0]->SetIntersection(item.Intersection);
        // The setting has to be in place before ApplyCushions, which works the amounts out from
        // it. It is written in every pass because the previous case left its own value behind.
        SetMetric(Clearances().GetFixedPanelGlass(), item.GlassToGlass);
        ApplyCushions();
        EXPECT_EQ(ClearancesOf(panels[0]->RightEdge()), item.LeftPanelRight);
        EXPECT_EQ(ClearancesOf(panels[1]->LeftEdge()), item.RightPanelLeft);
        EXPECT_EQ(ClearancesOf(panels[0]->LeftEdge()), (TClearanceItems{{cWallJoin, 15}}));
        // The bottom edge takes the floor setting, 17, under the wall join reason, whatever the
        // glass join beside it does.
        EXPECT_EQ(ClearancesOf(panels[0]->BottomEdge()), (TClearanceItems{{cWallJoin, 17}}));
    }
}

TEST_F(ClearancesTest, AnOverlapGivesTheOverlappedSideItsDoorOrGlassClearance) {
    // Two panels at a square corner, the left one overlapping the right one.
    struct TCase {
        TPanelType Left;
        TPanelType Right;
        TClearanceItems RightPanelLeft;
    };
    // The overlapped edge takes its clearance in full: 2 between two fixed panels, with no
    // apportioning, and 13 or 6 for a door, depending on whether its hinge or its handle is at the
    // joint.
    const std::vector<TCase> cases = {
        {cSide, cReturn, {{cGlassJoin, 2}}},
        {cSide, cLeftDoor, {{cHinge, 13}}},
        {cSide, cRightDoor, {{cHandle, 6}}},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(static_cast<int>(item.Right));
        Shower->ClearDesign();
        auto panels = AddPanels(*Shower, {{item.Left, cInline}, {item.Right, cSquare}});
        // The left panel covers the joint, so panel 1 is the overlapped one and its left edge is
        // where the clearance is expected.
        Shower->Junctions()[0]->SetIntersection(TJunctionIntersection::LeftPanelOverlaps);
        ApplyCushions();
        EXPECT_EQ(ClearancesOf(panels[1]->LeftEdge()), item.RightPanelLeft);
        // The overlapping panel's side takes nothing at that joint.
        EXPECT_TRUE(ClearancesOf(panels[0]->RightEdge()).empty());
    }
}

TEST_F(ClearancesTest, TopEdgesTakeTheCeilingClearancesOnlyWhenTheShowerGoesToTheCeiling) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});

    ApplyCushions();
    EXPECT_TRUE(ClearancesOf(panels[0]->TopEdge()).empty());
    EXPECT_TRUE(ClearancesOf(panels[1]->TopEdge()).empty());

    // The panels stay as they are and only the flag changes, so the new top entries can come from
    // nothing else.
    Shower->SetToCeiling(true);
    ApplyCushions();
    EXPECT_EQ(ClearancesOf(panels[0]->TopEdge()), (TClearanceItems{{cWallJoin, 18}}));
    EXPECT_EQ(ClearancesOf(panels[1]->TopEdge()), (TClearanceItems{{cDoorTop, 12}}));

    // A glass header gives the door's top edge its own clearance below the ceiling.
    Shower->SetToCeiling(false);
    Shower->PartSeries().HeadSupport().SetSelected(true);
    Shower->PartSeries().HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
    // The header value of 4 must be seen without the ceiling flag. Were the flag on, the top edges
    // could take their ceiling clearances instead, and the checks below would not show what the
    // header does by itself.
    ASSERT_FALSE(Shower->ToCeiling());
    ApplyCushions();
    EXPECT_TRUE(ClearancesOf(panels[0]->TopEdge()).empty());
    // The header's 4 stands alone here, in place of the 12 that the same edge took when the shower
    // went to the ceiling. The fixed panel's top edge is not affected by the header.
    EXPECT_EQ(ClearancesOf(panels[1]->TopEdge()), (TClearanceItems{{"Glass Header Clearance", 4}}));
}

TEST_F(ClearancesTest, ATransomOverADoorTakesTheCeilingAboveAndTheDoorGapBelow) {
    struct TCase {
        TTransomType Type;
        TClearanceItems Top;
        TClearanceItems Bottom;
    };
    // A fixed transom is treated at the top like a fixed panel and takes 18 under the wall join
    // reason. An operable one has its own setting and reason, 20. The gap to the door also differs
    // by type, 19 against 21.
    const std::vector<TCase> cases = {
        {TTransomType::FixedTransom,
         {{cWallJoin, 18}},
         {{"Cushion Space (between fixed transom and door)", 19}}},
        {TTransomType::OperableTransom,
         {{"Cushion Space (top edge of operable transom)", 20}},
         {{"Cushion Space (between operable transom and door)", 21}}},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(static_cast<int>(item.Type));
        Shower->ClearDesign();
        auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        // The null second door makes this a transom over a single door. The double transom test
        // passes both doors instead.
        TTransom* transom = AddTransom(*Shower, panels[1], nullptr, TTransomPanelPlace::AtTheEnd, item.Type);
        Shower->SetToCeiling(true);
        ApplyCushions();
        TGlassPanel* transomPanel = transom->Panel();
        // The transom's panel carries both the ceiling clearance and the gap to the door, so the
        // door below gets no top entry of its own even though the shower goes to the ceiling.
        EXPECT_EQ(ClearancesOf(transomPanel->TopEdge()), item.Top);
        EXPECT_EQ(ClearancesOf(transomPanel->BottomEdge()), item.Bottom);
        EXPECT_TRUE(ClearancesOf(panels[1]->TopEdge()).empty()) << "the door is under the transom";
        EXPECT_EQ(ClearancesOf(panels[0]->TopEdge()), (TClearanceItems{{cWallJoin, 18}}));
        // The transom panel's right side stands at the wall, as its door's does.
        EXPECT_EQ(ClearancesOf(transomPanel->RightEdge()), (TClearanceItems{{cWallJoin, 15}}));
    }
}

TEST_F(ClearancesTest, NotchAndRakeEdgesTakeTheDoorOrFixedPanelValueAndRadiusEdgesNothing) {
    struct TCase {
        TPanelType Panel;
        TCornerLocation Location;
        TCornerType Corner;
        TEdgeType Edge;
        TClearanceItems Expected;
    };
    using L = TCornerLocation;
    using C = TCornerType;
    using E = TEdgeType;
    // On a door, the horizontal notch edge takes the bottom value and the vertical one the hinge
    // or handle value of its side. On a fixed panel both notch edges take the floor value, 17. A
    // rake takes the value of the side it is on. The plain DoorPanel type goes both ways: its
    // vertical notch edge takes the handle value, 6, but its rake takes the fixed panel wall
    // value, 15.
    const std::vector<TCase> cases = {
        {cLeftDoor, L::clBottomLeft, C::Notch, E::etNotchLeftHorz, {{cDoorBottom, 11}}},
        {cLeftDoor, L::clBottomLeft, C::Notch, E::etNotchLeftVert, {{cHinge, 13}}},
        {cRightDoor, L::clBottomLeft, C::Notch, E::etNotchLeftVert, {{cHandle, 6}}},
        {cLeftDoor, L::clBottomRight, C::Notch, E::etNotchRightVert, {{cHandle, 6}}},
        {cRightDoor, L::clBottomRight, C::Notch, E::etNotchRightVert, {{cHinge, 13}}},
        {TPanelType::DoorPanel, L::clBottomLeft, C::Notch, E::etNotchLeftVert, {{cHandle, 6}}},
        {cSide, L::clBottomRight, C::Notch, E::etNotchRightHorz, {{cWallJoin, 17}}},
        {cSide, L::clBottomRight, C::Notch, E::etNotchRightVert, {{cWallJoin, 17}}},
        {cLeftDoor, L::clTopLeft, C::Rake, E::etRakeLeft, {{cHinge, 13}}},
        {cLeftDoor, L::clTopRight, C::Rake, E::etRakeRight, {{cHandle, 6}}},
        {cRightDoor, L::clTopRight, C::Rake, E::etRakeRight, {{cHinge, 13}}},
        {TPanelType::DoorPanel, L::clTopLeft, C::Rake, E::etRakeLeft, {{cWallJoin, 15}}},
        {cSide, L::clTopLeft, C::Rake, E::etRakeLeft, {{cWallJoin, 15}}},
        {cLeftDoor, L::clTopLeft, C::Radius, E::etRadiusLeft, {}},
        {cSide, L::clTopRight, C::Radius, E::etRadiusRight, {}},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(EdgeTypeText(item.Edge) + " of panel type " +
                     std::to_string(static_cast<int>(item.Panel)));
        Shower->ClearDesign();
        TGlassPanel* panel = AddPanels(*Shower, {{item.Panel, cInline}})[0];
        // The corner type decides which extra edge the panel has, so it is set before the cushions
        // are applied and before the edge is looked up by type.
        panel->Corners().ItemByLocation(item.Location)->SetCornerType(item.Corner);
        ApplyCushions();
        TEdge* edge = panel->Edges().ItemByType(item.Edge);
        // A fatal check, because the next line dereferences the edge. It ends the whole test, so
        // the cases after a missing edge are not run.
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(ClearancesOf(edge), item.Expected);
    }
}

TEST_F(ClearancesTest, ADoubleTransomIsCushionedOnceWithItsLeftDoor) {
    auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cRightDoor, cInline}});
    // No type is given, and the fixed transom reason expected below shows which one applies by
    // default.
    TTransom* transom = AddTransom(*Shower, panels[0], panels[1]);

    ApplyCushions();

    TGlassPanel* transomPanel = transom->Panel();
    // A single entry of 19 is expected although two doors stand below. Cushioning the transom
    // again along with the right door would show up as a second entry.
    EXPECT_EQ(ClearancesOf(transomPanel->BottomEdge()),
              (TClearanceItems{{"Cushion Space (between fixed transom and door)", 19}}));
    // Its sides stand at the walls of its doors' outer sides.
    EXPECT_EQ(ClearancesOf(transomPanel->LeftEdge()), (TClearanceItems{{cWallJoin, 15}}));
    EXPECT_EQ(ClearancesOf(transomPanel->RightEdge()), (TClearanceItems{{cWallJoin, 15}}));
    // The right door itself must still be cushioned; only the transom is not repeated with it.
    EXPECT_EQ(ClearancesOf(panels[1]->BottomEdge()), (TClearanceItems{{cDoorBottom, 11}}));
}

TEST_F(ClearancesTest, ASliderDoorWidensByItsShareOfTheOverlap) {
    Shower->SetShowerType(TShowerType::stSlider);
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});

    // No kit: both panels take half the default overlap.
    ApplyCushions();
    // Overlaps are recorded as negative amounts, opposite in sign to the cushions. Half of 50
    // gives -25 on both edges. The overlap is the only entry: the hinge clearance that a door
    // takes beside a fixed panel in the swing design is absent.
    EXPECT_EQ(ClearancesOf(panels[1]->LeftEdge()), (TClearanceItems{{"Sliding Door Overlap", -25}}));
    EXPECT_EQ(ClearancesOf(panels[0]->RightEdge()), (TClearanceItems{{"Sliding Door Overlap", -25}}));

    // A kit whose door takes the whole overlap of its own.
    auto part = std::make_unique<TPart>(nullptr);
    part->SetId(900);
    part->SetPartType(TPartType::ptSliderKit);
    // The part type is set first because the properties must be those of a slider kit. The cast
    // gives null for any other kind, which the next check catches.
    auto* kit = dynamic_cast<TPPSliderKit*>(part->Properties());
    ASSERT_NE(kit, nullptr);
    // The kit's own 40 replaces the default 50, and SlidingPanelOnly gives it to the door
    // undivided, hence -40 and not -20.
    kit->SetDoorOverlap(40);
    kit->SetOverlapApplication(TSliderOverlapApplication::SlidingPanelOnly);
    // The list takes ownership of the part, so the kit is filled in beforehand and its raw pointer
    // is not used afterwards. The shower refers to the kit by Id only.
    GetPartMasterList()->Add(std::move(part));
    Shower->PartSeries().SetSliderKitId(900);
    ApplyCushions();
    EXPECT_EQ(ClearancesOf(panels[1]->LeftEdge()), (TClearanceItems{{"Sliding Door Overlap", -40}}));
    EXPECT_TRUE(ClearancesOf(panels[0]->RightEdge()).empty()) << "the fixed panel takes none";

    // A kit Id the master list does not know leaves the default overlap, shared.
    Shower->PartSeries().SetSliderKitId(901);
    ApplyCushions();
    // Back to half of the default 50. Neither the 40 nor the door-only rule of the earlier kit may
    // linger after the Id changes.
    EXPECT_EQ(ClearancesOf(panels[1]->LeftEdge()), (TClearanceItems{{"Sliding Door Overlap", -25}}));
}

TEST_F(ClearancesTest, TheFixedPanelOfASliderTakesTheOverlapWhenTheKitSaysSo) {
    Shower->SetShowerType(TShowerType::stSlider);
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    auto part = std::make_unique<TPart>(nullptr);
    part->SetId(902);
    part->SetPartType(TPartType::ptSliderKit);
    auto* kit = dynamic_cast<TPPSliderKit*>(part->Properties());
    ASSERT_NE(kit, nullptr);
    // No overlap of its own: the default one applies.
    kit->SetOverlapApplication(TSliderOverlapApplication::FixedPanelOnly);
    GetPartMasterList()->Add(std::move(part));
    // The Id has to match the one given to the part above, since an unknown Id would fall back to
    // the shared overlap of -25.
    Shower->PartSeries().SetSliderKitId(902);

    ApplyCushions();

    // The application rule comes from the kit and the amount from the defaults: the fixed panel
    // takes the full 50 and the door nothing.
    EXPECT_EQ(ClearancesOf(panels[0]->RightEdge()), (TClearanceItems{{"Sliding Door Overlap", -50}}));
    EXPECT_TRUE(ClearancesOf(panels[1]->LeftEdge()).empty());
}

TEST_F(ClearancesTest, ACentrelineSliderTakesTheOverlapClearanceAtASquareOverlappingJoint) {
    Shower->SetShowerType(TShowerType::stSlider);
    Shower->SetVoidMeasureSystem(TVoidMeasureSystem::vmCentreline);
    // A return panel at a square corner overlapping the fixed panel of the door plane.
    auto panels = AddPanels(*Shower, {{cReturn, cInline}, {cSide, cSquare}, {cLeftDoor, cInline}});
    Shower->SetGlass(Catalogue->GetGlassProduct(1));
    // The expected amounts below are worked out from a thickness of 10, so another glass would
    // make them meaningless.
    ASSERT_DOUBLE_EQ(panels[1]->Thickness(), 10);
    Shower->Junctions()[0]->SetIntersection(TJunctionIntersection::LeftPanelOverlaps);
    // The two panels must differ here: the overlapped panel lies on the plane of the door, and the
    // overlapping return panel does not.
    ASSERT_TRUE(panels[1]->OnADoorPlane());
    ASSERT_FALSE(panels[0]->OnADoorPlane());
    // The reason begins with the panel's own description, so it is built from the panel rather
    // than written out.
    const std::string reason =
        panels[0]->AsString(true) + ": Right Edge: Panel overlap - centreline adjustment";

    Shower->RemoveNonPartClearances();
    // Called on its own, without the cushion step, so that the edges hold nothing but the
    // centreline entry.
    Shower->ApplySliderCentrelineClearances();
    // 10 mm glass, no centreline offset on the plane: offset 5, so -(5 + 10).
    EXPECT_EQ(ClearancesOf(panels[0]->RightEdge()), (TClearanceItems{{reason, -15}}));
    // The adjustment goes to the overlapping panel's edge only; the overlapped edge at the same
    // joint stays empty.
    EXPECT_TRUE(ClearancesOf(panels[1]->LeftEdge()).empty());

    // Once per edge, and the centreline offset of the plane's first outer panel counts.
    TGlassPanel* outer = FirstOuterPanelOfPlane(*Shower, panels[1]);
    ASSERT_NE(outer, nullptr);
    outer->SetCentrelineOffset(TLength(20));
    // Applied again without removing the old entry. The result stays at -15, so a repeated call
    // neither adds a second entry nor updates the first to the new offset.
    Shower->ApplySliderCentrelineClearances();
    EXPECT_EQ(ClearancesOf(panels[0]->RightEdge()), (TClearanceItems{{reason, -15}}));
    Shower->RemoveNonPartClearances();
    Shower->ApplySliderCentrelineClearances();
    // After removal the new offset counts: -(20 + 10) = -30. The 20 takes the place of the 5 used
    // before; added to it, the result would be -35.
    EXPECT_EQ(ClearancesOf(panels[0]->RightEdge()), (TClearanceItems{{reason, -30}}));

    // Exterior-glass measuring, or a swing design, takes none.
    Shower->RemoveNonPartClearances();
    // The old entry is already removed at this point, so an empty list shows that the step itself
    // adds nothing under this measuring system.
    Shower->SetVoidMeasureSystem(TVoidMeasureSystem::vmExteriorGlass);
    Shower->ApplySliderCentrelineClearances();
    EXPECT_TRUE(ClearancesOf(panels[0]->RightEdge()).empty());
}

TEST_F(ClearancesTest, RemovingTheHardwareClearancesKeepsEveryOtherAdjustment) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    TEdge* edge = panels[0]->RightEdge();
    TEdge* other = panels[1]->LeftEdge();
    TPartClearance partClearance;
    SetMetric(partClearance.OwnAmount(), 7);
    TEdgeClearanceList& clearances = edge->TightGap().Clearances();
    // This clearance is made from a part clearance, which marks it as hardware. The cushion below
    // has no part behind it, and that is the difference the removal has to respect.
    TEdgeClearance* hardware = clearances.Add(&partClearance);
    auto cushion = std::make_unique<TEdgeClearance>();
    SetMetric(cushion->OwnAmount(), 3);
    // The list now owns the cushion. The returned pointer is kept to recognise the same clearance
    // later in the length's adjustments.
    TEdgeClearance* cushionClearance = clearances.Add(std::move(cushion));

    edge->Length().SetValue(1000);
    TEdgeAdjustment* hardwareEntry = edge->Length().Adjustments().Add(hardware);
    edge->Length().Adjustments().Add(cushionClearance);
    edge->Length().Adjustments().Add(Entry(5, "joint"));
    // The starting point is 1000 + 7 + 3 + 5 = 1015. If this does not hold, the lengths after the
    // removal prove nothing.
    ASSERT_DOUBLE_EQ(edge->Length().Value(), 1015);
    // A redistributed hardware entry's copy on the neighbour goes with it.
    hardwareEntry->SetIsRedistributed(true);
    auto copy = Entry(7, "copy");
    // The copy refers back to the hardware entry on the other edge. The "kept" entry has no such
    // link, so it must survive on the same length. Before the removal this edge stands at 500 + 7
    // + 2 = 509.
    copy->SetAdjustment(hardwareEntry);
    other->Length().SetValue(500);
    other->Length().Adjustments().Add(std::move(copy));
    other->Length().Adjustments().Add(Entry(2, "kept"));

    Shower->RemoveHardwareClearances();

    // Fatal, because the lines below index the list. The hardware entry is gone from it now, so
    // hardwareEntry must not be used past this point.
    ASSERT_EQ(edge->Length().Adjustments().Count(), 2);
    // Compares pointers, so the surviving entry must refer to the very cushion added above, not
    // just to one of equal amount.
    EXPECT_EQ(edge->Length().Adjustments()[0]->Adjustment(), cushionClearance);
    EXPECT_EQ(edge->Length().Adjustments()[1]->ReasonCode(), "joint");
    // Only the 7 has gone: 1000 + 3 + 5 = 1008. On the neighbour the copy's 7 goes as well,
    // leaving 500 + 2 = 502.
    EXPECT_DOUBLE_EQ(edge->Length().Value(), 1008);
    ASSERT_EQ(other->Length().Adjustments().Count(), 1);
    EXPECT_EQ(other->Length().Adjustments()[0]->ReasonCode(), "kept");
    EXPECT_DOUBLE_EQ(other->Length().Value(), 502);
    // The clearances themselves stay on the tight gap.
    EXPECT_EQ(clearances.Count(), 2);
    // The part clearance is a local that was handed in by address, and locals are destroyed before
    // the fixture's members. Ending the shower here makes sure it goes first. The panel and edge
    // pointers above are not to be used after this.
    Shower.reset();
}

} // namespace vardell
