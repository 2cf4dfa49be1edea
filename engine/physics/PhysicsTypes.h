#pragma once
// Small value types shared by the physics front and its components: how a force is applied,
// whether queries see trigger colliders, world-space boxes, rays and their hits, and the
// sides a character mover touched.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Ray.h"

namespace engine {

class Collider;
class Rigidbody;

// How addForce / addExplosionForce turn their value into a change of velocity.
enum class ForceMode {
    Force,          // newtons over one fixed step, divided by the mass
    Acceleration,   // metres per second squared over one fixed step, mass ignored
    Impulse,        // newton-seconds, divided by the mass
    VelocityChange  // metres per second, added as it is
};

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool contains(const glm::vec3& p) const {
        glm::vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Which sides of a character mover touched something during its last move.
enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

}  // namespace engine
