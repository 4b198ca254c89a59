#include "core/Logging.h"

#include <gtest/gtest.h>

#include <spdlog/sinks/base_sink.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace vardell {
namespace {

// Records what reaches a sink: the level and the bare message text.
class TRecordingSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::pair<spdlog::level::level_enum, std::string>> Records;

protected:
    void sink_it_(const spdlog::details::log_msg& AMsg) override {
        Records.emplace_back(AMsg.level, std::string(AMsg.payload.data(), AMsg.payload.size()));
    }
    void flush_() override {}
};

struct TMaskCase {
    const char* Text;
    const char* Expected;
};

TEST(MaskSecretsTest, MasksEverySecretAndNothingElse) {
    const TMaskCase cases[] = {
        TMaskCase{"Authorization: Bearer abc.def", "Authorization: Bearer ****"},
        TMaskCase{"authorization: bearer eyJhbGciOi.J9-_x/+y==; next", "authorization: bearer ****; next"},
        TMaskCase{"{\"Authorization\":\"Bearer abc.def\"}", "{\"Authorization\":\"Bearer ****\"}"},
        TMaskCase{"{\"password\":\"x\"}", "{\"password\":\"****\"}"},
        TMaskCase{"{\"userName\": \"ann\", \"Password\" : \"s3 cr\\\"et\", \"remember\": true}",
                  "{\"userName\": \"ann\", \"Password\" : \"****\", \"remember\": true}"},
        TMaskCase{
            "{\"accessToken\":\"a1\",\"encryptedAccessToken\":\"b2\",\"refreshToken\":\"c3\","
            "\"expireInSeconds\":86400,\"userId\":5,\"passwordResetCode\":\"d4\",\"apiKey\":\"e5\"}",
            "{\"accessToken\":\"****\",\"encryptedAccessToken\":\"****\",\"refreshToken\":\"****\","
            "\"expireInSeconds\":86400,\"userId\":5,\"passwordResetCode\":\"****\",\"apiKey\":\"****\"}"},
        TMaskCase{"{\"result\":{\"ACCESSTOKEN\":\"q\"},\"token\":12345}",
                  "{\"result\":{\"ACCESSTOKEN\":\"****\"},\"token\":****}"},
        TMaskCase{"{\"content\":\"{\\\"secret\\\":\\\"zz\\\"}\"}",
                  "{\"content\":\"{\\\"secret\\\":\\\"****\\\"}\"}"},
        TMaskCase{"user=ann&password=x&remember=1", "user=ann&password=****&remember=1"},
        TMaskCase{"/api/login?pwd=abc%21&passwd=def", "/api/login?pwd=****&passwd=****"},
        TMaskCase{"grant_type=refresh&refresh_token=r1 api-key=k2",
                  "grant_type=refresh&refresh_token=**** api-key=****"},
        TMaskCase{"{\"password\":\"unterminated", "{\"password\":\"****"},
        TMaskCase{"Loaded 3 jobs for account 12 {\"name\":\"Shower A\",\"width\":900}",
                  "Loaded 3 jobs for account 12 {\"name\":\"Shower A\",\"width\":900}"},
        TMaskCase{"Invalid password. The token has expired; passwords=1 tokenType=bearer",
                  "Invalid password. The token has expired; passwords=1 tokenType=bearer"},
        TMaskCase{"", ""}};
    for (const TMaskCase& c : cases) {
        EXPECT_EQ(MaskSecrets(c.Text), c.Expected) << "text: " << c.Text;
    }
}

TEST(SecretNameTest, RecognisesSecretNamesWhateverTheirCase) {
    for (const char* name :
         {"password", "PASSWD", "Pwd", "secret", "token", "accessToken", "refresh_token", "ApiKey", "API-KEY",
          "encryptedAccessToken", "passwordResetCode", "PreAuthToken"}) {
        EXPECT_TRUE(IsSecretName(name)) << name;
    }
    for (const char* name : {"", "user", "passwords", "tokenType", "Authorization", "JobId"}) {
        EXPECT_FALSE(IsSecretName(name)) << name;
    }
}

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSink = std::make_shared<TRecordingSink>();
        AddLogSink(FSink);
        SetLogLevel(TLogLevel::Debug);
    }
    void TearDown() override {
        RemoveLogSink(FSink);
        SetLogEnabled(true);
        SetLogLevel(TLogLevel::Info);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& record : FSink->Records) {
            texts.push_back(record.second);
        }
        return texts;
    }
    std::shared_ptr<TRecordingSink> FSink;
};

TEST_F(LoggingTest, SinkReceivesEveryKindOfEntryMasked) {
    Log().Info("Set Header: Authorization = Bearer abc.def");
    Log().Error("login failed for {\"password\":\"hunter2\"}");
    Log().Value("password", "hunter2");
    Log().Value("PreAuthToken", std::string("t0k"));
    Log().Value("apiKey", 1234);
    Log().Value("Content", "{\"accessToken\":\"abc\"}");
    Log().Value("JobId", 42);
    Log().Value("Width", 12.5);
    Log().Value("OpenTemplateAccount", true);
    Log().Value("Count", 7u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Set Header: Authorization = Bearer ****",
                                                 "login failed for {\"password\":\"****\"}",
                                                 "password = ****", "PreAuthToken = ****", "apiKey = ****",
                                                 "Content = {\"accessToken\":\"****\"}", "JobId = 42",
                                                 "Width = 12.5", "OpenTemplateAccount = True", "Count = 7"}));
    EXPECT_EQ(FSink->Records[0].first, spdlog::level::info);
    EXPECT_EQ(FSink->Records[1].first, spdlog::level::err);
    EXPECT_EQ(FSink->Records[2].first, spdlog::level::debug);
}

TEST_F(LoggingTest, MethodTraceLogsEnterAndExitAlsoWhenLeftByAnException) {
    EXPECT_EQ(Log().Name(), "Main");
    try {
        TLogMethod trace("TJobService.GetJob");
        Log().Warning("inside");
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Enter TJobService.GetJob", "inside", "Exit TJobService.GetJob"}));
}

TEST_F(LoggingTest, DisabledLogWritesNothingUntilEnabledAgain) {
    SetLogEnabled(false);
    EXPECT_FALSE(LogEnabled());
    Log().Error("hidden");
    Log().Value("JobId", 1);
    { TLogMethod trace("TFoo.Bar"); }
    EXPECT_TRUE(FSink->Records.empty());
    SetLogEnabled(true);
    Log().Error("shown");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"shown"}));
}

TEST_F(LoggingTest, LevelFiltersLessSevereEntries) {
    SetLogLevel(TLogLevel::Warning);
    EXPECT_EQ(LogLevel(), TLogLevel::Warning);
    Log().Debug("debug");
    Log().Info("info");
    Log().Value("JobId", 1);
    Log().Warning("warning");
    Log().Error("error");
    SetLogLevel(TLogLevel::Off);
    Log().Error("off");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"warning", "error"}));
}

TEST_F(LoggingTest, RemovedSinkReceivesNothingMore) {
    Log().Info("before");
    RemoveLogSink(FSink);
    Log().Info("after");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"before"}));
}

} // namespace
} // namespace vardell
