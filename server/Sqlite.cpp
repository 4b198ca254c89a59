/*
 * Escapes search text for LIKE and keeps prepared statements by their SQL text, each marked busy
 * from Take until GiveBack so that no two users step the same one.
 */
#include "server/Sqlite.h"

namespace vardell {

std::string EscapeLike(std::string_view AText) {
    std::string escaped;
    for (char c : AText) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

TBackendConnection::TEntry* TBackendConnection::Take(const std::string& ASql) {
    auto found = FStatements.find(ASql);
    if (found != FStatements.end()) {
        if (found->second.Busy)
            return nullptr;
        found->second.Busy = true;
        return &found->second;
    }
    // Busy statements stay, as their holders still point at them, so the map can outgrow the
    // limit.
    if (FStatements.size() >= cMaxStatements) {
        for (auto entry = FStatements.begin(); entry != FStatements.end();) {
            if (entry->second.Busy) {
                ++entry;
                continue;
            }
            sqlite3_finalize(entry->second.Statement);
            entry = FStatements.erase(entry);
        }
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(FDb, ASql.c_str(), static_cast<int>(ASql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw EBackendDatabaseError(sqlite3_errmsg(FDb));
    }
    try {
        TEntry& entry = FStatements[ASql];
        entry.Statement = statement;
        entry.Busy = true;
        return &entry;
    } catch (...) {
        // The map does not hold the statement yet, so a failed insertion would leak it.
        sqlite3_finalize(statement);
        throw;
    }
}

} // namespace vardell
