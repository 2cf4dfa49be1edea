// [world][buildings] Hits, pieces breaking off in proportion, the collapse below a tenth of the
// hit points, and pieces that fly to the character.

#include "data/CounterInfo.h"
#include "data/UserInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/world/LevelFixture.h"
#include "world/PlayerController.h"
#include "world/PlayerTextHud.h"

namespace worldtest {
namespace {

class BuildingTest : public LevelTest {
  protected:
    // A building of level 1, row 0 (gem 1) or row 2 (no gem), with its record at `hp` of 1000.
    BuildingGo* Building(int row, int hp) {
        scene = SceneManager::LoadScene(1);
        SceneManager::SetLocationScene(scene);
        BuildingGo* b = BuildingOfRow(scene, row);
        // Only the current hit points change. The maximum stays 1000 and the critical value 100,
        // so a test can start close to the collapse.
        b->buildingSerialData.HP = BigInt(hp);
        return b;
    }
    static int Separated(const BuildingGo* b) {
        int n = 0;
        for (auto& piece : b->fragments) n += piece->isSeparate ? 1 : 0;
        return n;
    }
    // The record lasts across hits, so a test that asks about one later hit has to clear it first.
    static bool BlastPlayed() { return BaseFramework::SoundManager::playRecord.count("Audio/blast") > 0; }
    void Attack(int atk) { CounterInfo::instance().atk = BigInt(atk); }
    static int Mineral(int kind) {
        for (auto& [k, count] : UserInfo::instance().MineralDic())
            if (k == kind) return count;
        // A kind not yet collected has no entry and counts as 0, so differences also work for the
        // first unit.
        return 0;
    }
    // Counts just the gem of row 0; row 2 has none.
    size_t Gems() { return BaseFramework::PoolHelper::GetShowingItems<GemGo>("GemGo1").size(); }

    SceneData* scene = nullptr;
};

TEST_F(BuildingTest, PiecesBreakOffInProportionToTheDamageAndEveryHitIsStored) {
    BuildingGo* b = Building(2, 1000);
    ASSERT_EQ(b->GetMaxHp(), BigInt(1000));
    EXPECT_EQ(b->GetCriHp(), BigInt(100));
    Attack(150);
    struct Step {
        int hp, eliminated;
    };
    // The pieces follow the total damage, not each hit. Of ten pieces, 150 lost means 1.5, so 2
    // are off; 300 gives 3, 450 gives 4.5 and so 5, and 600 gives 6. Rounding each hit by itself
    // would have taken 8 by the fourth.
    for (Step s : {Step{850, 2}, Step{700, 3}, Step{550, 5}, Step{400, 6}}) {
        SCOPED_TRACE(s.hp);
        b->Hurt(glm::vec3(0));
        EXPECT_EQ(b->buildingSerialData.HP, BigInt(s.hp));
        EXPECT_EQ(b->buildingSerialData.eliminatedCount, s.eliminated);
        EXPECT_EQ(Separated(b), s.eliminated);
        // Pieces leave in index order, so those off are always the first ones.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(b->fragments[i]->isSeparate, i < s.eliminated) << "piece " << i;
        // Read from the store after each hit, as the damage must be saved at once and not just
        // when the level closes.
        std::optional<BuildingSerialData> stored = Stored(1, 2);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->HP, BigInt(s.hp));
        EXPECT_EQ(stored->eliminatedCount, s.eliminated);
    }
    EXPECT_TRUE(BlastPlayed());
    EXPECT_FALSE(b->IsDestroyed());
}

TEST_F(BuildingTest, AHitThatBreaksNothingPlaysNothingButIsStored) {
    BuildingGo* b = Building(2, 1000);
    Attack(150);
    b->Hurt(glm::vec3(0));
    // Drops the first hit's sound, so the check below hears only the second.
    BaseFramework::SoundManager::playRecord.clear();
    Attack(1);
    b->Hurt(glm::vec3(0));
    EXPECT_EQ(b->buildingSerialData.eliminatedCount, 2);
    EXPECT_FALSE(BlastPlayed());
    // 151 lost of 1000 is 1.51 pieces, which the two already off cover. Nothing breaks, yet the
    // single point is stored.
    EXPECT_EQ(Stored(1, 2)->HP, BigInt(849));
}

TEST_F(BuildingTest, BelowTheCriticalHitPointsTheBuildingBreaksDownWithOrWithoutItsGem) {
    struct Case {
        int row;
        size_t gems;
    };
    for (Case c : {Case{0, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.row);
        // 120 - 50 = 70 falls below the critical 100, so a single hit brings the building down.
        BuildingGo* b = Building(c.row, 120);
        Attack(50);
        b->Hurt(glm::vec3(0));
        EXPECT_EQ(b->buildingSerialData.HP, BigInt(70));
        EXPECT_TRUE(b->IsDestroyed());
        EXPECT_EQ(Separated(b), 10);
        EXPECT_FALSE(b->getComponent<engine::Collider>()->enabled()) << "no later blast may find it";
        // Stops here on a wrong count, because the first gem is taken by index below.
        ASSERT_EQ(Gems(), c.gems);
        if (c.gems) {
            GemGo* gem = BaseFramework::PoolHelper::GetShowingItems<GemGo>("GemGo1")[0];
            // The gem hangs under the level's root and not under the building, so it does not
            // vanish when the building is recycled.
            EXPECT_EQ(gem->transform()->parent(), scene->buildRoot.get());
            EXPECT_EQ(gem->transform()->localPosition(), b->transform()->localPosition());
        }
        // A second hit in the same blast (a second collider) neither pays again nor removes twice.
        b->Hurt(glm::vec3(0));
        EXPECT_EQ(Gems(), c.gems);
        engine::Ref<BuildingGo> ref(b);
        // The ruins stay for three seconds: 2.9 s is just before their return to the pool, and 3.1
        // just after.
        Run(2.9);
        EXPECT_FALSE(b->isRecycled());
        Run(0.2);
        EXPECT_TRUE(ref->isRecycled());
        EXPECT_FALSE(ref->gameObject()->activeSelf());
        EXPECT_EQ(b->task.get(), nullptr);
        // The next row needs a new level, as this one has lost a building.
        TearDown();
        SetUp();
    }
}

TEST_F(BuildingTest, APieceBreaksOffOnceIsBlownOutFallsAndFliesToTheCharacter) {
    BuildingGo* b = Building(2, 1000);
    Fragment* piece = b->fragments[0].get();
    piece->Separate(b, glm::vec3(0));
    // The repeated call must change nothing; a second Rigidbody would show that the piece had been
    // separated twice.
    piece->Separate(b, glm::vec3(0));
    EXPECT_EQ(piece->gameObject()->getComponents<engine::Rigidbody>().size(), 1u);
    ASSERT_TRUE(piece->rdBody);
    EXPECT_FALSE(piece->rdBody->useGravity());
    EXPECT_GT(glm::length(piece->rdBody->velocity()), 0.1f) << "blown away from the building's root";

    engine::SceneObject* hero = engine::SceneObject::create("Player");
    hero->addComponent<PlayerController>();
    // Three units away, so the piece has a real distance to fly and is not collected where it
    // lands.
    hero->transform()->setPosition(b->transform()->position() + glm::vec3(3, 0, 0));
    engine::SceneObject* texts = engine::SceneObject::create("PlayerTextHud");
    // Set by hand before the clock moves, so it is in place when the piece arrives.
    PlayerTextHud::Instance = texts->addComponent<PlayerTextHud>();
    const int before = Mineral(1);

    // Just past the 0.4 s without gravity: the piece is falling but not yet drawn to the
    // character.
    Run(0.45);
    ASSERT_TRUE(piece->coll);
    EXPECT_TRUE(piece->rdBody->useGravity()) << "falls after 0.4 s";
    EXPECT_FALSE(piece->isMove);
    Run(1.0);
    EXPECT_TRUE(piece->isMove);
    // In flight its collider is off, so nothing in the way can stop it.
    EXPECT_FALSE(piece->coll->enabled());
    Run(1.5);
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "arrived";
    EXPECT_FALSE(piece->isMove);
    EXPECT_EQ(Mineral(1), before + 1) << "one unit of the building's mineral";
    // A piece that has arrived must not pay again in later frames.
    Run(0.5);
    EXPECT_EQ(Mineral(1), before + 1) << "and only once";
}

}  // namespace
}  // namespace worldtest
