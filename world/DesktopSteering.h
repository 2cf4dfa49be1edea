#pragma once
// Steering without a touch screen: W A S D or the arrow keys, else a game controller's left stick,
// as the unit direction on x and z the stick would give (or zero).

#include <glm/vec3.hpp>

class DesktopSteering {
  public:
    DesktopSteering() = delete;
    // How far the controller's stick must lean before it steers, against drift of worn sticks.
    static constexpr float kDeadZone = 0.25f;
    static glm::vec3 Direction();
};
