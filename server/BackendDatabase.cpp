/*
 * Keeps the back end's data in one SQLite file: it builds the schema, turns table fetches and
 * deltas into SQL and stores accounts, users, sessions and one-time tokens. A fetch is first
 * planned from its request and its caller, then run on a connection from a pool of readers;
 * changes go through the single write connection while FLock is held. Rows of the shape tables
 * carry their account in an owner column, which the statements filter by. A delta is applied whole
 * or not at all, and its commit also stores the replay nonces that are not yet on disk; opening
 * the database moves those back into their own journal.
 */
#include "server/BackendDatabase.h"

#include "server/BackendErrors.h"
#include "server/EntityRoutes.h"
#include "server/ServerTables.h"
#include "server/Sqlite.h"

#include "remoting/BinaryStream.h"
#include "remoting/LargeBuffers.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableShapes.h"
#include "remoting/TableStreamer.h"

#include "core/SystemUtils.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace vardell {

namespace {

// CreateStorage adds this column to the table of each shape. It holds the owning account's id, or
// 0 for rows written through a shared table, so a statement on such a table has to bind the value
// OwnerOf gives.
constexpr const char* cOwnerColumn = "OwnerAccountId";
// Raised when no row of the account has the wanted key. A row that is gone and a row of another
// account get the same text, so the answer does not tell which ids exist.
constexpr const char* cRowChanged = "The row was changed or deleted by another user.";
constexpr const char* cIdChanged = "The field 'Id' of a row cannot be changed.";
// The start of SQLite's own message. DescribeFailure parses what follows it, a list such as
// "T.Code, T.OwnerAccountId".
constexpr std::string_view cUniqueFailed = "UNIQUE constraint failed: ";
// The largest id the wire's integer carries.
constexpr int64_t cMaxId = std::numeric_limits<int32_t>::max();
// A fetch's table stream starts with room for cStreamRoom bytes, less than a large block, so
// the worker thread's arena keeps it from one answer to the next. A stream with less than
// cRowRoom bytes of its room left gets room for cLargeStreamRoom bytes at once: a large block,
// with pages of its own (UseOwnPagesForLargeBlocks), taken only as the rows are written and
// given back as soon as the answer is freed. Grown by doubling instead, the stream would copy
// its rows into every next block.
constexpr size_t cStreamRoom = cLargeBuffer / 2;
constexpr size_t cRowRoom = size_t(64) * 1024;
constexpr size_t cLargeStreamRoom = 16 * cLargeBuffer;

// True for the tables CreateStorage makes, which are the ones with an owner column. Ask this
// before naming that column in SQL: a table such as the customers' keeps its account under another
// name.
bool IsShapeStorage(std::string_view ATable) {
    return FindDAShape(ATable) != nullptr;
}

// The columns of a unique index as stored: on a table of row shapes, the owner's too.
std::vector<std::string> StoredColumns(const TServerUniqueIndex& AIndex) {
    // The owner goes last, and the order matters: DescribeFailure compares this list with the
    // columns in SQLite's message, and CreateSchema compares it with the columns of the stored
    // index, both position by position.
    std::vector<std::string> columns(AIndex.Columns.begin(), AIndex.Columns.end());
    if (IsShapeStorage(AIndex.Table))
        columns.emplace_back(cOwnerColumn);
    return columns;
}

} // namespace

// A storage table's unique index failure as the refusal text names it; other texts unchanged.
std::string DescribeFailure(sqlite3* ADb) {
    // Copied at once, because the text belongs to the connection and its next call may replace it.
    std::string message = sqlite3_errmsg(ADb);
    if (sqlite3_extended_errcode(ADb) != SQLITE_CONSTRAINT_UNIQUE || !message.starts_with(cUniqueFailed))
        return message;
    std::string table;
    std::vector<std::string> columns;
    // For "UNIQUE constraint failed: T.Code, T.OwnerAccountId" the loop runs twice: it leaves
    // table "T" and columns {"Code", "OwnerAccountId"}, then an empty rest ends it.
    std::string_view rest = std::string_view(message).substr(cUniqueFailed.size());
    while (!rest.empty()) {
        size_t end = rest.find(", ");
        std::string_view item = rest.substr(0, end);
        size_t dot = item.find('.');
        // An item without a dot is not a table and column pair, as when SQLite names an index on
        // an expression, so its own message is kept.
        if (dot == std::string_view::npos)
            return message;
        table = std::string(item.substr(0, dot));
        columns.emplace_back(item.substr(dot + 1));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    }
    for (const TServerUniqueIndex& index : ServerUniqueIndexes()) {
        if (table == index.Table && columns == StoredColumns(index))
            return std::string("Violation of UNIQUE KEY constraint '") + index.Name +
                   "'. Cannot insert duplicate key in object '" + index.Table + "'.";
    }
    // A unique index outside the list, such as the "PK_" ones of CreateStorage, keeps SQLite's
    // text.
    return message;
}

namespace {

// A Calc field has a place in a row but no column in the database. Code that pairs columns with
// fields has to skip it in the same way on both sides, or the later columns land in the wrong
// fields.
bool IsStored(const TDAShapeField& AField) {
    return AField.Role != TDAFieldRole::Calc;
}

// Such a field becomes SQLite's INTEGER PRIMARY KEY, which is another name for the rowid. That is
// why the code may compare an "Id" with a rowid and why an insert's rowid is the new id.
bool IsIdKey(const TDAShapeField& AField) {
    return AField.Role == TDAFieldRole::Key && std::string_view(AField.Name) == "Id";
}

bool HasIdKey(const TDAShape& AShape) {
    for (const TDAShapeField& field : AShape.Fields)
        if (IsIdKey(field))
            return true;
    return false;
}

// Date-times are stored as whole milliseconds, which the date arithmetic in PlanFetch needs, and
// booleans as integers.
const char* SqlType(TDAFieldType AType) {
    switch (AType) {
    case TDAFieldType::Integer:
    case TDAFieldType::Boolean:
    case TDAFieldType::DateTime:
        return "INTEGER";
    case TDAFieldType::Float:
        return "REAL";
    case TDAFieldType::WideString:
    case TDAFieldType::String:
        return "TEXT";
    case TDAFieldType::Blob:
        return "BLOB";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new field type is not handled.
    return "BLOB";
}

void CreateStorage(sqlite3* ADb, const TDAShape& AShape) {
    const std::string table = Quote(AShape.Name);
    std::string sql = "CREATE TABLE IF NOT EXISTS " + table + " (";
    std::vector<std::string> keys;
    for (const TDAShapeField& field : AShape.Fields) {
        if (!IsStored(field))
            continue;
        sql += Quote(field.Name);
        if (IsIdKey(field)) {
            // Ids are never reused: a client may hold a deleted row's id in a cache merged by id.
            sql += " INTEGER PRIMARY KEY AUTOINCREMENT, ";
            continue;
        }
        sql += std::string(" ") + SqlType(field.Type);
        // SQLite does not enforce a declared text length, so a named check does. It counts
        // characters, not bytes: with Size 40, a text of 40 characters is stored and one of 41
        // fails. A null passes, since the length of null is null.
        if (field.Size > 0 && (field.Type == TDAFieldType::WideString || field.Type == TDAFieldType::String))
            sql += " CONSTRAINT " + Quote(std::string("CK_") + AShape.Name + "_" + field.Name + "_Length") +
                   " CHECK (length(" + Quote(field.Name) + ") <= " + std::to_string(field.Size) + ")";
        sql += ", ";
        if (field.Role == TDAFieldRole::Key)
            keys.push_back(Quote(field.Name));
    }
    // The owner column closes the list, so each field before it can end with a comma and the
    // statement is valid even for a shape with no stored field.
    sql += Quote(cOwnerColumn) + " INTEGER NOT NULL)";
    Exec(ADb, sql);
    // Fetches of tables that are not shared filter by owner, so they need not scan the rows of the
    // other accounts.
    Exec(ADb, "CREATE INDEX IF NOT EXISTS " + Quote(std::string("IX_") + AShape.Name + "_Owner") + " ON " +
                  table + " (" + Quote(cOwnerColumn) + ")");
    // A table without an "Id" key is identified by its key fields within one account: the key (5,
    // 2) may exist once for account 1 and once for account 2, but not twice for either. UpdateData
    // orders its changes with this index in mind.
    if (!HasIdKey(AShape) && !keys.empty()) {
        std::string columns;
        for (const std::string& key : keys)
            columns += key + ", ";
        Exec(ADb, "CREATE UNIQUE INDEX IF NOT EXISTS " + Quote(std::string("PK_") + AShape.Name) + " ON " +
                      table + " (" + columns + Quote(cOwnerColumn) + ")");
    }
}

// Runs at each opening, inside the constructor's transaction, so each step has to accept a schema
// that is already there and a failure leaves the old one in place. Tables come before the indexes
// that name them.
void CreateSchema(sqlite3* ADb) {
    Exec(
        ADb,
        R"(CREATE TABLE IF NOT EXISTS "Account" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "Description" TEXT NOT NULL))");
    // NOCASE makes the logins' comparisons of names and addresses ignore the case of ASCII
    // letters; other letters still have to match exactly. Each user keeps the iteration count of
    // its own hash, so the count for new passwords can change without breaking the stored ones.
    Exec(
        ADb,
        R"(CREATE TABLE IF NOT EXISTS "User" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "AccountId" INTEGER NOT NULL,
                 "UserName" TEXT NOT NULL COLLATE NOCASE, "Email" TEXT COLLATE NOCASE,
                 "PasswordSalt" BLOB NOT NULL, "PasswordHash" BLOB NOT NULL,
                 "PasswordIterations" INTEGER NOT NULL))");
    // A user's names and flags, added to a database made before they were kept.
    for (const auto& [column, declaration] : {std::pair{"FirstName", "TEXT"},
                                              {"Surname", "TEXT"},
                                              {"IsAdministrator", "INTEGER NOT NULL DEFAULT 1"},
                                              {"IsActive", "INTEGER NOT NULL DEFAULT 1"},
                                              {"IsInternal", "INTEGER NOT NULL DEFAULT 0"},
                                              {"IsTempPassword", "INTEGER NOT NULL DEFAULT 0"}})
        AddMissingColumn(ADb, "User", column, declaration);
    Exec(
        ADb,
        R"(CREATE TABLE IF NOT EXISTS "UserSession" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "UserId" INTEGER NOT NULL,
                 "TokenHash" BLOB NOT NULL, "CreatedAt" INTEGER NOT NULL))");
    // The pre-authorisation tokens of the token login, by their hash; each is taken once.
    Exec(
        ADb,
        R"(CREATE TABLE IF NOT EXISTS "PreAuthToken" ("TokenHash" BLOB PRIMARY KEY, "UserId" INTEGER NOT NULL,
                 "CreatedAt" INTEGER NOT NULL) WITHOUT ROWID)");
    // Sessions are looked up by the hash of their token, which this index makes quick, and it
    // refuses a second session with the same hash.
    Exec(ADb,
         R"(CREATE UNIQUE INDEX IF NOT EXISTS "IDX_UserSession_TokenHash" ON "UserSession" ("TokenHash"))");
    // Lets PurgeSessions find the old sessions by time without reading the whole table.
    Exec(ADb, R"(CREATE INDEX IF NOT EXISTS "IX_UserSession_CreatedAt" ON "UserSession" ("CreatedAt"))");
    // Seen messages of the replay window, by their nonce; "SentAt" in milliseconds: those that
    // an update stored with its own rows, or an older version kept here. They are moved to the
    // seen-message journal when the database is opened.
    Exec(
        ADb,
        R"(CREATE TABLE IF NOT EXISTS "SeenMessage" ("Nonce" BLOB PRIMARY KEY, "SentAt" INTEGER NOT NULL) WITHOUT ROWID)");
    Exec(ADb, R"(CREATE INDEX IF NOT EXISTS "IX_SeenMessage_SentAt" ON "SeenMessage" ("SentAt"))");
    // The account's customers, named by the "ContactId" of its price rows and price lists.
    Exec(
        ADb,
        "CREATE TABLE IF NOT EXISTS " + Quote(cCustomerTable) +
            R"( ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "AccountId" INTEGER NOT NULL, "Name" TEXT NOT NULL))");
    Exec(ADb, "CREATE INDEX IF NOT EXISTS " + Quote(std::string("IX_") + cCustomerTable + "_AccountId") +
                  " ON " + Quote(cCustomerTable) + R"( ("AccountId"))");
    for (const TDAShape& shape : AllDAShapes())
        CreateStorage(ADb, shape);
    // A served field looked up in another table reads it by its key and owner, row by row.
    for (const TServerTable& table : ServerTables())
        for (const TServerField& field : table.Fields)
            if (field.Kind == TServerFieldKind::Lookup && std::string_view(field.LookupKey) != "Id")
                Exec(ADb, "CREATE INDEX IF NOT EXISTS " +
                              Quote(std::string("IX_") + field.LookupTable + "_" + field.LookupKey) + " ON " +
                              Quote(field.LookupTable) + " (" + Quote(field.LookupKey) + ", " +
                              Quote(cOwnerColumn) + ")");
    // An index is rebuilt when its columns or their order differ from the wanted ones. CREATE
    // UNIQUE INDEX IF NOT EXISTS would keep an outdated index, since it looks at the name alone.
    for (const TServerUniqueIndex& index : ServerUniqueIndexes()) {
        const std::vector<std::string> wanted = StoredColumns(index);
        std::vector<std::string> stored;
        // Lists the columns in index order, and gives no row when there is no such index, so an
        // empty list means missing.
        TStatement info(ADb, "SELECT name FROM pragma_index_info(?)");
        info.BindText(1, index.Name);
        // Read until no row is left: SQLite refuses to drop an index while another statement of
        // the same connection is still reading.
        while (info.Step())
            stored.push_back(info.Text(0));
        if (stored == wanted)
            continue;
        // Missing, or made by an older version over every account's rows.
        if (!stored.empty())
            Exec(ADb, "DROP INDEX " + Quote(index.Name));
        std::string columns;
        for (const std::string& column : wanted)
            columns += (columns.empty() ? "" : ", ") + Quote(column);
        Exec(ADb,
             "CREATE UNIQUE INDEX " + Quote(index.Name) + " ON " + Quote(index.Table) + " (" + columns + ")");
    }
    // The records of the REST API's entity routes, beside the data service's tables.
    CreateEntitySchema(ADb);
}

// An unknown name is an error of the request, so it raises EDataServiceError and not the
// EBackendDatabaseError that UpdateData turns into a refusal.
const TServerTable& TableNamed(std::string_view AName) {
    const TServerTable* table = FindServerTable(AName);
    if (table == nullptr)
        throw EDataServiceError("Unknown table '" + std::string(AName) + "'.");
    return *table;
}

// True when ATable writes its field AField to the column of that name.
bool IsWritten(const TServerTable& ATable, const TDAShapeField& AField) {
    // A field that FindServerField finds is worked out when it is read: from the account, a
    // constant or a lookup. Whatever a client sends for it is left out of the INSERT and the
    // UPDATE without an error.
    return IsStored(AField) && FindServerField(ATable, AField.Name) == nullptr;
}

// A table may serve the rows of another table's storage, whose shape can lack some of its fields;
// MakeServedColumnsText asks this to serve null for those.
bool HasStoredColumn(const TDAShape& AShape, std::string_view AColumn) {
    for (const TDAShapeField& field : AShape.Fields)
        if (IsStored(field) && AColumn == field.Name)
            return true;
    return false;
}

// The statement must select one column for each stored field of AShape, in field order. With the
// fields Id, Total (Calc) and Name, column 0 goes to row[0] and column 1 to row[2], while row[1]
// keeps its default value.
TDARow ReadShapeRow(TStatement& AStatement, const TDAShape& AShape) {
    TDARow row(AShape.Fields.size());
    int column = 0;
    for (size_t i = 0; i < AShape.Fields.size(); ++i)
        if (IsStored(AShape.Fields[i]))
            row[i] = AStatement.Field(column++, AShape.Fields[i].Type);
    return row;
}

// SQLite would store a text in an INTEGER column without complaint, so the types are checked here
// before a row is written. The check covers the stored fields that are served from elsewhere too,
// although their values are not written.
void CheckValues(const TDAShape& AShape, const TDARow& ARow) {
    for (size_t i = 0; i < AShape.Fields.size(); ++i)
        if (IsStored(AShape.Fields[i]) && !ARow[i].FitsType(AShape.Fields[i].Type))
            throw EDataServiceError(std::string("The value of field '") + AShape.Fields[i].Name +
                                    "' does not fit its type.");
}

// Account ids are generated from 1 upwards, so 0 can mark the rows of shared tables without
// meeting a real account.
int64_t OwnerOf(const TServerTable& ATable, int64_t AAccountId) {
    return ATable.Shared ? 0 : AAccountId;
}

// True when some server table reads every row of the storage table AShape.
bool IsSharedStorage(std::string_view AShape) {
    // A lookup or a reference names a storage table, not the server table that serves it, so
    // whether its rows belong to owner 0 has to be found by going through the list.
    for (const TServerTable& table : ServerTables())
        if (table.Shared && AShape == table.Shape->Name)
            return true;
    return false;
}

// What ATable serves of a row of its storage, for AAccountId: one column per stored field of
// its shape, in field order, and the values the text's marks take, in their order.
struct TServedColumns {
    std::string List;
    std::vector<TDAValue> Binds;
};

// The served columns' text of a table, which depends on the table alone, and what each of its
// marks takes: the account's id (true) or 0, the owner of a shared table's rows.
struct TServedColumnsText {
    std::string List;
    std::vector<bool> BindsAccount;
};

TServedColumnsText MakeServedColumnsText(const TServerTable& ATable) {
    const TDAShape& storage = StorageOf(ATable);
    // Column names are qualified because a lookup is a subselect: inside it a bare name would be
    // taken from the looked-up table first if that table has a column of the same name.
    const std::string row = Quote(storage.Name) + ".";
    TServedColumnsText columns;
    for (const TDAShapeField& field : ATable.Shape->Fields) {
        if (!IsStored(field))
            continue;
        std::string column;
        // The list gets exactly one column for each stored field, whatever its source, because
        // readers count columns. Each "?" added to the text needs one entry in BindsAccount at the
        // same time. A plain field A, an Account field and a lookup in an account's table give
        // "T.A, ?, (SELECT ... = ? ...)" and {true, true}.
        const TServerField* served = FindServerField(ATable, field.Name);
        if (served == nullptr) {
            // "NULL" holds the place of a field the storage lacks, so the columns after it keep
            // their numbers.
            column = HasStoredColumn(storage, field.Name) ? row + Quote(field.Name) : "NULL";
        } else {
            switch (served->Kind) {
            case TServerFieldKind::Account:
                column = "?";
                columns.BindsAccount.push_back(true);
                break;
            case TServerFieldKind::Value:
                // Written into the text itself: it is an integer from the server's own table list,
                // not a client's value, so it needs no mark.
                column = std::to_string(served->Value);
                break;
            case TServerFieldKind::Lookup:
                // Only the account's own row: never another account's.
                column = "(SELECT l." + Quote(served->LookupColumn) + " FROM " + Quote(served->LookupTable) +
                         " AS l WHERE l." + Quote(served->LookupKey) + " = " + row +
                         Quote(served->RowColumn) + " AND l." + Quote(cOwnerColumn) +
                         " = ? ORDER BY l.rowid LIMIT 1)";
                // The mark inside the subselect takes 0 when the looked-up table is shared, since
                // its rows have owner 0; the account's id would find none of them. A lookup that
                // finds no row serves null.
                columns.BindsAccount.push_back(!IsSharedStorage(served->LookupTable));
                break;
            }
        }
        columns.List += (columns.List.empty() ? "" : ", ") + column;
    }
    return columns;
}

// The served columns' text with the values of its marks for AAccountId.
TServedColumns BindServedColumns(const TServedColumnsText& AText, int64_t AAccountId) {
    TServedColumns columns{AText.List, {}};
    columns.Binds.reserve(AText.BindsAccount.size());
    for (const bool account : AText.BindsAccount)
        columns.Binds.push_back(TDAValue::Integer(account ? AAccountId : 0));
    return columns;
}

TServedColumns ServedColumns(const TServerTable& ATable, int64_t AAccountId) {
    // Worked out once for every server table rather than for every fetch.
    static const std::unordered_map<const TServerTable*, TServedColumnsText> texts = [] {
        // The map's keys are the addresses of the listed tables, so the entries of ServerTables()
        // must stay where they are for as long as the process runs. C++ initialises the static
        // once even when several threads arrive together, and afterwards it is only read.
        std::unordered_map<const TServerTable*, TServedColumnsText> made;
        for (const TServerTable& table : ServerTables())
            made.emplace(&table, MakeServedColumnsText(table));
        return made;
    }();
    const auto found = texts.find(&ATable);
    // Every server table is one of the list; any other is worked out here and now.
    if (found == texts.end())
        return BindServedColumns(MakeServedColumnsText(ATable), AAccountId);
    return BindServedColumns(found->second, AAccountId);
}

// The row ARowId of ATable's storage as ATable serves it to AAccountId.
TDARow ReadStoredRow(sqlite3* ADb, const TServerTable& ATable, int64_t AAccountId, int64_t ARowId) {
    // UpdateData calls this on the write connection inside its transaction, so it sees the row
    // just written. The client thus gets back the new id, the fixed values and the looked-up
    // fields. The row is found by its rowid, which tables without an "Id" key have too.
    const TServedColumns columns = ServedColumns(ATable, AAccountId);
    const TDAShape& storage = StorageOf(ATable);
    TStatement select(ADb, "SELECT " + columns.List + " FROM " + Quote(storage.Name) + " WHERE " +
                               Quote(storage.Name) + ".rowid = ?");
    int bind = 1;
    // The marks of the column list stand before the one in the WHERE clause, so their values take
    // the first numbers and the rowid the last.
    for (const TDAValue& value : columns.Binds)
        select.BindValue(bind++, value);
    select.BindInt(bind, ARowId);
    if (!select.Step())
        throw EBackendDatabaseError(cRowChanged);
    return ReadShapeRow(select, *ATable.Shape);
}

// The column of the owning account in the parent table of a reference, or nullptr when the
// parent is not an account's table.
const char* ParentOwnerColumn(std::string_view AParentTable) {
    if (IsShapeStorage(AParentTable))
        return cOwnerColumn;
    if (AParentTable == cCustomerTable)
        return "AccountId";
    // CheckParents skips a reference whose parent table gives nullptr here, so a new kind of
    // parent with an account column has to be added above to be checked.
    return nullptr;
}

// The position of the field AName of AShape; EkwDeveloperException when it has none.
size_t FieldIndex(const TDAShape& AShape, std::string_view AName) {
    for (size_t i = 0; i < AShape.Fields.size(); ++i)
        if (AName == AShape.Fields[i].Name)
            return i;
    // The names come from the server's own lists, not from a client, so a missing field is a
    // programming error and gets the developer's exception.
    throw EkwDeveloperException("No field " + std::string(AName) + " in " + AShape.Name);
}

// Refuses ARow of AShape (stored by AStatement, "INSERT" or "UPDATE") when one of its parent
// references names a row that is not the account's: another account's parent gets the same
// refusal as a missing one.
void CheckParents(sqlite3* ADb, const TDAShape& AShape, int64_t AAccountId, const TDARow& ARow,
                  const char* AStatement) {
    for (const TServerReference& reference : ServerReferences()) {
        const char* ownerColumn = ParentOwnerColumn(reference.ParentTable);
        if (AShape.Name != std::string_view(reference.ChildTable) || ownerColumn == nullptr)
            continue;
        const size_t i = FieldIndex(AShape, reference.ChildColumn);
        // Null, zero and negative values all count as no parent, so an optional reference may be
        // left empty in any of these ways.
        if (!ARow[i].IsInteger() || ARow[i].AsInteger() <= 0)
            continue; // no parent
        TStatement select(ADb, "SELECT 1 FROM " + Quote(reference.ParentTable) + " WHERE \"Id\" = ? AND " +
                                   Quote(ownerColumn) + " = ?");
        // If account 1 names parent 7 and that row belongs to account 2, "Id" = 7 with owner 1
        // finds nothing, and the change is refused just as if row 7 did not exist.
        select.BindInt(1, ARow[i].AsInteger());
        select.BindInt(2, IsSharedStorage(reference.ParentTable) ? 0 : AAccountId);
        if (!select.Step())
            throw EBackendDatabaseError(std::string("The ") + AStatement +
                                        " statement conflicted with the FOREIGN KEY constraint \"" +
                                        reference.Name + "\". The conflict occurred in table \"" +
                                        reference.ParentTable + "\", column 'Id'.");
    }
}

// Refuses ARow of ATable when its part field does not name a part of the table's part type
// among the parts the account's part fetch serves.
void CheckPartOfType(sqlite3* ADb, const TServerTable& ATable, int64_t AAccountId, const TDARow& ARow) {
    const TServerPartOfType& kind = ATable.PartOfType;
    // A table without this rule has no field name set and accepts its rows as they are.
    if (kind.Field == nullptr)
        return;
    const TDAValue& part = ARow[FieldIndex(*ATable.Shape, kind.Field)];
    const TServerTable& parts = TableNamed("PartMaster");
    TStatement select(ADb, "SELECT 1 FROM " + Quote(parts.Shape->Name) +
                               R"( WHERE "Id" = ? AND "PartType" = ? AND )" + Quote(cOwnerColumn) + " = ?");
    // A part that is null or not an integer is looked up as id 0 rather than skipped, so unlike
    // the optional parents in CheckParents it does not pass for being empty.
    select.BindInt(1, part.IsInteger() ? part.AsInteger() : 0);
    select.BindInt(2, kind.PartType);
    select.BindInt(3, OwnerOf(parts, AAccountId));
    if (!select.Step())
        throw EBackendDatabaseError(kind.Refusal);
}

// A client's insert always gets the next id (AKeepId false); the program's own seed may name
// the id it wants. An id beyond the wire's integer is never given.
int64_t InsertStored(sqlite3* ADb, const TServerTable& ATable, int64_t AAccountId, TDARow ARow,
                     bool AKeepId) {
    const TDAShape& shape = *ATable.Shape;
    // Fills the fixed columns the caller left null. PlanFetch filters by the same columns and
    // values, so a row stored with null there would never appear in the table it was inserted
    // into. A value that was given is kept, and the fill must come before the type check.
    for (const TServerFixedValue& fixed : ATable.Fixed)
        for (size_t i = 0; i < shape.Fields.size(); ++i)
            if (std::string_view(shape.Fields[i].Name) == fixed.Column && ARow[i].IsNull())
                ARow[i] = TDAValue::Integer(fixed.Value);
    CheckValues(shape, ARow);
    // Only a client's rows are checked against their parents and part type. The seed's rows skip
    // both checks, so they may be inserted in any order.
    if (!AKeepId) {
        CheckParents(ADb, shape, AAccountId, ARow, "INSERT");
        CheckPartOfType(ADb, ATable, AAccountId, ARow);
    }
    std::string columns;
    std::string marks;
    // The columns and marks built here and the values bound below must follow the same field order
    // and the same IsWritten test; the owner comes last in both.
    for (const TDAShapeField& field : shape.Fields) {
        if (!IsWritten(ATable, field))
            continue;
        columns += Quote(field.Name) + ", ";
        marks += "?, ";
    }
    TStatement insert(ADb, "INSERT INTO " + Quote(shape.Name) + " (" + columns + Quote(cOwnerColumn) +
                               ") VALUES (" + marks + "?)");
    int bind = 1;
    for (size_t i = 0; i < shape.Fields.size(); ++i) {
        const TDAShapeField& field = shape.Fields[i];
        if (!IsWritten(ATable, field))
            continue;
        // A null id makes SQLite generate the next one. A client's id is dropped here without an
        // error, while the seed's is kept when it is above 0.
        if (IsIdKey(field) && (!AKeepId || ARow[i].IsNull() || ARow[i].AsInteger() <= 0))
            insert.BindNull(bind++);
        else
            insert.BindField(bind++, ARow[i], field.Type);
    }
    insert.BindInt(bind, OwnerOf(ATable, AAccountId));
    insert.Step();
    // Has to be read before the next insert on this connection. The highest id that passes is
    // 2147483647; with 2147483648 the row is already in the table when the exception is raised.
    const int64_t rowId = sqlite3_last_insert_rowid(ADb);
    // The caller rolls the row back.
    if (HasIdKey(shape) && rowId > cMaxId)
        throw EBackendDatabaseError(std::string("The table '") + ATable.Name + "' has no ids left.");
    return rowId;
}

// The row of the account whose key fields hold AOldRow's values.
int64_t FindStored(sqlite3* ADb, const TServerTable& ATable, int64_t AAccountId, const TDARow& AOldRow) {
    const TDAShape& shape = *ATable.Shape;
    std::string sql = "SELECT rowid FROM " + Quote(shape.Name) + " WHERE " + Quote(cOwnerColumn) + " = ?";
    // "IS" also matches a null key value with a stored null, where "=" would find no row. Only the
    // key fields and the owner take part; the other old values are not compared.
    for (const TDAShapeField& field : shape.Fields)
        if (field.Role == TDAFieldRole::Key)
            sql += " AND " + Quote(field.Name) + " IS ?";
    TStatement select(ADb, sql);
    select.BindInt(1, OwnerOf(ATable, AAccountId));
    int bind = 2;
    for (size_t i = 0; i < shape.Fields.size(); ++i)
        if (shape.Fields[i].Role == TDAFieldRole::Key)
            select.BindField(bind++, AOldRow[i], shape.Fields[i].Type);
    if (!select.Step())
        throw EBackendDatabaseError(cRowChanged);
    return select.Int(0);
}

// Ids come from the back end only: an update that names another id than the row's (or none)
// is refused.
void UpdateStored(sqlite3* ADb, const TServerTable& ATable, int64_t AAccountId, int64_t ARowId,
                  const TDARow& ANewRow) {
    const TDAShape& shape = *ATable.Shape;
    CheckValues(shape, ANewRow);
    std::string assignments;
    for (size_t i = 0; i < shape.Fields.size(); ++i) {
        const TDAShapeField& field = shape.Fields[i];
        // The "Id" is the rowid itself, so the new row has to repeat it and it stays out of the
        // assignments. Key fields of other names are assigned like any field, which lets an update
        // change the key of a row in a table without an "Id".
        if (IsIdKey(field)) {
            if (!ANewRow[i].IsInteger() || ANewRow[i].AsInteger() != ARowId)
                throw EBackendDatabaseError(cIdChanged);
        } else if (IsWritten(ATable, field)) {
            assignments += (assignments.empty() ? "" : ", ") + Quote(field.Name) + " = ?";
        }
    }
    CheckParents(ADb, shape, AAccountId, ANewRow, "UPDATE");
    CheckPartOfType(ADb, ATable, AAccountId, ANewRow);
    // Every written field is set, so the caller has to pass a whole row and not just the changed
    // values. The owner is not among the assignments, so an update cannot move a row to another
    // account. The binding loop below must pick the same fields as the loop that built the text.
    TStatement update(ADb, "UPDATE " + Quote(shape.Name) + " SET " + assignments + " WHERE rowid = ?");
    int bind = 1;
    for (size_t i = 0; i < shape.Fields.size(); ++i) {
        const TDAShapeField& field = shape.Fields[i];
        if (IsWritten(ATable, field) && !IsIdKey(field))
            update.BindField(bind++, ANewRow[i], field.Type);
    }
    update.BindInt(bind, ARowId);
    update.Step();
}

void DeleteStored(sqlite3* ADb, const TServerTable& ATable, int64_t AAccountId, int64_t ARowId) {
    const TDAShape& shape = *ATable.Shape;
    // References name their parent by its "Id", so rows of a table without one have no children to
    // look for.
    if (HasIdKey(shape)) {
        for (const TServerReference& reference : ServerReferences()) {
            if (!reference.RestrictsDelete || std::string_view(reference.ParentTable) != shape.Name)
                continue;
            std::string sql = "SELECT 1 FROM " + Quote(reference.ChildTable) + " WHERE " +
                              Quote(reference.ChildColumn) + " = ?";
            // A child table without an owner column is searched by the parent's id alone. Both
            // this test and the one before the second bind must agree, or the number of marks and
            // values would differ.
            if (IsShapeStorage(reference.ChildTable))
                sql += " AND " + Quote(cOwnerColumn) + " = ?";
            TStatement select(ADb, sql + " LIMIT 1");
            select.BindInt(1, ARowId);
            if (IsShapeStorage(reference.ChildTable))
                select.BindInt(2, OwnerOf(ATable, AAccountId));
            if (select.Step())
                throw EBackendDatabaseError(std::string("The DELETE statement conflicted with the REFERENCE "
                                                        "constraint \"") +
                                            reference.Name + "\". The conflict occurred in table \"" +
                                            reference.ChildTable + "\", column '" + reference.ChildColumn +
                                            "'.");
        }
    }
    // The rowid alone selects the row here: the account was checked when FindStored found it, so a
    // rowid from any other source must be checked by the caller first.
    TStatement remove(ADb, "DELETE FROM " + Quote(shape.Name) + " WHERE rowid = ?");
    remove.BindInt(1, ARowId);
    remove.Step();
}


// Reads errno as it stands, so a caller that cleans up between the failed call and this one has to
// restore it first.
[[noreturn]] void RaiseFileError(const std::string& AWhat, const std::string& APath) {
    throw EBackendDatabaseError(AWhat + " '" + APath + "': " + std::system_category().message(errno));
}

// Makes AFile's missing folders and the file itself when missing, and takes the rights of
// group and others from the file and the journals beside it: the database holds password
// hashes and sessions.
void PrepareDatabaseFile(const std::string& AFile) {
    const size_t slash = AFile.find_last_of('/');
    // For "/data/a/x.db" the folder is "/data/a". A bare "x.db" and a file directly under the
    // root, "/x.db", leave nothing to create.
    if (slash != std::string::npos && slash > 0) {
        try {
            ForcePrivateFolders(AFile.substr(0, slash), "The database folder");
        } catch (const EkwException& e) {
            throw EBackendDatabaseError(e.Message());
        }
    }
    // The empty suffix is the database itself and comes first. It is created here with owner-only
    // rights before SQLite opens it, because SQLite gives its journal files the rights of the
    // database file. "-seen" is the journal of the replay nonces.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", "-seen"}) {
        const std::string path = AFile + suffix;
        const bool main = *suffix == '\0';
        // O_CREAT is set for the main file alone; a journal that does not exist yet is skipped.
        // With O_NOFOLLOW a symbolic link as the last part of the path fails to open, so the
        // rights of the file it points to are not changed.
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (main ? O_CREAT : 0), 0600);
        if (fd < 0) {
            if (!main && errno == ENOENT)
                continue;
            RaiseFileError("Cannot open the database", path);
        }
        struct stat info {};
        // Mode 0644 has bits for group and others, so it becomes 0600; a file at 0600 is left
        // untouched, and so is anything that is not a regular file. If fstat or fchmod fails,
        // tight is false and opening the database stops.
        const bool tight =
            ::fstat(fd, &info) == 0 && (!S_ISREG(info.st_mode) || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0 ||
                                        ::fchmod(fd, info.st_mode & S_IRWXU) == 0);
        // close may change errno, and the message raised below has to tell why fstat or fchmod
        // failed.
        const int error = errno;
        ::close(fd);
        errno = error;
        if (!tight)
            RaiseFileError("Cannot make the database its owner's only", path);
    }
}

// A connection to the existing database AFile: the write connection (write-ahead journal,
// full synchronisation) or a read connection that refuses to write.
sqlite3* OpenConnection(const std::string& AFile, bool AWrite) {
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time (the write connection under the lock), so
    // SQLite's own per-call mutex would only add a lock and an unlock to every column read.
    const int rc = sqlite3_open_v2(AFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and that handle holds the
        // message. The text is therefore copied before the handle is closed, and a null handle
        // means there was no memory for one.
        std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw EBackendDatabaseError("Cannot open the database '" + AFile + "': " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    // A connection that meets a lock of another one retries for up to 5 seconds before its call
    // fails as busy.
    sqlite3_busy_timeout(db, 5000);
    try {
        if (AWrite) {
            bool wal = false;
            {
                // SQLite answers with the mode now in force and does not fail when it cannot
                // switch, so the answer has to be compared. The inner block finishes the statement
                // before the catch below can close the connection, which SQLite refuses while a
                // statement is open.
                TStatement mode(db, "PRAGMA journal_mode = WAL");
                wal = mode.Step() && mode.Text(0) == "wal";
            }
            if (!wal)
                throw EBackendDatabaseError("The database '" + AFile +
                                            "' cannot keep a write-ahead journal.");
            // Syncs the journal at each commit, so a committed change survives a power failure; in
            // write-ahead mode the NORMAL setting could lose the latest commits.
            Exec(db, "PRAGMA synchronous = FULL");
        } else {
            // The connection is opened for reading and writing like the other one; this setting is
            // what makes it refuse changes.
            Exec(db, "PRAGMA query_only = 1");
        }
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

} // namespace

// A read connection, taken from the idle ones (or opened) and given back when done.
class TBackendDatabase::TReader {
public:
    explicit TReader(TBackendDatabase& ADatabase)
        : FDatabase(ADatabase) {
        {
            // The lock covers the list only. A new connection is opened after it is released, so a
            // slow opening does not hold up other readers. There is no upper limit: the pool grows
            // to the largest number of readers that were active at once.
            std::lock_guard lock(ADatabase.FReadersLock);
            if (!ADatabase.FIdleReaders.empty()) {
                FConnection = std::move(ADatabase.FIdleReaders.back());
                ADatabase.FIdleReaders.pop_back();
            }
        }
        if (!FConnection)
            FConnection = std::make_unique<TBackendConnection>(OpenConnection(ADatabase.FFile, false));
    }
    // Statements made on the connection must be gone by now, because another thread may take it
    // right away. Locals are destroyed in reverse order, so a TStatement declared after its
    // TReader meets this. The database object has to outlive the reader.
    ~TReader() {
        std::lock_guard lock(FDatabase.FReadersLock);
        try {
            FDatabase.FIdleReaders.push_back(std::move(FConnection));
        } catch (...) {
            // Closed with its statements when it cannot be kept.
        }
    }
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    TBackendConnection& Connection() const noexcept { return *FConnection; }

private:
    TBackendDatabase& FDatabase;
    std::unique_ptr<TBackendConnection> FConnection;
};

TBackendDatabase::TBackendDatabase(const std::string& AFile)
    : FFile(AFile) {
    // Comes before the opening because OpenConnection does not ask SQLite to create a missing
    // file.
    PrepareDatabaseFile(AFile);
    FWriter = std::make_unique<TBackendConnection>(OpenConnection(AFile, true));
    FDb = FWriter->Handle();
    try {
        // SQLite's schema changes belong to the transaction, so a failure part-way leaves the file
        // as it was. The object is local to the try block and is therefore destroyed, while the
        // connection still exists, before the handler resets FWriter.
        TTransaction transaction(*FWriter);
        CreateSchema(FDb);
        transaction.Commit();
        FSeen = std::make_unique<TSeenMessages>(AFile + "-seen");
        MoveSeenMessagesToJournal();
    } catch (...) {
        FSeen.reset();
        FWriter.reset();
        FDb = nullptr;
        throw;
    }
}

// Call with FLock held and a transaction open: the nonces then reach the disk with the caller's
// rows in a single commit. The caller passes the returned mark to FSeen->OnDisk once that commit
// has succeeded.
uint64_t TBackendDatabase::StoreSeenMessages() {
    uint64_t through = 0;
    const std::vector<TSeenMessages::TMessage> messages = FSeen->NotOnDisk(through);
    // Drops messages older than the replay window, so the table does not grow with each update.
    TStatement prune(*FWriter, R"(DELETE FROM "SeenMessage" WHERE "SentAt" < ?)");
    prune.BindInt(1, FSeen->OldestMs());
    prune.Step();
    for (const TSeenMessages::TMessage& message : messages) {
        // A nonce may already be in the table from an earlier update; OR IGNORE keeps that row
        // instead of failing the whole delta.
        TStatement insert(*FWriter,
                          R"(INSERT OR IGNORE INTO "SeenMessage" ("Nonce", "SentAt") VALUES (?, ?))");
        insert.BindBlob(1, message.Nonce);
        insert.BindInt(2, message.SentAtMs);
        insert.Step();
    }
    return through;
}

void TBackendDatabase::MoveSeenMessagesToJournal() {
    std::lock_guard lock(FLock);
    TTransaction transaction(*FWriter);
    bool any = false;
    {
        TStatement select(*FWriter, R"(SELECT "Nonce", "SentAt" FROM "SeenMessage")");
        // The lowest possible value is passed as the oldest time, so no stored message counts as
        // too old here. The block ends the reading before the rows are deleted.
        for (; select.Step(); any = true)
            FSeen->Remember(select.Bytes(0), select.Int(1), std::numeric_limits<int64_t>::min());
    }
    if (!any)
        return;
    // On disk in the journal before they leave the database.
    FSeen->Flush();
    // If the process stops after the flush and before the commit, the messages are in both places
    // and the next opening moves them again. The opposite order could lose them, and a replay
    // would then be accepted.
    Exec(FDb, R"(DELETE FROM "SeenMessage")");
    transaction.Commit();
}

TBackendDatabase::~TBackendDatabase() {
    // The readers are closed first and the writer last: the last connection to close brings the
    // write-ahead journal into the database file. No TReader may still be in use, since its
    // destructor puts the connection back into this list.
    FIdleReaders.clear();
    FWriter.reset();
}

void TBackendDatabase::Execute(const std::string& ASql) {
    std::lock_guard lock(FLock);
    Exec(FDb, ASql);
}

// Runs without FLock, so it does not wait for a delta being written and sees the last committed
// state. The handle goes back to the pool when AWork returns, so AWork must not keep it or leave a
// statement open on it.
void TBackendDatabase::Read(const std::function<void(sqlite3*)>& AWork) {
    TReader reader(*this);
    AWork(reader.Connection().Handle());
}

// Runs on the write connection. A query without a row gives 0, the same as a stored 0, so use it
// for counts and EXISTS rather than to find out whether a row is there.
int64_t TBackendDatabase::QueryInt(const std::string& ASql) {
    std::lock_guard lock(FLock);
    TStatement select(FDb, ASql);
    return select.Step() ? select.Int(0) : 0;
}

int64_t TBackendDatabase::InsertRow(const std::string& ATableName, int64_t AAccountId, const TDARow& ARow) {
    const TServerTable& table = TableNamed(ATableName);
    if (ARow.size() != table.Shape->Fields.size())
        throw EDataServiceError("The row does not fit the table '" + ATableName + "'.");
    if (table.Storage != nullptr)
        throw EDataServiceError("The table '" + ATableName + "' serves the rows of another table.");
    // The savepoint takes the row back when InsertStored raises after the insert, as it does for
    // an id beyond the limit. The last argument keeps an id the caller chose.
    const int64_t rowId = InSavepoint([&] { return InsertStored(FDb, table, AAccountId, ARow, true); });
    // Without an "Id" key the rowid means nothing to a caller, so 0 is returned.
    return HasIdKey(*table.Shape) ? rowId : 0;
}

std::vector<TDARow> TBackendDatabase::ReadRows(const std::string& ATableName, int64_t AAccountId) {
    return GetData(TGetDataRequest{ATableName, {}}, AAccountId).Rows;
}

namespace {

// The caller the seed, the tests and the benchmarks fetch as: an administrator of AAccountId.
TDataCaller AccountAdministrator(int64_t AAccountId) {
    return {.AccountId = AAccountId, .IsAdministrator = true};
}

// A delta refused at its change ARecId with the server's text AText: nothing of it is stored.
TDADeltaResult RefusedDelta(int32_t ARecId, std::string AText) {
    TDADeltaResult refused;
    refused.Refused = true;
    refused.RefusedRecId = ARecId;
    refused.RefusalText = std::move(AText);
    return refused;
}

// Writes the schema of AShape as the table stream does, encoded once for every shape of a
// server table rather than for every fetch.
void WriteShapeSchema(TBinWriter& AWriter, const TDAShape& AShape) {
    static const std::unordered_map<const TDAShape*, std::string> schemas = [] {
        std::unordered_map<const TDAShape*, std::string> made;
        for (const TServerTable& table : ServerTables()) {
            TBinWriter writer;
            WriteSchema(writer, table.Shape->Schema());
            // Several tables may share one shape; emplace then keeps the first entry, whose bytes
            // are the same.
            made.emplace(table.Shape, writer.TakeBytes());
        }
        return made;
    }();
    const auto found = schemas.find(&AShape);
    if (found != schemas.end())
        AWriter.WriteRaw(found->second);
    else
        WriteSchema(AWriter, AShape.Schema());
}

// What a fetch reads: its table, its statement's text and values, or no rows at all.
struct TFetchPlan {
    const TServerTable* Table = nullptr;
    std::string Sql;
    std::vector<TDAValue> Binds;
    // Set when the request can have no rows. GetData and WriteData then answer with the schema and
    // no rows, without running Sql.
    bool None = false;

    // Binds the statement's values to ASelect, a statement of Sql.
    void Bind(TStatement& ASelect) const {
        // SQLite numbers its marks from 1, so value 0 goes to mark 1.
        for (size_t i = 0; i < Binds.size(); ++i)
            ASelect.BindValue(static_cast<int>(i + 1), Binds[i]);
    }
};

TFetchPlan PlanFetch(const TGetDataRequest& ARequest, const TDataCaller& ACaller) {
    const int64_t account = ACaller.AccountId;
    const TServerTable& table = TableNamed(ARequest.TableName);
    const TDAShape& storage = StorageOf(table);

    std::string where;
    std::vector<TDAValue> binds;
    // Each condition added here must contain exactly one mark, since one value is stored with it.
    // The leading " AND " fits the "WHERE 1" the statement is built with, so no condition needs to
    // know whether it is the first.
    auto add = [&](const std::string& ACondition, TDAValue AValue) {
        where += " AND " + ACondition;
        binds.push_back(std::move(AValue));
    };
    // This filter is what limits a fetch to the caller's own rows; a shared table skips it and
    // serves the same rows to each account.
    if (!table.Shared)
        add(Quote(cOwnerColumn) + " = ?", TDAValue::Integer(account));
    for (const TServerFixedValue& fixed : table.Fixed)
        add(Quote(fixed.Column) + " = ?", TDAValue::Integer(fixed.Value));

    bool none = false;
    std::optional<int64_t> lastModifiedMs;
    int64_t biasMinutes = 0;
    for (const TDAParamValue& param : ARequest.Params) {
        // Only parameters defined for the table are taken, and the column in the SQL comes from
        // that definition. The client's name for a parameter never becomes part of the statement.
        const TServerParam* def = FindServerParam(table, param.Name);
        if (def == nullptr)
            throw EDataServiceError("Unknown parameter '" + param.Name + "' for table '" + table.Name + "'.");
        const TDAValue& value = param.Value;
        switch (def->Kind) {
        case TServerParamKind::Account:
            // Null asks for no particular account, which changes nothing, because the owner filter
            // has already been added.
            if (value.IsNull())
                break;
            if (!value.IsInteger()) {
                none = true;
                break;
            }
            // Any other account, existing or not, has no rows here: the answer does not tell
            // which ids exist.
            if (value.AsInteger() != account)
                none = true;
            break;
        case TServerParamKind::Equal:
            // In SQL a comparison with null is true for no row, so the result is empty without
            // running it.
            if (value.IsNull())
                none = true;
            else
                add(Quote(def->Column) + " = ?", value);
            break;
        case TServerParamKind::LastDateModified:
            if (value.IsNull())
                break;
            if (!value.IsDateTime())
                throw EDataServiceError("The parameter '" + param.Name + "' must be a date-time.");
            // Only noted here: the time bias may come later in the list, and the condition needs
            // both, so it is added after the loop.
            lastModifiedMs = value.AsDateTime().time_since_epoch().count();
            break;
        case TServerParamKind::DateBias:
            if (!value.IsNull() && !value.IsInteger())
                throw EDataServiceError("The parameter '" + param.Name + "' must be an integer.");
            biasMinutes = value.AsInteger();
            break;
        case TServerParamKind::SearchText:
            if (value.IsNull())
                break;
            if (!value.IsText())
                throw EDataServiceError("The parameter '" + param.Name + "' must be a text.");
            if (!value.AsText().empty()) {
                // The escape character in the clause has to be the one EscapeLike writes. The text
                // may match either column, so the condition has two marks and the pattern is
                // stored twice.
                std::string pattern = "%" + EscapeLike(value.AsText()) + "%";
                where += R"( AND ("ItemCode" LIKE ? ESCAPE '\' OR "Description" LIKE ? ESCAPE '\'))";
                binds.push_back(TDAValue::Text(pattern));
                binds.push_back(TDAValue::Text(pattern));
            }
            break;
        }
    }
    // Both sides are brought to UTC before they are compared. A client time of 10000000 ms with a
    // bias of 60 minutes becomes 6400000; a row modified at 10600000 with a bias of 120 becomes
    // 3400000 and is left out. Rows with exactly the client's time, or with no date, are left out
    // too.
    if (lastModifiedMs)
        add(R"(("DateModified" - coalesce("DateModifiedUtcBias", 0) * 60000) > ?)",
            TDAValue::Integer(*lastModifiedMs - biasMinutes * 60000));

    TServedColumns columns = ServedColumns(table, account);
    TFetchPlan plan;
    plan.Table = &table;
    // A table only administrators read has no rows for its other users.
    plan.None = none || (table.AdminReads && !ACaller.IsAdministrator);
    // Appended in one piece rather than through a chain of copies of the long column list.
    const std::string storageName = Quote(storage.Name);
    // The 40 covers the fixed words of the statement, 37 characters in all, so the text is built
    // without growing again.
    plan.Sql.reserve(columns.List.size() + where.size() + 2 * storageName.size() + 40);
    plan.Sql.append("SELECT ").append(columns.List).append(" FROM ").append(storageName);
    // The rowid order gives the same rows in the same order at each fetch.
    plan.Sql.append(" WHERE 1").append(where).append(" ORDER BY ").append(storageName).append(".rowid");
    plan.Binds = std::move(columns.Binds);
    // The marks of the column list come first in the statement, so their values must stand before
    // those of the conditions.
    plan.Binds.insert(plan.Binds.end(), binds.begin(), binds.end());
    return plan;
}

} // namespace

TDATableData TBackendDatabase::GetData(const TGetDataRequest& ARequest, int64_t AAccountId) {
    return GetData(ARequest, AccountAdministrator(AAccountId));
}

void TBackendDatabase::WriteData(const TGetDataRequest& ARequest, int64_t AAccountId, TBinWriter& AWriter) {
    WriteData(ARequest, AccountAdministrator(AAccountId), AWriter);
}

TDATableData TBackendDatabase::GetData(const TGetDataRequest& ARequest, const TDataCaller& ACaller) {
    const TFetchPlan plan = PlanFetch(ARequest, ACaller);
    const TDAShape& shape = *plan.Table->Shape;
    TDATableData data{plan.Table->Name, shape.Schema(), {}};
    if (plan.None)
        return data;
    TReader reader(*this);
    // Declared after the reader, so it is destroyed before the connection goes back to the pool.
    TStatement select(reader.Connection(), plan.Sql);
    plan.Bind(select);
    const auto width = static_cast<uint32_t>(shape.Fields.size());
    while (select.Step()) {
        data.Rows.BeginRow(width);
        int column = 0;
        // A Calc field adds a null cell and takes no column, so a row always has as many cells as
        // the shape has fields.
        for (const TDAShapeField& field : shape.Fields) {
            if (IsStored(field))
                select.AddField(column++, field.Type, data.Rows);
            else
                data.Rows.AddNull();
        }
    }
    return data;
}

void TBackendDatabase::WriteData(const TGetDataRequest& ARequest, const TDataCaller& ACaller,
                                 TBinWriter& AWriter) {
    const TFetchPlan plan = PlanFetch(ARequest, ACaller);
    const TDAShape& shape = *plan.Table->Shape;
    // Writes the rows straight into the stream instead of collecting them first. The order is
    // fixed by the format: version, table name, schema, row count, rows. If reading fails part-way
    // the writer holds an unfinished table, so the caller must not send it.
    AWriter.WriteU16(cTableStreamVersion);
    AWriter.WriteString(plan.Table->Name);
    WriteShapeSchema(AWriter, shape);
    // The number of rows is known only after the last one, so a 0 is written here and replaced at
    // the end. For a plan without rows the 0 is already right.
    const size_t countAt = AWriter.Size();
    AWriter.WriteU32(0);
    if (plan.None)
        return;
    TReader reader(*this);
    TStatement select(reader.Connection(), plan.Sql);
    plan.Bind(select);
    // A row's null bitmap, then its values, as the table stream writes a row.
    const size_t width = shape.Fields.size();
    // One bit per field, rounded up to whole bytes: 10 fields need (10 + 7) / 8 = 2 bytes, and a
    // null in field 9 sets bit 1 of the second byte.
    std::string bitmap((width + 7) / 8, '\0');
    // Maps each field to its column in the statement; -1 marks a Calc field, which is always
    // written as null.
    std::vector<int> columns(width, -1);
    int stored = 0;
    for (size_t i = 0; i < width; ++i)
        if (IsStored(shape.Fields[i]))
            columns[i] = stored++;
    uint64_t count = 0;
    AWriter.Reserve(AWriter.Size() + cStreamRoom);
    bool roomy = false;
    while (select.Step()) {
        // Done at most once per answer: after the large block is taken, the flag stops further
        // checks and the buffer grows as usual if even that is too small.
        if (!roomy && AWriter.Bytes().capacity() - AWriter.Size() < cRowRoom) {
            AWriter.Reserve(cLargeStreamRoom);
            AdviseHugePages(AWriter.Bytes());
            roomy = true;
        }
        // The bitmap is reused for each row, and the loop below only sets bits, so a null of the
        // previous row would otherwise remain.
        std::fill(bitmap.begin(), bitmap.end(), '\0');
        for (size_t i = 0; i < width; ++i)
            if (columns[i] < 0 || select.IsNull(columns[i]))
                bitmap[i / 8] = static_cast<char>(static_cast<uint8_t>(bitmap[i / 8]) | (1u << (i % 8)));
        AWriter.WriteRaw(bitmap);
        for (size_t i = 0; i < width; ++i)
            if (columns[i] >= 0 && !select.IsNull(columns[i]))
                select.WriteField(columns[i], shape.Fields[i], AWriter);
        ++count;
    }
    // The count field of the stream has 32 bits; a larger number would be cut off when it is
    // patched in.
    if (count > std::numeric_limits<uint32_t>::max())
        throw ERemotingFormatError("The table has too many rows.");
    AWriter.PatchU32(countAt, static_cast<uint32_t>(count));
}

TDADeltaResult TBackendDatabase::UpdateData(const TDADelta& ADelta, const TDataCaller& ACaller) {
    std::lock_guard lock(FLock);
    const int64_t account = ACaller.AccountId;
    const TServerTable& table = TableNamed(ADelta.TableName);
    const TDAShape& shape = *table.Shape;
    // Values are matched to fields by position alone, so a client with another field order or type
    // would write into the wrong columns.
    if (!(ADelta.Schema == shape.Schema()))
        throw EDataServiceError("The table's schema does not match the server's.");
    const size_t width = shape.Fields.size();
    // All changes are measured before the first is applied, because the code below indexes their
    // rows by field without checking. A delete needs no new values and an insert no old ones.
    for (const TDAChange& change : ADelta.Changes) {
        bool fits = true;
        if (change.ChangeType != TDAChangeType::Delete)
            fits = change.NewValues.size() == width;
        if (change.ChangeType != TDAChangeType::Insert)
            fits = fits && change.OldValues.size() == width;
        if (!fits)
            throw EDataServiceError("A change does not fit the table's schema.");
    }

    // A delta without changes succeeds even on a read-only table, and the refusals below can rely
    // on there being a first change to name.
    if (ADelta.Changes.empty())
        return {};
    if (table.ReadOnly)
        return RefusedDelta(ADelta.Changes.front().RecId,
                            std::string("The table '") + table.Name + "' is read-only.");
    if (table.AdminWrites && !ACaller.IsAdministrator)
        return RefusedDelta(ADelta.Changes.front().RecId,
                            std::string("Only an administrator may change the table '") + table.Name + "'.");
    if (table.AdminReads && !ACaller.IsAdministrator) {
        // Other users may add rows to a table they cannot read, but not touch existing ones. The
        // refusal names the first change that is not an insert.
        for (const TDAChange& change : ADelta.Changes)
            if (change.ChangeType != TDAChangeType::Insert)
                return RefusedDelta(change.RecId, std::string("Only an administrator may change or delete "
                                                              "the rows of the table '") +
                                                      table.Name + "'.");
    }

    // The changes in the order they are applied; the result's rows stay in the delta's order.
    std::vector<size_t> order(ADelta.Changes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Where a row is known by its key fields, a client may replace it by an insert and a delete of
    // the same key. For the changes {insert 5, delete 5} the order becomes {1, 0}, so the old row
    // is gone before the unique index sees the new one. Changes of the same kind group keep their
    // order.
    if (!HasIdKey(shape))
        std::stable_partition(order.begin(), order.end(), [&](size_t AIndex) {
            return ADelta.Changes[AIndex].ChangeType == TDAChangeType::Delete;
        });
    TDADeltaResult result;
    // One row for each change, filled by the change's own index and not by the order of applying;
    // a delete leaves its row empty.
    result.Rows.resize(ADelta.Changes.size());
    TTransaction transaction(*FWriter);
    for (const size_t index : order) {
        const TDAChange& change = ADelta.Changes[index];
        try {
            switch (change.ChangeType) {
            case TDAChangeType::Insert: {
                int64_t rowId = InsertStored(FDb, table, account, change.NewValues, false);
                result.Rows[index] = ReadStoredRow(FDb, table, account, rowId);
                break;
            }
            case TDAChangeType::Update: {
                // The old values find the row within the account, so a row of another account
                // cannot be reached by sending its id.
                const int64_t rowId = FindStored(FDb, table, account, change.OldValues);
                UpdateStored(FDb, table, account, rowId, change.NewValues);
                result.Rows[index] = ReadStoredRow(FDb, table, account, rowId);
                break;
            }
            case TDAChangeType::Delete: {
                int64_t rowId = FindStored(FDb, table, account, change.OldValues);
                DeleteStored(FDb, table, account, rowId);
                break;
            }
            }
        } catch (const EBackendDatabaseError& e) {
            // Returning before the commit undoes the changes already applied, so the client gets
            // either all of its delta stored or a refusal that names the change at fault.
            return RefusedDelta(change.RecId, e.Message()); // the transaction rolls back
        }
    }
    // Has to come before the commit, so that the nonces and the rows reach the disk together.
    const uint64_t seenThrough = StoreSeenMessages();
    transaction.Commit();
    // Only after the commit: if it failed, messages marked too early would count as stored
    // although they are not.
    FSeen->OnDisk(seenThrough);
    return result;
}

bool TBackendDatabase::HasAccounts() {
    return QueryInt(R"(SELECT EXISTS (SELECT 1 FROM "Account"))") != 0;
}

int64_t TBackendDatabase::AddAccount(const std::string& ADescription, const std::string& AContactName,
                                     const std::string& AContactEmail) {
    std::lock_guard lock(FLock);
    TStatement insert(
        FDb,
        R"(INSERT INTO "Account" ("Description", "CompanyName", "ContactName", "ContactEmail") VALUES (?, ?, ?, ?))");
    insert.BindText(1, ADescription);
    // The description is also stored as the company name, so the same text is bound twice.
    insert.BindText(2, ADescription);
    insert.BindText(3, AContactName);
    insert.BindText(4, AContactEmail);
    insert.Step();
    // Read while the lock is still held: an insert by another thread on this connection would
    // replace the value.
    return sqlite3_last_insert_rowid(FDb);
}

int64_t TBackendDatabase::AddUser(int64_t AAccountId, const std::string& AUserName, const std::string& AEmail,
                                  const std::string& APasswordSalt, const std::string& APasswordHash,
                                  int AIterations, bool AIsAdministrator) {
    std::lock_guard lock(FLock);
    TStatement insert(FDb, R"(INSERT INTO "User" ("AccountId", "UserName", "Email", "PasswordSalt",
                              "PasswordHash", "PasswordIterations", "IsAdministrator") VALUES (?, ?, ?, ?, ?, ?, ?))");
    insert.BindInt(1, AAccountId);
    insert.BindText(2, AUserName);
    // An address that is not given is stored as null, which equals nothing, so FindUser cannot
    // find this user by an empty address.
    if (AEmail.empty())
        insert.BindNull(3);
    else
        insert.BindText(3, AEmail);
    insert.BindBlob(4, APasswordSalt);
    insert.BindBlob(5, APasswordHash);
    insert.BindInt(6, AIterations);
    insert.BindInt(7, AIsAdministrator ? 1 : 0);
    insert.Step();
    return sqlite3_last_insert_rowid(FDb);
}

int64_t TBackendDatabase::AddCustomer(int64_t AAccountId, const std::string& AName) {
    std::lock_guard lock(FLock);
    TStatement insert(FDb, R"(INSERT INTO "Customer" ("AccountId", "Name") VALUES (?, ?))");
    insert.BindInt(1, AAccountId);
    insert.BindText(2, AName);
    insert.Step();
    return sqlite3_last_insert_rowid(FDb);
}

std::optional<TBackendUser> TBackendDatabase::FindUser(const std::string& ANameOrEmail) {
    TReader reader(*this);
    TStatement select(reader.Connection(),
                      R"(SELECT "Id", "AccountId", "PasswordSalt", "PasswordHash", "PasswordIterations"
                              FROM "User" WHERE "UserName" = ?1 OR "Email" = ?1
                              ORDER BY ("UserName" = ?1) DESC LIMIT 1)");
    // The text stands in three places as ?1 and is bound once. If it is the user name of one user
    // and the address of another, the ordering puts the user name first, so that user is the one
    // returned.
    select.BindText(1, ANameOrEmail);
    if (!select.Step())
        return std::nullopt;
    return TBackendUser{select.Int(0), select.Int(1), select.Bytes(2), select.Bytes(3),
                        static_cast<int>(select.Int(4))};
}

std::optional<TBackendUser> TBackendDatabase::FindAccountUser(int64_t AAccountId, const std::string& ANameOrEmail) {
    TReader reader(*this);
    TStatement select(reader.Connection(),
                      R"(SELECT "Id", "AccountId", "PasswordSalt", "PasswordHash", "PasswordIterations"
                              FROM "User" WHERE "AccountId" = ?2 AND ("UserName" = ?1 OR "Email" = ?1)
                              ORDER BY ("UserName" = ?1) DESC LIMIT 1)");
    // The same rule as in FindUser, but within one account: a user of another account with this
    // name or address is not found.
    select.BindText(1, ANameOrEmail);
    select.BindInt(2, AAccountId);
    if (!select.Step())
        return std::nullopt;
    return TBackendUser{select.Int(0), select.Int(1), select.Bytes(2), select.Bytes(3),
                        static_cast<int>(select.Int(4))};
}

void TBackendDatabase::AddSession(int64_t AUserId, const std::string& ATokenHash, int64_t ACreatedAtSeconds) {
    std::lock_guard lock(FLock);
    TStatement insert(*FWriter,
                      R"(INSERT INTO "UserSession" ("UserId", "TokenHash", "CreatedAt") VALUES (?, ?, ?))");
    insert.BindInt(1, AUserId);
    insert.BindBlob(2, ATokenHash);
    insert.BindInt(3, ACreatedAtSeconds);
    insert.Step();
}

std::optional<int64_t> TBackendDatabase::SessionAccount(const std::string& ATokenHash,
                                                        int64_t ANotBeforeSeconds) {
    const std::optional<TBackendSession> session = FindSession(ATokenHash);
    // A session created exactly at the limit still counts: with a limit of 1000, one from 1000 is
    // valid and one from 999 is not. PurgeSessions deletes by the same boundary.
    if (!session || session->CreatedAtSeconds < ANotBeforeSeconds)
        return std::nullopt;
    return session->AccountId;
}

std::optional<TBackendSession> TBackendDatabase::FindSession(const std::string& ATokenHash) {
    TReader reader(*this);
    TStatement select(
        reader.Connection(),
        R"(SELECT s."UserId", u."AccountId", s."CreatedAt", u."IsAdministrator" FROM "UserSession" s
                              JOIN "User" u ON u."Id" = s."UserId" WHERE s."TokenHash" = ?)");
    // The age is not checked here but returned, so a caller has to compare it with the lifetime as
    // SessionAccount does. Because of the join, a session whose user no longer exists is not
    // found.
    select.BindBlob(1, ATokenHash);
    if (!select.Step())
        return std::nullopt;
    return TBackendSession{select.Int(0), select.Int(1), select.Int(2), select.Int(3) != 0};
}

std::optional<TBackendUserRecord> TBackendDatabase::ReadUser(int64_t AUserId) {
    TReader reader(*this);
    TStatement select(
        reader.Connection(),
        R"(SELECT "Id", "AccountId", "UserName", "Email", "FirstName", "Surname", "IsAdministrator",
                                "IsActive", "IsInternal", "IsTempPassword" FROM "User" WHERE "Id" = ?)");
    select.BindInt(1, AUserId);
    if (!select.Step())
        return std::nullopt;
    // The column numbers below follow the order of the SELECT list, so a column added there shifts
    // the ones after it. The password's salt and hash are not read.
    TBackendUserRecord user;
    user.Id = select.Int(0);
    user.AccountId = select.Int(1);
    user.UserName = select.Text(2);
    user.Email = select.Text(3);
    user.FirstName = select.Text(4);
    user.Surname = select.Text(5);
    user.IsAdministrator = select.Int(6) != 0;
    user.IsActive = select.Int(7) != 0;
    user.IsInternal = select.Int(8) != 0;
    user.IsTempPassword = select.Int(9) != 0;
    return user;
}

void TBackendDatabase::AddPreAuthToken(int64_t AUserId, const std::string& ATokenHash,
                                       int64_t ACreatedAtSeconds) {
    std::lock_guard lock(FLock);
    TStatement insert(*FWriter,
                      R"(INSERT INTO "PreAuthToken" ("TokenHash", "UserId", "CreatedAt") VALUES (?, ?, ?))");
    // The hash is the table's primary key, so storing the same token a second time fails.
    insert.BindBlob(1, ATokenHash);
    insert.BindInt(2, AUserId);
    insert.BindInt(3, ACreatedAtSeconds);
    insert.Step();
}

std::optional<int64_t> TBackendDatabase::TakePreAuthToken(const std::string& ATokenHash,
                                                          int64_t ANotBeforeSeconds) {
    std::lock_guard lock(FLock);
    // Deleted by the statement that reads it, so two requests with one token cannot both have it.
    TStatement take(*FWriter,
                    R"(DELETE FROM "PreAuthToken" WHERE "TokenHash" = ? RETURNING "UserId", "CreatedAt")");
    take.BindBlob(1, ATokenHash);
    if (!take.Step())
        return std::nullopt;
    const int64_t userId = take.Int(0);
    const int64_t createdAt = take.Int(1);
    // The statement completes (and so deletes) before the answer is given.
    while (take.Step()) {
    }
    // By now the token is deleted, so one that is too old is used up as well and cannot be tried
    // again.
    if (createdAt < ANotBeforeSeconds)
        return std::nullopt;
    return userId;
}

int64_t TBackendDatabase::PurgePreAuthTokens(int64_t ANotBeforeSeconds) {
    std::lock_guard lock(FLock);
    TStatement remove(*FWriter, R"(DELETE FROM "PreAuthToken" WHERE "CreatedAt" < ?)");
    remove.BindInt(1, ANotBeforeSeconds);
    remove.Step();
    // The count belongs to the connection's latest change, so it is read before the lock is
    // released.
    return sqlite3_changes64(FDb);
}

int64_t TBackendDatabase::PurgeSessions(int64_t ANotBeforeSeconds) {
    std::lock_guard lock(FLock);
    TStatement remove(*FWriter, R"(DELETE FROM "UserSession" WHERE "CreatedAt" < ?)");
    // Sessions older than the limit go and one created exactly at it stays, in line with the check
    // in SessionAccount.
    remove.BindInt(1, ANotBeforeSeconds);
    remove.Step();
    return sqlite3_changes64(FDb);
}

bool TBackendDatabase::Remember(std::string_view ANonce, int64_t ASentAtMs, int64_t AOldestMs) {
    // FLock is not taken here, so a nonce can be recorded while a delta holds the write
    // connection. Those not yet on disk are picked up by the next StoreSeenMessages.
    return FSeen->Remember(ANonce, ASentAtMs, AOldestMs);
}

} // namespace vardell
