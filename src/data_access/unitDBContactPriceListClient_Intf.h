#pragma once
// The typed row interface of the ContactPriceList tables: IDAContactPriceList and RID_ContactPriceList. Its
// rules class TContactPriceListDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(ContactPriceList, "{F4071CCA-AEE0-488E-ACBF-FFA7B000C707}")
