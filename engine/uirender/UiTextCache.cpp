/*
 * Keeps one shaped text for each graphic and decides at each request whether it can be used again.
 * layout() finds or adds the graphic's entry, compares it with the request, then either reshapes
 * it or only refreshes its colours, and in both cases places the shape in the current box. Results
 * share one buffer, which the next call overwrites. sweep() is meant to follow a round of layouts,
 * since it drops the entries that no layout has marked since the sweep before.
 */
#include "engine/uirender/UiTextCache.h"

#include <algorithm>

namespace engine {
namespace {

// With no font at all both faces are null; 0 stands for their generation, so such entries compare
// equal instead of dereferencing null.
std::uint64_t generationOf(const std::shared_ptr<Font>& font) {
    return font ? font->generation() : 0;
}

}  // namespace

// The ends count appended characters, not bytes: runs "ab" and "c" give 2 and 3. For a text
// without runs `runEnds` is left empty. A run whose size is 0 or less takes the text's size.
void UiTextCache::charsOf(const ui::DrawText& t, std::vector<UiTextChar>& chars,
                          std::vector<size_t>* runEnds) {
    chars.clear();
    if (runEnds) runEnds->clear();
    if (t.runs.empty()) {
        appendUiText(chars, t.text, {0, t.color, t.bold, t.italic, t.fontSize});
        return;
    }
    for (const ui::DrawTextRun& run : t.runs) {
        appendUiText(chars, run.text,
                     {0, run.color, run.bold, run.italic, run.fontSize > 0 ? run.fontSize : t.fontSize});
        if (runEnds) runEnds->push_back(chars.size());
    }
}

bool UiTextCache::shapesCurrent() const {
    for (const auto& [graphic, e] : entries_)
        if (e.generations[0] != generationOf(e.faces.regular) ||
            e.generations[1] != generationOf(e.faces.bold))
            return false;
    return true;
}

// Colours, alignment and the box's position are left out on purpose, because layout() applies them
// to the kept shape on each call.
bool UiTextCache::matches(const Entry& e, const ui::DrawText& t, const UiTextOptions& o,
                          const UiTextFaces& faces) {
    if (e.text != t.text || e.bold != t.bold || e.italic != t.italic || e.lineSpacing != o.lineSpacing ||
        e.wrap != o.wrap || e.truncate != o.truncate || e.font != o.font || e.boldFont != o.boldFont)
        return false;
    // The resolved faces are compared as well as the options' fonts, so a null option whose
    // default face has changed counts as a change.
    if (e.faces.regular != faces.regular || e.faces.bold != faces.bold) return false;
    if (e.generations[0] != generationOf(faces.regular) || e.generations[1] != generationOf(faces.bold))
        return false;
    // Sizes and the box are floats worked out from the text's corners each frame, so they waver
    // in their last bits as it moves: what counts is the whole pixel sizes they round to and the
    // breaks and truncation the box's size gives.
    const float unitScale = o.unitScale > 0 ? o.unitScale : 1.0f;
    if (e.measuredStyle.has_value() != o.measuredStyle.has_value()) return false;
    if (o.measuredStyle && (e.measuredStyle->bold != o.measuredStyle->bold ||
                            e.measuredSize != uiTextPixelSize(o.measuredStyle->size, unitScale)))
        return false;
    if (e.runs.size() != std::max<size_t>(t.runs.size(), 1)) return false;
    for (size_t i = 0; i < e.runs.size(); ++i) {
        const Run& a = e.runs[i];
        Run b = runOf(t, i, unitScale);
        if (a.text != b.text || a.bold != b.bold || a.italic != b.italic || a.pixels != b.pixels ||
            a.units != b.units)
            return false;
    }
    // The box is checked last, against the ranges of limits that the shape noted while its lines
    // were broken and truncated.
    return uiTextShapeHolds(e.shape, o);
}

// Run i of a text (the text itself when it has no runs) as its shape sees it.
UiTextCache::Run UiTextCache::runOf(const ui::DrawText& t, size_t i, float unitScale) {
    // The size is rounded twice, for the glyphs and for the line decisions: 28 pixels at 2 pixels
    // per unit gives 28 and 14.
    if (t.runs.empty())
        return {t.text, t.bold, t.italic, uiTextPixelSize(t.fontSize, 1),
                uiTextPixelSize(t.fontSize, unitScale)};
    const ui::DrawTextRun& run = t.runs[i];
    float size = run.fontSize > 0 ? run.fontSize : t.fontSize;
    return {run.text, run.bold, run.italic, uiTextPixelSize(size, 1), uiTextPixelSize(size, unitScale)};
}

// Writes each value that matches() compares; a new one has to be added in both places, or stale
// shapes would be kept or good ones remade.
void UiTextCache::reshape(Entry& e, const ui::DrawText& t, const UiTextOptions& o, UiTextFaces faces) {
    const float unitScale = o.unitScale > 0 ? o.unitScale : 1.0f;
    e.text = t.text;
    e.bold = t.bold, e.italic = t.italic;
    e.lineSpacing = o.lineSpacing;
    e.wrap = o.wrap, e.truncate = o.truncate;
    e.measuredStyle = o.measuredStyle;
    e.measuredSize = o.measuredStyle ? uiTextPixelSize(o.measuredStyle->size, unitScale) : 0;
    e.font = o.font, e.boldFont = o.boldFont;
    e.runs.clear();
    for (size_t i = 0; i < std::max<size_t>(t.runs.size(), 1); ++i) e.runs.push_back(runOf(t, i, unitScale));
    charsOf(t, e.chars, &e.runEnds);
    e.shape = shapeUiText(e.chars, o);
    // Read after shaping: a glyph cache that started over while shaping has its new generation.
    e.faces = std::move(faces);
    e.generations[0] = generationOf(e.faces.regular);
    e.generations[1] = generationOf(e.faces.bold);
    ++shapesMade_;
}

// The kept glyphs have no colour of their own: placeUiText() reads it from these characters, so a
// fade needs no new shape.
void UiTextCache::recolour(Entry& e, const ui::DrawText& t) {
    if (t.runs.empty()) {
        for (UiTextChar& c : e.chars) c.color = t.color;
        return;
    }
    size_t first = 0;
    for (size_t r = 0; r < t.runs.size(); ++r) {
        for (size_t i = first; i < e.runEnds[r]; ++i) e.chars[i].color = t.runs[r].color;
        first = e.runEnds[r];
    }
}

const UiTextLayoutResult& UiTextCache::layout(const ui::DrawText& t, const UiTextOptions& o) {
    if (!t.source) {
        charsOf(t, chars_);
        placeUiText(shapeUiText(chars_, o), o.box, o.alignment, chars_, placed_);
        ++shapesMade_;
        return placed_;
    }
    UiTextFaces faces = uiTextFacesOf(o);
    auto [it, added] = entries_.try_emplace(t.source);
    Entry& e = it->second;
    // Marked on reuse as well as on reshaping, otherwise the next sweep would drop a text that is
    // still drawn.
    e.used = true;
    if (added || !matches(e, t, o, faces))
        reshape(e, t, o, std::move(faces));
    else
        recolour(e, t);
    placeUiText(e.shape, o.box, o.alignment, e.chars, placed_);
    return placed_;
}

// Clears the mark on entries it keeps, so a text must be laid out again before the next sweep to
// survive it. The graphic pointers serve only as keys and are not dereferenced.
void UiTextCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            it = entries_.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
}

}  // namespace engine
