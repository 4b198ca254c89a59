#pragma once
// The back end's own exceptions: a failure of its database and a request of the data service
// that it refuses as a whole.

#include "core/Exceptions.h"

namespace vardell {

// A failure of the database, with SQLite's text (or the back end's own refusal text).
class EBackendDatabaseError : public EkwException {
public:
    using EkwException::EkwException;
};

// A request of the data service that the back end refuses as a whole (an unknown table or
// parameter, another account, a schema that is not the server's): the answer carries it as
// the server's exception.
class EDataServiceError : public EkwException {
public:
    using EkwException::EkwException;
};

} // namespace vardell
