#include "business/Price.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

using namespace vardell;

namespace {

class TTestTaxSettings : public ITaxSettings {
public:
    TTestTaxSettings(TTaxType AType, double ARate)
        : FType(AType)
        , FRate(ARate) {}

    std::string GetTaxName() const override { return FName; }
    double GetTaxRate() const override { return FRate; }
    TTaxType GetTaxType() const override { return FType; }
    void SetTaxName(const std::string& AValue) override { FName = AValue; }
    void SetTaxRate(double AValue) override { FRate = AValue; }
    void SetTaxType(TTaxType AValue) override { FType = AValue; }

private:
    std::string FName = "GST";
    TTaxType FType;
    double FRate;
};

std::shared_ptr<TTestTaxSettings> Tax(TTaxType AType, double ARate) {
    return std::make_shared<TTestTaxSettings>(AType, ARate);
}

std::string Document(const std::string& AElement) {
    return "<?xml version=\"1.0\"?><DocumentData>" + AElement + "</DocumentData>";
}

Currency Money(double AValue) {
    return Currency(AValue);
}

constexpr TTaxType cNone = TTaxType::taxNone;
constexpr TTaxType cInclusive = TTaxType::taxInclusive;
constexpr TTaxType cExclusive = TTaxType::taxExclusive;

} // namespace

TEST(Price, ConstructionDefaults) {
    const TPrice price(Tax(cExclusive, 10));
    EXPECT_EQ(price.SellPriceMethod(), 1);
    EXPECT_EQ(price.CostPrice(), Currency());
    EXPECT_EQ(price.SellPriceOriginal(), Currency());
    EXPECT_EQ(price.PriceMethodValue(), 0);
    EXPECT_EQ(price.TaxInSellPrice(), Currency());
    EXPECT_EQ(price.Profit(), Currency());
    EXPECT_THROW(TPrice(nullptr), EkwDeveloperException);
}

TEST(Price, PricingMethods) {
    struct TCase {
        const char* What;
        std::uint8_t Method;
        double Cost, SellOriginal, MethodValue, StoredTax, Labour;
        TTaxType TaxType;
        double TaxRate;
        double Sell, Discount, TaxInSell, SellIncTax, Profit;
    };
    const TCase cases[] = {
        {"manual, half a cent down to even", 1, 50, 100.005, 0, 0, 0, cNone, 0, 100, 0, 0, 100, 50},
        {"manual, half a cent up to even", 1, 50, 100.015, 0, 0, 0, cNone, 0, 100.02, 0, 0, 100.02, 50.02},
        {"markup never discounts", 2, 80, 120, 25, 12, 0, cExclusive, 10, 100, 0, 12, 112, 20},
        {"margin", 3, 80, 90, 20, 0, 5, cInclusive, 10, 100, 0, 0, 100, 15},
        {"margin of 100 percent", 3, 80, 90, 100, 0, 0, cNone, 0, 0, 0, 0, 0, -80},
        {"margin above 100 percent", 3, 80, 90, 150, 0, 0, cNone, 0, 0, 0, 0, 0, -80},
        {"discount percent, inclusive tax", 4, 120, 200, 10, 18.18, 0, cInclusive, 10, 180, 20, 16.36, 180,
         60},
        {"discount percent, exclusive tax", 4, 120, 200, 10, 20, 0, cExclusive, 10, 180, 20, 18, 198, 60},
        {"discount percent of 0", 4, 120, 200, 0, 20, 0, cExclusive, 10, 200, 0, 20, 220, 80},
        {"discount percent, tax rate 0", 4, 120, 200, 10, 5, 0, cExclusive, 0, 180, 20, 5, 185, 60},
        {"discount amount", 5, 100, 200, 15, 20, 10, cExclusive, 10, 185, 15, 18.5, 203.5, 75},
        {"discount amount of half a cent", 5, 100, 200, 15.005, 20, 0, cExclusive, 10, 185, 15, 18.5, 203.5,
         85},
        {"override below the quote", 6, 100, 200, 150.555, 20, 0, cExclusive, 10, 150.56, 49.44, 15.06,
         165.62, 50.56},
        {"override above the quote", 6, 150, 200, 250, 20, 30, cExclusive, 10, 250, -50, 25, 275, 70},
        {"override above, inclusive tax", 6, 150, 200, 250, 18.18, 0, cInclusive, 10, 250, -50, 22.73, 250,
         100},
        {"override above, no tax", 6, 150, 200, 250, 0, 0, cNone, 0, 250, -50, 0, 250, 100},
        {"method 0 prices as manual", 0, 80, 200, 10, 20, 0, cExclusive, 10, 200, 0, 20, 220, 120},
        {"method 7 prices as manual", 7, 80, 200, 10, 20, 0, cExclusive, 10, 200, 0, 20, 220, 120},
        {"method 255 prices as manual", 255, 80, 200, 10, 20, 0, cExclusive, 10, 200, 0, 20, 220, 120},
        {"profit of 1.5 cents up to even", 1, 33.325, 33.34, 0, 0, 0, cNone, 0, 33.34, 0, 0, 33.34, 0.02},
        {"profit of 2.5 cents down to even", 1, 33.315, 33.34, 0, 0, 0, cNone, 0, 33.34, 0, 0, 33.34, 0.02},
    };
    for (const TCase& c : cases) {
        TPrice price(Tax(c.TaxType, c.TaxRate));
        price.SetCostPrice(Money(c.Cost));
        price.SetSellPriceOriginal(Money(c.SellOriginal));
        price.SetSellPriceMethod(c.Method);
        price.SetPriceMethodValue(c.MethodValue);
        price.SetTaxInSellPrice(Money(c.StoredTax));
        price.SetLabourPrice(Money(c.Labour));
        EXPECT_EQ(price.SellPrice(), Money(c.Sell)) << c.What << ": " << price.SellPrice().ToString();
        EXPECT_EQ(price.Discount(), Money(c.Discount)) << c.What << ": " << price.Discount().ToString();
        EXPECT_EQ(price.TaxInSellPrice(), Money(c.TaxInSell))
            << c.What << ": " << price.TaxInSellPrice().ToString();
        EXPECT_EQ(price.SellPriceIncTax(), Money(c.SellIncTax))
            << c.What << ": " << price.SellPriceIncTax().ToString();
        EXPECT_EQ(price.Profit(), Money(c.Profit)) << c.What << ": " << price.Profit().ToString();
    }
}

TEST(Price, TaxIsReadFromTheCurrentSettings) {
    const auto tax = Tax(cExclusive, 10);
    TPrice price(tax);
    price.SetSellPriceOriginal(Money(200));
    price.SetSellPriceMethod(TPrice::cPricingDiscountPercent);
    price.SetPriceMethodValue(10);
    price.SetTaxInSellPrice(Money(20));
    EXPECT_EQ(price.TaxInSellPrice(), Money(18));
    EXPECT_EQ(price.SellPriceIncTax(), Money(198));
    tax->SetTaxType(cInclusive);
    EXPECT_EQ(price.TaxInSellPrice(), Money(18.18));
    EXPECT_EQ(price.SellPriceIncTax(), Money(180));
    tax->SetTaxRate(0);
    EXPECT_EQ(price.TaxInSellPrice(), Money(20));
}

TEST(Price, XmlForm) {
    TPrice price(Tax(cInclusive, 10));
    price.SetCostPrice(Money(1234.5));
    price.SetSellPriceOriginal(Money(2000));
    price.SetSellPriceMethod(TPrice::cPricingDiscountPercent);
    price.SetPriceMethodValue(12.5);
    price.SetTaxInSellPrice(Money(181.8182));
    price.SetLabourPrice(Money(99.99));
    const std::string text = price.ToString();
    EXPECT_EQ(text, Document("<TPrice CostPrice=\"1234.5\" SellPriceOriginal=\"2000.0\" PricingMethod=\"4\" "
                             "PriceMethodValue=\"12.5\" TaxInSellPrice=\"181.8182\" LabourPrice=\"99.99\"/>"))
        << "the stored tax, not the discounted one";
    TPrice read(Tax(cInclusive, 10));
    read.FromString(text);
    EXPECT_EQ(read.ToString(), text);
    EXPECT_EQ(read.SellPrice(), price.SellPrice());
    EXPECT_EQ(read.TaxInSellPrice(), price.TaxInSellPrice());
    EXPECT_EQ(read.Profit(), price.Profit());
    EXPECT_EQ(read.Profit(), Money(1750 - 1234.5 - 99.99)) << "the labour was read";
}

TEST(Price, XmlReading) {
    TPrice price(Tax(cNone, 0));
    price.FromString(Document("<TPrice CostPrice=\"80\" SellPriceOriginal=\"1.23456\" PricingMethod=\"2\" "
                              "PriceMethodValue=\"25\" TaxInSellPrice=\"0\"/>"));
    EXPECT_EQ(price.SellPriceOriginal(), Currency::FromRaw(12346)) << "to the nearest ten-thousandth";
    EXPECT_EQ(price.SellPrice(), Money(100));
    EXPECT_EQ(price.Profit(), Money(20)) << "no labour without \"LabourPrice\"";

    const std::string before = price.ToString();
    price.FromXml(TXmlNode());
    EXPECT_EQ(price.ToString(), before) << "a missing element changes nothing";
}

TEST(Price, XmlReadingErrorsChangeNothing) {
    const std::string bad[] = {
        "<TPrice SellPriceOriginal=\"1\" PricingMethod=\"1\" PriceMethodValue=\"0\" TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" PricingMethod=\"1\" PriceMethodValue=\"0\" TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PriceMethodValue=\"0\" TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PricingMethod=\"1\" TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PricingMethod=\"1\" PriceMethodValue=\"0\"/>",
        "<TPrice CostPrice=\"1,5\" SellPriceOriginal=\"1\" PricingMethod=\"1\" PriceMethodValue=\"0\" "
        "TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1e300\" SellPriceOriginal=\"1\" PricingMethod=\"1\" PriceMethodValue=\"0\" "
        "TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PricingMethod=\"256\" PriceMethodValue=\"0\" "
        "TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PricingMethod=\"-1\" PriceMethodValue=\"0\" "
        "TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PricingMethod=\"1\" PriceMethodValue=\"NaN\" "
        "TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PricingMethod=\"6\" PriceMethodValue=\"INF\" "
        "TaxInSellPrice=\"0\"/>",
        "<TPrice CostPrice=\"1\" SellPriceOriginal=\"1\" PricingMethod=\"1\" PriceMethodValue=\"0\" "
        "TaxInSellPrice=\"0\" LabourPrice=\"lots\"/>",
    };
    for (const std::string& element : bad) {
        TPrice price(Tax(cNone, 0));
        price.SetCostPrice(Money(5));
        price.SetSellPriceMethod(3);
        price.SetLabourPrice(Money(2));
        const std::string before = price.ToString();
        EXPECT_THROW(price.FromString(Document(element)), EConvertError) << element;
        EXPECT_EQ(price.ToString(), before) << element;
    }
}

TEST(CatalogueItemList, GetRowByDataId) {
    TCatalogueItemList list;
    EXPECT_EQ(list.GetRowByDataId(0), -1) << "empty list";
    struct TItem {
        int DataId, RowId;
    };
    const TItem items[] = {{11, 0}, {12, 5}, {11, 9}};
    for (const TItem& i : items) {
        auto item = std::make_unique<TCatalogueItem>();
        item->SetDataID(i.DataId);
        item->SetRowId(i.RowId);
        list.Add(std::move(item));
    }
    EXPECT_EQ(list.GetRowByDataId(11), 0) << "the first of two";
    EXPECT_EQ(list.GetRowByDataId(12), 5);
    EXPECT_EQ(list.GetRowByDataId(13), -1);
    EXPECT_EQ(list.GetRowByDataId(0), -1);
    EXPECT_EQ(list[0]->Index(), 1) << "numbered as added";
    EXPECT_EQ(list[2]->Index(), 3);
}
