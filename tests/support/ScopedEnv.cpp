/*
 * Changes one environment variable on construction and restores it on destruction; nested scopes
 * for the same name must end in reverse order.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <ctime>

namespace vardell {

namespace {

void SetOrRemove(const char* AName, const std::optional<std::string>& AValue) {
    if (AValue)
        ::setenv(AName, AValue->c_str(), 1);
    else
        ::unsetenv(AName);
    ::tzset();
}

} // namespace

TScopedEnv::TScopedEnv(const char* AName, const std::optional<std::string>& AValue)
    : FName(AName) {
    // Copied before setenv can overwrite it. FOld stays empty for an unset variable, which the
    // destructor then removes.
    if (const char* old = std::getenv(AName))
        FOld = old;
    SetOrRemove(AName, AValue);
}

TScopedEnv::TScopedEnv(const char* AName, const char* AValue)
    : TScopedEnv(AName, AValue != nullptr ? std::optional<std::string>(AValue) : std::nullopt) {}

TScopedEnv::~TScopedEnv() {
    SetOrRemove(FName.c_str(), FOld);
}

} // namespace vardell
