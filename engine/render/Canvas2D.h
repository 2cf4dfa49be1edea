#pragma once
// The 2D pass drawn over the 3D world each frame, for the interface: textured, coloured
// triangles with an optional clip rectangle (scissor) and an optional material (its shader and
// properties, e.g. a grey or a masking effect). Calls queue draws in order; consecutive draws
// with the same texture, material and clip are merged into one batch. The queue is drawn and
// emptied at the end of the frame, so callers draw again every frame (immediate mode).
// Coordinates are screen pixels from the bottom-left, y up.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex2D {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color = colors::white;
};

struct Batch2D {
    std::shared_ptr<Texture> texture;          // never null (white when none was given)
    std::shared_ptr<const Material> material;  // null: the plain "UI" shader
    std::optional<Rect> clip;                  // null: no clipping
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
};

class Canvas2D {
  public:
    // A quad over `rect` showing the part `uv` of the texture (null: white), tinted by `color`.
    void drawQuad(const Rect& rect, const Rect& uv, const std::shared_ptr<Texture>& texture,
                  const Color& color, const std::optional<Rect>& clip = std::nullopt,
                  const std::shared_ptr<const Material>& material = {});
    // A quad whose corners have their own colours: bottom-left, bottom-right, top-right, top-left.
    void drawGradientQuad(const Rect& rect, const Color corners[4],
                          const std::optional<Rect>& clip = std::nullopt);
    // Any triangles (filled images, outlines); indices refer to `vertices`. Out-of-range indices
    // drop the call with an error line.
    void drawTriangles(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices,
                       const std::shared_ptr<Texture>& texture,
                       const std::optional<Rect>& clip = std::nullopt,
                       const std::shared_ptr<const Material>& material = {});
    // Lays the text out in `rect` (see TextLayout.h) and draws it; returns the layout's size.
    glm::vec2 drawText(std::string_view utf8, const Rect& rect, const TextStyle& style,
                       const std::optional<Rect>& clip = std::nullopt);

    const std::vector<Batch2D>& batches() const { return batches_; }
    size_t quadCount() const { return quads_; }
    // Empties the queue; the batches' arrays are kept for the next frame's draws, so a pass drawn
    // every frame does not allocate them again.
    void clear();

  private:
    Batch2D& batchFor(const std::shared_ptr<Texture>& texture, const std::optional<Rect>& clip,
                      const std::shared_ptr<const Material>& material);
    std::vector<Batch2D> batches_;
    std::vector<Batch2D> spare_;  // emptied batches whose arrays the next ones reuse
    size_t quads_ = 0;
};

}  // namespace engine
