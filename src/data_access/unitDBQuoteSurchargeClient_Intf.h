#pragma once
// The typed row of the QuoteSurcharge tables: IDAQuoteSurcharge, TQuoteSurchargeDataTableRules and
// RID_QuoteSurcharge.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(QuoteSurcharge, TDataTableRules, "{2B0D550E-5AFA-49C3-AF08-49F3A8C085F1}")
