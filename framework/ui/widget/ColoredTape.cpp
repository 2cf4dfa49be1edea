/*
 * Turns the colour list into gradient bands and the bands into flat-coloured draw quads. BuildMesh
 * reads the rectangle afresh, records its size and lays out one band per neighbouring pair of
 * colours. populate then cuts each band into strips, brings their corners to screen space and
 * appends one command per strip, so nothing of the mesh is kept between redraws.
 */
#include "framework/ui/widget/ColoredTape.h"

#include <algorithm>

namespace BaseFramework::UI {

namespace {
using engine::ui::Color;

glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}
Color lerp(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

std::vector<ColoredTape::Quad> ColoredTape::BuildMesh() const {
    engine::ui::RectTransform* rt = rectTransform();
    rectSize_ = rt ? rt->rect().size() : glm::vec2(0.0f);
    std::vector<Quad> quads;
    // This return also protects the count below: with no colours, size() - 1 would wrap round to a
    // huge unsigned number.
    if (colors.size() < 2) return quads;
    const float w = rectSize_.x, h = rectSize_.y;
    const size_t bands = colors.size() - 1;
    for (size_t i = 0; i < bands; ++i) {
        const Color& from = colors[i];
        const Color& to = colors[i + 1];
        Quad q;
        if (tapeDirection == DrawDirection::Vertical) {
            float band = h / static_cast<float>(bands);
            // With height 90 and three colours there are two bands of 45: the first runs from 45
            // to 0, the second from 0 to -45.
            float top = h / 2 - band * static_cast<float>(i), bottom = top - band;
            q.positions = {glm::vec2(-w / 2, bottom), {-w / 2, top}, {w / 2, top}, {w / 2, bottom}};
            // Corner order starts at the lower left, so the lower corners, first and last, take
            // the next colour.
            q.colors = {to, from, from, to};
        } else {
            float band = w / static_cast<float>(bands);
            float left = -w / 2 + band * static_cast<float>(i), right = left + band;
            q.positions = {glm::vec2(left, -h / 2), {left, h / 2}, {right, h / 2}, {right, -h / 2}};
            q.colors = {from, from, to, to};
        }
        quads.push_back(q);
    }
    return quads;
}

void ColoredTape::populate(engine::ui::DrawList& out, const engine::ui::DrawContext& ctx) const {
    const bool vertical = tapeDirection == DrawDirection::Vertical;
    for (const Quad& q : BuildMesh()) {
        // The blend runs from the upper edge down (vertical) or the left edge right.
        glm::vec2 startA = vertical ? q.positions[1] : q.positions[0];
        glm::vec2 startB = vertical ? q.positions[2] : q.positions[1];
        glm::vec2 endA = vertical ? q.positions[0] : q.positions[3];
        glm::vec2 endB = vertical ? q.positions[3] : q.positions[2];
        Color from = vertical ? q.colors[1] : q.colors[0];
        Color to = vertical ? q.colors[0] : q.colors[3];
        for (int s = 0; s < kStripsPerBand; ++s) {
            float t0 = static_cast<float>(s) / kStripsPerBand,
                  t1 = static_cast<float>(s + 1) / kStripsPerBand;
            // Points a and b run along the two sides of the band, so each strip starts exactly
            // where the previous one ended and no gap opens.
            glm::vec2 a0 = lerp(startA, endA, t0), b0 = lerp(startB, endB, t0);
            glm::vec2 a1 = lerp(startA, endA, t1), b1 = lerp(startB, endB, t1);
            engine::ui::DrawQuad quad;
            // The strip's corners must again go lower-left, upper-left, upper-right, lower-right;
            // going down, the later points a1 and b1 are the lower ones.
            std::array<glm::vec2, 4> local = vertical ? std::array<glm::vec2, 4>{a1, a0, b0, b1}
                                                      : std::array<glm::vec2, 4>{a0, b0, b1, a1};
            // Starts inside out, so the first corner sets both limits.
            glm::vec2 lo(1e30f), hi(-1e30f);
            for (int c = 0; c < 4; ++c) {
                quad.corners[c] = toScreen(local[c], ctx);
                lo = glm::min(lo, quad.corners[c]);
                hi = glm::max(hi, quad.corners[c]);
            }
            quad.uvs = {glm::vec2(0, 0), {0, 1}, {1, 1}, {1, 0}};
            quad.bounds = engine::ui::Rect::fromMinMax(lo, hi);
            // Tested after the move to screen space, since a rotation there can tilt a strip that
            // is straight locally.
            quad.axisAligned =
                quad.corners[0].x == quad.corners[1].x && quad.corners[1].y == quad.corners[2].y;
            // The colour is taken at the strip's middle: with 16 strips the first one is 1/32 of
            // the way to the next colour.
            quad.color = lerp(from, to, (t0 + t1) / 2) * ctx.color;
            quad.material = material();
            quad.clip = ctx.clip;
            quad.source = this;
            out.commands.emplace_back(quad);
        }
    }
}

}  // namespace BaseFramework::UI
