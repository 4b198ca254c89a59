// The login route, the sessions it makes, accounts and the demo seed.
#include "ServerFixture.h"

#include "core/Exceptions.h"
#include "server/BackendErrors.h"
#include "server/Credentials.h"
#include "server/DemoSeed.h"

#include "core/SystemUtils.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace vardell {
namespace {

using TLoginTest = TServerTest;

// Sends logins over HTTP to a running back end and checks the answers against rows read straight
// from its database. The login and account tests share the fixture's back end, while the demo seed
// and start tests build their own TBackend from options and start it themselves. Where something
// is refused, several tests count the rows before and after, so that a refusal that still wrote
// something shows up. Sessions are aged by changing their CreatedAt in the database, not by
// waiting.
TEST_F(TLoginTest, SuccessAnswersTheResultAndKeepsOnlyTheTokensHash) {
    int64_t userId = 0;
    AddTestAccount(*Backend, "Shop C", "carol", "Carol@C.example", "pw-carol", &userId);
    // By user name and by e-mail address, neither depending on case.
    for (const char* name : {"carol", "CAROL", "carol@c.example"}) {
        SCOPED_TRACE(name);
        nlohmann::json request = {
            {"userNameOrEmailAddress", name}, {"password", "pw-carol"}, {"client", "pc"}};
        THttpAnswer answer = PostJson("/api/tokenauth/authenticate", request.dump());
        ASSERT_EQ(answer.Status, 200);
        nlohmann::json body = nlohmann::json::parse(answer.Body);
        EXPECT_EQ(body.at("success"), true);
        const nlohmann::json& result = body.at("result");
        const std::string token = result.at("accessToken").get<std::string>();
        // 64 hexadecimal digits spell 32 bytes.
        EXPECT_EQ(token.size(), 64u);
        // npos means that no character lies outside the set, so a capital digit would fail here.
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_FALSE(result.at("encryptedAccessToken").get<std::string>().empty());
        EXPECT_NE(result.at("encryptedAccessToken"), result.at("accessToken"));
        // 86400 seconds are 24 hours; ExpiredSessionIsRefused ages its sessions one second beyond
        // this.
        EXPECT_EQ(result.at("expireInSeconds"), 86400);
        EXPECT_EQ(result.at("shouldResetPassword"), false);
        EXPECT_TRUE(result.at("passwordResetCode").is_null());
        EXPECT_EQ(result.at("userId"), userId);
        // SQLite's hex() writes capitals, hence the upper() around the expected digest. The hash
        // is taken over the token's text, not over the 32 bytes that the text spells.
        EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"UserSession\" WHERE hex(\"TokenHash\") = upper('" +
                                HexText(Sha256(token)) + "')"),
                  1);
        // Looks for the token in both forms it could be stored in: as its 64 characters, and as
        // the 32 bytes they spell, which hex() would turn back into the token in capitals.
        EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"UserSession\" WHERE instr(\"TokenHash\", '" + token +
                                "') > 0 OR instr(hex(\"TokenHash\"), upper('" + token + "')) > 0"),
                  0);
        // The new token opens the data service for the user's account.
        EXPECT_EQ(Fetch("QuoteNotes", {}, token).size(), 0u);
    }
}

TEST_F(TLoginTest, ANewPasswordIsHashedAtTheProductionCount) {
    int64_t userId = 0;
    // No iteration count is passed, unlike in the longest-password test below, so the row shows
    // the count that AddAccount uses by default.
    Backend->AddAccount("Shop C", "carol", "carol@c.example", "pw-carol", &userId);
    const std::optional<TBackendUser> user = Db().FindUser("carol");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Id, userId);
    EXPECT_EQ(user->Iterations, cPasswordIterations);
    EXPECT_EQ(user->PasswordSalt.size(), cPasswordSaltSize);
    // The salt comes from the stored row, since the expected hash can only be computed with the
    // salt the account was given.
    EXPECT_EQ(user->PasswordHash, HashPassword("pw-carol", user->PasswordSalt, cPasswordIterations));
    EXPECT_FALSE(Login("carol", "pw-carol").empty());
}

TEST_F(TLoginTest, AnAccountIsRefusedAPasswordTheLoginWouldNeverAccept) {
    const int64_t users = Count("User");
    // The two lengths just outside the accepted range: 0 and cMaxPasswordLength + 1. Together with
    // the login at exactly cMaxPasswordLength below, they fix the upper limit as inclusive.
    for (const std::string& password : {std::string(), std::string(cMaxPasswordLength + 1, 'p')}) {
        SCOPED_TRACE(password.size());
        EXPECT_THROW(Backend->AddAccount("Shop D", "dora", "dora@d.example", password), EkwException);
    }
    // The count would differ if a user had been inserted before the password was refused.
    EXPECT_EQ(Count("User"), users);
    EXPECT_FALSE(Db().FindUser("dora"));
    // The longest accepted password still logs in.
    Backend->AddAccount("Shop D", "dora", "dora@d.example", std::string(cMaxPasswordLength, 'p'), nullptr,
                        cTestPasswordIterations);
    EXPECT_FALSE(Login("dora", std::string(cMaxPasswordLength, 'p')).empty());
}

TEST_F(TLoginTest, FailureAnswers500WithTheLoginFailedBody) {
    const int64_t gone = AddTestUser(*Backend, AccountA, "gone", "gone@a.example", "pw-gone", true);
    // Only IsActive changes, so the name and password of this user still match and the flag alone
    // can cause the refusal.
    Db().Execute("UPDATE \"User\" SET \"IsActive\" = 0 WHERE \"Id\" = " + std::to_string(gone));
    const int64_t sessions = Count("UserSession");
    struct TCase {
        const char* Name;
        nlohmann::json Body;
    };
    // Each body fails for a different reason. "pw-alicE" differs from the right password only in
    // the case of its last letter, so passwords, unlike user names, must be compared with case.
    const TCase cases[] = {
        {"wrong password", {{"userNameOrEmailAddress", "alice"}, {"password", "pw-alicE"}, {"client", "pc"}}},
        {"unknown user", {{"userNameOrEmailAddress", "nobody"}, {"password", "pw-alice"}, {"client", "pc"}}},
        {"empty password", {{"userNameOrEmailAddress", "alice"}, {"password", ""}, {"client", "pc"}}},
        {"password of another user", {{"userNameOrEmailAddress", "alice"}, {"password", "pw-bob"}}},
        {"no user name", {{"password", "pw-alice"}}},
        {"an inactive user with the right password",
         {{"userNameOrEmailAddress", "gone"}, {"password", "pw-gone"}, {"client", "pc"}}},
    };
    // One body is expected for all the cases, so the answer does not tell a caller whether the
    // name exists, the password is wrong or the user is inactive. The 404 is a code inside the
    // body; the HTTP status is 500.
    const nlohmann::json expected = {
        {"error",
         {{"code", 404}, {"message", "Login failed!"}, {"details", "Invalid user name or password"}}},
        {"success", false}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        THttpAnswer answer = PostJson("/api/tokenauth/authenticate", test.Body.dump());
        EXPECT_EQ(answer.Status, 500);
        EXPECT_EQ(nlohmann::json::parse(answer.Body), expected);
    }
    EXPECT_EQ(Count("UserSession"), sessions);
}

TEST_F(TLoginTest, ExpiredSessionIsRefused) {
    // Shows that TokenA works before it is aged, so that the 401 below can only come from the
    // session's age.
    EXPECT_EQ(Fetch("QuoteNotes", {}, TokenA).size(), 0u);
    // 86401 is the lifetime of 86400 seconds plus one. Without a WHERE clause this ages all the
    // sessions in the table.
    Db().Execute("UPDATE \"UserSession\" SET \"CreatedAt\" = \"CreatedAt\" - 86401");
    THttpAnswer answer =
        PostBin(SealRequest(cMethodGetData, EncodeGetDataRequest({"QuoteNotes", {}})), TokenA);
    EXPECT_EQ(answer.Status, 401);
}

TEST_F(TLoginTest, DuplicateAccountOrEmailIsRefusedWithItsIndexAndLeavesNothing) {
    const int64_t accounts = Count("Account");
    const int64_t users = Count("User");
    try {
        // User name and e-mail address are new here, so only the account's name can collide.
        Backend->AddAccount("Shop A", "alice2", "alice2@a.example", "x");
        ADD_FAILURE() << "a second account named Shop A";
    } catch (const EBackendDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Violation of UNIQUE KEY constraint 'IDX_Account_Description'. Cannot insert "
                               "duplicate key in object 'Account'.");
    }
    try {
        // Now the account and user name are new and only the address collides, differing from
        // alice's in case alone.
        Backend->AddAccount("Shop D", "dave", "ALICE@a.example", "x");
        ADD_FAILURE() << "a second user with alice's e-mail address";
    } catch (const EBackendDatabaseError& e) {
        EXPECT_NE(e.Message().find("IDX_User_Email"), std::string::npos) << e.Message();
    }
    // Shop D's name was free, so this count also shows that its account was not left behind
    // without a user.
    EXPECT_EQ(Count("Account"), accounts);
    EXPECT_EQ(Count("User"), users);
}

TEST(TDemoSeedTest, SeedsAnAccountWhoseUserCanLogInOnce) {
    const std::string file = TempFileName("vardell-demo-test-", "", ".sqlite");
    TBackendOptions options;
    options.DatabaseFile = file;
    options.EnvelopePassword = cServerTestPassword;
    options.Demo = true;
    options.DemoPassword = "demo-pw";
    // The second pass starts over the file the first one seeded, and the account count must still
    // be 1. TBackend is built inside the loop, so the passes have only the file and options in
    // common.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        TBackend backend(options);
        backend.Start();
        EXPECT_EQ(backend.Database().QueryInt("SELECT COUNT(*) FROM \"Account\""), 1);
        EXPECT_EQ(backend.Database().QueryInt("SELECT COUNT(*) FROM \"Account\" WHERE \"Description\" = '" +
                                              std::string(cDemoAccountName) + "'"),
                  1);
        // Needs no WHERE clause, because the check above found exactly one account.
        const int64_t account = backend.Database().QueryInt("SELECT \"Id\" FROM \"Account\"");
        const std::optional<TBackendUser> demoUser = backend.Database().FindUser(cDemoUserName);
        ASSERT_TRUE(demoUser);
        EXPECT_EQ(demoUser->Iterations, cPasswordIterations);
        for (const char* table :
             {"GlassThickness", "AccountGlassCatalogue", "GlassCatalogue", "GlassType", "GlassProduct",
              "GlassEdgeFinishType", "GlassTreatment", "PartCatalogue", "PartMaster", "PartCatalogueFinish",
              "PartCatalogueCutout", "PartSeries", "PriceListRetail", "PriceListCost",
              "PartCatlogueCostPricing", "QuoteNotes", "CustomReport"})
            EXPECT_FALSE(backend.Database().ReadRows(table, account).empty()) << table;
        for (const char* name : {cDemoUserName, cDemoUserEmail}) {
            httplib::Client client("127.0.0.1", backend.Port());
            nlohmann::json body = {
                {"userNameOrEmailAddress", name}, {"password", "demo-pw"}, {"client", "t"}};
            auto answer = client.Post("/api/tokenauth/authenticate", body.dump(), "application/json");
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 200) << name;
        }
        backend.Stop();
    }
    for (const char* suffix : {"", "-seen"})
        std::remove((file + suffix).c_str());
}

TEST(TBackendStartTest, RefusesToStartWithoutThePasswords) {
    TBackendOptions options;
    TBackend noEnvelope(options);
    EXPECT_THROW(noEnvelope.Start(), EkwException);
    EXPECT_FALSE(noEnvelope.Running());
    // With the envelope password now given, the missing demo password is what is left to refuse.
    options.EnvelopePassword = cServerTestPassword;
    options.Demo = true;
    TBackend noDemoPassword(options);
    EXPECT_THROW(noDemoPassword.Start(), EkwException);
    EXPECT_FALSE(noDemoPassword.Running());
}

TEST(TBackendStartTest, TemporaryDatabaseIsRemovedOnStop) {
    TBackendOptions options;
    options.EnvelopePassword = cServerTestPassword;
    TBackend backend(options);
    backend.Start();
    EXPECT_TRUE(backend.Running());
    // The database's file name, from SQLite itself.
    const std::string file = sqlite3_db_filename(backend.Database().Handle(), "main");
    // SQLite gives an empty name for a database without a file, which would make the checks on the
    // file below meaningless.
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    backend.Stop();
    backend.Stop(); // twice is harmless
    EXPECT_FALSE(backend.Running());
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace vardell
