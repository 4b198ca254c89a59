#include "core/WebAddress.h"

#include "core/BearerTarget.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <string_view>

namespace vardell {

namespace {

// The host of "scheme://host[:port][/...]"; "" when AURL does not have that form after the
// scheme's "://".
std::string HostAfterScheme(std::string_view ARest) {
    const size_t end = ARest.find_first_of("/?#");
    std::string_view authority = ARest.substr(0, end);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : std::string(authority.substr(0, close + 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}

} // namespace

bool WebAddressMayBeOpened(const std::string& AURL) {
    const std::string lower = LowerCase(AURL);
    // Blanks and control characters never stand in an address the program opens.
    for (const char c : AURL)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f')
            return false;
    if (lower.starts_with("https://"))
        return !HostAfterScheme(std::string_view(AURL).substr(8)).empty();
    if (lower.starts_with("http://"))
        return IsLoopbackHost(HostAfterScheme(std::string_view(AURL).substr(7)));
    return false;
}

void CheckWebAddress(const std::string& AURL) {
    if (!WebAddressMayBeOpened(AURL))
        throw EkwException("Only secure (https) web addresses can be opened: " + AURL);
}

} // namespace vardell
