#pragma once
// Raising the wire format's failure without its class definition, for code that raises it but
// never catches it by class. Code that catches or inspects it includes "remoting/RemotingErrors.h".

#include <string>

namespace vardell {

// ERemotingFormatError with AMessage, as `throw ERemotingFormatError(AMessage)` does.
[[noreturn]] void RaiseRemotingFormatError(const std::string& AMessage);

} // namespace vardell
