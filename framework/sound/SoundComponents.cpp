#include "framework/sound/SoundComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/sound/AudioSourceCell.h"

namespace BaseFramework {

void RegisterSoundComponents() {
    using engine::ComponentRegistry;
    if (!ComponentRegistry::find<engine::AudioSource>() && !ComponentRegistry::find("AudioSource")) {
        ComponentRegistry::define<engine::AudioSource>("AudioSource")
            .field("clip", &engine::AudioSource::clip)
            .field("volume", &engine::AudioSource::volume)
            .field("loop", &engine::AudioSource::loop)
            .field("mute", &engine::AudioSource::mute);
    }
    if (ComponentRegistry::find<AudioSourceCell>() || ComponentRegistry::find("AudioSourceCell")) return;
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
