// [world][joystick] The floating stick under real touches, and the keys when no finger holds it.

#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"

namespace {

using engine::Input;
using engine::RawTouch;

// Feeds raw touches, keys and gamepad values into Input and checks the direction, the knob and the
// finger id that the stick derives from them. Input is only queued by the push calls, so a step
// must follow before the stick shows its effect. Knob and base are compared through their anchored
// positions, which makes the distance between them the knob's deflection.
class JoyStickTest : public bftest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        stick = makeStick();
        step();
    }
    glm::vec2 knob() const {
        return engine::ui::RectTransform::of(stick->m_Stick->gameObject())->anchoredPosition();
    }
    glm::vec2 base() const {
        return engine::ui::RectTransform::of(stick->m_Bottom->gameObject())->anchoredPosition();
    }
    JoyStick* stick = nullptr;
};

TEST_F(JoyStickTest, TakesHalfTheBaseWidthAsItsReach) {
    EXPECT_FLOAT_EQ(stick->m_DisLimit, 100.0f);
}

TEST_F(JoyStickTest, DragSteersByAngleAndTheKnobStaysOnTheRim) {
    Input::pushTouch(1, RawTouch::Down, {200, 300});
    step();
    EXPECT_TRUE(stick->IsControlled());
    EXPECT_EQ(stick->m_Dir, glm::vec3(0.0f));
    // Read after the press, because the base floats to where the finger lands; the deflections
    // below are measured from here.
    glm::vec2 centre = base();

    // Offsets count from the press at (200, 300). A finger at (230, 300) is 30 away, within the
    // reach of 100, so the knob sits 30 out, yet the direction already has full length. At (200,
    // 700) it is 400 away and the knob is held at 100. Up on the screen becomes +z in the world.
    struct Case {
        glm::vec2 finger;
        glm::vec3 dir;
        float knobDistance;
    } cases[] = {
        {{230, 300}, {1, 0, 0}, 30},     // a small push right
        {{200, 700}, {0, 0, 1}, 100},    // far up: the knob stops on the rim
        {{-400, 300}, {-1, 0, 0}, 100},  // far left, off the screen
        {{200, 300}, {0, 0, 0}, 0},      // back on the centre: no direction
    };
    // The cases are one continuous drag with no lift between them, so the centre stays the same
    // throughout.
    for (const Case& c : cases) {
        Input::pushTouch(1, RawTouch::Move, c.finger);
        step();
        EXPECT_NEAR(glm::length(stick->m_Dir - c.dir), 0.0f, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(glm::distance(knob(), centre), c.knobDistance, 1e-3f) << c.finger.x << "," << c.finger.y;
    }

    Input::pushTouch(1, RawTouch::Up, {200, 300});
    step();
    EXPECT_FALSE(stick->IsControlled());
    EXPECT_EQ(stick->m_MoveFingerId, -1);
    // After the release the knob rests at the origin, not at the centre of the last drag.
    EXPECT_EQ(knob(), glm::vec2(0.0f));
}

TEST_F(JoyStickTest, SecondFingerTakesTheStickAndLiftingTheFirstDoesNotHideIt) {
    Input::pushTouch(1, RawTouch::Down, {100, 200});
    step();
    Input::pushTouch(2, RawTouch::Down, {300, 400});
    step();
    EXPECT_EQ(stick->m_MoveFingerId, 2);
    glm::vec2 secondCentre = base();
    // Both events arrive in the same frame: the lift of finger 1 must not end the drag that finger
    // 2 now owns.
    Input::pushTouch(1, RawTouch::Up, {100, 200});
    Input::pushTouch(2, RawTouch::Move, {300, 450});
    step();
    EXPECT_TRUE(stick->IsControlled());
    // Finger 2 moved 50 up, but only the knob may follow; the base stays where that finger landed.
    EXPECT_EQ(base(), secondCentre);
    EXPECT_NEAR(glm::length(stick->m_Dir - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST_F(JoyStickTest, TouchThatBeginsOnAButtonDoesNotSteer) {
    makeButton();
    step();
    Input::pushTouch(1, RawTouch::Down, {50, 50});
    step();
    // Sliding 100 to the right does not help: where the touch began decides, not where it goes.
    Input::pushTouch(1, RawTouch::Move, {150, 50});
    step();
    EXPECT_FALSE(stick->IsControlled());
    EXPECT_EQ(stick->m_Dir, glm::vec3(0.0f));
}

TEST_F(JoyStickTest, KeysAndControllerSteerUntilAFingerTakesOver) {
    struct Case {
        std::vector<engine::KeyCode> keys;
        glm::vec2 pad;
        glm::vec3 dir;
    } cases[] = {
        {{engine::KeyCode::W}, {0, 0}, {0, 0, 1}},
        {{engine::KeyCode::Left}, {0, 0}, {-1, 0, 0}},
        {{engine::KeyCode::D, engine::KeyCode::S}, {0, 0}, glm::normalize(glm::vec3(1, 0, -1))},
        {{engine::KeyCode::A, engine::KeyCode::D}, {0, 0}, {0, 0, 0}},  // opposite keys cancel
        {{}, {0.1f, 0.1f}, {0, 0, 0}},                                  // inside the dead zone
        {{}, {0.3f, 0.0f}, {1, 0, 0}},                                  // a slight lean is a full step
    };
    // The direction has length 1 or 0 in every case: two keys are normalized to a diagonal, and a
    // lean of 0.3 counts as 1.
    for (const Case& c : cases) {
        for (auto k : c.keys) Input::pushKey(k, true);
        Input::setGamepadLeftStick(c.pad);
        step();
        EXPECT_NEAR(glm::length(stick->m_Dir - c.dir), 0.0f, 1e-4f);
        // Letting everything go and stepping again proves that no direction lingers, and gives the
        // next case a clean start.
        for (auto k : c.keys) Input::pushKey(k, false);
        Input::setGamepadLeftStick({0, 0});
        step();
        EXPECT_EQ(stick->m_Dir, glm::vec3(0.0f));
    }

    Input::pushKey(engine::KeyCode::W, true);
    Input::pushTouch(1, RawTouch::Down, {200, 300});
    step();
    Input::pushTouch(1, RawTouch::Move, {260, 300});
    step();
    // W is still held, so a blend of both inputs would have a z part; the finger alone gives pure
    // +x.
    EXPECT_NEAR(glm::length(stick->m_Dir - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
