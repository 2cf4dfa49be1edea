/*
 * Answers text size requests through an installed function if there is one, otherwise by an
 * estimate. The estimate decodes UTF-8 into glyph widths and hands each newline-delimited run to a
 * wrapper that counts lines and tracks the widest. Height is the line count times the line height.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::ui {
namespace {

TextMeasureFunction& custom() {
    static TextMeasureFunction f;
    return f;
}

// The next UTF-8 code point; a broken byte counts as one character.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    // Needs i below s.size(). The bytes C3 A9, for example, have length 2 and give (3 << 6) | 0x29
    // = 0xE9.
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text falls back to one byte, which keeps the loop below
    // inside the view.
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

bool isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

float advance(char32_t cp) {
    if (cp == ' ') return 0.3f;
    if (cp < 0x80) return 0.55f;
    return isWide(cp) ? 1.0f : 0.6f;
}

struct Glyph {
    float width;
    bool space;
    bool breakAfter;  // a line may break after it (spaces, wide characters)
};

// Widths of one line's lines after wrapping (greedy; a word longer than the line breaks anywhere).
int wrapLine(const std::vector<Glyph>& glyphs, float maxWidth, float& widest) {
    int lines = 1;
    float width = 0;
    size_t lastBreak = 0;
    float widthAtBreak = 0;
    bool haveBreak = false;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // A space does not trigger a wrap, and width > 0 keeps a glyph wider than the limit from
        // leaving an empty line before it.
        if (maxWidth > 0 && width + g.width > maxWidth && width > 0 && !g.space) {
            ++lines;
            // With widths 5.5, 5.5, 3 (a space), 5.5, 5.5 and a limit of 20, the last glyph wraps:
            // widest becomes 11, and 19.5 - 11 - 3 carries 5.5 over.
            if (haveBreak) {
                widest = std::max(widest, widthAtBreak);
                width -= widthAtBreak;
                // Spaces at the break are not carried to the new line.
                for (size_t k = lastBreak; k < i && glyphs[k].space; ++k) width -= glyphs[k].width;
            } else {
                widest = std::max(widest, width);
                width = 0;
            }
            haveBreak = false;
        }
        width += g.width;
        if (g.breakAfter) {
            haveBreak = true;
            // The breaking space is left out of the finished line's width; a wide character counts
            // in it.
            lastBreak = g.space ? i : i + 1;
            widthAtBreak = g.space ? width - g.width : width;
        }
    }
    widest = std::max(widest, width);
    return lines;
}

}  // namespace

void TextMeasurer::setFunction(TextMeasureFunction f) {
    custom() = std::move(f);
}

glm::vec2 TextMeasurer::measure(const TextMeasureRequest& request) {
    if (custom()) return custom()(request);
    return estimate(request);
}

glm::vec2 TextMeasurer::estimate(const TextMeasureRequest& r) {
    float em = r.fontSize * (r.bold ? 1.05f : 1.0f);
    // Bold widens glyphs only: size 20 gives an em of 21 but a line height of 23 at spacing 1.
    float lineHeight = r.fontSize * 1.15f * r.lineSpacing;
    if (r.text.empty()) return {0.0f, 0.0f};
    int lines = 0;
    float widest = 0;
    std::vector<Glyph> glyphs;
    size_t i = 0;
    auto endLine = [&] {
        lines += wrapLine(glyphs, r.maxWidth, widest);
        glyphs.clear();
    };
    while (i < r.text.size()) {
        char32_t cp = nextCodePoint(r.text, i);
        if (cp == '\n') {
            endLine();
            continue;
        }
        if (cp == '\r') continue;
        bool space = cp == ' ' || cp == '\t';
        glyphs.push_back({advance(cp) * em, space, space || isWide(cp)});
    }
    // The last line has no newline to close it, so "a\n" counts as two lines.
    endLine();
    return {widest, static_cast<float>(lines) * lineHeight};
}

}  // namespace engine::ui
