/*
 * Describes AudioSourceCell to the component registry, so that a template can name the component
 * and fill its fields by their text names.
 */
#include "framework/sound/SoundComponents.h"

#include "engine/registry/EngineComponents.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/sound/AudioSourceCell.h"

namespace BaseFramework {

void RegisterSoundComponents() {
    using engine::ComponentRegistry;
    engine::registerEngineComponents();  // the cells name the engine's audio source
    // A match by type or by name is enough to skip the definition.
    if (ComponentRegistry::find<AudioSourceCell>() || ComponentRegistry::find("AudioSourceCell")) return;
    // Id, clipName and clip are not listed: the constructor gives the Id, and
    // SoundManager::GetAudioCell sets the other two.
    ComponentRegistry::define<AudioSourceCell>("AudioSourceCell")
        .field("loop", &AudioSourceCell::loop)
        .field("duration", &AudioSourceCell::duration)
        .field("delay", &AudioSourceCell::delay)
        .field("interval", &AudioSourceCell::interval)
        .field("vol", &AudioSourceCell::vol)
        .enumField("audioPlayType", &AudioSourceCell::audioPlayType,
                   {{"Normal", AudioPlayType::Normal},
                    {"Single_Current", AudioPlayType::Single_Current},
                    {"Single_Ori", AudioPlayType::Single_Ori}})
        .field("audioSource", &AudioSourceCell::audioSource);
}

}  // namespace BaseFramework
