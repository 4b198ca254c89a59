#pragma once
// The typed row interface of the Email tables: IDAEmail and RID_Email. Its rules class TEmailDataTableRules
// is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(Email, "{C083C739-C760-47CC-802D-1CCE61EB950F}")
