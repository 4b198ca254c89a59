#pragma once
// Failures of the data service's wire format: a message, table stream, delta or briefcase
// that cannot be decoded, and an envelope that is refused.

#include "core/Exceptions.h"

namespace vardell {

// Bytes that are not a well-formed message, table stream, delta or briefcase: truncated,
// of an unknown version, with a bad type tag or a size beyond what the bytes can hold.
class ERemotingFormatError : public EkwException {
public:
    using EkwException::EkwException;
};

// An envelope that is refused: another marker, another password, altered bytes, a message
// outside the time window or one that has been seen before.
class EEnvelopeError : public EkwException {
public:
    using EkwException::EkwException;
};

} // namespace vardell
