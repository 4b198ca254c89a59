#pragma once
// The typed row interface of the PriceListPrice tables: IDAPriceListPrice and RID_PriceListPrice. Its rules
// class TPriceListPriceDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(PriceListPrice, "{233A2804-B668-49E7-8092-08568E5AD4EC}")
