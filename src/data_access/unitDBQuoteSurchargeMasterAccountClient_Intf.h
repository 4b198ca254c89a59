#pragma once
// The typed row of the QuoteSurchargeMasterAccount tables: IDAQuoteSurchargeMasterAccount,
// TQuoteSurchargeMasterAccountDataTableRules and RID_QuoteSurchargeMasterAccount.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(QuoteSurchargeMasterAccount, TDataTableRules,
                             "{7DBAE9B3-C03C-4CCD-9599-90DE9BF2047D}")
