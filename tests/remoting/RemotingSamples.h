/*
 * Builds small tables, a delta, its result and a fetch request with edge values in them, for tests
 * that encode and decode the formats. The schema and the table are the base: the delta and its
 * result copy rows from the table by index, so a change to the order of its rows or fields changes
 * them too. Each call builds a new value, which a test may alter freely.
 */
#pragma once
// Small sample values of the wire format, shared by the remoting tests.

#include "core/DateTime.h"
#include "remoting/DataTypes.h"
#include "remoting/Delta.h"
#include "remoting/Message.h"

#include <cstdint>
#include <limits>
#include <string>

namespace vardell::samples {

// A field of every type, with nine fields so the null bitmap takes two bytes.
inline TDASchema EveryTypeSchema() {
    return TDASchema{{
        {"Id", TDAFieldType::Integer, 0},
        {"Name", TDAFieldType::WideString, 100},
        {"Code", TDAFieldType::String, 20},
        {"IsActive", TDAFieldType::Boolean, 0},
        {"Weight", TDAFieldType::Float, 0},
        {"Modified", TDAFieldType::DateTime, 0},
        {"Picture", TDAFieldType::Blob, 0},
        {"Notes", TDAFieldType::WideString, 0},
        {"SortOrder", TDAFieldType::Integer, 0},
    }};
}

inline std::string BlobWithZeros() {
    // The length is given because the bytes start with a zero, where a plain literal would end: 00
    // 01 FF 00, then img, then 00 make 8.
    return std::string("\0\x01\xFF\0img\0", 8);
}

inline TDATableData EveryTypeTable() {
    TDATableData table;
    table.TableName = "Sample";
    table.Schema = EveryTypeSchema();
    table.Rows.push_back(
        {TDAValue::Integer(std::numeric_limits<int32_t>::max()), TDAValue::Text("Pane \xC3\xA9"),
         TDAValue::Text("A1"), TDAValue::Boolean(true), TDAValue::Float(-12.375),
         TDAValue::DateTime(EncodeDateTime(2024, 2, 29, 23, 59, 58, 999)), TDAValue::Text(BlobWithZeros()),
         TDAValue::Text(""), TDAValue::Integer(std::numeric_limits<int32_t>::min())});
    // Every value null.
    table.Rows.push_back(TDARow(table.Schema.Fields.size()));
    // An empty Name beside a null Code and a null Notes: a decoder must keep empty text and null
    // apart.
    table.Rows.push_back({TDAValue::Integer(0), TDAValue::Text(""), TDAValue::Null(),
                          TDAValue::Boolean(false), TDAValue::Float(0.1),
                          TDAValue::DateTime(EncodeDateTime(1899, 12, 30)), TDAValue::Text(""),
                          TDAValue::Null(), TDAValue::Integer(-1)});
    return table;
}

inline TDADelta SampleDelta() {
    TDADelta delta;
    delta.TableName = "Sample";
    delta.Schema = EveryTypeSchema();
    const TDATableData table = EveryTypeTable();
    TDARow inserted = table.Rows[2];
    inserted[0] = TDAValue::Null(); // the server gives the Id
    // An insert has no row before the change, a delete none after it, an update both; EncodeDelta
    // refuses other pairings.
    delta.Changes.push_back({-1, TDAChangeType::Insert, {}, inserted});
    TDARow changed = table.Rows[0];
    changed[1] = TDAValue::Text("Renamed");
    delta.Changes.push_back({2, TDAChangeType::Update, table.Rows[0], changed});
    delta.Changes.push_back({3, TDAChangeType::Delete, table.Rows[1], {}});
    return delta;
}

inline TDADeltaResult SampleDeltaResult() {
    const TDATableData table = EveryTypeTable();
    TDADeltaResult result;
    // One row for each change of SampleDelta, in its order, with an empty row for the delete. The
    // rows are picked from the table, not worked out from the delta.
    result.Rows = {table.Rows[2], table.Rows[0], TDARow{}};
    return result;
}

inline TGetDataRequest SampleGetDataRequest() {
    TGetDataRequest request;
    request.TableName = "PartMaster";
    request.Params = {
        {"AccountId", TDAFieldType::Integer, TDAValue::Integer(42)},
        {"LastDateModified", TDAFieldType::DateTime, TDAValue::Null()},
        {"Since", TDAFieldType::DateTime, TDAValue::DateTime(EncodeDateTime(2023, 7, 1, 8, 30))},
        {"Code", TDAFieldType::WideString, TDAValue::Text("")},
        {"Active", TDAFieldType::Boolean, TDAValue::Boolean(true)},
        {"Ratio", TDAFieldType::Float, TDAValue::Float(2.5)},
        {"Data", TDAFieldType::Blob, TDAValue::Text(BlobWithZeros())},
    };
    return request;
}

} // namespace vardell::samples
