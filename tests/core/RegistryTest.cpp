// The registry helpers over the memory store: the shared table of cases, the store they act on,
// the error without a store, and the keys built from the configuration.

#include "core/Registry.h"
#include "core/RegistryCases.h"

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/MemorySettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

namespace {

using ::testing::HasSubstr;

class RegistryMemoryStore : public ::testing::TestWithParam<TRegistryCase> {
protected:
    void SetUp() override { SetSettingsStore(std::make_shared<TMemorySettingsStore>()); }
    void TearDown() override { SetSettingsStore(nullptr); }
};

TEST_P(RegistryMemoryStore, Case) {
    TRegistryCases::Run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryMemoryStore, ::testing::ValuesIn(TRegistryCases::All()));

class RegistryHelpers : public ::testing::Test {
protected:
    void TearDown() override { SetSettingsStore(nullptr); }
};

TEST_F(RegistryHelpers, ActOnTheStoreInstalledAtTheTimeOfTheCall) {
    auto first = std::make_shared<TMemorySettingsStore>();
    auto second = std::make_shared<TMemorySettingsStore>();
    const std::string key = "Software\\Vardell\\Forms\\TfrmMain";

    SetSettingsStore(first);
    EXPECT_EQ(SettingsStore(), first);
    RegWriteInteger(HKEY_CURRENT_USER, key, "Top", 12);
    RegWriteBool(HKEY_CURRENT_USER, key, "Maximised", true);
    RegWriteString(HKEY_CURRENT_USER, key, "Folder", "/jobs");

    SetSettingsStore(second);
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, key, "Top"));
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, key, "Top", -1), -1);
    RegWriteInteger(HKEY_CURRENT_USER, key, "Top", 99);

    // The first store holds exactly what was written while it was installed.
    EXPECT_EQ(first->ReadInteger(key, "Top", -1), 12);
    EXPECT_TRUE(first->ReadBool(key, "Maximised", false));
    EXPECT_EQ(first->ReadString(key, "Folder", ""), "/jobs");
    EXPECT_EQ(second->ReadInteger(key, "Top", -1), 99);

    SetSettingsStore(first);
    RegDeleteValue(HKEY_CURRENT_USER, key, "Top");
    EXPECT_FALSE(first->ValueExists(key, "Top"));
    EXPECT_TRUE(second->ValueExists(key, "Top"));
}

TEST_F(RegistryHelpers, AnIntegerReadAsAStringInTheMemoryStoreGivesTheEmptyText) {
    SetSettingsStore(std::make_shared<TMemorySettingsStore>());
    RegWriteInteger(HKEY_CURRENT_USER, "Software\\Vardell", "Count", 5);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, "Software\\Vardell", "Count", "default"), "");
}

TEST_F(RegistryHelpers, EveryHelperRaisesWithoutAStore) {
    SetSettingsStore(nullptr);
    const std::string key = "Software\\Vardell";
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"RegReadBool", [&] { RegReadBool(HKEY_CURRENT_USER, key, "A", true); }},
        {"RegReadInteger", [&] { RegReadInteger(HKEY_CURRENT_USER, key, "A", 1); }},
        {"RegReadString", [&] { RegReadString(HKEY_CURRENT_USER, key, "A", "x"); }},
        {"RegWriteBool", [&] { RegWriteBool(HKEY_CURRENT_USER, key, "A", true); }},
        {"RegWriteInteger", [&] { RegWriteInteger(HKEY_CURRENT_USER, key, "A", 1); }},
        {"RegWriteString", [&] { RegWriteString(HKEY_CURRENT_USER, key, "A", "x"); }},
        {"RegDeleteValue", [&] { RegDeleteValue(HKEY_CURRENT_USER, key, "A"); }},
        {"RegValueExists", [&] { RegValueExists(HKEY_CURRENT_USER, key, "A"); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const EkwDeveloperException& e) {
            EXPECT_THAT(e.Message(), HasSubstr("No settings store is installed"));
        }
    }
    EXPECT_EQ(SettingsStore(), nullptr);
}

// A configuration whose registry root the test sets; nothing else of it is used.
class TRegistryAppConfig : public IAppConfig {
public:
    std::string Base = "Software\\GlassCo";

    void ReadAuthenticationParams(const std::string&) override {}
    void ReadLocalConfigFile() override {}
    std::string IniFilename() const override { return {}; }
    std::string ProgramVersion() const override { return {}; }
    std::string APIURL() const override { return {}; }
    std::string PrivateAPIURL() const override { return {}; }
    std::string DataAbstractURL() const override { return {}; }
    std::string NameSpace() const override { return {}; }
    int TenantId() const override { return 1; }
    std::string RegKeyBase() const override { return Base; }
    std::string AccessTokenParam() const override { return {}; }
    bool OpenTemplateAccount() const override { return false; }
    std::string GetDownloadURL() const override { return {}; }
    std::string GetName() const override { return {}; }
    std::string GetOnlineHelpURL() const override { return {}; }
    std::string GetAppURL() const override { return {}; }
    void SetDownloadURL(const std::string&) override {}
    void SetName(const std::string&) override {}
    void SetOnlineHelpURL(const std::string&) override {}
    void SetAppURL(const std::string&) override {}
    std::string ForgotPasswordURL() const override { return {}; }
    std::string ManageUsersURL() const override { return {}; }
    std::string MyAccountURL() const override { return {}; }
    std::string LoginPasswordKey() const override { return {}; }
    std::string ProxyPasswordKey() const override { return {}; }
};

class RegistryKeys : public ::testing::Test {
protected:
    void SetUp() override {
        FContainer.Register<IAppConfig>([this] { return FConfig; }, TLifetime::Singleton);
        FContainer.Build();
        SetRegistryContainer(&FContainer);
    }
    void TearDown() override { SetRegistryContainer(nullptr); }

    std::shared_ptr<TRegistryAppConfig> FConfig = std::make_shared<TRegistryAppConfig>();
    TContainer FContainer;
};

TEST_F(RegistryKeys, AreBuiltFromTheConfigurationsRoot) {
    EXPECT_EQ(GetAppRegistryKey(), "Software\\GlassCo");
    EXPECT_EQ(GetFormsRegistryKey(), "Software\\GlassCo\\Forms");
    EXPECT_EQ(GetFormPositionKey("TfrmXMLViewer"), "Software\\GlassCo\\Forms\\TfrmXMLViewer\\FormPosition");
}

TEST_F(RegistryKeys, FollowTheConfigurationOnEveryCall) {
    EXPECT_EQ(GetFormsRegistryKey(), "Software\\GlassCo\\Forms");
    // The configuration file read later names another name space, or none.
    FConfig->Base = "Software\\Acme";
    EXPECT_EQ(GetAppRegistryKey(), "Software\\Acme");
    EXPECT_EQ(GetFormPositionKey("TfrmMain"), "Software\\Acme\\Forms\\TfrmMain\\FormPosition");
    FConfig->Base = "Software\\";
    EXPECT_EQ(GetFormsRegistryKey(), "Software\\\\Forms");
}

TEST(RegistryKeysWithoutConfiguration, RaiseTheContainersError) {
    TContainer empty;
    empty.Build();
    SetRegistryContainer(&empty);
    EXPECT_THROW(GetAppRegistryKey(), EkwDeveloperException);
    EXPECT_THROW(GetFormPositionKey("TfrmMain"), EkwDeveloperException);
    SetRegistryContainer(nullptr);
}

} // namespace

} // namespace vardell
