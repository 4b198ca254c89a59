// The back end program's demo token: with --print-demo-token it prints, once it serves, one
// pre-authorisation token of the demo user, with which the token login logs the demo user in
// once, and goes on serving.
#include "server/Backend.h"

#include "core/SystemUtils.h"

#include "support/BackendProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vardell {
namespace {

constexpr const char* cEnvelopePassword = "env-pw-demo-token";

class TDemoTokenTest : public ::testing::Test {
protected:
    std::string Database = TempFileName("vardell-demo-token-", "", ".sqlite");

    void TearDown() override {
        for (const char* suffix : {"", "-journal", "-wal", "-shm", "-seen"})
            std::remove((Database + suffix).c_str());
    }
};

httplib::Result TokenLogin(int APort, const std::string& AToken) {
    httplib::Client client("127.0.0.1", APort);
    return client.Get("/api/tokenauth/getclienttoken?client=pc&useTemplateAccount=false",
                      {{"Authorization", "Bearer " + AToken}});
}

TEST_F(TDemoTokenTest, ThePrintedTokenLogsTheDemoUserInOnce) {
    TBackendProcess process(VARDELL_BACKEND_EXECUTABLE, Database, cEnvelopePassword,
                            {"--demo", "--print-demo-token"}, {{"VARDELL_DEMO_PASSWORD", "demo-pw-1"}});
    ASSERT_GT(process.Port(), 0);
    const std::string token = process.ReadLine();
    ASSERT_EQ(token.size(), 64u) << token;
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;

    const httplib::Result login = TokenLogin(process.Port(), token);
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 200) << login->body;
    const std::string access = nlohmann::json::parse(login->body).at("result").at("accessToken");
    httplib::Client client("127.0.0.1", process.Port());
    const httplib::Result user =
        client.Get("/privateapi/getuserconfig", {{"Authorization", "Bearer " + access}});
    ASSERT_TRUE(user);
    ASSERT_EQ(user->status, 200) << user->body;
    EXPECT_EQ(nlohmann::json::parse(user->body).at("user").at("email"), cDemoUserEmail);

    // Used up by the login.
    const httplib::Result again = TokenLogin(process.Port(), token);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 401);
    // It printed nothing more, and ends as it always does.
    const int status = process.Signal(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(TDemoTokenTest, WithoutADemoUserTheProgramPrintsNoTokenAndEnds) {
    TBackendProcess process(VARDELL_BACKEND_EXECUTABLE, Database, cEnvelopePassword, {"--print-demo-token"});
    ASSERT_GT(process.Port(), 0);
    EXPECT_EQ(process.ReadLine(), "");
    const int status = process.Signal(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

} // namespace
} // namespace vardell
