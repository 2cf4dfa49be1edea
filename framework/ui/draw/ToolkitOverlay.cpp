/*
 * Registers a drawer that builds a fresh draw list on each call and passes it to Draw, which sends
 * quads and texts to their own helpers. These translate toolkit structures into the canvas's own
 * and share the clip conversion. The drawer's id is kept so that Uninstall can remove it.
 */
#include "framework/ui/draw/ToolkitOverlay.h"

#include <optional>
#include <variant>

#include "engine/render/RenderSystem.h"

namespace BaseFramework::UI {

namespace {

std::optional<engine::Rect> clipOf(const engine::ui::DrawClip& clip) {
    if (!clip.enabled) return std::nullopt;
    return engine::Rect{clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height};
}

void drawQuad(const engine::ui::DrawQuad& q, engine::Canvas2D& canvas) {
    engine::Vertex2D v[4];
    for (int i = 0; i < 4; ++i) v[i] = {q.corners[i], q.uvs[i], q.color};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the outline.
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    canvas.drawTriangles(v, indices, q.texture, clipOf(q.clip), q.material);
}

void drawText(const engine::ui::DrawText& t, engine::Canvas2D& canvas) {
    using engine::ui::TextAnchor;
    engine::TextStyle style;
    // Rounds positive sizes to the nearest integer: 15.5 becomes 16, 15.4 becomes 15.
    style.size = static_cast<int>(t.fontSize + 0.5f);
    style.color = t.color;
    style.bold = t.bold;
    style.lineSpacing = t.lineSpacing;
    style.wrap = t.horizontalOverflow == engine::ui::HorizontalWrapMode::Wrap;
    // Relies on TextAnchor counting row by row, three to a row from the upper left: 5 gives 5 % 3
    // = 2, right, and 5 / 3 = 1, middle.
    int anchor = static_cast<int>(t.alignment);
    style.align = anchor % 3 == 0   ? engine::TextAlign::Left
                  : anchor % 3 == 1 ? engine::TextAlign::Center
                                    : engine::TextAlign::Right;
    style.verticalAlign = anchor / 3 == 0   ? engine::TextVerticalAlign::Top
                          : anchor / 3 == 1 ? engine::TextVerticalAlign::Middle
                                            : engine::TextVerticalAlign::Bottom;
    engine::Rect rect{t.rect.x, t.rect.y, t.rect.width, t.rect.height};
    canvas.drawText(t.text, rect, style, clipOf(t.clip));
}

}  // namespace

void ToolkitOverlay::Install() {
    drawer_ = engine::RenderSystem::get().addOverlayDrawer(
        [](engine::Canvas2D& canvas) { Draw(engine::ui::DrawList::build(), canvas); });
}

void ToolkitOverlay::Uninstall() {
    if (drawer_) engine::RenderSystem::get().removeOverlayDrawer(drawer_);
    // Zero means no drawer, so a repeated call removes nothing.
    drawer_ = 0;
}

void ToolkitOverlay::Draw(const engine::ui::DrawList& list, engine::Canvas2D& canvas) {
    for (const engine::ui::DrawCommand& command : list.commands) {
        if (auto* q = std::get_if<engine::ui::DrawQuad>(&command))
            drawQuad(*q, canvas);
        else if (auto* t = std::get_if<engine::ui::DrawText>(&command))
            drawText(*t, canvas);
    }
}

}  // namespace BaseFramework::UI
