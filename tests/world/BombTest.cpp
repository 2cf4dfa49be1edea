// [world][bombs] The fuse, the blast against buildings, chain reactions and the indicator's slots.

#include "core/PlayStats.h"
#include "data/CounterInfo.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "tests/world/LevelFixture.h"
#include "world/BombHud.h"
#include "world/PlayerBombHud.h"
#include "world/PlayerController.h"

namespace worldtest {
namespace {

class BombTest : public LevelTest {
  protected:
    BombGo* Place(const glm::vec3& at) {
        BaseFramework::PoolHelper::InitPool<BombGo>(BombGo::kPoolName, BombGo::kPoolFolder);
        BombGo* bomb = BaseFramework::PoolHelper::Pop<BombGo>(BombGo::kPoolName);
        bomb->transform()->setPosition(at);
        bomb->gameObject()->setActive(true);
        bomb->Release();
        return bomb;
    }
    // Holds only from the blast until the bomb is back in its pool, because the renderer is
    // switched on again there. Ask for it within those two seconds.
    static bool Exploded(const BombGo* bomb) { return !bomb->isRelease && !bomb->m_renderer->enabled(); }
    // Counts the effects still showing, not all blasts so far: each drops out when its effect
    // returns to the pool.
    size_t Explosions() {
        return BaseFramework::PoolHelper::GetShowingItems<ExplosionGo>(ExplosionGo::kPoolName).size();
    }
    // A character that records placed bombs, as the player controller does.
    PlayerController* Character(int placed) {
        auto* hero = engine::SceneObject::create("Player")->addComponent<PlayerController>();
        // Far from the bombs, which the tests place near the origin.
        hero->transform()->setPosition(glm::vec3(50, 0, 50));
        // Empty entries are enough, since only the number of records is checked.
        for (int i = 0; i < placed; ++i) hero->putedBomb.emplace_back();
        return hero;
    }
};

TEST_F(BombTest, ABombExplodesAfterThreeSecondsAndIsBackInItsPoolTwoSecondsLater) {
    PlayerController* hero = Character(1);
    BombGo* bomb = Place(glm::vec3(0, 0.5f, 0));
    engine::Ref<BombGo> ref(bomb);
    // The checks stand just before and just after each event: 2.95 and 3.05 s around the blast,
    // then 4.05 for the dropped record and 5.05 for the return to the pool.
    Run(2.95);
    EXPECT_TRUE(bomb->isRelease);
    EXPECT_TRUE(bomb->m_renderer->enabled());
    Run(0.1);
    EXPECT_TRUE(Exploded(bomb));
    for (auto& light : bomb->lights) EXPECT_FALSE(light->activeSelf());
    ASSERT_TRUE(bomb->explosion);
    EXPECT_EQ(bomb->explosion->transform()->position(), glm::vec3(0, 0.5f, 0));
    // Held apart from the bomb, so the effect can still be asked about after the bomb has been
    // recycled.
    engine::Ref<ExplosionGo> effect = bomb->explosion;
    EXPECT_EQ(hero->putedBomb.size(), 1u);
    Run(1.0);
    EXPECT_EQ(hero->putedBomb.size(), 0u) << "the placed-bomb record drops at 4 s";
    EXPECT_FALSE(bomb->isRecycled());
    Run(1.0);
    EXPECT_TRUE(ref->isRecycled());
    EXPECT_TRUE(effect->isRecycled());
    EXPECT_TRUE(bomb->m_renderer->enabled()) << "ready to be placed again";
    for (auto& light : bomb->lights) EXPECT_TRUE(light->activeSelf());
}

TEST_F(BombTest, AnArmedBombNearAnExplosionGoesOffAThirdOfASecondLater) {
    struct Case {
        float apart;
        double secondGoesOff;
    };
    // The first bomb goes off at 3.0 s. At 1.2 units the second follows about 0.3 s later; at 2.0
    // it is out of reach and runs its own fuse from 1.0 to 4.0.
    for (Case c : {Case{1.2f, 3.3}, Case{2.0f, 4.0}}) {
        SCOPED_TRACE(c.apart);
        Character(2);
        // The statistics are shared and may already hold chains from elsewhere, so only the
        // difference counts.
        const int chainsBefore = PlayStats::Get().chainReactions;
        BombGo* first = Place(glm::vec3(0, 0.5f, 0));
        Run(1.0);
        BombGo* second = Place(glm::vec3(c.apart, 0.5f, 0));
        Run(2.05);
        EXPECT_TRUE(Exploded(first));
        EXPECT_FALSE(Exploded(second));
        // The clock is at 3.05 s, so this stops 0.1 s before the expected blast: at 3.2 for the
        // chained bomb and 3.9 for the other. The next run ends 0.1 s after it.
        Run(c.secondGoesOff - 3.05 - 0.1);
        EXPECT_FALSE(Exploded(second));
        Run(0.2);
        EXPECT_TRUE(Exploded(second));
        // The second's own countdown, cut short, must not go off again.
        Run(5.6 - engine::Time::time());
        // Both effects are back in their pool once each bomb's two seconds have passed; a second
        // countdown of the chained bomb would have shown one more.
        EXPECT_EQ(Explosions(), c.apart < 1.5f ? 0u : 1u);
        EXPECT_EQ(PlayStats::Get().chainReactions - chainsBefore, c.apart < 1.5f ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(BombTest, ABombReachedByTwoChainsExplodesOnce) {
    Character(3);
    const int chainsBefore = PlayStats::Get().chainReactions;
    // The outer bombs are 2.0 apart, too far to set each other off, and both go off at 3.0 s. The
    // middle one is about 1.12 from each, the root of 1 + 0.25, so both blasts reach it.
    Place(glm::vec3(-1, 0.5f, 0));
    Place(glm::vec3(1, 0.5f, 0));
    Run(1.0);
    BombGo* middle = Place(glm::vec3(0, 0.5f, 0.5f));
    Run(2.05);
    EXPECT_EQ(Explosions(), 2u);
    // 3.45 s is past the chained blast but before the middle bomb's own 4.0. The first two effects
    // last until 5.0, so a second blast of the middle bomb would make four.
    Run(0.4);
    EXPECT_TRUE(Exploded(middle));
    EXPECT_EQ(Explosions(), 3u);
    EXPECT_EQ(PlayStats::Get().chainReactions - chainsBefore, 1) << "counted once, as it went off once";
}

TEST_F(BombTest, TheBlastHitsBuildingsWithinOneUnit) {
    SceneData* scene = SceneManager::LoadScene(1);
    SceneManager::SetLocationScene(scene);
    // One hit takes 1000 to 990, so a building hit twice by the same blast would show 980.
    CounterInfo::instance().atk = BigInt(10);
    BuildingGo* near = BuildingOfRow(scene, 0);
    BuildingGo* far = BuildingOfRow(scene, 2);
    // The unit boxes' nearest faces 0.9 and 1.1 from the bomb.
    near->transform()->setPosition(glm::vec3(1.4f, 0, 0));
    // Half a unit of box is taken off each distance: 1.4 - 0.5 = 0.9 is inside the reach of 1, and
    // 1.6 - 0.5 = 1.1 is outside.
    far->transform()->setPosition(glm::vec3(-1.6f, 0, 0));
    // Square to the world's axes (the level itself is turned).
    near->transform()->setRotation(glm::quat(1, 0, 0, 0));
    far->transform()->setRotation(glm::quat(1, 0, 0, 0));
    Character(1);
    Place(glm::vec3(0, 0.5f, 0));
    Run(3.1);
    EXPECT_EQ(near->buildingSerialData.HP, BigInt(990));
    EXPECT_EQ(far->buildingSerialData.HP, BigInt(1000));
    // The hit must also reach the stored record, not just the building in the scene.
    EXPECT_EQ(Stored(1, 0)->HP, BigInt(990));
}

TEST_F(BombTest, TheIndicatorHasAsManyChargesAsSlotsAndQueuesRechargedSlotsLast) {
    engine::SceneObject* root = engine::SceneObject::create("PlayerBombHud");
    auto* hud = root->addComponent<PlayerBombHud>();
    std::vector<BombHud*> slots;
    for (int i = 0; i < 3; ++i) {
        auto* slot = engine::SceneObject::create("Slot" + std::to_string(i), root->transform())
                         ->addComponent<BombHud>();
        hud->bombHuds.emplace_back(slot);
        slots.push_back(slot);
    }
    EXPECT_EQ(PlayerBombHud::Instance.get(), hud);
    // The slots are added before this first frame, after which the queue is expected to hold all
    // three, charged and in the order of bombHuds.
    Run(bftest::kFrame);
    ASSERT_EQ(hud->bombQueue.size(), 3u);
    EXPECT_EQ(hud->bombQueue.front(), slots[0]);

    hud->ReleaseBomb();
    Run(1.0);
    // The first slot was used at 0 s and the other two at 1.0, so they come back at about 5 and 6
    // s. The first is now a fifth full.
    hud->ReleaseBomb();
    hud->ReleaseBomb();
    EXPECT_FALSE(hud->CanPutBomb());
    EXPECT_GT(slots[0]->fill, 0.05f) << "filling up";
    EXPECT_LT(slots[0]->fill, 0.9f);
    // Ends at 4.9 s, just short of the first slot's recharge; the next run ends at 5.1, just past
    // it.
    Run(3.9);
    EXPECT_FALSE(hud->CanPutBomb()) << "the first slot recharges 5 s after it was used";
    Run(0.2);
    ASSERT_TRUE(hud->CanPutBomb());
    EXPECT_EQ(hud->bombQueue.size(), 1u);
    EXPECT_EQ(slots[0]->fill, 1.0f);
    // At 6.1 s the other two are charged as well and have joined behind the first, which restores
    // the starting order.
    Run(1.0);
    ASSERT_EQ(hud->bombQueue.size(), 3u);
    EXPECT_EQ(hud->bombQueue[0], slots[0]);
    EXPECT_EQ(hud->bombQueue[1], slots[1]);
    EXPECT_EQ(hud->bombQueue[2], slots[2]);
    hud->ReleaseBomb();
    EXPECT_EQ(hud->bombQueue.front(), slots[1]) << "the oldest charged slot goes first";
}

}  // namespace
}  // namespace worldtest
