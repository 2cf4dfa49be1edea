// [world][damage] A building's stored record damaged each way a save can be damaged: the level
// still loads, the damaged building stands again as new, its old text is kept under
// "<key>.broken", one line is logged, the player is told once, and the fresh record is stored.
// A record from a newer build or one that names another row is no damage: it loads.

#include "data/PlayerDataNotice.h"
#include "data/UserInfo.h"
#include "tests/support/DamagedText.h"
#include "tests/support/LogCapture.h"
#include "tests/world/LevelFixture.h"

namespace worldtest {
namespace {

// The record as a newer build writes it: one member more, after the ones we know.
struct NewerBuildingSerialData : BuildingSerialData {
    int32_t futureField = 7;
    template <class M>
    void Describe(M& m) {
        BuildingSerialData::Describe(m);
        m("futureField", futureField);
    }
};

class DamagedBuildingRecordTest : public LevelTest {
  protected:
    // Row 0 of level 1 as a session left it: hit down to 50 of its 1000 points.
    static BuildingSerialData Hit() {
        BuildingSerialData r;
        r.sceneID = 1, r.index = 0, r.HP = BigInt(50), r.prefabIdx = 3, r.gemType = 1;
        r.pos = Vector3Serializer(glm::vec3(2, 0, 3));
        r.eliminatedCount = 9;
        return r;
    }
    // Row 2 as a session left it, so that a damaged row 0 can be seen not to touch it.
    static BuildingSerialData Other() {
        BuildingSerialData r;
        r.sceneID = 1, r.index = 2, r.HP = BigInt(70), r.prefabIdx = 2;
        r.pos = Vector3Serializer(glm::vec3(5, 0, -2));
        r.mineralEnum = 1, r.buildingEnum = 1, r.eliminatedCount = 9;
        return r;
    }

    // A fresh session on a store where level 1 was visited and row 0 holds `text`; the level is
    // not loaded yet.
    void Prepare(const std::string& text) {
        SceneManager::Reset();
        engine::Engine::reset();
        PlayerDataNotices::Reset();
        ClearPools();
        prefs().deleteAll();
        prefs().setInt("PVID_1", 1);
        Store(Other());
        prefs().setString(BuildingSerialData::KeyOf(1, 0), text);
        CounterInfo::instance();  // made here, so that its missing bomb table is not in the log
    }

    static std::vector<PlayerDataNotice> NoticesFor(const std::string& subject) {
        std::vector<PlayerDataNotice> found;
        for (const auto& notice : PlayerDataNotices::Pending())
            if (notice.subject == subject) found.push_back(notice);
        return found;
    }
};

TEST_F(DamagedBuildingRecordTest, EachDamageRebuildsTheBuildingAndKeepsTheText) {
    const std::string good = BaseFramework::SerializeUtil::SerializeToString(Hit());
    struct Damage {
        const char* name;
        std::string text;
    } damages[] = {
        {"Base64 cut short", bftest::CutShort(good)},
        {"valid Base64 of garbage", bftest::Base64OfGarbage()},
        {"a stream of another class", BaseFramework::SerializeUtil::SerializeToString(UserInfo())},
        {"huge lengths", bftest::HugeLengths()},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        Prepare(d.text);
        bftest::LogCapture log;
        SceneData* scene = SceneManager::LoadScene(1);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(Buildings(scene).size(), 2u);
        BuildingGo* rebuilt = BuildingOfRow(scene, 0);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(rebuilt->transform()->localPosition(), glm::vec3(2, 0, 3));
        ASSERT_TRUE(Stored(1, 0));
        EXPECT_EQ(Stored(1, 0)->HP, BigInt(1000));
        EXPECT_EQ(prefs().getString("PVID_1_0.broken"), d.text);
        EXPECT_EQ(Stored(1, 2)->HP, BigInt(70)) << "the other building is untouched";
        EXPECT_EQ(log.lines(engine::LogChannel::Error).size(), 1u);
        auto notices = NoticesFor("PVID_1_0");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, PlayerDataNotice::Kind::RecordDamaged);

        // Plays on: a hit is stored under the row's key.
        CounterInfo::instance().atk = BigInt(10);
        rebuilt->Hurt(glm::vec3(0));
        EXPECT_EQ(Stored(1, 0)->HP, BigInt(990));
    }
}

TEST_F(DamagedBuildingRecordTest, ARecordOfANewerBuildLoads) {
    NewerBuildingSerialData newer;
    static_cast<BuildingSerialData&>(newer) = Hit();
    Prepare(BaseFramework::SerializeUtil::SerializeToString(newer));
    bftest::LogCapture log;
    SceneData* scene = SceneManager::LoadScene(1);
    ASSERT_NE(scene, nullptr);
    BuildingGo* building = BuildingOfRow(scene, 0);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->buildingSerialData.HP, BigInt(50));
    EXPECT_EQ(building->buildingSerialData.eliminatedCount, 9);
    EXPECT_FALSE(prefs().hasKey("PVID_1_0.broken"));
    EXPECT_TRUE(log.lines(engine::LogChannel::Error).empty());
    EXPECT_TRUE(PlayerDataNotices::Pending().empty());
}

// A record that names another row than the key it was read from would save over that row's
// record and never update its own: it belongs to the key it was read from.
TEST_F(DamagedBuildingRecordTest, ARecordNamingAnotherRowSavesUnderItsOwnKey) {
    struct Case {
        const char* name;
        int32_t sceneID, index;
    } cases[] = {{"another row", 1, 2}, {"another level", 2, 0}, {"a negative row", 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingSerialData stray = Hit();
        stray.sceneID = c.sceneID;
        stray.index = c.index;
        Prepare(BaseFramework::SerializeUtil::SerializeToString(stray));
        bftest::LogCapture log;
        SceneData* scene = SceneManager::LoadScene(1);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(Buildings(scene).size(), 2u);
        BuildingGo* building = BuildingOfRow(scene, 0);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->buildingSerialData.HP, BigInt(50));
        EXPECT_EQ(building->buildingSerialData.sceneID, 1);
        EXPECT_EQ(log.lines(engine::LogChannel::Warning).size(), 1u);
        EXPECT_FALSE(prefs().hasKey("PVID_1_0.broken"));

        CounterInfo::instance().atk = BigInt(10);
        building->Hurt(glm::vec3(0));
        EXPECT_EQ(Stored(1, 0)->HP, BigInt(40));
        EXPECT_EQ(Stored(1, 2)->HP, BigInt(70)) << "the row it named is untouched";
        EXPECT_FALSE(prefs().hasKey(BuildingSerialData::KeyOf(2, 0)));
    }
}

}  // namespace
}  // namespace worldtest
