// The price look-up of the price tables, the choice of a job's price tables against the back
// end, each job's own prices, the customer assignment check, and a quote line priced through
// the design model's prices of the job.

#include "StorageFixture.h"

#include "server/ServerTables.h"

#include "business/DesignServices.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/Quote.h"
#include "business/StoragePrices.h"
#include "core/TestEntity.h"
#include "data_access/JobPricesIntf.h"
#include "data_access/PriceTables.h"
#include "models/QuoteDefaultsIntf.h"
#include "remoting/TableShapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Two fixtures carry these tests. PriceLookUp loads hand-made rows into one retail table, so that
// the rule for matching a row is checked without a database. PriceStorageTest inserts lists,
// customers, assignments and prices into the back end, initialises the store last, and mostly goes
// on through Prepare, which makes the store choose its price tables for a customer. That call has
// two results to keep apart: the store's own tables, which are shared and follow the last job
// prepared, and the returned prices object, which stays with its job. The prices in the test data
// differ, so that an answer tells which row it came from.
constexpr int cGlass = static_cast<int>(TDBTable::dtGlassProduct);         // 12
constexpr int cPart = static_cast<int>(TDBTable::dtPartMaster);            // 25
constexpr int cFinish = static_cast<int>(TDBTable::dtPartCatalogueFinish); // 23

// The 64-bit parameter takes the back end's row ids as well as the int constants without
// narrowing.
TDAValue I(int64_t AValue) {
    return TDAValue::Integer(AValue);
}

TDAValue F(double AValue) {
    return TDAValue::Float(AValue);
}

// Marks a price row that has no contact or no second key. For the second key this is a value to
// match, not a wildcard: a look-up with a null key finds only rows where the field is null.
const TDAValue cNull = TDAValue::Null();

// A price row: Id, contact, item, second key and price.
TDARow PriceRow(const TDAValue& AId, const TDAValue& AContact, int ADataId, int ADataType,
                const TDAValue& AData2Id, const TDAValue& AData2Type, double APrice) {
    return MakeShapeRow("PriceListPrice", {{"Id", AId},
                                           {"ContactId", AContact},
                                           {"DataID", I(ADataId)},
                                           {"DataTypeId", I(ADataType)},
                                           {"Data2ID", AData2Id},
                                           {"Data2TypeId", AData2Type},
                                           {"PriceValue", F(APrice)}});
}

// Takes the columns from the same shape that PriceRow builds its rows from, so cells and columns
// agree. With no rows it still has the columns, which is how the tests get an open but empty
// table.
TDATableData PriceData(const std::vector<TDARow>& ARows) {
    TDATableData data;
    data.TableName = "GlassCatlogueRetailPricing";
    data.Schema = FindDAShape("PriceListPrice")->Schema();
    for (const TDARow& row : ARows)
        data.Rows.push_back(row);
    return data;
}

// The rows of the look-up cases, in table order.
std::vector<TDARow> LookUpRows() {
    // The order counts, because the first matching row wins, and the tests below also rely on the
    // Ids and positions. Item 11 has a single row, and it belongs to contact 8, which shows what a
    // look-up without that contact makes of it. Row 4 has more than four decimals to show the
    // rounding.
    return {
        PriceRow(I(1), cNull, 10, cGlass, cNull, cNull, 100),
        PriceRow(I(2), I(7), 10, cGlass, cNull, cNull, 90),
        PriceRow(I(3), I(8), 11, cGlass, cNull, cNull, 80),
        PriceRow(I(4), cNull, 20, cPart, I(5), I(cFinish), 12.345678),
        PriceRow(I(5), cNull, 20, cPart, I(6), I(cFinish), 15),
        PriceRow(I(6), cNull, 20, cPart, cNull, cNull, 14),
        PriceRow(I(7), cNull, 10, cGlass, cNull, cNull, 999), // later than row 1: never found
        PriceRow(I(8), I(7), 10, cGlass, cNull, cNull, 555),  // later than row 2: never found
        PriceRow(I(9), cNull, 30, cPart, I(5), cNull, 60),    // a second key without its type
    };
}

// Price tables in memory, with no back end.
class PriceLookUp : public ::testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so a test may edit, delete or
    // reload the rows without disturbing the next one.
    std::unique_ptr<TDBGlassCatlogueRetailPricing> Table;

    void SetUp() override {
        FixtureDataCache(); // the service locator the tables take the data cache from
        RegisterGeneratedDataTableRules();
        Table = TDATable::Create<TDBGlassCatlogueRetailPricing>(nullptr);
        Table->LoadFromData(PriceData(LookUpRows()));
    }

    // The short form Price(item, type) asks for a row whose second key and its type are both null.
    // A null contact is different: it sets no condition, so a row of some contact can be the
    // answer.
    Currency Price(int ADataId, int ADataType, const TVariant& AData2Id = TVariant::Null(),
                   const TVariant& AData2Type = TVariant::Null(),
                   const TVariant& AContact = TVariant::Null()) {
        return Table->GetPrice(ADataId, ADataType, AData2Id, AData2Type, AContact);
    }
};

// With a contact, the contact's own rows are tried first, then the same keys without a contact
// condition; both times the first row in table order wins. Contact 7 on item 10 gets row 2 at 90,
// while contact 9 has no row there and gets row 1 at 100. Only the contact is ever dropped: finish
// 7 on item 20 has no row, so the answer is zero and not the 14 of the row without a finish.
TEST_F(PriceLookUp, FindsTheFirstRowOfTheExactKeysTryingTheContactFirst) {
    const TVariant none = TVariant::Null();
    struct TCase {
        const char* Name;
        int DataId;
        int DataType;
        TVariant Data2Id;
        TVariant Data2Type;
        TVariant Contact;
        Currency Expected;
    } cases[] = {
        {"no contact: the first row of the item", 10, cGlass, none, none, none, Currency(100.0)},
        {"the contact's own row", 10, cGlass, none, none, 7, Currency(90.0)},
        {"a contact without a row of its own falls back", 10, cGlass, none, none, 9, Currency(100.0)},
        {"the fallback has no contact condition", 11, cGlass, none, none, none, Currency(80.0)},
        {"another contact's row is the item's first row", 11, cGlass, none, none, 9, Currency(80.0)},
        {"a finish as second key", 20, cPart, 6, cFinish, none, Currency(15.0)},
        {"four decimals, rounded", 20, cPart, 5, cFinish, none, Currency(12.3457)},
        {"no second key matches only a null one", 20, cPart, none, none, none, Currency(14.0)},
        {"a finish without a row does not fall back", 20, cPart, 7, cFinish, none, Currency()},
        {"a second key needs its type", 20, cPart, 5, none, none, Currency()},
        {"a null type matches a null field", 30, cPart, 5, none, none, Currency(60.0)},
        {"the item's type counts", 10, cPart, none, none, none, Currency()},
        {"an unknown item", 12, cGlass, none, none, 7, Currency()},
    };
    for (const TCase& c : cases) {
        // Adds the case's name to a failure message, since all cases share one check.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Price(c.DataId, c.DataType, c.Data2Id, c.Data2Type, c.Contact), c.Expected);
    }
    // Raw counts ten-thousandths, so 12.345678 becomes 123456.78 and rounds to 123457; cutting off
    // the rest would give 123456.
    EXPECT_EQ(Price(20, cPart, 5, cFinish).Raw(), 123457);
}

// A look-up must see rows that the filter hides and must not move the user's place in the table.
// The first filter leaves only the rows of item 20 and the second leaves none, yet items 10 and 11
// still have to be found.
TEST_F(PriceLookUp, SearchesEveryRowAndLeavesTheFilterAndTheCurrentRowAsTheyWere) {
    for (const char* filter : {"DataID = 20", "DataID = 999"}) {
        SCOPED_TRACE(filter);
        Table->SetFilter(filter);
        Table->SetFiltered(true);
        Table->First();
        const int current = Table->GetId();
        EXPECT_EQ(Price(10, cGlass, TVariant::Null(), TVariant::Null(), 7), Currency(90.0));
        EXPECT_EQ(Price(11, cGlass), Currency(80.0));
        EXPECT_EQ(Table->Filter(), filter);
        EXPECT_TRUE(Table->Filtered());
        EXPECT_EQ(Table->GetId(), current);
    }
    Table->SetFiltered(false);
    // First and two calls of Next make row 3 current. The look-up then finds row 4, so one that
    // moved the current row would leave Id 4 behind.
    Table->First();
    Table->Next();
    Table->Next();
    EXPECT_EQ(Price(20, cPart, 5, cFinish), Currency(12.3457));
    EXPECT_FALSE(Table->Filtered());
    EXPECT_EQ(Table->GetId(), 3);
}

// Zero is the answer for "no row", so a caller cannot tell it from a price that is zero. The
// look-up between the two checks shows that the table answers again after being empty, and that
// closing it drops an answer of 100 given just before.
TEST_F(PriceLookUp, AnEmptyOrClosedTableAnswersZero) {
    Table->LoadFromData(PriceData({}));
    EXPECT_EQ(Price(10, cGlass), Currency());
    Table->LoadFromData(PriceData(LookUpRows()));
    EXPECT_EQ(Price(10, cGlass), Currency(100.0));
    Table->Close();
    EXPECT_EQ(Price(10, cGlass), Currency());
}

// Every way the rows change shows in the next look-up, after a look-up before it.
TEST_F(PriceLookUp, AChangeOfTheRowsShowsInTheNextLookUp) {
    // Returns nothing, because ASSERT_TRUE may only stand in a function without a result.
    auto locate = [this](int AId) { ASSERT_TRUE(Table->Locate(AId)); };
    // The steps run in order on one table and each starts from what the one before left, so they
    // can't be reordered or run alone. A step with an empty Change checks a second effect of the
    // step before it.
    struct TStep {
        const char* Name;
        std::function<void()> Change;
        int DataId;
        TVariant Contact;
        Currency Expected;
    } steps[] = {
        {"an edited price",
         [&] {
             locate(1);
             Table->Edit();
             Table->SetFieldByName("PriceValue", F(101));
             Table->Post();
         },
         10, TVariant::Null(), Currency(101.0)},
        {"a price being edited",
         [&] {
             locate(1);
             Table->Edit();
             // There is no Post here: a price still being edited already counts in a look-up. The
             // table stays in its edit state for the next step, whose Cancel brings back the
             // posted 101.
             Table->SetFieldByName("PriceValue", F(102));
         },
         10, TVariant::Null(), Currency(102.0)},
        {"the edit cancelled", [&] { Table->Cancel(); }, 10, TVariant::Null(), Currency(101.0)},
        {"an edited key: the next row of the item",
         [&] {
             locate(1);
             Table->Edit();
             // Row 1 moves to item 40 and takes its price of 101 along. The first row left for
             // item 10 is row 2, which belongs to contact 7, and a look-up without a contact takes
             // it at 90.
             Table->SetFieldByName("DataID", I(40));
             Table->Post();
         },
         10, TVariant::Null(), Currency(90.0)},
        {"the edited key's new item", [] {}, 40, TVariant::Null(), Currency(101.0)},
        {"the contact's first row deleted: its next one",
         [&] {
             locate(2);
             // Contact 7 is left with row 8 at 555. Without a contact, item 10 now starts at row
             // 7, so the next step expects 999: the two rows that are otherwise never found.
             Table->Delete();
         },
         10, 7, Currency(555.0)},
        {"and the item's next row", [] {}, 10, TVariant::Null(), Currency(999.0)},
        {"the pending changes undone", [&] { Table->CancelUpdates(); }, 10, TVariant::Null(),
         Currency(100.0)},
        {"a new row before the first of its item",
         [&] {
             // The new row has to stand before row 1 to win over its 100, so the table goes to the
             // first row before the insert. The contact and the second key are left unset and
             // match as null.
             Table->First();
             Table->Insert();
             Table->SetFieldByName("Id", I(50));
             Table->SetFieldByName("DataID", I(10));
             Table->SetFieldByName("DataTypeId", I(cGlass));
             Table->SetFieldByName("PriceValue", F(7));
             Table->Post();
         },
         10, TVariant::Null(), Currency(7.0)},
        {"a new row appended for a new item",
         [&] {
             // Item 41 had no row until now, so the look-up made before this step answered zero.
             // An answer of "none" that was kept would show here.
             Table->Append();
             Table->SetFieldByName("DataID", I(41));
             Table->SetFieldByName("DataTypeId", I(cGlass));
             Table->SetFieldByName("PriceValue", F(41));
             Table->Post();
         },
         41, TVariant::Null(), Currency(41.0)},
        {"rows loaded anew",
         [&] { Table->LoadFromData(PriceData({PriceRow(I(60), cNull, 10, cGlass, cNull, cNull, 3)})); }, 10,
         TVariant::Null(), Currency(3.0)},
        {"the loaded rows replaced the old ones", [] {}, 41, TVariant::Null(), Currency()},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        Price(step.DataId, cGlass); // looked up before the change, so a kept answer would show
        step.Change();
        EXPECT_EQ(Price(step.DataId, cGlass, TVariant::Null(), TVariant::Null(), step.Contact),
                  step.Expected);
    }
}

TEST_F(PriceLookUp, GetIdIsTheCurrentRowsIdAndZeroPastTheEndOrForANullId) {
    Table->First();
    EXPECT_EQ(Table->GetId(), 1);
    Table->Next();
    EXPECT_EQ(Table->GetId(), 2);
    while (!Table->Eof())
        Table->Next();
    EXPECT_EQ(Table->GetId(), 0);
    // The only row is current right after loading, so this zero comes from its null Id and not
    // from standing past the end, as the zero before it does.
    Table->LoadFromData(PriceData({PriceRow(cNull, cNull, 10, cGlass, cNull, cNull, 3)}));
    EXPECT_EQ(Table->GetId(), 0);
    Table->Close();
    EXPECT_EQ(Table->GetId(), 0);
}

// --- Against the back end ---------------------------------------------------------------------------

// Items of the tests' own, apart from the demo's.
constexpr int cGlassItem = 880001;
// SetUp gives this item a single price, the 77 of another customer, so for everyone else it has to
// answer zero until a test adds a price.
constexpr int cOtherGlassItem = 880002;
constexpr int cPartItem = 880011;
// With this finish as second key the part costs 20, without it 19, so the cost tells whether the
// second key got through.
constexpr int cPartFinish = 880021;

// The glass item costs 10, retails at 30, sells at 25 on the list and at 21 to the customer with
// prices of its own. The part with its finish has 20, 40, 35 and 31, and without a finish it has a
// cost of 19 and a retail price of 38. No two are equal, so keep them apart when adding more.
class PriceStorageTest : public TStorageTest {
protected:
    int64_t GlassList = 0;      // the glass sell list
    int64_t PartList = 0;       // the part sell list
    int64_t EmptyGlassList = 0; // a glass sell list without prices
    int64_t NoList = 0;         // a customer with no assignment
    int64_t OnSellList = 0;     // a customer on the sell lists
    int64_t OwnPrices = 0;      // a customer with customer pricing on the same lists
    int64_t TwoLists = 0;       // a customer with two glass assignments
    // This and the next two are ids of assignment rows, not of lists or customers. The tests use
    // them as the row to leave out of a count or as the row to make current.
    int64_t OnSellListGlassRow = 0;
    int64_t OwnPricesGlassRow = 0;
    int64_t OwnPricesPartRow = 0;
    std::vector<int64_t> TwoListsRows;

    // The name serves both as the shape that builds the row and as the table to insert into. The
    // row goes straight to the back end, so a store table that is already open has to fetch before
    // it holds the row. Returns the new row's id.
    int64_t Add(const char* ATable, std::initializer_list<std::pair<std::string_view, TDAValue>> AValues) {
        return Db().InsertRow(ATable, AccountId, MakeShapeRow(ATable, AValues));
    }

    // Zero means "none" for the list, the finish and the contact, and is stored as null. The
    // second key's type is written only together with the finish: a row without a finish needs
    // both fields null to match a look-up without a second key.
    void Price(const char* ATable, int64_t AList, int ADataId, int ADataType, int AFinish, double AValue,
               int64_t AContact = 0) {
        Add(ATable, {{"PriceListId", AList > 0 ? I(AList) : cNull},
                     {"DataID", I(ADataId)},
                     {"DataTypeId", I(ADataType)},
                     {"Data2ID", AFinish > 0 ? I(AFinish) : cNull},
                     {"Data2TypeId", AFinish > 0 ? I(cFinish) : cNull},
                     {"PriceValue", F(AValue)},
                     {"ContactId", AContact > 0 ? I(AContact) : cNull},
                     {"AccountId", I(AccountId)}});
    }

    int64_t SellList(const char* ATable, const char* AName) {
        return Add(ATable, {{"ListName", TDAValue::Text(AName)}, {"AccountId", I(AccountId)}});
    }

    // ACustomerPricing decides how far the choice of a price table goes: false stops at the sell
    // prices of the list, true goes on to the customer's own prices on that list. Returns the id
    // of the assignment row.
    int64_t Assign(const char* ATable, int64_t ACustomer, int64_t AList, bool ACustomerPricing) {
        return Add(ATable, {{"ContactId", I(ACustomer)},
                            {"PriceListId", I(AList)},
                            {"PriceListTypeId", I(3)},
                            {"AccountId", I(AccountId)},
                            {"UseCustomerPricing", TDAValue::Boolean(ACustomerPricing)}});
    }

    // The rows go in by dependency: the lists come first because prices and assignments carry
    // their ids, then the customers, then the assignments and own prices that need both.
    void SetUp() override {
        TStorageTest::SetUp();
        GlassList = SellList("GlassCatalogueCustomerSellPriceLists", "Test trade glass");
        PartList = SellList("PartCatalogueCustomerSellPriceLists", "Test trade parts");
        EmptyGlassList = SellList("GlassCatalogueCustomerSellPriceLists", "Test empty glass");

        Price("GlassCatlogueCostPricing", 0, cGlassItem, cGlass, 0, 10);
        Price("GlassCatlogueRetailPricing", 0, cGlassItem, cGlass, 0, 30);
        Price("PriceListPriceSell", GlassList, cGlassItem, cGlass, 0, 25);
        Price("PartCatlogueCostPricing", 0, cPartItem, cPart, cPartFinish, 20);
        Price("PartCatlogueCostPricing", 0, cPartItem, cPart, 0, 19);
        Price("PartCatlogueRetailPricing", 0, cPartItem, cPart, cPartFinish, 40);
        Price("PartCatlogueRetailPricing", 0, cPartItem, cPart, 0, 38);
        // The sell list has the part only with its finish. A sell look-up without a finish
        // therefore answers zero and does not borrow the retail price of 38.
        Price("PriceListPriceSell", PartList, cPartItem, cPart, cPartFinish, 35);

        NoList = Db().AddCustomer(AccountId, "Test walk-in");
        OnSellList = Db().AddCustomer(AccountId, "Test fitter");
        OwnPrices = Db().AddCustomer(AccountId, "Test builder");
        TwoLists = Db().AddCustomer(AccountId, "Test double");
        const int64_t other = Db().AddCustomer(AccountId, "Test other builder");

        OnSellListGlassRow = Assign("GlassCatalogueCustomerPriceLists", OnSellList, GlassList, false);
        Assign("PartCatalogueCustomerPriceLists", OnSellList, PartList, false);
        OwnPricesGlassRow = Assign("GlassCatalogueCustomerPriceLists", OwnPrices, GlassList, true);
        OwnPricesPartRow = Assign("PartCatalogueCustomerPriceLists", OwnPrices, PartList, true);
        // A braced list is evaluated from left to right, so element 0 is the assignment to the
        // priced list and element 1 the one to the empty list.
        TwoListsRows = {Assign("GlassCatalogueCustomerPriceLists", TwoLists, GlassList, false),
                        Assign("GlassCatalogueCustomerPriceLists", TwoLists, EmptyGlassList, false)};
        // This customer has the same list and the same kind of pricing as the builder, so only the
        // contact keeps their own prices apart.
        Assign("GlassCatalogueCustomerPriceLists", other, GlassList, true);

        Price("GlassCatalogueCustomerPricing", GlassList, cGlassItem, cGlass, 0, 21, OwnPrices);
        Price("PartCatalogueCustomerPricing", PartList, cPartItem, cPart, cPartFinish, 31, OwnPrices);
        // Another customer's own price of an item the builder has no price for.
        Price("GlassCatalogueCustomerPricing", GlassList, cOtherGlassItem, cGlass, 0, 77, other);

        // The store is initialised after the inserts, so tests can read its retail and cost tables
        // without a refresh first.
        Store().Initialise(static_cast<int>(AccountId));
    }

    // The design services are set through a free function and would outlive the fixture, so they
    // are emptied here, before the base class tears down.
    void TearDown() override {
        SetDesignServices({});
        TStorageTest::TearDown();
    }

    // Without a customer the job keeps its default CustomerId. A caller may ignore the result when
    // it only wants the effect on the store's own choice of tables.
    std::shared_ptr<const TDAJobPrices> Prepare(std::optional<int64_t> ACustomer) {
        TTestJob job;
        if (ACustomer)
            job.CustomerId = static_cast<int>(*ACustomer);
        return Store().PrepareJobQuotingForPrices(job);
    }

    // The job's contact is passed for the sell table only, as the caller of a price look-up has to
    // do. It is empty unless the job has customer pricing. Glass is asked for without a second
    // key.
    static Currency GlassPrice(const IDAJobPrices& APrices, TDAJobPriceTable ATable, int AItem = cGlassItem) {
        return APrices.GetPrice(ATable, AItem, cGlass, std::nullopt, std::nullopt,
                                ATable == TDAJobPriceTable::GlassSell ? APrices.GlassSellContactId()
                                                                      : std::nullopt);
    }

    // Asks for the part with its finish, so the cost is 20 and not the 19 of the row without one.
    static Currency PartPrice(const IDAJobPrices& APrices, TDAJobPriceTable ATable) {
        return APrices.GetPrice(ATable, cPartItem, cPart, cPartFinish, cFinish,
                                ATable == TDAJobPriceTable::PartSell ? APrices.PartSellContactId()
                                                                     : std::nullopt);
    }
};

TEST_F(PriceStorageTest, EachCustomerGetsTheSellPricesOfItsAssignment) {
    // The values are indexes into the two arrays of tables below, so they must keep the same order
    // as the entries there. Inside this test SellList means the value and not the fixture's
    // method.
    enum TSell { Retail, SellList, Customer };
    struct TCase {
        const char* Name;
        std::function<std::optional<int64_t>()> Customer;
        TSell Sell;
        Currency GlassSell;
        Currency PartSell;
        bool Contact;
    } cases[] = {
        {"no customer", [] { return std::nullopt; }, Retail, Currency(30.0), Currency(40.0), false},
        {"no assignment", [this] { return NoList; }, Retail, Currency(30.0), Currency(40.0), false},
        {"a sell list", [this] { return OnSellList; }, SellList, Currency(25.0), Currency(35.0), false},
        {"customer pricing", [this] { return OwnPrices; }, Customer, Currency(21.0), Currency(31.0), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<int64_t> customer = c.Customer();
        const std::shared_ptr<const TDAJobPrices> prices = Prepare(customer);
        ASSERT_NE(prices, nullptr);

        // The cost tables are the same in each case; only the sell side follows the customer.
        EXPECT_EQ(Store().JobGlassCostPrices(), &Store().GlassCostPrices());
        EXPECT_EQ(Store().JobPartCostPrices(), &Store().PartCostPrices());
        TDBPriceListPriceBase* glassSell[] = {&Store().GlassRetailPrices(), &Store().GlassSellPrices(),
                                              &Store().GlassCustomerPrices()};
        TDBPriceListPriceBase* partSell[] = {&Store().PartRetailPrices(), &Store().PartSellPrices(),
                                             &Store().PartCustomerPrices()};
        EXPECT_EQ(Store().JobGlassSellPrices(), glassSell[c.Sell]);
        EXPECT_EQ(Store().JobPartSellPrices(), partSell[c.Sell]);
        // A contact is expected only with customer pricing. A customer on a plain sell list has
        // none, although the job names the customer.
        const TVariant contact = c.Contact ? TVariant(*customer) : TVariant::Null();
        EXPECT_EQ(Store().JobGlassSellContactId(), contact);
        EXPECT_EQ(Store().JobPartSellContactId(), contact);

        EXPECT_EQ(GlassPrice(*prices, TDAJobPriceTable::GlassCost), Currency(10.0));
        EXPECT_EQ(PartPrice(*prices, TDAJobPriceTable::PartCost), Currency(20.0));
        EXPECT_EQ(GlassPrice(*prices, TDAJobPriceTable::GlassSell), c.GlassSell);
        EXPECT_EQ(PartPrice(*prices, TDAJobPriceTable::PartSell), c.PartSell);
        const std::optional<int> expectedContact =
            c.Contact ? std::optional<int>(static_cast<int>(*customer)) : std::nullopt;
        EXPECT_EQ(prices->GlassSellContactId(), expectedContact);
        EXPECT_EQ(prices->PartSellContactId(), expectedContact);
    }
}

// Both customers have own prices on the same list, so the table must be opened for the list and
// the contact together. With the list alone, the row of 77 would be loaded too, and the look-up's
// fallback, which drops the contact condition, would hand it to the builder.
TEST_F(PriceStorageTest, ACustomersOwnPricesNeverGiveAnotherCustomersPrice) {
    const std::shared_ptr<const TDAJobPrices> prices = Prepare(OwnPrices);
    EXPECT_EQ(GlassPrice(*prices, TDAJobPriceTable::GlassSell), Currency(21.0));
    EXPECT_EQ(GlassPrice(*prices, TDAJobPriceTable::GlassSell, cOtherGlassItem), Currency());
    EXPECT_EQ(Store().GlassCustomerPrices().Params().ParamByName("PriceListId").Value, I(GlassList));
    EXPECT_EQ(Store().GlassCustomerPrices().Params().ParamByName("ContactId").Value, I(OwnPrices));
}

// The retail tables are shared, so a filter left on them must not carry over into a job. The
// customer without an assignment is used because both its glass and its part prices come from
// retail.
TEST_F(PriceStorageTest, RetailPricesAreChosenWithTheirFilterOff) {
    Store().GlassRetailPrices().SetFilter("DataID = 1");
    Store().GlassRetailPrices().SetFiltered(true);
    Store().PartRetailPrices().SetFilter("DataID = 1");
    Store().PartRetailPrices().SetFiltered(true);
    Prepare(NoList);
    EXPECT_FALSE(Store().GlassRetailPrices().Filtered());
    EXPECT_FALSE(Store().PartRetailPrices().Filtered());
}

// Finding a customer's assignment must not move the current row of these shared tables. The glass
// table is placed on a row of a customer that the loop never prepares, so a search that stayed on
// its match would show. Controls that were disabled for a search have to be enabled again as well.
TEST_F(PriceStorageTest, TheAssignmentTablesKeepTheirCurrentRows) {
    TDBGlassCatalogueCustomerPriceLists& glass = Store().GlassCustomerPriceLists();
    TDBPartCatalogueCustomerPriceLists& parts = Store().PartCustomerPriceLists();
    for (std::optional<int64_t> customer :
         {std::optional<int64_t>(OnSellList), std::optional<int64_t>(OwnPrices),
          std::optional<int64_t>(NoList), std::optional<int64_t>()}) {
        // In the trace, -1 stands for the job without a customer.
        SCOPED_TRACE(customer ? *customer : -1);
        ASSERT_TRUE(glass.Locate(static_cast<int>(TwoListsRows[1])));
        ASSERT_TRUE(parts.Locate(static_cast<int>(OwnPricesPartRow)));
        Prepare(customer);
        EXPECT_EQ(glass.FieldByName("Id"), I(TwoListsRows[1]));
        EXPECT_EQ(parts.FieldByName("Id"), I(OwnPricesPartRow));
        EXPECT_FALSE(glass.ControlsDisabled());
        EXPECT_FALSE(parts.ControlsDisabled());
    }
}

// The prices objects are taken first, then the store's tables are changed under them. If an object
// read through to those tables, the first job would lose its 25 and 35 as soon as the sell tables
// were reopened.
TEST_F(PriceStorageTest, AJobKeepsItsPricesWhenAnotherJobIsPrepared) {
    const std::shared_ptr<const TDAJobPrices> onSellList = Prepare(OnSellList);
    const std::shared_ptr<const TDAJobPrices> ownPrices = Prepare(OwnPrices);
    // The store's sell table is reopened for another list.
    Store().GlassSellPrices().OpenForId("PriceListId", static_cast<int>(EmptyGlassList));
    // The glass list's id serves for the parts too: all that matters is a list that holds no
    // prices.
    Store().PartSellPrices().OpenForId("PriceListId", static_cast<int>(EmptyGlassList));
    const std::shared_ptr<const TDAJobPrices> walkIn = Prepare(std::nullopt);

    EXPECT_EQ(GlassPrice(*onSellList, TDAJobPriceTable::GlassSell), Currency(25.0));
    EXPECT_EQ(PartPrice(*onSellList, TDAJobPriceTable::PartSell), Currency(35.0));
    EXPECT_EQ(onSellList->GlassSellContactId(), std::nullopt);
    EXPECT_EQ(GlassPrice(*ownPrices, TDAJobPriceTable::GlassSell), Currency(21.0));
    EXPECT_EQ(PartPrice(*ownPrices, TDAJobPriceTable::PartSell), Currency(31.0));
    EXPECT_EQ(ownPrices->GlassSellContactId(), std::optional<int>(static_cast<int>(OwnPrices)));
    EXPECT_EQ(GlassPrice(*walkIn, TDAJobPriceTable::GlassSell), Currency(30.0));
    // The store itself has moved on to the walk-in's job, the last one prepared, with retail
    // prices and no contact.
    EXPECT_EQ(Store().JobGlassSellPrices(), &Store().GlassRetailPrices());
    EXPECT_EQ(Store().JobGlassSellContactId(), TVariant::Null());
}

TEST_F(PriceStorageTest, FetchedAndAppendedRowsShowInTheNextLookUp) {
    TDBGlassCatlogueRetailPricing& retail = Store().GlassRetailPrices();
    const TVariant none = TVariant::Null();
    EXPECT_EQ(retail.GetPrice(cGlassItem, cGlass, none, none, none), Currency(30.0));
    // The statement goes past the table, so the table can only learn of the 33 by fetching again.
    // The look-up before it makes sure that a kept 30 would show.
    Db().Execute("UPDATE \"PriceListPrice\" SET \"PriceValue\" = 33 WHERE \"DataID\" = " +
                 std::to_string(cGlassItem) + " AND \"PriceListTypeId\" = 1");
    retail.Refresh();
    EXPECT_EQ(retail.GetPrice(cGlassItem, cGlass, none, none, none), Currency(33.0));

    EXPECT_EQ(retail.GetPrice(cOtherGlassItem, cGlass, none, none, none), Currency());
    Price("GlassCatlogueRetailPricing", 0, cOtherGlassItem, cGlass, 0, 44);
    // The look-up before the insert answered zero, and fetching the new row must replace that
    // answer too.
    retail.Fill(true);
    EXPECT_EQ(retail.GetPrice(cOtherGlassItem, cGlass, none, none, none), Currency(44.0));
}

TEST_F(PriceStorageTest, APartsQuoteLineIsPricedThroughItsJobsPrices) {
    const std::shared_ptr<const TDAJobPrices> onSellList = Prepare(OnSellList);
    const std::shared_ptr<const TDAJobPrices> ownPrices = Prepare(OwnPrices);

    // Each setting is null, so nothing is added to the prices and the quote line shows the bare
    // values from the tables.
    class TNoQuoteDefaults : public IQuoteDefaults {
    public:
        std::shared_ptr<IExtraChargeSettings> GetExtraChargeSettings() const override { return nullptr; }
        std::shared_ptr<IPriceMethodSettings> GetGlassPriceMethod() const override { return nullptr; }
        std::shared_ptr<IPriceMethodSettings> GetHardwarePriceMethod() const override { return nullptr; }
        std::shared_ptr<IPriceMethodSettings> GetLabourPriceMethod() const override { return nullptr; }
        std::shared_ptr<IPriceMethodSettings> GetShippingPriceMethod() const override { return nullptr; }
        std::shared_ptr<IPriceMethodSettings> GetShowerPriceMethod() const override { return nullptr; }
        std::shared_ptr<ITaxSettings> GetTaxSettings() const override { return nullptr; }
    } defaults;
    TPart part;
    part.SetId(cPartItem);
    part.SetPartType(TPartType::ptWallClamp);
    part.SetItemCode("WC");

    // The first case uses the job prepared first, after the store has moved on to another, so the
    // line must take its prices from the object it is given. Without a finish the cost is that of
    // the row without a second key, 19, and the sell list has no such row, so the sell price is
    // zero. A null prices object still gives a quote line, with both prices zero.
    struct TCase {
        const char* Name;
        std::shared_ptr<const IDAJobPrices> Prices;
        bool Finished;
        Currency Cost;
        Currency Sell;
    } cases[] = {
        {"the sell list's job, prepared first", onSellList, true, Currency(20.0), Currency(35.0)},
        {"the customer's own prices", ownPrices, true, Currency(20.0), Currency(31.0)},
        {"no finish: no second key", onSellList, false, Currency(19.0), Currency()},
        {"no job prepared", nullptr, true, Currency(), Currency()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A finish whose id was never set counts as no finish. The part takes over the object, so
        // each case needs a new one.
        auto finish = std::make_unique<TPartFinish>();
        if (c.Finished)
            finish->SetId(cPartFinish);
        part.SetPartFinish(std::move(finish));
        const TStoragePrices prices(c.Prices);
        TQuoteItem group;
        part.AddToQuote(group, defaults, &prices);
        // This check ends the test on failure, because the lines after it read the first item.
        ASSERT_EQ(group.QuoteItems().Count(), 1);
        EXPECT_EQ(group.QuoteItems()[0]->CostPrice(), c.Cost);
        EXPECT_EQ(group.QuoteItems()[0]->SellPrice(), c.Sell);
    }
}

// The design model says "no second key" with -1 and dttttNone, and the adapter has to turn that
// into a missing key. Looked up as it stands, -1 would match no row and give zero instead of 21
// for the glass, 19 for the part and 10 for the glass cost.
TEST_F(PriceStorageTest, TheDesignModelsSecondKeyAndContactsReachTheJobsPrices) {
    const std::shared_ptr<const TDAJobPrices> ownPrices = Prepare(OwnPrices);
    const TStoragePrices prices(ownPrices);
    EXPECT_EQ(prices.JobGlassSellContactId(), std::optional<int>(static_cast<int>(OwnPrices)));
    EXPECT_EQ(prices.JobPartSellContactId(), std::optional<int>(static_cast<int>(OwnPrices)));
    EXPECT_EQ(prices.GetPrice(TJobPriceTable::jptGlassSell, cGlassItem, TDBTable::dtGlassProduct, -1,
                              TDBTable::dttttNone, prices.JobGlassSellContactId()),
              Currency(21.0));
    EXPECT_EQ(prices.GetPrice(TJobPriceTable::jptPartSell, cPartItem, TDBTable::dtPartMaster, cPartFinish,
                              TDBTable::dtPartCatalogueFinish, prices.JobPartSellContactId()),
              Currency(31.0));
    EXPECT_EQ(prices.GetPrice(TJobPriceTable::jptPartCost, cPartItem, TDBTable::dtPartMaster, -1,
                              TDBTable::dttttNone, std::nullopt),
              Currency(19.0));
    EXPECT_EQ(prices.GetPrice(TJobPriceTable::jptGlassCost, cGlassItem, TDBTable::dtGlassProduct, -1,
                              TDBTable::dttttNone, std::nullopt),
              Currency(10.0));

    // Without a prepared job the adapter answers zero and no contact, so the design model can ask
    // without checking first.
    const TStoragePrices unprepared(nullptr);
    EXPECT_EQ(unprepared.GetPrice(TJobPriceTable::jptGlassCost, cGlassItem, TDBTable::dtGlassProduct, -1,
                                  TDBTable::dttttNone, std::nullopt),
              Currency());
    EXPECT_EQ(unprepared.JobGlassSellContactId(), std::nullopt);
}

// Initialising the store chooses no job tables, so these pointers are null until the first Prepare
// and callers must allow for that. The sell and customer tables stay closed, since their list is
// known only from a customer's assignment.
TEST_F(PriceStorageTest, NoJobTablesBeforeTheFirstJobIsPrepared) {
    EXPECT_EQ(Store().JobGlassCostPrices(), nullptr);
    EXPECT_EQ(Store().JobGlassSellPrices(), nullptr);
    EXPECT_EQ(Store().JobPartCostPrices(), nullptr);
    EXPECT_EQ(Store().JobPartSellPrices(), nullptr);
    EXPECT_FALSE(Store().GlassSellPrices().Active());
    EXPECT_FALSE(Store().GlassCustomerPrices().Active());
}

// The last argument is the assignment row to leave out, so that editing a row does not count it
// against itself; 0 leaves out none. With one assignment, leaving it out gives false, but leaving
// out a row of another customer changes nothing. With two, one always remains, whichever is left
// out.
TEST_F(PriceStorageTest, CustomerExistsCountsTheCustomersOtherAssignments) {
    struct TCase {
        const char* Name;
        int64_t Customer;
        int64_t Except;
        bool Expected;
    } cases[] = {
        {"no assignment", NoList, 0, false},
        {"one assignment", OnSellList, 0, true},
        {"one assignment, the one being edited", OnSellList, OnSellListGlassRow, false},
        {"one assignment, another row being edited", OnSellList, OwnPricesGlassRow, true},
        {"two assignments", TwoLists, 0, true},
        {"two assignments, one being edited", TwoLists, TwoListsRows[0], true},
        {"two assignments, the other being edited", TwoLists, TwoListsRows[1], true},
    };
    TDBPriceListSell& table = Store().CustomerSellPriceList();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(table.CustomerExists(static_cast<int>(AccountId), 1, static_cast<int>(c.Customer),
                                       static_cast<int>(c.Except)),
                  c.Expected);
        // Unlike a price look-up, this check leaves its filter on the table. Whoever reads the
        // table next sees only this customer's rows until the filter is changed.
        EXPECT_EQ(table.Filter(), "ContactId = " + std::to_string(c.Customer));
        EXPECT_TRUE(table.Filtered());
    }
    // The part assignments are counted apart: the double customer has one.
    EXPECT_FALSE(table.CustomerExists(static_cast<int>(AccountId), 2, static_cast<int>(TwoLists)));
    EXPECT_TRUE(table.CustomerExists(static_cast<int>(AccountId), 2, static_cast<int>(OwnPrices)));
    // Leaving a row out works for the part assignments as well: this customer's only one is the
    // row left out.
    EXPECT_FALSE(table.CustomerExists(static_cast<int>(AccountId), 2, static_cast<int>(OwnPrices),
                                      static_cast<int>(OwnPricesPartRow)));
}

TEST_F(PriceStorageTest, ParametersAreSetForTheTablesTheCataloguePagesOpen) {
    TDBContactPriceListCost& cost = Store().ContactPriceListCost();
    // SetParams only fills in the parameters and leaves the table closed, whereas SetParamsAndOpen
    // below also fetches the rows.
    cost.SetParams(static_cast<int>(AccountId), static_cast<int>(OnSellList));
    EXPECT_FALSE(cost.Active());
    EXPECT_EQ(cost.Params().ParamByName("AccountId").Value, I(AccountId));
    EXPECT_EQ(cost.Params().ParamByName("ContactId").Value, I(OnSellList));

    TDBPartCatalogueCustomerPricing& parts = Store().PartCustomerPrices();
    parts.SetParamsAndOpen(static_cast<int>(PartList), static_cast<int>(OwnPrices));
    EXPECT_TRUE(parts.Active());
    // The list holds a single own part price, the customer's 31. No job was prepared, so the table
    // can be opened this way without one.
    EXPECT_EQ(parts.RecordCount(), 1);
    EXPECT_EQ(parts.GetPrice(cPartItem, cPart, cPartFinish, cFinish, static_cast<int>(OwnPrices)),
              Currency(31.0));

    TDBPriceListSell& assignments = Store().CustomerSellPriceList();
    assignments.SetParamsAndOpen(static_cast<int>(AccountId), 2);
    EXPECT_TRUE(assignments.Active());
    EXPECT_EQ(assignments.Params().ParamByName("CatalogueTypeId").Value, I(2));
    EXPECT_TRUE(assignments.Locate("ContactId", I(OwnPrices)));
}

} // namespace
} // namespace vardell
