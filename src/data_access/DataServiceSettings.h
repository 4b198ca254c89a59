#pragma once
// The process-wide settings of the data service that the main connection and the background
// loaders share: the envelope password, the session's bearer token and the built-in address.

#include <functional>
#include <string>

namespace vardell {

// The shared envelope password. It is a setting, never built in: the owner sets it at start-up;
// until then it is taken from the environment variable VARDELL_ENVELOPE_PASSWORD. Reading it
// with neither raises EkwException "The data service's envelope password is not set.".
// It is never logged or shown.
void SetEnvelopePassword(const std::string& APassword);
std::string EnvelopePassword();

// Where every request of the data service takes its bearer token (the session's login).
// Without a source no Authorization header is sent.
void SetSessionTokenSource(std::function<std::string()> ASource);
std::string SessionAccessToken();

} // namespace vardell
