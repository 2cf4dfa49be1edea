/*
 * Converts points between screen, world and rectangle space, each conversion building on the one
 * before: a screen point becomes a ray, the ray is met with the rectangle's plane, and that world
 * point is taken into local space for the containment test. The projection functions are shared by
 * all callers and stay in place until replaced.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine::ui {
namespace {

CameraProjection& projection() {
    static CameraProjection p;
    return p;
}

}  // namespace

void RectTransformUtility::setCameraProjection(CameraProjection p) {
    projection() = std::move(p);
}

glm::vec2 RectTransformUtility::worldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint) {
    // Each of the two functions is tested on its own, so a projection that supplies only one still
    // works, with the flat mapping for the other.
    if (camera && projection().worldToScreen) return projection().worldToScreen(camera, worldPoint);
    return {worldPoint.x, worldPoint.y};
}

ScreenRay RectTransformUtility::screenPointToRay(const Camera* camera, glm::vec2 screenPoint) {
    if (camera && projection().screenPointToRay) return projection().screenPointToRay(camera, screenPoint);
    return ScreenRay{glm::vec3(screenPoint, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
}

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec3& worldPoint) {
    if (!rect) return false;
    // Position and rotation are read below, so pending layout changes have to be applied first.
    rect->sync();
    ScreenRay ray = screenPointToRay(camera, screenPoint);
    glm::vec3 normal = rect->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane: from (10, 20, 0) along z to an unrotated rectangle at z
    // 5 it is 5, giving (10, 20, 5). It may be negative, so a plane behind the origin is met too.
    float t = glm::dot(rect->position() - ray.origin, normal) / facing;
    worldPoint = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec2& localPoint) {
    glm::vec3 world;
    if (!screenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    glm::vec3 local = rect->inverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    if (!screenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // A little slack so that a point on an edge stays inside after the matrix round trip.
    constexpr float kSlack = 1e-3f;
    // Comparing in local space keeps the test exact for turned or scaled rectangles.
    Rect r = rect->rect();
    return local.x >= r.x - kSlack && local.x <= r.xMax() + kSlack && local.y >= r.y - kSlack &&
           local.y <= r.yMax() + kSlack;
}

}  // namespace engine::ui
