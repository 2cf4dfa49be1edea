#pragma once
// The world matrix of a transform from its parent's and its local values:
// parent * translate(position) * rotation * scale, worked out as glm's own formulas do it (same
// operations, same order, so the same bits), four floats at a time.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// `parent` may be null (a root).
glm::mat4 placeInWorld(const glm::mat4* parent, const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale);

}  // namespace engine
