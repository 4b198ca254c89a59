#include "core/Crypto.h"

#include <gtest/gtest.h>

namespace vardell {
namespace {

TEST(Crypto, Sha256AndHexTextGiveTheStandardDigest) {
    EXPECT_EQ(HexText(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(HexText(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Crypto, Pbkdf2Sha256GivesTheKnownKeys) {
    struct TCase {
        int Iterations;
        const char* Key;
    };
    const TCase cases[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Iterations);
        EXPECT_EQ(HexText(Pbkdf2Sha256("password", "salt", test.Iterations)), test.Key);
    }
    EXPECT_EQ(Pbkdf2Sha256("password", "salt", 1, 16).size(), 16u);
}

TEST(Crypto, RandomBytesAreFreshEachTime) {
    const std::string first = RandomBytes(32);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, RandomBytes(32));
    EXPECT_TRUE(RandomBytes(0).empty());
}

TEST(Crypto, SameSecretComparesWholeValues) {
    EXPECT_TRUE(SameSecret("token", "token"));
    EXPECT_FALSE(SameSecret("token", "tokeN"));
    EXPECT_FALSE(SameSecret("token", "token2"));
    EXPECT_TRUE(SameSecret("", ""));
}

} // namespace
} // namespace vardell
