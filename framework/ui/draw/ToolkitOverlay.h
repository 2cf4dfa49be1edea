#pragma once
// Draws the interface toolkit's draw list on the renderer's 2D overlay each frame: quads as two
// textured triangles with their clip and material, texts through the overlay's text layout.
// Stands in until the toolkit and the renderer are joined directly; Install() once per render
// system (again after an engine reset, which drops the drawer with the system); Uninstall()
// takes the drawer off the current one.

#include <cstdint>

#include "engine/render/Canvas2D.h"
#include "engine/ui/DrawList.h"

namespace BaseFramework::UI {

class ToolkitOverlay {
  public:
    static void Install();
    static void Uninstall();
    // Adds every command of the list to the canvas, in order.
    static void Draw(const engine::ui::DrawList& list, engine::Canvas2D& canvas);

  private:
    static inline std::uint64_t drawer_ = 0;
};

}  // namespace BaseFramework::UI
