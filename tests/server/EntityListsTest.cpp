// The entity routes' lists over loopback: pages by "take" and "skip" in the order of the ids
// with the count of every match, the job filter's strict grammar, the search over each route's
// own members with its wildcards taken literally, a customer's jobs, and the one default job
// status of each account.
#include "ServerFixture.h"

#include "server/EntityRoutes.h"

#include "core/Helpers.h"
#include "core/SystemUtils.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace vardell {
namespace {

using nlohmann::json;

// The query of a list request as the REST client builds it: paging only for a positive take,
// then the search and the filter, each trimmed and percent-encoded, when not blank.
std::string PageQuery(int ATake, int ASkip, const std::string& ASearch = {},
                      const std::string& AFilter = {}) {
    // PageQuery(25, 50) gives "?take=25&skip=50", and with nothing to send the result is empty. A
    // skip without a positive take is dropped, so tests of such queries write them out by hand.
    std::vector<std::string> parts;
    if (ATake > 0)
        parts.push_back("take=" + std::to_string(ATake) + "&skip=" + std::to_string(ASkip));
    if (const std::string search(Trim(ASearch)); !search.empty())
        parts.push_back("search=" + UrlEncode(search));
    if (const std::string filter(Trim(AFilter)); !filter.empty())
        parts.push_back("filter=" + UrlEncode(filter));
    std::string query;
    for (const std::string& part : parts)
        query += (query.empty() ? "?" : "&") + part;
    return query;
}

// Rows are put straight into the database through InsertEntity, while everything under test is
// read back over HTTP. Setting up a list therefore doesn't depend on the routes that insert.
class TEntityListsTest : public TServerTest {
protected:
    struct TAnswer {
        int Status = 0;
        json Body;
    };

    TAnswer Send(const std::string& AMethod, const std::string& ARoute, const std::string& ABody = {},
                 const std::string& AToken = {}) {
        // An empty token stands for the first account's, so this helper cannot send a request
        // without a token.
        const THttpAnswer answer = SendToBackend(*Backend, AMethod, "/privateapi/" + ARoute, ABody,
                                                 AToken.empty() ? TokenA : AToken);
        // With exceptions turned off, a body that is not JSON becomes a discarded value. Callers
        // must check is_object() before they read members.
        return {answer.Status, json::parse(answer.Body, nullptr, false)};
    }
    TAnswer Get(const std::string& ARoute, const std::string& AToken = {}) {
        return Send("GET", ARoute, {}, AToken);
    }
    // The page answered to a list request that must succeed.
    json Page(const std::string& ARoute, const std::string& AToken = {}) {
        const TAnswer answer = Get(ARoute, AToken);
        EXPECT_EQ(answer.Status, 200) << ARoute << ": " << answer.Body.dump();
        if (answer.Status != 200 || !answer.Body.is_object())
            return {{"count", -1}, {"items", json::array()}};
        return answer.Body;
    }
    static std::vector<int64_t> Ids(const json& APage) {
        std::vector<int64_t> ids;
        for (const json& item : APage.at("items"))
            ids.push_back(item.at("id").get<int64_t>());
        return ids;
    }
    static std::set<std::string> Names(const json& APage, const char* AMember = "jobName") {
        // A set forgets order and repeats. Tests that care compare the page's count with the set's
        // size, or use Ids, which keeps the order of the answer.
        std::set<std::string> names;
        for (const json& item : APage.at("items"))
            names.insert(item.at(AMember).get<std::string>());
        return names;
    }
    // A 400 in the REST API's error form.
    static void ExpectBadRequest(const TAnswer& AAnswer, const std::string& AWhat) {
        EXPECT_EQ(AAnswer.Status, 400) << AWhat << ": " << AAnswer.Body.dump();
        // Reading members of a body that is not an object would throw. The ASSERT leaves only this
        // helper, so a loop of cases in the caller continues with the next one.
        ASSERT_TRUE(AAnswer.Body.is_object()) << AWhat;
        EXPECT_EQ(AAnswer.Body.at("success"), false) << AWhat;
        EXPECT_EQ(AAnswer.Body.at("error").at("message"), "Bad request") << AWhat;
    }

    int64_t Add(const char* ARoute, const json& ABody, int64_t AAccount = 0) {
        // Account 0 stands for the first account, which is what most tests fill.
        return InsertEntity(Db(), ARoute, AAccount == 0 ? AccountA : AAccount, ABody.dump());
    }
    int64_t AddJob(int64_t AStatus, json AMembers) {
        // This also turns the null value of an empty argument into an object. The status passed
        // separately replaces any "statusId" among the members.
        AMembers["statusId"] = AStatus;
        if (!AMembers.contains("jobName"))
            AMembers["jobName"] = "Bathroom";
        return Add("jobs", AMembers);
    }
};

TEST_F(TEntityListsTest, APageHoldsItsJobsInIdOrderAndCountsTheWholeList) {
    const int64_t status = Add("jobstatuses", {{"description", "Quoted"}});
    std::vector<int64_t> ids;
    for (int i = 0; i < 120; ++i)
        ids.push_back(AddJob(status, {{"jobName", "Job " + std::to_string(i)}}));
    // Another account's jobs are in no page of this one.
    const int64_t theirStatus = Add("jobstatuses", {{"description", "Theirs"}}, AccountB);
    // These five would raise the count from 120 to 125 if the list were not limited to the
    // caller's account.
    for (int i = 0; i < 5; ++i)
        InsertEntity(Db(), "jobs", AccountB, json({{"jobName", "Theirs"}, {"statusId", theirStatus}}).dump());

    // Skipping 50 and taking 25 must give the jobs at positions 50 to 74, counted from zero, while
    // the count stays that of the whole list.
    const json page = Page("jobs" + PageQuery(25, 50));
    EXPECT_EQ(page.at("count"), 120);
    EXPECT_EQ(Ids(page), std::vector<int64_t>(ids.begin() + 50, ids.begin() + 75));
    EXPECT_EQ(page.at("items").at(0).at("jobName"), "Job 50");

    // First and Size describe the expected slice of the inserted ids, so {110, 10} means positions
    // 110 to 119.
    struct TCase {
        std::string Query;
        size_t First;
        size_t Size;
    };
    // Size is what is really left, not what was asked for: with 120 jobs, a skip of 7 leaves 113
    // however large the take is.
    const TCase cases[] = {
        {"", 0, 120},                   // no paging: every job
        {"?take=0&skip=0", 0, 120},     // take 0 is every job too
        {"?take=25&skip=0", 0, 25},     // the first page
        {"?take=25&skip=110", 110, 10}, // the last page is short
        {"?take=25&skip=120", 120, 0},  // past the end: no items, the same count
        {"?take=1000&skip=7", 7, 113},  // more than there are
        {"?skip=100", 100, 20},         // a skip without a take leaves the first ones out
        {"?take=25&skip=50&unknown=1", 50, 25},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Query);
        // The queries are appended as written, because PageQuery would leave out a zero take and a
        // skip without a take.
        const json answer = Page("jobs" + c.Query);
        EXPECT_EQ(answer.at("count"), 120);
        EXPECT_EQ(Ids(answer),
                  std::vector<int64_t>(ids.begin() + static_cast<std::ptrdiff_t>(c.First),
                                       ids.begin() + static_cast<std::ptrdiff_t>(c.First + c.Size)));
    }
    // The other lists page alike.
    const json statuses = Page("jobstatuses?take=1&skip=0", TokenB);
    // The second account sees its own single status here, and not the first account's.
    EXPECT_EQ(statuses.at("count"), 1);
    EXPECT_EQ(Ids(statuses), std::vector<int64_t>{theirStatus});
}

TEST_F(TEntityListsTest, PagingThatIsNotACountIsABadRequest) {
    const int64_t status = Add("jobstatuses", {{"description", "Quoted"}});
    AddJob(status, {});
    // Only plain decimal digits pass, so signs, fractions, exponents, hexadecimal and an encoded
    // space are all refused. 2147483648 is one more than a signed 32-bit integer holds, and the
    // long run of nines does not fit 64 signed bits either. A parameter given twice is refused
    // even where both values would be good alone.
    const char* queries[] = {"?take=-1&skip=0",
                             "?take=25&skip=-5",
                             "?take=abc",
                             "?take=",
                             "?take=2.5",
                             "?take=+3",
                             "?take=0x10",
                             "?skip=1e3",
                             "?take=2147483648",
                             "?take=99999999999999999999",
                             "?take=1&take=2",
                             "?take=1&skip=0&skip=1",
                             "?take=%201",
                             "?search=a&search=b",
                             "?filter=StatusId%20%3D%3D%201&filter=StatusId%20%3D%3D%202"};
    // Customers must refuse the same paging as jobs. The repeated filter is a bad request there in
    // any case, since that route takes no filter at all.
    for (const char* query : queries) {
        ExpectBadRequest(Get(std::string("jobs") + query), query);
        ExpectBadRequest(Get(std::string("customers") + query), query);
    }
    // The largest count there is still reads.
    EXPECT_EQ(Page("jobs?take=2147483647&skip=2147483647").at("count"), 1);
}

TEST_F(TEntityListsTest, TheJobFilterNarrowsByEntryDateAndStatus) {
    const int64_t quoted = Add("jobstatuses", {{"description", "Quoted"}});
    const int64_t fitted = Add("jobstatuses", {{"description", "Fitted"}});
    // The stored dates come in several forms on purpose: a date alone, with minutes, with seconds
    // and with milliseconds. The filter has to compare them as times.
    AddJob(quoted, {{"jobName", "old quoted"}, {"dateEntered", "2024-01-15T10:00:00"}});
    AddJob(fitted, {{"jobName", "old fitted"}, {"dateEntered", "2024-02-01"}});
    // Exactly the filter's time is not after it, in whichever form the date was stored.
    AddJob(quoted, {{"jobName", "at the limit"}, {"dateEntered", "2024-03-01T00:00:00.000"}});
    // A date alone counts as midnight, which equals the limit and so is not after it.
    AddJob(fitted, {{"jobName", "at the limit too"}, {"dateEntered", "2024-03-01"}});
    // One millisecond past the limit is enough. A comparison cut to whole seconds would miss this
    // job.
    AddJob(quoted, {{"jobName", "just after"}, {"dateEntered", "2024-03-01T00:00:00.001"}});
    AddJob(fitted, {{"jobName", "new fitted"}, {"dateEntered", "2024-03-01T00:01"}});
    AddJob(quoted, {{"jobName", "new quoted"}, {"dateEntered", "2025-06-30T23:59:59"}});
    // A job without a date fails every date condition but is still found by its status.
    AddJob(quoted, {{"jobName", "undated"}});
    // This is the exact form the filter takes: one space around the operator, double quotes, and a
    // time with seconds but no fraction. Compared as plain text, the stored
    // "2024-03-01T00:00:00.000" would sort after it, being longer, and "at the limit" would match
    // by mistake.
    const std::string since = "DateEntered > \"2024-03-01T00:00:00\"";
    const std::string quotedIs = "StatusId == " + std::to_string(quoted);
    const std::string fittedIs = "StatusId == " + std::to_string(fitted);

    struct TCase {
        std::string Filter;
        std::set<std::string> Jobs;
    };
    const TCase cases[] = {
        {quotedIs, {"old quoted", "at the limit", "just after", "new quoted", "undated"}},
        {fittedIs, {"old fitted", "at the limit too", "new fitted"}},
        {since, {"just after", "new fitted", "new quoted"}},
        {"DateEntered > \"2024-01-31T23:59:59\"",
         {"old fitted", "at the limit", "at the limit too", "just after", "new fitted", "new quoted"}},
        {since + " and " + quotedIs, {"just after", "new quoted"}},
        {since + " and " + fittedIs, {"new fitted"}},
        {"DateEntered > \"2030-01-01T00:00:00\" and " + quotedIs, {}},
        {"StatusId == 999999", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        const json page = Page("jobs" + PageQuery(0, 0, {}, c.Filter));
        EXPECT_EQ(Names(page), c.Jobs);
        // The job names are all different, so a job listed twice would shrink the set and show up
        // here.
        EXPECT_EQ(page.at("count"), c.Jobs.size());
    }
    // The count is of the filtered jobs, the page a part of them.
    const json page = Page("jobs" + PageQuery(1, 1, {}, quotedIs));
    // In id order the quoted jobs are "old quoted", "at the limit", "just after", "new quoted" and
    // "undated". Skipping one and taking one leaves "at the limit", and the count stays 5.
    EXPECT_EQ(page.at("count"), 5);
    EXPECT_EQ(Names(page), std::set<std::string>{"at the limit"});
}

TEST_F(TEntityListsTest, AFilterOutsideTheGrammarIsABadRequest) {
    const int64_t status = Add("jobstatuses", {{"description", "Quoted"}});
    // This one job satisfies both the status and the date condition, which the last check of the
    // test relies on.
    const int64_t job = AddJob(status, {{"dateEntered", "2024-05-01T00:00:00"}});
    const std::string id = std::to_string(status);
    const std::string date = "DateEntered > \"2024-01-01T00:00:00\"";
    // Most entries differ from a good filter in a single point, so each refusal can be traced to
    // one rule. The entry with a zero byte passes its length of 14, the 13 visible characters and
    // the byte itself. Without the length the string would end at the zero byte and be a good
    // filter.
    const std::string filters[] = {
        "StatusId = " + id, // another operator
        "StatusId != " + id,
        "StatusId > " + id,
        "DateEntered == \"2024-01-01T00:00:00\"",
        "StatusId == '" + id + "'",         // a quoted integer
        "StatusId == " + id + " or 1 == 1", // "or"
        "StatusId == " + id + " OR 1=1",
        "StatusId == " + id + "; DROP TABLE \"Job\"", // trailing statements and junk
        "StatusId == " + id + " --",
        "StatusId == " + id + "x",
        "StatusId == " + id + " and",
        "StatusId == " + id + " and ",
        "StatusId == (SELECT 1)",
        "StatusId == 1 UNION SELECT * FROM \"User\"",
        "DateEntered > '2024-01-01T00:00:00'", // wrong quotes
        "DateEntered > 2024-01-01T00:00:00",
        "DateEntered > \"2024-01-01T00:00:00'",
        "DateEntered > \"2024-01-01\"", // other date forms
        "DateEntered > \"2024-01-01 00:00:00\"",
        "DateEntered > \"2024-01-01T00:00:00.000\"",
        "DateEntered > \"2024-01-01T00:00:00Z\"",
        "DateEntered > \"2024-13-01T00:00:00\"", // no such date or time
        "DateEntered > \"2024-02-30T00:00:00\"",
        "DateEntered > \"2024-01-01T24:00:00\"",
        "DateEntered > \"2024-01-01T00:00:00\" OR \"1\"=\"1\"",
        "DateEntered > \"2024-01-01T00:00:00\") OR (1=1",
        "StatusId == " + id + " and " + date, // the parts in the other order
        date + " and " + date,                // a part twice
        "StatusId == " + id + " and StatusId == " + id,
        date + "  and StatusId == " + id, // other spacing
        "StatusId  == " + id,
        "StatusId==" + id,
        "StatusId == " + id + " ",
        " StatusId == " + id,
        date + " AND StatusId == " + id,
        "statusid == " + id, // other names and fields
        "StatusID == " + id,
        "JobName == 5",
        "CustomerId == 1",
        "AccountId == 2",
        "DateCompleted > \"2024-01-01T00:00:00\"",
        "StatusId == 0" + id, // integers %d never writes
        "StatusId == -0",
        "StatusId == +" + id,
        "StatusId == 2147483648",
        "StatusId == ",
        "StatusId == -",
        std::string("StatusId == 1\0", 14),
        "and",
        " and ",
    };
    // The filters are encoded here directly, since PageQuery trims its arguments and would turn "
    // StatusId == 1" into a good filter. Encoding also brings quotes, semicolons and "+" to the
    // parser unchanged.
    for (const std::string& filter : filters)
        ExpectBadRequest(Get("jobs?filter=" + UrlEncode(filter)), filter);
    // The routes without a filter take none.
    for (const char* route : {"customers", "jobstatuses", "users", "timezones"})
        ExpectBadRequest(Get(std::string(route) + "?filter=" + UrlEncode("StatusId == " + id)), route);
    // Nothing was changed.
    const json page = Page("jobs");
    EXPECT_EQ(Ids(page), std::vector<int64_t>{job});
    // The counterpart of the refusals: the date first, then " and ", then the status is accepted
    // and finds the job.
    EXPECT_EQ(Page("jobs" + PageQuery(0, 0, {}, date + " and StatusId == " + id)).at("count"), 1);
}

TEST_F(TEntityListsTest, TheSearchLooksInTheRoutesOwnMembersAndTakesItsTextLiterally) {
    const int64_t status = Add("jobstatuses", {{"description", "Quoted"}});
    AddJob(status, {{"jobName", "Smith & Sons"}});
    AddJob(status, {{"jobName", "Smith Sons"}});
    // The names up to "backslash" come in pairs: one holds a special character, the other would
    // match only if that character worked as a wildcard or an escape. As a LIKE pattern, "50%"
    // would find "500 off" as well, and "a_b" would find "axb".
    AddJob(status, {{"jobName", "50% off"}});
    AddJob(status, {{"jobName", "500 off"}});
    AddJob(status, {{"jobName", "a_b"}});
    AddJob(status, {{"jobName", "axb"}});
    AddJob(status, {{"jobName", "back\\slash"}});
    AddJob(status, {{"jobName", "backslash"}});
    // This job and the next three each carry their text in one other searched member. Their names
    // do not contain it, so a hit proves that the member itself is searched.
    AddJob(status, {{"jobName", "by number"}, {"jobNumber", "Q-77123"}});
    AddJob(status, {{"jobName", "by location"}, {"location", "Upper Flat"}});
    AddJob(status, {{"jobName", "by order"}, {"purchaseOrderNumber", "PO-4411"}});
    AddJob(status, {{"jobName", "by reference"}, {"referenceNumber", "REF-9"}});
    // The notes repeat the texts of the location and order jobs. If notes were searched, this job
    // would turn up in both of those cases.
    AddJob(status, {{"jobName", "in notes only"}, {"notes", "Upper Flat PO-4411"}});
    InsertEntity(Db(), "jobs", AccountB,
                 json({{"jobName", "Smith & Sons"},
                       {"statusId", Add("jobstatuses", {{"description", "Theirs"}}, AccountB)}})
                     .dump());

    struct TCase {
        std::string Search;
        std::set<std::string> Jobs;
    };
    const TCase cases[] = {
        {"Smith & Sons", {"Smith & Sons"}},
        {"& Sons", {"Smith & Sons"}},
        {"smith", {"Smith & Sons", "Smith Sons"}}, // letters of either case
        {"50%", {"50% off"}},
        {"%", {"50% off"}},
        {"a_b", {"a_b"}},
        {"_", {"a_b"}},
        {"k\\s", {"back\\slash"}},
        {"77123", {"by number"}},
        {"upper flat", {"by location"}},
        {"PO-44", {"by order"}},
        {"REF-9", {"by reference"}},
        {"' OR 1=1 --", {}},
        {"nothing like it", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Search);
        // Encoding matters as much as the search itself: a bare "&" would end the parameter, and
        // "Smith & Sons" would arrive as "Smith ".
        const json page = Page("jobs" + PageQuery(0, 0, c.Search));
        EXPECT_EQ(Names(page), c.Jobs);
        EXPECT_EQ(page.at("count"), c.Jobs.size());
    }
    // Search, filter and paging together: the count is of every match.
    const json page = Page("jobs" + PageQuery(1, 1, "off", "StatusId == " + std::to_string(status)));
    // "off" matches "50% off" and "500 off", both with this status. The page skips the first, yet
    // the count remains 2.
    EXPECT_EQ(page.at("count"), 2);
    EXPECT_EQ(Names(page), std::set<std::string>{"500 off"});
}

TEST_F(TEntityListsTest, TheCustomerSearchLooksInTheCustomerListsColumns) {
    // Between them these customers put a text into each searched member: company name and number,
    // contact, email, phone, mobile and fax.
    Add("customers", {{"companyName", "Harbour Glass"}, {"companyNumber", "C-100"}});
    Add("customers", {{"companyName", "Alpha"}, {"contactName", "Jo Harbour"}});
    Add("customers", {{"companyName", "Beta"}, {"email", "office@beta.example"}});
    Add("customers", {{"companyName", "Gamma"}, {"phone", "0161 555"}, {"mobile", "07700 1"}});
    Add("customers", {{"companyName", "Delta"}, {"fax", "0207 999"}});
    // "Harbour" and "beta.example" are also search cases below. This customer holds them only in
    // its notes and web address, so it must be in neither result.
    Add("customers", {{"companyName", "Notes only"}, {"notes", "Harbour"}, {"web", "beta.example"}});
    const std::pair<std::string, std::set<std::string>> cases[] = {
        {"Harbour", {"Harbour Glass", "Alpha"}},
        {"C-1", {"Harbour Glass"}},
        {"beta.example", {"Beta"}},
        {"0161", {"Gamma"}},
        {"07700", {"Gamma"}},
        {"0207", {"Delta"}},
    };
    for (const auto& [search, customers] : cases) {
        SCOPED_TRACE(search);
        EXPECT_EQ(Names(Page("customers" + PageQuery(0, 0, search)), "companyName"), customers);
    }
    // The lists without search members take no search.
    for (const char* route : {"jobstatuses", "users", "timezones", "glasscatalogues"})
        ExpectBadRequest(Get(std::string(route) + "?search=a"), route);
    // An empty search is none.
    EXPECT_EQ(Page("customers?search=").at("count"), 6);
}

TEST_F(TEntityListsTest, ACustomersJobsAreItsOwnPagedSearchedAndFilteredAlike) {
    const int64_t quoted = Add("jobstatuses", {{"description", "Quoted"}});
    const int64_t fitted = Add("jobstatuses", {{"description", "Fitted"}});
    const int64_t harbour = Add("customers", {{"companyName", "Harbour"}});
    const int64_t other = Add("customers", {{"companyName", "Other"}});
    std::vector<int64_t> own;
    // Each round adds one job of this customer, one of another and one without a customer. The
    // customer's ids are therefore not consecutive, and a plain range of ids could not pass for
    // its list.
    for (int i = 0; i < 6; ++i) {
        own.push_back(AddJob(i % 2 == 0 ? quoted : fitted,
                             {{"jobName", "Harbour " + std::to_string(i)}, {"customerId", harbour}}));
        AddJob(quoted, {{"jobName", "Other " + std::to_string(i)}, {"customerId", other}});
        AddJob(quoted, {{"jobName", "Nobody's " + std::to_string(i)}});
    }
    const std::string route = "customers/" + std::to_string(harbour) + "/jobs";

    json page = Page(route);
    EXPECT_EQ(page.at("count"), 6);
    EXPECT_EQ(Ids(page), own);
    // Skip 3 counts within the customer's own jobs. Counted over all jobs it would land on
    // "Harbour 1", the fourth one inserted.
    page = Page(route + PageQuery(2, 3));
    EXPECT_EQ(page.at("count"), 6);
    EXPECT_EQ(Ids(page), (std::vector<int64_t>{own[3], own[4]}));
    page = Page(route + PageQuery(0, 0, {}, "StatusId == " + std::to_string(fitted)));
    EXPECT_EQ(Names(page), (std::set<std::string>{"Harbour 1", "Harbour 3", "Harbour 5"}));
    // "Other 5" and "Nobody's 5" match the text too, so the search must narrow the customer's jobs
    // and not replace that limit.
    page = Page(route + PageQuery(0, 0, "5"));
    EXPECT_EQ(Names(page), std::set<std::string>{"Harbour 5"});
    ExpectBadRequest(Get(route + "?filter=" + UrlEncode("CustomerId == 1")), "another field");
    ExpectBadRequest(Get(route + "?take=-1"), "a negative take");

    // Another account's customer and an unknown one answer alike.
    const int64_t theirs = Add("customers", {{"companyName", "Theirs"}}, AccountB);
    // For its own account the customer exists and has an empty list, which answers 200 with a
    // count of 0. The 404 to the first account thus comes from the ownership and not from the lack
    // of jobs.
    EXPECT_EQ(Page("customers/" + std::to_string(theirs) + "/jobs", TokenB).at("count"), 0);
    for (const std::string& path :
         {"customers/" + std::to_string(theirs) + "/jobs", std::string("customers/999999/jobs"),
          std::string("customers/x/jobs"), std::string("customers//jobs")})
        EXPECT_EQ(Get(path).Status, 404) << path;
    // The same rule the other way round: a customer that has jobs is not found for the second
    // account.
    EXPECT_EQ(Get(route, TokenB).Status, 404);
    // No other child route or verb is served.
    for (const auto& [method, path] : std::initializer_list<std::pair<const char*, std::string>>{
             {"POST", route},
             {"DELETE", route},
             {"GET", "customers/" + std::to_string(harbour) + "/users"},
             {"GET", "jobstatuses/" + std::to_string(quoted) + "/jobs"},
             {"GET", route + "/1"}})
        EXPECT_EQ(Send(method, path).Status, 404) << method << " " << path;
}

class TDefaultStatusTest : public TEntityListsTest {
protected:
    // Returned by value, because the page it is taken from is a temporary. The entries are whole,
    // versions included, so comparing two of these lists shows any change to a status.
    json Statuses(const std::string& AToken = {}) { return Page("jobstatuses", AToken).at("items"); }
    // The one default status of the account (the test fails unless there is exactly one).
    int64_t DefaultStatus(const std::string& AToken = {}) {
        const json statuses = Statuses(AToken);
        std::vector<int64_t> defaults;
        for (const json& status : statuses)
            if (status.at("isDefault") == true)
                defaults.push_back(status.at("id").get<int64_t>());
        // An account without statuses rightly has no default, and then the result is 0. With two
        // defaults the failure is recorded and the first of them returned.
        EXPECT_EQ(defaults.size(), statuses.empty() ? 0u : 1u) << statuses.dump();
        return defaults.empty() ? 0 : defaults[0];
    }
    // The body is empty unless a test passes one, which is needed only to show that a body is
    // refused.
    TAnswer SetDefault(int64_t AId, const std::string& AToken = {}, const std::string& ABody = {}) {
        return Send("POST", "jobstatuses/" + std::to_string(AId) + "/setdefault", ABody, AToken);
    }
    json Status(int64_t AId) {
        for (const json& status : Statuses())
            if (status.at("id") == AId)
                return status;
        // The failure names the missing id. The empty object that follows has no members, so a
        // caller's at() on it throws and ends that test.
        ADD_FAILURE() << "no status " << AId;
        return json::object();
    }
};

TEST_F(TDefaultStatusTest, SetDefaultMovesTheAccountsOneDefault) {
    const int64_t first = Add("jobstatuses", {{"description", "Enquiry"}});
    // It became the default without asking for it, as the insert does not mention "isDefault".
    EXPECT_EQ(DefaultStatus(), first); // the first status is the default
    const int64_t second = Add("jobstatuses", {{"description", "Quoted"}});
    const int64_t third = Add("jobstatuses", {{"description", "Fitted"}});
    EXPECT_EQ(DefaultStatus(), first);

    const TAnswer answer = SetDefault(second);
    EXPECT_EQ(answer.Status, 200) << answer.Body.dump();
    EXPECT_EQ(DefaultStatus(), second);
    // Moving the default writes two rows, the one that loses it and the one that gains it, and
    // each version goes from 0 to 1. The third status must not be touched.
    EXPECT_EQ(Status(first).at("version"), 1);
    EXPECT_EQ(Status(second).at("version"), 1);
    EXPECT_EQ(Status(third).at("version"), 0);
    // Again changes nothing.
    EXPECT_EQ(SetDefault(second).Status, 200);
    EXPECT_EQ(DefaultStatus(), second);
    // Still 1, so setting the default where it already is writes nothing. A version raised for no
    // reason would make copies held by clients look out of date.
    EXPECT_EQ(Status(second).at("version"), 1);
    EXPECT_EQ(SetDefault(third).Status, 200);
    EXPECT_EQ(DefaultStatus(), third);
}

TEST_F(TDefaultStatusTest, OnlyAnAdministratorSetsADefaultOfItsOwnAccount) {
    const int64_t first = Add("jobstatuses", {{"description", "Enquiry"}});
    const int64_t second = Add("jobstatuses", {{"description", "Quoted"}});
    const int64_t theirs = Add("jobstatuses", {{"description", "Theirs"}}, AccountB);
    const int64_t theirOther = Add("jobstatuses", {{"description", "Their other"}}, AccountB);
    // The last argument makes this user no administrator, although it belongs to the same account
    // as the statuses.
    AddTestUser(*Backend, AccountA, "clerk", "clerk@a.example", "pw-clerk", false);
    const std::string clerk = Login("clerk", "pw-clerk");
    ASSERT_FALSE(clerk.empty());
    // Taken before the refused requests, so the comparison below also catches one that was refused
    // but still wrote something.
    const json before = Statuses();

    // The status is of the clerk's own account, so the missing right is the only reason to refuse.
    EXPECT_EQ(SetDefault(second, clerk).Status, 403);
    // Another account's status answers 404 just like the unknown id on the next line, and so does
    // not reveal that it exists.
    EXPECT_EQ(SetDefault(theirOther).Status, 404);
    EXPECT_EQ(SetDefault(999999).Status, 404);
    EXPECT_EQ(Send("POST", "jobstatuses/x/setdefault").Status, 404);
    EXPECT_EQ(Send("GET", "jobstatuses/" + std::to_string(second) + "/setdefault").Status, 404);
    // The id is that of a real status, but only the job statuses route knows this action.
    EXPECT_EQ(Send("POST", "customers/" + std::to_string(second) + "/setdefault").Status, 404);
    // The action takes no body.
    EXPECT_EQ(SetDefault(second, {}, "{}").Status, 413);
    EXPECT_EQ(Statuses(), before);
    EXPECT_EQ(DefaultStatus(), first);
    EXPECT_EQ(DefaultStatus(TokenB), theirs);
    // The second account's administrator may do what the first one's could not, and the first
    // account's statuses stay as they were.
    EXPECT_EQ(SetDefault(theirOther, TokenB).Status, 200);
    EXPECT_EQ(DefaultStatus(TokenB), theirOther);
    EXPECT_EQ(Statuses(), before);
}

TEST_F(TDefaultStatusTest, UpdatesAndDeletesLeaveExactlyOneDefault) {
    // Even an explicit false is overruled for the first status, since an account with statuses
    // must have a default.
    const int64_t first = Add("jobstatuses", {{"description", "Enquiry"}, {"isDefault", false}});
    const int64_t second = Add("jobstatuses", {{"description", "Quoted"}});
    EXPECT_EQ(DefaultStatus(), first);

    // Clearing the mark of the default keeps it; the rest of the update is stored.
    json update = Status(first);
    update["isDefault"] = false;
    update["description"] = "Enquiry received";
    // The whole entity goes back as it was read, with only two members changed. It therefore
    // carries the version it was read with.
    TAnswer answer = Send("PUT", "jobstatuses/" + std::to_string(first), update.dump());
    ASSERT_EQ(answer.Status, 200) << answer.Body.dump();
    EXPECT_EQ(answer.Body.at("isDefault"), true);
    EXPECT_EQ(answer.Body.at("description"), "Enquiry received");
    EXPECT_EQ(DefaultStatus(), first);

    // Setting it on another moves it.
    update = Status(second);
    // The status is read again just before this, so the update starts from its current members and
    // version.
    update["isDefault"] = true;
    answer = Send("PUT", "jobstatuses/" + std::to_string(second), update.dump());
    ASSERT_EQ(answer.Status, 200) << answer.Body.dump();
    EXPECT_EQ(DefaultStatus(), second);
    // An insert that asks for it takes it too.
    const int64_t third = Add("jobstatuses", {{"description", "Fitted"}, {"isDefault", true}});
    EXPECT_EQ(DefaultStatus(), third);

    // The default is not deleted while the account has other statuses.
    answer = Send("DELETE", "jobstatuses/" + std::to_string(third));
    // The conflict is refused without choosing another default, so the caller has to move it
    // first, as the steps below do.
    EXPECT_EQ(answer.Status, 409) << answer.Body.dump();
    EXPECT_EQ(DefaultStatus(), third);
    // A status that is not the default can go at any time.
    EXPECT_EQ(Send("DELETE", "jobstatuses/" + std::to_string(first)).Status, 200);
    // Once the default has moved to the second status, the third one can be deleted, which was
    // refused above.
    EXPECT_EQ(SetDefault(second).Status, 200);
    EXPECT_EQ(Send("DELETE", "jobstatuses/" + std::to_string(third)).Status, 200);
    // The last one goes, and the next first status is the default again.
    EXPECT_EQ(Send("DELETE", "jobstatuses/" + std::to_string(second)).Status, 200);
    // With no statuses left there is nothing to hold a default, so the rule allows the last one to
    // be deleted.
    EXPECT_TRUE(Statuses().empty());
    const int64_t again = Add("jobstatuses", {{"description", "New start"}});
    EXPECT_EQ(DefaultStatus(), again);
}

TEST(TDefaultStatusSchema, StatusesStoredBeforeTheRuleGetExactlyOneDefaultEach) {
    const std::string file = TempFileName("vardell-statuses-", "", ".sqlite");
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &old), SQLITE_OK);
    // The three accounts are the three possible starts. Account 3 has no default, account 4 has
    // two and account 5 has exactly one, which is not on its lowest id.
    ASSERT_EQ(sqlite3_exec(old,
                           R"(CREATE TABLE "JobStatus" ("Id" INTEGER PRIMARY KEY AUTOINCREMENT,
                                                        "AccountId" INTEGER NOT NULL, "Description" TEXT,
                                                        "IsDefault" INTEGER NOT NULL DEFAULT 0);
                              INSERT INTO "JobStatus" VALUES (5, 3, 'none a', 0), (6, 3, 'none b', 0),
                                                             (7, 4, 'both a', 1), (8, 4, 'both b', 1),
                                                             (9, 4, 'neither', 0), (10, 5, 'one a', 0),
                                                             (11, 5, 'one b', 1);)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The connection must be closed before TBackendDatabase opens the file.
    sqlite3_close(old);
    // Account and expected default. Without a default the lowest id gets it (5), of several the
    // lowest marked one keeps it (7), and a single one stays where it is (11, although 10 is
    // lower).
    const std::pair<int64_t, int64_t> defaults[] = {{3, 5}, {4, 7}, {5, 11}};
    // The second round opens a file that has already been put right and must find the same
    // defaults.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        TBackendDatabase db(file);
        for (const auto& [account, expected] : defaults) {
            SCOPED_TRACE(account);
            // The route is called directly, without a server or a login, as the accounts here
            // exist only as numbers in the table.
            const json page =
                json::parse(ServeEntity(db, {account, true, 1}, "GET", "/privateapi/jobstatuses", {}).Body);
            std::vector<int64_t> found;
            for (const json& status : page.at("items"))
                if (status.at("isDefault") == true)
                    found.push_back(status.at("id").get<int64_t>());
            EXPECT_EQ(found, std::vector<int64_t>{expected});
        }
    }
    // SQLite may leave side files next to the database. Those that do not exist make remove fail,
    // which is ignored.
    for (const char* suffix : {"", "-journal", "-wal", "-shm", "-seen"})
        std::remove((file + suffix).c_str());
}

} // namespace
} // namespace vardell
