// Failed logins: the throttle's counts, delays and lock-outs on a clock of the test's own, and
// the login route under it, where known and unknown user names are answered alike.
#include "ServerFixture.h"

#include "server/Credentials.h"
#include "server/LoginThrottle.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace vardell {
namespace {

using namespace std::chrono_literals;
using TClock = TLoginThrottle::TClock;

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

TEST(TLoginThrottleTest, FailuresOfOneNameAreHeldBackLongerThenLockItOut) {
    TLoginThrottle throttle(ShortOptions());
    const TClock::time_point start{};
    struct TStep {
        std::chrono::milliseconds Delay;
        bool LockedOut;
    };
    // Two free failures, then 100, 200, 400 ms and the cap, and the seventh locks the name.
    const TStep steps[] = {{0ms, false},   {0ms, false},   {100ms, false}, {200ms, false},
                           {400ms, false}, {400ms, false}, {0ms, true}};
    int failure = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE(failure);
        const TClock::time_point now = start + std::chrono::seconds(++failure);
        ASSERT_FALSE(throttle.LockedOut("alice", "10.1.1.1", now));
        // The name is the same whatever its case; the addresses differ, so only the name counts.
        const TLoginThrottle::TFailure counted =
            throttle.Failed(failure % 2 ? "alice" : "ALICE", "10.1.1." + std::to_string(failure), now);
        EXPECT_EQ(counted.Delay, step.Delay);
        EXPECT_EQ(counted.LockedOut, step.LockedOut);
    }
    const TClock::time_point locked = start + 7s;
    EXPECT_TRUE(throttle.LockedOut("Alice", "10.9.9.9", locked + 1s));
    EXPECT_FALSE(throttle.LockedOut("bob", "10.9.9.9", locked + 1s));
    // The lock-out ends after its time, and the count begins afresh.
    EXPECT_TRUE(throttle.LockedOut("alice", "10.9.9.9", locked + 59s));
    EXPECT_FALSE(throttle.LockedOut("alice", "10.9.9.9", locked + 60s));
    EXPECT_EQ(throttle.Failed("alice", "10.9.9.9", locked + 61s).Delay, 0ms);
}

TEST(TLoginThrottleTest, FailuresFromOneAddressLockItOutForEveryName) {
    TLoginThrottle throttle(ShortOptions());
    const TClock::time_point now{};
    std::vector<std::chrono::milliseconds> delays;
    bool lockedOut = false;
    for (int i = 0; i < 12; ++i) {
        const TLoginThrottle::TFailure counted = throttle.Failed("user" + std::to_string(i), "10.2.2.2", now);
        delays.push_back(counted.Delay);
        lockedOut = counted.LockedOut;
    }
    // Four free failures of the address, then its own growing delay.
    EXPECT_EQ(delays, (std::vector<std::chrono::milliseconds>{0ms, 0ms, 0ms, 0ms, 100ms, 200ms, 400ms, 400ms,
                                                              400ms, 400ms, 400ms, 0ms}));
    EXPECT_TRUE(lockedOut);
    EXPECT_TRUE(throttle.LockedOut("someone else", "10.2.2.2", now + 1s));
    EXPECT_TRUE(throttle.LockedOut("", "10.2.2.2", now + 1s));
    EXPECT_FALSE(throttle.LockedOut("someone else", "10.3.3.3", now + 1s));
}

TEST(TLoginThrottleTest, OldFailuresAreForgottenAndASuccessForgetsTheNamesOnly) {
    TLoginThrottleOptions options = ShortOptions();
    options.FailureMemory = 30s;
    TLoginThrottle throttle(options);
    const TClock::time_point start{};
    for (int i = 0; i < 3; ++i)
        throttle.Failed("carol", "10.4.4.4", start);
    // The fourth failure long after the third counts as the first again.
    EXPECT_EQ(throttle.Failed("carol", "10.5.5.5", start + 31s).Delay, 0ms);
    EXPECT_EQ(throttle.Failed("carol", "10.5.5.5", start + 32s).Delay, 0ms);
    EXPECT_EQ(throttle.Failed("carol", "10.5.5.5", start + 33s).Delay, 100ms);
    // A success forgets the name's failures: its next ones are free again...
    throttle.Succeeded("Carol", start + 34s);
    EXPECT_EQ(throttle.Failed("carol", "10.6.6.6", start + 35s).Delay, 0ms);
    EXPECT_EQ(throttle.Failed("carol", "10.6.6.6", start + 36s).Delay, 0ms);
    // ...but not the address's, whose fifth failure is held back.
    EXPECT_EQ(throttle.Failed("erin", "10.5.5.5", start + 37s).Delay, 0ms);
    EXPECT_EQ(throttle.Failed("frank", "10.5.5.5", start + 38s).Delay, 100ms);
}

TEST(TLoginThrottleTest, AHeldBackAnswerEndsWhenInterrupted) {
    TLoginThrottle throttle;
    std::future<void> held =
        std::async(std::launch::async, [&] { throttle.HoldBack(std::chrono::hours(1)); });
    throttle.Interrupt();
    EXPECT_EQ(held.wait_for(20s), std::future_status::ready) << "the held-back answer was not released";
}

// The login route of a back end whose throttle takes little time.
class TThrottledLoginTest : public ::testing::Test {
protected:
    std::unique_ptr<TBackend> Backend;

    void Start(const TLoginThrottleOptions& AThrottle) {
        TBackendOptions options;
        options.EnvelopePassword = cServerTestPassword;
        options.LoginThrottle = AThrottle;
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        AddTestAccount(*Backend, "Shop A", "alice", "alice@a.example", "pw-alice");
        AddTestAccount(*Backend, "Shop B", "bob", "bob@b.example", "pw-bob");
    }
    void TearDown() override {
        if (Backend)
            Backend->Stop();
    }

    std::pair<int, std::string> Attempt(const std::string& AName, const std::string& APassword) {
        const nlohmann::json body = {{"userNameOrEmailAddress", AName}, {"password", APassword}};
        const THttpAnswer answer =
            PostToBackend(*Backend, "/api/tokenauth/authenticate", body.dump(), "application/json");
        return {answer.Status, answer.Body};
    }
};

const nlohmann::json cTooManyFailures = {
    {"error", {{"code", 429}, {"message", "Too many failed logins. Try again later."}, {"details", nullptr}}},
    {"success", false}};

TLoginThrottleOptions ShortLoginOptions() {
    TLoginThrottleOptions options;
    options.UserFreeFailures = 1;
    options.FirstDelay = 1ms;
    options.MaxDelay = 4ms;
    options.UserLockoutFailures = 4;
    options.AddressLockoutFailures = 1000;
    // Long enough for the checks made while locked out, even in a slow (sanitised) build.
    options.LockoutDuration = 2s;
    return options;
}

TEST_F(TThrottledLoginTest, KnownAndUnknownNamesAreAnsweredAlikeUntilLockedOut) {
    Start(ShortLoginOptions());
    std::vector<std::pair<int, std::string>> known;
    std::vector<std::pair<int, std::string>> unknown;
    for (int i = 0; i < 4; ++i) {
        known.push_back(Attempt("alice", "wrong-" + std::to_string(i)));
        unknown.push_back(Attempt("nobody", "wrong-" + std::to_string(i)));
    }
    EXPECT_EQ(known, unknown);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(known[static_cast<size_t>(i)].first, 500) << i;
    EXPECT_EQ(known[3].first, 429);
    const auto lockedOutAt = std::chrono::steady_clock::now();
    EXPECT_EQ(nlohmann::json::parse(known[3].second), cTooManyFailures);

    // While locked out even the right password is refused, unchecked; other names are not.
    EXPECT_EQ(Attempt("ALICE", "pw-alice").first, 429);
    EXPECT_EQ(Attempt("bob", "pw-bob").first, 200);
    // Once the lock-out is over the right password is taken again.
    std::this_thread::sleep_until(lockedOutAt + ShortLoginOptions().LockoutDuration + 100ms);
    EXPECT_EQ(Attempt("alice", "pw-alice").first, 200);
}

TEST_F(TThrottledLoginTest, FailuresFromOneAddressLockOutEveryName) {
    TLoginThrottleOptions options = ShortLoginOptions();
    options.UserLockoutFailures = 1000;
    options.AddressLockoutFailures = 5;
    Start(options);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Attempt("guess" + std::to_string(i), "pw").first, 500) << i;
    EXPECT_EQ(Attempt("", "pw").first, 429);
    EXPECT_EQ(Attempt("bob", "pw-bob").first, 429);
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
    EXPECT_EQ(Attempt("carol", longest).first, 200);
    EXPECT_EQ(Attempt("carol", longest + "q").first, 500);
    EXPECT_EQ(Attempt("dave", longest + "q").first, 500);
}

TEST_F(TThrottledLoginTest, StopDoesNotWaitForHeldBackAnswers) {
    TLoginThrottleOptions options;
    options.UserFreeFailures = 0;
    options.FirstDelay = std::chrono::hours(1);
    options.MaxDelay = std::chrono::hours(1);
    Start(options);
    std::future<std::pair<int, std::string>> held =
        std::async(std::launch::async, [this] { return Attempt("alice", "wrong"); });
    // The attempt is under way (or even done) once the back end has looked the name up.
    std::this_thread::sleep_for(200ms);
    std::future<void> stopped = std::async(std::launch::async, [this] { Backend->Stop(); });
    EXPECT_EQ(stopped.wait_for(20s), std::future_status::ready) << "Stop waited for a held-back answer";
    EXPECT_EQ(held.wait_for(20s), std::future_status::ready);
}

} // namespace
} // namespace vardell
