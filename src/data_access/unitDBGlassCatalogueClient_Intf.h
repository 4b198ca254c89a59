#pragma once
// The typed row interface of the GlassCatalogue tables: IDAGlassCatalogue and RID_GlassCatalogue. Its rules
// class TGlassCatalogueDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(GlassCatalogue, "{6930C5F4-0049-4952-B518-019611D1B1ED}")
