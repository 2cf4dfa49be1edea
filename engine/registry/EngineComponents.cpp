/*
 * Calls the five area registrations once per process, guarded by a plain static flag that is set
 * before the first of them runs.
 */
#include "engine/registry/EngineComponents.h"

namespace engine {

void registerEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registry_detail::registerPhysicsComponents();
    registry_detail::registerRenderComponents();
    registry_detail::registerUiComponents();
    registry_detail::registerAnimComponents();
    registry_detail::registerAudioComponents();
}

}  // namespace engine
