#pragma once
// A sphere collider. A non-uniform scale takes its largest axis, so the sphere stays a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentBase<SphereCollider, Collider> {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    glm::vec3 closestPointAt(const Pose& pose, const glm::vec3& point) const override;
    Bounds boundsAt(const Pose& pose) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    float scaledRadius(const glm::vec3& scale) const;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
