// What the back end keeps in its database file and the journal beside it across a restart:
// the seen messages of the replay window, the sessions (the expired ones are deleted), the
// unique indexes of an older file, and the file's and folder's rights.
#include "ServerFixture.h"
#include "core/Exceptions.h"
#include "server/BackendErrors.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace vardell {
namespace {

// A back end over a database file in a folder of its own, started again at will.
class TPersistenceTest : public ::testing::Test {
protected:
    std::string Folder;
    std::string File;
    std::unique_ptr<TBackend> Backend;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vardell-persistence-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        File = Folder + "/backend.sqlite";
    }

    void TearDown() override {
        Backend.reset();
        std::filesystem::remove_all(Folder);
    }

    void Start() {
        Backend.reset();
        TBackendOptions options;
        options.DatabaseFile = File;
        options.EnvelopePassword = cServerTestPassword;
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
    }

    TBackendDatabase& Db() { return Backend->Database(); }

    static std::string Sealed(const std::string& AMethod, const std::string& AArguments) {
        TRemoteRequest request;
        request.Method = AMethod;
        request.ClientId = "{00000000-0000-4000-8000-000000000003}";
        request.Arguments = AArguments;
        return TAesEnvelope(cServerTestPassword).Seal(EncodeRequest(request));
    }

    static std::string SealedFetch(const char* ATable) {
        return Sealed(cMethodGetData, EncodeGetDataRequest({ATable, {}}));
    }

    int PostBin(const std::string& ABody, const std::string& AToken) {
        return PostToBackend(*Backend, "/bin", ABody, "application/octet-stream", AToken).Status;
    }

    static mode_t Mode(const std::string& APath) {
        struct stat info {};
        EXPECT_EQ(::stat(APath.c_str(), &info), 0) << APath;
        return info.st_mode & 07777;
    }
};

TEST_F(TPersistenceTest, AReplayIsRefusedAfterARestart) {
    Start();
    const std::string token = AddLoggedInAccount(*Backend, "Shop A", "alice", "", "pw-alice").Token;
    ASSERT_FALSE(token.empty());
    const std::string captured = SealedFetch("QuoteNotes");
    ASSERT_EQ(PostBin(captured, token), 200);
    EXPECT_EQ(PostBin(captured, token), 400);

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        Start();
        EXPECT_EQ(PostBin(captured, token), 400);
        EXPECT_EQ(PostBin(SealedFetch("QuoteNotes"), token), 200);
    }
}

TEST_F(TPersistenceTest, SeenMessagesAreKeptForTheWindowOnly) {
    Start();
    const int64_t now = 1'700'000'000'000;
    const std::chrono::milliseconds window = std::chrono::minutes(5);
    const TEnvelopeInfo first{std::string(12, '\1'), now};
    const TEnvelopeInfo second{std::string(12, '\2'), now + 1000};
    {
        TReplayGuard guard(Db(), window);
        guard.Accept(first, now);
        guard.Accept(second, now + 1000);
        EXPECT_THROW(guard.Accept(first, now + 2000), EkwException);
    }
    // A guard of a later run over the same database knows both.
    TReplayGuard later(Db(), window);
    EXPECT_THROW(later.Accept(first, now + 3000), EkwException);
    EXPECT_THROW(later.Accept(second, now + 3000), EkwException);
    EXPECT_EQ(Db().SeenMessages().Count(), 2u);

    // Once the first lies before the window it is forgotten (and would be refused as stale).
    const int64_t past = now + window.count() + 1;
    later.Accept({std::string(12, '\3'), past}, past);
    EXPECT_EQ(Db().SeenMessages().Count(), 2u);
    EXPECT_FALSE(Db().SeenMessages().Holds(first.Nonce));
    EXPECT_TRUE(Db().SeenMessages().Holds(second.Nonce));
    EXPECT_THROW(later.Accept(first, past), EkwException);
}

TEST_F(TPersistenceTest, AnUpdateStoresTheSeenMessagesNotYetOnDiskWithItsRows) {
    Start();
    TTestLogin alice = AddLoggedInAccount(*Backend, "Shop A", "alice", "", "pw-alice");
    ASSERT_FALSE(alice.Token.empty());
    const std::string fetch = SealedFetch("QuoteNotes");
    TDARow note = MakeShapeRow("QuoteNotes", {{"AccountId", TDAValue::Integer(alice.AccountId)},
                                              {"Description", TDAValue::Text("Note")}});
    const std::string update =
        Sealed(cMethodUpdateData, EncodeDelta({"QuoteNotes",
                                               FindDAShape("QuoteNotes")->Schema(),
                                               {{1, TDAChangeType::Insert, {}, std::move(note)}}}));
    ASSERT_EQ(PostBin(fetch, alice.Token), 200);
    ASSERT_EQ(PostBin(update, alice.Token), 200);
    // Both the fetch's record and the update's own went into the database with the new row.
    EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "SeenMessage")"), 2);

    // The journal's records that had not reached the disk are lost, as in a power failure;
    // both messages are still refused.
    Backend.reset();
    ASSERT_EQ(::truncate((File + "-seen").c_str(), 8), 0);
    Start();
    EXPECT_EQ(PostBin(fetch, alice.Token), 400);
    EXPECT_EQ(PostBin(update, alice.Token), 400);
    EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "QuoteNotes")"), 1);
}

TEST_F(TPersistenceTest, SeenMessagesOfAnOlderFileMoveToTheJournal) {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const TEnvelopeInfo seen{std::string(12, '\7'), now};
    Start();
    // As an older version kept a seen message: in the database alone.
    Db().Execute(R"(INSERT INTO "SeenMessage" ("Nonce", "SentAt") VALUES (x'070707070707070707070707', )" +
                 std::to_string(now) + ")");
    ::unlink((File + "-seen").c_str());

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        Start();
        EXPECT_TRUE(Db().SeenMessages().Holds(seen.Nonce));
        EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "SeenMessage")"), 0);
        TReplayGuard guard(Db());
        EXPECT_THROW(guard.Accept(seen, now), EkwException);
    }
}

TEST_F(TPersistenceTest, ExpiredSessionsAreDeletedAtStart) {
    Start();
    const std::string alice = AddLoggedInAccount(*Backend, "Shop A", "alice", "", "pw-alice").Token;
    const std::string bob = AddLoggedInAccount(*Backend, "Shop B", "bob", "", "pw-bob").Token;
    ASSERT_FALSE(alice.empty());
    ASSERT_FALSE(bob.empty());
    // Alice's session is a day and a second old.
    Db().Execute(R"(UPDATE "UserSession" SET "CreatedAt" = "CreatedAt" - 86401 WHERE "UserId" =
                    (SELECT "Id" FROM "User" WHERE "UserName" = 'alice'))");
    ASSERT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "UserSession")"), 2);

    Start();
    EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "UserSession")"), 1);
    EXPECT_EQ(PostBin(SealedFetch("QuoteNotes"), alice), 401);
    EXPECT_EQ(PostBin(SealedFetch("QuoteNotes"), bob), 200);
}

TEST_F(TPersistenceTest, PurgeSessionsDeletesOnlyThoseCreatedBefore) {
    Start();
    int64_t user = 0;
    AddTestAccount(*Backend, "Shop A", "alice", "", "pw", &user);
    for (int64_t created : {100, 199, 200, 300})
        Db().AddSession(user, "hash-" + std::to_string(created), created);
    EXPECT_EQ(Db().PurgeSessions(200), 2);
    EXPECT_FALSE(Db().SessionAccount("hash-199", 0));
    EXPECT_TRUE(Db().SessionAccount("hash-200", 0));
    EXPECT_TRUE(Db().SessionAccount("hash-300", 0));
    EXPECT_EQ(Db().PurgeSessions(200), 0);
}

TEST_F(TPersistenceTest, TheDatabaseAndItsNewFoldersAreTheOwnersOnly) {
    File = Folder + "/new/sub/backend.sqlite";
    Start();
    EXPECT_EQ(Mode(Folder + "/new"), 0700u);
    EXPECT_EQ(Mode(Folder + "/new/sub"), 0700u);
    EXPECT_EQ(Mode(File), 0600u);
    // The journal SQLite keeps beside it while the back end runs, and the seen messages'.
    EXPECT_EQ(Mode(File + "-wal"), 0600u);
    EXPECT_EQ(Mode(File + "-seen"), 0600u);
    Backend->Stop();

    // A file left open to others is made the owner's only; its folder is the operator's.
    ASSERT_EQ(::chmod(File.c_str(), 0664), 0);
    ASSERT_EQ(::chmod((File + "-seen").c_str(), 0644), 0);
    ASSERT_EQ(::chmod((Folder + "/new/sub").c_str(), 0750), 0);
    Start();
    EXPECT_EQ(Mode(File), 0600u);
    EXPECT_EQ(Mode(File + "-seen"), 0600u);
    EXPECT_EQ(Mode(Folder + "/new/sub"), 0750u);
}

TEST_F(TPersistenceTest, UniqueIndexesOfAnOlderFileTakeTheAccount) {
    Start();
    // An older version's index over every account's rows.
    Db().Execute(R"(DROP INDEX "IDX_PartMaster_CatalogueItemCode")");
    Db().Execute(
        R"(CREATE UNIQUE INDEX "IDX_PartMaster_CatalogueItemCode" ON "PartMaster" ("PartCatalogueId", "ItemCode"))");
    const TTestLogin alice = AddLoggedInAccount(*Backend, "Shop A", "alice", "", "pw-alice");
    const TTestLogin bob = AddLoggedInAccount(*Backend, "Shop B", "bob", "", "pw-bob");
    const TDARow part = MakeShapeRow("PartMaster", {{"PartCatalogueId", Int(0)}, {"ItemCode", Text("HW-1")}});
    Db().InsertRow("PartMaster", alice.AccountId, part);

    Start();
    std::vector<std::string> columns;
    {
        sqlite3_stmt* info = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(Db().Handle(),
                                     "SELECT name FROM pragma_index_info('IDX_PartMaster_CatalogueItemCode')",
                                     -1, &info, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(info) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        sqlite3_finalize(info);
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"PartCatalogueId", "ItemCode", "OwnerAccountId"}));
    EXPECT_NO_THROW(Db().InsertRow("PartMaster", bob.AccountId, part));
    try {
        Db().InsertRow("PartMaster", bob.AccountId, part);
        ADD_FAILURE() << "a second HW-1 of the same account";
    } catch (const EBackendDatabaseError& e) {
        EXPECT_EQ(e.Message(),
                  "Violation of UNIQUE KEY constraint 'IDX_PartMaster_CatalogueItemCode'. Cannot "
                  "insert duplicate key in object 'PartMaster'.");
    }
}

} // namespace
} // namespace vardell
