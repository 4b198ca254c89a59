#pragma once
// The typed row of the AccountGlassCatalogue tables: IDAAccountGlassCatalogue,
// TAccountGlassCatalogueDataTableRules and RID_AccountGlassCatalogue.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(AccountGlassCatalogue, TDataTableRules, "{EA15DEA2-0875-495C-B089-88D8E98F19F0}")
