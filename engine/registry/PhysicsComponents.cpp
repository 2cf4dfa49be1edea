// Colliders, rigid bodies and the character mover. Their values sit behind setters, which rebuild
// the physics shape, so every field goes through them.

#include <limits>

// Collider keeps its Bullet shape in a unique_ptr; making colliders here needs the whole type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/EngineComponents.h"
#include "engine/template/ComponentRegistry.h"

namespace engine::registry_detail {
namespace {

// Adds the two fields that belong to Collider itself, so T has to derive from it. The builder
// comes in and goes out by reference, which lets the caller chain its shape's own fields onto the
// result. It must be a named variable at the call, as a temporary does not bind to this reference.
template <class T>
ComponentTypeBuilder<T>& colliderFields(ComponentTypeBuilder<T>& b) {
    return b.property("center", &Collider::center, &Collider::setCenter)
        .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
}

}  // namespace

void registerPhysicsComponents() {
    auto box = ComponentRegistry::define<BoxCollider>("BoxCollider");
    colliderFields(box).property("size", &BoxCollider::size, &BoxCollider::setSize);

    auto sphere = ComponentRegistry::define<SphereCollider>("SphereCollider");
    colliderFields(sphere).property("radius", &SphereCollider::radius, &SphereCollider::setRadius).atLeast(0);

    // A limit such as atLeast or within belongs to the field named just before it, so each has to
    // stay directly below its own field when lines are moved. Here direction is held to the range
    // 0 to 2.
    auto capsule = ComponentRegistry::define<CapsuleCollider>("CapsuleCollider");
    colliderFields(capsule)
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .atLeast(0)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .atLeast(0)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
        .within(0, 2);

    // A mover is never a trigger: it has to collide to slide.
    ComponentRegistry::define<CharacterController>("CharacterController")
        .property("center", &Collider::center, &Collider::setCenter)
        .property("radius", &CharacterController::radius, &CharacterController::setRadius)
        .atLeast(0)
        .property("height", &CharacterController::height, &CharacterController::setHeight)
        .atLeast(0)
        .property("skinWidth", &CharacterController::skinWidth, &CharacterController::setSkinWidth)
        .atLeast(0)
        .property("stepOffset", &CharacterController::stepOffset, &CharacterController::setStepOffset)
        .atLeast(0);

    // The mass has a small positive lower bound in place of atLeast(0), so a mass of 0 is out of
    // range while 1e-7 is the smallest one allowed; infinity leaves the upper side open. Both
    // drags do accept 0.
    ComponentRegistry::define<Rigidbody>("Rigidbody")
        .property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .within(1e-7, std::numeric_limits<double>::infinity())
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .atLeast(0)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .atLeast(0);
}

}  // namespace engine::registry_detail
