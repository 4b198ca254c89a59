/*
 * Describes, as constant data, the tables the server offers: for each, a row shape, the field
 * values fixed for it, the parameters it takes and, for some, fields that come from elsewhere.
 * Unique indexes and references between tables are listed beside them by name. Each list is built
 * once, on the first call of its accessor, and is then handed out by const reference, so the Find
 * functions can return pointers into it. Table and parameter look-ups answer null for an unknown
 * name and leave the reaction to the caller, while building the table list or a row treats an
 * unknown shape or field name as a developer error. MakeShapeRow uses the same list to lay out a
 * row by field names.
 */
#include "server/ServerTables.h"

#include "core/Raise.h"
#include "core/Types.h"

namespace vardell {

namespace {

// Resolves a shape name while the table list is being built. The list is made in one go, so a
// single misspelt shape name shows at the first use of ServerTables, whichever table was asked
// for. The tables keep the pointer itself, so the shape must live as long as they do, which is
// until the process ends.
const TDAShape* Shape(const char* AName) {
    const TDAShape* shape = FindDAShape(AName);
    if (shape == nullptr)
        RaiseDeveloperError(std::string("No row shape named ") + AName);
    return shape;
}

// Short forms of the two parameter kinds that the helpers below fill in.
constexpr TServerParamKind cAccount = TServerParamKind::Account;
constexpr TServerParamKind cEqual = TServerParamKind::Equal;

// The third member stays null here, as it does for the date and search text parameters; only
// EqualParam fills it. The callers below all take the default name.
TServerParam AccountParam(const char* AName = "AccountId") {
    return {AName, cAccount, nullptr};
}

// The one name goes in twice, as the parameter's name and as the third member, so a parameter made
// here cannot have a name that differs from that member. EqualParam("GlassCatalogueId") gives
// {"GlassCatalogueId", Equal, "GlassCatalogueId"}.
TServerParam EqualParam(const char* AName) {
    return {AName, cEqual, AName};
}

// Shared by the three image tables, which differ only in their name and their fixed ImageType (1,
// 2 or 3). ImageType is a parameter as well, so it appears in both the Fixed and the Params of
// each of them. A parameter added here reaches all three.
std::vector<TServerParam> ImageParams() {
    return {AccountParam(),
            EqualParam("MasterDataType"),
            EqualParam("ImageType"),
            {"DateModifiedUtcBias", TServerParamKind::DateBias, nullptr},
            {"LastDateModified", TServerParamKind::LastDateModified, nullptr}};
}

// Several tables may share one shape and differ in their fixed values. Over PriceListPrice, for
// example, GlassCatlogueCostPricing fixes CatalogueTypeId 1 and PriceListTypeId 2, while
// PartCatlogueRetailPricing fixes 2 and 1. FindServerTable matches the names given here, so
// changing the spelling of one changes which requests find it.
std::vector<TServerTable> MakeServerTables() {
    // Parameter lists that several tables have in common; a change to one changes every table that
    // names it.
    const std::vector<TServerParam> byAccount = {AccountParam()};
    const std::vector<TServerParam> byGlassCatalogue = {EqualParam("GlassCatalogueId")};
    // Most entries are positional: name, shape, fixed values, parameters, two flags, a second
    // shape, then the fields with a source of their own. A member added to TServerTable anywhere
    // but at its end would shift the later values of these entries. Members left out take their
    // defaults, and entries that need just one later member name it instead of spelling out those
    // before it.
    std::vector<TServerTable> tables = {
        {"GlassThickness", Shape("GlassThickness"), {}, {}, true, true},
        {"AccountGlassCatalogue", Shape("AccountGlassCatalogue"), {}, byAccount},
        {"GlassCatalogue", Shape("GlassCatalogue"), {}, {EqualParam("Id")}},
        {"GlassType", Shape("GlassType"), {}, byGlassCatalogue},
        {"GlassTypeCategoryLookup", Shape("GlassTypeCategoryLookup"), {}, byGlassCatalogue},
        {"GlassProduct", Shape("GlassProduct"), {}, byGlassCatalogue},
        {"GlassEdgeFinishType", Shape("GlassEdgeFinishType"), {}, byGlassCatalogue},
        {"GlassTreatment", Shape("GlassTreatment"), {}, byGlassCatalogue},
        {"PartCatalogue", Shape("PartCatalogue"), {}, byAccount},
        // A part's account texts are the account's override row of the part.
        {"PartMaster",
         Shape("PartMaster"),
         {},
         {AccountParam(), {"SearchText", TServerParamKind::SearchText, nullptr}},
         false,
         false,
         nullptr,
         {{"AccountProperties", TServerFieldKind::Lookup, 0, "AccountPartMaster", "Properties",
           "PartMasterId", "Id"},
          {"AccountNotes", TServerFieldKind::Lookup, 0, "AccountPartMaster", "Notes", "PartMasterId", "Id"}}},
        {"AccountPartMaster", Shape("AccountPartMaster"), {}, byAccount},
        {"PartCatalogueCutout", Shape("PartCatalogueCutout"), {}, byAccount},
        {"PartCatalogueFinish", Shape("PartCatalogueFinish"), {}, byAccount},
        {"PartSeries", Shape("PartSeries"), {}, byAccount},
        // The account's e-mails are its administrators' to read; every user sends them.
        {.Name = "Email",
         .Shape = Shape("Email"),
         .Fixed = {},
         .Params = {AccountParam(), {"DateUtcBias", TServerParamKind::DateBias, nullptr}},
         .AdminReads = true},
        {.Name = "EmailAttachment",
         .Shape = Shape("EmailAttachment"),
         .Fixed = {},
         .Params = {EqualParam("EmailId")},
         .AdminReads = true},
        {"ContactPriceListCost",
         Shape("ContactPriceList"),
         {{"PriceListTypeId", 2}},
         {AccountParam(), EqualParam("ContactId")}},
        // One sell-list row per customer assignment of the catalogue type, so that a
        // customer's assignments can be counted: the assignment's id and customer, and the
        // name of the price list it names.
        {"ContactSellPriceList",
         Shape("PriceList"),
         {},
         {AccountParam(), EqualParam("CatalogueTypeId")},
         false,
         true,
         Shape("ContactPriceList"),
         {{"AccountId", TServerFieldKind::Account},
          {"PriceListTypeId", TServerFieldKind::Value, 3},
          {"ListName", TServerFieldKind::Lookup, 0, "PriceList", "ListName", "Id", "PriceListId"}}},
        {"PriceListRetail",
         Shape("PriceList"),
         {{"PriceListTypeId", 1}},
         {AccountParam(), EqualParam("PriceListTypeId")}},
        {"PriceListCost",
         Shape("PriceList"),
         {{"PriceListTypeId", 2}},
         {AccountParam(), EqualParam("PriceListTypeId")}},
        {"GlassCatlogueCostPricing",
         Shape("PriceListPrice"),
         {{"CatalogueTypeId", 1}, {"PriceListTypeId", 2}},
         byAccount},
        {"GlassCatlogueRetailPricing",
         Shape("PriceListPrice"),
         {{"CatalogueTypeId", 1}, {"PriceListTypeId", 1}},
         byAccount},
        {"PartCatlogueCostPricing",
         Shape("PriceListPrice"),
         {{"CatalogueTypeId", 2}, {"PriceListTypeId", 2}},
         byAccount},
        {"PartCatlogueRetailPricing",
         Shape("PriceListPrice"),
         {{"CatalogueTypeId", 2}, {"PriceListTypeId", 1}},
         byAccount},
        {"PriceListPriceSell",
         Shape("PriceListPrice"),
         {{"PriceListTypeId", 3}},
         {EqualParam("PriceListId")}},
        {"GlassCatalogueCustomerPricing",
         Shape("PriceListPrice"),
         {{"CatalogueTypeId", 1}},
         {EqualParam("ContactId"), EqualParam("PriceListId")}},
        {"PartCatalogueCustomerPricing",
         Shape("PriceListPrice"),
         {{"CatalogueTypeId", 2}},
         {EqualParam("ContactId"), EqualParam("PriceListId")}},
        {"GlassCatalogueCustomerSellPriceLists",
         Shape("PriceList"),
         {{"PriceListTypeId", 3}, {"CatalogueTypeId", 1}},
         {AccountParam(), EqualParam("PriceListTypeId"), EqualParam("CatalogueTypeId")}},
        {"PartCatalogueCustomerSellPriceLists",
         Shape("PriceList"),
         {{"PriceListTypeId", 3}, {"CatalogueTypeId", 2}},
         {AccountParam(), EqualParam("PriceListTypeId"), EqualParam("CatalogueTypeId")}},
        {"GlassCatalogueCustomerPriceLists",
         Shape("ContactPriceList"),
         {{"CatalogueTypeId", 1}},
         {AccountParam(), EqualParam("CatalogueTypeId")}},
        {"PartCatalogueCustomerPriceLists",
         Shape("ContactPriceList"),
         {{"CatalogueTypeId", 2}},
         {AccountParam(), EqualParam("CatalogueTypeId")}},
        {.Name = "QuoteNotes",
         .Shape = Shape("QuoteNotes"),
         .Fixed = {},
         .Params = byAccount,
         .AdminWrites = true},
        // The surcharge parts every quote of the account gets.
        {.Name = "QuoteSurcharge",
         .Shape = Shape("QuoteSurcharge"),
         .Fixed = {},
         .Params = byAccount,
         .AdminWrites = true,
         .PartOfType = {"PartMasterId", static_cast<int64_t>(TPartType::ptSurcharge),
                        "A quote surcharge must name a surcharge part of the account's part catalogues."}},
        {"QuoteSurchargeMasterAccount", Shape("QuoteSurchargeMasterAccount"), {}, byAccount},
        {"CustomReport", Shape("CustomReport"), {}, byAccount},
        {"ImagePicture", Shape("Image"), {{"ImageType", 1}}, ImageParams()},
        {"ImageDrawing", Shape("Image"), {{"ImageType", 2}}, ImageParams()},
        {"ImageTechnical", Shape("Image"), {{"ImageType", 3}}, ImageParams()},
    };
    return tables;
}

} // namespace

// The function-local static is built on the first call, and the language makes simultaneous first
// calls wait for that one build. Nothing changes the vector afterwards, so pointers to its
// elements stay good and it can be read from several threads without a lock.
const std::vector<TServerTable>& ServerTables() {
    static const std::vector<TServerTable> tables = MakeServerTables();
    return tables;
}

// Goes through the list in order and returns the first match, so a second table of the same name
// would never be found. The result points into the static list: the caller must not free it and
// may keep it.
const TServerTable* FindServerTable(std::string_view AName) {
    for (const TServerTable& table : ServerTables())
        if (SameDAName(table.Name, AName))
            return &table;
    return nullptr;
}

// Works as FindServerTable does, within the parameters of one table. The pointer is into
// ATable.Params, so it lasts only as long as ATable; with a table from ServerTables that is the
// whole run.
const TServerParam* FindServerParam(const TServerTable& ATable, std::string_view AName) {
    for (const TServerParam& param : ATable.Params)
        if (SameDAName(param.Name, AName))
            return &param;
    return nullptr;
}

// Null is an ordinary answer here: it means that the table has no entry for the field in Fields,
// as with most tables, whose Fields is empty. For PartMaster, "AccountNotes" gives its Lookup
// entry and "ItemCode" gives null. The text must be equal exactly, whereas the table and parameter
// look-ups compare through SameDAName.
const TServerField* FindServerField(const TServerTable& ATable, std::string_view AField) {
    for (const TServerField& field : ATable.Fields)
        if (AField == field.Field)
            return &field;
    return nullptr;
}

// Each entry gives the index's name, its table and the fields that are unique together, not one by
// one. With {"PartCatalogueId", "ItemCode"}, item code "A1" may stand in catalogues 5 and 6, but
// not twice in catalogue 5. The list also covers tables that ServerTables does not have, such as
// User and Account.
const std::vector<TServerUniqueIndex>& ServerUniqueIndexes() {
    static const std::vector<TServerUniqueIndex> indexes = {
        {"IDX_Account_Description", "Account", {"Description"}},
        {"IDX_User_Email", "User", {"Email"}},
        {"IDX_User_UserName", "User", {"UserName"}},
        {"IDX_PartCatalogueCutout_Description", "PartCatalogueCutout", {"PartCatalogueId", "Description"}},
        {"IDX_PartCatalogueFinish_PartCatalogue", "PartCatalogueFinish", {"PartCatalogueId", "FinishCode"}},
        {"IDX_PartMaster_CatalogueItemCode", "PartMaster", {"PartCatalogueId", "ItemCode"}},
        {"IDX_GlassEdgeFinishType_Description", "GlassEdgeFinishType", {"GlassCatalogueId", "Description"}},
        {"IDX_GlassProduct_Catalogue",
         "GlassProduct",
         {"GlassCatalogueId", "GlassTypeId", "GlassThicknessId"}},
        {"IDX_GlassProduct_ItemCode", "GlassProduct", {"GlassCatalogueId", "ItemCode"}},
        {"IDX_GlassTreatment_Description", "GlassTreatment", {"GlassCatalogueId", "Description"}},
        {"IDX_GlassType_Id_Description", "GlassType", {"GlassCatalogueId", "Description"}},
        {"IDX_ContactPriceList_ContactId_PriceListId", "ContactPriceList", {"ContactId", "PriceListId"}},
    };
    return indexes;
}

// Each entry gives the reference's name, the table and field that hold it, and the table it points
// to. The closing flag belongs to the reference and not to the table: GlassProduct has it false
// for GlassTypeId but leaves it at its default for GlassCatalogueId.
const std::vector<TServerReference>& ServerReferences() {
    static const std::vector<TServerReference> references = {
        {"FK_PartMaster_PartCatalogueId_PartCatalogue", "PartMaster", "PartCatalogueId", "PartCatalogue"},
        {"FK_PartCatalogueCutout_PartCatalogueId_PartCatalogue", "PartCatalogueCutout", "PartCatalogueId",
         "PartCatalogue"},
        {"FK_PartCatalogueFinish_PartCatalogueId_PartCatalogue", "PartCatalogueFinish", "PartCatalogueId",
         "PartCatalogue"},
        {"FK_AccountPartMaster_PartMasterId_PartMaster", "AccountPartMaster", "PartMasterId", "PartMaster"},
        {"FK_EmailAttachment_EmailId_Email", "EmailAttachment", "EmailId", "Email"},
        {"FK_GlassType_GlassCatalogueId_GlassCatalogue", "GlassType", "GlassCatalogueId", "GlassCatalogue"},
        {"FK_GlassProduct_GlassCatalogueId_GlassCatalogue", "GlassProduct", "GlassCatalogueId",
         "GlassCatalogue"},
        {"FK_GlassEdgeFinishType_GlassCatalogueId_GlassCatalogue", "GlassEdgeFinishType", "GlassCatalogueId",
         "GlassCatalogue"},
        {"FK_GlassTreatment_GlassCatalogueId_GlassCatalogue", "GlassTreatment", "GlassCatalogueId",
         "GlassCatalogue"},
        {"FK_UserSession_UserId_User", "UserSession", "UserId", "User"},
        // Checked on insert and update only.
        {"FK_AccountGlassCatalogue_GlassCatalogueId_GlassCatalogue", "AccountGlassCatalogue",
         "GlassCatalogueId", "GlassCatalogue", false},
        {"FK_GlassTypeCategoryLookup_GlassCatalogueId_GlassCatalogue", "GlassTypeCategoryLookup",
         "GlassCatalogueId", "GlassCatalogue", false},
        {"FK_GlassProduct_GlassTypeId_GlassType", "GlassProduct", "GlassTypeId", "GlassType", false},
        {"FK_PartCatalogue_RetailPriceListId_PriceList", "PartCatalogue", "RetailPriceListId", "PriceList",
         false},
        {"FK_PartSeries_PartCatalogueId_PartCatalogue", "PartSeries", "PartCatalogueId", "PartCatalogue",
         false},
        {"FK_PriceListPrice_PriceListId_PriceList", "PriceListPrice", "PriceListId", "PriceList", false},
        {"FK_ContactPriceList_PriceListId_PriceList", "ContactPriceList", "PriceListId", "PriceList", false},
        {"FK_QuoteSurcharge_PartMasterId_PartMaster", "QuoteSurcharge", "PartMasterId", "PartMaster", false},
        // The account's customers (not a row shape: the table "Customer" of BackendDatabase).
        {"FK_PriceListPrice_ContactId_Customer", "PriceListPrice", "ContactId", cCustomerTable, false},
        {"FK_ContactPriceList_ContactId_Customer", "ContactPriceList", "ContactId", cCustomerTable, false},
        {"FK_PriceList_ContactId_Customer", "PriceList", "ContactId", cCustomerTable, false},
    };
    return references;
}

} // namespace vardell

namespace vardell {

// Builds a row in the field order of the shape from values given by name, so callers do not depend
// on field positions. Only AValues are stored: the fixed values of a server table are not filled
// in, so a row for "PriceListCost" has PriceListTypeId 2 only when the caller passes it.
TDARow MakeShapeRow(std::string_view ATableName,
                    std::initializer_list<std::pair<std::string_view, TDAValue>> AValues) {
    // A server table's name is tried before a shape's. "PriceListRetail" gives the PriceList shape
    // through its table, while "Image", which is no server table, is found as a shape directly.
    const TServerTable* table = FindServerTable(ATableName);
    const TDAShape* shape = table != nullptr ? table->Shape : FindDAShape(ATableName);
    if (shape == nullptr)
        RaiseDeveloperError("No server table or row shape named " + std::string(ATableName));
    // The row has a place for every field of the shape from the start, so fields that AValues does
    // not name keep their initial value and an empty AValues still gives a row of full length.
    TDARow row(shape->Fields.size());
    // The order of the pairs does not matter; when a name comes twice, the later value replaces
    // the earlier one.
    for (const auto& [name, value] : AValues) {
        size_t i = 0;
        // The bound is tested before the field is read. The search ends either at the first
        // matching field or with i equal to the field count, which means not found and must be
        // ruled out before row[i] is written.
        while (i < shape->Fields.size() && !SameDAName(shape->Fields[i].Name, name))
            ++i;
        if (i == shape->Fields.size())
            RaiseDeveloperError("No field " + std::string(name) + " in " + shape->Name);
        row[i] = value;
    }
    return row;
}

} // namespace vardell
