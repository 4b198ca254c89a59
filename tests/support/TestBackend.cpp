#include "support/TestBackend.h"

#include "server/Backend.h"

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
