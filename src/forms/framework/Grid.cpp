/*
 * Shows a grid model's records in a tree view with search, grouping, in-place editing and buttons
 * drawn in cells. Rows pass from the grid model through the search proxy into the grouped model
 * that the view displays, so view indexes are turned back into record numbers before a handler is
 * asked. The nested delegate paints the cells and makes, fills and reads their editors, sharing
 * the open editor with the view through FEditor. The selection model puts a move of the current
 * row to the view first, and FFollowing silences that question while the view restores or follows
 * a record by itself.
 */
#include "forms/framework/Grid.h"

#include "forms/framework/ZRValueEdit.h"
#include "platform_qt/ErrorGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QSortFilterProxyModel>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace vardell {

namespace {

// Two invalid indexes count as the same row, a valid and an invalid one do not; the column plays
// no part. The parents are compared because row 0 of one group and row 0 of the next have the same
// row number.
bool SameRow(const QModelIndex& A, const QModelIndex& B) {
    return A.isValid() == B.isValid() && (!A.isValid() || (A.row() == B.row() && A.parent() == B.parent()));
}

// ASize centred in ARect.
QRect Centred(const QSize& ASize, const QRect& ARect) {
    QRect rect(QPoint(), ASize);
    rect.moveCenter(ARect.center());
    return rect;
}

// The painted box and the editor's box both take their size from here, so the box does not change
// size when its cell goes into editing.
QSize IndicatorSize(const QStyle* AStyle, const QStyleOption* AOption, const QWidget* AWidget) {
    return {AStyle->pixelMetric(QStyle::PM_IndicatorWidth, AOption, AWidget),
            AStyle->pixelMetric(QStyle::PM_IndicatorHeight, AOption, AWidget)};
}

// A tick box as a cell's editor: the box in the middle of the cell, which a click anywhere in the
// cell toggles.
class TCheckCellEditor : public QCheckBox {
public:
    explicit TCheckCellEditor(QWidget* AParent)
        : QCheckBox(AParent) {
        // The editor lies over the painted cell; without a background of its own the box drawn
        // beneath would show through.
        setAutoFillBackground(true);
    }

protected:
    bool hitButton(const QPoint& APos) const override { return rect().contains(APos); }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The option comes filled with the whole widget's rectangle. Only the indicator is drawn,
        // so the rectangle is narrowed to its size and centred, as paint does for a cell that is
        // not being edited.
        option.rect = Centred(IndicatorSize(style(), &option, this), rect());
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    }
};

} // namespace

// Draws the focused record's cells bold, the cells' own styles and the tick boxes; makes, fills
// and reads the cells' editors.
class TGridView::TCellDelegate : public QStyledItemDelegate {
public:
    explicit TCellDelegate(TGridView& AGrid)
        : QStyledItemDelegate(&AGrid)
        , FGrid(AGrid) {}

    // Opens the protected initStyleOption to the grid, so that CellStyle reports the same font and
    // colours that painting uses.
    void Prepare(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const {
        initStyleOption(AOption, AIndex);
    }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override {
        // Buttons come before a tick box: a cell that has buttons is drawn without a look at its
        // check state.
        if (const TGridCellButtons* buttons = FGrid.CellButtonsOf(AIndex)) {
            PaintButtons(APainter, AOption, AIndex, *buttons);
            return;
        }
        const QVariant state = AIndex.data(Qt::CheckStateRole);
        // A cell without a check state goes to the base painting, which calls initStyleOption as
        // well and so still gets the bold font and the cell's own colours.
        if (!state.isValid()) {
            QStyledItemDelegate::paint(APainter, AOption, AIndex);
            return;
        }
        // The cell as any other (background, selection, focus), then its box in the middle.
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        const QWidget* widget = option.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // With this flag set the style would draw an indicator of its own beside the text, and the
        // cell would show two boxes.
        option.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        option.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
        QStyleOptionViewItem box = option;
        box.rect = Centred(IndicatorSize(style, &box, widget), option.rect);
        // The flags copied from the cell may hold an old check state, so they are cleared before
        // exactly one of On and Off is set; a partly checked value is drawn as off. The focus flag
        // goes too, because the cell drawn above has already shown the focus.
        box.state &=
            ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
        box.state |= state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, APainter, widget);
    }

    // The cell's background and selection without its text, then its buttons side by side.
    void PaintButtons(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex,
                      const TGridCellButtons& AButtons) const {
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        const QWidget* widget = option.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        option.text.clear();
        option.icon = QIcon();
        option.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration);
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
        // mousePressEvent and CellButtonRect divide the cell with the same function, so a button
        // answers to clicks where it is drawn.
        const std::vector<QRect> rects = ButtonRects(AButtons, option.rect);
        for (size_t i = 0; i < rects.size(); ++i) {
            QStyleOptionButton button;
            button.initFrom(widget);
            // initFrom has just taken over the rectangle and state of the whole widget; both are
            // replaced with those of the single button.
            button.rect = rects[i];
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            const TGridButton& item = AButtons.Buttons[i];
            button.text = item.Kind == TGridButton::TKind::bkEllipsis ? QStringLiteral("...") : item.Caption;
            style->drawControl(QStyle::CE_PushButton, &button, APainter, widget);
        }
    }

    // The column's settings pick the editor: a tick box first, then a drop-down list, else a line
    // edit. The new editor is also put into FEditor, by which the grid knows that one is open.
    // Without a model, or for a column outside it, there is no editor.
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem&,
                          const QModelIndex& AIndex) const override {
        TGridModel* model = FGrid.GridModel();
        if (model == nullptr || AIndex.column() < 0 || AIndex.column() >= model->ColumnCount())
            return nullptr;
        const TGridColumn& column = model->Column(AIndex.column());
        QWidget* editor = nullptr;
        if (column.CheckBox) {
            auto* box = new TCheckCellEditor(AParent);
            // With ImmediatePost each toggle is committed while the editor stays open; otherwise
            // the value waits until the editor is committed. The cast is needed because commitData
            // is a non-const signal and createEditor a const method.
            if (column.ImmediatePost)
                connect(box, &QCheckBox::toggled, this,
                        [this, box] { emit const_cast<TCellDelegate*>(this)->commitData(box); });
            editor = box;
        } else if (column.LookupProperties != nullptr || column.ImageComboProperties != nullptr) {
            editor = CreateLookupEditor(AParent, *model, AIndex);
        } else {
            auto* edit = new QLineEdit(AParent);
            edit->setFrame(false);
            if (column.EditorKind != TGridColumn::TEditorKind::ekText)
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!column.EditMask.empty())
                SetUnitEditMask(*edit, column.EditMask);
            editor = edit;
        }
        FGrid.FEditor = editor;
        return editor;
    }

    // A drop-down list of the lookup's items that the record may take (the items are the rows of
    // a list model; a filter proxy over it leaves out those the grid's filter refuses).
    QWidget* CreateLookupEditor(QWidget* AParent, TGridModel& AModel, const QModelIndex& AIndex) const {
        auto* combo = new QComboBox(AParent);
        combo->setFrame(false);
        combo->setEditable(false);
        auto* items = new QStandardItemModel(combo);
        const int column = AIndex.column();
        const int record = FGrid.FGrouped->RecordOf(AIndex);
        std::vector<TGridModel::TLookupItem> lookup = AModel.LookupItems(column);
        for (const TGridModel::TLookupItem& item : lookup) {
            auto* entry = new QStandardItem(item.Text);
            entry->setData(ToQVariantKey(item.Key), Qt::UserRole);
            items->appendRow(entry);
        }
        auto* proxy = new TLookupFilter(combo);
        proxy->setSourceModel(items);
        if (FGrid.OnFilterLookupItem) {
            // The filter outlives this call, so it holds the keys in a shared list. The items were
            // added in the order of lookup, hence a source row of the list model is also the
            // position of its key.
            auto keys = std::make_shared<std::vector<TDAValue>>();
            for (const TGridModel::TLookupItem& item : lookup)
                keys->push_back(item.Key);
            TGridView* grid = &FGrid;
            proxy->Accepts = [grid, keys, record, column](int ARow) {
                // Starts as false, so an item is left out when its check does not run to the end.
                bool accepted = false;
                RunGuarded([&] { accepted = grid->OnFilterLookupItem(record, column, (*keys)[static_cast<size_t>(ARow)]); });
                return accepted;
            };
            // Accepts was still empty when the source model was set, which lets each row pass;
            // this drops what the proxy may hold from then and filters again.
            proxy->invalidate();
        }
        combo->setModel(proxy);
        // setModel chooses the first item of a filled list by itself. Nothing may be chosen until
        // setEditorData has looked up the cell's key, or the first item could pass for the cell's
        // value.
        combo->setCurrentIndex(-1);
        // The activated signal comes from a choice of the user and not from setCurrentIndex called
        // by code, so filling the list writes nothing.
        if (FImmediateLookups)
            connect(combo, &QComboBox::activated, this,
                    [this, combo] { emit const_cast<TCellDelegate*>(this)->commitData(combo); });
        return combo;
    }

    // The items carry their keys as text. KeyText brings the cell's value into text as well, so
    // that findData can match the two.
    static QVariant ToQVariantKey(const TDAValue& AKey) {
        return QString::fromStdString(AKey.AsString());
    }

    class TLookupFilter : public QSortFilterProxyModel {
    public:
        using QSortFilterProxyModel::QSortFilterProxyModel;
        using QSortFilterProxyModel::invalidate;
        // Called with a row of the unfiltered list, which is why it can index the keys directly.
        // While it is empty no item is left out.
        std::function<bool(int)> Accepts;

    protected:
        bool filterAcceptsRow(int ARow, const QModelIndex&) const override { return !Accepts || Accepts(ARow); }
    };

    // FEditor is cleared at once, because the base class deletes the widget only later and the
    // grid would go on taking it for open. The comparison keeps a newer editor recorded if one has
    // taken its place.
    void destroyEditor(QWidget* AEditor, const QModelIndex& AIndex) const override {
        if (FGrid.FEditor == AEditor)
            FGrid.FEditor = nullptr;
        QStyledItemDelegate::destroyEditor(AEditor, AIndex);
    }

    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override {
        const QVariant value = AIndex.data(Qt::EditRole);
        if (auto* box = qobject_cast<QCheckBox*>(AEditor)) {
            // Without the blocker, filling the box would look like a toggle by the user and, with
            // ImmediatePost, would be written back.
            const QSignalBlocker blocker(box);
            box->setChecked(value.toBool());
        } else if (auto* combo = qobject_cast<QComboBox*>(AEditor)) {
            const QSignalBlocker blocker(combo);
            // The list is searched by the stored key, not by the text that the cell shows. A null
            // or empty key, or one whose item the filter refused, leaves the list without a
            // choice.
            const QVariant key = AIndex.data(TGridModel::ValueRole);
            const QString text = key.isValid() && !key.isNull() ? KeyText(key) : QString();
            combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findData(text, Qt::UserRole));
            // The key the editor was last filled with; setModelData compares the choice with it to
            // see whether the user took another item.
            combo->setProperty("vardellStartKey", text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(AEditor)) {
            TGridModel* model = FGrid.GridModel();
            // A currency amount is edited with two decimals, so "12.5" opens as "12.50". Text that
            // does not parse as a number, an empty cell for one, is shown as it stands.
            const bool money = model != nullptr && AIndex.column() < model->ColumnCount() &&
                               model->Column(AIndex.column()).EditorKind == TGridColumn::TEditorKind::ekCurrency;
            bool number = false;
            const double amount = value.toString().toDouble(&number);
            edit->setText(money && number ? QString::number(amount, 'f', 2) : value.toString());
            // setModelData writes a line edit only if it counts as modified, so filling it must
            // leave that flag clear.
            edit->setModified(false);
            edit->selectAll();
        }
    }

    // A key as the list holds it: whole numbers without decimals.
    static QString KeyText(const QVariant& AKey) {
        // A key read as 7.0 becomes "7", while 7.5 stays "7.5" and text that is no number is
        // passed on as it is. Without this a whole number held as a floating-point value might not
        // match its list item.
        bool number = false;
        const double value = AKey.toDouble(&number);
        if (number && value == static_cast<double>(static_cast<long long>(value)))
            return QString::number(static_cast<long long>(value));
        return AKey.toString();
    }

    // Asks OnValidateCellValue, writes the value, tells OnCellValueChanged.
    void Write(QAbstractItemModel* AModel, const QModelIndex& AIndex, const QVariant& AValue) const {
        // Record and column are taken before the write, because setData may cause the rows to be
        // read again. After that AIndex need not point to the same cell, yet OnCellValueChanged
        // still needs both numbers.
        const int record = FGrid.FGrouped->RecordOf(AIndex);
        const int column = AIndex.column();
        if (FGrid.OnValidateCellValue) {
            bool accepted = false;
            RunGuarded([&] { accepted = FGrid.OnValidateCellValue(record, column, AValue); });
            // A refusal, or a handler that did not finish, keeps the old value, and
            // OnCellValueChanged is not called either.
            if (!accepted)
                return;
        }
        if (AModel->setData(AIndex, AValue, Qt::EditRole) && FGrid.OnCellValueChanged)
            RunGuarded([&] { FGrid.OnCellValueChanged(record, column); });
    }

    // Writes only what the user changed: opening and leaving a cell changes nothing.
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel,
                      const QModelIndex& AIndex) const override {
        if (auto* box = qobject_cast<QCheckBox*>(AEditor)) {
            // Compared with the cell's present value: once a toggle has been posted and stored,
            // the commit on leaving the cell finds no difference and does not write again.
            if (box->isChecked() != AIndex.data(Qt::EditRole).toBool())
                Write(AModel, AIndex, box->isChecked());
        } else if (auto* combo = qobject_cast<QComboBox*>(AEditor)) {
            const QString key = combo->currentIndex() < 0 ? QString() : combo->currentData(Qt::UserRole).toString();
            if (combo->currentIndex() >= 0 && key != combo->property("vardellStartKey").toString()) {
                // The same choice is committed once more when the editor is posted. Moving the
                // start key on before the write keeps that second commit from writing the value
                // again.
                combo->setProperty("vardellStartKey", key);
                Write(AModel, AIndex, key);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(AEditor)) {
            if (edit->isModified()) {
                // Cleared before the write, so that another commit of the same text, also one that
                // arises while Write and its handlers run, does nothing.
                edit->setModified(false);
                Write(AModel, AIndex, edit->text());
            }
        }
    }

    // With word wrap, a cell's text is wrapped at its column's width, so that its row grows with
    // it.
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
        if (!FGrid.wordWrap() || !AIndex.isValid())
            return QStyledItemDelegate::sizeHint(AOption, AIndex);
        QStyleOptionViewItem option = AOption;
        // The text is measured at the column's present width, the width it will be drawn in. The
        // height only has to keep the rectangle from being empty.
        option.rect = QRect(0, 0, FGrid.columnWidth(AIndex.column()), std::max(1, AOption.rect.height()));
        option.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(option, AIndex);
    }

    // The editor covers the whole cell instead of the text's part of it, which the base class
    // would give it. The tick box relies on this to take a click anywhere in the cell.
    void updateEditorGeometry(QWidget* AEditor, const QStyleOptionViewItem& AOption,
                              const QModelIndex&) const override {
        AEditor->setGeometry(AOption.rect);
    }

protected:
    // All drawing and measuring of cells comes through here. The cell's own style is applied last
    // and can only add to the font: with Bold false, the bold of the focused record stays. An
    // invalid colour leaves the default in place.
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        if (FGrid.IsFocusedRow(AIndex))
            AOption->font.setBold(true);
        if (const TStyleValues* style = FGrid.CellStyleOf(AIndex)) {
            if (style->Color.isValid())
                AOption->backgroundBrush = style->Color;
            if (style->TextColor.isValid())
                AOption->palette.setColor(QPalette::Text, style->TextColor);
            if (style->Bold)
                AOption->font.setBold(true);
            if (style->StrikeOut)
                AOption->font.setStrikeOut(true);
        }
    }

    // Enter, Tab and Shift+Tab in an editor write its value and go on to the next cell.
    bool eventFilter(QObject* AObject, QEvent* AEvent) override {
        auto* editor = qobject_cast<QWidget*>(AObject);
        if (editor != nullptr && AEvent->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(AEvent);
            const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                // Shift+Tab usually arrives as Key_Backtab, but a Tab with Shift held is taken as
                // backwards too.
                const bool forward = key->key() == Qt::Key_Tab && !shift;
                // Posting comes first because it closes the editor, and MoveToNextCell opens the
                // next one only while FEditor is empty. Returning true afterwards keeps the key
                // from the base filter, which would commit and move by its own rules.
                FGrid.PostEditor();
                if (!FGrid.MoveToNextCell(forward))
                    FGrid.focusNextPrevChild(forward); // past the last cell: out of the grid
                return true;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // As with Tab, except that past the last cell the focus stays in the grid.
                FGrid.PostEditor();
                FGrid.MoveToNextCell(true);
                return true;
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(AObject, AEvent);
    }

private:
    TGridView& FGrid;
    bool FImmediateLookups = true; // a chosen item is written at once
};

// --- TGridSelectionModel ---------------------------------------------------------------------

TGridSelectionModel::TGridSelectionModel(QAbstractItemModel* AModel, TGridView& AGrid)
    : QItemSelectionModel(AModel, &AGrid)
    , FGrid(AGrid) {}

// The question is asked before the base class changes anything, so a refused move emits no
// currentChanged. FRefused keeps the answer until the next call, for the select that follows.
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
    , FGrouped(new TGroupedGridModel(this))
    , FDelegate(new TCellDelegate(*this)) {
    // Editing starts out switched off; ApplyEditing turns the triggers on once a model with
    // editable columns is there.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);
    // Lets the tree measure one row for all of them. A grid with wrapped texts needs this off, as
    // its rows differ in height; the sectionResized handler below checks for that.
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setDragEnabled(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setItemDelegate(FDelegate);
    // The function turns a row of the search proxy into a record number. Through it, RecordOf
    // gives a record of the grid model for a view index, however the rows are filtered and
    // grouped.
    FGrouped->SetSource(FSearch, [this](int ARow) { return FSearch->RecordOf(ARow); });
    setModel(FGrouped);
    // setModel has just created a default selection model, and setSelectionModel does not delete
    // the one it replaces. So the replacement has to come after setModel, and the old object is
    // deleted by hand.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new TGridSelectionModel(FGrouped, *this));
    delete old;
    ConnectGuarded(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FocusChanged(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelAboutToBeReset, this, [this] { RowsAboutToBeRebuilt(); });
    // Handlers of one signal run in the order they were connected. RowsRebuilt has to put the old
    // record back before the next handler, FocusChanged, looks at the focus; the other way round,
    // a plain rebuild would be reported as a loss of the focused record.
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelReset, this, [this] { RowsRebuilt(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelReset, this, [this] { FocusChanged(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::layoutChanged, this, [this] { FocusChanged(); });
    ConnectGuarded(FGrouped, &QAbstractItemModel::rowsRemoved, this, [this] { FocusChanged(); });
    // The columns may be others after a reset, so visibility, widths and the caption column are
    // set again.
    ConnectGuarded(FGrouped, &QAbstractItemModel::modelReset, this, [this] { ApplyColumns(); });
    // Wrapped texts take other heights at other widths.
    ConnectGuarded(header(), &QHeaderView::sectionResized, this, [this] {
        if (wordWrap() && !uniformRowHeights())
            scheduleDelayedItemsLayout();
    });
}

TGridView::~TGridView() {
    // The handlers use members of the view. Qt would cut the connections only in the destructor of
    // QObject, when those members are already gone.
    disconnect(FColumnsConnection);
    disconnect(FTableConnection);
    disconnect(FModelAboutToReset);
    disconnect(FModelReset);
    disconnect(FModelDestroyed);
}

void TGridView::SetGridModel(TGridModel* AModel) {
    // Cuts the former model off first, so that its signals no longer reach the view. Disconnecting
    // a connection that was never made does nothing, which covers the first call. AModel may be
    // null and then leaves the grid without records.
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
        // The model may be deleted before the view; the pointer is then emptied, and the tests of
        // FModel in the other methods hold.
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
    // Column numbers belong to one model, so the tree's fields are looked up again by name in the
    // new one.
    if (!FTreeKeyField.empty())
        SetTreeFields(FTreeKeyField, FTreeParentField, FTreeRoot);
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

// AIndex counts the rows the search lets through, not the rows of the view: group rows take no
// number here, and VisibleRecordCount does not count them.
int TGridView::VisibleRecord(int AIndex) const {
    return FSearch->RecordOf(AIndex);
}

void TGridView::SetGroupColumn(int AColumn) {
    FGrouped->SetGroupColumn(AColumn);
    // A negative column means no grouping, and then the top rows need no expand buttons.
    setRootIsDecorated(AColumn >= 0);
    ApplyColumns();
}

void TGridView::ExpandParents(const QModelIndex& AIndex) {
    // The parents are gathered from the inside out and opened from the outside in, so that each
    // one is itself on view when it is expanded. A top-level row has none, and nothing happens.
    std::vector<QModelIndex> above;
    for (QModelIndex at = AIndex.parent(); at.isValid(); at = at.parent())
        above.push_back(at);
    for (auto it = above.rbegin(); it != above.rend(); ++it)
        if (!isExpanded(*it))
            expand(*it);
}

void TGridView::SetTreeFields(const std::string& AKeyField, const std::string& AParentField,
                              const TDAValue& ARootValue) {
    // The names are kept besides the column numbers because they may be set before there is a
    // model; SetGridModel calls this again with them. A missing model or an empty name gives
    // column -1.
    FTreeKeyField = AKeyField;
    FTreeParentField = AParentField;
    FTreeRoot = ARootValue;
    const int key = FModel && !AKeyField.empty() ? FModel->ColumnByField(AKeyField) : -1;
    const int parent = FModel && !AParentField.empty() ? FModel->ColumnByField(AParentField) : -1;
    // Carries the root value over in its own kind: an integer as a 64-bit number, a float as a
    // double, other values as text. Null leaves the variant invalid.
    QVariant root;
    if (ARootValue.IsInteger())
        root = QVariant::fromValue<qlonglong>(ARootValue.AsInteger());
    else if (ARootValue.IsFloat())
        root = ARootValue.AsFloat();
    else if (!ARootValue.IsNull())
        root = QString::fromStdString(ARootValue.AsString());
    FGrouped->SetTreeColumns(key, parent, root);
    setRootIsDecorated(FGrouped->IsTree() || GroupColumn() >= 0);
    setItemsExpandable(true);
    ApplyColumns();
}

bool TGridView::IsTree() const {
    return FGrouped->IsTree();
}

int TGridView::ParentRecord(int ARecord) const {
    const QModelIndex index = IndexOfRecord(ARecord);
    return index.isValid() ? FGrouped->RecordOf(index.parent()) : -1;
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
    // Opened before the move, so that the row is on view when it takes the focus. The move may
    // still be refused, which is why the result is read back from the focus; false means either a
    // refusal or a record that is not among the rows.
    ExpandParents(target);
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
    // With grouping the first row is a group row. Its group is opened and its first record takes
    // the focus; if it has none, the group row does.
    if (!isExpanded(first))
        expand(first);
    const QModelIndex record = FGrouped->index(0, 0, first);
    setCurrentIndex(record.isValid() ? record : first);
}

int TGridView::FirstVisibleColumn() const {
    if (!FModel)
        return 0;
    // The id column is passed over even if it is marked visible, because ApplyColumns hides it.
    // With no column left the answer is 0, so callers still get a column number.
    const int idColumn = FModel->IdColumn();
    for (int c = 0; c < FModel->ColumnCount(); ++c)
        if (c != idColumn && FModel->Column(c).Visible)
            return c;
    return 0;
}

void TGridView::ApplyColumns() {
    if (!FModel) {
        ApplyEditing();
        return;
    }
    const int idColumn = FModel->IdColumn();
    for (int c = 0; c < FModel->ColumnCount(); ++c) {
        const TGridColumn& column = FModel->Column(c);
        setColumnHidden(c, c == idColumn || !column.Visible);
        if (column.FixedWidth > 0) {
            // The header's minimum section size holds in all resize modes, so it is lowered where
            // a fixed width is smaller: with a minimum of 30, a column of 20 brings it down to 20.
            // It applies to the whole header and is not raised again here.
            if (header()->minimumSectionSize() > column.FixedWidth)
                header()->setMinimumSectionSize(column.FixedWidth);
            header()->setSectionResizeMode(c, QHeaderView::Fixed);
            header()->resizeSection(c, column.FixedWidth);
        } else {
            header()->setSectionResizeMode(c, column.CheckBox ? QHeaderView::ResizeToContents
                                                              : QHeaderView::Stretch);
        }
    }
    // Group captions and expand buttons go to the first column on view; column 0 may be hidden,
    // for instance as the id column, and they would vanish with it.
    const int first = FirstVisibleColumn();
    FGrouped->SetCaptionColumn(first);
    setTreePosition(first);
    ApplyEditing();
}

// --- in-place editing --------------------------------------------------------------------------

bool TGridView::HasEditableColumns() const {
    if (!FModel)
        return false;
    // Asks the view which columns are hidden, so ApplyColumns has to set the visibility before it
    // calls ApplyEditing.
    for (int c = 0; c < FModel->ColumnCount(); ++c)
        if (FModel->IsEditable(c) && !isColumnHidden(c))
            return true;
    return false;
}

void TGridView::ApplyEditing() {
    const bool editable = HasEditableColumns();
    // A click opens an editor itself (mousePressEvent); these open one from the keyboard.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(editable);
    // An editable grid shows which cell has the focus.
    setAllColumnsShowFocus(!editable);
}

// The fixed conditions come first: a record of this view's own model, in a visible column that the
// grid model lets be edited. Only then is OnCellEditable asked. Without a handler the cell may be
// edited; a handler that does not finish counts as a refusal.
bool TGridView::CanEditCell(const QModelIndex& AIndex) const {
    if (!FModel || !AIndex.isValid() || AIndex.model() != FGrouped || IsGroupRow(AIndex))
        return false;
    const int column = AIndex.column();
    const int record = FGrouped->RecordOf(AIndex);
    if (record < 0 || !FModel->IsEditable(column) || isColumnHidden(column))
        return false;
    if (!OnCellEditable)
        return true;
    bool allowed = false;
    RunGuarded([&] { allowed = OnCellEditable(record, column); });
    return allowed;
}

// Asked whenever a cell is painted or measured, so a slow handler slows down the whole grid. The
// style stays the handler's own: nothing here deletes it, and it must remain valid until the cell
// is drawn.
const TStyleValues* TGridView::CellStyleOf(const QModelIndex& AIndex) const {
    if (!OnGetCellStyle || !FModel || !AIndex.isValid() || IsGroupRow(AIndex))
        return nullptr;
    const int record = FGrouped->RecordOf(AIndex);
    if (record < 0)
        return nullptr;
    const TStyleValues* style = nullptr;
    RunGuarded([&] { style = OnGetCellStyle(record, AIndex.column()); });
    return style;
}

const TGridCellButtons* TGridView::CellButtonsOf(const QModelIndex& AIndex) const {
    if (!OnGetCellButtons || !FModel || !AIndex.isValid() || IsGroupRow(AIndex))
        return nullptr;
    const int record = FGrouped->RecordOf(AIndex);
    if (record < 0)
        return nullptr;
    const TGridCellButtons* buttons = nullptr;
    RunGuarded([&] { buttons = OnGetCellButtons(record, AIndex.column()); });
    // An empty button list counts as no buttons, so such a cell is painted and clicked like an
    // ordinary one.
    return buttons != nullptr && !buttons->Buttons.empty() ? buttons : nullptr;
}

std::vector<QRect> TGridView::ButtonRects(const TGridCellButtons& AButtons, const QRect& ACellRect) {
    std::vector<QRect> rects;
    const int count = static_cast<int>(AButtons.Buttons.size());
    if (count == 0 || ACellRect.isEmpty())
        return rects;
    // Each button starts where the one before ends, so rounding leaves no gaps. A cell at 10 that
    // is 100 wide, with three buttons, is cut at 43 and 76, which gives widths of 33, 33 and 34.
    // QRect's right() is the last pixel inside, hence the 1 added for the last button.
    int left = ACellRect.left();
    for (int i = 0; i < count; ++i) {
        // The last button takes what the division leaves over.
        const int right =
            i == count - 1 ? ACellRect.right() + 1 : ACellRect.left() + ACellRect.width() * (i + 1) / count;
        rects.emplace_back(left, ACellRect.top(), right - left, ACellRect.height());
        left = right;
    }
    return rects;
}

QRect TGridView::CellButtonRect(int ARecord, int AColumn, int AButton) const {
    const QModelIndex index = IndexOfRecord(ARecord);
    if (!index.isValid() || !FModel || AColumn < 0 || AColumn >= FModel->ColumnCount() ||
        isColumnHidden(AColumn))
        return {};
    const QModelIndex cell = index.siblingAtColumn(AColumn);
    const TGridCellButtons* buttons = CellButtonsOf(cell);
    if (buttons == nullptr)
        return {};
    // The rectangles are in viewport coordinates. For a record inside a collapsed group visualRect
    // is empty, ButtonRects then returns none, and the check of AButton ends in an empty
    // rectangle.
    const std::vector<QRect> rects = ButtonRects(*buttons, visualRect(cell));
    if (AButton < 0 || AButton >= static_cast<int>(rects.size()))
        return {};
    return rects[static_cast<size_t>(AButton)];
}

int TGridView::FocusedColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

QWidget* TGridView::ActiveEditor() const {
    return FEditor.data();
}

bool TGridView::EditCell(int ARecord, int AColumn) {
    QModelIndex target = IndexOfRecord(ARecord);
    if (!target.isValid() || !FModel || AColumn < 0 || AColumn >= FModel->ColumnCount())
        return false;
    target = target.siblingAtColumn(AColumn);
    ExpandParents(target);
    // The focus has to arrive before the editor opens. The move can be refused, and the comparison
    // that follows catches this, so no editor opens on a record that did not get the focus.
    setCurrentIndex(target);
    if (currentIndex() != target || !CanEditCell(target))
        return false;
    if (FEditor == nullptr)
        edit(target, QAbstractItemView::AllEditTriggers, nullptr);
    return FEditor != nullptr;
}

void TGridView::PostEditor() {
    QWidget* editor = FEditor.data();
    if (editor == nullptr)
        return;
    // Commits first and closes second, since closing alone would drop the input. NoHint keeps the
    // view from going to another cell by itself; the callers decide where to go.
    commitData(editor);
    // The write may have read the rows again, which closed the editor already.
    if (FEditor == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Steps through the visible columns, row after row, to the first cell that qualifies. Take visible
// columns 1, 2 and 4 and a start in column 4, going forward: at rises from 2 to 3, which is the
// count, so the row below is taken and at falls to -1; the next step makes it 0, which is column
// 1.
QModelIndex TGridView::NextCell(const QModelIndex& AFrom, bool AForward) const {
    if (!FModel || !AFrom.isValid())
        return {};
    std::vector<int> columns;
    for (int c = 0; c < FModel->ColumnCount(); ++c)
        if (!isColumnHidden(c))
            columns.push_back(c);
    if (columns.empty())
        return {};
    const int count = static_cast<int>(columns.size());
    const auto found = std::find(columns.begin(), columns.end(), AFrom.column());
    int at = found != columns.end() ? static_cast<int>(found - columns.begin()) : (AForward ? -1 : count);
    QModelIndex row = AFrom.siblingAtColumn(0);
    // In a grid without editable columns any visible cell will do. Otherwise CanEditCell decides,
    // so one key press may ask OnCellEditable about many cells.
    const bool editableOnly = HasEditableColumns();
    // indexBelow and indexAbove follow the rows as displayed, so records in collapsed groups are
    // passed over. Past the last or first row they return an invalid index, which ends the search.
    while (row.isValid()) {
        at += AForward ? 1 : -1;
        if (at < 0 || at >= count || IsGroupRow(row)) {
            // On to the next row of the view (a group row holds no cell to go to).
            row = AForward ? indexBelow(row) : indexAbove(row);
            at = AForward ? -1 : count;
            continue;
        }
        const QModelIndex cell = row.siblingAtColumn(columns[static_cast<size_t>(at)]);
        if (!editableOnly || CanEditCell(cell))
            return cell;
    }
    return {};
}

bool TGridView::MoveToNextCell(bool AForward) {
    // The result says whether there was a cell to go to, not whether the focus got there. After a
    // refused move it is still true, so Tab does not leave the grid.
    const QModelIndex next = NextCell(currentIndex(), AForward);
    if (!next.isValid())
        return false;
    setCurrentIndex(next);
    if (currentIndex() == next && FEditor == nullptr && CanEditCell(next))
        edit(next, QAbstractItemView::AllEditTriggers, nullptr);
    return true;
}

bool TGridView::edit(const QModelIndex& AIndex, QAbstractItemView::EditTrigger ATrigger, QEvent* AEvent) {
    // Without a trigger of the grid's the view only hands an event to the delegate (and opens
    // nothing); the others open an editor, which a cell that cannot be edited now refuses.
    if (ATrigger != QAbstractItemView::AllEditTriggers && (editTriggers() & ATrigger) == 0)
        return QTreeView::edit(AIndex, ATrigger, AEvent);
    if (!CanEditCell(AIndex))
        return false;
    const bool opened = QTreeView::edit(AIndex, ATrigger, AEvent);
    // The base class also returns true when the delegate merely used up the event. OnEditing is
    // told only when an editor is really open.
    if (opened && FEditor != nullptr && state() == QAbstractItemView::EditingState && OnEditing) {
        const int record = FGrouped->RecordOf(AIndex);
        const int column = AIndex.column();
        RunGuarded([&] { OnEditing(record, column); });
    }
    return opened;
}

void TGridView::mousePressEvent(QMouseEvent* AEvent) {
    const QPoint pos = AEvent->position().toPoint();
    const QModelIndex index = indexAt(pos);
    QTreeView::mousePressEvent(AEvent);
    // A click on a cell's button focuses its record (unless the move is refused) and runs it.
    if (AEvent->button() == Qt::LeftButton && index.isValid() && state() != QAbstractItemView::EditingState)
        if (const TGridCellButtons* buttons = CellButtonsOf(index)) {
            const int record = FGrouped->RecordOf(index);
            // The base class has already tried to move the focus, so another record here means
            // that the move was refused, and the button must not run for a record without the
            // focus.
            if (FocusedRecord() != record)
                return;
            const std::vector<QRect> rects = ButtonRects(*buttons, visualRect(index));
            for (size_t i = 0; i < rects.size(); ++i)
                if (rects[i].contains(pos) && OnCellButtonClick) {
                    const int column = index.column();
                    const QRect rect = rects[i];
                    RunGuarded([&] { OnCellButtonClick(record, column, static_cast<int>(i), rect); });
                    break;
                }
            // Ends the click even if no button was hit or no handler is set: a click on a cell
            // with buttons does not open its editor.
            return;
        }
    // A click on a cell that can be edited opens its editor at once; a tick box takes the click.
    if (AEvent->button() != Qt::LeftButton || !index.isValid() || currentIndex() != index ||
        state() == QAbstractItemView::EditingState || !CanEditCell(index))
        return;
    // The toggle goes through the same signal as one made in the box itself, so a column with
    // ImmediatePost writes its value with this first click.
    if (edit(index, QAbstractItemView::AllEditTriggers, AEvent))
        if (auto* box = qobject_cast<QCheckBox*>(FEditor.data()))
            box->toggle();
}

void TGridView::keyPressEvent(QKeyEvent* AEvent) {
    // Covers the keys while no editor is open; in an open editor the delegate's eventFilter
    // handles them. A grid without editable columns leaves them to the tree view.
    if (HasEditableColumns() && state() != QAbstractItemView::EditingState) {
        const bool shift = AEvent->modifiers().testFlag(Qt::ShiftModifier);
        switch (AEvent->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Past the last cell the event goes back unaccepted and the focus leaves the grid.
            if (MoveToNextCell(AEvent->key() == Qt::Key_Tab && !shift))
                AEvent->accept();
            else
                AEvent->ignore();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoveToNextCell(true);
            // Accepted even when there is no further cell: an ignored Enter would go on to the
            // parent, where it could press a dialog's default button.
            AEvent->accept();
            return;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(AEvent);
}

QStyleOptionViewItem TGridView::CellStyle(const QModelIndex& AIndex) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    FDelegate->Prepare(&option, AIndex);
    return option;
}

bool TGridView::IsFocusedRow(const QModelIndex& AIndex) const {
    const QModelIndex current = currentIndex();
    // With the focus on a group row no row counts as focused, so nothing is drawn bold for it.
    return current.isValid() && !IsGroupRow(current) && SameRow(AIndex.siblingAtColumn(0), current.siblingAtColumn(0));
}

bool TGridView::AllowFocusMove(const QModelIndex& AFrom, const QModelIndex& ATo) {
    // Three kinds of move pass without a question: those the grid makes itself under FFollowing,
    // those within one row, and all moves while no handler is set.
    if (FFollowing || SameRow(AFrom.siblingAtColumn(0), ATo.siblingAtColumn(0)) || !OnFocusedRecordChanging)
        return true;
    const int from = FGrouped->RecordOf(AFrom);
    const int to = FGrouped->RecordOf(ATo);
    // While the handler is still deciding, for instance with a message box open, a move to another
    // record is refused rather than asked about a second time. Rows with the same record number
    // need no question.
    if (from == to || FAsking)
        return from == to;
    FAsking = true;
    bool allowed = false;
    try {
        allowed = OnFocusedRecordChanging(from, to);
    } catch (...) {
        // An exception counts as a refusal and goes no further, as the call comes from inside Qt's
        // selection code. It also must not skip the reset of FAsking below, or later moves to
        // other records would be refused unasked.
        allowed = false;
        HandleException(std::current_exception());
    }
    FAsking = false;
    return allowed;
}

void TGridView::FocusChanged() {
    const int record = FocusedRecord();
    // Comes before the test for a change, because the bold row may have moved on the screen
    // although the record is the same.
    viewport()->update();
    if (record == FLastFocused)
        return;
    // Several signals lead here, often for one and the same move, and this number lets only a real
    // change through. It is set before the table and the handler are called, so a nested call for
    // the same record returns at once.
    FLastFocused = record;
    // Moves the table along with the user's focus, and before the handler, which then finds the
    // table already moved. Under FFollowing the view is itself catching up or restoring, so
    // nothing is sent back.
    if (auto* rows = qobject_cast<TDataRowsModel*>(FModel); rows && record >= 0 && !FFollowing)
        RunGuarded([&] { rows->GotoRecord(record); });
    if (OnFocusedRecordChanged)
        RunGuarded([&] { OnFocusedRecordChanged(record); });
}

void TGridView::RowsAboutToBeRebuilt() {
    // Notes what a rebuild of the rows would lose. If the records themselves are being replaced,
    // their old numbers mean nothing any more, and neither the record nor the open groups are
    // kept.
    FKeptRecord = FModelResetting ? -1 : FocusedRecord();
    FKeptGroups.clear();
    if (FModelResetting || GroupColumn() < 0)
        return;
    // Groups are remembered by caption, since their row numbers can change in the rebuild. Case
    // folding makes "North" and "NORTH" the same group.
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
    // Read and emptied in one step, so that a later rebuild cannot bring back a record from an
    // earlier one.
    const int record = std::exchange(FKeptRecord, -1);
    if (record < 0)
        return;
    const QModelIndex target = IndexOfRecord(record);
    if (!target.isValid())
        return;
    // The same record as before: nothing to ask.
    FFollowing = true;
    ExpandParents(target);
    setCurrentIndex(target);
    FFollowing = false;
}

// Takes the focus to the record the table stands on, the opposite direction to FocusChanged. It
// stops when that record already has the focus, which keeps the two from calling each other in
// turn. A record that is not among the rows leaves the focus where it is.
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
        ExpandParents(target);
        setCurrentIndex(target);
    } catch (...) {
        // The flag must not stay set after an exception: AllowFocusMove would then let later moves
        // through unasked, and FocusChanged would no longer move the table.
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
        // A double click on the expand button belongs to the tree alone and is not reported. One
        // on the caption itself goes on to OnDblClick like one on a record.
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
