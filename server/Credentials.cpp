/*
 * Wraps the OpenSSL calls for random bytes, SHA-256, PBKDF2 and comparison in functions that pass
 * raw bytes in strings and keep no state between calls. A call that reports failure becomes an
 * exception.
 */
#include "server/Credentials.h"

#include "core/Exceptions.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace vardell {

std::string RandomBytes(size_t ASize) {
    std::string bytes(ASize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(ASize)) != 1)
        throw EkwException("The random source failed.");
    return bytes;
}

std::string HexText(std::string_view ABytes) {
    static constexpr char cDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(ABytes.size() * 2);
    for (char c : ABytes) {
        // The cast keeps the shift from sign-extending where char is signed: the byte 0xAF gives
        // the indexes 10 and 15, so "af".
        auto byte = static_cast<unsigned char>(c);
        text += cDigits[byte >> 4];
        text += cDigits[byte & 0x0F];
    }
    return text;
}

std::string Sha256(std::string_view AData) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(AData.data()), AData.size(),
           reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

std::string HashPassword(std::string_view APassword, std::string_view ASalt, int AIterations) {
    std::string hash(32, '\0');
    if (PKCS5_PBKDF2_HMAC(APassword.data(), static_cast<int>(APassword.size()),
                          reinterpret_cast<const unsigned char*>(ASalt.data()),
                          static_cast<int>(ASalt.size()), AIterations, EVP_sha256(),
                          static_cast<int>(hash.size()), reinterpret_cast<unsigned char*>(hash.data())) != 1)
        throw EkwException("The password hash failed.");
    return hash;
}

bool SameSecret(std::string_view A, std::string_view B) noexcept {
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
    // Its time does not depend on where the bytes differ.
    return A.size() == B.size() && CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

} // namespace vardell
