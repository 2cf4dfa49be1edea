#pragma once
// Helpers on interface rectangles. The setters do nothing for a missing (null or destroyed)
// rectangle and return what they were given; GetWordRect fails for one.

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"

namespace BaseFramework {

class RectTransformExtension {
  public:
    using R = engine::ui::RectTransform;

    // The world-space rectangle (x, y) of an interface element: its size scaled by its world
    // scale, centred on its position. std::invalid_argument "[GetWordRect] transform is null" for
    // a missing object or one that is not an interface element.
    static engine::Rect GetWordRect(const engine::Transform* t);
    // Whether the point lies in GetWordRect scaled by rectScale about its centre. A screen point
    // (worldSpace false) is turned into world coordinates by the main camera first; false when
    // there is no main camera then, or no rectangle.
    static bool IsPositionIn(const engine::Transform* t, glm::vec3 position, bool worldSpace = false,
                             float rectScale = 1.0f);
    // The centre of the target's world corners as seen from this rectangle's position.
    static glm::vec3 RelativePosition(const R* r, const R* target);
    // World width (lower-left to lower-right corner) and height (lower-left to upper-left).
    static glm::vec2 GetWorldSize(const R* r);
    // The world centre from the position, size, world scale and pivot.
    static glm::vec3 GetCenterPosition(const R* r);
    static R* AnchorPosX(R* r, float x);
    static R* AnchorPosY(R* r, float y);
    static R* SetSizeWidth(R* r, float width);
    static R* SetSizeHeight(R* r, float height);
    static R* SetSize(R* r, glm::vec2 size);

  private:
    static bool ok(const R* r) { return r && r->alive(); }
};

}  // namespace BaseFramework
