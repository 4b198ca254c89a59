#pragma once
// The typed row of the PartSeries tables: IDAPartSeries, TPartSeriesDataTableRules and RID_PartSeries.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(PartSeries, TDATableRules, "{13B6671B-9DA3-49ED-B561-D3E92C0C5DD9}")
