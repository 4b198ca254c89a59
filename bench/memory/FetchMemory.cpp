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
#include "server/BackendDatabase.h"

#include "data_access/DataServiceSettings.h"
#include "data_access/udtmDACloudService.h"
#include "remoting/TableShapes.h"

#include "core/SystemUtils.h"

#include "support/TestBackend.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

using namespace vardell;

namespace {

constexpr int cRows = 100000;
constexpr const char* cPassword = "memory-pw";
constexpr const char* cUser = "memory";
constexpr const char* cLogin = "memory-login";

TDARow PartRow(int AIndex) {
    TDARow row(FindDAShape("PartMaster")->Fields.size());
    row[1] = TDAValue::Integer(1);
    row[2] = TDAValue::Integer(AIndex % 20);
    row[3] = TDAValue::Text("HW-" + std::to_string(100000 + AIndex));
    row[4] = TDAValue::Text("Wall to glass hinge, 90 degrees, model " + std::to_string(AIndex));
    row[5] =
        TDAValue::Text("<PartProperties><Hinge Type=\"1\" Swing=\"90\" Weight=\"45.0\"/></PartProperties>");
    row[6] = TDAValue::Text("Stock item");
    row[7] = TDAValue::Integer(AIndex);
    row[8] = TDAValue::Boolean(true);
    row[43] = TDAValue::Text("1,2,3,4");
    return row;
}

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
            TBackendDatabase& db = backend.Database();
            db.InSavepoint([&] {
                for (int i = 0; i < cRows; ++i)
                    db.InsertRow("PartMaster", accountId, PartRow(i));
                return 0;
            });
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

// The vardell-backend program over ADatabase; its port is read from the line it prints.
class TBackendProcess {
public:
    explicit TBackendProcess(const std::string& ADatabase) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (!std::string_view(*entry).starts_with("VARDELL_ENVELOPE_PASSWORD="))
                environment.emplace_back(*entry);
        environment.push_back(std::string("VARDELL_ENVELOPE_PASSWORD=") + cPassword);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = VARDELL_BACKEND_EXECUTABLE;
        std::string db = ADatabase;
        std::string dbOption = "--db";
        std::string portOption = "--port";
        std::string anyPort = "0";
        char* argv[] = {program.data(),    dbOption.data(), db.data(),
                        portOption.data(), anyPort.data(),  nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const int rc = posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            throw std::runtime_error("cannot start " + program);
        }
        std::string line;
        while (line.find('\n') == std::string::npos) {
            pollfd wait{out[0], POLLIN, 0};
            if (::poll(&wait, 1, 30000) <= 0)
                break;
            char buffer[256];
            const ssize_t got = ::read(out[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            line.append(buffer, static_cast<size_t>(got));
        }
        ::close(out[0]);
        const size_t colon = line.rfind(':');
        FPort = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
        if (FPort <= 0)
            throw std::runtime_error("the back end did not start");
    }
    ~TBackendProcess() {
        ::kill(FPid, SIGTERM);
        int status = 0;
        ::waitpid(FPid, &status, 0);
    }
    TBackendProcess(const TBackendProcess&) = delete;
    TBackendProcess& operator=(const TBackendProcess&) = delete;
    int Port() const noexcept { return FPort; }

private:
    pid_t FPid = 0;
    int FPort = 0;
};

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
            TBackendProcess process(database);
            const std::string token = LoginToBackend(process.Port(), cUser, cLogin);
            fine = Measure("separate back end", "http://127.0.0.1:" + std::to_string(process.Port()) + "/bin",
                           token, accountId) &&
                   fine;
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
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::remove((database + suffix).c_str());
    return fine ? 0 : 1;
}
