#include "core/GameLayers.h"

#include "engine/core/Layers.h"

namespace GameLayers {

void Define() {
    static const bool done = [] {
        engine::Layers::define(Building, "Building");
        engine::Layers::define(Bomb, "Bomb");
        engine::Tags::define(PlayerTag);
        engine::Tags::define(GroundTag);
        return true;
    }();
    (void)done;
}

}  // namespace GameLayers
