// [engine][prefs] A writer killed at random moments never leaves a broken or half-written value.
//
// Each round forks a child that writes a fixed set of keys in a loop; every few loops it calls
// save() and then reports that loop's version through a pipe, so everything up to that version is
// known to be committed. The parent kills the child with SIGKILL at a random moment, opens the
// store and checks that every value is well formed and at least as new as the last report.
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"

using engine::Prefs;

namespace {

constexpr int kRounds = 60;
constexpr int kKeys = 6;
constexpr int kLoopsPerCheckpoint = 3;
constexpr std::int64_t kVersionsPerRound = 1'000'000;

// The text written under key `k` at `version`: a header naming both, then a body whose length and
// letters follow from them, so a value cut short or mixed with another is caught.
std::string textFor(std::int64_t version, int k) {
    std::string text = "v=" + std::to_string(version) + ";k=" + std::to_string(k) + ";";
    auto length = static_cast<std::size_t>((version * 7 + k * 131) % 2048);
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>('a' + (version + k + static_cast<std::int64_t>(i)) % 26);
    return text;
}

// The version the text claims, or -1 if the text is not exactly what that version wrote.
std::int64_t versionOf(const std::string& text, int k) {
    if (!text.starts_with("v=")) return -1;
    std::int64_t version = std::strtoll(text.c_str() + 2, nullptr, 10);
    return textFor(version, k) == text ? version : -1;
}

std::string textKey(int k) {
    return "text" + std::to_string(k);
}
std::string intKey(int k) {
    return "int" + std::to_string(k);
}
std::string floatKey(int k) {
    return "float" + std::to_string(k);
}

[[noreturn]] void runChild(const std::filesystem::path& file, int round, int reportFd) {
    auto prefs = Prefs::open(file, {.commitDelay = std::chrono::milliseconds(1)});
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (std::int64_t loop = 1; std::chrono::steady_clock::now() < stopAt; ++loop) {
        const std::int64_t version = round * kVersionsPerRound + loop;
        for (int k = 0; k < kKeys; ++k) {
            prefs->setString(textKey(k), textFor(version, k));
            prefs->setInt(intKey(k), static_cast<std::int32_t>(version));
            prefs->setFloat(floatKey(k), static_cast<float>(version));
        }
        if (loop % kLoopsPerCheckpoint != 0) continue;
        if (!prefs->save()) _exit(3);
        if (write(reportFd, &version, sizeof version) != sizeof version) _exit(4);
    }
    _exit(0);  // the parent should have killed us long before
}

// Blocks until the child reports something or the limit passes.
bool waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

std::int64_t lastReported(int fd, std::int64_t previous) {
    std::int64_t version = 0;
    while (read(fd, &version, sizeof version) == sizeof version) previous = std::max(previous, version);
    return previous;
}

}  // namespace

TEST(PrefsCrashTest, AKilledWriterNeverLeavesAHalfWrittenValue) {
    prefstest::TempFolder folder;
    const auto file = folder / "crash.prefs.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 15000);

    std::int64_t committed = 0;  // newest version known to be on disk
    int roundsWithReports = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runChild(file, round, fds[1]);
        }
        close(fds[1]);
        // Most rounds die somewhere in the writing; every fifth dies while opening the store.
        if (round % 5 != 0) {
            ASSERT_TRUE(waitReadable(fds[0], 10000)) << "the child reported nothing";
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        const std::int64_t before = committed;
        committed = lastReported(fds[0], committed);
        close(fds[0]);
        if (committed > before) ++roundsWithReports;

        bftest::LogCapture log;
        auto prefs = Prefs::open(file);
        ASSERT_TRUE(log.lines(engine::LogChannel::Error).empty())
            << log.lines(engine::LogChannel::Error).front();
        ASSERT_TRUE(prefs->isPersistent());
        if (committed == 0) continue;
        for (int k = 0; k < kKeys; ++k) {
            SCOPED_TRACE("key " + std::to_string(k));
            ASSERT_TRUE(prefs->hasKey(textKey(k)));
            std::int64_t version = versionOf(prefs->getString(textKey(k)), k);
            EXPECT_GE(version, committed) << "text is broken or older than the last commit";
            EXPECT_GE(prefs->getInt(intKey(k), -1), committed);
            EXPECT_GE(prefs->getFloat(floatKey(k), -1.0f), static_cast<float>(committed));
        }
    }
    // The check above only means something if the children got far enough to report.
    EXPECT_GE(roundsWithReports, kRounds / 2);
}
