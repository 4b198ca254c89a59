/*
 * Checks where panels are placed, in the plan as X and Z with a rotation, and in the elevation as
 * X and Y. A panel's position is first found relative to its neighbour, or to its door for a
 * transom panel, and then carried into the design's frame. The plan tests vary the junction's
 * angle and the way the glass meets, the elevation tests the gaps, steps and notches. Prepare
 * gives panels known sizes and clears their gaps and mitres, so a test applies its own afterwards.
 */
#include "business/GlassPanel.h"

#include "business/Junction.h"
#include "business/Shower.h"
#include "business/Transom.h"

#include "business/PanelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace vardell;

namespace {

// Absorbs the rounding of sines and cosines in the plan; values that involve no turning are
// compared exactly in several tests.
constexpr double cTolerance = 1e-9;

class PanelPlacement : public TPanelDesignTest {
protected:
    // Gives the panel a known size: bottom and top 1000 wide, sides 2000 high, a bottom overall
    // of ABottomOverall (so TopOverall differs from Width), glass 10 thick, no gaps, no mitres.
    static void Prepare(TGlassPanel* APanel, double ABottomOverall = 990) {
        for (TEdge* edge : APanel->Edges()) {
            edge->Length().SetValue(edge->IsVertical() ? 2000 : 1000);
            SetGap(edge, 0);
            edge->SetOverrideMitre(true);
            edge->SetMitre(0);
        }
        APanel->BottomOverall().SetValue(ABottomOverall);
        APanel->Glass().Thickness().Assign(10 / 25.4, 10);
    }
    // Stores the imperial and metric amounts together, as one of the elevation tests reads both.
    static void SetGap(TEdge* AEdge, double AAmount) {
        AEdge->TightGap().SetOverrideGap(true);
        AEdge->TightGap().StoredAmount().Assign(AAmount / 25.4, AAmount);
    }
};

void ExpectPoint(const TPointDouble& APoint, double AX, double AZ) {
    EXPECT_NEAR(APoint.X, AX, cTolerance);
    EXPECT_NEAR(APoint.Z, AZ, cTolerance);
}

} // namespace

// --- Plan ------------------------------------------------------------------------------------

TEST_F(PanelPlacement, OnePanelSitsAtTheOriginAlongX) {
    TGlassPanel* panel = Add(TPanelType::SidePanel);
    Prepare(panel);
    ExpectPoint(panel->AbsXZ(), 0, 0);
    EXPECT_EQ(panel->RelRotation(), 0);
    EXPECT_EQ(panel->AbsRotation(), 0);
    ExpectPoint(panel->GetRelXZ(), 0, 0);
    // The panel spans 0 to 1000 along X, and back and front coincide at 0: the 10 of glass
    // thickness does not count towards these extremes.
    EXPECT_NEAR(panel->ExtremeLeft(), 0, cTolerance);
    EXPECT_NEAR(panel->ExtremeRight(), 1000, cTolerance);
    EXPECT_NEAR(panel->ExtremeBack(), 0, cTolerance);
    EXPECT_NEAR(panel->ExtremeFront(), 0, cTolerance);
}

TEST_F(PanelPlacement, ASquareJunctionTurnsTheSecondPanelAndPlacesItPastTheFirstsGlass) {
    TGlassPanel* first = Add(TPanelType::ReturnPanel);
    TGlassPanel* second = Add(TPanelType::ReturnPanel);
    TJunction* junction = second->LeftJunction();
    junction->StoreAngle(90);
    junction->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    // The expected positions hold for this way of meeting only, so the test stops if the junction
    // did not keep it.
    ASSERT_EQ(junction->Intersection(), TJunctionIntersection::NoOverlapSquare);
    Prepare(first);
    Prepare(second);

    EXPECT_EQ(second->RelRotation(), 90);
    EXPECT_EQ(second->AbsRotation(), 90);
    // The first panel's width plus the second's thickness along the first panel.
    ExpectPoint(second->AbsXZ(), 1000 + 10, 0);
    // Turned by 90 the panel runs along +Z, so its left and right extremes meet at 1010 and its
    // width of 1000 appears as the front extreme.
    EXPECT_NEAR(second->ExtremeLeft(), 1010, cTolerance);
    EXPECT_NEAR(second->ExtremeRight(), 1010, 1e-6);
    EXPECT_NEAR(second->ExtremeBack(), 0, cTolerance);
    EXPECT_NEAR(second->ExtremeFront(), 1000, cTolerance);

    // At 270 the panel points the other way, along -Z, so its 1000 shows up as a back extreme of
    // -1000. The start also changes, from 1010 to 990.
    junction->StoreAngle(270);
    EXPECT_EQ(second->AbsRotation(), 270);
    ExpectPoint(second->AbsXZ(), 990, 0); // the first panel's TopOverall
    EXPECT_NEAR(second->ExtremeBack(), -1000, cTolerance);
}

TEST_F(PanelPlacement, AThirdPanelIsPlacedInTheSecondPanelsFrame) {
    TGlassPanel* first = Add(TPanelType::ReturnPanel);
    TGlassPanel* second = Add(TPanelType::ReturnPanel);
    TGlassPanel* third = Add(TPanelType::ReturnPanel);
    second->LeftJunction()->StoreAngle(90);
    second->LeftJunction()->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    // A straight junction adds no turn, so the third panel inherits the second's 90. Its offset of
    // 990 along X in the second panel's frame becomes 990 along Z, starting from the second
    // panel's own 1010.
    ASSERT_TRUE(third->LeftJunction()->IsStraight());
    for (TGlassPanel* panel : {first, second, third}) {
        Prepare(panel);
    }
    EXPECT_EQ(third->AbsRotation(), 90);
    // Along the second panel (now pointing along +Z) by its TopOverall.
    ExpectPoint(third->AbsXZ(), 1010, 990);
}

// One way for two panels to meet. X and Z are the second panel's expected start, measured from the
// first panel's.
struct TJunctionCase {
    const char* Name;
    double Angle;
    TJunctionIntersection Intersection;
    double X;
    double Z;
};

class PanelPlacementJunctions : public PanelPlacement, public ::testing::WithParamInterface<TJunctionCase> {};

TEST_P(PanelPlacementJunctions, PlaceTheSecondPanelByHowTheGlassMeets) {
    const TJunctionCase& c = GetParam();
    TGlassPanel* first = Add(TPanelType::ReturnPanel);
    TGlassPanel* second = Add(TPanelType::ReturnPanel);
    TJunction* junction = second->LeftJunction();
    junction->StoreAngle(c.Angle);
    junction->SetIntersection(c.Intersection);
    ASSERT_EQ(junction->Intersection(), c.Intersection);
    // Width 1000, TopOverall 990, thickness 10, the second panel's left gap 3, the first's
    // right gap 2, and a front mitre of 45 degrees (10 deep) on the second panel's left edge.
    Prepare(first);
    // The gaps and the mitre follow Prepare, which would set them back to zero. The two gaps
    // differ, 3 and 2, so a result shows which of them was used.
    Prepare(second);
    SetGap(second->LeftEdge(), 3);
    SetGap(first->RightEdge(), 2);
    second->LeftEdge()->SetMitre(-45);
    ASSERT_NEAR(second->LeftFrontMitreAmount(), 10, cTolerance);

    // The first panel stands at the origin unturned, so the relative and absolute points must
    // agree.
    ExpectPoint(second->GetRelXZ(), c.X, c.Z);
    ExpectPoint(second->AbsXZ(), c.X, c.Z);
}

namespace {

const double cHalfDiagonal = 3 * std::sqrt(0.5); // a gap of 3 at 45 degrees

} // namespace

// For the mitres, 3 at 45 degrees is about 2.121 along each axis: the 90 row starts at about
// (992.121, 2.121) and the 270 row at about (987.879, 12.121). The glass thickness and the front
// mitre's depth are both 10 here, so a 10 in a row does not by itself tell which of them it came
// from.
INSTANTIATE_TEST_SUITE_P(
    PanelPlacement, PanelPlacementJunctions,
    ::testing::Values(
        TJunctionCase{"90 square", 90, TJunctionIntersection::NoOverlapSquare, 1010, 0},
        TJunctionCase{"270 square", 270, TJunctionIntersection::NoOverlapSquare, 990, 0},
        TJunctionCase{"90 mitre", 90, TJunctionIntersection::NoOverlapMiter, 990 + cHalfDiagonal,
                      cHalfDiagonal},
        TJunctionCase{"270 mitre", 270, TJunctionIntersection::NoOverlapMiter, 990 - cHalfDiagonal,
                      cHalfDiagonal + 10},
        TJunctionCase{"90 left overlaps", 90, TJunctionIntersection::LeftPanelOverlaps, 1003, 13},
        TJunctionCase{"270 left overlaps", 270, TJunctionIntersection::LeftPanelOverlaps, 990, -3},
        TJunctionCase{"90 right overlaps", 90, TJunctionIntersection::RightPanelOverlaps, 1002, 0},
        TJunctionCase{"270 right overlaps", 270, TJunctionIntersection::RightPanelOverlaps, 1003, 10}));

TEST_F(PanelPlacement, AStraightJunctionStartsAtTheTopOverallLessAFrontMitre) {
    TGlassPanel* first = Add(TPanelType::SidePanel);
    TGlassPanel* second = Add(TPanelType::SidePanel);
    ASSERT_TRUE(second->LeftJunction()->IsStraight());
    Prepare(first);
    Prepare(second);
    ExpectPoint(second->AbsXZ(), 990, 0);
    EXPECT_EQ(second->AbsRotation(), 0);

    // A negative mitre is a front one. At 45 degrees in glass 10 thick it is 10 deep, which moves
    // the start from 990 back to 980.
    second->LeftEdge()->SetMitre(-45);
    ExpectPoint(second->AbsXZ(), 980, 0);
    second->LeftEdge()->SetMitre(45); // a back mitre does not move it
    ExpectPoint(second->AbsXZ(), 990, 0);
}

TEST_F(PanelPlacement, SlidingPanelsOnOneLineAreSetApartByTheirCentrelineOffsets) {
    Design().SetShowerType(TShowerType::stSlider);
    TGlassPanel* fixed = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorPanel);
    Prepare(fixed);
    Prepare(door);
    // Making the door the inner panel makes its neighbour the outer one, which the next check
    // confirms. The sign of the offset in Z depends on this.
    door->SetIsInner(true);
    ASSERT_TRUE(fixed->IsOuter());
    fixed->SetCentrelineOffset(TLength(4));
    door->SetCentrelineOffset(TLength(6));
    // Both move towards the inside (t + 90 with t = 0): half the fixed glass plus its offset,
    // then half the door's glass plus its offset.
    ExpectPoint(door->GetRelXZ(), 990, 5 + 4 + 5 + 6);

    door->SetIsInner(false); // now the fixed panel is the inner one
    ASSERT_TRUE(fixed->IsInner());
    // The distance between the centrelines is the same 20 as before; swapping inner and outer only
    // turns its sign. The position along X stays at 990.
    ExpectPoint(door->GetRelXZ(), 990, -(5 + 4 + 5 + 6));
}

TEST_F(PanelPlacement, MitreAmountsFollowTheEdgesMitres) {
    TGlassPanel* panel = Add(TPanelType::SidePanel);
    Prepare(panel);
    panel->LeftEdge()->SetMitre(45);
    panel->RightEdge()->SetMitre(-30);
    EXPECT_NEAR(panel->LeftBackMitreAmount(), 10, cTolerance);
    EXPECT_EQ(panel->LeftFrontMitreAmount(), 0);
    EXPECT_EQ(panel->RightBackMitreAmount(), 0);
    // The depth is the thickness times the tangent of the angle, about 5.77 for 30 degrees. The
    // sign picks the face, positive for back and negative for front, and the opposite face reports
    // exactly 0.
    EXPECT_NEAR(panel->RightFrontMitreAmount(), 10 * std::tan(30 * std::numbers::pi / 180), cTolerance);
}

// --- Elevation -------------------------------------------------------------------------------

namespace {

// Gives the coordinate in the measuring system in use, millimetres in these tests; the imperial
// part is read separately where it matters.
double X(const TkwDualModePoint& APoint) {
    return APoint.FX.GetValue();
}
double Y(const TkwDualModePoint& APoint) {
    return APoint.FY.GetValue();
}

} // namespace

TEST_F(PanelPlacement, TheFirstPanelStartsAtTheDesignsOriginMovedByItsOwnGaps) {
    TGlassPanel* panel = Add(TPanelType::SidePanel);
    Prepare(panel);
    SetGap(panel->LeftEdge(), 4);
    SetGap(panel->BottomEdge(), 7);
    const TkwDualModePoint relative = panel->GetRelXY();
    EXPECT_EQ(X(relative), 4);
    EXPECT_EQ(Y(relative), 7);
    // 4 mm is 4 / 25.4, about 0.157 inches or 2.52 sixteenths, and the nearest whole sixteenth is
    // 3/16.
    EXPECT_DOUBLE_EQ(relative.FX.FValueImperial, 3.0 / 16); // both systems move
    const TkwDualModePoint origin = Design().AbsXY();
    const TkwDualModePoint absolute = panel->GetAbsXY();
    // The first panel has no neighbour to start from, so its relative point is simply added to the
    // design's origin.
    EXPECT_EQ(X(absolute), X(origin) + 4);
    EXPECT_EQ(Y(absolute), Y(origin) + 7);
}

// Two neighbouring panel types and the height by which the second panel's bottom is expected to
// step.
struct TStepCase {
    const char* Name;
    TPanelType First;
    TPanelType Second;
    double Y; // of the second panel's relative point
};

class PanelPlacementSteps : public PanelPlacement, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(PanelPlacementSteps, TheBottomStepsBetweenNibsAndNotches) {
    const TStepCase& c = GetParam();
    TGlassPanel* first = Add(c.First);
    TGlassPanel* second = Add(c.Second);
    Prepare(first);
    Prepare(second);
    for (TGlassPanel* panel : {first, second}) {
        for (const TEdgeType type : {TEdgeType::etNotchLeftVert, TEdgeType::etNotchRightVert}) {
            // The lookup gives null for a panel type without that notch, and such a panel is
            // passed over. The lengths differ, 150 on the left and 120 on the right, so a result
            // shows which notch it came from.
            if (TEdge* edge = panel->Edges().ItemByType(type)) {
                edge->Length().SetValue(type == TEdgeType::etNotchLeftVert ? 150 : 120);
            }
        }
    }
    // Set in every row, though the 40 shows only where one of the two panels is a nib.
    second->StepToPrev().SetValue(40);
    SetGap(first->RightEdge(), 2);
    SetGap(second->LeftEdge(), 3);

    const TkwDualModePoint relative = second->GetRelXY();
    // The gaps on either side of the joint add up, 2 + 3 = 5, whatever the panel types are.
    EXPECT_EQ(X(relative), 5) << c.Name;
    EXPECT_EQ(Y(relative), c.Y) << c.Name;
}

// Leaving a raised bottom steps down and meeting one steps up: -40 and 40 for a nib, -120 and 150
// for a notch. Where both sides of the joint are raised the step is 0, even for notches of 120 and
// 150, so their difference is not used.
INSTANTIATE_TEST_SUITE_P(
    PanelPlacement, PanelPlacementSteps,
    ::testing::Values(
        TStepCase{"plain to plain", TPanelType::SidePanel, TPanelType::SidePanel, 0},
        TStepCase{"nib to plain", TPanelType::SideNib, TPanelType::SidePanel, -40},
        TStepCase{"plain to nib", TPanelType::SidePanel, TPanelType::SideNib, 40},
        TStepCase{"nib to nib", TPanelType::SideNib, TPanelType::SideNib, 0},
        TStepCase{"right notch to plain", TPanelType::SideNotchRight, TPanelType::SidePanel, -120},
        TStepCase{"plain to left notch", TPanelType::SidePanel, TPanelType::SideNotchLeft, 150},
        TStepCase{"right notch to left notch", TPanelType::SideNotchRight, TPanelType::SideNotchLeft, 0}));

TEST_F(PanelPlacement, ANotchOutageMovesTheNextPanelAgainstTheOutagesDirection) {
    TGlassPanel* first = Add(TPanelType::SideNotchRight);
    TGlassPanel* second = Add(TPanelType::SidePanel);
    Prepare(first);
    Prepare(second);
    TEdge* vertical = first->Edges().ItemByType(TEdgeType::etNotchRightVert);
    TEdge* horizontal = first->Edges().ItemByType(TEdgeType::etNotchRightHorz);
    vertical->Length().SetValue(120);
    horizontal->Outage().SetOutageType(TOutageType::otHorzRise); // drawn at 90, so moved at 270
    horizontal->Outage().Amount().SetValue(6);
    const TkwDualModePoint relative = second->GetRelXY();
    EXPECT_EQ(X(relative), 0);
    // The notch's height and its outage add up in the downward direction: -(120 + 6) = -126.
    EXPECT_EQ(Y(relative), -126);
}

// The door's own gaps are undone to get back to its corner, so its left gap counts negative and
// its top gap positive; the transom panel's gaps are then added as for a first panel.
TEST_F(PanelPlacement, ATransomPanelStartsAtItsLeftDoorsTopLeftCorner) {
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* panel = AddTransom(Design(), door)->Panel();
    Prepare(door);
    Prepare(panel);
    SetGap(door->LeftEdge(), 4);
    SetGap(door->TopEdge(), 6);
    SetGap(panel->LeftEdge(), 1);
    SetGap(panel->BottomEdge(), 2);

    const TkwDualModePoint relative = panel->GetRelXY();
    EXPECT_EQ(X(relative), -4 + 1);
    EXPECT_EQ(Y(relative), 6 + 2);
    // The edge after the top one starts at the door's top left corner, which makes it the
    // reference for the absolute point: -4 + 1 = -3 across and 6 + 2 = 8 up.
    const TkwDualModePoint corner = door->TopEdge()->NextEdge()->AbsXY();
    const TkwDualModePoint absolute = panel->GetAbsXY();
    EXPECT_EQ(X(absolute), X(corner) - 3);
    EXPECT_EQ(Y(absolute), Y(corner) + 8);

    // In the plan the transom panel stands where its door does.
    ExpectPoint(panel->AbsXZ(), door->AbsXZ().X, door->AbsXZ().Z);
    EXPECT_EQ(panel->AbsRotation(), door->AbsRotation());
}
