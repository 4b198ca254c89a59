#include "core/ProgressCounter.h"

#include "core/Container.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace vardell {
namespace {

// What an event saw: the sender and the count it read from it.
struct TSeen {
    const TkwProgressCounter* Sender;
    int Count;
    bool operator==(const TSeen&) const = default;
};

TEST(ProgressCounterTest, EachChangeMovesTheCountThenCallsItsEventWithTheNewCount) {
    TkwProgressCounter counter;
    std::vector<TSeen> increments;
    std::vector<TSeen> decrements;
    counter.SetOnAfterIncrementEvent(
        [&](TkwProgressCounter& ASender) { increments.push_back({&ASender, ASender.ProgressCount()}); });
    counter.SetOnAfterDecrementEvent(
        [&](TkwProgressCounter& ASender) { decrements.push_back({&ASender, ASender.ProgressCount()}); });

    counter.IncProgressCount(3);
    EXPECT_EQ(increments, (std::vector<TSeen>{{&counter, 3}}));
    EXPECT_TRUE(decrements.empty());

    counter.DecProgressCount(1);
    EXPECT_EQ(decrements, (std::vector<TSeen>{{&counter, 2}}));

    // A step of 0 changes nothing but is still reported.
    counter.IncProgressCount(0);
    EXPECT_EQ(increments, (std::vector<TSeen>{{&counter, 3}, {&counter, 2}}));
    EXPECT_EQ(counter.ProgressCount(), 2);
}

TEST(ProgressCounterTest, TheCountHasNoBoundsAndNeedsNoEvents) {
    TkwProgressCounter counter;
    counter.DecProgressCount(1);
    EXPECT_EQ(counter.ProgressCount(), -1);
    counter.IncProgressCount(31);
    for (int i = 0; i < 32; ++i) {
        counter.DecProgressCount(1);
    }
    EXPECT_EQ(counter.ProgressCount(), -2);
}

TEST(ProgressCounterTest, TheProgramsCounterIsResolvedOnceAndKept) {
    TContainer container;
    RegisterProgressCounter(container);
    container.Build();
    ResetProgressCounter(&container);

    TkwProgressCounter& first = ProgressCounter();
    first.IncProgressCount(5);
    EXPECT_EQ(&ProgressCounter(), &first);
    EXPECT_EQ(container.Resolve<TkwProgressCounter>().get(), &first);
    EXPECT_EQ(ProgressCounter().ProgressCount(), 5);
    ResetProgressCounter();
}

TEST(ProgressCounterTest, WithoutARegistrationTheCounterCannotBeResolved) {
    TContainer container;
    container.Build();
    ResetProgressCounter(&container);
    EXPECT_THROW(ProgressCounter(), EkwDeveloperException);
    ResetProgressCounter();
}

} // namespace
} // namespace vardell
