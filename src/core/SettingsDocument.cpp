#include "core/SettingsDocument.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <optional>

namespace vardell {

std::string SettingsDocumentToText(const IXmlSerialisable& AModel, const std::string& AClassName) {
    return TXmlDocument::TextOf([&](TXmlDocument& ADocument) {
        AModel.ToXml(ADocument.CreateDocumentElement("DocumentData").AddChild(AClassName));
    });
}

namespace {

// The document of a settings text; nothing for blank text.
std::optional<TXmlDocument> ParseSettingsDocument(const std::string& AText) {
    const std::string_view text = Trim(AText);
    if (text.empty()) {
        return std::nullopt;
    }
    return TXmlDocument::Parse(text);
}

} // namespace

void SettingsDocumentFromText(IXmlSerialisable& AModel, const std::string& AText) {
    const auto document = ParseSettingsDocument(AText);
    if (document) {
        if (const TXmlNode child = document->DocumentElement().FirstChild(); !child.IsNil()) {
            AModel.FromXml(child);
        }
    }
}

std::string TSettingsDocument::GetClientXml() const {
    return SettingsDocumentToText(*this, ClassName());
}

void TSettingsDocument::SetClientXml(const std::string& AText) {
    // The text is parsed once and read first into a fresh model, so that a document that
    // fails leaves this model as it was.
    std::optional<TXmlDocument> document;
    TXmlNode child;
    try {
        document = ParseSettingsDocument(AText);
        if (document) {
            child = document->DocumentElement().FirstChild();
        }
        if (child.IsNil()) {
            return;
        }
        NewInstance()->FromXml(child);
    } catch (const EkwException& e) {
        throw EkwException("The settings document of " + ClassName() + " cannot be read: " + e.Message());
    }
    FromXml(child);
}

void TSettingsDocument::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add(
        "clientXml", [this] { return GetClientXml(); },
        [this](const std::string& AText) { SetClientXml(AText); });
}

TXmlNode SettingsChild(TXmlNode ANode, TXmlName AName) {
    if (ANode.IsNil()) {
        return {};
    }
    return ANode.ChildNamed(AName);
}

void WriteSettingsGroup(TXmlNode ANode, TXmlName AName, const IXmlSerialisable& AGroup) {
    AGroup.ToXml(ANode.AddChild(AName));
}

void ReadSettingsGroup(TXmlNode ANode, TXmlName AName, IXmlSerialisable& AGroup) {
    const TXmlNode child = SettingsChild(ANode, AName);
    if (!child.IsNil()) {
        AGroup.FromXml(child);
    }
}

void WriteSettingsMeasurement(TXmlNode ANode, TXmlName AName, const TZRValue& AValue) {
    AValue.ToXml(ANode.AddChild(AName));
}

void ReadSettingsMeasurement(TXmlNode ANode, TXmlName AName, TZRValue& AValue) {
    AValue.FromXml(SettingsChild(ANode, AName));
}

void RaiseNotAnXmlGroup() {
    throw EkwDeveloperException("A settings group cannot be written as XML");
}

} // namespace vardell
