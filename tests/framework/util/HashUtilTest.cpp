// [framework][util] digests against known values.

#include "framework/util/HashUtil.h"

#include <gtest/gtest.h>

using BaseFramework::HashUtil;

TEST(HashUtilTest, StandardDigestsInUpperCaseHex) {
    struct Case {
        const char* text;
        const char* md5;
        const char* sha1;
    };
    // MD5 gives 16 bytes and SHA-1 gives 20, so the texts have 32 and 40 digits. The comparison is
    // exact, so lower-case digits would fail. The last row hashes the UTF-8 bytes of the text.
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"中文 text", "1668788D4317334950E6C04F0D24B6B9", "8196853FAFADD15EAF63573B71D38BB2F9F9C3A8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HashUtil::GetMD5Hash(c.text), c.md5);
        EXPECT_EQ(HashUtil::GetSHA1Hash(c.text), c.sha1);
    }
}

TEST(HashUtilTest, EmbeddedZeroBytesAreHashed) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of three bytes. A plain C string would end at the zero
    // byte and make both inputs the same.
    EXPECT_NE(HashUtil::GetMD5Hash("a\0b"sv), HashUtil::GetMD5Hash("a"sv));
}
