// The choice of a job's price tables: cost prices from the account's cost tables, sell prices
// from the customer's own prices, the customer's sell list or the retail prices.

#include "data_access/Storage.h"

#include "entities/JobIntf.h"

#include <optional>
#include <utility>
#include <vector>

namespace vardell {

namespace {

using TPriceTableCopy = std::unique_ptr<TDBPriceListPriceBase> (*)(const TDBPriceListPriceBase& ATable);

// A table of the job's own that holds the rows of ATable as they are now.
template <class TTable>
std::unique_ptr<TDBPriceListPriceBase> CopyOf(const TDBPriceListPriceBase& ATable) {
    std::unique_ptr<TDBPriceListPriceBase> copy = TDATable::Create<TTable>(nullptr);
    copy->LoadFromData(ATable.ToData());
    return copy;
}

template <class TCustomerTable>
void OpenCustomerPricesOf(TDBPriceListPriceBase& ATable, int APriceListId, int AContactId) {
    static_cast<TCustomerTable&>(ATable).SetParamsAndOpen(APriceListId, AContactId);
}

// The tables of one kind (glass or parts) that a job's sell prices are chosen from.
struct TSellTables {
    TDBContactPriceListBase& Assignments;
    TDBPriceListPriceBase& Retail;
    TDBPriceListPriceBase& SellList;
    TDBPriceListPriceBase& CustomerPrices;
    // Reopens CustomerPrices for the list and customer.
    void (*OpenCustomerPrices)(TDBPriceListPriceBase& ATable, int APriceListId, int AContactId);
    TPriceTableCopy CopySellList;
    TPriceTableCopy CopyCustomerPrices;
};

TDBPriceListPriceBase& RetailPrices(TDBPriceListPriceBase& ARetail) {
    ARetail.SetFiltered(false);
    return ARetail;
}

// The sell table of AJob's customer: the customer's own prices when its assignment asks for
// customer pricing (AContactId becomes the customer), the prices of its sell list otherwise,
// and the retail prices when the job has no customer or the customer no assignment. The
// assignment table's controls are disabled meanwhile and its current row is kept.
TDBPriceListPriceBase& ChooseSellPrices(const IJob& AJob, const TSellTables& ATables, TVariant& AContactId) {
    TDBContactPriceListBase& assignments = ATables.Assignments;
    assignments.DisableControls();
    struct TEnable {
        TDBContactPriceListBase& Table;
        ~TEnable() { Table.EnableControls(); }
    } enable{assignments};

    const std::optional<int> customer = AJob.GetCustomerId();
    if (!customer || assignments.IsEmpty())
        return RetailPrices(ATables.Retail);

    assignments.SaveCurrentRecordPosition();
    struct TRestore {
        TDBContactPriceListBase& Table;
        bool Done = false;
        ~TRestore() {
            if (Done)
                return;
            try {
                Table.RestoreCurrentRecordPosition();
            } catch (...) {
                // The choice failed already; its error is the one that goes on.
            }
        }
    } restore{assignments};

    TDBPriceListPriceBase* chosen = nullptr;
    if (!assignments.Locate("ContactId", TDAValue::Integer(*customer))) {
        chosen = &RetailPrices(ATables.Retail);
    } else {
        IDAContactPriceList& row = assignments.Current();
        const int priceListId = row.GetPriceListIdValue();
        if (row.GetUseCustomerPricingValue()) {
            ATables.OpenCustomerPrices(ATables.CustomerPrices, priceListId, *customer);
            AContactId = TVariant(*customer);
            chosen = &ATables.CustomerPrices;
        } else {
            ATables.SellList.OpenForId("PriceListId", priceListId);
            chosen = &ATables.SellList;
        }
    }
    restore.Done = true;
    assignments.RestoreCurrentRecordPosition();
    return *chosen;
}

// The table a job keeps for AChosen: the store's own when it stays as it is for the session
// (cost and retail tables), a copy of its rows when the store reopens it for every job.
TDBPriceListPriceBase* KeptTable(TDBPriceListPriceBase& AChosen, const TSellTables& ATables,
                                 std::vector<std::unique_ptr<TDBPriceListPriceBase>>& ACopies) {
    if (&AChosen == &ATables.SellList)
        ACopies.push_back(ATables.CopySellList(AChosen));
    else if (&AChosen == &ATables.CustomerPrices)
        ACopies.push_back(ATables.CopyCustomerPrices(AChosen));
    else
        return &AChosen;
    return ACopies.back().get();
}

} // namespace

std::shared_ptr<const TDAJobPrices> TDAStorage::PrepareJobQuotingForPrices(const IJob& AJob) {
    const TSellTables glass{GlassCustomerPriceLists(),
                            GlassRetailPrices(),
                            GlassSellPrices(),
                            GlassCustomerPrices(),
                            &OpenCustomerPricesOf<TDBGlassCatalogueCustomerPricing>,
                            &CopyOf<TDBGlassCatalogueSellPricing>,
                            &CopyOf<TDBGlassCatalogueCustomerPricing>};
    const TSellTables parts{PartCustomerPriceLists(),
                            PartRetailPrices(),
                            PartSellPrices(),
                            PartCustomerPrices(),
                            &OpenCustomerPricesOf<TDBPartCatalogueCustomerPricing>,
                            &CopyOf<TDBPartCatalogueSellPricing>,
                            &CopyOf<TDBPartCatalogueCustomerPricing>};

    FJobGlassCostPrices = &GlassCostPrices();
    FJobGlassSellContactId = TVariant::Null();
    FJobGlassSellPrices = &ChooseSellPrices(AJob, glass, FJobGlassSellContactId);
    FJobPartCostPrices = &PartCostPrices();
    FJobPartSellContactId = TVariant::Null();
    FJobPartSellPrices = &ChooseSellPrices(AJob, parts, FJobPartSellContactId);

    std::vector<std::unique_ptr<TDBPriceListPriceBase>> copies;
    TDBPriceListPriceBase* glassSell = KeptTable(*FJobGlassSellPrices, glass, copies);
    TDBPriceListPriceBase* partSell = KeptTable(*FJobPartSellPrices, parts, copies);
    return std::make_shared<const TDAJobPrices>(FJobGlassCostPrices, glassSell, FJobPartCostPrices, partSell,
                                                std::move(copies), FJobGlassSellContactId,
                                                FJobPartSellContactId);
}

} // namespace vardell
