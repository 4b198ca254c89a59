// The grid's models and view: shown texts through lookups, the local search's star patterns over
// every column but the id, grouping, the row models following their table, and the view's focus
// (a refused move, the bold focused record, double-clicks).
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"

#include "core/Exceptions.h"
#include "data_access/MemDataTable.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace vardell;

namespace {

// A plain record of the entity list model.
struct TItem {
    // The tests address a record by its place in the list, not by this value: Id 7 is record 0 and
    // Id 123 is record 3.
    int64_t Id;
    std::string Name;
    int64_t StatusId; // shown through an image combo
    int64_t UserId;   // shown through a lookup combo
};
using TItems = std::vector<std::shared_ptr<TItem>>;

// Each entry is copied into an object of its own, because the elements of the braced list live no
// longer than the call that passes them.
std::shared_ptr<TItems> Items(std::initializer_list<TItem> AItems) {
    auto items = std::make_shared<TItems>();
    for (const TItem& item : AItems)
        items->push_back(std::make_shared<TItem>(item));
    return items;
}

// The data is chosen for the searches: "Zoe Abbott" holds "ab", so a record of user 1 is found by
// "*ab*" even when its name has no such letters. User 5 is left out on purpose, as Litware refers
// to it.
TDATableData UsersData() {
    TDATableData data;
    data.TableName = "Users";
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0}, {"Name", TDAFieldType::WideString, 50}};
    data.Rows = {{TDAValue::Integer(1), TDAValue::Text("Zoe Abbott")}, {TDAValue::Integer(2), TDAValue::Text("Max")}};
    return data;
}

// Series repeats and mixes case: "Bravo" stands at records 0 and 2, "alpha" at 1 and "Alpha" at 3.
// The grouping test needs the two spellings, and the filter tests need the interleaved order,
// where a filtered row's number differs from its number in the full table.
TDATableData PartsData() {
    TDATableData data;
    data.TableName = "Parts";
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0},
                          {"Code", TDAFieldType::WideString, 20},
                          {"Series", TDAFieldType::WideString, 20}};
    data.Rows = {{TDAValue::Integer(10), TDAValue::Text("H-1"), TDAValue::Text("Bravo")},
                 {TDAValue::Integer(11), TDAValue::Text("H-2"), TDAValue::Text("alpha")},
                 {TDAValue::Integer(12), TDAValue::Text("H-3"), TDAValue::Text("Bravo")},
                 {TDAValue::Integer(13), TDAValue::Text("H-4"), TDAValue::Text("Alpha")}};
    return data;
}

// Wires one entity list model to both kinds of lookup and puts the search over it. The tests count
// on the column order set here: 0 is the id, 1 the name, 2 the status through the image combo, 3
// the user through the list table.
class TGridModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Users.LoadFromData(UsersData());
        // The lookup and the columns hold addresses of fixture members, so a test can change Users
        // or Statuses later and watch the model follow.
        UserLookup.ListSource = &UsersSource;
        UserLookup.KeyFieldNames = "Id";
        UserLookup.ListFieldNames = "Name";
        Statuses.Add(TVariant(1), "Open");
        Statuses.Add(TVariant(2), "Quoted");

        Model.AddColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"},
                        [](const TItem& A) { return TDAValue::Integer(A.Id); });
        Model.AddColumn({.Name = "colName", .FieldName = "Name", .Caption = "Name"},
                        [](const TItem& A) { return TDAValue::Text(A.Name); });
        Model.AddColumn({.Name = "colStatus", .FieldName = "StatusId", .Caption = "Status",
                         .ImageComboProperties = &Statuses},
                        [](const TItem& A) { return TDAValue::Integer(A.StatusId); });
        Model.AddColumn({.Name = "colUser", .FieldName = "UserId", .Caption = "User", .LookupProperties = &UserLookup},
                        [](const TItem& A) { return TDAValue::Integer(A.UserId); });
        // Litware carries status 3 and user 5, which neither lookup knows, so two of its texts are
        // empty. Its Id 123 appears in no other column, which lets a search for "*123*" show that
        // the id is left out.
        Model.SetList(Items({{7, "Fabrikam", 1, 2}, {8, "Contoso", 2, 1}, {9, "Northwind", 1, 2}, {123, "Litware", 3, 5}}));
        Search.SetGridModel(&Model);
    }

    // The names of the records the search lets through, in order.
    std::vector<std::string> Found(const QString& APattern) {
        Search.SetPattern(APattern);
        std::vector<std::string> names;
        // A row of the search is not a record number once something is filtered out, so it is
        // mapped back first. With "*wind*" row 0 maps to record 2, whose column 1 reads
        // "Northwind".
        for (int r = 0; r < Search.rowCount(); ++r)
            names.push_back(Model.DisplayText(Search.RecordOf(r), 1).toStdString());
        return names;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // search goes before its model, the model before its lookups, and the data source before its
    // table.
    TMemDataTable Users{nullptr};
    TDataSource UsersSource{&Users};
    TLookupComboProperties UserLookup;
    TImageComboProperties Statuses;
    TEntityListModel<TItem> Model;
    TGridSearchProxy Search;
};

} // namespace

TEST(LikeMatchesTest, StarIsTheOnlyWildcardAndCaseDoesNotMatter) {
    struct TCase {
        const char* Text;
        const char* Pattern;
        bool Matches;
    };
    // The cases pin down the anchoring: without a star at an end the text must match up to that
    // end, so "ab*" refuses "cab" and "*ab" refuses "xabc". A star may also stand for nothing, as
    // "a*b" takes "ab", and may run across a line break. The characters ?, _, %, dot and brackets
    // stand for themselves, so neither SQL nor regular expression rules may leak in.
    const TCase cases[] = {
        {"Fabrikam", "*ab*", true},     {"FABRIKAM", "*ab*", true},   {"Fabrikam", "*AB*", true},
        {"Glass", "*ab*", false},       {"abc", "ab", false},         {"ab", "ab", true},
        {"abc", "ab*", true},           {"cab", "ab*", false},        {"xab", "*ab", true},
        {"xabc", "*ab", false},         {"axxb", "a*b", true},        {"ab", "a*b", true},
        {"a.c", "a.c", true},           {"abc", "a.c", false},        {"abc", "a?c", false},
        {"a?c", "a?c", true},           {"a_c", "a_c", true},         {"abc", "a_c", false},
        {"a%c", "a%c", true},           {"abc", "a%c", false},        {"(x)+[y]", "*)+[*", true},
        {"", "*", true},                {"", "*a*", false},           {"line\nbreak", "*e*b*", true},
        {"Mötley", "*ÖT*", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LikeMatches(QString::fromUtf8(c.Text), QString::fromUtf8(c.Pattern)), c.Matches)
            << '"' << c.Text << "\" LIKE \"" << c.Pattern << '"';
}

TEST_F(TGridModelsTest, ShownTextsComeFromTheLookupsAndAnUnknownKeyShowsNothing) {
    EXPECT_EQ(Model.DisplayText(0, 1), "Fabrikam");
    // Record 0 holds StatusId 1 and UserId 2, which the lookups turn into "Open" and "Max".
    EXPECT_EQ(Model.DisplayText(0, 2), "Open");
    EXPECT_EQ(Model.DisplayText(1, 2), "Quoted");
    EXPECT_EQ(Model.DisplayText(0, 3), "Max");
    EXPECT_EQ(Model.DisplayText(1, 3), "Zoe Abbott");
    // Key 3 has no entry among the statuses and key 5 no row in Users. The text is then empty
    // rather than the raw number, which also keeps the number out of the search.
    EXPECT_EQ(Model.DisplayText(3, 2), "");
    EXPECT_EQ(Model.DisplayText(3, 3), "");
    // ValueRole gives the stored value and not the shown text, so the id stays a number for
    // callers that need the key.
    EXPECT_EQ(Model.data(Model.index(3, 0), TGridModel::ValueRole).toLongLong(), 123);
    EXPECT_EQ(Model.headerData(2, Qt::Horizontal).toString(), "Status");
    EXPECT_EQ(Model.IdColumn(), 0);
    // The search by id returns the record's place: Id 9 is the third entry, hence 2.
    EXPECT_EQ(Model.FindRecordById(TDAValue::Integer(9)), 2);
    EXPECT_FALSE(Model.flags(Model.index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(TGridModelsTest, ShownTextsFollowTheirLookupsWhenTheseChange) {
    ASSERT_EQ(Model.DisplayText(1, 2), "Quoted");
    int changes = 0;
    QObject::connect(&Model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    // Clearing and adding inside one update must reach the views as a single dataChanged. Without
    // the bracket the model could also be read while the list is empty.
    Statuses.BeginUpdate();
    Statuses.Clear();
    Statuses.Add(TVariant(2), "Ordered");
    Statuses.EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Model.DisplayText(1, 2), "Ordered");
    // Status 1 went with the clear and was not added again, so Fabrikam's status now has no text.
    EXPECT_EQ(Model.DisplayText(0, 2), "");

    // The list table's rows are read again once they changed.
    Users.First();
    // The cursor stands on the row with Id 1, the user that record 1 refers to, so the new name
    // has to appear in that record's user column.
    Users.Edit();
    Users.SetFieldByName("Name", TDAValue::Text("Zed"));
    Users.Post();
    EXPECT_EQ(Model.DisplayText(1, 3), "Zed");
}

TEST_F(TGridModelsTest, TheSearchLooksAtEveryShownTextButTheId) {
    // Names, lookup texts (user "Zoe Abbott", status "Quoted"), case-insensitively.
    EXPECT_EQ(Found("*ab*"), (std::vector<std::string>{"Fabrikam", "Contoso"}));
    // Only Contoso has status 2, "Quoted"; the pattern's upper case must not matter.
    EXPECT_EQ(Found("*QUOT*"), (std::vector<std::string>{"Contoso"}));
    // Fabrikam and Northwind share user 2, so both are found by a text that is in neither name.
    EXPECT_EQ(Found("*max*"), (std::vector<std::string>{"Fabrikam", "Northwind"}));
    // The raw key of a lookup column is not its text, and the id is never searched.
    EXPECT_EQ(Found("*5*"), std::vector<std::string>{});
    EXPECT_EQ(Found("*123*"), std::vector<std::string>{});
    // There is no closing star, so the text has to end in "wind".
    EXPECT_EQ(Found("*wind"), (std::vector<std::string>{"Northwind"}));
    EXPECT_EQ(Found("n*d"), (std::vector<std::string>{"Northwind"}));
    // The pieces must follow one another in the text: Contoso has o, t, o in that order, while
    // "Zoe Abbott" and "Quoted" have no o after their t.
    EXPECT_EQ(Found("*o*t*o*"), (std::vector<std::string>{"Contoso"}));
    // An empty pattern switches the search off instead of asking for empty texts, so every record
    // comes back in list order.
    EXPECT_EQ(Found(""), (std::vector<std::string>{"Fabrikam", "Contoso", "Northwind", "Litware"}));
    EXPECT_FALSE(Search.Active());
}

TEST_F(TGridModelsTest, TheSearchAgreesWithTheMatchOnEveryPattern) {
    // The search's own fast paths give what the one match rule gives.
    for (const QString pattern : {"*ab*", "ab*", "*ab", "Contoso", "contoso", "*", "**", "c*o", "*o*s*", "*a*b*c*", "Q*d"}) {
        // The list mixes patterns with a star at both ends, at one end, in the middle and nowhere,
        // so a shortcut for one of these shapes cannot drift from LikeMatches unnoticed.
        Search.SetPattern(pattern);
        for (int r = 0; r < Model.RecordCount(); ++r) {
            bool expected = false;
            // Counting starts at 1 because column 0 is the id, which the search skips. One
            // matching column is enough to let the record through.
            for (int c = 1; c < Model.ColumnCount(); ++c)
                expected = expected || LikeMatches(Model.DisplayText(r, c), pattern);
            // A record that is filtered out has a negative row, so the sign alone tells whether
            // the search kept it.
            EXPECT_EQ(Search.RowOfRecord(r) >= 0, expected) << pattern.toStdString() << " record " << r;
        }
    }
}

TEST_F(TGridModelsTest, GroupsAreOrderedByTheirTextAndHoldTheirRowsInOrder) {
    TMemDataTable table(nullptr);
    table.LoadFromData(PartsData());
    // This model sits directly on the table, with no data source between them, and the test
    // reloads it by hand after adding a row.
    TDataRowsModel rows(&table);
    rows.AddFieldColumns();
    TGroupedGridModel grouped;
    grouped.SetSource(&rows);
    grouped.SetGroupColumn(rows.ColumnByField("Series"));
    // "alpha" and "Alpha" are one group, shown as first met.
    ASSERT_EQ(grouped.GroupCount(), 2);
    // Sorting ignores case: by plain character codes "Bravo" would come before "alpha". The group
    // takes its spelling from record 1, which comes before record 3 with "Alpha".
    EXPECT_EQ(grouped.GroupText(0), "alpha");
    EXPECT_EQ(grouped.GroupText(1), "Bravo");
    const QModelIndex alpha = grouped.index(0, 0);
    EXPECT_TRUE(grouped.IsGroupRow(alpha));
    ASSERT_EQ(grouped.rowCount(alpha), 2);
    // A row inside a group answers with its record in the source model, so the two rows of "alpha"
    // give 1 and 3. The group row itself belongs to no record and gives -1.
    EXPECT_EQ(grouped.RecordOf(grouped.index(0, 0, alpha)), 1);
    EXPECT_EQ(grouped.RecordOf(grouped.index(1, 0, alpha)), 3);
    EXPECT_EQ(grouped.RecordOf(alpha), -1);
    // Second row of the second group: "Bravo" holds records 0 and 2, so this is record 2, and
    // column 1 is Code.
    EXPECT_EQ(grouped.index(1, 1, grouped.index(1, 0)).data().toString(), "H-3");
    // The caption column decides which cell of a group row carries the "Caption : text" line. It
    // has to be a visible column, or a view that hides the id would hide the caption too.
    grouped.SetCaptionColumn(1);
    EXPECT_EQ(grouped.index(1, 1).data().toString(), "Series : Bravo");
    EXPECT_EQ(grouped.IndexOfRecord(2).parent().row(), 1);

    // A new row joins its group; without a group column the rows are flat again.
    table.Append();
    table.SetFieldByName("Id", TDAValue::Integer(14));
    table.SetFieldByName("Series", TDAValue::Text("Charlie"));
    table.Post();
    rows.Reload();
    EXPECT_EQ(grouped.GroupCount(), 3);
    // Column -1 means no grouping. The rows then follow the source one to one, with the appended
    // row last as record 4.
    grouped.SetGroupColumn(-1);
    EXPECT_EQ(grouped.rowCount(), 5);
    EXPECT_FALSE(grouped.IsGroupRow(grouped.index(0, 0)));
    EXPECT_EQ(grouped.RecordOf(grouped.index(4, 0)), 4);
}

TEST_F(TGridModelsTest, TableRowsFollowTheTableThroughItsDataSource) {
    TMemDataTable table(nullptr);
    table.LoadFromData(PartsData());
    TDataSource source(&table);
    TDataRowsModel rows(&source);
    rows.AddColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"});
    // The field name is written in lower case while the table calls it "Code"; the column must
    // find it all the same.
    rows.AddColumn({.Name = "colCode", .FieldName = "code", .Caption = "Code"});
    rows.Reload();
    ASSERT_EQ(rows.RecordCount(), 4);
    EXPECT_EQ(rows.DisplayText(2, 1), "H-3");

    // The table's filter, a posted row, a written field and a delete reach the model.
    table.SetFilter("Series = 'Bravo'");
    table.SetFiltered(true);
    // The filter leaves Ids 10 and 12, so H-3 moves from record 2 to record 1.
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.DisplayText(1, 1), "H-3");
    table.Last();
    table.Edit();
    table.SetFieldByName("Code", TDAValue::Text("H-3b"));
    // The written value shows before Post, so the model has to read the row being edited and not
    // only posted rows.
    EXPECT_EQ(rows.DisplayText(1, 1), "H-3b");
    table.Post();
    table.SetFiltered(false);
    ASSERT_EQ(rows.RecordCount(), 4);
    // With the filter off the first row is Id 10 again; deleting it makes H-2 record 0.
    table.First();
    table.Delete();
    ASSERT_EQ(rows.RecordCount(), 3);
    EXPECT_EQ(rows.DisplayText(0, 1), "H-2");

    // The model moves the cursor and knows where it is.
    ASSERT_TRUE(rows.GotoRecord(2));
    // After the delete the Ids are 11, 12 and 13, so record 2 is 13. Moving through the model must
    // move the table's own cursor.
    EXPECT_EQ(table.FieldByName("Id").AsInteger(), 13);
    EXPECT_EQ(rows.CurrentRecord(), 2);

    // A column without its field is reported.
    rows.AddColumn({.Name = "colNone", .FieldName = "NoSuchField", .Caption = "None"});
    // Adding the column is accepted; its field is looked up when the rows are reloaded, and that
    // is where the error is raised.
    EXPECT_THROW(rows.Reload(), EkwException);
}

// --- the view --------------------------------------------------------------------------------

namespace {

// Puts a real, shown grid on the fixture's model, so that clicks and keys run through Qt's own
// event handling. Messages go to scripted dialogs, which answer from a list instead of waiting for
// a user.
class TGridViewTest : public TGridModelsTest {
protected:
    void SetUp() override {
        TGridModelsTest::SetUp();
        Dialogs = std::make_shared<TScriptedDialogs>();
        SetDialogs(Dialogs);
        Grid.resize(600, 300);
        Grid.SetGridModel(&Model);
        Grid.show();
        // The clicks aim at cell rectangles, which need the view to be laid out first.
        QCoreApplication::processEvents();
    }
    // The dialogs are set for the whole program, so they are taken back here and do not reach the
    // next test.
    void TearDown() override { SetDialogs(nullptr); }

    QPoint CellCentre(const QModelIndex& AIndex) { return Grid.visualRect(AIndex).center(); }
    void ClickRecord(int ARecord) {
        // Column 1 is used because the id column is hidden and has no area to click.
        const QModelIndex index = Grid.IndexOfRecord(ARecord).siblingAtColumn(1);
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, CellCentre(index));
    }
    int SelectedRecord() {
        const QModelIndexList rows = Grid.selectionModel()->selectedRows();
        // Gives -1 when no row or more than one is selected, and also when the selected row is a
        // group.
        return rows.size() == 1 ? Grid.GroupedModel()->RecordOf(rows.front()) : -1;
    }

    std::shared_ptr<TScriptedDialogs> Dialogs;
    // Being a member of the derived fixture, the grid is destroyed before the base fixture's
    // Model.
    TGridView Grid;
};

} // namespace

TEST_F(TGridViewTest, TheIdColumnAndHiddenColumnsAreNotShownAndNothingIsEditable) {
    EXPECT_TRUE(Grid.isColumnHidden(0));
    EXPECT_FALSE(Grid.isColumnHidden(1));
    Model.SetColumnVisible(2, false);
    EXPECT_TRUE(Grid.isColumnHidden(2));
    EXPECT_EQ(Grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(Grid.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(TGridViewTest, AClickMovesTheFocusOnlyWhenTheMoveIsAllowed) {
    std::vector<std::pair<int, int>> asked;
    std::vector<int> changed;
    bool allow = true;
    // The focus is placed before the handlers are set, so this first move appears in neither list.
    ASSERT_TRUE(Grid.FocusRecord(0));
    Grid.OnFocusedRecordChanging = [&](int AFrom, int ATo) {
        // Each question is recorded even when the answer is no; allow is read by reference, so the
        // test can switch it between clicks.
        asked.emplace_back(AFrom, ATo);
        return allow;
    };
    Grid.OnFocusedRecordChanged = [&](int ARecord) { changed.push_back(ARecord); };
    ClickRecord(2);
    EXPECT_EQ(Grid.FocusedRecord(), 2);
    EXPECT_EQ(SelectedRecord(), 2);

    allow = false;
    ClickRecord(1);
    EXPECT_EQ(Grid.FocusedRecord(), 2);
    // The selection must go back along with the focus, otherwise the marked row and the focused
    // record would disagree.
    EXPECT_EQ(SelectedRecord(), 2);
    // The keyboard asks the same question as the mouse: from record 2 the key leads to 3 and is
    // refused.
    QTest::keyClick(&Grid, Qt::Key_Down);
    EXPECT_EQ(Grid.FocusedRecord(), 2);
    // Refocusing the same record asks nothing.
    const size_t questions = asked.size();
    ClickRecord(2);
    EXPECT_EQ(asked.size(), questions);

    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {2, 3}}));
    // Three moves were asked for and one was granted, so the change is reported once.
    EXPECT_EQ(changed, std::vector<int>{2});
}

TEST_F(TGridViewTest, AMoveWhoseQuestionRaisesKeepsTheFocusAndShowsTheError) {
    Grid.FocusRecord(1);
    Grid.OnFocusedRecordChanging = [](int, int) -> bool { throw EkwException("Saving failed"); };
    // The answer is queued beforehand for the message the grid is going to show. The exception
    // must end in that message and not escape from the click.
    Dialogs->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    ClickRecord(3);
    EXPECT_EQ(Grid.FocusedRecord(), 1);
    ASSERT_EQ(Dialogs->Messages.size(), 1u);
    EXPECT_NE(Dialogs->Messages[0].Text.find("Saving failed"), std::string::npos);
}

TEST_F(TGridViewTest, TheFocusedRecordIsDrawnBold) {
    Grid.FocusRecord(1);
    EXPECT_TRUE(Grid.CellStyle(Grid.IndexOfRecord(1).siblingAtColumn(1)).font.bold());
    // The whole row is bold, not just the cell that was clicked.
    EXPECT_TRUE(Grid.CellStyle(Grid.IndexOfRecord(1).siblingAtColumn(3)).font.bold());
    EXPECT_FALSE(Grid.CellStyle(Grid.IndexOfRecord(0).siblingAtColumn(1)).font.bold());
    Grid.FocusRecord(0);
    EXPECT_FALSE(Grid.CellStyle(Grid.IndexOfRecord(1).siblingAtColumn(1)).font.bold());
}

TEST_F(TGridViewTest, TheSearchKeepsTheRecordsInTheirOrder) {
    Grid.SetSearchPattern("*o*"); // Fabrikam's status "Open", Contoso, Northwind; not Litware
    ASSERT_EQ(Grid.VisibleRecordCount(), 3);
    EXPECT_EQ(Grid.VisibleRecord(2), 2);
    Grid.SetSearchPattern("*wind*");
    ASSERT_EQ(Grid.VisibleRecordCount(), 1);
    // The visible row is 0 while the record keeps its number 2 from the model.
    EXPECT_EQ(Grid.VisibleRecord(0), 2);
    EXPECT_TRUE(Grid.FocusRecord(2));
    EXPECT_FALSE(Grid.FocusRecord(0)); // filtered out
}

TEST_F(TGridViewTest, ADoubleClickRunsTheHandlerExceptOnAGroupsExpandButton) {
    std::vector<int> clicked;
    Grid.OnDblClick = [&](int ARecord) { clicked.push_back(ARecord); };
    QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, {}, CellCentre(Grid.IndexOfRecord(1).siblingAtColumn(1)));
    EXPECT_EQ(clicked, std::vector<int>{1});

    Grid.SetGroupColumn(2); // by status: "" (Litware), "Open", "Quoted"
    QCoreApplication::processEvents();
    const QModelIndex group = Grid.GroupedModel()->index(1, 1);
    ASSERT_TRUE(Grid.IsGroupRow(group));
    const QRect caption = Grid.visualRect(group);
    // The expand button lies in the indentation left of the caption, so the click goes half an
    // indentation left of the caption's edge. There it belongs to the tree and the handler must
    // not run.
    QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, {}, QPoint(caption.left() - Grid.indentation() / 2, caption.center().y()));
    EXPECT_EQ(clicked, std::vector<int>{1});
    QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, {}, caption.center());
    // A group has no record, so a double-click on its caption reports -1.
    EXPECT_EQ(clicked, (std::vector<int>{1, -1}));
}

TEST_F(TGridViewTest, FocusingTheFirstRecordOpensTheFirstGroup) {
    Grid.SetGroupColumn(1); // one group per name: "Contoso" first
    const QModelIndex first = Grid.GroupedModel()->index(0, 0);
    ASSERT_FALSE(Grid.isExpanded(first));
    Grid.FocusFirstRecord();
    EXPECT_TRUE(Grid.isExpanded(first));
    // Contoso is record 1 in the model but the first in grouped order. Its group has to be opened
    // first, as a row in a closed group is not shown.
    EXPECT_EQ(Grid.FocusedRecord(), 1);
    EXPECT_EQ(Grid.GroupedModel()->GroupText(0), "Contoso");
}

TEST_F(TGridViewTest, OverTableRowsTheFocusAndTheCursorFollowEachOther) {
    TMemDataTable table(nullptr);
    table.LoadFromData(PartsData());
    TDataSource source(&table);
    TDataRowsModel rows(&source);
    rows.AddFieldColumns();
    Grid.SetGridModel(&rows);
    EXPECT_EQ(Grid.FocusedRecord(), 0);
    // Both directions are checked: the click moves the table's cursor to Id 12, then Locate moves
    // the grid's focus to Id 11.
    ClickRecord(2);
    EXPECT_EQ(table.FieldByName("Id").AsInteger(), 12);
    table.Locate("Id", TDAValue::Integer(11));
    EXPECT_EQ(Grid.FocusedRecord(), 1);
    // A refresh of the rows keeps the cursor's row focused.
    table.SetFilter("Series = 'alpha'");
    // The filter compares case, so "Alpha" is left out and Id 11 alone remains. The same row is
    // now record 0 instead of 1.
    table.SetFiltered(true);
    EXPECT_EQ(Grid.VisibleRecordCount(), 1);
    EXPECT_EQ(Grid.FocusedRecord(), 0);
    // The model, source and table are locals that end before the fixture's grid, so the grid lets
    // go of them here.
    Grid.SetGridModel(nullptr);
}

TEST_F(TGridModelsTest, ARowModelWhoseDataSourceGoesShowsNothing) {
    TMemDataTable table(nullptr);
    table.LoadFromData(PartsData());
    // The source is held by pointer so that it can be destroyed while the model and the table live
    // on.
    auto source = std::make_unique<TDataSource>(&table);
    TDataRowsModel rows(source.get());
    rows.AddFieldColumns();
    ASSERT_EQ(rows.RecordCount(), 4);
    int resets = 0;
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { ++resets; });
    source.reset();
    EXPECT_EQ(rows.DataSource(), nullptr);
    EXPECT_EQ(rows.RecordCount(), 0);
    // The views learn of the loss through one reset; without it they would keep asking for the
    // four old rows.
    EXPECT_EQ(resets, 1);
    // The table's later changes no longer reach the model.
    table.Append();
    table.SetFieldByName("Id", TDAValue::Integer(20));
    table.Post();
    EXPECT_EQ(rows.RecordCount(), 0);
}

TEST_F(TGridViewTest, ASearchKeepsTheFocusedRecordAndTheOpenGroupsWhileTheyAreShown) {
    std::vector<int> changed;
    Grid.FocusRecord(1); // Contoso
    Grid.OnFocusedRecordChanged = [&](int ARecord) { changed.push_back(ARecord); };
    Grid.SetSearchPattern("*o*");
    EXPECT_EQ(Grid.FocusedRecord(), 1);
    Grid.SetSearchPattern("*ab*"); // Fabrikam, Contoso (user "Zoe Abbott")
    EXPECT_EQ(Grid.FocusedRecord(), 1);
    // Contoso passes both searches, so its focus is kept silently. Only when it drops out does the
    // handler run, with -1.
    EXPECT_TRUE(changed.empty());
    Grid.SetSearchPattern("*wind*");
    EXPECT_EQ(Grid.FocusedRecord(), -1);
    EXPECT_EQ(changed, std::vector<int>{-1});

    // Grouped by user: the open group stays open through a search.
    Grid.SetSearchPattern("");
    Grid.SetGroupColumn(3); // "" (Litware), "Max" (Fabrikam, Northwind), "Zoe Abbott" (Contoso)
    ASSERT_EQ(Grid.GroupedModel()->GroupText(1), "Max");
    Grid.expand(Grid.GroupedModel()->index(1, 0));
    Grid.FocusRecord(2);
    Grid.SetSearchPattern("*r*"); // Fabrikam, Northwind, Litware
    ASSERT_EQ(Grid.GroupedModel()->GroupText(1), "Max");
    // Contoso's group disappears and "Max" is kept with both its records, so it must still be
    // open. The group of Litware was closed before and stays so.
    EXPECT_TRUE(Grid.isExpanded(Grid.GroupedModel()->index(1, 0)));
    EXPECT_FALSE(Grid.isExpanded(Grid.GroupedModel()->index(0, 0)));
    EXPECT_EQ(Grid.FocusedRecord(), 2);

    // New records are no longer the ones focused before.
    changed.clear();
    Model.Reload();
    EXPECT_EQ(Grid.FocusedRecord(), -1);
    EXPECT_EQ(changed, std::vector<int>{-1});
}

TEST_F(TGridViewTest, AModelThatGoesBeforeTheGridLeavesItEmpty) {
    // The cast picks the constructor, since a bare nullptr would fit both a table and a data
    // source.
    auto rows = std::make_unique<TDataRowsModel>(static_cast<TMemDataTable*>(nullptr));
    rows->AddColumn({.Name = "colCode", .FieldName = "Code", .Caption = "Code"});
    Grid.SetGridModel(rows.get());
    rows.reset();
    EXPECT_EQ(Grid.GridModel(), nullptr);
    // Searching and grouping must also work with no model set, and find nothing.
    Grid.SetSearchPattern("*a*");
    Grid.SetGroupColumn(0);
    EXPECT_EQ(Grid.VisibleRecordCount(), 0);
    EXPECT_EQ(Grid.FocusedRecord(), -1);
}
