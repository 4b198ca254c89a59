#pragma once
// The typed row of the GlassEdgeFinishType tables: IDAGlassEdgeFinishType, TGlassEdgeFinishTypeDataTableRules
// and RID_GlassEdgeFinishType.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(GlassEdgeFinishType, TDATableRules, "{A13AC8E1-8B0E-48C5-AE11-199B4D085FBC}")
