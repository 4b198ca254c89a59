#pragma once
// A local back end for tests and benchmarks: started on a free loopback port over a fresh
// temporary database, with accounts whose passwords are hashed cheaply, and the requests a
// client makes of it over loopback HTTP.

#include "remoting/Message.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TBackend;

// The count the test accounts' passwords are hashed at. Each user keeps the count its hash
// was made with and the login checks at that count, so a test account logs in like any
// other; the back end itself hashes new passwords at its production count.
inline constexpr int cTestPasswordIterations = 16;

// A started back end with the envelope password AEnvelopePassword; the database is removed
// when it stops.
std::unique_ptr<TBackend> StartTestBackend(const std::string& AEnvelopePassword);

// A started back end with the demo account, whose user cDemoUserName has the password
// ADemoPassword; its fetches of the image tables answer AImageTablesDelay late.
std::unique_ptr<TBackend> StartDemoBackend(const std::string& AEnvelopePassword,
                                           const std::string& ADemoPassword,
                                           std::chrono::milliseconds AImageTablesDelay = {});

// The REST calls the back end recorded since its last ClearRecordedRequests, as "PUT jobs/7" or
// "DELETE accountlogo/7": the private API's prefix left out, data service calls not listed.
std::vector<std::string> RecordedRestCalls(const TBackend& ABackend);

// Adds an account with one user like TBackend::AddAccount, but with the password hashed at
// cTestPasswordIterations; returns the account id, and the user's id in AUserId when given.
int64_t AddTestAccount(TBackend& ABackend, const std::string& AAccountName, const std::string& AUserName,
                       const std::string& AEmail, const std::string& APassword, int64_t* AUserId = nullptr);

// Adds a user to the account AAccountId with the password hashed at cTestPasswordIterations,
// an administrator or not, internal or not; returns the user's id.
int64_t AddTestUser(TBackend& ABackend, int64_t AAccountId, const std::string& AUserName,
                    const std::string& AEmail, const std::string& APassword, bool AIsAdministrator,
                    bool AIsInternal = false);

// Adds ARows rows to the part table of the account AAccountId, in one savepoint: hinges of 20
// series, the row of index i with item code "HW-" followed by 100000 + i, all with the same
// catalogue properties.
void AddTestPartRows(TBackend& ABackend, int64_t AAccountId, int ARows);

// The user of a test account, logged in.
struct TTestLogin {
    int64_t AccountId = 0;
    int64_t UserId = 0;
    std::string Token; // "" when the login was refused
};

// Adds an account with AddTestAccount and logs its user in by AUserName.
TTestLogin AddLoggedInAccount(TBackend& ABackend, const std::string& AAccountName,
                              const std::string& AUserName, const std::string& AEmail,
                              const std::string& APassword);

// The access token of AUserName's session, or "" when the login was refused. Logs in through
// the back end's login route, as the REST client will.
std::string LoginToBackend(const TBackend& ABackend, const std::string& AUserName,
                           const std::string& APassword);
// The same at the back end on the loopback port APort (one in another process, say).
std::string LoginToBackend(int APort, const std::string& AUserName, const std::string& APassword);

struct THttpAnswer {
    int Status = 0; // 0 when no answer came
    std::string Body;
};

// Posts ABody as AContentType to APath of the back end, with the bearer token ABearerToken
// unless it is empty.
THttpAnswer PostToBackend(const TBackend& ABackend, const std::string& APath, const std::string& ABody,
                          const std::string& AContentType, const std::string& ABearerToken = {});
THttpAnswer PostToBackend(int APort, const std::string& APath, const std::string& ABody,
                          const std::string& AContentType, const std::string& ABearerToken = {});

// Sends AMethod ("GET", "POST", "PUT", "DELETE") to APath of the back end with ABody as JSON
// (no body when it is empty), the bearer token ABearerToken unless it is empty, and AHeaders.
THttpAnswer SendToBackend(const TBackend& ABackend, const std::string& AMethod, const std::string& APath,
                          const std::string& ABody = {}, const std::string& ABearerToken = {},
                          const std::multimap<std::string, std::string>& AHeaders = {});

// One data service call (AMethod with the encoded AArguments) sealed with AEnvelopePassword,
// to the back end on the loopback port APort; the opened answer, or nothing when no answer
// with HTTP status 200 came.
std::optional<TRemoteAnswer> CallDataService(int APort, const std::string& AEnvelopePassword,
                                             const std::string& AToken, const std::string& AMethod,
                                             const std::string& AArguments);

} // namespace vardell

namespace vardell {

// Stores ASettingsJson (the "securitySettings" object as the program saves it) as the user
// security settings of the account of AAdminToken, through the account route as an
// administrator saves the account; false when the route refused either step.
bool StoreAccountSecuritySettings(const TBackend& ABackend, const std::string& AAdminToken,
                                  const std::string& ASettingsJson);

} // namespace vardell
