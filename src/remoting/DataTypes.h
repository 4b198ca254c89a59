#pragma once
// The data service's table model as it travels between client and back end: field types,
// values, schemas, rows, whole tables and the parameters of a fetch.

#include "core/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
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

// What kind of value a value is, and a value read in place without copying its text.
enum class TDAValueKind : uint8_t { Null, Integer, Text, Boolean, Float, DateTime };
struct TDACellView {
    TDAValueKind Kind = TDAValueKind::Null;
    int64_t Integer = 0; // an integer, a Boolean (0 or 1) or a date-time's milliseconds
    double Float = 0.0;
    std::string_view Text;

    TDAValue Value() const;
    // As TDAValue::FitsType.
    bool FitsType(TDAFieldType AType) const noexcept;
};
TDACellView ViewOf(const TDAValue& AValue) noexcept;

// The rows of a table. A table's rows are kept compactly: all their values in one buffer,
// each value a kind byte followed by its bytes, and the start of each row. A row read from a
// const list is a view whose values are copied out on reading; reaching the rows through a
// non-const list (operator[], at, begin) turns the list into rows of values once, for
// callers that change them in place.
class TDARowList {
public:
    class TRowRef {
    public:
        size_t size() const noexcept;
        bool empty() const noexcept { return size() == 0; }
        TDAValue operator[](size_t AField) const { return Cell(AField).Value(); }
        TDAValue at(size_t AField) const; // raises std::out_of_range past the row's end
        TDACellView Cell(size_t AField) const;
        // Every value of the row in order, in one pass over it.
        void Cells(std::vector<TDACellView>& AInto) const;
        TDARow ToRow() const;
        operator TDARow() const { return ToRow(); }
        friend bool operator==(const TRowRef& A, const TRowRef& B);
        friend bool operator==(const TRowRef& A, const TDARow& B);

    private:
        friend class TDARowList;
        TRowRef(const TDARow* ARow, const char* APacked)
            : FRow(ARow)
            , FPacked(APacked) {}
        const TDARow* FRow;  // when the list holds rows of values
        const char* FPacked; // otherwise: the row's start in the buffer
    };

    class TConstIterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TDARow;
        using difference_type = std::ptrdiff_t;
        using reference = TRowRef;
        using pointer = void;
        TConstIterator() = default;
        TRowRef operator*() const { return (*FList)[FIndex]; }
        TConstIterator& operator++() {
            ++FIndex;
            return *this;
        }
        TConstIterator operator++(int) {
            TConstIterator before = *this;
            ++FIndex;
            return before;
        }
        friend bool operator==(const TConstIterator& A, const TConstIterator& B) noexcept {
            return A.FIndex == B.FIndex;
        }
        friend difference_type operator-(const TConstIterator& A, const TConstIterator& B) noexcept {
            return static_cast<difference_type>(A.FIndex) - static_cast<difference_type>(B.FIndex);
        }

    private:
        friend class TDARowList;
        TConstIterator(const TDARowList* AList, size_t AIndex)
            : FList(AList)
            , FIndex(AIndex) {}
        const TDARowList* FList = nullptr;
        size_t FIndex = 0;
    };
    using const_iterator = TConstIterator;
    using iterator = std::vector<TDARow>::iterator;
    using value_type = TDARow;
    using size_type = size_t;

    TDARowList() = default;
    TDARowList(std::initializer_list<TDARow> ARows);
    explicit TDARowList(const std::vector<TDARow>& ARows);
    TDARowList& operator=(std::initializer_list<TDARow> ARows);

    size_t size() const noexcept { return FUnpacked ? FRows.size() : FStarts.size(); }
    bool empty() const noexcept { return size() == 0; }
    void clear() noexcept;
    // Room for ARows rows of AValueBytes bytes of packed values in all.
    void reserve(size_t ARows, size_t AValueBytes = 0);

    TRowRef operator[](size_t ARow) const;
    TRowRef at(size_t ARow) const; // raises std::out_of_range past the end
    TRowRef front() const { return (*this)[0]; }
    TRowRef back() const { return (*this)[size() - 1]; }
    const_iterator begin() const noexcept { return {this, 0}; }
    const_iterator end() const noexcept { return {this, size()}; }

    // These turn the list into rows of values first.
    TDARow& operator[](size_t ARow);
    TDARow& at(size_t ARow);
    iterator begin();
    iterator end();

    void push_back(const TDARow& ARow);
    void push_back(TDARow&& ARow);

    // A row added value by value: BeginRow with the row's number of values, then exactly
    // that many Add calls.
    void BeginRow(uint32_t AValueCount);
    void AddNull();
    void AddInteger(int64_t AValue);
    void AddText(std::string_view AValue);
    void AddBoolean(bool AValue);
    void AddFloat(double AValue);
    void AddDateTime(int64_t AMilliseconds);
    void AddCell(const TDACellView& ACell);

    std::vector<TDARow> ToRows() const;
    operator std::vector<TDARow>() const { return ToRows(); }

    friend bool operator==(const TDARowList& A, const TDARowList& B);
    friend bool operator==(const TDARowList& A, const std::vector<TDARow>& B);

private:
    void Unpack();
    void AppendBytes(const void* AData, size_t ASize);

    bool FUnpacked = false;
    std::vector<TDARow> FRows; // when unpacked
    std::string FBuffer;       // packed values
    std::vector<size_t> FStarts;
};

// One table as the server sends it: its server name, schema and rows (each row has one
// value per schema field, in schema order).
struct TDATableData {
    std::string TableName;
    TDASchema Schema;
    TDARowList Rows;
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
