#include "core/Xml.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/XmlWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace vardell {

namespace {

constexpr unsigned ParseOptions =
    pugi::parse_default; // no DOCTYPE node, no entity expansion beyond XML's own

// Whether the texts are the same, compared in place: most texts compared here are short.
bool SameText(const char* A, const char* B) noexcept {
    for (; *A == *B; ++A, ++B) {
        if (*A == '\0') {
            return true;
        }
    }
    return false;
}

bool EqualsNoCase(std::string_view A, const char* B) {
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
std::optional<T> ParseWholeNumber(std::string_view AText) {
    std::string_view text = Trim(AText);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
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

std::optional<bool> ParseBoolean(std::string_view AText) {
    const std::string_view text = Trim(AText);
    if (EqualsNoCase(text, "true")) {
        return true;
    }
    if (EqualsNoCase(text, "false")) {
        return false;
    }
    if (const auto number = ParseWholeNumber<double>(text); number && !std::isnan(*number)) {
        return *number != 0;
    }
    return std::nullopt;
}

// AText as an integer into AValue; false when it is none. The stored form, an optional "-" and
// up to 18 digits, is read at once; any other text as ParseWholeNumber reads it. (The answers
// travel as a flag and a reference: an optional returned through memory stalls the reader.)
bool ParseInteger(const char* AText, int64_t& AValue) {
    const char* digit = AText + (*AText == '-' ? 1 : 0);
    int64_t value = 0;
    int count = 0;
    for (; *digit >= '0' && *digit <= '9' && count < 18; ++digit, ++count) {
        value = value * 10 + (*digit - '0');
    }
    if (*digit == '\0' && count > 0) {
        AValue = *AText == '-' ? -value : value;
        return true;
    }
    const auto whole = ParseWholeNumber<int64_t>(AText);
    if (!whole) {
        return false;
    }
    AValue = *whole;
    return true;
}

// AText as a Boolean into AValue: the stored forms "true" and "false" at once, any other as
// ParseBoolean reads it; false when it is none.
bool ParseStoredBoolean(const char* AText, bool& AValue) {
    if (SameText(AText, "true")) {
        AValue = true;
        return true;
    }
    if (SameText(AText, "false")) {
        AValue = false;
        return true;
    }
    const auto value = ParseBoolean(AText);
    if (!value) {
        return false;
    }
    AValue = *value;
    return true;
}

} // namespace

std::optional<double> XmlStrToFloat(const std::string& AText) {
    return ParseWholeNumber<double>(AText);
}

std::optional<int64_t> XmlStrToInt64(const std::string& AText) {
    return ParseWholeNumber<int64_t>(AText);
}

std::optional<bool> XmlStrToBoolean(const std::string& AText) {
    return ParseBoolean(AText);
}

TXmlNode::TXmlNode(pugi::xml_node ANode)
    : FNode(ANode) {}

bool TXmlNode::StreamCannot() const noexcept {
    FStream->Fail();
    return true;
}

std::string TXmlNode::NodeName() const {
    if (FStream && StreamCannot()) {
        return {};
    }
    if (FElement) {
        return std::string(FElement->Name, FElement->NameLength);
    }
    return FNode.name();
}

TXmlNode TXmlNode::Parent() const {
    if (FStream && StreamCannot()) {
        return {};
    }
    if (FElement) {
        // The document element's parent is the document, which is no element.
        xmlwrite::TElement* parent = FElement->Parent;
        return parent && parent->Parent ? TXmlNode(parent) : TXmlNode();
    }
    const auto parent = FNode.parent();
    return parent.type() == pugi::node_element ? TXmlNode(parent) : TXmlNode();
}

std::vector<TXmlNode> TXmlNode::ChildNodes() const {
    std::vector<TXmlNode> children;
    if (FStream && StreamCannot()) {
        return children;
    }
    if (FElement) {
        for (auto* child = FElement->FirstChild; child; child = child->Next) {
            if (!child->IsText) {
                children.push_back(TXmlNode(child));
            }
        }
        return children;
    }
    for (auto child = FNode.first_child(); HandleBits(child) != 0; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            children.emplace_back(child);
        }
    }
    return children;
}

TXmlNode TXmlNode::FirstChild() const {
    if (FStream && StreamCannot()) {
        return {};
    }
    if (FElement) {
        return TXmlNode(FElement->FirstElement());
    }
    for (auto child = FNode.first_child(); HandleBits(child) != 0; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return TXmlNode(child);
        }
    }
    return {};
}

TXmlChildren TXmlNode::Children() const {
    return TXmlChildren(FirstChild());
}

TXmlNode TXmlNode::NextSibling() const {
    if (FStream && StreamCannot()) {
        return {};
    }
    if (FElement) {
        for (auto* next = FElement->Next; next; next = next->Next) {
            if (!next->IsText) {
                return TXmlNode(next);
            }
        }
        return {};
    }
    for (auto next = FNode.next_sibling(); HandleBits(next) != 0; next = next.next_sibling()) {
        if (next.type() == pugi::node_element) {
            return TXmlNode(next);
        }
    }
    return {};
}

TXmlNode TXmlNode::ChildNamed(TXmlName AName) const {
    if (FStream && StreamCannot()) {
        return {};
    }
    if (FElement) {
        return TXmlNode(FElement->ChildNamed(AName.c_str()));
    }
    return TXmlNode(FNode.child(AName.c_str()));
}

TXmlNode TXmlNode::AddChild(TXmlName AName) {
    if (FStream) {
        return TXmlNode(FStream, FStream->AddChild(FStreamId, AName.c_str()));
    }
    if (FElement) {
        return TXmlNode(FElement->AddChild(AName.c_str()));
    }
    if (!FNode) {
        RaiseDeveloperError("Cannot add the element \"" + std::string(AName.c_str()) + "\" to a nil node");
    }
    return TXmlNode(FNode.append_child(AName.c_str()));
}

void TXmlNode::Remove() {
    if (FStream) {
        FStream->Remove(FStreamId);
        FStream = nullptr;
        FStreamId = 0;
    } else if (FElement) {
        FElement->Remove();
    } else if (auto parent = FNode.parent()) {
        parent.remove_child(FNode);
    }
    FNode = NilHandle<pugi::xml_node>();
    FElement = nullptr;
    ForgetLookUps();
}

void TXmlNode::ForgetLookUps() noexcept {
    FFound = NilHandle<pugi::xml_attribute>();
    FFoundKey[0] = '\0';
    FHint = NilHandle<pugi::xml_attribute>();
    FElementHint = nullptr;
}

const char* TXmlNode::LookUp(const char* AName) const {
    // The attribute found last again, a presence check and then the read: its name is compared
    // only when it starts as AName does.
    if (FFoundKey[0] != '\0' && FFoundKey[0] == AName[0] && FFoundKey[1] == AName[1] &&
        SameText(FFound.name(), AName)) {
        return FFound.value();
    }
    // pugixml searches from the hint to the last attribute, then from the first to the hint,
    // and leaves the hint at the attribute after the one it found. A nil attribute's value is
    // empty, so only an empty value needs telling apart from none.
    FFound = FNode.attribute(AName, FHint);
    const char* value = FFound.value();
    if (value[0] == '\0' && HandleBits(FFound) == 0) {
        FFoundKey[0] = '\0';
        return nullptr;
    }
    FFoundKey[0] = AName[0];
    FFoundKey[1] = AName[1];
    return value;
}

const char* TXmlNode::AttributeValue(const char* AName) const {
    if (FStream && StreamCannot()) {
        return nullptr;
    }
    if (FElement) {
        const xmlwrite::TAttribute* attribute = FElement->Find(AName, FElementHint);
        if (!attribute) {
            return nullptr;
        }
        FElementHint = attribute;
        return attribute->Value;
    }
    return LookUp(AName);
}

bool TXmlNode::HasAttribute(TXmlName AName) const {
    return AttributeValue(AName.c_str()) != nullptr;
}

const char* TXmlNode::FindText(TXmlName AName) const {
    return AttributeValue(AName.c_str());
}

std::optional<int> TXmlNode::FindInteger(TXmlName AName) const {
    const char* text = AttributeValue(AName.c_str());
    if (!text) {
        return std::nullopt;
    }
    return IntegerOf(AName, text);
}

std::optional<bool> TXmlNode::FindBoolean(TXmlName AName) const {
    const char* text = AttributeValue(AName.c_str());
    if (!text) {
        return std::nullopt;
    }
    return BooleanOf(AName, text);
}

std::optional<std::string> TXmlNode::FindAttribute(TXmlName AName) const {
    const char* value = AttributeValue(AName.c_str());
    if (!value) {
        return std::nullopt;
    }
    return std::string(value);
}

const char* TXmlNode::RequiredText(TXmlName AName) const {
    const char* value = AttributeValue(AName.c_str());
    if (!value) {
        RaiseConvertError("The attribute \"" + std::string(AName.c_str()) + "\" of the element \"" +
                          NodeName() + "\" is missing");
    }
    return value;
}

std::string TXmlNode::AttributeText(TXmlName AName) const {
    return RequiredText(AName);
}

void TXmlNode::RaiseBadAttribute(TXmlName AName, const char* AText, const char* AType) const {
    RaiseConvertError("The attribute \"" + std::string(AName.c_str()) + "\" of the element \"" + NodeName() +
                      "\" is not " + AType + ": \"" + AText + "\"");
}

int TXmlNode::AttributeAsInteger(TXmlName AName) const {
    return IntegerOf(AName, RequiredText(AName));
}

int TXmlNode::IntegerOf(TXmlName AName, const char* AText) const {
    int64_t value = 0;
    if (!ParseInteger(AText, value) || value < INT32_MIN || value > INT32_MAX) {
        RaiseBadAttribute(AName, AText, "an integer");
    }
    return static_cast<int>(value);
}

int64_t TXmlNode::AttributeAsInt64(TXmlName AName) const {
    const char* text = RequiredText(AName);
    int64_t value = 0;
    if (!ParseInteger(text, value)) {
        RaiseBadAttribute(AName, text, "an integer");
    }
    return value;
}

bool TXmlNode::AttributeAsBoolean(TXmlName AName) const {
    return BooleanOf(AName, RequiredText(AName));
}

bool TXmlNode::BooleanOf(TXmlName AName, const char* AText) const {
    bool value = false;
    if (!ParseStoredBoolean(AText, value)) {
        RaiseBadAttribute(AName, AText, "a Boolean");
    }
    return value;
}

double TXmlNode::AttributeAsFloat(TXmlName AName) const {
    const char* text = RequiredText(AName);
    const auto value = ParseWholeNumber<double>(text);
    if (!value) {
        RaiseBadAttribute(AName, text, "a number");
    }
    return *value;
}

void TXmlNode::SetAttribute(TXmlName AName, const std::string& AValue) {
    SetAttribute(AName, AValue.c_str());
}

void TXmlNode::SetAttribute(TXmlName AName, const char* AValue) {
    SetAttributeText(AName, AValue, std::strlen(AValue));
}

void TXmlNode::SetAttributeText(TXmlName AName, const char* AValue, size_t ALength) {
    if (FStream) {
        FStream->SetAttribute(FStreamId, AName.c_str(), std::string_view(AValue, ALength));
        return;
    }
    if (FElement) {
        FElementHint = FElement->Set(AName.c_str(), std::string_view(AValue, ALength), FElementHint);
        return;
    }
    if (!FNode) {
        RaiseDeveloperError("Cannot set the attribute \"" + std::string(AName.c_str()) + "\" of a nil node");
    }
    if (LookUp(AName.c_str()) != nullptr) {
        FFound.set_value(AValue);
    } else {
        FNode.append_attribute(AName.c_str()).set_value(AValue);
    }
}

void TXmlNode::SetAttribute(TXmlName AName, int AValue) {
    SetAttribute(AName, static_cast<int64_t>(AValue));
}

void TXmlNode::SetAttribute(TXmlName AName, int64_t AValue) {
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 1, AValue).ptr;
    *end = '\0';
    SetAttributeText(AName, buffer, static_cast<size_t>(end - buffer));
}

void TXmlNode::SetAttribute(TXmlName AName, bool AValue) {
    if (AValue) {
        SetAttributeText(AName, "true", 4);
    } else {
        SetAttributeText(AName, "false", 5);
    }
}

void TXmlNode::SetAttribute(TXmlName AName, double AValue) {
    const std::string text = XmlFloatToStr(AValue);
    SetAttributeText(AName, text.c_str(), text.size());
}

void TXmlNode::RemoveAttribute(TXmlName AName) {
    ForgetLookUps();
    if (FStream) {
        StreamCannot();
        return;
    }
    if (FElement) {
        FElement->RemoveAttribute(AName.c_str());
        return;
    }
    FNode.remove_attribute(AName.c_str());
}

std::string TXmlNode::Text() const {
    if (FStream && StreamCannot()) {
        return {};
    }
    if (FElement) {
        const char* text = FElement->Text();
        return text ? text : "";
    }
    return FNode.text().get();
}

void TXmlNode::SetText(const std::string& AText) {
    if (FStream) {
        // Up to the first zero byte, as pugixml keeps it.
        FStream->SetText(FStreamId, AText.c_str());
        return;
    }
    if (FElement) {
        // Up to the first zero byte, as pugixml keeps it.
        FElement->SetText(AText.c_str());
        return;
    }
    FNode.text().set(AText.c_str());
}

TXmlDocument::TXmlDocument()
    : FDocument(std::make_unique<pugi::xml_document>()) {}

TXmlDocument::TXmlDocument(std::unique_ptr<xmlwrite::TTree> ATree)
    : FTree(std::move(ATree)) {}

TXmlDocument TXmlDocument::ForWriting() {
    return TXmlDocument(std::make_unique<xmlwrite::TTree>());
}

TXmlDocument::TXmlDocument(std::unique_ptr<xmlwrite::TStream> AStream)
    : FStream(std::move(AStream)) {}

TXmlDocument TXmlDocument::Streamed() {
    return TXmlDocument(std::make_unique<xmlwrite::TStream>());
}

bool TXmlDocument::StreamFailed() const noexcept {
    return FStream->Failed();
}

namespace {

// The text buffer a freed parsed document leaves for the next parse on the same thread, so that
// reading documents again and again neither allocates a copy of each text nor faults in fresh
// pages for it. A parse while another document holds the buffer takes one of its own.
struct TSpareText {
    std::unique_ptr<char[]> Data;
    size_t Capacity = 0;
};
thread_local TSpareText tSpareText;
constexpr size_t cLargestSpareText = size_t{4} << 20;

} // namespace

TXmlDocument::TXmlDocument(TXmlDocument&&) noexcept = default;
TXmlDocument& TXmlDocument::operator=(TXmlDocument&&) noexcept = default;

TXmlDocument::~TXmlDocument() {
    // The document points into its text: it goes first.
    FDocument.reset();
    if (FText && FTextCapacity <= cLargestSpareText && FTextCapacity > tSpareText.Capacity) {
        tSpareText.Data = std::move(FText);
        tSpareText.Capacity = FTextCapacity;
    }
}

TXmlDocument TXmlDocument::Parse(std::string_view AText) {
    TXmlDocument document;
    // pugixml parses a copy of the text in place; the copy is this document's, in the spare
    // buffer when that is large enough.
    if (tSpareText.Data && tSpareText.Capacity >= AText.size() && tSpareText.Capacity > 0) {
        document.FText = std::move(tSpareText.Data);
        document.FTextCapacity = tSpareText.Capacity;
        tSpareText.Capacity = 0;
    } else {
        document.FTextCapacity = std::max<size_t>(AText.size(), 1);
        document.FText = std::make_unique_for_overwrite<char[]>(document.FTextCapacity);
    }
    if (!AText.empty()) {
        std::memcpy(document.FText.get(), AText.data(), AText.size());
    }
    const auto result =
        document.FDocument->load_buffer_inplace(document.FText.get(), AText.size(), ParseOptions);
    if (!result) {
        RaiseXmlParseError(std::string("The XML text is not well-formed: ") + result.description() +
                           " at offset " + std::to_string(result.offset));
    }
    return document;
}

TXmlDocument TXmlDocument::LoadFromFile(const std::string& AFileName) {
    TXmlDocument document;
    const auto result = document.FDocument->load_file(AFileName.c_str(), ParseOptions);
    if (!result) {
        RaiseXmlParseError(
            "The XML file \"" + AFileName + "\" cannot be read: " + result.description() +
            (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error
                 ? std::string()
                 : " at offset " + std::to_string(result.offset)));
    }
    return document;
}

TXmlNode TXmlDocument::DocumentElement() const {
    if (FStream) {
        FStream->Fail();
        return {};
    }
    if (FTree) {
        return TXmlNode(FTree->DocumentElement());
    }
    return TXmlNode(FDocument->document_element());
}

TXmlNode TXmlDocument::CreateDocumentElement(const std::string& AName) {
    if (FStream) {
        // Up to the first zero byte, as pugixml keeps it.
        return TXmlNode(FStream.get(), FStream->CreateDocumentElement(AName.c_str()));
    }
    if (FTree) {
        // Up to the first zero byte, as pugixml keeps it.
        return TXmlNode(FTree->CreateDocumentElement(AName.c_str()));
    }
    if (auto existing = FDocument->document_element()) {
        FDocument->remove_child(existing);
    }
    return TXmlNode(FDocument->append_child(AName.c_str()));
}

namespace {

struct TStringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* AData, size_t ASize) override {
        Text.append(static_cast<const char*>(AData), ASize);
    }
};

} // namespace

std::string TXmlDocument::ToString() const {
    if (FStream) {
        return FStream->Finish();
    }
    if (FTree) {
        return FTree->ToString();
    }
    TStringWriter writer;
    FDocument->save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.Text);
}

} // namespace vardell
