#pragma once
// The typed row interface of the QuoteSurchargeMasterAccount tables: IDAQuoteSurchargeMasterAccount and
// RID_QuoteSurchargeMasterAccount. Its rules class TQuoteSurchargeMasterAccountDataTableRules is declared in
// data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(QuoteSurchargeMasterAccount, "{7DBAE9B3-C03C-4CCD-9599-90DE9BF2047D}")
