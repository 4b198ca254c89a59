// The table store's start on the demo account over loopback, in real time: creating the store
// and opening the account's tables (Initialise, the cached image tables left out as there are
// none), then freeing it. The back end runs in this process, on threads of its own.
#include "server/Backend.h"
#include "server/DemoSeed.h"

#include "core/Container.h"
#include "core/Logging.h"
#include "core/ProgressCounter.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/Storage.h"
#include "data_access/TableRules.h"

#include "BenchServices.h"
#include "support/ScopedEnv.h"
#include "support/TestBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace vardell;

namespace {

constexpr const char* cStoreBenchEnvelope = "bench-store";
constexpr const char* cStoreBenchPassword = "bench-demo";

struct TStoreBench {
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    std::string CacheFolder = std::filesystem::temp_directory_path() / "vardell-bench-store-cache";
    TScopedEnv DataHome{"XDG_DATA_HOME", CacheFolder};
    TContainer Container;

    TStoreBench() {
        SetLogEnabled(false);
        Backend = StartTestBackend(cStoreBenchEnvelope);
        AccountId = SeedDemo(*Backend, cStoreBenchPassword);
        const std::string token = LoginToBackend(*Backend, cDemoUserName, cStoreBenchPassword);
        SetEnvelopePassword(cStoreBenchEnvelope);
        SetSessionTokenSource([token] { return token; });
        InstallBenchServices(Backend->DataServiceUrl());
        RegisterProgressCounter(Container);
        Container.Build();
        ResetProgressCounter(&Container);
        RegisterGeneratedDataTableRules();
        RegisterStorageDataTableRules();
    }
};

TStoreBench& Bench() {
    static TStoreBench bench;
    return bench;
}

void BM_StoreInitialiseDemoAccount(benchmark::State& AState) {
    TStoreBench& bench = Bench();
    for (auto _ : AState) {
        CreateDAStorage(nullptr);
        DAStorage().Initialise(static_cast<int>(bench.AccountId));
        benchmark::DoNotOptimize(DAStorage().Parts().RecordCount());
        FreeDAStorage();
    }
}
BENCHMARK(BM_StoreInitialiseDemoAccount)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
