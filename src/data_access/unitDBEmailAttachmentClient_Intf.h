#pragma once
// The typed row interface of the EmailAttachment tables: IDAEmailAttachment and RID_EmailAttachment. Its
// rules class TEmailAttachmentDataTableRules is declared in data_access/DATypedRows.h.

#include "data_access/DATypedRowsIntf.h"

VARDELL_DA_DECLARE_ROW_INTF(EmailAttachment, "{DE9D0AA9-20FE-4FE2-AA71-47A3E90D7924}")
