/*
 * Turns a list of points into a camera-facing ribbon and queues it for drawing. Each collect()
 * call makes sure that nothing else holds the strip mesh, has buildStrip() refill it for that
 * camera's position, then hands it over in a draw item. Vertices are built in world space, so the
 * item's model matrix is the identity. The strip is derived data: the points and the look fields
 * are what a copy takes over.
 */
#include "engine/render/LineRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// One material instance serves the lines built by the default constructor, so editing it in place
// changes all that still use it.
std::shared_ptr<Material> defaultLineMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::create("Unlit");
        mat->setDoubleSided(true);
        return mat;
    }();
    return m;
}

}  // namespace

LineRenderer::LineRenderer() : strip_(Mesh::create("Line")) {
    setSharedMaterial(defaultLineMaterial());
}

// The copy gets a strip mesh of its own, as each line refills its mesh in place.
LineRenderer::LineRenderer(const LineRenderer& other)
    : ComponentBase(other),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      widthMultiplier(other.widthMultiplier),
      startColor(other.startColor),
      endColor(other.endColor),
      useWorldSpace(other.useWorldSpace),
      textureMode(other.textureMode),
      points_(other.points_),
      strip_(Mesh::create("Line")) {}

void LineRenderer::setPositionCount(int count) {
    if (count < 0) count = 0;
    // Copied out by value before the resize, which may move the storage.
    glm::vec3 fill = points_.empty() ? glm::vec3(0.0f) : points_.back();
    points_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::setPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<size_t>(index)] = p;
}

// An index out of range reads as the origin, which a caller cannot tell from a point placed there.
glm::vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return points_[static_cast<size_t>(index)];
}

void LineRenderer::buildStrip(const glm::vec3& eye, Mesh& mesh) const {
    const size_t n = points_.size();
    if (n < 2) {
        // Empties the mesh, so a line cut below two points does not leave its former strip behind.
        mesh.set({}, {});
        return;
    }
    // Scratch kept between strips: a chain bolt's strip is built again most frames.
    thread_local std::vector<glm::vec3> world;
    thread_local std::vector<float> along;
    world.resize(n);
    const Transform* t = transform();
    for (size_t i = 0; i < n; ++i)
        world[i] = useWorldSpace || !t ? points_[i] : t->transformPoint(points_[i]);

    // Running length from the first point: segments of length 3 and 1 give 0, 3, 4, and total is
    // 4.
    along.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    const float total = along.back();

    // The mesh takes these over, so they are sized once up front instead of grown.
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;
    std::vector<std::uint32_t> indices;
    positions.reserve(2 * n);
    normals.reserve(2 * n);
    uvs.reserve(2 * n);
    colours.reserve(2 * n);
    indices.reserve(6 * (n - 1));
    glm::vec3 lastSide(1, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        // Inner points use the span between both neighbours, so adjoining segments meet at a
        // shared edge; the clamped indices leave the end points their single segment.
        glm::vec3 tangent = world[std::min(i + 1, n - 1)] - world[i > 0 ? i - 1 : 0];
        glm::vec3 toEye = eye - world[i];
        glm::vec3 side = glm::cross(tangent, toEye);
        float len = glm::length(side);
        // A point seen end-on (or repeated) keeps the previous direction so the strip does not flip.
        side = len > 1e-9f ? side / len : lastSide;
        lastSide = side;
        // With lengths 0, 3, 4 the middle point gets f = 0.75, so a width going from 0.2 to 0.1 is
        // 0.125 there. When all points coincide the index takes the place of the length, and n >=
        // 2 keeps that divisor above zero.
        float f = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        float half = 0.5f * widthMultiplier * (startWidth + (endWidth - startWidth) * f);
        glm::vec4 colour = startColor + (endColor - startColor) * f;
        // The floor keeps the Tile division finite where a line tapers to zero width.
        float widthNow = std::max(2 * half, 1e-6f);
        float u = textureMode == LineTextureMode::Stretch ? f : along[i] / widthNow;
        glm::vec3 facing = len > 1e-9f ? glm::normalize(toEye) : glm::vec3(0, 0, -1);
        for (float s : {-1.0f, 1.0f}) {
            positions.push_back(world[i] + side * half * s);
            normals.push_back(facing);
            uvs.emplace_back(u, s < 0 ? 0.0f : 1.0f);
            colours.push_back(colour);
        }
        if (i + 1 < n) {
            // Vertex 2i lies on the minus side of point i and 2i + 1 on the plus side; i = 1 gives
            // 2, 3, 5 and 2, 5, 4.
            auto a = static_cast<std::uint32_t>(2 * i);
            indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    mesh.set(std::move(positions), std::move(indices), std::move(normals), std::move(uvs));
    // Must follow set(), which clears the colours.
    mesh.setColors(std::move(colours));
}

void LineRenderer::collect(const Camera& camera, const Frustum& /*frustum*/, std::vector<DrawItem>& out) {
    if (points_.size() < 2) return;
    glm::vec3 eye = camera.transform()->position();
    // The strip faces one camera; when another camera's items of this frame still hold it, build
    // a second one instead of bending theirs.
    if (strip_.use_count() > 1) strip_ = Mesh::create("Line");
    buildStrip(eye, *strip_);
    DrawItem item;
    item.mesh = strip_;
    item.material = drawMaterial();
    item.model = glm::mat4(1.0f);
    // Read after buildStrip(), since the bounds are refreshed when the mesh is set.
    item.viewDepth = glm::dot(strip_->bounds().center() - eye, camera.transform()->forward());
    out.push_back(std::move(item));
}

}  // namespace engine
