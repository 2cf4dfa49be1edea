/*
 * Each shape is painted as a distance function with a bounding box, which one shared loop samples
 * at pixel centres and turns into coverage. Covered pixels are composited over what is already
 * there, so the order of calls decides what lies on top. Stars and faceted discs are first built
 * as corner lists and then take the polygon path. Pixels stay floats until they are read out as
 * bytes, the form the PNG encoder takes.
 */
#include "tools/content-bake/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "tools/content-bake/Bake.h"

// The writer is private to this file (static functions), so another generator's copy cannot clash.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace content_bake {
namespace {

constexpr float kPi = 3.14159265358979f;

// Projects p onto the line and clamps to the ends. The tiny floor on the divisor keeps a repeated
// corner from dividing by zero; the result is then the distance to a.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f);
    t = std::clamp(t, 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Even-odd inside test, so stars drawn as one outline work.
bool inside(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        // The strict comparison counts a corner shared by two edges consistently, and skips level
        // edges before the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Places one corner per radius at equal angles. The quarter turn back puts the first straight up,
// as y grows downwards: four radii of 10 around (50, 50) at 0 degrees give (50, 40), (60, 50),
// (50, 60), (40, 50).
std::vector<glm::vec2> regular(glm::vec2 centre, const std::vector<float>& radii, float degrees) {
    std::vector<glm::vec2> out;
    const float step = 2 * kPi / static_cast<float>(radii.size());
    for (size_t i = 0; i < radii.size(); ++i) {
        const float a = degrees * kPi / 180.0f + step * static_cast<float>(i) - kPi / 2;
        out.push_back(centre + radii[i] * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

}  // namespace

EffectPicture::EffectPicture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

void EffectPicture::blend(int x, int y, glm::vec4 colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    // Also keeps outA above zero for the division below.
    if (a <= 0) return;
    glm::vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
    const float outA = a + dst.a * (1 - a);
    // Dividing by outA keeps the colour straight: half-covered white over an empty pixel stays
    // white with alpha 0.5, so edges get no dark fringe.
    const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(dst) * dst.a * (1 - a)) / outA;
    dst = glm::vec4(rgb, outA);
}

template <class Distance>
void EffectPicture::fill(float minX, float minY, float maxX, float maxY, glm::vec4 colour,
                         Distance distance) {
    // One pixel of margin keeps the soft edge, which reaches half a pixel past the outline;
    // clamping to the picture leaves an empty range for shapes wholly outside.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY - 1)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX + 1)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // The edge is a ramp one pixel wide: d = 0 gives half coverage, -0.5 full and 0.5
            // none.
            blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void EffectPicture::polygon(const std::vector<glm::vec2>& points, glm::vec4 colour) {
    if (points.size() < 3) return;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    fill(lo.x, lo.y, hi.x, hi.y, colour, [&](glm::vec2 p) {
        float d = std::numeric_limits<float>::max();
        // j trails i and starts at the last point, which closes the outline.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
            d = std::min(d, segmentDistance(p, points[j], points[i]));
        return inside(p, points) ? -d : d;
    });
}

void EffectPicture::disc(glm::vec2 centre, float radius, glm::vec4 colour) {
    fill(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, colour,
         [&](glm::vec2 p) { return glm::distance(p, centre) - radius; });
}

void EffectPicture::ring(glm::vec2 centre, float inner, float outer, glm::vec4 colour) {
    fill(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, colour, [&](glm::vec2 p) {
        const float r = glm::distance(p, centre);
        // The larger distance wins, so a point must satisfy both circles: for radii 8 to 10, r = 9
        // gives -1 and r = 7 gives 1.
        return std::max(r - outer, inner - r);
    });
}

void EffectPicture::star(glm::vec2 centre, float inner, float outer, int points, float degrees,
                         glm::vec4 colour) {
    std::vector<float> radii;
    // Even corners are tips, so at 0 degrees the first tip points straight up.
    for (int i = 0; i < points * 2; ++i) radii.push_back(i % 2 == 0 ? outer : inner);
    polygon(regular(centre, radii, degrees), colour);
}

void EffectPicture::facetedDisc(glm::vec2 centre, float radius, int sides, float degrees, glm::vec4 colour) {
    polygon(regular(centre, std::vector<float>(static_cast<size_t>(sides), radius), degrees), colour);
}

std::vector<std::uint8_t> EffectPicture::rgba() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const glm::vec4& p : pixels_)
        for (int c = 0; c < 4; ++c)
            out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f)));
    return out;
}

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // Rows are tightly packed, so rgba must hold width * height * 4 bytes.
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4))
        throw BakeError("cannot encode a " + std::to_string(width) + "x" + std::to_string(height) +
                        " picture");
    return bytes;
}

}  // namespace content_bake
