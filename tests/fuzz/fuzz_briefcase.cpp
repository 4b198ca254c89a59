// Reads arbitrary bytes as a briefcase file, once as they are and once with the length and
// CRC of the header made to match the bytes that follow (so the table stream inside is
// reached, too). Only the wire format's refusal may leave the reader, and a table that is read
// must write back to the very same bytes.
#include "remoting/Briefcase.h"
#include "remoting/RemotingErrors.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vardell;

namespace {

constexpr size_t cHeaderSize = 14; // magic, version, length, CRC

void PutU32(std::string& ABytes, size_t AOffset, uint32_t AValue) {
    for (size_t i = 0; i < 4; ++i)
        ABytes[AOffset + i] = static_cast<char>((AValue >> (8 * i)) & 0xFFu);
}

void ReadBack(std::string_view ABytes) {
    try {
        const TDATableData table = DecodeBriefcase(ABytes);
        if (EncodeBriefcase(table) != ABytes)
            std::abort();
    } catch (const ERemotingFormatError&) {
    } catch (...) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    const std::string_view bytes(reinterpret_cast<const char*>(AData), ASize);
    ReadBack(bytes);
    if (ASize >= cHeaderSize) {
        std::string mended(bytes);
        const std::string_view stream = bytes.substr(cHeaderSize);
        PutU32(mended, 6, static_cast<uint32_t>(stream.size()));
        PutU32(
            mended, 10,
            static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(stream.data()),
                                        static_cast<uInt>(stream.size()))));
        ReadBack(mended);
    }
    return 0;
}
