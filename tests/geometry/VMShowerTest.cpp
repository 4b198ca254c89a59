/*
 * Checks how a design panel's edge lengths, tight gaps, outages, mitres and corner shapes become
 * the 3D points of a glass outline, and how a shower's panels, cutouts and hardware are modelled
 * from them. Y grows downwards and the back face lies at negative Z, so an outline starts at the
 * top left, walks down the left edge, along the bottom, up the right edge and back along the top.
 * The panel tests shape one free-standing design panel and then build a model from it, since
 * lengths have to be in place before the build. The shower tests measure a design until it is
 * valid, reshape its panels, and then call the model's update, whose three flags ask for glass,
 * cutouts and hardware in that order. Expected values are worked out by hand from the shaped
 * lengths and gaps, so changing a shaping helper shifts the numbers in many tests.
 */
#include "geometry/unitVMShower.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Exceptions.h"

#include "business/DesignFixture.h"
#include "core/MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// Absolute tolerance in whatever unit the model was built in. It absorbs rounding from the tangent
// and slope arithmetic, while an offset as small as the 0.25 of the sloping-bottom test still
// fails.
constexpr double Eps = 1e-9;

// An expected corner without a Z, because the helpers supply it: 0 for the front face and the
// given back Z for the back face.
struct TXY {
    double X;
    double Y;
};

// Uses non-fatal expectations, so one wrong corner reports its three coordinates together and the
// test goes on to the remaining corners.
void ExpectAt(const TVMVector& AVector, double AX, double AY, double AZ) {
    EXPECT_NEAR(AVector.X(), AX, Eps);
    EXPECT_NEAR(AVector.Y(), AY, Eps);
    EXPECT_NEAR(AVector.Z(), AZ, Eps);
}

// The front points of the outline in walking order, with the back points at the same X and Y
// on the back face.
void ExpectOutline(TVMGlassPanel& APanel, const std::vector<TXY>& APoints, double ABackZ) {
    // The counts are asserted before the loop because it indexes by the expected points. A fatal
    // failure here leaves this helper only; the calling test carries on with its next statement.
    ASSERT_EQ(APanel.pairs().Count(), APoints.size());
    ASSERT_EQ(APanel.pairs().front().Count(), APoints.size());
    ASSERT_EQ(APanel.pairs().back().Count(), APoints.size());
    for (std::size_t I = 0; I < APoints.size(); ++I) {
        SCOPED_TRACE(I);
        const TVMEdgeVectorPair& Pair = *APanel.pairs().mrGetItem(I);
        ExpectAt(Pair.front(), APoints[I].X, APoints[I].Y, 0);
        ExpectAt(Pair.back(), APoints[I].X, APoints[I].Y, ABackZ);
        // Compared by address: the front and back polygons must hold the very points of the pairs
        // and not copies, so that a corner moved by a mitre is seen through both.
        EXPECT_EQ(APanel.pairs().front().mGetItem(I), &Pair.front());
        EXPECT_EQ(APanel.pairs().back().mGetItem(I), &Pair.back());
    }
}

// Leaves the back points out, for panels whose mitres give the back face a different outline from
// the front.
void ExpectFronts(TVMGlassPanel& APanel, const std::vector<TXY>& APoints) {
    ASSERT_EQ(APanel.pairs().Count(), APoints.size());
    for (std::size_t I = 0; I < APoints.size(); ++I) {
        SCOPED_TRACE(I);
        ExpectAt(APanel.pairs().mrGetItem(I)->front(), APoints[I].X, APoints[I].Y, 0);
    }
}

// Sets the override flag together with the amount, so the gap under test is an explicit one for
// this edge.
void SetGap(TEdge* AEdge, double AGap) {
    AEdge->TightGap().SetOverrideGap(true);
    AEdge->TightGap().StoredAmount().SetValue(AGap);
}

// The sign picks the face: in these tests a negative angle moves the front points of the edge
// inwards and a positive one the back points.
void SetMitre(TEdge* AEdge, double AMitre) {
    AEdge->SetOverrideMitre(true);
    AEdge->SetMitre(AMitre);
}

// Passing otNone with 0 puts an edge back to having no outage, which the table-driven tests use
// between their cases.
void SetOutage(TEdge* AEdge, TOutageType AType, double AAmount) {
    AEdge->Outage().SetOutageType(AType);
    AEdge->Outage().Amount().SetValue(AAmount);
}

// AWidth x AHeight with normal corners, the glass AThickness thick, every tight gap 0 but the
// left and the top one.
void Shape(TGlassPanel& APanel, double AWidth, double AHeight, double ALeftGap, double ATopGap,
           double AThickness = 10) {
    // Opposite edges get equal lengths, so a panel with plain corners closes on its starting
    // point. Tests that cut a corner shorten the two adjoining edges afterwards by what the corner
    // takes away.
    APanel.LeftEdge()->Length().SetValue(AHeight);
    APanel.RightEdge()->Length().SetValue(AHeight);
    APanel.BottomEdge()->Length().SetValue(AWidth);
    APanel.TopEdge()->Length().SetValue(AWidth);
    // The loop covers the left and top edges as well, so their real gaps have to be set after it;
    // the other way round they would end up 0.
    for (TEdge* Edge : APanel.Edges()) {
        SetGap(Edge, 0);
    }
    SetGap(APanel.LeftEdge(), ALeftGap);
    SetGap(APanel.TopEdge(), ATopGap);
    // The first argument is the inch value and the second the millimetre value, so 10 mm glass is
    // stored as about 0.3937 and 10.
    APanel.Glass().Thickness().Assign(AThickness / 25.4, AThickness);
}

// Builds panel models without any shower around them. Tests change FPanel first and call Build
// afterwards, and the loops build a fresh model after each change.
class VMGlassPanelTest : public TMeasuringSystemTest {
protected:
    // With a left gap of 5 and a top gap of 10, the 800 x 2000 panel has its top left corner at
    // (5,10) and its bottom right one at (805,2010). The expected points of the panel tests start
    // from these numbers.
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        Shape(FPanel, 800, 2000, 5, 10);
    }
    // The parent is null and both trailing flags are false, so the result is bare glass. With a
    // null start the frame begins at the origin, and the gaps alone place the first corner.
    std::unique_ptr<TVMGlassPanel> Build(const TVMVector* AStart = nullptr) {
        return std::make_unique<TVMGlassPanel>(&FPanel, nullptr, AStart, false, false);
    }
    // Notches both bottom corners: the left notch 100 across and 50 down, the right one 30 up
    // and 140 across. Walked, the outline is (5,10), (5,1960), (105,1960), (105,2010),
    // (665,2010), (665,1980), (805,1980), (805,10).
    void NotchBothBottomCorners() {
        // The corners become notches before the edges are looked up by type, as the lookups below
        // need the notch edges to be there.
        FPanel.BottomLeftCorner()->SetCornerType(TCornerType::Notch);
        FPanel.BottomRightCorner()->SetCornerType(TCornerType::Notch);
        // The lengths have to add up for the walk to close: 1950 + 50 down the left and 30 + 1970
        // up the right are both 2000, and 100 + 560 + 140 along the bottom matches the top's 800.
        const std::vector<std::pair<TEdgeType, double>> Lengths = {
            {TEdgeType::etLeft, 1950},  {TEdgeType::etNotchLeftHorz, 100},  {TEdgeType::etNotchLeftVert, 50},
            {TEdgeType::etBottom, 560}, {TEdgeType::etNotchRightVert, 30},  {TEdgeType::etNotchRightHorz, 140},
            {TEdgeType::etRight, 1970}, {TEdgeType::etTop, 800},
        };
        for (const auto& [Type, Length] : Lengths) {
            TEdge* Edge = FPanel.Edges().ItemByType(Type);
            // A fatal failure returns from this helper alone, which is why the tests wrap the call
            // in ASSERT_NO_FATAL_FAILURE.
            ASSERT_NE(Edge, nullptr);
            Edge->Length().SetValue(Length);
            // The left and top edges keep the gaps of 5 and 10 from the set-up, because those two
            // place the outline. The rest are zeroed so that they add nothing to it.
            if (Type != TEdgeType::etLeft && Type != TEdgeType::etTop) {
                SetGap(Edge, 0);
            }
        }
    }
    TEdge* EdgeOf(TEdgeType AType) { return FPanel.Edges().ItemByType(AType); }

    // The models point back at this panel, so it must outlive them; as a fixture member it does,
    // since the tests hold their models in locals.
    TGlassPanel FPanel{nullptr, TPanelType::SidePanel, nullptr};
};

} // namespace

// Four edges give five pairs: the start of each edge and then the first pair again. The bottom
// lies at 10 + 2000 = 2010 and the right side at 5 + 800 = 805.
TEST_F(VMGlassPanelTest, RectangleWalksDownLeftAlongBottomUpRightAndBackAlongTheTop) {
    const auto Panel = Build();
    ExpectOutline(*Panel, {{5, 10}, {5, 2010}, {805, 2010}, {805, 10}, {5, 10}}, -10);
    // The closing pair is the first pair itself.
    EXPECT_EQ(Panel->pairs().mrGetItem(4), Panel->pairs().mrGetItem(0));
    ASSERT_EQ(Panel->VMEdges().Count(), 4u);
    // The walking order also fixes the indexes used by the other tests on a plain rectangle: 0
    // left, 1 bottom, 2 right, 3 top.
    const std::vector<TEdge*> Order = {FPanel.LeftEdge(), FPanel.BottomEdge(), FPanel.RightEdge(),
                                       FPanel.TopEdge()};
    for (std::size_t I = 0; I < Order.size(); ++I) {
        EXPECT_EQ(Panel->VMEdges().mrGetItem(I)->edge(), Order[I]);
        // An edge without an outage is modelled as a straight one; the elbow and radius tests look
        // for the other edge classes in the same way.
        EXPECT_NE(dynamic_cast<TVMEdgeStraight*>(Panel->VMEdges().mrGetItem(I)), nullptr);
        EXPECT_EQ(Panel->VMEdges().mrGetItem(I)->parent(), Panel.get());
    }
    ExpectAt(Panel->VMEdges().mrGetItem(1)->EndPair().front(), 805, 2010, 0);
    ExpectAt(Panel->TopLeft(), 5, 10, 0);
    ExpectAt(Panel->TopRight(), 805, 10, 0);
    // The top right corner is the end point of the right edge itself, not a copy, so it follows
    // that edge when a mitre, outage or corner shape moves its upper end.
    EXPECT_EQ(&Panel->TopRight(), &Panel->VMEdges().mrGetItem(2)->EndPair().front());
    EXPECT_DOUBLE_EQ(Panel->ExtremeLeft(), 5);
    EXPECT_DOUBLE_EQ(Panel->ExtremeRight(), 805);
    EXPECT_DOUBLE_EQ(Panel->ExtremeTop(), 10);
    EXPECT_DOUBLE_EQ(Panel->ExtremeBottom(), 2010);
    EXPECT_DOUBLE_EQ(Panel->OverallWidth(), 800);
    EXPECT_DOUBLE_EQ(Panel->OverallHeight(), 2000);
    EXPECT_DOUBLE_EQ(Panel->exteriorWidth(), 800);
    EXPECT_DOUBLE_EQ(Panel->FrontFaceZ(), 0);
    EXPECT_DOUBLE_EQ(Panel->BackFaceZ(), -10);
    EXPECT_EQ(Panel->glassPanel(), &FPanel);
    EXPECT_EQ(Panel->VMParts().Count(), 0u);
}

// The start vector is added to the gaps: 100 + 5 = 105 across and 50 + 10 = 60 down. Overall width
// is a difference of two bounds and so stays 800.
TEST_F(VMGlassPanelTest, StartingVectorMovesTheFrameAndTheGlassThicknessSetsTheBackFace) {
    FPanel.Glass().Thickness().Assign(6 / 25.4, 6);
    // The Z of 7 must have no effect: the outline check below still expects the front face at 0
    // and the back face at -6.
    const TVMVector Start(100, 50, 7);
    const auto Panel = Build(&Start);
    ExpectOutline(*Panel, {{105, 60}, {105, 2060}, {905, 2060}, {905, 60}, {105, 60}}, -6);
    EXPECT_DOUBLE_EQ(Panel->ExtremeLeft(), 105);
    EXPECT_DOUBLE_EQ(Panel->ExtremeTop(), 60);
    EXPECT_DOUBLE_EQ(Panel->OverallWidth(), 800);
}

TEST_F(VMGlassPanelTest, FrontMitreOnTheRightEdgeMovesItsFrontCornersAndTheNeighboursEnds) {
    // On 10 mm glass 45 degrees moves a point by tan(45) x 10 = 10. Being negative, the angle
    // takes the front points from 805 to 795 and leaves the back ones at 805.
    SetMitre(FPanel.RightEdge(), -45);
    const auto Panel = Build();
    TVMEdge& Bottom = *Panel->VMEdges().mrGetItem(1);
    TVMEdge& Right = *Panel->VMEdges().mrGetItem(2);
    TVMEdge& Top = *Panel->VMEdges().mrGetItem(3);
    ExpectAt(Right.StartPair().front(), 795, 2010, 0);
    ExpectAt(Right.EndPair().front(), 795, 10, 0);
    ExpectAt(Right.StartPair().back(), 805, 2010, -10);
    ExpectAt(Right.EndPair().back(), 805, 10, -10);
    // A corner belongs to two edges, so the bottom's end and the top's start have to move with the
    // right edge; otherwise the outline would break open at the mitre.
    ExpectAt(Bottom.EndPair().front(), 795, 2010, 0);
    ExpectAt(Bottom.EndPair().back(), 805, 2010, -10);
    ExpectAt(Top.StartPair().front(), 795, 10, 0);
    ExpectAt(Top.StartPair().back(), 805, 10, -10);
    // The untouched corners stay.
    ExpectAt(Bottom.StartPair().front(), 5, 2010, 0);
    ExpectAt(Top.EndPair().front(), 5, 10, 0);
    // The front polygon takes the moved corners; the bounds come from the outer (back) points.
    ExpectAt(*Panel->pairs().front().mGetItem(2), 795, 2010, 0);
    ExpectAt(*Panel->pairs().front().mGetItem(3), 795, 10, 0);
    ExpectAt(*Panel->pairs().back().mGetItem(3), 805, 10, -10);
    // The top right corner reads the mitred front point, 795, while the bounds below still use the
    // unmitred 805. The two must not be taken for each other.
    ExpectAt(Panel->TopRight(), 795, 10, 0);
    EXPECT_DOUBLE_EQ(Panel->ExtremeRight(), 805);
    EXPECT_DOUBLE_EQ(Panel->OverallWidth(), 800);
}

TEST_F(VMGlassPanelTest, BackMitreOnTheLeftEdgeMovesItsBackCornersInwardsByTheMitreDepth) {
    struct TCase {
        double Mitre;
        double Moved;
    };
    // d = |tan(mitre) x thickness| on 10 mm glass.
    const std::vector<TCase> Cases = {{45, 10}, {22.5, 10 * std::tan(22.5 * std::numbers::pi / 180)}};
    // The panel is shared between the cases and the new angle replaces the old one. 45 degrees
    // moves the back points from 5 to 15, and 22.5 degrees moves them by about 4.142 to 9.142.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Mitre);
        SetMitre(FPanel.LeftEdge(), C.Mitre);
        const auto Panel = Build();
        TVMEdge& Left = *Panel->VMEdges().mrGetItem(0);
        ExpectAt(Left.StartPair().front(), 5, 10, 0);
        ExpectAt(Left.EndPair().front(), 5, 2010, 0);
        ExpectAt(Left.StartPair().back(), 5 + C.Moved, 10, -10);
        ExpectAt(Left.EndPair().back(), 5 + C.Moved, 2010, -10);
        ExpectAt(Panel->VMEdges().mrGetItem(1)->StartPair().back(), 5 + C.Moved, 2010, -10);
        // The top edge ends at the corner where the left edge starts, so the mitre on the first
        // edge has to reach back to the last one too.
        ExpectAt(Panel->VMEdges().mrGetItem(3)->EndPair().back(), 5 + C.Moved, 10, -10);
        // The closing pair of the polygon is the moved first pair.
        ExpectAt(*Panel->pairs().back().mGetItem(4), 5 + C.Moved, 10, -10);
        // The left bound stays at the front points, which are now the outer ones; with the front
        // mitre of the previous test it was the back points that set the bound.
        EXPECT_DOUBLE_EQ(Panel->ExtremeLeft(), 5);
    }
}

TEST_F(VMGlassPanelTest, MitredCornerStaysOnASlopingBottomEdge) {
    // The bottom rises 20 over its 800: a corner moved 10 inwards rises 10 / 800 x 20.
    SetOutage(FPanel.BottomEdge(), TOutageType::otHorzRise, 20);
    SetMitre(FPanel.LeftEdge(), 45);
    SetMitre(FPanel.RightEdge(), 45);
    // The bottom ends 20 higher, at 2010 - 20 = 1990, so a right edge of 1980 brings the walk back
    // to the top height of 10 and keeps the top level.
    FPanel.RightEdge()->Length().SetValue(1980);
    const auto Panel = Build();
    // The front face is not mitred.
    ExpectFronts(*Panel, {{5, 10}, {5, 2010}, {805, 1990}, {805, 10}, {5, 10}});
    TVMEdge& Left = *Panel->VMEdges().mrGetItem(0);
    TVMEdge& Right = *Panel->VMEdges().mrGetItem(2);
    ExpectAt(Left.EndPair().back(), 15, 2010 - 0.25, -10);
    ExpectAt(Left.StartPair().back(), 15, 10, -10);
    // Walking up the right edge, its start lies on the bottom edge too: 10 inwards is 0.25 lower.
    ExpectAt(Right.StartPair().back(), 795, 1990 + 0.25, -10);
    ExpectAt(Panel->VMEdges().mrGetItem(1)->StartPair().back(), 15, 2010 - 0.25, -10);
    ExpectAt(Panel->VMEdges().mrGetItem(1)->EndPair().back(), 795, 1990 + 0.25, -10);
    // The lowest point is the front corner at the bottom left. The mitred back corner there lies
    // at 2009.75 and does not lower the bound.
    EXPECT_DOUBLE_EQ(Panel->ExtremeBottom(), 2010);
}

TEST_F(VMGlassPanelTest, TopLeftRakeStartsTheLeftEdgeLowerAndClosesWithTheRakeEdge) {
    // The rake takes 100 off the top and 150 off the left side, hence the shortened 2000 - 150 =
    // 1850 and 800 - 100 = 700 below. The left edge then starts at 10 + 150 = 160.
    ShapeCorner(*FPanel.TopLeftCorner(), TCornerType::Rake, 100, 150);
    FPanel.LeftEdge()->Length().SetValue(1850);
    FPanel.TopEdge()->Length().SetValue(700);
    TEdge* Rake = FPanel.Edges().ItemByType(TEdgeType::etRakeLeft);
    ASSERT_NE(Rake, nullptr);
    SetGap(Rake, 0);
    const auto Panel = Build();
    ExpectOutline(*Panel, {{5, 160}, {5, 2010}, {805, 2010}, {805, 10}, {105, 10}, {5, 160}}, -10);
    ASSERT_EQ(Panel->VMEdges().Count(), 5u);
    // The rake at the top left is the last edge of the walk, since the walk begins with the left
    // edge beneath it and has to come back to that point.
    TVMEdge& Last = *Panel->VMEdges().mrGetItem(4);
    EXPECT_EQ(Last.edge(), Rake);
    ExpectAt(Last.StartPair().front(), 105, 10, 0);
    ExpectAt(Last.EndPair().front(), 5, 160, 0);
    // The top left corner means the start of the left edge, 160 down, and not the highest point;
    // the top bound below still comes from the top edge at 10.
    ExpectAt(Panel->TopLeft(), 5, 160, 0);
    EXPECT_DOUBLE_EQ(Panel->ExtremeTop(), 10);
    EXPECT_DOUBLE_EQ(Panel->OverallHeight(), 2000);
}

TEST_F(VMGlassPanelTest, MitredLeftEdgeUnderARakeKeepsItsTopCornerOnTheRake) {
    ShapeCorner(*FPanel.TopLeftCorner(), TCornerType::Rake, 100, 150);
    FPanel.LeftEdge()->Length().SetValue(1850);
    FPanel.TopEdge()->Length().SetValue(700);
    SetMitre(FPanel.LeftEdge(), -45);
    const auto Panel = Build();
    // 10 inwards along a rake falling 150 over 100 is 15 higher.
    TVMEdge& Left = *Panel->VMEdges().mrGetItem(0);
    // The start moves from (5,160) to X 5 + 10 = 15 and Y 160 - 10 x 150 / 100 = 145. Moved
    // straight across, it would leave the rake's line.
    ExpectAt(Left.StartPair().front(), 15, 145, 0);
    ExpectAt(Left.StartPair().back(), 5, 160, -10);
    ExpectAt(Panel->VMEdges().mrGetItem(4)->EndPair().front(), 15, 145, 0);
}

TEST_F(VMGlassPanelTest, TopRightRadiusAddsItsArcPairsBetweenTheRightAndTheTopEdge) {
    // A radius of 100 shortens the right edge to 1900 and the top to 700, so the arc runs from
    // (805, 2010 - 1900 = 110) to (805 - 100 = 705, 10).
    ShapeCorner(*FPanel.TopRightCorner(), TCornerType::Radius, 100, 100);
    FPanel.RightEdge()->Length().SetValue(1900);
    FPanel.TopEdge()->Length().SetValue(700);
    TEdge* Arc = FPanel.Edges().ItemByType(TEdgeType::etRadiusRight);
    ASSERT_NE(Arc, nullptr);
    SetGap(Arc, 0);
    const auto Panel = Build();
    ASSERT_EQ(Panel->VMEdges().Count(), 5u);
    auto* Radius = dynamic_cast<TVMEdgeRadius*>(Panel->VMEdges().mrGetItem(3));
    ASSERT_NE(Radius, nullptr);
    ExpectAt(Radius->StartPair().front(), 805, 110, 0);
    ExpectAt(Radius->EndPair().front(), 705, 10, 0);
    // Left, bottom, right, the arc's start, its 14 points, top, and the first pair again.
    ASSERT_EQ(Panel->pairs().Count(), 4u + 14u + 1u + 1u);
    for (std::size_t I = 0; I < 14; ++I) {
        // The outline holds the radius edge's own pairs, compared by pointer, in the order in
        // which the arc is walked.
        EXPECT_EQ(Panel->pairs().mrGetItem(4 + I), Radius->radiusPairs().mrGetItem(I));
    }
    ExpectAt(Panel->pairs().mrGetItem(18)->front(), 705, 10, 0);
    // Index 18 is 4 + 14. The pair after the arc's points is the start of the top edge, so the end
    // of the arc is not listed a second time.
    EXPECT_EQ(Panel->pairs().mrGetItem(18), &Panel->VMEdges().mrGetItem(4)->StartPair());
    // With a radius the top right corner is where the right edge stops, below the arc, and not the
    // point where the top edge begins.
    ExpectAt(Panel->TopRight(), 805, 110, 0);
    EXPECT_DOUBLE_EQ(Panel->ExtremeTop(), 10);
    EXPECT_DOUBLE_EQ(Panel->ExtremeRight(), 805);
}

TEST_F(VMGlassPanelTest, BottomNotchesAreWalkedInTheirPlaces) {
    // Without this wrapper a failed lookup inside the helper would end the helper but let the test
    // go on with a half-shaped panel.
    ASSERT_NO_FATAL_FAILURE(NotchBothBottomCorners());
    const auto Panel = Build();
    ExpectOutline(*Panel,
                  {{5, 10}, {5, 1960}, {105, 1960}, {105, 2010}, {665, 2010}, {665, 1980}, {805, 1980}, {805, 10},
                   {5, 10}},
                  -10);
    // Down the left side the notch's horizontal comes before its vertical; up the right side the
    // vertical comes first. This gives the indexes 1 to 5 that the notch mitre test uses.
    const std::vector<TEdgeType> Order = {TEdgeType::etLeft,          TEdgeType::etNotchLeftHorz,
                                          TEdgeType::etNotchLeftVert, TEdgeType::etBottom,
                                          TEdgeType::etNotchRightVert, TEdgeType::etNotchRightHorz,
                                          TEdgeType::etRight,         TEdgeType::etTop};
    ASSERT_EQ(Panel->VMEdges().Count(), Order.size());
    for (std::size_t I = 0; I < Order.size(); ++I) {
        EXPECT_EQ(Panel->VMEdges().mrGetItem(I)->edge()->EdgeType(), Order[I]);
    }
    EXPECT_DOUBLE_EQ(Panel->ExtremeBottom(), 2010);
}

// Inwards depends on the side on which the glass lies. It is right of the left notch's vertical,
// so points there go from 105 to 115, and left of the right notch's vertical, so points there go
// from 665 to 655.
TEST_F(VMGlassPanelTest, MitresOnTheNotchVerticalsMoveThemInwardsAndTheirNeighboursFollow) {
    ASSERT_NO_FATAL_FAILURE(NotchBothBottomCorners());
    SetMitre(EdgeOf(TEdgeType::etNotchLeftVert), -45);
    SetMitre(EdgeOf(TEdgeType::etNotchRightVert), 45);
    const auto Panel = Build();
    ASSERT_EQ(Panel->VMEdges().Count(), 8u);
    TVMEdge& LeftHorz = *Panel->VMEdges().mrGetItem(1);
    TVMEdge& LeftVert = *Panel->VMEdges().mrGetItem(2);
    TVMEdge& Bottom = *Panel->VMEdges().mrGetItem(3);
    TVMEdge& RightVert = *Panel->VMEdges().mrGetItem(4);
    TVMEdge& RightHorz = *Panel->VMEdges().mrGetItem(5);
    // Confirms that the indexes really name the two verticals before any of their points are
    // compared.
    ASSERT_EQ(LeftVert.edge()->EdgeType(), TEdgeType::etNotchLeftVert);
    ASSERT_EQ(RightVert.edge()->EdgeType(), TEdgeType::etNotchRightVert);
    // The left notch's vertical, front-mitred, has its front points 10 further into the glass.
    ExpectAt(LeftVert.StartPair().front(), 115, 1960, 0);
    ExpectAt(LeftVert.EndPair().front(), 115, 2010, 0);
    ExpectAt(LeftVert.StartPair().back(), 105, 1960, -10);
    ExpectAt(LeftVert.EndPair().back(), 105, 2010, -10);
    // The neighbours share the moved corners: the notch's horizontal ends there and the bottom
    // starts there, each on both faces.
    ExpectAt(LeftHorz.EndPair().front(), 115, 1960, 0);
    ExpectAt(LeftHorz.EndPair().back(), 105, 1960, -10);
    ExpectAt(Bottom.StartPair().front(), 115, 2010, 0);
    ExpectAt(Bottom.StartPair().back(), 105, 2010, -10);
    // The right notch's vertical, back-mitred, has its back points 10 to the left.
    ExpectAt(RightVert.StartPair().back(), 655, 2010, -10);
    ExpectAt(RightVert.EndPair().back(), 655, 1980, -10);
    ExpectAt(RightVert.StartPair().front(), 665, 2010, 0);
    ExpectAt(RightVert.EndPair().front(), 665, 1980, 0);
    ExpectAt(Bottom.EndPair().back(), 655, 2010, -10);
    ExpectAt(Bottom.EndPair().front(), 665, 2010, 0);
    ExpectAt(RightHorz.StartPair().back(), 655, 1980, -10);
    ExpectAt(RightHorz.StartPair().front(), 665, 1980, 0);
    // The far ends of the neighbours stay.
    ExpectAt(LeftHorz.StartPair().back(), 5, 1960, -10);
    ExpectAt(RightHorz.EndPair().back(), 805, 1980, -10);
    EXPECT_DOUBLE_EQ(Panel->ExtremeBottom(), 2010);
}

// Leaning right means that the top of the edge lies to the right of its foot. The left vertical is
// walked downwards, so its foot moves, 105 to 95 for an amount of 10; the right one is walked
// upwards, so its head moves, 665 to 675.
TEST_F(VMGlassPanelTest, VerticalOutagesLeanTheNotchVerticals) {
    ASSERT_NO_FATAL_FAILURE(NotchBothBottomCorners());
    struct TCase {
        const char* Name;
        TEdgeType Edge;
        TOutageType Type;
        // The eight corners in walking order, then where the top edge ends.
        std::vector<TXY> Outline;
    };
    const std::vector<TCase> Cases = {
        // The left notch's vertical moves its lower end, and the rest of the walk with it.
        {"left notch, right", TEdgeType::etNotchLeftVert, TOutageType::otVertRight,
         {{5, 10}, {5, 1960}, {105, 1960}, {95, 2010}, {655, 2010}, {655, 1980}, {795, 1980}, {795, 10}, {-5, 10}}},
        {"left notch, left", TEdgeType::etNotchLeftVert, TOutageType::otVertLeft,
         {{5, 10}, {5, 1960}, {105, 1960}, {115, 2010}, {675, 2010}, {675, 1980}, {815, 1980}, {815, 10}, {15, 10}}},
        // The right notch's vertical moves its upper end.
        {"right notch, right", TEdgeType::etNotchRightVert, TOutageType::otVertRight,
         {{5, 10}, {5, 1960}, {105, 1960}, {105, 2010}, {665, 2010}, {675, 1980}, {815, 1980}, {815, 10}, {15, 10}}},
        {"right notch, left", TEdgeType::etNotchRightVert, TOutageType::otVertLeft,
         {{5, 10}, {5, 1960}, {105, 1960}, {105, 2010}, {665, 2010}, {655, 1980}, {795, 1980}, {795, 10}, {-5, 10}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The design panel is shared by the cases, so the previous outage is cleared before the
        // next is set; otherwise the leans would add up.
        for (TEdge* Edge : FPanel.Edges()) {
            SetOutage(Edge, TOutageType::otNone, 0);
        }
        SetOutage(EdgeOf(C.Edge), C.Type, 10);
        const auto Panel = Build();
        ASSERT_EQ(Panel->pairs().Count(), C.Outline.size());
        // Stops before the last expected point because that one is not a pair. The closing pair is
        // the first pair again, at X 5, whereas the top edge itself may end elsewhere.
        for (std::size_t I = 0; I + 1 < C.Outline.size(); ++I) {
            SCOPED_TRACE(I);
            ExpectAt(Panel->pairs().mrGetItem(I)->front(), C.Outline[I].X, C.Outline[I].Y, 0);
        }
        // Edge 7 is the top. The lengths are not adjusted for the outage, so the shift of 10
        // carries through the walk and the top ends at -5 or 15 instead of 5.
        ExpectAt(Panel->VMEdges().mrGetItem(7)->EndPair().front(), C.Outline.back().X, C.Outline.back().Y, 0);
    }
}

TEST_F(VMGlassPanelTest, MitredRightEdgeUnderARakeKeepsItsTopCornerOnTheRake) {
    // The rake takes 100 off the top and 40 off the right side, leaving 700 and 1960, so the right
    // edge ends at 2010 - 1960 = 50.
    ShapeCorner(*FPanel.TopRightCorner(), TCornerType::Rake, 100, 40);
    FPanel.RightEdge()->Length().SetValue(1960);
    FPanel.TopEdge()->Length().SetValue(700);
    SetGap(EdgeOf(TEdgeType::etRakeRight), 0);
    SetMitre(FPanel.RightEdge(), 45);
    const auto Panel = Build();
    ASSERT_EQ(Panel->VMEdges().Count(), 5u);
    TVMEdge& Right = *Panel->VMEdges().mrGetItem(2);
    TVMEdge& Rake = *Panel->VMEdges().mrGetItem(3);
    ASSERT_EQ(Rake.edge()->EdgeType(), TEdgeType::etRakeRight);
    ExpectAt(Rake.StartPair().front(), 805, 50, 0);
    ExpectAt(Rake.EndPair().front(), 705, 10, 0);
    // The rake rises 40 over its 100 towards the left: 10 inwards along it is 4 higher.
    ExpectAt(Right.EndPair().back(), 795, 46, -10);
    ExpectAt(Rake.StartPair().back(), 795, 46, -10);
    ExpectAt(Right.EndPair().front(), 805, 50, 0);
    // That back corner lies on the rake's line.
    const TVMVector& S = Rake.StartPair().front();
    const TVMVector& E = Rake.EndPair().front();
    const TVMVector& B = Rake.StartPair().back();
    // The cross product of the rake's direction and the vector to the back corner is 0 when the
    // three points lie on one line in X and Y. Here (-100,-40) and (-10,-4) give 400 - 400 = 0.
    EXPECT_NEAR((E.X() - S.X()) * (B.Y() - S.Y()) - (E.Y() - S.Y()) * (B.X() - S.X()), 0, Eps);
    // The flat bottom keeps the lower corner at its height.
    ExpectAt(Right.StartPair().back(), 795, 2010, -10);
    ExpectAt(Panel->VMEdges().mrGetItem(1)->EndPair().back(), 795, 2010, -10);
}

// Each case puts 10 on a single edge of the plain rectangle and lets the later edges follow. A
// bottom rising 10 ends at 2000, so the 2000 long right edge ends at 0 and the top runs level at
// 0.
TEST_F(VMGlassPanelTest, OutagesLeanAndTiltTheEdges) {
    struct TCase {
        const char* Name;
        TEdge* Edge;
        TOutageType Type;
        std::vector<TXY> Outline;
    };
    // The first case moves the starting point itself, from 5 to 15, so the foot stays at 5. The
    // second keeps the start, moves the foot to 15 and carries the bottom on to 815.
    const std::vector<TCase> Cases = {
        // The left edge leans right at the top: its top corner moves in, the bottom one stays.
        {"left vert right", FPanel.LeftEdge(), TOutageType::otVertRight, {{15, 10}, {5, 2010}, {805, 2010}, {805, 10}, {5, 10}}},
        {"left vert left", FPanel.LeftEdge(), TOutageType::otVertLeft, {{5, 10}, {15, 2010}, {815, 2010}, {815, 10}, {15, 10}}},
        {"bottom rise", FPanel.BottomEdge(), TOutageType::otHorzRise, {{5, 10}, {5, 2010}, {805, 2000}, {805, 0}, {5, 0}}},
        {"right vert right", FPanel.RightEdge(), TOutageType::otVertRight, {{5, 10}, {5, 2010}, {805, 2010}, {815, 10}, {15, 10}}},
        {"top fall", FPanel.TopEdge(), TOutageType::otHorzFall, {{5, 10}, {5, 2010}, {805, 2010}, {805, 10}, {5, 0}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // As the outage of one case would still be on the shared panel in the next, the edges are
        // reset first.
        for (TEdge* Edge : FPanel.Edges()) {
            SetOutage(Edge, TOutageType::otNone, 0);
        }
        SetOutage(C.Edge, C.Type, 10);
        const auto Panel = Build();
        ASSERT_EQ(Panel->pairs().Count(), C.Outline.size());
        for (std::size_t I = 0; I + 1 < C.Outline.size(); ++I) {
            SCOPED_TRACE(I);
            ExpectAt(Panel->pairs().mrGetItem(I)->front(), C.Outline[I].X, C.Outline[I].Y, 0);
        }
        // The last point is where the top edge ends; the outline closes with the first pair.
        ExpectAt(Panel->VMEdges().mrGetItem(3)->EndPair().front(), C.Outline.back().X, C.Outline.back().Y, 0);
        EXPECT_EQ(Panel->pairs().mrGetItem(4), Panel->pairs().mrGetItem(0));
    }
}

TEST_F(VMGlassPanelTest, ElbowEdgeAddsItsElbowPairAfterItsStart) {
    TEdge* Left = FPanel.LeftEdge();
    Left->Outage().SetOutageType(TOutageType::otElbowLeftLeft);
    Left->Outage().Elbow().Height().SetValue(500);
    Left->Outage().Elbow().LowOutage().SetValue(4);
    Left->Outage().Elbow().HighOutage().SetValue(6);
    const auto Panel = Build();
    auto* Elbow = dynamic_cast<TVMEdgeElbow*>(Panel->VMEdges().mrGetItem(0));
    ASSERT_NE(Elbow, nullptr);
    // Six pairs: the starts of the four edges, the elbow's extra pair and the closing one. The
    // extra pair shifts the later indexes by one, so the bottom's start is pair 2 and not pair 1.
    ASSERT_EQ(Panel->pairs().Count(), 6u);
    EXPECT_EQ(Panel->pairs().mrGetItem(0), &Elbow->StartPair());
    EXPECT_EQ(Panel->pairs().mrGetItem(1), &Elbow->elbowPair());
    EXPECT_EQ(Panel->pairs().mrGetItem(2), &Panel->VMEdges().mrGetItem(1)->StartPair());
    // Leaning left by 4 + 6 overall: the bottom corner lies 10 to the right of the top one.
    ExpectAt(Elbow->StartPair().front(), 5, 10, 0);
    ExpectAt(Elbow->EndPair().front(), 15, 2010, 0);
}

// A positive overall amount is added to the start's X and the foot stays at 5: right-right with 4
// and 6 starts at 15. A negative one keeps the start: left-right with 6 and 2 gives -4, so the
// foot goes to 9.
TEST_F(VMGlassPanelTest, LeftElbowStartsFurtherInOnlyForAPositiveAmount) {
    struct TCase {
        const char* Name;
        TOutageType Type;
        double Low;
        double High;
        double StartX;
        double EndX;
    };
    // The overall amount: right-right low + high, right-left low - high, left-right high - low.
    const std::vector<TCase> Cases = {
        {"right right", TOutageType::otElbowRightRight, 4, 6, 15, 5},
        {"right left", TOutageType::otElbowRightLeft, 8, 2, 11, 5},
        {"left right", TOutageType::otElbowLeftRight, 2, 6, 9, 5},
        // A negative amount leaves the start where it is and moves the lower end instead.
        {"left right, high below low", TOutageType::otElbowLeftRight, 6, 2, 5, 9},
        {"right left, low below high", TOutageType::otElbowRightLeft, 2, 8, 5, 11},
    };
    TEdge* Left = FPanel.LeftEdge();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Type, height and both amounts are written anew in each case, so nothing of the previous
        // case remains and no separate reset is needed.
        Left->Outage().SetOutageType(C.Type);
        Left->Outage().Elbow().Height().SetValue(500);
        Left->Outage().Elbow().LowOutage().SetValue(C.Low);
        Left->Outage().Elbow().HighOutage().SetValue(C.High);
        const auto Panel = Build();
        auto* Elbow = dynamic_cast<TVMEdgeElbow*>(Panel->VMEdges().mrGetItem(0));
        ASSERT_NE(Elbow, nullptr);
        ExpectAt(Elbow->StartPair().front(), C.StartX, 10, 0);
        ExpectAt(Elbow->EndPair().front(), C.EndX, 2010, 0);
        // The top left corner is the elbow's start, so it moves in with it when the overall amount
        // is positive.
        ExpectAt(Panel->TopLeft(), C.StartX, 10, 0);
        // The bottom carries on from the lower end.
        ExpectAt(Panel->VMEdges().mrGetItem(1)->EndPair().front(), C.EndX + 800, 2010, 0);
    }
}

TEST_F(VMGlassPanelTest, DegenerateSlopeGivesNonFinitePointsWithoutFailing) {
    // A bottom edge of no length that still falls: the mitred corner's slope is 10 / 0.
    FPanel.BottomEdge()->Length().SetValue(0);
    SetOutage(FPanel.BottomEdge(), TOutageType::otHorzFall, 20);
    SetMitre(FPanel.LeftEdge(), 45);
    // Declared outside the macro so that the model built inside it can still be examined
    // afterwards.
    std::unique_ptr<TVMGlassPanel> Panel;
    ASSERT_NO_THROW(Panel = Build());
    // Floating-point division by zero raises no exception, so the result shows up as a non-finite
    // Y. Code that uses such a corner cannot rely on its being finite.
    EXPECT_FALSE(std::isfinite(Panel->VMEdges().mrGetItem(0)->EndPair().back().Y()));
    // The front face is not mitred and stays finite.
    ExpectAt(Panel->VMEdges().mrGetItem(0)->EndPair().front(), 5, 2010, 0);
}

TEST_F(VMGlassPanelTest, PanelWithoutCutoutsFindsNone) {
    const auto Panel = Build();
    EXPECT_EQ(Panel->GetCutout(1), nullptr);
    // The cast selects the overload that takes a design cutout. A null cutout is simply not found
    // and gives null, like the unknown index above.
    EXPECT_EQ(Panel->GetCutout(static_cast<const TCutout*>(nullptr)), nullptr);
    const auto Cutouts = Panel->GetCutouts();
    EXPECT_EQ(Cutouts->Count(), 0u);
    // The returned list does not own its items, so letting it go out of scope leaves the model's
    // cutouts in place.
    EXPECT_FALSE(Cutouts->OwnsObjects());
}

// The lookup goes by the design panel a model was built from, compared by pointer. Other is never
// added to the list, so looking it up must give null rather than raise.
TEST_F(VMGlassPanelTest, PanelListFindsEachPanelsOwnModelAndRaisesOnBadIndexes) {
    TGlassPanel& First = FPanel;
    TGlassPanel Second{nullptr, TPanelType::SidePanel, nullptr};
    TGlassPanel Other{nullptr, TPanelType::SidePanel, nullptr};
    Shape(Second, 600, 2000, 0, 0);
    TVMGlassPanelList List;
    List.Add(std::make_unique<TVMGlassPanel>(&First, nullptr, nullptr, false, false));
    List.Add(std::make_unique<TVMGlassPanel>(&Second, nullptr, nullptr, false, false));
    ASSERT_EQ(List.Count(), 2u);
    EXPECT_EQ(List.itemBy(&Second), List.mGetItem(1));
    EXPECT_EQ(List.itemBy(&First), List.mGetItem(0));
    EXPECT_EQ(List.itemBy(&Other), nullptr);
    // Two items make index 2 the first one past the end. A bad index raises, in contrast to an
    // unsuccessful itemBy.
    EXPECT_THROW(List.mGetItem(2), EkwDeveloperException);
    EXPECT_THROW(List.Add(nullptr), EkwDeveloperException);
    // Replacing an item drops the model that stood there. Both entries now belong to Second, and
    // First is no longer found.
    List.mSetItem(0, std::make_unique<TVMGlassPanel>(&Second, nullptr, nullptr, false, false));
    EXPECT_EQ(List.itemBy(&First), nullptr);
    List.Clear();
    EXPECT_EQ(List.Count(), 0u);
}

namespace {

// Gives the shower tests a design that can be brought to a valid state. Measure runs after the
// panels are added, because it lays the measures on the design as it stands and asserts that the
// outcome is valid.
class VMShowerTest : public TWithPartMasterLists<TShowerTest> {
protected:
    // Measures the design between two level walls and recalculates it, so that it is valid.
    void Measure() {
        EnterLevelMeasures(*Shower, 2000, 900);
        {
            // The braces end the life of the update object before the validity is checked below.
            TShowerUpdate Update(Shower.get());
        }
        // The alert messages are printed with the failure, so it shows why the design was found
        // invalid.
        ASSERT_TRUE(Shower->IsValid()) << ::testing::PrintToString(AlertMessages(*Shower));
    }
};

} // namespace

// Measure is deliberately not called here, which leaves the design invalid. Even with the three
// flags set, update must then build nothing and must not raise.
TEST_F(VMShowerTest, InvalidDesignGivesNoPanels) {
    AddInlinePanels(*Shower, {cSide, cSide});
    ASSERT_FALSE(Shower->IsValid());
    TVMShower Model(Shower.get());
    EXPECT_EQ(Model.ShowerParent(), Shower.get());
    Model.update(true, true, true);
    EXPECT_EQ(Model.VMPanels().Count(), 0u);
}

TEST_F(VMShowerTest, DesignTurnedInvalidAfterABuildEmptiesThePanels) {
    AddInlinePanels(*Shower, {cSide, cSide});
    Measure();
    TVMShower Model(Shower.get());
    Model.update(true, true, true);
    // Shows that there was something to empty; without it the final count of 0 would also hold for
    // a model that had built nothing.
    ASSERT_EQ(Model.VMPanels().Count(), 2u);
    // Without its overall measures the recalculation finds the design invalid.
    for (const auto& Measure : Shower->TightMeasures()) {
        // Both the inch and the millimetre value are zeroed, so the measure is empty in either
        // measuring system.
        Measure->StoredLength().Assign(0.0, 0.0);
    }
    {
        TShowerUpdate Update(Shower.get());
    }
    ASSERT_FALSE(Shower->IsValid());
    // The same model is updated again: panels from the earlier valid state must not survive once
    // the design is invalid.
    Model.update(true, true, true);
    EXPECT_EQ(Model.VMPanels().Count(), 0u);
}

TEST_F(VMShowerTest, NeighboursChainTheirTopsAndEachFrameStartsAtItsOwnLeftGap) {
    const auto Panels = AddInlinePanels(*Shower, {cSide, cSide, cSide});
    Measure();
    // The shapes are applied after Measure, so the lengths under test are written after the last
    // recalculation of the design.
    Shape(*Panels[0], 800, 2000, 5, 10);
    Shape(*Panels[1], 600, 2000, 2, 13);
    Shape(*Panels[2], 700, 1900, 4, 8);
    TVMShower Model(Shower.get());
    // Glass only. What is carried from panel to panel is the height of the last top right corner
    // less that panel's top gap: after the first it is 10 - 10 = 0.
    Model.update(true, false, false);
    ASSERT_EQ(Model.VMPanels().Count(), 3u);
    for (std::size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(Model.VMPanels().mGetItem(I)->glassPanel(), Panels[I]);
        EXPECT_EQ(Model.VMPanels().mGetItem(I)->parent(), &Model);
        EXPECT_EQ(Model.VMPanels().itemBy(Panels[I]), Model.VMPanels().mGetItem(I));
    }
    TVMGlassPanel& First = *Model.VMPanels().mGetItem(0);
    TVMGlassPanel& Second = *Model.VMPanels().mGetItem(1);
    TVMGlassPanel& Third = *Model.VMPanels().mGetItem(2);
    ExpectAt(First.TopLeft(), 5, 10, 0);
    // The second's top gap is 3 greater: its top lies 3 lower; X is never advanced.
    ExpectAt(Second.TopLeft(), 2, 13, 0);
    // The frame starts at X 0 again, so the right side is 2 + 600 = 602. The X values belong to
    // each panel's own frame, not to its place along the shower.
    ExpectAt(Second.TopRight(), 602, 13, 0);
    EXPECT_DOUBLE_EQ(Second.ExtremeBottom(), 2013);
    // The chain carries on from the second's top: 13 - 13 + 8.
    ExpectAt(Third.TopLeft(), 4, 8, 0);
    EXPECT_DOUBLE_EQ(Third.ExtremeBottom(), 1908);

    // Building again replaces the panels.
    Model.update(true, false, false);
    EXPECT_EQ(Model.VMPanels().Count(), 3u);
    Model.Clear();
    EXPECT_EQ(Model.VMPanels().Count(), 0u);
}

// The second panel has to start where its neighbour's right edge ends, 2000 - 1960 = 40 down, and
// not at the height of the neighbour's top edge, which is 0. With gaps of 0 the 40 is carried over
// unchanged.
TEST_F(VMShowerTest, ChainFollowsARakedTopToWhereTheRightEdgeEnds) {
    const auto Panels = AddInlinePanels(*Shower, {cSide, cSide});
    Measure();
    Shape(*Panels[0], 800, 2000, 0, 0);
    Shape(*Panels[1], 800, 2000, 0, 0);
    ShapeCorner(*Panels[0]->TopRightCorner(), TCornerType::Rake, 100, 40);
    Panels[0]->RightEdge()->Length().SetValue(1960);
    Panels[0]->TopEdge()->Length().SetValue(700);
    SetGap(Panels[0]->Edges().ItemByType(TEdgeType::etRakeRight), 0);
    TVMShower Model(Shower.get());
    Model.update(true, false, false);
    ASSERT_EQ(Model.VMPanels().Count(), 2u);
    ExpectAt(Model.VMPanels().mGetItem(0)->TopRight(), 800, 40, 0);
    ExpectAt(Model.VMPanels().mGetItem(1)->TopLeft(), 0, 40, 0);
}

TEST_F(VMShowerTest, DoorsUnderATransomStartBelowTheTransomPanel) {
    const auto Panels = AddInlinePanels(*Shower, {cSide, cLeftDoor, cRightDoor, cSide});
    Measure();
    TTransom* Transom = AddTransom(*Shower, Panels[1], Panels[2]);
    // The glass above the doors is held by the transom and is not among the four inline panels,
    // which is why five models are expected further down.
    TGlassPanel* Above = Transom->Panel();
    // The design must have marked both doors as belonging to the transom, as that is the case
    // being tested.
    ASSERT_TRUE(Panels[1]->IsTransomLeftDoor());
    ASSERT_TRUE(Panels[2]->IsTransomRightDoor());
    // Both the first panel and the transom panel end their tops lower than they start, so the
    // chain moves down at each of them.
    Shape(*Panels[0], 300, 2000, 5, 10);
    ShapeCorner(*Panels[0]->TopRightCorner(), TCornerType::Rake, 100, 40);
    Panels[0]->RightEdge()->Length().SetValue(1960);
    Panels[0]->TopEdge()->Length().SetValue(200);
    SetGap(Panels[0]->Edges().ItemByType(TEdgeType::etRakeRight), 0);
    Shape(*Above, 1400, 300, 3, 6);
    // Comes after Shape, which zeroes the bottom gap. The doors are expected to hang below this
    // gap, so it gets a value of its own.
    SetGap(Above->BottomEdge(), 7);
    ShapeCorner(*Above->TopRightCorner(), TCornerType::Rake, 50, 20);
    Above->RightEdge()->Length().SetValue(280);
    Above->TopEdge()->Length().SetValue(1350);
    SetGap(Above->Edges().ItemByType(TEdgeType::etRakeRight), 0);
    Shape(*Panels[1], 700, 1680, 2, 4);
    Shape(*Panels[2], 700, 1680, 1, 5);
    Shape(*Panels[3], 300, 2000, 5, 12);
    TVMShower Model(Shower.get());
    Model.update(true, false, false);
    ASSERT_EQ(Model.VMPanels().Count(), 5u);
    // The transom's panel is modelled just before the first of its doors, because the doors'
    // starting height is taken from its bottom.
    const std::vector<TGlassPanel*> Order = {Panels[0], Above, Panels[1], Panels[2], Panels[3]};
    for (std::size_t I = 0; I < Order.size(); ++I) {
        EXPECT_EQ(Model.VMPanels().mGetItem(I)->glassPanel(), Order[I]) << I;
    }
    // The first panel's top ends at 10 + 40: A.Y = 50 - 10.
    ExpectAt(Model.VMPanels().mGetItem(0)->TopRight(), 305, 50, 0);
    // The transom panel hangs from A: 40 + 6.
    TVMGlassPanel& Top = *Model.VMPanels().mGetItem(1);
    ExpectAt(Top.TopLeft(), 3, 46, 0);
    // The transom's right edge is 280 of the full 300, so it ends at 46 + 300 - 280 = 66, and the
    // right side is 3 + 1400 = 1403.
    ExpectAt(Top.TopRight(), 1403, 66, 0);
    EXPECT_DOUBLE_EQ(Top.ExtremeBottom(), 346);
    // Both doors start at B, below its bottom and its bottom gap: 346 + 7, plus their own top gaps.
    ExpectAt(Model.VMPanels().mGetItem(2)->TopLeft(), 2, 357, 0);
    // The second door starts at 353 like the first, not from the first door's top: 353 + 5 = 358.
    // Doors under a transom do not move the chain on.
    ExpectAt(Model.VMPanels().mGetItem(3)->TopLeft(), 1, 358, 0);
    // The panel after the doors chains on from the transom's top: A.Y = 66 - 6, plus 12.
    ExpectAt(Model.VMPanels().mGetItem(4)->TopLeft(), 5, 72, 0);
}

TEST_F(VMShowerTest, HardwarePlacesPositionedProfilesAndDoorGuidesWithoutACutoutAlongTheirEdges) {
    const auto Panels = AddInlinePanels(*Shower, {cSide, cSide});
    Measure();
    // Empties the design's parts, so that the counts below depend on nothing but the parts added
    // here.
    Shower->Parts().Clear();
    TPart* Channel = AddDesignPart(*Shower, TPartType::ptChannel, Panels[0]->BottomEdge(), 1, "CH");
    TPart* Guide = AddDesignPart(*Shower, TPartType::ptDoorGuide, Panels[0]->BottomEdge(), 2, "DG");
    TPart* DrilledGuide = AddDesignPart(*Shower, TPartType::ptDoorGuide, Panels[0]->BottomEdge(), 3, "DGH");
    // Giving this guide a hole takes it out of the placing along the edge. Cutouts are not built
    // in this test, so it must not appear at all.
    DrilledGuide->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
    // A clamp is neither a profile nor a door guide, so it too must be left out of the first
    // panel's list.
    AddDesignPart(*Shower, TPartType::ptWallClamp, Panels[0]->LeftEdge(), 4, "WC");
    TPart* Other = AddDesignPart(*Shower, TPartType::ptVinylProfile, Panels[1]->RightEdge(), 5, "VP");
    // The plain guide has to be without a cutout for the test to tell the two guides apart.
    ASSERT_EQ(Guide->Cutout()->CutoutType(), TCutoutType::ctNone);

    TVMShower Model(Shower.get());
    Model.update(true, false, true);
    ASSERT_EQ(Model.VMPanels().Count(), 2u);
    TVMGlassPanel& First = *Model.VMPanels().mGetItem(0);
    ASSERT_EQ(First.VMParts().Count(), 2u);
    TVMEdge* Bottom = First.VMEdges().itemBy(Panels[0]->BottomEdge());
    EXPECT_EQ(First.VMParts().mGetItem(0)->Part(), Channel);
    EXPECT_EQ(First.VMParts().mGetItem(0)->VMEdge(), Bottom);
    // A part's parent is the shower model, although the part sits in a panel's list. Its cutout is
    // null because it was placed along an edge.
    EXPECT_EQ(First.VMParts().mGetItem(0)->parent(), &Model);
    EXPECT_EQ(First.VMParts().mGetItem(0)->VMCutout(), nullptr);
    EXPECT_EQ(First.VMParts().mGetItem(1)->Part(), Guide);
    EXPECT_EQ(First.VMParts().mGetItem(1)->VMEdge(), Bottom);
    TVMGlassPanel& Second = *Model.VMPanels().mGetItem(1);
    ASSERT_EQ(Second.VMParts().Count(), 1u);
    EXPECT_EQ(Second.VMParts().mGetItem(0)->Part(), Other);
    EXPECT_EQ(Second.VMParts().mGetItem(0)->VMEdge(), Second.VMEdges().itemBy(Panels[1]->RightEdge()));
    // The shower's own list stays empty.
    EXPECT_EQ(Model.VMParts().Count(), 0u);

    // Without the glass the panels clear their hardware or build it again.
    Model.update(false, false, false);
    EXPECT_EQ(First.VMParts().Count(), 0u);
    EXPECT_EQ(Second.VMParts().Count(), 0u);
    Model.update(false, false, true);
    EXPECT_EQ(&First, Model.VMPanels().mGetItem(0));
    EXPECT_EQ(First.VMParts().Count(), 2u);
    First.clearHardware();
    EXPECT_EQ(First.VMParts().Count(), 0u);
    // Built without hardware, a panel has none.
    Model.update(true, false, false);
    EXPECT_EQ(Model.VMPanels().mGetItem(0)->VMParts().Count(), 0u);
}

namespace {

// Starts each test from two valid 800 x 2000 panels with gaps of 0 and no parts, so the cutouts
// and parts found later are those the test adds itself.
class VMShowerCutoutTest : public VMShowerTest {
protected:
    void SetUp() override {
        VMShowerTest::SetUp();
        Panels = AddInlinePanels(*Shower, {cSide, cSide});
        Measure();
        // Follows Measure, so parts from the recalculation cannot add to the expected counts. The
        // shapes are written after it for the same reason: nothing recalculates them afterwards.
        Shower->Parts().Clear();
        for (TGlassPanel* Panel : Panels) {
            Shape(*Panel, 800, 2000, 0, 0);
        }
    }
    // Sets the type, the position state, the reference point and the offset together, so the
    // cutout counts as positioned. Tests of an unpositioned cutout change the state afterwards.
    static void Place(TCutout& ACutout, TCutoutType AType, double AOffset) {
        ACutout.SetCutoutType(AType);
        ACutout.SetPosition(TCutoutPosition::ManuallyPositioned);
        ACutout.SetOffsetPosition(TOffsetPosition::opFromTop);
        ACutout.SetOffsetAmount(TLength(AOffset));
    }
    // The shower's list takes ownership of the new cutout and the caller gets a reference to it.
    // No part is tied to it, so it can show an outline but places no hardware.
    TCutout& Manual(TEdge* AEdge, double AOffset) {
        TCutout* Cutout = Shower->ManuallyAddedCutouts().Add(std::make_unique<TCutout>(Shower.get()));
        Cutout->SetEdge(AEdge);
        Place(*Cutout, TCutoutType::ctHoleSingle, AOffset);
        return *Cutout;
    }
    // A part of AType on AEdge with its cutout a single hole placed AOffset from the top.
    TPart* Drilled(TPartType AType, TEdge* AEdge, double AOffset, int AId) {
        TPart* Part = AddDesignPart(*Shower, AType, AEdge, AId);
        Place(*Part->Cutout(), TCutoutType::ctHoleSingle, AOffset);
        // The design takes in the cutouts it now has.
        Part->SetParent(Shower.get());
        return Part;
    }
    // A slider glass bracket on the first panel's right edge with both holes placed there.
    TPart* Bracket(bool ADoubleHole) {
        TPart* Part = AddDesignPart(*Shower, TPartType::ptSliderGlassBracket, Panels[0]->RightEdge(), 7, "SGB");
        // The cast to a reference throws if the part's properties are of another type, so a wrong
        // set-up stops the test here instead of going on with a null pointer.
        auto& Properties = dynamic_cast<TPPSliderGlassBracket&>(*Part->Properties());
        Properties.SetDoubleHole(ADoubleHole);
        Place(Properties.Cutout(), TCutoutType::ctHoleSingle, 100);
        // The second cutout is given its edge explicitly. It is placed for the single-hole bracket
        // too, so the two kinds differ in the double-hole flag alone.
        Properties.Cutout2().SetEdge(Panels[0]->RightEdge());
        Place(Properties.Cutout2(), TCutoutType::ctHoleSingle, 250);
        Part->SetParent(Shower.get());
        return Part;
    }
    // Every part of the model's panels, panel by panel.
    static std::vector<TVMPart*> AllParts(TVMShower& AModel) {
        // Gathers from both panels, so a part placed twice or on the wrong panel shows up in the
        // total as well.
        std::vector<TVMPart*> Parts;
        for (std::size_t I = 0; I < AModel.VMPanels().Count(); ++I) {
            TVMPartList& List = AModel.VMPanels().mGetItem(I)->VMParts();
            for (std::size_t J = 0; J < List.Count(); ++J) {
                Parts.push_back(List.mGetItem(J));
            }
        }
        return Parts;
    }

    std::vector<TGlassPanel*> Panels;
};

} // namespace

TEST_F(VMShowerCutoutTest, CutoutsArePlacedEdgeByEdgeAndFoundByTheirDesignCutout) {
    // The right edge's cutout is added before the left one's, so finding the left one first below
    // proves that the order comes from the walk and not from the order of adding.
    TCutout& OnRight = Manual(Panels[0]->RightEdge(), 500);
    TCutout& OnLeft = Manual(Panels[0]->LeftEdge(), 300);
    TCutout& Elsewhere = Manual(Panels[1]->LeftEdge(), 300);
    // The lookup by index further down says something only if the two indexes differ.
    ASSERT_NE(OnRight.Index(), OnLeft.Index());
    TVMShower Model(Shower.get());
    Model.update(true, false, false);
    TVMGlassPanel& First = *Model.VMPanels().mGetItem(0);
    EXPECT_EQ(First.GetCutouts()->Count(), 0u);
    EXPECT_EQ(First.GetCutout(&OnLeft), nullptr);

    // Adds the cutouts to the existing glass. The panel is not rebuilt, so First may still be
    // used.
    Model.update(false, true, false);
    const auto Cutouts = First.GetCutouts();
    ASSERT_EQ(Cutouts->Count(), 2u);
    EXPECT_FALSE(Cutouts->OwnsObjects());
    // In the walking order of the edges: the left edge first.
    EXPECT_EQ(Cutouts->mGetItem(0)->cutout(), &OnLeft);
    EXPECT_EQ(Cutouts->mGetItem(1)->cutout(), &OnRight);
    EXPECT_EQ(Cutouts->mGetItem(0)->VMEdge(), First.VMEdges().itemBy(Panels[0]->LeftEdge()));
    EXPECT_EQ(First.GetCutout(&OnRight), Cutouts->mGetItem(1));
    EXPECT_EQ(First.GetCutout(OnLeft.Index()), Cutouts->mGetItem(0));
    // The lookup is limited to the panel's own edges: a cutout on the neighbour's glass gives null
    // here, although the shower knows it.
    EXPECT_EQ(First.GetCutout(&Elsewhere), nullptr);
    EXPECT_EQ(First.distinctVMCutouts().Count(), 0u);

    // Clearing keeps the edges' cutouts.
    First.clearCutouts();
    EXPECT_EQ(First.GetCutouts()->Count(), 2u);
    // Built with cutouts, a panel places them at once.
    Model.update(true, true, false);
    EXPECT_EQ(Model.VMPanels().mGetItem(0)->GetCutouts()->Count(), 2u);
    EXPECT_EQ(Model.VMPanels().mGetItem(1)->GetCutouts()->Count(), 1u);
}

TEST_F(VMShowerCutoutTest, UpdateWithoutGlassKeepsThePanelsAndClearsTheirHardware) {
    AddDesignPart(*Shower, TPartType::ptChannel, Panels[0]->BottomEdge(), 1, "CH");
    Drilled(TPartType::ptGlassHinge, Panels[0]->LeftEdge(), 300, 2);
    TVMShower Model(Shower.get());
    Model.update(true, true, true);
    ASSERT_EQ(Model.VMPanels().Count(), 2u);
    // The panel and its left edge are kept as pointers, so the checks after the next update can
    // tell kept objects from ones rebuilt with the same values.
    TVMGlassPanel* First = Model.VMPanels().mGetItem(0);
    TVMEdge* Left = First->VMEdges().mrGetItem(0);
    // The channel along its edge and the hinge on its cutout.
    ASSERT_EQ(First->VMParts().Count(), 2u);
    ASSERT_EQ(First->GetCutouts()->Count(), 1u);
    // With the three flags off, the call still has an effect: it takes the hardware away while the
    // glass, its edges and their cutouts remain.
    Model.update(false, false, false);
    ASSERT_EQ(Model.VMPanels().Count(), 2u);
    EXPECT_EQ(Model.VMPanels().mGetItem(0), First);
    EXPECT_EQ(First->VMEdges().mrGetItem(0), Left);
    EXPECT_EQ(First->VMParts().Count(), 0u);
    // Cleared, the cutouts stay on their edges.
    EXPECT_EQ(First->GetCutouts()->Count(), 1u);
}

TEST_F(VMShowerCutoutTest, PositionedPartCutoutsPlaceTheirPartsAndManualCutoutsPlaceNone) {
    TPart* Placed = Drilled(TPartType::ptGlassHinge, Panels[0]->LeftEdge(), 300, 1);
    TPart* Loose = Drilled(TPartType::ptGlassHinge, Panels[0]->LeftEdge(), 1200, 2);
    Manual(Panels[0]->LeftEdge(), 900);
    TVMShower Model(Shower.get());
    Model.update(true, true, true);
    TVMGlassPanel& First = *Model.VMPanels().mGetItem(0);
    // Three outlines but two parts: the manual hole at 900 lies between the two hinges and has no
    // part to place.
    ASSERT_EQ(First.GetCutouts()->Count(), 3u);
    ASSERT_EQ(First.VMParts().Count(), 2u);
    EXPECT_EQ(First.VMParts().mGetItem(0)->Part(), Placed);
    EXPECT_EQ(First.VMParts().mGetItem(0)->VMCutout(), First.GetCutout(Placed->Cutout()));

    // A cutout taken off its position keeps its outline but places no part.
    Loose->Cutout()->SetPosition(TCutoutPosition::NotPositioned);
    ASSERT_FALSE(Loose->Cutout()->IsPositioned());
    // The cutouts and the hardware are worked out again on the same glass, so the first hinge is
    // placed once more and the loose one drops out.
    Model.update(false, true, true);
    ASSERT_EQ(First.VMParts().Count(), 1u);
    EXPECT_EQ(First.VMParts().mGetItem(0)->Part(), Placed);
}

// Were both holes to place the part, the bracket would appear twice. With the double-hole flag
// set, the first cutout is modelled but passed over when parts are placed.
TEST_F(VMShowerCutoutTest, DoubleHoleSliderGlassBracketGetsOnePartOnItsSecondCutout) {
    TPart* Part = Bracket(true);
    auto& Properties = dynamic_cast<TPPSliderGlassBracket&>(*Part->Properties());
    TVMShower Model(Shower.get());
    Model.update(true, true, true);
    TVMGlassPanel& First = *Model.VMPanels().mGetItem(0);
    // Both holes are in the model; only the second places the bracket.
    ASSERT_NE(First.GetCutout(&Properties.Cutout()), nullptr);
    ASSERT_NE(First.GetCutout(&Properties.Cutout2()), nullptr);
    const std::vector<TVMPart*> Parts = AllParts(Model);
    ASSERT_EQ(Parts.size(), 1u);
    EXPECT_EQ(Parts[0]->Part(), Part);
    EXPECT_EQ(Parts[0]->VMCutout(), First.GetCutout(&Properties.Cutout2()));
}

// The helper has placed the second hole here as well, yet with the flag off the part must hang on
// the part's own cutout and be counted once.
TEST_F(VMShowerCutoutTest, SingleHoleSliderGlassBracketIsPlacedByItsOwnCutout) {
    TPart* Part = Bracket(false);
    TVMShower Model(Shower.get());
    Model.update(true, true, true);
    const std::vector<TVMPart*> Parts = AllParts(Model);
    ASSERT_EQ(Parts.size(), 1u);
    EXPECT_EQ(Parts[0]->Part(), Part);
    EXPECT_EQ(Parts[0]->VMCutout()->cutout(), Part->Cutout());
}

TEST_F(VMShowerCutoutTest, DoubleHoleBracketPlacesItsSecondCutoutEvenWhenItIsNotPositioned) {
    TPart* Part = Bracket(true);
    auto& Properties = dynamic_cast<TPPSliderGlassBracket&>(*Part->Properties());
    // Only the second hole is taken off its position. The first is still positioned, but must not
    // step in for it.
    Properties.Cutout2().SetPosition(TCutoutPosition::NotPositioned);
    ASSERT_FALSE(Properties.Cutout2().IsPositioned());
    TVMShower Model(Shower.get());
    Model.update(true, true, true);
    const std::vector<TVMPart*> Parts = AllParts(Model);
    ASSERT_EQ(Parts.size(), 1u);
    // Differs from the loose hinge in the test above, whose unpositioned cutout places no part.
    // For a double-hole bracket the second cutout places the part whatever its position state.
    EXPECT_EQ(Parts[0]->VMCutout()->cutout(), &Properties.Cutout2());
}

TEST_F(VMShowerCutoutTest, CutoutOnARadiusEdgeIsLeftOutAndTheDesignStillModels) {
    ShapeCorner(*Panels[0]->TopRightCorner(), TCornerType::Radius, 100, 100);
    Panels[0]->RightEdge()->Length().SetValue(1900);
    Panels[0]->TopEdge()->Length().SetValue(700);
    TEdge* Arc = Panels[0]->Edges().ItemByType(TEdgeType::etRadiusRight);
    SetGap(Arc, 0);
    // The hinge's hole lies on the arc itself. The manual hole added next, on the straight left
    // edge, shows that the panel's other cutouts are still modelled.
    TPart* Hinge = Drilled(TPartType::ptGlassHinge, Arc, 20, 1);
    Manual(Panels[0]->LeftEdge(), 300);
    TVMShower Model(Shower.get());
    ASSERT_NO_THROW(Model.update(true, true, true));
    ASSERT_EQ(Model.VMPanels().Count(), 2u);
    TVMGlassPanel& First = *Model.VMPanels().mGetItem(0);
    const auto Cutouts = First.GetCutouts();
    ASSERT_EQ(Cutouts->Count(), 1u);
    EXPECT_NE(Cutouts->mGetItem(0)->cutout(), Hinge->Cutout());
    // A part with a hole is placed through its modelled cutout; as the one on the arc is left out,
    // the hinge does not appear either.
    EXPECT_EQ(First.VMParts().Count(), 0u);
}

TEST_F(VMShowerTest, DoorOfATransomWithoutItsPanelIsPlacedLikeAnyOtherPanel) {
    const auto Panels = AddInlinePanels(*Shower, {cLeftDoor, cSide});
    Measure();
    TTransom* Transom = AddTransom(*Shower, Panels[0]);
    // The door is still marked as a transom door, but there is no glass above it to take a
    // starting height from.
    Transom->SetPanel(nullptr);
    ASSERT_TRUE(Panels[0]->IsTransomLeftDoor());
    Shape(*Panels[0], 700, 2000, 2, 4);
    Shape(*Panels[1], 300, 2000, 5, 9);
    TVMShower Model(Shower.get());
    ASSERT_NO_THROW(Model.update(true, false, false));
    ASSERT_EQ(Model.VMPanels().Count(), 2u);
    EXPECT_EQ(Model.VMPanels().mGetItem(0)->glassPanel(), Panels[0]);
    ExpectAt(Model.VMPanels().mGetItem(0)->TopLeft(), 2, 4, 0);
    // The door takes part in the chain like an ordinary panel: 4 - 4 = 0 is carried on, and the
    // neighbour's own top gap of 9 gives its height.
    ExpectAt(Model.VMPanels().mGetItem(1)->TopLeft(), 5, 9, 0);
}

TEST_F(VMGlassPanelTest, LengthsAreTakenInTheCurrentMeasuringSystem) {
    // The two values are deliberately no conversions of each other: 2000 mm would be about 78.74
    // inches, not 80. The outline therefore shows which stored value was read and that none was
    // converted.
    FPanel.LeftEdge()->Length().Assign(80.0, 2000.0);
    FPanel.RightEdge()->Length().Assign(80.0, 2000.0);
    FPanel.BottomEdge()->Length().Assign(32.0, 800.0);
    FPanel.TopEdge()->Length().Assign(32.0, 800.0);
    FPanel.LeftEdge()->TightGap().StoredAmount().Assign(0.25, 5.0);
    FPanel.TopEdge()->TightGap().StoredAmount().Assign(0.5, 10.0);
    FPanel.Glass().Thickness().Assign(0.375, 10);
    {
        const auto Panel = Build();
        ExpectOutline(*Panel, {{5, 10}, {5, 2010}, {805, 2010}, {805, 10}, {5, 10}}, -10);
    }
    // The switch affects models built from here on, so the same design panel is built a second
    // time. The metric model has already gone out of scope.
    UseImperial();
    const auto Panel = Build();
    // The inch values alone are used: 0.25 + 32 = 32.25 across, 0.5 + 80 = 80.5 down, and the
    // glass thickness of 0.375 for the back face.
    ExpectOutline(*Panel, {{0.25, 0.5}, {0.25, 80.5}, {32.25, 80.5}, {32.25, 0.5}, {0.25, 0.5}}, -0.375);
}
