// The stored form of placed cutouts: round trips through the design, the older forms, and
// damaged documents that must fail the design's read with error 109.

#include "business/Cutout.h"
#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "core/Errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace vardell {

namespace {

// Every element named AName below ANode, in document order.
void CollectElements(TXmlNode ANode, const std::string& AName, std::vector<TXmlNode>& AFound) {
    // The starting node itself is not tested, only what lies below it. A match goes in before the
    // search enters it, which gives document order.
    for (TXmlNode child : ANode.ChildNodes()) {
        if (child.NodeName() == AName) {
            AFound.push_back(child);
        }
        // The search also goes down into a match, so an element nested in another of the same name
        // is found too.
        CollectElements(child, AName, AFound);
    }
}

// Each test starts from a shower with two inline side panels. Manual places cutouts on their
// edges, Tampered and NthCutout damage the stored text, and ExpectUnreadable checks that a fresh
// shower refuses it.
class CutoutXmlTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
        for (TGlassPanel* panel : Panels) {
            // Assign takes the imperial value first and the metric one second, so both forms of
            // the 2000 mm height have to be given. The offsets used in the tests, up to 400 mm,
            // fit well within it.
            panel->RightEdge()->Length().Assign(2000 / 25.4, 2000.0);
            panel->LeftEdge()->Length().Assign(2000 / 25.4, 2000.0);
        }
    }

    // Adds a rectangle cutout to the design's manual list and then places it on AEdge, AOffset
    // millimetres from the side given. The list owns the cutout; the pointer returned is only
    // borrowed.
    TCutout* Manual(TEdge* AEdge, double AOffset, TOffsetPosition ASide) {
        auto cutout = std::make_unique<TCutout>();
        cutout->SetCutoutType(TCutoutType::ctRectangle);
        // The cast holds only because the type was set to ctRectangle just before, so the two
        // lines must stay in this order.
        static_cast<TCPRectangle*>(cutout->Properties())->NotchAlong().Assign(100.0);
        TCutout* added = Shower->ManuallyAddedCutouts().Add(std::move(cutout));
        added->SetEdge(AEdge);
        // The offset is given in both systems: 300 becomes about 11.81 inches and 300 mm.
        added->SetOffsetAmount(TZRValue(TUnitType::utLinear, AOffset / 25.4, AOffset));
        added->SetOffsetPosition(ASide);
        // Tests that need another kind of position set it again on the cutout returned.
        added->SetPosition(TCutoutPosition::ManuallyPositioned);
        return added;
    }

    // Parses its own document from AText on each call, so one case's damage cannot leak into the
    // next. The node passed to AChange refers to that document, which is why the change shows up
    // in the text written afterwards.
    std::string Tampered(const std::string& AText, const std::function<void(TXmlNode)>& AChange) const {
        TXmlDocument document = TXmlDocument::Parse(AText);
        AChange(document.DocumentElement());
        return document.ToString();
    }

    // Accepts a root that either holds a TShower element or is the design element itself. It takes
    // the first Cutouts element in document order and counts its children from 0; without such an
    // element, at() throws instead of returning an empty node.
    static TXmlNode NthCutout(TXmlNode ARoot, int AIndex) {
        std::vector<TXmlNode> found;
        CollectElements(ARoot.ChildNamed("TShower").IsNil() ? ARoot : ARoot.ChildNamed("TShower"), "Cutouts",
                        found);
        return found.at(0).ChildNodes().at(static_cast<size_t>(AIndex));
    }

    // Reads into a new shower each time, so the fixture's own design and Panels stay untouched by
    // a read that fails halfway.
    void ExpectUnreadable(const std::string& AText) {
        auto copy = NewShower();
        try {
            copy->FromString(AText);
            // Reached only when FromString does not throw. Without it, a damaged text that reads
            // without complaint would pass the test.
            ADD_FAILURE() << "the design was read";
        } catch (const EkwError& e) {
            // Only an EkwError is caught here. An exception of an unrelated type leaves the helper
            // and fails the whole test.
            EXPECT_EQ(e.ErrorCode(), 109);
        }
    }

    // Borrowed from Shower, which owns the panels; the pointers are valid until the base TearDown
    // frees it.
    std::vector<TGlassPanel*> Panels;
};

} // namespace

TEST_F(CutoutXmlTest, APlacedCutoutIsWrittenWithItsPositionAndEdge) {
    TCutout* cutout = Manual(Panels[1]->RightEdge(), 300, TOffsetPosition::opFromTop);
    cutout->SetDistinctLabelOffset(27);
    cutout->SetPositionLocked(true);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Cutout");
    cutout->ToXml(node);
    // The enumerations are stored as numbers, ManuallyPositioned as 0 and opFromTop as 3.
    // Renumbering them would change the meaning of designs already stored.
    EXPECT_EQ(node.AttributeAsInteger("Position"), 0);
    EXPECT_EQ(node.AttributeAsInteger("OffsetPosition"), 3);
    EXPECT_EQ(node.AttributeAsInteger("DistinctLabelOffset"), 27);
    EXPECT_TRUE(node.AttributeAsBoolean("PositionLocked"));
    // An edge is stored as a pair, its own index and that of its panel, and both are needed to
    // find it again.
    EXPECT_EQ(node.AttributeAsInteger("EdgeIndex"), Panels[1]->RightEdge()->Index());
    EXPECT_EQ(node.AttributeAsInteger("EdgeParentIndex"), Panels[1]->Index());
    EXPECT_FALSE(node.HasAttribute("AlignToCutoutIndex"));
    EXPECT_FALSE(node.ChildNamed("OffsetAmount").IsNil());

    // The copy is built on the same shower so that the stored indexes can be resolved. The edge
    // check below therefore expects the very same object, not just an equal one.
    TCutout copy(Shower.get());
    copy.FromXml(node);
    EXPECT_EQ(copy.Edge(), Panels[1]->RightEdge());
    EXPECT_EQ(copy.Position(), TCutoutPosition::ManuallyPositioned);
    EXPECT_EQ(copy.OffsetPosition(), TOffsetPosition::opFromTop);
    // The fixture measures in metric, so Value answers 300 and not the 11.81 inches stored beside
    // it.
    EXPECT_DOUBLE_EQ(copy.GetOffsetAmount().Value(), 300);
    // Labels count from 1 as A, so 26 is Z and 27 goes on with AA.
    EXPECT_EQ(copy.DistinctLabel(), "AA");
    EXPECT_TRUE(copy.PositionLocked());
    EXPECT_TRUE(copy.SameAsCutout(*cutout));
}

TEST_F(CutoutXmlTest, AZeroOffsetKeepsItsSide) {
    TCutout* cutout = Manual(Panels[0]->LeftEdge(), 0, TOffsetPosition::opFromBottom);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Cutout");
    cutout->ToXml(node);
    EXPECT_TRUE(node.ChildNamed("OffsetAmount").IsNil()) << "a zero value writes no element";
    TCutout copy(Shower.get());
    copy.FromXml(node);
    // The side has to come from the cutout's own attribute, because no OffsetAmount element exists
    // to carry it. Zero from the bottom is a real position, not an unset one.
    EXPECT_EQ(copy.OffsetPosition(), TOffsetPosition::opFromBottom);
    EXPECT_TRUE(copy.IsPositioned());
}

TEST_F(CutoutXmlTest, OlderAndPartialElementsRead) {
    // The indexes come from the live panel, so the handwritten elements below name an edge that
    // exists. The leading space lets the text be joined straight onto the attributes before it.
    const std::string edge = " EdgeIndex=\"" + std::to_string(Panels[0]->LeftEdge()->Index()) +
                             "\" EdgeParentIndex=\"" + std::to_string(Panels[0]->Index()) + "\"";
    {
        SCOPED_TRACE("no Position: not positioned whatever else is stored");
        TCutout cutout(Shower.get());
        ReadXml(
            cutout,
            "<Cutout Id=\"-1\" Index=\"1\" CutoutType=\"6\" InsetType=\"0\"" + edge +
                " AlignToCutoutIndex=\"4\"><OffsetAmount ValueImperial=\"1\" ValueMetric=\"25\"/></Cutout>");
        // The element carries a valid edge, an offset of 25 mm and an alignment to cutout 4, yet
        // all of them are dropped: the edge stays null, the offset 0 and the alignment index -1.
        EXPECT_EQ(cutout.Position(), TCutoutPosition::NotPositioned);
        EXPECT_EQ(cutout.Edge(), nullptr);
        EXPECT_EQ(cutout.StoredOffsetAmount().Value(), 0);
        EXPECT_EQ(cutout.AlignToCutoutIndex(), -1);
    }
    {
        SCOPED_TRACE("the older Offset child with its own Position");
        TCutout cutout(Shower.get());
        // Two attributes share the name Position: the one on Cutout says how it is placed (0,
        // manually), the one on Offset names the side (3, from the top). Since 10 inches would be
        // 254 mm, reading 250 shows that the metric value is taken as stored and not converted.
        ReadXml(cutout, "<Cutout Id=\"-1\" Index=\"1\" CutoutType=\"6\" InsetType=\"0\" Position=\"0\"" +
                            edge +
                            "><Offset Position=\"3\" ValueImperial=\"10\" ValueMetric=\"250\"/></Cutout>");
        EXPECT_EQ(cutout.Edge(), Panels[0]->LeftEdge());
        EXPECT_EQ(cutout.OffsetPosition(), TOffsetPosition::opFromTop);
        EXPECT_DOUBLE_EQ(cutout.GetOffsetAmount().Value(), 250);
        // Attributes that are absent here fall back to 0 and false instead of failing the read.
        EXPECT_EQ(cutout.DistinctLabelOffset(), 0);
        EXPECT_FALSE(cutout.PositionLocked());
    }
    {
        SCOPED_TRACE("an offset amount needs its side");
        TCutout cutout(Shower.get());
        // Here FromXml is called directly, so the conversion error itself arrives. Read through
        // the whole design, damage is expected as an EkwError with code 109.
        EXPECT_THROW(ReadXml(cutout,
                             "<Cutout Id=\"-1\" Index=\"1\" CutoutType=\"6\" InsetType=\"0\" Position=\"0\">"
                             "<OffsetAmount ValueImperial=\"1\" ValueMetric=\"25\"/></Cutout>"),
                     EConvertError);
    }
}

TEST_F(CutoutXmlTest, TheDesignKeepsItsManualCutoutsThroughItsText) {
    TCutout* first = Manual(Panels[0]->LeftEdge(), 300, TOffsetPosition::opFromTop);
    TCutout* second = Manual(Panels[1]->BottomEdge(), 200, TOffsetPosition::opFromLeft);
    // Replaces the manual position set by the helper, so that one text covers two kinds of
    // placement.
    second->SetPosition(TCutoutPosition::AlignToCentre);
    first->SetDistinctLabelOffset(1);
    const std::string text = Shower->ToString();
    auto copy = NewShower();
    copy->FromString(text);
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(copy->ManuallyAddedCutouts().Count(), 2);
    TCutout* read = copy->ManuallyAddedCutouts()[0];
    EXPECT_EQ(read->Parent(), static_cast<TkwBusinessObjectBase*>(copy.get()));
    // Panel and edge are compared with those of the copy: a cutout that was read must link into
    // its own design, not the one it was written from.
    EXPECT_EQ(read->Panel(), copy->Panels()[0]);
    EXPECT_EQ(read->Edge(), copy->Panels()[0]->LeftEdge());
    EXPECT_DOUBLE_EQ(read->GetOffsetAmount().Value(), 300);
    EXPECT_EQ(read->DistinctLabel(), "A");
    EXPECT_EQ(copy->ManuallyAddedCutouts()[1]->Position(), TCutoutPosition::AlignToCentre);
    EXPECT_EQ(copy->ManuallyAddedCutouts()[1]->Edge(), copy->Panels()[1]->BottomEdge());
    // The index must survive the round trip because alignments are stored by it.
    EXPECT_EQ(copy->ManuallyAddedCutouts()[1]->Index(), second->Index());
}

TEST_F(CutoutXmlTest, ADamagedCutoutFailsTheDesignsRead) {
    Manual(Panels[0]->LeftEdge(), 300, TOffsetPosition::opFromTop);
    // Written once while intact; every case then damages a single attribute of it, so a failure
    // points to that one check.
    const std::string text = Shower->ToString();
    struct TCase {
        const char* Name;
        std::function<void(TXmlNode)> Change;
    };
    const std::vector<TCase> cases = {
        {"a position outside its enumeration",
         [](TXmlNode ARoot) { NthCutout(ARoot, 0).SetAttribute("Position", 7); }},
        {"an offset side outside its enumeration",
         [](TXmlNode ARoot) { NthCutout(ARoot, 0).SetAttribute("OffsetPosition", 9); }},
        {"an inset type outside its enumeration",
         [](TXmlNode ARoot) { NthCutout(ARoot, 0).SetAttribute("InsetType", 5); }},
        {"a kind past the last one",
         [](TXmlNode ARoot) { NthCutout(ARoot, 0).SetAttribute("CutoutType", 24); }},
        {"an edge of a missing panel",
         [](TXmlNode ARoot) { NthCutout(ARoot, 0).SetAttribute("EdgeParentIndex", 42); }},
        {"a missing edge", [](TXmlNode ARoot) { NthCutout(ARoot, 0).SetAttribute("EdgeIndex", 42); }},
        {"an edge without its panel",
         [](TXmlNode ARoot) { NthCutout(ARoot, 0).RemoveAttribute("EdgeParentIndex"); }},
    };
    for (const TCase& c : cases) {
        // The assertions sit in a shared helper, so the trace is what tells which case failed.
        SCOPED_TRACE(c.Name);
        ExpectUnreadable(Tampered(text, c.Change));
    }
}

TEST_F(CutoutXmlTest, AlignmentsAreRelinkedAndLoopsFailTheRead) {
    // The part's cutouts join the design's references when the part joins the design.
    auto newPart = std::make_unique<TPart>();
    newPart->SetPartType(TPartType::ptGlassClamp);
    // Setting this part type is expected to give the part both a main and an adjacent cutout; the
    // test stops here if either is missing, as both are used next.
    ASSERT_NE(newPart->Cutout(), nullptr);
    ASSERT_NE(newPart->CutoutAdj(), nullptr);
    newPart->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
    newPart->CutoutAdj()->SetCutoutType(TCutoutType::ctHoleSingle);
    TPart* part = Shower->Parts().Add(std::move(newPart));
    ASSERT_EQ(Shower->PartCutoutReferences().Count(), 2);
    TCutout* main = part->Cutout();
    main->SetEdge(Panels[0]->RightEdge());
    main->SetOffsetAmount(TLength(400));
    main->SetOffsetPosition(TOffsetPosition::opFromTop);
    main->SetPosition(TCutoutPosition::ManuallyPositioned);
    TCutout* adjacent = part->CutoutAdj();
    adjacent->SetEdge(Panels[1]->LeftEdge());
    // The adjacent cutout follows the main one, which alone has a place of its own: 400 mm from
    // the top.
    adjacent->SetPosition(TCutoutPosition::AlignToAdjacent);
    // Deliberately given no side and no offset of its own, so whatever it answers after the read
    // must come from the main cutout.
    TCutout* manual = Manual(Panels[1]->RightEdge(), 0, TOffsetPosition::opNone);
    manual->SetAlignToCutout(main);
    manual->SetPosition(TCutoutPosition::AlignToCutout);
    const std::string text = Shower->ToString();

    auto copy = NewShower();
    copy->FromString(text);
    ASSERT_EQ(copy->ManuallyAddedCutouts().Count(), 1);
    TCutout* readManual = copy->ManuallyAddedCutouts()[0];
    ASSERT_NE(readManual->AlignToCutout(), nullptr);
    EXPECT_EQ(readManual->AlignToCutout()->Index(), main->Index());
    // The link must lead to the cutout object in the copy's own reference list, found by the
    // stored index.
    EXPECT_EQ(readManual->AlignToCutout(), copy->PartCutoutReferences().ItemByIndex(main->Index()));
    // Neither value was set on the manual cutout; opFromTop and 400 reach it through the alignment
    // to the main cutout.
    EXPECT_EQ(readManual->OffsetPosition(), TOffsetPosition::opFromTop);
    EXPECT_DOUBLE_EQ(readManual->GetOffsetAmount().Value(), 400);

    auto partCutout = [](TXmlNode ARoot, const char* AName) {
        std::vector<TXmlNode> found;
        CollectElements(ARoot.ChildNamed("Parts").IsNil() ? ARoot : ARoot, AName, found);
        return found.at(0);
    };
    // Taken from the original design; they match the stored text because indexes are kept when
    // writing.
    const int mainIndex = main->Index();
    const int adjacentIndex = adjacent->Index();
    struct TCase {
        const char* Name;
        std::function<void(TXmlNode)> Change;
    };
    // Each change closes a loop in which no cutout has a place of its own: main to itself, main to
    // adjacent and back through an index, and main and adjacent both set to follow each other.
    const std::vector<TCase> cases = {
        {"a cutout aligned to itself",
         [&](TXmlNode ARoot) {
             TXmlNode node = partCutout(ARoot, "Cutout");
             // Position 3 is the alignment to a cutout, which makes the index set next count.
             node.SetAttribute("Position", 3);
             node.SetAttribute("AlignToCutoutIndex", mainIndex);
         }},
        {"a main cutout aligned to its own adjacent one",
         [&](TXmlNode ARoot) {
             TXmlNode node = partCutout(ARoot, "Cutout");
             node.SetAttribute("Position", 3);
             node.SetAttribute("AlignToCutoutIndex", adjacentIndex);
         }},
        {"a main cutout aligned to the adjacent position",
         [&](TXmlNode ARoot) { partCutout(ARoot, "Cutout").SetAttribute("Position", 2); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectUnreadable(Tampered(text, c.Change));
    }
}

} // namespace vardell
