#pragma once
// Spins an effect about its z axis from the moment it is shown: fast at first, easing down over
// `spinInTime` seconds to a steady `endSpeed` (0 stops it), so a thing that appears (a gem) whirls
// in and keeps turning gently. Speeds are in degrees per second; each showing starts afresh.

#include "engine/core/Component.h"

namespace BaseFramework {

class EffectSpin : public engine::ComponentBase<EffectSpin> {
  public:
    EffectSpin() = default;
    EffectSpin(const EffectSpin& other)
        : engine::ComponentBase<EffectSpin>(other),
          startSpeed(other.startSpeed),
          endSpeed(other.endSpeed),
          spinInTime(other.spinInTime) {}

    void OnEnable() override;
    void Update() override;

    // The turn, in degrees, made in the first `seconds` after being shown.
    float AngleAfter(float seconds) const;

    // tuning (set on the template)
    float startSpeed = 1080.0f;
    float endSpeed = 90.0f;
    float spinInTime = 0.8f;

  private:
    float shownFor_ = 0;
};

}  // namespace BaseFramework
