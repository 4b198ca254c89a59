#pragma once
// The typed row interface of the AccountGlassCatalogue tables: IDAAccountGlassCatalogue and
// RID_AccountGlassCatalogue. Its rules class TAccountGlassCatalogueDataTableRules is declared in
// data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(AccountGlassCatalogue, "{EA15DEA2-0875-495C-B089-88D8E98F19F0}")
