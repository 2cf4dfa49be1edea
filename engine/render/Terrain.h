#pragma once
// A terrain's placed trees (or rocks, bushes: whatever a level scatters), as a level editor
// would keep them: each instance's position normalized to the terrain's size (0..1 on each axis)
// and its turn about the vertical axis. Drawing the ground itself is left to a mesh renderer;
// scene code reads the instances to put real objects there.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

struct TreeInstance {
    glm::vec3 position{0.0f};  // normalized
    float rotation = 0;
};

class Terrain : public ComponentBase<Terrain, Component> {
  public:
    // One entry per instance: x, y, z normalized and the rotation, as templates store it.
    std::vector<glm::vec4> treeInstances;

    std::vector<TreeInstance> trees() const {
        std::vector<TreeInstance> out;
        out.reserve(treeInstances.size());
        for (const glm::vec4& t : treeInstances) out.push_back({glm::vec3(t.x, t.y, t.z), t.w});
        return out;
    }
};

}  // namespace engine
