// The check of another user's name and password of the session's account against the local back
// end over loopback: who passes, a refusal as the login's, the session's token untouched, nothing
// sent for blanks or before a login, and no password in the log.

#include "cloud/CapturedLog.h"
#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "rest/AuthenticationService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"

#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/RaisedMessage.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "support/ScopedEnv.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardell {
namespace {

struct TClient {
    explicit TClient(const std::string& ABaseURL)
        : Config(std::make_shared<TAppConfig>(
              TAppConfigValues{.BaseAPIURL = ABaseURL, .ProgramVersion = "4.2.0.1"})) {}
    std::shared_ptr<TAppConfig> Config;
    std::shared_ptr<THttp> Http = std::make_shared<THttp>(std::make_shared<TQvHttpClient>());
    // Members are initialised in the order of their declaration, and Service is built from Http
    // and Config, so it has to stay below them.
    TAuthenticationService Service{Http, Config};
};

class VerifyCredentials : public ::testing::Test {
protected:
    void SetUp() override {
        TBackendOptions options;
        options.EnvelopePassword = "env-pw-verify";
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        // The account comes first because its id is needed to add the two users to it. Admin and
        // Clerk differ in the last argument, the administrator flag. The second account gives bert
        // a valid password that belongs elsewhere.
        AccountId = AddTestAccount(*Backend, "Shop A", "anna", "anna@a.example", "pw-anna");
        Admin = AddTestUser(*Backend, AccountId, "admin", "admin@a.example", "Admin-Pw-7", true);
        Clerk = AddTestUser(*Backend, AccountId, "clerk", "clerk@a.example", "Clerk-Pw-7", false);
        AddTestAccount(*Backend, "Shop B", "bert", "bert@b.example", "Bert-Pw-7");
        Client = std::make_unique<TClient>(Backend->BaseUrl());
    }
    void TearDown() override { Backend->Stop(); }

    // The rows are counted in the back end's own database, so a session would be noticed even if
    // the client never reported it.
    int64_t Sessions() { return Backend->Database().QueryInt("SELECT COUNT(*) FROM \"UserSession\""); }

    TNoProxy NoProxy;
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    int64_t Admin = 0;
    int64_t Clerk = 0;
    std::unique_ptr<TClient> Client;
};

TEST_F(VerifyCredentials, TheServerNamesTheUserAndTheSessionStaysAsItWas) {
    Client->Service.Authenticate(std::string("anna"), std::string("pw-anna"));
    const std::string token = Client->Service.GetAccessToken();
    const int64_t sessions = Sessions();
    // Capturing starts after the login, so the text searched at the end comes from the checks
    // alone.
    const TCapturedLog log;
    struct TCase {
        const char* Name;
        const char* Password;
        int64_t UserId; // 0: refused as a failed login
        bool IsAdministrator;
    };
    // The cases cover a name in other letter case, an e-mail address with blanks around it, a
    // wrong password, a user of another account with the right password, and an unknown name. The
    // last three must be refused with the same message, so the answer does not tell which part was
    // wrong.
    const TCase cases[] = {
        {"ADMIN", "Admin-Pw-7", Admin, true},  {" admin@a.example ", "Admin-Pw-7", Admin, true},
        {"clerk", "Clerk-Pw-7", Clerk, false}, {"admin", "Admin-Pw-8", 0, false},
        {"bert", "Bert-Pw-7", 0, false},       {"nobody", "Admin-Pw-7", 0, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        if (test.UserId == 0) {
            try {
                Client->Service.VerifyCredentials(std::string(test.Name), std::string(test.Password));
                // Reached only when the call returns normally. An exception of another type is not
                // caught here and fails the test as well.
                ADD_FAILURE() << "no refusal";
            } catch (const EHttp500InvalidLogin& e) {
                EXPECT_EQ(e.Message(), "Login failed!");
            }
        } else {
            const TVerifiedUser user =
                Client->Service.VerifyCredentials(std::string(test.Name), std::string(test.Password));
            EXPECT_EQ(user.UserId, test.UserId);
            EXPECT_EQ(user.IsAdministrator, test.IsAdministrator);
        }
        // Checked after each case, since neither a success nor a refusal may replace the token.
        EXPECT_EQ(Client->Service.GetAccessToken(), token);
    }
    EXPECT_EQ(Sessions(), sessions) << "no session was made";
    // The bearer still opens the session's own account.
    EXPECT_EQ(Client->Service.VerifyCredentials(std::string("anna"), std::string("pw-anna")).IsAdministrator,
              true);
    const std::string text = log.Text();
    // Admin-Pw-8 is the wrong password of a refused case; it must stay out of the log just like
    // the valid ones.
    for (const char* secret : {"Admin-Pw-7", "Admin-Pw-8", "Clerk-Pw-7", "Bert-Pw-7"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(VerifyCredentials, BlanksAndAMissingLoginSendNothing) {
    const int64_t sessions = Sessions();
    // This has to run before Authenticate. The name and password are filled in, so the refusal can
    // only be due to the missing login.
    EXPECT_EQ(
        Message([&] { Client->Service.VerifyCredentials(std::string("admin"), std::string("Admin-Pw-7")); }),
        "You are not logged in.");
    Client->Service.Authenticate(std::string("anna"), std::string("pw-anna"));
    // Each pair has at least one blank part: an empty name, a password of spaces, or both. Spaces
    // and tabs count as blank, and the message is the same whichever part is lacking.
    for (const auto& [name, password] :
         {std::pair<std::string, std::string>{"", "Admin-Pw-7"}, {"admin", "  "}, {" \t", ""}}) {
        SCOPED_TRACE(name + "/" + password);
        EXPECT_EQ(Message([&] { Client->Service.VerifyCredentials(name, password); }),
                  "You have not specified your username and password.");
    }
    EXPECT_EQ(Sessions(), sessions + 1) << "only the login made one";
}

} // namespace
} // namespace vardell
