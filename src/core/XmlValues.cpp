#include "core/XmlValues.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

namespace vardell {

void RaiseBadXmlValue(TXmlNode ANode, const std::string& AName, const std::string& AWhat) {
    throw EConvertError("The attribute \"" + AName + "\" of the element \"" + ANode.NodeName() +
                        "\" is not " + AWhat + ": \"" + ANode.AttributeText(AName) + "\"");
}

void WriteXmlFixedFloat(TXmlNode ANode, const std::string& AName, double AValue) {
    ANode.SetAttribute(AName, FloatToFixedStr(AValue));
}

double ReadXmlFixedFloat(TXmlNode ANode, const std::string& AName) {
    const std::string text = ANode.AttributeText(AName);
    try {
        return FixedStrToFloat(text);
    } catch (const EkwException&) {
        RaiseBadXmlValue(ANode, AName, "a number");
    }
}

void WriteXmlMoney(TXmlNode ANode, const std::string& AName, Currency AValue) {
    WriteXmlFixedFloat(ANode, AName, AValue.ToDouble());
}

Currency ReadXmlMoney(TXmlNode ANode, const std::string& AName) {
    const double amount = ReadXmlFixedFloat(ANode, AName);
    try {
        return Currency(amount);
    } catch (const EkwException&) {
        RaiseBadXmlValue(ANode, AName, "a money amount");
    }
}

std::uint8_t ReadXmlByte(TXmlNode ANode, const std::string& AName) {
    const int value = ANode.AttributeAsInteger(AName);
    if (value < 0 || value > 255) {
        RaiseBadXmlValue(ANode, AName, "a number from 0 to 255");
    }
    return static_cast<std::uint8_t>(value);
}

void WriteXmlOptionalInteger(TXmlNode ANode, const std::string& AName, const std::optional<int>& AValue) {
    if (AValue) {
        ANode.SetAttribute(AName, *AValue);
    }
}

std::optional<int> ReadXmlOptionalInteger(TXmlNode ANode, const std::string& AName) {
    const auto text = ANode.FindAttribute(AName);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return ANode.AttributeAsInteger(AName);
}

} // namespace vardell
