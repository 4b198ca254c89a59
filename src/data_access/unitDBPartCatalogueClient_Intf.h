#pragma once
// The typed row of the PartCatalogue tables: IDAPartCatalogue, TPartCatalogueDataTableRules and
// RID_PartCatalogue.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(PartCatalogue, TDATableRules, "{7557A42A-96B9-4C17-AE14-868CFF66D346}")
