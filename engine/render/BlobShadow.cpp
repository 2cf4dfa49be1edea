/*
 * Draws a flat, soft-edged disc on a horizontal plane under an object. collect() takes the
 * darkness from currentOpacity(), writes it into the material's alpha and queues one DrawItem. The
 * quad mesh and the disc texture are built on first use and shared by all instances, while the
 * constructor gives each component a material of its own, since the alpha differs from object to
 * object.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The quad is one unit wide and centred on the origin, so scaling it by `size` makes `size` the
// disc's diameter.
const std::shared_ptr<Mesh>& groundQuad() {
    static const std::shared_ptr<Mesh> mesh = [] {
        auto m = Mesh::create("BlobShadowQuad");
        glm::vec3 up(0, 1, 0);
        // Wound so that the face points up (see Mesh.h).
        m->set({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}, {0, 1, 2, 0, 2, 3},
               {up, up, up, up}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        return m;
    }();
    return mesh;
}

std::shared_ptr<Material> shadowMaterial() {
    auto m = Material::create("Transparent");
    m->setMainTexture(BlobShadow::discTexture());
    m->setColor(Color(0, 0, 0, 1));
    m->setRenderQueue(-100);  // under every other transparent thing
    return m;
}

}  // namespace

BlobShadow::BlobShadow() {
    setSharedMaterial(shadowMaterial());
}

const std::shared_ptr<Texture>& BlobShadow::discTexture() {
    static const std::shared_ptr<Texture> t = [] {
        const int n = 64;
        std::vector<std::uint8_t> px(static_cast<size_t>(n * n * 4));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Texel centres mapped to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the
                // disc is symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                      dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // The corners lie at r = 1.39; without the clamp the square root below would get a
                // negative number.
                float a = std::clamp(1 - r, 0.0f, 1.0f);
                std::uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                // The root keeps the middle dark: halfway out a is 0.5 and the stored alpha 180,
                // not 128.
                p[3] = static_cast<std::uint8_t>(std::lround(255 * std::sqrt(a)));
            }
        auto tex = Texture::fromRgba(n, n, std::move(px), "BlobShadow");
        tex->setWrap(TextureWrap::Clamp);
        return tex;
    }();
    return t;
}

float BlobShadow::currentOpacity() const {
    float height = transform()->position().y - groundHeight;
    // Also keeps the division below from meeting a zero fadeHeight.
    if (height < 0 || fadeHeight <= 0) return 0;
    // With opacity 0.5 and fadeHeight 6, a height of 3 gives 0.25.
    return std::clamp(opacity * (1 - height / fadeHeight), 0.0f, 1.0f);
}

void BlobShadow::collect(const Camera& camera, const Frustum& /*frustum*/, std::vector<DrawItem>& out) {
    float alpha = currentOpacity();
    if (alpha <= 0 || size <= 0) return;
    Material* m = material();
    Color c = m->color();
    // Only the alpha is replaced, so a tint set on the material survives.
    m->setColor(Color(c.r, c.g, c.b, alpha));
    glm::vec3 p = transform()->position();
    glm::vec3 ground(p.x, groundHeight + 0.01f,
                     p.z);  // lifted a little so it does not flicker with the floor
    DrawItem item;
    item.mesh = groundQuad();
    item.material = sharedMaterial();
    item.model = glm::scale(glm::translate(glm::mat4(1.0f), ground), glm::vec3(size, 1, size));
    // Measured to the disc, not to the object above it, so sorting uses the place where the disc
    // is drawn.
    item.viewDepth = glm::dot(ground - camera.transform()->position(), camera.transform()->forward());
    out.push_back(std::move(item));
}

}  // namespace engine
