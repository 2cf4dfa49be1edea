// [engine][input] Game controller events from SDL reach the stick value the game reads.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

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
    for (const Case& c : cases) EXPECT_FLOAT_EQ(engine::SdlGamepad::axisValue(c.raw), c.value) << c.raw;

    engine::Input::setGamepadLeftStick({0.7f, -0.4f});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;  // one that was never opened
    EXPECT_TRUE(engine::SdlGamepad::handleEvent(removed));
    EXPECT_EQ(engine::Input::gamepadLeftStick(), glm::vec2(0.0f));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(engine::SdlGamepad::handleEvent(key)) << "other events are left to the window";
}

}  // namespace
