#pragma once
// The size of a text as UiTextLayout draws it, for the toolkit's TextMeasurer: preferred sizes
// and content-size fitting then match the glyphs on the screen. Without any font it falls back to
// the toolkit's estimate.

#include <glm/vec2.hpp>

#include "engine/ui/TextMeasurer.h"

namespace engine {

class UiTextMeasurer {
  public:
    static glm::vec2 measure(const ui::TextMeasureRequest& request);
};

}  // namespace engine
