#include "forms/framework/Grid.h"

#include "platform_qt/ErrorGuard.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <utility>

namespace vardell {

namespace {

// Draws the focused record's cells bold.
class TGridDelegate : public QStyledItemDelegate {
public:
    TGridDelegate(TGridView& AGrid)
        : QStyledItemDelegate(&AGrid)
        , FGrid(AGrid) {}

    void Prepare(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const { initStyleOption(AOption, AIndex); }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        if (FGrid.IsFocusedRow(AIndex))
            AOption->font.setBold(true);
    }

private:
    TGridView& FGrid;
};

bool SameRow(const QModelIndex& A, const QModelIndex& B) {
    return A.isValid() == B.isValid() && (!A.isValid() || (A.row() == B.row() && A.parent() == B.parent()));
}

} // namespace

// --- TGridSelectionModel ---------------------------------------------------------------------

TGridSelectionModel::TGridSelectionModel(QAbstractItemModel* AModel, TGridView& AGrid)
    : QItemSelectionModel(AModel, &AGrid)
    , FGrid(AGrid) {}

void TGridSelectionModel::setCurrentIndex(const QModelIndex& AIndex, QItemSelectionModel::SelectionFlags ACommand) {
    if (!FGrid.AllowFocusMove(currentIndex(), AIndex)) {
        FRefused = true;
        return;
    }
    FRefused = false;
    QItemSelectionModel::setCurrentIndex(AIndex, ACommand);
}

void TGridSelectionModel::select(const QItemSelection& ASelection, QItemSelectionModel::SelectionFlags ACommand) {
    // The selection that goes with a refused move of the current row (a mouse press sets the
    // current row, then selects) stays where it is.
    if (FRefused && !ASelection.isEmpty() && currentIndex().isValid() && !ASelection.contains(currentIndex()))
        return;
    QItemSelectionModel::select(ASelection, ACommand);
}

// --- TGridView -------------------------------------------------------------------------------

TGridView::TGridView(QWidget* AParent)
    : QTreeView(AParent)
    , FSearch(new TGridSearchProxy(this))
    , FGrouped(new TGroupedGridModel(this)) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setDragEnabled(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setItemDelegate(new TGridDelegate(*this));
    FGrouped->SetSource(FSearch, [this](int ARow) { return FSearch->RecordOf(ARow); });
    setModel(FGrouped);
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new TGridSelectionModel(FGrouped, *this));
    delete old;
    ConnectGuarded(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FocusChanged(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelAboutToBeReset, this, [this] { RowsAboutToBeRebuilt(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelReset, this, [this] { RowsRebuilt(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelReset, this, [this] { FocusChanged(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::layoutChanged, this, [this] { FocusChanged(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::rowsRemoved, this, [this] { FocusChanged(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelReset, this, [this] { ApplyColumns(); });
}

TGridView::~TGridView() {
    disconnect(FColumnsConnection);
    disconnect(FTableConnection);
    disconnect(FModelAboutToReset);
    disconnect(FModelReset);
    disconnect(FModelDestroyed);
}

void TGridView::SetGridModel(TGridModel* AModel) {
    disconnect(FColumnsConnection);
    disconnect(FTableConnection);
    disconnect(FModelAboutToReset);
    disconnect(FModelReset);
    disconnect(FModelDestroyed);
    FModel = AModel;
    FModelResetting = true; // another model's records: nothing to keep
    FSearch->SetGridModel(AModel);
    FModelResetting = false;
    if (AModel) {
        FModelDestroyed = connect(AModel, &QObject::destroyed, this, [this] { FModel = nullptr; });
        // Connected before the search's rebuild reaches the view, so the view knows that the
        // records themselves are new.
        FModelAboutToReset = connect(AModel, &QAbstractItemModel::modelAboutToBeReset, this,
                                     [this] { FModelResetting = true; });
        FModelReset = connect(AModel, &QAbstractItemModel::modelReset, this, [this] { FModelResetting = false; });
        FColumnsConnection = ConnectGuarded(AModel, &TGridModel::ColumnsChanged, this, [this] { ApplyColumns(); });
        if (auto* rows = qobject_cast<TDataRowsModel*>(AModel))
            FTableConnection = ConnectGuarded(rows, &TDataRowsModel::TableRowChanged, this, [this] { FollowTable(); });
    }
    ApplyColumns();
    FocusChanged();
    FollowTable();
}

void TGridView::SetSearchPattern(const QString& APattern) {
    FSearch->SetPattern(APattern);
}

int TGridView::VisibleRecordCount() const {
    return FModel ? FSearch->rowCount() : 0;
}

int TGridView::VisibleRecord(int AIndex) const {
    return FSearch->RecordOf(AIndex);
}

void TGridView::SetGroupColumn(int AColumn) {
    FGrouped->SetGroupColumn(AColumn);
    setRootIsDecorated(AColumn >= 0);
    ApplyColumns();
}

int TGridView::GroupColumn() const {
    return FGrouped->GroupColumn();
}

bool TGridView::IsGroupRow(const QModelIndex& AIndex) const {
    return FGrouped->IsGroupRow(AIndex);
}

int TGridView::FocusedRecord() const {
    return FGrouped->RecordOf(currentIndex());
}

QModelIndex TGridView::IndexOfRecord(int ARecord) const {
    return FGrouped->IndexOfRecord(ARecord);
}

bool TGridView::FocusRecord(int ARecord) {
    const QModelIndex target = IndexOfRecord(ARecord);
    if (!target.isValid())
        return false;
    if (target.parent().isValid() && !isExpanded(target.parent()))
        expand(target.parent());
    setCurrentIndex(target);
    return FocusedRecord() == ARecord;
}

void TGridView::FocusFirstRecord() {
    const QModelIndex first = FGrouped->index(0, 0);
    if (!first.isValid())
        return;
    if (!IsGroupRow(first)) {
        setCurrentIndex(first);
        return;
    }
    if (!isExpanded(first))
        expand(first);
    const QModelIndex record = FGrouped->index(0, 0, first);
    setCurrentIndex(record.isValid() ? record : first);
}

int TGridView::FirstVisibleColumn() const {
    if (!FModel)
        return 0;
    const int idColumn = FModel->IdColumn();
    for (int c = 0; c < FModel->ColumnCount(); ++c)
        if (c != idColumn && FModel->Column(c).Visible)
            return c;
    return 0;
}

void TGridView::ApplyColumns() {
    if (!FModel)
        return;
    const int idColumn = FModel->IdColumn();
    for (int c = 0; c < FModel->ColumnCount(); ++c)
        setColumnHidden(c, c == idColumn || !FModel->Column(c).Visible);
    const int first = FirstVisibleColumn();
    FGrouped->SetCaptionColumn(first);
    setTreePosition(first);
}

QStyleOptionViewItem TGridView::CellStyle(const QModelIndex& AIndex) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    static_cast<const TGridDelegate*>(itemDelegate())->Prepare(&option, AIndex);
    return option;
}

bool TGridView::IsFocusedRow(const QModelIndex& AIndex) const {
    const QModelIndex current = currentIndex();
    return current.isValid() && !IsGroupRow(current) && SameRow(AIndex.siblingAtColumn(0), current.siblingAtColumn(0));
}

bool TGridView::AllowFocusMove(const QModelIndex& AFrom, const QModelIndex& ATo) {
    if (FFollowing || SameRow(AFrom.siblingAtColumn(0), ATo.siblingAtColumn(0)) || !OnFocusedRecordChanging)
        return true;
    const int from = FGrouped->RecordOf(AFrom);
    const int to = FGrouped->RecordOf(ATo);
    if (from == to || FAsking)
        return from == to;
    FAsking = true;
    bool allowed = false;
    try {
        allowed = OnFocusedRecordChanging(from, to);
    } catch (...) {
        allowed = false;
        HandleException(std::current_exception());
    }
    FAsking = false;
    return allowed;
}

void TGridView::FocusChanged() {
    const int record = FocusedRecord();
    viewport()->update();
    if (record == FLastFocused)
        return;
    FLastFocused = record;
    if (auto* rows = qobject_cast<TDataRowsModel*>(FModel); rows && record >= 0 && !FFollowing)
        RunGuarded([&] { rows->GotoRecord(record); });
    if (OnFocusedRecordChanged)
        RunGuarded([&] { OnFocusedRecordChanged(record); });
}

void TGridView::RowsAboutToBeRebuilt() {
    FKeptRecord = FModelResetting ? -1 : FocusedRecord();
    FKeptGroups.clear();
    if (FModelResetting || GroupColumn() < 0)
        return;
    for (int g = 0; g < FGrouped->GroupCount(); ++g)
        if (isExpanded(FGrouped->index(g, 0)))
            FKeptGroups.append(FGrouped->GroupText(g).toCaseFolded());
}

void TGridView::RowsRebuilt() {
    if (GroupColumn() >= 0 && !FKeptGroups.isEmpty())
        for (int g = 0; g < FGrouped->GroupCount(); ++g)
            if (FKeptGroups.contains(FGrouped->GroupText(g).toCaseFolded()))
                expand(FGrouped->index(g, 0));
    FKeptGroups.clear();
    const int record = std::exchange(FKeptRecord, -1);
    if (record < 0)
        return;
    const QModelIndex target = IndexOfRecord(record);
    if (!target.isValid())
        return;
    // The same record as before: nothing to ask.
    FFollowing = true;
    if (target.parent().isValid() && !isExpanded(target.parent()))
        expand(target.parent());
    setCurrentIndex(target);
    FFollowing = false;
}

void TGridView::FollowTable() {
    auto* rows = qobject_cast<TDataRowsModel*>(FModel);
    if (!rows)
        return;
    const int record = rows->CurrentRecord();
    if (record < 0 || record == FocusedRecord())
        return;
    const QModelIndex target = IndexOfRecord(record);
    if (!target.isValid())
        return;
    FFollowing = true;
    try {
        if (target.parent().isValid() && !isExpanded(target.parent()))
            expand(target.parent());
        setCurrentIndex(target);
    } catch (...) {
        FFollowing = false;
        throw;
    }
    FFollowing = false;
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* AEvent) {
    const QModelIndex index = indexAt(AEvent->position().toPoint());
    if (index.isValid() && IsGroupRow(index)) {
        // The expand button sits left of the group row's caption cell.
        const QRect caption = visualRect(index.siblingAtColumn(treePosition() < 0 ? 0 : treePosition()));
        if (AEvent->position().toPoint().x() < caption.left()) {
            QTreeView::mouseDoubleClickEvent(AEvent);
            return;
        }
    }
    QTreeView::mouseDoubleClickEvent(AEvent);
    if (!index.isValid() || !OnDblClick)
        return;
    const int record = FGrouped->RecordOf(index);
    RunGuarded([&] { OnDblClick(record); });
}

} // namespace vardell
