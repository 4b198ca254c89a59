/*
 * Checks how a corner changes the outline of its glass panel, and how it measures, judges and
 * stores itself. The tests build a panel, set a type on one of its four corners and read back both
 * the panel's edge list and the corner's own, which must share the same edge objects. A notch
 * takes its sizes from its two edges while a rake keeps sizes of its own, so the size tests write
 * to the edges in one case and to the corner in the other. The large-notch tests also need a glass
 * catalogue in the session cache, which their fixture provides. The XML tests cover writing,
 * reading and the rejection of bad corner lists, where reading stores the type but leaves the
 * edges alone.
 */
#include "business/Corner.h"
#include "business/GlassPanel.h"

#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/Xml.h"
#include "models/CatalogueSettings.h"

#include "business/PanelFixture.h"
#include "core/MeasuringSystemTest.h"
#include "core/TestDataCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// The fixture behind the plain tests here; the parameterised suites and the catalogue fixture
// build on it too. It is a different class from TCorner, the type under test.
class Corner : public TMeasuringSystemTest {};

// Takes the indexes in list order, without sorting, so a comparison with OneTo fails both on a gap
// and on edges that stand in the wrong place.
std::vector<int> EdgeIndexes(const TEdgeList& AEdges) {
    std::vector<int> indexes;
    for (const TEdge* edge : AEdges) {
        indexes.push_back(edge->Index());
    }
    return indexes;
}

// Gives the index list a freshly numbered outline must have: edge indexes count from 1, so
// OneTo(4) is 1, 2, 3, 4. A count of 0 gives an empty list.
std::vector<int> OneTo(int ACount) {
    std::vector<int> numbers;
    for (int i = 1; i <= ACount; ++i) {
        numbers.push_back(i);
    }
    return numbers;
}

// The outline of a panel without cut corners, in the order of the edge list. Extra edges are
// slotted into this sequence, and a corner set back to Normal must lead to exactly this list
// again.
const std::vector<TEdgeType> cRectangle = {TEdgeType::etLeft, TEdgeType::etBottom, TEdgeType::etRight,
                                           TEdgeType::etTop};

} // namespace

// --- Extra edges by type and location ------------------------------------------------------

struct TCornerEdgeCase {
    // Which corner of the panel gets the type. The panel is a plain ReturnPanel, so its four
    // corners start without extra edges.
    TCornerLocation Location;
    TCornerType Type;
    std::vector<TEdgeType> PanelEdges; // the panel's edge list afterwards
    // The edges that belong to the corner itself, in outline order; empty when the type adds none
    // at this location.
    std::vector<TEdgeType> CornerEdges;
};

// Joins the fixture with a parameter source, so that each row of the table below runs as a test of
// its own with a new panel.
class CornerEdges : public Corner, public ::testing::WithParamInterface<TCornerEdgeCase> {};

// Runs one row there and back: the type is set, both edge lists are compared, and then the corner
// returns to Normal, which must undo the edges and the sizes alike.
TEST_P(CornerEdges, SettingTheTypePlacesTheExtraEdgesAndGoingBackToNormalRemovesThem) {
    const TCornerEdgeCase& c = GetParam();
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    TCorner* corner = panel.Corners().ItemByLocation(c.Location);
    // An assertion that ends the test, because the following lines use the pointer.
    ASSERT_NE(corner, nullptr);

    corner->SetCornerType(c.Type);
    EXPECT_EQ(corner->CornerType(), c.Type);
    EXPECT_EQ(EdgeTypes(panel.Edges()), c.PanelEdges);
    // The indexes must be renumbered after the insertion. With a notch the list has 6 edges, so
    // they run from 1 to 6 with no number missing or used twice.
    EXPECT_EQ(EdgeIndexes(panel.Edges()), OneTo(static_cast<int>(c.PanelEdges.size())));
    EXPECT_EQ(EdgeTypes(corner->Edges()), c.CornerEdges);
    // The corner's list holds the very edges of the panel, not copies: each one names the panel as
    // its parent and is found in the panel's list by its address. For the rows without extra edges
    // the loop has nothing to check.
    for (const TEdge* edge : corner->Edges()) {
        EXPECT_EQ(edge->Parent(), &panel);
        EXPECT_EQ(panel.Edges().IndexOf(edge) >= 0, true);
    }

    // Assign takes the imperial value first and the metric one second. Both systems get a value
    // here, so that the checks after the return to Normal can show that both are cleared and not
    // just the current one.
    corner->TightHeight().Assign(2, 50);
    corner->TightWidth().Assign(3, 75);
    corner->SetCornerType(TCornerType::Normal);
    EXPECT_EQ(EdgeTypes(panel.Edges()), cRectangle);
    EXPECT_EQ(EdgeIndexes(panel.Edges()), OneTo(4));
    // The corner must let go of its edges together with the panel; an entry left here would refer
    // to an edge that is no longer in the outline.
    EXPECT_EQ(corner->Edges().Count(), 0);
    EXPECT_EQ(corner->TightHeight().ValueMetric(), 0);
    EXPECT_EQ(corner->TightHeight().ValueImperial(), 0);
    EXPECT_EQ(corner->TightWidth().ValueMetric(), 0);
    EXPECT_EQ(corner->TightWidth().ValueImperial(), 0);
}

// Places follow the outline: a bottom-left notch goes between left and bottom, a bottom-right
// notch between bottom and right, a top-right cut between right and top, and a top-left cut at the
// end, after top. The two notch edges swap their order with the side: horizontal first on the
// left, vertical first on the right. Notches add edges only at the bottom rows, rakes and radii
// only at the top ones.
INSTANTIATE_TEST_SUITE_P(
    Corner, CornerEdges,
    ::testing::Values(TCornerEdgeCase{TCornerLocation::clBottomLeft,
                                      TCornerType::Notch,
                                      {TEdgeType::etLeft, TEdgeType::etNotchLeftHorz,
                                       TEdgeType::etNotchLeftVert, TEdgeType::etBottom, TEdgeType::etRight,
                                       TEdgeType::etTop},
                                      {TEdgeType::etNotchLeftHorz, TEdgeType::etNotchLeftVert}},
                      TCornerEdgeCase{TCornerLocation::clBottomRight,
                                      TCornerType::Notch,
                                      {TEdgeType::etLeft, TEdgeType::etBottom, TEdgeType::etNotchRightVert,
                                       TEdgeType::etNotchRightHorz, TEdgeType::etRight, TEdgeType::etTop},
                                      {TEdgeType::etNotchRightVert, TEdgeType::etNotchRightHorz}},
                      TCornerEdgeCase{TCornerLocation::clTopLeft,
                                      TCornerType::Rake,
                                      {TEdgeType::etLeft, TEdgeType::etBottom, TEdgeType::etRight,
                                       TEdgeType::etTop, TEdgeType::etRakeLeft},
                                      {TEdgeType::etRakeLeft}},
                      TCornerEdgeCase{TCornerLocation::clTopRight,
                                      TCornerType::Rake,
                                      {TEdgeType::etLeft, TEdgeType::etBottom, TEdgeType::etRight,
                                       TEdgeType::etRakeRight, TEdgeType::etTop},
                                      {TEdgeType::etRakeRight}},
                      TCornerEdgeCase{TCornerLocation::clTopLeft,
                                      TCornerType::Radius,
                                      {TEdgeType::etLeft, TEdgeType::etBottom, TEdgeType::etRight,
                                       TEdgeType::etTop, TEdgeType::etRadiusLeft},
                                      {TEdgeType::etRadiusLeft}},
                      TCornerEdgeCase{TCornerLocation::clTopRight,
                                      TCornerType::Radius,
                                      {TEdgeType::etLeft, TEdgeType::etBottom, TEdgeType::etRight,
                                       TEdgeType::etRadiusRight, TEdgeType::etTop},
                                      {TEdgeType::etRadiusRight}},
                      // Combinations without extra edges store the type only.
                      TCornerEdgeCase{TCornerLocation::clTopLeft, TCornerType::Notch, cRectangle, {}},
                      TCornerEdgeCase{TCornerLocation::clTopRight, TCornerType::Notch, cRectangle, {}},
                      TCornerEdgeCase{TCornerLocation::clBottomLeft, TCornerType::Rake, cRectangle, {}},
                      TCornerEdgeCase{TCornerLocation::clBottomRight, TCornerType::Radius, cRectangle, {}}));

// The corners are set in an order that differs from the outline's, so the result shows that an
// edge is placed by its location and not by the time it was added. The count is 4 plain edges, 2
// for each of the two notches and 1 each for the radius and the rake, 10 in all.
TEST_F(Corner, AllFourCornersCutGiveTheWholeOutlineInItsOrder) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    panel.TopRightCorner()->SetCornerType(TCornerType::Radius);
    panel.BottomRightCorner()->SetCornerType(TCornerType::Notch);
    panel.TopLeftCorner()->SetCornerType(TCornerType::Rake);
    panel.BottomLeftCorner()->SetCornerType(TCornerType::Notch);

    const std::vector<TEdgeType> expected = {
        TEdgeType::etLeft,    TEdgeType::etNotchLeftHorz,  TEdgeType::etNotchLeftVert,
        TEdgeType::etBottom,  TEdgeType::etNotchRightVert, TEdgeType::etNotchRightHorz,
        TEdgeType::etRight,   TEdgeType::etRadiusRight,    TEdgeType::etTop,
        TEdgeType::etRakeLeft};
    EXPECT_EQ(EdgeTypes(panel.Edges()), expected);
    EXPECT_EQ(EdgeIndexes(panel.Edges()), OneTo(10));
    EXPECT_NO_THROW(panel.CheckOutline());
}

// Goes straight from one cut to another without passing through Normal. The old edge must leave,
// the new one must take its place, and the panel's shortcut to the right rake must follow both
// changes.
TEST_F(Corner, ChangingRakeToRadiusSwapsTheEdgeAndThePanelForgetsTheRakeEdge) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    TCorner* corner = panel.TopRightCorner();
    corner->SetCornerType(TCornerType::Rake);
    TEdge* rake = panel.RightRakeEdge();
    ASSERT_NE(rake, nullptr);
    EXPECT_EQ(rake->EdgeType(), TEdgeType::etRakeRight);

    corner->SetCornerType(TCornerType::Radius);
    // The shortcut has to answer null here rather than the edge it found before. The local rake
    // pointer is not used again after the type change for the same reason.
    EXPECT_EQ(panel.RightRakeEdge(), nullptr);
    EXPECT_EQ(EdgeOf(panel, TEdgeType::etRakeRight), nullptr);
    ASSERT_NE(EdgeOf(panel, TEdgeType::etRadiusRight), nullptr);
    // Positions count from 0, unlike edge indexes: left 0, bottom 1, right 2, radius 3, top 4. The
    // radius therefore sits where the rake was.
    EXPECT_EQ(panel.Edges().IndexOf(EdgeOf(panel, TEdgeType::etRadiusRight)), 3);

    // A new rake is found again after the cached one went.
    corner->SetCornerType(TCornerType::Rake);
    ASSERT_NE(panel.RightRakeEdge(), nullptr);
    EXPECT_EQ(panel.RightRakeEdge(), EdgeOf(panel, TEdgeType::etRakeRight));
}

// Setting a type can add and remove edges and clear sizes, so a repeated call with the current
// type has to do none of that. Otherwise a stored height would be lost by merely confirming the
// type.
TEST_F(Corner, SettingTheSameTypeAgainChangesNothing) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    TCorner* corner = panel.TopLeftCorner();
    corner->SetCornerType(TCornerType::Rake);
    TEdge* rake = EdgeOf(panel, TEdgeType::etRakeLeft);
    corner->TightHeight().SetValue(300);

    corner->SetCornerType(TCornerType::Rake);
    // Compares addresses, so a rake that was removed and created again would have to fail even
    // though the list looks alike. The count of 5 rules out a second rake beside the first.
    EXPECT_EQ(EdgeOf(panel, TEdgeType::etRakeLeft), rake);
    EXPECT_EQ(panel.EdgeCount(), 5);
    EXPECT_EQ(corner->TightHeight().Value(), 300);
}

// --- Sizes -----------------------------------------------------------------------------------

TEST_F(Corner, BottomLeftNotchSizesComeFromItsEdges) {
    // This panel type comes with its bottom-left corner already notched, so both notch edges exist
    // without a call to SetCornerType.
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    TCorner* corner = panel.BottomLeftCorner();
    TEdge* vertical = EdgeOf(panel, TEdgeType::etNotchLeftVert);
    TEdge* horizontal = EdgeOf(panel, TEdgeType::etNotchLeftHorz);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    // The lengths are written to the edges only; the corner is never given a size. Its height must
    // come from the vertical edge and its width from the horizontal one, in both measuring
    // systems.
    vertical->TightLength().Assign(4, 100);
    horizontal->TightLength().Assign(2, 50);

    EXPECT_EQ(corner->Height().ValueMetric(), 100);
    EXPECT_EQ(corner->Height().ValueImperial(), 4);
    // Plain and tight sizes agree for a notch, as both are taken from the same tight edge length.
    EXPECT_EQ(corner->TightHeight().ValueMetric(), 100);
    EXPECT_EQ(corner->Width().ValueMetric(), 50);
    EXPECT_EQ(corner->TightWidth().ValueImperial(), 2);

    // The overall sizes take the tight outages of the other notch edge off.
    horizontal->TightOutage().SetOutageType(TOutageType::otHorzRise);
    horizontal->TightOutage().Amount().SetValue(5);
    vertical->TightOutage().SetOutageType(TOutageType::otVertLeft);
    vertical->TightOutage().Amount().SetValue(3);
    // Each overall size combines one edge's length with the outage of the other edge. The rise of
    // 5 on the horizontal edge gives 100 - 5 = 95 for the height, and the lean of 3 to the left on
    // the vertical edge gives 50 + 3 = 53 for the width.
    EXPECT_EQ(corner->OverallHeight().Value(), 95);
    EXPECT_EQ(corner->OverallWidth().Value(), 53);
}

// The mirror image of the left notch, with the directions turned round: here a fall of the
// horizontal edge shortens the height, where on the left a rise does, and a lean to the right
// widens the notch, where on the left a lean to the left does.
TEST_F(Corner, BottomRightNotchOverallSizesAddTheOutagesOfTheOtherEdge) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchRight, nullptr);
    TCorner* corner = panel.BottomRightCorner();
    TEdge* vertical = EdgeOf(panel, TEdgeType::etNotchRightVert);
    TEdge* horizontal = EdgeOf(panel, TEdgeType::etNotchRightHorz);
    vertical->TightLength().SetValue(120);
    horizontal->TightLength().SetValue(60);
    horizontal->TightOutage().SetOutageType(TOutageType::otHorzFall);
    horizontal->TightOutage().Amount().SetValue(4);
    vertical->TightOutage().SetOutageType(TOutageType::otVertRight);
    vertical->TightOutage().Amount().SetValue(6);

    EXPECT_EQ(corner->Height().Value(), 120);
    EXPECT_EQ(corner->Width().Value(), 60);
    EXPECT_EQ(corner->OverallHeight().Value(), 116); // 120 + (-4)
    EXPECT_EQ(corner->OverallWidth().Value(), 66);   // 60 + 6
}

TEST_F(Corner, OtherTypesAnswerTheirStoredSizes) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    TCorner* corner = panel.TopLeftCorner();
    corner->SetCornerType(TCornerType::Rake);
    // Height and tight height differ on purpose, 310 against 300. Only that way can the overall
    // height below show that it follows the tight value.
    corner->Height().SetValue(310);
    corner->TightHeight().SetValue(300);
    corner->TightWidth().SetValue(400);
    EXPECT_EQ(corner->Height().Value(), 310);
    EXPECT_EQ(corner->OverallHeight().Value(), 300);
    EXPECT_EQ(corner->OverallWidth().Value(), 400);
    // A rake and a normal corner have no step, while a single notch counts as one.
    EXPECT_EQ(corner->StepCount(), 0);
    EXPECT_EQ(panel.BottomLeftCorner()->StepCount(), 0);

    TGlassPanel notched(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    EXPECT_EQ(notched.BottomLeftCorner()->StepCount(), 1);
}

TEST_F(Corner, RadiusIsCircularWhenHeightEqualsWidth) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    TCorner* corner = panel.TopRightCorner();
    corner->Height().SetValue(200);
    corner->Width().SetValue(200);
    // Equal height and width are not enough: the corner must also be of the Radius type, so 200 by
    // 200 answers false until the type is set.
    EXPECT_FALSE(corner->RadiusIsCircular()); // still Normal
    corner->SetCornerType(TCornerType::Radius);
    EXPECT_TRUE(corner->RadiusIsCircular());
    corner->Width().SetValue(150);
    EXPECT_FALSE(corner->RadiusIsCircular());
}

// --- IsSquare --------------------------------------------------------------------------------

struct TSquareCase {
    const char* Name;
    TEdgeType Edge;
    TOutageType Outage;
    // Used by the rows with a rise, fall or lean. The elbow rows leave it at 0 and put their value
    // into one of the two elbow outages instead.
    double Amount;
    double LowOutage;
    double HighOutage;
    // Expected IsSquare of top-left, bottom-left, bottom-right, top-right.
    std::vector<bool> Square;
};

// Runs each row of the outage table on a panel of its own, so an outage set for one row cannot
// reach the next.
class CornerSquare : public Corner, public ::testing::WithParamInterface<TSquareCase> {};

TEST_P(CornerSquare, FollowsTheTightOutagesOfTheEdgesAtTheCorner) {
    const TSquareCase& c = GetParam();
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    TOutage& outage = EdgeOf(panel, c.Edge)->TightOutage();
    // The type is set before the amounts. All three amounts are written in each row, also where
    // they are 0, so that no default can decide the answer.
    outage.SetOutageType(c.Outage);
    outage.Amount().SetValue(c.Amount);
    outage.Elbow().LowOutage().SetValue(c.LowOutage);
    outage.Elbow().HighOutage().SetValue(c.HighOutage);

    // All four corners are read, not just the two at the changed edge, so a correction that
    // spreads to the far side of the panel is noticed as well.
    const std::vector<bool> square = {panel.TopLeftCorner()->IsSquare(), panel.BottomLeftCorner()->IsSquare(),
                                      panel.BottomRightCorner()->IsSquare(),
                                      panel.TopRightCorner()->IsSquare()};
    EXPECT_EQ(square, c.Square) << c.Name;
}

// A rise, fall or lean tilts the whole edge and spoils the corners at both of its ends: a leaning
// left edge costs top-left and bottom-left. An elbow splits the edge, so only the end with an
// outage is affected: the left elbow with 8 at the high part and 0 at the low part spoils top-left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Corner, CornerSquare,
    ::testing::Values(
        TSquareCase{"no outage", TEdgeType::etLeft, TOutageType::otNone, 0, 0, 0, {true, true, true, true}},
        TSquareCase{
            "top rises", TEdgeType::etTop, TOutageType::otHorzRise, 10, 0, 0, {false, true, true, false}},
        TSquareCase{"bottom falls",
                    TEdgeType::etBottom,
                    TOutageType::otHorzFall,
                    10,
                    0,
                    0,
                    {true, false, false, true}},
        TSquareCase{
            "left leans", TEdgeType::etLeft, TOutageType::otVertLeft, 10, 0, 0, {false, false, true, true}},
        TSquareCase{"right leans",
                    TEdgeType::etRight,
                    TOutageType::otVertRight,
                    10,
                    0,
                    0,
                    {true, true, false, false}},
        TSquareCase{"left elbow straight below",
                    TEdgeType::etLeft,
                    TOutageType::otElbowLeftLeft,
                    0,
                    0,
                    8,
                    {false, true, true, true}},
        TSquareCase{"left elbow straight above",
                    TEdgeType::etLeft,
                    TOutageType::otElbowLeftRight,
                    0,
                    8,
                    0,
                    {true, false, true, true}},
        TSquareCase{"right elbow straight below",
                    TEdgeType::etRight,
                    TOutageType::otElbowRightLeft,
                    0,
                    0,
                    8,
                    {true, true, true, false}}));

// The cut itself decides for a rake or a radius, although no edge has an outage here. A notch
// keeps its corner square, as its cut does not count against it.
TEST_F(Corner, RakeAndRadiusCornersAreNeverSquare) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    panel.TopLeftCorner()->SetCornerType(TCornerType::Rake);
    panel.TopRightCorner()->SetCornerType(TCornerType::Radius);
    panel.BottomLeftCorner()->SetCornerType(TCornerType::Notch);
    EXPECT_FALSE(panel.TopLeftCorner()->IsSquare());
    EXPECT_FALSE(panel.TopRightCorner()->IsSquare());
    EXPECT_TRUE(panel.BottomLeftCorner()->IsSquare());
}

// --- IsLarge ---------------------------------------------------------------------------------

class CornerLarge : public TWithGlassCatalogue<Corner> {
protected:
    // Answers a reference into the catalogue's own settings, so setting a value through it changes
    // what the corner reads on its next call to IsLarge.
    TZRValue& Threshold() { return FCatalogue->Settings->GetGlassPriceSettings()->GetLargeNotchWidth(); }
};

// Moves the threshold around a notch of 100 by 60, and then the notch itself. The comparison
// includes the limit: 100 against 100 is large, 100 against 101 is not.
TEST_F(CornerLarge, ANotchIsLargeFromTheCataloguesThresholdOn) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    TCorner* corner = panel.BottomLeftCorner();
    EdgeOf(panel, TEdgeType::etNotchLeftVert)->TightLength().SetValue(100);
    EdgeOf(panel, TEdgeType::etNotchLeftHorz)->TightLength().SetValue(60);

    // A threshold of 0 switches the rule off; by plain comparison a 100 mm notch would count as
    // large.
    Threshold().SetValue(0);
    EXPECT_FALSE(corner->IsLarge());
    Threshold().SetValue(100);
    EXPECT_TRUE(corner->IsLarge());
    Threshold().SetValue(101);
    EXPECT_FALSE(corner->IsLarge());
    // The larger of the two overall sizes counts.
    EdgeOf(panel, TEdgeType::etNotchLeftHorz)->TightLength().SetValue(101);
    // The width is now 101 while the height is still 100, so only the width can reach the
    // threshold of 101.
    EXPECT_TRUE(corner->IsLarge());
}

// Takes the catalogue away in two steps: first the cache stays but its list of catalogues is
// empty, then a new test cache replaces it. IsLarge must answer false both times instead of
// failing.
TEST_F(CornerLarge, NoCatalogueMeansNoLargeNotch) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    EdgeOf(panel, TEdgeType::etNotchLeftVert)->TightLength().SetValue(500);
    FCache->Catalogues->clear();
    EXPECT_FALSE(panel.BottomLeftCorner()->IsLarge());
    SetSessionDataCache(std::make_shared<TTestDataCache<>>());
    EXPECT_FALSE(panel.BottomLeftCorner()->IsLarge());
}

// --- XML -------------------------------------------------------------------------------------

namespace {

// Wraps corner elements in the list element that the corner list reads from. The argument goes in
// as raw markup, so it must be well-formed.
TXmlDocument CornersDocument(const std::string& ACorners) {
    return TXmlDocument::Parse("<?xml version=\"1.0\"?><Corners>" + ACorners + "</Corners>");
}

} // namespace

TEST_F(Corner, WritesItsTypeLocationAndNonZeroSizes) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    // The index is changed so that ParentIndex can be told from a default: it must be the panel's
    // own index, 4.
    panel.SetIndex(4);
    TCorner* corner = panel.TopLeftCorner();
    corner->SetCornerType(TCornerType::Rake);
    corner->TightHeight().Assign(12, 300);
    corner->TightWidth().Assign(16, 400);

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Corner");
    corner->ToXml(node);
    EXPECT_EQ(node.AttributeText("ParentIndex"), "4");
    // Type and location are stored as numbers, 3 for Rake and 0 for top-left. They are part of the
    // document format, so renumbering the enums would change what stored designs mean.
    EXPECT_EQ(node.AttributeText("CornerType"), "3");
    EXPECT_EQ(node.AttributeText("Location"), "0");
    // Sizes of zero are left out altogether. Height and Width were never set here, so only the two
    // tight sizes appear.
    EXPECT_TRUE(node.ChildNamed("Height").IsNil());
    EXPECT_TRUE(node.ChildNamed("Width").IsNil());
    EXPECT_EQ(node.ChildNamed("TightHeight").AttributeText("ValueMetric"), "300.0");
    EXPECT_EQ(node.ChildNamed("TightWidth").AttributeText("ValueImperial"), "16.0");
}

// The corner's size getters are not called before writing, so ToXml itself must fetch the sizes
// from the edges. If it wrote only values stored by an earlier question, the elements would be
// missing here.
TEST_F(Corner, ANotchWritesTheSizesOfItsEdgesWhetherOrNotTheyWereAskedFor) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    EdgeOf(panel, TEdgeType::etNotchLeftVert)->TightLength().Assign(4, 100);
    EdgeOf(panel, TEdgeType::etNotchLeftHorz)->TightLength().Assign(2, 50);

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Corner");
    panel.BottomLeftCorner()->ToXml(node);
    for (const char* name : {"Height", "TightHeight"}) {
        const TXmlNode size = node.ChildNamed(name);
        // Ends the test when the element is missing, since the checks that follow read its
        // attributes.
        ASSERT_FALSE(size.IsNil()) << name;
        EXPECT_EQ(size.AttributeText("ValueMetric"), "100.0");
        EXPECT_EQ(size.AttributeText("ValueImperial"), "4.0");
        EXPECT_TRUE(size.ChildNodes().empty()); // a plain value, without the edge's lists
    }
    for (const char* name : {"Width", "TightWidth"}) {
        EXPECT_EQ(node.ChildNamed(name).AttributeText("ValueMetric"), "50.0") << name;
    }
}

TEST_F(Corner, ReadingStoresTheTypeWithoutTouchingTheEdgesAndFindsThemLater) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    // The edge list as a document holds it: a right rake before the top edge.
    panel.Edges().Insert(3, std::make_unique<TEdge>(&panel, TEdgeType::etRakeRight).release());
    // Renumbers the edges after the manual insertion, because the top edge has moved one place on.
    panel.Edges().Reindex();
    const TXmlDocument document =
        CornersDocument("<Corner ParentIndex=\"1\" CornerType=\"3\" Location=\"3\"><TightHeight "
                        "ValueMetric=\"250.0\"/></Corner>");

    // The document says type 3, a rake, at location 3, the top right. Reading must not place a
    // rake as SetCornerType would, since the panel already holds one: the count stays at 5 instead
    // of growing to 6.
    panel.Corners().FromXml(document.DocumentElement());
    TCorner* corner = panel.TopRightCorner();
    EXPECT_EQ(corner->CornerType(), TCornerType::Rake);
    EXPECT_EQ(panel.EdgeCount(), 5);
    EXPECT_EQ(corner->TightHeight().ValueMetric(), 250);
    EXPECT_EQ(corner->Width().ValueMetric(), 0);
    // The corner finds its edge in the panel's list only when it is asked for it. The address
    // check shows that it is the inserted edge and not a new one.
    ASSERT_EQ(corner->Edges().Count(), 1);
    EXPECT_EQ(corner->Edges()[0], EdgeOf(panel, TEdgeType::etRakeRight));
    // The other corners were not in the document and keep their type.
    EXPECT_EQ(panel.TopLeftCorner()->CornerType(), TCornerType::Normal);
}

// A default-made node is nil, as for a document without a corner list. The notch that came with
// the panel type must survive it.
TEST_F(Corner, ReadingANilListChangesNothing) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    panel.Corners().FromXml(TXmlNode());
    EXPECT_EQ(panel.BottomLeftCorner()->CornerType(), TCornerType::Notch);
}

struct TBadCornerCase {
    const char* Name;
    std::string Corners;
};

// Runs each damaged corner list as a separate test on a plain panel.
class CornerBadXml : public Corner, public ::testing::WithParamInterface<TBadCornerCase> {};

// Parsing stands outside the expectation, so the documents must be well-formed XML and the error
// has to come from reading the corners.
TEST_P(CornerBadXml, FailsWithAConversionError) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    const TXmlDocument document = CornersDocument(GetParam().Corners);
    EXPECT_THROW(panel.Corners().FromXml(document.DocumentElement()), EConvertError) << GetParam().Name;
}

// The bad values lie just outside the valid ranges: 0 and 5 for the type, -1 and 4 for the
// location. In the last row both corners are valid by themselves, but a location may occur only
// once in a list.
INSTANTIATE_TEST_SUITE_P(
    Corner, CornerBadXml,
    ::testing::Values(TBadCornerCase{"type 0", "<Corner CornerType=\"0\" Location=\"1\"/>"},
                      TBadCornerCase{"type 5", "<Corner CornerType=\"5\" Location=\"1\"/>"},
                      TBadCornerCase{"no type", "<Corner Location=\"1\"/>"},
                      TBadCornerCase{"no location", "<Corner CornerType=\"1\"/>"},
                      TBadCornerCase{"location 4", "<Corner CornerType=\"1\" Location=\"4\"/>"},
                      TBadCornerCase{"location -1", "<Corner CornerType=\"1\" Location=\"-1\"/>"},
                      TBadCornerCase{"location twice",
                                     "<Corner CornerType=\"1\" Location=\"2\"/><Corner CornerType=\"2\" "
                                     "Location=\"2\"/>"}));

// All four corners are written, also the normal ones without sizes, and their order is that of the
// location numbers.
TEST_F(Corner, ListWritesOneCornerPerLocationInListOrder) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Corners");
    panel.Corners().ToXml(node);
    std::vector<std::string> locations;
    for (const TXmlNode& child : node.ChildNodes()) {
        EXPECT_EQ(child.NodeName(), "Corner");
        locations.push_back(child.AttributeText("Location"));
    }
    EXPECT_EQ(locations, (std::vector<std::string>{"0", "1", "2", "3"}));
}
