#pragma once
// The typed row of the AccountPartMaster tables: IDAAccountPartMaster, TAccountPartMasterDataTableRules and
// RID_AccountPartMaster.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(AccountPartMaster, TDATableRules, "{C557052A-54D0-45CF-8287-55C5F7A51F4B}")
