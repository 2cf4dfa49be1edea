// [engine][input] Game controller events from SDL reach the stick value the game reads.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlGamepad.h"
#include "tests/support/EngineFixture.h"

namespace {

class SdlGamepadTest : public bftest::EngineTest {};

TEST_F(SdlGamepadTest, AxisValuesAndUnpluggingStopsTheStick) {
    struct Case {
        int raw;
        float value;
    } cases[] = {{0, 0.0f}, {32767, 1.0f}, {-32768, -1.0f}, {16384, 16384.0f / 32767.0f}};
    // The raw range has one more step below zero than above it. Dividing by 32767 takes -32768
    // slightly past -1, so the result has to be limited to -1.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(engine::SdlGamepad::axisValue(c.raw), c.value) << c.raw;

    // The stick is pushed away from the centre first, otherwise the zero expected after the
    // removal would prove nothing.
    engine::Input::setGamepadLeftStick({0.7f, -0.4f});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;  // one that was never opened
    // True means the event was taken. The stick goes back to zero even though this device was not
    // open, so a game is not left with a direction still held.
    EXPECT_TRUE(engine::SdlGamepad::handleEvent(removed));
    EXPECT_EQ(engine::Input::gamepadLeftStick(), glm::vec2(0.0f));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(engine::SdlGamepad::handleEvent(key)) << "other events are left to the window";
}

TEST_F(SdlGamepadTest, RumbleReachesTheInstalledSinkClampedAndNothingWithoutOne) {
    std::vector<std::pair<float, float>> calls;
    // The sink refers to a local of this test and stays installed through an engine reset, so it
    // has to be taken out before the test ends.
    engine::Input::setRumbleSink(
        [&](float strength, float seconds) { calls.emplace_back(strength, seconds); });
    struct Case {
        float strength, seconds;
        bool reaches;
        float sent;
    } cases[] = {{0.5f, 0.2f, true, 0.5f},
                 {3.0f, 0.1f, true, 1.0f},
                 {0.0f, 0.2f, false, 0},
                 {0.5f, 0.0f, false, 0},
                 {-1.0f, 1.0f, false, 0}};
    // A strength above 1 is sent as 1, and the duration is passed on unchanged. If either is zero
    // or less, the sink is not called at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        calls.clear();
        engine::Input::rumble(c.strength, c.seconds);
        // Must stop the test on a wrong count, because calls[0] is read below.
        ASSERT_EQ(calls.size(), c.reaches ? 1u : 0u);
        if (!c.reaches) continue;
        EXPECT_FLOAT_EQ(calls[0].first, c.sent);
        EXPECT_FLOAT_EQ(calls[0].second, c.seconds);
    }
    // The sink outlives an engine reset; an empty one ends rumble.
    engine::Engine::reset();
    calls.clear();
    engine::Input::rumble(0.5f, 0.2f);
    EXPECT_EQ(calls.size(), 1u);
    engine::Input::setRumbleSink(nullptr);
    engine::Input::rumble(0.5f, 0.2f);
    // Still the one call from before the sink was removed.
    EXPECT_EQ(calls.size(), 1u);
    // With no controller open the SDL layer reports that nothing rumbled.
    EXPECT_FALSE(engine::SdlGamepad::rumble(0.5f, 0.2f));
}

}  // namespace
