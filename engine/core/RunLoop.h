#pragma once
// The engine's two clocks. Fixed steps: every frame is the same `dt` of game and real time
// (headless runs, tests, replays). Real time: the frame's duration is measured and the loop
// sleeps to pace to Application::targetFrameRate (the window build).

#include <cstdint>
#include <functional>

namespace engine {

struct RunOptions {
    bool realTime = false;
    float fixedDelta = 1.0f / 30.0f;
    std::int64_t maxFrames = -1;  // -1: until Application::quit()
    // While the app is paused (minimised) or has lost focus, run no frames: game time stands
    // still, beforeFrame keeps being called (so events arrive) every `idleSleep` seconds, and the
    // first frame after it measures no idle time.
    bool holdWhileInactive = false;
    float idleSleep = 0.05f;
    // Called before each frame (window events, input); false ends the loop.
    std::function<bool()> beforeFrame;
    // Called after each frame (presenting the picture).
    std::function<void()> afterFrame;
};

// Runs frames until the frame limit, a quit request or beforeFrame says stop; returns the number
// of frames run. Components hear OnApplicationQuit when the loop ends by a quit request.
std::int64_t runLoop(const RunOptions& options);

}  // namespace engine
