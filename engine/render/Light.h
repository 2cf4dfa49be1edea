#pragma once
// Lights that can be switched on and off: disabling the component or deactivating its object
// takes the light out of the next frame. A directional light shines along its object's forward
// axis; a point light fades to nothing at `range`. The renderer uses the first directional light
// that is on and up to kMaxPointLights point lights.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public ComponentBase<Light> {
  public:
    static constexpr int kMaxPointLights = 8;

    LightType type = LightType::Directional;
    Color color = colors::white;
    float intensity = 1;
    float range = 10;

    // Registration with the frame; final so that no subclass can forget it.
    void OnEnable() final;
    void OnDisable() final;
    ~Light() override;
};

// Scene-wide lighting values.
class RenderSettings {
  public:
    // Light every lit surface gets, whatever the lights (also what is left when all are off).
    static Color ambientLight();
    static void setAmbientLight(const Color& c);
};

}  // namespace engine
