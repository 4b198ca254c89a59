#pragma once
// A local back end for tests and benchmarks: started on a free loopback port over a fresh
// temporary database, and the requests a client makes of it over loopback HTTP.

#include <memory>
#include <string>

namespace vardell {

class TBackend;

// A started back end with the envelope password AEnvelopePassword; the database is removed
// when it stops.
std::unique_ptr<TBackend> StartTestBackend(const std::string& AEnvelopePassword);

// The access token of AUserName's session, or "" when the login was refused. Logs in through
// the back end's login route, as the REST client will.
std::string LoginToBackend(const TBackend& ABackend, const std::string& AUserName,
                           const std::string& APassword);

struct THttpAnswer {
    int Status = 0; // 0 when no answer came
    std::string Body;
};

// Posts ABody as AContentType to APath of the back end, with the bearer token ABearerToken
// unless it is empty.
THttpAnswer PostToBackend(const TBackend& ABackend, const std::string& APath, const std::string& ABody,
                          const std::string& AContentType, const std::string& ABearerToken = {});

} // namespace vardell
