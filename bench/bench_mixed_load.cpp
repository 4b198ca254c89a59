// The data service under a mixed load over loopback: each client thread is one account's client
// stack (message, envelope, libcurl channel) making calls in a repeating pattern of ten: five
// fetches of the account's part catalogues, four inserts of a quote note (one delta each) and
// one update of the client's last note. Calls per second are the items per second, in real time.
// The same load runs alone and beside 100 connections that send login bodies a byte every two
// seconds, each from a loopback address of its own.
#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/ServerTables.h"

#include "data_access/DataServiceSettings.h"
#include "data_access/MemDataTable.h"
#include "data_access/udtmDACloudService.h"
#include "remoting/TableShapes.h"

#include "support/RawConnection.h"
#include "support/TestBackend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr const char* cMixedPassword = "bench-mixed-pw";
constexpr int cMaxClients = 8;
constexpr int cCataloguesPerAccount = 5;

// One back end over a database file with an account per client, each logged in.
struct TMixedLoadBench {
    std::unique_ptr<TBackend> Backend;
    std::vector<int64_t> Accounts;
    std::vector<std::string> Tokens;

    TMixedLoadBench() {
        // The client stack needs the process's setting; each client below takes its own envelope.
        SetEnvelopePassword(cMixedPassword);
        Backend = StartTestBackend(cMixedPassword);
        for (int client = 0; client < cMaxClients; ++client) {
            const std::string name = "mixed" + std::to_string(client);
            const int64_t account = AddTestAccount(*Backend, "Mixed " + name, name, "", "pw-" + name);
            for (int i = 0; i < cCataloguesPerAccount; ++i)
                Backend->Database().InsertRow(
                    "PartCatalogue", account,
                    MakeShapeRow("PartCatalogue",
                                 {{"AccountId", TDAValue::Integer(account)},
                                  {"Description", TDAValue::Text("Catalogue " + std::to_string(i))}}));
            Accounts.push_back(account);
            Tokens.push_back(LoginToBackend(*Backend, name, "pw-" + name));
        }
    }
};

TMixedLoadBench& MixedBench() {
    static TMixedLoadBench bench;
    return bench;
}

void RunMixedLoad(benchmark::State& AState) {
    TMixedLoadBench& bench = MixedBench();
    const size_t client = static_cast<size_t>(AState.thread_index());
    const int64_t account = bench.Accounts.at(client);
    const std::string token = bench.Tokens.at(client);
    if (token.empty()) {
        AState.SkipWithError("the login was refused");
        return;
    }
    TdtmDACloudService service;
    // The envelope password is the process's setting, which another benchmark may change.
    service.ROAESEncryptionEnvelope = std::make_shared<TAesEnvelope>(cMixedPassword);
    service.ROMessage.Envelopes = {service.ROAESEncryptionEnvelope};
    service.ClientChannel.TargetUrl = bench.Backend->DataServiceUrl();
    service.ClientChannel.AccessTokenSource = [token] { return token; };
    TMemDataTable table(&service.RemoteDataAdapter);
    const TDASchema notes = FindDAShape("QuoteNotes")->Schema();
    const std::vector<TDAParamValue> byAccount = {
        {"AccountId", TDAFieldType::Integer, TDAValue::Integer(account)}};
    TDARow last;
    int step = 0;
    bool failed = false;
    for (auto _ : AState) {
        const int slot = step++ % 10;
        try {
            if (slot % 2 == 0) {
                TDATableData read = service.RemoteDataAdapter.GetData("PartCatalogue", byAccount);
                failed = failed || read.Rows.size() != cCataloguesPerAccount;
            } else if (slot != 9 || last.empty()) {
                TDARow row = MakeShapeRow("QuoteNotes",
                                          {{"AccountId", TDAValue::Integer(account)},
                                           {"Description", TDAValue::Text("Note " + std::to_string(step))}});
                TDADeltaResult stored = service.RemoteDataAdapter.UpdateData(
                    {"QuoteNotes", notes, {{1, TDAChangeType::Insert, {}, std::move(row)}}}, table);
                failed = failed || stored.Rows.size() != 1;
                if (!stored.Rows.empty())
                    last = stored.Rows[0];
            } else {
                TDARow changed = last;
                changed[2] = TDAValue::Text("Changed " + std::to_string(step));
                TDADeltaResult stored = service.RemoteDataAdapter.UpdateData(
                    {"QuoteNotes", notes, {{1, TDAChangeType::Update, last, changed}}}, table);
                failed = failed || stored.Rows.size() != 1;
                last = changed;
            }
        } catch (const std::exception& e) {
            AState.SkipWithError(e.what());
            return;
        }
    }
    if (failed)
        AState.SkipWithError("a call did not give what it should");
    AState.SetItemsProcessed(AState.iterations());
}

void BM_MixedDataServiceLoad(benchmark::State& AState) {
    RunMixedLoad(AState);
}
// Real time: the calls wait on the back end's threads and the disk, not on the calling thread.
BENCHMARK(BM_MixedDataServiceLoad)
    ->Threads(1)
    ->Threads(cMaxClients)
    ->Iterations(10000 / cMaxClients)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr int cSlowBodies = 100;

void BM_MixedDataServiceLoadBesideSlowBodies(benchmark::State& AState) {
    // Opened by the first client before the clients start together, and closed by it once they
    // have all ended; the back end closes each at its deadline and it comes again.
    static std::unique_ptr<TSlowSenders> slow;
    if (AState.thread_index() == 0) {
        slow =
            std::make_unique<TSlowSenders>(MixedBench().Backend->Port(), cSlowBodies,
                                           "POST /api/tokenauth/authenticate HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                           "Content-Type: application/json\r\nContent-Length: 16000\r\n\r\n{",
                                           " ", std::chrono::seconds(2));
        // The clients still run their (then empty) loop, which they start and end together.
        if (!slow->AllConnected())
            AState.SkipWithError("the slow connections did not connect");
    }
    RunMixedLoad(AState);
    if (AState.thread_index() == 0)
        slow.reset();
}
BENCHMARK(BM_MixedDataServiceLoadBesideSlowBodies)
    ->Threads(cMaxClients)
    ->Iterations(10000 / cMaxClients)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
