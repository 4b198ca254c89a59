// GetData: the account rule, equality and master parameters, fixed filters, the shared
// table, LastDateModified and SearchText.
#include "ServerFixture.h"

#include "core/DateTime.h"

#include <algorithm>
#include <set>

namespace vardell {
namespace {

using TGetDataTest = TServerTest;

// Gathers the Id of each row into a set, so the tests compare which rows came and not their order.
// A row sent twice would collapse into one id; where the number of rows matters, the tests check
// size() as well.
std::set<int64_t> Ids(const std::string& ATable, const std::vector<TDARow>& ARows) {
    std::set<int64_t> ids;
    for (const TDARow& row : ARows)
        ids.insert(TServerTest::FieldOf(ATable, row, "Id").AsInteger());
    return ids;
}

// Two catalogues of account A and one of account B are fetched with each way of giving the account
// parameter. A set of both A ids, or an empty set, is the answer to all of them; b1 must not turn
// up in any.
TEST_F(TGetDataTest, AccountParameterNeverReachesAnotherAccount) {
    const int64_t a1 = AddPartCatalogue(AccountA, "A one");
    const int64_t a2 = AddPartCatalogue(AccountA, "A two");
    const int64_t b1 = AddPartCatalogue(AccountB, "B one");
    struct TCase {
        const char* Name;
        std::vector<TDAParamValue> Params;
        std::set<int64_t> Expected;
    };
    // The parameter can only narrow the answer, not widen it. Null counts as not given and yields
    // both rows, unlike Null for an Id or master parameter, which matches no row. The parameter's
    // name is matched without regard to case.
    const TCase cases[] = {
        {"no parameter", {}, {a1, a2}},
        {"own account", {Param("AccountID", Int(AccountA))}, {a1, a2}},
        {"own account, other case", {Param("accountid", Int(AccountA))}, {a1, a2}},
        {"Null", {Param("AccountID", TDAValue::Null())}, {a1, a2}},
        {"no such account", {Param("AccountID", Int(-1))}, {}},
        {"no such account, large", {Param("AccountId", Int(999999))}, {}},
        // Answered like an unknown account, so the answer does not tell which ids exist.
        {"another account", {Param("AccountID", Int(AccountB))}, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(Ids("PartCatalogue", Fetch("PartCatalogue", test.Params)), test.Expected);
    }
    // Shows that b1 is stored and readable with its own account's token, so the empty answer to
    // "another account" comes from the account rule and not from a missing row.
    EXPECT_EQ(Ids("PartCatalogue", Fetch("PartCatalogue", {}, TokenB)), std::set<int64_t>{b1});
}

// Equality parameters are applied on top of the account rule: a row must match the parameter and
// also belong to the caller's account.
TEST_F(TGetDataTest, IdAndMasterParametersSelectWithinTheAccountOnly) {
    auto catalogue = [&](int64_t AAccount, const char* ADescription) {
        return Db().InsertRow("GlassCatalogue", AAccount,
                              MakeShapeRow("GlassCatalogue", {{"AccountId", Int(AAccount)},
                                                              {"Description", Text(ADescription)}}));
    };
    // The owner and the catalogue are separate arguments so that a row can belong to one account
    // while naming a catalogue of the other.
    auto type = [&](int64_t AAccount, int64_t ACatalogue, const char* ADescription) {
        return Db().InsertRow("GlassType", AAccount,
                              MakeShapeRow("GlassType", {{"GlassCatalogueId", Int(ACatalogue)},
                                                         {"Description", Text(ADescription)},
                                                         {"StandardId", Int(3)}}));
    };
    const int64_t a1 = catalogue(AccountA, "A one");
    const int64_t a2 = catalogue(AccountA, "A two");
    const int64_t b1 = catalogue(AccountB, "B one");
    const int64_t a1Clear = type(AccountA, a1, "Clear");
    const int64_t a1Satin = type(AccountA, a1, "Satin");
    const int64_t a2Clear = type(AccountA, a2, "Clear");
    // Gives b1 a child row, so that the empty answer for GlassCatalogueId b1 below is not merely
    // that of a catalogue without types.
    type(AccountB, b1, "Clear");
    // A row of account B that names account A's catalogue is still account B's.
    type(AccountB, a1, "Bronze");

    EXPECT_EQ(Ids("GlassCatalogue", Fetch("GlassCatalogue", {Param("Id", Int(a2))})), std::set<int64_t>{a2});
    // The row b1 exists, but the caller gets the same empty answer as for an id that matches
    // nothing.
    EXPECT_TRUE(Fetch("GlassCatalogue", {Param("Id", Int(b1))}).empty());
    // Null equals nothing here; it does not switch the filter off.
    EXPECT_TRUE(Fetch("GlassCatalogue", {Param("Id", TDAValue::Null())}).empty());

    // Three rows name a1: Clear, Satin and account B's Bronze. Only the first two may come back,
    // so the filter on the master id must not replace the one on the account.
    EXPECT_EQ(Ids("GlassType", Fetch("GlassType", {Param("GlassCatalogueId", Int(a1))})),
              (std::set<int64_t>{a1Clear, a1Satin}));
    EXPECT_EQ(Ids("GlassType", Fetch("GlassType", {Param("glasscatalogueid", Int(a2))})),
              std::set<int64_t>{a2Clear});
    EXPECT_TRUE(Fetch("GlassType", {Param("GlassCatalogueId", Int(b1))}).empty());
    EXPECT_TRUE(Fetch("GlassType", {Param("GlassCatalogueId", TDAValue::Null())}).empty());

    // The calculated field travels as Null although its shape has it.
    std::vector<TDARow> rows = Fetch("GlassType", {Param("GlassCatalogueId", Int(a2))});
    // An ASSERT, because the next checks index rows[0].
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(FieldOf("GlassType", rows[0], "IsStandard").IsNull());
    // The stored StandardId of 3 does arrive, so the Null above belongs to that one field and not
    // to a row sent without its values.
    EXPECT_EQ(FieldOf("GlassType", rows[0], "StandardId"), Int(3));
    EXPECT_EQ(FieldOf("GlassType", rows[0], "Description"), Text("Clear"));
}

// Several table names read the same stored price lists, each through its own fixed values. The
// test stores four lists through one name and reads them back through the others.
TEST_F(TGetDataTest, FixedValuesSplitOneStorageIntoItsTables) {
    // Every list goes in through PriceListRetail, whatever its type. The type set in the row is
    // kept, since fixed values fill only Null fields; that is how the list of type 2 comes to
    // appear under PriceListCost.
    auto list = [&](int64_t AType, const char* AName, int64_t ACatalogueType) {
        return Db().InsertRow("PriceListRetail", AccountA,
                              MakeShapeRow("PriceList", {{"ListName", Text(AName)},
                                                         {"PriceListTypeId", Int(AType)},
                                                         {"CatalogueTypeId", Int(ACatalogueType)}}));
    };
    const int64_t retail = list(1, "Retail", 1);
    const int64_t cost = list(2, "Cost", 1);
    // These two lists share type 3 and differ in CatalogueTypeId alone, 1 against 2, which is what
    // divides the two customer sell tables.
    const int64_t glassSell = list(3, "Glass sell", 1);
    const int64_t partSell = list(3, "Part sell", 2);
    struct TCase {
        const char* Table;
        std::vector<TDAParamValue> Params;
        std::set<int64_t> Expected;
    };
    // A parameter on a fixed column is combined with the fixed value and does not override it.
    // PriceListCost holds type 2: asking for 2 gives the cost list, while asking for 1 or Null
    // gives nothing, although a list of type 1 is stored.
    const TCase cases[] = {
        {"PriceListRetail", {}, {retail}},
        {"PriceListCost", {}, {cost}},
        {"PriceListCost", {Param("PriceListTypeId", Int(2))}, {cost}},
        {"PriceListCost", {Param("PriceListTypeId", Int(1))}, {}},
        {"PriceListCost", {Param("PriceListTypeId", TDAValue::Null())}, {}},
        {"GlassCatalogueCustomerSellPriceLists", {}, {glassSell}},
        {"PartCatalogueCustomerSellPriceLists", {Param("CatalogueTypeId", Int(2))}, {partSell}},
        {"ContactSellPriceList", {}, {}}, // the customer assignments' rows, not the lists
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Table);
        EXPECT_EQ(Ids(test.Table, Fetch(test.Table, test.Params)), test.Expected);
    }
    // An insert through a table gets its fixed values where the row left them Null.
    const int64_t inserted =
        Db().InsertRow("PriceListCost", AccountA, MakeShapeRow("PriceList", {{"ListName", Text("Cost 2")}}));
    // The new row named no PriceListTypeId, so finding it here shows that the insert filled in the
    // value PriceListCost filters on.
    EXPECT_EQ(Ids("PriceListCost", Fetch("PriceListCost")), (std::set<int64_t>{cost, inserted}));
}

// One thickness is stored under each account, and both accounts must see both. The second half
// checks that a client's update of such a row is refused.
TEST_F(TGetDataTest, GlassThicknessIsSharedAndReadOnly) {
    const int64_t t6 = Db().InsertRow("GlassThickness", AccountA,
                                      MakeShapeRow("GlassThickness", {{"ValueMetric", TDAValue::Float(6)}}));
    const int64_t t8 = Db().InsertRow("GlassThickness", AccountB,
                                      MakeShapeRow("GlassThickness", {{"ValueMetric", TDAValue::Float(8)}}));
    EXPECT_EQ(Ids("GlassThickness", Fetch("GlassThickness", {}, TokenA)), (std::set<int64_t>{t6, t8}));
    EXPECT_EQ(Ids("GlassThickness", Fetch("GlassThickness", {}, TokenB)), (std::set<int64_t>{t6, t8}));

    TDARow old = Fetch("GlassThickness").at(0);
    TDARow changed = old;
    // Changes the row by position and not by field name, so this line depends on the field order
    // of the GlassThickness shape.
    changed[2] = TDAValue::Float(7);
    TDADeltaResult result = Update(Delta("GlassThickness", {Modify(4, old, changed)}));
    EXPECT_TRUE(result.Refused);
    // The refusal carries the record id the client gave its change, here 4, and not the Id of the
    // row.
    EXPECT_EQ(result.RefusedRecId, 4);
    EXPECT_EQ(Fetch("GlassThickness").at(0), old);
}

// Uses CallGetData to look at the exception in the answer itself. SearchText is a parameter of
// PartMaster but not of PartCatalogue, so names are checked per table, and an unknown one is an
// error instead of being ignored.
TEST_F(TGetDataTest, UnknownParameterIsRefused) {
    TRemoteAnswer answer = CallGetData("PartCatalogue", {Param("SearchText", Text("x"))}, TokenA);
    EXPECT_TRUE(answer.IsException);
    EXPECT_EQ(answer.ExceptionMessage, "Unknown parameter 'SearchText' for table 'PartCatalogue'.");
}

TEST_F(TGetDataTest, LastDateModifiedComparesInUtcWithBothBiases) {
    // All images share MasterDataType 25 and MasterDataId 7, which leaves the table, the account
    // and the modification time to tell them apart.
    auto image = [&](const char* ATable, int64_t AAccount, TDateTime AModified, int64_t ABias) {
        return Db().InsertRow(ATable, AAccount,
                              MakeShapeRow(ATable, {{"MasterDataType", Int(25)},
                                                    {"MasterDataId", Int(7)},
                                                    {"DateModified", TDAValue::DateTime(AModified)},
                                                    {"DateModifiedUtcBias", Int(ABias)}}));
    };
    // UTC = local - bias: 09:00, 10:00 and 09:30 UTC.
    const int64_t east = image("ImagePicture", AccountA, EncodeDateTime(2024, 3, 1, 10, 0), 60);
    // The same local time as the row above, yet an hour later in UTC; comparing local times would
    // treat the two as equal.
    const int64_t utc = image("ImagePicture", AccountA, EncodeDateTime(2024, 3, 1, 10, 0), 0);
    // The earliest local time of the three, but 08:30 + 1:00 = 09:30 UTC puts it between the other
    // two.
    const int64_t west = image("ImagePicture", AccountA, EncodeDateTime(2024, 3, 1, 8, 30), -60);
    // This drawing and account B's picture below are later than every limit in the cases, so
    // either would show up at once if the filter on image type or account failed.
    image("ImageDrawing", AccountA, EncodeDateTime(2024, 3, 1, 12, 0), 0);
    image("ImagePicture", AccountB, EncodeDateTime(2024, 3, 1, 12, 0), 0);

    // DateModifiedUtcBias says how to read LastDateModified and is not an equality filter: with a
    // bias of 60 the expected rows have biases 0 and -60.
    auto picture = [&](TDAValue ALast, TDAValue ABias) {
        return Ids("ImagePicture",
                   Fetch("ImagePicture", {Param("AccountId", Int(AccountA)), Param("MasterDataType", Int(25)),
                                          Param("ImageType", Int(1)), Param("DateModifiedUtcBias", ABias),
                                          Param("LastDateModified", ALast)}));
    };
    struct TCase {
        const char* Name;
        TDAValue Last;
        TDAValue Bias;
        std::set<int64_t> Expected;
    };
    // Each limit is turned into UTC before comparing: 10:15 with bias 60 and 07:15 with bias -120
    // are both 09:15, which leaves out 09:00 and keeps 09:30 and 10:00. The comparison is strict,
    // so a limit equal to a row's time excludes that row. A Null bias counts as 0, and a Null
    // limit means no limit.
    const TCase cases[] = {
        {"Null: all rows", TDAValue::Null(), Int(0), {east, utc, west}},
        {"after 09:15 UTC given as local +60",
         TDAValue::DateTime(EncodeDateTime(2024, 3, 1, 10, 15)),
         Int(60),
         {utc, west}},
        {"after 09:15 UTC given as UTC",
         TDAValue::DateTime(EncodeDateTime(2024, 3, 1, 9, 15)),
         Int(0),
         {utc, west}},
        {"after 09:15 UTC given as local -120",
         TDAValue::DateTime(EncodeDateTime(2024, 3, 1, 7, 15)),
         Int(-120),
         {utc, west}},
        {"exactly 09:00 UTC is not after it",
         TDAValue::DateTime(EncodeDateTime(2024, 3, 1, 9, 0)),
         Int(0),
         {utc, west}},
        {"after 09:45 UTC", TDAValue::DateTime(EncodeDateTime(2024, 3, 1, 9, 45)), TDAValue::Null(), {utc}},
        {"after 10:00 UTC", TDAValue::DateTime(EncodeDateTime(2024, 3, 1, 10, 0)), Int(0), {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(picture(test.Last, test.Bias), test.Expected);
    }
    // The table's image type is fixed; a parameter naming another type finds nothing.
    EXPECT_EQ(Fetch("ImageDrawing").size(), 1u);
    EXPECT_TRUE(Fetch("ImagePicture", {Param("ImageType", Int(2))}).empty());
    // Null for this equality parameter matches no row, whereas Null for LastDateModified lets all
    // rows through.
    EXPECT_TRUE(Fetch("ImagePicture", {Param("MasterDataType", TDAValue::Null())}).empty());
}

// The item codes contain the characters that a LIKE pattern would treat specially, next to a plain
// code that such a pattern would match by mistake.
TEST_F(TGetDataTest, SearchTextIsALiteralCaseInsensitiveContains) {
    const int64_t catalogue = AddPartCatalogue(AccountA, "Parts");
    const int64_t percent = AddPart(AccountA, catalogue, "HG%10", "Hinge");
    // Differs from HG%10 only where that code has its percent sign, so "G%1" read as a pattern
    // would find both.
    const int64_t plain = AddPart(AccountA, catalogue, "HG910", "Hinge wall");
    const int64_t underscore = AddPart(AccountA, catalogue, "CL_1", "Clamp");
    const int64_t backslash = AddPart(AccountA, catalogue, "HD\\2", "Pull HANDLE");
    // Contains "HG%10" and "Hinge" and even names account A's catalogue, but belongs to account B
    // and so may appear in no result.
    AddPart(AccountB, catalogue, "HG%10B", "Hinge of B");
    struct TCase {
        const char* Name;
        TDAValue Text;
        std::set<int64_t> Expected;
    };
    // The text is looked for anywhere in the item code or the description. "hinge" finds two parts
    // by description and "hg9" one by code. Read as wildcards, "%" and "_" would each return all
    // four parts. Empty text filters no more than Null does.
    const TCase cases[] = {
        {"Null: all", TDAValue::Null(), {percent, plain, underscore, backslash}},
        {"empty: all", Text(""), {percent, plain, underscore, backslash}},
        {"a percent sign is literal", Text("G%1"), {percent}},
        {"a lone percent sign", Text("%"), {percent}},
        {"an underscore is literal", Text("_"), {underscore}},
        {"a backslash is literal", Text("D\\2"), {backslash}},
        {"item code, other case", Text("hg9"), {plain}},
        {"description, other case", Text("handle"), {backslash}},
        {"item code or description", Text("hinge"), {percent, plain}},
        {"nothing", Text("zzz"), {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(Ids("PartMaster", Fetch("PartMaster", {Param("AccountID", Int(AccountA)),
                                                         Param("SearchText", test.Text)})),
                  test.Expected);
    }
}

TEST_F(TGetDataTest, ReadRowsGivesWhatAFetchWithoutParametersSends) {
    const int64_t catalogue = AddPartCatalogue(AccountA, "Parts");
    AddPart(AccountA, catalogue, "P1", "One");
    AddPart(AccountA, catalogue, "P2", "Two");
    AddPart(AccountB, catalogue, "P3", "Three");
    // Compares whole rows in order, so the direct read must agree with the remote fetch in every
    // field and in sequence.
    EXPECT_EQ(Db().ReadRows("PartMaster", AccountA), Fetch("PartMaster"));
    // Keeps the comparison above from passing on two empty lists, or on two lists that both
    // include account B's part.
    EXPECT_EQ(Db().ReadRows("PartMaster", AccountA).size(), 2u);
}

} // namespace
} // namespace vardell
