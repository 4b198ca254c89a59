// The store's image tables: their local cache files, the background loaders that refresh
// them, the end of each loader on the main thread and the reset of the cache.

#include "SilentServer.h"
#include "StorageFixture.h"

#include "data_access/DataAccessErrors.h"
#include "remoting/Briefcase.h"
#include "server/ServerTables.h"

#include "core/Errors.h"
#include "core/Exceptions.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vardell {
namespace {

namespace fs = std::filesystem;

constexpr const char* cImageTables[] = {"ImagePicture", "ImageDrawing", "ImageTechnical"};

int ImageTypeOf(const std::string& ATable) {
    return ATable == "ImagePicture" ? 1 : ATable == "ImageDrawing" ? 2 : 3;
}

class TStorageImagesTest : public TStorageTest {
protected:
    // The computer's clock runs three hours ahead of UTC.
    std::unique_ptr<TScopedEnv> Zone;
    int64_t PartId = 0;
    int Events = 0;

    void SetUp() override {
        Zone = std::make_unique<TScopedEnv>("TZ", "XYZ-3");
        TStorageTest::SetUp();
        const std::vector<TDARow> parts = Db().ReadRows("PartMaster", AccountId);
        ASSERT_FALSE(parts.empty());
        PartId =
            parts.front()[static_cast<size_t>(FindDAShape("PartMaster")->Schema().IndexOf("Id"))].AsInteger();
        WatchEvents();
    }

    void TearDown() override {
        TStorageTest::TearDown();
        // The ends of loaders of a store that is gone find nothing to do.
        ProcessMainThreadQueue();
        Zone.reset();
    }

    void WatchEvents() {
        Store().SetOnAfterLoadBackgroundTables([this](TDAStorage& ASender) {
            EXPECT_EQ(&ASender, &Store());
            EXPECT_TRUE(ASender.FinishedLoadingBackgroundTables());
            ++Events;
        });
    }

    fs::path CacheFile(const std::string& ATable) const {
        return DataHomeFolder / "Vardell" / (ATable + ".daBriefcase");
    }

    // An image of the demo account's first part, changed at AModified by a writer whose clock
    // ran ABias minutes ahead of UTC.
    int64_t AddImage(const std::string& ATable, const std::string& ABytes, TDateTime AModified, int ABias,
                     int64_t AId = 0) {
        return Db().InsertRow(ATable, AccountId,
                              MakeShapeRow(ATable, {{"Id", AId ? TDAValue::Integer(AId) : TDAValue::Null()},
                                                    {"MasterDataType", TDAValue::Integer(25)},
                                                    {"MasterDataId", TDAValue::Integer(PartId)},
                                                    {"ImageType", TDAValue::Integer(ImageTypeOf(ATable))},
                                                    {"Image", TDAValue::Text(ABytes)},
                                                    {"DateModified", TDAValue::DateTime(AModified)},
                                                    {"DateModifiedUtcBias", TDAValue::Integer(ABias)}}));
    }
    // The server's row AId stored anew.
    void ReplaceImage(const std::string& ATable, int64_t AId, const std::string& ABytes, TDateTime AModified,
                      int ABias) {
        Db().Execute(std::string("DELETE FROM \"") + StorageOf(*FindServerTable(ATable)).Name +
                     "\" WHERE \"Id\" = " + std::to_string(AId));
        AddImage(ATable, ABytes, AModified, ABias, AId);
    }

    TDBImageTable* Images(const std::string& ATable) {
        if (ATable == "ImagePicture")
            return Store().ImagePicture();
        if (ATable == "ImageDrawing")
            return Store().ImageDrawing();
        return Store().ImageTechnical();
    }
    // The image bytes of row AId of the store's table; "(none)" without that row.
    std::string ImageBytes(const std::string& ATable, int64_t AId) {
        TDBImageTable* images = Images(ATable);
        if (!images || !images->Locate(static_cast<int>(AId)))
            return "(none)";
        return images->Current().GetImageValue().Bytes();
    }
    size_t ServerRowCount(const std::string& ATable) { return Db().ReadRows(ATable, AccountId).size(); }

    // Runs the main thread's queue until the store has all three image tables (bounded, so
    // that a broken loader fails the test instead of hanging it).
    void RunUntilFinished() {
        for (int i = 0; i < 300 && !Store().FinishedLoadingBackgroundTables(); ++i)
            WaitAndProcessMainThreadQueue(std::chrono::milliseconds(50));
        ASSERT_TRUE(Store().FinishedLoadingBackgroundTables());
    }
    // Runs the queue until ACount tasks have run; returns how many did.
    static int RunTasks(int ACount) {
        int ran = 0;
        for (int i = 0; i < 300 && ran < ACount; ++i)
            ran += WaitAndProcessMainThreadQueue(std::chrono::milliseconds(50));
        return ran;
    }

    void StartAndLoad() {
        Store().Initialise(static_cast<int>(AccountId));
        Store().LoadBackgroundTables();
        RunUntilFinished();
    }
    // The next start of the program: a new store, initialised.
    void Restart() {
        FreeDAStorage();
        CreateDAStorage(nullptr);
        WatchEvents();
        Events = 0;
        Store().Initialise(static_cast<int>(AccountId));
    }
    // Points the loaders and the main connection at an address where nothing listens.
    void CutTheNetwork() {
        TFixtureAppConfig::Url() = "http://127.0.0.1:1/bin";
        Store().DACloudService().ClientChannel.TargetUrl = TFixtureAppConfig::Url();
    }
};

TEST_F(TStorageImagesTest, AColdStartLoadsEveryTableInTheBackgroundWritesTheCacheAndFiresOnce) {
    const int64_t picture = AddImage("ImagePicture", "picture", EncodeDateTime(2035, 1, 1), 0);
    const int64_t drawing = AddImage("ImageDrawing", "drawing", EncodeDateTime(2035, 1, 2), 60);
    const int64_t technical = AddImage("ImageTechnical", "technical", EncodeDateTime(2035, 1, 3), -300);

    Store().Initialise(static_cast<int>(AccountId));
    for (const char* table : cImageTables) {
        EXPECT_EQ(Images(table), nullptr) << table;
        EXPECT_FALSE(fs::exists(CacheFile(table))) << table;
    }
    EXPECT_FALSE(Store().FinishedLoadingBackgroundTables());

    Store().LoadBackgroundTables();
    // Until the loaders' ends have run on this thread, the images are still loading.
    EXPECT_FALSE(Store().FinishedLoadingBackgroundTables());
    try {
        Store().ReloadBriefcaseImageTables();
        FAIL() << "the reset went through while loading";
    } catch (const EkwException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Please wait for Images to finish loading before attempting to reset the cache");
    }
    RunUntilFinished();
    EXPECT_EQ(Events, 1);

    for (const char* table : cImageTables) {
        SCOPED_TRACE(table);
        TDBImageTable* images = Images(table);
        ASSERT_NE(images, nullptr);
        EXPECT_TRUE(images->Active());
        EXPECT_EQ(images->RemoteDataAdapter(), &Store().RemoteDataAdapter());
        EXPECT_EQ(static_cast<size_t>(images->RecordCount()), ServerRowCount(table));
        EXPECT_TRUE(fs::exists(CacheFile(table)));
    }
    EXPECT_EQ(ImageBytes("ImagePicture", picture), "picture");
    EXPECT_EQ(ImageBytes("ImageDrawing", drawing), "drawing");
    EXPECT_EQ(ImageBytes("ImageTechnical", technical), "technical");
    // No further event comes.
    EXPECT_EQ(WaitAndProcessMainThreadQueue(std::chrono::milliseconds(100)), 0);
    EXPECT_EQ(Events, 1);

    // The reset deletes the three files and leaves the tables in memory alone.
    Store().ReloadBriefcaseImageTables();
    for (const char* table : cImageTables) {
        EXPECT_FALSE(fs::exists(CacheFile(table))) << table;
        EXPECT_TRUE(Images(table)->Active()) << table;
    }
    EXPECT_EQ(ImageBytes("ImagePicture", picture), "picture");
}

TEST_F(TStorageImagesTest, TheNextStartFetchesOnlyTheRowsChangedAfterTheNewestCachedChangeInUtc) {
    // A was changed later on the writer's clock (ten hours ahead of UTC), B later in UTC: B is
    // the newest change, at 06:00 UTC.
    const int64_t a = AddImage("ImagePicture", "A1", EncodeDateTime(2035, 5, 1, 12, 0), 600);
    const int64_t b = AddImage("ImagePicture", "B1", EncodeDateTime(2035, 5, 1, 6, 0), 0);
    StartAndLoad();
    ASSERT_EQ(ImageBytes("ImagePicture", a), "A1");
    ASSERT_EQ(ImageBytes("ImagePicture", b), "B1");
    const size_t cachedRows = ServerRowCount("ImagePicture");

    // Meanwhile on the server: A changed at 07:30 UTC, D added at 08:30 UTC (earlier than
    // A's first change on A's clock), and B's bytes altered without a new change date.
    ReplaceImage("ImagePicture", a, "A2", EncodeDateTime(2035, 5, 1, 17, 30), 600);
    const int64_t d = AddImage("ImagePicture", "D1", EncodeDateTime(2035, 5, 1, 8, 30), 0);
    ReplaceImage("ImagePicture", b, "B2", EncodeDateTime(2035, 5, 1, 6, 0), 0);

    Restart();
    // The cached copies are there at once, dated from the newest cached change: 06:00 UTC is
    // 09:00 on this computer's clock, which the server takes the local offset off again.
    for (const char* table : cImageTables)
        ASSERT_NE(Images(table), nullptr) << table;
    EXPECT_EQ(static_cast<size_t>(Store().ImagePicture()->RecordCount()), cachedRows);
    EXPECT_EQ(ImageBytes("ImagePicture", d), "(none)");
    TDAParams& params = Store().ImagePicture()->Params();
    EXPECT_EQ(params.ParamByName("DateModifiedUtcBias").Value, TDAValue::Integer(180));
    EXPECT_EQ(params.ParamByName("LastDateModified").Value,
              TDAValue::DateTime(EncodeDateTime(2035, 5, 1, 9, 0)));
    // The tables are being refreshed: not finished before their loaders end.
    EXPECT_FALSE(Store().FinishedLoadingBackgroundTables());

    Store().LoadBackgroundTables();
    RunUntilFinished();
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(ImageBytes("ImagePicture", a), "A2"); // changed after the newest cached change
    EXPECT_EQ(ImageBytes("ImagePicture", d), "D1"); // likewise, though earlier on A's clock
    EXPECT_EQ(ImageBytes("ImagePicture", b), "B1"); // not changed since: not fetched again
    EXPECT_EQ(static_cast<size_t>(Store().ImagePicture()->RecordCount()), cachedRows + 1);

    // The refreshed copy went to the cache: the start after that has D before any loader.
    Restart();
    EXPECT_EQ(ImageBytes("ImagePicture", d), "D1");
    EXPECT_EQ(Store().ImagePicture()->Params().ParamByName("LastDateModified").Value,
              TDAValue::DateTime(EncodeDateTime(2035, 5, 1, 11, 30)));
}

TEST_F(TStorageImagesTest, ADamagedOrOutdatedCacheFileIsDeletedAndAnEmptyOneRefetchedWhole) {
    const int64_t picture = AddImage("ImagePicture", "picture", EncodeDateTime(2035, 2, 1), 0);
    const int64_t drawing = AddImage("ImageDrawing", "drawing", EncodeDateTime(2035, 2, 1), 0);
    const int64_t technical = AddImage("ImageTechnical", "technical", EncodeDateTime(2035, 2, 1), 0);
    StartAndLoad();
    {
        std::ofstream damaged(CacheFile("ImageDrawing"), std::ios::binary | std::ios::trunc);
        damaged << "VDBC not a table";
    }
    {
        // An intact file of an older layout, without the writer's offset.
        TDATableData older{"ImagePicture", FindDAShape("Image")->Schema(), {}};
        older.Schema.Fields.pop_back();
        std::ofstream outdated(CacheFile("ImagePicture"), std::ios::binary | std::ios::trunc);
        outdated << EncodeBriefcase(older);
    }
    // The technical images' file holds no rows.
    Store().ImageTechnical()->Close();
    Store().ImageTechnical()->LoadFromData(
        TDATableData{"ImageTechnical", FindDAShape("Image")->Schema(), {}});
    ASSERT_TRUE(Store().DACloudService().SaveBriefcaseTable(*Store().ImageTechnical()));

    Restart();
    EXPECT_EQ(Store().ImageDrawing(), nullptr);
    EXPECT_FALSE(fs::exists(CacheFile("ImageDrawing")));
    EXPECT_EQ(Store().ImagePicture(), nullptr);
    EXPECT_FALSE(fs::exists(CacheFile("ImagePicture")));
    ASSERT_NE(Store().ImageTechnical(), nullptr);
    EXPECT_EQ(Store().ImageTechnical()->RecordCount(), 0);
    EXPECT_TRUE(Store().ImageTechnical()->Params().ParamByName("LastDateModified").Value.IsNull());

    Store().LoadBackgroundTables();
    RunUntilFinished();
    EXPECT_EQ(Events, 1);
    ASSERT_NE(Store().ImageDrawing(), nullptr);
    EXPECT_EQ(static_cast<size_t>(Store().ImageDrawing()->RecordCount()), ServerRowCount("ImageDrawing"));
    EXPECT_EQ(ImageBytes("ImageDrawing", drawing), "drawing");
    EXPECT_EQ(static_cast<size_t>(Store().ImageTechnical()->RecordCount()), ServerRowCount("ImageTechnical"));
    EXPECT_EQ(ImageBytes("ImageTechnical", technical), "technical");
    ASSERT_NE(Store().ImagePicture(), nullptr);
    EXPECT_EQ(static_cast<size_t>(Store().ImagePicture()->RecordCount()), ServerRowCount("ImagePicture"));
    EXPECT_EQ(ImageBytes("ImagePicture", picture), "picture");
    EXPECT_TRUE(fs::exists(CacheFile("ImageDrawing")));
    EXPECT_TRUE(fs::exists(CacheFile("ImagePicture")));
}

TEST_F(TStorageImagesTest, WithoutNetworkTheCachedRowsStay) {
    const int64_t picture = AddImage("ImagePicture", "picture", EncodeDateTime(2035, 3, 1), 0);
    StartAndLoad();
    Restart();
    CutTheNetwork();
    Store().LoadBackgroundTables();
    RunUntilFinished();
    EXPECT_EQ(Events, 1);
    for (const char* table : cImageTables) {
        SCOPED_TRACE(table);
        ASSERT_NE(Images(table), nullptr);
        EXPECT_TRUE(Images(table)->Active());
        EXPECT_EQ(static_cast<size_t>(Images(table)->RecordCount()), ServerRowCount(table));
        EXPECT_EQ(Images(table)->RemoteDataAdapter(), &Store().RemoteDataAdapter());
    }
    EXPECT_EQ(ImageBytes("ImagePicture", picture), "picture");
}

TEST_F(TStorageImagesTest, WithoutNetworkOrCacheEachOpenFailsAndItsTableStillCountsAsFinished) {
    Store().Initialise(static_cast<int>(AccountId));
    CutTheNetwork();
    Store().LoadBackgroundTables();
    int failures = 0;
    for (int i = 0; i < 300 && !Store().FinishedLoadingBackgroundTables(); ++i) {
        try {
            WaitAndProcessMainThreadQueue(std::chrono::milliseconds(50));
        } catch (const EkwError& e) {
            EXPECT_EQ(e.ErrorCode(), errNoConnection);
            ++failures;
        }
    }
    EXPECT_EQ(failures, 3);
    ASSERT_TRUE(Store().FinishedLoadingBackgroundTables());
    EXPECT_EQ(Events, 1);
    for (const char* table : cImageTables) {
        SCOPED_TRACE(table);
        ASSERT_NE(Images(table), nullptr);
        EXPECT_FALSE(Images(table)->Active());
        EXPECT_EQ(Images(table)->RemoteDataAdapter(), &Store().RemoteDataAdapter());
        EXPECT_FALSE(fs::exists(CacheFile(table)));
    }
}

TEST_F(TStorageImagesTest, FreeingTheStoreWhileItsLoadersRunIsClean) {
    // Loaders racing the server, without cached copies.
    Store().Initialise(static_cast<int>(AccountId));
    Store().LoadBackgroundTables();
    FreeDAStorage();
    EXPECT_EQ(RunTasks(3), 3);
    for (const char* table : cImageTables)
        EXPECT_FALSE(fs::exists(CacheFile(table))) << table;

    // Loaders filling cached copies, stuck on a server that never answers: freeing the store
    // stops their transfers.
    CreateDAStorage(nullptr);
    WatchEvents();
    StartAndLoad();
    ASSERT_EQ(Events, 1);
    Restart();
    TSilentServer silent;
    TFixtureAppConfig::Url() = silent.Url();
    Store().LoadBackgroundTables();
    ASSERT_TRUE(silent.WaitForClient(10000));
    FreeDAStorage();
    EXPECT_EQ(RunTasks(3), 3);
    EXPECT_EQ(Events, 0);
}

} // namespace
} // namespace vardell
