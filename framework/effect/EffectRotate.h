#pragma once
// Gives an effect a fresh random spin about its z axis each time it is shown, so repeated
// effects (a gem appearing, a puff) do not all look alike.

#include "engine/core/Component.h"

namespace BaseFramework {

class EffectRotate : public engine::ComponentBase<EffectRotate> {
  public:
    void OnEnable() override;
};

}  // namespace BaseFramework
