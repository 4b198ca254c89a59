#pragma once
// The one shared count of start-up loading steps still to do. Start-up raises it by the number
// of steps it expects, each loading step lowers it by one when it is done, and whatever shows
// the progress follows both changes through the two events. The count has no bounds: it may go
// below 0. Main thread only.

#include <functional>
#include <memory>

namespace vardell {

class TContainer;

class TkwProgressCounter {
public:
    // Called with the counter once its count has changed.
    using TNotifyEvent = std::function<void(TkwProgressCounter& ASender)>;

    int ProgressCount() const noexcept { return FProgressCount; }
    void IncProgressCount(int ACount);
    void DecProgressCount(int ACount);

    const TNotifyEvent& OnAfterIncrementEvent() const noexcept { return FAfterIncrementEvent; }
    void SetOnAfterIncrementEvent(TNotifyEvent AEvent) { FAfterIncrementEvent = std::move(AEvent); }
    const TNotifyEvent& OnAfterDecrementEvent() const noexcept { return FAfterDecrementEvent; }
    void SetOnAfterDecrementEvent(TNotifyEvent AEvent) { FAfterDecrementEvent = std::move(AEvent); }

private:
    int FProgressCount = 0;
    TNotifyEvent FAfterDecrementEvent;
    TNotifyEvent FAfterIncrementEvent;
};

// Registers the counter as a singleton of AContainer.
void RegisterProgressCounter(TContainer& AContainer);

// The program's counter: resolved from the service container on the first call and kept; later
// calls answer the kept one.
TkwProgressCounter& ProgressCounter();

// Forgets the kept counter; the next call resolves again, from AContainer, or from the
// program-wide container when it is nullptr. AContainer must outlive its use. For tests.
void ResetProgressCounter(TContainer* AContainer = nullptr);

} // namespace vardell
