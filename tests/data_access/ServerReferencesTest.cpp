// A row naming a parent that is not the account's, written through a table of the store over
// loopback: the back end refuses it naming the reference, and the table raises 207 with that
// name and cancels the change.
#include "data_access/Primitives.h"

#include "BackendFixture.h"

#include "core/Errors.h"
#include "data_access/DATypedRows.h"
#include "data_access/unitDBPartMasterClient_Intf.h"
#include "data_access/unitDBPriceListPriceClient_Intf.h"
#include "server/ServerTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace vardell {
namespace {

// A parts table opened by account. The tests write PartCatalogueId through it, once with a
// catalogue of the account's own and once with another account's.
class TRefParts : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_PartMaster; }
    std::string GetTableName() const override { return "PartMaster"; }

protected:
    // The name must match the one handed to OpenForId, which supplies the value.
    void CreateParams() override { AddIntegerParam("AccountID"); }
};

// A price table opened by price list, used to write ContactId. Its table name, PriceListPriceSell,
// is not the name the rows are stored under: the test reads them back from PriceListPrice.
class TRefSellPrices : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_PriceListPrice; }
    std::string GetTableName() const override { return "PriceListPriceSell"; }

protected:
    void CreateParams() override { AddIntegerParam("PriceListId"); }
};

// Holds two accounts in one back end. The parent rows of the other account really exist there, so
// a refusal comes from whose row it is and not from an id that is missing.
class ServerReferencesTest : public TBackendTest {
protected:
    int64_t OtherAccount = 0;

    void SetUp() override {
        // Has to run first, since the second account is added to the Backend used below.
        TBackendTest::SetUp();
        RegisterGeneratedDataTableRules();
        OtherAccount = AddTestAccount(*Backend, "Other Shop", "other", "other@vardell.example", "pw-other");
    }

    int64_t Catalogue(int64_t AAccount) {
        // Written straight to the database, not through a TDATable, so a parent can be made for
        // either account.
        return Db().InsertRow("PartCatalogue", AAccount,
                              MakeShapeRow("PartCatalogue", {{"Description", TDAValue::Text("Hardware")}}));
    }
    int64_t PriceList(int64_t AAccount) {
        return Db().InsertRow("PriceListRetail", AAccount,
                              MakeShapeRow("PriceList", {{"ListName", TDAValue::Text("Sell")},
                                                         {"PriceListTypeId", TDAValue::Integer(3)}}));
    }

    // What applying a change raised.
    struct TRaised {
        int Code = 0;
        std::string Message;
        bool RemoteAdapterError = false;
    };

    // Posts and applies AWrite's change to ATable; what it raised (none when it was stored).
    static std::optional<TRaised> Refusal(TDATable& ATable, const std::function<void()>& AWrite) {
        // Runs outside the try: an error raised while the fields are being set fails the test
        // instead of passing for a refusal.
        AWrite();
        try {
            ATable.PostApplyUpdates();
        } catch (const EkwError& e) {
            // The values are copied out because the exception ends with this block. It is caught
            // by reference, so the cast still sees its real type.
            return TRaised{e.ErrorCode(), e.Message(),
                           dynamic_cast<const EkwRemoteDataAdapterError*>(&e) != nullptr};
        }
        return std::nullopt;
    }

    static void ExpectRefused(const std::optional<TRaised>& ARaised, const char* AReference) {
        // Stops this helper before the empty optional is read below; the calling test carries on.
        ASSERT_TRUE(ARaised) << "the change was stored";
        EXPECT_EQ(ARaised->Code, errUpdateRejected);
        EXPECT_TRUE(ARaised->RemoteAdapterError);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(ARaised->Message.rfind("Error 207: The update has failed.\r\r", 0), 0u) << ARaised->Message;
        EXPECT_NE(ARaised->Message.find(AReference), std::string::npos) << ARaised->Message;
    }
};

TEST_F(ServerReferencesTest, AnotherAccountsCatalogueIsRefusedWith207OnInsertAndUpdate) {
    const int64_t own = Catalogue(AccountId);
    const int64_t theirs = Catalogue(OtherAccount);
    auto parts = TDATable::Create<TRefParts>(&Module->RemoteDataAdapter);
    parts->OpenForId("AccountID", static_cast<int>(AccountId));

    const auto inserted = Refusal(*parts, [&] {
        parts->Append();
        parts->SetFieldByName("PartCatalogueId", TDAValue::Integer(theirs));
        parts->SetFieldByName("ItemCode", TDAValue::Text("H-1"));
    });
    ExpectRefused(inserted, "FK_PartMaster_PartCatalogueId_PartCatalogue");
    // The refused row is gone and nothing is left pending, so the next apply sends only the new
    // row.
    EXPECT_EQ(parts->RecordCount(), 0);
    EXPECT_FALSE(parts->HasChanges());

    // An empty result means the row was stored. It gives the update below a valid row to start
    // from.
    ASSERT_FALSE(Refusal(*parts, [&] {
        parts->Append();
        parts->SetFieldByName("PartCatalogueId", TDAValue::Integer(own));
        parts->SetFieldByName("ItemCode", TDAValue::Text("H-1"));
    }));
    const auto updated = Refusal(*parts, [&] {
        parts->Edit();
        parts->SetFieldByName("PartCatalogueId", TDAValue::Integer(theirs));
    });
    ExpectRefused(updated, "FK_PartMaster_PartCatalogueId_PartCatalogue");
    // The cancel put the old catalogue back in memory; the query then shows that the stored row
    // kept it too. The query needs no WHERE as only one part was stored.
    EXPECT_EQ(parts->FieldByName("PartCatalogueId"), TDAValue::Integer(own));
    EXPECT_EQ(Db().QueryInt("SELECT \"PartCatalogueId\" FROM \"PartMaster\""), own);
}

TEST_F(ServerReferencesTest, AnotherAccountsCustomerIsRefusedWith207OnInsertAndUpdate) {
    // The price list belongs to the logged-in account in every write, which leaves the customer as
    // the only foreign parent.
    const int64_t list = PriceList(AccountId);
    const int64_t own = Db().AddCustomer(AccountId, "Harbour");
    const int64_t theirs = Db().AddCustomer(OtherAccount, "Bay");
    auto prices = TDATable::Create<TRefSellPrices>(&Module->RemoteDataAdapter);
    prices->OpenForId("PriceListId", static_cast<int>(list));
    // Only fills in a new row; posting it is left to Refusal.
    auto price = [&](int64_t AContact) {
        prices->Append();
        prices->SetFieldByName("PriceListId", TDAValue::Integer(list));
        prices->SetFieldByName("DataID", TDAValue::Integer(7));
        prices->SetFieldByName("DataTypeId", TDAValue::Integer(25));
        prices->SetFieldByName("PriceValue", TDAValue::Float(12.5));
        prices->SetFieldByName("ContactId", TDAValue::Integer(AContact));
    };

    ExpectRefused(Refusal(*prices, [&] { price(theirs); }), "FK_PriceListPrice_ContactId_Customer");
    EXPECT_EQ(prices->RecordCount(), 0);

    ASSERT_FALSE(Refusal(*prices, [&] { price(own); }));
    // Changes the customer alone on the row just stored, so the refusal can be traced to that one
    // field.
    const auto updated = Refusal(*prices, [&] {
        prices->Edit();
        prices->SetFieldByName("ContactId", TDAValue::Integer(theirs));
    });
    ExpectRefused(updated, "FK_PriceListPrice_ContactId_Customer");
    EXPECT_EQ(prices->FieldByName("ContactId"), TDAValue::Integer(own));
    EXPECT_EQ(Db().QueryInt("SELECT \"ContactId\" FROM \"PriceListPrice\""), own);
}

} // namespace
} // namespace vardell
