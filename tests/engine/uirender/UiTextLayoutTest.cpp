// [engine][uirender][text] Laying interface text out: line breaks, truncation, alignment, runs of
// different sizes, weights and slants, and decisions taken in toolkit units.

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/uirender/UiTextLayout.h"

namespace {

using namespace engine;

std::vector<UiTextChar> chars(std::string_view text, float size = 20, bool bold = false, bool italic = false,
                              Color colour = colors::white) {
    std::vector<UiTextChar> out;
    appendUiText(out, text, {0, colour, bold, italic, size});
    return out;
}

UiTextOptions boxed(Rect box, ui::TextAnchor alignment = ui::TextAnchor::UpperLeft) {
    UiTextOptions o;
    o.box = box;
    o.alignment = alignment;
    return o;
}

// Glyph rows from the top: the number of distinct glyph bottoms' baselines is hard to see, so
// count groups of glyphs whose spans do not overlap vertically.
int rows(const UiTextLayoutResult& r) {
    std::vector<std::pair<float, float>> spans;
    for (const UiGlyphQuad& g : r.glyphs) spans.emplace_back(g.corners[0].y, g.corners[1].y);
    std::sort(spans.begin(), spans.end(), [](auto a, auto b) { return a.second > b.second; });
    int n = 0;
    float lowest = 1e9f;
    for (auto [lo, hi] : spans) {
        if (hi < lowest) ++n;
        lowest = std::min(lowest, lo);
    }
    return n;
}

float width(std::string_view text, float size = 20) {
    return layoutUiText(chars(text, size), {}).size.x;
}

TEST(UiTextLayoutTest, LinesBreakAtSpacesThatFitAndCutLongWords) {
    const float word = width("word");
    struct Case {
        std::string text;
        float boxWidth;
        size_t lines;
    };
    const Case cases[] = {
        {"word word word", 0, 1},                        // no width: no wrapping
        {"word word word", width("word word word"), 1},  // exactly fits
        {"word word word", width("word word") + 1, 2},
        {"word word word", word + 1, 3},
        {"word   word", word + 1, 2},   // spaces at the break vanish
        {"wordwordword", word + 1, 3},  // too long: cut where it overflows
        {"a\nb\n\nc", 0, 4},            // breaks, an empty line kept
        {"a\n", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @ " + std::to_string(c.boxWidth));
        UiTextLayoutResult r = layoutUiText(chars(c.text), boxed({0, 0, c.boxWidth, 500}));
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.shownLines, c.lines);
        if (c.boxWidth > 0) {
            EXPECT_LE(r.size.x, c.boxWidth);
        }
    }
    // Trailing spaces do not count in a line's width.
    EXPECT_EQ(width("word   "), word);
    EXPECT_EQ(width(""), 0);
}

TEST(UiTextLayoutTest, TruncationDropsLinesBelowTheBoxButKeepsTheFirst) {
    const float one = layoutUiText(chars("a"), {}).size.y;
    const float two = layoutUiText(chars("a\nb"), {}).size.y;
    const float three = layoutUiText(chars("a\nb\nc"), {}).size.y;
    ASSERT_GT(two, one);
    struct Case {
        float boxHeight;
        bool truncate;
        size_t shown;
    };
    const Case cases[] = {
        {three, true, 3}, {three - 1, true, 2}, {two, true, 2},
        {one, true, 1},   {1, true, 1},  // too short for any line: the first still shows
        {1, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxHeight);
        UiTextOptions o = boxed({0, 0, 100, c.boxHeight});
        o.truncate = c.truncate;
        UiTextLayoutResult r = layoutUiText(chars("a\nb\nc"), o);
        EXPECT_EQ(r.lines, 3u);
        EXPECT_EQ(r.shownLines, c.shown);
        EXPECT_EQ(rows(r), static_cast<int>(c.shown));
        EXPECT_FLOAT_EQ(r.size.y, c.shown == 3 ? three : c.shown == 2 ? two : one);
    }
}

TEST(UiTextLayoutTest, AlignmentPlacesLinesInTheBox) {
    const Rect box{100, 200, 300, 150};
    struct Case {
        ui::TextAnchor anchor;
        float expectLeft, expectTop;  // of the text block, from the box
    };
    UiTextLayoutResult plain = layoutUiText(chars("Mid"), boxed(box));
    const float w = plain.size.x, h = plain.size.y;
    const Case cases[] = {
        {ui::TextAnchor::UpperLeft, 100, 350},
        {ui::TextAnchor::MiddleCenter, 100 + (300 - w) / 2, 350 - (150 - h) / 2},
        {ui::TextAnchor::LowerRight, 400 - w, 200 + h},
        {ui::TextAnchor::UpperRight, 400 - w, 350},
        {ui::TextAnchor::LowerLeft, 100, 200 + h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        UiTextLayoutResult r = layoutUiText(chars("Mid"), boxed(box, c.anchor));
        ASSERT_FALSE(r.glyphs.empty());
        float left = r.glyphs.front().corners[0].x, top = -1e9f;
        for (const UiGlyphQuad& g : r.glyphs) top = std::max(top, g.corners[1].y);
        // Glyph ink sits a little inside the block: its side bearing and the ascent above capitals.
        EXPECT_NEAR(left, c.expectLeft, 3);
        EXPECT_LE(top, c.expectTop + 1);
        EXPECT_GT(top, c.expectTop - 0.35f * 20);
    }
}

TEST(UiTextLayoutTest, RunsKeepTheirColourSizeWeightAndSlant) {
    std::vector<UiTextChar> text = chars("ab", 20);
    std::vector<UiTextChar> big = chars("AB", 40, true, false, colors::red);
    text.insert(text.end(), big.begin(), big.end());
    std::vector<UiTextChar> slanted = chars("I", 20, false, true, colors::green);
    text.insert(text.end(), slanted.begin(), slanted.end());
    UiTextLayoutResult r = layoutUiText(text, boxed({0, 0, 500, 100}));
    ASSERT_EQ(r.glyphs.size(), 5u);
    EXPECT_EQ(r.glyphs[0].color, colors::white);
    EXPECT_EQ(r.glyphs[2].color, colors::red);
    EXPECT_EQ(r.glyphs[4].color, colors::green);
    float smallHeight = r.glyphs[1].corners[1].y - r.glyphs[1].corners[0].y;  // "b"
    float bigHeight = r.glyphs[3].corners[1].y - r.glyphs[3].corners[0].y;    // "B"
    EXPECT_GT(bigHeight, 1.6f * smallHeight);
    EXPECT_NE(r.glyphs[0].texture, nullptr);
    // The bold face comes from another font, so its glyphs are on other pages.
    EXPECT_NE(r.glyphs[2].texture, r.glyphs[0].texture);
    const UiGlyphQuad& i = r.glyphs[4];
    EXPECT_GT(i.corners[1].x, i.corners[0].x);  // the top leans right
    EXPECT_EQ(r.glyphs[1].corners[1].x, r.glyphs[1].corners[0].x);
    // All on one baseline: the big letters sit on it too.
    EXPECT_NEAR(r.glyphs[3].corners[0].y, r.glyphs[1].corners[0].y, 1);
}

TEST(UiTextLayoutTest, ABigRunMakesItsLineTaller) {
    auto twoLines = [](float secondSize) {
        std::vector<UiTextChar> t = chars("top\n", 20);
        std::vector<UiTextChar> second = chars("low", secondSize);
        t.insert(t.end(), second.begin(), second.end());
        return layoutUiText(t, boxed({0, 0, 500, 300}));
    };
    UiTextLayoutResult same = twoLines(20), big = twoLines(40);
    EXPECT_GT(big.size.y, same.size.y + 15);
    // The first line keeps its place; the big one starts lower.
    EXPECT_EQ(big.glyphs[0].corners[0].y, same.glyphs[0].corners[0].y);
    EXPECT_LT(big.glyphs[3].corners[0].y, same.glyphs[3].corners[0].y - 15);
}

// The same text in a box k times larger at k times the size, k pixels per unit, breaks and
// truncates exactly as it does at one pixel per unit, whatever whole sizes the glyphs round to.
TEST(UiTextLayoutTest, DecisionsFollowTheUnitsAtAnyScale) {
    const std::string text = "one two three four five six seven eight";
    UiTextOptions base = boxed({0, 0, 0, 0});
    base.truncate = true;
    UiTextLayoutResult all = layoutUiText(chars(text, 14), boxed({0, 0, 95, 0}));
    base.box = {0, 0, 95, all.size.y};
    UiTextLayoutResult atOne = layoutUiText(chars(text, 14), base);
    ASSERT_GE(atOne.lines, 3u);
    ASSERT_EQ(atOne.shownLines, atOne.lines);
    for (float k : {1.04f, 1.33f, 1.5f, 2.2f, 0.7f}) {
        SCOPED_TRACE(k);
        UiTextOptions o = base;
        o.box = {0, 0, base.box.width * k, base.box.height * k};
        o.unitScale = k;
        UiTextLayoutResult r = layoutUiText(chars(text, 14 * k), o);
        EXPECT_EQ(r.lines, atOne.lines);
        EXPECT_EQ(r.shownLines, atOne.shownLines);
        EXPECT_EQ(r.glyphs.size(), atOne.glyphs.size());
    }
}

TEST(UiTextLayoutTest, TabsShowAsSpacesAndCarriageReturnsVanish) {
    EXPECT_EQ(layoutUiText(chars("a\tb"), {}).size, layoutUiText(chars("a b"), {}).size);
    UiTextLayoutResult crlf = layoutUiText(chars("a\r\nb"), {});
    EXPECT_EQ(crlf.lines, 2u);
    EXPECT_EQ(crlf.glyphs.size(), 2u);
}

}  // namespace

namespace {

// Plain text in one style comes out glyph for glyph where the renderer's own layout puts it.
TEST(UiTextLayoutTest, PlainTextMatchesTheRenderersLayout) {
    struct Case {
        std::string text;
        Rect box;
        ui::TextAnchor anchor;
        TextAlign align;
        TextVerticalAlign vertical;
        bool bold;
    };
    const Case cases[] = {
        {"Hello, World",
         {10, 20, 300, 80},
         ui::TextAnchor::UpperLeft,
         TextAlign::Left,
         TextVerticalAlign::Top,
         false},
        {"AVA To.",
         {0, 0, 250, 120},
         ui::TextAnchor::MiddleCenter,
         TextAlign::Center,
         TextVerticalAlign::Middle,
         true},
        {"two\nlines here",
         {5, 5, 200, 200},
         ui::TextAnchor::LowerRight,
         TextAlign::Right,
         TextVerticalAlign::Bottom,
         false},
        {"a text long enough to wrap in its box",
         {0, 0, 120, 300},
         ui::TextAnchor::UpperCenter,
         TextAlign::Center,
         TextVerticalAlign::Top,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.size = 22;
        style.align = c.align;
        style.verticalAlign = c.vertical;
        style.bold = c.bold;
        style.richText = false;
        TextLayoutResult theirs = layoutText(c.text, c.box, style);
        UiTextLayoutResult ours = layoutUiText(chars(c.text, 22, c.bold), boxed(c.box, c.anchor));
        ASSERT_EQ(ours.glyphs.size(), theirs.glyphs.size());
        for (size_t i = 0; i < ours.glyphs.size(); ++i) {
            const Rect& q = theirs.glyphs[i].quad;
            EXPECT_EQ(ours.glyphs[i].corners[0], glm::vec2(q.x, q.y)) << i;
            EXPECT_EQ(ours.glyphs[i].corners[2], glm::vec2(q.xMax(), q.yMax())) << i;
            EXPECT_EQ(ours.glyphs[i].texture, theirs.glyphs[i].texture);
        }
        EXPECT_EQ(ours.size, theirs.size);
    }
}

}  // namespace
