#pragma once
// Game-wide values of the current frame. The frame loop copies the engine's delta time here at
// the start of each frame's game work; the timer manager advances by it.

namespace BaseFramework {

class Global {
  public:
    Global() = delete;

    // Seconds of the last frame.
    static float deltaTime;
};

}  // namespace BaseFramework
