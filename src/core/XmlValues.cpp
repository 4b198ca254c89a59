#include "core/XmlValues.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vardell {

void RaiseBadXmlValue(const TXmlNode& ANode, TXmlName AName, const std::string& AWhat) {
    throw EConvertError("The attribute \"" + std::string(AName.c_str()) + "\" of the element \"" +
                        ANode.NodeName() + "\" is not " + AWhat + ": \"" + ANode.AttributeText(AName) + "\"");
}

namespace {

// Values on the grid of 1/64 (whole millimetres, sixteenths of an inch) have at most six
// decimals, so their exact digits are the fixed text. Writes them into ABuffer; false for any
// other value.
bool GridFixedText(double AValue, char (&ABuffer)[40]) {
    constexpr double cSteps = 64;
    constexpr double cLimit = 1e15; // steps that a double counts exactly
    const double steps = AValue * cSteps;
    if (!(std::fabs(steps) < cLimit) || steps != std::trunc(steps)) {
        return false;
    }
    const auto count = static_cast<int64_t>(std::fabs(steps));
    char* out = ABuffer;
    if (count != 0 && AValue < 0) {
        *out++ = '-';
    }
    out = std::to_chars(out, ABuffer + sizeof ABuffer, count / 64).ptr;
    *out++ = '.';
    // 1/64 is 0.015625: the remainder in millionths has six digits.
    int64_t millionths = (count % 64) * 15625;
    char digits[6];
    for (int i = 5; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + millionths % 10);
        millionths /= 10;
    }
    int used = 6;
    while (used > 1 && digits[used - 1] == '0') {
        --used;
    }
    std::memcpy(out, digits, static_cast<size_t>(used));
    out[used] = '\0';
    return true;
}

} // namespace

void WriteXmlFixedFloat(TXmlNode ANode, TXmlName AName, double AValue) {
    char buffer[40];
    if (GridFixedText(AValue, buffer)) {
        ANode.SetAttribute(AName, static_cast<const char*>(buffer));
    } else {
        ANode.SetAttribute(AName, FloatToFixedStr(AValue));
    }
}

namespace {

// The stored form "-123.456" (up to 15 digits) into AValue: the quotient of two numbers a double
// holds exactly, which the division rounds as reading the decimal text does. False for any
// other form. (A flag and a reference: an optional returned through memory stalls the reader.)
bool PlainFixedFloat(const char* AText, double& AValue) {
    constexpr int cMostDigits = 15;
    constexpr double cPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* digit = AText + (*AText == '-' ? 1 : 0);
    int64_t mantissa = 0;
    int digits = 0;
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        if (++digits > cMostDigits) {
            return false;
        }
        mantissa = mantissa * 10 + (*digit - '0');
    }
    if (digits == 0) {
        return false;
    }
    int decimals = 0;
    if (*digit == '.') {
        for (++digit; *digit >= '0' && *digit <= '9'; ++digit, ++decimals) {
            if (++digits > cMostDigits) {
                return false;
            }
            mantissa = mantissa * 10 + (*digit - '0');
        }
        if (decimals == 0) {
            return false;
        }
    }
    if (*digit != '\0') {
        return false;
    }
    const double value = static_cast<double>(mantissa) / cPowers[decimals];
    AValue = *AText == '-' ? -value : value;
    return true;
}

// The text of the attribute in the fixed format.
double FixedFloatOf(const TXmlNode& ANode, TXmlName AName, const char* AText) {
    try {
        return FixedTextToFloat(AText);
    } catch (const EkwException&) {
        RaiseBadXmlValue(ANode, AName, "a number");
    }
}

} // namespace

double FixedTextToFloat(const char* AText) {
    double value = 0;
    if (PlainFixedFloat(AText, value)) {
        return value;
    }
    return FixedStrToFloat(AText);
}

double ReadXmlFixedFloat(const TXmlNode& ANode, TXmlName AName) {
    return FixedFloatOf(ANode, AName, ANode.RequiredText(AName));
}

std::optional<double> FindXmlFixedFloat(const TXmlNode& ANode, TXmlName AName) {
    const char* text = ANode.FindText(AName);
    if (text == nullptr) {
        return std::nullopt;
    }
    return FixedFloatOf(ANode, AName, text);
}

void WriteXmlMoney(TXmlNode ANode, TXmlName AName, Currency AValue) {
    WriteXmlFixedFloat(ANode, AName, AValue.ToDouble());
}

Currency ReadXmlMoney(const TXmlNode& ANode, TXmlName AName) {
    const double amount = ReadXmlFixedFloat(ANode, AName);
    try {
        return Currency(amount);
    } catch (const EkwException&) {
        RaiseBadXmlValue(ANode, AName, "a money amount");
    }
}

std::uint8_t ReadXmlByte(const TXmlNode& ANode, TXmlName AName) {
    const int value = ANode.AttributeAsInteger(AName);
    if (value < 0 || value > 255) {
        RaiseBadXmlValue(ANode, AName, "a number from 0 to 255");
    }
    return static_cast<std::uint8_t>(value);
}

void WriteXmlOptionalInteger(TXmlNode ANode, TXmlName AName, const std::optional<int>& AValue) {
    if (AValue) {
        ANode.SetAttribute(AName, *AValue);
    }
}

std::optional<int> ReadXmlOptionalInteger(const TXmlNode& ANode, TXmlName AName) {
    const auto text = ANode.FindAttribute(AName);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return ANode.AttributeAsInteger(AName);
}

} // namespace vardell
