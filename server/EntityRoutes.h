#pragma once
// The REST API's entity routes under "/privateapi": customers, jobs, job statuses, the
// logged-in account and its logo, the glass and part catalogue headers, time zones and users.
// Every route is served by one generic reader and writer over a description of its table
// (EntityRoutes.cpp): a list answers {"count","items"} with the records of the caller's
// account in the order of their ids, paged by "take" and "skip" (take 0 or none: all), narrowed
// by "search" (a text the route's search members contain) and, for jobs, by "filter"; "count"
// is the number of records that match, not the page's size. "customers/{id}/jobs" lists one
// customer's jobs alike, and POST "jobstatuses/{id}/setdefault" makes a status the account's
// one default. An insert takes its Id from the back end; an update must name the stored "version"
// (409 otherwise) and increments it; a record of another account answers like an unknown one
// (404); a body whose members break the table's rules answers 422 with every failed property.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;

namespace vardell {

class TBackendDatabase;

// Who asks: the session's account and whether its user is an administrator, and the tenant the
// back end serves (the jobs carry it).
struct TEntityCaller {
    int64_t AccountId = 0;
    bool IsAdministrator = false;
    int64_t TenantId = 1;
};

// An answer of an entity route: its HTTP status and its JSON body.
struct TEntityReply {
    int Status = 0;
    std::string Body;
};

// The decoded query parameters of a request, by name.
using TQueryParams = std::multimap<std::string, std::string>;

// The largest body the entity route of APath takes with AMethod: 0 when it takes none, and
// cNoEntityRoute when the back end serves no such route or not with that method.
inline constexpr int64_t cNoEntityRoute = -1;
int64_t EntityBodyLimit(std::string_view AMethod, std::string_view APath);

// The answer to AMethod on APath ("/privateapi/<route>", "/privateapi/<route>/<id>" or
// "/privateapi/<route>/<id>/<child route or action>") with the query AQuery and the body ABody
// for ACaller, whose session is already checked. A list's query takes "take" and "skip"
// (decimal digits, each at most once), "search" and "filter" (each at most once); any other
// parameter is ignored, and one that does not fit answers 400. Never raises for anything a
// request holds; a failure of the database answers 500.
TEntityReply ServeEntity(TBackendDatabase& ADb, const TEntityCaller& ACaller, std::string_view AMethod,
                         std::string_view APath, const std::string& ABody, const TQueryParams& AQuery = {});

// For the demo seed and tests: stores the JSON object ABody as a new record of the route
// ARoute for AAccountId, checked as an insert through the API is, whatever the route offers;
// returns its id. Raises EkwException with the answer's text when refused.
int64_t InsertEntity(TBackendDatabase& ADb, std::string_view ARoute, int64_t AAccountId,
                     const std::string& ABody);

// The REST API's form of a refusal: {"error": {"code", "message", "details"}, "success": false,
// "unAuthorizedRequest"}. (The program takes a 500 whose body holds "404" for a failed login:
// no other answer of status 500 may.)
std::string ErrorBody(int AStatus, std::string_view AMessage);

// Creates the entity tables and the columns of the entities' members that the database lacks.
void CreateEntitySchema(sqlite3* ADb);

} // namespace vardell
