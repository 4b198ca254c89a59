#pragma once
// The item models of the grids: the rows of a table (through its data source, or a memory
// table itself) and lists of entities, shown in columns that each name a field, a caption,
// whether they are visible, and optionally a lookup that turns a key into the text shown.
// Above them, the local search (a filter proxy over every column's shown text but the id's)
// and the grouping of the rows by one column.

#include "forms/framework/EditRepository.h"
#include "remoting/DataTypes.h"

#include <QAbstractItemModel>
#include <QAbstractTableModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

class TDataSource;
class TMemDataTable;

// One column of a grid.
struct TGridColumn {
    std::string Name;      // the component name, e.g. "tvData_Id"
    std::string FieldName; // the field (table rows) or the getter's name (entities)
    std::string Caption;
    bool Visible = true;
    // At most one lookup; neither is owned and both must outlive the model (or be removed).
    TLookupComboProperties* LookupProperties = nullptr; // key -> the list field's text
    TImageComboProperties* ImageComboProperties = nullptr; // value -> the item's description
    // In-place editing (Grid.h), only in a model whose records can be written (Writable):
    // - Editable: the column's cells may be edited (the grid's OnCellEditable may still refuse a
    //   cell); the others are read-only.
    // - CheckBox: the cells show their value as a tick box (Null shows an empty box) and edit it
    //   with one; with ImmediatePost every click writes the value at once, else the value is
    //   written when the cell is left.
    // - EditMask: a text cell's regular expression, matched against the whole text (the
    //   measurement masks of UnitEditMask); the editor refuses a key or a paste that no text of
    //   the mask can follow. "" takes any text. A text cell writes its value when it is left.
    bool Editable = false;
    bool CheckBox = false;
    // The editor of a cell that is neither a tick box nor a lookup (a column with a lookup edits
    // with a drop-down list of the lookup's items, TGridView::OnFilterLookupItem choosing which
    // a record is offered): a text, a money amount or a number, each written as its text.
    enum class TEditorKind { ekText, ekCurrency, ekFloat };
    TEditorKind EditorKind = TEditorKind::ekText;
    bool ImmediatePost = false;
    std::string EditMask{};
    // > 0: the column keeps this width in pixels and the others share the rest.
    int FixedWidth = 0;
};

// The cell values and shown texts of a grid's records in columns. The shown text of a cell is its
// lookup's text when the column has a lookup (empty for a key the lookup does not hold), else the
// value as text. Records are read-only unless the model is Writable and the column Editable: then
// setData (Qt's edit role: a text, or a Boolean for a check-box column) writes the value through
// SetValue; a value that cannot be written leaves the record as it was and its error reaches the
// application's error handling (no exception leaves setData).
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The raw value of a cell (the role under which data() answers it, as text or number).
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit TGridModel(QObject* AParent = nullptr);
    ~TGridModel() override;

    // Columns. The id column is the one whose field is "Id" (any case) unless set otherwise.
    int AddColumn(const TGridColumn& AColumn);
    int ColumnCount() const noexcept { return static_cast<int>(FColumns.size()); }
    const TGridColumn& Column(int AIndex) const;
    int ColumnByName(std::string_view AName) const noexcept;      // by component name; -1
    int ColumnByField(std::string_view AFieldName) const noexcept; // any case; -1
    void SetColumnVisible(int AIndex, bool AVisible);
    void SetColumnCaption(int AIndex, const std::string& ACaption);
    // Sets or removes (nullptr) a column's lookup; the texts are shown again.
    void SetColumnLookup(int AIndex, TLookupComboProperties* ALookup);
    void SetColumnImageCombo(int AIndex, TImageComboProperties* AImageCombo);
    int IdColumn() const noexcept;
    void SetIdColumn(int AIndex) noexcept { FIdColumn = AIndex; }

    // Records.
    virtual int RecordCount() const = 0;
    virtual TDAValue Value(int ARecord, int AColumn) const = 0;
    QString DisplayText(int ARecord, int AColumn) const;
    // Every column's shown text of ARecord (one per column), valid until the next change of the
    // model; ARecord must be a record.
    const std::vector<QString>& DisplayTexts(int ARecord) const;
    TDAValue RecordId(int ARecord) const; // Null without an id column
    // The first record whose id equals AId, or -1.
    int FindRecordById(const TDAValue& AId) const;

    // Reads the records again (the grid shows them anew; its focus is lost).
    virtual void Reload();

    // The items a cell of the column with a lookup offers: key and shown text, in the order of
    // the lookup's list (a lookup table's rows, or an image combo's items); empty without one.
    struct TLookupItem {
        TDAValue Key;
        QString Text;
    };
    std::vector<TLookupItem> LookupItems(int AColumn) const;

    // Whether the model's records can be written (false: the grid only shows them).
    virtual bool Writable() const { return false; }
    // Whether the cell is in an editable column of a writable model.
    bool IsEditable(int AColumn) const;
    // Writes AValue into the cell (a text for a column whose field is not text is converted as the
    // data-aware editors convert it). False when the model cannot write it; errors of the write
    // (a text that does not convert, a refused post) raise, and the record keeps what it had.
    virtual bool SetValue(int ARecord, int AColumn, const TDAValue& AValue);

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole = Qt::EditRole) override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

signals:
    void ColumnsChanged();

protected:
    // For a descendant that changes its records without a reset.
    void ForgetTexts();

private:
    QString ComputeText(int ARecord, int AColumn) const;
    void ForgetTextsNow() const;
    QString LookupText(const TGridColumn& AColumn, const TDAValue& AKey) const;
    std::uint64_t LookupsVersion() const;
    void WatchImageCombo(TImageComboProperties* AImageCombo);
    void LookupItemsChanged();

    std::vector<TGridColumn> FColumns;
    int FIdColumn = -2; // -2: the "Id" field's column
    std::vector<std::pair<TImageComboProperties*, int>> FWatched; // combo, listener key
    // Shown texts, filled as read: one row of texts per record (empty row: not yet read).
    mutable std::vector<std::vector<QString>> FTexts;
    mutable std::vector<bool> FTextsRead;
    mutable std::uint64_t FTextsLookupsVersion = 0;
    // Lookup tables turned into key -> text maps, kept while the list table's rows stay.
    struct TLookupCache;
    mutable std::vector<std::unique_ptr<TLookupCache>> FLookupCaches;
};

// The rows of a table as its cursor reaches them (through the table's filter), read when the
// model is made and on every Reload. The rows' order is the table's. Moving the grid's focus
// moves the table's cursor through GotoRecord. Through a data source the model follows the
// table: new rows (open, fetch, filter, post, delete, ...) are read again, a field written in
// the current row is shown at once, and a move of the cursor is signalled; a data source that goes
// leaves the model empty. A memory table given directly is read on Reload (or ReloadIfChanged)
// and must outlive the model.
//
// The rows are writable: SetValue makes the record the table's current row, writes the field
// and posts the row, so the table's pending changes (its delta) hold the edit like any other
// post; the record's new values are shown where it stands (the rows are read again only when
// the post moved or hid rows). A write that fails cancels the edit it started (a row that was
// being edited or inserted already keeps that state and gets its old value back).
class TDataRowsModel : public TGridModel {
    Q_OBJECT
public:
    explicit TDataRowsModel(TDataSource* ADataSource, QObject* AParent = nullptr);
    explicit TDataRowsModel(TMemDataTable* ATable, QObject* AParent = nullptr);
    ~TDataRowsModel() override;

    TDataSource* DataSource() const noexcept { return FDataSource; }
    TMemDataTable* Table() const noexcept;

    // Adds one visible column per field of the open table (captions are the field names).
    void AddFieldColumns();

    int RecordCount() const override { return static_cast<int>(FRows.size()); }
    TDAValue Value(int ARecord, int AColumn) const override;
    const TDARow& Row(int ARecord) const;

    // Reads the table's rows again. An unknown column field raises EDatabaseError
    // "Field 'X' not found"; a closed table gives no rows.
    void Reload() override;
    // Reloads when the table's rows or filter changed since the last reading.
    bool ReloadIfChanged();

    bool Writable() const override { return Table() != nullptr; }
    bool SetValue(int ARecord, int AColumn, const TDAValue& AValue) override;

    // Makes ARecord the table's current row (by its "Id" where the table has one, else by its
    // position); false when it is not there any more.
    bool GotoRecord(int ARecord);
    // The record of the table's current row, or -1.
    int CurrentRecord() const;

signals:
    // The table's cursor moved to another row (the rows stayed).
    void TableRowChanged();

private:
    class TListener;
    void Read();
    // The rows of ATable that its filter lets through (the row being edited or inserted too).
    std::vector<TDARow> VisibleRows(TMemDataTable& ATable) const;
    void CurrentRowWritten();
    // After this model's own write: the rows' new values where they stand, or a new reading
    // when the post moved, added or hid rows.
    void RowsWritten();

    TDataSource* FDataSource = nullptr;
    TMemDataTable* FTable = nullptr;
    std::vector<TDARow> FRows;
    std::vector<int> FFieldOfColumn;
    int FIdField = -1;
    std::uint64_t FReadVersion = 0;
    std::string FReadFilter;
    bool FReadFiltered = false;
    bool FReadActive = false;
    bool FWriting = false; // SetValue is at work: the listener leaves the rows to it
    std::unique_ptr<TListener> FListener;
};

// A list of entities, each column read from an entity by its getter.
template <class T>
class TEntityListModel : public TGridModel {
public:
    using TList = std::vector<std::shared_ptr<T>>;
    using TGetter = std::function<TDAValue(const T&)>;

    explicit TEntityListModel(QObject* AParent = nullptr)
        : TGridModel(AParent) {}

    int AddColumn(const TGridColumn& AColumn, TGetter AGetter) {
        FGetters.push_back(std::move(AGetter));
        return TGridModel::AddColumn(AColumn);
    }

    // Shows AList (shared: the program-wide lists are rebuilt in place, and Reload shows them
    // anew). A null list shows nothing.
    void SetList(std::shared_ptr<const TList> AList) {
        FList = std::move(AList);
        Reload();
    }
    const std::shared_ptr<const TList>& List() const noexcept { return FList; }

    void Reload() override {
        FShownCount = RecordCount();
        TGridModel::Reload();
    }
    // Shows the list anew after it was changed in place. With as many records as shown before the
    // grid keeps its rows, and so its focused row, and only reads the cells again; another count
    // reads the records again (Reload: the focus is lost).
    void DataChanged() {
        if (RecordCount() != FShownCount) {
            Reload();
            return;
        }
        ForgetTexts();
        if (FShownCount > 0 && ColumnCount() > 0)
            emit dataChanged(index(0, 0), index(FShownCount - 1, ColumnCount() - 1));
    }

    int RecordCount() const override { return FList ? static_cast<int>(FList->size()) : 0; }
    TDAValue Value(int ARecord, int AColumn) const override {
        const std::shared_ptr<T>& entity = Item(ARecord);
        const auto& getter = FGetters.at(static_cast<size_t>(AColumn));
        return entity && getter ? getter(*entity) : TDAValue();
    }
    // The entity of ARecord; nullptr outside the list.
    const std::shared_ptr<T>& Item(int ARecord) const {
        static const std::shared_ptr<T> none;
        if (!FList || ARecord < 0 || ARecord >= static_cast<int>(FList->size()))
            return none;
        return (*FList)[static_cast<size_t>(ARecord)];
    }
    int IndexOf(const T* AEntity) const {
        if (FList)
            for (size_t i = 0; i < FList->size(); ++i)
                if ((*FList)[i].get() == AEntity)
                    return static_cast<int>(i);
        return -1;
    }

private:
    std::shared_ptr<const TList> FList;
    std::vector<TGetter> FGetters;
    int FShownCount = 0; // the records shown since the last Reload
};

// Whether AText matches APattern as the grid's search matches: "*" stands for any run of
// characters (also none), every other character for itself, without regard to case; the
// whole text must match.
bool LikeMatches(const QString& AText, const QString& APattern);

// The local search over a TGridModel: a record passes when the shown text of at least one
// column other than the id column matches the pattern (LikeMatches). An empty pattern lets
// every record through.
class TGridSearchProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TGridSearchProxy(QObject* AParent = nullptr);

    void SetGridModel(TGridModel* AModel);
    TGridModel* GridModel() const noexcept { return FModel; }

    void SetPattern(const QString& APattern);
    const QString& Pattern() const noexcept { return FPattern; }
    bool Active() const noexcept { return !FPattern.isEmpty(); }

    // The record of a row of this proxy, or -1; and back.
    int RecordOf(int ARow) const;
    int RowOfRecord(int ARecord) const;

protected:
    bool filterAcceptsRow(int ASourceRow, const QModelIndex& ASourceParent) const override;

private:
    TGridModel* FModel = nullptr;
    QMetaObject::Connection FModelDestroyed;
    QString FPattern;
    // "*text*" (stars only at the ends, none inside): a plain search for the text.
    enum class TKind { All, Contains, StartsWith, EndsWith, Equals, Expression } FKind = TKind::All;
    QString FNeedle;
    QRegularExpression FExpression;
};

// The rows of a flat model (a TGridSearchProxy, or a TGridModel) grouped by one column: one
// group row per distinct shown text of that column, in ascending order of the text, holding
// the rows with that text in their order. Group rows have no record. Without a group column
// the model is the flat list itself. A record row's flags and edits are its source row's.
class TGroupedGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TGroupedGridModel(QObject* AParent = nullptr);

    // ASource's rows map to records through ARecordOf (the row itself when empty).
    void SetSource(QAbstractItemModel* ASource, std::function<int(int)> ARecordOf = {});
    QAbstractItemModel* Source() const noexcept { return FSource; }

    void SetGroupColumn(int AColumn); // -1: no grouping
    int GroupColumn() const noexcept { return FGroupColumn; }
    // The column in which a group row shows its caption ("Caption : value").
    void SetCaptionColumn(int AColumn);

    // A tree instead of a flat list (when no group column is set): a row stands under the row
    // whose key column holds its parent column's value; a row whose parent is ARootValue, or
    // names no row shown (or a row that would end up below itself), is a top-level row.
    // Children keep the source's order. AKeyColumn -1 turns the tree off.
    void SetTreeColumns(int AKeyColumn, int AParentColumn, const QVariant& ARootValue);
    bool IsTree() const noexcept { return FGroupColumn < 0 && FTreeKey >= 0 && FTreeParent >= 0; }
    // The source row of the parent of a source row, or -1 for a top-level row (tree only).
    int ParentSourceRow(int ASourceRow) const;

    bool IsGroupRow(const QModelIndex& AIndex) const;
    int GroupCount() const noexcept { return static_cast<int>(FGroups.size()); }
    QString GroupText(int AGroup) const;
    // The source row of a record row, or -1 (a group row, an invalid index).
    int SourceRowOf(const QModelIndex& AIndex) const;
    int RecordOf(const QModelIndex& AIndex) const;
    // The index (column 0) of a source row, or an invalid index.
    QModelIndex IndexOfSourceRow(int ASourceRow) const;
    QModelIndex IndexOfRecord(int ARecord) const;

    QModelIndex index(int ARow, int AColumn, const QModelIndex& AParent = {}) const override;
    QModelIndex parent(const QModelIndex& AChild) const override;
    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole = Qt::EditRole) override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
    bool hasChildren(const QModelIndex& AParent = {}) const override;

private:
    void Rebuild();
    void Connect();

    struct TGroup {
        QString Text;
        std::vector<int> Rows; // source rows
    };
    QAbstractItemModel* FSource = nullptr;
    std::function<int(int)> FRecordOf;
    std::vector<QMetaObject::Connection> FConnections;
    int FGroupColumn = -1;
    int FCaptionColumn = 0;
    std::vector<TGroup> FGroups;
    std::vector<std::pair<int, int>> FPlaceOfRow; // source row -> (group, position)
    std::vector<int> FRecords;                    // source row -> record, as last rebuilt
    // The tree: key and parent columns, the root value; for each source row its parent's source
    // row (-1: top level) and its position among its siblings; the children of each source row
    // (index row + 1; index 0: the top-level rows).
    int FTreeKey = -1;
    int FTreeParent = -1;
    QVariant FTreeRoot;
    std::vector<int> FTreeParentOf;
    std::vector<int> FTreePosition;
    std::vector<std::vector<int>> FTreeChildren;
};

} // namespace vardell
