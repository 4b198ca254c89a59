#pragma once
// Tests of the table store against the local back end with the demo account: each test starts
// a back end of its own, seeds the demo account, logs the demo user in, points the session
// cache at the demo user and account, registers the rules classes, gives the progress counter
// a container of its own, points the local cache at a fresh folder of its own and creates the
// store (not initialised: call Initialise()).

#include "BackendFixture.h"

#include "server/DemoSeed.h"

#include "support/ScopedEnv.h"

#include "core/ProgressCounter.h"
#include "data_access/Storage.h"
#include "data_access/TableRules.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace vardell {

inline constexpr const char* cStorageDemoPassword = "demo-pass";

class TFixtureAccount : public TTestAccountBase {
public:
    std::string ContactEmail = "orders@demo-glass.example";
    std::string GetContactEmail() const override { return ContactEmail; }
    std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const override { return nullptr; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return nullptr; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return nullptr; }
    std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const override { return nullptr; }
};

class TStorageTest : public ::testing::Test {
protected:
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    std::string Token;
    std::shared_ptr<TFixtureUser> User;
    std::shared_ptr<TFixtureAccount> Account;
    TContainer CounterContainer;
    // The local cache's folder ($XDG_DATA_HOME) while the test runs.
    std::filesystem::path DataHomeFolder;
    std::unique_ptr<TScopedEnv> DataHome;

    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "vardell-store-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("no temporary folder for the local cache");
        DataHomeFolder = folder;
        DataHome = std::make_unique<TScopedEnv>("XDG_DATA_HOME", folder.c_str());
        Backend = StartTestBackend(cTestEnvelopePassword);
        AccountId = SeedDemo(*Backend, cStorageDemoPassword);
        Token = LoginToBackend(*Backend, cDemoUserName, cStorageDemoPassword);
        ASSERT_FALSE(Token.empty());

        TFixtureAppConfig::Url() = Backend->DataServiceUrl();
        SetEnvelopePassword(cTestEnvelopePassword);
        SetSessionTokenSource([token = Token] { return token; });
        User = std::make_shared<TFixtureUser>();
        User->Id = Db().QueryInt("SELECT \"Id\" FROM \"User\" WHERE \"UserName\" = '" +
                                 std::string(cDemoUserName) + "'");
        User->AccountId = static_cast<int>(AccountId);
        Account = std::make_shared<TFixtureAccount>();
        Account->Id = AccountId;
        FixtureDataCache()->CurrentUser = User;
        FixtureDataCache()->Account = Account;

        RegisterGeneratedDataTableRules();
        RegisterStorageDataTableRules();
        RegisterProgressCounter(CounterContainer);
        CounterContainer.Build();
        ResetProgressCounter(&CounterContainer);
        CreateDAStorage(nullptr);
    }

    void TearDown() override {
        FreeDAStorage();
        ResetProgressCounter();
        FixtureDataCache()->Account = nullptr;
        FixtureDataCache()->PartCatalogues = nullptr;
        SetSessionTokenSource(nullptr);
        if (Backend)
            Backend->Stop();
        DataHome.reset();
        std::error_code ignored;
        std::filesystem::remove_all(DataHomeFolder, ignored);
    }

    TBackendDatabase& Db() { return Backend->Database(); }
    TDAStorage& Store() { return DAStorage(); }
};

} // namespace vardell
