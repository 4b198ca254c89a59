#pragma once
// Sets (or removes) an environment variable for a scope and puts the old value back.

#include <optional>
#include <string>

namespace vardell {

class TScopedEnv {
public:
    // Sets AName to AValue, or removes it when AValue holds no value.
    TScopedEnv(const char* AName, const std::optional<std::string>& AValue);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string FName;
    std::optional<std::string> FOld;
};

} // namespace vardell
