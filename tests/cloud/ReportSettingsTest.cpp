/*
 * Checks how report settings are built, stored as client XML, read back, carried through JSON and
 * formatted into page headers. Most tests work on text: they build a document, have a model read
 * it, then compare getters, the rewritten XML or the JSON. A model filled with non-default values
 * and its exact stored document serve as the two reference points, so they must be changed
 * together. The measuring system, the customer list and the status list are program-wide, and the
 * tests that set them put them back or clear them afterwards.
 */
#include "models/ReportSettings.h"

#include "core/Exceptions.h"
#include "core/ReportHeader.h"
#include "core/SessionLookups.h"
#include "core/TestEntity.h"
#include "core/ZRValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace vardell;

namespace {

// Puts the attributes and children into the text verbatim, so a caller must already have escaped
// them, as the header tests do with &#13; for a carriage return.
std::string Document(const std::string& AAttributes, const std::string& AChildren = {}) {
    return "<?xml version=\"1.0\"?><DocumentData><TReportSettings " + AAttributes + ">" + AChildren +
           "</TReportSettings></DocumentData>";
}

// The three attributes a read insists on: leaving out one of them makes SetClientXml throw.
// ReportFooter is not here because a missing footer is tolerated. PageSize 0 reads back as psA4.
const std::string cTop = "ChannelTotalLength=\"false\" PageSize=\"0\" WireFrame=\"false\"";

// Serves as a comparison of whole models: two models count as equal when their JSON texts are
// equal.
std::string Json(const std::shared_ptr<TReportSettings>& AModel) {
    return TJsonSerialiser<TReportSettings>::SerialiseObject(AModel);
}

// A model with a value other than its default in every setting.
std::shared_ptr<TReportSettings> FilledModel() {
    auto model = std::make_shared<TReportSettings>();
    model->SetChannelTotalLength(true);
    model->SetPageSize(TPageSize::psLetter);
    model->SetWireFrame(true);
    model->SetReportFooter("Printed by Smith Glass");
    // The getters hand out the model's own report objects, so setting values through these
    // pointers changes what the model writes. No step is needed to put a report back into the
    // model.
    const auto quote = model->GetQuote();
    quote->SetPage1("Q1");
    quote->SetPageOther("Q2");
    quote->SetNotes("Terms: 30 days");
    quote->SetTotalPriceFormat(TQuoteTotalFormat::qtfTaxTotal);
    quote->SetWantHardwareList(false);
    quote->SetWantHardwareListImages(false);
    const auto glass = model->GetGlassOrder();
    glass->SetPage1("G1");
    glass->SetPageOther("G2");
    glass->SetExtraThickOutageLines(true);
    glass->SetNotes("Toughened");
    glass->SetScaled2D(true);
    glass->SetUseRoundedSize(true);
    glass->SetCutoutsAddDescription(false);
    glass->SetAddPolishedLabelForHoles(true);
    const auto hardware = model->GetHardwareOrder();
    hardware->SetPage1("H1");
    hardware->SetPageOther("H2");
    hardware->SetNotes("Chrome");
    hardware->SetPrices(false);
    const auto install = model->GetInstallSheet();
    install->SetPage1("I1");
    install->SetPageOther("I2");
    install->SetPanelsPerRow(3);
    install->SetShowJunctions(false);
    install->SetShowPanelSummary(false);
    install->SetShowHardwareFittings(false);
    return model;
}

// The document of FilledModel as it is stored.
std::string FilledDocument() {
    return Document(
        "ChannelTotalLength=\"true\" PageSize=\"1\" WireFrame=\"true\" "
        "ReportFooter=\"Printed by Smith Glass\"",
        "<QuoteSettings Page1=\"Q1\" PageOther=\"Q2\" Notes=\"Terms: 30 days\" "
        "WantHardwareList=\"false\" WantHardwareListImages=\"false\" TotalPriceFormat=\"1\"/>"
        "<GlassOrderSettings Page1=\"G1\" PageOther=\"G2\" ExtraThickOutageLines=\"true\" "
        "Notes=\"Toughened\" Scaled2D=\"true\" UseRoundedSize=\"true\" CutoutsAddDescription=\"false\" "
        "AddPolishedLabelForHoles=\"true\"/>"
        "<HardwareOrderSettings Page1=\"H1\" PageOther=\"H2\" Notes=\"Chrome\" Prices=\"false\"/>"
        "<InstallSheetSettings Page1=\"I1\" PageOther=\"I2\" PanelsPerRow=\"3\" ShowJunctions=\"false\" "
        "ShowPanelSummary=\"false\" ShowHardwareFittings=\"false\"/>");
}

// Restores the program-wide measuring system.
class TMeasuringSystemGuard {
public:
    // Reads the current setting before the test changes it, so the guard has to be declared ahead
    // of the first SetMetric or SetImperial call.
    TMeasuringSystemGuard()
        : FMetric(DefaultMeasuringSystem().Metric()) {}
    // Runs on each way out of the test, including an early return from a failed assertion, so
    // later tests find the setting they expect.
    ~TMeasuringSystemGuard() { DefaultMeasuringSystem().SetMetric(FMetric); }
    // A copy would write the saved setting back when it is destroyed, possibly while the test
    // still relies on the changed one.
    TMeasuringSystemGuard(const TMeasuringSystemGuard&) = delete;
    TMeasuringSystemGuard& operator=(const TMeasuringSystemGuard&) = delete;

private:
    bool FMetric;
};

} // namespace

TEST(ReportSettings, ANewModelHasTheDefaultsOfEveryReport) {
    const TReportSettings model;
    // The four reports have different types but share the header getters of IBaseReportSettings,
    // so one loop can check them all. Report only names the case in a failure message.
    struct Case {
        const char* Report;
        std::shared_ptr<IBaseReportSettings> Settings;
        std::string Page1;
        std::string PageOther;
    };
    const Case cases[] = {
        {"quote", model.GetQuote(), DefaultQuoteHeaderPage1(), DefaultQuoteHeaderPageOther()},
        {"glass order", model.GetGlassOrder(), DefaultGlassOrderHeaderPage1(),
         DefaultGlassOrderHeaderPageOther()},
        {"hardware order", model.GetHardwareOrder(), DefaultHardwareOrderHeaderPage1(),
         DefaultHardwareOrderHeaderPageOther()},
        {"install sheet", model.GetInstallSheet(), DefaultInstallSheetHeaderPage1(),
         DefaultInstallSheetHeaderPageOther()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Settings->GetPage1(), c.Page1) << c.Report;
        EXPECT_EQ(c.Settings->GetPageOther(), c.PageOther) << c.Report;
    }
    // The loop above would not notice if the two hardware defaults were the same text; this makes
    // sure that they differ.
    EXPECT_NE(model.GetHardwareOrder()->GetPage1(), model.GetHardwareOrder()->GetPageOther());
    EXPECT_FALSE(model.GetChannelTotalLength());
    EXPECT_FALSE(model.GetWireFrame());
    EXPECT_EQ(model.GetReportFooter(), "Powered by Vardell - www.vardell.com");
    EXPECT_EQ(model.GetQuote()->GetNotes(), "");
    EXPECT_EQ(model.GetQuote()->GetTotalPriceFormat(), TQuoteTotalFormat::qtfTotal);
    EXPECT_TRUE(model.GetQuote()->GetWantHardwareList());
    EXPECT_TRUE(model.GetQuote()->GetWantHardwareListImages());
    EXPECT_TRUE(model.GetGlassOrder()->GetCutoutsAddDescription());
    EXPECT_FALSE(model.GetGlassOrder()->GetExtraThickOutageLines());
    EXPECT_FALSE(model.GetGlassOrder()->GetScaled2D());
    EXPECT_FALSE(model.GetGlassOrder()->GetUseRoundedSize());
    EXPECT_FALSE(model.GetGlassOrder()->GetAddPolishedLabelForHoles());
    EXPECT_TRUE(model.GetHardwareOrder()->GetPrices());
    EXPECT_EQ(model.GetInstallSheet()->GetPanelsPerRow(), 4);
    EXPECT_TRUE(model.GetInstallSheet()->GetShowJunctions());
    EXPECT_TRUE(model.GetInstallSheet()->GetShowPanelSummary());
    EXPECT_TRUE(model.GetInstallSheet()->GetShowHardwareFittings());
}

// The size is chosen in the constructor and not looked up again later. The metric model is built
// first and must still answer psA4 after the program has switched to imperial.
TEST(ReportSettings, ThePageSizeFollowsTheMeasuringSystemAtConstruction) {
    const TMeasuringSystemGuard guard;
    DefaultMeasuringSystem().SetMetric(true);
    const TReportSettings metric;
    DefaultMeasuringSystem().SetImperial(true);
    const TReportSettings imperial;
    EXPECT_EQ(metric.GetPageSize(), TPageSize::psA4);
    EXPECT_EQ(imperial.GetPageSize(), TPageSize::psLetter);
}

// The argument picks the header: false restores the one for the other pages, true the one for page
// 1. The check after the first call shows that the header not picked keeps its custom text.
TEST(ReportSettings, ResetToDefaultPutsBackOneHeader) {
    TReportSettings model;
    const auto install = model.GetInstallSheet();
    install->SetPage1("mine");
    install->SetPageOther("mine too");
    install->ResetToDefault(false);
    EXPECT_EQ(install->GetPage1(), "mine");
    EXPECT_EQ(install->GetPageOther(), DefaultInstallSheetHeaderPageOther());
    install->ResetToDefault(true);
    EXPECT_EQ(install->GetPage1(), DefaultInstallSheetHeaderPage1());
}

// Writes a model that was filled through its setters alone, so a failure here points at the writer
// and not at the reader.
TEST(ReportSettings, WritesAttributesAndReportsInOrder) {
    EXPECT_EQ(FilledModel()->GetClientXml(), FilledDocument());
}

TEST(ReportSettings, ReadsAndWritesItsStoredFormUnchanged) {
    const auto model = std::make_shared<TReportSettings>();
    model->SetClientXml(FilledDocument());
    EXPECT_EQ(model->GetClientXml(), FilledDocument());
    // Equal XML alone could hide a value that is misread and miswritten in the same way. Comparing
    // with a model filled by setters shows that the reader stored the right values.
    EXPECT_EQ(Json(model), Json(FilledModel()));
}

TEST(ReportSettings, RoundTripsThroughJsonIntoAFreshModel) {
    // The default model brings the header texts with line breaks. The filled one proves that
    // values are really carried over, since a fresh model already equals the default one before
    // anything is read.
    for (const auto& model : {std::make_shared<TReportSettings>(), FilledModel()}) {
        const std::string json = Json(model);
        const auto fresh = std::make_shared<TReportSettings>();
        TJsonSerialiser<TReportSettings>::DeserialiseObject(fresh, json);
        EXPECT_EQ(Json(fresh), json);
        EXPECT_EQ(fresh->GetInstallSheet()->GetPage1(), model->GetInstallSheet()->GetPage1())
            << "header texts with their line breaks survive";
        // Header children and the flat attributes are accepted on reading but not written. The
        // search covers the whole text, so no stored value may contain these words either.
        EXPECT_EQ(model->GetClientXml().find("Header"), std::string::npos);
        EXPECT_EQ(model->GetClientXml().find("GlassOrderNotes"), std::string::npos);
    }
}

// Each case reads a partial document into a filled model. Because that model's values differ from
// the defaults, a kept value can be told apart from one that was reset: three panels per row means
// kept, four would mean reset.
TEST(ReportSettings, MissingItemsFollowTheirReadRules) {
    const std::string headers = "Page1=\"P1\" PageOther=\"P2\"";
    struct Case {
        const char* Name;
        std::string Text;
        bool Fails;
        // Null in the failing cases, which is why the loop calls it only when Fails is false.
        std::function<void(const TReportSettings&)> Check;
    };
    const Case cases[] = {
        {"reports missing: all kept", Document(cTop), false,
         [](const TReportSettings& m) {
             EXPECT_EQ(m.GetQuote()->GetPage1(), "Q1");
             EXPECT_EQ(m.GetHardwareOrder()->GetNotes(), "Chrome");
             EXPECT_EQ(m.GetInstallSheet()->GetPanelsPerRow(), 3);
             EXPECT_EQ(m.GetReportFooter(), "Printed by Smith Glass") << "a missing footer is kept";
             EXPECT_EQ(m.GetPageSize(), TPageSize::psA4);
         }},
        {"quote without notes: only the headers change", Document(cTop, "<QuoteSettings " + headers + "/>"),
         false,
         [](const TReportSettings& m) {
             // The notes decide whether the rest of the quote is read. Without them the format and
             // hardware flags are left alone and may be absent; with them, a missing format is an
             // error, as a later case shows.
             EXPECT_EQ(m.GetQuote()->GetPage1(), "P1");
             EXPECT_EQ(m.GetQuote()->GetPageOther(), "P2");
             EXPECT_EQ(m.GetQuote()->GetNotes(), "Terms: 30 days");
             EXPECT_EQ(m.GetQuote()->GetTotalPriceFormat(), TQuoteTotalFormat::qtfTaxTotal);
             EXPECT_FALSE(m.GetQuote()->GetWantHardwareList());
             EXPECT_FALSE(m.GetQuote()->GetWantHardwareListImages());
         }},
        {"glass order without notes or polished label: the label is cleared",
         Document(cTop, "<GlassOrderSettings " + headers + "/>"), false,
         [](const TReportSettings& m) {
             // The polished label does not depend on the notes. It is read for each glass order
             // element, and its absence means false, so the filled model's true is lost while the
             // notes and scaling stay.
             EXPECT_FALSE(m.GetGlassOrder()->GetAddPolishedLabelForHoles());
             EXPECT_EQ(m.GetGlassOrder()->GetNotes(), "Toughened");
             EXPECT_TRUE(m.GetGlassOrder()->GetScaled2D());
         }},
        {"hardware order without notes: notes and prices kept",
         Document(cTop, "<HardwareOrderSettings " + headers + "/>"), false,
         [](const TReportSettings& m) {
             EXPECT_EQ(m.GetHardwareOrder()->GetPage1(), "P1");
             EXPECT_EQ(m.GetHardwareOrder()->GetNotes(), "Chrome");
             EXPECT_FALSE(m.GetHardwareOrder()->GetPrices());
         }},
        {"install sheet without hardware fittings: summary and fittings kept",
         Document(cTop, "<InstallSheetSettings " + headers +
                            " PanelsPerRow=\"6\" ShowJunctions=\"true\" "
                            "ShowPanelSummary=\"true\"/>"),
         false,
         [](const TReportSettings& m) {
             EXPECT_EQ(m.GetInstallSheet()->GetPanelsPerRow(), 6);
             EXPECT_TRUE(m.GetInstallSheet()->GetShowJunctions());
             // The document says true, yet the old false stays: the summary is taken only when
             // ShowHardwareFittings is present too. PanelsPerRow and ShowJunctions are read
             // without it.
             EXPECT_FALSE(m.GetInstallSheet()->GetShowPanelSummary());
             EXPECT_FALSE(m.GetInstallSheet()->GetShowHardwareFittings());
         }},
        {"install sheet without panels per row: only the headers change",
         Document(cTop, "<InstallSheetSettings " + headers +
                            " ShowJunctions=\"true\" ShowHardwareFittings=\"true\"/>"),
         false,
         [](const TReportSettings& m) {
             EXPECT_EQ(m.GetInstallSheet()->GetPage1(), "P1");
             EXPECT_EQ(m.GetInstallSheet()->GetPanelsPerRow(), 3);
             // PanelsPerRow opens the whole group. Since it is missing, the junctions and fittings
             // given as true in this document are ignored and the model's false values remain.
             EXPECT_FALSE(m.GetInstallSheet()->GetShowJunctions());
             EXPECT_FALSE(m.GetInstallSheet()->GetShowHardwareFittings());
         }},
        {"headers in a Header child",
         Document(cTop,
                  "<HardwareOrderSettings Page1=\"outer\" PageOther=\"outer\"><Header Page1=\"inner 1\" "
                  "PageOther=\"inner 2\"/></HardwareOrderSettings>"),
         false,
         [](const TReportSettings& m) {
             // Where a Header child exists, its texts win over the Page1 and PageOther of the
             // element around it. It must then hold both, as a failing case below shows.
             EXPECT_EQ(m.GetHardwareOrder()->GetPage1(), "inner 1");
             EXPECT_EQ(m.GetHardwareOrder()->GetPageOther(), "inner 2");
         }},
        {"channel total length missing", Document("PageSize=\"0\" WireFrame=\"false\""), true, nullptr},
        {"page size missing", Document("ChannelTotalLength=\"false\" WireFrame=\"false\""), true, nullptr},
        {"wire frame missing", Document("ChannelTotalLength=\"false\" PageSize=\"0\""), true, nullptr},
        {"page 1 missing", Document(cTop, "<QuoteSettings PageOther=\"x\"/>"), true, nullptr},
        {"other pages missing from the Header child",
         Document(cTop, "<QuoteSettings Page1=\"x\" PageOther=\"y\"><Header Page1=\"x\"/></QuoteSettings>"),
         true, nullptr},
        {"quote format missing after notes",
         Document(cTop, "<QuoteSettings " + headers +
                            " Notes=\"n\" WantHardwareList=\"true\" WantHardwareListImages=\"true\"/>"),
         true, nullptr},
        {"glass order scaled missing after notes",
         Document(cTop, "<GlassOrderSettings " + headers +
                            " ExtraThickOutageLines=\"true\" Notes=\"n\" UseRoundedSize=\"true\" "
                            "CutoutsAddDescription=\"true\"/>"),
         true, nullptr},
        {"glass order polished label not a Boolean",
         Document(cTop, "<GlassOrderSettings " + headers + " AddPolishedLabelForHoles=\"yes\"/>"), true,
         nullptr},
        {"hardware prices missing after notes",
         Document(cTop, "<HardwareOrderSettings " + headers + " Notes=\"n\"/>"), true, nullptr},
        {"install junctions missing after panels per row",
         Document(cTop, "<InstallSheetSettings " + headers + " PanelsPerRow=\"2\"/>"), true, nullptr},
        {"install summary missing beside hardware fittings",
         Document(cTop, "<InstallSheetSettings " + headers +
                            " PanelsPerRow=\"2\" ShowJunctions=\"true\" ShowHardwareFittings=\"true\"/>"),
         true, nullptr},
        {"legacy form without quotation notes", Document(cTop + " GlassOrderNotes=\"g\""), true, nullptr},
    };
    for (const auto& c : cases) {
        const auto model = FilledModel();
        // Size 1 is psLetter, which differs from the 0 in cTop, so the psA4 expected in the first
        // case can only come from the document.
        model->SetPageSize(static_cast<TPageSize>(1));
        const std::string before = model->GetClientXml();
        if (c.Fails) {
            EXPECT_THROW(model->SetClientXml(c.Text), EkwException) << c.Name;
            // A failed read must leave no trace, even when the fault lies late in the document.
            // With the quote's page 1 missing, cTop has already supplied a valid
            // ChannelTotalLength of false, but the model must still write true.
            EXPECT_EQ(model->GetClientXml(), before) << c.Name;
        } else {
            model->SetClientXml(c.Text);
            c.Check(*model);
        }
    }
}

// The replacement looks for the exact text "Job Name: [Description]" and changes only the first
// match in a header. In page 1 the second match therefore stays. In the other header neither
// "Note: [Description]" nor the lower-case "job name: [Description]" matches, so nothing changes.
TEST(ReportSettings, TheOldJobNameCodeIsReplacedOnceOnRead) {
    TReportSettings model;
    model.SetClientXml(
        Document(cTop, "<GlassOrderSettings Page1=\"Job Name: [Description]&#13;Job Name: [Description]\" "
                       "PageOther=\"Note: [Description]&#13;job name: [Description]\"/>"));
    EXPECT_EQ(model.GetGlassOrder()->GetPage1(), "Job Name: [JobName]\rJob Name: [Description]");
    EXPECT_EQ(model.GetGlassOrder()->GetPageOther(), "Note: [Description]\rjob name: [Description]");
}

// In this form the settings of all the reports are attributes of the root element, with no child
// elements. Once such attributes are present others become required: the last failing case above
// has GlassOrderNotes without QuotationNotes and is refused.
TEST(ReportSettings, ReadsTheOlderFlatForm) {
    const std::string flat =
        cTop + " QuotationNotes=\"terms\" QuotationWantHardwareList=\"false\" "
               "QuotationWantHardwareListImages=\"false\" QuoteTotalPriceFormat=\"0\" "
               "GlassOrderNotes=\"glass\" ExtraThickOutageLines=\"true\" GlassOrderScaled2D=\"true\" "
               "GlassOrderUseRoundedSize=\"true\" GlassOrderCutoutsAddDescription=\"false\" "
               "HardwareNotes=\"hardware\" HardwarePrices=\"false\" InstallSheetShowJunctions=\"false\" "
               "InstallSheetPanelsPerRow=\"2\"";
    TReportSettings model;
    model.SetClientXml(Document(flat));
    EXPECT_EQ(model.GetQuote()->GetNotes(), "terms");
    EXPECT_FALSE(model.GetQuote()->GetWantHardwareList());
    EXPECT_FALSE(model.GetQuote()->GetWantHardwareListImages());
    // The ordinal 0 stands for qtfSubTotalTaxTotal, which is not the default, so this value must
    // have come from the attribute.
    EXPECT_EQ(model.GetQuote()->GetTotalPriceFormat(), TQuoteTotalFormat::qtfSubTotalTaxTotal);
    EXPECT_EQ(model.GetGlassOrder()->GetNotes(), "glass");
    EXPECT_TRUE(model.GetGlassOrder()->GetExtraThickOutageLines());
    EXPECT_TRUE(model.GetGlassOrder()->GetScaled2D());
    EXPECT_TRUE(model.GetGlassOrder()->GetUseRoundedSize());
    EXPECT_FALSE(model.GetGlassOrder()->GetCutoutsAddDescription());
    EXPECT_EQ(model.GetHardwareOrder()->GetNotes(), "hardware");
    EXPECT_FALSE(model.GetHardwareOrder()->GetPrices());
    EXPECT_FALSE(model.GetInstallSheet()->GetShowJunctions());
    EXPECT_EQ(model.GetInstallSheet()->GetPanelsPerRow(), 2);
    // The flat form used here has no attributes for header texts, so the constructor's headers
    // remain.
    EXPECT_EQ(model.GetQuote()->GetPage1(), DefaultQuoteHeaderPage1()) << "headers keep their defaults";

    // Only the required flat attributes: the optional ones leave their values.
    TReportSettings minimal;
    minimal.SetClientXml(
        Document(cTop + " QuotationNotes=\"q\" QuotationWantHardwareList=\"false\" "
                        "GlassOrderNotes=\"g\" HardwareNotes=\"h\" InstallSheetShowJunctions=\"false\""));
    // These three were left out of the document and answer with the constructor's values, whereas
    // the wanted hardware list and the junctions were given as false.
    EXPECT_TRUE(minimal.GetQuote()->GetWantHardwareListImages());
    EXPECT_TRUE(minimal.GetHardwareOrder()->GetPrices());
    EXPECT_EQ(minimal.GetInstallSheet()->GetPanelsPerRow(), 4);

    // The report elements of the same document win over the flat attributes.
    TReportSettings both;
    // The choice is made for each report by itself. Only the hardware order has an element here,
    // so its notes and prices come from there, while the glass order still takes its notes from
    // the flat attributes.
    both.SetClientXml(Document(
        flat, "<HardwareOrderSettings Page1=\"a\" PageOther=\"b\" Notes=\"child\" Prices=\"true\"/>"));
    EXPECT_EQ(both.GetHardwareOrder()->GetNotes(), "child");
    EXPECT_TRUE(both.GetHardwareOrder()->GetPrices());
    EXPECT_EQ(both.GetGlassOrder()->GetNotes(), "glass");
}

// The lower limit is applied in the getter and not in the setter or the writer. A stored -3 is
// answered as 1 but still written as PanelsPerRow="-3", so writing a model does not alter the
// stored number.
TEST(ReportSettings, PanelsPerRowIsAtLeastOneButStoredAsGiven) {
    struct Case {
        int Stored;
        int Answered;
    };
    const Case cases[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}};
    for (const auto& c : cases) {
        TReportSettings model;
        model.GetInstallSheet()->SetPanelsPerRow(c.Stored);
        EXPECT_EQ(model.GetInstallSheet()->GetPanelsPerRow(), c.Answered) << c.Stored;
        EXPECT_NE(model.GetClientXml().find("PanelsPerRow=\"" + std::to_string(c.Stored) + "\""),
                  std::string::npos);
    }
}

// Ordinals without a name must survive a read and a write instead of being refused or replaced.
// Code that switches on these enumerations must therefore expect unnamed values; PageSizeText
// answers 9 with an empty text.
TEST(ReportSettings, OrdinalsOutsideTheirEnumerationsRoundTrip) {
    TReportSettings model;
    model.SetClientXml(Document("ChannelTotalLength=\"false\" PageSize=\"9\" WireFrame=\"false\"",
                                "<QuoteSettings Page1=\"\" PageOther=\"\" Notes=\"\" WantHardwareList=\"1\" "
                                "WantHardwareListImages=\"1\" TotalPriceFormat=\"-2\"/>"));
    EXPECT_EQ(static_cast<int>(model.GetPageSize()), 9);
    EXPECT_EQ(PageSizeText(model.GetPageSize()), "");
    EXPECT_EQ(static_cast<int>(model.GetQuote()->GetTotalPriceFormat()), -2);
    TReportSettings fresh;
    fresh.SetClientXml(model.GetClientXml());
    // Compares two written texts rather than the input, because the flags given as "1" need not be
    // written in that form.
    EXPECT_EQ(fresh.GetClientXml(), model.GetClientXml());
}

// The texts are XML that breaks off, text that is no XML, and a document with a page size that is
// not a number. The same model is used for all three, so a change left by one would also show in
// the next.
TEST(ReportSettings, GarbageInClientXmlRaisesAndChangesNothing) {
    const auto model = FilledModel();
    const auto quote = model->GetQuote();
    const std::string before = Json(model);
    for (const std::string& garbage :
         {std::string(R"({"clientXml":"<DocumentData><TReportSettings"})"),
          std::string(R"({"clientXml":"garbage"})"),
          std::string(
              R"({"clientXml":"<DocumentData><T ChannelTotalLength=\"true\" PageSize=\"x\" WireFrame=\"1\"/>)"
              R"(</DocumentData>"})")}) {
        try {
            TJsonSerialiser<TReportSettings>::DeserialiseObject(model, garbage);
            // FAIL ends the test at once. It is reached only if the call did not throw.
            FAIL() << "accepted: " << garbage;
        } catch (const EkwException& e) {
            // The message has to name the model class, so that an error in stored data can be
            // traced to the kind of object being read.
            EXPECT_NE(std::string(e.what()).find("TReportSettings"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Json(model), before) << garbage;
        // The quote must be the same object and not merely an equal one, so that pointers handed
        // out before the failed read stay connected to the model.
        EXPECT_EQ(model->GetQuote(), quote);
        EXPECT_EQ(quote->GetNotes(), "Terms: 30 days");
    }
}

// Fills the program-wide customer and status lists with one entry each, customer 7 and status 2,
// because header formatting looks up names there by the ids of the job. TearDown empties both
// lists, as they outlive the test.
class ReportSettingsFormat : public testing::Test {
protected:
    void SetUp() override {
        auto customer = std::make_shared<TTestCustomer>();
        customer->Id = 7;
        customer->CompanyName = "Smith Glass";
        customer->ContactName = "Ann Smith";
        customer->Phone = "555 0101";
        *CustomerList() = {customer};
        auto status = std::make_shared<TTestStatus>();
        status->Id = 2;
        status->Description = "Quoted";
        *JobStatusList() = {status};
    }
    void TearDown() override {
        CustomerList()->clear();
        JobStatusList()->clear();
    }

    // An empty customer id makes a job without a customer, which formatting treats differently
    // from an id that is not in the list. The default status 2 is the one SetUp stores.
    static std::shared_ptr<TTestJob> Job(std::optional<int> ACustomerId, int AStatusId = 2) {
        auto job = std::make_shared<TTestJob>();
        job->JobName = "Bathroom";
        job->CustomerId = ACustomerId;
        job->StatusId = AStatusId;
        return job;
    }
};

// A code is filled with an empty value when the job has no customer, but stays visible when the
// customer or status id cannot be found, or when there is no job. The single \r in the template
// comes out as \r\n, and the last line gets a line end too.
TEST_F(ReportSettingsFormat, FillsTheCodesOfTheJobItsCustomerAndItsStatus) {
    TReportSettings model;
    const auto quote = model.GetQuote();
    quote->SetPage1("[JobName] for [CompanyName]\r[Status]");
    quote->SetPageOther("Contact: [ContactName]");
    struct Case {
        const char* Name;
        std::shared_ptr<IJob> Job;
        std::string Page1;
        std::string PageOther;
    };
    const Case cases[] = {
        {"cached customer", Job(7), "Bathroom for Smith Glass\r\nQuoted\r\n", "Contact: Ann Smith\r\n"},
        {"no customer: empty values", Job(std::nullopt), "Bathroom for \r\nQuoted\r\n", "Contact: \r\n"},
        {"customer not cached: codes stay", Job(8), "Bathroom for [CompanyName]\r\nQuoted\r\n",
         "Contact: [ContactName]\r\n"},
        {"status not cached: code stays", Job(7, 3), "Bathroom for Smith Glass\r\n[Status]\r\n",
         "Contact: Ann Smith\r\n"},
        {"no job: codes stay", nullptr, "[JobName] for [CompanyName]\r\n[Status]\r\n",
         "Contact: [ContactName]\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quote->FormatPage1(c.Job), c.Page1) << c.Name;
        EXPECT_EQ(quote->FormatPageOther(c.Job), c.PageOther) << c.Name;
    }
}

TEST_F(ReportSettingsFormat, AJobWithoutACustomerKeepsTheDefaultLabels) {
    const TReportSettings model;
    // With no customer to supply values, the codes in the default header turn into empty text and
    // the labels before them remain.
    EXPECT_EQ(model.GetQuote()->FormatPage1(Job(std::nullopt)),
              "Quote Date: \r\nCustomer Name: \r\nPhone: \r\n");
    const std::string installOther = model.GetInstallSheet()->FormatPageOther(Job(7));
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the text. The date after it changes from day to day and is left out of the comparison.
    EXPECT_EQ(installOther.rfind("Customer Name: Ann Smith\r\nQuote Date: ", 0), 0u) << installOther;
    EXPECT_EQ(installOther.find("[PrintDate]"), std::string::npos) << "the print date is filled in";
}

// Registration has to come before Build, and Build before the first Resolve. Each report can also
// be resolved on its own and then has the same defaults as inside a model.
TEST(ReportSettingsContainer, RegistersTheModelAndItsReports) {
    TContainer container;
    RegisterReportSettings(container);
    container.Build();
    const auto first = container.Resolve<IReportSettings>();
    const auto second = container.Resolve<IReportSettings>();
    ASSERT_NE(std::dynamic_pointer_cast<TReportSettings>(first), nullptr);
    // Two resolves must give two models. A shared one would let a change to one caller's settings
    // appear in another's.
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetQuote(), second->GetQuote()) << "every model has reports of its own";
    EXPECT_EQ(container.Resolve<IGlassOrderSettings>()->GetPage1(), DefaultGlassOrderHeaderPage1());
    EXPECT_EQ(container.Resolve<IInstallSheetSettings>()->GetPanelsPerRow(), 4);
    EXPECT_EQ(container.Resolve<IQuoteSettings>()->GetPage1(), DefaultQuoteHeaderPage1());
    EXPECT_EQ(container.Resolve<IHardwareOrderSettings>()->GetPageOther(),
              DefaultHardwareOrderHeaderPageOther());
}
