#pragma once
// The typed row interface of the PartMaster tables: IDAPartMaster and RID_PartMaster. Its rules class
// TPartMasterDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(PartMaster, "{D577DA94-9721-47E4-87FB-5D73DD6DAAD7}")
