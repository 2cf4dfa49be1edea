#pragma once
// Game controllers through SDL's game-controller layer: plugged in and out while the game runs,
// the left stick of the controller used last feeds Input::gamepadLeftStick (y up, -1..1 each), and
// Input::rumble shakes that controller (SDL_GameControllerRumble) while the layer runs.

union SDL_Event;

namespace engine {

class SdlGamepad {
  public:
    // Starts SDL's controller support and opens what is plugged in; false (logged) when SDL has none.
    static bool start();
    // Hot-plug and stick events; true when the event was a controller's.
    static bool handleEvent(const SDL_Event& event);
    static void stop();
    // A raw SDL axis value (-32768..32767) as -1..1.
    static float axisValue(int raw);
    // Rumbles the controller used last, both motors at `strength` (0..1) for `seconds`; false
    // when none is open or it has no motors.
    static bool rumble(float strength, float seconds);
};

}  // namespace engine
