#pragma once
// Frame time as game code reads it. In a fixed-step run (headless, tests) real time advances by
// the same steps as game time, so runs repeat exactly.

#include <cstdint>

namespace engine {

class Time {
  public:
    // Seconds of the current frame (the fixed step while inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Game time at the start of this frame.
    static double time();
    static double realtimeSinceStartup();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    // Longest frame the game time accepts; longer frames are cut to it.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedStep();
};

}  // namespace engine
