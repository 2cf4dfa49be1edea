#pragma once
// Draws a world-space canvas (engine/ui/Canvas.h) with the scene: the canvas's draw list is laid
// out in its own plane, drawn into a private 2D pass and handed to the camera passes as blended,
// unlit, two-sided meshes placed by the canvas's transform. So an indicator over a character or a
// floating "+1" is hidden by a building in front of it and sorted with the other transparent
// things by its distance from the camera. Texts and pictures look as they do on an overlay;
// interface materials (grey, masks) and mask clipping are not applied in the world.
//
// On wake it makes its object's canvas a world-space one (adding a canvas if there is none).
//
// Depends on: the interface toolkit (draw list), the 2D drawer and the renderer.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasState.h"
#include "engine/ui/DrawList.h"
#include "engine/uirender/UiTextCache.h"

namespace engine {

namespace ui {
class Canvas;
}  // namespace ui

class WorldCanvasRenderer : public ComponentBase<WorldCanvasRenderer, Renderer> {
  public:
    WorldCanvasRenderer() = default;
    // A copy draws its own canvas; it builds its own meshes.
    WorldCanvasRenderer(const WorldCanvasRenderer& other);

    void Awake() override;
    void collect(const Camera& camera, const Frustum& frustum, std::vector<DrawItem>& out) override;

    // What the canvas showed in the last frame drawn, one batch per texture run, in canvas units.
    const Canvas2D& lastPass() const { return pass_; }
    // The shapes of its texts, kept from frame to frame.
    const UiTextCache& textCache() const { return texts_; }
    // How many times the canvas was listed and drawn afresh; a frame whose canvas did not change
    // since the last build keeps that build.
    size_t buildsMade() const { return buildsMade_; }

  private:
    using MaterialList = std::vector<std::pair<std::uint64_t, std::shared_ptr<Material>>>;

    void rebuild();
    // The build is gone (nothing to show); the next one is made afresh.
    void drop();
    std::shared_ptr<const Material> materialFor(const std::shared_ptr<Texture>& texture);
    ui::Canvas* canvas() const;

    // Everything below is kept from frame to frame: the canvas is drawn again every frame, mostly
    // with the same texts and the same number of vertices.
    ui::DrawList list_;
    UiTextCache texts_;
    Canvas2D pass_;
    std::vector<std::shared_ptr<Mesh>> meshes_;  // one per batch
    std::vector<std::shared_ptr<const Material>> materials_;
    MaterialList materialOf_, keptMaterials_;  // by texture id: last frame's, this frame's
    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colours_;
    std::int64_t builtFrame_ = -1;
    // What the kept build was made from, and this frame's reading to compare with it.
    ui::CanvasState builtState_, state_;
    bool built_ = false;  // the kept build is what builtState_ gives
    // A canvas found changed this many frames in a row is built without reading it for the next
    // kChecksSkipped frames.
    static constexpr int kChangedRunsBeforeSkipping = 3;
    static constexpr int kChecksSkipped = 8;
    int changedRuns_ = 0, skipChecks_ = 0;
    size_t buildsMade_ = 0;
};

}  // namespace engine
