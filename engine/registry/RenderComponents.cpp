// Cameras, mesh renderers, lights, lines and blob shadows. Renderers name their material by
// resource path ("Materials/Red" for Materials/Red.mat.json) and a mesh renderer its mesh by the
// name of a built-in shape ("Cube", "Sphere", ...) or by the resource path of an OBJ file
// ("Mesh/Building/Tower_1" for Mesh/Building/Tower_1.obj); either way all renderers share one
// copy. A light's kind is "lightType", as "type" names the component itself.

#include "engine/registry/EngineComponents.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/FaceCamera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/resources/Resources.h"
#include "engine/template/ComponentRegistry.h"

namespace engine::registry_detail {
namespace {

constexpr PrimitiveType kPrimitives[] = {
    PrimitiveType::Cube,  PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
    PrimitiveType::Plane, PrimitiveType::Cone,   PrimitiveType::Quad};

struct MeshCodec : ValueCodec {
    std::shared_ptr<Mesh> read(const nlohmann::json& j, const ReadContext& c) const {
        if (j.is_null()) return nullptr;
        std::string names;
        for (PrimitiveType p : kPrimitives) {
            if (j.is_string() && j.get_ref<const std::string&>() == primitiveName(p))
                return MeshPrimitives::shared(p);
            names += (names.empty() ? "" : ", ") + std::string(primitiveName(p));
        }
        if (!j.is_string()) c.fail("expected a built-in mesh (" + names + ") or the path of a mesh file");
        std::string error;
        auto mesh = Resources::tryLoad<Mesh>(j.get<std::string>(), error);
        if (!mesh)
            c.fail("\"" + j.get<std::string>() + "\" is neither a built-in mesh (" + names +
                   ") nor a mesh file: " + error);
        return mesh;
    }
    // A mesh made in code is named by what it calls itself; such a name does not read back.
    nlohmann::json write(const std::shared_ptr<Mesh>& mesh, const WriteContext&) const {
        if (!mesh) return nullptr;
        for (PrimitiveType p : kPrimitives)
            if (mesh == MeshPrimitives::shared(p)) return std::string(primitiveName(p));
        if (std::string path = Resources::pathOf(mesh.get()); !path.empty()) return path;
        return mesh->name();
    }
};

}  // namespace

void registerRenderComponents() {
    ComponentRegistry::define<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .within(1e-3, 179)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .atLeast(0)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .colorField("backgroundColor", &Camera::backgroundColor)
        .enumField("clearFlags", &Camera::clearFlags,
                   {{"SolidColor", CameraClear::SolidColor},
                    {"DepthOnly", CameraClear::DepthOnly},
                    {"Nothing", CameraClear::Nothing}})
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask);

    ComponentRegistry::define<MeshRenderer>("MeshRenderer")
        .customProperty<std::shared_ptr<Mesh>>("mesh", MeshCodec{}, "mesh", &MeshRenderer::mesh,
                                               &MeshRenderer::setMesh)
        .property("material", &Renderer::sharedMaterial, &Renderer::setSharedMaterial);

    ComponentRegistry::define<FaceCamera>("FaceCamera")
        .field("camera", &FaceCamera::camera)
        .field("upright", &FaceCamera::upright);

    ComponentRegistry::define<Light>("Light")
        .enumField("lightType", &Light::type,
                   {{"Directional", LightType::Directional}, {"Point", LightType::Point}})
        .colorField("color", &Light::color)
        .field("intensity", &Light::intensity)
        .atLeast(0)
        .field("range", &Light::range)
        .atLeast(0);

    ComponentRegistry::define<LineRenderer>("LineRenderer")
        .property("material", &Renderer::sharedMaterial, &Renderer::setSharedMaterial)
        .property("positions", &LineRenderer::positions, &LineRenderer::setPositions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .colorField("startColor", &LineRenderer::startColor)
        .colorField("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .enumField("textureMode", &LineRenderer::textureMode,
                   {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});

    // The disc's own material is made by the shadow itself, so it is not listed.
    ComponentRegistry::define<BlobShadow>("BlobShadow")
        .field("size", &BlobShadow::size)
        .atLeast(0)
        .field("opacity", &BlobShadow::opacity)
        .within(0, 1)
        .field("groundHeight", &BlobShadow::groundHeight)
        .field("fadeHeight", &BlobShadow::fadeHeight)
        .atLeast(0);

    // Instances as [x, y, z, rotation], the position normalized to the terrain's size.
    ComponentRegistry::define<Terrain>("Terrain").field("treeInstances", &Terrain::treeInstances);
}

}  // namespace engine::registry_detail
