/*
 * Turns tables, schemas, rows and single values into a binary stream and back. A table is written
 * as version, name, schema, row count and rows; a row carries no type tags, so its bytes can only
 * be read with the schema it was written with. Both ways of writing a row meet in WriteRowCells,
 * while reading builds either a TDARow or cells added straight to a TDARowList. The writing and
 * reading switches mirror each other, so a change to one encoding has to be made on both sides.
 * Errors are raised midway, and a writer passed in keeps what was already written.
 */
#include "remoting/TableStreamer.h"

#include "remoting/RemotingRaise.h"

#include <limits>

namespace vardell {

namespace {

// The smallest encoded field: an empty name (4), the type (1) and the size (4).
constexpr size_t cMinFieldSize = 9;
// The null bitmaps of rows up to this many bytes are built without an allocation.
constexpr size_t cMaxBitmapOnStack = 32;

// Rounds up to whole bytes: 0 fields take 0 bytes, 8 take 1 and 9 take 2.
size_t BitmapSize(size_t AFieldCount) noexcept {
    return (AFieldCount + 7) / 8;
}

TDAFieldType ReadFieldType(TBinReader& AReader) {
    const uint8_t tag = AReader.ReadU8();
    // Checked before the cast, so an unknown tag never becomes a TDAFieldType that later switches
    // have no case for.
    if (tag >= cDAFieldTypeCount)
        RaiseRemotingFormatError("Unknown field type " + std::to_string(tag) + ".");
    return static_cast<TDAFieldType>(tag);
}

} // namespace

void WriteSchema(TBinWriter& AWriter, const TDASchema& ASchema) {
    // The count is stored in 32 bits; without this check a larger one would be cut short by the
    // cast and no longer match the fields that follow.
    if (ASchema.Fields.size() > std::numeric_limits<uint32_t>::max())
        RaiseRemotingFormatError("The schema has too many fields.");
    AWriter.WriteU32(static_cast<uint32_t>(ASchema.Fields.size()));
    for (const TDAField& field : ASchema.Fields) {
        if (static_cast<int>(field.Type) >= cDAFieldTypeCount)
            RaiseRemotingFormatError("The field \"" + field.Name + "\" has an unknown type.");
        if (field.Size < 0)
            RaiseRemotingFormatError("The field \"" + field.Name + "\" has a negative size.");
        AWriter.WriteString(field.Name);
        // The enumerator's number itself is stored, so reordering TDAFieldType changes the meaning
        // of streams already written.
        AWriter.WriteU8(static_cast<uint8_t>(field.Type));
        AWriter.WriteI32(field.Size);
    }
}

TDASchema ReadSchema(TBinReader& AReader) {
    TDASchema schema;
    const uint32_t count = AReader.ReadCount(cMinFieldSize);
    schema.Fields.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        TDAField field;
        field.Name = AReader.ReadString();
        field.Type = ReadFieldType(AReader);
        field.Size = AReader.ReadI32();
        if (field.Size < 0)
            RaiseRemotingFormatError("A field has a negative size.");
        schema.Fields.push_back(std::move(field));
    }
    return schema;
}

// A null has no encoding here and is refused; the caller has to record it elsewhere, as rows do in
// their bitmap.
void WriteValue(TBinWriter& AWriter, TDAFieldType AType, const TDAValue& AValue) {
    if (AValue.IsNull() || !AValue.FitsType(AType))
        RaiseRemotingFormatError(std::string("A value does not fit a field of type ") +
                                 DAFieldTypeName(AType) + ".");
    switch (AType) {
    case TDAFieldType::Integer:
        AWriter.WriteI32(static_cast<int32_t>(AValue.AsInteger()));
        return;
    // The three types share one encoding, so the bytes do not tell them apart; only the field's
    // type does.
    case TDAFieldType::WideString:
    case TDAFieldType::String:
    case TDAFieldType::Blob:
        AWriter.WriteString(AValue.AsText());
        return;
    case TDAFieldType::Boolean:
        AWriter.WriteBool(AValue.AsBoolean());
        return;
    case TDAFieldType::Float:
        AWriter.WriteDouble(AValue.AsFloat());
        return;
    case TDAFieldType::DateTime:
        // The count is in TDateTime's own ticks and ReadValue takes it as milliseconds, so the two
        // sides agree only while TDateTime ticks in milliseconds.
        AWriter.WriteI64(AValue.AsDateTime().time_since_epoch().count());
        return;
    }
    // Reached when AType holds a number that matches none of the cases.
    RaiseRemotingFormatError("Unknown field type.");
}

// AType must be the type the value was written with, and the value must not be null: the reader
// moves on by that type's width, so a wrong type also misplaces everything after it.
TDAValue ReadValue(TBinReader& AReader, TDAFieldType AType) {
    switch (AType) {
    case TDAFieldType::Integer:
        return TDAValue::Integer(AReader.ReadI32());
    case TDAFieldType::WideString:
    case TDAFieldType::String:
    case TDAFieldType::Blob:
        return TDAValue::Text(AReader.ReadString());
    case TDAFieldType::Boolean:
        return TDAValue::Boolean(AReader.ReadBool());
    case TDAFieldType::Float:
        return TDAValue::Float(AReader.ReadDouble());
    case TDAFieldType::DateTime:
        return TDAValue::DateTime(TDateTime{std::chrono::milliseconds{AReader.ReadI64()}});
    }
    RaiseRemotingFormatError("Unknown field type.");
}

namespace {

// Writes a row given as the views of its values (ACells), checked whole before anything of it
// is written.
void WriteRowCells(TBinWriter& AWriter, const TDASchema& ASchema, const std::vector<TDACellView>& ACells) {
    const size_t count = ASchema.Fields.size();
    // Comes first because the loops below index the cells and the fields with the same number.
    if (ACells.size() != count)
        RaiseRemotingFormatError("A row has " + std::to_string(ACells.size()) + " values for " +
                                 std::to_string(count) + " fields.");
    char bitmap[cMaxBitmapOnStack] = {};
    std::string largeBitmap;
    char* bits = bitmap;
    // 32 bytes hold the bits of 256 fields; a row of 257 needs 33 bytes and moves to the string.
    if (BitmapSize(count) > sizeof bitmap) {
        largeBitmap.assign(BitmapSize(count), '\0');
        bits = largeBitmap.data();
    }
    // The first pass fills the bitmap and checks the types, writing nothing. Field i has bit i % 8
    // of byte i / 8, lowest bit first: a null in field 10 sets bit 2 of byte 1.
    for (size_t i = 0; i < count; ++i) {
        if (ACells[i].Kind == TDAValueKind::Null)
            bits[i / 8] = static_cast<char>(static_cast<uint8_t>(bits[i / 8]) | (1u << (i % 8)));
        else if (!ACells[i].FitsType(ASchema.Fields[i].Type))
            RaiseRemotingFormatError("The value of \"" + ASchema.Fields[i].Name +
                                     "\" does not fit its type " + DAFieldTypeName(ASchema.Fields[i].Type) +
                                     ".");
    }
    AWriter.WriteRaw(std::string_view(bits, BitmapSize(count)));
    for (size_t i = 0; i < count; ++i) {
        const TDACellView& cell = ACells[i];
        // The encoding is chosen by the cell's kind, but the readers choose by the field's type.
        // They agree only as long as FitsType accepts a kind just for types that are encoded the
        // same way.
        switch (cell.Kind) {
        case TDAValueKind::Null:
            break;
        case TDAValueKind::Integer:
            AWriter.WriteI32(static_cast<int32_t>(cell.Integer));
            break;
        case TDAValueKind::Text:
            AWriter.WriteString(cell.Text);
            break;
        case TDAValueKind::Boolean:
            AWriter.WriteBool(cell.Integer != 0);
            break;
        case TDAValueKind::Float:
            AWriter.WriteDouble(cell.Float);
            break;
        case TDAValueKind::DateTime:
            AWriter.WriteI64(cell.Integer);
            break;
        }
    }
}

} // namespace

// Goes through views so that a TDARow gets the same checks and the same bytes as a row of a
// TDATableData.
void WriteRow(TBinWriter& AWriter, const TDASchema& ASchema, const TDARow& ARow) {
    std::vector<TDACellView> cells;
    cells.reserve(ARow.size());
    for (const TDAValue& value : ARow)
        cells.push_back(ViewOf(value));
    WriteRowCells(AWriter, ASchema, cells);
}

namespace {

// Reads the null bitmap of a row of ACount fields.
std::string_view ReadBitmap(TBinReader& AReader, size_t ACount) {
    // A view, not a copy: the bytes behind it must stay in place until the row's last field is
    // read.
    const std::string_view bitmap = AReader.ReadRaw(BitmapSize(ACount));
    // Bits past the last field must be clear, so every row has exactly one encoding.
    if (ACount % 8 != 0) {
        // For 10 fields the last byte uses bits 0 and 1, and the shift by 2 gives the mask 0xFC
        // for the other six. The condition above also keeps back() from being called on the empty
        // bitmap of a row without fields.
        const auto padding = static_cast<uint8_t>(0xFFu << (ACount % 8));
        if ((static_cast<uint8_t>(bitmap.back()) & padding) != 0)
            RaiseRemotingFormatError("A row's null bitmap has bits set past its fields.");
    }
    return bitmap;
}

bool IsNullBit(std::string_view ABitmap, size_t AField) noexcept {
    return (static_cast<uint8_t>(ABitmap[AField / 8]) >> (AField % 8)) & 1u;
}

// Reads a row of ASchema straight into ARows.
void ReadRowInto(TBinReader& AReader, const TDASchema& ASchema, TDARowList& ARows) {
    const size_t count = ASchema.Fields.size();
    const std::string_view bitmap = ReadBitmap(AReader, count);
    // The row is opened with its field count, and each pass of the loop then adds the cell of one
    // field, in schema order. An error midway leaves the row incomplete in ARows.
    ARows.BeginRow(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        if (IsNullBit(bitmap, i)) {
            ARows.AddNull();
            continue;
        }
        switch (ASchema.Fields[i].Type) {
        case TDAFieldType::Integer:
            ARows.AddInteger(AReader.ReadI32());
            break;
        case TDAFieldType::WideString:
        case TDAFieldType::String:
        case TDAFieldType::Blob: {
            // Reads the length and the bytes itself to hand them on without a temporary string, so
            // it depends on WriteString storing a 32-bit length before the text.
            const uint32_t length = AReader.ReadU32();
            ARows.AddText(AReader.ReadRaw(length));
            break;
        }
        case TDAFieldType::Boolean:
            ARows.AddBoolean(AReader.ReadBool());
            break;
        case TDAFieldType::Float:
            ARows.AddFloat(AReader.ReadDouble());
            break;
        case TDAFieldType::DateTime:
            ARows.AddDateTime(AReader.ReadI64());
            break;
        }
    }
}

} // namespace

// Takes the whole bitmap first, then one value for each clear bit; a null field uses no further
// bytes.
TDARow ReadRow(TBinReader& AReader, const TDASchema& ASchema) {
    const size_t count = ASchema.Fields.size();
    const std::string_view bitmap = ReadBitmap(AReader, count);
    TDARow row;
    row.reserve(count);
    for (size_t i = 0; i < count; ++i)
        row.push_back(IsNullBit(bitmap, i) ? TDAValue::Null() : ReadValue(AReader, ASchema.Fields[i].Type));
    return row;
}

void WriteTableData(TBinWriter& AWriter, const TDATableData& ATable) {
    // Such a row would take no bytes at all, so the stream would hold nothing but a count;
    // ReadTableData refuses it too.
    if (ATable.Schema.Fields.empty() && !ATable.Rows.empty())
        RaiseRemotingFormatError("A table without fields cannot hold rows.");
    if (ATable.Rows.size() > std::numeric_limits<uint32_t>::max())
        RaiseRemotingFormatError("The table has too many rows.");
    AWriter.WriteU16(cTableStreamVersion);
    AWriter.WriteString(ATable.TableName);
    WriteSchema(AWriter, ATable.Schema);
    AWriter.WriteU32(static_cast<uint32_t>(ATable.Rows.size()));
    // Kept outside the loop so that its storage can serve one row after another.
    std::vector<TDACellView> cells;
    for (const TDARowList::TRowRef row : ATable.Rows) {
        row.Cells(cells);
        WriteRowCells(AWriter, ATable.Schema, cells);
    }
}

std::string EncodeTableData(const TDATableData& ATable) {
    TBinWriter writer;
    WriteTableData(writer, ATable);
    return writer.TakeBytes();
}

// Stops after the last row and leaves the reader there, so a table can be followed by other data.
TDATableData ReadTableData(TBinReader& AReader) {
    const uint16_t version = AReader.ReadU16();
    if (version != cTableStreamVersion)
        RaiseRemotingFormatError("Unknown table stream version " + std::to_string(version) + ".");
    TDATableData table;
    table.TableName = AReader.ReadString();
    table.Schema = ReadSchema(AReader);
    const size_t rowSize = BitmapSize(table.Schema.Fields.size());
    // The smallest row is all nulls and consists of its bitmap alone, 2 bytes for 10 fields.
    // Without fields that size is 0, and 1 is passed instead.
    const uint32_t count = AReader.ReadCount(rowSize == 0 ? 1 : rowSize);
    if (table.Schema.Fields.empty() && count != 0)
        RaiseRemotingFormatError("A table without fields cannot hold rows.");
    // A packed row takes its count and a tag per value where the stream has its bitmap, the
    // same bytes or fewer for every value: this is the most the rows can take.
    const size_t fields = table.Schema.Fields.size();
    // With 10 fields a packed row takes 4 + 10 = 14 bytes where the stream has a 2-byte bitmap, so
    // each row may need 12 more.
    const size_t perRowMore = 4 + fields > rowSize ? 4 + fields - rowSize : 0;
    table.Rows.reserve(count, AReader.Remaining() + size_t(count) * perRowMore);
    for (uint32_t i = 0; i < count; ++i)
        ReadRowInto(AReader, table.Schema, table.Rows);
    return table;
}

// Unlike ReadTableData, insists that the table ends where ABytes ends.
TDATableData DecodeTableData(std::string_view ABytes) {
    TBinReader reader(ABytes);
    TDATableData table = ReadTableData(reader);
    reader.ExpectEnd();
    return table;
}

} // namespace vardell
