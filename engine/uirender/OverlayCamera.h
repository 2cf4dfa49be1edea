#pragma once
// Keeps a camera on the overlay canvases as they lie in the world: one world unit a screen pixel,
// the screen's centre at (width / 2, height / 2), looking along +z. Projections through such a
// camera give interface objects their own screen points, so code that is handed "the interface
// camera" projects an element and a world object the same way. The overlay is drawn by its own
// pass, not through this camera, so the camera culls everything and clears nothing.

#include "engine/core/Component.h"

namespace engine {

class Camera;

class OverlayCamera : public ComponentBase<OverlayCamera> {
  public:
    // Places and sizes the camera for the current screen.
    static void fit(Camera& camera);

    // Before anything of the frame projects through it, whatever the screen did since.
    int updateOrder() const override { return update_order::kEarly; }
    void OnEnable() override;
    void Update() override;

  private:
    void fitOwn();
};

}  // namespace engine
