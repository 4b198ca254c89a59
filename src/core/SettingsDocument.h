#pragma once
// Settings documents: the account's settings models travel as JSON objects whose string
// "clientXml" holds a whole XML document ("DocumentData" with one child named after the
// model's class). This unit writes and reads that envelope and gives the models the value
// encodings they share.
//
// A document is read all or nothing: it is first read into a fresh model made the same way,
// and only when that succeeds into the model itself, so a document that fails (text that is
// not XML, a missing required attribute, a value that does not convert) leaves the model, its
// groups and its measurements exactly as they were.

#include "core/Currency.h"
#include "core/Json.h"
#include "core/Xml.h"
#include "core/XmlValues.h"
#include "core/ZRValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vardell {

// An object that writes its values into an XML element and reads them back. FromXml of a
// nil element changes nothing.
class IXmlSerialisable {
public:
    virtual ~IXmlSerialisable() = default;
    virtual void FromXml(TXmlNode ANode) = 0;
    virtual void ToXml(TXmlNode ANode) const = 0;
};

// The document text of AModel: the declaration, "DocumentData" and one child named
// AClassName holding the model's values; no indentation.
std::string SettingsDocumentToText(const IXmlSerialisable& AModel, const std::string& AClassName);
// Reads a document text into AModel: blank text changes nothing; the first child element of
// the document element is read whatever its name. Raises what the XML layer raises.
void SettingsDocumentFromText(IXmlSerialisable& AModel, const std::string& AText);

// Base of the models that travel as settings documents.
class TSettingsDocument : public IXmlSerialisable, public IJsonProperties {
public:
    // The class name the document's child element carries ("TShowerDefaults").
    virtual std::string ClassName() const = 0;

    // The model as document text.
    std::string GetClientXml() const;
    // Reads a document text into the model, all or nothing. A document that cannot be read
    // raises EkwException naming the model and the element and attribute that failed.
    void SetClientXml(const std::string& AText);

    // "clientXml"; models with more JSON properties add theirs after calling this.
    void DeclareJsonProperties(TJsonProperties& AProps) override;

protected:
    // A new model made the same way as this one, on which a document is tried first.
    virtual std::shared_ptr<TSettingsDocument> NewInstance() const = 0;
};

// Value encodings inside the documents (numbers, money, bytes and optional integers are those of
// core/XmlValues.h).

// The first direct child element named AName; nil when there is none.
TXmlNode SettingsChild(TXmlNode ANode, TXmlName AName);
// A group: a child element of its own name; a missing element leaves the group as it was.
void WriteSettingsGroup(TXmlNode ANode, TXmlName AName, const IXmlSerialisable& AGroup);
void ReadSettingsGroup(TXmlNode ANode, TXmlName AName, IXmlSerialisable& AGroup);
// A measurement: a child element of its own name; zero values leave no element, and a
// missing element reads as zero in both systems.
void WriteSettingsMeasurement(TXmlNode ANode, TXmlName AName, const TZRValue& AValue);
void ReadSettingsMeasurement(TXmlNode ANode, TXmlName AName, TZRValue& AValue);
// The XML side of a group held through its interface; EkwDeveloperException when the group
// cannot be written as XML.
[[noreturn]] void RaiseNotAnXmlGroup();
template <class I>
IXmlSerialisable& XmlGroupOf(const std::shared_ptr<I>& AGroup) {
    auto* xml = dynamic_cast<IXmlSerialisable*>(AGroup.get());
    if (xml == nullptr) {
        RaiseNotAnXmlGroup();
    }
    return *xml;
}

} // namespace vardell
