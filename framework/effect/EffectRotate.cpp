#include "framework/effect/EffectRotate.h"

#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "framework/extension/ListExtension.h"

namespace BaseFramework {

void EffectRotate::OnEnable() {
    const float degrees = std::uniform_real_distribution<float>(0.0f, 360.0f)(ExtensionRandom());
    // 360 itself is the same turn as 0, so a rounding up to it does no harm.
    transform()->setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace BaseFramework
