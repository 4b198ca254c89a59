#pragma once
// The string cipher for short secrets kept in the settings store (the remembered login password,
// the proxy password).
//
// The enciphered text is the standard Base64 (padded, no line breaks) of
//     seed (16 random bytes) | the text as UTF-16LE, enciphered (2 bytes a character) | check (16 bytes)
// enciphered with AES-256-GCM under the key PBKDF2-HMAC-SHA256 (100,000 iterations) derives from
// the pass phrase's UTF-16LE bytes and the seed; the nonce is the seed's first 12 bytes and the
// check is the GCM tag. A new seed for every text makes the same text encipher differently each
// time; the check finds a wrong pass phrase and any change to the text.

#include "core/StringCipherIntf.h"

#include <string>

namespace vardell {

// AText (UTF-8) enciphered under APassPhrase (UTF-8). Raises EkwException when either is not
// well-formed UTF-8.
std::string EncryptString(const std::string& AText, const std::string& APassPhrase);
// The plain text (UTF-8) of AEnciphered. Raises EkwException "Decryption has failed." followed by
// a carriage return when the text is not strict Base64, is too short, has been changed or was
// enciphered under another pass phrase.
std::string DecryptString(const std::string& AEnciphered, const std::string& APassPhrase);

class TStringCipher : public IStringCipher {
public:
    std::string EncryptString(const std::string& AText, const std::string& APassPhrase) const override;
    std::string DecryptString(const std::string& AEnciphered, const std::string& APassPhrase) const override;
};

} // namespace vardell
