#pragma once
// The typed row of the PartCatalogueCutout tables: IDAPartCatalogueCutout, TPartCatalogueCutoutDataTableRules
// and RID_PartCatalogueCutout.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(PartCatalogueCutout, TDATableRules, "{87C4CAE3-380A-4C3C-85E2-C1DA2A3BA9B1}")
