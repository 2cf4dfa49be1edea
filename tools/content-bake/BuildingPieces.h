#pragma once
// The pieces of one building variant, top down (the order they break off in), each a mesh in
// building coordinates (origin at the centre of the footprint on the ground).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content-bake/LowPolyMesh.h"

namespace content_bake {

struct BuildingShape {
    std::vector<LowPolyMesh> pieces;  // top first
    glm::vec3 size{0.0f};             // footprint x, total height, footprint z
};

// `style` is the family's ("house", "tower", "warehouse", "dome"); `variant` one entry of its
// list in content/buildings/families.json. A BakeError names what is wrong.
BuildingShape MakeBuilding(const std::string& style, const glm::vec2& footprint,
                           const nlohmann::json& variant);

}  // namespace content_bake
