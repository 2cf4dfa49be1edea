/*
 * Covers rich text parsing, the estimated size of a text, and the fitter that sizes a rectangle
 * from it. Parsing cuts a text into styled runs, and the text without its tags is what gets
 * measured for layout. Measuring goes through TextMeasurer, whose function can be replaced for the
 * whole program, so the fixture puts the default back after each test. The last test feeds
 * pseudo-random bytes to the parsers and the estimate and checks rules that must hold for any
 * input.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/RichText.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

namespace {

using namespace uitest;

// The input, the text of the runs it is cut into, and what remains once the recognised tags are
// removed.
struct RunCase {
    const char* text;
    std::vector<std::string> runs;
    const char* shown;
};

TEST(RichText, SplitsIntoRunsAndLeavesUnknownTagsAlone) {
    // A tag that is unknown, has a bad value or closes nothing stays in the text as typed, while
    // an unclosed one applies to the end. Neighbouring tags leave no empty run between them, and
    // an empty text has no runs at all.
    const RunCase cases[] = {
        {"plain", {"plain"}, "plain"},
        {"a<b>b</b>c", {"a", "b", "c"}, "abc"},
        {"<color=red>x</color><size=20>y</size>", {"x", "y"}, "xy"},
        {"<b><i>both</i></b>", {"both"}, "both"},
        {"1 < 2 > 0", {"1 < 2 > 0"}, "1 < 2 > 0"},
        {"<u>under</u>", {"<u>under</u>"}, "<u>under</u>"},
        {"stray</b>end", {"stray</b>end"}, "stray</b>end"},
        {"<color=#zzzzzz>x</color>", {"<color=#zzzzzz>x</color>"}, "<color=#zzzzzz>x</color>"},
        {"<size=-3>x</size>", {"<size=-3>x</size>"}, "<size=-3>x</size>"},
        {"<b>open to the end", {"open to the end"}, "open to the end"},
        {"<", {"<"}, "<"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        for (auto& r : RichText::parse(c.text)) got.push_back(r.text);
        EXPECT_EQ(got, c.runs);
        EXPECT_EQ(RichText::strip(c.text), c.shown);
    }
}

TEST(RichText, RunsCarryTheirStyle) {
    // Inner runs inherit from the tags around them, so C is bold and coloured as well as sized; D
    // comes after the closing tags and has none of that.
    auto runs = RichText::parse("<b>A<color=#00ff0080>B<size=40>C</size></color></b><i>D</i>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_TRUE(runs[1].bold);
    ASSERT_TRUE(runs[1].color.has_value());
    // The last two hex digits are the alpha: 80 is 128 out of 255.
    EXPECT_NEAR(runs[1].color->a, 128.0f / 255, 1e-5f);
    EXPECT_EQ(runs[2].size, 40.0f);
    EXPECT_TRUE(runs[2].color.has_value());
    EXPECT_FALSE(runs[3].bold);
    EXPECT_TRUE(runs[3].italic);
}

TEST(TextMeasure, EstimateWrapsAtWordsAndBreaksLongWords) {
    TextMeasureRequest r;
    r.fontSize = 20;
    r.text = "abcd";
    // A narrow character counts as 0.55 of the font size, so 11 each at size 20, and a line is
    // 1.15 × 20 = 23 high.
    EXPECT_NEAR(TextMeasurer::estimate(r).x, 4 * 0.55f * 20, 1e-3f);
    EXPECT_NEAR(TextMeasurer::estimate(r).y, 20 * 1.15f, 1e-3f);
    // The final line break opens a third, empty line, which counts towards the height.
    r.text = "ab\ncd\n";
    EXPECT_NEAR(TextMeasurer::estimate(r).y, 3 * 20 * 1.15f, 1e-3f);

    r.text = "aaaa bbbb";  // each word 44 wide, the space 6
    // 44 + 6 + 44 = 94 does not fit into 60, so the second word wraps. The space at the break adds
    // nothing to the width, which stays 44.
    r.maxWidth = 60;
    glm::vec2 wrapped = TextMeasurer::estimate(r);
    EXPECT_NEAR(wrapped.y, 2 * 23, 1e-3f);
    EXPECT_NEAR(wrapped.x, 44, 1e-3f);

    r.text = "aaaaaaaaaa";  // 110 wide, no place to break
    // Four letters take 44 and a fifth would make 55, so the word splits into 4, 4 and 2.
    r.maxWidth = 50;
    EXPECT_NEAR(TextMeasurer::estimate(r).y, 3 * 23, 1e-3f);

    r.text = "\xe9\x87\x91\xe5\xb8\x81";  // two wide characters
    // Zero means no wrapping. The six bytes are two UTF-8 characters, each as wide as the font
    // size, giving 2 × 20 = 40.
    r.maxWidth = 0;
    EXPECT_NEAR(TextMeasurer::estimate(r).x, 40, 1e-3f);
    r.text = "\xe9\x87";  // cut short: still measured, never read past the end
    EXPECT_GT(TextMeasurer::estimate(r).x, 0);
}

class TextTest : public UiTest {
  protected:
    void TearDown() override {
        // The measuring function is shared by the whole program, and the one plugged in below
        // refers to a local variable that is gone by now. It is cleared before the base tears down
        // the scene, so nothing can call it any more.
        TextMeasurer::setFunction({});
        UiTest::TearDown();
    }
};

TEST_F(TextTest, FitterSizesTheRectangleToTheText) {
    RectTransform* rt = box("Label", {200, 200}, {10, 10});
    Text* t = rt->gameObject()->addComponent<Text>();
    t->setFontSize(20);
    auto* fitter = rt->gameObject()->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    // The checks follow without a frame in between, so a change of text has to be visible in the
    // size at once.
    t->setText("abcd");
    EXPECT_NEAR(rt->rect().width, 44, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 23, 1e-3f);
    t->setText("<b>ab</b>");  // tags take no room
    EXPECT_NEAR(rt->rect().width, 22, 1e-3f);
}

TEST_F(TextTest, FitterWrapsHeightAtAFixedWidth) {
    RectTransform* rt = box("Label", {200, 200}, {60, 10});
    Text* t = rt->gameObject()->addComponent<Text>();
    t->setFontSize(20);
    auto* fitter = rt->gameObject()->addComponent<ContentSizeFitter>();
    // The width is left unfitted, so it stays 60 and acts as the wrapping limit: two lines of 23
    // make 46.
    fitter->verticalFit = FitMode::PreferredSize;
    t->setText("aaaa bbbb");
    EXPECT_EQ(rt->rect().width, 60);
    EXPECT_NEAR(rt->rect().height, 46, 1e-3f);
    t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    frames(1);  // the layout pass refits
    EXPECT_NEAR(rt->rect().height, 23, 1e-3f);
}

TEST_F(TextTest, RendererCanPlugInRealMetrics) {
    std::string seen;
    TextMeasurer::setFunction([&](const TextMeasureRequest& r) {
        seen = std::string(r.text);
        return glm::vec2(r.fontSize * 10, r.fontSize * 2);
    });
    RectTransform* rt = box("Label", {200, 200}, {10, 10});
    Text* t = rt->gameObject()->addComponent<Text>();
    auto* fitter = rt->gameObject()->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    t->setText("<color=red>hi</color>");
    // The plugged-in function gets the text with its tags already removed.
    EXPECT_EQ(seen, "hi");
    // Ten times the font size; none was set here, so this also pins the default size at 14.
    EXPECT_EQ(rt->rect().width, 140);
    t->setSupportRichText(false);
    EXPECT_EQ(t->shownText(), "<color=red>hi</color>");
}

TEST_F(TextTest, ImagePreferredSizeForTheFitter) {
    RectTransform* rt = box("Icon", {200, 200}, {10, 10});
    Image* img = rt->gameObject()->addComponent<Image>();
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, 48, 24};
    img->setSprite(s);
    auto* fitter = rt->gameObject()->addComponent<ContentSizeFitter>();
    // The width alone is fitted, to the sprite's 48; the height keeps the 10 it was made with.
    fitter->horizontalFit = FitMode::PreferredSize;
    frames(1);
    EXPECT_EQ(rt->rect().size(), glm::vec2(48, 10));
    fitter->verticalFit = FitMode::MinSize;  // images have no minimum
    frames(1);
    EXPECT_EQ(rt->rect().size(), glm::vec2(48, 0));
}

}  // namespace

namespace {

// Texts come from language files and player-facing data: any bytes must parse without harm.
TEST(RichText, ArbitraryBytesKeepTheInvariants) {
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // Unsigned overflow wraps, as intended in this kind of generator. The top eight bits are
        // used because the low ones repeat after short periods.
        return seed >> 24;
    };
    // Made from the characters of the known tags, so that real and nearly real tags turn up often,
    // plus some bytes of a multi-byte character.
    const std::string alphabet = "<>/=#bisizecolr0123456789abcdef \n\xe9\x87\x91";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        size_t len = next() % 40;
        // About one byte in four is arbitrary, including zero bytes and broken UTF-8; the others
        // come from the alphabet.
        for (size_t i = 0; i < len; ++i)
            text += (next() % 4 == 0) ? static_cast<char>(next()) : alphabet[next() % alphabet.size()];
        SCOPED_TRACE(text);
        auto runs = RichText::parse(text);
        std::string joined;
        for (auto& r : runs) {
            EXPECT_FALSE(r.text.empty());
            joined += r.text;
        }
        EXPECT_EQ(joined, RichText::strip(text));
        // Parsing may remove characters but never adds any, and without a < there is no tag to
        // remove.
        EXPECT_LE(joined.size(), text.size());
        if (text.find('<') == std::string::npos) {
            EXPECT_EQ(joined, text);
        }
        engine::ui::TextMeasureRequest req;
        req.text = text;
        req.fontSize = 10;
        // From 0 to 49, so both unlimited and very narrow lines occur, some narrower than a single
        // character.
        req.maxWidth = static_cast<float>(next() % 50);
        glm::vec2 size = engine::ui::TextMeasurer::estimate(req);
        // The exact size is unknown for random text, but it can't be negative, and a NaN would
        // fail here too. The two screen parsers that follow just have to return.
        EXPECT_GE(size.x, 0);
        EXPECT_GE(size.y, 0);
        (void)engine::Screen::parseSize(text);
        (void)engine::Screen::parseSafeArea(text);
    }
}

}  // namespace
