/*
 * Works out the width, centre and angle that lay a rectangle between two points.
 */
#include "framework/effect/ExpressionUtils.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/RectTransform.h"

namespace BaseFramework {

float ExpressionUtils::PointToAngle(glm::vec2 p1, glm::vec2 p2) {
    // atan2 takes both differences, so a vertical line needs no division by zero and the quadrant
    // is kept.
    return std::atan2(p2.y - p1.y, p2.x - p1.x) * 180.0f / 3.1415927f;
}

void ExpressionUtils::SetLinePosition(engine::ui::RectTransform* lineTrans, const glm::vec3& localPos1,
                                      const glm::vec3& localPos2) {
    if (!lineTrans) return;
    // Width first: a layout change re-places the rectangle from its anchors.
    lineTrans->setSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, glm::distance(localPos1, localPos2));
    // From (0, 0, 0) to (30, 40, 0) the width is 50, the centre (15, 20, 0) and the angle about
    // 53.13 degrees.
    lineTrans->setLocalPosition((localPos1 + localPos2) * 0.5f);
    lineTrans->sync();
    float angle = PointToAngle({localPos1.x, localPos1.y}, {localPos2.x, localPos2.y});
    lineTrans->setLocalEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace BaseFramework
