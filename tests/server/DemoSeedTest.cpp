// The demo account's catalogue: every stored text reads back through the design model's own
// readers with the values it was written with, parts are of the types their codes name, prices
// name existing items and customers of the account only, the three customers have the price
// arrangements they stand for, and the part images are real pictures of the stated format.
#include "ServerFixture.h"

#include "server/DemoSeed.h"

#include "business/CutoutShape.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "core/Types.h"

#include <jpeglib.h>
#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace vardell {
namespace {

// Kinds of item as the price and image rows state them. Glass products and parts appear in
// DataTypeId, finishes in Data2TypeId, and parts again in the MasterDataType of the images.
constexpr int64_t cGlassProductData = 12;
constexpr int64_t cFinishData = 23;
constexpr int64_t cPartData = 25;

// One back end with the demo account for the whole suite: the tests only read.
class TDemoCatalogueTest : public ::testing::Test {
public:
    // Runs once before the first test of the suite. The smart pointer is released into a static
    // raw pointer, so TearDownTestSuite has to delete the back end.
    static void SetUpTestSuite() {
        FBackend = StartTestBackend(cServerTestPassword).release();
        FAccount = SeedDemo(*FBackend, "demo-pw");
    }
    static void TearDownTestSuite() {
        FBackend->Stop();
        delete FBackend;
        FBackend = nullptr;
    }

protected:
    static TBackendDatabase& Db() { return FBackend->Database(); }

    // Reads through the back end's own GetData on behalf of the demo account, so the tests see the
    // rows as the account is served them and not the raw storage.
    static std::vector<TDARow> Rows(const std::string& ATable, std::vector<TDAParamValue> AParams = {}) {
        return Db().GetData(TGetDataRequest{ATable, std::move(AParams)}, FAccount).Rows;
    }
    // ATable tells which table's columns AName is looked up in. Some tests pass the name of the
    // storage table here for rows that were fetched under another name.
    static const TDAValue& Field(const std::string& ATable, const TDARow& ARow, const char* AName) {
        return TServerTest::FieldOf(ATable, ARow, AName);
    }
    static int64_t Int(const std::string& ATable, const TDARow& ARow, const char* AName) {
        return Field(ATable, ARow, AName).AsInteger();
    }
    static std::string Str(const std::string& ATable, const TDARow& ARow, const char* AName) {
        return Field(ATable, ARow, AName).AsString();
    }

    // The rows of ATable by their Id.
    static std::map<int64_t, TDARow> ById(const std::string& ATable) {
        std::map<int64_t, TDARow> rows;
        // Reading the id in the same call as std::move is sound: std::move is a mere cast, and the
        // row is moved inside emplace, after both arguments have been evaluated.
        for (TDARow& row : Rows(ATable))
            rows.emplace(Int(ATable, row, "Id"), std::move(row));
        return rows;
    }

    // The account's customers (the back end's own table): Id -> name.
    static std::map<int64_t, std::string> Customers() {
        std::map<int64_t, std::string> customers;
        // The query uses the back end's own connection, so the lock is held from preparing the
        // statement until the function returns.
        std::lock_guard lock(Db().Lock());
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(Db().Handle(),
                                     R"(SELECT "Id", "Name" FROM "Customer" WHERE "AccountId" = ?)", -1,
                                     &select, nullptr),
                  SQLITE_OK);
        // SQLite counts bound parameters from 1 but result columns from 0, hence the 1 here and
        // the 0 for the id below.
        sqlite3_bind_int64(select, 1, FAccount);
        // The text pointer is valid only until the next step or the finalize. Emplace copies it
        // into a std::string before the loop goes on.
        while (sqlite3_step(select) == SQLITE_ROW)
            customers.emplace(sqlite3_column_int64(select, 0),
                              reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
        sqlite3_finalize(select);
        return customers;
    }

    // The parts of the demo catalogue by item code.
    static std::map<std::string, TDARow> PartsByCode() {
        std::map<std::string, TDARow> parts;
        // If two parts had the same item code, emplace would keep the first and drop the other.
        for (TDARow& row : Rows("PartMaster"))
            parts.emplace(Str("PartMaster", row, "ItemCode"), std::move(row));
        return parts;
    }

    // A catalogue part of the part row's type whose properties read the row's properties text.
    static std::unique_ptr<TPart> ReadPart(const TDARow& ARow) {
        // The type has to be set before the text is read, because it decides which properties
        // class Properties() returns, and that class must understand the text.
        auto part = std::make_unique<TPart>();
        part->SetPartType(static_cast<TPartType>(Int("PartMaster", ARow, "PartType")));
        part->Properties()->FromString(Str("PartMaster", ARow, "Properties"));
        return part;
    }

    static inline TBackend* FBackend = nullptr;
    static inline int64_t FAccount = 0;
};

// ---------------------------------------------------------------------------------------------
// Parts

struct TPartCase {
    // A case is found by this code, so it must match the stored item code exactly.
    const char* Code;
    TPartType Type;
    // The class the part type must produce. Its name is also looked for as the opening tag in the
    // stored text.
    const char* PropertiesClass;
    int Finishes; // the finishes the part is offered in
    // The default lets the hardware rows leave the catalogue out, so just the accessories at the
    // end of the table name theirs.
    const char* Catalogue = "Frameless shower hardware";
};

// The table must list exactly the seeded parts, so a part added to the seed needs a row here.
// Class and type do not always match by name: the head bar SB-19 uses the head channel's
// properties, and surcharges and miscellaneous parts use the base class.
const TPartCase cPartCases[] = {
    {"WH-90", TPartType::ptWallHinge, "TPPWallHinge", 2},
    {"GH-90", TPartType::ptGlassHinge, "TPPGlassHinge", 2},
    {"GH-180", TPartType::ptGlassHinge, "TPPGlassHinge", 2},
    {"PV-TB", TPartType::ptTopBottomPivot, "TPPTopBottomPivot", 2},
    {"PV-W", TPartType::ptWallPivot, "TPPWallPivot", 2},
    {"WC-90", TPartType::ptWallClamp, "TPPWallClamp", 2},
    {"GC-90", TPartType::ptGlassClamp, "TPPGlassClamp", 2},
    {"GC-180", TPartType::ptGlassClamp, "TPPGlassClamp", 2},
    {"CH-U10", TPartType::ptChannel, "TPPChannel", 2},
    {"CH-HD", TPartType::ptHeadChannel, "TPPHeadChannel", 2},
    {"SB-19", TPartType::ptHeadBar, "TPPHeadChannel", 2},
    {"HD-300", TPartType::ptHandle, "TPPHandle", 2},
    {"KN-40", TPartType::ptHandle, "TPPHandle", 2},
    {"SL-BW", TPartType::ptVinylProfile, "TPPVinylProfile", 0},
    {"SL-MAG", TPartType::ptVinylProfile, "TPPVinylProfile", 0},
    {"WB-20", TPartType::ptWaterBar, "TPPWaterBar", 2},
    {"ST-2000", TPartType::ptSliderTrack, "TPPSliderTrack", 2},
    {"SWB-25", TPartType::ptSliderWallBracket, "TPPSliderWallBracket", 2},
    {"SR-01", TPartType::ptDoorRoller, "TPPDoorRoller", 2},
    {"SG-01", TPartType::ptDoorGuide, "TPPDoorGuide", 2},
    {"SS-01", TPartType::ptDoorStopper, "TPPDoorStopper", 2},
    {"SK-BARN", TPartType::ptSliderKit, "TPPSliderKit", 2},
    {"SUR-INST", TPartType::ptSurcharge, "TPartProperties", 0},
    {"TB-600", TPartType::ptHandle, "TPPHandle", 1, "Bathroom accessories"},
    {"HK-01", TPartType::ptMiscellaneous, "TPartProperties", 1, "Bathroom accessories"},
    {"SH-02", TPartType::ptMiscellaneous, "TPartProperties", 1, "Bathroom accessories"},
};

TEST_F(TDemoCatalogueTest, EveryPartIsOfItsCodesTypeAndItsTextsReadBackAsWritten) {
    const std::map<std::string, TDARow> parts = PartsByCode();
    // Equal counts here and the lookup of each code below together show that the seed has these
    // parts and no others.
    EXPECT_EQ(parts.size(), std::size(cPartCases)) << "every demo part has its case";
    // Two catalogues: the hardware in two finishes, the accessories in one.
    std::map<std::string, int64_t> catalogueIds;
    for (const TDARow& row : Rows("PartCatalogue"))
        catalogueIds[Str("PartCatalogue", row, "Description")] = Int("PartCatalogue", row, "Id");
    ASSERT_EQ(catalogueIds.size(), 2u);
    ASSERT_TRUE(catalogueIds.contains("Frameless shower hardware"));
    ASSERT_TRUE(catalogueIds.contains("Bathroom accessories"));
    // Finish ids by catalogue. They are narrowed to int because TPartFinishIdList yields its ids
    // as int.
    std::map<int64_t, std::set<int>> finishesOf;
    for (const TDARow& row : Rows("PartCatalogueFinish"))
        finishesOf[Int("PartCatalogueFinish", row, "PartCatalogueId")].insert(
            static_cast<int>(Int("PartCatalogueFinish", row, "Id")));
    // The index operator creates an empty set for a catalogue without finishes, so such a
    // catalogue fails this size check instead of throwing.
    ASSERT_EQ(finishesOf[catalogueIds["Frameless shower hardware"]].size(), 2u);
    ASSERT_EQ(finishesOf[catalogueIds["Bathroom accessories"]].size(), 1u);

    for (const TPartCase& c : cPartCases) {
        SCOPED_TRACE(c.Code);
        const auto found = parts.find(c.Code);
        ASSERT_NE(found, parts.end());
        const TDARow& row = found->second;
        const int64_t catalogue = catalogueIds[c.Catalogue];
        const std::set<int>& finishes = finishesOf[catalogue];
        EXPECT_EQ(Int("PartMaster", row, "PartCatalogueId"), catalogue);
        EXPECT_EQ(Int("PartMaster", row, "PartType"), static_cast<int64_t>(c.Type));
        EXPECT_TRUE(Field("PartMaster", row, "IsActive").AsBoolean());

        const std::string properties = Str("PartMaster", row, "Properties");
        // Declared outside the assertion because the statement inside ASSERT_NO_THROW has a scope
        // of its own, and the part is needed after it.
        std::unique_ptr<TPart> part;
        ASSERT_NO_THROW(part = ReadPart(row)) << properties;
        EXPECT_EQ(part->Properties()->ClassName(), c.PropertiesClass);
        EXPECT_NE(properties.find(std::string("<") + c.PropertiesClass), std::string::npos) << properties;
        // Writing the part back must give the stored text character for character. A value that
        // the reader dropped or altered would show up here, even where no single property is
        // checked.
        EXPECT_EQ(part->Properties()->ToString(), properties);

        const std::string finishText = Str("PartMaster", row, "FinishIds");
        EXPECT_NE(finishText.find("TPartFinishIdList"), std::string::npos) << finishText;
        TPartFinishIdList ids;
        ASSERT_NO_THROW(ids.FromString(finishText)) << finishText;
        // The count alone would accept ids of the other catalogue's finishes, so the loop below
        // checks that each id belongs to the part's own catalogue.
        EXPECT_EQ(ids.Count(), c.Finishes) << finishText;
        for (int id : ids)
            EXPECT_TRUE(finishes.contains(id)) << id;
        EXPECT_EQ(ids.ToString(), finishText);
    }
}

// The round trip in the previous test cannot tell a wrong value from a right one, so this test
// checks chosen values against what the parts are meant to be.
TEST_F(TDemoCatalogueTest, PartPropertiesCarryTheirCatalogueValues) {
    const std::map<std::string, TDARow> parts = PartsByCode();
    auto read = [&](const char* ACode) { return ReadPart(parts.at(ACode)); };

    // The angle of a glass to glass fitting is the one its code names.
    for (const auto& [code, angle] :
         {std::pair{"GH-90", 90.0}, {"GH-180", 180.0}, {"GC-90", 90.0}, {"GC-180", 180.0}}) {
        SCOPED_TRACE(code);
        const auto part = read(code);
        // A cast to a reference throws std::bad_cast when the class does not fit, so a wrong
        // properties class fails the test here. Glass hinges and glass clamps share this base,
        // which lets one loop check both.
        const auto& props = dynamic_cast<const TPPGlassProps&>(*part->Properties());
        EXPECT_EQ(props.Angle(), angle);
        EXPECT_TRUE(part->HasCutout());
        EXPECT_TRUE(part->HasCutoutAdj());
        EXPECT_TRUE(props.CheckGlassThickness());
        // Minimum and maximum must form a real range. Equal values, such as two unset ones, would
        // fail.
        EXPECT_GT(props.MaxGlassThickness().ValueMetric(), props.MinGlassThickness().ValueMetric());
    }

    const auto handle = read("HD-300");
    const auto& pull = dynamic_cast<const TPPHandle&>(*handle->Properties());
    EXPECT_EQ(pull.HandleType(), THandleType::htPull);
    auto& holes = dynamic_cast<TCPHoleDouble&>(*pull.Cutout().Properties());
    // The 300 in the code HD-300 is the offset of the second hole from the first along the handle,
    // in the metric value of the length.
    EXPECT_EQ(holes.Hole2OffsetAlong().ValueMetric(), 300);
    EXPECT_EQ(holes.HoleDiameter().ValueMetric(), 12);

    const auto hinge = read("WH-90");
    auto& wall = dynamic_cast<TPPWallHinge&>(*hinge->Properties());
    EXPECT_EQ(wall.Cutout().CutoutType(), TCutoutType::ctRoundedRectangleSingleHole);
    EXPECT_GT(wall.MaxWeight2Hinges().ValueMetric(), 0);
    // Three hinges must be rated for more weight than two. Equal ratings fail as well.
    EXPECT_GT(wall.MaxWeight3Hinges().ValueMetric(), wall.MaxWeight2Hinges().ValueMetric());
    EXPECT_GT(wall.Clearance().OwnAmount().ValueMetric(), 0);

    // The slider kit names its own parts, each of the kind its place wants.
    const auto kitPart = read("SK-BARN");
    const auto& kit = dynamic_cast<const TPPSliderKit&>(*kitPart->Properties());
    // Turns a part id back into its item code by searching all parts, so the checks below do not
    // depend on the ids the database gave. An unset or unknown id yields no code and fails the
    // comparison without throwing.
    auto codeOf = [&](std::optional<int> AId) -> std::string {
        for (const auto& [code, row] : parts)
            if (AId && Int("PartMaster", row, "Id") == *AId)
                return code;
        return "";
    };
    EXPECT_EQ(codeOf(kit.HeaderId()), "ST-2000");
    EXPECT_EQ(codeOf(kit.WallBracketId()), "SWB-25");
    EXPECT_EQ(codeOf(kit.DoorRollerId()), "SR-01");
    EXPECT_EQ(codeOf(kit.DoorGuideId()), "SG-01");
    EXPECT_EQ(codeOf(kit.DoorStopperId()), "SS-01");
    EXPECT_EQ(codeOf(kit.DoorHandleId()), "HD-300");
    EXPECT_EQ(codeOf(kit.DoorSweepId()), "SL-BW");
    EXPECT_EQ(codeOf(kit.WallClampDefaultId()), "WC-90");
    EXPECT_EQ(kit.DoorRollerQuantity(), 2);
    // Each entry holds both an id and a code. The two are stored separately, so the loops check
    // that they still name the same part.
    EXPECT_EQ(kit.CompatibleSeals()->size(), 2u);
    for (const auto& [id, code] : *kit.CompatibleSeals())
        EXPECT_EQ(codeOf(id), code);
    for (const auto& [id, code] : *kit.CompatibleClamps())
        EXPECT_EQ(codeOf(id), code);
}

// An override row holds properties text but no part type. The type therefore comes from the part
// it names, and with it the class that has to read the text.
TEST_F(TDemoCatalogueTest, OverridesReadWithTheirPartsReader) {
    const std::map<int64_t, TDARow> parts = ById("PartMaster");
    const std::vector<TDARow> overrides = Rows("AccountPartMaster");
    ASSERT_FALSE(overrides.empty());
    for (const TDARow& row : overrides) {
        const auto part = parts.find(Int("AccountPartMaster", row, "PartMasterId"));
        ASSERT_NE(part, parts.end());
        const std::string text = Str("AccountPartMaster", row, "Properties");
        SCOPED_TRACE(text);
        // ReadPart does not serve here, since it would read the part's own text and not the
        // override's.
        TPart own;
        own.SetPartType(static_cast<TPartType>(Int("PartMaster", part->second, "PartType")));
        ASSERT_NO_THROW(own.Properties()->FromString(text));
        EXPECT_EQ(own.Properties()->ToString(), text);
        // An override equal to the part's own text would read back well and yet change nothing, so
        // the two must differ.
        EXPECT_NE(text, Str("PartMaster", part->second, "Properties"));
        EXPECT_FALSE(Str("AccountPartMaster", row, "Notes").empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Series and cutouts

using TSeriesPosition = TSeriesPart& (TPartSeries::*)();

// One place in a series and what may stand in it. The accessor is kept as a pointer to a member
// function, so a single loop can visit places that the series offers only as separate methods.
struct TPositionCase {
    const char* Name;
    TSeriesPosition Position;
    std::vector<TPartType> Types;
    double Angle; // the fitting's angle, 0 when the position has none
};

TEST_F(TDemoCatalogueTest, SeriesReadBackAndChooseFittingPartsOfTheirCatalogue) {
    using P = TPartType;
    // The glass places also state an angle. A 90 degree clamp in ClampGlass180 has the right part
    // type and is caught by the angle alone.
    const std::vector<TPositionCase> positions = {
        {"HingeWall", &TPartSeries::HingeWall, {P::ptWallHinge}, 0},
        {"HingeGlass90", &TPartSeries::HingeGlass90, {P::ptGlassHinge}, 90},
        {"HingeGlass135", &TPartSeries::HingeGlass135, {P::ptGlassHinge}, 135},
        {"HingeGlass180", &TPartSeries::HingeGlass180, {P::ptGlassHinge}, 180},
        {"PivotTop", &TPartSeries::PivotTop, {P::ptTopBottomPivot}, 0},
        {"PivotBottom", &TPartSeries::PivotBottom, {P::ptTopBottomPivot}, 0},
        {"PivotWall", &TPartSeries::PivotWall, {P::ptWallPivot}, 0},
        {"PivotGlass180", &TPartSeries::PivotGlass180, {P::ptGlassPivot}, 180},
        {"ChannelWall", &TPartSeries::ChannelWall, {P::ptChannel}, 0},
        {"ChannelFloor", &TPartSeries::ChannelFloor, {P::ptChannel}, 0},
        {"ClampWall", &TPartSeries::ClampWall, {P::ptWallClamp}, 0},
        {"ClampFloor", &TPartSeries::ClampFloor, {P::ptWallClamp}, 0},
        {"ClampGlass90", &TPartSeries::ClampGlass90, {P::ptGlassClamp}, 90},
        {"ClampGlass135", &TPartSeries::ClampGlass135, {P::ptGlassClamp}, 135},
        {"ClampGlass180", &TPartSeries::ClampGlass180, {P::ptGlassClamp}, 180},
        {"DoorHandle", &TPartSeries::DoorHandle, {P::ptHandle}, 0},
        {"DoorVinylHandleSide", &TPartSeries::DoorVinylHandleSide, {P::ptVinylProfile}, 0},
        {"DoorVinylHingeSide", &TPartSeries::DoorVinylHingeSide, {P::ptVinylProfile}, 0},
        {"DoorSweep", &TPartSeries::DoorSweep, {P::ptVinylProfile}, 0},
        {"WaterBar", &TPartSeries::WaterBar, {P::ptWaterBar}, 0},
    };
    // The head support is kept out of the table above because its part type is not fixed. It
    // follows from the kind of support the series has chosen.
    const std::map<THeadSupportType, P> headSupports = {{THeadSupportType::hstSupportBar, P::ptHeadBar},
                                                        {THeadSupportType::hstHeadChannel, P::ptHeadChannel},
                                                        {THeadSupportType::hstSliderTrack, P::ptSliderTrack}};
    const std::map<int64_t, TDARow> parts = ById("PartMaster");
    // All series are expected to belong to the catalogue that is served first.
    const int64_t catalogue = Int("PartCatalogue", Rows("PartCatalogue").at(0), "Id");
    // An id that no part has becomes ptUndefined, so it is reported as a wrong type at the place
    // that names it and does not end the test with an exception.
    auto typeOf = [&](int AId) {
        const auto part = parts.find(AId);
        return part == parts.end() ? P::ptUndefined
                                   : static_cast<P>(Int("PartMaster", part->second, "PartType"));
    };

    const std::vector<TDARow> rows = Rows("PartSeries");
    ASSERT_EQ(rows.size(), 2u);
    bool hinged = false;
    bool slider = false;
    for (const TDARow& row : rows) {
        const std::string text = Str("PartSeries", row, "SeriesData");
        SCOPED_TRACE(text);
        EXPECT_EQ(Int("PartSeries", row, "PartCatalogueId"), catalogue);
        TPartSeries series(nullptr);
        ASSERT_NO_THROW(series.FromString(text));
        EXPECT_EQ(series.ToString(), text);

        int chosen = 0;
        for (const TPositionCase& position : positions) {
            SCOPED_TRACE(position.Name);
            // The parentheses around series.*position.Position are needed, because the call
            // operator binds more tightly than the member pointer operator.
            TSeriesPart& place = (series.*position.Position)();
            // A series need not fill every place, so an empty one is passed over and not counted.
            if (!place.Selected())
                continue;
            ++chosen;
            const P type = typeOf(place.Id());
            EXPECT_NE(std::find(position.Types.begin(), position.Types.end(), type), position.Types.end())
                << static_cast<int>(type);
            // ptUndefined is left out because the id then has no row, and parts.at would throw.
            // That case has already been reported just above.
            if (position.Angle > 0 && type != P::ptUndefined) {
                const auto part = ReadPart(parts.at(place.Id()));
                EXPECT_EQ(dynamic_cast<const TPPGlassProps&>(*part->Properties()).Angle(), position.Angle);
            }
        }
        // Without a lower bound a series with no parts chosen would pass, since the loop skips
        // every empty place.
        EXPECT_GE(chosen, 4);
        const TSeriesHeadSupport& head = series.HeadSupport();
        if (head.Selected()) {
            // Fatal on purpose: the next line calls at with this support type, which throws for
            // one the map does not hold.
            ASSERT_TRUE(headSupports.contains(head.HeadSupportType()));
            EXPECT_EQ(typeOf(head.Id()), headSupports.at(head.HeadSupportType()));
        }
        // A series counts either as a slider, by its kit, or as hinged, by its wall hinge, and
        // never as both. With two series and both flags required, there must be one of each.
        if (series.SliderKitId()) {
            EXPECT_EQ(typeOf(*series.SliderKitId()), P::ptSliderKit);
            slider = true;
        } else {
            hinged = hinged || series.HingeWall().Selected();
        }
    }
    EXPECT_TRUE(hinged);
    EXPECT_TRUE(slider);
}

// Shape and inset follow the same pattern: the type number is set first, which decides the object
// that then reads its text.
TEST_F(TDemoCatalogueTest, CutoutsReadBackWithTheirInsets) {
    const std::vector<TDARow> rows = Rows("PartCatalogueCutout");
    ASSERT_GE(rows.size(), 2u);
    const int64_t catalogue = Int("PartCatalogue", Rows("PartCatalogue").at(0), "Id");
    int insets = 0;
    for (const TDARow& row : rows) {
        SCOPED_TRACE(Str("PartCatalogueCutout", row, "Description"));
        EXPECT_EQ(Int("PartCatalogueCutout", row, "PartCatalogueId"), catalogue);
        TCutoutBase cutout;
        ASSERT_NO_THROW(
            cutout.SetCutoutType(static_cast<TCutoutType>(Int("PartCatalogueCutout", row, "CutoutType"))));
        // Fatal, because the lines below use the pointer.
        ASSERT_NE(cutout.Properties(), nullptr);
        const std::string shape = Str("PartCatalogueCutout", row, "CutoutData");
        ASSERT_NO_THROW(cutout.Properties()->FromString(shape)) << shape;
        EXPECT_EQ(cutout.Properties()->ToString(), shape);
        EXPECT_GT(cutout.Properties()->Height().ValueMetric(), 0) << shape;

        ASSERT_NO_THROW(
            cutout.SetInsetType(static_cast<TCutoutInsetType>(Int("PartCatalogueCutout", row, "InsetType"))));
        const std::string inset = Str("PartCatalogueCutout", row, "InsetData");
        // A null inset means that this inset type has no data of its own, so no text may be stored
        // for it either. The rest of the loop would use the null pointer and is skipped.
        if (cutout.Inset() == nullptr) {
            EXPECT_TRUE(inset.empty()) << inset;
            continue;
        }
        ++insets;
        ASSERT_NO_THROW(cutout.Inset()->FromString(inset)) << inset;
        EXPECT_EQ(cutout.Inset()->ToString(), inset);
    }
    // At least one cutout must reach the inset checks, or the test would pass without having read
    // a single inset.
    EXPECT_GE(insets, 1);
}

// ---------------------------------------------------------------------------------------------
// Glass

TEST_F(TDemoCatalogueTest, GlassCatalogueHasTheShopsThicknessesTypesAndProducts) {
    // Millimetres -> inches.
    const std::map<double, double> wanted = {{6, 0.25}, {8, 0.3125}, {10, 0.375}, {12, 0.5}};
    // Kept by id, because the products further down name their thickness by id and are compared
    // with its weight.
    const std::map<int64_t, TDARow> thicknesses = ById("GlassThickness");
    std::map<double, double> found;
    for (const auto& [id, row] : thicknesses) {
        found[Field("GlassThickness", row, "ValueMetric").AsFloat()] =
            Field("GlassThickness", row, "ValueImperial").AsFloat();
        EXPECT_GT(Field("GlassThickness", row, "WeightMetric").AsFloat(), 0);
        EXPECT_GT(Field("GlassThickness", row, "WeightImperial").AsFloat(), 0);
    }
    // Comparing whole maps also rules out further thicknesses. Exact comparison works because
    // 0.25, 0.3125, 0.375 and 0.5 are sums of powers of two, which a double holds without
    // rounding.
    EXPECT_EQ(found, wanted);

    const std::vector<TDARow> catalogues = Rows("AccountGlassCatalogue");
    ASSERT_EQ(catalogues.size(), 1u);
    const int64_t catalogue = Int("AccountGlassCatalogue", catalogues[0], "GlassCatalogueId");
    // The account has one glass catalogue, and this parameter limits the tables read below to its
    // rows.
    const TDAParamValue byCatalogue = Param("GlassCatalogueId", TDAValue::Integer(catalogue));
    std::map<int64_t, std::string> categories;
    std::set<std::string> names;
    for (const TDARow& row : Rows("GlassType", {byCatalogue})) {
        categories[Int("GlassType", row, "Id")] = Str("GlassType", row, "Category");
        names.insert(Str("GlassType", row, "Description"));
    }
    for (const char* name : {"Clear", "Low iron", "Satin (frosted)"})
        EXPECT_TRUE(names.contains(name)) << name;
    // Exactly one tinted type is expected. The category is compared and not the description, so
    // the name of the tint may change freely.
    EXPECT_EQ(std::count_if(categories.begin(), categories.end(),
                            [](const auto& A) { return A.second == "Tinted"; }),
              1);

    std::set<std::pair<int64_t, int64_t>> products;
    std::set<int64_t> typesWithProducts;
    for (const TDARow& row : Rows("GlassProduct", {byCatalogue})) {
        const int64_t type = Int("GlassProduct", row, "GlassTypeId");
        const int64_t thickness = Int("GlassProduct", row, "GlassThicknessId");
        EXPECT_TRUE(categories.contains(type));
        ASSERT_TRUE(thicknesses.contains(thickness));
        // The insert reports false when the pair is already there, which would mean a second
        // product of the same type and thickness.
        EXPECT_TRUE(products.insert({type, thickness}).second) << "one product per type and thickness";
        typesWithProducts.insert(type);
        EXPECT_FALSE(Str("GlassProduct", row, "ItemCode").empty());
        // A product repeats the weight of its thickness, so the two must be changed together in
        // the seed.
        EXPECT_EQ(Field("GlassProduct", row, "WeightMetric").AsFloat(),
                  Field("GlassThickness", thicknesses.at(thickness), "WeightMetric").AsFloat());
    }
    // Each product's type was checked to be a known one, so equal sizes mean that no glass type is
    // left without a product.
    EXPECT_EQ(typesWithProducts.size(), categories.size());

    std::set<std::string> edges;
    int mitred = 0;
    for (const TDARow& row : Rows("GlassEdgeFinishType", {byCatalogue})) {
        edges.insert(Str("GlassEdgeFinishType", row, "Description"));
        mitred += Field("GlassEdgeFinishType", row, "IsMitred").AsBoolean() ? 1 : 0;
    }
    EXPECT_TRUE(edges.contains("Flat polished"));
    EXPECT_TRUE(edges.contains("Pencil polished"));
    // Counted and not just looked for, because a second mitred edge finish would be wrong too.
    EXPECT_EQ(mitred, 1);
    EXPECT_FALSE(Rows("GlassTreatment", {byCatalogue}).empty());
}

// ---------------------------------------------------------------------------------------------
// Prices and customers

// The price tables, each with the kind of item it prices (0: glass and parts).
struct TPriceTable {
    const char* Table;
    int64_t DataType;
    bool CustomerPricing; // served per customer and sell list
};
// The names are those the back end serves, including the spelling Catlogue in four of them, so
// they must stay as they are.
const TPriceTable cPriceTables[] = {
    {"GlassCatlogueCostPricing", cGlassProductData, false},
    {"GlassCatlogueRetailPricing", cGlassProductData, false},
    {"PartCatlogueCostPricing", cPartData, false},
    {"PartCatlogueRetailPricing", cPartData, false},
    {"PriceListPriceSell", 0, false},
    {"GlassCatalogueCustomerPricing", cGlassProductData, true},
    {"PartCatalogueCustomerPricing", cPartData, true},
};

TEST_F(TDemoCatalogueTest, EveryPriceRowNamesAnItemOfTheAccountAndAtMostOneOfItsCustomers) {
    const std::map<int64_t, std::string> customers = Customers();
    const std::map<int64_t, TDARow> products = ById("GlassProduct");
    const std::map<int64_t, TDARow> parts = ById("PartMaster");
    // Finish id to the catalogue it belongs to, used below to check that a part is priced only in
    // finishes of its own catalogue.
    std::map<int64_t, int64_t> finishCatalogue;
    for (const TDARow& row : Rows("PartCatalogueFinish"))
        finishCatalogue[Int("PartCatalogueFinish", row, "Id")] =
            Int("PartCatalogueFinish", row, "PartCatalogueId");
    std::set<int64_t> lists;
    std::set<int64_t> sellLists;
    for (const char* table : {"PriceListRetail", "PriceListCost", "GlassCatalogueCustomerSellPriceLists",
                              "PartCatalogueCustomerSellPriceLists"})
        for (const TDARow& row : Rows(table)) {
            lists.insert(Int(table, row, "Id"));
            // Lists of type 3 are the sell lists. The sets hold ids, so a list that more than one
            // of the tables serves counts once.
            if (Int(table, row, "PriceListTypeId") == 3)
                sellLists.insert(Int(table, row, "Id"));
            EXPECT_TRUE(Field(table, row, "ContactId").IsNull()) << table;
        }
    EXPECT_EQ(sellLists.size(), 2u);

    // Counts the rows of all price tables, to be compared at the end with the number of rows in
    // storage.
    size_t served = 0;
    size_t customerRows = 0;
    // The items, as (kind, id), with a price in each table that is not a customer's.
    std::map<std::string, std::set<std::pair<int64_t, int64_t>>> priced;
    for (const TPriceTable& table : cPriceTables) {
        SCOPED_TRACE(table.Table);
        std::vector<TDARow> rows;
        if (table.CustomerPricing) {
            // The customer tables are asked for one customer and one list at a time, so all pairs
            // are tried. Three customers and two sell lists make six requests for each table.
            for (const auto& [customer, name] : customers)
                for (int64_t list : sellLists)
                    for (TDARow& row : Rows(table.Table, {Param("ContactId", TDAValue::Integer(customer)),
                                                          Param("PriceListId", TDAValue::Integer(list))}))
                        rows.push_back(std::move(row));
            customerRows += rows.size();
        } else {
            rows = Rows(table.Table);
        }
        EXPECT_FALSE(rows.empty());
        served += rows.size();
        for (const TDARow& row : rows) {
            const TDAValue& contact = Field(table.Table, row, "ContactId");
            // A customer's price must name one of the account's customers, while a general price
            // must name nobody.
            if (table.CustomerPricing) {
                EXPECT_TRUE(customers.contains(contact.AsInteger())) << contact.AsString();
            } else {
                EXPECT_TRUE(contact.IsNull()) << contact.AsString();
            }
            EXPECT_TRUE(lists.contains(Int(table.Table, row, "PriceListId")));
            EXPECT_GT(Field(table.Table, row, "PriceValue").AsFloat(), 0);

            const int64_t dataType = Int(table.Table, row, "DataTypeId");
            const int64_t item = Int(table.Table, row, "DataID");
            const TDAValue& finish = Field(table.Table, row, "Data2ID");
            const TDAValue& finishType = Field(table.Table, row, "Data2TypeId");
            // The sell table prices both glass and parts and has 0 here, so its rows may be of
            // either kind. The branches below then accept no third kind.
            if (table.DataType != 0) {
                EXPECT_EQ(dataType, table.DataType);
            }
            if (!table.CustomerPricing)
                priced[table.Table].insert({dataType, item});
            // Glass has no finish, so both finish columns stay null and the part checks that
            // follow do not apply.
            if (dataType == cGlassProductData) {
                EXPECT_TRUE(products.contains(item)) << item;
                EXPECT_TRUE(finish.IsNull());
                EXPECT_TRUE(finishType.IsNull());
                continue;
            }
            ASSERT_EQ(dataType, cPartData);
            ASSERT_TRUE(parts.contains(item)) << item;
            TPartFinishIdList offered;
            offered.FromString(Str("PartMaster", parts.at(item), "FinishIds"));
            // The finish id and its kind belong together: either both are set or neither is.
            EXPECT_EQ(finish.IsNull(), finishType.IsNull());
            // A general price leaves the finish out only for a part that comes in none. A
            // customer's price is exempt and may leave it out for a part with finishes as well.
            if (!table.CustomerPricing) {
                EXPECT_EQ(finish.IsNull(), offered.Empty()) << "a part in finishes is priced per finish";
            }
            if (!finish.IsNull()) {
                EXPECT_EQ(finishType.AsInteger(), cFinishData);
                EXPECT_TRUE(offered.Contains(static_cast<int>(finish.AsInteger())));
                // Offered ids could still belong to another catalogue, so the finish is traced to
                // its catalogue and compared with the part's.
                EXPECT_EQ(finishCatalogue.at(finish.AsInteger()),
                          Int("PartMaster", parts.at(item), "PartCatalogueId"));
            }
        }
    }
    EXPECT_GT(customerRows, 0u);
    // Every stored price row is served by one of the tables (a customer's only for that
    // customer), and none names anyone but a customer of the account.
    const std::string owner = std::to_string(FAccount);
    // Counted directly in storage, because a row that no table serves could not be noticed by
    // reading the tables.
    EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "PriceListPrice" WHERE "OwnerAccountId" = )" + owner),
              static_cast<int64_t>(served));
    for (const char* storage : {"PriceListPrice", "PriceList", "ContactPriceList"})
        EXPECT_EQ(Db().QueryInt(std::string("SELECT COUNT(*) FROM \"") + storage +
                                R"(" WHERE "OwnerAccountId" = )" + owner +
                                R"( AND "ContactId" IS NOT NULL AND "ContactId" NOT IN
                                      (SELECT "Id" FROM "Customer" WHERE "AccountId" = )" +
                                owner + ")"),
                  0)
            << storage;

    // Cost, retail and sell prices for every glass product and every part.
    for (const char* table : {"GlassCatlogueCostPricing", "GlassCatlogueRetailPricing"})
        EXPECT_EQ(priced[table].size(), products.size()) << table;
    for (const char* table : {"PartCatlogueCostPricing", "PartCatlogueRetailPricing"})
        EXPECT_EQ(priced[table].size(), parts.size()) << table;
    // The set holds pairs of kind and id, so glass product 5 and part 5 count as two items. A part
    // with a price in each of two finishes has two rows but counts once.
    EXPECT_EQ(priced["PriceListPriceSell"].size(), products.size() + parts.size());
}

// Sorts the three customers by what is stored for them. A customer with no assigned list is plain,
// and the others differ by whether their assignment uses customer pricing.
TEST_F(TDemoCatalogueTest, OneCustomerHasSellListsOneItsOwnPricesAndOneNeither) {
    const std::map<int64_t, std::string> customers = Customers();
    ASSERT_EQ(customers.size(), 3u);
    struct TAssignments {
        std::vector<TDARow> Glass;
        std::vector<TDARow> Part;
    };
    std::map<int64_t, TAssignments> assigned;
    for (const TDARow& row : Rows("GlassCatalogueCustomerPriceLists"))
        assigned[Int("GlassCatalogueCustomerPriceLists", row, "ContactId")].Glass.push_back(row);
    for (const TDARow& row : Rows("PartCatalogueCustomerPriceLists"))
        assigned[Int("PartCatalogueCustomerPriceLists", row, "ContactId")].Part.push_back(row);
    for (const auto& [contact, rows] : assigned)
        EXPECT_TRUE(customers.contains(contact)) << contact;

    // Index 0 is glass and index 1 is parts. The sides array below keeps the same order, and the
    // loop over it relies on that.
    std::set<int64_t> sellLists[2];
    for (const TDARow& row : Rows("GlassCatalogueCustomerSellPriceLists"))
        sellLists[0].insert(Int("PriceList", row, "Id"));
    for (const TDARow& row : Rows("PartCatalogueCustomerSellPriceLists"))
        sellLists[1].insert(Int("PriceList", row, "Id"));

    // The customer's own price rows of a list, as the customer-pricing tables serve them.
    auto ownPrices = [&](const char* ATable, int64_t AContact, int64_t AList) {
        return Rows(ATable, {Param("ContactId", TDAValue::Integer(AContact)),
                             Param("PriceListId", TDAValue::Integer(AList))});
    };
    int sellListCustomers = 0;
    int pricingCustomers = 0;
    int plainCustomers = 0;
    for (const auto& [customer, name] : customers) {
        SCOPED_TRACE(name);
        // The index operator adds an empty entry for a customer without assignments, and that is
        // how the plain customer comes to be recognised.
        const TAssignments& a = assigned[customer];
        if (a.Glass.empty() && a.Part.empty()) {
            ++plainCustomers;
            // Asked of storage, since a plain customer has no list by which its prices could be
            // requested from the served tables.
            EXPECT_EQ(Db().QueryInt(R"(SELECT COUNT(*) FROM "PriceListPrice" WHERE "ContactId" = )" +
                                    std::to_string(customer)),
                      0);
            continue;
        }
        ASSERT_EQ(a.Glass.size(), 1u);
        ASSERT_EQ(a.Part.size(), 1u);
        const bool pricing = Field("ContactPriceList", a.Glass[0], "UseCustomerPricing").AsBoolean();
        // A customer uses its own prices for both glass and parts or for neither. A mixed customer
        // would fit none of the three groups.
        EXPECT_EQ(Field("ContactPriceList", a.Part[0], "UseCustomerPricing").AsBoolean(), pricing);
        const std::pair<const char*, const TDARow*> sides[] = {{"GlassCatalogueCustomerPricing", &a.Glass[0]},
                                                               {"PartCatalogueCustomerPricing", &a.Part[0]}};
        for (size_t side = 0; side < 2; ++side) {
            const TDARow& assignment = *sides[side].second;
            const int64_t list = Int("ContactPriceList", assignment, "PriceListId");
            EXPECT_TRUE(sellLists[side].contains(list)) << "the assignment names a sell list";
            // The catalogue type follows from the index: side 0 is glass with type 1, side 1 is
            // parts with type 2.
            EXPECT_EQ(Int("ContactPriceList", assignment, "CatalogueTypeId"), static_cast<int64_t>(side + 1));
            const std::vector<TDARow> own = ownPrices(sides[side].first, customer, list);
            // Own prices must exist exactly when the flag is set. With the flag on, empty() has to
            // be false; with it off, no own row may be found on that list.
            EXPECT_EQ(own.empty(), !pricing) << sides[side].first;
            for (const TDARow& row : own)
                EXPECT_EQ(Int("PriceListPrice", row, "ContactId"), customer);
            // The list's own sell prices are no customer's.
            for (const TDARow& row :
                 Rows("PriceListPriceSell", {Param("PriceListId", TDAValue::Integer(list))}))
                EXPECT_TRUE(Field("PriceListPrice", row, "ContactId").IsNull());
        }
        // The conditional expression gives the variable itself and not a copy, so the increment
        // reaches the chosen counter.
        ++(pricing ? pricingCustomers : sellListCustomers);
    }
    EXPECT_EQ(sellListCustomers, 1);
    EXPECT_EQ(pricingCustomers, 1);
    EXPECT_EQ(plainCustomers, 1);
}

// ---------------------------------------------------------------------------------------------
// Images

struct TJpegError {
    // Must stay the first member. The error handler gets a pointer to this manager and casts it
    // back to the whole TJpegError to reach Jump.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

// Width and height of a decoded JPEG; nothing when it does not decode.
std::optional<std::pair<int, int>> DecodeJpeg(const std::string& AData) {
    jpeg_decompress_struct info{};
    TJpegError error{};
    // Fills in the library's default handlers, so the replacements have to come after it. The
    // default error_exit would end the whole test program on a bad image.
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = [](j_common_ptr AInfo) {
        std::longjmp(reinterpret_cast<TJpegError*>(AInfo->err)->Jump, 1);
    };
    // Silences the library's messages on stderr. Warnings are still counted in num_warnings, which
    // is looked at below.
    error.Manager.output_message = [](j_common_ptr) {};
    // Set before the first library call that can fail. It returns 0 now and a second time with 1
    // when error_exit jumps back, and then the decoder is destroyed and no size is returned.
    if (setjmp(error.Jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(AData.data()), AData.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // The output size is known only after jpeg_start_decompress. A line of 100 pixels in three
    // components takes 300 bytes.
    std::vector<unsigned char> line(info.output_width * static_cast<size_t>(info.output_components));
    // All lines are read although only the size is wanted. This decodes the whole image, and
    // jpeg_finish_decompress reports an error if lines are left over.
    while (info.output_scanline < info.output_height) {
        unsigned char* rows[] = {line.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    const std::pair<int, int> size{static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    // Damaged image data, such as a file cut short, often leads just to a warning while the
    // library fills in the rest. An image therefore counts as decoded only without warnings.
    const bool clean = error.Manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    if (!clean)
        return std::nullopt;
    return size;
}

// Width and height of an 8-bit RGB PNG whose image data inflates to its rows; nothing otherwise.
std::optional<std::pair<int, int>> DecodePng(const std::string& AData) {
    // The shortest start of a PNG is 33 bytes: 8 of signature and 25 for the IHDR chunk, made up
    // of length 4, type 4, data 13 and checksum 4.
    if (AData.size() < 33 || AData.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return std::nullopt;
    // PNG stores numbers with the high byte first, so the bytes 0, 0, 1, 44 give 300. The cast to
    // unsigned char keeps bytes from 128 up from being extended as negative numbers.
    auto be32 = [&](size_t AAt) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(AData[AAt + i]);
        return value;
    };
    std::string compressed;
    uint32_t width = 0;
    uint32_t height = 0;
    // A chunk is a length, a type, the data and a checksum. The three fixed fields take 12 bytes,
    // so the next chunk starts 12 + length further on.
    for (size_t at = 8; at + 12 <= AData.size();) {
        const uint32_t length = be32(at);
        const std::string kind = AData.substr(at + 4, 4);
        // Checked before the body and its checksum are read, so a length that points past the end
        // of the data is refused.
        if (at + 12 + length > AData.size())
            return std::nullopt;
        const std::string body = AData.substr(at + 8, length);
        // The checksum covers the type and the data but not the length. The inner call starts it
        // with the type and the outer one carries it on over the data.
        const uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(kind.data()), 4),
                                reinterpret_cast<const Bytef*>(body.data()), length);
        if (crc != be32(at + 8 + length))
            return std::nullopt;
        if (kind == "IHDR") {
            width = be32(at + 8);
            height = be32(at + 12);
            // The IHDR data starts at at + 8 with width and height, followed by the bit depth and
            // the colour type. Depth 8 with colour type 2 is plain RGB, the layout on which the
            // size calculation below rests.
            if (AData[at + 16] != 8 || AData[at + 17] != 2)
                return std::nullopt;
        } else if (kind == "IDAT") {
            // The image data may be split over several IDAT chunks that form one zlib stream, so
            // they are joined before anything is inflated.
            compressed += body;
        }
        at += 12 + length;
    }
    // Each row has one filter byte and three bytes a pixel: 100 by 50 pixels make 50 * 301 = 15050
    // bytes. The spare byte lets a stream that is one byte too long show up as a wrong size; a
    // longer one fails for lack of room.
    std::vector<Bytef> raw(static_cast<size_t>(height) * (1 + width * 3) + 1);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) !=
            Z_OK ||
        size != static_cast<uLongf>(height) * (1 + width * 3))
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(width), static_cast<int>(height)};
}

// Picks the decoder by the stored format number. Any other format yields nothing and so fails the
// test that asks for the image.
std::optional<std::pair<int, int>> Decode(const std::string& AData, int64_t AFormat) {
    if (AFormat == static_cast<int64_t>(TImageType::itPNG))
        return DecodePng(AData);
    if (AFormat == static_cast<int64_t>(TImageType::itJPG))
        return DecodeJpeg(AData);
    return std::nullopt;
}

TEST_F(TDemoCatalogueTest, PartImagesArePicturesOfTheirStatedFormatAndSize) {
    const std::map<int64_t, TDARow> parts = ById("PartMaster");
    std::set<int64_t> formats;
    // Each image table is paired with the ImageType number its rows must carry.
    for (const auto& [table, type] :
         {std::pair{"ImagePicture", 1}, std::pair{"ImageDrawing", 2}, std::pair{"ImageTechnical", 3}}) {
        SCOPED_TRACE(table);
        const std::vector<TDARow> rows = Rows(table);
        EXPECT_FALSE(rows.empty());
        for (const TDARow& row : rows) {
            SCOPED_TRACE(Int(table, row, "Id"));
            EXPECT_EQ(Int(table, row, "ImageType"), type);
            EXPECT_EQ(Int(table, row, "MasterDataType"), cPartData);
            EXPECT_TRUE(parts.contains(Int(table, row, "MasterDataId")));
            EXPECT_TRUE(Field(table, row, "DateModified").IsDateTime());
            EXPECT_TRUE(Field(table, row, "DateModifiedUtcBias").IsInteger());
            const int64_t format = Int(table, row, "ImageFormat");
            formats.insert(format);
            // The format stated in the row chooses the decoder, so a JPEG stored as PNG fails here
            // even though the picture itself is good.
            const auto image = Decode(Field(table, row, "Image").AsText(), format);
            // Fatal, because the lines below take the width and height from the result. The same
            // holds for the thumbnail.
            ASSERT_TRUE(image) << "the image decodes as format " << format;
            EXPECT_EQ(image->first, Int(table, row, "Width"));
            EXPECT_EQ(image->second, Int(table, row, "Height"));
            const auto thumbnail = Decode(Field(table, row, "Thumbnail").AsText(), format);
            ASSERT_TRUE(thumbnail) << "the thumbnail decodes as format " << format;
            // A thumbnail has to be smaller in both directions, so a copy of the full image would
            // not pass.
            EXPECT_LT(thumbnail->first, image->first);
            EXPECT_LT(thumbnail->second, image->second);
        }
    }
    // Both formats must occur among the images, which also makes sure that both decoders were
    // used.
    EXPECT_EQ(formats, (std::set<int64_t>{static_cast<int64_t>(TImageType::itJPG),
                                          static_cast<int64_t>(TImageType::itPNG)}));
}

// Needs no back end, so it is a plain test outside the suite above. Names and bytes are compared
// both ways: a file that was not built in fails the test, and so does a built one that is no
// longer in the folder.
TEST(TDemoImagesTest, TheBackEndCarriesExactlyTheCommittedImageFiles) {
    const std::filesystem::path folder = std::filesystem::path(VARDELL_ASSETS_DIR) / "demo-images";
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode keeps the stream from translating line ends on Windows, which would change
        // the bytes of an image.
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    std::map<std::string, std::string> built;
    for (const TDemoImageFile& file : DemoImageFiles())
        built[file.Name] = std::string(reinterpret_cast<const char*>(file.Data), file.Size);
    // Two empty maps would be equal, so an empty build is ruled out first.
    EXPECT_FALSE(built.empty());
    EXPECT_EQ(built, files);
}

} // namespace
} // namespace vardell
