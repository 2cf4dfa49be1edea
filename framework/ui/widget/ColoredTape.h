#pragma once
// An interface graphic that fills its rectangle with a multi-stop gradient: n colours make n - 1
// bands, top to bottom (Vertical) or left to right (Horizontal), each blending from one colour to
// the next. The positions assume the pivot in the centre of the rectangle.
//
// BuildMesh() gives the bands as quads with a colour per corner. The toolkit's draw commands carry
// one colour per quad, so populate() draws each band as thin strips of the blended colour.

#include <array>
#include <vector>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/Graphic.h"

namespace BaseFramework::UI {

class ColoredTape : public engine::TemplateComponent<ColoredTape, engine::ui::Graphic> {
  public:
    enum class DrawDirection { Vertical = 0, Horizontal = 1 };

    // Corners in the draw list's order: lower-left, upper-left, upper-right, lower-right.
    struct Quad {
        std::array<glm::vec2, 4> positions{};
        std::array<engine::ui::Color, 4> colors{};
    };

    static constexpr int kStripsPerBand = 16;

    DrawDirection tapeDirection = DrawDirection::Vertical;
    std::vector<engine::ui::Color> colors;
    // The rectangle's size at the last redraw.
    glm::vec2 rectSize() const { return rectSize_; }

    // The bands for the current rectangle; empty with fewer than two colours.
    std::vector<Quad> BuildMesh() const;

    void populate(engine::ui::DrawList& out, const engine::ui::DrawContext& ctx) const override;

  private:
    mutable glm::vec2 rectSize_{0.0f};
};

}  // namespace BaseFramework::UI
