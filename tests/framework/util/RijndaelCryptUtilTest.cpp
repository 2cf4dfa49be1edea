// [framework][util] AES-ECB with PKCS7 and the Base64 wrapping.

#include "framework/util/RijndaelCryptUtil.h"

#include <string>

#include <gtest/gtest.h>

#include "framework/serialize/Base64.h"

using BaseFramework::Base64;
using BaseFramework::CryptError;
using BaseFramework::RijndaelCryptUtil;
using Bytes = RijndaelCryptUtil::Bytes;

namespace {

Bytes fromHex(const std::string& hex) {
    Bytes out;
    // Two digits make one byte, and an odd last digit is ignored. Writing i + 1 on the left avoids
    // the wrap-around that size() - 1 would cause for an empty text.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

const std::string kKeyA = "0123456789abcdef0123456789abcdef";
const std::string kKeyB = "fedcba9876543210fedcba9876543210";

// Restores the empty default key after each test.
class RijndaelCryptUtilTest : public ::testing::Test {
  protected:
    void TearDown() override { RijndaelCryptUtil::SetDefaultKey(""); }
};

}  // namespace

TEST_F(RijndaelCryptUtilTest, MatchesTheAes256KnownAnswer) {
    // FIPS-197 C.3; PKCS7 then adds one whole block of padding.
    Bytes key = fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    Bytes plain = fromHex("00112233445566778899aabbccddeeff");
    Bytes sealed = RijndaelCryptUtil::Encrypt(plain, key);
    // The plain text fills one block of 16 bytes exactly, so padding adds a second one. Only the
    // first block is compared with the published answer.
    ASSERT_EQ(sealed.size(), 32u);
    EXPECT_EQ(Bytes(sealed.begin(), sealed.begin() + 16), fromHex("8ea2b7ca516745bfeafc49904b496089"));
    EXPECT_EQ(RijndaelCryptUtil::Decrypt(sealed, key), plain);
}

TEST_F(RijndaelCryptUtilTest, RoundTripsOfEveryPaddingLength) {
    // The sizes sit on both sides of a block boundary. Padding always adds 1 to 16 bytes: 15 bytes
    // give 16, 16 and 17 give 32, an empty input gives 16, and 1000 give 1008.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        SCOPED_TRACE(size);
        Bytes plain(size, 0xA5);
        Bytes sealed = RijndaelCryptUtil::Encrypt(plain, kKeyA);
        EXPECT_EQ(sealed.size(), (size / 16 + 1) * 16);
        EXPECT_EQ(RijndaelCryptUtil::Decrypt(sealed, kKeyA), plain);
    }
}

TEST_F(RijndaelCryptUtilTest, TextFormIsBase64OfTheBytes) {
    std::string sealed = RijndaelCryptUtil::Encrypt(std::string_view("héllo"), kKeyA);
    // The argument type picks the overload: a string_view gives Base64 text, Bytes give raw bytes.
    // The é is two bytes in UTF-8, so six bytes are sealed. Comparing two separate encryptions
    // works because ECB uses no random start value, so equal input and key give equal output.
    EXPECT_EQ(Base64::Decode(sealed),
              RijndaelCryptUtil::Encrypt(Bytes{'h', 0xC3, 0xA9, 'l', 'l', 'o'}, kKeyA));
    EXPECT_EQ(RijndaelCryptUtil::Decrypt(std::string_view(sealed), kKeyA), "héllo");
}

TEST_F(RijndaelCryptUtilTest, EmptyKeyTextMeansTheDefaultKey) {
    RijndaelCryptUtil::SetDefaultKey(kKeyA);
    // Sealed under the key given in full, so the calls with an empty key text can match only if
    // they really use the default.
    Bytes sealed = RijndaelCryptUtil::Encrypt(Bytes{1, 2, 3}, kKeyA);
    EXPECT_EQ(RijndaelCryptUtil::Decrypt(sealed, ""), (Bytes{1, 2, 3}));
    EXPECT_EQ(RijndaelCryptUtil::Encrypt(Bytes{1, 2, 3}, ""), sealed);
}

TEST_F(RijndaelCryptUtilTest, FailuresThrowWithAClearMessage) {
    // 40 bytes are padded to 48, three whole blocks. Cutting one byte off leaves 47, which is not
    // a multiple of 16.
    Bytes sealedUnderA = RijndaelCryptUtil::Encrypt(Bytes(40, 7), kKeyA);
    struct Case {
        const char* name;
        Bytes data;
        std::string key;
        const char* message;
    };
    // A wrong key is noticed only through the padding of the last block. For some other data or
    // key the garbled block could happen to end in valid padding and pass, so changing these
    // values may break the first row.
    const Case cases[] = {
        {"wrong key", sealedUnderA, kKeyB, "Padding is invalid and cannot be removed."},
        {"no default key set", sealedUnderA, "", "Specified key is not a valid size for this algorithm."},
        {"31-byte key", sealedUnderA, kKeyA.substr(1),
         "Specified key is not a valid size for this algorithm."},
        {"cut-off data", Bytes(sealedUnderA.begin(), sealedUnderA.end() - 1), kKeyA,
         "The input data is not a complete block."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            RijndaelCryptUtil::Decrypt(c.data, c.key);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const CryptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Base64Test, TextDecryptionSkipsLineBreaksButRefusesBadBase64) {
    std::string sealed = RijndaelCryptUtil::Encrypt(std::string_view("hello bundle"), kKeyA);
    // The line break is put after the eighth character, between two groups of four.
    std::string wrapped = sealed.substr(0, 8) + "\r\n" + sealed.substr(8);
    EXPECT_EQ(RijndaelCryptUtil::Decrypt(wrapped, kKeyA), "hello bundle");
    // In turn: a length that is not a multiple of four, a character outside the alphabet, padding
    // in the middle, and too much padding. Base64 errors must arrive as CryptError, like those of
    // the cipher.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Zm=vYg==", "Z==="}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(RijndaelCryptUtil::Decrypt(std::string_view(bad), kKeyA), CryptError);
    }
}
