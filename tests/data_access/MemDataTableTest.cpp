/*
 * Exercises a table held in memory that tracks its own changes: rows are loaded or fetched, edited
 * through Edit, Insert or Append followed by Post, and collected into a delta that holds one
 * change per row. Navigation, counts and Locate work on the rows the filter lets through, while
 * rules objects registered under an ID hook into opening, inserting, posting, deleting and
 * calculating. The first tests use three fixed rows and no back end. The later ones open, apply
 * and refresh against a test database, where rows written directly play the part of another
 * client.
 */
#include "data_access/MemDataTable.h"

#include "BackendFixture.h"

#include "data_access/DataAccessErrors.h"
#include "data_access/DataAccessRaise.h"
#include "data_access/udtmDACloudService.h"
#include "remoting/TableShapes.h"
#include "server/ServerTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace vardell {
namespace {

// GlassType: Id, GlassCatalogueId, StandardId, IsActive, Description, Category, IsStandard (computed).
TDATableData GlassTypes() {
    // The schema is taken from the registered shape, so the values below must follow that shape's
    // field order.
    TDATableData data{"GlassType", FindDAShape("GlassType")->Schema(), {}};
    // The tests rely on these values: only row 2 is inactive, which gives filters something to
    // hide. IsStandard arrives as true although StandardId is -1, so a test can tell whether the
    // delivered value was kept or dropped.
    for (int id = 1; id <= 3; ++id)
        data.Rows.push_back({TDAValue::Integer(id), TDAValue::Integer(10), TDAValue::Integer(-1),
                             TDAValue::Boolean(id != 2), TDAValue::Text("Type " + std::to_string(id)),
                             TDAValue::Text("Clear"), TDAValue::Boolean(true)});
    return data;
}

// Positions within a GlassType row. They have to agree with the shape's field order; the columns
// without a constant are addressed below by bare index, such as 3 for IsActive.
constexpr int cId = 0;
constexpr int cDescription = 4;
constexpr int cIsStandard = 6;

// The table gets no adapter, so its rows come from LoadFromData alone. It starts each test open in
// Browse state on "Type 1".
class MemDataTableTest : public ::testing::Test {
protected:
    TMemDataTable Table{nullptr};
    void SetUp() override {
        Table.SetLogicalName("GlassType");
        Table.LoadFromData(GlassTypes());
    }
    std::string Description() const { return Table.FieldValue(cDescription).AsText(); }
};

TEST_F(MemDataTableTest, LoadFromDataOpensOnTheFirstRowAndDropsComputedValues) {
    EXPECT_TRUE(Table.Active());
    EXPECT_EQ(Table.State(), TDataSetState::Browse);
    EXPECT_EQ(Table.RecordCount(), 3);
    EXPECT_EQ(Description(), "Type 1");
    // The rows were loaded with true here. No rules are attached to compute the field, so it stays
    // Null after the delivered value is dropped.
    EXPECT_TRUE(Table.FieldIsNull(cIsStandard));
    EXPECT_TRUE(Table.IsCalcField(cIsStandard));
    EXPECT_FALSE(Table.IsCalcField(cDescription));
    // Clearing the computed field during the load must not count as an edit, or a freshly loaded
    // table would have something to send.
    EXPECT_FALSE(Table.HasChanges());
    // ToData gives every row back as it is now.
    TDATableData expected = GlassTypes();
    for (TDARow& row : expected.Rows)
        row[cIsStandard] = TDAValue::Null();
    EXPECT_EQ(Table.ToData(), expected);
}

TEST_F(MemDataTableTest, NavigatesWithBofAndEof) {
    EXPECT_TRUE(Table.Bof());
    EXPECT_FALSE(Table.Eof());
    std::vector<std::string> seen;
    // Next on the last row moves nowhere and only raises Eof, which ends the loop after that row
    // has been visited once.
    for (Table.First(); !Table.Eof(); Table.Next())
        seen.push_back(Description());
    EXPECT_EQ(seen, (std::vector<std::string>{"Type 1", "Type 2", "Type 3"}));
    EXPECT_EQ(Description(), "Type 3"); // Next at the end stays on the last row
    Table.Last();
    EXPECT_TRUE(Table.Eof());
    // After Last the table is at Eof but still on row 3, so a single Prior reaches row 2.
    Table.Prior();
    EXPECT_EQ(Description(), "Type 2");
    // The first of these two calls reaches row 1. The second has no row to go to, so the table
    // reports Bof and keeps row 1 current.
    Table.Prior();
    Table.Prior();
    EXPECT_TRUE(Table.Bof());
    EXPECT_EQ(Description(), "Type 1");
}

TEST_F(MemDataTableTest, FieldAndEditErrorsCarryTheirTexts) {
    // Returns the text of the error an action raises. When nothing is raised it returns a text
    // that matches none of the expected ones, and an exception of an unrelated type escapes and
    // fails the test.
    auto message = [](auto AAction) {
        try {
            AAction();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { Table.FieldIndex("Missing"); }), "Field 'Missing' not found");
    EXPECT_EQ(message([&] { Table.Params().ParamByName("AccountID"); }), "Parameter 'AccountID' not found");
    EXPECT_EQ(message([&] { Table.SetFieldValue(cDescription, TDAValue::Text("x")); }),
              "Dataset not in edit or insert mode");
    // Once closed, reading and editing fail with the closed-dataset text, whereas the record count
    // simply answers 0.
    Table.Close();
    EXPECT_EQ(message([&] { Table.FieldValue(0); }), "Cannot perform this operation on a closed dataset");
    EXPECT_EQ(message([&] { Table.Edit(); }), "Cannot perform this operation on a closed dataset");
    EXPECT_EQ(Table.RecordCount(), 0);
}

TEST(DataAccessErrorsTest, TheTableErrorIsRaisedAsExactlyItsClassWithTheTextAsGiven) {
    try {
        // The "%s" has to come out unchanged: the text is a finished message, not a format string,
        // so field names or user text containing a percent sign are harmless in it.
        RaiseDatabaseError("Field '%s' not found");
        FAIL() << "nothing raised";
    } catch (const EkwException& e) {
        // Catching the base class would accept a derived error as well, so the exact dynamic type
        // is compared.
        EXPECT_TRUE(typeid(e) == typeid(EDatabaseError)) << typeid(e).name();
        EXPECT_EQ(e.Message(), "Field '%s' not found");
    }
}

TEST_F(MemDataTableTest, ParametersAreFoundWithoutRegardToCase) {
    // Add returns the parameter itself, which lets the value be set in the same statement.
    Table.Params().Add("AccountID", TDAFieldType::Integer, TParamType::Input).Value = TDAValue::Integer(4);
    EXPECT_EQ(Table.Params().ParamByName("AccountId").Value, TDAValue::Integer(4));
    // Adding the same name again keeps one parameter.
    Table.Params().Add("accountid", TDAFieldType::Integer, TParamType::Input);
    EXPECT_EQ(Table.Params().Count(), 1u);
    // The second Add carried no value, and the 4 set before it is still there.
    EXPECT_EQ(Table.Params().ToValues().front().Value, TDAValue::Integer(4));
}

TEST_F(MemDataTableTest, EditOfAFetchedRowIsOneUpdateWithTheFetchedValues) {
    // Copied before the first edit, because ToData returns the rows as they are at the time of the
    // call.
    const TDARow fetched = Table.ToData().Rows[0];
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("First edit"));
    Table.Post();
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Second edit"));
    Table.Post();
    const TDADelta delta = Table.Delta();
    // Two posts on one row fold into one update. Its old values stay those of the load, "Type 1"
    // and not "First edit", while the new values follow the latest post.
    ASSERT_EQ(delta.Changes.size(), 1u);
    EXPECT_EQ(delta.TableName, "GlassType");
    EXPECT_EQ(delta.Schema, Table.Schema());
    EXPECT_EQ(delta.Changes[0].ChangeType, TDAChangeType::Update);
    EXPECT_EQ(delta.Changes[0].OldValues, fetched);
    EXPECT_EQ(delta.Changes[0].NewValues[cDescription], TDAValue::Text("Second edit"));
}

TEST_F(MemDataTableTest, InsertLaterEditedStaysOneInsertAndDeletingItRemovesIt) {
    Table.Append();
    Table.SetFieldValue(cDescription, TDAValue::Text("New"));
    Table.Post();
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Newer"));
    Table.Post();
    TDADelta delta = Table.Delta();
    // Editing a row that was never sent keeps it an insert, with no old values because nothing was
    // fetched for it.
    ASSERT_EQ(delta.Changes.size(), 1u);
    EXPECT_EQ(delta.Changes[0].ChangeType, TDAChangeType::Insert);
    EXPECT_TRUE(delta.Changes[0].OldValues.empty());
    EXPECT_EQ(delta.Changes[0].NewValues[cDescription], TDAValue::Text("Newer"));
    EXPECT_EQ(Table.RecordCount(), 4);
    // The appended row is still current. Deleting it cancels its insert outright, leaving no
    // change at all, since there is nothing stored to delete.
    Table.Delete();
    EXPECT_FALSE(Table.HasChanges());
    EXPECT_EQ(Table.RecordCount(), 3);
}

// Row 2 is updated, then row 1, and then row 2 is deleted. The update of row 2 turns into a delete
// that keeps its first place in the delta and carries the loaded "Type 2", not the posted
// "Changed".
TEST_F(MemDataTableTest, DeleteOfAnUpdatedRowIsADeleteWithTheFetchedValues) {
    Table.Next();
    const TDARow fetched = Table.ToData().Rows[1];
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Changed"));
    Table.Post();
    Table.First(); // a second change, made after the first
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Other"));
    Table.Post();
    Table.Next();
    Table.Delete();
    const TDADelta delta = Table.Delta();
    ASSERT_EQ(delta.Changes.size(), 2u);
    EXPECT_EQ(delta.Changes[0].ChangeType, TDAChangeType::Delete);
    EXPECT_EQ(delta.Changes[0].OldValues, fetched);
    EXPECT_TRUE(delta.Changes[0].NewValues.empty());
    EXPECT_EQ(delta.Changes[1].ChangeType, TDAChangeType::Update);
    EXPECT_EQ(Table.RecordCount(), 2);
    EXPECT_EQ(Description(), "Type 3"); // the row after the deleted one
}

TEST_F(MemDataTableTest, RecIdsAreDistinctPerChange) {
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("A"));
    Table.Post();
    // The two appended rows are posted without values, so their contents are identical and only
    // the RecId tells their changes apart.
    Table.Append();
    Table.Post();
    Table.Append();
    Table.Post();
    const TDADelta delta = Table.Delta();
    ASSERT_EQ(delta.Changes.size(), 3u);
    EXPECT_NE(delta.Changes[0].RecId, delta.Changes[1].RecId);
    EXPECT_NE(delta.Changes[1].RecId, delta.Changes[2].RecId);
    EXPECT_NE(delta.Changes[0].RecId, delta.Changes[2].RecId);
}

TEST_F(MemDataTableTest, CancelReturnsToTheValuesBeforeEditOrDropsTheNewRow) {
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Changed"));
    Table.Cancel();
    EXPECT_EQ(Description(), "Type 1");
    EXPECT_EQ(Table.State(), TDataSetState::Browse);
    Table.Next();
    // Insert adds its blank row at once, so the count is 4 before anything is posted. Cancel takes
    // the row out again and returns to the row that was current before.
    Table.Insert();
    EXPECT_EQ(Table.RecordCount(), 4);
    EXPECT_TRUE(Table.FieldIsNull(cId));
    Table.Cancel();
    EXPECT_EQ(Table.RecordCount(), 3);
    EXPECT_EQ(Description(), "Type 2");
    EXPECT_FALSE(Table.HasChanges());
}

TEST_F(MemDataTableTest, InsertPlacesTheRowBeforeTheCurrentOne) {
    // From row 2, so that the new row lands in the middle; inserting at either end would not show
    // its place as clearly.
    Table.Next();
    Table.Insert();
    Table.SetFieldValue(cDescription, TDAValue::Text("Between"));
    Table.Post();
    std::vector<std::string> seen;
    for (Table.First(); !Table.Eof(); Table.Next())
        seen.push_back(Description());
    EXPECT_EQ(seen, (std::vector<std::string>{"Type 1", "Between", "Type 2", "Type 3"}));
}

TEST_F(MemDataTableTest, CancelUpdatesRestoresEveryRow) {
    const TDATableData before = Table.ToData();
    // One update, one delete and one insert, so that each kind of change has to be undone.
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("Changed"));
    Table.Post();
    Table.Next();
    Table.Delete();
    Table.Append();
    Table.SetFieldValue(cDescription, TDAValue::Text("New"));
    Table.Post();
    ASSERT_TRUE(Table.HasChanges());
    Table.CancelUpdates();
    EXPECT_FALSE(Table.HasChanges());
    // Comparing the whole data also checks that the deleted row is back in its old position.
    EXPECT_EQ(Table.ToData(), before);
}

TEST_F(MemDataTableTest, ValuesAreConvertedOrRefusedByFieldType) {
    Table.Edit();
    // An integer written to a Boolean field is converted. The write succeeds on a computed field
    // too, as long as the table is in an edit state.
    Table.SetFieldValue(cIsStandard, TDAValue::Integer(1));
    EXPECT_EQ(Table.FieldValue(cIsStandard), TDAValue::Boolean(true));
    EXPECT_THROW(Table.SetFieldValue(cId, TDAValue::Text("seven")), EDatabaseError);
    // Conversion does not extend to turning numbers into text.
    EXPECT_THROW(Table.SetFieldValue(cDescription, TDAValue::Integer(3)), EDatabaseError);
    // The value lies beyond 32 bits and is refused rather than cut down. The braces make the 1 a
    // 64-bit value before the shift, which would overflow a 32-bit int.
    EXPECT_THROW(Table.SetFieldValue(cId, TDAValue::Integer(int64_t{1} << 40)), EDatabaseError);
}

TEST_F(MemDataTableTest, FilterDrivesNavigationCountAndLocate) {
    // Row 2 is inactive.
    Table.SetFilter("IsActive = True");
    EXPECT_EQ(Table.RecordCount(), 3); // not yet filtered
    Table.SetFiltered(true);
    EXPECT_EQ(Table.RecordCount(), 2);
    EXPECT_FALSE(Table.Locate("Id", TDAValue::Integer(2)));
    EXPECT_TRUE(Table.Locate("Id", TDAValue::Integer(3)));
    EXPECT_EQ(Description(), "Type 3");
    // Steps from row 3 straight to row 1, passing over the hidden row 2.
    Table.Prior();
    EXPECT_EQ(Description(), "Type 1");
    // A row that stops passing leaves the view when it is posted.
    Table.Edit();
    Table.SetFieldValue(3, TDAValue::Boolean(false));
    // Row 1 no longer passes once posted, so the count falls from 2 to 1 and the current position
    // moves on to row 3.
    Table.Post();
    EXPECT_EQ(Table.RecordCount(), 1);
    EXPECT_EQ(Description(), "Type 3");
    Table.SetFiltered(false);
    EXPECT_EQ(Table.RecordCount(), 3);
    // ToData ignores the filter.
    Table.SetFiltered(true);
    EXPECT_EQ(Table.ToData().Rows.size(), 3u);
}

// RecNo is the one-based place among the visible rows, not a fixed number of the row. "Type 3" is
// 3 unfiltered and 2 while row 2 is hidden, and after row 1 is deleted "Type 2" becomes number 1.
// A closed table answers 0.
TEST_F(MemDataTableTest, RecNoCountsTheRowsTheFilterLetsThroughAndDeletedRowsNot) {
    EXPECT_EQ(Table.RecNo(), 1);
    Table.Last();
    EXPECT_EQ(Table.RecNo(), 3);
    // Row 2 is inactive.
    Table.SetFilter("IsActive = True");
    Table.SetFiltered(true);
    Table.Last();
    EXPECT_EQ(Description(), "Type 3");
    EXPECT_EQ(Table.RecNo(), 2);
    Table.SetFiltered(false);
    Table.First();
    Table.Delete();
    EXPECT_EQ(Description(), "Type 2");
    EXPECT_EQ(Table.RecNo(), 1);
    Table.Append();
    // Two rows are left after the delete, so the unposted one at the end already counts as the
    // third.
    EXPECT_EQ(Table.RecNo(), 3) << "the row being inserted";
    Table.Cancel();
    Table.Last();
    EXPECT_EQ(Table.RecNo(), 2);
    Table.Close();
    EXPECT_EQ(Table.RecNo(), 0);
}

TEST_F(MemDataTableTest, BadFilterTextIsRefusedAndKeepsTheOldFilter) {
    Table.SetFilter("IsActive = True");
    // The text is parsed when it is set, and the filter is replaced only if that succeeds, so a
    // bad text leaves the earlier one in force.
    EXPECT_THROW(Table.SetFilter("IsActive = "), EDatabaseError);
    EXPECT_THROW(Table.SetFilter("Missing = 1"), EDatabaseError); // the schema is known
    EXPECT_EQ(Table.Filter(), "IsActive = True");
}

TEST_F(MemDataTableTest, RulesHooksRunFirstAndAHookThatRaisesStopsTheOperation) {
    // Counts its calls before it throws, so refused attempts are included in the numbers checked
    // at the end.
    struct TRefusingRules : TDataTableRules {
        using TDataTableRules::TDataTableRules;
        int Posts = 0;
        int Deletes = 0;
        bool Refuse = true;
        void BeforePost() override {
            ++Posts;
            if (Refuse)
                throw EDatabaseError("refused post");
        }
        void BeforeDelete() override {
            ++Deletes;
            if (Refuse)
                throw EDatabaseError("refused delete");
        }
    };
    // Rules are created by a factory found under an ID, so the registration has to come before a
    // table is given that ID.
    RegisterDataTableRules("{MemDataTableTest-Refusing}",
                           [](TMemDataTable& ATable) { return std::make_unique<TRefusingRules>(ATable); });
    Table.SetBusinessRulesID("{MemDataTableTest-Refusing}");
    // The table holds the rules as the base type; the cast reaches the counters and the switch of
    // this test's own class.
    auto* rules = dynamic_cast<TRefusingRules*>(Table.BusinessRules());
    ASSERT_NE(rules, nullptr);
    Table.Edit();
    Table.SetFieldValue(cDescription, TDAValue::Text("x"));
    EXPECT_THROW(Table.Post(), EDatabaseError);
    // The throw comes before anything is stored, so the edit stays open with its values and can be
    // corrected or cancelled.
    EXPECT_EQ(Table.State(), TDataSetState::Edit);
    Table.Cancel();
    EXPECT_THROW(Table.Delete(), EDatabaseError);
    EXPECT_EQ(Table.RecordCount(), 3);
    EXPECT_FALSE(Table.HasChanges());
    rules->Refuse = false;
    Table.Delete();
    EXPECT_EQ(rules->Posts, 1);
    // Two calls for one deleted row: the refused attempt and the one that went through.
    EXPECT_EQ(rules->Deletes, 2);
    EXPECT_EQ(Table.RecordCount(), 2);
    EXPECT_THROW(Table.SetBusinessRulesID("{not registered}"), EDatabaseError);
}

// Rules that record the hooks in the order they run, set defaults, and compute IsStandard.
struct TRecordingRules : TDataTableRules {
    using TDataTableRules::TDataTableRules;
    std::vector<std::string> Calls;
    // The bool is converted to a number, so "BeforeOpen(0)" records that the table was not yet
    // active when the hook ran.
    void BeforeOpen() override { Calls.push_back("BeforeOpen(" + std::to_string(Table().Active()) + ")"); }
    // Reading a field here is only possible because the table is already open on its first row
    // when the hook runs.
    void AfterOpen() override { Calls.push_back("AfterOpen(" + Table().FieldValue(cDescription).AsText() + ")"); }
    void AfterInsert() override {
        Calls.push_back("AfterInsert");
        // Fills in StandardId as a default, which the calculation below then reads.
        Table().SetFieldValue(2, TDAValue::Integer(-1));
    }
    void OnCalcFields() override {
        // Works on whichever row the table is calculating. A Null StandardId is not an integer and
        // gives false, as does -1; 7 gives true.
        const TDAValue& standard = Table().FieldValue(2);
        Table().SetFieldValue(cIsStandard, TDAValue::Boolean(standard.IsInteger() && standard.AsInteger() > 0));
    }
};

TEST(MemDataTableHooks, OpenInsertAndCalculationRunTheRulesInOrder) {
    RegisterDataTableRules("{MemDataTableTest-Recording}",
                           [](TMemDataTable& ATable) { return std::make_unique<TRecordingRules>(ATable); });
    TMemDataTable table(nullptr);
    table.SetLogicalName("GlassType");
    table.SetBusinessRulesID("{MemDataTableTest-Recording}");
    auto& rules = dynamic_cast<TRecordingRules&>(*table.BusinessRules());
    TDATableData data = GlassTypes();
    data.Rows[1][2] = TDAValue::Integer(7); // a standard row
    table.LoadFromData(data);
    EXPECT_EQ(rules.Calls, (std::vector<std::string>{"BeforeOpen(0)", "AfterOpen(Type 1)"}));
    // Every row that arrived has its computed field; the server's value was dropped.
    std::vector<bool> standard;
    // IsStandard was delivered as true in all three rows, so the two false results can only come
    // from the rules.
    for (table.First(); !table.Eof(); table.Next())
        standard.push_back(table.FieldValue(cIsStandard).AsBoolean());
    EXPECT_EQ(standard, (std::vector<bool>{false, true, false}));
    // Loading into an open table is no open.
    table.LoadFromData(data);
    // Still the two entries of the first load: replacing the data of an open table runs neither
    // open hook again.
    EXPECT_EQ(rules.Calls.size(), 2u);

    table.Append();
    EXPECT_EQ(rules.Calls.back(), "AfterInsert");
    EXPECT_EQ(table.FieldValue(2).AsInteger(), -1);
    EXPECT_FALSE(table.FieldValue(cIsStandard).AsBoolean()); // computed after the defaults
    table.SetFieldValue(2, TDAValue::Integer(5));
    table.Post();
    EXPECT_TRUE(table.FieldValue(cIsStandard).AsBoolean()); // computed again on post
    // Computed values are never sent.
    const TDADelta delta = table.Delta();
    ASSERT_EQ(delta.Changes.size(), 1u);
    // The table shows true for this field, yet the delta carries Null, so a derived value is not
    // sent to be stored.
    EXPECT_TRUE(delta.Changes[0].NewValues[cIsStandard].IsNull());
    table.Insert();
    EXPECT_EQ(std::count(rules.Calls.begin(), rules.Calls.end(), "AfterInsert"), 2);
    table.Cancel();
}

TEST(MemDataTableHooks, OnlyComputedFieldsMayBeWrittenWhileCalculatingAndEditingThemIsNoChange) {
    struct TBadRules : TDataTableRules {
        using TDataTableRules::TDataTableRules;
        // Writes a stored field during calculation, which the table refuses. As calculation runs
        // while rows are loaded, the error already comes out of LoadFromData.
        void OnCalcFields() override { Table().SetFieldValue(cDescription, TDAValue::Text("changed")); }
    };
    RegisterDataTableRules("{MemDataTableTest-BadCalc}",
                           [](TMemDataTable& ATable) { return std::make_unique<TBadRules>(ATable); });
    TMemDataTable table(nullptr);
    table.SetBusinessRulesID("{MemDataTableTest-BadCalc}");
    EXPECT_THROW(table.LoadFromData(GlassTypes()), EDatabaseError);

    TMemDataTable plain(nullptr);
    plain.LoadFromData(GlassTypes());
    plain.Edit();
    plain.SetFieldValue(cIsStandard, TDAValue::Boolean(true));
    plain.Post();
    // A post that touched nothing but a computed field leaves no change, because there would be
    // nothing to store.
    EXPECT_FALSE(plain.HasChanges());
}

TEST_F(MemDataTableTest, LocateByAKeyListMatchesEveryFieldExactlyAndNullMatchesNull) {
    TDATableData data = GlassTypes();
    // All three rows share catalogue 10, so the category has to decide: Null in row 1, "Clear" in
    // row 2 and "clear" in row 3.
    data.Rows[0][5] = TDAValue::Null();
    data.Rows[2][5] = TDAValue::Text("clear");
    Table.LoadFromData(data);
    struct TCase {
        const char* Name;
        std::vector<TDAValue> Values;
        int FoundId; // 0: none
    } cases[] = {
        {"two fields", {TDAValue::Integer(10), TDAValue::Text("Clear")}, 2},
        {"null matches null", {TDAValue::Integer(10), TDAValue::Null()}, 1},
        {"case counts", {TDAValue::Integer(10), TDAValue::Text("clear")}, 3},
        {"no partial match", {TDAValue::Integer(10), TDAValue::Text("Cle")}, 0},
        {"a float key equals the integer", {TDAValue::Float(10), TDAValue::Text("Clear")}, 2},
        {"another catalogue", {TDAValue::Integer(11), TDAValue::Text("Clear")}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each search starts from row 3, so a failed one can be checked by finding Id 3 still
        // current.
        Table.Last();
        // "category" is in lower case on purpose: field names in the key list ignore case, while
        // the values compared do not.
        EXPECT_EQ(Table.Locate("GlassCatalogueId;category", c.Values), c.FoundId != 0);
        EXPECT_EQ(Table.FieldValue(cId).AsInteger(), c.FoundId != 0 ? c.FoundId : 3); // stays put
    }
    // Through the filter only.
    Table.SetFilter("IsActive = True");
    Table.SetFiltered(true);
    // Row 2 is the only match for these values and it is inactive, so the filter hides it from the
    // search.
    EXPECT_FALSE(Table.Locate("GlassCatalogueId;Category", {TDAValue::Integer(10), TDAValue::Text("Clear")}));
    // The list needs one value for each named field; a short list raises instead of matching on
    // the fields it covers.
    EXPECT_THROW(Table.Locate("GlassCatalogueId;Category", {TDAValue::Integer(10)}), EDatabaseError);
    EXPECT_THROW(Table.Locate("GlassCatalogueId;Nothing", {TDAValue::Integer(10), TDAValue::Null()}),
                 EDatabaseError);
}

// Master, source and detail point at one another without owning one another. Whichever goes first
// has to clear the pointers held by the rest, or a later scroll or destruction would reach freed
// memory.
TEST(MemDataTableLinks, DataSourceAndTablesMayBeFreedInAnyOrder) {
    auto master = std::make_unique<TMemDataTable>(nullptr);
    auto source = std::make_unique<TDataSource>(master.get());
    auto detail = std::make_unique<TMemDataTable>(nullptr);
    detail->SetMasterSource(source.get());
    ASSERT_EQ(master->DetailTables(), std::vector<TMemDataTable*>{detail.get()});
    source.reset(); // the source goes before its detail
    EXPECT_EQ(detail->MasterSource(), nullptr);
    EXPECT_TRUE(master->DetailTables().empty());

    source = std::make_unique<TDataSource>(master.get());
    detail->SetMasterSource(source.get());
    detail.reset(); // the detail goes before the source
    EXPECT_TRUE(master->DetailTables().empty());
    master.reset(); // the table goes before its source
    EXPECT_EQ(source->DataSet(), nullptr);
}

// --- Over loopback --------------------------------------------------------------------------------

class MemDataTableBackendTest : public TBackendTest {
protected:
    // A table bound to the remote adapter and limited to the test account by its parameter. It is
    // returned closed, so the caller decides what is stored before the first fetch.
    std::unique_ptr<TMemDataTable> NotesTable() {
        auto table = std::make_unique<TMemDataTable>(&Module->RemoteDataAdapter);
        table->SetLogicalName("QuoteNotes");
        table->Params().Add("AccountId", TDAFieldType::Integer, TParamType::Input).Value =
            TDAValue::Integer(AccountId);
        return table;
    }
    int64_t AddNote(const std::string& AText) {
        // Writes straight to the database, past any open table, which is how these tests imitate a
        // change made elsewhere.
        return Db().InsertRow("QuoteNotes", AccountId,
                              MakeShapeRow("QuoteNotes", {{"Description", TDAValue::Text(AText)}}));
    }
};

TEST_F(MemDataTableBackendTest, ApplyUpdatesStoresChangesAndTakesTheStoredIds) {
    const int64_t first = AddNote("First");
    const int64_t second = AddNote("Second");
    auto table = NotesTable();
    table->Open();
    ASSERT_EQ(table->RecordCount(), 2);
    // Deleting the first row makes "Second" current, so the Edit that follows applies to it. The
    // delta then holds a delete, an update and an insert, all sent by one ApplyUpdates.
    table->Delete(); // First
    table->Edit();
    table->SetFieldByName("Description", TDAValue::Text("Second, changed"));
    table->Post();
    table->Append();
    table->SetFieldByName("Description", TDAValue::Text("Third"));
    table->Post();
    table->ApplyUpdates();
    EXPECT_FALSE(table->HasChanges());
    EXPECT_EQ(table->RecordCount(), 2);
    // The new row took its stored id and stays current.
    EXPECT_EQ(table->FieldByName("Description"), TDAValue::Text("Third"));
    const TDAValue newId = table->FieldByName("Id");
    ASSERT_TRUE(newId.IsInteger());
    EXPECT_NE(newId.AsInteger(), first);
    EXPECT_NE(newId.AsInteger(), second);

    // A separate table fetches afresh, so what it shows is what was stored and not what the first
    // table kept in memory.
    auto other = NotesTable();
    other->Open();
    EXPECT_EQ(other->RecordCount(), 2);
    EXPECT_TRUE(other->Locate("Id", TDAValue::Integer(second)));
    EXPECT_EQ(other->FieldByName("Description"), TDAValue::Text("Second, changed"));
    EXPECT_FALSE(other->Locate("Id", TDAValue::Integer(first)));
    EXPECT_TRUE(other->Locate("Id", newId));
    EXPECT_EQ(other->FieldByName("Description"), TDAValue::Text("Third"));
}

TEST_F(MemDataTableBackendTest, RefusedUpdateLeavesEverythingAsItWas) {
    AddNote("Kept");
    auto table = NotesTable();
    table->Open();
    // The trigger makes the database refuse every delete on this table, so the apply below fails
    // although the insert sent with it is acceptable.
    Db().Execute(
        R"(CREATE TRIGGER "NoDelete" BEFORE DELETE ON "QuoteNotes" BEGIN SELECT RAISE(ABORT, 'not today'); END;)");
    table->Append();
    table->SetFieldByName("Description", TDAValue::Text("New"));
    table->Post();
    table->First();
    table->Delete();
    const TDADelta before = table->Delta();
    EXPECT_THROW(table->ApplyUpdates(), EkwException);
    // The pending changes survive the failure unaltered, so they can be applied again or
    // cancelled. The count of 1 is the new row, with the deleted one still hidden.
    EXPECT_EQ(table->Delta(), before);
    EXPECT_EQ(table->RecordCount(), 1);
}

TEST_F(MemDataTableBackendTest, RefreshSeesAnotherClientsChangeAndStaysOnTheRow) {
    AddNote("A");
    const int64_t b = AddNote("B");
    auto table = NotesTable();
    table->Open();
    // Moves to the second row, since a refresh that fell back to the first would otherwise go
    // unnoticed.
    ASSERT_TRUE(table->Locate("Id", TDAValue::Integer(b)));
    Db().Execute("UPDATE \"QuoteNotes\" SET \"Description\" = 'B changed' WHERE \"Id\" = " +
                 std::to_string(b));
    AddNote("C");
    table->Refresh();
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(table->FieldByName("Description"), TDAValue::Text("B changed"));
}

TEST_F(MemDataTableBackendTest, AppendModeMergesByIdAndApplyUpdatesCanRefetch) {
    const int64_t a = AddNote("A");
    auto table = NotesTable();
    table->Open();
    Db().Execute("UPDATE \"QuoteNotes\" SET \"Description\" = 'A changed' WHERE \"Id\" = " +
                 std::to_string(a));
    AddNote("B");
    // Fetches into the rows already held. Row A is matched by its Id and overwritten with the
    // stored text instead of being added twice, which gives 2 rows and not 3.
    table->Fill(true);
    ASSERT_EQ(table->RecordCount(), 2);
    EXPECT_TRUE(table->Locate("Id", TDAValue::Integer(a)));
    EXPECT_EQ(table->FieldByName("Description"), TDAValue::Text("A changed"));

    AddNote("C");
    table->Edit();
    table->SetFieldByName("Description", TDAValue::Text("A again"));
    table->Post();
    table->ApplyUpdates(true, true);
    EXPECT_EQ(table->RecordCount(), 3); // refetched: C is there
    // The refetch replaced the rows, yet the edited one is current again.
    EXPECT_EQ(table->FieldByName("Id"), TDAValue::Integer(a));
}

TEST_F(MemDataTableBackendTest, DetailFollowsTheMastersScrollByParameters) {
    const int64_t cat1 =
        Db().InsertRow("GlassCatalogue", AccountId,
                       MakeShapeRow("GlassCatalogue", {{"Description", TDAValue::Text("One")}}));
    const int64_t cat2 =
        Db().InsertRow("GlassCatalogue", AccountId,
                       MakeShapeRow("GlassCatalogue", {{"Description", TDAValue::Text("Two")}}));
    for (auto [catalogue, name] :
         {std::pair{cat1, "Clear"}, std::pair{cat1, "Tinted"}, std::pair{cat2, "Low iron"}})
        Db().InsertRow("GlassType", AccountId,
                       MakeShapeRow("GlassType", {{"GlassCatalogueId", TDAValue::Integer(catalogue)},
                                                  {"Description", TDAValue::Text(name)}}));
    // The master is loaded straight from data: the detail fetches by its "Id".
    TMemDataTable master(nullptr);
    // The master rows need nothing but their Id, the one master field that the mapping below
    // reads.
    TDATableData catalogues{"GlassCatalogue", FindDAShape("GlassCatalogue")->Schema(), {}};
    catalogues.Rows.push_back(MakeShapeRow("GlassCatalogue", {{"Id", TDAValue::Integer(cat1)}}));
    catalogues.Rows.push_back(MakeShapeRow("GlassCatalogue", {{"Id", TDAValue::Integer(cat2)}}));
    master.LoadFromData(catalogues);
    TDataSource source(&master);

    TMemDataTable types(&Module->RemoteDataAdapter);
    types.SetLogicalName("GlassType");
    types.MasterMappingMode = TMasterMappingMode::Params;
    // The detail's parameter stands on the left and the master field that feeds it on the right.
    types.MasterParamsMappings = {"GlassCatalogueId=Id"};
    types.SetMasterSource(&source);
    // Linking the source already copies the current master's Id into the parameter, so the Open
    // that follows fetches the right rows at once.
    EXPECT_EQ(types.Params().ParamByName("glasscatalogueid").Value, TDAValue::Integer(cat1));
    types.Open();
    EXPECT_EQ(types.RecordCount(), 2);
    // Scrolling the master is enough: the parameter changes to the second catalogue and the open
    // detail fetches again, going from 2 rows to 1 without a call of its own.
    master.Next();
    EXPECT_EQ(types.RecordCount(), 1);
    EXPECT_EQ(types.FieldByName("Description"), TDAValue::Text("Low iron"));
    master.First();
    EXPECT_EQ(types.RecordCount(), 2);
    // An empty master gives the detail a Null parameter: no rows.
    master.Delete();
    // The second delete removes the last master row; only then is there no Id to pass on.
    master.Delete();
    EXPECT_TRUE(types.Params().ParamByName("GlassCatalogueId").Value.IsNull());
    EXPECT_EQ(types.RecordCount(), 0);
}

} // namespace
} // namespace vardell
