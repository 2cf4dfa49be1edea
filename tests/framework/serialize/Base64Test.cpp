/*
 * Checks Base64 encoding and strict decoding. Known pairs and round trips cover valid input, then
 * a table of malformed texts must each raise a SerializationError whose message names the fault
 * and, for a bad character or pad, its position.
 */
#include "framework/serialize/Base64.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/serialize/SerializationError.h"

using BaseFramework::Base64;
using BaseFramework::SerializationError;
using ::testing::HasSubstr;

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, StandardVectorsBothWays) {
    // RFC 4648, section 10.
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Lengths 0 to 6 cover each remainder modulo 3: one byte left over gives "==", two give "=",
    // none gives no padding.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain));
    }
}

TEST(Base64, EveryByteValueAndTheHighAlphabetRoundTrip) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // These lengths leave remainders 2, 0 and 1, so long inputs also end in each padding form.
    for (size_t length : {254u, 255u, 256u}) {
        std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
    }
    // The 24 bits split into the six-bit values 62, 63, 62, 63, the last two letters of the
    // alphabet.
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xfb, 0xff, 0xbf}), "+/+/");
}

TEST(Base64, StrictDecodingRefusesWhatItWouldOtherwiseSkip) {
    struct Case {
        const char* name;
        // A std::string, because one case contains a NUL byte at which a plain C string would end.
        std::string text;
        const char* error;
    };
    // The length is judged before the characters: the line-break text has 10 of them and fails on
    // length, while " Zm9" has 4 and gets as far as the blank. In "Zh==" the h is 33, or 100001,
    // and its low four bits belong to no byte, so they must be zero.
    for (const Case& c : {
             Case{"length not a multiple of four", "Zm9", "not a multiple of 4"},
             Case{"line break", "Zm9v\r\nZg==", "not a multiple of 4"},
             Case{"blank inside", " Zm9", "invalid character at position 0"},
             Case{"newline inside a quad", "Zm9\n", "invalid character at position 3"},
             Case{"URL-safe alphabet", "-_-_", "invalid character at position 0"},
             Case{"non-ASCII byte", "Zm\xc3\xa9", "invalid character at position 2"},
             Case{"NUL byte", std::string("Zm9\0", 4), "invalid character at position 3"},
             Case{"three pads", "Z===", "misplaced padding at position 1"},
             Case{"only pads", "====", "misplaced padding at position 0"},
             Case{"pad before data", "Zg=a", "misplaced padding at position 2"},
             Case{"padding in the middle", "Zg==Zg==", "misplaced padding at position 2"},
             Case{"bits after one byte", "Zh==", "non-zero bits before padding"},
             Case{"bits after two bytes", "Zm9=", "non-zero bits before padding"},
         }) {
        SCOPED_TRACE(c.name);
        try {
            Base64::Decode(c.text);
            ADD_FAILURE() << "decoded";
        } catch (const SerializationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.error));
        }
    }
}

}  // namespace
