/*
 * Holds the picture's size, safe area and pixel ratio in one process-wide state behind static
 * getters and setters.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct ScreenState {
    int width = 450, height = 800;
    float pixelRatio = 1;
    std::optional<Rect> safeArea;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}

void Screen::setSize(int width, int height) {
    state().width = std::max(width, 1);
    state().height = std::max(height, 1);
}

Rect Screen::safeArea() {
    Rect whole{0, 0, static_cast<float>(width()), static_cast<float>(height())};
    if (!state().safeArea) return whole;
    // Cut on reading, not on setting, so an area stored before the screen shrank cannot reach past
    // the new edges.
    return state().safeArea->intersect(whole);
}

void Screen::setSafeArea(const Rect& area) {
    state().safeArea = area;
}

float Screen::pixelRatio() {
    return state().pixelRatio;
}
void Screen::setPixelRatio(float ratio) {
    // NaN fails the comparison too and becomes 1.
    state().pixelRatio = ratio > 0 ? ratio : 1;
}

}  // namespace engine
