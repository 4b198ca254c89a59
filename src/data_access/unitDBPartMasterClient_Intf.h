#pragma once
// The typed row of the PartMaster tables: IDAPartMaster, TPartMasterDataTableRules and RID_PartMaster.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(PartMaster, TDATableRules, "{D577DA94-9721-47E4-87FB-5D73DD6DAAD7}")
