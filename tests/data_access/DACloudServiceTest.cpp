// The data module's remote data adapter against the local back end: fetches, server
// exceptions, stored and refused updates, and the mapping of refusals to coded errors.

#include "data_access/BackendFixture.h"
#include "data_access/DataAccessErrors.h"
#include "data_access/DataChannel.h"
#include "data_access/MemDataTable.h"
#include "data_access/udtmDACloudService.h"

#include "remoting/TableShapes.h"

#include "core/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace vardell {

namespace {

// Which exception class carried the error. Some callers tell errors apart by class and not by
// code, so the tests check both.
enum class TErrorKind { RemoteAdapter, IndexUnique, ForeignKey };

struct TCodedError {
    int Code = 0;
    std::string Message;
    TErrorKind Kind = TErrorKind::RemoteAdapter;
};

// Runs AAction and turns the adapter error it raises into plain values. The two specific classes
// are caught before EkwRemoteDataAdapterError, so that Kind names the closest class; keep that
// order when adding one. An exception of another type is not caught here and fails the test by
// itself.
TCodedError CaptureCodedError(const std::function<void()>& AAction) {
    try {
        AAction();
    } catch (const EkwForiegnKeyError& e) {
        return {e.ErrorCode(), e.Message(), TErrorKind::ForeignKey};
    } catch (const EkwIndexUniqueError& e) {
        return {e.ErrorCode(), e.Message(), TErrorKind::IndexUnique};
    } catch (const EkwRemoteDataAdapterError& e) {
        return {e.ErrorCode(), e.Message(), TErrorKind::RemoteAdapter};
    }
    // Reached only when AAction returned normally. The empty result has Code 0, so the caller's
    // own checks fail as well instead of reading something undefined.
    ADD_FAILURE() << "no remote data adapter error was raised";
    return {};
}

// Builds the whole expected text: InUse(214, "Item Code") gives "Error 214: That Item Code is
// already in use. Please modify before continuing."
std::string InUse(int ACode, const std::string& ACaption) {
    return "Error " + std::to_string(ACode) + ": That " + ACaption +
           " is already in use. Please modify before continuing.";
}

// A row of the shape AShape with every field Null.
TDARow EmptyRow(const char* AShape) {
    const TDAShape* shape = FindDAShape(AShape);
    // An unknown shape is reported and gives a row without fields, so the shape pointer is not
    // followed when it is null.
    EXPECT_NE(shape, nullptr) << AShape;
    return TDARow(shape ? shape->Fields.size() : 0);
}

// AShape must name an existing shape and ARow must have one value per field of it, as EmptyRow()
// makes it.
void SetField(TDARow& ARow, const char* AShape, const char* AField, TDAValue AValue) {
    const int index = FindDAShape(AShape)->Schema().IndexOf(AField);
    // IndexOf() gives a negative number for an unknown field, which the cast below would turn into
    // a huge index. ASSERT leaves only this function, so the caller goes on with the field still
    // Null and the test marked as failed.
    ASSERT_GE(index, 0) << AField;
    ARow[static_cast<size_t>(index)] = std::move(AValue);
}

} // namespace

// ---- Refusal texts -----------------------------------------------------------------------------

struct TRefusalCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must
    // differ from case to case.
    const char* Name;
    // What the server says about the refusal. The handler has nothing else to go by, because the
    // test gives it an empty change and table.
    std::string ServerText;
    int Code;
    std::string Message;
    TErrorKind Kind;
};

class RefusalMapping : public ::testing::TestWithParam<TRefusalCase> {};

// Calls the module's handler directly, without a server. The change is empty and the table has no
// adapter, so the outcome depends on the text alone.
TEST_P(RefusalMapping, RaisesTheErrorOfTheFirstNameFound) {
    const TRefusalCase& c = GetParam();
    TMemDataTable table(nullptr);
    TDAChange change;
    // The handler takes the text by reference and may write to it, so it gets a copy and not the
    // constant parameter.
    std::string text = c.ServerText;
    TCodedError raised = CaptureCodedError(
        [&] { TdtmDACloudService::RemoteDataAdapterGenerateRecordMessage(change, table, text); });
    EXPECT_EQ(raised.Code, c.Code);
    EXPECT_EQ(raised.Message, c.Message);
    EXPECT_EQ(raised.Kind, c.Kind);
}

// Wraps an index name in a sentence as a server might give it, so the cases also show that the
// name is found inside a longer text.
static std::string UniqueText(const char* AIndex) {
    return std::string("UNIQUE constraint failed: index '") + AIndex + "'";
}

// One case for each name the handler knows, then the rules between them. Which name wins depends
// on the handler's own order and not on the position in the text: "EarlierNameWins" has the
// ItemCode index first, yet gives 216 and not 217. A text without a known name gives 207, with the
// server's text unchanged after two carriage returns, even when that text is empty. A new index
// needs a row here and care about its place in the order.
INSTANTIATE_TEST_SUITE_P(
    DataModule, RefusalMapping,
    ::testing::Values(
        TRefusalCase{"UserEmail", UniqueText("IDX_User_Email"), 221, InUse(221, "Email Address"),
                     TErrorKind::IndexUnique},
        TRefusalCase{"CutoutDescription", UniqueText("IDX_PartCatalogueCutout_Description"), 211,
                     InUse(211, "Cutout Description"), TErrorKind::IndexUnique},
        TRefusalCase{"FinishCode", UniqueText("IDX_PartCatalogueFinish_PartCatalogue"), 212,
                     InUse(212, "Finish Code"), TErrorKind::IndexUnique},
        TRefusalCase{"PartFinish", UniqueText("IDX_PartFinish_PartCatalogue"), 213, InUse(213, "Part Finish"),
                     TErrorKind::IndexUnique},
        TRefusalCase{"PartItemCode", UniqueText("IDX_PartMaster_CatalogueItemCode"), 214,
                     InUse(214, "Item Code"), TErrorKind::IndexUnique},
        TRefusalCase{"FinishTypeDescription", UniqueText("IDX_GlassEdgeFinishType_Description"), 215,
                     InUse(215, "Finish Type Description"), TErrorKind::IndexUnique},
        TRefusalCase{"GlassProduct", UniqueText("IDX_GlassProduct_Catalogue"), 216,
                     InUse(216, "Glass Product"), TErrorKind::IndexUnique},
        TRefusalCase{"GlassItemCode", UniqueText("IDX_GlassProduct_ItemCode"), 217, InUse(217, "Item Code"),
                     TErrorKind::IndexUnique},
        TRefusalCase{"TreatmentDescription", UniqueText("IDX_GlassTreatment_Description"), 218,
                     InUse(218, "Treatment Description"), TErrorKind::IndexUnique},
        TRefusalCase{"TypeDescription", UniqueText("IDX_GlassType_Id_Description"), 219,
                     InUse(219, "Type Description"), TErrorKind::IndexUnique},
        TRefusalCase{"AccountName", UniqueText("IDX_Account_Description"), 222, InUse(222, "Account Name"),
                     TErrorKind::IndexUnique},
        TRefusalCase{"CustomerPricelist", UniqueText("IDX_ContactPriceList_ContactId_PriceListId"), 225,
                     InUse(225, "Customer Pricelist"), TErrorKind::IndexUnique},
        // Both glass product names: the earlier row of the table wins.
        TRefusalCase{"EarlierNameWins", "IDX_GlassProduct_ItemCode and IDX_GlassProduct_Catalogue", 216,
                     InUse(216, "Glass Product"), TErrorKind::IndexUnique},
        // A unique index before the foreign key in the order wins over it.
        TRefusalCase{"IndexBeforeForeignKey", "FK_UserSession_UserId_User IDX_User_Email", 221,
                     InUse(221, "Email Address"), TErrorKind::IndexUnique},
        TRefusalCase{
            "ForeignKey", "FOREIGN KEY FK_UserSession_UserId_User refused the delete", 223,
            "Error 223: This item is in currently in use, please remove the link from the Job to continue.",
            TErrorKind::ForeignKey},
        TRefusalCase{"NamesAreCaseSensitive", "unique: idx_user_email", 207,
                     "Error 207: The update has failed.\r\runique: idx_user_email",
                     TErrorKind::RemoteAdapter},
        TRefusalCase{"OtherTextIsKept", "disk I/O error\rline 2", 207,
                     "Error 207: The update has failed.\r\rdisk I/O error\rline 2",
                     TErrorKind::RemoteAdapter},
        TRefusalCase{"EmptyText", "", 207, "Error 207: The update has failed.\r\r",
                     TErrorKind::RemoteAdapter}),
    [](const ::testing::TestParamInfo<TRefusalCase>& AInfo) { return AInfo.param.Name; });

// ---- Against the local back end ---------------------------------------------------------------

class DataModuleBackend : public TBackendTest {
protected:
    int64_t CatalogueId = 0;

    // Writes straight to the database, past the data service, and returns the new Id. The account
    // goes in twice: as the row's own field and as the account the insert is made for.
    int64_t SeedCatalogue(const std::string& ADescription, int64_t AAccountId) {
        TDARow row = EmptyRow("PartCatalogue");
        SetField(row, "PartCatalogue", "AccountId", TDAValue::Integer(AAccountId));
        SetField(row, "PartCatalogue", "Description", TDAValue::Text(ADescription));
        SetField(row, "PartCatalogue", "IsMetric", TDAValue::Boolean(true));
        return Db().InsertRow("PartCatalogue", AAccountId, row);
    }

    // A part with Id left Null, so that the database has to assign one. The description follows
    // from the code: "H-100" becomes "Hinge H-100". Two rows with the same catalogue and code
    // collide on the index behind error 214.
    TDARow PartRow(int64_t ACatalogueId, const std::string& AItemCode) {
        TDARow row = EmptyRow("PartMaster");
        SetField(row, "PartMaster", "PartCatalogueId", TDAValue::Integer(ACatalogueId));
        SetField(row, "PartMaster", "PartType", TDAValue::Integer(1));
        SetField(row, "PartMaster", "ItemCode", TDAValue::Text(AItemCode));
        SetField(row, "PartMaster", "Description", TDAValue::Text("Hinge " + AItemCode));
        SetField(row, "PartMaster", "IsActive", TDAValue::Boolean(true));
        return row;
    }

    // Wraps one row as an insert. Tests that need more changes copy the first one and give the
    // copy a RecId of its own, by which the changes of a delta can be told apart.
    TDADelta InsertPartDelta(const TDARow& ARow, int32_t ARecId = 1) {
        TDADelta delta;
        delta.TableName = "PartMaster";
        delta.Schema = FindDAShape("PartMaster")->Schema();
        TDAChange change;
        change.RecId = ARecId;
        change.ChangeType = TDAChangeType::Insert;
        change.NewValues = ARow;
        delta.Changes.push_back(change);
        return delta;
    }

    // Counts in the database itself and over all accounts, so it shows what was really stored and
    // not what the service reports.
    int64_t PartCount() { return Db().QueryInt("SELECT COUNT(*) FROM PartMaster"); }
};

TEST_F(DataModuleBackend, FetchesTheSeededRowsOfTheAccount) {
    const int64_t first = SeedCatalogue("Hinges", AccountId);
    const int64_t second = SeedCatalogue("Handles", AccountId);
    // A second account with a catalogue of its own. Its row must be missing from the fetch, which
    // runs with the first account's token.
    const int64_t otherAccount =
        AddTestAccount(*Backend, "Other Shop", "other", "other@vardell.example", "pw-other");
    SeedCatalogue("Not ours", otherAccount);

    TDATableData data = Module->RemoteDataAdapter.GetData("PartCatalogue", {});
    EXPECT_EQ(data.Schema, FindDAShape("PartCatalogue")->Schema());
    // Must come before the map is built: rows that shared an Id would fall together in it, and an
    // extra row could go unnoticed.
    ASSERT_EQ(data.Rows.size(), 2u);
    const int id = data.Schema.IndexOf("Id");
    const int description = data.Schema.IndexOf("Description");
    // Keyed by Id, so the check does not depend on the order in which the rows arrive.
    std::map<int64_t, std::string> rows;
    for (const TDARow& row : data.Rows)
        rows[row[static_cast<size_t>(id)].AsInteger()] = row[static_cast<size_t>(description)].AsText();
    EXPECT_EQ(rows, (std::map<int64_t, std::string>{{first, "Hinges"}, {second, "Handles"}}));
}

// An answer and a table far larger than the small ones the other tests fetch.
TEST_F(DataModuleBackend, FetchesEveryRowOfALargeTable) {
    AddTestPartRows(*Backend, AccountId, 30000);
    const TDATableData stored = Db().GetData({"PartMaster", {}}, AccountId);
    // Makes sure the comparison below is with the full table; two equally short results would also
    // be equal.
    ASSERT_EQ(stored.Rows.size(), 30000u);
    const TDATableData fetched = Module->RemoteDataAdapter.GetData("PartMaster", {});
    // Compared inside EXPECT_TRUE, so a failure does not print two tables of 30000 rows.
    EXPECT_TRUE(fetched == stored);
    EXPECT_EQ(fetched.Rows.size(), 30000u);
}

TEST_F(DataModuleBackend, AServerExceptionGives999WithTheServersText) {
    // Two ways to make the server itself raise an exception: a table it does not know, and a known
    // table with a parameter it does not know.
    const std::vector<std::pair<std::string, std::vector<TDAParamValue>>> calls = {
        {"NoSuchTable", {}},
        {"PartCatalogue", {TDAParamValue{"NoSuchParameter", TDAFieldType::Integer, TDAValue::Integer(1)}}},
    };
    for (const auto& call : calls) {
        const auto& table = call.first;
        const auto& params = call.second;
        SCOPED_TRACE(table);
        // The server's own text, as the call raises it without the module's handler.
        THttpDataChannel plainChannel;
        // A second stack next to the module's, with the same address, token and message but
        // without an OnException handler. The server's exception therefore arrives as
        // ERemoteServerError, and its text can be compared with what the module makes of it.
        plainChannel.TargetUrl = Backend->DataServiceUrl();
        plainChannel.AccessTokenSource = [this] { return Token; };
        TRemoteService plainService;
        plainService.Channel = &plainChannel;
        plainService.Message = &Module->ROMessage;
        TRemoteDataAdapter plainAdapter;
        plainAdapter.RemoteService = &plainService;
        std::string serverText;
        try {
            plainAdapter.GetData(table, params);
            ADD_FAILURE() << "the server accepted the fetch";
        } catch (const ERemoteServerError& e) {
            serverText = e.Message();
        }
        // With an empty text the check below would only prove the "Error 999: " prefix.
        ASSERT_FALSE(serverText.empty());

        TCodedError raised = CaptureCodedError([&] { Module->RemoteDataAdapter.GetData(table, params); });
        EXPECT_EQ(raised.Code, errRemoteChannel);
        EXPECT_EQ(raised.Message, "Error 999: " + serverText);
        EXPECT_EQ(raised.Kind, TErrorKind::RemoteAdapter);
    }
}

TEST_F(DataModuleBackend, AStoredInsertReturnsTheRowWithItsNewId) {
    CatalogueId = SeedCatalogue("Hinges", AccountId);
    TMemDataTable table(&Module->RemoteDataAdapter);
    TDADelta delta = InsertPartDelta(PartRow(CatalogueId, "H-100"));
    TDADeltaResult result = Module->RemoteDataAdapter.UpdateData(delta, table);
    EXPECT_FALSE(result.Refused);
    ASSERT_EQ(result.Rows.size(), 1u);
    // The row was sent with a Null Id, so an integer here must have been assigned while storing
    // it.
    const TDAValue& id = result.Rows[0][static_cast<size_t>(delta.Schema.IndexOf("Id"))];
    ASSERT_TRUE(id.IsInteger());
    EXPECT_GT(id.AsInteger(), 0);
    EXPECT_EQ(result.Rows[0][static_cast<size_t>(delta.Schema.IndexOf("ItemCode"))].AsText(), "H-100");
    EXPECT_EQ(PartCount(), 1);
}

TEST_F(DataModuleBackend, ADuplicateItemCodeIsRefusedWith214AndNothingIsStored) {
    CatalogueId = SeedCatalogue("Hinges", AccountId);
    Db().InsertRow("PartMaster", AccountId, PartRow(CatalogueId, "H-100"));
    ASSERT_EQ(PartCount(), 1);

    TMemDataTable table(&Module->RemoteDataAdapter);
    // One good insert before the duplicate: the whole delta is refused.
    TDADelta delta = InsertPartDelta(PartRow(CatalogueId, "H-200"), 7);
    // The copy keeps the Insert type and gets its own RecId and row. The delta now holds H-200 as
    // record 7 and H-100 as record 8, and only the second one collides with the stored part.
    TDAChange duplicate = delta.Changes[0];
    duplicate.RecId = 8;
    duplicate.NewValues = PartRow(CatalogueId, "H-100");
    delta.Changes.push_back(duplicate);

    // The server's refusal names the index, the module's handler finds that name in the text, and
    // the code 214 comes out as a unique index error.
    TCodedError raised = CaptureCodedError([&] { Module->RemoteDataAdapter.UpdateData(delta, table); });
    EXPECT_EQ(raised.Code, 214);
    EXPECT_EQ(raised.Message, InUse(214, "Item Code"));
    EXPECT_EQ(raised.Kind, TErrorKind::IndexUnique);
    // Still the one part from before: H-200 was fine by itself but must not stay behind when its
    // delta is refused.
    EXPECT_EQ(PartCount(), 1);
}

TEST_F(DataModuleBackend, TheRefusalHandlerGetsTheRefusedChangeItsTableAndTheServersText) {
    CatalogueId = SeedCatalogue("Hinges", AccountId);
    Db().InsertRow("PartMaster", AccountId, PartRow(CatalogueId, "H-100"));
    TMemDataTable table(&Module->RemoteDataAdapter);
    TDADelta delta = InsertPartDelta(PartRow(CatalogueId, "H-200"), 7);
    TDAChange duplicate = delta.Changes[0];
    duplicate.RecId = 8;
    duplicate.NewValues = PartRow(CatalogueId, "H-100");
    delta.Changes.push_back(duplicate);

    // Filled by the handler below, which captures them by reference, so they must live as long as
    // it is installed.
    TDAChange seenChange;
    TMemDataTable* seenTable = nullptr;
    std::string seenText;
    // Replaces the handler the module installed, so the mapping to codes such as 214 no longer
    // takes place in this test.
    Module->RemoteDataAdapter.OnGenerateRecordMessage = [&](const TDAChange& AChange, TMemDataTable& ATable,
                                                            std::string& AMessage) {
        seenChange = AChange;
        seenTable = &ATable;
        seenText = AMessage;
        // The text is passed by reference, and what the handler leaves in it becomes the text of
        // the error raised afterwards.
        AMessage = "changed by the handler";
    };
    // A handler that returns does not turn the refusal into success.
    TCodedError raised = CaptureCodedError([&] { Module->RemoteDataAdapter.UpdateData(delta, table); });
    // Record 8, the colliding one, and not the good record 7 that precedes it in the delta.
    EXPECT_EQ(seenChange, duplicate);
    EXPECT_EQ(seenTable, &table);
    EXPECT_THAT(seenText, ::testing::HasSubstr("IDX_PartMaster_CatalogueItemCode"));
    EXPECT_EQ(raised.Code, errRemoteChannel);
    EXPECT_EQ(raised.Message, "Error 999: changed by the handler");

    // Without a handler the server's text is raised as it is.
    Module->RemoteDataAdapter.OnGenerateRecordMessage = nullptr;
    raised = CaptureCodedError([&] { Module->RemoteDataAdapter.UpdateData(delta, table); });
    EXPECT_EQ(raised.Code, errRemoteChannel);
    // seenText still holds the text of the first attempt, as no handler ran this time. The
    // comparison works because the same delta is refused again for the same reason.
    EXPECT_EQ(raised.Message, "Error 999: " + seenText);
    EXPECT_EQ(PartCount(), 1);
}

} // namespace vardell
