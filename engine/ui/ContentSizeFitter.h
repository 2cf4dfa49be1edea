#pragma once
// Sizes its rectangle to what the graphics on the same object would like (their preferred or
// minimum size, see LayoutElement.h), per axis. Width is fitted before height, since a wrapped
// text's height depends on its width. Applied by the canvas layout pass each frame and at once
// when a text on the object changes.

#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public ComponentBase<ContentSizeFitter, LayoutComponent> {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void apply();
};

}  // namespace engine::ui
