/*
 * Breaks styled characters into lines, looks up their glyphs and places them in a box. Shaping
 * resolves the faces, then walks the text twice: once at toolkit scale to choose line breaks and
 * truncation, once at pixel scale to collect glyphs for the lines chosen. Placing then adds what
 * the shape leaves out: the box's position, the alignment and the colours. While deciding, the
 * shape records which box limits would give the same answers, and uiTextShapeHolds() later tests a
 * new box against them. Heights run upwards, so each further line has a lower baseline.
 */
#include "engine/uirender/UiTextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr float kItalicSlant = 0.2f;  // sideways shift per pixel above the baseline
constexpr float kFitSlack = 0.01f;    // rounding room, so a box fitted to its text still fits
constexpr int kMaxPixelSize = 512;

// of() falls back to the regular face when there is no bold one, but generations() dereferences
// both. uiTextFacesOf() gives both or neither, and shapeUiText() returns before using them when
// there are none.
struct Faces {
    std::shared_ptr<Font> regular, bold;
    Font* of(const UiTextChar& c) const { return c.bold && bold ? bold.get() : regular.get(); }
    std::uint64_t generations() const { return regular->generation() * 1315423911u + bold->generation(); }
};

// A range of character indices; the '\n' or the space at which the line was broken belongs to no
// line.
struct Line {
    size_t first = 0, count = 0;
};

// Descent is negative below the baseline, which is why heights subtract it.
struct LineMetrics {
    float ascent = 0, descent = 0, gap = 0;
};

// One walk over the characters at one scale: toolkit units for the decisions, pixels (scale 1)
// for the glyphs.
class Pass {
  public:
    // The characters and faces are held by reference and must outlive the pass. A '\n' keeps an
    // advance and kerning of 0.
    Pass(const std::vector<UiTextChar>& chars, const Faces& faces, float scale)
        : chars_(chars), faces_(faces), scale_(scale) {
        advances_.resize(chars.size());
        kerning_.resize(chars.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i].codepoint == U'\n') continue;
            Font* f = faces.of(chars[i]);
            int s = sizeOf(i);
            advances_[i] = f->glyph(chars[i].codepoint, s).advance;
            if (i > 0 && sameFace(i - 1, i))
                kerning_[i] = f->kerning(chars[i - 1].codepoint, chars[i].codepoint, s);
        }
    }

    int sizeOf(size_t i) const { return uiTextPixelSize(chars_[i].size, scale_); }
    // Only `a` is tested for a line break, as the constructor has already skipped the case where
    // `b` is one.
    bool sameFace(size_t a, size_t b) const {
        return chars_[a].codepoint != U'\n' && faces_.of(chars_[a]) == faces_.of(chars_[b]) &&
               sizeOf(a) == sizeOf(b);
    }
    // Kerning applies between neighbours on one line only.
    float kerningBefore(size_t i, size_t lineStart) const { return i > lineStart ? kerning_[i] : 0; }
    // The advance of character i when character `lineStart` begins its line.
    float step(size_t i, size_t lineStart) const { return advances_[i] + kerningBefore(i, lineStart); }

    // Notes in `room` the widths between which the same breaks come out (see UiTextShape).
    std::vector<Line> breakLines(float maxWidth, UiTextShape::Room& room) const {
        std::vector<Line> lines;
        size_t start = 0, lastSpace = SIZE_MAX;
        float width = 0;
        for (size_t i = 0; i < chars_.size(); ++i) {
            char32_t c = chars_[i].codepoint;
            if (c == U'\n') {
                lines.push_back({start, i - start});
                start = i + 1, lastSpace = SIZE_MAX, width = 0;
                continue;
            }
            // A space never starts a new line, so spaces may run past the edge. Requiring i >
            // start leaves at least one character on a line, even in a box narrower than a glyph.
            if (maxWidth > 0 && c != U' ' && i > start &&
                room.decide(width + step(i, start), maxWidth + kFitSlack)) {
                // With advances of 1 and a width of 4, "ab cd" overflows at 'd': the line is {0,
                // 2}, the space at 2 is dropped and the next line starts at 3. With no space on
                // the line, it is cut just before character i.
                size_t end = lastSpace != SIZE_MAX ? lastSpace : i;
                lines.push_back({start, end - start});
                start = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
                lastSpace = SIZE_MAX, width = 0;
                // What already passed onto the new line counts there again.
                for (size_t k = start; k < i; ++k) {
                    width += step(k, start);
                    if (chars_[k].codepoint == U' ') lastSpace = k;
                }
            }
            if (c == U' ') lastSpace = i;
            width += step(i, start);
        }
        // The last line is added even when empty, so "a\n" gives two lines and the result always
        // has at least one.
        lines.push_back({start, chars_.size() - start});
        return lines;
    }

    float width(const Line& line) const {
        size_t end = line.first + line.count;
        while (end > line.first && chars_[end - 1].codepoint == U' ') --end;
        float w = 0;
        for (size_t i = line.first; i < end; ++i) w += step(i, line.first);
        return w;
    }

    // An empty line takes its measure from the line break that ends it (or the last character).
    LineMetrics metrics(const Line& line) const {
        // The extreme starting values give way to the first character's measures. The text must
        // not be empty: an empty last line, as after "a\n", starts one past the end and is moved
        // back to the final character.
        LineMetrics m{-1e9f, 1e9f, 0};
        size_t first = line.first, end = line.first + line.count;
        if (line.count == 0) {
            first = std::min(line.first, chars_.size() - 1);
            end = first + 1;
        }
        for (size_t i = first; i < end; ++i) {
            Font* f = faces_.of(chars_[i]);
            int s = sizeOf(i);
            m.ascent = std::max(m.ascent, f->ascent(s));
            m.descent = std::min(m.descent, f->descent(s));
            // The gap is what the line height leaves beyond ascent and descent: 20 - 15 + (-4) =
            // 1.
            m.gap = std::max(m.gap, f->lineHeight(s) - f->ascent(s) + f->descent(s));
        }
        return m;
    }

    // Baseline to baseline from line a to the line b below it.
    static float advanceDown(const LineMetrics& a, const LineMetrics& b, float spacing) {
        // With a descent of -4, a gap of 1 and an ascent of 15, the step is 20. Rounding keeps
        // later baselines on whole pixels once the first one is.
        return std::round((-a.descent + a.gap + b.ascent) * spacing);
    }

  private:
    const std::vector<UiTextChar>& chars_;
    const Faces& faces_;
    float scale_;
    std::vector<float> advances_, kerning_;
};

// The height of the first `n` lines: first ascent, the steps between baselines, last descent.
float heightOf(const std::vector<LineMetrics>& m, size_t n, float spacing) {
    if (n == 0) return 0;
    float h = m[0].ascent - m[n - 1].descent;
    for (size_t i = 0; i + 1 < n; ++i) h += Pass::advanceDown(m[i], m[i + 1], spacing);
    return h;
}

// `n` must not exceed the number of lines; after truncation only the shown ones are measured.
std::vector<LineMetrics> metricsOf(const Pass& pass, const std::vector<Line>& lines, size_t n) {
    std::vector<LineMetrics> m;
    m.reserve(n);
    for (size_t i = 0; i < n; ++i) m.push_back(pass.metrics(lines[i]));
    return m;
}

UiTextShape shape(const std::vector<UiTextChar>& chars, const UiTextOptions& o, const Faces& faces) {
    UiTextShape r;
    // The code below relies on at least one character, for the line metrics and for pm[0].
    if (chars.empty()) return r;
    const float unitScale = o.unitScale > 0 ? o.unitScale : 1.0f;

    // decisions, in toolkit units
    std::vector<UiTextChar> measured;
    // The uniform style affects only the decisions; the glyphs further down come from `chars`. The
    // copy is declared outside the block because the pass keeps a reference to it.
    if (o.measuredStyle) {
        measured = chars;
        for (UiTextChar& c : measured) c.bold = o.measuredStyle->bold, c.size = o.measuredStyle->size;
    }
    Pass units(o.measuredStyle ? measured : chars, faces, unitScale);
    // 0 means no wrapping. A box 200 pixels wide at 2 pixels per unit allows 100 units.
    float maxWidth = o.wrap && o.box.width > 0 ? o.box.width / unitScale : 0;
    r.wraps = maxWidth > 0;
    std::vector<Line> lines = units.breakLines(maxWidth, r.wrapRoom);
    r.lineCount = lines.size();
    size_t shown = lines.size();
    if (o.truncate) {
        std::vector<LineMetrics> um = metricsOf(units, lines, lines.size());
        float limit = o.box.height / unitScale + kFitSlack;
        shown = 1;
        float h = heightOf(um, 1, o.lineSpacing);
        while (shown < lines.size()) {
            // One more line: the last descent gives way to a step down and the new line's descent.
            float next = h + um[shown - 1].descent +
                         Pass::advanceDown(um[shown - 1], um[shown], o.lineSpacing) - um[shown].descent;
            // With an ascent of 15, a descent of -4 and steps of 20, one line takes 19 and two
            // take 39. A limit of 30.01 stops at one line and notes 39 as the value the limit must
            // stay below.
            if (r.truncateRoom.decide(next, limit)) break;
            h = next, ++shown;
        }
    }
    r.shownLines = shown;

    // the glyphs, in pixels
    Pass pixels(chars, faces, 1.0f);
    std::vector<LineMetrics> pm = metricsOf(pixels, lines, shown);
    r.height = heightOf(pm, shown, o.lineSpacing);
    r.firstAscent = pm[0].ascent;
    for (size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        UiTextShape::Line& out = r.lines.emplace_back();
        out.firstGlyph = r.glyphs.size();
        out.glyphCount = line.count;
        out.width = pixels.width(line);
        if (li > 0) out.down = Pass::advanceDown(pm[li - 1], pm[li], o.lineSpacing);
        for (size_t i = line.first; i < line.first + line.count; ++i) {
            const UiTextChar& c = chars[i];
            Font* f = faces.of(c);
            Glyph g = f->glyph(c.codepoint, pixels.sizeOf(i));
            UiTextShape::Glyph& q = r.glyphs.emplace_back();
            q.source = i;
            q.kerning = pixels.kerningBefore(i, line.first);
            q.advance = g.advance;
            // A glyph without a valid page keeps its entry, with its advance already set, so the
            // pen still moves and the line's glyph count stays equal to its character count.
            if (g.page < 0 || g.page >= static_cast<int>(f->pages().size())) continue;
            q.shown = true;
            q.x0 = g.x0, q.x1 = g.x1, q.y0 = g.y0, q.y1 = g.y1;
            // The shift grows with height above the baseline: a top at 10 leans 2 pixels right, a
            // bottom at -5 leans 1 pixel left.
            q.lean0 = c.italic ? g.y0 * kItalicSlant : 0, q.lean1 = c.italic ? g.y1 * kItalicSlant : 0;
            q.uv = g.uv;
            q.texture = f->pages()[static_cast<size_t>(g.page)];
        }
    }
    return r;
}

}  // namespace

void appendUiText(std::vector<UiTextChar>& out, std::string_view utf8, const UiTextChar& style) {
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\r') continue;
        UiTextChar ch = style;
        ch.codepoint = c == U'\t' ? U' ' : c;
        out.push_back(ch);
    }
}

int uiTextPixelSize(float size, float scale) {
    // Halves round away from zero, so 25 at scale 2 gives 13; a size of 0 becomes 1. The scale
    // must not be 0, and the callers here replace such values with 1.
    return std::clamp(static_cast<int>(std::lround(size / scale)), 1, kMaxPixelSize);
}

// Works out the limits with the same expressions as shape(), slack included; if the two differed,
// a kept shape could be accepted for a box that breaks differently.
bool uiTextShapeHolds(const UiTextShape& shape, const UiTextOptions& o) {
    const float unitScale = o.unitScale > 0 ? o.unitScale : 1.0f;
    float maxWidth = o.wrap && o.box.width > 0 ? o.box.width / unitScale : 0;
    if ((maxWidth > 0) != shape.wraps) return false;
    if (shape.wraps && !shape.wrapRoom.holds(maxWidth + kFitSlack)) return false;
    return !o.truncate || shape.truncateRoom.holds(o.box.height / unitScale + kFitSlack);
}

UiTextFaces uiTextFacesOf(const UiTextOptions& options) {
    UiTextFaces faces{options.font ? options.font : Font::defaultFont(false),
                      options.boldFont ? options.boldFont : Font::defaultFont(true)};
    // Each face stands in for the other when one is missing, so the result has both or neither.
    if (!faces.regular) faces.regular = faces.bold;
    if (!faces.bold) faces.bold = faces.regular;
    return faces;
}

UiTextShape shapeUiText(const std::vector<UiTextChar>& chars, const UiTextOptions& options) {
    UiTextFaces resolved = uiTextFacesOf(options);
    Faces faces{std::move(resolved.regular), std::move(resolved.bold)};
    if (!faces.regular) return {};
    // Read before shaping, so that glyph pages starting over during the look-ups show up as a
    // difference afterwards.
    std::uint64_t before = faces.generations();
    UiTextShape r = shape(chars, options, faces);
    // The glyph cache started over while laying out: earlier glyphs point at pages that are gone.
    if (faces.generations() != before) r = shape(chars, options, faces);
    return r;
}

// `chars` must be the sequence the shape was made from, since each glyph finds its colour by
// index; only the colours may differ.
void placeUiText(const UiTextShape& shape, const Rect& box, ui::TextAnchor alignment,
                 const std::vector<UiTextChar>& chars, UiTextLayoutResult& out) {
    out.glyphs.clear();
    out.size = glm::vec2(0.0f);
    out.lines = shape.lineCount;
    out.shownLines = shape.shownLines;
    if (shape.lines.empty()) return;
    const int anchor = static_cast<int>(alignment);
    // Anchors count in rows of three: 5 gives column 2 and row 1, at the right edge and halfway
    // up.
    const int column = anchor % 3, row = anchor / 3;
    float top = box.yMax();
    // In a box from 0 to 100 with a text 40 high, the top is at 100, 70 or 40 for rows 0, 1 and 2.
    if (row == 1) top -= (box.height - shape.height) * 0.5f;
    if (row == 2) top = box.y + shape.height;
    float baseline = std::round(top - shape.firstAscent);
    for (const UiTextShape::Line& line : shape.lines) {
        baseline -= line.down;
        out.size.x = std::max(out.size.x, line.width);
        float left = box.x + (box.width - line.width) * 0.5f * static_cast<float>(column);
        float pen = std::round(left);
        for (size_t k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
            const UiTextShape::Glyph& g = shape.glyphs[k];
            pen += g.kerning;
            if (g.shown) {
                // Only the drawn position is rounded; the pen keeps its fraction, so errors do not
                // add up. Advances of 5.4 draw at 0, 5 and 11.
                float x = std::round(pen);
                float x0 = x + g.x0, x1 = x + g.x1, y0 = baseline + g.y0, y1 = baseline + g.y1;
                UiGlyphQuad& q = out.glyphs.emplace_back();
                q.corners = {glm::vec2(x0 + g.lean0, y0), glm::vec2(x0 + g.lean1, y1),
                             glm::vec2(x1 + g.lean1, y1), glm::vec2(x1 + g.lean0, y0)};
                q.uv = g.uv;
                q.texture = g.texture;
                q.color = chars[g.source].color;
            }
            pen += g.advance;
        }
    }
    out.size.y = shape.height;
}

UiTextLayoutResult layoutUiText(const std::vector<UiTextChar>& chars, const UiTextOptions& options) {
    UiTextLayoutResult r;
    placeUiText(shapeUiText(chars, options), options.box, options.alignment, chars, r);
    return r;
}

}  // namespace engine
