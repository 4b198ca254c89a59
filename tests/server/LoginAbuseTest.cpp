// Logins under abuse over loopback, with the production password count where the work shows:
// many logins of one user at once, failed logins with very long names, and many clients
// failing logins beside a normal client. Each client address is a loopback address of its own
// (127.0.0.2 and up), bound before the client connects.
#include "server/Backend.h"
#include "server/Credentials.h"

#include "support/RawConnection.h"
#include "support/TestBackend.h"

#include "core/Helpers.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace vardell {
namespace {

using namespace std::chrono_literals;

constexpr const char* cEnvelopePassword = "env-pw-abuse";

struct TLoginAnswer {
    int Status = 0; // 0 when no answer came
    std::string Body;
    std::string RetryAfter;
};

// A password login sent on a connection of its own from the loopback address ASource; the back
// end closes the connection after its answer. A connection that ends before any answer, as when
// many clients connect at once to a loaded machine, is made again.
TLoginAnswer LoginFrom(const std::string& ASource, int APort, const std::string& AName,
                       const std::string& APassword) {
    const std::string body =
        nlohmann::json({{"userNameOrEmailAddress", AName}, {"password", APassword}}).dump();
    const std::string request = "POST /api/tokenauth/authenticate HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    for (int attempt = 0; attempt < 5; ++attempt) {
        TRawConnection connection(APort, ASource);
        if (!connection.Connected() || !connection.Send(request))
            continue;
        // A stuck answer ends the read rather than the test.
        const std::string answer = connection.ReadToClose(30s);
        const size_t headEnd = answer.find("\r\n\r\n");
        if (StatusOf(answer) == 0 || headEnd == std::string::npos)
            continue;
        TLoginAnswer login{StatusOf(answer), answer.substr(headEnd + 4), {}};
        const std::string head = LowerCase(answer.substr(0, headEnd + 2));
        if (const size_t at = head.find("\r\nretry-after: "); at != std::string::npos)
            login.RetryAfter = head.substr(at + 15, head.find("\r\n", at + 2) - at - 15);
        return login;
    }
    return {};
}

TBackendOptions Options() {
    TBackendOptions options;
    options.EnvelopePassword = cEnvelopePassword;
    return options;
}

TEST(TLoginAbuseTest, FortyEightLoginsOfOneUserAtOnceCheckNoMoreThanTheLockOutCount) {
    TBackendOptions options = Options();
    // Every failure before the lock-out free, so that all ten checks may run at once.
    options.LoginThrottle.UserFreeFailures = options.LoginThrottle.UserLockoutFailures;
    options.LoginThrottle.LockoutDuration = 8s;
    options.LoginThrottle.FailureMemory = 8s;
    TBackend backend(options);
    backend.Start();
    backend.AddAccount("Shop A", "alice", "alice@a.example", "pw-alice");
    const uint64_t before = backend.PasswordsChecked();
    const auto lockout = static_cast<uint64_t>(options.LoginThrottle.UserLockoutFailures);

    constexpr int cLogins = 48;
    std::latch start(cLogins);
    std::vector<std::future<TLoginAnswer>> wrong;
    for (int i = 0; i < cLogins - 1; ++i)
        wrong.push_back(std::async(std::launch::async, [&, i] {
            start.arrive_and_wait();
            return LoginFrom(ClientAddress(i), backend.Port(), "alice", "wrong-" + std::to_string(i));
        }));
    // The right password comes while the ten checks the user has are taken.
    std::future<TLoginAnswer> right = std::async(std::launch::async, [&] {
        start.arrive_and_wait();
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (backend.PasswordsChecked() - before < lockout && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        return LoginFrom(ClientAddress(cLogins - 1), backend.Port(), "alice", "pw-alice");
    });
    int failed = 0;
    int refused = 0;
    for (std::future<TLoginAnswer>& login : wrong) {
        const int status = login.get().Status;
        failed += status == 500 ? 1 : 0;
        refused += status == 429 ? 1 : 0;
    }
    const TLoginAnswer rightAnswer = right.get();
    EXPECT_EQ(rightAnswer.Status, 429) << rightAnswer.Body;
    EXPECT_LE(backend.PasswordsChecked() - before, lockout);
    // Nine failures answered as such, the tenth locking the user out, every other login refused.
    EXPECT_EQ(failed, 9);
    EXPECT_EQ(refused, cLogins - 1 - 9);

    // Locked out: the right password is refused unchecked until the lock-out ends.
    const TLoginAnswer locked = LoginFrom(ClientAddress(cLogins), backend.Port(), "alice", "pw-alice");
    ASSERT_EQ(locked.Status, 429);
    const int retryAfter = std::stoi(locked.RetryAfter);
    EXPECT_GE(retryAfter, 1);
    EXPECT_LE(retryAfter, 8);
    EXPECT_LE(backend.PasswordsChecked() - before, lockout);
    std::this_thread::sleep_for(std::chrono::seconds(retryAfter) + 200ms);
    EXPECT_EQ(LoginFrom(ClientAddress(cLogins + 1), backend.Port(), "alice", "pw-alice").Status, 200);
}

// The resident set of this process in bytes.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(TLoginAbuseTest, FailedLoginsWithLongNamesLeaveTheResidentMemoryBounded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed blocks resident in its quarantine";
#endif
    TBackend backend(Options());
    backend.Start();
    AddTestAccount(backend, "Shop A", "alice", "alice@a.example", "pw-alice");
    // Distinct names of 15.8 KB, eight from each address, so that every one is a failure the
    // throttle counts rather than a refusal.
    const auto fail = [&](int AFirst, int ACount) {
        int failures = 0;
        for (int i = AFirst; i < AFirst + ACount; ++i) {
            const std::string name = std::to_string(i) + "-" + std::string(15800, 'n');
            failures += LoginFrom(ClientAddress(i / 8), backend.Port(), name, "wrong").Status == 500 ? 1 : 0;
        }
        return failures;
    };
    // The workers' first requests settle their own memory.
    EXPECT_EQ(fail(0, 400), 400);
    const size_t before = ResidentBytes();
    EXPECT_EQ(fail(400, 2000), 2000);
    const size_t after = ResidentBytes();
    EXPECT_LT(after, before + size_t(5) * 1024 * 1024) << "grew by " << (after - std::min(after, before));
    EXPECT_EQ(LoginFrom("127.0.0.1", backend.Port(), "alice", "pw-alice").Status, 200);
}

TEST(TLoginAbuseTest, ANormalClientIsAnsweredWithinTwoSecondsWhile128ClientsFailLogins) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizing build runs the password checks several times slower than a shop's";
#endif
    TBackend backend(Options());
    backend.Start();
    backend.AddAccount("Shop A", "alice", "alice@a.example", "pw-alice");
    backend.AddAccount("Shop B", "bob", "bob@b.example", "pw-bob");
    backend.AddAccount("Shop C", "carol", "carol@c.example", "pw-carol");
    const std::string token = LoginToBackend(backend, "carol", "pw-carol");
    ASSERT_FALSE(token.empty());

    // 128 clients from 8 addresses fail logins one after the other: the two users by name and by
    // e-mail address, and names of nobody. Each login is a new connection, a tenth of a second
    // after the last answer, so that the load falls on the workers rather than on the queue of
    // connections waiting to be accepted.
    constexpr int cClients = 128;
    constexpr int cAddresses = 8;
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < cClients; ++i)
        clients.emplace_back([&, i] {
            // They start within the first two thirds of a second.
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
            const char* const names[] = {"alice", "bob@b.example", "Alice@A.example", "bob"};
            for (int n = 0; !stop; ++n) {
                const std::string name = n % 5 == 4 ? "guess-" + std::to_string(i) + "-" + std::to_string(n)
                                                    : std::string(names[n % 4]);
                if (LoginFrom(ClientAddress(i % cAddresses), backend.Port(), name, "wrong").Status == 429)
                    ++refused;
                std::this_thread::sleep_for(100ms);
            }
        });

    // The normal client asks once a second for 20 seconds.
    httplib::Headers bearer = {{"Authorization", "Bearer " + token}};
    std::vector<double> seconds;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
        const auto asked = std::chrono::steady_clock::now();
        httplib::Client client("127.0.0.1", backend.Port());
        client.set_connection_timeout(10);
        client.set_read_timeout(10);
        const httplib::Result answer = client.Get("/privateapi/customers?take=1", bearer);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
        seconds.push_back(took.count());
        EXPECT_TRUE(answer && answer->status == 200) << "request " << seconds.size();
        EXPECT_LT(took.count(), 2.0) << "request " << seconds.size();
        std::this_thread::sleep_until(asked + 1s);
    }
    stop = true;
    for (std::thread& client : clients)
        client.join();
    EXPECT_GE(seconds.size(), 19u);
    EXPECT_GT(refused.load(), 0);
    // No address had more passwords checked than its lock-out count (the normal client's login
    // besides).
    EXPECT_LE(backend.PasswordsChecked(),
              static_cast<uint64_t>(cAddresses * TLoginThrottleOptions{}.AddressLockoutFailures + 1));
}

} // namespace
} // namespace vardell
