#pragma once
// The typed row interface of the PartCatalogue tables: IDAPartCatalogue and RID_PartCatalogue. Its rules
// class TPartCatalogueDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(PartCatalogue, "{7557A42A-96B9-4C17-AE14-868CFF66D346}")
