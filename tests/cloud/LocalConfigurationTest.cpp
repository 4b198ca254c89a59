// The run's configuration from the installation's file and from a command-line link, and the
// small ini reader under it.

#include "cloud/CapturedLog.h"
#include "configuration/AppConfig.h"
#include "configuration/IniFile.h"

#include "core/Exceptions.h"
#include "core/RaisedMessage.h"
#include "core/SystemUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace vardell {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(IniFile, NamesIgnoreCaseAndValuesAreTrimmedAndUnquotedOnce) {
    const TIniFile ini = TIniFile::Parse("\xEF\xBB\xBF"
                                         "; a comment\r\n"
                                         "# another = comment\r\n"
                                         "Orphan=outside any section\n"
                                         "[appconfig]\r\n"
                                         "  NameSpace  =   GlassCo  \r\n"
                                         "APIURL=\"  https://api.example.com/  \"\n"
                                         "Single='it''s'\n"
                                         "Mixed=\"half'\n"
                                         "Lone=\"\n"
                                         "Twice=\"\"quoted\"\"\n"
                                         "Equals=a=b=c\n"
                                         "Backslash=C:\\tmp\\n\n"
                                         "Empty=\n"
                                         "garbage line without an equals sign\n"
                                         "=no name\n"
                                         "[ Other ]\n"
                                         "NameSpace=Elsewhere\n");
    struct TCase {
        const char* Section;
        const char* Key;
        std::optional<std::string> Value;
    };
    const TCase cases[] = {
        {"AppConfig", "NameSpace", "GlassCo"},
        {"APPCONFIG", "namespace", "GlassCo"},
        {"AppConfig", "APIURL", "  https://api.example.com/  "},
        {"AppConfig", "Single", "it''s"},
        {"AppConfig", "Mixed", "\"half'"},
        {"AppConfig", "Lone", "\""},
        {"AppConfig", "Twice", "\"quoted\""},
        {"AppConfig", "Equals", "a=b=c"},
        {"AppConfig", "Backslash", "C:\\tmp\\n"},
        {"AppConfig", "Empty", ""},
        {"AppConfig", "garbage line without an equals sign", std::nullopt},
        {"AppConfig", "", std::nullopt},
        {"AppConfig", "Orphan", std::nullopt},
        {"AppConfig", "; a comment", std::nullopt},
        {"AppConfig", "# another", std::nullopt},
        {"other", "NameSpace", "Elsewhere"},
        {"Missing", "NameSpace", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
        EXPECT_EQ(ini.Find(c.Section, c.Key), c.Value);
        EXPECT_EQ(ini.ValueExists(c.Section, c.Key), c.Value.has_value());
    }
    EXPECT_EQ(ini.ReadString("AppConfig", "Missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("AppConfig", "Empty", "default"), "");
}

TEST(IniFile, TheFirstOfARepeatedKeyCountsAcrossRepeatedSections) {
    const TIniFile ini = TIniFile::Parse("[AppConfig]\nTenantId=4\ntenantid=5\n[Other]\nx=1\n"
                                         "[APPCONFIG]\nTENANTID=6\nAccessToken=later\n");
    EXPECT_EQ(ini.ReadInteger("AppConfig", "TenantId", 0), 4);
    EXPECT_EQ(ini.ReadString("AppConfig", "AccessToken", ""), "later");
}

TEST(IniFile, AnIntegerIsAWholeDecimalNumberOrTheDefault) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"\"9\"", 9},
        {"-3", -3},
        {"+8", 8},
        {"0", 0},
        {"12abc", -1},
        {"3.5", -1},
        {"0x10", -1},
        {"", -1},
        {"abc", -1},
        {"- 3", -1},
        {"2147483647", 2147483647},
        {"2147483648", -1},
        {"99999999999", -1},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const TIniFile ini = TIniFile::Parse(std::string("[s]\nn=") + text + "\n");
        EXPECT_EQ(ini.ReadInteger("s", "n", -1), value);
    }
    EXPECT_EQ(TIniFile::Parse("[s]\n").ReadInteger("s", "n", 17), 17);
}

// A configuration whose file is in a folder of the test's own.
class LocalConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        FFolder = std::filesystem::temp_directory_path() /
                  ("vardell-config-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(FFolder);
        FConfig.SetIniFilename((FFolder / "vardell.ini").string());
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    void WriteIni(const std::string& AText) {
        std::ofstream(FConfig.IniFilename(), std::ios::binary) << AText;
    }

    // Reads a file whose "AppConfig" section holds ALines.
    void Read(const std::string& ALines) {
        WriteIni("[AppConfig]\n" + ALines);
        FConfig.ReadLocalConfigFile();
    }

    std::filesystem::path FFolder;
    TAppConfig FConfig;
};

TEST_F(LocalConfiguration, TheFileGivesTheInstallationsValues) {
    Read("NameSpace=GlassCo\n"
         "APIURL=https://api.glassco.example/\n"
         "DataAbstractURL=https://data.glassco.example/bin\n"
         "TenantId=7\n"
         "AccessToken=file-token\n"
         "ProgramVersion=2.4.1.9\n"
         "LoginPasswordKey=a-login-pass-phrase-of-34-letters!\n"
         "ProxyPasswordKey=fifteen-letters\n");
    const IAppConfig& config = FConfig;
    EXPECT_EQ(config.NameSpace(), "GlassCo");
    EXPECT_EQ(config.RegKeyBase(), "Software\\GlassCo");
    EXPECT_EQ(config.APIURL(), "https://api.glassco.example/api");
    EXPECT_EQ(config.PrivateAPIURL(), "https://api.glassco.example/privateapi");
    EXPECT_EQ(config.DataAbstractURL(), "https://data.glassco.example/bin");
    EXPECT_EQ(config.TenantId(), 7);
    EXPECT_EQ(config.AccessTokenParam(), "file-token");
    EXPECT_FALSE(config.OpenTemplateAccount());
    EXPECT_EQ(config.ProgramVersion(), "2.4.1.9");
    EXPECT_EQ(config.LoginPasswordKey(), "a-login-pass-phrase-of-34-letters!");
    EXPECT_EQ(config.ProxyPasswordKey(), "fifteen-letters");
}

TEST_F(LocalConfiguration, AbsentKeysGiveTheDefaults) {
    FConfig.SetLoginPasswordKey("set-before");
    Read("");
    EXPECT_EQ(FConfig.NameSpace(), "");
    EXPECT_EQ(FConfig.RegKeyBase(), "Software\\");
    EXPECT_EQ(FConfig.APIURL(), DefaultBaseAPIURL() + "/api");
    EXPECT_EQ(FConfig.DataAbstractURL(), DefaultDataAbstractURL());
    EXPECT_EQ(FConfig.TenantId(), 1);
    EXPECT_EQ(FConfig.AccessTokenParam(), "");
    EXPECT_EQ(FConfig.ProgramVersion(), AppVersionStr());
    EXPECT_EQ(FConfig.LoginPasswordKey(), "set-before");
    EXPECT_EQ(FConfig.ProxyPasswordKey(), "");
}

TEST_F(LocalConfiguration, ATenantThatIsNoPositiveWholeNumberIsTenantOne) {
    const std::pair<const char*, int> cases[] = {
        {"", 1},
        {"TenantId=0\n", 1},
        {"TenantId=-5\n", 1},
        {"TenantId=abc\n", 1},
        {"TenantId=3.5\n", 1},
        {"TenantId=12\n", 12},
        {"tenantid = 4 \n", 4},
    };
    for (const auto& [lines, tenant] : cases) {
        SCOPED_TRACE(lines);
        Read(lines);
        EXPECT_EQ(FConfig.TenantId(), tenant);
    }
}

TEST_F(LocalConfiguration, AVersionKeyThatIsThereReplacesTheProgramsVersionEvenWhenEmpty) {
    Read("ProgramVersion=\n");
    EXPECT_EQ(FConfig.ProgramVersion(), "");
    Read("ProgramVersion=3.0.0.0\n");
    EXPECT_EQ(FConfig.ProgramVersion(), "3.0.0.0");
    Read("NameSpace=GlassCo\n");
    EXPECT_EQ(FConfig.ProgramVersion(), AppVersionStr());
}

TEST_F(LocalConfiguration, AMissingFileRaisesAndChangesNothing) {
    Read("NameSpace=GlassCo\nTenantId=7\n");
    std::filesystem::remove(FConfig.IniFilename());
    EXPECT_EQ(Message([&] { FConfig.ReadLocalConfigFile(); }), "Config file not found. Please reinstall.");
    EXPECT_THROW(FConfig.ReadLocalConfigFile(), ELocalConfigFileNotFound);
    // A folder of that name is no file either.
    std::filesystem::create_directory(FConfig.IniFilename());
    EXPECT_THROW(FConfig.ReadLocalConfigFile(), ELocalConfigFileNotFound);
    EXPECT_EQ(FConfig.NameSpace(), "GlassCo");
    EXPECT_EQ(FConfig.TenantId(), 7);
}

TEST_F(LocalConfiguration, TheFileIsTheExecutablesPathWithIni) {
    const TAppConfig config;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(config.IniFilename(), std::filesystem::path(executable).replace_extension(".ini").string());
}

TEST_F(LocalConfiguration, ALinkGivesTheTokenAndTheFlagOnlyInTheirPlaces) {
    struct TCase {
        const char* NameSpace;
        const char* Link;
        const char* Token;
        bool Flag;
    };
    const TCase cases[] = {
        {"GlassCo", "glassco:accessToken=abc", "abc", false},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=true", "abc", true},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=TRUE", "abc", true},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=False", "abc", false},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=1", "abc", true},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=-2", "abc", true},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=0.5", "abc", true},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=0", "abc", false},
        // A flag that is no Boolean text: the token stays taken, the flag False.
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=yes", "abc", false},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount=", "abc", false},
        {"GlassCo", "glassco:accessToken=abc&openTemplateAccount", "abc", false},
        // The names in the other order, or spelt otherwise: nothing is taken.
        {"GlassCo", "glassco:openTemplateAccount=true&accessToken=abc", "file-token", false},
        {"GlassCo", "glassco:accesstoken=abc&opentemplateaccount=true", "file-token", false},
        {"GlassCo", "glassco:token=abc&openTemplateAccount=true", "file-token", true},
        // The scheme is the name space in lower case, compared exactly.
        {"glassco", "GlassCo:accessToken=abc", "file-token", false},
        {"GlassCo", "GLASSCO:accessToken=abc", "file-token", false},
        {"GlassCo", "other:accessToken=abc", "file-token", false},
        {"\xC3\x84"
         "BC",
         "\xC3\xA4"
         "bc:accessToken=abc",
         "abc", false},
        {"\xC3\x84"
         "BC",
         "\xC3\x84"
         "BC:accessToken=abc",
         "file-token", false},
        {"\xC3\x84"
         "BC",
         "\xC3\x84"
         "bc:accessToken=abc",
         "file-token", false},
        // No colon, nothing after it, nothing at all.
        {"GlassCo", "glassco", "file-token", false},
        {"GlassCo", "accessToken=abc", "file-token", false},
        {"GlassCo", "glassco:", "file-token", false},
        {"GlassCo", "", "file-token", false},
        {"GlassCo", ":accessToken=abc", "file-token", false},
        // An empty name space matches a link that begins with the colon.
        {"", ":accessToken=abc&openTemplateAccount=true", "abc", true},
        {"", "glassco:accessToken=abc", "file-token", false},
        // The positions are fixed: the second part after ":" only, every "&" and "=" a cut.
        {"GlassCo", "glassco:accessToken=abc:def", "abc", false},
        {"GlassCo", "glassco:accessToken=a=b", "a", false},
        {"GlassCo", "glassco:accessToken=abc=openTemplateAccount=true", "abc", true},
        {"GlassCo", "glassco:accessToken=", "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.NameSpace) + " / " + c.Link);
        Read(std::string("NameSpace=") + c.NameSpace + "\nAccessToken=file-token\n");
        FConfig.SetOpenTemplateAccount(false);
        EXPECT_NO_THROW(FConfig.ReadAuthenticationParams(c.Link));
        EXPECT_EQ(FConfig.AccessTokenParam(), c.Token);
        EXPECT_EQ(FConfig.OpenTemplateAccount(), c.Flag);
    }
}

TEST_F(LocalConfiguration, ThePortalPagesJoinTheServersPortalAddress) {
    // Before the server has sent its values the pages hang off an empty base.
    EXPECT_EQ(FConfig.ForgotPasswordURL(), "/account/forgot-password");
    EXPECT_EQ(FConfig.ManageUsersURL(), "/users");
    EXPECT_EQ(FConfig.MyAccountURL(), "/my-account");
    for (const char* base :
         {"https://app.glassco.example", "https://app.glassco.example/", " https://app.glassco.example "}) {
        SCOPED_TRACE(base);
        FConfig.SetAppURL(base);
        const IAppConfig& config = FConfig;
        EXPECT_EQ(config.ForgotPasswordURL(), "https://app.glassco.example/account/forgot-password");
        EXPECT_EQ(config.ManageUsersURL(), "https://app.glassco.example/users");
        EXPECT_EQ(config.MyAccountURL(), "https://app.glassco.example/my-account");
    }
}

TEST_F(LocalConfiguration, TheLogShowsTheValuesButNoTokenAndNoPassPhrase) {
    const TCapturedLog log;
    Read("NameSpace=GlassCo\n"
         "APIURL=https://api.glassco.example\n"
         "TenantId=7\n"
         "AccessToken=file-token-zqxa\n"
         "LoginPasswordKey=login-phrase-zqxe\n"
         "ProxyPasswordKey=proxy-phrase-zqxf\n");
    FConfig.ReadAuthenticationParams("glassco:accessToken=link-token-zqxb&openTemplateAccount=true");
    FConfig.ReadAuthenticationParams("glassco:link-token-zqxc");
    FConfig.ReadAuthenticationParams("link-token-zqxd");
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("Enter TAppConfig.ReadLocalConfigFile"));
    EXPECT_THAT(text, HasSubstr("IniFilename = " + FConfig.IniFilename()));
    EXPECT_THAT(text, HasSubstr("IniNameSpace = GlassCo"));
    EXPECT_THAT(text, HasSubstr("IniBaseAPIURL = https://api.glassco.example"));
    EXPECT_THAT(text, HasSubstr("IniTenantId = 7"));
    EXPECT_THAT(text, HasSubstr("IniAccessToken = ****"));
    EXPECT_THAT(text, HasSubstr("Enter TAppConfig.ReadAuthenticationParams"));
    EXPECT_THAT(text, HasSubstr("ParamString = glassco:accessToken=****&openTemplateAccount=true"));
    EXPECT_THAT(text, HasSubstr("ParamString = glassco:****"));
    EXPECT_THAT(text, HasSubstr("ParamString = ****"));
    EXPECT_THAT(text, HasSubstr("AccessTokenParam = ****"));
    EXPECT_THAT(text, HasSubstr("OpenTemplateAccount = True"));
    for (const char* secret : {"file-token", "link-token", "login-phrase", "proxy-phrase", "zqx"}) {
        SCOPED_TRACE(secret);
        EXPECT_THAT(text, Not(HasSubstr(secret)));
    }
}

} // namespace
} // namespace vardell
