// The data service over loopback: a fetch of a 10,000-row part table through the client stack
// (message, envelope, HTTP, streamer) beside a plain SQLite read of the same rows inside the
// back end, and the table streamer's encode and decode of that table.
#include "server/Backend.h"
#include "server/BackendDatabase.h"

#include "data_access/DataServiceSettings.h"
#include "data_access/udtmDACloudService.h"
#include "remoting/TableShapes.h"
#include "remoting/TableStreamer.h"

#include "support/TestBackend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace vardell;

namespace {

constexpr int cPartRows = 10000;
constexpr const char* cBenchPassword = "bench-pw";

// One back end with a 10,000-part catalogue, shared by the benchmarks of this file.
struct TPartTableBench {
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    std::string Token;

    TPartTableBench() {
        TBackendOptions options;
        options.EnvelopePassword = cBenchPassword;
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        AccountId = Backend->AddAccount("Bench Glass", "bench", "bench@vardell.example", "bench-login");

        const TDAShape& shape = *FindDAShape("PartMaster");
        TBackendDatabase& db = Backend->Database();
        db.InSavepoint([&] {
            for (int i = 0; i < cPartRows; ++i) {
                TDARow row(shape.Fields.size());
                row[1] = TDAValue::Integer(1);
                row[2] = TDAValue::Integer(i % 20);
                row[3] = TDAValue::Text("HW-" + std::to_string(100000 + i));
                row[4] = TDAValue::Text("Wall to glass hinge, 90 degrees, model " + std::to_string(i));
                row[5] = TDAValue::Text(
                    "<PartProperties><Hinge Type=\"1\" Swing=\"90\" Weight=\"45.0\"/></PartProperties>");
                row[6] = TDAValue::Text("Stock item");
                row[7] = TDAValue::Integer(i);
                row[8] = TDAValue::Boolean(true);
                row[43] = TDAValue::Text("1,2,3,4");
                db.InsertRow("PartMaster", AccountId, row);
            }
            return 0;
        });

        Token = LoginToBackend(*Backend, "bench", "bench-login");
        SetEnvelopePassword(cBenchPassword);
        SetSessionTokenSource([token = Token] { return token; });
    }
};

TPartTableBench& Bench() {
    static TPartTableBench bench;
    return bench;
}

std::vector<TDAParamValue> AccountParams() {
    return {{"AccountID", TDAFieldType::Integer, TDAValue::Integer(Bench().AccountId)}};
}

void SetRates(benchmark::State& AState, size_t ARows, size_t ABytes) {
    AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations() * ARows));
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations() * ABytes));
}

void BM_FetchPartTableOverLoopback(benchmark::State& AState) {
    TPartTableBench& bench = Bench();
    TdtmDACloudService service;
    service.ClientChannel.TargetUrl = bench.Backend->DataServiceUrl();
    size_t rows = 0;
    size_t bytes = 0;
    for (auto _ : AState) {
        TDATableData table = service.RemoteDataAdapter.GetData("PartMaster", AccountParams());
        rows = table.Rows.size();
        benchmark::DoNotOptimize(table.Rows.data());
        if (bytes == 0)
            bytes = EncodeTableData(table).size();
    }
    if (rows != cPartRows)
        AState.SkipWithError("the fetch did not bring every row");
    SetRates(AState, rows, bytes);
}
// Real time: most of the work is done by the back end's threads, not the calling one.
BENCHMARK(BM_FetchPartTableOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadPartTableFromSqlite(benchmark::State& AState) {
    TPartTableBench& bench = Bench();
    size_t rows = 0;
    for (auto _ : AState) {
        std::vector<TDARow> read = bench.Backend->Database().ReadRows("PartMaster", bench.AccountId);
        rows = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    if (rows != cPartRows)
        AState.SkipWithError("the read did not bring every row");
    AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations() * rows));
}
BENCHMARK(BM_ReadPartTableFromSqlite)->Unit(benchmark::kMillisecond);

TDATableData PartTable() {
    TPartTableBench& bench = Bench();
    TDATableData table;
    table.TableName = "PartMaster";
    table.Schema = FindDAShape("PartMaster")->Schema();
    table.Rows = bench.Backend->Database().ReadRows("PartMaster", bench.AccountId);
    return table;
}

void BM_EncodePartTable(benchmark::State& AState) {
    const TDATableData table = PartTable();
    size_t bytes = 0;
    for (auto _ : AState) {
        std::string encoded = EncodeTableData(table);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    SetRates(AState, table.Rows.size(), bytes);
}
BENCHMARK(BM_EncodePartTable)->Unit(benchmark::kMillisecond);

void BM_DecodePartTable(benchmark::State& AState) {
    const std::string encoded = EncodeTableData(PartTable());
    size_t rows = 0;
    for (auto _ : AState) {
        TDATableData table = DecodeTableData(encoded);
        rows = table.Rows.size();
        benchmark::DoNotOptimize(table.Rows.data());
    }
    SetRates(AState, rows, encoded.size());
}
BENCHMARK(BM_DecodePartTable)->Unit(benchmark::kMillisecond);

} // namespace
