#pragma once
// The geometry of a partly filled image: the pieces of its rectangle (and of its texture
// rectangle) that show for a fill amount. Horizontal and vertical fills cut the rectangle from one
// side; radial fills sweep around a corner (90°), the middle of an edge (180°) or the centre
// (360°), measured on the rectangle stretched to a square, so half of a radial 360 fill is always
// half the picture.

#include <array>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins, by method: Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner swept around).
// Radial180: 0 bottom, 1 left, 2 top, 3 right (the edge swept around).
// Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A convex piece with four corners (a triangle repeats its last corner).
struct FillPiece {
    std::array<glm::vec2, 4> positions{};
    std::array<glm::vec2, 4> uvs{};
};

// The pieces that show `amount` (limited to [0, 1]) of `rect`; `clockwise` turns radial sweeps
// clockwise as seen on the screen.
std::vector<FillPiece> fillPieces(const Rect& rect, const Rect& uv, FillMethod method, int origin,
                                  float amount, bool clockwise);

}  // namespace engine::ui
