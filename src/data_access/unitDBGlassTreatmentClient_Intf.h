#pragma once
// The typed row interface of the GlassTreatment tables: IDAGlassTreatment and RID_GlassTreatment. Its rules
// class TGlassTreatmentDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(GlassTreatment, "{3723564B-C7BF-404B-A21B-C1D63072F666}")
