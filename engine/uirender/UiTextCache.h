#pragma once
// The shapes of the texts one canvas draws, kept from frame to frame (see UiTextLayout.h). A text
// is shaped again only when something its lines and glyphs depend on changed: its text and runs
// (weight, slant, size), font, font size, line spacing, wrapping and truncation, the size of its
// rectangle, its pixels per unit, or the fonts' glyph pages starting over. A move or a fade only
// places and tints the kept shape, which lands exactly where a fresh layout would.
//
// Texts are told apart by the graphic that listed them; texts without one are not kept. A text not
// drawn between two sweeps is forgotten at the second, with its hold on the glyph pages.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/uirender/UiTextLayout.h"

namespace engine {

class UiTextCache {
  public:
    // `text` laid out with `options`, from its kept shape when that is still good. The result
    // holds until the next call.
    const UiTextLayoutResult& layout(const ui::DrawText& text, const UiTextOptions& options);
    // Forgets the texts not laid out since the last sweep.
    void sweep();

    size_t size() const { return entries_.size(); }
    // False when a kept shape's glyph pages started over since it was made (its glyphs' places
    // on the pages are gone).
    bool shapesCurrent() const;
    // How many times a text was shaped (laid out afresh) since the cache was made.
    size_t shapesMade() const { return shapesMade_; }

    // The characters of a listed text, run by run, in their colours; `runEnds`, when given, gets
    // where each run's characters end.
    static void charsOf(const ui::DrawText& text, std::vector<UiTextChar>& out,
                        std::vector<size_t>* runEnds = nullptr);

  private:
    struct Run {
        std::string text;
        bool bold = false, italic = false;
        int pixels = 0, units = 0;  // whole pixel sizes at one pixel to the unit and at the text's
    };
    struct Entry {
        // what the shape was made from
        std::string text;
        std::vector<Run> runs;  // the text as one run when it has none
        bool bold = false, italic = false;
        float lineSpacing = 1;
        bool wrap = false, truncate = false;
        std::optional<UiTextChar> measuredStyle;
        int measuredSize = 0;
        std::shared_ptr<Font> font, boldFont;
        UiTextFaces faces;
        std::uint64_t generations[2] = {0, 0};
        // the shape, and the characters' colours to place it with
        std::vector<UiTextChar> chars;
        std::vector<size_t> runEnds;  // one past each run's last character
        UiTextShape shape;
        bool used = false;
    };

    static Run runOf(const ui::DrawText& text, size_t i, float unitScale);
    static bool matches(const Entry& e, const ui::DrawText& text, const UiTextOptions& options,
                        const UiTextFaces& faces);
    void reshape(Entry& e, const ui::DrawText& text, const UiTextOptions& options, UiTextFaces faces);
    static void recolour(Entry& e, const ui::DrawText& text);

    std::unordered_map<const ui::Graphic*, Entry> entries_;
    UiTextLayoutResult placed_;
    std::vector<UiTextChar> chars_;  // for texts without a graphic
    size_t shapesMade_ = 0;
};

}  // namespace engine
