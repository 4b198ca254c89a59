#include "core/Exceptions.h"
#include "core/Xml.h"

#include "TestLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using namespace vardell;

TEST(Xml, AttributeTextsAreTheVariantForms) {
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("E");
    node.SetAttribute("I", -1);
    node.SetAttribute("L", int64_t{9007199254740993});
    node.SetAttribute("B", true);
    node.SetAttribute("F", 0.1);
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
        node.SetAttribute("C", "1234,5");
        EXPECT_THROW(node.AttributeAsFloat("C"), EConvertError);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
}

TEST(Xml, ReadConversions) {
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
    a.Remove();
    EXPECT_TRUE(a.IsNil());
    ASSERT_EQ(root.ChildNodes().size(), 1u);
    EXPECT_EQ(root.FirstChild().NodeName(), "B");
}

TEST(Xml, ParseErrorsCarryTheParserText) {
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
        ASSERT_EQ(text.has_value(), expected != nullptr);
        if (expected != nullptr) {
            EXPECT_EQ(*text, expected);
        }
        EXPECT_EQ(node.HasAttribute(name), expected != nullptr);
    }
}

TEST(Xml, SettingAnAttributeAgainReplacesItWhereverTheLastLookUpStopped) {
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("E");
    node.SetAttribute("A", 1);
    node.SetAttribute("B", 2);
    node.SetAttribute("C", 3);
    EXPECT_EQ(node.AttributeAsInteger("C"), 3);
    node.SetAttribute("A", "first");
    EXPECT_EQ(node.AttributeAsInteger("B"), 2);
    node.SetAttribute("C", std::string("last"));
    node.RemoveAttribute("B");
    EXPECT_FALSE(node.HasAttribute("B"));
    node.SetAttribute("B", false);
    EXPECT_EQ(document.ToString(), R"(<?xml version="1.0"?><E A="first" C="last" B="false"/>)");
}

TEST(Xml, IntegerAndBooleanTextsConvertWhateverTheirForm) {
    struct TCase {
        const char* Text;
        std::optional<int64_t> Integer;
        std::optional<bool> Boolean;
    };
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
        const TXmlDocument document = TXmlDocument::Parse(std::string("<E v=\"") + c.Text + "\"/>");
        const TXmlNode node = document.DocumentElement();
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
