#pragma once
// Makes the sound player's template loadable: registers "AudioSourceCell" with the component
// registry, after the engine's own components (its "AudioSource" among them). SoundManager::Init
// calls it; tools that load the template without the sound manager call it themselves. Later calls
// do nothing.

namespace BaseFramework {

void RegisterSoundComponents();

}  // namespace BaseFramework
