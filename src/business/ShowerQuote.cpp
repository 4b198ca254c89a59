// The design's quote: the items built from its panels and parts, the slider kits' components
// taken off again, the extras group and the price summary.

#include "business/DesignServices.h"
#include "business/GlassBlock.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Price.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Logging.h"
#include "models/GlassCatalogueSettingsIntf.h"
#include "models/QuoteDefaultsIntf.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace vardell {

namespace {

bool IsTaxable(const std::shared_ptr<IPriceMethodSettings>& AMethod) {
    // Without a price method an item counts as not taxable.
    return AMethod && AMethod->GetTaxable();
}

// A kit's id held as a plain number is set when it names a row.
std::optional<int> KitId(int AId) {
    // An id of 0 or less becomes an empty value, which the deduction skips.
    return AId > 0 ? std::optional<int>(AId) : std::nullopt;
}

// The account's default surcharges join the quote's list, each once. A failing table leaves
// the ids read before the failure and the generation goes on.
void AddDefaultSurcharges(TQuoteSurchargeList& ASurcharges) {
    // Without a source for the defaults, the quote's list stays as it is.
    const IDesignSurcharges* defaults = DesignSurcharges();
    if (defaults == nullptr) {
        return;
    }
    try {
        defaults->ForEachDefaultSurcharge([&ASurcharges](int APartId) {
            // GenerateQuote does not empty the surcharge list, so ids from an earlier run are
            // still there; this test keeps a repeated run from charging them twice.
            if (ASurcharges.IndexOf(APartId) < 0) {
                ASurcharges.Add(APartId);
            }
        });
    } catch (const std::exception& error) {
        Log().Warning(std::string("Default surcharges not read: ") + error.what());
    }
}

} // namespace

void TShower::GenerateQuote() {
    const IQuoteDefaults& defaults = *FQuoteDefaults;
    // Without a price method the quote keeps the sell total method and value it has.
    if (const auto method = defaults.GetShowerPriceMethod()) {
        FQuote->SetSellTotalMethod(method->GetPricingMethod());
        FQuote->SetSellTotalValue(method->GetPriceMethodValue());
    }
    // The surcharges only enter the list of ids here. Their items are made at the end by
    // AddSurcharges, so the list must be complete before the extras are built.
    AddDefaultSurcharges(FQuote->Surcharges());
    FQuote->QuoteItems().Clear();
    // Reset on each run because the loop below only ever sets it to true; otherwise a design whose
    // last radius was removed would stay marked.
    FQuote->SetSpecialPricing(false);

    for (const auto& panel : *FPanels) {
        if (panel->IsGap()) {
            continue;
        }
        // A stock panel is quoted as a part in place of its glass, and the radius test below is
        // skipped for it as well.
        if (const TPart* stockPanel = panel->GetStockPanel()) {
            // The stock panel part belongs to its panel, not to the design: it is given the
            // design's prices.
            stockPanel->AddToQuote(*FQuote, defaults, JobPricesOf(this));
            continue;
        }
        panel->AddToQuote(*FQuote, defaults);
        const auto priceSettings = CurrentGlassPriceSettings();
        if (priceSettings && priceSettings->GetSpecialPricingRadius() && panel->HasRadius()) {
            // One panel with a radius is enough to mark the whole quote, provided the glass
            // settings ask for it.
            FQuote->SetSpecialPricing(true);
        }
    }
    for (const auto& part : *FParts) {
        part->AddToQuote(*FQuote, defaults);
    }
    // The deduction works on items already in the quote, so it has to follow both loops above.
    if (IsSlider()) {
        DeductSliderKitComponents();
    }
    GenerateQuoteExtras();
}

void TShower::GenerateQuoteExtras() {
    // Removing the old extras first allows this method to run by itself after a change to the
    // charges, without building the panel and part items again. The new price is stored last, when
    // the extras are part of the totals.
    FQuote->QuoteItems().DeleteItems(TQuoteItemType::qitExtra);
    AddQuoteExtras();
    StoreQuotePrice();
}

void TShower::StoreQuotePrice() {
    // These are copies of the totals at this moment. A later change to the quote's items reaches
    // the price only when this method runs again.
    FPrice->SetCostPrice(FQuote->CostTotal());
    FPrice->SetLabourPrice(FQuote->LabourPrice());
    FPrice->SetSellPriceOriginal(FQuote->SellTotal());
    FPrice->SetTaxInSellPrice(FQuote->TaxTotal());
}

void TShower::DeductSliderKitComponents() {
    // Both the id and the quantity must be set; a component lacking either is not part of the kit
    // and nothing is deducted for it.
    const auto deduct = [this](std::optional<int> AId, std::optional<int> AQuantity) {
        if (AId && AQuantity) {
            DeductQuoteItems(*AId, *AQuantity);
        }
    };
    for (const auto& part : *FParts) {
        if (part->PartType() != TPartType::ptSliderKit) {
            continue;
        }
        // The cast gives null when the part's properties are of another type, and such a part is
        // skipped.
        const auto* kit = dynamic_cast<const TPPSliderKit*>(part->Properties());
        if (kit == nullptr) {
            continue;
        }
        // KitId wraps the ids held as plain numbers, where 0 means no component. The other ids are
        // optional values already and are passed on as they are.
        deduct(KitId(kit->HeaderId()), kit->HeaderQuantity());
        deduct(KitId(kit->DoorGuideId()), kit->DoorGuideQuantity());
        deduct(kit->DoorHandleId(), kit->DoorHandleQuantity());
        deduct(kit->DoorJambId(), kit->DoorJambQuantity());
        deduct(KitId(kit->DoorRollerId()), kit->DoorRollerQuantity());
        deduct(kit->DoorBottomBumperId(), kit->DoorBottomBumperQuantity());
        deduct(KitId(kit->DoorStopperId()), kit->DoorStopperQuantity());
        deduct(kit->DoorSweepId(), kit->DoorSweepQuantity());
        deduct(kit->StandoffFittingId(), kit->StandoffFittingQuantity());
        deduct(KitId(kit->WallBracketId()), kit->WallBracketQuantity());
        // One bracket serving both returns is counted in the left quantity alone.
        deduct(kit->GlassBracket90LeftId(), kit->GlassBracket90LeftQuantity());
        if (!kit->GlassBracket90SameForBoth()) {
            deduct(kit->GlassBracket90RightId(), kit->GlassBracket90RightQuantity());
        }
    }
}

void TShower::DeductQuoteItems(int APartId, int AQuantity) {
    TQuoteItemList& items = FQuote->QuoteItems();
    // The list is walked from its end because Remove shortens it; going forwards, the item after a
    // removed one would be skipped.
    for (int i = items.Count() - 1; i >= 0; --i) {
        TQuoteItem* item = items[i];
        if (item->DataId() != APartId) {
            continue;
        }
        // An item of 5 with 2 to deduct stays with 3, while an item of 2 is removed altogether, so
        // no item is left with a quantity of zero or less.
        if (AQuantity >= item->Quantity()) {
            items.Remove(item);
        } else {
            item->SetQuantity(item->Quantity() - AQuantity);
        }
    }
}

void TShower::AddQuoteExtras() {
    const IQuoteDefaults& defaults = *FQuoteDefaults;
    const auto settings = defaults.GetExtraChargeSettings();
    // The labour per panel is a line of its own only when it is not already charged within the
    // panels. This test also covers AddShowerLabour, which uses the settings without checking
    // them.
    if (settings && settings->GetAddChargePerPanel() && !settings->GetAddPanelChargesToPanel()) {
        AddShowerLabour();
    }
    const bool labourTaxable = IsTaxable(defaults.GetLabourPriceMethod());
    const TQuoteExtraCharges& extras = FQuote->ExtraCharges();
    if (extras.AddLabourHours()) {
        AddExtraItem(rsLaborHours, labourTaxable, extras.LabourHoursQty(), extras.LabourHoursRate());
    }
    if (extras.AddLabourFlat()) {
        AddExtraItem(rsLaborFlatRate, labourTaxable, extras.LabourFlatQty(), extras.LabourFlatRate());
    }
    if (extras.AddRemovalFee()) {
        AddExtraItem(rsRemovalDisposalFee, labourTaxable, extras.RemovalQty(), extras.RemovalRate());
    }
    if (extras.AddShippingFee()) {
        // Shipping follows the tax setting of its own price method, unlike the three labour and
        // removal lines above, which share the labour setting.
        AddExtraItem(rsShippingDeliveryFee, IsTaxable(defaults.GetShippingPriceMethod()), 1,
                     extras.ShippingRate());
    }
    AddSurcharges();
}

TQuoteItem& TShower::ExtrasGroupItem() {
    // The group is made when the first extra asks for it, so a quote without extras has no empty
    // group. Later extras find it by its item code.
    if (TQuoteItem* group = FQuote->QuoteItems().GetItemByItemCode(rsExtrasItemCode)) {
        return *group;
    }
    TQuoteItem* group =
        FQuote->QuoteItems().Add(std::make_unique<TQuoteItem>(TQuoteItemType::qitExtra, true, true, false));
    // The code is what the lookup above searches for; without it, every extra would open a group
    // of its own.
    group->SetItemCode(rsExtrasItemCode);
    group->SetDescription(rsExtraCharges);
    group->SetQuantity(1);
    group->SetUnits(TUnit::uomEach);
    return *group;
}

TQuoteItem& TShower::AddExtraItem(const std::string& ADescription, bool ATaxable, int AQuantity,
                                  Currency APrice) {
    // The group's list takes ownership of the new item. The returned reference lets a caller
    // finish it, as AddShowerLabour does with the item code.
    TQuoteItem* item = ExtrasGroupItem().QuoteItems().Add(
        std::make_unique<TQuoteItem>(TQuoteItemType::qitExtra, ATaxable, false, false));
    item->SetQuantity(AQuantity);
    item->SetUnits(TUnit::uomEach);
    item->SetDescription(ADescription);
    // Extras made here carry no cost, so they raise the sell side of the quote only.
    item->SetCostPrice(Currency());
    item->SetSellPrice(APrice);
    return *item;
}

void TShower::AddShowerLabour() {
    const auto settings = FQuoteDefaults->GetExtraChargeSettings();
    const bool taxable = IsTaxable(FQuoteDefaults->GetLabourPriceMethod());
    bool first = true;
    for (const auto& panel : *FPanels) {
        if (panel->IsGap()) {
            continue;
        }
        // The first panel that is not a gap has its own rate. The others share one line whose
        // quantity grows: four panels give one first panel item and one extra panels item with a
        // quantity of 3.
        if (first) {
            AddExtraItem(rsFirstPanelLaborCharge, taxable, 1, settings->GetFirstPanelRate());
            first = false;
            continue;
        }
        if (TQuoteItem* extraPanels =
                ExtrasGroupItem().QuoteItems().GetItemByItemCode(cExtraPanelsLabourItemCode)) {
            extraPanels->SetQuantity(extraPanels->Quantity() + 1);
            continue;
        }
        // The item code is set so that the next panel finds this line and raises its quantity
        // instead of adding another.
        AddExtraItem(rsExtraPanelsLaborCharge, taxable, 1, settings->GetExtraPanelsRate())
            .SetItemCode(cExtraPanelsLabourItemCode);
    }
}

void TShower::AddSurcharges() {
    if (FQuote->Surcharges().Count() == 0) {
        return;
    }
    const bool taxable = IsTaxable(FQuoteDefaults->GetHardwarePriceMethod());
    const IDesignPrices* prices = JobPricesOf(this);
    const auto partMasters = GetPartMasterList();
    for (const int partId : FQuote->Surcharges().Items()) {
        // An id without a part in the master list, or a missing list, is passed over, so one
        // unknown surcharge does not stop the rest.
        const TPart* part = partMasters ? partMasters->ItemById(partId) : nullptr;
        if (part == nullptr) {
            continue;
        }
        TQuoteItem* item = ExtrasGroupItem().QuoteItems().Add(
            std::make_unique<TQuoteItem>(TQuoteItemType::qitExtra, taxable, false, false));
        item->SetQuantity(1);
        item->SetUnits(TUnit::uomEach);
        item->SetDescription(part->Description());
        // Unlike the other extras, a surcharge has a cost as well as a sell price, both looked up
        // by part id in the design's job prices.
        item->SetCostPrice(JobPrice(prices, TJobPriceTable::jptPartCost, partId, TDBTable::dtPartMaster));
        item->SetSellPrice(JobPrice(prices, TJobPriceTable::jptPartSell, partId, TDBTable::dtPartMaster));
    }
}

} // namespace vardell
