#pragma once
// Tests of the data store against the local back end: each test starts a back end of its
// own on a free loopback port with a fresh temporary database, adds an account with one
// user, logs that user in through the login route, points the data service settings
// (address, envelope password, bearer token) and the session data cache at it, and makes a
// data module for it.

#include "server/Backend.h"
#include "server/BackendDatabase.h"

#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "core/TestDataCache.h"
#include "core/TestEntity.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/udtmDACloudService.h"
#include "models/CacheIntf.h"

#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

namespace vardell {

inline constexpr const char* cTestEnvelopePassword = "k3Y-test";

class TFixtureUser : public TTestEntity, public IUser {
public:
    int AccountId = 0;
    int GetAccountId() const override { return AccountId; }
    bool GetIsAdministrator() const override { return true; }
    bool GetIsInternal() const override { return false; }
    std::string GetDisplayName() const override { return "Tester"; }
};

// The configuration the tests' service locator answers: the address of the back end of the
// test that is running.
class TFixtureAppConfig : public TAppConfig {
public:
    static std::string& Url() {
        static std::string url;
        return url;
    }
    std::string DataAbstractURL() const override { return Url(); }
};

using TFixtureDataCache = TTestDataCache<>;

// The service locator of the test program, built once: the configuration and one data cache.
inline std::shared_ptr<TFixtureDataCache> FixtureDataCache() {
    static std::shared_ptr<TFixtureDataCache> cache = std::make_shared<TFixtureDataCache>();
    static std::once_flag once;
    std::call_once(once, [] {
        GlobalContainer().Register<IAppConfig>([] { return std::make_shared<TFixtureAppConfig>(); },
                                               TLifetime::Singleton);
        GlobalContainer().Register<IDataCache>([] { return std::static_pointer_cast<IDataCache>(cache); },
                                               TLifetime::Singleton);
        GlobalContainer().Build();
    });
    return cache;
}

class TBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    int64_t UserId = 0;
    std::string Token;
    // The session's data module, pointed at the back end.
    std::unique_ptr<TdtmDACloudService> Module;

    void SetUp() override {
        Backend = StartTestBackend(cTestEnvelopePassword);
        const TTestLogin tester =
            AddLoggedInAccount(*Backend, "Test Shop", "tester", "tester@vardell.example", "s3cret");
        AccountId = tester.AccountId;
        UserId = tester.UserId;
        Token = tester.Token;
        ASSERT_FALSE(Token.empty());

        TFixtureAppConfig::Url() = Backend->DataServiceUrl();
        SetEnvelopePassword(cTestEnvelopePassword);
        SetSessionTokenSource([token = Token] { return token; });

        auto user = std::make_shared<TFixtureUser>();
        user->Id = static_cast<int64_t>(UserId);
        user->AccountId = static_cast<int>(AccountId);
        FixtureDataCache()->CurrentUser = user;

        Module = std::make_unique<TdtmDACloudService>();
        Module->ClientChannel.TargetUrl = Backend->DataServiceUrl();
        Module->ClientChannel.Timeouts.ConnectTimeout = 5000;
    }

    void TearDown() override {
        // The channel keeps its connection open; close it first so the back end stops at once.
        Module.reset();
        SetSessionTokenSource(nullptr);
        if (Backend)
            Backend->Stop();
    }

    TBackendDatabase& Db() { return Backend->Database(); }
};

} // namespace vardell
