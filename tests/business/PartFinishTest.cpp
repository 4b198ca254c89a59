/*
 * Exercises a single finish, its catalogue variant and the list of finish Ids a part carries. The
 * finish tests go through XML elements, while the Id list tests go through a complete XML text
 * that ToString writes and FromString reads. Both readers share one rule: input that cannot be
 * read raises an exception and leaves the target as it was. They differ on good input, since
 * reading a finish overwrites its texts whereas reading an Id list appends to what is there.
 */
#include "business/PartFinish.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardell {
namespace {

// The three texts have the same type, so swapping code, description and separator at a call
// compiles and shows up only in the expectations.
TPartFinish MakeFinish(int AId, const std::string& ACode, const std::string& ADescription,
                       const std::string& ASeperator) {
    TPartFinish finish;
    finish.SetId(AId);
    finish.SetFinishCode(ACode);
    finish.SetDescription(ADescription);
    finish.SetSeperator(ASeperator);
    return finish;
}

// EXPECT rather than ASSERT lets all four values be compared even when an earlier one differs. A
// failure is reported at the line in this helper, not at the calling test.
void ExpectFinish(const TPartFinish& AFinish, int AId, const std::string& ACode,
                  const std::string& ADescription, const std::string& ASeperator) {
    EXPECT_EQ(AFinish.Id(), AId);
    EXPECT_EQ(AFinish.FinishCode(), ACode);
    EXPECT_EQ(AFinish.Description(), ADescription);
    EXPECT_EQ(AFinish.Seperator(), ASeperator);
}

// ---------------------------------------------------------------------------------------
// TPartFinish
// ---------------------------------------------------------------------------------------

TEST(PartFinishTest, IsEmptyWithoutIdAfterConstruction) {
    // An Id of -1 marks a finish that has none; Clear returns to this same state.
    ExpectFinish(TPartFinish(), -1, "", "", "");
}

TEST(PartFinishTest, FormattedFinishCodePutsTheSeparatorDirectlyBeforeTheCode) {
    struct TCase {
        const char* Seperator;
        const char* Code;
        const char* Expected;
    };
    // The separator is used exactly as given: " / " keeps its blanks, and with an empty code the
    // separator still appears, so "-" and "" give "-".
    const TCase cases[] = {{"-", "CP", "-CP"}, {"", "CP", "CP"}, {" / ", "BN", " / BN"}, {"-", "", "-"}};
    for (const TCase& c : cases) {
        const TPartFinish finish = MakeFinish(1, c.Code, "", c.Seperator);
        EXPECT_EQ(finish.FormattedFinishCode(), c.Expected) << "separator '" << c.Seperator << "'";
    }
}

TEST(PartFinishTest, ClearForgetsIdAndTexts) {
    TPartFinish finish = MakeFinish(12, "CP", "Chrome", "-");
    finish.Clear();
    ExpectFinish(finish, -1, "", "", "");
}

TEST(PartFinishTest, XmlRoundTripKeepsIdAndTexts) {
    // The ampersand and the quotes have a meaning in XML, so this description survives only if
    // writing escapes them and reading turns them back.
    const TPartFinish source = MakeFinish(12, "CP", "Chrome & \"polished\"", "-");
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Shower").AddChild("PartCatalogueFinish");
    source.ToXml(node);

    TPartFinish target;
    // Reading from the printed text rather than from the node tests the serialized form too. The
    // parsed document is a temporary that ends with this statement, so the target must hold its
    // own values by the time it is checked below.
    target.FromXml(
        TXmlDocument::Parse(document.ToString()).DocumentElement().ChildNamed("PartCatalogueFinish"));
    ExpectFinish(target, 12, "CP", "Chrome & \"polished\"", "-");
}

TEST(PartFinishTest, ReadingNoElementChangesNothing) {
    TPartFinish finish = MakeFinish(3, "BN", "Brushed nickel", "-");
    // A default-constructed node stands for no element. It is accepted silently, unlike an element
    // that is there but lacks a text, which raises EConvertError.
    finish.FromXml(TXmlNode());
    ExpectFinish(finish, 3, "BN", "Brushed nickel", "-");
}

TEST(PartFinishTest, ReadingWithoutIdKeepsTheId) {
    TPartFinish finish = MakeFinish(3, "BN", "Brushed nickel", "-");
    // Only the Id may be left out. The separator is present but empty, which counts as a value and
    // replaces the "-".
    const TXmlDocument document =
        TXmlDocument::Parse(R"(<PartCatalogueFinish FinishCode="CP" Description="Chrome" Seperator=""/>)");
    finish.FromXml(document.DocumentElement());
    ExpectFinish(finish, 3, "CP", "Chrome", "");
}

TEST(PartFinishTest, AMissingTextFailsTheReadAndChangesNothing) {
    // The first three elements each lack one text; the last has all the texts but an Id that is no
    // number. Their other values differ from those of the finish, so a read that assigned fields
    // before checking them all would show, for example as Id 9 instead of 3.
    const char* texts[] = {
        R"(<PartCatalogueFinish Id="9" Description="Chrome" Seperator="-"/>)",
        R"(<PartCatalogueFinish Id="9" FinishCode="CP" Seperator="-"/>)",
        R"(<PartCatalogueFinish Id="9" FinishCode="CP" Description="Chrome"/>)",
        R"(<PartCatalogueFinish Id="x" FinishCode="CP" Description="Chrome" Seperator="-"/>)",
    };
    for (const char* text : texts) {
        TPartFinish finish = MakeFinish(3, "BN", "Brushed nickel", "+");
        const TXmlDocument document = TXmlDocument::Parse(text);
        EXPECT_THROW(finish.FromXml(document.DocumentElement()), EConvertError) << text;
        ExpectFinish(finish, 3, "BN", "Brushed nickel", "+");
    }
}

// ---------------------------------------------------------------------------------------
// TPartCatalogueFinish
// ---------------------------------------------------------------------------------------

TEST(PartCatalogueFinishTest, IsEmptyWithoutIdAfterConstructionAndServesTheAlerts) {
    TPartCatalogueFinish finish;
    EXPECT_EQ(finish.Id(), -1);
    EXPECT_EQ(finish.PartCatalogue(), "");
    EXPECT_EQ(finish.FinishCode(), "");
    EXPECT_EQ(finish.Description(), "");
    EXPECT_EQ(finish.Seperator(), "");

    finish.SetId(4);
    finish.SetFinishCode("MB");
    finish.SetDescription("Matte black");
    // The alerts see a catalogue finish only through this interface, so the values set on the
    // object must come back through the base reference.
    const IAlertFinish& view = finish;
    EXPECT_EQ(view.Id(), 4);
    EXPECT_EQ(view.FinishCode(), "MB");
    EXPECT_EQ(view.Description(), "Matte black");
}

// ---------------------------------------------------------------------------------------
// TPartFinishIdList
// ---------------------------------------------------------------------------------------

TEST(PartFinishIdListTest, TextFormRoundTripsIdsInOrderWithDuplicates) {
    // The last list holds the limits of a 32-bit int. The smallest is written as a subtraction
    // because 2147483648 does not fit in an int before the minus is applied.
    const std::vector<TPartFinishIdList> lists = {{}, {7}, {5, 3, 5}, {-1, 0, 2147483647, -2147483647 - 1}};
    for (const TPartFinishIdList& source : lists) {
        // Reading appends, so each case needs a fresh, empty target for the comparison to hold.
        TPartFinishIdList target;
        target.FromString(source.ToString());
        EXPECT_EQ(target.Ids(), source.Ids()) << source.ToString();
    }
}

TEST(PartFinishIdListTest, TextFormHasOneElementPerIdUnderTheClassElement) {
    const TPartFinishIdList list{5, 3, 5};
    const TXmlDocument document = TXmlDocument::Parse(list.ToString());
    const TXmlNode root = document.DocumentElement();
    ASSERT_EQ(root.NodeName(), "DocumentData");
    const TXmlNode element = root.FirstChild();
    ASSERT_EQ(element.NodeName(), "TPartFinishIdList");
    const std::vector<TXmlNode> children = element.ChildNodes();
    // The loop below runs to the number of children but indexes an array of three, so a different
    // count has to stop the test here.
    ASSERT_EQ(children.size(), 3U);
    const char* expected[] = {"5", "3", "5"};
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i].NodeName(), "PartCatalogueFinish");
        EXPECT_EQ(children[i].AttributeText("PartCatalogueFinishId"), expected[i]);
    }
}

TEST(PartFinishIdListTest, EmptyListGivesAnEmptyClassElementThatAddsNothing) {
    // An empty list does not give an empty text: the root and the class element are still written,
    // only without children.
    const std::string text = TPartFinishIdList().ToString();
    const TXmlDocument document = TXmlDocument::Parse(text);
    const TXmlNode element = document.DocumentElement().FirstChild();
    EXPECT_EQ(element.NodeName(), "TPartFinishIdList");
    EXPECT_TRUE(element.ChildNodes().empty());

    TPartFinishIdList list{1, 2};
    list.FromString(text);
    EXPECT_EQ(list.Ids(), (std::vector<int>{1, 2}));
}

TEST(PartFinishIdListTest, ReadingAppendsToTheIdsAlreadyListed) {
    TPartFinishIdList list{1, 3};
    // Nothing is merged on reading: 1, 3 followed by 3, 4 and then 5 gives 1, 3, 3, 4, 5, with the
    // 3 listed twice.
    list.FromString(TPartFinishIdList{3, 4}.ToString());
    list.FromString(TPartFinishIdList{5}.ToString());
    EXPECT_EQ(list.Ids(), (std::vector<int>{1, 3, 3, 4, 5}));
}

TEST(PartFinishIdListTest, BlankTextLeavesTheListUnchanged) {
    // Text of nothing but white space counts as no list and is no error, although other text that
    // is not XML raises EXmlParseError.
    for (const char* text : {"", " ", "  \t\r\n "}) {
        TPartFinishIdList list{4};
        EXPECT_NO_THROW(list.FromString(text)) << '"' << text << '"';
        EXPECT_EQ(list.Ids(), (std::vector<int>{4}));
    }
}

TEST(PartFinishIdListTest, ElementsWithoutTheIdAreSkippedWhateverTheirNames) {
    TPartFinishIdList list;
    // Only the first element below the root is read, whatever its name. Of its children, those
    // with the Id attribute count, again under any name, which gives 8 and 9. The element with
    // another attribute, the text and the note are passed over, and the 10 below the second
    // element is never reached.
    list.FromString(R"(<?xml version="1.0"?><DocumentData><AnyName>)"
                    R"(<PartCatalogueFinish PartCatalogueFinishId="8"/><PartCatalogueFinish Other="1"/>)"
                    R"(<Something PartCatalogueFinishId="9"/>text<!-- note --></AnyName>)"
                    R"(<Second><PartCatalogueFinish PartCatalogueFinishId="10"/></Second></DocumentData>)");
    EXPECT_EQ(list.Ids(), (std::vector<int>{8, 9}));
}

TEST(PartFinishIdListTest, TextWithoutAListElementAddsNothing) {
    // A root without child elements holds no list, and plain text inside it is not mistaken for
    // one.
    for (const char* text : {"<DocumentData/>", "<DocumentData>only text</DocumentData>"}) {
        TPartFinishIdList list{2};
        EXPECT_NO_THROW(list.FromString(text)) << text;
        EXPECT_EQ(list.Ids(), (std::vector<int>{2})) << text;
    }
}

TEST(PartFinishIdListTest, DamagedTextRaisesTheProgramsErrorAndAddsNothing) {
    struct TCase {
        const char* Text;
        bool NotXml;
    };
    // The flag separates text that cannot be parsed, including a declaration without a root or an
    // element left open, from well-formed XML with an unusable Id. An Id attribute that is empty,
    // not a number or too large for an int is an error, while a missing one is merely skipped.
    const TCase cases[] = {
        {"not xml at all", true},
        {"<?xml version=\"1.0\"?>", true},
        {"<DocumentData><TPartFinishIdList><PartCatalogueFinish PartCatalogueFinishId=\"1\"/>", true},
        {"<DocumentData><TPartFinishIdList><PartCatalogueFinish PartCatalogueFinishId=\"1\"/>"
         "<PartCatalogueFinish PartCatalogueFinishId=\"abc\"/></TPartFinishIdList></DocumentData>",
         false},
        {"<DocumentData><TPartFinishIdList><PartCatalogueFinish PartCatalogueFinishId=\"\"/>"
         "</TPartFinishIdList></DocumentData>",
         false},
        {"<DocumentData><TPartFinishIdList><PartCatalogueFinish PartCatalogueFinishId=\"99999999999\"/>"
         "</TPartFinishIdList></DocumentData>",
         false},
    };
    for (const TCase& c : cases) {
        // The 6 must be all that remains. In the case with 1 followed by "abc" the first Id is
        // good, so Ids may be added only once the whole text has been read.
        TPartFinishIdList list{6};
        if (c.NotXml) {
            EXPECT_THROW(list.FromString(c.Text), EXmlParseError) << c.Text;
        } else {
            EXPECT_THROW(list.FromString(c.Text), EConvertError) << c.Text;
        }
        EXPECT_EQ(list.Ids(), (std::vector<int>{6})) << c.Text;
    }
}

TEST(PartFinishIdListTest, DistinctIdsKeepFirstSeenOrder) {
    struct TCase {
        TPartFinishIdList List;
        const char* CommaText;
        std::vector<int> Ids;
    };
    // Later repeats are dropped and nothing is sorted: -2, 7, -2, 0, 7 becomes -2, 7, 0. The comma
    // text follows the same order, without blanks, and is empty for an empty list.
    const TCase cases[] = {
        {{}, "", {}},
        {{5, 3, 5}, "5,3", {5, 3}},
        {{1, 1, 1}, "1", {1}},
        {{-2, 7, -2, 0, 7}, "-2,7,0", {-2, 7, 0}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.List.GetPartCatalogueFinishIdStrings(), c.CommaText);
        EXPECT_EQ(c.List.GetPartCatalogueFinishIds(), c.Ids) << c.CommaText;
    }
}

} // namespace
} // namespace vardell
