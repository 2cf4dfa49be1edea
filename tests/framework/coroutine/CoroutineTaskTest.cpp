/*
 * Drives chains of waits and actions through simulated frames and checks when steps run, when
 * tasks finish and when they go back to their pool. A chain is built on a host component, started
 * by Execute, and then advanced by the fixture's frames() at 1/30 s a frame, so waits turn into
 * exact frame counts. Many tests log callbacks with the frame they ran in, which checks order and
 * timing together. Task and step pools outlive a single test, so tests that depend on getting a
 * particular object back empty the pool first and return the spares at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "framework/coroutine/CoroutineTaskManager.h"
#include "framework/pool/SimplePool.h"
#include "framework/task/TaskHandle.h"
#include "framework/task/TaskHelper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;
namespace CTE = BaseFramework::CoroutineTaskExtension;

namespace {

// Carries no behaviour: a task needs a component as its owner, and deactivating that owner's
// object is how the tests strand a task.
struct Host : engine::ComponentBase<Host> {};

class CoroutineTaskTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        log.clear();
    }
    void TearDown() override {
        // The sweep comes before the base teardown, so it sees tasks and hosts as the test left
        // them.
        TaskHelper::CheckAndRecycle();
        EngineTest::TearDown();
    }
    Host* makeHost(const char* name = "BombGo") {
        return engine::SceneObject::create(name)->addComponent<Host>();
    }
    // The text is copied into the callback but the fixture is captured by pointer, so the callback
    // must not outlive the test. The frame number is read when the callback runs, not here: a
    // mark("explode") that runs in frame 90 logs "explode@90".
    std::function<void()> mark(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
    }
    // The pool hands out its oldest item first: empty it so the next task taken is the one that
    // went back last.
    static std::vector<CoroutineTask*> drainPool() {
        // The caller owns what is taken out and has to pass each item to ReturnToPool when done,
        // or the pool loses it.
        std::vector<CoroutineTask*> taken;
        auto& pool = SimplePool<CoroutineTask>::instance();
        while (pool.CachedCount() > 0) taken.push_back(pool.Pop());
        return taken;
    }
    std::vector<std::string> log;
};

TEST_F(CoroutineTaskTest, BombChainExplodesAtThreeSecondsAndChainsAtPointThree) {
    Host* bomb = makeHost();
    // The second wait counts from the frame in which the first one ended: 3 s is 90 frames, 0.3 s
    // is 9 more, so the neighbour goes off in frame 99.
    CTE::Delay(bomb, 3.0f).Do(mark("explode")).Delay(0.3f).Do(mark("neighbour")).Execute();
    frames(89);
    EXPECT_TRUE(log.empty());
    frames(1);  // 90 frames of 1/30 s
    EXPECT_EQ(log, (std::vector<std::string>{"explode@90"}));
    frames(9);
    EXPECT_EQ(log, (std::vector<std::string>{"explode@90", "neighbour@99"}));
}

TEST_F(CoroutineTaskTest, ActionsBeforeTheFirstWaitRunInsideExecute) {
    Host* h = makeHost();
    std::vector<std::string> order;
    auto& task = CTE::CreatCoroutineTask(h)
                     .Do([&] { order.push_back("a"); }, [&] { order.push_back("b"); })
                     .Delay(1.0f)
                     .Do([&] { order.push_back("c"); });
    int finished = 0;
    // Callbacks may be added through the kept reference, but before Execute here, since a chain
    // can finish inside that call.
    task.OnFinish([&] { ++finished; });
    task.Execute();
    // No frame has passed yet: Execute itself ran both actions and stopped at the wait.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(task.isRecycled());  // finished and back in its pool in the same frame
}

// Both forms of Do make steps; a function the caller passes by name is copied, not taken.
TEST_F(CoroutineTaskTest, DoMakesStepsAndLeavesTheCallersFunctionsIntact) {
    Host* h = makeHost();
    std::vector<std::string> order;
    std::function<void()> a = [&] { order.push_back("a"); };
    const CoroutineTask::Actions list{[&] { order.push_back("b"); }, [&] { order.push_back("c"); }};
    auto& task = CTE::Delay(h, 1.0f).Do(a).Do(&list);
    // One step for the wait, one for the single function and two for the list make four. Step 0 is
    // the wait, so the loop below starts at 1.
    ASSERT_EQ(task.GetStreams().size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(task.GetStreams()[i]->streamType, CoroutineTaskStream::StreamType::Action) << i;
    task.Execute();
    frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    // A function that had been moved into the task could be empty now, and calling it would throw,
    // hence the assertion before the call.
    ASSERT_TRUE(a);
    a();
    ASSERT_TRUE(list[0]);
    list[0]();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

TEST_F(CoroutineTaskTest, OnlyActionsFinishInsideExecuteAndAreRecycledAtOnce) {
    Host* h = makeHost();
    int ran = 0;
    CoroutineTask& task = CTE::CreatCoroutineTask(h).Do([&] { ++ran; });
    task.Execute();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(task.isRecycled());
    // The status is read after the task went back, so recycling must leave Done in place and not
    // reset it.
    EXPECT_EQ(task.Status(), TaskStatus::Done);
    EXPECT_FALSE(CoroutineTaskManager::instance()->Contains(task));
}

TEST_F(CoroutineTaskTest, WaitsOfZeroAndNothingTakeOneFrameAndListsWaitInTurn) {
    Host* h = makeHost();
    // Neither wait is skipped: the zero wait ends in frame 1 and the empty one in frame 2.
    // Treating them as no wait at all would run both actions inside Execute.
    CTE::CreatCoroutineTask(h).Delay(0.0f).Do(mark("zero")).Delay().Do(mark("none")).Execute();
    CTE::CreatCoroutineTask(h).Delay({1.0f, 0.0f, 2.0f}).Do(mark("list")).Execute();
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "none@2"}));
    // With the two frames above this makes 91, exactly the length of the list's waits.
    frames(89);  // 30 + 1 + 60 frames
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "list@91");
}

TEST_F(CoroutineTaskTest, EmptyTaskFinishesAfterOneFrameOrItsMinimum) {
    Host* h = makeHost();
    int finished = 0;
    // With no steps at all the finish comes a frame later, unlike a chain of only actions, which
    // finishes inside Execute.
    TaskHelper::Create<CoroutineTask>()->SetBehaviour(h).OnFinish([&] { ++finished; }).Execute();
    frames(1);
    EXPECT_EQ(finished, 1);
    TaskHelper::Create<CoroutineTask>()->SetBehaviour(h).SetMin(1.0f).OnFinish([&] { ++finished; }).Execute();
    // A minimum of 1 s is 30 frames, so the second task must still be open after 29.
    frames(29);
    EXPECT_EQ(finished, 1);
    frames(1);
    EXPECT_EQ(finished, 2);
}

TEST_F(CoroutineTaskTest, MinimumInRealTimeHoldsTheFinish) {
    Host* h = makeHost();
    int finished = 0;
    // The only wait is over after 15 frames; the finish callback is then held back until the 2 s
    // minimum, frame 60.
    auto& task = CTE::Delay(h, 0.5f).SetMin(2.0f).OnFinish([&] { ++finished; });
    task.Execute();
    frames(59);
    EXPECT_EQ(finished, 0);
    frames(1);  // 2 s of real time (the fixed step moves real time too)
    EXPECT_EQ(finished, 1);
    // The minimum stays on the object when it is recycled, so it is set back here; otherwise the
    // next user of this task would inherit 2 s.
    task.SetMin(0);
}

TEST_F(CoroutineTaskTest, DeactivatedOwnerStopsSilentlyAndSceneUnloadRecyclesIt) {
    engine::SceneManager::registerScene("coroutine-a", [](engine::Scene&) {});
    engine::SceneManager::registerScene("coroutine-b", [](engine::Scene&) {});
    // The host is created after this load, so it belongs to this scene and goes away with it when
    // the other one is loaded.
    engine::SceneManager::loadScene("coroutine-a");
    Host* bomb = makeHost("BombGo");
    int finished = 0;
    auto& task = CTE::Delay(bomb, 3.0f).Do(mark("explode")).OnFinish([&] { ++finished; });
    task.Execute();
    frames(10);
    bomb->gameObject()->setActive(false);
    // In all 110 frames pass, more than the 90 the wait needs, yet neither the action nor the
    // finish callback runs. The task is left Executing and registered: stopping the coroutine does
    // not by itself recycle it.
    frames(100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(task.Status(), TaskStatus::Executing);
    EXPECT_TRUE(CoroutineTaskManager::instance()->Contains(task));

    // Capturing starts just before the load, because the load is what triggers the recycling and
    // its message.
    bftest::LogCapture cap;
    engine::SceneManager::loadScene("coroutine-b");
    EXPECT_TRUE(cap.contains(engine::LogChannel::Info,
                             "[CoroutineTaskManager] Recycle coroutine task [BombGo_delay_3]"));
    EXPECT_TRUE(task.isRecycled());
    EXPECT_FALSE(CoroutineTaskManager::instance()->Contains(task));
}

// Tasks leave the registry from anywhere in it; the rest stay in the order they were executed.
TEST_F(CoroutineTaskTest, RegistryKeepsExecutionOrderWhileTasksLeaveFromTheMiddle) {
    Host* h = makeHost();
    std::vector<CoroutineTask*> tasks;
    // No frames are run in this test, so the long waits never end and tasks leave only by Cancel
    // or the sweep.
    for (int i = 0; i < 6; ++i) tasks.push_back(&CTE::Delay(h, 10.0f).Execute());
    // Filters the registry down to this test's tasks while keeping the registry's own order, which
    // is what the comparisons check.
    auto ours = [&] {
        std::vector<CoroutineTask*> out;
        for (CoroutineTask* t : CoroutineTaskManager::instance()->Tasks())
            if (std::find(tasks.begin(), tasks.end(), t) != tasks.end()) out.push_back(t);
        return out;
    };
    // Taking out entries 1 and 3 leaves gaps between survivors, so wrong bookkeeping of positions
    // would show up as a wrong order or a wrong Contains.
    tasks[1]->Cancel();
    tasks[3]->Cancel();
    EXPECT_EQ(ours(), (std::vector<CoroutineTask*>{tasks[0], tasks[2], tasks[4], tasks[5]}));
    EXPECT_FALSE(CoroutineTaskManager::instance()->Contains(*tasks[1]));
    tasks[0]->Cancel();
    tasks[2]->Cancel();
    tasks[4]->Cancel();
    EXPECT_EQ(ours(), (std::vector<CoroutineTask*>{tasks[5]}));
    EXPECT_TRUE(CoroutineTaskManager::instance()->Contains(*tasks[5]));
    CoroutineTask* next = &CTE::Delay(h, 10.0f).Execute();  // a recycled one, taken again
    // This may be the same pointer as a cancelled entry. The duplicate does no harm, as ours()
    // walks the registry and uses this list just for membership.
    tasks.push_back(next);
    // Executing again puts a task at the end; it does not get its earlier place back.
    EXPECT_EQ(ours().back(), next);
    EXPECT_TRUE(CoroutineTaskManager::instance()->Contains(*next));

    // The sweep takes tasks whose host is no longer active, so both remaining tasks become due for
    // recycling.
    h->gameObject()->setActive(false);
    TaskHelper::CheckAndRecycle();
    EXPECT_TRUE(ours().empty());
    EXPECT_TRUE(tasks[5]->isRecycled());
    EXPECT_TRUE(next->isRecycled());
}

TEST_F(CoroutineTaskTest, CancelStopsTheChainAndRunsOnlyCancelCallbacks) {
    Host* h = makeHost();
    int finished = 0, cancelled = 0;
    auto& task =
        CTE::Delay(h, 1.0f).Do(mark("never")).OnFinish([&] { ++finished; }).OnCancel([&] { ++cancelled; });
    task.Execute();
    frames(5);
    task.Cancel();
    // The wait would have ended in frame 30; running to frame 45 shows that the cancelled chain
    // does not resume.
    frames(40);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(task.isRecycled());
}

TEST_F(CoroutineTaskTest, ActionThatCancelsItsOwnTaskStopsTheRestOfTheChain) {
    Host* h = makeHost();
    // The action needs the task before the chain expression has produced it, so it captures this
    // pointer by reference. It must be set before Execute.
    CoroutineTask* self = nullptr;
    auto& task = CTE::Delay(h, 0.1f)
                     .Do([&] { self->Cancel(); })
                     .Do(mark("after-cancel"))
                     .Delay(0.1f)
                     .Do(mark("later"));
    self = &task;
    task.Execute();
    // Two waits of 3 frames each fit well inside 20, so both later marks would have been logged
    // had the chain gone on after cancelling itself.
    frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(task.isRecycled());
}

TEST_F(CoroutineTaskTest, AutoRecycleOffKeepsTheTaskDoneUntilReturned) {
    Host* h = makeHost();
    auto& task = CTE::Delay(h, 0.2f).Do(mark("x"));
    // Switching recycling off after Execute works here because the chain starts with a wait and so
    // is still running when Execute returns.
    task.Execute().AutoRecycle(false);
    frames(10);
    EXPECT_EQ(task.Status(), TaskStatus::Done);
    EXPECT_FALSE(task.isRecycled());
    // A finished task that is kept also keeps its steps; they are released when it is returned by
    // hand below.
    EXPECT_EQ(task.GetStreams().size(), 2u);
    TaskHelper::CheckAndRecycle();  // host still active: kept
    EXPECT_FALSE(task.isRecycled());
    task.ReturnToPool();
    EXPECT_TRUE(task.isRecycled());
    EXPECT_TRUE(task.GetStreams().empty());
    EXPECT_TRUE(task.IsAutoRecycle());  // the next use starts with automatic recycling on again
}

// A chain of only actions is back in its pool when Execute returns; what its caller does to it
// afterwards must not reach the next user of the same task object.
TEST_F(CoroutineTaskTest, ATaskBackInItsPoolIgnoresItsFormerUser) {
    // Tasks left cached by other tests are taken out first, so the next user gets this one.
    std::vector<CoroutineTask*> spare;
    while (SimplePool<CoroutineTask>::instance().CachedCount() > 0)
        spare.push_back(TaskHelper::Create<CoroutineTask>());
    Host* h = makeHost();
    CoroutineTask& done = CTE::CreatCoroutineTask(h).SetMin(0).Do(mark("first"));  // min outlives uses
    // The chain has finished and gone back before AutoRecycle is called, so that call reaches a
    // pooled task and must change nothing. Line for line it looks like ordinary use, which is why
    // the next user's flag is checked further down.
    done.Execute().AutoRecycle(false);
    ASSERT_TRUE(done.isRecycled());

    bftest::LogCapture cap;
    // Executing a pooled task must do no more than warn. Registering it would leave the registry
    // pointing at an object the pool is about to hand out.
    done.Execute();
    EXPECT_FALSE(CoroutineTaskManager::instance()->Contains(done)) << "a pooled task was registered";
    EXPECT_TRUE(cap.contains(engine::LogChannel::Warning, "the task is already back in its pool"));

    CoroutineTask* next = TaskHelper::Create<CoroutineTask>();
    ASSERT_EQ(next, &done);  // the pool hands the same object to the next user
    EXPECT_TRUE(next->IsAutoRecycle());
    next->SetBehaviour(h).Delay(0.1f).Do(mark("second")).Execute();
    frames(5);
    // Two entries, one from each use: the extra Execute did not run the first action again.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].substr(0, 7), "second@");
    EXPECT_TRUE(next->isRecycled()) << "the next user's task never went back to the pool";
    // Returned last, since putting the spares back earlier would have given the next user one of
    // them instead.
    for (CoroutineTask* t : spare) t->ReturnToPool();
}

TEST_F(CoroutineTaskTest, TaskWithoutHostRunsOnThePersistentExecutor) {
    int ran = 0;
    auto* task = TaskHelper::Create<CoroutineTask>();
    // No owner is set, so Execute has to supply one; the task then holds the persistent executor
    // as its behaviour.
    task->Delay(0.1f).Do([&] { ++ran; }).Execute();
    ASSERT_NE(task->GetBehaviour(), nullptr);
    EXPECT_TRUE(task->GetBehaviour()->gameObject()->isPersistent());
    frames(5);
    EXPECT_EQ(ran, 1);
}

TEST_F(CoroutineTaskTest, WaitsOnConditionsAndOperations) {
    Host* h = makeHost();
    bool open = false;
    auto& waiting = CTE::Delay(h, CoroutineTask::Condition([&] { return open; })).Do(mark("opened"));
    waiting.Execute();
    // A condition takes one step, just as a timed wait does, and the action takes the other.
    EXPECT_EQ(waiting.GetStreams().size(), 2u);
    EXPECT_NE(waiting.GetCoroutine(), 0u);
    // Gives the test a way to complete the operation at a chosen moment.
    struct Manual : engine::AsyncOperation {
        void finish() { complete(); }
    };
    auto op = std::make_shared<Manual>();
    CTE::Delay(h, std::shared_ptr<engine::AsyncOperation>(op)).Do(mark("loaded")).Execute();
    frames(3);
    EXPECT_TRUE(log.empty());
    open = true;
    op->finish();
    frames(1);
    // Both waits see the change in the very next frame, 3 + 1 = 4, and the tasks log in the order
    // they were executed.
    EXPECT_EQ(log, (std::vector<std::string>{"opened@4", "loaded@4"}));
}

// A step that was a plain timed wait and comes back from its pool as another kind of wait must
// wait on what it holds now, not on its old seconds.
TEST_F(CoroutineTaskTest, AReusedTimedStepWaitsOnItsNewEnumerator) {
    auto& streamPool = SimplePool<CoroutineTaskStream>::instance();
    // With the step pool empty, the one step of the first chain will be the only one cached after
    // it finishes, so the second chain must receive it.
    std::vector<CoroutineTaskStream*> parked;
    while (streamPool.CachedCount() > 0) parked.push_back(streamPool.Pop());
    Host* h = makeHost();
    auto& timed = CTE::Delay(h, 0.1f);
    CoroutineTaskStream* step = timed.GetStreams().at(0);
    EXPECT_TRUE(step->timed);
    ASSERT_TRUE(step->enumerator) << "a timed step still reads as a wait on its seconds";
    timed.Execute();
    frames(3);
    ASSERT_TRUE(step->isRecycled());

    bool open = false;
    auto& waiting = CTE::Delay(h, CoroutineTask::Condition([&] { return open; })).Do(mark("opened"));
    ASSERT_EQ(waiting.GetStreams().at(0), step);
    EXPECT_FALSE(step->timed);
    waiting.Execute();
    // Ten frames are well past the 3 frames of the old 0.1 s wait, so a leftover timer would have
    // let the action run.
    frames(10);
    EXPECT_TRUE(log.empty());
    open = true;
    frames(1);
    EXPECT_EQ(log.size(), 1u);
    for (CoroutineTaskStream* s : parked) s->ReturnToPool();
}

TEST(CoroutineTaskNames, ShortestDecimalSeconds) {
    // There is no fixture here, so the test resets the engine itself, before and after.
    engine::Engine::reset();
    auto* host = engine::SceneObject::create("BombGo")->addComponent<Host>();
    struct Case {
        float seconds;
        const char* name;
    };
    // Repeats and the two zeros: the text of the last delay is kept for the next one.
    for (Case c : {Case{0.3f, "BombGo_delay_0.3"}, Case{0.3f, "BombGo_delay_0.3"},
                   Case{3.0f, "BombGo_delay_3"}, Case{1.5f, "BombGo_delay_1.5"}, Case{0.0f, "BombGo_delay_0"},
                   Case{-0.0f, "BombGo_delay_-0"}, Case{0.0f, "BombGo_delay_0"}}) {
        auto& task = CTE::Delay(host, c.seconds);
        // The two zeros compare equal as floats, so kept text looked up by plain equality would
        // print "0" for -0.0. The run 0, -0, 0 catches that in both directions.
        EXPECT_EQ(task.GetName(), c.name);
        // The task was never executed, so nothing recycles it automatically.
        task.ReturnToPool();
    }
    EXPECT_EQ(CTE::Delay(host, CoroutineTask::Condition([] { return true; })).GetName(), "BombGo_waitUntil");
    engine::Engine::reset();
}

// A kept task, through a handle that remembers which use of the task it was taken from.
TEST_F(CoroutineTaskTest, HandleStaysOursWhileTheTaskRunsAndReleaseStopsIt) {
    Host* h = makeHost();
    int fired = 0;
    TaskHandle<CoroutineTask> handle = CTE::Delay(h, 1.0f).Do([&] { ++fired; }).Execute();
    ASSERT_NE(handle.get(), nullptr);
    // Release does two things, checked in turn: it empties the handle and it stops the task, whose
    // action would have run in frame 30 of the 60.
    handle.Release();
    EXPECT_EQ(handle.get(), nullptr);
    frames(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(CoroutineTaskTest, HandleEmptyOnceTheTaskFinishedAndWentBack) {
    Host* h = makeHost();
    TaskHandle<CoroutineTask> handle = CTE::Delay(h, 0.1f).Do([] {}).Execute();
    frames(10);
    // The task ended after 3 frames and was recycled, so the handle tests false and its arrow
    // operator yields null.
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.operator->(), nullptr);
}

TEST_F(CoroutineTaskTest, HandleNeverActsOnTheNextUserOfTheSameTask) {
    // A holder keeps its handle while the manager recycles the task behind it (its host left the
    // scene); the pool then gives the very same task to someone else.
    Host* first = makeHost();
    TaskHandle<CoroutineTask> stale = CTE::Delay(first, 1.0f).Do([] {}).Execute();
    CoroutineTask* raw = stale.get();
    ASSERT_NE(raw, nullptr);
    first->gameObject()->setActive(false);
    // Emptied before the sweep, not after: the sweep then puts this task into an empty pool and
    // the next Delay must take it.
    std::vector<CoroutineTask*> drained = drainPool();
    TaskHelper::CheckAndRecycle();
    ASSERT_TRUE(raw->isRecycled());

    Host* second = makeHost();
    int fired = 0;
    CoroutineTask& next = CTE::Delay(second, 1.0f).Do([&] { ++fired; }).Execute();
    ASSERT_EQ(&next, raw) << "the pool handed the same task on";

    EXPECT_EQ(stale.get(), nullptr);
    stale.Release();  // a raw pointer here would have returned the second user's task
    // The second task needs 30 frames, so it fires only if the stale Release left it alone.
    frames(31);
    EXPECT_EQ(fired, 1);
    for (CoroutineTask* t : drained) t->ReturnToPool();
}

TEST_F(CoroutineTaskTest, HandleDefaultAndNullHandlesAreEmpty) {
    TaskHandle<CoroutineTask> none;
    // A null pointer converts to an empty handle, so a holder can clear its handle by assigning
    // null.
    TaskHandle<CoroutineTask> cleared = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(cleared);
    none.Release();  // nothing to give back
    EXPECT_EQ(none.get(), nullptr);
}

}  // namespace
