#pragma once
// The typed row of the Image tables: IDAImage, TImageDataTableRules and RID_Image.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(Image, TDATableRules, "{DB1D406B-AB31-43F0-9CF1-F83500D264B8}")
