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

#include <algorithm>
#include <array>
#include <limits>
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

// A text broken into lines and glyphs for one box size, before it is put at the box's place: all
// the font look-ups of a layout. Placing it is cheap, so a text that only moves or fades keeps
// its shape from frame to frame (see UiTextCache.h).
struct UiTextShape {
    struct Glyph {
        size_t source = 0;                     // index of its character
        float kerning = 0, advance = 0;        // pen moves before and after it
        bool shown = false;                    // false: it only moves the pen (a space)
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // from the pen on the baseline
        float lean0 = 0, lean1 = 0;            // italic shift at y0 and at y1
        Rect uv;
        std::shared_ptr<Texture> texture;
    };
    struct Line {
        size_t firstGlyph = 0, glyphCount = 0;
        float width = 0;  // trailing spaces left out
        float down = 0;   // baseline step from the line above (0 for the first)
    };
    // The values a limit may take and leave every decision against it as it was: the line
    // breaks against the box's width, the truncation against its height (in toolkit units, with
    // the rounding room added). A box whose size wavers in its last bits keeps its shape.
    struct Room {
        float low = -std::numeric_limits<float>::infinity();  // the limit at or above it
        float high = std::numeric_limits<float>::infinity();  // and below it
        // `value > limit`, noting what it says about the limit.
        bool decide(float value, float limit) {
            bool over = value > limit;
            if (over)
                high = std::min(high, value);
            else
                low = std::max(low, value);
            return over;
        }
        bool holds(float limit) const { return low <= limit && limit < high; }
    };
    std::vector<Glyph> glyphs;  // of the shown lines
    std::vector<Line> lines;    // the shown lines
    float height = 0, firstAscent = 0;
    size_t lineCount = 0, shownLines = 0;
    bool wraps = false;
    Room wrapRoom, truncateRoom;
};

// Appends the characters of `utf8` in the style of `style` (its codepoint unused); '\r' is
// dropped and a tab shows as a space.
void appendUiText(std::vector<UiTextChar>& out, std::string_view utf8, const UiTextChar& style);

// An empty result when there is no font at all.
UiTextLayoutResult layoutUiText(const std::vector<UiTextChar>& chars, const UiTextOptions& options);

// The two halves of layoutUiText(): the shape depends on the characters (not their colours), the
// fonts and the options except the box's place and the alignment; placing puts it in `box` (of
// the size it was shaped for) by the alignment, each glyph in its character's colour. The glyphs
// land exactly where layoutUiText() puts them. `out` keeps its capacity.
UiTextShape shapeUiText(const std::vector<UiTextChar>& chars, const UiTextOptions& options);
// The faces a layout with these options uses (the defaults for null ones); both null when there
// is no font at all.
struct UiTextFaces {
    std::shared_ptr<Font> regular, bold;
};
UiTextFaces uiTextFacesOf(const UiTextOptions& options);
// The whole pixel size a character of `size` pixels is drawn at, `scale` pixels to the unit.
int uiTextPixelSize(float size, float scale);
// Whether a shape made with other options holds for these, as far as the box's size and the
// scale go: the same breaks and truncation. The characters' sizes must round the same too
// (uiTextPixelSize), and everything else must be equal.
bool uiTextShapeHolds(const UiTextShape& shape, const UiTextOptions& options);
void placeUiText(const UiTextShape& shape, const Rect& box, ui::TextAnchor alignment,
                 const std::vector<UiTextChar>& chars, UiTextLayoutResult& out);

}  // namespace engine
