#pragma once
// The typed row interface of the AccountPartMaster tables: IDAAccountPartMaster and RID_AccountPartMaster.
// Its rules class TAccountPartMasterDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(AccountPartMaster, "{C557052A-54D0-45CF-8287-55C5F7A51F4B}")
