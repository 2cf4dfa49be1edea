#include "engine/uirender/WorldCanvasRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/uirender/UiDrawer.h"
#include "engine/uirender/UiFonts.h"
#include "engine/uirender/UiRenderSystem.h"

namespace engine {

WorldCanvasRenderer::WorldCanvasRenderer(const WorldCanvasRenderer& other)
    : ComponentBase<WorldCanvasRenderer, Renderer>(other) {}

void WorldCanvasRenderer::Awake() {
    UiRenderSystem::install();  // real text metrics for the layout
    ui::Canvas* c = canvas();
    if (!c) c = gameObject()->addComponent<ui::Canvas>();
    c->setRenderMode(ui::RenderMode::WorldSpace);
}

ui::Canvas* WorldCanvasRenderer::canvas() const {
    return gameObject() ? gameObject()->getComponent<ui::Canvas>() : nullptr;
}

void WorldCanvasRenderer::drop() {
    pass_.clear();
    materials_.clear();
    built_ = false;
}

void WorldCanvasRenderer::rebuild() {
    ui::Canvas* c = canvas();
    if (!c || !ui::DrawList::layoutWorld(*c)) {
        drop();
        return;
    }
    // Most world canvases (indicators, a blast's frame between two changes) look the same from
    // one frame to the next: their meshes stay while nothing they are drawn from changed. One
    // that changed frame after frame (floating texts on their way up) is not read for a while:
    // it would be built anyway.
    if (skipChecks_ > 0) {
        --skipChecks_;
        built_ = false;
    } else {
        state_.capture(*c, false);
        state_.add(UiFonts::version());
        if (built_ && state_ == builtState_ && texts_.shapesCurrent()) {
            changedRuns_ = 0;
            return;
        }
        if (built_ && ++changedRuns_ >= kChangedRunsBeforeSkipping) skipChecks_ = kChecksSkipped;
        std::swap(state_, builtState_);
        built_ = builtState_.complete() && skipChecks_ == 0;
    }
    ++buildsMade_;
    pass_.clear();
    materials_.clear();
    ui::DrawList::listWorld(*c, list_);
    UiDrawer::draw(list_, pass_, &texts_);
    const auto& batches = pass_.batches();
    // Materials of textures no longer shown go, so an old glyph page is not kept alive.
    keptMaterials_.clear();
    while (meshes_.size() < batches.size()) meshes_.push_back(Mesh::create("WorldCanvas"));
    for (size_t b = 0; b < batches.size(); ++b) {
        const Batch2D& batch = batches[b];
        positions_.clear(), uvs_.clear(), colours_.clear();
        for (const Vertex2D& v : batch.vertices) {
            positions_.emplace_back(v.position, 0.0f);
            uvs_.push_back(v.uv);
            colours_.push_back(v.color);
        }
        // The canvas faces its object's -z side; both sides show, so no normals matter.
        normals_.resize(positions_.size(), glm::vec3(0, 0, -1));
        meshes_[b]->assign(positions_, batch.indices, std::span(normals_).first(positions_.size()), uvs_,
                           colours_);
        materials_.push_back(materialFor(batch.texture));
    }
    std::swap(materialOf_, keptMaterials_);
}

// The blended material of a texture: the one it had in the last frame, or a new one.
std::shared_ptr<const Material> WorldCanvasRenderer::materialFor(const std::shared_ptr<Texture>& texture) {
    for (const auto& [id, material] : keptMaterials_)
        if (id == texture->id()) return material;
    std::shared_ptr<Material> material;
    for (const auto& [id, old] : materialOf_)
        if (id == texture->id() && old->mainTexture() == texture) material = old;
    if (!material) {
        material = Material::create("Transparent");
        material->setTransparent(true);
        material->setDoubleSided(true);
        material->setMainTexture(texture);
    }
    keptMaterials_.emplace_back(texture->id(), material);
    return material;
}

void WorldCanvasRenderer::collect(const Camera& camera, const Frustum& /*frustum*/,
                                  std::vector<DrawItem>& out) {
    // One build per frame serves every camera.
    if (builtFrame_ != Time::frameCount()) {
        builtFrame_ = Time::frameCount();
        rebuild();
    }
    if (materials_.empty()) return;
    glm::mat4 model = transform()->localToWorldMatrix();
    glm::vec3 centre = transform()->position();
    float depth = glm::dot(centre - camera.transform()->position(), camera.transform()->forward());
    for (size_t b = 0; b < materials_.size(); ++b) {
        if (meshes_[b]->triangleCount() == 0) continue;
        out.push_back({meshes_[b], materials_[b], model, depth});
    }
}

}  // namespace engine
