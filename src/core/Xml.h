#pragma once
// The XML layer every text form of the program goes through: documents of version "1.0",
// elements, attributes and child lists over pugixml. Documents never process a DTD or
// external entities. Numbers are written and read without regard to the user's locale.

#include <pugixml.hpp>

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vardell {

namespace xmlwrite {
struct TAttribute;
struct TElement;
class TTree;
class TStream;
} // namespace xmlwrite

// The name of an element or attribute as a C string: a literal or a std::string that lives
// for the call.
class TXmlName {
public:
    TXmlName(const char* AText) noexcept // NOLINT: converts implicitly, like the text
        : FText(AText) {}
    TXmlName(const std::string& AText) noexcept // NOLINT: converts implicitly, like the text
        : FText(AText.c_str()) {}
    const char* c_str() const noexcept { return FText; }

private:
    const char* FText;
};

class TXmlChildren;

// A pugixml handle as the pointer to its node or attribute it is, null for a nil handle: testing
// and comparing it here saves a call into the library each time.
template <class THandle>
std::uintptr_t HandleBits(const THandle& AHandle) noexcept {
    static_assert(sizeof(THandle) == sizeof(std::uintptr_t) && std::is_trivially_copyable_v<THandle>);
    return std::bit_cast<std::uintptr_t>(AHandle);
}
// A nil pugixml handle, made without the library's constructor.
template <class THandle>
THandle NilHandle() noexcept {
    static_assert(sizeof(THandle) == sizeof(std::uintptr_t) && std::is_trivially_copyable_v<THandle>);
    return std::bit_cast<THandle>(std::uintptr_t{0});
}

// A non-owning handle to an element of a document; a default-made node is nil. A handle looks
// an attribute up at the one it found last, then from the one after it on, so reading attributes
// in their stored order, or one attribute twice over, costs a step each; a reader passes the
// handle by reference to keep its place.
class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(pugi::xml_node ANode);

    bool IsNil() const noexcept {
        return HandleBits(FNode) == 0 && FElement == nullptr && FStream == nullptr;
    }
    explicit operator bool() const noexcept { return !IsNil(); }
    bool operator==(const TXmlNode& AOther) const noexcept {
        return HandleBits(FNode) == HandleBits(AOther.FNode) && FElement == AOther.FElement &&
               FStream == AOther.FStream && FStreamId == AOther.FStreamId;
    }

    std::string NodeName() const;
    TXmlNode Parent() const;

    // Element children in document order.
    std::vector<TXmlNode> ChildNodes() const;
    // The same, walked without building a list: for (const TXmlNode& child : ANode.Children()).
    TXmlChildren Children() const;
    TXmlNode FirstChild() const;
    // The next element after this one under the same parent; nil after the last.
    TXmlNode NextSibling() const;
    TXmlNode ChildNamed(TXmlName AName) const;
    TXmlNode AddChild(TXmlName AName);
    // Removes this element from its parent; the handle is nil afterwards.
    void Remove();

    bool HasAttribute(TXmlName AName) const;
    std::optional<std::string> FindAttribute(TXmlName AName) const;
    // The presence check and the read in one look-up. FindText gives the attribute's text, or
    // nullptr when it is absent; the text lasts while the attribute keeps its value. The others
    // give none when the attribute is absent, and convert it as AttributeAsInteger and
    // AttributeAsBoolean do when it is there.
    const char* FindText(TXmlName AName) const;
    std::optional<int> FindInteger(TXmlName AName) const;
    std::optional<bool> FindBoolean(TXmlName AName) const;
    // The attribute's text; EConvertError when it is absent.
    std::string AttributeText(TXmlName AName) const;
    // The same text in place, lasting while the attribute keeps its value.
    const char* RequiredText(TXmlName AName) const;
    // Variant-style conversions of the attribute's text; EConvertError naming the element and
    // the attribute when it is absent or cannot be converted.
    int AttributeAsInteger(TXmlName AName) const;
    int64_t AttributeAsInt64(TXmlName AName) const;
    bool AttributeAsBoolean(TXmlName AName) const;
    double AttributeAsFloat(TXmlName AName) const;

    void SetAttribute(TXmlName AName, const std::string& AValue);
    void SetAttribute(TXmlName AName, const char* AValue);
    void SetAttribute(TXmlName AName, int AValue);
    void SetAttribute(TXmlName AName, int64_t AValue);
    void SetAttribute(TXmlName AName, bool AValue);
    // Invariant float text: "." as separator, up to 15 significant digits, "NaN", "INF", "-INF".
    void SetAttribute(TXmlName AName, double AValue);
    // Removes the attribute. Other handles of the same element may still start their next
    // look-up at it: read the element through this handle, or a fresh one, after a removal.
    void RemoveAttribute(TXmlName AName);

    std::string Text() const;
    void SetText(const std::string& AText);

    // The pugixml element; nil for an element of a document made by TXmlDocument::ForWriting.
    pugi::xml_node Raw() const noexcept { return FNode; }

private:
    friend class TXmlDocument;
    explicit TXmlNode(xmlwrite::TElement* AElement) noexcept
        : FElement(AElement) {}
    TXmlNode(xmlwrite::TStream* AStream, uint64_t AId) noexcept
        : FStream(AStream)
        , FStreamId(AId) {}
    // A step a stream cannot take: the stream fails, and the document is built again as a tree.
    bool StreamCannot() const noexcept;
    // Sets the attribute to AValue, which ends at its first zero byte.
    void SetAttributeText(TXmlName AName, const char* AValue, size_t ALength);
    // Forgets where the look-ups stand, so that the next one searches from the start.
    void ForgetLookUps() noexcept;
    // Finds the attribute as FFound and gives its text; nullptr when there is none.
    const char* LookUp(const char* AName) const;
    // The text of the attribute, nullptr when it is absent.
    const char* AttributeValue(const char* AName) const;
    // AText, the text of the attribute AName, converted; EConvertError when it does not convert.
    int IntegerOf(TXmlName AName, const char* AText) const;
    bool BooleanOf(TXmlName AName, const char* AText) const;
    [[noreturn]] void RaiseBadAttribute(TXmlName AName, const char* AText, const char* AType) const;
    // The element is either pugixml's or, in a document made for writing, this layer's own, or
    // one of a stream's elements by its number.
    pugi::xml_node FNode = NilHandle<pugi::xml_node>();
    xmlwrite::TElement* FElement = nullptr;
    xmlwrite::TStream* FStream = nullptr;
    uint64_t FStreamId = 0;
    // The attribute found last and the first two letters of its name (none: a zero byte), and
    // where pugixml starts a look-up of another name: the attribute after it.
    mutable pugi::xml_attribute FFound = NilHandle<pugi::xml_attribute>();
    mutable char FFoundKey[2] = {};
    mutable pugi::xml_attribute FHint = NilHandle<pugi::xml_attribute>();
    mutable const xmlwrite::TAttribute* FElementHint = nullptr;
};

// The element children of a node in document order, one step at a time.
class TXmlChildren {
public:
    class iterator {
    public:
        explicit iterator(TXmlNode ANode) noexcept
            : FNode(ANode) {}
        const TXmlNode& operator*() const noexcept { return FNode; }
        iterator& operator++() {
            FNode = FNode.NextSibling();
            return *this;
        }
        // Only the end, a nil node, is told apart.
        bool operator!=(const iterator& AEnd) const noexcept { return FNode.IsNil() != AEnd.FNode.IsNil(); }

    private:
        TXmlNode FNode;
    };

    explicit TXmlChildren(TXmlNode AFirst) noexcept
        : FFirst(AFirst) {}
    iterator begin() const noexcept { return iterator(FFirst); }
    iterator end() const noexcept { return iterator(TXmlNode()); }

private:
    TXmlNode FFirst;
};

// An owning XML document of version "1.0".
class TXmlDocument {
public:
    TXmlDocument();
    TXmlDocument(TXmlDocument&&) noexcept;
    TXmlDocument& operator=(TXmlDocument&&) noexcept;
    ~TXmlDocument();

    // A document built only to be written as text: its elements are kept by this layer, which
    // builds and prints them at a fraction of pugixml's cost, and print exactly as pugixml
    // would. Every function of TXmlNode works on them but Raw(), which gives nil.
    static TXmlDocument ForWriting();
    // The text of the document ABuild(TXmlDocument&) builds in a new document. The text is written
    // as the elements are added when ABuild adds each element's attributes before its children
    // and only adds; otherwise ABuild runs again on a document made for writing. Either way the
    // text is the one that document prints, and ABuild must build the same each time.
    template <class TBuild>
    static std::string TextOf(TBuild&& ABuild) {
        {
            TXmlDocument document = Streamed();
            try {
                ABuild(document);
            } catch (...) {
                if (!document.StreamFailed()) {
                    throw;
                }
            }
            if (!document.StreamFailed()) {
                return document.ToString();
            }
        }
        TXmlDocument document = ForWriting();
        ABuild(document);
        return document.ToString();
    }
    // EXmlParseError carrying the parser's text when AText is not well-formed.
    static TXmlDocument Parse(std::string_view AText);
    static TXmlDocument LoadFromFile(const std::string& AFileName);

    TXmlNode DocumentElement() const;
    // Adds the document element (replacing any there was) and returns it.
    TXmlNode CreateDocumentElement(const std::string& AName);

    // The document as text: the XML declaration of version 1.0, then the elements, without
    // indentation or line breaks.
    std::string ToString() const;

private:
    explicit TXmlDocument(std::unique_ptr<xmlwrite::TTree> ATree);
    explicit TXmlDocument(std::unique_ptr<xmlwrite::TStream> AStream);
    static TXmlDocument Streamed();
    bool StreamFailed() const noexcept;
    // One of the three: pugixml's document, the elements of a document made for writing, or the
    // stream of one written in one pass.
    std::unique_ptr<pugi::xml_document> FDocument;
    std::unique_ptr<xmlwrite::TTree> FTree;
    std::unique_ptr<xmlwrite::TStream> FStream;
    // A parsed document's copy of its text, which pugixml's names and values point into; freed
    // after the document. A freed one is kept for the next parse on the same thread.
    std::unique_ptr<char[]> FText;
    size_t FTextCapacity = 0;
};

// Locale-independent texts of the XML layer's variant conversions.
std::string XmlFloatToStr(double AValue);
std::optional<double> XmlStrToFloat(const std::string& AText);
std::optional<int64_t> XmlStrToInt64(const std::string& AText);
std::optional<bool> XmlStrToBoolean(const std::string& AText);

} // namespace vardell
