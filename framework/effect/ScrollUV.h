#pragma once
// Scrolls the main texture of its renderer's own material upwards, `speed` texture lengths per
// second, jumping back to 0 once a whole length has passed (a portal's surface, a flowing band).

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace BaseFramework {

class ScrollUV : public engine::ComponentBase<ScrollUV> {
  public:
    ScrollUV() = default;
    ScrollUV(const ScrollUV& other) : engine::ComponentBase<ScrollUV>(other), speed(other.speed) {}

    void Awake() override;
    void Update() override;

    // tuning (set on the template)
    float speed = 0.5f;

    // The current vertical offset.
    float offset = 0;

  private:
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace BaseFramework
