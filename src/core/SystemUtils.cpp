#include "core/SystemUtils.h"

#include "core/Helpers.h"
#include "core/Raise.h"

#include <cxxabi.h>
#include <openssl/err.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VARDELL_PROGRAM_VERSION
#define VARDELL_PROGRAM_VERSION "0.0.0.0"
#endif

namespace vardell {

namespace {

std::string SystemErrorText(int AErrorCode) {
    return "System Error.  Code: " + std::to_string(AErrorCode) + ".\r" +
           std::system_category().message(AErrorCode);
}

// The offset of local time from UTC now, in seconds east of UTC.
std::optional<long> CurrentUtcOffset() {
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    if (Now == static_cast<std::time_t>(-1) || localtime_r(&Now, &Local) == nullptr)
        return std::nullopt;
    return Local.tm_gmtoff;
}

long CurrentUtcOffsetOrThrow() {
    errno = 0;
    const std::optional<long> Offset = CurrentUtcOffset();
    if (!Offset)
        RaiseException(SystemErrorText(errno != 0 ? errno : EINVAL));
    return *Offset;
}

// An integer as a version part; -1 for anything else.
int VersionPart(std::string_view AText) {
    return TryStrToInt(AText).value_or(-1);
}

} // namespace

std::string TempFolder() {
    const char* Dir = std::getenv("TMPDIR");
    std::string Result = (Dir != nullptr && *Dir != '\0') ? Dir : "/tmp";
    if (Result.back() != '/')
        Result += '/';
    return Result;
}

std::string TempFileName(const std::string& APrefix, const std::string& AMiddle,
                         const std::string& AExtension) {
    const std::string Folder = TempFolder();
    // A clash with an existing name needs a repeated random GUID; a few attempts are plenty.
    constexpr int kAttempts = 8;
    for (int Attempt = 0; Attempt < kAttempts; ++Attempt) {
        const std::string Path = Folder + APrefix + NewGuidStr() + AMiddle + AExtension;
        const int Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Fd >= 0) {
            ::close(Fd);
            return Path;
        }
        if (errno != EEXIST)
            RaiseException("Cannot create the temporary file \"" + Path +
                           "\": " + std::system_category().message(errno));
    }
    RaiseException("Cannot create a temporary file in \"" + Folder + "\": every name tried exists");
}

void ForcePrivateFolders(const std::string& AFolder, const std::string& AWhat) {
    struct stat info {};
    if (AFolder.empty())
        return;
    if (::stat(AFolder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            RaiseException(AWhat + " '" + AFolder + "' is not a folder.");
        return;
    }
    const size_t slash = AFolder.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        ForcePrivateFolders(AFolder.substr(0, slash), AWhat);
    if (::mkdir(AFolder.c_str(), 0700) != 0) {
        const int error = errno;
        if (error == EEXIST && ::stat(AFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return; // made meanwhile by someone else
        RaiseException(AWhat + " '" + AFolder +
                       "' cannot be created: " + std::system_category().message(error));
    }
    // The mode asked of mkdir passes through the umask; make it exactly the user's.
    ::chmod(AFolder.c_str(), 0700);
}

std::string NewGuidStr() {
    std::array<unsigned char, 16> Bytes{};
    if (RAND_bytes(Bytes.data(), static_cast<int>(Bytes.size())) != 1) {
        char Reason[256] = "unknown error";
        if (const unsigned long Code = ERR_get_error(); Code != 0)
            ERR_error_string_n(Code, Reason, sizeof Reason);
        RaiseException(std::string("Cannot create a GUID: ") + Reason);
    }
    // RFC 4122 version 4 (random) and the variant bits 10xx.
    Bytes[6] = static_cast<unsigned char>((Bytes[6] & 0x0F) | 0x40);
    Bytes[8] = static_cast<unsigned char>((Bytes[8] & 0x3F) | 0x80);

    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string Result = "{";
    for (std::size_t I = 0; I < Bytes.size(); ++I) {
        if (I == 4 || I == 6 || I == 8 || I == 10)
            Result += '-';
        Result += kHex[Bytes[I] >> 4];
        Result += kHex[Bytes[I] & 0x0F];
    }
    Result += '}';
    return Result;
}

std::string LocalComputerName() {
    std::array<char, 260> Buffer{};
    if (::gethostname(Buffer.data(), Buffer.size() - 1) != 0)
        return {};
    Buffer.back() = '\0';
    return Buffer.data();
}

int LocalTimeZoneBias() {
    const std::optional<long> Offset = CurrentUtcOffset();
    return Offset ? static_cast<int>(*Offset / 60) : 0;
}

std::chrono::local_seconds UtcToLocal(std::chrono::sys_seconds ADateTime) {
    const long Minutes = CurrentUtcOffsetOrThrow() / 60;
    return std::chrono::local_seconds(ADateTime.time_since_epoch() + std::chrono::minutes(Minutes));
}

std::chrono::sys_seconds LocalToUtc(std::chrono::local_seconds ADateTime) {
    const long Minutes = CurrentUtcOffsetOrThrow() / 60;
    return std::chrono::sys_seconds(ADateTime.time_since_epoch() - std::chrono::minutes(Minutes));
}

bool ParseVersionNumbers(const std::string& AVersion, int& AMajor, int& AMinor, int& ARelease, int& ABuild) {
    AMajor = AMinor = ARelease = ABuild = -1;
    char Separator = '.';
    if (AVersion.find('.') == std::string::npos) {
        if (AVersion.find(',') == std::string::npos)
            return false;
        Separator = ',';
    }
    std::string_view Rest = AVersion;
    std::size_t At = Rest.find(Separator);
    AMajor = VersionPart(Rest.substr(0, At));
    Rest.remove_prefix(At + 1);
    for (int* Part : {&AMinor, &ARelease}) {
        At = Rest.find(Separator);
        if (At == std::string_view::npos)
            continue;
        *Part = VersionPart(Rest.substr(0, At));
        Rest.remove_prefix(At + 1);
    }
    ABuild = VersionPart(Rest);
    return true;
}

std::string FileVersionStr(const std::string& AVersion, bool AWithBuild) {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    if (!ParseVersionNumbers(AVersion, Major, Minor, Release, Build))
        return {};
    std::string Result = std::to_string(Major) + '.' + std::to_string(Minor) + '.' + std::to_string(Release);
    if (AWithBuild)
        Result += '.' + std::to_string(Build);
    return Result;
}

std::string AppVersionStr() {
    return VARDELL_PROGRAM_VERSION;
}

std::string TypeDisplayName(const char* AMangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(AMangled, nullptr, nullptr, &status);
    std::string result =
        (status == 0 && demangled != nullptr) ? std::string(demangled) : std::string(AMangled);
    std::free(demangled);
    return result;
}

} // namespace vardell
