// Round trips and refusals of the binary stream, the table stream, deltas and messages.
#include "RemotingSamples.h"

#include "remoting/BinaryStream.h"
#include "remoting/Delta.h"
#include "remoting/Message.h"
#include "remoting/RemotingErrors.h"
#include "remoting/RemotingRaise.h"
#include "remoting/TableStreamer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <typeinfo>

using namespace vardell;
using namespace vardell::samples;

namespace {

using TDecoder = std::function<void(std::string_view)>;

// The bytes of a literal, embedded zeros included.
template <size_t N>
std::string LiteralBytes(const char (&AText)[N]) {
    // N counts the zero that ends the literal, so "ab" has N = 3 and gives 2 bytes. A string made
    // from the pointer alone would stop at the first embedded zero.
    return std::string(AText, N - 1);
}

// This wrapper and those below drop the decoded value and give the decoders the signature of
// TDecoder, so the tests can keep them in one list.
void DecodeTable(std::string_view ABytes) {
    DecodeTableData(ABytes);
}
void DecodeSampleDeltaResult(std::string_view ABytes) {
    // The bytes of a delta result hold no schema, so the reader must bring the one they were
    // written with; ValidSamples encodes with EveryTypeSchema to match.
    DecodeDeltaResult(ABytes, EveryTypeSchema());
}
void DecodeDeltaBytes(std::string_view ABytes) {
    DecodeDelta(ABytes);
}
void DecodeRequestBytes(std::string_view ABytes) {
    DecodeRequest(ABytes);
}
void DecodeAnswerBytes(std::string_view ABytes) {
    DecodeAnswer(ABytes);
}
void DecodeGetDataBytes(std::string_view ABytes) {
    DecodeGetDataRequest(ABytes);
}

// A table stream written piece by piece, for bytes the encoder would never write.
std::string OneFieldTable(uint8_t AType, const std::function<void(TBinWriter&)>& ARows) {
    // Writes a table T with one field F of the given type byte and size 0. ARows has to add the
    // row count and then, for each row, the null bitmap and the values. A type byte of 7 or 255
    // gets through because nothing here checks it.
    TBinWriter writer;
    writer.WriteU16(cTableStreamVersion);
    writer.WriteString("T");
    writer.WriteU32(1);
    writer.WriteString("F");
    writer.WriteU8(AType);
    writer.WriteI32(0);
    ARows(writer);
    return writer.TakeBytes();
}

TEST(BinaryStreamTest, WritesLittleEndianAndReadsItBack) {
    TBinWriter writer;
    writer.WriteU16(0x0102);
    writer.WriteU32(0x01020304u);
    writer.WriteI32(-2);
    writer.WriteI64(0x0102030405060708LL);
    writer.WriteDouble(1.0);
    writer.WriteBool(true);
    writer.WriteString("ab");
    // The literal is split where a hex escape would otherwise run on: in "\x00ab" the letters a
    // and b are hex digits and would belong to the escape. The double 1.0 is 0x3FF0000000000000,
    // and a string is its length in four bytes followed by its text.
    EXPECT_EQ(writer.Bytes(), LiteralBytes("\x02\x01"
                                           "\x04\x03\x02\x01"
                                           "\xFE\xFF\xFF\xFF"
                                           "\x08\x07\x06\x05\x04\x03\x02\x01"
                                           "\x00\x00\x00\x00\x00\x00\xF0\x3F"
                                           "\x01"
                                           "\x02\x00\x00\x00"
                                           "ab"));
    TBinReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadU16(), 0x0102);
    EXPECT_EQ(reader.ReadU32(), 0x01020304u);
    EXPECT_EQ(reader.ReadI32(), -2);
    EXPECT_EQ(reader.ReadI64(), 0x0102030405060708LL);
    EXPECT_EQ(reader.ReadDouble(), 1.0);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadString(), "ab");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_NO_THROW(reader.ExpectEnd());
}

TEST(BinaryStreamTest, RefusesReadsPastTheEndAndImpossibleCounts) {
    {
        TBinReader reader(std::string_view("\x01\x02\x03", 3));
        EXPECT_THROW(reader.ReadU32(), ERemotingFormatError);
    }
    {
        // A string of length 5 with only 4 bytes after it.
        TBinReader reader(std::string_view("\x05\x00\x00\x00"
                                           "abcd",
                                           8));
        EXPECT_THROW(reader.ReadString(), ERemotingFormatError);
    }
    {
        // A bool is the byte 0 or 1; 2 is not taken for true.
        TBinReader reader(std::string_view("\x02", 1));
        EXPECT_THROW(reader.ReadBool(), ERemotingFormatError);
    }
    {
        // Three items of at least 2 bytes need 6 bytes; 5 are left.
        TBinReader reader(std::string_view("\x03\x00\x00\x00"
                                           "12345",
                                           9));
        EXPECT_THROW(reader.ReadCount(2), ERemotingFormatError);
    }
    {
        TBinReader reader(std::string_view("\x03\x00\x00\x00"
                                           "123456",
                                           10));
        // Three items of 2 bytes fit the 6 bytes left exactly. ReadCount moves past the count
        // alone: the 6 bytes of the items remain, so ExpectEnd raises.
        EXPECT_EQ(reader.ReadCount(2), 3u);
        EXPECT_EQ(reader.Remaining(), 6u);
        EXPECT_THROW(reader.ExpectEnd(), ERemotingFormatError);
    }
}

TEST(RemotingErrorsTest, TheFormatErrorIsRaisedAsExactlyItsClassWithTheTextAsGiven) {
    try {
        // The %s must come out unchanged, so the text may not be used as a format string.
        RaiseRemotingFormatError("Unknown field type 9 (%s).");
        FAIL() << "nothing raised";
    } catch (const EkwException& e) {
        // The catch takes the base class by reference, so typeid sees the class that was really
        // thrown; a class derived from ERemotingFormatError would fail here, though EXPECT_THROW
        // would accept it.
        EXPECT_TRUE(typeid(e) == typeid(ERemotingFormatError)) << typeid(e).name();
        EXPECT_EQ(e.Message(), "Unknown field type 9 (%s).");
    }
}

TEST(TableStreamTest, KeepsTheLayoutOfTheFormat) {
    TDATableData table;
    table.TableName = "T";
    table.Schema.Fields = {{"Id", TDAFieldType::Integer, 0}, {"N", TDAFieldType::WideString, 10}};
    // Field i of the row owns bit i of the null bitmap, so a null N at index 1 gives 0x02. A null
    // has no bytes of its own, and the row ends after the four bytes of Id.
    table.Rows = {{TDAValue::Integer(5), TDAValue::Null()}};
    const std::string expected =
        LiteralBytes("\x01\x00"                               // version
                     "\x01\x00\x00\x00T"                      // table name
                     "\x02\x00\x00\x00"                       // field count
                     "\x02\x00\x00\x00Id\x00\x00\x00\x00\x00" // Id, Integer, size 0
                     "\x01\x00\x00\x00N\x01\x0A\x00\x00\x00"  // N, WideString, size 10
                     "\x01\x00\x00\x00"                       // row count
                     "\x02"                                   // null bitmap: N is null
                     "\x05\x00\x00\x00");                     // Id
    EXPECT_EQ(EncodeTableData(table), expected);
}

TEST(TableStreamTest, RoundTripsEveryFieldTypeAndNull) {
    const TDATableData table = EveryTypeTable();
    const std::string bytes = EncodeTableData(table);
    const TDATableData decoded = DecodeTableData(bytes);
    EXPECT_EQ(decoded, table);
    EXPECT_EQ(decoded.Rows[0][6].AsText(), BlobWithZeros());
    EXPECT_EQ(decoded.Rows[0][5].AsDateTime(), EncodeDateTime(2024, 2, 29, 23, 59, 58, 999));
    EXPECT_TRUE(decoded.Rows[1][3].IsNull());
    // Row 2 has a null Notes and an empty Name; the null must come back as a null and the empty
    // text as text.
    EXPECT_TRUE(decoded.Rows[2][7].IsNull());
    EXPECT_TRUE(decoded.Rows[2][1].IsText());
    EXPECT_EQ(EncodeTableData(decoded), bytes);
}

TEST(TableStreamTest, RoundTripsEmptyTablesAndSpecialFloats) {
    const TDATableData empty;
    EXPECT_EQ(DecodeTableData(EncodeTableData(empty)), empty);

    TDATableData floats;
    floats.TableName = "Floats";
    floats.Schema.Fields = {{"V", TDAFieldType::Float, 0}};
    for (double value : {-0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::quiet_NaN()})
        floats.Rows.push_back({TDAValue::Float(value)});
    // Each value is checked by itself, as == on doubles would not do: a NaN is not equal to
    // itself, and -0.0 equals 0.0.
    const TDATableData decoded = DecodeTableData(EncodeTableData(floats));
    ASSERT_EQ(decoded.Rows.size(), 4u);
    EXPECT_TRUE(std::signbit(decoded.Rows[0][0].AsFloat()));
    EXPECT_TRUE(std::isinf(decoded.Rows[1][0].AsFloat()));
    EXPECT_EQ(decoded.Rows[2][0].AsFloat(), std::numeric_limits<double>::min());
    EXPECT_TRUE(std::isnan(decoded.Rows[3][0].AsFloat()));
}

TEST(TableStreamTest, EncodeRefusesRowsThatDoNotMatchTheSchema) {
    struct TCase {
        const char* Name;
        TDAFieldType Type;
        TDARow Row;
    };
    // One field F is used with one row per case. 1 << 31 is 2147483648, one more than an int32
    // holds, and no value is converted: Text("1") is refused for an Integer, Integer(1) for a
    // Float.
    const TCase cases[] = {
        {"row too short", TDAFieldType::Integer, {}},
        {"row too long", TDAFieldType::Integer, {TDAValue::Integer(1), TDAValue::Integer(2)}},
        {"integer above int32", TDAFieldType::Integer, {TDAValue::Integer(int64_t{1} << 31)}},
        {"text in integer", TDAFieldType::Integer, {TDAValue::Text("1")}},
        {"integer in float", TDAFieldType::Float, {TDAValue::Integer(1)}},
        {"integer in boolean", TDAFieldType::Boolean, {TDAValue::Integer(1)}},
        {"boolean in text", TDAFieldType::WideString, {TDAValue::Boolean(true)}},
        {"text in date-time", TDAFieldType::DateTime, {TDAValue::Text("2020-01-01")}},
        {"float in blob", TDAFieldType::Blob, {TDAValue::Float(1.0)}},
    };
    for (const TCase& c : cases) {
        TDATableData table;
        table.TableName = "T";
        table.Schema.Fields = {{"F", c.Type, 0}};
        table.Rows = {c.Row};
        EXPECT_THROW(EncodeTableData(table), ERemotingFormatError) << c.Name;

        TDADelta delta{"T", table.Schema, {{1, TDAChangeType::Insert, {}, c.Row}}};
        EXPECT_THROW(EncodeDelta(delta), ERemotingFormatError) << c.Name;

        TDADeltaResult result;
        result.Rows = {c.Row};
        // In a delta result an empty row stands for a change without a stored row, as for the
        // delete in SampleDeltaResult, so it is valid there and the case of the short row is left
        // out.
        if (!c.Row.empty()) {
            EXPECT_THROW(EncodeDeltaResult(result, table.Schema), ERemotingFormatError) << c.Name;
        }
    }
    TDATableData noFields;
    // The row has as many values as the schema has fields, none, and is still refused: it would
    // take no bytes, so a row count could not be held against the bytes that are left.
    noFields.Rows = {TDARow{}};
    EXPECT_THROW(EncodeTableData(noFields), ERemotingFormatError);
}

TEST(DeltaTest, RoundTripsInsertsUpdatesAndDeletes) {
    const TDADelta delta = SampleDelta();
    const std::string bytes = EncodeDelta(delta);
    EXPECT_EQ(DecodeDelta(bytes), delta);
}

TEST(DeltaTest, EncodeRefusesRowsTheChangeTypeDoesNotCarry) {
    const TDATableData table = EveryTypeTable();
    // Each change is wrong in the rows it carries: an insert with an old row, then a delete with a
    // new one, then an update without a new one.
    TDADelta delta{"Sample", EveryTypeSchema(), {{1, TDAChangeType::Insert, table.Rows[0], table.Rows[0]}}};
    EXPECT_THROW(EncodeDelta(delta), ERemotingFormatError);
    delta.Changes = {{1, TDAChangeType::Delete, table.Rows[0], table.Rows[0]}};
    EXPECT_THROW(EncodeDelta(delta), ERemotingFormatError);
    delta.Changes = {{1, TDAChangeType::Update, table.Rows[0], {}}};
    EXPECT_THROW(EncodeDelta(delta), ERemotingFormatError);
    delta.Changes = {{1, static_cast<TDAChangeType>(3), {}, {}}};
    EXPECT_THROW(EncodeDelta(delta), ERemotingFormatError);
}

TEST(DeltaTest, RoundTripsResultsStoredAndRefused) {
    const TDASchema schema = EveryTypeSchema();
    const TDADeltaResult stored = SampleDeltaResult();
    EXPECT_EQ(DecodeDeltaResult(EncodeDeltaResult(stored, schema), schema), stored);

    TDADeltaResult refused;
    refused.Refused = true;
    refused.RefusedRecId = -3;
    refused.RefusalText = "violation of UNIQUE KEY constraint IDX_PartMaster_CatalogueItemCode";
    EXPECT_EQ(DecodeDeltaResult(EncodeDeltaResult(refused, schema), schema), refused);

    // A result marked as refused may carry no rows, not even an empty one.
    refused.Rows = {TDARow{}};
    EXPECT_THROW(EncodeDeltaResult(refused, schema), ERemotingFormatError);
}

TEST(MessageTest, RoundTripsRequestsAnswersAndFetchArguments) {
    TRemoteRequest request;
    request.Method = cMethodGetData;
    request.ClientId = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    // The arguments are a message inside a message: encoded by themselves, carried as plain bytes
    // and decoded in a second step below.
    request.Arguments = EncodeGetDataRequest(SampleGetDataRequest());
    const TRemoteRequest decodedRequest = DecodeRequest(EncodeRequest(request));
    EXPECT_EQ(decodedRequest, request);
    EXPECT_EQ(decodedRequest.ServiceName, "DataService");
    EXPECT_EQ(DecodeGetDataRequest(decodedRequest.Arguments), SampleGetDataRequest());

    // The service name is decoded as sent; checking it is the receiver's business.
    request.ServiceName = "OtherService";
    EXPECT_EQ(DecodeRequest(EncodeRequest(request)).ServiceName, "OtherService");

    TRemoteAnswer result;
    result.Result = EncodeTableData(EveryTypeTable());
    EXPECT_EQ(DecodeAnswer(EncodeAnswer(result)), result);
    TRemoteAnswer failure;
    failure.IsException = true;
    failure.ExceptionClass = "EkwException";
    failure.ExceptionMessage = "The account is not yours.";
    EXPECT_EQ(DecodeAnswer(EncodeAnswer(failure)), failure);

    // A request is never taken for an answer, nor the other way round.
    EXPECT_THROW(DecodeAnswer(EncodeRequest(request)), ERemotingFormatError);
    EXPECT_THROW(DecodeRequest(EncodeAnswer(result)), ERemotingFormatError);
}

TEST(MessageTest, EncodeRefusesParametersWhoseValueDoesNotFit) {
    TGetDataRequest request{"T", {{"AccountId", TDAFieldType::Integer, TDAValue::Text("1")}}};
    EXPECT_THROW(EncodeGetDataRequest(request), ERemotingFormatError);
    request.Params = {{"AccountId", TDAFieldType::Integer, TDAValue::Integer(int64_t{1} << 40)}};
    EXPECT_THROW(EncodeGetDataRequest(request), ERemotingFormatError);
}

struct TSample {
    const char* Name;
    std::string Bytes;
    TDecoder Decode;
};

// One valid encoding for each decoder. The truncation test decodes each of them once per byte of
// its length, so the samples should stay small.
std::vector<TSample> ValidSamples() {
    TRemoteRequest request;
    request.Method = cMethodUpdateData;
    request.ClientId = "client";
    request.Arguments = "args";
    TRemoteAnswer answer;
    answer.IsException = true;
    answer.ExceptionClass = "E";
    answer.ExceptionMessage = "m";
    return {
        {"table", EncodeTableData(EveryTypeTable()), DecodeTable},
        {"delta", EncodeDelta(SampleDelta()), DecodeDeltaBytes},
        {"delta result", EncodeDeltaResult(SampleDeltaResult(), EveryTypeSchema()), DecodeSampleDeltaResult},
        {"request", EncodeRequest(request), DecodeRequestBytes},
        {"answer", EncodeAnswer(answer), DecodeAnswerBytes},
        {"get data", EncodeGetDataRequest(SampleGetDataRequest()), DecodeGetDataBytes},
    };
}

TEST(WireFormatTest, EveryDecoderRefusesTruncatedAndTrailingBytes) {
    for (const TSample& sample : ValidSamples()) {
        // The whole bytes must decode first; otherwise the cut ones could be refused for a reason
        // that has nothing to do with their length.
        ASSERT_NO_THROW(sample.Decode(sample.Bytes)) << sample.Name;
        // Length 0 is included, so empty input must be refused like any other cut. A new format
        // whose last part may be left out would fail here.
        for (size_t length = 0; length < sample.Bytes.size(); ++length)
            EXPECT_THROW(sample.Decode(std::string_view(sample.Bytes).substr(0, length)),
                         ERemotingFormatError)
                << sample.Name << " cut to " << length;
        // The zero is added as a char; the literal "\0" would add nothing, as it ends at once.
        EXPECT_THROW(sample.Decode(sample.Bytes + '\0'), ERemotingFormatError) << sample.Name;
    }
}

TEST(WireFormatTest, DecodersRefuseMalformedBytes) {
    std::string otherTableVersion = EncodeTableData(EveryTypeTable());
    // The table version is a little-endian U16 at the start, 01 00, so this turns version 1 into
    // 2.
    otherTableVersion[0] = 2;
    TRemoteRequest request;
    std::string otherRequestVersion = EncodeRequest(request);
    // In a message the magic takes bytes 0 to 3 and the version bytes 4 and 5.
    otherRequestVersion[4] = 2;
    std::string otherMagic = EncodeRequest(request);
    otherMagic[0] = 'X';
    std::string otherAnswerVersion = EncodeAnswer(TRemoteAnswer{});
    // This sets the high byte of the version, which adds 256 to it: a decoder that looked at the
    // low byte alone would miss the change.
    otherAnswerVersion[5] = 1;
    std::string answerBadFlag = EncodeAnswer(TRemoteAnswer{});
    answerBadFlag[6] = 2;

    TBinWriter hugeFieldCount;
    hugeFieldCount.WriteU16(cTableStreamVersion);
    hugeFieldCount.WriteString("T");
    // With 64 bytes left this count must be refused as a format error before room is reserved for
    // it; an allocation failure would be another exception and fail the test.
    hugeFieldCount.WriteU32(0xFFFFFFFFu);
    hugeFieldCount.WriteRaw(std::string(64, 'x'));

    TBinWriter rowsWithoutFields;
    rowsWithoutFields.WriteU16(cTableStreamVersion);
    rowsWithoutFields.WriteString("T");
    rowsWithoutFields.WriteU32(0);
    rowsWithoutFields.WriteU32(1);
    rowsWithoutFields.WriteU8(0);

    TBinWriter hugeStringLength;
    hugeStringLength.WriteU16(cTableStreamVersion);
    // The length is written by hand, since WriteString would write the true one: it claims
    // 0x7FFFFFFF bytes of name where one follows.
    hugeStringLength.WriteU32(0x7FFFFFFFu);
    hugeStringLength.WriteRaw("T");

    // A delta of table T without fields and with one change: its record id 1, then the type byte
    // under test.
    auto deltaWithType = [](uint8_t AType) {
        TBinWriter writer;
        writer.WriteString("T");
        writer.WriteU32(0);
        writer.WriteU32(1);
        writer.WriteI32(1);
        writer.WriteU8(AType);
        return writer.TakeBytes();
    };
    // A fetch request for table T with one parameter P: type byte, presence byte, then the bytes
    // of the value, each put in as given so that a case can get one of them wrong.
    auto getDataWith = [](uint8_t AType, uint8_t APresence, std::string_view AValue) {
        TBinWriter writer;
        writer.WriteString("T");
        writer.WriteU32(1);
        writer.WriteString("P");
        writer.WriteU8(AType);
        writer.WriteU8(APresence);
        writer.WriteRaw(AValue);
        return writer.TakeBytes();
    };
    auto deltaResultWith = [](const std::function<void(TBinWriter&)>& AFill) {
        TBinWriter writer;
        AFill(writer);
        return writer.TakeBytes();
    };
    const TDecoder decodeBoolResult = [](std::string_view ABytes) {
        DecodeDeltaResult(ABytes, TDASchema{{{"B", TDAFieldType::Boolean, 0}}});
    };
    const TDecoder decodeEmptySchemaResult = [](std::string_view ABytes) { DecodeDeltaResult(ABytes, {}); };

    const TSample cases[] = {
        {"table of another version", otherTableVersion, DecodeTable},
        {"field type tag 7", OneFieldTable(7, [](TBinWriter& w) { w.WriteU32(0); }), DecodeTable},
        {"field type tag 255", OneFieldTable(255, [](TBinWriter& w) { w.WriteU32(0); }), DecodeTable},
        {"Boolean byte 2",
         OneFieldTable(static_cast<uint8_t>(TDAFieldType::Boolean),
                       [](TBinWriter& w) {
                           w.WriteU32(1);
                           w.WriteU8(0);
                           w.WriteU8(2);
                       }),
         DecodeTable},
        {"padding bit of the null bitmap",
         OneFieldTable(static_cast<uint8_t>(TDAFieldType::Integer),
                       [](TBinWriter& w) {
                           w.WriteU32(1);
                           // The one field owns bit 0. Bit 1 belongs to no field and must be 0:
                           // 0x01 would be a valid null row, 0x03 is refused.
                           w.WriteU8(0x03);
                       }),
         DecodeTable},
        {"row count beyond the bytes",
         OneFieldTable(static_cast<uint8_t>(TDAFieldType::Integer),
                       [](TBinWriter& w) {
                           // Each row needs at least its bitmap byte, so 1000 rows need 1000 bytes
                           // and 10 are there.
                           w.WriteU32(1000);
                           w.WriteRaw(std::string(10, '\x01'));
                       }),
         DecodeTable},
        {"negative field size",
         [] {
             TBinWriter w;
             w.WriteU16(cTableStreamVersion);
             w.WriteString("T");
             w.WriteU32(1);
             w.WriteString("F");
             w.WriteU8(1);
             w.WriteI32(-1);
             w.WriteU32(0);
             return w.TakeBytes();
         }(),
         DecodeTable},
        {"field count beyond the bytes", hugeFieldCount.TakeBytes(), DecodeTable},
        {"rows of a table without fields", rowsWithoutFields.TakeBytes(), DecodeTable},
        {"string length beyond the bytes", hugeStringLength.TakeBytes(), DecodeTable},
        {"change type 3", deltaWithType(3), DecodeDeltaBytes},
        {"change type 255", deltaWithType(255), DecodeDeltaBytes},
        {"delta change count beyond the bytes",
         [] {
             TBinWriter w;
             w.WriteString("T");
             w.WriteU32(0);
             // 0x10000000 is 268435456 changes, and each would need at least a four-byte id and a
             // type byte; 20 bytes follow.
             w.WriteU32(0x10000000u);
             w.WriteRaw(std::string(20, '\0'));
             return w.TakeBytes();
         }(),
         DecodeDeltaBytes},
        {"delta result refused flag 2", deltaResultWith([](TBinWriter& w) { w.WriteU8(2); }),
         DecodeSampleDeltaResult},
        {"delta result presence byte 2", deltaResultWith([](TBinWriter& w) {
             // Flag 0 for not refused, one row, then its presence byte, where 0 means no row and 1
             // a row that follows.
             w.WriteU8(0);
             w.WriteU32(1);
             w.WriteU8(2);
         }),
         DecodeSampleDeltaResult},
        {"delta result Boolean byte 2", deltaResultWith([](TBinWriter& w) {
             w.WriteU8(0);
             w.WriteU32(1);
             w.WriteU8(1);
             // The bitmap 0 says that the field has a value, so the 2 after it is read as the
             // Boolean.
             w.WriteU8(0);
             w.WriteU8(2);
         }),
         decodeBoolResult},
        {"delta result row of a schema without fields", deltaResultWith([](TBinWriter& w) {
             w.WriteU8(0);
             w.WriteU32(1);
             w.WriteU8(1);
         }),
         decodeEmptySchemaResult},
        {"delta result row count beyond the bytes", deltaResultWith([](TBinWriter& w) {
             w.WriteU8(0);
             // Five rows need at least five presence bytes, and one is left.
             w.WriteU32(5);
             w.WriteU8(0);
         }),
         DecodeSampleDeltaResult},
        {"request of another version", otherRequestVersion, DecodeRequestBytes},
        {"request with another magic", otherMagic, DecodeRequestBytes},
        {"answer of another version", otherAnswerVersion, DecodeAnswerBytes},
        {"answer exception flag 2", answerBadFlag, DecodeAnswerBytes},
        {"parameter type tag 7", getDataWith(7, 0, {}), DecodeGetDataBytes},
        {"parameter presence byte 2", getDataWith(0, 2, std::string_view("\0\0\0\0", 4)), DecodeGetDataBytes},
        {"parameter Boolean byte 2", getDataWith(3, 1, "\x02"), DecodeGetDataBytes},
        {"parameter count beyond the bytes",
         [] {
             TBinWriter w;
             w.WriteString("T");
             // A parameter takes at least 6 bytes: four for the length of its name, one for its
             // type and one for its presence. Three need 18, and 12 follow.
             w.WriteU32(3);
             w.WriteRaw(std::string(12, '\0'));
             return w.TakeBytes();
         }(),
         DecodeGetDataBytes},
    };
    for (const TSample& c : cases)
        EXPECT_THROW(c.Decode(c.Bytes), ERemotingFormatError) << c.Name;
}

} // namespace
