/*
 * Tests the TDATable base class against a running test back end. Small subclasses supply a rules
 * ID, a table name and parameters; the fixture binds them to a service module's RemoteDataAdapter.
 * A typical test seeds rows directly through Db(), opens a table for an account or master row,
 * changes it, and checks both the table's own state and what reached the database. Failures are
 * provoked by triggers, an unreachable address, a stopped back end, or an action that the quote
 * notes rules run before a post. That action is process-wide state, so the fixture clears it
 * around each test.
 */
#include "data_access/Primitives.h"

#include "BackendFixture.h"

#include "core/Errors.h"
#include "data_access/DATypedRows.h"
#include "data_access/DataAccessErrors.h"
#include "data_access/udtmDACloudService.h"
#include "data_access/unitDBAccountGlassCatalogueClient_Intf.h"
#include "data_access/unitDBCustomReportClient_Intf.h"
#include "data_access/unitDBGlassCatalogueClient_Intf.h"
#include "data_access/unitDBGlassTypeClient_Intf.h"
#include "data_access/unitDBPartMasterClient_Intf.h"
#include "data_access/unitDBPriceListClient_Intf.h"
#include "data_access/unitDBQuoteNotesClient_Intf.h"
#include "server/ServerTables.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vardell {
namespace {

// --- Table classes of the tests ------------------------------------------------------------------

class TTestPartMaster : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_PartMaster; }
    std::string GetTableName() const override { return "PartMaster"; }

protected:
    void CreateParams() override { AddIntegerParam("AccountID"); }
};

class TTestAccountGlassCatalogue : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_AccountGlassCatalogue; }
    std::string GetTableName() const override { return "AccountGlassCatalogue"; }

protected:
    void CreateParams() override { AddIntegerParam("AccountId"); }
};

class TTestGlassCatalogue : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_GlassCatalogue; }
    std::string GetTableName() const override { return "GlassCatalogue"; }

protected:
    // The first argument names the field of the master row, the second the parameter of this table
    // that receives its value. Here a link row's GlassCatalogueId becomes the Id to fetch, so the
    // detail holds a single catalogue.
    void CreateParams() override { AddMasterParamMapping("GlassCatalogueId", "Id"); }
};

class TTestGlassType : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_GlassType; }
    std::string GetTableName() const override { return "GlassType"; }

protected:
    // The mirror image of the mapping in TTestGlassCatalogue: the master catalogue's Id fills this
    // table's GlassCatalogueId parameter, which selects all glass types of that catalogue.
    void CreateParams() override { AddMasterParamMapping("Id", "GlassCatalogueId"); }
};

class TTestCustomReport : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_CustomReport; }
    std::string GetTableName() const override { return "CustomReport"; }
    // Records the filter text each time the flag is set (a table class may extend the setter).
    std::vector<std::pair<std::string, bool>> FlagChanges;
    void SetFiltered(bool AValue) override {
        // Recorded before the inherited setter runs, so each pair shows the filter text that was
        // already in place when the flag arrived.
        FlagChanges.emplace_back(Filter(), AValue);
        TDATable::SetFiltered(AValue);
    }

protected:
    void CreateParams() override { AddIntegerParam("AccountId"); }
};

class TTestPriceListRetail : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_PriceList; }
    // The rows are stored under PriceListRetail, while the rules ID is that of the price list and
    // the test builds its rows from the PriceList shape.
    std::string GetTableName() const override { return "PriceListRetail"; }

protected:
    void CreateParams() override { AddIntegerParam("AccountId"); }
};

// Quote notes whose rules raise what a test asks for before a post.
inline constexpr const char* cRaisingNotesRules = "{5C3E1F0A-PrimitivesTest-RaisingNotes}";
// Returns a reference so that a test can assign the action. It is a static local because the rules
// objects are made by a registered factory and have no other link to the running test. The value
// outlives the test that set it, along with any references it captured.
std::function<void(TMemDataTable&)>& BeforePostAction() {
    static std::function<void(TMemDataTable&)> action;
    return action;
}
class TRaisingNotesRules : public TQuoteNotesDataTableRules {
public:
    using TQuoteNotesDataTableRules::TQuoteNotesDataTableRules;

protected:
    void DoBeforePost() override {
        // An empty std::function throws std::bad_function_call when called, so posts in tests that
        // set no action must pass through here untouched.
        if (BeforePostAction())
            BeforePostAction()(Table());
    }
};

class TTestQuoteNotes : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return cRaisingNotesRules; }
    std::string GetTableName() const override { return "QuoteNotes"; }

protected:
    void CreateParams() override { AddIntegerParam("AccountId"); }
};

// Leaves CreateParams alone, so the table starts with no parameters at all, which lets a test see
// OpenForId add one.
class TTestNoParams : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_QuoteNotes; }
    std::string GetTableName() const override { return "QuoteNotes"; }
};

// --- Fixture -------------------------------------------------------------------------------------

class PrimitivesTest : public TBackendTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because it provides the back end that the helpers below
        // rely on.
        TBackendTest::SetUp();
        RegisterGeneratedDataTableRules();
        // The raising rules are registered under their own ID, so the generated quote notes rules
        // stay in force for tables that ask for RID_QuoteNotes.
        RegisterDataTableRules(cRaisingNotesRules, [](TMemDataTable& ATable) {
            return std::make_unique<TRaisingNotesRules>(ATable);
        });
        BeforePostAction() = nullptr;
    }
    void TearDown() override {
        // A test's action may capture its local variables by reference, and those are gone by now.
        // Clearing it before the base tear-down keeps any later post from calling into them.
        BeforePostAction() = nullptr;
        TBackendTest::TearDown();
    }
    // Makes a further client with its own channel to the same back end. The caller owns it and
    // must keep it alive for as long as a table uses its adapter.
    std::unique_ptr<TdtmDACloudService> NewService() {
        auto service = std::make_unique<TdtmDACloudService>();
        service->ClientChannel.TargetUrl = Backend->DataServiceUrl();
        return service;
    }
    // Binds the new table to the given service, or to the fixture's Module when none is passed.
    // The table keeps a pointer to the adapter inside that service, so the service has to outlive
    // it or the table must be given another adapter.
    template <class T>
    std::unique_ptr<T> Make(TdtmDACloudService* AService = nullptr) {
        return TDATable::Create<T>(&(AService ? AService : Module.get())->RemoteDataAdapter);
    }
    // Writes the row straight to the database, past the tables under test. An account of 0 stands
    // for the fixture's own account, so 0 cannot be used as a real one here.
    int64_t AddPart(const std::string& AItemCode, int64_t ACatalogue = 1, int64_t AAccount = 0) {
        return Db().InsertRow(
            "PartMaster", AAccount ? AAccount : AccountId,
            MakeShapeRow("PartMaster", {{"PartCatalogueId", TDAValue::Integer(ACatalogue)},
                                        {"ItemCode", TDAValue::Text(AItemCode)},
                                        {"Description", TDAValue::Text("Part " + AItemCode)}}));
    }
    int64_t AddNote(const std::string& AText) {
        return Db().InsertRow("QuoteNotes", AccountId,
                              MakeShapeRow("QuoteNotes", {{"Description", TDAValue::Text(AText)}}));
    }
    // Counts the rows of all accounts, so a zero proves that nothing was stored for anyone. The
    // name goes into the SQL text unescaped; pass plain table names only.
    int64_t CountRows(const std::string& ATable) {
        return Db().QueryInt("SELECT count(*) FROM \"" + ATable + "\"");
    }
};

// Runs the action and hands back a copy of the exception, so that a test can check its code and
// message afterwards. A class derived from E is accepted too but is copied as E. An exception of
// an unrelated type passes through and fails the test.
template <class E, class F>
E Raised(F AAction) {
    try {
        AAction();
    } catch (const E& e) {
        return e;
    }
    // ADD_FAILURE records the failure but does not stop the test, and there is no E to return, so
    // the throw below ends it. It stands outside the try block, where the handler above cannot
    // take it for the expected exception.
    ADD_FAILURE() << "the expected exception was not raised";
    throw std::logic_error("not raised");
}

// --- Construction and opening ---------------------------------------------------------------------

TEST_F(PrimitivesTest, CreateSetsIdentityRulesAndParameters) {
    auto parts = Make<TTestPartMaster>();
    EXPECT_EQ(parts->LogicalName(), "PartMaster");
    EXPECT_EQ(parts->BusinessRulesID(), RID_PartMaster);
    // The cast succeeds only if the rules ID led to a rules object that implements the part master
    // interface, not just to some general rules object.
    EXPECT_NE(dynamic_cast<IDAPartMaster*>(parts->BusinessRules()), nullptr);
    // The parameter was added as AccountID. Finding it under both spellings shows that the lookup
    // ignores case, which the mixed spellings in these tests depend on.
    ASSERT_NE(parts->Params().FindParam("AccountId"), nullptr);
    EXPECT_TRUE(parts->Params().FindParam("AccountID")->Value.IsNull());
    EXPECT_EQ(parts->DataSource()->DataSet(), parts.get());
    EXPECT_FALSE(parts->Active());
    EXPECT_EQ(parts->RemoteDataAdapter(), &Module->RemoteDataAdapter);
}

TEST_F(PrimitivesTest, NeverOpenedTableWritesMasterIdMinusOne) {
    auto parts = Make<TTestPartMaster>();
    // MasterId starts at -1, and SetMasterParam copies whatever it holds into the named parameter.
    // Without an earlier OpenForId or SetMasterId the parameter therefore gets -1, not null.
    EXPECT_EQ(parts->MasterId(), -1);
    parts->SetMasterParam("AccountID");
    EXPECT_EQ(parts->Params().ParamByName("AccountID").Value, TDAValue::Integer(-1));
}

TEST_F(PrimitivesTest, OpenForAccountFetchesTheAccountsRowsOnly) {
    // The second account really exists and owns a part, so the empty result at the end comes from
    // the account restriction and not from a lack of data.
    const int64_t otherAccount =
        AddTestAccount(*Backend, "Other Shop", "other", "other@vardell.example", "pw0ther");
    AddPart("A1");
    AddPart("A2");
    AddPart("B1", 1, otherAccount);
    auto parts = Make<TTestPartMaster>();
    parts->OpenForId("AccountID", static_cast<int>(AccountId));
    EXPECT_TRUE(parts->Active());
    EXPECT_EQ(parts->MasterId(), AccountId);
    // Three parts were added, but B1 belongs to the other account, which leaves A1 and A2.
    EXPECT_EQ(parts->RecordCount(), 2);
    EXPECT_FALSE(parts->Locate("ItemCode", TDAValue::Text("B1")));
    // Another existing account answers like an unknown one: no rows.
    parts->OpenForId("AccountID", static_cast<int>(otherAccount));
    // An account that may not be read raises no error: the table opens normally and is simply
    // empty.
    EXPECT_TRUE(parts->Active());
    EXPECT_EQ(parts->RecordCount(), 0);
}

TEST_F(PrimitivesTest, OpenForIdCreatesAMissingParameter) {
    AddNote("Mine");
    auto notes = Make<TTestNoParams>();
    // Guards the premise of the test: with a parameter already present, the checks below would not
    // show that OpenForId created it.
    ASSERT_EQ(notes->Params().Count(), 0u);
    notes->OpenForId("AccountID", 7); // no account 7: no rows
    ASSERT_NE(notes->Params().FindParam("AccountID"), nullptr);
    EXPECT_EQ(notes->Params().ParamByName("AccountID").Value, TDAValue::Integer(7));
    EXPECT_TRUE(notes->Active());
    EXPECT_EQ(notes->RecordCount(), 0);
}

TEST_F(PrimitivesTest, OpenForIdByIdAndLocateById) {
    Db().InsertRow("GlassCatalogue", AccountId,
                   MakeShapeRow("GlassCatalogue", {{"Description", TDAValue::Text("One")}}));
    const int64_t two =
        Db().InsertRow("GlassCatalogue", AccountId,
                       MakeShapeRow("GlassCatalogue", {{"Description", TDAValue::Text("Two")}}));
    auto catalogue = Make<TTestGlassCatalogue>();
    // With a single argument OpenForId fills the parameter called Id, which this class declares
    // through its master mapping.
    catalogue->OpenForId(static_cast<int>(two));
    ASSERT_EQ(catalogue->RecordCount(), 1);
    EXPECT_EQ(catalogue->FieldByName("Description"), TDAValue::Text("Two"));
    EXPECT_TRUE(catalogue->Locate(static_cast<int>(two)));
    EXPECT_FALSE(catalogue->Locate(static_cast<int>(two + 100)));

    auto parts = Make<TTestPartMaster>();
    // The part master has only AccountID. The one-argument form does not create the missing Id
    // parameter, unlike the form that is given a name, so it raises.
    const EDatabaseError missing = Raised<EDatabaseError>([&] { parts->OpenForId(3); });
    EXPECT_EQ(missing.Message(), "Parameter 'Id' not found");
    // Locate opens a closed table.
    AddPart("L1");
    // These two calls do by hand what the named OpenForId does before it opens: they set the
    // master ID and copy it into the parameter. The table stays closed, ready for Locate to open
    // it.
    parts->SetMasterId(static_cast<int>(AccountId));
    parts->SetMasterParam("AccountID");
    EXPECT_FALSE(parts->Active());
    // The highest Id is that of L1, the part just added, so the row can only be found if Locate
    // has fetched the data.
    EXPECT_TRUE(parts->Locate(static_cast<int>(Db().QueryInt("SELECT max(\"Id\") FROM \"PartMaster\""))));
    EXPECT_TRUE(parts->Active());
}

TEST_F(PrimitivesTest, DetailsFollowTheirMastersByParameters) {
    const int64_t one =
        Db().InsertRow("GlassCatalogue", AccountId,
                       MakeShapeRow("GlassCatalogue", {{"Description", TDAValue::Text("One")}}));
    const int64_t two =
        Db().InsertRow("GlassCatalogue", AccountId,
                       MakeShapeRow("GlassCatalogue", {{"Description", TDAValue::Text("Two")}}));
    // One link row for each catalogue, so that moving through the links switches the catalogue.
    // Catalogue one gets two glass types and catalogue two gets one, which makes the row count
    // reveal which master the types follow.
    for (int64_t catalogue : {one, two})
        Db().InsertRow(
            "AccountGlassCatalogue", AccountId,
            MakeShapeRow("AccountGlassCatalogue", {{"AccountId", TDAValue::Integer(AccountId)},
                                                   {"GlassCatalogueId", TDAValue::Integer(catalogue)}}));
    for (auto [catalogue, name] :
         {std::pair{one, "Clear"}, std::pair{one, "Tinted"}, std::pair{two, "Low iron"}})
        Db().InsertRow("GlassType", AccountId,
                       MakeShapeRow("GlassType", {{"GlassCatalogueId", TDAValue::Integer(catalogue)},
                                                  {"Description", TDAValue::Text(name)}}));

    auto links = Make<TTestAccountGlassCatalogue>();
    auto catalogue = Make<TTestGlassCatalogue>();
    auto types = Make<TTestGlassType>();
    links->OpenForId("AccountId", static_cast<int>(AccountId));
    // The chain is opened from the top down: links give the catalogue its Id, and the catalogue
    // gives the types their GlassCatalogueId. Each detail takes its parameter from the current row
    // of its master.
    catalogue->OpenMasterSource(links->DataSource());
    types->OpenMasterSource(catalogue->DataSource());
    ASSERT_EQ(catalogue->RecordCount(), 1);
    EXPECT_EQ(catalogue->FieldByName("Description"), TDAValue::Text("One"));
    EXPECT_EQ(types->RecordCount(), 2);

    // One step in the links must travel through both levels. The link now holds two, the catalogue
    // is fetched again as Two, and its Id in turn fetches the types again, leaving only Low iron.
    links->Next();
    EXPECT_EQ(catalogue->FieldByName("Description"), TDAValue::Text("Two"));
    ASSERT_EQ(types->RecordCount(), 1);
    EXPECT_EQ(types->FieldByName("Description"), TDAValue::Text("Low iron"));
    EXPECT_EQ(types->Params().ParamByName("GlassCatalogueId").Value, TDAValue::Integer(two));

    // Moving the master by Locate has the same effect on the details as Next: the types go back to
    // Clear and Tinted.
    EXPECT_TRUE(links->Locate("GlassCatalogueId", TDAValue::Integer(one)));
    EXPECT_EQ(types->RecordCount(), 2);
    // The master goes before its details; the details are left without a master.
    links.reset();
    // Freeing a master clears the pointer in its detail, so the detail does not keep a dangling
    // one. The same is checked one level down after the catalogue is freed.
    EXPECT_EQ(catalogue->MasterSource(), nullptr);
    catalogue.reset();
    EXPECT_EQ(types->MasterSource(), nullptr);
}

// --- Filters ---------------------------------------------------------------------------------------

TEST_F(PrimitivesTest, FiltersSelectRowsForCountAndLocate) {
    struct TReport {
        const char* Name;
        bool Visible;
        bool AdminOnly;
    };
    // The four reports cover every combination of the two flags, so each filter has rows that it
    // must keep and rows that it must drop.
    for (const TReport& report : {TReport{"Public", true, false}, TReport{"Admin", true, true},
                                  TReport{"Hidden", false, false}, TReport{"Hidden admin", false, true}})
        Db().InsertRow(
            "CustomReport", AccountId,
            MakeShapeRow("CustomReport", {{"Description", TDAValue::Text(report.Name)},
                                          {"ReportTypeId", TDAValue::Integer(1)},
                                          {"IsVisible", TDAValue::Boolean(report.Visible)},
                                          {"AdministratorOnly", TDAValue::Boolean(report.AdminOnly)}}));
    auto reports = Make<TTestCustomReport>();
    reports->OpenForId("AccountId", static_cast<int>(AccountId));
    ASSERT_EQ(reports->RecordCount(), 4);
    reports->SetFilter("IsVisible = True");
    reports->SetFiltered(true);
    // Public and Admin are visible, which makes two. RecordCount follows the filter, and so does
    // Locate below: a row that is filtered out cannot be found.
    EXPECT_EQ(reports->RecordCount(), 2);
    // The qualified name calls the Locate of TMemDataTable directly, bypassing any override in a
    // derived class.
    EXPECT_FALSE(reports->TMemDataTable::Locate("Description", TDAValue::Text("Hidden")));
    reports->SetFilter("(AdministratorOnly = False) AND (IsVisible = True)");
    // The new text takes effect at once, without setting the flag again, because the table was
    // already filtered. Only Public is both visible and not for administrators.
    EXPECT_EQ(reports->RecordCount(), 1);
    EXPECT_EQ(reports->FieldByName("Description"), TDAValue::Text("Public"));
    EXPECT_FALSE(reports->TMemDataTable::Locate("Description", TDAValue::Text("Admin")));
    // Switching the flag off brings back the hidden rows although the filter text is still set.
    reports->SetFiltered(false);
    EXPECT_TRUE(reports->TMemDataTable::Locate("Description", TDAValue::Text("Hidden admin")));

    // Two lists for contact 5 and one for contact 6, so the integer comparison must keep two of
    // three rows.
    for (int contact : {5, 5, 6})
        Db().InsertRow(
            "PriceListRetail", AccountId,
            MakeShapeRow("PriceList", {{"ListName", TDAValue::Text("List " + std::to_string(contact))},
                                       {"PriceListTypeId", TDAValue::Integer(1)},
                                       {"ContactId", TDAValue::Integer(contact)}}));
    auto lists = Make<TTestPriceListRetail>();
    lists->OpenForId("AccountId", static_cast<int>(AccountId));
    ASSERT_EQ(lists->RecordCount(), 3);
    lists->SetFilter("ContactId = 5");
    lists->SetFiltered(true);
    EXPECT_EQ(lists->RecordCount(), 2);
    EXPECT_FALSE(lists->TMemDataTable::Locate("ContactId", TDAValue::Integer(6)));
}

TEST_F(PrimitivesTest, PreservedFiltersComeBackLastInFirstOutTextBeforeFlag) {
    auto reports = Make<TTestCustomReport>();
    reports->SetFilter("IsVisible = True");
    reports->SetFiltered(true);
    // Each call saves the text together with the flag. After two calls the stack holds the visible
    // filter, switched on, below the administrator filter, switched off. The third filter, Id = 1,
    // is never saved and is lost at the first restore.
    reports->PreserveFilter();
    reports->SetFilter("AdministratorOnly = True");
    reports->SetFiltered(false);
    reports->PreserveFilter();
    reports->SetFilter("Id = 1");
    reports->SetFiltered(true);
    EXPECT_EQ(reports->PreservedFilterCount(), 2u);

    // Drops the entries made during the set-up, so the list compared below holds just those of the
    // two restores.
    reports->FlagChanges.clear();
    reports->RestoreFilter();
    EXPECT_EQ(reports->Filter(), "AdministratorOnly = True");
    EXPECT_FALSE(reports->Filtered());
    reports->RestoreFilter();
    EXPECT_EQ(reports->Filter(), "IsVisible = True");
    EXPECT_TRUE(reports->Filtered());
    // The flag setter saw the restored text each time.
    EXPECT_EQ(reports->FlagChanges, (std::vector<std::pair<std::string, bool>>{
                                        {"AdministratorOnly = True", false}, {"IsVisible = True", true}}));
    // The stack is empty after two restores. A third raises and must leave both the text and the
    // flag as they were.
    const EkwException unbalanced = Raised<EkwException>([&] { reports->RestoreFilter(); });
    EXPECT_EQ(unbalanced.Message(), "Unbalanced stack or queue operation");
    EXPECT_EQ(reports->Filter(), "IsVisible = True");
    EXPECT_TRUE(reports->Filtered());
}

// --- Record position -------------------------------------------------------------------------------

TEST_F(PrimitivesTest, RestoreCurrentRecordPositionFindsTheRowOrStaysOnTheFirst) {
    AddNote("A");
    const int64_t b = AddNote("B");
    AddNote("C");
    auto notes = Make<TTestQuoteNotes>();
    notes->OpenForId("AccountId", static_cast<int>(AccountId));
    ASSERT_TRUE(notes->Locate(static_cast<int>(b)));
    notes->SaveCurrentRecordPosition();
    // The position is remembered as the row's Id and not as a row number, so it still points to B
    // after the cursor moves or the rows are fetched again.
    EXPECT_EQ(notes->SavedRecordId(), b);
    notes->First();
    notes->RestoreCurrentRecordPosition();
    EXPECT_EQ(notes->FieldByName("Description"), TDAValue::Text("B"));

    // The row is removed behind the table's back, so the table learns of it only through Refresh.
    // The saved Id then matches no row, and the restore ends on the first one without raising.
    Db().Execute("DELETE FROM \"QuoteNotes\" WHERE \"Id\" = " + std::to_string(b));
    notes->Last();
    notes->Refresh();
    notes->RestoreCurrentRecordPosition();
    EXPECT_EQ(notes->FieldByName("Description"), TDAValue::Text("A"));

    auto lookups = TDATable::Create<TTestAccountGlassCatalogue>(&Module->RemoteDataAdapter);
    lookups->OpenForId("AccountId", static_cast<int>(AccountId));
    // This table has no Id field, and saving a position depends on one, so the call raises even
    // though the table is open.
    const EDatabaseError noId = Raised<EDatabaseError>([&] { lookups->SaveCurrentRecordPosition(); });
    EXPECT_EQ(noId.Message(), "Field 'Id' not found");
}

// --- Posting and applying --------------------------------------------------------------------------

TEST_F(PrimitivesTest, PostApplyUpdatesStoresInsertsUpdatesAndDeletes) {
    const int64_t a = AddNote("A");
    const int64_t b = AddNote("B");
    auto notes = Make<TTestQuoteNotes>();
    notes->OpenForId("AccountId", static_cast<int>(AccountId));
    notes->Locate(static_cast<int>(a));
    notes->Edit();
    notes->SetFieldByName("Description", TDAValue::Text("A2"));
    // Does the whole job in one call: it posts the open edit and then sends the pending changes to
    // the back end.
    notes->PostApplyUpdates();
    notes->Locate(static_cast<int>(b));
    // The delete is not sent on its own. It stays pending until the PostApplyUpdates after the
    // append, which sends both changes together.
    notes->Delete();
    notes->Append();
    notes->SetFieldByName("Description", TDAValue::Text("C"));
    notes->PostApplyUpdates();
    EXPECT_FALSE(notes->HasChanges());
    EXPECT_FALSE(notes->ControlsDisabled());
    EXPECT_EQ(Db().QueryInt("SELECT count(*) FROM \"QuoteNotes\" WHERE \"Description\" = 'A2'"), 1);
    EXPECT_EQ(Db().QueryInt("SELECT count(*) FROM \"QuoteNotes\" WHERE \"Id\" = " + std::to_string(b)), 0);
    EXPECT_EQ(Db().QueryInt("SELECT count(*) FROM \"QuoteNotes\" WHERE \"Description\" = 'C'"), 1);

    // A second client refreshes and sees them.
    auto otherService = NewService();
    auto other = Make<TTestQuoteNotes>(otherService.get());
    other->OpenForId("AccountId", static_cast<int>(AccountId));
    EXPECT_EQ(other->RecordCount(), 2);
    other->Locate(static_cast<int>(a));
    other->Edit();
    other->SetFieldByName("Description", TDAValue::Text("A3"));
    other->PostApplyUpdates();
    notes->Refresh();
    ASSERT_TRUE(notes->Locate(static_cast<int>(a)));
    EXPECT_EQ(notes->FieldByName("Description"), TDAValue::Text("A3"));
    // The table points to the adapter inside this service, so it is freed first.
    other.reset();
    otherService.reset();
}

TEST_F(PrimitivesTest, PostWithoutApplyPostsAndSendsNothing) {
    auto notes = Make<TTestQuoteNotes>();
    notes->OpenForId("AccountId", static_cast<int>(AccountId));
    notes->Append();
    notes->SetFieldByName("Description", TDAValue::Text("Not sent"));
    // With the second argument false the row is posted in the table but not sent: the state
    // returns to Browse, the change stays pending and the database remains empty.
    notes->PostApplyUpdates(true, false);
    EXPECT_EQ(notes->State(), TDataSetState::Browse);
    EXPECT_TRUE(notes->HasChanges());
    EXPECT_FALSE(notes->ControlsDisabled());
    EXPECT_EQ(CountRows("QuoteNotes"), 0);
    // Freeing a table with pending changes never sends them.
    notes.reset();
    EXPECT_EQ(CountRows("QuoteNotes"), 0);
}

TEST_F(PrimitivesTest, UniqueIndexRefusalKeepsTheChangesForCorrection) {
    const int64_t catalogue =
        Db().InsertRow("PartCatalogue", AccountId,
                       MakeShapeRow("PartCatalogue", {{"Description", TDAValue::Text("Hardware")}}));
    // The appended row below repeats both the catalogue and the item code of this part, which
    // makes the back end refuse it.
    AddPart("P-1", catalogue);
    auto parts = Make<TTestPartMaster>();
    parts->OpenForId("AccountID", static_cast<int>(AccountId));
    parts->Append();
    parts->SetFieldByName("PartCatalogueId", TDAValue::Integer(catalogue));
    parts->SetFieldByName("ItemCode", TDAValue::Text("P-1"));
    parts->SetFieldByName("Description", TDAValue::Text("Duplicate"));
    const EkwIndexUniqueError refused = Raised<EkwIndexUniqueError>([&] { parts->PostApplyUpdates(); });
    EXPECT_EQ(refused.ErrorCode(), errUniqueItemCode);
    EXPECT_EQ(refused.Message(),
              "Error 214: That Item Code is already in use. Please modify before continuing.");
    // Unlike the other refusals tested here, this one does not cancel: the rejected row stays
    // pending, so the user can correct the code without typing everything again.
    EXPECT_TRUE(parts->HasChanges());
    EXPECT_FALSE(parts->ControlsDisabled());

    // The cursor is still on the refused row. Changing its code from P-1 to P-2 and applying again
    // stores it as a new part.
    parts->Edit();
    parts->SetFieldByName("ItemCode", TDAValue::Text("P-2"));
    parts->PostApplyUpdates();
    EXPECT_FALSE(parts->HasChanges());
    EXPECT_EQ(Db().QueryInt("SELECT count(*) FROM \"PartMaster\" WHERE \"ItemCode\" = 'P-2'"), 1);
}

TEST_F(PrimitivesTest, ForeignKeyAndOtherRefusalsCancelTheChanges) {
    AddNote("Linked");
    auto notes = Make<TTestQuoteNotes>();
    notes->OpenForId("AccountId", static_cast<int>(AccountId));
    // The trigger makes SQLite abort the delete with a message worded like a SQL Server constraint
    // conflict. This yields the foreign key error without needing such a constraint in the test
    // database.
    Db().Execute(
        R"(CREATE TRIGGER "RefuseNoteDelete" BEFORE DELETE ON "QuoteNotes" BEGIN SELECT RAISE(ABORT, 'The DELETE statement conflicted with the REFERENCE constraint "FK_UserSession_UserId_User"'); END;)");
    notes->Delete();
    const EkwForiegnKeyError foreignKey = Raised<EkwForiegnKeyError>([&] { notes->PostApplyUpdates(); });
    EXPECT_EQ(foreignKey.ErrorCode(), errForeignKeyJob);
    EXPECT_FALSE(notes->HasChanges());
    EXPECT_EQ(notes->RecordCount(), 1); // the delete was undone

    Db().Execute(R"(DROP TRIGGER "RefuseNoteDelete")");
    // This message does not mention a constraint, so the refusal must arrive as the general
    // rejected-update error with the back end's text included.
    Db().Execute(
        R"(CREATE TRIGGER "RefuseNoteUpdate" BEFORE UPDATE ON "QuoteNotes" BEGIN SELECT RAISE(ABORT, 'Notes are frozen'); END;)");
    notes->Edit();
    notes->SetFieldByName("Description", TDAValue::Text("Changed"));
    const EkwRemoteDataAdapterError other =
        Raised<EkwRemoteDataAdapterError>([&] { notes->PostApplyUpdates(); });
    EXPECT_EQ(other.ErrorCode(), errUpdateRejected);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(other.Message().rfind("Error 207: The update has failed.\r\r", 0), 0u) << other.Message();
    EXPECT_NE(other.Message().find("Notes are frozen"), std::string::npos);
    EXPECT_FALSE(notes->HasChanges());
    EXPECT_EQ(notes->FieldByName("Description"), TDAValue::Text("Linked"));
}

TEST_F(PrimitivesTest, LostConnectionIs906AndCancelsTheChanges) {
    auto notes = Make<TTestQuoteNotes>();
    notes->OpenForId("AccountId", static_cast<int>(AccountId));
    notes->Append();
    notes->SetFieldByName("Description", TDAValue::Text("Lost"));
    notes->Post();
    // The address is changed after the table has been opened, so the open succeeds and the apply
    // is the first call to fail.
    Module->ClientChannel.TargetUrl = "http://127.0.0.1:1/bin"; // nothing listens there
    const EkwNoConnectionError lost = Raised<EkwNoConnectionError>([&] { notes->PostApplyUpdates(); });
    EXPECT_EQ(lost.ErrorCode(), errNoConnection);
    EXPECT_FALSE(notes->HasChanges());
    // The appended row was the only one. Cancelling the changes removes it even though it had
    // already been posted.
    EXPECT_EQ(notes->RecordCount(), 0);
    EXPECT_FALSE(notes->ControlsDisabled());
}

TEST_F(PrimitivesTest, StoppedBackEndIs906) {
    auto notes = Make<TTestQuoteNotes>();
    notes->OpenForId("AccountId", static_cast<int>(AccountId));
    notes->Append();
    notes->SetFieldByName("Description", TDAValue::Text("Lost"));
    notes->Post();
    Module.reset(); // let the back end stop without a connection open
    // The replacement service has only been given its address here, so the apply is its first use
    // of the back end, which has stopped by then.
    auto service = NewService();
    notes->SetRemoteDataAdapter(&service->RemoteDataAdapter);
    Backend->Stop();
    const EkwNoConnectionError lost = Raised<EkwNoConnectionError>([&] { notes->PostApplyUpdates(); });
    EXPECT_EQ(lost.ErrorCode(), errNoConnection);
    EXPECT_FALSE(notes->HasChanges());
}

struct TDatabaseErrorCase {
    std::string Text; // what the rules raise
    bool Developer;   // EkwDeveloperException "Dataset not in edit mode"
    int Code;         // otherwise the coded error
};

class PrimitivesDatabaseErrors : public PrimitivesTest,
                                 public ::testing::WithParamInterface<TDatabaseErrorCase> {};

// A table failure while the changes are applied cancels them and is mapped by its text.
TEST_P(PrimitivesDatabaseErrors, AreMappedByTheirText) {
    const TDatabaseErrorCase& c = GetParam();
    AddNote("A");
    auto notes = Make<TTestQuoteNotes>();
    notes->OpenForId("AccountId", static_cast<int>(AccountId));
    // Leaves a posted but unsent insert beside the edit made below, so the cancel has two
    // different changes to undo.
    notes->Append();
    notes->SetFieldByName("Description", TDAValue::Text("B"));
    notes->Post();
    bool disabledMeanwhile = false;
    // Set only after the insert has been posted; set earlier, it would raise in that Post, before
    // the apply under test begins.
    BeforePostAction() = [&](TMemDataTable& ATable) {
        // Captured inside the hook because the controls are disabled only while the apply runs and
        // are enabled again by the time it has raised.
        disabledMeanwhile = ATable.ControlsDisabled();
        // Two case texts are keywords for this action and not messages. This one raises an
        // exception that is no EDatabaseError, to reach the mapping for unknown errors.
        if (c.Text == "unsupported")
            throw std::runtime_error("boom");
        if (c.Text == "not editing") {
            // Ending the edit first puts the table back in browse state, so the next assignment
            // makes the table raise its own genuine error instead of a made-up one.
            ATable.Cancel();
            ATable.SetFieldByName("Description", TDAValue::Text("x")); // raises: the table is browsing
        }
        throw EDatabaseError(c.Text);
    };
    // The edit of A is left open on purpose, so that its post, and with it the action, happens
    // during the apply.
    notes->First();
    notes->Edit();
    notes->SetFieldByName("Description", TDAValue::Text("A2"));
    // Posted by the apply itself, inside the mapping.
    if (c.Developer) {
        const EkwDeveloperException e =
            Raised<EkwDeveloperException>([&] { notes->PostApplyUpdates(false); });
        EXPECT_NE(e.Message().find("Dataset not in edit mode"), std::string::npos) << e.Message();
    } else {
        const EkwError e = Raised<EkwError>([&] { notes->PostApplyUpdates(false); });
        EXPECT_EQ(e.ErrorCode(), c.Code);
        // For an unknown exception the original text must survive in the message, since the code
        // alone says nothing about the cause.
        if (c.Code == errUnknownDatabase) {
            EXPECT_NE(e.Message().find("boom"), std::string::npos) << e.Message();
        }
    }
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_FALSE(notes->ControlsDisabled());
    EXPECT_FALSE(notes->HasChanges());
    // The insert of B is gone and the one row left is A, in the table as well as in the database.
    EXPECT_EQ(notes->RecordCount(), 1);
    EXPECT_EQ(CountRows("QuoteNotes"), 1);
}

// The text with both numbers fixes their precedence: 208 comes first in it, yet 204 decides and
// gives errAccountStandards, as it does alone. A text without a known number falls back to
// errUpdateFailed. Both edit-mode texts lead to the same developer exception, so their code of 0
// is not looked at.
INSTANTIATE_TEST_SUITE_P(Texts, PrimitivesDatabaseErrors,
                         ::testing::Values(TDatabaseErrorCase{"not editing", true, 0},
                                           TDatabaseErrorCase{"Dataset not in edit or insert mode", true, 0},
                                           TDatabaseErrorCase{"failed 208 and 204", false,
                                                              errAccountStandards},
                                           TDatabaseErrorCase{"failed 204", false, errAccountStandards},
                                           TDatabaseErrorCase{"failed 208", false, errGlassStandards},
                                           TDatabaseErrorCase{"something else", false, errUpdateFailed},
                                           TDatabaseErrorCase{"unsupported", false, errUnknownDatabase}));

TEST_F(PrimitivesTest, RulesHooksRunTheInheritedHookThenTheirOwn) {
    // Declared before the table, so it is destroyed after it, and the reference held by the rules
    // object stays valid for as long as that object exists.
    std::vector<std::string> calls;
    class TOrderRules : public TDATableRules {
    public:
        TOrderRules(TMemDataTable& ATable, std::vector<std::string>& ACalls)
            : TDATableRules(ATable)
            , FCalls(ACalls) {}
        bool HasDataCache() const { return FDataCache != nullptr; }

    protected:
        void DoBeforePost() override { FCalls.push_back("post"); }
        void DoBeforeDelete() override { FCalls.push_back("delete"); }

    private:
        std::vector<std::string>& FCalls;
    };
    // The factory captures the local list by reference, so this rules ID must be used only while
    // this test is running.
    RegisterDataTableRules("{PrimitivesTest-Order}", [&](TMemDataTable& ATable) {
        return std::make_unique<TOrderRules>(ATable, calls);
    });
    TMemDataTable table(nullptr);
    table.SetBusinessRulesID("{PrimitivesTest-Order}");
    // The data cache is already set once the table has created its rules, before any data has been
    // loaded.
    EXPECT_TRUE(dynamic_cast<TOrderRules*>(table.BusinessRules())->HasDataCache());
    // Loads the quote notes schema with no rows, so the table can be edited without a back end.
    table.LoadFromData(TDATableData{"QuoteNotes", FindDAShape("QuoteNotes")->Schema(), {}});
    table.Append();
    table.Post();
    table.Delete();
    // The post of the new row and its deletion reach one hook each, in the order of the calls.
    // Append by itself records nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"post", "delete"}));
}

} // namespace
} // namespace vardell
