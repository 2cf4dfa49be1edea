/*
 * Holds a rigid body's settings and passes its motion to Bullet while it has an entry in the
 * physics world. Enabling adds it to the world and disabling removes it; the velocity lives in the
 * Bullet body while there is an entry, in the fields otherwise. Forces become a change of velocity
 * at once, so none is stored up for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// Null without an entry, which sends callers to the stored values; the cast holds because a body's
// entry keeps a btRigidBody as its object.
btRigidBody* bulletBody(physics_detail::Entry* e) {
    return e ? static_cast<btRigidBody*>(e->object.get()) : nullptr;
}

}  // namespace

// Velocities are read through the getters, since the other body's current values may be in Bullet
// and not in its fields.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentBase<Rigidbody, Component>(other),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (!entry_) return;
    if (PhysicsWorld* w = PhysicsWorld::get()) w->removeBody(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::ensure().addBody(this);
}

void Rigidbody::OnDisable() {
    // Uses get() and not ensure(), so that leaving never creates a world just to be removed from
    // it.
    if (PhysicsWorld* w = PhysicsWorld::get()) w->removeBody(this);
}

// ---- settings

void Rigidbody::setMass(float mass) {
    // Kept above zero because forces are divided by the mass, and Bullet takes zero mass as
    // static.
    mass_ = std::max(mass, 1e-7f);
    if (PhysicsWorld* w = entry_ ? PhysicsWorld::get() : nullptr) w->refreshBody(this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (PhysicsWorld* w = entry_ ? PhysicsWorld::get() : nullptr) w->refreshBody(this);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    btRigidBody* b = bulletBody(entry_);
    if (!b || kinematic_) return;
    PhysicsWorld* w = PhysicsWorld::get();
    b->setGravity(on && w ? toBt(w->gravity()) : btVector3(0, 0, 0));
    b->activate(true);
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (btRigidBody* b = bulletBody(entry_)) b->setDamping(drag_, angularDrag_);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (btRigidBody* b = bulletBody(entry_)) b->setDamping(drag_, angularDrag_);
}

// ---- motion

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = bulletBody(entry_);
    return b ? toGlm(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    btRigidBody* b = bulletBody(entry_);
    if (!b) {
        velocity_ = v;
        return;
    }
    if (kinematic_) return;
    b->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect
    // until something else woke it.
    b->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = bulletBody(entry_);
    return b ? toGlm(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    btRigidBody* b = bulletBody(entry_);
    if (!b) {
        angularVelocity_ = w;
        return;
    }
    if (kinematic_) return;
    b->setAngularVelocity(toBt(w));
    b->activate(true);
}

glm::vec3 Rigidbody::position() const {
    if (btRigidBody* b = bulletBody(entry_)) return toGlm(b->getWorldTransform().getOrigin());
    return transform() ? transform()->position() : glm::vec3(0.0f);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = bulletBody(entry_);
    return b && !kinematic_ && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bulletBody(entry_)) b->activate(true);
}

// ---- forces

glm::vec3 Rigidbody::velocityChangeFor(const glm::vec3& force, ForceMode mode) const {
    switch (mode) {
        case ForceMode::Force:
            // Force 10 on mass 2 with a step of 0.02 s adds 0.1 per call, where Impulse adds 5; a
            // lasting push has to be added again each fixed step.
            return force * (Time::fixedDeltaTime() / mass_);
        case ForceMode::Acceleration:
            return force * Time::fixedDeltaTime();
        case ForceMode::Impulse:
            return force / mass_;
        case ForceMode::VelocityChange:
            return force;
    }
    return glm::vec3(0.0f);
}

void Rigidbody::applyVelocityChange(const glm::vec3& dv) {
    if (kinematic_) return;
    setVelocity(velocity() + dv);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    applyVelocityChange(velocityChangeFor(force, mode));
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    glm::vec3 at = position();
    float distance = glm::length(at - center);
    float share = 1.0f;
    if (radius > 0) {
        if (distance > radius) return;
        // Falls off linearly: at distance 2 of radius 8 the share is 0.75, at the edge 0. A radius
        // of zero or less gives full force at any distance.
        share = 1.0f - distance / radius;
    }
    // Lowering the source tilts the push upwards while the falloff keeps the true centre: 3 to the
    // side with a modifier of 4 gives the direction (0.6, 0.8, 0).
    glm::vec3 from = center - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 away = at - from;
    float len = glm::length(away);
    // At the very centre there is no "away": push straight up.
    glm::vec3 dir = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
    applyVelocityChange(velocityChangeFor(dir * (force * share), mode));
}

}  // namespace engine
