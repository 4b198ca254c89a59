#include "rest/HttpClient.h"

#include "core/BearerTarget.h"
#include "core/Helpers.h"
#include "rest/ProxySettingsIntf.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

namespace vardell {

namespace {

constexpr const char* cAuthorization = "Authorization";
// TLS 1.2 at least, 1.3 at most (the maximum is the version shifted by 16, as
// CURL_SSLVERSION_MAX_TLSv1_3 spells it).
constexpr long cTlsVersions = long{CURL_SSLVERSION_TLSv1_2} | (long{CURL_SSLVERSION_TLSv1_3} << 16);

void EnsureCurlStarted() {
    const auto result = static_cast<CURLcode>(
        StartHttpLibraryOnce([] { return static_cast<int>(curl_global_init(CURL_GLOBAL_DEFAULT)); }));
    if (result != CURLE_OK)
        throw EHttpUnknownError(std::string("The HTTP library could not start: ") +
                                curl_easy_strerror(result));
}

bool SameHeaderName(const std::string& A, const std::string& B) {
    return LowerCase(A) == LowerCase(B);
}

// How much of a failure's body a streamed request keeps.
constexpr size_t cMaxKeptFailureBody = 1024 * 1024;

struct TAnswer {
    std::string StatusText;
    std::string Body;
    // For a streamed request: the handle, the sink of a 200 answer's body, what it was given so
    // far, what it raised, and whether a failure's body was cut off.
    CURL* Curl = nullptr;
    const THttpBodySink* Sink = nullptr;
    std::int64_t Received = 0;
    std::exception_ptr SinkFailure;
    bool BodyCut = false;
};

size_t AppendBody(char* AData, size_t ASize, size_t ACount, void* AUser) {
    auto* answer = static_cast<TAnswer*>(AUser);
    const size_t size = ASize * ACount;
    if (!answer->Sink) {
        answer->Body.append(AData, size);
        return size;
    }
    long status = 0;
    curl_easy_getinfo(answer->Curl, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) {
        const size_t room = cMaxKeptFailureBody - answer->Body.size();
        answer->Body.append(AData, std::min(size, room));
        if (size > room) {
            // Enough of it: the transfer stops here (a write error, taken as the answer's end).
            answer->BodyCut = true;
            return 0;
        }
        return size;
    }
    // No exception may cross the library's C code: it is kept and raised after the transfer.
    try {
        curl_off_t total = -1;
        if (curl_easy_getinfo(answer->Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK)
            total = -1;
        answer->Received += static_cast<std::int64_t>(size);
        (*answer->Sink)(std::string_view(AData, size), answer->Received, static_cast<std::int64_t>(total));
    } catch (...) {
        answer->SinkFailure = std::current_exception();
        return 0;
    }
    return size;
}

// Keeps the reason phrase of the last status line (an interim "100 Continue" is followed by
// the final one).
size_t ReadHeaderLine(char* AData, size_t ASize, size_t ACount, void* AUser) {
    auto* answer = static_cast<TAnswer*>(AUser);
    const size_t size = ASize * ACount;
    std::string_view line(AData, size);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        answer->StatusText.clear();
        const size_t code = line.find(' ');
        if (code != std::string_view::npos) {
            const size_t phrase = line.find(' ', code + 1);
            if (phrase != std::string_view::npos)
                answer->StatusText = std::string(line.substr(phrase + 1));
        }
    }
    return size;
}

class TCurlHeaderList {
public:
    TCurlHeaderList() = default;
    ~TCurlHeaderList() { curl_slist_free_all(FList); }
    TCurlHeaderList(const TCurlHeaderList&) = delete;
    TCurlHeaderList& operator=(const TCurlHeaderList&) = delete;

    void Add(const std::string& AHeader) {
        curl_slist* next = curl_slist_append(FList, AHeader.c_str());
        if (!next)
            throw EHttpUnknownError("Out of memory building the request's headers.");
        FList = next;
    }
    curl_slist* List() const noexcept { return FList; }

private:
    curl_slist* FList = nullptr;
};

[[noreturn]] void RaiseTransportFailure(CURLcode AResult, const char* AErrorText) {
    switch (AResult) {
    case CURLE_OPERATION_TIMEDOUT:
        throw EHttp12002ConnectionTimedOut();
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        throw EHttp12007HostNotFound();
    case CURLE_COULDNT_CONNECT:
        throw EHttp12029ConnectionCouldNotBeEstablished();
    default:
        break;
    }
    std::string message = curl_easy_strerror(AResult);
    if (AErrorText[0] != '\0')
        message += std::string(" (") + AErrorText + ")";
    throw EHttpUnknownError(message);
}

// The library's authentication schemes for a proxy scheme; CURLAUTH_NONE: no credentials.
unsigned long ProxyAuthMask(TProxyAuthScheme AScheme) {
    switch (AScheme) {
    case TProxyAuthScheme::pasBasic:
        return CURLAUTH_BASIC;
    case TProxyAuthScheme::pasDigest:
        return CURLAUTH_DIGEST;
    case TProxyAuthScheme::pasNtlm:
        return CURLAUTH_NTLM;
    case TProxyAuthScheme::pasNegotiate:
        return CURLAUTH_NEGOTIATE;
    case TProxyAuthScheme::pasProprietary:
    case TProxyAuthScheme::pasOAuth:
        return CURLAUTH_ANYSAFE;
    case TProxyAuthScheme::pasNone:
        break;
    }
    return CURLAUTH_NONE;
}

void SetProxyOption(CURL* ACurl, CURLoption AOption, const std::string& AValue) {
    if (curl_easy_setopt(ACurl, AOption, AValue.c_str()) != CURLE_OK)
        throw EHttpUnknownError("The proxy settings could not be applied (out of memory).");
}

void ApplyProxySettings(CURL* ACurl, const IProxySettings& AProxy) {
    const std::string server(Trim(AProxy.GetServer()));
    const bool namedProxy = AProxy.GetEnabled() && !server.empty();
    if (!namedProxy && !AProxy.GetAutoDetect()) {
        curl_easy_setopt(ACurl, CURLOPT_PROXY, "");
        return;
    }
    if (namedProxy) {
        const std::int32_t port = AProxy.GetPort();
        if (port < 0 || port > 65535)
            throw EHttpUnknownError("The proxy port " + std::to_string(port) +
                                    " is not a port number (1 to 65535): check the proxy settings.");
        SetProxyOption(ACurl, CURLOPT_PROXY, server);
        curl_easy_setopt(ACurl, CURLOPT_PROXYPORT, static_cast<long>(port));
    }
    // Else the library takes the proxy from the environment itself, and these apply to it.
    const unsigned long authMask = ProxyAuthMask(AProxy.GetAuthScheme());
    const std::string user = AProxy.GetUser();
    if (authMask != CURLAUTH_NONE && !user.empty()) {
        SetProxyOption(ACurl, CURLOPT_PROXYUSERNAME, user);
        SetProxyOption(ACurl, CURLOPT_PROXYPASSWORD, AProxy.GetPassword());
        if (curl_easy_setopt(ACurl, CURLOPT_PROXYAUTH, authMask) != CURLE_OK)
            throw EHttpUnknownError("The proxy's authentication scheme " +
                                    ProxyAuthSchemeText(AProxy.GetAuthScheme()) +
                                    " is not available in this build of the HTTP library.");
    }
    const TProxySSLType ssl = AProxy.GetSSL();
    if (ssl == TProxySSLType::pstAlways || ssl == TProxySSLType::pstTunnel)
        curl_easy_setopt(ACurl, CURLOPT_HTTPPROXYTUNNEL, 1L);
}

} // namespace

TQvHttpClient::TQvHttpClient(std::shared_ptr<IProxySettings> AProxySettings)
    : FCurl(nullptr)
    , FProxySettings(std::move(AProxySettings)) {
    EnsureCurlStarted();
    FCurl = curl_easy_init();
    if (!FCurl)
        throw EHttpUnknownError("The HTTP handle could not be created.");
}

TQvHttpClient::~TQvHttpClient() {
    curl_easy_cleanup(static_cast<CURL*>(FCurl));
}

std::string TQvHttpClient::GetHeaderValue(const std::string& AName) const {
    const auto found = std::find_if(FHeaders.begin(), FHeaders.end(), [&](const auto& AHeader) {
        return SameHeaderName(AHeader.first, AName);
    });
    return found == FHeaders.end() ? std::string() : found->second;
}

void TQvHttpClient::SetHeaderValue(const std::string& AName, const std::string& AValue) {
    const auto found = std::find_if(FHeaders.begin(), FHeaders.end(), [&](const auto& AHeader) {
        return SameHeaderName(AHeader.first, AName);
    });
    if (AValue.empty()) {
        if (found != FHeaders.end())
            FHeaders.erase(found);
    } else if (found != FHeaders.end()) {
        found->second = AValue;
    } else {
        FHeaders.emplace_back(AName, AValue);
    }
}

void TQvHttpClient::SetPostData(const std::string& AValue) {
    FPostData = AValue;
}

THttpResponse TQvHttpClient::Delete(const std::string& AURL) {
    return Send(TVerb::Delete, AURL);
}

THttpResponse TQvHttpClient::Get(const std::string& AURL) {
    return Send(TVerb::Get, AURL);
}

THttpResponse TQvHttpClient::Post(const std::string& AURL) {
    return Send(TVerb::Post, AURL);
}

THttpResponse TQvHttpClient::Put(const std::string& AURL) {
    return Send(TVerb::Put, AURL);
}

THttpResponse TQvHttpClient::GetInto(const std::string& AURL, const THttpBodySink& ASink) {
    return Send(TVerb::Get, AURL, &ASink);
}

THttpResponse TQvHttpClient::Send(TVerb AVerb, const std::string& AURL, const THttpBodySink* ASink) {
    // The bearer goes with this request only, whatever becomes of it.
    const bool withToken = !GetHeaderValue(cAuthorization).empty();
    TCurlHeaderList headers;
    for (const auto& [name, value] : FHeaders)
        headers.Add(name + ": " + value);
    SetHeaderValue(cAuthorization, {});
    // No "Expect: 100-continue" round trip for larger bodies.
    headers.Add("Expect:");

    if (withToken && !BearerTokenMayGoTo(AURL))
        throw EHttpInsecureAddress("The session's token is sent only over https, or over plain http to this "
                                   "computer: the address '" +
                                   AURL + "' is refused.");

    auto* curl = static_cast<CURL*>(FCurl);
    // The handle is reused (its connection cache stays), its options are set afresh.
    curl_easy_reset(curl);
    // Set first: it may refuse the settings, and the handle holds no pointer to a local yet.
    // Over plain http the token goes to the loopback host itself, never to a proxy.
    // A file comes over plain http only from this computer (its caller sees to that), so not
    // through a proxy either.
    if ((withToken || ASink) && IsPlainHttpUrl(AURL))
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    else if (FProxySettings)
        ApplyProxySettings(curl, *FProxySettings);
    TAnswer answer;
    answer.Curl = curl;
    answer.Sink = ASink;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, AURL.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    switch (AVerb) {
    case TVerb::Get:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
    case TVerb::Delete:
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    case TVerb::Post:
    case TVerb::Put:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, FPostData.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FPostData.size()));
        if (AVerb == TVerb::Put)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.List());
    // A file's length and progress are those of its own bytes: it comes uncompressed.
    if (!ASink)
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, cTlsVersions);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(FTimeouts.ConnectTimeoutMs, 1L));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(FTimeouts.StallTimeoutSeconds, 1L));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);

    const CURLcode result = curl_easy_perform(curl);
    // The handle keeps pointers to these locals: drop them before they go.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    if (answer.SinkFailure)
        std::rethrow_exception(answer.SinkFailure);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && answer.BodyCut))
        RaiseTransportFailure(result, errorText);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    THttpResponse response;
    response.StatusCode = static_cast<int>(status);
    response.StatusText = std::move(answer.StatusText);
    response.Content = std::move(answer.Body);
    return response;
}

} // namespace vardell
