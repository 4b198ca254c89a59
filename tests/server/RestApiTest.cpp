// The REST API's logins and configuration over loopback: the token login and its one-use
// pre-authorisation tokens, the tenant every route checks, the sessions of the bearer token
// (unknown, expired, live), the program's configuration before login and the logged-in user.
#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/Credentials.h"

#include "core/Crypto.h"
#include "core/SystemUtils.h"

#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

using namespace std::chrono_literals;

// Shared by all options built here. No test seals anything with it: the posts to "/bin" carry
// plain text on purpose.
constexpr const char* cEnvelopePassword = "env-pw-rest";

// Whole seconds, the unit of the lifetime constants. Tests subtract a lifetime from it to place
// the start of a token or session in the past.
int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Runs each test against a back end of its own. Requests go through Get, TokenLogin and
// PasswordLogin over HTTP, while Db() looks behind them into the tables or plants rows that no
// route would make. A test that needs other options calls Start again, which replaces the back end
// and both logins, so ids and tokens must be taken after that call.
class TRestApiTest : public ::testing::Test {
protected:
    std::unique_ptr<TBackend> Backend;
    TTestLogin Alice;
    TTestLogin Bob;

    // Builds a new value at each call, so a test can change its copy freely. The four ClientConfig
    // values are repeated as literals in the configuration tests and must change together with
    // them. The tenant and the minimum client version keep their defaults.
    static TBackendOptions Options() {
        TBackendOptions options;
        options.EnvelopePassword = cEnvelopePassword;
        options.ClientConfig.DownloadUrl = "https://downloads.vardell.example/setup.exe";
        options.ClientConfig.Name = "Vardell Local";
        options.ClientConfig.OnlineHelpUrl = "https://help.vardell.example/";
        options.ClientConfig.AppUrl = "https://app.vardell.example";
        return options;
    }

    // Stops a running back end before the new one takes its place, then fills Alice and Bob anew.
    // A failed ASSERT leaves only this method: after SetUp googletest skips the test body, but a
    // test that calls Start itself goes on.
    void Start(TBackendOptions AOptions = Options()) {
        if (Backend)
            Backend->Stop();
        Backend = std::make_unique<TBackend>(std::move(AOptions));
        Backend->Start();
        Alice = AddLoggedInAccount(*Backend, "Shop A", "alice", "alice@a.example", "pw-alice");
        Bob = AddLoggedInAccount(*Backend, "Shop B", "bob", "bob@b.example", "pw-bob");
        ASSERT_FALSE(Alice.Token.empty());
        ASSERT_FALSE(Bob.Token.empty());
    }

    void SetUp() override { Start(); }
    void TearDown() override {
        if (Backend)
            Backend->Stop();
    }

    // Asks the current Backend at each call, so it stays right after Start has replaced it. A
    // reference kept across Start would dangle.
    TBackendDatabase& Db() { return Backend->Database(); }

    // GET APath with AHeaders (a bearer token when ABearer is given).
    THttpAnswer Get(const std::string& APath, const std::optional<std::string>& ABearer = std::nullopt,
                    httplib::Headers AHeaders = {}, const std::string& ABody = {}) {
        httplib::Client client("127.0.0.1", Backend->Port());
        // No value sends no header at all. An empty string still sends the header, with nothing
        // after "Bearer", which is a case of its own in the tests.
        if (ABearer)
            AHeaders.emplace("Authorization", "Bearer " + *ABearer);
        // Built by hand so that a GET can carry a body, which TheGetRoutesTakeNoBody needs.
        httplib::Request request;
        request.method = "GET";
        request.path = APath;
        request.headers = std::move(AHeaders);
        request.body = ABody;
        if (!ABody.empty())
            request.set_header("Content-Type", "text/plain");
        const httplib::Result answer = client.send(request);
        // A connection that fails gives a default answer instead of throwing, and the status check
        // of the calling test reports it.
        if (!answer)
            return {};
        return {answer->status, answer->body};
    }

    // The one-use token travels as the bearer, not in the query. AUseTemplate is put into the
    // query as it is, so it must need no escaping.
    THttpAnswer TokenLogin(const std::string& AToken, const std::string& AUseTemplate = "false",
                           httplib::Headers AHeaders = {}) {
        return Get("/api/tokenauth/getclienttoken?client=WORKSHOP%20PC&useTemplateAccount=" + AUseTemplate,
                   AToken, std::move(AHeaders));
    }

    // The status is handed back unchecked, since callers expect refusals too: 401 for a wrong
    // tenant, 429 when locked out, 500 for a wrong password.
    THttpAnswer PasswordLogin(const std::string& AUser, const std::string& APassword,
                              httplib::Headers AHeaders = {}) {
        httplib::Client client("127.0.0.1", Backend->Port());
        const nlohmann::json body = {
            {"userNameOrEmailAddress", AUser}, {"password", APassword}, {"client", "pc"}};
        const httplib::Result answer =
            client.Post("/api/tokenauth/authenticate", AHeaders, body.dump(), "application/json");
        if (!answer)
            return {};
        return {answer->status, answer->body};
    }

    // Counts the rows of both users, expired ones too. Tests compare it with an earlier count
    // because the logins in Start may have left sessions behind.
    int64_t Sessions() { return Db().QueryInt(R"(SELECT COUNT(*) FROM "UserSession")"); }
    // Compared with 0 and 1 directly: a test begins with no pre-authorisation token and issues its
    // own.
    int64_t PreAuthTokens() { return Db().QueryInt(R"(SELECT COUNT(*) FROM "PreAuthToken")"); }

    // With exceptions turned off, bad JSON yields a discarded value, so the failure shows the body
    // that could not be parsed.
    static nlohmann::json Parse(const THttpAnswer& AAnswer) {
        nlohmann::json body = nlohmann::json::parse(AAnswer.Body, nullptr, false);
        EXPECT_FALSE(body.is_discarded()) << AAnswer.Body;
        return body;
    }
};

TEST_F(TRestApiTest, TheRequestCountGrowsByOneForEveryRequestServedOrRefused) {
    // Compared as a difference, so it does not matter what the back end served during SetUp.
    const uint64_t before = Backend->RequestsServed();
    EXPECT_EQ(SendToBackend(*Backend, "GET", "/privateapi/customers", {}, Alice.Token).Status, 200);
    EXPECT_EQ(SendToBackend(*Backend, "GET", "/privateapi/customers", {}, "not-a-token").Status, 401);
    EXPECT_EQ(SendToBackend(*Backend, "GET", "/privateapi/no-such-route", {}, Alice.Token).Status, 404);
    EXPECT_EQ(Backend->RequestsServed(), before + 3);
}

TEST_F(TRestApiTest, TheRecordedRequestsNameMethodPathAndQueryInOrder) {
    // Drops whatever SetUp left in the record, since the whole list is compared below.
    Backend->ClearRecordedRequests();
    const std::string body = nlohmann::json({{"companyName", "Recorded Glass"}}).dump();
    EXPECT_EQ(SendToBackend(*Backend, "POST", "/privateapi/customers", body, Alice.Token).Status, 200);
    EXPECT_EQ(
        SendToBackend(*Backend, "GET", "/privateapi/customers?take=2&search=Re%20G", {}, Alice.Token).Status,
        200);
    EXPECT_EQ(SendToBackend(*Backend, "GET", "/privateapi/customers", {}, "not-a-token").Status, 401);
    // The query is recorded as it was sent, with "%20" not decoded, and without the question mark.
    // The request refused with 401 is recorded like the others, and its bearer is not part of the
    // record.
    const std::vector<TRecordedRequest> expected = {
        {"POST", "/privateapi/customers", ""},
        {"GET", "/privateapi/customers", "take=2&search=Re%20G"},
        {"GET", "/privateapi/customers", ""},
    };
    EXPECT_EQ(Backend->RecordedRequests(), expected);
    Backend->ClearRecordedRequests();
    EXPECT_TRUE(Backend->RecordedRequests().empty());
}

TEST_F(TRestApiTest, OnlyTheLatestRequestsStayRecorded) {
    Backend->ClearRecordedRequests();
    // Two requests more than the record holds. With a limit of 10, take runs from 0 to 11; take=0
    // and take=1 fall out, so the first one kept is take=2 and the last is take=11, the limit plus
    // one.
    for (size_t i = 0; i < cRecordedRequestsLimit + 2; ++i)
        ASSERT_EQ(
            SendToBackend(*Backend, "GET", "/privateapi/customers?take=" + std::to_string(i), {}, Alice.Token)
                .Status,
            200);
    const std::vector<TRecordedRequest> recorded = Backend->RecordedRequests();
    ASSERT_EQ(recorded.size(), cRecordedRequestsLimit);
    EXPECT_EQ(recorded.front().Query, "take=2");
    EXPECT_EQ(recorded.back().Query, "take=" + std::to_string(cRecordedRequestsLimit + 1));
}

TEST_F(TRestApiTest, APreAuthorisationTokenLogsInItsUserOnceWithOrWithoutTheTemplateAccount) {
    // Each pass issues a new token, because the first login of a pass uses it up.
    for (const char* useTemplate : {"true", "false"}) {
        SCOPED_TRACE(useTemplate);
        const std::string token = Backend->IssuePreAuthToken(Alice.UserId);
        // Carried in a link at fixed places: nothing that would end or split a parameter there.
        EXPECT_EQ(token.find_first_of("=&:"), std::string::npos);
        // Two hex digits stand for one byte, so 64 characters carry 32 bytes.
        EXPECT_EQ(token.size(), 64u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        // Kept by its hash only.
        EXPECT_EQ(PreAuthTokens(), 1);
        // SQLite's hex() writes capitals while HexText writes small letters, hence upper() around
        // the expected hash.
        EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "PreAuthToken" WHERE hex("TokenHash") = upper(')" +
                                HexText(Sha256(token)) + "')"),
                  1);
        // Looks for the token itself in the column in both forms it could take: as the 32 bytes
        // its digits stand for, and as its text.
        EXPECT_EQ(
            Db().QueryInt(R"(SELECT COUNT(*) FROM "PreAuthToken" WHERE instr(hex("TokenHash"), upper(')" +
                          token + "')) > 0 OR instr(\"TokenHash\", '" + token + "') > 0"),
            0);

        const int64_t sessions = Sessions();
        const THttpAnswer first = TokenLogin(token, useTemplate);
        ASSERT_EQ(first.Status, 200) << first.Body;
        const nlohmann::json body = Parse(first);
        EXPECT_EQ(body.at("success"), true);
        const nlohmann::json& result = body.at("result");
        EXPECT_EQ(result.at("userId"), Alice.UserId);
        EXPECT_EQ(result.at("expireInSeconds"), cSessionLifetimeSeconds);
        const std::string access = result.at("accessToken").get<std::string>();
        // The session gets a token of its own. The pre-authorisation token has been seen in a link
        // and must not become the key to the session.
        EXPECT_NE(access, token);
        EXPECT_FALSE(result.at("encryptedAccessToken").get<std::string>().empty());
        EXPECT_EQ(Sessions(), sessions + 1);
        // The row is removed by the login itself, which is what makes the token good for one use.
        EXPECT_EQ(PreAuthTokens(), 0);

        // The new session is Alice's.
        const THttpAnswer user = Get("/privateapi/getuserconfig", access);
        ASSERT_EQ(user.Status, 200) << user.Body;
        EXPECT_EQ(Parse(user).at("user").at("id"), Alice.UserId);
        EXPECT_EQ(Parse(user).at("user").at("accountId"), Alice.AccountId);

        // Used up: the same token again is refused and makes no session.
        EXPECT_EQ(TokenLogin(token, useTemplate).Status, 401);
        // The other value of the flag must not revive a used token either.
        EXPECT_EQ(TokenLogin(token, "false").Status, 401);
        EXPECT_EQ(Sessions(), sessions + 1);
    }
}

TEST_F(TRestApiTest, AnInvalidPreAuthorisationTokenIsRefusedWithoutUsingUpAnother) {
    const std::string kept = Backend->IssuePreAuthToken(Bob.UserId);
    const std::string stale = HexText(RandomBytes(32));
    // Planted with a time five seconds further back than the lifetime allows, so the token is
    // known to the database but expired.
    Db().AddPreAuthToken(Alice.UserId, Sha256(stale), Now() - cPreAuthTokenLifetimeSeconds - 5);
    std::string altered = kept;
    // Swaps one digit for another hex digit. The result keeps the right length and alphabet, so
    // only the lookup of its hash can refuse it.
    altered[10] = altered[10] == 'a' ? 'b' : 'a';
    std::string upper = kept;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Covers a missing token, wrong lengths, wrong characters and well-formed tokens that are not
    // valid. "with padding" has 62 + 2 = 64 characters, so its length is right and only the "="
    // gives it away. The access token belongs to a live session, which must not count as a
    // pre-authorisation.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"no bearer", std::nullopt},
        {"empty bearer", std::string()},
        {"too short", kept.substr(0, 63)},
        {"too long", kept + "0"},
        {"altered", altered},
        {"upper case", upper},
        {"with padding", kept.substr(0, 62) + "=="},
        {"expired", stale},
        {"an access token", Alice.Token},
    };
    const int64_t sessions = Sessions();
    for (const auto& [name, token] : cases) {
        SCOPED_TRACE(name);
        const THttpAnswer answer =
            Get("/api/tokenauth/getclienttoken?client=pc&useTemplateAccount=false", token);
        EXPECT_EQ(answer.Status, 401) << answer.Body;
        // "404" in the body is the mark of a failed password login, checked in
        // OnlyAFailedLoginAnswers500WithTheLoginFailureCode. A refused token must not carry it.
        EXPECT_EQ(answer.Body.find("404"), std::string::npos);
    }
    EXPECT_EQ(Sessions(), sessions);
    // The expired token is gone once tried; the good one still logs Bob in.
    EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "PreAuthToken" WHERE hex("TokenHash") = upper(')" +
                            HexText(Sha256(stale)) + "')"),
              0);
    const THttpAnswer good = TokenLogin(kept);
    ASSERT_EQ(good.Status, 200) << good.Body;
    EXPECT_EQ(Parse(good).at("result").at("userId"), Bob.UserId);
}

TEST_F(TRestApiTest, OfTwoLoginsWithOneTokenAtOnceOnlyOneSucceeds) {
    // The refused ones are failures of this address: none of them may be throttled here.
    TBackendOptions options = Options();
    // Five rounds with three refusals each make 15 failures from one address, far below both
    // limits.
    options.LoginThrottle.AddressFreeFailures = 1000;
    options.LoginThrottle.AddressLockoutFailures = 2000;
    // Must come before any token is issued: it replaces the back end and gives Alice a new login.
    Start(options);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const std::string token = Backend->IssuePreAuthToken(Alice.UserId);
        std::vector<std::future<int>> logins;
        // The async policy puts each login on a thread of its own. With the default policy they
        // could be deferred and run one after another in get(), and nothing would compete for the
        // token.
        for (int i = 0; i < 4; ++i)
            logins.push_back(std::async(std::launch::async, [&] { return TokenLogin(token).Status; }));
        std::vector<int> statuses;
        for (std::future<int>& login : logins)
            statuses.push_back(login.get());
        // Looking up the token and using it up must be one step. If two logins could both find it
        // before either removed it, more than one would answer 200.
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 401), 3);
    }
}

TEST_F(TRestApiTest, UseTemplateAccountMustBeTrueOrFalseAndARefusalKeepsTheToken) {
    const std::string token = Backend->IssuePreAuthToken(Alice.UserId);
    // The flag must be given exactly once and spelled exactly "true" or "false". A missing, empty,
    // differently cased, numeric or repeated value is a bad request, not a default.
    const char* const queries[] = {
        "client=pc",
        "client=pc&useTemplateAccount=",
        "client=pc&useTemplateAccount=TRUE",
        "client=pc&useTemplateAccount=False",
        "client=pc&useTemplateAccount=1",
        "client=pc&useTemplateAccount=yes",
        "client=pc&useTemplateAccount=true&useTemplateAccount=false",
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        const THttpAnswer answer = Get(std::string("/api/tokenauth/getclienttoken?") + query, token);
        EXPECT_EQ(answer.Status, 400) << answer.Body;
    }
    // All seven refusals came before the token was used up, so it is still there and logs Alice in
    // below.
    EXPECT_EQ(PreAuthTokens(), 1);
    EXPECT_EQ(TokenLogin(token, "true").Status, 200);
}

TEST_F(TRestApiTest, FailedTokenLoginsAreThrottledWithThePasswordLogins) {
    TBackendOptions options = Options();
    // Only the first failure is free of a delay. From the second on a wait would begin, and a
    // request sent during it could be refused for that alone, so both delays are set to zero.
    options.LoginThrottle.AddressFreeFailures = 1;
    // No waits: each failure is answered as one until the lock-out.
    options.LoginThrottle.FirstDelay = 0ms;
    options.LoginThrottle.MaxDelay = 0ms;
    options.LoginThrottle.AddressLockoutFailures = 3;
    Start(options);
    const std::string token = Backend->IssuePreAuthToken(Alice.UserId);
    EXPECT_EQ(TokenLogin(HexText(RandomBytes(32))).Status, 401);
    EXPECT_EQ(TokenLogin(HexText(RandomBytes(32))).Status, 401);
    // The third failure reaches AddressLockoutFailures and is itself answered with 429: the
    // failures give 401, 401, 429.
    EXPECT_EQ(TokenLogin(HexText(RandomBytes(32))).Status, 429);
    // The address is locked out: a good token and a good password are refused unchecked.
    EXPECT_EQ(TokenLogin(token).Status, 429);
    // The throttle is asked before the token is looked up, so the refused login has not used it
    // up.
    EXPECT_EQ(PreAuthTokens(), 1);
    // Bob has not failed once. The lock-out belongs to the address and is shared by both kinds of
    // login.
    EXPECT_EQ(PasswordLogin("bob", "pw-bob").Status, 429);
}

TEST_F(TRestApiTest, EveryRouteRefusesAnotherTenantAndLogsNobodyIn) {
    const std::string token = Backend->IssuePreAuthToken(Alice.UserId);
    const int64_t sessions = Sessions();
    // Another number, zero, a negative number, a word, and two values that begin with the right
    // tenant. A parser that stopped after the first number would read "1 1" and "1,2" as 1 and let
    // them in.
    for (const char* tenant : {"2", "0", "-1", "abc", "1 1", "1,2"}) {
        SCOPED_TRACE(std::string("tenant '") + tenant + "'");
        const httplib::Headers headers = {{"Abp.TenantId", tenant}};
        // The password, token and session used here are all good, so the tenant alone causes each
        // refusal. The answer is 401, not the 500 of a wrong password.
        EXPECT_EQ(PasswordLogin("alice", "pw-alice", headers).Status, 401);
        EXPECT_EQ(TokenLogin(token, "false", headers).Status, 401);
        EXPECT_EQ(Get("/privateapi/getconfig", std::nullopt, headers).Status, 401);
        EXPECT_EQ(Get("/privateapi/getuserconfig", Alice.Token, headers).Status, 401);
    }
    EXPECT_EQ(Sessions(), sessions);
    EXPECT_EQ(PreAuthTokens(), 1);
    // The back end's own tenant, named or not.
    const httplib::Headers own = {{"Abp.TenantId", "1"}};
    // Also shows that the 24 refusals above have not locked the address out, or this login would
    // get 429.
    EXPECT_EQ(PasswordLogin("alice", "pw-alice", own).Status, 200);
    EXPECT_EQ(PasswordLogin("alice", "pw-alice").Status, 200);
    EXPECT_EQ(TokenLogin(token, "false", own).Status, 200);
    EXPECT_EQ(Get("/privateapi/getconfig", std::nullopt, own).Status, 200);
    EXPECT_EQ(Get("/privateapi/getuserconfig", Alice.Token, own).Status, 200);
    EXPECT_EQ(Get("/privateapi/getuserconfig", Alice.Token).Status, 200);
}

TEST_F(TRestApiTest, TheTenantIsAnOptionOfTheBackEnd) {
    TBackendOptions options = Options();
    // With 7 as the tenant, the "1" that the other tests use becomes a foreign one. Both the login
    // and the configuration must follow the option.
    options.TenantId = 7;
    Start(options);
    EXPECT_EQ(PasswordLogin("alice", "pw-alice", {{"Abp.TenantId", "1"}}).Status, 401);
    EXPECT_EQ(Get("/privateapi/getconfig", std::nullopt, {{"Abp.TenantId", "1"}}).Status, 401);
    EXPECT_EQ(PasswordLogin("alice", "pw-alice", {{"Abp.TenantId", "7"}}).Status, 200);
    EXPECT_EQ(Get("/privateapi/getconfig", std::nullopt, {{"Abp.TenantId", "7"}}).Status, 200);
    EXPECT_EQ(Get("/privateapi/getuserconfig", Alice.Token, {{"Abp.TenantId", "7"}}).Status, 200);
}

TEST_F(TRestApiTest, TheBearerMustNameALiveSession) {
    const std::string expired = HexText(RandomBytes(32));
    // Began five seconds longer ago than a session lasts.
    Db().AddSession(Alice.UserId, Sha256(expired), Now() - cSessionLifetimeSeconds - 5);
    const std::string ending = HexText(RandomBytes(32));
    // Has 120 seconds left, enough that a slow run does not let it expire before its last use
    // below.
    Db().AddSession(Alice.UserId, Sha256(ending), Now() - cSessionLifetimeSeconds + 120);
    const std::string preAuth = Backend->IssuePreAuthToken(Alice.UserId);
    struct TCase {
        const char* Name;
        std::optional<std::string> Authorization; // the whole header
        int Status;
    };
    // An expired session answers 419 and an unknown token 401, so a client can tell a session that
    // ran out from a bearer that was never good. A pre-authorisation token opens no route but its
    // own login.
    const TCase cases[] = {
        {"no header", std::nullopt, 401},
        {"empty bearer", "Bearer ", 401},
        {"not a bearer", "Basic " + Alice.Token, 401},
        {"unknown token", "Bearer " + HexText(RandomBytes(32)), 401},
        {"a pre-authorisation token", "Bearer " + preAuth, 401},
        {"expired", "Bearer " + expired, 419},
        {"nearly expired", "Bearer " + ending, 200},
        {"live", "Bearer " + Alice.Token, 200},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        httplib::Headers headers;
        if (test.Authorization)
            headers.emplace("Authorization", *test.Authorization);
        // The header is passed whole instead of through ABearer, which would put "Bearer " in
        // front of it and spoil the "Basic" case.
        const THttpAnswer answer = Get("/privateapi/getuserconfig", std::nullopt, headers);
        EXPECT_EQ(answer.Status, test.Status) << answer.Body;
        if (test.Status != 200) {
            EXPECT_EQ(Parse(answer).at("success"), false);
        }
    }
    // The data channel refuses the expired session as it refuses any other, before the body.
    EXPECT_EQ(PostToBackend(*Backend, "/bin", "not a message", "application/octet-stream", expired).Status,
              401);
    // A live session gets past the login check, so the body is read and refused with 400 as no
    // message.
    EXPECT_EQ(PostToBackend(*Backend, "/bin", "not a message", "application/octet-stream", ending).Status,
              400);
}

TEST_F(TRestApiTest, TheUserConfigurationIsTheLoggedInUser) {
    // Sets each of the three flags to the opposite of what a new user has (compare Bob below), so
    // a flag that was swapped or left at its default would show. The row changes after Alice's
    // login, so the answer must come from the row as it is now.
    Db().Execute(R"(UPDATE "User" SET "FirstName" = 'Alice', "Surname" = 'Archer', "IsAdministrator" = 0,
                    "IsInternal" = 1, "IsTempPassword" = 1 WHERE "UserName" = 'alice')");
    const THttpAnswer alice = Get("/privateapi/getuserconfig", Alice.Token);
    ASSERT_EQ(alice.Status, 200) << alice.Body;
    // Compared as a whole: an extra or missing field fails the test, and the flags must be JSON
    // booleans although the table holds 0 and 1.
    const nlohmann::json expected = {{"user",
                                      {{"id", Alice.UserId},
                                       {"accountId", Alice.AccountId},
                                       {"email", "alice@a.example"},
                                       {"firstName", "Alice"},
                                       {"surname", "Archer"},
                                       {"isAdministrator", false},
                                       {"isActive", true},
                                       {"isInternal", true},
                                       {"isTempPassword", true}}}};
    EXPECT_EQ(Parse(alice), expected);

    // A user added by the back end is an active administrator without names.
    const THttpAnswer bob = Get("/privateapi/getuserconfig", Bob.Token);
    ASSERT_EQ(bob.Status, 200) << bob.Body;
    // Names that were never set arrive as empty strings, not as null.
    const nlohmann::json expectedBob = {{"user",
                                         {{"id", Bob.UserId},
                                          {"accountId", Bob.AccountId},
                                          {"email", "bob@b.example"},
                                          {"firstName", ""},
                                          {"surname", ""},
                                          {"isAdministrator", true},
                                          {"isActive", true},
                                          {"isInternal", false},
                                          {"isTempPassword", false}}}};
    EXPECT_EQ(Parse(bob), expectedBob);
}

TEST_F(TRestApiTest, TheConfigurationNeedsNoLoginAndIsNotWrapped) {
    const THttpAnswer answer = Get("/privateapi/getconfig", std::nullopt, {{"ClientVersion", "3.1.0.0"}});
    ASSERT_EQ(answer.Status, 200) << answer.Body;
    // The fields stand at the top level, without the "success" and "result" that wrap a login's
    // answer.
    const nlohmann::json expected = {{"downloadUrl", "https://downloads.vardell.example/setup.exe"},
                                     {"name", "Vardell Local"},
                                     {"onlineHelpUrl", "https://help.vardell.example/"},
                                     {"appUrl", "https://app.vardell.example"}};
    EXPECT_EQ(Parse(answer), expected);
    // A bearer, even a stale one, changes nothing.
    EXPECT_EQ(Parse(Get("/privateapi/getconfig", HexText(RandomBytes(32)))), expected);
}

TEST_F(TRestApiTest, AnOlderProgramIsToldToUpdateWithTheDownloadAddress) {
    TBackendOptions options = Options();
    options.ClientConfig.MinimumClientVersion = "2.5.0";
    Start(options);
    struct TCase {
        std::optional<std::string> Version;
        int Status;
    };
    const TCase cases[] = {
        {"2.4.9.9", 426}, {"1.99", 426},    {"2.4", 426},  {std::nullopt, 426}, {"", 426},
        {"2.5", 200},     {"2.5.0.0", 200}, {"2.10", 200}, {"3", 200},          {"2.5.0.1", 200},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Version.value_or("(none)"));
        httplib::Headers headers;
        if (test.Version)
            headers.emplace("ClientVersion", *test.Version);
        const THttpAnswer answer = Get("/privateapi/getconfig", std::nullopt, headers);
        ASSERT_EQ(answer.Status, test.Status) << answer.Body;
        const nlohmann::json body = Parse(answer);
        if (test.Status == 426) {
            // A program too old to go on still learns where to get the new one, but not the
            // address of the application.
            EXPECT_EQ(body.at("downloadUrl"), "https://downloads.vardell.example/setup.exe");
            EXPECT_FALSE(body.at("message").get<std::string>().empty());
            EXPECT_FALSE(body.contains("appUrl"));
        } else {
            EXPECT_EQ(body.at("appUrl"), "https://app.vardell.example");
        }
    }
}

TEST_F(TRestApiTest, TheGetRoutesTakeNoBody) {
    const std::string token = Backend->IssuePreAuthToken(Alice.UserId);
    const std::string body(64, 'x');
    EXPECT_EQ(Get("/privateapi/getconfig", std::nullopt, {}, body).Status, 413);
    EXPECT_EQ(Get("/privateapi/getuserconfig", Alice.Token, {}, body).Status, 413);
    EXPECT_EQ(Get("/api/tokenauth/getclienttoken?client=pc&useTemplateAccount=false", token, {}, body).Status,
              413);
    // The body is refused before the token is looked at, so the token is still unused.
    EXPECT_EQ(PreAuthTokens(), 1);
    // An explicit length of zero is no body and must not be refused as one.
    EXPECT_EQ(Get("/privateapi/getconfig", std::nullopt, {{"Content-Length", "0"}}).Status, 200);
    // The other verbs are not served there.
    httplib::Client client("127.0.0.1", Backend->Port());
    const httplib::Result posted = client.Post("/privateapi/getconfig", "{}", "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 404);
}

TEST_F(TRestApiTest, OnlyAFailedLoginAnswers500WithTheLoginFailureCode) {
    const THttpAnswer failed = PasswordLogin("alice", "wrong");
    EXPECT_EQ(failed.Status, 500);
    EXPECT_NE(failed.Body.find("404"), std::string::npos);
    // A failure of the database inside a route is a 500 the client does not take for a failed login.
    const std::string token = Backend->IssuePreAuthToken(Alice.UserId);
    Db().Execute(R"(DROP TABLE "UserSession")");
    Db().Execute(R"(DROP TABLE "PreAuthToken")");
    // Both requests carry good credentials, so only the missing tables can make them fail. The
    // status equals that of a wrong password, and the absence of "404" in the body is what tells
    // the two apart.
    for (const THttpAnswer& answer : {Get("/privateapi/getuserconfig", Alice.Token), TokenLogin(token)}) {
        EXPECT_EQ(answer.Status, 500);
        EXPECT_EQ(answer.Body.find("404"), std::string::npos) << answer.Body;
    }
}

// Needs no back end, so it uses no fixture: it makes the older table with plain SQLite and lets
// TBackendDatabase open the file.
TEST(TRestUserRecordTest, ADatabaseMadeBeforeTheUsersNamesAndFlagsGainsThem) {
    const std::string file = TempFileName("vardell-users-", "", ".sqlite");
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &old), SQLITE_OK);
    // This table has neither names nor flags. The row gives one value for each of the seven
    // columns, so olga has Id 5 and AccountId 3.
    ASSERT_EQ(
        sqlite3_exec(
            old,
            R"(CREATE TABLE "User" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "AccountId" INTEGER NOT NULL,
                              "UserName" TEXT NOT NULL COLLATE NOCASE, "Email" TEXT COLLATE NOCASE,
                              "PasswordSalt" BLOB NOT NULL, "PasswordHash" BLOB NOT NULL,
                              "PasswordIterations" INTEGER NOT NULL);
                              INSERT INTO "User" VALUES (5, 3, 'olga', 'olga@o.example', x'00', x'00', 16);)",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(old);
    // The first opening adds the columns. The second must find them present, since SQLite refuses
    // to add a column twice, and must keep what was stored in them.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        TBackendDatabase db(file);
        const std::optional<TBackendUserRecord> user = db.ReadUser(5);
        ASSERT_TRUE(user);
        EXPECT_EQ(user->AccountId, 3);
        EXPECT_EQ(user->UserName, "olga");
        EXPECT_EQ(user->Email, "olga@o.example");
        EXPECT_EQ(user->FirstName, "");
        // A user from before the flags existed gets the same defaults as a new one: an active
        // administrator, neither internal nor with a temporary password.
        EXPECT_TRUE(user->IsAdministrator);
        EXPECT_TRUE(user->IsActive);
        EXPECT_FALSE(user->IsInternal);
        EXPECT_FALSE(user->IsTempPassword);
        EXPECT_TRUE(db.FindUser("olga"));
        db.Execute(R"(UPDATE "User" SET "Surname" = 'Olsen' WHERE "Id" = 5)");
        // The record was read before this pass's update, so "Olsen" can only come from the first
        // pass and shows that the second opening did not reset the column.
        if (opening == 1) {
            EXPECT_EQ(user->Surname, "Olsen");
        }
    }
    // SQLite's side files and the "-seen" journal may lie next to the database. Those that do not
    // exist are passed over, as the result of remove is ignored.
    for (const char* suffix : {"", "-journal", "-wal", "-shm", "-seen"})
        std::remove((file + suffix).c_str());
}

} // namespace
} // namespace vardell
