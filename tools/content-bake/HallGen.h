#pragma once
// The hall's part of the "levels" generator.

#include "tools/content-bake/Bake.h"

namespace content_bake {

// SceneLv/Lv0 and Mesh/Hall/* from content/levels/hall.json.
void BakeHall(BakeContext& ctx);

}  // namespace content_bake
