#pragma once
// Logs a user in through the back end's login route, as the REST client will.

#include "server/Backend.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vardell {

// The access token of AUserName's session, or "" when the login was refused.
inline std::string LoginToBackend(const TBackend& ABackend, const std::string& AUserName,
                                  const std::string& APassword) {
    httplib::Client client("127.0.0.1", ABackend.Port());
    const nlohmann::json body = {
        {"userNameOrEmailAddress", AUserName}, {"password", APassword}, {"client", "tests"}};
    auto answer = client.Post("/api/tokenauth/authenticate", body.dump(), "application/json");
    if (!answer || answer->status != 200)
        return {};
    return nlohmann::json::parse(answer->body).at("result").at("accessToken").get<std::string>();
}

} // namespace vardell
