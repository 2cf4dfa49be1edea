/*
 * Registers the game's layers and tags with the engine. The initializer of a static local does the
 * work, so however many callers there are, it runs once.
 */
#include "core/GameLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace GameLayers {

void Define() {
    static const bool done = [] {
        engine::Layers::define(Building, "Building");
        engine::Layers::define(Bomb, "Bomb");
        engine::Layers::define(Fragment, "Fragment");
        engine::Physics::ignoreLayerCollision(Fragment, Fragment);
        engine::Tags::define(PlayerTag);
        engine::Tags::define(GroundTag);
        return true;
    }();
    (void)done;
}

}  // namespace GameLayers
