/*
 * Fills the back end's database with a demonstration account: glass and hardware catalogues, price
 * lists, part series, customers, images and jobs. SeedDemo works inside one savepoint: it seeds
 * the time zones if there are none, makes the account with its user and then runs TDemoSeed. The
 * steps of that class keep the row ids they get in members, and later steps write those ids into
 * their own rows, so the order of the steps matters. Catalogue, price and image rows go in as
 * named columns through Add, while time zones, job statuses and jobs go in as JSON through
 * InsertEntity.
 */
#include "server/DemoSeed.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/EntityRoutes.h"
#include "server/ServerTables.h"
#include "server/Sqlite.h"

#include "business/CutoutShape.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "core/DateTime.h"
#include "core/Raise.h"
#include "core/Types.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace vardell {

namespace {

// The four wrappers have names of their own because one overloaded name would misread its
// arguments: a string literal converts to bool before it converts to std::string, and a plain int
// would be ambiguous between int64_t, bool and double.
TDAValue I(int64_t AValue) {
    return TDAValue::Integer(AValue);
}
// Takes the string by value and moves it on, so a temporary, such as the text of a part's
// properties, is not copied here.
TDAValue T(std::string AValue) {
    return TDAValue::Text(std::move(AValue));
}
TDAValue B(bool AValue) {
    return TDAValue::Boolean(AValue);
}
TDAValue F(double AValue) {
    return TDAValue::Float(AValue);
}

// Money to the cent.
double Cents(double AValue) {
    // std::round takes halves away from zero. A price of 77.952 becomes 7795.2, then 7795, then
    // 77.95.
    return std::round(AValue * 100) / 100;
}

// The stored item kinds of the price rows' keys.
constexpr int64_t cGlassProductData = static_cast<int64_t>(TDBTable::dtGlassProduct);
constexpr int64_t cPartData = static_cast<int64_t>(TDBTable::dtPartMaster);
// Goes into Data2TypeId beside the finish id in Data2ID, while the two kinds above go into
// DataTypeId beside the priced item. cPartData also marks the owner of an image.
constexpr int64_t cFinishData = static_cast<int64_t>(TDBTable::dtPartCatalogueFinish);

// Price list codes: PriceListTypeId and CatalogueTypeId.
constexpr int64_t cRetailList = 1;
constexpr int64_t cCostList = 2;
// Used for the trade lists and for their assignment to customers. Price takes 0 in place of a list
// type for rows that belong to no sell list.
constexpr int64_t cSellList = 3;
constexpr int64_t cGlassCatalogue = 1;
constexpr int64_t cPartCatalogue = 2;

// The image kinds ("ImageType") of the picture, drawing and technical image tables.
constexpr int64_t cPicture = 1;
constexpr int64_t cDrawing = 2;
constexpr int64_t cTechnical = 3;

// A length or a glass thickness in both systems, each its own nominal size.
void Both(TZRValue& AValue, double AInches, double AMillimetres) {
    // Nothing is converted: half an inch is paired with 12 mm although it measures 12.7 mm.
    // Whoever changes one number must change the other by hand.
    AValue.Assign(AInches, AMillimetres);
}

// The catalogue text of a part's properties: a part of AType whose properties AFill sets.
std::string PartPropertiesText(TPartType AType, const std::function<void(TPartProperties&)>& AFill) {
    // The part lives only for this call and just its text is returned, so AFill must not keep the
    // reference it gets. The type is set before Properties is read because the filler casts the
    // properties to the class that goes with that type.
    TPart part;
    part.SetPartType(AType);
    AFill(*part.Properties());
    return part.Properties()->ToString();
}

// A reference cast has no null result: if the properties are of another class it throws
// std::bad_cast, so a filler paired with the wrong part type stops the seeding instead of writing
// a wrong text.
template <class TProps>
TProps& As(TPartProperties& AProperties) {
    return dynamic_cast<TProps&>(AProperties);
}

void FitsGlass(TPPGlassPart& AProperties, double AMinInches, double AMinMillimetres, double AMaxInches,
               double AMaxMillimetres) {
    // The bounds are stored together with the flag that turns the thickness check on. The
    // parameter is the base class that the hinges, pivots, clamps and the support bar share, so
    // one helper serves them all.
    AProperties.SetCheckGlassThickness(true);
    Both(AProperties.MinGlassThickness(), AMinInches, AMinMillimetres);
    Both(AProperties.MaxGlassThickness(), AMaxInches, AMaxMillimetres);
}

// The load limits of a door on two or three hinges or pivots.
void DoorLimits(TZRValue& AWeight2, TZRValue& AWeight3, TZRValue& AWidth2, TZRValue& AWidth3) {
    // Pounds first, then kilograms, as inches come before millimetres elsewhere. The weights grow
    // by the same share for each hinge, 44 lb or 20 kg: 2 x 20 = 40 and 3 x 20 = 60. The widths
    // follow no such rule.
    AWeight2.Assign(88.0, 40.0);
    AWeight3.Assign(132.0, 60.0);
    Both(AWidth2, 30, 760);
    Both(AWidth3, 36, 915);
}

// The notch of a hinge or pivot plate: a rounded rectangle with the screw hole in it.
void HingeNotch(TCutout& ACutout) {
    // Setting the type comes before reading Properties, since the cast below expects the class of
    // this cutout type. The sizes are repeated in Cutouts for the catalogue's own "Hinge notch"
    // row, so a change here belongs there too.
    ACutout.SetCutoutType(TCutoutType::ctRoundedRectangleSingleHole);
    auto& notch = dynamic_cast<TCPNotchRectRoundedSingleHole&>(*ACutout.Properties());
    Both(notch.NotchAlong(), 2.25, 57);
    Both(notch.NotchInwards(), 0.625, 16);
    Both(notch.CornerRadius(), 0.25, 6);
    Both(notch.HoleDiameter(), 0.875, 22);
    // Half of NotchAlong in both systems: 1.125 of 2.25 inches, and 29 for half of 57 mm, which is
    // 28.5 rounded up.
    Both(notch.HoleOffsetAlong(), 1.125, 29);
    Both(notch.HoleOffsetInwards(), 1.25, 32);
}

// The hole of a clamp or a slider fitting.
void SingleHole(TCutout& ACutout, double ADiameterInches, double ADiameterMillimetres, double AInsetInches,
                double AInsetMillimetres) {
    // As in HingeNotch, the type has to be set before the cast. A glass to glass clamp calls this
    // twice, once for each of its two cutouts.
    ACutout.SetCutoutType(TCutoutType::ctHoleSingle);
    auto& hole = dynamic_cast<TCPHoleSingle&>(*ACutout.Properties());
    Both(hole.HoleDiameter(), ADiameterInches, ADiameterMillimetres);
    Both(hole.StoredHoleOffsetInwards(), AInsetInches, AInsetMillimetres);
}

// A back to back pull handle with its holes 300 mm apart at that distance from the edge.
std::function<void(TPartProperties&)> PullHandle(double AInsetInches, double AInsetMillimetres) {
    // The insets are captured by value because the filler runs after PullHandle has returned. Two
    // fillers are made from it: 64 mm for the catalogue part and 76 mm for the account's own
    // drilling of the same part.
    return [=](TPartProperties& AProps) {
        auto& p = As<TPPHandle>(AProps);
        p.SetHandleType(THandleType::htPull);
        p.SetDoubleSided(true);
        // No cutout type is set here. The cast relies on a pull handle having a double hole, which
        // is why the handle type is set before the cutout is read; the knob further down casts to
        // a single hole instead.
        auto& holes = dynamic_cast<TCPHoleDouble&>(*p.Cutout().Properties());
        Both(holes.HoleDiameter(), 0.5, 12);
        Both(holes.StoredHoleOffsetInwards(), AInsetInches, AInsetMillimetres);
        // The second hole is moved along the edge and keeps the inset of the first, so the handle
        // stands parallel to the edge.
        Both(holes.Hole2OffsetAlong(), 12, 300);
        Both(holes.Hole2OffsetInwards(), AInsetInches, AInsetMillimetres);
    };
}

// Width and height of a PNG or baseline JPEG image; 0 and 0 for anything else.
std::pair<int, int> ImageSize(std::string_view AData) {
    // The byte is made unsigned so that values from 0x80 up do not turn negative in the shifts.
    // None of the three readers checks bounds; the size tests below must come before each use.
    auto byte = [&](size_t AAt) { return static_cast<unsigned char>(AData[AAt]); };
    auto be16 = [&](size_t AAt) { return (byte(AAt) << 8) | byte(AAt + 1); };
    // Used for PNG sizes only. The format limits a side to 2^31 - 1, so the top bit is clear and
    // the value fits an int.
    auto be32 = [&](size_t AAt) { return (be16(AAt) << 16) | be16(AAt + 2); };
    // The signature takes 8 bytes, then the length and the name of the first chunk take 4 each, so
    // the width starts at 16 and the height at 20. The test for 24 bytes covers both numbers.
    if (AData.size() >= 24 && AData.substr(0, 8) == "\x89PNG\r\n\x1a\n")
        return {be32(16), be32(20)};
    // The size test guards the two byte reads after it, and empty data ends here with 0 and 0. FF
    // D8 is the marker that starts a JPEG.
    if (AData.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return {0, 0};
    size_t at = 2;
    // Walks the segments until a frame header turns up. The highest byte read below is at + 8,
    // hence the 9. Data that runs out, or a segment that does not start with FF, ends the loop and
    // gives 0 and 0.
    while (at + 9 <= AData.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        // These markers are frame headers, so a progressive image (C2) is measured as well as a
        // baseline one. After marker, length and one precision byte comes the height at 5 and then
        // the width at 7, which the return puts the other way round.
        if (marker >= 0xC0 && marker <= 0xC3)
            return {be16(at + 7), be16(at + 5)};
        // A segment's length counts its own two bytes but not the two of the marker. A first
        // segment of length 16 at offset 2 leads to the next one at 20. The added 2 moves the walk
        // forward even if the length is 0.
        at += 2 + static_cast<size_t>(be16(at + 2));
    }
    return {0, 0};
}

std::string_view DemoImage(std::string_view AName) {
    // A linear search by exact name. The view returned points into the built-in data and copies
    // nothing, so a caller that stores the bytes makes its own string.
    for (const TDemoImageFile& file : DemoImageFiles())
        if (AName == file.Name)
            return {reinterpret_cast<const char*>(file.Data), file.Size};
    // Nothing is returned after this call, so the function depends on it throwing.
    RaiseDeveloperError("The back end was built without the demo image " + std::string(AName));
}

// Seeds one account, once. Run appends to the vectors and does not clear them, so a second Run on
// the same object would price the first run's items again, and the jobs would still pick the first
// run's customers.
class TDemoSeed {
public:
    TDemoSeed(TBackendDatabase& ADb, int64_t AAccount)
        : FDb(ADb)
        , FAccount(AAccount) {}

    void Run() {
        // The order follows the ids: Parts needs the retail list from PriceLists, AccessoryParts
        // writes its prices at once and needs all three hardware lists, Series and Images need the
        // parts, and Prices and Customers go through what Glass and Parts have recorded.
        Glass();
        PriceLists();
        Parts();
        AccessoryParts();
        Series();
        Cutouts();
        Prices();
        Customers();
        Images();
        QuotesAndReports();
        // Comes before Jobs because it sets the account's next job number, and the jobs are sent
        // without numbers of their own.
        Account();
        Jobs();
    }

private:
    // An item waiting for its price rows. Glass and Part record it, Prices and Customers read it.
    // Cost is the base that the retail, trade and customer prices are worked out from by a factor.
    struct TPriced {
        int64_t Id;
        double Cost;
        bool Finished; // priced per finish
    };

    int64_t Add(const char* ATable, std::initializer_list<std::pair<std::string_view, TDAValue>> AValues) {
        // The account is passed to InsertRow for each row, whether or not the table's listed
        // columns include AccountId. The id returned is what links later rows to this one, so
        // callers that need a link have to keep it.
        return FDb.InsertRow(ATable, FAccount, MakeShapeRow(ATable, AValues));
    }

    void Glass() {
        // Thicknesses: nominal sizes in both systems and the weight of a square metre / foot.
        struct TThickness {
            double Inches;
            double Millimetres;
            double PoundsPerFoot;
            double KilogramsPerMetre;
            double Cost; // a square metre of clear glass
        };
        // The types below refer to these entries by position, so a new thickness belongs at the
        // end. The metric weight is 2.5 kg for each millimetre: 10 mm gives 25. The cost is
        // multiplied by the type's factor later.
        const TThickness thicknesses[] = {{0.25, 6, 3.27, 15, 38},
                                          {0.3125, 8, 4.1, 20, 46},
                                          {0.375, 10, 4.92, 25, 55},
                                          {0.5, 12, 6.54, 30, 68}};
        // Runs parallel to thicknesses: the same index gives the sizes in one and the row id in
        // the other.
        std::vector<int64_t> thicknessIds;
        for (const TThickness& t : thicknesses)
            thicknessIds.push_back(Add("GlassThickness", {{"ValueImperial", F(t.Inches)},
                                                          {"ValueMetric", F(t.Millimetres)},
                                                          {"WeightImperial", F(t.PoundsPerFoot)},
                                                          {"WeightMetric", F(t.KilogramsPerMetre)}}));

        const int64_t catalogue =
            Add("GlassCatalogue", {{"AccountId", I(FAccount)},
                                   {"Description", T("Shower glass")},
                                   {"IsPublic", B(false)},
                                   {"Notes", T("Toughened safety glass for showers.")}});
        // The catalogue row already names its account; this second row links the two again and
        // marks the catalogue as the account's default.
        Add("AccountGlassCatalogue",
            {{"AccountId", I(FAccount)}, {"GlassCatalogueId", I(catalogue)}, {"IsDefault", B(true)}});
        // Glass types carry their category as text and not as an id, so the categories in the
        // types table must be spelled exactly as here.
        for (const char* category : {"Clear", "Obscure", "Tinted"})
            Add("GlassTypeCategoryLookup", {{"Category", T(category)}, {"GlassCatalogueId", I(catalogue)}});

        // Types, each with the thicknesses it is stocked in (indexes into thicknesses).
        struct TType {
            const char* Description;
            const char* Category;
            const char* Code;
            double CostFactor;
            std::vector<int> Thicknesses;
        };
        // An index list such as {1, 2} for bronze means 8 and 10 mm. The four lists hold 4, 3, 3
        // and 2 entries, which makes 12 products.
        const TType types[] = {
            {"Clear", "Clear", "CL", 1.0, {0, 1, 2, 3}},
            {"Low iron", "Clear", "LI", 1.3, {1, 2, 3}},
            {"Satin (frosted)", "Obscure", "SA", 1.35, {0, 1, 2}},
            {"Bronze", "Tinted", "BZ", 1.4, {1, 2}},
        };
        for (const TType& type : types) {
            const int64_t typeId = Add("GlassType", {{"GlassCatalogueId", I(catalogue)},
                                                     {"StandardId", I(-1)},
                                                     {"IsActive", B(true)},
                                                     {"Description", T(type.Description)},
                                                     {"Category", T(type.Category)}});
            for (int t : type.Thicknesses) {
                const TThickness& thickness = thicknesses[t];
                // Two letters, two digits and the closing zero need 5 of the 16 characters. The
                // thickness is padded to two digits, so clear 6 mm becomes CL06 and clear 12 mm
                // CL12; the cast is needed because %d takes an int.
                char code[16];
                std::snprintf(code, sizeof code, "%s%02d", type.Code,
                              static_cast<int>(thickness.Millimetres));
                const int64_t product =
                    Add("GlassProduct", {{"GlassCatalogueId", I(catalogue)},
                                         {"StandardId", I(-1)},
                                         {"GlassTypeId", I(typeId)},
                                         {"GlassThicknessId", I(thicknessIds[t])},
                                         {"ItemCode", T(code)},
                                         {"IsActive", B(true)},
                                         {"WeightImperial", F(thickness.PoundsPerFoot)},
                                         {"WeightMetric", F(thickness.KilogramsPerMetre)}});
                // The cost of clear glass times the type's factor: low iron in 10 mm costs 55 x
                // 1.3 = 71.5. The false says that glass is priced without a finish.
                FGlassProducts.push_back({product, Cents(thickness.Cost * type.CostFactor), false});
                // The default product is found by its code, compared as text because comparing the
                // array with the literal would compare addresses. If no product had this code,
                // FDefaultGlass would stay 0 and Account would store that 0.
                if (std::string_view(code) == "CL10")
                    FDefaultGlass = product;
            }
        }

        struct TEdgeFinish {
            const char* Description;
            const char* Label;
            const char* Code;
            bool Mitred;
        };
        for (const TEdgeFinish& edge : {TEdgeFinish{"Flat polished", "FP", "EF-FP", false},
                                        TEdgeFinish{"Pencil polished", "PP", "EF-PP", false},
                                        TEdgeFinish{"Mitred 45", "M45", "EF-M45", true}}) {
            const int64_t finish = Add("GlassEdgeFinishType", {{"GlassCatalogueId", I(catalogue)},
                                                               {"StandardId", I(-1)},
                                                               {"Description", T(edge.Description)},
                                                               {"PrintLabel", T(edge.Label)},
                                                               {"IsActive", B(true)},
                                                               {"IsMitred", B(edge.Mitred)},
                                                               {"ItemCode", T(edge.Code)}});
            // Chosen by the description, so renaming the first edge finish in the list without
            // changing this text would leave the default at 0.
            if (std::string_view(edge.Description) == "Flat polished")
                FDefaultEdgeFinish = finish;
        }
        // The ids are dropped because no later step refers to a treatment.
        for (const char* treatment : {"Easy-clean coating", "Heat soak test"})
            Add("GlassTreatment", {{"GlassCatalogueId", I(catalogue)},
                                   {"StandardId", I(-1)},
                                   {"IsActive", B(true)},
                                   {"Description", T(treatment)}});
    }

    // Adds a price list and returns its id. The caller picks the table to suit AListType: retail
    // and cost lists of both catalogues share a table for each type, while the sell lists have one
    // table for glass and another for parts.
    int64_t PriceList(const char* ATable, const char* AName, int64_t AListType, int64_t ACatalogueType) {
        return Add(ATable, {{"AccountId", I(FAccount)},
                            {"ListName", T(AName)},
                            {"PriceListTypeId", I(AListType)},
                            {"PriceListKindId", I(1)},
                            {"PriceValue", F(0)},
                            {"CatalogueTypeId", I(ACatalogueType)}});
    }

    void PriceLists() {
        // One list for each pair of list type and catalogue, six in all. The price rows written
        // later name both the list and its type, so each id must be used with the type it was made
        // with.
        FRetailGlass = PriceList("PriceListRetail", "Retail glass", cRetailList, cGlassCatalogue);
        FRetailParts = PriceList("PriceListRetail", "Retail hardware", cRetailList, cPartCatalogue);
        FCostGlass = PriceList("PriceListCost", "Cost glass", cCostList, cGlassCatalogue);
        FCostParts = PriceList("PriceListCost", "Cost hardware", cCostList, cPartCatalogue);
        FTradeGlass =
            PriceList("GlassCatalogueCustomerSellPriceLists", "Trade glass", cSellList, cGlassCatalogue);
        FTradeParts =
            PriceList("PartCatalogueCustomerSellPriceLists", "Trade hardware", cSellList, cPartCatalogue);
    }

    // Adds a part of the catalogue whose properties AFill sets, offered in both finishes unless
    // AFinished is false; returns its id.
    int64_t Part(TPartType AType, const char* ACode, const char* ADescription, double ACost,
                 const std::function<void(TPartProperties&)>& AFill, bool AFinished = true) {
        // Needs FParts, FChrome and FSatin, so Parts stores the catalogue and its finishes before
        // the first call. For an unfinished part the list stays empty and its text is stored as it
        // is.
        TPartFinishIdList finishes;
        if (AFinished) {
            finishes.Add(static_cast<int>(FChrome));
            finishes.Add(static_cast<int>(FSatin));
        }
        // Steps of ten leave room to put a part between two others: the first part gets 10, the
        // second 20. The count runs on through AccessoryParts.
        FSortOrder += 10;
        const int64_t id = Add("PartMaster", {{"PartCatalogueId", I(FParts)},
                                              {"PartType", I(static_cast<int64_t>(AType))},
                                              {"ItemCode", T(ACode)},
                                              {"Description", T(ADescription)},
                                              {"Properties", T(PartPropertiesText(AType, AFill))},
                                              {"SortOrder", I(FSortOrder)},
                                              {"IsActive", B(true)},
                                              {"FinishIds", T(finishes.ToString())}});
        // Leaves the pricing to Prices, which gives a finished part one set of rows for chrome and
        // one for satin, and an unfinished part a single set.
        FPartPrices.push_back({id, ACost, AFinished});
        return id;
    }

    void Parts() {
        FParts = Add("PartCatalogue", {{"AccountId", I(FAccount)},
                                       {"Description", T("Frameless shower hardware")},
                                       {"IsMetric", B(true)},
                                       {"IsImperial", B(true)},
                                       {"IsEndorsed", B(false)},
                                       {"RetailPriceListId", I(FRetailParts)}});
        // Both finishes are stored ahead of the parts because Part writes their ids into each
        // finished part.
        FChrome = Add(
            "PartCatalogueFinish",
            {{"PartCatalogueId", I(FParts)}, {"FinishCode", T("CP")}, {"Description", T("Chrome plated")}});
        FSatin = Add(
            "PartCatalogueFinish",
            {{"PartCatalogueId", I(FParts)}, {"FinishCode", T("SS")}, {"Description", T("Satin stainless")}});

        using P = TPartType;
        // The filler runs inside Part while the row's text is built. In each of these calls the
        // part type and the class given to As must belong together, or the cast throws.
        FWallHinge = Part(P::ptWallHinge, "WH-90", "Wall to glass hinge 90", 42, [](TPartProperties& AProps) {
            auto& p = As<TPPWallHinge>(AProps);
            FitsGlass(p, 0.375, 10, 0.5, 12);
            HingeNotch(p.Cutout());
            Both(p.Clearance().OwnAmount(), 0.1875, 5);
            DoorLimits(p.MaxWeight2Hinges(), p.MaxWeight3Hinges(), p.MaxWidth2Hinges(), p.MaxWidth3Hinges());
        });
        // Makes a filler for a given angle. The inner function takes AAngle by value, since the
        // parameter of the outer one is gone by the time Part calls it. Both cutouts get the same
        // notch, so the 90 and 180 degree hinges differ in the angle alone.
        auto glassHinge = [](double AAngle) {
            return [AAngle](TPartProperties& AProps) {
                auto& p = As<TPPGlassHinge>(AProps);
                p.SetAngle(AAngle);
                FitsGlass(p, 0.375, 10, 0.5, 12);
                HingeNotch(p.Cutout());
                HingeNotch(p.Cutout2());
                Both(p.Clearance().OwnAmount(), 0.1875, 5);
                DoorLimits(p.MaxWeight2Hinges(), p.MaxWeight3Hinges(), p.MaxWidth2Hinges(),
                           p.MaxWidth3Hinges());
            };
        };
        FGlassHinge90 = Part(P::ptGlassHinge, "GH-90", "Glass to glass hinge 90", 48, glassHinge(90));
        FGlassHinge180 = Part(P::ptGlassHinge, "GH-180", "Glass to glass hinge 180", 48, glassHinge(180));
        FTopBottomPivot =
            Part(P::ptTopBottomPivot, "PV-TB", "Top and bottom pivot", 65, [](TPartProperties& AProps) {
                auto& p = As<TPPTopBottomPivot>(AProps);
                FitsGlass(p, 0.375, 10, 0.5, 12);
                // A plain rectangle with no screw hole, so HingeNotch does not serve here. As
                // there, the type is set before the cast to its class.
                p.Cutout().SetCutoutType(TCutoutType::ctRectangle);
                auto& notch = dynamic_cast<TCPRectangle&>(*p.Cutout().Properties());
                Both(notch.NotchAlong(), 2.5, 64);
                Both(notch.NotchInwards(), 0.875, 22);
                Both(p.Clearance().OwnAmount(), 0.125, 3);
                Both(p.Offset(), 2.75, 70);
                DoorLimits(p.MaxWeight2Hinges(), p.MaxWeight3Hinges(), p.MaxWidth2Hinges(),
                           p.MaxWidth3Hinges());
            });
        FWallPivot = Part(P::ptWallPivot, "PV-W", "Wall pivot hinge", 58, [](TPartProperties& AProps) {
            auto& p = As<TPPWallPivot>(AProps);
            FitsGlass(p, 0.375, 10, 0.5, 12);
            HingeNotch(p.Cutout());
            Both(p.Clearance().OwnAmount(), 0.1875, 5);
            Both(p.Offset(), 2.75, 70);
            DoorLimits(p.MaxWeight2Hinges(), p.MaxWeight3Hinges(), p.MaxWidth2Hinges(), p.MaxWidth3Hinges());
        });
        FWallClamp = Part(P::ptWallClamp, "WC-90", "Wall to glass clamp 90", 18, [](TPartProperties& AProps) {
            auto& p = As<TPPWallClamp>(AProps);
            p.SetAngle(90);
            // Clamps take glass from 8 mm up, where the hinges and pivots above start at 10.
            FitsGlass(p, 0.3125, 8, 0.5, 12);
            SingleHole(p.Cutout(), 0.625, 16, 0.75, 19);
            Both(p.Clearance().OwnAmount(), 0.125, 3);
        });
        // Works as glassHinge does, with a hole in each cutout in place of a notch.
        auto glassClamp = [](double AAngle) {
            return [AAngle](TPartProperties& AProps) {
                auto& p = As<TPPGlassClamp>(AProps);
                p.SetAngle(AAngle);
                FitsGlass(p, 0.3125, 8, 0.5, 12);
                SingleHole(p.Cutout(), 0.625, 16, 0.75, 19);
                SingleHole(p.Cutout2(), 0.625, 16, 0.75, 19);
                Both(p.Clearance().OwnAmount(), 0.125, 3);
            };
        };
        FGlassClamp90 = Part(P::ptGlassClamp, "GC-90", "Glass to glass clamp 90", 22, glassClamp(90));
        FGlassClamp180 = Part(P::ptGlassClamp, "GC-180", "Glass to glass clamp 180", 22, glassClamp(180));
        FChannel = Part(P::ptChannel, "CH-U10", "U-channel for 10 mm glass", 36, [](TPartProperties& AProps) {
            auto& p = As<TPPChannel>(AProps);
            Both(p.Clearance().OwnAmount(), 0.125, 3);
            Both(p.StockLength(), 144, 3650);
        });
        // The id is not kept because no series, kit or image refers to this part. It still gets
        // its prices, as Part has recorded it for Prices.
        Part(P::ptHeadChannel, "CH-HD", "Head channel", 44, [](TPartProperties& AProps) {
            auto& p = As<TPPHeadChannel>(AProps);
            Both(p.SideClearance().OwnAmount(), 0.125, 3);
            Both(p.DoorClearance().OwnAmount(), 0.25, 6);
            Both(p.StockLength(), 144, 3650);
        });
        FHeadBar = Part(P::ptHeadBar, "SB-19", "Support bar 19 mm round, wall to glass", 52,
                        [](TPartProperties& AProps) {
                            // The support bar has a part type of its own but is cast to the head
                            // channel's properties class, so this cast is not a slip to be
                            // corrected to match the type.
                            auto& p = As<TPPHeadChannel>(AProps);
                            FitsGlass(p, 0.375, 10, 0.5, 12);
                            Both(p.StockLength(), 96, 2440);
                        });
        FPullHandle = Part(P::ptHandle, "HD-300", "Back to back pull handle 300 mm", 56, PullHandle(2.5, 64));
        Part(P::ptHandle, "KN-40", "Knob 40 mm", 24, [](TPartProperties& AProps) {
            auto& p = As<TPPHandle>(AProps);
            p.SetHandleType(THandleType::htKnob);
            // A knob has a single hole, so the cast differs from the one in PullHandle. It depends
            // on the handle type set just before. The inset is the 64 mm of the pull handle.
            auto& hole = dynamic_cast<TCPHoleSingle&>(*p.Cutout().Properties());
            Both(hole.HoleDiameter(), 0.5, 12);
            Both(hole.StoredHoleOffsetInwards(), 2.5, 64);
        });
        // Makes a filler for a seal of the given clearance. The stock length is the same for both
        // seals, and both are passed to Part as unfinished, so each has a single price.
        auto seal = [](double AClearanceInches, double AClearanceMillimetres) {
            return [=](TPartProperties& AProps) {
                auto& p = As<TPPVinylProfile>(AProps);
                Both(p.Clearance().OwnAmount(), AClearanceInches, AClearanceMillimetres);
                Both(p.StockLength(), 96, 2500);
            };
        };
        FBottomSeal = Part(P::ptVinylProfile, "SL-BW", "Bottom wipe seal", 9, seal(0.375, 10), false);
        FMagneticSeal = Part(P::ptVinylProfile, "SL-MAG", "Magnetic seal 180", 14, seal(0.1875, 5), false);
        FWaterBar = Part(P::ptWaterBar, "WB-20", "Water bar 20 mm", 21, [](TPartProperties& AProps) {
            auto& p = As<TPPWaterBar>(AProps);
            Both(p.Clearance().OwnAmount(), 0.125, 3);
            Both(p.StockLength(), 96, 2440);
        });

        // The slider kit and its parts (the kit's lengths are millimetres, the program's system).
        FTrack = Part(P::ptSliderTrack, "ST-2000", "Slider track 2000 mm", 95, [](TPartProperties& AProps) {
            auto& p = As<TPPSliderTrack>(AProps);
            // A round track is described by its diameter, so the rectangular form is turned off.
            // These setters take one number in millimetres; the door clearance below is still
            // given in both systems.
            p.SetRectangular(false);
            p.SetDiameter(25);
            p.SetStockLength(2000);
            p.SetOffsetFromTop(50);
            Both(p.DoorClearance().OwnAmount(), 0.5, 12);
        });
        FWallBracket =
            Part(P::ptSliderWallBracket, "SWB-25", "Track wall bracket", 16, [](TPartProperties& AProps) {
                auto& p = As<TPPSliderWallBracket>(AProps);
                p.SetDisplayWidth(40);
                p.SetDisplayHeight(60);
                p.SetDisplayLength(80);
                Both(p.WallClearance().OwnAmount(), 0.125, 3);
            });
        FRoller = Part(P::ptDoorRoller, "SR-01", "Door roller", 34, [](TPartProperties& AProps) {
            auto& p = As<TPPDoorRoller>(AProps);
            p.SetRollerType(TDoorRollerType::drtRound);
            // Fits the kit below, which counts two rollers to a door.
            p.SetRequiresPair(true);
            p.SetCentrelineOffset(45);
            p.SetHoleInset(90);
            p.SetDoorMaxWeight(80);
            p.SetDoorMaxWidth(1000);
            // The roller has its own limits in plain millimetres, so FitsGlass is not used. It
            // takes 8 to 10 mm, a narrower range than the clamps' 8 to 12.
            p.SetGlassThicknessMin(8);
            p.SetGlassThicknessMax(10);
            SingleHole(p.Cutout(), 0.5625, 14, 1.5, 38);
        });
        FGuide = Part(P::ptDoorGuide, "SG-01", "Floor guide", 12, [](TPartProperties& AProps) {
            auto& p = As<TPPDoorGuide>(AProps);
            p.SetDisplayLength(60);
            p.SetDisplayHeight(20);
            p.SetDisplayWidth(30);
            p.SetDisplayMiddleWidth(12);
        });
        // The empty filler leaves the properties as they are when the type is set.
        FStopper = Part(P::ptDoorStopper, "SS-01", "Door stopper", 8, [](TPartProperties&) {});
        // Added after the parts it is made of: the filler reads their ids from the members when
        // Part calls it, and an id not yet set would go into the text as 0. The maps of compatible
        // seals and clamps lead from a part id to its item code, so those codes must match the
        // ones given to Part.
        FSliderKit =
            Part(P::ptSliderKit, "SK-BARN", "Barn door slider kit", 240, [this](TPartProperties& AProps) {
                auto& p = As<TPPSliderKit>(AProps);
                p.SetHeaderId(static_cast<int>(FTrack));
                p.SetHeaderQuantity(1);
                p.SetWallBracketId(static_cast<int>(FWallBracket));
                p.SetWallBracketQuantity(2);
                p.SetDoorRollerId(static_cast<int>(FRoller));
                p.SetDoorRollerQuantity(2);
                p.SetDoorGuideId(static_cast<int>(FGuide));
                p.SetDoorGuideQuantity(1);
                p.SetDoorStopperId(static_cast<int>(FStopper));
                p.SetDoorStopperQuantity(2);
                p.SetDoorHandleId(static_cast<int>(FPullHandle));
                p.SetDoorHandleQuantity(1);
                p.SetDoorSweepId(static_cast<int>(FBottomSeal));
                p.SetDoorSweepQuantity(1);
                p.SetDoorOverlap(50);
                // The kit has no jamb, return brackets, standoff fittings or bumper: 0, as the
                // kit's reader gives an absent one, so the text reads back as it was written.
                p.SetDoorJambId(0);
                p.SetGlassBracket90LeftId(0);
                p.SetGlassBracket90RightId(0);
                p.SetStandoffFittingId(0);
                p.SetStandoffFittingQuantity(0);
                p.SetDoorBottomBumperId(0);
                p.SetWallClampDefaultId(static_cast<int>(FWallClamp));
                p.SetWallClampDefaultQuantity(2);
                p.SetFloorClampDefaultId(static_cast<int>(FWallClamp));
                // The wall clamp is named for the floor too, but none is counted by default,
                // whereas two are counted for the wall.
                p.SetFloorClampDefaultQuantity(0);
                (*p.CompatibleSeals())[static_cast<int>(FBottomSeal)] = "SL-BW";
                (*p.CompatibleSeals())[static_cast<int>(FMagneticSeal)] = "SL-MAG";
                (*p.CompatibleClamps())[static_cast<int>(FWallClamp)] = "WC-90";
            });
        // Has no finishes, being a charge and not a piece of hardware. QuotesAndReports links it
        // to the account's quotes by its id.
        FSurcharge = Part(
            P::ptSurcharge, "SUR-INST", "Installation surcharge", 60, [](TPartProperties&) {}, false);

        // The account's own drilling of the pull handle, with a note.
        Add("AccountPartMaster", {{"AccountId", I(FAccount)},
                                  {"PartMasterId", I(FPullHandle)},
                                  {"Properties", T(PartPropertiesText(P::ptHandle, PullHandle(3, 76)))},
                                  {"Notes", T("Drilled 76 mm from the edge. Order in pairs.")}});
    }

    // A second, small catalogue of bathroom accessories in one finish, priced as the first.
    void AccessoryParts() {
        const int64_t catalogue = Add("PartCatalogue", {{"AccountId", I(FAccount)},
                                                        {"Description", T("Bathroom accessories")},
                                                        {"IsMetric", B(true)},
                                                        {"IsImperial", B(true)},
                                                        {"IsEndorsed", B(false)},
                                                        {"RetailPriceListId", I(FRetailParts)}});
        const int64_t black = Add("PartCatalogueFinish", {{"PartCatalogueId", I(catalogue)},
                                                          {"FinishCode", T("MB")},
                                                          {"Description", T("Matt black")}});
        TPartFinishIdList finishes;
        finishes.Add(static_cast<int>(black));
        // Does for this catalogue what Part does for the first, which is tied to FParts and the
        // chrome and satin finishes. It writes the prices itself and records nothing in
        // FPartPrices, so Prices does not price these parts again and the builder gets no prices
        // of its own for them.
        auto part = [&](TPartType AType, const char* ACode, const char* ADescription, double ACost,
                        const std::function<void(TPartProperties&)>& AFill) {
            FSortOrder += 10;
            const int64_t id = Add("PartMaster", {{"PartCatalogueId", I(catalogue)},
                                                  {"PartType", I(static_cast<int64_t>(AType))},
                                                  {"ItemCode", T(ACode)},
                                                  {"Description", T(ADescription)},
                                                  {"Properties", T(PartPropertiesText(AType, AFill))},
                                                  {"SortOrder", I(FSortOrder)},
                                                  {"IsActive", B(true)},
                                                  {"FinishIds", T(finishes.ToString())}});
            // The same factors as in Prices: the towel bar costs 38, sells at 76 retail and at
            // 60.8 to the trade. The finish is given although there is only one, so the row is
            // qualified by it.
            Price("PartCatlogueCostPricing", FCostParts, cCostList, cPartCatalogue, id, cPartData, black, ACost);
            Price("PartCatlogueRetailPricing", FRetailParts, cRetailList, cPartCatalogue, id, cPartData, black,
                  ACost * 2);
            Price("PriceListPriceSell", FTradeParts, cSellList, cPartCatalogue, id, cPartData, black, ACost * 1.6);
        };
        using P = TPartType;
        part(P::ptHandle, "TB-600", "Towel bar 600 mm", 38, [](TPartProperties& AProps) {
            auto& p = As<TPPHandle>(AProps);
            p.SetHandleType(THandleType::htTowelBar);
            auto& holes = dynamic_cast<TCPHoleDouble&>(*p.Cutout().Properties());
            Both(holes.HoleDiameter(), 0.5, 12);
            Both(holes.StoredHoleOffsetInwards(), 2.5, 64);
            // The distance goes inwards here and not along the edge as in PullHandle, so the towel
            // bar lies across the glass.
            Both(holes.Hole2OffsetInwards(), 24, 600);
        });
        part(P::ptMiscellaneous, "HK-01", "Bather's robe hook", 11, [](TPartProperties&) {});
        part(P::ptMiscellaneous, "SH-02", "Corner shelf", 27, [](TPartProperties&) {});
    }

    void Series() {
        // Fills one position of a series. The id alone is not enough: the position is also marked
        // as selected. Positions that are not picked keep what a new series gives them.
        auto pick = [](TSeriesPart& APosition, int64_t APart) {
            APosition.SetId(static_cast<int>(APart));
            APosition.SetSelected(true);
        };
        // Stores the series as text. The last column repeats the catalogue's description from
        // Parts, and the two must be changed together.
        auto add = [&](const char* ADescription, const TPartSeries& ASeries) {
            Add("PartSeries", {{"AccountId", I(FAccount)},
                               {"PartCatalogueId", I(FParts)},
                               {"Description", T(ADescription)},
                               {"SeriesData", T(ASeries.ToString())},
                               {"PartCatalogueDescription", T("Frameless shower hardware")}});
        };

        TPartSeries hinged(nullptr);
        hinged.SetHingeType(THingeType::htStandard);
        pick(hinged.HingeWall(), FWallHinge);
        pick(hinged.HingeGlass90(), FGlassHinge90);
        pick(hinged.HingeGlass180(), FGlassHinge180);
        // The top and bottom pivot is one part that serves both positions, so its id is picked
        // twice.
        pick(hinged.PivotTop(), FTopBottomPivot);
        pick(hinged.PivotBottom(), FTopBottomPivot);
        pick(hinged.PivotWall(), FWallPivot);
        pick(hinged.ClampWall(), FWallClamp);
        pick(hinged.ClampGlass90(), FGlassClamp90);
        pick(hinged.ClampGlass180(), FGlassClamp180);
        pick(hinged.ChannelFloor(), FChannel);
        pick(hinged.DoorHandle(), FPullHandle);
        pick(hinged.DoorSweep(), FBottomSeal);
        pick(hinged.DoorVinylHandleSide(), FMagneticSeal);
        pick(hinged.WaterBar(), FWaterBar);
        // The kind of head support is set in addition to the part picked for it: a support bar
        // here, the slider track in the second series.
        hinged.HeadSupport().SetHeadSupportType(THeadSupportType::hstSupportBar);
        pick(hinged.HeadSupport(), FHeadBar);
        add("Hinged door with support bar", hinged);

        TPartSeries slider(nullptr);
        slider.SetHingeType(THingeType::htStandard);
        // The kit is named by its id alone and not through pick. The track picked as head support
        // further down is the same part that the kit names as its header.
        slider.SetSliderKitId(static_cast<int>(FSliderKit));
        pick(slider.ClampWall(), FWallClamp);
        pick(slider.ClampGlass90(), FGlassClamp90);
        pick(slider.ChannelFloor(), FChannel);
        pick(slider.DoorHandle(), FPullHandle);
        pick(slider.DoorSweep(), FBottomSeal);
        slider.HeadSupport().SetHeadSupportType(THeadSupportType::hstSliderTrack);
        pick(slider.HeadSupport(), FTrack);
        add("Barn door slider", slider);
    }

    void Cutouts() {
        // These rows are built from a TCutoutBase, which HingeNotch does not take, so the sizes of
        // the hinge notch are written out again here.
        TCutoutBase notch;
        notch.SetCutoutType(TCutoutType::ctRoundedRectangleSingleHole);
        auto& hinge = dynamic_cast<TCPNotchRectRoundedSingleHole&>(*notch.Properties());
        Both(hinge.NotchAlong(), 2.25, 57);
        Both(hinge.NotchInwards(), 0.625, 16);
        Both(hinge.CornerRadius(), 0.25, 6);
        Both(hinge.HoleDiameter(), 0.875, 22);
        Both(hinge.HoleOffsetAlong(), 1.125, 29);
        Both(hinge.HoleOffsetInwards(), 1.25, 32);
        // The notch has no recess, so the inset type is none and no InsetData is given; the second
        // cutout gives both.
        Add("PartCatalogueCutout", {{"PartCatalogueId", I(FParts)},
                                    {"CutoutType", I(static_cast<int64_t>(notch.CutoutType()))},
                                    {"Description", T("Hinge notch")},
                                    {"CutoutData", T(notch.Properties()->ToString())},
                                    {"InsetType", I(static_cast<int64_t>(TCutoutInsetType::citNone))}});

        TCutoutBase uNotch;
        uNotch.SetCutoutType(TCutoutType::ctUNotch);
        auto& clamp = dynamic_cast<TCPUNotch&>(*uNotch.Properties());
        // The notch is as wide as the hole, 19 mm, so the two meet without a step.
        Both(clamp.NotchAlong(), 0.75, 19);
        Both(clamp.HoleDiameter(), 0.75, 19);
        Both(clamp.StoredHoleOffsetInwards(), 0.625, 16);
        // An inset has a type of its own apart from the cutout's. It is set before Inset is read
        // because the cast expects the class of the square recess.
        uNotch.SetInsetType(TCutoutInsetType::citSquare);
        auto& inset = dynamic_cast<TCutoutInsetSquare&>(*uNotch.Inset());
        Both(inset.InsetInwards(), 0.125, 3);
        Both(inset.InsetAlong(), 1.5, 38);
        Add("PartCatalogueCutout", {{"PartCatalogueId", I(FParts)},
                                    {"CutoutType", I(static_cast<int64_t>(uNotch.CutoutType()))},
                                    {"Description", T("Clamp U-notch with square recess")},
                                    {"CutoutData", T(uNotch.Properties()->ToString())},
                                    {"InsetType", I(static_cast<int64_t>(uNotch.InsetType()))},
                                    {"InsetData", T(uNotch.Inset()->ToString())}});
    }

    // A price row of ATable for the item (ADataId, ADataType), qualified by a finish when
    // AFinish is above 0, for the customer AContact when it is above 0.
    void Price(const char* ATable, int64_t AList, int64_t AListType, int64_t ACatalogueType, int64_t ADataId,
               int64_t ADataType, int64_t AFinish, double AValue, int64_t AContact = 0) {
        // Absent values are stored as null and not as 0, and the two finish columns are filled or
        // left null together. Rounding happens here, so callers pass plain products: a hinge of 42
        // in satin at trade price is 42 x 1.12 x 1.6 = 75.264 and is stored as 75.26.
        Add(ATable, {{"PriceListId", I(AList)},
                     {"DataID", I(ADataId)},
                     {"DataTypeId", I(ADataType)},
                     {"Data2ID", AFinish > 0 ? I(AFinish) : TDAValue::Null()},
                     {"Data2TypeId", AFinish > 0 ? I(cFinishData) : TDAValue::Null()},
                     {"PriceValue", F(Cents(AValue))},
                     {"ContactId", AContact > 0 ? I(AContact) : TDAValue::Null()},
                     {"AccountId", I(FAccount)},
                     {"CatalogueTypeId", I(ACatalogueType)},
                     {"PriceListTypeId", AListType > 0 ? I(AListType) : TDAValue::Null()}});
    }

    void Prices() {
        // Three rows for each product: cost, retail at 1.8 times and trade at 1.5 times the cost.
        // Clear 10 mm comes to 55, 99 and 82.5. The 0 before the price means no finish.
        for (const TPriced& glass : FGlassProducts) {
            Price("GlassCatlogueCostPricing", FCostGlass, cCostList, cGlassCatalogue, glass.Id,
                  cGlassProductData, 0, glass.Cost);
            Price("GlassCatlogueRetailPricing", FRetailGlass, cRetailList, cGlassCatalogue, glass.Id,
                  cGlassProductData, 0, glass.Cost * 1.8);
            Price("PriceListPriceSell", FTradeGlass, cSellList, cGlassCatalogue, glass.Id, cGlassProductData,
                  0, glass.Cost * 1.5);
        }
        for (const TPriced& part : FPartPrices) {
            // Satin costs more than chrome; a part without finishes has one price.
            std::vector<std::pair<int64_t, double>> finishes = {{0, part.Cost}};
            // Replaces the single entry, whose finish 0 makes Price store null. For the wall hinge
            // this gives a cost of 42 in chrome and 47.04 in satin, and so 84 and 94.08 at retail.
            if (part.Finished)
                finishes = {{FChrome, part.Cost}, {FSatin, part.Cost * 1.12}};
            for (const auto& [finish, cost] : finishes) {
                Price("PartCatlogueCostPricing", FCostParts, cCostList, cPartCatalogue, part.Id, cPartData,
                      finish, cost);
                Price("PartCatlogueRetailPricing", FRetailParts, cRetailList, cPartCatalogue, part.Id,
                      cPartData, finish, cost * 2);
                Price("PriceListPriceSell", FTradeParts, cSellList, cPartCatalogue, part.Id, cPartData,
                      finish, cost * 1.6);
            }
        }
    }

    // The assignment of a price list to a customer.
    void Assign(const char* ATable, int64_t ACustomer, int64_t AList, const char* AListName,
                int64_t ACatalogueType, bool ACustomerPricing) {
        // The list type is fixed, as only sell lists are assigned to customers here.
        // ACustomerPricing tells whether the customer also has prices of its own; the builder's
        // assignments set it and its rows are added next to them.
        Add(ATable, {{"ContactId", I(ACustomer)},
                     {"PriceListId", I(AList)},
                     {"CatalogueTypeId", I(ACatalogueType)},
                     {"PriceListTypeId", I(cSellList)},
                     {"AccountId", I(FAccount)},
                     {"ListName", T(AListName)},
                     {"UseCustomerPricing", B(ACustomerPricing)}});
    }

    void Customers() {
        // A bathroom fitter on the trade lists.
        const int64_t trade = FDb.AddCustomer(FAccount, "Harbour Bathrooms Ltd");
        // Jobs picks customers by their position in this vector: 0 is this fitter, 1 the builder
        // and 2 the home owner. A customer added in between would move the jobs to other people.
        FCustomers.push_back(trade);
        Assign("GlassCatalogueCustomerPriceLists", trade, FTradeGlass, "Trade glass", cGlassCatalogue, false);
        Assign("PartCatalogueCustomerPriceLists", trade, FTradeParts, "Trade hardware", cPartCatalogue,
               false);

        // A builder with prices of its own, kept against the trade lists. Its rows are no sell
        // list's rows (no list type), so they reach only the customer-pricing tables.
        const int64_t builder = FDb.AddCustomer(FAccount, "Northside Builders");
        FCustomers.push_back(builder);
        Assign("GlassCatalogueCustomerPriceLists", builder, FTradeGlass, "Trade glass", cGlassCatalogue,
               true);
        Assign("PartCatalogueCustomerPriceLists", builder, FTradeParts, "Trade hardware", cPartCatalogue,
               true);
        // The builder pays 1.4 times the cost where the trade list has 1.5: clear 10 mm is 77
        // instead of 82.5. The rows still name the trade list they are kept against.
        for (const TPriced& glass : FGlassProducts)
            Price("GlassCatalogueCustomerPricing", FTradeGlass, 0, cGlassCatalogue, glass.Id,
                  cGlassProductData, 0, glass.Cost * 1.4, builder);
        for (const TPriced& part : FPartPrices) {
            // The seals and the surcharge have no finish and get no price of the builder's own.
            // The wall hinge is 60.9 in chrome, where the trade list has 67.2, and 68.21 in satin.
            if (part.Finished) {
                Price("PartCatalogueCustomerPricing", FTradeParts, 0, cPartCatalogue, part.Id, cPartData,
                      FChrome, part.Cost * 1.45, builder);
                Price("PartCatalogueCustomerPricing", FTradeParts, 0, cPartCatalogue, part.Id, cPartData,
                      FSatin, part.Cost * 1.12 * 1.45, builder);
            }
        }

        // A home owner who pays retail.
        FCustomers.push_back(FDb.AddCustomer(FAccount, "Jane Walker"));
    }

    void Images() {
        // One image row to be. Image and thumbnail are names looked up by DemoImage, so a misspelt
        // one raises an error.
        struct TImage {
            const char* Table;
            int64_t Type;
            int64_t Part;
            const char* File;
            const char* Thumbnail;
            TDateTime Modified;
            int64_t UtcBias; // minutes the writer's clock was ahead of UTC
        };
        // Table and Type must agree, since the type is stored in the row as well. Modified is the
        // writer's local time: 9:15 with a bias of 60 is 8:15 in UTC. The part ids are read here,
        // so Parts has to have run.
        const TImage images[] = {
            {"ImagePicture", cPicture, FWallHinge, "wall-hinge.png", "wall-hinge-thumb.png",
             EncodeDateTime(2026, 3, 2, 9, 15), 60},
            {"ImagePicture", cPicture, FGlassClamp180, "glass-clamp.png", "glass-clamp-thumb.png",
             EncodeDateTime(2026, 3, 2, 9, 40), 60},
            {"ImagePicture", cPicture, FPullHandle, "pull-handle.jpg", "pull-handle-thumb.jpg",
             EncodeDateTime(2026, 6, 18, 14, 5), 120},
            {"ImagePicture", cPicture, FSliderKit, "slider-kit.jpg", "slider-kit-thumb.jpg",
             EncodeDateTime(2026, 6, 18, 14, 20), 120},
            {"ImageDrawing", cDrawing, FWallHinge, "wall-hinge-drawing.png", "wall-hinge-drawing-thumb.png",
             EncodeDateTime(2026, 3, 3, 8, 0), 0},
            {"ImageTechnical", cTechnical, FTrack, "slider-track-section.jpg",
             "slider-track-section-thumb.jpg", EncodeDateTime(2026, 6, 19, 11, 30), 120},
        };
        for (const TImage& image : images) {
            // Width and height are read from the picture itself, so a replaced file needs no
            // change here. They describe the full image and not the thumbnail; data that ImageSize
            // does not recognise would be stored as 0 by 0.
            const std::string_view data = DemoImage(image.File);
            const auto [width, height] = ImageSize(data);
            // The format goes by the file name and not by the content, unlike the size. A name
            // that does not end in .png counts as JPEG.
            const bool png = std::string_view(image.File).ends_with(".png");
            const auto format = png ? TImageType::itPNG : TImageType::itJPG;
            Add(image.Table, {{"ImageFormat", I(static_cast<int64_t>(format))},
                              {"Height", I(height)},
                              {"Width", I(width)},
                              {"Transparent", I(0)},
                              {"TransparentColour", I(0xFFFFFF)},
                              {"Image", T(std::string(data))},
                              {"Thumbnail", T(std::string(DemoImage(image.Thumbnail)))},
                              {"MasterDataType", I(cPartData)},
                              {"MasterDataId", I(image.Part)},
                              {"ImageType", I(image.Type)},
                              {"DateModified", TDAValue::DateTime(image.Modified)},
                              {"DateModifiedUtcBias", I(image.UtcBias)}});
        }
    }

    void QuotesAndReports() {
        Add("QuoteNotes", {{"AccountId", I(FAccount)}, {"Description", T("Prices are valid for 30 days.")}});
        Add("QuoteNotes", {{"AccountId", I(FAccount)},
                           {"Description", T("Glass is toughened to order; allow ten working days.")}});
        // Offers the surcharge part on the account's quotes. The row holds no amount; the price
        // comes from the part's own price rows.
        Add("QuoteSurcharge", {{"AccountId", I(FAccount)}, {"PartMasterId", I(FSurcharge)}});
        Add("CustomReport", {{"AccountId", I(FAccount)},
                             {"ReportTypeId", I(0)},
                             {"Description", T("Quotation")},
                             {"IsStandard", B(false)},
                             {"IsVisible", B(true)},
                             {"AdministratorOnly", B(false)}});
    }

    // The account's details, its first job number and the glass its new designs start with:
    // clear 10 mm with flat polished edges.
    void Account() {
        // The placeholders are numbered from 1 in the order they stand in the statement, so a
        // column added in the middle shifts the numbers of the binds after it. The account row
        // exists already, which is why this is an update and not an Add.
        TStatement update(FDb.Handle(), R"(UPDATE "Account" SET "NextJobNumber" = ?, "ContactName" = ?,
            "Phone" = ?, "Web" = ?, "TimeZoneId" = ?, "StreetAddress" = ?, "ShowerDefaults" = ?
            WHERE "Id" = ?)");
        update.BindText(1, "J-1001");
        update.BindText(2, "Demo Glass office");
        update.BindText(3, "01632 960123");
        update.BindText(4, "https://demo-glass.example");
        // One of the zone ids that SeedTimeZones stores.
        update.BindText(5, "GMT Standard Time");
        // The address is kept as JSON text in one column. A list of pairs that each start with a
        // string becomes an object, and dump turns it into text.
        update.BindText(6, nlohmann::json({{"id", 0},
                                           {"address1", "4 Quay Street"},
                                           {"city", "Harbourtown"},
                                           {"state", ""},
                                           {"postCode", "HT1 2AB"},
                                           {"country", "United Kingdom"}})
                               .dump());
        // Takes the two ids that Glass has picked, so Glass must have run. The text has the form
        // of an object "glass" holding productId and defaultEdgeFinishId.
        update.BindText(
            7, nlohmann::json(
                   {{"glass", {{"productId", FDefaultGlass}, {"defaultEdgeFinishId", FDefaultEdgeFinish}}}})
                   .dump());
        update.BindInt(8, FAccount);
        // The statement takes effect here; the binds alone change nothing.
        update.Step();
    }

    int64_t Entity(const char* ARoute, const nlohmann::json& ABody) {
        // Adds a row by way of the route's JSON form and returns its id, where Add names table
        // columns directly.
        return InsertEntity(FDb, ARoute, FAccount, ABody.dump());
    }

    // Job statuses (the first the default), then the jobs, numbered from the account's next job
    // number; three carry designs.
    void Jobs() {
        struct TStatus {
            const char* Description;
            bool Completed;
        };
        // The ids in the order of the list below. A job's Status is a position in it: 0 is
        // "Enquiry" and 3 is "Installed".
        std::vector<int64_t> statuses;
        int sortOrder = 0;
        for (const TStatus& status : {TStatus{"Enquiry", false}, TStatus{"Quoted", false},
                                      TStatus{"Ordered", false}, TStatus{"Installed", true}}) {
            // Job changes are allowed exactly while the status is not a completed one, so
            // "Installed" alone forbids them. The default is whichever status stands first, as its
            // sort order is 0.
            statuses.push_back(Entity("jobstatuses", {{"description", status.Description},
                                                      {"isCompleted", status.Completed},
                                                      {"allowJobChanges", !status.Completed},
                                                      {"isDefault", sortOrder == 0},
                                                      {"sortOrder", sortOrder}}));
            ++sortOrder;
        }
        struct TJob {
            const char* Name;
            const char* Location;
            size_t Status;
            const char* Design; // a file of DemoDesignFiles, or none
            int DesignType;
            size_t Customer;
        };
        // The last number is a position in FCustomers, and the one after the location a position
        // in statuses: the first job is "Quoted" and belongs to the bathroom fitter. The job
        // without a design has design type 0.
        const TJob jobs[] = {{"Main bathroom", "First floor", 1, "three-panels.xml", 1, 0},
                             {"Show home en-suite", "Plot 12", 2, "slider.xml", 2, 1},
                             {"Guest shower", "Ground floor", 0, nullptr, 0, 2},
                             {"Loft wet room", "Second floor", 0, "double-door-transom.xml", 1, 2}};
        for (size_t i = 0; i < std::size(jobs); ++i) {
            const TJob& job = jobs[i];
            std::string design;
            // The null test has to come first, because comparing a string_view with a null pointer
            // is undefined. A job without a design keeps an empty text.
            for (const TDemoDesignFile& file : DemoDesignFiles())
                if (job.Design != nullptr && std::string_view(file.Name) == job.Design)
                    design = file.Text;
            // A design that was named but not found, or found empty, stops the seeding, so that no
            // job is stored without the drawing it should have.
            if (job.Design != nullptr && design.empty())
                RaiseDeveloperError(std::string("The back end was built without the demo design ") +
                                    job.Design);
            // The null number leaves the numbering to the back end. The day is made from one digit
            // after a fixed 0: the four jobs get the days 02 to 05, and the form holds for up to
            // eight jobs.
            Entity("jobs", {{"jobName", job.Name},
                            {"jobNumber", nullptr},
                            {"location", job.Location},
                            {"statusId", statuses[job.Status]},
                            {"customerId", FCustomers[job.Customer]},
                            {"designData", design},
                            {"designTypeId", job.DesignType},
                            {"dateEntered", "2026-11-0" + std::to_string(i + 2) + "T09:30:00"}});
        }
    }

    TBackendDatabase& FDb;
    const int64_t FAccount;
    std::vector<int64_t> FCustomers;
    // In order of creation, with costs in the base finish. Glass and Part add to these two lists;
    // the accessories are left out because they are priced on the spot.
    std::vector<TPriced> FGlassProducts;
    std::vector<TPriced> FPartPrices;
    // This and the ids below are 0 until the step that stores the row has run. Reading one too
    // early would not fail here but would write 0 as the reference.
    int64_t FRetailGlass = 0, FRetailParts = 0, FCostGlass = 0, FCostParts = 0, FTradeGlass = 0,
            FTradeParts = 0;
    int64_t FParts = 0, FChrome = 0, FSatin = 0;
    int64_t FDefaultGlass = 0, FDefaultEdgeFinish = 0;
    // The last sort order given out, shared by both part catalogues.
    int64_t FSortOrder = 0;
    int64_t FWallHinge = 0, FGlassHinge90 = 0, FGlassHinge180 = 0, FTopBottomPivot = 0, FWallPivot = 0;
    int64_t FWallClamp = 0, FGlassClamp90 = 0, FGlassClamp180 = 0, FChannel = 0, FHeadBar = 0;
    int64_t FPullHandle = 0, FBottomSeal = 0, FMagneticSeal = 0, FWaterBar = 0;
    int64_t FTrack = 0, FWallBracket = 0, FRoller = 0, FGuide = 0, FStopper = 0, FSliderKit = 0,
            FSurcharge = 0;
};

} // namespace

// The zones the accounts choose from, with their offsets from UTC in minutes.
void SeedTimeZones(TBackendDatabase& ADb) {
    struct TZone {
        const char* Id;
        const char* Name;
        int Offset;
    };
    // The offsets are those of standard time, without summer time: UTC-5 is -5 x 60 = -300. The
    // demo account refers to "GMT Standard Time", so that entry has to stay. The account passed is
    // 0, as the zones are stored before the demo account is made.
    for (const TZone& zone :
         {TZone{"Hawaiian Standard Time", "(UTC-10:00) Hawaii", -600},
          TZone{"Pacific Standard Time", "(UTC-08:00) Pacific Time (US & Canada)", -480},
          TZone{"Eastern Standard Time", "(UTC-05:00) Eastern Time (US & Canada)", -300},
          TZone{"GMT Standard Time", "(UTC+00:00) Dublin, Edinburgh, Lisbon, London", 0},
          TZone{"W. Europe Standard Time", "(UTC+01:00) Amsterdam, Berlin, Rome, Vienna", 60},
          TZone{"AUS Eastern Standard Time", "(UTC+10:00) Canberra, Melbourne, Sydney", 600},
          TZone{"New Zealand Standard Time", "(UTC+12:00) Auckland, Wellington", 720}})
        InsertEntity(
            ADb, "timezones", 0,
            nlohmann::json({{"timeZoneId", zone.Id}, {"friendlyName", zone.Name}, {"offset", zone.Offset}})
                .dump());
}

int64_t SeedDemo(TBackend& ABackend, const std::string& APassword) {
    TBackendDatabase& db = ABackend.Database();
    // The whole seeding is one unit of work within the savepoint, and the account id returned
    // inside comes out as the result of SeedDemo.
    return db.InSavepoint([&] {
        // The zones are seeded only into an empty table, so a database that already has some keeps
        // them and gets no duplicates.
        if (db.QueryInt(R"(SELECT COUNT(*) FROM "TimeZone")") == 0)
            SeedTimeZones(db);
        int64_t user = 0;
        // Gives back two ids: the account as the result and its user through the last argument.
        // The name update below needs the user's, so it has to follow this call.
        const int64_t account =
            ABackend.AddAccount(cDemoAccountName, cDemoUserName, cDemoUserEmail, APassword, &user);
        // The demo user's name, as the program shows it in its status bar.
        db.Execute(R"(UPDATE "User" SET "FirstName" = 'Dana', "Surname" = 'Demo' WHERE "Id" = )" +
                   std::to_string(user));
        // Runs last, since its rows belong to the new account and one of its steps updates the
        // account's row. The object is a temporary; what it has gathered is gone once Run returns.
        TDemoSeed(db, account).Run();
        return account;
    });
}

} // namespace vardell
