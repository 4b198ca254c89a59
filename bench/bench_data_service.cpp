// The data service over loopback against fair baselines, all in real time (the back end's
// threads do much of a fetch's work, which the calling thread's CPU time leaves out):
// - a fetch of 1, 1,000, 10,000 and 100,000 part rows through the client stack (message,
//   envelope, HTTP, streamer) beside a plain sqlite3 read of the same rows from the same
//   database file (prepare, step, every column's value copied out);
// - the 1-row fetch beside one plain HTTP POST of the same sizes, through libcurl like the
//   client, to an endpoint of the same HTTP server library that answers as many bytes;
// - the table streamer's encode and decode of the 10,000-row table.
// The back end runs in this process, on threads of its own.
#include "server/Backend.h"
#include "server/BackendDatabase.h"

#include "data_access/DataServiceSettings.h"
#include "data_access/udtmDACloudService.h"
#include "remoting/Envelope.h"
#include "remoting/Message.h"
#include "remoting/TableShapes.h"
#include "remoting/TableStreamer.h"

#include "core/SystemUtils.h"

#include "support/TestBackend.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

using namespace vardell;

namespace {

constexpr const char* cBenchPassword = "bench-pw";
constexpr int cRowCounts[] = {1, 1000, 10000, 100000};

// One account of the benchmark: its rows and its user's session.
struct TBenchAccount {
    int64_t Id = 0;
    std::string Token;
};

// One back end over a database file of its own, with one account per row count, shared by
// the benchmarks of this file.
struct TPartTableBench {
    std::string DatabaseFile;
    std::unique_ptr<TBackend> Backend;
    std::map<int, TBenchAccount> Accounts; // by row count

    TPartTableBench() {
        DatabaseFile = TempFileName("vardell-bench-", "", ".sqlite");
        TBackendOptions options;
        options.DatabaseFile = DatabaseFile;
        options.EnvelopePassword = cBenchPassword;
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        for (int rows : cRowCounts) {
            const std::string user = "bench" + std::to_string(rows);
            TBenchAccount account;
            account.Id = AddTestAccount(*Backend, "Bench Glass " + std::to_string(rows), user,
                                        user + "@vardell.example", "bench-login");
            AddTestPartRows(*Backend, account.Id, rows);
            account.Token = LoginToBackend(*Backend, user, "bench-login");
            Accounts[rows] = account;
        }
        SetEnvelopePassword(cBenchPassword);
    }
    ~TPartTableBench() {
        Backend.reset();
        for (const char* suffix : {"", "-journal", "-wal", "-shm", "-seen"})
            std::remove((DatabaseFile + suffix).c_str());
    }
};

TPartTableBench& Bench() {
    static TPartTableBench bench;
    return bench;
}

// The row counts of the accounts, as a benchmark's arguments.
void RowCounts(benchmark::internal::Benchmark* ABenchmark) {
    for (int rows : cRowCounts)
        ABenchmark->Arg(rows);
}

std::vector<TDAParamValue> AccountParams(int64_t AAccountId) {
    return {{"AccountID", TDAFieldType::Integer, TDAValue::Integer(AAccountId)}};
}

// The encoded request, not yet sealed, for a fetch of the account's part rows.
std::string FetchRequest(const TBenchAccount& AAccount) {
    TRemoteRequest request;
    request.Method = cMethodGetData;
    request.ClientId = NewGuidStr();
    request.Arguments = EncodeGetDataRequest({"PartMaster", AccountParams(AAccount.Id)});
    return EncodeRequest(request);
}

void SetRates(benchmark::State& AState, size_t ARows, size_t ABytes) {
    AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations() * ARows));
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations() * ABytes));
}

// A client stack logged in as the account of ARows rows.
std::unique_ptr<TdtmDACloudService> ServiceFor(const TBenchAccount& AAccount) {
    auto service = std::make_unique<TdtmDACloudService>();
    service->ClientChannel.TargetUrl = Bench().Backend->DataServiceUrl();
    service->ClientChannel.AccessTokenSource = [token = AAccount.Token] { return token; };
    return service;
}

void BM_FetchPartRowsOverLoopback(benchmark::State& AState) {
    const int rows = static_cast<int>(AState.range(0));
    const TBenchAccount& account = Bench().Accounts.at(rows);
    std::unique_ptr<TdtmDACloudService> service = ServiceFor(account);
    const std::vector<TDAParamValue> params = AccountParams(account.Id);
    // Once before timing: the connection is made and the answer's size known.
    const size_t bytes = EncodeTableData(service->RemoteDataAdapter.GetData("PartMaster", params)).size();
    size_t fetched = 0;
    for (auto _ : AState) {
        TDATableData table = service->RemoteDataAdapter.GetData("PartMaster", params);
        fetched = table.Rows.size();
        benchmark::DoNotOptimize(fetched);
    }
    if (fetched != static_cast<size_t>(rows))
        AState.SkipWithError("the fetch did not bring every row");
    SetRates(AState, fetched, bytes);
}
BENCHMARK(BM_FetchPartRowsOverLoopback)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows read with the sqlite3 C API over a read-only connection of the benchmark's
// own: prepared, stepped, every column's value copied out (numbers into a vector, text and
// blobs into one buffer).
void BM_ReadPartRowsWithSqlite(benchmark::State& AState) {
    const int rows = static_cast<int>(AState.range(0));
    TPartTableBench& bench = Bench();
    const TBenchAccount& account = bench.Accounts.at(rows);
    std::string columns;
    for (const TDAShapeField& field : FindDAShape("PartMaster")->Fields)
        if (field.Role != TDAFieldRole::Calc)
            columns += (columns.empty() ? "\"" : ", \"") + std::string(field.Name) + "\"";
    const std::string sql =
        "SELECT " + columns + " FROM \"PartMaster\" WHERE \"OwnerAccountId\" = ? ORDER BY rowid";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(bench.DatabaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        AState.SkipWithError("cannot open the database");
        sqlite3_close(db);
        return;
    }
    size_t read = 0;
    for (auto _ : AState) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
        sqlite3_bind_int64(statement, 1, account.Id);
        std::vector<int64_t> numbers;
        std::string texts;
        read = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int count = sqlite3_column_count(statement);
            for (int c = 0; c < count; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    numbers.push_back(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    numbers.push_back(static_cast<int64_t>(sqlite3_column_double(statement, c)));
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, c));
                    texts.append(data, static_cast<size_t>(sqlite3_column_bytes(statement, c)));
                    break;
                }
                default:
                    break;
                }
            }
            ++read;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(numbers.data());
        benchmark::DoNotOptimize(texts.data());
    }
    sqlite3_close(db);
    if (read != static_cast<size_t>(rows))
        AState.SkipWithError("the read did not bring every row");
    AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations() * read));
}
BENCHMARK(BM_ReadPartRowsWithSqlite)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// A plain server of the same HTTP library on a loopback port, answering every POST to
// "/plain" with a fixed body.
struct TPlainServer {
    httplib::Server Server;
    std::thread Listener;
    int Port = 0;

    explicit TPlainServer(std::string AAnswer) {
        Server.set_tcp_nodelay(true);
        Server.Post("/plain",
                    [answer = std::move(AAnswer)](const httplib::Request&, httplib::Response& AResponse) {
                        AResponse.set_content(answer, "application/octet-stream");
                    });
        Port = Server.bind_to_any_port("127.0.0.1");
        Listener = std::thread([this] { Server.listen_after_bind(); });
        while (!Server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TPlainServer() {
        Server.stop();
        Listener.join();
    }
};

// The sizes of a 1-row fetch's sealed request and answer.
std::pair<size_t, size_t> OneRowFetchSizes() {
    TPartTableBench& bench = Bench();
    const TBenchAccount& account = bench.Accounts.at(1);
    const std::string body = TAesEnvelope(cBenchPassword).Seal(FetchRequest(account));
    const TDataServiceReply reply = bench.Backend->ServeDataServiceBody(body, account.Id);
    return {body.size(), reply.Body.size()};
}

void BM_PlainHttpPostOfAOneRowFetchsSize(benchmark::State& AState) {
    const auto [requestSize, answerSize] = OneRowFetchSizes();
    TPlainServer server(std::string(answerSize, 'a'));
    THttpDataChannel channel;
    channel.TargetUrl = "http://127.0.0.1:" + std::to_string(server.Port) + "/plain";
    const std::string body(requestSize, 'q');
    size_t answered = channel.Post(body).size();
    for (auto _ : AState) {
        answered = channel.Post(body).size();
        benchmark::DoNotOptimize(answered);
    }
    if (answered != answerSize)
        AState.SkipWithError("the answer has another size");
    AState.counters["request_bytes"] = static_cast<double>(requestSize);
    AState.counters["answer_bytes"] = static_cast<double>(answerSize);
}
BENCHMARK(BM_PlainHttpPostOfAOneRowFetchsSize)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The back end's share of a fetch without HTTP: the sealed request opened, the rows read and
// written into the answer, the answer sealed.
void BM_ServeFetchWithoutHttp(benchmark::State& AState) {
    const int rows = static_cast<int>(AState.range(0));
    TPartTableBench& bench = Bench();
    const TBenchAccount& account = bench.Accounts.at(rows);
    const TAesEnvelope envelope(cBenchPassword);
    const std::string plain = FetchRequest(account);
    size_t answered = 0;
    for (auto _ : AState) {
        // Every request needs a fresh nonce, or the replay guard refuses it.
        AState.PauseTiming();
        const std::string body = envelope.Seal(plain);
        AState.ResumeTiming();
        answered = bench.Backend->ServeDataServiceBody(body, account.Id).Body.size();
        benchmark::DoNotOptimize(answered);
    }
    AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations() * rows));
}
BENCHMARK(BM_ServeFetchWithoutHttp)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

TDATableData PartTable(int ARows) {
    TPartTableBench& bench = Bench();
    return bench.Backend->Database().GetData({"PartMaster", {}}, bench.Accounts.at(ARows).Id);
}

void BM_EncodePartTable(benchmark::State& AState) {
    const TDATableData table = PartTable(10000);
    size_t bytes = 0;
    for (auto _ : AState) {
        std::string encoded = EncodeTableData(table);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    SetRates(AState, table.Rows.size(), bytes);
}
BENCHMARK(BM_EncodePartTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodePartTable(benchmark::State& AState) {
    const std::string encoded = EncodeTableData(PartTable(10000));
    size_t rows = 0;
    for (auto _ : AState) {
        TDATableData table = DecodeTableData(encoded);
        rows = table.Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    SetRates(AState, rows, encoded.size());
}
BENCHMARK(BM_DecodePartTable)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
