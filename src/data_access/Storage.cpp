// The table store: its tables, their parameters, opening them for the account, and the
// cursors through which the design model's builders read the catalogue tables.

#include "data_access/Storage.h"

#include "data_access/DataAccessRaise.h"
#include "data_access/udtmDACloudService.h"

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/Logging.h"
#include "core/ProgressCounter.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "models/ShowerDefaultsIntf.h"

namespace vardell {

namespace {

// Returns the holder itself, so callers can fill, test or empty it. It is null until
// CreateDAStorage and again after FreeDAStorage.
std::unique_ptr<TDAStorage>& StorageInstance() {
    static std::unique_ptr<TDAStorage> storage;
    return storage;
}

// Kept apart from the store, so the defaults can be set before the store is built and replaced
// while it lives.
std::shared_ptr<IShowerDefaults>& ShowerDefaultsInstance() {
    static std::shared_ptr<IShowerDefaults> defaults;
    return defaults;
}

} // namespace

// --- The table classes ----------------------------------------------------------------------------

IDAGlassThickness& TDBGlassThickness::Current() {
    // The reference is to the table's rules object, not to a copy of the row, so moving the table
    // changes what it reads. The other Current methods work in the same way.
    return TypedRow<IDAGlassThickness>();
}

bool TDBGlassThickness::LocateByThickness(double AThicknessValue) {
    // No conversion is done, so the caller passes the thickness in the default measuring system:
    // 10 under a metric default is looked up as 10 in ValueMetric, under an imperial one as 10 in
    // ValueImperial.
    const char* field = DefaultMeasuringSystem().Imperial() ? "ValueImperial" : "ValueMetric";
    return Locate(field, TDAValue::Float(AThicknessValue));
}

void TDBGlassCatalogueDetailTable::CreateParams() {
    // The detail's GlassCatalogueId parameter follows the master's Id: on the catalogue with Id 7,
    // the details are asked for with GlassCatalogueId 7.
    AddMasterParamMapping("Id", "GlassCatalogueId");
}

IDAGlassType& TDBGlassType::Current() {
    return TypedRow<IDAGlassType>();
}

IDAGlassTypeCategoryLookup& TDBGlassTypeLookup::Current() {
    return TypedRow<IDAGlassTypeCategoryLookup>();
}

IDAGlassProduct& TDBGlassProduct::Current() {
    return TypedRow<IDAGlassProduct>();
}

IDAGlassEdgeFinishType& TDBGlassEdgeFinishType::Current() {
    return TypedRow<IDAGlassEdgeFinishType>();
}

IDAGlassTreatment& TDBGlassTreatment::Current() {
    return TypedRow<IDAGlassTreatment>();
}

// The details are made through Create on the same adapter, so their names, rules and parameters
// are in place before the catalogue's own Initialise runs.
TDBGlassCatalogue::TDBGlassCatalogue(TRemoteDataAdapter* ARemoteDataAdapter)
    : TDATable(ARemoteDataAdapter)
    , FTypes(TDATable::Create<TDBGlassType>(ARemoteDataAdapter))
    , FTypesCategorys(TDATable::Create<TDBGlassTypeLookup>(ARemoteDataAdapter))
    , FProducts(TDATable::Create<TDBGlassProduct>(ARemoteDataAdapter))
    , FEdgeFinishTypes(TDATable::Create<TDBGlassEdgeFinishType>(ARemoteDataAdapter))
    , FTreatments(TDATable::Create<TDBGlassTreatment>(ARemoteDataAdapter)) {}

// The details go before the catalogue's data source they are linked to.
TDBGlassCatalogue::~TDBGlassCatalogue() = default;

IDAGlassCatalogue& TDBGlassCatalogue::Current() {
    return TypedRow<IDAGlassCatalogue>();
}

void TDBGlassCatalogue::CreateParams() {
    // The reverse of the detail mapping: the master row's GlassCatalogueId feeds this table's Id
    // parameter, so a master row naming catalogue 7 asks for the catalogue whose Id is 7.
    AddMasterParamMapping("GlassCatalogueId", "Id");
}

void TDBGlassCatalogue::SetFiltered(bool AValue) {
    TDATable::SetFiltered(AValue);
    // Only the switch is passed on; each detail filters by its own filter text.
    FTypes->SetFiltered(AValue);
    FProducts->SetFiltered(AValue);
    FEdgeFinishTypes->SetFiltered(AValue);
    FTreatments->SetFiltered(AValue);
}

// Builds the top of a three-level chain: the account's catalogue row, the catalogue it names, and
// that catalogue's types, products, edge finishes and treatments.
TDBAccountGlassCatalogue::TDBAccountGlassCatalogue(TRemoteDataAdapter* ARemoteDataAdapter)
    : TDATable(ARemoteDataAdapter)
    , FCatalogue(TDATable::Create<TDBGlassCatalogue>(ARemoteDataAdapter)) {}

TDBAccountGlassCatalogue::~TDBAccountGlassCatalogue() = default;

IDAAccountGlassCatalogue& TDBAccountGlassCatalogue::Current() {
    return TypedRow<IDAAccountGlassCatalogue>();
}

void TDBAccountGlassCatalogue::CreateParams() {
    // Only the account parameter: no master is ever attached to this table.
    AddMasterParamMapping("Id", "AccountId");
}

void TDBAccountTable::CreateParams() {
    // The parameter's name varies between the tables of this base. Opening must use the same name,
    // because OpenForId adds a new parameter for a name it does not find.
    AddIntegerParam(FAccountParam);
}

IDAPartCatalogue& TDBPartCatalogue::Current() {
    return TypedRow<IDAPartCatalogue>();
}

IDAPartMaster& TDBPartMaster::Current() {
    return TypedRow<IDAPartMaster>();
}

void TDBPartMaster::CreateParams() {
    // The inherited call makes the account parameter; without it only SearchText would be declared
    // here.
    TDBAccountTable::CreateParams();
    // Starts as null, as AddParam sets it, until a caller gives a search text.
    AddParam("SearchText", TDAFieldType::WideString, TParamType::Input);
}

IDAAccountPartMaster& TDBAccountPartMaster::Current() {
    return TypedRow<IDAAccountPartMaster>();
}

IDAPartCatalogueCutout& TDBPartCatalogueCutout::Current() {
    return TypedRow<IDAPartCatalogueCutout>();
}

IDAPartCatalogueFinish& TDBPartCatalogueFinish::Current() {
    return TypedRow<IDAPartCatalogueFinish>();
}

IDAPartSeries& TDBPartSeries::Current() {
    return TypedRow<IDAPartSeries>();
}

IDAEmailAttachment& TDBEmailAttachment::Current() {
    return TypedRow<IDAEmailAttachment>();
}

void TDBEmailAttachment::CreateParams() {
    // An e-mail row with Id 12 asks for its attachments with EmailId 12.
    AddMasterParamMapping("Id", "EmailId");
}

TDBEmail::TDBEmail(TRemoteDataAdapter* ARemoteDataAdapter)
    : TDATable(ARemoteDataAdapter)
    , FAttachment(TDATable::Create<TDBEmailAttachment>(ARemoteDataAdapter)) {}

TDBEmail::~TDBEmail() = default;

IDAEmail& TDBEmail::Current() {
    return TypedRow<IDAEmail>();
}

void TDBEmail::CreateParams() {
    AddIntegerParam("AccountId");
    // Initialise sets only AccountId, so this one stays null until other code gives it a value.
    AddIntegerParam("DateUtcBias");
}

IDAQuoteNotes& TDBQuoteNotes::Current() {
    return TypedRow<IDAQuoteNotes>();
}

IDAQuoteSurcharge& TDBQuoteSurcharge::Current() {
    return TypedRow<IDAQuoteSurcharge>();
}

IDACustomReport& TDBCustomReport::Current() {
    return TypedRow<IDACustomReport>();
}

// Counts by filtering the table itself and then putting it back, so the caller's filter is
// replaced for a moment. Bound controls are disabled so that they do not follow the change.
int TDBCustomReport::GetEnabledReportCount(bool AIsAdministrator) {
    DisableControls();
    PreserveFilter();
    // The destructor runs on return and on an error alike, which keeps the PreserveFilter and
    // DisableControls calls above matched.
    struct TRestore {
        TDBCustomReport& Table;
        ~TRestore() {
            Table.RestoreFilter();
            Table.EnableControls();
        }
    } restore{*this};
    // Filtering is off while the text changes, so the new text takes effect once, when it is
    // switched on below.
    SetFiltered(false);
    // With five visible reports, two of them for administrators only, an administrator gets 5 and
    // anyone else 3.
    SetFilter(AIsAdministrator ? "IsVisible = True" : "(AdministratorOnly = False) AND (IsVisible = True)");
    SetFiltered(true);
    // The count is taken before the guard's destructor restores the old filter.
    return RecordCount();
}

IDAImage& TDBImageTable::Current() {
    return TypedRow<IDAImage>();
}

void TDBImageTable::CreateParams() {
    // These parameters start as null; whoever opens an image table fills in the ones it needs.
    AddIntegerParam("AccountId");
    AddIntegerParam("MasterDataType");
    AddIntegerParam("ImageType");
    AddIntegerParam("DateModifiedUtcBias");
    AddParam("LastDateModified", TDAFieldType::DateTime, TParamType::Input);
}

// --- Cursors --------------------------------------------------------------------------------------

class TDAStorage::TCursor : public IDACursor {
public:
    // Presents one table as an IDACursor. It keeps a reference and no position of its own, so the
    // table must outlive it, and code moving the table elsewhere moves this cursor too.
    explicit TCursor(TDATable& ATable)
        : FTable(ATable) {}
    TDATable& Table() const noexcept { return FTable; }

    const std::string& TableName() const override { return FTable.LogicalName(); }
    int CurrentRowId() const override {
        // Gives 0 instead of an error when there is no row to read: a closed table, the end of the
        // rows, or no Id field. These tests must come before FieldByName.
        if (!FTable.Active() || FTable.Eof() || FTable.FieldIndex("Id") < 0)
            return 0;
        const TDAValue& id = FTable.FieldByName("Id");
        // A null or otherwise non-integer Id also gives 0.
        return id.IsInteger() ? static_cast<int>(id.AsInteger()) : 0;
    }
    // Goes through TDATable::Locate, which opens a closed table first; the two lookups below call
    // the inherited Locate directly.
    bool LocateId(int AId) override { return FTable.Locate(AId); }
    bool LocateIntegers(std::string_view AKeyFields, const std::vector<int>& AValues) override {
        std::vector<TDAValue> values;
        values.reserve(AValues.size());
        // Values keep their order, so the first belongs to the first key field: {3, 5} looks for 3
        // in the first field and 5 in the second.
        for (int value : AValues)
            values.push_back(TDAValue::Integer(value));
        return FTable.Locate(AKeyFields, values);
    }
    bool LocateFloat(std::string_view AFieldName, double AValue) override {
        return FTable.Locate(AFieldName, TDAValue::Float(AValue));
    }
    void First() override { FTable.First(); }
    void Next() override { FTable.Next(); }
    bool Eof() const override { return FTable.Eof(); }
    // The saved filters live on the table's own stack, which its other users share, so each call
    // needs its RestoreFilter in reverse order.
    void PreserveFilter() override { FTable.PreserveFilter(); }
    void RestoreFilter() override { FTable.RestoreFilter(); }
    void SetFiltered(bool AValue) override { FTable.SetFiltered(AValue); }
    void DisableControls() override { FTable.DisableControls(); }
    void EnableControls() override { FTable.EnableControls(); }

private:
    TDATable& FTable;
};

// Finds the table's cursor by address or makes it on first request, so repeated calls for one
// table return the same object.
IDACursor& TDAStorage::CursorOf(TDATable& ATable) {
    for (const std::unique_ptr<TCursor>& cursor : FCursors)
        if (&cursor->Table() == &ATable)
            return *cursor;
    // The vector holds pointers, so its growth does not move the cursors, and references handed
    // out earlier stay valid until the store clears FCursors.
    FCursors.push_back(std::make_unique<TCursor>(ATable));
    return *FCursors.back();
}

IDACursor& TDAStorage::GlassThicknessTable() {
    // This cursor and GlassThicknessRow share one table: moving the cursor changes the row that is
    // read. The pairs below work alike.
    return CursorOf(*FGlassThicknesses);
}
IDAGlassThickness& TDAStorage::GlassThicknessRow() {
    return FGlassThicknesses->Current();
}
IDACursor& TDAStorage::GlassTypeTable() {
    // The glass details have no member in the store; they are reached through the account's
    // catalogue table and the catalogue inside it.
    return CursorOf(FGlassCatalogues->Catalogue().Types());
}
IDAGlassType& TDAStorage::GlassTypeRow() {
    return FGlassCatalogues->Catalogue().Types().Current();
}
IDACursor& TDAStorage::GlassProductTable() {
    return CursorOf(FGlassCatalogues->Catalogue().Products());
}
IDAGlassProduct& TDAStorage::GlassProductRow() {
    return FGlassCatalogues->Catalogue().Products().Current();
}
IDACursor& TDAStorage::GlassEdgeFinishTypeTable() {
    return CursorOf(FGlassCatalogues->Catalogue().EdgeFinishTypes());
}
IDAGlassEdgeFinishType& TDAStorage::GlassEdgeFinishTypeRow() {
    return FGlassCatalogues->Catalogue().EdgeFinishTypes().Current();
}
IDACursor& TDAStorage::GlassTreatmentTable() {
    return CursorOf(FGlassCatalogues->Catalogue().Treatments());
}
IDAGlassTreatment& TDAStorage::GlassTreatmentRow() {
    return FGlassCatalogues->Catalogue().Treatments().Current();
}
IDACursor& TDAStorage::PartMasterTable() {
    return CursorOf(*FParts);
}
IDAPartMaster& TDAStorage::PartMasterRow() {
    return FParts->Current();
}
IDACursor& TDAStorage::PartCatalogueFinishTable() {
    return CursorOf(*FPartCatalogueFinishes);
}
IDAPartCatalogueFinish& TDAStorage::PartCatalogueFinishRow() {
    return FPartCatalogueFinishes->Current();
}
IDACursor& TDAStorage::QuoteSurchargeTable() {
    return CursorOf(*FQuoteSurcharges);
}
IDAQuoteSurcharge& TDAStorage::QuoteSurchargeRow() {
    return FQuoteSurcharges->Current();
}
IDACursor& TDAStorage::PartSeriesTable() {
    return CursorOf(*FPartSeries);
}
IDAPartSeries& TDAStorage::PartSeriesRow() {
    return FPartSeries->Current();
}
IDACursor& TDAStorage::PartCatalogueCutoutTable() {
    return CursorOf(*FPartCatalogueCutouts);
}
IDAPartCatalogueCutout& TDAStorage::PartCatalogueCutoutRow() {
    return FPartCatalogueCutouts->Current();
}

// --- The store ------------------------------------------------------------------------------------

TDAStorage::TDAStorage() {
    TLogMethod trace("AfterConstruction");
    const std::shared_ptr<IAppConfig> config = GlobalContainer().Resolve<IAppConfig>();
    const std::string url = config->DataAbstractURL();
    Log().Value("AppConfig.DataAbstractURL", url);
    // The service comes first because every table below is given the address of the adapter inside
    // it.
    FDACloudService = std::make_unique<TdtmDACloudService>();
    FDACloudService->ClientChannel.TargetUrl = url;

    TRemoteDataAdapter* adapter = &FDACloudService->RemoteDataAdapter;
    // Tables are made through Create, as their constructors alone would leave them without name,
    // rules or parameters. Initialise opens them later, once the account is known.
    FGlassThicknesses = TDATable::Create<TDBGlassThickness>(adapter);
    FGlassCatalogues = TDATable::Create<TDBAccountGlassCatalogue>(adapter);
    FPartCatalogues = TDATable::Create<TDBPartCatalogue>(adapter);
    FParts = TDATable::Create<TDBPartMaster>(adapter);
    FPartOverrides = TDATable::Create<TDBAccountPartMaster>(adapter);
    FPartCatalogueCutouts = TDATable::Create<TDBPartCatalogueCutout>(adapter);
    FPartCatalogueFinishes = TDATable::Create<TDBPartCatalogueFinish>(adapter);
    FPartSeries = TDATable::Create<TDBPartSeries>(adapter);
    FEmail = TDATable::Create<TDBEmail>(adapter);
    FContactPriceListCost = TDATable::Create<TDBContactPriceListCost>(adapter);
    FCustomerSellPriceList = TDATable::Create<TDBPriceListSell>(adapter);
    FPriceListRetail = TDATable::Create<TDBPriceListRetail>(adapter);
    FPriceListCost = TDATable::Create<TDBPriceListCost>(adapter);
    FGlassCostPrices = TDATable::Create<TDBGlassCatlogueCostPricing>(adapter);
    FGlassRetailPrices = TDATable::Create<TDBGlassCatlogueRetailPricing>(adapter);
    FGlassSellPrices = TDATable::Create<TDBGlassCatalogueSellPricing>(adapter);
    FGlassCustomerPrices = TDATable::Create<TDBGlassCatalogueCustomerPricing>(adapter);
    FGlassSellPriceLists = TDATable::Create<TDBPriceListCustomerGlass>(adapter);
    FGlassCustomerPriceLists = TDATable::Create<TDBGlassCatalogueCustomerPriceLists>(adapter);
    FPartCostPrices = TDATable::Create<TDBPartCatlogueCostPrices>(adapter);
    FPartRetailPrices = TDATable::Create<TDBPartCatlogueRetailPrices>(adapter);
    FPartSellPrices = TDATable::Create<TDBPartCatalogueSellPricing>(adapter);
    FPartCustomerPrices = TDATable::Create<TDBPartCatalogueCustomerPricing>(adapter);
    FPartCustomerPriceLists = TDATable::Create<TDBPartCatalogueCustomerPriceLists>(adapter);
    FPartSellPriceLists = TDATable::Create<TDBPriceListCustomerPart>(adapter);
    FQuoteNotes = TDATable::Create<TDBQuoteNotes>(adapter);
    FQuoteSurcharges = TDATable::Create<TDBQuoteSurcharge>(adapter);
    FCustomReport = TDATable::Create<TDBCustomReport>(adapter);
    // The image tables come from the cache or their loaders.
}

TDAStorage::~TDAStorage() {
    // The loaders go first: they fill tables of this store.
    StopImageLoaders();
    // Cursors hold references to the tables, so they go before the first table does.
    FCursors.clear();
    FImagePicture.reset();
    FImageDrawing.reset();
    FImageTechnical.reset();
    // Explicit resets fix the order here, whatever order the members are declared in.
    FPartSeries.reset();
    FEmail.reset();
    FGlassCostPrices.reset();
    FGlassRetailPrices.reset();
    FGlassSellPrices.reset();
    FGlassCustomerPrices.reset();
    FGlassSellPriceLists.reset();
    FGlassCustomerPriceLists.reset();
    FPartCostPrices.reset();
    FPartRetailPrices.reset();
    FPartSellPrices.reset();
    FPartCustomerPrices.reset();
    FPartCustomerPriceLists.reset();
    FPartSellPriceLists.reset();
    FPriceListCost.reset();
    FPriceListRetail.reset();
    FContactPriceListCost.reset();
    FCustomerSellPriceList.reset();
    FQuoteNotes.reset();
    FQuoteSurcharges.reset();
    FPartCatalogueFinishes.reset();
    FPartCatalogueCutouts.reset();
    FParts.reset();
    FPartOverrides.reset();
    FPartCatalogues.reset();
    FGlassCatalogues.reset();
    FGlassThicknesses.reset();
    FCustomReport.reset();
    // Freed last, since the tables above were bound to its adapter and may still use it while they
    // close.
    FDACloudService.reset();
}

TRemoteDataAdapter& TDAStorage::RemoteDataAdapter() const noexcept {
    return FDACloudService->RemoteDataAdapter;
}

void TDAStorage::SetCatalogueRebuilds(TDACatalogueRebuild APartMaster, TDACatalogueRebuild AFinishMaster) {
    // To take part in Initialise these must be set before it runs; setting them later runs nothing
    // by itself. An empty function switches its step off.
    FRebuildPartMaster = std::move(APartMaster);
    FRebuildFinishMaster = std::move(AFinishMaster);
}

void TDAStorage::ReloadPartMaster() {
    // Calling an empty std::function raises std::bad_function_call, so without a rebuild the
    // reload does nothing.
    if (FRebuildPartMaster)
        FRebuildPartMaster(*this);
}

void TDAStorage::ReloadPartCatalogueFinishMaster() {
    if (FRebuildFinishMaster)
        FRebuildFinishMaster(*this);
}

// Opens the tables one after another, and an error leaves at once: the tables before it stay open
// and the later ones are not reached.
void TDAStorage::Initialise(int AAccountId) {
    TLogMethod trace("Initialise");
    TkwProgressCounter& counter = ProgressCounter();
    // Takes one off the shared progress counter for each finished step. A full run calls it 23
    // times: seven single steps, fourteen in the loop, then the e-mail table and the briefcase
    // tables.
    auto done = [&counter] { counter.DecProgressCount(1); };
    Log().Info("DataAbstract.Open('GlassThicknesses'");
    // 1: every thickness of the service.
    FGlassThicknesses->Open();
    done();
    // 2: with the glass catalogue and its details.
    FGlassCatalogues->OpenForId("AccountId", AAccountId);
    done();
    // Asking the table for its parameter name keeps this in step with CreateParams, where that
    // parameter was made.
    FPartCatalogues->OpenForId(FPartCatalogues->AccountParam(), AAccountId);
    done();
    FParts->OpenForId(FParts->AccountParam(), AAccountId);
    // Runs once the parts are open, so the rebuild can read them. The overrides are opened only
    // afterwards, so it cannot count on their rows from this run.
    ReloadPartMaster();
    done();
    FPartOverrides->OpenForId(FPartOverrides->AccountParam(), AAccountId);
    done();
    FPartCatalogueCutouts->OpenForId(FPartCatalogueCutouts->AccountParam(), AAccountId);
    done();
    FPartCatalogueFinishes->OpenForId(FPartCatalogueFinishes->AccountParam(), AAccountId);
    // Follows the opening for the same reason, and comes before the step is counted, so the
    // progress includes the rebuild.
    ReloadPartCatalogueFinishMaster();
    done();
    // 8 to 21: each for the account.
    const std::pair<TDATable*, const char*> accountTables[] = {
        {FPartSeries.get(), FPartSeries->AccountParam()},
        {FPriceListRetail.get(), "AccountId"},
        {FPriceListCost.get(), "AccountId"},
        {FPartRetailPrices.get(), "AccountId"},
        {FPartCostPrices.get(), "AccountId"},
        {FPartSellPriceLists.get(), "AccountId"},
        {FPartCustomerPriceLists.get(), "AccountId"},
        {FGlassCostPrices.get(), "AccountId"},
        {FGlassRetailPrices.get(), "AccountId"},
        {FGlassSellPriceLists.get(), "AccountId"},
        {FGlassCustomerPriceLists.get(), "AccountId"},
        {FQuoteNotes.get(), FQuoteNotes->AccountParam()},
        {FQuoteSurcharges.get(), FQuoteSurcharges->AccountParam()},
        {FCustomReport.get(), FCustomReport->AccountParam()},
    };
    // The list holds plain pointers to tables the store owns. Those left out, such as
    // FContactPriceListCost and FPartSellPrices, are not opened by this loop.
    for (const auto& [table, accountParam] : accountTables) {
        // Also makes the account the table's master id, which a later SetMasterParam would write
        // again.
        table->OpenForId(accountParam, AAccountId);
        done();
    }
    // 22: no account has the id -1, so the table starts empty and takes new e-mails only.
    FEmail->OpenForId("AccountId", -1);
    done();
    LoadBriefcaseTables();
    done();
}

// --- The program's store ----------------------------------------------------------------------------

std::shared_ptr<IShowerDefaults> StorageShowerDefaults() {
    // Returns a shared copy, so a caller holding it keeps the defaults alive even after
    // FreeDAStorage. It is null when none were given.
    return ShowerDefaultsInstance();
}

void CreateDAStorage(std::shared_ptr<IShowerDefaults> AShowerDefaults) {
    // Set before the store is built, so that code running during construction can already ask for
    // them. A second call replaces the defaults but keeps the existing store.
    ShowerDefaultsInstance() = std::move(AShowerDefaults);
    // If the constructor raises, the holder stays null and a later call can try again.
    if (!StorageInstance())
        StorageInstance() = std::make_unique<TDAStorage>();
}

TDAStorage& DAStorage() {
    // Stops with a developer error when no store exists, so callers that may run before creation
    // or after freeing ask DAStorageExists first.
    if (!StorageInstance())
        RaiseDeveloperError("Database not initialised!");
    // The reference is good only until FreeDAStorage, so it is better fetched anew than kept.
    return *StorageInstance();
}

bool DAStorageExists() noexcept {
    return StorageInstance() != nullptr;
}

void FreeDAStorage() {
    // Only the store's own share of the defaults is dropped, and this happens before the store
    // goes, so code running in its destructor finds none.
    ShowerDefaultsInstance().reset();
    if (StorageInstance()) {
        // Callers see no store while it is being freed.
        std::unique_ptr<TDAStorage> storage = std::move(StorageInstance());
        // Moving out left the shared holder null, so DAStorageExists already answers false while
        // this destructor runs. A second FreeDAStorage finds nothing to free.
        storage.reset();
    }
}

} // namespace vardell
