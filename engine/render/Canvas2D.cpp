/*
 * Collects 2D triangles into batches_ in call order. Text goes through drawQuad() and gradients
 * through drawTriangles(); both of these ask batchFor() for the batch to append to, then shift
 * their indices past the vertices already in it. clear() empties the queue and parks the arrays in
 * spare_, from which batchFor() takes them again.
 */
#include "engine/render/Canvas2D.h"

#include "engine/core/Log.h"

namespace engine {

// Only the last batch is a candidate: joining an earlier one would draw the new triangles beneath
// whatever was queued in between. The returned reference holds only until the next call, which may
// grow batches_.
Batch2D& Canvas2D::batchFor(const std::shared_ptr<Texture>& texture, const std::optional<Rect>& clip,
                            const std::shared_ptr<const Material>& material) {
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::white();
    if (!batches_.empty()) {
        Batch2D& last = batches_.back();
        if (last.texture == tex && last.material == material && last.clip == clip) return last;
    }
    if (spare_.empty()) {
        batches_.push_back({tex, material, clip, {}, {}});
        return batches_.back();
    }
    // A spare batch had its vertices and indices emptied by clear(), so only the three keys need
    // setting.
    Batch2D& b = batches_.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    b.texture = tex;
    b.material = material;
    b.clip = clip;
    return b;
}

void Canvas2D::drawQuad(const Rect& rect, const Rect& uv, const std::shared_ptr<Texture>& texture,
                        const Color& color, const std::optional<Rect>& clip,
                        const std::shared_ptr<const Material>& material) {
    if (rect.empty()) return;
    if (clip && clip->intersect(rect).empty()) return;  // wholly clipped away: nothing to send
    Batch2D& b = batchFor(texture, clip, material);
    // Indices count from the start of the batch: with 4 vertices already there, this quad uses 4,
    // 5, 6 and 4, 6, 7.
    auto base = static_cast<std::uint32_t>(b.vertices.size());
    b.vertices.push_back({{rect.x, rect.y}, {uv.x, uv.y}, color});
    b.vertices.push_back({{rect.xMax(), rect.y}, {uv.xMax(), uv.y}, color});
    b.vertices.push_back({{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color});
    b.vertices.push_back({{rect.x, rect.yMax()}, {uv.x, uv.yMax()}, color});
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ++quads_;
}

void Canvas2D::drawGradientQuad(const Rect& rect, const Color corners[4], const std::optional<Rect>& clip) {
    const Vertex2D v[4] = {{{rect.x, rect.y}, {0, 0}, corners[0]},
                           {{rect.xMax(), rect.y}, {1, 0}, corners[1]},
                           {{rect.xMax(), rect.yMax()}, {1, 1}, corners[2]},
                           {{rect.x, rect.yMax()}, {0, 1}, corners[3]}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    // A null texture means white, so the corner colours show unchanged.
    drawTriangles(v, idx, nullptr, clip);
}

void Canvas2D::drawTriangles(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices,
                             const std::shared_ptr<Texture>& texture, const std::optional<Rect>& clip,
                             const std::shared_ptr<const Material>& material) {
    if (indices.size() % 3 != 0) {
        log::error("Canvas2D: " + std::to_string(indices.size()) + " indices do not make whole triangles");
        return;
    }
    // All indices are checked before batchFor() is called, so a rejected call leaves the queue as
    // it was.
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) {
            log::error("Canvas2D: index " + std::to_string(i) + " is past the " +
                       std::to_string(vertices.size()) + " vertices");
            return;
        }
    // Returning here avoids opening a batch with nothing in it.
    if (indices.empty()) return;
    Batch2D& b = batchFor(texture, clip, material);
    auto base = static_cast<std::uint32_t>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices) b.indices.push_back(base + i);
    // Counted as six indices to a quad, rounded down: 12 indices add 2, a single triangle adds 0.
    quads_ += indices.size() / 6;
}

glm::vec2 Canvas2D::drawText(std::string_view utf8, const Rect& rect, const TextStyle& style,
                             const std::optional<Rect>& clip) {
    TextLayoutResult layout = layoutText(utf8, rect, style);
    // Neighbouring glyphs on the same atlas page share a batch; a change of page starts another.
    for (const PlacedGlyph& g : layout.glyphs) drawQuad(g.quad, g.uv, g.texture, g.color, clip);
    // The size of the whole layout, even where the clip hides part of it.
    return layout.size;
}

// References into batches() end here, so the queue must be drawn first.
void Canvas2D::clear() {
    // Textures and materials are let go at once; only the arrays wait for reuse, the first
    // batch's on top, so a frame like the last one gets back the capacity it had.
    for (auto it = batches_.rbegin(); it != batches_.rend(); ++it) {
        Batch2D& b = *it;
        b.texture.reset();
        b.material.reset();
        b.vertices.clear();
        b.indices.clear();
        spare_.push_back(std::move(b));
    }
    // Drops the moved-from shells; the vector keeps its own capacity too.
    batches_.clear();
    quads_ = 0;
}

}  // namespace engine
