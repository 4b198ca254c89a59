/*
 * Holds one program-wide set of services, read afresh by each accessor and warning, while job
 * prices come from the caller.
 */
#include "business/DesignServices.h"

#include "core/Logging.h"

#include <utility>

namespace vardell {

namespace {

TDesignServices& Services() {
    // Built on first use, so static initialisers in other source files can already call in.
    static TDesignServices services;
    return services;
}

} // namespace

void SetDesignServices(TDesignServices AServices) {
    Services() = std::move(AServices);
}

IDesignCatalogue* DesignCatalogue() {
    // The pointer is borrowed: installing other services may destroy the catalogue, so don't keep
    // it.
    return Services().Catalogue.get();
}

IDesignSurcharges* DesignSurcharges() {
    return Services().Surcharges.get();
}

Currency JobPrice(const IDesignPrices* APrices, TJobPriceTable ATable, int ADataId, TDBTable ADataType,
                  int AData2Id, TDBTable AData2Type) {
    const IDesignPrices* prices = APrices;
    if (prices == nullptr) {
        return Currency();
    }
    // Stays empty for the cost tables: jptPartCost asks with nullopt, jptPartSell with the job's
    // part sell contact.
    std::optional<int> contact;
    if (ATable == TJobPriceTable::jptGlassSell) {
        contact = prices->JobGlassSellContactId();
    } else if (ATable == TJobPriceTable::jptPartSell) {
        contact = prices->JobPartSellContactId();
    }
    return prices->GetPrice(ATable, ADataId, ADataType, AData2Id, AData2Type, contact);
}

void DesignWarning(const std::string& AMessage) {
    if (const auto& notifier = Services().Notifier) {
        notifier->Warning(AMessage);
        return;
    }
    Log().Warning(AMessage);
}

} // namespace vardell
