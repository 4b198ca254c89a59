#pragma once
// The price tables of the table store: the account's price lists, the customers' price-list
// assignments, and the price rows of glass products and parts with the price look-up.

#include "data_access/DATypedRows.h"
#include "data_access/Primitives.h"

#include "data_access/JobPricesIntf.h"

#include "core/Currency.h"
#include "core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vardell {

// --- Price lists --------------------------------------------------------------------------------

// A table of price lists: parameters "AccountId" and "PriceListTypeId".
class TDBPriceListBase : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override;
    IDAPriceList& Current();

protected:
    void CreateParams() override;
};

// The retail price lists (PriceListTypeId 1).
class TDBPriceListRetail : public TDBPriceListBase {
public:
    using TDBPriceListBase::TDBPriceListBase;
    std::string GetBusinessRulesID() const override;
    std::string GetTableName() const override { return "PriceListRetail"; }
};

// The cost price lists (PriceListTypeId 2).
class TDBPriceListCost : public TDBPriceListBase {
public:
    using TDBPriceListBase::TDBPriceListBase;
    std::string GetBusinessRulesID() const override;
    std::string GetTableName() const override { return "PriceListCost"; }
};

// The account's sell price lists of glass (CatalogueTypeId 1).
class TDBPriceListCustomerGlass : public TDBPriceListBase {
public:
    using TDBPriceListBase::TDBPriceListBase;
    std::string GetBusinessRulesID() const override;
    std::string GetTableName() const override { return "GlassCatalogueCustomerSellPriceLists"; }

protected:
    void CreateParams() override;
};

// The account's sell price lists of parts (CatalogueTypeId 2).
class TDBPriceListCustomerPart : public TDBPriceListBase {
public:
    using TDBPriceListBase::TDBPriceListBase;
    std::string GetBusinessRulesID() const override;
    std::string GetTableName() const override { return "PartCatalogueCustomerSellPriceLists"; }

protected:
    void CreateParams() override;
};

// One row per customer assignment of a catalogue kind ("ContactSellPriceList"), for the check
// that a customer is on one price list only.
class TDBPriceListSell : public TDBPriceListBase {
public:
    using TDBPriceListBase::TDBPriceListBase;
    std::string GetTableName() const override { return "ContactSellPriceList"; }

    // Reopens the table for that account and catalogue kind.
    void SetParamsAndOpen(int AAccountId, int ACatalogueTypeId);
    // Whether the server holds an assignment of AContactId for that catalogue kind other than
    // the row AExceptId (the row being edited; 0 for none).
    bool CustomerExists(int AAccountId, int ACatalogueTypeId, int AContactId, int AExceptId = 0);

protected:
    void CreateParams() override;
};

// --- Customer price-list assignments ------------------------------------------------------------

class TDBContactPriceListBase : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override;
    IDAContactPriceList& Current();
};

// The cost price lists assigned to contacts (parameters "AccountId", "ContactId").
class TDBContactPriceListCost : public TDBContactPriceListBase {
public:
    using TDBContactPriceListBase::TDBContactPriceListBase;
    std::string GetTableName() const override { return "ContactPriceListCost"; }
    // Sets the two parameters without opening.
    void SetParams(int AAccountId, int AContactId);

protected:
    void CreateParams() override;
};

// Which customer is on which glass price list (parameters "AccountId", "CatalogueTypeId").
class TDBGlassCatalogueCustomerPriceLists : public TDBContactPriceListBase {
public:
    using TDBContactPriceListBase::TDBContactPriceListBase;
    std::string GetBusinessRulesID() const override;
    std::string GetTableName() const override { return "GlassCatalogueCustomerPriceLists"; }

protected:
    void CreateParams() override;
};

// Which customer is on which part price list (parameters "AccountId", "CatalogueTypeId").
class TDBPartCatalogueCustomerPriceLists : public TDBContactPriceListBase {
public:
    using TDBContactPriceListBase::TDBContactPriceListBase;
    std::string GetBusinessRulesID() const override;
    std::string GetTableName() const override { return "PartCatalogueCustomerPriceLists"; }

protected:
    void CreateParams() override;
};

// --- Price rows -----------------------------------------------------------------------------------

// A table of price rows (the generated price rules).
class TDBPriceListPriceBase : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override;
    IDAPriceListPrice& Current();

    // The price of the item with those keys, as the row's "PriceValue" rounded to four
    // decimals; 0 when there is none, and for a closed or empty table. Every row counts,
    // whatever the filter; the filter and the current row are left as they were. With
    // AContactId the first row with that "ContactId" and the item keys is tried first, then
    // the first row with the item keys whatever its contact. Keys match exactly; a Null key
    // matches a null field.
    Currency GetPrice(int ADataId, int ADataTypeId, const TVariant& AData2Id, const TVariant& AData2TypeId,
                      const TVariant& AContactId);
    // The "Id" of the current row; 0 past the last row or for a null Id.
    int GetId();

protected:
    void CreateParams() override;

private:
    // The key fields "ContactId", "DataID", "DataTypeId", "Data2ID" and "Data2TypeId" of a
    // row, each an integer or null.
    struct TPriceKey {
        std::int64_t Values[5] = {};
        std::uint8_t Nulls = 0; // bit i: field i is null
        friend bool operator==(const TPriceKey&, const TPriceKey&) = default;
    };
    // Not noexcept, so that the index keeps each entry's hash instead of working it out
    // again for every entry it passes.
    struct TPriceKeyHash {
        std::size_t operator()(const TPriceKey& AKey) const;
    };
    // A row's price as the look-up answers it; a "PriceValue" that is no amount (not a number,
    // out of range) keeps its value, so that finding it raises as converting it does.
    struct TPriceEntry {
        Currency Price;
        double Value = 0;
        bool IsAmount = true;
    };
    using TPriceIndex = std::unordered_map<TPriceKey, TPriceEntry, TPriceKeyHash>;
    static Currency PriceOf(const TPriceEntry& AEntry);

    // Builds both indexes from the rows when they changed since the last build.
    void EnsurePriceIndex();

    // The price of the first row of each full key with a contact, and of the first row of
    // each item key whatever its contact (its contact slot null), as of FIndexedVersion.
    TPriceIndex FContactPrices;
    TPriceIndex FItemPrices;
    std::uint64_t FIndexedVersion = 0;
    bool FIndexed = false;
};

class TDBGlassCatlogueCostPricing : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "GlassCatlogueCostPricing"; }
};

class TDBGlassCatlogueRetailPricing : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "GlassCatlogueRetailPricing"; }
};

class TDBPartCatlogueCostPrices : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "PartCatlogueCostPricing"; }
};

class TDBPartCatlogueRetailPrices : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "PartCatlogueRetailPricing"; }
};

// The prices of one sell price list (parameter "PriceListId" only).
class TDBGlassCatalogueSellPricing : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "PriceListPriceSell"; }

protected:
    void CreateParams() override;
};

class TDBPartCatalogueSellPricing : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "PriceListPriceSell"; }

protected:
    void CreateParams() override;
};

// The prices kept for one customer and list (parameters "ContactId", "PriceListId" only).
class TDBGlassCatalogueCustomerPricing : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "GlassCatalogueCustomerPricing"; }
    void SetParamsAndOpen(int APriceListId, int AContactId);

protected:
    void CreateParams() override;
};

class TDBPartCatalogueCustomerPricing : public TDBPriceListPriceBase {
public:
    using TDBPriceListPriceBase::TDBPriceListPriceBase;
    std::string GetTableName() const override { return "PartCatalogueCustomerPricing"; }
    void SetParamsAndOpen(int APriceListId, int AContactId);

protected:
    void CreateParams() override;
};

// --- The prices of one job -------------------------------------------------------------------------

// The price tables chosen for one job. The cost tables, and the retail tables when they were
// chosen, are the store's own (kept up to date by the catalogue pages); a sell list's or a
// customer's rows are a copy of the rows the job was prepared with, since the store's sell and
// customer tables are reopened for every job. The store must outlive the job's prices.
class TDAJobPrices final : public IDAJobPrices {
public:
    TDAJobPrices(TDBPriceListPriceBase* AGlassCost, TDBPriceListPriceBase* AGlassSell,
                 TDBPriceListPriceBase* APartCost, TDBPriceListPriceBase* APartSell,
                 std::vector<std::unique_ptr<TDBPriceListPriceBase>> AOwnCopies, TVariant AGlassSellContactId,
                 TVariant APartSellContactId);

    // The table of the job for ATable (never nullptr).
    TDBPriceListPriceBase& Table(TDAJobPriceTable ATable) const noexcept;
    const TVariant& GlassSellContact() const noexcept { return FGlassSellContactId; }
    const TVariant& PartSellContact() const noexcept { return FPartSellContactId; }

    // IDAJobPrices
    Currency GetPrice(TDAJobPriceTable ATable, int ADataId, int ADataTypeId, std::optional<int> AData2Id,
                      std::optional<int> AData2TypeId, std::optional<int> AContactId) const override;
    std::optional<int> GlassSellContactId() const override;
    std::optional<int> PartSellContactId() const override;

private:
    TDBPriceListPriceBase* FGlassCost;
    TDBPriceListPriceBase* FGlassSell;
    TDBPriceListPriceBase* FPartCost;
    TDBPriceListPriceBase* FPartSell;
    std::vector<std::unique_ptr<TDBPriceListPriceBase>> FOwnCopies;
    TVariant FGlassSellContactId;
    TVariant FPartSellContactId;
};

} // namespace vardell
