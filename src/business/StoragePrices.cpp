/*
 * Passes price requests of the design model to the job's price object, translating the model's
 * tables, types and missing second key into the forms that object takes. An absent price object is
 * allowed and gives empty answers.
 */
#include "business/StoragePrices.h"

#include "data_access/JobPricesIntf.h"

#include <utility>

namespace vardell {

namespace {

TDAJobPriceTable JobTable(TJobPriceTable ATable) {
    switch (ATable) {
    case TJobPriceTable::jptGlassCost:
        return TDAJobPriceTable::GlassCost;
    case TJobPriceTable::jptGlassSell:
        return TDAJobPriceTable::GlassSell;
    case TJobPriceTable::jptPartCost:
        return TDAJobPriceTable::PartCost;
    case TJobPriceTable::jptPartSell:
        // Part sell leaves the switch here, so the final return also covers a value outside the
        // enumeration and every path returns.
        break;
    }
    return TDAJobPriceTable::PartSell;
}

} // namespace

TStoragePrices::TStoragePrices(std::shared_ptr<const IDAJobPrices> AJobPrices)
    : FJobPrices(std::move(AJobPrices)) {}

Currency TStoragePrices::GetPrice(TJobPriceTable ATable, int ADataId, TDBTable ADataType, int AData2Id,
                                  TDBTable AData2Type, std::optional<int> AContactId) const {
    if (!FJobPrices)
        return Currency();
    // Id and type are translated separately: -1 with a real type gives no Id but keeps the type.
    const std::optional<int> data2Id = AData2Id != -1 ? std::optional<int>(AData2Id) : std::nullopt;
    const std::optional<int> data2Type =
        AData2Type != TDBTable::dttttNone ? std::optional<int>(static_cast<int>(AData2Type)) : std::nullopt;
    return FJobPrices->GetPrice(JobTable(ATable), ADataId, static_cast<int>(ADataType), data2Id, data2Type,
                                AContactId);
}

std::optional<int> TStoragePrices::JobGlassSellContactId() const {
    return FJobPrices ? FJobPrices->GlassSellContactId() : std::nullopt;
}

std::optional<int> TStoragePrices::JobPartSellContactId() const {
    return FJobPrices ? FJobPrices->PartSellContactId() : std::nullopt;
}

} // namespace vardell
