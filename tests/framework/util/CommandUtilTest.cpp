// [framework][util] shell commands and programs on the desktop build.

#include "framework/util/CommandUtil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using BaseFramework::CommandUtil;

TEST(CommandUtilTest, CapturesExitCodeAndBothOutputs) {
    struct Case {
        const char* command;
        int code;
        const char* output;
        const char* error;
    };
    // A command ended by a signal reports 128 plus the signal number, as shells do: SIGTERM is 15,
    // which gives 143. Error text stays out of the normal output, as the second row shows with
    // exit code 3.
    const Case cases[] = {
        {"echo hello", 0, "hello\n", ""},
        {"echo oops >&2; exit 3", 3, "", "oops\n"},
        // Quotes reach bash as written: no second shell layer re-reads them.
        {"printf '%s|' \"a b\" 'c\"d'", 0, "a b|c\"d|", ""},
        {"cat", 0, "", ""},  // standard input is empty, so this ends
        {"kill -TERM $$", 128 + 15, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto result = CommandUtil::ExecuteCommand(c.command);
        // Stops the test when there is no result, because the lines below dereference it.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->resultCode, c.code);
        EXPECT_EQ(result->output, c.output);
        EXPECT_EQ(result->error, c.error);
    }
}

TEST(CommandUtilTest, LargeOutputOnBothStreamsDoesNotDeadlock) {
    // Far more than a pipe holds, on both streams at once.
    auto result = CommandUtil::ExecuteCommand("head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->resultCode, 0);
    // The data is all zero bytes, so the full length also shows that output is not cut at the
    // first one.
    EXPECT_EQ(result->output.size(), 300000u);
    EXPECT_EQ(result->error.size(), 200000u);
}

TEST(CommandUtilTest, ShellThatCannotStart) {
    std::string saved = CommandUtil::shellPath;
    CommandUtil::shellPath = "/nonexistent/bash";
    auto result = CommandUtil::ExecuteCommand("echo hi");
    // The path is shared by all tests, so it is put back before the assertion, which would leave
    // the test early on failure.
    CommandUtil::shellPath = saved;
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->resultCode, -1);
    EXPECT_EQ(result->output, "execute error");
    EXPECT_EQ(result->error, "process is null");
}

// printf repeats its format for each argument, so the output shows that variables, semicolons and
// backquotes arrive as plain text. An unknown program and an empty list both give -1 with "execute
// error".
TEST(CommandUtilTest, ProgramArgumentsAreNeverShellSyntax) {
    struct Case {
        std::vector<std::string> argv;
        int code;
        const char* output;
    };
    const Case cases[] = {
        {{"printf", "%s|", "$HOME", "a; echo no", "`id`"}, 0, "$HOME|a; echo no|`id`|"},
        {{"sh", "-c", "exit 4"}, 4, ""},
        {{"cat"}, 0, ""},  // standard input is empty
        {{"blastfield-no-such-program"}, -1, "execute error"},
        {{}, -1, "execute error"},
    };
    for (const Case& c : cases) {
        // The last case has no first argument, so it needs a name of its own here.
        SCOPED_TRACE(c.argv.empty() ? "(no program)" : c.argv[0]);
        auto result = CommandUtil::ExecuteProgram(c.argv);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->resultCode, c.code);
        EXPECT_EQ(result->output, c.output);
    }
}
