#pragma once
// A small painter for the effects' pictures: flat-coloured, anti-aliased polygons, discs and
// rings composited over a transparent RGBA picture, in the same bright low-poly style as the
// rest of the game's art. Coordinates are pixels from the top-left; everything is deterministic,
// so the same source always bakes to the same bytes.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace content_bake {

class EffectPicture {
  public:
    EffectPicture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Colours are 0..1 with alpha; `opacity` scales the alpha of the whole shape.
    void polygon(const std::vector<glm::vec2>& points, glm::vec4 colour);
    void disc(glm::vec2 centre, float radius, glm::vec4 colour);
    void ring(glm::vec2 centre, float inner, float outer, glm::vec4 colour);
    // A star with `points` tips between radii `inner` and `outer`, turned by `degrees`.
    void star(glm::vec2 centre, float inner, float outer, int points, float degrees, glm::vec4 colour);
    // A regular polygon ("low-poly disc") with `sides` corners.
    void facetedDisc(glm::vec2 centre, float radius, int sides, float degrees, glm::vec4 colour);
    // Blends `colour` into one pixel with the given coverage (0..1).
    void blend(int x, int y, glm::vec4 colour, float coverage);

    // 8-bit RGBA, rows from the top.
    std::vector<std::uint8_t> rgba() const;

  private:
    // Signed distance (pixels, negative inside) from a pixel centre to the shape, per pixel.
    template <class Distance>
    void fill(float minX, float minY, float maxX, float maxY, glm::vec4 colour, Distance distance);

    int width_, height_;
    std::vector<glm::vec4> pixels_;  // straight (not premultiplied) colour
};

// PNG bytes of an 8-bit RGBA picture.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace content_bake
