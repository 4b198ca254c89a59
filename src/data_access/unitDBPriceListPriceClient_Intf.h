#pragma once
// The typed row of the PriceListPrice tables: IDAPriceListPrice, TPriceListPriceDataTableRules and
// RID_PriceListPrice.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(PriceListPrice, TDataTableRules, "{233A2804-B668-49E7-8092-08568E5AD4EC}")
