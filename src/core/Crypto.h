#pragma once
// The few cryptographic primitives the program uses, over OpenSSL: random bytes, SHA-256,
// PBKDF2-HMAC-SHA256, AES-256-GCM and a constant-time comparison. Every failure raises
// EkwException, except a GCM tag that does not match, which AesGcmOpen answers with nothing.

#include <cstddef>
#include <optional>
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
// The sizes AES-256-GCM works with here: key, nonce and authentication tag.
inline constexpr size_t cAesGcmKeySize = 32;
inline constexpr size_t cAesGcmNonceSize = 12;
inline constexpr size_t cAesGcmTagSize = 16;

struct TAesGcmSealed {
    // As long as the plain text.
    std::string CipherText;
    std::string Tag;
};

// APlain enciphered with AES-256-GCM under AKey (32 bytes) and ANonce (12 bytes; never use one
// twice under the same key), without associated data.
TAesGcmSealed AesGcmSeal(std::string_view AKey, std::string_view ANonce, std::string_view APlain);
// The plain text of ACipherText, or nothing when ATag (16 bytes) does not match: a wrong key or
// nonce, or a changed text or tag.
std::optional<std::string> AesGcmOpen(std::string_view AKey, std::string_view ANonce,
                                      std::string_view ACipherText, std::string_view ATag);

// Compares in time that does not depend on where the bytes differ.
bool SameSecret(std::string_view A, std::string_view B) noexcept;
// ABytes as lower-case hexadecimal text.
std::string HexText(std::string_view ABytes);

} // namespace vardell
