// Two accounts in one database: ids come from the back end only, writes stay under the
// writer's own parents, unique values are per account, and another account's id answers like
// an unknown one.
#include "ServerFixture.h"

#include "core/Types.h"

#include <functional>
#include <limits>

namespace vardell {
namespace {

// 2147483647. Ids are handled as int64_t in the tests, but the largest one allowed is that of a
// signed 32-bit integer.
constexpr int64_t cMaxWireInteger = std::numeric_limits<int32_t>::max();
// Compared as a whole, so every refused change of an id must give this same text, whichever id was
// tried.
constexpr const char* cIdChanged = "The field 'Id' of a row cannot be changed.";

// Adds two helpers to the server fixture: one builds part rows, the other sends a single insert
// the way a client does and gives back either the stored row or the reason for the refusal.
class TIsolationTest : public TServerTest {
protected:
    // The id stays Null for an insert, where the back end assigns it. The update test passes one
    // to build the old and new images of a row, which then differ only in the fields it means to
    // change.
    TDARow Part(int64_t ACatalogue, const char* AItemCode, TDAValue AId = TDAValue::Null()) {
        return MakeShapeRow("PartMaster", {{"Id", AId},
                                           {"PartCatalogueId", Int(ACatalogue)},
                                           {"ItemCode", Text(AItemCode)},
                                           {"Description", Text("Hinge")}});
    }

    // A client's insert of one row; its stored row, or the refusal text in ARefusal.
    std::optional<TDARow> InsertOne(const std::string& ATable, TDARow ARow, const std::string& AToken,
                                    std::string* ARefusal = nullptr) {
        // The row goes through Update with the account's token and not through Db().InsertRow, so
        // the checks made on a client's writes apply.
        TDADeltaResult result = Update(Delta(ATable, {Insert(1, std::move(ARow))}), AToken);
        // Written before the outcome is examined, so each call replaces the text of the one before
        // and a caller may reuse its string.
        if (ARefusal != nullptr)
            *ARefusal = result.RefusalText;
        // An answer with any number of rows other than one also ends here, so an empty result
        // alone does not prove a refusal. The tests that expect a refusal check its text too.
        if (result.Refused || result.Rows.size() != 1)
            return std::nullopt;
        return result.Rows[0];
    }
};

// Tries to give a row of account A several other ids, then checks that nothing was stored and that
// the table's next ids are unaffected.
TEST_F(TIsolationTest, AnUpdateNeverChangesARowsId) {
    const int64_t catalogueA = AddPartCatalogue(AccountA, "A");
    const int64_t catalogueB = AddPartCatalogue(AccountB, "B");
    const int64_t mine = AddPart(AccountA, catalogueA, "A-1", "Hinge");
    const int64_t other = AddPart(AccountA, catalogueA, "A-2", "Hinge");
    // Inserted last, so this is the highest part id so far; theirs + 1 below is therefore the next
    // one, and the bounds at the end of the test count from here.
    const int64_t theirs = AddPart(AccountB, catalogueB, "B-1", "Hinge");
    // Both accounts' rows are recorded once, before the loop. Comparing against them after every
    // case also shows that no earlier case left anything behind.
    const std::vector<TDARow> storedA = Fetch("PartMaster", {}, TokenA);
    const std::vector<TDARow> storedB = Fetch("PartMaster", {}, TokenB);
    // The old image carries the true id; only the new image names another.
    const TDARow old = Part(catalogueA, "A-1", Int(mine));
    struct TCase {
        const char* Name;
        TDAValue NewId;
    };
    // Free ids, ids in use by either account and Null are all covered. Taking the id away counts
    // as changing it.
    const TCase cases[] = {
        {"the largest wire integer", Int(cMaxWireInteger)},
        {"the next id", Int(theirs + 1)},
        {"another row of the account", Int(other)},
        {"a row of another account", Int(theirs)},
        {"no id", TDAValue::Null()},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The other fields change too: the refusal keeps them all.
        TDADeltaResult result =
            Update(Delta("PartMaster", {Modify(9, old, Part(catalogueA, "A-9", test.NewId))}));
        EXPECT_TRUE(result.Refused);
        EXPECT_EQ(result.RefusedRecId, 9);
        // The text is the same whether the id is free, the account's own or another account's, so
        // it does not reveal which ids exist.
        EXPECT_EQ(result.RefusalText, cIdChanged);
        EXPECT_EQ(Fetch("PartMaster", {}, TokenA), storedA);
        EXPECT_EQ(Fetch("PartMaster", {}, TokenB), storedB);
    }
    // The same id with other values is an ordinary update.
    TDADeltaResult renamed =
        Update(Delta("PartMaster", {Modify(10, old, Part(catalogueA, "A-9", Int(mine)))}));
    // An ASSERT, since the next line reads the first returned row.
    ASSERT_FALSE(renamed.Refused) << renamed.RefusalText;
    EXPECT_EQ(FieldOf("PartMaster", renamed.Rows.at(0), "Id"), Int(mine));

    // The id sequence did not move: both accounts still insert, with the next small ids.
    for (const auto& [token, catalogue] : {std::pair{TokenA, catalogueA}, std::pair{TokenB, catalogueB}}) {
        std::string refusal;
        const std::optional<TDARow> row = InsertOne("PartMaster", Part(catalogue, "NEW"), token, &refusal);
        // Must hold before *row is read; on failure the refusal text explains why.
        ASSERT_TRUE(row) << refusal;
        // The ids come from one sequence for both accounts, so the two inserts should get theirs +
        // 1 and theirs + 2. Had the refused change to 2147483647 moved the sequence, the upper
        // bound below would fail.
        EXPECT_GT(FieldOf("PartMaster", *row, "Id").AsInteger(), theirs);
        EXPECT_LE(FieldOf("PartMaster", *row, "Id").AsInteger(), theirs + 2);
    }
}

// Once the largest id is taken, an insert must be refused rather than given an id that does not
// fit the wire integer.
TEST_F(TIsolationTest, NoIdBeyondTheWireIntegerIsHandedOut) {
    // Only the program's own seed can name an id; the largest one leaves no next.
    Db().InsertRow("QuoteNotes", AccountA,
                   MakeShapeRow("QuoteNotes", {{"Id", Int(cMaxWireInteger)}, {"Description", Text("Last")}}));
    std::string refusal;
    // Account B inserts although the row with the largest id is account A's: the ids run out for
    // the table as a whole, not per account.
    EXPECT_FALSE(InsertOne("QuoteNotes", MakeShapeRow("QuoteNotes", {{"Description", Text("More")}}), TokenB,
                           &refusal));
    EXPECT_EQ(refusal, "The table 'QuoteNotes' has no ids left.");
    EXPECT_EQ(Count("QuoteNotes"), 1);
    // Both accounts still read the table, and other tables take rows as before.
    EXPECT_EQ(Fetch("QuoteNotes", {}, TokenA).size(), 1u);
    // Account B's refused row was not stored, and account A's row does not show here.
    EXPECT_TRUE(Fetch("QuoteNotes", {}, TokenB).empty());
    // Ids are counted per table, so a used-up QuoteNotes does not stop inserts into PartCatalogue.
    EXPECT_TRUE(
        InsertOne("PartCatalogue", MakeShapeRow("PartCatalogue", {{"Description", Text("Fine")}}), TokenB));
}

// For each reference between tables, account B tries to insert a child under account A's parent,
// under an id that does not exist and under its own parent, and then to move its stored child to
// account A's parent. Only the insert under its own parent may succeed.
TEST_F(TIsolationTest, AWriteUnderAnotherAccountsParentIsRefusedLikeAMissingParent) {
    // Each case: the server table of the parent, a parent row, the child's server table and
    // its row under a given parent id (its other parents are account B's own).
    const int64_t glassB = AddGlassCatalogue(AccountB, "B glass");
    // Child builds the row from a parent id, so one case serves the foreign, the missing and the
    // own parent alike. Reference must be the exact constraint name, because it is used both in
    // the expected texts and to look up the column.
    struct TCase {
        const char* ParentTable;
        TDARow ParentRow;
        const char* ChildTable;
        std::function<TDARow(int64_t)> Child;
        const char* Reference;
    };
    const TDARow catalogue = MakeShapeRow("PartCatalogue", {{"Description", Text("Hardware")}});
    const TDARow glassCatalogue = MakeShapeRow("GlassCatalogue", {{"Description", Text("Glass")}});
    // Names no price list type; the insert through PriceListCost fills in that table's fixed
    // value.
    const TDARow priceList = MakeShapeRow("PriceList", {{"ListName", Text("Cost")}});
    // A surcharge part, which a quote surcharge must name.
    const TDARow part =
        MakeShapeRow("PartMaster", {{"ItemCode", Text("P")},
                                    {"PartType", Int(static_cast<int64_t>(TPartType::ptSurcharge))}});
    // The child and parent entries are server table names, while MakeShapeRow takes shape names.
    // The two can differ: PriceListPriceSell stores rows of shape PriceListPrice, and the
    // constraint is named after the shape.
    const std::vector<TCase> cases = {
        {"PartCatalogue", catalogue, "PartMaster",
         [](int64_t AParent) {
             return MakeShapeRow("PartMaster",
                                 {{"PartCatalogueId", Int(AParent)}, {"ItemCode", Text("X-1")}});
         },
         "FK_PartMaster_PartCatalogueId_PartCatalogue"},
        {"PartCatalogue", catalogue, "PartCatalogueFinish",
         [](int64_t AParent) {
             return MakeShapeRow("PartCatalogueFinish",
                                 {{"PartCatalogueId", Int(AParent)}, {"FinishCode", Text("CP")}});
         },
         "FK_PartCatalogueFinish_PartCatalogueId_PartCatalogue"},
        {"PartCatalogue", catalogue, "PartSeries",
         [](int64_t AParent) {
             return MakeShapeRow("PartSeries",
                                 {{"PartCatalogueId", Int(AParent)}, {"Description", Text("S")}});
         },
         "FK_PartSeries_PartCatalogueId_PartCatalogue"},
        {"GlassCatalogue", glassCatalogue, "GlassType",
         [](int64_t AParent) {
             return MakeShapeRow("GlassType",
                                 {{"GlassCatalogueId", Int(AParent)}, {"Description", Text("Clear")}});
         },
         "FK_GlassType_GlassCatalogueId_GlassCatalogue"},
        {"GlassCatalogue", glassCatalogue, "AccountGlassCatalogue",
         [this](int64_t AParent) {
             // AccountId is the writer's own, so that a refusal can only come from the catalogue
             // id.
             return MakeShapeRow("AccountGlassCatalogue",
                                 {{"AccountId", Int(AccountB)}, {"GlassCatalogueId", Int(AParent)}});
         },
         "FK_AccountGlassCatalogue_GlassCatalogueId_GlassCatalogue"},
        {"GlassType", MakeShapeRow("GlassType", {{"Description", Text("Tinted")}}), "GlassProduct",
         [glassB](int64_t AParent) {
             return MakeShapeRow("GlassProduct", {{"GlassCatalogueId", Int(glassB)},
                                                  {"GlassTypeId", Int(AParent)},
                                                  {"ItemCode", Text("T10")}});
         },
         "FK_GlassProduct_GlassTypeId_GlassType"},
        {"PriceListCost", priceList, "PriceListPriceSell",
         [](int64_t AParent) {
             return MakeShapeRow("PriceListPrice", {{"PriceListId", Int(AParent)}});
         },
         "FK_PriceListPrice_PriceListId_PriceList"},
        {"PriceListCost", priceList, "ContactPriceListCost",
         [](int64_t AParent) {
             // A ContactId of 0 stands for no parent and raises no conflict, which leaves
             // PriceListId as the reference under test.
             return MakeShapeRow("ContactPriceList", {{"ContactId", Int(0)}, {"PriceListId", Int(AParent)}});
         },
         "FK_ContactPriceList_PriceListId_PriceList"},
        {"PriceListCost", priceList, "PartCatalogue",
         [](int64_t AParent) {
             // PartCatalogue is the child here, through its price list, while in the first three
             // cases it is the parent.
             return MakeShapeRow("PartCatalogue",
                                 {{"Description", Text("Priced")}, {"RetailPriceListId", Int(AParent)}});
         },
         "FK_PartCatalogue_RetailPriceListId_PriceList"},
        {"PartMaster", part, "AccountPartMaster",
         [](int64_t AParent) {
             return MakeShapeRow("AccountPartMaster", {{"PartMasterId", Int(AParent)}});
         },
         "FK_AccountPartMaster_PartMasterId_PartMaster"},
        {"PartMaster", part, "QuoteSurcharge",
         [this](int64_t AParent) {
             return MakeShapeRow("QuoteSurcharge",
                                 {{"AccountId", Int(AccountB)}, {"PartMasterId", Int(AParent)}});
         },
         "FK_QuoteSurcharge_PartMasterId_PartMaster"},
        {"Email", MakeShapeRow("Email", {{"Subject", Text("Quote")}}), "EmailAttachment",
         [](int64_t AParent) {
             return MakeShapeRow("EmailAttachment", {{"EmailId", Int(AParent)}});
         },
         "FK_EmailAttachment_EmailId_Email"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.ChildTable);
        // The same parent row is stored for both accounts, so the two differ in owner and id but
        // not in the values given here.
        const int64_t parentA = Db().InsertRow(test.ParentTable, AccountA, test.ParentRow);
        const int64_t parentB = Db().InsertRow(test.ParentTable, AccountB, test.ParentRow);
        // An id no row of the parent's table has.
        const int64_t missing = parentB + 1000;
        // Taken anew in each round, because earlier cases may have filled the table: by the time
        // PartCatalogue is the child, the first three cases have already stored catalogues for
        // both accounts.
        const std::vector<TDARow> childrenA = Fetch(test.ChildTable, {}, TokenA);
        const std::vector<TDARow> childrenB = Fetch(test.ChildTable, {}, TokenB);

        std::string foreign;
        std::string unknown;
        EXPECT_FALSE(InsertOne(test.ChildTable, test.Child(parentA), TokenB, &foreign));
        EXPECT_FALSE(InsertOne(test.ChildTable, test.Child(missing), TokenB, &unknown));
        // The text names the parent's shape, not the server table: for a parent in PriceListCost
        // it ends with table "PriceList", column 'Id'.
        EXPECT_EQ(foreign, std::string("The INSERT statement conflicted with the FOREIGN KEY constraint \"") +
                               test.Reference + "\". The conflict occurred in table \"" +
                               FindServerTable(test.ParentTable)->Shape->Name + "\", column 'Id'.");
        // The refusal is the same word for word, so account B cannot learn from it that parentA
        // exists.
        EXPECT_EQ(unknown, foreign);
        EXPECT_EQ(Fetch(test.ChildTable, {}, TokenA), childrenA);
        EXPECT_EQ(Fetch(test.ChildTable, {}, TokenB), childrenB);

        // Under its own parent the row is stored, and it cannot be moved under theirs.
        std::string refusal;
        // The same row with only the parent id exchanged is accepted, which shows that the two
        // refusals were about the parent and not about some other field.
        const std::optional<TDARow> own = InsertOne(test.ChildTable, test.Child(parentB), TokenB, &refusal);
        ASSERT_TRUE(own) << refusal;
        const TDAShape& shape = *FindServerTable(test.ChildTable)->Shape;
        // Starts from the row as stored, with its assigned id, so that the update changes the
        // parent column and nothing else.
        TDARow underTheirs = *own;
        // Finds the child column through the constraint's name. The names are compared as
        // string_view, since comparing the char pointers would not compare the text.
        for (const TServerReference& reference : ServerReferences())
            if (std::string_view(reference.Name) == test.Reference)
                underTheirs.at(static_cast<size_t>(shape.Schema().IndexOf(reference.ChildColumn))) =
                    Int(parentA);
        // If no reference had the name in the case, underTheirs would still equal *own and the
        // update below would test nothing.
        ASSERT_NE(underTheirs, *own);
        TDADeltaResult moved = Update(Delta(test.ChildTable, {Modify(4, *own, underTheirs)}), TokenB);
        EXPECT_TRUE(moved.Refused);
        EXPECT_EQ(moved.RefusalText,
                  std::string("The UPDATE statement conflicted with the FOREIGN KEY constraint \"") +
                      test.Reference + "\". The conflict occurred in table \"" +
                      FindServerTable(test.ParentTable)->Shape->Name + "\", column 'Id'.");
        // The list from before plus the new row at its end. As *own still holds parentB, the
        // comparison also shows that the refused move changed nothing. It relies on a fetch
        // returning the newest row last.
        std::vector<TDARow> expectedB = childrenB;
        expectedB.push_back(*own);
        EXPECT_EQ(Fetch(test.ChildTable, {}, TokenB), expectedB);
        EXPECT_EQ(Fetch(test.ChildTable, {}, TokenA), childrenA);
    }
}

// Each row is inserted once by account A and twice by account B; only the last insert may be
// refused.
TEST_F(TIsolationTest, UniqueValuesArePerAccount) {
    // Rows without a parent (0) share every key column but the account's.
    struct TCase {
        const char* Table;
        TDARow Row;
        const char* Index;
    };
    // Both accounts send the same values, so only the account can keep their keys apart. The index
    // name is searched for as the start of the constraint's name and may be a prefix, as
    // IDX_GlassProduct_ is. Each table appears once; a second case for the same table would upset
    // the row counts at the end of the loop.
    const TCase cases[] = {
        {"PartMaster", MakeShapeRow("PartMaster", {{"PartCatalogueId", Int(0)}, {"ItemCode", Text("HW-1")}}),
         "IDX_PartMaster_CatalogueItemCode"},
        {"PartCatalogueCutout",
         MakeShapeRow("PartCatalogueCutout", {{"PartCatalogueId", Int(0)}, {"Description", Text("Notch")}}),
         "IDX_PartCatalogueCutout_Description"},
        {"PartCatalogueFinish",
         MakeShapeRow("PartCatalogueFinish", {{"PartCatalogueId", Int(0)}, {"FinishCode", Text("CP")}}),
         "IDX_PartCatalogueFinish_PartCatalogue"},
        {"GlassEdgeFinishType",
         MakeShapeRow("GlassEdgeFinishType",
                      {{"GlassCatalogueId", Int(0)}, {"Description", Text("Polished")}}),
         "IDX_GlassEdgeFinishType_Description"},
        {"GlassTreatment",
         MakeShapeRow("GlassTreatment", {{"GlassCatalogueId", Int(0)}, {"Description", Text("Coating")}}),
         "IDX_GlassTreatment_Description"},
        {"GlassType",
         MakeShapeRow("GlassType", {{"GlassCatalogueId", Int(0)}, {"Description", Text("Clear")}}),
         "IDX_GlassType_Id_Description"},
        {"GlassProduct",
         MakeShapeRow("GlassProduct", {{"GlassCatalogueId", Int(0)},
                                       {"GlassTypeId", Int(0)},
                                       {"GlassThicknessId", Int(0)},
                                       {"ItemCode", Text("CL10")}}),
         "IDX_GlassProduct_"},
        {"ContactPriceListCost",
         MakeShapeRow("ContactPriceList", {{"ContactId", Int(0)}, {"PriceListId", Int(0)}}),
         "IDX_ContactPriceList_ContactId_PriceListId"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Table);
        std::string refusal;
        // InsertOne takes the row by value, so test.Row stays unchanged for the two inserts that
        // follow.
        ASSERT_TRUE(InsertOne(test.Table, test.Row, TokenA, &refusal)) << refusal;
        // The other account's value neither blocks nor shows.
        ASSERT_TRUE(InsertOne(test.Table, test.Row, TokenB, &refusal)) << refusal;
        // The account's own duplicate is refused with the index the client maps.
        EXPECT_FALSE(InsertOne(test.Table, test.Row, TokenB, &refusal));
        // Checks that the text contains the constraint name but leaves open what follows it.
        EXPECT_NE(refusal.find(std::string("Violation of UNIQUE KEY constraint '") + test.Index),
                  std::string::npos)
            << refusal;
        // One row per account: account B's row does not show for account A, and the refused
        // duplicate was not stored.
        EXPECT_EQ(Fetch(test.Table, {}, TokenA).size(), 1u);
        EXPECT_EQ(Fetch(test.Table, {}, TokenB).size(), 1u);
    }
}

// Runs through all server tables that have an account parameter and compares the answer for
// account B's id with the answer for an id no account has, both asked with account A's token.
TEST_F(TIsolationTest, AnotherAccountsIdAnswersLikeAnUnknownOne) {
    // Account B gets a catalogue, a part and a note, so at least those tables hold rows that a
    // wrong answer could give away.
    const int64_t catalogueB = AddPartCatalogue(AccountB, "B");
    AddPart(AccountB, catalogueB, "B-1", "Hinge");
    Db().InsertRow("QuoteNotes", AccountB, MakeShapeRow("QuoteNotes", {{"Description", Text("B's")}}));
    const int64_t unknown = AccountB + 1000;
    int tables = 0;
    // The tables are taken from the server's own list, so a table added there with an account
    // parameter is tested without a change here.
    for (const TServerTable& table : ServerTables()) {
        for (const TServerParam& param : table.Params) {
            if (param.Kind != TServerParamKind::Account)
                continue;
            SCOPED_TRACE(table.Name);
            ++tables;
            // Uses the name as the table declares it, since the spelling varies, as in AccountID
            // and AccountId.
            const TRemoteAnswer other = CallGetData(table.Name, {Param(param.Name, Int(AccountB))}, TokenA);
            const TRemoteAnswer none = CallGetData(table.Name, {Param(param.Name, Int(unknown))}, TokenA);
            EXPECT_FALSE(other.IsException) << other.ExceptionMessage;
            EXPECT_EQ(other.IsException, none.IsException);
            EXPECT_EQ(other.ExceptionMessage, none.ExceptionMessage);
            // Compares the encoded results as a whole, so any difference in the answer would
            // count, not just one in the rows.
            EXPECT_EQ(other.Result, none.Result);
            // Result is decoded as table data only when the answer is not an exception, so a
            // failure above is reported without a decoding error on top.
            if (!other.IsException) {
                EXPECT_TRUE(DecodeTableData(other.Result).Rows.empty());
            }
        }
    }
    // Guards against a loop that finds few or no account parameters and would then pass without
    // having compared much.
    EXPECT_GT(tables, 20);
}

} // namespace
} // namespace vardell
