#include "tools/content-bake/FacetMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

namespace content_bake {

namespace {

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(std::abs(v) < 5e-5f ? 0.0f : v));
    return text;
}

}  // namespace

void FacetMesh::face(std::vector<glm::vec3> corners, glm::vec3 inside, glm::vec3 colour) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c;
    centre /= static_cast<float>(corners.size());
    glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // The corners' cross product points out of the shape, so its outside is the front.
    if (glm::dot(normal, centre - inside) < 0) std::reverse(corners.begin(), corners.end());
    faces_.push_back({std::move(corners), colour});
}

void FacetMesh::box(glm::vec3 centre, glm::vec3 size, glm::vec3 colour) {
    taperedBox(centre, {size.x, size.z}, {size.x, size.z}, size.y, colour);
}

void FacetMesh::taperedBox(glm::vec3 c, glm::vec2 bottom, glm::vec2 top, float height, glm::vec3 colour) {
    float y0 = c.y - height / 2, y1 = c.y + height / 2;
    auto corner = [&](glm::vec2 half, float y, int sx, int sz) {
        return glm::vec3(c.x + sx * half.x / 2, y, c.z + sz * half.y / 2);
    };
    glm::vec3 b[4] = {corner(bottom, y0, -1, -1), corner(bottom, y0, 1, -1), corner(bottom, y0, 1, 1),
                      corner(bottom, y0, -1, 1)};
    glm::vec3 t[4] = {corner(top, y1, -1, -1), corner(top, y1, 1, -1), corner(top, y1, 1, 1),
                      corner(top, y1, -1, 1)};
    face({b[0], b[1], b[2], b[3]}, c, colour);
    face({t[0], t[1], t[2], t[3]}, c, colour);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        face({b[i], b[j], t[j], t[i]}, c, colour);
    }
}

void FacetMesh::prism(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides,
                      glm::vec3 colour, float degrees) {
    std::vector<glm::vec3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        float a = glm::radians(degrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides));
        glm::vec2 d(std::sin(a), std::cos(a));
        bottom.push_back(base + glm::vec3(d.x * bottomRadius, 0, d.y * bottomRadius));
        top.push_back(base + glm::vec3(d.x * topRadius, height, d.y * topRadius));
    }
    glm::vec3 centre = base + glm::vec3(0, height / 2, 0);
    face(bottom, centre, colour);
    face(top, centre, colour);
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        face({bottom[i], bottom[j], top[j], top[i]}, centre, colour);
    }
}

std::string FacetMesh::obj(const std::string& comment) const {
    std::string out = "# " + comment + "\n# Baked by content-bake; do not edit.\ns off\n";
    size_t next = 1;
    for (const Face& f : faces_) {
        for (const glm::vec3& p : f.corners)
            // The file is right-handed: x is mirrored, and so is the winding, below.
            out += "v " + number(-p.x) + " " + number(p.y) + " " + number(p.z) + " " + number(f.colour.r) +
                   " " + number(f.colour.g) + " " + number(f.colour.b) + "\n";
        out += "f";
        for (size_t i = f.corners.size(); i-- > 0;) out += " " + std::to_string(next + i);
        out += "\n";
        next += f.corners.size();
    }
    return out;
}

}  // namespace content_bake
