// The run's configuration: the REST base addresses, the tenant, the version, the registry root
// and the server's values.
#include "configuration/AppConfig.h"

#include "core/SystemUtils.h"
#include "core/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardell {
namespace {

TEST(AppConfigTest, TheRestAddressesJoinTheBaseWithOneSlashOrTakeTheBuiltInBase) {
    struct TCase {
        const char* Base;
        std::string Api;
        std::string Private;
    };
    const TCase cases[] = {
        {"https://api.example.com", "https://api.example.com/api", "https://api.example.com/privateapi"},
        {" https://api.example.com/ ", "https://api.example.com/api", "https://api.example.com/privateapi"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api", "http://127.0.0.1:8080/privateapi"},
        {"", DefaultBaseAPIURL() + "/api", DefaultBaseAPIURL() + "/privateapi"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Base);
        const TAppConfig config(TAppConfigValues{.BaseAPIURL = c.Base});
        EXPECT_EQ(config.APIURL(), c.Api);
        EXPECT_EQ(config.PrivateAPIURL(), c.Private);
    }
    // The built-in addresses go to the maker's servers over https only.
    EXPECT_EQ(DefaultBaseAPIURL().rfind("https://", 0), 0u);
    EXPECT_EQ(DefaultBaseAPIURL().find('/', 8), std::string::npos);
    EXPECT_EQ(DefaultDataAbstractURL().rfind("https://", 0), 0u);
    EXPECT_TRUE(DefaultDataAbstractURL().ends_with("/bin"));
}

TEST(AppConfigTest, ATenantOfZeroOrLessIsTenantOne) {
    const std::pair<int, int> cases[] = {{0, 1}, {-4, 1}, {1, 1}, {7, 7}};
    for (const auto& [configured, sent] : cases) {
        SCOPED_TRACE(configured);
        EXPECT_EQ(TAppConfig(TAppConfigValues{.TenantId = configured}).TenantId(), sent);
    }
}

TEST(AppConfigTest, TheConfiguredValuesAndTheProgramsOwnVersion) {
    const TAppConfig plain;
    EXPECT_EQ(plain.ProgramVersion(), AppVersionStr());
    EXPECT_EQ(plain.DataAbstractURL(), DefaultDataAbstractURL());
    EXPECT_EQ(plain.AccessTokenParam(), "");
    EXPECT_FALSE(plain.OpenTemplateAccount());
    EXPECT_TRUE(plain.IniFilename().ends_with(".ini"));

    TAppConfig config(TAppConfigValues{.NameSpace = "GlassCo",
                                       .DataAbstractURL = "http://127.0.0.1:9000/bin",
                                       .AccessToken = "abc",
                                       .ProgramVersion = "2.1.0.7"});
    EXPECT_EQ(config.ProgramVersion(), "2.1.0.7");
    EXPECT_EQ(config.DataAbstractURL(), "http://127.0.0.1:9000/bin");
    EXPECT_EQ(config.NameSpace(), "GlassCo");
    EXPECT_EQ(config.RegKeyBase(), "Software\\GlassCo");
    EXPECT_EQ(config.AccessTokenParam(), "abc");

    // The server's values are kept apart from the configured ones.
    config.SetDownloadURL("https://example.com/setup.exe");
    config.SetName("Vardell Cloud");
    config.SetOnlineHelpURL("https://help.example.com");
    config.SetAppURL("https://app.example.com");
    config.SetValues(TAppConfigValues{.NameSpace = "Other"});
    EXPECT_EQ(config.GetDownloadURL(), "https://example.com/setup.exe");
    EXPECT_EQ(config.GetName(), "Vardell Cloud");
    EXPECT_EQ(config.GetOnlineHelpURL(), "https://help.example.com");
    EXPECT_EQ(config.GetAppURL(), "https://app.example.com");
    EXPECT_EQ(config.RegKeyBase(), "Software\\Other");
    EXPECT_EQ(config.ProgramVersion(), AppVersionStr());
}

TEST(AppConfigTest, TheUserConfigurationKeepsTheOneUserObject) {
    class TUser : public TTestEntity, public IUser {
    public:
        int GetAccountId() const override { return 3; }
        bool GetIsAdministrator() const override { return false; }
        bool GetIsInternal() const override { return false; }
        std::string GetDisplayName() const override { return "Ann"; }
    };
    const auto user = std::make_shared<TUser>();
    const TUserConfig config(user);
    EXPECT_EQ(config.GetUser(), user);
    EXPECT_EQ(config.GetUser(), config.GetUser());
}

TEST(AppConfigTest, TheCiphersPassPhrasesAreSetApartAndKeptWhenTheConfiguredValuesChange) {
    TAppConfig config;
    EXPECT_EQ(config.LoginPasswordKey(), "");
    EXPECT_EQ(config.ProxyPasswordKey(), "");
    config.SetLoginPasswordKey("a-login-pass-phrase-of-34-letters!");
    config.SetProxyPasswordKey("fifteen-letters");
    config.SetValues(TAppConfigValues{.NameSpace = "Other", .AccessToken = "abc"});
    const IAppConfig& read = config;
    EXPECT_EQ(read.LoginPasswordKey(), "a-login-pass-phrase-of-34-letters!");
    EXPECT_EQ(read.ProxyPasswordKey(), "fifteen-letters");
    EXPECT_EQ(read.NameSpace(), "Other");
}

} // namespace
} // namespace vardell
