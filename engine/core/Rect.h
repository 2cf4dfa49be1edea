#pragma once
// An axis-aligned rectangle: (x, y) is its lower-left corner. Screen rectangles are in pixels with
// the origin at the bottom-left of the screen, y up (as touches and camera screen points are);
// texture rectangles are in texture coordinates with (0, 0) at the image's bottom-left.

#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect fromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 position() const { return {x, y}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool empty() const { return width <= 0 || height <= 0; }
    // Edges count as inside, so a touch on the border of a button still hits it.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // The overlap; an empty rectangle (width or height 0) when there is none.
    Rect intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
    static Rect unit() { return {0, 0, 1, 1}; }
};

}  // namespace engine
