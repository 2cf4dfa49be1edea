#include "framework/core/Log.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using BaseFramework::Log;
using BaseFramework::LogLevel;
using engine::LogChannel;

namespace {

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
