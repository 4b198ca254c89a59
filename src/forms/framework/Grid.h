#pragma once
// The grid of the list and record pages and of the dialogs' tables: a view of a TGridModel
// through the local search and the grouping by one column (GridModels.h). Whole rows are
// selected, one at a time; the id column and the hidden columns are not shown; the columns share
// the width (tick-box columns take their content's); the focused record is drawn bold. A move of
// the focus to another record is first put to OnFocusedRecordChanging, which may refuse it ("Save
// changes?" answered Cancel), then told to OnFocusedRecordChanged. A double-click runs
// OnDblClick, except on a group row's expand button. Over a TDataRowsModel the focus follows the
// table's cursor and moves it. A search or a regrouping keeps the focused record (when it is
// still shown) and the open groups.
//
// In-place editing. The grid is read-only unless its model is writable and has Editable columns
// (TGridColumn); then a cell of such a column may be edited when OnCellEditable (if assigned)
// allows it:
// - A click on an editable cell opens its editor at once (a tick box also takes the click);
//   so do F2 and typing (the key goes into the editor) and a double-click.
// - A text cell's editor is a line edit with the column's mask; its value is written when the
//   cell is left, Escape drops it. A tick box writes at every click when the column posts
//   immediately, else when the cell is left.
// - Enter and Tab write the value and move to the next cell that can be edited (the next column
//   of the row, then the next record's first one), opening its editor; Shift+Tab moves back. Tab
//   past the last cell leaves the grid for the next control, Enter stays on it.
// - OnEditing is told when an editor opens (editing started); OnGetCellStyle gives a cell a
//   style of its own (background, text colour, bold).
// - The grid never adds or deletes a record: no key, click or move past the end makes one.
// A value that cannot be written shows its error; the record keeps what it had.
// - Each column edits with its own editor: a tick box (CheckBox), a drop-down list of its lookup's
//   items (a column with a lookup; OnFilterLookupItem may narrow the items per record, the key
//   chosen is written), a money amount or a number (TGridColumn::EditorKind, right-aligned, the
//   text written as the field converts it), else a line edit.
// - OnValidateCellValue sees a changed value before it is written and may refuse it (nothing is
//   written then); OnCellValueChanged is told after it was written.
//
// Tree. SetTreeFields shows the records as a tree over a key and a parent field (a record whose
// parent is the root value, or no record shown, stands at the top); the rows can be expanded,
// and focusing a record opens its ancestors.
//
// Cell buttons. OnGetCellButtons may give a cell buttons of its own, chosen per record (an
// edit-repository button item: an ellipsis, or a text button, shown without a text field); they
// are always drawn, share the cell's width and, when clicked, focus the record and run
// OnCellButtonClick with the button's rectangle in the viewport. A text style may strike its
// text through (TStyleValues::StrikeOut). With word wrap on and row heights not uniform, each row
// takes the height its texts need at their columns' widths.

#include "forms/framework/GridModels.h"
#include "forms/framework/Styles.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <functional>
#include <vector>

namespace vardell {

class TGridView;

// One button of a cell: an ellipsis ("..."), or a text button showing Caption.
struct TGridButton {
    enum class TKind { bkEllipsis, bkText };
    TKind Kind = TKind::bkEllipsis;
    QString Caption;
};

// The buttons a cell shows in place of its text (an edit-repository button item, buttons only).
struct TGridCellButtons {
    std::vector<TGridButton> Buttons;
};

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
    using QTreeView::edit;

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

    // --- in-place editing ---
    // Whether AIndex (a view index) is a cell that may be edited now: an editable column of a
    // writable model, a record row, and OnCellEditable (when assigned) agreeing.
    bool CanEditCell(const QModelIndex& AIndex) const;
    // The column of the focused cell, or -1.
    int FocusedColumn() const;
    // Focuses the cell (through OnFocusedRecordChanging when the record changes) and, when it
    // can be edited, opens its editor; whether the editor is open afterwards.
    bool EditCell(int ARecord, int AColumn);
    // The editor open in a cell, or nullptr.
    QWidget* ActiveEditor() const;
    // Writes the open editor's value and closes it, as leaving the cell does (a form's "post the
    // pending edit" before it reads the rows); nothing when no editor is open.
    void PostEditor();

    // Hooks; each runs guarded (an exception counts as a refusal, or as no style, and reaches
    // the application's error handling). ARecord and AColumn are the model's.
    // Whether the cell of ARecord in the editable column AColumn may be edited now.
    std::function<bool(int ARecord, int AColumn)> OnCellEditable;
    // An editor opened in the cell (editing started).
    std::function<void(int ARecord, int AColumn)> OnEditing;
    // The cell's own style, or nullptr for the grid's (the style must outlive the drawing).
    std::function<const TStyleValues*(int ARecord, int AColumn)> OnGetCellStyle;
    // Whether the lookup cell of ARecord offers the item with AKey (unassigned: every item).
    std::function<bool(int ARecord, int AColumn, const TDAValue& AKey)> OnFilterLookupItem;
    // A changed value (the editor's text, a tick box's Boolean, a lookup's key) before it is
    // written; false writes nothing.
    std::function<bool(int ARecord, int AColumn, const QVariant& AValue)> OnValidateCellValue;
    // A value was written into the cell.
    std::function<void(int ARecord, int AColumn)> OnCellValueChanged;

    // --- tree ---
    // Shows the records as a tree over AKeyField and AParentField (fields of the model's
    // columns; an unknown field shows the flat list); empty AKeyField: the flat list again.
    void SetTreeFields(const std::string& AKeyField, const std::string& AParentField, const TDAValue& ARootValue);
    bool IsTree() const;
    // The record of the parent row of ARecord, or -1 (a top-level record, or no tree).
    int ParentRecord(int ARecord) const;

    // --- cell buttons ---
    // The buttons of the cell, or nullptr for none (the buttons must outlive the drawing).
    std::function<const TGridCellButtons*(int ARecord, int AColumn)> OnGetCellButtons;
    // A button was clicked: its record (focused now), column, position among the cell's buttons
    // and rectangle in the viewport.
    std::function<void(int ARecord, int AColumn, int AButton, const QRect& AButtonRect)> OnCellButtonClick;
    // The viewport rectangle of button AButton of the cell, or an empty one when the cell is not
    // shown or has no such button.
    QRect CellButtonRect(int ARecord, int AColumn, int AButton) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool edit(const QModelIndex& AIndex, QAbstractItemView::EditTrigger ATrigger, QEvent* AEvent) override;

private:
    class TCellDelegate;
    // The style of a cell from OnGetCellStyle, or nullptr.
    const TStyleValues* CellStyleOf(const QModelIndex& AIndex) const;
    // The buttons of a cell from OnGetCellButtons, or nullptr.
    const TGridCellButtons* CellButtonsOf(const QModelIndex& AIndex) const;
    // The rectangles of the buttons in ACellRect.
    static std::vector<QRect> ButtonRects(const TGridCellButtons& AButtons, const QRect& ACellRect);
    // The next (or previous) cell after AFrom that can be edited, in view order; invalid at the end.
    QModelIndex NextCell(const QModelIndex& AFrom, bool AForward) const;
    // Focuses the cell after (or before) the focused one and opens its editor; false at the end.
    bool MoveToNextCell(bool AForward);
    bool HasEditableColumns() const;
    void ApplyEditing();
    // Expands every row above AIndex.
    void ExpandParents(const QModelIndex& AIndex);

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
    TCellDelegate* FDelegate;
    QPointer<QWidget> FEditor; // the editor open in a cell
    std::string FTreeKeyField;
    std::string FTreeParentField;
    TDAValue FTreeRoot;
};

} // namespace vardell
