/*
 * Implements typed field values and the row list that holds a table's values. A list starts
 * packed: rows passed to push_back or built with BeginRow and the Add methods end up as tagged
 * bytes in one buffer, with the offset of each row beside it. Const access hands out TRowRef views
 * that decode those bytes on demand, through TDACellView. The first non-const access calls Unpack,
 * which turns the whole list into vectors of TDAValue, and from then on the same methods work on
 * those vectors until clear. FUnpacked decides which of the two stores is in use, so each method
 * that touches rows tests it first.
 */
#include "remoting/DataTypes.h"

#include "remoting/LargeBuffers.h"

#include "core/Raise.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace vardell {

namespace {

[[noreturn]] void RaiseNotConvertible(const char* ATarget) {
    RaiseConvertError(std::string("The value cannot be read as ") + ATarget + ".");
}

// Formats as "YYYY-MM-DD hh:mm:ss", with ".mmm" added only when the milliseconds are not zero, so
// 5 ms shows as ".005".
std::string DateTimeToText(TDateTime AValue) {
    using namespace std::chrono;
    // Rounds down rather than towards zero, so that the time of day is never negative before 1970:
    // -1 ms falls on day -1 and gives 1969-12-31 23:59:59.999.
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

// Touches only A to Z and ignores the locale. Bytes of non-ASCII characters pass unchanged, so
// names holding them match only when those bytes are identical.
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
    // Reached only by a number cast to the enum that matches none of its members. With no default
    // label, a compiler can still warn when a new type is not handled above.
    return "Unknown";
}

TDAValue TDAValue::Integer(int64_t AValue) {
    TDAValue value;
    // The variant picks its alternative from the C++ type assigned, so each factory takes exactly
    // the type its kind is stored as.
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

// A float is refused rather than rounded, and text is not parsed: both raise, as does a date-time.
int64_t TDAValue::AsInteger() const {
    if (IsNull())
        return 0;
    if (const int64_t* value = std::get_if<int64_t>(&FValue))
        return *value;
    if (const bool* value = std::get_if<bool>(&FValue))
        return *value ? 1 : 0;
    RaiseNotConvertible("an integer");
}

// The reference points into this value, or to one shared empty string for Null, so it must not be
// used after the value is changed or destroyed.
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
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, so 0.1 gives "0.1". It uses a point whatever the locale, and 64 bytes are ample
        // for it.
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return std::string(buffer, result.ptr);
    }
    // Every other alternative has returned by now, so this get cannot throw.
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

// Goes through a view so that the rules stand in one place, TDACellView::FitsType, and text is not
// copied for the test.
bool TDAValue::FitsType(TDAFieldType AType) const noexcept {
    return ViewOf(*this).FitsType(AType);
}

// Makes an owning copy, text included, which stays valid after the buffer or value behind the view
// has changed.
TDAValue TDACellView::Value() const {
    switch (Kind) {
    case TDAValueKind::Null:
        return TDAValue::Null();
    case TDAValueKind::Integer:
        return TDAValue::Integer(Integer);
    case TDAValueKind::Text:
        return TDAValue::Text(std::string(Text));
    case TDAValueKind::Boolean:
        return TDAValue::Boolean(Integer != 0);
    case TDAValueKind::Float:
        return TDAValue::Float(Float);
    case TDAValueKind::DateTime:
        return TDAValue::DateTime(TDateTime{std::chrono::milliseconds{Integer}});
    }
    return TDAValue::Null();
}

// Stricter than the As conversions: the kind must match exactly, so a Boolean does not fit an
// Integer field although AsInteger would convert it.
bool TDACellView::FitsType(TDAFieldType AType) const noexcept {
    if (Kind == TDAValueKind::Null)
        return true;
    switch (AType) {
    case TDAFieldType::Integer:
        // Values are held in 64 bits but the field has 32, so 2147483647 fits and 2147483648 does
        // not.
        return Kind == TDAValueKind::Integer && Integer >= std::numeric_limits<int32_t>::min() &&
               Integer <= std::numeric_limits<int32_t>::max();
    case TDAFieldType::WideString:
    case TDAFieldType::String:
    case TDAFieldType::Blob:
        return Kind == TDAValueKind::Text;
    case TDAFieldType::Boolean:
        return Kind == TDAValueKind::Boolean;
    case TDAFieldType::Float:
        return Kind == TDAValueKind::Float;
    case TDAFieldType::DateTime:
        return Kind == TDAValueKind::DateTime;
    }
    return false;
}

// The Text of the result points into AValue's own string, so AValue must outlive the view and stay
// unchanged. Each As call follows the matching Is test and so cannot raise, which noexcept relies
// on. Null matches no branch and keeps the default cell.
TDACellView ViewOf(const TDAValue& AValue) noexcept {
    TDACellView cell;
    if (AValue.IsInteger()) {
        cell.Kind = TDAValueKind::Integer;
        cell.Integer = AValue.AsInteger();
    } else if (AValue.IsText()) {
        cell.Kind = TDAValueKind::Text;
        cell.Text = AValue.AsText();
    } else if (AValue.IsBoolean()) {
        cell.Kind = TDAValueKind::Boolean;
        cell.Integer = AValue.AsBoolean() ? 1 : 0;
    } else if (AValue.IsFloat()) {
        cell.Kind = TDAValueKind::Float;
        cell.Float = AValue.AsFloat();
    } else if (AValue.IsDateTime()) {
        cell.Kind = TDAValueKind::DateTime;
        cell.Integer = AValue.AsDateTime().time_since_epoch().count();
    }
    return cell;
}

// The packed rows: per row its number of values (u32), then per value a tag byte and the
// value's bytes in the host's order: 4 bytes for an integer that fits 32 bits, 8 for any
// other integer, a float or a date-time, a u32 length and the bytes for a text, none for
// Null and the Booleans.
namespace {

// These numbers exist only in a list's private buffer. A new tag needs a case in both ReadPacked
// and SkipPacked, whose default treats a tag as having no bytes after it.
enum TPackedTag : uint8_t {
    cPackedNull,
    cPackedInt32,
    cPackedInt64,
    cPackedText,
    cPackedFalse,
    cPackedTrue,
    cPackedFloat,
    cPackedDateTime,
};

// Packed values follow one another without padding and may start at any address, so they are
// copied out with memcpy; reading through a cast pointer would be undefined for a misaligned
// value.
template <typename T>
T LoadPacked(const char* AAt) noexcept {
    T value;
    std::memcpy(&value, AAt, sizeof value);
    return value;
}

// Appends a tag byte and AValue's bytes in the host's order.
template <typename T>
void AppendTagged(std::string& ABuffer, TPackedTag ATag, T AValue) {
    char bytes[1 + sizeof(T)] = {static_cast<char>(ATag)};
    std::memcpy(bytes + 1, &AValue, sizeof(T));
    ABuffer.append(bytes, sizeof bytes);
}

// Reads the value at AAt into ACell; returns where the next value begins.
const char* ReadPacked(const char* AAt, TDACellView& ACell) noexcept {
    const auto tag = static_cast<uint8_t>(*AAt++);
    // Callers reuse one cell for a whole row, so what the previous value left must go. This also
    // makes the cell Null for the default case below.
    ACell = TDACellView{};
    switch (tag) {
    case cPackedInt32:
        ACell.Kind = TDAValueKind::Integer;
        ACell.Integer = LoadPacked<int32_t>(AAt);
        return AAt + 4;
    case cPackedInt64:
    case cPackedDateTime:
        ACell.Kind = tag == cPackedInt64 ? TDAValueKind::Integer : TDAValueKind::DateTime;
        ACell.Integer = LoadPacked<int64_t>(AAt);
        return AAt + 8;
    case cPackedText: {
        const uint32_t length = LoadPacked<uint32_t>(AAt);
        ACell.Kind = TDAValueKind::Text;
        // The view points into the buffer itself, so it lasts only until the list is next changed.
        ACell.Text = std::string_view(AAt + 4, length);
        return AAt + 4 + length;
    }
    case cPackedFalse:
    case cPackedTrue:
        ACell.Kind = TDAValueKind::Boolean;
        ACell.Integer = tag == cPackedTrue ? 1 : 0;
        return AAt;
    case cPackedFloat:
        ACell.Kind = TDAValueKind::Float;
        ACell.Float = LoadPacked<double>(AAt);
        return AAt + 8;
    default:
        return AAt;
    }
}

// Where the value after the one at AAt begins.
const char* SkipPacked(const char* AAt) noexcept {
    switch (static_cast<uint8_t>(*AAt)) {
    case cPackedInt32:
        return AAt + 5;
    case cPackedInt64:
    case cPackedFloat:
    case cPackedDateTime:
        return AAt + 9;
    case cPackedText:
        return AAt + 5 + LoadPacked<uint32_t>(AAt + 1);
    default:
        return AAt + 1;
    }
}

[[noreturn]] void RaiseOutOfRange(const char* AWhat) {
    throw std::out_of_range(std::string("No such ") + AWhat + " in the rows.");
}

} // namespace

// A packed row begins with its number of values, so no walk over the row is needed.
size_t TDARowList::TRowRef::size() const noexcept {
    return FRow ? FRow->size() : LoadPacked<uint32_t>(FPacked);
}

TDAValue TDARowList::TRowRef::at(size_t AField) const {
    if (AField >= size())
        RaiseOutOfRange("value");
    return (*this)[AField];
}

// Does not check AField, which must be below size(); at() does. Values differ in length, so a
// packed row is walked from its start, and reading a wide row field by field costs more with each
// field. Cells reads them all in one pass.
TDACellView TDARowList::TRowRef::Cell(size_t AField) const {
    if (FRow)
        return ViewOf((*FRow)[AField]);
    // Steps over the row's u32 value count.
    const char* at = FPacked + 4;
    for (size_t i = 0; i < AField; ++i)
        at = SkipPacked(at);
    TDACellView cell;
    ReadPacked(at, cell);
    return cell;
}

// Resizes AInto to the row, so a caller can pass the same vector for row after row. The texts are
// still views into the list.
void TDARowList::TRowRef::Cells(std::vector<TDACellView>& AInto) const {
    const size_t count = size();
    AInto.resize(count);
    if (FRow) {
        for (size_t i = 0; i < count; ++i)
            AInto[i] = ViewOf((*FRow)[i]);
        return;
    }
    const char* at = FPacked + 4;
    for (size_t i = 0; i < count; ++i)
        at = ReadPacked(at, AInto[i]);
}

TDARow TDARowList::TRowRef::ToRow() const {
    if (FRow)
        return *FRow;
    const size_t count = size();
    TDARow row;
    row.reserve(count);
    const char* at = FPacked + 4;
    TDACellView cell;
    for (size_t i = 0; i < count; ++i) {
        at = ReadPacked(at, cell);
        row.push_back(cell.Value());
    }
    return row;
}

// When A holds values, the sides are swapped so that the overload for a plain row does the work.
// Otherwise both are decoded, since B may be in either form.
bool operator==(const TDARowList::TRowRef& A, const TDARowList::TRowRef& B) {
    if (A.FRow)
        return B == *A.FRow;
    return A.ToRow() == B.ToRow();
}

bool operator==(const TDARowList::TRowRef& A, const TDARow& B) {
    if (A.FRow)
        return *A.FRow == B;
    // The loop below reads one packed value for each value of B, so unequal counts must be ruled
    // out first or it could run past A's row.
    if (A.size() != B.size())
        return false;
    const char* at = A.FPacked + 4;
    TDACellView cell;
    for (const TDAValue& value : B) {
        at = ReadPacked(at, cell);
        if (!(cell.Value() == value))
            return false;
    }
    return true;
}

TDARowList::TDARowList(std::initializer_list<TDARow> ARows) {
    for (const TDARow& row : ARows)
        push_back(row);
}

TDARowList::TDARowList(const std::vector<TDARow>& ARows) {
    for (const TDARow& row : ARows)
        push_back(row);
}

TDARowList& TDARowList::operator=(std::initializer_list<TDARow> ARows) {
    // Also puts an unpacked list back into packed form. The rows in ARows are copies of their own,
    // so clearing cannot harm them even if they came from this list.
    clear();
    for (const TDARow& row : ARows)
        push_back(row);
    return *this;
}

void TDARowList::clear() noexcept {
    // Without this reset, the emptied list would go on storing rows as vectors instead of packing
    // them.
    FUnpacked = false;
    FRows.clear();
    FBuffer.clear();
    FStarts.clear();
}

// AValueBytes matters only while the list is packed. It should include each row's 4-byte count and
// each value's tag, as these share the buffer.
void TDARowList::reserve(size_t ARows, size_t AValueBytes) {
    if (FUnpacked) {
        FRows.reserve(ARows);
        return;
    }
    FStarts.reserve(ARows);
    FBuffer.reserve(AValueBytes);
    // Comes after the reserve, which may move the buffer to another block.
    AdviseHugePages(FBuffer);
}

// The result points into this list's storage, so adding rows, clearing or unpacking can leave it
// dangling. ARow is not checked; at() does that.
TDARowList::TRowRef TDARowList::operator[](size_t ARow) const {
    if (FUnpacked)
        return TRowRef(&FRows[ARow], nullptr);
    return TRowRef(nullptr, FBuffer.data() + FStarts[ARow]);
}

TDARowList::TRowRef TDARowList::at(size_t ARow) const {
    if (ARow >= size())
        RaiseOutOfRange("row");
    return (*this)[ARow];
}

// Even a mere read through a non-const list ends up here and converts every row, which invalidates
// views taken earlier. Read through a const reference to keep the list packed.
TDARow& TDARowList::operator[](size_t ARow) {
    Unpack();
    return FRows[ARow];
}

TDARow& TDARowList::at(size_t ARow) {
    Unpack();
    return FRows.at(ARow);
}

TDARowList::iterator TDARowList::begin() {
    Unpack();
    return FRows.begin();
}

// Unpacks as begin() does, so both iterators belong to the same vector whichever is called first.
TDARowList::iterator TDARowList::end() {
    Unpack();
    return FRows.end();
}

void TDARowList::push_back(const TDARow& ARow) {
    if (FUnpacked) {
        FRows.push_back(ARow);
        return;
    }
    // The count is stored as a u32, so a larger one would be cut short.
    if (ARow.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("A row has too many values.");
    BeginRow(static_cast<uint32_t>(ARow.size()));
    for (const TDAValue& value : ARow)
        AddCell(ViewOf(value));
}

// Only an unpacked list can take over the row's storage. A packed one copies the values into its
// buffer and leaves ARow as it was.
void TDARowList::push_back(TDARow&& ARow) {
    if (FUnpacked)
        FRows.push_back(std::move(ARow));
    else
        push_back(static_cast<const TDARow&>(ARow));
}

void TDARowList::AppendBytes(const void* AData, size_t ASize) {
    FBuffer.append(static_cast<const char*>(AData), ASize);
}

// Readers trust this count to find where a row ends, so exactly AValueCount Add calls must follow
// before the next row or any read.
void TDARowList::BeginRow(uint32_t AValueCount) {
    if (FUnpacked) {
        // Once unpacked, a row added value by value is a row of values too.
        FRows.emplace_back().reserve(AValueCount);
        return;
    }
    // Kept as an offset, since the buffer may move as it grows. A first row of 7, Null and "ab"
    // takes 4 + 5 + 1 + 7 bytes, so the next one starts at 17.
    FStarts.push_back(FBuffer.size());
    AppendBytes(&AValueCount, sizeof AValueCount);
}

void TDARowList::AddNull() {
    // The row being built is the last one, the one BeginRow added; the other Add methods rely on
    // this too.
    if (FUnpacked)
        return FRows.back().push_back(TDAValue::Null());
    FBuffer.push_back(static_cast<char>(cPackedNull));
}

void TDARowList::AddInteger(int64_t AValue) {
    if (FUnpacked)
        return FRows.back().push_back(TDAValue::Integer(AValue));
    // The narrow form saves 4 bytes for each value: 2147483647 takes 5 bytes with its tag,
    // 2147483648 takes 9. Both read back as the same kind of integer.
    if (AValue >= std::numeric_limits<int32_t>::min() && AValue <= std::numeric_limits<int32_t>::max()) {
        AppendTagged(FBuffer, cPackedInt32, static_cast<int32_t>(AValue));
        return;
    }
    AppendTagged(FBuffer, cPackedInt64, AValue);
}

void TDARowList::AddText(std::string_view AValue) {
    if (FUnpacked)
        return FRows.back().push_back(TDAValue::Text(std::string(AValue)));
    // Tested before anything is appended, so a refused text leaves no tag or length behind.
    if (AValue.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("A text is too long to keep.");
    AppendTagged(FBuffer, cPackedText, static_cast<uint32_t>(AValue.size()));
    AppendBytes(AValue.data(), AValue.size());
}

void TDARowList::AddBoolean(bool AValue) {
    if (FUnpacked)
        return FRows.back().push_back(TDAValue::Boolean(AValue));
    FBuffer.push_back(static_cast<char>(AValue ? cPackedTrue : cPackedFalse));
}

void TDARowList::AddFloat(double AValue) {
    if (FUnpacked)
        return FRows.back().push_back(TDAValue::Float(AValue));
    AppendTagged(FBuffer, cPackedFloat, AValue);
}

// Takes the count of milliseconds since the epoch, the same number that ViewOf puts in a cell's
// Integer.
void TDARowList::AddDateTime(int64_t AMilliseconds) {
    if (FUnpacked)
        return FRows.back().push_back(
            TDAValue::DateTime(TDateTime{std::chrono::milliseconds{AMilliseconds}}));
    AppendTagged(FBuffer, cPackedDateTime, AMilliseconds);
}

void TDARowList::AddCell(const TDACellView& ACell) {
    switch (ACell.Kind) {
    case TDAValueKind::Null:
        return AddNull();
    case TDAValueKind::Integer:
        return AddInteger(ACell.Integer);
    case TDAValueKind::Text:
        return AddText(ACell.Text);
    case TDAValueKind::Boolean:
        return AddBoolean(ACell.Integer != 0);
    case TDAValueKind::Float:
        return AddFloat(ACell.Float);
    case TDAValueKind::DateTime:
        return AddDateTime(ACell.Integer);
    }
}

// Being const, it picks the const operator[], so the list itself stays packed.
std::vector<TDARow> TDARowList::ToRows() const {
    if (FUnpacked)
        return FRows;
    std::vector<TDARow> rows;
    rows.reserve(size());
    for (size_t i = 0; i < size(); ++i)
        rows.push_back((*this)[i].ToRow());
    return rows;
}

void TDARowList::Unpack() {
    if (FUnpacked)
        return;
    // Must run while FUnpacked is still false, because ToRows reads the packed form. If it throws
    // for lack of memory, the list has not been touched yet.
    std::vector<TDARow> rows = ToRows();
    FBuffer = std::string();
    FStarts = std::vector<size_t>();
    FRows = std::move(rows);
    FUnpacked = true;
}

namespace {

// Takes the list as const, so comparing does not unpack it. Rows are compared by value, so a
// packed list and an unpacked one with the same values are equal.
template <typename TRows>
bool SameRows(const TDARowList& A, const TRows& B) {
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (!(A[i] == B[i]))
            return false;
    return true;
}

} // namespace

bool operator==(const TDARowList& A, const TDARowList& B) {
    return SameRows(A, B);
}

bool operator==(const TDARowList& A, const std::vector<TDARow>& B) {
    return SameRows(A, B);
}

// Searches in schema order, so the first of several fields whose names differ only in case wins.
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
