/*
 * Supplies the models behind a grid as a chain: a table model with column settings and cached
 * display texts, a subclass holding a copy of a data table's rows, a search proxy, and a model
 * that arranges any source model flat, in groups or as a tree. Cell reads travel down the chain to
 * the copied rows, while edits go down to the table and come back as fresh rows and change
 * signals. Display texts are computed once per record and dropped whenever rows, columns or
 * lookups change. Structural changes are rebuilt between the begin and end calls of a model reset,
 * because existing indexes are decoded against the current vectors.
 */
#include "forms/framework/GridModels.h"

#include "core/Variant.h"
#include "data_access/DataAccessRaise.h"
#include "data_access/FilterExpression.h"
#include "data_access/MemDataTable.h"
#include "forms/framework/DBEditors.h"
#include "platform_qt/ErrorGuard.h"

#include <QFont>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <unordered_map>

namespace vardell {

namespace {

// Sizes are compared first because the three-iterator std::equal would otherwise read past the end
// of a shorter B. The casts to unsigned char are needed since tolower is undefined for negative
// char values, which bytes of UTF-8 text can be.
bool SameNameNoCase(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

QString ToQString(const std::string& AText) {
    return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}

// A cell value as the variant an image combo's item holds.
TVariant ToVariant(const TDAValue& AValue) {
    if (AValue.IsNull())
        return TVariant::Null();
    if (AValue.IsText())
        return TVariant(AValue.AsText());
    if (AValue.IsInteger() || AValue.IsBoolean())
        return TVariant(AValue.AsInteger());
    if (AValue.IsFloat()) {
        const double d = AValue.AsFloat();
        // Only a whole float becomes an integer: 5.0 turns into 5 and so finds an item or key
        // stored as 5, while 5.5 falls through to its text form.
        if (d == static_cast<double>(static_cast<int64_t>(d)))
            return TVariant(static_cast<int64_t>(d));
    }
    return TVariant(AValue.AsString());
}

// The key under which a lookup's list holds a value: integers, Booleans and whole floats as
// their number, texts as themselves (so 5 and "5" meet, as variant keys do).
std::string KeyOf(const TDAValue& AValue) {
    return ToVariant(AValue).AsString();
}

// An image combo item's value as a cell value.
TDAValue ToDAValue(const TVariant& AValue) {
    // Only null and integer keep their kind here; a variant of another kind comes back as its
    // text.
    if (AValue.IsNull())
        return {};
    if (AValue.IsInteger())
        return TDAValue::Integer(AValue.AsInteger());
    return TDAValue::Text(AValue.AsString());
}

// Keeps the value's type for ValueRole, where the tree columns are read. Null becomes an invalid
// QVariant, which TreeKeyOf takes as no key.
QVariant ToQVariant(const TDAValue& AValue) {
    if (AValue.IsNull())
        return {};
    if (AValue.IsInteger())
        return QVariant::fromValue<qlonglong>(AValue.AsInteger());
    if (AValue.IsBoolean())
        return AValue.AsBoolean();
    if (AValue.IsFloat())
        return AValue.AsFloat();
    return ToQString(AValue.AsString());
}

// A text written into a field that is not text is read as the data-aware editors read what is
// typed into them.
TDAValue ValueForField(const TDAField& AField, const TDAValue& AValue) {
    return AValue.IsText() ? TextToFieldValue(AField.Type, AValue.AsText()) : AValue;
}

// Splits on semicolons and trims spaces, keeping empty parts so that positions still agree with
// ListFieldIndex: "Id; Name" gives "Id" and "Name", and "Id;" gives "Id" and an empty name. Empty
// input gives an empty list.
std::vector<std::string> SplitFields(const std::string& ANames) {
    std::vector<std::string> names;
    std::string current;
    for (char c : ANames) {
        if (c == ';') {
            names.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no semicolon after it and is added here. The second test keeps an empty
    // last part once a separator has been seen.
    if (!current.empty() || !names.empty())
        names.push_back(current);
    for (std::string& name : names) {
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    }
    return names;
}

} // namespace

// --- TGridModel ------------------------------------------------------------------------------

struct TGridModel::TLookupCache {
    // Table, Version, Active, KeyField and ListField record the conditions under which Texts was
    // read. LookupText compares them with the present ones and builds a new cache when one
    // differs, so a new setting that affects Texts has to join both the struct and that
    // comparison.
    const TMemDataTable* Table = nullptr;
    std::uint64_t Version = 0;
    bool Active = false;
    std::string KeyField;
    std::string ListField;
    std::unordered_map<std::string, QString> Texts;
};

TGridModel::TGridModel(QObject* AParent)
    : QAbstractTableModel(AParent) {}

// The subscribed callbacks capture this, so they must be removed before the model goes. The
// watched combos therefore have to outlive the model.
TGridModel::~TGridModel() {
    for (const auto& [combo, key] : FWatched)
        combo->Unsubscribe(key);
}

// Appends, so existing column numbers stay valid. FLookupCaches grows together with FColumns
// because both are indexed by the same column number.
int TGridModel::AddColumn(const TGridColumn& AColumn) {
    const int index = ColumnCount();
    beginInsertColumns({}, index, index);
    FColumns.push_back(AColumn);
    FLookupCaches.push_back(nullptr);
    // Text rows already computed have one entry per old column; without this, DisplayText would
    // index past their end for the new column.
    ForgetTexts();
    endInsertColumns();
    WatchImageCombo(AColumn.ImageComboProperties);
    emit ColumnsChanged();
    return index;
}

// A bad index raises std::out_of_range through at().
const TGridColumn& TGridModel::Column(int AIndex) const {
    return FColumns.at(static_cast<size_t>(AIndex));
}

// Matches the exact case, unlike ColumnByField; in both the first matching column wins and -1
// means none.
int TGridModel::ColumnByName(std::string_view AName) const noexcept {
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Name == AName)
            return static_cast<int>(i);
    return -1;
}

int TGridModel::ColumnByField(std::string_view AFieldName) const noexcept {
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (SameNameNoCase(FColumns[i].FieldName, AFieldName))
            return static_cast<int>(i);
    return -1;
}

void TGridModel::SetColumnVisible(int AIndex, bool AVisible) {
    FColumns.at(static_cast<size_t>(AIndex)).Visible = AVisible;
    emit ColumnsChanged();
}

void TGridModel::SetColumnCaption(int AIndex, const std::string& ACaption) {
    FColumns.at(static_cast<size_t>(AIndex)).Caption = ACaption;
    emit headerDataChanged(Qt::Horizontal, AIndex, AIndex);
}

void TGridModel::SetColumnLookup(int AIndex, TLookupComboProperties* ALookup) {
    FColumns.at(static_cast<size_t>(AIndex)).LookupProperties = ALookup;
    // The cached texts belong to the previous lookup and must go before LookupItemsChanged makes
    // views ask for texts again.
    FLookupCaches.at(static_cast<size_t>(AIndex)).reset();
    LookupItemsChanged();
}

// A combo that is replaced here stays in FWatched until the model is destroyed, so a change in it
// still triggers a refresh.
void TGridModel::SetColumnImageCombo(int AIndex, TImageComboProperties* AImageCombo) {
    FColumns.at(static_cast<size_t>(AIndex)).ImageComboProperties = AImageCombo;
    WatchImageCombo(AImageCombo);
    LookupItemsChanged();
}

// Subscribes once per combo however many columns share it, so one change of its items causes one
// refresh. Null is accepted and ignored.
void TGridModel::WatchImageCombo(TImageComboProperties* AImageCombo) {
    if (!AImageCombo)
        return;
    for (const auto& [combo, key] : FWatched)
        if (combo == AImageCombo)
            return;
    FWatched.emplace_back(AImageCombo, AImageCombo->Subscribe([this] { LookupItemsChanged(); }));
}

// Texts are dropped before the signal, since a view may read them again while handling it. The
// test for empty counts avoids building a range that ends at row or column -1.
void TGridModel::LookupItemsChanged() {
    ForgetTexts();
    if (RecordCount() > 0 && ColumnCount() > 0)
        emit dataChanged(index(0, 0), index(RecordCount() - 1, ColumnCount() - 1));
}

// An FIdColumn of -2 means that no choice was made, and the column over the field "Id" is looked
// up. Any other value is taken as given: -1 means no id column, and a number beyond the last
// column is reported as -1 too.
int TGridModel::IdColumn() const noexcept {
    if (FIdColumn != -2)
        return FIdColumn < ColumnCount() ? FIdColumn : -1;
    return ColumnByField("Id");
}

QString TGridModel::DisplayText(int ARecord, int AColumn) const {
    if (ARecord < 0 || ARecord >= RecordCount() || AColumn < 0 || AColumn >= ColumnCount())
        return {};
    return DisplayTexts(ARecord)[static_cast<size_t>(AColumn)];
}

// Fills one record's texts on first request and returns a reference into the cache. The reference
// holds only until the texts are next forgotten, so callers must not keep it across a reload or a
// column change. ARecord must be in range, or at() raises.
const std::vector<QString>& TGridModel::DisplayTexts(int ARecord) const {
    // The model subscribes to image combos but not to lookup tables, so a changed lookup table is
    // noticed here, by comparing version numbers on each read.
    const std::uint64_t lookups = LookupsVersion();
    if (lookups != FTextsLookupsVersion) {
        ForgetTextsNow();
        FTextsLookupsVersion = lookups;
    }
    const auto record = static_cast<size_t>(ARecord);
    // After ForgetTextsNow both vectors are empty, and this sizes them again for the present
    // record count. Nothing is computed yet; the flags in FTextsRead say which records are filled.
    if (FTexts.size() != static_cast<size_t>(RecordCount())) {
        FTexts.assign(static_cast<size_t>(RecordCount()), {});
        FTextsRead.assign(static_cast<size_t>(RecordCount()), false);
    }
    if (!FTextsRead.at(record)) {
        std::vector<QString>& texts = FTexts[record];
        texts.resize(FColumns.size());
        for (int c = 0; c < ColumnCount(); ++c)
            texts[static_cast<size_t>(c)] = ComputeText(ARecord, c);
        // Set only after all columns succeeded, so a record whose computation raised is tried
        // again on the next read.
        FTextsRead[record] = true;
    }
    return FTexts[record];
}

// An image combo takes precedence over a lookup when a column has both. A value that matches none
// of the combo's items shows as empty, not as its raw value.
QString TGridModel::ComputeText(int ARecord, int AColumn) const {
    const TGridColumn& column = FColumns[static_cast<size_t>(AColumn)];
    const TDAValue value = Value(ARecord, AColumn);
    if (column.ImageComboProperties) {
        const int item = column.ImageComboProperties->IndexOfValue(ToVariant(value));
        return item < 0 ? QString()
                        : ToQString(column.ImageComboProperties->Items[static_cast<size_t>(item)].Description);
    }
    if (column.LookupProperties)
        return LookupText(column, value);
    return ToQString(value.AsString());
}

// AColumn must be a reference to an element of FColumns itself, not to a copy, because its index
// is worked out from its address.
QString TGridModel::LookupText(const TGridColumn& AColumn, const TDAValue& AKey) const {
    const TLookupComboProperties& lookup = *AColumn.LookupProperties;
    TMemDataTable* table = lookup.ListSource ? lookup.ListSource->DataSet() : nullptr;
    if (!table || AKey.IsNull())
        return {};
    const auto columnIndex = static_cast<size_t>(&AColumn - FColumns.data());
    std::unique_ptr<TLookupCache>& cache = FLookupCaches[columnIndex];
    const std::vector<std::string> listFields = SplitFields(lookup.ListFieldNames);
    // ListFieldIndex picks one of the names: with "Name; Code", index 1 gives "Code". An index
    // outside the list leaves the name empty.
    const std::string listField =
        lookup.ListFieldIndex >= 0 && static_cast<size_t>(lookup.ListFieldIndex) < listFields.size()
            ? listFields[static_cast<size_t>(lookup.ListFieldIndex)]
            : std::string();
    // A lookup is read in full only when something it depends on has changed; otherwise a cell
    // costs one hash search. Active is compared as well, so opening or closing the table counts as
    // a change.
    if (!cache || cache->Table != table || cache->Version != table->RowsVersion() ||
        cache->Active != table->Active() || cache->KeyField != lookup.KeyFieldNames || cache->ListField != listField) {
        // Built aside and moved in at the end, so an exception while reading the table leaves the
        // old cache in place.
        auto fresh = std::make_unique<TLookupCache>();
        fresh->Table = table;
        fresh->Version = table->RowsVersion();
        fresh->Active = table->Active();
        fresh->KeyField = lookup.KeyFieldNames;
        fresh->ListField = listField;
        // A closed table, or one lacking the key or list field, leaves Texts empty, and that empty
        // result is cached like any other.
        if (table->Active()) {
            const TDATableData data = table->ToData();
            const int keyIndex = data.Schema.IndexOf(lookup.KeyFieldNames);
            const int textIndex = data.Schema.IndexOf(listField);
            if (keyIndex >= 0 && textIndex >= 0)
                for (const TDARowList::TRowRef row : data.Rows) {
                    const TDAValue key = row[static_cast<size_t>(keyIndex)];
                    // emplace keeps an existing entry, so the first row wins when a key occurs
                    // twice. Null keys are left out, matching the early return for a null cell.
                    if (!key.IsNull())
                        fresh->Texts.emplace(KeyOf(key), ToQString(row[static_cast<size_t>(textIndex)].AsString()));
                }
        }
        cache = std::move(fresh);
    }
    // Both sides go through KeyOf, so a cell holding 5.0 finds a list row keyed 5.
    const auto found = cache->Texts.find(KeyOf(AKey));
    return found == cache->Texts.end() ? QString() : found->second;
}

// Reads the table anew at each call instead of using the lookup cache, and returns keys with their
// original type in row order. Rows with a repeated key are all listed here, whereas LookupText
// shows the first one's text.
std::vector<TGridModel::TLookupItem> TGridModel::LookupItems(int AColumn) const {
    std::vector<TLookupItem> items;
    if (AColumn < 0 || AColumn >= ColumnCount())
        return items;
    const TGridColumn& column = FColumns[static_cast<size_t>(AColumn)];
    if (column.ImageComboProperties) {
        for (const TImageComboItem& item : column.ImageComboProperties->Items)
            items.push_back({ToDAValue(item.Value), ToQString(item.Description)});
        return items;
    }
    if (!column.LookupProperties)
        return items;
    const TLookupComboProperties& lookup = *column.LookupProperties;
    TMemDataTable* table = lookup.ListSource ? lookup.ListSource->DataSet() : nullptr;
    if (!table || !table->Active())
        return items;
    const std::vector<std::string> listFields = SplitFields(lookup.ListFieldNames);
    const std::string listField =
        lookup.ListFieldIndex >= 0 && static_cast<size_t>(lookup.ListFieldIndex) < listFields.size()
            ? listFields[static_cast<size_t>(lookup.ListFieldIndex)]
            : std::string();
    const TDATableData data = table->ToData();
    const int keyIndex = data.Schema.IndexOf(lookup.KeyFieldNames);
    const int textIndex = data.Schema.IndexOf(listField);
    if (keyIndex < 0 || textIndex < 0)
        return items;
    for (const TDARowList::TRowRef row : data.Rows) {
        const TDAValue key = row[static_cast<size_t>(keyIndex)];
        if (!key.IsNull())
            items.push_back({key, ToQString(row[static_cast<size_t>(textIndex)].AsString())});
    }
    return items;
}

// Folds the state of all lookup tables into one number for DisplayTexts to compare. The
// multiplication makes column order count, and overflow simply wraps because the type is unsigned.
std::uint64_t TGridModel::LookupsVersion() const {
    std::uint64_t version = 0;
    for (const TGridColumn& column : FColumns) {
        if (!column.LookupProperties)
            continue;
        const TMemDataTable* table =
            column.LookupProperties->ListSource ? column.LookupProperties->ListSource->DataSet() : nullptr;
        // Doubling the rows version frees the lowest bit for the open state: version 3 contributes
        // 7 when open and 6 when closed. The table's address is added so that switching to another
        // table with the same version also shows.
        version = version * 1000003u +
                  (table ? table->RowsVersion() * 2 + (table->Active() ? 1 : 0) + reinterpret_cast<std::uintptr_t>(table)
                         : 7);
    }
    return version;
}

TDAValue TGridModel::RecordId(int ARecord) const {
    const int idColumn = IdColumn();
    if (idColumn < 0 || ARecord < 0 || ARecord >= RecordCount())
        return {};
    return Value(ARecord, idColumn);
}

// Scans the records comparing KeyOf of the raw values, so an id given as 5, 5.0 or "5" finds the
// same record. A null id never matches, and the first match is returned.
int TGridModel::FindRecordById(const TDAValue& AId) const {
    const int idColumn = IdColumn();
    if (idColumn < 0 || AId.IsNull())
        return -1;
    const std::string key = KeyOf(AId);
    for (int r = 0; r < RecordCount(); ++r) {
        const TDAValue id = Value(r, idColumn);
        if (!id.IsNull() && KeyOf(id) == key)
            return r;
    }
    return -1;
}

// Texts are dropped inside the reset, so views that read again after endResetModel find none of
// the old ones.
void TGridModel::Reload() {
    beginResetModel();
    ForgetTexts();
    endResetModel();
}

void TGridModel::ForgetTexts() {
    ForgetTextsNow();
}

// Const so that DisplayTexts can call it while reading. Emptying both vectors is enough, because
// the size comparison there allocates them again.
void TGridModel::ForgetTextsNow() const {
    FTexts.clear();
    FTextsRead.clear();
}

// A table has no child rows, so Qt's convention asks for 0 under a valid parent; the same holds
// for columnCount.
int TGridModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : RecordCount();
}

int TGridModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : ColumnCount();
}

QVariant TGridModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!AIndex.isValid() || AIndex.row() >= RecordCount() || AIndex.column() >= ColumnCount())
        return {};
    const bool checkBox = FColumns[static_cast<size_t>(AIndex.column())].CheckBox;
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // A tick box shows no text.
        return checkBox ? QVariant() : QVariant(DisplayText(AIndex.row(), AIndex.column()));
    // Null counts as not ticked, here and under EditRole. A column without a tick box returns
    // nothing, since any check state would make views draw a box.
    case Qt::CheckStateRole: {
        if (!checkBox)
            return {};
        const TDAValue value = Value(AIndex.row(), AIndex.column());
        return !value.IsNull() && value.AsBoolean() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::EditRole: {
        // Editing starts from the stored value, not from the lookup or combo text that DisplayRole
        // shows.
        const TDAValue value = Value(AIndex.row(), AIndex.column());
        if (checkBox)
            return !value.IsNull() && value.AsBoolean();
        return ToQString(value.AsString());
    }
    case ValueRole:
        return ToQVariant(Value(AIndex.row(), AIndex.column()));
    default:
        return {};
    }
}

bool TGridModel::IsEditable(int AColumn) const {
    return AColumn >= 0 && AColumn < ColumnCount() && FColumns[static_cast<size_t>(AColumn)].Editable &&
           Writable();
}

// The base model is read-only: a subclass that stores values overrides this, and setData reports
// the result.
bool TGridModel::SetValue(int, int, const TDAValue&) {
    return false;
}

// Tick boxes are written through EditRole as well, with the value taken as a Boolean; everything
// else travels as text, which SetValue turns into the field's type.
bool TGridModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
    if (ARole != Qt::EditRole || !AIndex.isValid() || AIndex.parent().isValid() ||
        AIndex.row() >= RecordCount() || !IsEditable(AIndex.column()))
        return false;
    const TDAValue value = FColumns[static_cast<size_t>(AIndex.column())].CheckBox
                               ? TDAValue::Boolean(AValue.toBool())
                               : TDAValue::Text(AValue.toString().toStdString());
    // Stays false if SetValue raises, because the assignment is then never reached.
    bool written = false;
    RunGuarded([&] { written = SetValue(AIndex.row(), AIndex.column(), value); });
    return written;
}

QVariant TGridModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole && ASection >= 0 && ASection < ColumnCount())
        return ToQString(FColumns[static_cast<size_t>(ASection)].Caption);
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& AIndex) const {
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    // ItemNeverHasChildren tells views not to ask for an expander.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (IsEditable(AIndex.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// --- TDataRowsModel --------------------------------------------------------------------------

class TDataRowsModel::TListener : public TDataSourceListener {
public:
    explicit TListener(TDataRowsModel& AModel)
        : FModel(AModel) {}
    // While SetValue runs, FWriting is set and the moves and edits it makes in the table are
    // ignored here. RowsWritten brings the model up to date once at the end.
    void ActiveRowChanged() override {
        if (!FModel.FWriting)
            emit FModel.TableRowChanged();
    }
    void RowsChanged() override {
        if (FModel.FWriting)
            return;
        try {
            FModel.Reload();
        } catch (...) {
            // A column without its field shows no rows; the page's own Reload reports it.
        }
        emit FModel.TableRowChanged();
    }
    // A change of one field, made by another editor on the same source, refreshes the current row
    // instead of resetting the model, so views keep their selection and scroll position.
    void FieldChanged(int) override {
        if (!FModel.FWriting)
            FModel.CurrentRowWritten();
    }
    void DataSourceDestroying(TDataSource* ASource) override {
        if (ASource != FModel.FDataSource)
            return;
        // The source has removed this listener already; the model shows nothing from now on.
        FModel.FDataSource = nullptr;
        // FDataSource is cleared first so that neither this reload nor the model's destructor
        // reaches into the dying source.
        try {
            FModel.Reload();
        } catch (...) {
        }
    }

private:
    TDataRowsModel& FModel;
};

// The first Read comes before any column exists, so it cannot raise for a missing field. The
// listener is attached after it and is removed again in the destructor.
TDataRowsModel::TDataRowsModel(TDataSource* ADataSource, QObject* AParent)
    : TGridModel(AParent)
    , FDataSource(ADataSource) {
    Read();
    if (FDataSource) {
        FListener = std::make_unique<TListener>(*this);
        FDataSource->AddListener(FListener.get());
    }
}

// No listener is attached for a bare table. Changes made elsewhere are picked up when Reload or
// ReloadIfChanged is called.
TDataRowsModel::TDataRowsModel(TMemDataTable* ATable, QObject* AParent)
    : TGridModel(AParent)
    , FTable(ATable) {
    Read();
}

TDataRowsModel::~TDataRowsModel() {
    if (FDataSource && FListener)
        FDataSource->RemoveListener(FListener.get());
}

// Copies the table's current row over the model's copy. The filter is not evaluated again here, so
// a row being edited does not vanish while its values change.
void TDataRowsModel::CurrentRowWritten() {
    // The row shows its new values where it stands; a row new to the rows is read with them.
    TMemDataTable* table = Table();
    const int record = CurrentRecord();
    if (!table || record < 0 || table->IsEmpty()) {
        try {
            Reload();
        } catch (...) {
        }
        return;
    }
    TDARow& row = FRows[static_cast<size_t>(record)];
    for (int f = 0; f < table->FieldCount() && static_cast<size_t>(f) < row.size(); ++f)
        row[static_cast<size_t>(f)] = table->FieldValue(f);
    // Marks this change as already shown; otherwise ReloadIfChanged would reset the whole model
    // for it.
    FReadVersion = table->RowsVersion();
    ForgetTexts();
    if (ColumnCount() > 0)
        emit dataChanged(index(record, 0), index(record, ColumnCount() - 1));
}

// Asked afresh each time, so a data source that is pointed at another table is followed without
// further bookkeeping.
TMemDataTable* TDataRowsModel::Table() const noexcept {
    return FDataSource ? FDataSource->DataSet() : FTable;
}

// Adds one column per field after the columns already there. The final Reload is required:
// AddColumn does not extend FFieldOfColumn, and Value returns null for a column without an entry
// in it.
void TDataRowsModel::AddFieldColumns() {
    TMemDataTable* table = Table();
    if (!table || !table->Active())
        return;
    for (const TDAField& field : table->Schema().Fields)
        AddColumn({.Name = {}, .FieldName = field.Name, .Caption = field.Name});
    Reload();
}

// Checks against FFieldOfColumn rather than the column count, because columns added since the last
// Read have no entry yet.
TDAValue TDataRowsModel::Value(int ARecord, int AColumn) const {
    if (ARecord < 0 || ARecord >= RecordCount() || AColumn < 0 || AColumn >= static_cast<int>(FFieldOfColumn.size()))
        return {};
    const int field = FFieldOfColumn[static_cast<size_t>(AColumn)];
    const TDARow& row = FRows[static_cast<size_t>(ARecord)];
    return field >= 0 && static_cast<size_t>(field) < row.size() ? row[static_cast<size_t>(field)] : TDAValue();
}

const TDARow& TDataRowsModel::Row(int ARecord) const {
    return FRows.at(static_cast<size_t>(ARecord));
}

// Takes a fresh copy of the table's visible rows and maps each column to its field. It sends no
// model signals, so outside the constructors it runs inside Reload's reset.
void TDataRowsModel::Read() {
    FRows.clear();
    FFieldOfColumn.assign(static_cast<size_t>(ColumnCount()), -1);
    FIdField = -1;
    TMemDataTable* table = Table();
    // These four record the state the rows are read from, for ReloadIfChanged. They are set before
    // a missing field can raise, so after such a failure ReloadIfChanged stays quiet until the
    // table changes again.
    FReadActive = table && table->Active();
    FReadVersion = table ? table->RowsVersion() : 0;
    FReadFilter = table ? table->Filter() : std::string();
    FReadFiltered = table && table->Filtered();
    if (!FReadActive)
        return;
    const TDASchema& schema = table->Schema();
    for (int c = 0; c < ColumnCount(); ++c) {
        const int field = schema.IndexOf(Column(c).FieldName);
        if (field < 0)
            RaiseDatabaseError("Field '" + Column(c).FieldName + "' not found");
        FFieldOfColumn[static_cast<size_t>(c)] = field;
    }
    // Must precede VisibleRows, which uses FIdField to recognise the row being edited.
    FIdField = schema.IndexOf("Id");
    FRows = VisibleRows(*table);
}

// Applies the table's filter to a copy of all its rows, leaving the table's cursor where it is.
// Without an active filter every row is returned.
std::vector<TDARow> TDataRowsModel::VisibleRows(TMemDataTable& ATable) const {
    const TDASchema& schema = ATable.Schema();
    TDATableData data = ATable.ToData();
    std::shared_ptr<TFilterExpression> filter;
    if (ATable.Filtered() && !ATable.Filter().empty())
        filter = TFilterExpression::Parse(ATable.Filter(), &schema);
    // The row in edit or insert stays reachable through the table's filter until posted.
    std::optional<TDAValue> editedId;
    if (filter && (ATable.State() == TDataSetState::Edit || ATable.State() == TDataSetState::Insert) &&
        FIdField >= 0 && !ATable.IsEmpty())
        editedId = ATable.FieldValue(FIdField);
    std::vector<TDARow> rows;
    rows.reserve(data.Rows.size());
    for (TDARow& row : data.Rows) {
        bool visible = true;
        if (filter) {
            try {
                visible = filter->Evaluate(row, schema);
            } catch (...) {
                // A row for which the filter cannot be evaluated is treated as not matching, so
                // one bad value does not stop the whole read.
                visible = false;
            }
            if (!visible && editedId && FIdField >= 0 && row[static_cast<size_t>(FIdField)] == *editedId)
                visible = true;
        }
        if (visible)
            rows.push_back(std::move(row));
    }
    return rows;
}

// Writes through the table: move to the record, edit, set the field, post. It returns false when
// the model or the record cannot be written, and rethrows whatever the table raises after
// restoring the old value.
bool TDataRowsModel::SetValue(int ARecord, int AColumn, const TDAValue& AValue) {
    TMemDataTable* table = Table();
    if (!table || !table->Active() || ARecord < 0 || ARecord >= RecordCount() || AColumn < 0 ||
        AColumn >= static_cast<int>(FFieldOfColumn.size()) ||
        FFieldOfColumn[static_cast<size_t>(AColumn)] < 0)
        return false;
    const int field = FFieldOfColumn[static_cast<size_t>(AColumn)];
    // The table's notifications of this write are left to RowsWritten.
    FWriting = true;
    // Clears FWriting on every way out, exceptions included. Left set, it would make the listener
    // ignore all later changes of the table.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FWriting};
    bool started = false;
    std::optional<TDAValue> before;
    try {
        // Moves only when needed, because leaving a row that is being inserted would post it.
        if (CurrentRecord() != ARecord && !GotoRecord(ARecord)) {
            RowsWritten(); // the record has gone
            return false;
        }
        // Converted before the table enters edit state, so a text that cannot be converted raises
        // while there is nothing to undo.
        const TDAValue value = ValueForField(table->Schema().Fields[static_cast<size_t>(field)], AValue);
        // Read before Edit changes the state; it tells the handler below whether the edit was
        // begun here or was already under way.
        started = table->State() == TDataSetState::Browse;
        // Also serves as a marker: while it is empty, the handler knows that no write was
        // attempted.
        before = table->FieldValue(field);
        table->Edit();
        table->SetFieldValue(field, value);
        table->Post();
    } catch (...) {
        // The row keeps what it had; an edit or insert already under way stays under way.
        if (before) {
            if (started)
                table->Cancel();
            else if (table->State() != TDataSetState::Browse)
                table->SetFieldValue(field, *before);
        }
        RowsWritten();
        throw;
    }
    RowsWritten();
    return true;
}

// Brings the copy in line after a write. If the same records stand in the same order, only cell
// changes are signalled and views keep selection and scrolling; otherwise the model is reset.
void TDataRowsModel::RowsWritten() {
    TMemDataTable* table = Table();
    if (!table || !table->Active()) {
        Reload();
        return;
    }
    std::vector<TDARow> rows = VisibleRows(*table);
    // Equality is judged by count and then by id at each position. Ids 1, 2, 3 against 1, 3 differ
    // in count, as when the filter now hides the written row; 1, 2, 3 against 1, 3, 2 differ at
    // the second place. Without an id field only the count is compared.
    bool same = rows.size() == FRows.size();
    if (same && FIdField >= 0)
        for (size_t r = 0; r < rows.size() && same; ++r)
            same = rows[r][static_cast<size_t>(FIdField)] == FRows[r][static_cast<size_t>(FIdField)];
    if (!same) {
        Reload();
        // The listener stayed silent during the write, so the possible move of the current row is
        // announced here.
        emit TableRowChanged();
        return;
    }
    FRows = std::move(rows);
    FReadVersion = table->RowsVersion();
    ForgetTexts();
    if (RecordCount() > 0 && ColumnCount() > 0)
        emit dataChanged(index(0, 0), index(RecordCount() - 1, ColumnCount() - 1));
}

// Every beginResetModel needs its endResetModel, hence the one in the handler before the exception
// goes on. After a failure the model is empty rather than half read.
void TDataRowsModel::Reload() {
    beginResetModel();
    ForgetTexts();
    try {
        Read();
    } catch (...) {
        FRows.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

// Compares the table's state with what Read recorded and resets only on a difference, so calling
// it repeatedly is cheap. With no table before and after, nothing happens.
bool TDataRowsModel::ReloadIfChanged() {
    TMemDataTable* table = Table();
    const bool active = table && table->Active();
    if (active == FReadActive && (!table || (table->RowsVersion() == FReadVersion && table->Filter() == FReadFilter &&
                                             table->Filtered() == FReadFiltered)))
        return false;
    Reload();
    return true;
}

// Moves the table's cursor to the row shown as ARecord, by id when there is one, and returns false
// if that row can no longer be reached.
bool TDataRowsModel::GotoRecord(int ARecord) {
    TMemDataTable* table = Table();
    if (!table || !table->Active() || ARecord < 0 || ARecord >= RecordCount())
        return false;
    if (FIdField >= 0) {
        const TDAValue& id = FRows[static_cast<size_t>(ARecord)][static_cast<size_t>(FIdField)];
        if (!id.IsNull())
            return table->Locate("Id", id);
    }
    // No id: the record's position among the rows the cursor reaches. A table already there
    // stays where it is (a move would post a row being inserted).
    if (CurrentRecord() == ARecord)
        return true;
    // Record 2 is reached by First and two calls of Next. Reaching the end earlier means that the
    // table has fewer rows than the model's copy, and gives false.
    table->First();
    for (int i = 0; i < ARecord && !table->Eof(); ++i)
        table->Next();
    return !table->Eof();
}

// Translates the table's cursor into a record number of the copied rows. It gives -1 without an id
// field, with no rows, or when the current row is not among those shown.
int TDataRowsModel::CurrentRecord() const {
    TMemDataTable* table = Table();
    if (!table || !table->Active() || table->IsEmpty() || FIdField < 0)
        return -1;
    const TDAValue id = table->FieldValue(FIdField);
    if (id.IsNull()) {
        // A row the server has not stored yet has no id: it is found by its place.
        const int place = table->RecNo() - 1;
        if (place >= 0 && place < RecordCount() &&
            FRows[static_cast<size_t>(place)][static_cast<size_t>(FIdField)].IsNull())
            return place;
        return -1;
    }
    for (size_t r = 0; r < FRows.size(); ++r)
        if (FRows[r][static_cast<size_t>(FIdField)] == id)
            return static_cast<int>(r);
    return -1;
}

// --- the local search ------------------------------------------------------------------------

bool LikeMatches(const QString& AText, const QString& APattern) {
    // Only the star is special and stands for any run of characters, line breaks included; all
    // else is escaped. "a*b.c" becomes "a.*b\.c", and because of the anchoring the whole text must
    // match, regardless of case.
    QString expression;
    for (const QChar c : APattern)
        expression += c == QLatin1Char('*') ? QStringLiteral(".*") : QRegularExpression::escape(QString(c));
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(AText).hasMatch();
}

TGridSearchProxy::TGridSearchProxy(QObject* AParent)
    : QSortFilterProxyModel(AParent) {
    // Makes the proxy filter rows again when the source reports changed data.
    setDynamicSortFilter(true);
}

// FModel duplicates the source model with its real type, so the filter can read cached texts
// directly. The old connection is cut first, or the death of a former model would clear the new
// pointer. The source is set last because setting it already runs the filter, which reads FModel.
void TGridSearchProxy::SetGridModel(TGridModel* AModel) {
    disconnect(FModelDestroyed);
    FModel = AModel;
    if (AModel)
        FModelDestroyed = connect(AModel, &QObject::destroyed, this, [this] { FModel = nullptr; });
    setSourceModel(AModel);
}

// Sorts the pattern into a kind once, so that common searches need a plain text comparison per
// cell and only inner stars need a regular expression. "abc*" becomes StartsWith, "*abc" EndsWith,
// "abc" Equals and "a*c" Expression.
void TGridSearchProxy::SetPattern(const QString& APattern) {
    FPattern = APattern;
    FNeedle.clear();
    FKind = TKind::All;
    if (!APattern.isEmpty()) {
        qsizetype first = 0;
        qsizetype last = APattern.size();
        while (first < last && APattern[first] == QLatin1Char('*'))
            ++first;
        while (last > first && APattern[last - 1] == QLatin1Char('*'))
            --last;
        // For "*abc*", first is 1 and last is 4, so both flags are true and inner is "abc". For
        // "***" both positions end at 3, inner is empty and the pattern accepts everything.
        const bool leading = first > 0;
        const bool trailing = last < APattern.size();
        const QString inner = APattern.mid(first, last - first);
        if (inner.isEmpty()) {
            FKind = TKind::All; // stars only: any text
        } else if (inner.contains(QLatin1Char('*'))) {
            FKind = TKind::Expression;
            QString expression;
            // Built from the full pattern, not from inner, so that leading and trailing stars
            // still count.
            for (const QChar c : APattern)
                expression += c == QLatin1Char('*') ? QStringLiteral(".*") : QRegularExpression::escape(QString(c));
            FExpression = QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
        } else {
            FNeedle = inner;
            FKind = leading && trailing ? TKind::Contains
                    : leading           ? TKind::EndsWith
                    : trailing          ? TKind::StartsWith
                                        : TKind::Equals;
        }
    }
    invalidateFilter();
}

// A row passes if any one column matches. Columns marked not visible are searched too, but the id
// column is skipped, so a number typed as a search does not find rows by an id.
bool TGridSearchProxy::filterAcceptsRow(int ASourceRow, const QModelIndex& ASourceParent) const {
    if (FKind == TKind::All || !FModel || ASourceParent.isValid())
        return true;
    if (ASourceRow < 0 || ASourceRow >= FModel->RecordCount())
        return false;
    const int idColumn = FModel->IdColumn();
    const std::vector<QString>& texts = FModel->DisplayTexts(ASourceRow);
    for (int c = 0; c < static_cast<int>(texts.size()); ++c) {
        if (c == idColumn)
            continue;
        const QString& text = texts[static_cast<size_t>(c)];
        bool match = false;
        switch (FKind) {
        case TKind::Contains:
            match = text.contains(FNeedle, Qt::CaseInsensitive);
            break;
        case TKind::StartsWith:
            match = text.startsWith(FNeedle, Qt::CaseInsensitive);
            break;
        case TKind::EndsWith:
            match = text.endsWith(FNeedle, Qt::CaseInsensitive);
            break;
        case TKind::Equals:
            match = text.compare(FNeedle, Qt::CaseInsensitive) == 0;
            break;
        case TKind::Expression:
            match = FExpression.match(text).hasMatch();
            break;
        case TKind::All:
            match = true;
            break;
        }
        if (match)
            return true;
    }
    return false;
}

// Gives the grid model's record for a row as filtered and sorted; SetSource of the grouped model
// accepts such a function.
int TGridSearchProxy::RecordOf(int ARow) const {
    if (ARow < 0 || ARow >= rowCount())
        return -1;
    return mapToSource(index(ARow, 0)).row();
}

// A record that the pattern hides has no proxy row and gives -1.
int TGridSearchProxy::RowOfRecord(int ARecord) const {
    if (!FModel || ARecord < 0 || ARecord >= FModel->RecordCount())
        return -1;
    const QModelIndex proxyIndex = mapFromSource(FModel->index(ARecord, 0));
    return proxyIndex.isValid() ? proxyIndex.row() : -1;
}

// --- grouping --------------------------------------------------------------------------------

namespace {
// In tree mode the same scheme is used with rows instead of groups: 0 marks the top level, and any
// other id is the parent's source row + 1.
constexpr quintptr cGroupRowId = 0; // internal id of top-level rows; record rows in a group: group + 1
}

TGroupedGridModel::TGroupedGridModel(QObject* AParent)
    : QAbstractItemModel(AParent) {}

// ARecordOf translates a source row into a record number; when it is empty, the row number itself
// is used. The old source's connections go first, so it can no longer trigger a rebuild.
void TGroupedGridModel::SetSource(QAbstractItemModel* ASource, std::function<int(int)> ARecordOf) {
    beginResetModel();
    for (const auto& connection : FConnections)
        disconnect(connection);
    FConnections.clear();
    FSource = ASource;
    FRecordOf = std::move(ARecordOf);
    Connect();
    Rebuild();
    endResetModel();
}

void TGroupedGridModel::Connect() {
    if (!FSource)
        return;
    // Any change of the source's rows regroups; cell changes are passed on where they sit.
    auto reset = [this] {
        // Rebuilding discards the vectors that existing indexes refer to, so it has to happen
        // inside a reset. The lambda is copied into each connection below.
        beginResetModel();
        Rebuild();
        endResetModel();
    };
    FConnections.push_back(connect(FSource, &QAbstractItemModel::modelReset, this, reset));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::layoutChanged, this, reset));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::rowsInserted, this, reset));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::rowsRemoved, this, reset));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::rowsMoved, this, reset));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::columnsInserted, this, reset));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::columnsRemoved, this, reset));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged));
    FConnections.push_back(connect(FSource, &QAbstractItemModel::dataChanged, this,
                                   [this, reset](const QModelIndex& ATopLeft, const QModelIndex& ABottomRight) {
                                       const auto within = [&](int AColumn) {
                                           return AColumn >= 0 && ATopLeft.column() <= AColumn &&
                                                  AColumn <= ABottomRight.column();
                                       };
                                       // A new value in the group column or in a tree key can move
                                       // a row elsewhere, so the structure is built again; other
                                       // columns cannot affect it.
                                       if ((FGroupColumn >= 0 && within(FGroupColumn)) ||
                                           (IsTree() && (within(FTreeKey) || within(FTreeParent)))) {
                                           reset();
                                           return;
                                       }
                                       if (columnCount() > 0 && rowCount() > 0)
                                           emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                                   }));
}

// A negative column ends grouping. Rebuild looks at the tree columns first, so a tree takes
// precedence over the group column.
void TGroupedGridModel::SetGroupColumn(int AColumn) {
    beginResetModel();
    FGroupColumn = AColumn;
    Rebuild();
    endResetModel();
}

// Only the place where group captions are drawn changes, so a data signal is enough and the groups
// stay as they are.
void TGroupedGridModel::SetCaptionColumn(int AColumn) {
    FCaptionColumn = AColumn;
    if (FGroupColumn >= 0 && !FGroups.empty() && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TGroupedGridModel::SetTreeColumns(int AKeyColumn, int AParentColumn, const QVariant& ARootValue) {
    beginResetModel();
    // A tree needs both columns; if either is negative, both are stored as -1.
    FTreeKey = AKeyColumn < 0 || AParentColumn < 0 ? -1 : AKeyColumn;
    FTreeParent = FTreeKey < 0 ? -1 : AParentColumn;
    FTreeRoot = ARootValue;
    Rebuild();
    endResetModel();
}

// Gives -1 both for a top-level row and for a row number outside the tree.
int TGroupedGridModel::ParentSourceRow(int ASourceRow) const {
    if (!IsTree() || ASourceRow < 0 || static_cast<size_t>(ASourceRow) >= FTreeParentOf.size())
        return -1;
    return FTreeParentOf[static_cast<size_t>(ASourceRow)];
}

namespace {
// A key of the tree as compared: its text (an integer and the same number as a float agree).
QString TreeKeyOf(const QVariant& AValue) {
    if (!AValue.isValid() || AValue.isNull())
        return {};
    // Any value that reads as a number gets one common spelling, so 5, 5.0 and the text "5" all
    // give "5". Seventeen significant digits are enough to keep different doubles apart.
    bool number = false;
    const double value = AValue.toDouble(&number);
    return number ? QString::number(value, 'g', 17) : AValue.toString();
}
} // namespace

// Derives the whole structure from the source's present rows. Every index handed out earlier loses
// its meaning, so callers wrap this in a model reset.
void TGroupedGridModel::Rebuild() {
    FGroups.clear();
    FPlaceOfRow.clear();
    FRecords.clear();
    FTreeParentOf.clear();
    FTreePosition.clear();
    FTreeChildren.clear();
    if (!FSource)
        return;
    const int rows = FSource->rowCount();
    FRecords.resize(static_cast<size_t>(rows));
    // Record numbers are stored rather than asked for later, so RecordOf agrees with the structure
    // built here even when the source has already moved on.
    for (int r = 0; r < rows; ++r)
        FRecords[static_cast<size_t>(r)] = FRecordOf ? FRecordOf(r) : r;
    if (IsTree()) {
        const int columns = FSource->columnCount();
        if (FTreeKey >= columns || FTreeParent >= columns) {
            // With a tree column missing from the source, all rows become top-level ones.
            // FTreeChildren then has a single entry, and rowCount reports no children for the
            // rows.
            FTreeChildren.assign(1, {});
            for (int r = 0; r < rows; ++r) {
                FTreeParentOf.push_back(-1);
                FTreePosition.push_back(r);
                FTreeChildren[0].push_back(r);
            }
            return;
        }
        std::map<QString, int> rowOfKey; // the first row with a key wins
        for (int r = 0; r < rows; ++r) {
            const QString key = TreeKeyOf(FSource->index(r, FTreeKey).data(TGridModel::ValueRole));
            if (!key.isEmpty())
                rowOfKey.emplace(key, r);
        }
        const QString root = TreeKeyOf(FTreeRoot);
        FTreeParentOf.assign(static_cast<size_t>(rows), -1);
        for (int r = 0; r < rows; ++r) {
            const QString parent = TreeKeyOf(FSource->index(r, FTreeParent).data(TGridModel::ValueRole));
            if (parent.isEmpty() || parent == root)
                continue;
            const auto found = rowOfKey.find(parent);
            // A parent that is not among the rows, perhaps hidden by the search, or a row naming
            // itself as parent leaves the row at the top level, so it is still shown.
            if (found != rowOfKey.end() && found->second != r)
                FTreeParentOf[static_cast<size_t>(r)] = found->second;
        }
        // A row that would stand below itself goes to the top level.
        for (int r = 0; r < rows; ++r) {
            // Walks up from r. If row 0 has parent 1 and row 1 has parent 0, the walk from 0
            // returns to 0, which moves to the top level; row 1 then stays below it. The step
            // limit ends walks that enter a loop further up without r being part of it.
            int at = FTreeParentOf[static_cast<size_t>(r)];
            for (int steps = 0; at >= 0 && steps <= rows; ++steps) {
                if (at == r) {
                    FTreeParentOf[static_cast<size_t>(r)] = -1;
                    break;
                }
                at = FTreeParentOf[static_cast<size_t>(at)];
            }
        }
        // Entry 0 lists the top-level rows and entry r + 1 the children of row r. The parent's -1
        // for the top level therefore lands on 0 without a special case.
        FTreeChildren.assign(static_cast<size_t>(rows) + 1, {});
        FTreePosition.assign(static_cast<size_t>(rows), 0);
        for (int r = 0; r < rows; ++r) {
            std::vector<int>& siblings = FTreeChildren[static_cast<size_t>(FTreeParentOf[static_cast<size_t>(r)] + 1)];
            // The list's size before adding is the row's position among its siblings;
            // IndexOfSourceRow needs it to build an index without searching.
            FTreePosition[static_cast<size_t>(r)] = static_cast<int>(siblings.size());
            siblings.push_back(r);
        }
        return;
    }
    if (FGroupColumn < 0 || FGroupColumn >= FSource->columnCount())
        return;
    // Groups are collected in the order first met and put in key order at the end. Rows "b", "A",
    // "a" give b with row 0 and A with rows 1 and 2; the folded keys then place A before b. The
    // caption keeps the spelling of the group's first row.
    std::map<QString, size_t> groupOfKey; // ordered by the folded text
    std::vector<TGroup> groups;
    for (int r = 0; r < rows; ++r) {
        const QString text = FSource->index(r, FGroupColumn).data(Qt::DisplayRole).toString();
        const QString key = text.toCaseFolded();
        auto [it, added] = groupOfKey.emplace(key, groups.size());
        if (added)
            groups.push_back({text, {}});
        groups[it->second].Rows.push_back(r);
    }
    FGroups.reserve(groups.size());
    // Each group number occurs once in the map, so its group can be moved out.
    for (const auto& [key, group] : groupOfKey)
        FGroups.push_back(std::move(groups[group]));
    // The reverse of FGroups, from source row to group and position, so that IndexOfSourceRow need
    // not search the groups.
    FPlaceOfRow.assign(static_cast<size_t>(rows), {-1, -1});
    for (size_t g = 0; g < FGroups.size(); ++g)
        for (size_t p = 0; p < FGroups[g].Rows.size(); ++p)
            FPlaceOfRow[static_cast<size_t>(FGroups[g].Rows[p])] = {static_cast<int>(g), static_cast<int>(p)};
}

// The id alone does not decide it: ungrouped rows carry 0 as well, hence the test of FGroupColumn.
bool TGroupedGridModel::IsGroupRow(const QModelIndex& AIndex) const {
    return AIndex.isValid() && FGroupColumn >= 0 && AIndex.internalId() == cGroupRowId;
}

QString TGroupedGridModel::GroupText(int AGroup) const {
    return AGroup >= 0 && AGroup < GroupCount() ? FGroups[static_cast<size_t>(AGroup)].Text : QString();
}

// Decodes an index: in a tree, id 3 with row 1 is the second child of source row 2; in groups, id
// 2 with row 1 is the second record of group 1. Everything is bounds-checked because a view may
// still hold an index from before a rebuild. Group rows give -1.
int TGroupedGridModel::SourceRowOf(const QModelIndex& AIndex) const {
    if (!AIndex.isValid() || !FSource || AIndex.model() != this)
        return -1;
    if (IsTree()) {
        const size_t parent = AIndex.internalId();
        if (parent >= FTreeChildren.size() || static_cast<size_t>(AIndex.row()) >= FTreeChildren[parent].size())
            return -1;
        return FTreeChildren[parent][static_cast<size_t>(AIndex.row())];
    }
    if (FGroupColumn < 0)
        return static_cast<size_t>(AIndex.row()) < FRecords.size() ? AIndex.row() : -1;
    if (AIndex.internalId() == cGroupRowId)
        return -1;
    const size_t group = AIndex.internalId() - 1;
    if (group >= FGroups.size() || static_cast<size_t>(AIndex.row()) >= FGroups[group].Rows.size())
        return -1;
    return FGroups[group].Rows[static_cast<size_t>(AIndex.row())];
}

int TGroupedGridModel::RecordOf(const QModelIndex& AIndex) const {
    // From the rows as they were grouped: a view asking during a rebuild gets the old records.
    const int row = SourceRowOf(AIndex);
    if (row < 0 || static_cast<size_t>(row) >= FRecords.size())
        return -1;
    return FRecords[static_cast<size_t>(row)];
}

// The inverse of SourceRowOf, in column 0. It must encode the internal id exactly as index() does,
// or Qt would treat the two indexes as different items.
QModelIndex TGroupedGridModel::IndexOfSourceRow(int ASourceRow) const {
    if (!FSource || ASourceRow < 0 || static_cast<size_t>(ASourceRow) >= FRecords.size())
        return {};
    if (IsTree()) {
        if (static_cast<size_t>(ASourceRow) >= FTreeParentOf.size())
            return {};
        const auto row = static_cast<size_t>(ASourceRow);
        return createIndex(FTreePosition[row], 0, static_cast<quintptr>(FTreeParentOf[row] + 1));
    }
    if (FGroupColumn < 0)
        return createIndex(ASourceRow, 0, cGroupRowId);
    if (static_cast<size_t>(ASourceRow) >= FPlaceOfRow.size())
        return {};
    const auto [group, position] = FPlaceOfRow[static_cast<size_t>(ASourceRow)];
    if (group < 0)
        return {};
    return createIndex(position, 0, static_cast<quintptr>(group) + 1);
}

// Searches the stored records in source order. A record that the source does not show yields an
// invalid index.
QModelIndex TGroupedGridModel::IndexOfRecord(int ARecord) const {
    if (!FSource || ARecord < 0)
        return {};
    for (size_t r = 0; r < FRecords.size(); ++r)
        if (FRecords[r] == ARecord)
            return IndexOfSourceRow(static_cast<int>(r));
    return {};
}

QModelIndex TGroupedGridModel::index(int ARow, int AColumn, const QModelIndex& AParent) const {
    if (ARow < 0 || AColumn < 0 || AColumn >= columnCount() || ARow >= rowCount(AParent))
        return {};
    // The child carries its parent's source row + 1, not the parent's position, since a position
    // is unique only among siblings.
    if (IsTree())
        return createIndex(ARow, AColumn, static_cast<quintptr>(AParent.isValid() ? SourceRowOf(AParent) + 1 : 0));
    if (!AParent.isValid())
        return createIndex(ARow, AColumn, cGroupRowId);
    return createIndex(ARow, AColumn, static_cast<quintptr>(AParent.row()) + 1);
}

// Recovers the parent from the id alone: id 3 means source row 2 in a tree, or group 2 in grouped
// mode. Parents are given in column 0, the only column that rowCount lets have children.
QModelIndex TGroupedGridModel::parent(const QModelIndex& AChild) const {
    if (IsTree()) {
        if (!AChild.isValid() || AChild.internalId() == 0)
            return {};
        return IndexOfSourceRow(static_cast<int>(AChild.internalId() - 1));
    }
    if (!AChild.isValid() || FGroupColumn < 0 || AChild.internalId() == cGroupRowId)
        return {};
    return createIndex(static_cast<int>(AChild.internalId() - 1), 0, cGroupRowId);
}

int TGroupedGridModel::rowCount(const QModelIndex& AParent) const {
    if (!FSource)
        return 0;
    if (IsTree()) {
        if (!AParent.isValid())
            return FTreeChildren.empty() ? 0 : static_cast<int>(FTreeChildren[0].size());
        if (AParent.column() != 0)
            return 0;
        const int row = SourceRowOf(AParent);
        // Children of row r stand in entry r + 1, which is absent when the tree columns were
        // missing and only entry 0 was made.
        return row < 0 || static_cast<size_t>(row) + 1 >= FTreeChildren.size()
                   ? 0
                   : static_cast<int>(FTreeChildren[static_cast<size_t>(row) + 1].size());
    }
    if (FGroupColumn < 0)
        return AParent.isValid() ? 0 : static_cast<int>(FRecords.size());
    if (!AParent.isValid())
        return GroupCount();
    // A nonzero id is a record inside a group, which has nothing below it.
    if (AParent.internalId() != cGroupRowId || AParent.column() != 0)
        return 0;
    return AParent.row() < GroupCount() ? static_cast<int>(FGroups[static_cast<size_t>(AParent.row())].Rows.size())
                                        : 0;
}

int TGroupedGridModel::columnCount(const QModelIndex&) const {
    return FSource ? FSource->columnCount() : 0;
}

bool TGroupedGridModel::hasChildren(const QModelIndex& AParent) const {
    return rowCount(AParent) > 0;
}

QVariant TGroupedGridModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!AIndex.isValid() || !FSource)
        return {};
    if (IsGroupRow(AIndex)) {
        if (ARole == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        // A group row shows text in the caption column only, made of the grouping column's header
        // and the group's value, as in "City : Rome". Its other cells are empty.
        if (ARole != Qt::DisplayRole || AIndex.column() != FCaptionColumn)
            return {};
        const QString caption = FSource->headerData(FGroupColumn, Qt::Horizontal).toString();
        return caption + QStringLiteral(" : ") + GroupText(AIndex.row());
    }
    const int row = SourceRowOf(AIndex);
    if (row < 0)
        return {};
    // All roles go through unchanged, so check states, ValueRole and edit texts work as in the
    // source.
    return FSource->index(row, AIndex.column()).data(ARole);
}

QVariant TGroupedGridModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    return FSource ? FSource->headerData(ASection, AOrientation, ARole) : QVariant();
}

Qt::ItemFlags TGroupedGridModel::flags(const QModelIndex& AIndex) const {
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    if (IsGroupRow(AIndex))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = SourceRowOf(AIndex);
    // A row of at least 0 from SourceRowOf implies that FSource is set, so the pointer needs no
    // test of its own here.
    const Qt::ItemFlags editable =
        row >= 0 ? FSource->index(row, AIndex.column()).flags() & Qt::ItemIsEditable : Qt::ItemFlags();
    // Tree rows may have children, so they must not carry ItemNeverHasChildren, which would keep
    // views from expanding them.
    if (IsTree())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | editable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | editable;
}

// Passes the edit to the source and emits nothing itself; the change comes back through the
// signals tied up in Connect. The write may rebuild the structure, so the caller should not rely
// on AIndex afterwards.
bool TGroupedGridModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
    const int row = AIndex.isValid() && !IsGroupRow(AIndex) ? SourceRowOf(AIndex) : -1;
    return row >= 0 && FSource->setData(FSource->index(row, AIndex.column()), AValue, ARole);
}

} // namespace vardell
