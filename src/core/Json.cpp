/*
 * Turns objects into JSON text and reads such text back into them. An object either lays out its
 * own JSON or declares its properties to a visitor, and the writer and the reader are the two
 * visitors. Writing builds no tree for declared properties: each nesting level gathers its members
 * as text, sorts them by name and appends the result to the text of the level above. Reading
 * parses the whole text into a tree first, then ReadObject walks it, recursing through the reader
 * for nested objects and list elements. Values are converted leniently on the way, except that bad
 * date-time text raises EConvertError.
 */
#include "core/Json.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iterator>
#include <limits>

namespace vardell {

using nlohmann::json;

namespace {

// Nested objects deeper than this are read as missing, so hostile text cannot exhaust the stack
// through a class that nests itself.
constexpr int MaxReadDepth = 128;

// Kept unsigned so that it can be compared with a uint64_t directly. The parser stores
// non-negative integers as unsigned, so every such number is checked against this before it is
// cast to int64_t.
constexpr uint64_t MaxInt64 = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

std::string Dump(const json& AJson) {
    // Text that is not valid UTF-8 is written with replacement characters instead of failing.
    return AJson.dump(-1, ' ', false, json::error_handler_t::replace);
}

// FindMember returns a non-null pointer for a member whose value is JSON null, so testing the
// pointer alone does not tell whether there is something to read.
bool IsPresent(const json* AMember) {
    return AMember != nullptr && !AMember->is_null();
}

// Accepts the text only if the whole of it is one decimal integer that fits 64 bits: "42" gives
// 42, while "42 ", "4.2" and the empty text give nothing.
std::optional<int64_t> ParseInteger(std::string_view AText) {
    const char* first = AText.data();
    const char* last = AText.data() + AText.size();
    // std::from_chars takes a minus sign but not a plus sign, so a leading plus is stepped over
    // here.
    if (first != last && *first == '+') {
        ++first;
    }
    int64_t value = 0;
    const auto result = std::from_chars(first, last, value);
    if (first == last || result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}

// The conversions of a member to the type a property asks for. A missing or null member gives
// 0, false or empty; a value of the wrong type is converted where that makes sense (a string
// holding a number gives the number, a number read as text gives its JSON text); anything else,
// and any number outside the range of the property, gives 0.

int64_t AsInteger(const json* AMember, int64_t AMin, int64_t AMax) {
    if (AMember == nullptr) {
        return 0;
    }
    std::optional<int64_t> value;
    switch (AMember->type()) {
    case json::value_t::number_integer:
        value = AMember->get<int64_t>();
        break;
    case json::value_t::number_unsigned: {
        const auto unsignedValue = AMember->get<uint64_t>();
        if (unsignedValue <= MaxInt64) {
            value = static_cast<int64_t>(unsignedValue);
        }
        break;
    }
    case json::value_t::number_float: {
        // Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The same number as a
        // string, "2.9", gives 0, because ParseInteger takes whole integers only.
        const double number = std::trunc(AMember->get<double>());
        // -2^63 is exact as a double; 2^63 is the first value beyond the range.
        if (std::isfinite(number) && number >= -9223372036854775808.0 && number < 9223372036854775808.0) {
            value = static_cast<int64_t>(number);
        }
        break;
    }
    case json::value_t::boolean:
        value = AMember->get<bool>() ? 1 : 0;
        break;
    case json::value_t::string:
        value = ParseInteger(AMember->get_ref<const std::string&>());
        break;
    default:
        break;
    }
    if (!value || *value < AMin || *value > AMax) {
        return 0;
    }
    return *value;
}

double AsDouble(const json* AMember) {
    if (AMember == nullptr) {
        return 0;
    }
    switch (AMember->type()) {
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return AMember->get<double>();
    case json::value_t::boolean:
        return AMember->get<bool>() ? 1 : 0;
    case json::value_t::string: {
        // Parsing the string as JSON applies the JSON number syntax whatever the locale: "1.5e2"
        // gives 150, while "+1", "abc" and "true" give 0. The last argument turns exceptions off,
        // so bad text yields a discarded value, for which is_number is false.
        const json parsed = json::parse(AMember->get_ref<const std::string&>(), nullptr, false);
        return parsed.is_number() ? parsed.get<double>() : 0;
    }
    default:
        return 0;
    }
}

bool AsBoolean(const json* AMember) {
    if (AMember == nullptr) {
        return false;
    }
    switch (AMember->type()) {
    case json::value_t::boolean:
        return AMember->get<bool>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return AMember->get<double>() != 0;
    // Text counts as true when it is "true" in any letter case or an integer other than zero. So
    // "TRUE" and "2" are true, and "0", "yes" and "1.5" are false.
    case json::value_t::string: {
        const std::string text = LowerCase(AMember->get_ref<const std::string&>());
        if (text == "true") {
            return true;
        }
        const auto number = ParseInteger(text);
        return number && *number != 0;
    }
    default:
        return false;
    }
}

std::string AsString(const json* AMember) {
    if (AMember == nullptr) {
        return {};
    }
    switch (AMember->type()) {
    case json::value_t::string:
        return AMember->get<std::string>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
    case json::value_t::boolean:
        // The JSON text of the value stands in for it, so 12 gives "12" and true gives "true".
        // Arrays and objects fall to the default case and give empty text.
        return Dump(*AMember);
    default:
        return {};
    }
}

// Takes a null or non-object AJson and answers nullptr, so callers can look up members without
// checking the value first. The result points into AJson and lives only as long as that value
// does.
const json* FindMember(const json* AJson, std::string_view AName) {
    if (AJson == nullptr || !AJson->is_object()) {
        return nullptr;
    }
    const auto found = AJson->find(AName);
    return found == AJson->end() ? nullptr : &*found;
}

void ReadObject(TJsonTarget AObject, const json* AJson, TContainer& AContainer, int ADepth);

// Writing goes straight to text, with the bytes nlohmann's compact dump gives for the same
// members: an object's members in the order of their names, a name given twice written once
// with its last value, strings escaped and numbers printed by the library's own serialiser
// wherever that is not plain copying.

// The members of one object while its properties are declared: each member's name and the text
// of its value, in declaration order.
struct TJsonMemberTexts {
    // Positions rather than pointers or views, because Names and Values grow while the members are
    // declared and may move their buffers.
    struct TEntry {
        std::size_t NameBegin;
        std::size_t NameSize;
        std::size_t ValueBegin;
        std::size_t ValueEnd;
    };
    std::string Names;
    std::string Values;
    std::vector<TEntry> Entries;

    // The view points into Names and is good only until the next name is appended. WriteObject
    // calls this after the declarations are finished.
    std::string_view Name(const TEntry& AEntry) const {
        return std::string_view(Names).substr(AEntry.NameBegin, AEntry.NameSize);
    }
};

// Where the library's serialiser writes: the end of whichever text is being written.
class TJsonTextSink final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    void write_character(char AChar) override { FText->push_back(AChar); }
    void write_characters(const char* AChars, std::size_t ALength) override {
        FText->append(AChars, ALength);
    }
    // Not owned. It must point at the target text before the serialiser runs, which WriteValue
    // sees to on each call.
    std::string* FText = nullptr;
};

// Holds what one serialising call shares across its nesting levels: the library serialiser with
// its sink, a reusable string value, and the member buffers. WriteObject and TJsonTextWriter call
// each other to descend, with ADepth choosing the buffers, so one instance must not serve two
// top-level writes at the same time.
class TJsonTextOutput {
public:
    TJsonTextOutput()
        : FSink(std::make_shared<TJsonTextSink>())
        , FSerializer(FSink, ' ', json::error_handler_t::replace) {}

    // The whole object AObject as JSON text appended to AOut; "{}" for no object.
    void WriteObject(TJsonTarget AObject, std::string& AOut, std::size_t ADepth);

    void WriteValue(std::string& AOut, const json& AValue) {
        // The sink is redirected every time, since nested objects make the target alternate
        // between the buffers of different levels. The two false arguments ask for compact output
        // and for non-ASCII characters to be left unescaped.
        FSink->FText = &AOut;
        FSerializer.dump(AValue, false, false, 0);
    }

    // Tries the cheap routes first. Plain text is copied between quotes and other ASCII is escaped
    // here, while text with any byte from 0x80 up goes to the library, which checks the UTF-8 and
    // replaces invalid sequences. All three must give the bytes the library would.
    void WriteString(std::string& AOut, std::string_view AText) {
        if (IsPlain(AText)) {
            AppendQuoted(AOut, AText);
            return;
        }
        if (IsAscii(AText)) {
            AppendEscapedAscii(AOut, AText);
            return;
        }
        FString.get_ref<std::string&>().assign(AText);
        WriteValue(AOut, FString);
    }

    static void WriteInteger(std::string& AOut, int64_t AValue) {
        // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot
        // run out of room and its error code needs no check.
        char text[24];
        const auto result = std::to_chars(std::begin(text), std::end(text), AValue);
        AOut.append(text, result.ptr);
    }

    // Goes through the library so that the number has its usual form: 1.0 is written as 1.0, and
    // NaN or infinity, which JSON cannot express, as null.
    void WriteDouble(std::string& AOut, double AValue) { WriteValue(AOut, json(AValue)); }

private:
    // Printable ASCII other than the quote and the backslash is written as it is.
    static bool IsPlain(std::string_view AText) {
        return std::all_of(AText.begin(), AText.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
        });
    }
    static bool IsAscii(std::string_view AText) {
        return std::all_of(AText.begin(), AText.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    // ASCII text quoted and escaped as the library escapes it: the quote, the backslash and the
    // short escapes by name, other control characters as \u00xx in lower-case hex.
    static void AppendEscapedAscii(std::string& AOut, std::string_view AText) {
        static constexpr char cHex[] = "0123456789abcdef";
        // Counts the exact output size first, starting with the text and its two quotes. For the
        // three characters a, quote and 0x01 that is 3 + 2, plus 1 for the quote and 5 for the
        // control character, 11 in all.
        std::size_t length = AText.size() + 2;
        for (const char c : AText) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || c == '"' || c == '\\') {
                length += c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || u >= 0x20 ? 1 : 5;
            }
        }
        const std::size_t start = AOut.size();
        // Grows the text once, after which the loop writes through a raw pointer with no bounds
        // check. The count above and the switch below must therefore agree for each character; a
        // change to the escapes of one needs the same change in the other.
        AOut.resize(start + length);
        char* out = AOut.data() + start;
        *out++ = '"';
        for (const char c : AText) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x20 && c != '"' && c != '\\') {
                *out++ = c;
                continue;
            }
            *out++ = '\\';
            switch (c) {
            case '"':
                *out++ = '"';
                break;
            case '\\':
                *out++ = '\\';
                break;
            case '\b':
                *out++ = 'b';
                break;
            case '\f':
                *out++ = 'f';
                break;
            case '\n':
                *out++ = 'n';
                break;
            case '\r':
                *out++ = 'r';
                break;
            case '\t':
                *out++ = 't';
                break;
            default:
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = cHex[u >> 4];
                *out++ = cHex[u & 15];
                break;
            }
        }
        *out = '"';
    }
    static void AppendQuoted(std::string& AOut, std::string_view AText) {
        AOut += '"';
        AOut += AText;
        AOut += '"';
    }

    // Must stay declared before FSerializer, because members are built in declaration order and
    // the serialiser is constructed from this pointer.
    std::shared_ptr<TJsonTextSink> FSink;
    nlohmann::detail::serializer<json> FSerializer;
    json FString = json::value_t::string;
    // The member texts of the objects being written, one per nesting level, kept for their
    // buffers; a deque, so that a deeper level added leaves the outer ones in place.
    std::deque<TJsonMemberTexts> FLevels;
};

// The visitor for writing. Each property call appends one value to the Values text of its level
// between Begin and End, which record the name and the extent of that value. Setters and ranges
// play no part, so read-only properties are written like the others. Nothing reaches the final
// text from here; WriteObject assembles it afterwards.
class TJsonTextWriter final : public TJsonProperties {
public:
    TJsonTextWriter(TJsonTextOutput& AOutput, TJsonMemberTexts& AMembers, std::size_t ADepth)
        : FOutput(AOutput)
        , FMembers(AMembers)
        , FText(AMembers.Values)
        , FDepth(ADepth) {}

protected:
    void Integer(std::string_view AName, int64_t, int64_t, TJsonGetter<int64_t> AGet,
                 TJsonSetter<int64_t>) override {
        Begin(AName);
        TJsonTextOutput::WriteInteger(FText, AGet());
        End();
    }
    void Boolean(std::string_view AName, TJsonGetter<bool> AGet, TJsonSetter<bool>) override {
        Begin(AName);
        FText += AGet() ? "true" : "false";
        End();
    }
    void DateTime(std::string_view AName, TJsonGetter<TDateTime> AGet, TJsonSetter<TDateTime>) override {
        Begin(AName);
        FOutput.WriteString(FText, TJsonSerialiserCore::DateTimeToIsoStr(AGet()));
        End();
    }
    void Float(std::string_view AName, TJsonGetter<double> AGet, TJsonSetter<double>) override {
        Begin(AName);
        FOutput.WriteDouble(FText, AGet());
        End();
    }
    void CurrencyValue(std::string_view AName, TJsonGetter<Currency> AGet, TJsonSetter<Currency>) override {
        Begin(AName);
        FOutput.WriteDouble(FText, AGet().ToDouble());
        End();
    }
    void String(std::string_view AName, TJsonGetter<std::string> AGet, TJsonSetter<std::string>) override {
        Begin(AName);
        FOutput.WriteString(FText, AGet());
        End();
    }
    void Variant(std::string_view AName, TJsonGetter<TVariant> AGet, TJsonSetter<TVariant>) override {
        const TVariant value = AGet();
        Begin(AName);
        // Null and integer variants keep their JSON kind. Whatever else the variant holds is
        // written as a quoted string of its text.
        if (value.IsNull()) {
            FText += "null";
        } else if (value.IsInteger()) {
            TJsonTextOutput::WriteInteger(FText,
                                          value.AsInteger()); // the whole 64-bit value: Ids exceed 32 bits
        } else {
            FOutput.WriteString(FText, value.AsString());
        }
        End();
    }
    void NullableInteger(std::string_view AName, int64_t, int64_t, TJsonGetter<std::optional<int64_t>> AGet,
                         TJsonSetter<std::optional<int64_t>>) override {
        const auto value = AGet();
        Begin(AName);
        if (value) {
            TJsonTextOutput::WriteInteger(FText, *value);
        } else {
            FText += "null";
        }
        End();
    }
    void NullableString(std::string_view AName, TJsonGetter<std::optional<std::string>> AGet,
                        TJsonSetter<std::optional<std::string>>) override {
        const auto value = AGet();
        Begin(AName);
        if (value) {
            FOutput.WriteString(FText, *value);
        } else {
            FText += "null";
        }
        End();
    }
    void NullableDateTime(std::string_view AName, TJsonGetter<TNullableDateTime> AGet,
                          TJsonSetter<TNullableDateTime>) override {
        const auto value = AGet();
        Begin(AName);
        if (value) {
            FOutput.WriteString(FText, TJsonSerialiserCore::DateTimeToIsoStr(*value));
        } else {
            FText += "null";
        }
        End();
    }
    void Object(std::string_view AName, TJsonTarget AObject) override {
        Begin(AName);
        // The nested object is appended straight into this level's Values, while its own members
        // are gathered in the buffers one level deeper. An empty target comes out as "{}".
        FOutput.WriteObject(AObject, FText, FDepth + 1);
        End();
    }
    void Interface(std::string_view AName, const TJsonInterfaceAccess& AAccess) override {
        const TJsonTarget held = AAccess.Get();
        Begin(AName);
        // Decided here because WriteObject would write "{}" for an empty target. The difference
        // matters on reading: null clears a writable member, whereas "{}" makes a new object for
        // it.
        if (held.IsEmpty()) {
            FText += "null";
        } else {
            FOutput.WriteObject(held, FText, FDepth + 1);
        }
        End();
    }
    void List(std::string_view AName, const TJsonListAccess& AAccess) override {
        Begin(AName);
        FText += '[';
        const std::size_t count = AAccess.Count();
        for (std::size_t index = 0; index < count; ++index) {
            if (index != 0) {
                FText += ',';
            }
            // An element that is a null pointer still takes its place in the array, as "{}", so
            // the positions and the count match the list.
            FOutput.WriteObject(AAccess.Item(index), FText, FDepth + 1);
        }
        FText += ']';
        End();
    }

private:
    // Begin and End must enclose exactly one complete JSON value. FEntry has room for one open
    // member, which is enough because each nested object is written through a writer of its own.
    void Begin(std::string_view AName) {
        FEntry.NameBegin = FMembers.Names.size();
        FEntry.NameSize = AName.size();
        FMembers.Names += AName;
        FEntry.ValueBegin = FText.size();
    }
    void End() {
        FEntry.ValueEnd = FText.size();
        FMembers.Entries.push_back(FEntry);
    }

    TJsonTextOutput& FOutput;
    TJsonMemberTexts& FMembers;
    std::string& FText;
    std::size_t FDepth;
    TJsonMemberTexts::TEntry FEntry{};
};

void TJsonTextOutput::WriteObject(TJsonTarget AObject, std::string& AOut, std::size_t ADepth) {
    // Checked first, so an object that offers both ways is written by its own ToJson. The library
    // then dumps that tree, which is already in name order with unique names.
    if (AObject.Serialisable != nullptr) {
        json written = json::object();
        AObject.Serialisable->ToJson(written);
        WriteValue(AOut, written);
        return;
    }
    if (AObject.Properties == nullptr) {
        AOut += "{}";
        return;
    }
    // Adding levels at the end of a deque leaves references to existing elements valid. The outer
    // calls still hold references to their own levels while this one adds another; with a vector
    // they would dangle.
    if (FLevels.size() <= ADepth) {
        FLevels.resize(ADepth + 1);
    }
    TJsonMemberTexts& members = FLevels[ADepth];
    // Siblings at one depth share this slot. The previous sibling's text has already been copied
    // into AOut, so its contents can go, and clearing generally keeps the buffers for reuse.
    members.Names.clear();
    members.Values.clear();
    members.Entries.clear();
    {
        TJsonTextWriter writer(*this, members, ADepth);
        AObject.Properties->DeclareJsonProperties(writer);
    }
    // In name order; among members of one name the last declared comes last.
    auto& entries = members.Entries;
    // An insertion sort on the entries alone; the texts stay where they are. The strict comparison
    // keeps entries of equal name in declaration order: b, a, b becomes a, b, b with the later b
    // last, which the removal of duplicates below relies on.
    for (std::size_t index = 1; index < entries.size(); ++index) {
        const auto entry = entries[index];
        std::size_t at = index;
        while (at > 0 && members.Name(entry) < members.Name(entries[at - 1])) {
            entries[at] = entries[at - 1];
            --at;
        }
        entries[at] = entry;
    }
    AOut += '{';
    bool first = true;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto& entry = entries[index];
        if (index + 1 < entries.size() && members.Name(entries[index + 1]) == members.Name(entry)) {
            continue; // a later value of the same name replaces this one
        }
        if (!first) {
            AOut += ',';
        }
        // Cleared only once a member is really written, so a skipped duplicate at the front does
        // not produce a leading comma.
        first = false;
        WriteString(AOut, members.Name(entry));
        AOut += ':';
        // The value is finished JSON text and is copied as it stands. AOut is the caller's text or
        // the Values of the level above, never this level's own Values.
        AOut.append(members.Values, entry.ValueBegin, entry.ValueEnd - entry.ValueBegin);
    }
    AOut += '}';
}

// The visitor for reading. Each property call looks its member up by name, so the order of members
// in the JSON does not matter and unknown members are ignored. Writable scalar properties are set
// even when the member is missing, which resets them instead of keeping the old value. An empty
// setter marks a read-only property, which is skipped.
class TJsonReader final : public TJsonProperties {
public:
    TJsonReader(const json& AJson, TContainer& AContainer, int ADepth)
        : FJson(AJson)
        , FContainer(AContainer)
        , FDepth(ADepth) {}

protected:
    void Integer(std::string_view AName, int64_t AMin, int64_t AMax, TJsonGetter<int64_t>,
                 TJsonSetter<int64_t> ASet) override {
        if (ASet) {
            ASet(AsInteger(Member(AName), AMin, AMax));
        }
    }
    void Boolean(std::string_view AName, TJsonGetter<bool>, TJsonSetter<bool> ASet) override {
        if (ASet) {
            ASet(AsBoolean(Member(AName)));
        }
    }
    void DateTime(std::string_view AName, TJsonGetter<TDateTime>, TJsonSetter<TDateTime> ASet) override {
        if (ASet) {
            // A missing or null member arrives here as empty text, which is not a date, so it
            // raises EConvertError naming the member. NullableDateTime is the form that accepts an
            // absent value.
            ASet(TJsonSerialiserCore::IsoStrToDateTime(AsString(Member(AName)), AName));
        }
    }
    void Float(std::string_view AName, TJsonGetter<double>, TJsonSetter<double> ASet) override {
        if (ASet) {
            ASet(AsDouble(Member(AName)));
        }
    }
    void CurrencyValue(std::string_view AName, TJsonGetter<Currency>, TJsonSetter<Currency> ASet) override {
        if (!ASet) {
            return;
        }
        Currency value;
        try {
            value = Currency(AsDouble(Member(AName)));
        } catch (const EConvertError&) {
            // beyond the range of money: read as 0 like any other number that does not fit
        }
        ASet(value);
    }
    void String(std::string_view AName, TJsonGetter<std::string>, TJsonSetter<std::string> ASet) override {
        if (ASet) {
            ASet(AsString(Member(AName)));
        }
    }
    void Variant(std::string_view AName, TJsonGetter<TVariant>, TJsonSetter<TVariant> ASet) override {
        if (!ASet) {
            return;
        }
        const json* member = Member(AName);
        // Absent or null gives a null variant, and an integer that fits 64 signed bits stays an
        // integer. Everything else becomes text: 1.5 gives "1.5", 9223372036854775808 keeps all
        // its digits as a string, and an array or object gives an empty string.
        if (!IsPresent(member)) {
            ASet(TVariant());
        } else if (member->is_number_integer() &&
                   !(member->is_number_unsigned() && member->get<uint64_t>() > MaxInt64)) {
            ASet(TVariant(member->get<int64_t>()));
        } else {
            ASet(TVariant(AsString(member)));
        }
    }
    void NullableInteger(std::string_view AName, int64_t AMin, int64_t AMax,
                         TJsonGetter<std::optional<int64_t>>,
                         TJsonSetter<std::optional<int64_t>> ASet) override {
        if (!ASet) {
            return;
        }
        const json* member = Member(AName);
        // Only a missing or null member gives no value. One that is present but cannot be read,
        // such as "abc" or a number out of range, gives 0.
        ASet(IsPresent(member) ? std::optional<int64_t>(AsInteger(member, AMin, AMax)) : std::nullopt);
    }
    void NullableString(std::string_view AName, TJsonGetter<std::optional<std::string>>,
                        TJsonSetter<std::optional<std::string>> ASet) override {
        if (!ASet) {
            return;
        }
        const json* member = Member(AName);
        ASet(IsPresent(member) ? std::optional<std::string>(AsString(member)) : std::nullopt);
    }
    void NullableDateTime(std::string_view AName, TJsonGetter<TNullableDateTime>,
                          TJsonSetter<TNullableDateTime> ASet) override {
        if (!ASet) {
            return;
        }
        const json* member = Member(AName);
        ASet(IsPresent(member)
                 ? TNullableDateTime(TJsonSerialiserCore::IsoStrToDateTime(AsString(member), AName))
                 : std::nullopt);
    }
    void Object(std::string_view AName, TJsonTarget AObject) override {
        // Reads into the object already there. When the member is missing or null ReadObject
        // returns at once, so the nested object keeps its contents, unlike a scalar property.
        ReadObject(AObject, Member(AName), FContainer, FDepth + 1);
    }
    void Interface(std::string_view AName, const TJsonInterfaceAccess& AAccess) override {
        const json* member = Member(AName);
        TJsonTarget held;
        // A writable member is cleared for a missing or null value and otherwise gets a new
        // object, so nothing of the old one carries over. A read-only member keeps its object,
        // which is read in place if there is one.
        if (AAccess.New) {
            if (!IsPresent(member)) {
                AAccess.Clear();
                return;
            }
            held = AAccess.New(FContainer);
        } else {
            held = AAccess.Get();
        }
        ReadObject(held, member, FContainer, FDepth + 1);
    }
    void List(std::string_view AName, const TJsonListAccess& AAccess) override {
        if (!AAccess.AddNew) {
            return;
        }
        // Clearing comes before the look at the member, so a missing member or one that is not an
        // array leaves the list empty. The depth is tested ahead of the loop so that no elements
        // are created which ReadObject would then refuse to fill.
        AAccess.Clear();
        const json* member = Member(AName);
        if (member == nullptr || !member->is_array() || FDepth + 1 > MaxReadDepth) {
            return;
        }
        for (const json& element : *member) {
            // The new element is appended before ReadObject looks at the JSON, so a null in the
            // array still yields an element, left as it was created.
            ReadObject(AAccess.AddNew(FContainer), &element, FContainer, FDepth + 1);
        }
    }

private:
    const json* Member(std::string_view AName) const { return FindMember(&FJson, AName); }

    const json& FJson;
    TContainer& FContainer;
    int FDepth;
};

// The single entry for reading any object, top-level or nested. An empty target, an absent or null
// value, or too great a depth leaves the object unchanged. A value that is present but not an
// object, such as 5, still goes through the declarations, where every member counts as missing.
void ReadObject(TJsonTarget AObject, const json* AJson, TContainer& AContainer, int ADepth) {
    if (AObject.IsEmpty() || !IsPresent(AJson) || ADepth > MaxReadDepth) {
        return;
    }
    if (AObject.Serialisable != nullptr) {
        AObject.Serialisable->FromJson(*AJson);
        return;
    }
    // The trial read goes to the staging object directly and not through ReadObject, which would
    // find a staging object of the same class to be staged too and make another without end. An
    // exception leaves here before AObject is touched. If no staging object is made, the read goes
    // ahead without a trial.
    if (const auto* staged = dynamic_cast<const IJsonStagedRead*>(AObject.Properties)) {
        if (const std::shared_ptr<IJsonProperties> staging = staged->NewJsonStagingObject()) {
            TJsonReader reader(*AJson, AContainer, ADepth);
            staging->DeclareJsonProperties(reader);
        }
    }
    TJsonReader reader(*AJson, AContainer, ADepth);
    AObject.Properties->DeclareJsonProperties(reader);
}

// The markers of the object's own class, ignoring those it inherits.
TJsonClassMarkers OwnClassMarkers(TJsonTarget AObject) {
    const IJsonWrapped* wrapped = AObject.Properties != nullptr
                                      ? dynamic_cast<const IJsonWrapped*>(AObject.Properties)
                                      : dynamic_cast<const IJsonWrapped*>(AObject.Serialisable);
    if (wrapped == nullptr) {
        return {};
    }
    const TJsonClassMarkers markers = wrapped->JsonClassMarkers();
    // typeid of the dereferenced pointer gives the dynamic class. For a subclass that merely
    // inherits the override, Owner still names the parent, the two differ and no markers apply.
    if (markers.Owner == nullptr || *markers.Owner != typeid(*wrapped)) {
        return {};
    }
    return markers;
}

json Parse(const std::string& AText) {
    // Never throws: malformed text gives a discarded value.
    return json::parse(AText, nullptr, false);
}

bool IsBlank(const std::string& AText) {
    for (const char c : AText) {
        // The cast is needed because std::isspace is undefined for negative values, which a plain
        // char can hold for bytes from 0x80 up.
        if (!std::isspace(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Digits at APos, at least one and at most AMaxDigits; advances APos.
std::optional<int> ReadNumber(std::string_view AText, std::size_t& APos, std::size_t AMaxDigits) {
    int value = 0;
    std::size_t digits = 0;
    // The digit limit also keeps the int from overflowing. A digit beyond it is left unread and
    // makes the caller's next check fail, so the year 20245 is refused at its fifth digit.
    while (APos < AText.size() && digits < AMaxDigits &&
           std::isdigit(static_cast<unsigned char>(AText[APos]))) {
        value = value * 10 + (AText[APos] - '0');
        ++APos;
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return value;
}

// Moves on only when the character matches, so a failed call leaves APos in place and can serve as
// a test for an optional part.
bool Expect(std::string_view AText, std::size_t& APos, char AChar) {
    if (APos < AText.size() && AText[APos] == AChar) {
        ++APos;
        return true;
    }
    return false;
}

// Reads from left to right and gives nothing at the first mismatch. Numbers may have fewer digits
// than usual, so 2024-1-5 is accepted. A time needs at least hours and minutes; seconds and their
// fraction may be left out.
std::optional<TDateTime> TryIsoStrToDateTime(std::string_view AText) {
    using namespace std::chrono;
    std::size_t pos = 0;
    const auto y = ReadNumber(AText, pos, 4);
    if (!y || !Expect(AText, pos, '-')) {
        return std::nullopt;
    }
    const auto m = ReadNumber(AText, pos, 2);
    if (!m || !Expect(AText, pos, '-')) {
        return std::nullopt;
    }
    const auto d = ReadNumber(AText, pos, 2);
    if (!d) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // The calendar check refuses days that do not exist, such as 2023-02-29. Years start at 1.
    if (*y < 1 || !date.ok()) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    if (pos < AText.size()) {
        if (!Expect(AText, pos, 'T')) {
            return std::nullopt;
        }
        const auto h = ReadNumber(AText, pos, 2);
        if (!h || !Expect(AText, pos, ':')) {
            return std::nullopt;
        }
        const auto n = ReadNumber(AText, pos, 2);
        if (!n) {
            return std::nullopt;
        }
        hour = *h;
        minute = *n;
        if (Expect(AText, pos, ':')) {
            const auto s = ReadNumber(AText, pos, 2);
            if (!s) {
                return std::nullopt;
            }
            second = *s;
            if (Expect(AText, pos, '.')) {
                // Fractions of a second: milliseconds kept, finer digits dropped.
                int scale = 100;
                std::size_t digits = 0;
                while (pos < AText.size() && std::isdigit(static_cast<unsigned char>(AText[pos]))) {
                    // Each digit counts a tenth of the one before: .1234 adds 100, 20 and 3, and
                    // then the scale is 0, so further digits are consumed without effect. A short
                    // fraction works too, .5 giving 500.
                    millisecond += (AText[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                    ++digits;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
            }
        }
        // Nothing may follow the time, so text ending in Z or a zone offset is refused. So are
        // 24:00 and a second of 60.
        if (pos != AText.size() || hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
    }
    return TDateTime{local_days{date}} + hours{hour} + minutes{minute} + seconds{second} +
           milliseconds{millisecond};
}

} // namespace

std::string TJsonSerialiserCore::DateTimeToIsoStr(TDateTime ADateTime) {
    using namespace std::chrono;
    // Rounds down, not towards zero, which matters before 1970: half a second before the epoch
    // becomes 23:59:59 of the day before. It also keeps the time of day between 0 and 86399
    // seconds for the split below.
    const auto secondsValue = floor<seconds>(ADateTime);
    const auto dayValue = floor<days>(secondsValue);
    const year_month_day date{dayValue};
    const hh_mm_ss<seconds> time{secondsValue - dayValue};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

TDateTime TJsonSerialiserCore::IsoStrToDateTime(const std::string& AText, std::string_view AMemberName) {
    if (const auto value = TryIsoStrToDateTime(AText)) {
        return *value;
    }
    std::string message = "'" + AText + "' is not a valid date and time";
    if (!AMemberName.empty()) {
        message += " (member \"" + std::string(AMemberName) + "\")";
    }
    throw EConvertError(message);
}

std::string TJsonSerialiserCore::SerialiseObject(TJsonTarget AObject) {
    TJsonTextOutput output;
    std::string text;
    output.WriteObject(AObject, text, 0);
    return text;
}

std::string TJsonSerialiserCore::SerialiseList(std::size_t ACount,
                                               TJsonFunctionRef<TJsonTarget(std::size_t)> AItem) {
    // One output serves all items, so the buffers grown for the first are reused for the rest.
    // Each item starts at depth 0, because the array itself takes no level.
    TJsonTextOutput output;
    std::string text = "[";
    for (std::size_t index = 0; index < ACount; ++index) {
        if (index != 0) {
            text += ',';
        }
        output.WriteObject(AItem(index), text, 0);
    }
    text += ']';
    return text;
}

void TJsonSerialiserCore::DeserialiseObject(TJsonTarget AObject, const std::string& AJsonString,
                                            TContainer& AContainer) {
    if (AJsonString.empty() || AObject.IsEmpty()) {
        return;
    }
    const json parsed = Parse(AJsonString);
    if (parsed.is_discarded()) {
        return;
    }
    const TJsonClassMarkers markers = OwnClassMarkers(AObject);
    const json* from = &parsed;
    // A marked class whose answer lacks the wrapping member gets a null pointer here, and
    // ReadObject then leaves the object unchanged. The members are not looked for at the top level
    // instead.
    if (markers.WrappedError) {
        from = FindMember(from, "error");
    } else if (markers.WrappedResult) {
        from = FindMember(from, "result");
    }
    ReadObject(AObject, from, AContainer, 0);
}

void TJsonSerialiserCore::DeserialiseList(const std::string& AJsonString,
                                          TJsonFunctionRef<TJsonTarget()> AAddNew, TContainer& AContainer) {
    if (IsBlank(AJsonString)) {
        return;
    }
    const json parsed = Parse(AJsonString);
    if (!parsed.is_array()) {
        return;
    }
    for (const json& element : parsed) {
        // AAddNew runs for every element, a null one included, before anything is read. If a
        // date-time in a later element raises, the elements added so far stay in the list.
        ReadObject(AAddNew(), &element, AContainer, 0);
    }
}

const nlohmann::json* JsonMember(const nlohmann::json& AJson, std::string_view AName) {
    return FindMember(&AJson, AName);
}

std::string JsonMemberAsString(const nlohmann::json& AJson, std::string_view AName) {
    return AsString(FindMember(&AJson, AName));
}

} // namespace vardell
