#include "business/CatalogueRows.h"

#include "StorageFixture.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Glass.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/StorageCatalogue.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/ZRValue.h"

#include "server/ServerTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vardell {
namespace {

TDAValue I(int64_t AValue) {
    return TDAValue::Integer(AValue);
}
TDAValue T(const std::string& AValue) {
    return TDAValue::Text(AValue);
}
TDAValue B(bool AValue) {
    return TDAValue::Boolean(AValue);
}
TDAValue F(double AValue) {
    return TDAValue::Float(AValue);
}

// Keeps the separator in a plain string, so that SetUp can assign it directly and the finish tests
// can expect that same text in front of a finish code.
class TTestPartCatalogueSettings : public IPartCatalogueSettings {
public:
    std::string Separator;
    std::string GetItemCodeSeparator() const override { return Separator; }
    void SetItemCodeSeparator(const std::string& AValue) override { Separator = AValue; }
};

// Catalogue entry for the session list, with its id inherited from TTestEntity. Settings is
// created together with the object, so GetSettings does not return null unless a test clears the
// pointer.
class TTestPartCatalogue : public TTestEntity, public IPartCatalogue {
public:
    std::string Description;
    std::shared_ptr<TTestPartCatalogueSettings> Settings = std::make_shared<TTestPartCatalogueSettings>();
    std::string GetDescription() const override { return Description; }
    std::shared_ptr<IPartCatalogueSettings> GetSettings() const override { return Settings; }
};

// A part's properties text as the design model writes it: a catalogue part of the type whose
// properties AFill sets.
std::string PropertiesText(TPartType AType, const std::function<void(TPartProperties&)>& AFill) {
    // The type is set before the properties are touched, because the kind of properties object
    // follows the type: GlassPartText casts what it receives here to TPPGlassPart. The part is
    // local, so the text has to be taken before it goes out of scope.
    TPart part;
    part.SetPartType(AType);
    AFill(*part.Properties());
    return part.Properties()->ToString();
}

// A glass part that fits glass from AMinMillimetres up.
std::string GlassPartText(TPartType AType, double AMinMillimetres) {
    return PropertiesText(AType, [AMinMillimetres](TPartProperties& AProperties) {
        // A cast to a reference throws std::bad_cast when the object is of another kind, so a type
        // without glass properties fails here at once instead of storing a meaningless text.
        auto& glass = dynamic_cast<TPPGlassPart&>(AProperties);
        glass.SetCheckGlassThickness(true);
        // The inch value is derived from the millimetres, so 8 gives about 0.315 in. The maximum
        // stays at 12 mm, and the minimums used by the tests (6, 8 and 10) lie below it.
        glass.MinGlassThickness().Assign(AMinMillimetres / 25.4, AMinMillimetres);
        glass.MaxGlassThickness().Assign(0.5, 12);
    });
}

// Gives the one number by which the part tests tell which stored text was read. The part must have
// glass properties, since the reference cast throws for other kinds.
double MinGlassMillimetres(const TPart& APart) {
    return dynamic_cast<const TPPGlassPart&>(*APart.Properties()).MinGlassThickness().ValueMetric();
}

// The store with the demo account, a part catalogue of the test's own in the session's
// catalogue list, and program-wide part lists of their own.
class CatalogueRowsTest : public TStorageTest {
protected:
    // Must outlive its use by the program-wide lists, which are given a pointer to it in SetUp and
    // detached from it in TearDown.
    TContainer Lists;
    int64_t PartCatalogueId = 0;
    int64_t GlassCatalogueId = 0;
    std::shared_ptr<TTestPartCatalogue> Catalogue = std::make_shared<TTestPartCatalogue>();

    void SetUp() override {
        TStorageTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the set-up would carry on with a store that may not be there.
        if (HasFatalFailure())
            return;
        // The lists are registered first, then the container is built, and then it becomes the
        // source of the program-wide lists. Rebuilds write to those lists, so this has to be done
        // before a test loads the store with rebuilds.
        RegisterPartMasterLists(Lists);
        Lists.Build();
        ResetPartMasterLists(&Lists);
        PartCatalogueId = Add("PartCatalogue", {{"AccountId", I(AccountId)},
                                                {"Description", T("Test hardware")},
                                                {"IsMetric", B(true)},
                                                {"IsImperial", B(true)}});
        // The glass catalogue is looked up rather than added: the account must already be linked
        // to one, and the assertion below stops the set-up if no positive id comes back. The glass
        // helpers put their rows in this catalogue.
        GlassCatalogueId = Db().QueryInt("SELECT \"GlassCatalogueId\" FROM \"AccountGlassCatalogue\" WHERE "
                                         "\"AccountId\" = " +
                                         std::to_string(AccountId) + " LIMIT 1");
        ASSERT_GT(GlassCatalogueId, 0);
        Catalogue->Id = PartCatalogueId;
        Catalogue->Description = "Test hardware";
        Catalogue->Settings->Separator = "/";
        // The session list is replaced by one that holds just this catalogue. A finish of any
        // other part catalogue therefore finds no separator or name, which the finish test relies
        // on.
        FixtureDataCache()->PartCatalogues =
            std::make_shared<TPartCatalogueList>(TPartCatalogueList{Catalogue});
    }

    void TearDown() override {
        // The lists are detached before the base class tears down and before Lists is destroyed
        // with the fixture, so that the program-wide pointer does not outlive the container.
        ResetPartMasterLists(nullptr);
        TStorageTest::TearDown();
    }

    // MakeShapeRow builds the row from the named values, so a test can leave columns out, as the
    // edge finish test does with its notes. The returned id is 64 bits wide, while the readers
    // take an int, hence the casts in the tests.
    int64_t Add(const char* ATable, std::initializer_list<std::pair<std::string_view, TDAValue>> AValues) {
        return Db().InsertRow(ATable, AccountId, MakeShapeRow(ATable, AValues));
    }

    // The description is made from the item code, so "HD-1" is stored as "HD-1 part". The
    // properties and finish texts are passed on unchecked, which lets tests store empty or damaged
    // ones.
    int64_t AddPart(TPartType AType, const std::string& AItemCode, const std::string& AProperties,
                    bool AActive = true, const std::string& AFinishIds = "") {
        return Add("PartMaster", {{"PartCatalogueId", I(PartCatalogueId)},
                                  {"PartType", I(static_cast<int>(AType))},
                                  {"ItemCode", T(AItemCode)},
                                  {"Description", T(AItemCode + " part")},
                                  {"Properties", T(AProperties)},
                                  {"IsActive", B(AActive)},
                                  {"FinishIds", T(AFinishIds)}});
    }

    // The override is tied to both the account and the part, and carries a complete properties
    // text of its own rather than a list of changes to the part's text.
    void AddOverride(int64_t APartId, const std::string& AProperties) {
        Add("AccountPartMaster",
            {{"AccountId", I(AccountId)}, {"PartMasterId", I(APartId)}, {"Properties", T(AProperties)}});
    }

    // The two values are stored independently, with no conversion between them. The weights are
    // fixed because the tests that use this helper do not look at them.
    int64_t AddThickness(double AInches, double AMillimetres) {
        return Add("GlassThickness", {{"ValueImperial", F(AInches)},
                                      {"ValueMetric", F(AMillimetres)},
                                      {"WeightImperial", F(1)},
                                      {"WeightMetric", F(5)}});
    }

    int64_t AddGlassType(const std::string& ADescription, const std::string& ACategory) {
        return Add("GlassType", {{"GlassCatalogueId", I(GlassCatalogueId)},
                                 {"StandardId", I(-1)},
                                 {"IsActive", B(true)},
                                 {"Description", T(ADescription)},
                                 {"Category", T(ACategory)}});
    }

    // Neither the type id nor the thickness id is checked here, so a test can store a product that
    // refers to rows that do not exist. Note that the type comes first, whereas GetGlassProduct
    // takes the thickness first.
    int64_t AddGlassProduct(int64_t ATypeId, int64_t AThicknessId, const std::string& AItemCode) {
        return Add("GlassProduct", {{"GlassCatalogueId", I(GlassCatalogueId)},
                                    {"StandardId", I(-1)},
                                    {"GlassTypeId", I(ATypeId)},
                                    {"GlassThicknessId", I(AThicknessId)},
                                    {"ItemCode", T(AItemCode)},
                                    {"IsActive", B(true)},
                                    {"WeightImperial", F(2.5)},
                                    {"WeightMetric", F(12.25)}});
    }

    // Loads the store for the demo account without registering the list rebuilds. Tests that only
    // read single rows use this, and so does the damaged part test, which calls the rebuild
    // itself.
    void Initialise() { Store().Initialise(static_cast<int>(AccountId)); }
    void InitialiseWithRebuilds() {
        // The rebuilds have to be registered before Initialise, because it is Initialise that runs
        // them: the tests using this helper find the lists filled without calling a reload first.
        Store().SetCatalogueRebuilds(ReloadPartMaster, ReloadPartCatalogueFinishMaster);
        Initialise();
    }
};

// --- Glass ----------------------------------------------------------------------------------------

TEST_F(CatalogueRowsTest, AThicknessTakesItsIdAndBothValuesAndAMissingOneIsNone) {
    // 0.4375 in is 11.1125 mm, not 11, so a reader that converted one value from the other would
    // fail the comparisons below. 0.4375 is also exact in binary, so no rounding enters.
    const int id = static_cast<int>(AddThickness(0.4375, 11));
    Initialise();
    const std::unique_ptr<TGlassThickness> thickness = GetGlassThickness(Store(), id);
    ASSERT_NE(thickness, nullptr);
    EXPECT_EQ(thickness->Id(), id);
    EXPECT_DOUBLE_EQ(thickness->ValueImperial(), 0.4375);
    EXPECT_DOUBLE_EQ(thickness->ValueMetric(), 11);
    // An id without a row gives a null pointer rather than an exception, so a caller has to test
    // the result before using it.
    EXPECT_EQ(GetGlassThickness(Store(), 999999), nullptr);
}

TEST_F(CatalogueRowsTest, TheThicknessListHasTheRowsTheFilterLetsThroughInTableOrder) {
    const int eleven = static_cast<int>(AddThickness(0.4375, 11));
    Initialise();
    TDBGlassThickness& table = Store().GlassThicknesses();
    // The expected ids come from walking the table itself, so the test holds whatever thicknesses
    // the store already has and also pins the order.
    std::vector<int> all;
    for (table.First(); !table.Eof(); table.Next())
        all.push_back(table.Current().GetIdValue());
    TGlassThicknessList list = GetGlassThicknessList(Store());
    ASSERT_EQ(list.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(list[i]->Id(), all[i]);
    // The walk above left the table at its end. Reading the list must leave it there too, and must
    // switch the controls back on if it switched them off.
    EXPECT_TRUE(table.Eof());
    EXPECT_FALSE(table.ControlsDisabled());

    // The list reader respects the table's filter, unlike the rebuilds of the part and finish
    // lists. The expected size of 1 also requires that the store holds no other thickness of 11
    // mm.
    table.SetFilter("ValueMetric = 11");
    table.SetFiltered(true);
    list = GetGlassThicknessList(Store());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Id(), eleven);
}

TEST_F(CatalogueRowsTest, TypesAndEdgeFinishesTakeTheirTextsAndFlags) {
    const int type = static_cast<int>(AddGlassType("Grey", "Tinted"));
    // No notes are given for this row, so the check on Notes below covers a column left without a
    // value, which must read as an empty text.
    const int mitred = static_cast<int>(Add("GlassEdgeFinishType", {{"GlassCatalogueId", I(GlassCatalogueId)},
                                                                    {"StandardId", I(-1)},
                                                                    {"Description", T("Mitred 22")},
                                                                    {"PrintLabel", T("M22")},
                                                                    {"IsActive", B(true)},
                                                                    {"IsMitred", B(true)},
                                                                    {"ItemCode", T("EF-M22")}}));
    Initialise();
    const std::unique_ptr<TGlassType> grey = GetGlassType(Store(), type);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->Id(), type);
    EXPECT_EQ(grey->Description(), "Grey");
    EXPECT_EQ(grey->Category(), "Tinted");
    const std::unique_ptr<TGlassEdgeFinishType> edge = GetEdgeFinishType(Store(), mitred);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->Id(), mitred);
    EXPECT_EQ(edge->Description(), "Mitred 22");
    EXPECT_EQ(edge->PrintLabel(), "M22");
    EXPECT_TRUE(edge->IsMitred());
    EXPECT_EQ(edge->Notes(), "");
    EXPECT_EQ(GetGlassType(Store(), 999999), nullptr);
    EXPECT_EQ(GetEdgeFinishType(Store(), 999999), nullptr);
}

// The row holds only the ids of its type and thickness, so the reader has to fetch both from their
// own tables. The code is stored as "gr11-x" and must come back as "GR11-X", while the weights are
// taken as stored, each in its own unit.
TEST_F(CatalogueRowsTest, AProductTakesItsUpperCaseCodeWeightTypeAndThickness) {
    const int64_t thickness = AddThickness(0.4375, 11);
    const int64_t type = AddGlassType("Grey", "Tinted");
    const int id = static_cast<int>(AddGlassProduct(type, thickness, "gr11-x"));
    Initialise();
    const std::unique_ptr<TGlassProduct> product = GetGlassProduct(Store(), id);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->Id(), id);
    EXPECT_EQ(product->ItemCode(), "GR11-X");
    EXPECT_DOUBLE_EQ(product->Weight().ValueImperial(), 2.5);
    EXPECT_DOUBLE_EQ(product->Weight().ValueMetric(), 12.25);
    EXPECT_EQ(product->GlassType().Id(), type);
    EXPECT_EQ(product->GlassType().Description(), "Grey");
    EXPECT_EQ(product->Thickness().Id(), thickness);
    EXPECT_DOUBLE_EQ(product->Thickness().ValueMetric(), 11);
    EXPECT_EQ(GetGlassProduct(Store(), 999999), nullptr);
}

TEST_F(CatalogueRowsTest, AProductWhoseTypeAndThicknessAreMissingKeepsEmptyOnes) {
    // Neither 999998 nor 999999 is the id of a stored type or thickness. The product must still be
    // returned, with an empty type and thickness whose id is -1, instead of null or an error.
    const int id = static_cast<int>(AddGlassProduct(999998, 999999, "LOST"));
    Initialise();
    const std::unique_ptr<TGlassProduct> product = GetGlassProduct(Store(), id);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GlassType().Id(), -1);
    EXPECT_EQ(product->GlassType().Description(), "");
    EXPECT_EQ(product->Thickness().Id(), -1);
    EXPECT_EQ(product->Thickness().ValueMetric(), 0);
    // The description must remain usable when type and thickness are the empty ones, since callers
    // get such a product without any warning.
    EXPECT_NO_THROW(product->Description());
}

TEST_F(CatalogueRowsTest, AProductByThicknessAndTypeIsNoneOrTheFirstOfTheRowsThatMatch) {
    const int64_t thickness = AddThickness(0.4375, 11);
    const int64_t grey = AddGlassType("Grey", "Tinted");
    const int64_t green = AddGlassType("Green", "Tinted");
    const int greyProduct = static_cast<int>(AddGlassProduct(grey, thickness, "GR11"));
    Initialise();
    // The thickness is passed first and the type second. Both are plain ints, so swapping them
    // compiles and simply looks for the wrong pair. The thickness matches a product here but the
    // type does not, and a partial match must give null.
    EXPECT_EQ(GetGlassProduct(Store(), static_cast<int>(thickness), static_cast<int>(green)), nullptr);
    std::unique_ptr<TGlassProduct> found =
        GetGlassProduct(Store(), static_cast<int>(thickness), static_cast<int>(grey));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), greyProduct);

    // The back end keeps one product per type and thickness; two held by the table, the
    // stored one first, give the first.
    TDBGlassProduct& products = Store().GlassCatalogues().Catalogue().Products();
    // The second product is appended to the loaded table instead of being inserted through Add,
    // which gets round the one-per-pair rule. Its id of -5 and its code GR11-B tell it apart from
    // the stored product, so the checks below show which of the two was found.
    products.Append();
    products.Current().SetIdValue(-5);
    products.Current().SetGlassCatalogueIdValue(static_cast<int>(GlassCatalogueId));
    products.Current().SetGlassTypeIdValue(static_cast<int>(grey));
    products.Current().SetGlassThicknessIdValue(static_cast<int>(thickness));
    products.Current().SetItemCodeValue("GR11-B");
    products.Current().SetWeightImperialValue(2.5);
    products.Current().SetWeightMetricValue(12.25);
    products.Post();
    found = GetGlassProduct(Store(), static_cast<int>(thickness), static_cast<int>(grey));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), greyProduct);
    EXPECT_EQ(found->ItemCode(), "GR11");
    // Drops the posted row again, so that it does not stay behind as a pending change in the
    // store.
    products.CancelUpdates();
}

// --- Parts ----------------------------------------------------------------------------------------

TEST_F(CatalogueRowsTest, AnOverrideGivesThePropertiesOnlyWhenOverridesAreWanted) {
    // Three different minimums show where a result came from: 8 is the part's own text, 10 its
    // override, and 6 the part that has no override.
    const int id = static_cast<int>(
        AddPart(TPartType::ptGlassClamp, "GC-1", GlassPartText(TPartType::ptGlassClamp, 8), true));
    AddOverride(id, GlassPartText(TPartType::ptGlassClamp, 10));
    const int plain = static_cast<int>(
        AddPart(TPartType::ptGlassClamp, "GC-2", GlassPartText(TPartType::ptGlassClamp, 6), true));
    Initialise();

    const std::unique_ptr<TPart> overridden = GetPart(Store(), id, true);
    ASSERT_NE(overridden, nullptr);
    EXPECT_DOUBLE_EQ(MinGlassMillimetres(*overridden), 10);
    EXPECT_TRUE(overridden->Properties()->UserOverridden());

    // The override row still exists here, but passing false must ignore it: the minimum goes back
    // to 8 and the properties are not marked as overridden.
    const std::unique_ptr<TPart> own = GetPart(Store(), id, false);
    ASSERT_NE(own, nullptr);
    EXPECT_DOUBLE_EQ(MinGlassMillimetres(*own), 8);
    EXPECT_FALSE(own->Properties()->UserOverridden());

    // Without an override row the part's own text is read either way.
    const std::unique_ptr<TPart> noOverride = GetPart(Store(), plain, true);
    ASSERT_NE(noOverride, nullptr);
    EXPECT_DOUBLE_EQ(MinGlassMillimetres(*noOverride), 6);
    EXPECT_FALSE(noOverride->Properties()->UserOverridden());
    EXPECT_EQ(GetPart(Store(), 999999, true), nullptr);
}

TEST_F(CatalogueRowsTest, APartTakesItsFieldsAndTheFinishIdsOffered) {
    // The ids are unsorted and 7 is given twice, so the comparison below would notice a reader
    // that treated the list differently from the one the text was written from.
    TPartFinishIdList offered{7, 3, 7};
    const int withFinishes = static_cast<int>(
        AddPart(TPartType::ptHandle, "HD-1", PropertiesText(TPartType::ptHandle, [](TPartProperties&) {}),
                true, offered.ToString()));
    // The properties text is empty and the finish text is just two spaces. Neither counts as
    // damage: the part gets an empty finish list and still has a properties object of its type, so
    // callers need not test for null.
    const int blank = static_cast<int>(AddPart(TPartType::ptHandle, "HD-2", "", true, "  "));
    Initialise();
    const std::unique_ptr<TPart> part = GetPart(Store(), withFinishes, true);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Id(), withFinishes);
    EXPECT_EQ(part->PartCatalogueId(), PartCatalogueId);
    EXPECT_EQ(part->PartType(), TPartType::ptHandle);
    EXPECT_EQ(part->ItemCode(), "HD-1");
    EXPECT_EQ(part->Description(), "HD-1 part");
    EXPECT_EQ(part->Parent(), nullptr);
    EXPECT_EQ(part->Finishes(), offered);
    const std::unique_ptr<TPart> none = GetPart(Store(), blank, true);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Finishes().Empty());
    EXPECT_NE(none->Properties(), nullptr);
}

TEST_F(CatalogueRowsTest, GlassToGlassFittingsComeBackWithTheAdjacentCutoutAlignedToTheMainOne) {
    std::vector<int> ids;
    // Both glass fittings get the same checks. The number of the type goes into the item code to
    // keep the two codes apart, and the index printed on failure tells which fitting was at fault.
    for (const TPartType type : {TPartType::ptGlassHinge, TPartType::ptGlassClamp})
        ids.push_back(static_cast<int>(
            AddPart(type, "G2G-" + std::to_string(static_cast<int>(type)), GlassPartText(type, 8))));
    Initialise();
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::unique_ptr<TPart> part = GetPart(Store(), ids[i], true);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->Cutout(), nullptr);
        ASSERT_NE(part->CutoutAdj(), nullptr);
        EXPECT_EQ(part->CutoutAdj()->Position(), TCutoutPosition::AlignToAdjacent) << i;
        // This compares pointers, not contents: the adjacent cutout must refer to the main cutout
        // of the same part object. The link therefore holds only as long as that part lives.
        EXPECT_EQ(part->CutoutAdj()->AlignToCutout(), part->Cutout()) << i;
        EXPECT_EQ(part->Cutout()->Position(), TCutoutPosition::NotPositioned) << i;
    }
}

TEST_F(CatalogueRowsTest, ADamagedStoredTextRaisesItsReadersErrorNamingTheTableAndRow) {
    // This properties text breaks off inside a tag, so it fails in the XML parser. The part is
    // inactive, which does not stop GetPart from reading it by id.
    const int notXml =
        static_cast<int>(AddPart(TPartType::ptHandle, "BAD-1", "<DocumentData><TPPHandle", false));
    // Here the XML is well formed and the properties are empty, so reading gets as far as the
    // finish ids, where "x" cannot be converted to a number. That makes it a conversion error
    // rather than a parse error.
    const int badFinish = static_cast<int>(
        AddPart(TPartType::ptHandle, "BAD-2", "", false,
                "<DocumentData><TPartFinishIdList><PartCatalogueFinish PartCatalogueFinishId=\"x\"/>"
                "</TPartFinishIdList></DocumentData>"));
    const int series =
        static_cast<int>(Add("PartSeries", {{"AccountId", I(AccountId)},
                                            {"PartCatalogueId", I(PartCatalogueId)},
                                            {"Description", T("Broken")},
                                            {"SeriesData", T("<DocumentData><TPartSeries Id=\"4\"/>"
                                                             "</DocumentData>")}}));
    Initialise();
    // Returns the error text so that it can be searched. If nothing was thrown it returns "no
    // error", which contains none of the expected parts, so the check fails and prints that text.
    const auto message = [](const std::function<void()>& ARun) {
        try {
            ARun();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string part = message([&] { GetPart(Store(), notXml, true); });
    EXPECT_NE(part.find(" (PartMaster row " + std::to_string(notXml) + ")"), std::string::npos) << part;
    // The read is repeated to check the type of the exception. The table and row are added to the
    // message, but the type must stay that of the reader's own error, so that callers can still
    // catch it by kind.
    EXPECT_THROW(GetPart(Store(), notXml, true), EXmlParseError);
    const std::string finish = message([&] { GetPart(Store(), badFinish, false); });
    EXPECT_NE(finish.find("PartCatalogueFinishId"), std::string::npos) << finish;
    EXPECT_NE(finish.find(" (PartMaster row " + std::to_string(badFinish) + ")"), std::string::npos)
        << finish;
    EXPECT_THROW(GetPart(Store(), badFinish, false), EConvertError);
    // A series text without its hinge type.
    const std::string text = message([&] { GetSeries(Store(), nullptr, series); });
    EXPECT_NE(text.find(" (PartSeries row " + std::to_string(series) + ")"), std::string::npos) << text;
    EXPECT_THROW(GetSeries(Store(), nullptr, series), EConvertError);
}

TEST_F(CatalogueRowsTest, InitialiseFillsThePartListWithTheActivePartsOverridesAppliedAndKeepsTheFilter) {
    const int active = static_cast<int>(
        AddPart(TPartType::ptGlassClamp, "GC-A", GlassPartText(TPartType::ptGlassClamp, 8), true));
    AddOverride(active, GlassPartText(TPartType::ptGlassClamp, 10));
    const int inactive = static_cast<int>(
        AddPart(TPartType::ptGlassClamp, "GC-I", GlassPartText(TPartType::ptGlassClamp, 8), false));
    TDBPartMaster& parts = Store().Parts();
    // The filter lets through exactly the wrong parts. A rebuild that obeyed it would list GC-I
    // and miss GC-A, so the checks on the list show that it was set aside.
    parts.SetFilter("IsActive = False");
    parts.SetFiltered(true);
    InitialiseWithRebuilds();

    // The rebuild may change the filter while it runs, but the caller's filter must be back and
    // switched on afterwards. A preserved count of 0 shows that no saved filter was left on the
    // stack.
    EXPECT_EQ(parts.Filter(), "IsActive = False");
    EXPECT_TRUE(parts.Filtered());
    EXPECT_EQ(parts.PreservedFilterCount(), 0u);
    EXPECT_FALSE(parts.ControlsDisabled());

    std::vector<int> expected;
    // With the filter off, the walk collects the active parts in table order, including any the
    // store already had. The list must match it item by item, not just in number.
    parts.SetFiltered(false);
    for (parts.First(); !parts.Eof(); parts.Next())
        if (parts.Current().GetIsActiveValue())
            expected.push_back(parts.Current().GetIdValue());
    const std::shared_ptr<IPartMasterList> list = GetPartMasterList();
    ASSERT_EQ(list->Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list->Count(); ++i)
        EXPECT_EQ(list->Item(i)->Id(), expected[static_cast<size_t>(i)]);
    // Looking up a part that is not in the list gives null, and an inactive part must not be in it
    // even though its row is in the table.
    EXPECT_EQ(list->ItemById(inactive), nullptr);
    const TPart* overridden = list->ItemById(active);
    ASSERT_NE(overridden, nullptr);
    EXPECT_DOUBLE_EQ(MinGlassMillimetres(*overridden), 10);
    EXPECT_TRUE(overridden->Properties()->UserOverridden());
}

TEST_F(CatalogueRowsTest, ARebuildThatMeetsADamagedPartKeepsThePartsBeforeItAndRestoresTheFilter) {
    Initialise();
    // A part added after the others, so that it comes last.
    TDBPartMaster& parts = Store().Parts();
    // Counts the active parts before the damaged one is added. If there are 5, the rebuild must
    // add those 5 and then fail on the sixth, leaving a count of 5.
    parts.SetFiltered(false);
    int before = 0;
    for (parts.First(); !parts.Eof(); parts.Next())
        if (parts.Current().GetIsActiveValue())
            ++before;
    const int damaged = static_cast<int>(AddPart(TPartType::ptHandle, "BAD-9", "not a document", true));
    // The row was inserted after the store was loaded, so the table has to be refreshed to bring
    // it in before the rebuild walks the parts.
    parts.Refresh();
    parts.SetFilter("ItemCode = 'none'");
    parts.SetFiltered(true);
    try {
        // The rebuild passes the error on instead of skipping the part. The checks after the catch
        // are the real point: the parts already read stay in the list, and filter and controls are
        // restored on the way out of the exception.
        ReloadPartMaster(Store());
        FAIL() << "no error";
    } catch (const EXmlParseError& e) {
        EXPECT_NE(std::string(e.what()).find("(PartMaster row " + std::to_string(damaged) + ")"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(GetPartMasterList()->Count(), before);
    EXPECT_EQ(parts.Filter(), "ItemCode = 'none'");
    EXPECT_TRUE(parts.Filtered());
    EXPECT_EQ(parts.PreservedFilterCount(), 0u);
    EXPECT_FALSE(parts.ControlsDisabled());
}

TEST_F(CatalogueRowsTest, FinishesTakeTheSeparatorAndNameOfTheirCatalogueInTheSessionList) {
    const int ours = static_cast<int>(Add(
        "PartCatalogueFinish",
        {{"PartCatalogueId", I(PartCatalogueId)}, {"FinishCode", T("BR")}, {"Description", T("Brushed")}}));
    // This catalogue is stored in the database but is not put in the session list. Its finishes
    // must still be read, with an empty separator and catalogue name rather than an error.
    const int64_t unlisted = Add("PartCatalogue", {{"AccountId", I(AccountId)}, {"Description", T("Other")}});
    const int other = static_cast<int>(
        Add("PartCatalogueFinish",
            {{"PartCatalogueId", I(unlisted)}, {"FinishCode", T("GD")}, {"Description", T("Gold")}}));
    InitialiseWithRebuilds();

    const std::unique_ptr<TPartFinish> brushed = GetPartFinish(Store(), ours);
    ASSERT_NE(brushed, nullptr);
    EXPECT_EQ(brushed->Id(), ours);
    EXPECT_EQ(brushed->FinishCode(), "BR");
    EXPECT_EQ(brushed->Description(), "Brushed");
    // The formatted code is the separator of the catalogue followed by the code, so "/" and "BR"
    // give "/BR".
    EXPECT_EQ(brushed->FormattedFinishCode(), "/BR");
    const std::unique_ptr<TPartFinish> gold = GetPartFinish(Store(), other);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Seperator(), "");
    EXPECT_EQ(GetPartFinish(Store(), 999999), nullptr);

    // The finish list holds every row, whatever the filter.
    TDBPartCatalogueFinish& table = Store().PartCatalogueFinishes();
    int rows = 0;
    for (table.First(); !table.Eof(); table.Next())
        ++rows;
    const std::shared_ptr<IPartCatalogueFinishMasterList> list = GetPartCatalogueFinishMasterList();
    EXPECT_EQ(list->Count(), rows);
    const TPartCatalogueFinish* listed = nullptr;
    const TPartCatalogueFinish* unlistedFinish = nullptr;
    // The order of the list is not assumed: both finishes are looked for by id, and a pointer that
    // stays null means the finish is missing.
    for (int i = 0; i < list->Count(); ++i) {
        if (list->Item(i)->Id() == ours)
            listed = list->Item(i);
        if (list->Item(i)->Id() == other)
            unlistedFinish = list->Item(i);
    }
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->PartCatalogue(), "Test hardware");
    EXPECT_EQ(listed->Seperator(), "/");
    EXPECT_EQ(listed->FinishCode(), "BR");
    ASSERT_NE(unlistedFinish, nullptr);
    EXPECT_EQ(unlistedFinish->PartCatalogue(), "");
    EXPECT_EQ(unlistedFinish->Seperator(), "");

    // The filter excludes at least the GD finish added above, so a reload that obeyed it would
    // give fewer rows than were counted. Afterwards the filter must be on again with the same
    // text.
    table.SetFilter("FinishCode = 'BR'");
    table.SetFiltered(true);
    ReloadPartCatalogueFinishMaster(Store());
    EXPECT_EQ(list->Count(), rows);
    EXPECT_TRUE(table.Filtered());
    EXPECT_EQ(table.Filter(), "FinishCode = 'BR'");
}

TEST_F(CatalogueRowsTest, ASeriesTakesTheRowsIdWhateverIdItsTextCarries) {
    TPartSeries written(nullptr);
    // The text carries 4242 as the id of the series, but the id of the row must win, or the object
    // could not be traced back to its row. The handle's id of 17 belongs to the contents and must
    // come through unchanged.
    written.SetId(4242);
    written.SetHingeType(THingeType::htPivot);
    written.DoorHandle().SetId(17);
    written.DoorHandle().SetSelected(true);
    const int id = static_cast<int>(Add("PartSeries", {{"AccountId", I(AccountId)},
                                                       {"PartCatalogueId", I(PartCatalogueId)},
                                                       {"Description", T("Pivot series")},
                                                       {"SeriesData", T(written.ToString())}}));
    Initialise();
    const std::unique_ptr<TPartSeries> series = GetSeries(Store(), nullptr, id);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->Id(), id);
    EXPECT_EQ(series->HingeType(), THingeType::htPivot);
    EXPECT_EQ(series->DoorHandle().Id(), 17);
    EXPECT_TRUE(series->DoorHandle().Selected());
    EXPECT_EQ(GetSeries(Store(), nullptr, 999999), nullptr);
}

TEST_F(CatalogueRowsTest, ACutoutWithEmptyTextsHasTheDefaultsOfItsKindAndOneWithTextsReadsThem) {
    TCutoutBase written;
    // The cutout type and inset type are set first because they decide which properties and inset
    // objects exist, and the casts below throw if these are of another kind.
    written.SetCutoutType(TCutoutType::ctRectangle);
    written.SetInsetType(TCutoutInsetType::citRadius);
    // The inch and millimetre values are not exact conversions of each other: 2 in would be 50.8
    // mm. Reading back exactly 50 and 6 therefore shows that the metric values themselves were
    // stored.
    dynamic_cast<TCPRectangle&>(*written.Properties()).NotchAlong().Assign(2, 50);
    dynamic_cast<TCutoutInsetRadius&>(*written.Inset()).Radius().Assign(0.25, 6);
    // With both data texts empty, the kind of cutout and inset can come only from the two type
    // columns, and the measurements must then be 0.
    const int empty = static_cast<int>(
        Add("PartCatalogueCutout", {{"PartCatalogueId", I(PartCatalogueId)},
                                    {"CutoutType", I(static_cast<int>(TCutoutType::ctRectangle))},
                                    {"Description", T("Plain notch")},
                                    {"CutoutData", T("")},
                                    {"InsetType", I(static_cast<int>(TCutoutInsetType::citRadius))},
                                    {"InsetData", T("")}}));
    const int full = static_cast<int>(
        Add("PartCatalogueCutout", {{"PartCatalogueId", I(PartCatalogueId)},
                                    {"CutoutType", I(static_cast<int>(TCutoutType::ctRectangle))},
                                    {"Description", T("Measured notch")},
                                    {"CutoutData", T(written.Properties()->ToString())},
                                    {"InsetType", I(static_cast<int>(TCutoutInsetType::citRadius))},
                                    {"InsetData", T(written.Inset()->ToString())}}));
    Initialise();
    IDACursor& table = Store().PartCatalogueCutoutTable();
    // GetCutout takes no id and reads the row on which the table stands, so the row has to be
    // located before each call.
    ASSERT_TRUE(table.LocateId(empty));
    std::unique_ptr<TCutoutBase> cutout = GetCutout(Store());
    EXPECT_EQ(cutout->CutoutType(), TCutoutType::ctRectangle);
    ASSERT_NE(dynamic_cast<TCPRectangle*>(cutout->Properties()), nullptr);
    EXPECT_EQ(dynamic_cast<TCPRectangle&>(*cutout->Properties()).NotchAlong().ValueMetric(), 0);
    ASSERT_NE(dynamic_cast<TCutoutInsetRadius*>(cutout->Inset()), nullptr);
    EXPECT_EQ(dynamic_cast<TCutoutInsetRadius&>(*cutout->Inset()).Radius().ValueMetric(), 0);
    EXPECT_EQ(cutout->CatalogueId(), PartCatalogueId);

    ASSERT_TRUE(table.LocateId(full));
    cutout = GetCutout(Store());
    EXPECT_DOUBLE_EQ(dynamic_cast<TCPRectangle&>(*cutout->Properties()).NotchAlong().ValueMetric(), 50);
    EXPECT_DOUBLE_EQ(dynamic_cast<TCutoutInsetRadius&>(*cutout->Inset()).Radius().ValueMetric(), 6);
}

// --- The design's catalogue -----------------------------------------------------------------------

TEST_F(CatalogueRowsTest, TheDesignCatalogueAnswersFromTheStoreAndAnUnknownSeriesIsEmpty) {
    const int64_t thickness = AddThickness(0.4375, 11);
    const int64_t type = AddGlassType("Grey", "Tinted");
    const int product = static_cast<int>(AddGlassProduct(type, thickness, "gr11"));
    const int treatment = static_cast<int>(Add("GlassTreatment", {{"GlassCatalogueId", I(GlassCatalogueId)},
                                                                  {"StandardId", I(-1)},
                                                                  {"IsActive", B(true)},
                                                                  {"Description", T("Anti-slip")}}));
    Initialise();
    TStorageDesignCatalogue catalogue(Store());
    const std::unique_ptr<TGlassProduct> glass = catalogue.GetGlassProduct(product);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->ItemCode(), "GR11");
    EXPECT_EQ(glass->GlassType().Description(), "Grey");
    EXPECT_EQ(catalogue.GetGlassProduct(999999), nullptr);
    ASSERT_NE(catalogue.GetGlassType(static_cast<int>(type)), nullptr);

    // Unlike GetSeries on the store, which gives null for a missing row, the design catalogue
    // gives an empty series with id -1. An unknown glass product, in contrast, is still null here.
    const std::unique_ptr<TPartSeries> unknown = catalogue.GetSeries(999999, nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Id(), -1);

    IDACursor& treatments = Store().GlassTreatmentTable();
    treatments.First();
    // The search for a treatment uses the same table, so the current row is noted first and
    // compared at the end, after one search that finds something and one that does not.
    const int current = treatments.CurrentRowId();
    const std::optional<TGlassTreatmentEntry> found = catalogue.FindGlassTreatment("Anti-slip");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Id, treatment);
    EXPECT_EQ(found->Description, "Anti-slip");
    // The description is matched with regard to case, so "anti-slip" does not find "Anti-slip" and
    // gives an empty optional.
    EXPECT_FALSE(catalogue.FindGlassTreatment("anti-slip").has_value());
    EXPECT_EQ(treatments.CurrentRowId(), current);
}

} // namespace
} // namespace vardell
