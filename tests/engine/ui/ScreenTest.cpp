/*
 * Checks how screen sizes and safe areas are read from text, and how the Screen settings override
 * what Input reports. Parsing returns an empty optional for bad text, while the setters accept bad
 * numbers and bring them into range. The overrides are global state that lasts until they are
 * cleared or Engine::reset() runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

class ScreenTest : public bftest::EngineTest {};

TEST(ScreenParse, SizeTexts) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Either case of x and surrounding spaces are accepted. Fractions, a third part and sides
    // below 1 are refused, as is a number too big for an int; 100001 would fit an int but exceeds
    // the accepted size.
    const Case cases[] = {
        {"1080x2340", true, 1080, 2340},
        {"750X1334", true, 750, 1334},
        {" 1080 x 2340 ", true, 1080, 2340},
        {"1080", false, 0, 0},
        {"1080x", false, 0, 0},
        {"x2340", false, 0, 0},
        {"0x100", false, 0, 0},
        {"-5x100", false, 0, 0},
        {"10.5x100", false, 0, 0},
        {"100x100x100", false, 0, 0},
        {"99999999999x1", false, 0, 0},
        {"100001x100", false, 0, 0},
        {"", false, 0, 0},
        {"abcxdef", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto size = Screen::parseSize(c.text);
        // Ends the test on a mismatch, so the dereference below never meets an empty optional.
        ASSERT_EQ(size.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*size, glm::ivec2(c.w, c.h));
        }
    }
}

TEST(ScreenParse, SafeAreaTexts) {
    struct Case {
        const char* text;
        bool ok;
        Rect area;
    };
    // Fractions are fine here, unlike in sizes. The words nan and inf are refused although common
    // float parsers take them, since no layout could be computed from them.
    const Case cases[] = {
        {"0,102,1080,2136", true, {0, 102, 1080, 2136}},
        {"0, 0, 10.5, 20", true, {0, 0, 10.5f, 20}},
        {"0,0,1080", false, {}},
        {"0,0,1080,2340,5", false, {}},
        {"0,0,0,100", false, {}},
        {"-1,0,100,100", false, {}},
        {"0,,100,100", false, {}},
        {"0,0,100,nan", false, {}},
        {"0,0,100,inf", false, {}},
        {"a,b,c,d", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto area = Screen::parseSafeArea(c.text);
        ASSERT_EQ(area.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*area, c.area);
        }
    }
}

TEST_F(ScreenTest, FollowsTheInputScreenUntilOverridden) {
    Input::setScreenSize({450, 800});
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 800);
    EXPECT_TRUE(Screen::isPortrait());
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 450, 800}));

    Screen::setSize(2340, 1080);
    EXPECT_EQ(Screen::size(), glm::vec2(2340, 1080));
    EXPECT_TRUE(Screen::isLandscape());
    // The last size set was a landscape one, yet the upside-down orientation must count as
    // portrait.
    Screen::setOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_TRUE(Screen::isPortrait());
    Screen::setSize(0, -3);  // never zero: ratios divide by these
    EXPECT_EQ(Screen::size(), glm::vec2(1, 1));
}

TEST_F(ScreenTest, SafeAreaStaysInsideTheScreen) {
    Screen::setSize(1080, 2340);
    Screen::setSafeArea({0, 102, 1080, 2136});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 102, 1080, 2136}));
    // Cut to the screen, not refused: x runs from -50 to 1950 and becomes 0 to 1080, and y from
    // 2000 to 3000 stops at 2340, leaving a height of 340.
    Screen::setSafeArea({-50, 2000, 2000, 1000});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 2000, 1080, 340}));
    Screen::clearSafeArea();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
}

TEST_F(ScreenTest, EngineResetDropsTheOverrides) {
    Input::setScreenSize({450, 800});
    // Each override differs from the value expected after the reset, so any that lingered would
    // show.
    Screen::setSize(1080, 2340);
    Screen::setOrientation(ScreenOrientation::LandscapeRight);
    Screen::setSafeArea({0, 0, 10, 10});
    Engine::reset();
    EXPECT_EQ(Screen::size(), glm::vec2(450, 800));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 450, 800}));
}

}  // namespace
