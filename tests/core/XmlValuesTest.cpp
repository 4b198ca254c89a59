/*
 * Tests the helpers that move typed values in and out of XML attributes, and the conversion
 * between doubles and their fixed text. The reading tests parse a small literal element and check
 * both the values and the refusals. The writing tests build a new document and compare its text or
 * attribute with the expected one. Where a helper has a more general counterpart, FloatToFixedStr
 * or FixedStrToFloat, the result of that counterpart is taken as the truth, over long lists of
 * edge values. The tests share nothing but Element, so their order does not matter.
 */
#include "core/XmlValues.h"
#include "core/Exceptions.h"

#include "core/Helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Leaves the parsed document in the caller's variable, so it is still alive while the returned
// element is read.
TXmlNode Element(TXmlDocument& ADocument, const std::string& AText) {
    ADocument = TXmlDocument::Parse(AText);
    return ADocument.DocumentElement();
}

} // namespace

TEST(XmlValues, ReadersConvertOrRaiseNamingTheAttribute) {
    TXmlDocument document;
    const TXmlNode e =
        Element(document, R"(<E F="12.5" M="1.23456" B="255" O="7" N="" K="27" Bad="x" Big="256"
        Neg="-1" Huge="1e300" Ord="28"/>)");
    EXPECT_DOUBLE_EQ(ReadXmlFixedFloat(e, "F"), 12.5);
    EXPECT_EQ(ReadXmlMoney(e, "M").Raw(), 12346);
    EXPECT_EQ(ReadXmlByte(e, "B"), 255);
    EXPECT_EQ(ReadXmlOptionalInteger(e, "O"), 7);
    EXPECT_FALSE(ReadXmlOptionalInteger(e, "N").has_value());
    EXPECT_FALSE(ReadXmlOptionalInteger(e, "Missing").has_value());
    EXPECT_EQ(ReadXmlOrdinal<TPartType>(e, "K"), TPartType::ptStockPanel);

    struct Case {
        const char* Name;
        std::function<void()> Read;
    };
    // The name serves twice: it labels the case and is the attribute the message must mention. Big
    // is 256, one above the largest byte, and Neg is -1, refused both as a byte and as an ordinal.
    // Missing shows that a money value, unlike an optional integer, has to be present.
    const Case bad[] = {
        {"Bad", [&] { (void)ReadXmlFixedFloat(e, "Bad"); }},
        {"Huge", [&] { (void)ReadXmlMoney(e, "Huge"); }},
        {"Big", [&] { (void)ReadXmlByte(e, "Big"); }},
        {"Neg", [&] { (void)ReadXmlByte(e, "Neg"); }},
        {"Ord", [&] { (void)ReadXmlOrdinal<TPartType>(e, "Ord"); }},
        {"Neg", [&] { (void)ReadXmlOrdinal<TPartType>(e, "Neg"); }},
        {"Missing", [&] { (void)ReadXmlMoney(e, "Missing"); }},
    };
    // An exception of another type is not caught here, so it fails the test as well.
    for (const auto& c : bad) {
        try {
            c.Read();
            FAIL() << "accepted " << c.Name;
        } catch (const EConvertError& error) {
            // The name is searched for together with its quotes, so a message that merely contains
            // the same letters does not pass.
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + c.Name + "\""), std::string::npos)
                << error.what();
        }
    }
}

// A whole number keeps one decimal, so 1200 becomes 1200.0. O holds no value and must leave no
// attribute at all, not an empty one, while P, written after it, still appears.
TEST(XmlValues, WritersUseTheFixedFormatAndLeaveOutEmptyOptionals) {
    TXmlDocument document;
    TXmlNode e = document.CreateDocumentElement("E");
    WriteXmlFixedFloat(e, "F", 1200);
    WriteXmlMoney(e, "M", Currency(12.5));
    WriteXmlOptionalInteger(e, "O", std::nullopt);
    WriteXmlOptionalInteger(e, "P", 3);
    EXPECT_EQ(document.ToString(), "<?xml version=\"1.0\"?><E F=\"1200.0\" M=\"12.5\" P=\"3\"/>");
}

TEST(XmlValues, FixedFloatsAreWrittenAsTheFixedText) {
    // The list gathers both zeros, values on either side of 5e-7, values just below one, and the
    // extremes of a double. Around 1e15 / 64 a step of 1/64 can still be represented, whereas in
    // 1e17 + 0.5 the half is already lost.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  -0.1,
                                  1.0 / 3,
                                  2.0 / 3,
                                  1e-7,
                                  4.9999995e-7,
                                  5e-7,
                                  0.0000005,
                                  0.12345649999,
                                  0.9999996,
                                  -0.9999996,
                                  1e15 / 64 - 1.0 / 64,
                                  1e15 / 64,
                                  -1e15 / 64,
                                  1e17 + 0.5,
                                  1e300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max()};
    // Every multiple of 1/64 from -40 to 40, whole millimetres and sixteenths among them.
    for (int steps = -40 * 64; steps <= 40 * 64; ++steps) {
        // Dividing by 64 is exact in binary, so these doubles carry no rounding error of their
        // own.
        values.push_back(steps / 64.0);
    }
    for (int mm = 0; mm <= 3000; mm += 7) {
        values.push_back(mm);
        // Dividing by 25.4 mostly gives values without a short decimal form, which exercises the
        // rounding.
        values.push_back(mm / 25.4);
    }
    for (const double value : values) {
        TXmlDocument document;
        TXmlNode node = document.CreateDocumentElement("E");
        WriteXmlFixedFloat(node, "V", value);
        // The value is streamed on failure because the texts alone do not show which double was
        // written.
        EXPECT_EQ(node.AttributeText("V"), FloatToFixedStr(value)) << value;
    }
}

TEST(XmlValues, FixedTextReadsAsTheGeneralReaderDoes) {
    // The stored form is read at once, any other text as FixedStrToFloat reads it: the same
    // double to the last bit, or the same refusal.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "0.0",
                                            "-0.0",
                                            "2000.0",
                                            "-2000.0",
                                            "0.1",
                                            "0.3",
                                            "-0.7",
                                            "1.015625",
                                            "25.4",
                                            "3.14159",
                                            "007.5",
                                            "123456789012345",
                                            "12345678901234.5",
                                            "0.000000000000001",
                                            "1234567890123456",
                                            "9007199254740993.0",
                                            "123456789012345678901234567890",
                                            "0.12345678901234567890123",
                                            "-99999999999999999999.5",
                                            "0.1234567890123456",
                                            "1.",
                                            ".5",
                                            "+1.5",
                                            " 2.5",
                                            "2.5 ",
                                            "1e3",
                                            "-1.5E-2",
                                            "",
                                            "-",
                                            ".",
                                            "abc",
                                            "1.2.3",
                                            "--1",
                                            "12a",
                                            "1,5",
                                            "NaN",
                                            "INF"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        bool generalFailed = false;
        // The general reader runs first and decides what is expected of FixedTextToFloat: a
        // refusal or a particular double.
        double general = 0;
        try {
            general = FixedStrToFloat(text);
        } catch (const EConvertError&) {
            generalFailed = true;
        }
        if (generalFailed) {
            EXPECT_THROW((void)FixedTextToFloat(text.c_str()), EConvertError);
            continue;
        }
        const double read = FixedTextToFloat(text.c_str());
        // The bytes are compared because == treats 0.0 and -0.0 as equal, which would hide a lost
        // sign for "-0" and "-0.0".
        EXPECT_EQ(std::memcmp(&read, &general, sizeof read), 0) << read << " instead of " << general;
    }
    // Every sixteenth and whole millimetre as written.
    for (int steps = -3000 * 16; steps <= 3000 * 16; steps += 7) {
        const std::string text = FloatToFixedStr(steps / 16.0);
        EXPECT_EQ(FixedTextToFloat(text.c_str()), steps / 16.0) << text;
    }
}

// Only absence gives none. An attribute that is there but unreadable still raises, so bad data is
// not mistaken for a value left out.
TEST(XmlValues, AFixedFloatThatIsAbsentIsNone) {
    TXmlDocument document;
    const TXmlNode e = Element(document, R"(<E F="12.5" Bad="x"/>)");
    EXPECT_EQ(FindXmlFixedFloat(e, "F"), std::optional<double>(12.5));
    EXPECT_EQ(FindXmlFixedFloat(e, "Missing"), std::nullopt);
    try {
        (void)FindXmlFixedFloat(e, "Bad");
        // The exception is caught by hand, since EXPECT_THROW would check its type but not the
        // attribute name in its message.
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Bad\""), std::string::npos) << error.what();
    }
}
