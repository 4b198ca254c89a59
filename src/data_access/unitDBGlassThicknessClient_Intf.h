#pragma once
// The typed row interface of the GlassThickness tables: IDAGlassThickness and RID_GlassThickness. Its rules
// class TGlassThicknessDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(GlassThickness, "{DFB1A325-FBE2-407F-9235-CB55C2BF01D7}")
