/*
 * Keeps the process's settings in one static object behind a mutex, so several threads may set and
 * read them. A password that was set wins over the environment variable, and an empty value in
 * either place counts as missing.
 */
#include "data_access/DataServiceSettings.h"

#include "core/Raise.h"

#include <cstdlib>
#include <mutex>

namespace vardell {

namespace {

struct TSettings {
    std::mutex Lock;
    bool PasswordSet = false;
    std::string Password;
    std::function<std::string()> TokenSource;
};

TSettings& Settings() {
    static TSettings settings;
    return settings;
}

} // namespace

void SetEnvelopePassword(const std::string& APassword) {
    TSettings& s = Settings();
    std::lock_guard guard(s.Lock);
    s.Password = APassword;
    s.PasswordSet = true;
}

std::string EnvelopePassword() {
    TSettings& s = Settings();
    {
        std::lock_guard guard(s.Lock);
        if (s.PasswordSet && !s.Password.empty())
            return s.Password;
    }
    if (const char* fromEnvironment = std::getenv("VARDELL_ENVELOPE_PASSWORD");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    RaiseException("The data service's envelope password is not set.");
}

void SetSessionTokenSource(std::function<std::string()> ASource) {
    TSettings& s = Settings();
    std::lock_guard guard(s.Lock);
    s.TokenSource = std::move(ASource);
}

std::string SessionAccessToken() {
    std::function<std::string()> source;
    {
        TSettings& s = Settings();
        std::lock_guard guard(s.Lock);
        // Copied under the lock but run after it is released: a source that itself calls into
        // these settings would otherwise block on the mutex this thread already holds.
        source = s.TokenSource;
    }
    return source ? source() : std::string();
}

} // namespace vardell
