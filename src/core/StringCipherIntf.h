#pragma once
// The string cipher that keeps short secrets (the remembered login password, the proxy
// password) in the settings store: a printable, self-contained enciphered text with its own
// random seed and an integrity check, so the same text gives a different result each time and
// a wrong pass phrase or a damaged text is detected.

#include <string>

namespace vardell {

class IStringCipher {
public:
    virtual ~IStringCipher() = default;

    // AText enciphered under APassPhrase.
    virtual std::string EncryptString(const std::string& AText, const std::string& APassPhrase) const = 0;
    // The plain text of AEnciphered; raises EkwException ("Decryption has failed.") when the
    // integrity check fails: a wrong pass phrase, a changed or truncated text.
    virtual std::string DecryptString(const std::string& AEnciphered,
                                      const std::string& APassPhrase) const = 0;
};

} // namespace vardell
