#pragma once
// The business rules of the table store's tables: defaults of new rows, calculated fields, the
// fixed parameters a table opens with, the detail tables opened with a master, the protection
// of standard items and of the account's default items, and the checks of a row before it is
// posted or deleted.

#include "data_access/DATypedRows.h"

namespace vardell {

// --- Glass catalogue ---

// Opens the account's glass catalogue as its detail.
class TBizAccountGlassCatalogueRules : public TAccountGlassCatalogueDataTableRules {
public:
    using TAccountGlassCatalogueDataTableRules::TAccountGlassCatalogueDataTableRules;
    void AfterOpen() override;
};

// Opens the catalogue's types, type categories, products, edge finishes and treatments as its
// details, in that order.
class TBizGlassCatalogueRules : public TGlassCatalogueDataTableRules {
public:
    using TGlassCatalogueDataTableRules::TGlassCatalogueDataTableRules;
    void AfterOpen() override;
};

// --- E-mail ---

class TBizEmailRules : public TEmailDataTableRules {
public:
    using TEmailDataTableRules::TEmailDataTableRules;
    // Opens the attachments as the e-mails' detail.
    void AfterOpen() override;
};

// --- Images ---

// The rules of the image tables of one kind (1 pictures, 2 drawings, 3 technical images).
class TBizImageRules : public TImageDataTableRules {
public:
    TBizImageRules(TMemDataTable& ATable, int AImageType)
        : TImageDataTableRules(ATable)
        , FImageType(AImageType) {}
    // The images of parts, of this kind, dated with the local offset from UTC.
    void BeforeOpen() override;
    void AfterInsert() override;
    // The image belongs to the store's current part and is stamped with the local time.
    void BeforePost() override;

private:
    int FImageType;
};

class TBizImagePictureRules : public TBizImageRules {
public:
    explicit TBizImagePictureRules(TMemDataTable& ATable)
        : TBizImageRules(ATable, 1) {}
};

class TBizImageDrawingRules : public TBizImageRules {
public:
    explicit TBizImageDrawingRules(TMemDataTable& ATable)
        : TBizImageRules(ATable, 2) {}
};

class TBizImageTechnicalRules : public TBizImageRules {
public:
    explicit TBizImageTechnicalRules(TMemDataTable& ATable)
        : TBizImageRules(ATable, 3) {}
};

// Registers the store's rules classes under the identifiers their tables name, replacing the
// generated classes there. Run once at start-up, after RegisterGeneratedDataTableRules() and
// before any table is created.
void RegisterStorageDataTableRules();

} // namespace vardell
