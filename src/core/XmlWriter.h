#pragma once
// The elements of a document that is built only to be written as text. They live in blocks of
// memory owned by their tree and freed with it; names and values are copied in as given. The
// printer writes exactly the text pugixml writes for the same elements without indentation.
// A stream writes the same text at once, as the elements are added, for writers that add each
// element's attributes before its children and never go back. Only core/Xml.cpp uses these
// types, through TXmlNode and TXmlDocument.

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

// The text of a document written in one pass: an element's start tag stays open for attributes
// until it gets a child or a text, and an element ends when a child is added to one of its
// ancestors or the text is finished. An attribute set on an element that holds more already
// is kept aside with the element's other late ones, and they go into its start tag, moving its
// content, when it ends. Elements are known by the number they were
// given. A step the stream cannot take in its pass (an attribute set again, a second text, a
// reading, a step on an ended element) leaves the stream failed: it then ignores every step,
// and the document must be built again as a tree.
class TStream {
public:
    TStream();
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    ~TStream();

    bool Failed() const noexcept { return FFailed; }
    void Fail() noexcept;

    // The number of the new element; zero once the stream has failed.
    uint64_t CreateDocumentElement(std::string_view AName);
    uint64_t AddChild(uint64_t AParent, std::string_view AName);
    void SetAttribute(uint64_t AElement, std::string_view AName, std::string_view AValue);
    void SetText(uint64_t AElement, std::string_view AText);
    // Takes the element and all it holds out of the text again.
    void Remove(uint64_t AElement);
    // Ends every element and gives the text; the stream takes no more steps.
    std::string Finish();

private:
    struct TFrame {
        uint64_t Id;
        // Where the name is in the text (its printed form for an empty name).
        size_t NameOffset;
        size_t NameLength;
        // Where the start tag's ">" is, once it has one.
        size_t StartEnd;
        // Where its attribute names start among FNames.
        size_t FirstName;
        // Whether the start tag still takes attributes, whether the element has a text, and
        // whether its start ended its parent's start tag.
        bool StartOpen;
        bool HasText;
        bool EndedParentStart;
        // One bit for each attribute name's key, as in TElement.
        uint64_t AttributeKeys;
    };
    struct TWrittenName {
        size_t Offset;
        size_t Length;
        // In the text, or among the late attributes of its element.
        bool Late;
    };

    // The place of the element AId among the open ones; fails and gives none when it has ended.
    // Most steps are on the innermost one.
    TFrame* Open(uint64_t AId) {
        if (!FFrames.empty() && FFrames.back().Id == AId && !FFailed && !FFinished) {
            return &FFrames.back();
        }
        return OpenBelow(AId);
    }
    TFrame* OpenBelow(uint64_t AId);
    // Ends the elements inside AFrame, and ends its start tag.
    void EnterContent(TFrame& AFrame);
    void EndFrame();
    // Keeps ' name="value"' for the ended start tag of FFrames[AIndex].
    void AddLateAttribute(size_t AIndex, std::string_view AName, std::string_view AValue);
    // AEndedParentStart: whether the parent's start tag was ended for it.
    uint64_t PushElement(std::string_view AName, bool AEndedParentStart);
    // Room for ASize bytes more; the place to write them.
    char* Room(size_t ASize) {
        if (FCapacity - FUsed < ASize) {
            Grow(ASize);
        }
        return FData.get() + FUsed;
    }
    void Grow(size_t ASize);

    std::unique_ptr<char[]> FData;
    size_t FCapacity = 0;
    size_t FUsed = 0;
    std::vector<TFrame> FFrames;
    // The attribute names of the open elements, each element's after its parent's.
    std::vector<TWrittenName> FNames;
    // The late attributes of the open elements, by their depth; kept for their room.
    std::vector<std::string> FLate;
    uint64_t FNextId = 1;
    bool FHasDocumentElement = false;
    bool FFailed = false;
    bool FFinished = false;
};

} // namespace vardell::xmlwrite
