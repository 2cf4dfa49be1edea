#pragma once
// Sets the scale of a root canvas from the screen size. ScaleWithScreenSize keeps a reference
// resolution (750 × 1334 by default) on screen: the factor blends the width ratio and the height
// ratio on a logarithmic scale, 0 following the width and 1 the height (0.5 by default):
//   factor = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match)
// ConstantPixelSize uses `constantScaleFactor` whatever the screen.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public ComponentBase<CanvasScaler> {
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 referenceResolution{750.0f, 1334.0f};
    float matchWidthOrHeight = 0.5f;  // limited to [0, 1]
    float constantScaleFactor = 1.0f;

    // The factor for the current screen.
    float scaleFactor() const;

    // Lays the canvas out at once, so a scaler added in code takes effect before the next frame.
    void OnEnable() override;
    // The factor for a screen, a reference resolution and a match; 1 when a size is not positive.
    static float scaleFor(glm::vec2 screen, glm::vec2 reference, float match,
                          ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
};

}  // namespace engine::ui
