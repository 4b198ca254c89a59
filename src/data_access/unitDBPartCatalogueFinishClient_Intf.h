#pragma once
// The typed row of the PartCatalogueFinish tables: IDAPartCatalogueFinish, TPartCatalogueFinishDataTableRules
// and RID_PartCatalogueFinish.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(PartCatalogueFinish, TDATableRules, "{1C4931FE-FBE5-43C8-846D-F2168957D611}")
