#include "framework/effect/EffectSpin.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace BaseFramework {

void EffectSpin::OnEnable() {
    shownFor_ = 0;
}

float EffectSpin::AngleAfter(float seconds) const {
    if (seconds <= 0) return 0;
    const float steady = endSpeed * seconds;
    if (!(spinInTime > 0)) return steady;
    // The extra speed falls off as (1 - t / spinInTime)^2; its integral is closed-form, so the
    // turn does not depend on the frame rate.
    const float left = 1.0f - std::min(seconds, spinInTime) / spinInTime;
    return steady + (startSpeed - endSpeed) * spinInTime / 3.0f * (1.0f - left * left * left);
}

void EffectSpin::Update() {
    const float before = AngleAfter(shownFor_);
    shownFor_ += engine::Time::deltaTime();
    // Keep the clock small once the spin-in is over, so float precision does not wear away.
    const float turn = AngleAfter(shownFor_) - before;
    if (shownFor_ > spinInTime + 60.0f) shownFor_ = spinInTime + std::fmod(shownFor_ - spinInTime, 60.0f);
    if (turn == 0) return;
    engine::Transform* t = transform();
    t->setLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace BaseFramework
