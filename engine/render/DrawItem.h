#pragma once
// One thing to draw in a camera pass: a mesh placed by a model matrix, drawn with a material.
// Renderers produce these; the backend consumes them.

#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct DrawItem {
    std::shared_ptr<Mesh> mesh;  // not const: the backend may drop an unreadable mesh's arrays
    std::shared_ptr<const Material> material;
    glm::mat4 model{1.0f};
    float viewDepth = 0;  // distance along the camera's forward, for sorting transparent items
};

}  // namespace engine
