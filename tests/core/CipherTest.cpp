// The string cipher for remembered passwords, and the AES-256-GCM pair under it.

#include "core/Cipher.h"
#include "core/Crypto.h"
#include "core/RaisedMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vardell {
namespace {

constexpr const char* cLoginKey = "a-login-pass-phrase-of-34-letters!";
constexpr const char* cFailed = "Decryption has failed.\r";

std::string FromHex(std::string_view AText) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < AText.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(AText.substr(i, 2)), nullptr, 16));
    return bytes;
}

// The count of bytes a padded Base64 text stands for.
std::size_t DecodedSize(const std::string& AText) {
    std::size_t padding = 0;
    while (padding < AText.size() && AText[AText.size() - 1 - padding] == '=')
        ++padding;
    return AText.size() / 4 * 3 - padding;
}

TEST(AesGcm, SealsTheStandardTestVectorAndOpensIt) {
    // The published AES-256 GCM test vector without associated data.
    const std::string key = FromHex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const std::string nonce = FromHex("cafebabefacedbaddecaf888");
    const std::string plain = FromHex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                                      "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
    const TAesGcmSealed sealed = AesGcmSeal(key, nonce, plain);
    EXPECT_EQ(HexText(sealed.CipherText), "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                                          "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad");
    EXPECT_EQ(HexText(sealed.Tag), "b094dac5d93471bdec1a502270e3cc6c");
    EXPECT_EQ(AesGcmOpen(key, nonce, sealed.CipherText, sealed.Tag), plain);
}

TEST(AesGcm, OpensNothingWhenAnyInputDiffers) {
    const std::string key(32, 'k');
    const std::string nonce(12, 'n');
    const TAesGcmSealed sealed = AesGcmSeal(key, nonce, "remembered password");
    ASSERT_EQ(AesGcmOpen(key, nonce, sealed.CipherText, sealed.Tag), "remembered password");
    auto flipped = [](std::string AText, std::size_t AIndex) {
        AText[AIndex] = static_cast<char>(AText[AIndex] ^ 0x01);
        return AText;
    };
    EXPECT_EQ(AesGcmOpen(flipped(key, 31), nonce, sealed.CipherText, sealed.Tag), std::nullopt);
    EXPECT_EQ(AesGcmOpen(key, flipped(nonce, 0), sealed.CipherText, sealed.Tag), std::nullopt);
    EXPECT_EQ(AesGcmOpen(key, nonce, flipped(sealed.CipherText, 5), sealed.Tag), std::nullopt);
    EXPECT_EQ(AesGcmOpen(key, nonce, sealed.CipherText, flipped(sealed.Tag, 15)), std::nullopt);
    EXPECT_EQ(AesGcmOpen(key, nonce, sealed.CipherText.substr(1), sealed.Tag), std::nullopt);
    EXPECT_EQ(AesGcmOpen(key, nonce, sealed.CipherText, sealed.Tag.substr(0, 15)), std::nullopt);
}

TEST(AesGcm, RefusesKeysAndNoncesOfAnotherSize) {
    EXPECT_THROW(AesGcmSeal(std::string(16, 'k'), std::string(12, 'n'), "x"), EkwException);
    EXPECT_THROW(AesGcmSeal(std::string(32, 'k'), std::string(16, 'n'), "x"), EkwException);
    EXPECT_THROW(AesGcmOpen(std::string(31, 'k'), std::string(12, 'n'), "x", std::string(16, 't')),
                 EkwException);
}

TEST(StringCipher, EncipheringTwiceGivesTwoTextsThatBothDecipher) {
    const std::string first = EncryptString("secret", cLoginKey);
    const std::string second = EncryptString("secret", cLoginKey);
    EXPECT_NE(first, second);
    EXPECT_EQ(DecryptString(first, cLoginKey), "secret");
    EXPECT_EQ(DecryptString(second, cLoginKey), "secret");
    // Seed, two bytes a character, check.
    EXPECT_EQ(DecodedSize(first), 16u + 2 * 6 + 16);
}

TEST(StringCipher, AnEmptyTextIsSeedAndCheckOnly) {
    const std::string enciphered = EncryptString("", cLoginKey);
    EXPECT_EQ(enciphered.size(), 44u); // 32 bytes
    EXPECT_EQ(DecodedSize(enciphered), 32u);
    EXPECT_EQ(DecryptString(enciphered, cLoginKey), "");
}

TEST(StringCipher, TextOutsideAsciiKeepsItsCharactersAsUtf16) {
    struct TCase {
        const char* Text;
        std::size_t Utf16Units;
    };
    const TCase cases[] = {
        {"Größe", 5},
        {"\xF0\x9F\x9A\xBF shower", 9}, // a character beyond the basic plane takes two units
        {"\xE6\xB5\xB4\xE5\xAE\xA4", 2},
        {"tab\tand\rcr", 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string enciphered = EncryptString(c.Text, "Pass phrase \xC3\xB1");
        EXPECT_EQ(DecodedSize(enciphered), 32 + 2 * c.Utf16Units);
        EXPECT_EQ(DecryptString(enciphered, "Pass phrase \xC3\xB1"), c.Text);
    }
}

TEST(StringCipher, DeciphersTheLayoutAsAnotherImplementationWritesIt) {
    // Written from the layout alone: the seed 00 01 .. 0f, the key PBKDF2-HMAC-SHA256 (100,000
    // rounds) of the pass phrase's UTF-16LE bytes, the nonce the seed's first 12 bytes.
    const char* passPhrase = "Pass phrase \xC3\xB1";
    EXPECT_EQ(
        DecryptString("AAECAwQFBgcICQoLDA0OD9UsV1nJYCHP3gmerETW4YxgSMAgxh7qqpR84cmVqJ24wh+xdR3Oi+nIyinL",
                      passPhrase),
        "Gr\xC3\xB6\xC3\x9F"
        "e \xF0\x9F\x9A\xBF glass");
    EXPECT_EQ(DecryptString("AAECAwQFBgcICQoLDA0OD75laPPLtkbxyCmEuks72eU=", passPhrase), "");
    // Sealed properly, but not UTF-16 text: a lone surrogate, an odd count of bytes.
    EXPECT_EQ(Message([&] { DecryptString("AAECAwQFBgcICQoLDA0OD5L0ZFm0yHrTdUsrTSvGNGU5lSBW", passPhrase); }),
              cFailed);
    EXPECT_EQ(Message([&] { DecryptString("AAECAwQFBgcICQoLDA0OD/NORm2RCeakYzgfgyHPDbAgI/o=", passPhrase); }),
              cFailed);
}

TEST(StringCipher, APassPhraseOneCharacterOffFails) {
    const std::string enciphered = EncryptString("secret", cLoginKey);
    for (const char* other :
         {"a-login-pass-phrase-of-34-letters?", "A-login-pass-phrase-of-34-letters!",
          "a-login-pass-phrase-of-34-letters", "a-login-pass-phrase-of-34-letters!!", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(Message([&] { DecryptString(enciphered, other); }), cFailed);
    }
}

TEST(StringCipher, AnyOneChangedCharacterOfTheTextFails) {
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // One character: 34 bytes, so the text ends in "==" after a digit with four unused bits.
    const std::string enciphered = EncryptString("x", cLoginKey);
    ASSERT_TRUE(enciphered.ends_with("=="));
    for (std::size_t i = 0; i < enciphered.size(); ++i) {
        SCOPED_TRACE(i);
        std::string changed = enciphered;
        // The digit whose lowest bit differs, so that a change to bits no byte uses is caught too.
        const std::size_t value = digits.find(changed[i]);
        changed[i] = value == std::string_view::npos ? 'A' : digits[value ^ 1];
        EXPECT_EQ(Message([&] { DecryptString(changed, cLoginKey); }), cFailed);
    }
}

TEST(StringCipher, TextsThatAreNotStrictBase64OfEnoughBytesFail) {
    const std::string enciphered = EncryptString("x", cLoginKey);
    const std::string withoutPadding = enciphered.substr(0, enciphered.size() - 2);
    const std::string cases[] = {
        "",
        enciphered.substr(0, enciphered.size() - 4), // a group short
        enciphered.substr(0, enciphered.size() - 1),
        withoutPadding,
        enciphered + "\n",
        enciphered.substr(0, 8) + " " + enciphered.substr(8),
        enciphered.substr(0, 8) + "\r\n" + enciphered.substr(8),
        enciphered + "AAAA",
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHg==", // 31 bytes
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=", // 32 bytes that are no encipherment
        "not base64 at all",
        "AAECAwQFBgcICQoLDA0OD9UsV1nJYCHP3gmerETW4YxgSMAgxh7qqpR84cmVqJ24wh-xdR3Oi-nIyinL", // URL alphabet
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Message([&] { DecryptString(text, cLoginKey); }), cFailed);
    }
    EXPECT_EQ(DecryptString(enciphered, cLoginKey), "x");
}

TEST(StringCipher, TextThatIsNotUtf8IsRefused) {
    for (const char* text : {"\xC3", "ab\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        EXPECT_THROW(EncryptString(text, cLoginKey), EkwException);
        EXPECT_THROW(EncryptString("secret", text), EkwException);
    }
}

TEST(StringCipher, TheCipherObjectGoesThroughTheSameRoutines) {
    const TStringCipher cipher;
    const IStringCipher& intf = cipher;
    const std::string enciphered = intf.EncryptString("proxy-pw", "fifteen-letters");
    EXPECT_EQ(DecryptString(enciphered, "fifteen-letters"), "proxy-pw");
    EXPECT_EQ(intf.DecryptString(EncryptString("proxy-pw", "fifteen-letters"), "fifteen-letters"),
              "proxy-pw");
    EXPECT_EQ(Message([&] { intf.DecryptString(enciphered, "fifteen-letterz"); }), cFailed);
}

} // namespace
} // namespace vardell
