#include "core/ProgressCounter.h"

#include "core/Container.h"

namespace vardell {

void TkwProgressCounter::IncProgressCount(int ACount) {
    FProgressCount += ACount;
    if (FAfterIncrementEvent) {
        FAfterIncrementEvent(*this);
    }
}

void TkwProgressCounter::DecProgressCount(int ACount) {
    FProgressCount -= ACount;
    if (FAfterDecrementEvent) {
        FAfterDecrementEvent(*this);
    }
}

namespace {

struct TCounterState {
    TContainer* Container = nullptr; // set by tests; nullptr means the program-wide container
    std::shared_ptr<TkwProgressCounter> Counter;
};

TCounterState& State() {
    static TCounterState state;
    return state;
}

} // namespace

void RegisterProgressCounter(TContainer& AContainer) {
    AContainer.Register<TkwProgressCounter, TkwProgressCounter>(TLifetime::Singleton);
}

TkwProgressCounter& ProgressCounter() {
    TCounterState& state = State();
    if (!state.Counter) {
        TContainer& container = state.Container != nullptr ? *state.Container : GlobalContainer();
        state.Counter = container.Resolve<TkwProgressCounter>();
    }
    return *state.Counter;
}

void ResetProgressCounter(TContainer* AContainer) {
    State() = TCounterState{AContainer, nullptr};
}

} // namespace vardell
