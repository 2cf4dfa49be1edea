#pragma once
// Conversions between screen points and interface rectangles. With a null camera (overlay
// canvases) a screen point is the line through (x, y) along z, since world units are pixels there;
// a rectangle turned out of the screen plane is met where that line crosses its plane. For a
// camera the renderer plugs in its projection with setCameraProjection; without one, a camera is
// treated like none.

#include <functional>
#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct ScreenRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

struct CameraProjection {
    std::function<glm::vec2(const Camera*, const glm::vec3&)> worldToScreen;
    std::function<ScreenRay(const Camera*, glm::vec2)> screenPointToRay;
};

class RectTransformUtility {
  public:
    // False (and localPoint untouched) when the rectangle's plane is edge-on to the view.
    static bool screenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool screenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec3& worldPoint);
    // The point lies in the rectangle (edges included).
    static bool rectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint,
                                             const Camera* camera = nullptr);
    static glm::vec2 worldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
    static ScreenRay screenPointToRay(const Camera* camera, glm::vec2 screenPoint);

    static void setCameraProjection(CameraProjection projection);
};

}  // namespace engine::ui
