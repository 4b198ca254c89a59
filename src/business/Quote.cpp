#include "business/Quote.h"

#include "core/XmlValues.h"

#include "core/Helpers.h"
#include "core/SessionLookups.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace vardell {

namespace {

bool SameTextNoCase(const std::string& ALeft, const std::string& ARight) {
    return std::equal(ALeft.begin(), ALeft.end(), ARight.begin(), ARight.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool PricedFromCost(std::uint8_t AMethod) {
    return AMethod == QuoteSellTotalMarkup || AMethod == QuoteSellTotalMargin;
}

// The unit cost priced by the markup or margin method.
Currency PriceFromCost(std::uint8_t AMethod, Currency ACost, double APercent) {
    return AMethod == QuoteSellTotalMarkup ? AddMarkup(ACost, APercent) : AddMargin(ACost, APercent);
}

// The tax contained in (inclusive) or due on AAmount at the account's cached tax settings;
// an account without tax settings charges none.
Currency CachedTaxAmount(const IQuoteDefaults& ADefaults, Currency AAmount) {
    const auto tax = ADefaults.GetTaxSettings();
    if (!tax) {
        return Currency();
    }
    return TaxAmount(tax->GetTaxType() == TTaxType::taxInclusive, AAmount, tax->GetTaxRate());
}

bool IsTaxable(const std::shared_ptr<IPriceMethodSettings>& AMethod) {
    return AMethod && AMethod->GetTaxable();
}

const char* const QuoteItemListElement = "QuoteItemList";

} // namespace

// ---------------------------------------------------------------------------------------------
// TQuoteItem

TQuoteItem::TQuoteItem(TQuoteItemType AItemType, bool ATaxable, bool AGroupPrice, bool AGroupQuantity)
    : FQuoteItems(std::make_unique<TQuoteItemList>())
    , FGroupPrice(AGroupPrice)
    , FGroupQuantity(AGroupQuantity)
    , FItemType(AItemType)
    , FTaxable(ATaxable) {
    TQuoteItem::ResetValues();
}

TQuoteItem::~TQuoteItem() = default;

void TQuoteItem::TakePricingFrom(const TQuoteItem& AGroup) {
    SetCostPrice(AGroup.CostPrice());
    SetSellPrice(AGroup.SellPrice());
    SetDataId(AGroup.DataId());
    SetMyDataType(AGroup.MyDataType());
    SetData2Id(AGroup.Data2Id());
    SetMyData2Type(AGroup.MyData2Type());
}

Currency TQuoteItem::CostPrice() const {
    if (!FGroupPrice) {
        return FCostPrice;
    }
    Currency result;
    for (const auto& item : *FQuoteItems) {
        result += item->CostTotal();
    }
    return result;
}

Currency TQuoteItem::SellPrice() const {
    if (!FGroupPrice) {
        return FSellPrice;
    }
    Currency result;
    for (const auto& item : *FQuoteItems) {
        result += item->SellTotal();
    }
    return result;
}

double TQuoteItem::Quantity() const {
    if (!FGroupQuantity) {
        return FQuantity;
    }
    double result = 0.0;
    for (const auto& item : *FQuoteItems) {
        result += item->Quantity();
    }
    return result;
}

Currency TQuoteItem::CostTotal() const {
    return CostPrice() * Quantity();
}

Currency TQuoteItem::SellTotal() const {
    const double quantity = Quantity();
    if (PricedFromCost(FSellTotalMethod)) {
        return PriceFromCost(FSellTotalMethod, CostPrice(), FSellTotalValue) * quantity +
               FQuoteItems->GetSellSummary({TQuoteItemType::qitExtra}) * quantity;
    }
    return SellPrice() * quantity;
}

Currency TQuoteItem::GetProfit() const {
    if (FItemType == TQuoteItemType::qitExtra) {
        return Currency();
    }
    return SellTotal() - CostTotal();
}

Currency TQuoteItem::GetTaxTotal() const {
    if (!FTaxable) {
        return Currency();
    }
    if (FGroupPrice) {
        Currency result;
        for (const auto& item : *FQuoteItems) {
            result += item->TaxTotal();
        }
        return result;
    }
    const auto defaults = CachedQuoteDefaults();
    return defaults ? CachedTaxAmount(*defaults, SellTotal()) : Currency();
}

void TQuoteItem::ResetValues() {
    FDataId = -1;
    FData2Id = -1;
    FMyDataType = TDBTable::dttttNone;
    FMyData2Type = TDBTable::dttttNone;
    FCostPrice = Currency();
    FSellPrice = Currency();
    FDescription.clear();
    FItemCode.clear();
    FQuantity = 0.0;
    FUnits = TUnit::uomNone;
}

void TQuoteItem::Clear() {
    TDBObject::Clear();
    FQuoteItems->Clear();
    ResetValues();
}

void TQuoteItem::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TDBObject::FromXml(ANode);
    FDataId = ANode.AttributeAsInteger("DataId");
    FMyDataType = ReadXmlOrdinal<TDBTable>(ANode, "DataType");
    FData2Id = ANode.AttributeAsInteger("Data2Id");
    FMyData2Type = ReadXmlOrdinal<TDBTable>(ANode, "Data2Type");
    FItemCode = ANode.AttributeText("ItemCode");
    FDescription = ANode.AttributeText("Description");
    FQuantity = ReadXmlFixedFloat(ANode, "Quantity");
    FCostPrice = ReadXmlMoney(ANode, "CostPrice");
    FSellPrice = ReadXmlMoney(ANode, "SellPrice");
    FUnits = ReadXmlOrdinal<TUnit>(ANode, "Units");
    FQuoteItems->FromXml(ANode.ChildNamed(QuoteItemListElement));
}

void TQuoteItem::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("DataId", FDataId);
    ANode.SetAttribute("DataType", static_cast<int>(FMyDataType));
    ANode.SetAttribute("Data2Id", FData2Id);
    ANode.SetAttribute("Data2Type", static_cast<int>(FMyData2Type));
    ANode.SetAttribute("ItemCode", FItemCode);
    ANode.SetAttribute("Description", FDescription);
    WriteXmlFixedFloat(ANode, "Quantity", FQuantity);
    WriteXmlMoney(ANode, "CostPrice", FCostPrice);
    WriteXmlMoney(ANode, "SellPrice", FSellPrice);
    ANode.SetAttribute("Taxable", FTaxable);
    ANode.SetAttribute("Units", static_cast<int>(FUnits));
    ANode.SetAttribute("ItemType", static_cast<int>(FItemType));
    ANode.SetAttribute("GroupPrice", FGroupPrice);
    ANode.SetAttribute("GroupQuantity", FGroupQuantity);
    FQuoteItems->ToXml(ANode.AddChild(QuoteItemListElement));
}

// ---------------------------------------------------------------------------------------------
// TQuoteItemList

void TQuoteItemList::DeleteItems(TQuoteItemType AItemType) {
    std::erase_if(FItems, [AItemType](const auto& item) { return item->ItemType() == AItemType; });
}

TQuoteItem* TQuoteItemList::GetItemByItemCode(const std::string& AItemCode) const {
    for (const auto& item : FItems) {
        if (SameTextNoCase(item->ItemCode(), AItemCode)) {
            return item.get();
        }
    }
    return nullptr;
}

TQuoteItem* TQuoteItemList::GetItemByDesription(const std::string& ADescription) const {
    for (const auto& item : FItems) {
        if (SameTextNoCase(item->Description(), ADescription)) {
            return item.get();
        }
    }
    return nullptr;
}

TQuoteItem* TQuoteItemList::GetItemByItemDataId(int ADataId, TDBTable ADataType) const {
    for (const auto& item : FItems) {
        if (item->DataId() == ADataId && item->MyDataType() == ADataType) {
            return item.get();
        }
    }
    return nullptr;
}

TQuoteItem* TQuoteItemList::GetItemByItemDataId(int ADataId, TDBTable ADataType, int AData2Id,
                                                TDBTable AData2Type) const {
    for (const auto& item : FItems) {
        if (item->DataId() == ADataId && item->MyDataType() == ADataType && item->Data2Id() == AData2Id &&
            item->MyData2Type() == AData2Type) {
            return item.get();
        }
    }
    return nullptr;
}

TQuoteItem* TQuoteItemList::GetItemByItemId(int AId, const std::string& AItemCode, TDBTable ADataType) const {
    for (const auto& item : FItems) {
        if (item->Id() == AId && item->ItemCode() == AItemCode && item->MyDataType() == ADataType) {
            return item.get();
        }
    }
    return nullptr;
}

std::vector<TQuoteItem*> TQuoteItemList::GetItemsByDataType(TDBTable ADataType) const {
    std::vector<TQuoteItem*> result;
    for (const auto& item : FItems) {
        if (item->MyDataType() == ADataType) {
            result.push_back(item.get());
        }
    }
    return result;
}

std::vector<TQuoteItem*> TQuoteItemList::GetItemsByItemDataId(int ADataId, TDBTable ADataType) const {
    std::vector<TQuoteItem*> result;
    for (const auto& item : FItems) {
        if (item->DataId() == ADataId && item->MyDataType() == ADataType) {
            result.push_back(item.get());
        }
    }
    return result;
}

Currency TQuoteItemList::GetCostSummary(TQuoteItemTypeSet AItemTypeSet) const {
    Currency result;
    for (const auto& item : FItems) {
        if (AItemTypeSet.Contains(item->ItemType())) {
            result += item->CostTotal();
        }
    }
    return result;
}

Currency TQuoteItemList::GetSellSummary(TQuoteItemTypeSet AItemTypeSet) const {
    Currency result;
    for (const auto& item : FItems) {
        if (AItemTypeSet.Contains(item->ItemType())) {
            result += item->SellTotal();
        }
    }
    return result;
}

std::unique_ptr<TQuoteItem> TQuoteItemList::CreateItem(TXmlNode AChild) {
    const auto itemType = ReadXmlOrdinal<TQuoteItemType>(AChild, "ItemType");
    const bool groupPrice = AChild.AttributeAsBoolean("GroupPrice");
    const bool groupQuantity = AChild.AttributeAsBoolean("GroupQuantity");
    const bool taxable = AChild.AttributeAsBoolean("Taxable");
    return std::make_unique<TQuoteItem>(itemType, taxable, groupPrice, groupQuantity);
}

// ---------------------------------------------------------------------------------------------
// TQuoteExtraCharges

void TQuoteExtraCharges::Initialise(const IExtraChargeSettings& ASettings) {
    FAddLabourHours = false;
    FAddLabourFlat = ASettings.GetAddChargeFlatRate();
    FAddRemovalFee = false;
    FAddShippingFee = false;
    FLabourFlatRate = ASettings.GetFlatRate();
    FLabourHoursRate = ASettings.GetExtraHourlyRate();
    FRemovalRate = ASettings.GetRemovalFee();
    FShippingRate = ASettings.GetShippingFee();
    FLabourHoursQty = 0;
    FLabourFlatQty = 0;
    FRemovalQty = 0;
}

void TQuoteExtraCharges::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    // Read everything first, so a damaged element leaves the charges as they were.
    const bool addLabourHours = ANode.AttributeAsBoolean("AddLabourHours");
    const bool addLabourFlat = ANode.AttributeAsBoolean("AddLabourFlat");
    const bool addRemovalFee = ANode.AttributeAsBoolean("AddRemovalFee");
    const bool addShippingFee = ANode.AttributeAsBoolean("AddShippingFee");
    const int labourHoursQty = ANode.AttributeAsInteger("LabourHoursQty");
    const Currency labourHoursRate = ReadXmlMoney(ANode, "LabourHoursRate");
    const int labourFlatQty = ANode.AttributeAsInteger("LabourFlatQty");
    const Currency labourFlatRate = ReadXmlMoney(ANode, "LabourFlatRate");
    const int removalQty = ANode.AttributeAsInteger("RemovalQty");
    const Currency removalRate = ReadXmlMoney(ANode, "RemovalRate");
    const Currency shippingRate = ReadXmlMoney(ANode, "ShippingRate");
    FAddLabourHours = addLabourHours;
    FAddLabourFlat = addLabourFlat;
    FAddRemovalFee = addRemovalFee;
    FAddShippingFee = addShippingFee;
    FLabourHoursQty = labourHoursQty;
    FLabourHoursRate = labourHoursRate;
    FLabourFlatQty = labourFlatQty;
    FLabourFlatRate = labourFlatRate;
    FRemovalQty = removalQty;
    FRemovalRate = removalRate;
    FShippingRate = shippingRate;
}

void TQuoteExtraCharges::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("AddLabourHours", FAddLabourHours);
    ANode.SetAttribute("AddLabourFlat", FAddLabourFlat);
    ANode.SetAttribute("AddRemovalFee", FAddRemovalFee);
    ANode.SetAttribute("AddShippingFee", FAddShippingFee);
    ANode.SetAttribute("LabourHoursQty", FLabourHoursQty);
    WriteXmlMoney(ANode, "LabourHoursRate", FLabourHoursRate);
    ANode.SetAttribute("LabourFlatQty", FLabourFlatQty);
    WriteXmlMoney(ANode, "LabourFlatRate", FLabourFlatRate);
    ANode.SetAttribute("RemovalQty", FRemovalQty);
    WriteXmlMoney(ANode, "RemovalRate", FRemovalRate);
    WriteXmlMoney(ANode, "ShippingRate", FShippingRate);
}

// ---------------------------------------------------------------------------------------------
// TQuoteSurchargeList

int TQuoteSurchargeList::IndexOf(int APartId) const noexcept {
    const auto where = std::find(FItems.begin(), FItems.end(), APartId);
    return where == FItems.end() ? -1 : static_cast<int>(where - FItems.begin());
}

bool TQuoteSurchargeList::Remove(int APartId) {
    const auto where = std::find(FItems.begin(), FItems.end(), APartId);
    if (where == FItems.end()) {
        return false;
    }
    FItems.erase(where);
    return true;
}

void TQuoteSurchargeList::FromXml(TXmlNode ANode) {
    FItems.clear();
    if (ANode.IsNil()) {
        return;
    }
    for (const TXmlNode& child : ANode.Children()) {
        FItems.push_back(child.AttributeAsInteger("PartId"));
    }
}

void TQuoteSurchargeList::ToXml(TXmlNode ANode) const {
    for (const int partId : FItems) {
        ANode.AddChild("PartCatalogueFinish").SetAttribute("PartId", partId);
    }
}

// ---------------------------------------------------------------------------------------------
// TQuote

TQuote::TQuote(TQuoteItemType AItemType)
    : TQuoteItem(AItemType, true, true, false)
    , FExtraCharges(std::make_unique<TQuoteExtraCharges>(this)) {
    TQuote::ResetValues();
}

Currency TQuote::GetCostSummary(TQuoteItemTypeSet AItemTypeSet) const {
    return QuoteItems().GetCostSummary(AItemTypeSet) * Quantity();
}

Currency TQuote::GetSellSummary(TQuoteItemTypeSet AItemTypeSet) const {
    return QuoteItems().GetSellSummary(AItemTypeSet) * Quantity();
}

namespace {

Currency LeafLabour(const TQuoteItemList& AItems) {
    Currency result;
    for (const auto& item : AItems) {
        if (!item->QuoteItems().Empty()) {
            result += LeafLabour(item->QuoteItems());
        } else if (item->ItemType() == TQuoteItemType::qitExtra) {
            result += item->SellPrice() * item->Quantity();
        }
    }
    return result;
}

} // namespace

Currency TQuote::LabourPrice() const {
    return LeafLabour(QuoteItems());
}

Currency TQuote::GetProfit() const {
    return SellTotal() - CostTotal() - LabourPrice();
}

Currency TQuote::GetTaxTotal() const {
    if (!PricedFromCost(SellTotalMethod())) {
        return TQuoteItem::GetTaxTotal();
    }
    const auto defaults = CachedQuoteDefaults();
    if (!defaults) {
        return Currency();
    }
    Currency tax;
    if (IsTaxable(defaults->GetGlassPriceMethod())) {
        tax += CachedTaxAmount(*defaults, GetCostSummary({TQuoteItemType::qitGlassPanel}));
    }
    if (IsTaxable(defaults->GetHardwarePriceMethod())) {
        tax += CachedTaxAmount(*defaults, GetCostSummary({TQuoteItemType::qitPart}));
    }
    if (IsTaxable(defaults->GetLabourPriceMethod())) {
        tax += CachedTaxAmount(*defaults, GetCostSummary({TQuoteItemType::qitExtra}));
    }
    return PriceFromCost(SellTotalMethod(), tax, SellTotalValue());
}

void TQuote::ResetValues() {
    TQuoteItem::ResetValues();
    SetQuantity(1.0);
}

void TQuote::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TQuoteItem::FromXml(ANode);
    FAdminOverrideEnabled = ANode.AttributeAsBoolean("AdminOverrideEnabled");
    if (ANode.HasAttribute("SellTotalMethod")) {
        SetSellTotalMethod(ReadXmlByte(ANode, "SellTotalMethod"));
        SetSellTotalValue(ReadXmlFixedFloat(ANode, "SellTotalValue"));
    }
    if (ANode.HasAttribute("SpecialPricing")) {
        FSpecialPricing = ANode.AttributeAsBoolean("SpecialPricing");
    }
    FExtraCharges->FromXml(ANode.ChildNamed("QuoteExtraCharges"));
    FSurcharges.FromXml(ANode.ChildNamed("Surcharges"));
}

void TQuote::ToXml(TXmlNode ANode) const {
    TQuoteItem::ToXml(ANode);
    ANode.SetAttribute("AdminOverrideEnabled", FAdminOverrideEnabled);
    ANode.SetAttribute("SellTotalMethod", static_cast<int>(SellTotalMethod()));
    WriteXmlFixedFloat(ANode, "SellTotalValue", SellTotalValue());
    ANode.SetAttribute("SpecialPricing", FSpecialPricing);
    FExtraCharges->ToXml(ANode.AddChild("QuoteExtraCharges"));
    FSurcharges.ToXml(ANode.AddChild("Surcharges"));
}

} // namespace vardell
