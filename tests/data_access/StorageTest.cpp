/*
 * Drives the process-wide table store through its life: no store, one store, the opening of an
 * account's tables, and the store freed again. Construction leaves the tables closed, and
 * Initialise then opens them one step at a time while a progress counter falls, so the tests use
 * the counter's callback as a clock to watch a step or break the connection before it. Two helper
 * lists say which tables must open, in order, and which must stay closed. The last tests check the
 * report count, the passing on of a filter and the search by thickness. The store, the counter and
 * the measuring system are shared state, so a test starts from a fresh one or puts the old setting
 * back.
 */
#include "StorageFixture.h"

#include "data_access/DataAccessErrors.h"

#include "core/Errors.h"
#include "core/Exceptions.h"
#include "models/ShowerDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardell {
namespace {

// The tables Initialise opens, in its order (steps 1 to 22).
std::vector<TDATable*> InitialiseOrder(TDAStorage& AStore) {
    // The position carries meaning: index i is the table opened by step i + 1, and the failure
    // test below works out from it which tables must be open. The glass catalogue and its details
    // are left out because they open inside step 2, with the account's catalogue row. The pointers
    // belong to the store and must be fetched again after it has been freed and recreated.
    return {&AStore.GlassThicknesses(),     &AStore.GlassCatalogues(),      &AStore.PartCatalogues(),
            &AStore.Parts(),                &AStore.PartOverrides(),        &AStore.PartCatalogueCutouts(),
            &AStore.PartCatalogueFinishes(), &AStore.PartSeries(),          &AStore.PriceListRetail(),
            &AStore.PriceListCost(),        &AStore.PartRetailPrices(),     &AStore.PartCostPrices(),
            &AStore.PartSellPriceLists(),   &AStore.PartCustomerPriceLists(), &AStore.GlassCostPrices(),
            &AStore.GlassRetailPrices(),    &AStore.GlassSellPriceLists(),  &AStore.GlassCustomerPriceLists(),
            &AStore.QuoteNotes(),           &AStore.QuoteSurcharges(),      &AStore.CustomReport(),
            &AStore.Email()};
}

std::vector<TDATable*> LeftClosed(TDAStorage& AStore) {
    // These tables take a price list, contact or catalogue type as a parameter, and starting up
    // with just an account must not open them.
    return {&AStore.GlassSellPrices(),    &AStore.GlassCustomerPrices(),   &AStore.PartSellPrices(),
            &AStore.PartCustomerPrices(), &AStore.ContactPriceListCost(), &AStore.CustomerSellPriceList()};
}

TEST(DAStorageAccessor, RaisesBeforeTheStoreIsCreatedAndAfterItIsFreed) {
    // Freeing first makes the test independent of any store left over from tests that ran earlier
    // in the same process.
    FreeDAStorage();
    EXPECT_FALSE(DAStorageExists());
    try {
        DAStorage();
        // Reached when DAStorage() returns normally, which would mean that a caller was handed a
        // store that does not exist.
        FAIL() << "no error";
    } catch (const EkwDeveloperException& e) {
        // The whole text is compared, so the heading and the two carriage returns after it are
        // part of what is fixed here.
        EXPECT_EQ(std::string(e.what()), "Developer Exception:\r\rDatabase not initialised!");
    }
}

TEST_F(TStorageTest, CreatingTwiceKeepsOneStoreAndOnlySwapsTheShowerDefaults) {
    // The address is kept because identity is the point: references to the store or its tables
    // held elsewhere must stay valid when CreateDAStorage is called again.
    TDAStorage* first = &DAStorage();
    const auto defaults = std::make_shared<TShowerDefaults>();
    CreateDAStorage(defaults);
    EXPECT_EQ(&DAStorage(), first);
    EXPECT_EQ(StorageShowerDefaults(), defaults);
    // Freeing drops the shower defaults together with the store, so a store created later does not
    // inherit them.
    FreeDAStorage();
    EXPECT_THROW(DAStorage(), EkwDeveloperException);
    EXPECT_EQ(StorageShowerDefaults(), nullptr);
}

TEST_F(TStorageTest, ConstructionMakesEveryTableClosedWithItsServerNameAndParameters) {
    // Params holds the parameter names in the order the table declares them, since whole vectors
    // are compared. The comparison is case-sensitive, so "AccountID" and "AccountId" count as
    // different names.
    struct TCase {
        TDATable* Table;
        const char* Name;
        std::vector<std::string> Params;
    } cases[] = {
        {&Store().GlassThicknesses(), "GlassThickness", {}},
        {&Store().GlassCatalogues(), "AccountGlassCatalogue", {"AccountId"}},
        {&Store().GlassCatalogues().Catalogue(), "GlassCatalogue", {"Id"}},
        {&Store().GlassCatalogues().Catalogue().Types(), "GlassType", {"GlassCatalogueId"}},
        {&Store().GlassCatalogues().Catalogue().TypesCategorys(), "GlassTypeCategoryLookup", {"GlassCatalogueId"}},
        {&Store().GlassCatalogues().Catalogue().Products(), "GlassProduct", {"GlassCatalogueId"}},
        {&Store().GlassCatalogues().Catalogue().EdgeFinishTypes(), "GlassEdgeFinishType", {"GlassCatalogueId"}},
        {&Store().GlassCatalogues().Catalogue().Treatments(), "GlassTreatment", {"GlassCatalogueId"}},
        {&Store().PartCatalogues(), "PartCatalogue", {"AccountID"}},
        {&Store().Parts(), "PartMaster", {"AccountID", "SearchText"}},
        {&Store().PartOverrides(), "AccountPartMaster", {"AccountId"}},
        {&Store().PartCatalogueCutouts(), "PartCatalogueCutout", {"AccountID"}},
        {&Store().PartCatalogueFinishes(), "PartCatalogueFinish", {"AccountID"}},
        {&Store().PartSeries(), "PartSeries", {"AccountID"}},
        {&Store().Email(), "Email", {"AccountId", "DateUtcBias"}},
        {&Store().Email().Attachment(), "EmailAttachment", {"EmailId"}},
        {&Store().ContactPriceListCost(), "ContactPriceListCost", {"AccountId", "ContactId"}},
        {&Store().CustomerSellPriceList(), "ContactSellPriceList", {"AccountId", "CatalogueTypeId"}},
        {&Store().PriceListRetail(), "PriceListRetail", {"AccountId", "PriceListTypeId"}},
        {&Store().PriceListCost(), "PriceListCost", {"AccountId", "PriceListTypeId"}},
        {&Store().GlassCostPrices(), "GlassCatlogueCostPricing", {"AccountId"}},
        {&Store().GlassRetailPrices(), "GlassCatlogueRetailPricing", {"AccountId"}},
        {&Store().GlassSellPrices(), "PriceListPriceSell", {"PriceListId"}},
        {&Store().GlassCustomerPrices(), "GlassCatalogueCustomerPricing", {"ContactId", "PriceListId"}},
        {&Store().GlassSellPriceLists(),
         "GlassCatalogueCustomerSellPriceLists",
         {"AccountId", "PriceListTypeId", "CatalogueTypeId"}},
        {&Store().GlassCustomerPriceLists(), "GlassCatalogueCustomerPriceLists", {"AccountId", "CatalogueTypeId"}},
        {&Store().PartCostPrices(), "PartCatlogueCostPricing", {"AccountId"}},
        {&Store().PartRetailPrices(), "PartCatlogueRetailPricing", {"AccountId"}},
        {&Store().PartSellPrices(), "PriceListPriceSell", {"PriceListId"}},
        {&Store().PartCustomerPrices(), "PartCatalogueCustomerPricing", {"ContactId", "PriceListId"}},
        {&Store().PartCustomerPriceLists(), "PartCatalogueCustomerPriceLists", {"AccountId", "CatalogueTypeId"}},
        {&Store().PartSellPriceLists(),
         "PartCatalogueCustomerSellPriceLists",
         {"AccountId", "PriceListTypeId", "CatalogueTypeId"}},
        {&Store().QuoteNotes(), "QuoteNotes", {"AccountId"}},
        {&Store().QuoteSurcharges(), "QuoteSurcharge", {"AccountId"}},
        {&Store().CustomReport(), "CustomReport", {"AccountId"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Table->LogicalName(), c.Name);
        EXPECT_FALSE(c.Table->Active());
        EXPECT_NE(c.Table->BusinessRules(), nullptr);
        // Addresses are compared: the tables must share the store's one adapter, not hold adapters
        // of their own.
        EXPECT_EQ(c.Table->RemoteDataAdapter(), &Store().RemoteDataAdapter());
        std::vector<std::string> params;
        for (const TDAParam& param : c.Table->Params().Items())
            params.push_back(param.Name);
        EXPECT_EQ(params, c.Params);
        // Parameters start as null, and opening the table is what gives them values.
        for (const TDAParam& param : c.Table->Params().Items())
            EXPECT_TRUE(param.Value.IsNull()) << param.Name;
    }
    EXPECT_EQ(Store().Parts().Params().ParamByName("SearchText").DataType, TDAFieldType::WideString);
    // These accessors return pointers, unlike the reference accessors above, and a new store has
    // no such tables yet, so a caller has to expect null.
    EXPECT_EQ(Store().ImagePicture(), nullptr);
    EXPECT_EQ(Store().JobGlassSellPrices(), nullptr);
}

TEST_F(TStorageTest, InitialiseOpensTheAccountsTablesInOrderAndLowersTheCounterOncePerStep) {
    std::vector<TDATable*> openedInOrder;
    const std::vector<TDATable*> order = InitialiseOrder(Store());
    // Starting at 31 leaves a remainder that shows the number of decrements: 31 - 23 = 8. There is
    // one decrement more than there are tables in the list.
    ProgressCounter().IncProgressCount(31);
    // The handler runs after each decrement and records tables that have become active since the
    // last one. The search in openedInOrder keeps a table from being recorded again at later
    // steps. Two tables opened within one step would be recorded in list order, so the check tells
    // steps apart, not the order inside a step.
    ProgressCounter().SetOnAfterDecrementEvent([&](TkwProgressCounter&) {
        // The tables open when the step that opens them is done, never earlier.
        for (TDATable* table : order)
            if (table->Active() && std::find(openedInOrder.begin(), openedInOrder.end(), table) == openedInOrder.end())
                openedInOrder.push_back(table);
    });
    Store().Initialise(static_cast<int>(AccountId));
    EXPECT_EQ(ProgressCounter().ProgressCount(), 31 - 23);
    EXPECT_EQ(openedInOrder, order);
    for (TDATable* table : LeftClosed(Store()))
        EXPECT_FALSE(table->Active()) << table->LogicalName();
    // The glass catalogue and its details opened with the account's catalogue row.
    TDBGlassCatalogue& catalogue = Store().GlassCatalogues().Catalogue();
    EXPECT_TRUE(catalogue.Active());
    // One record, because the catalogue is fetched by the Id that the account's row names.
    EXPECT_EQ(catalogue.RecordCount(), 1);
    for (TDATable* detail : std::vector<TDATable*>{&catalogue.Types(), &catalogue.TypesCategorys(), &catalogue.Products(),
                                                   &catalogue.EdgeFinishTypes(), &catalogue.Treatments()}) {
        EXPECT_TRUE(detail->Active()) << detail->LogicalName();
        EXPECT_GT(detail->RecordCount(), 0) << detail->LogicalName();
    }
    // The account's rows only, and the e-mail table empty.
    EXPECT_GT(Store().Parts().RecordCount(), 0);
    EXPECT_GT(Store().PartCatalogues().RecordCount(), 0);
    EXPECT_EQ(Store().PartCatalogues().FieldByName("AccountId").AsInteger(), AccountId);
    EXPECT_TRUE(Store().Email().Active());
    EXPECT_EQ(Store().Email().RecordCount(), 0);
}

TEST_F(TStorageTest, AStartThatLosesTheBackEndAtAStepKeepsTheStepsBeforeItAndRaisesTheConnectionError) {
    // The first and the last step are the edge cases, with a few between them; step 2 is the one
    // that also opens the glass catalogue and its details.
    for (const int failing : {1, 2, 4, 9, 22}) {
        SCOPED_TRACE("step " + std::to_string(failing));
        // Each round needs a new store and a reset counter. Tables opened in the round before
        // would otherwise still be active and spoil the comparison at the end.
        FreeDAStorage();
        CreateDAStorage(nullptr);
        ResetProgressCounter(&CounterContainer);
        TkwProgressCounter& counter = ProgressCounter();
        const int before = counter.ProgressCount();
        // Points the client channel at a local port where the test back end does not listen, so
        // the next request fails to connect. Store() is looked up when the lambda runs, so it acts
        // on the store of the current round.
        auto loseBackEnd = [this] { Store().DACloudService().ClientChannel.TargetUrl = "http://127.0.0.1:9/"; };
        // No decrement comes before step 1, so the handler below could not break the connection in
        // time.
        if (failing == 1)
            loseBackEnd();
        // For failing = 4 the connection goes when the third decrement has been made (3 == 4 - 1):
        // steps 1 to 3 are complete and step 4 is the first to meet the dead channel.
        counter.SetOnAfterDecrementEvent([&](TkwProgressCounter& ACounter) {
            if (before - ACounter.ProgressCount() == failing - 1)
                loseBackEnd();
        });
        try {
            Store().Initialise(static_cast<int>(AccountId));
            ADD_FAILURE() << "no error";
        } catch (const EkwError& e) {
            EXPECT_EQ(e.ErrorCode(), errNoConnection);
        }
        // The handler refers to variables of this round, so it has to be removed before they go
        // out of scope.
        counter.SetOnAfterDecrementEvent(nullptr);
        // The step that fails does not lower the counter: failing at step 9 leaves 8 decrements.
        EXPECT_EQ(before - counter.ProgressCount(), failing - 1);
        const std::vector<TDATable*> order = InitialiseOrder(Store());
        // With failing = 4, the indexes 0, 1 and 2 must be open, and index 3, the table of the
        // failed step, must be closed like those after it.
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i]->Active(), static_cast<int>(i) < failing - 1) << order[i]->LogicalName();
    }
}

TEST_F(TStorageTest, EnabledReportCountFollowsTheAdministratorFlagAndLeavesTheFilterAsItWas) {
    Store().Initialise(static_cast<int>(AccountId));
    TDBCustomReport& reports = Store().CustomReport();
    // Two more: one for administrators, one hidden.
    for (const auto& [administrator, visible] : {std::pair{true, true}, std::pair{false, false}}) {
        reports.Append();
        reports.Current().SetAccountIdValue(static_cast<int>(AccountId));
        reports.Current().SetReportTypeIdValue(1);
        reports.Current().SetDescriptionValue(administrator ? "Margins" : "Old layout");
        reports.Current().SetIsStandardValue(false);
        reports.Current().SetIsVisibleValue(visible);
        reports.Current().SetAdministratorOnlyValue(administrator);
        // Posted but not applied, so the two rows exist just in this table. That is enough,
        // because the count works on the table's own rows.
        reports.Post();
    }
    // The expected number is counted from the rows at hand, so the test does not depend on how
    // many reports the demo account has.
    int visibleForAll = 0;
    for (reports.First(); !reports.Eof(); reports.Next())
        if (reports.Current().GetIsVisibleValue() && !reports.Current().GetAdministratorOnlyValue())
            ++visibleForAll;
    ASSERT_GT(visibleForAll, 0);
    // A filter text that is set but switched off is the state to preserve: the count may use the
    // filter for itself, but has to restore both the text and the off switch.
    reports.SetFilter("IsStandard = False");
    reports.SetFiltered(false);
    EXPECT_EQ(reports.GetEnabledReportCount(false), visibleForAll);
    // "Margins" is added for an administrator, while the hidden "Old layout" is counted in neither
    // case, so the difference is exactly one.
    EXPECT_EQ(reports.GetEnabledReportCount(true), visibleForAll + 1);
    EXPECT_EQ(reports.Filter(), "IsStandard = False");
    EXPECT_FALSE(reports.Filtered());
    // The controls must be enabled again and no saved filter left behind, otherwise the table
    // would stay frozen or a later restore would bring back the wrong filter.
    EXPECT_FALSE(reports.ControlsDisabled());
    EXPECT_EQ(reports.PreservedFilterCount(), 0u);
}

TEST_F(TStorageTest, FilteringTheGlassCatalogueFiltersItsDetailsButNotTheCategoryLookup) {
    TDBGlassCatalogue& catalogue = Store().GlassCatalogues().Catalogue();
    // The tables are still closed here: the switch is passed on to the details whether or not they
    // hold rows.
    catalogue.SetFiltered(true);
    EXPECT_TRUE(catalogue.Filtered());
    EXPECT_TRUE(catalogue.Types().Filtered());
    EXPECT_TRUE(catalogue.Products().Filtered());
    EXPECT_TRUE(catalogue.EdgeFinishTypes().Filtered());
    EXPECT_TRUE(catalogue.Treatments().Filtered());
    EXPECT_FALSE(catalogue.TypesCategorys().Filtered());
    catalogue.SetFiltered(false);
    EXPECT_FALSE(catalogue.Types().Filtered());
}

TEST_F(TStorageTest, LocateByThicknessFollowsTheMeasuringSystemAndStaysPutWhenNothingMatches) {
    Store().Initialise(static_cast<int>(AccountId));
    TDBGlassThickness& thicknesses = Store().GlassThicknesses();
    // The measuring system is shared by the whole process, so its setting is remembered and
    // written back at the end.
    const bool wasImperial = DefaultMeasuringSystem().Imperial();
    DefaultMeasuringSystem().SetMetric(true);
    ASSERT_TRUE(thicknesses.LocateByThickness(10.0));
    EXPECT_EQ(thicknesses.Current().GetValueMetricValue(), 10.0);
    // Kept to show below that 0.375 inch finds the same row as 10 mm, through the other value
    // column.
    const int tenMillimetres = thicknesses.Current().GetIdValue();
    // Moves off the 10 mm row to a known place, so that a failed search that moved the cursor
    // would show.
    thicknesses.First();
    const int first = thicknesses.Current().GetIdValue();
    EXPECT_FALSE(thicknesses.LocateByThickness(10.5));
    EXPECT_EQ(thicknesses.Current().GetIdValue(), first);
    // From here the same argument is read as inches, so 10.0, found a moment ago, no longer
    // matches.
    DefaultMeasuringSystem().SetImperial(true);
    ASSERT_TRUE(thicknesses.LocateByThickness(0.375));
    EXPECT_EQ(thicknesses.Current().GetIdValue(), tenMillimetres);
    EXPECT_FALSE(thicknesses.LocateByThickness(10.0)); // no 10 inch glass
    DefaultMeasuringSystem().SetImperial(wasImperial);
}

} // namespace
} // namespace vardell
