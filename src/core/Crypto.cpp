#include "core/Crypto.h"

#include "core/Raise.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>

namespace vardell {

namespace {

const unsigned char* Bytes(std::string_view AText) noexcept {
    return reinterpret_cast<const unsigned char*>(AText.data());
}

unsigned char* Bytes(std::string& AText) noexcept {
    return reinterpret_cast<unsigned char*>(AText.data());
}

} // namespace

std::string RandomBytes(size_t ASize) {
    std::string bytes(ASize, '\0');
    if (ASize > static_cast<size_t>(INT_MAX) || RAND_bytes(Bytes(bytes), static_cast<int>(ASize)) != 1)
        RaiseException("The random source failed.");
    return bytes;
}

std::string Sha256(std::string_view AData) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(Bytes(AData), AData.size(), Bytes(digest));
    return digest;
}

std::string Pbkdf2Sha256(std::string_view APassword, std::string_view ASalt, int AIterations,
                         size_t AKeySize) {
    std::string key(AKeySize, '\0');
    if (APassword.size() > static_cast<size_t>(INT_MAX) || ASalt.size() > static_cast<size_t>(INT_MAX) ||
        AKeySize > static_cast<size_t>(INT_MAX) ||
        PKCS5_PBKDF2_HMAC(APassword.data(), static_cast<int>(APassword.size()), Bytes(ASalt),
                          static_cast<int>(ASalt.size()), AIterations, EVP_sha256(),
                          static_cast<int>(AKeySize), Bytes(key)) != 1)
        RaiseException("The key derivation failed.");
    return key;
}

bool SameSecret(std::string_view A, std::string_view B) noexcept {
    return A.size() == B.size() && CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

std::string HexText(std::string_view ABytes) {
    static constexpr char cDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(ABytes.size() * 2);
    for (char c : ABytes) {
        auto byte = static_cast<unsigned char>(c);
        text += cDigits[byte >> 4];
        text += cDigits[byte & 0x0F];
    }
    return text;
}

} // namespace vardell
