/*
 * Starts coroutine sequences on a component, steps the engine with frames() and compares what each
 * body recorded with the frame it should have resumed on. startSequence() runs a body at once up
 * to its first wait, and the later parts run inside frames(), so the checks between those calls
 * show which step did what. The coroutines write through pointers to locals of the test, which
 * therefore have to outlive the last resumption. A host that is switched off or destroyed takes
 * its sequences with it, and handles are how the tests ask about that afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// An empty component: the tests need something on a scene object to call startSequence() on.
struct Host : ComponentBase<Host> {};

// Records the frame number at the start, after the timed wait and one frame later. With 3 s and
// frames of 1/30 s that gives 0, 90, 91.
Sequence waitThenMark(std::vector<std::int64_t>* marks, double seconds) {
    marks->push_back(Time::frameCount());
    co_await wait::Seconds{seconds};
    marks->push_back(Time::frameCount());
    co_await wait::NextFrame{};
    marks->push_back(Time::frameCount());
}

Sequence inner(std::vector<int>* log) {
    log->push_back(1);
    co_await wait::NextFrame{};
    log->push_back(2);
}

Sequence outer(std::vector<int>* log) {
    log->push_back(0);
    // Awaiting another sequence costs no frame on the way in or out: 0 and 1 are logged before the
    // first frame, 2 and 3 both within the next one.
    co_await inner(log);
    log->push_back(3);
}

// A coroutine whose only parameter is a std::function: the promise must not take it as its waiter.
Sequence untilFlag(std::function<bool()> condition, std::vector<std::int64_t>* frames) {
    // The condition is moved into the wait, which lives in the coroutine while it is suspended.
    // What the condition captured by reference must still be alive then.
    co_await wait::Until{std::move(condition)};
    frames->push_back(Time::frameCount());
}

// Does not end by itself. The count goes up before each wait, so it reads 1 right after the start
// and 1 + n after n more frames.
Sequence ticking(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await wait::NextFrame{};
    }
}

// Ends on its own at the first frame, which gives the host a sequence that finished without being
// stopped.
Sequence oneFrame() {
    co_await wait::NextFrame{};
}

// Waits first so that the exception is thrown inside frames(), when the engine resumes the body,
// and not inside startSequence().
Sequence failing() {
    co_await wait::NextFrame{};
    throw std::runtime_error("sequence failed");
}

class SequenceTest : public bftest::EngineTest {};

TEST_F(SequenceTest, RunsAtOnceUntilFirstWaitThenByGameTime) {
    auto* host = SceneObject::create("H")->addComponent<Host>();
    std::vector<std::int64_t> marks;
    host->startSequence(waitThenMark(&marks, 3.0));
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0}));
    // 89 frames come to about 2.97 s, just short of the wait, so the second mark must still be
    // missing.
    frames(89);
    EXPECT_EQ(marks.size(), 1u);
    frames(1);  // 90 frames of 1/30 s reach 3 s
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0, 90}));
    frames(1);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0, 90, 91}));
}

TEST_F(SequenceTest, NestedSequenceRunsInlineAndResumesParent) {
    auto* host = SceneObject::create("H")->addComponent<Host>();
    std::vector<int> log;
    host->startSequence(outer(&log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

// The wait of 0.1 s is over after about 3 frames. Running 10 gives both sequences ample time to
// add a second mark if either had survived, so a size of 1 means they were stopped.
TEST_F(SequenceTest, StopsWhenHostDeactivatedOrDestroyed) {
    auto* a = SceneObject::create("A")->addComponent<Host>();
    auto* b = SceneObject::create("B")->addComponent<Host>();
    std::vector<std::int64_t> ma, mb;
    SequenceHandle ha = a->startSequence(waitThenMark(&ma, 0.1));
    SequenceHandle hb = b->startSequence(waitThenMark(&mb, 0.1));
    a->gameObject()->setActive(false);
    destroy(b->gameObject());
    frames(10);
    EXPECT_EQ(ma.size(), 1u);
    EXPECT_EQ(mb.size(), 1u);
    EXPECT_FALSE(eng().isSequenceRunning(ha));
    EXPECT_FALSE(eng().isSequenceRunning(hb));
}

// The engine keeps a count of running sequences per host; it must stay right whichever way the
// earlier ones ended (on their own, by handle, by an earlier switch-off).
TEST_F(SequenceTest, SwitchingOffStopsEveryRunOfItsHostAndNoOtherHowEverEarlierRunsEnded) {
    auto* a = SceneObject::create("A")->addComponent<Host>();
    auto* b = SceneObject::create("B")->addComponent<Host>();
    int kept = 0, stoppedByHandle = 0, other = 0;
    SequenceHandle ended = a->startSequence(oneFrame());
    // Stopped by handle before any frame has passed, so its counter stays at the 1 it got when it
    // was started.
    SequenceHandle byHandle = a->startSequence(ticking(&stoppedByHandle));
    SequenceHandle running = a->startSequence(ticking(&kept));
    SequenceHandle ofB = b->startSequence(ticking(&other));
    eng().stopSequence(byHandle);
    frames(2);
    EXPECT_FALSE(eng().isSequenceRunning(ended));
    EXPECT_EQ(stoppedByHandle, 1);
    // One tick at the start and one in each of the two frames.
    EXPECT_EQ(kept, 3);

    a->gameObject()->setActive(false);
    frames(2);
    EXPECT_EQ(kept, 3);
    EXPECT_FALSE(eng().isSequenceRunning(running));
    EXPECT_TRUE(eng().isSequenceRunning(ofB));
    // The other host is untouched by the switch-off: 1 at the start, then 2 + 2 frames.
    EXPECT_EQ(other, 5);

    a->gameObject()->setActive(true);
    int again = 0;
    // By now this host has seen a sequence end by itself, one stopped by handle and one stopped by
    // the switch-off. If any of them had been counted wrongly, the second switch-off could miss
    // this new one. It ticks at the start and in one frame, hence 2.
    SequenceHandle later = a->startSequence(ticking(&again));
    frames(1);
    a->gameObject()->setActive(false);
    frames(1);
    EXPECT_EQ(again, 2);
    EXPECT_FALSE(eng().isSequenceRunning(later));
    eng().stopSequence(ended);  // long gone: nothing to do
    EXPECT_TRUE(eng().isSequenceRunning(ofB));
}

TEST_F(SequenceTest, InactiveHostRefusesToStartAndThrowingSequenceIsLogged) {
    auto* host = SceneObject::create("H")->addComponent<Host>();
    bftest::LogCapture cap;
    host->startSequence(failing());
    // The first frame resumes the body and it throws. The exception must end up in the log and not
    // come out of frames(), or the test would stop here.
    frames(2);
    EXPECT_TRUE(cap.contains(LogChannel::Exception, "sequence failed"));
    host->gameObject()->setActive(false);
    std::vector<std::int64_t> marks;
    // A refused start returns handle 0. The body would add a mark before its first wait, so the
    // empty vector shows that no part of it ran.
    EXPECT_EQ(host->startSequence(waitThenMark(&marks, 1)), 0u);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(cap.contains(LogChannel::Error, "inactive"));
}

TEST_F(SequenceTest, ConditionIsFirstCheckedNextFrameAndResumesWhenTrue) {
    auto* host = SceneObject::create("H")->addComponent<Host>();
    bool open = false;
    int checks = 0;
    std::vector<std::int64_t> resumed;
    host->startSequence(untilFlag(
        [&] {
            ++checks;
            return open;
        },
        &resumed));
    EXPECT_EQ(checks, 0);
    // One check per frame, at frames 1, 2 and 3, all of them false.
    frames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    // Frame 4 makes the fourth check, finds it true and resumes in that same frame. Frame 5 checks
    // nothing more, so the total stays at 4.
    frames(2);
    EXPECT_EQ(resumed, (std::vector<std::int64_t>{4}));
    EXPECT_EQ(checks, 4);
}

TEST_F(SequenceTest, WaitOnAsyncOperation) {
    // Calls the inherited complete() from inside the derived class, so the test can choose the
    // moment the operation ends.
    struct Manual : AsyncOperation {
        void finish() { complete(); }
    };
    auto op = std::make_shared<Manual>();
    auto* host = SceneObject::create("H")->addComponent<Host>();
    bool done = false;
    // C++ has no local functions, so the coroutine is a static member of a local struct. Its
    // arguments are kept in the coroutine itself, and the shared_ptr taken by value keeps the
    // operation alive during the wait.
    struct Local {
        static Sequence run(std::shared_ptr<AsyncOperation> o, bool* flag) {
            co_await o;
            *flag = true;
        }
    };
    host->startSequence(Local::run(op, &done));
    frames(3);
    EXPECT_FALSE(done);
    op->finish();
    frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
