#pragma once
// The back end's own description of what it serves: the server tables with their storage
// (one SQLite table per row shape), their fixed filters and the parameters each accepts; and
// the named unique indexes and references of the storage tables. Table and column names in
// SQL text come from these lists and the row shapes only.

#include "remoting/TableShapes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vardell {

// How a fetch parameter selects rows.
enum class TServerParamKind {
    Account,          // the session's account (another existing account is refused)
    Equal,            // column = value; a Null value matches no rows
    LastDateModified, // rows changed after the value (UTC, with the row's and the parameter's bias)
    DateBias,         // the parameter's bias for LastDateModified, or an input only
    SearchText,       // ItemCode or Description contains the text (case-insensitive)
};

struct TServerParam {
    const char* Name;
    TServerParamKind Kind;
    const char* Column = nullptr; // Equal: the storage column
};

struct TServerFixedValue {
    const char* Column;
    int64_t Value;
};

// How a served field gets its value when it is not the storage column of its name.
enum class TServerFieldKind {
    Account, // the session's account
    Value,   // a fixed integer
    Lookup,  // a column of the account's row of another storage table that matches the row
};

// A served field that is not the storage column of its name. A Lookup field is never
// written: inserts and updates leave its column alone, and it is Null when the account has
// no matching row.
struct TServerField {
    const char* Field;
    TServerFieldKind Kind;
    int64_t Value = 0;                  // Value
    const char* LookupTable = nullptr;  // Lookup: the storage table read
    const char* LookupColumn = nullptr; // the column served
    const char* LookupKey = nullptr;    // its column that must equal the row's column RowColumn
    const char* RowColumn = nullptr;
};

// A field whose value must name a part that the account reaches (one of the parts its
// "PartMaster" fetch serves) of the part type PartType; a row that names none is refused with
// Refusal.
struct TServerPartOfType {
    const char* Field = nullptr; // none when null
    int64_t PartType = 0;
    const char* Refusal = nullptr;
};

struct TServerTable {
    const char* Name;
    const TDAShape* Shape; // its rows' shape, and their storage: the SQLite table named after it
    std::vector<TServerFixedValue> Fixed;
    std::vector<TServerParam> Params;
    bool Shared = false;   // every account reads every row (no account column filter)
    bool ReadOnly = false; // updates are refused
    // Served from the rows of another storage than Shape's (then always read-only): a field of
    // Shape comes from the column of its name there, or is Null when there is none. The
    // fixed values and parameters select rows of that storage.
    const TDAShape* Storage = nullptr;
    // The fields served otherwise than from the column of their name.
    std::vector<TServerField> Fields = {};
    // Changes need an administrator of the account.
    bool AdminWrites = false;
    // Only an administrator of the account reads its rows. Other users read none; they may
    // insert rows, but change or delete none (they cannot have read them).
    bool AdminReads = false;
    TServerPartOfType PartOfType = {};
};

// A unique index of a storage table, with the name the refusal texts carry. On a table of row
// shapes the index also takes the owning account, so every account has its own values.
struct TServerUniqueIndex {
    const char* Name;
    const char* Table;
    std::vector<const char*> Columns;
};

// A reference of a child table's column to a parent's "Id". An insert or update of a child
// must name a parent of its own account (or none: Null or an id below 1); a delete of a parent
// that a child of the account still refers to is refused unless the reference says otherwise.
struct TServerReference {
    const char* Name;
    const char* ChildTable;
    const char* ChildColumn;
    const char* ParentTable;
    bool RestrictsDelete = true;
};

const std::vector<TServerTable>& ServerTables();
// The storage table whose rows ATable serves.
inline const TDAShape& StorageOf(const TServerTable& ATable) {
    return ATable.Storage != nullptr ? *ATable.Storage : *ATable.Shape;
}
// How ATable serves the field AField, or nullptr when it is the storage column of its name.
const TServerField* FindServerField(const TServerTable& ATable, std::string_view AField);
// The server table named AName (compared without regard to case), or nullptr.
const TServerTable* FindServerTable(std::string_view AName);
// The accepted parameter named AName (compared without regard to case), or nullptr.
const TServerParam* FindServerParam(const TServerTable& ATable, std::string_view AName);

// The storage table of the accounts' customers, which is not a row shape: its "AccountId"
// is the owning account.
inline constexpr const char* cCustomerTable = "Customer";

const std::vector<TServerUniqueIndex>& ServerUniqueIndexes();
const std::vector<TServerReference>& ServerReferences();

} // namespace vardell

namespace vardell {

// A row of the server table (or row shape) ATableName with the named fields set and every
// other field Null; a name that is not a field raises EkwDeveloperException. For the seed
// and tests.
TDARow MakeShapeRow(std::string_view ATableName,
                    std::initializer_list<std::pair<std::string_view, TDAValue>> AValues);

} // namespace vardell
