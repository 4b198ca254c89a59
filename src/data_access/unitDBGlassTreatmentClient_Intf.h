#pragma once
// The typed row of the GlassTreatment tables: IDAGlassTreatment, TGlassTreatmentDataTableRules and
// RID_GlassTreatment.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(GlassTreatment, TDATableRules, "{3723564B-C7BF-404B-A21B-C1D63072F666}")
