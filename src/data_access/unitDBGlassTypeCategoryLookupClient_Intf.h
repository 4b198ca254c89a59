#pragma once
// The typed row of the GlassTypeCategoryLookup tables: IDAGlassTypeCategoryLookup,
// TGlassTypeCategoryLookupDataTableRules and RID_GlassTypeCategoryLookup.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(GlassTypeCategoryLookup, TDataTableRules,
                             "{BC7212D3-54D2-4426-9D77-942E71C83A0D}")
