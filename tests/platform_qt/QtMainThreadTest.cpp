// The main-thread queue on the Qt event loop (installed by this executable's main): tasks posted
// from any thread run on the main thread, in order, once the event loop runs, and a task that
// raises is logged without stopping the loop or the tasks after it.

#include "cloud/CapturedLog.h"
#include "core/Exceptions.h"
#include "data_access/Primitives.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vardell {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct TRun {
    int Number;
    std::thread::id Thread;
};

class TRuns {
public:
    std::function<void()> Task(int ANumber) {
        return [this, ANumber] {
            std::lock_guard lock(FLock);
            FRuns.push_back({ANumber, std::this_thread::get_id()});
        };
    }
    std::vector<TRun> Runs() {
        std::lock_guard lock(FLock);
        return FRuns;
    }
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (const TRun& run : Runs())
            numbers.push_back(run.Number);
        return numbers;
    }

private:
    std::mutex FLock;
    std::vector<TRun> FRuns;
};

TEST(QtMainThreadPoster, RunsTasksFromABackgroundThreadOnTheMainThreadInOrder) {
    TRuns runs;
    std::thread loader([&] {
        for (int i = 1; i <= 3; ++i)
            PostToMainThread(runs.Task(i));
    });
    loader.join();
    // Queued, not run on the posting thread, nor before the event loop runs.
    EXPECT_TRUE(runs.Runs().empty());
    // Nor kept in the built-in queue.
    EXPECT_EQ(ProcessMainThreadQueue(), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.Runs().size() == 3; }));
    EXPECT_THAT(runs.Numbers(), ElementsAre(1, 2, 3));
    for (const TRun& run : runs.Runs())
        EXPECT_EQ(run.Thread, std::this_thread::get_id());
}

TEST(QtMainThreadPoster, QueuesATaskPostedOnTheMainThreadItself) {
    TRuns runs;
    PostToMainThread(runs.Task(1));
    EXPECT_TRUE(runs.Runs().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runs.Runs().empty(); }));
    EXPECT_THAT(runs.Numbers(), ElementsAre(1));
}

TEST(QtMainThreadPoster, LogsATaskThatRaisesAndGoesOn) {
    TCapturedLog log;
    TRuns runs;
    std::thread loader([&] {
        PostToMainThread([] { throw EkwException("The image table could not be merged."); });
        PostToMainThread(runs.Task(1));
        PostToMainThread([] { throw std::runtime_error("bad allocation of rows"); });
        PostToMainThread([] { throw 42; });
        PostToMainThread(runs.Task(2));
    });
    loader.join();

    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.Runs().size() == 2; }));
    EXPECT_THAT(runs.Numbers(), ElementsAre(1, 2));
    EXPECT_THAT(log.Text(), HasSubstr("The image table could not be merged."));
    EXPECT_THAT(log.Text(), HasSubstr("bad allocation of rows"));
    EXPECT_THAT(log.Text(), HasSubstr("unknown exception"));

    // The loop still serves tasks posted afterwards.
    PostToMainThread(runs.Task(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.Runs().size() == 3; }));
}

} // namespace

} // namespace vardell
