/*
 * Runs byte strings through the sanitizer and compares the whole output: valid text passes
 * unchanged, and broken sequences turn into U+FFFD.
 */
#include "framework/serialize/Utf8.h"

#include <gtest/gtest.h>

using BaseFramework::Utf8Sanitize;

namespace {

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Each rejected byte gets its own replacement, so the cut \xe4\xb8 gives two. The "b" after
    // \x80 is a separate literal because it would otherwise count as a hex digit.
    for (const Case& c : {
             Case{"ascii and valid multi-byte", "a\xc3\xa9\xe4\xb8\x96\xf0\x9f\x98\x80",
                  "a\xc3\xa9\xe4\xb8\x96\xf0\x9f\x98\x80"},
             Case{"lone continuation",
                  "a\x80"
                  "b",
                  "a" + r + "b"},
             Case{"overlong slash", "\xc0\xaf", r + r},
             Case{"surrogate", "\xed\xa0\x80", r + r + r},
             Case{"past U+10FFFF", "\xf4\x90\x80\x80", r + r + r + r},
             Case{"cut at the end", "x\xe4\xb8", "x" + r + r},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Sanitize(c.in), c.out);
    }
}

}  // namespace
