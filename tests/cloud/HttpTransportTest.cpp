// The REST transport against scripted loopback servers: what each status of an answer gives,
// the transport failures, the request as it goes out (address, headers, body) and where a
// bearer token may go.

#include "cloud/LoopbackHttpServer.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"

#include "core/BearerTarget.h"
#include "core/Errors.h"
#include "core/HttpErrors.h"
#include "core/ResourceStrings.h"

#include "support/ScopedEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

namespace vardell {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct TTransport {
    std::shared_ptr<TQvHttpClient> Client = std::make_shared<TQvHttpClient>();
    THttp Http{Client};
};

// The header lines of a raw request, without the request line.
// AText compressed as a gzip stream (AGzip) or a zlib stream (deflate).
std::string Compressed(const std::string& AText, bool AGzip) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, AGzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(compressBound(static_cast<uLong>(AText.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AText.data()));
    stream.avail_in = static_cast<uInt>(AText.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

template <typename E>
bool IsA(const std::exception& AException) {
    return dynamic_cast<const E*>(&AException) != nullptr;
}

} // namespace

// ---- The status of an answer ----------------------------------------------------------------

TEST(HttpTransportStatus, OnlyTwoHundredIsSuccessAndEveryOtherStatusRaisesItsClass) {
    TNoProxy noProxy;
    struct TCase {
        int Status;
        const char* Reason;
        std::string Body;
        bool (*IsExpectedClass)(const std::exception&);
        std::string Message;
    };
    const std::string loginFailed =
        R"({"error":{"message":"Invalid user name or password","code":0,"details":"Error 404"}})";
    const TCase cases[] = {
        {201, "Made It", "{}", &IsA<EHttpUnknownError>, "HTTP Status: (201) Made It"},
        {204, "Nothing To Say", "", &IsA<EHttpUnknownError>, "HTTP Status: (204) Nothing To Say"},
        {400, "Bad Request", "{}", &IsA<EHttp400BadRequest>, rsHttpBadRequest},
        {401, "Unauthorized", "{}", &IsA<EHttp401Unauthorised>, rsHttpUnauthorised},
        {403, "Forbidden", "{}", &IsA<EHttp403Forbidden>, rsHttpForbidden},
        {404, "Not Found", "{}", &IsA<EHttp404NotFound>, rsHttpNotFound},
        {409, "Conflict", "{}", &IsA<EHttp409Conflict>, rsHttpConflict},
        {419, "Session Expired", "{}", &IsA<EHttp419SessionExpired>, rsHttpSessionExpired},
        {500, "Internal Server Error", loginFailed, &IsA<EHttp500InvalidLogin>,
         "Invalid user name or password"},
        {500, "Internal Server Error", R"({"error":{"message":"disk full"}})", &IsA<EHttp500ServerError>,
         rsHttpServerError},
        {503, "Service Unavailable", "", &IsA<EHttp503MaintenanceMode>, rsHttpMaintenance},
        {418, "Short And Stout", "", &IsA<EHttpUnknownError>, "HTTP Status: (418) Short And Stout"},
        // An error answer whose body cannot be read is still a failure of its status.
        {422, "Unprocessable Entity", "not json", &IsA<EHttp422InvalidEntityError>, "Validation Error"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.Status) + " " + test.Body);
        TLoopbackHttpServer server(
            [&](const std::string&) { return RawAnswer(test.Status, test.Reason, test.Body); });
        TTransport transport;
        try {
            transport.Http.Get(server.Url("/privateapi/jobs"));
            ADD_FAILURE() << "no exception";
        } catch (const EHttpException& e) {
            EXPECT_TRUE(test.IsExpectedClass(e)) << typeid(e).name();
            EXPECT_EQ(e.Message(), test.Message);
        }
        EXPECT_EQ(transport.Http.TransferredData(), "");
    }
}

TEST(HttpTransportStatus, TwoHundredKeepsTheBodyAndAFailureLaterLeavesItThere) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string& ARequest) {
        if (ARequest.starts_with("GET /good "))
            return RawAnswer(200, "OK", R"({"id":7,"name":"Shower"})", "Content-Type: application/json\r\n");
        return RawAnswer(404, "Not Found", "{}");
    });
    TTransport transport;
    transport.Http.Get(server.Url("/good"));
    EXPECT_EQ(transport.Http.TransferredData(), R"({"id":7,"name":"Shower"})");
    EXPECT_THROW(transport.Http.Get(server.Url("/bad")), EHttp404NotFound);
    EXPECT_EQ(transport.Http.TransferredData(), R"({"id":7,"name":"Shower"})");
}

TEST(HttpTransportStatus, TheBodiesOf422And426AreReadIntoTheirExceptions) {
    TNoProxy noProxy;
    const std::string invalid = R"({"message":"The entity is invalid","errors":[)"
                                R"({"propertyName":"JobName","errorMessage":"A job needs a name"},)"
                                R"({"propertyName":"StatusId","errorMessage":"Choose a status"}]})";
    const std::string update =
        R"({"message":"Please install the new version","downloadUrl":"https://downloads.vardell.example/setup"})";
    TLoopbackHttpServer server([&](const std::string& ARequest) {
        if (ARequest.starts_with("PUT "))
            return RawAnswer(422, "Unprocessable Entity", invalid);
        return RawAnswer(426, "Upgrade Required", update);
    });
    TTransport transport;
    transport.Http.SetPostData("{}");
    try {
        transport.Http.Put(server.Url("/privateapi/jobs"));
        ADD_FAILURE() << "no exception";
    } catch (const EHttp422InvalidEntityError& e) {
        std::vector<std::string> names;
        for (const auto& error : e.InvalidEntity()->Errors())
            names.push_back(error->PropertyName());
        EXPECT_THAT(names, ::testing::ElementsAre("JobName", "StatusId"));
        EXPECT_THAT(e.Message(), HasSubstr("A job needs a name\rChoose a status"));
    }
    try {
        transport.Http.Get(server.Url("/privateapi/getconfig"));
        ADD_FAILURE() << "no exception";
    } catch (const EHttp426UpdateRequired& e) {
        EXPECT_EQ(e.Message(), "Please install the new version");
        EXPECT_EQ(e.DownloadURL(), "https://downloads.vardell.example/setup");
    }
}

TEST(HttpTransportStatus, ARedirectIsNotFollowed) {
    TNoProxy noProxy;
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        TLoopbackHttpServer server([&](const std::string& ARequest) {
            if (ARequest.starts_with("GET /elsewhere "))
                return RawAnswer(200, "OK", "followed");
            return RawAnswer(status, "Gone Elsewhere", "", "Location: /elsewhere\r\n");
        });
        TTransport transport;
        try {
            transport.Http.Get(server.Url("/start"));
            ADD_FAILURE() << "no exception";
        } catch (const EHttpUnknownError& e) {
            EXPECT_EQ(e.Message(), "HTTP Status: (" + std::to_string(status) + ") Gone Elsewhere");
        }
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(transport.Http.TransferredData(), "");
    }
}

// ---- Transport failures ---------------------------------------------------------------------

TEST(HttpTransportFailure, AServerThatNeverAnswersTimesOut) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return std::string(); });
    TTransport transport;
    transport.Client->SetTimeouts({15000, 1});
    try {
        transport.Http.Get(server.Url("/privateapi/jobs"));
        FAIL() << "the request returned";
    } catch (const EHttp12002ConnectionTimedOut& e) {
        EXPECT_EQ(e.Message(), rsHttpTimedOut);
    }
    EXPECT_EQ(server.Connections(), 1);
}

TEST(HttpTransportFailure, ARefusedConnectionAndAnUnknownHostRaiseTheirClasses) {
    TNoProxy noProxy;
    TTransport transport;
    try {
        transport.Http.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/privateapi/jobs");
        ADD_FAILURE() << "the request returned";
    } catch (const EHttp12029ConnectionCouldNotBeEstablished& e) {
        EXPECT_EQ(e.Message(), rsHttpCouldNotConnect);
    }
    try {
        transport.Http.Get("http://rest.vardell-test.invalid/privateapi/jobs");
        ADD_FAILURE() << "the request returned";
    } catch (const EHttp12007HostNotFound& e) {
        EXPECT_EQ(e.Message(), rsHttpHostNotFound);
    }
}

TEST(HttpTransportFailure, AnyOtherFailureKeepsTheLibrarysText) {
    TNoProxy noProxy;
    // Bytes that are no HTTP answer at all.
    TLoopbackHttpServer server([](const std::string&) { return std::string("\x01\x02 nonsense\r\n\r\n"); });
    TTransport transport;
    try {
        transport.Http.Get(server.Url("/"));
        FAIL() << "the request returned";
    } catch (const EHttpException& e) {
        EXPECT_TRUE(IsA<EHttpUnknownError>(e)) << typeid(e).name();
        EXPECT_FALSE(e.Message().empty());
        EXPECT_THAT(e.Message(), Not(HasSubstr("HTTP Status")));
    }
    // An unsupported scheme never leaves the client.
    EXPECT_THROW(transport.Http.Get("ftp://127.0.0.1/file"), EHttpUnknownError);
}

// ---- The request as it goes out -------------------------------------------------------------

TEST(HttpTransportRequest, EscapeUrlReplacesSpacesAndQuotesOnly) {
    EXPECT_EQ(EscapeUrl("jobs?filter=name eq 'O\"Brien'"), "jobs?filter=name%20eq%20%27O%22Brien%27");
    EXPECT_EQ(EscapeUrl("jobs/a%20b?x=%27&y=ü#z"), "jobs/a%20b?x=%27&y=ü#z");
    EXPECT_EQ(EscapeUrl(""), "");
}

TEST(HttpTransportRequest, TheAddressGoesOutEscaped) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return RawAnswer(200, "OK", "[]"); });
    TTransport transport;
    transport.Http.Get(server.Url("/privateapi/jobs?filter=it's a \"test\"&page=%20"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(
        server.Requests()[0],
        ::testing::StartsWith("GET /privateapi/jobs?filter=it%27s%20a%20%22test%22&page=%20 HTTP/1.1\r\n"));
}

TEST(HttpTransportRequest, EachVerbSendsItsMethodAndOnlyPostAndPutABodyAsUtf8) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return RawAnswer(200, "OK", "{}"); });
    TTransport transport;
    const std::string text = "{\"name\":\"Größe ✓ 日本\"}";
    transport.Http.SetPostData(text);
    transport.Http.Post(server.Url("/p"));
    transport.Http.Put(server.Url("/u"));
    transport.Http.Get(server.Url("/g"));
    transport.Http.Delete(server.Url("/d"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_THAT(requests[0], ::testing::StartsWith("POST /p "));
    EXPECT_EQ(BodyOf(requests[0]), text);
    EXPECT_THAT(HeadOf(requests[0]), HasSubstr("Content-Length: " + std::to_string(text.size()) + "\r\n"));
    EXPECT_THAT(requests[1], ::testing::StartsWith("PUT /u "));
    EXPECT_EQ(BodyOf(requests[1]), text);
    EXPECT_THAT(requests[2], ::testing::StartsWith("GET /g "));
    EXPECT_EQ(BodyOf(requests[2]), "");
    EXPECT_THAT(requests[3], ::testing::StartsWith("DELETE /d "));
    EXPECT_EQ(BodyOf(requests[3]), "");
    EXPECT_THAT(HeadOf(requests[3]), Not(HasSubstr("Content-Length")));
}

TEST(HttpTransportRequest, ACompressedAnswerArrivesDecompressed) {
    TNoProxy noProxy;
    std::string design = "{\"design\":\"";
    for (int i = 0; i < 2000; ++i)
        design += "<Panel Width=\"900\" Height=\"2000\"/>";
    design += "\",\"note\":\"Größe\"}";
    for (const bool gzip : {true, false}) {
        SCOPED_TRACE(gzip ? "gzip" : "deflate");
        const std::string packed = Compressed(design, gzip);
        ASSERT_LT(packed.size(), design.size() / 10);
        TLoopbackHttpServer server([&](const std::string&) {
            return RawAnswer(
                200, "OK", packed,
                std::string("Content-Type: application/json; charset=utf-8\r\nContent-Encoding: ") +
                    (gzip ? "gzip" : "deflate") + "\r\n");
        });
        TTransport transport;
        transport.Http.Get(server.Url("/privateapi/jobs/1"));
        EXPECT_EQ(transport.Http.TransferredData(), design);
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_THAT(HeadOf(server.Requests()[0]), HasSubstr("\r\nAccept-Encoding: gzip, deflate\r\n"));
    }
}

TEST(HttpTransportRequest, HeadersStaySetButTheBearerGoesWithOneRequestOnly) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return RawAnswer(200, "OK", "{}"); });
    TTransport transport;
    transport.Http.SetHeaderValue("Content-Type", "application/json");
    transport.Http.SetHeaderValue("ClientVersion", "1.2.3.4");
    transport.Http.SetHeaderValue("Abp.TenantId", "1");
    transport.Http.SetHeaderValue("Authorization", "Bearer first-token");
    EXPECT_EQ(transport.Http.GetHeaderValue("clientversion"), "1.2.3.4");
    EXPECT_EQ(transport.Http.GetHeaderValue("Authorization"), "Bearer first-token");
    transport.Http.Get(server.Url("/with"));
    // The next request sets no bearer: the one before is not sent again.
    transport.Http.SetHeaderValue("Abp.TenantId", "2");
    transport.Http.Get(server.Url("/without"));
    transport.Http.SetHeaderValue("Authorization", "Bearer second-token");
    transport.Http.Get(server.Url("/again"));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::string first = HeadOf(requests[0]);
    EXPECT_THAT(first, HasSubstr("\r\nContent-Type: application/json\r\n"));
    EXPECT_THAT(first, HasSubstr("\r\nClientVersion: 1.2.3.4\r\n"));
    EXPECT_THAT(first, HasSubstr("\r\nAbp.TenantId: 1\r\n"));
    EXPECT_THAT(first, HasSubstr("\r\nAuthorization: Bearer first-token\r\n"));
    const std::string second = HeadOf(requests[1]);
    EXPECT_THAT(second, HasSubstr("\r\nContent-Type: application/json\r\n"));
    EXPECT_THAT(second, HasSubstr("\r\nClientVersion: 1.2.3.4\r\n"));
    EXPECT_THAT(second, HasSubstr("\r\nAbp.TenantId: 2\r\n"));
    EXPECT_THAT(second, Not(HasSubstr("Authorization")));
    EXPECT_THAT(HeadOf(requests[2]), HasSubstr("\r\nAuthorization: Bearer second-token\r\n"));
    EXPECT_THAT(HeadOf(requests[2]), Not(HasSubstr("first-token")));
    EXPECT_EQ(transport.Http.GetHeaderValue("Authorization"), "");
    EXPECT_EQ(transport.Http.GetHeaderValue("ClientVersion"), "1.2.3.4");
}

// ---- Where a bearer token may go ------------------------------------------------------------

TEST(HttpBearerTarget, TheAddressCheckReadsTheHostAsTheLibraryDoes) {
    struct TCase {
        const char* Url;
        bool MayCarryToken;
        bool PlainHttp;
    };
    const TCase cases[] = {
        {"https://api.vardell.example/api", true, false},
        {"http://127.0.0.1:8080/api", true, true},
        {"http://user@localhost:80/api", true, true},
        {"http://[::1]/api", true, true},
        {"127.0.0.1:8080/api", true, true},
        {"ftp.vardell.example/file", false, false}, // a guessed ftp address
        {"http://api.vardell.example/api", false, true},
        {"http://api.vardell.example#@127.0.0.1/", false, true},
        {"http://api.vardell.example?@127.0.0.1/", false, true},
        {"http://api.vardell.example\\@127.0.0.1/", false, false},
        {"http://api.vardell.example%40127.0.0.1/", false, false},
        {"http://local host/", false, false},
        {"http://[::1/api", false, false},
        {"http://[::1]x/api", false, false},
        {"http://127.0.0.1:8080@api.vardell.example/", false, true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Url);
        EXPECT_EQ(BearerTokenMayGoTo(test.Url), test.MayCarryToken);
        EXPECT_EQ(IsPlainHttpUrl(test.Url), test.PlainHttp);
    }
    EXPECT_TRUE(IsLoopbackHost("127.9.9.9"));
    EXPECT_TRUE(IsLoopbackHost("LOCALHOST"));
    EXPECT_TRUE(IsLoopbackHost("::1"));
    EXPECT_FALSE(IsLoopbackHost("126.0.0.1"));
    EXPECT_FALSE(IsLoopbackHost("localhost.vardell.example"));
}

TEST(HttpBearerTarget, ABearerOverPlainHttpToAnotherComputerIsRefusedBeforeAnythingIsSent) {
    TNoProxy noProxy;
    // Every plain http request goes through this "proxy", so it sees whatever the client sends.
    TLoopbackHttpServer proxy([](const std::string&) { return RawAnswer(200, "OK", "{}"); });
    TScopedEnv viaProxy("http_proxy", proxy.Url(""));
    TScopedEnv noProxyList("no_proxy", nullptr);
    TScopedEnv noProxyListUpper("NO_PROXY", nullptr);
    const std::string address = "http://api.vardell.example/privateapi/jobs";
    TTransport transport;
    transport.Http.SetHeaderValue("Authorization", "Bearer secret-token");
    try {
        transport.Http.Get(address);
        FAIL() << "the token was sent";
    } catch (const EHttpInsecureAddress& e) {
        EXPECT_THAT(e.Message(), HasSubstr("'" + address + "'"));
    }
    EXPECT_EQ(proxy.Connections(), 0);

    // Without a bearer the same request does go out, which shows that the refusal is the
    // client's own.
    transport.Http.Get(address);
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_THAT(proxy.Requests()[0], HasSubstr("api.vardell.example"));
    EXPECT_THAT(proxy.Requests()[0], Not(HasSubstr("secret-token")));
}

TEST(HttpBearerTarget, ABearerOverPlainHttpToThisComputerGoesStraightThereNotThroughAProxy) {
    TNoProxy noProxy;
    TLoopbackHttpServer proxy([](const std::string&) { return RawAnswer(200, "OK", "proxy"); });
    TLoopbackHttpServer server([](const std::string&) { return RawAnswer(200, "OK", "server"); });
    TScopedEnv viaProxy("http_proxy", proxy.Url(""));
    TScopedEnv noProxyList("no_proxy", nullptr);
    TScopedEnv noProxyListUpper("NO_PROXY", nullptr);
    TTransport transport;
    transport.Http.SetHeaderValue("Authorization", "Bearer secret-token");
    transport.Http.Get(server.Url("/privateapi/jobs"));
    EXPECT_EQ(transport.Http.TransferredData(), "server");
    EXPECT_EQ(proxy.Connections(), 0);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], HasSubstr("Authorization: Bearer secret-token\r\n"));
}

} // namespace vardell
