#pragma once
// What the interface looks like this frame, as plain draw commands in drawing order (bottom
// first) for the renderer's 2D pass. Positions are screen pixels (origin bottom-left, y up).
// Quads carry four corners, lower-left, upper-left, upper-right, lower-right, so rotated
// rectangles and the triangles of a radial fill (the last corner repeated) fit the same command;
// `bounds` and `uvRect` describe the common axis-aligned case. Texts carry their rectangle and
// settings; the renderer lays them out with real font metrics.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/TextSettings.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct DrawClip {
    bool enabled = false;
    Rect rect;
};

struct DrawQuad {
    std::array<glm::vec2, 4> corners{};
    std::array<glm::vec2, 4> uvs{};
    Rect bounds;
    Rect uvRect{0, 0, 1, 1};
    bool axisAligned = true;
    Color color{1.0f};
    // Per-corner colours, same order as the corners, multiplied with `color` (gradients).
    std::array<Color, 4> cornerColors{Color(1.0f), Color(1.0f), Color(1.0f), Color(1.0f)};
    std::shared_ptr<Texture> texture;    // null: plain white
    std::shared_ptr<Material> material;  // null: the default interface material
    DrawClip clip;
    const Graphic* source = nullptr;  // valid while the frame lasts
};

struct DrawTextRun {
    std::string text;
    Color color{1.0f};
    bool bold = false;
    bool italic = false;
    float fontSize = 0;  // pixels
};

struct TextOutline {
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float width = 1.0f;
    bool operator==(const TextOutline&) const = default;
};

struct DrawText {
    std::string text;               // as set, tags included
    std::vector<DrawTextRun> runs;  // the text split by rich-text tags (one run without them)
    std::string font;               // empty: the default font
    float fontSize = 0;             // pixels
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bold = false, italic = false;
    std::array<glm::vec2, 4> corners{};
    Rect rect;  // the bounds of the corners
    Color color{1.0f};
    std::shared_ptr<Material> material;
    DrawClip clip;
    std::optional<TextOutline> outline;  // width in pixels
    const Graphic* source = nullptr;
};

using DrawCommand = std::variant<DrawQuad, DrawText>;

struct DrawList {
    std::vector<DrawCommand> commands;

    // Lays out every canvas and lists what the overlay shows.
    static DrawList build();
    // What the overlay shows as laid out now (Canvas::updateLayouts), into `out` (emptied first).
    static void listOverlay(DrawList& out);
    // What one world-space root canvas shows, laid out, in the canvas's own plane (its local
    // x and y); masks do not clip there. Empty for any other canvas.
    static DrawList buildWorld(Canvas& canvas);
    // The same into `out`, which keeps its capacity (for a canvas drawn every frame).
    static void buildWorld(Canvas& canvas, DrawList& out);
    // The two halves of buildWorld, for a renderer that looks at the laid-out canvas before it
    // lists it: the layout (false when the canvas is not a world-space root that shows), then the
    // listing of the laid-out canvas.
    static bool layoutWorld(Canvas& canvas);
    static void listWorld(Canvas& canvas, DrawList& out);
    void clear() { commands.clear(); }
};

}  // namespace engine::ui
