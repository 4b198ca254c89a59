// The whole log of a session against the local back end (password logins good and bad, a token
// login, the user configuration and an authorised request) holds none of its secrets: no
// password, pre-authorisation token, access token or encrypted token.

#include "cloud/CapturedLog.h"
#include "configuration/AppConfig.h"
#include "rest/AuthenticationService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"

#include "core/Errors.h"
#include "core/HttpErrors.h"
#include "core/Logging.h"

#include "server/Backend.h"
#include "support/ScopedEnv.h"
#include "support/TestBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Captured is a member, so logging is caught from before the test body starts until after it ends.
// The two proxy variables are overridden for the same time, because the requests are meant for the
// local back end.
class SecretsInLog : public ::testing::Test {
protected:
    TCapturedLog Captured;
    TScopedEnv NoProxy{"http_proxy", nullptr};
    TScopedEnv NoProxyAll{"all_proxy", nullptr};
};

// Gives each service a transport of its own, so a header set on one is not carried into the
// requests of another.
std::shared_ptr<THttp> NewTransport() {
    return std::make_shared<THttp>(std::make_shared<TQvHttpClient>());
}

} // namespace

TEST_F(SecretsInLog, NoPasswordOrTokenOfAWholeSessionReachesTheLog) {
    TBackendOptions options;
    options.EnvelopePassword = "env-pw-secrets";
    TBackend backend(options);
    backend.Start();
    int64_t userId = 0;
    const std::string password = "Pw-Secret-8613";
    AddTestAccount(backend, "Shop A", "anna", "anna@a.example", password, &userId);
    auto config = std::make_shared<TAppConfig>(TAppConfigValues{.BaseAPIURL = backend.BaseUrl()});

    // The wrong password is listed without the blanks it is sent with. A search for the bare text
    // finds it in the log with or without them.
    std::vector<std::string> secrets = {password, "Wrong-Secret-8614"};

    auto passwordLogin = std::make_shared<TAuthenticationService>(NewTransport(), config);
    EXPECT_THROW(passwordLogin->Authenticate(std::string("anna"), std::string(" Wrong-Secret-8614 ")),
                 EHttp500InvalidLogin);
    // The login succeeds despite the blanks around the password. The tokens exist only from here
    // on, so they are added to the list after the call.
    passwordLogin->Authenticate(std::string("anna"), "  " + password + " ");
    secrets.push_back(passwordLogin->GetAccessToken());
    secrets.push_back(passwordLogin->AuthResult()->GetEncryptedAccessToken());

    auto tokenLogin = std::make_shared<TAuthenticationService>(NewTransport(), config);
    const std::string preAuthToken = backend.IssuePreAuthToken(userId);
    secrets.push_back(preAuthToken);
    tokenLogin->Authenticate(preAuthToken, true);
    secrets.push_back(tokenLogin->GetAccessToken());
    secrets.push_back(tokenLogin->AuthResult()->GetEncryptedAccessToken());

    auto user = std::make_shared<TUser>();
    TUserConfigService(tokenLogin, NewTransport(), config, std::make_shared<TUserConfig>(user)).Get();
    // Proves that the token login really reached the account of anna, so the log holds a complete
    // second session.
    ASSERT_EQ(user->GetId().AsInteger(), userId);

    // An authorised request of the entity kind; whether the route answers does not matter here.
    auto http = NewTransport();
    http->SetHeaderValue("Authorization", "Bearer " + passwordLogin->GetAccessToken());
    try {
        http->Get(config->PrivateAPIURL() + "/users");
    } catch (const EHttpException&) {
    }
    backend.Stop();

    // An empty secret would be found in any text, and a very short one could turn up by chance.
    // Either would make the final search meaningless.
    for (const std::string& secret : secrets)
        ASSERT_GE(secret.size(), 8u);
    const std::string log = Captured.Text();
    // The log did capture the session.
    EXPECT_THAT(log, HasSubstr("TAuthenticationService.Authenticate(Username, Password)"));
    EXPECT_THAT(log, HasSubstr("Username = anna"));
    EXPECT_THAT(log, HasSubstr("TAuthenticationService.Authenticate(PreAuthToken)"));
    // The line must be there with the mask in place of the token, which shows that the value was
    // hidden and the entry not simply dropped.
    EXPECT_THAT(log, HasSubstr("PreAuthToken = " + std::string(cLogMask)));
    EXPECT_THAT(log, HasSubstr("OpenTemplateAccount = "));
    EXPECT_THAT(log, HasSubstr("Set Header: Authorization = Bearer " + std::string(cLogMask)));
    EXPECT_THAT(log, HasSubstr("/privateapi/getuserconfig"));
    EXPECT_THAT(log, HasSubstr("Login failed!"));
    EXPECT_THAT(log, HasSubstr("anna@a.example"));
    // Runs after the positive checks, since an empty log would pass this search too.
    for (const std::string& secret : secrets)
        EXPECT_THAT(log, Not(HasSubstr(secret))) << secret;
}

} // namespace vardell
