// [world][levels] Building the hall and the levels, and the stored records of their buildings.

#include <glm/gtc/quaternion.hpp>

#include "data/CounterInfo.h"
#include "tests/world/LevelFixture.h"

namespace worldtest {
namespace {

// Checks what loading a level builds and what it leaves in the preferences, which are the only
// state meant to outlive a restart. A level's table rows become buildings or function points.
// Under "PVID_<level>" sits a flag saying the level was visited, and under "PVID_<level>_<row>"
// the record of one building. Each test prepares tables, flag or records first, then calls
// LoadScene, because a scene already loaded is handed back as it is. Where a test needs a restart
// it resets the scene manager and the engine and loads again on what is stored.
class LevelLoadingTest : public LevelTest {};

TEST_F(LevelLoadingTest, ASceneIsBuiltOnceAndLoadingItAgainReturnsTheSameData) {
    SceneData* first = SceneManager::LoadScene(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Buildings(first).size(), 2u);
    // The first load itself leaves the flag behind, so any later load of this level counts as a
    // return visit.
    EXPECT_EQ(prefs().getInt("PVID_1"), 1);

    // Were the table read again, the second load would find the flag and add two more buildings.
    prefs().deleteKey("PVID_1");
    SceneData* second = SceneManager::LoadScene(1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Buildings(second).size(), 2u);
    // The key deleted above is still missing: the second call wrote nothing.
    EXPECT_FALSE(prefs().hasKey("PVID_1"));
    EXPECT_EQ(SceneManager::loadedBattleSceneID, 1);
    EXPECT_EQ(first->root->gameObject()->name(), "SceneLv/Lv1");
}

// Record keys use the row's index in the table, not a running count of buildings. With a function
// point in row 1, the two buildings are stored as 0 and 2, and "PVID_1_1" is never written.
TEST_F(LevelLoadingTest, TheFirstVisitStoresARecordForEveryBuildingRowAtOnce) {
    SceneData* scene = SceneManager::LoadScene(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(prefs().hasKey("PVID_1_1")) << "row 1 is a function point, not a building";
    struct Expect {
        int index;
        int buildingEnum;
        glm::vec3 pos;
        int gemType;
    };
    for (const Expect& e : {Expect{0, 0, {2, 0, 3}, 1}, Expect{2, 1, {5, 0, -2}, 0}}) {
        SCOPED_TRACE(e.index);
        std::optional<BuildingSerialData> record = Stored(1, e.index);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->sceneID, 1);
        EXPECT_EQ(record->index, e.index);
        EXPECT_EQ(record->HP, BigInt(1000));
        EXPECT_EQ(record->buildingEnum, e.buildingEnum);
        EXPECT_EQ(record->mineralEnum, e.buildingEnum);
        EXPECT_EQ(record->pos.V3(), e.pos);
        EXPECT_EQ(record->rotation.Q(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(record->eliminatedCount, 0);
        EXPECT_EQ(record->gemType, e.gemType);
        // Any variant from 1 to 5 is accepted here. The name check below then ties the building on
        // show to the stored number: a record with 3 must have built "BuildingGo1_3". The number
        // is kept as a float, hence the cast to int.
        EXPECT_GE(record->prefabIdx, 1.0f);
        EXPECT_LE(record->prefabIdx, 5.0f);
        BuildingGo* building = BuildingOfRow(scene, e.index);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->transform()->localPosition(), e.pos);
        EXPECT_EQ(building->gameObject()->name(),
                  "BuildingGo1_" + std::to_string(static_cast<int>(record->prefabIdx)));
    }
}

// The flag and both records are written by hand before the load, as an earlier run would have left
// them. The load must then take hit points, variant, position and lost pieces from the records and
// not start the rows anew.
TEST_F(LevelLoadingTest, ARestartRestoresBuildingsFromTheirRecords) {
    prefs().setInt("PVID_1", 1);
    BuildingSerialData gone;
    gone.sceneID = 1, gone.index = 0, gone.HP = BigInt(0), gone.prefabIdx = 2, gone.gemType = 1;
    Store(gone);
    BuildingSerialData weak;
    weak.sceneID = 1, weak.index = 2, weak.HP = BigInt(50), weak.prefabIdx = 4, weak.gemType = 1;
    weak.pos = Vector3Serializer(glm::vec3(5, 0, -2));
    weak.mineralEnum = 1, weak.buildingEnum = 1, weak.eliminatedCount = 4;
    Store(weak);

    SceneData* scene = SceneManager::LoadScene(1);
    SceneManager::SetLocationScene(scene);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(Buildings(scene).size(), 1u) << "a building stored with 0 hit points stays gone";
    BuildingGo* building = Buildings(scene)[0];
    EXPECT_EQ(building->gameObject()->name(), "BuildingGo1_4");
    EXPECT_EQ(building->transform()->localPosition(), glm::vec3(5, 0, -2));
    // With an eliminatedCount of 4, pieces 0 to 3 are hidden and 4 to 9 still show: pieces go in
    // index order, so the count alone is enough to restore them.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(building->fragments[i]->gameObject()->activeSelf(), i >= 4) << "piece " << i;

    // Below its critical 100 already, it still takes a hit, which breaks it down with its gem.
    CounterInfo::instance().atk = BigInt(10);
    // The hit takes 50 down to 40, and breaking down raises the count of lost pieces from 4 to all
    // 10.
    building->Hurt(glm::vec3(0));
    EXPECT_TRUE(building->IsDestroyed());
    EXPECT_EQ(building->buildingSerialData.eliminatedCount, 10);
    // On a first visit row 2 is given gemType 0, as the test above shows. The gem appears here
    // because the record says 1, so the stored value wins over the row.
    EXPECT_EQ(BaseFramework::PoolHelper::GetShowingItems<GemGo>("GemGo1").size(), 1u);
    EXPECT_EQ(Stored(1, 2)->HP, BigInt(40));
}

// The first load stores the flag and the records of rows 0 and 2. After the reset the level is
// therefore a return visit, on which a building row may lack a usable record: row 3 has none, and
// row 0 has one that cannot be read. Both must start new.
TEST_F(LevelLoadingTest, ARowWithoutARecordAfterTheFirstVisitStartsNewAndIsStored) {
    SceneManager::LoadScene(1);
    SceneManager::Reset();
    engine::Engine::reset();
    // The table gained a row since; another row's record was damaged.
    levels[1].push_back(Row(7, 7, 0, 0));
    // The edited rows reach the loader only through the installed tables, so this has to come
    // before the second load.
    InstallTables();
    prefs().setString("PVID_1_0", "not a record");

    SceneData* scene = SceneManager::LoadScene(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Buildings(scene).size(), 3u);
    ASSERT_TRUE(Stored(1, 3));
    EXPECT_EQ(Stored(1, 3)->pos.V3(), glm::vec3(7, 0, 7));
    ASSERT_TRUE(Stored(1, 0));
    EXPECT_EQ(Stored(1, 0)->HP, BigInt(1000));
    // The unreadable text is moved to a ".broken" key before a new record takes its place, so the
    // old data is not lost.
    EXPECT_EQ(prefs().getString("PVID_1_0.broken"), "not a record");
}

// Hit points are carried over as a share of the maximum. 150000 of 200000 is three quarters, which
// gives 750 of the new 1000. The critical value itself still counts as standing: 20000 becomes
// 100, while 19999 is below it and keeps its old kind and hit points.
TEST_F(LevelLoadingTest, AStoredBuildingOfAKindItsRowNoLongerNamesTakesTheRowsKind) {
    // Row 0 is kind 0 (1000 hit points, critical 100); its record was stored when it was kind 1,
    // which now has 200000 (critical 20000).
    std::vector<BuildBean> kinds = {BuildBean{{}, 0, "1000", 0, 1}, BuildBean{{}, 1, "200000", 1, 1}};
    tables["Config/Bean/BuildBean"] = BaseFramework::SerializeUtil::SerializeToBinary(kinds);
    InstallTables();
    struct Case {
        const char* stored;
        int kind;
        const char* hp;
        bool built;
    };
    for (Case c :
         {Case{"200000", 0, "1000", true}, Case{"150000", 0, "750", true}, Case{"20000", 0, "100", true},
          // broken down as kind 1: it stays broken down as it was
          Case{"19999", 1, "19999", true}, Case{"0", 1, "0", false}}) {
        SCOPED_TRACE(c.stored);
        SceneManager::Reset();
        engine::Engine::reset();
        ClearPools();
        // In the first round nothing has been loaded yet, so the flag must be set by hand for the
        // stored record to count as one from an earlier visit.
        prefs().setInt("PVID_1", 1);
        BuildingSerialData old;
        old.sceneID = 1, old.index = 0, old.HP = BigInt(c.stored), old.prefabIdx = 3;
        old.buildingEnum = 1, old.mineralEnum = 1, old.eliminatedCount = 2;
        Store(old);

        SceneData* scene = SceneManager::LoadScene(1);
        ASSERT_NE(scene, nullptr);
        auto record = Stored(1, 0);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->buildingEnum, c.kind);
        EXPECT_EQ(record->mineralEnum, c.kind);
        EXPECT_EQ(record->HP, BigInt(c.hp));
        // The number of lost pieces is not scaled with the hit points; it stays at 2 in both
        // outcomes.
        EXPECT_EQ(record->eliminatedCount, 2);
        BuildingGo* building = BuildingOfRow(scene, 0);
        // Broken down and gone are different states: 19999 is below critical but still gets its
        // building, and only 0 leaves the row empty.
        ASSERT_EQ(building != nullptr, c.built);
        if (building) {
            EXPECT_EQ(building->GetMaxHp(), BigInt(c.kind == 0 ? "1000" : "200000"));
        }
    }
}

TEST_F(LevelLoadingTest, FunctionPointsExistOnlyUntilTutorialStepTwo) {
    for (int step : {0, 2, 3, 6}) {
        SCOPED_TRACE(step);
        SceneManager::Reset();
        engine::Engine::reset();
        CounterInfo::instance().guideStep = step;
        SceneData* scene = SceneManager::LoadScene(1);
        ASSERT_NE(scene, nullptr);
        // Step 2 is the last one with the point; from 3 on neither the list nor the build root may
        // hold it.
        if (step >= 3) {
            EXPECT_TRUE(scene->guidePoints.empty());
            EXPECT_EQ(scene->buildRoot->find("FuncPointGo1"), nullptr);
            continue;
        }
        ASSERT_EQ(scene->guidePoints.size(), 1u);
        engine::Transform* point = scene->guidePoints[0].get();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->parent(), scene->buildRoot.get());
        EXPECT_EQ(point->localPosition(), glm::vec3(-1, 1, 4));
        // Turned about the vertical axis only.
        EXPECT_NEAR(glm::dot(point->localRotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
    }
}

// The hall and a level can be loaded side by side, and the hall's offset of -32 along x keeps them
// apart. The hall has no buildings, so visiting it must not leave a flag in the preferences
// either.
TEST_F(LevelLoadingTest, TheHallSitsApartUnturnedAndALevelAtTheOriginTurnedBy45Degrees) {
    SceneData* hall = SceneManager::LoadScene(0);
    SceneData* level = SceneManager::LoadScene(1);
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(hall->root->localPosition(), glm::vec3(-32, 0, 0));
    EXPECT_EQ(hall->root->localRotation(), glm::quat(1, 0, 0, 0));
    // The order of the hall's points is part of what is checked: index 0 is the sales centre, 1
    // the equipment centre, 2 the elevator.
    ASSERT_EQ(hall->guidePoints.size(), 3u);
    EXPECT_EQ(hall->guidePoints[0]->gameObject()->name(), "SalesCenter");
    EXPECT_EQ(hall->guidePoints[1]->gameObject()->name(), "EquipCenter");
    EXPECT_EQ(hall->guidePoints[2]->gameObject()->name(), "Elevator");
    EXPECT_TRUE(Buildings(hall).empty());
    EXPECT_FALSE(prefs().hasKey("PVID_0"));

    EXPECT_EQ(level->root->localPosition(), glm::vec3(0));
    // A turn of 45 degrees about y takes the level's +z to the world's (+x, +z) diagonal.
    glm::vec3 forward = level->root->localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(SceneManager::loadedBattleSceneID, 1) << "the hall is not a level";
}

TEST_F(LevelLoadingTest, BuildingLevelTwoUnloadsLevelOneASecondLater) {
    SceneData* one = SceneManager::LoadScene(1);
    ASSERT_NE(one, nullptr);
    // This reference is taken before level 2 is built, so that the check after the unload can ask
    // whether the root still lives without going through `one`.
    engine::Ref<engine::Transform> oneRoot = one->root;
    SceneData* two = SceneManager::LoadScene(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(SceneManager::loadedBattleSceneID, 2);

    Run(0.9);
    EXPECT_TRUE(SceneManager::loadedScenes().count(1));
    // 0.9 s and 0.2 s make 1.1 s, just past the one second delay. The entry must then be gone from
    // the map and the root object destroyed with it.
    Run(0.2);
    EXPECT_FALSE(SceneManager::loadedScenes().count(1));
    EXPECT_FALSE(oneRoot.alive());
    EXPECT_TRUE(SceneManager::loadedScenes().count(2));
    EXPECT_TRUE(two->root.alive());
}

}  // namespace
}  // namespace worldtest
