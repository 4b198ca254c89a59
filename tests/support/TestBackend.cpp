#include "support/TestBackend.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/Credentials.h"

#include "core/Crypto.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace vardell {

std::unique_ptr<TBackend> StartTestBackend(const std::string& AEnvelopePassword) {
    TBackendOptions options;
    options.EnvelopePassword = AEnvelopePassword;
    auto backend = std::make_unique<TBackend>(options);
    backend->Start();
    return backend;
}

int64_t AddTestAccount(TBackend& ABackend, const std::string& AAccountName, const std::string& AUserName,
                       const std::string& AEmail, const std::string& APassword, int64_t* AUserId) {
    TBackendDatabase& db = ABackend.Database();
    const std::string salt = RandomBytes(cPasswordSaltSize);
    const std::string hash = HashPassword(APassword, salt, cTestPasswordIterations);
    return db.InSavepoint([&] {
        const int64_t accountId = db.AddAccount(AAccountName);
        const int64_t userId = db.AddUser(accountId, AUserName, AEmail, salt, hash, cTestPasswordIterations);
        if (AUserId != nullptr)
            *AUserId = userId;
        return accountId;
    });
}

TTestLogin AddLoggedInAccount(TBackend& ABackend, const std::string& AAccountName,
                              const std::string& AUserName, const std::string& AEmail,
                              const std::string& APassword) {
    TTestLogin login;
    login.AccountId = AddTestAccount(ABackend, AAccountName, AUserName, AEmail, APassword, &login.UserId);
    login.Token = LoginToBackend(ABackend, AUserName, APassword);
    return login;
}

std::string LoginToBackend(const TBackend& ABackend, const std::string& AUserName,
                           const std::string& APassword) {
    const nlohmann::json body = {
        {"userNameOrEmailAddress", AUserName}, {"password", APassword}, {"client", "tests"}};
    const THttpAnswer answer =
        PostToBackend(ABackend, "/api/tokenauth/authenticate", body.dump(), "application/json");
    if (answer.Status != 200)
        return {};
    return nlohmann::json::parse(answer.Body).at("result").at("accessToken").get<std::string>();
}

THttpAnswer PostToBackend(const TBackend& ABackend, const std::string& APath, const std::string& ABody,
                          const std::string& AContentType, const std::string& ABearerToken) {
    httplib::Client client("127.0.0.1", ABackend.Port());
    httplib::Headers headers;
    if (!ABearerToken.empty())
        headers.emplace("Authorization", "Bearer " + ABearerToken);
    auto answer = client.Post(APath, headers, ABody, AContentType);
    return answer ? THttpAnswer{answer->status, answer->body} : THttpAnswer{};
}

} // namespace vardell
