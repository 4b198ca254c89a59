// The client transport of the data service: the HTTP channel with its time-outs and headers,
// the sealed message exchange of the remote service, and the mapping of channel failures to
// the program's errors, against the local back end and small HTTP servers of the tests' own.

#include "data_access/DataChannel.h"
#include "data_access/BackendFixture.h"
#include "data_access/DataAccessErrors.h"
#include "data_access/udtmDACloudService.h"
#include "server/ServerTables.h"

#include "remoting/Message.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableShapes.h"

#include "core/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <typeinfo>

namespace vardell {

namespace {

using ::testing::HasSubstr;

// The full text for errNoConnection. The tests compare it whole, so a change of wording or of the
// carriage returns in the program has to be made here too.
constexpr const char* cNoConnectionMessage =
    "Error 906: Unable to connect to the Server.\r\rPlease try again, if this persists please contact "
    "support.\r\rThe program will now close.";

// An error taken apart into values, so that a test can check it after the exception object is
// gone.
struct TRaised {
    int Code = 0;
    std::string Message;
    bool NoConnection = false;  // an EkwNoConnectionError
    bool RemoteAdapter = false; // an EkwRemoteDataAdapterError
};

// What AAction raised as the program's coded error; any other exception fails the test.
TRaised CaptureCodedError(const std::function<void()>& AAction) {
    // Catches the base class and finds the closer type with dynamic_cast on the pointer, which
    // gives null when it does not fit. Both flags can be true for the same error.
    try {
        AAction();
    } catch (const EkwError& e) {
        return {e.ErrorCode(), e.Message(), dynamic_cast<const EkwNoConnectionError*>(&e) != nullptr,
                dynamic_cast<const EkwRemoteDataAdapterError*>(&e) != nullptr};
    }
    // Reached when AAction returned normally; the result then has Code 0 and both flags false.
    ADD_FAILURE() << "no coded error was raised";
    return {};
}

// A plain HTTP server on a free loopback port that runs the test's handler for POST "/bin".
// A handler may wait for Release(), which the server also calls before it stops.
class TLocalHttpServer {
public:
    // The port is bound before the thread starts, so Url() is right as soon as the constructor
    // returns. AHandler runs on the server's threads, so what it shares with the test needs a lock
    // or an order that keeps the two apart.
    explicit TLocalHttpServer(httplib::Server::Handler AHandler) {
        FServer.Post("/bin", std::move(AHandler));
        FPort = FServer.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServer.listen_after_bind(); });
    }
    // The order matters. A handler still waiting has to be let go first, or stopping and joining
    // would last until its 10 seconds are over; join() can return only after stop() has ended the
    // listening loop.
    ~TLocalHttpServer() {
        Release();
        FServer.stop();
        FThread.join();
    }
    TLocalHttpServer(const TLocalHttpServer&) = delete;
    TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(FPort) + "/bin"; }

    // Blocks the calling handler until released (at most 10 s).
    void WaitForRelease() {
        std::unique_lock lock(FLock);
        // The condition is checked before waiting, so a Release() that came earlier is not missed,
        // and a wake-up without cause does not end the wait.
        FReleasedSignal.wait_for(lock, std::chrono::seconds(10), [this] { return FReleased; });
    }
    // Releases for good: FReleased does not go back to false, so later handlers do not wait at all
    // and a second call does no harm.
    void Release() {
        {
            std::lock_guard lock(FLock);
            FReleased = true;
        }
        FReleasedSignal.notify_all();
    }

private:
    httplib::Server FServer;
    int FPort = 0;
    std::thread FThread;
    std::mutex FLock;
    std::condition_variable FReleasedSignal;
    // Guarded by FLock, since the test's thread writes it and a handler's thread reads it.
    bool FReleased = false;
};

// What the tests' own server saw of one request.
struct TSeenRequest {
    std::string ContentType;
    // Kept apart from the value, because get_header_value() gives "" both for a missing header and
    // for an empty one.
    bool HasAuthorization = false;
    std::string Authorization;
    TRemoteRequest Request;
    // Filled while the request is opened. Its Nonce is what an answer must be bound to for the
    // client to accept it.
    TEnvelopeInfo Envelope;
};

} // namespace

// ---- The channel failure handler -------------------------------------------------------------

struct TChannelFailureCase {
    const char* Name;
    std::function<void()> Raise; // raises the failure the handler is given
    int Code;
    std::string Message;
};

class ChannelFailureMapping : public ::testing::TestWithParam<TChannelFailureCase> {};

// Raises the failure and hands it to the module's handler the way the channel would, as a plain
// std::exception. The handler must throw; if it returned, CaptureCodedError() would report that no
// coded error came.
TEST_P(ChannelFailureMapping, MapsTheFailureToItsCodedError) {
    const TChannelFailureCase& c = GetParam();
    TRaised raised = CaptureCodedError([&] {
        try {
            c.Raise();
        } catch (const std::exception& e) {
            TdtmDACloudService::ClientChannelException(e);
        }
    });
    EXPECT_EQ(raised.Code, c.Code);
    EXPECT_EQ(raised.Message, c.Message);
    EXPECT_TRUE(raised.RemoteAdapter);
    // Both codes arrive as remote data adapter errors, but only errNoConnection has the class that
    // tells the program its connection is gone.
    EXPECT_EQ(raised.NoConnection, c.Code == errNoConnection);
}

// The rules the cases fix: a transport error means no connection whatever its text; otherwise
// "timeout" in the text is enough in any case of letters, and so is "No connection available"
// exactly as written. The rest gives 999 with the original text. "it timed out" does not contain
// "timeout" and so falls under 999, and a server exception shows its message without its class
// name.
INSTANTIATE_TEST_SUITE_P(
    DataChannel, ChannelFailureMapping,
    ::testing::Values(
        TChannelFailureCase{"TimeoutCapitalised", [] { throw EkwException("Read Timeout on socket"); },
                            errNoConnection, cNoConnectionMessage},
        TChannelFailureCase{"TimeoutUpperCase", [] { throw EEnvelopeError("CONNECTION TIMEOUT"); },
                            errNoConnection, cNoConnectionMessage},
        TChannelFailureCase{"NoConnectionAvailable",
                            [] { throw EkwException("Error: No connection available (pool)"); },
                            errNoConnection, cNoConnectionMessage},
        TChannelFailureCase{"TransportErrorOfAnyText", [] { throw ETransportError("HTTP status 502"); },
                            errNoConnection, cNoConnectionMessage},
        TChannelFailureCase{"OtherTextGives999WithIt",
                            [] { throw EkwException("The answer could not be opened."); }, errRemoteChannel,
                            "Error 999: The answer could not be opened."},
        TChannelFailureCase{"ServerExceptionGives999",
                            [] { throw ERemoteServerError("EDAException", "Bad table"); }, errRemoteChannel,
                            "Error 999: Bad table"},
        // "No connection available" is matched as written, not folded.
        TChannelFailureCase{"NoConnectionLowerCaseIsNotMatched",
                            [] { throw EkwException("no connection available"); }, errRemoteChannel,
                            "Error 999: no connection available"},
        TChannelFailureCase{"TimedOutIsNotTimeout", [] { throw EkwException("it timed out"); },
                            errRemoteChannel, "Error 999: it timed out"}),
    [](const ::testing::TestParamInfo<TChannelFailureCase>& AInfo) { return AInfo.param.Name; });

// ---- The stack the data module builds ----------------------------------------------------------

TEST(DataModule, BuildsTheMainConnectionsStack) {
    // Has to come first, because the module takes the password when it is constructed.
    SetEnvelopePassword(cTestEnvelopePassword);
    TdtmDACloudService module;
    // Milliseconds: 100 seconds to connect, 120 for the request and 60 for the HTTP request.
    EXPECT_EQ(module.ClientChannel.Timeouts.ConnectTimeout, 100000);
    EXPECT_EQ(module.ClientChannel.Timeouts.RequestTimeout, 120000);
    EXPECT_EQ(module.ClientChannel.Timeouts.HTTPRequestTimeout, 60000);
    EXPECT_TRUE(module.ClientChannel.TargetUrl.empty());
    ASSERT_EQ(module.ROMessage.Envelopes.size(), 1u);
    // Compares the pointers, so the message must use the very envelope that the module exposes and
    // not an equal second one.
    EXPECT_EQ(module.ROMessage.Envelopes[0], module.ROAESEncryptionEnvelope);
    EXPECT_EQ(module.ROAESEncryptionEnvelope->EnvelopeMarker(), "AES");
    EXPECT_EQ(module.RemoteService.ServiceName, "DataService");
    EXPECT_EQ(module.RemoteService.Channel, &module.ClientChannel);
    EXPECT_EQ(module.RemoteService.Message, &module.ROMessage);
    EXPECT_EQ(module.RemoteDataAdapter.RemoteService, &module.RemoteService);
    EXPECT_EQ(module.RemoteDataAdapter.DataStreamer, &module.DataStreamer);
    EXPECT_TRUE(module.RemoteDataAdapter.OnGenerateRecordMessage);

    // The channel's token comes from the session.
    SetSessionTokenSource([] { return std::string("session-token"); });
    // The source was set after the module was built, so the channel must look it up when a token
    // is needed and not keep what it found at construction.
    ASSERT_TRUE(module.ClientChannel.AccessTokenSource);
    EXPECT_EQ(module.ClientChannel.AccessTokenSource(), "session-token");
    SetSessionTokenSource(nullptr);
}

TEST(DataModule, EachMessageHasAClientIdentityOfItsOwn) {
    TBinMessage first;
    TBinMessage second;
    // The form of a random UUID in braces and capitals; the 4 that opens the third group is its
    // version digit.
    EXPECT_THAT(first.ClientID, ::testing::MatchesRegex(
                                    R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}\})"));
    EXPECT_NE(first.ClientID, second.ClientID);
}

// ---- The message exchange against a server of the test's own ---------------------------------

class RemoteServiceExchange : public ::testing::Test {
protected:
    // The server's side of the exchange. The client seals with an envelope object of its own in
    // Message, so the two have only the password in common.
    TAesEnvelope Envelope{cTestEnvelopePassword};
    // Guards Seen, which the server's thread writes and the test reads.
    std::mutex SeenLock;
    TSeenRequest Seen;
    // How the server answers an opened request.
    std::function<void(const TSeenRequest&, httplib::Response&)> Answer;

    // Declared after the envelope, the lock, Seen and Answer, so it is destroyed before them. Its
    // destructor joins the server's thread, and no handler can then use a member that is already
    // gone.
    std::unique_ptr<TLocalHttpServer> Server;
    THttpDataChannel Channel;
    TBinMessage Message;
    TRemoteService Service;

    void SetUp() override {
        Server = std::make_unique<TLocalHttpServer>(
            [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
                TSeenRequest seen;
                seen.ContentType = ARequest.get_header_value("Content-Type");
                seen.HasAuthorization = ARequest.has_header("Authorization");
                seen.Authorization = ARequest.get_header_value("Authorization");
                try {
                    // Opens the request as the back end would and notes the envelope's details on
                    // the way; the nonce among them is needed to seal a matching answer.
                    seen.Request = DecodeRequest(Envelope.Open(ARequest.body, {}, &seen.Envelope));
                } catch (const std::exception& e) {
                    // A request that does not open gets a 400, so the client fails with an HTTP
                    // status and the test does not hang or lose the reason.
                    AResponse.status = 400;
                    AResponse.set_content(e.what(), "text/plain");
                    return;
                }
                {
                    std::lock_guard lock(SeenLock);
                    // Stored before the answer goes out, so the request is there to be checked
                    // once Call() has returned.
                    Seen = seen;
                }
                // Runs outside the lock. Each test must set Answer before its first call, since
                // calling an empty function throws.
                Answer(seen, AResponse);
            });
        Channel.TargetUrl = Server->Url();
        Channel.Timeouts = {5000, 10000, 10000};
        Message.Envelopes.push_back(std::make_shared<TAesEnvelope>(cTestEnvelopePassword));
        Service.Channel = &Channel;
        Service.Message = &Message;
    }

    void AnswerWith(const TRemoteAnswer& AAnswer, bool ABindToRequest = true) {
        // The answer is captured by value, because the lambda runs later on the server's thread,
        // when the caller's object may be gone.
        Answer = [this, AAnswer, ABindToRequest](const TSeenRequest& ASeen, httplib::Response& AResponse) {
            // Bound to the nonce of the request it answers, or to a fixed other text to play an
            // answer that belongs to a different request.
            std::string binding = ABindToRequest ? ASeen.Envelope.Nonce : std::string("another request");
            AResponse.set_content(Envelope.Seal(EncodeAnswer(AAnswer), binding), "application/octet-stream");
        };
    }
};

TEST_F(RemoteServiceExchange, SendsTheSealedRequestWithItsHeadersAndReturnsTheResult) {
    Channel.AccessTokenSource = [] { return std::string("tok-123"); };
    TRemoteAnswer answer;
    // The length is given because the text contains a NUL, where a plain C string would end: 6 + 1
    // + 5 = 12 bytes. The arguments below are counted the same way, 4 + 1 + 1 + 1 = 7. Both must
    // come through unchanged.
    answer.Result = std::string("result\0bytes", 12);
    AnswerWith(answer);

    const std::string arguments("args\0\x01\xff", 7);
    EXPECT_EQ(Service.Call(cMethodGetData, arguments), answer.Result);

    std::lock_guard lock(SeenLock);
    EXPECT_EQ(Seen.ContentType, "application/octet-stream");
    EXPECT_EQ(Seen.Authorization, "Bearer tok-123");
    EXPECT_EQ(Seen.Request.ServiceName, "DataService");
    EXPECT_EQ(Seen.Request.Method, "GetData");
    EXPECT_EQ(Seen.Request.ClientId, Message.ClientID);
    EXPECT_EQ(Seen.Request.Arguments, arguments);
}

TEST_F(RemoteServiceExchange, SendsNoAuthorizationWithoutAToken) {
    // A source that exists but has no token to give. The header must then be left out altogether
    // and not sent as an empty "Bearer".
    Channel.AccessTokenSource = [] { return std::string(); };
    AnswerWith(TRemoteAnswer{});
    Service.Call(cMethodGetData, "x");
    std::lock_guard lock(SeenLock);
    EXPECT_FALSE(Seen.HasAuthorization);
}

TEST_F(RemoteServiceExchange, ServerExceptionRaisesItsClassAndText) {
    TRemoteAnswer answer;
    answer.IsException = true;
    answer.ExceptionClass = "EDATableNotFound";
    answer.ExceptionMessage = "Unknown table 'Nope'";
    AnswerWith(answer);
    try {
        Service.Call(cMethodGetData, "x");
        FAIL() << "no exception";
    } catch (const ERemoteServerError& e) {
        // The server's class name and its message arrive as separate values; the message is not
        // prefixed with the class.
        EXPECT_EQ(e.ServerClassName(), "EDATableNotFound");
        EXPECT_EQ(e.Message(), "Unknown table 'Nope'");
    }
}

TEST_F(RemoteServiceExchange, AnAnswerSealedForAnotherRequestIsRefused) {
    TRemoteAnswer answer;
    answer.Result = "stale";
    AnswerWith(answer, false);
    // No handler is installed yet, so the envelope's own error comes through. The answer was
    // sealed with the right password and fails only because of its binding.
    EXPECT_THROW(Service.Call(cMethodGetData, "x"), EEnvelopeError);

    // Through the data module's handler it is a failure of the call, not of the connection.
    Channel.OnException = &TdtmDACloudService::ClientChannelException;
    TRaised raised = CaptureCodedError([&] { Service.Call(cMethodGetData, "x"); });
    EXPECT_EQ(raised.Code, errRemoteChannel);
    EXPECT_FALSE(raised.NoConnection);
}

TEST_F(RemoteServiceExchange, EveryFailureGoesThroughTheChannelsHandler) {
    int calls = 0;
    std::string seenMessage;
    // Counts its calls and throws an error of its own, so the test can see that the handler's
    // exception is what the caller gets.
    Channel.OnException = [&](const std::exception& AException) {
        ++calls;
        seenMessage = AException.what();
        throw EkwException("handled: " + seenMessage);
    };
    // The body is not a sealed answer, and the expected text shows that only the status is
    // reported.
    Answer = [](const TSeenRequest&, httplib::Response& AResponse) {
        AResponse.status = 503;
        AResponse.set_content("busy", "text/plain");
    };
    try {
        Service.Call(cMethodGetData, "x");
        FAIL() << "no exception";
    } catch (const EkwException& e) {
        EXPECT_EQ(std::string(e.what()), "handled: HTTP status 503");
    }
    // A single failure must reach the handler once, even though it passes through both the channel
    // and the remote service.
    EXPECT_EQ(calls, 1);
}

// ---- Time-outs --------------------------------------------------------------------------------

struct TTimeoutCase {
    const char* Name;
    TChannelTimeouts Timeouts;
};

class ChannelTimeouts : public ::testing::TestWithParam<TTimeoutCase> {};

TEST_P(ChannelTimeouts, ARequestPastItsTimeoutFailsAsTransport) {
    // The handler needs the server that is still being constructed, so it goes through a pointer
    // that is set right afterwards. No request is made before that, so the handler does not see it
    // as null.
    TLocalHttpServer* server = nullptr;
    TLocalHttpServer slow([&server](const httplib::Request&, httplib::Response& AResponse) {
        server->WaitForRelease();
        AResponse.set_content("late", "application/octet-stream");
    });
    server = &slow;

    THttpDataChannel channel;
    channel.TargetUrl = slow.Url();
    channel.Timeouts = GetParam().Timeouts;
    try {
        channel.Post("x");
        FAIL() << "the request did not time out";
    } catch (const ETransportError& e) {
        // Either wording is accepted, as the two time-outs need not be reported in the same words.
        EXPECT_THAT(e.Message(), ::testing::AnyOf(HasSubstr("Timeout"), HasSubstr("timed out")));
    }
    slow.Release();
}

// In each case only one limit is short, 300 ms, while the other is 60 seconds or more. The handler
// gives up waiting after 10 seconds and answers, so a limit that had no effect would show up as an
// answer and not as a time-out.
INSTANTIATE_TEST_SUITE_P(DataChannel, ChannelTimeouts,
                         ::testing::Values(TTimeoutCase{"RequestTimeout", {5000, 300, 60000}},
                                           TTimeoutCase{"HTTPRequestTimeout", {5000, 120000, 300}}),
                         [](const ::testing::TestParamInfo<TTimeoutCase>& AInfo) {
                             return AInfo.param.Name;
                         });

TEST(DataModuleChannel, ARequestPastItsTimeoutGives906) {
    TLocalHttpServer* server = nullptr;
    TLocalHttpServer slow([&server](const httplib::Request&, httplib::Response& AResponse) {
        server->WaitForRelease();
        AResponse.set_content("late", "application/octet-stream");
    });
    server = &slow;

    SetEnvelopePassword(cTestEnvelopePassword);
    TdtmDACloudService module;
    module.ClientChannel.TargetUrl = slow.Url();
    // Only this limit is shortened; the module's other time-outs keep their long defaults, so it
    // must be the one that ends the fetch.
    module.ClientChannel.Timeouts.RequestTimeout = 300;
    TRaised raised = CaptureCodedError([&] { module.RemoteDataAdapter.GetData("PartMaster", {}); });
    EXPECT_EQ(raised.Code, errNoConnection);
    EXPECT_EQ(raised.Message, cNoConnectionMessage);
    EXPECT_TRUE(raised.NoConnection);
    slow.Release();
}

// The server was reached and answered with success, so this is a failed call and not a lost
// connection: the unreadable body has to give 999.
TEST(DataModuleChannel, AnAnswerThatDoesNotOpenGives999) {
    TLocalHttpServer garbage([](const httplib::Request&, httplib::Response& AResponse) {
        AResponse.set_content("this is not a sealed answer", "application/octet-stream");
    });
    SetEnvelopePassword(cTestEnvelopePassword);
    TdtmDACloudService module;
    module.ClientChannel.TargetUrl = garbage.Url();
    TRaised raised = CaptureCodedError([&] { module.RemoteDataAdapter.GetData("PartMaster", {}); });
    EXPECT_EQ(raised.Code, errRemoteChannel);
    EXPECT_FALSE(raised.NoConnection);
    EXPECT_THAT(raised.Message, ::testing::StartsWith("Error 999: "));
    // Something must follow the prefix, so that the user is told more than the number.
    EXPECT_GT(raised.Message.size(), std::string("Error 999: ").size());
}

TEST(DataModuleChannel, AnUnknownHostOrRefusedConnectionGives906) {
    SetEnvelopePassword(cTestEnvelopePassword);
    // Three ways of not reaching a server: a loopback port where normally nothing listens, a name
    // under .invalid, which is reserved and never resolves, and no address at all.
    for (const char* url : {"http://127.0.0.1:1/bin", "http://no-such-host.invalid/bin", ""}) {
        SCOPED_TRACE(url);
        TdtmDACloudService module;
        module.ClientChannel.TargetUrl = url;
        module.ClientChannel.Timeouts.ConnectTimeout = 2000;
        TRaised raised = CaptureCodedError([&] { module.RemoteDataAdapter.GetData("PartMaster", {}); });
        EXPECT_EQ(raised.Code, errNoConnection);
        EXPECT_EQ(raised.Message, cNoConnectionMessage);
    }
}

// ---- Against the local back end ---------------------------------------------------------------

class DataChannelBackend : public TBackendTest {
protected:
    TRaised FetchFails() {
        return CaptureCodedError([&] { Module->RemoteDataAdapter.GetData("PartCatalogue", {}); });
    }
};

TEST_F(DataChannelBackend, AFetchWithTheSessionsTokenAnswersTheAccountsRows) {
    const int64_t id =
        Db().InsertRow("PartCatalogue", AccountId,
                       MakeShapeRow("PartCatalogue", {{"AccountId", TDAValue::Integer(AccountId)},
                                                      {"Description", TDAValue::Text("Hardware")}}));
    const TDATableData data = Module->RemoteDataAdapter.GetData("PartCatalogue", {});
    // The reference is valid whether Schema() returns a reference or a value, since binding a
    // temporary to it extends its life.
    const TDASchema& schema = FindDAShape("PartCatalogue")->Schema();
    EXPECT_EQ(data.Schema, schema);
    ASSERT_EQ(data.Rows.size(), 1u);
    // at() checks the index: if the field were missing, the negative index would become a huge one
    // and throw instead of reading past the row.
    EXPECT_EQ(data.Rows[0].at(static_cast<size_t>(schema.IndexOf("Id"))), TDAValue::Integer(id));
    EXPECT_EQ(data.Rows[0].at(static_cast<size_t>(schema.IndexOf("Description"))),
              TDAValue::Text("Hardware"));
    // Compares with the database directly, which covers the fields not checked one by one above.
    EXPECT_EQ(data.Rows, Db().ReadRows("PartCatalogue", AccountId));
}

TEST_F(DataChannelBackend, AStoppedBackEndGives906) {
    Backend->Stop();
    TRaised raised = FetchFails();
    EXPECT_EQ(raised.Code, errNoConnection);
    EXPECT_EQ(raised.Message, cNoConnectionMessage);
    EXPECT_TRUE(raised.NoConnection);
}

TEST_F(DataChannelBackend, AWrongEnvelopePasswordGives906) {
    // The wrong password is in force only while this module is built. The module keeps it, and the
    // right one is put back at once for the tests that follow.
    SetEnvelopePassword("not-the-password");
    TdtmDACloudService wrong;
    SetEnvelopePassword(cTestEnvelopePassword);
    wrong.ClientChannel.TargetUrl = Backend->DataServiceUrl();
    TRaised raised = CaptureCodedError([&] { wrong.RemoteDataAdapter.GetData("PartCatalogue", {}); });
    // The server is there and answers, but an HTTP error status counts as a transport error, and
    // the module's handler turns that into 906.
    EXPECT_EQ(raised.Code, errNoConnection);

    // The back end refuses it before anything else: HTTP 400.
    wrong.ClientChannel.OnException = nullptr;
    // With the handler removed, the channel's own error arrives and shows which status lies behind
    // the 906.
    try {
        wrong.RemoteDataAdapter.GetData("PartCatalogue", {});
        FAIL() << "no exception";
    } catch (const ETransportError& e) {
        EXPECT_EQ(e.Message(), "HTTP status 400");
    }
}

TEST_F(DataChannelBackend, ARequestWithoutTheTokenGives906) {
    // The module's channel asks the session for its token, so taking the source away is enough to
    // make its next request go out without one.
    SetSessionTokenSource(nullptr);
    TRaised raised = FetchFails();
    EXPECT_EQ(raised.Code, errNoConnection);

    // Both this failure and a wrong password give 906 to the user; only the raw status tells them
    // apart, 401 here and 400 there.
    Module->ClientChannel.OnException = nullptr;
    try {
        Module->RemoteDataAdapter.GetData("PartCatalogue", {});
        FAIL() << "no exception";
    } catch (const ETransportError& e) {
        EXPECT_EQ(e.Message(), "HTTP status 401");
    }
}

TEST_F(DataChannelBackend, AnUnknownTokenGives906) {
    // The request is sealed correctly and carries a token, but one that belongs to no session. The
    // refusal must look the same to the program as a missing token.
    SetSessionTokenSource([] { return std::string("not-a-session"); });
    TRaised raised = FetchFails();
    EXPECT_EQ(raised.Code, errNoConnection);
}

} // namespace vardell
