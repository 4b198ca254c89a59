#include "models/EmailSettings.h"

#include "core/Json.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vardell;

namespace {

// The four defaults objects in JSON order, with their names.
struct TKind {
    const char* Name;
    std::shared_ptr<IEmailDefaults> (IEmailSettings::*Defaults)() const;
};

const TKind Kinds[] = {{"glassOrder", &IEmailSettings::GetGlassOrder},
                       {"hardwareOrder", &IEmailSettings::GetHardwareOrder},
                       {"installation", &IEmailSettings::GetInstallation},
                       {"quotation", &IEmailSettings::GetQuotation}};

std::shared_ptr<IEmailDefaults> DefaultsOf(const IEmailSettings& ASettings, const TKind& AKind) {
    return (ASettings.*AKind.Defaults)();
}

// Gives every text of every kind a value of its own.
void FillTexts(IEmailSettings& ASettings, const std::string& APrefix) {
    for (const auto& kind : Kinds) {
        const auto defaults = DefaultsOf(ASettings, kind);
        const std::string name = APrefix + kind.Name;
        defaults->SetAlwaysCCAddress(name + " cc@example.com; b@example.com ");
        defaults->SetAlwaysBCCAddress(name + " bcc@example.com,c@example.com");
        defaults->SetEmailBody("  " + name + " body\r\nline two \"quoted\" & <tagged>");
        defaults->SetEmailSubject(name + " subject ");
    }
}

std::string Texts(const IEmailDefaults& ADefaults) {
    return ADefaults.GetAlwaysCCAddress() + "|" + ADefaults.GetAlwaysBCCAddress() + "|" +
           ADefaults.GetEmailBody() + "|" + ADefaults.GetEmailSubject();
}

class EmailSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEmailSettings(FContainer);
        FContainer.Build();
    }

    std::shared_ptr<IEmailSettings> NewSettings() { return FContainer.Resolve<IEmailSettings>(); }

    void Read(const std::shared_ptr<IEmailSettings>& ASettings, const std::string& AJson) {
        TJsonSerialiser<IEmailSettings>::DeserialiseObject(ASettings, AJson, FContainer);
    }

    TContainer FContainer;
};

} // namespace

TEST_F(EmailSettingsTest, ANewModelHasEmptyTextsAndTheSwitchOff) {
    const auto settings = NewSettings();
    EXPECT_FALSE(settings->GetUseAccountContactEmailAsSender());
    for (const auto& kind : Kinds) {
        const auto defaults = DefaultsOf(*settings, kind);
        ASSERT_NE(defaults, nullptr) << kind.Name;
        EXPECT_EQ(Texts(*defaults), "|||") << kind.Name;
    }
    EXPECT_NE(settings->GetGlassOrder(), settings->GetQuotation()) << "each kind has its own defaults";
    EXPECT_EQ(Texts(*FContainer.Resolve<IEmailDefaults>()), "|||");
}

TEST_F(EmailSettingsTest, RoundTripsThroughJsonIntoAFreshModel) {
    const auto settings = NewSettings();
    FillTexts(*settings, "");
    settings->SetUseAccountContactEmailAsSender(true);
    const std::string json = TJsonSerialiser<IEmailSettings>::SerialiseObject(settings);

    const auto fresh = NewSettings();
    const auto held = fresh->GetInstallation();
    Read(fresh, json);
    EXPECT_EQ(TJsonSerialiser<IEmailSettings>::SerialiseObject(fresh), json);
    EXPECT_TRUE(fresh->GetUseAccountContactEmailAsSender());
    EXPECT_EQ(fresh->GetInstallation(), held) << "the held defaults are read in place";
    for (const auto& kind : Kinds) {
        // Stored exactly as given: no trimming, no check of the addresses.
        EXPECT_EQ(Texts(*DefaultsOf(*fresh, kind)), Texts(*DefaultsOf(*settings, kind))) << kind.Name;
    }
    EXPECT_EQ(fresh->GetHardwareOrder()->GetAlwaysBCCAddress(),
              "hardwareOrder bcc@example.com,c@example.com");
}

TEST_F(EmailSettingsTest, TheJsonNamesAreTheDocumentedOnes) {
    const auto settings = NewSettings();
    settings->GetQuotation()->SetEmailSubject("Quote");
    settings->GetQuotation()->SetAlwaysCCAddress("cc");
    settings->GetQuotation()->SetAlwaysBCCAddress("bcc");
    settings->GetQuotation()->SetEmailBody("body");
    settings->SetUseAccountContactEmailAsSender(true);
    const auto fresh = NewSettings();
    Read(fresh, R"({"quotation":{"alwaysCCAddress":"cc","alwaysBCCAddress":"bcc","emailBody":"body",)"
                R"("emailSubject":"Quote"},"useAccountContactEmailAsSender":true})");
    EXPECT_EQ(Texts(*fresh->GetQuotation()), "cc|bcc|body|Quote");
    EXPECT_TRUE(fresh->GetUseAccountContactEmailAsSender());
    const std::string json = TJsonSerialiser<IEmailSettings>::SerialiseObject(settings);
    for (const char* member :
         {R"("quotation":{)", R"("alwaysCCAddress":"cc")", R"("alwaysBCCAddress":"bcc")",
          R"("emailBody":"body")", R"("emailSubject":"Quote")", R"("useAccountContactEmailAsSender":true)"}) {
        EXPECT_NE(json.find(member), std::string::npos) << member << " in " << json;
    }
}

TEST_F(EmailSettingsTest, MissingItemsFollowTheReadingRules) {
    struct Case {
        const char* Json;
        const char* GlassOrderSubject; // after reading
        const char* QuotationSubject;
        bool Switch;
    };
    // The model starts with every text filled ("old" prefix) and the switch on.
    const Case cases[] = {
        // No "quotation": the quotation defaults stay as they were.
        {R"({"glassOrder":{"emailSubject":"new"},"useAccountContactEmailAsSender":true})", "new",
         "oldquotation subject ", true},
        // A null object is no object.
        {R"({"quotation":null,"useAccountContactEmailAsSender":true})", "oldglassOrder subject ",
         "oldquotation subject ", true},
        // A defaults object without "emailSubject" empties that subject.
        {R"({"glassOrder":{"emailBody":"b"},"useAccountContactEmailAsSender":true})", "",
         "oldquotation subject ", true},
        // No "useAccountContactEmailAsSender": the switch goes off.
        {R"({"glassOrder":{"emailSubject":"g"},"quotation":{"emailSubject":"q"}})", "g", "q", false},
        {"{}", "oldglassOrder subject ", "oldquotation subject ", false},
        // Text that is not JSON reads nothing.
        {"{not json", "oldglassOrder subject ", "oldquotation subject ", true},
    };
    for (const auto& c : cases) {
        const auto settings = NewSettings();
        FillTexts(*settings, "old");
        settings->SetUseAccountContactEmailAsSender(true);
        const auto glassOrder = settings->GetGlassOrder();
        const auto quotation = settings->GetQuotation();
        Read(settings, c.Json);
        EXPECT_EQ(settings->GetGlassOrder(), glassOrder) << c.Json;
        EXPECT_EQ(settings->GetQuotation(), quotation) << c.Json;
        EXPECT_EQ(glassOrder->GetEmailSubject(), c.GlassOrderSubject) << c.Json;
        EXPECT_EQ(quotation->GetEmailSubject(), c.QuotationSubject) << c.Json;
        EXPECT_EQ(settings->GetUseAccountContactEmailAsSender(), c.Switch) << c.Json;
        EXPECT_EQ(settings->GetInstallation()->GetEmailSubject(), "oldinstallation subject ") << c.Json;
    }
}
