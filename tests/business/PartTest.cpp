#include "business/Part.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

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
    TTrackedPart(TShower* AShower, bool& AFreed)
        : TPart(AShower)
        , FFreed(AFreed) {}
    ~TTrackedPart() override { FFreed = true; }

private:
    bool& FFreed;
};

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

TEST_F(PartTest, TheShowerIsTheParentOnlyWhenItIsAShower) {
    TPart part(Shower.get());
    EXPECT_EQ(part.Shower(), Shower.get());
    TGlassPanel panel;
    part.SetParent(&panel); // a stock panel's part
    EXPECT_EQ(part.Parent(), &panel);
    EXPECT_EQ(part.Shower(), nullptr);
    part.SetParent(nullptr);
    EXPECT_EQ(part.Shower(), nullptr);
}

TEST_F(PartTest, SetPartTypeTakesTheKnownTypesOnly) {
    TPart part;
    for (const TPartType type : EnumValues<TPartType>()) {
        part.SetPartType(type);
        EXPECT_EQ(part.PartType(), type);
    }
    part.SetPartType(TPartType::ptWallClamp);
    for (const int bad : {28, -1, 1000}) {
        try {
            part.SetPartType(static_cast<TPartType>(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const EkwDeveloperException& error) {
            EXPECT_NE(error.Message().find("TPart.mSetPartType: part type not handled."), std::string::npos);
        }
        EXPECT_EQ(part.PartType(), TPartType::ptWallClamp);
    }
}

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
    EXPECT_EQ(AttributeNames(node),
              (std::vector<std::string>{"Id", "Index", "PartType", "ItemCode", "Description",
                                        "PartCatalogueId", "AutoAdded"}));
    EXPECT_EQ(node.AttributeText("PartType"), "2");
    EXPECT_EQ(node.AttributeText("AutoAdded"), "true");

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

constexpr const char* cStoredPart =
    R"(<Part Id="3" Index="1" PartType="8" ItemCode="WC" Description="Wall clamp" PartCatalogueId="2" )"
    R"(AutoAdded="false"/>)";

TEST_F(PartTest, ReadingNeedsTypeCodeDescriptionAndCatalogue) {
    ExpectEveryAttributeIsNeeded<TPart>(cStoredPart,
                                        {"PartType", "ItemCode", "Description", "PartCatalogueId"});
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

TEST_F(PartTest, TheListNumbersOwnsAndFreesItsParts) {
    TShowerPartList& parts = Shower->Parts();
    ASSERT_EQ(parts.Parent(), Shower.get());
    parts.Add(std::make_unique<TTrackedPart>(Shower.get(), FirstFreed));
    parts.Add(std::make_unique<TTrackedPart>(Shower.get(), SecondFreed));
    parts.Add(std::make_unique<TPart>(Shower.get()));
    EXPECT_EQ(parts[0]->Index(), 1);
    EXPECT_EQ(parts[1]->Index(), 2);
    EXPECT_EQ(parts[2]->Index(), 3);
    EXPECT_EQ(parts.GetItemByIndex(2), parts[1]);
    EXPECT_EQ(parts.GetItemByIndex(9), nullptr);

    parts.Delete(0);
    EXPECT_TRUE(FirstFreed);
    EXPECT_FALSE(SecondFreed);
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_EQ(parts[0]->Index(), 2);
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
    EXPECT_TRUE(read.AutoIndex());
    EXPECT_EQ(read.Add(std::make_unique<TPart>())->Index(), 12);

    read.FromXml(TXmlNode());
    EXPECT_EQ(read.Count(), 0);

    children[1].SetAttribute("PartType", "99");
    EXPECT_THROW(read.FromXml(node), EConvertError);
    EXPECT_TRUE(read.AutoIndex());
}

} // namespace
} // namespace vardell
