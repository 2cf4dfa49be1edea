// [engine][render][text] UTF-8, rich-text tags and laying text out in a rectangle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Utf8.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

// These tests follow text from raw bytes to placed glyphs: decoding UTF-8, reading markup into
// styled characters, breaking those into lines, aligning the lines in a rectangle and fetching
// glyphs from font atlases. Tables of cases cover the decoder and the markup. The layout tests
// share a fixture that needs the default font, and they compare results with sizes taken from
// measureText instead of fixed pixel numbers. The last two tests load fonts directly, to check
// refused files and the limit on atlas pages.
TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // A broken sequence gives one U+FFFD as a whole, so the four bytes of the value past U+10FFFF
    // become one mark, while FF and FE, which can start nothing, give one each. A plain byte after
    // a cut sequence must survive: E6 95 x gives U+FFFD and then x. In a good sequence, C3 A9 is 3
    // << 6 plus 0x29, which is U+00E9.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE6\x95\xB0\xE5\xAD\x97", U"\u6570\u5B57"},
        {"\xF0\x9F\x92\xA3", U"\U0001F4A3"},
        {"\x80x", U"\uFFFDx"},            // stray continuation byte
        {"\xC0\xAF", U"\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // past U+10FFFF
        {"\xE6\x95", U"\uFFFD"},          // cut off at the end
        {"\xE6\x95x", U"\uFFFDx"},        // cut off before a plain byte
        {"\xFF\xFE", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
}

// Narrows each code point to one char, so it only suits ASCII text. The check on wide characters
// further down compares code points directly for that reason.
std::string flatten(const std::vector<StyledChar>& chars) {
    std::string s;
    for (const StyledChar& c : chars) s.push_back(static_cast<char>(c.codepoint));
    return s;
}

// The renderer reads the same markup as the interface: unknown tags and end tags that close
// nothing stay as written; <i> and <size> are read (and not drawn).
TEST(RichTextTest, TagsSetColourAndWeightAndUnknownOnesStay) {
    const Color base = colors::white, red = colors::red, green = colors::green;
    struct Case {
        std::string text;
        std::string shown;
        std::vector<Color> colours;  // per shown character
        std::vector<bool> bold;
    };
    // The nested colour row needs the parser to remember outer colours: closing green must bring
    // back red, not the base. Tags left as written count as shown characters, so "</b></color>x"
    // gives 4 + 8 + 1 = 13 entries.
    const Case cases[] = {
        {"a<b>b</b>c", "abc", {base, base, base}, {false, true, false}},
        {"<color=#ff0000>r</color>w", "rw", {red, base}, {false, false}},
        {"<color=#ff0000>r<color=#00ff00>g</color>r</color>",
         "rgr",
         {red, green, red},
         {false, false, false}},
        {"<color=\"#00ff00\">g", "g", {green}, {false}},  // quoted, and never closed
        {"</b></color>x", "</b></color>x", std::vector<Color>(13, base), std::vector<bool>(13, false)},
        {"<i>x</i>", "x", {base}, {false}},
        {"<size=30>x</size>", "x", {base}, {false}},
        {"<color=red>x", "x", {red}, {false}},
        {"<shadow>x", "<shadow>x", std::vector<Color>(9, base), std::vector<bool>(9, false)},
        {"a < b", "a < b", std::vector<Color>(5, base), std::vector<bool>(5, false)},
        {"<b", "<b", {base, base}, {false, false}},
    };
    for (const Case& c : cases) {
        auto chars = parseRichText(c.text, base, false, true);
        ASSERT_EQ(flatten(chars), c.shown);
        // Has to stop the test on a mismatch, because the loop below indexes the expected colours
        // by the parsed length. The bold list is indexed the same way, so a new row must give both
        // lists one entry per shown character.
        ASSERT_EQ(chars.size(), c.colours.size()) << c.text;
        for (size_t i = 0; i < chars.size(); ++i) {
            EXPECT_EQ(chars[i].color, c.colours[i]) << c.shown << " at " << i;
            EXPECT_EQ(chars[i].bold, c.bold[i]) << c.shown << " at " << i;
        }
    }
    EXPECT_EQ(flatten(parseRichText("<b>x</b>", base, false, false)), "<b>x</b>") << "rich text off";
    // Five bytes of text between and after the tags must become two characters, with the bold
    // state switching between code points and not inside one.
    auto wide = parseRichText("<b>\xc3\xa9</b>\xe4\xb8\x96", base, false, true);
    ASSERT_EQ(wide.size(), 2u) << "one styled character per code point";
    EXPECT_EQ(wide[0].codepoint, U'\u00E9');
    EXPECT_TRUE(wide[0].bold);
    EXPECT_EQ(wide[1].codepoint, U'\u4E16');
    EXPECT_FALSE(wide[1].bold);
    // The third argument is the weight the text starts with. Closing a tag returns to that weight,
    // not to plain.
    auto boldBase = parseRichText("<b>x</b>y", base, true, true);
    ASSERT_EQ(boldBase.size(), 2u);
    EXPECT_TRUE(boldBase[1].bold) << "a bold style stays bold after </b>";
}

class TextLayoutTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no layout test runs without
    // the font.
    void SetUp() override { ASSERT_TRUE(Font::defaultFont(false)) << "DejaVu Sans is needed"; }
    // A line holds no text of its own: it is the range from first to first + count in the result's
    // chars. The cast to char again limits this to ASCII.
    static std::string lineText(const TextLayoutResult& r, size_t line) {
        std::string s;
        for (size_t i = r.lines[line].first; i < r.lines[line].first + r.lines[line].count; ++i)
            s.push_back(static_cast<char>(r.chars[i].codepoint));
        return s;
    }
    TextStyle style(int size = 20) {
        TextStyle s;
        s.size = size;
        return s;
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndCutsLongWords) {
    TextStyle s = style();
    float word = measureText("collect", s).x;
    // One and a half times "collect" leaves room for that word but not for " the" behind it,
    // whatever the font's exact widths are.
    Rect box{0, 0, word * 1.5f, 400};
    TextLayoutResult r = layoutText("collect the gold nuggets", box, s);
    ASSERT_GE(r.lines.size(), 3u);
    EXPECT_EQ(lineText(r, 0), "collect") << "the space at the break is dropped";
    for (const TextLine& l : r.lines) EXPECT_LE(l.width, box.width + 0.01f);

    // There is no space to break at and the box is only as wide as "collect", so the layout has to
    // cut inside the word.
    TextLayoutResult cut = layoutText("abcdefghijklmnopqrstuvwxyz", {0, 0, word, 400}, s);
    ASSERT_GE(cut.lines.size(), 2u);
    size_t total = 0;
    for (const TextLine& l : cut.lines) {
        EXPECT_LE(l.width, word + 0.01f);
        // Each cut must take at least one letter, or the layout would make no progress through the
        // word.
        EXPECT_GT(l.count, 0u);
        total += l.count;
    }
    EXPECT_EQ(total, 26u) << "no letter lost at a cut";
}

TEST_F(TextLayoutTest, LineBreaksAndNoWrap) {
    TextStyle s = style();
    // At 1000 wide nothing wraps, so the four lines come from the newlines alone. The two in a row
    // leave an empty line with a count of 0.
    TextLayoutResult r = layoutText("one\ntwo\n\nfour", {0, 0, 1000, 400}, s);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(lineText(r, 1), "two");
    EXPECT_EQ(r.lines[2].count, 0u);
    // Baselines get smaller down the page because y points up, hence the earlier line minus the
    // later one. The empty third line must take the same step as a filled one.
    float step = r.lines[0].baseline - r.lines[1].baseline;
    EXPECT_GT(step, 0);
    EXPECT_FLOAT_EQ(r.lines[2].baseline - r.lines[3].baseline, step);
    s.wrap = false;
    EXPECT_EQ(layoutText("a long line of words", {0, 0, 30, 400}, s).lines.size(), 1u);
}

TEST_F(TextLayoutTest, HorizontalAndVerticalAlignment) {
    TextStyle s = style();
    const Rect box{100, 200, 300, 100};
    struct Case {
        TextAlign h;
        TextVerticalAlign v;
    };
    float width = measureText("Gold", s).x;
    // Three pairs use each horizontal and each vertical setting once. The two axes are checked
    // separately below, so the other pairings are not tried.
    for (Case c :
         {Case{TextAlign::Left, TextVerticalAlign::Top}, Case{TextAlign::Center, TextVerticalAlign::Middle},
          Case{TextAlign::Right, TextVerticalAlign::Bottom}}) {
        s.align = c.h;
        s.verticalAlign = c.v;
        TextLayoutResult r = layoutText("Gold", box, s);
        ASSERT_EQ(r.lines.size(), 1u);
        float left = r.lines[0].left;
        float expectedLeft = c.h == TextAlign::Left     ? box.x
                             : c.h == TextAlign::Center ? box.center().x - width / 2
                                                        : box.xMax() - width;
        EXPECT_NEAR(left, expectedLeft, 1.0f);
        // The text block's top is the first baseline plus the ascent, and its bottom lies one text
        // height lower. With this box, which spans y 200 to 300, the block's middle should be at
        // 300 - h/2, 250 or 200 + h/2.
        float top = r.lines[0].baseline + Font::defaultFont()->ascent(s.size);
        float bottom = top - r.size.y;
        float expectedMid = c.v == TextVerticalAlign::Top      ? box.yMax() - r.size.y / 2
                            : c.v == TextVerticalAlign::Bottom ? box.y + r.size.y / 2
                                                               : box.center().y;
        EXPECT_NEAR((top + bottom) / 2, expectedMid, 1.0f);
        for (const PlacedGlyph& g : r.glyphs) {
            // Glyph pictures can reach slightly past their pen positions, so two pixels of
            // overhang are allowed on either side.
            EXPECT_GE(g.quad.x, box.x - 2);
            EXPECT_LE(g.quad.xMax(), box.xMax() + 2);
        }
    }
}

TEST_F(TextLayoutTest, BoldUsesTheBoldFaceAndColoursReachTheGlyphs) {
    TextStyle s = style(30);
    TextLayoutResult r = layoutText("a<b>a</b><color=#ff0000>a</color>", {0, 0, 500, 100}, s);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_NE(r.glyphs[0].texture, r.glyphs[1].texture) << "bold glyphs live in the bold atlas";
    // Colour travels with the placed glyph and not with the atlas, so the red letter uses the same
    // texture as the plain one.
    EXPECT_EQ(r.glyphs[0].texture, r.glyphs[2].texture);
    EXPECT_EQ(r.glyphs[2].color, colors::red);
    EXPECT_GE(r.glyphs[1].quad.width, r.glyphs[0].quad.width);
    EXPECT_GT(measureText("<b>wide</b>", s).x, measureText("wide", s).x);
}

TEST_F(TextLayoutTest, SpacesAndUnknownCharactersKeepTheirPlace) {
    TextStyle s = style();
    TextLayoutResult r = layoutText("a b", {0, 0, 500, 100}, s);
    EXPECT_EQ(r.glyphs.size(), 2u) << "a space has no pixels";
    // The space shows up only as distance: the second quad must start more than two pixels after
    // the first one ends.
    EXPECT_GT(r.glyphs[1].quad.x - r.glyphs[0].quad.xMax(), 2.0f);
    // DejaVu has no CJK: the missing-glyph box still takes room and draws.
    TextLayoutResult cjk = layoutText("\xE6\x95\xB0", {0, 0, 500, 100}, s);
    EXPECT_EQ(cjk.glyphs.size(), 1u);
    EXPECT_GT(cjk.size.x, 0);
    EXPECT_EQ(layoutText("", {0, 0, 10, 10}, s).glyphs.size(), 0u);
}

TEST(FontTest, RejectsFilesThatAreNoFonts) {
    std::string error;
    // Three bytes fail the length check, while the 64 bytes of the next case pass it and are
    // refused for their content. Both return nothing and put the reason in error.
    EXPECT_FALSE(Font::fromMemory({1, 2, 3}, "tiny", error));
    EXPECT_NE(error.find("too short"), std::string::npos);
    EXPECT_FALSE(Font::fromMemory(std::vector<std::uint8_t>(64, 0x41), "junk", error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    EXPECT_FALSE(Font::fromFile("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // Files are mapped; an empty one (nothing to map) and a mapped non-font are refused alike.
    const auto dir = std::filesystem::temp_directory_path();
    struct Case {
        const char* file;
        std::string bytes;
        const char* message;
    };
    for (const Case& c : {Case{"bf_font_empty.ttf", "", "too short"},
                          Case{"bf_font_junk.ttf", std::string(64, 'A'), "not a TrueType font"}}) {
        const auto path = dir / c.file;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before fromFile opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // Without this, a message left by an earlier failure could satisfy the search below.
        error.clear();
        EXPECT_FALSE(Font::fromFile(path.string(), error)) << c.file;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
        std::filesystem::remove(path);
    }
}

TEST(FontTest, GlyphsOfManySizesShareAtlasPagesUntilFull) {
    std::string error;
    auto font = Font::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    ASSERT_TRUE(font) << error;
    // Glyphs are kept here as copies, so a.uv can still be compared after further glyph calls.
    Glyph a = font->glyph(U'A', 20);
    Glyph again = font->glyph(U'A', 20);
    EXPECT_EQ(a.uv, again.uv);
    // The size is part of what identifies a cached glyph: the same letter at 40 gets its own
    // place, yet still on the first page.
    EXPECT_NE(font->glyph(U'A', 40).uv, a.uv);
    EXPECT_EQ(font->pages().size(), 1u);
    // Large glyphs in many sizes overflow the pages; the cache starts over instead of growing.
    for (int size = 100; size < 500; size += 2) font->glyph(U'W', size);
    EXPECT_LE(font->pages().size(), static_cast<size_t>(Font::kMaxPages));
    // A generation above zero shows that the 200 sizes from 100 to 498 did force a restart and did
    // not simply fit.
    EXPECT_GT(font->generation(), 0u);
}

}  // namespace
