#pragma once
// Vardell.DA.Storage: the program's one table store. It owns the session's connection to the
// data service and one table object for each server table that the design model, the pricing,
// the catalogue pages, the e-mail and the reports use, and opens them for the logged-in account
// at start-up. Every user reaches it through DAStorage().

#include "data_access/DATypedRows.h"
#include "data_access/Primitives.h"
#include "data_access/PriceTables.h"
#include "data_access/QuoteSurchargesIntf.h"
#include "data_access/StorageIntf.h"

#include <functional>
#include <memory>
#include <string>

namespace vardell {

class TdtmDACloudService;
class IShowerDefaults;
class IJob;
class TDAJobPrices;

// The identifiers of the program's own rules classes (data_access/TableRules.h).
inline constexpr const char* RID_BizAccountGlassCatalogue = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C701}";
inline constexpr const char* RID_BizAccountPartMaster = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C702}";
inline constexpr const char* RID_BizCustomReport = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C703}";
inline constexpr const char* RID_BizEmail = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C704}";
inline constexpr const char* RID_BizGlassCatalogue = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C705}";
inline constexpr const char* RID_BizGlassEdgeFinishType = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C706}";
inline constexpr const char* RID_BizGlassProduct = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C707}";
inline constexpr const char* RID_BizGlassThickness = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C708}";
inline constexpr const char* RID_BizGlassTreatment = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C709}";
inline constexpr const char* RID_BizGlassType = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C70A}";
inline constexpr const char* RID_BizImagePicture = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C70B}";
inline constexpr const char* RID_BizImageDrawing = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C70C}";
inline constexpr const char* RID_BizImageTechnical = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C70D}";
inline constexpr const char* RID_BizPartCatalogue = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C70E}";
inline constexpr const char* RID_BizPartCatalogueCutout = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C70F}";
inline constexpr const char* RID_BizPartCatalolgueFinish = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C710}";
inline constexpr const char* RID_BizPartMaster = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C711}";
inline constexpr const char* RID_BizPartSeries = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C712}";
inline constexpr const char* RID_BizPriceListRetail = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C713}";
inline constexpr const char* RID_BizPriceListCost = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C714}";
inline constexpr const char* RID_BizPartCataloguePriceListSell = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C715}";
inline constexpr const char* RID_BizGlassCataloguePriceListSell = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C716}";
inline constexpr const char* RID_BizPartCatalogueCustomerPriceLists = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C717}";
inline constexpr const char* RID_BizGlassCatalogueCustomerPriceLists = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C718}";
inline constexpr const char* RID_BizQuoteNotes = "{6F0E2C51-3B1A-4E57-9B0C-2E6A81D4C719}";

// --- Glass ----------------------------------------------------------------------------------------

// Every glass thickness of the service (no parameters).
class TDBGlassThickness : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_BizGlassThickness; }
    std::string GetTableName() const override { return "GlassThickness"; }
    IDAGlassThickness& Current();
    // Moves to the first row whose thickness in the current measuring system is exactly
    // AThicknessValue; the current row stays where it was when there is none.
    bool LocateByThickness(double AThicknessValue);
};

// The details of a glass catalogue: parameter "GlassCatalogueId" from the catalogue's "Id".
class TDBGlassCatalogueDetailTable : public TDATable {
public:
    using TDATable::TDATable;

protected:
    void CreateParams() override;
};

class TDBGlassType : public TDBGlassCatalogueDetailTable {
public:
    using TDBGlassCatalogueDetailTable::TDBGlassCatalogueDetailTable;
    std::string GetBusinessRulesID() const override { return RID_BizGlassType; }
    std::string GetTableName() const override { return "GlassType"; }
    IDAGlassType& Current();
};

class TDBGlassTypeLookup : public TDBGlassCatalogueDetailTable {
public:
    using TDBGlassCatalogueDetailTable::TDBGlassCatalogueDetailTable;
    std::string GetBusinessRulesID() const override { return RID_GlassTypeCategoryLookup; }
    std::string GetTableName() const override { return "GlassTypeCategoryLookup"; }
    IDAGlassTypeCategoryLookup& Current();
};

class TDBGlassProduct : public TDBGlassCatalogueDetailTable {
public:
    using TDBGlassCatalogueDetailTable::TDBGlassCatalogueDetailTable;
    std::string GetBusinessRulesID() const override { return RID_BizGlassProduct; }
    std::string GetTableName() const override { return "GlassProduct"; }
    IDAGlassProduct& Current();
};

class TDBGlassEdgeFinishType : public TDBGlassCatalogueDetailTable {
public:
    using TDBGlassCatalogueDetailTable::TDBGlassCatalogueDetailTable;
    std::string GetBusinessRulesID() const override { return RID_BizGlassEdgeFinishType; }
    std::string GetTableName() const override { return "GlassEdgeFinishType"; }
    IDAGlassEdgeFinishType& Current();
};

class TDBGlassTreatment : public TDBGlassCatalogueDetailTable {
public:
    using TDBGlassCatalogueDetailTable::TDBGlassCatalogueDetailTable;
    std::string GetBusinessRulesID() const override { return RID_BizGlassTreatment; }
    std::string GetTableName() const override { return "GlassTreatment"; }
    IDAGlassTreatment& Current();
};

// The glass catalogue of the account's current glass-catalogue row (parameter "Id" from the
// master's "GlassCatalogueId"), with its five detail tables.
class TDBGlassCatalogue : public TDATable {
public:
    explicit TDBGlassCatalogue(TRemoteDataAdapter* ARemoteDataAdapter);
    ~TDBGlassCatalogue() override;
    std::string GetBusinessRulesID() const override { return RID_BizGlassCatalogue; }
    std::string GetTableName() const override { return "GlassCatalogue"; }
    IDAGlassCatalogue& Current();

    // Setting the flag here sets it on the types, products, edge finishes and treatments too
    // (not on the type-category look-up).
    void SetFiltered(bool AValue) override;

    TDBGlassType& Types() const noexcept { return *FTypes; }
    TDBGlassTypeLookup& TypesCategorys() const noexcept { return *FTypesCategorys; }
    TDBGlassProduct& Products() const noexcept { return *FProducts; }
    TDBGlassEdgeFinishType& EdgeFinishTypes() const noexcept { return *FEdgeFinishTypes; }
    TDBGlassTreatment& Treatments() const noexcept { return *FTreatments; }

protected:
    void CreateParams() override;

private:
    std::unique_ptr<TDBGlassType> FTypes;
    std::unique_ptr<TDBGlassTypeLookup> FTypesCategorys;
    std::unique_ptr<TDBGlassProduct> FProducts;
    std::unique_ptr<TDBGlassEdgeFinishType> FEdgeFinishTypes;
    std::unique_ptr<TDBGlassTreatment> FTreatments;
};

// The account's glass-catalogue rows (parameter "AccountId"), with the catalogue they name.
class TDBAccountGlassCatalogue : public TDATable {
public:
    explicit TDBAccountGlassCatalogue(TRemoteDataAdapter* ARemoteDataAdapter);
    ~TDBAccountGlassCatalogue() override;
    std::string GetBusinessRulesID() const override { return RID_BizAccountGlassCatalogue; }
    std::string GetTableName() const override { return "AccountGlassCatalogue"; }
    IDAAccountGlassCatalogue& Current();

    TDBGlassCatalogue& Catalogue() const noexcept { return *FCatalogue; }

protected:
    void CreateParams() override;

private:
    std::unique_ptr<TDBGlassCatalogue> FCatalogue;
};

// --- Parts ----------------------------------------------------------------------------------------

// A table of the account's rows: one integer parameter naming the account.
class TDBAccountTable : public TDATable {
public:
    TDBAccountTable(TRemoteDataAdapter* ARemoteDataAdapter, const char* AAccountParam)
        : TDATable(ARemoteDataAdapter)
        , FAccountParam(AAccountParam) {}
    // "AccountId" or "AccountID", as the table names it.
    const char* AccountParam() const noexcept { return FAccountParam; }

protected:
    void CreateParams() override;

private:
    const char* FAccountParam;
};

class TDBPartCatalogue : public TDBAccountTable {
public:
    explicit TDBPartCatalogue(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountID") {}
    std::string GetBusinessRulesID() const override { return RID_BizPartCatalogue; }
    std::string GetTableName() const override { return "PartCatalogue"; }
    IDAPartCatalogue& Current();
};

// The account's parts (parameters "AccountID" and the wide-string "SearchText").
class TDBPartMaster : public TDBAccountTable {
public:
    explicit TDBPartMaster(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountID") {}
    std::string GetBusinessRulesID() const override { return RID_BizPartMaster; }
    std::string GetTableName() const override { return "PartMaster"; }
    IDAPartMaster& Current();

protected:
    void CreateParams() override;
};

class TDBAccountPartMaster : public TDBAccountTable {
public:
    explicit TDBAccountPartMaster(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountId") {}
    std::string GetBusinessRulesID() const override { return RID_BizAccountPartMaster; }
    std::string GetTableName() const override { return "AccountPartMaster"; }
    IDAAccountPartMaster& Current();
};

class TDBPartCatalogueCutout : public TDBAccountTable {
public:
    explicit TDBPartCatalogueCutout(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountID") {}
    std::string GetBusinessRulesID() const override { return RID_BizPartCatalogueCutout; }
    std::string GetTableName() const override { return "PartCatalogueCutout"; }
    IDAPartCatalogueCutout& Current();
};

class TDBPartCatalogueFinish : public TDBAccountTable {
public:
    explicit TDBPartCatalogueFinish(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountID") {}
    std::string GetBusinessRulesID() const override { return RID_BizPartCatalolgueFinish; }
    std::string GetTableName() const override { return "PartCatalogueFinish"; }
    IDAPartCatalogueFinish& Current();
};

class TDBPartSeries : public TDBAccountTable {
public:
    explicit TDBPartSeries(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountID") {}
    std::string GetBusinessRulesID() const override { return RID_BizPartSeries; }
    std::string GetTableName() const override { return "PartSeries"; }
    IDAPartSeries& Current();
};

// --- E-mail, quotes and reports -------------------------------------------------------------------

class TDBEmailAttachment : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return RID_EmailAttachment; }
    std::string GetTableName() const override { return "EmailAttachment"; }
    IDAEmailAttachment& Current();

protected:
    void CreateParams() override;
};

// The e-mails (parameters "AccountId" and "DateUtcBias"), with their attachments.
class TDBEmail : public TDATable {
public:
    explicit TDBEmail(TRemoteDataAdapter* ARemoteDataAdapter);
    ~TDBEmail() override;
    std::string GetBusinessRulesID() const override { return RID_BizEmail; }
    std::string GetTableName() const override { return "Email"; }
    IDAEmail& Current();

    TDBEmailAttachment& Attachment() const noexcept { return *FAttachment; }

protected:
    void CreateParams() override;

private:
    std::unique_ptr<TDBEmailAttachment> FAttachment;
};

class TDBQuoteNotes : public TDBAccountTable {
public:
    explicit TDBQuoteNotes(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountId") {}
    std::string GetBusinessRulesID() const override { return RID_BizQuoteNotes; }
    std::string GetTableName() const override { return "QuoteNotes"; }
    IDAQuoteNotes& Current();
};

class TDBQuoteSurcharge : public TDBAccountTable {
public:
    explicit TDBQuoteSurcharge(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountId") {}
    std::string GetBusinessRulesID() const override { return RID_QuoteSurcharge; }
    std::string GetTableName() const override { return "QuoteSurcharge"; }
    IDAQuoteSurcharge& Current();
};

class TDBCustomReport : public TDBAccountTable {
public:
    explicit TDBCustomReport(TRemoteDataAdapter* ARemoteDataAdapter)
        : TDBAccountTable(ARemoteDataAdapter, "AccountId") {}
    std::string GetBusinessRulesID() const override { return RID_BizCustomReport; }
    std::string GetTableName() const override { return "CustomReport"; }
    IDACustomReport& Current();

    // The number of custom reports the user may choose: the visible ones, and of those only
    // the ones not kept for administrators unless AIsAdministrator. The table's filter text
    // and flag are as they were afterwards.
    int GetEnabledReportCount(bool AIsAdministrator);
};

// --- Images ---------------------------------------------------------------------------------------

// The images of the account's parts of one kind (parameters "AccountId", "MasterDataType",
// "ImageType", "DateModifiedUtcBias" and the date-time "LastDateModified").
class TDBImageTable : public TDATable {
public:
    using TDATable::TDATable;
    IDAImage& Current();

protected:
    void CreateParams() override;
};

class TDBImagePicture : public TDBImageTable {
public:
    using TDBImageTable::TDBImageTable;
    std::string GetBusinessRulesID() const override { return RID_BizImagePicture; }
    std::string GetTableName() const override { return "ImagePicture"; }
};

class TDBImageDrawing : public TDBImageTable {
public:
    using TDBImageTable::TDBImageTable;
    std::string GetBusinessRulesID() const override { return RID_BizImageDrawing; }
    std::string GetTableName() const override { return "ImageDrawing"; }
};

class TDBImageTechnical : public TDBImageTable {
public:
    using TDBImageTable::TDBImageTable;
    std::string GetBusinessRulesID() const override { return RID_BizImageTechnical; }
    std::string GetTableName() const override { return "ImageTechnical"; }
};

// --- The store ------------------------------------------------------------------------------------

class TDAStorage : public IDAStorageCatalogue, public IDAQuoteSurcharges {
public:
    using TNotifyEvent = std::function<void(TDAStorage& ASender)>;

    // Builds the connection (to the data service address of the configuration) and every
    // table, closed; contacts no server.
    TDAStorage();
    // Stops the image loaders, frees the tables (pending changes are dropped) and the
    // connection.
    ~TDAStorage() override;
    TDAStorage(const TDAStorage&) = delete;
    TDAStorage& operator=(const TDAStorage&) = delete;

    // Opens the account's tables in their order, lowering the progress counter after each
    // step, builds the program-wide part and finish lists and loads the cached image tables.
    // Stops at the first table that fails and raises its error: the tables before it stay
    // open, those after it closed.
    void Initialise(int AAccountId);

    // The rebuilds of the program-wide part list and finish list, run by Initialise once the
    // part table (finish table) is open; installed at start-up by the design model's side.
    void SetCatalogueRebuilds(TDACatalogueRebuild APartMaster, TDACatalogueRebuild AFinishMaster);
    // Runs the installed rebuild (nothing when none is installed).
    void ReloadPartMaster();
    void ReloadPartCatalogueFinishMaster();

    // The connection's data module.
    TdtmDACloudService& DACloudService() const noexcept { return *FDACloudService; }
    TRemoteDataAdapter& RemoteDataAdapter() const noexcept;

    // The tables.
    TDBEmail& Email() const noexcept { return *FEmail; }
    TDBAccountGlassCatalogue& GlassCatalogues() const noexcept { return *FGlassCatalogues; }
    TDBGlassThickness& GlassThicknesses() const noexcept { return *FGlassThicknesses; }
    TDBPartMaster& Parts() const noexcept { return *FParts; }
    TDBAccountPartMaster& PartOverrides() const noexcept { return *FPartOverrides; }
    TDBPartCatalogue& PartCatalogues() const noexcept { return *FPartCatalogues; }
    TDBPartCatalogueCutout& PartCatalogueCutouts() const noexcept { return *FPartCatalogueCutouts; }
    TDBPartCatalogueFinish& PartCatalogueFinishes() const noexcept { return *FPartCatalogueFinishes; }
    TDBContactPriceListCost& ContactPriceListCost() const noexcept { return *FContactPriceListCost; }
    TDBPriceListRetail& PriceListRetail() const noexcept { return *FPriceListRetail; }
    TDBPriceListCost& PriceListCost() const noexcept { return *FPriceListCost; }
    TDBPriceListSell& CustomerSellPriceList() const noexcept { return *FCustomerSellPriceList; }
    TDBPartCatlogueCostPrices& PartCostPrices() const noexcept { return *FPartCostPrices; }
    TDBPartCatlogueRetailPrices& PartRetailPrices() const noexcept { return *FPartRetailPrices; }
    TDBPartCatalogueSellPricing& PartSellPrices() const noexcept { return *FPartSellPrices; }
    TDBPartCatalogueCustomerPricing& PartCustomerPrices() const noexcept { return *FPartCustomerPrices; }
    TDBPriceListCustomerPart& PartSellPriceLists() const noexcept { return *FPartSellPriceLists; }
    TDBPartCatalogueCustomerPriceLists& PartCustomerPriceLists() const noexcept { return *FPartCustomerPriceLists; }
    TDBGlassCatlogueCostPricing& GlassCostPrices() const noexcept { return *FGlassCostPrices; }
    TDBGlassCatlogueRetailPricing& GlassRetailPrices() const noexcept { return *FGlassRetailPrices; }
    TDBGlassCatalogueSellPricing& GlassSellPrices() const noexcept { return *FGlassSellPrices; }
    TDBGlassCatalogueCustomerPricing& GlassCustomerPrices() const noexcept { return *FGlassCustomerPrices; }
    TDBPriceListCustomerGlass& GlassSellPriceLists() const noexcept { return *FGlassSellPriceLists; }
    TDBGlassCatalogueCustomerPriceLists& GlassCustomerPriceLists() const noexcept {
        return *FGlassCustomerPriceLists;
    }
    TDBQuoteNotes& QuoteNotes() const noexcept { return *FQuoteNotes; }
    TDBQuoteSurcharge& QuoteSurcharges() const noexcept { return *FQuoteSurcharges; }
    TDBPartSeries& PartSeries() const noexcept { return *FPartSeries; }
    TDBCustomReport& CustomReport() const noexcept { return *FCustomReport; }
    // The image tables: nullptr until loaded from the cache or delivered by their loader.
    TDBImagePicture* ImagePicture() const noexcept { return FImagePicture.get(); }
    TDBImageDrawing* ImageDrawing() const noexcept { return FImageDrawing.get(); }
    TDBImageTechnical* ImageTechnical() const noexcept { return FImageTechnical.get(); }

    // --- Prices of the job being quoted ---
    // Chooses the job's cost and sell tables of glass and parts and the customers whose own
    // sell prices are tried first, and returns them as the job's own price context (kept
    // unchanged when another job is prepared later).
    std::shared_ptr<const TDAJobPrices> PrepareJobQuotingForPrices(const IJob& AJob);
    // The tables chosen for the job prepared last; nullptr before any job was prepared.
    TDBPriceListPriceBase* JobGlassCostPrices() const noexcept { return FJobGlassCostPrices; }
    TDBPriceListPriceBase* JobGlassSellPrices() const noexcept { return FJobGlassSellPrices; }
    TDBPriceListPriceBase* JobPartCostPrices() const noexcept { return FJobPartCostPrices; }
    TDBPriceListPriceBase* JobPartSellPrices() const noexcept { return FJobPartSellPrices; }
    const TVariant& JobGlassSellContactId() const noexcept { return FJobGlassSellContactId; }
    const TVariant& JobPartSellContactId() const noexcept { return FJobPartSellContactId; }

    // --- Image tables and their local cache ---
    // Loads the cached copies of the three image tables (run by Initialise).
    void LoadBriefcaseTables();
    // Starts the three background loaders (nothing while they still run). An image table
    // is not to be used before its loader has ended.
    void LoadBackgroundTables();
    // True when the loaders of all three image tables have ended (a table whose fetch failed
    // stays unopened, yet counts).
    bool FinishedLoadingBackgroundTables() const;
    // Deletes the three cache files; refused while the images are loading.
    void ReloadBriefcaseImageTables();
    // Called once, when the loaders of all three image tables have ended.
    const TNotifyEvent& OnAfterLoadBackgroundTables() const noexcept { return FOnAfterLoadBackgroundTables; }
    void SetOnAfterLoadBackgroundTables(TNotifyEvent AEvent) { FOnAfterLoadBackgroundTables = std::move(AEvent); }

    // IDAStorageCatalogue
    IDACursor& GlassThicknessTable() override;
    IDAGlassThickness& GlassThicknessRow() override;
    IDACursor& GlassTypeTable() override;
    IDAGlassType& GlassTypeRow() override;
    IDACursor& GlassProductTable() override;
    IDAGlassProduct& GlassProductRow() override;
    IDACursor& GlassEdgeFinishTypeTable() override;
    IDAGlassEdgeFinishType& GlassEdgeFinishTypeRow() override;
    IDACursor& GlassTreatmentTable() override;
    IDAGlassTreatment& GlassTreatmentRow() override;
    IDACursor& PartMasterTable() override;
    IDAPartMaster& PartMasterRow() override;
    IDACursor& PartCatalogueFinishTable() override;
    IDAPartCatalogueFinish& PartCatalogueFinishRow() override;
    IDACursor& PartSeriesTable() override;
    IDAPartSeries& PartSeriesRow() override;
    IDACursor& PartCatalogueCutoutTable() override;
    IDAPartCatalogueCutout& PartCatalogueCutoutRow() override;

    // IDAQuoteSurcharges
    IDACursor& QuoteSurchargeTable() override;
    IDAQuoteSurcharge& QuoteSurchargeRow() override;

private:
    class TCursor;
    struct TImageLoading; // the state of the background image loaders (StorageImages.cpp)
    IDACursor& CursorOf(TDATable& ATable);
    // Stops the running image loaders and waits for them (the destructor's first step).
    void StopImageLoaders() noexcept;

    std::unique_ptr<TdtmDACloudService> FDACloudService;
    TNotifyEvent FOnAfterLoadBackgroundTables;
    std::unique_ptr<TDBEmail> FEmail;
    std::unique_ptr<TDBAccountGlassCatalogue> FGlassCatalogues;
    std::unique_ptr<TDBGlassThickness> FGlassThicknesses;
    std::unique_ptr<TDBImagePicture> FImagePicture;
    std::unique_ptr<TDBImageDrawing> FImageDrawing;
    std::unique_ptr<TDBImageTechnical> FImageTechnical;
    std::unique_ptr<TDBPartMaster> FParts;
    std::unique_ptr<TDBAccountPartMaster> FPartOverrides;
    std::unique_ptr<TDBPartCatalogue> FPartCatalogues;
    std::unique_ptr<TDBPartCatalogueCutout> FPartCatalogueCutouts;
    std::unique_ptr<TDBPartCatalogueFinish> FPartCatalogueFinishes;
    std::unique_ptr<TDBContactPriceListCost> FContactPriceListCost;
    std::unique_ptr<TDBPriceListRetail> FPriceListRetail;
    std::unique_ptr<TDBPriceListCost> FPriceListCost;
    std::unique_ptr<TDBPriceListSell> FCustomerSellPriceList;
    std::unique_ptr<TDBPartCatlogueCostPrices> FPartCostPrices;
    std::unique_ptr<TDBPartCatlogueRetailPrices> FPartRetailPrices;
    std::unique_ptr<TDBPartCatalogueSellPricing> FPartSellPrices;
    std::unique_ptr<TDBPartCatalogueCustomerPricing> FPartCustomerPrices;
    std::unique_ptr<TDBPriceListCustomerPart> FPartSellPriceLists;
    std::unique_ptr<TDBPartCatalogueCustomerPriceLists> FPartCustomerPriceLists;
    std::unique_ptr<TDBGlassCatlogueCostPricing> FGlassCostPrices;
    std::unique_ptr<TDBGlassCatlogueRetailPricing> FGlassRetailPrices;
    std::unique_ptr<TDBGlassCatalogueSellPricing> FGlassSellPrices;
    std::unique_ptr<TDBGlassCatalogueCustomerPricing> FGlassCustomerPrices;
    std::unique_ptr<TDBPriceListCustomerGlass> FGlassSellPriceLists;
    std::unique_ptr<TDBGlassCatalogueCustomerPriceLists> FGlassCustomerPriceLists;
    std::unique_ptr<TDBQuoteNotes> FQuoteNotes;
    std::unique_ptr<TDBQuoteSurcharge> FQuoteSurcharges;
    TDBPriceListPriceBase* FJobGlassCostPrices = nullptr;
    TDBPriceListPriceBase* FJobGlassSellPrices = nullptr;
    TDBPriceListPriceBase* FJobPartCostPrices = nullptr;
    TDBPriceListPriceBase* FJobPartSellPrices = nullptr;
    TVariant FJobGlassSellContactId;
    TVariant FJobPartSellContactId;
    std::unique_ptr<TDBPartSeries> FPartSeries;
    std::unique_ptr<TDBCustomReport> FCustomReport;

    TDACatalogueRebuild FRebuildPartMaster;
    TDACatalogueRebuild FRebuildFinishMaster;
    std::vector<std::unique_ptr<TCursor>> FCursors;
    std::shared_ptr<TImageLoading> FImageLoading;
};

// The account's shower defaults, kept for the business rules; nullptr before CreateDAStorage.
std::shared_ptr<IShowerDefaults> StorageShowerDefaults();

// Keeps AShowerDefaults (replacing any earlier ones) and creates the store when there is none.
void CreateDAStorage(std::shared_ptr<IShowerDefaults> AShowerDefaults);
// The store; EkwDeveloperException "Database not initialised!" before CreateDAStorage or after
// FreeDAStorage.
TDAStorage& DAStorage();
// Whether a store exists.
bool DAStorageExists() noexcept;
// Releases the shower defaults and frees the store.
void FreeDAStorage();

} // namespace vardell
