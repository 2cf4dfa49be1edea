#pragma once
// A character mover: an upright capsule moved by a displacement per call. It collides and slides
// against solid colliders (triggers are passed through, and noticed by the trigger step), so it
// walks along a wall instead of stopping dead, and it never falls: there is no gravity here, the
// caller decides the height. Every collider it ran into during a move is reported once to the
// components of its object (OnControllerColliderHit) when the move is done.
// It is a collider itself: queries find it and trigger zones see it enter and leave.
//
// Shape: `height` end to end and `radius`, standing on `center` in object space; the radius
// scales with the larger of the x and z scales, the height with the y scale. The capsule never
// turns with the object, and neither does its centre. The mover keeps `skinWidth` of room to
// what it touches, and climbs over things no higher than `stepOffset` (it does not come down
// from them again by itself: there is no gravity).

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace engine {

class CharacterController : public ComponentBase<CharacterController, Collider> {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float skin);
    // Obstacles up to this high (world units) are stepped over instead of blocking the move.
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float height);

    // Moves by `displacement` (world units), sliding along what it hits. Returns the sides that
    // touched something. A disabled or inactive mover does not move (a warning is logged).
    CollisionFlags move(const glm::vec3& displacement);
    CollisionFlags collisionFlags() const { return flags_; }
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    // The last move's actual displacement over the frame time.
    glm::vec3 velocity() const { return velocity_; }

    glm::vec3 worldCenter(const Pose& pose) const override;
    glm::quat shapeRotation(const Pose&) const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    glm::vec3 closestPointAt(const Pose& pose, const glm::vec3& point) const override;
    Bounds boundsAt(const Pose& pose) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    CapsuleSegment segmentAt(const Pose& pose) const;
    float scaledRadius(const glm::vec3& scale) const;
    float scaledHeight(const glm::vec3& scale) const;

    struct Hit;  // one contact found while moving

  private:
    std::vector<ControllerColliderHit> collect(const std::vector<Hit>& hits, const glm::vec3& displacement);
    void report(const std::vector<ControllerColliderHit>& hits);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float skinWidth_ = 0.02f;
    float stepOffset_ = 0.3f;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
