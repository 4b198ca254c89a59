// The grid's in-place editing over a table's rows: text cells written and posted when left, tick
// boxes written at once or when left, masked cells, Enter and Tab from cell to cell, the cell
// hooks (editable, style, editing started), errors that keep the row, edits through the search
// and the grouping, and a table-store grid whose edit waits in the table's pending changes.
#include "FormsFixture.h"

#include "core/Exceptions.h"
#include "data_access/Storage.h"
#include "forms/framework/Grid.h"
#include "forms/framework/ZRValueEdit.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// The columns of the test grid, in the model's order.
enum TCol { colId, colName, colCode, colImperial, colMetric, colQty, colActive, colLocked };

// Name must stay the second field, because the tests read it from a change as NewValues[1].
TDATableData PanelsData() {
    TDATableData data;
    data.TableName = "Panels";
    data.Schema.Fields = {
        {"Id", TDAFieldType::Integer, 0},         {"Name", TDAFieldType::WideString, 50},
        {"Code", TDAFieldType::WideString, 20},   {"Imperial", TDAFieldType::WideString, 100},
        {"Metric", TDAFieldType::WideString, 30}, {"Qty", TDAFieldType::Integer, 0},
        {"Active", TDAFieldType::Boolean, 0},     {"Locked", TDAFieldType::Boolean, 0}};
    // Locked is passed as a whole value rather than a bool so that a row can hold null in it. The
    // other fields are the same in each row, among them quantity 2 and an unticked Active, which
    // the tests take as starting values.
    const auto row = [](int64_t AId, const char* AName, const char* ACode, TDAValue ALocked) {
        return TDARow{TDAValue::Integer(AId),   TDAValue::Text(AName), TDAValue::Text(ACode),
                      TDAValue::Text("1"),      TDAValue::Text("25"),  TDAValue::Integer(2),
                      TDAValue::Boolean(false), std::move(ALocked)};
    };
    // Record numbers start at 0 and ids at 1, so record 0 is id 1. The tests give the grid record
    // numbers and Stored() ids, which is why the two differ by one in them.
    data.Rows = {row(1, "Door", "Bravo", TDAValue::Boolean(false)),
                 row(2, "Panel", "Alpha", TDAValue::Null()),
                 row(3, "Return", "Bravo", TDAValue::Boolean(true))};
    return data;
}

// A shown window with the grid and, after it, an edit that the focus can leave the grid for.
class GridEditing : public ::testing::Test {
protected:
    void SetUp() override {
        Dialogs = std::make_shared<TScriptedDialogs>();
        SetDialogs(Dialogs);
        Table.LoadFromData(PanelsData());
        Window = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(Window.get());
        Grid = new TGridView;
        // Created and laid out after the grid, so it is the next stop when Tab leaves the grid.
        Next = new QLineEdit;
        box->addWidget(Grid);
        box->addWidget(Next);
        Window->resize(900, 300);
        Model = MakeModel(std::make_unique<TDataRowsModel>(&Source));
        // The grid gets a plain pointer; the fixture keeps owning the model.
        Grid->SetGridModel(Model.get());
        Window->show();
        QApplication::setActiveWindow(Window.get());
        Grid->setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Window deletes the grid with it while Model is still alive, so the grid lets go of the
        // model first.
        Grid->SetGridModel(nullptr);
        Window.reset();
        SetDialogs(nullptr);
    }

    // Takes a model over any source, fills it and hands it back, so that a model over the data
    // source and one over the table itself get the same columns. The calls must follow the order
    // of TCol, whose values are used as column indexes.
    static std::unique_ptr<TDataRowsModel> MakeModel(std::unique_ptr<TDataRowsModel> AModel) {
        AModel->AddColumn({.Name = "colId", .FieldName = "Id", .Caption = "Id"});
        AModel->AddColumn({.Name = "colName", .FieldName = "Name", .Caption = "Name", .Editable = true});
        // Id and Code are left read-only. Clicking Code is how the tests leave a cell without
        // opening another editor.
        AModel->AddColumn({.Name = "colCode", .FieldName = "Code", .Caption = "Code"});
        AModel->AddColumn({.Name = "colImperial",
                           .FieldName = "Imperial",
                           .Caption = "Imperial",
                           .Editable = true,
                           .EditMask = UnitEditMask(cMeasuringSystemImperial, TUnitType::utLinear)});
        AModel->AddColumn({.Name = "colMetric",
                           .FieldName = "Metric",
                           .Caption = "Metric",
                           .Editable = true,
                           .EditMask = UnitEditMask(cMeasuringSystemMetric, TUnitType::utLinear)});
        AModel->AddColumn({.Name = "colQty", .FieldName = "Qty", .Caption = "Qty", .Editable = true});
        // Active posts immediately and Locked below does not; the tick box test compares the two.
        AModel->AddColumn({.Name = "colActive",
                           .FieldName = "Active",
                           .Caption = "Active",
                           .Editable = true,
                           .CheckBox = true,
                           .ImmediatePost = true});
        AModel->AddColumn({.Name = "colLocked",
                           .FieldName = "Locked",
                           .Caption = "Locked",
                           .Editable = true,
                           .CheckBox = true});
        AModel->Reload();
        return AModel;
    }

    QModelIndex Cell(int ARecord, int AColumn) {
        return Grid->IndexOfRecord(ARecord).siblingAtColumn(AColumn);
    }
    // There is no scrolling here, so the cell must already be visible. The window is sized to fit
    // the three short rows and eight columns.
    void Click(int ARecord, int AColumn) {
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {},
                          Grid->visualRect(Cell(ARecord, AColumn)).center());
    }
    // The key goes where the focus is: the open editor, else the grid.
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = {}) {
        // Looked up anew for each key, because moving from cell to cell replaces the editor that
        // has the focus.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Grid;
        QTest::keyClick(target, AKey, AModifiers);
    }
    // Null when no cell is open, and also when the open editor is a tick box.
    QLineEdit* TextEditor() { return qobject_cast<QLineEdit*>(Grid->ActiveEditor()); }
    std::pair<int, int> Focused() { return {Grid->FocusedRecord(), Grid->FocusedColumn()}; }
    // The value of AField in the table's row AId, as the table holds it now.
    TDAValue Stored(int64_t AId, const char* AField) {
        // A copy of the whole table, so reading a value does not move the current row that the
        // grid follows.
        const TDATableData data = Table.ToData();
        const int field = data.Schema.IndexOf(AField);
        for (const TDARow& row : data.Rows)
            if (row[0].AsInteger() == AId)
                return row[static_cast<size_t>(field)];
        return TDAValue::Text("<no row>");
    }

    std::shared_ptr<TScriptedDialogs> Dialogs;
    TMemDataTable Table{nullptr};
    // Takes the address of Table and must be declared after it.
    TDataSource Source{&Table};
    std::unique_ptr<QWidget> Window;
    TGridView* Grid = nullptr;
    QLineEdit* Next = nullptr;
    std::unique_ptr<TDataRowsModel> Model;
};

} // namespace

TEST_F(GridEditing, TypedTextIsWrittenAndPostedWhenTheCellIsLeftAndEscapeDropsIt) {
    std::vector<std::pair<int, int>> editing;
    Grid->OnEditing = [&](int ARecord, int AColumn) { editing.emplace_back(ARecord, AColumn); };
    Click(0, colName);
    ASSERT_NE(TextEditor(), nullptr);
    EXPECT_EQ(editing, (std::vector<std::pair<int, int>>{{0, colName}}));
    // No text is selected or cleared first, yet the result below is "Hinged door" and not
    // "DoorHinged door": typing into a freshly opened cell replaces its text.
    QTest::keyClicks(TextEditor(), "Hinged door");
    EXPECT_EQ(Stored(1, "Name").AsString(), "Door") << "nothing is written while the cell is being edited";
    EXPECT_FALSE(Table.HasChanges());

    Click(1, colCode); // leaves the cell for a read-only one
    EXPECT_EQ(Grid->ActiveEditor(), nullptr);
    EXPECT_EQ(Stored(1, "Name").AsString(), "Hinged door");
    EXPECT_EQ(Model->DisplayText(0, colName), "Hinged door");
    // Back in Browse means the row was posted and not left in edit.
    EXPECT_EQ(Table.State(), TDataSetState::Browse);
    const TDADelta delta = Table.Delta();
    ASSERT_EQ(delta.Changes.size(), 1u);
    EXPECT_EQ(delta.Changes[0].ChangeType, TDAChangeType::Update);
    EXPECT_EQ(delta.Changes[0].NewValues[1].AsString(), "Hinged door");

    // Escape drops what was typed; opening and leaving a cell writes nothing.
    Click(1, colName);
    QTest::keyClicks(TextEditor(), "Fixed");
    Key(Qt::Key_Escape);
    Click(2, colName);
    Click(2, colCode);
    EXPECT_EQ(Stored(2, "Name").AsString(), "Panel");
    EXPECT_EQ(Stored(3, "Name").AsString(), "Return");
    // Still the one change from the first part: neither the escaped text nor the untouched cell
    // added another.
    EXPECT_EQ(Table.Delta().Changes.size(), 1u);
    // One call per opened cell: records 0, 1 and 2. The clicks on the read-only code column do not
    // count.
    EXPECT_EQ(editing.size(), 3u);
}

TEST_F(GridEditing, ATickBoxWritesAtOnceOrWhenItsCellIsLeft) {
    const struct {
        TCol Column;
        const char* Field;
        bool WrittenAtOnce;
    } cases[] = {{colActive, "Active", true}, {colLocked, "Locked", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        // The expectations are relative to this value, so the table must be back in its first
        // state for each case.
        const bool before = Stored(1, c.Field).AsBoolean();
        Click(0, c.Column); // one click opens the box and ticks it
        ASSERT_NE(qobject_cast<QCheckBox*>(Grid->ActiveEditor()), nullptr);
        // Read while the box is still open. Active is already turned over, while Locked still
        // holds its old value until the click on the code column.
        EXPECT_EQ(Stored(1, c.Field).AsBoolean(), c.WrittenAtOnce ? !before : before);
        EXPECT_EQ(Table.HasChanges(), c.WrittenAtOnce);
        Click(0, colCode);
        EXPECT_EQ(Stored(1, c.Field).AsBoolean(), !before);
        EXPECT_TRUE(Table.HasChanges());
        EXPECT_EQ(Model->data(Model->index(0, c.Column), Qt::CheckStateRole).toInt(),
                  before ? Qt::Unchecked : Qt::Checked);
        // Drops the pending change. Otherwise HasChanges() would already be true when the Locked
        // case expects it to be false.
        Table.CancelUpdates();
    }
}

TEST_F(GridEditing, EnterAndTabMoveToTheNextCellThatCanBeEditedAndNeverMakeARecord) {
    Click(0, colName);
    // Each step starts where the one before ended, so the list is a single path and its order
    // matters.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::pair<int, int> Then;
    } steps[] = {
        {Qt::Key_Return, {}, {0, colImperial}}, // past the read-only code
        {Qt::Key_Tab, {}, {0, colMetric}},      {Qt::Key_Enter, {}, {0, colQty}},
        {Qt::Key_Tab, {}, {0, colActive}},      {Qt::Key_Tab, {}, {0, colLocked}},
        {Qt::Key_Tab, {}, {1, colName}}, // on to the next record
        {Qt::Key_Backtab, {}, {0, colLocked}},  {Qt::Key_Tab, Qt::ShiftModifier, {0, colActive}},
    };
    // A step that goes astray makes the following ones fail too; the first reported key is the one
    // to look at.
    for (const auto& step : steps) {
        Key(step.Key, step.Modifiers);
        EXPECT_EQ(Focused(), step.Then) << "after key " << step.Key;
        EXPECT_NE(Grid->ActiveEditor(), nullptr) << "the next cell is edited at once";
    }

    // What was typed goes with the move.
    Grid->EditCell(1, colImperial);
    QTest::keyClicks(TextEditor(), "1/2");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Stored(2, "Imperial").AsString(), "1/2");

    // The last cell: Enter stays, Tab leaves the grid; neither adds a record, nor do the arrows,
    // Insert or Delete.
    ASSERT_TRUE(Grid->EditCell(2, colLocked));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focused(), (std::pair<int, int>(2, colLocked)));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Next->hasFocus());
    Grid->setFocus();
    // Two presses of Down, so that at least one is made with the last row already focused.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete})
        QTest::keyClick(Grid, key);
    // Both counts are checked, because a new row could show up in the table or in the model.
    EXPECT_EQ(Table.RecordCount(), 3);
    EXPECT_EQ(Model->RecordCount(), 3);
}

TEST_F(GridEditing, AMaskedCellRefusesTextItsMaskRefuses) {
    // Typed is sent key by key, and Shown is what remains once the mask has judged each key. A
    // refused key does not stop the later ones: in "12a5" the "a" is dropped and the 5 still
    // taken, giving "125". In "1 3/32" both digits after the slash are refused, which leaves "1
    // 3/".
    const struct {
        TCol Column;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {colImperial, "1 3/16", "1 3/16"}, {colImperial, "1 3/32", "1 3/"}, // no 32nds in the list
        {colImperial, "7/8x", "7/8"},      {colImperial, "2.4375", "2.4375"},
        {colImperial, "2.43", "2.43"}, // on its way to .4375
        {colMetric, "12a5", "125"},        {colMetric, "3.5", "35"},
        {colName, "1 3/32", "1 3/32"}, // no mask, any text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        ASSERT_TRUE(Grid->EditCell(0, c.Column));
        ASSERT_NE(TextEditor(), nullptr);
        // Starts from empty text, so the mask judges the typed characters and not a mix with the
        // stored value.
        TextEditor()->clear();
        QTest::keyClicks(TextEditor(), c.Typed);
        EXPECT_EQ(TextEditor()->text().toStdString(), c.Shown);
        // Escape throws the text away, so half-finished entries such as "1 3/" are not written and
        // the next case opens on the stored value.
        Key(Qt::Key_Escape);
    }
    // A paste the mask refuses leaves the text as it was.
    ASSERT_TRUE(Grid->EditCell(0, colImperial));
    TextEditor()->setText("3");
    // Puts the cursor behind the 3 with nothing selected, so the insertion below would make "3/4
    // in".
    TextEditor()->end(false);
    TextEditor()->insert("/4 in");
    // The inserted piece is judged as a whole: the "/4" that could have fitted is not kept either.
    EXPECT_EQ(TextEditor()->text(), "3");
}

TEST_F(GridEditing, TheCellHooksDecideWhatMayBeEditedAndHowACellIsDrawn) {
    TStyleValues silver;
    silver.Color = QColor(192, 192, 192);
    // Record 1's tick cells cannot be set; its null "Locked" cell is drawn silver.
    Grid->OnCellEditable = [](int ARecord, int AColumn) { return ARecord != 1 || AColumn == colName; };
    Grid->OnGetCellStyle = [&](int ARecord, int AColumn) -> const TStyleValues* {
        // A null pointer leaves the cell its normal look. The style is returned by address, so it
        // must outlive the drawing; here it is a local of the test.
        return Model->Value(ARecord, AColumn).IsNull() ? &silver : nullptr;
    };
    int editing = 0;
    Grid->OnEditing = [&](int, int) { ++editing; };

    Click(1, colActive);
    EXPECT_EQ(Grid->ActiveEditor(), nullptr);
    EXPECT_FALSE(Stored(2, "Active").AsBoolean());
    EXPECT_FALSE(Grid->EditCell(1, colLocked));
    // The editing hook is not called for a cell that the editable hook has refused, neither by
    // click nor by EditCell.
    EXPECT_EQ(editing, 0);
    Click(0, colActive);
    EXPECT_TRUE(Stored(1, "Active").AsBoolean());
    EXPECT_EQ(editing, 1);
    // Tab from record 1's name passes over its cells that cannot be edited.
    ASSERT_TRUE(Grid->EditCell(1, colName));
    Key(Qt::Key_Tab);
    // Record 1 allows its name alone, so Tab skips its imperial, metric, quantity and both tick
    // cells and lands on the name of record 2.
    EXPECT_EQ(Focused(), (std::pair<int, int>(2, colName)));

    // Null is shown as unticked, not as a third state; the silver colour is what tells it from
    // false.
    EXPECT_EQ(Model->data(Model->index(1, colLocked), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(Grid->CellStyle(Cell(1, colLocked)).backgroundBrush.color(), silver.Color);
    // Record 0 holds false there, which is a value and not null, so no brush is set.
    EXPECT_EQ(Grid->CellStyle(Cell(0, colLocked)).backgroundBrush.style(), Qt::NoBrush);
    // A hook that raises refuses and shows its error.
    Grid->OnCellEditable = [](int, int) -> bool { throw EkwException("No rights to edit"); };
    // The answer is queued before the call, because the message is shown while EditCell is still
    // running.
    Dialogs->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    EXPECT_FALSE(Grid->EditCell(0, colName));
    ASSERT_FALSE(Dialogs->Messages.empty());
    EXPECT_NE(Dialogs->Messages.back().Text.find("No rights to edit"), std::string::npos);
}

namespace {

// Refuses to post a quantity of 100 or more.
class TQtyRules : public TDataTableRules {
public:
    using TDataTableRules::TDataTableRules;
    void BeforePost() override {
        // The new quantity is already in the row when this runs, so 150 is seen here and the
        // exception stops the post. 99 would pass and 100 would not.
        if (Table().FieldByName("Qty").AsInteger() >= 100)
            throw EkwException("The quantity must be below 100");
    }
};

} // namespace

TEST_F(GridEditing, AValueThatCannotBeWrittenShowsItsErrorAndKeepsTheRow) {
    // The rules must be registered under their name before the table is given that name.
    RegisterDataTableRules("GridEditingTest.Qty",
                           [](TMemDataTable& ATable) { return std::make_unique<TQtyRules>(ATable); });
    Table.SetBusinessRulesID("GridEditingTest.Qty");
    // The two entries fail at different stages: "two" cannot be turned into an integer, while
    // "150" can and is then refused by the rules when the row is posted.
    const struct {
        const char* Typed;
        const char* Error;
    } cases[] = {{"two", "'two' is not a valid integer value"}, {"150", "The quantity must be below 100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Each case expects exactly one message, so those of the case before are removed.
        Dialogs->Messages.clear();
        ASSERT_TRUE(Grid->EditCell(0, colQty));
        QTest::keyClicks(TextEditor(), c.Typed);
        Dialogs->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
        Key(Qt::Key_Return);
        ASSERT_EQ(Dialogs->Messages.size(), 1u);
        EXPECT_NE(Dialogs->Messages[0].Text.find(c.Error), std::string::npos) << Dialogs->Messages[0].Text;
        // After either failure all is as before the edit: stored value, no pending change, table
        // in Browse, and the cell showing 2 again.
        EXPECT_EQ(Stored(1, "Qty").AsInteger(), 2);
        EXPECT_FALSE(Table.HasChanges());
        EXPECT_EQ(Table.State(), TDataSetState::Browse);
        EXPECT_EQ(Model->DisplayText(0, colQty), "2");
    }

    // A row already being edited keeps its edit and gets its old value back.
    Table.First();
    // The table is put into edit on the first row, the same row as record 0, with a changed code
    // that has not been posted.
    Table.Edit();
    Table.SetFieldByName("Code", TDAValue::Text("Charlie"));
    ASSERT_TRUE(Grid->EditCell(0, colQty));
    QTest::keyClicks(TextEditor(), "150");
    Dialogs->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    Grid->PostEditor();
    // The edit was begun outside the grid, so the refused post must not cancel it. Quantity alone
    // goes back to 2, and the unposted "Charlie" survives.
    EXPECT_EQ(Table.State(), TDataSetState::Edit);
    EXPECT_EQ(Table.FieldByName("Qty").AsInteger(), 2);
    EXPECT_EQ(Table.FieldByName("Code").AsString(), "Charlie");
    // Ends the edit that was left open on purpose.
    Table.Cancel();
}

TEST_F(GridEditing, EditsThroughTheSearchAndTheGroupsReachTheirOwnRow) {
    Grid->SetSearchPattern("Return");
    ASSERT_EQ(Grid->VisibleRecordCount(), 1);
    // The record keeps its number 2 although the search leaves it as the single visible row.
    // Treating the visible position 0 as the record would write to "Door".
    ASSERT_TRUE(Grid->EditCell(2, colName));
    QTest::keyClicks(TextEditor(), "Return panel");
    Grid->PostEditor();
    EXPECT_EQ(Stored(3, "Name").AsString(), "Return panel");
    EXPECT_EQ(Stored(1, "Name").AsString(), "Door");

    Grid->SetSearchPattern("");
    Grid->SetGroupColumn(colCode); // "Alpha": Panel; "Bravo": Door, Return panel
    ASSERT_TRUE(Grid->EditCell(1, colMetric));
    // A valid parent shows that the record now hangs under a group row and no longer stands at the
    // top level.
    EXPECT_TRUE(Grid->IndexOfRecord(1).parent().isValid());
    QTest::keyClicks(TextEditor(), "30");
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(2, "Metric").AsString(), "30");
    // The first top-level row is a group heading and has no record to edit, even in a column that
    // is editable.
    EXPECT_FALSE(Grid->CanEditCell(Grid->GroupedModel()->index(0, colName)));
}

TEST_F(GridEditing, AModelOverTheMemoryTableItselfEditsItsRows) {
    // Built on the table directly, without the data source that the fixture's model goes through.
    auto direct = MakeModel(std::make_unique<TDataRowsModel>(&Table));
    Grid->SetGridModel(direct.get());
    ASSERT_TRUE(Grid->EditCell(1, colName));
    QTest::keyClicks(TextEditor(), "Fixed panel");
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(2, "Name").AsString(), "Fixed panel");
    EXPECT_EQ(direct->DisplayText(1, colName), "Fixed panel");
    EXPECT_TRUE(Table.HasChanges());
    // The model is a local and ends with the test, before TearDown runs, so the grid must let go
    // of it here.
    Grid->SetGridModel(nullptr);
}

TEST_F(GridEditing, RowsAppendedBeforeTheServerGaveThemAnIdAreFocusedAndEditedWhereTheyStand) {
    // Two new rows in turn, neither with an id: the focus follows the table onto each, and the
    // text typed goes into that row without the grid moving the table off it first (which
    // would post the row being inserted).
    for (const char* name : {"Transom", "Return panel"}) {
        SCOPED_TRACE(name);
        Table.Append();
        // Lets pending events run, so that the checks see the model and the grid after they have
        // followed the table.
        QCoreApplication::processEvents();
        ASSERT_EQ(Table.State(), TDataSetState::Insert);
        // The appended row stands last. It has to be addressed by position, because its id is null
        // and cannot be searched for.
        const int added = Model->RecordCount() - 1;
        EXPECT_TRUE(Model->RecordId(added).IsNull());
        EXPECT_EQ(Model->CurrentRecord(), added);
        EXPECT_EQ(Grid->FocusedRecord(), added);
        Grid->setFocus();
        EXPECT_EQ(Table.State(), TDataSetState::Insert) << "the focus moved the table";
        ASSERT_TRUE(Grid->EditCell(added, colName));
        QTest::keyClicks(TextEditor(), name);
        Grid->PostEditor();
        // Posting the editor also posts the inserted row, which is what lets the next round append
        // again.
        EXPECT_EQ(Table.State(), TDataSetState::Browse);
        EXPECT_EQ(Model->DisplayText(added, colName).toStdString(), name);
        EXPECT_EQ(Table.FieldByName("Name").AsString(), name);
    }
    // RecNo counts from 1: three rows at the start and two appended.
    EXPECT_EQ(Table.RecNo(), 5);
    const TDADelta delta = Table.Delta();
    ASSERT_EQ(delta.Changes.size(), 2u);
    // Two inserts and no update: the typed name became part of the insert and not a second change
    // to the row.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(delta.Changes[i].ChangeType, TDAChangeType::Insert);
    EXPECT_EQ(delta.Changes[0].NewValues[1].AsString(), "Transom");
    EXPECT_EQ(delta.Changes[1].NewValues[1].AsString(), "Return panel");
    EXPECT_TRUE(Dialogs->Messages.empty());
}

TEST_F(GridEditing, AGridWithoutEditableColumnsStaysReadOnly) {
    TEntityListModel<TDAValue> entities;
    // The column asks to be editable, yet the checks below expect no editing: the flag by itself
    // is not enough when the model cannot write.
    entities.AddColumn({.Name = "colValue", .FieldName = "Value", .Caption = "Value", .Editable = true},
                       [](const TDAValue& A) { return A; });
    entities.SetList(std::make_shared<TEntityListModel<TDAValue>::TList>(
        TEntityListModel<TDAValue>::TList{std::make_shared<TDAValue>(TDAValue::Text("a"))}));
    Grid->SetGridModel(&entities);
    EXPECT_EQ(Grid->editTriggers(), QAbstractItemView::NoEditTriggers) << "entities cannot be written";
    EXPECT_FALSE(Grid->EditCell(0, 0));
    Grid->SetGridModel(Model.get());
    // Edit triggers follow the model: they come back with one that can be written.
    EXPECT_NE(Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    Grid->SetGridModel(nullptr);
}

// --- a grid over the table store ----------------------------------------------------------------

namespace {

// Shares nothing with the GridEditing fixture; the test below makes its own model and grid over a
// table of the store.
class GridEditingStore : public TFormsTest {};

} // namespace

TEST_F(GridEditingStore, EditingACellLeavesTheRowEditedAndTheTableWithAPendingChange) {
    TDBQuoteNotes& notes = DAStorage().QuoteNotes();
    ASSERT_TRUE(notes.Active());
    ASSERT_GE(notes.RecordCount(), 1);
    // Declared before the grid, so it outlives it.
    TDataRowsModel model(notes.DataSource());
    model.AddColumn({.Name = "tvNotesId", .FieldName = "Id", .Caption = "Id"});
    model.AddColumn({.Name = "tvNotesDescription",
                     .FieldName = "Description",
                     .Caption = "Description",
                     .Editable = true});
    model.Reload();
    TGridView grid;
    grid.resize(500, 300);
    grid.SetGridModel(&model);
    grid.show();
    QApplication::setActiveWindow(&grid);
    RunPending();
    // The id is remembered because the record number identifies the row in this model alone, while
    // the table is searched by key.
    const int64_t id = model.RecordId(0).AsInteger();
    const std::string before = model.DisplayText(0, 1).toStdString();

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.IndexOfRecord(0).siblingAtColumn(1)).center());
    auto* editor = qobject_cast<QLineEdit*>(grid.ActiveEditor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Valid for 60 days.");
    QTest::keyClick(editor, Qt::Key_Return);

    // Puts the table on the edited row, since the field is read from the current row.
    ASSERT_TRUE(notes.Locate("Id", TDAValue::Integer(id)));
    EXPECT_EQ(notes.FieldByName("Description").AsString(), "Valid for 60 days.");
    EXPECT_EQ(notes.State(), TDataSetState::Browse);
    ASSERT_TRUE(notes.HasChanges());
    const TDADelta delta = notes.Delta();
    ASSERT_EQ(delta.Changes.size(), 1u);
    EXPECT_EQ(delta.Changes[0].ChangeType, TDAChangeType::Update);
    // Nothing has gone to the server yet.
    EXPECT_EQ(
        Db().QueryInt("SELECT COUNT(*) FROM \"QuoteNotes\" WHERE \"Description\" = 'Valid for 60 days.'"), 0);
    // Takes the pending change back out of the store's table. The model must show the old text
    // again without being reloaded.
    notes.CancelUpdates();
    EXPECT_EQ(model.DisplayText(0, 1).toStdString(), before);
    grid.SetGridModel(nullptr);
}
