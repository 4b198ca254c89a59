/*
 * Checks that account entities resolved from a container can be read from JSON, changed through
 * their setters and written back without loss. The fixture registers the classes and settings
 * models, builds the container and supplies two sample answers, one for the plain account and one
 * that also carries changed settings. Reading fills an existing account in place, so tests can
 * compare an account before and after. Many checks compare the whole written JSON, which catches a
 * member that is lost, renamed or altered by mistake.
 */
#include "rest/Account.h"

#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Json.h"
#include "core/UserSecuritySettings.h"
#include "models/DXFAllowances.h"
#include "models/EmailSettings.h"
#include "models/QuoteDefaults.h"
#include "models/ReportSettings.h"
#include "models/ShowerDefaults.h"
#include "rest/Customer.h"
#include "rest/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace vardell;
using nlohmann::json;

namespace {

// The length is given because the text contains zero bytes; taken as a C string it would end after
// the first eight of its 16 bytes.
const std::string PngBytes = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

// Gives each test a container of its own, with helpers that turn accounts into JSON and back.
class TAccountEntity : public ::testing::Test {
protected:
    // Everything is registered before Build, and accounts are resolved only afterwards. An account
    // holds an image, addresses and settings models, so their registrations are needed beside its
    // own.
    TAccountEntity() {
        RegisterCustomerEntities(FContainer);
        RegisterImageEntities(FContainer);
        RegisterDXFAllowances(FContainer);
        RegisterEmailSettings(FContainer);
        RegisterQuoteDefaults(FContainer);
        RegisterReportSettings(FContainer);
        RegisterShowerDefaults(FContainer);
        RegisterUserSecuritySettings(FContainer);
        RegisterAccountEntities(FContainer);
        FContainer.Build();
    }

    // Each call gives a separate account; tests change one and expect the next to have its
    // defaults.
    std::shared_ptr<IMyAccount> NewMyAccount() { return FContainer.Resolve<IMyAccount>(); }
    // Parses the written text again so that tests compare values: neither spacing nor the order of
    // members matters. The interface is taken from the pointer's type and decides which members
    // are written.
    template <class I>
    json Written(const std::shared_ptr<I>& AAccount) {
        return json::parse(TJsonSerialiser<I>::SerialiseObject(AAccount));
    }
    // Fills the account passed in instead of making a new one, which lets a test read twice and
    // see what the second read replaces, clears or keeps.
    template <class I>
    void Read(const std::shared_ptr<I>& AAccount, const json& AJson) {
        TJsonSerialiser<I>::DeserialiseObject(AAccount, AJson.dump(), FContainer);
    }

    // The members of the plain account, each with a value of its own.
    static json AccountAnswer() {
        // The image bytes travel as base64 text. Some address parts are empty on purpose: they
        // must come back as empty text, not as null or as missing members.
        return {
            {"id", 3},
            {"adminNotes", "admin"},
            {"companyName", "Clear Glass"},
            {"companyNumber", "CN 5"},
            {"contactEmail", "office@clear.example"},
            {"contactId", 44},
            {"contactName", "Bea"},
            {"defaultMeasureSystem", 2},
            {"fax", "1"},
            {"image", {{"id", 6}, {"version", 2}, {"imageFormat", 4}, {"imageData", EncodeBase64(PngBytes)}}},
            {"mailingAddress",
             {{"id", 10},
              {"address1", "Box 9"},
              {"city", "Ville"},
              {"state", ""},
              {"postCode", "7"},
              {"country", ""}}},
            {"mobile", "2"},
            {"phone", "3"},
            {"streetAddress",
             {{"id", 11},
              {"address1", "5 Street"},
              {"city", "Town"},
              {"state", "TS"},
              {"postCode", "8"},
              {"country", "Land"}}},
            {"timeZoneId", "Europe/London"},
            {"useImperialUnits", true},
            {"useMetricUnits", false},
            {"version", 12},
            {"web", "clear.example"}};
    }

    // A my-account answer whose settings models all differ from a new account's.
    json MyAccountAnswer() {
        // The answer is produced by changing an account and writing it, because several settings
        // are XML documents inside JSON strings and would be hard to keep right by hand.
        const auto source = NewMyAccount();
        Read(source, AccountAnswer());
        source->SetNextJobNumber("J-7");
        source->SetWHMClientId(99);
        // Turned over instead of set to a fixed value, so it differs from a new account's whatever
        // the default is. The customers' edit right below is treated the same way.
        source->GetShowerDefaults()->SetShowDebugTab(!source->GetShowerDefaults()->GetShowDebugTab());
        source->GetReportSettings()->GetQuote()->SetNotes("Quote notes");
        source->GetQuoteDefaults()->GetGlassPriceMethod()->SetPriceMethodValue(12.5);
        const auto customers = source->GetUserSecuritySettings()->GetCustomers();
        customers->SetEdit(!customers->GetEdit());
        source->GetEmailSettings()->GetQuotation()->SetEmailSubject("Your quote");
        // Only two of the four flags are set, so a reader that mixed them up would show in the
        // flags left false.
        source->GetSubAccountSettings()->SetShowCostPrices(true);
        source->GetSubAccountSettings()->SetWarnWhenAlertsExist(true);
        return Written(source);
    }

    TContainer FContainer;
};

} // namespace

TEST_F(TAccountEntity, HasTheRoutesOfItsClasses) {
    EXPECT_EQ(GetAPIRoute(FContainer.Resolve<IAccount>()), "accounts");
    // The my-account has a route of its own although it also reads and writes the plain account's
    // members.
    EXPECT_EQ(GetAPIRoute(NewMyAccount()), "myaccount");
}

TEST_F(TAccountEntity, AnAccountReadsAndWritesEveryMemberUnderItsName) {
    const auto account = FContainer.Resolve<IAccount>();
    // Notes and the auto-created flag are not part of the answer. Reading must leave both as they
    // are, and the comparison at the end shows that writing leaves them out.
    account->SetNotes("kept in memory");
    account->SetAutoCreated(true);
    Read(account, AccountAnswer());
    EXPECT_EQ(account->GetId(), TVariant(3));
    EXPECT_EQ(account->GetAdminNotes(), "admin");
    EXPECT_EQ(account->GetCompanyName(), "Clear Glass");
    EXPECT_EQ(account->GetCompanyNumber(), "CN 5");
    EXPECT_EQ(account->GetContactEmail(), "office@clear.example");
    EXPECT_EQ(account->GetContactId(), 44);
    EXPECT_EQ(account->GetContactName(), "Bea");
    EXPECT_EQ(account->GetDefaultMeasureSystem(), 2);
    EXPECT_EQ(account->GetFax(), "1");
    EXPECT_EQ(account->GetMobile(), "2");
    EXPECT_EQ(account->GetPhone(), "3");
    EXPECT_EQ(account->GetTimeZoneId(), "Europe/London");
    EXPECT_TRUE(account->GetUseImperialUnits());
    EXPECT_FALSE(account->GetUseMetricUnits());
    EXPECT_EQ(account->GetVersion(), 12);
    EXPECT_EQ(account->GetWeb(), "clear.example");
    ASSERT_NE(account->GetImage(), nullptr);
    // The getter gives the decoded bytes, not the base64 text of the answer.
    EXPECT_EQ(account->GetImage()->GetImageData(), PngBytes);
    EXPECT_EQ(account->GetMailingAddress()->GetId(), TVariant(10));
    // Lines are parted by carriage returns: the street, then city, state and post code joined by
    // spaces, then the country.
    EXPECT_EQ(account->GetStreetAddress()->FormattedAddress(), "5 Street\rTown TS 8\rLand");
    EXPECT_EQ(account->GetNotes(), "kept in memory");
    EXPECT_TRUE(account->GetAutoCreated());
    EXPECT_EQ(Written(account), AccountAnswer());
}

TEST_F(TAccountEntity, AMissingOrNullImageLeavesNoLogo) {
    for (const bool null : {true, false}) {
        SCOPED_TRACE(null);
        const auto account = NewMyAccount();
        Read(account, AccountAnswer());
        // Without a logo in place first, the check for null below would pass even if the second
        // read did nothing.
        ASSERT_NE(account->GetImage(), nullptr);
        json answer = AccountAnswer();
        if (null) {
            answer["image"] = nullptr;
        } else {
            answer.erase("image");
        }
        Read(account, answer);
        EXPECT_EQ(account->GetImage(), nullptr);
        // The member is written as null and not left out; at would throw if it were missing.
        EXPECT_EQ(Written(account).at("image"), nullptr);
    }
}

TEST_F(TAccountEntity, TheMyAccountReadsItsSettingsIntoTheModelsItHolds) {
    const json answer = MyAccountAnswer();
    const auto account = NewMyAccount();
    // These pointers are taken before the read to tell a model filled in place from one replaced
    // by a new object. Code that keeps such a pointer must see the new values, as the checks
    // through reportSettings, quoteDefaults and email show.
    const auto showerDefaults = account->GetShowerDefaults();
    const auto quoteDefaults = account->GetQuoteDefaults();
    const auto reportSettings = account->GetReportSettings();
    const auto security = account->GetUserSecuritySettings();
    const auto email = account->GetEmailSettings();
    const auto dxf = account->GetDXFSettings();
    const auto subAccount = account->GetSubAccountSettings();
    Read(account, answer);

    EXPECT_EQ(account->GetShowerDefaults(), showerDefaults);
    EXPECT_EQ(account->GetQuoteDefaults(), quoteDefaults);
    EXPECT_EQ(account->GetReportSettings(), reportSettings);
    EXPECT_EQ(account->GetUserSecuritySettings(), security);
    EXPECT_EQ(account->GetEmailSettings(), email);
    EXPECT_EQ(account->GetDXFSettings(), dxf);
    EXPECT_EQ(account->GetSubAccountSettings(), subAccount);
    EXPECT_EQ(account->GetNextJobNumber(), "J-7");
    EXPECT_EQ(account->GetWHMClientId(), 99);
    EXPECT_EQ(reportSettings->GetQuote()->GetNotes(), "Quote notes");
    EXPECT_EQ(quoteDefaults->GetGlassPriceMethod()->GetPriceMethodValue(), 12.5);
    EXPECT_EQ(email->GetQuotation()->GetEmailSubject(), "Your quote");
    EXPECT_TRUE(subAccount->GetShowCostPrices());
    EXPECT_FALSE(subAccount->GetShowDetailedQuote());
    EXPECT_TRUE(subAccount->GetWarnWhenAlertsExist());
    EXPECT_EQ(Written(account), answer);
}

TEST_F(TAccountEntity, TheMyAccountWritesEachSettingsMemberUnderItsName) {
    const json written = Written(NewMyAccount());
    for (const char* name :
         {"dxfAllowanceSettings", "quoteDefaults", "reportSettings", "showerDefaults", "securitySettings"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(written.contains(name));
        // These five settings each travel as an XML document in a clientXml string. The search
        // text stops before the closing bracket of the root tag, so attributes on the root do not
        // matter.
        EXPECT_NE(written.at(name).at("clientXml").get<std::string>().find("<DocumentData"),
                  std::string::npos);
    }
    EXPECT_TRUE(written.at("emailSettings").is_object());
    EXPECT_EQ(written.at("subAccountSettings"), json({{"showCostPrices", false},
                                                      {"showDetailedQuote", false},
                                                      {"simplePricingModel", false},
                                                      {"warnWhenAlertsExist", false}}));
    // A value never set is written as an explicit null, for the job number and the client number
    // alike.
    EXPECT_EQ(written.at("nextJobNumber"), nullptr);
    EXPECT_EQ(written.at("whmClientId"), nullptr);
}

TEST_F(TAccountEntity, AChangeThroughASettingsGetterIsWritten) {
    const auto account = NewMyAccount();
    const bool before = account->GetShowerDefaults()->GetShowDebugTab();
    const json original = Written(account);
    // Changing the model that the getter returns is enough; the account writes its current state
    // without being handed the settings again.
    account->GetShowerDefaults()->SetShowDebugTab(!before);
    const json changed = Written(account);
    EXPECT_NE(changed.at("showerDefaults"), original.at("showerDefaults"));
    const auto other = NewMyAccount();
    Read(other, changed);
    EXPECT_EQ(other->GetShowerDefaults()->GetShowDebugTab(), !before);
}

TEST_F(TAccountEntity, NullNextJobNumberAndClientNumberReadAsNoValue) {
    const auto account = NewMyAccount();
    // The account first holds J-7 and 99, so the nulls below have to clear real values and not
    // merely leave empty ones alone.
    Read(account, MyAccountAnswer());
    json answer = Written(account);
    answer["nextJobNumber"] = nullptr;
    answer["whmClientId"] = nullptr;
    Read(account, answer);
    EXPECT_EQ(account->GetNextJobNumber(), std::nullopt);
    EXPECT_EQ(account->GetWHMClientId(), std::nullopt);
    EXPECT_EQ(Written(account), answer);
}

TEST_F(TAccountEntity, ABrokenSettingsDocumentRaisesAndLeavesTheWholeAccountAsItWas) {
    // Each document is broken in turn, so the result may not depend on which members were read
    // before the failure.
    for (const char* broken :
         {"dxfAllowanceSettings", "quoteDefaults", "reportSettings", "showerDefaults", "securitySettings"}) {
        SCOPED_TRACE(broken);
        const auto account = NewMyAccount();
        Read(account, MyAccountAnswer());
        // Kept to check later that the account still holds the same image object and not just an
        // equal one.
        const auto logo = account->GetImage();
        const json before = Written(account);

        // Apart from the broken document, this answer is readable and changes plain members, the
        // nested address, the logo and other settings. If any of them were applied before the
        // failure was found, the comparison with the earlier JSON would show it.
        json answer = AccountAnswer();
        answer["companyName"] = "Changed";
        answer["image"] = nullptr;
        answer["mailingAddress"]["city"] = "Elsewhere";
        answer["nextJobNumber"] = "J-8";
        answer["subAccountSettings"] = {{"showDetailedQuote", true}};
        answer["emailSettings"] = json::object();
        // The text ends inside a tag, so the document cannot be parsed.
        answer[broken] = {{"clientXml", "<?xml version=\"1.0\"?><DocumentData><Broken"}};
        EXPECT_THROW(Read(account, answer), EkwException);

        EXPECT_EQ(Written(account), before);
        EXPECT_EQ(account->GetImage(), logo);
        EXPECT_EQ(account->GetCompanyName(), "Clear Glass");
    }
}

TEST_F(TAccountEntity, ReportHeaderAsStringJoinsTheChosenContactLines) {
    const auto account = NewMyAccount();
    account->SetPhone(" 555 ");
    account->GetStreetAddress()->SetAddress("5 Street");
    account->GetMailingAddress()->SetAddress("Box 9");
    account->GetMailingAddress()->SetCity("Ville");
    // The four flags choose phone, email, street address and mailing address, in that order. The
    // email is chosen here but still empty, so it adds neither a line nor a separator, and the
    // phone is trimmed.
    EXPECT_EQ(account->ReportHeaderAsString(true, true, true, true), "555\r5 Street\rBox 9\rVille");
    account->SetContactEmail("office@example.com");
    EXPECT_EQ(account->ReportHeaderAsString(false, true, false, true), "office@example.com\rBox 9\rVille");

    const auto empty = NewMyAccount();
    EXPECT_EQ(empty->ReportHeaderAsString(false, false, false, true), "");
    empty->SetPhone("555");
    // An address that is chosen but empty still leaves a separator after the phone. Two empty
    // addresses, in the next check, leave one separator and not two, while an empty address with
    // nothing before it gives empty text.
    EXPECT_EQ(empty->ReportHeaderAsString(true, false, false, true), "555\r");
    EXPECT_EQ(empty->ReportHeaderAsString(true, false, true, true), "555\r");
    EXPECT_EQ(empty->ReportHeaderAsString(false, false, false, false), "");
}

TEST_F(TAccountEntity, FormattedContactEmailTrimsBothParts) {
    const auto account = NewMyAccount();
    account->SetContactEmail(" bea@example.com ");
    // With no contact name the address stands alone, without angle brackets.
    EXPECT_EQ(account->GetFormattedContactEmail(), "bea@example.com");
    account->SetContactName("  Bea Smith ");
    EXPECT_EQ(account->GetFormattedContactEmail(), "Bea Smith <bea@example.com>");
}

TEST_F(TAccountEntity, UpdateMeasuringSystemCopiesSystemAndUnitFlags) {
    const auto account = NewMyAccount();
    account->SetDefaultMeasureSystem(2);
    account->SetUseImperialUnits(true);
    account->SetUseMetricUnits(true);
    TDefaultMeasuringSystem system;
    account->UpdateMeasuringSystem(system);
    // System 2 is read as imperial and system 1, further down, as metric; with both unit flags set
    // the result is dual mode.
    EXPECT_TRUE(system.Imperial());
    EXPECT_TRUE(system.DualMode());

    account->SetDefaultMeasureSystem(1);
    account->SetUseImperialUnits(false);
    // The same object is used again, so values from the first call must be overwritten: imperial
    // use goes from true to false, while the metric flag, not touched since, stays true.
    account->UpdateMeasuringSystem(system);
    EXPECT_TRUE(system.Metric());
    EXPECT_FALSE(system.UseImperial());
    EXPECT_TRUE(system.UseMetric());
}

TEST_F(TAccountEntity, ClearResetsOnlyTheKey) {
    const auto account = NewMyAccount();
    Read(account, MyAccountAnswer());
    json expected = Written(account);
    account->Clear();
    // The key becomes null and everything else, including the logo and the settings, must be
    // written as before.
    expected["id"] = nullptr;
    EXPECT_EQ(Written(account), expected);
}
