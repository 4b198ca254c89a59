// No acknowledged write is lost: the vardell-backend program, killed in the middle of a load
// of eight clients of two accounts, starts again on the same database file, which is whole and holds every
// row it acknowledged, and every delta's rows all together or none of them.
#include "ServerFixture.h"

#include "support/BackendProcess.h"

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace vardell {
namespace {

// Three places rely on this number: the delta each client builds, the size of the result it
// accepts, and the stored rows counted per delta after the restart.
constexpr int cRowsPerDelta = 3;
// The ownership check at the end reads a client's number as the one digit after "c", so numbers
// must stay below 10: client 10 would be read as 1, an odd client.
constexpr int cClients = 8;

// Four client threads share each of these. The token is set before they start and only read
// afterwards, while the acknowledged rows change under the test's mutex.
struct TAccountLoad {
    std::string UserName;
    std::string Token;
    int64_t AccountId = 0;
    // Acknowledged rows: id -> description.
    std::map<int64_t, std::string> Acknowledged;
};

// A failed call is recorded as a test failure and gives no rows, so the caller can go on and then
// reports its acknowledged rows as lost.
std::vector<TDARow> FetchNotes(int APort, const std::string& AToken) {
    const std::optional<TRemoteAnswer> answer = CallDataService(
        APort, cServerTestPassword, AToken, cMethodGetData, EncodeGetDataRequest({"QuoteNotes", {}}));
    EXPECT_TRUE(answer && !answer->IsException);
    return answer && !answer->IsException ? DecodeTableData(answer->Result).Rows : std::vector<TDARow>{};
}

TEST(TDurabilityTest, AcknowledgedRowsSurviveAKillInTheMiddleOfALoad) {
    // mkdtemp writes the folder's real name over the X's, so it needs this writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "vardell-durability-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    const std::string file = folder + "/backend.sqlite";
    std::vector<TAccountLoad> accounts = {{"alice", {}, 0, {}}, {"bob", {}, 0, {}}};
    {
        // This in-process back end creates the database and the accounts. Its scope ends before
        // the separate program opens the same file.
        TBackendOptions options;
        options.DatabaseFile = file;
        options.EnvelopePassword = cServerTestPassword;
        TBackend setup(options);
        setup.Start();
        for (TAccountLoad& account : accounts)
            account.AccountId = AddTestAccount(setup, "Shop " + account.UserName, account.UserName, "", "pw");
    }

    auto process = std::make_unique<TBackendProcess>(VARDELL_BACKEND_EXECUTABLE, file, cServerTestPassword);
    ASSERT_GT(process->Port(), 0);
    const int port = process->Port();
    for (TAccountLoad& account : accounts) {
        account.Token = LoginToBackend(port, account.UserName, "pw");
        ASSERT_FALSE(account.Token.empty());
    }

    // Four clients per account post deltas of three notes until the back end is gone.
    const TDASchema schema = FindDAShape("QuoteNotes")->Schema();
    std::mutex lock;
    std::atomic<int> deltas{0};
    std::vector<std::thread> clients;
    for (int client = 0; client < cClients; ++client) {
        // The threads keep references into the vector, so it must not grow while they run.
        TAccountLoad& account = accounts[static_cast<size_t>(client % 2)];
        clients.emplace_back([&, client] {
            for (int sequence = 0;; ++sequence) {
                // Each description names its origin: row 0 of client 3's delta 17 is "c3-17-0".
                // The checks after the restart need nothing else to group the rows.
                TDADelta delta{"QuoteNotes", schema, {}};
                for (int row = 0; row < cRowsPerDelta; ++row)
                    delta.Changes.push_back(
                        {row + 1,
                         TDAChangeType::Insert,
                         {},
                         MakeShapeRow("QuoteNotes",
                                      {{"Description", TDAValue::Text("c" + std::to_string(client) + "-" +
                                                                      std::to_string(sequence) + "-" +
                                                                      std::to_string(row))}})});
                const std::optional<TRemoteAnswer> answer = CallDataService(
                    port, cServerTestPassword, account.Token, cMethodUpdateData, EncodeDelta(delta));
                // This is the normal way out once the program is killed. The delta in flight is
                // not recorded, as without an answer the client cannot tell whether it was stored.
                if (!answer || answer->IsException)
                    return;
                const TDADeltaResult result = DecodeDeltaResult(answer->Result, schema);
                if (result.Refused || result.Rows.size() != cRowsPerDelta)
                    return;
                std::lock_guard guard(lock);
                for (const TDARow& row : result.Rows)
                    account.Acknowledged.emplace(row[0].AsInteger(), row[2].AsText());
                // Counted only after its rows are recorded, so a count of 200 means that 600 rows
                // were acknowledged.
                ++deltas;
            }
        });
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (deltas < 200 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The kill must come before the joins: a client loops until a call fails or is refused.
    const int status = process->Signal(SIGKILL);
    for (std::thread& client : clients)
        client.join();
    // Asserted only after the joins, because a failing ASSERT returns at once and destroying a
    // joinable std::thread terminates the whole test program.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(deltas, 200) << "the load did not get going";

    process = std::make_unique<TBackendProcess>(VARDELL_BACKEND_EXECUTABLE, file, cServerTestPassword);
    ASSERT_GT(process->Port(), 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        // SQLite answers this check with a single row "ok" when it finds no damage, and otherwise
        // with rows that describe the problems.
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    for (const TAccountLoad& account : accounts) {
        SCOPED_TRACE(account.UserName);
        std::map<int64_t, std::string> stored;
        std::map<std::string, int> rowsOfDelta;
        // The sessions are kept too: the tokens of before the kill still serve.
        for (const TDARow& row : FetchNotes(process->Port(), account.Token)) {
            stored.emplace(row[0].AsInteger(), row[2].AsText());
            const std::string text = row[2].AsText();
            // Cutting at the last dash drops the row number, so "c3-17-0" and "c3-17-2" both count
            // for "c3-17".
            ++rowsOfDelta[text.substr(0, text.rfind('-'))];
        }
        // The comparison goes one way only. The file may hold more than was acknowledged, since a
        // delta can be stored just before the kill cuts off its answer.
        for (const auto& [id, description] : account.Acknowledged) {
            auto found = stored.find(id);
            ASSERT_NE(found, stored.end()) << "lost: " << id << " " << description;
            EXPECT_EQ(found->second, description);
        }
        // This covers unacknowledged deltas too. One of which nothing was stored has no entry here
        // and so passes.
        for (const auto& [delta, rows] : rowsOfDelta)
            EXPECT_EQ(rows, cRowsPerDelta) << delta;
        // Only its own clients' rows (the even clients are alice's, the odd ones bob's).
        const char own = account.UserName == "alice" ? 0 : 1;
        for (const auto& [delta, rows] : rowsOfDelta)
            EXPECT_EQ((delta[1] - '0') % 2, own) << delta;
    }
    EXPECT_EQ(process->Signal(SIGTERM), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace vardell
