#include "configuration/AppConfig.h"

#include "core/Helpers.h"
#include "core/SystemUtils.h"

#include <filesystem>
#include <system_error>
#include <utility>

#ifndef VARDELL_API_SERVER_HOST
#error "The build sets VARDELL_API_SERVER_HOST"
#endif
#ifndef VARDELL_DATA_SERVER_HOST
#error "The build sets VARDELL_DATA_SERVER_HOST"
#endif

namespace vardell {

namespace {

// The running program's path with ".ini"; "vardell.ini" when the system cannot tell the path.
std::string IniFileOfExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) {
        return "vardell.ini";
    }
    std::filesystem::path ini = executable;
    ini.replace_extension(".ini");
    return ini.string();
}

} // namespace

std::string DefaultBaseAPIURL() {
    return std::string("https://") + VARDELL_API_SERVER_HOST;
}

std::string DefaultDataAbstractURL() {
    return std::string("https://") + VARDELL_DATA_SERVER_HOST + "/bin";
}

TAppConfig::TAppConfig()
    : TAppConfig(TAppConfigValues{}) {}

TAppConfig::TAppConfig(TAppConfigValues AValues)
    : FIniFilename(IniFileOfExecutable()) {
    SetValues(std::move(AValues));
}

void TAppConfig::SetValues(TAppConfigValues AValues) {
    FValues = std::move(AValues);
    FProgramVersion = FValues.ProgramVersion.empty() ? AppVersionStr() : FValues.ProgramVersion;
}

std::string TAppConfig::BaseAPIURL() const {
    return FValues.BaseAPIURL.empty() ? DefaultBaseAPIURL() : FValues.BaseAPIURL;
}

std::string TAppConfig::APIURL() const {
    return JoinUrl(BaseAPIURL(), "/api");
}

std::string TAppConfig::PrivateAPIURL() const {
    return JoinUrl(BaseAPIURL(), "/privateapi");
}

std::string TAppConfig::DataAbstractURL() const {
    return FValues.DataAbstractURL.empty() ? DefaultDataAbstractURL() : FValues.DataAbstractURL;
}

} // namespace vardell
