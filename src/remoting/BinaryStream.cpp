/*
 * Turns numbers, texts and raw bytes into one little-endian byte string and reads them back. The
 * writer only appends, apart from PatchU32, which fills in a value at an earlier place. The reader
 * moves one position forward through a view of the caller's bytes, and every read goes through
 * ReadRaw, where the bounds are checked. Nothing in the bytes tells the type of a value, so reads
 * must follow the order of the writes.
 */
#include "remoting/BinaryStream.h"

#include "remoting/RemotingRaise.h"

#include <bit>
#include <cstring>
#include <limits>

namespace vardell {

namespace {

template <typename T>
void AppendLittleEndian(std::string& ABytes, T AValue) {
    using U = std::make_unsigned_t<T>;
    // Unsigned, so that the shifts below work on plain bits. 0x1234 as a u16 becomes the bytes 34
    // 12, and -1 as an i32 four bytes FF.
    U bits = static_cast<U>(AValue);
    char bytes[sizeof(T)];
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, &bits, sizeof bytes);
    } else {
        for (size_t i = 0; i < sizeof(T); ++i) {
            bytes[i] = static_cast<char>(static_cast<uint8_t>(bits & 0xFFu));
            bits = static_cast<U>(bits >> 8);
        }
    }
    ABytes.append(bytes, sizeof bytes);
}

[[noreturn]] void RaiseTruncated() {
    RaiseRemotingFormatError("The data is truncated.");
}

} // namespace

void TBinWriter::WriteU8(uint8_t AValue) {
    FBytes.push_back(static_cast<char>(AValue));
}

void TBinWriter::WriteU16(uint16_t AValue) {
    AppendLittleEndian(FBytes, AValue);
}

void TBinWriter::WriteU32(uint32_t AValue) {
    AppendLittleEndian(FBytes, AValue);
}

void TBinWriter::WriteI32(int32_t AValue) {
    AppendLittleEndian(FBytes, AValue);
}

void TBinWriter::WriteI64(int64_t AValue) {
    AppendLittleEndian(FBytes, AValue);
}

void TBinWriter::WriteDouble(double AValue) {
    // The bit pattern is stored, so every value, negative zero included, comes back exactly.
    AppendLittleEndian(FBytes, std::bit_cast<uint64_t>(AValue));
}

void TBinWriter::WriteBool(bool AValue) {
    WriteU8(AValue ? 1 : 0);
}

void TBinWriter::WriteString(std::string_view AValue) {
    // Checked before anything is appended, so a refused text leaves no stray length behind.
    if (AValue.size() > std::numeric_limits<uint32_t>::max())
        RaiseRemotingFormatError("A text or blob is too long to encode.");
    WriteU32(static_cast<uint32_t>(AValue.size()));
    WriteRaw(AValue);
}

void TBinWriter::WriteRaw(std::string_view AValue) {
    FBytes.append(AValue);
}

void TBinWriter::PatchU32(size_t AAt, uint32_t AValue) {
    // Subtracts rather than adding 4 to AAt, which could wrap round. With 10 bytes written, 6 is
    // the last place that fits.
    if (AAt > FBytes.size() || FBytes.size() - AAt < 4)
        RaiseRemotingFormatError("A patched count lies outside the written bytes.");
    for (size_t i = 0; i < 4; ++i) {
        FBytes[AAt + i] = static_cast<char>(static_cast<uint8_t>(AValue & 0xFFu));
        AValue >>= 8;
    }
}

// Gives a view into the caller's bytes, not a copy, so it is good only as long as they are. When
// too few bytes are left it raises without moving the position.
std::string_view TBinReader::ReadRaw(size_t ACount) {
    if (ACount > Remaining())
        RaiseTruncated();
    std::string_view result = FBytes.substr(FPos, ACount);
    FPos += ACount;
    return result;
}

namespace {

template <typename U>
U FromLittleEndian(std::string_view ABytes) {
    U result = 0;
    // Runs from the last byte, the most significant, down to the first: 34 12 gives 0x12 and then
    // 0x1234.
    for (size_t i = sizeof(U); i-- > 0;)
        result = static_cast<U>((result << 8) | static_cast<uint8_t>(ABytes[i]));
    return result;
}

} // namespace

uint8_t TBinReader::ReadU8() {
    return static_cast<uint8_t>(ReadRaw(1)[0]);
}

uint16_t TBinReader::ReadU16() {
    return FromLittleEndian<uint16_t>(ReadRaw(2));
}

uint32_t TBinReader::ReadU32() {
    return FromLittleEndian<uint32_t>(ReadRaw(4));
}

int32_t TBinReader::ReadI32() {
    return static_cast<int32_t>(FromLittleEndian<uint32_t>(ReadRaw(4)));
}

int64_t TBinReader::ReadI64() {
    return static_cast<int64_t>(FromLittleEndian<uint64_t>(ReadRaw(8)));
}

double TBinReader::ReadDouble() {
    return std::bit_cast<double>(FromLittleEndian<uint64_t>(ReadRaw(8)));
}

bool TBinReader::ReadBool() {
    const uint8_t value = ReadU8();
    if (value > 1)
        RaiseRemotingFormatError("A Boolean byte is neither 0 nor 1.");
    return value == 1;
}

std::string TBinReader::ReadString() {
    const uint32_t length = ReadU32();
    // ReadRaw compares the length with the bytes left before the string is made, so a damaged
    // length reserves no memory.
    return std::string(ReadRaw(length));
}

uint32_t TBinReader::ReadCount(size_t AMinItemSize) {
    const uint32_t count = ReadU32();
    // Divides because count times size could overflow. With 10 bytes left and items of at least 4,
    // a count of 2 passes and 3 raises. A minimum of 0 turns the check off.
    if (AMinItemSize > 0 && count > Remaining() / AMinItemSize)
        RaiseRemotingFormatError("A count is larger than the data can hold.");
    return count;
}

void TBinReader::ExpectEnd() const {
    if (!AtEnd())
        RaiseRemotingFormatError("Unexpected bytes follow the data.");
}

} // namespace vardell
