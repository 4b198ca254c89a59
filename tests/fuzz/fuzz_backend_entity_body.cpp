// Serves arbitrary bytes to the back end's entity routes as the body of one request of a
// session, as the routes do once the bearer token is checked: the first input byte chooses the
// route, the verb and the record, the second the user (an administrator of one account, a user
// of it who is not, or the administrator of another account); the rest is the body. Over a real
// database that holds a record of every kind. Whatever the bytes, the answer is one the route
// gives (never a failure of the back end itself), its body is JSON, and no exception leaves it.
#include "fuzz/FuzzBackend.h"
#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/EntityRoutes.h"
#include "server/ServerTables.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vardell;

namespace {


constexpr const char* cRoutes[] = {"customers",      "jobs",        "jobstatuses",
                                   "myaccount",      "accountlogo", "glasscatalogues",
                                   "partcatalogues", "timezones",   "users"};
constexpr const char* cMethods[] = {"GET", "POST", "PUT", "DELETE"};

TBackend* GBackend = nullptr;
int64_t GUsers[3] = {};
// A record of each route of the first account (0 where it has none), by route.
int64_t GRecords[std::size(cRoutes)] = {};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*AArgc*/, char*** /*AArgv*/) {
    TBackend& backend = FuzzBackend();
    GBackend = &backend;
    const int64_t shop =
        backend.AddAccount("Fuzz Shop A", "fuzz-a", "a@fuzz.example", "fuzz-password", &GUsers[0], 1);
    GUsers[1] = backend.AddUser(shop, "fuzz-clerk", "clerk@fuzz.example", "fuzz-password", false, 1);
    backend.AddAccount("Fuzz Shop B", "fuzz-b", "b@fuzz.example", "fuzz-password", &GUsers[2], 1);
    TBackendDatabase& db = backend.Database();
    GRecords[0] = Add(db, shop, "customers", {{"companyName", "Walker"}, {"companyNumber", "W-1"}});
    GRecords[2] = Add(db, shop, "jobstatuses", {{"description", "Quoted"}, {"isDefault", true}});
    GRecords[1] = Add(db, shop, "jobs",
                      {{"jobName", "Bathroom"}, {"statusId", GRecords[2]}, {"customerId", GRecords[0]}});
    GRecords[4] = Add(db, shop, "accountlogo", {{"imageFormat", 4}, {"imageData", "iVBORw0KGgo="}});
    GRecords[5] = db.InsertRow("GlassCatalogue", shop,
                               MakeShapeRow("GlassCatalogue", {{"AccountId", TDAValue::Integer(shop)},
                                                               {"Description", TDAValue::Text("Glass")}}));
    GRecords[6] = db.InsertRow("PartCatalogue", shop,
                               MakeShapeRow("PartCatalogue", {{"AccountId", TDAValue::Integer(shop)},
                                                              {"Description", TDAValue::Text("Hardware")}}));
    GRecords[7] = Add(db, 0, "timezones", {{"timeZoneId", "UTC"}, {"friendlyName", "UTC"}, {"offset", 0}});
    GRecords[8] = GUsers[0];
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    if (ASize < 2)
        return 0;
    // Bits of the first byte: the route (low four), the verb (two), whether the record is one
    // that exists or an unknown one.
    const size_t route = (AData[0] & 0x0F) % std::size(cRoutes);
    const char* method = cMethods[(AData[0] >> 4) & 3];
    std::string path = std::string("/privateapi/") + cRoutes[route];
    if ((AData[0] & 0x80) != 0)
        path += "/" + std::to_string(GRecords[route] > 0 ? GRecords[route] : 424242);
    else if ((AData[0] & 0x40) != 0)
        path += "/424242";
    const int64_t user = GUsers[AData[1] % 3];
    const std::string body(reinterpret_cast<const char*>(AData) + 2, ASize - 2);
    try {
        const TEntityReply reply = GBackend->ServeEntityRequest(method, path, body, user);
        // What a route answers; a failure of the back end itself would be 500.
        switch (reply.Status) {
        case 200:
        case 400:
        case 403:
        case 404:
        case 409:
        case 413:
        case 422:
            break;
        default:
            std::abort();
        }
        const nlohmann::json answer = nlohmann::json::parse(reply.Body, nullptr, false);
        Expect(!answer.is_discarded() && answer.is_object());
        if (reply.Status == 422)
            Expect(answer.contains("message") && answer.at("errors").is_array() &&
                   !answer.at("errors").empty());
    } catch (...) {
        std::abort();
    }
    return 0;
}
