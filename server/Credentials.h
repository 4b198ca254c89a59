#pragma once
// The back end's secrets: salted password hashes (PBKDF2-HMAC-SHA256), random tokens and the
// token hashes the sessions keep instead of the tokens.

#include <cstddef>
#include <string>
#include <string_view>

namespace vardell {

inline constexpr int cPasswordIterations = 100000;
inline constexpr size_t cPasswordSaltSize = 16;

// ASize random bytes from the system's cryptographic source; raises EkwException on failure.
std::string RandomBytes(size_t ASize);
std::string HexText(std::string_view ABytes); // lower case
std::string Sha256(std::string_view AData);
// The 32-byte PBKDF2-HMAC-SHA256 of APassword with ASalt.
std::string HashPassword(std::string_view APassword, std::string_view ASalt, int AIterations);
// Compares in time that does not depend on where the bytes differ.
bool SameSecret(std::string_view A, std::string_view B) noexcept;

} // namespace vardell
