#pragma once
// Turns SDL events into raw input: finger events (normalised to the window), the left mouse
// button as finger 0 (SDL's mouse events synthesised from touches are ignored), and keys.

union SDL_Event;

namespace engine {

// True when the event was input and has been queued.
bool handleSdlInputEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace engine
