// [world][buildings] A building breaking down shakes the game controller once, only while the
// vibration switch is on.

#include "data/CounterInfo.h"
#include "data/PlayerData.h"
#include "data/SettingInfo.h"
#include "engine/input/Input.h"
#include "tests/world/LevelFixture.h"
#include "world/BreakdownRumble.h"

namespace worldtest {
namespace {

class BreakdownRumbleTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::Input::setRumbleSink([this](float strength, float seconds) {
            strengths.push_back(strength);
            durations.push_back(seconds);
        });
    }
    void TearDown() override {
        engine::Input::setRumbleSink(nullptr);
        LevelTest::TearDown();
    }
    std::vector<float> strengths, durations;
};

TEST_F(BreakdownRumbleTest, EachBreakdownRumblesOnceWhileVibrationIsOn) {
    struct Case {
        bool vibration;
        size_t rumbles;
    };
    for (Case c : {Case{false, 0}, Case{true, 2}}) {
        SCOPED_TRACE(c.vibration);
        SceneManager::Reset();
        engine::Engine::reset();
        ClearPools();
        // A fresh store: the level's buildings start new each time.
        engine::Prefs::install(engine::Prefs::openInMemory());
        strengths.clear();
        durations.clear();
        PlayerData::settingInfo().isVibratorOn(c.vibration);
        SceneData* scene = SceneManager::LoadScene(1);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(Buildings(scene).size(), 2u);
        SceneManager::SetLocationScene(scene);
        CounterInfo::instance().atk = BigInt(300);
        // Both buildings have 1000 hit points (critical 100): the fourth hit breaks each down, the
        // hits before it and a fifth on the broken-down building do not rumble.
        for (BuildingGo* building : Buildings(scene)) {
            for (int hit = 1; hit <= 3; ++hit) building->Hurt(glm::vec3(0));
            EXPECT_FALSE(building->IsDestroyed());
            for (int hit = 4; hit <= 5; ++hit) building->Hurt(glm::vec3(0));
            EXPECT_TRUE(building->IsDestroyed());
        }
        ASSERT_EQ(strengths.size(), c.rumbles);
        for (size_t i = 0; i < strengths.size(); ++i) {
            EXPECT_FLOAT_EQ(strengths[i], BreakdownRumble::kStrength);
            EXPECT_FLOAT_EQ(durations[i], BreakdownRumble::kSeconds);
        }
    }
}

}  // namespace
}  // namespace worldtest
