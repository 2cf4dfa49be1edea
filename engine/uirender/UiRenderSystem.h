#pragma once
// Joins the interface toolkit to the renderer: each frame, just before the 2D overlay is drawn,
// it builds the toolkit's draw list (every canvas, bottom layer first) and draws it through the
// overlay (see UiDrawer.h); it gives the toolkit real text metrics (UiTextMeasurer) and camera
// projections (UiCameraProjection). Headless runs do all of this on the null backend, so the
// layout and the glyph cache work the same, only nothing reaches a GPU.
//
// install() once per engine, and again after Engine::reset(), which takes the system, the
// drawer and the hooks away with it.

#include <cstdint>

#include "engine/core/System.h"

namespace engine {

class UiRenderSystem : public System {
  public:
    // The engine's system, created (with the render system) on first call.
    static UiRenderSystem& install();

    UiRenderSystem();
    void onShutdown() override;

  private:
    std::uint64_t drawer_ = 0;
};

}  // namespace engine
