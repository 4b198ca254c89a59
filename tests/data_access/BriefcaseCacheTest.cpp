// The local cache of whole tables ("briefcase" files) kept by the data module under the
// user's data folder.

#include "data_access/BackendFixture.h"
#include "data_access/MemDataTable.h"
#include "data_access/udtmDACloudService.h"

#include "remoting/Briefcase.h"
#include "remoting/TableShapes.h"

#include "core/Exceptions.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace vardell {

namespace {

namespace fs = std::filesystem;

// Serves as the logical name, as the name inside the briefcase and as the file's base name. The
// schema is looked up under a different name, Image.
constexpr const char* cTableName = "ImagePicture";

// mkdtemp overwrites the X characters in place with a unique ending, so it needs a writable
// string, and the same string then holds the path of the created folder.
fs::path FreshTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vardell-briefcase-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The mask drops the file type and keeps the permission bits, including setuid, setgid and sticky.
// If stat fails, the test is marked failed and the zeroed struct gives 0.
unsigned Mode(const fs::path& APath) {
    struct stat info {};
    EXPECT_EQ(::stat(APath.c_str(), &info), 0) << APath;
    return info.st_mode & 07777u;
}

// A file that cannot be opened reads as an empty string, so check existence separately where the
// difference matters.
std::string ReadFile(const fs::path& APath) {
    std::ifstream in(APath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& APath, const std::string& ABytes) {
    std::ofstream out(APath, std::ios::binary | std::ios::trunc);
    out << ABytes;
}

// An image table with binary blobs (zero bytes and every byte value included).
TDATableData ImageTable(int ARows) {
    TDATableData data;
    data.TableName = cTableName;
    data.Schema = FindDAShape("Image")->Schema();
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.push_back(static_cast<char>(b));
    // Rows differ on purpose: ids run from 100, and the picture is 256 bytes in row 0, 1256 in row
    // 1 and 2256 in row 2, padded with zero bytes. The dates carry milliseconds, so a loss of
    // precision would show up in a comparison.
    for (int i = 0; i < ARows; ++i) {
        TDARow row(data.Schema.Fields.size());
        auto set = [&](const char* AField, TDAValue AValue) {
            row[static_cast<size_t>(data.Schema.IndexOf(AField))] = std::move(AValue);
        };
        set("Id", TDAValue::Integer(100 + i));
        set("ImageFormat", TDAValue::Integer(2));
        set("Width", TDAValue::Integer(64 + i));
        set("Image", TDAValue::Text(allBytes + std::string(static_cast<size_t>(i) * 1000, '\0')));
        set("Thumbnail", TDAValue::Text(std::string("\x89PNG\r\n\x1a\n", 8)));
        set("DateModified", TDAValue::DateTime(TDateTime(std::chrono::milliseconds(1700000000123LL + i))));
        data.Rows.push_back(std::move(row));
    }
    return data;
}

} // namespace

// Gives each test a data home of its own inside a temporary folder, so the real user's cache is
// not touched. SetUp creates only Root; the folders below it are left for the module to create,
// and some tests depend on their absence.
class BriefcaseCache : public ::testing::Test {
protected:
    fs::path Root;
    std::unique_ptr<TScopedEnv> DataHome;
    std::unique_ptr<TdtmDACloudService> Module;

    void SetUp() override {
        Root = FreshTempFolder();
        DataHome = std::make_unique<TScopedEnv>("XDG_DATA_HOME", (Root / "data").string());
        SetEnvelopePassword(cTestEnvelopePassword);
        Module = std::make_unique<TdtmDACloudService>();
    }
    void TearDown() override {
        DataHome.reset();
        std::error_code ignored;
        // The owner's rights on Root are restored first, as remove_all needs them to empty it.
        // Errors go into an ignored code, so cleaning up cannot fail a test.
        fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(Root, ignored);
    }

    // Built from Root and not from the environment, so it does not follow a test that sets
    // XDG_DATA_HOME to another place.
    fs::path Folder() const { return Root / "data" / "Vardell"; }
    fs::path File() const { return Folder() / (std::string(cTableName) + ".daBriefcase"); }

    // Gives a table that already holds rows, ready to save; ClosedTable gives one with only its
    // name set, ready to load into. Both use the module's own adapter, so they must not outlive
    // it.
    std::unique_ptr<TMemDataTable> OpenTable(const TDATableData& AData) {
        auto table = std::make_unique<TMemDataTable>(&Module->RemoteDataAdapter);
        table->SetLogicalName(cTableName);
        table->LoadFromData(AData);
        return table;
    }
    std::unique_ptr<TMemDataTable> ClosedTable() {
        auto table = std::make_unique<TMemDataTable>(&Module->RemoteDataAdapter);
        table->SetLogicalName(cTableName);
        return table;
    }
};

TEST_F(BriefcaseCache, TheFolderFollowsTheUsersDataHome) {
    EXPECT_EQ(CacheFolder(), (Root / "data" / "Vardell").string());
    EXPECT_EQ(BriefcaseFileName("ImageDrawing"),
              (Root / "data" / "Vardell" / "ImageDrawing.daBriefcase").string());
    {
        // A trailing slash in the variable must not show up as a double slash in the result.
        TScopedEnv trailing("XDG_DATA_HOME", (Root / "data").string() + "/");
        EXPECT_EQ(CacheFolder(), (Root / "data" / "Vardell").string());
    }
    TScopedEnv home("HOME", (Root / "home").string());
    // Unset, empty and relative values all count as no setting, and the folder then falls back to
    // .local/share under HOME.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/dir")}) {
        TScopedEnv dataHome("XDG_DATA_HOME", value);
        EXPECT_EQ(CacheFolder(), (Root / "home" / ".local" / "share" / "Vardell").string());
    }
}

TEST_F(BriefcaseCache, ANameThatWouldLeaveTheFolderIsRefused) {
    for (const char* name : {"", ".", "..", "../ImagePicture", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(BriefcaseFileName(name), EkwException);
    }
    auto table = OpenTable(ImageTable(1));
    // Joined without a check, this name would end up one level above the cache folder, which is
    // where the next check looks. Saving raises, while loading only answers false.
    table->SetLogicalName("../escape");
    EXPECT_THROW(Module->SaveBriefcaseTable(*table), EkwException);
    EXPECT_FALSE(fs::exists(Root / "data" / "escape.daBriefcase"));
    EXPECT_FALSE(Module->LoadBriefcaseTable(*table));
}

TEST_F(BriefcaseCache, SaveAndLoadRoundTripATableWithBlobs) {
    const TDATableData original = ImageTable(3);
    auto saved = OpenTable(original);
    ASSERT_TRUE(Module->SaveBriefcaseTable(*saved));
    ASSERT_TRUE(fs::is_regular_file(File()));
    // Folder and file are open to their owner only: 0700 and 0600.
    EXPECT_EQ(Mode(Folder()), 0700u);
    EXPECT_EQ(Mode(File()), 0600u);
    // Only the file itself is left in the folder (no temporary file).
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);

    // Loading opens the table by itself; the caller only has to set the logical name, from which
    // the file is found.
    auto loaded = ClosedTable();
    ASSERT_TRUE(Module->LoadBriefcaseTable(*loaded));
    EXPECT_TRUE(loaded->Active());
    TDATableData back = loaded->ToData();
    EXPECT_EQ(back.Schema, original.Schema);
    EXPECT_EQ(back.Rows, original.Rows);
    EXPECT_EQ(loaded->RecordCount(), 3);
}

TEST_F(BriefcaseCache, SavingAgainReplacesTheOlderFile) {
    // The older file has three rows and the newer one just one, so leftovers of the longer content
    // would be noticed.
    ASSERT_TRUE(Module->SaveBriefcaseTable(*OpenTable(ImageTable(3))));
    const TDATableData newer = ImageTable(1);
    ASSERT_TRUE(Module->SaveBriefcaseTable(*OpenTable(newer)));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
    auto loaded = ClosedTable();
    ASSERT_TRUE(Module->LoadBriefcaseTable(*loaded));
    EXPECT_EQ(loaded->ToData().Rows, newer.Rows);
}

TEST_F(BriefcaseCache, SavingCreatesTheFolderWithItsMissingParentsForTheUserOnly) {
    // Overrides the fixture's setting until the end of the test. None of a, b and c exists yet.
    TScopedEnv deeper("XDG_DATA_HOME", (Root / "a" / "b" / "c").string());
    ASSERT_TRUE(Module->SaveBriefcaseTable(*OpenTable(ImageTable(1))));
    const fs::path folder = Root / "a" / "b" / "c" / "Vardell";
    EXPECT_TRUE(fs::is_regular_file(folder / "ImagePicture.daBriefcase"));
    EXPECT_EQ(Mode(folder), 0700u);
}

TEST_F(BriefcaseCache, SavingAClosedTableWritesNothing) {
    auto table = ClosedTable();
    // A closed table is answered with false and not with an exception.
    EXPECT_FALSE(Module->SaveBriefcaseTable(*table));
    EXPECT_FALSE(fs::exists(File()));
    // An older file is left as it was.
    ASSERT_TRUE(Module->SaveBriefcaseTable(*OpenTable(ImageTable(2))));
    const std::string before = ReadFile(File());
    EXPECT_FALSE(Module->SaveBriefcaseTable(*table));
    EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(BriefcaseCache, LoadingWithoutTheFolderCreatesNothing) {
    auto table = ClosedTable();
    EXPECT_FALSE(Module->LoadBriefcaseTable(*table));
    EXPECT_FALSE(table->Active());
    // SetUp did not create this folder, so its absence shows that a failed load leaves no trace on
    // disk.
    EXPECT_FALSE(fs::exists(Root / "data"));
}

TEST_F(BriefcaseCache, AFileThatDoesNotReadIsDeleted) {
    // The cases start from real encoded bytes: one loses its last 5 bytes, another is a complete
    // briefcase that names a different table inside. That last one shows that the file name alone
    // does not settle which table it holds.
    const std::string intact = EncodeBriefcase(ImageTable(2));
    TDATableData otherTable = ImageTable(1);
    otherTable.TableName = "ImageDrawing";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "this is not a briefcase"},
        {"empty", ""},
        {"truncated", intact.substr(0, intact.size() - 5)},
        {"another table's file", EncodeBriefcase(otherTable)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each case has to write its file afresh, because the load before it deleted the last one.
        fs::create_directories(Folder());
        WriteFile(File(), bytes);
        auto table = ClosedTable();
        EXPECT_FALSE(Module->LoadBriefcaseTable(*table));
        EXPECT_FALSE(fs::exists(File()));
    }
}

TEST_F(BriefcaseCache, DeletingRemovesTheFileAndAMissingFileGivesFalse) {
    EXPECT_FALSE(Module->DeleteBriefcaseTable(cTableName)); // no folder either
    ASSERT_TRUE(Module->SaveBriefcaseTable(*OpenTable(ImageTable(1))));
    EXPECT_TRUE(Module->DeleteBriefcaseTable(cTableName));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(Module->DeleteBriefcaseTable(cTableName));
    // Nor is there a file when a plain file stands where the folder would be.
    fs::remove(Folder());
    WriteFile(Folder(), "not a folder");
    // A path that runs through a plain file counts as missing, so the answer is false and nothing
    // is raised.
    EXPECT_FALSE(Module->DeleteBriefcaseTable(cTableName));
    EXPECT_TRUE(fs::is_regular_file(Folder()));
}

namespace {

// The exact text is checked, including the carriage return at its end. ADD_FAILURE reports the
// case where nothing is thrown.
void ExpectDeleteError(TdtmDACloudService& AModule) {
    try {
        AModule.DeleteBriefcaseTable(cTableName);
        ADD_FAILURE() << "the delete did not fail";
    } catch (const EkwException& e) {
        EXPECT_EQ(e.Message(), "Error deleting image cache.\r");
    }
}

} // namespace

TEST_F(BriefcaseCache, AFolderInPlaceOfTheFileIsNotDeletedAndRaises) {
    // This creates an empty folder under the file's own name. A plain fs::remove would delete it,
    // so the module has to tell a folder from a file.
    fs::create_directories(File());
    ExpectDeleteError(*Module);
    EXPECT_TRUE(fs::is_directory(File()));
}

// Failures that no permission overrides, so that they hold for the superuser as well.
TEST_F(BriefcaseCache, ADeleteTheSystemRefusesRaises) {
    struct TCase {
        const char* Name;
        fs::path DataHome;
        std::function<void()> Arrange;
    };
    // Both paths fail with an error other than "not found": one link that never resolves, and one
    // name beyond the length limit. Such errors must raise, whereas a missing file gives false.
    const TCase cases[] = {
        {"the cache folder is a link to itself", Root / "data",
         [&] {
             fs::create_directories(Folder().parent_path());
             // The target is the link's own bare name, resolved in the folder that holds it, so it
             // leads back to itself.
             fs::create_directory_symlink(Folder().filename(), Folder());
         }},
        {"the data folder's name is longer than any path may be", Root / std::string(PATH_MAX, 'x'), [] {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TScopedEnv dataHome("XDG_DATA_HOME", test.DataHome.string());
        test.Arrange();
        ExpectDeleteError(*Module);
    }
    // The link is left as it was.
    EXPECT_TRUE(fs::is_symlink(Folder()));
}

// A table filled from the back end's image table keeps its pictures through the cache.
class BriefcaseOfFetchedTable : public TBackendTest {};

TEST_F(BriefcaseOfFetchedTable, AFetchedImageTableRoundTrips) {
    const fs::path root = FreshTempFolder();
    {
        // The inner block ends the override and destroys both tables before the folder is removed.
        TScopedEnv dataHome("XDG_DATA_HOME", root.string());
        TdtmDACloudService& module = *Module;

        const TDATableData images = ImageTable(2);
        // The rows go straight into the database under the test's account, so that Open has
        // something to fetch through the data service.
        for (const TDARow& row : images.Rows)
            Db().InsertRow(cTableName, AccountId, row);

        TMemDataTable fetched(&module.RemoteDataAdapter);
        fetched.SetLogicalName(cTableName);
        fetched.Open();
        ASSERT_EQ(fetched.RecordCount(), 2);
        ASSERT_TRUE(module.SaveBriefcaseTable(fetched));

        TMemDataTable cached(&module.RemoteDataAdapter);
        cached.SetLogicalName(cTableName);
        ASSERT_TRUE(module.LoadBriefcaseTable(cached));
        EXPECT_EQ(cached.ToData().Rows, fetched.ToData().Rows);
        ASSERT_TRUE(cached.Locate("Id", TDAValue::Integer(101)));
        // Ties the result to the original bytes and not just to the fetched copy. Id 101 is row 1,
        // and 6 is the position of Image in the schema, so a new field order would need a new
        // index here.
        EXPECT_EQ(cached.FieldByName("Image"), images.Rows[1][6]);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace vardell
