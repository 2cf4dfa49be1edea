/*
 * Checks how a log call becomes a line: the tag in brackets, then the message with its numbered
 * items replaced, on the channel and under the level that apply. A LogCapture in scope collects
 * the lines of each channel and the tests read them back from it. Item formatting is tested apart
 * from output by calling Log::Format directly. The level is static state shared by all tests, so
 * the test that changes it restores it.
 */
#include "framework/core/Log.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using BaseFramework::Log;
using BaseFramework::LogLevel;
using engine::LogChannel;

namespace {

// Puts the static level back when the scope ends, including the early return of a failed ASSERT.
// Otherwise the last level set would go on filtering lines in later tests.
struct LevelGuard {
    LogLevel saved = Log::logLevel;
    ~LevelGuard() { Log::logLevel = saved; }
};

TEST(FrameworkLog, WarningWithEmptyArgumentsPrintsTagAndMessage) {
    bftest::LogCapture cap;
    std::vector<std::string> empty;
    Log::Write(LogLevel::Warn, "ListExtension", "List is null", &empty);
    ASSERT_EQ(cap.lines(LogChannel::Warning).size(), 1u);
    EXPECT_EQ(cap.lines(LogChannel::Warning)[0], "[ListExtension] List is null");
}

TEST(FrameworkLog, PlaceholdersAreReplacedByArgumentTexts) {
    bftest::LogCapture cap;
    Log::W("ResHelper", "Load Asset {0} from {1} is null", "Bomb", "Resources");
    ASSERT_EQ(cap.lines(LogChannel::Warning).size(), 1u);
    EXPECT_EQ(cap.lines(LogChannel::Warning)[0], "[ResHelper] Load Asset Bomb from Resources is null");
}

TEST(FrameworkLog, WithoutArgumentsPlaceholdersStayUnchanged) {
    bftest::LogCapture cap;
    Log::I("Tag", "value {0}");
    EXPECT_EQ(cap.lines(LogChannel::Info).at(0), "[Tag] value {0}");
}

TEST(FrameworkLog, ArgumentTextsFollowDotNetForms) {
    EXPECT_EQ(Log::Format("{0} {1} {2} {0}", {"True", "0.3", "x"}), "True 0.3 x True");
    bftest::LogCapture cap;
    // Arguments become text by type: the bool gives "True" with a capital, and 0.3f gives the
    // short "0.3" rather than padded decimals.
    Log::D("T", "{0}/{1}/{2}", true, 0.3f, 7);
    EXPECT_EQ(cap.lines(LogChannel::Info).at(0), "[T] True/0.3/7");
}

TEST(FrameworkLog, LevelFiltersByChannel) {
    LevelGuard guard;
    struct Case {
        LogLevel level;
        size_t info, warning, error;
    };
    for (Case c :
         {Case{LogLevel::Verbose, 3, 1, 1}, Case{LogLevel::Warn, 0, 1, 1}, Case{LogLevel::Assert, 0, 0, 0}}) {
        Log::logLevel = c.level;
        bftest::LogCapture cap;
        Log::V("T", "v");
        Log::D("T", "d");
        Log::I("T", "i");
        Log::W("T", "w");
        Log::E("T", "e");
        EXPECT_EQ(cap.lines(LogChannel::Info).size(), c.info) << static_cast<int>(c.level);
        EXPECT_EQ(cap.lines(LogChannel::Warning).size(), c.warning);
        EXPECT_EQ(cap.lines(LogChannel::Error).size(), c.error);
    }
}

}  // namespace

// Format items with an alignment or a format string, as the game's texts write them.
TEST(FrameworkLog, CompositeItemsTakeAlignmentAndFormat) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // The format applies first and the width pads its result: 3.14159 under {0,6:F1} becomes
    // "3.1", then gets three spaces to reach 6. D counts digits without the sign, so -5 under D3
    // is "-005".
    const Case cases[] = {
        {"[{0,3}]", {"7"}, "[  7]"},
        {"[{0,-3}]", {"7"}, "[7  ]"},
        {"[{0,2}]", {"12345"}, "[12345]"},  // never cut
        {"{0:D2}:{1:D2}", {"5", "42"}, "05:42"},
        {"{0:D3}", {"-5"}, "-005"},
        {"{0:F1}", {"2.25"}, "2.3"},  // an exact half rounds away from zero
        {"{0:F2}", {"3"}, "3.00"},
        {"{0:N0}", {"1234567"}, "1,234,567"},
        {"{0:N2}", {"-1234.5"}, "-1,234.50"},
        {"{0:X}/{0:x4}", {"255"}, "FF/00ff"},
        {"{0:P0}", {"0.25"}, "25 %"},
        {"{0:E2}", {"1500"}, "1.50E+003"},
        {"{0:0.00}", {"3.14159"}, "3.14"},
        {"{0:00}", {"7"}, "07"},
        {"{0:#,##0}", {"1234567"}, "1,234,567"},
        {"{0:0.##}", {"2.5"}, "2.5"},
        {"{0,6:F1}|", {"3.14159"}, "   3.1|"},
        {"{0:D2}", {"Bomb"}, "Bomb"},  // a format is ignored for a text that is not a number
        {"{{{0}}}", {"x"}, "{x}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Format(c.text, c.args), c.expected) << c.text;
}

// An item that cannot be formatted is left as written.
TEST(FrameworkLog, ItemsThatCannotBeFormattedStayAsWritten) {
    // Unlike "Bomb" under D2 above, which replaces its item, these leave the item itself in the
    // text, and nothing is thrown.
    const char* texts[] = {"a {1} b", "a {0:D2} b", "a {0 b", "a {x} b"};  // no such argument, D of
                                                                           // a fraction, unclosed, no index
    for (const char* text : texts) EXPECT_EQ(Log::Format(text, {"1.5"}), text);
}
