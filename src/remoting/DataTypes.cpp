#include "remoting/DataTypes.h"

#include "core/Exceptions.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

namespace vardell {

namespace {

[[noreturn]] void RaiseNotConvertible(const char* ATarget) {
    throw EConvertError(std::string("The value cannot be read as ") + ATarget + ".");
}

std::string DateTimeToText(TDateTime AValue) {
    using namespace std::chrono;
    const local_days day = floor<days>(AValue);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{AValue - day};
    char text[48];
    const long long ms = time.subseconds().count();
    if (ms != 0)
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%03lld",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<long long>(time.hours().count()),
                      static_cast<long long>(time.minutes().count()),
                      static_cast<long long>(time.seconds().count()), ms);
    else
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<long long>(time.hours().count()),
                      static_cast<long long>(time.minutes().count()),
                      static_cast<long long>(time.seconds().count()));
    return text;
}

char LowerAscii(char AChar) noexcept {
    return (AChar >= 'A' && AChar <= 'Z') ? static_cast<char>(AChar - 'A' + 'a') : AChar;
}

} // namespace

const char* DAFieldTypeName(TDAFieldType AType) {
    switch (AType) {
    case TDAFieldType::Integer:
        return "Integer";
    case TDAFieldType::WideString:
        return "WideString";
    case TDAFieldType::String:
        return "String";
    case TDAFieldType::Boolean:
        return "Boolean";
    case TDAFieldType::Float:
        return "Float";
    case TDAFieldType::DateTime:
        return "DateTime";
    case TDAFieldType::Blob:
        return "Blob";
    }
    return "Unknown";
}

TDAValue TDAValue::Integer(int64_t AValue) {
    TDAValue value;
    value.FValue = AValue;
    return value;
}

TDAValue TDAValue::Text(std::string AValue) {
    TDAValue value;
    value.FValue = std::move(AValue);
    return value;
}

TDAValue TDAValue::Boolean(bool AValue) {
    TDAValue value;
    value.FValue = AValue;
    return value;
}

TDAValue TDAValue::Float(double AValue) {
    TDAValue value;
    value.FValue = AValue;
    return value;
}

TDAValue TDAValue::DateTime(TDateTime AValue) {
    TDAValue value;
    value.FValue = AValue;
    return value;
}

int64_t TDAValue::AsInteger() const {
    if (IsNull())
        return 0;
    if (const int64_t* value = std::get_if<int64_t>(&FValue))
        return *value;
    if (const bool* value = std::get_if<bool>(&FValue))
        return *value ? 1 : 0;
    RaiseNotConvertible("an integer");
}

const std::string& TDAValue::AsText() const {
    static const std::string cEmpty;
    if (IsNull())
        return cEmpty;
    if (const std::string* value = std::get_if<std::string>(&FValue))
        return *value;
    RaiseNotConvertible("text");
}

std::string TDAValue::AsString() const {
    if (IsNull())
        return {};
    if (const std::string* text = std::get_if<std::string>(&FValue))
        return *text;
    if (const int64_t* integer = std::get_if<int64_t>(&FValue))
        return std::to_string(*integer);
    if (const bool* flag = std::get_if<bool>(&FValue))
        return *flag ? "True" : "False";
    if (const double* number = std::get_if<double>(&FValue)) {
        char buffer[64];
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return std::string(buffer, result.ptr);
    }
    return DateTimeToText(std::get<TDateTime>(FValue));
}

bool TDAValue::AsBoolean() const {
    if (IsNull())
        return false;
    if (const bool* value = std::get_if<bool>(&FValue))
        return *value;
    if (const int64_t* value = std::get_if<int64_t>(&FValue))
        return *value != 0;
    RaiseNotConvertible("a Boolean");
}

double TDAValue::AsFloat() const {
    if (IsNull())
        return 0.0;
    if (const double* value = std::get_if<double>(&FValue))
        return *value;
    if (const int64_t* value = std::get_if<int64_t>(&FValue))
        return static_cast<double>(*value);
    if (const bool* value = std::get_if<bool>(&FValue))
        return *value ? 1.0 : 0.0;
    RaiseNotConvertible("a number");
}

TDateTime TDAValue::AsDateTime() const {
    if (IsNull())
        return TDateTime{};
    if (const TDateTime* value = std::get_if<TDateTime>(&FValue))
        return *value;
    RaiseNotConvertible("a date-time");
}

bool TDAValue::FitsType(TDAFieldType AType) const noexcept {
    if (IsNull())
        return true;
    switch (AType) {
    case TDAFieldType::Integer: {
        const int64_t* value = std::get_if<int64_t>(&FValue);
        return value != nullptr && *value >= std::numeric_limits<int32_t>::min() &&
               *value <= std::numeric_limits<int32_t>::max();
    }
    case TDAFieldType::WideString:
    case TDAFieldType::String:
    case TDAFieldType::Blob:
        return IsText();
    case TDAFieldType::Boolean:
        return IsBoolean();
    case TDAFieldType::Float:
        return IsFloat();
    case TDAFieldType::DateTime:
        return IsDateTime();
    }
    return false;
}

int TDASchema::IndexOf(std::string_view AName) const noexcept {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (SameDAName(Fields[i].Name, AName))
            return static_cast<int>(i);
    return -1;
}

bool SameDAName(std::string_view A, std::string_view B) noexcept {
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (LowerAscii(A[i]) != LowerAscii(B[i]))
            return false;
    return true;
}

} // namespace vardell
