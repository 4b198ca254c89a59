// The data service serves a session's user, not only its account: the quote notes and the
// default surcharges are changed by administrators only, the account's e-mails are read by its
// administrators only while every user sends them; the default surcharges (rows without an id)
// are rewritten by a delta that deletes and inserts them again, and each names a surcharge part
// the account reaches.
#include "ServerFixture.h"

#include "core/Types.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vardell {
namespace {

constexpr int64_t cSurchargePart = static_cast<int64_t>(TPartType::ptSurcharge);

class TDataServiceRightsTest : public TServerTest {
protected:
    // Session token of a second user of account A, added without administrator rights. Calls that
    // leave the token out run in the fixture's default session, which these tests expect to have
    // them.
    std::string Clerk;
    int64_t Catalogue = 0;

    void SetUp() override {
        TServerTest::SetUp();
        AddTestUser(*Backend, AccountA, "clerk", "clerk@a.example", "pw-clerk", false);
        Clerk = Login("clerk", "pw-clerk");
        // A failed assertion in SetUp keeps the test body from running, so no test takes a failed
        // login for a refusal of rights.
        ASSERT_FALSE(Clerk.empty());
        Catalogue = AddPartCatalogue(AccountA, "Hardware");
    }

    int64_t Part(int64_t AAccount, int64_t ACatalogue, const char* AItemCode, int64_t APartType) {
        return AddPart(AAccount, ACatalogue, AItemCode, AItemCode, APartType);
    }
    // Takes a value instead of an id, so that a test can also name Null or part 0.
    TDARow Surcharge(const TDAValue& APart) const {
        return MakeShapeRow("QuoteSurcharge", {{"AccountId", Int(AccountA)}, {"PartMasterId", APart}});
    }
    // Inserts straight into the database, past the checks of the data service. The row has no id
    // to fill in, so the same values serve both as the stored row and as the fetched one.
    TDARow StoredSurcharge(int64_t APart) {
        Db().InsertRow("QuoteSurcharge", AccountA, Surcharge(Int(APart)));
        return Surcharge(Int(APart));
    }
    TDARow Note(const char* AText) const {
        return MakeShapeRow("QuoteNotes", {{"AccountId", Int(AccountA)}, {"Description", Text(AText)}});
    }
    // A stored note of account A, as it is fetched.
    TDARow StoredNote(const char* AText) {
        TDARow row = Note(AText);
        // The database gives the id at the insert. Without it in column 0 the returned row could
        // not equal the fetched one.
        row[0] = Int(Db().InsertRow("QuoteNotes", AccountA, row));
        return row;
    }
    // Orders surcharges by column 1, the PartMasterId, so that a comparison does not depend on the
    // order in which the service returns them.
    static std::vector<TDARow> Sorted(std::vector<TDARow> ARows) {
        std::sort(ARows.begin(), ARows.end(),
                  [](const TDARow& A, const TDARow& B) { return A.at(1).AsInteger() < B.at(1).AsInteger(); });
        return ARows;
    }
};

// Sends the same five deltas twice, first as the clerk and then in the default session. That the
// second round succeeds shows that the deltas are valid and that only the clerk's rights stood in
// the way.
TEST_F(TDataServiceRightsTest, QuoteNotesAndSurchargesAreChangedByAdministratorsOnly) {
    const TDARow edited = StoredNote("Prices hold for 30 days.");
    const TDARow removed = StoredNote("Cash only.");
    const TDARow kept = StoredSurcharge(Part(AccountA, Catalogue, "SUR-1", cSurchargePart));
    const int64_t added = Part(AccountA, Catalogue, "SUR-2", cSurchargePart);
    // Copied from the stored note so that the id stays the same and just the description in column
    // 2 differs.
    TDARow changed = edited;
    changed[2] = Text("Prices hold for 60 days.");
    const std::vector<TDADelta> deltas = {
        Delta("QuoteNotes", {Insert(11, Note("Deposit 50%."))}),
        Delta("QuoteNotes", {Modify(12, edited, changed)}),
        Delta("QuoteNotes", {Remove(13, removed)}),
        Delta("QuoteSurcharge", {Insert(14, Surcharge(Int(added)))}),
        Delta("QuoteSurcharge", {Remove(15, kept)}),
    };
    // Taken before the refused round, so that the comparison after it shows a refused delta
    // leaving both tables as they were.
    const std::vector<TDARow> notes = Fetch("QuoteNotes");
    const std::vector<TDARow> surcharges = Fetch("QuoteSurcharge");
    for (const TDADelta& delta : deltas) {
        SCOPED_TRACE(delta.Changes.front().RecId);
        const TDADeltaResult result = Update(delta, Clerk);
        EXPECT_TRUE(result.Refused);
        EXPECT_EQ(result.RefusedRecId, delta.Changes.front().RecId);
        EXPECT_EQ(result.RefusalText,
                  "Only an administrator may change the table '" + delta.TableName + "'.");
    }
    EXPECT_EQ(Fetch("QuoteNotes"), notes);
    EXPECT_EQ(Fetch("QuoteSurcharge"), surcharges);
    // The clerk reads them as everyone does.
    EXPECT_EQ(Fetch("QuoteNotes", {}, Clerk), notes);
    EXPECT_EQ(Fetch("QuoteSurcharge", {}, Clerk), surcharges);

    for (const TDADelta& delta : deltas) {
        SCOPED_TRACE(delta.Changes.front().RecId);
        const TDADeltaResult result = Update(delta);
        EXPECT_FALSE(result.Refused) << result.RefusalText;
    }
    const std::vector<TDARow> storedNotes = Fetch("QuoteNotes");
    // Two notes were stored, one is inserted and one removed, which leaves two. The edited one is
    // expected first, and the new one is compared by its text alone because the server chose its
    // id.
    ASSERT_EQ(storedNotes.size(), 2u);
    EXPECT_EQ(storedNotes[0], changed);
    EXPECT_EQ(storedNotes[1][2], Text("Deposit 50%."));
    EXPECT_EQ(Fetch("QuoteSurcharge"), std::vector<TDARow>{Surcharge(Int(added))});
}

// Every case ends with the two rows it began with, so the cases can run one after another on the
// same database.
TEST_F(TDataServiceRightsTest, ADeltaThatDeletesAndInsertsTheSameSurchargesRewritesThem) {
    // SUR-1 has to come first here, because the rows are compared with a list sorted by part id
    // and SUR-1 is added first.
    const std::vector<TDARow> rows = {StoredSurcharge(Part(AccountA, Catalogue, "SUR-1", cSurchargePart)),
                                      StoredSurcharge(Part(AccountA, Catalogue, "SUR-2", cSurchargePart))};
    // Taken literally, "inserts first" would add both rows a second time before removing them. The
    // expected outcome is the same two rows in whatever order a delta mixes its inserts and
    // deletes.
    const struct TCase {
        const char* Name;
        std::vector<TDAChange> Changes;
    } cases[] = {
        {"deletes first", {Remove(1, rows[0]), Remove(2, rows[1]), Insert(3, rows[0]), Insert(4, rows[1])}},
        {"inserts first", {Insert(1, rows[1]), Insert(2, rows[0]), Remove(3, rows[0]), Remove(4, rows[1])}},
        {"interleaved", {Insert(1, rows[0]), Remove(2, rows[1]), Remove(3, rows[0]), Insert(4, rows[1])}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TDADeltaResult result = Update(Delta("QuoteSurcharge", test.Changes));
        ASSERT_FALSE(result.Refused) << result.RefusalText;
        // One result row per change, in the delta's order: the stored row of an insert.
        ASSERT_EQ(result.Rows.size(), test.Changes.size());
        // A delete answers with an empty row that holds its place, so index i of the result still
        // belongs to change i. An insert answers with exactly the values sent, as the table has no
        // id to add.
        for (size_t i = 0; i < test.Changes.size(); ++i) {
            if (test.Changes[i].ChangeType == TDAChangeType::Insert)
                EXPECT_EQ(result.Rows[i], test.Changes[i].NewValues);
            else
                EXPECT_TRUE(result.Rows[i].empty());
        }
        EXPECT_EQ(Sorted(Fetch("QuoteSurcharge")), rows);
    }
}

// Parts the account can reach but that are no surcharges get one message. Parts out of its reach
// get the foreign key message, whether they belong to another account or do not exist.
TEST_F(TDataServiceRightsTest, ASurchargeNamesASurchargePartTheAccountReaches) {
    const int64_t own = Part(AccountA, Catalogue, "SUR-1", cSurchargePart);
    const TDARow stored = StoredSurcharge(own);
    const int64_t theirs = Part(AccountB, AddPartCatalogue(AccountB, "B's"), "SUR-B", cSurchargePart);
    const std::string notASurcharge = "A quote surcharge must name a surcharge part of the account's part "
                                      "catalogues.";
    const std::string foreign = "conflicted with the FOREIGN KEY constraint "
                                "\"FK_QuoteSurcharge_PartMasterId_PartMaster\"";
    // The part of no type is inserted directly with just an item code, so its type stays unset.
    // The id theirs + 100 lies beyond the few parts this test adds, provided ids are given in
    // rising order.
    const struct TCase {
        const char* Name;
        TDAValue Part;
        std::string Refusal; // the refusal text contains it
    } cases[] = {
        {"a hinge", Int(Part(AccountA, Catalogue, "HG-1", static_cast<int64_t>(TPartType::ptGlassHinge))),
         notASurcharge},
        {"a part of no type",
         Int(Db().InsertRow("PartMaster", AccountA, MakeShapeRow("PartMaster", {{"ItemCode", Text("X")}}))),
         notASurcharge},
        {"no part", TDAValue::Null(), notASurcharge},
        {"part 0", Int(0), notASurcharge},
        {"another account's surcharge", Int(theirs), foreign},
        {"a part no row has", Int(theirs + 100), foreign},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each value is tried both as a new row and as the new values of the stored row, since a
        // check made on inserts alone would let a change bring in a wrong part.
        for (const TDADelta& delta : {Delta("QuoteSurcharge", {Insert(1, Surcharge(test.Part))}),
                                      Delta("QuoteSurcharge", {Modify(2, stored, Surcharge(test.Part))})}) {
            const TDADeltaResult result = Update(delta);
            EXPECT_TRUE(result.Refused);
            EXPECT_NE(result.RefusalText.find(test.Refusal), std::string::npos) << result.RefusalText;
            EXPECT_EQ(Fetch("QuoteSurcharge"), std::vector<TDARow>{stored});
        }
    }
    // A valid part goes through at the end, so the refusals above are due to the parts named and
    // not to the form of the deltas.
    const int64_t another = Part(AccountA, Catalogue, "SUR-2", cSurchargePart);
    EXPECT_FALSE(Update(Delta("QuoteSurcharge", {Insert(3, Surcharge(Int(another)))})).Refused);
    EXPECT_EQ(Sorted(Fetch("QuoteSurcharge")), (std::vector<TDARow>{stored, Surcharge(Int(another))}));
}

TEST_F(TDataServiceRightsTest, EmailsAreReadByAdministratorsAndSentByEveryUser) {
    const auto email = [this](const char* ASubject) {
        return MakeShapeRow("Email", {{"AccountId", Int(AccountA)},
                                      {"FromAddress", Text("clerk@a.example")},
                                      {"ToAddress", Text("customer@example.com")},
                                      {"Subject", Text(ASubject)}});
    };
    // Stored directly, so there is one e-mail with an attachment before the clerk sends anything.
    const int64_t sent = Db().InsertRow("Email", AccountA, email("Quotation 12"));
    Db().InsertRow("EmailAttachment", AccountA,
                   MakeShapeRow("EmailAttachment", {{"EmailId", Int(sent)}, {"FileName", Text("Q12.pdf")}}));
    const auto emails = [this](const std::string& AToken) {
        return Fetch("Email", {Param("AccountId", Int(AccountA))}, AToken);
    };
    const auto attachments = [this](int64_t AEmail, const std::string& AToken) {
        return Fetch("EmailAttachment", {Param("EmailId", Int(AEmail))}, AToken);
    };
    const std::vector<TDARow> history = emails(TokenA);
    ASSERT_EQ(history.size(), 1u);
    ASSERT_EQ(attachments(sent, TokenA).size(), 1u);
    // Reading without the right gives an empty result and not an error, for the e-mails and for
    // their attachments alike.
    EXPECT_TRUE(emails(Clerk).empty());
    EXPECT_TRUE(attachments(sent, Clerk).empty());

    // The clerk sends one with its attachment, and reads neither back.
    const TDADeltaResult inserted = Update(Delta("Email", {Insert(1, email("Quotation 13"))}), Clerk);
    ASSERT_FALSE(inserted.Refused) << inserted.RefusalText;
    // The clerk cannot fetch the e-mail it has just sent, so the id for its attachment has to come
    // from column 0 of the insert's result row.
    const int64_t own = inserted.Rows.at(0).at(0).AsInteger();
    EXPECT_GT(own, sent);
    const TDADeltaResult attached =
        Update(Delta("EmailAttachment",
                     {Insert(2, MakeShapeRow("EmailAttachment",
                                             {{"EmailId", Int(own)}, {"FileName", Text("Q13.pdf")}}))}),
               Clerk);
    ASSERT_FALSE(attached.Refused) << attached.RefusalText;
    EXPECT_TRUE(emails(Clerk).empty());
    EXPECT_TRUE(attachments(own, Clerk).empty());
    EXPECT_EQ(emails(TokenA).size(), 2u);
    EXPECT_EQ(attachments(own, TokenA).size(), 1u);

    // It changes and deletes none of them.
    TDARow changed = history[0];
    // The change only has to make the new values differ from the old ones.
    changed[9] = Text("Changed");
    // The refusal here is narrower than the one for notes and surcharges: it speaks of changing
    // and deleting, because inserting into this table is open to the clerk.
    for (const TDAChange& change : {Modify(3, history[0], changed), Remove(4, history[0])}) {
        const TDADeltaResult result = Update(Delta("Email", {change}), Clerk);
        EXPECT_TRUE(result.Refused);
        EXPECT_EQ(result.RefusedRecId, change.RecId);
        EXPECT_EQ(result.RefusalText,
                  "Only an administrator may change or delete the rows of the table 'Email'.");
    }
    EXPECT_EQ(emails(TokenA).at(0), history[0]);
}

} // namespace
} // namespace vardell
