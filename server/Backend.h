#pragma once
// The local back end: one process on a loopback port over SQLite, serving the data service
// (POST "/bin") and the REST API: the logins under "/api/tokenauth", the program's
// configuration and the entity routes under "/privateapi".

#include "server/Credentials.h"
#include "server/EntityRoutes.h"
#include "server/LoginThrottle.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

// What the back end tells the program about itself before anybody logs in.
struct TBackendClientConfig {
    // Where the setup program is; empty means the back end's own setup route when SetupFile
    // is set.
    std::string DownloadUrl;
    std::string Name;
    std::string OnlineHelpUrl;
    // The web portal; empty means the back end's own stand-in pages at its base address.
    std::string AppUrl;
    // A program older than this version (by CompareVersions) is told to update itself; empty
    // takes every version.
    std::string MinimumClientVersion;
    // The setup program the back end serves at cSetupFileRoute (read at every request); empty
    // serves none. Its SHA-256 goes with the answer that tells a program to update itself.
    std::string SetupFile;
};

struct TBackendOptions {
    // The SQLite database file; empty makes a fresh temporary database that is removed when
    // the back end stops.
    std::string DatabaseFile;
    std::string Host = "127.0.0.1";
    int Port = 0; // 0 picks a free port
    // The shared envelope password of the data service (must equal the clients').
    std::string EnvelopePassword;
    // Seeds the demo account (if the database has no account yet).
    bool Demo = false;
    // The demo user's password, a setting of the back end.
    std::string DemoPassword;
    // The threads that run the requests' handlers. One thread reads every connection's
    // requests, so a connection holds a worker only while its handler runs and its answer is
    // written, never while it is slow to send or idle.
    int Workers = 64;
    // How long one read or write on a connection may wait before the connection is dropped.
    std::chrono::milliseconds ReadTimeout{5000};
    std::chrono::milliseconds WriteTimeout{5000};
    // A request's head (its request line and headers) must arrive whole within HeadTimeout of
    // its first byte. Its body must arrive within BodyTimeout, or a longer body at
    // MinimumBodyRate bytes a second at the least; an answer must go out under the same rule.
    // A connection that misses its deadline is closed.
    std::chrono::milliseconds HeadTimeout{10000};
    std::chrono::milliseconds BodyTimeout{10000};
    size_t MinimumBodyRate = 4096;
    // A connection with no request under way, new or kept alive, is closed after this long.
    std::chrono::milliseconds IdleTimeout{5000};
    // At most MaxConnections connections at once (further ones wait in the listen queue), and
    // per client address at most MaxConnectionsPerAddress, of which at most
    // MaxHeadsPerAddress part-way through a head: past either a connection is closed at once.
    int MaxConnections = 4096;
    int MaxConnectionsPerAddress = 32;
    int MaxHeadsPerAddress = 8;
    // Failed logins per user and per client address.
    TLoginThrottleOptions LoginThrottle;
    // The tenant the REST API serves: a request naming another in "Abp.TenantId" is refused.
    int64_t TenantId = 1;
    TBackendClientConfig ClientConfig;
    // For tests of a slow connection: how much later the data service answers a fetch of one
    // of the image tables (ImagePicture, ImageDrawing, ImageTechnical). Stop ends the wait.
    std::chrono::milliseconds ImageTablesDelay{0};
};

// The public routes besides the API: the setup program, and the pages that stand in for the
// web portal with the sign-on address that opens one of them for a logged-in program.
inline constexpr const char* cSetupFileRoute = "/download/VardellSetup.exe";
inline constexpr const char* cForgotPasswordRoute = "/account/forgot-password";
inline constexpr const char* cManageUsersRoute = "/users";
inline constexpr const char* cMyAccountRoute = "/my-account";
inline constexpr const char* cClientRedirectRoute = "/account/client-redirect";

// The largest request bodies the routes take. A request that declares a longer body, or
// none, is refused before any of its body is read.
inline constexpr size_t cLoginBodyLimit = size_t(16) * 1024;
inline constexpr size_t cDataServiceBodyLimit = size_t(8) * 1024 * 1024;
// How long a session's access token and a pre-authorisation token of the token login live.
inline constexpr int64_t cSessionLifetimeSeconds = 86400;
inline constexpr int64_t cPreAuthTokenLifetimeSeconds = 300;
// The longest password the login derives a hash of; a longer one fails like a wrong one.
inline constexpr size_t cMaxPasswordLength = 256;
// The longest user name or e-mail address the login looks up; a longer one fails unlooked-up.
inline constexpr size_t cMaxLoginNameLength = 256;

// The data service's reply to one request body: HTTP status 200 with the sealed answer, or
// 400 with an empty body for a request that does not open, is a replay or is no message.
struct TDataServiceReply {
    int Status = 0;
    std::string Body;
};

// What the demo seed creates, for tests and the program's demo.
inline constexpr const char* cDemoUserName = "demo";
inline constexpr const char* cDemoUserEmail = "demo@vardell.example";

// One request as the back end recorded it for tests: its method, its path and its query text
// as sent (after the "?", still percent-encoded; empty without one). Never a header or a body.
struct TRecordedRequest {
    std::string Method;
    std::string Path;
    std::string Query;
    bool operator==(const TRecordedRequest&) const = default;
};

// How many of the latest requests the back end keeps recorded.
inline constexpr size_t cRecordedRequestsLimit = 1000;

class TBackendDatabase;

class TBackend {
public:
    explicit TBackend(TBackendOptions AOptions);
    ~TBackend(); // stops
    TBackend(const TBackend&) = delete;
    TBackend& operator=(const TBackend&) = delete;

    // Opens the database (creating the schema), seeds the demo when asked and starts
    // listening on a thread of its own; returns the port. Raises EkwException on failure.
    int Start();
    // Stops listening and waits for the requests under way; safe to call twice.
    void Stop();
    bool Running() const noexcept;

    int Port() const noexcept;
    // How many HTTP requests reached the back end since it started (refused ones included),
    // for tests that check what a client sent.
    uint64_t RequestsServed() const noexcept;
    // The latest requests whose head was read (refused ones included), oldest first, at most
    // cRecordedRequestsLimit of them, for tests that check which calls a client made.
    std::vector<TRecordedRequest> RecordedRequests() const;
    // Forgets the requests recorded so far.
    void ClearRecordedRequests();
    // How many password hashes the logins have begun since the start (those of unknown names
    // included), for tests of the throttle.
    uint64_t PasswordsChecked() const noexcept;
    // "http://host:port" and the data service's address "http://host:port/bin".
    std::string BaseUrl() const;
    std::string DataServiceUrl() const;

    // For tests and the seed: the database the back end serves (valid while started).
    TBackendDatabase& Database();

    // What the data service route answers to the request body ABody of a session of an
    // administrator of AAccountId, without HTTP (for the fuzz target of the request reader).
    // Needs a started back end.
    TDataServiceReply ServeDataServiceBody(const std::string& ABody, int64_t AAccountId);

    // Adds an account with one user (password stored hashed at AIterations, the production
    // count unless given); returns the account id. AUserId receives the user's id when given.
    int64_t AddAccount(const std::string& AAccountName, const std::string& AUserName,
                       const std::string& AEmail, const std::string& APassword, int64_t* AUserId = nullptr,
                       int AIterations = cPasswordIterations);

    // Adds a user to the account AAccountId (password stored hashed at AIterations); returns
    // its id. Only the back end's library adds users: the API creates none.
    int64_t AddUser(int64_t AAccountId, const std::string& AUserName, const std::string& AEmail,
                    const std::string& APassword, bool AIsAdministrator,
                    int AIterations = cPasswordIterations);

    // What an entity route ("/privateapi/<route>[/<id>[/<child route or action>]]") answers to
    // AMethod with ABody and the decoded query AQuery for the user AUserId, whose session is
    // taken as checked, without HTTP (for the fuzz targets of the entity body reader and of the
    // lists' query). Needs a started back end.
    TEntityReply ServeEntityRequest(const std::string& AMethod, const std::string& APath,
                                    const std::string& ABody, int64_t AUserId,
                                    const TQueryParams& AQuery = {});

    // A new pre-authorisation token of the user AUserId for the token login: 64 hexadecimal
    // digits, stored only as its hash, good for one login within cPreAuthTokenLifetimeSeconds.
    std::string IssuePreAuthToken(int64_t AUserId);
    // The same for the demo user cDemoUserName; raises EkwException when the database has none.
    std::string IssueDemoPreAuthToken();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace vardell
