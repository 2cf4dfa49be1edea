#pragma once
// Renderers make an object visible. A renderer that is switched off (component disabled, or its
// object inactive) draws nothing. Each has one material: sharedMaterial() is the one it was given
// (possibly shared with others); material() makes a private copy on first use, so changing a
// property through it affects this object only.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

class Renderer : public Behaviour {
  public:
    Renderer() = default;
    // A copy shares the original's current material until it asks for its own.
    Renderer(const Renderer& other);
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material (a copy of the shared one, made once).
    Material* material();

    // Adds what this renderer draws for `camera` to `out`; what lies wholly outside `frustum`, the
    // camera's view, may be left out.
    virtual void collect(const Camera& camera, const Frustum& frustum, std::vector<DrawItem>& out) = 0;

    // Registration with the frame; final so that no subclass can forget it.
    void OnEnable() final;
    void OnDisable() final;

  protected:
    // The material to draw with: the shared one, or a default white "Standard" one.
    std::shared_ptr<const Material> drawMaterial() const;

  private:
    friend class RenderRegistry;

    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    std::ptrdiff_t registrySlot_ = -1;  // where the registry holds this renderer while it is on
};

// Draws a mesh (a generated primitive or a loaded one) at its object's place.
class MeshRenderer : public ComponentBase<MeshRenderer, Renderer> {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = {});

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        box_ = {};
    }

    void collect(const Camera& camera, const Frustum& frustum, std::vector<DrawItem>& out) override;

  private:
    // The world box of the mesh as last placed: most renderers stand still and lie outside the
    // view, so the culling test is all they cost.
    struct PlacedBox {
        std::uint64_t transformVersion = 0, meshVersion = 0;
        Frustum::WorldBox box;
        // The frustum the box was last tested against (its key, 0 for none) and the answer.
        std::uint64_t testedIn = 0;
        bool shows = false;
    };
    const Frustum::WorldBox& worldBox();
    bool mayShowIn(const Frustum& frustum);

    std::shared_ptr<Mesh> mesh_;
    PlacedBox box_;
};

}  // namespace engine
