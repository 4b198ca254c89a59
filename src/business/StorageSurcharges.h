#pragma once
// The account's default surcharges over the table store's default surcharge table.

#include "business/DesignServices.h"
#include "data_access/QuoteSurchargesIntf.h"

#include <functional>

namespace vardell {

class TStorageDesignSurcharges : public IDesignSurcharges {
public:
    // The store is not owned and must outlive the surcharges.
    explicit TStorageDesignSurcharges(IDAQuoteSurcharges& AStorage) noexcept
        : FStorage(AStorage) {}

    // The table's rows from the first to the last, with the table's controls disabled while
    // they are walked; a table without rows visits nothing.
    void ForEachDefaultSurcharge(const std::function<void(int APartId)>& AVisit) const override;

private:
    IDAQuoteSurcharges& FStorage;
};

} // namespace vardell
