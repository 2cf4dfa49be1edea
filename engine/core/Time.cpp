/*
 * Reads and writes the engine's own clock through a reference, so a value set here is the one the
 * engine's clock holds from then on.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
Engine::Clock& clk() {
    return Engine::instance().clock();
}
}  // namespace

float Time::deltaTime() {
    return clk().deltaTime;
}
float Time::unscaledDeltaTime() {
    return clk().unscaledDeltaTime;
}
double Time::time() {
    return clk().time;
}
double Time::realtimeSinceStartup() {
    return clk().realTime;
}
float Time::fixedDeltaTime() {
    return clk().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps are ignored and the old value stays.
    if (seconds > 0) clk().fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() {
    return clk().maximumDeltaTime;
}
void Time::setMaximumDeltaTime(float seconds) {
    if (seconds > 0) clk().maximumDeltaTime = seconds;
}
float Time::timeScale() {
    return clk().timeScale;
}
void Time::setTimeScale(float scale) {
    // Negative scales become 0, so game time can stop but not run backwards.
    clk().timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::frameCount() {
    return clk().frameCount;
}
bool Time::inFixedStep() {
    return clk().inFixedStep;
}

}  // namespace engine
