#pragma once
// A camera: what the world looks like from its object's position, looking along the object's
// forward (+z) with +x to the right and +y up; in perspective, or orthographic (parallel rays,
// `orthographicSize` world units from the centre to the top of the screen). Cameras that are switched on draw
// in order of `depth`; the main camera is the first one switched on whose object is tagged "MainCamera".
// Screen points are pixels from the bottom-left of the screen, y up; their z is the distance in
// front of the camera along its forward axis.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ray.h"
#include "engine/render/Color.h"

namespace engine {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public ComponentBase<Camera> {
  public:
    static Camera* main();

    // settings
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the height the screen shows, in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    float depth = 0;
    LayerMask cullingMask = LayerMask::all();

    // The screen this camera draws to (the whole screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen point (x, y) and distance z in front of the camera.
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    // Viewport points are screen points divided by the screen size: (0, 0) bottom-left, (1, 1) top-right.
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(const glm::vec2& screen) const;

    // Registration with the frame; final so that no subclass can forget it.
    void OnEnable() final;
    void OnDisable() final;
    ~Camera() override;
};

}  // namespace engine
