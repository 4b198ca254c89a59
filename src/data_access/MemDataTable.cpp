/*
 * Keeps fetched rows in memory with a cursor, an edit state and a list of pending changes, which
 * go to a remote adapter on request. Rows arrive through Fetch and ReplaceData, are changed
 * between Edit, Append or Insert and Post or Cancel, and leave through Delta and ApplyUpdates.
 * FCurrent indexes FRows directly, hidden and deleted rows included, so code that inserts or
 * erases rows must correct it as well. A RecId names a row across such shifts, and FChanges holds
 * RecIds. Data sources tie a table to its listeners and to detail tables, which fetch again when
 * their master moves.
 */
#include "data_access/MemDataTable.h"

#include "data_access/DataAccessRaise.h"
#include "data_access/DataChannel.h"
#include "data_access/FilterExpression.h"

#include "remoting/TableShapes.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace vardell {

namespace {

constexpr const char* cClosedDataset = "Cannot perform this operation on a closed dataset";
constexpr const char* cEmptyDataset = "Cannot perform this operation on an empty dataset";
constexpr const char* cNotEditing = "Dataset not in edit or insert mode";

[[noreturn]] void FieldNotFound(std::string_view AName) {
    RaiseDatabaseError("Field '" + std::string(AName) + "' not found");
}

// The rules registry: identifier -> factory. A later registration replaces an earlier one.
struct TRulesRegistry {
    // Held for each access to Factories, but not while a factory runs.
    std::mutex Lock;
    std::map<std::string, TDataTableRulesFactory> Factories;
};

TRulesRegistry& RulesRegistry() {
    // Built on first use, so registrations made during static initialization find it ready
    // whatever the order of the source files.
    static TRulesRegistry registry;
    return registry;
}

// Exact equality, with integers and floats compared by value.
bool ValuesMatch(const TDAValue& A, const TDAValue& B) {
    if (A == B)
        return true;
    if ((A.IsInteger() && B.IsFloat()) || (A.IsFloat() && B.IsInteger()))
        return A.AsFloat() == B.AsFloat();
    return false;
}

// AValue as a field of AField stores it: integers widen to floats, Booleans and integers
// convert to each other; anything else must already fit.
TDAValue ConvertForField(const TDAField& AField, const TDAValue& AValue) {
    // A value that already fits is stored untouched; the conversions below are tried only after
    // that. Integer 3 becomes 3.0 in a Float field and True in a Boolean one, and True becomes 1
    // in an Integer field. Nothing here converts from text or float, so such a value raises unless
    // it fits.
    if (AValue.FitsType(AField.Type))
        return AValue;
    if (AField.Type == TDAFieldType::Float && (AValue.IsInteger() || AValue.IsBoolean()))
        return TDAValue::Float(AValue.AsFloat());
    if (AField.Type == TDAFieldType::Boolean && AValue.IsInteger())
        return TDAValue::Boolean(AValue.AsInteger() != 0);
    if (AField.Type == TDAFieldType::Integer && AValue.IsBoolean())
        return TDAValue::Integer(AValue.AsBoolean() ? 1 : 0);
    RaiseDatabaseError("Invalid value for field '" + AField.Name + "'");
}

} // namespace

// --- Rules registry -------------------------------------------------------------------------

void RegisterDataTableRules(const std::string& AId, TDataTableRulesFactory AFactory) {
    TRulesRegistry& registry = RulesRegistry();
    std::lock_guard lock(registry.Lock);
    registry.Factories[AId] = std::move(AFactory);
}

bool IsDataTableRulesRegistered(const std::string& AId) {
    TRulesRegistry& registry = RulesRegistry();
    std::lock_guard lock(registry.Lock);
    return registry.Factories.contains(AId);
}

// --- Parameters -----------------------------------------------------------------------------

TDAParam& TDAParams::Add(const std::string& AName, TDAFieldType ADataType, TParamType AParamType) {
    // Adding a name that is already there changes its types but keeps its value, so a parameter
    // can be declared again without losing what was assigned.
    if (TDAParam* existing = FindParam(AName)) {
        existing->DataType = ADataType;
        existing->ParamType = AParamType;
        return *existing;
    }
    FItems.push_back(TDAParam{AName, ADataType, AParamType, TDAValue::Null()});
    return FItems.back();
}

TDAParam* TDAParams::FindParam(std::string_view AName) noexcept {
    for (TDAParam& param : FItems)
        if (SameDAName(param.Name, AName))
            return &param;
    return nullptr;
}

const TDAParam* TDAParams::FindParam(std::string_view AName) const noexcept {
    for (const TDAParam& param : FItems)
        if (SameDAName(param.Name, AName))
            return &param;
    return nullptr;
}

TDAParam& TDAParams::ParamByName(std::string_view AName) {
    if (TDAParam* param = FindParam(AName))
        return *param;
    RaiseDatabaseError("Parameter '" + std::string(AName) + "' not found");
}

// The values go out in the order the parameters were added; the parameter's direction is not part
// of them.
std::vector<TDAParamValue> TDAParams::ToValues() const {
    std::vector<TDAParamValue> values;
    values.reserve(FItems.size());
    for (const TDAParam& param : FItems)
        values.push_back(TDAParamValue{param.Name, param.DataType, param.Value});
    return values;
}

// --- Data source ----------------------------------------------------------------------------

TDataSource::TDataSource(TMemDataTable* ADataSet) {
    SetDataSet(ADataSet);
}

TDataSource::~TDataSource() {
    // The list is emptied before the calls, so a listener that removes itself while being told
    // does not disturb the loop.
    const std::vector<TDataSourceListener*> listeners = std::exchange(FListeners, {});
    for (TDataSourceListener* listener : listeners) {
        try {
            listener->DataSourceDestroying(this);
        } catch (...) {
            // The source goes all the same.
        }
    }
    // FListeners is empty by now, so this only cuts the link to the table and sends no
    // RowsChanged.
    SetDataSet(nullptr);
    // The details lose the pointer only; their rows and the last parameter values stay as they
    // are.
    for (TMemDataTable* detail : FDetails)
        detail->FMasterSource = nullptr;
    FDetails.clear();
}

void TDataSource::SetDataSet(TMemDataTable* ADataSet) {
    if (ADataSet == FDataSet)
        return;
    // The link has two halves, FDataSet here and FSources in the table. Both must change together,
    // since the table walks FSources to reach listeners and details.
    if (FDataSet)
        std::erase(FDataSet->FSources, this);
    FDataSet = ADataSet;
    if (FDataSet)
        FDataSet->FSources.push_back(this);
    // Loops over a copy, and checks the live list before each call, because a listener may remove
    // itself or another one while it is told.
    const std::vector<TDataSourceListener*> listeners = FListeners;
    for (TDataSourceListener* listener : listeners) {
        if (std::find(FListeners.begin(), FListeners.end(), listener) == FListeners.end())
            continue;
        try {
            listener->RowsChanged();
        } catch (...) {
            // See NotifyListeners.
        }
    }
}

void TDataSource::AddListener(TDataSourceListener* AListener) {
    // A listener is kept once however often it is added, so it is told once per change and a
    // single RemoveListener is enough.
    if (AListener && std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
        FListeners.push_back(AListener);
}

void TDataSource::RemoveListener(TDataSourceListener* AListener) noexcept {
    std::erase(FListeners, AListener);
}

// --- Table: bound controls -----------------------------------------------------------------

// Around each public operation: the outermost one tells the listeners, once it is done, what
// changed (also when it raised, as part of it may have happened).
class TMemDataTable::TListenerScope {
public:
    // The depth is tested before it is raised, so FOuter holds only for the scope that found it at
    // zero. First called from Fill, for example, sees depth 1 or more and reports nothing itself.
    explicit TListenerScope(TMemDataTable& ATable) noexcept
        : FTable(ATable)
        , FOuter(ATable.FListenerDepth++ == 0) {
        // The state and row before the operation are kept for comparison afterwards. FRowsDirty is
        // cleared so that it gathers only this operation's changes.
        if (FOuter) {
            FState = ATable.FState;
            FRecId = ATable.CurrentRecId();
            ATable.FRowsDirty = false;
        }
    }
    ~TListenerScope() {
        // The depth drops before the listeners are told, so an operation that a listener starts is
        // an outermost one again and reports its own changes.
        --FTable.FListenerDepth;
        if (FOuter)
            FTable.NotifyListenersAfter(FState, FRecId);
    }
    TListenerScope(const TListenerScope&) = delete;
    TListenerScope& operator=(const TListenerScope&) = delete;

private:
    TMemDataTable& FTable;
    bool FOuter;
    TDataSetState FState = TDataSetState::Inactive;
    int32_t FRecId = 0;
};

int32_t TMemDataTable::CurrentRecId() const noexcept {
    // 0 stands for no current row, which lets the scope compare before and after without a special
    // case.
    if (!Active() || FCurrent < 0 || static_cast<size_t>(FCurrent) >= FRows.size())
        return 0;
    return FRows[static_cast<size_t>(FCurrent)].RecId;
}

void TMemDataTable::NotifyListeners(const std::function<void(TDataSourceListener&)>& ACall) noexcept {
    if (ControlsDisabled())
        return;
    // The calls are gathered first and each is checked against the live lists just before it is
    // made, because listeners may change both lists on the way.
    std::vector<std::pair<TDataSource*, TDataSourceListener*>> calls;
    for (TDataSource* source : FSources)
        for (TDataSourceListener* listener : source->FListeners)
            calls.emplace_back(source, listener);
    for (const auto& [source, listener] : calls) {
        // A listener may remove another one, or unbind a source, while it is told.
        if (std::find(FSources.begin(), FSources.end(), source) == FSources.end())
            continue;
        const auto& listeners = source->FListeners;
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            continue;
        try {
            ACall(*listener);
        } catch (...) {
            // A control that fails to show the change must not undo or break the table's
            // operation, which is done; the controls of the forms report their own failures.
        }
    }
}

void TMemDataTable::NotifyListenersAfter(TDataSetState AStateBefore, int32_t ARecIdBefore) noexcept {
    // The flag is taken even with controls disabled. Nothing is lost, as EnableControls sends
    // RowsChanged when the last disable ends.
    const bool rows = std::exchange(FRowsDirty, false);
    if (ControlsDisabled())
        return;
    if (FState != AStateBefore)
        NotifyListeners([](TDataSourceListener& AListener) { AListener.StateChanged(); });
    // RowsChanged covers a move of the cursor as well, so ActiveRowChanged is sent only when the
    // rows themselves stayed the same.
    if (rows)
        NotifyListeners([](TDataSourceListener& AListener) { AListener.RowsChanged(); });
    else if (CurrentRecId() != ARecIdBefore)
        NotifyListeners([](TDataSourceListener& AListener) { AListener.ActiveRowChanged(); });
}

void TMemDataTable::DisableControls() noexcept {
    // Only the first of nested calls keeps the state, so the last EnableControls compares with
    // what the controls last saw.
    if (FDisableCount++ == 0)
        FDisabledState = FState;
}

void TMemDataTable::EnableControls() noexcept {
    // A call without a matching DisableControls is ignored, which keeps the count from wrapping
    // below zero.
    if (FDisableCount == 0 || --FDisableCount > 0)
        return;
    if (FState != FDisabledState)
        NotifyListeners([](TDataSourceListener& AListener) { AListener.StateChanged(); });
    // What happened in between was not recorded, so the listeners are told to read all rows again
    // even if nothing changed.
    NotifyListeners([](TDataSourceListener& AListener) { AListener.RowsChanged(); });
}

// --- Table: identity ------------------------------------------------------------------------

TMemDataTable::TMemDataTable(TRemoteDataAdapter* AAdapter)
    : FAdapter(AAdapter) {}

TMemDataTable::~TMemDataTable() {
    // Pending changes are dropped, never sent. Links are cut both ways so that data sources
    // and tables can go in any order.
    FRules.reset();
    if (FMasterSource)
        std::erase(FMasterSource->FDetails, this);
    FMasterSource = nullptr;
    for (TDataSource* source : FSources)
        source->FDataSet = nullptr;
    FSources.clear();
}

void TMemDataTable::SetBusinessRulesID(const std::string& AId) {
    if (AId.empty()) {
        FRules.reset();
        FBusinessRulesID.clear();
        return;
    }
    TDataTableRulesFactory factory;
    {
        TRulesRegistry& registry = RulesRegistry();
        std::lock_guard lock(registry.Lock);
        auto found = registry.Factories.find(AId);
        if (found == registry.Factories.end())
            RaiseDatabaseError("No business rules are registered under '" + AId + "'");
        // The factory is copied out and called after the lock is released. The mutex is not
        // recursive, so a rules object that used the registry while being built would otherwise
        // block.
        factory = found->second;
    }
    // The old rules object is destroyed before the new one is built, so two of them never act on
    // the table at once.
    FRules.reset();
    FRules = factory(*this);
    FBusinessRulesID = AId;
}

// Details hang on data sources, not on the table, so they are gathered from each source bound to
// it. The result is a copy that stays usable while links change.
std::vector<TMemDataTable*> TMemDataTable::DetailTables() const {
    std::vector<TMemDataTable*> details;
    for (const TDataSource* source : FSources)
        details.insert(details.end(), source->FDetails.begin(), source->FDetails.end());
    return details;
}

bool TMemDataTable::IsCalcField(int AIndex) const noexcept {
    return AIndex >= 0 && static_cast<size_t>(AIndex) < FCalcFields.size() &&
           FCalcFields[static_cast<size_t>(AIndex)];
}

// --- Table: opening -------------------------------------------------------------------------

void TMemDataTable::CheckActive() const {
    if (!Active())
        RaiseDatabaseError(cClosedDataset);
}

// Navigation and fetching start here, which means they post an unfinished edit. BeforePost may
// therefore run, and whatever it raises stops the caller before it has moved or replaced anything.
void TMemDataTable::CheckBrowseMode() {
    CheckActive();
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
        Post();
}

// Fills AData and leaves the table as it was, so a failed fetch costs no rows. The size check lets
// later code index a row's values by schema position.
void TMemDataTable::Fetch(TDATableData& AData) {
    if (!FAdapter)
        RaiseDatabaseError("Table '" + FLogicalName + "' has no remote data adapter");
    AData = FAdapter->GetData(FLogicalName, FParams.ToValues());
    for (const TDARowList::TRowRef row : std::as_const(AData.Rows))
        if (row.size() != AData.Schema.Fields.size())
            RaiseDatabaseError("The server sent a row that does not match the schema of '" + FLogicalName +
                               "'");
}

void TMemDataTable::FindCalcFields() {
    // Starts from all False, so a schema that equals no known shape has no calculated fields and
    // its values are kept as the server sent them.
    FCalcFields.assign(FSchema.Fields.size(), false);
    // The row shapes say which fields the client computes; the shape is the one whose schema
    // the server sent.
    for (const TDAShape& shape : AllDAShapes()) {
        // The field count is compared first because it is cheap; building and comparing the whole
        // schema happens only when the counts agree.
        if (shape.Fields.size() != FSchema.Fields.size() || shape.Schema() != FSchema)
            continue;
        for (const TDAShapeField& field : shape.Fields)
            if (field.Role == TDAFieldRole::Calc)
                FCalcFields[static_cast<size_t>(field.Index)] = true;
        break;
    }
    FHasCalcFields = std::find(FCalcFields.begin(), FCalcFields.end(), true) != FCalcFields.end();
}

void TMemDataTable::CalculateRow(size_t AIndex) {
    // The rules read and write through the current row, so the cursor is moved to AIndex for the
    // call. The CalcFields state lets SetFieldValue write, but only to calculated fields and
    // without telling listeners. Cursor and state must be put back on both ways out, or the table
    // would stay on the wrong row.
    if (!FRules || !FHasCalcFields || AIndex >= FRows.size())
        return;
    const int current = FCurrent;
    const TDataSetState state = FState;
    FCurrent = static_cast<int>(AIndex);
    FState = TDataSetState::CalcFields;
    try {
        FRules->OnCalcFields();
    } catch (...) {
        FCurrent = current;
        FState = state;
        throw;
    }
    FCurrent = current;
    FState = state;
}

void TMemDataTable::CalculateRows() {
    if (!FRules || !FHasCalcFields)
        return;
    for (size_t i = 0; i < FRows.size(); ++i)
        CalculateRow(i);
}

// Throws away the rows and every pending change, then gives the new rows fresh RecIds. Each row
// must have one value per schema field. The cursor is left at -1, so the caller has to bind the
// filter and then place it.
void TMemDataTable::ReplaceData(TDATableData AData) {
    ++FRowsVersion;
    FRowsDirty = true;
    FTableName = std::move(AData.TableName);
    FSchema = std::move(AData.Schema);
    FindCalcFields();
    FRows.clear();
    FChanges.clear();
    FRows.reserve(AData.Rows.size());
    const TDARowList& rows = AData.Rows;
    for (const TDARowList::TRowRef row : rows) {
        TDARow values = row.ToRow();
        // Calculated fields belong to the client, so whatever came in for them is dropped and
        // OnCalcFields starts from Null.
        for (size_t i = 0; i < values.size(); ++i)
            if (FCalcFields[i])
                values[i] = TDAValue::Null();
        FRows.push_back(TRow{std::move(values), std::nullopt, FNextRecId++, TRowState::Fetched});
    }
    FState = TDataSetState::Browse;
    FCurrent = -1;
    // Has to wait until all rows are in place and the table is in Browse, the state CalculateRow
    // returns to.
    CalculateRows();
}

// Runs after each change of schema, as the field positions found earlier may no longer hold. If a
// field is missing the table is closed, so it never stays open with a filter that can't be
// applied. A filter that is switched off is bound later by SetFiltered.
void TMemDataTable::BindFilter() {
    if (!FFiltered || !FFilterExpression)
        return;
    try {
        FFilterExpression->Bind(FSchema);
    } catch (...) {
        Close();
        throw;
    }
}

void TMemDataTable::Open() {
    TListenerScope scope(*this);
    if (Active())
        return;
    Fill(false);
}

void TMemDataTable::RunBeforeOpen() {
    if (FRules)
        FRules->BeforeOpen();
}

void TMemDataTable::RunAfterOpen() {
    if (FRules && Active())
        FRules->AfterOpen();
}

// Drops pending changes and an unfinished edit without posting them. The rules, filter and
// parameters stay for the next Open.
void TMemDataTable::Close() {
    TListenerScope scope(*this);
    ++FRowsVersion;
    FRowsDirty = true;
    FState = TDataSetState::Inactive;
    FRows.clear();
    FChanges.clear();
    FEditBackup.clear();
    FCurrent = -1;
    FBof = FEof = true;
}

void TMemDataTable::Refresh() {
    TListenerScope scope(*this);
    CheckBrowseMode();
    // Taken before the fetch because ReplaceData renumbers the RecIds, which leaves the "Id" value
    // as the only way back to the same row. Changes not yet sent are lost here.
    const std::optional<TDAValue> id = CurrentId();
    TDATableData data;
    Fetch(data);
    ReplaceData(std::move(data));
    BindFilter();
    LocateId(id);
    NotifyDetails();
}

// Replaces all rows, or with AAppendMode merges the fetched ones into those already there.
// Appending to a closed table is a plain open, as there is no schema or row to merge with.
void TMemDataTable::Fill(bool AAppendMode) {
    TListenerScope scope(*this);
    const bool opening = !Active();
    if (opening)
        RunBeforeOpen();
    else
        CheckBrowseMode();
    TDATableData data;
    // Fetched before anything is altered, so a failure leaves the present rows and changes intact.
    Fetch(data);
    if (!AAppendMode || opening) {
        ReplaceData(std::move(data));
        BindFilter();
        First();
        if (opening)
            RunAfterOpen();
        return;
    }
    // Values are found by position, so rows of another schema can't stand next to the present
    // ones.
    if (data.Schema != FSchema)
        RaiseDatabaseError("The rows fetched for '" + FLogicalName + "' do not match the table's schema");
    const std::optional<TDAValue> currentId = CurrentId();
    const int32_t currentRecId = FCurrent >= 0 ? FRows[static_cast<size_t>(FCurrent)].RecId : 0;
    const int idField = FSchema.IndexOf("Id");
    ++FRowsVersion;
    FRowsDirty = true;
    // The rows there by their fetched "Id", so a large top-up does not search for each row.
    std::unordered_map<int64_t, size_t> byId;
    if (idField >= 0) {
        for (size_t r = 0; r < FRows.size(); ++r) {
            const TRow& row = FRows[r];
            // A row that was never sent is left out of the map, so a fetched row with the same
            // "Id" is added beside it and does not overwrite the user's entry.
            if (row.State == TRowState::Inserted)
                continue;
            // An edited or deleted row is keyed by the "Id" it was fetched with, since that is the
            // one the server knows even if the edit changed it.
            const TDAValue& key = (row.Original ? *row.Original : row.Values)[static_cast<size_t>(idField)];
            if (key.IsInteger())
                byId.emplace(key.AsInteger(), r);
        }
    }
    for (const TDARowList::TRowRef row : std::as_const(data.Rows)) {
        TDARow values = row.ToRow();
        for (size_t i = 0; i < values.size(); ++i)
            if (FCalcFields[i])
                values[i] = TDAValue::Null();
        int existing = -1;
        if (idField >= 0 && values[static_cast<size_t>(idField)].IsInteger()) {
            const int64_t id = values[static_cast<size_t>(idField)].AsInteger();
            // With Ids 7 and 8 in the table and 8, 9, 9 fetched, 8 replaces the row at index 1,
            // the first 9 is added at index 2 and the second 9 replaces that one.
            if (auto found = byId.find(id); found != byId.end())
                existing = static_cast<int>(found->second);
            else
                byId.emplace(id, FRows.size()); // a later row with the same Id replaces this one
        }
        if (existing >= 0) {
            // The fetched row replaces the one there, with any change pending on it.
            TRow& replaced = FRows[static_cast<size_t>(existing)];
            // The pending change must go together with Original and State, or FChanges would list
            // a row that has nothing to send. A row deleted locally becomes visible again this
            // way. Its RecId stays, so the cursor can find it below.
            RemoveChange(replaced.RecId);
            replaced.Values = std::move(values);
            replaced.Original.reset();
            replaced.State = TRowState::Fetched;
        } else {
            FRows.push_back(TRow{std::move(values), std::nullopt, FNextRecId++, TRowState::Fetched});
        }
    }
    CalculateRows();
    // The merge keeps RecIds, so the row is looked up by RecId first. Its "Id" serves when the
    // filter now hides that row, and the first visible row is the last resort.
    const int position = FindRecId(currentRecId);
    if (position >= 0 && RowVisible(static_cast<size_t>(position)))
        MoveTo(position, false);
    else if (currentId)
        LocateId(currentId);
    else
        MoveTo(FirstVisible(), false);
    NotifyDetails();
}

void TMemDataTable::LoadFromData(const TDATableData& AData) {
    TListenerScope scope(*this);
    // Checked before the unfinished edit is cancelled, so data that doesn't fit leaves the table
    // as it was.
    for (const TDARowList::TRowRef row : AData.Rows)
        if (row.size() != AData.Schema.Fields.size())
            RaiseDatabaseError("A row does not match the schema of '" + AData.TableName + "'");
    // The edit is cancelled, not posted, because its row is about to be replaced anyway.
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
        Cancel();
    const bool opening = !Active();
    if (opening)
        RunBeforeOpen();
    ReplaceData(AData);
    BindFilter();
    First();
    if (opening)
        RunAfterOpen();
}

TDATableData TMemDataTable::ToData() const {
    TDATableData data;
    data.TableName = FTableName.empty() ? FLogicalName : FTableName;
    data.Schema = FSchema;
    // Rows hidden by the filter are included, as are edits in progress and calculated values; only
    // deleted rows are left out.
    for (const TRow& row : FRows)
        if (row.State != TRowState::Deleted)
            data.Rows.push_back(row.Values);
    return data;
}

int TMemDataTable::FieldIndex(std::string_view AName) const {
    const int index = FSchema.IndexOf(AName);
    if (index < 0)
        FieldNotFound(AName);
    return index;
}

// --- Table: navigation ----------------------------------------------------------------------

bool TMemDataTable::RowVisible(size_t AIndex) const {
    const TRow& row = FRows[AIndex];
    // Tested before the filter, so a deleted row is hidden in an unfiltered table too. It stays in
    // FRows only until its deletion has been sent or undone.
    if (row.State == TRowState::Deleted)
        return false;
    if (!FFiltered || !FFilterExpression)
        return true;
    // The row being edited stays reachable until it is posted.
    if (static_cast<int>(AIndex) == FCurrent &&
        (FState == TDataSetState::Edit || FState == TDataSetState::Insert))
        return true;
    // A row the filter can't be evaluated on counts as hidden. Nothing may escape from here, since
    // RecordCount is noexcept and calls this for each row.
    try {
        return FFilterExpression->Evaluate(row.Values, FSchema);
    } catch (...) {
        return false;
    }
}

int TMemDataTable::FirstVisible() const {
    return NextVisible(-1);
}

int TMemDataTable::LastVisible() const {
    return PriorVisible(static_cast<int>(FRows.size()));
}

int TMemDataTable::NextVisible(int AFrom) const {
    // The search starts one past AFrom, so -1 begins at the first row.
    for (size_t i = static_cast<size_t>(AFrom + 1); i < FRows.size(); ++i)
        if (RowVisible(i))
            return static_cast<int>(i);
    return -1;
}

int TMemDataTable::PriorVisible(int AFrom) const {
    for (int i = AFrom - 1; i >= 0; --i)
        if (RowVisible(static_cast<size_t>(i)))
            return i;
    return -1;
}

// Landing on a row clears both end flags, so First and Last set theirs afterwards. ANotify is
// False where the caller tells the details itself.
void TMemDataTable::MoveTo(int AIndex, bool ANotify) {
    const bool changed = AIndex != FCurrent;
    FCurrent = AIndex;
    FBof = FEof = AIndex < 0;
    if (ANotify && changed)
        NotifyDetails();
}

void TMemDataTable::EnsureCurrentVisible() {
    if (FCurrent >= 0 && static_cast<size_t>(FCurrent) < FRows.size() &&
        RowVisible(static_cast<size_t>(FCurrent)))
        return;
    // Looks forward first and then back. With five rows and the last one just deleted,
    // NextVisible(4) finds nothing and PriorVisible(4) tries row 3. The result is -1 when no row
    // is visible. Details are not told here; that is left to the caller.
    int next = FCurrent < 0 ? FirstVisible() : NextVisible(FCurrent);
    if (next < 0)
        next = FCurrent < 0 ? -1 : PriorVisible(std::min(FCurrent, static_cast<int>(FRows.size())));
    FCurrent = next;
    FBof = FEof = next < 0;
}

void TMemDataTable::First() {
    TListenerScope scope(*this);
    CheckBrowseMode();
    MoveTo(FirstVisible(), true);
    FBof = true;
}

void TMemDataTable::Last() {
    TListenerScope scope(*this);
    CheckBrowseMode();
    MoveTo(LastVisible(), true);
    FEof = true;
}

void TMemDataTable::Next() {
    TListenerScope scope(*this);
    CheckBrowseMode();
    const int next = NextVisible(FCurrent);
    // Reaching the last row does not set FEof; only a further Next does, and the cursor stays on
    // that row. A loop that runs until Eof therefore handles the last row too.
    if (next < 0) {
        FEof = true;
        return;
    }
    MoveTo(next, true);
}

void TMemDataTable::Prior() {
    TListenerScope scope(*this);
    CheckBrowseMode();
    // Without a current row the search starts behind the last one, so Prior then finds the last
    // visible row.
    const int prior = PriorVisible(FCurrent < 0 ? static_cast<int>(FRows.size()) : FCurrent);
    if (prior < 0) {
        FBof = true;
        return;
    }
    MoveTo(prior, true);
}

bool TMemDataTable::Eof() const noexcept {
    return !Active() || FEof || FCurrent < 0;
}

bool TMemDataTable::Bof() const noexcept {
    return !Active() || FBof || FCurrent < 0;
}

int TMemDataTable::RecordCount() const noexcept {
    if (!Active())
        return 0;
    int count = 0;
    // The count is not stored: each call walks all rows and evaluates the filter on them, which
    // matters in loops over large tables.
    for (size_t i = 0; i < FRows.size(); ++i)
        if (RowVisible(i))
            ++count;
    return count;
}

int TMemDataTable::RecNo() const {
    if (!Active() || FCurrent < 0 || static_cast<size_t>(FCurrent) >= FRows.size() ||
        !RowVisible(static_cast<size_t>(FCurrent)))
        return 0;
    // Counts visible rows only, from 1. If row 0 is deleted and the cursor is at index 2, the
    // result is 2; 0 means there is no visible current row.
    int place = 1;
    for (size_t i = 0; i < static_cast<size_t>(FCurrent); ++i)
        if (RowVisible(i))
            ++place;
    return place;
}

bool TMemDataTable::Locate(std::string_view AFieldName, const TDAValue& AValue) {
    TListenerScope scope(*this);
    CheckBrowseMode();
    const size_t field = static_cast<size_t>(FieldIndex(AFieldName));
    // Searches from the first row, whatever the cursor, and skips hidden rows. When nothing
    // matches the cursor stays, though an unfinished edit has already been posted.
    for (size_t i = 0; i < FRows.size(); ++i) {
        if (RowVisible(i) && ValuesMatch(FRows[i].Values[field], AValue)) {
            MoveTo(static_cast<int>(i), true);
            return true;
        }
    }
    return false;
}

std::vector<size_t> TMemDataTable::KeyFieldIndexes(std::string_view AKeyFields) const {
    std::vector<size_t> fields;
    size_t start = 0;
    // For "Id;Name" the first pass takes 0 to 2 and the second 3 to 7; start is then 8 and the
    // loop ends. Blanks around a name are not trimmed, and an empty name is looked up like any
    // other.
    while (start <= AKeyFields.size()) {
        size_t end = AKeyFields.find(';', start);
        if (end == std::string_view::npos)
            end = AKeyFields.size();
        fields.push_back(static_cast<size_t>(FieldIndex(AKeyFields.substr(start, end - start))));
        start = end + 1;
    }
    return fields;
}

bool TMemDataTable::Locate(std::string_view AKeyFields, const std::vector<TDAValue>& AValues) {
    TListenerScope scope(*this);
    CheckBrowseMode();
    const std::vector<size_t> fields = KeyFieldIndexes(AKeyFields);
    // The loop below takes names and values by the same index, so their counts have to agree.
    if (fields.size() != AValues.size())
        RaiseDatabaseError("Locate on '" + std::string(AKeyFields) + "' was given " +
                           std::to_string(AValues.size()) + " values");
    for (size_t i = 0; i < FRows.size(); ++i) {
        if (!RowVisible(i))
            continue;
        const TDARow& values = FRows[i].Values;
        size_t k = 0;
        while (k < fields.size() && ValuesMatch(values[fields[k]], AValues[k]))
            ++k;
        // k reaches the number of fields only if every one of them matched; the first mismatch
        // stops the inner loop early.
        if (k == fields.size()) {
            MoveTo(static_cast<int>(i), true);
            return true;
        }
    }
    return false;
}

std::optional<TDAValue> TMemDataTable::CurrentId() const {
    const int idField = FSchema.IndexOf("Id");
    if (!Active() || idField < 0 || FCurrent < 0 || static_cast<size_t>(FCurrent) >= FRows.size())
        return std::nullopt;
    const TDAValue& id = FRows[static_cast<size_t>(FCurrent)].Values[static_cast<size_t>(idField)];
    // A row without an "Id" value can't be found again by it, so Null is treated like having no
    // row.
    if (id.IsNull())
        return std::nullopt;
    return id;
}

// Moves without telling the details, so callers follow up with NotifyDetails. When the "Id" is
// absent, gone or hidden, the first visible row is taken and Bof is set.
void TMemDataTable::LocateId(const std::optional<TDAValue>& AId) {
    const int idField = FSchema.IndexOf("Id");
    if (AId && idField >= 0) {
        for (size_t i = 0; i < FRows.size(); ++i) {
            if (RowVisible(i) && ValuesMatch(FRows[i].Values[static_cast<size_t>(idField)], *AId)) {
                MoveTo(static_cast<int>(i), false);
                return;
            }
        }
    }
    MoveTo(FirstVisible(), false);
    FBof = true;
}

int TMemDataTable::FindRecId(int32_t ARecId) const {
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].RecId == ARecId)
            return static_cast<int>(i);
    return -1;
}

// --- Table: fields --------------------------------------------------------------------------

TMemDataTable::TRow& TMemDataTable::CurrentRow() {
    CheckActive();
    if (FCurrent < 0 || static_cast<size_t>(FCurrent) >= FRows.size())
        RaiseDatabaseError(cEmptyDataset);
    return FRows[static_cast<size_t>(FCurrent)];
}

const TMemDataTable::TRow& TMemDataTable::CurrentRow() const {
    CheckActive();
    if (FCurrent < 0 || static_cast<size_t>(FCurrent) >= FRows.size())
        RaiseDatabaseError(cEmptyDataset);
    return FRows[static_cast<size_t>(FCurrent)];
}

const TDAValue& TMemDataTable::FieldValue(int AIndex) const {
    const TRow& row = CurrentRow();
    if (AIndex < 0 || static_cast<size_t>(AIndex) >= row.Values.size())
        RaiseDatabaseError("Field index " + std::to_string(AIndex) + " out of range");
    // The reference points into FRows. Adding, erasing or replacing rows ends its life, so copy
    // the value before any such step.
    return row.Values[static_cast<size_t>(AIndex)];
}

void TMemDataTable::SetFieldValue(int AIndex, const TDAValue& AValue) {
    CheckActive();
    // CalcFields is let through because OnCalcFields writes its results by this same method.
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert && FState != TDataSetState::CalcFields)
        RaiseDatabaseError(cNotEditing);
    TRow& row = CurrentRow();
    if (AIndex < 0 || static_cast<size_t>(AIndex) >= row.Values.size())
        RaiseDatabaseError("Field index " + std::to_string(AIndex) + " out of range");
    const size_t index = static_cast<size_t>(AIndex);
    // Calculation also runs on rows that are not being edited, so a write to a stored field would
    // change data without any pending change for it.
    if (FState == TDataSetState::CalcFields && !FCalcFields[index])
        RaiseDatabaseError("Field '" + FSchema.Fields[index].Name + "' cannot be modified while calculating");
    row.Values[index] = ConvertForField(FSchema.Fields[index], AValue);
    ++FRowsVersion;
    if (FState == TDataSetState::CalcFields)
        return;
    // Writes made by the rules in AfterInsert or BeforePost happen inside an operation and end in
    // one RowsChanged. A write from outside reports just its own field.
    if (FListenerDepth > 0)
        FRowsDirty = true; // told with the operation that wrote it
    else
        NotifyListeners([AIndex](TDataSourceListener& AListener) { AListener.FieldChanged(AIndex); });
}

// --- Table: editing -------------------------------------------------------------------------

bool TMemDataTable::SameStoredValues(const TDARow& A, const TDARow& B) const {
    // Calculated fields are passed over, so a new calculation result alone does not turn a fetched
    // row into an updated one.
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (!(i < FCalcFields.size() && FCalcFields[i]) && !(A[i] == B[i]))
            return false;
    return true;
}

void TMemDataTable::AddChange(int32_t ARecId) {
    // Each row is listed once, at the place of its first change. Delta sends the changes in this
    // order, so editing an old change again does not move it behind later ones.
    if (std::find(FChanges.begin(), FChanges.end(), ARecId) == FChanges.end())
        FChanges.push_back(ARecId);
}

void TMemDataTable::RemoveChange(int32_t ARecId) {
    std::erase(FChanges, ARecId);
}

void TMemDataTable::Edit() {
    TListenerScope scope(*this);
    CheckActive();
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
        return;
    if (FCurrent < 0) {
        // Editing an empty table starts a new row, as bound controls expect.
        Append();
        return;
    }
    // Serves twice: Cancel restores it, and the first Post that changes a fetched row keeps it as
    // Original.
    FEditBackup = FRows[static_cast<size_t>(FCurrent)].Values;
    FState = TDataSetState::Edit;
}

void TMemDataTable::Append() {
    TListenerScope scope(*this);
    // Posts the row being edited first, so there is at most one unposted row at a time.
    CheckBrowseMode();
    ++FRowsVersion;
    FRowsDirty = true;
    // The row has a RecId at once but enters FChanges only when posted, so cancelling it leaves
    // nothing to undo there.
    FRows.push_back(TRow{TDARow(FSchema.Fields.size()), std::nullopt, FNextRecId++, TRowState::Inserted});
    FCurrent = static_cast<int>(FRows.size() - 1);
    FBof = FEof = false;
    FEditBackup.clear();
    FState = TDataSetState::Insert;
    NewRowInserted();
}

void TMemDataTable::NewRowInserted() {
    if (!FRules)
        return;
    // The table is already in Insert with the cursor on the new row, so the rules can set first
    // values through SetFieldValue. The calculation comes second in order to see them.
    FRules->AfterInsert();
    CalculateRow(static_cast<size_t>(FCurrent));
}

void TMemDataTable::Insert() {
    TListenerScope scope(*this);
    CheckBrowseMode();
    ++FRowsVersion;
    FRowsDirty = true;
    // The new row takes the place of the current one, which moves down by one. Without a current
    // row it goes to the end.
    const size_t at = FCurrent < 0 ? FRows.size() : static_cast<size_t>(FCurrent);
    FRows.insert(FRows.begin() + static_cast<std::ptrdiff_t>(at),
                 TRow{TDARow(FSchema.Fields.size()), std::nullopt, FNextRecId++, TRowState::Inserted});
    FCurrent = static_cast<int>(at);
    FBof = FEof = false;
    FEditBackup.clear();
    FState = TDataSetState::Insert;
    NewRowInserted();
}

void TMemDataTable::Post() {
    TListenerScope scope(*this);
    CheckActive();
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        return;
    // Runs before anything is recorded, so rules that raise leave the row in edit with its values
    // and keep it out of the pending changes.
    if (FRules)
        FRules->BeforePost();
    // Follows BeforePost, which may still change fields that the calculated ones depend on.
    CalculateRow(static_cast<size_t>(FCurrent));
    ++FRowsVersion;
    TRow& row = FRows[static_cast<size_t>(FCurrent)];
    FRowsDirty = true;
    if (FState == TDataSetState::Insert) {
        AddChange(row.RecId);
    } else if (row.State == TRowState::Fetched) {
        // An edit that changed nothing leaves no pending change. The test is made only for a
        // fetched row: one already marked Updated stays so, even when its old values are typed in
        // again.
        if (!SameStoredValues(row.Values, FEditBackup)) {
            row.Original = FEditBackup;
            row.State = TRowState::Updated;
            AddChange(row.RecId);
        }
    }
    // An inserted row stays one insert with its latest values; an updated row keeps the
    // values it was fetched with.
    FState = TDataSetState::Browse;
    FEditBackup.clear();
    // Must follow the return to Browse, because RowVisible keeps a row in edit visible. Only now
    // can the filter hide the posted row and the cursor move on.
    EnsureCurrentVisible();
    NotifyDetails();
}

void TMemDataTable::Cancel() {
    TListenerScope scope(*this);
    if (FState == TDataSetState::Edit) {
        FRows[static_cast<size_t>(FCurrent)].Values = FEditBackup;
    } else if (FState == TDataSetState::Insert) {
        FRows.erase(FRows.begin() + FCurrent);
        // After erasing, the index names the following row. If the new row was last, say index 3
        // of 4, three rows remain and the cursor goes to 2; with none left it becomes -1.
        if (FCurrent >= static_cast<int>(FRows.size()))
            FCurrent = static_cast<int>(FRows.size()) - 1;
    } else {
        return;
    }
    ++FRowsVersion;
    FRowsDirty = true;
    FState = TDataSetState::Browse;
    FEditBackup.clear();
    EnsureCurrentVisible();
}

void TMemDataTable::Delete() {
    TListenerScope scope(*this);
    CheckActive();
    // An unposted row has no pending change and is not yet data to delete, so dropping it is
    // enough and BeforeDelete is not run.
    if (FState == TDataSetState::Insert) {
        Cancel();
        return;
    }
    // The unfinished edit is undone first, so BeforeDelete sees the row as last posted.
    if (FState == TDataSetState::Edit)
        Cancel();
    if (FCurrent < 0)
        RaiseDatabaseError(cEmptyDataset);
    if (FRules)
        FRules->BeforeDelete();
    ++FRowsVersion;
    FRowsDirty = true;
    TRow& row = FRows[static_cast<size_t>(FCurrent)];
    if (row.State == TRowState::Inserted) {
        // The insert was never sent: it is simply gone.
        RemoveChange(row.RecId);
        // The cursor index now names the row that followed, or lies past the end;
        // EnsureCurrentVisible below settles both cases.
        FRows.erase(FRows.begin() + FCurrent);
    } else {
        // A row updated earlier keeps the Original it has, so the deletion carries the values it
        // was fetched with and not the local edits. The row itself stays in FRows, where Delta and
        // CancelUpdates need it.
        if (!row.Original)
            row.Original = row.Values;
        row.Values = *row.Original;
        row.State = TRowState::Deleted;
        AddChange(row.RecId);
    }
    EnsureCurrentVisible();
    NotifyDetails();
}

TDADelta TMemDataTable::Delta() const {
    TDADelta delta;
    delta.TableName = FLogicalName;
    delta.Schema = FSchema;
    // Calculated fields are set to Null, not removed, so positions still agree with the schema
    // sent along.
    auto withoutCalc = [this](TDARow ARow) {
        for (size_t i = 0; i < ARow.size() && i < FCalcFields.size(); ++i)
            if (FCalcFields[i])
                ARow[i] = TDAValue::Null();
        return ARow;
    };
    for (int32_t recId : FChanges) {
        const int index = FindRecId(recId);
        if (index < 0)
            continue;
        const TRow& row = FRows[static_cast<size_t>(index)];
        TDAChange change;
        change.RecId = recId;
        // An insert has only new values, a delete only old ones and an update both, the old ones
        // being those fetched. Original is set whenever a row becomes Updated or Deleted, so it
        // can be read there without a test.
        switch (row.State) {
        case TRowState::Inserted:
            change.ChangeType = TDAChangeType::Insert;
            change.NewValues = withoutCalc(row.Values);
            break;
        case TRowState::Updated:
            change.ChangeType = TDAChangeType::Update;
            change.OldValues = withoutCalc(*row.Original);
            change.NewValues = withoutCalc(row.Values);
            break;
        case TRowState::Deleted:
            change.ChangeType = TDAChangeType::Delete;
            change.OldValues = withoutCalc(*row.Original);
            break;
        case TRowState::Fetched:
            continue;
        }
        delta.Changes.push_back(std::move(change));
    }
    return delta;
}

void TMemDataTable::ApplyUpdates(bool ARefetchAll, bool AReturnToCurrentRecord) {
    TListenerScope scope(*this);
    CheckBrowseMode();
    if (!FChanges.empty()) {
        if (!FAdapter)
            RaiseDatabaseError("Table '" + FLogicalName + "' has no remote data adapter");
        const TDADelta delta = Delta();
        const TDADeltaResult result = FAdapter->UpdateData(delta, *this);
        // Result rows are matched to changes by position, so the counts have to be equal. This is
        // checked before any row is touched, and the changes stay pending when it raises.
        if (result.Refused || result.Rows.size() != delta.Changes.size())
            RaiseDatabaseError("The server's answer to the changes of '" + FLogicalName +
                               "' does not match them");
        // Every change was stored: the rows take the stored values.
        ++FRowsVersion;
        FRowsDirty = true;
        const int32_t currentRecId = FCurrent >= 0 ? FRows[static_cast<size_t>(FCurrent)].RecId : 0;
        for (size_t i = 0; i < delta.Changes.size(); ++i) {
            // Looked up again for each change, because erasing a deleted row shifts the indexes of
            // those behind it.
            const int index = FindRecId(delta.Changes[i].RecId);
            if (index < 0)
                continue;
            TRow& row = FRows[static_cast<size_t>(index)];
            if (delta.Changes[i].ChangeType == TDAChangeType::Delete) {
                FRows.erase(FRows.begin() + index);
                // Keeps the cursor on the same row when one before it goes. CalculateRow in later
                // passes saves and restores this index.
                if (FCurrent > index)
                    --FCurrent;
                continue;
            }
            // The stored values may differ from those sent, so they replace the local ones.
            // Calculated fields are left for CalculateRow, and an answer row of another size
            // leaves the values as they are.
            if (result.Rows[i].size() == row.Values.size()) {
                for (size_t f = 0; f < row.Values.size(); ++f)
                    if (!FCalcFields[f])
                        row.Values[f] = result.Rows[i][f];
            }
            row.Original.reset();
            row.State = TRowState::Fetched;
            CalculateRow(static_cast<size_t>(index));
        }
        FChanges.clear();
        const int position = FindRecId(currentRecId);
        // The index fallback serves when the current row is gone. It is held within the rows that
        // remain and becomes -1 when there are none.
        FCurrent = position >= 0 ? position : std::min(FCurrent, static_cast<int>(FRows.size()) - 1);
        EnsureCurrentVisible();
    }
    if (ARefetchAll) {
        // Read after the stored values were taken over, so a new row is looked for under the "Id"
        // the server returned for it.
        const std::optional<TDAValue> id = AReturnToCurrentRecord ? CurrentId() : std::nullopt;
        TDATableData data;
        Fetch(data);
        ReplaceData(std::move(data));
        BindFilter();
        LocateId(id);
        NotifyDetails();
    } else if (!AReturnToCurrentRecord) {
        MoveTo(FirstVisible(), true);
    } else {
        NotifyDetails();
    }
}

void TMemDataTable::CancelUpdates() {
    TListenerScope scope(*this);
    if (!Active())
        return;
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
        Cancel();
    ++FRowsVersion;
    FRowsDirty = true;
    // Dropping inserted rows shifts the indexes, so the current row is followed by its RecId into
    // the new list.
    const int32_t currentRecId = FCurrent >= 0 ? FRows[static_cast<size_t>(FCurrent)].RecId : 0;
    int current = -1;
    std::vector<TRow> rows;
    rows.reserve(FRows.size());
    for (TRow& row : FRows) {
        // Inserted rows vanish, while updated and deleted ones return to their fetched values; a
        // deleted row thus becomes visible again at its old place.
        if (row.State == TRowState::Inserted)
            continue;
        if (row.Original)
            row.Values = std::move(*row.Original);
        row.Original.reset();
        row.State = TRowState::Fetched;
        if (row.RecId == currentRecId)
            current = static_cast<int>(rows.size());
        rows.push_back(std::move(row));
    }
    FRows = std::move(rows);
    FChanges.clear();
    // Stays -1 if the current row was an inserted one, and EnsureCurrentVisible then takes the
    // first visible row.
    FCurrent = current;
    EnsureCurrentVisible();
    NotifyDetails();
}

// --- Table: filtering -----------------------------------------------------------------------

void TMemDataTable::SetFilter(const std::string& AFilter) {
    TListenerScope scope(*this);
    std::shared_ptr<TFilterExpression> expression;
    // Parsed before anything is stored, so text that doesn't parse leaves the old filter in force.
    // A closed table has no schema to check names against; BindFilter does that when it opens.
    if (!AFilter.empty())
        expression = TFilterExpression::Parse(AFilter, Active() ? &FSchema : nullptr);
    FFilter = AFilter;
    FFilterExpression = std::move(expression);
    if (Active() && FFiltered) {
        FRowsDirty = true;
        MoveTo(FirstVisible(), true);
        FBof = true;
    }
}

void TMemDataTable::SetFiltered(bool AValue) {
    TListenerScope scope(*this);
    if (AValue == FFiltered)
        return;
    // Bound before the switch is turned, so an unknown field raises while the table is still
    // unfiltered and usable.
    if (AValue && FFilterExpression && Active())
        FFilterExpression->Bind(FSchema);
    // The edit is posted under the old setting, before the rows that count as visible change.
    if (Active())
        CheckBrowseMode();
    FFiltered = AValue;
    if (Active()) {
        FRowsDirty = true;
        MoveTo(FirstVisible(), true);
        FBof = true;
    }
}

// --- Table: master-detail -------------------------------------------------------------------

void TMemDataTable::SetMasterSource(TDataSource* ASource) {
    if (ASource == FMasterSource)
        return;
    // Like the link to the data set, this one has two halves, FMasterSource here and FDetails in
    // the source, and both are changed together.
    if (FMasterSource)
        std::erase(FMasterSource->FDetails, this);
    FMasterSource = ASource;
    if (FMasterSource) {
        FMasterSource->FDetails.push_back(this);
        // The parameters follow the master from now on; the next fetch uses them.
        SyncMasterParams();
    }
}

void TMemDataTable::NotifyDetails() {
    // Copy: a detail's refresh may change the lists.
    for (TMemDataTable* detail : DetailTables())
        detail->MasterChanged();
}

void TMemDataTable::MasterChanged() {
    TListenerScope scope(*this);
    if (MasterMappingMode != TMasterMappingMode::Params || !FMasterSource)
        return;
    // Done for a closed table too, so that a later Open fetches for the master's present row.
    SyncMasterParams();
    if (Active()) {
        // The rows belong to the former master row and are about to be replaced, so the unfinished
        // edit is dropped. Changes not yet sent go with them in ReplaceData.
        if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
            Cancel();
        TDATableData data;
        Fetch(data);
        ReplaceData(std::move(data));
        BindFilter();
        MoveTo(FirstVisible(), false);
        // Told without asking whether the cursor moved. ReplaceData has set it to -1, so for an
        // empty result MoveTo would see no change and the next level would keep rows of the former
        // master. Each level passes the change on to its own details in this way.
        NotifyDetails();
    }
}

void TMemDataTable::SyncMasterParams() {
    if (MasterMappingMode != TMasterMappingMode::Params || !FMasterSource)
        return;
    TMemDataTable* master = FMasterSource->DataSet();
    for (const std::string& mapping : MasterParamsMappings) {
        // An entry reads parameter first, then master field: "ContactId=Id" fills ContactId from
        // the master's Id. The text is split at the first "=" without trimming, and an entry
        // without one is skipped.
        const size_t equals = mapping.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string detailParam = mapping.substr(0, equals);
        const std::string masterField = mapping.substr(equals + 1);
        TDAValue value;
        TDAFieldType type = TDAFieldType::Integer;
        if (master && master->Active()) {
            const int field = master->FieldIndex(masterField);
            type = master->Schema().Fields[static_cast<size_t>(field)].Type;
            // With a closed master or one without a current row the parameter gets a
            // default-constructed value, so the value of a former master row doesn't linger.
            if (master->FCurrent >= 0)
                value = master->FieldValue(field);
        }
        TDAParam* param = FParams.FindParam(detailParam);
        // The master field's type is used only to create a missing parameter. One that already
        // exists keeps its declared type and just takes the new value.
        if (!param)
            param = &FParams.Add(detailParam, type, TParamType::Input);
        param->Value = value;
    }
}

} // namespace vardell
