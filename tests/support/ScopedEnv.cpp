#include "support/ScopedEnv.h"

#include <cstdlib>

namespace vardell {

namespace {

void SetOrRemove(const char* AName, const std::optional<std::string>& AValue) {
    if (AValue)
        ::setenv(AName, AValue->c_str(), 1);
    else
        ::unsetenv(AName);
}

} // namespace

TScopedEnv::TScopedEnv(const char* AName, const std::optional<std::string>& AValue)
    : FName(AName) {
    if (const char* old = std::getenv(AName))
        FOld = old;
    SetOrRemove(AName, AValue);
}

TScopedEnv::~TScopedEnv() {
    SetOrRemove(FName.c_str(), FOld);
}

} // namespace vardell
