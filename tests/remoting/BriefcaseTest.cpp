/*
 * Checks the briefcase format, a table stream behind a 14-byte header, in both directions. The
 * encoder's output is compared byte by byte with the stream and a CRC computed here through zlib,
 * then decoded back to an equal table. The decoder is then given copies of a good briefcase, each
 * spoilt in one place, and must raise ERemotingFormatError for every one.
 */
#include "RemotingSamples.h"

#include "remoting/Briefcase.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableStreamer.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace vardell;
using namespace vardell::samples;

namespace {

// The header is the magic (4 bytes), version (2), stream length (4) and CRC-32 of the stream (4),
// with numbers stored low byte first.
TEST(BriefcaseTest, RoundTripsATableWithBlobs) {
    const TDATableData table = EveryTypeTable();
    const std::string bytes = EncodeBriefcase(table);
    const std::string stream = EncodeTableData(table);
    ASSERT_EQ(bytes.size(), 14 + stream.size());
    // The length 6 is given because the text contains a zero byte.
    EXPECT_EQ(bytes.substr(0, 6), std::string("VDBC\x01\x00", 6));
    EXPECT_EQ(bytes.substr(14), stream);
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(stream.data()), static_cast<uInt>(stream.size())));
    EXPECT_EQ(bytes.substr(10, 4),
              std::string({static_cast<char>(crc & 0xFF), static_cast<char>((crc >> 8) & 0xFF),
                           static_cast<char>((crc >> 16) & 0xFF), static_cast<char>(crc >> 24)}));
    const TDATableData decoded = DecodeBriefcase(bytes);
    EXPECT_EQ(decoded, table);
    EXPECT_EQ(decoded.Rows[0][6].AsText(), BlobWithZeros());
}

TEST(BriefcaseTest, RefusesDamagedFiles) {
    const std::string good = EncodeBriefcase(EveryTypeTable());
    // Works on a fresh copy, so the cases do not add up.
    auto changed = [&](size_t APosition, char AValue) {
        std::string bytes = good;
        bytes[APosition] = AValue;
        return bytes;
    };
    // A table stream that is not one, under a correct header and CRC.
    const std::string garbage = "not a table stream";
    std::string wrongStream("VDBC\x01\x00", 6);
    // The text has 18 characters, so its length fits the lowest byte and the other three are 0.
    wrongStream += std::string({static_cast<char>(garbage.size()), 0, 0, 0});
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(garbage.data()), static_cast<uInt>(garbage.size())));
    wrongStream += std::string({static_cast<char>(crc & 0xFF), static_cast<char>((crc >> 8) & 0xFF),
                                static_cast<char>((crc >> 16) & 0xFF), static_cast<char>(crc >> 24)});
    wrongStream += garbage;

    struct TCase {
        const char* Name;
        std::string Bytes;
    };
    const TCase cases[] = {
        {"empty", ""},
        {"magic", changed(0, 'X')},
        {"magic only", good.substr(0, 4)},
        {"version", changed(4, 2)},
        {"length larger", changed(6, static_cast<char>(good[6] + 1))},
        {"length smaller", changed(6, static_cast<char>(good[6] - 1))},
        {"length high byte", changed(9, 1)},
        {"CRC", changed(10, static_cast<char>(good[10] ^ 0x40))},
        {"stream byte", changed(good.size() - 3, static_cast<char>(good[good.size() - 3] ^ 0x01))},
        {"truncated header", good.substr(0, 13)},
        {"truncated stream", good.substr(0, good.size() - 1)},
        {"trailing byte", good + '\0'},
        {"stream that is no table", wrongStream},
    };
    // Name tells which case failed to throw.
    for (const TCase& c : cases)
        EXPECT_THROW(DecodeBriefcase(c.Bytes), ERemotingFormatError) << c.Name;
}

} // namespace
