#pragma once
// The props that close a level's field, one look per level: round trees, pines, cacti or crystals.

#include <string>

#include "tools/content-bake/LowPolyMesh.h"

namespace content_bake {

struct BorderLook {
    std::string style;  // "cone" (default), "pine", "cactus", "crystal"
    Rgb trunk;
    Rgb leaves;
};

// One prop standing at `at`, `size` about its height in units; a BakeError for an unknown style.
void BorderProp(LowPolyMesh& m, const glm::vec3& at, float size, const BorderLook& look);

}  // namespace content_bake
