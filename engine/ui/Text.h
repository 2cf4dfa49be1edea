#pragma once
// A text drawn in the rectangle: font size (canvas units), alignment, colour, line spacing, how
// it overflows the rectangle, and rich-text tags (see engine/core/RichText.h). The renderer lays the glyphs
// out; the toolkit lists the text with its rectangle and settings, and estimates its preferred
// size with the TextMeasurer.

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/TextSettings.h"

namespace engine::ui {

class Text : public ComponentBase<Text, Graphic>, public ILayoutElement {
  public:
    const std::string& text() const { return text_; }
    // A content-size fitter on the same object resizes the rectangle at once.
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    const std::string& font() const { return font_; }
    void setFont(std::string font) { font_ = std::move(font); }
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on) { richText_ = on; }

    // An outline around the glyphs, `width` canvas units wide, drawn under the text.
    const std::optional<TextOutline>& outline() const { return outline_; }
    void setOutline(std::optional<TextOutline> outline) { outline_ = outline; }

    // The text as shown: tags removed when rich text is on.
    std::string shownText() const;
    // Width without wrapping; height when wrapped at the current width (unless it overflows).
    float preferredWidth() const override;
    float preferredHeight() const override;

    void populate(DrawList& out, const DrawContext& ctx) const override;

  private:
    TextMeasureRequest measureRequest(const std::string& shown) const;
    void refit();

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool richText_ = true;
    std::optional<TextOutline> outline_;
};

}  // namespace engine::ui
