#pragma once
// Geometry for interface effects drawn as a line element between two points (a beam, a link).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {
class RectTransform;
}

namespace BaseFramework {

class ExpressionUtils {
  public:
    ExpressionUtils() = delete;

    // Degrees of the direction from p1 to p2, in -180 .. 180 (0 along +x, 90 along +y).
    static float PointToAngle(glm::vec2 p1, glm::vec2 p2);

    // Turns the rectangle into a straight line from localPos1 to localPos2: centred between them,
    // as wide as they are apart (height kept), rotated about z to point from the first to the second.
    static void SetLinePosition(engine::ui::RectTransform* lineTrans, const glm::vec3& localPos1,
                                const glm::vec3& localPos2);
};

}  // namespace BaseFramework
