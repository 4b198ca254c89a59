#include "core/XmlValues.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vardell;

namespace {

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
    const Case bad[] = {
        {"Bad", [&] { (void)ReadXmlFixedFloat(e, "Bad"); }},
        {"Huge", [&] { (void)ReadXmlMoney(e, "Huge"); }},
        {"Big", [&] { (void)ReadXmlByte(e, "Big"); }},
        {"Neg", [&] { (void)ReadXmlByte(e, "Neg"); }},
        {"Ord", [&] { (void)ReadXmlOrdinal<TPartType>(e, "Ord"); }},
        {"Neg", [&] { (void)ReadXmlOrdinal<TPartType>(e, "Neg"); }},
        {"Missing", [&] { (void)ReadXmlMoney(e, "Missing"); }},
    };
    for (const auto& c : bad) {
        try {
            c.Read();
            FAIL() << "accepted " << c.Name;
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + c.Name + "\""), std::string::npos)
                << error.what();
        }
    }
}

TEST(XmlValues, WritersUseTheFixedFormatAndLeaveOutEmptyOptionals) {
    TXmlDocument document;
    TXmlNode e = document.CreateDocumentElement("E");
    WriteXmlFixedFloat(e, "F", 1200);
    WriteXmlMoney(e, "M", Currency(12.5));
    WriteXmlOptionalInteger(e, "O", std::nullopt);
    WriteXmlOptionalInteger(e, "P", 3);
    EXPECT_EQ(document.ToString(), "<?xml version=\"1.0\"?><E F=\"1200.0\" M=\"12.5\" P=\"3\"/>");
}
