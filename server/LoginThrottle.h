#pragma once
// Failed logins, counted per user name and per client address. Past a few failures the
// answer to each further failure is held back longer; at the lock-out count the name or
// the address is refused for a while without its password being checked. Nothing here
// depends on whether a user of the name exists, so the answers do not tell names apart.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vardell {

struct TLoginThrottleOptions {
    // Failures of one user name (or from one client address) answered without delay.
    int UserFreeFailures = 3;
    int AddressFreeFailures = 10;
    // The delay of the first failure past the free ones; it doubles with each further one,
    // up to MaxDelay.
    std::chrono::milliseconds FirstDelay{1000};
    std::chrono::milliseconds MaxDelay{8000};
    // The failure that reaches this count locks the name (or the address) out.
    int UserLockoutFailures = 10;
    int AddressLockoutFailures = 40;
    std::chrono::milliseconds LockoutDuration = std::chrono::minutes(15);
    // The failures of a name or an address are forgotten this long after its last one.
    std::chrono::milliseconds FailureMemory = std::chrono::minutes(15);
};

class TLoginThrottle {
public:
    using TClock = std::chrono::steady_clock;

    explicit TLoginThrottle(TLoginThrottleOptions AOptions = {});
    TLoginThrottle(const TLoginThrottle&) = delete;
    TLoginThrottle& operator=(const TLoginThrottle&) = delete;

    // Whether a login of AUserName from AAddress is refused at once: one of them is locked
    // out. An empty user name is no name.
    bool LockedOut(std::string_view AUserName, std::string_view AAddress, TClock::time_point ANow);

    struct TFailure {
        bool LockedOut = false;             // this failure locked the name or the address out
        std::chrono::milliseconds Delay{0}; // how long its answer is held back otherwise
    };
    // Counts a failed login of AUserName from AAddress.
    TFailure Failed(std::string_view AUserName, std::string_view AAddress, TClock::time_point ANow);
    // A login that succeeded forgets the failures of its user name (not of its address).
    void Succeeded(std::string_view AUserName, TClock::time_point ANow);

    // Waits ADelay, or less when Interrupt is called; the back end's stop interrupts it.
    void HoldBack(std::chrono::milliseconds ADelay);
    void Interrupt();

private:
    struct TRecord {
        int Failures = 0;
        TClock::time_point LastFailure{};
        TClock::time_point LockedUntil{};
    };
    using TRecords = std::unordered_map<std::string, TRecord>;

    TLoginThrottleOptions FOptions;
    std::mutex FLock;
    TRecords FUsers;     // by the case-folded user name
    TRecords FAddresses; // by the client address
    std::condition_variable FWake;
    bool FInterrupted = false;

    bool IsLocked(TRecords& ARecords, const std::string& AKey, TClock::time_point ANow);
    std::chrono::milliseconds Count(TRecords& ARecords, const std::string& AKey, int AFree, int ALockout,
                                    TClock::time_point ANow, bool& ALockedOut);
    void Prune(TRecords& ARecords, TClock::time_point ANow);
};

} // namespace vardell
