#pragma once
// The typed row of the GlassProduct tables: IDAGlassProduct, TGlassProductDataTableRules and
// RID_GlassProduct.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(GlassProduct, TDATableRules, "{30BCB28F-DB18-4BEA-ADD4-E79F6BC94173}")
