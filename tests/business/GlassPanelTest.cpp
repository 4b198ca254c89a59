/*
 * Checks how a glass panel derives its outline of edges and corners from its type, and how sizes,
 * neighbour answers, texts and XML follow from that outline. Panels built with a null design stand
 * alone; those added to the fixture's design are linked through junctions, which the neighbour and
 * door plane questions walk along. Type and corner types are set before any lengths, because they
 * decide which edges exist. The XML tests write a panel into a document, often alter that element,
 * and read it into a second panel or list. Table-driven suites cover the type, kind, scale,
 * treatment, stamp and damage rules, with one row for each case.
 */
#include "business/GlassPanel.h"

#include "business/Junction.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/Xml.h"
#include "models/CatalogueSettings.h"
#include "models/ShowerDefaults.h"

#include "business/PanelFixture.h"
#include "core/TestDataCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// The fixture bears the suite's name because TEST_F derives each test from the class given as its
// first argument. That is also why the tests can call the protected helper. The parameterised
// suites below derive from it in turn.
class GlassPanel : public TPanelDesignTest {
protected:
    // A panel placed in the design's panel list without a junction (a transom panel).
    TGlassPanel* AddUnjoined(TPanelType AType) { return AddUnjoinedPanel(Design(), AType); }
};

// The panel's XML element in a document of its own.
struct TPanelXml {
    // The node is a handle into the document's tree and doesn't own it, so the two travel
    // together. Returning the node alone would leave it pointing into a destroyed document.
    TXmlDocument Document;
    TXmlNode Node;
};

// Creates the root element first, as ToXml fills a node it is given rather than making one. Tests
// then read the returned node or alter it before reading it back.
TPanelXml WritePanel(const TGlassPanel& APanel) {
    TPanelXml xml;
    xml.Node = xml.Document.CreateDocumentElement("GlassPanel");
    APanel.ToXml(xml.Node);
    return xml;
}

// Searches the Edges children in order and returns the first whose EdgeType attribute equals the
// enum's ordinal. With duplicates, the later ones are not reached. The result refers to the live
// element, so calling Remove on it changes the caller's document.
TXmlNode EdgeElement(TXmlNode APanel, TEdgeType AType) {
    for (const TXmlNode& edge : APanel.ChildNamed("Edges").ChildNodes()) {
        if (edge.AttributeAsInteger("EdgeType") == Ord(AType)) {
            return edge;
        }
    }
    // A default node stands for "no such edge". The callers ask for edge types the written panel
    // has, so they use the result without testing it.
    return TXmlNode();
}

// Works like EdgeElement, but matches the Location attribute of the Corners children. The damage
// cases use it to change a corner's type while its edges stay as they were.
TXmlNode CornerElement(TXmlNode APanel, TCornerLocation ALocation) {
    for (const TXmlNode& corner : APanel.ChildNamed("Corners").ChildNodes()) {
        if (corner.AttributeAsInteger("Location") == Ord(ALocation)) {
            return corner;
        }
    }
    return TXmlNode();
}

} // namespace

// --- Construction and panel types ------------------------------------------------------------

TEST_F(GlassPanel, ANewPanelHasFourNumberedEdgesFourNormalCornersAndNoId) {
    // The arguments are the design, the type and the defaults. With a null design the panel has no
    // junctions, and with null defaults no preset sizes.
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    // The outline runs from the left edge down, along the bottom, up the right and back over the
    // top. Later edges are inserted into this same order, so the position in the list carries
    // meaning.
    EXPECT_EQ(EdgeTypes(panel), (std::vector<TEdgeType>{TEdgeType::etLeft, TEdgeType::etBottom,
                                                        TEdgeType::etRight, TEdgeType::etTop}));
    for (int i = 0; i < panel.EdgeCount(); ++i) {
        // Index counts from 1 while the list position counts from 0, so the edge at position 0 has
        // index 1.
        EXPECT_EQ(panel.Edges()[i]->Index(), i + 1);
        EXPECT_EQ(panel.Edges()[i]->Parent(), &panel);
    }
    ASSERT_EQ(panel.Corners().Count(), 4);
    // Corners follow the same direction as the edges, each at the start of the edge with the same
    // position: top left begins the left edge, bottom left begins the bottom edge.
    const std::vector<TCornerLocation> locations = {TCornerLocation::clTopLeft, TCornerLocation::clBottomLeft,
                                                    TCornerLocation::clBottomRight,
                                                    TCornerLocation::clTopRight};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel.Corners()[i]->Location(), locations[static_cast<size_t>(i)]);
        EXPECT_EQ(panel.Corners()[i]->CornerType(), TCornerType::Normal);
        EXPECT_EQ(panel.Corners()[i]->Parent(), &panel);
    }
    // -1 marks a panel that has been given no id yet.
    EXPECT_EQ(panel.Id(), -1);
    // The named accessors must return the very objects held in the lists, hence the comparison of
    // pointers rather than of values.
    EXPECT_EQ(panel.TopLeftCorner(), panel.Corners()[0]);
    EXPECT_EQ(panel.BottomRightCorner(), panel.Corners()[2]);
    EXPECT_EQ(panel.LeftEdge(), panel.Edges()[0]);
    EXPECT_EQ(panel.TopEdge(), panel.Edges()[3]);
    // A plain rectangle has no rake edge. The accessor then answers null, so callers have to test
    // it.
    EXPECT_EQ(panel.LeftRakeEdge(), nullptr);
    EXPECT_FALSE(panel.IsStockPanel());
    EXPECT_NO_THROW(panel.CheckOutline());
}

TEST_F(GlassPanel, ADoorWithDefaultsTakesTheDefaultDoorWidthAsItsBottom) {
    auto defaults = std::make_shared<TShowerDefaults>();
    // Assign takes the imperial value first and the metric one second. 24 inches are 609.6 mm, so
    // the 610 expected below shows that the pair is kept as given and not converted.
    defaults->GetDoorWidth().Assign(24, 610);
    TGlassPanel door(nullptr, TPanelType::DoorHingedLeft, defaults);
    EXPECT_EQ(door.BottomEdge()->TightLength().ValueMetric(), 610);
    EXPECT_EQ(door.BottomEdge()->TightLength().ValueImperial(), 24);

    // The door width applies to doors: a side panel with the same defaults keeps a bottom length
    // of 0.
    TGlassPanel fixed(nullptr, TPanelType::SidePanel, defaults);
    EXPECT_EQ(fixed.BottomEdge()->TightLength().ValueMetric(), 0);
    // A door without defaults also stays at 0, so null defaults are a valid argument for a door
    // too.
    TGlassPanel bareDoor(nullptr, TPanelType::DoorPanel, nullptr);
    EXPECT_EQ(bareDoor.BottomEdge()->TightLength().ValueMetric(), 0);
}

TEST_F(GlassPanel, APanelOfADesignCopiesTheDesignsTreatments) {
    // The treatments are set before the panel is added, since the panel is expected to have them
    // as soon as it joins the design.
    Design().GlassTreatments() = {"Frosted", "Anti Scale"};
    TGlassPanel* panel = Add(TPanelType::SidePanel);
    EXPECT_EQ(panel->GlassTreatments(), (std::vector<std::string>{"Frosted", "Anti Scale"}));
    EXPECT_EQ(panel->Shower(), &Design());
}

// Pairs the type passed to the constructor with the type the panel then reports. The two differ
// for plain notched types, where the notch is kept on a corner instead of in the type:
// SideNotchLeft is reported as SidePanel with a left notch.
struct TPanelTypeCase {
    TPanelType Type;
    TPanelType Stored;
    int NibCount;
    bool LeftNotch;
    bool RightNotch;
};

// Joins the design fixture with a table row, so each row runs as a test of its own with a fresh
// fixture.
class GlassPanelTypes : public GlassPanel, public ::testing::WithParamInterface<TPanelTypeCase> {};

// Checks the type, the nib count, the notches and the edge count together, because one type value
// decides them all. ReturnNibNotchLeft, for instance, keeps its type and gives one nib, a left
// notch and six edges.
TEST_P(GlassPanelTypes, StoresTheTypeWithItsNotchAndNib) {
    const TPanelTypeCase& c = GetParam();
    TGlassPanel panel(nullptr, c.Type, nullptr);
    EXPECT_EQ(panel.PanelType(), c.Stored);
    EXPECT_EQ(panel.NibCount(), c.NibCount);
    EXPECT_EQ(panel.HasNib(), c.NibCount > 0);
    EXPECT_EQ(panel.HasLeftNotch(), c.LeftNotch);
    EXPECT_EQ(panel.HasRightNotch(), c.RightNotch);
    // Each notch adds a horizontal and a vertical edge to the basic four, so one notch gives 4 + 2
    // = 6. A nib adds no edge.
    EXPECT_EQ(panel.EdgeCount(), 4 + (c.LeftNotch ? 2 : 0) + (c.RightNotch ? 2 : 0));
    EXPECT_NO_THROW(panel.CheckOutline());
}

// Type and Stored differ in the rows for ReturnNotchLeft, ReturnNotchRight, SideNotchLeft and
// SideNotchRight. Types that combine a nib with a notch are stored unchanged. A new panel type
// needs a row here with its notch and nib.
INSTANTIATE_TEST_SUITE_P(
    GlassPanel, GlassPanelTypes,
    ::testing::Values(
        TPanelTypeCase{TPanelType::Undefined, TPanelType::Undefined, 0, false, false},
        TPanelTypeCase{TPanelType::Gap, TPanelType::Gap, 0, false, false},
        TPanelTypeCase{TPanelType::TransomPanel, TPanelType::TransomPanel, 0, false, false},
        TPanelTypeCase{TPanelType::DoorPanel, TPanelType::DoorPanel, 0, false, false},
        TPanelTypeCase{TPanelType::DoorHingedLeftInswing, TPanelType::DoorHingedLeftInswing, 0, false, false},
        TPanelTypeCase{TPanelType::DoorHingedRightOutswing, TPanelType::DoorHingedRightOutswing, 0, false,
                       false},
        TPanelTypeCase{TPanelType::ReturnPanel, TPanelType::ReturnPanel, 0, false, false},
        TPanelTypeCase{TPanelType::ReturnNotchLeft, TPanelType::ReturnPanel, 0, true, false},
        TPanelTypeCase{TPanelType::ReturnNotchRight, TPanelType::ReturnPanel, 0, false, true},
        TPanelTypeCase{TPanelType::ReturnNib, TPanelType::ReturnNib, 1, false, false},
        TPanelTypeCase{TPanelType::ReturnNibNotchLeft, TPanelType::ReturnNibNotchLeft, 1, true, false},
        TPanelTypeCase{TPanelType::ReturnNibNotchRight, TPanelType::ReturnNibNotchRight, 1, false, true},
        TPanelTypeCase{TPanelType::SidePanel, TPanelType::SidePanel, 0, false, false},
        TPanelTypeCase{TPanelType::SideNotchLeft, TPanelType::SidePanel, 0, true, false},
        TPanelTypeCase{TPanelType::SideNotchRight, TPanelType::SidePanel, 0, false, true},
        TPanelTypeCase{TPanelType::SideNib, TPanelType::SideNib, 1, false, false},
        TPanelTypeCase{TPanelType::SideNibNotchLeft, TPanelType::SideNibNotchLeft, 1, true, false},
        TPanelTypeCase{TPanelType::SideNibNotchRight, TPanelType::SideNibNotchRight, 1, false, true},
        TPanelTypeCase{TPanelType::GapNib, TPanelType::GapNib, 1, false, false}));

// The two notch edges lie between the left and the bottom edge, where the walk down the left side
// reaches them. Code that relies on fixed positions would find a notch edge at position 1, where a
// plain panel has its bottom.
TEST_F(GlassPanel, ANotchLeftReturnHasSixEdgesInOutlineOrder) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    EXPECT_EQ(EdgeTypes(panel), (std::vector<TEdgeType>{TEdgeType::etLeft, TEdgeType::etNotchLeftHorz,
                                                        TEdgeType::etNotchLeftVert, TEdgeType::etBottom,
                                                        TEdgeType::etRight, TEdgeType::etTop}));
    // Inserting the notch edges must renumber those after them, so that the indexes still run from
    // 1 to 6 without a gap.
    for (int i = 0; i < panel.EdgeCount(); ++i) {
        EXPECT_EQ(panel.Edges()[i]->Index(), i + 1);
    }
    EXPECT_EQ(panel.BottomLeftCorner()->CornerType(), TCornerType::Notch);
}

// Shows that a type change removes a notch if the old stored type names it, and keeps a notch
// known to the corner alone.
TEST_F(GlassPanel, AStoredNotchTypeGivesItsNotchBackWhenTheTypeChanges) {
    TGlassPanel nib(nullptr, TPanelType::ReturnNibNotchLeft, nullptr);
    // ReturnNibNotchLeft is stored as such, so leaving it takes away the nib and the notch with
    // its two edges: from six edges back to four.
    nib.SetPanelType(TPanelType::ReturnPanel);
    EXPECT_FALSE(nib.HasLeftNotch());
    EXPECT_EQ(nib.EdgeCount(), 4);
    EXPECT_EQ(nib.NibCount(), 0);

    // A notched return is stored as the plain type, so its notch stays with the corner.
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchRight, nullptr);
    panel.SetPanelType(TPanelType::DoorHingedLeft);
    EXPECT_EQ(panel.PanelType(), TPanelType::DoorHingedLeft);
    // The stored type was ReturnPanel, which names no notch, so the change to a door leaves the
    // right notch and its two edges in place.
    EXPECT_TRUE(panel.HasRightNotch());
    EXPECT_EQ(panel.EdgeCount(), 6);
}

// Expected answers for one type, given by position in the table. Undefined has false in every
// column, yet it still counts as glass, since IsGlass is the opposite of IsGap.
struct TKindCase {
    TPanelType Type;
    bool Gap, Transom, Door, HingedLeft, HingedRight, Fixed;
};

// Runs the kind questions for each row on a panel that stands alone, so no neighbour, transom or
// bend can influence the answers.
class GlassPanelKinds : public GlassPanel, public ::testing::WithParamInterface<TKindCase> {};

TEST_P(GlassPanelKinds, FollowTheStoredType) {
    const TKindCase& c = GetParam();
    TGlassPanel panel(nullptr, c.Type, nullptr);
    EXPECT_EQ(panel.IsGap(), c.Gap);
    // Being glass, selectable and exported to DXF all follow from not being a gap here. The DXF
    // answer has a further condition, since a stock panel is left out as well.
    EXPECT_EQ(panel.IsGlass(), !c.Gap);
    EXPECT_EQ(panel.CanSelect(), !c.Gap);
    EXPECT_EQ(panel.IncludeInDxfExport(), !c.Gap);
    EXPECT_EQ(panel.IsTransom(), c.Transom);
    EXPECT_EQ(panel.IsDoor(), c.Door);
    EXPECT_EQ(panel.IsDoorHingedLeft(), c.HingedLeft);
    EXPECT_EQ(panel.IsDoorHingedRight(), c.HingedRight);
    EXPECT_EQ(panel.IsFixed(), c.Fixed);
    EXPECT_EQ(panel.IsReturn(), !c.Door); // alone, only a door lies on a door plane
    // Without neighbours every door in the table counts as a left door, even one hinged on the
    // right. The hinge side has no say in this answer.
    EXPECT_EQ(panel.IsLeftDoor(), c.Door);
}

// TransomPanel is not fixed by its type alone; it becomes fixed through a fixed transom in the
// design. The swing direction doesn't affect the kind: DoorHingedLeft and DoorHingedLeftOutswing
// have the same answers.
INSTANTIATE_TEST_SUITE_P(
    GlassPanel, GlassPanelKinds,
    ::testing::Values(TKindCase{TPanelType::Undefined, false, false, false, false, false, false},
                      TKindCase{TPanelType::Gap, true, false, false, false, false, false},
                      TKindCase{TPanelType::GapNib, true, false, false, false, false, false},
                      TKindCase{TPanelType::TransomPanel, false, true, false, false, false, false},
                      TKindCase{TPanelType::DoorPanel, false, false, true, false, false, false},
                      TKindCase{TPanelType::DoorHingedLeft, false, false, true, true, false, false},
                      TKindCase{TPanelType::DoorHingedLeftOutswing, false, false, true, true, false, false},
                      TKindCase{TPanelType::DoorHingedRight, false, false, true, false, true, false},
                      TKindCase{TPanelType::DoorHingedRightInswing, false, false, true, false, true, false},
                      TKindCase{TPanelType::ReturnPanel, false, false, false, false, false, true},
                      TKindCase{TPanelType::ReturnNibNotchRight, false, false, false, false, false, true},
                      TKindCase{TPanelType::SidePanel, false, false, false, false, false, true},
                      TKindCase{TPanelType::SideNibNotchRight, false, false, false, false, false, true}));

// SetGlass takes ownership of the product handed to it. A panel is never to be without glass, so
// null is refused with an exception instead of clearing the old product.
TEST_F(GlassPanel, SettingTheGlassTakesTheNewProductAndRefusesNone) {
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    auto product = std::make_unique<TGlassProduct>();
    product->SetItemCode("low iron 12");
    product->Thickness().Assign(0.5, 12);
    panel.SetGlass(std::move(product));
    // The item code is given in lower case and read back in upper case, so comparisons with a code
    // have to use upper case.
    EXPECT_EQ(panel.Glass().ItemCode(), "LOW IRON 12");
    // The product holds 0.5 inch and 12 mm; the panel answers the value of the current measuring
    // system, here metric.
    EXPECT_EQ(panel.Thickness(), 12);
    EXPECT_THROW(panel.SetGlass(nullptr), EkwDeveloperException);
    // The refused call must leave the panel as it was, with the former product still in place.
    EXPECT_EQ(panel.Glass().ItemCode(), "LOW IRON 12");
}

// In contrast to SetGlass, null is a valid argument for SetStockPanel: it drops the held part and
// turns the panel back into an ordinary one.
TEST_F(GlassPanel, AStockPanelIsHeldAndReplaced) {
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    auto part = std::make_unique<TPart>();
    part->SetItemCode("SP-1");
    panel.SetStockPanel(std::move(part));
    ASSERT_TRUE(panel.IsStockPanel());
    // The side panel is glass and would be exported to DXF; holding a stock part is what excludes
    // it.
    EXPECT_FALSE(panel.IncludeInDxfExport());
    EXPECT_EQ(panel.GetStockPanel()->ItemCode(), "SP-1");
    panel.SetStockPanel(nullptr);
    EXPECT_FALSE(panel.IsStockPanel());
}

// --- Neighbours, transoms and door planes ----------------------------------------------------

TEST_F(GlassPanel, PanelsOfARowAnswerTheirNeighboursThroughTheJunctions) {
    // The row reads wall, side panel, door hinged right, return panel, wall. Add links each panel
    // to the one before, so the order of these calls is the order from left to right.
    TGlassPanel* fixed = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorHingedRight);
    TGlassPanel* other = Add(TPanelType::ReturnPanel);

    EXPECT_TRUE(fixed->IsFirst());
    EXPECT_FALSE(fixed->HasPrev());
    // At the end of the row there is no panel behind the junction, so Prev answers null, while
    // PrevIsWall tells what is there instead.
    EXPECT_EQ(fixed->Prev(), nullptr);
    EXPECT_TRUE(fixed->PrevIsWall());
    EXPECT_EQ(fixed->Next(), door);
    EXPECT_EQ(door->Prev(), fixed);
    EXPECT_EQ(door->Next(), other);
    EXPECT_TRUE(other->IsLast());
    EXPECT_TRUE(other->NextIsWall());
    EXPECT_FALSE(door->NextIsWall());
    EXPECT_TRUE(door->PrevIsGlass());
    EXPECT_TRUE(door->PrevIsFixed());
    EXPECT_TRUE(fixed->NextIsDoor());
    EXPECT_TRUE(fixed->NextIsDoorRight());
    EXPECT_FALSE(fixed->NextIsDoorLeft());
    EXPECT_TRUE(other->PrevIsDoorRight());
    EXPECT_FALSE(other->PrevIsDoorLeft());
    // Neighbours share one junction object. An angle stored through either panel is therefore seen
    // by both.
    EXPECT_EQ(fixed->RightJunction(), door->LeftJunction());
    // The door is hinged right, so the panel right of it carries its hinges.
    EXPECT_TRUE(other->IsLoaded());
    EXPECT_FALSE(fixed->IsLoaded());
    EXPECT_TRUE(other->RequiresHeadSupport());
    // The question looks towards the left: the return has the door on that side, while the first
    // panel has it on its right and answers false.
    EXPECT_TRUE(other->HasDoorToLeft());
    EXPECT_FALSE(fixed->HasDoorToLeft());

    // Whether there is a wall is a setting of the design, not of the panel. Once it is switched
    // off, the first panel has neither a wall nor a panel before it.
    Design().SetLeftWall(false);
    EXPECT_FALSE(fixed->PrevIsWall());
}

// A transom panel has no junctions of its own. Its left side is answered by the transom's left
// door and its right side by the right door, which this transom lacks.
TEST_F(GlassPanel, ATransomPanelOverOneDoorAnswersThroughThatDoor) {
    TGlassPanel* fixed = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TTransom* transom = AddTransom(Design(), door);
    TGlassPanel* panel = transom->Panel();

    EXPECT_EQ(panel->Transom(), transom);
    EXPECT_EQ(door->Transom(), transom);
    // The same junction object as the door's is expected, so the panel before the door is also the
    // one before the transom panel.
    EXPECT_EQ(panel->LeftJunction(), door->LeftJunction());
    EXPECT_EQ(panel->Prev(), fixed);
    EXPECT_TRUE(panel->HasPrev());
    EXPECT_TRUE(panel->PrevIsGlass());
    EXPECT_FALSE(panel->PrevIsWall());
    // With no right door set, the right side has no source, so Next is null and the panel counts
    // as last with a wall after it. The single door doesn't stand in for the right one.
    EXPECT_EQ(panel->RightJunction(), nullptr);
    EXPECT_EQ(panel->Next(), nullptr);
    EXPECT_FALSE(panel->HasNext());
    EXPECT_TRUE(panel->IsLast());
    EXPECT_TRUE(panel->NextIsWall());

    // The type alone is not enough for this answer: the panel must be held by a transom, as the
    // test of an unlinked transom panel further down shows.
    EXPECT_TRUE(panel->ReallyIsTransom());
    EXPECT_TRUE(panel->IsFixedTransom());
    // The kind table has a lone TransomPanel as not fixed. Here the fixed transom that holds the
    // panel makes it fixed.
    EXPECT_TRUE(panel->IsFixed());
    EXPECT_FALSE(panel->IsOperableTransom());
    // HasTransom asks whether a transom sits above the panel. It is true for the door below and
    // false for the transom's own panel.
    EXPECT_FALSE(panel->HasTransom());
    EXPECT_TRUE(door->HasTransom());
    EXPECT_TRUE(door->IsTransomLeftDoor());
    EXPECT_FALSE(door->IsTransomRightDoor());
    EXPECT_FALSE(door->ReallyIsTransom());
    // The top of a door with a transom is the top edge of the transom panel. A panel without one
    // answers with its own top edge.
    EXPECT_EQ(door->TopMostEdge(), panel->TopEdge());
    EXPECT_EQ(fixed->TopMostEdge(), fixed->TopEdge());
}

TEST_F(GlassPanel, ATransomPanelOverTwoDoorsAnswersItsRightSideThroughTheRightDoor) {
    TGlassPanel* left = Add(TPanelType::SidePanel);
    TGlassPanel* leftDoor = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* rightDoor = Add(TPanelType::DoorHingedRight);
    TGlassPanel* right = Add(TPanelType::SidePanel);
    // The transom spans both doors, so its panel takes the outer junctions: the left one of the
    // left door and the right one of the right door. The junction between the two doors plays no
    // part in the answers.
    TGlassPanel* panel =
        AddTransom(Design(), leftDoor, rightDoor, TTransomPanelPlace::AtTheEnd, TTransomType::OperableTransom)
            ->Panel();

    EXPECT_EQ(panel->Prev(), left);
    EXPECT_EQ(panel->Next(), right);
    EXPECT_EQ(panel->LeftJunction(), leftDoor->LeftJunction());
    EXPECT_EQ(panel->RightJunction(), rightDoor->RightJunction());
    EXPECT_FALSE(panel->IsFirst());
    EXPECT_FALSE(panel->IsLast());
    EXPECT_TRUE(panel->NextIsGlass());
    EXPECT_TRUE(panel->IsOperableTransom());
    // An operable transom can be opened, so its panel is not fixed, unlike the panel of the fixed
    // transom in the test before.
    EXPECT_FALSE(panel->IsFixed());
    EXPECT_TRUE(rightDoor->IsTransomRightDoor());
    EXPECT_EQ(rightDoor->TopMostEdge(), panel->TopEdge());
}

// Covers both incomplete states: a transom panel that no transom holds, and a transom that refers
// to a door but has no type.
TEST_F(GlassPanel, ATransomPanelWithoutTransomHasNoJunctionsAndATransomOfTypeNoneIsNoTransom) {
    Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* panel = AddUnjoined(TPanelType::TransomPanel);
    EXPECT_EQ(panel->LeftJunction(), nullptr);
    EXPECT_EQ(panel->Prev(), nullptr);
    // No previous panel means first, so a panel without junctions is first even though the design
    // holds two panels in a row.
    EXPECT_TRUE(panel->IsFirst());
    EXPECT_FALSE(panel->ReallyIsTransom());

    // The design's list owns the transom; the pointer returned here is borrowed. The type is left
    // as it starts, which is what makes the door ignore this transom below.
    TTransom* transom = Design().Transoms().Add(std::make_unique<TTransom>(&Design()));
    transom->SetLeftDoor(door); // type None
    EXPECT_FALSE(door->HasTransom());
    EXPECT_FALSE(door->IsTransomLeftDoor());
    EXPECT_EQ(door->TopMostEdge(), door->TopEdge());
}

// Uses the row a, b, door, d, e to show how far a door plane reaches: it spreads from the door
// across straight junctions and stops at a bend.
TEST_F(GlassPanel, OnADoorPlaneFollowsStraightJunctionsOnly) {
    TGlassPanel* a = Add(TPanelType::SidePanel);
    TGlassPanel* b = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    TGlassPanel* d = Add(TPanelType::SidePanel);
    TGlassPanel* e = Add(TPanelType::SidePanel);
    // The first half of the test needs junctions that start out straight, so this is asserted
    // before anything is concluded from it.
    ASSERT_TRUE(a->RightJunction()->IsStraight());

    EXPECT_TRUE(a->OnADoorPlane());
    EXPECT_TRUE(b->OnADoorPlane());
    EXPECT_TRUE(e->OnADoorPlane());
    // Being on the door plane and being a side are different answers: a is on the plane but one
    // panel away from the door, while b and d adjoin it.
    EXPECT_FALSE(a->IsSide());
    EXPECT_TRUE(b->IsSide());
    EXPECT_TRUE(d->IsSide());
    EXPECT_TRUE(a->IsFirstOnDoorPlane()); // the left wall
    EXPECT_TRUE(e->IsLastOnDoorPlane());  // the right wall

    // After these bends the plane consists of b, the door and d. The outer panels a and e are cut
    // off from it.
    a->RightJunction()->StoreAngle(90);
    d->RightJunction()->StoreAngle(270);
    EXPECT_FALSE(a->OnADoorPlane());
    EXPECT_TRUE(a->IsReturn());
    // A panel off the plane can't be its first one, even though a is still the first panel of the
    // row.
    EXPECT_FALSE(a->IsFirstOnDoorPlane());
    EXPECT_TRUE(b->OnADoorPlane());
    // The bend on its left now ends the plane at b, where the wall ended it at a before.
    EXPECT_TRUE(b->IsFirstOnDoorPlane());
    EXPECT_TRUE(d->OnADoorPlane());
    EXPECT_TRUE(d->IsLastOnDoorPlane());
    EXPECT_FALSE(e->OnADoorPlane());
    EXPECT_TRUE(door->OnADoorPlane());
}

// The general type reduces notch, hinge and swing variants to a few kinds. The displayed name is
// coarser still, since returns and sides share one text.
TEST_F(GlassPanel, AsStringNamesThePanelByItsGeneralType) {
    TGlassPanel* ret = Add(TPanelType::ReturnPanel);
    TGlassPanel* gap = Add(TPanelType::Gap);
    TGlassPanel* side = Add(TPanelType::SideNotchLeft);
    TGlassPanel* door = Add(TPanelType::DoorHingedLeftInswing);
    // Turns the first panel off the door's plane, so that the general type expected for it below
    // is a return.
    ret->RightJunction()->StoreAngle(90);
    ASSERT_EQ(side->Index(), 3);

    // The argument asks for the index in brackets after the name. A gap ignores it and is called
    // "Gap" either way.
    EXPECT_EQ(gap->AsString(true), "Gap");
    EXPECT_EQ(gap->AsString(false), "Gap");
    EXPECT_EQ(side->AsString(true), "Glass Panel (3)");
    EXPECT_EQ(side->GetGeneralPanelType(), TPanelType::SidePanel);
    EXPECT_EQ(door->AsString(false), "Door Panel");
    EXPECT_EQ(door->AsString(true), "Door Panel (4)");
    EXPECT_EQ(ret->GetGeneralPanelType(), TPanelType::ReturnPanel);
    // A return is called "Glass Panel" like a side panel, so the text can't be used to tell the
    // two apart.
    EXPECT_EQ(ret->AsString(false), "Glass Panel");
    EXPECT_EQ(gap->GetGeneralPanelType(), TPanelType::Gap);
}

TEST_F(GlassPanel, SlidingDoorsAreNamedInnerOrOuterAndPassTheirSideToTheirNeighbour) {
    // The sliding answers depend on the design's shower type, so it is set before any panel is
    // asked or given a side.
    Design().SetShowerType(TShowerType::stSlider);
    TGlassPanel* fixed = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorPanel);

    // The side is kept on the door. The fixed panel next to it answers the opposite, so making the
    // door inner turns the fixed panel into an outer one.
    door->SetIsInner(true);
    EXPECT_TRUE(door->IsInner());
    EXPECT_FALSE(door->IsOuter());
    EXPECT_EQ(door->AsString(true), "Inner Sliding Door (2)");
    EXPECT_FALSE(fixed->IsInner());
    EXPECT_TRUE(fixed->IsOuter());

    // Setting the fixed panel stores the opposite on the door next to it.
    fixed->SetIsInner(true);
    // Asking for an inner fixed panel stores false on the door, from which the fixed panel then
    // derives its own inner answer.
    EXPECT_FALSE(door->StoredIsInner());
    EXPECT_EQ(door->AsString(false), "Outer Sliding Door");
    EXPECT_TRUE(fixed->IsInner());

    // Outside a slider nothing is inner and everything is outer.
    Design().SetShowerType(TShowerType::stSwing);
    EXPECT_FALSE(fixed->IsInner());
    EXPECT_TRUE(fixed->IsOuter());
    // The words for sliding doors disappear from the name as well, since the name is built from
    // the shower type at the time of the call.
    EXPECT_EQ(door->AsString(false), "Door Panel");
}

// The starting side is chosen when the panel is made, from the shower type and the left wall. The
// design therefore has to be set up before the door is created.
TEST_F(GlassPanel, ANewSlidingDoorAgainstTheLeftWallStartsInner) {
    Design().SetShowerType(TShowerType::stSlider);
    TGlassPanel* door = Add(TPanelType::DoorPanel);
    EXPECT_TRUE(door->StoredIsInner());
    Design().SetLeftWall(false);
    // Refers to the design but is not in its panel list. With the left wall switched off, the new
    // sliding door no longer starts inner.
    TGlassPanel loose(&Design(), TPanelType::DoorPanel, Defaults);
    EXPECT_FALSE(loose.StoredIsInner());
    // Without a design there is no shower type to make it a slider, so the stored value starts as
    // false.
    TGlassPanel swingDoor(nullptr, TPanelType::DoorPanel, nullptr);
    EXPECT_FALSE(swingDoor.StoredIsInner());
}

// The selection belongs to the design, which answers a single selected panel; each panel tells
// whether it is that one.
TEST_F(GlassPanel, SelectingMakesThePanelTheDesignsSelectedPanel) {
    TGlassPanel* first = Add(TPanelType::SidePanel);
    TGlassPanel* second = Add(TPanelType::DoorPanel);
    first->SetSelected(true);
    EXPECT_TRUE(first->Selected());
    EXPECT_FALSE(second->Selected());
    EXPECT_EQ(Design().SelectedPanel(), first);
    // A panel without a design has nowhere to record the selection, so the call has no effect and
    // doesn't fail.
    TGlassPanel alone(nullptr, TPanelType::SidePanel, nullptr);
    alone.SetSelected(true);
    EXPECT_FALSE(alone.Selected());
}

// The design owns the parts in one list, and a panel finds its own by filtering that list. The
// result thus has the order in which the parts were added, not the order of the edges.
TEST_F(GlassPanel, PartsOnThePanelAreListedInTheDesignsOrder) {
    TGlassPanel* first = Add(TPanelType::SidePanel);
    TGlassPanel* second = Add(TPanelType::DoorPanel);
    // Adds a part to the design and ties it to a panel and an edge. The list takes ownership, and
    // the returned pointer is used just to compare results.
    const auto addPart = [&](TGlassPanel* APanel, TEdge* AEdge, TPartType AType) {
        TPart* part = Design().Parts().Add(std::make_unique<TPart>(&Design()));
        part->SetPartType(AType);
        part->SetPanel(APanel);
        part->SetEdge(AEdge);
        return part;
    };
    TPart* hinge = addPart(first, first->RightEdge(), TPartType::ptGlassHinge);
    addPart(second, second->LeftEdge(), TPartType::ptGlassHinge);
    TPart* clamp = addPart(first, first->BottomEdge(), TPartType::ptWallClamp);

    // The hinge on the second panel was added between these two and must be skipped without
    // disturbing their order.
    EXPECT_EQ(first->GetParts(), (std::vector<TPart*>{hinge, clamp}));
    EXPECT_EQ(first->GetParts(TPartType::ptWallClamp), (std::vector<TPart*>{clamp}));
    // A set of types matches a part that has any one of them; no handle was added, so the hinge
    // alone is found.
    EXPECT_EQ(first->GetParts(TPartTypes{TPartType::ptGlassHinge, TPartType::ptHandle}),
              (std::vector<TPart*>{hinge}));
    EXPECT_EQ(first->PartTypeCount(TPartTypes{TPartType::ptGlassHinge, TPartType::ptWallClamp}), 2);
    // With an edge given, the edge counts too: the hinge is on the right edge, which gives 1 there
    // and 0 for the left edge.
    EXPECT_EQ(first->PartTypeCount(TPartTypes{TPartType::ptGlassHinge}, first->RightEdge()), 1);
    EXPECT_EQ(first->PartTypeCount(TPartTypes{TPartType::ptGlassHinge}, first->LeftEdge()), 0);
    // With no design there is no list of parts to search, so the result is empty.
    TGlassPanel alone(nullptr, TPanelType::SidePanel, nullptr);
    EXPECT_TRUE(alone.GetParts().empty());
}

// Guards the walks along junctions against running forever. In this ring neither panel has a wall
// or an end beside it, so a walk that waits for a null neighbour would not return.
TEST_F(GlassPanel, WalksAlongADamagedChainEnd) {
    // Two panels whose junctions lead round in a circle.
    TGlassPanel* a = AddUnjoined(TPanelType::SidePanel);
    TGlassPanel* b = AddUnjoined(TPanelType::SidePanel);
    auto ab = std::make_unique<TJunction>();
    auto ba = std::make_unique<TJunction>();
    // Both angles are straight, so a walk along the door plane finds no bend to stop it either.
    ab->StoreAngle(180);
    ba->StoreAngle(180);
    // Setting a junction's panels also tells the panels about the junction; the Prev assertions
    // below rely on that, as nothing is set on the panels themselves.
    ab->SetLeftPanel(a);
    ab->SetRightPanel(b);
    ba->SetLeftPanel(b);
    ba->SetRightPanel(a);
    ASSERT_EQ(a->Prev(), b);
    ASSERT_EQ(b->Prev(), a);

    // The ring contains no door, so each search for one has to give up after going round and
    // answer false.
    EXPECT_FALSE(a->OnADoorPlane());
    EXPECT_FALSE(a->HasDoorToLeft());
    EXPECT_FALSE(b->IsSide());
    // Positions and rotations add up along the chain. Going round more than needed could let them
    // grow without limit, so the tests ask for finite results and leave the exact value open.
    EXPECT_TRUE(std::isfinite(a->AbsRotation()));
    EXPECT_TRUE(std::isfinite(b->AbsXZ().X));
    EXPECT_TRUE(std::isfinite(a->ExtremeRight()));
    const TkwDualModePoint point = a->GetAbsXY();
    EXPECT_TRUE(std::isfinite(point.FX.GetValue()));

    // The junctions are locals of this test, while the panels belong to the fixture's design and
    // outlive them. Unlinking here keeps the panels from holding pointers to destroyed junctions.
    for (TGlassPanel* panel : {a, b}) {
        panel->SetLeftJunction(nullptr);
        panel->SetRightJunction(nullptr);
    }
}

// --- Outline queries ---------------------------------------------------------------------------

TEST_F(GlassPanel, OutageCountsAndSquareCornersClassifyThePanel) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    EXPECT_EQ(panel.OutageCount(), 0);
    EXPECT_FALSE(panel.HasOutage());
    EXPECT_EQ(panel.SquareCornerCount(), 4);
    // A panel without any outage is neither simple nor complex; both words describe panels that
    // are out of square.
    EXPECT_FALSE(panel.PanelIsSimple());
    EXPECT_FALSE(panel.PanelIsComplex());

    // An edge has two separate outages, the plain and the tight one. Both are set on the left
    // edge, yet the count rises by just one.
    SetOutage(panel.LeftEdge()->Outage(), TOutageType::otVertLeft, 10);
    SetOutage(panel.LeftEdge()->TightOutage(), TOutageType::otVertLeft, 10);
    EXPECT_EQ(panel.OutageCount(), 1);
    EXPECT_TRUE(panel.HasOutage());
    // A leaning left edge spoils the corner at each of its ends, so two of the four square corners
    // remain.
    EXPECT_EQ(panel.SquareCornerCount(), 2);
    EXPECT_TRUE(panel.PanelIsSimple());

    // Now the top and bottom slope as well, which spoils the two corners on the right. This is
    // done through the tight outages alone, so these decide whether a corner is square.
    SetOutage(panel.TopEdge()->TightOutage(), TOutageType::otHorzRise, 5);
    SetOutage(panel.BottomEdge()->TightOutage(), TOutageType::otHorzFall, 5);
    EXPECT_EQ(panel.SquareCornerCount(), 0);
    EXPECT_TRUE(panel.PanelIsComplex());
    EXPECT_FALSE(panel.PanelIsSimple());
}

// One outage on one edge of a panel of the given type, with the answer expected of
// HasHingeSideOutageOnly.
struct THingeOutageCase {
    TPanelType Type;
    TEdgeType Edge;
    TOutageType Outage;
    bool Extra; // a second outage on the top edge
    bool Expected;
};

// Takes one lean case from the table for each test run, on top of the shared fixture.
class GlassPanelHingeOutage : public GlassPanel, public ::testing::WithParamInterface<THingeOutageCase> {};

// The answer needs three things at once: the panel is a door, the hinge edge leans outwards, and
// no other edge has an outage.
TEST_P(GlassPanelHingeOutage, IsTheOnlyOutageALeanOnTheHingeSide) {
    const THingeOutageCase& c = GetParam();
    TGlassPanel panel(nullptr, c.Type, nullptr);
    SetOutage(EdgeOf(panel, c.Edge)->Outage(), c.Outage, 6);
    // The extra slope on the top edge must turn an otherwise matching case into a false one,
    // whatever its size.
    if (c.Extra) {
        SetOutage(panel.TopEdge()->Outage(), TOutageType::otHorzRise, 3);
    }
    EXPECT_EQ(panel.HasHingeSideOutageOnly(), c.Expected);
}

// For a door hinged left, the left edge with otVertLeft matches; otVertRight on that edge doesn't.
// A plain DoorPanel is treated like one hinged right. The side panel has the same lean as a
// matching door and still fails, for want of a hinge side.
INSTANTIATE_TEST_SUITE_P(
    GlassPanel, GlassPanelHingeOutage,
    ::testing::Values(
        THingeOutageCase{TPanelType::DoorHingedLeft, TEdgeType::etLeft, TOutageType::otVertLeft, false, true},
        THingeOutageCase{TPanelType::DoorHingedLeft, TEdgeType::etLeft, TOutageType::otVertLeft, true, false},
        THingeOutageCase{TPanelType::DoorHingedLeft, TEdgeType::etLeft, TOutageType::otVertRight, false,
                         false},
        THingeOutageCase{TPanelType::DoorHingedLeft, TEdgeType::etRight, TOutageType::otVertRight, false,
                         false},
        THingeOutageCase{TPanelType::DoorHingedRight, TEdgeType::etRight, TOutageType::otVertRight, false,
                         true},
        THingeOutageCase{TPanelType::DoorPanel, TEdgeType::etRight, TOutageType::otVertRight, false, true},
        THingeOutageCase{TPanelType::DoorHingedRight, TEdgeType::etLeft, TOutageType::otVertLeft, false,
                         false},
        THingeOutageCase{TPanelType::SidePanel, TEdgeType::etRight, TOutageType::otVertRight, false, false}));

TEST_F(GlassPanel, MitresAndStepsBetweenNeighbours) {
    // In the row nib, plain, nib, the step at each panel is judged against the panel to its left.
    // The first one has none and therefore steps neither way.
    TGlassPanel* nib = Add(TPanelType::SideNib);
    TGlassPanel* plain = Add(TPanelType::SidePanel);
    TGlassPanel* nib2 = Add(TPanelType::SideNib);
    EXPECT_FALSE(nib->StepsDownFromPrev());
    EXPECT_FALSE(nib->StepsUpFromPrev());
    // The plain panel follows one with a nib, so the line goes down at it; the next nib brings it
    // up again.
    EXPECT_TRUE(plain->StepsDownFromPrev());
    EXPECT_FALSE(plain->StepsUpFromPrev());
    EXPECT_TRUE(nib2->StepsUpFromPrev());

    // The override makes the edge use the mitre set here. Both sides start at 0, which counts as
    // no mitre.
    plain->LeftEdge()->SetOverrideMitre(true);
    plain->LeftEdge()->SetMitre(0);
    plain->RightEdge()->SetOverrideMitre(true);
    plain->RightEdge()->SetMitre(0);
    EXPECT_FALSE(plain->HasLeftOrRightMitre());
    // A mitre on one side is enough: the left edge stays at 0 and the answer still changes to
    // true.
    plain->RightEdge()->SetMitre(22.5);
    EXPECT_TRUE(plain->HasLeftOrRightMitre());
}

TEST_F(GlassPanel, EdgeFinishesAreTheSameWhenEveryEdgeMatchesTheOneBefore) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    // Every edge receives its own finish object with the same id and description. The comparison
    // therefore has to look at the contents and not at the pointers.
    for (TEdge* edge : panel.Edges()) {
        auto finish = std::make_unique<TGlassEdgeFinishType>();
        finish->SetId(5);
        finish->SetDescription("Flat Polish");
        edge->SetFinishType(std::move(finish));
    }
    EXPECT_TRUE(panel.AllEdgesSameFinish());
    EXPECT_EQ(panel.AllEdgesDescription(), "Flat Polish");

    auto other = std::make_unique<TGlassEdgeFinishType>();
    other->SetId(6);
    other->SetDescription("Bevel");
    // Position 3 is the bottom edge in this notched outline. One differing edge in the middle is
    // enough to break the match with its neighbours.
    panel.Edges()[3]->SetFinishType(std::move(other));
    EXPECT_FALSE(panel.AllEdgesSameFinish());
    // With mixed finishes there is no common description, so the text is empty instead of naming
    // the first one.
    EXPECT_EQ(panel.AllEdgesDescription(), "");

    // Puts the original finish back, so that the mitre set next is the sole difference left
    // between the edges.
    auto same = std::make_unique<TGlassEdgeFinishType>();
    same->SetId(5);
    same->SetDescription("Flat Polish");
    panel.Edges()[3]->SetFinishType(std::move(same));
    panel.TopEdge()->SetOverrideMitre(true);
    panel.TopEdge()->SetMitre(45);
    // The comparison covers the mitre as well as the finish: same finish on all edges, but 45
    // degrees on the top one.
    EXPECT_FALSE(panel.AllEdgesSameFinish());
}

// --- Sizes -------------------------------------------------------------------------------------

TEST_F(GlassPanel, WidthIsTheBottomWithNotchesAndOutwardSideOutages) {
    // The width is that of the whole piece at its widest, so an edge leaning outwards adds its
    // outage to the bottom length.
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    panel.BottomEdge()->Length().Assign(40, 1000);
    EXPECT_EQ(panel.Width().ValueMetric(), 1000);
    EXPECT_EQ(panel.Width().ValueImperial(), 40);

    SetOutage(panel.LeftEdge()->Outage(), TOutageType::otVertLeft, 10);  // leans out
    SetOutage(panel.RightEdge()->Outage(), TOutageType::otVertRight, 5); // leans out
    // Both sides lean away from the panel: 1000 + 10 + 5 = 1015.
    EXPECT_EQ(panel.Width().Value(), 1015);
    SetOutage(panel.LeftEdge()->Outage(), TOutageType::otVertRight, 10); // leans in
    SetOutage(panel.RightEdge()->Outage(), TOutageType::otVertLeft, 5);  // leans in
    // Edges that lean in make the top narrower but not the bottom, so the width falls back to the
    // bottom length of 1000.
    EXPECT_EQ(panel.Width().Value(), 1000);

    TGlassPanel notched(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    notched.SetPanelType(TPanelType::ReturnNotchRight); // stored as 11, so both notches stay
    // The sum below needs a panel with two notches. No single type gives both, hence the two steps
    // that lead here.
    ASSERT_TRUE(notched.HasLeftNotch() && notched.HasRightNotch());
    notched.BottomEdge()->Length().SetValue(800);
    EdgeOf(notched, TEdgeType::etNotchLeftHorz)->Length().SetValue(100);
    SetOutage(EdgeOf(notched, TEdgeType::etNotchLeftVert)->Outage(), TOutageType::otVertRight, 4);
    EdgeOf(notched, TEdgeType::etNotchRightHorz)->Length().SetValue(80);
    SetOutage(EdgeOf(notched, TEdgeType::etNotchRightVert)->Outage(), TOutageType::otVertRight, 3);
    // The notch widths add to the bottom. Both notch sides lean to the right, which is inwards on
    // the left notch and outwards on the right one, so 4 is taken off and 3 is added: 979.
    EXPECT_EQ(notched.Width().Value(), 800 + 100 - 4 + 80 + 3);
}

TEST_F(GlassPanel, HeightIsTheLeftSideWithNotchTopLeftCutAndOutwardOutages) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    // The cut at the top left has a height of its own, and it counts because the corner is a rake.
    // The type is therefore set before the height is measured.
    panel.TopLeftCorner()->SetCornerType(TCornerType::Rake);
    panel.LeftEdge()->Length().SetValue(2000);
    EdgeOf(panel, TEdgeType::etNotchLeftVert)->Length().SetValue(150);
    SetOutage(EdgeOf(panel, TEdgeType::etNotchLeftHorz)->Outage(), TOutageType::otHorzRise, 6);
    panel.TopLeftCorner()->Height().SetValue(300);
    SetOutage(panel.BottomEdge()->Outage(), TOutageType::otHorzFall, 8);
    SetOutage(panel.TopEdge()->Outage(), TOutageType::otHorzRise, 12);
    // The left edge covers just the part between notch and cut. Adding the notch, less the 6 by
    // which its horizontal edge rises, then the cut and both outward slopes gives 2464.
    EXPECT_EQ(panel.Height().Value(), 2000 + 150 - 6 + 300 + 8 + 12);

    // Both slopes now point into the panel and add nothing.
    SetOutage(panel.BottomEdge()->Outage(), TOutageType::otHorzRise, 8);
    SetOutage(panel.TopEdge()->Outage(), TOutageType::otHorzFall, 12);
    panel.TopLeftCorner()->SetCornerType(TCornerType::Normal);
    // With the corner back to normal its 300 no longer counts, although nothing has reset the
    // value: 2000 + 150 - 6 = 2144.
    EXPECT_EQ(panel.Height().Value(), 2000 + 150 - 6);
}

TEST_F(GlassPanel, TopOverallFollowsTheSideTightOutagesAndIsStored) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    // The overall sizes are held apart from the edge lengths; the bottom one is the base for the
    // top one.
    panel.BottomOverall().Assign(40, 1000);
    SetOutage(panel.LeftEdge()->TightOutage(), TOutageType::otVertLeft, 10);
    SetOutage(panel.RightEdge()->TightOutage(), TOutageType::otVertLeft, 4);
    // Both sides lean left. That widens the top by 10 on the left and narrows it by 4 on the
    // right, giving 1006.
    EXPECT_EQ(panel.TopOverall().Value(), 1000 + 10 - 4);
    // TopOverall computes and also stores its result, which this accessor then returns. It has to
    // come after the call above.
    EXPECT_EQ(panel.StoredTopOverall().Value(), 1006);
    EXPECT_EQ(panel.TopOverall().ValueImperial(), 40); // the outages are in the current system only
}

// A panel size with the factors expected for its width and height.
struct TScaleCase {
    double Width;
    double Height;
    double WidthScale;
    double HeightScale;
};

// Supplies each size of the table to the scale test as its parameter.
class GlassPanelScales : public GlassPanel, public ::testing::WithParamInterface<TScaleCase> {};

// If one side is shorter than 30 percent of the other, its factor stretches it to exactly that
// share, while the longer side keeps 1. For 1000 by 200 the target is 300, so the height factor is
// 300 / 200 = 1.5.
TEST_P(GlassPanelScales, StretchAShortSideToThirtyPercent) {
    const TScaleCase& c = GetParam();
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    panel.BottomEdge()->Length().SetValue(c.Width);
    panel.LeftEdge()->Length().SetValue(c.Height);
    EXPECT_DOUBLE_EQ(panel.GetWidthScale(), c.WidthScale);
    EXPECT_DOUBLE_EQ(panel.GetHeightScale(), c.HeightScale);
}

// 1000 by 300 lies on the limit and is left alone. A side of 0 has a factor of 1, so no division
// by zero gets into the result.
INSTANTIATE_TEST_SUITE_P(GlassPanel, GlassPanelScales,
                         ::testing::Values(TScaleCase{1000, 200, 1, 1.5}, TScaleCase{200, 1000, 1.5, 1},
                                           TScaleCase{1000, 300, 1, 1}, TScaleCase{1000, 100, 1, 3},
                                           TScaleCase{1000, 1000, 1, 1}, TScaleCase{1000, 0, 1, 1},
                                           TScaleCase{0, 0, 1, 1}));

// Wraps the fixture in one that provides a glass catalogue, which holds the number of decimals
// used for rounding areas.
class GlassPanelArea : public TWithGlassCatalogue<GlassPanel> {};

TEST_F(GlassPanelArea, IsRoundedUpToTheCataloguesDecimalsAndWeighsByTheGlass) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    panel.BottomEdge()->Length().SetValue(1234);
    panel.LeftEdge()->Length().SetValue(2345);
    panel.Glass().Weight().SetValue(25);

    // 1.234 m by 2.345 m is 2.89373. Two decimals rounded up give 2.90, where rounding to the
    // nearest would give 2.89.
    FCatalogue->Settings->GetGlassBlockSettings()->SetRoundToDP(2);
    EXPECT_NEAR(panel.Area().Value(), 2.90, 1e-9);
    // The weight is the rounded area times the glass weight per unit of area, so a change in
    // rounding changes weights too: 2.90 * 25 = 72.5.
    EXPECT_NEAR(panel.Weight().Value(), 2.90 * 25, 1e-9);
    // The new setting shows at once in the next call, so the area is computed on demand and not
    // kept.
    FCatalogue->Settings->GetGlassBlockSettings()->SetRoundToDP(0);
    EXPECT_NEAR(panel.Area().Value(), 3, 1e-9);
}

// Sizes whose area lies on the catalogue's grid keep it, though the product of the sides carries
// a binary excess: the weight follows the same area, so a door just at a hinge's weight limit
// stays there.
TEST_F(GlassPanelArea, AnAreaOnTheGridIsNotRoundedUpAStep) {
    struct TCase {
        double Width, Height, Area;
    };
    // The first three areas fit two decimals and must stay as they are. The last is 1.802, off the
    // grid, and still has to go up to 1.81, so the tolerance for the excess must not swallow a
    // real remainder.
    const TCase cases[] = {{800, 2000, 1.6}, {900, 2000, 1.8}, {1100, 2300, 2.53}, {901, 2000, 1.81}};
    FCatalogue->Settings->GetGlassBlockSettings()->SetRoundToDP(2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
        panel.BottomEdge()->Length().SetValue(c.Width);
        panel.LeftEdge()->Length().SetValue(c.Height);
        panel.Glass().Weight().SetValue(25);
        // Compared exactly and not with a tolerance: the result has to be the same double as the
        // literal, or the weight below would drift from its limit.
        EXPECT_EQ(panel.Area().Value(), c.Area);
        EXPECT_EQ(panel.Weight().Value(), c.Area * 25);
    }
}

TEST_F(GlassPanelArea, IsNotRoundedWithoutAGlassCatalogue) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    panel.BottomEdge()->Length().SetValue(1234);
    panel.LeftEdge()->Length().SetValue(2345);
    // With the catalogues gone there is no setting for the decimals, so the plain product 2.89373
    // is returned instead of a rounded one.
    FCache->Catalogues->clear();
    EXPECT_NEAR(panel.Area().Value(), 1234.0 * 2345.0 / 1e6, 1e-12);
    // Repeats the check with a whole new session cache, to which this test adds no catalogue.
    SetSessionDataCache(std::make_shared<TTestDataCache<>>());
    EXPECT_NEAR(panel.Area().Value(), 1234.0 * 2345.0 / 1e6, 1e-12);
}

TEST_F(GlassPanelArea, UsesSquareFeetInImperial) {
    // Switched before the lengths are set, because SetValue writes the value of the current
    // system. Otherwise 48 and 73 would be taken as millimetres.
    UseImperial();
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    // 48 by 73 inches are 3504 square inches, and 144 of them make a square foot.
    panel.BottomEdge()->Length().SetValue(48);
    panel.LeftEdge()->Length().SetValue(73);
    FCatalogue->Settings->GetGlassBlockSettings()->SetRoundToDP(1);
    EXPECT_NEAR(panel.Area().Value(), 24.4, 1e-9); // 24.333... rounded up
}

// --- Texts ---------------------------------------------------------------------------------------

TEST_F(GlassPanel, StampTextsNameTheStampAndItsPosition) {
    TGlassPanel* door = Add(TPanelType::DoorHingedLeft);
    // Two similar names give different texts. This one describes the stamp with its position,
    // while GlassStampPositionString names the position alone, even when there is no stamp.
    EXPECT_EQ(door->GetGlassStampPositionString(), "No Stamp");
    EXPECT_FALSE(door->ShowGlassLogo());
    // The position is still the default one, so the text shows what it resolves to for a door
    // hinged left.
    EXPECT_EQ(door->GlassStampPositionString(), "Bottom Left");

    door->SetGlassStamp("Vardell");
    EXPECT_TRUE(door->ShowGlassLogo());
    EXPECT_EQ(door->GetGlassStampPositionString(), "Vardell Stamp in Bottom Left");
    door->SetGlassStampPosition(TGlassStampPosition::gspTopRight);
    EXPECT_EQ(door->GetGlassStampPositionString(), "Vardell Stamp in Top Right");
    EXPECT_EQ(door->GlassStampPositionString(), "Top Right");
    // For a custom position the full text uses the free wording, while the short one just says
    // "Custom".
    door->SetGlassStampPosition(TGlassStampPosition::gspCustom);
    door->SetGlassStampPositionCustom("beside the handle");
    EXPECT_EQ(door->GetGlassStampPositionString(), "Vardell Stamp in beside the handle");
    EXPECT_EQ(door->GlassStampPositionString(), "Custom");
    // The stamp is still set, but a free wording gives no corner at which a logo could be drawn,
    // so it isn't shown.
    EXPECT_FALSE(door->ShowGlassLogo());
}

TEST_F(GlassPanel, TheDefaultStampPositionDependsOnTheKindOfPanel) {
    TGlassPanel* first = Add(TPanelType::SidePanel);
    TGlassPanel* door = Add(TPanelType::DoorHingedRight);
    TGlassPanel* last = Add(TPanelType::SidePanel);
    TGlassPanel* transomPanel = AddTransom(Design(), door)->Panel();

    // Fixed panels take the corner towards the wall they adjoin, and doors the one on their hinge
    // side.
    EXPECT_EQ(first->GetGlassStampPositionDefault(), TGlassStampPosition::gspBottomLeft);
    EXPECT_EQ(door->GetGlassStampPositionDefault(), TGlassStampPosition::gspBottomRight);
    EXPECT_EQ(last->GetGlassStampPositionDefault(), TGlassStampPosition::gspBottomRight);
    // The transom panel follows the hinge side of the door below it, but uses the top corner.
    EXPECT_EQ(transomPanel->GetGlassStampPositionDefault(), TGlassStampPosition::gspTopRight);
    // The default is worked out at each call: turning the hinges round moves the corner of the
    // door and of the transom panel above it.
    door->SetPanelType(TPanelType::DoorHingedLeftOutswing);
    EXPECT_EQ(door->GetGlassStampPositionDefault(), TGlassStampPosition::gspBottomLeft);
    EXPECT_EQ(transomPanel->GetGlassStampPositionDefault(), TGlassStampPosition::gspTopLeft);
    Design().SetLeftWall(false);
    // Without the left wall the first panel loses its reason for the left corner and goes to the
    // right.
    EXPECT_EQ(first->GetGlassStampPositionDefault(), TGlassStampPosition::gspBottomRight);

    TGlassPanel* lonely = AddUnjoined(TPanelType::TransomPanel);
    // With no transom there is no door whose hinge side could be followed, and the top left corner
    // is the fallback.
    EXPECT_EQ(lonely->GetGlassStampPositionDefault(), TGlassStampPosition::gspTopLeft);
}

TEST_F(GlassPanel, PanelInfoListsNameGlassStampSizeAndTreatments) {
    TGlassPanel panel(nullptr, TPanelType::ReturnPanel, nullptr);
    // The index is normally given by the list; this panel is in none, so it is set by hand for the
    // number in front of the text.
    panel.SetIndex(1);
    panel.Glass().Thickness().Assign(0.375, 10);
    panel.Glass().GlassType().SetDescription("Clear");
    panel.BottomEdge()->Length().SetValue(1000);
    panel.LeftEdge()->Length().SetValue(2000);
    EXPECT_EQ(panel.PanelSizeFormattedString(), "1000 x 2000");
    // The lines are separated by a bare carriage return. "Tempered" appears though just "Clear"
    // was set here, so it comes from the glass product's initial state.
    EXPECT_EQ(panel.PanelInfoFormattedString(),
              "1. Glass Panel - 10mm Clear Tempered\rNo Stamp\rGlass Size (W x H): 1000 x 2000");
    // Treatments add a last line in comma text form, where an entry containing a space is put in
    // quotes. Without treatments the line is left out altogether.
    panel.GlassTreatments() = {"Frosted", "Anti Scale"};
    EXPECT_EQ(panel.PanelInfoFormattedString(),
              "1. Glass Panel - 10mm Clear Tempered\rNo Stamp\rGlass Size (W x "
              "H): 1000 x 2000\rTreatments: Frosted,\"Anti Scale\"");
}

// --- XML -------------------------------------------------------------------------------------

TEST_F(GlassPanel, ANotchedRakedRoundedPanelReadsBackEqual) {
    TGlassPanel panel(nullptr, TPanelType::SideNibNotchLeft, nullptr);
    panel.SetIndex(2);
    // The corner types come before the lengths: a rake and a radius corner each bring an edge of
    // their own, which the loop below must find in the list.
    panel.TopLeftCorner()->SetCornerType(TCornerType::Rake);
    panel.TopRightCorner()->SetCornerType(TCornerType::Radius);
    panel.TopLeftCorner()->TightHeight().Assign(12, 300);
    panel.TopLeftCorner()->TightWidth().Assign(16, 400);
    panel.TopRightCorner()->TightHeight().Assign(8, 200);
    panel.TopRightCorner()->TightWidth().Assign(8, 200);
    // Gives every edge a different pair of lengths, n and n * 100. Two edges exchanged while
    // reading would therefore be noticed.
    int n = 0;
    for (TEdge* edge : panel.Edges()) {
        ++n;
        edge->TightLength().Assign(n, n * 100.0);
    }
    panel.LeftOverall().Assign(80, 2000);
    panel.RightOverall().Assign(81, 2020);
    panel.BottomOverall().Assign(36, 900);
    // Called for its side effect: it stores the top overall size, without which the value of 900
    // checked below would not be written.
    panel.TopOverall();
    panel.StepToPrev().Assign(2, 50);
    panel.SetGlassStamp("Acme");
    panel.SetGlassStampPosition(TGlassStampPosition::gspTopRight);
    panel.SetGlassStampPositionCustom("unused");
    panel.SetIsInner(true);
    panel.SetCentrelineOffset(TLength(12.5));
    // Entries with a space, with quotes and with a comma are the ones that would fall apart if the
    // list were joined without quoting.
    panel.GlassTreatments() = {"Frosted", "Anti Scale", "say \"hi\"", "a,b"};
    panel.Glass().SetItemCode("CLEAR 10MM");
    auto stock = std::make_unique<TPart>();
    stock->SetItemCode("SP-900");
    panel.SetStockPanel(std::move(stock));

    const std::string text = panel.ToString();
    // Starts as an undefined panel with four plain edges, so the type, the notch and the added
    // edges must all come from the text.
    TGlassPanel copy(nullptr, TPanelType::Undefined, nullptr);
    copy.FromString(text);

    EXPECT_EQ(copy.Index(), 2);
    EXPECT_EQ(copy.PanelType(), TPanelType::SideNibNotchLeft);
    EXPECT_EQ(copy.NibCount(), 1);
    EXPECT_EQ(EdgeTypes(copy), EdgeTypes(panel));
    for (int i = 0; i < copy.EdgeCount(); ++i) {
        EXPECT_EQ(copy.Edges()[i]->Index(), panel.Edges()[i]->Index());
        EXPECT_EQ(copy.Edges()[i]->TightLength().ValueMetric(),
                  panel.Edges()[i]->TightLength().ValueMetric());
        EXPECT_EQ(copy.Edges()[i]->TightLength().ValueImperial(),
                  panel.Edges()[i]->TightLength().ValueImperial());
        // The edges must point to the panel that was read into, not to the original or to a helper
        // used while reading.
        EXPECT_EQ(copy.Edges()[i]->Parent(), &copy);
    }
    for (int i = 0; i < 4; ++i) {
        TCorner* original = panel.Corners()[i];
        TCorner* read = copy.Corners()[i];
        EXPECT_EQ(read->CornerType(), original->CornerType());
        EXPECT_EQ(read->TightHeight().ValueMetric(), original->TightHeight().ValueMetric());
        EXPECT_EQ(read->TightWidth().ValueImperial(), original->TightWidth().ValueImperial());
        ASSERT_EQ(read->Edges().Count(), original->Edges().Count());
        for (const TEdge* edge : read->Edges()) {
            EXPECT_EQ(edge->Parent(), &copy);
        }
    }
    // The vertical notch edge is third in the outline and so received 3 * 100 = 300, which the
    // notch corner reports as its height.
    EXPECT_EQ(copy.BottomLeftCorner()->Height().ValueMetric(), 300); // the notch's vertical edge
    ASSERT_NE(copy.LeftRakeEdge(), nullptr);
    EXPECT_EQ(copy.LeftRakeEdge()->EdgeType(), TEdgeType::etRakeLeft);
    EXPECT_EQ(copy.LeftOverall().ValueMetric(), 2000);
    EXPECT_EQ(copy.RightOverall().ValueImperial(), 81);
    EXPECT_EQ(copy.BottomOverall().ValueMetric(), 900);
    // No side leans here, so the top equals the bottom of 900.
    EXPECT_EQ(copy.StoredTopOverall().ValueMetric(), 900);
    EXPECT_EQ(copy.StepToPrev().ValueMetric(), 50);
    EXPECT_EQ(copy.GlassStamp(), std::optional<std::string>("Acme"));
    EXPECT_EQ(copy.GlassStampPosition(), TGlassStampPosition::gspTopRight);
    // The custom text is kept although the position isn't custom, so switching positions doesn't
    // lose it in a saved document.
    EXPECT_EQ(copy.GlassStampPositionCustom(), "unused");
    EXPECT_TRUE(copy.StoredIsInner());
    EXPECT_EQ(copy.CentrelineOffset().FValue, 12.5);
    EXPECT_EQ(copy.GlassTreatments(), panel.GlassTreatments());
    EXPECT_EQ(copy.Glass().ItemCode(), "CLEAR 10MM");
    ASSERT_TRUE(copy.IsStockPanel());
    EXPECT_EQ(copy.GetStockPanel()->ItemCode(), "SP-900");
    // Writing the copy again must give the same text, which also covers values not compared one by
    // one above.
    EXPECT_EQ(copy.ToString(), text);
}

TEST_F(GlassPanel, WritesTheDocumentedAttributes) {
    TGlassPanel panel(nullptr, TPanelType::ReturnNotchRight, nullptr);
    panel.SetCentrelineOffset(TLength(3));
    // A list holding one empty entry is not an empty list. It is written as a pair of quotes to
    // keep the two apart.
    panel.GlassTreatments() = {""};
    const TPanelXml xml = WritePanel(panel);
    // The attribute holds the stored type, which is the plain return. The notch is carried by the
    // corner and its two edges instead.
    EXPECT_EQ(xml.Node.AttributeText("PanelType"), "11");
    // An absent stamp leaves out its attribute, while an empty custom position is still written.
    // Reading depends on this, as it takes the missing attribute to mean no stamp.
    EXPECT_FALSE(xml.Node.HasAttribute("GlassStamp"));
    EXPECT_EQ(xml.Node.AttributeText("GlassStampPosition"), "0");
    EXPECT_EQ(xml.Node.AttributeText("GlassStampPositionCustom"), "");
    EXPECT_EQ(xml.Node.AttributeText("IsInner"), "false");
    EXPECT_EQ(xml.Node.AttributeText("CentrelineOffset"), "3.0");
    // The panel has no junctions, so there is no index to write.
    EXPECT_FALSE(xml.Node.HasAttribute("LeftJunctionIndex"));
    EXPECT_EQ(xml.Node.AttributeText("GlassTreatments"), "\"\"");
    std::vector<std::string> children;
    for (const TXmlNode& child : xml.Node.ChildNodes()) {
        children.push_back(child.NodeName());
    }
    // The zero overalls leave no element.
    EXPECT_EQ(children, (std::vector<std::string>{"Edges", "Corners", "GlassProduct"}));
    EXPECT_EQ(xml.Node.ChildNamed("Edges").ChildNodes().size(), 6u);
    EXPECT_EQ(xml.Node.ChildNamed("Corners").ChildNodes().size(), 4u);
}

TEST_F(GlassPanel, APanelWithoutStampReadsBackWithoutStamp) {
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    TGlassPanel copy(nullptr, TPanelType::Undefined, nullptr);
    // The old value has to be cleared by reading, since the missing attribute means "no stamp" and
    // not "leave unchanged".
    copy.SetGlassStamp("stale");
    copy.FromString(panel.ToString());
    EXPECT_FALSE(copy.GlassStamp().has_value());
    EXPECT_EQ(copy.GetGlassStampPositionString(), "No Stamp");
}

TEST_F(GlassPanel, APanelOfADesignWritesItsJunctionIndexesAndReadsThemBackAsIndexes) {
    Add(TPanelType::SidePanel);
    TGlassPanel* middle = Add(TPanelType::DoorPanel);
    Add(TPanelType::SidePanel);
    // The middle panel has a junction on both sides, so both indexes appear in its element.
    const TPanelXml xml = WritePanel(*middle);
    EXPECT_EQ(xml.Node.AttributeAsInteger("LeftJunctionIndex"), middle->LeftJunction()->Index());
    EXPECT_EQ(xml.Node.AttributeAsInteger("RightJunctionIndex"), middle->RightJunction()->Index());

    TGlassPanel copy(nullptr, TPanelType::Undefined, nullptr);
    copy.FromXml(xml.Node);
    // A panel can't find junctions by itself, so reading keeps their numbers for whoever links the
    // panels later. The pointers stay null until then.
    EXPECT_EQ(copy.LeftJunctionIndexRead(), std::optional<int>(middle->LeftJunction()->Index()));
    EXPECT_EQ(copy.RightJunctionIndexRead(), std::optional<int>(middle->RightJunction()->Index()));
    EXPECT_EQ(copy.LeftJunction(), nullptr);
    // Drops the numbers once they are no longer needed, so they can't be mistaken for current
    // links.
    copy.ForgetJunctionIndexesRead();
    EXPECT_FALSE(copy.LeftJunctionIndexRead().has_value());
}

// An attribute text and the entries expected from it.
struct TCommaTextCase {
    std::string Text;
    std::vector<std::string> Entries;
};

// Brings in one text from the table for each run of the reading test.
class GlassPanelTreatments : public GlassPanel, public ::testing::WithParamInterface<TCommaTextCase> {};

TEST_P(GlassPanelTreatments, AreReadFromTheirCommaText) {
    // Writes a valid panel first and replaces just the one attribute, so the reading succeeds or
    // fails on the treatments text alone.
    TPanelXml xml = WritePanel(TGlassPanel(nullptr, TPanelType::SidePanel, nullptr));
    xml.Node.SetAttribute("GlassTreatments", GetParam().Text);
    TGlassPanel panel(nullptr, TPanelType::Undefined, nullptr);
    panel.FromXml(xml.Node);
    EXPECT_EQ(panel.GlassTreatments(), GetParam().Entries) << GetParam().Text;
}

// Commas and spaces both separate entries outside quotes, and a doubled quote inside them stands
// for one. Spaces around an entry are dropped, but two commas or a trailing one give an empty
// entry. An empty text means no entries, whereas a pair of quotes means one empty entry.
INSTANTIATE_TEST_SUITE_P(
    GlassPanel, GlassPanelTreatments,
    ::testing::Values(TCommaTextCase{"", {}}, TCommaTextCase{"\"\"", {""}},
                      TCommaTextCase{"Frosted", {"Frosted"}}, TCommaTextCase{"a b,c", {"a", "b", "c"}},
                      TCommaTextCase{"a,,b", {"a", "", "b"}}, TCommaTextCase{"\"x y\",z,", {"x y", "z", ""}},
                      TCommaTextCase{" \"q\"\"r\" , s ", {"q\"r", "s"}},
                      TCommaTextCase{"\"a,b\",\"say \"\"hi\"\"\"", {"a,b", "say \"hi\""}}));

TEST_F(GlassPanel, TreatmentsAreWrittenAsCommaTextWithQuotesWhereNeeded) {
    TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
    panel.GlassTreatments() = {"Frosted", "Anti Scale", "a,b", "say \"hi\"", ""};
    // Quotes are used for entries with a space, comma or quote, and inner quotes are doubled. The
    // last entry is empty and shows as a trailing comma, which the reading side turns back into an
    // empty entry.
    EXPECT_EQ(WritePanel(panel).Node.AttributeText("GlassTreatments"),
              "Frosted,\"Anti Scale\",\"a,b\",\"say \"\"hi\"\"\",");
    panel.GlassTreatments().clear();
    EXPECT_EQ(WritePanel(panel).Node.AttributeText("GlassTreatments"), "");
}

// An old position number with the stamp, position and custom text it has to become. The stamp is
// optional, because position 0 gives none.
struct TLegacyStampCase {
    int Position;
    std::optional<std::string> Stamp;
    TGlassStampPosition Expected;
    std::string Custom;
};

// Runs the conversion of the older attributes once for each position number in the table.
class GlassPanelLegacyStamp : public GlassPanel, public ::testing::WithParamInterface<TLegacyStampCase> {};

TEST_P(GlassPanelLegacyStamp, TheLogoPositionOfOlderDocumentsGivesTheDefaultStamp) {
    const TLegacyStampCase& c = GetParam();
    auto defaults = std::make_shared<TShowerDefaults>();
    // The older form has no stamp name, just a position, so the name has to come from the
    // defaults.
    defaults->GetGlass()->GetStampDefaults()->SetDefaultGlassStamp("Acme");
    TPanelXml xml = WritePanel(TGlassPanel(nullptr, TPanelType::SidePanel, nullptr));
    // Turns a freshly written element into the older form: the newer position attributes go and
    // the logo attributes take their place. The panel had no stamp, so there is no GlassStamp
    // attribute to remove.
    xml.Node.RemoveAttribute("GlassStampPosition");
    xml.Node.RemoveAttribute("GlassStampPositionCustom");
    xml.Node.SetAttribute("GlassLogoPosition", c.Position);
    xml.Node.SetAttribute("GlassLogoPositionCustomText", "near the hinge");

    // The defaults must be given to the panel that reads, as it looks up the stamp name there.
    TGlassPanel panel(nullptr, TPanelType::Undefined, defaults);
    panel.FromXml(xml.Node);
    EXPECT_EQ(panel.GlassStamp(), c.Stamp);
    EXPECT_EQ(panel.GlassStampPosition(), c.Expected);
    EXPECT_EQ(panel.GlassStampPositionCustom(), c.Custom);
}

// Position 0 means no stamp; any other number gives the default stamp. The custom text is taken
// over for position 6 alone, although each row's element carries it. The unknown number 9 falls
// back to the default position instead of failing.
INSTANTIATE_TEST_SUITE_P(
    GlassPanel, GlassPanelLegacyStamp,
    ::testing::Values(TLegacyStampCase{0, std::nullopt, TGlassStampPosition::gspDefault, ""},
                      TLegacyStampCase{1, "Acme", TGlassStampPosition::gspDefault, ""},
                      TLegacyStampCase{3, "Acme", TGlassStampPosition::gspBottomRight, ""},
                      TLegacyStampCase{5, "Acme", TGlassStampPosition::gspTopRight, ""},
                      TLegacyStampCase{6, "Acme", TGlassStampPosition::gspCustom, "near the hinge"},
                      TLegacyStampCase{9, "Acme", TGlassStampPosition::gspDefault, ""}));

TEST_F(GlassPanel, WithoutIsInnerTheSlidingValuesAreTheDefaults) {
    TGlassPanel panel(nullptr, TPanelType::DoorPanel, nullptr);
    panel.SetIsInner(true);
    panel.SetCentrelineOffset(TLength(20));
    TPanelXml xml = WritePanel(panel);
    // IsInner decides for both sliding values. The centreline offset of 20 is still in the
    // element, but is ignored and read as 0.
    xml.Node.RemoveAttribute("IsInner");
    TGlassPanel copy(nullptr, TPanelType::Undefined, nullptr);
    // Given the opposite of the default beforehand, so the test shows that reading resets the
    // value.
    copy.SetIsInner(true);
    copy.FromXml(xml.Node);
    EXPECT_FALSE(copy.StoredIsInner());
    EXPECT_EQ(copy.CentrelineOffset().FValue, 0);
}

TEST_F(GlassPanel, ListReadsPanelsIntoTheirIndexOrder) {
    TXmlDocument document;
    TXmlNode list = document.CreateDocumentElement("GlassPanels");
    // Written in the order 2, 1, 3, so that the list has to sort by the index and can't rely on
    // the order of the elements.
    const std::vector<std::pair<int, TPanelType>> written = {
        {2, TPanelType::DoorPanel}, {1, TPanelType::SidePanel}, {3, TPanelType::ReturnPanel}};
    for (const auto& [index, type] : written) {
        TGlassPanel panel(nullptr, type, nullptr);
        panel.SetIndex(index);
        panel.ToXml(list.AddChild("GlassPanel"));
    }
    TShowerGlassPanelList panels(nullptr, nullptr);
    panels.FromXml(list);
    ASSERT_EQ(panels.Count(), 3);
    EXPECT_EQ(panels[0]->Index(), 1);
    EXPECT_EQ(panels[0]->PanelType(), TPanelType::SidePanel);
    EXPECT_EQ(panels[1]->Index(), 2);
    EXPECT_EQ(panels[1]->PanelType(), TPanelType::DoorPanel);
    EXPECT_EQ(panels[2]->Index(), 3);
    // The list numbers its panels itself again after reading, so panels added later get the next
    // index.
    EXPECT_TRUE(panels.AutoIndex());
    // ItemBy looks for the index, which starts at 1, while the brackets take a position from 0:
    // index 3 is at position 2.
    EXPECT_EQ(panels.ItemBy(3), panels[2]);
    EXPECT_EQ(panels.GetPanelCountNoGap(), 3);

    TXmlDocument out;
    TXmlNode outList = out.CreateDocumentElement("GlassPanels");
    panels.ToXml(outList);
    ASSERT_EQ(outList.ChildNodes().size(), 3u);
    EXPECT_EQ(outList.ChildNodes()[0].NodeName(), "GlassPanel");
    EXPECT_EQ(outList.ChildNodes()[0].AttributeText("Index"), "1");
}

TEST_F(GlassPanel, ListReadsEveryPanelWithExactlyTheEdgesItStored) {
    // Seven edges (a notch and a raked corner) and four: each read panel has the stored edges in
    // their order, and they, its corners and its edge look-ups all belong to it.
    TGlassPanel notched(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    // Adds the seventh edge to the six of the notched outline. It is done before the lengths are
    // set, so that the rake edge gets one too.
    notched.TopRightCorner()->SetCornerType(TCornerType::Rake);
    notched.SetIndex(1);
    for (int i = 0; i < notched.EdgeCount(); ++i) {
        notched.Edges()[i]->TightLength().Assign(i + 1, 25.0 * (i + 1));
    }
    TGlassPanel side(nullptr, TPanelType::SidePanel, nullptr);
    side.SetIndex(2);
    ASSERT_EQ(notched.EdgeCount(), 7);
    TXmlDocument document;
    TXmlNode list = document.CreateDocumentElement("GlassPanels");
    notched.ToXml(list.AddChild("GlassPanel"));
    side.ToXml(list.AddChild("GlassPanel"));

    TShowerGlassPanelList panels(nullptr, nullptr);
    panels.FromXml(list);
    ASSERT_EQ(panels.Count(), 2);
    // Pairs each panel read with its original, so the loop applies the same checks to the panel
    // with seven edges and the one with four.
    const std::vector<std::pair<TGlassPanel*, const TGlassPanel*>> pairs = {{panels[0], &notched},
                                                                            {panels[1], &side}};
    for (const auto& [read, original] : pairs) {
        SCOPED_TRACE(original->Index());
        EXPECT_EQ(EdgeTypes(*read), EdgeTypes(*original));
        for (int i = 0; i < read->EdgeCount(); ++i) {
            const TEdge* edge = read->Edges()[i];
            EXPECT_EQ(edge->Index(), original->Edges()[i]->Index());
            EXPECT_EQ(edge->Parent(), read);
            EXPECT_EQ(edge->TightLength().ValueMetric(), original->Edges()[i]->TightLength().ValueMetric());
        }
        for (int i = 0; i < 4; ++i) {
            TCorner* corner = read->Corners()[i];
            EXPECT_EQ(corner->CornerType(), original->Corners()[i]->CornerType());
            EXPECT_EQ(corner->Edges().Count(), original->Corners()[i]->Edges().Count());
            for (const TEdge* edge : corner->Edges()) {
                // Searching by pointer shows that the corner refers to the edges of its own panel
                // and not to copies or to edges dropped while reading.
                EXPECT_GE(read->Edges().IndexOf(edge), 0);
            }
        }
        for (const TEdge* edge : {read->LeftEdge(), read->BottomEdge(), read->RightEdge(), read->TopEdge()}) {
            ASSERT_NE(edge, nullptr);
            EXPECT_GE(read->Edges().IndexOf(edge), 0);
        }
    }
    EXPECT_EQ(panels[0]->BottomLeftCorner()->CornerType(), TCornerType::Notch);
    // The accessor and the search by type must lead to the same edge, the one brought by the raked
    // top right corner.
    EXPECT_EQ(panels[0]->RightRakeEdge(), panels[0]->Edges().ItemByType(TEdgeType::etRakeRight));
    TXmlDocument again;
    panels.ToXml(again.CreateDocumentElement("GlassPanels"));
    // Comparing the whole text of both documents also catches differences in order or in
    // attributes that the loop doesn't look at.
    EXPECT_EQ(again.ToString(), document.ToString());
}

TEST_F(GlassPanel, ListReadingAPanelShortOfAnEdgeFailsAndTheListReadsAgain) {
    TXmlDocument document;
    TXmlNode list = document.CreateDocumentElement("GlassPanels");
    int index = 0;
    for (const TPanelType type : {TPanelType::SidePanel, TPanelType::ReturnNotchLeft}) {
        TGlassPanel panel(nullptr, type, nullptr);
        panel.SetIndex(++index);
        panel.ToXml(list.AddChild("GlassPanel"));
    }
    // Kept as text so that each round starts from an intact document; the damage is done to a
    // parsed copy.
    const std::string whole = document.ToString();
    TShowerGlassPanelList panels(nullptr, nullptr);
    // Removes first an edge that a notch needs and then one that every outline needs.
    for (const TEdgeType missing : {TEdgeType::etNotchLeftVert, TEdgeType::etLeft}) {
        SCOPED_TRACE(Ord(missing));
        TXmlDocument damaged = TXmlDocument::Parse(whole);
        // The second panel is damaged, so the failure comes after the first one could already be
        // read.
        TXmlNode second = damaged.DocumentElement().FirstChild().NextSibling();
        EdgeElement(second, missing).Remove();
        EXPECT_THROW(panels.FromXml(damaged.DocumentElement()), EConvertError);
        // The same list is used again after the failure. Nothing left over from the broken read
        // may show up in this one, hence the exact count of 2 and the six edges of the notched
        // panel.
        panels.FromXml(TXmlDocument::Parse(whole).DocumentElement());
        ASSERT_EQ(panels.Count(), 2);
        EXPECT_EQ(panels[1]->EdgeCount(), 6);
    }
}

TEST_F(GlassPanel, ListCountsAndMovesPanels) {
    TShowerGlassPanelList panels(nullptr, nullptr);
    TGlassPanel* gap = panels.Add(std::make_unique<TGlassPanel>(nullptr, TPanelType::Gap, nullptr));
    TGlassPanel* transom =
        panels.Add(std::make_unique<TGlassPanel>(nullptr, TPanelType::TransomPanel, nullptr));
    TGlassPanel* door = panels.Add(std::make_unique<TGlassPanel>(nullptr, TPanelType::DoorPanel, nullptr));
    EXPECT_EQ(door->Index(), 3);
    // Of gap, transom panel and door, the gap is not counted, which leaves 2. The base count below
    // leaves out the transom panel as well and comes to 1.
    EXPECT_EQ(panels.GetPanelCountNoGap(), 2);
    EXPECT_EQ(panels.GetBasePanelCount(), 1);
    // Both arguments are positions from 0. The door moves from the end to the front and the others
    // shift back by one, keeping their order.
    panels.Move(2, 0);
    EXPECT_EQ(panels[0], door);
    EXPECT_EQ(panels[1], gap);
    EXPECT_EQ(panels[2], transom);
    // Three panels have the positions 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(panels.Move(3, 0), std::out_of_range);
}

TEST_F(GlassPanel, ListReadingFailsForAnIndexBelowOneOrTwice) {
    // Covers indexes below 1 as well as duplicates. In the last set the repeated 2 is separated by
    // a 1, so comparing with the previous element alone would not find it.
    for (const std::vector<int>& indexes :
         {std::vector<int>{0}, std::vector<int>{-2}, std::vector<int>{1, 1}, std::vector<int>{2, 1, 2}}) {
        TXmlDocument document;
        TXmlNode list = document.CreateDocumentElement("GlassPanels");
        for (const int index : indexes) {
            TGlassPanel panel(nullptr, TPanelType::SidePanel, nullptr);
            panel.SetIndex(index);
            panel.ToXml(list.AddChild("GlassPanel"));
        }
        TShowerGlassPanelList panels(nullptr, nullptr);
        EXPECT_THROW(panels.FromXml(list), EConvertError);
        // Automatic numbering must be on even after a failed read, or panels added later would not
        // be numbered.
        EXPECT_TRUE(panels.AutoIndex());
    }
}

namespace {

// Appends a copy of one edge element to the end of Edges and gives the copy another type. With the
// same type twice it makes a duplicate; with a different one, an edge that the corners don't
// account for. The source edge has to exist.
void CopyEdgeElement(TXmlNode APanel, TEdgeType AFrom, TEdgeType AAs) {
    TXmlNode edges = APanel.ChildNamed("Edges");
    // The copy includes all attributes and children, so it is a well-formed edge. The reading must
    // then fail because of the outline and not because of the edge itself.
    pugi::xml_node copy = edges.Raw().append_copy(EdgeElement(APanel, AFrom).Raw());
    copy.attribute("EdgeType").set_value(std::to_string(Ord(AAs)).c_str());
}

} // namespace

// A way to spoil a valid panel element, with a name for the failure message. Damage is a plain
// function pointer, so the lambdas in the table can't capture anything and work on the node alone.
struct TDamagedPanelCase {
    const char* Name;
    void (*Damage)(TXmlNode APanel);
};

// Feeds each kind of damage to the test below, one for each run.
class GlassPanelDamaged : public GlassPanel, public ::testing::WithParamInterface<TDamagedPanelCase> {};

TEST_P(GlassPanelDamaged, FailsWithAConversionError) {
    TGlassPanel original(nullptr, TPanelType::ReturnNotchLeft, nullptr);
    // Together with the left notch this gives a panel with seven edges, so the table can damage
    // notch edges as well as a rake edge.
    original.TopRightCorner()->SetCornerType(TCornerType::Rake);
    original.SetIndex(1);
    TPanelXml xml = WritePanel(original);
    {
        // The undamaged form reads.
        TGlassPanel panel(nullptr, TPanelType::Undefined, nullptr);
        // Shows first that the intact element can be read. Otherwise an unrelated error would let
        // every damage case pass.
        ASSERT_NO_THROW(panel.FromXml(xml.Node));
    }
    // Changes the same element in place. A new panel reads it afterwards, so nothing is carried
    // over from the successful read.
    GetParam().Damage(xml.Node);
    TGlassPanel panel(nullptr, TPanelType::Undefined, nullptr);
    EXPECT_THROW(panel.FromXml(xml.Node), EConvertError) << GetParam().Name;
}

// The first rows spoil single attributes by range, absence or format. The later ones leave each
// value valid but make edges and corners disagree: the panel has a rake at the top right, so
// another etRakeRight is a duplicate, while etRakeLeft has no raked corner to belong to.
INSTANTIATE_TEST_SUITE_P(
    GlassPanel, GlassPanelDamaged,
    ::testing::Values(
        TDamagedPanelCase{"panel type 0", [](TXmlNode APanel) { APanel.SetAttribute("PanelType", 0); }},
        TDamagedPanelCase{"panel type 24", [](TXmlNode APanel) { APanel.SetAttribute("PanelType", 24); }},
        TDamagedPanelCase{"no panel type", [](TXmlNode APanel) { APanel.RemoveAttribute("PanelType"); }},
        TDamagedPanelCase{"stamp position 6",
                          [](TXmlNode APanel) { APanel.SetAttribute("GlassStampPosition", 6); }},
        TDamagedPanelCase{"no stamp position",
                          [](TXmlNode APanel) { APanel.RemoveAttribute("GlassStampPosition"); }},
        TDamagedPanelCase{"no custom position",
                          [](TXmlNode APanel) { APanel.RemoveAttribute("GlassStampPositionCustom"); }},
        TDamagedPanelCase{"no treatments",
                          [](TXmlNode APanel) { APanel.RemoveAttribute("GlassTreatments"); }},
        TDamagedPanelCase{"bad centreline offset",
                          [](TXmlNode APanel) { APanel.SetAttribute("CentrelineOffset", "wide"); }},
        TDamagedPanelCase{"corner type 9",
                          [](TXmlNode APanel) {
                              // A number outside the known corner types has to be refused and not
                              // turned into an enum value.
                              CornerElement(APanel, TCornerLocation::clTopLeft).SetAttribute("CornerType", 9);
                          }},
        TDamagedPanelCase{"no left edge",
                          [](TXmlNode APanel) { EdgeElement(APanel, TEdgeType::etLeft).Remove(); }},
        TDamagedPanelCase{
            "two bottom edges",
            [](TXmlNode APanel) { CopyEdgeElement(APanel, TEdgeType::etBottom, TEdgeType::etBottom); }},
        TDamagedPanelCase{"no notch edge",
                          [](TXmlNode APanel) { EdgeElement(APanel, TEdgeType::etNotchLeftVert).Remove(); }},
        TDamagedPanelCase{
            "rake edge twice",
            [](TXmlNode APanel) { CopyEdgeElement(APanel, TEdgeType::etTop, TEdgeType::etRakeRight); }},
        TDamagedPanelCase{
            "rake edge without its corner",
            [](TXmlNode APanel) { CopyEdgeElement(APanel, TEdgeType::etTop, TEdgeType::etRakeLeft); }},
        TDamagedPanelCase{"radius corner without its edge",
                          [](TXmlNode APanel) {
                              // The corner now claims to be a radius, but no edge for it was added
                              // to the Edges element.
                              CornerElement(APanel, TCornerLocation::clTopLeft).SetAttribute("CornerType", 4);
                          }},
        TDamagedPanelCase{
            "notch corner gone but its edges stay",
            [](TXmlNode APanel) {
                // The reverse case: the corner becomes normal while the two notch edges remain, so
                // the outline has edges that no corner explains.
                CornerElement(APanel, TCornerLocation::clBottomLeft).SetAttribute("CornerType", 1);
            }},
        TDamagedPanelCase{"no edges at all", [](TXmlNode APanel) { APanel.ChildNamed("Edges").Remove(); }}));
