/*
 * Throws the format error where its class is fully defined.
 */
#include "remoting/RemotingErrors.h"

#include "remoting/RemotingRaise.h"

namespace vardell {

void RaiseRemotingFormatError(const std::string& AMessage) {
    throw ERemotingFormatError(AMessage);
}

} // namespace vardell
