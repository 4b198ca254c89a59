#pragma once
// A logged-in session against the demo back end for tests: every entity, model and service of
// the program in a container of the test's own, the demo user logged in and the data cache the
// container's; and the same with the table store made the way start-up makes it.

#include "models/Cache.h"
#include "business/Shower.h"
#include "cloud/EntityContainer.h"
#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "core/ProgressCounter.h"
#include "core/RaisedMessage.h"
#include "core/SessionLookups.h"
#include "models/DesignFactory.h"
#include "models/TimeZoneList.h"
#include "rest/AuthenticationService.h"
#include "rest/CrudService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"
#include "data_access/DATypedRows.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/Storage.h"
#include "data_access/TableRules.h"
#include "models/ShowerDefaultsIntf.h"
#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/DemoSeed.h"
#include "server/EntityRoutes.h"
#include "support/ScopedEnv.h"
#include "support/TestBackend.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vardell {

inline constexpr const char* cSessionEnvelopePassword = "env-pw-data-cache";
inline constexpr const char* cSessionDemoPassword = "demo-cache-pw";

// Every entity, model and service of the program in a container of the test's own, pointed at
// the demo back end, with the demo user logged in; the data cache is the container's.
class TSessionTest : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        Backend = StartDemoBackend(cSessionEnvelopePassword, cSessionDemoPassword, ImageTablesDelay);
        AccountId = Db().QueryInt("SELECT \"AccountId\" FROM \"User\" WHERE \"UserName\" = 'demo'");

        RegisterRestEntities(FContainer);
        RegisterRestServices(FContainer);
        const auto config = std::make_shared<TAppConfig>(
            TAppConfigValues{.BaseAPIURL = Backend->BaseUrl(), .ProgramVersion = "3.1.0.0"});
        FContainer.Register<IAppConfig>([config] { return std::static_pointer_cast<IAppConfig>(config); },
                                        TLifetime::Singleton);
        TContainer* container = &FContainer;
        FContainer.Register<IAuthenticationService>(
            [container, config] {
                return std::static_pointer_cast<IAuthenticationService>(
                    std::make_shared<TAuthenticationService>(NewServiceTransport(*container), config));
            },
            TLifetime::Singleton);
        FContainer.Register<IUserConfig>(
            [] {
                return std::static_pointer_cast<IUserConfig>(
                    std::make_shared<TUserConfig>(std::make_shared<TUser>()));
            },
            TLifetime::Singleton);
        FContainer.Register<IUserConfigService>([container, config] {
            return std::static_pointer_cast<IUserConfigService>(std::make_shared<TUserConfigService>(
                container->Resolve<IAuthenticationService>(), NewServiceTransport(*container), config,
                container->Resolve<IUserConfig>()));
        });
        RegisterDataCache(FContainer);
        RegisterDesignFactory(FContainer);
        RegisterProgressCounter(FContainer);
        FContainer.Build();
        ResetProgressCounter(&FContainer);

        FContainer.Resolve<IAuthenticationService>()->Authenticate(std::string(cDemoUserName),
                                                                   std::string(cSessionDemoPassword));
        Cache = FContainer.Resolve<IDataCache>();
    }

    void TearDown() override {
        // The program-wide lists hold jobs, which hold the design factory and so the cache.
        JobList()->clear();
        CustomerList()->clear();
        JobStatusList()->clear();
        GetTimeZoneList()->clear();
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
        ProgressCounter().SetOnAfterDecrementEvent(nullptr);
        ResetProgressCounter();
        if (Backend)
            Backend->Stop();
        TMeasuringSystemTest::TearDown();
    }

    TBackendDatabase& Db() { return Backend->Database(); }
    std::string Account() const { return std::to_string(AccountId); }

    int64_t NewCustomer(const std::string& AName) {
        return InsertEntity(Db(), "customers", AccountId, nlohmann::json({{"companyName", AName}}).dump());
    }
    // AJobs new jobs of ACustomer, named after ACustomer and numbered from 1.
    std::vector<int64_t> NewJobs(int64_t ACustomer, int AJobs) {
        const int64_t status =
            Db().QueryInt("SELECT MIN(\"Id\") FROM \"JobStatus\" WHERE \"AccountId\" = " + Account());
        std::vector<int64_t> ids;
        for (int i = 1; i <= AJobs; ++i)
            ids.push_back(InsertEntity(
                Db(), "jobs", AccountId,
                nlohmann::json({{"jobName", "Job " + std::to_string(ACustomer) + "-" + std::to_string(i)},
                                {"jobNumber", nullptr},
                                {"statusId", status},
                                {"customerId", ACustomer}})
                    .dump()));
        return ids;
    }

    // How late the back end answers the fetches of the image tables; a fixture sets it before
    // SetUp for tests of images that are still loading.
    std::chrono::milliseconds ImageTablesDelay{0};
    TNoProxy FNoProxy;
    TContainer FContainer;
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    std::shared_ptr<IDataCache> Cache;
};

// What the table store resolves from the program-wide container: a configuration with the data
// service address of the running test's back end, and the running test's data cache.
class TStoreAppConfig : public TAppConfig {
public:
    static std::string& Url() {
        static std::string url;
        return url;
    }
    std::string DataAbstractURL() const override { return Url(); }
};

inline std::shared_ptr<IDataCache>& StoreDataCache() {
    static std::shared_ptr<IDataCache> cache;
    return cache;
}

inline void InstallStoreServices() {
    static const bool installed = [] {
        GlobalContainer().Register<IAppConfig>([] { return std::make_shared<TStoreAppConfig>(); },
                                               TLifetime::Singleton);
        GlobalContainer().Register<IDataCache>([] { return StoreDataCache(); }, TLifetime::Transient);
        GlobalContainer().Build();
        return true;
    }();
    static_cast<void>(installed);
}

// The demo account's store, made the way start-up makes it: after the cache is initialised,
// from the account's shower defaults, with the cache's account-replaced event wired to it.
class TSessionWithStoreTest : public TSessionTest {
protected:
    void SetUp() override {
        TSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string folder = (std::filesystem::temp_directory_path() / "vardell-cache-store-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("no temporary folder for the local cache");
        FDataHomeFolder = folder;
        FDataHome = std::make_unique<TScopedEnv>("XDG_DATA_HOME", folder.c_str());

        InstallStoreServices();
        TStoreAppConfig::Url() = Backend->DataServiceUrl();
        StoreDataCache() = Cache;
        SetEnvelopePassword(cSessionEnvelopePassword);
        const auto login = FContainer.Resolve<IAuthenticationService>();
        SetSessionTokenSource([login] { return login->GetAccessToken(); });
        RegisterGeneratedDataTableRules();
        RegisterStorageDataTableRules();

        Cache->Initialise();
        CreateDAStorage(Cache->GetMyAccount()->GetShowerDefaults());
        Cache->SetOnAccountReplaced([](const std::shared_ptr<IMyAccount>& AAccount) {
            CreateDAStorage(AAccount->GetShowerDefaults());
        });
        DAStorage().Initialise(static_cast<int>(AccountId));
    }

    void TearDown() override {
        FreeDAStorage();
        SetSessionTokenSource(nullptr);
        StoreDataCache().reset();
        TSessionTest::TearDown();
        FDataHome.reset();
        std::error_code ignored;
        std::filesystem::remove_all(FDataHomeFolder, ignored);
    }

    std::filesystem::path FDataHomeFolder;
    std::unique_ptr<TScopedEnv> FDataHome;
};

} // namespace vardell
