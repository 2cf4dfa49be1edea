#pragma once
// Makes the sound player's template loadable: registers "AudioSourceCell" and, unless something
// registered it already, the engine's "AudioSource" with the component registry. SoundManager::Init
// calls it; tools that load the template without the sound manager call it themselves. Later calls
// do nothing.

namespace BaseFramework {

void RegisterSoundComponents();

}  // namespace BaseFramework
