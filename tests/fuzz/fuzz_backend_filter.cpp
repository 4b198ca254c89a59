// Serves arbitrary filter and search texts, takes and skips to the back end's entity lists, as
// the list routes do once the query is decoded: the first input byte chooses the list (the
// jobs, one customer's jobs, the customers, the job statuses) and which parameters are sent;
// the rest, split at zero bytes, gives the filter, the search, the take and the skip. Over a
// real database with jobs of two statuses, dates and customers. Whatever the bytes, the answer
// is a page (200) or a bad request (400) as JSON, a page never holds more than the count or the
// take, and no exception leaves the back end.
#include "fuzz/FuzzBackend.h"
#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/EntityRoutes.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace vardell;

namespace {

constexpr const char* cParams[] = {"filter", "search", "take", "skip"};

TBackend* GBackend = nullptr;
int64_t GUser = 0;
std::string GCustomerJobs;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*AArgc*/, char*** /*AArgv*/) {
    TBackend& backend = FuzzBackend();
    GBackend = &backend;
    const int64_t shop =
        backend.AddAccount("Fuzz Shop", "fuzz-a", "a@fuzz.example", "fuzz-password", &GUser, 1);
    TBackendDatabase& db = backend.Database();
    const int64_t quoted = Add(db, shop, "jobstatuses", {{"description", "Quoted"}});
    const int64_t fitted = Add(db, shop, "jobstatuses", {{"description", "Fitted"}});
    const int64_t customer =
        Add(db, shop, "customers", {{"companyName", "Smith & Sons"}, {"companyNumber", "S_1"}});
    Add(db, shop, "customers", {{"companyName", "50% Glass"}, {"contactName", "Jo"}});
    const char* dates[] = {"2024-01-15T10:00:00", "2024-03-01", "2024-03-01T00:00:00.001",
                           "2025-06-30T23:59"};
    for (int i = 0; i < 12; ++i) {
        nlohmann::json job = {{"jobName", "Job " + std::to_string(i) + (i % 3 == 0 ? " & more" : "_x%")},
                              {"statusId", i % 2 == 0 ? quoted : fitted},
                              {"location", i % 4 == 0 ? "Upper Flat" : "Basement"}};
        if (i % 5 != 4)
            job["dateEntered"] = dates[i % 4];
        if (i % 3 == 1)
            job["customerId"] = customer;
        Add(db, shop, "jobs", job);
    }
    GCustomerJobs = "/privateapi/customers/" + std::to_string(customer) + "/jobs";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    if (ASize < 1)
        return 0;
    // The low two bits of the first byte choose the list, the next four whether each
    // parameter is sent.
    const std::string paths[] = {"/privateapi/jobs", GCustomerJobs, "/privateapi/customers",
                                 "/privateapi/jobstatuses"};
    const std::string& path = paths[AData[0] & 0x03];
    std::vector<std::string> values(1);
    for (size_t i = 1; i < ASize; ++i) {
        if (AData[i] == 0 && values.size() < std::size(cParams))
            values.emplace_back();
        else
            values.back() += static_cast<char>(AData[i]);
    }
    TQueryParams query;
    for (size_t i = 0; i < values.size(); ++i)
        if ((AData[0] >> (2 + i) & 1) != 0)
            query.emplace(cParams[i], values[i]);

    const TEntityReply reply = GBackend->ServeEntityRequest("GET", path, std::string(), GUser, query);
    Expect(reply.Status == 200 || reply.Status == 400);
    const nlohmann::json body = nlohmann::json::parse(reply.Body, nullptr, false);
    Expect(body.is_object());
    if (reply.Status != 200) {
        Expect(body.at("error").at("message") == "Bad request");
        return 0;
    }
    const nlohmann::json& items = body.at("items");
    Expect(items.is_array());
    const int64_t count = body.at("count").get<int64_t>();
    Expect(count >= 0 && static_cast<size_t>(count) >= items.size());
    // A page answered 200 had a take of digits, or none; 0 means every record.
    const auto take = query.find("take");
    const unsigned long long most = take != query.end() ? std::stoull(take->second) : 0;
    if (most > 0)
        Expect(items.size() <= most);
    // Pages come in the order of the ids.
    for (size_t i = 1; i < items.size(); ++i)
        Expect(items[i - 1].at("id").get<int64_t>() < items[i].at("id").get<int64_t>());
    return 0;
}
