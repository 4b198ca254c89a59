// The design factory: every design gets copies of the account's shower and quote defaults,
// read through their JSON text, and shares no defaults object with the account or with another
// design.
#include "models/DesignFactory.h"

#include "business/Shower.h"
#include "cloud/EntityContainer.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Json.h"
#include "core/MeasuringSystemTest.h"
#include "core/RaisedMessage.h"
#include "core/TestDataCache.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ShowerDefaultsIntf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Builds a container whose cache holds a filled-in account, then asks the design factory for
// showers and compares their defaults with that account's. Values are compared as JSON text and
// identity by pointer, so a design must match the account without sharing its objects. Tests
// change either the account or a design and check which side notices. GoogleTest makes a new
// fixture for each test, so a changed account lasts only to the end of its test. The last test
// leaves the container aside and exercises the keyed shower registry alone.
class DesignFactory : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        // The base set-up runs first. After it come the registrations, then Build, and only then
        // is the account resolved and filled, because it comes out of the built container.
        TMeasuringSystemTest::SetUp();
        RegisterRestEntities(FContainer);
        // The lambda captures a copy of the pointer, not the fixture, so the container shares
        // ownership of the very cache the tests hold. Whatever a test does to FCache->Account is
        // therefore what the factory meets.
        auto cache = FCache;
        FContainer.Register<IDataCache>(std::function<std::shared_ptr<IDataCache>()>(
                                            [cache] { return std::static_pointer_cast<IDataCache>(cache); }),
                                        TLifetime::Singleton);
        RegisterDesignFactory(FContainer);
        FContainer.Build();
        FCache->Account = FContainer.Resolve<IMyAccount>();
        FillAccount(*FCache->Account);
    }

    // Values unlike the construction defaults, with the operable transom door gap apart from
    // the slider overlap.
    static void FillAccount(IMyAccount& AAccount) {
        const auto shower = AAccount.GetShowerDefaults();
        // Assign takes inches first, then millimetres. The pair is deliberately not an exact
        // conversion: 30 inches are 762 mm, not 760, so a copy that kept one number and calculated
        // the other would be noticed.
        shower->GetDoorWidth().Assign(30, 760);
        shower->SetDefaultSeriesId(14);
        shower->GetClearances()->GetDoorBottom().Assign(0.5, 12);
        shower->GetClearances()->GetFixedPanelWall().Assign(0.375, 9);
        // If this gap equalled the slider overlap, reading the copy would replace it, and the
        // tests that expect the copy's JSON to equal the account's would fail.
        shower->GetClearances()->GetOperableTransomDoor().Assign(0.5, 13);
        shower->GetHardware()->GetHandleInsetFromEdge().Assign(3, 75);
        const auto glass = shower->GetGlass();
        // The five identifiers, 70 to 74, all differ, so two of them swapped on the way into the
        // copy would show.
        glass->SetProductId(74);
        glass->SetDefaultEdgeFinishId(70);
        glass->SetEdgeFinishIdChannel(71);
        glass->SetEdgeFinishIdMitres(72);
        glass->SetGlassHeaderGlassTypeId(73);
        const auto quote = AAccount.GetQuoteDefaults();
        quote->GetTaxSettings()->SetTaxName("VAT");
        quote->GetTaxSettings()->SetTaxRate(17.5);
        quote->GetGlassPriceMethod()->SetPriceMethodValue(42);
    }

    std::shared_ptr<IDesignFactory> Factory() { return FContainer.Resolve<IDesignFactory>(); }
    std::shared_ptr<IMyAccount> Account() { return FCache->Account; }

    // Comparing the whole text covers every value the serialiser writes without naming them one by
    // one. A value it does not write goes unnoticed here.
    static std::string ShowerJson(const std::shared_ptr<IShowerDefaults>& ADefaults) {
        return TJsonSerialiser<IShowerDefaults>::SerialiseObject(ADefaults);
    }
    static std::string QuoteJson(const std::shared_ptr<IQuoteDefaults>& ADefaults) {
        return TJsonSerialiser<IQuoteDefaults>::SerialiseObject(ADefaults);
    }

    TContainer FContainer;
    std::shared_ptr<TTestDataCache<>> FCache = std::make_shared<TTestDataCache<>>();
};

TEST_F(DesignFactory, TwoDesignsHoldDistinctCopiesWithTheAccountsValues) {
    const std::unique_ptr<TShower> first = Factory()->GetShower();
    const std::unique_ptr<TShower> second = Factory()->GetShower();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    const auto account = Account();
    for (const TShower* design : {first.get(), second.get()}) {
        EXPECT_EQ(ShowerJson(design->ShowerDefaults()), ShowerJson(account->GetShowerDefaults()));
        EXPECT_EQ(QuoteJson(design->QuoteDefaults()), QuoteJson(account->GetQuoteDefaults()));
        EXPECT_NE(design->ShowerDefaults(), account->GetShowerDefaults());
        EXPECT_NE(design->QuoteDefaults(), account->GetQuoteDefaults());
        // The parts inside are compared too: a shallow copy would have a new outer object, and
        // pass the two checks above, yet still share its clearances with the account.
        EXPECT_NE(design->ShowerDefaults()->GetClearances(), account->GetShowerDefaults()->GetClearances());
        EXPECT_NE(design->QuoteDefaults()->GetTaxSettings(), account->GetQuoteDefaults()->GetTaxSettings());
    }
    EXPECT_NE(first->ShowerDefaults(), second->ShowerDefaults());
    EXPECT_NE(first->QuoteDefaults(), second->QuoteDefaults());
    EXPECT_NE(first->ShowerDefaults()->GetGlass(), second->ShowerDefaults()->GetGlass());
    EXPECT_NE(first->QuoteDefaults()->GetGlassPriceMethod(), second->QuoteDefaults()->GetGlassPriceMethod());
}

// A change of one defaults value, made on whichever side the test chooses.
struct TDefaultsChange {
    const char* Name;
    // Takes both defaults objects so that one table serves shower and quote changes alike; an
    // entry leaves the one it does not need unnamed.
    std::function<void(IShowerDefaults&, IQuoteDefaults&)> Apply;
};

// Each entry must really change what FillAccount stored, such as the tax rate from 17.5 to 8, or
// the checks that the change took would fail. Where the changes go to the account they add up from
// one entry to the next, so a new entry must not repeat a value set by an earlier one.
const std::vector<TDefaultsChange> cChanges = {
    {"door width", [](IShowerDefaults& S, IQuoteDefaults&) { S.GetDoorWidth().Assign(24, 610); }},
    {"cushion clearances cleared", [](IShowerDefaults& S, IQuoteDefaults&) { S.GetClearances()->Clear(); }},
    {"handle inset",
     [](IShowerDefaults& S, IQuoteDefaults&) { S.GetHardware()->GetHandleInsetFromEdge().Assign(2, 50); }},
    {"glass product", [](IShowerDefaults& S, IQuoteDefaults&) { S.GetGlass()->SetProductId(99); }},
    {"tax rate", [](IShowerDefaults&, IQuoteDefaults& Q) { Q.GetTaxSettings()->SetTaxRate(8); }},
    {"glass price method",
     [](IShowerDefaults&, IQuoteDefaults& Q) { Q.GetGlassPriceMethod()->SetPriceMethodValue(7); }},
};

TEST_F(DesignFactory, ADesignsChangeReachesNeitherTheOtherDesignNorTheAccount) {
    for (const TDefaultsChange& change : cChanges) {
        SCOPED_TRACE(change.Name);
        const auto account = Account();
        // Both texts are taken before the change and serve as the yardstick for the other design
        // and for the account afterwards.
        const std::string accountShower = ShowerJson(account->GetShowerDefaults());
        const std::string accountQuote = QuoteJson(account->GetQuoteDefaults());
        const std::unique_ptr<TShower> changed = Factory()->GetShower();
        const std::unique_ptr<TShower> other = Factory()->GetShower();

        change.Apply(*changed->ShowerDefaults(), *changed->QuoteDefaults());

        // The change took on the design it was made on, and only there.
        EXPECT_TRUE(ShowerJson(changed->ShowerDefaults()) != accountShower ||
                    QuoteJson(changed->QuoteDefaults()) != accountQuote);
        EXPECT_EQ(ShowerJson(other->ShowerDefaults()), accountShower);
        EXPECT_EQ(QuoteJson(other->QuoteDefaults()), accountQuote);
        EXPECT_EQ(ShowerJson(account->GetShowerDefaults()), accountShower);
        EXPECT_EQ(QuoteJson(account->GetQuoteDefaults()), accountQuote);
    }
}

TEST_F(DesignFactory, AnAccountChangeReachesOnlyDesignsMadeAfterIt) {
    for (const TDefaultsChange& change : cChanges) {
        SCOPED_TRACE(change.Name);
        const auto account = Account();
        const std::unique_ptr<TShower> before = Factory()->GetShower();
        // The earlier design is recorded as text before the account changes, since the account can
        // no longer tell what it held then.
        const std::string beforeShower = ShowerJson(before->ShowerDefaults());
        const std::string beforeQuote = QuoteJson(before->QuoteDefaults());

        change.Apply(*account->GetShowerDefaults(), *account->GetQuoteDefaults());
        const std::unique_ptr<TShower> after = Factory()->GetShower();

        EXPECT_EQ(ShowerJson(before->ShowerDefaults()), beforeShower);
        EXPECT_EQ(QuoteJson(before->QuoteDefaults()), beforeQuote);
        EXPECT_EQ(ShowerJson(after->ShowerDefaults()), ShowerJson(account->GetShowerDefaults()));
        EXPECT_EQ(QuoteJson(after->QuoteDefaults()), QuoteJson(account->GetQuoteDefaults()));
        // Guards against an empty pass: if the change had done nothing, all the comparisons above
        // would still hold. An entry touches the shower or the quote defaults, so a difference in
        // either is enough.
        EXPECT_TRUE(ShowerJson(after->ShowerDefaults()) != beforeShower ||
                    QuoteJson(after->QuoteDefaults()) != beforeQuote);
    }
}

TEST_F(DesignFactory, TheDoorWidthAndClearancesOfACopyStayApart) {
    const auto account = Account();
    const std::unique_ptr<TShower> design = Factory()->GetShower();

    // The two changes go opposite ways, one on the account and one on the design. The design must
    // keep its 760 mm door while the account keeps its 12 mm door bottom, and a design made
    // afterwards gets the new 660 mm.
    account->GetShowerDefaults()->GetDoorWidth().Assign(26, 660);
    design->ShowerDefaults()->GetClearances()->Clear();

    EXPECT_DOUBLE_EQ(design->ShowerDefaults()->GetDoorWidth().ValueMetric(), 760);
    EXPECT_DOUBLE_EQ(design->ShowerDefaults()->GetDoorWidth().ValueImperial(), 30);
    EXPECT_DOUBLE_EQ(design->ShowerDefaults()->GetClearances()->GetDoorBottom().ValueMetric(), 0);
    EXPECT_DOUBLE_EQ(account->GetShowerDefaults()->GetClearances()->GetDoorBottom().ValueMetric(), 12);
    EXPECT_DOUBLE_EQ(account->GetShowerDefaults()->GetClearances()->GetFixedPanelWall().ValueMetric(), 9);
    EXPECT_DOUBLE_EQ(Factory()->GetShower()->ShowerDefaults()->GetDoorWidth().ValueMetric(), 660);
}

TEST_F(DesignFactory, TheFiveGlassIdentifiersArrive) {
    const std::unique_ptr<TShower> design = Factory()->GetShower();
    const auto glass = design->ShowerDefaults()->GetGlass();
    EXPECT_EQ(glass->GetDefaultEdgeFinishId(), 70);
    EXPECT_EQ(glass->GetEdgeFinishIdChannel(), 71);
    EXPECT_EQ(glass->GetEdgeFinishIdMitres(), 72);
    EXPECT_EQ(glass->GetGlassHeaderGlassTypeId(), 73);
    EXPECT_EQ(glass->GetProductId(), 74);
}

// The copy is read through the settings document, whose reader turns an operable transom door
// gap equal to the slider overlap into its default of 1/4 inch and 8 mm.
TEST_F(DesignFactory, TheTransomDoorGapRuleAppliesToTheCopy) {
    struct TCase {
        const char* Name;
        double GapImperial, GapMetric;       // the account's gap
        double ExpectImperial, ExpectMetric; // the copy's
    };
    const std::vector<TCase> cases = {
        {"equal to the slider overlap", 2, 50, 0.25, 8},
        {"apart from the slider overlap", 0.5, 13, 0.5, 13},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // This is the live account's object, shared by both cases, so both gaps are set again on
        // each pass, before the factory makes its copy.
        const auto clearances = Account()->GetShowerDefaults()->GetClearances();
        clearances->GetSliderOverlap().Assign(2, 50);
        clearances->GetOperableTransomDoor().Assign(c.GapImperial, c.GapMetric);

        const std::unique_ptr<TShower> design = Factory()->GetShower();
        const auto copy = design->ShowerDefaults()->GetClearances();

        EXPECT_DOUBLE_EQ(copy->GetOperableTransomDoor().ValueImperial(), c.ExpectImperial);
        EXPECT_DOUBLE_EQ(copy->GetOperableTransomDoor().ValueMetric(), c.ExpectMetric);
        EXPECT_DOUBLE_EQ(copy->GetSliderOverlap().ValueMetric(), 50);
        // The rule works on the copy alone: in the first case the copy has 8 mm while the account
        // still holds 50.
        EXPECT_DOUBLE_EQ(clearances->GetOperableTransomDoor().ValueMetric(), c.GapMetric);
    }
}

TEST_F(DesignFactory, WithoutAnAccountNoDesignIsMade) {
    FCache->Account.reset();
    // Declared outside the checks so that the last line can show that neither failed call assigned
    // anything.
    std::unique_ptr<TShower> design;
    EXPECT_THROW(design = Factory()->GetShower(), EkwDataCacheNotInitialised);
    EXPECT_EQ(Message([&] { design = Factory()->GetShower(); }), "Data cache not initialised!");
    EXPECT_EQ(design, nullptr);
}

TEST_F(DesignFactory, IsTheContainersOneFactoryWithOneMaker) {
    const auto factory = Factory();
    EXPECT_EQ(Factory(), factory);
    // The registry is reached through the concrete class, hence the cast. The assertion after it
    // ends the test before a null pointer could be used.
    const auto* designFactory = dynamic_cast<const TDesignFactory*>(factory.get());
    ASSERT_NE(designFactory, nullptr);
    EXPECT_EQ(designFactory->Factory().Count(), 1U);
    EXPECT_TRUE(designFactory->Factory().IsRegistered("shower"));
}

TEST(ShowerFactory, KeysAreRegisteredOnceAndOnlyRegisteredKeysMake) {
    TShowerFactory factory;
    int made = 0;
    // The maker returns an empty pointer because only the number of its calls matters here.
    factory.Register("a", [&] {
        ++made;
        return std::unique_ptr<TShower>();
    });

    // A second maker for a taken key is refused and the first stays in place, as the count of one
    // call shows further down.
    EXPECT_THROW(factory.Register("a", [] { return std::unique_ptr<TShower>(); }), EkwDeveloperException);
    EXPECT_THROW(factory.Register("b", nullptr), EkwDeveloperException);
    EXPECT_THROW(factory.GetInstance("b"), EkwDeveloperException);
    EXPECT_THROW(factory.Unregister("b"), EkwDeveloperException);
    EXPECT_EQ(factory.Count(), 1U);
    // The refused null maker left no entry behind under its key.
    EXPECT_FALSE(factory.IsRegistered("b"));

    factory.GetInstance("a");
    EXPECT_EQ(made, 1);

    factory.Unregister("a");
    EXPECT_FALSE(factory.IsRegistered("a"));
    EXPECT_EQ(factory.Count(), 0U);
    EXPECT_THROW(factory.GetInstance("a"), EkwDeveloperException);
    // Still one: after the key is removed, the failed request did not reach the old maker.
    EXPECT_EQ(made, 1);
}

} // namespace
