#include "remoting/Delta.h"

#include "remoting/RemotingRaise.h"
#include "remoting/TableStreamer.h"

#include <limits>

namespace vardell {

// Delta: the table name, the schema, the change count, then per change its RecId (i32), its
// change type (u8), the original row (updates and deletes) and the new row (inserts and
// updates), each a row of the schema.
//
// Result: the Refused flag; when refused the refused RecId (i32) and the server's text;
// otherwise the row count and per row a presence byte (0 for a delete's empty row) followed,
// when present, by a row of the schema.

namespace {

constexpr uint8_t cChangeTypeCount = 3;

bool HasOldValues(TDAChangeType AType) noexcept {
    return AType == TDAChangeType::Update || AType == TDAChangeType::Delete;
}

bool HasNewValues(TDAChangeType AType) noexcept {
    return AType == TDAChangeType::Insert || AType == TDAChangeType::Update;
}

uint32_t CheckedCount(size_t ACount) {
    if (ACount > std::numeric_limits<uint32_t>::max())
        RaiseRemotingFormatError("Too many items to encode.");
    return static_cast<uint32_t>(ACount);
}

} // namespace

std::string EncodeDelta(const TDADelta& ADelta) {
    TBinWriter writer;
    writer.WriteString(ADelta.TableName);
    WriteSchema(writer, ADelta.Schema);
    writer.WriteU32(CheckedCount(ADelta.Changes.size()));
    for (const TDAChange& change : ADelta.Changes) {
        const auto type = static_cast<uint8_t>(change.ChangeType);
        if (type >= cChangeTypeCount)
            RaiseRemotingFormatError("A change has an unknown change type.");
        // A row the change type does not carry would be lost on the way: refuse it.
        if (!HasOldValues(change.ChangeType) && !change.OldValues.empty())
            RaiseRemotingFormatError("An insert carries original values.");
        if (!HasNewValues(change.ChangeType) && !change.NewValues.empty())
            RaiseRemotingFormatError("A delete carries new values.");
        writer.WriteI32(change.RecId);
        writer.WriteU8(type);
        if (HasOldValues(change.ChangeType))
            WriteRow(writer, ADelta.Schema, change.OldValues);
        if (HasNewValues(change.ChangeType))
            WriteRow(writer, ADelta.Schema, change.NewValues);
    }
    return writer.TakeBytes();
}

TDADelta DecodeDelta(std::string_view ABytes) {
    TBinReader reader(ABytes);
    TDADelta delta;
    delta.TableName = reader.ReadString();
    delta.Schema = ReadSchema(reader);
    // RecId and change type, at least.
    const uint32_t count = reader.ReadCount(5);
    delta.Changes.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        TDAChange change;
        change.RecId = reader.ReadI32();
        const uint8_t type = reader.ReadU8();
        if (type >= cChangeTypeCount)
            RaiseRemotingFormatError("Unknown change type " + std::to_string(type) + ".");
        change.ChangeType = static_cast<TDAChangeType>(type);
        if (HasOldValues(change.ChangeType))
            change.OldValues = ReadRow(reader, delta.Schema);
        if (HasNewValues(change.ChangeType))
            change.NewValues = ReadRow(reader, delta.Schema);
        delta.Changes.push_back(std::move(change));
    }
    reader.ExpectEnd();
    return delta;
}

std::string EncodeDeltaResult(const TDADeltaResult& AResult, const TDASchema& ASchema) {
    TBinWriter writer;
    writer.WriteBool(AResult.Refused);
    if (AResult.Refused) {
        if (!AResult.Rows.empty())
            RaiseRemotingFormatError("A refused delta's result carries rows.");
        writer.WriteI32(AResult.RefusedRecId);
        writer.WriteString(AResult.RefusalText);
        return writer.TakeBytes();
    }
    writer.WriteU32(CheckedCount(AResult.Rows.size()));
    for (const TDARow& row : AResult.Rows) {
        writer.WriteBool(!row.empty());
        if (!row.empty())
            WriteRow(writer, ASchema, row);
    }
    return writer.TakeBytes();
}

TDADeltaResult DecodeDeltaResult(std::string_view ABytes, const TDASchema& ASchema) {
    TBinReader reader(ABytes);
    TDADeltaResult result;
    result.Refused = reader.ReadBool();
    if (result.Refused) {
        result.RefusedRecId = reader.ReadI32();
        result.RefusalText = reader.ReadString();
    } else {
        const uint32_t count = reader.ReadCount(1); // the presence byte
        result.Rows.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const bool present = reader.ReadBool();
            // A schema without fields has only the empty row, which is written as absent.
            if (present && ASchema.Fields.empty())
                RaiseRemotingFormatError("A row of a schema without fields.");
            result.Rows.push_back(present ? ReadRow(reader, ASchema) : TDARow{});
        }
    }
    reader.ExpectEnd();
    return result;
}

} // namespace vardell
