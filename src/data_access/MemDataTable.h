#pragma once
// The in-memory remote table: rows fetched from the data service with the table's
// parameters, a cursor, editing with a delta of pending changes, filters, master-detail
// links by parameters, and business rules attached by identifier.

#include "remoting/DataTypes.h"
#include "remoting/Delta.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TRemoteDataAdapter;
class TDataTableRules;
class TMemDataTable;
class TFilterExpression;
class TDataSource;

// CalcFields: the rules are computing the calculated fields of one row (OnCalcFields).
enum class TDataSetState { Inactive, Browse, Edit, Insert, CalcFields };

enum class TParamType { Input, Output, InputOutput };

struct TDAParam {
    std::string Name;
    TDAFieldType DataType = TDAFieldType::Integer;
    TParamType ParamType = TParamType::Input;
    TDAValue Value; // Null until set
};

// A table's parameters; names are matched without regard to case.
class TDAParams {
public:
    TDAParam& Add(const std::string& AName, TDAFieldType ADataType, TParamType AParamType);
    TDAParam* FindParam(std::string_view AName) noexcept;
    const TDAParam* FindParam(std::string_view AName) const noexcept;
    // Raises EDatabaseError "Parameter 'X' not found".
    TDAParam& ParamByName(std::string_view AName);
    size_t Count() const noexcept { return FItems.size(); }
    const std::vector<TDAParam>& Items() const noexcept { return FItems; }
    // What a fetch sends.
    std::vector<TDAParamValue> ToValues() const;

private:
    std::vector<TDAParam> FItems;
};

// What a control bound to a data source hears of its table. Every call has an empty default.
// While the table's controls are disabled the listeners hear nothing; the last EnableControls
// then tells them once that the rows changed.
class TDataSourceListener {
public:
    virtual ~TDataSourceListener() = default;
    // Another row became current.
    virtual void ActiveRowChanged() {}
    // The rows may all have changed (open, close, fetch, filter, insert, delete, cancel,
    // applied updates, or the end of a disabled stretch); the current row may be another.
    virtual void RowsChanged() {}
    // Field AFieldIndex of the current row was written.
    virtual void FieldChanged(int AFieldIndex) { (void)AFieldIndex; }
    // The table's state (browse, edit, insert, inactive) changed.
    virtual void StateChanged() {}
    // ASource is being destroyed: the listener must forget it (it is removed already).
    virtual void DataSourceDestroying(TDataSource* ASource) { (void)ASource; }
};

// Binds controls and detail tables to a table. Detail tables linked to it are told when
// its current row or its rows change; listeners (the bound controls) are told of the row,
// the rows, a field and the state.
class TDataSource {
public:
    explicit TDataSource(TMemDataTable* ADataSet = nullptr);
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TMemDataTable* DataSet() const noexcept { return FDataSet; }
    void SetDataSet(TMemDataTable* ADataSet);

    // Registers AListener (not owned; it must be removed before it goes). Adding one twice
    // keeps one registration. Listeners are told of a change after the table's operation is
    // done, and nothing of a change made while the table's controls are disabled, other than
    // one RowsChanged (after a StateChanged when the state differs) at the last EnableControls.
    // A listener that raises is passed by: the table's operation has already happened.
    // Another table given to SetDataSet is a RowsChanged.
    void AddListener(TDataSourceListener* AListener);
    void RemoveListener(TDataSourceListener* AListener) noexcept;

private:
    friend class TMemDataTable;
    TMemDataTable* FDataSet = nullptr;
    std::vector<TMemDataTable*> FDetails;
    std::vector<TDataSourceListener*> FListeners;
};

enum class TMasterMappingMode { Fields, Params };

// The rules object attached to a table (the generated per-shape rules and the program's
// business rules derive from it).
class TDataTableRules {
public:
    explicit TDataTableRules(TMemDataTable& ATable)
        : FTable(ATable) {}
    virtual ~TDataTableRules() = default;
    TDataTableRules(const TDataTableRules&) = delete;
    TDataTableRules& operator=(const TDataTableRules&) = delete;

    TMemDataTable& Table() const noexcept { return FTable; }

    // Hooks the table calls; empty here. A hook that raises stops the operation.
    // Before the table opens (a fetch or a load of rows into a closed table): fixed parameters.
    virtual void BeforeOpen() {}
    // After the table has opened, on its first row: detail tables are opened here.
    virtual void AfterOpen() {}
    // After Append or Insert made the new row, in insert state: default values.
    virtual void AfterInsert() {}
    // Computes the calculated fields of the current row; only they may be written here. Runs
    // for every row that arrives or is posted, and for a new row after AfterInsert.
    virtual void OnCalcFields() {}
    virtual void BeforePost() {}
    virtual void BeforeDelete() {}

private:
    TMemDataTable& FTable;
};

using TDataTableRulesFactory = std::function<std::unique_ptr<TDataTableRules>(TMemDataTable& ATable)>;
// Registers a rules class under AId; a later registration under the same AId replaces it.
void RegisterDataTableRules(const std::string& AId, TDataTableRulesFactory AFactory);
bool IsDataTableRulesRegistered(const std::string& AId);

class TMemDataTable {
public:
    explicit TMemDataTable(TRemoteDataAdapter* AAdapter);
    virtual ~TMemDataTable();
    TMemDataTable(const TMemDataTable&) = delete;
    TMemDataTable& operator=(const TMemDataTable&) = delete;

    // Identity and connection.
    const std::string& LogicalName() const noexcept { return FLogicalName; }
    void SetLogicalName(const std::string& AName) { FLogicalName = AName; }
    const std::string& BusinessRulesID() const noexcept { return FBusinessRulesID; }
    // Attaches a new object of the rules class registered under AId (EDatabaseError when none is).
    void SetBusinessRulesID(const std::string& AId);
    TDataTableRules* BusinessRules() const noexcept { return FRules.get(); }
    TRemoteDataAdapter* RemoteDataAdapter() const noexcept { return FAdapter; }
    void SetRemoteDataAdapter(TRemoteDataAdapter* AAdapter) { FAdapter = AAdapter; }
    TDAParams& Params() noexcept { return FParams; }
    const TDAParams& Params() const noexcept { return FParams; }

    // Opening. Every open and refresh is a fetch with the current parameters.
    void Open();
    void Close(); // drops rows and pending changes
    bool Active() const noexcept { return FState != TDataSetState::Inactive; }
    TDataSetState State() const noexcept { return FState; }
    void Refresh(); // fetches again, staying on the row with the same "Id" where there is one
    // Fetches with the current parameters. In append mode the fetched rows are merged into
    // the rows there: a row whose "Id" is already there replaces it, the others are added;
    // the table must then be open or empty-and-closed (it opens).
    void Fill(bool AAppendMode);
    // Replaces schema and rows with AData and opens the table, without a fetch; computed
    // values are not kept.
    void LoadFromData(const TDATableData& AData);
    // The table's rows as they are now (pending changes included), every row, filter or not.
    TDATableData ToData() const;
    // A count that moves on whenever the rows may have changed (an open, fetch, close, field
    // write, new row, post, cancel, delete or applied update): a reader that keeps something
    // worked out from the rows knows it is stale when the count differs. The filter and the
    // current row do not move it.
    std::uint64_t RowsVersion() const noexcept { return FRowsVersion; }

    // Schema.
    const TDASchema& Schema() const noexcept { return FSchema; }
    int FieldCount() const noexcept { return static_cast<int>(FSchema.Fields.size()); }
    // Raises EDatabaseError "Field 'X' not found".
    int FieldIndex(std::string_view AName) const;

    // Navigation over the rows the filter lets through.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const noexcept;
    bool Bof() const noexcept;
    bool IsEmpty() const noexcept { return RecordCount() == 0; }
    int RecordCount() const noexcept;
    // The current row's place among the rows the filter lets through, from 1; 0 without one.
    int RecNo() const;
    // Finds the first row (through the filter) whose field AFieldName equals AValue exactly
    // and makes it current; returns whether there was one.
    bool Locate(std::string_view AFieldName, const TDAValue& AValue);
    // Finds the first row (through the filter) whose fields named in AKeyFields ("A;B;C", in
    // that order) equal AValues exactly, a Null value matching a null field, and makes it
    // current; returns whether there was one. EDatabaseError for an unknown field or when the
    // number of values differs from the number of fields.
    bool Locate(std::string_view AKeyFields, const std::vector<TDAValue>& AValues);

    // The current row's fields (EDatabaseError on a closed or empty table).
    const TDAValue& FieldValue(int AIndex) const;
    const TDAValue& FieldByName(std::string_view AName) const { return FieldValue(FieldIndex(AName)); }
    bool FieldIsNull(int AIndex) const { return FieldValue(AIndex).IsNull(); }
    // Only in edit or insert state; otherwise EDatabaseError "Dataset not in edit or insert mode".
    void SetFieldValue(int AIndex, const TDAValue& AValue);
    void SetFieldByName(std::string_view AName, const TDAValue& AValue) {
        SetFieldValue(FieldIndex(AName), AValue);
    }

    // Editing. Post and Delete run the rules' hooks first; a hook that raises stops them.
    void Edit();
    void Append(); // a new row at the end, in insert state
    void Insert(); // a new row before the current one, in insert state
    void Post();
    void Cancel();
    void Delete();

    // The pending changes, in the order they were made (an insert later edited stays one
    // insert; an edited row deleted becomes one delete; an inserted row deleted is gone).
    bool HasChanges() const noexcept { return !FChanges.empty(); }
    TDADelta Delta() const;
    // Sends the pending changes through the adapter. When every change was stored the rows
    // take the stored values (new ids included) and the delta is emptied; with ARefetchAll
    // the table is fetched again, and with AReturnToCurrentRecord it stays on its row. A
    // refusal raises (the adapter's handler) and leaves the delta as it was.
    void ApplyUpdates(bool ARefetchAll = false, bool AReturnToCurrentRecord = true);
    // Undoes every pending change.
    void CancelUpdates();

    // Filtering, evaluated on the client (the filter text never reaches the server).
    const std::string& Filter() const noexcept { return FFilter; }
    void SetFilter(const std::string& AFilter); // EDatabaseError for a text that does not parse
    bool Filtered() const noexcept { return FFiltered; }
    virtual void SetFiltered(bool AValue);

    // Master-detail by parameters: when the master's current row changes, each mapped
    // parameter takes the master field's value and an open detail is fetched again.
    void SetMasterSource(TDataSource* ASource);
    TDataSource* MasterSource() const noexcept { return FMasterSource; }
    TMasterMappingMode MasterMappingMode = TMasterMappingMode::Fields;
    std::vector<std::string> MasterParamsMappings; // "DetailParam=MasterField"
    std::string MasterFields;
    std::string DetailFields;

    // Bound controls.
    void DisableControls() noexcept;
    void EnableControls() noexcept;
    bool ControlsDisabled() const noexcept { return FDisableCount > 0; }

    // The tables linked as details to the data sources bound to this table.
    std::vector<TMemDataTable*> DetailTables() const;
    // Whether field AIndex is computed on the client (the server stores nothing for it).
    bool IsCalcField(int AIndex) const noexcept;

private:
    enum class TRowState { Fetched, Inserted, Updated, Deleted };
    struct TRow {
        TDARow Values;
        std::optional<TDARow> Original; // as fetched, kept while a change is pending
        int32_t RecId = 0;
        TRowState State = TRowState::Fetched;
    };
    friend class TDataSource;
    class TListenerScope;
    // The current row's RecId, 0 when there is none.
    int32_t CurrentRecId() const noexcept;
    // Tells the listeners of every bound data source what the outermost operation changed.
    void NotifyListenersAfter(TDataSetState AStateBefore, int32_t ARecIdBefore) noexcept;
    void NotifyListeners(const std::function<void(TDataSourceListener&)>& ACall) noexcept;
    void MasterChanged();
    void SyncMasterParams();
    void NotifyDetails();

    void CheckActive() const;
    void CheckBrowseMode();
    TRow& CurrentRow();
    const TRow& CurrentRow() const;
    bool RowVisible(size_t AIndex) const;
    int FirstVisible() const;
    int LastVisible() const;
    int NextVisible(int AFrom) const;
    int PriorVisible(int AFrom) const;
    void MoveTo(int AIndex, bool ANotify);
    void EnsureCurrentVisible();
    int FindRecId(int32_t ARecId) const;
    void AddChange(int32_t ARecId);
    void RemoveChange(int32_t ARecId);
    void ReplaceData(TDATableData AData);
    void BindFilter();
    void Fetch(TDATableData& AData);
    void FindCalcFields();
    // Runs the rules' OnCalcFields for the row at AIndex (nothing without calculated fields).
    void CalculateRow(size_t AIndex);
    void CalculateRows();
    std::vector<size_t> KeyFieldIndexes(std::string_view AKeyFields) const;
    void RunBeforeOpen();
    void RunAfterOpen();
    void NewRowInserted();
    // Whether two versions of a row differ in a stored (not calculated) field.
    bool SameStoredValues(const TDARow& A, const TDARow& B) const;
    std::optional<TDAValue> CurrentId() const;
    void LocateId(const std::optional<TDAValue>& AId);

    std::string FLogicalName;
    std::string FBusinessRulesID;
    std::unique_ptr<TDataTableRules> FRules;
    TRemoteDataAdapter* FAdapter = nullptr;
    TDAParams FParams;
    TDataSetState FState = TDataSetState::Inactive;
    std::string FTableName; // as the server names it
    TDASchema FSchema;
    std::vector<TRow> FRows;
    std::vector<int32_t> FChanges; // RecIds of the rows with a pending change, in order
    std::vector<bool> FCalcFields;
    bool FHasCalcFields = false;
    int32_t FNextRecId = 1;
    int FCurrent = -1; // index into FRows
    bool FBof = true;
    bool FEof = true;
    TDARow FEditBackup; // the row's values before Edit
    std::string FFilter;
    std::shared_ptr<TFilterExpression> FFilterExpression;
    bool FFiltered = false;
    TDataSource* FMasterSource = nullptr;
    std::vector<TDataSource*> FSources; // the data sources bound to this table
    int FDisableCount = 0;
    TDataSetState FDisabledState = TDataSetState::Inactive; // the state at the first DisableControls
    int FListenerDepth = 0;                                 // operations running, one inside the other
    bool FRowsDirty = false;                                // the running operation changed the rows
    std::uint64_t FRowsVersion = 0;
};

// A table's bound controls disabled for a scope.
class TControlsDisabled {
public:
    explicit TControlsDisabled(TMemDataTable& ATable)
        : FTable(ATable) {
        FTable.DisableControls();
    }
    ~TControlsDisabled() { FTable.EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TMemDataTable& FTable;
};

} // namespace vardell
