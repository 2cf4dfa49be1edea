#pragma once
// Clips the graphics below its object to its rectangle: they are drawn cut to it and touches
// outside it do not reach them. Nested masks clip to the overlap of their rectangles. The clip
// rectangle is the axis-aligned screen bounds of the mask's rectangle.

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectMask2D : public ComponentBase<RectMask2D> {
  public:
    // The clip for a graphic on `object`: the overlap of every enabled mask above it (its own
    // object excluded, as a mask does not clip its own graphic), or none.
    static std::optional<Rect> clipFor(const SceneObject* object);
};

}  // namespace engine::ui
