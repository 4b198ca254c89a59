#pragma once
// The typed row interface of the GlassEdgeFinishType tables: IDAGlassEdgeFinishType and
// RID_GlassEdgeFinishType. Its rules class TGlassEdgeFinishTypeDataTableRules is declared in
// data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(GlassEdgeFinishType, "{A13AC8E1-8B0E-48C5-AE11-199B4D085FBC}")
