#include "core/Debug.h"

#include <algorithm>
#include <utility>

namespace vardell {

namespace {

char LowerAscii(char AChar) {
    return (AChar >= 'A' && AChar <= 'Z') ? static_cast<char>(AChar - 'A' + 'a') : AChar;
}

} // namespace

TDebugInfo::TDebugInfo(std::vector<std::string> AParams)
    : FParams(std::move(AParams)) {}

void TDebugInfo::SetCommandLine(int argc, const char* const* argv) {
    FParams.clear();
    for (int I = 1; I < argc; ++I)
        if (argv[I] != nullptr)
            FParams.emplace_back(argv[I]);
    FDebugMode = -1;
    FDebugXml = -1;
}

bool TDebugInfo::DebugMode() const {
    if (FDebugMode < 0)
        FDebugMode = HasSwitch("debug") ? 1 : 0;
    return FDebugMode == 1;
}

bool TDebugInfo::DebugXml() const {
    if (FDebugXml < 0)
        FDebugXml = HasSwitch("debugxml") ? 1 : 0;
    return FDebugXml == 1;
}

bool TDebugInfo::HasSwitch(const std::string& AName) const {
    return std::any_of(FParams.begin(), FParams.end(), [&AName](const std::string& AParam) {
        return AParam.size() == AName.size() + 1 && (AParam[0] == '-' || AParam[0] == '/') &&
               std::equal(
                   AName.begin(), AName.end(), AParam.begin() + 1,
                   [](char ANameChar, char AParamChar) { return ANameChar == LowerAscii(AParamChar); });
    });
}

TDebugInfo& DebugInfo() {
    static TDebugInfo Instance;
    return Instance;
}

} // namespace vardell
