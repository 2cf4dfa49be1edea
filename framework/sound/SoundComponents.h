#pragma once
// Makes the sound player's template loadable: registers "AudioSourceCell" and, unless something
// registered it already, the engine's "AudioSource" with the component registry. The app, tools
// and tests call it once at start-up; later calls do nothing.

namespace BaseFramework {

void RegisterSoundComponents();

}  // namespace BaseFramework
