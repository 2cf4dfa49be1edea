/*
 * Keeps a collider's place in the physics world in step with its component: enabling adds it,
 * disabling or destroying removes it, and changed settings ask for a refresh. Geometry queries
 * pass the current transform as a Pose to the virtual shape methods.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// entry_ and shape_ keep their null defaults; sharing the entry would let the copy's destructor
// act on it.
Collider::Collider(const Collider& other)
    : Behaviour(other), center_(other.center_), trigger_(other.trigger_) {}

Collider::~Collider() {
    if (!entry_) return;
    if (PhysicsWorld* w = PhysicsWorld::get()) w->removeCollider(this);
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::shapeChanged() {
    // Outside the world the new setting is simply stored.
    if (!entry_) return;
    if (PhysicsWorld* w = PhysicsWorld::get()) w->refreshCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->getComponent<Rigidbody>() : nullptr;
}

Collider::Pose Collider::currentPose() const {
    Transform* t = transform();
    return Pose{t->position(), t->rotation(), t->lossyScale()};
}

glm::vec3 Collider::worldCenter(const Pose& pose) const {
    // Scale, then turn, then move: centre (1, 0, 0) at scale 2, turned 90 degrees about y, is
    // offset by (0, 0, -2).
    return pose.position + pose.rotation * (center_ * pose.scale);
}

glm::vec3 Collider::closestPoint(const glm::vec3& point) const {
    return closestPointAt(currentPose(), point);
}

Bounds Collider::bounds() const {
    return boundsAt(currentPose());
}

void Collider::OnEnable() {
    PhysicsWorld::ensure().addCollider(this);
}

void Collider::OnDisable() {
    // Uses get, not ensure, so that leaving never creates a world.
    if (PhysicsWorld* w = PhysicsWorld::get()) w->removeCollider(this);
}

}  // namespace engine
