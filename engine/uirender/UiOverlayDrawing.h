#pragma once
// The overlay's drawing, kept from frame to frame: each frame the overlay canvases are laid out
// and read (ui::CanvasState, with their placement on the screen); while that reading, the screen
// size and the faces their texts use stay the same, the last frame's 2D batches are drawn again
// instead of listing every graphic and laying out every text anew.
//
// Depends on: the interface toolkit (layout, draw list, canvas state) and the 2D drawer.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/ui/CanvasState.h"
#include "engine/ui/DrawList.h"

namespace engine {

class UiOverlayDrawing {
  public:
    // Draws the overlay into `canvas`, from the kept batches when nothing changed.
    void draw(Canvas2D& canvas);

    // How many times the overlay was listed and drawn afresh.
    size_t buildsMade() const { return buildsMade_; }

  private:
    void readState();
    bool facesCurrent() const;
    void keepFaces();

    ui::DrawList list_;
    Canvas2D pass_;
    ui::CanvasState state_, builtState_;
    bool built_ = false;
    // The faces the kept texts were laid out with, and their glyph pages' generation then.
    std::vector<std::pair<std::shared_ptr<Font>, std::uint64_t>> faces_;
    size_t buildsMade_ = 0;
};

}  // namespace engine
