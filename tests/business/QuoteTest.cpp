#include "business/Quote.h"

#include "core/Exceptions.h"
#include "core/SessionLookups.h"

#include "core/TestDataCache.h"
#include "core/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

Currency Money(double AValue) {
    return Currency(AValue);
}

// --- The account's quote defaults, reached through an in-test data cache ----------------------

class TTestPriceMethod : public IPriceMethodSettings {
public:
    bool Taxable = false;
    double GetPriceMethodValue() const override { return 0; }
    std::uint8_t GetPricingMethod() const override { return 1; }
    bool GetTaxable() const override { return Taxable; }
    void SetPriceMethodValue(double) override {}
    void SetPricingMethod(std::uint8_t) override {}
    void SetTaxable(bool AValue) override { Taxable = AValue; }
};

class TTestTaxSettings : public ITaxSettings {
public:
    double Rate = 10;
    TTaxType Type = TTaxType::taxExclusive;
    std::string GetTaxName() const override { return "GST"; }
    double GetTaxRate() const override { return Rate; }
    TTaxType GetTaxType() const override { return Type; }
    void SetTaxName(const std::string&) override {}
    void SetTaxRate(double AValue) override { Rate = AValue; }
    void SetTaxType(TTaxType AValue) override { Type = AValue; }
};

class TTestExtraChargeSettings : public IExtraChargeSettings {
public:
    bool AddFlat = false;
    Currency Hourly, Flat, Removal, Shipping;
    bool GetAddChargeFlatRate() const override { return AddFlat; }
    bool GetAddChargePerPanel() const override { return false; }
    bool GetAddPanelChargesToPanel() const override { return false; }
    Currency GetExtraHourlyRate() const override { return Hourly; }
    Currency GetExtraPanelsRate() const override { return {}; }
    Currency GetFirstPanelRate() const override { return {}; }
    Currency GetFlatRate() const override { return Flat; }
    Currency GetRemovalFee() const override { return Removal; }
    Currency GetShippingFee() const override { return Shipping; }
    void SetAddChargeFlatRate(bool) override {}
    void SetAddChargePerPanel(bool) override {}
    void SetAddPanelChargesToPanel(bool) override {}
    void SetExtraHourlyRate(Currency) override {}
    void SetExtraPanelsRate(Currency) override {}
    void SetFirstPanelRate(Currency) override {}
    void SetFlatRate(Currency) override {}
    void SetRemovalFee(Currency) override {}
    void SetShippingFee(Currency) override {}
};

class TTestQuoteDefaults : public IQuoteDefaults {
public:
    std::shared_ptr<TTestPriceMethod> Glass = std::make_shared<TTestPriceMethod>();
    std::shared_ptr<TTestPriceMethod> Hardware = std::make_shared<TTestPriceMethod>();
    std::shared_ptr<TTestPriceMethod> Labour = std::make_shared<TTestPriceMethod>();
    std::shared_ptr<TTestTaxSettings> Tax = std::make_shared<TTestTaxSettings>();

    std::shared_ptr<IExtraChargeSettings> GetExtraChargeSettings() const override { return nullptr; }
    std::shared_ptr<IPriceMethodSettings> GetGlassPriceMethod() const override { return Glass; }
    std::shared_ptr<IPriceMethodSettings> GetHardwarePriceMethod() const override { return Hardware; }
    std::shared_ptr<IPriceMethodSettings> GetLabourPriceMethod() const override { return Labour; }
    std::shared_ptr<IPriceMethodSettings> GetShippingPriceMethod() const override { return nullptr; }
    std::shared_ptr<IPriceMethodSettings> GetShowerPriceMethod() const override { return nullptr; }
    std::shared_ptr<ITaxSettings> GetTaxSettings() const override { return Tax; }
};

class TTestAccount : public TTestAccountBase {
public:
    std::shared_ptr<TTestQuoteDefaults> QuoteDefaults = std::make_shared<TTestQuoteDefaults>();
    TVariant GetId() const override { return TVariant(1); }
    void Clear() override {}
    void SetId(const TVariant&) override {}
    std::string GetContactEmail() const override { return {}; }
    std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const override { return QuoteDefaults; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return nullptr; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return nullptr; }
    std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const override { return nullptr; }
};

// The account holds the quote defaults the tests change.
using TQuoteDataCache = TTestDataCache<TTestAccount>;

class QuoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSessionLookups();
        SetSessionDataCache(FCache);
    }
    void TearDown() override {
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
    }

    TTestQuoteDefaults& Defaults() { return *FCache->Account->QuoteDefaults; }

    std::shared_ptr<TQuoteDataCache> FCache = [] {
        auto cache = std::make_shared<TQuoteDataCache>();
        cache->Account = std::make_shared<TTestAccount>();
        return cache;
    }();
};

// --- Building trees -------------------------------------------------------------------------

TQuoteItem* AddItem(TQuoteItem& AParent, TQuoteItemType AType, double ACost, double ASell, double AQuantity,
                    bool ATaxable = true, bool AGroupPrice = false, bool AGroupQuantity = false) {
    auto item = std::make_unique<TQuoteItem>(AType, ATaxable, AGroupPrice, AGroupQuantity);
    item->SetCostPrice(Money(ACost));
    item->SetSellPrice(Money(ASell));
    item->SetQuantity(AQuantity);
    return AParent.QuoteItems().Add(std::move(item));
}

// A GroupPrice item of quantity 1.
TQuoteItem* AddGroup(TQuoteItem& AParent, TQuoteItemType AType, bool ATaxable = true) {
    TQuoteItem* group = AParent.QuoteItems().Add(std::make_unique<TQuoteItem>(AType, ATaxable, true, false));
    group->SetQuantity(1);
    group->SetUnits(TUnit::uomEach);
    return group;
}

// A quote as generation makes it: a glass panel with its block, edge processing in a
// quantity group and per-panel labour; a hardware part; the extras group with charges.
void BuildShowerQuote(TQuote& AQuote) {
    TQuoteItem* panel = AddGroup(AQuote, TQuoteItemType::qitGlassPanel);
    panel->SetItemCode("CLR10");
    panel->SetDescription("Door Panel (1)");
    TQuoteItem* block = AddItem(*panel, TQuoteItemType::qitBlockSize, 120.25, 210.5, 1.44);
    block->SetMyDataType(TDBTable::dtGlassProduct);
    block->SetDataId(12);
    block->SetUnits(TUnit::uomSquareMetres);
    // Edge processing priced by the metre over the lengths of its edges.
    TQuoteItem* edgeGroup = AddItem(*panel, TQuoteItemType::qitItemGroup, 4.1, 9.95, 0, true, false, true);
    AddItem(*edgeGroup, TQuoteItemType::qitEdgeProcessing, 0, 0, 2.1);
    AddItem(*edgeGroup, TQuoteItemType::qitEdgeProcessing, 0, 0, 0.9);
    TQuoteItem* panelLabour = AddItem(*panel, TQuoteItemType::qitExtra, 0, 85, 1);
    panelLabour->SetDescription("First Panel Labor Charge");

    TQuoteItem* part = AddItem(AQuote, TQuoteItemType::qitPart, 33.3333, 61.99, 3, false);
    part->SetId(501);
    part->SetDataId(501);
    part->SetMyDataType(TDBTable::dtPartMaster);
    part->SetData2Id(7);
    part->SetMyData2Type(TDBTable::dtPartCatalogueFinish);
    part->SetItemCode("HG-90");
    part->SetDescription("Glass hinge \"90\" & <co> (Chrome)");

    TQuoteItem* extras = AddGroup(AQuote, TQuoteItemType::qitExtra);
    extras->SetItemCode("EXTRAS");
    extras->SetDescription("Extra Charges");
    AddItem(*extras, TQuoteItemType::qitExtra, 0, 65, 2.5)->SetDescription("Labour Hours");
    AddItem(*extras, TQuoteItemType::qitExtra, 0, 40, 1)->SetDescription("Removal");
    AddItem(*extras, TQuoteItemType::qitExtra, 12.5, 30, 1)->SetDescription("Surcharge");

    AQuote.SetQuantity(2);
    AQuote.SetAdminOverrideEnabled(true);
    AQuote.SetSpecialPricing(true);
    AQuote.Surcharges().Add(900);
    AQuote.Surcharges().Add(17);
    TQuoteExtraCharges& charges = AQuote.ExtraCharges();
    charges.SetAddLabourHours(true);
    charges.SetAddShippingFee(true);
    charges.SetLabourHoursQty(3);
    charges.SetLabourHoursRate(Money(65));
    charges.SetLabourFlatQty(0);
    charges.SetLabourFlatRate(Money(150.125));
    charges.SetRemovalQty(2);
    charges.SetRemovalRate(Money(40));
    charges.SetShippingRate(Money(22.0001));
}

struct TTotals {
    Currency Cost, Sell, Tax, Profit, Labour;
    double Quantity;
};

TTotals TotalsOf(const TQuote& AQuote) {
    return {AQuote.CostTotal(), AQuote.SellTotal(),   AQuote.TaxTotal(),
            AQuote.Profit(),    AQuote.LabourPrice(), AQuote.Quantity()};
}

// The element of AObject's text form that names the object's class.
TXmlNode ObjectElement(const TXmlDocument& ADocument) {
    return ADocument.DocumentElement().FirstChild();
}

std::vector<std::string> AttributeNames(TXmlNode ANode) {
    std::vector<std::string> names;
    for (const auto& attribute : ANode.Raw().attributes()) {
        names.emplace_back(attribute.name());
    }
    return names;
}

} // namespace

// --- Item totals ----------------------------------------------------------------------------

TEST_F(QuoteTest, ItemTotalsFollowTheGroupFlags) {
    struct TCase {
        const char* Name;
        bool GroupPrice, GroupQuantity;
        double StoredCost, StoredSell, StoredQuantity;
        bool WithChildren;
        double Cost, Sell, Quantity;
    };
    // Children: cost 10 x 2 and 2.5 x 4, selling 15 x 2 and 4 x 4.
    const TCase cases[] = {
        {"leaf", false, false, 10.5, 20, 3, false, 31.5, 60, 3},
        {"stored values with children", false, false, 10.5, 20, 3, true, 31.5, 60, 3},
        {"group price", true, false, 99, 99, 2, true, 60, 92, 2},
        {"empty group price", true, false, 99, 99, 2, false, 0, 0, 2},
        {"group quantity", false, true, 1, 2, 50, true, 6, 12, 6},
        {"empty group quantity", false, true, 1, 2, 50, false, 0, 0, 0},
        {"both groups", true, true, 99, 99, 50, true, 180, 276, 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQuoteItem item(TQuoteItemType::qitItemGroup, true, c.GroupPrice, c.GroupQuantity);
        item.SetCostPrice(Money(c.StoredCost));
        item.SetSellPrice(Money(c.StoredSell));
        item.SetQuantity(c.StoredQuantity);
        if (c.WithChildren) {
            AddItem(item, TQuoteItemType::qitBlockSize, 10, 15, 2);
            AddItem(item, TQuoteItemType::qitCutout, 2.5, 4, 4);
        }
        EXPECT_DOUBLE_EQ(item.Quantity(), c.Quantity);
        EXPECT_EQ(item.CostTotal(), Money(c.Cost));
        EXPECT_EQ(item.SellTotal(), Money(c.Sell));
        EXPECT_EQ(item.Profit(), Money(c.Sell - c.Cost));
    }
}

TEST_F(QuoteTest, ProductsKeepFourDecimalsRoundingHalvesToEven) {
    struct TCase {
        std::int64_t RawPrice;
        double Quantity;
        std::int64_t RawTotal;
    };
    const TCase cases[] = {
        {1, 2.5, 2},         // 0.00025 -> 0.0002
        {3, 2.5, 8},         // 0.00075 -> 0.0008
        {3333, 1.5, 5000},   // 0.49995 -> 0.5000
        {123457, 0.5, 61728} // 6.17285 -> 6.1728
    };
    for (const TCase& c : cases) {
        TQuoteItem item(TQuoteItemType::qitPart, false, false, false);
        item.SetCostPrice(Currency::FromRaw(c.RawPrice));
        item.SetSellPrice(Currency::FromRaw(c.RawPrice));
        item.SetQuantity(c.Quantity);
        EXPECT_EQ(item.CostTotal().Raw(), c.RawTotal) << c.RawPrice;
        EXPECT_EQ(item.SellTotal().Raw(), c.RawTotal) << c.RawPrice;
    }
}

TEST_F(QuoteTest, SettingTheQuantityOfAQuantityGroupKeepsTheStoredValueOnly) {
    TQuoteItem group(TQuoteItemType::qitItemGroup, true, true, true);
    AddItem(group, TQuoteItemType::qitEdgeProcessing, 1, 2, 1.5);
    group.SetQuantity(9);
    EXPECT_DOUBLE_EQ(group.Quantity(), 1.5);

    TXmlDocument document = TXmlDocument::Parse(group.ToString());
    EXPECT_EQ(ObjectElement(document).AttributeText("Quantity"), "9.0");
}

TEST_F(QuoteTest, AnExtraChargeHasNoProfit) {
    TQuoteItem extra(TQuoteItemType::qitExtra, true, false, false);
    extra.SetCostPrice(Money(10));
    extra.SetSellPrice(Money(50));
    extra.SetQuantity(2);
    EXPECT_EQ(extra.SellTotal(), Money(100));
    EXPECT_EQ(extra.Profit(), Currency());
}

// --- Quote totals ---------------------------------------------------------------------------

TEST_F(QuoteTest, QuoteSellTotalByMethod) {
    struct TCase {
        const char* Name;
        std::uint8_t Method;
        double Percent;
        double ChildrenCost, ChildrenSell, ExtrasSell, Quantity;
        double SellTotal;
    };
    const TCase cases[] = {
        {"manual, quantity 2", 1, 0, 400, 450, 50, 2, 1000},
        {"markup 25, quantity 2", 2, 25, 400, 450, 50, 2, 1100},
        {"markup 25, quantity 1", 2, 25, 1000, 1000, 100, 1, 1350},
        {"margin 20", 3, 20, 400, 450, 50, 1, 550},
        {"margin of 100 percent prices the cost at 0", 3, 100, 400, 450, 50, 1, 50},
        {"other methods use the sell price", 4, 10, 400, 450, 50, 1, 500},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQuote quote(TQuoteItemType::qitShower);
        AddItem(quote, TQuoteItemType::qitGlassPanel, c.ChildrenCost, c.ChildrenSell, 1);
        TQuoteItem* extras = AddGroup(quote, TQuoteItemType::qitExtra);
        AddItem(*extras, TQuoteItemType::qitExtra, 0, c.ExtrasSell, 1);
        quote.SetQuantity(c.Quantity);
        quote.SetSellTotalMethod(c.Method);
        quote.SetSellTotalValue(c.Percent);
        EXPECT_EQ(quote.SellTotal(), Money(c.SellTotal));
        EXPECT_EQ(quote.CostTotal(), Money(c.ChildrenCost * c.Quantity));
    }
}

TEST_F(QuoteTest, SummariesTakeTheTypesInTheSetAndTheQuotesQuantity) {
    TQuote quote(TQuoteItemType::qitShower);
    BuildShowerQuote(quote); // quantity 2
    // Panel: block 120.25 x 1.44 = 173.16, edges 4.1 x 3 = 12.3, labour 0.
    const Currency panelCost = Money(185.46);
    // Sells 210.5 x 1.44 = 303.12, edges 9.95 x 3 = 29.85, labour 85.
    const Currency panelSell = Money(417.97);
    const Currency partCost = Money(99.9999); // 33.3333 x 3
    const Currency partSell = Money(185.97);
    const Currency extrasCost = Money(12.5);
    const Currency extrasSell = Money(232.5); // 65 x 2.5 + 40 + 30

    const TQuoteItemList& children = quote.QuoteItems();
    EXPECT_EQ(children.GetCostSummary({TQuoteItemType::qitGlassPanel}), panelCost);
    EXPECT_EQ(children.GetSellSummary({TQuoteItemType::qitGlassPanel}), panelSell);
    EXPECT_EQ(children.GetSellSummary({TQuoteItemType::qitPart, TQuoteItemType::qitExtra}),
              partSell + extrasSell);
    EXPECT_EQ(children.GetSellSummary({}), Currency());
    EXPECT_EQ(quote.GetCostSummary({TQuoteItemType::qitPart}), partCost * 2.0);
    EXPECT_EQ(quote.GetSellSummary({TQuoteItemType::qitExtra}), extrasSell * 2.0);
    EXPECT_EQ(quote.CostTotal(), (panelCost + partCost + extrasCost) * 2.0);
    EXPECT_EQ(quote.SellTotal(), (panelSell + partSell + extrasSell) * 2.0);
    EXPECT_EQ(TQuoteItemList().GetCostSummary({TQuoteItemType::qitPart}), Currency());
}

TEST_F(QuoteTest, LabourPriceCountsEveryChildlessExtraOnceAndProfitExcludesIt) {
    TQuote quote(TQuoteItemType::qitShower);
    BuildShowerQuote(quote);
    // Per-panel labour 85, labour hours 162.5, removal 40, surcharge 30; the extras group
    // itself has children and is not counted. The quote's quantity does not enter.
    EXPECT_EQ(quote.LabourPrice(), Money(317.5));
    EXPECT_EQ(quote.Profit(), quote.SellTotal() - quote.CostTotal() - Money(317.5));

    // A childless extra deep down is found; an extra with children counts through them only.
    TQuoteItem* group = AddGroup(quote, TQuoteItemType::qitItemGroup);
    TQuoteItem* inner = AddItem(*group, TQuoteItemType::qitExtra, 0, 1000, 1);
    AddItem(*inner, TQuoteItemType::qitExtra, 0, 7.25, 2);
    EXPECT_EQ(quote.LabourPrice(), Money(332));
}

// --- Tax ------------------------------------------------------------------------------------

TEST_F(QuoteTest, ItemTaxIsTheTaxOfTheSellTotalAtTheCachedDefaults) {
    struct TCase {
        const char* Name;
        TTaxType Type;
        double Rate;
        bool LeafTaxable, GroupTaxable;
        double Tax;
    };
    // Two leaves selling 100 and 10.04; the group has quantity 3, which its tax ignores.
    const TCase cases[] = {
        {"exclusive", TTaxType::taxExclusive, 10, true, true, 11.00}, // 10 + 1.00
        {"inclusive", TTaxType::taxInclusive, 10, true, true, 10.00}, // 9.09 + 0.91
        {"rate 0", TTaxType::taxExclusive, 0, true, true, 0},
        {"group not taxable", TTaxType::taxExclusive, 10, true, false, 0},
        {"leaves not taxable", TTaxType::taxExclusive, 10, false, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Defaults().Tax->Type = c.Type;
        Defaults().Tax->Rate = c.Rate;
        TQuoteItem group(TQuoteItemType::qitGlassPanel, c.GroupTaxable, true, false);
        group.SetQuantity(3);
        AddItem(group, TQuoteItemType::qitBlockSize, 50, 100, 1, c.LeafTaxable);
        AddItem(group, TQuoteItemType::qitCutout, 5, 10.04, 1, c.LeafTaxable);
        EXPECT_EQ(group.TaxTotal(), Money(c.Tax));
    }
}

TEST_F(QuoteTest, TaxReadsTheAccountsCachedDefaultsNotALaterAccount) {
    TQuoteItem item(TQuoteItemType::qitPart, true, false, false);
    item.SetSellPrice(Money(200));
    item.SetQuantity(1);
    EXPECT_EQ(item.TaxTotal(), Money(20));
    TTestQuoteDefaults& cached = Defaults();
    // The account read again with other settings: the cached defaults stay in use.
    auto other = std::make_shared<TTestAccount>();
    other->QuoteDefaults->Tax->Rate = 50;
    FCache->Account = other;
    EXPECT_EQ(item.TaxTotal(), Money(20));
    // Changes inside the cached defaults do show.
    cached.Tax->Rate = 15;
    EXPECT_EQ(item.TaxTotal(), Money(30));
}

TEST_F(QuoteTest, QuoteTaxWithMarkupOrMarginTaxesTheTaxableCategoriesCost) {
    struct TCase {
        const char* Name;
        std::uint8_t Method;
        double Percent;
        TTaxType Type;
        bool Glass, Hardware, Labour;
        double Quantity;
        double Tax;
    };
    // Children: glass costing 600, a part costing 300, extras costing 100 (selling 100).
    const TCase cases[] = {
        {"markup, glass only", 2, 25, TTaxType::taxExclusive, true, false, false, 1, 75},
        {"margin, glass only", 3, 20, TTaxType::taxExclusive, true, false, false, 1, 75},
        {"markup, all taxable", 2, 25, TTaxType::taxExclusive, true, true, true, 1, 125},
        {"markup, hardware and labour", 2, 10, TTaxType::taxExclusive, false, true, true, 1, 44},
        {"markup, quantity 2", 2, 25, TTaxType::taxExclusive, true, false, false, 2, 150},
        {"inclusive", 2, 25, TTaxType::taxInclusive, true, false, false, 1, 68.19}, // 54.55 x 1.25
        {"nothing taxable", 2, 25, TTaxType::taxExclusive, false, false, false, 1, 0},
        {"margin of 100 percent", 3, 100, TTaxType::taxExclusive, true, true, true, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Defaults().Tax->Type = c.Type;
        Defaults().Tax->Rate = 10;
        Defaults().Glass->Taxable = c.Glass;
        Defaults().Hardware->Taxable = c.Hardware;
        Defaults().Labour->Taxable = c.Labour;
        TQuote quote(TQuoteItemType::qitShower);
        // The items' own flags do not matter for these methods.
        AddItem(quote, TQuoteItemType::qitGlassPanel, 600, 900, 1, false);
        AddItem(quote, TQuoteItemType::qitPart, 300, 450, 1, false);
        TQuoteItem* extras = AddGroup(quote, TQuoteItemType::qitExtra, false);
        AddItem(*extras, TQuoteItemType::qitExtra, 100, 100, 1, false);
        quote.SetQuantity(c.Quantity);
        quote.SetSellTotalMethod(c.Method);
        quote.SetSellTotalValue(c.Percent);
        EXPECT_EQ(quote.TaxTotal(), Money(c.Tax));
    }
}

TEST_F(QuoteTest, QuoteTaxWithOtherMethodsSumsTheChildrensTax) {
    Defaults().Glass->Taxable = true; // not consulted by the item rule
    TQuote quote(TQuoteItemType::qitShower);
    AddItem(quote, TQuoteItemType::qitGlassPanel, 600, 900, 1, true);
    AddItem(quote, TQuoteItemType::qitPart, 300, 450, 1, false);
    TQuoteItem* extras = AddGroup(quote, TQuoteItemType::qitExtra, true);
    AddItem(*extras, TQuoteItemType::qitExtra, 0, 120, 1, true);
    quote.SetQuantity(2);
    EXPECT_EQ(quote.TaxTotal(), Money(102)); // 90 + 12, the quantity not applied
    quote.SetSellTotalMethod(5);
    EXPECT_EQ(quote.TaxTotal(), Money(102));
}

// --- Look-ups -------------------------------------------------------------------------------

TEST_F(QuoteTest, LookUpsSearchTheDirectChildrenInOrder) {
    TQuote quote(TQuoteItemType::qitShower);
    BuildShowerQuote(quote);
    TQuoteItemList& items = quote.QuoteItems();
    TQuoteItem* panel = items[0];
    TQuoteItem* part = items[1];
    TQuoteItem* extras = items[2];
    TQuoteItem* secondFinish = AddItem(quote, TQuoteItemType::qitPart, 1, 2, 1);
    secondFinish->SetId(501);
    secondFinish->SetDataId(501);
    secondFinish->SetMyDataType(TDBTable::dtPartMaster);
    secondFinish->SetData2Id(8);
    secondFinish->SetMyData2Type(TDBTable::dtPartCatalogueFinish);
    secondFinish->SetItemCode("HG-90");

    EXPECT_EQ(items.GetItemByItemCode("extras"), extras);
    EXPECT_EQ(items.GetItemByItemCode("EXTRA"), nullptr);
    EXPECT_EQ(items.GetItemByItemId(501, "hg-90", TDBTable::dtPartMaster), nullptr);
    EXPECT_EQ(items.GetItemByItemId(501, "HG-90", TDBTable::dtPartMaster), part);
    EXPECT_EQ(items.GetItemByItemId(501, "HG-90", TDBTable::dtGlassProduct), nullptr);
    EXPECT_EQ(items.GetItemByDesription("door PANEL (1)"), panel);
    EXPECT_EQ(items.GetItemByDesription("First Panel Labor Charge"), nullptr) << "not a direct child";
    EXPECT_EQ(items.GetItemByItemDataId(501, TDBTable::dtPartMaster), part);
    EXPECT_EQ(items.GetItemByItemDataId(501, TDBTable::dtPartMaster, 8, TDBTable::dtPartCatalogueFinish),
              secondFinish);
    EXPECT_EQ(items.GetItemByItemDataId(501, TDBTable::dtPartMaster, 8, TDBTable::dtPartMaster), nullptr);
    EXPECT_EQ(items.GetItemByItemDataId(12, TDBTable::dtGlassProduct), nullptr) << "not a direct child";
    EXPECT_EQ(items.GetItemsByDataType(TDBTable::dtPartMaster),
              (std::vector<TQuoteItem*>{part, secondFinish}));
    EXPECT_EQ(items.GetItemsByItemDataId(501, TDBTable::dtPartMaster),
              (std::vector<TQuoteItem*>{part, secondFinish}));
    EXPECT_TRUE(items.GetItemsByItemDataId(502, TDBTable::dtPartMaster).empty());
    EXPECT_EQ(items.ItemIdCount(501), 2);

    items.DeleteItems(TQuoteItemType::qitPart);
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0], panel);
    EXPECT_EQ(items[1], extras);
}

// --- Lifecycle ------------------------------------------------------------------------------

TEST_F(QuoteTest, ConstructionAndClear) {
    TQuoteItem item(TQuoteItemType::qitPart, false, false, true);
    EXPECT_EQ(item.Id(), -1);
    EXPECT_EQ(item.DataId(), -1);
    EXPECT_EQ(item.Data2Id(), -1);
    EXPECT_EQ(item.MyDataType(), TDBTable::dttttNone);
    EXPECT_EQ(item.SellTotalMethod(), 1);
    EXPECT_DOUBLE_EQ(item.SellTotalValue(), 0);
    EXPECT_EQ(item.Units(), TUnit::uomNone);
    EXPECT_FALSE(item.Taxable());
    EXPECT_TRUE(item.GroupQuantity());

    TQuote quote(TQuoteItemType::qitShower);
    EXPECT_TRUE(quote.Taxable());
    EXPECT_TRUE(quote.GroupPrice());
    EXPECT_FALSE(quote.GroupQuantity());
    EXPECT_EQ(quote.ItemType(), TQuoteItemType::qitShower);
    EXPECT_DOUBLE_EQ(quote.Quantity(), 1);
    EXPECT_FALSE(quote.AdminOverrideEnabled());
    EXPECT_FALSE(quote.SpecialPricing());
    EXPECT_EQ(quote.ExtraCharges().ParentQuote(), &quote);
    const TQuoteExtraCharges& charges = quote.ExtraCharges();
    EXPECT_EQ(charges.LabourHoursQty(), 1);
    EXPECT_EQ(charges.LabourFlatQty(), 1);
    EXPECT_EQ(charges.RemovalQty(), 1);
    EXPECT_FALSE(charges.AddLabourHours() || charges.AddLabourFlat() || charges.AddRemovalFee() ||
                 charges.AddShippingFee());
    EXPECT_EQ(charges.ShippingRate(), Currency());

    BuildShowerQuote(quote);
    quote.SetId(3);
    quote.Clear();
    EXPECT_EQ(quote.Id(), -1);
    EXPECT_TRUE(quote.QuoteItems().Empty());
    EXPECT_DOUBLE_EQ(quote.Quantity(), 1);
    EXPECT_EQ(quote.ItemCode(), "");
    EXPECT_EQ(quote.SellTotal(), Currency());

    item.SetQuantity(4);
    AddItem(item, TQuoteItemType::qitCutout, 1, 1, 1);
    item.Clear();
    EXPECT_TRUE(item.QuoteItems().Empty());
    item.SetQuantity(4);
    EXPECT_DOUBLE_EQ(item.Quantity(), 0) << "an empty quantity group";
}

TEST_F(QuoteTest, InitialiseTakesTheAccountsExtraChargeSettingsWithNoQuantities) {
    TTestExtraChargeSettings settings;
    settings.AddFlat = true;
    settings.Hourly = Money(70);
    settings.Flat = Money(150);
    settings.Removal = Money(45.5);
    settings.Shipping = Money(20);
    TQuote quote(TQuoteItemType::qitShower);
    TQuoteExtraCharges& charges = quote.ExtraCharges();
    charges.SetAddLabourHours(true);
    charges.SetAddRemovalFee(true);
    charges.SetAddShippingFee(true);
    charges.Initialise(settings);
    EXPECT_TRUE(charges.AddLabourFlat());
    EXPECT_FALSE(charges.AddLabourHours() || charges.AddRemovalFee() || charges.AddShippingFee());
    EXPECT_EQ(charges.LabourHoursRate(), Money(70));
    EXPECT_EQ(charges.LabourFlatRate(), Money(150));
    EXPECT_EQ(charges.RemovalRate(), Money(45.5));
    EXPECT_EQ(charges.ShippingRate(), Money(20));
    EXPECT_EQ(charges.LabourHoursQty(), 0);
    EXPECT_EQ(charges.LabourFlatQty(), 0);
    EXPECT_EQ(charges.RemovalQty(), 0);
}

TEST_F(QuoteTest, SurchargeListKeepsTheOrderOfAdding) {
    TQuoteSurchargeList list;
    list.Add(5);
    list.Add(3);
    list.Add(9);
    EXPECT_EQ(list.IndexOf(3), 1);
    EXPECT_TRUE(list.Remove(3));
    EXPECT_FALSE(list.Remove(3));
    EXPECT_EQ(list.Items(), (std::vector<int>{5, 9}));
    EXPECT_EQ(list.IndexOf(3), -1);
}

// --- XML form -------------------------------------------------------------------------------

TEST_F(QuoteTest, XmlFormReadsBackToTheSameTotalsAndText) {
    Defaults().Glass->Taxable = true;
    Defaults().Labour->Taxable = true;
    const struct {
        std::uint8_t Method;
        double Percent;
    } methods[] = {{1, 0}, {2, 27.5}, {3, 12.345}};
    for (const auto& m : methods) {
        SCOPED_TRACE(static_cast<int>(m.Method));
        TQuote quote(TQuoteItemType::qitShower);
        BuildShowerQuote(quote);
        quote.SetSellTotalMethod(m.Method);
        quote.SetSellTotalValue(m.Percent);
        const std::string text = quote.ToString();

        TQuote copy(TQuoteItemType::qitShower);
        copy.FromString(text);
        const TTotals expected = TotalsOf(quote);
        const TTotals actual = TotalsOf(copy);
        EXPECT_EQ(actual.Cost, expected.Cost);
        EXPECT_EQ(actual.Sell, expected.Sell);
        EXPECT_EQ(actual.Tax, expected.Tax);
        EXPECT_EQ(actual.Profit, expected.Profit);
        EXPECT_EQ(actual.Labour, expected.Labour);
        EXPECT_DOUBLE_EQ(actual.Quantity, expected.Quantity);
        EXPECT_NE(expected.Tax, Currency()) << "the fixture must carry tax";
        EXPECT_EQ(copy.ToString(), text);

        EXPECT_EQ(copy.SellTotalMethod(), m.Method);
        EXPECT_DOUBLE_EQ(copy.SellTotalValue(), m.Percent);
        EXPECT_TRUE(copy.AdminOverrideEnabled());
        EXPECT_TRUE(copy.SpecialPricing());
        EXPECT_EQ(copy.Surcharges().Items(), (std::vector<int>{900, 17}));
        EXPECT_EQ(copy.ExtraCharges().ShippingRate(), Money(22.0001));
        EXPECT_EQ(copy.ExtraCharges().LabourFlatRate(), Money(150.125));
        EXPECT_EQ(copy.ExtraCharges().RemovalQty(), 2);
        const TQuoteItem* part = copy.QuoteItems()[1];
        EXPECT_EQ(part->Id(), 501);
        EXPECT_EQ(part->Description(), "Glass hinge \"90\" & <co> (Chrome)");
        EXPECT_EQ(part->MyData2Type(), TDBTable::dtPartCatalogueFinish);
        EXPECT_FALSE(part->Taxable());
        const TQuoteItem* edges = copy.QuoteItems()[0]->QuoteItems()[1];
        EXPECT_FALSE(edges->GroupPrice());
        EXPECT_TRUE(edges->GroupQuantity());
        EXPECT_EQ(edges->ItemType(), TQuoteItemType::qitItemGroup);
    }
}

TEST_F(QuoteTest, XmlAttributesAndChildrenInTheirOrder) {
    TQuote quote(TQuoteItemType::qitShower);
    TQuoteItem* group = AddGroup(quote, TQuoteItemType::qitGlassPanel);
    group->SetCostPrice(Money(12.5)); // a group writes its stored values
    group->SetSellPrice(Money(99.0001));
    group->SetQuantity(1.0 / 3.0);
    quote.Surcharges().Add(44);
    const TXmlDocument document = TXmlDocument::Parse(quote.ToString());
    const TXmlNode root = ObjectElement(document);

    const std::vector<std::string> itemAttributes = {"Id",        "DataId",     "DataType",     "Data2Id",
                                                     "Data2Type", "ItemCode",   "Description",  "Quantity",
                                                     "CostPrice", "SellPrice",  "Taxable",      "Units",
                                                     "ItemType",  "GroupPrice", "GroupQuantity"};
    std::vector<std::string> quoteAttributes = itemAttributes;
    quoteAttributes.insert(quoteAttributes.end(),
                           {"AdminOverrideEnabled", "SellTotalMethod", "SellTotalValue", "SpecialPricing"});
    EXPECT_EQ(AttributeNames(root), quoteAttributes);
    std::vector<std::string> children;
    for (const TXmlNode& child : root.ChildNodes()) {
        children.push_back(child.NodeName());
    }
    EXPECT_EQ(children, (std::vector<std::string>{"QuoteItemList", "QuoteExtraCharges", "Surcharges"}));

    const TXmlNode item = root.ChildNamed("QuoteItemList").FirstChild();
    EXPECT_EQ(item.NodeName(), "QuoteItem");
    EXPECT_EQ(AttributeNames(item), itemAttributes);
    EXPECT_EQ(item.AttributeText("CostPrice"), "12.5");
    EXPECT_EQ(item.AttributeText("SellPrice"), "99.0001");
    EXPECT_EQ(item.AttributeText("Quantity"), "0.333333");
    EXPECT_EQ(item.AttributeText("ItemType"), "3");
    EXPECT_EQ(item.AttributeText("GroupPrice"), "true");
    EXPECT_TRUE(item.ChildNamed("QuoteItemList"));

    EXPECT_EQ(AttributeNames(root.ChildNamed("QuoteExtraCharges")),
              (std::vector<std::string>{"AddLabourHours", "AddLabourFlat", "AddRemovalFee", "AddShippingFee",
                                        "LabourHoursQty", "LabourHoursRate", "LabourFlatQty",
                                        "LabourFlatRate", "RemovalQty", "RemovalRate", "ShippingRate"}));
    const TXmlNode surcharge = root.ChildNamed("Surcharges").FirstChild();
    EXPECT_EQ(surcharge.NodeName(), "PartCatalogueFinish");
    EXPECT_EQ(surcharge.AttributeText("PartId"), "44");
}

TEST_F(QuoteTest, ReadingTakesItemsWhateverTheirElementName) {
    TQuote quote(TQuoteItemType::qitShower);
    AddItem(quote, TQuoteItemType::qitPart, 1, 1, 1); // replaced by the reading
    quote.FromString(R"(<DocumentData><Quote Taxable="false" GroupPrice="false" ItemType="4"
        DataId="-1" DataType="0" Data2Id="-1" Data2Type="0" ItemCode="" Description="" Quantity="1.0"
        CostPrice="7" SellPrice="7" Units="0" AdminOverrideEnabled="false">
      <QuoteItemList>
        <Panel ItemType="3" GroupPrice="false" GroupQuantity="false" Taxable="true" DataId="-1"
          DataType="0" Data2Id="-1" Data2Type="0" ItemCode="G" Description="" Quantity="2.0"
          CostPrice="10" SellPrice="25" Units="1"/>
        <Anything ItemType="10" GroupPrice="false" GroupQuantity="false" Taxable="false" DataId="-1"
          DataType="0" Data2Id="-1" Data2Type="0" ItemCode="X" Description="" Quantity="1.0"
          CostPrice="0" SellPrice="5" Units="1"/>
      </QuoteItemList>
      <Surcharges><Whatever PartId="8"/><PartCatalogueFinish PartId="9"/></Surcharges>
    </Quote></DocumentData>)");
    ASSERT_EQ(quote.QuoteItems().Count(), 2);
    EXPECT_EQ(quote.QuoteItems()[0]->ItemCode(), "G");
    EXPECT_EQ(quote.QuoteItems()[1]->ItemType(), TQuoteItemType::qitExtra);
    EXPECT_TRUE(quote.QuoteItems()[0]->QuoteItems().Empty()) << "no list element, no children";
    // The quote's own type and flags stay as constructed.
    EXPECT_TRUE(quote.Taxable());
    EXPECT_TRUE(quote.GroupPrice());
    EXPECT_EQ(quote.ItemType(), TQuoteItemType::qitShower);
    EXPECT_EQ(quote.SellTotal(), Money(55));
    EXPECT_EQ(quote.Surcharges().Items(), (std::vector<int>{8, 9}));
}

TEST_F(QuoteTest, AbsentOptionalPartsLeaveTheQuoteAsItWas) {
    TQuote quote(TQuoteItemType::qitShower);
    BuildShowerQuote(quote);
    quote.SetSellTotalMethod(2);
    quote.SetSellTotalValue(30);
    const std::string before = quote.ToString();

    quote.FromXml(TXmlNode()); // no quote element
    EXPECT_EQ(quote.ToString(), before);

    quote.FromString(R"(<DocumentData><Quote DataId="-1" DataType="0" Data2Id="-1" Data2Type="0"
        ItemCode="" Description="" Quantity="1.0" CostPrice="0" SellPrice="0" Units="0"
        AdminOverrideEnabled="false"/></DocumentData>)");
    EXPECT_EQ(quote.SellTotalMethod(), 2);
    EXPECT_DOUBLE_EQ(quote.SellTotalValue(), 30);
    EXPECT_TRUE(quote.SpecialPricing());
    EXPECT_EQ(quote.ExtraCharges().LabourHoursQty(), 3) << "no extra charges element";
    EXPECT_EQ(quote.Surcharges().Count(), 0) << "no surcharges element empties the list";
    EXPECT_TRUE(quote.QuoteItems().Empty());
    EXPECT_FALSE(quote.AdminOverrideEnabled());
}

TEST_F(QuoteTest, DamagedXmlRaisesAConversionError) {
    TQuote source(TQuoteItemType::qitShower);
    BuildShowerQuote(source);
    const std::string text = source.ToString();

    struct TCase {
        const char* Name;
        const char* Path; // "" the quote, "item" its first child, "charges" the extra charges
        const char* Attribute;
        const char* Value; // nullptr removes the attribute
    };
    const TCase cases[] = {
        {"item type above the range", "item", "ItemType", "11"},
        {"negative item type", "item", "ItemType", "-1"},
        {"data type above the range", "item", "DataType", "36"},
        {"second data type above the range", "item", "Data2Type", "99"},
        {"units above the range", "item", "Units", "10"},
        {"item type missing", "item", "ItemType", nullptr},
        {"taxable missing", "item", "Taxable", nullptr},
        {"quantity missing", "item", "Quantity", nullptr},
        {"description missing", "item", "Description", nullptr},
        {"price not a number", "item", "CostPrice", "12,5"},
        {"quantity not a number", "item", "Quantity", "INF"},
        {"flag not a Boolean", "item", "GroupPrice", "maybe"},
        {"admin flag missing", "", "AdminOverrideEnabled", nullptr},
        {"sell-total method beyond a byte", "", "SellTotalMethod", "256"},
        {"sell-total value missing", "", "SellTotalValue", nullptr},
        {"money beyond the currency range", "", "SellPrice", "1e300"},
        {"extra charge missing", "charges", "ShippingRate", nullptr},
        {"extra quantity not an integer", "charges", "RemovalQty", "1.5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument document = TXmlDocument::Parse(text);
        TXmlNode root = ObjectElement(document);
        TXmlNode target = root;
        if (std::string(c.Path) == "item") {
            target = root.ChildNamed("QuoteItemList").FirstChild();
        } else if (std::string(c.Path) == "charges") {
            target = root.ChildNamed("QuoteExtraCharges");
        }
        if (c.Value) {
            target.SetAttribute(c.Attribute, c.Value);
        } else {
            target.RemoveAttribute(c.Attribute);
        }
        TQuote quote(TQuoteItemType::qitShower);
        EXPECT_THROW(quote.FromString(document.ToString()), EConvertError);
    }
}
