#pragma once
// Where the session's bearer token may be sent, decided from the address alone, and the
// process-wide start of the HTTP library shared by every client that uses it.

#include <string>

namespace vardell {

// Whether AHost names this computer: a host in 127.0.0.0/8, "localhost" (any case) or [::1].
bool IsLoopbackHost(const std::string& AHost);

// Whether AUrl is plain http. An address without "scheme://" takes the scheme the HTTP
// library guesses for it when it sends: plain http unless the host starts with "ftp.",
// "dict.", "ldap.", "imap.", "smtp." or "pop3.".
bool IsPlainHttpUrl(const std::string& AUrl);

// Whether a bearer token may be sent to AUrl: over https to any host, over plain http only
// to this computer. An address that does not parse, an address whose host part holds
// characters no host name has (spaces, control characters, '\' or '%'), or of any other
// scheme, may carry none. Every client that sends the session's token asks this first.
bool BearerTokenMayGoTo(const std::string& AUrl);

// Runs AStart (the HTTP library's global initialisation) the first time any caller asks,
// once per process whichever library asks first, and gives its result to every caller.
int StartHttpLibraryOnce(int (*AStart)());

} // namespace vardell
