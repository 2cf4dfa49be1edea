#pragma once
// A rigid body: makes its object move under gravity, velocities and impulses, and carries the
// solid colliders of the same object. Each physics step writes the body's position and rotation
// back to the object's transform; moving the transform by hand between steps teleports the body
// (its velocity stays). A kinematic body is moved only by its transform and pushes dynamic
// bodies out of its way. A body without colliders still moves, it just touches nothing.
//
// A body slower than 0.2 m/s and 0.3 rad/s for 0.4 s falls asleep (costs nothing, does not move)
// until a velocity, force, gravity change or teleport wakes it.
// Values set while the body is out of the world (inactive object) are kept and applied when it
// enters. Depends on: the engine core, Bullet (in the .cpp only).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Entry;
}

class Rigidbody : public ComponentBase<Rigidbody, Component> {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // settings
    float mass() const { return mass_; }
    void setMass(float mass);  // at least 1e-7
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Linear and angular damping per second (0 = none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // motion
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // The body's position as the last step left it (its object's position while out of the world).
    glm::vec3 position() const;
    bool isSleeping() const;
    void wakeUp();

    // forces (ignored by kinematic bodies)
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // An explosion at `center`: the strength falls linearly from `force` at the centre to zero at
    // `radius` and pushes away from the centre; bodies farther than `radius` are left alone. A
    // radius of 0 or less gives full strength at any distance. `upwardsModifier` moves the point
    // the push comes from that far below the centre, which lifts what it throws. Distance and
    // direction are taken to the body's position (its object's origin).
    void addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

    // The velocity change a force gives this body in one fixed step.
    glm::vec3 velocityChangeFor(const glm::vec3& force, ForceMode mode) const;

  private:
    friend class PhysicsWorld;
    void applyVelocityChange(const glm::vec3& dv);

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::vec3 velocity_{0.0f};         // held while out of the world
    glm::vec3 angularVelocity_{0.0f};  // held while out of the world

    physics_detail::Entry* entry_ = nullptr;  // never copied
};

}  // namespace engine
