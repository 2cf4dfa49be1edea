#pragma once
// Turns the interface toolkit's draw list into the renderer's 2D pass, command by command in the
// list's order: quads as two triangles with their corner colours, uvs, texture, material and
// clip rectangle (a scissor); texts laid out with UiTextLayout in their rectangle, rotated with
// it, each glyph with its run's colour, weight and size.

#include "engine/render/Canvas2D.h"
#include "engine/ui/DrawList.h"

namespace engine {

class UiDrawer {
  public:
    static void draw(const ui::DrawList& list, Canvas2D& canvas);
    static void drawQuad(const ui::DrawQuad& quad, Canvas2D& canvas);
    static void drawText(const ui::DrawText& text, Canvas2D& canvas);
};

}  // namespace engine
