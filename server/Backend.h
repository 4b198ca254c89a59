#pragma once
// The local back end: one process on a loopback port over SQLite, serving the data service
// (POST "/bin") and the REST API's login route (POST "/api/tokenauth/authenticate").

#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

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
};

// What the demo seed creates, for tests and the program's demo.
inline constexpr const char* cDemoUserName = "demo";
inline constexpr const char* cDemoUserEmail = "demo@vardell.example";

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
    // "http://host:port" and the data service's address "http://host:port/bin".
    std::string BaseUrl() const;
    std::string DataServiceUrl() const;

    // For tests and the seed: the database the back end serves (valid while started).
    TBackendDatabase& Database();

    // Adds an account with one user (password stored hashed); returns the account id.
    // AUserId receives the user's id when given.
    int64_t AddAccount(const std::string& AAccountName, const std::string& AUserName,
                       const std::string& AEmail, const std::string& APassword, int64_t* AUserId = nullptr);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace vardell
