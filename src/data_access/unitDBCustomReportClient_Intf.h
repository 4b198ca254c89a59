#pragma once
// The typed row interface of the CustomReport tables: IDACustomReport and RID_CustomReport. Its rules class
// TCustomReportDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(CustomReport, "{5A0610B2-CA26-4B7B-8ED9-DE4B064C6089}")
