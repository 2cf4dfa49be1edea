#pragma once
// Small value types the interface toolkit shares: rectangles, colours and text anchors. Screen
// rectangles are in pixels with the origin at the bottom-left, y up (as touches are). The renderer
// and the resources module own textures, materials and cameras; the toolkit only names them, so it
// builds and runs without either.

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Texture;
class Material;
class Camera;
}  // namespace engine

namespace engine::ui {

// RGBA floats in [0, 1], the same type the renderer uses.
using Color = glm::vec4;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect fromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges count as inside, so a touch on the border of a button still hits it.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool empty() const { return width <= 0 || height <= 0; }
    // The overlap; zero width or height when there is none.
    Rect intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
};

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class Axis { Horizontal = 0, Vertical = 1 };

}  // namespace engine::ui
