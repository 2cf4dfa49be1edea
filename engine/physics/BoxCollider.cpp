#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = glm::abs(size);
    shapeChanged();
}

glm::vec3 BoxCollider::scaledHalfExtents(const glm::vec3& scale) const {
    return size_ * 0.5f * glm::abs(scale);
}

glm::vec3 BoxCollider::closestPointAt(const Pose& pose, const glm::vec3& point) const {
    glm::vec3 c = worldCenter(pose);
    glm::vec3 half = scaledHalfExtents(pose.scale);
    glm::vec3 local = glm::inverse(pose.rotation) * (point - c);
    return c + pose.rotation * glm::clamp(local, -half, half);
}

Bounds BoxCollider::boundsAt(const Pose& pose) const {
    // The rotated box's extent along each world axis: |R| times the half extents.
    glm::mat3 r = glm::mat3_cast(pose.rotation);
    glm::vec3 half = scaledHalfExtents(pose.scale);
    glm::vec3 ext(0.0f);
    for (int axis = 0; axis < 3; ++axis) ext += glm::abs(r[axis]) * half[axis];
    return Bounds{worldCenter(pose), ext};
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    glm::vec3 half = glm::max(scaledHalfExtents(scale), glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(physics_detail::toBt(half));
    // Bullet keeps the outer size when the margin changes; a thin box needs a thin margin.
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

}  // namespace engine
