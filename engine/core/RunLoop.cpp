/*
 * Drives the engine: each pass checks for a quit request, calls beforeFrame, and then either idles
 * while the app is inactive or runs one frame, calls afterFrame and, in real time, waits for the
 * frame's time slot to end.
 */
#include "engine/core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

std::int64_t runLoop(const RunOptions& options) {
    using clock = std::chrono::steady_clock;
    Engine& engine = Engine::instance();
    engine.useRealClock(options.realTime);
    std::int64_t frames = 0;
    auto last = clock::now();
    while (options.maxFrames < 0 || frames < options.maxFrames) {
        if (Application::quitRequested()) break;
        if (options.beforeFrame && !options.beforeFrame()) break;
        if (options.holdWhileInactive && (Application::isPaused() || !Application::isFocused())) {
            std::this_thread::sleep_for(std::chrono::duration<float>(options.idleSleep));
            // Held passes don't count as frames; resetting last keeps the pause out of the next
            // measured dt.
            last = clock::now();
            continue;
        }
        auto frameStart = clock::now();
        float dt = options.fixedDelta;
        if (options.realTime) {
            dt = std::chrono::duration<float>(frameStart - last).count();
            if (frames == 0) dt = options.fixedDelta;
            last = frameStart;
        }
        engine.runFrame(dt);
        ++frames;
        if (options.afterFrame) options.afterFrame();
        int fps = Application::targetFrameRate();
        if (options.realTime && fps > 0) {
            // Counted from the frame's start, so at 50 fps a frame that took 15 ms sleeps about 5
            // ms, and one past 20 ms not at all.
            auto target = frameStart + std::chrono::duration_cast<clock::duration>(
                                           std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(target);
        }
    }
    // The loop may also have ended by the frame limit or beforeFrame, hence the second check.
    if (Application::quitRequested()) engine.broadcastQuit();
    return frames;
}

}  // namespace engine
