#pragma once
// The typed row interface of the GlassProduct tables: IDAGlassProduct and RID_GlassProduct. Its rules class
// TGlassProductDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(GlassProduct, "{30BCB28F-DB18-4BEA-ADD4-E79F6BC94173}")
