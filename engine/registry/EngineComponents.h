#pragma once
// Makes the engine's own components loadable from templates: colliders, rigid bodies and the
// character mover; cameras, mesh renderers, lights, lines and blob shadows; the interface toolkit
// with its rectangle transform; the animator; the audio source. The app, the tools and the tests call it at
// start-up; later calls do nothing.
//
// Depends on: the template registry, and the physics, render, interface, animation and audio
// modules it describes.

namespace engine {

void registerEngineComponents();

namespace registry_detail {
// One per area (PhysicsComponents.cpp, RenderComponents.cpp, UiComponents.cpp, ...).
void registerPhysicsComponents();
void registerRenderComponents();
void registerUiComponents();
void registerAnimComponents();
void registerAudioComponents();
}  // namespace registry_detail

}  // namespace engine
