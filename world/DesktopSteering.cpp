/*
 * Turns held keys, or failing those a stick, into a flat unit direction, keeping no state between
 * calls.
 */
#include "world/DesktopSteering.h"

#include <glm/glm.hpp>

#include "engine/input/Input.h"

glm::vec3 DesktopSteering::Direction() {
    using engine::Input;
    using engine::KeyCode;
    auto held = [](KeyCode a, KeyCode b) { return Input::getKey(a) || Input::getKey(b) ? 1.0f : 0.0f; };
    glm::vec3 d(held(KeyCode::D, KeyCode::Right) - held(KeyCode::A, KeyCode::Left), 0.0f,
                held(KeyCode::W, KeyCode::Up) - held(KeyCode::S, KeyCode::Down));
    // W with D gives (1, 0, 1), scaled to about (0.71, 0, 0.71); opposite keys cancel.
    if (glm::length(d) > 0) return glm::normalize(d);
    glm::vec2 stick = Input::gamepadLeftStick();
    if (glm::length(stick) < kDeadZone) return glm::vec3(0.0f);
    stick = glm::normalize(stick);
    return glm::vec3(stick.x, 0.0f, stick.y);
}
