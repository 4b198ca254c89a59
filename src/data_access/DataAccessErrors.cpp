/*
 * Throws the table operation's failure for callers that see only its declaration.
 */
#include "data_access/DataAccessErrors.h"

#include "data_access/DataAccessRaise.h"

namespace vardell {

void RaiseDatabaseError(const std::string& AMessage) {
    throw EDatabaseError(AMessage);
}

} // namespace vardell
