#pragma once
// The XML layer every text form of the program goes through: documents of version "1.0",
// elements, attributes and child lists over pugixml. Documents never process a DTD or
// external entities. Numbers are written and read without regard to the user's locale.

#include "core/Exceptions.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

// Text that is not well-formed XML, or an XML file that cannot be read.
class EXmlParseError : public EkwException {
public:
    using EkwException::EkwException;
};

// A non-owning handle to an element of a document; a default-made node is nil.
class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(pugi::xml_node ANode);

    bool IsNil() const noexcept { return !FNode; }
    explicit operator bool() const noexcept { return static_cast<bool>(FNode); }
    bool operator==(const TXmlNode& AOther) const noexcept { return FNode == AOther.FNode; }

    std::string NodeName() const;
    TXmlNode Parent() const;

    // Element children in document order.
    std::vector<TXmlNode> ChildNodes() const;
    TXmlNode FirstChild() const;
    TXmlNode ChildNamed(const std::string& AName) const;
    TXmlNode AddChild(const std::string& AName);
    // Removes this element from its parent; the handle is nil afterwards.
    void Remove();

    bool HasAttribute(const std::string& AName) const;
    std::optional<std::string> FindAttribute(const std::string& AName) const;
    // The attribute's text; EConvertError when it is absent.
    std::string AttributeText(const std::string& AName) const;
    // Variant-style conversions of the attribute's text; EConvertError naming the element and
    // the attribute when it is absent or cannot be converted.
    int AttributeAsInteger(const std::string& AName) const;
    int64_t AttributeAsInt64(const std::string& AName) const;
    bool AttributeAsBoolean(const std::string& AName) const;
    double AttributeAsFloat(const std::string& AName) const;

    void SetAttribute(const std::string& AName, const std::string& AValue);
    void SetAttribute(const std::string& AName, const char* AValue);
    void SetAttribute(const std::string& AName, int AValue);
    void SetAttribute(const std::string& AName, int64_t AValue);
    void SetAttribute(const std::string& AName, bool AValue);
    // Invariant float text: "." as separator, up to 15 significant digits, "NaN", "INF", "-INF".
    void SetAttribute(const std::string& AName, double AValue);
    void RemoveAttribute(const std::string& AName);

    std::string Text() const;
    void SetText(const std::string& AText);

    pugi::xml_node Raw() const noexcept { return FNode; }

private:
    [[noreturn]] void RaiseBadAttribute(const std::string& AName, const std::string& AText,
                                        const char* AType) const;
    pugi::xml_node FNode;
};

// An owning XML document of version "1.0".
class TXmlDocument {
public:
    TXmlDocument();
    TXmlDocument(TXmlDocument&&) noexcept;
    TXmlDocument& operator=(TXmlDocument&&) noexcept;
    ~TXmlDocument();

    // EXmlParseError carrying the parser's text when AText is not well-formed.
    static TXmlDocument Parse(const std::string& AText);
    static TXmlDocument LoadFromFile(const std::string& AFileName);

    TXmlNode DocumentElement() const;
    // Adds the document element (replacing any there was) and returns it.
    TXmlNode CreateDocumentElement(const std::string& AName);

    // The document as text: the XML declaration of version 1.0, then the elements, without
    // indentation or line breaks.
    std::string ToString() const;

private:
    std::unique_ptr<pugi::xml_document> FDocument;
};

// Locale-independent texts of the XML layer's variant conversions.
std::string XmlFloatToStr(double AValue);
std::optional<double> XmlStrToFloat(const std::string& AText);
std::optional<int64_t> XmlStrToInt64(const std::string& AText);
std::optional<bool> XmlStrToBoolean(const std::string& AText);

} // namespace vardell
