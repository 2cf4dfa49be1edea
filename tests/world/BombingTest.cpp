// [world][player][bomb] The character bombs the nearest building by itself: charges, the 0.8 s
// interval, one bomb per building, the search radius and the height on the building.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "tests/world/WorldFixture.h"
#include "world/BombGo.h"
#include "world/BombHud.h"
#include "world/BuildingGo.h"
#include "world/PlayerBombHud.h"

namespace {

using BaseFramework::MonoPool;

class BombingTest : public bftest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        MonoPool<BombGo>::instance().Clear();
        // A bomb that only arms: its fuse and blast belong to the bombs' own tests.
        auto* bomb = engine::SceneObject::create("BombGo");
        bomb->addComponent<BombGo>();
        bomb->setActive(false);
        BaseFramework::PoolHelper::InitPool<BombGo>(bomb);
        hud = makeBombHud(3);
        player = makePlayer({0, 0, 0});
    }
    void TearDown() override {
        MonoPool<BombGo>::instance().Clear();
        WorldTest::TearDown();
    }

    PlayerBombHud* makeBombHud(int slots) {
        auto* o = engine::SceneObject::create("PlayerBombHud");
        auto* indicator = o->addComponent<PlayerBombHud>();
        for (int i = 0; i < slots; ++i) {
            auto* slot = engine::SceneObject::create("Slot", o->transform());
            auto* b = slot->addComponent<BombHud>();
            b->fillImg = slot->addComponent<engine::ui::Image>();
            indicator->bombHuds.push_back(b);
        }
        return indicator;
    }
    // A building whose box starts `gap` in front of the character (+x), `height` tall.
    engine::BoxCollider* makeBuilding(float gap, float height = 2.0f, int fragments = 10,
                                      int eliminated = 0) {
        auto* o = engine::SceneObject::create("Building", env->transform());
        o->setLayer(engine::Layers::nameToLayer("Building"));
        o->transform()->setPosition({gap + 0.5f, height / 2, 0});
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setSize({1.0f, height, 1.0f});
        auto* b = o->addComponent<BuildingGo>();
        b->fragmentCount = fragments;
        b->buildingSerialData.eliminatedCount = eliminated;
        return box;
    }
    size_t bombsOut() { return BaseFramework::PoolHelper::GetShowingItems<BombGo>("BombGo").size(); }

    PlayerBombHud* hud = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(BombingTest, FirstBombOnlyOnceMoreThanTheIntervalHasPassedAndNeverTwiceOnOneBuilding) {
    makeBuilding(0.5f);
    // lastPutTime starts at 0: nothing at 0.8 s sharp, a bomb in the first frame after it.
    while (engine::Time::time() + bftest::kFrame < 0.8 - 1e-6) step();
    EXPECT_EQ(bombsOut(), 0u);
    step(2);
    EXPECT_EQ(bombsOut(), 1u);
    EXPECT_GT(player->lastPutTime, 0.8);
    EXPECT_EQ(player->putedBomb.size(), 1u);
    // Charges are left, the interval passes again, but the building already carries a bomb.
    seconds(1.5);
    EXPECT_EQ(bombsOut(), 1u);
    // Once that bomb has gone off the building is free again.
    player->OnBombDestory();
    step(2);
    EXPECT_EQ(bombsOut(), 2u);
}

TEST_F(BombingTest, IntervalIsStrict) {
    step();
    makeBuilding(0.5f);
    engine::Physics::syncTransforms();
    player->putIntervalTime = 0.5f;
    // Exactly the interval after the last bomb is not "more than" it.
    player->lastPutTime = engine::Time::time() - 0.5;
    EXPECT_FALSE(player->CanPutBomb());
    player->lastPutTime = engine::Time::time() - 0.5001;
    EXPECT_TRUE(player->CanPutBomb());
}

TEST_F(BombingTest, SearchReachAndNoChargeNoBomb) {
    struct Case {
        float detectDistance;
        float gap;  // from the character's centre to the building's face
        bool found;
    } cases[] = {
        {1.0f, 0.85f, true},                        // radius 0.9 reaches it
        {1.0f, 0.95f, false},                       // the last sphere is 0.9
        {1.5f, 1.35f, true},  {0.0f, 0.0f, false},  // no search at all, even touching
        {-1.0f, 0.0f, false},
    };
    step();  // the indicator charges its slots before its first frame
    for (const Case& c : cases) {
        engine::BoxCollider* box = makeBuilding(c.gap);
        engine::Physics::syncTransforms();
        player->detectDistance = c.detectDistance;
        player->lastPutTime = -10;
        EXPECT_EQ(player->CanPutBomb(), c.found) << c.detectDistance << " / " << c.gap;
        engine::destroyImmediate(box->gameObject());
    }

    makeBuilding(0.2f);
    engine::Physics::syncTransforms();
    player->detectDistance = 1;
    player->lastPutTime = -10;
    while (hud->CanPutBomb()) hud->ReleaseBomb();
    EXPECT_FALSE(player->CanPutBomb()) << "every slot is recharging";
}

TEST_F(BombingTest, BombSitsOnTheBuildingAtAHeightThatFollowsItsPieces) {
    struct Case {
        float height;
        int fragments, eliminated;
        float expected;
    } cases[] = {
        {2.0f, 10, 0, 1.0f},  // tall and whole: at most 1 above the closest point
        {0.6f, 10, 0, 0.6f},  // low: its own height
        {2.0f, 10, 9, 0.2f},  // almost all pieces gone: at least 0.2
        {0.1f, 10, 0, 0.2f},  // very flat
        {1.0f, 10, 5, 0.5f},  // half its pieces gone
    };
    step();
    for (const Case& c : cases) {
        engine::BoxCollider* box = makeBuilding(0.3f, c.height, c.fragments, c.eliminated);
        engine::Physics::syncTransforms();
        player->lastPutTime = -10;
        ASSERT_TRUE(player->CanPutBomb());
        glm::vec3 closest = box->closestPoint(player->transform()->position());
        EXPECT_NEAR(player->putPos.y - closest.y, c.expected, 1e-4f) << c.height << " " << c.eliminated;
        EXPECT_NEAR(player->putPos.x, 0.3f, 1e-4f) << "on the building's face";
        engine::destroyImmediate(box->gameObject());
    }
}

}  // namespace
