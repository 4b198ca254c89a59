#pragma once
// The typed row interface of the PriceList tables: IDAPriceList and RID_PriceList. Its rules class
// TPriceListDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(PriceList, "{8FFA51FD-EA26-4584-9DE1-E36BF43821A4}")
