#pragma once
// A ray: an origin and a direction (x right, y up, z forward). The camera makes them from screen
// points; physics casts them.

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be normalised

    // origin + direction × distance, as the direction stands.
    glm::vec3 at(float distance) const { return origin + direction * distance; }
    // The point `distance` world units along the ray.
    glm::vec3 getPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace engine
