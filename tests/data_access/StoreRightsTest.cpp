// The table store of the demo account over loopback, with the rights of its session's user: a
// user who is not an administrator has the changes of the quote notes and the default
// surcharges refused as the data service refuses any change (error 207 with the server's text,
// the changes cancelled, nothing stored), reads none of the account's e-mails and sends one;
// the administrator rewrites the default surcharges unchanged with one apply.
#include "StorageFixture.h"

#include "core/Errors.h"
#include "data_access/Storage.h"
#include "server/ServerTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vardell {
namespace {

class TStoreRightsTest : public TStorageTest {
protected:
    // Gives the store the session of a user of the account who is not an administrator.
    void LogInClerk() {
        AddTestUser(*Backend, AccountId, "clerk", "clerk@demo-glass.example", "pw-clerk", false);
        const std::string clerk = LoginToBackend(*Backend, "clerk", "pw-clerk");
        ASSERT_FALSE(clerk.empty());
        SetSessionTokenSource([clerk] { return clerk; });
    }

    int64_t Stored(const std::string& AStorage) {
        return Db().QueryInt("SELECT COUNT(*) FROM \"" + AStorage +
                             "\" WHERE \"OwnerAccountId\" = " + std::to_string(AccountId));
    }

    std::multiset<int64_t> SurchargeParts() {
        std::multiset<int64_t> parts;
        TDBQuoteSurcharge& table = Store().QuoteSurcharges();
        for (table.First(); !table.Eof(); table.Next())
            parts.insert(table.FieldByName("PartMasterId").AsInteger());
        return parts;
    }

    // The refusal that applying ATable's pending changes raised.
    static void ExpectRefusedWith207(TDATable& ATable, const std::string& AServerText) {
        try {
            ATable.PostApplyUpdates();
            FAIL() << "the changes were stored";
        } catch (const EkwRemoteDataAdapterError& e) {
            EXPECT_EQ(e.ErrorCode(), errUpdateRejected);
            EXPECT_EQ(e.Message(), "Error 207: The update has failed.\r\r" + AServerText);
        }
        EXPECT_FALSE(ATable.HasChanges());
    }
};

TEST_F(TStoreRightsTest, AClerksQuoteNotesAndSurchargesAreRefusedAndNothingIsStored) {
    LogInClerk();
    Store().Initialise(static_cast<int>(AccountId));
    TDBQuoteNotes& notes = Store().QuoteNotes();
    const int notesShown = notes.RecordCount();
    ASSERT_GT(notesShown, 0);
    const int64_t notesStored = Stored("QuoteNotes");
    notes.Append();
    notes.SetFieldByName("Description", TDAValue::Text("Deposit 50%."));
    notes.Post();
    notes.Append();
    notes.SetFieldByName("Description", TDAValue::Text("Delivery extra."));
    ExpectRefusedWith207(notes, "Only an administrator may change the table 'QuoteNotes'.");
    EXPECT_EQ(notes.RecordCount(), notesShown);
    EXPECT_EQ(Stored("QuoteNotes"), notesStored);

    TDBQuoteSurcharge& surcharges = Store().QuoteSurcharges();
    const std::multiset<int64_t> parts = SurchargeParts();
    ASSERT_FALSE(parts.empty());
    surcharges.First();
    surcharges.Delete();
    ExpectRefusedWith207(surcharges, "Only an administrator may change the table 'QuoteSurcharge'.");
    EXPECT_EQ(SurchargeParts(), parts);
    EXPECT_EQ(Stored("QuoteSurcharge"), static_cast<int64_t>(parts.size()));
}

TEST_F(TStoreRightsTest, TheAdministratorRewritesTheSameSurchargesWithOneApply) {
    Store().Initialise(static_cast<int>(AccountId));
    TDBQuoteSurcharge& surcharges = Store().QuoteSurcharges();
    const std::multiset<int64_t> parts = SurchargeParts();
    ASSERT_FALSE(parts.empty());
    // OK without a change: every row deleted, and the same rows inserted again.
    while (!surcharges.IsEmpty()) {
        surcharges.First();
        surcharges.Delete();
    }
    for (const int64_t part : parts) {
        surcharges.Append();
        surcharges.SetFieldByName("AccountId", TDAValue::Integer(AccountId));
        surcharges.SetFieldByName("PartMasterId", TDAValue::Integer(part));
        surcharges.Post();
    }
    surcharges.PostApplyUpdates();
    EXPECT_FALSE(surcharges.HasChanges());
    EXPECT_EQ(SurchargeParts(), parts);
    EXPECT_EQ(Stored("QuoteSurcharge"), static_cast<int64_t>(parts.size()));
}

TEST_F(TStoreRightsTest, AClerkReadsNoEmailsButSendsOne) {
    Db().InsertRow("Email", AccountId,
                   MakeShapeRow("Email", {{"AccountId", TDAValue::Integer(AccountId)},
                                          {"FromAddress", TDAValue::Text("orders@demo-glass.example")},
                                          {"ToAddress", TDAValue::Text("customer@example.com")},
                                          {"Subject", TDAValue::Text("Quotation 12")}}));
    LogInClerk();
    Store().Initialise(static_cast<int>(AccountId));
    TDBEmail& email = Store().Email();
    email.OpenForId("AccountId", static_cast<int>(AccountId));
    EXPECT_EQ(email.RecordCount(), 0);

    email.Append();
    email.SetFieldByName("AccountId", TDAValue::Integer(AccountId));
    email.SetFieldByName("FromAddress", TDAValue::Text("clerk@demo-glass.example"));
    email.SetFieldByName("ToAddress", TDAValue::Text("customer@example.com"));
    email.SetFieldByName("Subject", TDAValue::Text("Quotation 13"));
    email.PostApplyUpdates();
    EXPECT_FALSE(email.HasChanges());
    EXPECT_EQ(Stored("Email"), 2);
    email.OpenForId("AccountId", static_cast<int>(AccountId));
    EXPECT_EQ(email.RecordCount(), 0);

    // The administrator's session reads both.
    SetSessionTokenSource([token = Token] { return token; });
    email.OpenForId("AccountId", static_cast<int>(AccountId));
    EXPECT_EQ(email.RecordCount(), 2);
}

} // namespace
} // namespace vardell
