// The REST API's entity routes over loopback: each account lists and changes only its own
// records, ids and versions come from the back end, a record's rules answer 422 with every
// failed property, job numbers follow the account's next number, writes of the account, its
// logo and the job statuses need an administrator, bodies are bounded before they are read and
// malformed ones are refused.
#include "ServerFixture.h"

#include "server/DemoSeed.h"
#include "server/EntityRoutes.h"

#include "core/Crypto.h"
#include "core/SystemUtils.h"

#include "support/RawConnection.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <set>

namespace vardell {
namespace {

using nlohmann::json;

// The eight bytes of the PNG signature with no image after them, which is enough for the logo
// route to accept it as imageFormat 4. None of them is zero, so the conversion from a C string
// keeps all eight.
constexpr const char* cPng = "\x89PNG\r\n\x1A\n";

// Takes three bytes at a time as one 24-bit group and writes it as four characters of six bits
// each. The last two bytes of cPng, 1A 0A, form the group 0x1A0A00, whose sextets 6, 32 and 40
// give "Ggo", and the missing third byte gives "=". Empty input gives empty text.
std::string Base64(std::string_view ABytes) {
    static constexpr char cAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < ABytes.size(); i += 3) {
        // The cast through unsigned char matters where char is signed: a byte from 0x80 up would
        // otherwise widen with leading ones, and in the second or third place these would
        // overwrite the bits of the bytes before it.
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(ABytes[i])) << 16;
        if (i + 1 < ABytes.size())
            group |= static_cast<uint32_t>(static_cast<unsigned char>(ABytes[i + 1])) << 8;
        if (i + 2 < ABytes.size())
            group |= static_cast<unsigned char>(ABytes[i + 2]);
        // Shifts bind tighter than the mask, so this reads as (group >> 18) & 63 and the index
        // stays within the 64 letters.
        text += cAlphabet[group >> 18 & 63];
        text += cAlphabet[group >> 12 & 63];
        // The third and fourth characters are padding when the bytes they would carry are past the
        // end: one byte left over gives "==", two give "=".
        text += i + 1 < ABytes.size() ? cAlphabet[group >> 6 & 63] : '=';
        text += i + 2 < ABytes.size() ? cAlphabet[group & 63] : '=';
    }
    return text;
}

// Wraps the fixture's back end in short calls that answer a status and parsed JSON. Requests go
// out as TokenA's user unless a test names another token, so a call without a token is the plain
// case of account A's administrator.
class TEntityRoutesTest : public TServerTest {
protected:
    struct TAnswer {
        int Status = 0;
        json Body;
    };

    // A null ABody is sent as an empty body and an empty AToken is replaced by TokenA. A request
    // without any token therefore can't be made through this method or the ones built on it; tests
    // that need one call SendToBackend directly.
    TAnswer Send(const std::string& AMethod, const std::string& ARoute, const json& ABody = nullptr,
                 const std::string& AToken = {}) {
        const THttpAnswer answer =
            SendToBackend(*Backend, AMethod, "/privateapi/" + ARoute,
                          ABody.is_null() ? std::string() : ABody.dump(), AToken.empty() ? TokenA : AToken);
        // No answer ever reads as a failed login.
        if (answer.Status == 500) {
            EXPECT_EQ(answer.Body.find("404"), std::string::npos) << answer.Body;
        }
        // Parsing is told not to throw, so an answer that is empty or not JSON becomes a discarded
        // value. Tests that look only at the status still work, while reading a member with at()
        // throws and fails the test.
        return {answer.Status, json::parse(answer.Body, nullptr, false)};
    }
    TAnswer Get(const std::string& ARoute, const std::string& AToken = {}) {
        return Send("GET", ARoute, nullptr, AToken);
    }
    TAnswer Post(const std::string& ARoute, const json& ABody, const std::string& AToken = {}) {
        return Send("POST", ARoute, ABody, AToken);
    }
    TAnswer Put(const std::string& ARoute, const json& ABody, const std::string& AToken = {}) {
        return Send("PUT", ARoute, ABody, AToken);
    }

    // The stored record answered by an insert that must succeed.
    json Added(const std::string& ARoute, const json& ABody, const std::string& AToken = {}) {
        // The checks here and in Items are EXPECT because googletest's ASSERT macros return
        // without a value and can't be used in a function that returns one. After a failure the
        // caller still gets the body.
        const TAnswer answer = Post(ARoute, ABody, AToken);
        EXPECT_EQ(answer.Status, 200) << answer.Body.dump();
        return answer.Body;
    }
    // Checks on each listing that "count" agrees with the number of items, so tests need to
    // compare only the items themselves.
    json Items(const std::string& ARoute, const std::string& AToken = {}) {
        const TAnswer answer = Get(ARoute, AToken);
        EXPECT_EQ(answer.Status, 200) << answer.Body.dump();
        EXPECT_EQ(answer.Body.at("count"), answer.Body.at("items").size());
        return answer.Body.at("items");
    }
    static std::string Path(const std::string& ARoute, const json& ARecord) {
        return ARoute + "/" + std::to_string(ARecord.at("id").get<int64_t>());
    }
    // Gathers the names into a set, so neither the order of the errors nor two errors for one
    // property affects a comparison. An answer without "errors" throws here, which is why some
    // tests assert the status 422 first.
    static std::set<std::string> Properties(const TAnswer& AAnswer) {
        std::set<std::string> names;
        for (const json& error : AAnswer.Body.at("errors"))
            names.insert(error.at("propertyName").get<std::string>());
        return names;
    }
    // Stores a job status, which a job body needs for its statusId. The token must be an
    // administrator's, since other users are refused this route.
    json Status(const char* ADescription, const std::string& AToken = {}) {
        return Added("jobstatuses", {{"description", ADescription}, {"sortOrder", 1}}, AToken);
    }
    // Builds a job body without sending it. The statusId is set last and replaces one given in
    // AMembers, so a test that wants another status must merge it in afterwards.
    json Job(const json& AStatus, json AMembers = json::object()) {
        AMembers["statusId"] = AStatus.at("id");
        // Only a missing name is filled in; an empty or blank one given by the caller stays as it
        // is.
        if (!AMembers.contains("jobName"))
            AMembers["jobName"] = "Bathroom";
        return AMembers;
    }
};

TEST_F(TEntityRoutesTest, EachAccountListsAndChangesOnlyItsOwnRecords) {
    const json a = Added("customers", {{"companyName", "Alpha Fitters"}});
    const json b = Added("customers", {{"companyName", "Beta Builders"}}, TokenB);
    const json items = Items("customers");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], a);
    EXPECT_EQ(items[0].at("companyName"), "Alpha Fitters");
    // The equality is on the whole list, so B sees its own record and nothing of A's.
    EXPECT_EQ(Items("customers", TokenB), json::array({b}));

    // Another account's record answers as an unknown one, and stays as it was.
    json changed = a;
    changed["companyName"] = "Taken over";
    // The six requests are made while the list is built, before the loop checks the first answer.
    // They cover another account's record, an id that does not exist, one that is not a number and
    // one too large for 32 bits, and the caller can't tell these apart by status.
    for (const TAnswer& answer :
         {Put(Path("customers", a), changed, TokenB), Send("DELETE", Path("customers", a), nullptr, TokenB),
          Put("customers/999999", changed), Send("DELETE", "customers/999999"), Put("customers/x1", changed),
          Put("customers/99999999999", changed)})
        EXPECT_EQ(answer.Status, 404) << answer.Body.dump();
    // Comparing the whole record, version included, shows that no refused update touched it even
    // partly.
    EXPECT_EQ(Items("customers"), json::array({a}));
}

TEST_F(TEntityRoutesTest, IdsAndVersionsComeFromTheBackEnd) {
    // The id and version sent here must be ignored and the unknown member dropped, not refused:
    // the insert succeeds and the stored record starts at version 0.
    const json first =
        Added("customers", {{"id", 4242}, {"version", 7}, {"companyName", "One"}, {"shoeSize", 12}});
    // Sending an id that is already taken must neither clash with that record nor overwrite it.
    const json second = Added("customers", {{"id", first.at("id")}, {"companyName", "Two"}});
    EXPECT_NE(first.at("id"), 4242);
    EXPECT_NE(second.at("id"), first.at("id"));
    EXPECT_EQ(first.at("version"), 0);
    EXPECT_FALSE(first.contains("shoeSize"));

    // Each update takes the stored version and increments it; a stale one changes nothing.
    json update = first;
    update["companyName"] = "One Ltd";
    update["id"] = second.at("id"); // the address names the record, never the body
    const TAnswer updated = Put(Path("customers", first), update);
    ASSERT_EQ(updated.Status, 200) << updated.Body.dump();
    EXPECT_EQ(updated.Body.at("id"), first.at("id"));
    EXPECT_EQ(updated.Body.at("version"), 1);
    EXPECT_EQ(updated.Body.at("companyName"), "One Ltd");
    // The body still says version 0 while the stored record is at 1 after the update above, so
    // this one conflicts with 409. Once the body says 1 it is accepted, and the record moves to 2.
    update["companyName"] = "Stale";
    EXPECT_EQ(Put(Path("customers", first), update).Status, 409);
    EXPECT_EQ(Items("customers").at(0), updated.Body);
    EXPECT_EQ(Items("customers").at(1), second);
    update["version"] = 1;
    EXPECT_EQ(Put(Path("customers", first), update).Body.at("version"), 2);
}

TEST_F(TEntityRoutesTest, AJobsParentsMustBeTheAccountsOwn) {
    const json status = Status("Quoted");
    const json otherStatus = Status("Theirs", TokenB);
    const json customer = Added("customers", {{"companyName", "Own"}});
    const json otherCustomer = Added("customers", {{"companyName", "Theirs"}}, TokenB);
    const json users = Items("users");
    const json otherUsers = Items("users", TokenB);
    ASSERT_EQ(users.size(), 1u);
    ASSERT_EQ(otherUsers.size(), 1u);

    // The same kinds of reference as in the refused cases below, but to the account's own records,
    // so that those refusals can only come from whose records they name. The account and tenant
    // are not in the body; the back end fills them in.
    const json own = Added("jobs", Job(status, {{"customerId", customer.at("id")},
                                                {"enteredByUserId", users[0].at("id")},
                                                {"salesRepId", users[0].at("id")}}));
    EXPECT_EQ(own.at("customerId"), customer.at("id"));
    EXPECT_EQ(own.at("accountId"), AccountA);
    EXPECT_EQ(own.at("tenantId"), 1);

    // Each entry changes one reference to a record of account B, and the last names a customer
    // that no account has. Both are refused in the same way. Bodies use names such as customerId
    // while errors name CustomerId.
    const std::pair<const char*, json> foreign[] = {
        {"StatusId", {{"statusId", otherStatus.at("id")}}},
        {"CustomerId", {{"customerId", otherCustomer.at("id")}}},
        {"EnteredByUserId", {{"enteredByUserId", otherUsers[0].at("id")}}},
        {"SalesRepId", {{"salesRepId", otherUsers[0].at("id")}}},
        {"CustomerId", {{"customerId", 987654}}},
    };
    for (const auto& [property, members] : foreign) {
        SCOPED_TRACE(members.dump());
        json body = Job(status);
        // Merged after Job has set the account's own status, so that the StatusId case really
        // sends the other account's one.
        body.update(members);
        TAnswer answer = Post("jobs", body);
        EXPECT_EQ(answer.Status, 422);
        EXPECT_EQ(Properties(answer), std::set<std::string>{property});
        // Starts from the stored job with its current version. As each update is refused, that
        // version stays valid for the whole loop and the answer is 422 for the reference, not 409
        // for a stale version.
        json update = own;
        update.update(members);
        answer = Put(Path("jobs", own), update);
        EXPECT_EQ(answer.Status, 422);
        EXPECT_EQ(Properties(answer), std::set<std::string>{property});
    }
    EXPECT_EQ(Items("jobs"), json::array({own}));
}

TEST_F(TEntityRoutesTest, ARefusedRecordNamesEveryFailedPropertyAndStoresNothing) {
    const json status = Status("Quoted");
    // Gives the duplicate cases below a job number and a customer number to collide with.
    Added("jobs", Job(status, {{"jobNumber", "J-7"}}));
    Added("customers", {{"companyName", "Used"}, {"companyNumber", "CN-1"}});
    struct TCase {
        const char* Route;
        json Body;
        std::set<std::string> Properties;
    };
    // A value of blanks only counts as empty. A blank job number is refused, though a null or
    // absent one takes the next number. The logo's bytes must match its declared format: GIF bytes
    // sent as format 4, the one used with the PNG signature, fail on ImageData. Cases with several
    // faults expect all of them in one answer, not just the first.
    const TCase cases[] = {
        {"jobs", {{"jobName", " "}, {"statusId", 0}}, {"JobName", "StatusId"}},
        {"jobs",
         {{"jobName", ""}, {"jobNumber", "J-7"}, {"statusId", status.at("id")}},
         {"JobName", "JobNumber"}},
        {"jobs", {{"jobName", "x"}, {"jobNumber", "  "}, {"statusId", status.at("id")}}, {"JobNumber"}},
        {"jobs", {{"jobName", "x"}, {"statusId", status.at("id")}, {"designTypeId", 3}}, {"DesignTypeId"}},
        {"jobstatuses", {{"description", ""}, {"sortOrder", -1}}, {"Description", "SortOrder"}},
        {"customers",
         {{"companyName", "\t"}, {"companyNumber", "CN-1"}, {"customerTypeId", 4}},
         {"CompanyName", "CompanyNumber", "CustomerTypeId"}},
        {"accountlogo", {{"imageFormat", 4}, {"imageData", Base64("GIF89a....")}}, {"ImageData"}},
        {"accountlogo", {{"imageFormat", 2}, {"imageData", "not base64!"}}, {"ImageData"}},
        {"accountlogo", {{"imageFormat", 6}, {"imageData", ""}}, {"ImageFormat"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body.dump());
        // The logo cases count jobs instead, as the logo is read through the account; the check
        // after the loop looks at the account's image to show that none was stored.
        const size_t before = Items(c.Route == std::string("accountlogo") ? "jobs" : c.Route).size();
        const TAnswer answer = Post(c.Route, c.Body);
        // An ASSERT, because an answer of another status may have no "errors" for the lines below
        // to read.
        ASSERT_EQ(answer.Status, 422) << answer.Body.dump();
        EXPECT_EQ(Properties(answer), c.Properties);
        EXPECT_FALSE(answer.Body.at("message").get<std::string>().empty());
        for (const json& error : answer.Body.at("errors"))
            EXPECT_FALSE(error.at("errorMessage").get<std::string>().empty());
        EXPECT_EQ(Items(c.Route == std::string("accountlogo") ? "jobs" : c.Route).size(), before);
    }
    EXPECT_TRUE(Get("myaccount").Body.at("image").is_null());

    // The account's own rules, on its update.
    json account = Get("myaccount").Body;
    // Taken before the members are spoilt, to compare with what is stored after the refusal.
    const json stored = account;
    account["companyName"] = "";
    account["contactName"] = " ";
    // Four members break a rule at once and all four must be named. The account keeps its current
    // version, so the update can't be refused as stale first.
    account["contactEmail"] = "office at shop";
    account["defaultMeasureSystem"] = 3;
    const TAnswer answer = Put("myaccount", account);
    ASSERT_EQ(answer.Status, 422) << answer.Body.dump();
    EXPECT_EQ(Properties(answer),
              (std::set<std::string>{"CompanyName", "ContactName", "ContactEmail", "DefaultMeasureSystem"}));
    EXPECT_EQ(Get("myaccount").Body, stored);
}

TEST_F(TEntityRoutesTest, AJobWithoutANumberTakesTheAccountsNextOne) {
    json account = Get("myaccount").Body;
    EXPECT_EQ(account.at("id"), AccountA);
    EXPECT_EQ(account.at("companyName"), "Shop A");
    EXPECT_EQ(account.at("contactEmail"), "alice@a.example");
    // Counting up keeps the prefix and the width: J-0099 is followed by J-0100, not J-100.
    account["nextJobNumber"] = "J-0099";
    account = Put("myaccount", account).Body;
    ASSERT_EQ(account.at("nextJobNumber"), "J-0099");

    const json status = Status("Quoted");
    // An explicit null counts as no number, so this job takes J-0099 and the next number becomes
    // J-0100.
    EXPECT_EQ(Added("jobs", Job(status, {{"jobNumber", nullptr}})).at("jobNumber"), "J-0099");
    // This job is given by hand the very number that is next. The job after it must therefore pass
    // J-0100 over and take J-0101, which leaves J-0102 as the next.
    EXPECT_EQ(Added("jobs", Job(status, {{"jobNumber", "J-0100"}})).at("jobNumber"), "J-0100");
    // A number a job has already is passed over.
    EXPECT_EQ(Added("jobs", Job(status)).at("jobNumber"), "J-0101");
    // The other account counts on its own.
    EXPECT_EQ(Added("jobs", Job(Status("Theirs", TokenB)), TokenB).at("jobNumber"), "1");

    // Taking a number changes the account's next number, not its version; an update without a
    // number keeps the stored one.
    json reread = Get("myaccount").Body;
    EXPECT_EQ(reread.at("nextJobNumber"), "J-0102");
    // Because the version stays the same, an account form opened before a job was added can still
    // be saved without a conflict.
    EXPECT_EQ(reread.at("version"), account.at("version"));
    // A null next number means no change, so the phone is stored while J-0102 stays next and goes
    // to the following job.
    reread["nextJobNumber"] = nullptr;
    reread["phone"] = "555";
    const TAnswer kept = Put("myaccount", reread);
    ASSERT_EQ(kept.Status, 200) << kept.Body.dump();
    EXPECT_EQ(kept.Body.at("nextJobNumber"), "J-0102");
    EXPECT_EQ(kept.Body.at("phone"), "555");
    EXPECT_EQ(Added("jobs", Job(status)).at("jobNumber"), "J-0102");
    EXPECT_EQ(Get("myaccount").Body.at("nextJobNumber"), "J-0103");
}

TEST_F(TEntityRoutesTest, UsersAnswerOnlyTheirOwnMembers) {
    AddTestUser(*Backend, AccountA, "clerk", "clerk@a.example", "pw-clerk", false);
    const json users = Items("users");
    ASSERT_EQ(users.size(), 2u);
    // Compared as a whole set, so a member too many fails as surely as one too few. A new column
    // of the user table can't slip into the answer unnoticed.
    const std::set<std::string> members = {
        "id",       "accountId",       "email",      "firstName",     "surname",
        "isActive", "isAdministrator", "isInternal", "isTempPassword"};
    for (const json& user : users) {
        std::set<std::string> names;
        for (const auto& [name, value] : user.items())
            names.insert(name);
        EXPECT_EQ(names, members);
        EXPECT_EQ(user.at("accountId"), AccountA);
    }
    EXPECT_EQ(users[0].at("email"), "alice@a.example");
    EXPECT_TRUE(users[0].at("isAdministrator").get<bool>());
    EXPECT_EQ(users[1].at("email"), "clerk@a.example");
    EXPECT_FALSE(users[1].at("isAdministrator").get<bool>());
    EXPECT_EQ(Items("users", TokenB).size(), 1u);
}

TEST_F(TEntityRoutesTest, TheAccountItsLogoAndTheJobStatusesAreWrittenByAdministratorsOnly) {
    const json status = Status("Quoted");
    AddTestUser(*Backend, AccountA, "clerk", "clerk@a.example", "pw-clerk", false);
    const std::string clerk = Login("clerk", "pw-clerk");
    ASSERT_FALSE(clerk.empty());
    // The clerk may read the account, though not write it. The read also gives the changed copy a
    // current version, so the update below is refused for the role and not as stale.
    const json account = Get("myaccount", clerk).Body;
    json changed = account;
    changed["companyName"] = "Clerk's shop";
    json logo = {{"imageFormat", 4}, {"imageData", Base64(cPng)}};
    // All five requests are sent while the list is built. The update of the status sends the
    // stored record unchanged, which shows that the role decides and not what the body would
    // change.
    for (const TAnswer& answer : {Put("myaccount", changed, clerk), Post("accountlogo", logo, clerk),
                                  Post("jobstatuses", {{"description", "Mine"}}, clerk),
                                  Put(Path("jobstatuses", status), status, clerk),
                                  Send("DELETE", Path("jobstatuses", status), nullptr, clerk)})
        EXPECT_EQ(answer.Status, 403) << answer.Body.dump();
    // Read back as the administrator and compared with what the clerk saw before the refused
    // writes.
    EXPECT_EQ(Get("myaccount").Body, account);
    EXPECT_EQ(Items("jobstatuses"), json::array({status}));
    // The rest is every user's.
    EXPECT_EQ(Post("customers", {{"companyName", "Walk-in"}}, clerk).Status, 200);
    EXPECT_EQ(Post("jobs", Job(status), clerk).Status, 200);
    EXPECT_EQ(Get("jobstatuses", clerk).Status, 200);
}

TEST_F(TEntityRoutesTest, EntityRoutesNeedALiveSessionOfTheBackEndsTenant) {
    // The session is stored under the token's SHA-256 digest while requests carry the token
    // itself. Its time is five seconds further back than the session lifetime, so it is known but
    // expired.
    const std::string expired = HexText(RandomBytes(32));
    const int64_t alice = Items("users").at(0).at("id");
    Db().AddSession(alice, Sha256(expired),
                    static_cast<int64_t>(std::time(nullptr)) - cSessionLifetimeSeconds - 5);
    for (const char* route : {"customers", "jobs", "myaccount", "users", "timezones", "glasscatalogues"}) {
        SCOPED_TRACE(route);
        const std::string path = std::string("/privateapi/") + route;
        // No token and an unknown token both answer 401, but an expired session answers 419, so a
        // client can tell the two apart. A live token sent with another tenant's header is 401
        // too, and with the header of tenant 1 it is accepted.
        EXPECT_EQ(SendToBackend(*Backend, "GET", path).Status, 401);
        EXPECT_EQ(SendToBackend(*Backend, "GET", path, {}, HexText(RandomBytes(32))).Status, 401);
        EXPECT_EQ(SendToBackend(*Backend, "GET", path, {}, expired).Status, 419);
        EXPECT_EQ(SendToBackend(*Backend, "GET", path, {}, TokenA, {{"Abp.TenantId", "2"}}).Status, 401);
        EXPECT_EQ(SendToBackend(*Backend, "GET", path, {}, TokenA, {{"Abp.TenantId", "1"}}).Status, 200);
    }
    // An expired session is refused for a write as well, and the listing afterwards shows that
    // nothing was stored.
    EXPECT_EQ(
        SendToBackend(*Backend, "POST", "/privateapi/customers", R"({"companyName":"x"})", expired).Status,
        419);
    EXPECT_TRUE(Items("customers").empty());
}

// What the back end answers to a request head with a declared body length, none of which it sends.
std::string AnswerToHead(int APort, const std::string& AHead) {
    // Uses a raw connection because only the head goes out: a server that waited for the declared
    // body would not answer it. A failed connection or send gives an empty string, which then
    // fails the starts_with checks.
    TRawConnection connection(APort);
    return connection.Connected() && connection.Send(AHead) ? connection.ReadToClose(std::chrono::seconds(30))
                                                            : std::string();
}

TEST_F(TEntityRoutesTest, BodiesAreBoundedPerRouteBeforeTheyAreRead) {
    // The largest body each of these routes takes. The test declares one byte more, for example
    // 262145 for customers, and expects 413 from the head alone.
    const std::pair<const char*, size_t> limits[] = {{"POST /privateapi/customers", 256 * 1024},
                                                     {"POST /privateapi/jobs", 6 * 1024 * 1024},
                                                     {"PUT /privateapi/myaccount", 4 * 1024 * 1024},
                                                     {"POST /privateapi/accountlogo", 1024 * 1024}};
    for (const auto& [line, limit] : limits) {
        SCOPED_TRACE(line);
        const std::string answer = AnswerToHead(
            Backend->Port(), std::string(line) + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + TokenA +
                                 "\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(limit + 1) + "\r\n\r\n");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer.substr(0, 40);
    }
    // Without a live session the body is never read: the refusal comes on the head alone.
    for (const char* line : {"POST /privateapi/jobs", "PUT /privateapi/myaccount"}) {
        SCOPED_TRACE(line);
        // The declared 1000 bytes are far below the bounds of both routes, so the answer can only
        // come from the unknown token.
        const std::string answer = AnswerToHead(
            Backend->Port(), std::string(line) + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                 HexText(RandomBytes(32)) +
                                 "\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 401")) << answer.substr(0, 40);
    }
    // A route that takes no body, or a method a route does not serve.
    EXPECT_EQ(SendToBackend(*Backend, "GET", "/privateapi/customers", "{}", TokenA).Status, 413);
    EXPECT_EQ(SendToBackend(*Backend, "POST", "/privateapi/users", "{}", TokenA).Status, 404);
    EXPECT_EQ(SendToBackend(*Backend, "DELETE", "/privateapi/myaccount", {}, TokenA).Status, 404);
    EXPECT_EQ(SendToBackend(*Backend, "GET", "/privateapi/nothing", {}, TokenA).Status, 404);

    // A job carries a whole design of a few MiB, unchanged.
    std::string design = "<?xml version=\"1.0\"?><DocumentData>";
    // The text mixes quotes, character references and raw UTF-8, where a lossy or doubled escaping
    // would show. It stops just past 3 MiB; the JSON escapes add one byte for each quote, which
    // keeps the request under the 6 MiB bound for jobs.
    while (design.size() < 3 * 1024 * 1024)
        design += "<Panel Width=\"1200.5\" Height=\"2000\" Note=\"&lt;&#233;\xC3\xA9\"/>";
    design += "</DocumentData>";
    const json job = Added("jobs", Job(Status("Quoted"), {{"designData", design}, {"designTypeId", 1}}));
    EXPECT_EQ(job.at("designData"), design);
    EXPECT_EQ(Items("jobs").at(0).at("designData"), design);
}

TEST_F(TEntityRoutesTest, AMalformedBodyIsRefusedAndChangesNothing) {
    const json status = Status("Quoted");
    const json job = Added("jobs", Job(status));
    // Arrays nested 100000 deep are valid JSON, yet a reader that recursed once per level could
    // run out of stack. The back end must answer 400 and go on serving.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The first six are not usable as a JSON object at all: broken text, another kind of value, an
    // invalid UTF-8 byte or too deep a nesting. The rest are objects with one member of the wrong
    // type or range. 4294967296 is 2^32 and would become 0 if cut to 32 bits, so it must be
    // refused and not shortened.
    const std::string bodies[] = {
        "not json",
        "[1,2]",
        "\"text\"",
        "{\"jobName\": \"unterminated",
        "{\"jobName\": \"x\xFF\"}",
        "{\"x\": " + deep + "}",
        R"({"jobName": 5})",
        R"({"jobName": null})",
        R"({"statusId": "1"})",
        R"({"statusId": 1.5})",
        R"({"statusId": 4294967296})",
        R"({"customerId": true})",
        R"({"designTypeId": -99999999999})",
        R"({"dateEntered": "yesterday"})",
        R"({"dateEntered": 20260101})",
        R"({"deliveryAddress": "1 Road"})",
        R"({"deliveryAddress": {"city": 5}})",
    };
    for (const std::string& text : bodies) {
        SCOPED_TRACE(text.substr(0, 60));
        // (The deep one is sent only as it is: copied here it would overflow the test's stack.)
        json body = text.size() > 1000 ? json() : json::parse(text, nullptr, false);
        // Members of the wrong type within an otherwise whole job.
        std::string sent = text;
        // Text that did not parse as an object is sent as it stands. An object is merged over a
        // valid job, so that its one bad member is the only reason for the 400 and not, say, a
        // missing statusId.
        if (body.is_object()) {
            json whole = Job(status);
            whole.update(body);
            sent = whole.dump();
        }
        THttpAnswer answer = SendToBackend(*Backend, "POST", "/privateapi/jobs", sent, TokenA);
        EXPECT_EQ(answer.Status, 400) << answer.Body;
        if (body.is_object()) {
            // The update is built on the stored job, with its id and current version, for the same
            // reason: only the merged member is wrong.
            json update = job;
            update.update(body);
            sent = update.dump();
        }
        answer = SendToBackend(*Backend, "PUT", "/privateapi/" + Path("jobs", job), sent, TokenA);
        EXPECT_EQ(answer.Status, 400) << answer.Body;
    }
    // An update names the version it changes.
    json noVersion = job;
    noVersion.erase("version");
    EXPECT_EQ(Put(Path("jobs", job), noVersion).Status, 400);
    // The text "0" is refused although the stored version is the number 0; strings are not
    // converted.
    noVersion["version"] = "0";
    EXPECT_EQ(Put(Path("jobs", job), noVersion).Status, 400);
    EXPECT_EQ(Items("jobs"), json::array({job}));
}

TEST_F(TEntityRoutesTest, ARecordOthersNameIsKeptAndADeletedOneIsGone) {
    const json status = Status("Quoted");
    const json customer = Added("customers", {{"companyName", "Kept"}});
    const json job = Added("jobs", Job(status, {{"customerId", customer.at("id")}}));
    // The job still names both the customer and the status, so neither can be deleted and both
    // answer 409. Once the job is gone the same two requests succeed, which makes the order of the
    // steps below part of the test.
    EXPECT_EQ(Send("DELETE", Path("customers", customer)).Status, 409);
    EXPECT_EQ(Send("DELETE", Path("jobstatuses", status)).Status, 409);
    EXPECT_EQ(Send("DELETE", Path("jobs", job), nullptr, TokenB).Status, 404);

    const TAnswer removed = Send("DELETE", Path("jobs", job));
    EXPECT_EQ(removed.Status, 200);
    EXPECT_TRUE(Items("jobs").empty());
    EXPECT_EQ(Send("DELETE", Path("jobs", job)).Status, 404);
    EXPECT_EQ(Send("DELETE", Path("customers", customer)).Status, 200);
    EXPECT_EQ(Send("DELETE", Path("jobstatuses", status)).Status, 200);
    EXPECT_TRUE(Items("customers").empty());
    EXPECT_TRUE(Items("jobstatuses").empty());
    // Ids are never used again.
    EXPECT_GT(Added("customers", {{"companyName", "Next"}}).at("id"), customer.at("id"));
}

TEST_F(TEntityRoutesTest, AnAccountHasOneDefaultJobStatus) {
    // Only the description and the default flag are sent; allowJobChanges and isActive are true
    // when the body leaves them out.
    const json first = Added("jobstatuses", {{"description", "Enquiry"}, {"isDefault", true}});
    EXPECT_TRUE(first.at("isDefault").get<bool>());
    EXPECT_TRUE(first.at("allowJobChanges").get<bool>());
    EXPECT_TRUE(first.at("isActive").get<bool>());
    const json theirs = Added("jobstatuses", {{"description", "Theirs"}, {"isDefault", true}}, TokenB);
    const json second =
        Added("jobstatuses", {{"description", "Quoted"}, {"isDefault", true}, {"sortOrder", 2}});
    const json items = Items("jobstatuses");
    ASSERT_EQ(items.size(), 2u);
    // Storing the second default clears the flag on the first and raises its version from 0 to 1,
    // so a copy of the first read earlier is now stale. The other account's default, stored in
    // between, keeps its flag and version.
    EXPECT_FALSE(items[0].at("isDefault").get<bool>());
    EXPECT_EQ(items[0].at("version"), 1);
    EXPECT_EQ(items[1], second);
    EXPECT_EQ(Items("jobstatuses", TokenB), json::array({theirs}));
}

TEST_F(TEntityRoutesTest, CatalogueHeadersAreTheDataServicesRowsWithTheirSettings) {
    // The catalogues come from the fixture's helpers because the route adds none: a POST to it
    // answers 404 further down.
    const int64_t glass = AddGlassCatalogue(AccountA, "Shower glass");
    const int64_t parts = AddPartCatalogue(AccountA, "Hardware");
    AddGlassCatalogue(AccountB, "Their glass");
    json account = Get("myaccount").Body;
    // The web address and the logo belong to the account and are set first, so that the
    // catalogue's header can be seen to carry them.
    account["web"] = "a.example";
    ASSERT_EQ(Put("myaccount", account).Status, 200);
    ASSERT_EQ(Post("accountlogo", {{"imageFormat", 4}, {"imageData", Base64(cPng)}}).Status, 200);

    const json items = Items("glasscatalogues");
    ASSERT_EQ(items.size(), 1u);
    json header = items[0];
    EXPECT_EQ(header.at("id"), glass);
    EXPECT_EQ(header.at("description"), "Shower glass");
    EXPECT_EQ(header.at("accountName"), "Shop A");
    EXPECT_EQ(header.at("accountContactEmail"), "alice@a.example");
    EXPECT_EQ(header.at("accountWeb"), "a.example");
    EXPECT_EQ(header.at("accountImage").at("imageData"), Base64(cPng));
    EXPECT_EQ(header.at("settings"), json::object());

    header["description"] = "Toughened glass";
    header["settings"] = {{"clientXml", "<DocumentData/>"}};
    // The header shows the account's name but does not own it: the update succeeds and the answer
    // still says "Shop A".
    header["accountName"] = "Not changed here";
    const TAnswer updated = Put(Path("glasscatalogues", header), header);
    ASSERT_EQ(updated.Status, 200) << updated.Body.dump();
    EXPECT_EQ(updated.Body.at("version"), 1);
    EXPECT_EQ(updated.Body.at("settings"), header.at("settings"));
    EXPECT_EQ(updated.Body.at("accountName"), "Shop A");
    // The data service serves the same row.
    const std::vector<TDARow> rows = Fetch("GlassCatalogue", {Param("Id", Int(glass))});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(FieldOf("GlassCatalogue", rows[0], "Description").AsText(), "Toughened glass");

    // The header still holds version 0 while the stored one is 1, so sending it again conflicts.
    EXPECT_EQ(Put(Path("glasscatalogues", header), header).Status, 409);
    // Taken from the last answer to have the current version, which leaves the 101-character
    // description as the only fault. Account B gets 404 for the same body, so whose catalogue it
    // is comes before the rules.
    header = updated.Body;
    header["description"] = std::string(101, 'x');
    EXPECT_EQ(Properties(Put(Path("glasscatalogues", header), header)), std::set<std::string>{"Description"});
    EXPECT_EQ(Put(Path("glasscatalogues", header), header, TokenB).Status, 404);
    EXPECT_EQ(Post("glasscatalogues", header).Status, 404);

    json part = Items("partcatalogues").at(0);
    EXPECT_EQ(part.at("id"), parts);
    part["useImperial"] = true;
    part["settings"] = {{"itemCodeSeparator", "-"}};
    const TAnswer partUpdated = Put(Path("partcatalogues", part), part);
    ASSERT_EQ(partUpdated.Status, 200) << partUpdated.Body.dump();
    EXPECT_TRUE(partUpdated.Body.at("useImperial").get<bool>());
    EXPECT_EQ(Items("partcatalogues").at(0), partUpdated.Body);
}

TEST_F(TEntityRoutesTest, TheLogoIsTheAccountsOneImage) {
    // The id sent is not binding; the answer holds the stored record, and the account shows that
    // same record as its image.
    const json logo = Added("accountlogo", {{"id", 77}, {"imageFormat", 4}, {"imageData", Base64(cPng)}});
    EXPECT_EQ(Get("myaccount").Body.at("image"), logo);
    EXPECT_TRUE(Get("myaccount", TokenB).Body.at("image").is_null());
    // An account that has a logo can't post a second one, even an identical one. Replacing it is a
    // PUT on the existing record, as below.
    EXPECT_EQ(Post("accountlogo", {{"imageFormat", 4}, {"imageData", Base64(cPng)}}).Status, 409);
    EXPECT_EQ(Put(Path("accountlogo", logo), logo, TokenB).Status, 404);

    json jpeg = logo;
    jpeg["imageFormat"] = 2;
    jpeg["imageData"] = Base64("\xFF\xD8\xFF\xE0 jpeg");
    const TAnswer updated = Put(Path("accountlogo", logo), jpeg);
    ASSERT_EQ(updated.Status, 200) << updated.Body.dump();
    EXPECT_EQ(Get("myaccount").Body.at("image"), updated.Body);
    // Based on the stored answer so that the version is current and the refusal is about the data,
    // not a conflict.
    jpeg = updated.Body;
    jpeg["imageData"] = Base64(std::string(512001, '\xFF'));
    EXPECT_EQ(Properties(Put(Path("accountlogo", logo), jpeg)), std::set<std::string>{"ImageData"});
    // The account's own update leaves its logo alone.
    json account = Get("myaccount").Body;
    // A null image in the account's body does not remove the logo; only the DELETE on the logo's
    // own route does.
    account["image"] = nullptr;
    EXPECT_EQ(Put("myaccount", account).Body.at("image"), updated.Body);

    EXPECT_EQ(Send("DELETE", Path("accountlogo", logo)).Status, 200);
    EXPECT_TRUE(Get("myaccount").Body.at("image").is_null());
}

TEST_F(TEntityRoutesTest, TimeZonesAreEveryAccountsToRead) {
    // Stored directly in the database, as the route itself refuses a POST with 404. The offset
    // counts minutes: 540 is Tokyo's nine hours.
    InsertEntity(Db(), "timezones", 0,
                 R"({"timeZoneId": "GMT Standard Time", "friendlyName": "London", "offset": 0})");
    InsertEntity(Db(), "timezones", 0,
                 R"({"timeZoneId": "Tokyo Standard Time", "friendlyName": "Tokyo", "offset": 540})");
    const json zones = Items("timezones");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[1].at("timeZoneId"), "Tokyo Standard Time");
    EXPECT_EQ(zones[1].at("offset"), 540);
    EXPECT_EQ(Items("timezones", TokenB), zones);
    EXPECT_EQ(Post("timezones", zones[0]).Status, 404);
}

TEST(TEntitySchema, ADatabaseMadeBeforeTheEntityRoutesGainsTheirColumnsAndKeepsItsRows) {
    const std::string file = TempFileName("vardell-entities-", "", ".sqlite");
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &old), SQLITE_OK);
    // Creates the older tables with just a few columns and one row each. There is no version,
    // phone or measure system yet, and the names sit in "Description" and "Name", which the routes
    // must answer as companyName.
    ASSERT_EQ(
        sqlite3_exec(
            old,
            R"(CREATE TABLE "Account" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "Description" TEXT NOT NULL);
               CREATE TABLE "Customer" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT, "AccountId" INTEGER NOT NULL,
                                        "Name" TEXT NOT NULL);
               INSERT INTO "Account" VALUES (3, 'Old Glass');
               INSERT INTO "Customer" VALUES (8, 3, 'Old Customer');)",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Closed before the back end opens the same file, so that no second connection is left on it.
    sqlite3_close(old);
    const TEntityCaller caller{3, true, 1};
    // The file is opened twice, because the upgrade must also leave an already upgraded database
    // alone. The first pass reads version 0 and its update stores 1; the second pass must find
    // that 1, which is why the expected version equals the pass number.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Lives for one pass only, so the file is closed before it is opened again and before it
        // is removed.
        TBackendDatabase db(file);
        const json customers = json::parse(ServeEntity(db, caller, "GET", "/privateapi/customers", {}).Body);
        ASSERT_EQ(customers.at("count"), 1);
        EXPECT_EQ(customers.at("items")[0].at("id"), 8);
        EXPECT_EQ(customers.at("items")[0].at("companyName"), "Old Customer");
        EXPECT_EQ(customers.at("items")[0].at("version"), opening);
        const json account = json::parse(ServeEntity(db, caller, "GET", "/privateapi/myaccount", {}).Body);
        EXPECT_EQ(account.at("companyName"), "Old Glass");
        // A value the old row never had, filled in by the upgrade.
        EXPECT_EQ(account.at("defaultMeasureSystem"), 1);
        json customer = customers.at("items")[0];
        customer["phone"] = "555";
        EXPECT_EQ(ServeEntity(db, caller, "PUT", "/privateapi/customers/8", customer.dump()).Status, 200);
    }
    // Removes the database together with the files that may lie beside it. Some of these may not
    // exist; remove then just reports a failure, which is ignored.
    for (const char* suffix : {"", "-journal", "-wal", "-shm", "-seen"})
        std::remove((file + suffix).c_str());
}

TEST(TEntityDemo, TheDemoAccountHasStatusesJobsWithDesignsAndTimeZones) {
    const std::unique_ptr<TBackend> started = StartDemoBackend(cServerTestPassword, "demo-pw-1");
    TBackend& backend = *started;
    const std::string token = LoginToBackend(backend, cDemoUserName, "demo-pw-1");
    ASSERT_FALSE(token.empty());
    // Lists a route of the demo back end with the demo user's token. This test has no fixture, so
    // the class's own helpers are not available here.
    auto items = [&](const char* ARoute) {
        const THttpAnswer answer =
            SendToBackend(backend, "GET", std::string("/privateapi/") + ARoute, {}, token);
        EXPECT_EQ(answer.Status, 200);
        return json::parse(answer.Body).at("items");
    };
    const json statuses = items("jobstatuses");
    // Exactly one status is the default, the same rule the routes keep when a new default is
    // stored.
    EXPECT_EQ(std::count_if(statuses.begin(), statuses.end(),
                            [](const json& s) { return s.at("isDefault") == true; }),
              1);
    const json jobs = items("jobs");
    // An ASSERT, since the lines below index up to the fourth job.
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].at("jobNumber"), "J-1001");
    EXPECT_EQ(jobs[2].at("jobNumber"), "J-1003");
    EXPECT_EQ(jobs[3].at("jobNumber"), "J-1004");
    EXPECT_TRUE(jobs[0].at("designData").get<std::string>().starts_with("<?xml"));
    EXPECT_EQ(jobs[1].at("designTypeId"), 2);
    // A job without a design answers an empty text, not null.
    EXPECT_EQ(jobs[2].at("designData"), "");
    EXPECT_TRUE(jobs[3].at("designData").get<std::string>().starts_with("<?xml"));
    EXPECT_EQ(jobs[3].at("designTypeId"), 1);
    EXPECT_EQ(items("customers").size(), 3u);
    EXPECT_GE(items("timezones").size(), 5u);
    const json account = json::parse(SendToBackend(backend, "GET", "/privateapi/myaccount", {}, token).Body);
    // The next number follows the last demo job, J-1004, so the first job a user adds does not
    // collide with one already there.
    EXPECT_EQ(account.at("nextJobNumber"), "J-1005");
    EXPECT_EQ(account.at("companyName"), cDemoAccountName);
    backend.Stop();
}

} // namespace
} // namespace vardell
