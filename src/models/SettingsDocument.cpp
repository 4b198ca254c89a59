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

void RaiseNotAnXmlGroup() {
    throw EkwDeveloperException("A settings group cannot be written as XML");
}

} // namespace vardell
