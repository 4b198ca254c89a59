// UpdateData: storing inserts, updates and deletes, the refusals (unique indexes, references,
// rows of other accounts, SQLite's own failures) that store nothing, and the schema check.
#include "ServerFixture.h"

#include "core/Types.h"

namespace vardell {
namespace {

// Runs deltas through UpdateData as a client would and judges both halves of the outcome: the
// TDADeltaResult that comes back, and what the tables hold afterwards. A delta carries a list of
// changes, each under a RecId the test picks, and a refusal names the RecId it stopped at. Fetch
// reads back as the account of a token, account A unless told otherwise, while Count looks at a
// table as a whole. The tests share the one catalogue made in SetUp, so counts of PartCatalogue
// start at 1.
class TUpdateDataTest : public TServerTest {
protected:
    // Id of account A's part catalogue, set anew by SetUp. The rows Part builds point at it, so
    // two of them with the same item code collide.
    int64_t Catalogue = 0;

    void SetUp() override {
        // The base goes first: the catalogue is added under AccountA, which this class does not
        // set itself.
        TServerTest::SetUp();
        Catalogue = AddPartCatalogue(AccountA, "Hardware");
    }

    // Builds a whole PartMaster row, so that a test can compare rows field by field with what the
    // server answers. Without AId the Id is null, as for a row not stored yet; an update or delete
    // must pass the stored id.
    TDARow Part(const char* AItemCode, const char* ADescription, TDAValue AId = TDAValue::Null()) {
        return MakeShapeRow("PartMaster", {{"Id", AId},
                                           {"PartCatalogueId", Int(Catalogue)},
                                           {"PartType", Int(1)},
                                           {"ItemCode", Text(AItemCode)},
                                           {"Description", Text(ADescription)},
                                           {"IsActive", TDAValue::Boolean(true)},
                                           {"Reserved13", TDAValue::Float(2.5)}});
    }
};

TEST_F(TUpdateDataTest, InsertUpdateDeleteAreStoredAndAnswered) {
    // One new row comes with a null Id and one with a negative Id of the client's own. Both must
    // get a positive id from the server, so -5 must not be stored.
    TDADeltaResult inserted =
        Update(Delta("PartMaster", {Insert(1, Part("P-1", "One")), Insert(2, Part("P-2", "Two", Int(-5)))}));
    ASSERT_FALSE(inserted.Refused) << inserted.RefusalText;
    ASSERT_EQ(inserted.Rows.size(), 2u);
    const int64_t id1 = FieldOf("PartMaster", inserted.Rows[0], "Id").AsInteger();
    const int64_t id2 = FieldOf("PartMaster", inserted.Rows[1], "Id").AsInteger();
    EXPECT_GT(id1, 0);
    EXPECT_GT(id2, id1);
    // The answered row is the sent one with just the Id filled in. Here it also serves as the old
    // row of the update below.
    TDARow expected1 = Part("P-1", "One", Int(id1));
    EXPECT_EQ(inserted.Rows[0], expected1);
    EXPECT_EQ(Fetch("PartMaster"), (std::vector<TDARow>{expected1, Part("P-2", "Two", Int(id2))}));
    // The rows are account A's: account B sees none of them.
    EXPECT_TRUE(Fetch("PartMaster", {}, TokenB).empty());

    TDARow changed = Part("P-1", "One, renamed", Int(id1));
    TDADeltaResult updated = Update(Delta("PartMaster", {Modify(3, expected1, changed)}));
    ASSERT_FALSE(updated.Refused) << updated.RefusalText;
    EXPECT_EQ(updated.Rows, std::vector<TDARow>{changed});

    TDADeltaResult deleted = Update(Delta("PartMaster", {Remove(4, Part("P-2", "Two", Int(id2)))}));
    ASSERT_FALSE(deleted.Refused) << deleted.RefusalText;
    // A delete is answered with an empty row in its place, not with an empty list.
    EXPECT_EQ(deleted.Rows, std::vector<TDARow>{TDARow{}});
    EXPECT_EQ(Fetch("PartMaster"), std::vector<TDARow>{changed});
}

TEST_F(TUpdateDataTest, CalculatedFieldsAreNotStoredAndFixedValuesFillNulls) {
    // IsStandard is sent as true on purpose: it must come back null, which shows that the client's
    // value was dropped rather than stored.
    TDARow type = MakeShapeRow("GlassType", {{"GlassCatalogueId", Int(AddGlassCatalogue(AccountA, "Glass"))},
                                             {"Description", Text("Clear")},
                                             {"IsStandard", TDAValue::Boolean(true)}});
    TDADeltaResult result = Update(Delta("GlassType", {Insert(1, type)}));
    ASSERT_FALSE(result.Refused) << result.RefusalText;
    EXPECT_TRUE(FieldOf("GlassType", result.Rows.at(0), "IsStandard").IsNull());

    // The table named in the delta differs from the row's shape, PriceList. The row gives only
    // ListName, so the type ids checked below can only come from the server.
    TDADeltaResult list = Update(Delta("GlassCatalogueCustomerSellPriceLists",
                                       {Insert(1, MakeShapeRow("PriceList", {{"ListName", Text("Sell")}}))}));
    ASSERT_FALSE(list.Refused) << list.RefusalText;
    EXPECT_EQ(FieldOf("PriceList", list.Rows.at(0), "PriceListTypeId"), Int(3));
    EXPECT_EQ(FieldOf("PriceList", list.Rows.at(0), "CatalogueTypeId"), Int(1));
    EXPECT_EQ(Fetch("GlassCatalogueCustomerSellPriceLists").size(), 1u);
    // The part catalogue's list table does not show the row, although it too holds sell price
    // lists for customers.
    EXPECT_TRUE(Fetch("PartCatalogueCustomerSellPriceLists").empty());
}

TEST_F(TUpdateDataTest, DuplicateItemCodeIsRefusedAndNothingIsStored) {
    AddPart(AccountA, Catalogue, "DUP", "Existing");
    const int64_t before = Count("PartMaster");
    // The good insert stands before the bad one. If changes were kept one by one, FRESH would stay
    // behind and the count would go from 1 to 2.
    TDADeltaResult result =
        Update(Delta("PartMaster", {Insert(11, Part("FRESH", "Fine")), Insert(12, Part("DUP", "Again"))}));
    EXPECT_TRUE(result.Refused);
    // RefusedRecId is the number the test gave the change, 12, not its position in the delta.
    EXPECT_EQ(result.RefusedRecId, 12);
    EXPECT_EQ(result.RefusalText,
              "Violation of UNIQUE KEY constraint 'IDX_PartMaster_CatalogueItemCode'. Cannot "
              "insert duplicate key in object 'PartMaster'.");
    EXPECT_TRUE(result.Rows.empty());
    EXPECT_EQ(Count("PartMaster"), before);
}

TEST_F(TUpdateDataTest, UniqueIndexesAreNamedInTheirRefusals) {
    const int64_t glass = AddGlassCatalogue(AccountA, "Glass");
    const int64_t priceList =
        Db().InsertRow("PriceListCost", AccountA, MakeShapeRow("PriceList", {{"ListName", Text("Cost")}}));
    // Table is the name the delta is sent to, and Row may have a shape of another name, as
    // ContactPriceListCost has. Index is the unique index that a second copy of Row must run into.
    struct TCase {
        const char* Table;
        TDARow Row;
        const char* Index;
    };
    const TCase cases[] = {
        {"PartCatalogueCutout",
         MakeShapeRow("PartCatalogueCutout",
                      {{"PartCatalogueId", Int(Catalogue)}, {"Description", Text("Notch")}}),
         "IDX_PartCatalogueCutout_Description"},
        {"PartCatalogueFinish",
         MakeShapeRow("PartCatalogueFinish",
                      {{"PartCatalogueId", Int(Catalogue)}, {"FinishCode", Text("CP")}}),
         "IDX_PartCatalogueFinish_PartCatalogue"},
        {"GlassEdgeFinishType",
         MakeShapeRow("GlassEdgeFinishType",
                      {{"GlassCatalogueId", Int(glass)}, {"Description", Text("Polished")}}),
         "IDX_GlassEdgeFinishType_Description"},
        {"GlassTreatment",
         MakeShapeRow("GlassTreatment", {{"GlassCatalogueId", Int(glass)}, {"Description", Text("Coating")}}),
         "IDX_GlassTreatment_Description"},
        {"GlassType",
         MakeShapeRow("GlassType", {{"GlassCatalogueId", Int(glass)}, {"Description", Text("Clear")}}),
         "IDX_GlassType_Id_Description"},
        {"ContactPriceListCost",
         MakeShapeRow("ContactPriceList",
                      {{"ContactId", Int(Db().AddCustomer(AccountA, "C"))}, {"PriceListId", Int(priceList)}}),
         "IDX_ContactPriceList_ContactId_PriceListId"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Table);
        // The first copy must be accepted, or the refusal of the second would prove nothing about
        // duplicates.
        ASSERT_FALSE(Update(Delta(test.Table, {Insert(1, test.Row)})).Refused);
        TDADeltaResult again = Update(Delta(test.Table, {Insert(2, test.Row)}));
        EXPECT_TRUE(again.Refused);
        EXPECT_EQ(again.RefusedRecId, 2);
        // The name is looked for with its quotes, so a longer index name that merely contains it
        // does not pass.
        EXPECT_NE(again.RefusalText.find(std::string("'") + test.Index + "'"), std::string::npos)
            << again.RefusalText;
        EXPECT_EQ(Fetch(test.Table).size(), 1u);
    }
    // A glass product is unique by its type and thickness, and by its item code.
    auto glassType = [&](const char* ADescription) {
        // Types are put straight into the database. Their descriptions must differ from each other
        // and from the "Clear" that the loop above stored in the same glass catalogue.
        return Db().InsertRow("GlassType", AccountA,
                              MakeShapeRow("GlassType", {{"GlassCatalogueId", Int(glass)},
                                                         {"Description", Text(ADescription)}}));
    };
    const int64_t typeOne = glassType("Low iron");
    const int64_t typeThree = glassType("Tinted");
    // The thickness is fixed at 2, so the type and the code alone decide which index a product
    // hits.
    auto product = [&](int64_t AType, const char* ACode) {
        return MakeShapeRow("GlassProduct", {{"GlassCatalogueId", Int(glass)},
                                             {"GlassTypeId", Int(AType)},
                                             {"GlassThicknessId", Int(2)},
                                             {"ItemCode", Text(ACode)}});
    };
    ASSERT_FALSE(Update(Delta("GlassProduct", {Insert(1, product(typeOne, "CL10"))})).Refused);
    // Same type and thickness but a new code, so only the catalogue index can refuse it. The next
    // insert turns this round: a new type with the old code.
    TDADeltaResult sameProduct = Update(Delta("GlassProduct", {Insert(2, product(typeOne, "CL10-B"))}));
    EXPECT_NE(sameProduct.RefusalText.find("'IDX_GlassProduct_Catalogue'"), std::string::npos)
        << sameProduct.RefusalText;
    TDADeltaResult sameCode = Update(Delta("GlassProduct", {Insert(3, product(typeThree, "CL10"))}));
    EXPECT_NE(sameCode.RefusalText.find("'IDX_GlassProduct_ItemCode'"), std::string::npos)
        << sameCode.RefusalText;
    EXPECT_EQ(Fetch("GlassProduct").size(), 1u);
}

TEST_F(TUpdateDataTest, DeleteOfAReferencedRowIsRefusedWithTheReferenceName) {
    AddPart(AccountA, Catalogue, "P-1", "One");
    // The row is fetched whole because a delete carries the old values. It can be used again
    // further down, since the refused delete leaves it as it was.
    TDARow catalogue = Fetch("PartCatalogue").at(0);
    TDADeltaResult result = Update(Delta("PartCatalogue", {Remove(7, catalogue)}));
    EXPECT_TRUE(result.Refused);
    EXPECT_EQ(result.RefusedRecId, 7);
    EXPECT_EQ(
        result.RefusalText,
        "The DELETE statement conflicted with the REFERENCE constraint "
        "\"FK_PartMaster_PartCatalogueId_PartCatalogue\". The conflict occurred in table \"PartMaster\", "
        "column 'PartCatalogueId'.");
    EXPECT_EQ(Count("PartCatalogue"), 1);
    EXPECT_EQ(Count("PartMaster"), 1);

    // Once the part is gone, the catalogue can go.
    ASSERT_FALSE(Update(Delta("PartMaster", {Remove(1, Fetch("PartMaster").at(0))})).Refused);
    EXPECT_FALSE(Update(Delta("PartCatalogue", {Remove(2, catalogue)})).Refused);
    EXPECT_EQ(Count("PartCatalogue"), 0);
}

TEST_F(TUpdateDataTest, RowsOfAnotherAccountCannotBeChanged) {
    const int64_t theirs = AddPart(AccountB, Catalogue, "B-1", "Bob's");
    TDARow old = Part("B-1", "Bob's", Int(theirs));
    // A snapshot of account B's rows, compared whole after each attempt, so a change to any field
    // would show.
    const std::vector<TDARow> stored = Fetch("PartMaster", {}, TokenB);
    struct TCase {
        const char* Name;
        TDAChange Change;
    };
    const TCase cases[] = {
        {"update", Modify(5, old, Part("B-1", "Taken over", Int(theirs)))},
        {"delete", Remove(5, old)},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Sent with account A's token, though the row and its id are account B's.
        TDADeltaResult result = Update(Delta("PartMaster", {test.Change}), TokenA);
        EXPECT_TRUE(result.Refused);
        EXPECT_EQ(result.RefusedRecId, 5);
        // The text is that of a row changed or gone, and says nothing of another account owning
        // it.
        EXPECT_EQ(result.RefusalText, "The row was changed or deleted by another user.");
        EXPECT_EQ(Fetch("PartMaster", {}, TokenB), stored);
    }
    // An insert that names their id gets an id of its own and leaves their row alone.
    TDADeltaResult insert =
        Update(Delta("PartMaster", {Insert(6, Part("A-1", "Mine", Int(theirs)))}), TokenA);
    ASSERT_FALSE(insert.Refused);
    ASSERT_EQ(insert.Rows.size(), 1u);
    // Id is the first field of a PartMaster row, hence index 0.
    EXPECT_NE(insert.Rows[0][0].AsInteger(), theirs);
    EXPECT_EQ(Fetch("PartMaster", {}, TokenB), stored);
    EXPECT_EQ(Fetch("PartMaster", {}, TokenA).size(), 1u);
}

TEST_F(TUpdateDataTest, IdsOfDeletedRowsAreNeverGivenAgain) {
    TDADeltaResult first = Update(Delta("PartMaster", {Insert(1, Part("A-1", "First"))}));
    ASSERT_FALSE(first.Refused);
    const TDARow stored = first.Rows.at(0);
    ASSERT_FALSE(Update(Delta("PartMaster", {Remove(2, stored)})).Refused);
    TDADeltaResult second = Update(Delta("PartMaster", {Insert(3, Part("A-2", "Second"))}));
    ASSERT_FALSE(second.Refused);
    // The deleted part was the only one in the table. SQLite's plain choice of a rowid, one above
    // the largest present, would start again at 1 and give both parts the same id, so greater is
    // asked for, not just different.
    EXPECT_GT(second.Rows.at(0)[0].AsInteger(), stored[0].AsInteger());
}

TEST_F(TUpdateDataTest, RowsWithoutAnIdAreFoundByTheirKeyFields) {
    // A quote surcharge names a surcharge part.
    const int64_t surcharge = static_cast<int64_t>(TPartType::ptSurcharge);
    const int64_t first = AddPart(AccountA, Catalogue, "S-1", "First", surcharge);
    const int64_t second = AddPart(AccountA, Catalogue, "S-2", "Second", surcharge);
    // This shape has no Id field in use here: the account and the part together tell one surcharge
    // from another.
    TDARow row = MakeShapeRow("QuoteSurcharge", {{"AccountId", Int(AccountA)}, {"PartMasterId", Int(first)}});
    ASSERT_FALSE(Update(Delta("QuoteSurcharge", {Insert(1, row)})).Refused);
    TDARow changed =
        MakeShapeRow("QuoteSurcharge", {{"AccountId", Int(AccountA)}, {"PartMasterId", Int(second)}});
    // The update changes a key field itself, so the row must be found by its old values and then
    // stored under the new ones.
    TDADeltaResult result = Update(Delta("QuoteSurcharge", {Modify(2, row, changed)}));
    ASSERT_FALSE(result.Refused) << result.RefusalText;
    EXPECT_EQ(result.Rows, std::vector<TDARow>{changed});
    // The old key now finds nothing and the delete is refused; the new key below finds the row.
    // Together they show that the row moved and was not copied.
    EXPECT_TRUE(Update(Delta("QuoteSurcharge", {Remove(3, row)})).Refused);
    EXPECT_FALSE(Update(Delta("QuoteSurcharge", {Remove(4, changed)})).Refused);
    EXPECT_TRUE(Fetch("QuoteSurcharge").empty());
}

TEST_F(TUpdateDataTest, SqliteFailuresAreRefusedWithTheirOwnText) {
    // The trigger gives SQLite a reason of its own to fail, with a text that no other check would
    // produce.
    Db().Execute(R"(CREATE TRIGGER "NoSecrets" BEFORE INSERT ON "QuoteNotes"
                    WHEN NEW."Description" = 'secret' BEGIN SELECT RAISE(ABORT, 'No secret notes.'); END)");
    TDADeltaResult trigger = Update(
        Delta("QuoteNotes", {Insert(1, MakeShapeRow("QuoteNotes", {{"Description", Text("fine")}})),
                             Insert(2, MakeShapeRow("QuoteNotes", {{"Description", Text("secret")}}))}));
    EXPECT_TRUE(trigger.Refused);
    EXPECT_EQ(trigger.RefusedRecId, 2);
    EXPECT_EQ(trigger.RefusalText, "No secret notes.");
    // RAISE(ABORT) undoes only the statement that failed. The "fine" note before it is gone too
    // because the whole delta is undone.
    EXPECT_EQ(Count("QuoteNotes"), 0);

    // Text beyond the field's size is not kept.
    TDADeltaResult tooLong =
        Update(Delta("PartCatalogue",
                     {Insert(3, MakeShapeRow("PartCatalogue",
                                             {{"Description", TDAValue::Text(std::string(101, 'x'))}}))}));
    EXPECT_TRUE(tooLong.Refused);
    EXPECT_NE(tooLong.RefusalText.find("CHECK constraint failed"), std::string::npos) << tooLong.RefusalText;
    // The one left is the catalogue from SetUp.
    EXPECT_EQ(Count("PartCatalogue"), 1);
}

TEST_F(TUpdateDataTest, SchemaMismatchIsAnExceptionAndStoresNothing) {
    // A delta that fits the server's schema. Each case below spoils its schema in a single way, so
    // a failure points at the property that was not compared.
    TDADelta delta = Delta("PartMaster", {Insert(1, Part("P-1", "One"))});
    struct TCase {
        const char* Name;
        TDASchema Schema;
    };
    TDASchema renamed = delta.Schema;
    renamed.Fields[3].Name = "Code";
    TDASchema retyped = delta.Schema;
    retyped.Fields[2].Type = TDAFieldType::Float;
    TDASchema resized = delta.Schema;
    resized.Fields[3].Size = 51;
    TDASchema shorter = delta.Schema;
    shorter.Fields.pop_back();
    const TCase cases[] = {
        {"renamed", renamed}, {"retyped", retyped}, {"resized", resized}, {"shorter", shorter}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TDADelta changed = delta;
        changed.Schema = test.Schema;
        // The shorter schema loses its last field, so the row loses its last value as well and
        // still has one value per field.
        if (test.Schema.Fields.size() != delta.Schema.Fields.size())
            changed.Changes[0].NewValues.pop_back();
        // Field 2 gets a value of the type the case's schema declares, Float(1) for "retyped" and
        // Integer(1) for the others. The row thus agrees with the schema sent along, and what is
        // left to object to is the schema itself.
        changed.Changes[0].NewValues[2] =
            test.Schema.Fields[2].Type == TDAFieldType::Float ? TDAValue::Float(1) : TDAValue::Integer(1);
        // CallUpdate is used instead of Update because the raw answer is needed: a mismatch comes
        // back as an exception, not as a refusal with a RecId.
        TRemoteAnswer answer = CallUpdate(changed, TokenA);
        EXPECT_TRUE(answer.IsException);
        EXPECT_EQ(answer.ExceptionMessage, "The table's schema does not match the server's.");
    }
    EXPECT_EQ(Count("PartMaster"), 0);
}

} // namespace
} // namespace vardell
