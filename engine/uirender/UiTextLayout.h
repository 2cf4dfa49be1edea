#pragma once
// Lays out interface text, character by character, with the renderer's fonts: each character
// keeps its own colour, weight, slant and size (rich-text runs), lines break at '\n' and, when
// wrapping, at the last space that fits (a word longer than the line is cut where it overflows),
// lines sit in the box by the alignment, and with truncation the lines that do not fit under the
// first are dropped.
//
// Line breaks and truncation are decided in the toolkit's units (pixel size / unitScale), where
// the text measurer measured the text, so a rectangle fitted to a text keeps the same lines
// however much the canvas is scaled; the glyphs are then placed at their pixel size, sharp.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTypes.h"

namespace engine {

struct UiTextChar {
    char32_t codepoint = 0;
    Color color = colors::white;
    bool bold = false;
    bool italic = false;
    float size = 14;  // pixels per em
};

struct UiTextOptions {
    Rect box;             // where the text goes, in the space the glyphs come out in
    float unitScale = 1;  // pixels per toolkit unit (above 0)
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    bool wrap = true;       // lines break at the box's width (a box without width never wraps)
    bool truncate = false;  // lines below the box are dropped (the first line always stays)
    float lineSpacing = 1;
    // When set, line breaks and truncation take every character in this weight and size (the
    // codepoint unused), as the toolkit's measurer saw the text: a rectangle fitted to a rich
    // text then keeps all its words, its bold or larger runs reaching a little past the edge.
    std::optional<UiTextChar> measuredStyle;
    std::shared_ptr<Font> font;      // null: the default face
    std::shared_ptr<Font> boldFont;  // null: the default bold face (or the regular one)
};

struct UiGlyphQuad {
    std::array<glm::vec2, 4> corners{};  // lower-left, upper-left, upper-right, lower-right
    Rect uv;
    std::shared_ptr<Texture> texture;
    Color color = colors::white;
};

struct UiTextLayoutResult {
    std::vector<UiGlyphQuad> glyphs;
    glm::vec2 size{0.0f};   // the widest shown line (trailing spaces left out) and their height
    size_t lines = 0;       // lines of the whole text
    size_t shownLines = 0;  // lines kept after truncation
};

// Appends the characters of `utf8` in the style of `style` (its codepoint unused); '\r' is
// dropped and a tab shows as a space.
void appendUiText(std::vector<UiTextChar>& out, std::string_view utf8, const UiTextChar& style);

// An empty result when there is no font at all.
UiTextLayoutResult layoutUiText(const std::vector<UiTextChar>& chars, const UiTextOptions& options);

}  // namespace engine
