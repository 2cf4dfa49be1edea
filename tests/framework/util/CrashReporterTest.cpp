// [framework][util] report collection from the engine log and from uncaught errors.

#include "framework/util/CrashReporter.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using BaseFramework::CrashReporter;
using engine::LogChannel;

namespace {

using Report = std::pair<std::string, std::string>;

// Collects what reaches onPostException and unhooks it afterwards.
class CrashReporterTest : public ::testing::Test {
  protected:
    // The callback is one static slot for the whole process and the lambda holds this, so TearDown
    // has to empty it before the fixture is destroyed. Otherwise a later report would be written
    // into a dead vector.
    void SetUp() override {
        CrashReporter::onPostException = [this](const std::string& message, const std::string& trace) {
            reports.emplace_back(message, trace);
        };
    }
    void TearDown() override { CrashReporter::onPostException = nullptr; }
    std::vector<Report> reports;
};

}  // namespace

TEST(CrashReporterTraceTest, TidiesEngineTraces) {
    struct Case {
        const char* name;
        const char* trace;
        const char* tidy;
    };
    // The colon before a line number survives only when the line has text before the (at marker
    // and an /assets/ folder inside it, found whatever its letter case. In the other rows every
    // colon becomes a dot, so Foo:Bar (at Assets/x.cs:3) ends in x.cs.3. An empty trace gives the
    // word Empty, while a trace whose lines are all dropped gives an empty text.
    const Case cases[] = {
        {"empty", "", "Empty"},
        {"both markers: dots before, path kept from /assets/ on",
         "GameManager:Update () (at /Users/dev/proj/Assets/Scripts/Game.cs:42)",
         "GameManager.Update () (at /Assets/Scripts/Game.cs:42)\n"},
        {"path keeps its letter case", "A:B (at C:/Proj/ASSETS/X.cs:7)", "A.B (at /ASSETS/X.cs:7)\n"},
        {"no (at", "Foo:Bar ()", "Foo.Bar ()\n"},
        {"(at leads the line", "(at /x/Assets/y.cs:1)", "(at /x/Assets/y.cs.1)\n"},
        {"relative path has no /assets/", "Foo:Bar (at Assets/x.cs:3)", "Foo.Bar (at Assets/x.cs.3)\n"},
        {"noise and blank lines dropped, lines trimmed",
         "  First:Call ()\r\n\n"
         "System.Collections.Generic.List`1:ForEach (System.Action`1)\n"
         "ShimEnumerator:MoveNext ()\n"
         "std::function<void ()>::operator()\n"
         "BuglyAgent:_HandleException ()\n"
         "Enemy..ctor ()\n"
         "Last:Call ()",
         "First.Call ()\nLast.Call ()\n"},
        {"only noise", "BuglyAgent:Init ()\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrashReporter::TidyStackTrace(c.trace), c.tidy);
    }
}

TEST(CrashReporterTraceTest, FormatsErrorFrames) {
    using Frame = CrashReporter::StackFrame;
    struct Case {
        const char* name;
        Frame frame;
        const char* text;
    };
    // Backslashes count as slashes before the path is cut, so the Windows path keeps
    // /Assets/Game.cs. Without a slash right before it, assets/ is still found inside myassets/
    // and the rest is kept from there. An unknown or missing file drops the whole location, line
    // number included, but the space after the parentheses stays. An empty class name leaves out
    // the dot as well.
    const Case cases[] = {
        {"parameters and a Windows path",
         {"Game", "Run", {{"Int32", "count"}, {"String", "name"}}, "C:\\proj\\Assets\\Game.cs", 12},
         "Game.Run (Int32 count, String name) (at /Assets/Game.cs:12)\n"},
        {"unknown file", {"Game", "Run", {}, "UNKNOWN", 3}, "Game.Run () \n"},
        {"no file", {"Game", "Run", {}, "", 0}, "Game.Run () \n"},
        {"assets/ without a slash before it",
         {"A", "B", {}, "/home/me/myassets/x.cs", 9},
         "A.B () (at assets/x.cs:9)\n"},
        {"assets/ at the very start is kept",
         {"A", "B", {}, "assets/x.cs", 1},
         "A.B () (at assets/x.cs:1)\n"},
        {"free function", {"", "main", {}, "", 0}, "main () \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrashReporter::FormatFrames({c.frame}), c.text);
    }
    // Several frames are joined in the order given, each ending in its own newline.
    EXPECT_EQ(CrashReporter::FormatFrames({{"A", "B", {}, "", 0}, {"C", "D", {}, "", 0}}),
              "A.B () \nC.D () \n");
}

TEST_F(CrashReporterTest, OnlyErrorsAndExceptionsAreForwarded) {
    struct Case {
        LogChannel channel;
        bool forwarded;
    };
    const Case cases[] = {{LogChannel::Info, false},
                          {LogChannel::Warning, false},
                          {LogChannel::Error, true},
                          {LogChannel::Exception, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::log::channelName(c.channel)));
        // The fixture's vector lives through all four rows, so without this the Exception row
        // would find two reports instead of one.
        reports.clear();
        // The handler is called directly, so this test does not depend on Init or on the engine
        // log.
        CrashReporter::OnLogMessageReceived("boom", "A:B ()", c.channel);
        if (!c.forwarded) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        // A fatal check, because the next line reads element 0.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], (Report{"boom", "A.B ()\n"}));
    }
}

TEST_F(CrashReporterTest, InitHooksTheEngineLogOnce) {
    CrashReporter::Init();
    // The second call must not hook the log again. With two hooks each message would be reported
    // twice, and the size check below would see four reports instead of two.
    CrashReporter::Init();
    EXPECT_TRUE(CrashReporter::IsInitialized());
    bool printing = engine::log::outputEnabled();
    // Switching output off only keeps the test log quiet; the reports below must still arrive. The
    // old setting is put back before the fatal check, which could leave the function early.
    engine::log::setOutputEnabled(false);
    engine::log::warning("just a warning");
    engine::log::error("broken");
    engine::log::write({LogChannel::Exception, "thrown", "X:Y ()", nullptr});
    engine::log::setOutputEnabled(printing);
    ASSERT_EQ(reports.size(), 2u);
    // The plain error call passes no trace, so the report carries the word Empty. The Exception
    // entry brings its own trace, which arrives tidied.
    EXPECT_EQ(reports[0], (Report{"broken", "Empty"}));
    EXPECT_EQ(reports[1], (Report{"thrown", "X.Y ()\n"}));
}

TEST_F(CrashReporterTest, CallbackThatLogsAnErrorDoesNotLoop) {
    CrashReporter::Init();
    int calls = 0;
    // This replaces the recording callback, so reports stays empty here. Logging an error from
    // inside the callback enters the hook again while the first report is still being delivered;
    // the nested message has to be dropped, or the two would call each other without end. The
    // local counter is captured by reference and must outlive the last logged error.
    CrashReporter::onPostException = [&](const std::string&, const std::string&) {
        ++calls;
        engine::log::error("reporting failed");
    };
    bool printing = engine::log::outputEnabled();
    engine::log::setOutputEnabled(false);
    engine::log::error("first");
    engine::log::setOutputEnabled(printing);
    EXPECT_EQ(calls, 1);
}

TEST_F(CrashReporterTest, UncaughtErrorsOfThePlainErrorClassOnly) {
    CrashReporter::OnUncaughtExceptionHandler(std::make_exception_ptr(std::exception()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "AppDomain-exception std::exception\nstd::exception");

    reports.clear();
    // A runtime_error derives from std::exception and still gives no report, so the handler looks
    // at the exact class. A thrown int and a null pointer are ignored without failing.
    CrashReporter::OnUncaughtExceptionHandler(std::make_exception_ptr(std::runtime_error("specific")));
    CrashReporter::OnUncaughtExceptionHandler(std::make_exception_ptr(42));
    CrashReporter::OnUncaughtExceptionHandler(nullptr);
    EXPECT_TRUE(reports.empty());

    // A callback that fails is swallowed here: the process is going down anyway.
    CrashReporter::onPostException = [](const std::string&, const std::string&) {
        throw std::runtime_error("x");
    };
    EXPECT_NO_THROW(CrashReporter::OnUncaughtExceptionHandler(std::make_exception_ptr(std::exception())));
}

TEST(CrashReporterDeathTest, UncaughtErrorIsForwardedBeforeTheProcessEnds) {
    // The threadsafe style runs the test binary afresh for the child process instead of continuing
    // from a bare fork, which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exception leaving a thread function ends in std::terminate, so the callback has to run
    // before the abort. All of this happens in the child, which is why the parent's callback needs
    // no cleanup.
    EXPECT_DEATH(
        {
            CrashReporter::onPostException = [](const std::string& message, const std::string&) {
                // EXPECT_DEATH matches its pattern against the child's stderr, so printing there
                // is the only way the callback can show that it ran.
                std::fprintf(stderr, "posted<%s>\n", message.c_str());
            };
            CrashReporter::Init();
            std::thread([] { throw std::exception(); }).join();
        },
        "posted<AppDomain-exception std::exception\nstd::exception>");
}
