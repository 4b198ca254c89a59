// The session data cache and the design factory, in real time, against the demo back end in
// this process over loopback:
// - a 25-job page read into the program-wide job list by the data cache (the page query, the
//   HTTP request, the JSON answer turned into job entities), beside the back end's own read of
//   the same page: its list route without HTTP (the rows read and written as JSON) and the bare
//   rows read straight from SQLite;
// - a new design from the design factory (the account's shower and quote defaults copied
//   through their JSON text and settings documents) beside a design made straight from the
//   account's own models.
// The jobs carry no design text, or the demo's three-panel design (the range argument).
#include "business/Shower.h"
#include "cloud/EntityContainer.h"
#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "core/Logging.h"
#include "core/ProgressCounter.h"
#include "core/SessionLookups.h"
#include "models/Cache.h"
#include "models/DesignFactory.h"
#include "rest/AuthenticationService.h"
#include "rest/CrudService.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/DemoSeed.h"
#include "server/EntityRoutes.h"
#include "support/TestBackend.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace vardell;

namespace {

constexpr const char* cCloudBenchEnvelope = "bench-cloud";
constexpr const char* cCloudBenchPassword = "bench-cloud-demo";
constexpr int cJobsPerCustomer = 120;
constexpr int cPageTake = 25;
constexpr int cPageSkip = 50;

// The demo back end with two customers of 120 jobs each, one's jobs without designs and the
// other's with the demo's three-panel design in every job, told apart by their location; a container with
// every entity, model and service of the program pointed at it, the demo user logged in and the data cache
// initialised.
struct TCloudBench {
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    int64_t Customers[2] = {0, 0};
    TContainer Container;
    std::shared_ptr<IDataCache> Cache;

    TCloudBench() {
        SetLogEnabled(false);
        Backend = StartDemoBackend(cCloudBenchEnvelope, cCloudBenchPassword);
        TBackendDatabase& db = Backend->Database();
        AccountId = db.QueryInt("SELECT \"AccountId\" FROM \"User\" WHERE \"UserName\" = 'demo'");
        SeedJobs(db);

        RegisterRestEntities(Container);
        RegisterRestServices(Container);
        const auto config = std::make_shared<TAppConfig>(
            TAppConfigValues{.BaseAPIURL = Backend->BaseUrl(), .ProgramVersion = "3.1.0.0"});
        Container.Register<IAppConfig>([config] { return std::static_pointer_cast<IAppConfig>(config); },
                                       TLifetime::Singleton);
        TContainer* container = &Container;
        Container.Register<IAuthenticationService>(
            [container, config] {
                return std::static_pointer_cast<IAuthenticationService>(
                    std::make_shared<TAuthenticationService>(NewServiceTransport(*container), config));
            },
            TLifetime::Singleton);
        Container.Register<IUserConfig>(
            [] {
                return std::static_pointer_cast<IUserConfig>(
                    std::make_shared<TUserConfig>(std::make_shared<TUser>()));
            },
            TLifetime::Singleton);
        Container.Register<IUserConfigService>([container, config] {
            return std::static_pointer_cast<IUserConfigService>(std::make_shared<TUserConfigService>(
                container->Resolve<IAuthenticationService>(), NewServiceTransport(*container), config,
                container->Resolve<IUserConfig>()));
        });
        RegisterDataCache(Container);
        RegisterDesignFactory(Container);
        RegisterProgressCounter(Container);
        Container.Build();
        ResetProgressCounter(&Container);
        Container.Resolve<IAuthenticationService>()->Authenticate(std::string(cDemoUserName),
                                                                  std::string(cCloudBenchPassword));
        Cache = Container.Resolve<IDataCache>();
        Cache->Initialise();
    }

    void SeedJobs(TBackendDatabase& ADb) {
        const std::string account = std::to_string(AccountId);
        const int64_t status =
            ADb.QueryInt("SELECT MIN(\"Id\") FROM \"JobStatus\" WHERE \"AccountId\" = " + account);
        std::string design;
        for (const TDemoDesignFile& file : DemoDesignFiles())
            if (std::string_view(file.Name) == "three-panels.xml")
                design = file.Text;
        for (int kind = 0; kind < 2; ++kind) {
            Customers[kind] = InsertEntity(
                ADb, "customers", AccountId,
                nlohmann::json({{"companyName", kind == 0 ? "Plain Jobs Ltd" : "Designed Jobs Ltd"}}).dump());
            for (int i = 0; i < cJobsPerCustomer; ++i)
                InsertEntity(ADb, "jobs", AccountId,
                             nlohmann::json({{"jobName", "Bench job " + std::to_string(i)},
                                             {"jobNumber", nullptr},
                                             {"location", Location(kind)},
                                             {"statusId", status},
                                             {"customerId", Customers[kind]},
                                             {"designData", kind == 0 ? std::string() : design},
                                             {"designTypeId", kind == 0 ? 0 : 1},
                                             {"dateEntered", "2026-11-02T09:30:00"}})
                                 .dump());
        }
    }

    // The location of the jobs of each kind, which the page's search finds.
    static std::string Location(int AKind) { return AKind == 0 ? "Plain bathroom" : "Designed bathroom"; }
};

TCloudBench& Bench() {
    static TCloudBench bench;
    return bench;
}

// The data cache's page of jobs found by their location, through the job service over loopback.
void BM_CacheRefreshJobsPage(benchmark::State& AState) {
    TCloudBench& bench = Bench();
    const int kind = static_cast<int>(AState.range(0));
    const std::string search = TCloudBench::Location(kind);
    for (auto _ : AState) {
        const int count = bench.Cache->RefreshJobs(cPageTake, cPageSkip, "", search);
        benchmark::DoNotOptimize(count);
        if (count != cJobsPerCustomer)
            AState.SkipWithError("the page does not count 120 jobs");
    }
    if (JobList()->size() != static_cast<size_t>(cPageTake))
        AState.SkipWithError("the page does not hold 25 jobs");
    JobList()->clear();
}
BENCHMARK(BM_CacheRefreshJobsPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The back end's list route for the same page, without HTTP: the rows read and written as JSON.
void BM_BackendJobsPageRoute(benchmark::State& AState) {
    TCloudBench& bench = Bench();
    const int kind = static_cast<int>(AState.range(0));
    const TEntityCaller caller{.AccountId = bench.AccountId, .IsAdministrator = true};
    const TQueryParams query = {{"take", std::to_string(cPageTake)},
                                {"skip", std::to_string(cPageSkip)},
                                {"search", TCloudBench::Location(kind)}};
    for (auto _ : AState) {
        const TEntityReply reply =
            ServeEntity(bench.Backend->Database(), caller, "GET", "/privateapi/jobs", "", query);
        benchmark::DoNotOptimize(reply.Body.data());
        if (reply.Status != 200)
            AState.SkipWithError("the list route refused the page");
    }
}
BENCHMARK(BM_BackendJobsPageRoute)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same 25 rows read straight from SQLite on a read connection of the back end (prepared
// each time, as the route does for a query it has not kept), every column's text taken.
void BM_BackendJobsPageRows(benchmark::State& AState) {
    TCloudBench& bench = Bench();
    const int kind = static_cast<int>(AState.range(0));
    const std::string sql = "SELECT * FROM \"Job\" WHERE \"AccountId\" = ? AND \"Location\" = ? "
                            "ORDER BY \"Id\" LIMIT ? OFFSET ?";
    const std::string location = TCloudBench::Location(kind);
    for (auto _ : AState) {
        size_t bytes = 0;
        int rows = 0;
        bench.Backend->Database().Read([&](sqlite3* ADb) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(ADb, sql.c_str(), -1, &select, nullptr) != SQLITE_OK)
                return;
            sqlite3_bind_int64(select, 1, bench.AccountId);
            sqlite3_bind_text(select, 2, location.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(select, 3, cPageTake);
            sqlite3_bind_int(select, 4, cPageSkip);
            while (sqlite3_step(select) == SQLITE_ROW) {
                ++rows;
                for (int column = 0; column < sqlite3_column_count(select); ++column)
                    if (sqlite3_column_text(select, column) != nullptr)
                        bytes += static_cast<size_t>(sqlite3_column_bytes(select, column));
            }
            sqlite3_finalize(select);
        });
        benchmark::DoNotOptimize(bytes);
        if (rows != cPageTake)
            AState.SkipWithError("the page does not hold 25 rows");
    }
}
BENCHMARK(BM_BackendJobsPageRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A new design from the factory: both defaults copied through their JSON text.
void BM_DesignFactoryGetShower(benchmark::State& AState) {
    TCloudBench& bench = Bench();
    const auto factory = bench.Container.Resolve<IDesignFactory>();
    for (auto _ : AState) {
        std::unique_ptr<TShower> shower = factory->GetShower();
        benchmark::DoNotOptimize(shower.get());
    }
}
BENCHMARK(BM_DesignFactoryGetShower)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A design made straight from the account's own models, with no copy.
void BM_ShowerFromAccountModels(benchmark::State& AState) {
    TCloudBench& bench = Bench();
    const std::shared_ptr<IMyAccount> account = bench.Cache->GetMyAccount();
    for (auto _ : AState) {
        auto shower = std::make_unique<TShower>(account->GetShowerDefaults(), account->GetQuoteDefaults());
        benchmark::DoNotOptimize(shower.get());
    }
}
BENCHMARK(BM_ShowerFromAccountModels)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
