// The account's user rights on the back end: read from the account's stored security settings
// with the program's own model (every right when none are stored or the document is empty),
// administrators passing every test; the writes of the customers routes answer 403 for a user
// without the customers' edit right.
#include "ServerFixture.h"

#include "server/AccountRights.h"

#include "core/Exceptions.h"
#include "core/Json.h"
#include "core/UserSecuritySettings.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace vardell {
namespace {

using nlohmann::json;

// Each case is checked against these areas, and a right that a case does not list as denied is
// expected to be held. An area left out here would go untested rather than fail.
constexpr TRightsArea cAreas[] = {TRightsArea::Customers,     TRightsArea::Cutouts,  TRightsArea::Finishes,
                                  TRightsArea::Glass,         TRightsArea::Hardware, TRightsArea::Series,
                                  TRightsArea::SystemSettings};

// The "securitySettings" object the program stores for settings made by the model, changed by
// AChange.
std::string StoredSettings(const std::function<void(TUserSecuritySettings&)>& AChange) {
    // Starts from the model's defaults, so a case states only what departs from them, and the text
    // comes from the serialiser instead of being written by hand.
    auto settings = std::make_shared<TUserSecuritySettings>();
    AChange(*settings);
    return TJsonSerialiser<TUserSecuritySettings>::SerialiseObject(settings);
}

// Paired with an area, this names one single right. A case lists only the rights it expects to be
// refused, so an empty TDenied means that all of them are held.
enum class TRight { View, Edit };
using TDenied = std::set<std::pair<TRightsArea, TRight>>;

// Builds two sets of rights from the same stored text, differing only in the administrator flag,
// so that a difference between their answers can come from nothing else.
TEST(TAccountRightsTest, AUserHasTheStoredRightsAndAnAdministratorHasEvery) {
    const struct TCase {
        const char* Name;
        std::string Stored;
        TDenied Denied;
    } cases[] = {
        {"nothing stored", "", {}},
        {"an empty object", "{}", {}},
        {"an empty document", R"({"clientXml": ""})", {}},
        {"the model's defaults", StoredSettings([](TUserSecuritySettings&) {}), {}},
        {"customers not to be changed",
         StoredSettings([](TUserSecuritySettings& ASettings) { ASettings.GetCustomers()->SetEdit(false); }),
         {{TRightsArea::Customers, TRight::Edit}}},
        {"glass hidden, series not to be changed, settings locked",
         StoredSettings([](TUserSecuritySettings& ASettings) {
             ASettings.GetGlass()->SetView(false);
             ASettings.GetSeries()->SetEdit(false);
             ASettings.GetSystemSettings()->SetEdit(false);
         }),
         {{TRightsArea::Glass, TRight::View},
          {TRightsArea::Series, TRight::Edit},
          {TRightsArea::SystemSettings, TRight::Edit}}},
        {"hardware and finishes neither seen nor changed",
         StoredSettings([](TUserSecuritySettings& ASettings) {
             // The list holds handles to the modules, not the modules themselves, so the setters
             // change ASettings even though the loop variable is a const reference.
             for (const auto& module : {ASettings.GetHardware(), ASettings.GetFinishes()}) {
                 module->SetView(false);
                 module->SetEdit(false);
             }
         }),
         {{TRightsArea::Hardware, TRight::View},
          {TRightsArea::Hardware, TRight::Edit},
          {TRightsArea::Finishes, TRight::View},
          {TRightsArea::Finishes, TRight::Edit}}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TAccountRights user(7, false, test.Stored);
        const TAccountRights administrator(7, true, test.Stored);
        for (const TRightsArea area : cAreas) {
            SCOPED_TRACE(static_cast<int>(area));
            // View and edit are looked up separately. With glass hidden, the set holds {Glass,
            // View} alone, so CanView(Glass) must be false while CanEdit(Glass) must still be
            // true.
            EXPECT_EQ(user.CanView(area), !test.Denied.contains({area, TRight::View}));
            EXPECT_EQ(user.CanEdit(area), !test.Denied.contains({area, TRight::Edit}));
            EXPECT_TRUE(administrator.CanView(area));
            EXPECT_TRUE(administrator.CanEdit(area));
        }
        EXPECT_FALSE(user.User()->GetIsAdministrator());
        EXPECT_EQ(user.User()->GetAccountId(), 7);
    }
}

// These rights belong to no area and are asked of the settings directly. Turning off the
// quotation's PDF must leave both its print right and the glass order's PDF right standing, so
// each flag is shown to act alone.
TEST(TAccountRightsTest, TheOtherRightsAreTheModelsOwnAnswers) {
    const TAccountRights user(7, false, StoredSettings([](TUserSecuritySettings& ASettings) {
                                  ASettings.GetExportOptions()->SetDXF(false);
                                  ASettings.GetQuotation()->SetPDF(false);
                              }));
    EXPECT_FALSE(user.Settings().GetExportOptions()->UserCanExportDXF(user.User()));
    EXPECT_FALSE(user.Settings().PrintSecurity(TReportType::rtQuotation)->UserCanPDF(user.User()));
    EXPECT_TRUE(user.Settings().PrintSecurity(TReportType::rtQuotation)->UserCanPrint(user.User()));
    EXPECT_TRUE(user.Settings().PrintSecurity(TReportType::rtGlassOrder)->UserCanPDF(user.User()));
}

// Covers text that is no document at all, and a document whose structure reads but whose View
// value "maybe" is no boolean. Neither may fall back to full rights as the empty document does.
TEST(TAccountRightsTest, ADocumentThatDoesNotReadIsRefused) {
    for (
        const char* stored :
        {R"({"clientXml": "not a document"})",
         R"({"clientXml": "<DocumentData><TUserSecuritySettings><Customers View=\"maybe\" Edit=\"true\"/></TUserSecuritySettings></DocumentData>"})"}) {
        SCOPED_TRACE(stored);
        // The throw is expected from the constructor, so no object with half-read rights ever
        // exists.
        EXPECT_THROW(TAccountRights(7, false, stored), EkwException);
    }
}

// Adds a second user to account A whose writes depend on the stored settings, while TokenA stands
// for the account's administrator.
class TCustomerRightsTest : public TServerTest {
protected:
    std::string Clerk;

    // The base set-up has to run first, since the user is added to its Backend. An empty token
    // stops the test here, before later refusals could be mistaken for missing rights.
    void SetUp() override {
        TServerTest::SetUp();
        AddTestUser(*Backend, AccountA, "clerk", "clerk@a.example", "pw-clerk", false);
        Clerk = Login("clerk", "pw-clerk");
        ASSERT_FALSE(Clerk.empty());
    }

    THttpAnswer Send(const std::string& AMethod, const std::string& ARoute, const json& ABody,
                     const std::string& AToken) {
        // A null ABody is sent as an empty body; dump() would turn it into the four characters
        // "null".
        return SendToBackend(*Backend, AMethod, "/privateapi/" + ARoute,
                             ABody.is_null() ? std::string() : ABody.dump(), AToken);
    }
    // Uses TokenA throughout, so preparing and reading back data does not depend on the clerk's
    // rights. A wrong status is recorded without stopping the test, and text that is not JSON
    // gives a discarded value instead of an exception.
    json Body(const std::string& AMethod, const std::string& ARoute, const json& ABody = nullptr) {
        const THttpAnswer answer = Send(AMethod, ARoute, ABody, TokenA);
        EXPECT_EQ(answer.Status, 200) << answer.Body;
        return json::parse(answer.Body, nullptr, false);
    }

    // Stores AStored as the account's security settings, as the program saves the account.
    void StoreSettings(const std::string& AStored) {
        // The whole account is read first and only the one field replaced, so the PUT sends the
        // other fields back as they came. AStored must itself be valid JSON, or the parse throws.
        json account = Body("GET", "myaccount");
        account["securitySettings"] = json::parse(AStored);
        Body("PUT", "myaccount", account);
    }
};

TEST_F(TCustomerRightsTest, CustomersAreWrittenOnlyWithTheirEditRight) {
    const auto editOff = [](TUserSecuritySettings& ASettings) { ASettings.GetCustomers()->SetEdit(false); };
    const auto viewOff = [](TUserSecuritySettings& ASettings) { ASettings.GetCustomers()->SetView(false); };
    // The order matters: stored settings stay on the account from one case to the next, so
    // "nothing stored" can only be tested first.
    const struct TCase {
        const char* Name;
        std::optional<std::string> Stored; // none: leave the account's as they are
        bool Administrator;
        int Status;
    } cases[] = {
        // The account has never stored any.
        {"nothing stored", std::nullopt, false, 200},
        {"an empty document", R"({"clientXml": ""})", false, 200},
        {"no edit right", StoredSettings(editOff), false, 403},
        {"no edit right, an administrator", StoredSettings(editOff), true, 200},
        {"the edit right without the view right", StoredSettings(viewOff), false, 200},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        if (test.Stored)
            StoreSettings(*test.Stored);
        const std::string& token = test.Administrator ? TokenA : Clerk;
        // Both are made by the administrator so that they exist even when the token under test may
        // not write. Two are needed because the delete must not take the customer whose update is
        // checked later.
        json existing = Body("POST", "customers", {{"companyName", "Harbour Glass"}});
        json doomed = Body("POST", "customers", {{"companyName", "Bay Glass"}});
        const json before = Body("GET", "customers");

        json changed = existing;
        changed["notes"] = "Pays on time";
        const THttpAnswer inserted = Send("POST", "customers", {{"companyName", "Walk-in"}}, token);
        const THttpAnswer updated =
            Send("PUT", "customers/" + std::to_string(existing.at("id").get<int64_t>()), changed, token);
        const THttpAnswer deleted =
            Send("DELETE", "customers/" + std::to_string(doomed.at("id").get<int64_t>()), nullptr, token);
        for (const THttpAnswer& answer : {inserted, updated, deleted})
            EXPECT_EQ(answer.Status, test.Status) << answer.Body;
        // Reading stays every user's.
        EXPECT_EQ(Send("GET", "customers", nullptr, token).Status, 200);

        const json after = Body("GET", "customers");
        if (test.Status == 403) {
            // Comparing the whole list also catches a write that answered 403 but still changed
            // something.
            EXPECT_EQ(after, before);
            EXPECT_EQ(json::parse(inserted.Body).at("error").at("message"),
                      "You do not have the right to change customers.");
        } else {
            std::set<std::string> names;
            for (const json& customer : after.at("items")) {
                names.insert(customer.at("companyName").get<std::string>());
                if (customer.at("id") == existing.at("id")) {
                    EXPECT_EQ(customer.at("notes"), "Pays on time");
                }
            }
            // Harbour Glass and Bay Glass existed before; the insert added Walk-in and the delete
            // removed Bay Glass, which leaves these two.
            EXPECT_EQ(names, (std::set<std::string>{"Harbour Glass", "Walk-in"}));
        }
        // Each case starts without customers.
        const json left = Body("GET", "customers");
        // The list is kept in a named value because a reference taken from a temporary inside the
        // loop header could dangle. The deletes use TokenA, as the clerk may lack the right.
        for (const json& customer : left.at("items"))
            Send("DELETE", "customers/" + std::to_string(customer.at("id").get<int64_t>()), nullptr, TokenA);
        // Stops the test if a customer remains, since it would also turn up in the next case's set
        // of names.
        ASSERT_EQ(Body("GET", "customers").at("count"), 0);
    }
}

// Unreadable settings give the clerk a 500, not a 403 and not full rights. The count of 0 shows
// that nothing was written, and the administrator's insert then brings it to 1.
TEST_F(TCustomerRightsTest, SettingsThatDoNotReadFailAUsersWriteButNotAnAdministrators) {
    StoreSettings(R"({"clientXml": "not a document"})");
    const THttpAnswer clerks = Send("POST", "customers", {{"companyName", "Walk-in"}}, Clerk);
    EXPECT_EQ(clerks.Status, 500) << clerks.Body;
    EXPECT_EQ(Body("GET", "customers").at("count"), 0);
    EXPECT_EQ(Send("POST", "customers", {{"companyName", "Harbour Glass"}}, TokenA).Status, 200);
    EXPECT_EQ(Body("GET", "customers").at("count"), 1);
}

TEST_F(TCustomerRightsTest, TheRightsAreReadFromTheAccountsStoredSettings) {
    StoreSettings(StoredSettings([](TUserSecuritySettings& ASettings) {
        ASettings.GetCustomers()->SetEdit(false);
        ASettings.GetCutouts()->SetView(false);
    }));
    // Reads the rights on a database connection without going through a route, so the stored text
    // and its reading are tested apart from the HTTP answers.
    Db().Read([&](sqlite3* AConnection) {
        const TAccountRights user = ReadAccountRights(AConnection, AccountA, false);
        EXPECT_FALSE(user.CanEdit(TRightsArea::Customers));
        EXPECT_TRUE(user.CanView(TRightsArea::Customers));
        EXPECT_FALSE(user.CanView(TRightsArea::Cutouts));
        EXPECT_TRUE(user.CanEdit(TRightsArea::Cutouts));
        // The administrator flag is the caller's argument and outweighs the same stored settings
        // that refused the edit just above.
        EXPECT_TRUE(ReadAccountRights(AConnection, AccountA, true).CanEdit(TRightsArea::Customers));
        // Account B has stored none.
        EXPECT_TRUE(ReadAccountRights(AConnection, AccountB, false).CanEdit(TRightsArea::Customers));
    });
    // Bob's account is not touched by Alice's settings.
    EXPECT_EQ(Send("POST", "customers", {{"companyName", "Bob's"}}, TokenB).Status, 200);
}

} // namespace
} // namespace vardell
