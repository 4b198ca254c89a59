#include "core/Json.h"

#include "core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vardell {

using nlohmann::json;

namespace {

// Nested objects deeper than this are read as missing, so hostile text cannot exhaust the stack
// through a class that nests itself.
constexpr int MaxReadDepth = 128;

constexpr uint64_t MaxInt64 = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

std::string Dump(const json& AJson) {
    // Text that is not valid UTF-8 is written with replacement characters instead of failing.
    return AJson.dump(-1, ' ', false, json::error_handler_t::replace);
}

json* PutMember(json& AJson, std::string_view AName, json AValue) {
    json& slot = AJson[std::string(AName)];
    slot = std::move(AValue);
    return &slot;
}

bool IsPresent(const json* AMember) {
    return AMember != nullptr && !AMember->is_null();
}

std::optional<int64_t> ParseInteger(std::string_view AText) {
    const char* first = AText.data();
    const char* last = AText.data() + AText.size();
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
    case json::value_t::string: {
        std::string text = AMember->get<std::string>();
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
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
        return Dump(*AMember);
    default:
        return {};
    }
}

const json* FindMember(const json* AJson, std::string_view AName) {
    if (AJson == nullptr || !AJson->is_object()) {
        return nullptr;
    }
    const auto found = AJson->find(AName);
    return found == AJson->end() ? nullptr : &*found;
}

void WriteObject(TJsonTarget AObject, json& AJson);
void ReadObject(TJsonTarget AObject, const json* AJson, TContainer& AContainer, int ADepth);

json ObjectToJsonObject(TJsonTarget AObject) {
    json result = json::object();
    WriteObject(AObject, result);
    return result;
}

json DateTimeJson(TDateTime AValue) {
    return TJsonSerialiserCore::DateTimeToIsoStr(AValue);
}

class TJsonWriter final : public TJsonProperties {
public:
    explicit TJsonWriter(json& AJson)
        : FJson(AJson) {}

protected:
    void Integer(std::string_view AName, int64_t, int64_t, TJsonGetter<int64_t> AGet,
                 TJsonSetter<int64_t>) override {
        PutMember(FJson, AName, AGet());
    }
    void Boolean(std::string_view AName, TJsonGetter<bool> AGet, TJsonSetter<bool>) override {
        PutMember(FJson, AName, AGet());
    }
    void DateTime(std::string_view AName, TJsonGetter<TDateTime> AGet, TJsonSetter<TDateTime>) override {
        PutMember(FJson, AName, DateTimeJson(AGet()));
    }
    void Float(std::string_view AName, TJsonGetter<double> AGet, TJsonSetter<double>) override {
        PutMember(FJson, AName, AGet());
    }
    void CurrencyValue(std::string_view AName, TJsonGetter<Currency> AGet, TJsonSetter<Currency>) override {
        PutMember(FJson, AName, AGet().ToDouble());
    }
    void String(std::string_view AName, TJsonGetter<std::string> AGet, TJsonSetter<std::string>) override {
        PutMember(FJson, AName, AGet());
    }
    void Variant(std::string_view AName, TJsonGetter<TVariant> AGet, TJsonSetter<TVariant>) override {
        const TVariant value = AGet();
        if (value.IsNull()) {
            PutMember(FJson, AName, nullptr);
        } else if (value.IsInteger()) {
            PutMember(FJson, AName, value.AsInteger()); // the whole 64-bit value: Ids exceed 32 bits
        } else {
            PutMember(FJson, AName, value.AsString());
        }
    }
    void NullableInteger(std::string_view AName, int64_t, int64_t, TJsonGetter<std::optional<int64_t>> AGet,
                         TJsonSetter<std::optional<int64_t>>) override {
        const auto value = AGet();
        PutMember(FJson, AName, value ? json(*value) : json(nullptr));
    }
    void NullableString(std::string_view AName, TJsonGetter<std::optional<std::string>> AGet,
                        TJsonSetter<std::optional<std::string>>) override {
        auto value = AGet();
        PutMember(FJson, AName, value ? json(std::move(*value)) : json(nullptr));
    }
    void NullableDateTime(std::string_view AName, TJsonGetter<TNullableDateTime> AGet,
                          TJsonSetter<TNullableDateTime>) override {
        const auto value = AGet();
        PutMember(FJson, AName, value ? DateTimeJson(*value) : json(nullptr));
    }
    void Object(std::string_view AName, TJsonTarget AObject) override {
        json* slot = PutMember(FJson, AName, json::object());
        WriteObject(AObject, *slot);
    }
    void Interface(std::string_view AName, const TJsonInterfaceAccess& AAccess) override {
        const TJsonTarget held = AAccess.Get();
        if (held.IsEmpty()) {
            PutMember(FJson, AName, nullptr);
            return;
        }
        json* slot = PutMember(FJson, AName, json::object());
        WriteObject(held, *slot);
    }
    void List(std::string_view AName, const TJsonListAccess& AAccess) override {
        json* slot = PutMember(FJson, AName, json::array());
        const std::size_t count = AAccess.Count();
        for (std::size_t index = 0; index < count; ++index) {
            slot->push_back(ObjectToJsonObject(AAccess.Item(index)));
        }
    }

private:
    json& FJson;
};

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
        ReadObject(AObject, Member(AName), FContainer, FDepth + 1);
    }
    void Interface(std::string_view AName, const TJsonInterfaceAccess& AAccess) override {
        const json* member = Member(AName);
        TJsonTarget held;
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
        AAccess.Clear();
        const json* member = Member(AName);
        if (member == nullptr || !member->is_array() || FDepth + 1 > MaxReadDepth) {
            return;
        }
        for (const json& element : *member) {
            ReadObject(AAccess.AddNew(FContainer), &element, FContainer, FDepth + 1);
        }
    }

private:
    const json* Member(std::string_view AName) const { return FindMember(&FJson, AName); }

    const json& FJson;
    TContainer& FContainer;
    int FDepth;
};

void WriteObject(TJsonTarget AObject, json& AJson) {
    if (AObject.Serialisable != nullptr) {
        AObject.Serialisable->ToJson(AJson);
    } else if (AObject.Properties != nullptr) {
        TJsonWriter writer(AJson);
        AObject.Properties->DeclareJsonProperties(writer);
    }
}

void ReadObject(TJsonTarget AObject, const json* AJson, TContainer& AContainer, int ADepth) {
    if (AObject.IsEmpty() || !IsPresent(AJson) || ADepth > MaxReadDepth) {
        return;
    }
    if (AObject.Serialisable != nullptr) {
        AObject.Serialisable->FromJson(*AJson);
    } else {
        TJsonReader reader(*AJson, AContainer, ADepth);
        AObject.Properties->DeclareJsonProperties(reader);
    }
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

bool Expect(std::string_view AText, std::size_t& APos, char AChar) {
    if (APos < AText.size() && AText[APos] == AChar) {
        ++APos;
        return true;
    }
    return false;
}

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
    return Dump(ObjectToJsonObject(AObject));
}

std::string TJsonSerialiserCore::SerialiseList(std::size_t ACount,
                                               TJsonFunctionRef<TJsonTarget(std::size_t)> AItem) {
    json result = json::array();
    for (std::size_t index = 0; index < ACount; ++index) {
        result.push_back(ObjectToJsonObject(AItem(index)));
    }
    return Dump(result);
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
