#include "core/Xml.h"

#include "core/Helpers.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace vardell {

namespace {

constexpr unsigned ParseOptions =
    pugi::parse_default; // no DOCTYPE node, no entity expansion beyond XML's own

bool EqualsNoCase(const std::string& A, const char* B) {
    size_t i = 0;
    for (; i < A.size() && B[i] != '\0'; ++i) {
        const char a = A[i] >= 'A' && A[i] <= 'Z' ? static_cast<char>(A[i] - 'A' + 'a') : A[i];
        if (a != B[i]) {
            return false;
        }
    }
    return i == A.size() && B[i] == '\0';
}

} // namespace

std::string XmlFloatToStr(double AValue) {
    if (std::isnan(AValue)) {
        return "NaN";
    }
    if (std::isinf(AValue)) {
        return AValue > 0 ? "INF" : "-INF";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

namespace {

// The whole of AText, blanks around it and a leading "+" allowed, as a number of type T.
template <class T>
std::optional<T> ParseWholeNumber(const std::string& AText) {
    std::string text = std::string(Trim(AText));
    if (!text.empty() && text[0] == '+') {
        text.erase(0, 1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> XmlStrToFloat(const std::string& AText) {
    return ParseWholeNumber<double>(AText);
}

std::optional<int64_t> XmlStrToInt64(const std::string& AText) {
    return ParseWholeNumber<int64_t>(AText);
}

std::optional<bool> XmlStrToBoolean(const std::string& AText) {
    const std::string text = std::string(Trim(AText));
    if (EqualsNoCase(text, "true")) {
        return true;
    }
    if (EqualsNoCase(text, "false")) {
        return false;
    }
    if (const auto number = XmlStrToFloat(text); number && !std::isnan(*number)) {
        return *number != 0;
    }
    return std::nullopt;
}

TXmlNode::TXmlNode(pugi::xml_node ANode)
    : FNode(ANode) {}

std::string TXmlNode::NodeName() const {
    return FNode.name();
}

TXmlNode TXmlNode::Parent() const {
    const auto parent = FNode.parent();
    return parent.type() == pugi::node_element ? TXmlNode(parent) : TXmlNode();
}

std::vector<TXmlNode> TXmlNode::ChildNodes() const {
    std::vector<TXmlNode> children;
    for (auto child = FNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            children.emplace_back(child);
        }
    }
    return children;
}

TXmlNode TXmlNode::FirstChild() const {
    for (auto child = FNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return TXmlNode(child);
        }
    }
    return {};
}

TXmlNode TXmlNode::ChildNamed(const std::string& AName) const {
    return TXmlNode(FNode.child(AName.c_str()));
}

TXmlNode TXmlNode::AddChild(const std::string& AName) {
    if (!FNode) {
        throw EkwDeveloperException("Cannot add the element \"" + AName + "\" to a nil node");
    }
    return TXmlNode(FNode.append_child(AName.c_str()));
}

void TXmlNode::Remove() {
    if (auto parent = FNode.parent()) {
        parent.remove_child(FNode);
    }
    FNode = pugi::xml_node();
}

bool TXmlNode::HasAttribute(const std::string& AName) const {
    return static_cast<bool>(FNode.attribute(AName.c_str()));
}

std::optional<std::string> TXmlNode::FindAttribute(const std::string& AName) const {
    const auto attribute = FNode.attribute(AName.c_str());
    if (!attribute) {
        return std::nullopt;
    }
    return std::string(attribute.value());
}

std::string TXmlNode::AttributeText(const std::string& AName) const {
    const auto attribute = FNode.attribute(AName.c_str());
    if (!attribute) {
        throw EConvertError("The attribute \"" + AName + "\" of the element \"" + NodeName() +
                            "\" is missing");
    }
    return attribute.value();
}

void TXmlNode::RaiseBadAttribute(const std::string& AName, const std::string& AText,
                                 const char* AType) const {
    throw EConvertError("The attribute \"" + AName + "\" of the element \"" + NodeName() + "\" is not " +
                        AType + ": \"" + AText + "\"");
}

int TXmlNode::AttributeAsInteger(const std::string& AName) const {
    const std::string text = AttributeText(AName);
    const auto value = XmlStrToInt64(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        RaiseBadAttribute(AName, text, "an integer");
    }
    return static_cast<int>(*value);
}

int64_t TXmlNode::AttributeAsInt64(const std::string& AName) const {
    const std::string text = AttributeText(AName);
    const auto value = XmlStrToInt64(text);
    if (!value) {
        RaiseBadAttribute(AName, text, "an integer");
    }
    return *value;
}

bool TXmlNode::AttributeAsBoolean(const std::string& AName) const {
    const std::string text = AttributeText(AName);
    const auto value = XmlStrToBoolean(text);
    if (!value) {
        RaiseBadAttribute(AName, text, "a Boolean");
    }
    return *value;
}

double TXmlNode::AttributeAsFloat(const std::string& AName) const {
    const std::string text = AttributeText(AName);
    const auto value = XmlStrToFloat(text);
    if (!value) {
        RaiseBadAttribute(AName, text, "a number");
    }
    return *value;
}

void TXmlNode::SetAttribute(const std::string& AName, const std::string& AValue) {
    SetAttribute(AName, AValue.c_str());
}

void TXmlNode::SetAttribute(const std::string& AName, const char* AValue) {
    if (!FNode) {
        throw EkwDeveloperException("Cannot set the attribute \"" + AName + "\" of a nil node");
    }
    auto attribute = FNode.attribute(AName.c_str());
    if (!attribute) {
        attribute = FNode.append_attribute(AName.c_str());
    }
    attribute.set_value(AValue);
}

void TXmlNode::SetAttribute(const std::string& AName, int AValue) {
    SetAttribute(AName, std::to_string(AValue));
}

void TXmlNode::SetAttribute(const std::string& AName, int64_t AValue) {
    SetAttribute(AName, std::to_string(AValue));
}

void TXmlNode::SetAttribute(const std::string& AName, bool AValue) {
    SetAttribute(AName, AValue ? "true" : "false");
}

void TXmlNode::SetAttribute(const std::string& AName, double AValue) {
    SetAttribute(AName, XmlFloatToStr(AValue));
}

void TXmlNode::RemoveAttribute(const std::string& AName) {
    FNode.remove_attribute(AName.c_str());
}

std::string TXmlNode::Text() const {
    return FNode.text().get();
}

void TXmlNode::SetText(const std::string& AText) {
    FNode.text().set(AText.c_str());
}

TXmlDocument::TXmlDocument()
    : FDocument(std::make_unique<pugi::xml_document>()) {}

TXmlDocument::TXmlDocument(TXmlDocument&&) noexcept = default;
TXmlDocument& TXmlDocument::operator=(TXmlDocument&&) noexcept = default;
TXmlDocument::~TXmlDocument() = default;

TXmlDocument TXmlDocument::Parse(const std::string& AText) {
    TXmlDocument document;
    const auto result = document.FDocument->load_buffer(AText.data(), AText.size(), ParseOptions);
    if (!result) {
        throw EXmlParseError(std::string("The XML text is not well-formed: ") + result.description() +
                             " at offset " + std::to_string(result.offset));
    }
    return document;
}

TXmlDocument TXmlDocument::LoadFromFile(const std::string& AFileName) {
    TXmlDocument document;
    const auto result = document.FDocument->load_file(AFileName.c_str(), ParseOptions);
    if (!result) {
        throw EXmlParseError(
            "The XML file \"" + AFileName + "\" cannot be read: " + result.description() +
            (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error
                 ? std::string()
                 : " at offset " + std::to_string(result.offset)));
    }
    return document;
}

TXmlNode TXmlDocument::DocumentElement() const {
    return TXmlNode(FDocument->document_element());
}

TXmlNode TXmlDocument::CreateDocumentElement(const std::string& AName) {
    if (auto existing = FDocument->document_element()) {
        FDocument->remove_child(existing);
    }
    return TXmlNode(FDocument->append_child(AName.c_str()));
}

std::string TXmlDocument::ToString() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    FDocument->save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(out).str();
}

} // namespace vardell
