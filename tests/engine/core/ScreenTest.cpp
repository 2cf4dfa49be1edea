/*
 * Checks the text parsers for a screen size and safe area, then the shared Screen state: a display
 * size, and pins for size, orientation and safe area that override it. Without pins the screen
 * follows the display. With a pinned size the display shows the screen scaled to fit and centred,
 * and fromDisplay maps display points back. Engine::reset() drops the pins but keeps the display
 * size, so tests that change the latter rely on the fixture to restore it.
 */
#include <gtest/gtest.h>

// [engine][screen] The one screen: parsing its pins, pinning and resetting them, and how the
// display shows a pinned screen and maps its points back.

#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

class ScreenTest : public bftest::EngineTest {
  protected:
    void TearDown() override {
        // Engine::reset() leaves the display size alone, so a changed one would carry over into
        // later tests unless it is put back here.
        Screen::setDisplaySize(450, 800);
        bftest::EngineTest::TearDown();
    }
};

TEST(ScreenParse, SizeTexts) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Either case of the separator and spaces around the numbers are accepted. Both sides must be
    // positive whole numbers; 100001 is already too large, and 99999999999 does not even fit a
    // 32-bit int.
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
        // Has to stop the test on a mismatch: the optional is dereferenced below, which is
        // undefined when it is empty.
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
    // An offset may be 0 but not negative, and a width of 0 is refused. "nan" and "inf" need a
    // check of their own because the usual float parsers accept them as numbers.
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

TEST_F(ScreenTest, FollowsTheDisplayUntilPinned) {
    Screen::setDisplaySize(450, 800);
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 800);
    EXPECT_FALSE(Screen::sizePinned());
    EXPECT_TRUE(Screen::isPortrait());
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 450, 800}));

    Screen::setSize(2340, 1080);
    EXPECT_EQ(Screen::size(), glm::vec2(2340, 1080));
    // Pinning changes the screen only; the display keeps its real size, which displayRect() needs
    // for fitting.
    EXPECT_EQ(Screen::displaySize(), glm::ivec2(450, 800));
    EXPECT_TRUE(Screen::isLandscape());
    // The pinned size was landscape. Setting a portrait orientation is enough to make the screen
    // portrait, with no new size given.
    Screen::setOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_TRUE(Screen::isPortrait());
    Screen::setSize(0, -3);  // never zero: ratios divide by these
    EXPECT_EQ(Screen::size(), glm::vec2(1, 1));
    Screen::setDisplaySize(0, 0);
    // The display size has the same lower limit of 1 as the pinned size.
    EXPECT_EQ(Screen::displaySize(), glm::ivec2(1, 1));
}

TEST_F(ScreenTest, SafeAreaStaysInsideTheScreen) {
    Screen::setSize(1080, 2340);
    Screen::setSafeArea({0, 102, 1080, 2136});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 102, 1080, 2136}));
    Screen::setSafeArea({-50, 2000, 2000, 1000});
    // The area is cut to the screen, not moved into it. Across, -50 to 1950 becomes 0 to 1080;
    // upwards, 2000 to 3000 ends at 2340, which leaves a height of 340.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 2000, 1080, 340}));
    Screen::clearSafeArea();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
}

TEST_F(ScreenTest, EngineResetDropsThePinsAndKeepsTheDisplay) {
    Screen::setDisplaySize(500, 900);
    Screen::setSize(1080, 2340);
    Screen::setOrientation(ScreenOrientation::LandscapeRight);
    Screen::setSafeArea({0, 0, 10, 10});
    Engine::reset();
    // With the size pin gone the screen follows the display again, at the 500 x 900 set above and
    // not at a default.
    EXPECT_EQ(Screen::size(), glm::vec2(500, 900));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 500, 900}));
}

TEST_F(ScreenTest, APinnedScreenIsShownFittedOnTheDisplayAndItsPointsMapBack) {
    struct Case {
        glm::ivec2 display, screen;
        Rect shown;
    };
    const Case cases[] = {
        {{450, 800}, {450, 800}, {0, 0, 450, 800}},                  // nothing pinned: the whole display
        {{450, 800}, {900, 1600}, {0, 0, 450, 800}},                 // same shape, twice the pixels
        {{450, 800}, {1080, 2340}, {40.3846f, 0, 369.2308f, 800}},   // taller: bars left and right
        {{450, 800}, {1536, 2048}, {0, 100, 450, 600}},              // wider: bars above and below
        {{800, 450}, {1080, 2340}, {296.1538f, 0, 207.6923f, 450}},  // a portrait phone on a landscape window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screen.x << "x" << c.screen.y << " on " << c.display.x << "x" << c.display.y);
        Screen::setDisplaySize(c.display.x, c.display.y);
        Screen::setSize(c.screen.x, c.screen.y);
        // The scale is the smaller of the two ratios. For 1080 x 2340 on 450 x 800 these are
        // 0.4167 and 0.3419, so the picture is 369.23 wide and 800 high. The spare 80.77 is split
        // evenly, which puts its left edge at 40.38.
        Rect shown = Screen::displayRect();
        EXPECT_NEAR(shown.x, c.shown.x, 1e-3f);
        EXPECT_NEAR(shown.y, c.shown.y, 1e-3f);
        EXPECT_NEAR(shown.width, c.shown.width, 1e-3f);
        EXPECT_NEAR(shown.height, c.shown.height, 1e-3f);
        // The picture's corners and centre on the display are the screen's.
        glm::vec2 screen(c.screen);
        // Looser than the check of the rectangle, since mapping back enlarges rounding errors: by
        // about 2.9 for that tall screen and by 5.2 in the last case.
        EXPECT_NEAR(glm::distance(Screen::fromDisplay(shown.min()), glm::vec2(0.0f)), 0.0f, 1e-2f);
        EXPECT_NEAR(glm::distance(Screen::fromDisplay(shown.max()), screen), 0.0f, 1e-2f);
        EXPECT_NEAR(glm::distance(Screen::fromDisplay(shown.center()), screen * 0.5f), 0.0f, 1e-2f);
        // A point on a bar beside the picture is off the screen, not clamped onto its edge.
        if (shown.x > 0) {
            // Halfway into the 40.38 wide bar lies 20.19, which maps to (20.19 - 40.38) / 0.3419,
            // about -59. A clamped result would be 0 and would count as a touch on the edge.
            EXPECT_LT(Screen::fromDisplay({shown.x * 0.5f, shown.center().y}).x, 0.0f);
        }
        if (shown.y > 0) {
            // The same for bars above and below: in the fourth case y = 50 with the picture
            // starting at 100 and a scale of 0.293 gives about -171.
            EXPECT_LT(Screen::fromDisplay({shown.center().x, shown.y * 0.5f}).y, 0.0f);
        }
    }
}

}  // namespace
