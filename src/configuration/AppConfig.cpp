#include "configuration/AppConfig.h"

#include "configuration/IniFile.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Logging.h"
#include "core/SystemUtils.h"
#include "core/Utf8.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <locale.h>
#include <wctype.h>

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

constexpr std::string_view cSection = "AppConfig";

// What the log shows of a secret: nothing when there is none, else the mask.
std::string_view Masked(const std::string& ASecret) {
    return ASecret.empty() ? std::string_view() : cLogMask;
}

// The text split at every one of ASeparators; empty pieces are kept.
std::vector<std::string> SplitAt(std::string_view AText, std::string_view ASeparators) {
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = AText.find_first_of(ASeparators, begin);
        pieces.emplace_back(AText.substr(begin, end - begin));
        if (end == std::string_view::npos) {
            return pieces;
        }
        begin = end + 1;
    }
}

// A link as the log may show it: the scheme, then every parameter's name with its value masked;
// only the flag's value stays readable. A text without a scheme is masked whole.
std::string MaskedLink(const std::string& AParam) {
    const std::size_t colon = AParam.find(':');
    if (colon == std::string::npos) {
        return std::string(Masked(AParam));
    }
    std::string masked = AParam.substr(0, colon + 1);
    const std::vector<std::string> pairs = SplitAt(std::string_view(AParam).substr(colon + 1), "&");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) {
            masked += '&';
        }
        const std::size_t equals = pairs[i].find('=');
        if (equals == std::string::npos) {
            masked += Masked(pairs[i]);
        } else if (pairs[i].compare(0, equals, "openTemplateAccount") == 0) {
            masked += pairs[i];
        } else {
            masked += pairs[i].substr(0, equals + 1);
            masked += Masked(pairs[i].substr(equals + 1));
        }
    }
    return masked;
}

// AText lower-cased letter by letter after Unicode's simple case mapping (through the C library's
// UTF-8 locale; only A to Z when the system has none). Bytes that are not well-formed UTF-8 stay.
std::string UnicodeLowerCase(std::string_view AText) {
    static const locale_t utf8 = [] {
        locale_t found = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return found ? found : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
    }();
    if (!utf8) {
        return LowerCase(AText);
    }
    std::string lowered;
    lowered.reserve(AText.size());
    std::size_t pos = 0;
    while (pos < AText.size()) {
        const std::optional<char32_t> code = NextUtf8CodePoint(AText, pos);
        if (!code) {
            lowered += AText[pos++];
            continue;
        }
        AppendUtf8(lowered, static_cast<char32_t>(towlower_l(static_cast<wint_t>(*code), utf8)));
    }
    return lowered;
}

// A Boolean text: true or false in any letter case, or a number, where any number but 0 is true;
// nothing for anything else.
std::optional<bool> TryStrToBool(const std::string& AText) {
    const std::string lowered = LowerCase(Trim(AText));
    if (lowered == "true") {
        return true;
    }
    if (lowered == "false") {
        return false;
    }
    try {
        return FixedStrToFloat(AText) != 0.0;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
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
    TLogMethod trace("TAppConfig.Create");
    SetValues(std::move(AValues));
    Log().Value("IniFilename", FIniFilename);
    Log().Value("ProgramVersion", FProgramVersion);
}

void TAppConfig::ReadLocalConfigFile() {
    TLogMethod trace("TAppConfig.ReadLocalConfigFile");
    Log().Value("IniFilename", FIniFilename);
    std::error_code error;
    if (!std::filesystem::is_regular_file(FIniFilename, error)) {
        throw ELocalConfigFileNotFound();
    }
    const TIniFile ini = TIniFile::Load(FIniFilename);
    TAppConfigValues values;
    values.NameSpace = ini.ReadString(cSection, "NameSpace", "");
    values.BaseAPIURL = ini.ReadString(cSection, "APIURL", "");
    values.DataAbstractURL = ini.ReadString(cSection, "DataAbstractURL", "");
    values.TenantId = ini.ReadInteger(cSection, "TenantId", 0);
    values.AccessToken = ini.ReadString(cSection, "AccessToken", "");
    const std::optional<std::string> version = ini.Find(cSection, "ProgramVersion");
    SetValues(std::move(values));
    if (version) {
        FProgramVersion = *version;
    }
    if (const auto key = ini.Find(cSection, "LoginPasswordKey")) {
        FLoginPasswordKey = *key;
    }
    if (const auto key = ini.Find(cSection, "ProxyPasswordKey")) {
        FProxyPasswordKey = *key;
    }

    Log().Value("IniNameSpace", FValues.NameSpace);
    Log().Value("IniBaseAPIURL", FValues.BaseAPIURL);
    Log().Value("IniDataAbstractURL", FValues.DataAbstractURL);
    Log().Value("IniTenantId", FValues.TenantId);
    Log().Value("IniAccessToken", Masked(FValues.AccessToken));
}

void TAppConfig::ReadAuthenticationParams(const std::string& AParam) {
    TLogMethod trace("TAppConfig.ReadAuthenticationParams");
    Log().Value("ParamString", MaskedLink(AParam));
    // A malformed link is not an error: what it gave before the problem stays.
    const std::vector<std::string> parts = SplitAt(AParam, ":");
    if (parts.size() >= 2 && parts[0] == UnicodeLowerCase(FValues.NameSpace)) {
        const std::vector<std::string> items = SplitAt(parts[1], "&=");
        if (items.size() >= 2 && items[0] == "accessToken") {
            FValues.AccessToken = items[1];
        }
        if (items.size() >= 4 && items[2] == "openTemplateAccount") {
            FOpenTemplateAccount = TryStrToBool(items[3]).value_or(FOpenTemplateAccount);
        }
    }
    Log().Value("AccessTokenParam", Masked(FValues.AccessToken));
    Log().Value("OpenTemplateAccount", FOpenTemplateAccount);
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

std::string TAppConfig::ForgotPasswordURL() const {
    return JoinUrl(FAppURL, "/account/forgot-password");
}

std::string TAppConfig::ManageUsersURL() const {
    return JoinUrl(FAppURL, "/users");
}

std::string TAppConfig::MyAccountURL() const {
    return JoinUrl(FAppURL, "/my-account");
}

} // namespace vardell
