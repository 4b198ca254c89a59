// The program's configuration from the server (getconfig) and the logged-in user
// (getuserconfig): against the local back end over loopback, and against a scripted loopback
// server for the request's headers and for answers the back end never gives.

#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "rest/AppConfigService.h"
#include "rest/AuthenticationService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"

#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/RaisedMessage.h"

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

std::string Json200(const std::string& ABody) {
    return RawAnswer(200, "OK", ABody, "Content-Type: application/json\r\n");
}

std::shared_ptr<THttp> NewTransport() {
    return std::make_shared<THttp>(std::make_shared<TQvHttpClient>());
}

std::shared_ptr<TAppConfig> NewConfig(const std::string& ABaseURL, const std::string& AVersion,
                                      int ATenant = 0) {
    return std::make_shared<TAppConfig>(
        TAppConfigValues{.BaseAPIURL = ABaseURL, .TenantId = ATenant, .ProgramVersion = AVersion});
}

struct TServerValues {
    std::string DownloadURL, Name, OnlineHelpURL, AppURL;
    bool operator==(const TServerValues&) const = default;
};

void PrintTo(const TServerValues& AValues, std::ostream* AStream) {
    *AStream << "{" << AValues.DownloadURL << ", " << AValues.Name << ", " << AValues.OnlineHelpURL << ", "
             << AValues.AppURL << "}";
}

TServerValues ValuesOf(const IAppConfig& AConfig) {
    return {AConfig.GetDownloadURL(), AConfig.GetName(), AConfig.GetOnlineHelpURL(), AConfig.GetAppURL()};
}

void SetValues(IAppConfig& AConfig, const TServerValues& AValues) {
    AConfig.SetDownloadURL(AValues.DownloadURL);
    AConfig.SetName(AValues.Name);
    AConfig.SetOnlineHelpURL(AValues.OnlineHelpURL);
    AConfig.SetAppURL(AValues.AppURL);
}

const TServerValues cEarlier{"earlier-download", "earlier-name", "earlier-help", "earlier-app"};

// ---- Against the local back end ---------------------------------------------------------------

class RemoteConfig : public ::testing::Test {
protected:
    static TBackendOptions Options() {
        TBackendOptions options;
        options.EnvelopePassword = "env-pw-config";
        options.ClientConfig.DownloadUrl = "https://downloads.vardell.example/setup-3.exe";
        options.ClientConfig.Name = "Vardell Local";
        options.ClientConfig.OnlineHelpUrl = "https://help.vardell.example/";
        options.ClientConfig.AppUrl = "https://app.vardell.example";
        options.ClientConfig.MinimumClientVersion = "3.0.0.0";
        return options;
    }

    void SetUp() override {
        Backend = std::make_unique<TBackend>(Options());
        Backend->Start();
        AddTestAccount(*Backend, "Shop A", "anna", "anna@a.example", "pw-anna", &AnnaId);
        AddTestAccount(*Backend, "Shop B", "bert", "bert@b.example", "pw-bert", &BertId);
    }
    void TearDown() override { Backend->Stop(); }

    TNoProxy NoProxy;
    std::unique_ptr<TBackend> Backend;
    int64_t AnnaId = 0;
    int64_t BertId = 0;
};

TEST_F(RemoteConfig, ACurrentProgramTakesTheServersFourValues) {
    for (const char* version : {"3.0.0.0", "3.0.0.1", "12.0.0.0"}) {
        SCOPED_TRACE(version);
        auto config = NewConfig(Backend->BaseUrl(), version);
        SetValues(*config, cEarlier);
        TAppConfigService(NewTransport()).ReadRemoteAppConfig(*config);
        EXPECT_EQ(ValuesOf(*config),
                  (TServerValues{"https://downloads.vardell.example/setup-3.exe", "Vardell Local",
                                 "https://help.vardell.example/", "https://app.vardell.example"}));
    }
}

TEST_F(RemoteConfig, AnOlderProgramIsToldToUpdateWithTheDownloadAddressAndKeepsItsValues) {
    for (const char* version : {"2.9.9.9", "1.0.0.0", "2.10.0.0"}) {
        SCOPED_TRACE(version);
        auto config = NewConfig(Backend->BaseUrl(), version);
        SetValues(*config, cEarlier);
        try {
            TAppConfigService(NewTransport()).ReadRemoteAppConfig(*config);
            ADD_FAILURE() << "no exception";
        } catch (const EHttp426UpdateRequired& e) {
            EXPECT_EQ(e.DownloadURL(), "https://downloads.vardell.example/setup-3.exe");
            EXPECT_THAT(e.Message(), HasSubstr("newer version"));
        }
        EXPECT_EQ(ValuesOf(*config), cEarlier);
    }
}

TEST_F(RemoteConfig, TheUserConfigurationNeedsALoginAndFillsTheSameUserFromEachAnswer) {
    auto config = NewConfig(Backend->BaseUrl(), "3.1.0.0");
    auto login = std::make_shared<TAuthenticationService>(NewTransport(), config);
    auto user = std::make_shared<TUser>();
    auto userConfig = std::make_shared<TUserConfig>(user);
    TUserConfigService service(login, NewTransport(), config, userConfig);

    EXPECT_EQ(Message([&] { service.Get(); }), "You are not logged in.");
    EXPECT_TRUE(user->GetId().IsNull());

    login->Authenticate(std::string("anna"), std::string("pw-anna"));
    const std::shared_ptr<IUserConfig> first = service.Get();
    EXPECT_EQ(first, userConfig);
    EXPECT_EQ(first->GetUser(), user);
    EXPECT_EQ(user->GetId().AsInteger(), AnnaId);
    EXPECT_EQ(user->GetEmail(), "anna@a.example");

    // Another session on the same service: the same object, now holding the other user.
    login->SetAccessToken(LoginToBackend(*Backend, "bert", "pw-bert"));
    const std::shared_ptr<IUserConfig> second = service.Get();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetUser(), user);
    EXPECT_EQ(user->GetId().AsInteger(), BertId);
    EXPECT_EQ(user->GetEmail(), "bert@b.example");

    // A token the back end does not know is refused and the user stays as it was.
    login->SetAccessToken(std::string(64, '0'));
    EXPECT_THROW(service.Get(), EHttp401Unauthorised);
    EXPECT_EQ(user->GetId().AsInteger(), BertId);
    EXPECT_EQ(user->GetEmail(), "bert@b.example");
}

// ---- Against a scripted server ----------------------------------------------------------------

TEST(RemoteConfigRequests, GetconfigSendsItsHeadersButNoBearerEvenAfterALoginOnTheSameTransport) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string& ARequest) {
        if (ARequest.starts_with("GET /api/tokenauth/getclienttoken"))
            return Json200(R"({"result":{"accessToken":"session-token","userId":4}})");
        if (ARequest.starts_with("GET /privateapi/getuserconfig"))
            return Json200(R"({"user":{"id":4,"email":"x@y.example"}})");
        return Json200(R"({"downloadUrl":"d","name":"n","onlineHelpUrl":"h","appUrl":"a"})");
    });
    auto config = NewConfig(server.Url(""), "5.6.7.8", 3);
    auto http = NewTransport();
    auto login = std::make_shared<TAuthenticationService>(http, config);
    TAppConfigService appConfig(http);
    TUserConfigService userConfig(login, http, config,
                                  std::make_shared<TUserConfig>(std::make_shared<TUser>()));

    login->Authenticate(std::string("pre-auth"), false);
    appConfig.ReadRemoteAppConfig(*config);
    userConfig.Get();
    appConfig.ReadRemoteAppConfig(*config);

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_THAT(HeadOf(requests[0]), HasSubstr("Authorization: Bearer pre-auth\r\n"));
    EXPECT_EQ(RequestLineOf(requests[2]), "GET /privateapi/getuserconfig HTTP/1.1");
    EXPECT_THAT(HeadOf(requests[2]), HasSubstr("Authorization: Bearer session-token\r\n"));
    EXPECT_THAT(HeadOf(requests[2]), HasSubstr("ClientVersion: 5.6.7.8\r\n"));
    for (const size_t index : {1u, 3u}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(RequestLineOf(requests[index]), "GET /privateapi/getconfig HTTP/1.1");
        const std::string head = HeadOf(requests[index]);
        EXPECT_THAT(head, HasSubstr("Content-Type: application/json\r\n"));
        EXPECT_THAT(head, HasSubstr("ClientVersion: 5.6.7.8\r\n"));
        EXPECT_THAT(head, HasSubstr("Abp.TenantId: 3\r\n"));
        EXPECT_THAT(head, Not(HasSubstr("Authorization")));
    }
    EXPECT_EQ(ValuesOf(*config), (TServerValues{"d", "n", "h", "a"}));
}

TEST(RemoteConfigRequests, TheAnswerReplacesAllFourValuesAndAMissingOrWrappedMemberLeavesItsValueEmpty) {
    TNoProxy noProxy;
    struct TCase {
        const char* Answer;
        TServerValues Expected;
    };
    const TCase cases[] = {
        {R"({"downloadUrl":"d","name":"n","appUrl":"a"})", {"d", "n", "", "a"}},
        {R"({"name":"n","onlineHelpUrl":"h"})", {"", "n", "h", ""}},
        {R"({"result":{"downloadUrl":"d","name":"n","onlineHelpUrl":"h","appUrl":"a"}})", {"", "", "", ""}},
        {R"({})", {"", "", "", ""}},
        {R"({"downloadUrl":null,"name":7,"onlineHelpUrl":"h","appUrl":"a","extra":{"x":1}})",
         {"", "7", "h", "a"}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Answer);
        TLoopbackHttpServer server([&](const std::string&) { return Json200(test.Answer); });
        auto config = NewConfig(server.Url(""), "1.0.0.0");
        SetValues(*config, cEarlier);
        TAppConfigService(NewTransport()).ReadRemoteAppConfig(*config);
        EXPECT_EQ(ValuesOf(*config), test.Expected);
    }
}

TEST(RemoteConfigRequests, AFailedRequestLeavesTheValuesAsTheyWere) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) {
        return RawAnswer(503, "Service Unavailable", R"({"downloadUrl":"d","name":"n"})");
    });
    auto config = NewConfig(server.Url(""), "1.0.0.0");
    SetValues(*config, cEarlier);
    EXPECT_THROW(TAppConfigService(NewTransport()).ReadRemoteAppConfig(*config), EHttp503MaintenanceMode);
    EXPECT_EQ(ValuesOf(*config), cEarlier);
}

TEST(RemoteConfigRequests, TheUserConfigurationBeforeAnyLoginSendsNothing) {
    TNoProxy noProxy;
    TLoopbackHttpServer server([](const std::string&) { return Json200(R"({"user":{"id":1}})"); });
    auto config = NewConfig(server.Url(""), "1.0.0.0");
    auto http = NewTransport();
    TUserConfigService service(std::make_shared<TAuthenticationService>(http, config), http, config,
                               std::make_shared<TUserConfig>(std::make_shared<TUser>()));
    EXPECT_THROW(service.Get(), EAuthServiceException);
    EXPECT_EQ(server.Connections(), 0);
}

} // namespace

} // namespace vardell
