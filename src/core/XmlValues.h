#pragma once
// Value encodings shared by the stored XML forms: numbers in the fixed format, money, bytes,
// range-checked enumeration ordinals and optional integers. Every reader raises EConvertError
// naming the attribute and its element when a value is absent or does not convert.

#include "core/Currency.h"
#include "core/Types.h"
#include "core/Xml.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vardell {

// FixedStrToFloat of AText; the stored form ("-123.456", up to 15 digits) is read at once.
double FixedTextToFloat(const char* AText);

// A floating-point number in the fixed format "0.0#####" with "." as separator.
void WriteXmlFixedFloat(TXmlNode ANode, TXmlName AName, double AValue);
double ReadXmlFixedFloat(const TXmlNode& ANode, TXmlName AName);
// The same; none when the attribute is absent.
std::optional<double> FindXmlFixedFloat(const TXmlNode& ANode, TXmlName AName);

// Money: the amount as a fixed-format number; read back to four decimals, halves to even. A
// number that is not finite or does not fit the money range is a conversion error.
void WriteXmlMoney(TXmlNode ANode, TXmlName AName, Currency AValue);
Currency ReadXmlMoney(const TXmlNode& ANode, TXmlName AName);

// A byte (an option or a method code): a number outside 0 to 255 is a conversion error.
std::uint8_t ReadXmlByte(const TXmlNode& ANode, TXmlName AName);

// An optional integer: written only when it has a value; absent (or empty) reads as none.
void WriteXmlOptionalInteger(TXmlNode ANode, TXmlName AName, const std::optional<int>& AValue);
std::optional<int> ReadXmlOptionalInteger(const TXmlNode& ANode, TXmlName AName);

// The stored text of an attribute that does not hold what it must: EConvertError.
[[noreturn]] void RaiseBadXmlValue(const TXmlNode& ANode, TXmlName AName, const std::string& AWhat);

// An enumeration stored as its ordinal; an ordinal outside the enumeration is a conversion
// error, so a damaged document never holds a value that later code would use as an index.
template <RangedEnum E>
E ReadXmlOrdinal(const TXmlNode& ANode, TXmlName AName) {
    const auto value = EnumFromOrdinal<E>(ANode.AttributeAsInteger(AName));
    if (!value) {
        RaiseBadXmlValue(ANode, AName, "a valid value");
    }
    return *value;
}

} // namespace vardell
