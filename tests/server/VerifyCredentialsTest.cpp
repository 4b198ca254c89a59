// The check of a user name and password of the caller's own account: who passes, what fails
// as a failed login, that it needs the caller's session, makes no session, is throttled with the
// logins and never logs the password.
#include "ServerFixture.h"

#include "cloud/CapturedLog.h"
#include "support/RawConnection.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace vardell {
namespace {

using namespace std::chrono_literals;

constexpr const char* cVerifyPath = "/api/tokenauth/verify";

class TVerifyCredentialsTest : public TServerTest {
protected:
    // The base SetUp comes first because it provides the back end, the accounts and the database
    // used below. Gone is added like the others and then switched off by the update, so its
    // password is right and only IsActive stands in its way. Alice comes from the base fixture, so
    // her id is looked up.
    void SetUp() override {
        TServerTest::SetUp();
        Clerk = AddTestUser(*Backend, AccountA, "clerk", "clerk@a.example", "pw-clerk", false);
        Boss = AddTestUser(*Backend, AccountA, "boss", "boss@a.example", "pw-boss", true);
        Gone = AddTestUser(*Backend, AccountA, "gone", "gone@a.example", "pw-gone", true);
        Db().Execute("UPDATE \"User\" SET \"IsActive\" = 0 WHERE \"Id\" = " + std::to_string(Gone));
        AddTestUser(*Backend, AccountB, "chief", "chief@b.example", "pw-chief", true);
        Alice = Db().FindUser("alice")->Id;
    }

    // Goes over HTTP like a real client. An empty AToken is how the tests ask for a request
    // without a bearer.
    THttpAnswer Verify(const std::string& AName, const std::string& APassword, const std::string& AToken) {
        const nlohmann::json body = {{"userNameOrEmailAddress", AName}, {"password", APassword}};
        return PostToBackend(*Backend, cVerifyPath, body.dump(), "application/json", AToken);
    }

    int64_t Alice = 0;
    int64_t Clerk = 0;
    int64_t Boss = 0;
    int64_t Gone = 0;
};

// The tests compare the whole body with this, so an added or missing field fails them. One answer
// for every kind of failure keeps the caller from learning whether the name or the password was
// wrong.
const nlohmann::json cLoginFailed = {
    {"error", {{"code", 404}, {"message", "Login failed!"}, {"details", "Invalid user name or password"}}},
    {"success", false}};

TEST_F(TVerifyCredentialsTest, OnlyAnActiveUserOfTheCallersAccountWithItsPasswordPasses) {
    // Counted before the first check, so the comparison after the loop sees a session made by any
    // row.
    const int64_t sessions = Count("UserSession");
    struct TCase {
        const char* Name;
        std::string User;
        std::string Password;
        int64_t UserId; // 0: a failed login
        bool IsAdministrator;
    };
    // Boss fails at most twice here, under the three free failures that the throttling test
    // expects for one user. More failing rows for boss could bring a 429 in place of the failed
    // login.
    const TCase cases[] = {
        {"an administrator", "boss", "pw-boss", Boss, true},
        {"by e-mail, in any case", "BOSS@A.EXAMPLE", "pw-boss", Boss, true},
        {"a user who is no administrator", "clerk", "pw-clerk", Clerk, false},
        {"the caller itself", "alice", "pw-alice", Alice, true},
        {"a wrong password", "boss", "pw-bosS", 0, false},
        {"a user of the other account", "bob", "pw-bob", 0, false},
        {"an administrator of the other account", "chief", "pw-chief", 0, false},
        {"the other account's user by e-mail", "chief@b.example", "pw-chief", 0, false},
        {"an inactive user", "gone", "pw-gone", 0, false},
        {"an unknown user", "nobody", "pw-boss", 0, false},
        {"an empty password", "boss", "", 0, false},
        {"no user name", "", "pw-boss", 0, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const THttpAnswer answer = Verify(test.User, test.Password, TokenA);
        // With exceptions off, a body that is not JSON becomes a discarded value, which fails the
        // comparison instead of throwing out of the test.
        const nlohmann::json body = nlohmann::json::parse(answer.Body, nullptr, false);
        if (test.UserId == 0) {
            // The HTTP status is 500 although the error code inside the body is 404.
            EXPECT_EQ(answer.Status, 500);
            EXPECT_EQ(body, cLoginFailed);
            continue;
        }
        ASSERT_EQ(answer.Status, 200) << answer.Body;
        const nlohmann::json expected = {
            {"result", {{"userId", test.UserId}, {"isAdministrator", test.IsAdministrator}}},
            {"success", true}};
        EXPECT_EQ(body, expected);
    }
    EXPECT_EQ(Count("UserSession"), sessions) << "a check makes no session";
    // The caller's session is as it was.
    EXPECT_EQ(Fetch("QuoteNotes", {}, TokenA).size(), 0u);
}

TEST_F(TVerifyCredentialsTest, TheCallersSessionIsNeededAndTheBodyIsLimitedBeforeItIsRead) {
    struct TCase {
        const char* Name;
        std::string Token;
        int Status;
    };
    // Both rows send boss's right password, so the 401 can only come from the bearer.
    const TCase cases[] = {{"no bearer", "", 401}, {"an unknown bearer", std::string(64, 'c'), 401}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(Verify("boss", "pw-boss", test.Token).Status, test.Status);
    }
    // An expired session.
    Db().Execute("UPDATE \"UserSession\" SET \"CreatedAt\" = \"CreatedAt\" - 86401");
    // The update has no WHERE and so ages every session, TokenA's included. An expired session
    // answers 419, unlike the 401 of an unknown one.
    EXPECT_EQ(Verify("boss", "pw-boss", TokenA).Status, 419);

    // Over the login's limit, the head alone is refused.
    const std::string fresh = Login("alice", "pw-alice");
    // This login follows the update, so its session is not aged and the bearer passes.
    ASSERT_FALSE(fresh.empty());
    TRawConnection connection(Backend->Port());
    ASSERT_TRUE(connection.Connected());
    // The head announces one byte more than the limit and no body follows. A server that waited
    // for the body could not answer, so the 413 must rest on Content-Length alone.
    ASSERT_TRUE(connection.Send(std::string("POST ") + cVerifyPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                "Authorization: Bearer " + fresh + "\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(cLoginBodyLimit + 1) + "\r\n\r\n"));
    const std::string answer = connection.ReadToClose(30s);
    EXPECT_EQ(StatusOf(answer), 413) << answer;
}

TEST_F(TVerifyCredentialsTest, FailedChecksAreThrottledWithTheLogins) {
    // The user's free failures, then a wait: the check answers 429, and so does the login.
    int throttledAt = 0;
    // Attempts 1 to 3 answer 500, the fourth answers 429 and sets throttledAt to 4, which ends the
    // loop. Without any 429 it stays 0 and the expectation below fails.
    for (int attempt = 1; attempt <= 10 && throttledAt == 0; ++attempt) {
        const THttpAnswer answer = Verify("boss", "wrong-" + std::to_string(attempt), TokenA);
        if (answer.Status == 429)
            throttledAt = attempt;
        else
            EXPECT_EQ(answer.Status, 500);
    }
    EXPECT_EQ(throttledAt, 4) << "three free failures, then a wait";
    // The password is the right one, so the 429 shows that failures of the check also hold back
    // the login.
    const THttpAnswer login =
        PostJson("/api/tokenauth/authenticate",
                 nlohmann::json{{"userNameOrEmailAddress", "boss"}, {"password", "pw-boss"}}.dump());
    EXPECT_EQ(login.Status, 429);
}

TEST_F(TVerifyCredentialsTest, NoPasswordReachesTheLog) {
    // Made before both requests so that it captures what each of them logs.
    const TCapturedLog log;
    // Despite its wording this is a wrong password for boss. Together with the next check it
    // covers both the failing and the passing path.
    EXPECT_EQ(Verify("boss", "Secret-Right-1", TokenA).Status, 500);
    EXPECT_EQ(Verify("boss", "pw-boss", TokenA).Status, 200);
    const std::string text = log.Text();
    EXPECT_EQ(text.find("Secret-Right-1"), std::string::npos) << text;
    EXPECT_EQ(text.find("pw-boss"), std::string::npos) << text;
}

} // namespace
} // namespace vardell
