// The grid's editors per column (a lookup's drop-down list narrowed per record, money and number
// cells, the hooks before and after a write), the tree over a key and a parent field, and the
// money edit that may be empty.
#include "FormsFixture.h"

#include "data_access/Storage.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// Drives a shown grid with simulated clicks and keys and checks what arrives in an in-memory
// table. The fixture chains table, data source, row model and grid, and the tests read cell values
// back from the table by id, so a value that changed merely on screen does not pass. A second
// table feeds the lookup column. The enumerators serve as model column indexes, so their order
// must match the AddColumn calls in SetUp. The last test uses none of this and works a money edit
// by itself.
enum TCol { colId, colParent, colName, colFinish, colPrice, colQty };

TDATableData ItemsData() {
    TDATableData data;
    data.TableName = "Items";
    data.Schema.Fields = {{"id", TDAFieldType::Integer, 0},       {"parent_id", TDAFieldType::Integer, 0},
                          {"Name", TDAFieldType::WideString, 50}, {"FinishId", TDAFieldType::Integer, 0},
                          {"Price", TDAFieldType::Float, 0},      {"Qty", TDAFieldType::Float, 0}};
    // The values must follow the order of the schema above. Every row starts with finish 10, price
    // 5 and quantity 1, and the tests count on it: the lookup opens on "Chrome", an untouched
    // price shows "5.00" and a neighbour's quantity is still 1.
    const auto row = [](int64_t AId, int64_t AParent, const char* AName) {
        return TDARow{TDAValue::Integer(AId), TDAValue::Integer(AParent), TDAValue::Text(AName),
                      TDAValue::Integer(10),  TDAValue::Float(5),         TDAValue::Float(1)};
    };
    // 1 > 2 > 3, 4 > 5, 6 names a parent that is not there, 7 and 8 name each other.
    data.Rows = {row(1, -1, "Job"),   row(2, 1, "Shower"), row(3, 2, "Panel"),  row(4, -1, "Extras"),
                 row(5, 4, "Labour"), row(6, 99, "Stray"), row(7, 8, "Loop A"), row(8, 7, "Loop B")};
    return data;
}

TDATableData FinishesData() {
    TDATableData data;
    data.TableName = "Finishes";
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0}, {"Description", TDAFieldType::WideString, 50}};
    // The row order is the order in which the drop-down list is expected to offer the items, so it
    // decides which key one press of Down reaches.
    data.Rows = {{TDAValue::Integer(10), TDAValue::Text("Chrome")},
                 {TDAValue::Integer(20), TDAValue::Text("Brushed Nickel")},
                 {TDAValue::Integer(30), TDAValue::Text("Black")}};
    return data;
}

class GridCellEditors : public ::testing::Test {
protected:
    void SetUp() override {
        Dialogs = std::make_shared<TScriptedDialogs>();
        SetDialogs(Dialogs);
        Table.LoadFromData(ItemsData());
        Finishes.LoadFromData(FinishesData());
        // The lookup and its source are handed on by address. Both are members of the fixture, so
        // they outlive the model whose column points at them.
        Lookup.ListSource = &FinishSource;
        Lookup.KeyFieldNames = "Id";
        Lookup.ListFieldNames = "Description";
        Window = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(Window.get());
        // The layout gives the grid to Window as its parent, so the raw pointer does not own it
        // and is dangling once Window is reset.
        Grid = new TGridView;
        box->addWidget(Grid);
        Window->resize(900, 400);
        Model = std::make_unique<TDataRowsModel>(&Source);
        Model->AddColumn({.Name = "colId", .FieldName = "id", .Caption = "Id"});
        // A hidden column still takes its place in the model, so colName stays index 2.
        Model->AddColumn(
            {.Name = "colParent", .FieldName = "parent_id", .Caption = "Parent", .Visible = false});
        Model->AddColumn({.Name = "colName", .FieldName = "Name", .Caption = "Name"});
        Model->AddColumn({.Name = "colFinish",
                          .FieldName = "FinishId",
                          .Caption = "Finish",
                          .LookupProperties = &Lookup,
                          .Editable = true});
        Model->AddColumn({.Name = "colPrice",
                          .FieldName = "Price",
                          .Caption = "Price",
                          .Editable = true,
                          .EditorKind = TGridColumn::TEditorKind::ekCurrency});
        Model->AddColumn({.Name = "colQty",
                          .FieldName = "Qty",
                          .Caption = "Qty",
                          .Editable = true,
                          .EditorKind = TGridColumn::TEditorKind::ekFloat});
        Model->Reload();
        Grid->SetGridModel(Model.get());
        // Focus and cell rectangles need a shown, active window. Handling the pending events here
        // lets the layout settle before a test clicks.
        Window->show();
        QApplication::setActiveWindow(Window.get());
        Grid->setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Resetting Window deletes the grid while Model lives until the fixture itself is
        // destroyed, so the two are parted first.
        Grid->SetGridModel(nullptr);
        Window.reset();
        SetDialogs(nullptr);
    }

    // Tests name rows by id while the grid works with record numbers. Id 1 is the first row, so
    // the two are not interchangeable.
    int RecordOfId(int64_t AId) const { return Model->FindRecordById(TDAValue::Integer(AId)); }
    QModelIndex Cell(int ARecord, int AColumn) {
        // The index comes from the grid, so it fits the flat list and the tree alike; the sibling
        // is the same row in the wanted column.
        return Grid->IndexOfRecord(ARecord).siblingAtColumn(AColumn);
    }
    void Click(int ARecord, int AColumn) {
        const QModelIndex cell = Cell(ARecord, AColumn);
        // A cell outside the viewport has a rectangle outside it too, and the click would miss.
        Grid->scrollTo(cell);
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Grid->visualRect(cell).center());
    }
    // Searches a snapshot of the whole table, so the answer does not depend on which row is
    // current. The id must be the first field, and AField must be in the schema. An unknown id
    // gives the text "<no row>", which fails the comparison in the test.
    TDAValue Stored(int64_t AId, const char* AField) {
        const TDATableData data = Table.ToData();
        const int field = data.Schema.IndexOf(AField);
        for (const TDARow& row : data.Rows)
            if (row[0].AsInteger() == AId)
                return row[static_cast<size_t>(field)];
        return TDAValue::Text("<no row>");
    }
    // A parent field of -1 marks a top-level row, as rows 1 and 4 have it.
    void Tree() { Grid->SetTreeFields("id", "parent_id", TDAValue::Integer(-1)); }

    std::shared_ptr<TScriptedDialogs> Dialogs;
    // Each source takes the address of the table declared before it, and Model, declared last, is
    // destroyed first. Keep this order.
    TMemDataTable Table{nullptr};
    TDataSource Source{&Table};
    TMemDataTable Finishes{nullptr};
    TDataSource FinishSource{&Finishes};
    TLookupComboProperties Lookup;
    std::unique_ptr<QWidget> Window;
    TGridView* Grid = nullptr;
    std::unique_ptr<TDataRowsModel> Model;
};

} // namespace

TEST_F(GridCellEditors, TheTreeSetsEachRowUnderItsParentAndKeepsStraysAndLoopsAtTheTop) {
    Tree();
    ASSERT_TRUE(Grid->IsTree());
    // id -> id of the parent row (-1: top level).
    const std::map<int64_t, int64_t> parents = {{1, -1}, {2, 1},  {3, 2},  {4, -1},
                                                {5, 4},  {6, -1}, {7, -1}, {8, 7}};
    for (const auto& [id, parent] : parents) {
        SCOPED_TRACE(id);
        const int record = RecordOfId(id);
        ASSERT_GE(record, 0);
        // Id 8 is expected under id 7, but id 7 at the top: the loop is cut at the row that comes
        // first in the table. Id 6 names parent 99, which no row has, and so counts as top level
        // too.
        EXPECT_EQ(Grid->ParentRecord(record), parent < 0 ? -1 : RecordOfId(parent));
        const QModelIndex index = Grid->IndexOfRecord(record);
        ASSERT_TRUE(index.isValid());
        EXPECT_EQ(index.parent().isValid(), parent >= 0);
    }
    // The top level in the table's order, and every row reached exactly once from it.
    QAbstractItemModel* shown = Grid->model();
    std::vector<std::string> top;
    // rowCount() without a parent counts the top level alone, four of the eight rows here.
    for (int r = 0; r < shown->rowCount(); ++r)
        top.push_back(shown->index(r, colName).data().toString().toStdString());
    EXPECT_EQ(top, (std::vector<std::string>{"Job", "Extras", "Stray", "Loop A"}));
    int reached = 0;
    // The lambda calls itself, so it needs a named std::function to capture.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& AParent) {
        for (int r = 0; r < shown->rowCount(AParent); ++r) {
            ++reached;
            walk(shown->index(r, 0, AParent));
        }
    };
    walk({});
    // A row lost in the loop would make the count too small, and a row shown under two parents too
    // large.
    EXPECT_EQ(reached, Model->RecordCount());

    // Focusing a row two levels down opens both rows above it.
    ASSERT_TRUE(Grid->FocusRecord(RecordOfId(3)));
    EXPECT_TRUE(Grid->isExpanded(Grid->IndexOfRecord(RecordOfId(1))));
    EXPECT_TRUE(Grid->isExpanded(Grid->IndexOfRecord(RecordOfId(2))));
    EXPECT_EQ(Grid->FocusedRecord(), RecordOfId(3));

    // A changed parent field moves the row; the flat list again without the key field.
    ASSERT_TRUE(Table.Locate("id", TDAValue::Integer(5)));
    Table.Edit();
    Table.SetFieldByName("parent_id", TDAValue::Integer(3));
    Table.Post();
    // Posting is enough to move row 5 from under 4 to under 3; the test calls no reload.
    EXPECT_EQ(Grid->ParentRecord(RecordOfId(5)), RecordOfId(3));
    Grid->SetTreeFields("", "", TDAValue::Integer(-1));
    EXPECT_FALSE(Grid->IsTree());
    EXPECT_EQ(Grid->model()->rowCount(), Model->RecordCount());
    EXPECT_EQ(Grid->ParentRecord(RecordOfId(3)), -1);
}

TEST_F(GridCellEditors, ALookupCellOffersTheItemsItsRecordMayTakeAndWritesTheChosenKey) {
    std::vector<std::pair<int, int>> written;
    Grid->OnCellValueChanged = [&](int ARecord, int AColumn) { written.emplace_back(ARecord, AColumn); };
    // Record of id 2 may take Chrome and Black only.
    Grid->OnFilterLookupItem = [&](int ARecord, int, const TDAValue& AKey) {
        // False withholds an item. Just the pair of record id 2 and key 20 is refused, so the
        // other rows see the full list.
        return ARecord != RecordOfId(2) || AKey.AsInteger() != 20;
    };
    const struct {
        int64_t Id;
        std::vector<std::string> Offered;
    } cases[] = {{1, {"Chrome", "Brushed Nickel", "Black"}}, {2, {"Chrome", "Black"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        const int record = RecordOfId(c.Id);
        Click(record, colFinish);
        auto* combo = qobject_cast<QComboBox*>(Grid->ActiveEditor());
        ASSERT_NE(combo, nullptr);
        std::vector<std::string> offered;
        for (int i = 0; i < combo->count(); ++i)
            offered.push_back(combo->itemText(i).toStdString());
        EXPECT_EQ(offered, c.Offered);
        EXPECT_EQ(combo->currentText().toStdString(), "Chrome") << "the cell's own key is chosen";
        QTest::keyClick(combo, Qt::Key_Down); // the next item offered
        // Down goes from key 10 to 20 for id 1, but to 30 for id 2, whose list lacks 20. The table
        // is read before the cell is left, so the choice itself must write.
        EXPECT_EQ(Stored(c.Id, "FinishId").AsInteger(), c.Id == 1 ? 20 : 30);
        EXPECT_EQ(Model->DisplayText(record, colFinish).toStdString(),
                  c.Id == 1 ? "Brushed Nickel" : "Black");
        // The name column is not editable, so clicking it closes the editor without opening
        // another.
        Click(record, colName);
        EXPECT_EQ(Grid->ActiveEditor(), nullptr);
    }
    // One entry per choice: leaving the cell afterwards must not report a second write.
    EXPECT_EQ(written,
              (std::vector<std::pair<int, int>>{{RecordOfId(1), colFinish}, {RecordOfId(2), colFinish}}));
}

TEST_F(GridCellEditors, MoneyAndNumberCellsWriteTheirTextAndTheHookMayRefuseIt) {
    std::vector<QString> asked;
    std::vector<std::pair<int, int>> written;
    Grid->OnValidateCellValue = [&](int, int, const QVariant& AValue) {
        asked.push_back(AValue.toString());
        bool number = false;
        AValue.toString().toDouble(&number);
        return number;
    };
    Grid->OnCellValueChanged = [&](int ARecord, int AColumn) { written.emplace_back(ARecord, AColumn); };
    const struct {
        TCol Column;
        const char* Field;
        const char* Typed;
        double Stored; // what the row holds afterwards
    } cases[] = {{colPrice, "Price", "12.25", 12.25},
                 {colQty, "Qty", "3.5", 3.5},
                 {colQty, "Qty", "abc", 3.5},
                 {colPrice, "Price", "1,2,3", 12.25}};
    const int record = RecordOfId(4);
    size_t writes = 0;
    // The cases share one row and build on each other: the refused "abc" expects the 3.5 written
    // just before it, and "1,2,3" expects the earlier 12.25.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Click(record, c.Column);
        auto* edit = qobject_cast<QLineEdit*>(Grid->ActiveEditor());
        ASSERT_NE(edit, nullptr);
        // The mask drops the vertical flags, which may be set as well.
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        edit->selectAll();
        QTest::keyClicks(edit, c.Typed);
        Click(record, colName);
        EXPECT_DOUBLE_EQ(Stored(4, c.Field).AsFloat(), c.Stored);
        bool number = false;
        QString(c.Typed).toDouble(&number);
        // Counts the entries that parse as a number, by the same test as the hook, so the expected
        // number of writes runs 1, 2, 2, 2.
        writes += number ? 1 : 0;
        EXPECT_EQ(written.size(), writes);
    }
    // The hook was asked exactly once per case, the refused ones included.
    EXPECT_EQ(asked, (std::vector<QString>{"12.25", "3.5", "abc", "1,2,3"}));
    // A money cell opens on its amount with two decimals.
    Click(record, colPrice);
    auto* edit = qobject_cast<QLineEdit*>(Grid->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "12.25");
    Click(RecordOfId(5), colPrice);
    edit = qobject_cast<QLineEdit*>(Grid->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "5.00");
}

TEST_F(GridCellEditors, EditsInTheTreeReachTheirOwnRow) {
    Tree();
    const int record = RecordOfId(3);
    // Opened by record number, since row 3 lies two levels down and a click would first need its
    // parents expanded.
    ASSERT_TRUE(Grid->EditCell(record, colQty));
    auto* edit = qobject_cast<QLineEdit*>(Grid->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "7");
    Grid->PostEditor();
    EXPECT_DOUBLE_EQ(Stored(3, "Qty").AsFloat(), 7);
    // Row 2 is the parent of the edited row. Its untouched quantity shows that the tree position
    // was mapped back to the right record.
    EXPECT_DOUBLE_EQ(Stored(2, "Qty").AsFloat(), 1);
    EXPECT_EQ(Grid->ParentRecord(record), RecordOfId(2));
}

TEST(CurrencyEdit, AnEmptiedEditIsNullAndEveryChangeOfItsStateIsTold) {
    TCurrencyEdit edit;
    int changes = 0;
    edit.OnChange = [&](QObject*) { ++changes; };
    edit.SetValue(25);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(edit.IsNull());

    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.IsNull());
    EXPECT_EQ(changes, 2);
    // An empty edit reads as 0, so IsNull() is what tells it from an amount of zero.
    EXPECT_DOUBLE_EQ(edit.Value(), 0);
    edit.clearFocus();
    QTest::keyClick(&edit, Qt::Key_Enter); // the empty text is taken, not put back
    EXPECT_TRUE(edit.IsNull());
    EXPECT_TRUE(edit.text().isEmpty());

    // The amount it had before, set again, ends the Null state and is a change.
    edit.SetValue(25);
    EXPECT_FALSE(edit.IsNull());
    EXPECT_EQ(edit.text().toStdString(), "25.00");
    // The third change is the new amount; Enter on the empty text counted as none.
    EXPECT_EQ(changes, 3);

    edit.SetNull();
    EXPECT_TRUE(edit.IsNull());
    EXPECT_EQ(changes, 4);
    edit.SetNull();
    EXPECT_EQ(changes, 4) << "already empty";
    QTest::keyClicks(&edit, "7");
    // Typing ends the Null state just as SetValue does.
    EXPECT_FALSE(edit.IsNull());
    EXPECT_DOUBLE_EQ(edit.Value(), 7);
}
