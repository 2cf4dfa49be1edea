/*
 * Checks when timers run, complete, stop and get reused by feeding the static TimerManager one
 * frame at a time. A test starts timers whose callbacks append to a log or a list of pass numbers,
 * sets Global::deltaTime through Pass, which calls OnUpdate, and compares what was recorded.
 * Timers, their cache and deltaTime are static and outlive a test, so the fixture clears them
 * before and after each one, and table tests also reset between rows. Many expectations depend on
 * a finished or stopped timer being recycled only in a later pass.
 */
#include "framework/core/TimerManager.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Global.h"

using BaseFramework::Global;
using BaseFramework::TimerManager;

namespace {

// Drives the timer manager frame by frame and records in which pass each callback ran.
class TimerManagerTest : public ::testing::Test {
  public:
    void SetUp() override { Reset(); }
    // Timers left over here may hold references to locals of a test body that has already
    // returned. Reset stops them before its pass, so their callbacks are not called.
    void TearDown() override {
        Reset();
        Global::deltaTime = 0;
    }

    // Stops and recycles whatever an earlier test left behind.
    static void Reset() {
        // The order matters: the pass after StopAll recycles the stopped timers, while a pass made
        // first would run whatever was due.
        TimerManager::StopAll();
        TimerManager::OnUpdate();
    }

    void Pass(float dt) {
        // Counted before the update, so callbacks see the number of the pass they run in, starting
        // at 1. Something logged between passes carries the number of the pass before it.
        ++pass;
        Global::deltaTime = dt;
        TimerManager::OnUpdate();
    }
    void Passes(int count, float dt) {
        for (int i = 0; i < count; ++i) Pass(dt);
    }

    // An action that logs "name@pass".
    TimerManager::Action Log(std::string name) {
        // The name is copied, but pass is read through the fixture when the callback runs, not
        // when the timer is started.
        return [this, name] { log.push_back(name + "@" + std::to_string(pass)); };
    }
    // An action that records the pass it ran in.
    TimerManager::Action Mark(std::vector<int>& into) {
        // Holds a reference, so the vector must live for as long as the timer can still run.
        return [this, &into] { into.push_back(pass); };
    }

    int pass = 0;
    std::vector<std::string> log;
    using Strings = std::vector<std::string>;
};

// One row of the timing table: the arguments for Start, the frames to feed, and the passes in
// which the action and the completion must run.
struct Schedule {
    const char* what;
    float delay, interval;
    int loopNum;
    float dt;
    int passes;
    std::vector<int> runs;
    int completedIn;  // 0: never
};

// Passes first, first + step, ... (count of them).
std::vector<int> every(int first, int step, int count) {
    // For example, every(1, 3, 40) gives 1, 4, 7 and so on up to 1 + 39 * 3 = 118, the pass in
    // which that row completes.
    std::vector<int> passes;
    for (int i = 0; i < count; ++i) passes.push_back(first + i * step);
    return passes;
}

// Delay, carry-over and loop counting, the same for keyed and anonymous timers.
TEST_F(TimerManagerTest, RunsFollowDelayIntervalAndLoopCount) {
    const int E = TimerManager::Endless;
    // Counted timers carry an overrun forward: delay 0.5 in frames of 0.3 ends at -0.1 in pass 2,
    // so the next wait is 0.4 and ends in pass 4. Endless timers begin each wait with the full
    // interval: 1 s takes four frames of 0.3 every time, giving 1, 5, 9, where a carry would give
    // 8 for the third run. A timer without a delay runs in pass 1 and its first interval is also
    // full.
    const std::vector<Schedule> cases = {
        {"delay 1 in frames of 0.4: third pass", 1, 0, 1, 0.4f, 5, {3}, 3},
        {"no delay: first pass", 0, 0.02f, 1, 0.4f, 3, {1}, 1},
        {"endless every 1 s in frames of 0.3: every fourth pass", 0, 1, E, 0.3f, 12, {1, 5, 9}, 0},
        {"endless after a delay", 1, 1, E, 0.3f, 12, {4, 8, 12}, 0},
        {"three runs every 0.5 s carry the overrun", 0, 0.5f, 3, 0.3f, 8, {1, 3, 5}, 5},
        {"delay overrun carries into the first interval", 0.5f, 0.5f, 2, 0.3f, 6, {2, 4}, 4},
        {"loopNum 0 is one run", 0, 1, 0, 0.3f, 4, {1}, 1},
        {"negative loopNum is one run", 0, 1, -3, 0.3f, 4, {1}, 1},
        {"lowest int loopNum is one run", 0, 1, std::numeric_limits<int>::min(), 0.3f, 3, {1}, 1},
        {"a long frame still runs once per pass", 0, 0.1f, 3, 1.0f, 5, {1, 2, 3}, 3},
        // frame-exact at the game's step, however the steps round
        {"3.5 s at 1/30 s: the 105th pass", 3.5f, 0, 1, 1 / 30.0f, 107, {105}, 105},
        {"every 0.1 s at 1/30 s: every third pass", 0, 0.1f, 40, 1 / 30.0f, 120, every(1, 3, 40), 118},
        {"1/30 s delay at 1/30 s: the first pass", 1 / 30.0f, 1 / 30.0f, 2, 1 / 30.0f, 3, {1, 2}, 2},
    };
    for (bool keyed : {true, false}) {
        for (const Schedule& c : cases) {
            // Endless rows leave a live timer that refers to the vectors of the previous round,
            // which no longer exist. It has to be stopped here before another pass runs.
            Reset();
            pass = 0;
            std::vector<int> runs, completions;
            if (keyed) {
                TimerManager::Start("A", Mark(runs), c.delay, c.interval, c.loopNum, Mark(completions));
            } else {
                TimerManager::Start(Mark(runs), c.delay, c.interval, c.loopNum, Mark(completions));
            }
            Passes(c.passes, c.dt);
            const std::string label = std::string(c.what) + (keyed ? " (keyed)" : " (anonymous)");
            EXPECT_EQ(runs, c.runs) << label;
            // A completedIn of 0 expects an empty list; any other value expects exactly one
            // completion, in that pass.
            EXPECT_EQ(completions, c.completedIn ? std::vector<int>{c.completedIn} : std::vector<int>{})
                << label;
        }
    }
}

TEST_F(TimerManagerTest, AFinishedTimerStaysRegisteredUntilTheNextPass) {
    int runs = 0;
    TimerManager::Start(
        "A", [&] { ++runs; }, 1, 0, 1);
    TimerManager::Start([&] { ++runs; }, 1, 0, 1);
    // The delay of 1 goes 0.6, 0.2, -0.2, so both timers run and finish in the third pass.
    Passes(3, 0.4f);
    EXPECT_EQ(runs, 2);
    ASSERT_NE(TimerManager::Find("A"), nullptr);
    EXPECT_TRUE(TimerManager::Find("A")->isStoped);
    EXPECT_EQ(TimerManager::AnonymousCount(), 1);
    // This pass only removes the two finished timers; the run count stays at 2.
    Pass(0.4f);
    EXPECT_EQ(TimerManager::Find("A"), nullptr);
    EXPECT_EQ(TimerManager::AnonymousCount(), 0);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerManagerTest, OnStartRunsOnceRightBeforeTheFirstRun) {
    for (int loopNum : {2, TimerManager::Endless}) {
        Reset();
        log.clear();
        pass = 0;
        TimerManager::Start("A", Log("run"), 0.5f, 0.3f, loopNum, Log("done"), Log("start"));
        Passes(4, 0.3f);
        // Delay 0.5 ends in pass 2 with 0.1 over. The counted timer then waits 0.2 and the endless
        // one the full 0.3, which reaches zero in pass 3 and is due there, so both run in that
        // pass.
        const Strings expected = loopNum == 2 ? Strings{"start@2", "run@2", "run@3", "done@3"}
                                              : Strings{"start@2", "run@2", "run@3", "run@4"};
        EXPECT_EQ(log, expected) << loopNum;
    }
}

TEST_F(TimerManagerTest, KeyedTimersRunInAscendingKeyOrderAnonymousInStartOrder) {
    // Started out of order on purpose. The log must come out sorted by key, with the anonymous
    // timers after all keyed ones and in the order they were started.
    for (const char* key : {"b", "c", "a"}) TimerManager::Start(key, Log(key));
    TimerManager::Start(Log("second"), 0, 0, 1);
    TimerManager::Start(Log("first"), 0, 0, 1);
    Pass(0.1f);
    EXPECT_EQ(log, (Strings{"a@1", "b@1", "c@1", "second@1", "first@1"}));
}

TEST_F(TimerManagerTest, RestartingAPendingKeyDropsTheOldTimer) {
    TimerManager::Start("A", Log("old"), 1, 0, 1, Log("oldDone"));
    Pass(0.4f);
    // The old timer still has 0.6 left. Plain Start discards it without its action or its
    // completion, and the new one runs in the next pass.
    TimerManager::Start("A", Log("new"), 0, 0, 1, Log("newDone"));
    Passes(4, 0.4f);
    EXPECT_EQ(log, (Strings{"new@2", "newDone@2"}));
}

TEST_F(TimerManagerTest, StartMulitCompletesALiveTimerAtOnce) {
    TimerManager::Start("A", Log("old"), 1, 0, 1, Log("oldDone"));
    Pass(0.4f);
    // Unlike Start, this calls the old timer's completion before returning. The old action is
    // still skipped, so "old" never appears in the log.
    TimerManager::StartMulit("A", Log("new"), 0, 0, 1, Log("newDone"));
    EXPECT_EQ(log, (Strings{"oldDone@1"}));  // before StartMulit returned
    Passes(3, 0.4f);
    EXPECT_EQ(log, (Strings{"oldDone@1", "new@2", "newDone@2"}));

    // With nothing under the key it is a plain keyed start.
    log.clear();
    // Four passes have gone by, so the new timer runs in pass 5.
    TimerManager::StartMulit("B", Log("b"));
    Pass(0.4f);
    EXPECT_EQ(log, (Strings{"b@5"}));
}

TEST_F(TimerManagerTest, StartMulitNeverCompletesATimerTwiceOrAfterStop) {
    struct Case {
        const char* what;
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"finished in the last pass, not yet recycled", [] {}},
        {"stopped", [] { TimerManager::Stop("A"); }},
    };
    for (const Case& c : cases) {
        Reset();
        log.clear();
        pass = 0;
        // The row's label decides which delay is used below, so rewording "finished" at its start
        // would change what the row tests.
        const bool finishes = std::string(c.what).starts_with("finished");
        // With no delay the timer finishes in pass 1 and has already completed. With 5 s it is
        // still waiting when Stop is called. In neither case may StartMulit add a completion.
        TimerManager::Start("A", Log("old"), finishes ? 0.0f : 5.0f, 0, 1, Log("oldDone"));
        Pass(0.1f);
        c.before();
        TimerManager::StartMulit("A", Log("new"), 0, 0, 1);
        Pass(0.1f);
        const Strings expected = finishes ? Strings{"old@1", "oldDone@1", "new@2"} : Strings{"new@2"};
        EXPECT_EQ(log, expected) << c.what;
    }
}

TEST_F(TimerManagerTest, StopThenStartTheSameKeyBeforeTheNextPass) {
    TimerManager::Start("A", Log("old"), 1, 0, 1, Log("oldDone"));
    TimerManager::Stop("A");
    // The stopped timer has not been through a pass yet when its key is taken again. The new timer
    // must neither inherit the stop nor be removed with the old one: 0.5 runs out in pass 2.
    TimerManager::Start("A", Log("new"), 0.5f, 0, 1, Log("newDone"));
    Passes(3, 0.3f);
    EXPECT_EQ(log, (Strings{"new@2", "newDone@2"}));
}

TEST_F(TimerManagerTest, StopAndStopAllEndTimersWithoutCompletion) {
    TimerManager::Start("A", Log("a"), 0, 0.3f, TimerManager::Endless, Log("aDone"));
    TimerManager::Start("B", Log("b"), 0.5f, 0, 1, Log("bDone"));
    TimerManager::Start(Log("anon"), 0.5f, 0, 1, Log("anonDone"));
    Pass(0.3f);
    // "a" has a 0.3 interval and would be due again in the next pass, so its absence there shows
    // that Stop took effect.
    TimerManager::Stop("A");
    Pass(0.3f);
    TimerManager::StopAll();
    Passes(3, 0.3f);
    EXPECT_EQ(log, (Strings{"a@1", "b@2", "bDone@2", "anon@2", "anonDone@2"}));

    log.clear();
    TimerManager::Start("C", Log("c"), 1, 0, 1, Log("cDone"));
    TimerManager::Start(Log("d"), 1, 0, 1, Log("dDone"));
    TimerManager::StopAll();
    // These passes add up to 1.5 s, beyond both delays of 1, so a timer that survived StopAll
    // would have run.
    Passes(5, 0.3f);
    EXPECT_EQ(log, Strings{});
    EXPECT_EQ(TimerManager::Find("C"), nullptr);
    EXPECT_EQ(TimerManager::AnonymousCount(), 0);
}

TEST_F(TimerManagerTest, APausedTimerKeepsItsTimes) {
    // Paused during the delay, then during the interval.
    TimerManager::Start("A", Log("a"), 0.5f, 0.5f, 2, Log("done"));
    Pass(0.3f);  // delay 0.2 left
    TimerManager::PauseOrResume("A", true);
    Passes(3, 0.3f);
    // Three paused frames of 0.3 would have used up the 0.2 that was left, so an unchanged delay
    // shows that paused time is not counted.
    EXPECT_FLOAT_EQ(TimerManager::Find("A")->delay, 0.2f);
    TimerManager::PauseOrResume("A", false);
    Pass(0.3f);  // pass 5: delay runs out, runs
    TimerManager::PauseOrResume("A", true);
    Passes(4, 0.3f);
    TimerManager::PauseOrResume("A", false);
    Passes(2, 0.3f);  // 0.4 left after the run: 0.1, then below 0 in pass 11
    EXPECT_EQ(log, (Strings{"a@5", "a@11", "done@11"}));
    TimerManager::PauseOrResume("nobody", true);  // an unknown key changes nothing
}

TEST_F(TimerManagerTest, EmptyKeysAreRejectedByStartAndIgnoredByStop) {
    const char* none = nullptr;
    for (const char* key : {none, ""}) {
        for (bool mulit : {false, true}) {
            // Caught by hand rather than with EXPECT_THROW because the message is checked too: it
            // has to mention the key.
            try {
                if (mulit) {
                    TimerManager::StartMulit(key, [] {});
                } else {
                    TimerManager::Start(key, [] {});
                }
                ADD_FAILURE() << "no error for an empty key";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("key"), std::string::npos) << e.what();
            }
        }
        // A live timer under a real key, to show that Stop and PauseOrResume with an empty key do
        // not touch the others.
        TimerManager::Start("A", Log("a"), 0.5f);
        TimerManager::Stop(key);
        TimerManager::PauseOrResume(key, true);
        EXPECT_FALSE(TimerManager::Find("A")->isStoped);
        EXPECT_FALSE(TimerManager::Find("A")->isPause);
        // The rejected calls must not have ended up as timers without a key.
        EXPECT_EQ(TimerManager::AnonymousCount(), 0);
    }
}

// Callbacks that start, stop and replace timers during a pass: what they start waits for the
// next pass, and what they replace never runs again.
TEST_F(TimerManagerTest, TimersChangedByCallbacksDuringAPass) {
    struct Case {
        const char* what;
        std::function<void(TimerManagerTest&)> setUp;
        Strings expected;
    };
    // Callbacks run in the middle of a pass, so key order decides who is affected: "a" runs before
    // "z" even when "z" was started first, and can still replace or stop it in time. Replacing a
    // timer from its own action drops its completion, whereas stopping it on its last run does
    // not, hence "aDone@1".
    const std::vector<Case> cases = {
        {"a keyed action starts a later key",
         [](TimerManagerTest& t) {
             TimerManager::Start("a", [&t] {
                 t.log.push_back("a@" + std::to_string(t.pass));
                 TimerManager::Start("b", t.Log("b"));
             });
         },
         {"a@1", "b@2"}},
        {"a keyed action starts an anonymous timer",
         [](TimerManagerTest& t) { TimerManager::Start("a", [&t] { TimerManager::Start(t.Log("anon")); }); },
         {"anon@2"}},
        {"an anonymous action starts another",
         [](TimerManagerTest& t) { TimerManager::Start([&t] { TimerManager::Start(t.Log("anon")); }); },
         {"anon@2"}},
        {"a keyed action replaces a later key that is due in this pass",
         [](TimerManagerTest& t) {
             TimerManager::Start("z", t.Log("oldZ"), 0, 0, 1, t.Log("oldZDone"));
             TimerManager::Start(
                 "a", [&t] { TimerManager::Start("z", t.Log("newZ"), 0, 0, 1, t.Log("newZDone")); });
         },
         {"newZ@2", "newZDone@2"}},
        {"a keyed action stops a later key that is due in this pass",
         [](TimerManagerTest& t) {
             TimerManager::Start("z", t.Log("z"));
             TimerManager::Start("a", [] { TimerManager::Stop("z"); });
         },
         {}},
        {"a timer restarts its own key from its action",
         [](TimerManagerTest& t) {
             TimerManager::Start(
                 "a",
                 [&t] {
                     t.log.push_back("old@" + std::to_string(t.pass));
                     TimerManager::Start("a", t.Log("new"), 0, 0, 1, t.Log("newDone"));
                 },
                 0, 0, 1, t.Log("oldDone"));
         },
         {"old@1", "new@2", "newDone@2"}},
        {"a timer stops its own key on its last run",
         [](TimerManagerTest& t) {
             TimerManager::Start(
                 "a",
                 [&t] {
                     t.log.push_back("a@" + std::to_string(t.pass));
                     TimerManager::Stop("a");
                 },
                 0, 0, 1, t.Log("aDone"));
         },
         {"a@1", "aDone@1"}},
        {"a completion starts the same key again",
         [](TimerManagerTest& t) {
             // The completion can take over its own key while the finished timer is still
             // registered. The second timer has no completion, so the chain ends there.
             TimerManager::Start("a", t.Log("first"), 0, 0, 1,
                                 [&t] { TimerManager::Start("a", t.Log("second")); });
         },
         {"first@1", "second@2"}},
    };
    for (const Case& c : cases) {
        Reset();
        log.clear();
        pass = 0;
        c.setUp(*this);
        // More passes than any row needs, so a repeated or late callback would show up in the log.
        Passes(4, 0.1f);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(TimerManagerTest, RecycledTimersAreReusedLastInFirstOut) {
    TimerManager::Start("A", [] {});
    TimerManager::Start("B", [] {});
    // These pointers are kept past the recycling, for comparison only, to recognise the same
    // objects when they are handed out again.
    const auto* a = TimerManager::Find("A");
    const auto* b = TimerManager::Find("B");
    Pass(0.1f);  // both run and finish
    // The cache is static and may already hold timers from earlier tests, so only the change in
    // its size is checked.
    const int cachedBefore = TimerManager::CachedCount();
    Pass(0.1f);  // "A" is recycled first, then "B"
    EXPECT_EQ(TimerManager::CachedCount(), cachedBefore + 2);
    TimerManager::Start("C", [] {});
    TimerManager::Start("D", [] {});
    // "B" went into the cache last and comes out first, for "C"; "D" then gets the object that was
    // "A".
    EXPECT_EQ(TimerManager::Find("C"), b);
    EXPECT_EQ(TimerManager::Find("D"), a);
    EXPECT_EQ(TimerManager::CachedCount(), cachedBefore);
    // A reused timer starts clean.
    EXPECT_FALSE(TimerManager::Find("C")->isStoped);
    EXPECT_FALSE(TimerManager::Find("C")->isRunning);
    EXPECT_EQ(TimerManager::Find("C")->key, "C");
}

TEST_F(TimerManagerTest, AFailingActionEndsThePassAndTheRestAdvanceInTheNext) {
    bool fail = true;
    TimerManager::Start(
        "a",
        [&] {
            log.push_back("a@" + std::to_string(pass));
            if (fail) throw std::runtime_error("action failed");
        },
        0, 0, 1);
    TimerManager::Start("b", Log("b"), 0, 0, 1);
    TimerManager::Start(Log("anon"), 0, 0, 1);
    ++pass;
    Global::deltaTime = 0.1f;
    // The exception leaves OnUpdate while "a" is running, so "b" and the anonymous timer are not
    // reached in this pass.
    EXPECT_THROW(TimerManager::OnUpdate(), std::runtime_error);
    fail = false;
    Passes(2, 0.1f);
    // The failed run did not use up the single loop of "a", so it runs again in pass 2, this time
    // followed by the two that were held up. The last pass adds nothing because all three are
    // finished.
    EXPECT_EQ(log, (Strings{"a@1", "a@2", "b@2", "anon@2"}));
}

}  // namespace
