#include "tools/content-bake/Bake.h"

namespace content_bake {

// Each generator lives in its own file; add one line here per generator.
// void bakeBuildings(BakeContext&);

const std::vector<GeneratorEntry>& generators() {
    static const std::vector<GeneratorEntry> all = {
        // {"buildings", "PoolPrototype/Building/* from content/buildings/*.json", bakeBuildings},
    };
    return all;
}

}  // namespace content_bake
