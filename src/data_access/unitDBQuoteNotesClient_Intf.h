#pragma once
// The typed row interface of the QuoteNotes tables: IDAQuoteNotes and RID_QuoteNotes. Its rules class
// TQuoteNotesDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(QuoteNotes, "{B6F61A56-18FC-43D0-9BDE-CA4B53CEC898}")
