#pragma once
// The account's default surcharge parts in the table store, as the design model's side reaches
// them: the table's cursor and its typed current row.

#include "data_access/StorageIntf.h"
#include "data_access/unitDBQuoteSurchargeClient_Intf.h"

namespace vardell {

class IDAQuoteSurcharges {
public:
    virtual ~IDAQuoteSurcharges() = default;
    // The account's rows, opened with the store.
    virtual IDACursor& QuoteSurchargeTable() = 0;
    virtual IDAQuoteSurcharge& QuoteSurchargeRow() = 0;
};

} // namespace vardell
