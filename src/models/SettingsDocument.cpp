#include "models/SettingsDocument.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <cmath>

namespace vardell {

std::string SettingsDocumentToText(const IXmlSerialisable& AModel, const std::string& AClassName) {
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement("DocumentData");
    AModel.ToXml(root.AddChild(AClassName));
    return document.ToString();
}

void SettingsDocumentFromText(IXmlSerialisable& AModel, const std::string& AText) {
    const auto first = AText.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return;
    }
    const auto last = AText.find_last_not_of(" \t\r\n");
    const TXmlDocument document = TXmlDocument::Parse(AText.substr(first, last - first + 1));
    const TXmlNode child = document.DocumentElement().FirstChild();
    if (child.IsNil()) {
        return;
    }
    AModel.FromXml(child);
}

std::string TSettingsDocument::GetClientXml() const {
    return SettingsDocumentToText(*this, ClassName());
}

void TSettingsDocument::CheckDocument(const std::string& AText) const {
    const auto fresh = NewInstance();
    try {
        SettingsDocumentFromText(*fresh, AText);
    } catch (const EkwException& e) {
        throw EkwException("The settings document of " + ClassName() + " cannot be read: " + e.Message());
    }
}

void TSettingsDocument::SetClientXml(const std::string& AText) {
    CheckDocument(AText);
    SettingsDocumentFromText(*this, AText);
}

void TSettingsDocument::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add(
        "clientXml", [this] { return GetClientXml(); },
        [this](const std::string& AText) { SetClientXml(AText); });
}

TXmlNode SettingsChild(TXmlNode ANode, const std::string& AName) {
    if (ANode.IsNil()) {
        return {};
    }
    return ANode.ChildNamed(AName);
}

void WriteSettingsGroup(TXmlNode ANode, const std::string& AName, const IXmlSerialisable& AGroup) {
    AGroup.ToXml(ANode.AddChild(AName));
}

void ReadSettingsGroup(TXmlNode ANode, const std::string& AName, IXmlSerialisable& AGroup) {
    const TXmlNode child = SettingsChild(ANode, AName);
    if (!child.IsNil()) {
        AGroup.FromXml(child);
    }
}

void WriteSettingsMeasurement(TXmlNode ANode, const std::string& AName, const TZRValue& AValue) {
    AValue.ToXml(ANode.AddChild(AName));
}

void ReadSettingsMeasurement(TXmlNode ANode, const std::string& AName, TZRValue& AValue) {
    AValue.FromXml(SettingsChild(ANode, AName));
}

void WriteSettingsFloat(TXmlNode ANode, const std::string& AName, double AValue) {
    ANode.SetAttribute(AName, FloatToFixedStr(AValue));
}

double ReadSettingsFloat(TXmlNode ANode, const std::string& AName) {
    const std::string text = ANode.AttributeText(AName);
    try {
        return FixedStrToFloat(text);
    } catch (const EkwException&) {
        throw EConvertError("The attribute \"" + AName + "\" of the element \"" + ANode.NodeName() +
                            "\" is not a number: \"" + text + "\"");
    }
}

void WriteSettingsMoney(TXmlNode ANode, const std::string& AName, Currency AValue) {
    WriteSettingsFloat(ANode, AName, AValue.ToDouble());
}

Currency ReadSettingsMoney(TXmlNode ANode, const std::string& AName) {
    const double amount = ReadSettingsFloat(ANode, AName);
    try {
        return Currency(amount);
    } catch (const EkwException&) {
        throw EConvertError("The attribute \"" + AName + "\" of the element \"" + ANode.NodeName() +
                            "\" is not a money amount: \"" + ANode.AttributeText(AName) + "\"");
    }
}

std::uint8_t ReadSettingsByte(TXmlNode ANode, const std::string& AName) {
    const int value = ANode.AttributeAsInteger(AName);
    if (value < 0 || value > 255) {
        throw EConvertError("The attribute \"" + AName + "\" of the element \"" + ANode.NodeName() +
                            "\" is not a number from 0 to 255: \"" + ANode.AttributeText(AName) + "\"");
    }
    return static_cast<std::uint8_t>(value);
}

void RaiseNotAnXmlGroup() {
    throw EkwDeveloperException("A settings group cannot be written as XML");
}

void WriteSettingsOptionalInteger(TXmlNode ANode, const std::string& AName,
                                  const std::optional<int>& AValue) {
    if (AValue) {
        ANode.SetAttribute(AName, *AValue);
    }
}

std::optional<int> ReadSettingsOptionalInteger(TXmlNode ANode, const std::string& AName) {
    const auto text = ANode.FindAttribute(AName);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return ANode.AttributeAsInteger(AName);
}

} // namespace vardell
