#include "game/GameComponents.h"

#include "config/LanguageHelper.h"
#include "engine/registry/EngineComponents.h"
#include "framework/sound/SoundComponents.h"
#include "framework/ui/UiComponents.h"

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerEngineComponents();
    BaseFramework::RegisterSoundComponents();
    BaseFramework::UI::RegisterUiComponents();
    LanguageHelper::Register();
    // Modules add their line here: registerWorldComponents(), registerScreenComponents(), ...
}
