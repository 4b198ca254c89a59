#pragma once
// The typed row of the ContactPriceList tables: IDAContactPriceList, TContactPriceListDataTableRules and
// RID_ContactPriceList.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(ContactPriceList, TDATableRules, "{F4071CCA-AEE0-488E-ACBF-FFA7B000C707}")
