#pragma once
// The itemised quote of a design: a tree of quote items whose root, TQuote, the shower owns.
// Every cost, sell and tax total is worked out from the leaves upwards on each read, so an
// edited price or quantity shows in every total without rebuilding the tree. The quote also
// keeps the user's extra charges, the chosen surcharge parts and the pricing flags of the
// quote tab.
//
// Money: each sum and each product with a quantity is a Currency (four decimals, halves to
// even); cents appear only through the percent helpers of core/Helpers.h.

#include "core/Currency.h"
#include "core/DBObjects.h"
#include "core/EnumSet.h"
#include "core/Types.h"
#include "models/QuoteDefaultsIntf.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

// Stored as its ordinal.
enum class TQuoteItemType : int {
    qitItemGroup,        // 0
    qitJob,              // 1
    qitShower,           // 2
    qitGlassPanel,       // 3
    qitPart,             // 4
    qitBlockSize,        // 5
    qitCutout,           // 6
    qitProcess,          // 7
    qitEdgeProcessing,   // 8
    qitSurfaceTreatment, // 9
    qitExtra             // 10
};

template <>
struct TEnumRange<TQuoteItemType> {
    static constexpr int First = static_cast<int>(TQuoteItemType::qitItemGroup);
    static constexpr int Last = static_cast<int>(TQuoteItemType::qitExtra);
};

using TQuoteItemTypeSet = TEnumSet<TQuoteItemType>;

// The sell-total methods that price an item from its cost (the pricing methods of Types.h).
inline constexpr std::uint8_t QuoteSellTotalMarkup = 2;
inline constexpr std::uint8_t QuoteSellTotalMargin = 3;

class TQuoteItemList;

// One line of the quote. A GroupPrice item prices itself from its children, a GroupQuantity
// item counts itself from theirs; otherwise the stored values are used.
class TQuoteItem : public TDBObject {
public:
    TQuoteItem(TQuoteItemType AItemType, bool ATaxable, bool AGroupPrice, bool AGroupQuantity);
    // An untaxed item group without group flags (the generic list needs a default; quote
    // lists make their items from the stored type and flags).
    TQuoteItem()
        : TQuoteItem(TQuoteItemType::qitItemGroup, false, false, false) {}
    TQuoteItem(const TQuoteItem&) = delete;
    TQuoteItem& operator=(const TQuoteItem&) = delete;
    ~TQuoteItem() override;
    std::string ClassName() const override { return "TQuoteItem"; }

    int DataId() const noexcept { return FDataId; }
    void SetDataId(int AValue) noexcept { FDataId = AValue; }
    TDBTable MyDataType() const noexcept { return FMyDataType; }
    void SetMyDataType(TDBTable AValue) noexcept { FMyDataType = AValue; }
    int Data2Id() const noexcept { return FData2Id; }
    void SetData2Id(int AValue) noexcept { FData2Id = AValue; }
    TDBTable MyData2Type() const noexcept { return FMyData2Type; }
    void SetMyData2Type(TDBTable AValue) noexcept { FMyData2Type = AValue; }

    // Takes AGroup's unit prices and the records it prices (a line priced by its group).
    void TakePricingFrom(const TQuoteItem& AGroup);

    // The item's children.
    TQuoteItemList& QuoteItems() noexcept { return *FQuoteItems; }
    const TQuoteItemList& QuoteItems() const noexcept { return *FQuoteItems; }

    bool GroupPrice() const noexcept { return FGroupPrice; }
    bool GroupQuantity() const noexcept { return FGroupQuantity; }
    TQuoteItemType ItemType() const noexcept { return FItemType; }

    // Cost of one unit: for a GroupPrice item the sum of the children's CostTotal, else the
    // stored price. The setter always sets the stored price.
    Currency CostPrice() const;
    void SetCostPrice(Currency AValue) noexcept { FCostPrice = AValue; }
    // Sell price of one unit: for a GroupPrice item the sum of the children's SellTotal.
    Currency SellPrice() const;
    void SetSellPrice(Currency AValue) noexcept { FSellPrice = AValue; }
    // For a GroupQuantity item the sum of the children's quantities, else the stored one.
    double Quantity() const;
    void SetQuantity(double AValue) noexcept { FQuantity = AValue; }

    // The pricing method of the sell total (1 "Manual", 2 "Markup", 3 "Margin", ...) and its
    // percent. Only the root's is ever changed.
    std::uint8_t SellTotalMethod() const noexcept { return FSellTotalMethod; }
    void SetSellTotalMethod(std::uint8_t AValue) noexcept { FSellTotalMethod = AValue; }
    double SellTotalValue() const noexcept { return FSellTotalValue; }
    void SetSellTotalValue(double AValue) noexcept { FSellTotalValue = AValue; }

    const std::string& Description() const noexcept { return FDescription; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    const std::string& ItemCode() const noexcept { return FItemCode; }
    void SetItemCode(const std::string& AValue) { FItemCode = AValue; }
    TUnit Units() const noexcept { return FUnits; }
    void SetUnits(TUnit AValue) noexcept { FUnits = AValue; }
    bool Taxable() const noexcept { return FTaxable; }
    void SetTaxable(bool AValue) noexcept { FTaxable = AValue; }

    // CostPrice x Quantity.
    Currency CostTotal() const;
    // With markup or margin: the marked-up (or margined) unit cost x Quantity, plus the
    // children's extras sell summary x Quantity. Otherwise SellPrice x Quantity.
    Currency SellTotal() const;
    Currency Profit() const { return GetProfit(); }
    Currency TaxTotal() const { return GetTaxTotal(); }

    // 0 for an extra charge, else SellTotal - CostTotal.
    virtual Currency GetProfit() const;
    // 0 when not Taxable; the children's tax for a GroupPrice item; else the tax of the sell
    // total at the rate and type of the account's cached quote defaults.
    virtual Currency GetTaxTotal() const;
    // No data records, prices 0, empty texts, quantity 0, no units.
    virtual void ResetValues();

    // Id -1, no children, ResetValues.
    void Clear() override;
    // Reads "Id" when present, the required data, text, quantity, price and unit attributes
    // and the child "QuoteItemList". The type and the flags are fixed at construction (the
    // list that reads an item reads them first). A nil node changes nothing.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    int FDataId = -1;
    TDBTable FMyDataType = TDBTable::dttttNone;
    int FData2Id = -1;
    TDBTable FMyData2Type = TDBTable::dttttNone;
    std::unique_ptr<TQuoteItemList> FQuoteItems;
    bool FGroupPrice;
    bool FGroupQuantity;
    Currency FCostPrice;
    Currency FSellPrice;
    std::uint8_t FSellTotalMethod = 1;
    double FSellTotalValue = 0.0;
    std::string FDescription;
    std::string FItemCode;
    TQuoteItemType FItemType;
    double FQuantity = 0.0;
    TUnit FUnits = TUnit::uomNone;
    bool FTaxable;
};

// The children of a quote item; it owns them. The look-ups search the direct children only,
// in list order; the lists they return do not own their items.
class TQuoteItemList : public TDBObjectList<TQuoteItem> {
public:
    // Removes and frees every item of the type.
    void DeleteItems(TQuoteItemType AItemType);
    // The first item whose ItemCode equals the text ignoring case, or nullptr.
    TQuoteItem* GetItemByItemCode(const std::string& AItemCode) const;
    // The first item whose Description equals the text ignoring case, or nullptr.
    TQuoteItem* GetItemByDesription(const std::string& ADescription) const;
    TQuoteItem* GetItemByItemDataId(int ADataId, TDBTable ADataType) const;
    TQuoteItem* GetItemByItemDataId(int ADataId, TDBTable ADataType, int AData2Id, TDBTable AData2Type) const;
    // The first item with the Id, exactly the item code (case counts) and the data type.
    TQuoteItem* GetItemByItemId(int AId, const std::string& AItemCode, TDBTable ADataType) const;
    std::vector<TQuoteItem*> GetItemsByDataType(TDBTable ADataType) const;
    std::vector<TQuoteItem*> GetItemsByItemDataId(int ADataId, TDBTable ADataType) const;
    // Sum of CostTotal (SellTotal) of the items whose type is in the set.
    Currency GetCostSummary(TQuoteItemTypeSet AItemTypeSet) const;
    Currency GetSellSummary(TQuoteItemTypeSet AItemTypeSet) const;

protected:
    // Every child element is read as a quote item, whatever its name: its required
    // "ItemType", "GroupPrice", "GroupQuantity" and "Taxable" make the item. An item type
    // outside the enumeration raises EConvertError.
    std::unique_ptr<TQuoteItem> CreateItem(TXmlNode AChild) override;
};

class TQuote;

// The user's extra charges: labour by the hour, flat labour, removal and shipping.
class TQuoteExtraCharges : public TkwBusinessObjectBase {
public:
    explicit TQuoteExtraCharges(TQuote* AParentQuote) noexcept
        : FParentQuote(AParentQuote) {}
    std::string ClassName() const override { return "TQuoteExtraCharges"; }

    TQuote* ParentQuote() const noexcept { return FParentQuote; }

    bool AddLabourHours() const noexcept { return FAddLabourHours; }
    void SetAddLabourHours(bool AValue) noexcept { FAddLabourHours = AValue; }
    bool AddLabourFlat() const noexcept { return FAddLabourFlat; }
    void SetAddLabourFlat(bool AValue) noexcept { FAddLabourFlat = AValue; }
    bool AddRemovalFee() const noexcept { return FAddRemovalFee; }
    void SetAddRemovalFee(bool AValue) noexcept { FAddRemovalFee = AValue; }
    bool AddShippingFee() const noexcept { return FAddShippingFee; }
    void SetAddShippingFee(bool AValue) noexcept { FAddShippingFee = AValue; }
    int LabourHoursQty() const noexcept { return FLabourHoursQty; }
    void SetLabourHoursQty(int AValue) noexcept { FLabourHoursQty = AValue; }
    Currency LabourHoursRate() const noexcept { return FLabourHoursRate; }
    void SetLabourHoursRate(Currency AValue) noexcept { FLabourHoursRate = AValue; }
    int LabourFlatQty() const noexcept { return FLabourFlatQty; }
    void SetLabourFlatQty(int AValue) noexcept { FLabourFlatQty = AValue; }
    Currency LabourFlatRate() const noexcept { return FLabourFlatRate; }
    void SetLabourFlatRate(Currency AValue) noexcept { FLabourFlatRate = AValue; }
    int RemovalQty() const noexcept { return FRemovalQty; }
    void SetRemovalQty(int AValue) noexcept { FRemovalQty = AValue; }
    Currency RemovalRate() const noexcept { return FRemovalRate; }
    void SetRemovalRate(Currency AValue) noexcept { FRemovalRate = AValue; }
    Currency ShippingRate() const noexcept { return FShippingRate; }
    void SetShippingRate(Currency AValue) noexcept { FShippingRate = AValue; }

    // From the account's extra-charge settings: flat labour as the settings say, the other
    // flags off, the four rates from the settings and every quantity 0.
    void Initialise(const IExtraChargeSettings& ASettings);

    // All eleven attributes are required when the element exists; a nil node changes nothing.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TQuote* FParentQuote;
    bool FAddLabourHours = false;
    bool FAddLabourFlat = false;
    bool FAddRemovalFee = false;
    bool FAddShippingFee = false;
    int FLabourHoursQty = 1;
    Currency FLabourHoursRate;
    int FLabourFlatQty = 1;
    Currency FLabourFlatRate;
    int FRemovalQty = 1;
    Currency FRemovalRate;
    Currency FShippingRate;
};

// The part ids of the surcharge parts charged on the quote, in the order they were added.
class TQuoteSurchargeList {
public:
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    int operator[](int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)); }
    const std::vector<int>& Items() const noexcept { return FItems; }
    void Add(int APartId) { FItems.push_back(APartId); }
    // The list position of the first entry of the id, or -1.
    int IndexOf(int APartId) const noexcept;
    // Removes the first entry of the id; false when it is not listed.
    bool Remove(int APartId);
    void Clear() noexcept { FItems.clear(); }

    // Empties the list, then takes "PartId" from every child element whatever its name; a nil
    // node leaves the list empty.
    void FromXml(TXmlNode ANode);
    // One "PartCatalogueFinish" element with "PartId" per entry.
    void ToXml(TXmlNode ANode) const;

private:
    std::vector<int> FItems;
};

// The root of the quote tree: taxable, priced from its children, quantity 1 unless changed.
class TQuote : public TQuoteItem {
public:
    explicit TQuote(TQuoteItemType AItemType);
    std::string ClassName() const override { return "TQuote"; }

    bool AdminOverrideEnabled() const noexcept { return FAdminOverrideEnabled; }
    void SetAdminOverrideEnabled(bool AValue) noexcept { FAdminOverrideEnabled = AValue; }
    TQuoteExtraCharges& ExtraCharges() noexcept { return *FExtraCharges; }
    const TQuoteExtraCharges& ExtraCharges() const noexcept { return *FExtraCharges; }
    bool SpecialPricing() const noexcept { return FSpecialPricing; }
    void SetSpecialPricing(bool AValue) noexcept { FSpecialPricing = AValue; }
    TQuoteSurchargeList& Surcharges() noexcept { return FSurcharges; }
    const TQuoteSurchargeList& Surcharges() const noexcept { return FSurcharges; }

    // The children's summary x the quote's Quantity.
    Currency GetCostSummary(TQuoteItemTypeSet AItemTypeSet) const;
    Currency GetSellSummary(TQuoteItemTypeSet AItemTypeSet) const;
    // Quantity x SellPrice of every childless extra item anywhere below the quote.
    Currency LabourPrice() const;

    // The item profit less LabourPrice.
    Currency GetProfit() const override;
    // With markup or margin: the tax of the cost summaries of the taxable categories, marked
    // up or margined like the sell total. Otherwise the item rule.
    Currency GetTaxTotal() const override;
    // As the item's, but the quantity stays 1 (and so after Clear).
    void ResetValues() override;
    // The item form, then "AdminOverrideEnabled" (required), "SellTotalMethod" with
    // "SellTotalValue" when present, "SpecialPricing" when present, and the extra charges
    // and surcharges. A nil node changes nothing.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FAdminOverrideEnabled = false;
    std::unique_ptr<TQuoteExtraCharges> FExtraCharges;
    bool FSpecialPricing = false;
    TQuoteSurchargeList FSurcharges;
};

} // namespace vardell
