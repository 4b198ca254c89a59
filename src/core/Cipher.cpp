#include "core/Cipher.h"

#include "core/Utf8.h"

#include "core/Crypto.h"
#include "core/Exceptions.h"

#include <openssl/crypto.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace vardell {

namespace {

constexpr std::size_t cSeedSize = 16;
constexpr std::size_t cCheckSize = cAesGcmTagSize;
constexpr int cKeyIterations = 100000;

constexpr char cBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void DecryptionFailed() {
    throw EkwException("Decryption has failed.\r");
}

// Wipes the secret text it holds when it goes.
class TSecretText {
public:
    TSecretText() = default;
    explicit TSecretText(std::string AText)
        : FText(std::move(AText)) {}
    ~TSecretText() { OPENSSL_cleanse(FText.data(), FText.size()); }
    TSecretText(const TSecretText&) = delete;
    TSecretText& operator=(const TSecretText&) = delete;

    std::string& Text() noexcept { return FText; }
    const std::string& Text() const noexcept { return FText; }

private:
    std::string FText;
};

// The UTF-16LE bytes of AText, or nothing when AText is not well-formed UTF-8 (a truncated or
// overlong sequence, a surrogate, a code point above U+10FFFF).
std::optional<std::string> Utf8ToUtf16LE(std::string_view AText) {
    std::string units;
    units.reserve(AText.size() * 2);
    const auto put = [&](char32_t AUnit) {
        units += static_cast<char>(AUnit & 0xFF);
        units += static_cast<char>(AUnit >> 8);
    };
    std::size_t pos = 0;
    while (pos < AText.size()) {
        const std::optional<char32_t> next = NextUtf8CodePoint(AText, pos);
        if (!next)
            return std::nullopt;
        char32_t code = *next;
        if (code >= 0x10000) {
            code -= 0x10000;
            put(0xD800 + (code >> 10));
            put(0xDC00 + (code & 0x3FF));
        } else {
            put(code);
        }
    }
    return units;
}

// The UTF-8 text of UTF-16LE bytes, or nothing for an odd count of bytes or an unpaired
// surrogate.
std::optional<std::string> Utf16LEToUtf8(std::string_view AUnits) {
    if (AUnits.size() % 2 != 0)
        return std::nullopt;
    std::string text;
    text.reserve(AUnits.size());
    const auto unitAt = [&](std::size_t AIndex) {
        return static_cast<char32_t>(static_cast<unsigned char>(AUnits[AIndex]) |
                                     (static_cast<unsigned char>(AUnits[AIndex + 1]) << 8));
    };
    for (std::size_t pos = 0; pos < AUnits.size(); pos += 2) {
        char32_t code = unitAt(pos);
        if (code >= 0xDC00 && code <= 0xDFFF)
            return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (pos + 2 >= AUnits.size())
                return std::nullopt;
            const char32_t low = unitAt(pos + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            pos += 2;
        }
        AppendUtf8(text, code);
    }
    return text;
}

std::string EncodeBase64(std::string_view ABytes) {
    std::string text;
    text.reserve((ABytes.size() + 2) / 3 * 4);
    std::size_t pos = 0;
    for (; pos + 3 <= ABytes.size(); pos += 3) {
        const auto triple = static_cast<std::uint32_t>(static_cast<unsigned char>(ABytes[pos]) << 16 |
                                                       static_cast<unsigned char>(ABytes[pos + 1]) << 8 |
                                                       static_cast<unsigned char>(ABytes[pos + 2]));
        text += cBase64Digits[(triple >> 18) & 0x3F];
        text += cBase64Digits[(triple >> 12) & 0x3F];
        text += cBase64Digits[(triple >> 6) & 0x3F];
        text += cBase64Digits[triple & 0x3F];
    }
    const std::size_t rest = ABytes.size() - pos;
    if (rest > 0) {
        std::uint32_t triple = static_cast<std::uint32_t>(static_cast<unsigned char>(ABytes[pos]) << 16);
        if (rest == 2)
            triple |= static_cast<std::uint32_t>(static_cast<unsigned char>(ABytes[pos + 1]) << 8);
        text += cBase64Digits[(triple >> 18) & 0x3F];
        text += cBase64Digits[(triple >> 12) & 0x3F];
        text += rest == 2 ? cBase64Digits[(triple >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

// The bytes of strict Base64 text: the standard alphabet, whole groups of four, padding only at
// the end and the unused bits of the last digit zero, so that every text has exactly one form.
// Nothing for any other text.
std::optional<std::string> DecodeBase64Strictly(std::string_view AText) {
    static const std::array<int, 256> values = [] {
        std::array<int, 256> table{};
        table.fill(-1);
        for (int i = 0; i < 64; ++i)
            table[static_cast<unsigned char>(cBase64Digits[i])] = i;
        return table;
    }();
    if (AText.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!AText.empty() && AText.back() == '=')
        padding = AText[AText.size() - 2] == '=' ? 2 : 1;
    std::string bytes;
    bytes.reserve(AText.size() / 4 * 3);
    for (std::size_t pos = 0; pos < AText.size(); pos += 4) {
        const bool last = pos + 4 == AText.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            int value = 0;
            if (i < digits) {
                value = values[static_cast<unsigned char>(AText[pos + i])];
                if (value < 0)
                    return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes += static_cast<char>((group >> 16) & 0xFF);
        if (digits >= 3)
            bytes += static_cast<char>((group >> 8) & 0xFF);
        if (digits == 4)
            bytes += static_cast<char>(group & 0xFF);
        // Bits below the last byte must be zero.
        if ((digits == 2 && (group & 0xFFFF) != 0) || (digits == 3 && (group & 0xFF) != 0))
            return std::nullopt;
    }
    return bytes;
}

// The key for one seed: PBKDF2-HMAC-SHA256 of the pass phrase's UTF-16LE bytes.
TSecretText DeriveKey(const std::string& APassPhrase, std::string_view ASeed) {
    std::optional<std::string> passPhrase = Utf8ToUtf16LE(APassPhrase);
    if (!passPhrase)
        throw EkwException("The pass phrase is not valid UTF-8 text.");
    const TSecretText units(std::move(*passPhrase));
    return TSecretText(Pbkdf2Sha256(units.Text(), ASeed, cKeyIterations, cAesGcmKeySize));
}

} // namespace

std::string EncryptString(const std::string& AText, const std::string& APassPhrase) {
    std::optional<std::string> units = Utf8ToUtf16LE(AText);
    if (!units)
        throw EkwException("The text to encipher is not valid UTF-8 text.");
    TSecretText plain(std::move(*units));
    const std::string seed = RandomBytes(cSeedSize);
    TSecretText key = DeriveKey(APassPhrase, seed);
    const TAesGcmSealed sealed =
        AesGcmSeal(key.Text(), std::string_view(seed).substr(0, cAesGcmNonceSize), plain.Text());
    return EncodeBase64(seed + sealed.CipherText + sealed.Tag);
}

std::string DecryptString(const std::string& AEnciphered, const std::string& APassPhrase) {
    const std::optional<std::string> bytes = DecodeBase64Strictly(AEnciphered);
    if (!bytes || bytes->size() < cSeedSize + cCheckSize || (bytes->size() - cSeedSize - cCheckSize) % 2 != 0)
        DecryptionFailed();
    const std::string_view all(*bytes);
    const std::string_view seed = all.substr(0, cSeedSize);
    const std::string_view data = all.substr(cSeedSize, all.size() - cSeedSize - cCheckSize);
    const std::string_view check = all.substr(all.size() - cCheckSize);
    TSecretText key = DeriveKey(APassPhrase, seed);
    std::optional<std::string> units = AesGcmOpen(key.Text(), seed.substr(0, cAesGcmNonceSize), data, check);
    if (!units)
        DecryptionFailed();
    const TSecretText plain(std::move(*units));
    std::optional<std::string> text = Utf16LEToUtf8(plain.Text());
    if (!text)
        DecryptionFailed();
    return std::move(*text);
}

std::string TStringCipher::EncryptString(const std::string& AText, const std::string& APassPhrase) const {
    return vardell::EncryptString(AText, APassPhrase);
}

std::string TStringCipher::DecryptString(const std::string& AEnciphered,
                                         const std::string& APassPhrase) const {
    return vardell::DecryptString(AEnciphered, APassPhrase);
}

} // namespace vardell
