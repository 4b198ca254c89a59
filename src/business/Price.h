#pragma once
// The price summary of a design, and the small list the catalogue pricing pages use to find the
// grid row of a catalogue record.

#include "core/Currency.h"
#include "core/DBObjects.h"
#include "models/QuoteDefaultsIntf.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

// What the quotation finally charges for a design. The shower copies the quote's totals into it
// after every quote generation; the pricing method chosen on the quote tab forms the final sell
// price from them. The pricing methods are those of PricingMethodText: 1 Manual, 2 Markup,
// 3 Margin, 4 Discount Percent, 5 Discount Amount, 6 Override; any other value prices as Manual.
//
// Every computed amount is rounded to whole cents, halves to even. The tax type and rate are read
// from the tax settings each time they are needed.
class TPrice : public TkwBusinessObjectBase {
public:
    static constexpr std::uint8_t cPricingManual = 1;
    static constexpr std::uint8_t cPricingMarkup = 2;
    static constexpr std::uint8_t cPricingMargin = 3;
    static constexpr std::uint8_t cPricingDiscountPercent = 4;
    static constexpr std::uint8_t cPricingDiscountAmount = 5;
    static constexpr std::uint8_t cPricingOverride = 6;

    // The tax settings of the design's quote defaults, shared for the price's life; nullptr
    // raises EkwDeveloperException.
    explicit TPrice(std::shared_ptr<ITaxSettings> ATaxSettings);
    ~TPrice() override = default;

    std::string ClassName() const override { return "TPrice"; }

    // The cost of the whole quote.
    Currency CostPrice() const noexcept { return FCostPrice; }
    void SetCostPrice(Currency AValue) noexcept { FCostPrice = AValue; }
    // The quote's sell total before the pricing method.
    Currency SellPriceOriginal() const noexcept { return FSellPriceOriginal; }
    void SetSellPriceOriginal(Currency AValue) noexcept { FSellPriceOriginal = AValue; }
    std::uint8_t SellPriceMethod() const noexcept { return FSellPriceMethod; }
    void SetSellPriceMethod(std::uint8_t AValue) noexcept { FSellPriceMethod = AValue; }
    // A percent for Markup, Margin and Discount Percent, an amount for Discount Amount and
    // Override.
    double PriceMethodValue() const noexcept { return FPriceMethodValue; }
    void SetPriceMethodValue(double AValue) noexcept { FPriceMethodValue = AValue; }
    // The tax of the quoted sell price as the quote worked it out.
    void SetTaxInSellPrice(Currency AValue) noexcept { FTaxInSellPrice = AValue; }
    // The quote's labour and extras total; it lowers the profit.
    void SetLabourPrice(Currency AValue) noexcept { FLabourPrice = AValue; }

    // The final sell price by the pricing method.
    Currency SellPrice() const;
    // For Discount Percent, Discount Amount and Override the quoted sell price less the sell
    // price (negative when an override is above the quote); 0 for every other method.
    Currency Discount() const;
    // The stored tax less the tax share of the discount (worked out the inclusive way for
    // inclusive tax, the exclusive way otherwise).
    Currency TaxInSellPrice() const;
    // The sell price plus the tax for exclusive tax; the sell price alone otherwise.
    Currency SellPriceIncTax() const;
    // The sell price less cost and labour.
    Currency Profit() const;

    // "CostPrice", "SellPriceOriginal", "PricingMethod", "PriceMethodValue", "TaxInSellPrice" (the
    // stored tax) and "LabourPrice". Reading requires the first five and takes "LabourPrice" as 0
    // when absent; a missing element changes nothing. A method outside 0 to 255, or a method value
    // that is not a finite number, is a conversion error.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::shared_ptr<ITaxSettings> FTaxSettings;
    Currency FCostPrice;
    Currency FSellPriceOriginal;
    std::uint8_t FSellPriceMethod = cPricingManual;
    double FPriceMethodValue = 0;
    Currency FTaxInSellPrice;
    Currency FLabourPrice;
};

// A catalogue record shown in a pricing grid: the record's id and the grid row showing it. Its
// XML form is that of an indexed database object.
class TCatalogueItem : public TIndexedDBObject {
public:
    std::string ClassName() const override { return "TCatalogueItem"; }

    int DataID() const noexcept { return FDataID; }
    void SetDataID(int AValue) noexcept { FDataID = AValue; }
    int RowId() const noexcept { return FRowId; }
    void SetRowId(int AValue) noexcept { FRowId = AValue; }

private:
    int FDataID = 0;
    int FRowId = 0;
};

// The catalogue items of a pricing page, numbered automatically as they are added.
class TCatalogueItemList : public TIndexedDBObjectList<TCatalogueItem> {
public:
    TCatalogueItemList();

    // The RowId of the first item in list order whose DataID is ADataId; -1 when there is none.
    int GetRowByDataId(int ADataId) const;
};

} // namespace vardell
