/*
 * Turns simple solids into a list of coloured triangles and prints that list as OBJ text. The
 * shape methods only work out corner points and pass loose triangles, in whatever winding, to
 * Convex together with a point inside the solid. Convex sets the winding and is the one place that
 * appends to the shared list, so shapes can be added in any order. Shift moves whatever has been
 * added so far, and shapes added later stay where they are put.
 */
#include "tools/content-bake/LowPolyMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "tools/content-bake/Bake.h"

namespace content_bake {

Rgb ParseColor(const std::string& text) {
    unsigned r = 0, g = 0, b = 0;
    // The length test turns away short forms such as #fff. "#ff8000" gives 1, 0.502 and 0.
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3)
        throw BakeError("colour \"" + text + "\" is not #rrggbb");
    return Rgb(r / 255.0f, g / 255.0f, b / 255.0f);
}

Rgb Shade(const Rgb& color, float factor) {
    if (factor <= 1.0f) return color * factor;
    // Moves each channel part of the way to white: 0.5 with factor 1.12 becomes 0.56. The clamp
    // matters only for factors above 2.
    return glm::min(color + (Rgb(1.0f) - color) * (factor - 1.0f), Rgb(1.0f));
}

void LowPolyMesh::Convex(const std::vector<std::array<glm::vec3, 3>>& triangles, const glm::vec3& inside,
                         const Rgb& color) {
    for (auto t : triangles) {
        glm::vec3 n = glm::cross(t[1] - t[0], t[2] - t[0]);
        // A triangle without area has no direction to face, so it is dropped.
        if (glm::length(n) < 1e-9f) continue;
        glm::vec3 mid = (t[0] + t[1] + t[2]) / 3.0f;
        // A normal that points back towards the inner point means the winding is reversed, and
        // swapping two corners flips it. The point must lie off every face's plane, or the sign
        // says nothing.
        if (glm::dot(n, mid - inside) < 0) std::swap(t[1], t[2]);
        tris_.push_back({t, color});
    }
}

namespace {
using Tris = std::vector<std::array<glm::vec3, 3>>;

// The corners must follow the outline, since the split runs from a to c.
void Quad(Tris& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    out.push_back({a, b, c});
    out.push_back({a, c, d});
}

glm::vec3 Turn(const glm::vec3& v, float yawDegrees) {
    float r = glm::radians(yawDegrees);
    float c = std::cos(r), s = std::sin(r);
    // Left-handed, y up: a positive yaw turns +z towards +x.
    return glm::vec3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z);
}
}  // namespace

void LowPolyMesh::TurnedBox(const glm::vec3& center, const glm::vec3& size, float yaw, const Rgb& color) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    // The bits of i choose the sign on x, y and z, so corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = center + Turn(local, yaw);
    }
    Tris t;
    // Each face is the four corners that agree in one bit, listed around its edge.
    Quad(t, c[0], c[1], c[3], c[2]);
    Quad(t, c[4], c[5], c[7], c[6]);
    Quad(t, c[0], c[1], c[5], c[4]);
    Quad(t, c[2], c[3], c[7], c[6]);
    Quad(t, c[0], c[2], c[6], c[4]);
    Quad(t, c[1], c[3], c[7], c[5]);
    Convex(t, center, color);
}

void LowPolyMesh::Box(const glm::vec3& center, const glm::vec3& size, const Rgb& color) {
    TurnedBox(center, size, 0.0f, color);
}

void LowPolyMesh::Prism(const glm::vec3& base, float radius, float height, int sides, const Rgb& color,
                        float taper, int fromSide, int toSide, float startAngle) {
    if (toSide < 0) toSide = sides;
    const bool wedge = toSide - fromSide < sides;
    auto corner = [&](int i, float y, float scale) {
        // Corner 0 lies towards +z and the count goes on towards +x; with 6 sides corner 1 is at
        // 60 degrees.
        float a = glm::radians(startAngle + 360.0f * static_cast<float>(i) / static_cast<float>(sides));
        return base + glm::vec3(std::sin(a) * radius * scale, y, std::cos(a) * radius * scale);
    };
    const glm::vec3 bottom = base, top = base + glm::vec3(0, height, 0);
    Tris t;
    for (int i = fromSide; i < toSide; ++i) {
        glm::vec3 b0 = corner(i, 0, 1), b1 = corner(i + 1, 0, 1);
        glm::vec3 t0 = corner(i, height, taper), t1 = corner(i + 1, height, taper);
        // At taper 0 both top corners fall on the apex, so one triangle replaces the quad and no
        // top cap is needed.
        if (taper > 1e-4f)
            Quad(t, b0, b1, t1, t0);
        else
            t.push_back({b0, b1, top});
        t.push_back({bottom, b0, b1});
        if (taper > 1e-4f) t.push_back({top, t0, t1});
    }
    // Without these faces a wedge would be open along its cuts.
    if (wedge) {
        // The two cut faces of the wedge.
        for (int i : {fromSide, toSide}) {
            glm::vec3 b = corner(i, 0, 1), tt = corner(i, height, taper);
            if (taper > 1e-4f)
                Quad(t, bottom, b, tt, top);
            else
                t.push_back({bottom, b, top});
        }
    }
    glm::vec3 inside = base + glm::vec3(0, height * 0.4f, 0);
    // The axis lies in both cut faces, where the facing test would give zero, so the inner point
    // moves off it towards the outer corners. For a quarter of four sides with radius 1 it lands
    // at x and z 0.175.
    if (wedge) {
        glm::vec3 mid = (corner(fromSide, 0, 1) + corner(toSide, 0, 1)) * 0.5f;
        inside = base + (mid - base) * 0.35f + glm::vec3(0, height * 0.4f, 0);
    }
    Convex(t, inside, color);
}

void LowPolyMesh::Dome(const glm::vec3& center, float radius, int sides, int rings, const Rgb& color,
                       int fromSide, int toSide, float startAngle) {
    if (toSide < 0) toSide = sides;
    const bool wedge = toSide - fromSide < sides;
    // Ring 0 is the rim and the last ring the pole; three rings step up by 30 degrees.
    auto point = [&](int side, int ring) {
        float a = glm::radians(startAngle + 360.0f * static_cast<float>(side) / static_cast<float>(sides));
        float e = glm::radians(90.0f * static_cast<float>(ring) / static_cast<float>(rings));
        float r = radius * std::cos(e);
        return center + glm::vec3(std::sin(a) * r, radius * std::sin(e), std::cos(a) * r);
    };
    Tris t;
    for (int i = fromSide; i < toSide; ++i) {
        for (int k = 0; k < rings; ++k) {
            glm::vec3 a = point(i, k), b = point(i + 1, k), c = point(i + 1, k + 1), d = point(i, k + 1);
            // At the pole c and d are the same point, so a triangle closes the ring.
            if (k + 1 == rings)
                t.push_back({a, b, d});
            else
                Quad(t, a, b, c, d);
        }
        // The flat floor closes the dome from below.
        t.push_back({center, point(i, 0), point(i + 1, 0)});
    }
    if (wedge) {
        for (int i : {fromSide, toSide})
            for (int k = 0; k < rings; ++k) t.push_back({center, point(i, k), point(i, k + 1)});
    }
    glm::vec3 inside = center + glm::vec3(0, radius * 0.3f, 0);
    if (wedge) {
        glm::vec3 mid = (point(fromSide, 0) + point(toSide, 0)) * 0.5f;
        inside = center + (mid - center) * 0.35f + glm::vec3(0, radius * 0.3f, 0);
    }
    // A dome is convex from any point inside it, so one inner point orients every face.
    Convex(t, inside, color);
}

void LowPolyMesh::Gable(float x0, float x1, float z0, float z1, float y0, float zTop, float yTop,
                        const Rgb& color) {
    glm::vec3 a0(x0, y0, z0), b0(x0, y0, z1), c0(x0, yTop, zTop);
    glm::vec3 a1(x1, y0, z0), b1(x1, y0, z1), c1(x1, yTop, zTop);
    Tris t;
    t.push_back({a0, b0, c0});
    t.push_back({a1, b1, c1});
    Quad(t, a0, a1, b1, b0);
    Quad(t, a0, a1, c1, c0);
    Quad(t, b0, b1, c1, c0);
    // The mean of the six corners lies inside as long as the prism has volume.
    glm::vec3 inside = (a0 + b0 + c0 + a1 + b1 + c1) / 6.0f;
    Convex(t, inside, color);
}

void LowPolyMesh::Shift(const glm::vec3& delta) {
    for (Tri& t : tris_)
        for (glm::vec3& p : t.p) p += delta;
}

// An empty mesh gives the largest float here and the lowest in Max, so check Empty first.
glm::vec3 LowPolyMesh::Min() const {
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const Tri& t : tris_)
        for (const glm::vec3& p : t.p) m = glm::min(m, p);
    return m;
}

glm::vec3 LowPolyMesh::Max() const {
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const Tri& t : tris_)
        for (const glm::vec3& p : t.p) m = glm::max(m, p);
    return m;
}

std::string LowPolyMesh::Obj(const std::string& comment) const {
    std::string out = "# " + comment +
                      "\n# Made by content-bake; edit the generator or its content sources instead.\ns off\n";
    char line[160];
    // Anything under half of the last printed decimal becomes plain zero, so the file never shows
    // -0.0000.
    auto clean = [](float v) { return std::abs(v) < 5e-5f ? 0.0f : v; };
    for (const Tri& t : tris_) {
        // Corners are not shared between triangles, so each keeps one flat colour.
        for (const glm::vec3& p : t.p) {
            std::snprintf(line, sizeof line, "v %.4f %.4f %.4f %.3f %.3f %.3f\n", clean(-p.x), clean(p.y),
                          clean(p.z), t.color.r, t.color.g, t.color.b);
            out += line;
        }
    }
    // Mirrored in x, so the winding is reversed too.
    for (size_t i = 0; i < tris_.size(); ++i) {
        // OBJ counts vertices from 1: the second triangle starts at 4 and is written as 4 6 5.
        size_t b = i * 3 + 1;
        std::snprintf(line, sizeof line, "f %zu %zu %zu\n", b, b + 2, b + 1);
        out += line;
    }
    return out;
}

}  // namespace content_bake
