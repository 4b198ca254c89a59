// What the controls bound to a data source hear of its table.

#include "data_access/MemDataTable.h"

#include "remoting/TableShapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vardell {
namespace {

// GlassType: Id, GlassCatalogueId, StandardId, IsActive, Description, Category, IsStandard (computed).
TDATableData GlassTypes(int ACount = 3) {
    TDATableData data{"GlassType", FindDAShape("GlassType")->Schema(), {}};
    // Ids start at 1 and the text follows them, so "Type 2" identifies the second row. Only that
    // row is inactive, and a count of 0 gives a table without rows.
    for (int id = 1; id <= ACount; ++id)
        data.Rows.push_back({TDAValue::Integer(id), TDAValue::Integer(10), TDAValue::Integer(-1),
                             TDAValue::Boolean(id != 2), TDAValue::Text("Type " + std::to_string(id)),
                             TDAValue::Text("Clear"), TDAValue::Boolean(true)});
    return data;
}

// Counted from 0 in the column order above, where Id is 0; a written description is therefore
// recorded as "field 4".
constexpr int cDescription = 4;

// Writes down every call, in order.
class TRecordingListener : public TDataSourceListener {
public:
    std::vector<std::string> Events;
    void ActiveRowChanged() override { Events.push_back("row"); }
    void RowsChanged() override { Events.push_back("rows"); }
    void FieldChanged(int AFieldIndex) override { Events.push_back("field " + std::to_string(AFieldIndex)); }
    void StateChanged() override { Events.push_back("state"); }
    void DataSourceDestroying(TDataSource*) override { Events.push_back("gone"); }
    // Hands over the events and leaves the list empty, so each expectation sees only what happened
    // since the last Take.
    std::vector<std::string> Take() { return std::exchange(Events, {}); }
};

using TEvents = std::vector<std::string>;

class DataSourceListenerTest : public ::testing::Test {
protected:
    TMemDataTable Table{nullptr};
    // Declared after Table and so destroyed before it, which keeps the table it points to alive
    // for the source's whole life.
    TDataSource Source{&Table};
    TRecordingListener Listener;
    void SetUp() override {
        Table.SetLogicalName("GlassType");
        Table.LoadFromData(GlassTypes());
        // Added after the load, so the events of the load are not in the list when a test starts.
        Source.AddListener(&Listener);
    }
    // Listener is the last member and is destroyed first. Source tells its listeners when it goes,
    // so one still registered would be called after its own end.
    void TearDown() override { Source.RemoveListener(&Listener); }
};

TEST_F(DataSourceListenerTest, MovingTellsTheRowOnceAndStandingStillTellsNothing) {
    Table.Next();
    EXPECT_EQ(Listener.Take(), TEvents{"row"});
    Table.Last();
    EXPECT_EQ(Listener.Take(), TEvents{"row"});
    Table.Next(); // already on the last row
    Table.Last();
    EXPECT_TRUE(Listener.Take().empty());
    EXPECT_TRUE(Table.Locate("Description", TDAValue::Text("Type 1")));
    EXPECT_EQ(Listener.Take(), TEvents{"row"});
    // The row is found but is already the current one, and the search after it finds nothing and
    // leaves the row where it is. Neither counts as a move.
    EXPECT_TRUE(Table.Locate("Description", TDAValue::Text("Type 1")));
    EXPECT_FALSE(Table.Locate("Description", TDAValue::Text("none")));
    EXPECT_TRUE(Listener.Take().empty());
}

TEST_F(DataSourceListenerTest, EditingTellsTheStateTheFieldAndThePostedRows) {
    Table.Edit();
    EXPECT_EQ(Listener.Take(), TEvents{"state"});
    Table.Edit(); // already editing
    EXPECT_TRUE(Listener.Take().empty());
    Table.SetFieldValue(cDescription, TDAValue::Text("Changed"));
    EXPECT_EQ(Listener.Take(), TEvents{"field " + std::to_string(cDescription)});
    Table.Post();
    // The state is told before the rows. The extra parentheses keep the comma inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(Listener.Take(), (TEvents{"state", "rows"}));
    EXPECT_EQ(Table.FieldValue(cDescription).AsText(), "Changed");
}

TEST_F(DataSourceListenerTest, OneOperationIsToldOnceWhenItRunsOthers) {
    // Next posts the edit first: the listener hears the post and the move as one change.
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Changed"));
    // Throws away the "state" and "field 4" of the edit, so that only what Next tells is compared.
    Listener.Take();
    Table.Next();
    // Told separately, the post and the move would end in a further "row"; the single "rows"
    // covers the move as well.
    EXPECT_EQ(Listener.Take(), (TEvents{"state", "rows"}));
    EXPECT_EQ(Table.FieldValue(cDescription).AsText(), "Type 2");
}

TEST_F(DataSourceListenerTest, InsertCancelDeleteAndClosingTellTheRows) {
    struct TCase {
        const char* Name;
        std::function<void(TMemDataTable&)> Operation;
        TEvents Expected;
    };
    const std::vector<TCase> cases = {
        {"append", [](TMemDataTable& T) { T.Append(); }, {"state", "rows"}},
        {"insert", [](TMemDataTable& T) { T.Insert(); }, {"state", "rows"}},
        {"delete", [](TMemDataTable& T) { T.Delete(); }, {"rows"}},
        {"cancel of pending updates",
         [](TMemDataTable& T) {
             // Two separate calls from outside, so each tells its own "rows"; only operations run
             // inside another one are folded together.
             T.Delete();
             T.CancelUpdates();
         },
         {"rows", "rows"}},
        {"filter",
         [](TMemDataTable& T) {
             // The filter text and the switch together give one "rows".
             T.SetFilter("Id = 2");
             T.SetFiltered(true);
         },
         {"rows"}},
        {"close", [](TMemDataTable& T) { T.Close(); }, {"state", "rows"}},
        {"load", [](TMemDataTable& T) { T.LoadFromData(GlassTypes(5)); }, {"rows"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemDataTable table(nullptr);
        // Filled before the listener is added, so each case starts with an open table and an empty
        // list. That is why the load case expects "rows" without a "state".
        table.LoadFromData(GlassTypes());
        TDataSource source(&table);
        TRecordingListener listener;
        source.AddListener(&listener);
        c.Operation(table);
        EXPECT_EQ(listener.Events, c.Expected);
        // The listener is declared after the source and destroyed before it at the end of each
        // pass, so it has to be taken out first.
        source.RemoveListener(&listener);
    }
}

TEST_F(DataSourceListenerTest, CancelOfAnInsertIsTheStateAndTheRows) {
    Table.Append();
    Listener.Take();
    Table.Cancel();
    EXPECT_EQ(Listener.Take(), (TEvents{"state", "rows"}));
    // The appended row was never posted, so cancelling leaves the three loaded ones.
    EXPECT_EQ(Table.RecordCount(), 3);
}

TEST_F(DataSourceListenerTest, DisabledControlsHearOneRowsChangeAtTheLastEnable) {
    Table.DisableControls();
    // Disabling is counted: two calls need two enables, and the first enable below only brings the
    // count from 2 to 1.
    Table.DisableControls();
    Table.Next();
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Quiet"));
    Table.Post();
    Table.Append();
    Table.Cancel();
    Table.EnableControls();
    EXPECT_TRUE(Listener.Take().empty());
    EXPECT_TRUE(Table.ControlsDisabled());
    Table.EnableControls();
    // The edit was posted and the append cancelled, so the state is the same as before the first
    // disable and no "state" is told. The move, the field and the row changes are all covered by
    // one "rows".
    EXPECT_EQ(Listener.Take(), TEvents{"rows"});
    EXPECT_FALSE(Table.ControlsDisabled());
    // An unbalanced enable says nothing more.
    Table.EnableControls();
    EXPECT_TRUE(Listener.Take().empty());
}

TEST_F(DataSourceListenerTest, AStateChangedWhileDisabledIsToldBeforeTheRows) {
    Table.DisableControls();
    Table.Edit();
    Table.EnableControls();
    EXPECT_EQ(Listener.Take(), (TEvents{"state", "rows"}));
    // The table is still editing, but the state did not change between this pair of calls, so only
    // "rows" follows. It is told even though nothing happened in between.
    Table.DisableControls();
    Table.EnableControls();
    EXPECT_EQ(Listener.Take(), TEvents{"rows"});
}

TEST_F(DataSourceListenerTest, EveryListenerOfEveryBoundSourceHearsUntilRemoved) {
    TRecordingListener second;
    TDataSource other(&Table);
    other.AddListener(&second);
    other.AddListener(&second); // one registration
    Table.Next();
    EXPECT_EQ(Listener.Take(), TEvents{"row"});
    // Adding the same listener twice must not double its calls; two registrations would have
    // recorded "row" twice.
    EXPECT_EQ(second.Take(), TEvents{"row"});
    other.RemoveListener(&second);
    Table.Next();
    EXPECT_EQ(Listener.Take(), TEvents{"row"});
    EXPECT_TRUE(second.Take().empty());
}

// Removes a listener (itself or another) the first time it is told anything.
class TRemovingListener : public TRecordingListener {
public:
    TDataSource* Source = nullptr;
    TDataSourceListener* ToRemove = nullptr;
    void ActiveRowChanged() override {
        // Recorded before the removal, so a listener that removes itself still shows the event
        // that made it do so.
        TRecordingListener::ActiveRowChanged();
        if (Source && ToRemove)
            Source->RemoveListener(std::exchange(ToRemove, nullptr));
    }
};

TEST_F(DataSourceListenerTest, AListenerRemovedWhileOthersAreToldHearsNoMore) {
    Source.RemoveListener(&Listener);
    TRemovingListener first;
    TRecordingListener second;
    first.Source = &Source;
    // The first listener takes out the second in the middle of the same round of calls. The second
    // was registered when Next began, yet must not hear of that move.
    first.ToRemove = &second;
    Source.AddListener(&first);
    Source.AddListener(&second);
    Table.Next();
    EXPECT_EQ(first.Take(), TEvents{"row"});
    EXPECT_TRUE(second.Take().empty());
    // Now it removes itself: it hears Next, and Prior no longer reaches it, so two moves leave one
    // "row".
    first.ToRemove = &first;
    Table.Next();
    Table.Prior();
    EXPECT_EQ(first.Take(), TEvents{"row"});
    // Both local listeners are out by now, so Source holds no pointer to them when the test
    // returns.
    Source.AddListener(&Listener);
}

class TRaisingListener : public TDataSourceListener {
public:
    // The other callbacks keep the base class's bodies, so only a change of row raises.
    void ActiveRowChanged() override { throw std::runtime_error("control failed"); }
};

TEST_F(DataSourceListenerTest, ARaisingListenerNeitherStopsTheOperationNorTheOtherListeners) {
    Source.RemoveListener(&Listener);
    TRaisingListener raising;
    // Added ahead of Listener, so that the exception comes before Listener's turn; the other way
    // round, the test would not show that the calls go on.
    Source.AddListener(&raising);
    Source.AddListener(&Listener);
    EXPECT_NO_THROW(Table.Next());
    EXPECT_EQ(Table.FieldValue(cDescription).AsText(), "Type 2");
    EXPECT_EQ(Listener.Take(), TEvents{"row"});
    // This listener is local to the test and ends before Source does.
    Source.RemoveListener(&raising);
}

TEST_F(DataSourceListenerTest, AnotherTableIsARowsChangeAndAGoingSourceSaysSo) {
    TMemDataTable other(nullptr);
    other.LoadFromData(GlassTypes(1));
    Source.SetDataSet(&other);
    EXPECT_EQ(Listener.Take(), TEvents{"rows"});
    Table.Next(); // no longer bound
    EXPECT_TRUE(Listener.Take().empty());
    // Shows that the source now follows the new table, not just that it left the old one.
    other.Edit();
    EXPECT_EQ(Listener.Take(), TEvents{"state"});

    TRecordingListener listener;
    {
        // Ends with the block while its listener lives on, so the "gone" told on destruction can
        // still be read.
        TDataSource going(&Table);
        going.AddListener(&listener);
    }
    EXPECT_EQ(listener.Events, TEvents{"gone"});
    // Table stands on its second row since the Next above, so this is a real move, and the silence
    // shows that the destroyed source is no longer told.
    Table.Prior();
    EXPECT_EQ(listener.Events, TEvents{"gone"});
}

TEST_F(DataSourceListenerTest, FieldsWrittenInsideAnOperationAreToldAsItsRows) {
    class TDefaults : public TDataTableRules {
    public:
        using TDataTableRules::TDataTableRules;
        // Runs inside Append, so the write is not told as "field 4" the way a direct SetFieldValue
        // is.
        void AfterInsert() override { Table().SetFieldValue(cDescription, TDAValue::Text("New")); }
    };
    RegisterDataTableRules("listener-defaults",
                           [](TMemDataTable& ATable) { return std::make_unique<TDefaults>(ATable); });
    Table.SetBusinessRulesID("listener-defaults");
    Table.Append();
    // The "rows" stands for the inserted row and its default together; a listener must read the
    // fields again on it, as no field event follows.
    EXPECT_EQ(Listener.Take(), (TEvents{"state", "rows"}));
    EXPECT_EQ(Table.FieldValue(cDescription).AsText(), "New");
}

} // namespace
} // namespace vardell
