/*
 * Adapts the renderer's camera conversions to the pair of plain functions the toolkit calls,
 * keeping only x and y of a projected point.
 */
#include "engine/uirender/UiCameraProjection.h"

#include "engine/render/Camera.h"

namespace engine {
namespace {

// Both adapters dereference the camera unchecked, so it must not be null.
glm::vec2 worldToScreen(const Camera* camera, const glm::vec3& world) {
    return glm::vec2(camera->worldToScreenPoint(world));
}

ui::ScreenRay screenPointToRay(const Camera* camera, glm::vec2 screen) {
    Ray ray = camera->screenPointToRay(screen);
    return {ray.origin, ray.direction};
}

}  // namespace

ui::CameraProjection UiCameraProjection::make() {
    return {worldToScreen, screenPointToRay};
}

}  // namespace engine
