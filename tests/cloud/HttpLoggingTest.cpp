// What the REST transport writes to the log: its verbs and request headers are traced, and no
// bearer token, reset code or request body reaches the log.

#include "cloud/CapturedLog.h"
#include "cloud/LoopbackHttpServer.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"

#include "core/Errors.h"
#include "core/Logging.h"

#include "support/ScopedEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardell {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class HttpLogging : public ::testing::Test {
protected:
    TCapturedLog Captured;
    TScopedEnv NoProxy{"http_proxy", nullptr};
};

} // namespace

TEST_F(HttpLogging, VerbsAndHeadersAreTracedWithEverySecretMasked) {
    const std::string answer =
        R"({"result":{"accessToken":"answer-access-4711","encryptedAccessToken":)"
        R"("answer-encrypted-4712","passwordResetCode":"answer-reset-4713","userId":5}})";
    TLoopbackHttpServer server([&](const std::string& ARequest) {
        if (ARequest.starts_with("POST "))
            return RawAnswer(200, "OK", answer, "Content-Type: application/json\r\n");
        return RawAnswer(401, "Unauthorized", R"({"error":{"message":"no"}})");
    });
    auto client = std::make_shared<TQvHttpClient>();
    THttp http(client);
    http.SetHeaderValue("Content-Type", "application/json");
    http.SetHeaderValue("ClientVersion", "9.8.7.6");
    http.SetHeaderValue("Authorization", "Bearer header-bearer-4714");
    http.SetPostData(R"({"userNameOrEmailAddress":"anna","password":"body-password-4715"})");
    http.Post(server.Url("/api/tokenauth/authenticate"));
    http.SetHeaderValue("Authorization", "Bearer header-bearer-4716");
    EXPECT_THROW(http.Get(server.Url("/privateapi/jobs?token=query-token-4717")), EHttp401Unauthorised);
    ASSERT_EQ(server.Requests().size(), 2u);
    ASSERT_THAT(server.Requests()[0], HasSubstr("header-bearer-4714"));

    const std::string log = Captured.Text();
    EXPECT_THAT(log, HasSubstr("THttp.Post('" + server.Url("/api/tokenauth/authenticate") + "')"));
    EXPECT_THAT(log, HasSubstr("THttp.Get('"));
    EXPECT_THAT(log, HasSubstr("THttp.HandleResponses"));
    EXPECT_THAT(log, HasSubstr("Set Header: ClientVersion = 9.8.7.6"));
    EXPECT_THAT(log, HasSubstr("Set Header: Authorization = Bearer " + std::string(cLogMask)));
    EXPECT_THAT(log, HasSubstr("Status Code = 200"));
    EXPECT_THAT(log, HasSubstr("Status Code = 401"));
    EXPECT_THAT(log, HasSubstr("\"userId\":5"));
    for (const char* secret :
         {"answer-access-4711", "answer-encrypted-4712", "answer-reset-4713", "header-bearer-4714",
          "body-password-4715", "header-bearer-4716", "query-token-4717"})
        EXPECT_THAT(log, Not(HasSubstr(secret))) << secret;
}

} // namespace vardell
