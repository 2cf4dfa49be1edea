// [world][player] Walking with the stick or the keys, turning, the ground plane, "GUIDE_MOVE".

#include <gtest/gtest.h>

#include "core/EventID.h"
#include "core/GameConfig.h"
#include "engine/core/Time.h"
#include "framework/core/EventManager.h"
#include "tests/world/WorldFixture.h"
#include "world/PlayerManager.h"

namespace {

using bftest::kFrame;
using engine::Input;
using engine::KeyCode;

// Drives a character with simulated keys, frame by frame, and checks its walking speed, turning,
// height and the "GUIDE_MOVE" event. A key press goes through the stick, which the character reads
// a frame later, so tests run a frame or more before they expect movement. Input, events and the
// engine are shared state, so a test that loops over cases clears them at the end of each round. A
// second fixture further down checks where the loaded character is placed.
class PlayerControlTest : public bftest::WorldTest {};

TEST_F(PlayerControlTest, WalksMoveSpeedPerThirtiethOfASecondWhateverTheFrameLength) {
    // moveSpeed is per frame at 30 frames a second: one game second is 30 * moveSpeed whether the
    // window runs at 30 or at 60 frames a second.
    for (float dt : {kFrame, kFrame / 2}) {
        SCOPED_TRACE(dt);
        makeStick();
        PlayerController* player = makePlayer();
        player->moveSpeed = 0.05f;
        step(1, dt);
        Input::pushKey(KeyCode::D, true);
        step(1, dt);  // the stick reads the key after the character's update
        glm::vec3 start = player->transform()->position();
        // Adding 0.5 before the cast rounds to the nearest whole frame count, 30 or 60, so both
        // rounds cover one second. The distance expected in each is 30 * 0.05 = 1.5.
        step(static_cast<int>(1.0f / dt + 0.5f), dt);
        EXPECT_NEAR(player->transform()->position().x - start.x, 30 * 0.05f, 1e-3f);
        EXPECT_TRUE(player->isMoving);
        Input::pushKey(KeyCode::D, false);
        engine::Engine::reset();
        // The reset takes the old root with it, so the fixture's pointer needs a new one before
        // the next round builds its character.
        env = engine::SceneObject::create("Env");
    }
}

TEST_F(PlayerControlTest, TurnsTowardsTheStickByTheShareSmoothTimesFrameTime) {
    makeStick();
    PlayerController* player = makePlayer();
    player->smooth = 6.0f;
    Input::pushKey(KeyCode::D, true);
    // One frame for the stick to pick up the key and one for the character to turn: 6/30 of 90
    // degrees is 18.
    step(2);
    // After one moving frame the character has turned 6/30 of the way from +z towards +x.
    float yaw = engine::Transform::quatToEuler(player->transform()->rotation()).y;
    EXPECT_NEAR(yaw, 90.0f * 6.0f / 30.0f, 0.5f);
    seconds(3);
    // A dot product above 0.99 means the character faces within about 8 degrees of +x.
    EXPECT_GT(glm::dot(player->transform()->forward(), glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(PlayerControlTest, StaysOnTheGroundPlaneAndStopsWhenHeld) {
    makeStick();
    PlayerController* player = makePlayer({1, 0, 1});
    step();
    // Lifted off the ground by hand, the character must be back at height 0 after a single frame.
    player->transform()->setPosition({1, 0.7f, 1});
    step();
    EXPECT_FLOAT_EQ(player->transform()->position().y, 0.0f);

    Input::pushKey(KeyCode::W, true);
    step(2);
    // W stays pressed from here on, so only the hold can be what stops the character. The position
    // is compared exactly: not even a small drift is allowed.
    player->SetMoveState(false);
    glm::vec3 held = player->transform()->position();
    step(10);
    EXPECT_EQ(player->transform()->position(), held);
    EXPECT_FALSE(player->isMoving);
}

TEST_F(PlayerControlTest, GuideMoveOnlyAtTheFirstTutorialStep) {
    struct Case {
        int guideStep;
        bool raised;
    } cases[] = {{0, true}, {1, false}, {3, false}, {6, false}};
    for (const Case& c : cases) {
        CounterInfo::instance().guideStep = c.guideStep;
        int raised = 0;
        // The listener writes to this round's local counter, so it has to be removed before the
        // round ends. It is added before the first frame so that an event raised while standing
        // would be noticed.
        BaseFramework::EventManager::AddEvent(EventID::GUIDE_MOVE,
                                              BaseFramework::EventListener<>(this, 1, [&] { ++raised; }));
        makeStick();
        PlayerController* player = makePlayer();
        step(2);
        EXPECT_EQ(raised, 0) << "standing still raises nothing, step " << c.guideStep;
        Input::pushKey(KeyCode::Up, true);
        step(3);
        // The event may come once per moving frame, so only whether it came is compared, not how
        // often.
        EXPECT_EQ(raised > 0, c.raised) << "step " << c.guideStep;
        Input::pushKey(KeyCode::Up, false);
        (void)player;
        BaseFramework::EventManager::RemoveAllEvent();
        engine::Engine::reset();
        env = engine::SceneObject::create("Env");
    }
}

}  // namespace

namespace {

class PlayerLoadingTest : public bftest::WorldTest {};

// The scene the player is in decides which of the two saved spots is used. The last two cases save
// both, so picking the wrong one would show: scene 1 must give (3, 0, 4) and scene 0 must give
// (-30, 0, 1).
TEST_F(PlayerLoadingTest, CharacterStandsAtTheSavedSpotOrTheDefaultOfItsScene) {
    struct Case {
        int scene;
        std::optional<glm::vec3> savedMap, savedHall;
        glm::vec3 expected;
    } cases[] = {
        {1, std::nullopt, std::nullopt, GameConfig::defaultMapPos},
        {0, std::nullopt, std::nullopt, GameConfig::defaultHallPos},
        {1, glm::vec3(3, 0, 4), glm::vec3(-30, 0, 1), {3, 0, 4}},
        {0, glm::vec3(3, 0, 4), glm::vec3(-30, 0, 1), {-30, 0, 1}},
    };
    for (const Case& c : cases) {
        CounterInfo& counter = CounterInfo::instance();
        counter.locationSceneLv = c.scene;
        // Constructing the value from `true` makes a null spot, meaning none was saved, and the
        // character then goes to the scene's default.
        counter.playerPos_map = c.savedMap ? Vector3Serializer(*c.savedMap) : Vector3Serializer(true);
        counter.playerPos_hall = c.savedHall ? Vector3Serializer(*c.savedHall) : Vector3Serializer(true);
        PlayerManager::LoadPlayer();
        ASSERT_TRUE(PlayerController::Instance);
        engine::Transform* t = PlayerController::Instance->transform();
        EXPECT_EQ(t->gameObject()->name(), "Player");
        EXPECT_EQ(t->localPosition(), c.expected) << "scene " << c.scene;
        EXPECT_EQ(t->localScale(), glm::vec3(0.3f));
        step();
        EXPECT_FLOAT_EQ(t->position().y, 0.0f);
        // The character is destroyed at once and not at the end of a frame, so the next LoadPlayer
        // starts without the old one.
        engine::destroyImmediate(t->gameObject());
    }
}

}  // namespace
