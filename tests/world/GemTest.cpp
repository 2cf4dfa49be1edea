// [world][gem] Reward gems: the 5-second wait, the pick-up within 1 unit, the flight, 1000 gold.

#include <gtest/gtest.h>

#include "framework/coroutine/CoroutineTask.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/task/TaskHelper.h"
#include "tests/world/WorldFixture.h"
#include "world/GemGo.h"

namespace {

// Drops pooled gems near or far from a character and follows them by game time until they are
// recycled and the gold is paid. SetUp fills the pool from a bare prefab made in code, and dropGem
// takes a gem from it by the prefab's name. The pool is emptied before and after each test,
// because the reuse test depends on which gem comes out next.
class GemTest : public bftest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        BaseFramework::MonoPool<GemGo>::instance().Clear();
        auto* prefab = engine::SceneObject::create("GemGo1");
        prefab->addComponent<GemGo>();
        prefab->setActive(false);
        BaseFramework::PoolHelper::InitPool<GemGo>(prefab);
    }
    void TearDown() override {
        BaseFramework::MonoPool<GemGo>::instance().Clear();
        WorldTest::TearDown();
    }
    GemGo* dropGem(glm::vec3 at) {
        GemGo* gem = BaseFramework::PoolHelper::Pop<GemGo>("GemGo1");
        gem->transform()->setParent(env->transform(), false);
        gem->transform()->setLocalPosition(at);
        // Activated last, so whatever runs on activation already finds the gem at its place under
        // env.
        gem->gameObject()->setActive(true);
        return gem;
    }
    BigInt gold() { return UserInfo::instance().Gold; }
};

// Time adds up across the checks: 4.9 s is still waiting, 5.1 s is detected, 5.95 s is high but
// not yet moving sideways.
TEST_F(GemTest, GemFarAwayWaitsFiveSecondsThenFliesToTheCharacter) {
    makePlayer({10, 0, 0});
    GemGo* gem = dropGem({0, 0, 0});
    seconds(4.9);
    EXPECT_FALSE(gem->detectSuccess);
    EXPECT_FLOAT_EQ(gem->transform()->position().y, 0.0f) << "still waiting on the ground";
    EXPECT_EQ(gold(), BigInt(0));
    seconds(0.2);
    EXPECT_TRUE(gem->detectSuccess);
    seconds(0.85);  // rising straight up, not flying yet
    EXPECT_GT(gem->transform()->position().y, 0.8f);
    EXPECT_FLOAT_EQ(gem->transform()->position().x, 0.0f);
    // The flight takes 10 / 12 = 0.83 s, which leaves about 0.67 s for the end of the rise.
    seconds(1.5);  // then 10 units at 12 per second
    EXPECT_TRUE(gem->isRecycled());
    EXPECT_EQ(gold(), BigInt(GemGo::kGold));
}

TEST_F(GemTest, CharacterWithinOneUnitPicksItUpAtOnce) {
    makePlayer({0.8f, 0, 0});
    GemGo* gem = dropGem({0, 0, 0});
    step(2);
    EXPECT_GT(gem->transform()->position().y, 0.0f) << "rising from the first frames";
    seconds(1.5);
    EXPECT_TRUE(gem->isRecycled());
    EXPECT_EQ(gold(), BigInt(1000));
    // This reaches 6.5 s after the drop, past the end of the wait; a second payout would show as
    // 2000 gold.
    seconds(5);  // the 5-second wait ends later without effect
    EXPECT_EQ(gold(), BigInt(1000));
}

TEST_F(GemTest, SecondUseWaitsAfreshAndLeavesOtherTasksAlone) {
    makePlayer({0.5f, 0, 0});
    GemGo* gem = dropGem({0, 0, 0});
    seconds(2);
    ASSERT_TRUE(gem->isRecycled());
    EXPECT_EQ(gem->task.get(), nullptr) << "the wait went back with the gem";

    // Someone else now holds the pooled task; the gem's second use must not touch it.
    BaseFramework::CoroutineTask* other = BaseFramework::TaskHelper::Create<BaseFramework::CoroutineTask>();
    // Far beyond the 1-unit pick-up, so only the end of the wait can set detectSuccess.
    PlayerController::Instance->transform()->setPosition({50, 0, 0});
    GemGo* again = dropGem({0, 0, 0});
    // The pool got its one used gem back, so the same object returns; the checks below prove that
    // its state was reset.
    ASSERT_EQ(again, gem);
    EXPECT_FALSE(again->detectSuccess);
    EXPECT_NE(again->task.get(), other);
    seconds(4.5);
    EXPECT_FALSE(again->detectSuccess) << "a fresh 5-second wait";
    seconds(1);
    // 4.5 + 1 = 5.5 s after the second drop, so the new wait has run out.
    EXPECT_TRUE(again->detectSuccess);
}

}  // namespace
