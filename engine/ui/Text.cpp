/*
 * Turns a string and its settings into one draw command, and estimates the size it would like to
 * have. Measuring works in canvas units on the text without tags, while populate scales to pixels
 * and hands over the tagged text split into styled runs. Changing the text or font size also lets
 * a size fitter on the object run.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/RichText.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

void Text::setText(std::string text) {
    // Setting the same text again costs no new fit.
    if (text == text_) return;
    text_ = std::move(text);
    refit();
}

void Text::setFontSize(int size) {
    fontSize_ = std::max(0, size);
    refit();
}

void Text::refit() {
    if (auto* fitter = getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->apply();
}

std::string Text::shownText() const {
    return richText_ ? RichText::strip(text_) : text_;
}

// The request views `shown`, which the caller keeps alive while measuring.
TextMeasureRequest Text::measureRequest(const std::string& shown) const {
    TextMeasureRequest r;
    r.text = shown;
    r.font = font_;
    r.fontSize = static_cast<float>(fontSize_);
    r.lineSpacing = lineSpacing_;
    r.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    return r;
}

float Text::preferredWidth() const {
    std::string shown = shownText();
    // No maximum width is set in the request, so the text is measured unwrapped.
    return TextMeasurer::measure(measureRequest(shown)).x;
}

float Text::preferredHeight() const {
    std::string shown = shownText();
    TextMeasureRequest r = measureRequest(shown);
    RectTransform* rt = rectTransform();
    // The height depends on the current width, so the width has to be settled first. The floor of
    // 1 keeps a collapsed rectangle from giving a zero or negative limit.
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap && rt) r.maxWidth = std::max(rt->rect().width, 1.0f);
    return TextMeasurer::measure(r).y;
}

void Text::populate(DrawList& out, const DrawContext& ctx) const {
    if (text_.empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    DrawText t;
    t.text = text_;
    t.font = font_;
    // Pixels per canvas unit along the text's up axis, so the glyphs scale with the canvas.
    glm::vec3 up = glm::vec3(ctx.space * glm::vec4(rt->transformVector(glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f));
    // The w of 0 above removes translation and leaves only scale and rotation. At 2 pixels per
    // unit, a font size of 14 becomes 28.
    float pixelsPerUnit = glm::length(glm::vec2(up));
    t.fontSize = static_cast<float>(fontSize_) * pixelsPerUnit;
    t.lineSpacing = lineSpacing_;
    t.alignment = alignment_;
    t.horizontalOverflow = horizontalOverflow_;
    t.verticalOverflow = verticalOverflow_;
    t.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    t.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    t.corners = drawCorners(ctx);
    // Starts inside out so that the first corner replaces both; the result is the upright box
    // around corners that may be rotated.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (auto c : t.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    t.rect = Rect::fromMinMax(lo, hi);
    t.color = ctx.color;
    t.material = material();
    t.clip = ctx.clip;
    if (outline_) {
        // A copy, so the stored outline stays in canvas units and is not scaled again on the next
        // draw.
        TextOutline o = *outline_;
        o.width *= pixelsPerUnit;
        o.color.a *= ctx.color.a;
        t.outline = o;
    }
    t.source = this;
    std::vector<RichTextRun> runs;
    // Without rich text the whole string is a single run with no overrides, so tags stay visible
    // as typed.
    if (richText_)
        runs = RichText::parse(text_);
    else
        runs.push_back({text_, std::nullopt, false, false, std::nullopt});
    for (RichTextRun& r : runs) {
        DrawTextRun run;
        run.text = std::move(r.text);
        // A tag can add bold or italic but not take away what the text's own style sets.
        run.bold = t.bold || r.bold;
        run.italic = t.italic || r.italic;
        // Tag sizes are in canvas units too: 20 at 2 pixels per unit draws at 40.
        run.fontSize = r.size ? *r.size * pixelsPerUnit : t.fontSize;
        // A tag's colour replaces the text colour; the fades of groups and tints still apply.
        run.color = ctx.color;
        // A tag alpha of 0.5 under a fade of 0.5 gives 0.25.
        if (r.color) run.color = Color(glm::vec3(*r.color), r.color->a * ctx.color.a);
        t.runs.push_back(std::move(run));
    }
    out.commands.emplace_back(std::move(t));
}

}  // namespace engine::ui
