/*
 * Turns requests, answers and GetData arguments into binary messages and back. Fields carry no
 * tags: writer and reader agree on their order alone, and the decoders end by requiring that no
 * bytes are left. The arguments of a request are an opaque string here, so a GetData call is
 * decoded in two steps, first the request and then its Arguments. An answer is either encoded from
 * a finished result or written between BeginAnswerResult and EndAnswerResult, and DecodeAnswer
 * reads both alike.
 */
#include "remoting/Message.h"

#include "remoting/BinaryStream.h"
#include "remoting/RemotingRaise.h"
#include "remoting/TableStreamer.h"

#include <limits>

namespace vardell {

// Request: the magic "VDRQ", the message version (u16), then the service name, the method,
// the client identity and the encoded arguments, each a string (u32 length + bytes).
// Answer: the magic "VDRA", the message version (u16), the IsException flag (u8), then either
// the exception's class and message or the encoded result.
// GetData arguments: the table name, the parameter count, then per parameter its name, its
// data type (u8), a presence byte (0 for Null) and, when present, the value in its type's
// encoding.

namespace {

// Request and answer differ in their magic, so one is not mistaken for the other.
constexpr std::string_view cRequestMagic = "VDRQ";
constexpr std::string_view cAnswerMagic = "VDRA";

void WriteHeader(TBinWriter& AWriter, std::string_view AMagic) {
    AWriter.WriteRaw(AMagic);
    AWriter.WriteU16(cMessageVersion);
}

void ReadHeader(TBinReader& AReader, std::string_view AMagic) {
    // The length is tested first, so input shorter than the magic gets this error as well.
    if (AReader.Remaining() < AMagic.size() || AReader.ReadRaw(AMagic.size()) != AMagic)
        RaiseRemotingFormatError("The bytes are not a data service message.");
    const uint16_t version = AReader.ReadU16();
    // Older and newer versions are refused alike, so both ends must change version together.
    if (version != cMessageVersion)
        RaiseRemotingFormatError("Unknown message version " + std::to_string(version) + ".");
}

} // namespace

// Changing the order or number of these fields changes the format and has to be matched in
// DecodeRequest.
std::string EncodeRequest(const TRemoteRequest& ARequest) {
    TBinWriter writer;
    WriteHeader(writer, cRequestMagic);
    writer.WriteString(ARequest.ServiceName);
    writer.WriteString(ARequest.Method);
    writer.WriteString(ARequest.ClientId);
    writer.WriteString(ARequest.Arguments);
    return writer.TakeBytes();
}

TRemoteRequest DecodeRequest(std::string_view ABytes) {
    TBinReader reader(ABytes);
    ReadHeader(reader, cRequestMagic);
    TRemoteRequest request;
    request.ServiceName = reader.ReadString();
    request.Method = reader.ReadString();
    request.ClientId = reader.ReadString();
    request.Arguments = reader.ReadString();
    reader.ExpectEnd();
    return request;
}

std::string EncodeAnswer(const TRemoteAnswer& AAnswer) {
    TBinWriter writer;
    WriteHeader(writer, cAnswerMagic);
    writer.WriteBool(AAnswer.IsException);
    // Only the fields of the chosen branch are written; a Result set beside IsException does not
    // reach the client.
    if (AAnswer.IsException) {
        writer.WriteString(AAnswer.ExceptionClass);
        writer.WriteString(AAnswer.ExceptionMessage);
    } else {
        writer.WriteString(AAnswer.Result);
    }
    return writer.TakeBytes();
}

TRemoteAnswer DecodeAnswer(std::string_view ABytes) {
    TBinReader reader(ABytes);
    ReadHeader(reader, cAnswerMagic);
    TRemoteAnswer answer;
    answer.IsException = reader.ReadBool();
    if (answer.IsException) {
        answer.ExceptionClass = reader.ReadString();
        answer.ExceptionMessage = reader.ReadString();
    } else {
        answer.Result = reader.ReadString();
    }
    reader.ExpectEnd();
    return answer;
}

// Checks the whole message before touching ABytes, then turns its storage into the result.
TRemoteAnswer DecodeAnswer(std::string&& ABytes) {
    TBinReader reader(ABytes);
    ReadHeader(reader, cAnswerMagic);
    // Looks at the flag without consuming it; after magic and version it stands at index 6. A
    // missing or nonzero flag goes to the copying overload, which handles exceptions and bad
    // input.
    if (reader.Remaining() == 0 || static_cast<uint8_t>(ABytes[ABytes.size() - reader.Remaining()]) != 0)
        return DecodeAnswer(std::string_view(ABytes));
    reader.ReadBool();
    const size_t length = reader.ReadU32();
    // The result's first byte: 4 + 2 + 1 + 4 = 11.
    const size_t start = ABytes.size() - reader.Remaining();
    // Skips the result only to prove that the stated length is there and that nothing follows it.
    reader.ReadRaw(length);
    reader.ExpectEnd();
    TRemoteAnswer answer;
    // Must come after the last read, as it shifts the bytes the reader was working on.
    ABytes.erase(0, start);
    answer.Result = std::move(ABytes);
    return answer;
}

size_t BeginAnswerResult(TBinWriter& AWriter) {
    WriteHeader(AWriter, cAnswerMagic);
    AWriter.WriteBool(false);
    // In a writer that was empty this is 7. The zero written next only holds the place, so
    // EndAnswerResult must follow once the result is complete.
    const size_t lengthAt = AWriter.Size();
    AWriter.WriteU32(0);
    return lengthAt;
}

void EndAnswerResult(TBinWriter& AWriter, size_t ALengthAt) {
    // Leaves out the length field's own 4 bytes: with the field at 7 and 111 bytes written, the
    // result has 100.
    const size_t length = AWriter.Size() - ALengthAt - 4;
    if (length > std::numeric_limits<uint32_t>::max())
        RaiseRemotingFormatError("A text or blob is too long to encode.");
    AWriter.PatchU32(ALengthAt, static_cast<uint32_t>(length));
}

std::string EncodeGetDataRequest(const TGetDataRequest& ARequest) {
    if (ARequest.Params.size() > std::numeric_limits<uint32_t>::max())
        RaiseRemotingFormatError("Too many parameters to encode.");
    TBinWriter writer;
    writer.WriteString(ARequest.TableName);
    writer.WriteU32(static_cast<uint32_t>(ARequest.Params.size()));
    for (const TDAParamValue& param : ARequest.Params) {
        // Comes before the checks below, which use the type to judge the value and to name it in
        // the error.
        if (static_cast<int>(param.DataType) >= cDAFieldTypeCount)
            RaiseRemotingFormatError("The parameter \"" + param.Name + "\" has an unknown type.");
        if (!param.Value.FitsType(param.DataType))
            RaiseRemotingFormatError("The value of the parameter \"" + param.Name +
                                     "\" does not fit its type " + DAFieldTypeName(param.DataType) + ".");
        writer.WriteString(param.Name);
        writer.WriteU8(static_cast<uint8_t>(param.DataType));
        // A Null keeps its name and type and ends with this byte; no value follows.
        writer.WriteBool(!param.Value.IsNull());
        if (!param.Value.IsNull())
            WriteValue(writer, param.DataType, param.Value);
    }
    return writer.TakeBytes();
}

TGetDataRequest DecodeGetDataRequest(std::string_view ABytes) {
    TBinReader reader(ABytes);
    TGetDataRequest request;
    request.TableName = reader.ReadString();
    // An empty name (4), the type (1) and the presence byte (1), at least.
    const uint32_t count = reader.ReadCount(6);
    request.Params.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        TDAParamValue param;
        param.Name = reader.ReadString();
        const uint8_t type = reader.ReadU8();
        // Tested before the cast, so DataType never holds a number outside the known types.
        if (type >= cDAFieldTypeCount)
            RaiseRemotingFormatError("Unknown parameter type " + std::to_string(type) + ".");
        param.DataType = static_cast<TDAFieldType>(type);
        // Without the presence byte set, the value keeps its default and no more bytes are read
        // for this parameter.
        if (reader.ReadBool())
            param.Value = ReadValue(reader, param.DataType);
        request.Params.push_back(std::move(param));
    }
    reader.ExpectEnd();
    return request;
}

} // namespace vardell
