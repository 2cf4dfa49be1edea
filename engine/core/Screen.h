#pragma once
// The one screen the game runs on: its size in pixels, orientation and safe area. The camera
// projects onto it, touches arrive in it and the interface lays out on it, so a world point, a
// touch and an interface element at the same screen point always agree. Screen points are pixels
// from the bottom-left, y up.
//
// The display is where the picture goes: the window's drawable (the window layer keeps it
// current), 450 x 800 without a window. The screen is the display unless a size is pinned
// (`--screen 1080x2340`, or a test's phone shape); then everything runs on the pinned screen, and
// the display shows its picture fitted inside (displayRect) with window input mapped back onto
// it (fromDisplay). Orientation and safe area can be pinned too. Engine::reset() drops every pin
// and keeps the display.

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
  public:
    // the screen
    static int width();
    static int height();
    static glm::vec2 size();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    // Pins the size; sizes below 1 are taken as 1, so ratios never divide by zero.
    static void setSize(int width, int height);
    static void clearSize();
    static bool sizePinned();

    // From the proportions unless pinned.
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation orientation);
    static void clearOrientation();
    static bool isPortrait();
    static bool isLandscape();

    // The part free of notches and rounded corners (the whole screen unless pinned); always inside
    // the screen: a pin that reaches outside is cut to it.
    static Rect safeArea();
    static void setSafeArea(const Rect& area);
    static void clearSafeArea();

    static void resetOverrides();

    // the display
    static glm::ivec2 displaySize();
    static void setDisplaySize(int width, int height);
    // Display pixels per window point (2 on a typical high-density laptop screen).
    static float pixelRatio();
    static void setPixelRatio(float ratio);
    // Where the screen's picture lies on the display, in display pixels: all of it when the sizes
    // match, else the largest centred rectangle of the screen's proportions.
    static Rect displayRect();
    // A display pixel (bottom-left origin) as a screen point; points beside the picture map to
    // points off the screen.
    static glm::vec2 fromDisplay(glm::vec2 displayPoint);

    // "1080x2340" (also with 'X'): two whole numbers from 1 to 100000; nothing else.
    static std::optional<glm::ivec2> parseSize(std::string_view text);
    // "x,y,w,h": four numbers, x and y not negative, w and h above 0; nothing else.
    static std::optional<Rect> parseSafeArea(std::string_view text);
};

}  // namespace engine
