#pragma once
// The exceptions of the client side of the data service: a table operation that fails, the
// HTTP transport that fails, a request refused before it is sent and an exception the server
// reported in its answer.

#include "core/Exceptions.h"

#include <string>

namespace vardell {

// A failure of a table operation: a closed table, a missing field or parameter, a row not
// being edited ("Dataset not in edit or insert mode"), a bad filter text.
class EDatabaseError : public EkwException {
public:
    using EkwException::EkwException;
};

// A failure of the HTTP transport itself: no connection, an unknown host, a time-out, a TLS
// failure or an HTTP status that is not a success. Its message is curl's (or the status).
class ETransportError : public EkwException {
public:
    using EkwException::EkwException;
};

// A request refused before it is sent because the session's bearer token would cross the
// network in clear (see BearerTokenMayGoTo in core/BearerTarget.h); its message names
// the address.
class EInsecureAddressError : public EkwException {
public:
    using EkwException::EkwException;
};

// An exception the server reported in its answer; its message is the server's text.
class ERemoteServerError : public EkwException {
public:
    ERemoteServerError(std::string AClassName, const std::string& AMessage);
    const std::string& ServerClassName() const noexcept { return FClassName; }

private:
    std::string FClassName;
};

} // namespace vardell
