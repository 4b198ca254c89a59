#pragma once
// The typed row interface of the GlassType tables: IDAGlassType and RID_GlassType. Its rules class
// TGlassTypeDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(GlassType, "{5572C984-A752-43BC-88D3-363282665669}")
