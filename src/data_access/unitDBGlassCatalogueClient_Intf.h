#pragma once
// The typed row of the GlassCatalogue tables: IDAGlassCatalogue, TGlassCatalogueDataTableRules and
// RID_GlassCatalogue.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(GlassCatalogue, TDataTableRules, "{6930C5F4-0049-4952-B518-019611D1B1ED}")
