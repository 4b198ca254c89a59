#pragma once
// Raising a table operation's failure without its class definition, for code that raises it
// but never catches it by class. Code that catches or inspects it includes
// "data_access/DataAccessErrors.h".

#include <string>

namespace vardell {

// EDatabaseError with AMessage, as `throw EDatabaseError(AMessage)` does.
[[noreturn]] void RaiseDatabaseError(const std::string& AMessage);

} // namespace vardell
