#pragma once
// The one rich-text markup of every text in the game, the interface's and the renderer's: <b>,
// <i>, <color=#rrggbb[aa]> or <color=name>, and <size=N>, each closed by its end tag and nestable
// (one left open runs to the end). A tag that is not one of these, or an end tag that closes
// nothing open, stays in the text as written. Texts are UTF-8; tags are ASCII.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct RichTextRun {
    std::string text;
    std::optional<glm::vec4> color;  // rgba 0..1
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
    static std::optional<glm::vec4> parseColor(std::string_view text);
};

}  // namespace engine
