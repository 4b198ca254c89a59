// The lookup module's procedures on the demo account: the part and finish lookups built from the
// program-wide lists, the glass combos filled from the table store's catalogue tables (every
// walked table gets its filter and row back, also when a step raises), and the conversions
// between editors and nullable values.
#include "FormsFixture.h"

#include "forms/framework/Editors.h"
#include "forms/framework/udtmSS.h"

#include "business/PartMasterList.h"
#include "core/Container.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "data_access/Storage.h"
#include "support/ScopedEnv.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

using TItems = std::vector<std::pair<int64_t, std::string>>;

// Reduces each item to its value and caption, so one comparison covers the number of items, their
// order and both parts. Image indexes are left out.
TItems ItemsOf(const TImageComboProperties& AProperties) {
    TItems items;
    for (const TImageComboItem& item : AProperties.Items)
        items.emplace_back(item.Value.AsInteger(), item.Description);
    return items;
}

// Captions alone, for lists whose values are ids from the store and not fixed numbers.
std::vector<std::string> CaptionsOf(const TImageComboProperties& AProperties) {
    std::vector<std::string> captions;
    for (const TImageComboItem& item : AProperties.Items)
        captions.push_back(item.Description);
    return captions;
}

// The description is derived from the item code: "HA-1" gives "Part HA-1", the text the expected
// rows spell out. The caller owns the part until it moves it into a master list.
std::unique_ptr<TPart> MakePart(int AId, TPartType AType, const std::string& AItemCode) {
    auto part = std::make_unique<TPart>(nullptr);
    part->SetId(AId);
    part->SetPartType(AType);
    part->SetItemCode(AItemCode);
    part->SetDescription("Part " + AItemCode);
    return part;
}

// Built like MakePart: code "CP" gives the description "Finish CP". The catalogue is plain text
// here, so two finishes can differ in nothing but the case of their catalogue name.
std::unique_ptr<TPartCatalogueFinish> MakeFinish(int AId, const std::string& ACatalogue,
                                                 const std::string& ACode) {
    auto finish = std::make_unique<TPartCatalogueFinish>();
    finish->SetId(AId);
    finish->SetPartCatalogue(ACatalogue);
    finish->SetFinishCode(ACode);
    finish->SetDescription("Finish " + ACode);
    return finish;
}

// What a walked table shows before and after a procedure.
struct TTablePlace {
    // The filter text is held apart from the flag below, because a table can carry a filter that
    // is switched off and both must come back as they were.
    std::string Filter;
    bool Filtered = false;
    // The Id of the current row stands for the cursor, so a procedure that walks the table has to
    // return to the same record.
    int64_t Id = 0;
    // Compares all three members, so one EXPECT_EQ on two places checks filter text, filter state
    // and row together.
    bool operator==(const TTablePlace&) const = default;
};

// Reads the current row without moving it. The table must be open, have an Id field and stand on a
// row when this is called.
TTablePlace PlaceOf(TMemDataTable& ATable) {
    return {ATable.Filter(), ATable.Filtered(), ATable.FieldByName("Id").AsInteger()};
}

// Passes only when the call raises an EkwException whose text contains AText. It looks for a part
// of the text, so a prefix or suffix does no harm, and an exception of another type leaves this
// helper and fails the test.
void ExpectMessage(const std::function<void()>& ACall, const std::string& AText) {
    try {
        ACall();
        // Reached only when the call returned normally.
        ADD_FAILURE() << "no error; expected " << AText;
    } catch (const EkwException& error) {
        EXPECT_NE(std::string(error.what()).find(AText), std::string::npos) << error.what();
    }
}

} // namespace

// Gives each test its own container of part master lists, which GetPartMasterList and
// GetPartCatalogueFinishMasterList then serve, on top of the demo store from the base fixture.
// Glass tests change rows in the store only and drop the changes with CancelUpdates before they
// end.
class TDtmSSFillTest : public TFormsTest {
protected:
    // A failed ASSERT in the base set-up only returns from that function, so the state is checked
    // before anything is built on it.
    void SetUp() override {
        TFormsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The lists are registered first, then built, and only the finished container is
        // installed. It is passed by address, so it has to outlive every use the test makes of it.
        RegisterPartMasterLists(FPartLists);
        FPartLists.Build();
        ResetPartMasterLists(&FPartLists);
    }
    // The installed pointer is withdrawn here, while FPartLists still exists; the member itself is
    // destroyed only after TearDown.
    void TearDown() override {
        TFormsTest::TearDown();
        ResetPartMasterLists();
    }

    TDBGlassCatalogue& Catalogue() { return DAStorage().GlassCatalogues().Catalogue(); }
    TDBGlassProduct& Products() { return Catalogue().Products(); }

    // The thickness row with that metric value.
    int64_t ThicknessId(double AMillimetres) {
        // Walks the table under whatever filter it has and leaves the cursor on the row it found.
        // A test that later filters the thicknesses therefore asks for its ids first.
        TDBGlassThickness& table = DAStorage().GlassThicknesses();
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName("ValueMetric").AsFloat() == AMillimetres)
                return table.FieldByName("Id").AsInteger();
        // A missing thickness is a non-fatal failure, so the test goes on with -1, the value the
        // tests also pass for "no current row".
        ADD_FAILURE() << "no thickness " << AMillimetres;
        return -1;
    }
    // Finds the row and also leaves the cursor on it. Several tests call this for the move alone
    // and ignore the id. The active filter applies, so a hidden row must be looked up before the
    // filter is switched on.
    int64_t IdOf(TMemDataTable& ATable, const char* AField, const std::string& AValue) {
        EXPECT_TRUE(ATable.Locate(AField, TDAValue::Text(AValue))) << AValue;
        return ATable.FieldByName("Id").AsInteger();
    }
    // Makes the row inactive in the store only (nothing is sent).
    void Deactivate(TMemDataTable& ATable, const char* AField, const std::string& AValue) {
        // The assertion leaves only this helper when the row is not found; the calling test
        // carries on. It also guards the edit, which would otherwise change whichever row happened
        // to be current.
        ASSERT_TRUE(ATable.Locate(AField, TDAValue::Text(AValue))) << AValue;
        // The field can be set only between Edit and Post. The change then waits in the table
        // until the test calls CancelUpdates.
        ATable.Edit();
        ATable.SetFieldByName("IsActive", TDAValue::Boolean(false));
        ATable.Post();
    }

    // A member and not a local of SetUp, because the installed pointer refers to it for the whole
    // test.
    TContainer FPartLists;
};

// --- part and finish lookups ---------------------------------------------------------------------

TEST_F(TDtmSSFillTest, PartLookupListsThePredicatesPartsByItemCodeWithoutRegardToCase) {
    // The codes mix upper and lower case, and parts 2 and 5 differ in nothing else. Part 3 has the
    // code that would sort first, but it is a hinge and the predicate must keep it out.
    const auto parts = GetPartMasterList();
    parts->Add(MakePart(1, TPartType::ptHandle, "hb-2"));
    parts->Add(MakePart(2, TPartType::ptHandle, "HA-1"));
    parts->Add(MakePart(3, TPartType::ptGlassHinge, "A-HINGE"));
    parts->Add(MakePart(4, TPartType::ptHandle, "Hc-3"));
    parts->Add(MakePart(5, TPartType::ptHandle, "ha-1"));

    TLookupComboProperties properties;
    SetupPartLookupCombo(properties, TPartPredicates::IsPartType(TPartType::ptHandle));

    ASSERT_NE(properties.ListSource, nullptr);
    TMemDataTable& list = *properties.ListSource->DataSet();
    // Read before RowsOf goes over the rows, so it shows where the set-up itself left the cursor.
    EXPECT_EQ(list.FieldByName("Id").AsInteger(), 2) << "on the first row";
    // Ordering by character code would give 2, 4, 5, 1, since capitals come before small letters.
    // Ignoring case gives 2, 5, 1, 4, with the equal codes "HA-1" and "ha-1" in the order they
    // were added.
    EXPECT_EQ(RowsOf(list, {"Id", "ItemCode", "Description"}),
              (std::vector<std::vector<std::string>>{{"2", "HA-1", "Part HA-1"},
                                                     {"5", "ha-1", "Part ha-1"},
                                                     {"1", "hb-2", "Part hb-2"},
                                                     {"4", "Hc-3", "Part Hc-3"}}));
    EXPECT_EQ(list.Schema().Fields[1].Size, 100);
    EXPECT_EQ(list.Schema().Fields[2].Size, 250);
    EXPECT_EQ(properties.ListFieldNames, "ItemCode;Description");
    EXPECT_EQ(properties.ListColumnWidths, (std::vector<int>{150, 300}));
    // The index counts from zero, so 0 points at ItemCode in "ItemCode;Description".
    EXPECT_EQ(properties.ListFieldIndex, 0);
    EXPECT_EQ(properties.KeyFieldNames, "Id");
    EXPECT_EQ(properties.DropDownRows, 20);
    EXPECT_TRUE(properties.DropDownAutoSize);
    EXPECT_EQ(properties.DropDownListStyle, TDropDownListStyle::FixedList);

    // A second set-up frees the first list.
    const std::weak_ptr<TMemDataTable> first = properties.OwnedListTable;
    // The reference taken above belongs to the first list, so from here on the table has to be
    // reached through ListSource again. The weak pointer does not keep the old table alive and so
    // can show that its last owner let go.
    SetupPartLookupCombo(properties, TPartPredicates::IsPartType(TPartType::ptGlassHinge));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(RowsOf(*properties.ListSource->DataSet(), {"Id"}),
              (std::vector<std::vector<std::string>>{{"3"}}));

    // An empty predicate is refused as a programming error; it does not mean "all parts".
    EXPECT_THROW(SetupPartLookupCombo(properties, TPartPredicate()), EkwDeveloperException);
}

// Works on a real combo box instead of bare properties: setting it up twice must change the items
// it shows, not just the table behind them.
TEST_F(TDtmSSFillTest, APartLookupComboShowsTheNewListAfterEachSetUp) {
    const auto parts = GetPartMasterList();
    parts->Add(MakePart(7, TPartType::ptHandle, "K-2"));
    parts->Add(MakePart(8, TPartType::ptHandle, "k-1"));
    parts->Add(MakePart(9, TPartType::ptChannel, "CH-1"));
    TLookupComboBox combo;
    SetupPartLookupCombo(combo, TPartPredicates::IsPartType(TPartType::ptHandle));
    ASSERT_EQ(combo.count(), 2);
    // Small "k-1" comes before capital "K-2" although it was added later, so the second item
    // carries key 7.
    EXPECT_EQ(combo.itemText(0).toStdString(), "k-1");
    EXPECT_EQ(combo.KeyOfItem(1), TVariant(7));

    SetupPartLookupCombo(combo, TPartPredicates::IsPartType(TPartType::ptChannel));
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0).toStdString(), "CH-1");
    // The edit value is the key of the row, here part id 9, and not its position, which would be
    // 0. The nullable integer then receives that key.
    combo.SetEditValue(9);
    std::optional<int> value;
    ComboToNullableInteger(combo, value);
    EXPECT_EQ(value, 9);
}

// "Alpha Cat" and "alpha cat" count as one catalogue, so the codes decide between them: AB (12)
// before bn (11). With case respected, 11 would come first. Finish 13 would follow 11 but is
// removed by the selection.
TEST_F(TDtmSSFillTest, FinishLookupListsTheSelectionByCatalogueThenCode) {
    const auto finishes = GetPartCatalogueFinishMasterList();
    finishes->Add(MakeFinish(10, "beta Cat", "CP"));
    finishes->Add(MakeFinish(11, "Alpha Cat", "bn"));
    finishes->Add(MakeFinish(12, "alpha cat", "AB"));
    finishes->Add(MakeFinish(13, "Alpha Cat", "ZZ"));

    TLookupComboProperties properties;
    SetupFinishLookupCombo(properties,
                           [](const TPartCatalogueFinish& AFinish) { return AFinish.Id() != 13; });

    EXPECT_EQ(RowsOf(*properties.ListSource->DataSet(), {"Id", "FinishCode", "Description", "Catalogue"}),
              (std::vector<std::vector<std::string>>{{"12", "AB", "Finish AB", "alpha cat"},
                                                     {"11", "bn", "Finish bn", "Alpha Cat"},
                                                     {"10", "CP", "Finish CP", "beta Cat"}}));
    EXPECT_EQ(properties.ListFieldNames, "FinishCode;Description;Catalogue");
    EXPECT_EQ(properties.ListColumnWidths, (std::vector<int>{80, 150, 100}));
    // Index 1 points at Description, the second name in the list, while the part lookup uses its
    // first.
    EXPECT_EQ(properties.ListFieldIndex, 1);
    EXPECT_EQ(properties.KeyFieldNames, "Id");
}

// Follows one key through the lookup: job row 0 holds CustomerId 4, the names table has "Acme
// Glass" under Id 4, and the column must show that text instead of the number.
TEST_F(TDtmSSFillTest, ALookupColumnShowsTheListTextOfItsKey) {
    TMemDataTable names(nullptr);
    TDATableData data;
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0}, {"CompanyName", TDAFieldType::WideString, 250}};
    data.Rows = {{TDAValue::Integer(4), TDAValue::Text("Acme Glass")}};
    names.LoadFromData(data);
    TDataSource namesSource(&names);
    TMemDataTable jobs(nullptr);
    TDATableData jobRows;
    jobRows.Schema.Fields = {{"Id", TDAFieldType::Integer, 0}, {"CustomerId", TDAFieldType::Integer, 0}};
    jobRows.Rows = {{TDAValue::Integer(1), TDAValue::Integer(4)}};
    jobs.LoadFromData(jobRows);
    TDataRowsModel model(&jobs);
    const int column = model.AddColumn({"tvJobsCustomer", "CustomerId", "Customer", true});
    // The rows are loaded before the lookup is attached, so the set-up has to work on a model that
    // is already filled.
    model.Reload();

    TLookupComboProperties properties;
    SetupLookupColumn(model, column, properties, &namesSource, "CompanyName", false,
                      TDropDownListStyle::FixedList, "Id");

    EXPECT_EQ(properties.ListSource, &namesSource);
    EXPECT_FALSE(properties.ShowHeader);
    EXPECT_TRUE(properties.ImmediatePost);
    EXPECT_EQ(properties.KeyFieldNames, "Id");
    // The column keeps the address of the caller's properties and no copy, so they have to stay
    // alive for as long as the column shows its text.
    EXPECT_EQ(model.Column(column).LookupProperties, &properties);
    EXPECT_EQ(model.DisplayText(0, column).toStdString(), "Acme Glass");
}

TEST_F(TDtmSSFillTest, TheDescriptionFieldFollowsTheMeasuringSystem) {
    // The same call is made before and after the switch, so the field name must be worked out on
    // each call and not remembered from the first.
    EXPECT_EQ(GetDescriptionFieldName(), "DescriptionMetric");
    UseImperial();
    EXPECT_EQ(GetDescriptionFieldName(), "DescriptionImperial");
}

// --- glass combos --------------------------------------------------------------------------------

TEST_F(TDtmSSFillTest, AThicknessWithOnlyInactiveProductsIsOfferedOnlyWhenItIsTheCurrentOne) {
    // Compares addresses: the function has to hand out the store's own table, because the fill
    // moves and filters that very object.
    EXPECT_EQ(&GlassThicknessTable(), &DAStorage().GlassThicknesses());
    // All ids are read now, while the thickness table is unfiltered; the filter set further down
    // hides the 6 mm row.
    const int64_t six = ThicknessId(6);
    const int64_t eight = ThicknessId(8);
    const int64_t ten = ThicknessId(10);
    const int64_t twelve = ThicknessId(12);
    // With these two products inactive, no active product of 6 mm is left, so 6 mm should drop out
    // of the list.
    Deactivate(Products(), "ItemCode", "CL06");
    Deactivate(Products(), "ItemCode", "SA06");
    // Where the two tables stand before.
    Products().SetFilter("IsActive = True");
    Products().SetFiltered(true);
    // Called for the move only: the products stand on LI10, so a fill that merely returned to the
    // first row would be noticed.
    IdOf(Products(), "ItemCode", "LI10");
    TDBGlassThickness& thicknesses = DAStorage().GlassThicknesses();
    // Hides 6 mm from the thickness table. The later fill still has to offer it, which shows that
    // the walk lifts this filter for its duration.
    thicknesses.SetFilter("ValueMetric > 7");
    thicknesses.SetFiltered(true);
    thicknesses.Last();
    const TTablePlace products = PlaceOf(Products());
    const TTablePlace thicknessPlace = PlaceOf(thicknesses);

    TImageComboProperties combo;
    // An item from an earlier fill must be gone afterwards, so the fill replaces the items and
    // does not add to them.
    combo.Add(99, "left from before");
    FillGlassThicknessCombo(combo, Products(), -1);
    EXPECT_EQ(ItemsOf(combo), (TItems{{eight, "8mm"}, {ten, "10mm"}, {twelve, "12mm"}}));
    EXPECT_EQ(PlaceOf(Products()), products);
    EXPECT_EQ(PlaceOf(thicknesses), thicknessPlace);
    // The fill suspends the controls bound to the tables while it walks, and each suspension has
    // to be undone.
    EXPECT_FALSE(Products().ControlsDisabled());
    EXPECT_FALSE(thicknesses.ControlsDisabled());

    // The current thickness is offered even though both its products are inactive, so an existing
    // value can still be shown. It takes its place in thickness order, ahead of 8 mm.
    FillGlassThicknessCombo(combo, Products(), static_cast<int>(six));
    EXPECT_EQ(ItemsOf(combo), (TItems{{six, "6mm"}, {eight, "8mm"}, {ten, "10mm"}, {twelve, "12mm"}}));

    UseImperial();
    FillGlassThicknessCombo(combo, Products(), -1);
    // Fatal on purpose, since the next lines read the first item.
    ASSERT_EQ(combo.Items.size(), 3u);
    // The filter from above is still active; 8 mm passes "ValueMetric > 7", so the row can be
    // found.
    ASSERT_TRUE(thicknesses.Locate("Id", TDAValue::Integer(eight)));
    EXPECT_EQ(combo.Items[0].Description, thicknesses.FieldByName("ImperialText").AsString());
    EXPECT_NE(combo.Items[0].Description.find('"'), std::string::npos) << combo.Items[0].Description;
    // Drops the two deactivations, which were posted to the table but not sent.
    Products().CancelUpdates();
}

TEST_F(TDtmSSFillTest, AFailingThicknessFillPutsBackBothTables) {
    // A product table without an active flag: the fill fails on its first thickness.
    TMemDataTable products(nullptr);
    TDATableData data;
    // IsActive is missing from these fields, which is what makes the fill raise in the middle of
    // its walk, when both tables have already been touched.
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0}, {"GlassThicknessId", TDAFieldType::Integer, 0}};
    data.Rows = {{TDAValue::Integer(1), TDAValue::Integer(1)}, {TDAValue::Integer(2), TDAValue::Integer(2)}};
    products.LoadFromData(data);
    // The filter leaves row 2 as the only visible one, so the table stands on a row that an
    // unfiltered walk would not start from.
    products.SetFilter("Id = 2");
    products.SetFiltered(true);
    TDBGlassThickness& thicknesses = DAStorage().GlassThicknesses();
    // Here the filter text is set but not switched on. Putting the table back must keep the text
    // and also leave the filter off.
    thicknesses.SetFilter("ValueMetric < 11");
    thicknesses.Last();
    const TTablePlace productPlace = PlaceOf(products);
    const TTablePlace thicknessPlace = PlaceOf(thicknesses);

    TImageComboProperties combo;
    int told = 0;
    // Counts how often the combo announces a change. The clearing and the failure together may
    // produce one announcement, so a listener is neither told repeatedly nor left with the old
    // items.
    combo.Subscribe([&] { ++told; });
    EXPECT_THROW(FillGlassThicknessCombo(combo, products, -1), EkwException);

    EXPECT_EQ(PlaceOf(products), productPlace);
    EXPECT_EQ(PlaceOf(thicknesses), thicknessPlace);
    EXPECT_FALSE(products.ControlsDisabled());
    EXPECT_FALSE(thicknesses.ControlsDisabled());
    EXPECT_EQ(told, 1) << "the combo hears of the cleared items once";
}

TEST_F(TDtmSSFillTest, AnInactiveProductStaysOnlyWhenItIsTheCurrentOne) {
    Deactivate(Products(), "ItemCode", "BZ08");
    Deactivate(Products(), "ItemCode", "SA06");
    // The order of these two look-ups matters: each moves the cursor, and the second leaves it on
    // LI12, the row that the fill has to come back to.
    const int64_t bronze = IdOf(Products(), "ItemCode", "BZ08");
    const int64_t rowBefore = IdOf(Products(), "ItemCode", "LI12");

    TImageComboProperties combo;
    FillGlassProductCombo(combo, Products(), true, static_cast<int>(bronze));
    const std::vector<std::string> captions = CaptionsOf(combo);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "BZ08"), captions.end());
    EXPECT_EQ(std::find(captions.begin(), captions.end(), "SA06"), captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "CL10"), captions.end());
    // Two products are inactive and the bronze one is kept as the current value, so just one
    // record is missing from the list.
    EXPECT_EQ(combo.Items.size(), static_cast<size_t>(Products().RecordCount() - 1));
    EXPECT_EQ(Products().FieldByName("Id").AsInteger(), rowBefore);

    // Without a current product both inactive ones are left out, hence two fewer than the records.
    FillGlassProductCombo(combo, Products(), true, -1);
    EXPECT_EQ(combo.Items.size(), static_cast<size_t>(Products().RecordCount() - 2));
    // With the active-only argument false the fill lists every record, inactive ones included.
    FillGlassProductCombo(combo, Products(), false, -1);
    EXPECT_EQ(combo.Items.size(), static_cast<size_t>(Products().RecordCount()));
    EXPECT_EQ(combo.Items[static_cast<size_t>(combo.IndexOfValue(bronze))].Description, "BZ08");
    Products().CancelUpdates();
}

TEST_F(TDtmSSFillTest, GlassTypesAreWalkedWithoutTheirFilter) {
    TDBGlassType& types = Catalogue().Types();
    Deactivate(types, "Description", "Bronze");
    // Taken before the filter is switched on, because an inactive type cannot be located
    // afterwards.
    const int64_t bronze = IdOf(types, "Description", "Bronze");
    types.SetFilter("IsActive = True");
    types.SetFiltered(true);
    IdOf(types, "Description", "Low iron");
    const TTablePlace before = PlaceOf(types);

    TImageComboProperties combo;
    FillGlassTypeCombo(combo, types, true, -1);
    EXPECT_EQ(CaptionsOf(combo), (std::vector<std::string>{"Clear", "Low iron", "Satin (frosted)"}));
    // Bronze appears although it is inactive and also hidden by the table's own filter, so the
    // fill must lift that filter and then test the flag itself.
    FillGlassTypeCombo(combo, types, true, static_cast<int>(bronze));
    EXPECT_EQ(CaptionsOf(combo),
              (std::vector<std::string>{"Clear", "Low iron", "Satin (frosted)", "Bronze"}));
    EXPECT_EQ(PlaceOf(types), before);
    types.CancelUpdates();
}

TEST_F(TDtmSSFillTest, TheCataloguesTypesAreThoseWithAnActiveProductOfTheThickness) {
    TDBGlassType& types = Catalogue().Types();
    IdOf(types, "Description", "Satin (frosted)");
    // Leaves a single 8 mm product visible. The 12 mm list below can be right only if the walk
    // ignores this filter.
    Products().SetFilter("ItemCode = 'CL08'");
    Products().SetFiltered(true);
    const TTablePlace typesBefore = PlaceOf(types);
    const TTablePlace productsBefore = PlaceOf(Products());

    TImageComboProperties combo;
    FillCatalogueGlassTypeCombo(combo, Catalogue(), static_cast<int>(ThicknessId(12)));
    EXPECT_EQ(CaptionsOf(combo), (std::vector<std::string>{"Clear", "Low iron"}));
    FillCatalogueGlassTypeCombo(combo, Catalogue(), static_cast<int>(ThicknessId(8)));
    EXPECT_EQ(CaptionsOf(combo),
              (std::vector<std::string>{"Clear", "Low iron", "Satin (frosted)", "Bronze"}));
    // The item values are type ids. Looking up "Clear" moves the cursor of the types, so the next
    // line returns it to the satin row for the comparison at the end.
    EXPECT_EQ(combo.Items[0].Value, TVariant(IdOf(types, "Description", "Clear")));
    IdOf(types, "Description", "Satin (frosted)");

    // SA06 is hidden by the filter and could not be located, so the filter is off for the edit.
    // Once it is on again CL08 is the only visible row, which agrees with the place recorded
    // earlier.
    Products().SetFiltered(false);
    Deactivate(Products(), "ItemCode", "SA06");
    Products().SetFiltered(true);
    FillCatalogueGlassTypeCombo(combo, Catalogue(), static_cast<int>(ThicknessId(6)));
    // At 6 mm the satin type had SA06 as its active product; without it only Clear remains.
    EXPECT_EQ(CaptionsOf(combo), (std::vector<std::string>{"Clear"}));
    EXPECT_EQ(PlaceOf(types), typesBefore);
    EXPECT_EQ(PlaceOf(Products()), productsBefore);
    Products().CancelUpdates();
}

TEST_F(TDtmSSFillTest, EdgeFinishesShowTheirCodeWhenTheyHaveOne) {
    TDBGlassEdgeFinishType& finishes = Catalogue().EdgeFinishTypes();
    // Adds a row to the store's table without sending it. The ids are given by hand, so the
    // expectations can name them, and CancelUpdates removes the rows at the end.
    const auto add = [&](int AId, const char* ADescription, const char* ACode, bool AActive) {
        finishes.Append();
        finishes.SetFieldByName("Id", TDAValue::Integer(AId));
        finishes.SetFieldByName("Description", TDAValue::Text(ADescription));
        finishes.SetFieldByName("ItemCode", TDAValue::Text(ACode));
        finishes.SetFieldByName("IsMitred", TDAValue::Boolean(false));
        finishes.SetFieldByName("IsActive", TDAValue::Boolean(AActive));
        finishes.Post();
    };
    add(990101, "Polished", "P", true);
    add(990102, "Satin edge", "", true);
    add(990103, "Old edge", "OE", false);
    // The filter shows mitred finishes only, while the first fills ask for normal ones, so a walk
    // that respected it would find nothing to list.
    finishes.SetFilter("IsMitred = True");
    finishes.SetFiltered(true);
    finishes.First();
    const TTablePlace before = PlaceOf(finishes);

    TImageComboProperties combo;
    FillEdgeFinishTypeCombo(combo, finishes, TEdgeFinishKind::efkNormal, -1, true);
    // The caption is the description followed by the code in brackets. "Satin edge" has an empty
    // code and gets no brackets, and the inactive "Old edge" is missing.
    EXPECT_EQ(CaptionsOf(combo), (std::vector<std::string>{"Flat polished (EF-FP)", "Pencil polished (EF-PP)",
                                                           "Polished (P)", "Satin edge"}));
    // Naming the inactive finish as the current one brings it back, with its code, at the end of
    // the table order.
    FillEdgeFinishTypeCombo(combo, finishes, TEdgeFinishKind::efkNormal, 990103, true);
    EXPECT_EQ(CaptionsOf(combo).back(), "Old edge (OE)");
    EXPECT_EQ(combo.Items.back().Value, TVariant(990103));
    // The four active normal finishes plus the inactive one make five; the mitred finish is still
    // excluded by its kind.
    FillEdgeFinishTypeCombo(combo, finishes, TEdgeFinishKind::efkNormal, -1, false);
    EXPECT_EQ(combo.Items.size(), 5u);
    FillEdgeFinishTypeCombo(combo, finishes, TEdgeFinishKind::efkMitred, -1, true);
    EXPECT_EQ(CaptionsOf(combo), (std::vector<std::string>{"Mitred 45 (EF-M45)"}));
    EXPECT_EQ(PlaceOf(finishes), before);
    finishes.CancelUpdates();
}

// The table has neither an active nor a mitred field, so the fill raises. The filter leaves row 2
// current, which a walk starting at row 1 would lose if nothing put it back.
TEST_F(TDtmSSFillTest, AFailingEdgeFinishFillPutsBackTheFilterAndRow) {
    TMemDataTable finishes(nullptr);
    TDATableData data;
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0}, {"Description", TDAFieldType::WideString, 100}};
    data.Rows = {{TDAValue::Integer(1), TDAValue::Text("A")}, {TDAValue::Integer(2), TDAValue::Text("B")}};
    finishes.LoadFromData(data);
    finishes.SetFilter("Id = 2");
    finishes.SetFiltered(true);
    const TTablePlace before = PlaceOf(finishes);
    TImageComboProperties combo;
    EXPECT_THROW(FillEdgeFinishTypeCombo(combo, finishes, TEdgeFinishKind::efkNormal, -1, true),
                 EkwException);
    EXPECT_EQ(PlaceOf(finishes), before);
    EXPECT_FALSE(finishes.ControlsDisabled());
}

TEST_F(TDtmSSFillTest, DoorRollerTypesAreTheSixKinds) {
    TImageComboProperties combo;
    // This item must disappear: the fill clears the list first. Afterwards the values run from 0
    // to 5 and equal their positions.
    combo.Add(42, "left from before");
    FillDoorRollerTypeCombo(combo);
    EXPECT_EQ(ItemsOf(combo), (TItems{{0, "Round"},
                                      {1, "Carriage"},
                                      {2, "Hanging"},
                                      {3, "Internal"},
                                      {4, "Bottom Track (Rectangular)"},
                                      {5, "Bottom Track (Round)"}}));
}

// The products table is never loaded, yet the message has to name the database. The missing store
// must therefore be reported ahead of any trouble with the closed table.
TEST_F(TDtmSSFillTest, ThicknessFillsBeforeTheStoreExistsSayTheDatabaseIsNotInitialised) {
    TMemDataTable products(nullptr);
    FreeDAStorage();
    TImageComboProperties combo;
    ExpectMessage([&] { GlassThicknessTable(); }, "Database not initialised!");
    ExpectMessage([&] { FillGlassThicknessCombo(combo, products, -1); }, "Database not initialised!");
}

// --- editors and nullable values -----------------------------------------------------------------

TEST_F(TDtmSSFillTest, DatesGoToUtcFromTheEditAndBackToLocalTime) {
    // In a POSIX TZ string the number is what is added to local time to reach UTC, so -3 puts the
    // zone ahead of UTC. The object restores the variable when the test ends.
    const TScopedEnv zone("TZ", "XYZ-3"); // three hours east of UTC
    TDateEdit edit;
    edit.SetDate(EncodeDateTime(2026, 5, 4));
    TNullableDateTime value;
    // The edit holds local midnight on 4 May; three hours less is 21:00 on 3 May in UTC.
    DateEditToNullable(edit, value);
    EXPECT_EQ(value, TNullableDateTime(EncodeDateTime(2026, 5, 3, 21)));

    // 22:30 UTC is 01:30 local time on the following day. The edit keeps only the date, so it
    // shows 5 May without a time.
    NullableToDateEdit(EncodeDateTime(2026, 5, 4, 22, 30), edit);
    EXPECT_EQ(edit.Date(), TNullableDateTime(EncodeDateTime(2026, 5, 5)));
    // The value stored above converts back to 4 May, so a round trip does not shift the day.
    NullableToDateEdit(EncodeDateTime(2026, 5, 3, 21), edit);
    EXPECT_EQ(edit.Date(), TNullableDateTime(EncodeDateTime(2026, 5, 4)));

    NullableToDateEdit(std::nullopt, edit);
    EXPECT_TRUE(edit.IsEmpty());
    // The value still holds a date from before, so an empty edit has to clear it actively.
    DateEditToNullable(edit, value);
    EXPECT_FALSE(value.has_value());
}

TEST_F(TDtmSSFillTest, ImageCombosTakeAndGiveNullableValues) {
    // Declared before the combo that refers to it, so it is destroyed after the combo.
    TImageComboProperties items;
    FillDoorRollerTypeCombo(items);
    TImageComboBox combo;
    combo.SetRepositoryItem(&items);
    // Starts with a number that is not among the items, so a conversion that left the value
    // untouched would be noticed.
    std::optional<int> value = 77;

    VariantToImageCombo(TVariant(4), combo);
    EXPECT_EQ(combo.currentText().toStdString(), "Bottom Track (Rectangular)");
    ComboToNullableInteger(combo, value);
    EXPECT_EQ(value, 4);
    VariantToImageCombo(TVariant(0), combo);
    ComboToNullableInteger(combo, value);
    EXPECT_EQ(value, 0) << "zero is a value, not null";

    // A null variant selects nothing, which Qt reports as index -1, and that in turn must become
    // an empty value, not 0.
    VariantToImageCombo(TVariant(), combo);
    EXPECT_EQ(combo.currentIndex(), -1);
    ComboToNullableInteger(combo, value);
    EXPECT_FALSE(value.has_value());
}
