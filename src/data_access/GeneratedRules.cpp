// The generated rules classes of every row shape, their blob streams and their registration.

#include "data_access/DATypedRows.h"

#include <algorithm>
#include <cstring>

namespace vardell {

// --- TDABlobStream ------------------------------------------------------------------------------

size_t TDABlobStream::Read(void* ABuffer, size_t ACount) {
    // The inner min keeps the unsigned subtraction from wrapping if the position lies past the
    // end. With 10 bytes, position 8 and a request for 5, two bytes are read.
    const size_t count = std::min(ACount, FBytes.size() - std::min(FPosition, FBytes.size()));
    // An empty FBytes may have no buffer at all, so nothing is copied for a count of zero.
    if (count > 0)
        std::memcpy(ABuffer, FBytes.data() + FPosition, count);
    FPosition += count;
    return count;
}

std::string TDABlobStream::ReadString(size_t ACount) {
    // The length is cut to what remains before the string is built, so a huge ACount never
    // allocates more than the stream holds.
    std::string bytes(std::min(ACount, FBytes.size() - std::min(FPosition, FBytes.size())), '\0');
    bytes.resize(Read(bytes.data(), bytes.size()));
    return bytes;
}

void TDABlobStream::Write(const void* ABuffer, size_t ACount) {
    if (ACount == 0)
        return;
    // Writing overwrites in place and grows only by what sticks out: 4 bytes at position 3 of a
    // 4-byte stream replace the last one and leave 7.
    if (FPosition + ACount > FBytes.size())
        FBytes.resize(FPosition + ACount);
    std::memcpy(FBytes.data() + FPosition, ABuffer, ACount);
    FPosition += ACount;
    Changed();
}

size_t TDABlobStream::Seek(int64_t AOffset, TSeekOrigin AOrigin) {
    int64_t base = 0;
    if (AOrigin == TSeekOrigin::Current)
        base = static_cast<int64_t>(FPosition);
    else if (AOrigin == TSeekOrigin::End)
        base = static_cast<int64_t>(FBytes.size());
    // A target outside the data is pulled to the nearest end. On 10 bytes, End with +5 gives 10
    // and Current with -20 gives 0.
    const int64_t target = std::clamp<int64_t>(base + AOffset, 0, static_cast<int64_t>(FBytes.size()));
    FPosition = static_cast<size_t>(target);
    return FPosition;
}

void TDABlobStream::SetSize(size_t ASize) {
    if (ASize == FBytes.size())
        return;
    FBytes.resize(ASize);
    // Shrinking must pull the position back too, or it would point past the data.
    FPosition = std::min(FPosition, ASize);
    Changed();
}

void TDABlobStream::LoadFromString(std::string_view ABytes) {
    FBytes.assign(ABytes.data(), ABytes.size());
    FPosition = 0;
    Changed();
}

// Unlike LoadFromString this doesn't call Changed, so filling the stream from a field isn't
// written back to that field as an edit.
void TDABlobStream::Refill(std::string_view ABytes) {
    FBytes.assign(ABytes.data(), ABytes.size());
    FPosition = 0;
}

void TDABlobStream::EndUpdate() {
    if (FUpdateCount == 0)
        return;
    // Only the outermost EndUpdate reports, and just once however many writes were made since
    // BeginUpdate.
    if (--FUpdateCount == 0 && FChangedInUpdate) {
        FChangedInUpdate = false;
        Changed();
    }
}

void TDABlobStream::Changed() {
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    // FNotifying stops recursion: a handler that writes to the stream again changes the bytes
    // without being called a second time.
    if (!OnChange || FNotifying)
        return;
    FNotifying = true;
    try {
        OnChange(*this);
    } catch (...) {
        // Without this reset a handler that raised once would silence the stream for good.
        FNotifying = false;
        throw;
    }
    FNotifying = false;
}

// --- Field access -------------------------------------------------------------------------------

namespace DATypedRow {

int GetInteger(const TMemDataTable& ATable, int AIndex) {
    return static_cast<int>(ATable.FieldValue(AIndex).AsInteger());
}

std::string GetText(const TMemDataTable& ATable, int AIndex) {
    const TDAValue& value = ATable.FieldValue(AIndex);
    // A Null field reads as empty text, so callers that must tell the two apart use GetIsNull.
    return value.IsNull() ? std::string() : value.AsString();
}

bool GetBoolean(const TMemDataTable& ATable, int AIndex) {
    return ATable.FieldValue(AIndex).AsBoolean();
}

double GetFloat(const TMemDataTable& ATable, int AIndex) {
    return ATable.FieldValue(AIndex).AsFloat();
}

TDateTime GetDateTime(const TMemDataTable& ATable, int AIndex) {
    return ATable.FieldValue(AIndex).AsDateTime();
}

bool GetIsNull(const TMemDataTable& ATable, int AIndex) {
    return ATable.FieldIsNull(AIndex);
}

void SetValue(TMemDataTable& ATable, int AIndex, const TDAValue& AValue) {
    ATable.SetFieldValue(AIndex, AValue);
}

// Passing False leaves the field alone, since there is no value to put in place of the Null.
void SetIsNull(TMemDataTable& ATable, int AIndex, bool AValue) {
    if (AValue)
        ATable.SetFieldValue(AIndex, TDAValue::Null());
}

TDABlobStream& GetBlob(const TMemDataTable& ATable, int AIndex, TDABlobStream& AStream) {
    // While the stream is being changed its bytes are newer than the field's, so it is rewound but
    // not refilled.
    if (AStream.Changing()) {
        AStream.Seek(0, TSeekOrigin::Begin);
        return AStream;
    }
    const TDAValue& value = ATable.FieldValue(AIndex);
    AStream.Refill(value.IsNull() ? std::string_view() : std::string_view(value.AsText()));
    return AStream;
}

// The handler keeps a reference to ATable, so the table must outlive the stream's use. Outside
// Edit and Insert the change stays in the stream only, as SetFieldValue would raise there.
void AttachBlob(TMemDataTable& ATable, int AIndex, TDABlobStream& AStream) {
    AStream.OnChange = [&ATable, AIndex](TDABlobStream& AChanged) {
        if (ATable.State() == TDataSetState::Edit || ATable.State() == TDataSetState::Insert)
            ATable.SetFieldValue(AIndex, TDAValue::Text(AChanged.Bytes()));
    };
}

} // namespace DATypedRow

// --- The rules classes --------------------------------------------------------------------------

VARDELL_ALL_SHAPES(VARDELL_DA_DEFINE_TYPED_ROW)

#define VARDELL_DA_REGISTER_SHAPE(AShape)                                                                    \
    RegisterDataTableRules(RID_##AShape, [](TMemDataTable& ATable) -> std::unique_ptr<TDataTableRules> {     \
        return std::make_unique<T##AShape##DataTableRules>(ATable);                                          \
    });

void RegisterGeneratedDataTableRules() {
    // Expands to one registration per row shape. Running it again is harmless, because a later
    // registration replaces the earlier one.
    VARDELL_ALL_SHAPES(VARDELL_DA_REGISTER_SHAPE)
}

#undef VARDELL_DA_REGISTER_SHAPE

} // namespace vardell
