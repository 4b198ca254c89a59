#pragma once
// The pending changes of one table as the client posts them: inserts, updates with their
// original values, and deletes; and the back end's answer to them.

#include "remoting/BinaryStream.h"
#include "remoting/DataTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

// Stored as a byte on the wire; never reorder.
enum class TDAChangeType : uint8_t { Insert = 0, Update = 1, Delete = 2 };

struct TDAChange {
    // The client's own number for the change; the answer names changes by it.
    int32_t RecId = 0;
    TDAChangeType ChangeType = TDAChangeType::Insert;
    // The row as it was when it was fetched (updates and deletes; empty for inserts).
    TDARow OldValues;
    // The row as the client wants it (inserts and updates; empty for deletes).
    TDARow NewValues;
    friend bool operator==(const TDAChange&, const TDAChange&) = default;
};

struct TDADelta {
    std::string TableName;
    // The table's schema as the client has it (from the fetch): every row of the changes
    // has one value per field of it.
    TDASchema Schema;
    std::vector<TDAChange> Changes;
    friend bool operator==(const TDADelta&, const TDADelta&) = default;
};

// What the back end did with a delta. Either every change was stored (Refused is false and
// Rows holds, per change in order, the row as stored - an insert's new "Id" included; an
// empty row for a delete), or none was (Refused is true, RefusedRecId names the change the
// server refused and RefusalText is the server's reason; Rows is empty).
struct TDADeltaResult {
    bool Refused = false;
    int32_t RefusedRecId = 0;
    std::string RefusalText;
    std::vector<TDARow> Rows;
    friend bool operator==(const TDADeltaResult&, const TDADeltaResult&) = default;
};

std::string EncodeDelta(const TDADelta& ADelta);
TDADelta DecodeDelta(std::string_view ABytes); // ERemotingFormatError unless well formed

std::string EncodeDeltaResult(const TDADeltaResult& AResult, const TDASchema& ASchema);
TDADeltaResult DecodeDeltaResult(std::string_view ABytes, const TDASchema& ASchema);

} // namespace vardell
