/*
 * Drives the GameManager component through the engine test fixture and checks its effect on
 * engine-wide state: frame pacing, log output, timers, the update event and the save handler. A
 * test attaches the manager to a scene object, then runs frames or raises application
 * notifications and looks at what changed. That state outlives a single test, so SetUp records or
 * replaces it and TearDown puts it back. The closing tests check MonoSingleton on its own, and the
 * layer masks and constants of GameConfig.
 */
#include <gtest/gtest.h>

#include "config/LocalizationManager.h"
#include "core/EventID.h"
#include "core/GameConfig.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "framework/core/EventManager.h"
#include "framework/core/Global.h"
#include "framework/core/TimerManager.h"
#include "framework/sound/SoundManager.h"
#include "tests/support/EngineFixture.h"

using namespace BaseFramework;

namespace {

// One call log shared by the free listener function and the timer lambda. It is static and
// survives from test to test, so a test clears it before recording.
std::vector<std::string>& order() {
    static std::vector<std::string> calls;
    return calls;
}
void onUpdate() {
    order().push_back("update");
}

class GameManagerTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::setRoot(std::string(std::getenv("BF_BINARY_DIR")) + "/resources");
        saves = 0;
        // The handler captures the fixture, so TearDown has to clear it before this object goes
        // away.
        GameManager::saveHandler() = [this] { ++saves; };
        // Creating a GameManager switches engine log output off; the old setting is kept here for
        // TearDown to restore.
        printing = engine::log::outputEnabled();
    }
    void TearDown() override {
        GameManager::saveHandler() = nullptr;
        EventManager::RemoveAllEvent();
        EngineTest::TearDown();
        // Timers are static and would leak into the next test. The extra OnUpdate gives the timer
        // manager one pass after StopAll before anyone adds new timers.
        TimerManager::StopAll();
        TimerManager::OnUpdate();
        engine::log::setOutputEnabled(printing);
        engine::Application::setTargetFrameRate(-1);
    }
    int saves = 0;
    bool printing = true;
};

// No frame is run here, so all of this must already have happened when addComponent returns.
TEST_F(GameManagerTest, CreationSetsPacingAndSilencesTheEngineLogAndStartsSoundAndTexts) {
    auto* gm = engine::SceneObject::create("Root")->addComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(), gm);
    EXPECT_NE(BaseFramework::SoundManager::GetAudioCell("blast"), nullptr);  // the pool exists
    EXPECT_FALSE(LocalizationManager::Instance().Get(3).empty());            // the loading caption
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_FALSE(engine::log::outputEnabled());
}

TEST_F(GameManagerTest, FrameLoopCopiesDeltaAdvancesTimersThenRaisesOnUpdate) {
    engine::SceneObject::create("Root")->addComponent<GameManager>();
    order().clear();
    TimerManager::Start([] { order().push_back("timer"); });
    EventManager::AddEvent(EventID::ON_UPDATE, EventListener<>(&onUpdate));
    // A single frame of 0.25 s must yield exactly two entries. Their order proves that timers
    // advance before ON_UPDATE is raised.
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(Global::deltaTime, 0.25f);
    EXPECT_EQ(order(), (std::vector<std::string>{"timer", "update"}));
}

TEST_F(GameManagerTest, SecondGameManagerDestroysItselfAndLeavesTimersRunning) {
    auto* first = engine::SceneObject::create("First")->addComponent<GameManager>();
    int runs = 0;
    TimerManager::Start(
        "Keep", [&] { ++runs; }, 0.5f);
    auto* secondObject = engine::SceneObject::create("Second");
    secondObject->addComponent<GameManager>();
    // A Ref can still be asked whether its object is alive after the duplicate has been destroyed;
    // the raw pointer could not.
    engine::Ref<engine::SceneObject> second(secondObject);
    frames(1);
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(GameManager::instance(), first);
    frames(20);
    EXPECT_EQ(runs, 1);  // the duplicate going away did not stop the game's timers
}

TEST_F(GameManagerTest, SavesOnFocusLossPauseAndQuitOnly) {
    engine::SceneObject::create("Root")->addComponent<GameManager>();
    struct Case {
        const char* what;
        std::function<void()> act;
        // The expected number of handler calls, compared with the fixture's counter of the same
        // name, which the loop resets for each case.
        int saves;
    };
    for (const Case& c : {Case{"focus gained", [] { engine::Application::notifyFocus(true); }, 0},
                          Case{"resumed", [] { engine::Application::notifyPause(false); }, 0},
                          Case{"focus lost", [] { engine::Application::notifyFocus(false); }, 1},
                          Case{"paused", [] { engine::Application::notifyPause(true); }, 1},
                          Case{"quit", [] { engine::Engine::instance().broadcastQuit(); }, 1}}) {
        saves = 0;
        c.act();
        EXPECT_EQ(saves, c.saves) << c.what;
    }
}

TEST_F(GameManagerTest, DestroyingTheRegisteredManagerStopsEveryTimer) {
    auto* gm = engine::SceneObject::create("Root")->addComponent<GameManager>();
    int runs = 0;
    TimerManager::Start(
        "A", [&] { ++runs; }, 0.1f);
    TimerManager::Start([&] { ++runs; }, 0.1f);
    engine::destroyImmediate(gm->gameObject());
    // With the manager gone the test sets the delta itself. One second is well past both 0.1 s
    // delays, so a timer that survived would have run.
    BaseFramework::Global::deltaTime = 1.0f;
    TimerManager::OnUpdate();
    TimerManager::OnUpdate();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(GameManager::existing(), nullptr);
}

TEST_F(GameManagerTest, InstanceCreatesAPersistentObjectNamedAfterTheType) {
    // A type local to this test has a singleton of its own, so the first instance() call must
    // create it and the second must not run OnInit again.
    struct Probe : MonoSingleton<Probe> {
        int inits = 0;
        void OnInit() override { ++inits; }
    };
    Probe* p = Probe::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Probe::instance(), p);
    EXPECT_EQ(p->inits, 1);
    EXPECT_TRUE(p->gameObject()->isPersistent());
    EXPECT_NE(p->gameObject()->name().find("Probe"), std::string::npos);
    p->Dispose();
    // existing() only looks, whereas instance() would create a new object and hide a failed
    // Dispose.
    EXPECT_EQ(Probe::existing(), nullptr);
}

TEST(GameConfigTest, ConstantsAndLayerMasks) {
    // A mask is one bit at the layer's index: index 3 would give 8. The constants must also agree
    // with the engine's own layer names, which the next check covers.
    EXPECT_EQ(GameConfig::Bomb_Detect_Layer().value, 1u << GameLayers::Building);
    EXPECT_EQ(engine::Layers::nameToLayer("Building"), GameLayers::Building);
    EXPECT_EQ(GameConfig::Bomb_Layer().value, 1u << GameLayers::Bomb);
    EXPECT_EQ(engine::Layers::nameToLayer("Bomb"), GameLayers::Bomb);
    // Loose pieces pass through each other, not through buildings or the ground.
    EXPECT_EQ(engine::Layers::nameToLayer("Fragment"), GameLayers::Fragment);
    EXPECT_TRUE(engine::Physics::getIgnoreLayerCollision(GameLayers::Fragment, GameLayers::Fragment));
    EXPECT_FALSE(engine::Physics::getIgnoreLayerCollision(GameLayers::Fragment, GameLayers::Building));
    EXPECT_FALSE(engine::Physics::getIgnoreLayerCollision(GameLayers::Fragment, 0));
    EXPECT_EQ(GameConfig::defaultMapPos, glm::vec3(22, 0, -22));
    EXPECT_EQ(GameConfig::defaultHallPos, glm::vec3(-29, 0, 2));
    EXPECT_STREQ(GameConfig::PLAYERSTR, "PVID");
    EXPECT_FLOAT_EQ(GameConfig::BombCD, 5.0f);
}

}  // namespace
