// The login service against the local back end over loopback (password and token logins, the
// session's token, failed logins), and against a scripted loopback server where the request
// itself is checked or the answer is one the back end never gives (the sign-on address's
// tokens, an answer without a token).

#include "rest/AuthenticationService.h"
#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "models/Authenticate.h"
#include "models/AuthenticateResult.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"

#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/HttpErrors.h"
#include "core/Json.h"
#include "core/RaisedMessage.h"
#include "core/SystemUtils.h"

#include "server/Backend.h"
#include "support/ScopedEnv.h"
#include "support/TestBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* cNoCredentials = "You have not specified your username and password.";
constexpr const char* cNotLoggedIn = "You are not logged in.";

std::string LoginAnswer(const std::string& AToken, const std::string& AEncryptedToken) {
    return R"({"result":{"accessToken":")" + AToken + R"(","encryptedAccessToken":")" + AEncryptedToken +
           R"(","expireInSeconds":3600,"shouldResetPassword":false,"passwordResetCode":null,"userId":12},)"
           R"("success":true})";
}

std::string Json200(const std::string& ABody) {
    return RawAnswer(200, "OK", ABody, "Content-Type: application/json\r\n");
}

// A service over its own transport, configured for the base address ABaseURL.
struct TLoginClient {
    explicit TLoginClient(const std::string& ABaseURL, int ATenant = 0)
        : Config(std::make_shared<TAppConfig>(
              TAppConfigValues{.BaseAPIURL = ABaseURL, .TenantId = ATenant, .ProgramVersion = "4.2.0.1"})) {}

    std::shared_ptr<TAppConfig> Config;
    std::shared_ptr<THttp> Http = std::make_shared<THttp>(std::make_shared<TQvHttpClient>());
    TAuthenticationService Service{Http, Config};
};

// ---- Against the local back end ---------------------------------------------------------------

class AuthenticationService : public ::testing::Test {
protected:
    void SetUp() override {
        TBackendOptions options;
        options.EnvelopePassword = "env-pw-login";
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        AccountId = AddTestAccount(*Backend, "Shop A", "anna", "anna@a.example", "pw-anna", &UserId);
        Client = std::make_unique<TLoginClient>(Backend->BaseUrl());
    }
    void TearDown() override { Backend->Stop(); }

    // The user the back end finds for the service's token, read through the user configuration
    // by a login service of its own that is given that token.
    std::shared_ptr<TUser> UserOfToken() {
        auto login = std::make_shared<TAuthenticationService>(
            std::make_shared<THttp>(std::make_shared<TQvHttpClient>()), Client->Config);
        login->SetAccessToken(Client->Service.GetAccessToken());
        auto user = std::make_shared<TUser>();
        TUserConfigService users(login, std::make_shared<THttp>(std::make_shared<TQvHttpClient>()),
                                 Client->Config, std::make_shared<TUserConfig>(user));
        users.Get();
        return user;
    }

    TNoProxy NoProxy;
    std::unique_ptr<TBackend> Backend;
    int64_t AccountId = 0;
    int64_t UserId = 0;
    std::unique_ptr<TLoginClient> Client;
};

TEST_F(AuthenticationService, APasswordLoginWithBlanksAroundNameAndPasswordOpensTheUsersSession) {
    Client->Service.Authenticate(std::string(" \tanna  "), std::string("  pw-anna\t "));

    const std::string token = Client->Service.GetAccessToken();
    EXPECT_EQ(token.size(), 64u);
    const auto result = Client->Service.AuthResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetUserId(), UserId);
    EXPECT_EQ(result->GetExpireInSeconds(), cSessionLifetimeSeconds);
    EXPECT_FALSE(result->IsExpired());
    EXPECT_FALSE(result->GetEncryptedAccessToken().empty());
    // The token is a live session of that user.
    const auto user = UserOfToken();
    EXPECT_EQ(user->GetId().AsInteger(), UserId);
    EXPECT_EQ(user->GetEmail(), "anna@a.example");
}

TEST_F(AuthenticationService, AWrongPasswordRaisesTheFailedLoginWithTheServersMessageAndKeepsTheSession) {
    try {
        Client->Service.Authenticate(std::string("anna"), std::string("pw-wrong"));
        ADD_FAILURE() << "no exception";
    } catch (const EHttp500InvalidLogin& e) {
        EXPECT_EQ(e.Message(), "Login failed!");
        EXPECT_EQ(e.Code(), 404);
        EXPECT_EQ(e.Details(), "Invalid user name or password");
    }
    EXPECT_EQ(Message([&] { Client->Service.GetAccessToken(); }), cNotLoggedIn);

    // After a good login a failed one leaves the good session in place.
    Client->Service.Authenticate(std::string("anna"), std::string("pw-anna"));
    const std::string token = Client->Service.GetAccessToken();
    EXPECT_THROW(Client->Service.Authenticate(std::string("anna@a.example"), std::string("nope")),
                 EHttp500InvalidLogin);
    EXPECT_EQ(Client->Service.GetAccessToken(), token);
}

TEST_F(AuthenticationService, TheTokenLoginLogsInOnceForEitherTemplateChoiceAndRefusesTheTokenAgain) {
    for (const bool openTemplate : {true, false}) {
        SCOPED_TRACE(openTemplate);
        TLoginClient client(Backend->BaseUrl());
        const std::string preAuthToken = Backend->IssuePreAuthToken(UserId);
        client.Service.Authenticate(preAuthToken, openTemplate);
        const std::string token = client.Service.GetAccessToken();
        EXPECT_EQ(token.size(), 64u);
        EXPECT_NE(token, preAuthToken);
        ASSERT_TRUE(client.Service.AuthResult());
        EXPECT_EQ(client.Service.AuthResult()->GetUserId(), UserId);

        // Used up: the second login is refused, and the session of the first stays.
        EXPECT_THROW(client.Service.Authenticate(preAuthToken, openTemplate), EHttp401Unauthorised);
        EXPECT_EQ(client.Service.GetAccessToken(), token);
    }
}

TEST_F(AuthenticationService, ATokenLoginWithoutATokenIsRefused) {
    EXPECT_THROW(Client->Service.Authenticate(std::string(), true), EHttp401Unauthorised);
    EXPECT_EQ(Message([&] { Client->Service.GetAccessToken(); }), cNotLoggedIn);
}

TEST(AuthenticationThrottle, ARefusalAfterTooManyFailedLoginsIsTheServicesOwnMessageAndKeepsTheSession) {
    TNoProxy noProxy;
    TBackendOptions options;
    options.EnvelopePassword = "env-pw-login";
    options.LoginThrottle.UserLockoutFailures = 2;
    options.LoginThrottle.AddressLockoutFailures = 3;
    options.LoginThrottle.LockoutDuration = std::chrono::hours(1);
    TBackend backend(options);
    backend.Start();
    int64_t userId = 0;
    AddTestAccount(backend, "Shop A", "anna", "anna@a.example", "pw-anna", &userId);
    const std::string preAuthToken = backend.IssuePreAuthToken(userId);
    TLoginClient client(backend.BaseUrl());
    TLoginClient fresh(backend.BaseUrl());
    client.Service.Authenticate(std::string("anna"), std::string("pw-anna"));
    const std::string token = client.Service.GetAccessToken();

    constexpr const char* cTooManyFailedLogins =
        "Too many failed logins. Please wait a few minutes before you try again.";
    const auto refused = [&](const std::function<void()>& ALogin) {
        try {
            ALogin();
        } catch (const EAuthServiceException& e) {
            return e.Message();
        }
        return std::string("no refusal");
    };
    EXPECT_THROW(client.Service.Authenticate(std::string("anna"), std::string("wrong")),
                 EHttp500InvalidLogin);
    // The second failure locks anna out: it, and her right password after it, are refused so.
    EXPECT_EQ(refused([&] { client.Service.Authenticate(std::string("anna"), std::string("wrong")); }),
              cTooManyFailedLogins);
    EXPECT_EQ(
        refused([&] { client.Service.Authenticate(std::string("anna@a.example"), std::string("pw-anna")); }),
        cTooManyFailedLogins);
    EXPECT_EQ(client.Service.GetAccessToken(), token);
    // The token login the same, once a bad token has locked the address out.
    EXPECT_EQ(refused([&] { fresh.Service.Authenticate(std::string(64, 'a'), false); }),
              cTooManyFailedLogins);
    EXPECT_EQ(refused([&] { fresh.Service.Authenticate(preAuthToken, false); }), cTooManyFailedLogins);
    EXPECT_EQ(Message([&] { fresh.Service.GetAccessToken(); }), cNotLoggedIn);
    EXPECT_EQ(client.Service.GetAccessToken(), token);
    backend.Stop();
}

// ---- The requests as they go out --------------------------------------------------------------

TEST(AuthenticationRequests, BlankCredentialsAreRefusedBeforeAnythingIsSent) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return Json200(LoginAnswer("t1", "e1")); });
    TLoginClient client(server.Url(""));
    const std::pair<std::string, std::string> cases[] = {
        {"", "pw"}, {"   ", "pw"}, {"\t\r\n", "pw"}, {"anna", ""}, {"anna", "  "}, {"", ""},
    };
    for (const auto& [name, password] : cases) {
        SCOPED_TRACE("'" + name + "' / '" + password + "'");
        try {
            client.Service.Authenticate(name, password);
            ADD_FAILURE() << "no exception";
        } catch (const EAuthServiceException& e) {
            EXPECT_EQ(e.Message(), cNoCredentials);
        }
    }
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(Message([&] { client.Service.GetAccessToken(); }), cNotLoggedIn);
}

TEST(AuthenticationRequests, ThePasswordLoginPostsTheTrimmedCredentialsAndTheComputerWithoutABearer) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return Json200(LoginAnswer("tok-1", "enc-1")); });
    TLoginClient client(server.Url("/"), 7);
    client.Service.Authenticate(std::string("  anna@a.example "), std::string(" p w \t"));

    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(RequestLineOf(request), "POST /api/tokenauth/authenticate HTTP/1.1");
    const std::string head = HeadOf(request);
    EXPECT_THAT(head, HasSubstr("Content-Type: application/json\r\n"));
    EXPECT_THAT(head, HasSubstr("ClientVersion: 4.2.0.1\r\n"));
    EXPECT_THAT(head, HasSubstr("Abp.TenantId: 7\r\n"));
    EXPECT_THAT(head, Not(HasSubstr("Authorization")));
    auto sent = std::make_shared<TAuthenticateModel>();
    TJsonSerialiser<IAuthenticateModel>::DeserialiseObject(sent, BodyOf(request));
    EXPECT_EQ(sent->GetUsername(), "anna@a.example");
    EXPECT_EQ(sent->GetPassword(), "p w");
    EXPECT_EQ(sent->GetClient(), LocalComputerName());
    EXPECT_EQ(client.Service.GetAccessToken(), "tok-1");

    // The password does not stay in the transport's body after the login.
    client.Http->Post(server.Url("/elsewhere"));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(BodyOf(server.Requests()[1]), "");
}

TEST(AuthenticationRequests, TheTokenLoginSendsTheTokenAsBearerAndTheTemplateChoiceInLowerCase) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return Json200(LoginAnswer("tok-2", "enc-2")); });
    TLoginClient client(server.Url(""));
    client.Service.Authenticate(std::string("pre-auth-1"), true);
    client.Service.Authenticate(std::string("pre-auth-2"), false);
    // The password login that follows sends no bearer of the token login before it, and a
    // token login without a token sends none either.
    client.Service.Authenticate(std::string("anna"), std::string("pw"));
    client.Service.Authenticate(std::string(), true);

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    const std::string client_ = UrlEncode(LocalComputerName());
    EXPECT_EQ(RequestLineOf(requests[0]),
              "GET /api/tokenauth/getclienttoken?client=" + client_ + "&useTemplateAccount=true HTTP/1.1");
    EXPECT_EQ(RequestLineOf(requests[1]),
              "GET /api/tokenauth/getclienttoken?client=" + client_ + "&useTemplateAccount=false HTTP/1.1");
    EXPECT_THAT(HeadOf(requests[0]), HasSubstr("Authorization: Bearer pre-auth-1\r\n"));
    EXPECT_THAT(HeadOf(requests[1]), HasSubstr("Authorization: Bearer pre-auth-2\r\n"));
    EXPECT_THAT(HeadOf(requests[1]), HasSubstr("Abp.TenantId: 1\r\n"));
    EXPECT_THAT(RequestLineOf(requests[2]), HasSubstr("POST /api/tokenauth/authenticate "));
    EXPECT_THAT(HeadOf(requests[2]), Not(HasSubstr("Authorization")));
    EXPECT_THAT(RequestLineOf(requests[3]), HasSubstr("useTemplateAccount=true "));
    EXPECT_THAT(HeadOf(requests[3]), Not(HasSubstr("Authorization")));
}

TEST(AuthenticationRequests, AnAnswerWithoutAnAccessTokenIsNoLoginAndKeepsTheSessionBeforeIt) {
    TNoProxy noProxy;
    std::string answer = LoginAnswer("tok-good", "enc-good");
    TLoopbackHttpServer server([&](const std::string&) { return Json200(answer); });
    TLoginClient client(server.Url(""));
    const std::string unreadable[] = {
        "not json at all",
        R"({"accessToken":"top-level-is-not-the-result"})",
        R"({"result":{"accessToken":"","userId":3}})",
        R"({"result":null})",
    };
    for (const std::string& body : unreadable) {
        SCOPED_TRACE(body);
        answer = body;
        EXPECT_THROW(client.Service.Authenticate(std::string("anna"), std::string("pw")),
                     EAuthServiceException);
        EXPECT_EQ(Message([&] { client.Service.GetAccessToken(); }), cNotLoggedIn);
    }
    answer = LoginAnswer("tok-good", "enc-good");
    client.Service.Authenticate(std::string("anna"), std::string("pw"));
    for (const std::string& body : unreadable) {
        SCOPED_TRACE(body);
        answer = body;
        EXPECT_THROW(client.Service.Authenticate(std::string("x"), true), EAuthServiceException);
        EXPECT_EQ(client.Service.GetAccessToken(), "tok-good");
    }
}

// ---- The session's token and the sign-on address ------------------------------------------------

TEST(AuthenticationToken, BeforeAnyLoginTheTokenAndTheSignOnAddressAreRefused) {
    TLoginClient client("http://127.0.0.1:9");
    EXPECT_EQ(Message([&] { client.Service.GetAccessToken(); }), cNotLoggedIn);
    EXPECT_EQ(Message([&] { client.Service.GetRedirectURL("https://app.example/users"); }), cNotLoggedIn);
    client.Service.SetAccessToken("");
    EXPECT_EQ(Message([&] { client.Service.GetAccessToken(); }), cNotLoggedIn);

    client.Service.SetAccessToken("given-token");
    EXPECT_EQ(client.Service.GetAccessToken(), "given-token");
    // An empty value later changes nothing.
    client.Service.SetAccessToken("");
    EXPECT_EQ(client.Service.GetAccessToken(), "given-token");
    client.Service.SetAccessToken("other-token");
    EXPECT_EQ(client.Service.GetAccessToken(), "other-token");
}

TEST(AuthenticationToken, TheSignOnAddressPercentEncodesBothTokensAndTheTarget) {
    TNoProxy noProxy;
    TLoopbackHttpServer server(
        [](const std::string&) { return Json200(LoginAnswer("a+b/c=d", "e&f=g h%")); });
    TLoginClient client(server.Url(""), 7);
    client.Config->SetAppURL("https://app.vardell.example/");
    client.Service.Authenticate(std::string("anna"), std::string("pw"));

    EXPECT_EQ(client.Service.GetRedirectURL("https://app.vardell.example/users?page=2&sort=name"),
              "https://app.vardell.example/account/client-redirect?tenantid=7"
              "&token=a%2Bb%2Fc%3Dd&enctoken=e%26f%3Dg%20h%25"
              "&redirecturl=https%3A%2F%2Fapp.vardell.example%2Fusers%3Fpage%3D2%26sort%3Dname");
    EXPECT_EQ(server.Requests().size(), 1u);

    // A token given without a login has no encrypted token.
    client.Service.SetAccessToken("xyz");
    EXPECT_EQ(
        client.Service.GetRedirectURL(""),
        "https://app.vardell.example/account/client-redirect?tenantid=7&token=xyz&enctoken=&redirecturl=");
}

// ---- The models -----------------------------------------------------------------------------------

TEST(AuthenticateModels, TheRequestWritesItsThreeMembersAndNothingElse) {
    auto model = std::make_shared<TAuthenticateModel>();
    model->SetUsername("anna");
    model->SetPassword("p\"w");
    model->SetClient("WORK PC");
    EXPECT_EQ(
        nlohmann::json::parse(TJsonSerialiser<IAuthenticateModel>::SerialiseObject(model)),
        nlohmann::json({{"userNameOrEmailAddress", "anna"}, {"password", "p\"w"}, {"client", "WORK PC"}}));
}

TEST(AuthenticateModels, TheAnswerIsReadFromResultAndItsLifetimeStartsWhenItIsRead) {
    auto result = std::make_shared<TAuthenticateResultModel>();
    TJsonSerialiser<IAuthenticateResultModel>::DeserialiseObject(
        result, R"({"result":{"accessToken":"t","encryptedAccessToken":"e","expireInSeconds":60,)"
                R"("shouldResetPassword":true,"passwordResetCode":"r","userId":9},"accessToken":"outer"})");
    EXPECT_EQ(result->GetAccessToken(), "t");
    EXPECT_EQ(result->GetEncryptedAccessToken(), "e");
    EXPECT_EQ(result->GetExpireInSeconds(), 60);
    EXPECT_TRUE(result->GetShouldResetPassword());
    EXPECT_EQ(result->GetPasswordResetCode(), "r");
    EXPECT_EQ(result->GetUserId(), 9);
    EXPECT_FALSE(result->IsExpired());

    // A model whose lifetime was never set counts as expired.
    EXPECT_TRUE(TAuthenticateResultModel().IsExpired());
    const std::pair<int32_t, bool> lifetimes[] = {{-10, true}, {3600, false}, {INT32_MAX, false}};
    for (const auto& [seconds, expired] : lifetimes) {
        SCOPED_TRACE(seconds);
        TAuthenticateResultModel model;
        model.SetExpireInSeconds(seconds);
        EXPECT_EQ(model.GetExpireInSeconds(), seconds);
        EXPECT_EQ(model.IsExpired(), expired);
    }
}

} // namespace

} // namespace vardell
