#include "engine/uirender/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/uirender/UiFonts.h"
#include "engine/uirender/UiTextLayout.h"

namespace engine {
namespace {

constexpr std::uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

std::optional<Rect> clipOf(const ui::DrawClip& clip) {
    if (!clip.enabled) return std::nullopt;
    return Rect{clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height};
}

Rect boundsOf(const std::array<glm::vec2, 4>& corners) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Whether anything of the bounds is left inside the clip (the 2D pass would cut it all away).
bool visible(const Rect& bounds, const std::optional<Rect>& clip) {
    if (!clip) return true;
    return !clip->intersect(bounds).empty();
}

// Pixels per toolkit unit of a text: what its font size was scaled by on the way to the screen.
float unitScaleOf(const ui::DrawText& t) {
    auto* text = dynamic_cast<const ui::Text*>(t.source);
    if (!text || text->fontSize() <= 0 || t.fontSize <= 0) return 1.0f;
    return t.fontSize / static_cast<float>(text->fontSize());
}

// A text whose rectangle a fitter sizes was measured in its base style only (the measurer sees
// the text without its tags), so its lines are decided that way too.
bool fittedToMeasure(const ui::DrawText& t) {
    auto* text = dynamic_cast<const ui::Text*>(t.source);
    if (!text) return false;
    return text->gameObject()->findComponent<const ui::ContentSizeFitter>([](const ui::ContentSizeFitter* f) {
        return f->enabled() && (f->horizontalFit != ui::FitMode::Unconstrained ||
                                f->verticalFit != ui::FitMode::Unconstrained);
    }) != nullptr;
}

// Where a text's rectangle lies on the screen: its lower-left corner and the directions of its
// width and height. Rotated or mirrored rectangles lay the text out in their own frame.
struct TextFrame {
    bool axisAligned = true;
    glm::vec2 origin{0.0f}, right{1.0f, 0.0f}, up{0.0f, 1.0f};
    float width = 0, height = 0;

    glm::vec2 toScreen(glm::vec2 p) const { return origin + right * p.x + up * p.y; }
};

TextFrame frameOf(const ui::DrawText& t) {
    TextFrame f;
    const auto& c = t.corners;  // lower-left, upper-left, upper-right, lower-right
    glm::vec2 lo = t.rect.min(), hi = t.rect.max();
    auto near = [](glm::vec2 a, glm::vec2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    glm::vec2 across = c[3] - c[0], along = c[1] - c[0];
    float w = std::hypot(across.x, across.y), h = std::hypot(along.x, along.y);
    bool straight = near(c[0], lo) && near(c[1], {lo.x, hi.y}) && near(c[2], hi) && near(c[3], {hi.x, lo.y});
    if (straight || w < 1e-4f || h < 1e-4f) {
        f.width = t.rect.width, f.height = t.rect.height;
        return f;
    }
    f.axisAligned = false;
    f.origin = c[0];
    f.right = across / w, f.up = along / h;
    f.width = w, f.height = h;
    return f;
}

}  // namespace

void UiDrawer::draw(const ui::DrawList& list, Canvas2D& canvas, UiTextCache* texts) {
    for (const ui::DrawCommand& command : list.commands) {
        if (const auto* q = std::get_if<ui::DrawQuad>(&command))
            drawQuad(*q, canvas);
        else if (const auto* t = std::get_if<ui::DrawText>(&command))
            drawText(*t, canvas, texts);
    }
    if (texts) texts->sweep();
}

void UiDrawer::drawQuad(const ui::DrawQuad& q, Canvas2D& canvas) {
    std::optional<Rect> clip = clipOf(q.clip);
    if (!visible(boundsOf(q.corners), clip)) return;
    Vertex2D v[4];
    for (size_t i = 0; i < 4; ++i) v[i] = {q.corners[i], q.uvs[i], q.color * q.cornerColors[i]};
    canvas.drawTriangles(v, kQuadIndices, q.texture, clip, q.material);
}

void UiDrawer::drawText(const ui::DrawText& t, Canvas2D& canvas, UiTextCache* texts) {
    if (t.fontSize <= 0) return;
    if (t.text.empty() && t.runs.empty()) return;
    TextFrame frame = frameOf(t);
    UiFonts::Faces faces = UiFonts::find(t.font);
    UiTextOptions o;
    o.box = frame.axisAligned ? Rect{t.rect.x, t.rect.y, t.rect.width, t.rect.height}
                              : Rect{0, 0, frame.width, frame.height};
    o.unitScale = unitScaleOf(t);
    o.alignment = t.alignment;
    o.wrap = t.horizontalOverflow == ui::HorizontalWrapMode::Wrap;
    o.truncate = t.verticalOverflow == ui::VerticalWrapMode::Truncate;
    o.lineSpacing = t.lineSpacing;
    if (fittedToMeasure(t)) o.measuredStyle = UiTextChar{0, t.color, t.bold, false, t.fontSize};
    o.font = faces.regular;
    o.boldFont = faces.bold;
    UiTextLayoutResult fresh;
    const UiTextLayoutResult* laid = &fresh;
    if (texts) {
        laid = &texts->layout(t, o);
    } else {
        std::vector<UiTextChar> chars;
        UiTextCache::charsOf(t, chars);
        fresh = layoutUiText(chars, o);
    }
    const UiTextLayoutResult& layout = *laid;

    std::optional<Rect> clip = clipOf(t.clip);
    auto drawGlyphs = [&](glm::vec2 offset, const std::optional<Color>& colour) {
        for (const UiGlyphQuad& g : layout.glyphs) {
            std::array<glm::vec2, 4> corners = g.corners;
            if (!frame.axisAligned)
                for (glm::vec2& c : corners) c = frame.toScreen(c);
            for (glm::vec2& c : corners) c += offset;
            if (!visible(boundsOf(corners), clip)) continue;
            const glm::vec2 uvs[4] = {
                {g.uv.x, g.uv.y}, {g.uv.x, g.uv.yMax()}, {g.uv.xMax(), g.uv.yMax()}, {g.uv.xMax(), g.uv.y}};
            Vertex2D v[4];
            for (size_t i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], colour ? *colour : g.color};
            canvas.drawTriangles(v, kQuadIndices, g.texture, clip, t.material);
        }
    };
    if (t.outline && t.outline->width > 0) {
        // The outline: the glyphs in the outline colour, moved by its width in eight directions.
        const float w = t.outline->width;
        for (glm::vec2 d : {glm::vec2(-1, -1), glm::vec2(0, -1), glm::vec2(1, -1), glm::vec2(-1, 0),
                            glm::vec2(1, 0), glm::vec2(-1, 1), glm::vec2(0, 1), glm::vec2(1, 1)})
            drawGlyphs(d * w, t.outline->color);
    }
    drawGlyphs(glm::vec2(0.0f), std::nullopt);
}

}  // namespace engine
