#pragma once
// Failed logins, counted per user and per client address. A user is the one the typed name or
// e-mail address resolves to; a typed name that names nobody is counted under its own key, so
// the answers do not tell names apart. Every password check is reserved before it is made:
// no more checks than the lock-out count are ever under way or failed for one user or one
// address, however many logins arrive at once. Past a few free failures each further one makes
// the user (or the address) wait a while, longer each time, before its next check, and those
// checks go one at a time; at the lock-out count it is refused for a while. A refused login
// is answered at once.
//
// The tables keep a fixed-size key per user, name and address (a salted SHA-256), never the
// typed text, and hold at most a set number of records each, the least recently used going
// first.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vardell {

struct TLoginThrottleOptions {
    // Failures of one user (or from one client address) that leave its next login free.
    int UserFreeFailures = 3;
    int AddressFreeFailures = 10;
    // The wait after the first failure past the free ones; it doubles with each further one,
    // up to MaxDelay. A wait of 0 makes none.
    std::chrono::milliseconds FirstDelay{1000};
    std::chrono::milliseconds MaxDelay{8000};
    // The failure that reaches this count locks the user (or the address) out.
    int UserLockoutFailures = 10;
    int AddressLockoutFailures = 40;
    std::chrono::milliseconds LockoutDuration = std::chrono::minutes(15);
    // The failures of a user or an address are forgotten this long after its last one.
    std::chrono::milliseconds FailureMemory = std::chrono::minutes(15);
    // The most records each table (users and names, addresses) holds.
    size_t MaxRecords = 100000;
};

class TLoginThrottle {
public:
    using TClock = std::chrono::steady_clock;
    // A key of the tables.
    using TKey = std::array<char, 32>;

    explicit TLoginThrottle(TLoginThrottleOptions AOptions = {});
    TLoginThrottle(const TLoginThrottle&) = delete;
    TLoginThrottle& operator=(const TLoginThrottle&) = delete;

    // The key of the user AUserId, whichever of its names was typed.
    TKey UserKey(int64_t AUserId) const;
    // The key of a typed name that names no user, by its case-folded text.
    TKey NameKey(std::string_view ATypedName) const;
    TKey AddressKey(std::string_view AAddress) const;

    // How a finished check is counted.
    struct TFailure {
        bool LockedOut = false;             // this failure locked the user or the address out
        std::chrono::milliseconds Delay{0}; // how long its next login waits otherwise
    };

    // One reserved check of a login's password (or token). Given back uncounted when it goes
    // without Failed or Succeeded.
    class TAttempt {
    public:
        TAttempt(TAttempt&& AOther) noexcept;
        TAttempt& operator=(TAttempt&&) = delete;
        TAttempt(const TAttempt&) = delete;
        TAttempt& operator=(const TAttempt&) = delete;
        ~TAttempt();

        // Whether the check may be made. A refused login is answered at once: its user or its
        // address waits, is locked out, or has as many checks under way as may still fail.
        bool Granted() const noexcept { return FThrottle != nullptr; }
        // For a refusal: how long until a login could be taken again (at least 1 ms).
        std::chrono::milliseconds Wait() const noexcept { return FWait; }

        // Counts the check as failed.
        TFailure Failed(TClock::time_point ANow);
        // The check succeeded: the user's failures are forgotten (not the address's).
        void Succeeded(TClock::time_point ANow);

    private:
        friend class TLoginThrottle;
        TAttempt(TLoginThrottle* AThrottle, std::optional<TKey> AUser, TKey AAddress,
                 TClock::time_point AReservedAt, std::chrono::milliseconds AWait);

        TLoginThrottle* FThrottle; // null once refused or finished
        std::optional<TKey> FUser;
        TKey FAddress;
        TClock::time_point FReservedAt;
        std::chrono::milliseconds FWait;
    };

    // Reserves a check of a login of AUser (none when no name was typed) from AAddress.
    TAttempt Reserve(const std::optional<TKey>& AUser, const TKey& AAddress, TClock::time_point ANow);

    // How many records the tables hold, for tests.
    size_t UserRecords();
    size_t AddressRecords();

private:
    struct TRecord {
        int Failures = 0;
        int Pending = 0; // reserved checks under way
        TClock::time_point LastFailure{};
        TClock::time_point WaitUntil{};
        TClock::time_point LockedUntil{};
    };
    struct TKeyHash {
        size_t operator()(const TKey& AKey) const noexcept;
    };
    // The records by key, the least recently used first in Order.
    struct TTable {
        std::list<TKey> Order;
        struct TEntry {
            TRecord Record;
            std::list<TKey>::iterator Place;
        };
        std::unordered_map<TKey, TEntry, TKeyHash> Records;
    };

    TLoginThrottleOptions FOptions;
    std::string FSalt; // makes the keys unknown outside the process
    std::mutex FLock;
    TTable FUsers;
    TTable FAddresses;

    TKey Key(char AKind, std::string_view AText) const;
    // The refusal's wait for ARecord, or 0 when it takes a check now.
    std::chrono::milliseconds Refusal(const TRecord& ARecord, int AFree, int ALockout,
                                      TClock::time_point ANow) const;
    // The record of AKey, made when there is none, as the most recently used.
    TRecord& Use(TTable& ATable, const TKey& AKey, TClock::time_point ANow);
    TRecord* Find(TTable& ATable, const TKey& AKey);
    // Drops the forgotten records of ATable, and past its cap the least recently used.
    void Forget(TTable& ATable, TClock::time_point ANow);
    bool Forgotten(const TRecord& ARecord, TClock::time_point ANow) const;
    std::chrono::milliseconds Count(TRecord& ARecord, int AFree, int ALockout, TClock::time_point ANow,
                                    bool& ALockedOut);
    // Ends a reserved check; a record left with nothing to remember goes.
    void Release(TTable& ATable, const TKey& AKey, TClock::time_point ANow);
    void Release(const std::optional<TKey>& AUser, const TKey& AAddress, TClock::time_point ANow);
};

// A wait as the whole seconds of an HTTP "Retry-After" header: rounded up, at least 1.
int64_t RetryAfterSeconds(std::chrono::milliseconds AWait);

} // namespace vardell
