#pragma once
// Turns SDL events into raw input: finger events (normalised to the window), the left mouse
// button as finger 0 (SDL's mouse events synthesised from touches are ignored), and keys.

#include <cstdint>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

// True when the event was input and has been queued.
bool handleSdlInputEvent(const SDL_Event& event, int windowWidth, int windowHeight);
// The game's key for an SDL key code (Escape and the Android back key are both the back key);
// KeyCode::None for keys the game does not use.
KeyCode keyFromSdl(std::int32_t sdlKeycode);

}  // namespace engine
