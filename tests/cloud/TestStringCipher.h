#pragma once
// A string cipher for tests: a random seed, the text masked by a SHA-256 key stream of the pass
// phrase and the seed, and a check value over all three, as hexadecimal text. Like the
// program's cipher it gives a new text each time and fails on a wrong pass phrase or a changed
// text; it is no protection.

#include "core/Crypto.h"
#include "core/Exceptions.h"
#include "core/StringCipherIntf.h"

#include <cstddef>
#include <string>

namespace vardell {

class TTestStringCipher : public IStringCipher {
public:
    // How many times each operation ran.
    mutable int Encryptions = 0;
    mutable int Decryptions = 0;

    std::string EncryptString(const std::string& AText, const std::string& APassPhrase) const override {
        ++Encryptions;
        const std::string seed = RandomBytes(cSeedSize);
        const std::string masked = Masked(AText, APassPhrase, seed);
        return HexText(seed + masked + Check(AText, APassPhrase, seed));
    }

    std::string DecryptString(const std::string& AEnciphered, const std::string& APassPhrase) const override {
        ++Decryptions;
        const std::string bytes = FromHex(AEnciphered);
        if (bytes.size() < cSeedSize + cCheckSize)
            Fail();
        const std::string seed = bytes.substr(0, cSeedSize);
        const std::string masked = bytes.substr(cSeedSize, bytes.size() - cSeedSize - cCheckSize);
        const std::string text = Masked(masked, APassPhrase, seed);
        if (!SameSecret(bytes.substr(bytes.size() - cCheckSize), Check(text, APassPhrase, seed)))
            Fail();
        return text;
    }

private:
    static constexpr size_t cSeedSize = 16;
    static constexpr size_t cCheckSize = 16;

    [[noreturn]] static void Fail() { throw EkwException("Decryption has failed.\r"); }

    static std::string Masked(const std::string& AText, const std::string& APassPhrase,
                              const std::string& ASeed) {
        std::string result = AText;
        std::string stream;
        for (size_t i = 0; i < result.size(); ++i) {
            if (i % 32 == 0)
                stream = Sha256("stream" + APassPhrase + ASeed + std::to_string(i / 32));
            result[i] = static_cast<char>(result[i] ^ stream[i % 32]);
        }
        return result;
    }

    static std::string Check(const std::string& AText, const std::string& APassPhrase,
                             const std::string& ASeed) {
        return Sha256("check" + APassPhrase + '\0' + ASeed + AText).substr(0, cCheckSize);
    }

    static std::string FromHex(const std::string& AText) {
        const auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            return -1;
        };
        std::string bytes;
        if (AText.size() % 2 != 0)
            Fail();
        for (size_t i = 0; i < AText.size(); i += 2) {
            const int high = digit(AText[i]);
            const int low = digit(AText[i + 1]);
            if (high < 0 || low < 0)
                Fail();
            bytes += static_cast<char>(high * 16 + low);
        }
        return bytes;
    }
};

} // namespace vardell
