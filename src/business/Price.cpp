#include "business/Price.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <cmath>
#include <limits>
#include <utility>

namespace vardell {

namespace {

std::string BadAttribute(TXmlNode ANode, const std::string& AName, const std::string& AText,
                         const char* AWhat) {
    return "The attribute \"" + AName + "\" of the element \"" + ANode.NodeName() + "\" is not " + AWhat +
           ": \"" + AText + "\"";
}

// Money as a number in the fixed format; read back to the nearest ten-thousandth.
void WriteMoney(TXmlNode ANode, const std::string& AName, Currency AValue) {
    ANode.SetAttribute(AName, FloatToFixedStr(AValue.ToDouble()));
}

Currency ReadMoney(TXmlNode ANode, const std::string& AName) {
    const std::string text = ANode.AttributeText(AName);
    try {
        return Currency(FixedStrToFloat(text));
    } catch (const EConvertError&) {
        throw EConvertError(BadAttribute(ANode, AName, text, "an amount of money"));
    }
}

std::uint8_t ReadByte(TXmlNode ANode, const std::string& AName) {
    const int value = ANode.AttributeAsInteger(AName);
    if (value < 0 || value > std::numeric_limits<std::uint8_t>::max()) {
        throw EConvertError(BadAttribute(ANode, AName, ANode.AttributeText(AName), "a pricing method"));
    }
    return static_cast<std::uint8_t>(value);
}

double ReadFiniteFloat(TXmlNode ANode, const std::string& AName) {
    const double value = ANode.AttributeAsFloat(AName);
    if (!std::isfinite(value)) {
        throw EConvertError(BadAttribute(ANode, AName, ANode.AttributeText(AName), "a finite number"));
    }
    return value;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPrice

TPrice::TPrice(std::shared_ptr<ITaxSettings> ATaxSettings)
    : FTaxSettings(std::move(ATaxSettings)) {
    if (!FTaxSettings) {
        throw EkwDeveloperException("TPrice: a price needs the tax settings of its quote defaults");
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
    const Currency costPrice = ReadMoney(ANode, "CostPrice");
    const Currency sellPriceOriginal = ReadMoney(ANode, "SellPriceOriginal");
    const std::uint8_t method = ReadByte(ANode, "PricingMethod");
    const double methodValue = ReadFiniteFloat(ANode, "PriceMethodValue");
    const Currency taxInSellPrice = ReadMoney(ANode, "TaxInSellPrice");
    const Currency labourPrice =
        ANode.HasAttribute("LabourPrice") ? ReadMoney(ANode, "LabourPrice") : Currency();
    FCostPrice = costPrice;
    FSellPriceOriginal = sellPriceOriginal;
    FSellPriceMethod = method;
    FPriceMethodValue = methodValue;
    FTaxInSellPrice = taxInSellPrice;
    FLabourPrice = labourPrice;
}

void TPrice::ToXml(TXmlNode ANode) const {
    TkwBusinessObjectBase::ToXml(ANode);
    WriteMoney(ANode, "CostPrice", FCostPrice);
    WriteMoney(ANode, "SellPriceOriginal", FSellPriceOriginal);
    ANode.SetAttribute("PricingMethod", static_cast<int>(FSellPriceMethod));
    ANode.SetAttribute("PriceMethodValue", FPriceMethodValue);
    WriteMoney(ANode, "TaxInSellPrice", FTaxInSellPrice);
    WriteMoney(ANode, "LabourPrice", FLabourPrice);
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
