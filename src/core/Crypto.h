#pragma once
// The few cryptographic primitives the program uses, over OpenSSL: random bytes, SHA-256,
// PBKDF2-HMAC-SHA256 and a constant-time comparison. Every failure raises EkwException.

#include <cstddef>
#include <string>
#include <string_view>

namespace vardell {

// ASize bytes from the system's cryptographic random source.
std::string RandomBytes(size_t ASize);
// The 32-byte SHA-256 digest of AData.
std::string Sha256(std::string_view AData);
// The AKeySize-byte PBKDF2-HMAC-SHA256 of APassword with ASalt.
std::string Pbkdf2Sha256(std::string_view APassword, std::string_view ASalt, int AIterations,
                         size_t AKeySize = 32);
// Compares in time that does not depend on where the bytes differ.
bool SameSecret(std::string_view A, std::string_view B) noexcept;
// ABytes as lower-case hexadecimal text.
std::string HexText(std::string_view ABytes);

} // namespace vardell
