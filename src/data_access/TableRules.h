#pragma once
// The business rules of the table store's tables: defaults of new rows, calculated fields, the
// fixed parameters a table opens with, the detail tables opened with a master, the protection
// of standard items and of the account's default items, and the checks of a row before it is
// posted or deleted. A check that fails adds its message on a line of its own; the messages of
// one post or delete are raised together as one EkwValidationException, which refuses it.

#include "data_access/DATypedRows.h"

#include <string>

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

// The display texts of a thickness: its imperial value in fractional inches with the inch mark,
// its metric value with "mm".
class TBizGlassThicknessRules : public TGlassThicknessDataTableRules {
public:
    using TGlassThicknessDataTableRules::TGlassThicknessDataTableRules;
    void OnCalcFields() override;
};

// The glass catalogue's types, products, edge finishes and treatments: a row copied from the
// standard catalogue (StandardId above 0, the calculated IsStandard) cannot be deleted; an
// account's own new row is active and has StandardId -1.

// Glass types: the glass header's type can be neither deleted nor made inactive.
class TBizGlassTypeRules : public TGlassTypeDataTableRules {
public:
    using TGlassTypeDataTableRules::TGlassTypeDataTableRules;
    void AfterInsert() override;
    void OnCalcFields() override;

protected:
    void DoBeforeDelete() override;
    void DoBeforePost() override;
};

// Glass products: the default product can be neither deleted nor made inactive; a product needs
// an item code (stored without blanks around it) and both weights above zero.
class TBizGlassProductRules : public TGlassProductDataTableRules {
public:
    using TGlassProductDataTableRules::TGlassProductDataTableRules;
    void AfterInsert() override;
    void OnCalcFields() override;

protected:
    void DoBeforeDelete() override;
    void DoBeforePost() override;
};

// Edge finishes: none of the three default finishes (plain, channel, mitred edges) can be
// deleted or made inactive.
class TBizGlassEdgeFinishTypeRules : public TGlassEdgeFinishTypeDataTableRules {
public:
    using TGlassEdgeFinishTypeDataTableRules::TGlassEdgeFinishTypeDataTableRules;
    void AfterInsert() override;
    void OnCalcFields() override;

protected:
    void DoBeforeDelete() override;
    void DoBeforePost() override;
};

class TBizGlassTreatmentRules : public TGlassTreatmentDataTableRules {
public:
    using TGlassTreatmentDataTableRules::TGlassTreatmentDataTableRules;
    void AfterInsert() override;
    void OnCalcFields() override;

protected:
    void DoBeforeDelete() override;
};

// --- Part catalogue ---

// A part catalogue needs a description and at least one measuring system.
class TBizPartCatalogueRules : public TPartCatalogueDataTableRules {
public:
    using TPartCatalogueDataTableRules::TPartCatalogueDataTableRules;

protected:
    void DoBeforePost() override;
};

// Parts: a new part belongs to the store's current part catalogue. Posting a part keeps the
// account's override row of the part in step with the part's two account texts: the row is
// deleted when both are null, otherwise created or updated; either change is applied to the
// server at once.
class TBizPartMasterRules : public TPartMasterDataTableRules {
public:
    using TPartMasterDataTableRules::TPartMasterDataTableRules;
    void AfterInsert() override;
    // After the checks: the override row.
    void BeforePost() override;

protected:
    void DoBeforePost() override;
};

// A new override row belongs to the store's current part and to the account.
class TBizAccountPartMasterRules : public TAccountPartMasterDataTableRules {
public:
    using TAccountPartMasterDataTableRules::TAccountPartMasterDataTableRules;
    void AfterInsert() override;
};

class TBizPartCatalogueCutoutRules : public TPartCatalogueCutoutDataTableRules {
public:
    using TPartCatalogueCutoutDataTableRules::TPartCatalogueCutoutDataTableRules;
    void AfterInsert() override;

protected:
    void DoBeforePost() override;
};

class TBizPartCatalolgueFinishRules : public TPartCatalogueFinishDataTableRules {
public:
    using TPartCatalogueFinishDataTableRules::TPartCatalogueFinishDataTableRules;
    void AfterInsert() override;

protected:
    void DoBeforePost() override;
};

// Part series: a description that is not a single blank; a series of a catalogue carries that
// catalogue's description.
class TBizPartSeriesRules : public TPartSeriesDataTableRules {
public:
    using TPartSeriesDataTableRules::TPartSeriesDataTableRules;
    // After the checks: the catalogue's description.
    void BeforePost() override;

protected:
    void DoBeforePost() override;
};

// --- Price lists ---

// The account's retail price lists.
class TBizPriceListRetailRules : public TPriceListDataTableRules {
public:
    using TPriceListDataTableRules::TPriceListDataTableRules;
    void BeforeOpen() override;
};

// The account's cost price lists.
class TBizPriceListCostRules : public TPriceListDataTableRules {
public:
    using TPriceListDataTableRules::TPriceListDataTableRules;
    void BeforeOpen() override;
};

// The account's sell price lists of one catalogue kind (1 glass, 2 parts).
class TBizPriceListSellRules : public TPriceListDataTableRules {
public:
    TBizPriceListSellRules(TMemDataTable& ATable, int ACatalogueTypeId)
        : TPriceListDataTableRules(ATable)
        , FCatalogueTypeId(ACatalogueTypeId) {}
    void BeforeOpen() override;
    void AfterInsert() override;

protected:
    void DoBeforePost() override;

private:
    int FCatalogueTypeId;
};

class TBizGlassCataloguePriceListSellRules : public TBizPriceListSellRules {
public:
    explicit TBizGlassCataloguePriceListSellRules(TMemDataTable& ATable)
        : TBizPriceListSellRules(ATable, 1) {}
};

class TBizPartCataloguePriceListSellRules : public TBizPriceListSellRules {
public:
    explicit TBizPartCataloguePriceListSellRules(TMemDataTable& ATable)
        : TBizPriceListSellRules(ATable, 2) {}
};

// Which customer is on which price list of one catalogue kind (1 glass, 2 parts): an
// assignment names a price list and a customer, and a customer is on one price list only.
class TBizCustomerPriceListsRules : public TContactPriceListDataTableRules {
public:
    TBizCustomerPriceListsRules(TMemDataTable& ATable, int ACatalogueTypeId)
        : TContactPriceListDataTableRules(ATable)
        , FCatalogueTypeId(ACatalogueTypeId) {}
    void BeforeOpen() override;

protected:
    void DoBeforePost() override;

private:
    int FCatalogueTypeId;
};

class TBizGlassCatalogueCustomerPriceListsRules : public TBizCustomerPriceListsRules {
public:
    explicit TBizGlassCatalogueCustomerPriceListsRules(TMemDataTable& ATable)
        : TBizCustomerPriceListsRules(ATable, 1) {}
};

class TBizPartCatalogueCustomerPriceListsRules : public TBizCustomerPriceListsRules {
public:
    explicit TBizPartCatalogueCustomerPriceListsRules(TMemDataTable& ATable)
        : TBizCustomerPriceListsRules(ATable, 2) {}
};

// --- E-mail ---

// A new e-mail is the current user's, sent from the account's contact address; its sender and
// recipients must be given, and addresses written with round brackets are stored with angle
// brackets.
class TBizEmailRules : public TEmailDataTableRules {
public:
    using TEmailDataTableRules::TEmailDataTableRules;
    // The dates are sent with the local offset from UTC.
    void BeforeOpen() override;
    // Opens the attachments as the e-mails' detail.
    void AfterOpen() override;
    void AfterInsert() override;
    // After the checks: the address texts, and the local offset from UTC of the dates.
    void BeforePost() override;

    // AText with every "(" made "<" and every ")" made ">" ("Ann (ann@shop.example)" becomes
    // "Ann <ann@shop.example>").
    static std::string ReplaceRoundBrackets(const std::string& AText);

protected:
    void DoBeforePost() override;
};

// --- Reports and quotes ---

class TBizCustomReportRules : public TCustomReportDataTableRules {
public:
    using TCustomReportDataTableRules::TCustomReportDataTableRules;
    // The account's own visible report.
    void AfterInsert() override;

protected:
    void DoBeforePost() override;
};

class TBizQuoteNotesRules : public TQuoteNotesDataTableRules {
public:
    using TQuoteNotesDataTableRules::TQuoteNotesDataTableRules;
    void AfterInsert() override;

protected:
    void DoBeforePost() override;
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
