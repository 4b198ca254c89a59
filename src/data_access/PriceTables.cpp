// The price tables: their parameters and rules.

#include "data_access/PriceTables.h"

#include "data_access/Storage.h"

#include "core/Raise.h"

#include <cmath>
#include <string>

namespace vardell {

namespace {

// The price rows' key fields, in the order of TPriceKey.
constexpr const char* cPriceKeyFields[5] = {"ContactId", "DataID", "DataTypeId", "Data2ID", "Data2TypeId"};
// Position of "ContactId" in cPriceKeyFields, in TPriceKey::Values and as a bit in
// TPriceKey::Nulls. GetPrice fills the other slots by the literal positions 1 to 4, so reordering
// the field list means changing both places.
constexpr int cContactSlot = 0;

// A key value as an integer key: nothing for a value no integer key can equal (a text, a
// Boolean, a fraction). A whole float equals the integer of its value, as a locate finds it.
bool CellKey(const TDACellView& ACell, std::int64_t& AValue, bool& AIsNull) {
    AIsNull = false;
    switch (ACell.Kind) {
    case TDAValueKind::Null:
        AIsNull = true;
        // Key equality compares Values as well as Nulls, so a null slot must hold the same number
        // everywhere. VariantKey and the contact slot use 0 too.
        AValue = 0;
        return true;
    case TDAValueKind::Integer:
        AValue = ACell.Integer;
        return true;
    case TDAValueKind::Float:
        // The finite test drops NaN and infinities, and the bound keeps the value below 2^63
        // (about 9.22e18), so the cast below is defined. 12.0 becomes key 12, while 12.5 gives no
        // key.
        if (std::isfinite(ACell.Float) && std::trunc(ACell.Float) == ACell.Float &&
            std::fabs(ACell.Float) < 9.0e18) {
            AValue = static_cast<std::int64_t>(ACell.Float);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// A looked-up key as an integer key: Null, an integer, or a text that reads as one.
bool VariantKey(const TVariant& AKey, std::int64_t& AValue, bool& AIsNull) {
    AIsNull = AKey.IsNull();
    // Set before the null return, so a Null key carries the same 0 that CellKey stores for a null
    // field.
    AValue = 0;
    if (AIsNull)
        return true;
    const std::optional<std::int64_t> value = AKey.AsOptionalInteger();
    // AIsNull is false here, so callers must test the result and not the null flag. GetPrice
    // answers 0 when this happens for an item key, but goes on to the item price when it happens
    // for the contact.
    if (!value)
        return false;
    AValue = *value;
    return true;
}

} // namespace

std::string TDBPriceListBase::GetBusinessRulesID() const {
    return RID_ContactPriceList;
}

IDAPriceList& TDBPriceListBase::Current() {
    return TypedRow<IDAPriceList>();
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
    // Keeps the two parameters of the base and adds a third. TDBPriceListSell leaves the base call
    // out and so does not add "PriceListTypeId".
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

// The values go in while the table is closed, so that Open runs with them. They are written again
// afterwards, so the parameters hold this account and kind whatever opening did to them.
void TDBPriceListSell::SetParamsAndOpen(int AAccountId, int ACatalogueTypeId) {
    if (Active())
        Close();
    Params().ParamByName("AccountId").Value = TDAValue::Integer(AAccountId);
    Params().ParamByName("CatalogueTypeId").Value = TDAValue::Integer(ACatalogueTypeId);
    Open();
    Params().ParamByName("AccountId").Value = TDAValue::Integer(AAccountId);
    Params().ParamByName("CatalogueTypeId").Value = TDAValue::Integer(ACatalogueTypeId);
}

// Reopens the table on each call, so the answer comes from newly opened rows and not from those
// loaded earlier. The current row moves: it ends on the assignment found, or past the last row
// when there is none.
bool TDBPriceListSell::CustomerExists(int AAccountId, int ACatalogueTypeId, int AContactId, int AExceptId) {
    SetParamsAndOpen(AAccountId, ACatalogueTypeId);
    // The filter stays on afterwards: the table shows that customer's assignments.
    SetFilter("ContactId = " + std::to_string(AContactId));
    SetFiltered(true);
    const int idField = FieldIndex("Id");
    for (First(); !Eof(); Next()) {
        const TDAValue& id = FieldValue(idField);
        // A row without an Id cannot be the one being edited, so it counts as another assignment.
        // With AExceptId 7, a lone row 7 gives false, while rows 7 and 9 give true.
        if (AExceptId == 0 || id.IsNull() || id.AsInteger() != AExceptId)
            return true;
    }
    return false;
}

std::string TDBContactPriceListBase::GetBusinessRulesID() const {
    return RID_ContactPriceList;
}

IDAContactPriceList& TDBContactPriceListBase::Current() {
    return TypedRow<IDAContactPriceList>();
}

void TDBContactPriceListCost::CreateParams() {
    AddIntegerParam("AccountId");
    AddIntegerParam("ContactId");
}

void TDBContactPriceListCost::SetParams(int AAccountId, int AContactId) {
    Params().ParamByName("AccountId").Value = TDAValue::Integer(AAccountId);
    Params().ParamByName("ContactId").Value = TDAValue::Integer(AContactId);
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
    return TypedRow<IDAPriceListPrice>();
}

std::size_t TDBPriceListPriceBase::TPriceKeyHash::operator()(const TPriceKey& AKey) const {
    // Seeding with the null bits sets a null field apart from a real 0, which have the same number
    // in Values. Each step depends on the hash so far, so the same numbers in other slots normally
    // hash differently. The arithmetic is unsigned and may wrap.
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ AKey.Nulls;
    for (const std::int64_t value : AKey.Values) {
        hash ^= static_cast<std::uint64_t>(value) + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
        hash *= 0xFF51AFD7ED558CCDULL;
    }
    // Folds the high half into the low half, so the high bits still count where size_t is narrower
    // or the map uses only the low bits.
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

void TDBPriceListPriceBase::EnsurePriceIndex() {
    // Both conditions are needed: a version number alone could equal the initial 0 before anything
    // was built.
    if (FIndexed && FIndexedVersion == RowsVersion())
        return;
    // Cleared first and set again only as the last step. If anything raises in between, the
    // half-filled maps stay marked as not built and the next look-up starts over.
    FIndexed = false;
    FContactPrices.clear();
    FItemPrices.clear();
    int fields[5];
    for (int i = 0; i < 5; ++i)
        fields[i] = FieldIndex(cPriceKeyFields[i]);
    const int priceField = FieldIndex("PriceValue");
    const TDATableData data = ToData();
    // A row adds at most one entry to each map, so this size avoids rehashing during the build.
    FContactPrices.reserve(data.Rows.size());
    FItemPrices.reserve(data.Rows.size());
    for (const TDARowList::TRowRef row : data.Rows) {
        TPriceKey key;
        bool usable = true;
        for (int i = 0; i < 5 && usable; ++i) {
            bool isNull = false;
            usable = CellKey(row.Cell(static_cast<size_t>(fields[i])), key.Values[i], isNull);
            // For example, a null "Data2ID" (i = 3) sets the bit of value 8.
            if (isNull)
                key.Nulls |= static_cast<std::uint8_t>(1U << i);
        }
        if (!usable)
            continue; // no looked-up key can equal this row's
        const TDACellView price = row.Cell(static_cast<size_t>(priceField));
        TPriceEntry entry;
        // A null or text price is stored as 0 and still takes its key. A contact's row without a
        // price therefore answers 0 and does not fall back to the item price.
        entry.Value = price.Kind == TDAValueKind::Float     ? price.Float
                      : price.Kind == TDAValueKind::Integer ? static_cast<double>(price.Integer)
                                                            : 0.0;
        // A value that Currency rejects must not stop the build, or one bad row would block every
        // look-up in the table. PriceOf raises it when that row is asked for.
        try {
            entry.Price = Currency(entry.Value);
        } catch (...) {
            entry.IsAmount = false;
        }
        // The first row of a key wins, as a locate in table order finds it.
        if ((key.Nulls & (1U << cContactSlot)) == 0)
            FContactPrices.emplace(key, entry);
        // The same key is reused for the item index with the contact blanked out, so rows of all
        // contacts compete for one entry. If contact 5 at 10.00 comes before a row without contact
        // at 8.00, contact 6 and a look-up without contact both get 10.00: table order decides,
        // not the null contact.
        key.Values[cContactSlot] = 0;
        key.Nulls |= 1U << cContactSlot;
        FItemPrices.emplace(key, entry);
    }
    FIndexedVersion = RowsVersion();
    FIndexed = true;
}

Currency TDBPriceListPriceBase::PriceOf(const TPriceEntry& AEntry) {
    // Converting the kept value again repeats the failure met during the build, this time for the
    // caller of the look-up.
    return AEntry.IsAmount ? AEntry.Price : Currency(AEntry.Value);
}

Currency TDBPriceListPriceBase::GetPrice(int ADataId, int ADataTypeId, const TVariant& AData2Id,
                                         const TVariant& AData2TypeId, const TVariant& AContactId) {
    if (!Active())
        return Currency();
    // Must come before any find, since the rows may have changed since the last look-up.
    EnsurePriceIndex();
    TPriceKey key;
    key.Values[1] = ADataId;
    key.Values[2] = ADataTypeId;
    bool isNull = false;
    if (!VariantKey(AData2Id, key.Values[3], isNull))
        return Currency();
    if (isNull)
        key.Nulls |= 1U << 3;
    if (!VariantKey(AData2TypeId, key.Values[4], isNull))
        return Currency();
    if (isNull)
        key.Nulls |= 1U << 4;
    // A contact that is Null or does not read as an integer skips this step and is no error; the
    // item price below still applies.
    if (!AContactId.IsNull() && VariantKey(AContactId, key.Values[cContactSlot], isNull)) {
        if (auto found = FContactPrices.find(key); found != FContactPrices.end())
            return PriceOf(found->second);
    }
    // Overwrites whatever the contact attempt left, to match the form stored in FItemPrices. With
    // both second keys Null, the bits are 1 + 8 + 16 = 25.
    key.Values[cContactSlot] = 0;
    key.Nulls |= 1U << cContactSlot;
    if (auto found = FItemPrices.find(key); found != FItemPrices.end())
        return PriceOf(found->second);
    return Currency();
}

int TDBPriceListPriceBase::GetId() {
    // Tested first because past the last row there is no current row to read an Id from.
    if (Eof())
        return 0;
    const TDAValue& id = FieldByName("Id");
    return id.IsNull() ? 0 : static_cast<int>(id.AsInteger());
}

void TDBPriceListPriceBase::CreateParams() {
    AddIntegerParam("AccountId");
}

// Replaces the base's "AccountId" parameter instead of adding to it.
void TDBGlassCatalogueSellPricing::CreateParams() {
    AddIntegerParam("PriceListId");
}

void TDBPartCatalogueSellPricing::CreateParams() {
    AddIntegerParam("PriceListId");
}

namespace {

// Reopens a customer price table for that list and customer.
void OpenCustomerPrices(TDBPriceListPriceBase& ATable, int APriceListId, int AContactId) {
    if (ATable.Active())
        ATable.Close();
    auto setParams = [&] {
        ATable.Params().ParamByName("PriceListId").Value = TDAValue::Integer(APriceListId);
        ATable.Params().ParamByName("ContactId").Value = TDAValue::Integer(AContactId);
    };
    setParams();
    ATable.Open();
    setParams();
}

} // namespace

void TDBGlassCatalogueCustomerPricing::CreateParams() {
    AddIntegerParam("ContactId");
    AddIntegerParam("PriceListId");
}

void TDBGlassCatalogueCustomerPricing::SetParamsAndOpen(int APriceListId, int AContactId) {
    OpenCustomerPrices(*this, APriceListId, AContactId);
}

void TDBPartCatalogueCustomerPricing::CreateParams() {
    AddIntegerParam("ContactId");
    AddIntegerParam("PriceListId");
}

void TDBPartCatalogueCustomerPricing::SetParamsAndOpen(int APriceListId, int AContactId) {
    OpenCustomerPrices(*this, APriceListId, AContactId);
}

// --- The prices of one job -------------------------------------------------------------------------

TDAJobPrices::TDAJobPrices(TDBPriceListPriceBase* AGlassCost, TDBPriceListPriceBase* AGlassSell,
                           TDBPriceListPriceBase* APartCost, TDBPriceListPriceBase* APartSell,
                           std::vector<std::unique_ptr<TDBPriceListPriceBase>> AOwnCopies,
                           TVariant AGlassSellContactId, TVariant APartSellContactId)
    : FGlassCost(AGlassCost)
    , FGlassSell(AGlassSell)
    , FPartCost(APartCost)
    , FPartSell(APartSell)
    , FOwnCopies(std::move(AOwnCopies))
    , FGlassSellContactId(std::move(AGlassSellContactId))
    , FPartSellContactId(std::move(APartSellContactId)) {
    // Table dereferences these pointers without a check, so a missing one has to be refused here.
    // The pointers may refer to tables held in FOwnCopies: moving the vector leaves them valid,
    // because the tables themselves stay where they are on the heap.
    if (!FGlassCost || !FGlassSell || !FPartCost || !FPartSell)
        RaiseDeveloperError("A job's prices need all four price tables");
}

TDBPriceListPriceBase& TDAJobPrices::Table(TDAJobPriceTable ATable) const noexcept {
    switch (ATable) {
    case TDAJobPriceTable::GlassCost:
        return *FGlassCost;
    case TDAJobPriceTable::GlassSell:
        return *FGlassSell;
    case TDAJobPriceTable::PartCost:
        return *FPartCost;
    case TDAJobPriceTable::PartSell:
        // Leaves the switch for the return at the end, so every path returns a table; a value
        // outside the enumeration would also get the part sell table.
        break;
    }
    return *FPartSell;
}

Currency TDAJobPrices::GetPrice(TDAJobPriceTable ATable, int ADataId, int ADataTypeId,
                                std::optional<int> AData2Id, std::optional<int> AData2TypeId,
                                std::optional<int> AContactId) const {
    // The contact is used as passed: the job's own sell contacts are not filled in, so a caller
    // wanting customer prices must hand over GlassSellContactId or PartSellContactId. Although
    // this method is const, the look-up may rebuild the table's index.
    return Table(ATable).GetPrice(ADataId, ADataTypeId, TVariant(AData2Id), TVariant(AData2TypeId),
                                  TVariant(AContactId));
}

namespace {

// Gives the held contact in the form GetPrice takes; one that yields no integer becomes nullopt.
std::optional<int> ContactOf(const TVariant& AContactId) {
    const std::optional<std::int64_t> id = AContactId.AsOptionalInteger();
    if (!id)
        return std::nullopt;
    return static_cast<int>(*id);
}

} // namespace

std::optional<int> TDAJobPrices::GlassSellContactId() const {
    return ContactOf(FGlassSellContactId);
}

std::optional<int> TDAJobPrices::PartSellContactId() const {
    return ContactOf(FPartSellContactId);
}

} // namespace vardell
