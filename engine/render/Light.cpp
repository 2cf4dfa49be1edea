/*
 * Puts each light in the shared registry while it is enabled, takes it out on disable or
 * destruction, and keeps the one ambient colour behind RenderSettings.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

Color& ambient() {
    static Color c{0.35f, 0.35f, 0.4f, 1};
    return c;
}

}  // namespace

void Light::OnEnable() {
    RenderRegistry::get().add(this);
}
void Light::OnDisable() {
    RenderRegistry::get().remove(this);
}
Light::~Light() {
    RenderRegistry::get().remove(this);
}

Color RenderSettings::ambientLight() {
    return ambient();
}
void RenderSettings::setAmbientLight(const Color& c) {
    ambient() = c;
}

}  // namespace engine
