#pragma once
// The typed row interface of the QuoteSurcharge tables: IDAQuoteSurcharge and RID_QuoteSurcharge. Its rules
// class TQuoteSurchargeDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(QuoteSurcharge, "{2B0D550E-5AFA-49C3-AF08-49F3A8C085F1}")
