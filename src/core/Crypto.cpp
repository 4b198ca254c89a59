#include "core/Crypto.h"

#include "core/Raise.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <memory>

namespace vardell {

namespace {

const unsigned char* Bytes(std::string_view AText) noexcept {
    return reinterpret_cast<const unsigned char*>(AText.data());
}

unsigned char* Bytes(std::string& AText) noexcept {
    return reinterpret_cast<unsigned char*>(AText.data());
}

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TCipherContext NewCipherContext() {
    TCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        RaiseException("The cipher could not be created.");
    return context;
}

void CheckAesGcmInput(std::string_view AKey, std::string_view ANonce, std::string_view AText) {
    if (AKey.size() != cAesGcmKeySize || ANonce.size() != cAesGcmNonceSize ||
        AText.size() > static_cast<size_t>(INT_MAX))
        RaiseException("AES-256-GCM takes a 32-byte key, a 12-byte nonce and less than 2 GB of text.");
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

TAesGcmSealed AesGcmSeal(std::string_view AKey, std::string_view ANonce, std::string_view APlain) {
    CheckAesGcmInput(AKey, ANonce, APlain);
    TCipherContext context = NewCipherContext();
    TAesGcmSealed sealed{std::string(APlain.size(), '\0'), std::string(cAesGcmTagSize, '\0')};
    int length = 0;
    int finalLength = 0;
    // The nonce length is the cipher's default of 12 bytes.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(AKey), Bytes(ANonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), Bytes(sealed.CipherText), &length, Bytes(APlain),
                          static_cast<int>(APlain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), Bytes(sealed.CipherText) + length, &finalLength) != 1 ||
        static_cast<size_t>(length) + static_cast<size_t>(finalLength) != APlain.size() ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(cAesGcmTagSize),
                            Bytes(sealed.Tag)) != 1)
        RaiseException("The text could not be enciphered.");
    return sealed;
}

std::optional<std::string> AesGcmOpen(std::string_view AKey, std::string_view ANonce,
                                      std::string_view ACipherText, std::string_view ATag) {
    CheckAesGcmInput(AKey, ANonce, ACipherText);
    if (ATag.size() != cAesGcmTagSize)
        return std::nullopt;
    TCipherContext context = NewCipherContext();
    std::string plain(ACipherText.size(), '\0');
    std::string tag(ATag);
    int length = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(AKey), Bytes(ANonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), Bytes(plain), &length, Bytes(ACipherText),
                          static_cast<int>(ACipherText.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(cAesGcmTagSize),
                            Bytes(tag)) != 1)
        RaiseException("The text could not be deciphered.");
    int finalLength = 0;
    if (EVP_DecryptFinal_ex(context.get(), Bytes(plain) + length, &finalLength) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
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
