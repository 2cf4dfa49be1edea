#pragma once
// A flat-shaded, vertex-coloured mesh built from convex parts (boxes, prisms, wedges, domes),
// written as the OBJ our engine reads. Parts are given in the game's left-handed coordinates;
// every triangle is turned to face away from its part's centre, and the file is written in OBJ's
// right-handed convention (x mirrored, winding reversed), which the loader undoes.

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace content_bake {

using Rgb = glm::vec3;

// "#rrggbb" to 0..1 components; a BakeError for anything else.
Rgb ParseColor(const std::string& text);
// The colour scaled towards black (factor < 1) or white (factor > 1).
Rgb Shade(const Rgb& color, float factor);

class LowPolyMesh {
  public:
    // An axis-aligned box.
    void Box(const glm::vec3& center, const glm::vec3& size, const Rgb& color);
    // A box turned about the vertical axis by `yaw` degrees.
    void TurnedBox(const glm::vec3& center, const glm::vec3& size, float yaw, const Rgb& color);
    // An upright prism: `sides` corners around the axis at radius `radius`, from `base` up by
    // `height`, each corner radius scaled by `taper` at the top (1 a prism, 0 a cone). Only the
    // corners from `fromSide` to `toSide` (a wedge) when the range is less than the full turn.
    void Prism(const glm::vec3& base, float radius, float height, int sides, const Rgb& color,
               float taper = 1.0f, int fromSide = 0, int toSide = -1, float startAngle = 0.0f);
    // A low-poly cap of a sphere (upper half), optionally only one wedge of it.
    void Dome(const glm::vec3& center, float radius, int sides, int rings, const Rgb& color, int fromSide = 0,
              int toSide = -1, float startAngle = 0.0f);
    // A triangular prism along x: the triangle (z0,y0) (z1,y0) (zTop,yTop) swept from x0 to x1.
    void Gable(float x0, float x1, float z0, float z1, float y0, float zTop, float yTop, const Rgb& color);
    // Any convex hull given as triangles of points; faces are turned outwards from `inside`.
    void Convex(const std::vector<std::array<glm::vec3, 3>>& triangles, const glm::vec3& inside,
                const Rgb& color);

    // Moves every vertex by `delta` (pieces are written around their own centre).
    void Shift(const glm::vec3& delta);
    bool Empty() const { return tris_.empty(); }
    // The box around all vertices.
    glm::vec3 Min() const;
    glm::vec3 Max() const;

    std::string Obj(const std::string& comment) const;

  private:
    struct Tri {
        std::array<glm::vec3, 3> p;
        Rgb color;
    };
    std::vector<Tri> tris_;
};

}  // namespace content_bake
