/*
 * Checks the XML document and node classes: how values become attribute texts and are converted
 * back, how children are walked, and what errors say. Several tests run the same checks on a
 * parsed document and on one made for writing, since both must answer alike. Others aim at state
 * that outlives a single call: an attribute look-up begins where the previous one stopped, and
 * parses on one thread follow each other after documents were freed. They therefore repeat
 * look-ups in awkward orders and mix large, small and failing parses.
 */
#include "core/Xml.h"
#include "core/Exceptions.h"

#include "TestLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

TEST(Xml, AttributeTextsAreTheVariantForms) {
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("E");
    node.SetAttribute("I", -1);
    // This is 2^53 + 1, which a double cannot hold; a detour through floating point would change
    // the last digit.
    node.SetAttribute("L", int64_t{9007199254740993});
    node.SetAttribute("B", true);
    node.SetAttribute("F", 0.1);
    // Not-a-number and the infinities have fixed spellings of their own, checked below as NaN, INF
    // and -INF.
    node.SetAttribute("N", std::numeric_limits<double>::quiet_NaN());
    node.SetAttribute("P", std::numeric_limits<double>::infinity());
    node.SetAttribute("M", -std::numeric_limits<double>::infinity());
    node.SetAttribute("S", std::string("text"));
    EXPECT_EQ(node.AttributeText("I"), "-1");
    EXPECT_EQ(node.AttributeText("L"), "9007199254740993");
    EXPECT_EQ(node.AttributeText("B"), "true");
    EXPECT_EQ(node.AttributeText("F"), "0.1");
    EXPECT_EQ(node.AttributeText("N"), "NaN");
    EXPECT_EQ(node.AttributeText("P"), "INF");
    EXPECT_EQ(node.AttributeText("M"), "-INF");
    EXPECT_EQ(node.AttributeText("S"), "text");
    EXPECT_EQ(node.AttributeAsInt64("L"), 9007199254740993);
}

TEST(Xml, FloatTextNeverFollowsTheUserLocale) {
    try {
        TScopedLocale locale(CommaLocale);
        TXmlDocument document;
        TXmlNode node = document.CreateDocumentElement("E");
        node.SetAttribute("F", 1234.5);
        EXPECT_EQ(node.AttributeText("F"), "1234.5");
        EXPECT_DOUBLE_EQ(node.AttributeAsFloat("F"), 1234.5);
        // A comma is refused even while the user's locale writes decimals with one, so a file
        // reads the same under either setting.
        node.SetAttribute("C", "1234,5");
        EXPECT_THROW(node.AttributeAsFloat("C"), EConvertError);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
}

TEST(Xml, ReadConversions) {
    // Boolean words are accepted in any case and numbers count as true unless zero, but "yes" is
    // neither. Integers may have blanks around them, while a fraction or a value beyond 32 bits
    // raises instead of being cut off.
    const TXmlDocument document = TXmlDocument::Parse(
        R"(<E a="TRUE" b="False" c="0" d="2" e="yes" i=" 12 " j="12.5" k="99999999999" f="-3.25e2" g="x"/>)");
    const TXmlNode e = document.DocumentElement();
    EXPECT_TRUE(e.AttributeAsBoolean("a"));
    EXPECT_FALSE(e.AttributeAsBoolean("b"));
    EXPECT_FALSE(e.AttributeAsBoolean("c"));
    EXPECT_TRUE(e.AttributeAsBoolean("d"));
    EXPECT_THROW(e.AttributeAsBoolean("e"), EConvertError);
    EXPECT_EQ(e.AttributeAsInteger("i"), 12);
    EXPECT_THROW(e.AttributeAsInteger("j"), EConvertError);
    EXPECT_THROW(e.AttributeAsInteger("k"), EConvertError) << "out of the 32-bit range";
    EXPECT_DOUBLE_EQ(e.AttributeAsFloat("f"), -325.0);
    EXPECT_THROW(e.AttributeAsFloat("g"), EConvertError);
    // The message is compared in full, as it has to name both the attribute and its element. FAIL
    // returns from the test, so it cannot end up in the catch block.
    try {
        (void)e.AttributeAsInteger("missing");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "The attribute \"missing\" of the element \"E\" is missing");
    }
}

TEST(Xml, ChildListsSkipTextAndComments) {
    const TXmlDocument document = TXmlDocument::Parse("<R> text <A/><!-- c --><B/>\n</R>");
    const auto children = document.DocumentElement().ChildNodes();
    // An assertion that ends the test, because the lines after it index into the list.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].NodeName(), "A");
    EXPECT_EQ(document.DocumentElement().FirstChild().NodeName(), "A");
    EXPECT_EQ(children[1].Parent(), document.DocumentElement());
}

TEST(Xml, RemoveTakesTheElementOutOfItsParent) {
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement("R");
    TXmlNode a = root.AddChild("A");
    root.AddChild("B");
    // Remove also clears the handle it is called on, so that a no longer points to an element
    // outside the tree.
    a.Remove();
    EXPECT_TRUE(a.IsNil());
    ASSERT_EQ(root.ChildNodes().size(), 1u);
    EXPECT_EQ(root.FirstChild().NodeName(), "B");
}

TEST(Xml, ParseErrorsCarryTheParserText) {
    // Covers empty input, an element left open, a wrong closing tag, text without an element and a
    // value without quotes. Each error has to state an offset.
    for (const std::string bad : {"", "<a>", "<a></b>", "not xml", "<a x=1/>"}) {
        try {
            (void)TXmlDocument::Parse(bad);
            FAIL() << "accepted: " << bad;
        } catch (const EXmlParseError& e) {
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
        }
    }
}

TEST(Xml, AttributesAreFoundInAnyOrderOfLookUp) {
    const TXmlDocument document = TXmlDocument::Parse(R"(<E A="1" B="2" C="3" D="4"/>)");
    const TXmlNode node = document.DocumentElement();
    // Forwards, backwards, repeated and with missing names in between: each look-up starts where
    // the one before stopped and must still see every attribute.
    const std::vector<std::pair<const char*, const char*>> lookUps = {
        {"A", "1"}, {"B", "2"},     {"D", "4"}, {"C", "3"}, {"C", "3"},      {"X", nullptr}, {"A", "1"},
        {"D", "4"}, {"Y", nullptr}, {"B", "2"}, {"A", "1"}, {"AB", nullptr}, {"", nullptr}};
    for (const auto& [name, expected] : lookUps) {
        SCOPED_TRACE(name);
        const auto text = node.FindAttribute(name);
        // Ends the test on a mismatch, so the text is not dereferenced when it is absent. "AB" and
        // the empty name must find nothing although "A" exists.
        ASSERT_EQ(text.has_value(), expected != nullptr);
        if (expected != nullptr) {
            EXPECT_EQ(*text, expected);
        }
        // Asks for the name just looked up, so the search starts at the very attribute it wants,
        // or for a missing name has to come up empty again.
        EXPECT_EQ(node.HasAttribute(name), expected != nullptr);
    }
}

TEST(Xml, SettingAnAttributeAgainReplacesItWhereverTheLastLookUpStopped) {
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("E");
    node.SetAttribute("A", 1);
    node.SetAttribute("B", 2);
    node.SetAttribute("C", 3);
    // Leaves the last look-up at the final attribute, so that setting "A" next has to find one
    // that lies before it instead of adding a second.
    EXPECT_EQ(node.AttributeAsInteger("C"), 3);
    // A string literal converts to bool more readily than to std::string, so without an overload
    // for character pointers this would store "true".
    node.SetAttribute("A", "first");
    EXPECT_EQ(node.AttributeAsInteger("B"), 2);
    node.SetAttribute("C", std::string("last"));
    node.RemoveAttribute("B");
    EXPECT_FALSE(node.HasAttribute("B"));
    node.SetAttribute("B", false);
    // Replaced attributes keep their place, while "B", removed and set again, moves to the end.
    EXPECT_EQ(document.ToString(), R"(<?xml version="1.0"?><E A="first" C="last" B="false"/>)");
}

TEST(Xml, IntegerAndBooleanTextsConvertWhateverTheirForm) {
    struct TCase {
        const char* Text;
        // Empty means that the conversion has to raise.
        std::optional<int64_t> Integer;
        std::optional<bool> Boolean;
    };
    // Integers and booleans follow different limits: 9223372036854775808 is one past the largest
    // 64-bit integer and raises as such, but is still a number other than zero and so true; 2.5
    // behaves the same way. The 18 and 19 digit rows lie on both sides of the length from which a
    // number may overflow, as any 18 digits fit.
    const std::vector<TCase> cases = {
        {"0", 0, false},
        {"-0", 0, false},
        {"7", 7, true},
        {"-12", -12, true},
        {"+5", 5, true},
        {" 7", 7, true},
        {"8 ", 8, true},
        {"007", 7, true},
        {"123456789012345678", 123456789012345678, true},
        {"1234567890123456789", 1234567890123456789, true},
        {"9223372036854775807", INT64_MAX, true},
        {"-9223372036854775808", INT64_MIN, true},
        {"9223372036854775808", std::nullopt, true},
        {"12a", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"2.5", std::nullopt, true},
        {"true", std::nullopt, true},
        {"false", std::nullopt, false},
        {"TRUE", std::nullopt, true},
        {" false ", std::nullopt, false},
        {"truex", std::nullopt, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The text goes into the markup as it is, so a row must not contain characters that XML
        // would need escaped.
        const TXmlDocument document = TXmlDocument::Parse(std::string("<E v=\"") + c.Text + "\"/>");
        const TXmlNode node = document.DocumentElement();
        // Asks whether a value is expected, not whether it is non-zero, so the rows with 0 are
        // compared too. The same holds for an expected false below.
        if (c.Integer) {
            EXPECT_EQ(node.AttributeAsInt64("v"), *c.Integer);
        } else {
            EXPECT_THROW((void)node.AttributeAsInt64("v"), EConvertError);
        }
        if (c.Boolean) {
            EXPECT_EQ(node.AttributeAsBoolean("v"), *c.Boolean);
        } else {
            EXPECT_THROW((void)node.AttributeAsBoolean("v"), EConvertError);
        }
    }
}

namespace {

// The same element in a parsed document and in one made for writing.
struct TBothForms {
    TXmlDocument Parsed;
    // ForWriting gives the second kind of document, whose nodes have to answer like those of a
    // parsed one.
    TXmlDocument Written = TXmlDocument::ForWriting();
    std::vector<TXmlNode> Elements() const { return {Parsed.DocumentElement(), Written.DocumentElement()}; }
};

// Builds both forms from one list. The values are pasted unescaped into the text to parse but
// handed over as they are on the other side, so they must be plain text for the two to agree.
TBothForms BothForms(const std::vector<std::pair<const char*, const char*>>& AAttributes) {
    TBothForms forms;
    std::string text = "<E";
    TXmlNode written = forms.Written.CreateDocumentElement("E");
    for (const auto& [name, value] : AAttributes) {
        text += std::string(" ") + name + "=\"" + value + "\"";
        written.SetAttribute(name, value);
    }
    forms.Parsed = TXmlDocument::Parse(text + "/>");
    return forms;
}

} // namespace

TEST(Xml, FindersGiveNoneForAnAbsentAttributeAndTheConvertedValueOfAPresentOne) {
    const TBothForms forms = BothForms({{"I", "-12"}, {"B", "true"}, {"T", "text"}, {"E", ""}, {"X", "x"}});
    for (const TXmlNode& node : forms.Elements()) {
        // None stands for an absent attribute only; one that is present with empty text gives a
        // pointer to an empty string.
        ASSERT_NE(node.FindText("T"), nullptr);
        EXPECT_STREQ(node.FindText("T"), "text");
        ASSERT_NE(node.FindText("E"), nullptr) << "an empty value is still there";
        EXPECT_STREQ(node.FindText("E"), "");
        EXPECT_EQ(node.FindText("Missing"), nullptr);
        EXPECT_EQ(node.FindInteger("I"), std::optional<int>(-12));
        EXPECT_EQ(node.FindInteger("Missing"), std::nullopt);
        EXPECT_EQ(node.FindBoolean("B"), std::optional<bool>(true));
        EXPECT_EQ(node.FindBoolean("Missing"), std::nullopt);
        EXPECT_STREQ(node.RequiredText("X"), "x");
        // Both are present but convert to neither type. They raise instead of giving none, so a
        // caller can tell a damaged value from a missing one.
        for (const char* name : {"X", "E"}) {
            EXPECT_THROW((void)node.FindInteger(name), EConvertError) << name;
            EXPECT_THROW((void)node.FindBoolean(name), EConvertError) << name;
        }
        try {
            (void)node.RequiredText("Missing");
            FAIL() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "The attribute \"Missing\" of the element \"E\" is missing");
        }
    }
}

TEST(Xml, AnAttributeSetToEmptyTextIsStillFoundInAParsedDocument) {
    TXmlDocument document = TXmlDocument::Parse(R"(<E A="1" B="2"/>)");
    TXmlNode node = document.DocumentElement();
    // Setting empty text must not act as a removal, neither for an existing attribute nor for a
    // new one.
    node.SetAttribute("A", "");
    node.SetAttribute("C", "");
    for (const char* name : {"A", "C"}) {
        ASSERT_NE(node.FindText(name), nullptr) << name;
        EXPECT_STREQ(node.FindText(name), "") << name;
        // Asks through a node fetched anew, so the answer has to come from the document.
        EXPECT_TRUE(document.DocumentElement().HasAttribute(name)) << name;
    }
}

TEST(Xml, NamesThatStartAlikeAreToldApart) {
    // A presence check and its read look at the attribute found last first; that must never
    // answer for another name that merely starts the same way.
    const TBothForms forms = BothForms({{"Id", "1"}, {"Index", "2"}, {"IndexOf", "3"}, {"I", "4"}});
    for (const TXmlNode& node : forms.Elements()) {
        // After "Index" was found, the sequence asks for it again, for a longer name that exists,
        // for a shorter one that does not and for "Indexes", which only begins like it. Comparing
        // just the characters of one of the two names would give a wrong hit.
        const std::vector<std::pair<const char*, const char*>> lookUps = {
            {"Index", "2"},       {"Index", "2"}, {"IndexOf", "3"}, {"Index", "2"}, {"In", nullptr},
            {"Indexes", nullptr}, {"I", "4"},     {"Id", "1"},      {"I", "4"},     {"Ind", nullptr}};
        for (const auto& [name, expected] : lookUps) {
            SCOPED_TRACE(name);
            const char* text = node.FindText(name);
            if (expected == nullptr) {
                EXPECT_EQ(text, nullptr);
            } else {
                ASSERT_NE(text, nullptr);
                EXPECT_STREQ(text, expected);
            }
        }
    }
}

TEST(Xml, ALookUpAfterARemovalDoesNotFindTheRemovedAttribute) {
    TXmlDocument document = TXmlDocument::Parse(R"(<E A="1" B="2" C="3"/>)");
    TXmlNode node = document.DocumentElement();
    // The removed attribute is the one found last, and the one the next look-up would start at.
    for (const char* removed : {"B", "A", "C"}) {
        SCOPED_TRACE(removed);
        // Does more than check: it makes this attribute the one found last, which the removal then
        // takes away.
        ASSERT_TRUE(node.HasAttribute(removed));
        node.RemoveAttribute(removed);
        EXPECT_FALSE(node.HasAttribute(removed));
        EXPECT_EQ(node.FindText(removed), nullptr);
        node.SetAttribute(removed, "again");
        EXPECT_STREQ(node.FindText(removed), "again");
    }
    // Each removal and new setting moves a name to the end: A B C becomes A C B, then C B A, then
    // B A C.
    EXPECT_EQ(document.ToString(), R"(<?xml version="1.0"?><E B="again" A="again" C="again"/>)");
}

namespace {

// Counts by walking, and notes a failure if the walk ever hands out a nil node. It uses EXPECT
// because the ASSERT forms return without a value and would not compile in a function that returns
// int.
int CountChildren(const TXmlNode& ANode) {
    int count = 0;
    for (const TXmlNode& child : ANode.Children()) {
        EXPECT_FALSE(child.IsNil());
        ++count;
    }
    return count;
}

} // namespace

TEST(Xml, ChildrenAreWalkedInOrderWithoutTheirText) {
    const TXmlDocument parsed = TXmlDocument::Parse("<R> text <A/><![CDATA[data]]><B><C/></B>\n<D/></R>");
    TXmlDocument written = TXmlDocument::ForWriting();
    TXmlNode root = written.CreateDocumentElement("R");
    root.SetText(" text ");
    // AddChild returns the new element, so the next line puts "C" below "B" and not below the
    // root.
    root.AddChild("A");
    root.AddChild("B").AddChild("C");
    root.AddChild("D");
    for (const TXmlNode& element : {parsed.DocumentElement(), written.DocumentElement()}) {
        std::vector<std::string> names;
        for (const TXmlNode& child : element.Children()) {
            names.push_back(child.NodeName());
            EXPECT_EQ(child.Parent(), element);
        }
        // The extra parentheses keep the commas of the list from being taken as separate macro
        // arguments.
        EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "D"}));
        EXPECT_EQ(element.FirstChild().NextSibling().NodeName(), "B");
        EXPECT_TRUE(element.ChildNamed("D").NextSibling().IsNil());
        // "C" is the last child of "B"; the walk has to end there and not go on to "D" one level
        // up.
        EXPECT_TRUE(element.ChildNamed("B").FirstChild().NextSibling().IsNil());
        EXPECT_EQ(CountChildren(element.ChildNamed("A")), 0);
        EXPECT_EQ(CountChildren(element.ChildNamed("B")), 1);
    }
    // A nil node has no children, so callers may walk one without checking it first.
    EXPECT_EQ(CountChildren(TXmlNode()), 0);
}

namespace {

// A document whose one attribute holds ALength copies of AFill.
std::string DocumentWithValue(char AFill, size_t ALength) {
    return "<E V=\"" + std::string(ALength, AFill) + "\"/>";
}

} // namespace

// Parsed documents keep their own copy of the text, whatever was parsed or freed before them on
// the same thread: each reads and prints its own values after its source text is gone, also
// when a larger or smaller document was freed just before it or a parse failed in between.
TEST(Xml, ParsedDocumentsKeepTheirTextsWhateverWasParsedAndFreedBefore) {
    struct TStep {
        char Fill;
        size_t Length;
        bool Kept;
    };
    // Lengths jump between a few characters and 100000, and kept documents alternate with dropped
    // ones, so that a parse often follows the release of a much larger or smaller document.
    const TStep steps[] = {
        {'a', 10, false}, {'b', 50000, false}, {'c', 5, true},    {'d', 40, true},    {'e', 100000, false},
        {'f', 3, true},   {'g', 70000, true},  {'h', 200, false}, {'i', 60000, true},
    };
    std::vector<std::pair<TXmlDocument, std::string>> kept;
    for (const TStep& step : steps) {
        // Declared outside the inner block so that the document outlives the source text, which is
        // destroyed before the first value is read.
        std::optional<TXmlDocument> document;
        {
            const std::string text = DocumentWithValue(step.Fill, step.Length);
            document = TXmlDocument::Parse(text);
        }
        const std::string expected(step.Length, step.Fill);
        EXPECT_EQ(document->DocumentElement().AttributeText("V"), expected);
        // The tag is not closed, so this parse fails on purpose while the document is alive; the
        // check after it shows that the failure left its text alone.
        EXPECT_THROW((void)TXmlDocument::Parse("<E V=\"" + expected + "\">"), EXmlParseError);
        EXPECT_EQ(document->DocumentElement().AttributeText("V"), expected);
        if (step.Kept) {
            // The document is moved, so its text has to stay valid at the new place. Rows that are
            // not kept are freed at the end of their turn.
            kept.emplace_back(std::move(*document), expected);
        }
    }
    // Checked only after the last parse and release, when any text shared with a later document
    // would have been overwritten.
    for (const auto& [document, expected] : kept) {
        EXPECT_EQ(document.DocumentElement().AttributeText("V"), expected);
        EXPECT_EQ(document.ToString(), "<?xml version=\"1.0\"?><E V=\"" + expected + "\"/>");
    }
}

// The parse errors of texts of every length name the same place whatever buffer the parse ran in.
TEST(Xml, ParseErrorsNameTheSamePlaceAfterLargerAndSmallerDocuments) {
    const std::string bad = "<R><A></B></R>";
    std::string first;
    try {
        (void)TXmlDocument::Parse(bad);
    } catch (const EXmlParseError& e) {
        first = e.what();
    }
    // Also catches a first parse that did not fail, since the message would then still be empty.
    ASSERT_NE(first.find("offset"), std::string::npos) << first;
    // The result of each good parse is dropped at once, so the bad text is parsed right after a
    // document of that length was freed. The whole message is compared, offset included.
    for (const size_t length : {size_t{0}, size_t{1}, size_t{9000}, size_t{2}}) {
        (void)TXmlDocument::Parse(DocumentWithValue('x', length));
        try {
            (void)TXmlDocument::Parse(bad);
            FAIL() << "accepted after a document of " << length;
        } catch (const EXmlParseError& e) {
            EXPECT_EQ(std::string(e.what()), first);
        }
    }
}
