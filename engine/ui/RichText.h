#pragma once
// The small rich-text markup texts understand: <b>, <i>, <color=#rrggbb[aa]> or <color=name>,
// and <size=N>, each closed by its end tag and nestable (one left open runs to the end). A tag
// that is not one of these, or an end tag that closes nothing open, stays in the text as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

struct RichTextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    std::optional<float> size;
};

class RichText {
  public:
    // The runs of the text, empty runs left out.
    static std::vector<RichTextRun> parse(std::string_view text);
    // The text without its tags (what is shown).
    static std::string strip(std::string_view text);
    // "#rrggbb", "#rrggbbaa" or one of the names red, green, blue, white, black, yellow, cyan,
    // magenta, grey/gray, orange, clear.
    static std::optional<Color> parseColor(std::string_view text);
};

}  // namespace engine::ui
