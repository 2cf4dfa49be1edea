// [world][levels] The levels that ship: each one builds its own layout from its placement table,
// and the elevator carries a player who cleared one on to the next, staying on the last.

#include <cstdlib>

#include "data/CounterInfo.h"
#include "tests/world/LevelFixture.h"
#include "world/LevelProgress.h"

namespace worldtest {
namespace {

class ShippedLevelsTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        useResources((std::string(std::getenv("BF_SOURCE_DIR")) + "/resources").c_str());
        ConfigHelper::SetByteSource(nullptr);
        ConfigHelper::ClearCache();
        BuildingModule::instance()->OnInit();
        CounterInfo::instance().guideStep = 6;
    }
    static const std::vector<SceneBuildDataBean>& Table(int level) {
        return ConfigHelper::GetConfig<SceneBuildDataBean>(std::to_string(level));
    }
    // What a visit leaves in the store: the level's flag and a record per building row, with
    // `hp` left (no need to build the level for the elevator's choice).
    void StoreLevel(int level, const char* hp) {
        prefs().setInt(BuildingModule::LevelFlagKey(level), 1);
        const auto& rows = Table(level);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].buildID < 0) continue;
            BuildingSerialData record;
            record.sceneID = level, record.index = static_cast<int>(i), record.HP = BigInt(hp);
            record.buildingEnum = record.mineralEnum = rows[i].buildID;
            Store(record);
        }
    }
};

TEST_F(ShippedLevelsTest, EachLevelBuildsEveryBuildingOfItsOwnTable) {
    ASSERT_EQ(LevelProgress::LevelCount(), 5);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        SceneData* scene = SceneManager::LoadScene(level);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->root->gameObject()->name(), "SceneLv/Lv" + std::to_string(level));
        const auto& rows = Table(level);
        int expected = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].buildID < 0) continue;
            ++expected;
            BuildingGo* building = BuildingOfRow(scene, static_cast<int>(i));
            ASSERT_NE(building, nullptr) << "row " << i;
            EXPECT_EQ(building->transform()->localPosition(), glm::vec3(rows[i].x, 0, rows[i].z))
                << "row " << i;
            EXPECT_EQ(building->buildingSerialData.buildingEnum, rows[i].buildID) << "row " << i;
        }
        EXPECT_EQ(static_cast<int>(Buildings(scene).size()), expected);
        EXPECT_EQ(LevelProgress::Summarize(level).standing, expected);
    }
}

TEST_F(ShippedLevelsTest, TheElevatorGoesOnFromEachClearedLevelAndStaysOnTheLast) {
    CounterInfo& counter = CounterInfo::instance();
    counter.unLockedSceneLv = 1;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(LevelProgress::ElevatorTarget(), level);
        StoreLevel(level, "100000000000000");
        EXPECT_EQ(LevelProgress::ElevatorTarget(), level) << "buildings still stand";
        StoreLevel(level, "0");
        EXPECT_TRUE(LevelProgress::IsCleared(level));
    }
    // Every level cleared: the elevator keeps taking the player to the last one, now empty.
    EXPECT_EQ(LevelProgress::ElevatorTarget(), 5);
    EXPECT_EQ(counter.unLockedSceneLv, 5);
    for (int level = 1; level <= 5; ++level) EXPECT_TRUE(LevelProgress::IsCleared(level)) << level;
}

}  // namespace
}  // namespace worldtest
