#include "world/ExplosionGo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/template/ComponentRegistry.h"

void ExplosionGo::RegisterTemplateFields() {
    engine::ComponentRegistry::define<ExplosionGo>("ExplosionGo");
}

void ExplosionGo::OnEnable() {
    shownAt_ = engine::Time::time();
}

void ExplosionGo::Update() {
    const float t = static_cast<float>(engine::Time::time() - shownAt_);
    // Quick swell to a little past full size, then shrink away; the light dims with it.
    float size = t < kSwell ? 0.35f + 0.85f * (t / kSwell)
                            : std::max(0.0f, 1.2f * (1.0f - (t - kSwell) / (kFade - kSwell)));
    transform()->setLocalScale(glm::vec3(size));
    if (auto* light = getComponent<engine::Light>()) light->setEnabled(size > 0.05f);
}
