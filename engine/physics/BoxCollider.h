#pragma once
// A box collider: `size` along the object's local axes, centred on `center`, turned and scaled
// with its object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentBase<BoxCollider, Collider> {
  public:
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);

    glm::vec3 closestPointAt(const Pose& pose, const glm::vec3& point) const override;
    Bounds boundsAt(const Pose& pose) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    // Half the size in world units for a given object scale.
    glm::vec3 scaledHalfExtents(const glm::vec3& scale) const;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
