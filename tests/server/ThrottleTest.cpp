// Failed logins: the throttle's counts, waits, lock-outs, reservations and table bounds on a
// clock of the test's own, and the login routes under it, where known and unknown user names
// are answered alike and a throttled login is answered at once with 429 and "Retry-After".
#include "ServerFixture.h"

#include "server/Credentials.h"
#include "server/LoginThrottle.h"

#include "core/Crypto.h"
#include "core/Helpers.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace vardell {
namespace {

using namespace std::chrono_literals;
using TClock = TLoginThrottle::TClock;
using TAttempt = TLoginThrottle::TAttempt;

TLoginThrottleOptions ShortOptions() {
    TLoginThrottleOptions options;
    options.UserFreeFailures = 2;
    options.AddressFreeFailures = 4;
    options.FirstDelay = 100ms;
    options.MaxDelay = 400ms;
    options.UserLockoutFailures = 7;
    options.AddressLockoutFailures = 12;
    options.LockoutDuration = 60s;
    options.FailureMemory = 600s;
    return options;
}

// One login of a script: reserved at At, and then, when granted, ended as End says.
enum class TEnd { Fail, Succeed, GiveBack };
struct TLogin {
    std::chrono::milliseconds At;
    const char* Name; // the typed name, counted under its key; "" for none
    const char* Address;
    std::chrono::milliseconds Refused{0}; // the refusal's wait; 0 when the check is granted
    TEnd End = TEnd::Fail;
    std::chrono::milliseconds Delay{0}; // the wait a failure makes
    bool LockedOut = false;
};

void RunScript(TLoginThrottle& AThrottle, std::span<const TLogin> AScript) {
    const TClock::time_point start{};
    for (size_t i = 0; i < AScript.size(); ++i) {
        const TLogin& login = AScript[i];
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << login.Name << " from " << login.Address);
        const TClock::time_point now = start + login.At;
        std::optional<TLoginThrottle::TKey> user;
        if (*login.Name != '\0')
            user = AThrottle.NameKey(login.Name);
        TAttempt attempt = AThrottle.Reserve(user, AThrottle.AddressKey(login.Address), now);
        EXPECT_EQ(attempt.Granted(), login.Refused == 0ms);
        if (!attempt.Granted()) {
            EXPECT_EQ(attempt.Wait(), login.Refused);
            continue;
        }
        if (login.End == TEnd::Succeed) {
            attempt.Succeeded(now);
        } else if (login.End == TEnd::Fail) {
            const TLoginThrottle::TFailure failure = attempt.Failed(now);
            EXPECT_EQ(failure.Delay, login.Delay);
            EXPECT_EQ(failure.LockedOut, login.LockedOut);
        }
    }
}

TEST(TLoginThrottleTest, FailuresOfOneNameMakeItWaitLongerThenLockItOut) {
    TLoginThrottle throttle(ShortOptions());
    // The name is the same whatever its case; the addresses differ, so only the name counts.
    const TLogin script[] = {
        {1000ms, "alice", "10.1.1.1"},
        {2000ms, "ALICE", "10.1.1.2"},
        // Past the two free failures each one makes the next check wait: 100, 200, 400 ms and
        // the cap.
        {3000ms, "alice", "10.1.1.3", 0ms, TEnd::Fail, 100ms},
        {3040ms, "Alice", "10.1.1.4", 60ms},
        {3100ms, "alice", "10.1.1.5", 0ms, TEnd::Fail, 200ms},
        {4000ms, "alice", "10.1.1.6", 0ms, TEnd::Fail, 400ms},
        {5000ms, "alice", "10.1.1.7", 0ms, TEnd::Fail, 400ms},
        // The seventh failure locks the name out for a minute.
        {6000ms, "alice", "10.1.1.8", 0ms, TEnd::Fail, 0ms, true},
        {7000ms, "alice", "10.9.9.9", 59000ms},
        {7000ms, "bob", "10.9.9.9", 0ms, TEnd::Succeed},
        {65999ms, "ALICE", "10.9.9.9", 1ms},
        // Once it is over the count begins afresh: the free failures are free again.
        {66000ms, "alice", "10.9.9.9"},
        {67000ms, "alice", "10.9.9.9"},
        {68000ms, "alice", "10.9.9.9", 0ms, TEnd::Fail, 100ms},
    };
    RunScript(throttle, script);
}

TEST(TLoginThrottleTest, FailuresFromOneAddressLockItOutForEveryName) {
    TLoginThrottle throttle(ShortOptions());
    std::vector<TLogin> script;
    // Four free failures of the address, then its own growing waits, and the twelfth locks it.
    const std::chrono::milliseconds delays[] = {0ms,   0ms,   0ms,   0ms,   100ms, 200ms,
                                                400ms, 400ms, 400ms, 400ms, 400ms, 0ms};
    static const char* const names[] = {"u0", "u1", "u2", "u3", "u4",  "u5",
                                        "u6", "u7", "u8", "u9", "u10", "u11"};
    for (int i = 0; i < 12; ++i)
        script.push_back(
            {std::chrono::seconds(i), names[i], "10.2.2.2", 0ms, TEnd::Fail, delays[i], i == 11});
    script.push_back({12000ms, "someone else", "10.2.2.2", 59000ms});
    script.push_back({12000ms, "", "10.2.2.2", 59000ms});
    script.push_back({12000ms, "someone else", "10.3.3.3", 0ms, TEnd::Succeed});
    RunScript(throttle, script);
}

TEST(TLoginThrottleTest, OldFailuresAreForgottenAndASuccessForgetsTheNamesOnly) {
    TLoginThrottleOptions options = ShortOptions();
    options.FailureMemory = 30s;
    TLoginThrottle throttle(options);
    const TLogin script[] = {
        {0ms, "carol", "10.4.4.4"},
        {1000ms, "carol", "10.4.4.4"},
        {2000ms, "carol", "10.4.4.4", 0ms, TEnd::Fail, 100ms},
        // The fourth failure long after the third counts as the first again.
        {33000ms, "carol", "10.5.5.5"},
        {34000ms, "carol", "10.5.5.5"},
        {35000ms, "carol", "10.5.5.5", 0ms, TEnd::Fail, 100ms},
        // A success forgets the name's failures: its next ones are free again...
        {36000ms, "Carol", "10.6.6.6", 0ms, TEnd::Succeed},
        {37000ms, "carol", "10.6.6.6"},
        {38000ms, "carol", "10.6.6.6"},
        // ...but not the address's, whose fifth failure makes it wait.
        {39000ms, "erin", "10.5.5.5"},
        {40000ms, "frank", "10.5.5.5", 0ms, TEnd::Fail, 100ms},
    };
    RunScript(throttle, script);
}

TEST(TLoginThrottleTest, ACheckGivenBackUnfinishedCountsNothing) {
    TLoginThrottleOptions options = ShortOptions();
    options.UserFreeFailures = 7;
    TLoginThrottle throttle(options);
    static const char* const addresses[] = {"10.7.8.1", "10.7.8.2", "10.7.8.3", "10.7.8.4",
                                            "10.7.8.5", "10.7.8.6", "10.7.8.7"};
    std::vector<TLogin> script;
    for (int i = 0; i < 20; ++i)
        script.push_back({std::chrono::milliseconds(i), "dave", "10.7.7.7", 0ms, TEnd::GiveBack});
    // Seven failures yet before the lock-out.
    for (int i = 0; i < 7; ++i)
        script.push_back({100ms, "dave", addresses[i], 0ms, TEnd::Fail, 0ms, i == 6});
    RunScript(throttle, script);
}

// Checks reserved at once and not yet finished: as many as may still fail before the lock-out,
// and past the free failures only one.
TEST(TLoginThrottleTest, ChecksUnderWayAtOnceAreBoundedByTheCountsThatMayStillFail) {
    struct TCase {
        const char* Name;
        int UserFree;
        int UserFailuresBefore; // failed one after the other before the burst
        bool SameName;          // or every check a name of its own, from one address
        int Granted;
    };
    const TCase cases[] = {
        {"every failure of the user free", 7, 0, true, 7},
        {"two free failures", 2, 0, true, 2},
        {"past the free failures", 2, 2, true, 1},
        {"one short of the lock-out", 7, 6, true, 1},
        {"the address's four free failures", 2, 0, false, 4},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TLoginThrottleOptions options = ShortOptions();
        options.UserFreeFailures = test.UserFree;
        options.FirstDelay = 0ms;
        options.MaxDelay = 0ms;
        TLoginThrottle throttle(options);
        const TClock::time_point now{};
        for (int i = 0; i < test.UserFailuresBefore; ++i)
            throttle.Reserve(throttle.NameKey("erin"), throttle.AddressKey("10.8.0.1"), now).Failed(now);
        std::vector<TAttempt> granted;
        for (int i = 0; i < 30; ++i) {
            const std::string name = test.SameName ? "erin" : "name " + std::to_string(i);
            const std::string address = test.SameName ? "10.8.1." + std::to_string(i) : "10.8.2.2";
            TAttempt attempt = throttle.Reserve(throttle.NameKey(name), throttle.AddressKey(address), now);
            if (attempt.Granted())
                granted.push_back(std::move(attempt));
            else
                EXPECT_EQ(attempt.Wait(), 1000ms) << i;
        }
        EXPECT_EQ(granted.size(), static_cast<size_t>(test.Granted));
    }
}

TEST(TLoginThrottleTest, TheFailuresOfChecksUnderWayLockOutWhatTheyCountAgainst) {
    TLoginThrottleOptions options = ShortOptions();
    options.UserFreeFailures = 7;
    TLoginThrottle throttle(options);
    const TClock::time_point now{};
    std::vector<TAttempt> granted;
    for (int i = 0; i < 7; ++i)
        granted.push_back(
            throttle.Reserve(throttle.UserKey(42), throttle.AddressKey("10.9." + std::to_string(i)), now));
    int lockedOut = 0;
    for (TAttempt& attempt : granted)
        lockedOut += attempt.Failed(now + 1s).LockedOut ? 1 : 0;
    EXPECT_EQ(lockedOut, 1);
    const TAttempt after = throttle.Reserve(throttle.UserKey(42), throttle.AddressKey("10.9.9.9"), now + 2s);
    EXPECT_FALSE(after.Granted());
    EXPECT_EQ(after.Wait(), 59000ms);
}

TEST(TLoginThrottleTest, KeysAreFixedAndTellUsersNamesAndAddressesApart) {
    TLoginThrottle throttle;
    EXPECT_EQ(throttle.NameKey("Alice@Shop.example"), throttle.NameKey("alice@shop.EXAMPLE"));
    EXPECT_EQ(throttle.UserKey(7), throttle.UserKey(7));
    EXPECT_NE(throttle.UserKey(7), throttle.UserKey(8));
    EXPECT_NE(throttle.UserKey(7), throttle.NameKey("7"));
    EXPECT_NE(throttle.NameKey("7"), throttle.AddressKey("7"));
    EXPECT_NE(throttle.NameKey("alice"), throttle.NameKey("alice "));
    // Keys of another throttle are salted otherwise.
    TLoginThrottle other;
    EXPECT_NE(throttle.NameKey("alice"), other.NameKey("alice"));
}

TEST(TLoginThrottleTest, TheTablesKeepAtMostTheirCapDroppingTheLeastRecentlyUsedFirst) {
    TLoginThrottleOptions options = ShortOptions();
    options.MaxRecords = 3;
    options.UserFreeFailures = 2;
    options.UserLockoutFailures = 2;
    TLoginThrottle throttle(options);
    const TLogin script[] = {
        {0ms, "a", "10.0.0.1"},
        {1000ms, "b", "10.0.0.2"},
        {2000ms, "c", "10.0.0.3"},
        // A fourth name drops the oldest, "a".
        {3000ms, "d", "10.0.0.4"},
        // "c" was kept: its second failure locks it out.
        {4000ms, "c", "10.0.0.5", 0ms, TEnd::Fail, 0ms, true},
        // "a" counts afresh (its first failure), and drops "b", the oldest now.
        {5000ms, "a", "10.0.0.6"},
        {6000ms, "b", "10.0.0.7"},
        {7000ms, "c", "10.0.0.8", 57000ms},
    };
    RunScript(throttle, script);
    EXPECT_EQ(throttle.UserRecords(), 3u);
    EXPECT_EQ(throttle.AddressRecords(), 3u);
}

TEST(TLoginThrottleTest, ManyNamesAndAddressesStayWithinTheCapAndForgottenRecordsGo) {
    TLoginThrottleOptions options = ShortOptions();
    options.MaxRecords = 100;
    TLoginThrottle throttle(options);
    const TClock::time_point start{};
    for (int i = 0; i < 5000; ++i) {
        TAttempt attempt = throttle.Reserve(throttle.NameKey(std::string(200, 'n') + std::to_string(i)),
                                            throttle.AddressKey("10.1." + std::to_string(i)), start);
        ASSERT_TRUE(attempt.Granted()) << i;
        attempt.Failed(start);
    }
    EXPECT_EQ(throttle.UserRecords(), 100u);
    EXPECT_EQ(throttle.AddressRecords(), 100u);
    // Long after, one more failure finds every old one forgotten.
    const TClock::time_point later = start + options.FailureMemory;
    throttle.Reserve(throttle.NameKey("late"), throttle.AddressKey("10.2.0.1"), later).Failed(later);
    EXPECT_EQ(throttle.UserRecords(), 1u);
    EXPECT_EQ(throttle.AddressRecords(), 1u);
    // A success leaves nothing behind.
    throttle.Reserve(throttle.UserKey(5), throttle.AddressKey("10.2.0.2"), later).Succeeded(later);
    EXPECT_EQ(throttle.UserRecords(), 1u);
    EXPECT_EQ(throttle.AddressRecords(), 1u);
}

TEST(TLoginThrottleTest, RetryAfterIsInWholeSecondsRoundedUp) {
    const std::pair<std::chrono::milliseconds, int64_t> cases[] = {
        {0ms, 1}, {1ms, 1}, {999ms, 1}, {1000ms, 1}, {1001ms, 2}, {8000ms, 8}, {900000ms, 900}};
    for (const auto& [wait, seconds] : cases)
        EXPECT_EQ(RetryAfterSeconds(wait), seconds) << wait.count();
}

// The login routes of a back end whose throttle takes little time.
class TThrottledLoginTest : public ::testing::Test {
protected:
    std::unique_ptr<TBackend> Backend;
    int64_t AliceId = 0;

    void Start(const TLoginThrottleOptions& AThrottle) {
        TBackendOptions options;
        options.EnvelopePassword = cServerTestPassword;
        options.LoginThrottle = AThrottle;
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        AddTestAccount(*Backend, "Shop A", "alice", "alice@a.example", "pw-alice", &AliceId);
        AddTestAccount(*Backend, "Shop B", "bob", "bob@b.example", "pw-bob");
    }
    void TearDown() override {
        if (Backend)
            Backend->Stop();
    }

    // An answer's status, body and "Retry-After" header.
    using TAnswer = std::tuple<int, std::string, std::string>;

    static TAnswer Answer(const httplib::Result& AResult) {
        if (!AResult)
            return {0, {}, {}};
        return {AResult->status, AResult->body, AResult->get_header_value("Retry-After")};
    }

    TAnswer Attempt(const std::string& AName, const std::string& APassword) {
        const nlohmann::json body = {{"userNameOrEmailAddress", AName}, {"password", APassword}};
        httplib::Client client("127.0.0.1", Backend->Port());
        return Answer(client.Post("/api/tokenauth/authenticate", body.dump(), "application/json"));
    }

    TAnswer TokenLogin(const std::string& AToken) {
        httplib::Client client("127.0.0.1", Backend->Port());
        return Answer(client.Get("/api/tokenauth/getclienttoken?client=pc&useTemplateAccount=false",
                                 {{"Authorization", "Bearer " + AToken}}));
    }
};

const nlohmann::json cTooManyFailures = {
    {"error", {{"code", 429}, {"message", "Too many failed logins. Try again later."}, {"details", nullptr}}},
    {"success", false}};

const nlohmann::json cLoginFailed = {
    {"error", {{"code", 404}, {"message", "Login failed!"}, {"details", "Invalid user name or password"}}},
    {"success", false}};

int Status(const std::tuple<int, std::string, std::string>& AAnswer) {
    return std::get<0>(AAnswer);
}

TLoginThrottleOptions ShortLoginOptions() {
    TLoginThrottleOptions options;
    options.UserFreeFailures = 1;
    // No waits: each failure is answered as one until the lock-out.
    options.FirstDelay = 0ms;
    options.MaxDelay = 0ms;
    options.UserLockoutFailures = 4;
    options.AddressLockoutFailures = 1000;
    // Long enough for the checks made while locked out, even in a slow (sanitised) build.
    options.LockoutDuration = 2s;
    return options;
}

TEST_F(TThrottledLoginTest, KnownAndUnknownNamesAreAnsweredAlikeUntilLockedOut) {
    Start(ShortLoginOptions());
    std::vector<TAnswer> known;
    std::vector<TAnswer> unknown;
    for (int i = 0; i < 4; ++i) {
        known.push_back(Attempt("alice", "wrong-" + std::to_string(i)));
        unknown.push_back(Attempt("nobody", "wrong-" + std::to_string(i)));
    }
    EXPECT_EQ(known, unknown);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Status(known[static_cast<size_t>(i)]), 500) << i;
        EXPECT_EQ(nlohmann::json::parse(std::get<1>(known[static_cast<size_t>(i)])), cLoginFailed) << i;
    }
    EXPECT_EQ(Status(known[3]), 429);
    const auto lockedOutAt = std::chrono::steady_clock::now();
    EXPECT_EQ(nlohmann::json::parse(std::get<1>(known[3])), cTooManyFailures);
    EXPECT_EQ(std::get<2>(known[3]), "2");

    // While locked out even the right password is refused, unchecked; other names are not.
    const uint64_t checked = Backend->PasswordsChecked();
    EXPECT_EQ(Status(Attempt("ALICE", "pw-alice")), 429);
    EXPECT_EQ(Backend->PasswordsChecked(), checked);
    EXPECT_EQ(Status(Attempt("bob", "pw-bob")), 200);
    // Once the lock-out is over the right password is taken again.
    std::this_thread::sleep_until(lockedOutAt + ShortLoginOptions().LockoutDuration + 100ms);
    EXPECT_EQ(Status(Attempt("alice", "pw-alice")), 200);
}

TEST_F(TThrottledLoginTest, AThrottledFailureIsAnsweredAtOnceWithItsWaitAlikeForKnownAndUnknownNames) {
    TLoginThrottleOptions options = ShortLoginOptions();
    options.UserFreeFailures = 1;
    options.FirstDelay = std::chrono::hours(1);
    options.MaxDelay = std::chrono::hours(1);
    Start(options);
    const auto started = std::chrono::steady_clock::now();
    std::vector<TAnswer> known;
    std::vector<TAnswer> unknown;
    for (int i = 0; i < 2; ++i) {
        known.push_back(Attempt("alice", "wrong-" + std::to_string(i)));
        unknown.push_back(Attempt("nobody", "wrong-" + std::to_string(i)));
    }
    // The first failure is free; the second is answered at once, telling the client to wait an
    // hour; the right password within the hour is refused unchecked.
    const uint64_t checked = Backend->PasswordsChecked();
    known.push_back(Attempt("alice", "pw-alice"));
    unknown.push_back(Attempt("nobody", "pw-alice"));
    EXPECT_EQ(Backend->PasswordsChecked(), checked);
    // The wait counts down in whole seconds, so a slow machine may see it a second or more
    // lower between two answers: what an answer may say is bounded by the time gone by.
    const auto gone =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    const auto waitIsAnHour = [&](const TAnswer& AAnswer) {
        const int64_t wait = std::stoll(std::get<2>(AAnswer));
        return wait <= 3600 && wait >= 3600 - gone.count() - 1;
    };
    ASSERT_EQ(known.size(), 3u);
    ASSERT_EQ(unknown.size(), 3u);
    EXPECT_EQ(known[0], TAnswer(500, cLoginFailed.dump(), ""));
    EXPECT_EQ(unknown[0], known[0]);
    for (size_t i = 1; i < 3; ++i) {
        for (const TAnswer* answer : {&known[i], &unknown[i]}) {
            EXPECT_EQ(std::get<0>(*answer), 429) << i;
            EXPECT_EQ(std::get<1>(*answer), cTooManyFailures.dump()) << i;
            EXPECT_TRUE(waitIsAnHour(*answer)) << i << ": " << std::get<2>(*answer);
        }
    }
    EXPECT_EQ(Status(Attempt("bob", "pw-bob")), 200);
}

TEST_F(TThrottledLoginTest, TheNameAndTheEmailAddressOfOneUserShareOneCount) {
    TLoginThrottleOptions options = ShortLoginOptions();
    options.LockoutDuration = std::chrono::hours(1);
    Start(options);
    const uint64_t checked = Backend->PasswordsChecked();
    const char* const typed[] = {"alice", "ALICE@a.example", "Alice", "alice@a.example"};
    std::vector<int> statuses;
    for (const char* name : typed)
        statuses.push_back(Status(Attempt(name, "wrong")));
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 500, 429}));
    EXPECT_EQ(Backend->PasswordsChecked(), checked + 4);
    // Locked out by either name, unchecked.
    for (const char* name : typed)
        EXPECT_EQ(Status(Attempt(name, "pw-alice")), 429) << name;
    EXPECT_EQ(Backend->PasswordsChecked(), checked + 4);
    // A name that names nobody has a count of its own.
    EXPECT_EQ(Status(Attempt("alicia", "wrong")), 500);
    EXPECT_EQ(Status(Attempt("bob@b.example", "pw-bob")), 200);
}

TEST_F(TThrottledLoginTest, ANameLongerThanAnyUsersFailsWithoutALookUpOrAHash) {
    Start(ShortLoginOptions());
    struct TCase {
        size_t Length;
        uint64_t Hashed;
    };
    const TCase cases[] = {{1, 1}, {cMaxLoginNameLength, 1}, {cMaxLoginNameLength + 1, 0}, {16000, 0}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Length);
        const uint64_t checked = Backend->PasswordsChecked();
        const std::string name = "a" + std::string(test.Length - 1, 'x');
        EXPECT_EQ(Attempt(name, "pw"), TAnswer(500, cLoginFailed.dump(), ""));
        EXPECT_EQ(Backend->PasswordsChecked(), checked + test.Hashed);
    }
}

TEST_F(TThrottledLoginTest, FailuresFromOneAddressLockOutEveryName) {
    TLoginThrottleOptions options = ShortLoginOptions();
    options.UserLockoutFailures = 1000;
    options.AddressLockoutFailures = 5;
    Start(options);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Status(Attempt("guess" + std::to_string(i), "pw")), 500) << i;
    EXPECT_EQ(Status(Attempt("", "pw")), 429);
    EXPECT_EQ(Status(Attempt("bob", "pw-bob")), 429);
}

TEST_F(TThrottledLoginTest, AThrottledTokenLoginIsAnsweredAtOnceAndKeepsTheToken) {
    TLoginThrottleOptions options = ShortLoginOptions();
    options.AddressFreeFailures = 1;
    options.FirstDelay = std::chrono::hours(1);
    options.MaxDelay = std::chrono::hours(1);
    Start(options);
    const std::string token = Backend->IssuePreAuthToken(AliceId);
    EXPECT_EQ(Status(TokenLogin(HexText(RandomBytes(32)))), 401);
    EXPECT_EQ(TokenLogin(HexText(RandomBytes(32))), TAnswer(429, cTooManyFailures.dump(), "3600"));
    // The address waits: a good token is refused unchecked and stays good.
    EXPECT_EQ(TokenLogin(token), TAnswer(429, cTooManyFailures.dump(), "3600"));
    EXPECT_EQ(Backend->Database().QueryInt(R"(SELECT COUNT(*) FROM "PreAuthToken")"), 1);
    EXPECT_EQ(Status(Attempt("bob", "pw-bob")), 429);
}

TEST_F(TThrottledLoginTest, APasswordPastTheLongestIsAFailure) {
    Start(ShortLoginOptions());
    const std::string longest(cMaxPasswordLength, 'p');
    AddTestAccount(*Backend, "Shop C", "carol", "carol@c.example", longest);
    // New accounts are refused such a password; one stored by other means still never logs in.
    TBackendDatabase& db = Backend->Database();
    const std::string salt(cPasswordSaltSize, 's');
    db.AddUser(db.AddAccount("Shop D"), "dave", "dave@d.example", salt,
               HashPassword(longest + "q", salt, cTestPasswordIterations), cTestPasswordIterations);
    EXPECT_EQ(Status(Attempt("carol", longest)), 200);
    EXPECT_EQ(Status(Attempt("carol", longest + "q")), 500);
    EXPECT_EQ(Status(Attempt("dave", longest + "q")), 500);
}

} // namespace
} // namespace vardell
