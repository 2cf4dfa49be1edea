#pragma once
// The renderer's cameras for the toolkit's screen conversions (RectTransformUtility): world
// points to screen points and screen points to rays, for rectangles seen through a camera.
// Overlay canvases pass no camera and never reach these.

#include "engine/ui/RectTransformUtility.h"

namespace engine {

class UiCameraProjection {
  public:
    static ui::CameraProjection make();
};

}  // namespace engine
