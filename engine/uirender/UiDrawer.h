#pragma once
// Turns the interface toolkit's draw list into the renderer's 2D pass, command by command in the
// list's order: quads as two triangles with their corner colours, uvs, texture, material and
// clip rectangle (a scissor); texts laid out with UiTextLayout in their rectangle, rotated with
// it, each glyph with its run's colour, weight and size. Given a text cache, texts keep their
// shapes from one draw to the next (a canvas drawn every frame keeps one).

#include "engine/render/Canvas2D.h"
#include "engine/ui/DrawList.h"
#include "engine/uirender/UiTextCache.h"

namespace engine {

class UiDrawer {
  public:
    // The cache, when given, is swept after the list: texts the list no longer has are forgotten.
    static void draw(const ui::DrawList& list, Canvas2D& canvas, UiTextCache* texts = nullptr);
    static void drawQuad(const ui::DrawQuad& quad, Canvas2D& canvas);
    static void drawText(const ui::DrawText& text, Canvas2D& canvas, UiTextCache* texts = nullptr);
};

}  // namespace engine
