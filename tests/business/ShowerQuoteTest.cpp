// The design's quote: each design priced from its own job's prices.

#include "business/DesignFixture.h"
#include "business/DesignServices.h"
#include "business/GlassPanel.h"
#include "business/PanelFixture.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "business/Shower.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vardell {
namespace {

// Every cost of the job is its factor, every sell price twice the factor, whatever the keys.
class TFactorPrices : public IDesignPrices {
public:
    // The factor is fixed for the object's life, so two designs share prices only if they are
    // handed the same object.
    explicit TFactorPrices(double AFactor)
        : FFactor(AFactor) {}
    // The table alone decides the price; the other arguments are ignored. The two cost tables give
    // the factor and any other table value gives twice that, so a factor of 10 yields 10 for cost
    // and 20 for sell. What a test learns from the result is which price object was asked, not
    // whether the right key was used.
    Currency GetPrice(TJobPriceTable ATable, int, TDBTable, int, TDBTable,
                      std::optional<int>) const override {
        const bool cost = ATable == TJobPriceTable::jptGlassCost || ATable == TJobPriceTable::jptPartCost;
        return Currency(cost ? FFactor : 2 * FFactor);
    }
    std::optional<int> JobGlassSellContactId() const override { return std::nullopt; }
    std::optional<int> JobPartSellContactId() const override { return std::nullopt; }

private:
    double FFactor;
};

// The items below AItem (not AItem itself) that carry their own prices from a price table.
void CollectPricedLines(const TQuoteItem& AItem, std::vector<const TQuoteItem*>& ALines) {
    // Each child is listed before its own descendants. The collected pointers are not owned and
    // last only as long as the item tree under AItem.
    for (const auto& child : AItem.QuoteItems()) {
        // A group-priced item or one without a data type is left out of the list, but the walk
        // still goes into it because the recursive call stands outside this condition.
        if (!child->GroupPrice() && child->MyDataType() != TDBTable::dttttNone) {
            ALines.push_back(child.get());
        }
        CollectPricedLines(*child, ALines);
    }
}

class JobPricesTest : public TShowerTest {};

// Three designs are open together with factors 10, 20 and no prices. Each is then quoted in turn,
// so a price source shared between designs would give the first design the wrong numbers.
TEST_F(JobPricesTest, EachDesignPricesItsLinesFromItsOwnJobAndADesignWithoutOneAtZero) {
    struct TCase {
        const char* Name;
        std::shared_ptr<IDesignPrices> Prices;
        double Cost;
    };
    // The last design gets a null price source and must still produce its lines, with cost and
    // sell price both 0.
    const std::vector<TCase> cases = {
        {"the first job", std::make_shared<TFactorPrices>(10), 10},
        {"the second job", std::make_shared<TFactorPrices>(20), 20},
        {"no job prepared", nullptr, 0},
    };
    // All designs are open at once: the job prepared last must not price the others.
    std::vector<std::unique_ptr<TShower>> showers;
    // Every design gets its prices before the first one is quoted. Merging this loop with the next
    // would let a design be quoted while its own job was the latest one set, and sharing would go
    // unnoticed.
    for (const TCase& c : cases) {
        showers.push_back(NewShower());
        showers.back()->SetJobPrices(c.Prices);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        TShower& shower = *showers[i];
        TGlassPanel* panel = AddPanels(shower, {{cSide, cInline}})[0];
        auto glass = std::make_unique<TGlassProduct>();
        glass->SetId(1);
        // The thickness is given in both units: 10 / 25.4 is about 0.394 inch, and 10 is the same
        // length in millimetres.
        glass->Thickness().Assign(10 / 25.4, 10);
        panel->SetGlass(std::move(glass));
        TPart* part = AddDesignPart(shower, TPartType::ptWallClamp, nullptr, 5, "WC");

        // The panel and the part add their items straight to this local root instead of going
        // through GenerateQuote. The line pointers collected below point into it, so it has to
        // outlive them.
        TQuoteItem quote(TQuoteItemType::qitShower, true, true, false);
        panel->AddToQuote(quote, *shower.QuoteDefaults());
        part->AddToQuote(quote, *shower.QuoteDefaults());
        std::vector<const TQuoteItem*> lines;
        CollectPricedLines(quote, lines);
        // These flags prove that both a glass block line and a part line were seen. Without them
        // an empty list would pass the price checks in the loop unnoticed.
        bool hasBlock = false;
        bool hasPart = false;
        for (const TQuoteItem* line : lines) {
            SCOPED_TRACE(line->Description());
            hasBlock = hasBlock || line->ItemType() == TQuoteItemType::qitBlockSize;
            hasPart = hasPart || line->ItemType() == TQuoteItemType::qitPart;
            EXPECT_EQ(line->CostPrice(), Currency(cases[i].Cost));
            EXPECT_EQ(line->SellPrice(), Currency(2 * cases[i].Cost));
        }
        EXPECT_TRUE(hasBlock);
        EXPECT_TRUE(hasPart);
    }
    for (auto& shower : showers) {
        shower.reset();
    }
}

// The same part is quoted twice, without a price source and with one of factor 3. Both calls make
// one line; the first is priced at 0, the second at cost 3 and sell price 2 x 3 = 6.
TEST_F(JobPricesTest, APartOutsideADesignIsPricedOnlyFromPricesGivenToIt) {
    TPart part;
    part.SetId(5);
    part.SetPartType(TPartType::ptWallClamp);
    const TFactorPrices prices(3);
    TQuoteItem unpriced;
    part.AddToQuote(unpriced, *Shower->QuoteDefaults());
    TQuoteItem priced;
    part.AddToQuote(priced, *Shower->QuoteDefaults(), &prices);
    // The counts are asserted rather than expected because the checks below index the first item.
    ASSERT_EQ(unpriced.QuoteItems().Count(), 1);
    ASSERT_EQ(priced.QuoteItems().Count(), 1);
    EXPECT_EQ(unpriced.QuoteItems()[0]->CostPrice(), Currency());
    EXPECT_EQ(unpriced.QuoteItems()[0]->SellPrice(), Currency());
    EXPECT_EQ(priced.QuoteItems()[0]->CostPrice(), Currency(3.0));
    EXPECT_EQ(priced.QuoteItems()[0]->SellPrice(), Currency(6.0));
}

} // namespace
} // namespace vardell

namespace vardell {
namespace {

// The account's default surcharges in a list; with AFailAfter set the table fails once that
// many rows were read.
class TTestSurcharges : public IDesignSurcharges {
public:
    std::vector<int> PartIds;
    // Number of rows handed out before the failure. With 1, the first id is visited and the second
    // throws; a value equal to or above the number of ids throws nothing.
    std::optional<size_t> FailAfter;
    void ForEachDefaultSurcharge(const std::function<void(int APartId)>& AVisit) const override {
        for (size_t i = 0; i < PartIds.size(); ++i) {
            // The check comes before the visit, so the row at this index is not delivered, while
            // the rows before it have already reached the caller.
            if (FailAfter && i == *FailAfter) {
                throw EkwException("table closed");
            }
            AVisit(PartIds[i]);
        }
    }
};

// A design quoted from in-memory part prices: every part's cost and sell price is set per test.
class ShowerQuote : public TWithPartMasterLists<TShowerTest> {
protected:
    // The base set-up has to run first because Prepare works on its shower. The surcharge table is
    // then registered beside the catalogue and the notifier, which is how GenerateQuote gets to
    // the default surcharges.
    void SetUp() override {
        TWithPartMasterLists<TShowerTest>::SetUp();
        Prepare();
        SetDesignServices({Catalogue, Notifier, Surcharges});
    }

    // The fixture's shower gets the test's prices and untaxed manual pricing, without
    // shower-level panel labour.
    void Prepare() {
        Shower->DisableNotifyUpdates();
        Shower->SetJobPrices(Prices);
        IQuoteDefaults& defaults = *Shower->QuoteDefaults();
        // All five methods are set alike, so no tax or markup moves a total and the expected
        // amounts are plain sums of quantity times price.
        for (const auto& method : {defaults.GetGlassPriceMethod(), defaults.GetHardwarePriceMethod(),
                                   defaults.GetLabourPriceMethod(), defaults.GetShippingPriceMethod(),
                                   defaults.GetShowerPriceMethod()}) {
            method->SetTaxable(false);
            method->SetPricingMethod(1); // Manual
            method->SetPriceMethodValue(0);
        }
        // Both flags start off while the rates are already in place. A test that wants panel
        // labour only has to switch it on: 100 for the first panel and 40 for each further one.
        Extras().SetAddChargePerPanel(false);
        Extras().SetAddPanelChargesToPanel(false);
        Extras().SetFirstPanelRate(Currency(100.0));
        Extras().SetExtraPanelsRate(Currency(40.0));
    }
    // A fresh shower, prepared.
    void Renew() {
        // Panels, parts and quote items taken from the previous shower must not be used after
        // this. Prices is kept, so amounts set for an earlier case still apply to the new shower.
        Shower = NewShower();
        Prepare();
    }

    // Without an argument this gives the account's charge settings; the overload that takes a
    // quote gives the quote's extras group.
    IExtraChargeSettings& Extras() { return *Shower->QuoteDefaults()->GetExtraChargeSettings(); }

    // The part's job prices, looked up as a part without a finish is.
    void SetPartPrices(int APartId, Currency ACost, Currency ASell) {
        // The two entries differ in the table and in the last key field, which is empty for the
        // cost and 99 for the sell price. The -1 stands for the missing finish, so a part with a
        // finish is not covered by these entries.
        Prices->Prices[{TJobPriceTable::jptPartCost, APartId, TDBTable::dtPartMaster, -1, TDBTable::dttttNone,
                        std::nullopt}] = ACost;
        Prices->Prices[{TJobPriceTable::jptPartSell, APartId, TDBTable::dtPartMaster, -1, TDBTable::dttttNone,
                        99}] = ASell;
    }
    // AQuantity parts of the master id in the design.
    void AddParts(TPartType AType, int APartId, int AQuantity) {
        // Each piece becomes a part of its own, attached to no edge. It is the quote that gathers
        // pieces of one id into a line with a quantity.
        for (int i = 0; i < AQuantity; ++i) {
            AddDesignPart(*Shower, AType, nullptr, APartId, "P" + std::to_string(APartId));
        }
    }
    // A part of the part master list (a surcharge part).
    static void AddMasterPart(int APartId, const std::string& ADescription) {
        auto part = std::make_unique<TPart>();
        part->SetId(APartId);
        part->SetPartType(TPartType::ptMiniClip);
        part->SetDescription(ADescription);
        GetPartMasterList()->Add(std::move(part));
    }

    TQuote& Quote() { return Shower->Quote(); }
    // The result is null when the quote has no extras group, so callers have to check it before
    // use.
    TQuoteItem* Extras(const TQuote& AQuote) const { return AQuote.QuoteItems().GetItemByItemCode("EXTRAS"); }
    // The descriptions and quantities of the extras group's items, in order.
    std::vector<std::pair<std::string, double>> ExtraLines() {
        std::vector<std::pair<std::string, double>> lines;
        // A quote without the group gives an empty list, so a test can compare that case like any
        // other.
        if (const TQuoteItem* group = Extras(Quote())) {
            for (const auto& item : group->QuoteItems()) {
                lines.emplace_back(item->Description(), item->Quantity());
            }
        }
        return lines;
    }

    // The shower and the test hold the same object, so a price added after Prepare still counts in
    // the next quote.
    std::shared_ptr<TTestPrices> Prices = std::make_shared<TTestPrices>();
    std::shared_ptr<TTestSurcharges> Surcharges = std::make_shared<TTestSurcharges>();
};

using TLines = std::vector<std::pair<std::string, double>>;

// Three glass panels and a gap; two hinges, three clamps; shower-level panel labour, two
// labour hours, a removal fee, shipping and the account's default surcharge.
//
//   direct items                    cost               sell
//   3 panels (no glass prices)      0                  0
//   hinge 10    2 x 20 / 45         40                 90
//   clamp 11    3 x  5 / 12         15                 36
//   extras group
//     First Panel Labor Charge      1 x 100            0       100
//     Extra Panels Labor Charge     2 x  40 (LABOURP2+) 0       80
//     Labor Hours                   2 x  30            0       60
//     Removal/Disposal Fee          1 x  25            0       25
//     Shipping/Delivery Fee         1 x  15            0       15
//     Fuel surcharge (part 50)      1 x 3 / 8          3       8
//   totals                                             58      414
//   labour (every extra item's sell total): 100 + 80 + 60 + 25 + 15 + 8 = 288
TEST_F(ShowerQuote, AQuoteOfPanelsPartsLabourExtrasAndASurchargeMatchesItsWorkedTotals) {
    // Four steps make three glass panels, as the gap has no glass. The labour therefore splits
    // into one first panel and two extra ones.
    AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cGap, cInline}, {cSide, cInline}});
    AddParts(TPartType::ptWallHinge, 10, 2);
    AddParts(TPartType::ptWallClamp, 11, 3);
    SetPartPrices(10, Currency(20.0), Currency(45.0));
    SetPartPrices(11, Currency(5.0), Currency(12.0));
    SetPartPrices(50, Currency(3.0), Currency(8.0));
    AddMasterPart(50, "Fuel surcharge");
    Surcharges->PartIds = {50};
    Extras().SetAddChargePerPanel(true);
    TQuoteExtraCharges& charges = Quote().ExtraCharges();
    charges.SetAddLabourHours(true);
    charges.SetLabourHoursQty(2);
    charges.SetLabourHoursRate(Currency(30.0));
    // The flat labour charge is off but has a rate of 999, so charging it by mistake would show in
    // the totals at once.
    charges.SetAddLabourFlat(false);
    charges.SetLabourFlatRate(Currency(999.0));
    charges.SetAddRemovalFee(true);
    charges.SetRemovalQty(1);
    charges.SetRemovalRate(Currency(25.0));
    charges.SetAddShippingFee(true);
    charges.SetShippingRate(Currency(15.0));
    // Ten percent of 414 is 41.4, which leaves 372.6. Method 4 has to survive the generation,
    // while the price before the discount is still updated.
    Shower->Price().SetSellPriceMethod(4); // a discount the user chose
    Shower->Price().SetPriceMethodValue(10);

    // The second round shows that generating replaces the earlier quote: appended items would
    // double the six top-level items, and a surcharge added again would list 50 twice.
    for (int generation = 1; generation <= 2; ++generation) {
        SCOPED_TRACE(generation);
        Shower->GenerateQuote();
        std::vector<TQuoteItemType> types;
        for (const auto& item : Quote().QuoteItems()) {
            types.push_back(item->ItemType());
        }
        using Q = TQuoteItemType;
        // The order is part of the result: glass panels first, then part lines in the order the
        // parts were added, then the extras group. The five parts make two lines.
        EXPECT_EQ(types, (std::vector<Q>{Q::qitGlassPanel, Q::qitGlassPanel, Q::qitGlassPanel, Q::qitPart,
                                         Q::qitPart, Q::qitExtra}));
        ASSERT_EQ(Quote().QuoteItems().Count(), 6);
        EXPECT_EQ(Quote().QuoteItems()[3]->DataId(), 10);
        EXPECT_EQ(Quote().QuoteItems()[3]->Quantity(), 2);
        EXPECT_EQ(Quote().QuoteItems()[4]->DataId(), 11);
        EXPECT_EQ(Quote().QuoteItems()[4]->Quantity(), 3);
        EXPECT_EQ(ExtraLines(), (TLines{{"First Panel Labor Charge", 1},
                                        {"Extra Panels Labor Charge", 2},
                                        {"Labor Hours", 2},
                                        {"Removal/Disposal Fee", 1},
                                        {"Shipping/Delivery Fee", 1},
                                        {"Fuel surcharge", 1}}));
        const TQuoteItem* group = Extras(Quote());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Description(), "Extra Charges");
        EXPECT_EQ(group->QuoteItems()[1]->ItemCode(), "LABOURP2+");
        EXPECT_EQ(group->QuoteItems()[0]->ItemCode(), "");
        EXPECT_EQ(group->QuoteItems()[5]->CostPrice(), Currency(3.0));
        EXPECT_EQ(Quote().Surcharges().Items(), std::vector<int>{50});

        EXPECT_EQ(Quote().CostTotal(), Currency(58.0));
        EXPECT_EQ(Quote().SellTotal(), Currency(414.0));
        EXPECT_EQ(Quote().LabourPrice(), Currency(288.0));
        EXPECT_EQ(Shower->Price().CostPrice(), Currency(58.0));
        EXPECT_EQ(Shower->Price().SellPriceOriginal(), Currency(414.0));
        EXPECT_EQ(Shower->Price().SellPrice(), Currency(372.6)); // less the user's 10 %
        EXPECT_EQ(Shower->Price().SellPriceMethod(), 4);
    }
}

// The first glass panel has its own charge, and the others are counted together in a second line.
// Gaps do not count, and a single panel gets no second line.
TEST_F(ShowerQuote, ShowerLevelPanelLabourCountsTheGlassPanelsAfterTheFirst) {
    struct TCase {
        const char* Name;
        std::vector<TPanelStep> Panels;
        bool PerPanel;
        bool OnThePanels;
        TLines Expected;
    };
    const std::vector<TCase> cases = {
        {"three panels and a gap",
         {{cSide, cInline}, {cGap, cInline}, {cLeftDoor, cInline}, {cSide, cInline}},
         true,
         false,
         {{"First Panel Labor Charge", 1}, {"Extra Panels Labor Charge", 2}}},
        {"one panel", {{cSide, cInline}}, true, false, {{"First Panel Labor Charge", 1}}},
        {"charged on each panel instead", {{cSide, cInline}, {cSide, cInline}}, true, true, {}},
        {"no panel charges", {{cSide, cInline}, {cSide, cInline}}, false, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Renew();
        Extras().SetAddChargePerPanel(c.PerPanel);
        // This flag overrides the shower-level charge: with both flags set, the case for two
        // panels expects no extras at all.
        Extras().SetAddPanelChargesToPanel(c.OnThePanels);
        AddPanels(*Shower, c.Panels);
        Shower->GenerateQuote();
        EXPECT_EQ(ExtraLines(), c.Expected);
        // Without an extra item there is no extras group at all.
        EXPECT_EQ(Extras(Quote()) != nullptr, !c.Expected.empty());
    }
}

// The chosen surcharges keep their places, and defaults not yet listed are added behind them.
// Chosen 51 and 52 with defaults 50 and 51 give 51, 52, 50. Part 50 has no price here, so the
// total of 2 comes from part 51 alone.
TEST_F(ShowerQuote, DefaultSurchargesJoinTheChosenOnesOnceAndAFailingTableStopsNothing) {
    AddPanels(*Shower, {{cSide, cInline}});
    AddMasterPart(50, "Fuel");
    AddMasterPart(51, "Permit");
    SetPartPrices(51, Currency(1.0), Currency(2.0));
    Quote().Surcharges().Add(51);
    Quote().Surcharges().Add(52); // no such part: listed, but charges nothing
    Surcharges->PartIds = {50, 51};
    for (int generation = 1; generation <= 2; ++generation) {
        SCOPED_TRACE(generation);
        Shower->GenerateQuote();
        EXPECT_EQ(Quote().Surcharges().Items(), (std::vector<int>{51, 52, 50}));
        EXPECT_EQ(ExtraLines(), (TLines{{"Permit", 1}, {"Fuel", 1}}));
        EXPECT_EQ(Shower->Price().SellPriceOriginal(), Currency(2.0));
    }

    // The table now delivers 50 and throws before 51. The row already read stays in the list and
    // is charged, and the exception does not leave GenerateQuote.
    Quote().Surcharges().Clear();
    Surcharges->FailAfter = 1;
    EXPECT_NO_THROW(Shower->GenerateQuote());
    EXPECT_EQ(Quote().Surcharges().Items(), std::vector<int>{50});
    EXPECT_EQ(ExtraLines(), (TLines{{"Fuel", 1}}));
}

// The shipping fee is switched on after the full quote exists, so only the regenerated extras can
// contain it. Running that step twice must leave two panel items and one group: 100 + 40 + 15 =
// 155.
TEST_F(ShowerQuote, GeneratingExtrasAgainKeepsOneGroupAndTheItemsBeforeIt) {
    AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    Extras().SetAddChargePerPanel(true);
    Shower->GenerateQuote();
    Quote().ExtraCharges().SetAddShippingFee(true);
    Quote().ExtraCharges().SetShippingRate(Currency(15.0));
    Shower->GenerateQuoteExtras();
    Shower->GenerateQuoteExtras();
    int groups = 0;
    for (const auto& item : Quote().QuoteItems()) {
        groups += item->ItemType() == TQuoteItemType::qitExtra ? 1 : 0;
    }
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(Quote().QuoteItems().Count(), 3);
    EXPECT_EQ(ExtraLines(), (TLines{{"First Panel Labor Charge", 1},
                                    {"Extra Panels Labor Charge", 1},
                                    {"Shipping/Delivery Fee", 1}}));
    EXPECT_EQ(Shower->Price().SellPriceOriginal(), Currency(155.0));
}

// On a slider the quantities the kit contains come off the matching part lines. Header 61 goes
// from 3 to 1, guide 62 and roller 63 drop to nothing and disappear, and bracket 65 goes from 3 to
// 2. The kit itself and the unrelated clamp 11 keep their quantities.
TEST_F(ShowerQuote, ASliderTakesItsKitsComponentsOffThePartLines) {
    Shower->SetShowerType(TShowerType::stSlider);
    AddPanels(*Shower, {{cSide, cInline}});
    // The kit has to be the first part added, because the next line takes the properties of part 0
    // and casts them without a check.
    AddParts(TPartType::ptSliderKit, 60, 1);
    auto* kit = static_cast<TPPSliderKit*>(Shower->Parts()[0]->Properties());
    kit->SetHeaderId(61);
    kit->SetHeaderQuantity(2);
    kit->SetDoorGuideId(62);
    kit->SetDoorGuideQuantity(1);
    kit->SetDoorRollerId(63);
    kit->SetDoorRollerQuantity(2);
    kit->SetGlassBracket90LeftId(65);
    kit->SetGlassBracket90RightId(65);
    kit->SetGlassBracket90LeftQuantity(1);
    kit->SetGlassBracket90RightQuantity(5); // one bracket for both: the left quantity counts
    kit->SetDoorJambQuantity(4);            // no jamb id: nothing taken
    kit->SetDoorBottomBumperQuantity(4);    // no bumper id: nothing taken
    kit->SetWallBracketQuantity(4);         // no wall bracket id: nothing taken
    kit->SetDoorStopperQuantity(4);
    AddParts(TPartType::ptHeadBar, 61, 3);
    AddParts(TPartType::ptDoorGuide, 62, 1);
    AddParts(TPartType::ptDoorRoller, 63, 2);
    AddParts(TPartType::ptSliderGlassBracket, 65, 3);
    AddParts(TPartType::ptWallClamp, 11, 2);

    Shower->GenerateQuote();
    std::vector<std::pair<int, double>> lines;
    for (const auto& item : Quote().QuoteItems()) {
        if (item->ItemType() == TQuoteItemType::qitPart) {
            lines.emplace_back(item->DataId(), item->Quantity());
        }
    }
    EXPECT_EQ(lines, (std::vector<std::pair<int, double>>{{60, 1}, {61, 1}, {65, 2}, {11, 2}}));

    // The same parts on a swing design are all quoted.
    Shower->SetShowerType(TShowerType::stSwing);
    // The deduction works on quote lines and leaves the design's parts alone, so a new quote finds
    // all six ids again: 60, 61, 62, 63, 65 and 11.
    Shower->GenerateQuote();
    int partLines = 0;
    for (const auto& item : Quote().QuoteItems()) {
        partLines += item->ItemType() == TQuoteItemType::qitPart ? 1 : 0;
    }
    EXPECT_EQ(partLines, 6);
}

// The kit's quantity comes off the line, and a line that reaches zero or would fall below it is
// removed. Taking 2 from 1 therefore leaves no line, not a quantity of -1, while 2 from 3 leaves
// 1.
TEST_F(ShowerQuote, ADeductionTakesItsQuantityOffEachLineOfThePartAndRemovesWhatItEmpties) {
    struct TCase {
        int Kit;
        int Line;
        // Quantity left on the line; empty when the line is expected to be gone.
        std::optional<double> Left;
    };
    const std::vector<TCase> cases = {{2, 2, std::nullopt}, {2, 1, std::nullopt}, {2, 3, 1.0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Kit) + " from " + std::to_string(c.Line));
        Renew();
        Shower->SetShowerType(TShowerType::stSlider);
        AddParts(TPartType::ptSliderKit, 60, 1);
        auto* kit = static_cast<TPPSliderKit*>(Shower->Parts()[0]->Properties());
        kit->SetHeaderId(61);
        kit->SetHeaderQuantity(c.Kit);
        AddParts(TPartType::ptHeadBar, 61, c.Line);
        Shower->GenerateQuote();
        const TQuoteItem* header = Quote().QuoteItems().GetItemByItemDataId(61, TDBTable::dtPartMaster);
        EXPECT_EQ(header != nullptr, c.Left.has_value());
        if (header != nullptr && c.Left) {
            EXPECT_EQ(header->Quantity(), *c.Left);
        }
    }
}

// Puts a glass catalogue on top of the quote fixture, so a test can change the catalogue's own
// price settings through FCatalogue.
class ShowerQuoteSpecialPricing : public TWithGlassCatalogue<ShowerQuote> {};

// The flag needs both a radius and the catalogue setting, and a stock panel cancels it even though
// the panel still has its radius.
TEST_F(ShowerQuoteSpecialPricing,
       ARadiusGlassPanelAsksForSpecialPricingWhenTheCatalogueSaysSoAStockPanelNever) {
    struct TCase {
        const char* Name;
        bool Setting;
        bool Stock;
        bool Expected;
    };
    const std::vector<TCase> cases = {
        {"the catalogue asks for it", true, false, true},
        {"the catalogue does not", false, false, false},
        {"a stock panel with a radius", true, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Renew();
        TGlassPanel* panel = AddPanels(*Shower, {{cSide, cInline}})[0];
        panel->TopRightCorner()->SetCornerType(TCornerType::Radius);
        ASSERT_TRUE(panel->HasRadius());
        if (c.Stock) {
            auto part = std::make_unique<TPart>();
            part->SetId(70);
            panel->SetStockPanel(std::move(part));
        }
        SetPartPrices(70, Currency(7.0), Currency(9.0));
        FCatalogue->Settings->GetGlassPriceSettings()->SetSpecialPricingRadius(c.Setting);
        // Starting from the opposite value means a case passes only if GenerateQuote writes the
        // flag, both when it sets it and when it clears it.
        Quote().SetSpecialPricing(!c.Expected); // what an earlier generation left
        Shower->GenerateQuote();
        EXPECT_EQ(Quote().SpecialPricing(), c.Expected);
        if (c.Stock) {
            // The stock part's line takes the place of the glass line, so the quote holds one item
            // and not two.
            ASSERT_EQ(Quote().QuoteItems().Count(), 1);
            EXPECT_EQ(Quote().QuoteItems()[0]->DataId(), 70);
            // The stock panel part belongs to its panel, yet is priced from the design's job.
            EXPECT_EQ(Quote().QuoteItems()[0]->CostPrice(), Currency(7.0));
        }
    }
}

} // namespace
} // namespace vardell
