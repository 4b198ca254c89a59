#pragma once
// The typed row of the CustomReport tables: IDACustomReport, TCustomReportDataTableRules and
// RID_CustomReport.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(CustomReport, TDATableRules, "{5A0610B2-CA26-4B7B-8ED9-DE4B064C6089}")
