/*
 * Reduces a capsule to a world-space segment with a radius, from which the closest point and the
 * bounds follow. The pose and the Bullet shape share one scaling rule, scaleCapsule, so queries
 * and physics agree on the size. Setters clamp their value first and then call shapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

glm::vec3 CapsuleSegment::closestPoint(const glm::vec3& point) const {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A sphere has a segment of no length; t = 0 then avoids a division by zero and uses a as the
    // centre.
    float t = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 axisPoint = a + ab * t;
    glm::vec3 d = point - axisPoint;
    float len = glm::length(d);
    // This also covers a point on the axis, where d has no direction to scale.
    if (len <= radius) return point;
    return axisPoint + d * (radius / len);
}

Bounds CapsuleSegment::bounds() const {
    glm::vec3 lo = glm::min(a, b) - glm::vec3(radius);
    glm::vec3 hi = glm::max(a, b) + glm::vec3(radius);
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::max(0.0f, height);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

namespace {

struct Scaled {
    float radius, halfSegment;
};

// Radius 0.5 and height 2 along y with scale (1, 2, 3) give radius 1.5, full height 4 and half
// segment 0.5. Raising the height to at least 2r keeps the half segment from going negative.
Scaled scaleCapsule(float radius, float height, int axis, const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = radius * across;
    float h = std::max(height * s[axis], 2.0f * r);
    return {r, h * 0.5f - r};
}

}  // namespace

CapsuleSegment CapsuleCollider::segmentAt(const Pose& pose) const {
    Scaled sc = scaleCapsule(radius_, height_, direction_, pose.scale);
    glm::vec3 axis(0.0f);
    axis[direction_] = sc.halfSegment;
    glm::vec3 c = worldCenter(pose);
    glm::vec3 offset = pose.rotation * axis;
    return CapsuleSegment{c - offset, c + offset, sc.radius};
}

glm::vec3 CapsuleCollider::closestPointAt(const Pose& pose, const glm::vec3& point) const {
    return segmentAt(pose).closestPoint(point);
}

Bounds CapsuleCollider::boundsAt(const Pose& pose) const {
    return segmentAt(pose).bounds();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    Scaled sc = scaleCapsule(radius_, height_, direction_, scale);
    float r = std::max(1e-4f, sc.radius);
    // Bullet's capsule height is the length between the cap centres, without the caps.
    float h = std::max(0.0f, sc.halfSegment * 2.0f);
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, h);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
    return std::make_unique<btCapsuleShape>(r, h);
}

}  // namespace engine
