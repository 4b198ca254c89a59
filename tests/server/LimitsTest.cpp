// What a client can make the back end hold: request bodies are refused on the request's head
// (route, declared length, bearer token) before any of the body is read, and slow or stalled
// connections neither starve the other clients nor stay open.
#include "ServerFixture.h"

#include "remoting/TableShapes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string_view>
#include <thread>

namespace vardell {
namespace {

using namespace std::chrono_literals;

// A plain TCP connection to the back end, for requests no HTTP client would send.
class TRawConnection {
public:
    explicit TRawConnection(int APort)
        : FFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(APort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FConnected = FFd >= 0 && ::connect(FFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~TRawConnection() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;

    bool Connected() const noexcept { return FConnected; }

    // False once the peer no longer takes bytes.
    bool Send(std::string_view ABytes) {
        while (!ABytes.empty()) {
            const ssize_t sent = ::send(FFd, ABytes.data(), ABytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            ABytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }

    // Everything the peer sends until it closes the connection; Closed tells whether it did
    // within ATimeout (a connection reset counts as closed).
    std::string ReadToClose(std::chrono::milliseconds ATimeout) {
        timeval wait{};
        wait.tv_sec = static_cast<time_t>(ATimeout.count() / 1000);
        wait.tv_usec = static_cast<suseconds_t>((ATimeout.count() % 1000) * 1000);
        ::setsockopt(FFd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::string received;
        char buffer[4096];
        for (;;) {
            const ssize_t count = ::recv(FFd, buffer, sizeof buffer, 0);
            if (count > 0) {
                received.append(buffer, static_cast<size_t>(count));
                continue;
            }
            FClosed = count == 0 || errno == ECONNRESET;
            return received;
        }
    }
    bool Closed() const noexcept { return FClosed; }

    // Whether the peer closes the connection (or has closed it) within ATimeout; what it sends
    // before is passed over.
    bool ClosedWithin(std::chrono::milliseconds ATimeout) {
        pollfd entry{FFd, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(ATimeout.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = ::recv(FFd, buffer, sizeof buffer, MSG_DONTWAIT);
        return count == 0 || (count < 0 && errno == ECONNRESET);
    }

private:
    int FFd;
    bool FConnected = false;
    bool FClosed = false;
};

// The status of the first answer in ABytes (0 when there is none).
int StatusOf(const std::string& ABytes) {
    constexpr std::string_view cPrefix = "HTTP/1.1 ";
    if (ABytes.size() < cPrefix.size() + 3 || !ABytes.starts_with(cPrefix))
        return 0;
    return std::stoi(ABytes.substr(cPrefix.size(), 3));
}

// The peak resident size of this process in kB, as the kernel keeps it.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

// Starts the peak resident size afresh from the present one.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

class TLimitsTest : public TServerTest {
protected:
    std::string Head(const std::string& APath, const std::string& AHeaders) const {
        return "POST " + APath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + AHeaders + "\r\n";
    }
};

TEST_F(TLimitsTest, RequestsAreRefusedOnTheirHeadAloneAndTheConnectionIsDropped) {
    const std::string token = "Authorization: Bearer " + TokenA + "\r\n";
    const auto length = [](size_t ALength) { return "Content-Length: " + std::to_string(ALength) + "\r\n"; };
    struct TCase {
        const char* Name;
        std::string Path;
        std::string Headers;
        int Status;
    };
    const TCase cases[] = {
        {"no token", "/bin", length(1000000), 401},
        {"an unknown token", "/bin",
         "Authorization: Bearer " + std::string(64, 'b') + "\r\n" + length(1000000), 401},
        {"no token, waiting for leave to send", "/bin", length(1000000) + "Expect: 100-continue\r\n", 401},
        {"over the data service's limit", "/bin", token + length(cDataServiceBodyLimit + 1), 413},
        {"a length past any integer", "/bin", token + "Content-Length: 000123456789012345678901234567890\r\n",
         413},
        {"over the limit, waiting for leave to send", "/bin",
         token + length(cDataServiceBodyLimit + 1) + "Expect: 100-continue\r\n", 413},
        {"over the login's limit", "/api/tokenauth/authenticate", length(cLoginBodyLimit + 1), 413},
        {"chunked", "/bin", token + "Transfer-Encoding: chunked\r\n", 411},
        {"no length", "/bin", token, 411},
        {"compressed", "/bin", token + length(1000) + "Content-Encoding: gzip\r\n", 415},
        {"a length that is no number", "/bin", token + "Content-Length: 12ab\r\n", 400},
        {"two lengths", "/bin", token + length(10) + length(20), 400},
        {"a route the back end does not serve", "/upload", token + length(1000000), 404},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRawConnection connection(Backend->Port());
        ASSERT_TRUE(connection.Connected());
        // The head only: an answer must come without the body.
        ASSERT_TRUE(connection.Send(Head(test.Path, test.Headers)));
        const std::string answer = connection.ReadToClose(30s);
        EXPECT_EQ(StatusOf(answer), test.Status) << answer;
        EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << answer;
        EXPECT_TRUE(connection.Closed()) << "the connection was kept for a body never to be read";
    }
    // The refusals left the back end as it was.
    EXPECT_EQ(Fetch("PartCatalogue").size(), 0u);
}

TEST_F(TLimitsTest, AnUnauthenticatedBodyIsNotHeldInMemory) {
    constexpr size_t cBodySize = size_t(96) * 1024 * 1024;
    constexpr long cAllowedGrowthKb = 32 * 1024;
    ASSERT_TRUE(ResetPeakResident());
    const long before = PeakResidentKb();
    ASSERT_GT(before, 0);

    TRawConnection connection(Backend->Port());
    ASSERT_TRUE(connection.Connected());
    ASSERT_TRUE(connection.Send(Head("/bin", "Content-Length: " + std::to_string(cBodySize) + "\r\n")));
    // The body as a client would stream it, from one small buffer; the back end may drop the
    // connection long before its end.
    const std::string chunk(64 * 1024, '\x5A');
    size_t sent = 0;
    while (sent < cBodySize && connection.Send(chunk))
        sent += chunk.size();
    const std::string answer = connection.ReadToClose(30s);
    if (!answer.empty()) {
        EXPECT_EQ(StatusOf(answer), 413) << answer;
    }

    const long growth = PeakResidentKb() - before;
    EXPECT_LT(growth, cAllowedGrowthKb)
        << "the back end grew by " << growth << " kB for a body of " << cBodySize / 1024 << " kB";
    // And it still serves.
    EXPECT_FALSE(Login("alice", "pw-alice").empty());
}

TEST_F(TLimitsTest, AFloodedHeadIsNotHeldInMemory) {
    constexpr size_t cFloodSize = size_t(64) * 1024 * 1024;
    constexpr long cAllowedGrowthKb = 32 * 1024;
    std::string headerLines;
    while (headerLines.size() < 64 * 1024)
        headerLines += "X-Flood: 0123456789\r\n";
    struct TCase {
        const char* Name;
        std::string Start;
        std::string Chunk;
    };
    const TCase cases[] = {
        {"a request line without end", "POST /", std::string(64 * 1024, 'a')},
        {"header lines without end", "POST /bin HTTP/1.1\r\nHost: 127.0.0.1\r\n", headerLines},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        ASSERT_TRUE(ResetPeakResident());
        const long before = PeakResidentKb();
        TRawConnection connection(Backend->Port());
        ASSERT_TRUE(connection.Connected());
        ASSERT_TRUE(connection.Send(test.Start));
        size_t sent = 0;
        while (sent < cFloodSize && connection.Send(test.Chunk))
            sent += test.Chunk.size();
        connection.ReadToClose(30s);
        EXPECT_TRUE(connection.Closed());
        const long growth = PeakResidentKb() - before;
        EXPECT_LT(growth, cAllowedGrowthKb) << "the back end grew by " << growth << " kB";
    }
    EXPECT_FALSE(Login("alice", "pw-alice").empty());
}

TEST_F(TLimitsTest, AMessageOfSomeMegabytesIsStillServed) {
    // A report with a large layout, as a client stores it: the message sealed with its
    // envelope stays within the data service's limit.
    const std::string layout(size_t(5) * 1024 * 1024, '\x01');
    const TDARow row = MakeShapeRow("CustomReport", {{"AccountId", Int(AccountA)},
                                                     {"ReportTypeId", Int(1)},
                                                     {"Description", Text("Large layout")},
                                                     {"ReportData", TDAValue::Text(layout)}});
    const std::string arguments = EncodeDelta(Delta("CustomReport", {Insert(1, row)}));
    ASSERT_LT(SealRequest(cMethodUpdateData, arguments).size(), cDataServiceBodyLimit);
    const TDADeltaResult result = Update(Delta("CustomReport", {Insert(1, row)}));
    EXPECT_FALSE(result.Refused) << result.RefusalText;
    const std::vector<TDARow> rows = Fetch("CustomReport");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(FieldOf("CustomReport", rows[0], "ReportData"), TDAValue::Text(layout));
}

// Connections that send their head a line at a time, each holding a worker of the back end,
// until Stop (or a deadline well past any test's need).
class TSlowPeers {
public:
    TSlowPeers(int APort, int ACount) {
        for (int i = 0; i < ACount; ++i) {
            FConnections.push_back(std::make_unique<TRawConnection>(APort));
            FConnections.back()->Send("POST /api/tokenauth/authenticate HTTP/1.1\r\n");
        }
        FThread = std::thread([this] {
            const auto deadline = std::chrono::steady_clock::now() + 30s;
            for (int line = 0; !FStop && std::chrono::steady_clock::now() < deadline; ++line) {
                for (auto& connection : FConnections)
                    connection->Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
                for (int wait = 0; wait < 10 && !FStop; ++wait)
                    std::this_thread::sleep_for(50ms);
            }
        });
    }
    ~TSlowPeers() {
        FStop = true;
        FThread.join();
    }
    TSlowPeers(const TSlowPeers&) = delete;
    TSlowPeers& operator=(const TSlowPeers&) = delete;

    bool AllConnected() const {
        for (const auto& connection : FConnections)
            if (!connection->Connected())
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<TRawConnection>> FConnections;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

TEST_F(TLimitsTest, ALoginIsAnsweredWhileSlowPeersHoldConnections) {
    TSlowPeers slow(Backend->Port(), 24);
    ASSERT_TRUE(slow.AllConnected());
    // Let the back end take them all up before the login queues behind them.
    std::this_thread::sleep_for(300ms);
    const TBackend* backend = Backend.get();
    std::future<std::string> login =
        std::async(std::launch::async, [backend] { return LoginToBackend(*backend, "alice", "pw-alice"); });
    ASSERT_EQ(login.wait_for(15s), std::future_status::ready) << "the login waited behind the slow peers";
    EXPECT_FALSE(login.get().empty());
}

TEST(TBackendConnectionTest, AStalledConnectionIsDroppedAfterTheReadTimeOut) {
    TBackendOptions options;
    options.EnvelopePassword = cServerTestPassword;
    options.ReadTimeout = 200ms;
    TBackend backend(options);
    backend.Start();
    for (const char* sent : {"POST /bin HTTP/1.1\r\n",
                             "POST /api/tokenauth/authenticate HTTP/1.1\r\nContent-Length: 100\r\n\r\n{"}) {
        SCOPED_TRACE(sent);
        TRawConnection connection(backend.Port());
        ASSERT_TRUE(connection.Connected());
        ASSERT_TRUE(connection.Send(sent));
        connection.ReadToClose(20s);
        EXPECT_TRUE(connection.Closed()) << "the stalled connection was kept";
    }
    backend.Stop();
}

TEST(TBackendConnectionTest, AHeadThatTricklesInIsCutAtTheReadTimeOut) {
    TBackendOptions options;
    options.EnvelopePassword = cServerTestPassword;
    options.ReadTimeout = 500ms;
    TBackend backend(options);
    backend.Start();
    TRawConnection connection(backend.Port());
    ASSERT_TRUE(connection.Connected());
    ASSERT_TRUE(connection.Send("POST /api/tokenauth/authenticate HTTP/1.1\r\n"));
    // A header line well within each read's time-out, the head as a whole never done.
    bool dropped = false;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    for (int line = 0; !dropped && std::chrono::steady_clock::now() < deadline; ++line)
        dropped =
            !connection.Send("X-Slow-" + std::to_string(line) + ": 1\r\n") || connection.ClosedWithin(100ms);
    EXPECT_TRUE(dropped) << "the connection was kept while its head trickled in";
    backend.Stop();
}

} // namespace
} // namespace vardell
