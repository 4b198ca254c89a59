#include "server/LoginThrottle.h"

#include "core/Helpers.h"

#include <algorithm>

namespace vardell {

namespace {

// The forgotten records of a table are dropped when it grows past this size.
constexpr size_t cPruneThreshold = 4096;

std::string FoldedName(std::string_view AUserName) {
    return LowerCase(AUserName);
}

} // namespace

TLoginThrottle::TLoginThrottle(TLoginThrottleOptions AOptions)
    : FOptions(AOptions) {}

bool TLoginThrottle::IsLocked(TRecords& ARecords, const std::string& AKey, TClock::time_point ANow) {
    auto found = ARecords.find(AKey);
    return found != ARecords.end() && found->second.LockedUntil > ANow;
}

bool TLoginThrottle::LockedOut(std::string_view AUserName, std::string_view AAddress,
                               TClock::time_point ANow) {
    std::lock_guard guard(FLock);
    if (!AUserName.empty() && IsLocked(FUsers, FoldedName(AUserName), ANow))
        return true;
    return IsLocked(FAddresses, std::string(AAddress), ANow);
}

std::chrono::milliseconds TLoginThrottle::Count(TRecords& ARecords, const std::string& AKey, int AFree,
                                                int ALockout, TClock::time_point ANow, bool& ALockedOut) {
    if (ARecords.size() >= cPruneThreshold)
        Prune(ARecords, ANow);
    TRecord& record = ARecords[AKey];
    if (record.Failures > 0 && ANow - record.LastFailure >= FOptions.FailureMemory)
        record.Failures = 0;
    record.Failures += 1;
    record.LastFailure = ANow;
    if (record.Failures >= ALockout) {
        // The lock-out starts a fresh count: once it is over, the free failures are free again.
        record.LockedUntil = ANow + FOptions.LockoutDuration;
        record.Failures = 0;
        ALockedOut = true;
        return std::chrono::milliseconds(0);
    }
    const int delayed = record.Failures - AFree; // 1 for the first failure past the free ones
    if (delayed <= 0)
        return std::chrono::milliseconds(0);
    std::chrono::milliseconds delay = FOptions.FirstDelay;
    for (int i = 1; i < delayed && delay < FOptions.MaxDelay; ++i)
        delay *= 2;
    return std::min(delay, FOptions.MaxDelay);
}

TLoginThrottle::TFailure TLoginThrottle::Failed(std::string_view AUserName, std::string_view AAddress,
                                                TClock::time_point ANow) {
    std::lock_guard guard(FLock);
    TFailure failure;
    std::chrono::milliseconds delay{0};
    if (!AUserName.empty())
        delay = Count(FUsers, FoldedName(AUserName), FOptions.UserFreeFailures, FOptions.UserLockoutFailures,
                      ANow, failure.LockedOut);
    delay = std::max(delay, Count(FAddresses, std::string(AAddress), FOptions.AddressFreeFailures,
                                  FOptions.AddressLockoutFailures, ANow, failure.LockedOut));
    if (!failure.LockedOut)
        failure.Delay = delay;
    return failure;
}

void TLoginThrottle::Succeeded(std::string_view AUserName, TClock::time_point ANow) {
    std::lock_guard guard(FLock);
    auto found = FUsers.find(FoldedName(AUserName));
    if (found != FUsers.end() && found->second.LockedUntil <= ANow)
        FUsers.erase(found);
}

void TLoginThrottle::Prune(TRecords& ARecords, TClock::time_point ANow) {
    std::erase_if(ARecords, [&](const auto& AEntry) {
        const TRecord& record = AEntry.second;
        return record.LockedUntil <= ANow && ANow - record.LastFailure >= FOptions.FailureMemory;
    });
}

void TLoginThrottle::HoldBack(std::chrono::milliseconds ADelay) {
    if (ADelay <= std::chrono::milliseconds(0))
        return;
    std::unique_lock lock(FLock);
    FWake.wait_for(lock, ADelay, [this] { return FInterrupted; });
}

void TLoginThrottle::Interrupt() {
    {
        std::lock_guard guard(FLock);
        FInterrupted = true;
    }
    FWake.notify_all();
}

} // namespace vardell
