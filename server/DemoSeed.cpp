#include "server/DemoSeed.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/ServerTables.h"

#include "core/DateTime.h"

namespace vardell {

namespace {

TDAValue I(int64_t AValue) {
    return TDAValue::Integer(AValue);
}
TDAValue T(const char* AValue) {
    return TDAValue::Text(AValue);
}
TDAValue B(bool AValue) {
    return TDAValue::Boolean(AValue);
}
TDAValue F(double AValue) {
    return TDAValue::Float(AValue);
}

} // namespace

int64_t SeedDemo(TBackend& ABackend, const std::string& APassword) {
    TBackendDatabase& db = ABackend.Database();
    return db.InSavepoint([&] {
        const int64_t account =
            ABackend.AddAccount(cDemoAccountName, cDemoUserName, cDemoUserEmail, APassword);
        auto add = [&](const char* ATable,
                       std::initializer_list<std::pair<std::string_view, TDAValue>> AValues) {
            return db.InsertRow(ATable, account, MakeShapeRow(ATable, AValues));
        };

        // Glass: thicknesses (shared by every account), one catalogue with its details.
        const int64_t t6 = add("GlassThickness", {{"ValueImperial", F(0.25)},
                                                  {"ValueMetric", F(6)},
                                                  {"WeightImperial", F(3.27)},
                                                  {"WeightMetric", F(15)}});
        const int64_t t8 = add("GlassThickness", {{"ValueImperial", F(0.3125)},
                                                  {"ValueMetric", F(8)},
                                                  {"WeightImperial", F(4.1)},
                                                  {"WeightMetric", F(20)}});
        const int64_t t10 = add("GlassThickness", {{"ValueImperial", F(0.375)},
                                                   {"ValueMetric", F(10)},
                                                   {"WeightImperial", F(5.1)},
                                                   {"WeightMetric", F(25)}});
        const int64_t glass = add("GlassCatalogue", {{"AccountId", I(account)},
                                                     {"Description", T("Demo glass")},
                                                     {"IsPublic", B(false)},
                                                     {"Notes", T("The demo account's glass catalogue.")}});
        add("AccountGlassCatalogue",
            {{"AccountId", I(account)}, {"GlassCatalogueId", I(glass)}, {"IsDefault", B(true)}});
        for (const char* category : {"Clear", "Obscure"})
            add("GlassTypeCategoryLookup", {{"Category", T(category)}, {"GlassCatalogueId", I(glass)}});
        const int64_t clear = add("GlassType", {{"GlassCatalogueId", I(glass)},
                                                {"StandardId", I(-1)},
                                                {"IsActive", B(true)},
                                                {"Description", T("Clear")},
                                                {"Category", T("Clear")}});
        const int64_t lowIron = add("GlassType", {{"GlassCatalogueId", I(glass)},
                                                  {"StandardId", I(-1)},
                                                  {"IsActive", B(true)},
                                                  {"Description", T("Low iron")},
                                                  {"Category", T("Clear")}});
        const int64_t satin = add("GlassType", {{"GlassCatalogueId", I(glass)},
                                                {"StandardId", I(-1)},
                                                {"IsActive", B(true)},
                                                {"Description", T("Satin")},
                                                {"Category", T("Obscure")}});
        struct TProduct {
            int64_t Type;
            int64_t Thickness;
            const char* Code;
            double Metric;
        };
        for (const TProduct& product : {TProduct{clear, t8, "CL08", 20}, TProduct{clear, t10, "CL10", 25},
                                        TProduct{lowIron, t10, "LI10", 25}, TProduct{satin, t6, "SA06", 15}})
            add("GlassProduct", {{"GlassCatalogueId", I(glass)},
                                 {"StandardId", I(-1)},
                                 {"GlassTypeId", I(product.Type)},
                                 {"GlassThicknessId", I(product.Thickness)},
                                 {"ItemCode", T(product.Code)},
                                 {"IsActive", B(true)},
                                 {"WeightImperial", F(product.Metric * 0.2048)},
                                 {"WeightMetric", F(product.Metric)}});
        add("GlassEdgeFinishType", {{"GlassCatalogueId", I(glass)},
                                    {"StandardId", I(-1)},
                                    {"Description", T("Flat polished")},
                                    {"PrintLabel", T("FP")},
                                    {"IsActive", B(true)},
                                    {"IsMitred", B(false)},
                                    {"ItemCode", T("EF-FP")}});
        add("GlassEdgeFinishType", {{"GlassCatalogueId", I(glass)},
                                    {"StandardId", I(-1)},
                                    {"Description", T("Mitred 45")},
                                    {"PrintLabel", T("M45")},
                                    {"IsActive", B(true)},
                                    {"IsMitred", B(true)},
                                    {"ItemCode", T("EF-M45")}});
        add("GlassTreatment", {{"GlassCatalogueId", I(glass)},
                               {"StandardId", I(-1)},
                               {"IsActive", B(true)},
                               {"Description", T("Easy-clean coating")}});

        // Parts: one catalogue with finishes, parts, a cutout and a series.
        const int64_t parts = add("PartCatalogue", {{"AccountId", I(account)},
                                                    {"Description", T("Demo hardware")},
                                                    {"IsMetric", B(true)},
                                                    {"IsImperial", B(false)},
                                                    {"IsEndorsed", B(false)}});
        const int64_t chrome = add(
            "PartCatalogueFinish",
            {{"PartCatalogueId", I(parts)}, {"FinishCode", T("CP")}, {"Description", T("Chrome plated")}});
        const int64_t satinFinish = add(
            "PartCatalogueFinish",
            {{"PartCatalogueId", I(parts)}, {"FinishCode", T("SS")}, {"Description", T("Satin stainless")}});
        const std::string finishIds = std::to_string(chrome) + "," + std::to_string(satinFinish);
        struct TPart {
            int64_t Type;
            const char* Code;
            const char* Description;
        };
        std::vector<int64_t> partIds;
        for (const TPart& part :
             {TPart{0, "HG-90", "Wall to glass hinge 90"}, TPart{1, "CL-90", "Glass clamp 90"},
              TPart{2, "HD-300", "Pull handle 300 mm"}})
            partIds.push_back(add("PartMaster", {{"PartCatalogueId", I(parts)},
                                                 {"PartType", I(part.Type)},
                                                 {"ItemCode", T(part.Code)},
                                                 {"Description", T(part.Description)},
                                                 {"IsActive", B(true)},
                                                 {"FinishIds", TDAValue::Text(finishIds)}}));
        add("AccountPartMaster",
            {{"AccountId", I(account)}, {"PartMasterId", I(partIds[2])}, {"Notes", T("Order in pairs.")}});
        add("PartCatalogueCutout", {{"PartCatalogueId", I(parts)},
                                    {"CutoutType", I(0)},
                                    {"Description", T("Hinge notch")},
                                    {"InsetType", I(0)}});
        add("PartSeries", {{"AccountId", I(account)},
                           {"PartCatalogueId", I(parts)},
                           {"Description", T("Demo series")},
                           {"PartCatalogueDescription", T("Demo hardware")}});

        // Prices: a retail and a cost list with a price per part and glass product.
        const int64_t retail = add("PriceListRetail", {{"AccountId", I(account)},
                                                       {"ListName", T("Retail")},
                                                       {"PriceListKindId", I(1)},
                                                       {"PriceValue", F(0)}});
        const int64_t cost = add("PriceListCost", {{"AccountId", I(account)},
                                                   {"ListName", T("Cost")},
                                                   {"PriceListKindId", I(1)},
                                                   {"PriceValue", F(0)}});
        double price = 40;
        for (int64_t part : partIds) {
            add("PartCatlogueRetailPricing", {{"PriceListId", I(retail)},
                                              {"DataID", I(part)},
                                              {"DataTypeId", I(25)},
                                              {"PriceValue", F(price * 1.6)},
                                              {"AccountId", I(account)}});
            add("PartCatlogueCostPricing", {{"PriceListId", I(cost)},
                                            {"DataID", I(part)},
                                            {"DataTypeId", I(25)},
                                            {"PriceValue", F(price)},
                                            {"AccountId", I(account)}});
            price += 15;
        }

        // Quotes and reports.
        add("QuoteNotes", {{"AccountId", I(account)}, {"Description", T("Prices are valid for 30 days.")}});
        add("QuoteSurcharge", {{"AccountId", I(account)}, {"PartMasterId", I(partIds[0])}});
        add("CustomReport", {{"AccountId", I(account)},
                             {"ReportTypeId", I(0)},
                             {"Description", T("Quotation")},
                             {"IsStandard", B(false)},
                             {"IsVisible", B(true)},
                             {"AdministratorOnly", B(false)}});
        return account;
    });
}

} // namespace vardell
