/*
 * Carries one value at a time between a member and its XML attribute or child element, as the
 * functions that the rows of a field list expand to. Each delegates lookup and conversion to the
 * node or to the fixed-format helpers, and no state is kept between calls. An attribute reader
 * assigns only after its conversion has returned, so an exception leaves that member as it was,
 * while rows read before it keep their new values.
 */
#include "core/XmlAttributeTable.h"

#include "core/BaseObjects.h"
#include "core/ZRValue.h"

#include <utility>

namespace vardell {

void XmlReadChild(const TXmlNode& ANode, const char* AName, TkwBusinessObjectBase& AValue) {
    AValue.FromXml(ANode.ChildNamed(AName));
}

void XmlWriteChild(TXmlNode ANode, const char* AName, const TkwBusinessObjectBase& AValue) {
    AValue.ToXmlChild(ANode, AName);
}

void XmlReadBoolean(const TXmlNode& ANode, const char* AName, bool& AValue) {
    AValue = ANode.AttributeAsBoolean(AName);
}

void XmlWriteBoolean(TXmlNode ANode, const char* AName, bool AValue) {
    ANode.SetAttribute(AName, AValue);
}

void XmlReadBooleanIfPresent(const TXmlNode& ANode, const char* AName, bool& AValue) {
    // Absence skips the assignment, so whatever the caller put into the member beforehand acts as
    // the default.
    if (const auto value = ANode.FindBoolean(AName)) {
        AValue = *value;
    }
}

void XmlReadBooleanOrFalse(const TXmlNode& ANode, const char* AName, bool& AValue) {
    // Unlike the IfPresent reader, this overwrites the member when the attribute is absent: true
    // becomes false.
    AValue = ANode.FindBoolean(AName).value_or(false);
}

void XmlReadInteger(const TXmlNode& ANode, const char* AName, int& AValue) {
    AValue = ANode.AttributeAsInteger(AName);
}

void XmlWriteInteger(TXmlNode ANode, const char* AName, int AValue) {
    ANode.SetAttribute(AName, AValue);
}

void XmlReadFixedFloat(const TXmlNode& ANode, const char* AName, double& AValue) {
    AValue = ReadXmlFixedFloat(ANode, AName);
}

void XmlWriteFixedFloat(TXmlNode ANode, const char* AName, double AValue) {
    WriteXmlFixedFloat(ANode, AName, AValue);
}

void XmlReadFixedFloat(const TXmlNode& ANode, const char* AName, TLength& AValue) {
    AValue = TLength(ReadXmlFixedFloat(ANode, AName));
}

void XmlWriteFixedFloat(TXmlNode ANode, const char* AName, TLength AValue) {
    WriteXmlFixedFloat(ANode, AName, static_cast<double>(AValue));
}

void XmlReadFixedFloatIfPresent(const TXmlNode& ANode, const char* AName, TLength& AValue) {
    // Only absence keeps the member: FindXmlFixedFloat raises for text that is present but is not
    // a number.
    if (const auto value = FindXmlFixedFloat(ANode, AName)) {
        AValue = TLength(*value);
    }
}

void XmlWriteFixedFloatIfPresent(TXmlNode ANode, const char* AName, TLength AValue) {
    XmlWriteFixedFloat(ANode, AName, AValue);
}

void XmlReadGeneralFloat(const TXmlNode& ANode, const char* AName, double& AValue) {
    AValue = ANode.AttributeAsFloat(AName);
}

void XmlWriteGeneralFloat(TXmlNode ANode, const char* AName, double AValue) {
    ANode.SetAttribute(AName, AValue);
}

void XmlReadString(const TXmlNode& ANode, const char* AName, std::string& AValue) {
    AValue = ANode.AttributeText(AName);
}

void XmlWriteString(TXmlNode ANode, const char* AName, const std::string& AValue) {
    ANode.SetAttribute(AName, AValue);
}

void XmlReadStringIfPresent(const TXmlNode& ANode, const char* AName, std::string& AValue) {
    if (auto value = ANode.FindAttribute(AName)) {
        AValue = std::move(*value);
    }
}

} // namespace vardell
