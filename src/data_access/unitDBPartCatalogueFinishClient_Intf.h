#pragma once
// The typed row interface of the PartCatalogueFinish tables: IDAPartCatalogueFinish and
// RID_PartCatalogueFinish. Its rules class TPartCatalogueFinishDataTableRules is declared in
// data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(PartCatalogueFinish, "{1C4931FE-FBE5-43C8-846D-F2168957D611}")
