/*
 * Builds the ready-made shapes, each around the origin of its own space. A shape function feeds
 * positions, normals and texture coordinates to a Builder, mostly through sheet() and disc();
 * triangle() settles the winding, and finish() moves the arrays into a mesh. create() makes a new
 * mesh on each call, while shared() keeps one per type for everyone.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Collects vertices and triangles; every triangle is wound so that its face normal agrees with
// the normals given for its corners, which keeps the winding rule in one place.
struct Builder {
    // Parallel arrays: entry i of each describes vertex i, so vertices are added through vertex()
    // alone.
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Returns the new vertex's index for use in triangle(). The normal may have any length except
    // zero, as it is normalised here.
    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(glm::normalize(n));
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The face vector is twice the triangle's area long, so this drops doubled areas below
        // 1e-7. An exact zero test would miss the poles, where rounding leaves the vertices a hair
        // apart.
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole): nothing to draw
        glm::vec3 wanted = normals[a] + normals[b] + normals[c];
        // The corner normals decide the front: if the face points against their sum, swapping two
        // corners turns it round.
        if (glm::dot(face, wanted) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners go round the edge in either direction, and the diagonal runs from a to c. Where two
    // corners meet at a pole, one triangle is dropped and the other still fills the gap.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A (columns + 1) × (rows + 1) sheet of vertices from f(u, v, position, normal).
    template <class F>
    void sheet(int columns, int rows, F&& f) {
        // Lets a sheet be added to a Builder that already holds vertices.
        auto base = static_cast<std::uint32_t>(positions.size());
        // Both ends are included, so a closed shape has its seam column twice, at u = 0 and u = 1,
        // and the texture can wrap without running backwards. Columns and rows must be at least 1,
        // as they divide below.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                float u = static_cast<float>(c) / static_cast<float>(columns);
                float v = static_cast<float>(r) / static_cast<float>(rows);
                glm::vec3 p, n;
                f(u, v, p, n);
                vertex(p, n, {u, v});
            }
        // Row by row: with 3 columns a row holds 4 vertices, so at(1, 1) is base + 5.
        auto at = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    }
    // A flat disc at height y facing `up` (+1) or down (-1).
    void disc(int segments, float radius, float y, float up) {
        // The disc has its own vertices instead of reusing the side's rim, so its normals stay
        // flat and the edge looks sharp.
        std::uint32_t centre = vertex({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
        std::vector<std::uint32_t> rim;
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            float x = std::cos(a), z = std::sin(a);
            // Texture coordinates trace the circle that fits the unit square: angle 0 lands on (1,
            // 0.5).
            rim.push_back(
                vertex({x * radius, y, z * radius}, {0, up, 0}, {0.5f + x * 0.5f, 0.5f + z * 0.5f}));
        }
        for (int i = 0; i < segments; ++i)
            triangle(centre, rim[static_cast<size_t>(i)], rim[static_cast<size_t>(i + 1)]);
    }
    // Moves the arrays out, so it comes last and once per Builder.
    std::shared_ptr<Mesh> finish(std::string name) {
        auto mesh = Mesh::create(std::move(name));
        mesh->set(std::move(positions), std::move(indices), std::move(normals), std::move(uvs));
        return mesh;
    }
};

// A point on a horizontal circle, with u = 1 as a full turn: u = 0.25 lies on the +z side. With
// radius 1 and y = 0 it doubles as an outward normal.
glm::vec3 ringPoint(float u, float radius, float y) {
    float a = glm::two_pi<float>() * u;
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

}  // namespace

std::string_view primitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Cone:
            return "Cone";
        case PrimitiveType::Quad:
            return "Quad";
    }
    // Reached by a value that matches no case; create() falls back to the cube likewise.
    return "Cube";
}

std::shared_ptr<Mesh> MeshPrimitives::create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return cube();
        case PrimitiveType::Sphere:
            return sphere();
        case PrimitiveType::Cylinder:
            return cylinder();
        case PrimitiveType::Capsule:
            return capsule();
        case PrimitiveType::Plane:
            return plane();
        case PrimitiveType::Cone:
            return cone();
        case PrimitiveType::Quad:
            return quad();
    }
    return cube();
}

// Builds a type's mesh on first request and returns the same one from then on, so changing its
// geometry changes it for every user. Take create() for a mesh to edit.
const std::shared_ptr<Mesh>& MeshPrimitives::shared(PrimitiveType type) {
    // Indexed by the enum's numeric value, so a further type needs a larger array.
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = create(type);
    return slot;
}

// Each face gets four vertices of its own, 24 in all, as corners shared between faces could not
// carry flat normals.
std::shared_ptr<Mesh> MeshPrimitives::cube() {
    Builder b;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n = axes[axis] * sign;
            // The other two axes span the face. For axis 2 and sign -1 they are x and y, and the
            // first corner is (-0.5, -0.5, -0.5). They do not flip with the sign, so opposite
            // faces list their corners in opposite senses and triangle() evens that out.
            glm::vec3 s = axes[(axis + 1) % 3], t = axes[(axis + 2) % 3];
            std::uint32_t c[4];
            const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                c[i] =
                    b.vertex(n * 0.5f + s * (corners[i].x - 0.5f) + t * (corners[i].y - 0.5f), n, corners[i]);
            b.quad(c[0], c[1], c[2], c[3]);
        }
    return b.finish("Cube");
}

std::shared_ptr<Mesh> MeshPrimitives::sphere(int segments, int rings) {
    Builder b;
    // Three segments are the fewest that enclose a volume; with a single ring both rows would be
    // poles and no triangle would remain.
    segments = std::max(segments, 3), rings = std::max(rings, 2);
    b.sheet(segments, rings, [](float u, float v, glm::vec3& p, glm::vec3& n) {
        // Latitude runs from the bottom pole at v = 0 over the equator at 0.5 to the top pole at
        // 1; the unit direction serves as the normal, and half of it as the position.
        float lat = glm::pi<float>() * (v - 0.5f);
        n = ringPoint(u, std::cos(lat), std::sin(lat));
        p = n * 0.5f;
    });
    return b.finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::cylinder(int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // One row is enough for a straight side: y goes from -1 to 1, so the cylinder is 2 high and 1
    // across. Normals stay horizontal; the discs close the ends.
    b.sheet(segments, 1, [](float u, float v, glm::vec3& p, glm::vec3& n) {
        p = ringPoint(u, 0.5f, v * 2 - 1);
        n = ringPoint(u, 1, 0);
    });
    b.disc(segments, 0.5f, 1, 1);
    b.disc(segments, 0.5f, -1, -1);
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::capsule(int segments, int ringsPerCap) {
    Builder b;
    segments = std::max(segments, 3), ringsPerCap = std::max(ringsPerCap, 1);
    // One sheet from the bottom pole to the top pole; the two equator rows are pulled apart by the
    // straight middle section.
    int rows = ringsPerCap * 2 + 1;
    // With ringsPerCap = 2 there are 5 rows. Rows 2 and 3 both get capRow 2 and latitude 0, but
    // sit at y = -0.5 and 0.5, which forms the straight middle. Row 0 ends at y = -1 and row 5 at
    // y = 1.
    b.sheet(segments, rows, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        // Recovers the row number from v; rounding matters, as truncating a product just under 3
        // would give row 2.
        int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        bool upper = row > ringsPerCap;
        int capRow = upper ? row - 1 : row;  // 0 .. 2 * ringsPerCap
        float lat =
            glm::half_pi<float>() * (static_cast<float>(capRow) / static_cast<float>(ringsPerCap) - 1);
        n = ringPoint(u, std::cos(lat), std::sin(lat));
        p = n * 0.5f + glm::vec3(0, upper ? 0.5f : -0.5f, 0);
    });
    return b.finish("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::plane(int divisions) {
    Builder b;
    divisions = std::max(divisions, 1);
    b.sheet(divisions, divisions, [](float u, float v, glm::vec3& p, glm::vec3& n) {
        // Always 10 by 10 units; divisions only change how finely it is cut, with 1 giving a
        // single quad.
        p = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
        n = {0, 1, 0};
    });
    return b.finish("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::cone(int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // The side normal leans up by the slope: radius 0.5 over height 1.
    const float slope = 0.5f;
    // Each side triangle has three vertices of its own, because the tip needs a different normal
    // in every segment.
    for (int i = 0; i < segments; ++i) {
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        float um = (u0 + u1) * 0.5f;
        // Right angles to the side: at u = 0 the side rises along (-0.5, 1) and the normal is (1,
        // 0.5) before normalising, whose dot product is 0.
        auto sideNormal = [&](float u) { return ringPoint(u, 1, 0) + glm::vec3(0, slope, 0); };
        std::uint32_t a = b.vertex(ringPoint(u0, 0.5f, -0.5f), sideNormal(u0), {u0, 0});
        std::uint32_t c = b.vertex(ringPoint(u1, 0.5f, -0.5f), sideNormal(u1), {u1, 0});
        // The tip takes the direction halfway between the two base corners: with 4 segments the
        // first one uses u = 0.125, or 45 degrees.
        std::uint32_t tip = b.vertex({0, 0.5f, 0}, sideNormal(um), {um, 1});
        b.triangle(a, c, tip);
    }
    b.disc(segments, 0.5f, -0.5f, -1);
    return b.finish("Cone");
}

// Faces -z, with u growing along x and v along y. The corners as listed give a face vector of +z,
// so triangle() swaps them and the first triangle is stored as a, d, c.
std::shared_ptr<Mesh> MeshPrimitives::quad() {
    Builder b;
    glm::vec3 n(0, 0, -1);
    std::uint32_t a = b.vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    std::uint32_t c = b.vertex({0.5f, -0.5f, 0}, n, {1, 0});
    std::uint32_t d = b.vertex({0.5f, 0.5f, 0}, n, {1, 1});
    std::uint32_t e = b.vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.quad(a, c, d, e);
    return b.finish("Quad");
}

}  // namespace engine
