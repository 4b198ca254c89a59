/*
 * Builds XML text in two ways that share the name keys and the escaping rules. TTree keeps
 * elements and attributes as linked nodes in its own memory blocks, counts the room their text
 * needs, and prints them in one recursive pass, so they can be changed until then. TStream writes
 * the text at once into one buffer and keeps a stack of frames for the open elements. It fails for
 * good on a change that the written text can't take, and Finish then returns an empty string.
 */
#include "core/XmlWriter.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vardell::xmlwrite {

namespace {

// Packs the length, first byte and last byte of a name into one number: "Name" gives 0x00044E65,
// from length 4, 'N' 0x4E and 'e' 0x65. The length is capped to fit its 16 bits. AName must not be
// empty, as front and back read its ends.
uint32_t NameKey(std::string_view AName) {
    const auto length = static_cast<uint32_t>(std::min<size_t>(AName.size(), 0xFFFF));
    return length << 16 | static_cast<uint32_t>(static_cast<unsigned char>(AName.front())) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(AName.back()));
}

// The product wraps to 32 bits and the shift keeps its top six, a bit number from 0 to 63.
// Different keys can share a bit, so a set bit means only that a name may be there.
uint64_t KeyBit(uint32_t AKey) {
    return uint64_t{1} << ((AKey * 0x9E3779B1u) >> 26);
}

// Equal keys do not prove equal names ("Name" and "Nose" share one), so the length and the bytes
// are compared as well.
bool SameName(const TAttribute* AAttribute, std::string_view AName, uint32_t AKey) {
    return AAttribute->Key == AKey && AAttribute->NameLength == AName.size() &&
           std::memcmp(AAttribute->Name, AName.data(), AName.size()) == 0;
}

// What pugixml escapes: in text the bytes below 32 other than tab, line feed and carriage
// return, and & < >; in attribute values all bytes below 32, and & < " (but not >).
constexpr unsigned char cInText = 1;
constexpr unsigned char cInAttribute = 2;

struct TEscapeTable {
    unsigned char Flags[256]{};
    constexpr TEscapeTable() {
        for (int c = 1; c < 32; ++c) {
            // A line feed gets only cInAttribute: it stays raw in text but becomes "&#10;" in an
            // attribute value, where an XML parser would otherwise turn it into a space.
            Flags[c] = cInAttribute | (c == '\t' || c == '\n' || c == '\r' ? 0 : cInText);
        }
        Flags[static_cast<unsigned char>('&')] = cInText | cInAttribute;
        Flags[static_cast<unsigned char>('<')] = cInText | cInAttribute;
        Flags[static_cast<unsigned char>('>')] = cInText;
        Flags[static_cast<unsigned char>('"')] = cInAttribute;
    }
};
constexpr TEscapeTable cEscapes;

// Writes into a string sized ahead: each piece asks for the room it needs at most, then writes
// without further checks.
class TOutput {
public:
    TOutput(std::string& AText, size_t ASize)
        : FText(AText) {
        FText.resize(ASize);
        FNext = FText.data();
        FEnd = FNext + FText.size();
    }
    void Finish() { FText.resize(static_cast<size_t>(FNext - FText.data())); }

    // Room for ASize bytes at the returned place; Commit gives the end of what was written.
    char* Reserve(size_t ASize) {
        if (static_cast<size_t>(FEnd - FNext) < ASize) {
            Grow(ASize);
        }
        return FNext;
    }
    void Commit(char* AEnd) { FNext = AEnd; }

private:
    void Grow(size_t ASize) {
        // Kept as an offset, because resize can move the string. For the same reason a pointer
        // from an earlier Reserve is void after a later one.
        const auto used = static_cast<size_t>(FNext - FText.data());
        FText.resize(std::max(FText.size() * 2, used + ASize));
        FNext = FText.data() + used;
        FEnd = FText.data() + FText.size();
    }

    std::string& FText;
    char* FNext;
    char* FEnd;
};

// AText without its ending zero byte.
template <size_t N>
char* PutLiteral(char* AOut, const char (&AText)[N]) {
    std::memcpy(AOut, AText, N - 1);
    return AOut + N - 1;
}

// pugixml stores an empty name as none and writes ":anonymous".
constexpr size_t cAnonymousLength = 10;

size_t PrintedNameLength(size_t ALength) {
    return ALength == 0 ? cAnonymousLength : ALength;
}

char* PutName(char* AOut, const char* AName, size_t ALength) {
    if (ALength == 0) {
        return PutLiteral(AOut, ":anonymous");
    }
    std::memcpy(AOut, AName, ALength);
    return AOut + ALength;
}

// The escape of a character other than a control character; empty for the others, which are
// written as "&#NN;" with their two-digit decimal code.
std::string_view NamedEscape(unsigned char AChar) {
    switch (AChar) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return {};
    }
}

constexpr size_t cCodeEscapeLength = 5;

size_t EscapeLength(unsigned char AChar) {
    const std::string_view named = NamedEscape(AChar);
    return named.empty() ? cCodeEscapeLength : named.size();
}

// The length of AText escaped as pugixml escapes it in the context AContext.
size_t EscapedSize(std::string_view AText, unsigned char AContext) {
    size_t length = AText.size();
    for (const char c : AText) {
        const auto byte = static_cast<unsigned char>(c);
        if ((cEscapes.Flags[byte] & AContext) != 0) {
            // The byte itself is already counted in length, hence the - 1: "a&b" gives 3 + 5 - 1 =
            // 7 for "a&amp;b".
            length += EscapeLength(byte) - 1;
        }
    }
    return length;
}

// AText escaped as pugixml escapes it in the context AContext; AEscapedLength is its length
// once escaped.
char* PutEscaped(char* AOut, const char* AText, size_t ALength, size_t AEscapedLength,
                 unsigned char AContext) {
    // Every escape is longer than the byte it replaces, so equal lengths prove that nothing needs
    // escaping and the text can be copied whole.
    if (AEscapedLength == ALength) {
        std::memcpy(AOut, AText, ALength);
        return AOut + ALength;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(AText);
    const auto* end = s + ALength;
    for (; s != end; ++s) {
        const unsigned char c = *s;
        if ((cEscapes.Flags[c] & AContext) == 0) {
            *AOut++ = static_cast<char>(c);
            continue;
        }
        if (const std::string_view named = NamedEscape(c); !named.empty()) {
            std::memcpy(AOut, named.data(), named.size());
            AOut += named.size();
            continue;
        }
        AOut[0] = '&';
        AOut[1] = '#';
        AOut[2] = static_cast<char>('0' + c / 10);
        AOut[3] = static_cast<char>('0' + c % 10);
        AOut[4] = ';';
        AOut += cCodeEscapeLength;
    }
    return AOut;
}

// The longest escape of one byte: "&quot;".
constexpr size_t cLongestEscape = 6;

// AText escaped as pugixml escapes it in the context AContext, found as it is copied.
char* PutEscapedAsFound(char* AOut, std::string_view AText, unsigned char AContext) {
    // No escaped length is known here, so the caller must have reserved cLongestEscape bytes for
    // each byte of AText.
    for (const char c : AText) {
        const auto byte = static_cast<unsigned char>(c);
        if ((cEscapes.Flags[byte] & AContext) == 0) {
            *AOut++ = c;
            continue;
        }
        if (const std::string_view named = NamedEscape(byte); !named.empty()) {
            std::memcpy(AOut, named.data(), named.size());
            AOut += named.size();
            continue;
        }
        AOut[0] = '&';
        AOut[1] = '#';
        AOut[2] = static_cast<char>('0' + byte / 10);
        AOut[3] = static_cast<char>('0' + byte % 10);
        AOut[4] = ';';
        AOut += cCodeEscapeLength;
    }
    return AOut;
}

// Calls itself for each child, so stack use grows with the depth of the document. Each piece
// reserves its own room, since printing a child can move the output.
void PutElement(TOutput& AOutput, const TElement& AElement) {
    if (AElement.IsText) {
        char* out = AOutput.Reserve(AElement.EscapedLength);
        AOutput.Commit(PutEscaped(out, AElement.Name, AElement.NameLength, AElement.EscapedLength, cInText));
        return;
    }
    char* out = AOutput.Reserve(PrintedNameLength(AElement.NameLength) + 1);
    *out++ = '<';
    AOutput.Commit(PutName(out, AElement.Name, AElement.NameLength));
    for (const TAttribute* attribute = AElement.FirstAttribute; attribute; attribute = attribute->Next) {
        out = AOutput.Reserve(PrintedNameLength(attribute->NameLength) + 4 + attribute->EscapedLength);
        *out++ = ' ';
        out = PutName(out, attribute->Name, attribute->NameLength);
        *out++ = '=';
        *out++ = '"';
        out =
            PutEscaped(out, attribute->Value, attribute->ValueLength, attribute->EscapedLength, cInAttribute);
        *out++ = '"';
        AOutput.Commit(out);
    }
    // An empty text node still counts as a child, so an element holding one prints as "<a></a>"
    // and not "<a/>".
    if (!AElement.FirstChild) {
        out = AOutput.Reserve(2);
        *out++ = '/';
        *out++ = '>';
        AOutput.Commit(out);
        return;
    }
    out = AOutput.Reserve(1);
    *out++ = '>';
    AOutput.Commit(out);
    for (const TElement* child = AElement.FirstChild; child; child = child->Next) {
        PutElement(AOutput, *child);
    }
    out = AOutput.Reserve(PrintedNameLength(AElement.NameLength) + 3);
    *out++ = '<';
    *out++ = '/';
    out = PutName(out, AElement.Name, AElement.NameLength);
    *out++ = '>';
    AOutput.Commit(out);
}

} // namespace

// Looks at direct children only and takes the first match. A text node keeps its text in Name, so
// without the IsText check the text "b" would pass for an element named b.
TElement* TElement::ChildNamed(std::string_view AName) const {
    if (AName.empty()) {
        return nullptr;
    }
    for (TElement* child = FirstChild; child; child = child->Next) {
        if (!child->IsText && child->NameLength == AName.size() &&
            std::memcmp(child->Name, AName.data(), AName.size()) == 0) {
            return child;
        }
    }
    return nullptr;
}

TElement* TElement::FirstElement() const {
    for (TElement* child = FirstChild; child; child = child->Next) {
        if (!child->IsText) {
            return child;
        }
    }
    return nullptr;
}

TElement* TElement::AddChild(std::string_view AName) {
    return Tree->NewNode(this, AName, false);
}

// Unlinks the element but frees nothing: its memory stays in the tree's blocks. FTextSize is not
// lowered either, which only makes ToString reserve more than it needs.
void TElement::Remove() {
    if (!Parent) {
        return;
    }
    TElement* previous = nullptr;
    for (TElement* child = Parent->FirstChild; child != this; child = child->Next) {
        previous = child;
    }
    (previous ? previous->Next : Parent->FirstChild) = Next;
    if (Parent->LastChild == this) {
        Parent->LastChild = previous;
    }
    Parent = nullptr;
    Next = nullptr;
}

// Starts behind AHint and then wraps round to the front, so a caller that passes the attribute
// found last and asks in stored order gets a match at the first step. AHint must still be linked
// in this element, because the second loop stops only at the attribute after it.
TAttribute* TElement::Find(std::string_view AName, const TAttribute* AHint) const {
    if (AName.empty()) {
        return nullptr;
    }
    const uint32_t key = NameKey(AName);
    // A clear bit proves the name absent without a walk. A set bit may come from another name, or
    // from an attribute that RemoveAttribute has taken out, as that leaves the bits alone.
    if ((AttributeKeys & KeyBit(key)) == 0) {
        return nullptr;
    }
    TAttribute* start = AHint ? AHint->Next : FirstAttribute;
    for (TAttribute* attribute = start; attribute; attribute = attribute->Next) {
        if (SameName(attribute, AName, key)) {
            return attribute;
        }
    }
    for (TAttribute* attribute = FirstAttribute; attribute != start; attribute = attribute->Next) {
        if (SameName(attribute, AName, key)) {
            return attribute;
        }
    }
    return nullptr;
}

TAttribute* TElement::Set(std::string_view AName, std::string_view AValue, const TAttribute* AHint) {
    TAttribute* attribute = Find(AName, AHint);
    const size_t escapedLength = EscapedSize(AValue, cInAttribute);
    if (attribute) {
        Tree->FTextSize = Tree->FTextSize - attribute->EscapedLength + escapedLength;
        attribute->EscapedLength = escapedLength;
        // The old buffer holds ValueLength bytes and a zero, so a value that is not longer fits in
        // place. ValueLength shrinks with it: after "abcdef" becomes "xyz", setting "abcd" takes
        // new memory.
        if (AValue.size() <= attribute->ValueLength) {
            char* value = const_cast<char*>(attribute->Value);
            std::memcpy(value, AValue.data(), AValue.size());
            value[AValue.size()] = '\0';
        } else {
            attribute->Value = Tree->Copy(AValue);
        }
        attribute->ValueLength = AValue.size();
        return attribute;
    }
    // The attribute, its name and its value in one piece.
    char* block = static_cast<char*>(Tree->Allocate(sizeof(TAttribute) + AName.size() + AValue.size() + 2));
    attribute = reinterpret_cast<TAttribute*>(block);
    char* name = block + sizeof(TAttribute);
    std::memcpy(name, AName.data(), AName.size());
    name[AName.size()] = '\0';
    char* value = name + AName.size() + 1;
    std::memcpy(value, AValue.data(), AValue.size());
    value[AValue.size()] = '\0';
    attribute->Next = nullptr;
    attribute->Name = name;
    attribute->Value = value;
    attribute->ValueLength = AValue.size();
    attribute->EscapedLength = escapedLength;
    attribute->NameLength = static_cast<uint32_t>(AName.size());
    // NameKey can't take an empty name, so such an attribute keeps key 0 and sets no bit. Find
    // never returns it, and each Set with an empty name appends another.
    attribute->Key = 0;
    if (!AName.empty()) {
        attribute->Key = NameKey(AName);
        AttributeKeys |= KeyBit(attribute->Key);
    }
    (LastAttribute ? LastAttribute->Next : FirstAttribute) = attribute;
    LastAttribute = attribute;
    // ' name="value"'
    Tree->FTextSize += PrintedNameLength(AName.size()) + 4 + escapedLength;
    return attribute;
}

void TElement::RemoveAttribute(std::string_view AName) {
    if (AName.empty()) {
        return;
    }
    const uint32_t key = NameKey(AName);
    TAttribute* previous = nullptr;
    for (TAttribute* attribute = FirstAttribute; attribute;
         previous = attribute, attribute = attribute->Next) {
        if (SameName(attribute, AName, key)) {
            (previous ? previous->Next : FirstAttribute) = attribute->Next;
            // Otherwise the next Set would link its attribute behind one that is no longer in the
            // list.
            if (LastAttribute == attribute) {
                LastAttribute = previous;
            }
            return;
        }
    }
}

const char* TElement::Text() const {
    for (const TElement* child = FirstChild; child; child = child->Next) {
        if (child->IsText) {
            return child->Name;
        }
    }
    return nullptr;
}

// Replaces the first text child where it stands and leaves the other children alone; without one,
// the text goes behind them.
void TElement::SetText(std::string_view AText) {
    for (TElement* child = FirstChild; child; child = child->Next) {
        if (child->IsText) {
            const size_t escapedLength = EscapedSize(AText, cInText);
            Tree->FTextSize = Tree->FTextSize - child->EscapedLength + escapedLength;
            child->Name = Tree->Copy(AText);
            child->NameLength = AText.size();
            child->EscapedLength = escapedLength;
            return;
        }
    }
    Tree->NewNode(this, AText, true);
}

// FDocument is a parent that is not printed itself: ToString goes straight to its children.
// Elements reach the allocator and the size count through Tree, so it must be set.
TTree::TTree() {
    FDocument.Tree = this;
    FDocument.Name = "";
}

TElement* TTree::DocumentElement() const {
    return FDocument.FirstElement();
}

TElement* TTree::CreateDocumentElement(std::string_view AName) {
    if (TElement* existing = FDocument.FirstElement()) {
        existing->Remove();
    }
    return NewNode(&FDocument, AName, false);
}

std::string TTree::ToString() const {
    static constexpr char cDeclaration[] = "<?xml version=\"1.0\"?>";
    std::string text;
    // FTextSize counts each element as if it had an end tag, so this room covers the whole text.
    // For an element a with b="1" it counts 7 + 6 = 13, the length of <a b="1"></a>, while <a
    // b="1"/> takes 10.
    TOutput output(text, sizeof cDeclaration + FTextSize);
    output.Commit(PutLiteral(output.Reserve(sizeof cDeclaration - 1), cDeclaration));
    for (const TElement* child = FDocument.FirstChild; child; child = child->Next) {
        PutElement(output, *child);
    }
    output.Finish();
    return text;
}

TElement* TTree::NewNode(TElement* AParent, std::string_view AName, bool AIsText) {
    // The node and its name in one piece.
    char* block = static_cast<char*>(Allocate(sizeof(TElement) + AName.size() + 1));
    char* name = block + sizeof(TElement);
    std::memcpy(name, AName.data(), AName.size());
    name[AName.size()] = '\0';
    auto* node = new (block) TElement{};
    node->Tree = this;
    node->Parent = AParent;
    node->Name = name;
    node->NameLength = AName.size();
    node->IsText = AIsText;
    (AParent->LastChild ? AParent->LastChild->Next : AParent->FirstChild) = node;
    AParent->LastChild = node;
    if (AIsText) {
        node->EscapedLength = EscapedSize(AName, cInText);
        FTextSize += node->EscapedLength;
    } else {
        // "<name>" and "</name>", or the shorter "<name/>"
        FTextSize += 2 * PrintedNameLength(AName.size()) + 5;
    }
    return node;
}

// The tree's blocks own the copy, so a node can point to it after the caller's text is gone.
const char* TTree::Copy(std::string_view AText) {
    auto* copy = static_cast<char*>(Allocate(AText.size() + 1));
    std::memcpy(copy, AText.data(), AText.size());
    copy[AText.size()] = '\0';
    return copy;
}

namespace {
constexpr size_t cLargestBlock = 32768;
} // namespace

void* TTree::AllocateBlock(size_t ASize) {
    // A request larger than the next block size gets a block of exactly its own size: 50000 bytes
    // with FNextBlockSize at 32768 leave FFree equal to FEnd. Whatever was left in the previous
    // block is given up.
    const size_t size = std::max(FNextBlockSize, ASize);
    FBlocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    FFree = FBlocks.back().get() + ASize;
    FEnd = FBlocks.back().get() + size;
    // Blocks stay small: the allocator hands large ones back to the system when they are
    // freed and takes fresh pages, faulted in one by one, for the next document.
    FNextBlockSize = std::min<size_t>(FNextBlockSize * 2, cLargestBlock);
    return FBlocks.back().get();
}

// --- TStream ---------------------------------------------------------------------------------

namespace {

// The text buffer a finished stream leaves for the next one on the same thread, so that writing
// documents again and again does not fault in fresh pages each time. A stream started while
// another is writing makes its own.
struct TSpareBuffer {
    std::unique_ptr<char[]> Data;
    size_t Capacity = 0;
};
thread_local TSpareBuffer tSpare;

constexpr size_t cFirstCapacity = 8192;
// This is 4194304 bytes; a larger buffer is freed with its stream, which bounds what an idle
// thread holds on to.
constexpr size_t cLargestSpare = size_t{4} << 20;

} // namespace

TStream::TStream() {
    if (tSpare.Data) {
        FData = std::move(tSpare.Data);
        FCapacity = tSpare.Capacity;
        // The move leaves Data null, and the capacity has to follow: otherwise the destructor
        // would find its buffer no larger than the spare and not give it back.
        tSpare.Capacity = 0;
    } else {
        FData = std::make_unique_for_overwrite<char[]>(cFirstCapacity);
        FCapacity = cFirstCapacity;
    }
    static constexpr char cDeclaration[] = "<?xml version=\"1.0\"?>";
    FUsed = static_cast<size_t>(PutLiteral(Room(sizeof cDeclaration), cDeclaration) - FData.get());
    FFrames.reserve(16);
    FNames.reserve(32);
}

// Finish copies the text out, so the buffer can be handed on. When two streams overlap on a
// thread, the larger buffer within the limit is kept.
TStream::~TStream() {
    if (FData && FCapacity <= cLargestSpare && FCapacity > tSpare.Capacity) {
        tSpare.Data = std::move(FData);
        tSpare.Capacity = FCapacity;
    }
}

// Nothing here clears the flag again, so one failed call is enough to make Finish return an empty
// string.
void TStream::Fail() noexcept {
    FFailed = true;
}

// Moves the text, so pointers into the buffer are void afterwards; frames and names therefore keep
// offsets.
void TStream::Grow(size_t ASize) {
    const size_t capacity = std::max(FCapacity * 2, FUsed + ASize);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(data.get(), FData.get(), FUsed);
    FData = std::move(data);
    FCapacity = capacity;
}

// Fails for an element that has already ended, since EndFrame took its frame off the stack. The
// returned pointer holds only until FFrames grows.
TStream::TFrame* TStream::OpenBelow(uint64_t AId) {
    if (!FFailed && !FFinished) {
        // Numbers grow inwards: the element is found from the innermost one out.
        for (size_t i = FFrames.size(); i > 0; --i) {
            TFrame& frame = FFrames[i - 1];
            if (frame.Id == AId) {
                return &frame;
            }
            // With 1, 4 and 7 open, a search for 5 passes 7 and stops at 4, as those further out
            // are smaller still.
            if (frame.Id < AId) {
                break;
            }
        }
    }
    Fail();
    return nullptr;
}

void TStream::EndFrame() {
    const TFrame& frame = FFrames.back();
    if (frame.StartOpen) {
        char* out = Room(2);
        out[0] = '/';
        out[1] = '>';
        FUsed += 2;
    } else {
        char* out = Room(frame.NameLength + 3);
        out[0] = '<';
        out[1] = '/';
        // The name as the start tag printed it; the text may have moved since.
        std::memcpy(out + 2, FData.get() + frame.NameOffset, frame.NameLength);
        out[frame.NameLength + 2] = '>';
        FUsed += frame.NameLength + 3;
        // The late attributes go into the start tag, before the content.
        const size_t depth = FFrames.size() - 1;
        if (depth < FLate.size() && !FLate[depth].empty()) {
            std::string& late = FLate[depth];
            Room(late.size());
            // Read after Room, which can move the buffer. StartEnd is the place of the '>', so a
            // late y="2" turns <a x="1"><b/></a> into <a x="1" y="2"><b/></a>. Offsets of the
            // outer frames stay right, as they lie before this place.
            char* at = FData.get() + frame.StartEnd;
            std::memmove(at + late.size(), at, FUsed - frame.StartEnd);
            std::memcpy(at, late.data(), late.size());
            FUsed += late.size();
            late.clear();
        }
    }
    FNames.resize(frame.FirstName);
    FFrames.pop_back();
}

// Makes AFrame the innermost element and closes its start tag, so that content can follow.
// Whatever was open inside it is ended and can't be changed any more.
void TStream::EnterContent(TFrame& AFrame) {
    const uint64_t id = AFrame.Id;
    while (FFrames.back().Id != id) {
        EndFrame();
    }
    TFrame& frame = FFrames.back();
    if (frame.StartOpen) {
        *Room(1) = '>';
        // Taken before FUsed moves on, so that it names the '>' itself.
        frame.StartEnd = FUsed;
        ++FUsed;
        frame.StartOpen = false;
    }
}

uint64_t TStream::PushElement(std::string_view AName, bool AEndedParentStart) {
    const size_t length = PrintedNameLength(AName.size());
    char* out = Room(length + 1);
    *out++ = '<';
    PutName(out, AName.data(), AName.size());
    // NameOffset skips the '<'. The length is the printed one, so the end tag of an unnamed
    // element repeats ":anonymous" too.
    FFrames.push_back(
        TFrame{FNextId, FUsed + 1, length, 0, FNames.size(), true, false, AEndedParentStart, 0});
    FUsed += length + 1;
    return FNextId++;
}

uint64_t TStream::CreateDocumentElement(std::string_view AName) {
    // A second document element would replace the first, which the text already holds.
    if (FFailed || FFinished || FHasDocumentElement) {
        Fail();
        return 0;
    }
    FHasDocumentElement = true;
    return PushElement(AName, false);
}

uint64_t TStream::AddChild(uint64_t AParent, std::string_view AName) {
    TFrame* parent = Open(AParent);
    if (!parent) {
        return 0;
    }
    // Read before EnterContent, which clears StartOpen. Remove needs it to tell whether to reopen
    // the parent's start tag.
    const bool endsStart = parent->StartOpen;
    EnterContent(*parent);
    return PushElement(AName, endsStart);
}

// Writes into the start tag while it is open and hands the attribute to AddLateAttribute once
// content has followed. Setting a name twice on one element fails the stream.
void TStream::SetAttribute(uint64_t AElement, std::string_view AName, std::string_view AValue) {
    TFrame* frame = Open(AElement);
    if (!frame) {
        return;
    }
    if (!frame->StartOpen) {
        AddLateAttribute(static_cast<size_t>(frame - FFrames.data()), AName, AValue);
        return;
    }
    const size_t nameLength = PrintedNameLength(AName.size());
    // Room for the worst case, every byte a "&quot;": a name of 2 and a value of 10 bytes ask for
    // 2 + 4 + 60 = 66.
    char* out = Room(nameLength + 4 + AValue.size() * cLongestEscape);
    if (!AName.empty()) {
        // An attribute set again would replace its value where it stands.
        const uint32_t key = NameKey(AName);
        const uint64_t bit = KeyBit(key);
        if ((frame->AttributeKeys & bit) != 0) {
            // An element with an open start tag is the innermost one, so its names run to the end
            // of FNames.
            for (size_t i = frame->FirstName; i < FNames.size(); ++i) {
                const TWrittenName& name = FNames[i];
                if (name.Length == AName.size() &&
                    std::memcmp(FData.get() + name.Offset, AName.data(), AName.size()) == 0) {
                    // (An open start tag has no late attributes.)
                    Fail();
                    return;
                }
            }
        }
        frame->AttributeKeys |= bit;
        // The + 1 skips the space before the name. Unnamed attributes are not recorded, so they
        // can repeat, as in TElement::Set.
        FNames.push_back(TWrittenName{FUsed + 1, AName.size(), false});
    }
    char* const start = out;
    *out++ = ' ';
    out = PutName(out, AName.data(), AName.size());
    *out++ = '=';
    *out++ = '"';
    out = PutEscapedAsFound(out, AValue, cInAttribute);
    *out++ = '"';
    FUsed += static_cast<size_t>(out - start);
}

// Escapes the attribute into the string kept for the element's depth, from which EndFrame moves it
// into the start tag.
void TStream::AddLateAttribute(size_t AIndex, std::string_view AName, std::string_view AValue) {
    if (FLate.size() <= AIndex) {
        FLate.resize(AIndex + 1);
    }
    std::string& late = FLate[AIndex];
    // The names of the element: from its first to the first of the element inside it.
    const size_t namesEnd = AIndex + 1 < FFrames.size() ? FFrames[AIndex + 1].FirstName : FNames.size();
    uint64_t bit = 0;
    if (!AName.empty()) {
        bit = KeyBit(NameKey(AName));
        if ((FFrames[AIndex].AttributeKeys & bit) != 0) {
            for (size_t i = FFrames[AIndex].FirstName; i < namesEnd; ++i) {
                const TWrittenName& name = FNames[i];
                // Late offsets count from the start of late, the others from the start of the
                // buffer.
                const char* text = name.Late ? late.data() + name.Offset : FData.get() + name.Offset;
                if (name.Length == AName.size() && std::memcmp(text, AName.data(), AName.size()) == 0) {
                    Fail();
                    return;
                }
            }
        }
    }
    const size_t start = late.size();
    late.resize(start + PrintedNameLength(AName.size()) + 4 + AValue.size() * cLongestEscape);
    char* out = late.data() + start;
    *out++ = ' ';
    out = PutName(out, AName.data(), AName.size());
    *out++ = '=';
    *out++ = '"';
    out = PutEscapedAsFound(out, AValue, cInAttribute);
    *out++ = '"';
    late.resize(static_cast<size_t>(out - late.data()));
    if (!AName.empty()) {
        FFrames[AIndex].AttributeKeys |= bit;
        // The names of one element must stay together, so the new one goes in before those of the
        // elements inside, whose FirstName moves up by one. With FirstName 0 and 2, the name lands
        // at index 2 and the inner element starts at 3.
        FNames.insert(FNames.begin() + static_cast<std::ptrdiff_t>(namesEnd),
                      TWrittenName{start + 1, AName.size(), true});
        for (size_t i = AIndex + 1; i < FFrames.size(); ++i) {
            ++FFrames[i].FirstName;
        }
    }
}

// The text comes after the children written so far. Even an empty one closes the start tag, so the
// element prints as <a></a>, as it does from a TTree.
void TStream::SetText(uint64_t AElement, std::string_view AText) {
    TFrame* frame = Open(AElement);
    if (!frame) {
        return;
    }
    // A second text would replace the first where it stands.
    if (frame->HasText) {
        Fail();
        return;
    }
    frame->HasText = true;
    EnterContent(*frame);
    char* out = Room(AText.size() * cLongestEscape);
    FUsed += static_cast<size_t>(PutEscapedAsFound(out, AText, cInText) - out);
}

// Works only for an element still open: its text then reaches to the end of the buffer and can be
// dropped by setting FUsed back.
void TStream::Remove(uint64_t AElement) {
    const TFrame* frame = Open(AElement);
    if (!frame) {
        return;
    }
    const auto index = static_cast<size_t>(frame - FFrames.data());
    // A parent whose start tag the element ended, and which has late attributes since, would
    // need them back in its start tag.
    if (index > 0 && frame->EndedParentStart && index - 1 < FLate.size() && !FLate[index - 1].empty()) {
        Fail();
        return;
    }
    // The text goes back to where the element started, and its parent's start tag takes
    // attributes again if the element ended it.
    FUsed = frame->NameOffset - 1;
    FNames.resize(frame->FirstName);
    // Late attributes of the element and of those inside it go as well, or the next element at the
    // same depth would inherit them.
    for (size_t depth = index; depth < FLate.size(); ++depth) {
        FLate[depth].clear();
    }
    if (index == 0) {
        FHasDocumentElement = false;
    } else if (frame->EndedParentStart) {
        // The byte before the element is the parent's '>', which goes too: <a x="1"><b becomes <a
        // x="1", ready for another attribute.
        --FUsed;
        FFrames[index - 1].StartOpen = true;
    }
    FFrames.resize(index);
}

// Gives the text once; a second call fails and returns an empty string. Ending the open elements
// from the inside out also places their late attributes. Without a document element the result is
// the declaration alone.
std::string TStream::Finish() {
    if (FFailed || FFinished) {
        Fail();
        return {};
    }
    while (!FFrames.empty()) {
        EndFrame();
    }
    FFinished = true;
    return std::string(FData.get(), FUsed);
}

} // namespace vardell::xmlwrite
