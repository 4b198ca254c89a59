#include "core/SystemUtils.h"

#include "core/Exceptions.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/utsname.h>

namespace vardell {
namespace {

using namespace std::chrono_literals;

const std::regex kGuidPattern(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})");

TEST(SystemUtilsTest, TempFolderEndsInSlash) {
    struct {
        const char* TmpDir;
        const char* Folder;
    } const Cases[] = {
        {"/var/tmp/x", "/var/tmp/x/"},
        {"/var/tmp/x/", "/var/tmp/x/"},
        {"", "/tmp/"},
        {nullptr, "/tmp/"},
    };
    for (const auto& Case : Cases) {
        const TScopedEnv Env("TMPDIR", Case.TmpDir);
        EXPECT_EQ(TempFolder(), Case.Folder) << (Case.TmpDir ? Case.TmpDir : "(unset)");
    }
}

class SystemUtilsTempFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string Template = (std::filesystem::temp_directory_path() / "vardell-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        FDir = Template;
        FEnv.emplace("TMPDIR", FDir.c_str());
    }
    void TearDown() override {
        FEnv.reset();
        std::filesystem::remove_all(FDir);
    }

    std::string FDir;
    std::optional<TScopedEnv> FEnv;
};

TEST_F(SystemUtilsTempFileTest, CreatesAFreshPrivateFileUnderTheName) {
    const std::string First = TempFileName("Quote", "-part", ".pdf");
    const std::string Second = TempFileName("Quote", "-part", ".pdf");
    EXPECT_NE(First, Second);

    const std::regex NamePattern(
        R"(Quote\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\}-part\.pdf)");
    for (const std::string& Path : {First, Second}) {
        ASSERT_EQ(Path.rfind(FDir + "/", 0), 0u) << Path;
        EXPECT_TRUE(std::regex_match(Path.substr(FDir.size() + 1), NamePattern)) << Path;
        struct stat Info {};
        ASSERT_EQ(lstat(Path.c_str(), &Info), 0) << Path;
        EXPECT_TRUE(S_ISREG(Info.st_mode));
        EXPECT_EQ(Info.st_size, 0);
        EXPECT_EQ(Info.st_mode & 0777, 0600u);
    }
}

TEST_F(SystemUtilsTempFileTest, FailureToCreateRaises) {
    EXPECT_THROW(TempFileName("missing/Quote", "", ".pdf"), EkwException);
    EXPECT_TRUE(std::filesystem::is_empty(FDir));
}

TEST(SystemUtilsTest, NewGuidStrIsARandomRegistryFormGuid) {
    std::set<std::string> Seen;
    for (int I = 0; I < 1000; ++I) {
        const std::string Guid = NewGuidStr();
        ASSERT_TRUE(std::regex_match(Guid, kGuidPattern)) << Guid;
        Seen.insert(Guid);
    }
    EXPECT_EQ(Seen.size(), 1000u);
}

TEST(SystemUtilsTest, LocalComputerNameIsTheHostName) {
    utsname Name{};
    ASSERT_EQ(uname(&Name), 0);
    EXPECT_EQ(LocalComputerName(), Name.nodename);
}

TEST(SystemUtilsTest, TimeZoneBiasOfFixedZones) {
    struct {
        const char* Tz;
        int Bias;
    } const Cases[] = {
        {"XYZ-3", 180},
        {"XYZ+5", -300},
        {"XYZ-5:45", 345},
        {"UTC0", 0},
    };
    const auto Utc = std::chrono::sys_days{std::chrono::year{2021} / 3 / 4} + 9h + 5min;
    for (const auto& Case : Cases) {
        const TScopedEnv Env("TZ", Case.Tz);
        EXPECT_EQ(LocalTimeZoneBias(), Case.Bias) << Case.Tz;
        const std::chrono::local_seconds Local = UtcToLocal(Utc);
        EXPECT_EQ(Local.time_since_epoch() - Utc.time_since_epoch(), std::chrono::minutes(Case.Bias))
            << Case.Tz;
        EXPECT_EQ(LocalToUtc(Local), Utc) << Case.Tz;
    }

    const TScopedEnv Env("TZ", "XYZ-3");
    EXPECT_EQ(UtcToLocal(Utc), std::chrono::local_days{std::chrono::year{2021} / 3 / 4} + 12h + 5min);
}

TEST(SystemUtilsTest, ConversionsUseTheBiasInForceNow) {
    const TScopedEnv Env("TZ", "EST5EDT,M3.2.0,M11.1.0");
    const int Bias = LocalTimeZoneBias();
    EXPECT_TRUE(Bias == -300 || Bias == -240) << Bias;
    // Winter and summer date-times are moved by the same, current offset.
    for (const auto Utc : {std::chrono::sys_days{std::chrono::year{2021} / 1 / 15} + 12h,
                           std::chrono::sys_days{std::chrono::year{2021} / 7 / 15} + 12h}) {
        EXPECT_EQ(UtcToLocal(Utc).time_since_epoch() - Utc.time_since_epoch(), std::chrono::minutes(Bias));
        const std::chrono::local_seconds Local{Utc.time_since_epoch()};
        EXPECT_EQ(Local.time_since_epoch() - LocalToUtc(Local).time_since_epoch(),
                  std::chrono::minutes(Bias));
    }
}

TEST(SystemUtilsTest, ParseVersionNumbersSplitsOnDotsElseCommas) {
    struct {
        const char* Text;
        bool Read;
        int Major, Minor, Release, Build;
    } const Cases[] = {
        {"2023.7.1.0", true, 2023, 7, 1, 0},    {"2023,7,1,0", true, 2023, 7, 1, 0},
        {"2023, 7, 1, 0", true, 2023, 7, 1, 0}, {"2023.x.1.0", true, 2023, -1, 1, 0},
        {"2023.7", true, 2023, -1, -1, 7},      {"2023.7.1.0.5", true, 2023, 7, 1, -1},
        {"1.2.3.", true, 1, 2, 3, -1},          {"2023.7,1,0", true, 2023, -1, -1, -1},
        {"2023", false, -1, -1, -1, -1},        {"", false, -1, -1, -1, -1},
    };
    for (const auto& Case : Cases) {
        int Major = 99, Minor = 99, Release = 99, Build = 99;
        EXPECT_EQ(ParseVersionNumbers(Case.Text, Major, Minor, Release, Build), Case.Read) << Case.Text;
        EXPECT_EQ(Major, Case.Major) << Case.Text;
        EXPECT_EQ(Minor, Case.Minor) << Case.Text;
        EXPECT_EQ(Release, Case.Release) << Case.Text;
        EXPECT_EQ(Build, Case.Build) << Case.Text;
    }
}

TEST(SystemUtilsTest, FileVersionStrWithAndWithoutBuild) {
    EXPECT_EQ(FileVersionStr("2023.7.1.0", true), "2023.7.1.0");
    EXPECT_EQ(FileVersionStr("2023.7.1.0", false), "2023.7.1");
    EXPECT_EQ(FileVersionStr("2023,7,1,12", true), "2023.7.1.12");
    EXPECT_EQ(FileVersionStr("2023.x.1.0", true), "2023.-1.1.0");
    EXPECT_EQ(FileVersionStr("2023", true), "");

    const std::string Version = AppVersionStr();
    int Major = -1, Minor = -1, Release = -1, Build = -1;
    ASSERT_TRUE(ParseVersionNumbers(Version, Major, Minor, Release, Build)) << Version;
    EXPECT_GE(Major, 0);
    EXPECT_GE(Minor, 0);
    EXPECT_GE(Release, 0);
    EXPECT_GE(Build, 0);
    EXPECT_EQ(FileVersionStr(Version, true), Version);
}

TEST(SystemUtilsTest, PrivateFoldersAreMadeForTheUserAloneAndAFileInThePathIsRefused) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(TempFolder()) / ("vardell-folders-" + NewGuidStr());
    const fs::path nested = root / "a" / "b";
    ForcePrivateFolders(nested.string(), "The test folder");
    for (const fs::path& folder : {root, root / "a", nested}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    // An existing folder keeps its rights.
    fs::permissions(root / "a", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ForcePrivateFolders(nested.string(), "The test folder");
    struct stat info {};
    ASSERT_EQ(::stat((root / "a").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);
    { std::ofstream((root / "file").string()) << "x"; }
    try {
        ForcePrivateFolders((root / "file" / "c").string(), "The test folder");
        ADD_FAILURE() << "a file in the path was taken for a folder";
    } catch (const EkwException& e) {
        EXPECT_EQ(e.Message(), "The test folder '" + (root / "file").string() + "' is not a folder.");
    }
    fs::remove_all(root);
}

} // namespace
} // namespace vardell
