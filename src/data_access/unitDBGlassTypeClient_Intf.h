#pragma once
// The typed row of the GlassType tables: IDAGlassType, TGlassTypeDataTableRules and RID_GlassType.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(GlassType, TDATableRules, "{5572C984-A752-43BC-88D3-363282665669}")
