/*
 * Wraps an encoded table in a small header and checks that header before decoding the table again.
 * The layout is the magic (4 bytes), version (2), stream length (4), CRC (4) and then the stream,
 * so both functions must keep to the same order.
 */
#include "remoting/Briefcase.h"

#include "remoting/BinaryStream.h"
#include "remoting/RemotingRaise.h"
#include "remoting/TableStreamer.h"

#include <zlib.h>

#include <limits>

namespace vardell {

namespace {

constexpr std::string_view cBriefcaseMagic = "VDBC";

uint32_t StreamCrc(std::string_view AStream) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt per call.
    while (!AStream.empty()) {
        // The CRC so far goes into each call, so the pieces give the same result as one pass. An
        // empty stream gives 0.
        const size_t chunk = std::min<size_t>(AStream.size(), std::numeric_limits<uInt>::max());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(AStream.data()), static_cast<uInt>(chunk));
        AStream.remove_prefix(chunk);
    }
    return static_cast<uint32_t>(crc);
}

} // namespace

std::string EncodeBriefcase(const TDATableData& ATable) {
    const std::string stream = EncodeTableData(ATable);
    if (stream.size() > std::numeric_limits<uint32_t>::max())
        RaiseRemotingFormatError("The table is too large for a briefcase.");
    TBinWriter writer;
    writer.WriteRaw(cBriefcaseMagic);
    writer.WriteU16(cBriefcaseVersion);
    writer.WriteU32(static_cast<uint32_t>(stream.size()));
    writer.WriteU32(StreamCrc(stream));
    writer.WriteRaw(stream);
    return writer.TakeBytes();
}

TDATableData DecodeBriefcase(std::string_view ABytes) {
    TBinReader reader(ABytes);
    // The size is tested first so that a file of under 4 bytes is reported as no briefcase rather
    // than as truncated data.
    if (reader.Remaining() < cBriefcaseMagic.size() ||
        reader.ReadRaw(cBriefcaseMagic.size()) != cBriefcaseMagic)
        RaiseRemotingFormatError("The file is not a briefcase.");
    const uint16_t version = reader.ReadU16();
    if (version != cBriefcaseVersion)
        RaiseRemotingFormatError("Unknown briefcase version " + std::to_string(version) + ".");
    const uint32_t length = reader.ReadU32();
    const uint32_t crc = reader.ReadU32();
    // Must match exactly, so missing and extra bytes are both refused: a 30-byte file has to state
    // 16.
    if (length != reader.Remaining())
        RaiseRemotingFormatError("The briefcase's length does not match its contents.");
    const std::string_view stream = reader.ReadRaw(length);
    // Covers the stream alone and comes before decoding, so a changed table is reported as damage.
    if (StreamCrc(stream) != crc)
        RaiseRemotingFormatError("The briefcase is damaged (CRC mismatch).");
    return DecodeTableData(stream);
}

} // namespace vardell
