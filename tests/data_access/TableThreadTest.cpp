/*
 * Runs the background table loader against a fixture back end, a server that accepts a connection
 * and stays silent, and an address where nothing listens. A loader is created with an account, a
 * token, an optional table to reconcile, a table factory and a handler. It loads over its own
 * channel and adapter, and its end is queued for the main thread, so a test has to process that
 * queue before the handler runs. The tests also follow who holds the tables and adapters after
 * success, failure, a stop, and a queued end that is dropped. The last test covers the main-thread
 * queue by itself.
 */
#include "data_access/Primitives.h"

#include "BackendFixture.h"
#include "SilentServer.h"

#include "data_access/DATypedRows.h"
#include "data_access/udtmDACloudService.h"
#include "data_access/unitDBImageClient_Intf.h"
#include "server/ServerTables.h"

#include "core/Logging.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vardell {
namespace {

// The business rules identifier is the one for the Image shape, although the table is named
// ImagePicture. That is why the tests can cast this table's rules to IDAImage and build its cached
// rows with the Image schema.
class TTestImagePicture : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_Image; }
    std::string GetTableName() const override { return "ImagePicture"; }

protected:
    // The preset 25 and 1 are the same values AddImage stores in MasterDataType and ImageType. If
    // one side changes alone, the inserted rows no longer match the parameters and the record
    // counts below fail.
    void CreateParams() override {
        AddIntegerParam("AccountId");
        AddIntegerParam("MasterDataType").Value = TDAValue::Integer(25);
        AddIntegerParam("ImageType").Value = TDAValue::Integer(1);
        AddIntegerParam("DateModifiedUtcBias").Value = TDAValue::Integer(0);
        // Left without a value here. The first test sets it to get just the newer rows; the tests
        // without a reconcile table leave it unset and expect the account's rows whatever their
        // date.
        AddParam("LastDateModified", TDAFieldType::DateTime, TParamType::Input);
    }
};

// Keeps the texts of the log's error entries.
class TErrorRecorder : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Errors() {
        // The base sink holds this same mutex while it calls sink_it_, so a reader on the test
        // thread cannot meet a half-finished append. The list is returned as a copy and stays
        // valid after the lock is released.
        std::lock_guard lock(mutex_);
        return FErrors;
    }

protected:
    // Called by the base sink with the mutex already held, so locking it here again would
    // deadlock. The level is compared for equality, so critical entries are not kept either. The
    // payload is a view without a terminating zero, which is why its text is copied by pointer and
    // size.
    void sink_it_(const spdlog::details::log_msg& AMsg) override {
        if (AMsg.level == spdlog::level::err)
            FErrors.emplace_back(AMsg.payload.data(), AMsg.payload.size());
    }
    void flush_() override {}

private:
    std::vector<std::string> FErrors;
};

class TableThreadTest : public TBackendTest {
protected:
    // The fixture is set up first, then the rules are registered, because a table finds its rules
    // object through the registered identifier.
    void SetUp() override {
        TBackendTest::SetUp();
        RegisterGeneratedDataTableRules();
    }

    // Stores a picture for the fixture's account and returns the value the tests use as the row's
    // id. An AId of 0 means that no id is asked for and puts Null in the Id field.
    int64_t AddImage(const std::string& ABytes, TDateTime AModified, int64_t AId = 0) {
        return Db().InsertRow(
            "ImagePicture", AccountId,
            MakeShapeRow("ImagePicture", {{"Id", AId ? TDAValue::Integer(AId) : TDAValue::Null()},
                                          {"ImageType", TDAValue::Integer(1)},
                                          {"MasterDataType", TDAValue::Integer(25)},
                                          {"Image", TDAValue::Text(ABytes)},
                                          {"DateModified", TDAValue::DateTime(AModified)},
                                          {"DateModifiedUtcBias", TDAValue::Integer(0)}}));
    }

    // The loader passes in the adapter, so the table it gets is bound to the loader's connection
    // and not to the module's. Ownership goes to the caller through the unique_ptr.
    static TDATableFactory ImageFactory() {
        return [](TRemoteDataAdapter* AAdapter) -> std::unique_ptr<TDATable> {
            return TDATable::Create<TTestImagePicture>(AAdapter);
        };
    }

    // Runs the main thread's queue until ADone (bounded, so a broken loader fails the test).
    static void RunMainQueueUntil(const bool& ADone) {
        for (int i = 0; i < 200 && !ADone; ++i)
            WaitAndProcessMainThreadQueue(std::chrono::milliseconds(100));
    }
};

// The reconcile table starts with two cached rows and a cut-off date. After the load it must hold
// the untouched row, the replaced row and the added one, and be back on the module's adapter.
TEST_F(TableThreadTest, TopsUpTheReconcileTableWithTheNewerRowsOverItsOwnConnection) {
    const TDateTime january = EncodeDateTime(2024, 1, 10);
    const TDateTime june = EncodeDateTime(2024, 6, 1);
    const int64_t kept = AddImage("old picture", january);
    const int64_t changed = AddImage("new picture", june);
    const int64_t added = AddImage("added picture", june);

    // The cached copy: the January row and an older version of the changed row.
    auto cached = TDATable::Create<TTestImagePicture>(&Module->RemoteDataAdapter);
    // The schema is that of the Image shape while the logical name is ImagePicture. The two rows
    // give just an id and picture bytes; those bytes differ from the server's, so the later checks
    // can tell a cached row from a fetched one.
    TDATableData copy{"ImagePicture", FindDAShape("Image")->Schema(), {}};
    copy.Rows.push_back(
        MakeShapeRow("Image", {{"Id", TDAValue::Integer(kept)}, {"Image", TDAValue::Text("cached")}}));
    copy.Rows.push_back(
        MakeShapeRow("Image", {{"Id", TDAValue::Integer(changed)}, {"Image", TDAValue::Text("stale")}}));
    cached->LoadFromData(copy);
    // The cut-off of 1 March lies between the two dates stored above: the picture of 10 January is
    // older and must not be fetched, the two of 1 June are newer and must be.
    cached->Params().ParamByName("LastDateModified").Value = TDAValue::DateTime(EncodeDateTime(2024, 3, 1));

    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain variables are enough for these flags, because the handler that writes them runs on
    // this thread, inside RunMainQueueUntil.
    bool done = false;
    bool onMainThread = false;
    bool privateAdapter = false;
    TDATableThread* loader = TDATableThread::Create(
        "{6F1C2B3A-0D4E-4F5A-8B9C-0123456789AB}", static_cast<int>(AccountId), Token, cached.get(),
        ImageFactory(), [&](TDATableThread& AThread) {
            onMainThread = std::this_thread::get_id() == mainThread;
            // Checked inside the handler, while the loader and its private adapter still exist.
            // The results go into flags that can be read after the loader is gone.
            privateAdapter = AThread.ReconcileTable()->RemoteDataAdapter() == AThread.PrivateAdapter() &&
                             AThread.PrivateAdapter() != &Module->RemoteDataAdapter;
            const THttpDataChannel& channel = *AThread.PrivateChannel();
            EXPECT_EQ(channel.TargetUrl, Backend->DataServiceUrl());
            // The timeouts are in milliseconds: 10 seconds to connect and 300 seconds for the
            // request.
            EXPECT_EQ(channel.Timeouts.ConnectTimeout, 10000);
            EXPECT_EQ(channel.Timeouts.RequestTimeout, 300000);
            EXPECT_EQ(channel.Timeouts.HTTPRequestTimeout, 300000);
            EXPECT_EQ(channel.AccessTokenSource(), Token);
            EXPECT_FALSE(channel.OnException);
            EXPECT_EQ(AThread.SessionId(), "{6F1C2B3A-0D4E-4F5A-8B9C-0123456789AB}");
            // The table has been on the loader's private adapter during the load, so the handler
            // moves it back to the module's adapter before the test goes on using it.
            AThread.ReconcileTable()->SetRemoteDataAdapter(&Module->RemoteDataAdapter);
            done = true;
        });
    ASSERT_NE(loader, nullptr);
    // The table is already on the private adapter when Create returns. The loader can still be
    // used here because its end needs the main queue, which this thread has not processed yet;
    // after RunMainQueueUntil the pointer is not touched again.
    EXPECT_EQ(cached->RemoteDataAdapter(), loader->PrivateAdapter());
    RunMainQueueUntil(done);
    ASSERT_TRUE(done);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(privateAdapter);

    EXPECT_EQ(cached->RemoteDataAdapter(), &Module->RemoteDataAdapter);
    // The test gave this parameter no value, so it was the loader that filled in the account. The
    // name is spelled AccountID here and AccountId where it is added, so the lookup must ignore
    // case.
    EXPECT_EQ(cached->Params().ParamByName("AccountID").Value, TDAValue::Integer(AccountId));
    // One row kept, one replaced by its newer version and one appended make 3. A result of 4 would
    // mean the changed row was added beside the stale one instead of replacing it.
    ASSERT_EQ(cached->RecordCount(), 3);
    // The rules object reads whichever row is current, so one reference serves after each Locate
    // below. The reference form of dynamic_cast throws std::bad_cast if the rules do not implement
    // the interface.
    IDAImage& image = dynamic_cast<IDAImage&>(*cached->BusinessRules());
    ASSERT_TRUE(cached->Locate(static_cast<int>(kept)));
    EXPECT_EQ(image.GetImageValue().Bytes(), "cached"); // not newer: not fetched
    ASSERT_TRUE(cached->Locate(static_cast<int>(changed)));
    EXPECT_EQ(image.GetImageValue().Bytes(), "new picture");
    ASSERT_TRUE(cached->Locate(static_cast<int>(added)));
    EXPECT_EQ(image.GetDateModifiedValue(), june);
    // The table works on over the main connection.
    cached->Refresh();
    // A refresh replaces the rows instead of adding to them. With the cut-off still at 1 March the
    // server returns the two June pictures, so the count falls from 3 to 2 and the cached January
    // row is gone.
    EXPECT_EQ(cached->RecordCount(), 2);
}

// With no table to reconcile, the loader opens the one made by the factory, and the handler can
// take it over.
TEST_F(TableThreadTest, WithoutReconcileTableOpensItsOwnTableForTheAccount) {
    AddImage("a", EncodeDateTime(2024, 1, 1));
    AddImage("b", EncodeDateTime(2024, 2, 1));
    bool done = false;
    std::unique_ptr<TDATable> taken;
    TDATableThread::Create("{6F1C2B3A-0D4E-4F5A-8B9C-0123456789AC}", static_cast<int>(AccountId), Token,
                           nullptr, ImageFactory(), [&](TDATableThread& AThread) {
                               EXPECT_EQ(AThread.ReconcileTable(), nullptr);
                               // Taking the table moves its ownership to the test, so it outlives
                               // the loader. It is then put on the module's adapter, as the
                               // private one belongs to the loader.
                               taken = AThread.TakeDataTable();
                               taken->SetRemoteDataAdapter(&Module->RemoteDataAdapter);
                               done = true;
                           });
    RunMainQueueUntil(done);
    ASSERT_TRUE(done);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->Active());
    EXPECT_EQ(taken->RecordCount(), 2);
    EXPECT_EQ(taken->MasterId(), AccountId);
    EXPECT_EQ(taken->LogicalName(), "ImagePicture");
}

// Gives the session a different user and a useless token before the loader is created. The single
// row can come back only if the loader works with the account and token passed to Create.
TEST_F(TableThreadTest, UsesTheAccountAndTokenItIsGivenNotTheSessions) {
    AddImage("a", EncodeDateTime(2024, 1, 1));
    // What the session says once the loader has started must not reach the worker.
    auto stranger = std::make_shared<TFixtureUser>();
    // Adding 1000 gives an id that differs from the fixture account's, so a loader that read the
    // session user would ask for the wrong account.
    stranger->AccountId = static_cast<int>(AccountId) + 1000;
    FixtureDataCache()->CurrentUser = stranger;
    SetSessionTokenSource([] { return std::string("not-a-session"); });
    bool done = false;
    std::unique_ptr<TDATable> taken;
    TDATableThread::Create("{6F1C2B3A-0D4E-4F5A-8B9C-0123456789AF}", static_cast<int>(AccountId), Token,
                           nullptr, ImageFactory(), [&](TDATableThread& AThread) {
                               EXPECT_EQ(AThread.AccountId(), AccountId);
                               EXPECT_EQ(AThread.PrivateChannel()->AccessTokenSource(), Token);
                               taken = AThread.TakeDataTable();
                               done = true;
                           });
    RunMainQueueUntil(done);
    ASSERT_TRUE(done);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->Active());
    EXPECT_EQ(taken->RecordCount(), 1);
    taken->SetRemoteDataAdapter(&Module->RemoteDataAdapter);
}

TEST_F(TableThreadTest, StopAbortsATransferThatIsNeverAnsweredAndLetsGoOfTheReconcileTable) {
    TSilentServer silent;
    // The address has to be changed before Create, because the loader connects on its own as soon
    // as it runs.
    TFixtureAppConfig::Url() = silent.Url();
    auto cached = TDATable::Create<TTestImagePicture>(&Module->RemoteDataAdapter);
    TDATableData copy{"ImagePicture",
                      FindDAShape("Image")->Schema(),
                      {MakeShapeRow("Image", {{"Id", TDAValue::Integer(5)}})}};
    cached->LoadFromData(copy);
    bool handled = false;
    TDATableThread* loader =
        TDATableThread::Create("{6F1C2B3A-0D4E-4F5A-8B9C-0123456789B0}", static_cast<int>(AccountId), Token,
                               cached.get(), ImageFactory(), [&](TDATableThread&) { handled = true; });
    // The request is on its way and waits for an answer that never comes (for 300 s).
    ASSERT_TRUE(silent.WaitForClient(10000));
    // Stop has done its work when it returns: the checks below run before the main queue is
    // processed and already find the table released, unchanged and on its own adapter. The loader
    // itself is still alive here, since its end is waiting in the queue.
    loader->Stop();
    EXPECT_EQ(cached->RemoteDataAdapter(), &Module->RemoteDataAdapter);
    EXPECT_EQ(loader->ReconcileTable(), nullptr);
    EXPECT_EQ(cached->ToData(), copy);
    // The loader's queued end frees it without calling the handler.
    EXPECT_EQ(WaitAndProcessMainThreadQueue(std::chrono::milliseconds(5000)), 1);
    EXPECT_FALSE(handled);
}

// Counts the loader-made tables that are alive, to see whether a loader was freed.
class TCountedImagePicture : public TTestImagePicture {
public:
    explicit TCountedImagePicture(TRemoteDataAdapter* AAdapter)
        : TTestImagePicture(AAdapter) {
        ++Alive;
    }
    ~TCountedImagePicture() override { --Alive; }
    // Shared by the whole test program and not reset by a test, so the expected counts of 1 and 0
    // rely on no other table of this class being alive.
    static inline std::atomic<int> Alive{0};
};

TEST_F(TableThreadTest, AStoppedLoaderWhoseQueuedEndIsDroppedUnrunIsFreed) {
    // The event loop ends with the end still queued (a window closed during the load).
    TSilentServer silent;
    TFixtureAppConfig::Url() = silent.Url();
    std::vector<std::function<void()>> loop;
    // Stands in for an event loop that collects tasks without running them, so the test decides
    // what becomes of the loader's end.
    SetMainThreadPoster([&](std::function<void()> ATask) { loop.push_back(std::move(ATask)); });
    auto cached = TDATable::Create<TTestImagePicture>(&Module->RemoteDataAdapter);
    cached->LoadFromData({"ImagePicture", FindDAShape("Image")->Schema(), {}});
    TDATableThread* loader = TDATableThread::Create(
        "{6F1C2B3A-0D4E-4F5A-8B9C-0123456789B1}", static_cast<int>(AccountId), Token, cached.get(),
        [](TRemoteDataAdapter* AAdapter) -> std::unique_ptr<TDATable> {
            return TDATable::Create<TCountedImagePicture>(AAdapter);
        },
        [](TDATableThread&) { ADD_FAILURE() << "a stopped loader's handler ran"; });
    ASSERT_TRUE(silent.WaitForClient(10000));
    // By the time the server sees the client, the loader has made its table through the factory.
    // This shows that the counter works before the final 0 is trusted.
    EXPECT_EQ(TCountedImagePicture::Alive.load(), 1);
    loader->Stop();
    SetMainThreadPoster(nullptr);
    // One task is waiting as soon as Stop has returned, and it is the loader's end.
    ASSERT_EQ(loop.size(), 1u);
    // Destroys the task without calling it. Whatever the task owns is released with it, so the
    // count falls to 0 only if the loader and its table are freed that way.
    loop.clear();
    EXPECT_EQ(TCountedImagePicture::Alive.load(), 0);
}

// A failed load still calls the handler, with a table that is not open, and leaves a message in
// the log instead of raising an error here.
TEST_F(TableThreadTest, UnreachableServerEndsQuietly) {
    auto recorder = std::make_shared<TErrorRecorder>();
    AddLogSink(recorder);
    TFixtureAppConfig::Url() = "http://127.0.0.1:1/bin"; // nothing listens there
    bool done = false;
    // Starts as true so that the check for false below can pass only if the handler has stored the
    // table's real state.
    bool opened = true;
    TDATableThread::Create("{6F1C2B3A-0D4E-4F5A-8B9C-0123456789AD}", static_cast<int>(AccountId), Token,
                           nullptr, ImageFactory(), [&](TDATableThread& AThread) {
                               // A failed assertion leaves just this lambda. The flag then stays
                               // false, and the test stops at ASSERT_TRUE after the wait.
                               ASSERT_NE(AThread.DataTable(), nullptr);
                               opened = AThread.DataTable()->Active();
                               done = true;
                           });
    RunMainQueueUntil(done);
    ASSERT_TRUE(done);
    EXPECT_FALSE(opened);

    // With a reconcile table: it stays as it was and gets its own adapter back.
    auto cached = TDATable::Create<TTestImagePicture>(&Module->RemoteDataAdapter);
    TDATableData copy{"ImagePicture",
                      FindDAShape("Image")->Schema(),
                      {MakeShapeRow("Image", {{"Id", TDAValue::Integer(9)}})}};
    cached->LoadFromData(copy);
    // Without this reset the second wait would return at once, since the flag is still true from
    // the first load.
    done = false;
    TDATableThread::Create("{6F1C2B3A-0D4E-4F5A-8B9C-0123456789AE}", static_cast<int>(AccountId), Token,
                           cached.get(), ImageFactory(), [&](TDATableThread&) { done = true; });
    RunMainQueueUntil(done);
    ASSERT_TRUE(done);
    EXPECT_EQ(cached->ToData(), copy);
    EXPECT_EQ(cached->RemoteDataAdapter(), &Module->RemoteDataAdapter);

    // Both failures are in the log, naming the table.
    RemoveLogSink(recorder);
    const std::vector<std::string> errors = recorder->Errors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& AError) {
                                return AError.find("background loading of 'ImagePicture' failed") !=
                                       std::string::npos;
                            }),
              2);
}

TEST(MainThreadQueue, RunsPostedTasksOnTheThreadThatProcessesIt) {
    std::thread::id ranOn;
    std::thread poster([&] { PostToMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining makes sure the task is queued before the queue is processed, so the count of 1 does
    // not depend on timing.
    poster.join();
    EXPECT_EQ(ProcessMainThreadQueue(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ProcessMainThreadQueue(), 0);

    // A task that raises lets its error out; the tasks after it run on the next call.
    int later = 0;
    PostToMainThread([] { throw std::runtime_error("first"); });
    PostToMainThread([&] { ++later; });
    PostToMainThread([&] { ++later; });
    // The raising task is used up by this call even though it failed. The next call therefore
    // reports 2 tasks and not 3, and a failing task cannot block the queue for good.
    EXPECT_THROW(ProcessMainThreadQueue(), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(ProcessMainThreadQueue(), 2);
    EXPECT_EQ(later, 2);

    // A UI layer can take over the posting.
    std::vector<std::function<void()>> loop;
    SetMainThreadPoster([&](std::function<void()> ATask) { loop.push_back(std::move(ATask)); });
    int ran = 0;
    PostToMainThread([&] { ++ran; });
    // While a poster is set, tasks go to it and bypass the built-in queue, so there is nothing to
    // process here.
    EXPECT_EQ(ProcessMainThreadQueue(), 0);
    ASSERT_EQ(loop.size(), 1u);
    loop.front()();
    EXPECT_EQ(ran, 1);
    // The poster refers to the local vector, so it has to be removed before the vector goes out of
    // scope, or a later post would write to a dead object.
    SetMainThreadPoster(nullptr);
}

} // namespace
} // namespace vardell
