/*
 * Geometry of a sphere for point queries, bounds and Bullet, all built on scaledRadius() so they
 * follow the same scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    shapeChanged();
}

float SphereCollider::scaledRadius(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    return radius_ * std::max({s.x, s.y, s.z});
}

glm::vec3 SphereCollider::closestPointAt(const Pose& pose, const glm::vec3& point) const {
    glm::vec3 c = worldCenter(pose);
    glm::vec3 d = point - c;
    float r = scaledRadius(pose.scale);
    float len = glm::length(d);
    // A point inside is its own answer; a zero len also returns here, before the division.
    if (len <= r) return point;
    return c + d * (r / len);
}

Bounds SphereCollider::boundsAt(const Pose& pose) const {
    return Bounds{worldCenter(pose), glm::vec3(scaledRadius(pose.scale))};
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(std::max(1e-4f, scaledRadius(scale)));
}

}  // namespace engine
