#pragma once
// The typed row interface of the Image tables: IDAImage and RID_Image. Its rules class TImageDataTableRules
// is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(Image, "{DB1D406B-AB31-43F0-9CF1-F83500D264B8}")
