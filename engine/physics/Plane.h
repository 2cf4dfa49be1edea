#pragma once
// An infinite plane in world space, for casting rays at flat things that have no collider, such
// as an interface element's rectangle under a dragging finger.

#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    float distance = 0.0f;               // of the plane from the origin, against the normal

    Plane() = default;
    // Through `point`, facing `normal` (normalised here; a zero normal faces up).
    Plane(const glm::vec3& normal, const glm::vec3& point);

    // Signed: positive on the side the normal points to.
    float getDistanceToPoint(const glm::vec3& point) const;
    glm::vec3 closestPointOnPlane(const glm::vec3& point) const;
    // How far along the ray (in units of its normalised direction) it meets the plane; nothing
    // when it runs parallel, points away, or has no direction.
    std::optional<float> raycast(const Ray& ray) const;
};

}  // namespace engine
