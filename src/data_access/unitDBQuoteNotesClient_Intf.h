#pragma once
// The typed row of the QuoteNotes tables: IDAQuoteNotes, TQuoteNotesDataTableRules and RID_QuoteNotes.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(QuoteNotes, TDATableRules, "{B6F61A56-18FC-43D0-9BDE-CA4B53CEC898}")
