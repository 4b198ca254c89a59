// The business rules of the table store's tables.

#include "data_access/TableRules.h"

#include "data_access/DATypedRows.h"
#include "data_access/Storage.h"

#include "core/DateTime.h"
#include "core/Raise.h"
#include "core/SystemUtils.h"
#include "core/Types.h"

namespace vardell {

namespace {

template <class TRules>
void Register(const char* AId) {
    RegisterDataTableRules(AId, [](TMemDataTable& ATable) { return std::make_unique<TRules>(ATable); });
}

// The store's table class of a rules object's table.
template <class TTable>
TTable& TableOf(TDataTableRules& ARules) {
    auto* table = dynamic_cast<TTable*>(&ARules.Table());
    if (table == nullptr)
        RaiseDeveloperError("The rules of '" + ARules.Table().LogicalName() + "' are attached to another table");
    return *table;
}

} // namespace

// --- Glass catalogue --------------------------------------------------------------------------------

void TBizAccountGlassCatalogueRules::AfterOpen() {
    auto& table = TableOf<TDBAccountGlassCatalogue>(*this);
    table.Catalogue().OpenMasterSource(table.DataSource());
}

void TBizGlassCatalogueRules::AfterOpen() {
    auto& table = TableOf<TDBGlassCatalogue>(*this);
    table.Types().OpenMasterSource(table.DataSource());
    table.TypesCategorys().OpenMasterSource(table.DataSource());
    table.Products().OpenMasterSource(table.DataSource());
    table.EdgeFinishTypes().OpenMasterSource(table.DataSource());
    table.Treatments().OpenMasterSource(table.DataSource());
}

// --- E-mail -------------------------------------------------------------------------------------------

void TBizEmailRules::AfterOpen() {
    auto& table = TableOf<TDBEmail>(*this);
    table.Attachment().OpenMasterSource(table.DataSource());
}

// --- Images -------------------------------------------------------------------------------------------

void TBizImageRules::BeforeOpen() {
    TDAParams& params = Table().Params();
    params.ParamByName("MasterDataType").Value = TDAValue::Integer(static_cast<int>(TDBTable::dtPartMaster));
    params.ParamByName("ImageType").Value = TDAValue::Integer(FImageType);
    params.ParamByName("DateModifiedUtcBias").Value = TDAValue::Integer(LocalTimeZoneBias());
}

void TBizImageRules::AfterInsert() {
    SetMasterDataTypeValue(static_cast<int>(TDBTable::dtPartMaster));
    SetImageTypeValue(FImageType);
}

void TBizImageRules::BeforePost() {
    TImageDataTableRules::BeforePost();
    SetMasterDataIdValue(DAStorage().Parts().Current().GetIdValue());
    SetDateModifiedUtcBiasValue(LocalTimeZoneBias());
    SetDateModifiedValue(Now());
}

void RegisterStorageDataTableRules() {
    Register<TBizAccountGlassCatalogueRules>(RID_BizAccountGlassCatalogue);
    Register<TAccountPartMasterDataTableRules>(RID_BizAccountPartMaster);
    Register<TCustomReportDataTableRules>(RID_BizCustomReport);
    Register<TBizEmailRules>(RID_BizEmail);
    Register<TBizGlassCatalogueRules>(RID_BizGlassCatalogue);
    Register<TGlassEdgeFinishTypeDataTableRules>(RID_BizGlassEdgeFinishType);
    Register<TGlassProductDataTableRules>(RID_BizGlassProduct);
    Register<TGlassThicknessDataTableRules>(RID_BizGlassThickness);
    Register<TGlassTreatmentDataTableRules>(RID_BizGlassTreatment);
    Register<TGlassTypeDataTableRules>(RID_BizGlassType);
    Register<TBizImagePictureRules>(RID_BizImagePicture);
    Register<TBizImageDrawingRules>(RID_BizImageDrawing);
    Register<TBizImageTechnicalRules>(RID_BizImageTechnical);
    Register<TPartCatalogueDataTableRules>(RID_BizPartCatalogue);
    Register<TPartCatalogueCutoutDataTableRules>(RID_BizPartCatalogueCutout);
    Register<TPartCatalogueFinishDataTableRules>(RID_BizPartCatalolgueFinish);
    Register<TPartMasterDataTableRules>(RID_BizPartMaster);
    Register<TPartSeriesDataTableRules>(RID_BizPartSeries);
    Register<TPriceListDataTableRules>(RID_BizPriceListRetail);
    Register<TPriceListDataTableRules>(RID_BizPriceListCost);
    Register<TPriceListDataTableRules>(RID_BizPartCataloguePriceListSell);
    Register<TPriceListDataTableRules>(RID_BizGlassCataloguePriceListSell);
    Register<TContactPriceListDataTableRules>(RID_BizPartCatalogueCustomerPriceLists);
    Register<TContactPriceListDataTableRules>(RID_BizGlassCatalogueCustomerPriceLists);
    Register<TQuoteNotesDataTableRules>(RID_BizQuoteNotes);
}

} // namespace vardell
