#pragma once
// Base of every collider: a shape (box, sphere, capsule or a character mover's capsule) placed at
// `center` in its object's space that follows the object's transform, scale included. A solid
// collider blocks rigid bodies and character movers; a trigger only reports what enters and
// leaves it (OnTriggerEnter/Stay/Exit on the components of both objects).
// A collider joins the physics world when it is enabled on an active object and leaves it when
// disabled; it belongs to the Rigidbody on its own object, if there is one, and is static
// otherwise. Queries filter by the physics layer of the collider's object.
//
// Depends on: the engine core (components, transforms), Bullet (shapes, in the .cpp only).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct Entry;
}

class Collider : public Behaviour {
  public:
    Collider() = default;
    // A copy has the settings only; it enters the world on its own when enabled.
    Collider(const Collider& other);
    ~Collider() override;

    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // The Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is in the physics world now (enabled on an active object).
    bool inWorld() const { return entry_ != nullptr; }

    // Geometry from the object's current transform (independent of the physics step), whether or
    // not the collider is enabled.
    // The point of the collider closest to `point`; the point itself when it lies inside.
    glm::vec3 closestPoint(const glm::vec3& point) const;
    // The axis-aligned world box around the collider.
    Bounds bounds() const;

    // Placement of the collider's object in the world, scale as lossyScale().
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    Pose currentPose() const;
    // The shape's own frame: where its centre lies and how it is turned, for a given object pose.
    virtual glm::vec3 worldCenter(const Pose& pose) const;
    virtual glm::quat shapeRotation(const Pose& pose) const { return pose.rotation; }
    virtual glm::vec3 closestPointAt(const Pose& pose, const glm::vec3& point) const = 0;
    virtual Bounds boundsAt(const Pose& pose) const = 0;
    // A Bullet shape of the collider in its own frame (origin at the centre) for the given scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // Called by setters whose change alters the shape: the world rebuilds it.
    void shapeChanged();
    physics_detail::Entry* entry() const { return entry_; }
    btCollisionShape* shape() const { return shape_.get(); }

  private:
    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};
    bool trigger_ = false;

    // physics world state, never copied
    physics_detail::Entry* entry_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine
