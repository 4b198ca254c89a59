#pragma once
// The prices of one job as the design model's side sees them (that side may include interface
// headers only): the job's cost and sell price tables of glass and parts, chosen when the job
// was prepared for quoting, and the customers whose own sell prices are tried first. A job's
// prices stay as they were chosen when another job is prepared later.

#include "core/Currency.h"

#include <optional>

namespace vardell {

// The four price tables of a job.
enum class TDAJobPriceTable { GlassCost, GlassSell, PartCost, PartSell };

class IDAJobPrices {
public:
    virtual ~IDAJobPrices() = default;
    // The price of the item in the job's table ATable; 0 when the table has none. ADataId and
    // ADataTypeId name the item, AData2Id and AData2TypeId qualify it (no value matches a
    // price without that key). With AContactId that customer's own price is tried first, then
    // the first price of the item whatever its customer.
    virtual Currency GetPrice(TDAJobPriceTable ATable, int ADataId, int ADataTypeId,
                              std::optional<int> AData2Id, std::optional<int> AData2TypeId,
                              std::optional<int> AContactId) const = 0;
    // The customer whose own glass (part) sell prices the job's sell table holds; no value
    // when it holds a sell list's or the retail prices.
    virtual std::optional<int> GlassSellContactId() const = 0;
    virtual std::optional<int> PartSellContactId() const = 0;
};

} // namespace vardell
