#pragma once
// The data service's binary message: a versioned request naming the service, the method
// and the caller's client identity with the method's arguments, and the answer that carries
// either the method's result or the server's exception.
//
// Encoded forms (little endian; a string is a u32 length followed by its bytes):
//   request: the magic "VDRQ", the version (u16), service name, method, client id, arguments;
//   answer:  the magic "VDRA", the version (u16), IsException (u8 0/1), then either the
//            exception's class and message or the result;
//   GetData arguments: table name, parameter count (u32), then per parameter its name, its
//            type (u8), a presence byte (0 for Null) and, when present, the value.

#include "remoting/DataTypes.h"
#include "remoting/Delta.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

class TBinWriter;

constexpr uint16_t cMessageVersion = 1;
inline constexpr const char* cDataServiceName = "DataService";

// The methods of the data service.
inline constexpr const char* cMethodGetData = "GetData";       // TGetDataRequest -> TDATableData
inline constexpr const char* cMethodUpdateData = "UpdateData"; // TDADelta -> TDADeltaResult

struct TRemoteRequest {
    std::string ServiceName = cDataServiceName;
    std::string Method;
    std::string ClientId;  // the session's client identity, a GUID string
    std::string Arguments; // the method's encoded arguments
    friend bool operator==(const TRemoteRequest&, const TRemoteRequest&) = default;
};

struct TRemoteAnswer {
    bool IsException = false;
    std::string ExceptionClass;   // set when IsException
    std::string ExceptionMessage; // set when IsException
    std::string Result;           // the method's encoded result otherwise
    friend bool operator==(const TRemoteAnswer&, const TRemoteAnswer&) = default;
};

// Each Decode raises ERemotingFormatError unless the bytes are exactly one well-formed
// message of the current version.
std::string EncodeRequest(const TRemoteRequest& ARequest);
TRemoteRequest DecodeRequest(std::string_view ABytes);
std::string EncodeAnswer(const TRemoteAnswer& AAnswer);
TRemoteAnswer DecodeAnswer(std::string_view ABytes);
// The same, the result taking ABytes' storage instead of a copy.
TRemoteAnswer DecodeAnswer(std::string&& ABytes);

// An answer whose result is written straight into AWriter: BeginAnswerResult writes the head
// of a successful answer and returns where the result's length goes; the result's bytes
// follow, and EndAnswerResult, given that place, sets the length. The bytes are those of
// EncodeAnswer for the same result.
size_t BeginAnswerResult(TBinWriter& AWriter);
void EndAnswerResult(TBinWriter& AWriter, size_t ALengthAt);

// The arguments of GetData: the server table and the parameters of the fetch.
struct TGetDataRequest {
    std::string TableName;
    std::vector<TDAParamValue> Params;
    friend bool operator==(const TGetDataRequest&, const TGetDataRequest&) = default;
};
std::string EncodeGetDataRequest(const TGetDataRequest& ARequest);
TGetDataRequest DecodeGetDataRequest(std::string_view ABytes);

} // namespace vardell
