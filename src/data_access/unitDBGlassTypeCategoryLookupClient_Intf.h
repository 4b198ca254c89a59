#pragma once
// The typed row interface of the GlassTypeCategoryLookup tables: IDAGlassTypeCategoryLookup and
// RID_GlassTypeCategoryLookup. Its rules class TGlassTypeCategoryLookupDataTableRules is declared in
// data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(GlassTypeCategoryLookup, "{BC7212D3-54D2-4426-9D77-942E71C83A0D}")
