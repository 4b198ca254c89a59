#include "business/Price.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/XmlValues.h"

#include <cmath>
#include <limits>
#include <utility>

namespace vardell {

namespace {

double ReadFiniteFloat(TXmlNode ANode, const std::string& AName) {
    const double value = ANode.AttributeAsFloat(AName);
    if (!std::isfinite(value)) {
        RaiseBadXmlValue(ANode, AName, "a finite number");
    }
    return value;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPrice

TPrice::TPrice(std::shared_ptr<ITaxSettings> ATaxSettings)
    : FTaxSettings(std::move(ATaxSettings)) {
    if (!FTaxSettings) {
        RaiseDeveloperError("TPrice: a price needs the tax settings of its quote defaults");
    }
}

Currency TPrice::SellPrice() const {
    Currency price;
    switch (FSellPriceMethod) {
    case cPricingMarkup:
        price = AddMarkup(FCostPrice, FPriceMethodValue);
        break;
    case cPricingMargin:
        price = AddMargin(FCostPrice, FPriceMethodValue);
        break;
    case cPricingDiscountPercent:
        price = LessPercentage(FSellPriceOriginal, FPriceMethodValue);
        break;
    case cPricingDiscountAmount:
        price = FSellPriceOriginal - Currency(FPriceMethodValue);
        break;
    case cPricingOverride:
        price = Currency(FPriceMethodValue);
        break;
    default:
        price = FSellPriceOriginal;
        break;
    }
    return price.RoundToCents();
}

Currency TPrice::Discount() const {
    switch (FSellPriceMethod) {
    case cPricingDiscountPercent:
    case cPricingDiscountAmount:
    case cPricingOverride:
        return (FSellPriceOriginal - SellPrice()).RoundToCents();
    default:
        return Currency();
    }
}

Currency TPrice::TaxInSellPrice() const {
    const Currency discount = Discount();
    if (discount == Currency()) {
        return FTaxInSellPrice;
    }
    const bool inclusive = FTaxSettings->GetTaxType() == TTaxType::taxInclusive;
    return FTaxInSellPrice - TaxAmount(inclusive, discount, FTaxSettings->GetTaxRate());
}

Currency TPrice::SellPriceIncTax() const {
    if (FTaxSettings->GetTaxType() == TTaxType::taxExclusive) {
        return SellPrice() + TaxInSellPrice();
    }
    return SellPrice();
}

Currency TPrice::Profit() const {
    return (SellPrice() - FCostPrice - FLabourPrice).RoundToCents();
}

void TPrice::FromXml(TXmlNode ANode) {
    TkwBusinessObjectBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // Everything is read before anything changes, so a failed read leaves the price as it was.
    const Currency costPrice = ReadXmlMoney(ANode, "CostPrice");
    const Currency sellPriceOriginal = ReadXmlMoney(ANode, "SellPriceOriginal");
    const std::uint8_t method = ReadXmlByte(ANode, "PricingMethod");
    const double methodValue = ReadFiniteFloat(ANode, "PriceMethodValue");
    const Currency taxInSellPrice = ReadXmlMoney(ANode, "TaxInSellPrice");
    const Currency labourPrice =
        ANode.HasAttribute("LabourPrice") ? ReadXmlMoney(ANode, "LabourPrice") : Currency();
    FCostPrice = costPrice;
    FSellPriceOriginal = sellPriceOriginal;
    FSellPriceMethod = method;
    FPriceMethodValue = methodValue;
    FTaxInSellPrice = taxInSellPrice;
    FLabourPrice = labourPrice;
}

void TPrice::ToXml(TXmlNode ANode) const {
    TkwBusinessObjectBase::ToXml(ANode);
    WriteXmlMoney(ANode, "CostPrice", FCostPrice);
    WriteXmlMoney(ANode, "SellPriceOriginal", FSellPriceOriginal);
    ANode.SetAttribute("PricingMethod", static_cast<int>(FSellPriceMethod));
    ANode.SetAttribute("PriceMethodValue", FPriceMethodValue);
    WriteXmlMoney(ANode, "TaxInSellPrice", FTaxInSellPrice);
    WriteXmlMoney(ANode, "LabourPrice", FLabourPrice);
}

// ---------------------------------------------------------------------------------------------
// TCatalogueItemList

TCatalogueItemList::TCatalogueItemList()
    : TIndexedDBObjectList<TCatalogueItem>(true, true) {}

int TCatalogueItemList::GetRowByDataId(int ADataId) const {
    for (const auto& item : FItems) {
        if (item && item->DataID() == ADataId) {
            return item->RowId();
        }
    }
    return -1;
}

} // namespace vardell
