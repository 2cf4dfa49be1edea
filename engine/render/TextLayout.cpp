/*
 * Turns a text into lines and textured glyph quads. layoutText() picks the fonts and hands over to
 * Layout::run(), which parses the text into styled characters, measures them, breaks lines, aligns
 * them and lets place() emit the quads. Lines and advances_ refer to characters by index, so the
 * character list must not change once measured. The y axis points up: each further line has a
 * smaller baseline. measureText() runs the same layout and keeps the size alone.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

#include "engine/core/RichText.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct Fonts {
    std::shared_ptr<Font> regular, bold;
    Font* of(const StyledChar& c) const { return c.bold && bold ? bold.get() : regular.get(); }
};

class Layout {
  public:
    Layout(const TextStyle& style, Fonts fonts) : style_(style), fonts_(std::move(fonts)) {}

    TextLayoutResult run(std::string_view utf8, const Rect& rect, float maxWidth) {
        TextLayoutResult r;
        r.chars = parseRichText(utf8, style_.color, style_.bold, style_.richText);
        const int size = style_.size;
        advances_.resize(r.chars.size());
        // Measured once up front, kerning with the previous character included, because line
        // breaking may add up the same advances again.
        for (size_t i = 0; i < r.chars.size(); ++i) advances_[i] = advance(r.chars, i);
        breakLines(r, maxWidth);

        Font& metrics = *fonts_.regular;
        const float ascent = metrics.ascent(size), descent = metrics.descent(size);
        const float step = std::round(metrics.lineHeight(size) * style_.lineSpacing);
        // Descent is taken as a signed offset, negative below the baseline. Three lines with step
        // 30, ascent 20 and descent -6 are 2 × 30 + 20 + 6 = 86 high.
        const float height =
            r.lines.empty() ? 0 : step * static_cast<float>(r.lines.size() - 1) + ascent - descent;
        float top = rect.yMax();
        // In a rectangle from 0 to 100, that 86 high text gets top 93 and baselines 73, 43 and 13,
        // leaving 7 at either end. A text taller than the rectangle sticks out equally at both.
        if (style_.verticalAlign == TextVerticalAlign::Middle) top -= (rect.height - height) * 0.5f;
        if (style_.verticalAlign == TextVerticalAlign::Bottom) top = rect.y + height;
        float baseline = std::round(top - ascent);
        for (auto& line : r.lines) {
            float free = rect.width - line.width;
            float left = rect.x;
            if (style_.align == TextAlign::Center) left += free * 0.5f;
            if (style_.align == TextAlign::Right) left += free;
            line.left = std::round(left);
            line.baseline = baseline;
            baseline -= step;
            r.size.x = std::max(r.size.x, line.width);
        }
        r.size.y = height;
        place(r);
        return r;
    }

  private:
    float advance(const std::vector<StyledChar>& chars, size_t i) {
        if (chars[i].codepoint == U'\n') return 0;
        Font* f = fonts_.of(chars[i]);
        float a = f->glyph(chars[i].codepoint, style_.size).advance;
        // Kerning pairs exist within one face, so none is applied where bold and regular meet.
        if (i > 0 && fonts_.of(chars[i - 1]) == f)
            a += f->kerning(chars[i - 1].codepoint, chars[i].codepoint, style_.size);
        return a;
    }

    // Trailing spaces are left out so that they do not push centred or right-aligned text to the
    // left.
    float widthOf(const std::vector<StyledChar>& chars, size_t first, size_t end) const {
        while (end > first && chars[end - 1].codepoint == U' ') --end;
        float w = 0;
        for (size_t i = first; i < end; ++i) w += advances_[i];
        return w;
    }

    void breakLines(TextLayoutResult& r, float maxWidth) {
        const auto& chars = r.chars;
        const bool wrap = style_.wrap && maxWidth > 0;
        size_t start = 0;
        size_t lastSpace = SIZE_MAX;
        float width = 0;
        // Closes the line [start, end) and begins the next at `next`. Where next is end + 1, the
        // character between them, a newline or a space, belongs to no line.
        auto push = [&](size_t end, size_t next) {
            r.lines.push_back({start, end - start, widthOf(chars, start, end)});
            start = next;
            lastSpace = SIZE_MAX;
            width = 0;
        };
        for (size_t i = 0; i < chars.size(); ++i) {
            char32_t c = chars[i].codepoint;
            if (c == U'\n') {
                push(i, i + 1);
                continue;
            }
            // A space never overflows, it hangs past the edge. i > start gives each line at least
            // one character, so a very narrow width cannot loop or make empty lines. The 0.01
            // absorbs rounding when a measured width comes back as the limit.
            bool overflow = wrap && c != U' ' && i > start && width + advances_[i] > maxWidth + 0.01f;
            if (overflow) {
                // With advances of 10 and a limit of 45, "ab cd" overflows at d (40 + 10). The
                // line "ab" closes at the space, c is counted again as 10, and d brings the new
                // line to 20.
                if (lastSpace != SIZE_MAX) {
                    push(lastSpace, lastSpace + 1);
                } else {
                    push(i, i);
                }
                // The characters already passed on the new line count again.
                for (size_t k = start; k < i; ++k) width += advances_[k];
                for (size_t k = start; k < i; ++k)
                    if (chars[k].codepoint == U' ') lastSpace = k;
            }
            if (c == U' ') lastSpace = i;
            width += advances_[i];
        }
        // Runs for an empty text too, which therefore has one empty line and the height of one; a
        // final newline likewise adds an empty line.
        push(chars.size(), chars.size());
    }

    void place(TextLayoutResult& r) {
        for (const auto& line : r.lines) {
            float pen = line.left;
            for (size_t i = line.first; i < line.first + line.count; ++i) {
                const StyledChar& c = r.chars[i];
                Font* f = fonts_.of(c);
                if (i > line.first && fonts_.of(r.chars[i - 1]) == f)
                    pen += f->kerning(r.chars[i - 1].codepoint, c.codepoint, style_.size);
                Glyph g = f->glyph(c.codepoint, style_.size);
                // A glyph without a valid page, or with nothing to draw, gets no quad, but the pen
                // still moves on below.
                if (g.page >= 0 && g.page < static_cast<int>(f->pages().size())) {
                    // Only the drawn position is rounded. The pen keeps its fraction, so with
                    // advances of 7.4 glyphs land at 0, 7 and 15 and the error does not build up.
                    float x = std::round(pen);
                    r.glyphs.push_back({{x + g.x0, line.baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0},
                                        g.uv,
                                        f->pages()[static_cast<size_t>(g.page)],
                                        c.color});
                }
                pen += g.advance;
            }
        }
    }

    // A reference: the style must outlive the Layout.
    const TextStyle& style_;
    Fonts fonts_;
    std::vector<float> advances_;
};

Fonts fontsFor(const TextStyle& style) {
    Fonts f{style.font ? style.font : Font::defaultFont(false),
            style.boldFont ? style.boldFont : Font::defaultFont(true)};
    // A missing bold face becomes the regular one. Regular itself may still be null, which the
    // caller has to check.
    if (!f.bold) f.bold = f.regular;
    return f;
}

// Follows both pointers, so it may run only after the check for a regular font. The factor keeps
// counters 1 and 2 distinct from 2 and 1.
std::uint64_t generations(const Fonts& f) {
    return f.regular->generation() * 1315423911u + f.bold->generation();
}

}  // namespace

std::vector<StyledChar> parseRichText(std::string_view utf8, const Color& baseColor, bool baseBold,
                                      bool rich) {
    std::vector<StyledChar> out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(utf8.size());
    if (!rich) {
        for (char32_t c : decodeUtf8(utf8)) out.push_back({c, baseColor, baseBold});
        return out;
    }
    for (const RichTextRun& run : RichText::parse(utf8)) {
        const Color colour = run.color.value_or(baseColor);
        // Tags can add bold but not take it away from a text whose base style is bold.
        for (char32_t c : decodeUtf8(run.text)) out.push_back({c, colour, baseBold || run.bold});
    }
    return out;
}

TextLayoutResult layoutText(std::string_view utf8, const Rect& rect, const TextStyle& style) {
    Fonts fonts = fontsFor(style);
    if (!fonts.regular) return {};
    TextStyle s = style;
    s.size = std::clamp(s.size, 1, 512);
    // Must be read before the layout, as fetching glyphs can change it.
    std::uint64_t before = generations(fonts);
    TextLayoutResult r = Layout(s, fonts).run(utf8, rect, rect.width);
    // The atlas started over while laying out: earlier glyphs point at pages that are gone.
    if (generations(fonts) != before) r = Layout(s, fonts).run(utf8, rect, rect.width);
    return r;
}

glm::vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
    TextStyle s = style;
    s.wrap = style.wrap && maxWidth > 0;
    // The rectangle's origin and height affect placement alone, so zeros do not alter the size.
    return layoutText(utf8, {0, 0, maxWidth > 0 ? maxWidth : 0, 0}, s).size;
}

}  // namespace engine
