/*
 * Tests how a part keeps its type, its type-specific properties and its place in a shower design.
 * The first group works on loose parts and on the part list: type checks, XML reading and writing,
 * numbering and freeing. The second group puts parts into the fixture's shower, because attaching,
 * cutout registration, clearances, alerts, quoting and quantities depend on panels, edges and
 * junctions around the part. A part's type decides which properties object it holds, so the tests
 * set the type first and then cast the properties to the matching class.
 */
#include "business/Part.h"
#include "business/Adjustment.h"
#include "business/Alerts.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Xml.h"
#include "models/QuoteDefaultsIntf.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

class PartTest : public TShowerTest {
protected:
    // Set by tracked parts when they are freed; the shower frees its parts in TearDown, while
    // these still exist.
    bool FirstFreed = false;
    bool SecondFreed = false;
};

// Tells when it is freed.
class TTrackedPart : public TPart {
public:
    // The flag is held by reference, so it must outlive the part. A local variable of a test body
    // would be gone before TearDown frees the shower's parts.
    TTrackedPart(TShower* AShower, bool& AFreed)
        : TPart(AShower)
        , FFreed(AFreed) {}
    ~TTrackedPart() override { FFreed = true; }

private:
    bool& FFreed;
};

// An unset Id reads as -1 while an unset catalogue Id reads as 0, so the two defaults must not be
// mixed up. The part is const, which also requires these getters to be callable on a const part.
TEST_F(PartTest, ANewPartIsUndefinedAndOnNothing) {
    const TPart part;
    EXPECT_EQ(part.PartType(), TPartType::ptUndefined);
    EXPECT_EQ(part.Id(), -1);
    EXPECT_EQ(part.PartCatalogueId(), 0);
    EXPECT_EQ(part.ItemCode(), "");
    EXPECT_EQ(part.Description(), "");
    EXPECT_FALSE(part.AutoAdded());
    EXPECT_EQ(part.Parent(), nullptr);
    EXPECT_EQ(part.Shower(), nullptr);
    EXPECT_EQ(part.GetPanel(), nullptr);
    EXPECT_EQ(part.Edge(), nullptr);
    EXPECT_EQ(part.Clearance(), nullptr);
}

// Parent() returns whatever owner was set, while Shower() answers null for any parent that is not
// a shower. Callers therefore need a null check on Shower() even when the part has a parent.
TEST_F(PartTest, TheShowerIsTheParentOnlyWhenItIsAShower) {
    TPart part(Shower.get());
    EXPECT_EQ(part.Shower(), Shower.get());
    TGlassPanel panel;
    part.SetParent(&panel); // a stock panel's part
    EXPECT_EQ(part.Parent(), &panel);
    EXPECT_EQ(part.Shower(), nullptr);
    // The panel is declared after the part and is destroyed before it, so the parent is cleared
    // while the panel still exists.
    part.SetParent(nullptr);
    EXPECT_EQ(part.Shower(), nullptr);
}

TEST_F(PartTest, SetPartTypeTakesTheKnownTypesOnly) {
    TPart part;
    for (const TPartType type : EnumValues<TPartType>()) {
        part.SetPartType(type);
        EXPECT_EQ(part.PartType(), type);
    }
    // A known type is set first so that the check after each refused value can tell "left
    // unchanged" from "reset to undefined".
    part.SetPartType(TPartType::ptWallClamp);
    for (const int bad : {28, -1, 1000}) {
        try {
            part.SetPartType(static_cast<TPartType>(bad));
            // Reached only when no exception came. The failure is not fatal, so the remaining bad
            // values are still tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const EkwDeveloperException& error) {
            EXPECT_NE(error.Message().find("TPart.mSetPartType: part type not handled."), std::string::npos);
        }
        EXPECT_EQ(part.PartType(), TPartType::ptWallClamp);
    }
}

// The expected cutouts are taken from the properties object and compared by address. Cutout() and
// CutoutAdj() must hand out the very objects the properties hold, not copies, since callers change
// them through these pointers.
TEST_F(PartTest, EveryPartTypeAnswersTheCutoutsItsPropertiesHold) {
    // A handle, the cutout fittings and the slider glass fittings hold a cutout; the double
    // cutout fittings an adjacent one too; no other properties hold either.
    for (const TPartType type : EnumValues<TPartType>()) {
        SCOPED_TRACE(PartTypeText(type));
        TPart part;
        part.SetPartType(type);
        TPartProperties* properties = part.Properties();
        TCutout* cutout = nullptr;
        if (auto* handle = dynamic_cast<TPPHandle*>(properties)) {
            cutout = &handle->Cutout();
        } else if (auto* fitting = dynamic_cast<TPPCutoutPartProps*>(properties)) {
            cutout = &fitting->Cutout();
        } else if (auto* sliding = dynamic_cast<TPPSliderGlassFitting*>(properties)) {
            cutout = &sliding->Cutout();
        }
        // Tested apart from the chain above, because a fitting with a second cutout also has a
        // main one and both must be answered.
        auto* twoCutouts = dynamic_cast<TPPDoubleCutoutPartProps*>(properties);
        EXPECT_EQ(part.Cutout(), cutout);
        EXPECT_EQ(part.CutoutAdj(), twoCutouts != nullptr ? &twoCutouts->Cutout2() : nullptr);
    }
    // The loop above would also pass if a cast failed and both sides were null. This fixed table
    // rules that out by naming types that must have a cutout, and whether an adjacent one comes
    // with it.
    const std::vector<std::pair<TPartType, bool>> expected = {
        {TPartType::ptHandle, false},     {TPartType::ptGlassHinge, true},
        {TPartType::ptWallClamp, false},  {TPartType::ptGlassClamp, true},
        {TPartType::ptDoorRoller, false}, {TPartType::ptSliderGlassBracket, false}};
    for (const auto& [type, adjacent] : expected) {
        SCOPED_TRACE(PartTypeText(type));
        TPart part;
        part.SetPartType(type);
        EXPECT_NE(part.Cutout(), nullptr);
        EXPECT_EQ(part.CutoutAdj() != nullptr, adjacent);
    }
    for (const TPartType type : {TPartType::ptChannel, TPartType::ptMiscellaneous, TPartType::ptSliderKit}) {
        TPart part;
        part.SetPartType(type);
        EXPECT_EQ(part.Cutout(), nullptr);
        EXPECT_EQ(part.CutoutAdj(), nullptr);
    }
}

// The item code holds <, & and quotes, and the description a degree sign as two UTF-8 bytes, so
// the trip through text fails if escaping or encoding loses anything.
TEST_F(PartTest, XmlRoundTrip) {
    TPart part;
    part.SetId(314);
    part.SetIndex(4);
    part.SetPartType(TPartType::ptGlassHinge);
    part.SetItemCode("GH-90 <b> & \"c\"");
    part.SetDescription("Glass hinge 90\xC2\xB0");
    part.SetPartCatalogueId(7);
    part.SetAutoAdded(true);

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Part");
    part.ToXml(node);
    // The comparison covers the order of the attributes as well as their names, so moving a write
    // in ToXml fails here.
    EXPECT_EQ(AttributeNames(node),
              (std::vector<std::string>{"Id", "Index", "PartType", "ItemCode", "Description",
                                        "PartCatalogueId", "AutoAdded"}));
    // The type is stored as its number, not its name. Renumbering the enum would change the
    // meaning of stored designs.
    EXPECT_EQ(node.AttributeText("PartType"), "2");
    EXPECT_EQ(node.AttributeText("AutoAdded"), "true");

    // Parsing the document's text again, rather than reading the node just written, is what puts
    // the escaping to the test.
    const TXmlDocument reparsed = TXmlDocument::Parse(document.ToString());
    TPart read;
    read.FromXml(reparsed.DocumentElement());
    EXPECT_EQ(read.Id(), 314);
    EXPECT_EQ(read.Index(), 4);
    EXPECT_EQ(read.PartType(), TPartType::ptGlassHinge);
    EXPECT_EQ(read.ItemCode(), "GH-90 <b> & \"c\"");
    EXPECT_EQ(read.Description(), "Glass hinge 90\xC2\xB0");
    EXPECT_EQ(read.PartCatalogueId(), 7);
    EXPECT_TRUE(read.AutoAdded());

    // The text form of a catalogue part carries the same.
    TPart copy;
    copy.Assign(&part);
    EXPECT_EQ(copy.ItemCode(), part.ItemCode());
    EXPECT_EQ(copy.PartType(), TPartType::ptGlassHinge);
}

// Type 8 is the wall clamp, as the reading test below confirms. The tests alter one attribute at a
// time on a fresh parse of this text.
constexpr const char* cStoredPart =
    R"(<Part Id="3" Index="1" PartType="8" ItemCode="WC" Description="Wall clamp" PartCatalogueId="2" )"
    R"(AutoAdded="false"/>)";

TEST_F(PartTest, ReadingNeedsTypeCodeDescriptionAndCatalogue) {
    // AutoAdded is not among the names, since a part without it can still be read.
    ExpectEveryAttributeIsNeeded<TPart>(cStoredPart,
                                        {"PartType", "ItemCode", "Description", "PartCatalogueId"});
    // Covers a number outside the enum on either side, text that is no number, and an empty value.
    // The type must still be undefined after the exception, so it may not be set before the value
    // is checked.
    for (const char* type : {"28", "-1", "x", ""}) {
        SCOPED_TRACE(type);
        const TXmlDocument document = TXmlDocument::Parse(cStoredPart);
        TXmlNode node = document.DocumentElement();
        node.SetAttribute("PartType", type);
        TPart part;
        EXPECT_THROW(part.FromXml(node), EConvertError);
        EXPECT_EQ(part.PartType(), TPartType::ptUndefined);
    }
    const TXmlDocument document = TXmlDocument::Parse(cStoredPart);
    TXmlNode node = document.DocumentElement();
    // Leaving AutoAdded out is allowed, but a value that is present and not a boolean is an error
    // rather than false.
    node.SetAttribute("AutoAdded", "perhaps");
    TPart part;
    EXPECT_THROW(part.FromXml(node), EConvertError);
}

TEST_F(PartTest, AutoAddedIsReadOnlyWhenPresent) {
    const TXmlDocument document = TXmlDocument::Parse(cStoredPart);
    TXmlNode node = document.DocumentElement();
    node.RemoveAttribute("AutoAdded");
    TPart part;
    part.FromXml(node);
    EXPECT_FALSE(part.AutoAdded());
    EXPECT_EQ(part.PartType(), TPartType::ptWallClamp);
    EXPECT_EQ(part.Description(), "Wall clamp");

    part.FromXml(TXmlNode()); // no element: nothing changes
    EXPECT_EQ(part.ItemCode(), "WC");
}

// Index() is a number the list gives out from 1, while operator[] and Delete() take a position
// from 0. Parts must be added through the list to get their number.
TEST_F(PartTest, TheListNumbersOwnsAndFreesItsParts) {
    TShowerPartList& parts = Shower->Parts();
    ASSERT_EQ(parts.Parent(), Shower.get());
    parts.Add(std::make_unique<TTrackedPart>(Shower.get(), FirstFreed));
    parts.Add(std::make_unique<TTrackedPart>(Shower.get(), SecondFreed));
    parts.Add(std::make_unique<TPart>(Shower.get()));
    EXPECT_EQ(parts[0]->Index(), 1);
    EXPECT_EQ(parts[1]->Index(), 2);
    EXPECT_EQ(parts[2]->Index(), 3);
    // Looks up by the stored number: number 2 sits at position 1. An unknown number gives null
    // instead of an exception.
    EXPECT_EQ(parts.GetItemByIndex(2), parts[1]);
    EXPECT_EQ(parts.GetItemByIndex(9), nullptr);

    parts.Delete(0);
    EXPECT_TRUE(FirstFreed);
    EXPECT_FALSE(SecondFreed);
    ASSERT_EQ(parts.Count(), 2);
    // Deleting does not renumber: the part that moved to position 0 keeps its number 2.
    EXPECT_EQ(parts[0]->Index(), 2);
    // With two parts left the valid positions are 0 and 1, so 2 is the first one past the end. A
    // refused delete leaves the list as it was.
    EXPECT_THROW(parts.Delete(2), std::out_of_range);
    EXPECT_THROW(parts.Delete(-1), std::out_of_range);
    EXPECT_EQ(parts.Count(), 2);
}

TEST_F(PartTest, TheListXmlKeepsIndexesAndGivesThePartsTheShower) {
    TShowerPartList source(Shower.get());
    auto hinge = std::make_unique<TPart>(Shower.get());
    hinge->SetPartType(TPartType::ptWallHinge);
    hinge->SetItemCode("WH");
    source.Add(std::move(hinge));
    auto clamp = std::make_unique<TPart>(Shower.get());
    clamp->SetPartType(TPartType::ptGlassClamp);
    source.Add(std::move(clamp));

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Parts");
    source.ToXml(node);
    auto children = node.ChildNodes();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].NodeName(), "Part");
    EXPECT_EQ(children[1].NodeName(), "Part");
    // The numbers are neither consecutive nor ascending, so the read list shows whether it keeps
    // the stored ones or hands out 1 and 2 itself. The child nodes refer to the same document, so
    // the change is seen when the parent node is read.
    children[0].SetAttribute("Index", 11);
    children[1].SetAttribute("Index", 4);

    TShowerPartList read(Shower.get());
    read.FromXml(node);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read[0]->Index(), 11);
    EXPECT_EQ(read[1]->Index(), 4);
    EXPECT_EQ(read[0]->PartType(), TPartType::ptWallHinge);
    EXPECT_EQ(read[0]->ItemCode(), "WH");
    EXPECT_EQ(read[1]->PartType(), TPartType::ptGlassClamp);
    EXPECT_EQ(read[0]->Shower(), Shower.get());
    // Automatic numbering must be on again after reading, or parts added later would get no number
    // of their own.
    EXPECT_TRUE(read.AutoIndex());
    // The next number follows the highest one in use: 11 and 4 are taken, so the new part gets 12,
    // not 3 from the count or 5 from the last part.
    EXPECT_EQ(read.Add(std::make_unique<TPart>())->Index(), 12);

    // Unlike a single part, which ignores a missing element, the list is emptied by it.
    read.FromXml(TXmlNode());
    EXPECT_EQ(read.Count(), 0);

    children[1].SetAttribute("PartType", "99");
    // The bad type stops the read at the second part. Automatic numbering must be restored on this
    // path too, not just after a complete read.
    EXPECT_THROW(read.FromXml(node), EConvertError);
    EXPECT_TRUE(read.AutoIndex());
}

// ---------------------------------------------------------------------------------------------
// Parts in a design

class PartInDesign : public TShowerTest {
protected:
    // A part of the type added to the design, on AEdge when one is given.
    TPart* AddPart(TPartType AType, TEdge* AEdge = nullptr, int AId = 1) {
        return AddDesignPart(*Shower, AType, AEdge, AId);
    }
    // Gives a cutout a kind and a manual position from the top, which the tests use to make a part
    // count as positioned once it has an edge. With the single hole kind, the cutout's properties
    // can be cast to the hole class.
    static void Place(TCutout& ACutout) {
        ACutout.SetCutoutType(TCutoutType::ctHoleSingle);
        ACutout.SetPosition(TCutoutPosition::ManuallyPositioned);
        ACutout.SetOffsetPosition(TOffsetPosition::opFromTop);
    }
};

// Each row gives the answer for a fixed panel and for a hinged door. Clamps and channels go on
// fixed glass, hinges and door guides on doors, handles and mini clips on both, and the head
// channel and slider types on neither.
TEST_F(PartInDesign, CanAttachToPanelsByType) {
    auto panels = AddPanels(
        *Shower, {{cSide, cInline}, {TPanelType::DoorHingedLeft, cInline}, {TPanelType::Gap, cInline}});
    struct TCase {
        TPartType Type;
        bool OnFixed;
        bool OnDoor;
    };
    const std::vector<TCase> cases = {
        {TPartType::ptHandle, true, true},           {TPartType::ptGlassHinge, false, true},
        {TPartType::ptWallPivot, false, true},       {TPartType::ptGlassClamp, true, false},
        {TPartType::ptChannel, true, false},         {TPartType::ptMiniClip, true, true},
        {TPartType::ptHeadChannel, false, false},    {TPartType::ptDoorGuide, false, true},
        {TPartType::ptStandoffFitting, true, false}, {TPartType::ptSliderGlassBracket, false, false},
        {TPartType::ptSliderKit, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(PartTypeText(c.Type));
        TPart part(Shower.get());
        part.SetPartType(c.Type);
        EXPECT_EQ(part.CanAttachTo(panels[0]), c.OnFixed);
        EXPECT_EQ(part.CanAttachTo(panels[1]), c.OnDoor);
        // The third panel is a gap, and each type in the table is refused there.
        EXPECT_FALSE(part.CanAttachTo(panels[2]));
    }
}

// For an edge the answer depends on the type and on what the edge meets: the floor, the ceiling or
// the neighbouring panel.
TEST_F(PartInDesign, CanAttachToEdgesByType) {
    auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {TPanelType::DoorHingedLeft, cInline}});
    TPart wallClamp(Shower.get());
    wallClamp.SetPartType(TPartType::ptWallClamp);
    EXPECT_TRUE(wallClamp.CanAttachTo(panels[0]->BottomEdge()));
    EXPECT_FALSE(wallClamp.CanAttachTo(panels[0]->TopEdge()));
    // The top edge becomes a fixing place for the wall clamp only when the design reaches the
    // ceiling. The same call gave false just before, so the answer is worked out from the design
    // at each call.
    Shower->SetToCeiling(true);
    EXPECT_TRUE(wallClamp.CanAttachTo(panels[0]->TopEdge()));
    // A plain fixed neighbour without nib or notch is no fixing point.
    EXPECT_FALSE(wallClamp.CanAttachTo(panels[1]->LeftEdge()));

    TPart glassClamp(Shower.get());
    glassClamp.SetPartType(TPartType::ptGlassClamp);
    // The edge between panels 0 and 1 has fixed glass on both sides, which is what a glass clamp
    // joins.
    EXPECT_TRUE(glassClamp.CanAttachTo(panels[1]->LeftEdge()));
    EXPECT_FALSE(glassClamp.CanAttachTo(panels[1]->RightEdge())); // the next panel is a door
    EXPECT_FALSE(glassClamp.CanAttachTo(panels[1]->BottomEdge()));

    TPart handle(Shower.get());
    handle.SetPartType(TPartType::ptHandle);
    EXPECT_TRUE(handle.CanAttachTo(panels[2]->TopEdge()));
    // The cast picks the edge overload. A bare nullptr would be ambiguous, as CanAttachTo also
    // takes a panel.
    EXPECT_FALSE(handle.CanAttachTo(static_cast<const TEdge*>(nullptr)));

    // The ceiling question needs the design.
    TPart catalogue;
    catalogue.SetPartType(TPartType::ptChannel);
    EXPECT_THROW(catalogue.CanAttachTo(panels[0]->TopEdge()), EkwDeveloperException);
}

// SetEdge() on a glass clamp also decides the adjacent edge. On the middle panel, the left edge
// faces panel 0's right edge and the right edge faces panel 2's left edge. The bottom edge faces
// no panel, so the adjacent edge must be reset to null and not keep its earlier value.
TEST_F(PartInDesign, AGlassClampPutsItsSecondCutoutOnTheFacingEdge) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    TPart* clamp = AddPart(TPartType::ptGlassClamp);
    clamp->CutoutAdj()->SetCutoutType(TCutoutType::ctHoleSingle);
    clamp->SetEdge(panels[1]->LeftEdge());
    EXPECT_EQ(clamp->Edge(), panels[1]->LeftEdge());
    EXPECT_EQ(clamp->Panel(), panels[1]);
    EXPECT_EQ(clamp->EdgeAdj(), panels[0]->RightEdge());
    clamp->SetEdge(panels[1]->RightEdge());
    EXPECT_EQ(clamp->EdgeAdj(), panels[2]->LeftEdge());
    clamp->SetEdge(panels[1]->BottomEdge());
    EXPECT_EQ(clamp->EdgeAdj(), nullptr);

    // Removing the panel that holds only the second cutout removes the part too.
    clamp->SetEdge(panels[1]->RightEdge());
    TPart* other = AddPart(TPartType::ptWallClamp, panels[0]->BottomEdge());
    // The clamp sits on panel 1 and reaches panel 2 only with its second cutout, yet it is freed
    // here. The clamp pointer must not be used after this call, while the wall clamp on panel 0
    // stays.
    Shower->RemovePanel(panels[2]);
    ASSERT_EQ(Shower->Parts().Count(), 1);
    EXPECT_EQ(Shower->Parts()[0], other);
}

TEST_F(PartInDesign, CutoutsAreRegisteredWithTheDesignWhileThePartIsInIt) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    auto part = std::make_unique<TPart>(Shower.get());
    part->SetPartType(TPartType::ptGlassClamp);
    part->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
    part->CutoutAdj()->SetCutoutType(TCutoutType::ctHoleSingle);
    TCutout* main = part->Cutout();
    // Having the shower as parent is not enough for registration; that happens when the list takes
    // the part in.
    EXPECT_EQ(Shower->PartCutoutReferences().IndexOf(main), -1);
    TPart* added = Shower->Parts().Add(std::move(part));
    // This pointer is good only until the type changes, because the cutouts belong to the
    // properties object that is then replaced.
    EXPECT_GE(Shower->PartCutoutReferences().IndexOf(main), 0);
    EXPECT_EQ(Shower->PartCutoutReferences().Count(), 2);

    // A new type releases the old cutouts before they are freed and registers the new ones.
    added->SetPartType(TPartType::ptHandle);
    EXPECT_EQ(Shower->PartCutoutReferences().Count(), 0);
    auto* handle = static_cast<TPPHandle*>(added->Properties());
    // Changing the type and back again builds new handle properties, so the knob kind set here is
    // lost and nothing stays registered from it.
    handle->SetHandleType(THandleType::htKnob);
    added->SetPartType(TPartType::ptWallClamp);
    added->SetPartType(TPartType::ptHandle);
    EXPECT_EQ(Shower->PartCutoutReferences().Count(), 0); // a new handle's cutout is of no kind

    Shower->Parts().Delete(0);
    EXPECT_EQ(Shower->PartCutoutReferences().Count(), 0);
    (void)panels;
}

// The edge's tight gap holds pointers to clearances that live inside the channel's properties.
// Freeing the part must take them out first, or the edge would keep pointers to freed memory.
TEST_F(PartInDesign, FreeingAPartTakesItsClearancesOutOfTheTightGaps) {
    TGlassPanel* panel = Shower->AddPanel(cSide, cInline);
    TPart* channel = AddPart(TPartType::ptChannel, panel->LeftEdge());
    auto* props = static_cast<TPPChannel*>(channel->Properties());
    props->Clearance().OwnAmount().Assign(0.25, 6.0);
    EXPECT_TRUE(channel->HasClearance());
    TEdgeClearanceList& clearances = panel->LeftEdge()->TightGap().Clearances();
    clearances.Add(&props->Clearance());
    clearances.Add(&props->LiftAndDropClearanceFloor());
    ASSERT_EQ(clearances.Count(), 2);

    // The design reader links the read clearances back to the part's by reference.
    auto copy = NewShower();
    // Goes through the whole design text, so the links have to be rebuilt in the copy. They must
    // point at the copy's own channel, in the order in which they were added.
    copy->FromString(Shower->ToString());
    const TPart* readChannel = copy->Parts()[0];
    const auto* readProps = static_cast<const TPPChannel*>(readChannel->Properties());
    const TEdgeClearanceList& readClearances = copy->Panels()[0]->LeftEdge()->TightGap().Clearances();
    ASSERT_EQ(readClearances.Count(), 2);
    EXPECT_EQ(readClearances[0]->PartClearance(), &readProps->Clearance());
    EXPECT_EQ(readClearances[1]->PartClearance(), &readProps->LiftAndDropClearanceFloor());

    Shower->Parts().Delete(0);
    EXPECT_EQ(clearances.Count(), 0);
}

// The hole offset inwards is worked out from the glass thickness, the junction and the way the
// clamp is fixed. With 10 mm glass, the internally fixed clamp on a 45 degree mitre gives 10 and
// the other clamp on a square joint gives -10.
TEST_F(PartInDesign, ClampHoleOffsetsFollowTheJunction) {
    auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {TPanelType::ReturnPanel, TShowerConfiguration::scSquare}});
    for (TGlassPanel* panel : panels) {
        auto glass = std::make_unique<TGlassProduct>();
        // Assign takes the inch value first and the millimetre value second. The two are separate
        // nominal sizes: 0.375 inch is 9.525 mm, not 10, so neither may be derived from the other.
        glass->Thickness().Assign(0.375, 10);
        panel->SetGlass(std::move(glass));
    }
    TJunction* junction = Shower->Junctions()[0];
    TEdge* edge = panels[1]->LeftEdge();
    struct TCase {
        const char* Name;
        bool InternallyFixed;
        TJunctionIntersection Intersection;
        double Mitre;
        double Expected;
    };
    const std::vector<TCase> cases = {
        {"internally fixed, mitred", true, TJunctionIntersection::NoOverlapMiter, 45, 10},
        {"not internally fixed, square", false, TJunctionIntersection::NoOverlapSquare, 0, -10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        junction->SetIntersection(c.Intersection);
        junction->StoreAngle(90);
        // The override is switched on for both cases so that the mitre given in the table is the
        // one in force on this edge.
        edge->SetOverrideMitre(true);
        edge->SetMitre(c.Mitre);
        TPart* clamp = AddPart(TPartType::ptGlassClamp);
        static_cast<TPPGlassClamp*>(clamp->Properties())->SetInternallyFixed(c.InternallyFixed);
        Place(*clamp->Cutout());
        clamp->SetEdge(edge);
        // The offset is checked only for a positioned clamp, which needs both the placed cutout
        // and the edge set just before.
        ASSERT_TRUE(clamp->IsPositioned());
        auto* hole = static_cast<TCPHoleSingle*>(clamp->Cutout()->Properties());
        EXPECT_EQ(hole->HoleOffsetInwards().Value(), c.Expected);
        // The stored offset stays 0: the value above is computed on request and must not be
        // written back, or it would go stale when the junction changes.
        EXPECT_EQ(hole->StoredHoleOffsetInwards().Value(), 0);
    }
}

// The text depends on the type. A clamp names its panel and edge, a water bar needs an edge in its
// own list, and a door guide answers without having any edge.
TEST_F(PartInDesign, PositionAndInfoTexts) {
    TGlassPanel* panel = Shower->AddPanel(cSide, cInline);
    TPart* handle = AddPart(TPartType::ptHandle);
    EXPECT_EQ(handle->PositionString(), "Not Positioned");
    TPart* waterBar = AddPart(TPartType::ptWaterBar);
    EXPECT_EQ(waterBar->PositionString(), "Not Positioned");
    static_cast<TPPWaterBar*>(waterBar->Properties())->Edges().Add(panel->BottomEdge());
    EXPECT_EQ(waterBar->PositionString(), "Floor");
    TPart* guide = AddPart(TPartType::ptDoorGuide);
    EXPECT_EQ(guide->PositionString(), "Floor");
    static_cast<TPPDoorGuide*>(guide->Properties())->SetTopMounted(true);
    EXPECT_EQ(guide->PositionString(), "Door Top Edge");
    TPart* clamp = AddPart(TPartType::ptWallClamp, panel->BottomEdge());
    EXPECT_EQ(clamp->PositionString(),
              panel->AsString(true) + " on " + panel->BottomEdge()->AsString(false) + " Edge");
    EXPECT_TRUE(clamp->IsHorizontal());
    EXPECT_FALSE(clamp->IsVertical());

    TPart* hinge = AddPart(TPartType::ptGlassHinge);
    EXPECT_EQ(hinge->GetInfoString(), "");
    static_cast<TPPGlassHinge*>(hinge->Properties())->SetAngle(135);
    EXPECT_EQ(hinge->GetInfoString(), "135\u00B0");
    EXPECT_TRUE(hinge->IsAlignable());
    EXPECT_FALSE(waterBar->IsAlignable());
}

TEST_F(PartInDesign, ValidationAddsTheLimitAlerts) {
    TGlassPanel* panel = Shower->AddPanel(cSide, cInline);
    // The left edge's length serves as the panel height, and 2000 is far above the 25 mm limit set
    // below.
    panel->LeftEdge()->Length().SetValue(2000);
    TPart* clamp = AddPart(TPartType::ptTransomClamp);
    clamp->SetItemCode("TC1");
    Place(*clamp->Cutout());
    clamp->SetEdge(panel->TopEdge());
    auto* props = static_cast<TPPTransomClamp*>(clamp->Properties());
    props->MaxHeight().Assign(1.0, 25.0);
    // Setting up the part may already have raised alerts. Clearing them makes sure that the
    // message found later comes from Validate().
    Shower->Alerts().Clear();
    clamp->Validate();
    const std::string expected = panel->AsString(true) +
                                 " is too Tall for Transom Clamp TC1. Max Panel Height is " +
                                 props->MaxHeight().AsString(true, false) + ".";
    const std::vector<std::string> messages = AlertMessages(*Shower);
    // Searches the messages instead of comparing the whole list, as validation may report other
    // things about this design too.
    EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end()) << expected;

    // A catalogue part without panel adds nothing and raises nothing.
    TPart catalogue;
    catalogue.SetPartType(TPartType::ptTransomClamp);
    EXPECT_NO_THROW(catalogue.Validate());
}

// Parts share one quote line when their Id and finish Id are the same. The second part has no item
// code or description and is still counted with the first, so those texts play no role in the
// grouping, and the line keeps the first part's description.
TEST_F(PartInDesign, QuotingCountsPartsPerMasterAndFinish) {
    TQuoteItem group;
    const IQuoteDefaults& defaults = *Shower->QuoteDefaults();
    TPart* first = AddPart(TPartType::ptWallClamp, nullptr, 5);
    TPart* second = AddPart(TPartType::ptWallClamp, nullptr, 5);
    first->SetItemCode("WC");
    first->SetDescription("Wall clamp");
    first->AddToQuote(group, defaults);
    second->AddToQuote(group, defaults);
    ASSERT_EQ(group.QuoteItems().Count(), 1);
    EXPECT_EQ(group.QuoteItems()[0]->Quantity(), 2);
    EXPECT_EQ(group.QuoteItems()[0]->Description(), "Wall clamp");
    EXPECT_EQ(group.QuoteItems()[0]->Units(), TUnit::uomEach);

    // A fresh group is used, so the lines counted above do not mix with those made once the parts
    // have finishes.
    TQuoteItem finished;
    auto finish = std::make_unique<TPartFinish>();
    finish->SetId(3);
    finish->SetFinishCode("CP");
    finish->SetSeperator("-");
    finish->SetDescription("Chrome");
    first->SetPartFinish(std::move(finish));
    auto otherFinish = std::make_unique<TPartFinish>();
    otherFinish->SetId(4);
    second->SetPartFinish(std::move(otherFinish));
    first->AddToQuote(finished, defaults);
    second->AddToQuote(finished, defaults);
    // Both parts still have Id 5, but finishes 3 and 4 split them into two lines.
    ASSERT_EQ(finished.QuoteItems().Count(), 2);
    // The code is the part's code, the finish's separator and the finish's code: WC, - and CP. The
    // finish description is added in brackets, and the line keeps the finish Id as its second data
    // Id.
    EXPECT_EQ(finished.QuoteItems()[0]->ItemCode(), "WC-CP");
    EXPECT_EQ(finished.QuoteItems()[0]->Description(), "Wall clamp (Chrome)");
    EXPECT_EQ(finished.QuoteItems()[0]->Data2Id(), 3);
}

TEST_F(PartInDesign, QuotingAddsPricesFromThePartTables) {
    Shower->SetJobPrices(std::make_shared<TPartPrices>());
    TQuoteItem group;
    TPart* part = AddPart(TPartType::ptMiniClip, nullptr, 5);
    part->AddToQuote(group, *Shower->QuoteDefaults());
    ASSERT_EQ(group.QuoteItems().Count(), 1);
    EXPECT_EQ(group.QuoteItems()[0]->CostPrice(), Currency(5.0));
    EXPECT_EQ(group.QuoteItems()[0]->SellPrice(), Currency(4.0)); // 5 + the missing finish's -1
}

// Lengths add up over the calls, and the line's quantity is the number of stock lengths. 2500 from
// 2400 stock needs 2, and an exact 2400 also counts 2. Three pieces of 1000 make 3000 and give 2,
// not 3. With a stock length of 0, each call counts as one.
TEST_F(PartInDesign, ProfilesCountWholeStockLengths) {
    TGlassPanel* panel = Shower->AddPanel(cSide, cInline);
    TEdge* edge = panel->BottomEdge();
    struct TCase {
        double Length;
        double Stock;
        int Calls;
        double Expected;
    };
    const std::vector<TCase> cases = {
        {2500, 2400, 1, 2}, {2400, 2400, 1, 2}, {1000, 2400, 3, 2}, {1000, 0, 3, 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Length);
        edge->Length().Assign(c.Length / 25.4, c.Length);
        TPart* channel = AddPart(TPartType::ptChannel, edge);
        static_cast<TPPChannel*>(channel->Properties())->StockLength().Assign(c.Stock / 25.4, c.Stock);
        TQuoteItem group;
        // Quoting the same channel several times stands for several pieces. They go into one line,
        // with one sub-line per piece.
        for (int i = 0; i < c.Calls; ++i) {
            channel->AddToQuote(group, *Shower->QuoteDefaults());
        }
        ASSERT_EQ(group.QuoteItems().Count(), 1);
        const TQuoteItem& line = *group.QuoteItems()[0];
        EXPECT_EQ(line.Quantity(), c.Expected);
        ASSERT_EQ(line.QuoteItems().Count(), c.Calls);
        // The sub-line holds the length of the single piece in millimetres, not the running total
        // or the stock length.
        EXPECT_EQ(line.QuoteItems()[0]->Quantity(), c.Length);
        EXPECT_EQ(line.QuoteItems()[0]->Units(), TUnit::uomMillimetres);
        EXPECT_EQ(line.QuoteItems()[0]->Description(), panel->AsString(true) + ", Bottom Edge");
    }
}

// In inches a piece is rounded up to the next even number: 37.2 gives 38, and 36.5 also gives 38
// because 37 is odd. An even length such as 36 stays as it is.
TEST_F(PartInDesign, ImperialProfileLinesRoundUpToAnEvenInch) {
    UseImperial();
    TGlassPanel* panel = Shower->AddPanel(cSide, cInline);
    TEdge* edge = panel->BottomEdge();
    for (const auto& [inches, expected] :
         std::vector<std::pair<double, double>>{{37.2, 38}, {36.5, 38}, {36, 36}}) {
        edge->Length().Assign(inches, inches * 25.4);
        TPart* vinyl = AddPart(TPartType::ptVinylProfile, edge);
        TQuoteItem group;
        vinyl->AddToQuote(group, *Shower->QuoteDefaults());
        EXPECT_EQ(group.QuoteItems()[0]->QuoteItems()[0]->Quantity(), expected) << inches;
        EXPECT_EQ(group.QuoteItems()[0]->QuoteItems()[0]->Units(), TUnit::uomInches);
    }
}

class PartFinishes : public TWithPartMasterLists<PartInDesign> {
protected:
    void SetUp() override {
        // The base class runs first, because the steps below fetch the master lists and fill them.
        TWithPartMasterLists<PartInDesign>::SetUp();
        auto master = std::make_unique<TPart>();
        master->SetId(5);
        // Part 5 is allowed finishes 3 and 4 only. Finish 9 is added to the finish list below but
        // not to this part, so a refusal of 9 must come from the part's own list and not from a
        // missing finish.
        GetPartMasterList()->Add(std::move(master), {3, 4});
        for (const int id : {3, 4, 9}) {
            auto finish = std::make_unique<TPartCatalogueFinish>();
            finish->SetId(id);
            finish->SetFinishCode("F" + std::to_string(id));
            GetPartCatalogueFinishMasterList()->Add(std::move(finish));
        }
    }
};

TEST_F(PartFinishes, OnlyTheMastersFinishesAreTaken) {
    TPart* part = AddPart(TPartType::ptWallClamp, nullptr, 5);
    part->SetPartCatalogueFinishId(9);
    // A finish the master does not allow is ignored without an exception, and the part stays
    // without one (Id -1).
    EXPECT_EQ(part->PartFinish().Id(), -1);
    part->SetPartCatalogueFinishId(4);
    EXPECT_EQ(part->PartFinish().FinishCode(), "F4");
    // Setting -1 does not clear the finish; the part keeps 4.
    part->SetPartCatalogueFinishId(-1);
    EXPECT_EQ(part->PartFinish().Id(), 4);
    // Compares addresses: the lookup must return the master part's own list, not a copy.
    EXPECT_EQ(GetPartMasterList()->FinishesById(5), &GetPartMasterList()->ItemById(5)->Finishes());

    // The list gives the finish only to parts of that Id without a finish.
    TPart* other = AddPart(TPartType::ptWallClamp, nullptr, 5);
    Shower->Parts().SetPartCatalogueFinishId(5, 3);
    EXPECT_EQ(part->PartFinish().Id(), 4);
    EXPECT_EQ(other->PartFinish().Id(), 3);
}

TEST_F(PartInDesign, KitIdAndDamagedPartsInTheDesignDocument) {
    TPart* part = AddPart(TPartType::ptSliderKit);
    part->SetKitId(12);
    static_cast<TPPSliderKit*>(part->Properties())->SetDoubleDoor(true);
    // The design learns this from its slider kit part, so the answer must survive writing and
    // reading without a value of its own to compare.
    EXPECT_TRUE(Shower->IsDoubleSlider());
    auto copy = NewShower();
    copy->FromString(Shower->ToString());
    EXPECT_EQ(copy->Parts()[0]->KitId(), std::optional<int>(12));
    EXPECT_TRUE(copy->IsDoubleSlider());

    TXmlDocument legacy = TXmlDocument::Parse(
        "<Part PartType=\"16\" ItemCode=\"A\" Description=\"B\" PartCatalogueId=\"1\" KitId=\"\"/>");
    TPart read;
    read.FromXml(legacy.DocumentElement());
    // An empty KitId attribute reads as 0, which differs from having no kit Id at all. The element
    // also lacks Id, Index and AutoAdded, and reading still works.
    EXPECT_EQ(read.KitId(), std::optional<int>(0));

    // A part whose properties are damaged makes the design unreadable, not a crash.
    std::string text = Shower->ToString();
    const std::string flag = "DoubleDoor=\"true\"";
    // Without this check a missing flag would make the replace below throw for a bad position,
    // which would hide the real cause.
    ASSERT_NE(text.find(flag), std::string::npos);
    text.replace(text.find(flag), flag.size(), "");
    auto damaged = NewShower();
    EXPECT_THROW(damaged->FromString(text), EkwException);
}

// Profile quantities are lengths. The two bottom edges of 800 give 1600, and the tight gaps at the
// left and right of both panels are added, since the profile runs on across them.
TEST_F(PartInDesign, QuantitiesOfProfilesAndTheSelection) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    for (TGlassPanel* panel : panels) {
        panel->BottomEdge()->Length().SetValue(800);
        panel->TopEdge()->Length().SetValue(800);
    }
    TPart* waterBar = AddPart(TPartType::ptWaterBar);
    auto* bar = static_cast<TPPWaterBar*>(waterBar->Properties());
    EXPECT_EQ(waterBar->Quantity(), 0);
    bar->Edges().Add(panels[0]->BottomEdge());
    bar->Edges().Add(panels[1]->BottomEdge());
    // The gaps are read from the design instead of being written as numbers, so the test holds
    // whatever default gap the design gives.
    const double gaps = panels[0]->LeftEdge()->TightGap().Amount().Value() +
                        panels[0]->RightEdge()->TightGap().Amount().Value() +
                        panels[1]->LeftEdge()->TightGap().Amount().Value() +
                        panels[1]->RightEdge()->TightGap().Amount().Value();
    EXPECT_EQ(waterBar->Quantity(), 1600 + gaps);

    TPart* header = AddPart(TPartType::ptHeadChannel);
    EXPECT_EQ(header->Quantity(), 1); // not positioned
    header->SetEdge(panels[0]->TopEdge());
    // The header was put on panel 0's top edge alone, yet its length covers both panels and their
    // gaps. Before it had an edge, it counted as 1 piece.
    EXPECT_EQ(header->Quantity(), 1600 + gaps);
    EXPECT_TRUE(header->IsProfile());
    EXPECT_EQ(header->GetInfoString(), LengthToStr(1600 + gaps));

    EXPECT_FALSE(header->Selected());
    header->SetSelected(false); // any value selects
    EXPECT_TRUE(header->Selected());
    TPart loose;
    // Selection is a matter of the design, so asking a part that has no shower is a programming
    // error and throws.
    EXPECT_THROW((void)loose.Selected(), EkwDeveloperException);

    // A removed panel leaves no edge behind in the parts that stay.
    Shower->RemovePanel(panels[1]);
    ASSERT_EQ(bar->Edges().Count(), 1);
    EXPECT_EQ(bar->Edges()[0], panels[0]->BottomEdge());
}

// Duplicates are dropped and the order of first appearance is kept, without sorting. The parts
// have Ids 7, 4 and 7, giving "7,4", and their finishes 5, 2, 2 and 9 give "5,2,9".
TEST_F(PartInDesign, TheListGivesItsDistinctIdsAndMasterParts) {
    struct TStored {
        int Id;
        int CatalogueId;
        std::vector<int> Finishes;
    };
    for (const TStored& stored : std::vector<TStored>{{7, 3, {5, 2}}, {4, 1, {2}}, {7, 3, {9}}}) {
        TPart* part = AddPart(TPartType::ptWallClamp, nullptr, stored.Id);
        part->SetPartCatalogueId(stored.CatalogueId);
        for (const int finish : stored.Finishes) {
            part->Finishes().Add(finish);
        }
    }
    const TShowerPartList& parts = Shower->Parts();
    EXPECT_EQ(parts.GetPartIdStrings(), "7,4");
    EXPECT_EQ(parts.GetPartCatalogueIdStrings(), "3,1");
    EXPECT_EQ(parts.GetPartCatalogueFinishIdStrings(), "5,2,9");
    EXPECT_EQ(parts.GetPartCatalogueIds(), (std::vector<int>{3, 1}));
    EXPECT_EQ(parts.GetPartCatalogueFinishIds(), (std::vector<int>{5, 2, 9}));

    // The master list's own part stands in for a design part it holds.
    TContainer container;
    RegisterPartMasterLists(container);
    container.Build();
    // Points the global master list access at this local container. It has to be undone before the
    // container is destroyed.
    ResetPartMasterLists(&container);
    auto master = std::make_unique<TPart>();
    master->SetId(4);
    TPart* masterPart = GetPartMasterList()->Add(std::move(master));
    const std::vector<TPart*> distinct = parts.GetDistinctPartMasterList();
    // Done before the assertions, because a failing ASSERT leaves the test at once and would skip
    // a reset placed after it.
    ResetPartMasterLists();
    ASSERT_EQ(distinct.size(), 2u);
    // Part 7 is not in the master list, so the first design part with that Id stands for itself.
    EXPECT_EQ(distinct[0], parts[0]);
    EXPECT_EQ(distinct[1], masterPart);
}

// Between BeginUpdate() and EndUpdate() notifications are held back, then sent as one. Two added
// parts give 0 updates inside the bracket and 1 after it, so the calls must be paired for
// observers to hear of the change.
TEST_F(PartInDesign, ABracketedChangeOfTheListTellsTheObserversOnce) {
    TCountingObserver observer;
    Shower->Attach(&observer);
    Shower->Parts().BeginUpdate();
    AddPart(TPartType::ptWallClamp);
    AddPart(TPartType::ptGlassClamp);
    EXPECT_EQ(observer.Updates, 0);
    Shower->Parts().EndUpdate();
    EXPECT_EQ(observer.Updates, 1);
    // The observer is a local variable and the shower lives until TearDown, so it must be detached
    // or the shower would keep a dangling pointer.
    Shower->Detach(&observer);
}

// A combo handle is flipped when "bar below the pull" and "on the right edge" are both true or
// both false: below on the right flips, below on the left does not. A plain pull does not flip
// even with both true.
TEST_F(PartInDesign, AComboHandleFlipsItsCutoutWithTheBarBelowThePull) {
    auto panels = AddPanels(*Shower, {{TPanelType::DoorHingedLeft, cInline}});
    struct TCase {
        THandleType Type;
        bool BarBelow;
        bool OnRight;
        bool Flipped;
    };
    const std::vector<TCase> cases = {
        {THandleType::htCombo, true, true, true},   {THandleType::htCombo, false, true, false},
        {THandleType::htCombo, true, false, false}, {THandleType::htCombo, false, false, true},
        {THandleType::htPull, true, true, false},
    };
    for (const TCase& c : cases) {
        // Packs the case into one number for the failure message: the last digit is the right
        // edge, the one before it the bar below, and the rest the handle type.
        SCOPED_TRACE(static_cast<int>(c.Type) * 100 + c.BarBelow * 10 + c.OnRight);
        TPart* handle = AddPart(TPartType::ptHandle);
        auto& properties = dynamic_cast<TPPHandle&>(*handle->Properties());
        properties.SetHandleType(c.Type);
        properties.SetPositionBarBelowPull(c.BarBelow);
        handle->SetEdge(c.OnRight ? panels[0]->RightEdge() : panels[0]->LeftEdge());
        ASSERT_NE(handle->Cutout(), nullptr);
        EXPECT_EQ(handle->Cutout()->FlipVertical(), c.Flipped);
    }
}

} // namespace
} // namespace vardell
