// The price tables: their parameters and rules.

#include "data_access/PriceTables.h"

#include "data_access/Storage.h"

#include "core/Raise.h"

namespace vardell {

namespace {

template <class TRow>
TRow& PriceRowOf(TDATable& ATable) {
    auto* row = dynamic_cast<TRow*>(ATable.BusinessRules());
    if (row == nullptr)
        RaiseDeveloperError("The rules of table '" + ATable.LogicalName() + "' give no typed row");
    return *row;
}

} // namespace

std::string TDBPriceListBase::GetBusinessRulesID() const {
    return RID_ContactPriceList;
}

IDAPriceList& TDBPriceListBase::Current() {
    return PriceRowOf<IDAPriceList>(*this);
}

void TDBPriceListBase::CreateParams() {
    AddIntegerParam("AccountId");
    AddIntegerParam("PriceListTypeId");
}

std::string TDBPriceListRetail::GetBusinessRulesID() const {
    return RID_BizPriceListRetail;
}

std::string TDBPriceListCost::GetBusinessRulesID() const {
    return RID_BizPriceListCost;
}

std::string TDBPriceListCustomerGlass::GetBusinessRulesID() const {
    return RID_BizGlassCataloguePriceListSell;
}

void TDBPriceListCustomerGlass::CreateParams() {
    TDBPriceListBase::CreateParams();
    AddIntegerParam("CatalogueTypeId");
}

std::string TDBPriceListCustomerPart::GetBusinessRulesID() const {
    return RID_BizPartCataloguePriceListSell;
}

void TDBPriceListCustomerPart::CreateParams() {
    TDBPriceListBase::CreateParams();
    AddIntegerParam("CatalogueTypeId");
}

void TDBPriceListSell::CreateParams() {
    AddIntegerParam("AccountId");
    AddIntegerParam("CatalogueTypeId");
}

std::string TDBContactPriceListBase::GetBusinessRulesID() const {
    return RID_ContactPriceList;
}

IDAContactPriceList& TDBContactPriceListBase::Current() {
    return PriceRowOf<IDAContactPriceList>(*this);
}

void TDBContactPriceListCost::CreateParams() {
    AddIntegerParam("AccountId");
    AddIntegerParam("ContactId");
}

std::string TDBGlassCatalogueCustomerPriceLists::GetBusinessRulesID() const {
    return RID_BizGlassCatalogueCustomerPriceLists;
}

void TDBGlassCatalogueCustomerPriceLists::CreateParams() {
    AddIntegerParam("AccountId");
    AddIntegerParam("CatalogueTypeId");
}

std::string TDBPartCatalogueCustomerPriceLists::GetBusinessRulesID() const {
    return RID_BizPartCatalogueCustomerPriceLists;
}

void TDBPartCatalogueCustomerPriceLists::CreateParams() {
    AddIntegerParam("AccountId");
    AddIntegerParam("CatalogueTypeId");
}

std::string TDBPriceListPriceBase::GetBusinessRulesID() const {
    return RID_PriceListPrice;
}

IDAPriceListPrice& TDBPriceListPriceBase::Current() {
    return PriceRowOf<IDAPriceListPrice>(*this);
}

void TDBPriceListPriceBase::CreateParams() {
    AddIntegerParam("AccountId");
}

void TDBGlassCatalogueSellPricing::CreateParams() {
    AddIntegerParam("PriceListId");
}

void TDBPartCatalogueSellPricing::CreateParams() {
    AddIntegerParam("PriceListId");
}

void TDBGlassCatalogueCustomerPricing::CreateParams() {
    AddIntegerParam("ContactId");
    AddIntegerParam("PriceListId");
}

void TDBPartCatalogueCustomerPricing::CreateParams() {
    AddIntegerParam("ContactId");
    AddIntegerParam("PriceListId");
}

} // namespace vardell
