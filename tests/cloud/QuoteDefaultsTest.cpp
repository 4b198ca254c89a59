#include "models/QuoteDefaults.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace vardell;

namespace {

using TPriceMethodGetter = std::shared_ptr<IPriceMethodSettings> (IQuoteDefaults::*)() const;

struct TPriceMethodPart {
    const char* Element;
    TPriceMethodGetter Getter;
};

// The five price methods and the element each travels in.
const TPriceMethodPart cPriceMethods[] = {
    {"HardwarePriceMethod", &IQuoteDefaults::GetHardwarePriceMethod},
    {"GlassPriceMethod", &IQuoteDefaults::GetGlassPriceMethod},
    {"LabourPriceMethod", &IQuoteDefaults::GetLabourPriceMethod},
    {"ShippingPriceMethod", &IQuoteDefaults::GetShippingPriceMethod},
    {"ShowerPriceMethod", &IQuoteDefaults::GetShowerPriceMethod},
};

std::string Document(const std::string& AContent) {
    return "<?xml version=\"1.0\"?><DocumentData><TQuoteDefaults>" + AContent +
           "</TQuoteDefaults></DocumentData>";
}

class QuoteDefaultsTest : public testing::Test {
protected:
    QuoteDefaultsTest() {
        RegisterQuoteDefaults(FContainer);
        FContainer.Build();
    }

    std::shared_ptr<TQuoteDefaults> NewModel() {
        auto model = std::dynamic_pointer_cast<TQuoteDefaults>(FContainer.Resolve<IQuoteDefaults>());
        EXPECT_NE(model, nullptr);
        return model;
    }

    // A model with a different value in every setting.
    std::shared_ptr<TQuoteDefaults> FilledModel() {
        auto model = NewModel();
        const auto tax = model->GetTaxSettings();
        tax->SetTaxName("GST & VAT");
        tax->SetTaxRate(12.345678);
        tax->SetTaxType(TTaxType::taxExclusive);
        int index = 0;
        for (const auto& part : cPriceMethods) {
            const auto method = ((*model).*part.Getter)();
            method->SetPricingMethod(static_cast<std::uint8_t>(2 + index));
            method->SetPriceMethodValue(10.5 + index);
            method->SetTaxable(index % 2 == 0);
            ++index;
        }
        const auto extra = model->GetExtraChargeSettings();
        extra->SetAddChargePerPanel(true);
        extra->SetAddChargeFlatRate(true);
        extra->SetAddPanelChargesToPanel(false);
        extra->SetFirstPanelRate(Currency(12.5));
        extra->SetExtraPanelsRate(Currency(7.25));
        extra->SetExtraHourlyRate(Currency(65));
        extra->SetFlatRate(Currency(150.0001));
        extra->SetRemovalFee(Currency(40));
        extra->SetShippingFee(Currency(25.75));
        return model;
    }

    static std::string Json(const std::shared_ptr<TQuoteDefaults>& AModel) {
        return TJsonSerialiser<TQuoteDefaults>::SerialiseObject(AModel);
    }

    TContainer FContainer;
};

} // namespace

TEST_F(QuoteDefaultsTest, ANewModelHasTheDefaultsOfEveryPart) {
    const auto model = NewModel();
    const auto tax = model->GetTaxSettings();
    EXPECT_EQ(tax->GetTaxName(), "Tax");
    EXPECT_EQ(tax->GetTaxRate(), 0);
    EXPECT_EQ(tax->GetTaxType(), TTaxType::taxNone);
    for (const auto& part : cPriceMethods) {
        const auto method = ((*model).*part.Getter)();
        EXPECT_EQ(method->GetPricingMethod(), 1) << part.Element;
        EXPECT_EQ(PricingMethodText(method->GetPricingMethod()), "Manual") << part.Element;
        EXPECT_EQ(method->GetPriceMethodValue(), 0) << part.Element;
        EXPECT_TRUE(method->GetTaxable()) << part.Element;
    }
    const auto extra = model->GetExtraChargeSettings();
    EXPECT_FALSE(extra->GetAddChargePerPanel());
    EXPECT_FALSE(extra->GetAddChargeFlatRate());
    EXPECT_TRUE(extra->GetAddPanelChargesToPanel());
    for (const Currency charge :
         {extra->GetFirstPanelRate(), extra->GetExtraPanelsRate(), extra->GetExtraHourlyRate(),
          extra->GetFlatRate(), extra->GetRemovalFee(), extra->GetShippingFee()}) {
        EXPECT_EQ(charge, Currency());
    }
}

TEST_F(QuoteDefaultsTest, EveryPartIsAnObjectOfItsOwnAndStaysTheSame) {
    const auto model = NewModel();
    const auto glass = model->GetGlassPriceMethod();
    for (const auto& a : cPriceMethods) {
        for (const auto& b : cPriceMethods) {
            if (a.Getter != b.Getter) {
                EXPECT_NE(((*model).*a.Getter)(), ((*model).*b.Getter)()) << a.Element << " " << b.Element;
            }
        }
    }
    model->SetClientXml(FilledModel()->GetClientXml());
    EXPECT_EQ(model->GetGlassPriceMethod(), glass) << "reading fills the held part in place";
    EXPECT_EQ(glass->GetPricingMethod(), 3);
}

TEST_F(QuoteDefaultsTest, WritesThePartsInTheirOrderWithTheirAttributes) {
    EXPECT_EQ(
        FilledModel()->GetClientXml(),
        Document(
            "<TaxSettings TaxName=\"GST &amp; VAT\" TaxRate=\"12.345678\" TaxType=\"2\"/>"
            "<HardwarePriceMethod PricingMethod=\"2\" PriceMethodValue=\"10.5\" Taxable=\"true\"/>"
            "<GlassPriceMethod PricingMethod=\"3\" PriceMethodValue=\"11.5\" Taxable=\"false\"/>"
            "<LabourPriceMethod PricingMethod=\"4\" PriceMethodValue=\"12.5\" Taxable=\"true\"/>"
            "<ShippingPriceMethod PricingMethod=\"5\" PriceMethodValue=\"13.5\" Taxable=\"false\"/>"
            "<ShowerPriceMethod PricingMethod=\"6\" PriceMethodValue=\"14.5\" Taxable=\"true\"/>"
            "<ExtraChargeSettings AddChargePerPanel=\"true\" AddChargeFlatRate=\"true\" "
            "AddPanelChargesToPanel=\"false\" FirstPanelRate=\"12.5\" ExtraPanelsRate=\"7.25\" "
            "ExtraHourlyRate=\"65.0\" FlatRate=\"150.0001\" RemovalFee=\"40.0\" ShippingFee=\"25.75\"/>"));
}

TEST_F(QuoteDefaultsTest, EachPriceMethodElementReachesItsOwnPart) {
    for (const auto& target : cPriceMethods) {
        const auto model = NewModel();
        model->SetClientXml(Document(std::string("<") + target.Element +
                                     " PricingMethod=\"4\" PriceMethodValue=\"2.5\" Taxable=\"0\"/>"));
        for (const auto& part : cPriceMethods) {
            const auto method = ((*model).*part.Getter)();
            const bool isTarget = part.Getter == target.Getter;
            EXPECT_EQ(method->GetPricingMethod(), isTarget ? 4 : 1)
                << target.Element << " -> " << part.Element;
            EXPECT_EQ(method->GetPriceMethodValue(), isTarget ? 2.5 : 0)
                << target.Element << " -> " << part.Element;
            EXPECT_EQ(method->GetTaxable(), !isTarget) << target.Element << " -> " << part.Element;
        }
    }
}

TEST_F(QuoteDefaultsTest, RoundTripsThroughJsonIntoAFreshModel) {
    const auto model = FilledModel();
    const std::string json = Json(model);
    const auto fresh = NewModel();
    TJsonSerialiser<TQuoteDefaults>::DeserialiseObject(fresh, json, FContainer);
    EXPECT_EQ(Json(fresh), json);
    EXPECT_EQ(fresh->GetTaxSettings()->GetTaxName(), "GST & VAT");
    EXPECT_EQ(fresh->GetTaxSettings()->GetTaxType(), TTaxType::taxExclusive);
    EXPECT_EQ(fresh->GetShowerPriceMethod()->GetPricingMethod(), 6);
    EXPECT_EQ(fresh->GetExtraChargeSettings()->GetFirstPanelRate().Raw(), 125000)
        << "12.5 reads back exactly";
    EXPECT_EQ(fresh->GetExtraChargeSettings()->GetFlatRate().Raw(), 1500001);
    EXPECT_EQ(fresh->GetExtraChargeSettings()->GetShippingFee(), Currency(25.75));
}

TEST_F(QuoteDefaultsTest, AnOutOfRangeTaxTypeRoundTripsButHasNoText) {
    const auto model = NewModel();
    model->SetClientXml(Document("<TaxSettings TaxName=\"T\" TaxRate=\"1\" TaxType=\"7\"/>"));
    EXPECT_EQ(static_cast<int>(model->GetTaxSettings()->GetTaxType()), 7);
    EXPECT_EQ(TaxTypeText(model->GetTaxSettings()->GetTaxType()), "");
    const auto fresh = NewModel();
    fresh->SetClientXml(model->GetClientXml());
    EXPECT_EQ(fresh->GetClientXml(), model->GetClientXml());
}

TEST_F(QuoteDefaultsTest, MissingItemsFollowTheirReadRules) {
    const std::string tax = "<TaxSettings TaxName=\"VAT\" TaxRate=\"20\" TaxType=\"1\"/>";
    const std::string labour =
        "<LabourPriceMethod PricingMethod=\"3\" PriceMethodValue=\"5\" Taxable=\"false\"/>";
    const std::string chargesWithoutShipping =
        "<ExtraChargeSettings AddChargePerPanel=\"true\" AddChargeFlatRate=\"false\" "
        "AddPanelChargesToPanel=\"true\" "
        "FirstPanelRate=\"1\" ExtraPanelsRate=\"2\" ExtraHourlyRate=\"3\" FlatRate=\"4\" RemovalFee=\"5\"";
    struct Case {
        const char* Name;
        std::string Content;
        bool Fails;
        std::function<void(const TQuoteDefaults&)> Check;
    };
    const Case cases[] = {
        {"tax element missing: tax kept", labour, false,
         [](const TQuoteDefaults& m) {
             EXPECT_EQ(m.GetTaxSettings()->GetTaxName(), "Before");
             EXPECT_EQ(m.GetLabourPriceMethod()->GetPricingMethod(), 3);
         }},
        {"labour element missing: labour kept", tax, false,
         [](const TQuoteDefaults& m) {
             EXPECT_EQ(m.GetLabourPriceMethod()->GetPricingMethod(), 5);
             EXPECT_EQ(m.GetLabourPriceMethod()->GetPriceMethodValue(), 9);
             EXPECT_EQ(m.GetTaxSettings()->GetTaxName(), "VAT");
         }},
        {"shipping fee missing: fee kept", chargesWithoutShipping + "/>", false,
         [](const TQuoteDefaults& m) {
             EXPECT_EQ(m.GetExtraChargeSettings()->GetShippingFee(), Currency(33));
             EXPECT_EQ(m.GetExtraChargeSettings()->GetRemovalFee(), Currency(5));
         }},
        {"tax name missing", "<TaxSettings TaxRate=\"20\" TaxType=\"1\"/>", true, nullptr},
        {"tax rate missing", "<TaxSettings TaxName=\"VAT\" TaxType=\"1\"/>", true, nullptr},
        {"tax type missing", "<TaxSettings TaxName=\"VAT\" TaxRate=\"20\"/>", true, nullptr},
        {"pricing method missing", "<GlassPriceMethod PriceMethodValue=\"5\" Taxable=\"true\"/>", true,
         nullptr},
        {"price method value missing", "<GlassPriceMethod PricingMethod=\"2\" Taxable=\"true\"/>", true,
         nullptr},
        {"taxable missing", "<GlassPriceMethod PricingMethod=\"2\" PriceMethodValue=\"5\"/>", true, nullptr},
        {"pricing method beyond a byte",
         "<GlassPriceMethod PricingMethod=\"258\" PriceMethodValue=\"5\" Taxable=\"1\"/>", true, nullptr},
        {"removal fee missing",
         "<ExtraChargeSettings AddChargePerPanel=\"true\" AddChargeFlatRate=\"false\" "
         "AddPanelChargesToPanel=\"true\" "
         "FirstPanelRate=\"1\" ExtraPanelsRate=\"2\" ExtraHourlyRate=\"3\" FlatRate=\"4\" "
         "ShippingFee=\"5\"/>",
         true, nullptr},
        {"flat-rate flag missing",
         "<ExtraChargeSettings AddChargePerPanel=\"true\" AddPanelChargesToPanel=\"true\" "
         "FirstPanelRate=\"1\" ExtraPanelsRate=\"2\" ExtraHourlyRate=\"3\" FlatRate=\"4\" RemovalFee=\"5\"/>",
         true, nullptr},
        {"shipping fee not a money amount", chargesWithoutShipping + " ShippingFee=\"1e300\"/>", true,
         nullptr},
    };
    for (const auto& c : cases) {
        const auto model = NewModel();
        model->GetTaxSettings()->SetTaxName("Before");
        model->GetLabourPriceMethod()->SetPricingMethod(5);
        model->GetLabourPriceMethod()->SetPriceMethodValue(9);
        model->GetExtraChargeSettings()->SetShippingFee(Currency(33));
        const std::string before = model->GetClientXml();
        if (c.Fails) {
            EXPECT_THROW(model->SetClientXml(Document(c.Content)), EkwException) << c.Name;
            EXPECT_EQ(model->GetClientXml(), before) << c.Name;
        } else {
            model->SetClientXml(Document(c.Content));
            c.Check(*model);
        }
    }
}

TEST_F(QuoteDefaultsTest, GarbageInClientXmlRaisesAndChangesNothing) {
    const auto model = FilledModel();
    const auto tax = model->GetTaxSettings();
    const auto extra = model->GetExtraChargeSettings();
    const std::string before = Json(model);
    for (const std::string& garbage :
         {std::string(R"({"clientXml":"<DocumentData><TQuoteDefaults><TaxSettings"})"),
          std::string(R"({"clientXml":"not xml at all"})"),
          std::string(
              R"({"clientXml":"<DocumentData><T><TaxSettings TaxName=\"x\" TaxRate=\"1\" TaxType=\"0\"/>)"
              R"(<GlassPriceMethod PricingMethod=\"2\"/></T></DocumentData>"})")}) {
        try {
            TJsonSerialiser<TQuoteDefaults>::DeserialiseObject(model, garbage, FContainer);
            FAIL() << "accepted: " << garbage;
        } catch (const EkwException& e) {
            EXPECT_NE(std::string(e.what()).find("TQuoteDefaults"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Json(model), before) << garbage;
        EXPECT_EQ(tax->GetTaxName(), "GST & VAT") << "the held part answers its previous values";
        EXPECT_EQ(extra->GetShippingFee(), Currency(25.75));
    }
}

TEST(QuoteDefaultsContainer, APartThatCannotWriteItselfIsRefused) {
    class TPlainTax : public ITaxSettings {
    public:
        std::string GetTaxName() const override { return {}; }
        double GetTaxRate() const override { return 0; }
        TTaxType GetTaxType() const override { return TTaxType::taxNone; }
        void SetTaxName(const std::string&) override {}
        void SetTaxRate(double) override {}
        void SetTaxType(TTaxType) override {}
    };
    TContainer container;
    RegisterQuoteDefaults(container);
    container.Register<ITaxSettings, TPlainTax>();
    container.Build();
    EXPECT_THROW(container.Resolve<IQuoteDefaults>(), EkwDeveloperException);
}
