// The resident memory of one fetch of a 100,000-row part table through the client stack,
// beside the size of the values it brings: the sum of the fetched values' sizes, counting a
// text or blob by its bytes and a number (integer, Boolean, float, date-time) as 8 bytes.
//
// Measured twice, over one database file seeded by a child process beforehand:
// - "separate back end": the back end is the vardell-backend program in a process of its
//   own, so the figures are the client's alone;
// - "back end in process": the back end runs on threads of this process, so the figures add
//   its memory for the same fetch.
// Each reports the resident size before the fetch, the peak while fetching and holding the
// result (the kernel's high-water mark, reset just before), and the resident size once the
// result is freed.
#include "server/Backend.h"

#include "data_access/DataServiceSettings.h"
#include "data_access/udtmDACloudService.h"

#include "core/SystemUtils.h"

#include "support/BackendProcess.h"
#include "support/TestBackend.h"

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr int cRows = 100000;
constexpr const char* cPassword = "memory-pw";
constexpr const char* cUser = "memory";
constexpr const char* cLogin = "memory-login";

// The account and its rows, written by a child process so that none of the seeding's memory
// is this process's.
int64_t SeedInChild(const std::string& ADatabase) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        int64_t accountId = 0;
        {
            TBackendOptions options;
            options.DatabaseFile = ADatabase;
            options.EnvelopePassword = cPassword;
            TBackend backend(options);
            backend.Start();
            accountId = AddTestAccount(backend, "Memory Glass", cUser, "memory@vardell.example", cLogin);
            AddTestPartRows(backend, accountId, cRows);
        }
        const bool written = ::write(out[1], &accountId, sizeof accountId) == sizeof accountId;
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    int64_t accountId = 0;
    const bool read = ::read(out[0], &accountId, sizeof accountId) == sizeof accountId;
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the seed failed");
    return accountId;
}

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
size_t StatusBytes(const std::string& AName) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(AName + ":"))
            return static_cast<size_t>(std::strtoull(line.c_str() + AName.size() + 1, nullptr, 10)) * 1024;
    return 0;
}

// Sets the high-water mark back to the resident size now.
bool ResetPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

size_t RawValueBytes(const TDATableData& ATable) {
    size_t bytes = 0;
    std::vector<TDACellView> cells;
    for (const TDARowList::TRowRef row : ATable.Rows) {
        row.Cells(cells);
        for (const TDACellView& cell : cells)
            bytes += cell.Kind == TDAValueKind::Text   ? cell.Text.size()
                     : cell.Kind == TDAValueKind::Null ? 0
                                                       : 8;
    }
    return bytes;
}

double Mb(double ABytes) {
    return ABytes / (1024.0 * 1024.0);
}

// One fetch of the account's rows from the back end at AUrl, measured.
bool Measure(const char* ALabel, const std::string& AUrl, const std::string& AToken, int64_t AAccountId) {
    TdtmDACloudService service;
    service.ClientChannel.TargetUrl = AUrl;
    service.ClientChannel.AccessTokenSource = [AToken] { return AToken; };
    const std::vector<TDAParamValue> params = {
        {"AccountID", TDAFieldType::Integer, TDAValue::Integer(AAccountId)}};
    // A small fetch first, so the connection and the envelope's key are there already.
    service.RemoteDataAdapter.GetData("PartCatalogue", params);

    const size_t before = StatusBytes("VmRSS");
    if (!ResetPeak())
        std::cerr << "the peak cannot be reset; it counts from the program's start\n";
    const auto started = std::chrono::steady_clock::now();
    auto table = std::make_unique<TDATableData>(service.RemoteDataAdapter.GetData("PartMaster", params));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const size_t peak = StatusBytes("VmHWM");
    const size_t rows = table->Rows.size();
    const size_t raw = RawValueBytes(*table);
    table.reset();
    const size_t after = StatusBytes("VmRSS");

    const double peakGrowth = static_cast<double>(peak) - static_cast<double>(before);
    const double kept = static_cast<double>(after) - static_cast<double>(before);
    // What the allocator keeps of the freed memory rather than what is still in use: the
    // resident size once it hands every free page back (for the figure only).
    malloc_trim(0);
    const size_t trimmed = StatusBytes("VmRSS");
    std::printf("%s: %zu rows, raw values %.1f MB, fetched in %.0f ms\n", ALabel, rows, Mb(double(raw)),
                seconds * 1000.0);
    std::printf("  resident before %.1f MB, peak %.1f MB (+%.1f MB, %.2fx the raw values), "
                "after freeing %.1f MB (%+.1f MB)\n",
                Mb(double(before)), Mb(double(peak)), Mb(peakGrowth), peakGrowth / double(raw),
                Mb(double(after)), Mb(kept));
    std::printf("  after the allocator returns its free pages %.1f MB (%+.1f MB)\n", Mb(double(trimmed)),
                Mb(static_cast<double>(trimmed) - static_cast<double>(before)));
    return rows == static_cast<size_t>(cRows);
}

} // namespace

int main() {
    const std::string database = TempFileName("vardell-memory-", "", ".sqlite");
    bool fine = true;
    try {
        const int64_t accountId = SeedInChild(database);
        SetEnvelopePassword(cPassword);
        {
            TBackendProcess process(VARDELL_BACKEND_EXECUTABLE, database, cPassword);
            if (process.Port() <= 0)
                throw std::runtime_error("the back end did not start");
            const std::string token = LoginToBackend(process.Port(), cUser, cLogin);
            fine = Measure("separate back end", "http://127.0.0.1:" + std::to_string(process.Port()) + "/bin",
                           token, accountId) &&
                   fine;
            process.Signal(SIGTERM);
        }
        {
            TBackendOptions options;
            options.DatabaseFile = database;
            options.EnvelopePassword = cPassword;
            TBackend backend(options);
            backend.Start();
            const std::string token = LoginToBackend(backend, cUser, cLogin);
            fine = Measure("back end in process", backend.DataServiceUrl(), token, accountId) && fine;
        }
    } catch (const std::exception& e) {
        std::cerr << "failed: " << e.what() << "\n";
        fine = false;
    }
    for (const char* suffix : {"", "-journal", "-wal", "-shm", "-seen"})
        std::remove((database + suffix).c_str());
    return fine ? 0 : 1;
}
