/*
 * Builds the view and projection matrices from the camera's settings and transform, and converts
 * points between world, viewport and screen. The screen conversions are the viewport ones scaled
 * by the pixel size. worldToViewportPoint() goes through the matrices, but viewportToWorldPoint()
 * rebuilds the point from the transform's axes, so a change to the projection must be made in
 * both. Enabled cameras are listed in RenderRegistry, where main() looks for the tagged one.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Null when no registered camera has the tag, so callers must check.
Camera* Camera::main() {
    for (Camera* c : RenderRegistry::get().cameras())
        if (c->gameObject() && c->gameObject()->compareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return Screen::aspect();
}

glm::mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    glm::vec3 eye = t->position();
    // Left-handed: looking along +z with +x on the right, as the world's data assume.
    return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

namespace {

// Used by both conversion directions so that they agree; the lower bound keeps the orthographic
// box from having no height.
float halfHeightOf(const Camera& c) {
    return std::max(c.orthographicSize, 1e-6f);
}

}  // namespace

glm::mat4 Camera::projectionMatrix() const {
    // Perspective needs near above 0 and far beyond near, or the matrix divides by zero: planes of
    // 0 and 0 become 0.0001 and 0.0011.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        float h = halfHeightOf(*this), w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    float fov = std::clamp(fieldOfView, 1e-2f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective a point level with the eye has w = 0 and no place on the screen; it gets the
    // centre instead of a division by zero.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // z is the distance along forward, not a depth-buffer value, so the result can go straight
    // back into viewportToWorldPoint(). It is negative behind the camera.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = worldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    // Perspective: the view widens with the distance; orthographic: it keeps its size.
    float halfHeight =
        orthographic ? halfHeightOf(*this)
                     : std::tan(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)) * 0.5f) * viewport.z;
    float halfWidth = halfHeight * aspect();
    // Viewport 0..1 becomes -1..1 of the half size: x = 0.75 lies half of halfWidth to the right.
    glm::vec3 local((viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z);
    const Transform* t = transform();
    return t->position() + t->right() * local.x + t->up() * local.y + t->forward() * local.z;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    return viewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    // Two points on the same pixel, one unit apart in depth, give the direction in either
    // projection: spreading in perspective, parallel to forward in orthographic.
    glm::vec3 nearPoint = screenToWorldPoint({screen, nearClipPlane});
    glm::vec3 farPoint = screenToWorldPoint({screen, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::OnEnable() {
    RenderRegistry::get().add(this);
}
void Camera::OnDisable() {
    RenderRegistry::get().remove(this);
}
// The registry is given a raw pointer, which must not outlive the camera.
Camera::~Camera() {
    RenderRegistry::get().remove(this);
}

}  // namespace engine
