#include "core/BearerTarget.h"

#include "core/Helpers.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string_view>

namespace vardell {

namespace {

struct TUrlParts {
    std::string Scheme; // lower case
    std::string Host;   // without brackets for an IPv6 address
};

constexpr std::string_view cSchemeSeparator = "://";

// The scheme the HTTP library gives an address without one, from its host.
std::string GuessedScheme(std::string_view AHost) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> cPrefixes = {{
        {"ftp.", "ftp"},
        {"dict.", "dict"},
        {"ldap.", "ldap"},
        {"imap.", "imap"},
        {"smtp.", "smtp"},
        {"pop3.", "pop3"},
    }};
    const std::string host = LowerCase(AHost);
    for (const auto& [prefix, scheme] : cPrefixes)
        if (host.starts_with(prefix))
            return std::string(scheme);
    return "http";
}

bool IsSchemeText(std::string_view AText) {
    if (AText.empty() || !std::isalpha(static_cast<unsigned char>(AText.front())))
        return false;
    for (const char c : AText)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

// A character that no host part of an address holds; an address with one is not trusted to
// be read the same way by every parser.
bool IsSuspectAuthorityChar(char AChar) {
    const auto c = static_cast<unsigned char>(AChar);
    return c <= 0x20 || c >= 0x7f || AChar == '\\' || AChar == '%';
}

// The scheme and host of AUrl, or false when it has no readable host.
bool SplitUrl(const std::string& AUrl, TUrlParts& AParts) {
    std::string_view rest = AUrl;
    bool guessScheme = true;
    const size_t separator = rest.find(cSchemeSeparator);
    if (separator != std::string_view::npos && IsSchemeText(rest.substr(0, separator))) {
        AParts.Scheme = LowerCase(rest.substr(0, separator));
        rest.remove_prefix(separator + cSchemeSeparator.size());
        guessScheme = false;
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    for (const char c : authority)
        if (IsSuspectAuthorityChar(c))
            return false;
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return false;
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty())
        return false;
    AParts.Host = std::string(host);
    if (guessScheme)
        AParts.Scheme = GuessedScheme(host);
    return true;
}

bool IsLoopbackIPv6(const std::string& AHost) {
    in6_addr v6{};
    return ::inet_pton(AF_INET6, AHost.c_str(), &v6) == 1 &&
           std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

} // namespace

bool IsLoopbackHost(const std::string& AHost) {
    const std::string host = LowerCase(AHost);
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return IsLoopbackIPv6(host.substr(1, host.size() - 2));
    return IsLoopbackIPv6(host);
}

bool IsPlainHttpUrl(const std::string& AUrl) {
    TUrlParts parts;
    return SplitUrl(AUrl, parts) && parts.Scheme == "http";
}

bool BearerTokenMayGoTo(const std::string& AUrl) {
    TUrlParts parts;
    if (!SplitUrl(AUrl, parts))
        return false;
    if (parts.Scheme == "https")
        return true;
    return parts.Scheme == "http" && IsLoopbackHost(parts.Host);
}

int StartHttpLibraryOnce(int (*AStart)()) {
    static std::once_flag once;
    static int result = 0;
    std::call_once(once, [AStart] { result = AStart(); });
    return result;
}

} // namespace vardell
