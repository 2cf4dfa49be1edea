#pragma once
// The size of the picture the game draws into, in pixels (the window's drawable size, which is
// larger than its size in points on a high-density display). The window layer keeps it current;
// headless runs keep the default portrait 450 × 800 unless a test sets another.

#include "engine/render/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

class Screen {
  public:
    static int width();
    static int height();
    // Sizes below 1 are taken as 1, so aspect ratios never divide by zero.
    static void setSize(int width, int height);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    static ScreenOrientation orientation() {
        return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
    // The part of the screen free of notches and rounded corners; the whole screen on the desktop.
    static Rect safeArea();
    static void setSafeArea(const Rect& area);
    // Pixels per point (2 on a typical high-density laptop screen).
    static float pixelRatio();
    static void setPixelRatio(float ratio);
};

}  // namespace engine
