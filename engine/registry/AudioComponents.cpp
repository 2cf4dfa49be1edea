// The audio source for templates: {"clip": "Audio/...", "volume", "loop", "mute"}.

#include "engine/audio/AudioSource.h"
#include "engine/registry/EngineComponents.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void registry_detail::registerAudioComponents() {
    ComponentRegistry::define<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute);
}

}  // namespace engine
