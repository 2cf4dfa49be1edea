/*
 * Cuts a partly filled picture into convex pieces. The geometry is done on a unit square with y
 * pointing up, and Mapper carries each piece to the rectangle and the texture rectangle by the
 * same fractions, so the two stay matched. fillPieces() settles empty and full amounts itself,
 * slices straight fills into one box, and gives radial ones to sweep() as a centre, a start angle
 * and a span in degrees.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEps = 1e-6f;

struct Mapper {
    Rect rect, uv;
    FillPiece piece(std::array<glm::vec2, 4> unit) const {
        FillPiece p;
        for (size_t i = 0; i < 4; ++i) {
            p.positions[i] = rect.min() + unit[i] * rect.size();
            p.uvs[i] = uv.min() + unit[i] * uv.size();
        }
        return p;
    }
    FillPiece box(float x0, float y0, float x1, float y1) const {
        return piece({glm::vec2(x0, y0), glm::vec2(x0, y1), glm::vec2(x1, y1), glm::vec2(x1, y0)});
    }
};

// Where a ray from c (inside or on the unit square) leaves the square.
glm::vec2 exitPoint(glm::vec2 c, float degrees) {
    float r = degrees * kPi / 180.0f;
    glm::vec2 d(std::cos(r), std::sin(r));
    float t = std::numeric_limits<float>::max();
    // An axis the ray barely moves along is skipped. At 180° from the middle of the bottom edge
    // the sine can come out as a tiny negative instead of 0, and dividing by it would end the ray
    // at its start.
    if (d.x > kEps) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -kEps) t = std::min(t, -c.x / d.x);
    if (d.y > kEps) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -kEps) t = std::min(t, -c.y / d.y);
    glm::vec2 p = c + d * t;
    return glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
}

// fmod keeps the sign, so -90 stays -90 and is lifted to 270 here.
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// The swept part of the unit square as a fan of triangles around c.
std::vector<FillPiece> sweep(const Mapper& m, glm::vec2 c, float start, float span, float dir) {
    std::vector<std::pair<float, glm::vec2>> ring;
    const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (glm::vec2 k : corners) {
        glm::vec2 v = k - c;
        if (glm::length(v) < kEps) continue;
        float phi = std::atan2(v.y, v.x) * 180.0f / kPi;
        // How far the sweep has turned on reaching this corner. A half fill clockwise from the
        // bottom (start -90, dir -1, span 180) meets the lower left at 45 and the upper left at
        // 135; the right-hand corners come at 225 and 315 and stay out.
        float rel = wrap360(dir * (phi - start));
        if (rel > 1e-4f && rel < span - 1e-4f) ring.emplace_back(rel, k);
    }
    std::sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<glm::vec2> points{exitPoint(c, start)};
    for (auto& [rel, k] : ring) points.push_back(k);
    points.push_back(exitPoint(c, start + dir * span));

    std::vector<FillPiece> out;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 a = points[i] - c, b = points[i + 1] - c;
        if (std::abs(a.x * b.y - a.y * b.x) < kEps) continue;  // nothing to draw
        out.push_back(m.piece({c, points[i], points[i + 1], points[i + 1]}));
    }
    return out;
}

}  // namespace

std::vector<FillPiece> fillPieces(const Rect& rect, const Rect& uv, FillMethod method, int origin,
                                  float amount, bool clockwise) {
    Mapper m{rect, uv};
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    if (amount >= 1.0f) return {m.box(0, 0, 1, 1)};
    // Keeps the origin inside the four-entry tables below; straight fills treat whatever isn't 1
    // as 0.
    origin = std::clamp(origin, 0, 3);
    float dir = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case FillMethod::Horizontal:
            return {origin == 1 ? m.box(1 - amount, 0, 1, 1) : m.box(0, 0, amount, 1)};
        case FillMethod::Vertical:
            return {origin == 1 ? m.box(0, 1 - amount, 1, 1) : m.box(0, 0, 1, amount)};
        case FillMethod::Radial90: {
            const glm::vec2 centres[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The lower end of the quarter turn facing into the square from each corner. Clockwise
            // sweeps start at the upper end and run down: from the top left, 0 towards -90.
            const float lows[] = {0, -90, 180, 90};
            float start = lows[origin] + (clockwise ? 90.0f : 0.0f);
            return sweep(m, centres[origin], start, 90.0f * amount, dir);
        }
        case FillMethod::Radial180: {
            const glm::vec2 centres[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float lows[] = {0, -90, 180, 90};
            float start = lows[origin] + (clockwise ? 180.0f : 0.0f);
            return sweep(m, centres[origin], start, 180.0f * amount, dir);
        }
        case FillMethod::Radial360: {
            const float starts[] = {-90, 0, 90, 180};
            return sweep(m, {0.5f, 0.5f}, starts[origin], 360.0f * amount, dir);
        }
    }
    return {};
}

}  // namespace engine::ui
