#pragma once
// The prices of one job for the design model: the job's price tables as the table store chose
// them when it prepared the job for quoting.

#include "business/DesignServices.h"

#include <memory>
#include <optional>

namespace vardell {

class IDAJobPrices;

class TStoragePrices : public IDesignPrices {
public:
    // The prices of the job AJobPrices was prepared for; without them every price is 0 and the
    // job has no sell contacts.
    explicit TStoragePrices(std::shared_ptr<const IDAJobPrices> AJobPrices);

    // A second key of -1 or of type dttttNone is no key: it matches a price without one.
    Currency GetPrice(TJobPriceTable ATable, int ADataId, TDBTable ADataType, int AData2Id,
                      TDBTable AData2Type, std::optional<int> AContactId) const override;
    std::optional<int> JobGlassSellContactId() const override;
    std::optional<int> JobPartSellContactId() const override;

private:
    std::shared_ptr<const IDAJobPrices> FJobPrices;
};

} // namespace vardell
