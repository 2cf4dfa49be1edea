#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "framework/coroutine/CoroutineTask.h"
#include "framework/coroutine/CoroutineTaskExtension.h"
#include "framework/coroutine/CoroutineTaskManager.h"
#include "framework/pool/SimplePool.h"
#include "framework/task/TaskHandle.h"
#include "framework/task/TaskHelper.h"
#include "tests/support/EngineFixture.h"

using namespace BaseFramework;
namespace CTE = BaseFramework::CoroutineTaskExtension;

namespace {

struct Host : engine::ComponentBase<Host> {};

class TaskHandleTest : public bftest::EngineTest {
  protected:
    void TearDown() override {
        TaskHelper::CheckAndRecycle();
        EngineTest::TearDown();
    }
    Host* makeHost() { return engine::SceneObject::create("Host")->addComponent<Host>(); }
    // The pool hands out its oldest item first: empty it so the next task taken is the one that
    // went back last.
    void drainPool() {
        auto& pool = SimplePool<CoroutineTask>::instance();
        while (pool.CachedCount() > 0) drained_.push_back(pool.Pop());
    }
    std::vector<CoroutineTask*> drained_;
};

TEST_F(TaskHandleTest, StaysOursWhileTheTaskRunsAndReleaseStopsIt) {
    Host* h = makeHost();
    int fired = 0;
    TaskHandle<CoroutineTask> handle = CTE::Delay(h, 1.0f).Do([&] { ++fired; }).Execute();
    ASSERT_NE(handle.get(), nullptr);
    handle.Release();
    EXPECT_EQ(handle.get(), nullptr);
    frames(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(TaskHandleTest, EmptyOnceTheTaskFinishedAndWentBack) {
    Host* h = makeHost();
    TaskHandle<CoroutineTask> handle = CTE::Delay(h, 0.1f).Do([] {}).Execute();
    frames(10);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.operator->(), nullptr);
}

TEST_F(TaskHandleTest, NeverActsOnTheNextUserOfTheSameTask) {
    // A holder keeps its handle while the manager recycles the task behind it (its host left the
    // scene); the pool then gives the very same task to someone else.
    Host* first = makeHost();
    TaskHandle<CoroutineTask> stale = CTE::Delay(first, 1.0f).Do([] {}).Execute();
    CoroutineTask* raw = stale.get();
    ASSERT_NE(raw, nullptr);
    first->gameObject()->setActive(false);
    drainPool();
    TaskHelper::CheckAndRecycle();
    ASSERT_TRUE(raw->isRecycled());

    Host* second = makeHost();
    int fired = 0;
    CoroutineTask& next = CTE::Delay(second, 1.0f).Do([&] { ++fired; }).Execute();
    ASSERT_EQ(&next, raw) << "the pool handed the same task on";

    EXPECT_EQ(stale.get(), nullptr);
    stale.Release();  // a raw pointer here would have returned the second user's task
    frames(31);
    EXPECT_EQ(fired, 1);
    for (CoroutineTask* t : drained_) t->ReturnToPool();
}

TEST_F(TaskHandleTest, DefaultAndNullHandlesAreEmpty) {
    TaskHandle<CoroutineTask> none;
    TaskHandle<CoroutineTask> cleared = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(cleared);
    none.Release();  // nothing to give back
    EXPECT_EQ(none.get(), nullptr);
}

}  // namespace
