/*
 * Tests a shower design through its public calls: its fresh state, what ClearDesign resets or
 * keeps, how setters pass values on to panels, how its pieces are written to and read from XML,
 * and how it is freed. The tests share the fixture's Shower, Defaults, Catalogue and Notifier, and
 * fill the last three before calling ClearDesign, which reads them as it runs. Observers count the
 * notifications, so they are attached after the set-up and just before the step under test. Many
 * start values differ from the fresh state on purpose, so that a reset can be told from a value
 * that was never touched.
 */
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/Xml.h"
#include "models/ReportSettings.h"

#include "business/DesignFixture.h"
#include "core/TestDataCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// Every look-up fails, as a table store that is not there yet does.
class TFailingCatalogue : public IDesignCatalogue {
public:
    // A look-up here throws instead of returning null. The design treats the two differently: null
    // means the id is unknown and empties the value, while an exception leaves the value as it
    // was.
    std::unique_ptr<TGlassProduct> GetGlassProduct(int) const override { throw EkwException("no store"); }
    std::unique_ptr<TGlassType> GetGlassType(int) const override { throw EkwException("no store"); }
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int) const override {
        throw EkwException("no store");
    }
    std::unique_ptr<TPartSeries> GetSeries(int, ISeriesShower*) const override {
        throw EkwException("no store");
    }
    std::unique_ptr<TPartFinish> GetPartFinish(int) const override { throw EkwException("no store"); }
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string&) const override {
        throw EkwException("no store");
    }
};

// Builds a product with both thickness units filled from the metric one, so the two agree: 10 mm
// gives 10 / 25.4, about 0.394 inch. The item code is derived from the id, so id 1 can be
// recognised by "P1" after a copy.
std::unique_ptr<TGlassProduct> Product(int AId, double AThicknessMetric = 10,
                                       const std::string& AType = "Clear") {
    auto product = std::make_unique<TGlassProduct>();
    product->SetId(AId);
    product->SetItemCode("P" + std::to_string(AId));
    product->Thickness().Assign(AThicknessMetric / 25.4, AThicknessMetric);
    product->GlassType().SetDescription(AType);
    return product;
}

// The series starts with no shower. SetPartSeries makes the link, which TheDesignAlwaysHasASeries
// checks.
std::unique_ptr<TPartSeries> Series(int AId) {
    auto series = std::make_unique<TPartSeries>(nullptr);
    series->SetId(AId);
    return series;
}

// Adds nothing to the shared fixture; it gives the tests below their own suite name.
class ShowerTest : public TShowerTest {};

// --- Construction and Clear -------------------------------------------------------------

TEST_F(ShowerTest, AFreshShowerIsAnEmptySwingDesign) {
    // A fresh design has template id -1, but a cleared one has no template id at all, so code that
    // tests for "no template" meets both forms.
    EXPECT_EQ(Shower->TemplateId(), std::optional<int>(-1));
    EXPECT_FALSE(Shower->HasPanel());
    EXPECT_EQ(Shower->Glass().Id(), -1);
    EXPECT_EQ(Shower->Glass().ItemCode(), "");
    EXPECT_TRUE(Shower->NotifyUpdates());
    EXPECT_EQ(Shower->UpdateCount(), 0);
    EXPECT_EQ(Shower->ShowerType(), TShowerType::stSwing);
    EXPECT_TRUE(Shower->AutoHardware());
    EXPECT_TRUE(Shower->LeftWall());
    EXPECT_TRUE(Shower->RightWall());
    EXPECT_FALSE(Shower->ToCeiling());
    EXPECT_FALSE(Shower->IsValid());
    EXPECT_FALSE(Shower->Calculating());
    EXPECT_EQ(Shower->VoidMeasureSystem(), TVoidMeasureSystem::vmDummy);
    EXPECT_EQ(Shower->Configuration(), TShowerConfiguration::scCustom);
    EXPECT_TRUE(Shower->GenerateTightMeasuresOnCalculate());
    EXPECT_FALSE(Shower->ReindexPanelsOnCalculate());
    EXPECT_EQ(Shower->PartFinish().Id(), -1);
    // The series refers to its design through the ISeriesShower interface, so the design pointer
    // is cast to that type before the two are compared.
    EXPECT_EQ(Shower->PartSeries().Shower(), static_cast<ISeriesShower*>(Shower.get()));
    EXPECT_EQ(Shower->AutoHardwareEngine().Shower(), Shower.get());
    EXPECT_EQ(Shower->AutoHardwareEngine().ShowerDefaults(), Shower->ShowerDefaults());
    EXPECT_EQ(Shower->GlassHeader().Parent(), Shower.get());
    EXPECT_EQ(Shower->HeadSlope().Parent(), Shower.get());
    EXPECT_EQ(Shower->SelectedPanel(), nullptr);
    // Nothing was looked up and nobody was warned.
    EXPECT_EQ(Catalogue->Lookups, 0);
    EXPECT_TRUE(Notifier->Warnings.empty());
}

TEST_F(ShowerTest, ADesignNeedsBothDefaults) {
    // The constructor throws, so no half-built design without defaults can come into being.
    EXPECT_THROW(TShower(nullptr, nullptr), EkwDeveloperException);
}

TEST_F(ShowerTest, ClearTakesTheAccountDefaults) {
    // The test sets no default product id, so key 1 has to match the id the defaults already
    // carry; ClearDesign then finds this entry and the design ends with glass id 1.
    Catalogue->Products[1] = {12, "Low Iron", "LI12"};
    Catalogue->GlassTypes[5] = "Starphire";
    Catalogue->SeriesIds = {7};
    Defaults->SetVoidMeasureSystem(TVoidMeasureSystem::vmCentreline);
    Defaults->GetGlass()->GetStampDefaults()->SetDefaultGlassStamp("ACME");
    Defaults->GetGlass()->SetGlassHeaderGlassTypeId(5);
    Defaults->GetGlass()->GetGlassHeaderThickness().Assign(0.5, 12);
    Defaults->GetGlass()->GetGlassHeaderWidth().Assign(4, 100);
    // Series 7 is also listed in the catalogue above. A default id that the catalogue lacks would
    // leave an empty series with id -1 instead.
    Defaults->SetDefaultSeriesId(7);
    // Attached only after the defaults are filled, so that the count covers ClearDesign alone.
    TCountingObserver observer;
    Shower->Attach(&observer);

    Shower->ClearDesign();

    EXPECT_EQ(Shower->TemplateId(), std::nullopt);
    EXPECT_EQ(Shower->Glass().Id(), 1);
    EXPECT_EQ(Shower->Glass().ItemCode(), "LI12");
    EXPECT_EQ(Shower->GlassStamp(), std::optional<std::string>("ACME"));
    EXPECT_EQ(Shower->VoidMeasureSystem(), TVoidMeasureSystem::vmCentreline);
    EXPECT_EQ(Shower->GlassHeader().Thickness().ValueMetric(), 12);
    EXPECT_EQ(Shower->GlassHeader().Thickness().ValueImperial(), 0.5);
    // The width is taken in the current system only.
    EXPECT_EQ(Shower->GlassHeader().Width().ValueMetric(), 100);
    EXPECT_EQ(Shower->GlassHeader().GlassType().Id(), 5);
    EXPECT_EQ(Shower->GlassHeader().GlassType().Description(), "Starphire");
    EXPECT_EQ(Shower->PartSeries().Id(), 7);
    EXPECT_EQ(Shower->PartSeries().Shower(), static_cast<ISeriesShower*>(Shower.get()));
    EXPECT_TRUE(Notifier->Warnings.empty());
    // One completed change, told once, and the bracket is closed.
    EXPECT_EQ(observer.Updates, 1);
    EXPECT_EQ(Shower->UpdateCount(), 0);
    EXPECT_TRUE(Shower->NotifyUpdates());
    // The observer is a local and dies before the fixture's Shower does, so it must be detached or
    // the design would keep a pointer to a dead object.
    Shower->Detach(&observer);
}

TEST_F(ShowerTest, AMissingDefaultGlassProductWarnsAndLeavesAnEmptyProduct) {
    struct TCase {
        const char* Name;
        bool WithCatalogue;
    };
    // An unknown id and a missing catalogue have to end the same way: an empty product and exactly
    // one warning.
    for (const TCase& c : {TCase{"unknown product", true}, TCase{"no catalogue", false}}) {
        SCOPED_TRACE(c.Name);
        Catalogue->Products.clear();
        // The notifier stays in place in both passes, since the warning still has to reach
        // somebody when there is no catalogue.
        SetDesignServices({c.WithCatalogue ? Catalogue : nullptr, Notifier});
        // Warnings from the previous pass would otherwise be counted with this one and break the
        // check for a size of 1.
        Notifier->Warnings.clear();
        // The design starts with product 3, so an id of -1 afterwards proves that ClearDesign
        // replaced the glass and did not merely leave a fresh design alone.
        Shower->SetGlass(Product(3));

        Shower->ClearDesign();

        EXPECT_EQ(Shower->Glass().Id(), -1);
        EXPECT_EQ(Shower->Glass().ItemCode(), "");
        ASSERT_EQ(Notifier->Warnings.size(), 1U);
        EXPECT_EQ(Notifier->Warnings[0],
                  "You have not defined a default Glass Product in your System Settings.");
    }
}

TEST_F(ShowerTest, FailingLookUpsAreSwallowedAndKeepWhatTheDesignHas) {
    Shower->SetGlass(Product(3));
    Shower->SetPartSeries(Series(9));
    Shower->GlassHeader().GlassType().SetDescription("kept");
    // Without a default series id the series is left as it is anyway, so series 9 would survive
    // and the test would say nothing about a failing look-up.
    Defaults->SetDefaultSeriesId(7);
    // Put in place last, so that only ClearDesign meets it. A failed look-up also gives no
    // warning, because it does not show that the default is undefined.
    SetDesignServices({std::make_shared<TFailingCatalogue>(), Notifier});

    EXPECT_NO_THROW(Shower->ClearDesign());

    EXPECT_EQ(Shower->Glass().Id(), 3);
    EXPECT_EQ(Shower->PartSeries().Id(), 9);
    EXPECT_EQ(Shower->GlassHeader().GlassType().Description(), "kept");
    EXPECT_TRUE(Notifier->Warnings.empty());
}

TEST_F(ShowerTest, ClearKeepsASlidersSeriesAndReplacesASwingDesignsSeries) {
    Catalogue->SeriesIds = {7};
    struct TCase {
        TShowerType Type;
        std::optional<int> DefaultSeriesId;
        int SeriesAfter;
    };
    // The slider keeps series 9 although 7 could be found. A swing design takes 7 when the
    // catalogue has it, gets an empty series (-1) for the unknown id 8, and keeps 9 when no
    // default id is set.
    for (const TCase& c :
         {TCase{TShowerType::stSlider, 7, 9}, TCase{TShowerType::stSwing, 7, 7},
          TCase{TShowerType::stSwing, 8, -1}, TCase{TShowerType::stSwing, std::nullopt, 9}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // A new design for each case keeps the type and series of the previous pass out of this
        // one.
        Shower = NewShower();
        // The type has to be set before the series, because switching to a slider empties the
        // series and would throw away the 9.
        Shower->SetShowerType(c.Type);
        Shower->SetPartSeries(Series(9));
        Defaults->SetDefaultSeriesId(c.DefaultSeriesId);
        Shower->ClearDesign();
        EXPECT_EQ(Shower->PartSeries().Id(), c.SeriesAfter);
        EXPECT_EQ(Shower->ShowerType(), c.Type);
    }
}

TEST_F(ShowerTest, ClearEmptiesTheDesignAndKeepsTypeSettingsAndPrice) {
    // Three joined panels with the door in the middle, so that there are junctions to be emptied
    // as well as panels. The transom below sits over that door.
    auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {TPanelType::DoorHingedLeft, cInline}, {cSide, cInline}});
    AddTransom(*Shower, panels[1]);
    AddMeasure(*Shower, panels[0]->LeftEdge(), TTightMeasureKind::tmkLeft, 2000);
    Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    Shower->ManuallyAddedCutouts().Add(std::make_unique<TCutout>());
    Shower->Alerts().Add(std::make_unique<TAlertFailure>("broken"));
    Shower->GlassTreatments().push_back("Frosted");
    // Both walls, ToCeiling, AutoHardware and the template id have known values after a clear.
    // Those changed here are set to something else first, so the checks below cannot pass by
    // accident.
    Shower->SetLeftWall(false);
    Shower->SetToCeiling(true);
    Shower->SetAutoHardware(false);
    Shower->SetTemplateId(5);
    // From here to the price, the values belong to what a clear keeps. The part finish after them
    // is reset again.
    Shower->SetShowerType(TShowerType::stSlider);
    Shower->Settings3D().SavedFocalLength = 3;
    Shower->Price().SetPriceMethodValue(12);
    Shower->PartFinish().SetId(4);

    Shower->ClearDesign();

    EXPECT_EQ(Shower->Panels().Count(), 0);
    EXPECT_EQ(Shower->Junctions().Count(), 0);
    EXPECT_EQ(Shower->Transoms().Count(), 0);
    EXPECT_EQ(Shower->TightMeasures().Count(), 0);
    EXPECT_EQ(Shower->Parts().Count(), 0);
    EXPECT_EQ(Shower->ManuallyAddedCutouts().Count(), 0);
    // The old alerts are gone; the recalculation of the empty design leaves only its own.
    EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{"At least 1 Panel or Door is required."});
    EXPECT_TRUE(Shower->GlassTreatments().empty());
    EXPECT_EQ(Shower->PartFinish().Id(), -1);
    EXPECT_TRUE(Shower->LeftWall());
    EXPECT_FALSE(Shower->ToCeiling());
    EXPECT_TRUE(Shower->AutoHardware());
    EXPECT_EQ(Shower->TemplateId(), std::nullopt);
    EXPECT_EQ(Shower->SelectedPanel(), nullptr);
    EXPECT_EQ(Shower->Configuration(), TShowerConfiguration::scCustom);
    EXPECT_EQ(Shower->ShowerType(), TShowerType::stSlider);
    EXPECT_EQ(Shower->Settings3D().SavedFocalLength, 3);
    EXPECT_EQ(Shower->Price().PriceMethodValue(), 12);
}

TEST_F(ShowerTest, ClearLeavesNotificationsOn) {
    TCountingObserver observer;
    Shower->Attach(&observer);
    // ClearDesign does not restore this setting. A caller that wants silence afterwards has to
    // switch notifications off again.
    Shower->DisableNotifyUpdates();
    Shower->ClearDesign();
    EXPECT_TRUE(Shower->NotifyUpdates());
    // Initialising from the defaults turned them on before the bracket closed.
    EXPECT_EQ(observer.Updates, 1);
    Shower->Detach(&observer);
}

// --- Setters ---------------------------------------------------------------------------

TEST_F(ShowerTest, SetGlassGivesTheNewProductToPanelsThatFollowedTheDesign) {
    // One panel for each case: the first gets a product of its own, the gap can have none, and the
    // last still has the design's empty product and so follows the design.
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cGap, cInline}, {cSide, cInline}});
    // The temporary product is destroyed at the end of this statement, so Assign has to copy its
    // contents for the later checks of id 4 to hold.
    panels[0]->Glass().Assign(Product(4).get());
    ASSERT_EQ(panels[2]->Glass().Id(), -1);

    Shower->SetGlass(Product(1, 10));
    EXPECT_EQ(Shower->Glass().Id(), 1);
    EXPECT_EQ(panels[0]->Glass().Id(), 4);
    EXPECT_EQ(panels[1]->Glass().Id(), -1) << "a gap has no glass";
    EXPECT_EQ(panels[2]->Glass().Id(), 1);
    EXPECT_EQ(panels[2]->Glass().ItemCode(), "P1");

    // A panel that had the design's product follows it again.
    Shower->SetGlass(Product(2, 12));
    EXPECT_EQ(panels[0]->Glass().Id(), 4);
    EXPECT_EQ(panels[2]->Glass().Id(), 2);
    EXPECT_EQ(panels[2]->Glass().Thickness().ValueMetric(), 12);
    // The panel holds a copy of its own.
    EXPECT_NE(&panels[2]->Glass(), &Shower->Glass());
}

TEST_F(ShowerTest, SetGlassStampChangesThePanelsThatCarriedTheDesignsStampAndNotifiesAtOnce) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    // An empty stamp and no stamp count as the same when the panel is compared with a design that
    // has no stamp.
    panels[1]->SetGlassStamp(std::string());
    panels[2]->SetGlassStamp("OTHER");
    TCountingObserver observer;
    Shower->Attach(&observer);

    // With no design stamp, the panels without one (or with an empty one) follow.
    Shower->SetGlassStamp("ACME");
    EXPECT_EQ(Shower->GlassStamp(), std::optional<std::string>("ACME"));
    EXPECT_EQ(panels[0]->GlassStamp(), std::optional<std::string>("ACME"));
    EXPECT_EQ(panels[1]->GlassStamp(), std::optional<std::string>("ACME"));
    EXPECT_EQ(panels[2]->GlassStamp(), std::optional<std::string>("OTHER"));
    EXPECT_EQ(observer.Updates, 1);

    // Inside a bracket it notifies at once as well.
    {
        // The inner block ends the bracket's life before the last count is read. The setter
        // notifies once inside it and closing it notifies again, so the count goes from 1 to 2 to
        // 3.
        TShowerUpdate update(Shower.get());
        Shower->SetGlassStamp(std::nullopt);
        EXPECT_EQ(observer.Updates, 2);
    }
    EXPECT_EQ(observer.Updates, 3);
    // This panel carried "ACME", the same as the design, so it lost its stamp along with the
    // design. "OTHER" never matched and is left alone.
    EXPECT_EQ(panels[0]->GlassStamp(), std::nullopt);
    EXPECT_EQ(panels[2]->GlassStamp(), std::optional<std::string>("OTHER"));
    Shower->Detach(&observer);
}

TEST_F(ShowerTest, TheDesignAlwaysHasASeries) {
    Shower->SetPartSeries(Series(3));
    EXPECT_EQ(Shower->PartSeries().Id(), 3);
    EXPECT_EQ(Shower->PartSeries().Shower(), static_cast<ISeriesShower*>(Shower.get()));

    // Null is not stored: the design takes an empty series linked to itself, so PartSeries() can
    // hand out a reference without a check by the caller.
    Shower->SetPartSeries(nullptr);
    EXPECT_EQ(Shower->PartSeries().Id(), -1);
    EXPECT_EQ(Shower->PartSeries().Shower(), static_cast<ISeriesShower*>(Shower.get()));
}

TEST_F(ShowerTest, ASliderLosesItsSeriesAndCushionClearancesForGood) {
    // These clearances sit in the defaults object and not in the design. The slider's zeros are
    // written there, which is why going back to a swing design cannot bring 6 and 3 back.
    Defaults->GetClearances()->GetDoorHingeSide().Assign(0.25, 6);
    Defaults->GetClearances()->GetFixedPanelWall().Assign(0.125, 3);
    Shower->SetPartSeries(Series(3));

    Shower->SetShowerType(TShowerType::stSlider);
    EXPECT_TRUE(Shower->IsSlider());
    EXPECT_EQ(Shower->PartSeries().Id(), -1);
    EXPECT_EQ(Defaults->GetClearances()->GetDoorHingeSide().ValueMetric(), 0);
    EXPECT_EQ(Defaults->GetClearances()->GetFixedPanelWall().ValueImperial(), 0);

    Shower->SetShowerType(TShowerType::stSwing);
    EXPECT_FALSE(Shower->IsSlider());
    EXPECT_EQ(Defaults->GetClearances()->GetDoorHingeSide().ValueMetric(), 0);
}

TEST_F(ShowerTest, ToCeilingFollowsASelectedHeadSupport) {
    // The setter stores a value that counts only while no head support is selected. With one
    // selected its type decides: a glass header gives false in spite of the stored true, and
    // clamps give true in spite of the stored false.
    Shower->SetToCeiling(true);
    EXPECT_TRUE(Shower->ToCeiling());
    TSeriesHeadSupport& headSupport = Shower->PartSeries().HeadSupport();
    headSupport.SetHeadSupportType(THeadSupportType::hstGlassHeader);
    headSupport.SetSelected(true);
    EXPECT_FALSE(Shower->ToCeiling());
    headSupport.SetHeadSupportType(THeadSupportType::hstClamps);
    Shower->SetToCeiling(false);
    EXPECT_TRUE(Shower->ToCeiling());
    // Once nothing is selected the stored value shows again, here the false that was set while the
    // clamps had the say.
    headSupport.SetSelected(false);
    EXPECT_FALSE(Shower->ToCeiling());
}

// --- Install sheet rows -----------------------------------------------------------------

class TRowsAccount : public TTestAccountBase {
public:
    // Held by its concrete type so that the test can set the panels per row, and handed out
    // through the interface below. The other getters return empty values, since only the report
    // settings matter for the rows.
    std::shared_ptr<TReportSettings> ReportSettings = std::make_shared<TReportSettings>();
    TVariant GetId() const override { return TVariant(1); }
    void Clear() override {}
    void SetId(const TVariant&) override {}
    std::string GetContactEmail() const override { return {}; }
    std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const override { return nullptr; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return ReportSettings; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return nullptr; }
    std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const override { return nullptr; }
};

TEST_F(ShowerTest, GetRowsSplitsThePanelsWithoutTheTransomPanels) {
    auto cache = std::make_shared<TTestDataCache<TRowsAccount>>();
    cache->Account = std::make_shared<TRowsAccount>();
    cache->Account->ReportSettings->GetInstallSheet()->SetPanelsPerRow(2);
    // Done before the test's cache is installed and again after it is taken away, so that no
    // session value passes from one test to another.
    ResetSessionLookups();
    SetSessionDataCache(cache);

    // A, B, the transom panel T over B, C.
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {TPanelType::DoorHingedLeft, cInline}});
    AddTransom(*Shower, panels[1]);
    AddUnjoinedPanel(*Shower, TPanelType::Gap);

    // The panels have positions A 0, B 1, T 2 and C 3. With two per row and T left out, the rows
    // are 0 to 1 and 3 to 3. PanelEnd is inclusive, and a gap takes a place like other panels.
    const std::vector<TRowBeginEnd> rows = Shower->GetRows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].PanelStart, 0);
    EXPECT_EQ(rows[0].PanelEnd, 1);
    EXPECT_EQ(rows[1].PanelStart, 3);
    EXPECT_EQ(rows[1].PanelEnd, 3);

    SetSessionDataCache(nullptr);
    ResetSessionLookups();
}

// --- 3D settings, glass header, head slope, part finish, cutouts ---------------------------

TEST_F(ShowerTest, Settings3DWritesSixFixedNumbersAndRefusesANonNumber) {
    // The numbers used here can be held exactly in binary, so the values read back may be compared
    // with plain equality.
    T3DSettings source;
    source.DefaultRotationX = 12.5;
    source.DefaultRotationY = -3;
    source.DefaultFocalLength = 50;
    source.SavedRotationX = 0.125;
    source.SavedRotationY = 7;
    source.SavedFocalLength = 35.25;
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Settings3D");
    source.ToXml(node);
    EXPECT_EQ(node.AttributeText("DefaultRotationX"), "12.5");
    // A whole number is still written with a decimal place, so -3 becomes "-3.0".
    EXPECT_EQ(node.AttributeText("DefaultRotationY"), "-3.0");

    T3DSettings copy;
    copy.FromXml(node);
    EXPECT_EQ(copy.DefaultRotationX, 12.5);
    EXPECT_EQ(copy.DefaultRotationY, -3);
    EXPECT_EQ(copy.DefaultFocalLength, 50);
    EXPECT_EQ(copy.SavedRotationX, 0.125);
    EXPECT_EQ(copy.SavedRotationY, 7);
    EXPECT_EQ(copy.SavedFocalLength, 35.25);

    // A nil node is not an error here: the settings stay as they were.
    copy.FromXml(TXmlNode());
    EXPECT_EQ(copy.SavedFocalLength, 35.25);

    node.SetAttribute("SavedRotationY", "seven");
    EXPECT_THROW(copy.FromXml(node), EConvertError);
    EXPECT_EQ(copy.SavedRotationY, 7) << "a damaged element changes nothing";
    node.RemoveAttribute("SavedRotationY");
    // A missing attribute is refused just like one that is not a number, so the six attributes are
    // not optional once the element exists.
    EXPECT_THROW(copy.FromXml(node), EConvertError);
}

TEST_F(ShowerTest, AGlassHeaderAlwaysHasAGlassType) {
    TGlassHeader header(Shower.get());
    EXPECT_EQ(header.GlassType().Id(), -1);
    EXPECT_FALSE(header.OverrideLength());
    // Null is refused here, unlike in SetPartSeries, which turns it into an empty series.
    EXPECT_THROW(header.SetGlassType(nullptr), EkwDeveloperException);

    auto type = std::make_unique<TGlassType>();
    type->SetId(8);
    header.SetGlassType(std::move(type));
    EXPECT_EQ(header.GlassType().Id(), 8);

    // A type the catalogue does not have leaves an empty one.
    Defaults->GetGlass()->SetGlassHeaderGlassTypeId(99);
    header.InitialiseDefaults(*Defaults);
    EXPECT_EQ(header.GlassType().Id(), -1);
}

TEST_F(ShowerTest, AGlassHeaderWritesItsSizesOnlyWhenTheyAreSet) {
    TGlassHeader header(Shower.get());
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("GlassHeader");
    header.ToXml(node);
    // A header without sizes writes just its glass type and the OverrideLength attribute. The size
    // has to be asserted because the next line reads the first child.
    ASSERT_EQ(node.ChildNodes().size(), 1U);
    EXPECT_EQ(node.ChildNodes()[0].NodeName(), "GlassType");
    EXPECT_EQ(node.AttributeText("OverrideLength"), "false");

    header.Thickness().Assign(0.5, 12);
    header.Width().Assign(4, 100);
    header.Length().Assign(40, 1000);
    header.TightLength().Assign(41, 1010);
    header.SetOverrideLength(true);
    header.GlassType().SetDescription("Clear");
    header.GlassType().SetCategory("Glass");
    // A second document keeps the first node in its short form, which is read again at the end of
    // the test.
    TXmlDocument full;
    TXmlNode fullNode = full.CreateDocumentElement("GlassHeader");
    header.ToXml(fullNode);
    std::vector<std::string> names;
    for (const TXmlNode& child : fullNode.ChildNodes()) {
        names.push_back(child.NodeName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GlassType", "Thickness", "Width", "Length", "TightLength"}));

    TGlassHeader copy(Shower.get());
    copy.FromXml(fullNode);
    EXPECT_EQ(copy.Thickness().ValueMetric(), 12);
    EXPECT_EQ(copy.Width().ValueImperial(), 4);
    EXPECT_EQ(copy.Length().ValueMetric(), 1000);
    EXPECT_EQ(copy.TightLength().ValueMetric(), 1010);
    EXPECT_TRUE(copy.OverrideLength());
    EXPECT_EQ(copy.GlassType().Description(), "Clear");

    // The sizes that are missing read as zero; "OverrideLength" is required.
    copy.FromXml(node);
    // The copy had a length of 1000 from the full element, so the zero shows that reading
    // overwrites a missing size and does not leave the old one.
    EXPECT_EQ(copy.Length().ValueMetric(), 0);
    EXPECT_FALSE(copy.OverrideLength());
    node.RemoveAttribute("OverrideLength");
    EXPECT_THROW(copy.FromXml(node), EConvertError);
}

TEST_F(ShowerTest, TheHeadSlopeStoresItsCalculatedOutage) {
    THeadSlope& slope = Shower->HeadSlope();
    slope.AmountCalculated().SetOutageType(TOutageType::otHorzRise);
    slope.AmountCalculated().Amount().Assign(0.375, 10);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("HeadSlope");
    slope.ToXml(node);
    ASSERT_FALSE(node.ChildNamed("AmountCalculated").IsNil());

    THeadSlope copy(Shower.get());
    copy.FromXml(node);
    EXPECT_EQ(copy.AmountCalculated().OutageType(), TOutageType::otHorzRise);
    EXPECT_EQ(copy.AmountCalculated().Amount().ValueMetric(), 10);
    // A nil node throws here, while the 3D settings and the part finish ignore one. Callers have
    // to know that the element exists before they read a head slope.
    EXPECT_THROW(copy.FromXml(TXmlNode()), EConvertError);
}

TEST_F(ShowerTest, ClearingTheHeadSlopeClearsTheEnteredTopOutages) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    // The measures are the test's own, not those the recalculation generated.
    Shower->TightMeasures().Clear();
    std::vector<TTightMeasure*> heads;
    for (TGlassPanel* panel : panels) {
        heads.push_back(AddMeasure(*Shower, panel->TopEdge(), TTightMeasureKind::tmkHead, 1000));
        // The outages are locked, and clearing the head slope sets them to zero all the same.
        heads.back()->SetOutageLocked(true);
        heads.back()->Outage().SetOutageType(TOutageType::otHorzRise);
        heads.back()->Outage().Amount().Assign(0.125, 3);
    }
    // The composite spans the second and third head measures but has a stored outage of its own, 6
    // against their 3, so it needs clearing separately from its members.
    TCompositeTightMeasure* composite =
        AddComposite(*Shower, TTightMeasureKind::tmkHead, {heads[1], heads[2]});
    composite->Outage().SetOutageType(TOutageType::otHorzRise);
    composite->Outage().Amount().Assign(0.25, 6);
    Shower->HeadSlope().AmountCalculated().SetOutageType(TOutageType::otHorzFall);
    Shower->HeadSlope().AmountCalculated().Amount().Assign(0.25, 6);

    Shower->HeadSlope().Clear();

    for (TTightMeasure* head : heads) {
        EXPECT_EQ(head->StoredOutage().Amount().ValueMetric(), 0);
    }
    EXPECT_EQ(composite->StoredOutage().Amount().ValueMetric(), 0);
    EXPECT_EQ(Shower->HeadSlope().AmountCalculated().Amount().ValueMetric(), 6)
        << "left to the next calculation";
}

TEST_F(ShowerTest, APartFinishReadsAllOrNothing) {
    TPartFinish finish;
    EXPECT_EQ(finish.Id(), -1);
    finish.SetId(12);
    finish.SetFinishCode("CP");
    finish.SetDescription("Chrome");
    finish.SetSeperator("-");
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("PartCatalogueFinish");
    finish.ToXml(node);

    TPartFinish copy;
    copy.FromXml(node);
    EXPECT_EQ(copy.Id(), 12);
    EXPECT_EQ(copy.FinishCode(), "CP");
    EXPECT_EQ(copy.Description(), "Chrome");
    EXPECT_EQ(copy.Seperator(), "-");

    copy.FromXml(TXmlNode());
    EXPECT_EQ(copy.Id(), 12);
    // The new Id is readable and only Seperator is missing. If fields were assigned as they were
    // read, the copy could end with Id 3; it stays at 12 because nothing is assigned until the
    // whole element has been read.
    node.SetAttribute("Id", 3);
    node.RemoveAttribute("Seperator");
    EXPECT_THROW(copy.FromXml(node), EConvertError);
    EXPECT_EQ(copy.Id(), 12);

    copy.Clear();
    EXPECT_EQ(copy.Id(), -1);
    EXPECT_EQ(copy.FinishCode(), "");
    EXPECT_EQ(copy.Description(), "");
    EXPECT_EQ(copy.Seperator(), "");
}

TEST_F(ShowerTest, ManualCutoutsAreOwnedNumberedAndStoredAsCutouts) {
    TManualCutoutList& cutouts = Shower->ManuallyAddedCutouts();
    cutouts.Add(std::make_unique<TCutout>());
    cutouts.Add(std::make_unique<TCutout>());
    cutouts.Add(std::make_unique<TCutout>());
    // Index counts from 1 and list positions from 0, so the cutout at position 2 has Index 3.
    EXPECT_EQ(cutouts[2]->Index(), 3);
    EXPECT_EQ(cutouts[0]->Parent(), static_cast<TkwBusinessObjectBase*>(Shower.get()));
    // Takes an Index, not a position, and returns the position it was found at, or -1 when there
    // is none. The rest are not renumbered: Index 3 now sits at position 1, and 2 stays unused.
    EXPECT_EQ(cutouts.RemoveByIndex(2), 1);
    EXPECT_EQ(cutouts.RemoveByIndex(2), -1);
    ASSERT_EQ(cutouts.Count(), 2);
    EXPECT_EQ(cutouts.GetItemByIndex(3), cutouts[1]);

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Cutouts");
    cutouts.ToXml(node);
    ASSERT_EQ(node.ChildNodes().size(), 2U);
    EXPECT_EQ(node.ChildNodes()[1].NodeName(), "Cutout");
    EXPECT_EQ(node.ChildNodes()[1].AttributeAsInteger("Index"), 3);

    TManualCutoutList copy(Shower.get());
    // The list is given an item first, so a count of 2 afterwards shows that reading replaces the
    // contents and does not append.
    copy.Add(std::make_unique<TCutout>());
    copy.FromXml(node);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[0]->Index(), 1);
    EXPECT_EQ(copy[1]->Index(), 3);
    EXPECT_EQ(copy[1]->Parent(), static_cast<TkwBusinessObjectBase*>(Shower.get()));
    // Numbering goes on after reading.
    EXPECT_EQ(copy.Add(std::make_unique<TCutout>())->Index(), 4);
}

TEST_F(ShowerTest, PartCutoutReferencesNeverOwnTheirCutouts) {
    TShowerCutoutList& references = Shower->PartCutoutReferences();
    // Both cutouts live on the stack, so a list that tried to delete them would corrupt memory.
    // Clearing the list further down also leaves the longer-lived design with no pointers to them.
    TCutout first;
    TCutout second;
    second.SetIndex(7);
    // Add returns the position, 0, while the cutout itself is numbered from 1.
    EXPECT_EQ(references.Add(&first), 0);
    EXPECT_EQ(first.Index(), 1);
    references.SetAutoIndex(false);
    EXPECT_EQ(references.Add(&second), 1);
    EXPECT_EQ(second.Index(), 7) << "numbering switched off keeps the stored Index";
    EXPECT_EQ(references.ItemByIndex(7), &second);
    // Remove looks for the pointer and returns its old position, or -1 when the list does not hold
    // it.
    EXPECT_EQ(references.Remove(&first), 0);
    EXPECT_EQ(references.Remove(&first), -1);
    references.Clear();
    EXPECT_TRUE(references.Empty());
    EXPECT_THROW(references.Add(nullptr), EkwDeveloperException);
    // The cutouts themselves are still there to be used.
    EXPECT_EQ(first.Index(), 1);
}

// --- Destruction ------------------------------------------------------------------------

TEST_F(ShowerTest, ALinkedDesignIsFreedWithoutTellingAnyone) {
    // Builds a design whose objects point at one another across its lists: joined panels, a
    // transom over two doors, a composite over four base measures, and a selected part tied to a
    // panel and its edge. Freeing it must not follow a link to something already freed.
    auto panels = AddPanels(*Shower, {{cSide, cInline},
                                      {TPanelType::DoorHingedLeft, cInline},
                                      {TPanelType::DoorHingedRight, cInline},
                                      {TPanelType::ReturnPanel, TShowerConfiguration::scSquare}});
    AddTransom(*Shower, panels[1], panels[2]);
    std::vector<TTightMeasure*> bases;
    for (TGlassPanel* panel : panels) {
        bases.push_back(AddMeasure(*Shower, panel->BottomEdge(), TTightMeasureKind::tmkBase, 800));
    }
    AddComposite(*Shower, TTightMeasureKind::tmkBase, bases);
    auto* part = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    part->SetPanel(panels[1]);
    part->SetEdge(panels[1]->LeftEdge());
    Shower->SetSelectedPart(part);
    TCountingObserver observer;
    Shower->Attach(&observer);
    Shower->AttachSelectedPanelChanged(&observer);

    // The observer is still attached and outlives the design, so a notification sent during
    // destruction would be counted. For the same reason no Detach is needed afterwards.
    Shower.reset();
    EXPECT_EQ(observer.Updates, 0);
}

TEST_F(ShowerTest, TheDesignTakesItsPartFinishFromTheCatalogue) {
    Catalogue->PartFinishes[5] = "Brushed Nickel";
    // An id of -1 means no finish, and the design stays without one.
    Shower->SetPartCatalogueFinish(-1, 0);
    EXPECT_EQ(Shower->PartFinish().Id(), -1);
    // Gives the design a known finish first, so that the unknown id 6 below has something to
    // remove.
    Shower->SetPartCatalogueFinish(5, 0);
    EXPECT_EQ(Shower->PartFinish().Id(), 5);
    EXPECT_EQ(Shower->PartFinish().Description(), "Brushed Nickel");
    // A finish the catalogue does not know leaves the design without one.
    Shower->SetPartCatalogueFinish(6, 0);
    EXPECT_EQ(Shower->PartFinish().Id(), -1);
    EXPECT_EQ(Shower->PartFinish().Description(), "");
}

} // namespace
} // namespace vardell
