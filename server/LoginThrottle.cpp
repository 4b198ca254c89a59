/*
 * Limits how often a login may be checked, counting failures per user and per client address in
 * two tables of records under one lock. A caller first asks Reserve, which either refuses with a
 * time to wait or counts the check as pending and hands back an attempt. The attempt then ends
 * once, through Failed, Succeeded or its destructor, each of which gives the pending count back.
 * Failures past a free number bring growing waits, then a lock-out, and records that no longer
 * matter are dropped as room is needed.
 */
#include "server/LoginThrottle.h"

#include "core/Crypto.h"
#include "core/Helpers.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vardell {

namespace {

// How long a login waits whose user or address has as many checks under way as may still fail.
constexpr std::chrono::milliseconds cBusyWait{1000};

} // namespace

// Rounds up, so that a caller who waits this long is not refused for the rest of a second: 1001 ms
// gives 2, and 0 ms still gives 1.
int64_t RetryAfterSeconds(std::chrono::milliseconds AWait) {
    return std::max<int64_t>(1, (AWait.count() + 999) / 1000);
}

// Needs a TKey of at least sizeof(size_t) bytes.
size_t TLoginThrottle::TKeyHash::operator()(const TKey& AKey) const noexcept {
    // The keys are salted digests: any of their bytes spread well.
    size_t hash = 0;
    std::memcpy(&hash, AKey.data(), sizeof hash);
    return hash;
}

TLoginThrottle::TLoginThrottle(TLoginThrottleOptions AOptions)
    : FOptions(AOptions)
    , FSalt(RandomBytes(16)) {
    FOptions.MaxRecords = std::max<size_t>(1, FOptions.MaxRecords);
}

// The kind goes in before the text, so user id 12 ("u12") and the typed name "12" ("n12") get
// different keys. The salt is drawn per throttle, so keys mean nothing to another instance, and a
// long text takes no more room than a short one.
TLoginThrottle::TKey TLoginThrottle::Key(char AKind, std::string_view AText) const {
    std::string input = FSalt;
    input += AKind;
    input.append(AText);
    const std::string digest = Sha256(input);
    TKey key{};
    std::memcpy(key.data(), digest.data(), std::min(key.size(), digest.size()));
    return key;
}

TLoginThrottle::TKey TLoginThrottle::UserKey(int64_t AUserId) const {
    return Key('u', std::to_string(AUserId));
}

// Lower case makes "Ann" and "ann" share one count.
TLoginThrottle::TKey TLoginThrottle::NameKey(std::string_view ATypedName) const {
    return Key('n', LowerCase(ATypedName));
}

TLoginThrottle::TKey TLoginThrottle::AddressKey(std::string_view AAddress) const {
    return Key('a', AAddress);
}

// True when dropping the record changes no later answer: no check is pending, no lock-out or wait
// is running, and its failures are none or too old to count.
bool TLoginThrottle::Forgotten(const TRecord& ARecord, TClock::time_point ANow) const {
    return ARecord.Pending == 0 && ARecord.LockedUntil <= ANow && ARecord.WaitUntil <= ANow &&
           (ARecord.Failures == 0 || ANow - ARecord.LastFailure >= FOptions.FailureMemory);
}

// Returns how long a check must wait by this record, where zero means it may start. With AFree 3
// and ALockout 5, three pending checks and no failures make a fourth wait; three failures and
// nothing pending let one check through once its delay is over.
std::chrono::milliseconds TLoginThrottle::Refusal(const TRecord& ARecord, int AFree, int ALockout,
                                                  TClock::time_point ANow) const {
    const auto left = [&](TClock::time_point AUntil) {
        return std::max(std::chrono::milliseconds(1),
                        std::chrono::ceil<std::chrono::milliseconds>(AUntil - ANow));
    };
    if (ARecord.LockedUntil > ANow)
        return left(ARecord.LockedUntil);
    if (ARecord.WaitUntil > ANow)
        return left(ARecord.WaitUntil);
    const bool remembered = ARecord.Failures > 0 && ANow - ARecord.LastFailure < FOptions.FailureMemory;
    const int counted = (remembered ? ARecord.Failures : 0) + ARecord.Pending;
    // Every check under way may fail: no more may start than could fail before the lock-out,
    // and past the free failures only one at a time, since each failure there makes the next
    // check wait.
    if (counted >= ALockout || (counted >= AFree && ARecord.Pending > 0))
        return cBusyWait;
    return std::chrono::milliseconds(0);
}

// Neither creates a record nor moves it in the order, so a refused login does not keep its record
// from being evicted. The caller holds FLock.
TLoginThrottle::TRecord* TLoginThrottle::Find(TTable& ATable, const TKey& AKey) {
    auto found = ATable.Records.find(AKey);
    return found != ATable.Records.end() ? &found->second.Record : nullptr;
}

void TLoginThrottle::Forget(TTable& ATable, TClock::time_point ANow) {
    // The least recently used records go first: those that are forgotten, and past the cap the
    // oldest whatever they hold.
    while (!ATable.Order.empty()) {
        auto oldest = ATable.Records.find(ATable.Order.front());
        // Stops only below the cap, which leaves room for the record that Use is about to add.
        if (!Forgotten(oldest->second.Record, ANow) && ATable.Records.size() < FOptions.MaxRecords)
            break;
        ATable.Records.erase(oldest);
        ATable.Order.pop_front();
    }
}

// Moves the record to the recently used end, creating it if needed. Order and Records hold the
// same keys, and each entry keeps its place in Order so that it can be moved or erased without a
// search.
TLoginThrottle::TRecord& TLoginThrottle::Use(TTable& ATable, const TKey& AKey, TClock::time_point ANow) {
    auto found = ATable.Records.find(AKey);
    if (found == ATable.Records.end()) {
        Forget(ATable, ANow);
        ATable.Order.push_back(AKey);
        found = ATable.Records.emplace(AKey, TTable::TEntry{TRecord{}, std::prev(ATable.Order.end())}).first;
    } else {
        // Splicing relinks the node and leaves its iterator valid, so Place needs no update.
        ATable.Order.splice(ATable.Order.end(), ATable.Order, found->second.Place);
    }
    return found->second.Record;
}

TLoginThrottle::TAttempt TLoginThrottle::Reserve(const std::optional<TKey>& AUser, const TKey& AAddress,
                                                 TClock::time_point ANow) {
    // Held over both the test and the reservation; otherwise two logins could each pass on the
    // same last free check.
    std::lock_guard guard(FLock);
    std::chrono::milliseconds wait{0};
    if (AUser)
        if (const TRecord* user = Find(FUsers, *AUser))
            wait = Refusal(*user, FOptions.UserFreeFailures, FOptions.UserLockoutFailures, ANow);
    if (const TRecord* address = Find(FAddresses, AAddress))
        wait = std::max(
            wait, Refusal(*address, FOptions.AddressFreeFailures, FOptions.AddressLockoutFailures, ANow));
    // Both tables are asked before either is changed, so a refusal by the address leaves no
    // pending count on the user. The null throttle makes the attempt's later calls do nothing.
    if (wait.count() > 0)
        return TAttempt(nullptr, AUser, AAddress, ANow, wait);
    if (AUser)
        Use(FUsers, *AUser, ANow).Pending += 1;
    Use(FAddresses, AAddress, ANow).Pending += 1;
    return TAttempt(this, AUser, AAddress, ANow, std::chrono::milliseconds(0));
}

// Records one failure and returns the wait it causes. With 3 free failures, a first delay of 1 s
// and a maximum of 10 s, failures 4 to 8 give 1, 2, 4, 8 and 10 s, provided the lock-out comes
// later. ALockedOut is only ever set, so one variable can serve both tables.
std::chrono::milliseconds TLoginThrottle::Count(TRecord& ARecord, int AFree, int ALockout,
                                                TClock::time_point ANow, bool& ALockedOut) {
    if (ARecord.Failures > 0 && ANow - ARecord.LastFailure >= FOptions.FailureMemory)
        ARecord.Failures = 0;
    ARecord.Failures += 1;
    ARecord.LastFailure = ANow;
    if (ARecord.Failures >= ALockout) {
        // The lock-out starts a fresh count: once it is over, the free failures are free again.
        ARecord.LockedUntil = ANow + FOptions.LockoutDuration;
        ARecord.Failures = 0;
        ALockedOut = true;
        return std::chrono::milliseconds(0);
    }
    const int delayed = ARecord.Failures - AFree; // 1 for the first failure past the free ones
    if (delayed <= 0)
        return std::chrono::milliseconds(0);
    std::chrono::milliseconds delay = FOptions.FirstDelay;
    for (int i = 1; i < delayed && delay < FOptions.MaxDelay; ++i)
        delay *= 2;
    delay = std::min(delay, FOptions.MaxDelay);
    // A failure that finishes later must not shorten a wait already running.
    ARecord.WaitUntil = std::max(ARecord.WaitUntil, ANow + delay);
    return delay;
}

void TLoginThrottle::Release(TTable& ATable, const TKey& AKey, TClock::time_point ANow) {
    auto found = ATable.Records.find(AKey);
    // The record may have been evicted at the cap while the check ran.
    if (found == ATable.Records.end())
        return;
    TRecord& record = found->second.Record;
    // A record evicted and created anew since the reservation may not hold this attempt's count,
    // hence the floor of 0.
    record.Pending = std::max(0, record.Pending - 1);
    if (Forgotten(record, ANow)) {
        ATable.Order.erase(found->second.Place);
        ATable.Records.erase(found);
    }
}

void TLoginThrottle::Release(const std::optional<TKey>& AUser, const TKey& AAddress,
                             TClock::time_point ANow) {
    if (AUser)
        Release(FUsers, *AUser, ANow);
    Release(FAddresses, AAddress, ANow);
}

size_t TLoginThrottle::UserRecords() {
    std::lock_guard guard(FLock);
    return FUsers.Records.size();
}

size_t TLoginThrottle::AddressRecords() {
    std::lock_guard guard(FLock);
    return FAddresses.Records.size();
}

TLoginThrottle::TAttempt::TAttempt(TLoginThrottle* AThrottle, std::optional<TKey> AUser, TKey AAddress,
                                   TClock::time_point AReservedAt, std::chrono::milliseconds AWait)
    : FThrottle(AThrottle)
    , FUser(std::move(AUser))
    , FAddress(AAddress)
    , FReservedAt(AReservedAt)
    , FWait(AWait) {}

// Takes the throttle from the source, so the reservation is given back once, by the new owner.
TLoginThrottle::TAttempt::TAttempt(TAttempt&& AOther) noexcept
    : FThrottle(std::exchange(AOther.FThrottle, nullptr))
    , FUser(AOther.FUser)
    , FAddress(AOther.FAddress)
    , FReservedAt(AOther.FReservedAt)
    , FWait(AOther.FWait) {}

// Reached with a throttle when the check ended without a verdict, as by an exception: the
// reservation is returned and no failure counted. Using the reservation time as the present can
// only keep a record longer, never drop it early.
TLoginThrottle::TAttempt::~TAttempt() {
    if (FThrottle == nullptr)
        return;
    std::lock_guard guard(FThrottle->FLock);
    FThrottle->Release(FUser, FAddress, FReservedAt);
}

TLoginThrottle::TFailure TLoginThrottle::TAttempt::Failed(TClock::time_point ANow) {
    TFailure failure;
    // Clearing FThrottle first makes a second verdict, and the destructor, do nothing.
    TLoginThrottle* throttle = std::exchange(FThrottle, nullptr);
    if (throttle == nullptr)
        return failure;
    std::lock_guard guard(throttle->FLock);
    throttle->Release(FUser, FAddress, ANow);
    const TLoginThrottleOptions& options = throttle->FOptions;
    std::chrono::milliseconds delay{0};
    if (FUser)
        delay = throttle->Count(throttle->Use(throttle->FUsers, *FUser, ANow), options.UserFreeFailures,
                                options.UserLockoutFailures, ANow, failure.LockedOut);
    delay = std::max(delay, throttle->Count(throttle->Use(throttle->FAddresses, FAddress, ANow),
                                            options.AddressFreeFailures, options.AddressLockoutFailures, ANow,
                                            failure.LockedOut));
    // Delay keeps its default on a lock-out, which the caller must read from LockedOut.
    if (!failure.LockedOut)
        failure.Delay = delay;
    return failure;
}

// Clears the user's failures but not the address's, so one good login does not wipe out what the
// address failed on other names.
void TLoginThrottle::TAttempt::Succeeded(TClock::time_point ANow) {
    TLoginThrottle* throttle = std::exchange(FThrottle, nullptr);
    if (throttle == nullptr)
        return;
    std::lock_guard guard(throttle->FLock);
    if (FUser) {
        // Not while a failure under way at the same time has locked the user out.
        if (TRecord* user = throttle->Find(throttle->FUsers, *FUser);
            user != nullptr && user->LockedUntil <= ANow) {
            user->Failures = 0;
            user->WaitUntil = {};
        }
    }
    // Comes after the reset, so that a user record with nothing else pending is already
    // forgettable and is erased here.
    throttle->Release(FUser, FAddress, ANow);
}

} // namespace vardell
