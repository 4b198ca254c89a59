// The pages that stand in for the web portal, the configuration's portal address that leads to
// them, and the sign-on address a logged-in program opens them through: it checks the tenant
// and the session, leads only to the back end's own pages, and never shows or logs a token.
#include "server/Backend.h"
#include "server/BackendDatabase.h"

#include "core/Crypto.h"
#include "core/Helpers.h"

#include "cloud/CapturedLog.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Requests the portal's pages and the sign-on address from a running back end and judges the
// answers by status, headers and body. SetUp starts the back end, adds Alice and logs her in over
// HTTP, keeping both of her tokens. The tests then build sign-on addresses with SignOnPath and
// expect 302 to an own page, 400 for a bad target and 401 for a bad tenant or session. Refusals
// must carry no Location header, and the last test checks that the tokens stay out of the log too.
constexpr const char* cEnvelopePassword = "env-pw-portal";
// Some paths below are written by hand with "tenantid=4" and must change together with this value.
constexpr int64_t cTenant = 4;

// The pages that a sign-on is expected to lead to; their spelling is exact, as the refused
// variants in the tests below show.
const char* const cPages[] = {"/account/forgot-password", "/users", "/my-account"};

// GoogleTest makes a new fixture object for each test, so a test may delete Alice or replace the
// back end without disturbing the others.
class TPortalPagesTest : public ::testing::Test {
protected:
    // Held by pointer so that a test can put a back end with other options in its place.
    std::unique_ptr<TBackend> Backend;
    TTestLogin Alice;
    // Sent as "enctoken" in the sign-on address, and kept so that answers and log can be searched
    // for it.
    std::string AliceEncryptedToken;

    void SetUp() override {
        TBackendOptions options;
        options.EnvelopePassword = cEnvelopePassword;
        options.TenantId = cTenant;
        Backend = std::make_unique<TBackend>(options);
        // Must come before the login below, which needs the port the back end listens on.
        Backend->Start();
        Alice.AccountId =
            AddTestAccount(*Backend, "Shop A", "alice", "alice@a.example", "pw-alice", &Alice.UserId);
        // Logged in as the program logs in, keeping both of the answer's tokens.
        httplib::Client client("127.0.0.1", Backend->Port());
        const nlohmann::json body = {{"userNameOrEmailAddress", "alice"}, {"password", "pw-alice"}};
        const httplib::Result login =
            client.Post("/api/tokenauth/authenticate", body.dump(), "application/json");
        // A Result without an answer is false and must not be dereferenced. A fatal failure here
        // ends SetUp and skips the test, but TearDown still runs.
        ASSERT_TRUE(login);
        ASSERT_EQ(login->status, 200) << login->body;
        const nlohmann::json result = nlohmann::json::parse(login->body).at("result");
        Alice.Token = result.at("accessToken");
        AliceEncryptedToken = result.at("encryptedAccessToken");
    }

    void TearDown() override {
        // Backend is null if SetUp failed before it was made.
        if (Backend)
            Backend->Stop();
    }

    httplib::Result Get(const std::string& APath, const httplib::Headers& AHeaders = {}) {
        // The client does not follow redirects by default, which lets the tests see the 302 and
        // its Location instead of the page behind it.
        httplib::Client client("127.0.0.1", Backend->Port());
        return client.Get(APath, AHeaders);
    }

    // The portal address the configuration gives the program.
    std::string AppUrl() {
        const httplib::Result config = Get("/privateapi/getconfig");
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a string. Without an answer the result is an empty
        // string.
        EXPECT_TRUE(config && config->status == 200);
        return config ? nlohmann::json::parse(config->body).at("appUrl").get<std::string>() : std::string();
    }

    // The path and query of the sign-on address as the program builds it from the portal
    // address, for the page ATarget.
    static std::string SignOnPath(int64_t ATenant, const std::string& AToken,
                                  const std::string& AEncryptedToken, const std::string& ATarget) {
        // The values are encoded so that characters such as "&", "?" or "#" in a target stay part
        // of redirecturl. A target ending in "/users#top", for example, would otherwise lose its
        // end as the fragment of the outer address.
        return std::string("/account/client-redirect?tenantid=") + std::to_string(ATenant) +
               "&token=" + UrlEncode(AToken) + "&enctoken=" + UrlEncode(AEncryptedToken) +
               "&redirecturl=" + UrlEncode(ATarget);
    }

    std::string SignOnPath(const std::string& ATarget) const {
        // Tenant and tokens are Alice's good ones, which leaves the target as the only thing that
        // can be wrong.
        return SignOnPath(cTenant, Alice.Token, AliceEncryptedToken, ATarget);
    }

    // No header or body of AAnswer holds either of Alice's tokens.
    void ExpectNoToken(const httplib::Result& AAnswer) const {
        // Leaves only this helper when it fails; the calling test goes on, so callers that use the
        // answer afterwards check it themselves.
        ASSERT_TRUE(AAnswer);
        EXPECT_EQ(AAnswer->body.find(Alice.Token), std::string::npos) << AAnswer->body;
        EXPECT_EQ(AAnswer->body.find(AliceEncryptedToken), std::string::npos) << AAnswer->body;
        // Covers Location as well, where a redirect could carry the query's tokens along.
        for (const auto& [name, value] : AAnswer->headers) {
            EXPECT_EQ(value.find(Alice.Token), std::string::npos) << name;
            EXPECT_EQ(value.find(AliceEncryptedToken), std::string::npos) << name;
        }
    }
};

TEST_F(TPortalPagesTest, ThePortalAddressIsTheBackEndsOwnUnlessOneIsConfigured) {
    EXPECT_EQ(AppUrl(), Backend->BaseUrl());
    // The back end from SetUp is stopped before another takes its place.
    Backend->Stop();
    TBackendOptions options;
    options.EnvelopePassword = cEnvelopePassword;
    options.ClientConfig.AppUrl = "https://app.vardell.example";
    Backend = std::make_unique<TBackend>(options);
    Backend->Start();
    EXPECT_EQ(AppUrl(), "https://app.vardell.example");
}

TEST_F(TPortalPagesTest, ThePagesAtThePortalAddressAreSmallPublicHtml) {
    const std::string base = AppUrl();
    ASSERT_EQ(base, Backend->BaseUrl());
    const struct {
        const char* Path;
        const char* Title;
    } pages[] = {
        {"/account/forgot-password", "Forgot password"}, {"/users", "Users"}, {"/my-account", "My account"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Path);
        // The page's address joined the way the program joins it.
        const std::string address = JoinUrl(base, page.Path);
        const httplib::Result answer = Get(address.substr(base.size()), {{"Abp.TenantId", "99"}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        // Compares only the beginning, which leaves room for a charset after the type.
        EXPECT_TRUE(answer->get_header_value("Content-Type").starts_with("text/html"));
        EXPECT_NE(answer->body.find("<title>Vardell - " + std::string(page.Title) + "</title>"),
                  std::string::npos)
            << answer->body;
        EXPECT_NE(answer->body.find("</html>"), std::string::npos);
    }
    // Paths must match exactly: a trailing slash, a mere prefix, a longer path and another case
    // are all not found.
    for (const char* other : {"/users/", "/account", "/account/", "/my-account/x", "/Users"}) {
        SCOPED_TRACE(other);
        const httplib::Result answer = Get(other);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
    }
    // A page takes no body.
    httplib::Client client("127.0.0.1", Backend->Port());
    // Built by hand because Get sends no body.
    httplib::Request withBody;
    withBody.method = "GET";
    withBody.path = "/users";
    withBody.body = std::string(32, 'x');
    withBody.set_header("Content-Type", "text/plain");
    const httplib::Result refused = client.send(withBody);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
}

TEST_F(TPortalPagesTest, ALiveSessionIsLedToTheOwnPageItNames) {
    const std::string base = AppUrl();
    // A session that is nearly over still counts.
    const std::string ending = HexText(RandomBytes(32));
    // Dated so that 60 seconds of the lifetime remain. The requests of the loop below must finish
    // within that minute, or the ending session turns into an expired one.
    Backend->Database().AddSession(Alice.UserId, Sha256(ending),
                                   static_cast<int64_t>(std::time(nullptr)) - cSessionLifetimeSeconds + 60);
    for (const std::string& token : {Alice.Token, ending}) {
        for (const char* page : cPages) {
            SCOPED_TRACE(std::string(page) + (token == ending ? " (ending session)" : ""));
            const std::string target = JoinUrl(base, page);
            const httplib::Result answer = Get(SignOnPath(cTenant, token, AliceEncryptedToken, target));
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 302) << answer->body;
            // The address is the back end's full base plus the page, with no query left over from
            // the sign-on.
            EXPECT_EQ(answer->get_header_value("Location"), Backend->BaseUrl() + page);
            // Keeps caches from storing an answer that depends on a session and whose address
            // holds a token.
            EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-store");
            ExpectNoToken(answer);
            // ExpectNoToken knows only Alice's two tokens, so this one is looked for separately.
            EXPECT_EQ(answer->body.find(ending), std::string::npos);
            // Where it leads is the page itself.
            const httplib::Result shown = Get(page);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->status, 200);
        }
    }
    // The sign-on does not use the session up.
    EXPECT_EQ(Get(SignOnPath(JoinUrl(base, "/users")))->status, 302);
}

TEST_F(TPortalPagesTest, AnyOtherTargetIsRefusedAndLeadsNowhere) {
    const std::string base = Backend->BaseUrl();
    // A neighbouring port on the same host: 5000 gives 4999. Port 1 takes 2 instead, since 0 is no
    // port to connect to.
    const std::string otherPort =
        "http://127.0.0.1:" + std::to_string(Backend->Port() == 1 ? 2 : Backend->Port() - 1);
    const std::vector<std::string> targets = {
        "https://evil.example/users",
        "http://evil.example/my-account",
        otherPort + "/users",
        "https://127.0.0.1:" + std::to_string(Backend->Port()) + "/users",
        "http://localhost:" + std::to_string(Backend->Port()) + "/users",
        base + "@evil.example/users",
        base + ".evil.example/users",
        "//evil.example/users",
        "/users",
        "",
        base,
        base + "/",
        base + "/users/",
        base + "/users?next=https://evil.example",
        base + "/users#top",
        base + "/USERS",
        base + "/privateapi/getconfig",
        base + "/download/VardellSetup.exe",
        base + "/account/client-redirect",
        base + "/account/../users",
        "javascript:alert(1)",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const httplib::Result answer = Get(SignOnPath(target));
        ASSERT_TRUE(answer);
        // 400 and not 401, because tenant and session are good and only the target is at fault.
        EXPECT_EQ(answer->status, 400);
        EXPECT_FALSE(answer->has_header("Location"));
        ExpectNoToken(answer);
    }
    // Without a target, or with two of them (one of them good).
    const std::string tokens = "/account/client-redirect?tenantid=4&token=" + Alice.Token + "&enctoken=x";
    // The second path names the good page first and a foreign one after it, so taking just the
    // first value would wrongly let it pass. The token goes in unencoded, being made of
    // hexadecimal digits only.
    for (const std::string& path : {tokens, tokens + "&redirecturl=" + UrlEncode(base + "/users") +
                                                "&redirecturl=" + UrlEncode("https://evil.example/users")}) {
        SCOPED_TRACE(path);
        const httplib::Result answer = Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400);
        EXPECT_FALSE(answer->has_header("Location"));
    }
}

TEST_F(TPortalPagesTest, AnUnknownOrExpiredSessionOrAnotherTenantIsRefused) {
    const std::string target = Backend->BaseUrl() + "/my-account";
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const std::string expired = HexText(RandomBytes(32));
    // Five seconds past its lifetime, but present in the table, so its age and not an unknown hash
    // must lead to the refusal.
    Backend->Database().AddSession(Alice.UserId, Sha256(expired), now - cSessionLifetimeSeconds - 5);
    // Issued for the same user, yet a different kind of token that must not pass for a session.
    const std::string preAuth = Backend->IssuePreAuthToken(Alice.UserId);
    std::string upper = Alice.Token;
    // The session is found by the hash of the token's text, so capitals give a different hash even
    // though they spell the same bytes. The inner cast is needed because toupper is undefined for
    // negative char values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct TCase {
        const char* Name;
        std::string Path;
    };
    // The target is a good page in all of these, so the 401 comes from the token or the tenant.
    // "two tokens" adds an unknown token after the good one, and "4x" would count as tenant 4 if
    // the number were read only as far as its digits go.
    const TCase cases[] = {
        {"unknown token", SignOnPath(cTenant, HexText(RandomBytes(32)), AliceEncryptedToken, target)},
        {"expired session", SignOnPath(cTenant, expired, AliceEncryptedToken, target)},
        {"a pre-authorisation token", SignOnPath(cTenant, preAuth, AliceEncryptedToken, target)},
        {"the encrypted token in its place", SignOnPath(cTenant, AliceEncryptedToken, Alice.Token, target)},
        {"the token in capitals", SignOnPath(cTenant, upper, AliceEncryptedToken, target)},
        {"the token cut short", SignOnPath(cTenant, Alice.Token.substr(1), AliceEncryptedToken, target)},
        {"an empty token", SignOnPath(cTenant, "", AliceEncryptedToken, target)},
        {"no token", "/account/client-redirect?tenantid=4&redirecturl=" + UrlEncode(target)},
        {"two tokens", SignOnPath(target) + "&token=" + HexText(RandomBytes(32))},
        {"another tenant", SignOnPath(1, Alice.Token, AliceEncryptedToken, target)},
        {"no tenant", "/account/client-redirect?token=" + Alice.Token + "&redirecturl=" + UrlEncode(target)},
        {"a tenant that is no number",
         "/account/client-redirect?tenantid=4x&token=" + Alice.Token + "&redirecturl=" + UrlEncode(target)},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const httplib::Result answer = Get(test.Path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 401) << answer->body;
        EXPECT_FALSE(answer->has_header("Location"));
        ExpectNoToken(answer);
    }
    // The pre-authorisation token was not taken: it still logs in once.
    httplib::Client client("127.0.0.1", Backend->Port());
    // Uses the token on the route it is meant for; this would fail if the refused sign-on above
    // had consumed it.
    const httplib::Result login =
        client.Get("/api/tokenauth/getclienttoken?client=pc&useTemplateAccount=false",
                   {{"Authorization", "Bearer " + preAuth}});
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    // A session of a user that is gone leads nowhere either.
    Backend->Database().Execute("DELETE FROM \"User\" WHERE \"Id\" = " + std::to_string(Alice.UserId));
    // Token, tenant and target are the same kind that ALiveSessionIsLedToTheOwnPageItNames sees
    // accepted, so the missing user makes the difference.
    EXPECT_EQ(Get(SignOnPath(target))->status, 401);
}

TEST_F(TPortalPagesTest, NeitherTokenNorQueryReachesTheLog) {
    const std::string target = Backend->BaseUrl() + "/users";
    // Declared outside the block so that the text outlives the capture, which ends before the
    // checks run.
    std::string log;
    {
        const TCapturedLog captured;
        EXPECT_EQ(Get(SignOnPath(target))->status, 302);
        EXPECT_EQ(Get(SignOnPath("https://evil.example/users"))->status, 400);
        // The token with its last digit changed.
        EXPECT_EQ(Get(SignOnPath(cTenant, Alice.Token.substr(0, 63) + (Alice.Token.back() == '0' ? "1" : "0"),
                                 AliceEncryptedToken, target))
                      ->status,
                  401);
        // Tenant 2 is not the back end's tenant 4, so a good token is refused as well.
        EXPECT_EQ(Get(SignOnPath(2, Alice.Token, AliceEncryptedToken, target))->status, 401);
        log = captured.Text();
    }
    // The sign-ons were logged, by what they were.
    EXPECT_NE(log.find("Client sign-on of user " + std::to_string(Alice.UserId) + " to /users."),
              std::string::npos)
        << log;
    // Makes sure the refusals were logged at all; otherwise the searches below would pass on a log
    // that says nothing about them.
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(log.find(Alice.Token), std::string::npos) << log;
    // The altered token shares these 63 digits, so this finds it where the search for the whole
    // token would miss it.
    EXPECT_EQ(log.find(Alice.Token.substr(0, 63)), std::string::npos) << log;
    EXPECT_EQ(log.find(AliceEncryptedToken), std::string::npos) << log;
    // The parameter's name would appear if the query were logged as it came in, even with the
    // token cut out.
    EXPECT_EQ(log.find("redirecturl"), std::string::npos) << log;
    // The foreign host came only from the refused target, so this shows that the target is not
    // logged either.
    EXPECT_EQ(log.find("evil.example"), std::string::npos) << log;
}

} // namespace
} // namespace vardell
