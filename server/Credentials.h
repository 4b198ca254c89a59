#pragma once
// The back end's secrets: salted password hashes (PBKDF2-HMAC-SHA256), random tokens and the
// token hashes the sessions keep instead of the tokens.

#include "core/Crypto.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vardell {

inline constexpr int cPasswordIterations = 100000;
inline constexpr size_t cPasswordSaltSize = 16;

// The 32-byte PBKDF2-HMAC-SHA256 of APassword with ASalt.
inline std::string HashPassword(std::string_view APassword, std::string_view ASalt, int AIterations) {
    return Pbkdf2Sha256(APassword, ASalt, AIterations);
}

} // namespace vardell
