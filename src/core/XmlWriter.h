#pragma once
// The elements of a document that is built only to be written as text. They live in blocks of
// memory owned by their tree and freed with it; names and values are copied in as given. The
// printer writes exactly the text pugixml writes for the same elements without indentation.
// Only core/Xml.cpp uses these types, through TXmlNode and TXmlDocument.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardell::xmlwrite {

class TTree;

struct TAttribute {
    TAttribute* Next;
    const char* Name;
    // The value, ended by a zero byte.
    const char* Value;
    size_t ValueLength;
    // The value's length once escaped for an attribute.
    size_t EscapedLength;
    uint32_t NameLength;
    // The name's length with its first and last bytes: equal names have equal keys.
    uint32_t Key;
};

// An element, the document itself (no parent) or a text node.
struct TElement {
    TTree* Tree;
    TElement* Parent;
    TElement* FirstChild;
    TElement* LastChild;
    TElement* Next;
    // An element's name; a text node's text. Ended by a zero byte.
    const char* Name;
    size_t NameLength;
    // A text node's length once escaped.
    size_t EscapedLength;
    TAttribute* FirstAttribute;
    TAttribute* LastAttribute;
    // One bit for each attribute name's key set so far: a clear bit means no such attribute.
    uint64_t AttributeKeys;
    bool IsText;

    // The first child element named AName; nullptr when there is none.
    TElement* ChildNamed(std::string_view AName) const;
    TElement* FirstElement() const;
    TElement* AddChild(std::string_view AName);
    // Takes the element out of its parent.
    void Remove();

    // The attribute AName, searched from the one after AHint to the last, then from the first
    // to AHint; nullptr when there is none. An empty name is never found.
    TAttribute* Find(std::string_view AName, const TAttribute* AHint) const;
    // Sets the attribute AName (replacing the value of one there is) and returns it.
    TAttribute* Set(std::string_view AName, std::string_view AValue, const TAttribute* AHint);
    // Removes the first attribute AName, if there is one.
    void RemoveAttribute(std::string_view AName);

    // The text of the first text child; nullptr when there is none.
    const char* Text() const;
    void SetText(std::string_view AText);
};

class TTree {
public:
    TTree();
    TTree(const TTree&) = delete;
    TTree& operator=(const TTree&) = delete;

    TElement* DocumentElement() const;
    // Adds the document element, replacing any there was.
    TElement* CreateDocumentElement(std::string_view AName);
    // The declaration of version 1.0, then the elements.
    std::string ToString() const;

private:
    friend struct TElement;
    TElement* NewNode(TElement* AParent, std::string_view AName, bool AIsText);
    const char* Copy(std::string_view AText);
    void* Allocate(size_t ASize) {
        ASize = (ASize + alignof(TElement) - 1) & ~(alignof(TElement) - 1);
        if (static_cast<size_t>(FEnd - FFree) < ASize) {
            return AllocateBlock(ASize);
        }
        void* result = FFree;
        FFree += ASize;
        return result;
    }
    void* AllocateBlock(size_t ASize);

    std::vector<std::unique_ptr<char[]>> FBlocks;
    char* FFree = nullptr;
    char* FEnd = nullptr;
    size_t FNextBlockSize = 4096;
    // At least the length of the printed text: the printer sizes its buffer once with it.
    size_t FTextSize = 0;
    TElement FDocument{};
};

} // namespace vardell::xmlwrite
