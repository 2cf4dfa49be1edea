/*
 * Tests pooled tasks that call their start callback on the caller and their do and finish
 * callbacks on a worker thread. A use ends by finishing, by Cancel, by a return to the pool or by
 * emptying the pool, and a worker left over from an ended use must not act on the next use of the
 * same object. The tests poll atomics set by the callbacks, then wait for the workers before
 * reading results. The last case races many short uses against cancels from the main thread.
 */
#include "framework/task/RunableTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "framework/pool/SimplePool.h"
#include "framework/task/TaskHelper.h"
#include "tests/support/LogCapture.h"

using BaseFramework::RunableTask;
using BaseFramework::SimplePool;
using BaseFramework::TaskStatus;
namespace TaskHelper = BaseFramework::TaskHelper;
using engine::LogChannel;
using namespace std::chrono_literals;

namespace {

// Waits for something a worker thread does; the limit only keeps a broken build from hanging.
template <class Pred>
bool Eventually(Pred pred) {
    // Uses the steady clock, so a change of the system time cannot shorten or stretch the limit.
    auto limit = std::chrono::steady_clock::now() + 20s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(100us);
    }
    return true;
}

class RunableTaskTest : public ::testing::Test {
  protected:
    // An empty pool per test, so a Create right after a return gets the returned task back.
    // Emptying the pool waits for the workers of its tasks.
    void SetUp() override { SimplePool<RunableTask>::instance().DestoryAllObject(); }
    void TearDown() override { SimplePool<RunableTask>::instance().DestoryAllObject(); }
};

TEST(RunableTaskSleep, DelayBecomesWholeMilliseconds) {
    struct Case {
        float seconds;
        std::int64_t millis;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fractions are cut off, not rounded: 0.0019 s gives 1 ms. Negative and NaN delays give 0, and
    // a huge one is capped at the largest 32-bit value instead of overflowing.
    for (Case c :
         {Case{0.0015f, 1}, Case{0.0f, 0}, Case{-1.0f, 0}, Case{nan, 0}, Case{0.0019f, 1}, Case{0.0009f, 0},
          Case{1.5f, 1500}, Case{1e12f, std::numeric_limits<std::int32_t>::max()}}) {
        EXPECT_EQ(RunableTask::SleepFor(c.seconds).count(), c.millis) << c.seconds;
    }
}

TEST_F(RunableTaskTest, StartOnCallerThenDoAndFinishOnTheWorker) {
    const auto caller = std::this_thread::get_id();
    // Plain variables are enough here: the callbacks write them before the atomic flag is set, and
    // the test reads the worker's ids only after it has seen the flag.
    std::thread::id startThread, doThread, finishThread, workerSeenInDo;
    std::atomic<bool> finished{false};
    RunableTask* task = TaskHelper::Create<RunableTask>();
    task->OnStart([&] { startThread = std::this_thread::get_id(); })
        .Do([&] {
            doThread = std::this_thread::get_id();
            workerSeenInDo = task->WorkerThread();
        })
        .OnFinish([&] {
            finishThread = std::this_thread::get_id();
            finished = true;
        })
        .Execute();
    EXPECT_EQ(startThread, caller);
    // The finish callback runs before the task is recycled, so the flag alone would not prove that
    // the recycle is done.
    ASSERT_TRUE(Eventually([&] { return finished.load() && task->isRecycled(); }));
    ASSERT_TRUE(task->WaitForWorkers(20s));
    EXPECT_NE(doThread, caller);
    EXPECT_EQ(finishThread, doThread);
    EXPECT_EQ(workerSeenInDo, doThread);
    EXPECT_EQ(task->Status(), TaskStatus::Done);
    EXPECT_EQ(task->WorkerThread(), std::thread::id()) << "cleared by the recycle";
}

TEST_F(RunableTaskTest, CancelDuringTheDelayWakesTheWorkerWhichNeverActs) {
    std::atomic<int> dos{0}, finishes{0};
    std::thread::id cancelThread;
    RunableTask* task = TaskHelper::Create<RunableTask>();
    // Far longer than the 20 s limits, so the test can pass only if Cancel wakes the sleeper.
    task->Delay(600)
        .Do([&] { ++dos; })
        .OnFinish([&] { ++finishes; })
        .OnCancel([&] { cancelThread = std::this_thread::get_id(); })
        .Execute();
    EXPECT_EQ(task->Status(), TaskStatus::Executing);
    task->Cancel();
    // The cancel callback runs inside Cancel on the calling thread, so its result can be read
    // without waiting.
    EXPECT_EQ(cancelThread, std::this_thread::get_id());
    EXPECT_EQ(task->Status(), TaskStatus::Canceled);
    EXPECT_TRUE(task->isRecycled());
    EXPECT_FLOAT_EQ(task->DelayTime(), 600.0f) << "the delay is kept across uses";
    ASSERT_TRUE(task->WaitForWorkers(20s)) << "the sleeping worker was not woken";
    EXPECT_EQ(dos.load(), 0);
    EXPECT_EQ(finishes.load(), 0);
}

TEST_F(RunableTaskTest, EndingASleepingUseOtherwiseAlsoStopsItsWorker) {
    // Besides Cancel, a use ends when its owner returns the task or when the pool is emptied;
    // the worker asleep for it must wake up and leave without acting (a 600 s sleep would hang).
    enum class End { ReturnToPool, EmptyThePool };
    for (End end : {End::ReturnToPool, End::EmptyThePool}) {
        std::atomic<int> steps{0};
        RunableTask* task = TaskHelper::Create<RunableTask>();
        task->Delay(600).Do([&] { ++steps; }).OnFinish([&] { ++steps; }).Execute();
        if (end == End::ReturnToPool) {
            task->ReturnToPool();
            EXPECT_EQ(task->Status(), TaskStatus::Executing) << "recycling leaves the status";
            ASSERT_TRUE(task->WaitForWorkers(20s));
        } else {
            // The task pointer is not used after this call, since emptying the pool ends the life
            // of its objects; only the local counter is read.
            SimplePool<RunableTask>::instance().DestoryAllObject();  // waits for the worker
        }
        EXPECT_EQ(steps.load(), 0);
    }
}

TEST_F(RunableTaskTest, CancelAfterTheFinishOnlyWarns) {
    std::atomic<bool> finished{false};
    RunableTask* task = TaskHelper::Create<RunableTask>();
    // Without the automatic recycle the task stays with its owner in the Done state, so the late
    // Cancel meets a finished use and not a pooled object.
    task->AutoRecycle(false).OnFinish([&] { finished = true; }).Execute();
    ASSERT_TRUE(Eventually([&] { return finished.load(); }));
    ASSERT_TRUE(task->WaitForWorkers(20s));
    // Starts after the worker has ended, so that only the output of Cancel is captured.
    bftest::LogCapture cap;
    task->Cancel();
    EXPECT_EQ(cap.lines(LogChannel::Warning),
              std::vector<std::string>{"[Task<BaseFramework.RunableTask>] cancel failed! you can only cancel "
                                       "executing task, current status is Done"});
    EXPECT_FALSE(task->isRecycled());
    // With the automatic recycle off, the owner has to return the task.
    task->ReturnToPool();
}

TEST_F(RunableTaskTest, DoCallbackCancellingItsOwnTaskStopsTheUse) {
    std::atomic<bool> cancelled{false};
    std::atomic<int> laterDos{0}, finishes{0};
    RunableTask* task = TaskHelper::Create<RunableTask>();
    // The first callback cancels from the worker thread itself; the second callback in the list
    // and the finish must then be skipped.
    task->Do([&] { task->Cancel(); }, [&] { ++laterDos; })
        .OnFinish([&] { ++finishes; })
        .OnCancel([&] { cancelled = true; })
        .Execute();
    ASSERT_TRUE(Eventually([&] { return cancelled.load(); }));
    ASSERT_TRUE(task->WaitForWorkers(20s));
    EXPECT_EQ(laterDos.load(), 0);
    EXPECT_EQ(finishes.load(), 0);
    EXPECT_EQ(task->Status(), TaskStatus::Canceled);
    EXPECT_TRUE(task->isRecycled());
}

TEST_F(RunableTaskTest, LeftoverWorkerOfACancelledUseLeavesTheNextUseAlone) {
    RunableTask* first = TaskHelper::Create<RunableTask>();
    std::atomic<int> oldDos{0};
    // The cancelled worker may still be on its way out when the same object is taken again below.
    first->Delay(0.05f).Do([&] { ++oldDos; }).Execute();
    first->Cancel();

    RunableTask* task = TaskHelper::Create<RunableTask>();
    // The rest of the test has meaning only if the pool hands back the same object.
    ASSERT_EQ(task, first);
    std::atomic<int> dos{0};
    std::atomic<bool> finished{false};
    std::thread::id doThread;
    // Longer than the old delay of 0.05 s, so an old worker that wrongly went on would wake while
    // this use is still waiting and be caught acting.
    task->Delay(0.2f)
        .Do([&] {
            doThread = std::this_thread::get_id();
            ++dos;
        })
        .OnFinish([&] { finished = true; })
        .Execute();
    // Read during the delay, because the recycle clears the worker's id.
    const auto startedWorker = task->WorkerThread();
    ASSERT_TRUE(Eventually([&] { return finished.load(); }));
    ASSERT_TRUE(task->WaitForWorkers(20s));
    EXPECT_EQ(oldDos.load(), 0);
    EXPECT_EQ(dos.load(), 1);
    EXPECT_EQ(doThread, startedWorker) << "the work ran on a worker of another use";
}

// One use of a task, as seen by its callbacks.
struct UseRecord {
    std::atomic<int> doRuns{0};
    std::atomic<int> finishRuns{0};
    std::atomic<int> cancelRuns{0};
    std::atomic<std::int64_t> doStamp{0};  // when the do-callback ended
    std::atomic<std::int64_t> cancelStamp{0};
};

TEST_F(RunableTaskTest, StressCancelsAndReturnsRacingWithTheMainThread) {
    // The main thread takes tasks while finished workers return theirs to the same pool, and
    // cancels some uses before, during or after their work. A fault shows up as an object handed
    // out while still in use, a do or finish step of a cancelled use, or a step running twice.
    constexpr int kUses = 10000;
    // Sized once and never resized: the callbacks keep references to the elements from other
    // threads.
    std::vector<UseRecord> records(kUses);
    // A shared counter instead of real time, so any two stamps differ and show their order.
    std::atomic<std::int64_t> clock{0};
    std::atomic<int> resolved{0};
    std::atomic<int> handedOutWhileInUse{0};
    std::mutex inUseLock;
    std::set<RunableTask*> inUse;
    std::set<RunableTask*> everyTask;
    // Has to run inside the finish or cancel callback, before the task returns to the pool.
    // Otherwise the main thread could receive the task while it is still listed and count a false
    // double use.
    auto release = [&](RunableTask* task) {
        std::lock_guard lock(inUseLock);
        inUse.erase(task);
    };

    bftest::LogCapture quiet;  // cancels that come too late warn; keep them off the console
    // The fixed seed repeats the choice of modes and work sizes, but not how the threads
    // interleave.
    std::mt19937 random(20261223);
    for (int i = 0; i < kUses; ++i) {
        RunableTask* task = TaskHelper::Create<RunableTask>();
        {
            std::lock_guard lock(inUseLock);
            // A failed insert means the pool gave out a task whose previous use has not ended yet.
            if (!inUse.insert(task).second) ++handedOutWhileInUse;
            everyTask.insert(task);
        }
        UseRecord& record = records[i];
        // Mode 0 works after a delay of 1 ms, mode 1 is cancelled at once, mode 2 after a short
        // random spin, and mode 3 runs undisturbed.
        const int mode = static_cast<int>(random() % 4);
        task->Delay(mode == 0 ? 0.001f : 0.0f)
            .Do([&record, &clock, work = static_cast<int>(random() % 2000)] {
                // Some work, so that cancels land while it runs; the stamp marks its end.
                std::atomic<int> spin{work};
                while (spin.fetch_sub(1, std::memory_order_relaxed) > 0) {
                }
                ++record.doRuns;
                record.doStamp = ++clock;
            })
            .OnFinish([&, task] {
                ++record.finishRuns;
                release(task);
                // Counted last, so that once all uses are resolved their records are complete.
                ++resolved;
            })
            .OnCancel([&, task] {
                record.cancelStamp = ++clock;
                ++record.cancelRuns;
                release(task);
                ++resolved;
            })
            .Execute();
        if (mode == 1) {
            task->Cancel();
        } else if (mode == 2) {
            std::atomic<int> spin{static_cast<int>(random() % 3000)};
            while (spin.fetch_sub(1, std::memory_order_relaxed) > 0) {
            }
            // May come too late, in which case the use finishes normally and the cancel only
            // warns.
            task->Cancel();
        }
    }
    ASSERT_TRUE(Eventually([&] { return resolved.load() >= kUses; })) << resolved.load();
    // The workers must be gone before the records and counters on this stack are destroyed.
    for (RunableTask* task : everyTask) ASSERT_TRUE(task->WaitForWorkers(20s));

    EXPECT_EQ(handedOutWhileInUse.load(), 0);
    EXPECT_EQ(resolved.load(), kUses);
    int cancelled = 0;
    for (int i = 0; i < kUses; ++i) {
        const UseRecord& r = records[i];
        // Each use ends exactly once, either by finishing or by being cancelled.
        ASSERT_EQ(r.finishRuns + r.cancelRuns, 1) << "use " << i;
        ASSERT_LE(r.doRuns.load(), 1) << "use " << i;
        if (r.cancelRuns == 1) {
            ++cancelled;
            // A cancelled use may have done its work, but only completely before the cancel. An
            // end stamp of 7 with a cancel stamp of 9 passes; 9 with 7 would mean the work
            // outlived the cancel.
            ASSERT_TRUE(r.doRuns == 0 || r.doStamp < r.cancelStamp)
                << "do still ran after the cancel, use " << i;
        } else {
            ASSERT_EQ(r.doRuns.load(), 1) << "use " << i;
        }
    }
    // At least one use must end each way, or the race was not exercised.
    EXPECT_GT(cancelled, 0);
    EXPECT_LT(cancelled, kUses);
    // No task may still be checked out once all uses have ended.
    EXPECT_TRUE(SimplePool<RunableTask>::instance().GetShowingItems().empty());
}

}  // namespace
