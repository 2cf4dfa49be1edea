#pragma once
// Screen size, orientation and safe area as the interface sees them. By default they follow the
// input layer's screen (Input::screenSize), with the orientation taken from the proportions and the
// safe area covering the whole screen. Each can be overridden: tests pin a phone shape, and the
// desktop app maps "--screen 1080x2340" and "--safe-area x,y,w,h" onto the setters with the parse
// functions below. Engine::reset() drops every override.
// The safe area is in pixels with the origin at the bottom-left, y up, like touches.

#include <optional>
#include <string_view>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
  public:
    static int width();
    static int height();
    static glm::vec2 size();
    // Sizes below 1 are taken as 1, so ratios never divide by zero.
    static void setSize(int width, int height);
    static void clearSize();

    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation orientation);
    static void clearOrientation();
    static bool isPortrait();
    static bool isLandscape();

    // Always inside the screen: an override that reaches outside is cut to it.
    static Rect safeArea();
    static void setSafeArea(const Rect& area);
    static void clearSafeArea();

    static void resetOverrides();

    // "1080x2340" (also with 'X'): two whole numbers from 1 to 100000; nothing else.
    static std::optional<glm::ivec2> parseSize(std::string_view text);
    // "x,y,w,h": four numbers, x and y not negative, w and h above 0; nothing else.
    static std::optional<Rect> parseSafeArea(std::string_view text);
};

}  // namespace engine::ui
