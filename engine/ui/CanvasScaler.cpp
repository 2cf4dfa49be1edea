/*
 * Turns a screen size into pixels per canvas unit, either from a constant or from the screen's
 * ratios to a reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::scaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    return scaleFor(Screen::size(), referenceResolution, matchWidthOrHeight, screenMatchMode);
}

void CanvasScaler::OnEnable() {
    // While the canvas is off nothing is laid out here; a root canvas asks its scaler for the
    // factor when it is enabled.
    if (auto* canvas = getComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
        Canvas::updateLayouts();
}

float CanvasScaler::scaleFor(glm::vec2 screen, glm::vec2 reference, float match, ScreenMatchMode mode) {
    // The divisions and logarithms below need sizes above zero.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float wx = screen.x / reference.x, wy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(wx, wy);
        case ScreenMatchMode::Shrink:
            return std::max(wx, wy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float t = std::clamp(match, 0.0f, 1.0f);
    float lw = std::log2(wx), lh = std::log2(wy);
    // With ratios 2 and 8 and a match of 0.5, the logs 1 and 3 blend to 2 and the factor is 4,
    // where a plain average would give 5.
    return std::exp2(lw + (lh - lw) * t);
}

}  // namespace engine::ui
