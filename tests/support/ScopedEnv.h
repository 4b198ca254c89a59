#pragma once
// Sets (or removes) an environment variable for a scope and puts the old value back. The time
// zone is read again on both changes, so "TZ" takes effect at once.

#include <optional>
#include <string>

namespace vardell {

class TScopedEnv {
public:
    // Sets AName to AValue, or removes it when AValue holds no value.
    TScopedEnv(const char* AName, const std::optional<std::string>& AValue);
    // The same with a C string; nullptr removes the variable.
    TScopedEnv(const char* AName, const char* AValue);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string FName;
    std::optional<std::string> FOld;
};

} // namespace vardell
