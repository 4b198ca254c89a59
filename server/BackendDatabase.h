#pragma once
// The back end's SQLite database: one connection, used under a lock, with prepared
// statements only. Nothing a client sends ever becomes SQL text.

#include "remoting/DataTypes.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace vardell {

// A failure of the database, with SQLite's text (or the back end's own refusal text).
class EBackendDatabaseError;

class TBackendDatabase {
public:
    // Opens (creating when missing) AFile and creates the schema that is not there yet.
    explicit TBackendDatabase(const std::string& AFile);
    ~TBackendDatabase();
    TBackendDatabase(const TBackendDatabase&) = delete;
    TBackendDatabase& operator=(const TBackendDatabase&) = delete;

    sqlite3* Handle() const noexcept { return FDb; }
    std::recursive_mutex& Lock() noexcept { return FLock; }

    // For tests and the seed only: runs trusted SQL text of the program's own.
    void Execute(const std::string& ASql);
    int64_t QueryInt(const std::string& ASql);

    // For tests and the seed: stores ARow (one value per field of the table's shape) in the
    // server table ATableName as a row of AAccountId; a Null "Id" gets the next id. Returns
    // the row's id (0 for a shape without one).
    int64_t InsertRow(const std::string& ATableName, int64_t AAccountId, const TDARow& ARow);

    // The rows of the server table ATableName visible to AAccountId, read straight from
    // SQLite (no message, no envelope, no HTTP): what a fetch with no parameters would
    // send. For the benchmark beside the fetch over loopback.
    std::vector<TDARow> ReadRows(const std::string& ATableName, int64_t AAccountId);

private:
    sqlite3* FDb = nullptr;
    std::recursive_mutex FLock;
};

} // namespace vardell
