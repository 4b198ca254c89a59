/*
 * Checks the transom of a shower design: how it links to its panel and doors, when it raises the
 * alert about missing clamps, and how it is stored as XML. The fixture builds a design with two
 * doors, a transom panel and an empty transom, and each test sets the type and links it needs.
 * Links are pointers in memory but panel indexes in XML. Reading therefore leaves the pointers
 * null and keeps the indexes for a later linking step.
 */
#include "business/Transom.h"
#include "business/Alerts.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

class TransomTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        BuildDesign();
    }

    // A fresh design of two doors side by side, a transom panel and an empty transom.
    void BuildDesign() {
        // Replaces the design, so the four pointers below are fetched again each time; those from
        // an earlier build must not be used. The order of adding fixes the panel positions: left
        // door 0, right door 1, transom panel 2.
        Shower = NewShower();
        LeftDoor = Shower->AddPanel(TPanelType::DoorHingedLeft, TShowerConfiguration::scInline);
        RightDoor = Shower->AddPanel(TPanelType::DoorHingedRight, TShowerConfiguration::scInline);
        Panel = AddUnjoinedPanel(*Shower, TPanelType::TransomPanel);
        // The shower's list takes ownership, and Transom is only a view into it.
        Transom = Shower->Transoms().Add(std::make_unique<TTransom>(Shower.get()));
    }

    // The panel is taken from the edge's parent, so a part cannot end up with a panel and an edge
    // that do not belong together. The part is complete before it is moved into the shower's list,
    // after which the local pointer is empty.
    void AddPart(TPartType AType, TEdge* AEdge) {
        auto part = std::make_unique<TPart>(Shower.get());
        part->SetPartType(AType);
        part->SetPanel(AEdge->Parent());
        part->SetEdge(AEdge);
        Shower->Parts().Add(std::move(part));
    }

    // Alerts are found by their exact text, so the expected text is built from the same template
    // with the panel's description in place of "%s". If the template had no "%s", find would
    // return npos and replace would throw std::out_of_range.
    std::string ClampMessage() const {
        std::string message = rsTransomRequiresClamps;
        return message.replace(message.find("%s"), 2, Panel->AsString(true));
    }

    TGlassPanel* LeftDoor = nullptr;
    TGlassPanel* RightDoor = nullptr;
    TGlassPanel* Panel = nullptr;
    TTransom* Transom = nullptr;
};

TEST_F(TransomTest, ANewTransomHasNoTypeAndNoLinks) {
    // Given the shower as parent but not added to its list, so the state seen here comes from the
    // constructor alone.
    const TTransom transom(Shower.get());
    EXPECT_EQ(transom.Parent(), Shower.get());
    EXPECT_EQ(transom.TransomType(), TTransomType::None);
    EXPECT_EQ(transom.Panel(), nullptr);
    EXPECT_EQ(transom.LeftDoor(), nullptr);
    EXPECT_EQ(transom.RightDoor(), nullptr);
    EXPECT_FALSE(transom.IsDouble());
    EXPECT_FALSE(transom.IsGap());
    EXPECT_FALSE(transom.IsFixed());
}

TEST_F(TransomTest, TypeNoneLetsGoOfThePanel) {
    // The panel is set while the type is still None and is kept when a real type follows. Only
    // setting the type to None lets go of it.
    Transom->SetPanel(Panel);
    Transom->SetTransomType(TTransomType::FixedTransom);
    EXPECT_TRUE(Transom->IsFixed());
    EXPECT_EQ(Transom->Panel(), Panel);
    Transom->SetTransomType(TTransomType::OperableTransom);
    EXPECT_FALSE(Transom->IsFixed());
    EXPECT_EQ(Transom->Panel(), Panel);
    Transom->SetTransomType(TTransomType::HeadGap);
    EXPECT_TRUE(Transom->IsGap());
    EXPECT_EQ(Transom->Panel(), Panel);
    Transom->SetTransomType(TTransomType::None);
    EXPECT_EQ(Transom->Panel(), nullptr);
    EXPECT_EQ(Shower->Panels().IndexOf(Panel), 2); // not freed
}

TEST_F(TransomTest, TheDoorsFindTheirTransom) {
    Transom->SetTransomType(TTransomType::FixedTransom);
    Transom->SetPanel(Panel);
    // The link to a door is what counts: a transom with a type and a panel but no door belongs to
    // neither door yet.
    EXPECT_FALSE(LeftDoor->HasTransom());

    Transom->SetLeftDoor(LeftDoor);
    EXPECT_EQ(Transom->LeftDoor(), LeftDoor);
    EXPECT_FALSE(Transom->IsDouble());
    EXPECT_TRUE(LeftDoor->HasTransom());
    EXPECT_TRUE(LeftDoor->IsTransomLeftDoor());
    EXPECT_FALSE(RightDoor->HasTransom());

    Transom->SetRightDoor(RightDoor);
    EXPECT_TRUE(Transom->IsDouble());
    EXPECT_TRUE(RightDoor->HasTransom());
    EXPECT_TRUE(RightDoor->IsTransomRightDoor());

    // Clearing one side leaves the other linked, so the transom is single again and only the right
    // door loses it.
    Transom->SetRightDoor(nullptr);
    EXPECT_EQ(Transom->RightDoor(), nullptr);
    EXPECT_FALSE(Transom->IsDouble());
    EXPECT_FALSE(RightDoor->HasTransom());

    Transom->SetLeftDoor(nullptr);
    EXPECT_EQ(Transom->LeftDoor(), nullptr);
    EXPECT_FALSE(LeftDoor->HasTransom());
}

// ---- the clamp check ----

enum class TSide { Left, Right, Top };

// Parts lists where each part is put on the transom panel. Alert tells whether Validate must raise
// the clamp failure.
struct TClampCase {
    const char* Name;
    TTransomType Type;
    std::vector<std::pair<TSide, TPartType>> Parts;
    bool Alert;
};

// A side counts with a glass, wall or transom clamp, and both sides are needed: two on the left do
// not make up for an empty right. The top counts wall hinges, wall clamps and transom clamps in
// any mix, and two are enough whatever the sides hold. Glass clamps do not count on top, nor
// hinges on the sides. A head gap is exempt from the rule.
TEST_F(TransomTest, ATransomPanelNeedsClampsOnBothSidesOrTwoOnTop) {
    using enum TPartType;
    const std::vector<TClampCase> cases = {
        {"glass clamps on both sides",
         TTransomType::FixedTransom,
         {{TSide::Left, ptGlassClamp}, {TSide::Right, ptGlassClamp}},
         false},
        {"wall clamp and transom clamp",
         TTransomType::FixedTransom,
         {{TSide::Left, ptWallClamp}, {TSide::Right, ptTransomClamp}},
         false},
        {"left side only",
         TTransomType::FixedTransom,
         {{TSide::Left, ptGlassClamp}, {TSide::Left, ptWallClamp}},
         true},
        {"left side and two on top",
         TTransomType::FixedTransom,
         {{TSide::Left, ptGlassClamp}, {TSide::Top, ptWallClamp}, {TSide::Top, ptWallClamp}},
         false},
        {"two wall hinges on top",
         TTransomType::OperableTransom,
         {{TSide::Top, ptWallHinge}, {TSide::Top, ptWallHinge}},
         false},
        {"wall clamp and transom clamp on top",
         TTransomType::FixedTransom,
         {{TSide::Top, ptWallClamp}, {TSide::Top, ptTransomClamp}},
         false},
        {"one on top", TTransomType::FixedTransom, {{TSide::Top, ptTransomClamp}}, true},
        {"glass clamps on top",
         TTransomType::FixedTransom,
         {{TSide::Top, ptGlassClamp}, {TSide::Top, ptGlassClamp}},
         true},
        {"hinges on the sides",
         TTransomType::FixedTransom,
         {{TSide::Left, ptGlassHinge}, {TSide::Right, ptWallHinge}},
         true},
        {"no parts", TTransomType::OperableTransom, {}, true},
        {"a head gap without parts", TTransomType::HeadGap, {}, false},
        {"a head gap with one clamp", TTransomType::HeadGap, {{TSide::Left, ptGlassClamp}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh design for each case keeps parts and alerts from one case out of the next.
        BuildDesign();
        Transom->SetTransomType(c.Type);
        Transom->SetPanel(Panel);
        Transom->SetLeftDoor(LeftDoor);
        for (const auto& [side, type] : c.Parts) {
            TEdge* edge = side == TSide::Left    ? Panel->LeftEdge()
                          : side == TSide::Right ? Panel->RightEdge()
                                                 : Panel->TopEdge();
            ASSERT_NE(edge, nullptr);
            AddPart(type, edge);
        }
        // Any alert raised while the case was being set up is removed first, so that what is found
        // afterwards comes from this call of Validate.
        const std::string message = ClampMessage();
        Shower->Alerts().Remove(message);

        Transom->Validate();
        const int position = Shower->Alerts().IndexOf(message);
        if (c.Alert) {
            // An ASSERT, because the position is used as an index on the next line and -1 must not
            // get that far.
            ASSERT_GE(position, 0);
            EXPECT_NE(dynamic_cast<TAlertFailure*>(Shower->Alerts()[position]), nullptr);
        } else {
            EXPECT_EQ(position, -1);
        }
    }
}

TEST_F(TransomTest, ATransomWithoutPanelChecksNothing) {
    Transom->SetTransomType(TTransomType::FixedTransom);
    // There is no panel to name in the message, so the number of alerts is compared instead of
    // looking for a text.
    const int before = Shower->Alerts().Count();
    Transom->Validate();
    EXPECT_EQ(Shower->Alerts().Count(), before);
}

TEST_F(TransomTest, TheClampsOfAnotherPanelDoNotCount) {
    Transom->SetTransomType(TTransomType::FixedTransom);
    Transom->SetPanel(Panel);
    // Clamps on both sides would satisfy the rule, but they are on the door. The transom panel
    // itself has none, so the alert must still come.
    AddPart(TPartType::ptGlassClamp, LeftDoor->LeftEdge());
    AddPart(TPartType::ptGlassClamp, LeftDoor->RightEdge());
    Transom->Validate();
    EXPECT_GE(Shower->Alerts().IndexOf(ClampMessage()), 0);
}

// ---- XML ----

TEST_F(TransomTest, XmlCarriesTheLinksAsIndexes) {
    Transom->SetTransomType(TTransomType::OperableTransom);
    Transom->SetPanel(Panel);
    Transom->SetLeftDoor(LeftDoor);
    Transom->SetRightDoor(RightDoor);
    Transom->SetId(12);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Transom");
    Transom->ToXml(node);
    // The comparison is of a vector, so the order of the attributes is checked as well as their
    // names.
    EXPECT_EQ(AttributeNames(node), (std::vector<std::string>{"Id", "Index", "TransomType", "PanelIndex",
                                                              "LeftDoorIndex", "RightDoorIndex"}));
    EXPECT_EQ(node.AttributeText("TransomType"), "3");
    EXPECT_EQ(node.AttributeAsInteger("PanelIndex"), Panel->Index());
    EXPECT_EQ(node.AttributeAsInteger("LeftDoorIndex"), LeftDoor->Index());
    EXPECT_EQ(node.AttributeAsInteger("RightDoorIndex"), RightDoor->Index());

    // Not part of the shower's list, so its index can only come from the XML.
    TTransom read(Shower.get());
    read.FromXml(node);
    EXPECT_EQ(read.Id(), 12);
    EXPECT_EQ(read.Index(), Transom->Index());
    EXPECT_EQ(read.TransomType(), TTransomType::OperableTransom);
    EXPECT_EQ(read.PanelIndexRead(), Panel->Index());
    EXPECT_EQ(read.LeftDoorIndexRead(), LeftDoor->Index());
    EXPECT_EQ(read.RightDoorIndexRead(), RightDoor->Index());
    EXPECT_EQ(read.Panel(), nullptr); // the design links them
    EXPECT_EQ(read.LeftDoor(), nullptr);
    EXPECT_EQ(read.RightDoor(), nullptr);
    // The optionals become empty rather than 0, because 0 could be mistaken for a real index.
    read.ForgetIndexesRead();
    EXPECT_FALSE(read.PanelIndexRead().has_value());
    EXPECT_FALSE(read.LeftDoorIndexRead().has_value());
    EXPECT_FALSE(read.RightDoorIndexRead().has_value());
}

TEST_F(TransomTest, ATransomWithoutLinksWritesOnlyItsType) {
    Transom->SetTransomType(TTransomType::HeadGap);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Transom");
    Transom->ToXml(node);
    // Links that are null leave out their attribute altogether. Reading then gives an empty
    // optional, which tells "no link" apart from any stored index.
    EXPECT_EQ(AttributeNames(node), (std::vector<std::string>{"Id", "Index", "TransomType"}));
    TTransom read;
    read.FromXml(node);
    EXPECT_EQ(read.TransomType(), TTransomType::HeadGap);
    EXPECT_FALSE(read.PanelIndexRead().has_value());
    EXPECT_FALSE(read.LeftDoorIndexRead().has_value());
    EXPECT_FALSE(read.RightDoorIndexRead().has_value());
}

TEST_F(TransomTest, ReadingNeedsAKnownTransomType) {
    // The type must be present, a number and within 1 to 4. Link indexes may be missing, but when
    // present they must be whole numbers, so "p" and "1.5" are refused.
    for (const char* text :
         {R"(<Transom Index="1"/>)", R"(<Transom TransomType="0"/>)", R"(<Transom TransomType="5"/>)",
          R"(<Transom TransomType="x"/>)", R"(<Transom TransomType="2" PanelIndex="p"/>)",
          R"(<Transom TransomType="2" LeftDoorIndex="1.5"/>)"}) {
        TTransom transom;
        EXPECT_THROW(transom.FromXml(TXmlDocument::Parse(text).DocumentElement()), EConvertError) << text;
    }
    for (int type = 1; type <= 4; ++type) {
        TTransom transom;
        const std::string text = "<Transom TransomType=\"" + std::to_string(type) + "\"/>";
        transom.FromXml(TXmlDocument::Parse(text).DocumentElement());
        EXPECT_EQ(static_cast<int>(transom.TransomType()), type);
    }
}

TEST_F(TransomTest, TheListKeepsTheStoredIndexes) {
    Transom->SetTransomType(TTransomType::FixedTransom);
    Shower->Transoms().Add(std::make_unique<TTransom>(Shower.get()))->SetTransomType(TTransomType::HeadGap);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Transoms");
    Shower->Transoms().ToXml(node);
    auto children = node.ChildNodes();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].NodeName(), "Transom");
    // Indexes that are neither in order nor without gaps show that the list keeps what was stored.
    // Numbering by position would give 1 and 2 instead of 5 and 2.
    children[0].SetAttribute("Index", 5);
    children[1].SetAttribute("Index", 2);

    TShowerTransomList list(Shower.get());
    list.FromXml(node);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->Index(), 5);
    EXPECT_EQ(list[1]->Index(), 2);
    EXPECT_EQ(list[0]->TransomType(), TTransomType::FixedTransom);
    EXPECT_EQ(list[1]->TransomType(), TTransomType::HeadGap);
    EXPECT_EQ(list[1]->Parent(), Shower.get());
    EXPECT_TRUE(list.AutoIndex());
    // Numbering goes on from the highest index in the list, 5 + 1 = 6. Counting the entries or
    // going on from the last one would both give 3.
    EXPECT_EQ(list.Add(std::make_unique<TTransom>())->Index(), 6);

    // Reading from an empty node is not an error, and it also clears the transoms that were there.
    list.FromXml(TXmlNode());
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace vardell
