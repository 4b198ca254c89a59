#include "data_access/DataChannel.h"

#include "data_access/DataAccessErrors.h"
#include "remoting/LargeBuffers.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableStreamer.h"

#include "core/BearerTarget.h"
#include "core/Errors.h"
#include "core/Helpers.h"
#include "core/SystemUtils.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace vardell {

namespace {

// curl_global_init is not thread-safe on every build of libcurl: run it once per process (shared
// with the other clients of the library), before the first handle is made.
void EnsureCurlGlobalInit() {
    const auto result = static_cast<CURLcode>(
        StartHttpLibraryOnce([] { return static_cast<int>(curl_global_init(CURL_GLOBAL_DEFAULT)); }));
    if (result != CURLE_OK)
        throw ETransportError(std::string("The HTTP library could not start: ") + curl_easy_strerror(result));
}

// The answer as it arrives, up to its limit.
struct TAnswerSink {
    CURL* Curl = nullptr;
    std::string Bytes;
    size_t Limit = 0;
    bool TooLarge = false;
    bool Sized = false;
};

size_t AppendToAnswer(char* AData, size_t ASize, size_t ACount, void* AUser) {
    auto* sink = static_cast<TAnswerSink*>(AUser);
    const size_t size = ASize * ACount;
    if (size > sink->Limit - sink->Bytes.size()) {
        sink->TooLarge = true;
        return 0; // curl ends the transfer
    }
    if (!sink->Sized) {
        // The body's room at once, when the answer states its length, instead of growing it.
        sink->Sized = true;
        curl_off_t declared = -1;
        if (curl_easy_getinfo(sink->Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK &&
            declared > 0 && static_cast<uint64_t>(declared) <= sink->Limit) {
            sink->Bytes.reserve(static_cast<size_t>(declared));
            AdviseHugePages(sink->Bytes);
        }
    }
    sink->Bytes.append(AData, size);
    return size;
}

constexpr const char* cTransferStopped = "The transfer was stopped.";

// Ends the transfer once the channel has been stopped.
int StopWhenAborted(void* AChannel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const THttpDataChannel*>(AChannel)->Aborted() ? 1 : 0;
}

// The whole-request limit curl applies: the shorter of the call's and the HTTP request's
// time-outs (a value of 0 or less sets no limit).
long EffectiveRequestTimeout(const TChannelTimeouts& ATimeouts) {
    long request = ATimeouts.RequestTimeout > 0 ? ATimeouts.RequestTimeout : 0;
    long http = ATimeouts.HTTPRequestTimeout > 0 ? ATimeouts.HTTPRequestTimeout : 0;
    if (request == 0)
        return http;
    if (http == 0)
        return request;
    return std::min(request, http);
}

class TCurlHeaders {
public:
    TCurlHeaders() = default;
    ~TCurlHeaders() { curl_slist_free_all(FList); }
    TCurlHeaders(const TCurlHeaders&) = delete;
    TCurlHeaders& operator=(const TCurlHeaders&) = delete;

    void Add(const std::string& AHeader) {
        curl_slist* next = curl_slist_append(FList, AHeader.c_str());
        if (!next)
            throw ETransportError("Out of memory building the request's headers.");
        FList = next;
    }
    curl_slist* List() const noexcept { return FList; }

private:
    curl_slist* FList = nullptr;
};

// Applies the channel's handler to the failure in flight (it is expected to raise the
// program's error); without a handler, or when the handler returns, the failure itself
// propagates. Call only inside a catch block.
[[noreturn]] void HandleChannelFailure(THttpDataChannel* AChannel, const std::exception& AException) {
    if (AChannel && AChannel->OnException)
        AChannel->OnException(AException);
    throw;
}

} // namespace

void CheckBearerTokenTarget(const std::string& AUrl) {
    if (!BearerTokenMayGoTo(AUrl))
        throw EInsecureAddressError("The session's token is sent only over https, or over plain http to this "
                                    "computer: the address '" +
                                    AUrl + "' is refused.");
}

ERemoteServerError::ERemoteServerError(std::string AClassName, const std::string& AMessage)
    : EkwException(AMessage)
    , FClassName(std::move(AClassName)) {}

THttpDataChannel::THttpDataChannel()
    : FCurl(nullptr) {
    EnsureCurlGlobalInit();
    // A large answer and the table made of it go back to the system once they are freed.
    UseOwnPagesForLargeBlocks();
    FCurl = curl_easy_init();
}

THttpDataChannel::~THttpDataChannel() {
    if (FCurl)
        curl_easy_cleanup(static_cast<CURL*>(FCurl));
}

std::string THttpDataChannel::Post(const std::string& ABody) {
    auto* curl = static_cast<CURL*>(FCurl);
    if (!curl)
        throw ETransportError("No connection available: the HTTP handle could not be created.");
    if (Aborted())
        throw ETransportError(cTransferStopped);

    // The handle is reused (its connection cache stays), its options are set afresh.
    curl_easy_reset(curl);

    TCurlHeaders headers;
    headers.Add("Content-Type: application/octet-stream");
    // No "Expect: 100-continue" round trip for larger bodies.
    headers.Add("Expect:");
    bool withToken = false;
    if (AccessTokenSource) {
        const std::string token = AccessTokenSource();
        if (!token.empty()) {
            CheckBearerTokenTarget(TargetUrl);
            headers.Add("Authorization: Bearer " + token);
            withToken = true;
        }
    }

    TAnswerSink answer;
    answer.Curl = curl;
    answer.Limit = MaxAnswerBytes;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, TargetUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, ABody.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(ABody.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.List());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendToAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // An answer that declares a longer body is refused before it is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxAnswerBytes));
    // Over plain http the token goes to the loopback host itself, never to a proxy.
    if (withToken && IsPlainHttpUrl(TargetUrl))
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     Timeouts.ConnectTimeout > 0 ? Timeouts.ConnectTimeout : 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, EffectiveRequestTimeout(Timeouts));
    // The data service speaks HTTP only; certificates and host names are always checked.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopWhenAborted);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, static_cast<void*>(this));

    const CURLcode result = curl_easy_perform(curl);
    // The handle keeps pointers to these locals: drop them before they go.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));

    if (answer.TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw ETransportError("The answer is longer than the channel's limit of " +
                              std::to_string(MaxAnswerBytes) + " bytes.");
    if (result == CURLE_ABORTED_BY_CALLBACK && Aborted())
        throw ETransportError(cTransferStopped);
    if (result != CURLE_OK) {
        std::string message = curl_easy_strerror(result);
        if (errorText[0] != '\0')
            message += std::string(" (") + errorText + ")";
        throw ETransportError(message);
    }

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        throw ETransportError("HTTP status " + std::to_string(status));
    return std::move(answer.Bytes);
}

TBinMessage::TBinMessage()
    : ClientID(NewGuidStr()) {}

std::string TRemoteService::Call(const std::string& AMethod, const std::string& AArguments) {
    try {
        if (!Channel)
            throw EkwDeveloperException("The remote service has no channel.");
        if (!Message)
            throw EkwDeveloperException("The remote service has no message.");

        TRemoteRequest request;
        request.ServiceName = ServiceName;
        request.Method = AMethod;
        request.ClientId = Message->ClientID;
        request.Arguments = AArguments;

        // Seal from the innermost envelope (the last) to the outermost (the first); every
        // layer of the answer is bound to the nonce of the same layer of the request.
        const auto& envelopes = Message->Envelopes;
        std::vector<std::string> nonces(envelopes.size());
        std::string body = EncodeRequest(request);
        for (size_t i = envelopes.size(); i-- > 0;) {
            if (!envelopes[i])
                throw EkwDeveloperException("The message holds an empty envelope.");
            TEnvelopeInfo info;
            body = envelopes[i]->SealInPlace(std::move(body), {}, &info);
            nonces[i] = std::move(info.Nonce);
        }

        std::string answerBytes = Channel->Post(body);

        for (size_t i = 0; i < envelopes.size(); ++i)
            answerBytes = envelopes[i]->OpenInPlace(std::move(answerBytes), nonces[i]);

        TRemoteAnswer answer = DecodeAnswer(std::move(answerBytes));
        if (answer.IsException)
            throw ERemoteServerError(answer.ExceptionClass, answer.ExceptionMessage);
        return std::move(answer.Result);
    } catch (const std::exception& e) {
        HandleChannelFailure(Channel, e);
    }
}

std::string TTableStreamer::EncodeTable(const TDATableData& ATable) const {
    return EncodeTableData(ATable);
}

TDATableData TTableStreamer::DecodeTable(const std::string& ABytes) const {
    return DecodeTableData(ABytes);
}

namespace {

TRemoteService& ServiceOf(TRemoteDataAdapter& AAdapter) {
    if (!AAdapter.RemoteService)
        throw EkwDeveloperException("The remote data adapter has no remote service.");
    return *AAdapter.RemoteService;
}

} // namespace

TDATableData TRemoteDataAdapter::GetData(const std::string& ATableName,
                                         const std::vector<TDAParamValue>& AParams) {
    TRemoteService& service = ServiceOf(*this);
    TGetDataRequest request;
    request.TableName = ATableName;
    request.Params = AParams;
    const std::string result = service.Call(cMethodGetData, EncodeGetDataRequest(request));
    try {
        return DataStreamer ? DataStreamer->DecodeTable(result) : DecodeTableData(result);
    } catch (const std::exception& e) {
        // An answer that arrived but cannot be read is a failure of the call.
        HandleChannelFailure(service.Channel, e);
    }
}

TDADeltaResult TRemoteDataAdapter::UpdateData(const TDADelta& ADelta, TMemDataTable& ATable) {
    TRemoteService& service = ServiceOf(*this);
    const std::string bytes = service.Call(cMethodUpdateData, EncodeDelta(ADelta));
    TDADeltaResult result;
    try {
        result = DecodeDeltaResult(bytes, ADelta.Schema);
        if (!result.Refused && result.Rows.size() != ADelta.Changes.size())
            throw ERemotingFormatError("The answer to the update holds " +
                                       std::to_string(result.Rows.size()) + " rows for " +
                                       std::to_string(ADelta.Changes.size()) + " changes.");
    } catch (const std::exception& e) {
        HandleChannelFailure(service.Channel, e);
    }
    if (!result.Refused)
        return result;

    TDAChange refused;
    refused.RecId = result.RefusedRecId;
    auto found = std::find_if(ADelta.Changes.begin(), ADelta.Changes.end(),
                              [&](const TDAChange& AChange) { return AChange.RecId == result.RefusedRecId; });
    if (found != ADelta.Changes.end())
        refused = *found;
    std::string message = result.RefusalText;
    if (OnGenerateRecordMessage)
        OnGenerateRecordMessage(refused, ATable, message);
    // A refusal is never reported as success, whatever the handler did.
    RaiseErrorCode(errRemoteChannel, message);
}

} // namespace vardell
