#pragma once
// Little-endian binary writer and bounds-checked reader, the building blocks of every
// encoded form of the data service (messages, table streams, deltas, briefcases).

#include <cstdint>
#include <string>
#include <string_view>

namespace vardell {

class TBinWriter {
public:
    void WriteU8(uint8_t AValue);
    void WriteU16(uint16_t AValue);
    void WriteU32(uint32_t AValue);
    void WriteI32(int32_t AValue);
    void WriteI64(int64_t AValue);
    void WriteDouble(double AValue);
    void WriteBool(bool AValue);
    // A length (u32) followed by the bytes.
    void WriteString(std::string_view AValue);
    // The bytes as they are, without a length.
    void WriteRaw(std::string_view AValue);

    // Overwrites the u32 written at AAt (a count known only once what it counts is written).
    void PatchU32(size_t AAt, uint32_t AValue);
    size_t Size() const noexcept { return FBytes.size(); }
    void Reserve(size_t ABytes) { FBytes.reserve(ABytes); }

    const std::string& Bytes() const noexcept { return FBytes; }
    std::string TakeBytes() noexcept { return std::move(FBytes); }

private:
    std::string FBytes;
};

// Reads what TBinWriter wrote. Every read past the end, and every length longer than the
// bytes left, raises ERemotingFormatError; nothing is ever read out of bounds.
class TBinReader {
public:
    explicit TBinReader(std::string_view ABytes)
        : FBytes(ABytes) {}

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int32_t ReadI32();
    int64_t ReadI64();
    double ReadDouble();
    // Any byte other than 0 or 1 raises.
    bool ReadBool();
    std::string ReadString();
    std::string_view ReadRaw(size_t ACount);

    // A count of items each taking at least AMinItemSize bytes: raises when the bytes left
    // cannot hold that many, so a damaged count never makes a reader reserve memory for it.
    uint32_t ReadCount(size_t AMinItemSize);

    size_t Remaining() const noexcept { return FBytes.size() - FPos; }
    bool AtEnd() const noexcept { return FPos == FBytes.size(); }
    // Raises unless every byte has been read.
    void ExpectEnd() const;

private:
    std::string_view FBytes;
    size_t FPos = 0;
};

} // namespace vardell
