// Slow and idle clients over loopback, each from a loopback address of its own: connections that
// send their requests slowly hold none of the back end's workers and are closed at their
// deadlines, so a normal client is answered meanwhile, and a slow but steady body is taken; an
// answer read too slowly is broken off; idle connections are closed; the connections of one
// client address, and all of them, are bounded.
#include "ServerFixture.h"

#include "core/SystemUtils.h"

#include "support/BackendProcess.h"
#include "support/RawConnection.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vardell {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

class TSlowClientsTest : public TServerTest {
protected:
    // Asks for one customer once a second for 20 seconds, as a normal client; every answer must
    // come within 2 seconds.
    void AskAsANormalClient() {
        for (int second = 0; second < 20; ++second) {
            SCOPED_TRACE(second);
            const TClock::time_point asked = TClock::now();
            const THttpAnswer answer =
                SendToBackend(*Backend, "GET", "/privateapi/customers?take=1", {}, TokenA);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - asked);
            EXPECT_EQ(answer.Status, 200) << answer.Body;
            EXPECT_LE(took, 2000ms) << "the normal client waited " << took.count() << " ms";
            std::this_thread::sleep_until(asked + 1s);
        }
    }
};

TEST_F(TSlowClientsTest, ANormalClientIsAnsweredWhileSlowPeersSendTheirRequests) {
    struct TCase {
        const char* Name;
        int Connections;
        std::string Head;
        std::string More;
        std::chrono::milliseconds Interval;
    };
    const TCase cases[] = {
        // Whole heads of long logins, then one byte of the body every 2 seconds.
        {"slow bodies", 100,
         "POST /api/tokenauth/authenticate HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
         "Content-Length: 16000\r\n\r\n{",
         " ", 2s},
        // Heads that come a line a second.
        {"slow heads", 200, "POST /api/tokenauth/authenticate HTTP/1.1\r\n", "X-Slow: 1\r\n", 1s},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TSlowSenders slow(Backend->Port(), test.Connections, test.Head, test.More, test.Interval);
        ASSERT_TRUE(slow.AllConnected());
        AskAsANormalClient();
        // Past their deadlines the back end closed them all, and they came again.
        EXPECT_GE(slow.Closed(), test.Connections);
    }
}

TEST_F(TSlowClientsTest, ASlowBodyIsClosedAtItsDeadlineWhileASteadyOneIsTaken) {
    // A report whose sealed update is about 160 KiB, sent at 8 KiB a second: twice the time a
    // short body has, at twice the least rate.
    const std::string layout(size_t(156) * 1024, '\x02');
    const TDARow row = MakeShapeRow("CustomReport", {{"AccountId", Int(AccountA)},
                                                     {"ReportTypeId", Int(1)},
                                                     {"Description", Text("Slow layout")},
                                                     {"ReportData", TDAValue::Text(layout)}});
    const std::string body =
        SealRequest(cMethodUpdateData, EncodeDelta(Delta("CustomReport", {Insert(1, row)})));
    ASSERT_GT(body.size(), size_t(156) * 1024);
    const int port = Backend->Port();
    const std::string token = TokenA;
    std::future<std::string> steady = std::async(std::launch::async, [port, token, &body] {
        TRawConnection connection(port, ClientAddress(0));
        if (!connection.Send("POST /bin HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                             "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n"))
            return std::string();
        const TClock::time_point start = TClock::now();
        constexpr size_t cChunk = 1024;
        for (size_t sent = 0; sent < body.size(); sent += cChunk) {
            // 8 chunks a second.
            std::this_thread::sleep_until(start + (sent / cChunk) * 125ms);
            if (!connection.Send(std::string_view(body).substr(sent, cChunk)))
                return std::string();
        }
        return connection.NextHead(30s);
    });

    // A login's body of 16000 bytes, one byte every half second: each read comes well within
    // the read time-out, the body as a whole would take over two hours.
    TRawConnection slow(port, ClientAddress(1));
    ASSERT_TRUE(slow.Send("POST /api/tokenauth/authenticate HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: application/json\r\nContent-Length: 16000\r\n\r\n{"));
    std::string received;
    bool refused = false;
    const TClock::time_point giveUp = TClock::now() + 60s;
    while (!slow.Closed() && !refused && TClock::now() < giveUp) {
        refused = !slow.Send(" ");
        received += slow.ReadToClose(500ms);
    }
    EXPECT_TRUE(slow.Closed() || refused) << "the slow body was kept";
    EXPECT_EQ(received, "") << "a slow body was answered";

    const std::string answer = steady.get();
    EXPECT_EQ(StatusOf(answer), 200) << answer;
    const std::vector<TDARow> reports = Fetch("CustomReport");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(FieldOf("CustomReport", reports[0], "ReportData"), TDAValue::Text(layout));
}

TEST_F(TSlowClientsTest, ConnectionsWithoutARequestUnderWayAreClosed) {
    // One that never sends, and one kept alive after its answer.
    TRawConnection silent(Backend->Port());
    TRawConnection kept(Backend->Port());
    ASSERT_TRUE(kept.Send("GET /privateapi/getconfig HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const std::string head = kept.NextHead();
    EXPECT_EQ(StatusOf(head), 200) << head;
    EXPECT_EQ(head.find("Connection: close"), std::string::npos) << head;
    EXPECT_TRUE(silent.ClosedWithin(30s));
    EXPECT_TRUE(kept.ClosedWithin(30s));
}

TEST(TSlowReaderTest, AnAnswerReadTooSlowlyIsBrokenOff) {
    // A setup file of 32 MiB, whose answer must go out at 4 MiB a second at the least, in about
    // 8 seconds; no single write waits long enough for the write time-out to end it.
    constexpr size_t cSize = size_t(32) * 1024 * 1024;
    const std::string file = TempFileName("vardell-setup-", "", ".exe");
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(cSize, 'S');
    }
    TBackendOptions options;
    options.EnvelopePassword = cServerTestPassword;
    options.ClientConfig.SetupFile = file;
    options.BodyTimeout = 1s;
    options.MinimumBodyRate = 4 * 1024 * 1024;
    options.WriteTimeout = 120s;
    TBackend backend(options);
    backend.Start();
    TRawConnection reader(backend.Port());
    ASSERT_TRUE(reader.Send("GET /download/VardellSetup.exe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    // 320 KiB a second for 12 seconds, then as fast as it comes.
    size_t received = 0;
    const TClock::time_point start = TClock::now();
    for (int step = 1; step <= 120 && !reader.Closed(); ++step) {
        received += reader.ReadSome(32 * 1024, 100ms).size();
        std::this_thread::sleep_until(start + step * 100ms);
    }
    received += reader.ReadToClose(60s).size();
    EXPECT_TRUE(reader.Closed());
    EXPECT_LT(received, cSize) << "the answer went out whole though it was read too slowly";
    backend.Stop();
    std::remove(file.c_str());
}

// A back end whose connections are closed on their deadlines only long after any test's need, so
// that only a limit closes one at once.
std::unique_ptr<TBackend> StartPatientBackend(int AMaxConnections = TBackendOptions().MaxConnections) {
    TBackendOptions options;
    options.EnvelopePassword = cServerTestPassword;
    options.ReadTimeout = 120s;
    options.HeadTimeout = 120s;
    options.IdleTimeout = 120s;
    options.MaxConnections = AMaxConnections;
    auto backend = std::make_unique<TBackend>(options);
    backend->Start();
    return backend;
}

constexpr const char* cConfigRequest = "GET /privateapi/getconfig HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

TEST(TConnectionLimitsTest, AClientAddressHoldsAtMostEightHeadsUnderWay) {
    const std::unique_ptr<TBackend> backend = StartPatientBackend();
    const TBackendOptions defaults;
    const std::string address = ClientAddress(10);
    std::vector<std::unique_ptr<TRawConnection>> heads;
    for (int i = 0; i < defaults.MaxHeadsPerAddress; ++i) {
        heads.push_back(std::make_unique<TRawConnection>(backend->Port(), address));
        ASSERT_TRUE(heads.back()->Send("GET /privateapi/getconfig HTTP/1.1\r\n"));
    }
    // Read by the back end before the next one comes.
    std::this_thread::sleep_for(300ms);
    TRawConnection over(backend->Port(), address);
    over.Send("GET /privateapi/getconfig HTTP/1.1\r\n");
    EXPECT_TRUE(over.ClosedWithin(30s)) << "a ninth head under way was kept";
    // A request whose head comes whole never waits, and other addresses have their own count.
    TRawConnection whole(backend->Port(), address);
    ASSERT_TRUE(whole.Send(cConfigRequest));
    EXPECT_EQ(StatusOf(whole.NextHead()), 200);
    TRawConnection other(backend->Port(), ClientAddress(11));
    ASSERT_TRUE(other.Send("GET /privateapi/getconfig HTTP/1.1\r\n"));
    ASSERT_TRUE(other.Send("Host: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(other.NextHead()), 200);
    // The heads held are served when they are done, and then make room for another.
    ASSERT_TRUE(heads[0]->Send("Host: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(heads[0]->NextHead()), 200);
    TRawConnection next(backend->Port(), address);
    ASSERT_TRUE(next.Send("GET /privateapi/getconfig HTTP/1.1\r\n"));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(next.Send("Host: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(next.NextHead()), 200);
}

TEST(TConnectionLimitsTest, AClientAddressHoldsAtMostThirtyTwoConnections) {
    const std::unique_ptr<TBackend> backend = StartPatientBackend();
    const TBackendOptions defaults;
    const std::string address = ClientAddress(12);
    std::vector<std::unique_ptr<TRawConnection>> open;
    for (int i = 0; i < defaults.MaxConnectionsPerAddress; ++i) {
        open.push_back(std::make_unique<TRawConnection>(backend->Port(), address));
        ASSERT_TRUE(open.back()->Connected());
    }
    TRawConnection over(backend->Port(), address);
    over.Send(cConfigRequest);
    EXPECT_EQ(over.ReadToClose(30s), "");
    EXPECT_TRUE(over.Closed()) << "a connection past the address's limit was kept";
    // Another address is served meanwhile, and this one again once it has closed one.
    TRawConnection other(backend->Port(), ClientAddress(13));
    ASSERT_TRUE(other.Send(cConfigRequest));
    EXPECT_EQ(StatusOf(other.NextHead()), 200);
    open.pop_back();
    std::string answer;
    for (int attempt = 0; attempt < 50 && StatusOf(answer) != 200; ++attempt) {
        std::this_thread::sleep_for(100ms);
        TRawConnection again(backend->Port(), address);
        answer = again.Send(cConfigRequest) ? again.NextHead() : std::string();
    }
    EXPECT_EQ(StatusOf(answer), 200) << "the address was not let in again";
}

TEST(TConnectionLimitsTest, PastTheCapANewConnectionWaitsUntilAnotherCloses) {
    constexpr int cCap = 4;
    const std::unique_ptr<TBackend> backend = StartPatientBackend(cCap);
    std::vector<std::unique_ptr<TRawConnection>> open;
    for (int i = 0; i < cCap; ++i) {
        open.push_back(std::make_unique<TRawConnection>(backend->Port(), ClientAddress(20 + i)));
        ASSERT_TRUE(open.back()->Connected());
    }
    TRawConnection waiting(backend->Port(), ClientAddress(30));
    ASSERT_TRUE(waiting.Connected());
    ASSERT_TRUE(waiting.Send(cConfigRequest));
    EXPECT_EQ(waiting.NextHead(1s), "") << "a connection past the cap was served";
    open.pop_back();
    EXPECT_EQ(StatusOf(waiting.NextHead(30s)), 200);
}

TEST(TConnectionLimitsTest, TheLimitsAreOptionsOfTheProgram) {
    const std::string database = TempFileName("vardell-limits-", "", ".sqlite");
    {
        TBackendProcess process(VARDELL_BACKEND_EXECUTABLE, database, cServerTestPassword,
                                {"--max-connections-per-address", "1"});
        ASSERT_GT(process.Port(), 0);
        TRawConnection first(process.Port(), ClientAddress(40));
        ASSERT_TRUE(first.Connected());
        TRawConnection second(process.Port(), ClientAddress(40));
        second.Send(cConfigRequest);
        EXPECT_EQ(second.ReadToClose(30s), "");
        EXPECT_TRUE(second.Closed()) << "a second connection of the address was kept";
        ASSERT_TRUE(first.Send(cConfigRequest));
        EXPECT_EQ(StatusOf(first.NextHead()), 200);
    }
    // A limit of none is no limit the program takes.
    const TBackendProcess refused(VARDELL_BACKEND_EXECUTABLE, database, cServerTestPassword,
                                  {"--max-connections", "0"});
    EXPECT_EQ(refused.Port(), 0);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::remove((database + suffix).c_str());
}

} // namespace
} // namespace vardell
