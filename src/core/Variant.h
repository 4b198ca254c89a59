#pragma once
// A small variant value: Null, a 64-bit integer or a text. Entity Ids are variants: Null for
// a new entity, an integer once it is stored.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace vardell {

class TVariant {
public:
    TVariant() = default;
    TVariant(int AValue) : FValue(static_cast<int64_t>(AValue)) {}          // NOLINT: implicit like a variant
    TVariant(int64_t AValue) : FValue(AValue) {}                            // NOLINT
    TVariant(std::string AValue) : FValue(std::move(AValue)) {}             // NOLINT
    TVariant(const char* AValue) : FValue(std::string(AValue)) {}           // NOLINT
    TVariant(std::optional<int64_t> AValue);                                 // NOLINT: empty gives Null
    TVariant(std::optional<int> AValue);                                     // NOLINT: empty gives Null

    static TVariant Null() { return {}; }

    bool IsNull() const noexcept { return std::holds_alternative<std::monostate>(FValue); }
    bool IsInteger() const noexcept { return std::holds_alternative<int64_t>(FValue); }
    bool IsString() const noexcept { return std::holds_alternative<std::string>(FValue); }

    // The integer; a text is converted (EConvertError when it is not an integer); Null gives 0.
    int64_t AsInteger() const;
    // The text; an integer in decimal; Null gives "".
    std::string AsString() const;
    // The integer, or nothing for Null or a text that is not an integer.
    std::optional<int64_t> AsOptionalInteger() const;

    // Variant equality: Null equals only Null; an integer equals the same number however it
    // was given, and a text that reads as that number; texts compare exactly.
    friend bool operator==(const TVariant& A, const TVariant& B);

private:
    std::variant<std::monostate, int64_t, std::string> FValue;
};

} // namespace vardell
