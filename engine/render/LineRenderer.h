#pragma once
// A line through a list of points, drawn as a flat strip that always faces the camera: widths
// and colours blend from the start to the end, the texture runs along the line (stretched once
// over its whole length, or repeated once per unit of width). Points are in world space unless
// useWorldSpace is off (then in the object's space). Fewer than two points draw nothing.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public ComponentBase<LineRenderer, Renderer> {
  public:
    LineRenderer();
    LineRenderer(const LineRenderer& other);

    // points
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Grows with copies of the last point (or the origin), or cuts the list.
    void setPositionCount(int count);
    void setPosition(int index, const glm::vec3& p);  // ignored outside 0 .. count-1
    glm::vec3 getPosition(int index) const;
    void setPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
    const std::vector<glm::vec3>& positions() const { return points_; }

    // look
    float startWidth = 0.1f, endWidth = 0.1f, widthMultiplier = 1;
    Color startColor = colors::white, endColor = colors::white;
    bool useWorldSpace = true;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(const Color& c) { startColor = endColor = c; }

    void collect(const Camera& camera, const Frustum& frustum, std::vector<DrawItem>& out) override;
    // The strip for a viewer at `eye` (world space), exposed so its shape can be checked.
    void buildStrip(const glm::vec3& eye, Mesh& mesh) const;

  private:
    std::vector<glm::vec3> points_;
    std::shared_ptr<Mesh> strip_;
};

}  // namespace engine
