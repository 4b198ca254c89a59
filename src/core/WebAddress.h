#pragma once
// Which addresses the program hands to the user's browser.

#include <string>

namespace vardell {

// Whether AURL may be opened in the browser: an https address, or an http address whose host is
// this computer. Anything else (another scheme, plain http to another host, text that is no
// address) may not.
bool WebAddressMayBeOpened(const std::string& AURL);

// Raises EkwException "Only secure (https) web addresses can be opened: <AURL>" unless
// WebAddressMayBeOpened(AURL).
void CheckWebAddress(const std::string& AURL);

} // namespace vardell
