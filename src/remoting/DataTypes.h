#pragma once
// The data service's table model as it travels between client and back end: field types,
// values, schemas, rows, whole tables and the parameters of a fetch.

#include "core/DateTime.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vardell {

// Stored as a byte on the wire; never reorder.
enum class TDAFieldType : uint8_t {
    Integer = 0,    // 32-bit signed
    WideString = 1, // text
    String = 2,     // narrow text
    Boolean = 3,
    Float = 4,    // 64-bit
    DateTime = 5, // a local date-time to the millisecond
    Blob = 6,     // bytes
};
constexpr int cDAFieldTypeCount = 7;

const char* DAFieldTypeName(TDAFieldType AType);

// One field value. Integers are held in 64 bits but a field of type Integer only ever holds
// 32-bit values; text and blobs are both byte strings.
class TDAValue {
public:
    TDAValue() = default;
    static TDAValue Null() { return {}; }
    static TDAValue Integer(int64_t AValue);
    static TDAValue Text(std::string AValue); // WideString, String and Blob
    static TDAValue Boolean(bool AValue);
    static TDAValue Float(double AValue);
    static TDAValue DateTime(TDateTime AValue);

    bool IsNull() const noexcept { return std::holds_alternative<std::monostate>(FValue); }
    bool IsInteger() const noexcept { return std::holds_alternative<int64_t>(FValue); }
    bool IsText() const noexcept { return std::holds_alternative<std::string>(FValue); }
    bool IsBoolean() const noexcept { return std::holds_alternative<bool>(FValue); }
    bool IsFloat() const noexcept { return std::holds_alternative<double>(FValue); }
    bool IsDateTime() const noexcept { return std::holds_alternative<TDateTime>(FValue); }

    // The value converted as a field of that type reads it: integers and Booleans convert
    // between each other and to float, text converts only from text (EConvertError
    // otherwise). Null reads as 0, empty text, False or the zero date-time.
    int64_t AsInteger() const;
    const std::string& AsText() const; // raises EConvertError unless the value is text
    std::string AsString() const;      // any value as display text; Null is empty
    bool AsBoolean() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;

    // Whether the value may be stored in a field of AType (Null always may).
    bool FitsType(TDAFieldType AType) const noexcept;

    friend bool operator==(const TDAValue& A, const TDAValue& B) = default;

private:
    std::variant<std::monostate, int64_t, std::string, bool, double, TDateTime> FValue;
};

struct TDAField {
    std::string Name;
    TDAFieldType Type = TDAFieldType::Integer;
    int32_t Size = 0; // the largest text length the server keeps; 0 for other types
    friend bool operator==(const TDAField&, const TDAField&) = default;
};

struct TDASchema {
    std::vector<TDAField> Fields;
    // The position of the field named AName, compared without regard to case; -1 if none.
    int IndexOf(std::string_view AName) const noexcept;
    friend bool operator==(const TDASchema&, const TDASchema&) = default;
};

using TDARow = std::vector<TDAValue>;

// One table as the server sends it: its server name, schema and rows (each row has one
// value per schema field, in schema order).
struct TDATableData {
    std::string TableName;
    TDASchema Schema;
    std::vector<TDARow> Rows;
    friend bool operator==(const TDATableData&, const TDATableData&) = default;
};

// A parameter of a fetch. Names are matched without regard to case.
struct TDAParamValue {
    std::string Name;
    TDAFieldType DataType = TDAFieldType::Integer;
    TDAValue Value;
    friend bool operator==(const TDAParamValue&, const TDAParamValue&) = default;
};

// Compares two names without regard to (ASCII) case.
bool SameDAName(std::string_view A, std::string_view B) noexcept;

} // namespace vardell
