#pragma once
// The typed row of the PriceList tables: IDAPriceList, TPriceListDataTableRules and RID_PriceList.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(PriceList, TDATableRules, "{8FFA51FD-EA26-4584-9DE1-E36BF43821A4}")
