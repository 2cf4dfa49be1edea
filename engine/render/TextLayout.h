#pragma once
// Lays out a text in a rectangle: UTF-8, one font size, left/centre/right and top/middle/bottom
// alignment, line breaks at "\n" and, when wrapping, at the last space that fits (a word longer
// than the line is cut where it overflows). Rich text is the game's one markup (RichText.h): here
// <b> picks the bold face and <color> the colour; <i> and <size> are read and not drawn.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    std::shared_ptr<Font> font;      // null: the default font
    std::shared_ptr<Font> boldFont;  // null: the default bold font
    int size = 24;                   // pixels per em
    Color color = colors::white;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;
};

struct StyledChar {
    char32_t codepoint = 0;
    Color color = colors::white;
    bool bold = false;
};

// The characters of the UTF-8 `text` with the colour and weight the tags give them (tags removed;
// with `rich` off every character is kept as written).
std::vector<StyledChar> parseRichText(std::string_view text, const Color& baseColor, bool baseBold,
                                      bool rich);

struct PlacedGlyph {
    Rect quad;  // screen pixels
    Rect uv;
    std::shared_ptr<Texture> texture;
    Color color;
};

struct TextLine {
    size_t first = 0, count = 0;  // the styled characters on this line
    float width = 0;              // without trailing spaces
    float baseline = 0;
    float left = 0;
};

struct TextLayoutResult {
    std::vector<StyledChar> chars;
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};  // the widest line and the height of all lines
};

// Null fonts in the style fall back to the defaults; without any font the result is empty.
TextLayoutResult layoutText(std::string_view utf8, const Rect& rect, const TextStyle& style);
// The size the text needs when lines may be `maxWidth` wide (0 or less: no wrapping).
glm::vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0);

}  // namespace engine
