// [world][levels] Where the elevator goes, and what the stored records say of each level.

#include "data/CounterInfo.h"
#include "tests/world/LevelFixture.h"
#include "world/LevelProgress.h"

namespace worldtest {
namespace {

class LevelProgressTest : public LevelTest {
  protected:
    // Every building of a built level stored as broken down (hit points 0).
    void DestroyAll(int sceneID) {
        for (size_t i = 0; i < levels[sceneID].size(); ++i) {
            auto record = Stored(sceneID, static_cast<int>(i));
            if (!record) continue;
            record->HP = BigInt(0);
            Store(*record);
        }
    }
    static CounterInfo& counter() { return CounterInfo::instance(); }
};

TEST_F(LevelProgressTest, SummariesComeFromTheStoredRecords) {
    EXPECT_EQ(LevelProgress::LevelCount(), 2);
    LevelSummary before = LevelProgress::Summarize(1);
    EXPECT_EQ(before.rows, 2) << "the tutorial point is not a building";
    EXPECT_EQ(before.standing + before.destroyed, 0) << "never entered";
    EXPECT_FALSE(LevelProgress::IsCleared(1));

    ASSERT_NE(SceneManager::LoadScene(1), nullptr);
    auto record = Stored(1, 0);
    ASSERT_TRUE(record);
    // 99 of 1000 is below the tenth: broken down. 100 is not.
    record->HP = BigInt(99);
    Store(*record);
    auto other = Stored(1, 2);
    other->HP = BigInt(100);
    Store(*other);
    LevelSummary after = LevelProgress::Summarize(1);
    EXPECT_EQ(after.destroyed, 1);
    EXPECT_EQ(after.standing, 1);
    EXPECT_FALSE(LevelProgress::IsCleared(1));
}

TEST_F(LevelProgressTest, TheElevatorGoesOnOnlyAfterTheTutorialAndOnlyFromAClearedLevel) {
    ASSERT_NE(SceneManager::LoadScene(1), nullptr);
    DestroyAll(1);
    ASSERT_TRUE(LevelProgress::IsCleared(1));
    counter().playerPos_map = Vector3Serializer(glm::vec3(5, 0, 5));

    struct Case {
        int guideStep;
        int lastPlayed;
        int target;
    };
    // At tutorial step 5 the elevator takes the player to level 1, cleared or not.
    for (Case c : {Case{5, 1, 1}, Case{5, 2, 1}, Case{6, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.guideStep << ", last played " << c.lastPlayed);
        counter().guideStep = c.guideStep;
        counter().unLockedSceneLv = c.lastPlayed;
        EXPECT_EQ(LevelProgress::ElevatorTarget(), c.target);
    }
    EXPECT_EQ(counter().unLockedSceneLv, 2);
    EXPECT_TRUE(counter().playerPos_map.isNull) << "a new level starts at its default spot";
    // Level 2 stands: the elevator keeps going there, and the player's spot in it is kept.
    counter().playerPos_map = Vector3Serializer(glm::vec3(1, 0, 1));
    ASSERT_NE(SceneManager::LoadScene(2), nullptr);
    EXPECT_EQ(LevelProgress::ElevatorTarget(), 2);
    EXPECT_FALSE(counter().playerPos_map.isNull);
    // The last level cleared stays the target; level 1 stays cleared.
    DestroyAll(2);
    EXPECT_EQ(LevelProgress::ElevatorTarget(), 2);
    EXPECT_TRUE(LevelProgress::IsCleared(1));
}

TEST_F(LevelProgressTest, ALevelLastPlayedBeyondTheShippedOnesFallsBackToTheLast) {
    counter().guideStep = 6;
    counter().unLockedSceneLv = 9;
    EXPECT_EQ(LevelProgress::ElevatorTarget(), 2);
    counter().unLockedSceneLv = 0;
    EXPECT_EQ(LevelProgress::ElevatorTarget(), 1);
}

}  // namespace
}  // namespace worldtest
