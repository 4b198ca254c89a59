// What a client can make the back end hold: request bodies are refused on the request's head
// (route, declared length, media type, bearer token) before any of the body is read, and slow or
// stalled connections neither starve the other clients nor stay open; an unforeseen failure is
// logged without the request's secrets.
#include "ServerFixture.h"

#include "remoting/TableShapes.h"

#include "cloud/CapturedLog.h"
#include "support/RawConnection.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string_view>
#include <thread>

namespace vardell {
namespace {

using namespace std::chrono_literals;

// The peak resident size of this process in kB, as the kernel keeps it.
long PeakResidentKb() {
    // The back end under test runs as a TBackend object inside the test process, so the process's
    // own figures cover its memory as well as the test's.
    std::ifstream status("/proc/self/status");
    std::string line;
    // The kernel writes this line as a label, blanks, a number and a unit. For "VmHWM:    51200
    // kB", dropping the six characters of the label leaves "    51200 kB"; stol skips the blanks
    // and stops at the unit, giving 51200.
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    // Returned when the file cannot be opened or has no such line. The callers assert that their
    // first reading is above 0, so this ends the test instead of spoiling a subtraction.
    return -1;
}

// Starts the peak resident size afresh from the present one.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers the digit, so without this flush the write would happen in the
    // destructor, after the result had been worked out, and a refusal by the kernel would go
    // unseen.
    clear.flush();
    return static_cast<bool>(clear);
}

class TLimitsTest : public TServerTest {
protected:
    // AHeaders must be empty or whole lines, each with its own line end, because the one added
    // here is the blank line that closes the head. "Content-Length: 10\r\n" thus ends as
    // "10\r\n\r\n"; without its own line end the head would stay unfinished and the back end would
    // go on waiting.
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
    // Several cases break more than one rule and so pin the order of the checks. A login over its
    // limit states no type and still expects 413, so length comes before type. The length of many
    // digits is a well-formed number near 1.2e29, beyond 64 bits, and must count as too large
    // (413), whereas "12ab" is malformed (400).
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
        {"a form to an entity route", "/privateapi/customers",
         token + "Content-Type: multipart/form-data; boundary=x\r\n" + length(1000), 415},
        {"a login that is no JSON", "/api/tokenauth/authenticate",
         "Content-Type: text/plain\r\n" + length(100), 415},
        {"a login of no stated type", "/api/tokenauth/authenticate", length(100), 415},
        {"JSON to the data service", "/bin", token + "Content-Type: application/json\r\n" + length(1000),
         415},
        {"two types", "/bin",
         token + "Content-Type: application/octet-stream\r\nContent-Type: application/json\r\n" +
             length(1000),
         415},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRawConnection connection(Backend->Port());
        ASSERT_TRUE(connection.Connected());
        // The head only: an answer must come without the body.
        ASSERT_TRUE(connection.Send(Head(test.Path, test.Headers)));
        const std::string answer = connection.ReadToClose(30s);
        EXPECT_EQ(StatusOf(answer), test.Status) << answer;
        // An interim 100 would invite the client to send a body the back end has already decided
        // to refuse. This matters most for the two cases that send an Expect header.
        EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << answer;
        // Closing is part of the refusal: on a kept connection, body bytes sent late would be read
        // as the start of the next request.
        EXPECT_TRUE(connection.Closed()) << "the connection was kept for a body never to be read";
    }
    // The refusals left the back end as it was.
    EXPECT_EQ(Fetch("PartCatalogue").size(), 0u);
}

TEST_F(TLimitsTest, AFormPostedToAnEntityRouteIsRefusedOnItsTypeStoresNothingAndIsLogged) {
    // Set up before the request, so that the refusal's log line falls within the capture.
    const TCapturedLog log;
    httplib::Client client("127.0.0.1", Backend->Port());
    // The fields are name, content, file name and content type. The client library writes the
    // multipart Content-Type header with its boundary itself, so the test sets none.
    const httplib::MultipartFormDataItems form = {{"companyName", "Glass & Co", "", ""}};
    const httplib::Result answer =
        client.Post("/privateapi/customers", {{"Authorization", "Bearer " + TokenA}}, form);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 415) << answer->body;
    const THttpAnswer list = SendToBackend(*Backend, "GET", "/privateapi/customers", {}, TokenA);
    ASSERT_EQ(list.Status, 200) << list.Body;
    EXPECT_EQ(nlohmann::json::parse(list.Body).at("count"), 0) << list.Body;
    // One line names the refusal, its route and the type.
    const std::string text = log.Text();
    size_t lines = 0;
    // Cuts out the log line around each mention of the type. On the very first line rfind gives
    // npos, and npos + 1 wraps to 0, so the cut starts at the text's beginning; the length, end -
    // npos - 1, wraps back to end. The counter counts mentions, so a line naming the type twice
    // would also fail the check for one.
    for (size_t at = text.find("multipart/form-data"); at != std::string::npos;
         at = text.find("multipart/form-data", at + 1)) {
        ++lines;
        const std::string line =
            text.substr(text.rfind('\n', at) + 1, text.find('\n', at) - text.rfind('\n', at) - 1);
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
        EXPECT_NE(line.find("POST /privateapi/customers"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1u) << text;
    EXPECT_EQ(text.find(TokenA), std::string::npos) << text;
}

TEST_F(TLimitsTest, EachRouteTakesABodyOfItsOwnTypeOnly) {
    const std::string token = "Authorization: Bearer " + TokenA + "\r\n";
    // Each fetch sealed anew, since a message is taken only once.
    const auto fetch = [] {
        return SealRequest(cMethodGetData, EncodeGetDataRequest({"PartCatalogue", {}}));
    };
    const std::string login = R"({"userNameOrEmailAddress":"alice","password":"pw-alice"})";
    const std::string customer = R"({"companyName":"Glass & Co"})";
    struct TCase {
        const char* Name;
        std::string Path;
        std::string Headers;
        std::string Body;
        int Status;
    };
    // The array calls fetch() three times, which gives each data service case a message of its
    // own. The one sent as JSON is a proper sealed message too, so its 415 can come from the
    // stated type alone.
    const TCase cases[] = {
        {"JSON with its character set", "/privateapi/customers",
         token + "Content-Type: application/json; charset=utf-8\r\n", customer, 200},
        {"JSON in capitals", "/privateapi/customers", token + "Content-Type: Application/JSON\r\n", customer,
         200},
        {"text to an entity route", "/privateapi/customers", token + "Content-Type: text/plain\r\n", customer,
         415},
        {"a login as JSON", "/api/tokenauth/authenticate", "Content-Type: application/json\r\n", login, 200},
        {"a login as a form", "/api/tokenauth/authenticate",
         "Content-Type: application/x-www-form-urlencoded\r\n", login, 415},
        {"the data service's bytes", "/bin", token + "Content-Type: application/octet-stream\r\n", fetch(),
         200},
        {"the data service's bytes of no stated type", "/bin", token, fetch(), 200},
        {"the data service's bytes as JSON", "/bin", token + "Content-Type: application/json\r\n", fetch(),
         415},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRawConnection connection(Backend->Port());
        // Head and body go out in one send, with the length taken from the body itself, so that
        // the media type is what differs between an accepted and a refused case.
        ASSERT_TRUE(connection.Send(
            Head(test.Path, test.Headers + "Content-Length: " + std::to_string(test.Body.size()) + "\r\n") +
            test.Body));
        EXPECT_EQ(StatusOf(connection.NextHead()), test.Status);
    }
    const THttpAnswer list = SendToBackend(*Backend, "GET", "/privateapi/customers", {}, TokenA);
    // Two of the three customer posts are accepted, the one with a character set and the one in
    // capitals. They carry the same company name and still count as two records, while the
    // text/plain post adds none.
    EXPECT_EQ(nlohmann::json::parse(list.Body).at("count"), 2) << list.Body;
}

TEST_F(TLimitsTest, AClientWaitingForLeaveToSendItsBodyIsGivenItOnceByTheBackEnd) {
    const std::string body = SealRequest(cMethodGetData, EncodeGetDataRequest({"PartCatalogue", {}}));
    const std::string login = R"({"userNameOrEmailAddress":"alice","password":"pw-alice"})";
    struct TCase {
        const char* Name;
        std::string Path;
        std::string Headers;
        std::string Body;
    };
    const TCase cases[] = {
        {"the data service", "/bin", "Authorization: Bearer " + TokenA + "\r\n", body},
        {"a login", "/api/tokenauth/authenticate", "Content-Type: application/json\r\n", login},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRawConnection connection(Backend->Port());
        ASSERT_TRUE(
            connection.Send(Head(test.Path, test.Headers + "Expect: 100-continue\r\nContent-Length: " +
                                                std::to_string(test.Body.size()) + "\r\n")));
        // The whole interim head is compared, so extra headers would fail too. The body is sent
        // after it has arrived, as a waiting client would do.
        EXPECT_EQ(connection.NextHead(), "HTTP/1.1 100 Continue\r\n\r\n");
        ASSERT_TRUE(connection.Send(test.Body));
        // The next head must be the final answer. Were leave given a second time, StatusOf would
        // see 100 here instead of 200.
        const std::string answer = connection.NextHead();
        EXPECT_EQ(StatusOf(answer), 200) << answer;
    }
}

TEST_F(TLimitsTest, RequestsSentAheadAreAnsweredInTurnUntilOneIsRefused) {
    // The length of 1 matches the single byte "x", so this request is complete and fails on its
    // content. Its end is known, which lets the connection carry on after the 400, unlike the
    // chunked request, whose refusal ends it.
    const std::string notJson = "POST /api/tokenauth/authenticate HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/json\r\nContent-Length: 1\r\n\r\nx";
    const std::string config = "GET /privateapi/getconfig HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string chunked = "POST /bin HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    TRawConnection connection(Backend->Port());
    // All at once; what follows the refused one would be its body, and is never taken for a request.
    ASSERT_TRUE(connection.Send(notJson + config + notJson + chunked + config));
    // Five requests are sent and four answers expected. The second config request, behind the
    // chunked one, must bring nothing, which the empty read after the loop confirms.
    for (const int status : {400, 200, 400, 411}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(StatusOf(connection.NextHead()), status);
    }
    EXPECT_EQ(connection.ReadToClose(30s), "");
    EXPECT_TRUE(connection.Closed());
}

TEST_F(TLimitsTest, AnUnforeseenFailureIsLoggedWithItsClassAndTextButNeitherBodyNorSecret) {
    struct TCase {
        const char* Name;
        const char* Table;
        std::string Method;
        std::string Path;
        std::string Body;
        std::vector<std::string> Unlogged;
    };
    const TCase cases[] = {
        {"a session looked up", "UserSession", "GET", "/privateapi/customers", "", {TokenA}},
        {"a user looked up",
         "User",
         "POST",
         "/api/tokenauth/authenticate",
         R"({"userNameOrEmailAddress":"name-4711","password":"secret-4711"})",
         {"name-4711", "secret-4711"}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // With its table gone under another name, the back end's query fails with a database error
        // that no request check foresees. The missing table's name is then looked for in the
        // logged text.
        Db().Execute(std::string("ALTER TABLE \"") + test.Table + "\" RENAME TO \"Gone\"");
        const TCapturedLog log;
        const THttpAnswer answer = SendToBackend(*Backend, test.Method, test.Path, test.Body, TokenA);
        EXPECT_EQ(answer.Status, 500);
        EXPECT_EQ(answer.Body, "Internal server error");
        const std::string text = log.Text();
        EXPECT_NE(text.find("vardell::EBackendDatabaseError: "), std::string::npos) << text;
        EXPECT_NE(text.find(test.Table), std::string::npos) << text;
        for (const std::string& secret : test.Unlogged)
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        // The table must get its name back before the next turn, which renames another table to
        // the same "Gone". The checks above are EXPECTs, which do not leave the test, so a failed
        // one still reaches this line.
        Db().Execute(std::string("ALTER TABLE \"Gone\" RENAME TO \"") + test.Table + "\"");
    }
}

TEST_F(TLimitsTest, AnUnauthenticatedBodyIsNotHeldInMemory) {
    // The body is three times the allowed growth, 98304 kB against 32768 kB, so holding it whole
    // would clearly show, while ordinary allocations by the test and the back end have room.
    constexpr size_t cBodySize = size_t(96) * 1024 * 1024;
    constexpr long cAllowedGrowthKb = 32 * 1024;
    // The reset must come before the first reading. Otherwise a higher peak left by earlier work
    // in this process would be the starting point and could hide the growth.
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
    // Send fails once the back end has dropped the connection, which ends the loop early. If it is
    // never dropped, the loop stops after 1536 chunks of 64 KiB, the full 96 MiB.
    while (sent < cBodySize && connection.Send(chunk))
        sent += chunk.size();
    const std::string answer = connection.ReadToClose(30s);
    // An empty answer is accepted: closing a socket with unread data can reset the connection and
    // discard an answer already on its way. When one does arrive it must be 413, although no token
    // was sent, so the length is judged before the token.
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
    // Each line is 21 bytes, so the loop stops at 3121 lines, 65541 bytes. Ending on a whole line
    // matters, since the chunk is sent over and over and its copies must join into well-formed
    // header lines.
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
        // Reset for each case, so that the first flood's peak does not raise the second one's
        // starting point. The chunks were built before this and are not counted as growth.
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
    // Checks the premise first: if the sealed message outgrew the limit, a refusal further down
    // would say nothing about messages of a permitted size.
    ASSERT_LT(SealRequest(cMethodUpdateData, arguments).size(), cDataServiceBodyLimit);
    const TDADeltaResult result = Update(Delta("CustomReport", {Insert(1, row)}));
    EXPECT_FALSE(result.Refused) << result.RefusalText;
    const std::vector<TDARow> rows = Fetch("CustomReport");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(FieldOf("CustomReport", rows[0], "ReportData"), TDAValue::Text(layout));
}

// Connections that send their head a line at a time until Stop (or a deadline well past any
// test's need).
class TSlowPeers {
public:
    // The connections are opened and their request lines sent before the thread starts. The vector
    // does not change after that, so the thread and AllConnected can both walk it without a lock.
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
                // Ten naps of 50 ms put about half a second between header lines, yet the stop
                // flag is seen within about one nap, which keeps the destructor's join short.
                for (int wait = 0; wait < 10 && !FStop; ++wait)
                    std::this_thread::sleep_for(50ms);
            }
        });
    }
    // The flag must be set before the join, or the join would last until the thread's own
    // deadline. Joining here, before the members are destroyed, keeps the connections alive while
    // the thread uses them; destroying a thread still joinable would end the process.
    ~TSlowPeers() {
        FStop = true;
        FThread.join();
    }
    // The thread's lambda holds this object's address, so the object must stay where it was made.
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
    // Run on a thread of its own so that the wait can be timed. The future is declared after the
    // slow peers and is destroyed before them, and its destructor waits for the login to finish,
    // even when the assertion below has failed.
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
    // The two texts stall at different stages: the first after the request line, with the head
    // unfinished, the second inside the body, with 1 of 100 promised bytes sent.
    for (const char* sent :
         {"POST /bin HTTP/1.1\r\n", "POST /api/tokenauth/authenticate HTTP/1.1\r\n"
                                    "Content-Type: application/json\r\nContent-Length: 100\r\n\r\n{"}) {
        SCOPED_TRACE(sent);
        TRawConnection connection(backend.Port());
        ASSERT_TRUE(connection.Connected());
        ASSERT_TRUE(connection.Send(sent));
        // The wait of 20 s is a hundred times the 200 ms time-out, so a slow machine does not fail
        // the test, while a connection kept open still ends the read.
        connection.ReadToClose(20s);
        EXPECT_TRUE(connection.Closed()) << "the stalled connection was kept";
    }
    backend.Stop();
}

TEST(TBackendConnectionTest, AHeadThatTricklesInIsCutAtItsDeadline) {
    TBackendOptions options;
    options.EnvelopePassword = cServerTestPassword;
    // Only the limit on the whole head is shortened; the read time-out keeps its default, so a
    // drop is down to the head's deadline.
    options.HeadTimeout = 500ms;
    TBackend backend(options);
    backend.Start();
    TRawConnection connection(backend.Port());
    ASSERT_TRUE(connection.Connected());
    ASSERT_TRUE(connection.Send("POST /api/tokenauth/authenticate HTTP/1.1\r\n"));
    // A header line well within each read's time-out, the head as a whole never done.
    bool dropped = false;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    // Each turn sends one line and then watches for the close for up to 100 ms, so about five
    // lines go out before the 500 ms are over. A failed send already proves the drop and skips the
    // watch. If the connection is kept, the loop gives up after 15 s with dropped still false.
    for (int line = 0; !dropped && std::chrono::steady_clock::now() < deadline; ++line)
        dropped =
            !connection.Send("X-Slow-" + std::to_string(line) + ": 1\r\n") || connection.ClosedWithin(100ms);
    EXPECT_TRUE(dropped) << "the connection was kept while its head trickled in";
    backend.Stop();
}

} // namespace
} // namespace vardell
