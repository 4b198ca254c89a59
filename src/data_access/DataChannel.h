#pragma once
// The client side of the data service: the HTTP channel, the binary message with its
// envelopes, the remote service that makes one call, the table streamer and the remote data
// adapter through which tables fetch rows and post their changes.

#include "core/BearerTarget.h"

#include "remoting/DataTypes.h"
#include "remoting/Delta.h"
#include "remoting/Envelope.h"
#include "remoting/Message.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TMemDataTable;

// Raises EInsecureAddressError naming AUrl unless BearerTokenMayGoTo(AUrl).
void CheckBearerTokenTarget(const std::string& AUrl);

// The largest answer a channel takes unless told otherwise: far above the largest table.
inline constexpr size_t cDefaultMaxAnswerBytes = size_t(256) * 1024 * 1024;

// Time-outs in milliseconds. The defaults are the main connection's.
struct TChannelTimeouts {
    long ConnectTimeout = 100000;
    long RequestTimeout = 120000;    // the whole remote call
    long HTTPRequestTimeout = 60000; // one HTTP request
};

// HTTP POST of sealed messages over libcurl. TLS certificates and host names are always
// verified for https addresses; a bearer token goes only where BearerTokenMayGoTo allows, and
// never through a proxy over plain http.
class THttpDataChannel {
public:
    THttpDataChannel();
    ~THttpDataChannel();
    THttpDataChannel(const THttpDataChannel&) = delete;
    THttpDataChannel& operator=(const THttpDataChannel&) = delete;

    std::string TargetUrl;
    TChannelTimeouts Timeouts;
    // Gives the session's bearer token for each request; empty sends no Authorization header.
    std::function<std::string()> AccessTokenSource;
    // A longer answer fails the request with ETransportError.
    size_t MaxAnswerBytes = cDefaultMaxAnswerBytes;
    // Called with every failure of a call made through this channel (transport, envelope,
    // message or server exception); it is expected to raise the program's error. Without a
    // handler the failure itself propagates.
    std::function<void(const std::exception& AException)> OnException;

    // Posts ABody to TargetUrl and returns the answer's body; raises ETransportError, or
    // EInsecureAddressError before anything is sent.
    std::string Post(const std::string& ABody);

    // Ends the request in progress and refuses every later one with ETransportError "The
    // transfer was stopped."; may be called from any thread. A request notices it within
    // about a second, also while it connects or waits for the answer.
    void Abort() noexcept { FAborted.store(true); }
    bool Aborted() const noexcept { return FAborted.load(); }

private:
    void* FCurl; // CURL*, one handle reused for the channel's requests
    std::atomic<bool> FAborted{false};
};

// The binary message: the client identity and the envelopes applied to every request (the
// first envelope is the outermost).
class TBinMessage {
public:
    TBinMessage();
    std::string ClientID; // a GUID string, new for each message object
    std::vector<std::shared_ptr<TAesEnvelope>> Envelopes;
};

// One remote call: encodes the request, seals it, posts it, opens and decodes the answer.
// Every failure goes through the channel's OnException.
class TRemoteService {
public:
    std::string ServiceName = cDataServiceName;
    THttpDataChannel* Channel = nullptr;
    TBinMessage* Message = nullptr;

    // The method's encoded result; a server exception raises ERemoteServerError (through
    // the channel's handler).
    std::string Call(const std::string& AMethod, const std::string& AArguments);
};

// Encodes and decodes tables and deltas (the binary table stream).
class TTableStreamer {
public:
    std::string EncodeTable(const TDATableData& ATable) const;
    TDATableData DecodeTable(const std::string& ABytes) const;
};

// The adapter between memory tables and the remote service.
class TRemoteDataAdapter {
public:
    TRemoteService* RemoteService = nullptr;
    TTableStreamer* DataStreamer = nullptr;
    // Called for a change the server refused, with the server's text in AMessage; expected
    // to raise. Without a handler the adapter raises EkwRemoteDataAdapterError with the text.
    std::function<void(const TDAChange& AChange, TMemDataTable& ATable, std::string& AMessage)>
        OnGenerateRecordMessage;

    // Fetches ATableName's rows for AParams.
    TDATableData GetData(const std::string& ATableName, const std::vector<TDAParamValue>& AParams);
    // Sends ADelta. A refusal goes through OnGenerateRecordMessage with the change it names
    // (looked up in ADelta) and ATable; the delta result is returned only when every change
    // was stored.
    TDADeltaResult UpdateData(const TDADelta& ADelta, TMemDataTable& ATable);
};

} // namespace vardell
