#pragma once
// The typed row of the EmailAttachment tables: IDAEmailAttachment, TEmailAttachmentDataTableRules and
// RID_EmailAttachment.

#include "data_access/DATypedRows.h"

VARDELL_DA_DECLARE_TYPED_ROW(EmailAttachment, TDATableRules, "{DE9D0AA9-20FE-4FE2-AA71-47A3E90D7924}")
