#pragma once
// The typed row of the GlassThickness tables: IDAGlassThickness, TGlassThicknessDataTableRules and
// RID_GlassThickness.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(GlassThickness, TDataTableRules, "{DFB1A325-FBE2-407F-9235-CB55C2BF01D7}")
