#pragma once
// A capsule collider: a cylinder of `height` (end to end, caps included) along one local axis
// (`direction` 0 = x, 1 = y, 2 = z) with half-spheres of `radius` at both ends. The radius
// scales with the larger of the two other axes; a height below twice the radius is a sphere.

#include "engine/physics/Collider.h"

namespace engine {

// The segment and radius of a capsule in world space; shared with the character mover.
struct CapsuleSegment {
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;

    glm::vec3 closestPoint(const glm::vec3& point) const;
    Bounds bounds() const;
};

class CapsuleCollider : public ComponentBase<CapsuleCollider, Collider> {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

    glm::vec3 closestPointAt(const Pose& pose, const glm::vec3& point) const override;
    Bounds boundsAt(const Pose& pose) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    CapsuleSegment segmentAt(const Pose& pose) const;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
