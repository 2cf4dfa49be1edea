#pragma once
// The frame's last phase: gathers the cameras, renderers and lights that are switched on, sorts
// what each camera sees, adds the 2D overlay and hands it all to the backend. Headless runs use
// the null backend (nothing is drawn, everything else runs the same); the window layer installs
// the GL backend. A screenshot asked for is taken right after the next frame is drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace render_detail {
// What a pass sorts its items by: moving whole items about costs more than the sort.
struct DrawOrderKey {
    int queue;
    const std::string* shader;  // opaque items
    float depth;                // transparent items
    std::uint32_t item;
};
}  // namespace render_detail

struct RenderStats {
    int passes = 0;
    int opaqueItems = 0;
    int transparentItems = 0;
    int overlayBatches = 0;
    int pointLights = 0;
    bool directionalLight = false;
};

class RenderSystem : public System {
  public:
    // The engine's render system, created on first use with the default backend.
    static RenderSystem& get();
    // The backend new render systems start with (shared: the window outlives engine resets).
    // Null: a NullBackend.
    static void setDefaultBackend(std::shared_ptr<RenderBackend> backend);

    RenderSystem();
    RenderBackend& backend() { return *backend_; }
    void setBackend(std::shared_ptr<RenderBackend> backend);

    // The 2D overlay of this frame; emptied after drawing.
    Canvas2D& canvas() { return canvas_; }
    // Called every frame just before the overlay is drawn (the interface toolkit draws from here).
    using OverlayDrawer = std::function<void(Canvas2D&)>;
    std::uint64_t addOverlayDrawer(OverlayDrawer drawer);
    void removeOverlayDrawer(std::uint64_t id);

    // Saves a PNG of the next drawn frame; `done` hears whether it worked (and why not).
    void requestScreenshot(std::string path,
                           std::function<void(bool ok, const std::string& error)> done = {});
    // Saves the last drawn frame now.
    bool saveScreenshot(const std::string& path, std::string& error);

    // What the last frame held.
    const RenderStats& lastStats() const { return stats_; }
    // Builds the frame data without drawing it (also what onRender hands to the backend).
    FrameData buildFrame();

    void onRender() override;
    void onShutdown() override;

  private:
    std::shared_ptr<RenderBackend> backend_;
    // Scratch of the passes, kept so that each frame reuses the last one's room.
    std::vector<DrawItem> items_;
    std::vector<render_detail::DrawOrderKey> opaqueKeys_, transparentKeys_;
    Canvas2D canvas_;
    std::vector<std::pair<std::uint64_t, OverlayDrawer>> drawers_;
    std::uint64_t nextDrawer_ = 1;
    struct Pending {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    std::vector<Pending> screenshots_;
    RenderStats stats_;
};

}  // namespace engine
