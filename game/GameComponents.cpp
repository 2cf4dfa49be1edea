/*
 * Registers the component classes module by module, the engine's first, then the framework's, then
 * the game's own.
 */
#include "game/GameComponents.h"

#include "config/LanguageHelper.h"
#include "core/GameLayers.h"
#include "engine/registry/EngineComponents.h"
#include "framework/effect/EffectComponents.h"
#include "framework/sound/SoundComponents.h"
#include "framework/ui/UiComponents.h"
#include "screens/ScreenComponents.h"
#include "world/WorldComponents.h"

void registerGameComponents() {
    static bool done = false;
    // The flag is set before the work starts, so a second call, even one made from inside a
    // registration, returns at once.
    if (done) return;
    done = true;
    GameLayers::Define();
    engine::registerEngineComponents();
    BaseFramework::RegisterSoundComponents();
    BaseFramework::RegisterEffectComponents();
    BaseFramework::UI::RegisterUiComponents();
    LanguageHelper::Register();
    registerWorldComponents();
    registerScreenComponents();
    // Modules add their line here.
}
