#pragma once
// The grid of the list and record pages: a read-only view of a TGridModel through the local
// search and the grouping by one column (GridModels.h). Whole rows are selected, one at a time;
// the id column and the hidden columns are not shown; the columns share the width; the focused
// record is drawn bold. A move of the focus to another record is first put to
// OnFocusedRecordChanging, which may refuse it ("Save changes?" answered Cancel), then told to
// OnFocusedRecordChanged. A double-click runs OnDblClick, except on a group row's expand button.
// Over a TDataRowsModel the focus follows the table's cursor and moves it. A search or a
// regrouping keeps the focused record (when it is still shown) and the open groups.

#include "forms/framework/GridModels.h"

#include <QItemSelectionModel>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <functional>

namespace vardell {

class TGridView;

// Asks the grid before the current row changes; a refused move changes neither the current row
// nor the selection.
class TGridSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    TGridSelectionModel(QAbstractItemModel* AModel, TGridView& AGrid);

    void setCurrentIndex(const QModelIndex& AIndex, QItemSelectionModel::SelectionFlags ACommand) override;
    using QItemSelectionModel::select;
    void select(const QItemSelection& ASelection, QItemSelectionModel::SelectionFlags ACommand) override;

private:
    TGridView& FGrid;
    bool FRefused = false;
};

class TGridView : public QTreeView {
    Q_OBJECT
public:
    explicit TGridView(QWidget* AParent = nullptr);
    ~TGridView() override;

    // The records shown (not owned; nullptr shows nothing).
    void SetGridModel(TGridModel* AModel);
    TGridModel* GridModel() const noexcept { return FModel; }
    TGridSearchProxy* SearchProxy() const noexcept { return FSearch; }
    TGroupedGridModel* GroupedModel() const noexcept { return FGrouped; }

    // The local search (LikeMatches over every column but the id); empty shows every record.
    void SetSearchPattern(const QString& APattern);
    // The number of records the search lets through.
    int VisibleRecordCount() const;
    // The record of the n-th record row the search lets through, in the model's order.
    int VisibleRecord(int AIndex) const;

    // Grouping by one column (-1: none). Groups start collapsed.
    void SetGroupColumn(int AColumn);
    int GroupColumn() const;
    bool IsGroupRow(const QModelIndex& AIndex) const;

    // The focused record of the model, or -1 (none, or a group row).
    int FocusedRecord() const;
    // Focuses ARecord (expanding its group) through OnFocusedRecordChanging; whether it is
    // focused afterwards.
    bool FocusRecord(int ARecord);
    // Focuses the first row; when it is a group row, expands it if collapsed and focuses its
    // first record.
    void FocusFirstRecord();
    // The view index of ARecord (column 0), or an invalid index.
    QModelIndex IndexOfRecord(int ARecord) const;

    // Shows or hides the columns as the model's columns say (the id column always hidden).
    void ApplyColumns();

    // How a cell is drawn (font, colours, text), as the grid's delegate prepares it.
    QStyleOptionViewItem CellStyle(const QModelIndex& AIndex) const;
    bool IsFocusedRow(const QModelIndex& AIndex) const;

    // Hooks; each runs guarded. AFrom and ATo are records (-1: none or a group row).
    // Return false to keep the current record. An exception keeps it too and reaches the
    // application's error handling.
    std::function<bool(int AFrom, int ATo)> OnFocusedRecordChanging;
    std::function<void(int ARecord)> OnFocusedRecordChanged;
    // ARecord: the record double-clicked, -1 on a group row (away from its expand button).
    std::function<void(int ARecord)> OnDblClick;

    // For the selection model: whether the current row may move from AFrom to ATo.
    bool AllowFocusMove(const QModelIndex& AFrom, const QModelIndex& ATo);

protected:
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    void FocusChanged();
    void FollowTable();
    void RowsAboutToBeRebuilt();
    void RowsRebuilt();
    int FirstVisibleColumn() const;

    TGridModel* FModel = nullptr;
    TGridSearchProxy* FSearch;
    TGroupedGridModel* FGrouped;
    int FLastFocused = -1;
    bool FAsking = false;
    bool FFollowing = false;
    // Across a rebuild of the shown rows (a search, a regrouping): the focused record and the
    // open groups, kept unless the model's own records were read again.
    int FKeptRecord = -1;
    QStringList FKeptGroups;
    bool FModelResetting = false;
    QMetaObject::Connection FColumnsConnection;
    QMetaObject::Connection FModelAboutToReset;
    QMetaObject::Connection FModelReset;
    QMetaObject::Connection FModelDestroyed;
    QMetaObject::Connection FTableConnection;
};

} // namespace vardell
