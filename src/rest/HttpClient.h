#pragma once
// The REST transport's HTTP client over libcurl.

#include "rest/HttpClientIntf.h"

#include <string>
#include <utility>
#include <vector>

namespace vardell {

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
class TQvHttpClient : public IHttpClient {
public:
    TQvHttpClient();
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

private:
    enum class TVerb { Delete, Get, Post, Put };
    THttpResponse Send(TVerb AVerb, const std::string& AURL);

    void* FCurl; // CURL*, one handle reused for the client's requests
    std::vector<std::pair<std::string, std::string>> FHeaders;
    std::string FPostData;
    THttpClientTimeouts FTimeouts;
};

} // namespace vardell
