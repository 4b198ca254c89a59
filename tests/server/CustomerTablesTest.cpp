// The accounts' customers and the tables that name them: a "ContactId" must be a customer of
// the writer's account, the customer sell-list table serves one row per customer assignment,
// the customer-pricing tables serve only the customer's rows, and a part's account texts are
// the account's override row of the part.
#include "ServerFixture.h"

#include "server/BackendErrors.h"

#include <functional>
#include <optional>

namespace vardell {
namespace {

// Rows made through Db() bypass the data service and serve as the starting state, while InsertOne
// sends a delta as a client does and so meets the service's checks. Keep the two apart when adding
// a test: only the second can show a refusal.
class TCustomerTablesTest : public TServerTest {
protected:
    // The row is stored through the served table PriceListRetail but laid out by the shape
    // PriceList; the two names are not interchangeable. Returns the new row's id, which the tests
    // use as PriceListId.
    int64_t PriceList(int64_t AAccount, const char* AName, int64_t AType, int64_t ACatalogueType) {
        return Db().InsertRow("PriceListRetail", AAccount,
                              MakeShapeRow("PriceList", {{"ListName", Text(AName)},
                                                         {"PriceListTypeId", Int(AType)},
                                                         {"CatalogueTypeId", Int(ACatalogueType)}}));
    }

    // A customer assignment of AAccount (stored as the seed stores it: unchecked).
    int64_t Assignment(int64_t AAccount, int64_t AContact, int64_t APriceList, int64_t ACatalogueType,
                       const char* AListName = nullptr) {
        // Neither AContact nor APriceList is checked against AAccount, which lets a test assign
        // another account's list on purpose. Without AListName the column is stored as Null, not
        // as an empty text.
        return Db().InsertRow(
            "GlassCatalogueCustomerPriceLists", AAccount,
            MakeShapeRow("ContactPriceList", {{"ContactId", Int(AContact)},
                                              {"PriceListId", Int(APriceList)},
                                              {"CatalogueTypeId", Int(ACatalogueType)},
                                              {"AccountId", Int(AAccount)},
                                              {"ListName", AListName ? Text(AListName) : TDAValue::Null()}}));
    }

    // Gives no row both when the delta was refused and when the answer does not hold exactly one
    // row. ARefusal is written on either path, so it must point to a string, and each call
    // overwrites the last text.
    std::optional<TDARow> InsertOne(const std::string& ATable, TDARow ARow, const std::string& AToken,
                                    std::string* ARefusal) {
        TDADeltaResult result = Update(Delta(ATable, {Insert(1, std::move(ARow))}), AToken);
        *ARefusal = result.RefusalText;
        if (result.Refused || result.Rows.size() != 1)
            return std::nullopt;
        return result.Rows[0];
    }

    // Builds the full text expected for a refused reference. With "INSERT" and
    // "FK_PriceList_ContactId_Customer" it begins: The INSERT statement conflicted with the
    // FOREIGN KEY constraint "FK_PriceList_ContactId_Customer". Only the statement and the
    // constraint vary, as the table and column named at the end are the same in each case.
    static std::string Refusal(const char* AStatement, const char* AReference) {
        return std::string("The ") + AStatement + " statement conflicted with the FOREIGN KEY constraint \"" +
               AReference + "\". The conflict occurred in table \"Customer\", column 'Id'.";
    }
};

TEST_F(TCustomerTablesTest, AddCustomerStoresTheCustomerUnderItsAccount) {
    const int64_t first = Db().AddCustomer(AccountA, "Harbour Homes");
    const int64_t second = Db().AddCustomer(AccountB, "Hill Builders");
    EXPECT_GT(first, 0);
    // The second customer belongs to another account and still gets the higher id, so ids are not
    // counted separately for each account.
    EXPECT_GT(second, first);
    // Searches by id and name together and returns the account, so a wrong name, id or owner each
    // makes the comparison fail.
    EXPECT_EQ(Db().QueryInt("SELECT \"AccountId\" FROM \"Customer\" WHERE \"Id\" = " + std::to_string(first) +
                            " AND \"Name\" = 'Harbour Homes'"),
              AccountA);
    EXPECT_EQ(Db().QueryInt("SELECT \"AccountId\" FROM \"Customer\" WHERE \"Id\" = " +
                            std::to_string(second) + " AND \"Name\" = 'Hill Builders'"),
              AccountB);
    // The data service does not serve it.
    const TRemoteAnswer answer = CallGetData("Customer", {}, TokenA);
    // The refusal has to come back as an exception answer with this text; an empty table would
    // wrongly suggest that customers are served.
    EXPECT_TRUE(answer.IsException);
    EXPECT_EQ(answer.ExceptionMessage, "Unknown table 'Customer'.");
}

// Runs six contacts through three tables, first as an insert and then as an update, so that both
// ways of writing a ContactId are held to the same rule.
TEST_F(TCustomerTablesTest, AContactIdMustNameACustomerOfTheWritersAccount) {
    const int64_t mine = Db().AddCustomer(AccountA, "Mine");
    const int64_t mineToo = Db().AddCustomer(AccountA, "Mine too");
    const int64_t theirs = Db().AddCustomer(AccountB, "Theirs");
    // Lies well past the newest id, so that it names no customer of either account.
    const int64_t unknown = theirs + 1000;
    const int64_t list = PriceList(AccountA, "Sell", 3, 1);
    struct TTable {
        const char* Table;
        const char* Reference;
        std::function<TDARow(TDAValue)> Row;
    };
    // Each Row function fills in what its table needs and leaves only the contact open, so a
    // refusal can be put down to the contact. The functions capture locals by reference and must
    // not outlive this test.
    const std::vector<TTable> tables = {
        {"PriceListPriceSell", "FK_PriceListPrice_ContactId_Customer",
         [&](TDAValue AContact) {
             return MakeShapeRow("PriceListPrice", {{"PriceListId", Int(list)},
                                                    {"DataID", Int(7)},
                                                    {"DataTypeId", Int(25)},
                                                    {"PriceValue", TDAValue::Float(12.5)},
                                                    {"ContactId", AContact}});
         }},
        // A list of its own for each row: a customer has one assignment per list.
        {"GlassCatalogueCustomerPriceLists", "FK_ContactPriceList_ContactId_Customer",
         [&](TDAValue AContact) {
             // Calling this function also stores a price list. That does not disturb the
             // comparisons before and after a refusal, because they read the assignments and not
             // the lists.
             return MakeShapeRow("ContactPriceList", {{"PriceListId", Int(PriceList(AccountA, "Sell", 3, 1))},
                                                      {"ContactId", AContact}});
         }},
        {"PriceListRetail", "FK_PriceList_ContactId_Customer",
         [&](TDAValue AContact) {
             return MakeShapeRow("PriceList", {{"ListName", Text("Own list")}, {"ContactId", AContact}});
         }},
    };
    struct TContact {
        const char* Name;
        TDAValue Contact;
        bool Accepted;
    };
    // Only a positive id is treated as a reference here. Null, 0 and -1 name nobody and are stored
    // as given, while a positive id must be found among the writer's own customers.
    const TContact contacts[] = {
        {"own customer", Int(mine), true},
        {"another account's customer", Int(theirs), false},
        {"no such customer", Int(unknown), false},
        {"Null", TDAValue::Null(), true},
        {"zero", Int(0), true},
        {"negative", Int(-1), true},
    };
    for (const TTable& table : tables) {
        // Fields are looked up by the name of the row's shape, which can differ from the served
        // table's name, as with PriceListRetail and PriceList.
        const std::string storage = FindServerTable(table.Table)->Shape->Name;
        for (const TContact& contact : contacts) {
            SCOPED_TRACE(std::string(table.Table) + ", " + contact.Name);
            const std::vector<TDARow> before = Fetch(table.Table);

            // Insert.
            std::string refusal;
            const std::optional<TDARow> inserted =
                InsertOne(table.Table, table.Row(contact.Contact), TokenA, &refusal);
            EXPECT_EQ(inserted.has_value(), contact.Accepted) << refusal;
            if (!contact.Accepted) {
                EXPECT_EQ(refusal, Refusal("INSERT", table.Reference));
                // A refused insert must leave the table exactly as fetched at the start of the
                // case.
                EXPECT_EQ(Fetch(table.Table), before);
            }

            // Update: a stored row of the own customer is moved to the contact.
            const std::optional<TDARow> own =
                InsertOne(table.Table, table.Row(Int(mineToo)), TokenA, &refusal);
            // The row starts with mineToo and not mine; otherwise the "own customer" case would
            // change nothing. The assertion stops the test before an empty result is dereferenced
            // below.
            ASSERT_TRUE(own) << refusal;
            const std::vector<TDARow> stored = Fetch(table.Table);
            TDARow moved = *own;
            // The position is taken from the schema because ContactId stands at a different place
            // in different shapes.
            moved.at(static_cast<size_t>(FindDAShape(storage)->Schema().IndexOf("ContactId"))) =
                contact.Contact;
            const TDADeltaResult result = Update(Delta(table.Table, {Modify(3, *own, moved)}));
            EXPECT_EQ(!result.Refused, contact.Accepted) << result.RefusalText;
            if (contact.Accepted) {
                ASSERT_EQ(result.Rows.size(), 1u);
                EXPECT_EQ(FieldOf(storage, result.Rows[0], "ContactId"), contact.Contact);
            } else {
                // The 3 is the record id given to Modify above, so the refusal is tied to the
                // change that caused it.
                EXPECT_EQ(result.RefusedRecId, 3);
                EXPECT_EQ(result.RefusalText, Refusal("UPDATE", table.Reference));
                EXPECT_EQ(Fetch(table.Table), stored);
            }
        }
    }
    // Account B writes its own customer, not account A's.
    std::string refusal;
    // Uses the third table because its row names no price list. The other two refer to lists of
    // account A, which would bring a second cross-account reference into a check meant for the
    // contact alone.
    EXPECT_TRUE(InsertOne("PriceListRetail", tables[2].Row(Int(theirs)), TokenB, &refusal)) << refusal;
    EXPECT_FALSE(InsertOne("PriceListRetail", tables[2].Row(Int(mine)), TokenB, &refusal));
    EXPECT_EQ(refusal, Refusal("INSERT", "FK_PriceList_ContactId_Customer"));
}

// Harbour and Hill share one glass list, yet each must get a row of its own. Harbour's part
// assignment is a separate row again, found under catalogue type 2 and not under 1.
TEST_F(TCustomerTablesTest, ContactSellPriceListServesOneRowPerCustomerAssignment) {
    const int64_t glassSell = PriceList(AccountA, "Glass sell", 3, 1);
    const int64_t partSell = PriceList(AccountA, "Part sell", 3, 2);
    const int64_t theirList = PriceList(AccountB, "Their sell", 3, 1);
    const int64_t harbour = Db().AddCustomer(AccountA, "Harbour");
    const int64_t hill = Db().AddCustomer(AccountA, "Hill");
    const int64_t bay = Db().AddCustomer(AccountB, "Bay");
    // The assignment's own list name is not the list's: the list's is served.
    const int64_t harbourGlass = Assignment(AccountA, harbour, glassSell, 1, "Stale name");
    const int64_t hillGlass = Assignment(AccountA, hill, glassSell, 1);
    const int64_t harbourPart = Assignment(AccountA, harbour, partSell, 2);
    // An assignment that names another account's list gets no name from it.
    const int64_t hillForeign = Assignment(AccountA, hill, theirList, 1);
    const int64_t bayGlass = Assignment(AccountB, bay, theirList, 1);

    // Builds the expected row: the Id is the assignment's and not the price list's, while the name
    // comes from the list. An editor who mixes up the two ids would break the link from a served
    // row back to its assignment.
    auto served = [](int64_t AId, int64_t AAccount, TDAValue AName, int64_t ACatalogueType,
                     int64_t AContact) {
        return MakeShapeRow("PriceList", {{"Id", Int(AId)},
                                          {"AccountId", Int(AAccount)},
                                          {"ListName", std::move(AName)},
                                          {"PriceListTypeId", Int(3)},
                                          {"CatalogueTypeId", Int(ACatalogueType)},
                                          {"ContactId", Int(AContact)}});
    };
    struct TCase {
        const char* Name;
        std::vector<TDAParamValue> Params;
        bool OfB;
        std::vector<TDARow> Expected;
    };
    // Naming account B with account A's token gives no rows instead of B's. A catalogue type
    // passed as Null matches nothing, whereas leaving the parameter out, as the last check does,
    // lifts the filter and gives all four assignments of account A.
    const TCase cases[] = {
        {"glass",
         {Param("AccountId", Int(AccountA)), Param("CatalogueTypeId", Int(1))},
         false,
         {served(harbourGlass, AccountA, Text("Glass sell"), 1, harbour),
          served(hillGlass, AccountA, Text("Glass sell"), 1, hill),
          served(hillForeign, AccountA, TDAValue::Null(), 1, hill)}},
        {"part",
         {Param("AccountId", Int(AccountA)), Param("CatalogueTypeId", Int(2))},
         false,
         {served(harbourPart, AccountA, Text("Part sell"), 2, harbour)}},
        {"no catalogue type", {Param("CatalogueTypeId", TDAValue::Null())}, false, {}},
        {"another account", {Param("AccountId", Int(AccountB)), Param("CatalogueTypeId", Int(1))}, false, {}},
        {"account B",
         {Param("CatalogueTypeId", Int(1))},
         true,
         {served(bayGlass, AccountB, Text("Their sell"), 1, bay)}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Whole rows are compared in order, so the expected lists must follow the order in which
        // the assignments were stored.
        EXPECT_EQ(Fetch("ContactSellPriceList", test.Params, test.OfB ? TokenB : TokenA), test.Expected);
    }
    // Without a catalogue type: every assignment of the account, none of its price lists.
    EXPECT_EQ(Fetch("ContactSellPriceList").size(), 4u);
}

// Insert, update and delete are sent as three separate deltas, so each kind of change has to be
// refused in its own right and not merely because another one in the same delta was.
TEST_F(TCustomerTablesTest, ContactSellPriceListIsReadOnly) {
    const int64_t list = PriceList(AccountA, "Glass sell", 3, 1);
    const int64_t customer = Db().AddCustomer(AccountA, "Harbour");
    Assignment(AccountA, customer, list, 1);
    const std::vector<TDARow> rows = Fetch("ContactSellPriceList", {Param("CatalogueTypeId", Int(1))});
    ASSERT_EQ(rows.size(), 1u);
    TDARow renamed = rows[0];
    renamed.at(2) = Text("Renamed");
    const TDAChange changes[] = {
        Insert(1, MakeShapeRow("PriceList", {{"ListName", Text("New")}, {"ContactId", Int(customer)}})),
        Modify(2, rows[0], renamed),
        Remove(3, rows[0]),
    };
    for (const TDAChange& change : changes) {
        SCOPED_TRACE(change.RecId);
        const TDADeltaResult result = Update(Delta("ContactSellPriceList", {change}));
        EXPECT_TRUE(result.Refused);
        // RecId differs for each change (1, 2 and 3), so an answer that blamed a fixed record
        // would be noticed.
        EXPECT_EQ(result.RefusedRecId, change.RecId);
        EXPECT_EQ(result.RefusalText, "The table 'ContactSellPriceList' is read-only.");
    }
    // Checks the two stored tables behind the served one: a refused insert must add neither a
    // price list nor an assignment, and a refused delete must remove neither.
    EXPECT_EQ(Count("PriceList"), 1);
    EXPECT_EQ(Count("ContactPriceList"), 1);
    EXPECT_EQ(Fetch("ContactSellPriceList", {Param("CatalogueTypeId", Int(1))}), rows);
    // Takes the third column of the only assignment, which must still hold the id of the original
    // list.
    EXPECT_EQ(Fetch("GlassCatalogueCustomerPriceLists").at(0).at(2), Int(list));
    // Nor does the seed store rows through it.
    EXPECT_THROW(Db().InsertRow("ContactSellPriceList", AccountA, MakeShapeRow("PriceList", {})),
                 EDataServiceError);
}

// One list holds prices for Harbour, for Hill and for no customer, in two catalogue types. Each
// pricing table must pick out a single customer's rows of its own catalogue type.
TEST_F(TCustomerTablesTest, CustomerPricingTablesServeOnlyTheCustomersRows) {
    const int64_t list = PriceList(AccountA, "Customer prices", 3, 1);
    const int64_t harbour = Db().AddCustomer(AccountA, "Harbour");
    const int64_t hill = Db().AddCustomer(AccountA, "Hill");
    // List and DataID are the same for all five prices, so only the catalogue type, with the data
    // type that goes with it, and the customer tell them apart.
    auto price = [&](int64_t ACatalogueType, TDAValue AContact) {
        return Db().InsertRow(
            "PriceListPriceSell", AccountA,
            MakeShapeRow("PriceListPrice", {{"PriceListId", Int(list)},
                                            {"DataID", Int(7)},
                                            {"DataTypeId", Int(ACatalogueType == 1 ? 12 : 25)},
                                            {"CatalogueTypeId", Int(ACatalogueType)},
                                            {"ContactId", std::move(AContact)}}));
    };
    const int64_t harbourGlass = price(1, Int(harbour));
    const int64_t hillGlass = price(1, Int(hill));
    // The returned id is dropped on purpose: a price without a customer belongs in none of the
    // expected lists.
    price(1, TDAValue::Null());
    const int64_t harbourPart = price(2, Int(harbour));
    price(2, TDAValue::Null());
    struct TCase {
        const char* Name;
        const char* Table;
        TDAValue Contact;
        std::vector<int64_t> Expected;
    };
    // Asking with a Null contact must not find the prices whose ContactId is Null; as in an SQL
    // comparison, Null does not match Null. Hill has no part price, so that case must be empty
    // although Harbour's price is in the same list.
    const TCase cases[] = {
        {"glass, Harbour", "GlassCatalogueCustomerPricing", Int(harbour), {harbourGlass}},
        {"glass, Hill", "GlassCatalogueCustomerPricing", Int(hill), {hillGlass}},
        {"glass, no customer", "GlassCatalogueCustomerPricing", TDAValue::Null(), {}},
        {"part, Harbour", "PartCatalogueCustomerPricing", Int(harbour), {harbourPart}},
        {"part, Hill", "PartCatalogueCustomerPricing", Int(hill), {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::vector<int64_t> ids;
        for (const TDARow& row :
             Fetch(test.Table, {Param("ContactId", test.Contact), Param("PriceListId", Int(list))}))
            ids.push_back(FieldOf(test.Table, row, "Id").AsInteger());
        EXPECT_EQ(ids, test.Expected);
    }
    // Another account sees none of them.
    EXPECT_TRUE(Fetch("GlassCatalogueCustomerPricing",
                      {Param("ContactId", Int(harbour)), Param("PriceListId", Int(list))}, TokenB)
                    .empty());
}

// Adds the override rows that hold an account's own texts for a part, and the means to tell a text
// served from such a row from one left in the part row itself.
class TPartOverrideTest : public TCustomerTablesTest {
protected:
    // The part need not belong to AAccount, which lets a test give account B an override of
    // account A's part.
    int64_t Override(int64_t AAccount, int64_t APart, const char* AProperties, const char* ANotes) {
        return Db().InsertRow("AccountPartMaster", AAccount,
                              MakeShapeRow("AccountPartMaster", {{"AccountId", Int(AAccount)},
                                                                 {"PartMasterId", Int(APart)},
                                                                 {"Properties", Text(AProperties)},
                                                                 {"Notes", Text(ANotes)}}));
    }
    // Searches the rows fetched with the default token. If the part is missing, the failure is
    // recorded and an empty row returned, so the caller goes on and must not count on its fields.
    TDARow PartRow(int64_t AId) {
        for (const TDARow& row : Fetch("PartMaster"))
            if (FieldOf("PartMaster", row, "Id") == Int(AId))
                return row;
        ADD_FAILURE() << "no part " << AId;
        return {};
    }
    // The part row's own columns of the two account texts, as stored.
    int64_t StoredTexts() {
        // Counts over the parts of all accounts, as there is no account filter. A result of 0
        // means that neither column is filled in any part row.
        return Db().QueryInt(R"(SELECT count(*) FROM "PartMaster" WHERE "AccountProperties" IS NOT NULL
                                    OR "AccountNotes" IS NOT NULL)");
    }
};

TEST_F(TPartOverrideTest, AccountTextsAreServedFromTheAccountsOverrideRow) {
    const int64_t catalogueA = AddPartCatalogue(AccountA, "A");
    const int64_t catalogueB = AddPartCatalogue(AccountB, "B");
    const int64_t overridden = AddPart(AccountA, catalogueA, "A-1", "Hinge");
    const int64_t plain = AddPart(AccountA, catalogueA, "A-2", "Clamp");
    const int64_t theirs = AddPart(AccountB, catalogueB, "B-1", "Pivot");
    Override(AccountA, overridden, "<Properties A/>", "Notes of A");
    // Account B's override rows, one naming account A's part: never served to account A.
    Override(AccountB, plain, "<Properties B/>", "Notes of B");
    Override(AccountB, theirs, "<Their properties/>", "Their notes");
    // Texts left in the part row's own columns are not the account's.
    Db().Execute(R"(UPDATE "PartMaster" SET "AccountProperties" = 'stale', "AccountNotes" = 'stale')");

    struct TCase {
        int64_t Part;
        bool OfB;
        TDAValue Properties;
        TDAValue Notes;
    };
    // The plain part has an override only from account B and "stale" in its own columns, so
    // account A must see Null for both texts: neither source may fill the gap.
    const TCase cases[] = {
        {overridden, false, Text("<Properties A/>"), Text("Notes of A")},
        {plain, false, TDAValue::Null(), TDAValue::Null()},
        {theirs, true, Text("<Their properties/>"), Text("Their notes")},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Part);
        std::optional<TDARow> found;
        for (const TDARow& row : Fetch("PartMaster", {}, test.OfB ? TokenB : TokenA))
            if (FieldOf("PartMaster", row, "Id") == Int(test.Part))
                found = row;
        // Stops here if the part was not served, because the checks below dereference the row.
        ASSERT_TRUE(found);
        EXPECT_EQ(FieldOf("PartMaster", *found, "AccountProperties"), test.Properties);
        EXPECT_EQ(FieldOf("PartMaster", *found, "AccountNotes"), test.Notes);
        // The override's Properties are served as AccountProperties; the part's own Properties
        // column must stay Null and not pick them up.
        EXPECT_EQ(FieldOf("PartMaster", *found, "Properties"), TDAValue::Null());
    }
    // The read straight from the database serves the same.
    const std::vector<TDARow> direct = Db().ReadRows("PartMaster", AccountA);
    EXPECT_EQ(direct, Fetch("PartMaster"));
}

// A client sends the account texts along with the part's other fields. They must be ignored on
// insert and on update, without an error and without touching the override row.
TEST_F(TPartOverrideTest, PartWritesLeaveTheAccountTextsAlone) {
    const int64_t catalogue = AddPartCatalogue(AccountA, "A");
    std::string refusal;
    const std::optional<TDARow> inserted =
        InsertOne("PartMaster",
                  MakeShapeRow("PartMaster", {{"PartCatalogueId", Int(catalogue)},
                                              {"ItemCode", Text("A-1")},
                                              {"Description", Text("Hinge")},
                                              {"AccountProperties", Text("<Written by the client/>")},
                                              {"AccountNotes", Text("Client notes")}}),
                  TokenA, &refusal);
    ASSERT_TRUE(inserted) << refusal;
    // No override exists yet, so the answer must show Null and not echo the text the client has
    // just sent.
    EXPECT_EQ(FieldOf("PartMaster", *inserted, "AccountProperties"), TDAValue::Null());
    EXPECT_EQ(FieldOf("PartMaster", *inserted, "AccountNotes"), TDAValue::Null());
    // The sent texts must land nowhere: not in the part row's columns, and not in an override row
    // created on the side.
    EXPECT_EQ(StoredTexts(), 0);
    EXPECT_EQ(Count("AccountPartMaster"), 0);

    const int64_t part = FieldOf("PartMaster", *inserted, "Id").AsInteger();
    Override(AccountA, part, "<Override/>", "Override notes");
    // Fetched after the override is stored, so the old row carries the override's texts, as it
    // would for a client that has just read the part.
    const TDARow old = PartRow(part);
    TDARow changed = old;
    // Columns are set by position here, 4 being the Description read back below. If the shape's
    // columns move, these numbers must move with them.
    changed.at(4) = Text("Hinge, heavy");
    changed.at(9) = Text("<Changed by the client/>");
    changed.at(10) = TDAValue::Null();
    const TDADeltaResult result = Update(Delta("PartMaster", {Modify(2, old, changed)}));
    ASSERT_FALSE(result.Refused) << result.RefusalText;
    ASSERT_EQ(result.Rows.size(), 1u);
    EXPECT_EQ(FieldOf("PartMaster", result.Rows[0], "Description"), Text("Hinge, heavy"));
    // One text was sent changed and the other as Null, yet the answer must give both from the
    // override row.
    EXPECT_EQ(FieldOf("PartMaster", result.Rows[0], "AccountProperties"), Text("<Override/>"));
    EXPECT_EQ(FieldOf("PartMaster", result.Rows[0], "AccountNotes"), Text("Override notes"));
    // The row answered by the update must equal the one fetched afterwards, so a client can keep
    // the answer without reading again.
    EXPECT_EQ(PartRow(part), result.Rows[0]);
    EXPECT_EQ(StoredTexts(), 0);
    // Reads the override table itself, since the served part alone could not show a second
    // override row or a changed one.
    const std::vector<TDARow> overrides = Fetch("AccountPartMaster");
    ASSERT_EQ(overrides.size(), 1u);
    EXPECT_EQ(FieldOf("AccountPartMaster", overrides[0], "Properties"), Text("<Override/>"));
    EXPECT_EQ(FieldOf("AccountPartMaster", overrides[0], "Notes"), Text("Override notes"));
}

} // namespace
} // namespace vardell
