/*
 * Checks that a shower design survives being written as XML text and read back, and that a text
 * which cannot be read leaves things as they were. The fixtures build a design on Shower and store
 * its text in Text; a test reads that text, or a changed copy from Tampered, into showers of its
 * own. Text must therefore be filled before Tampered is called. Success is judged in two ways: by
 * comparing whole texts, which shows that values survived, and by comparing pointers, which shows
 * that the read objects refer to each other and not to the source design. Unreadable texts are
 * expected to raise EkwError with code 109, and ExpectUnreadable also frees the shower that
 * failed.
 */
#include "business/Corner.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Errors.h"
#include "core/Xml.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// The "TShower" element of a design's text form.
TXmlNode ShowerElement(const TXmlDocument& ADocument) {
    // The element is found by position and its name is not checked here, so helpers built on this
    // rely on "TShower" being the root's first child. The writing test checks the name once.
    return ADocument.DocumentElement().FirstChild();
}

// The n-th child element named AName of ANode.
TXmlNode NthChild(TXmlNode ANode, const std::string& AName, int AIndex) {
    // AIndex counts from zero and counts matching names only, because the increment sits behind
    // the && and is skipped for other elements. With AIndex 1 the first match compares 0 with 1
    // and moves on, and the second compares 1 with 1 and is returned.
    int found = 0;
    for (const TXmlNode& child : ANode.ChildNodes()) {
        if (child.NodeName() == AName && found++ == AIndex) {
            return child;
        }
    }
    // Too few matches give an empty node and no test failure, so a wrong index shows up only in
    // what the caller then does with the node.
    return {};
}

// Every element below ANode named AName whose attribute AAttribute is AValue, in document order.
void FindElements(TXmlNode ANode, const std::string& AName, const std::string& AAttribute,
                  const std::string& AValue, std::vector<TXmlNode>& AFound) {
    // ANode itself is not tested, only what lies below it. Matches are appended, so entries
    // already in AFound stay.
    for (const TXmlNode& child : ANode.ChildNodes()) {
        if (child.NodeName() == AName && child.AttributeText(AAttribute) == AValue) {
            AFound.push_back(child);
        }
        // The search goes into a child right after testing it, matched or not, which gives
        // document order and also finds matches nested inside other matches.
        FindElements(child, AName, AAttribute, AValue, AFound);
    }
}

// The one element below ANode named AName whose attribute AAttribute is AValue.
TXmlNode ElementWith(TXmlNode ANode, const std::string& AName, const std::string& AAttribute,
                     const std::string& AValue) {
    std::vector<TXmlNode> found;
    FindElements(ANode, AName, AAttribute, AValue, found);
    // EXPECT is used because ASSERT needs a function that returns void. A wrong count is recorded
    // as a failure and the code goes on with the first match, or with an empty node if there was
    // none.
    EXPECT_EQ(found.size(), 1u) << AName << " " << AAttribute << "=" << AValue;
    return found.empty() ? TXmlNode() : found.front();
}

// The names keep document order and repeats, so comparing the result with a list checks order and
// completeness at once.
std::vector<std::string> ChildNames(TXmlNode ANode) {
    std::vector<std::string> names;
    for (const TXmlNode& child : ANode.ChildNodes()) {
        names.push_back(child.NodeName());
    }
    return names;
}

// The fixture's shower is the design that is written; the tests read its text into designs of
// their own.
class ShowerXmlTest : public TShowerTest {
protected:
    // Side panel, left and right door under one double transom, and a return at 90 degrees,
    // with end, base and head measures, a part, a manual cutout and the design's settings.
    void BuildDesign() {
        // Panels holds the four panels of the chain, in the order side, left door, right door,
        // return. The transom's panel is created later and is not in this vector.
        Panels = AddPanels(
            *Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cReturn, cSquare}});
        {
            // The guard lives only to the end of this block, so it is gone before the stamp is set
            // and the text is written.
            TShowerUpdate update(Shower.get());
            // Without a left wall, the left measure stays the right wall's reference.
            Shower->SetLeftWall(false);
            // The transom's panel takes Index 3, between the two doors. The tests count on these
            // Index values: 1 side, 2 left door, 3 transom panel, 4 right door, 5 return.
            // Positions in Panels differ from them, for example Panels[2] is the right door with
            // Index 4.
            TransomPanel =
                AddTransom(*Shower, Panels[1], Panels[2], TTransomPanelPlace::AfterTheLeftDoor)->Panel();
            AddMeasure(*Shower, Panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
            std::vector<TTightMeasure*> bases;
            for (TGlassPanel* panel : Panels) {
                panel->BottomOverall().Assign(800);
                bases.push_back(AddMeasure(*Shower, panel->BottomEdge(), TKind::tmkBase, 800));
            }
            // The first three base measures are joined and the return's stays on its own, so a
            // reader can be checked both for finding the composite and for not stretching it over
            // the return.
            AddComposite(*Shower, TKind::tmkBase, {bases[0], bases[1], bases[2]});
            AddMeasure(*Shower, TransomPanel->LeftEdge(), TKind::tmkTransom, 300);
            AddMeasure(*Shower, Panels[1]->LeftEdge(), TKind::tmkDoor, 1900);
            AddMeasure(*Shower, Panels[3]->RightEdge(), TKind::tmkRight, 2000);
            auto* part = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
            part->SetPartType(TPartType::ptWallHinge);
            part->SetItemCode("WH-1");
            Shower->ManuallyAddedCutouts().Add(std::make_unique<TCutout>());
            Shower->SetTemplateId(12);
            // One name has a space and one has none, so the written attribute shows both the
            // quoted and the plain form.
            Shower->GlassTreatments() = {"Frosted", "Acid Etched"};
            Shower->Settings3D().SavedFocalLength = 42.5;
            Shower->PartFinish().SetId(3);
            Shower->PartFinish().SetFinishCode("CP");
            Shower->HeadSlope().AmountCalculated().SetOutageType(TOutageType::otHorzRise);
            // Assign takes the inch value and the metric value side by side. A quarter inch would
            // convert to 6.35, so finding 6 after reading shows that the metric value was carried
            // over and not worked out again from the inches.
            Shower->HeadSlope().AmountCalculated().Amount().Assign(0.25, 6);
            Shower->GlassHeader().SetOverrideLength(true);
            Shower->SetToCeiling(true);
            Shower->SetVoidMeasureSystem(TVoidMeasureSystem::vmExteriorGlass);
        }
        Shower->SetGlassStamp("ACME");
        // The text is taken last so that it includes the stamp. Changes made to Shower after this
        // call are not in Text.
        Text = Shower->ToString();
    }

    // The design's text with a change made to its "TShower" element.
    std::string Tampered(const std::function<void(TXmlNode)>& AChange) const {
        // Text is parsed anew on each call and is not altered, so changes do not add up from one
        // call to the next. A test that wants to change an already changed text has to store it in
        // Text first.
        TXmlDocument document = TXmlDocument::Parse(Text);
        AChange(ShowerElement(document));
        return document.ToString();
    }

    // Reading the text fails with error 109, and the design can still be freed.
    static void ExpectUnreadable(const std::string& AText, std::unique_ptr<TShower> AShower) {
        // The exception is caught by hand because both its code and its message are compared. An
        // exception of another type is not caught here and fails the test.
        try {
            AShower->FromString(AText);
            ADD_FAILURE() << "the design was read";
        } catch (const EkwError& e) {
            EXPECT_EQ(e.ErrorCode(), 109);
            EXPECT_EQ(e.Message(), "Error 109: Sorry, an error occurred reading that design.");
        }
        // A count of zero shows that an update begun by the read was also ended on the way out
        // through the exception.
        EXPECT_EQ(AShower->UpdateCount(), 0);
        // The helper owns the shower, so it is freed right here, inside the case that damaged it.
        // A half-linked chain that upset the destructor would show up under that case's name.
        AShower.reset();
    }

    // These pointers are borrowed from the design in Shower. A test that replaces Shower has to
    // fill them again before using them.
    std::vector<TGlassPanel*> Panels;
    // Set by BuildDesign alone, and null in tests that build their design another way.
    TGlassPanel* TransomPanel = nullptr;
    // The text that Tampered starts from. BuildDesign fills it, and tests with a design of their
    // own assign it themselves.
    std::string Text;
};

// --- Writing ----------------------------------------------------------------------------

TEST_F(ShowerXmlTest, TheDesignIsWrittenAsItsAttributesAndChildrenInOrder) {
    // The full lists of attribute and child names are compared in order, so adding, dropping or
    // moving one in the writer fails this test. Enumerations are expected as numbers and booleans
    // as words, for example vmExteriorGlass as "2" and the left wall as "false".
    BuildDesign();
    const TXmlDocument document = TXmlDocument::Parse(Text);
    EXPECT_EQ(document.DocumentElement().NodeName(), "DocumentData");
    const TXmlNode shower = ShowerElement(document);
    EXPECT_EQ(shower.NodeName(), "TShower");
    EXPECT_EQ(AttributeNames(shower),
              (std::vector<std::string>{"Configuration", "VoidMeasureSystem", "LeftWall", "RightWall",
                                        "ToCeiling", "TemplateId", "AutoHardware", "IsValid", "GlassStamp",
                                        "ShowerType", "GlassTreatments"}));
    EXPECT_EQ(ChildNames(shower),
              (std::vector<std::string>{"GlassProduct", "GlassHeader", "GlassPanels", "Transoms", "Junctions",
                                        "Parts", "PartSeries", "Cutouts", "TightMeasures", "HeadSlope",
                                        "Quote", "Price", "Alerts", "Settings3D", "PartCatalogueFinish"}));
    EXPECT_EQ(shower.AttributeText("Configuration"), "2");
    EXPECT_EQ(shower.AttributeText("VoidMeasureSystem"), "2");
    EXPECT_EQ(shower.AttributeText("LeftWall"), "false");
    EXPECT_EQ(shower.AttributeText("ToCeiling"), "true");
    EXPECT_EQ(shower.AttributeText("TemplateId"), "12");
    EXPECT_EQ(shower.AttributeText("GlassStamp"), "ACME");
    EXPECT_EQ(shower.AttributeText("ShowerType"), "0");
    EXPECT_EQ(shower.AttributeText("GlassTreatments"), "Frosted,\"Acid Etched\"");
}

// The template Id is cleared by hand, while the stamp and the treatments are simply not set in
// this test. A value that is absent must leave no attribute at all, since the reader treats an
// absent attribute differently from an empty one, as the stamp test shows.
TEST_F(ShowerXmlTest, OptionalAttributesAreLeftOutWhenTheyHaveNoValue) {
    Shower->SetTemplateId(std::nullopt);
    const TXmlDocument document = TXmlDocument::Parse(Shower->ToString());
    const TXmlNode shower = ShowerElement(document);
    EXPECT_FALSE(shower.HasAttribute("TemplateId"));
    EXPECT_FALSE(shower.HasAttribute("GlassStamp"));
    EXPECT_FALSE(shower.HasAttribute("GlassTreatments"));
}

// --- Reading ----------------------------------------------------------------------------

TEST_F(ShowerXmlTest, ReadingGivesTheSameDesignWithItsReferencesLinked) {
    BuildDesign();
    auto copy = NewShower();
    TCountingObserver observer;
    TCountingObserver selection;
    // Both observers are attached before the read, so a notification sent at any point during it
    // would be counted. The expected count is zero for each.
    copy->Attach(&observer);
    copy->AttachSelectedPanelChanged(&selection);

    copy->FromString(Text);

    // Equal texts cover the values that are written, but not whether references point at the right
    // objects. The pointer checks further down do that.
    EXPECT_EQ(copy->ToString(), Text);
    EXPECT_EQ(observer.Updates, 0);
    EXPECT_EQ(selection.Updates, 0);
    EXPECT_EQ(copy->UpdateCount(), 0);
    EXPECT_EQ(copy->TemplateId(), std::optional<int>(12));
    EXPECT_EQ(copy->GlassStamp(), std::optional<std::string>("ACME"));
    EXPECT_EQ(copy->GlassTreatments(), (std::vector<std::string>{"Frosted", "Acid Etched"}));
    EXPECT_FALSE(copy->LeftWall());
    EXPECT_EQ(copy->VoidMeasureSystem(), TVoidMeasureSystem::vmExteriorGlass);
    EXPECT_EQ(copy->Settings3D().SavedFocalLength, 42.5);
    EXPECT_EQ(copy->PartFinish().FinishCode(), "CP");
    EXPECT_EQ(copy->HeadSlope().AmountCalculated().Amount().ValueMetric(), 6);
    EXPECT_TRUE(copy->GlassHeader().OverrideLength());
    EXPECT_EQ(copy->ManuallyAddedCutouts().Count(), 1);

    // The chain, the transom and the measures refer to the copy's own objects.
    TShowerGlassPanelList& panels = copy->Panels();
    // This stops the test on a wrong count, because the panels fetched next are dereferenced.
    ASSERT_EQ(panels.Count(), 5);
    // ItemBy looks a panel up by its Index, which starts at 1, whereas the square brackets used on
    // other lists here take a position starting at 0.
    TGlassPanel* side = panels.ItemBy(1);
    TGlassPanel* leftDoor = panels.ItemBy(2);
    TGlassPanel* transomPanel = panels.ItemBy(3);
    TGlassPanel* rightDoor = panels.ItemBy(4);
    TGlassPanel* ret = panels.ItemBy(5);
    ASSERT_TRUE(side && leftDoor && transomPanel && rightDoor && ret);
    EXPECT_EQ(copy->ExtremeLeftPanel(), side);
    EXPECT_EQ(side->Next(), leftDoor);
    // The chain passes over the transom's panel: after the left door with Index 2 comes the right
    // door with Index 4.
    EXPECT_EQ(leftDoor->Next(), rightDoor);
    EXPECT_EQ(rightDoor->Next(), ret);
    EXPECT_EQ(ret->Prev(), rightDoor);
    // Four panels in the chain have three junctions, so position 2 is the one between the right
    // door and the return. The return was added with cSquare, hence 90 degrees.
    EXPECT_EQ(copy->Junctions()[2]->Angle(), 90);
    ASSERT_EQ(copy->Transoms().Count(), 1);
    const TTransom* transom = copy->Transoms()[0];
    EXPECT_EQ(transom->Panel(), transomPanel);
    EXPECT_EQ(transom->LeftDoor(), leftDoor);
    EXPECT_EQ(transom->RightDoor(), rightDoor);
    EXPECT_TRUE(leftDoor->IsTransomLeftDoor());
    ASSERT_NE(copy->GetMeasure(side->LeftEdge(), TKind::tmkLeft), nullptr);
    EXPECT_EQ(copy->GetMeasure(side->LeftEdge(), TKind::tmkLeft)->Length().ValueMetric(), 2000);
    EXPECT_NE(copy->GetMeasure(transomPanel->LeftEdge(), TKind::tmkTransom), nullptr);
    EXPECT_NE(copy->GetMeasure(ret->RightEdge(), TKind::tmkRight), nullptr);
    // The composite is looked up through the edge of one of its members. The left door leads to
    // all three joined base measures, and the return, which was left out of the join, leads to
    // none.
    TCompositeTightMeasure* base = copy->GetComposite(leftDoor->BottomEdge());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Measures().Count(), 3);
    EXPECT_EQ(copy->GetComposite(ret->BottomEdge()), nullptr);
    // Nothing is left waiting to be linked.
    for (const auto& junction : copy->Junctions()) {
        // The index read from the text is an optional that has to be empty once the link is made.
        // A value still present would mean that this reference was not resolved.
        EXPECT_FALSE(junction->LeftPanelIndexRead().has_value());
    }
    for (const auto& panel : panels) {
        EXPECT_FALSE(panel->RightJunctionIndexRead().has_value());
    }
    EXPECT_FALSE(transom->PanelIndexRead().has_value());
    // The extreme left panel is selected, silently.
    EXPECT_EQ(copy->SelectedPanel(), side);
    // The observers are declared after the copy and so are destroyed before it. Detaching them
    // first keeps the copy from holding pointers to objects that no longer exist.
    copy->Detach(&observer);
    copy->DetachSelectedPanelChanged(&selection);
}

TEST_F(ShowerXmlTest, ReadingReplacesTheDesignAShowerHeld) {
    BuildDesign();
    auto other = NewShower();
    // Six panels are more than the five that get assigned, so a panel left over from the old
    // design would show in the count as well as in the text.
    AddPanels(*other, {{cSide, cInline},
                       {cSide, cInline},
                       {cSide, cInline},
                       {cSide, cInline},
                       {cSide, cInline},
                       {cSide, cInline}});
    AddMeasure(*other, other->Panels()[0]->LeftEdge(), TKind::tmkLeft, 100);
    // Assign is expected to give the very text that the source writes, so it counts here as
    // another way of reading a design.
    other->Assign(Shower.get());
    EXPECT_EQ(other->ToString(), Text);
    EXPECT_EQ(other->Panels().Count(), 5);
}

TEST_F(ShowerXmlTest, NothingOfTheDesignAShowerHeldOutlivesReadingAnother) {
    // The design held has a slider kit, which the text read has not: it does not carry over.
    BuildDesign();
    auto live = NewShower();
    AddPanels(*live, {{cSide, cInline}, {cLeftDoor, cSquare}});
    live->PartSeries().SetSliderKitId(42);
    // Reading its own text first means that the slider kit has also come in through a read, not
    // just through the setter.
    live->FromString(live->ToString());
    // The kit has to be there at this point. Otherwise finding none after the next read would
    // prove nothing.
    ASSERT_EQ(live->PartSeries().SliderKitId(), std::optional<int>(42));

    live->FromString(Text);

    auto fresh = NewShower();
    fresh->FromString(Text);
    EXPECT_EQ(live->PartSeries().SliderKitId(), std::nullopt);
    // Comparing with a shower that held nothing before catches any written value that was carried
    // over, not only the slider kit.
    EXPECT_EQ(live->ToString(), fresh->ToString());
}

TEST_F(ShowerXmlTest, TheTemplateIdStaysWhenItIsNotStored) {
    Shower->SetTemplateId(std::nullopt);
    Text = Shower->ToString();
    auto copy = NewShower();
    copy->FromString(Text);
    // The source has no template Id and its text names none, so the -1 cannot have come from the
    // design that was read.
    EXPECT_EQ(copy->TemplateId(), std::optional<int>(-1));
}

TEST_F(ShowerXmlTest, AMissingStampIsInferredFromThePanels) {
    struct TCase {
        std::vector<std::optional<std::string>> Stamps;
        std::optional<std::string> Expected;
    };
    // The cases agree with a vote among the panels in which a panel without a stamp also votes.
    // "A" twice against one without gives "A", and one "A" against two without gives none. At one
    // against one the stamp wins. A design with no panels yields an empty string, which is not the
    // same as no stamp.
    const std::vector<TCase> cases = {
        {{"A", "A", std::nullopt}, "A"},
        {{"A", std::nullopt, std::nullopt}, std::nullopt},
        {{"A", std::nullopt}, "A"},
        {{"A", "B", "B", std::nullopt}, "B"},
        {{std::nullopt, std::nullopt}, std::nullopt},
        {{}, std::string()},
    };
    for (const TCase& c : cases) {
        // A new shower for each case keeps the panels of earlier cases out of the vote. The stamps
        // are set on panels and not on the design, so the text has no design stamp and the reader
        // has to infer it.
        Shower = NewShower();
        for (const auto& stamp : c.Stamps) {
            Shower->AddPanel(cSide, cInline)->SetGlassStamp(stamp);
        }
        Text = Shower->ToString();
        auto copy = NewShower();
        copy->FromString(Text);
        EXPECT_EQ(copy->GlassStamp(), c.Expected) << c.Stamps.size();
    }
}

TEST_F(ShowerXmlTest, ADesignWithoutAShowerTypeIsASwingDesignAndASliderLosesItsCushionClearances) {
    Shower->SetShowerType(TShowerType::stSlider);
    Text = Shower->ToString();
    auto slider = NewShower();
    // The clearance belongs to the shared defaults and not to the design. It is set after the
    // slider was written and the reading shower created, so the zero found below is due to the
    // read.
    Defaults->GetClearances()->GetDoorHandleSide().Assign(0.25, 6);
    slider->FromString(Text);
    EXPECT_TRUE(slider->IsSlider());
    EXPECT_EQ(Defaults->GetClearances()->GetDoorHandleSide().ValueMetric(), 0);

    Text = Tampered([](TXmlNode AShower) { AShower.RemoveAttribute("ShowerType"); });
    auto swing = NewShower();
    // The shower starts as a slider, so ending up as a swing design shows that a missing type is
    // actively set and not just left alone. The clearance is given its 6 again after this call,
    // which leaves the read as the one thing that could still clear it.
    swing->SetShowerType(TShowerType::stSlider);
    Defaults->GetClearances()->GetDoorHandleSide().Assign(0.25, 6);
    swing->FromString(Text);
    EXPECT_FALSE(swing->IsSlider());
    EXPECT_EQ(Defaults->GetClearances()->GetDoorHandleSide().ValueMetric(), 6);
}

TEST_F(ShowerXmlTest, GlassTreatmentsTravelAsCommaText) {
    // The four names cover a plain word, a space, a comma and a quote. A name with any of the last
    // three is wrapped in quotes, and quotes inside it are doubled, so say "hi" becomes "say
    // ""hi""" in the attribute.
    Shower->GlassTreatments() = {"Frosted", "Acid Etched", "a,b", "say \"hi\""};
    Text = Shower->ToString();
    const TXmlDocument document = TXmlDocument::Parse(Text);
    EXPECT_EQ(ShowerElement(document).AttributeText("GlassTreatments"),
              "Frosted,\"Acid Etched\",\"a,b\",\"say \"\"hi\"\"\"");
    auto copy = NewShower();
    copy->FromString(Text);
    EXPECT_EQ(copy->GlassTreatments(), Shower->GlassTreatments());

    struct TCase {
        const char* Text;
        std::vector<std::string> Expected;
    };
    const std::string written = Text;
    // Reading accepts more than writing produces. A space separates entries as a comma does, and
    // spaces around an entry are dropped, so "One, Two" and "One Two" both give two names. A
    // trailing comma or two commas in a row give an empty entry, and a bare pair of quotes gives
    // one empty entry.
    for (const TCase& c :
         {TCase{"One, Two", {"One", "Two"}}, TCase{"One Two", {"One", "Two"}}, TCase{"x,", {"x", ""}},
          TCase{"a,,b", {"a", "", "b"}}, TCase{"\"\"", {""}}, TCase{"  \"q r\"  ,s", {"q r", "s"}}}) {
        Text = written;
        const std::string tampered =
            Tampered([&](TXmlNode AShower) { AShower.SetAttribute("GlassTreatments", c.Text); });
        copy = NewShower();
        copy->FromString(tampered);
        EXPECT_EQ(copy->GlassTreatments(), c.Expected) << c.Text;
    }
}

TEST_F(ShowerXmlTest, AnOlderDesignGetsItsRakeCornerSizesFromItsMeasures) {
    Panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    TGlassPanel* raked = Panels[1];
    raked->TopLeftCorner()->SetCornerType(TCornerType::Rake);
    raked->TopRightCorner()->SetCornerType(TCornerType::Rake);
    TEdge* leftRake = raked->Edges().ItemByType(TEdgeType::etRakeLeft);
    TEdge* rightRake = raked->Edges().ItemByType(TEdgeType::etRakeRight);
    // The vertical measure stands for the corner's height and the horizontal one for its width.
    // The left corner has no stored size and should read as height 150 and width 100.
    AddMeasure(*Shower, leftRake, TKind::tmkRakeLeftVert, 150);
    AddMeasure(*Shower, leftRake, TKind::tmkRakeLeftHorz, 100);
    AddMeasure(*Shower, rightRake, TKind::tmkRakeRightVert, 120);
    AddMeasure(*Shower, rightRake, TKind::tmkRakeRightHorz, 90);
    // A size that is stored is kept.
    raked->TopRightCorner()->TightWidth().Assign(3, 80);
    Text = Shower->ToString();

    auto copy = NewShower();
    copy->FromString(Text);
    const TGlassPanel* read = copy->Panels().ItemBy(2);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TopLeftCorner()->TightHeight().ValueMetric(), 150);
    EXPECT_EQ(read->TopLeftCorner()->TightWidth().ValueMetric(), 100);
    EXPECT_EQ(read->TopRightCorner()->TightHeight().ValueMetric(), 120);
    EXPECT_EQ(read->TopRightCorner()->TightWidth().ValueMetric(), 80);
}

TEST_F(ShowerXmlTest, AnOlderDesignWhosePanelsKeepNoJunctionReferencesIsLinkedFromItsJunctions) {
    BuildDesign();
    Text = Tampered([](TXmlNode AShower) {
        // The loop variable is a copy of the node handle, not of the element, so removing the
        // attributes changes the document itself.
        for (TXmlNode panel : AShower.ChildNamed("GlassPanels").ChildNodes()) {
            panel.RemoveAttribute("LeftJunctionIndex");
            panel.RemoveAttribute("RightJunctionIndex");
        }
    });
    auto copy = NewShower();
    copy->FromString(Text);
    // The comparison is with the source design because Text has been replaced by the older form.
    // Equality shows that the junction references were restored on the panels and are written
    // again.
    EXPECT_EQ(copy->ToString(), Shower->ToString());
    EXPECT_EQ(copy->Panels().ItemBy(4)->Next(), copy->Panels().ItemBy(5));
}

TEST_F(ShowerXmlTest, TheOlderMitreLabelIsCorrectedOnEveryPanel) {
    Panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    // Two panels are set up alike, so a correction that stopped after the first one would be
    // noticed.
    for (TGlassPanel* panel : Panels) {
        TEdge* edge = panel->TopEdge();
        edge->SetOverrideMitre(true);
        edge->SetMitre(45);
        edge->FinishType()->SetPrintLabel("FP");
    }
    Text = Shower->ToString();
    auto copy = NewShower();
    copy->FromString(Text);
    for (const auto& panel : copy->Panels()) {
        EXPECT_EQ(panel->TopEdge()->FinishType()->PrintLabel(), "{1} Polished {2}");
    }
}

// The older form keeps the calculated head slope as an outage in "HeadSlope" and the entered
// one beside it in "HeadSlopeEntered".
TEST_F(ShowerXmlTest, TheOlderHeadSlopeFormIsReadFromItsTwoOutages) {
    Text = Shower->ToString();
    // Builds the older form from Text, so Text has to hold a design in the current form whenever
    // this is called. The metric amount is given and the inches follow from it, for example 10
    // becomes about 0.394.
    auto olderForm = [this](TOutageType ACalculatedType, double ACalculated, bool AWithEntered) {
        return Tampered([&](TXmlNode AShower) {
            // The current element goes first, because the outage added next bears the same name
            // and two of them would leave it open which one is read. The new element ends up
            // behind the other children, so it has to be found by name.
            AShower.ChildNamed("HeadSlope").Remove();
            TOutage calculated;
            calculated.SetOutageType(ACalculatedType);
            calculated.Amount().Assign(ACalculated / 25.4, ACalculated);
            calculated.ToXml(AShower.AddChild("HeadSlope"));
            // The second outage is what marks the older form. Without it the same "HeadSlope"
            // element is taken for the current form.
            if (AWithEntered) {
                TOutage entered;
                entered.SetOutageType(TOutageType::otHorzFall);
                entered.Amount().Assign(0.25, 6);
                entered.ToXml(AShower.AddChild("HeadSlopeEntered"));
            }
        });
    };
    struct TCase {
        TOutageType Type;
        double Amount;
    };
    for (const TCase& c : {TCase{TOutageType::otHorzRise, 10}, TCase{TOutageType::otHorzFall, 4},
                           TCase{TOutageType::otNone, 0}}) {
        auto copy = NewShower();
        // The shower starts with a rise of 25.4, a value that none of the cases expects. Without
        // it, the case of no outage and amount 0 might pass even if the read had changed nothing.
        copy->HeadSlope().AmountCalculated().SetOutageType(TOutageType::otHorzRise);
        copy->HeadSlope().AmountCalculated().Amount().Assign(1, 25.4);
        copy->FromString(olderForm(c.Type, c.Amount, true));
        EXPECT_EQ(copy->HeadSlope().AmountCalculated().OutageType(), c.Type) << c.Amount;
        EXPECT_EQ(copy->HeadSlope().AmountCalculated().Amount().ValueMetric(), c.Amount);
        // Written again, it is in the current form and reads back the same.
        const TXmlDocument written = TXmlDocument::Parse(copy->ToString());
        EXPECT_TRUE(ShowerElement(written).ChildNamed("HeadSlopeEntered").IsNil());
        auto again = NewShower();
        again->FromString(copy->ToString());
        EXPECT_EQ(again->HeadSlope().AmountCalculated().OutageType(), c.Type);
        EXPECT_EQ(again->HeadSlope().AmountCalculated().Amount().ValueMetric(), c.Amount);
    }
    // Without "HeadSlopeEntered" the same element is no head slope of the current form: it has
    // no "AmountCalculated", so the calculated value reads as none.
    auto current = NewShower();
    current->FromString(olderForm(TOutageType::otHorzRise, 10, false));
    EXPECT_EQ(current->HeadSlope().AmountCalculated().OutageType(), TOutageType::otNone);

    // The older form needs both outages to be sound, and "HeadSlope" to be there.
    const std::string older = olderForm(TOutageType::otHorzRise, 10, true);
    // From here on Tampered starts from the older form. The helper olderForm must not be called
    // after this, since it would add a second "HeadSlopeEntered".
    Text = older;
    ExpectUnreadable(Tampered([](TXmlNode AShower) { AShower.ChildNamed("HeadSlope").Remove(); }),
                     NewShower());
    ExpectUnreadable(Tampered([](TXmlNode AShower) {
                         AShower.ChildNamed("HeadSlopeEntered").RemoveAttribute("OutageType");
                     }),
                     NewShower());
    ExpectUnreadable(Tampered([](TXmlNode AShower) {
                         AShower.ChildNamed("HeadSlope").SetAttribute("OutageType", "rise");
                     }),
                     NewShower());
}

// --- Damaged designs ----------------------------------------------------------------------

TEST_F(ShowerXmlTest, ADamagedDesignFailsWithError109) {
    BuildDesign();
    // The helpers take positions from zero, while the attributes hold Index values from one. In
    // the intact design junction 0 joins panels 1 and 2, junction 1 joins 2 and 4, and junction 2
    // joins 4 and 5. The changes below are easiest to follow against this layout.
    auto junction = [](TXmlNode AShower, int AIndex) {
        return NthChild(AShower.ChildNamed("Junctions"), "Junction", AIndex);
    };
    auto panel = [](TXmlNode AShower, int AIndex) {
        return NthChild(AShower.ChildNamed("GlassPanels"), "GlassPanel", AIndex);
    };
    // The panels' own junction references left out, as an older design stores them, so that
    // only the junctions tell the chain.
    auto withoutPanelJunctions = [](TXmlNode AShower) {
        for (TXmlNode panelNode : AShower.ChildNamed("GlassPanels").ChildNodes()) {
            panelNode.RemoveAttribute("LeftJunctionIndex");
            panelNode.RemoveAttribute("RightJunctionIndex");
        }
    };
    struct TCase {
        const char* Name;
        std::function<void(TXmlNode)> Change;
    };
    // Each change breaks one rule of the intact design. For example, setting the left panel of
    // junction 2 to Index 2 makes it claim the right side of the left door, which junction 1
    // already holds. Some lambdas capture the helpers above by reference, so the list must not
    // outlive this function.
    const std::vector<TCase> cases = {
        {"a 3D setting that is no number",
         [](TXmlNode AShower) { AShower.ChildNamed("Settings3D").SetAttribute("SavedRotationX", "abc"); }},
        {"no head slope", [](TXmlNode AShower) { AShower.ChildNamed("HeadSlope").Remove(); }},
        {"no left wall", [](TXmlNode AShower) { AShower.RemoveAttribute("LeftWall"); }},
        {"a configuration outside its enumeration",
         [](TXmlNode AShower) { AShower.SetAttribute("Configuration", 9); }},
        {"a shower type outside its enumeration",
         [](TXmlNode AShower) { AShower.SetAttribute("ShowerType", 2); }},
        {"a panel type outside its enumeration",
         [&](TXmlNode AShower) { panel(AShower, 0).SetAttribute("PanelType", 99); }},
        {"two panels with one Index", [&](TXmlNode AShower) { panel(AShower, 1).SetAttribute("Index", 1); }},
        {"a panel without its left edge",
         [&](TXmlNode AShower) { NthChild(panel(AShower, 0).ChildNamed("Edges"), "Edge", 0).Remove(); }},
        {"a junction naming no panel",
         [&](TXmlNode AShower) { junction(AShower, 1).SetAttribute("LeftPanelIndex", 42); }},
        {"a junction without its right panel",
         [&](TXmlNode AShower) { junction(AShower, 0).RemoveAttribute("RightPanelIndex"); }},
        {"a junction joining a transom panel",
         [&](TXmlNode AShower) { junction(AShower, 1).SetAttribute("LeftPanelIndex", 3); }},
        {"two junctions claiming one side",
         [&](TXmlNode AShower) { junction(AShower, 2).SetAttribute("LeftPanelIndex", 2); }},
        {"a junction chain that loops",
         [&](TXmlNode AShower) {
             // With the panels' own references still there, the text would also contradict itself
             // on who joins whom. Taking them out leaves the loop from 1 to 2 to 4 and back to 1
             // as the thing to be detected.
             withoutPanelJunctions(AShower);
             junction(AShower, 2).SetAttribute("RightPanelIndex", 1);
         }},
        {"junctions out of chain order",
         [&](TXmlNode AShower) {
             TXmlNode second = junction(AShower, 1);
             // The junctions now come as 1 to 2, 4 to 5, 2 to 4. Each is sound by itself, and the
             // fault is purely in their order.
             second.Raw().parent().append_move(second.Raw());
         }},
        {"a chain that does not start at its end",
         [&](TXmlNode AShower) {
             TXmlNode first = junction(AShower, 0);
             // With the first junction moved to the end, the list begins at the left door,
             // although the side panel stands to the left of it.
             first.Raw().parent().append_move(first.Raw());
         }},
        {"a panel off the chain",
         [&](TXmlNode AShower) {
             withoutPanelJunctions(AShower);
             // The return is left with no junction, and as its own references are gone too,
             // nothing connects it to the chain. The next case removes the same junction but keeps
             // the references, so there the panels name a junction that does not exist.
             junction(AShower, 2).Remove();
         }},
        {"a panel whose junction is gone", [&](TXmlNode AShower) { junction(AShower, 2).Remove(); }},
        {"a panel disagreeing with its junction",
         [&](TXmlNode AShower) { panel(AShower, 0).SetAttribute("RightJunctionIndex", 3); }},
        {"a transom on a panel that is no transom panel",
         [](TXmlNode AShower) {
             // Index 1 is the side panel, which exists but is of the wrong kind to carry a
             // transom.
             NthChild(AShower.ChildNamed("Transoms"), "Transom", 0).SetAttribute("PanelIndex", 1);
         }},
        {"a transom naming no panel",
         [](TXmlNode AShower) {
             NthChild(AShower.ChildNamed("Transoms"), "Transom", 0).SetAttribute("LeftDoorIndex", 77);
         }},
        {"a transom over a transom panel",
         [](TXmlNode AShower) {
             // Index 3 is the transom's own panel, which cannot serve as one of the doors below
             // it.
             NthChild(AShower.ChildNamed("Transoms"), "Transom", 0).SetAttribute("RightDoorIndex", 3);
         }},
        {"two transoms on one panel",
         [](TXmlNode AShower) {
             TXmlNode transoms = AShower.ChildNamed("Transoms");
             // The copy keeps every index of the original, so both transoms name the panel with
             // Index 3.
             transoms.Raw().append_copy(NthChild(transoms, "Transom", 0).Raw());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new shower and an intact starting text, so one damage cannot hide or
        // cause another.
        ExpectUnreadable(Tampered(c.Change), NewShower());
    }
    // These two fail before there is any design to read: the first is not well-formed XML, and the
    // second has a root without a "TShower" element.
    ExpectUnreadable("<DocumentData><TShower", NewShower());
    ExpectUnreadable("<DocumentData/>", NewShower());
}

TEST_F(ShowerXmlTest, AHeadGapStandsOnAGapPanelAndNoOtherTransomDoes) {
    Panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    {
        TShowerUpdate update(Shower.get());
        TGlassPanel* gap = AddUnjoinedPanel(*Shower, cGap, 2);
        TTransom* transom = Shower->Transoms().Add(std::make_unique<TTransom>(Shower.get()));
        transom->SetTransomType(TTransomType::HeadGap);
        transom->SetPanel(gap);
        // Only the left door is set, so this also covers a transom that has no right door.
        transom->SetLeftDoor(Panels[1]);
    }
    Text = Shower->ToString();

    auto copy = NewShower();
    // A failed read ends the test here, because the checks below use the transom that was read.
    ASSERT_NO_THROW(copy->FromString(Text));
    ASSERT_EQ(copy->Transoms().Count(), 1);
    const TTransom* read = copy->Transoms()[0];
    ASSERT_NE(read->Panel(), nullptr);
    EXPECT_TRUE(read->Panel()->IsGap());
    EXPECT_EQ(read->LeftDoor(), copy->Panels().ItemBy(2));
    EXPECT_EQ(copy->ToString(), Text);

    // Just the transom's type changes while its panel stays a gap panel. The text was readable
    // with the head gap type, so the refusal comes from the pairing of type and panel.
    for (const int type : {2, 3}) {
        SCOPED_TRACE(type);
        ExpectUnreadable(
            Tampered([type](TXmlNode AShower) {
                NthChild(AShower.ChildNamed("Transoms"), "Transom", 0).SetAttribute("TransomType", type);
            }),
            NewShower());
    }
}

TEST_F(ShowerXmlTest, AShowerThatFailedToReadCanBeFreedOrReadAgain) {
    BuildDesign();
    // The failure comes late, after panels, junctions and transoms have been read and linked.
    const std::string damaged = Tampered(
        [](TXmlNode AShower) { AShower.ChildNamed("Settings3D").SetAttribute("SavedRotationX", "abc"); });
    auto shower = NewShower();
    // The shower holds panels of its own before the failing read, so both the failed and the later
    // successful read have to deal with an existing design.
    AddPanels(*shower, {{cSide, cInline}, {cSide, cInline}});
    EXPECT_THROW(shower->FromString(damaged), EkwError);
    shower->FromString(Text);
    EXPECT_EQ(shower->ToString(), Text);

    // A chain broken on reading is never followed by freeing.
    const std::string looped = Tampered([](TXmlNode AShower) {
        // The return's place is taken by the side panel, so the right door with Index 4 is
        // followed by Index 1 again. The panels keep their own references here, unlike in the
        // looping case of the damaged designs.
        NthChild(AShower.ChildNamed("Junctions"), "Junction", 2).SetAttribute("RightPanelIndex", 1);
    });
    EXPECT_THROW(shower->FromString(looped), EkwError);
    // Freed explicitly so that the destructor runs as a step of the test, right after the loop was
    // refused.
    shower.reset();
}

// --- A failed read keeps the design ------------------------------------------------------

TEST_F(ShowerXmlTest, AReadThatFailsLeavesTheLiveDesignAsItWas) {
    BuildDesign();
    struct TCase {
        const char* Name;
        std::string Text;
    };
    // The texts fail at different stages: in the XML parser, at the missing design element, at a
    // late setting after the panels were linked, at a required child, and while the chain is
    // linked. The design has to come through unchanged whichever stage is reached.
    const std::vector<TCase> cases = {
        {"malformed XML", "<DocumentData><TShower"},
        {"no design element", "<DocumentData/>"},
        {"a failure after the panels were read and linked", Tampered([](TXmlNode AShower) {
             AShower.ChildNamed("Settings3D").SetAttribute("SavedRotationX", "abc");
         })},
        {"no head slope", Tampered([](TXmlNode AShower) { AShower.ChildNamed("HeadSlope").Remove(); })},
        {"a junction chain that loops", Tampered([](TXmlNode AShower) {
             NthChild(AShower.ChildNamed("Junctions"), "Junction", 2).SetAttribute("RightPanelIndex", 1);
         })},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto live = NewShower();
        // The pointers are kept so that the objects themselves can be compared later. A design
        // rebuilt from its old text would look the same when written and still leave these
        // pointers useless.
        const std::vector<TGlassPanel*> panels = AddPanels(*live, {{cSide, cInline}, {cLeftDoor, cSquare}});
        const TTightMeasure* wall = AddMeasure(*live, panels[0]->LeftEdge(), TKind::tmkLeft, 1950);
        live->SetTemplateId(7);
        // The second panel is selected on purpose. A read that succeeds selects the extreme left
        // panel, so a selection touched by the failed read would be noticed.
        live->SetSelectedPanel(panels[1]);
        const std::string before = live->ToString();
        TCountingObserver observer;
        // Attached after the design is complete and its text has been taken, so the building steps
        // are not counted and zero means that the failed read was silent.
        live->Attach(&observer);

        try {
            live->FromString(c.Text);
            ADD_FAILURE() << "the design was read";
        } catch (const EkwError& e) {
            EXPECT_EQ(e.ErrorCode(), 109);
            EXPECT_EQ(e.Message(), "Error 109: Sorry, an error occurred reading that design.");
        }
        EXPECT_EQ(live->ToString(), before);
        // The design's own objects are the ones it held, so nothing that points at them dangles.
        ASSERT_EQ(live->Panels().Count(), 2);
        EXPECT_EQ(live->Panels()[0], panels[0]);
        EXPECT_EQ(live->ExtremeLeftPanel()->Next(), panels[1]);
        // IndexOf gives -1 for an object that is not in the list, so any position from 0 up means
        // that the same measure is still held.
        EXPECT_GE(live->TightMeasures().IndexOf(wall), 0);
        EXPECT_EQ(wall->StoredLength().ValueMetric(), 1950);
        EXPECT_EQ(live->SelectedPanel(), panels[1]);
        EXPECT_EQ(live->UpdateCount(), 0);
        EXPECT_EQ(observer.Updates, 0);
        live->Detach(&observer);

        // The design still takes a sound text afterwards.
        live->FromString(Text);
        EXPECT_EQ(live->ToString(), Text);

        // A design without panels, whose template Id, stamp and treatments a read would keep
        // or infer when the text has none.
        auto empty = NewShower();
        empty->SetTemplateId(std::nullopt);
        empty->SetGlassStamp(std::nullopt);
        empty->SetVoidMeasureSystem(TVoidMeasureSystem::vmCentreline);
        empty->Settings3D().SavedFocalLength = 7.5;
        const std::string emptyBefore = empty->ToString();
        EXPECT_THROW(empty->FromString(c.Text), EkwError);
        EXPECT_EQ(empty->ToString(), emptyBefore);
        // A completed read of a design without panels or a stored stamp infers an empty string as
        // the stamp. Finding no stamp here therefore also rules out that the old state was put
        // back by reading its own text.
        EXPECT_EQ(empty->TemplateId(), std::nullopt);
        EXPECT_EQ(empty->GlassStamp(), std::nullopt);
        EXPECT_TRUE(empty->GlassTreatments().empty());
        EXPECT_EQ(empty->UpdateCount(), 0);
        empty->FromString(Text);
        EXPECT_EQ(empty->ToString(), Text);
    }
}

TEST_F(ShowerXmlTest, AnAssignThatFailsLeavesTheTargetAsItWas) {
    BuildDesign();
    // Two panels with one Index: the source writes a text that cannot be linked.
    Panels[2]->SetIndex(Panels[1]->Index());
    auto target = NewShower();
    AddPanels(*target, {{cSide, cInline}, {cSide, cInline}, {cReturn, cSquare}});
    // The stamp and the three panels both differ from the source, which has "ACME" and five
    // panels, so a partial assignment would change the text of the target.
    target->SetGlassStamp("KEEP");
    const std::string before = target->ToString();
    try {
        target->Assign(Shower.get());
        ADD_FAILURE() << "the design was assigned";
    } catch (const EkwError& e) {
        EXPECT_EQ(e.ErrorCode(), 109);
    }
    EXPECT_EQ(target->ToString(), before);
    EXPECT_EQ(target->Panels().Count(), 3);
    EXPECT_EQ(target->UpdateCount(), 0);
}

TEST_F(ShowerXmlTest, ASliderThatFailsToReadLeavesTheCushionClearancesOfTheDefaults) {
    Shower->SetShowerType(TShowerType::stSlider);
    Text = Shower->ToString();
    // The damaged setting fails late, as the tests above use it, and the design type is a slider,
    // for which a successful read clears the clearance in the defaults.
    const std::string damaged = Tampered(
        [](TXmlNode AShower) { AShower.ChildNamed("Settings3D").SetAttribute("SavedRotationX", "abc"); });
    auto live = NewShower();
    Defaults->GetClearances()->GetDoorHandleSide().Assign(0.25, 6);
    EXPECT_THROW(live->FromString(damaged), EkwError);
    // The defaults lie outside the design, so keeping the design unchanged is not enough: the
    // clearance may be cleared only once the read has succeeded. The undamaged text at the end
    // shows that it is then really cleared.
    EXPECT_EQ(Defaults->GetClearances()->GetDoorHandleSide().ValueMetric(), 6);
    EXPECT_FALSE(live->IsSlider());
    live->FromString(Text);
    EXPECT_TRUE(live->IsSlider());
    EXPECT_EQ(Defaults->GetClearances()->GetDoorHandleSide().ValueMetric(), 0);
}

// --- Links restored after reading -----------------------------------------------------------

class ShowerXmlLinkTest : public ShowerXmlTest {
protected:
    // Two side panels. The right edge of the first has, in its length, an entry made from a
    // clearance of the second panel's left edge, a plain entry and an entry that copies the
    // plain one; its tight length has another copy of the plain entry.
    void BuildSources() {
        Panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
        TEdge* left = Panels[1]->LeftEdge();
        auto clearance = std::make_unique<TEdgeClearance>();
        clearance->OwnAmount().Assign(0.25, 6);
        clearance->SetReasonCode("by hand");
        // An extra clearance goes in first so that the one with the reason "by hand" has Index 2.
        // A link that simply took the first clearance of the edge would then be wrong.
        left->TightGap().Clearances().Add(std::make_unique<TEdgeClearance>());
        // The pointer returned by Add is kept, because the unique_ptr is empty after the move.
        Clearance = left->TightGap().Clearances().Add(std::move(clearance));

        TEdge* right = Panels[0]->RightEdge();
        right->Length().Assign(80, 2032);
        right->TightLength().Assign(80, 2032);
        // Adding a clearance makes a new entry that has it as its source. The entry's reason is
        // put together from the clearance's, "Adjustment of: by hand", and the tests find it by
        // that text.
        FromClearance = right->Length().Adjustments().Add(Clearance);
        auto plain = std::make_unique<TEdgeAdjustment>();
        plain->OwnAmount().Assign(-0.125, -3);
        plain->SetReasonCode("plain");
        // The flag matters for the end of the first link test, where removing this redistributed
        // entry's copies has to find them through their links.
        plain->SetIsRedistributed(true);
        Plain = right->Length().Adjustments().Add(std::move(plain));
        Copy = right->Length().Adjustments().Add(CopyOf(Plain, "copy"));
        // This copy sits in the tight length while its source sits in the length, so the link has
        // to be found across the two lists of the edge.
        TightCopy = right->TightLength().Adjustments().Add(CopyOf(Plain, "tight copy"));
        Text = Shower->ToString();
    }

    // The new entry takes the amount of its source and points to the source itself, which has to
    // remain in the design. In the text the source appears as a child element of the copy, with
    // the Index by which a reader finds it again.
    static std::unique_ptr<TEdgeAdjustment> CopyOf(TEdgeAdjustment* ASource, const std::string& AReason) {
        auto copy = std::make_unique<TEdgeAdjustment>();
        copy->OwnAmount().Assign(ASource->OwnAmount());
        copy->SetReasonCode(AReason);
        copy->SetAdjustment(ASource);
        return copy;
    }

    // The entry of the copy's first panel's right edge with the reason.
    static TEdgeAdjustment* EntryOf(TShower& ACopy, const std::string& AReason) {
        TEdge* right = ACopy.Panels().ItemBy(1)->RightEdge();
        // Both lists of the edge are searched, length first. BuildSources gives each entry a
        // reason of its own, so the first match is the one meant.
        for (const TEdgeLength* length : {&right->Length(), &right->TightLength()}) {
            for (const auto& entry : length->Adjustments()) {
                if (entry->ReasonCode() == AReason) {
                    return entry.get();
                }
            }
        }
        // The failure is recorded here, and the null lets callers that dereference the result stop
        // with an ASSERT.
        ADD_FAILURE() << "no entry " << AReason;
        return nullptr;
    }

    // These point into the design on Shower and are filled by BuildSources. A design that was read
    // has entries of its own, which are fetched with EntryOf.
    TEdgeClearance* Clearance = nullptr;
    TEdgeAdjustment* FromClearance = nullptr;
    TEdgeAdjustment* Plain = nullptr;
    TEdgeAdjustment* Copy = nullptr;
    TEdgeAdjustment* TightCopy = nullptr;
};

TEST_F(ShowerXmlLinkTest, TheSourcesOfEdgeEntriesAreTheDesignsOwnEntriesAndClearances) {
    BuildSources();
    auto copy = NewShower();
    copy->FromString(Text);

    const TEdgeClearance* clearance = copy->Panels().ItemBy(2)->LeftEdge()->TightGap().Clearances().ItemBy(2);
    ASSERT_NE(clearance, nullptr);
    EXPECT_EQ(clearance->ReasonCode(), "by hand");
    TEdgeAdjustment* fromClearance = EntryOf(*copy, "Adjustment of: by hand");
    TEdgeAdjustment* plain = EntryOf(*copy, "plain");
    TEdgeAdjustment* copied = EntryOf(*copy, "copy");
    TEdgeAdjustment* tightCopy = EntryOf(*copy, "tight copy");
    ASSERT_TRUE(fromClearance && plain && copied && tightCopy);
    EXPECT_EQ(fromClearance->Adjustment(), clearance);
    EXPECT_EQ(copied->Adjustment(), plain);
    EXPECT_EQ(tightCopy->Adjustment(), plain);
    for (const TEdgeAdjustment* entry : {fromClearance, copied, tightCopy}) {
        EXPECT_EQ(entry->PlaceholderSource(), nullptr) << entry->ReasonCode();
    }
    EXPECT_EQ(plain->Adjustment(), nullptr);
    // The entry made from a clearance follows the clearance's amount.
    EXPECT_EQ(fromClearance->Amount().ValueMetric(), 6);
    EXPECT_EQ(copy->ToString(), Text);

    // Removing the redistributed entry's copies now finds them on the read design.
    copy->RemoveRedistributedAdjustment(plain);
    TEdge* right = copy->Panels().ItemBy(1)->RightEdge();
    EXPECT_EQ(right->Length().Adjustments().IndexOf(copied), -1);
    // The list was made from clearance, plain, copy. With the copy gone the plain entry still
    // stands at position 1, so neither it nor the entry before it was removed. The removed entry
    // is used above for its address alone.
    EXPECT_EQ(right->Length().Adjustments().IndexOf(plain), 1);
}

TEST_F(ShowerXmlLinkTest, ASourceThatIsNotThereStaysAsReadAndALoopIsRefused) {
    BuildSources();
    auto nested = [](TXmlNode AShower, const char* AReason, const char* AChild) {
        // Sources nested in other entries are named "EdgeAdjustment", so searching for
        // "Adjustment" finds just the entry itself and the count of one in ElementWith holds.
        return ElementWith(AShower, "Adjustment", "ReasonCode", AReason).ChildNamed(AChild);
    };
    // A source Index that no entry of the edge has, and a clearance on a panel that does not
    // exist: the entries keep what they read.
    const std::string missing = Tampered([&](TXmlNode AShower) {
        nested(AShower, "copy", "EdgeAdjustment").SetAttribute("Index", 99);
        nested(AShower, "Adjustment of: by hand", "EdgeClearance").SetAttribute("PanelIndex", 9);
    });
    auto copy = NewShower();
    copy->FromString(missing);
    for (const char* reason : {"copy", "Adjustment of: by hand"}) {
        const TEdgeAdjustment* entry = EntryOf(*copy, reason);
        ASSERT_NE(entry, nullptr);
        // An entry whose source cannot be found is not an error. It keeps the source it read, and
        // Adjustment returns that one.
        EXPECT_NE(entry->PlaceholderSource(), nullptr) << reason;
        EXPECT_EQ(entry->Adjustment(), entry->PlaceholderSource()) << reason;
    }
    // The other copy was not changed and is still linked, so one reference that leads nowhere does
    // not stop the rest from being resolved.
    EXPECT_EQ(EntryOf(*copy, "tight copy")->Adjustment(), EntryOf(*copy, "plain"));
    // Writing gives back the unknown Index 99 and panel 9 as they were read, so a reference that
    // could not be resolved is not lost.
    EXPECT_EQ(copy->ToString(), missing);

    // An entry whose source is itself, and two entries that are each other's source, would
    // never end when written.
    const std::string self = Tampered([&](TXmlNode AShower) {
        TXmlNode entry = ElementWith(AShower, "Adjustment", "ReasonCode", "copy");
        // The entry's own Index becomes the Index of its source, which makes it a copy of itself.
        entry.ChildNamed("EdgeAdjustment").SetAttribute("Index", entry.AttributeText("Index"));
    });
    const std::string pair = Tampered([&](TXmlNode AShower) {
        TXmlNode plain = ElementWith(AShower, "Adjustment", "ReasonCode", "plain");
        TXmlNode copied = ElementWith(AShower, "Adjustment", "ReasonCode", "copy");
        // The plain entry has no source, so it borrows the source element of the copy, which is
        // then pointed back at the copy. As the copy already names the plain entry, the two now
        // refer to each other.
        plain.Raw().append_copy(copied.ChildNamed("EdgeAdjustment").Raw());
        plain.ChildNamed("EdgeAdjustment").SetAttribute("Index", copied.AttributeText("Index"));
    });
    for (const std::string& looped : {self, pair}) {
        // The shower holds a linked design before the loop is read, so this also checks that a
        // refusal during linking leaves that design alone. The calls after the loop cover a shower
        // that held nothing.
        auto live = NewShower();
        live->FromString(Text);
        EXPECT_THROW(live->FromString(looped), EkwError);
        EXPECT_EQ(live->ToString(), Text);
    }
    ExpectUnreadable(self, NewShower());
    ExpectUnreadable(pair, NewShower());
}

TEST_F(ShowerXmlLinkTest, TheAlertsNameTheirRealPanelsAndParts) {
    BuildDesign();
    TPart* part = Shower->Parts()[0];
    auto* second = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    second->SetPartType(TPartType::ptGlassHinge);
    second->SetItemCode("HG-2");
    TAlertList& alerts = Shower->Alerts();
    // Only the alerts of this test, whatever the design's own recalculation raised.
    alerts.Clear();
    // The order counts, since the alerts are later fetched by position: 0 and 1 refer to panels, 2
    // and 3 to parts.
    alerts.Add(std::make_unique<TStockPanelAvailableAlert>(Panels[3]));
    alerts.Add(std::make_unique<TStockPanelPartMissingAlert>(Panels[1], "Hinge"));
    alerts.Add(std::make_unique<TStockPanelPartMismatchAlert>(second->AlertPart(), "Hinge"));
    alerts.Add(
        std::make_unique<TPartFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning, part->AlertPart()));
    // The texts of the missing and mismatch alerts name their panel or part (the other two ask
    // the catalogue for theirs).
    std::vector<std::string> messages;
    for (int i = 1; i < 3; ++i) {
        messages.push_back(alerts[i]->Message());
    }
    // The text is written again here, because the one made by BuildDesign has neither the second
    // part nor these alerts.
    Text = Shower->ToString();

    auto copy = NewShower();
    copy->FromString(Text);
    TAlertList& read = copy->Alerts();
    ASSERT_EQ(read.Count(), 4);
    // The casts also check that each alert was read back as its own type. A wrong type gives null
    // and ends the test at the ASSERT below.
    const auto* available = dynamic_cast<const TStockPanelAvailableAlert*>(read[0]);
    const auto* missing = dynamic_cast<const TStockPanelPartMissingAlert*>(read[1]);
    const auto* mismatch = dynamic_cast<const TStockPanelPartMismatchAlert*>(read[2]);
    const auto* finish = dynamic_cast<const TPartFinishNotAssignedAlert*>(read[3]);
    ASSERT_TRUE(available && missing && mismatch && finish);
    EXPECT_EQ(available->Panel(), copy->Panels().ItemBy(Panels[3]->Index()));
    EXPECT_EQ(missing->Panel(), copy->Panels().ItemBy(Panels[1]->Index()));
    EXPECT_EQ(mismatch->Part(), copy->Parts().GetItemByIndex(second->Index())->AlertPart());
    EXPECT_EQ(finish->Part(), copy->Parts().GetItemByIndex(part->Index())->AlertPart());
    // The comparisons above would also hold if the alert and the lookup both gave null, so the
    // panels are checked separately.
    EXPECT_NE(available->Panel(), nullptr);
    EXPECT_NE(missing->Panel(), nullptr);
    EXPECT_EQ(read[1]->Message(), messages[0]);
    EXPECT_EQ(read[2]->Message(), messages[1]);
    // The messages were taken from the source design, so it has to be shown that they really
    // contain the name. Otherwise equal messages would say nothing about the link.
    EXPECT_NE(messages[0].find(Panels[1]->AsString(true)), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("HG-2"), std::string::npos) << messages[1];
    EXPECT_EQ(copy->ToString(), Text);

    // An Index that names no panel or part leaves the alert without one, and reading goes on.
    const std::string stale = Tampered([](TXmlNode AShower) {
        TXmlNode list = AShower.ChildNamed("Alerts");
        // Neither Index 42 exists in the design. The alert between these two is left unchanged and
        // must still find its panel.
        NthChild(list, "Alert", 0).SetAttribute("PanelIndex", 42);
        NthChild(list, "Alert", 2).SetAttribute("PartIndex", 42);
    });
    auto unlinked = NewShower();
    unlinked->FromString(stale);
    EXPECT_EQ(dynamic_cast<const TStockPanelAvailableAlert*>(unlinked->Alerts()[0])->Panel(), nullptr);
    EXPECT_EQ(dynamic_cast<const TStockPanelPartMismatchAlert*>(unlinked->Alerts()[2])->Part(), nullptr);
    EXPECT_EQ(dynamic_cast<const TStockPanelPartMissingAlert*>(unlinked->Alerts()[1])->Panel(),
              unlinked->Panels().ItemBy(Panels[1]->Index()));
}

// Write, read, write, read, write: from the second text on the design is stable.
TEST_F(ShowerXmlLinkTest, WritingAndReadingTwiceGivesTheSameText) {
    struct TCase {
        const char* Name;
        std::function<void()> Build;
    };
    // The designs are built by functions and not in advance, because each has to be built on the
    // new Shower that the loop creates just before calling it.
    const std::vector<TCase> cases = {
        {"transom, double door and a return", [this] { BuildDesign(); }},
        {"edge entries with sources", [this] { BuildSources(); }},
        {"a slider with a split junction",
         [this] {
             Shower->SetShowerType(TShowerType::stSlider);
             Panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
             // The split is a property of the junction and not of a panel, which none of the other
             // designs here sets.
             Shower->Junctions()[0]->SetSplitDimensions(true);
             AddMeasure(*Shower, Panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        c.Build();
        const std::string first = Shower->ToString();
        auto read = NewShower();
        read->FromString(first);
        const std::string second = read->ToString();
        auto again = NewShower();
        again->FromString(second);
        EXPECT_EQ(again->ToString(), second);
        // The check before this one shows that reading and writing no longer change the design.
        // This one shows that the first round lost nothing either, which a text that was merely
        // stable from then on would not reveal.
        EXPECT_EQ(second, first);
    }
}

} // namespace
} // namespace vardell
