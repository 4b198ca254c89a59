#pragma once
// The typed row interface of the PartSeries tables: IDAPartSeries and RID_PartSeries. Its rules class
// TPartSeriesDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(PartSeries, "{13B6671B-9DA3-49ED-B561-D3E92C0C5DD9}")
