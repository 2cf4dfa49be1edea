/*
 * Sizes a text by running the real character layout without drawing it and keeping just the
 * resulting size.
 */
#include "engine/uirender/UiTextMeasurer.h"

#include <string>

#include "engine/uirender/UiFonts.h"
#include "engine/uirender/UiTextLayout.h"

namespace engine {

glm::vec2 UiTextMeasurer::measure(const ui::TextMeasureRequest& request) {
    if (request.text.empty() || request.fontSize <= 0) return {0.0f, 0.0f};
    UiFonts::Faces faces = UiFonts::find(request.font);
    UiTextOptions o;
    o.font = faces.regular;
    o.boldFont = faces.bold;
    // A maxWidth of zero or less means no wrapping.
    o.wrap = request.maxWidth > 0;
    o.box = {0, 0, request.maxWidth > 0 ? request.maxWidth : 0, 0};
    o.lineSpacing = request.lineSpacing;
    UiTextChar style;
    style.bold = request.bold;
    style.size = request.fontSize;
    std::vector<UiTextChar> chars;
    appendUiText(chars, request.text, style);
    // A missing regular face alone does not bring the estimate; both default fonts must be missing
    // too.
    if (!o.font && !Font::defaultFont(false) && !Font::defaultFont(true))
        return ui::TextMeasurer::estimate(request);
    return layoutUiText(chars, o).size;
}

}  // namespace engine
