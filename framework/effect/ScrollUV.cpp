#include "framework/effect/ScrollUV.h"

#include <glm/vec4.hpp>

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace BaseFramework {

void ScrollUV::Awake() {
    _renderer = engine::Ref<engine::Renderer>(getComponent<engine::Renderer>());
}

void ScrollUV::Update() {
    offset += speed * engine::Time::deltaTime();
    if (offset >= 1.0f) offset = 0;
    // The renderer's own copy, so objects sharing the material do not scroll along.
    if (!_renderer) return;
    if (engine::Material* material = _renderer->material())
        material->setVector("_MainTex_ST", glm::vec4(1.0f, 1.0f, 0.0f, offset));
}

}  // namespace BaseFramework
