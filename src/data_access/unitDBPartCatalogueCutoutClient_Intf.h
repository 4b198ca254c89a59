#pragma once
// The typed row interface of the PartCatalogueCutout tables: IDAPartCatalogueCutout and
// RID_PartCatalogueCutout. Its rules class TPartCatalogueCutoutDataTableRules is declared in
// data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(PartCatalogueCutout, "{87C4CAE3-380A-4C3C-85E2-C1DA2A3BA9B1}")
