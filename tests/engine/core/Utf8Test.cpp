/*
 * Feeds tables of sound and broken byte strings to the UTF-8 functions. One test checks the
 * repaired text and that decoding gives the same result before and after the repair; the other
 * checks the offset at which the first broken sequence starts.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A broken sequence becomes one replacement character, not one per byte: the three bytes of
    // the surrogate give a single one. The two bytes that cannot begin a sequence give one each.
    // Some literals are split because a hex escape takes in the hex digits after it, so a "b"
    // straight after \x80 would become part of the number.
    for (const Case& c : {
             Case{"ascii and valid multi-byte", "a\xc3\xa9\xe4\xb8\x96\xf0\x9f\x98\x80",
                  "a\xc3\xa9\xe4\xb8\x96\xf0\x9f\x98\x80"},
             Case{"lone continuation",
                  "a\x80"
                  "b",
                  "a" + r + "b"},
             Case{"overlong slash", "\xc0\xaf", r},
             Case{"surrogate", "\xed\xa0\x80", r},
             Case{"past U+10FFFF", "\xf4\x90\x80\x80", r},
             Case{"cut at the end", "x\xe4\xb8", "x" + r},
             Case{"cut before a plain byte", "\xe4\xb8x", r + "x"},
             Case{"two bytes that lead nothing", "\xff\xfe", r + r},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::utf8Sanitize(c.in), c.out);
        // The renderer's decoder marks the same characters as bad.
        EXPECT_EQ(engine::decodeUtf8(c.in), engine::decodeUtf8(c.out));
    }
}

// The offset of the first bad byte, also past the eight-byte ASCII steps and at their edges.
TEST(Utf8, InvalidAtFindsTheFirstBadByte) {
    // Returned when there is no bad byte, also for empty text.
    constexpr size_t kValid = std::string_view::npos;
    struct Case {
        const char* name;
        std::string in;
        size_t at;
    };
    // The offset is that of the byte that begins the broken sequence: 16 letters and a cut
    // sequence give 16, not the end of the text at 18. The lengths put errors inside the first
    // eight bytes, right at their end, and later.
    for (const Case& c : {
             Case{"empty", "", kValid},
             Case{"long ascii", std::string(37, 'a'), kValid},
             Case{"multi-byte across a word edge", "abcdefg\xc3\xa9xyz\xf0\x9f\x98\x80", kValid},
             Case{"bad byte in the first word",
                  "ab\xff"
                  "defghijk",
                  2},
             Case{"bad byte right after a word", "abcdefgh\x80", 8},
             Case{"bad byte in the third word", std::string(19, 'a') + "\xc0\xaf", 19},
             Case{"cut sequence at the end", std::string(16, 'a') + "\xe4\xb8", 16},
             Case{"surrogate", "abc\xed\xa0\x80", 3},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::utf8InvalidAt(c.in), c.at);
    }
}

}  // namespace
