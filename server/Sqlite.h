#pragma once
// The back end's use of SQLite: a connection with the statements it keeps prepared, a prepared
// statement with bound parameters, plain trusted statements and transactions. Only the
// program's own SQL text is ever prepared; every value a client sends is bound.

#include "server/BackendErrors.h"

#include "remoting/BinaryStream.h"
#include "remoting/DataTypes.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableShapes.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vardell {

// A connection with the statements it keeps prepared, by their text, so that a statement run
// again and again is parsed once per connection. Used by one thread at a time.
class TBackendConnection {
public:
    explicit TBackendConnection(sqlite3* ADb)
        : FDb(ADb) {}
    ~TBackendConnection() {
        for (auto& [sql, entry] : FStatements)
            sqlite3_finalize(entry.Statement);
        sqlite3_close(FDb);
    }
    TBackendConnection(const TBackendConnection&) = delete;
    TBackendConnection& operator=(const TBackendConnection&) = delete;

    sqlite3* Handle() const noexcept { return FDb; }

    struct TEntry {
        sqlite3_stmt* Statement = nullptr;
        bool Busy = false;
    };

    // The kept statement of ASql, marked busy, or null when it is busy already (the caller
    // prepares one of its own); prepares and keeps it when new. Raises EBackendDatabaseError.
    TEntry* Take(const std::string& ASql);
    // Gives back what Take gave: reset, its bindings cleared.
    static void GiveBack(TEntry& AEntry) noexcept {
        sqlite3_reset(AEntry.Statement);
        sqlite3_clear_bindings(AEntry.Statement);
        AEntry.Busy = false;
    }

private:
    // The texts of a fetch vary with its parameters: past this many, the idle ones are dropped.
    static constexpr size_t cMaxStatements = 128;

    sqlite3* FDb;
    std::unordered_map<std::string, TEntry> FStatements;
};

// A name quoted for SQL text.
inline std::string Quote(std::string_view AName) {
    std::string quoted = "\"";
    for (char c : AName) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// AText as the literal part of a LIKE pattern with ESCAPE '\': "%", "_" and "\" match only
// themselves.
std::string EscapeLike(std::string_view AText);

// SQLite's text for the last failure of ADb; a unique index failure of a storage table as the
// refusal text names the index.
std::string DescribeFailure(sqlite3* ADb);

class TStatement {
public:
    TStatement(sqlite3* ADb, const std::string& ASql)
        : FDb(ADb) {
        Prepare(ASql);
    }
    // The connection's kept statement of ASql (or one of its own while that one is in use),
    // given back reset when done.
    TStatement(TBackendConnection& AConnection, const std::string& ASql)
        : FDb(AConnection.Handle()) {
        FKept = AConnection.Take(ASql);
        if (FKept != nullptr)
            FStmt = FKept->Statement;
        else
            Prepare(ASql);
    }
    ~TStatement() {
        if (FKept != nullptr)
            TBackendConnection::GiveBack(*FKept);
        else
            sqlite3_finalize(FStmt);
    }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    void BindNull(int AIndex) { Check(sqlite3_bind_null(FStmt, AIndex)); }
    void BindInt(int AIndex, int64_t AValue) { Check(sqlite3_bind_int64(FStmt, AIndex, AValue)); }
    void BindText(int AIndex, std::string_view AValue) {
        Check(
            sqlite3_bind_text64(FStmt, AIndex, AValue.data(), AValue.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    void BindBlob(int AIndex, std::string_view AValue) {
        Check(sqlite3_bind_blob64(FStmt, AIndex, AValue.data(), AValue.size(), SQLITE_TRANSIENT));
    }

    // A value for a column of field type AType.
    void BindField(int AIndex, const TDAValue& AValue, TDAFieldType AType) {
        if (AValue.IsNull())
            return BindNull(AIndex);
        switch (AType) {
        case TDAFieldType::Integer:
            return BindInt(AIndex, AValue.AsInteger());
        case TDAFieldType::Boolean:
            return BindInt(AIndex, AValue.AsBoolean() ? 1 : 0);
        case TDAFieldType::Float:
            return Check(sqlite3_bind_double(FStmt, AIndex, AValue.AsFloat()));
        case TDAFieldType::DateTime:
            return BindInt(AIndex, AValue.AsDateTime().time_since_epoch().count());
        case TDAFieldType::WideString:
        case TDAFieldType::String:
            return BindText(AIndex, AValue.AsText());
        case TDAFieldType::Blob:
            return BindBlob(AIndex, AValue.AsText());
        }
    }

    // A parameter's value as the kind of value it is.
    void BindValue(int AIndex, const TDAValue& AValue) {
        if (AValue.IsNull())
            BindNull(AIndex);
        else if (AValue.IsInteger())
            BindInt(AIndex, AValue.AsInteger());
        else if (AValue.IsBoolean())
            BindInt(AIndex, AValue.AsBoolean() ? 1 : 0);
        else if (AValue.IsFloat())
            Check(sqlite3_bind_double(FStmt, AIndex, AValue.AsFloat()));
        else if (AValue.IsDateTime())
            BindInt(AIndex, AValue.AsDateTime().time_since_epoch().count());
        else
            BindText(AIndex, AValue.AsText());
    }

    // True while there is a row; raises EBackendDatabaseError with the refusal text.
    bool Step() {
        int rc = sqlite3_step(FStmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw EBackendDatabaseError(DescribeFailure(FDb));
    }

    bool IsNull(int AColumn) { return sqlite3_column_type(FStmt, AColumn) == SQLITE_NULL; }
    int64_t Int(int AColumn) { return sqlite3_column_int64(FStmt, AColumn); }
    std::string Bytes(int AColumn) {
        const void* data = sqlite3_column_blob(FStmt, AColumn);
        int size = sqlite3_column_bytes(FStmt, AColumn);
        return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size_t(size));
    }
    std::string Text(int AColumn) {
        const unsigned char* data = sqlite3_column_text(FStmt, AColumn);
        int size = sqlite3_column_bytes(FStmt, AColumn);
        return data == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(data), size_t(size));
    }

    TDAValue Field(int AColumn, TDAFieldType AType) {
        if (IsNull(AColumn))
            return TDAValue::Null();
        switch (AType) {
        case TDAFieldType::Integer:
            return TDAValue::Integer(Int(AColumn));
        case TDAFieldType::Boolean:
            return TDAValue::Boolean(Int(AColumn) != 0);
        case TDAFieldType::Float:
            return TDAValue::Float(sqlite3_column_double(FStmt, AColumn));
        case TDAFieldType::DateTime:
            return TDAValue::DateTime(TDateTime{std::chrono::milliseconds{Int(AColumn)}});
        case TDAFieldType::WideString:
        case TDAFieldType::String:
            return TDAValue::Text(Text(AColumn));
        case TDAFieldType::Blob:
            return TDAValue::Text(Bytes(AColumn));
        }
        return TDAValue::Null();
    }

    // A column's value for a field of type AType, added to ARows.
    void AddField(int AColumn, TDAFieldType AType, TDARowList& ARows) {
        if (IsNull(AColumn))
            return ARows.AddNull();
        switch (AType) {
        case TDAFieldType::Integer:
            return ARows.AddInteger(Int(AColumn));
        case TDAFieldType::Boolean:
            return ARows.AddBoolean(Int(AColumn) != 0);
        case TDAFieldType::Float:
            return ARows.AddFloat(sqlite3_column_double(FStmt, AColumn));
        case TDAFieldType::DateTime:
            return ARows.AddDateTime(Int(AColumn));
        case TDAFieldType::WideString:
        case TDAFieldType::String:
            return ARows.AddText(TextView(AColumn));
        case TDAFieldType::Blob:
            return ARows.AddText(BytesView(AColumn));
        }
        ARows.AddNull();
    }

    // A column's value (not Null) for AField, as the table stream writes it.
    void WriteField(int AColumn, const TDAShapeField& AField, TBinWriter& AWriter) {
        switch (AField.Type) {
        case TDAFieldType::Integer: {
            const int64_t value = Int(AColumn);
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
                throw ERemotingFormatError(std::string("The value of \"") + AField.Name +
                                           "\" does not fit its type Integer.");
            return AWriter.WriteI32(static_cast<int32_t>(value));
        }
        case TDAFieldType::Boolean:
            return AWriter.WriteBool(Int(AColumn) != 0);
        case TDAFieldType::Float:
            return AWriter.WriteDouble(sqlite3_column_double(FStmt, AColumn));
        case TDAFieldType::DateTime:
            return AWriter.WriteI64(Int(AColumn));
        case TDAFieldType::WideString:
        case TDAFieldType::String:
            return AWriter.WriteString(TextView(AColumn));
        case TDAFieldType::Blob:
            return AWriter.WriteString(BytesView(AColumn));
        }
    }

private:
    std::string_view TextView(int AColumn) {
        const unsigned char* data = sqlite3_column_text(FStmt, AColumn);
        const int size = sqlite3_column_bytes(FStmt, AColumn);
        return data == nullptr ? std::string_view()
                               : std::string_view(reinterpret_cast<const char*>(data), size_t(size));
    }
    std::string_view BytesView(int AColumn) {
        const void* data = sqlite3_column_blob(FStmt, AColumn);
        const int size = sqlite3_column_bytes(FStmt, AColumn);
        return data == nullptr ? std::string_view()
                               : std::string_view(static_cast<const char*>(data), size_t(size));
    }

    void Check(int ARc) {
        if (ARc != SQLITE_OK)
            throw EBackendDatabaseError(sqlite3_errmsg(FDb));
    }

    void Prepare(const std::string& ASql) {
        if (sqlite3_prepare_v2(FDb, ASql.c_str(), static_cast<int>(ASql.size()), &FStmt, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(FStmt);
            throw EBackendDatabaseError(sqlite3_errmsg(FDb));
        }
    }

    sqlite3* FDb;
    sqlite3_stmt* FStmt = nullptr;
    TBackendConnection::TEntry* FKept = nullptr;
};

inline void Exec(sqlite3* ADb, const std::string& ASql) {
    char* error = nullptr;
    if (sqlite3_exec(ADb, ASql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : sqlite3_errmsg(ADb);
        sqlite3_free(error);
        throw EBackendDatabaseError(message);
    }
}

// One transaction; rolled back unless committed.
class TTransaction {
public:
    explicit TTransaction(TBackendConnection& AConnection)
        : FConnection(AConnection) {
        TStatement(FConnection, "BEGIN IMMEDIATE").Step();
    }
    ~TTransaction() {
        if (!FDone)
            sqlite3_exec(FConnection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit() {
        TStatement(FConnection, "COMMIT").Step();
        FDone = true;
    }

private:
    TBackendConnection& FConnection;
    bool FDone = false;
};

// Adds the column AColumn with ADeclaration to ATable unless it has it (a database made by an
// older version).
inline void AddMissingColumn(sqlite3* ADb, const char* ATable, const char* AColumn,
                             const char* ADeclaration) {
    TStatement info(ADb, "SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?");
    info.BindText(1, ATable);
    info.BindText(2, AColumn);
    if (info.Step() && info.Int(0) > 0)
        return;
    Exec(ADb, "ALTER TABLE " + Quote(ATable) + " ADD COLUMN " + Quote(AColumn) + " " + ADeclaration);
}

} // namespace vardell
