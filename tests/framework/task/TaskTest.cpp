/*
 * Checks how a pooled task runs its start, do and finish callbacks, how a cancel cuts them short,
 * and when the object goes back to its pool. Tasks are taken with Create, loaded with callbacks
 * through chained calls and run by Execute, which by default also returns them to the pool. The
 * SimpleTask tests share one pool, emptied around each of them, so an equal pointer from a later
 * Create means that the object was reused. Many checks read a task after its return, which works
 * because the pool keeps the object.
 */
#include "framework/task/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/pool/SimplePool.h"
#include "framework/task/SimpleTask.h"
#include "framework/task/TaskHelper.h"
#include "tests/support/LogCapture.h"

using BaseFramework::SimplePool;
using BaseFramework::SimpleTask;
using BaseFramework::Task;
using BaseFramework::TaskStatus;
namespace TaskHelper = BaseFramework::TaskHelper;
using engine::LogChannel;

namespace tasktest {

// A task type of its own, built the way the framework's other tasks are, with a label set by
// its creator.
class LabelTask : public Task<LabelTask> {
  public:
    explicit LabelTask(std::string text) : label(std::move(text)) {}
    std::string label;

  protected:
    // The order of the three calls gives a run its phases. They run one after the other on the
    // caller's stack, so the callbacks have finished when Execute returns.
    LabelTask& ExecuteInternal() override {
        Start();
        Do();
        Finish();
        return *this;
    }
};

}  // namespace tasktest

namespace {

class SimpleTaskTest : public ::testing::Test {
  protected:
    // Every test starts with an empty pool, so the next Create reuses what the test returned.
    void SetUp() override { SimplePool<SimpleTask>::instance().DestoryAllObject(); }
    // A test may end with a task still taken, as the one that retakes its task in a finish
    // callback does, so the pool is emptied afterwards too.
    void TearDown() override { SimplePool<SimpleTask>::instance().DestoryAllObject(); }
};

// Callbacks of one phase run in the order they were added, whether they came from separate calls,
// as with the two starts, or from one call with several arguments, as with the two dos.
TEST_F(SimpleTaskTest, RunsStartDoFinishInsideExecuteAndReturnsToPool) {
    std::vector<std::string> calls;
    // The text is captured by value because the parameter is gone once note returns. The vector is
    // captured by reference so that all callbacks write to the same list.
    auto note = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    SimpleTask* task = TaskHelper::Create<SimpleTask>();
    task->OnStart(note("start a"))
        .OnStart(note("start b"))
        .Do(note("do c"), note("do d"))
        .OnFinish(note("finish"))
        .Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"start a", "start b", "do c", "do d", "finish"}));
    // The automatic return leaves the status alone: it still reads Done here, and Unexecuted is
    // seen again after the next Create.
    EXPECT_EQ(task->Status(), TaskStatus::Done);
    EXPECT_TRUE(task->isRecycled());
}

TEST_F(SimpleTaskTest, StatusSeenByEachStep) {
    SimpleTask* task = TaskHelper::Create<SimpleTask>();
    std::vector<TaskStatus> seen;
    auto look = [&] { seen.push_back(task->Status()); };
    task->OnStart(look).Do(look).OnFinish(look).Execute();
    // The status moves between the phases: start callbacks run before it becomes Executing, and
    // finish callbacks run after it has become Done.
    EXPECT_EQ(seen,
              (std::vector<TaskStatus>{TaskStatus::Unexecuted, TaskStatus::Executing, TaskStatus::Done}));
}

TEST_F(SimpleTaskTest, CancelOutsideExecutionOnlyWarns) {
    struct Case {
        bool executedFirst;
        const char* line;
    };
    for (Case c : {Case{false,
                        "[Task<BaseFramework.SimpleTask>] cancel failed! you can only cancel executing task, "
                        "current status is Unexecuted"},
                   Case{true,
                        "[Task<BaseFramework.SimpleTask>] cancel failed! you can only cancel executing task, "
                        "current status is Done"}}) {
        SimpleTask* task = TaskHelper::Create<SimpleTask>();
        int cancels = 0;
        int finishes = 0;
        // Without AutoRecycle(false) the executed case would already be back in the pool, and
        // Cancel would act on a task that is no longer held.
        task->AutoRecycle(false).OnCancel([&] { ++cancels; }).OnFinish([&] { ++finishes; });
        if (c.executedFirst) task->Execute();
        const TaskStatus before = task->Status();

        // The capture starts after the optional first run, so the comparison below concerns what
        // Cancel itself logs: exactly one warning.
        bftest::LogCapture cap;
        task->Cancel();
        EXPECT_EQ(cap.lines(LogChannel::Warning), std::vector<std::string>{c.line});
        EXPECT_EQ(task->Status(), before);
        EXPECT_EQ(cancels, 0);
        EXPECT_FALSE(task->isRecycled());

        // Still usable: an unexecuted task runs, a finished one runs again.
        task->Execute();
        // The refused cancel leaves the callbacks in place. The unexecuted case goes from 0 to 1
        // finishes, the executed one from 1 to 2.
        EXPECT_EQ(finishes, c.executedFirst ? 2 : 1);
        // With the automatic return off, the task has to be handed back here. That also drops
        // callbacks holding references to this round's counters.
        task->ReturnToPool();
    }
}

TEST_F(SimpleTaskTest, CancelFromADoCallbackStopsTheRestOfTheUse) {
    SimpleTask* task = TaskHelper::Create<SimpleTask>();
    std::vector<std::string> calls;
    task->Do(
            [&] {
                calls.push_back("do 1");
                // The status is Executing at this point, so the cancel is accepted. The cancel
                // callback runs, the second do and the finish are skipped, and the task still goes
                // back to the pool by itself.
                task->Cancel();
            },
            [&] { calls.push_back("do 2"); })
        .OnFinish([&] { calls.push_back("finish"); })
        .OnCancel([&] { calls.push_back("cancel"); })
        .Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"do 1", "cancel"}));
    EXPECT_EQ(task->Status(), TaskStatus::Canceled);
    EXPECT_TRUE(task->isRecycled());
}

TEST_F(SimpleTaskTest, WithoutAutoRecycleStaysDoneUntilReturned) {
    SimpleTask* task = TaskHelper::Create<SimpleTask>();
    int starts = 0;
    int dos = 0;
    int finishes = 0;
    task->Name("kept")
        .AutoRecycle(false)
        .OnStart([&] { ++starts; })
        .Do([&] { ++dos; })
        .OnFinish([&] { ++finishes; })
        .Execute();
    EXPECT_EQ(task->Status(), TaskStatus::Done);
    EXPECT_FALSE(task->isRecycled());

    task->Execute();  // the same use again runs every step again
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(dos, 2);
    EXPECT_EQ(finishes, 2);

    task->ReturnToPool();
    SimpleTask* again = TaskHelper::Create<SimpleTask>();
    // The pool was empty before this test, so the one returned object is what Create hands out.
    // The checks below depend on it being the same object.
    ASSERT_EQ(again, task);
    EXPECT_EQ(again->Status(), TaskStatus::Unexecuted);
    EXPECT_TRUE(again->IsAutoRecycle());
    // The name outlives the return, while the status, the automatic return and the callbacks go
    // back to their defaults. Code that takes a task again must set its own name if the name
    // matters.
    EXPECT_EQ(again->GetName(), "kept");
    int fresh = 0;
    again->OnFinish([&] { ++fresh; }).Execute();
    EXPECT_EQ(fresh, 1);
    // Two runs of three callbacks make 2 + 2 + 2 = 6. A seventh call would mean that the new use
    // still ran a callback of the old one.
    EXPECT_EQ(starts + dos + finishes, 6) << "callbacks of the old use were dropped";
    EXPECT_TRUE(again->isRecycled());
}

TEST_F(SimpleTaskTest, NullListWarnsAndNullActionIsSkipped) {
    SimpleTask* task = TaskHelper::Create<SimpleTask>();
    bftest::LogCapture cap;
    // The cast selects the overload that takes a pointer to a list. A null list is reported at
    // once, before the task is executed.
    task->OnStart(static_cast<const SimpleTask::Actions*>(nullptr));
    EXPECT_EQ(cap.lines(LogChannel::Warning),
              std::vector<std::string>{"[IEnumerableExtension] IEnumerable is null!"});

    int runs = 0;
    // One null and one real entry, followed by a null action passed alone: only the real one runs,
    // so the count is 1 and the task still reaches Done.
    SimpleTask::Actions list{nullptr, [&] { ++runs; }};
    task->Do(&list).Do(nullptr).Execute();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(task->Status(), TaskStatus::Done);
}

TEST_F(SimpleTaskTest, FinishCallbackThatRecyclesAndRetakesKeepsTheNewUse) {
    SimpleTask* task = TaskHelper::Create<SimpleTask>();
    SimpleTask* retaken = nullptr;
    task->OnFinish([&] {
        // The return and the new Create both happen while the outer Execute is still running, so
        // when the callback ends, Execute is holding an object that now belongs to another use.
        task->ReturnToPool();
        retaken = TaskHelper::Create<SimpleTask>();
    });
    task->Execute();
    ASSERT_EQ(retaken, task);
    EXPECT_FALSE(retaken->isRecycled()) << "the automatic return must not take back the later use";
    EXPECT_EQ(retaken->Status(), TaskStatus::Unexecuted);
    // The retaken task must be listed as in use. Had Execute returned it once more at its end,
    // this list would be empty.
    EXPECT_EQ(SimplePool<SimpleTask>::instance().GetShowingItems(), std::vector<SimpleTask*>{retaken});
}

TEST_F(SimpleTaskTest, StartCallbackThatRecyclesEndsTheUse) {
    SimpleTask* task = TaskHelper::Create<SimpleTask>();
    int dos = 0;
    int finishes = 0;
    task->OnStart([&] { task->ReturnToPool(); }).Do([&] { ++dos; }).OnFinish([&] { ++finishes; });
    task->Execute();
    EXPECT_EQ(dos, 0);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(task->isRecycled());
    EXPECT_EQ(task->Status(), TaskStatus::Unexecuted);
    // One cached object shows that the task was put back once, by the callback, and not a second
    // time when Execute ended.
    EXPECT_EQ(SimplePool<SimpleTask>::instance().CachedCount(), 1u);
}

TEST(TaskHelper, CreateWithAFunctionAndOwnTaskType) {
    using tasktest::LabelTask;
    LabelTask* first = TaskHelper::Create<LabelTask>([] { return std::make_unique<LabelTask>("made"); });
    // The pool keeps the function given with the first Create, so this one is not called and both
    // labels read "made".
    LabelTask* second = TaskHelper::Create<LabelTask>([] { return std::make_unique<LabelTask>("other"); });
    EXPECT_EQ(first->label, "made");
    EXPECT_EQ(second->label, "made");

    bftest::LogCapture cap;
    first->Cancel();
    EXPECT_TRUE(cap.contains(LogChannel::Warning, "[Task<tasktest.LabelTask>] cancel failed!"));

    int runs = 0;
    first->Do([&] { ++runs; }).Execute();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(first->isRecycled());
    // The second task is still taken, so the first is the only free one. LabelTask has no default
    // constructor, so a Create without a function relies on a free object or on the function given
    // earlier.
    EXPECT_EQ(TaskHelper::Create<LabelTask>(), first);
    second->ReturnToPool();
}

}  // namespace
