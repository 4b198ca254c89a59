// The data service's shared settings: the envelope password, the bearer token and the
// built-in address.
#include "configuration/AppConfig.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/DataChannel.h"

#include "core/Exceptions.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace vardell {
namespace {

// Leaves the password as the other tests of the program expect to find it.
class DataServiceSettings : public ::testing::Test {
protected:
    // Runs even when a failed assertion left the test body early, so a password set there does not
    // reach the next test.
    void TearDown() override { SetEnvelopePassword(""); }
};

TEST_F(DataServiceSettings, ThePasswordComesFromTheSettingThenTheEnvironmentAndIsNeverBuiltIn) {
    SetEnvelopePassword("");
    {
        TScopedEnv none("VARDELL_ENVELOPE_PASSWORD", std::nullopt);
        try {
            EnvelopePassword();
            // FAIL returns from the test body, so a password found here is reported and the later
            // checks are skipped.
            FAIL() << "a password was found with neither the setting nor the environment";
        } catch (const EkwException& e) {
            EXPECT_EQ(e.Message(), "The data service's envelope password is not set.");
        }
    }
    {
        TScopedEnv fromEnvironment("VARDELL_ENVELOPE_PASSWORD", std::string("env-pass"));
        EXPECT_EQ(EnvelopePassword(), "env-pass");
        // The environment variable is still in place, so the next check shows that the setting
        // wins over it.
        SetEnvelopePassword("set-pass");
        EXPECT_EQ(EnvelopePassword(), "set-pass");
    }
}

TEST_F(DataServiceSettings, TheTokenIsAskedForEachTimeAndIsEmptyWithoutASource) {
    SetSessionTokenSource(nullptr);
    EXPECT_EQ(SessionAccessToken(), "");
    int asked = 0;
    // The counter shows up a stored token: a second call that did not reach the source would
    // answer "token-1" again.
    SetSessionTokenSource([&] { return "token-" + std::to_string(++asked); });
    EXPECT_EQ(SessionAccessToken(), "token-1");
    EXPECT_EQ(SessionAccessToken(), "token-2");
    // The lambda refers to the local counter, so it must not stay registered once the test
    // returns.
    SetSessionTokenSource(nullptr);
}

TEST_F(DataServiceSettings, TheBuiltInAddressIsHttpsOnItsDefaultPortWithTheBinPath) {
    const std::string address = DefaultDataAbstractURL();
    // The bare scheme and path make 12 characters; a longer address has room for a host, and the
    // subtractions below cannot wrap round.
    ASSERT_GT(address.size(), std::string("https:///bin").size());
    EXPECT_EQ(address.rfind("https://", 0), 0u);
    EXPECT_EQ(address.substr(address.size() - 4), "/bin");
    const std::string host = address.substr(8, address.size() - 12);
    EXPECT_EQ(host.find_first_of(":/"), std::string::npos) << host;
    // The session's token may go there.
    EXPECT_TRUE(BearerTokenMayGoTo(address));
}

} // namespace
} // namespace vardell
