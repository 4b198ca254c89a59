#pragma once
// A scripted HTTP server on a loopback port for the REST transport's tests: it reads each
// request whole (headers and the body its Content-Length gives), keeps it, and writes the raw
// answer its script gives for it, so status lines, headers and body bytes are exactly as the
// test wants them. An empty answer holds the connection open without a word until the server
// stops, as a stalled server does.

#include "support/ScopedEnv.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vardell {

class TLoopbackHttpServer {
public:
    // The raw answer (status line, headers, blank line, body) to a raw request.
    using TScript = std::function<std::string(const std::string& ARequest)>;

    explicit TLoopbackHttpServer(TScript AScript);
    ~TLoopbackHttpServer();
    TLoopbackHttpServer(const TLoopbackHttpServer&) = delete;
    TLoopbackHttpServer& operator=(const TLoopbackHttpServer&) = delete;

    int Port() const noexcept { return FPort; }
    // "http://127.0.0.1:<port>" followed by APath.
    std::string Url(const std::string& APath = "/") const;
    // The requests read so far, in order.
    std::vector<std::string> Requests() const;
    // The request line of each request read so far ("GET /path HTTP/1.1"), in order.
    std::vector<std::string> RequestLines() const;
    // The number of connections taken so far.
    int Connections() const;

private:
    void Serve();
    void Answer(int AConnection);

    TScript FScript;
    int FListener = -1;
    int FStopPipe[2] = {-1, -1};
    int FPort = 0;
    mutable std::mutex FLock;
    std::vector<std::string> FRequests;
    std::vector<int> FHeld;
    int FConnections = 0;
    std::thread FThread;
};

// A socket listening on a free loopback port, whose number goes to APort.
int ListenOnLoopback(int& APort);
// A loopback port with nothing listening on it.
int ClosedPort();

// A raw answer with AStatus and AReason, the given extra header lines (each ending in "\r\n")
// and ABody with its Content-Length.
std::string RawAnswer(int AStatus, const std::string& AReason, const std::string& ABody,
                      const std::string& AHeaders = {});

// The parts of a raw request the server read: its request line, its head (request line and
// header lines, each ending in "\r\n") and its body.
inline std::string RequestLineOf(const std::string& ARequest) {
    return ARequest.substr(0, ARequest.find("\r\n"));
}
inline std::string HeadOf(const std::string& ARequest) {
    return ARequest.substr(0, ARequest.find("\r\n\r\n") + 2);
}
inline std::string BodyOf(const std::string& ARequest) {
    const size_t end = ARequest.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : ARequest.substr(end + 4);
}

// No proxy from the environment of the test run gets between the client and its server.
struct TNoProxy {
    TScopedEnv Http{"http_proxy", nullptr};
    TScopedEnv Https{"https_proxy", nullptr};
    TScopedEnv HttpsUpper{"HTTPS_PROXY", nullptr};
    TScopedEnv All{"all_proxy", nullptr};
    TScopedEnv AllUpper{"ALL_PROXY", nullptr};
};

} // namespace vardell
