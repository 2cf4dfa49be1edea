#include "engine/uirender/WorldCanvasRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/uirender/UiDrawer.h"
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

void WorldCanvasRenderer::rebuild() {
    pass_.clear();
    materials_.clear();
    ui::Canvas* c = canvas();
    if (!c) return;
    UiDrawer::draw(ui::DrawList::buildWorld(*c), pass_);
    const auto& batches = pass_.batches();
    // Materials of textures no longer shown go, so an old glyph page is not kept alive.
    std::map<std::uint64_t, std::shared_ptr<Material>> kept;
    while (meshes_.size() < batches.size()) meshes_.push_back(Mesh::create("WorldCanvas"));
    for (size_t b = 0; b < batches.size(); ++b) {
        const Batch2D& batch = batches[b];
        std::vector<glm::vec3> positions;
        std::vector<glm::vec2> uvs;
        std::vector<glm::vec4> colours;
        positions.reserve(batch.vertices.size());
        for (const Vertex2D& v : batch.vertices) {
            positions.emplace_back(v.position, 0.0f);
            uvs.push_back(v.uv);
            colours.push_back(v.color);
        }
        // The canvas faces its object's -z side; both sides show, so no normals matter.
        std::vector<glm::vec3> normals(positions.size(), glm::vec3(0, 0, -1));
        meshes_[b]->set(std::move(positions), batch.indices, std::move(normals), std::move(uvs));
        meshes_[b]->setColors(std::move(colours));
        auto& material = kept[batch.texture->id()];
        if (!material) material = materialOf_[batch.texture->id()];
        if (!material || material->mainTexture() != batch.texture) {
            material = Material::create("Transparent");
            material->setTransparent(true);
            material->setDoubleSided(true);
            material->setMainTexture(batch.texture);
        }
        materials_.push_back(material);
    }
    materialOf_ = std::move(kept);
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
