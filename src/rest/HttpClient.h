#pragma once
// The REST transport's HTTP client over libcurl.

#include "rest/HttpClientIntf.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vardell {

class IProxySettings;

// Limits that keep a dead or stalled server from holding the program.
struct THttpClientTimeouts {
    // Milliseconds to connect (name look-up and TLS handshake included).
    long ConnectTimeoutMs = 15000;
    // Seconds without any data moving before the request fails; a long answer that keeps
    // arriving is never cut off.
    long StallTimeoutSeconds = 60;
};

// Asks for gzip or deflate compression and decompresses the answer; speaks TLS 1.2 or 1.3 only,
// always checking the server's certificate and host name; follows no redirect.
//
// Without proxy settings a request takes the proxy the environment names (http_proxy,
// https_proxy, all_proxy, no_proxy). With them, read afresh for every request:
// - enabled with a server: through that proxy, at its port (1 to 65535; 0 leaves the port to
//   the server text or the library's default; any other port raises EHttpUnknownError);
// - otherwise with automatic detection: through the proxy the environment names, if any;
// - otherwise: straight to the server, whatever the environment says.
// Through a proxy the user name and password go with the chosen scheme: Basic, Digest, NTLM or
// Negotiate; Proprietary and OAuth, which the HTTP library does not speak, let it take the
// strongest scheme the proxy offers other than Basic, so the password never goes in the clear
// unless Basic was chosen; None (and a number outside the schemes) sends no credentials. No
// user name, no credentials. SSL type Always and Tunnel tunnel every request through the proxy
// (CONNECT), plain http too; Automatic, Never (and a number outside the types) tunnel https
// only and hand plain http to the proxy, since https cannot reach a proxy in any other way
// without losing its end-to-end encryption. A request that carries a bearer token over plain
// http (to this computer only) never goes through a proxy.
// Takes the body of an answer piece by piece as it arrives: the piece, the bytes received so far
// (this piece included) and the length the server announced (-1 when it announced none).
using THttpBodySink =
    std::function<void(std::string_view AData, std::int64_t AReceived, std::int64_t ATotal)>;

class TQvHttpClient : public IHttpClient {
public:
    explicit TQvHttpClient(std::shared_ptr<IProxySettings> AProxySettings = nullptr);
    ~TQvHttpClient() override;
    TQvHttpClient(const TQvHttpClient&) = delete;
    TQvHttpClient& operator=(const TQvHttpClient&) = delete;

    const THttpClientTimeouts& Timeouts() const noexcept { return FTimeouts; }
    void SetTimeouts(const THttpClientTimeouts& AValue) noexcept { FTimeouts = AValue; }

    std::string GetHeaderValue(const std::string& AName) const override;
    THttpResponse Delete(const std::string& AURL) override;
    THttpResponse Get(const std::string& AURL) override;
    THttpResponse Post(const std::string& AURL) override;
    THttpResponse Put(const std::string& AURL) override;
    void SetHeaderValue(const std::string& AName, const std::string& AValue) override;
    void SetPostData(const std::string& AValue) override;

    // GET as Get does, for a file: no compression is asked for, and the body of a 200 answer
    // goes to ASink as it arrives and is not kept (the response's Content stays empty). The body
    // of any other answer is kept in Content, its first MiB only, for the failure it stands for.
    // An exception that ASink raises ends the transfer and reaches the caller as it was raised.
    THttpResponse GetInto(const std::string& AURL, const THttpBodySink& ASink);

private:
    enum class TVerb { Delete, Get, Post, Put };
    THttpResponse Send(TVerb AVerb, const std::string& AURL, const THttpBodySink* ASink = nullptr);

    void* FCurl; // CURL*, one handle reused for the client's requests
    std::shared_ptr<IProxySettings> FProxySettings;
    std::vector<std::pair<std::string, std::string>> FHeaders;
    std::string FPostData;
    THttpClientTimeouts FTimeouts;
};

} // namespace vardell
