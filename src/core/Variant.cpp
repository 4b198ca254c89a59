#include "core/Variant.h"

#include "core/Raise.h"

#include <charconv>

namespace vardell {

namespace {

std::optional<int64_t> ParseInteger(const std::string& AText) {
    int64_t value = 0;
    const char* first = AText.data();
    const char* last = AText.data() + AText.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto result = std::from_chars(first, last, value);
    if (first == last || result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}

} // namespace

TVariant::TVariant(std::optional<int64_t> AValue) {
    if (AValue) {
        FValue = *AValue;
    }
}

TVariant::TVariant(std::optional<int> AValue) {
    if (AValue) {
        FValue = static_cast<int64_t>(*AValue);
    }
}

int64_t TVariant::AsInteger() const {
    if (IsNull()) {
        return 0;
    }
    if (IsInteger()) {
        return std::get<int64_t>(FValue);
    }
    const auto& text = std::get<std::string>(FValue);
    const auto value = ParseInteger(text);
    if (!value) {
        RaiseConvertError("Could not convert variant of type (String) into type (Int64): \"" + text + "\"");
    }
    return *value;
}

std::string TVariant::AsString() const {
    if (IsNull()) {
        return {};
    }
    if (IsInteger()) {
        return std::to_string(std::get<int64_t>(FValue));
    }
    return std::get<std::string>(FValue);
}

std::optional<int64_t> TVariant::AsOptionalInteger() const {
    if (IsInteger()) {
        return std::get<int64_t>(FValue);
    }
    if (IsString()) {
        return ParseInteger(std::get<std::string>(FValue));
    }
    return std::nullopt;
}

bool operator==(const TVariant& A, const TVariant& B) {
    if (A.IsNull() || B.IsNull()) {
        return A.IsNull() && B.IsNull();
    }
    if (A.IsString() && B.IsString()) {
        return std::get<std::string>(A.FValue) == std::get<std::string>(B.FValue);
    }
    const auto a = A.AsOptionalInteger();
    const auto b = B.AsOptionalInteger();
    return a && b && *a == *b;
}

} // namespace vardell
