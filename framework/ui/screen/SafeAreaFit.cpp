/*
 * Turns the screen's safe area into anchor fractions, on waking and in each late update, and
 * touches the rectangle only when they differ from those last applied.
 */
#include "framework/ui/screen/SafeAreaFit.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace BaseFramework::UI {

// Takes x, y, width, height and returns the minimum, then maximum corner: 0, 100, 1000, 1800 on a
// 1000 by 2000 screen gives 0, 0.05, 1, 0.95.
glm::vec4 SafeAreaFit::AnchorsFor(glm::vec4 safe, glm::vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
    auto share = [](float v, float size) { return std::clamp(v / size, 0.0f, 1.0f); };
    return {share(safe.x, screen.x), share(safe.y, screen.y), share(safe.x + safe.z, screen.x),
            share(safe.y + safe.w, screen.y)};
}

void SafeAreaFit::Awake() {
    Fit();
}

void SafeAreaFit::LateUpdate() {
    Fit();
}

void SafeAreaFit::Fit() {
    engine::Rect area = engine::Screen::safeArea();
    glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                     static_cast<float>(engine::Screen::height()));
    glm::vec4 anchors = AnchorsFor({area.x, area.y, area.width, area.height}, screen);
    if (anchors == applied_) return;
    applied_ = anchors;
    engine::ui::RectTransform* rect = engine::ui::ensureRectTransform(gameObject());
    rect->setAnchors({anchors.x, anchors.y}, {anchors.z, anchors.w});
    // With no extra size or offset, the rectangle's edges lie exactly on the anchors.
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, 0});
}

}  // namespace BaseFramework::UI
