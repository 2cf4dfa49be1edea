#pragma once
// One vertex of an interface mesh as mesh modifiers see it: position, colour, four texture
// coordinate channels, normal and tangent. Triangle streams hold three per triangle, glyph quads
// six (two triangles).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace BaseFramework::UI {

struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv0{0.0f}, uv1{0.0f}, uv2{0.0f}, uv3{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
};

}  // namespace BaseFramework::UI
