/*
 * Keeps a renderer's material and its registration in step with being switched on, and turns a
 * mesh into draw items. MeshRenderer::collect() drops meshes with nothing to draw, then culls
 * through mayShowIn(), which gets the world box from worldBox(). Both store their results in box_,
 * so collect() may read box_.box directly once mayShowIn() has run.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// ownsMaterial_ and registrySlot_ keep their defaults here: a copied true flag would let two
// renderers edit one material, and a copied slot would name the other renderer's place.
Renderer::Renderer(const Renderer& other) : Behaviour(other), material_(other.material_) {}

Renderer::~Renderer() {
    // Also runs after OnDisable() or when the renderer was never on, so remove() has to accept one
    // that is not registered.
    RenderRegistry::get().remove(this);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : Material::create();
        ownsMaterial_ = true;
    }
    return material_.get();
}

std::shared_ptr<const Material> Renderer::drawMaterial() const {
    if (material_) return material_;
    static const std::shared_ptr<const Material> fallback = Material::create();
    return fallback;
}

void Renderer::OnEnable() {
    RenderRegistry::get().add(this);
}
void Renderer::OnDisable() {
    RenderRegistry::get().remove(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    setSharedMaterial(std::move(material));
}

const Frustum::WorldBox& MeshRenderer::worldBox() {
    // Only renderers on an object are collected.
    const Transform* placement = gameObject()->transform();
    const std::uint64_t placed = placement->worldVersion();
    // Reads mesh_ unchecked; collect() rules out a null mesh first.
    if (placed == box_.transformVersion && mesh_->version() == box_.meshVersion) return box_.box;
    const MeshBounds bounds = mesh_->bounds();
    box_ = {placed, mesh_->version(),
            Frustum::WorldBox::around(bounds.min, bounds.max, placement->localToWorldMatrix())};
    return box_.box;
}

bool MeshRenderer::mayShowIn(const Frustum& frustum) {
    const Frustum::WorldBox& box = worldBox();
    // Key 0 stands for "not tested" in testedIn, so an answer for such a frustum is not cached.
    if (frustum.key() == 0) return frustum.mayShow(box);
    // A new box starts untested; a camera that stood still has the same frustum key.
    if (box_.testedIn != frustum.key()) box_.testedIn = frustum.key(), box_.shows = frustum.mayShow(box);
    return box_.shows;
}

void MeshRenderer::collect(const Camera& camera, const Frustum& frustum, std::vector<DrawItem>& out) {
    if (!mesh_ || mesh_->triangleCount() == 0) return;
    if (!mayShowIn(frustum)) return;
    const Frustum::WorldBox& box = box_.box;
    DrawItem item;
    item.mesh = mesh_;
    item.material = drawMaterial();
    item.model = gameObject()->transform()->localToWorldMatrix();
    const Transform* eye = camera.gameObject()->transform();
    // Depth along the view direction, not straight distance: with the eye at the origin and
    // forward (0, 0, 1), a centre at (3, 0, 10) gives 10.
    item.viewDepth = glm::dot(box.centre - eye->position(), eye->forward());
    out.push_back(std::move(item));
}

}  // namespace engine
