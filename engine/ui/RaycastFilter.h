#pragma once
// A component that decides, per touch, whether the graphics of its object and below take a
// touch at a screen point (true) or let it through to whatever lies beneath (false). The event
// system asks every enabled filter on the hit graphic's object and its parents (see
// Graphic::raycast). The camera is null for overlay canvases, where world units are pixels.

#include <glm/vec2.hpp>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool isRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine::ui
