#pragma once
// The typed row of the Email tables: IDAEmail, TEmailDataTableRules and RID_Email.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(Email, TDATableRules, "{C083C739-C760-47CC-802D-1CCE61EB950F}")
