#pragma once
// The binary table stream: a schema (field names, types and sizes in the server's order)
// followed by the rows, with nulls and blobs. Versioned; used by the data service's answers
// and by the briefcase file.

#include "remoting/BinaryStream.h"
#include "remoting/DataTypes.h"

#include <string>
#include <string_view>

namespace vardell {

constexpr uint16_t cTableStreamVersion = 1;

// Writes ATable. A value that does not fit its field's type raises ERemotingFormatError, as
// does a row whose length differs from the schema's.
void WriteTableData(TBinWriter& AWriter, const TDATableData& ATable);
std::string EncodeTableData(const TDATableData& ATable);

// Reads what WriteTableData wrote; anything else raises ERemotingFormatError.
TDATableData ReadTableData(TBinReader& AReader);
TDATableData DecodeTableData(std::string_view ABytes); // the whole of ABytes

// The pieces, for the delta and parameter forms.
void WriteSchema(TBinWriter& AWriter, const TDASchema& ASchema);
TDASchema ReadSchema(TBinReader& AReader);
void WriteValue(TBinWriter& AWriter, TDAFieldType AType, const TDAValue& AValue);
TDAValue ReadValue(TBinReader& AReader, TDAFieldType AType);
// A row of ASchema: a null bitmap, then the values that are not null.
void WriteRow(TBinWriter& AWriter, const TDASchema& ASchema, const TDARow& ARow);
TDARow ReadRow(TBinReader& AReader, const TDASchema& ASchema);

} // namespace vardell
