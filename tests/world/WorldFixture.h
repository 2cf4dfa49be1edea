#pragma once
// A fresh engine with the game's own resources, the character's side of the world built in code
// (a character with its mover, the stick) and helpers to steer it with real input.

#include <gtest/gtest.h>

#include "data/CounterInfo.h"
#include "data/UserInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/EventManager.h"
#include "framework/core/TimerManager.h"
#include "tests/support/EngineFixture.h"
#include "world/JoyStick.h"
#include "world/PlayerController.h"
#include "world/WorldScreens.h"

namespace bftest {

class WorldTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: the timers and "ON_UPDATE" run as the game manager runs them.
    void step(int n = 1, float dt = kFrame);
    void seconds(double s, float dt = kFrame);

    // The character at a position under an environment root, with a capsule mover.
    PlayerController* makePlayer(glm::vec3 position = glm::vec3(0.0f));
    // The floating stick on its own canvas: pad over the whole screen, base 200 wide, knob 80.
    JoyStick* makeStick();
    // A button-like image at the screen's bottom-left corner (0..100 pixels).
    engine::ui::Image* makeButton();

    engine::SceneObject* env = nullptr;
};

}  // namespace bftest
