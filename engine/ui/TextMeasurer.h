#pragma once
// How large a text is when drawn, for content-size fitting and preferred sizes. The toolkit
// ships a simple estimate (average glyph widths, greedy word wrap); the renderer replaces it with
// real font metrics through setFunction.

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine::ui {

struct TextMeasureRequest {
    std::string_view text;  // shown text, tags already removed; '\n' breaks lines
    std::string_view font;  // empty: the default font
    float fontSize = 14;
    float lineSpacing = 1;
    float maxWidth = 0;  // above 0: lines wrap at this width
    bool bold = false;
};

using TextMeasureFunction = std::function<glm::vec2(const TextMeasureRequest&)>;

class TextMeasurer {
  public:
    static glm::vec2 measure(const TextMeasureRequest& request);
    // An empty function brings the estimate back.
    static void setFunction(TextMeasureFunction function);
    // The built-in estimate: ASCII glyphs 0.55 of the font size wide (space 0.3), wide scripts
    // (CJK, kana, hangul) 1.0, others 0.6; lines 1.15 font sizes apart times the line spacing.
    static glm::vec2 estimate(const TextMeasureRequest& request);
};

}  // namespace engine::ui
