#pragma once
// Sets (or removes) an environment variable for a scope and puts the old value back.

#include <cstdlib>
#include <optional>
#include <string>

namespace vardell {

class TScopedEnv {
public:
    TScopedEnv(const char* AName, const std::optional<std::string>& AValue)
        : FName(AName) {
        if (const char* old = std::getenv(AName))
            FOld = old;
        if (AValue)
            ::setenv(AName, AValue->c_str(), 1);
        else
            ::unsetenv(AName);
    }
    ~TScopedEnv() {
        if (FOld)
            ::setenv(FName.c_str(), FOld->c_str(), 1);
        else
            ::unsetenv(FName.c_str());
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string FName;
    std::optional<std::string> FOld;
};

} // namespace vardell
