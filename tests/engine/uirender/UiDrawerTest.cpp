// [engine][uirender] What the interface hands the 2D pass, without a GPU: quads, texts, order,
// clips and materials as batches of the overlay.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/uirender/UiDrawer.h"
#include "engine/uirender/UiFonts.h"
#include "tests/engine/uirender/UiRenderFixture.h"
#include "tests/support/LogCapture.h"

namespace uirendertest {
namespace {

// The null backend lets the whole path run up to the batches, which are what these tests examine.
class UiDrawerTest : public UiRenderTest {
  protected:
    void SetUp() override {
        UiRenderTest::SetUp();
        RenderSystem::get().setBackend(std::make_shared<NullBackend>());
    }
    // The toolkit's list for this frame, drawn onto a canvas of our own.
    Canvas2D drawn() {
        Canvas2D c;
        UiDrawer::draw(ui::DrawList::build(), c);
        return c;
    }
    // Glyph quads (everything not on the white texture), as screen bounds.
    static std::vector<Rect> glyphs(const Canvas2D& c) {
        // Any texture other than the white one counts as a glyph page, so a sprite with its own
        // texture would be counted too. Use it on scenes whose only textured content is text.
        std::vector<Rect> out;
        for (const Batch2D& b : c.batches()) {
            if (b.texture == Texture::white()) continue;
            // Vertices come in fours, one group to a quad; the bound keeps an incomplete last
            // group from being read.
            for (size_t v = 0; v + 3 < b.vertices.size(); v += 4) {
                // Taking the smallest and largest corner works for turned quads as well, whose
                // first vertex need not be the lower left.
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (size_t k = 0; k < 4; ++k)
                    lo = glm::min(lo, b.vertices[v + k].position),
                    hi = glm::max(hi, b.vertices[v + k].position);
                out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
            }
        }
        return out;
    }
    // Lines of glyphs: groups whose vertical spans overlap.
    static int lineCount(std::vector<Rect> g) {
        // Sorted from the top down, as y points up. The vector is passed by value, so the caller's
        // order stays as it was.
        std::sort(g.begin(), g.end(),
                  [](const Rect& a, const Rect& b) { return a.center().y > b.center().y; });
        int lines = 0;
        float lowest = 1e9f;
        for (const Rect& r : g) {
            if (r.yMax() < lowest) ++lines;
            lowest = std::min(lowest, r.y);
        }
        return lines;
    }
};

TEST_F(UiDrawerTest, QuadKeepsCornerColoursUvsTextureMaterialAndClip) {
    ui::DrawQuad q;
    q.corners = {glm::vec2(10, 10), {10, 30}, {50, 30}, {50, 10}};
    q.uvs = {glm::vec2(0.25f, 0), {0.25f, 1}, {0.5f, 1}, {0.5f, 0}};
    q.color = {1, 1, 1, 0.5f};
    // Corner colours are multiplied by the quad's colour, so red at the first corner arrives as
    // red with alpha 0.5.
    q.cornerColors = {colors::red, colors::green, colors::blue, colors::white};
    q.texture = Texture::solid(4, 4, 0xffffffff);
    q.material = Material::create("UI/Gray");
    // The clip ends at x = 30 while the quad runs from 10 to 50. A quad that is partly inside is
    // sent whole with the clip on its batch, so its corners stay unchanged.
    q.clip = {true, {0, 0, 30, 100}};
    Canvas2D c;
    UiDrawer::drawQuad(q, c);
    ASSERT_EQ(c.batches().size(), 1u);
    const Batch2D& b = c.batches()[0];
    EXPECT_EQ(b.texture, q.texture);
    EXPECT_EQ(b.material, q.material);
    ASSERT_TRUE(b.clip.has_value());
    EXPECT_EQ(*b.clip, (Rect{0, 0, 30, 100}));
    ASSERT_EQ(b.vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(b.vertices[i].position, q.corners[i]);
        EXPECT_EQ(b.vertices[i].uv, q.uvs[i]);
        EXPECT_EQ(b.vertices[i].color, q.cornerColors[i] * Color(1, 1, 1, 0.5f));
    }
    // Two triangles that share the diagonal from the first corner to the third.
    EXPECT_EQ(b.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

    // The quad ends at x = 50 and this clip begins at 60.
    q.clip = {true, {60, 0, 30, 100}};  // wholly outside: nothing sent
    Canvas2D none;
    UiDrawer::drawQuad(q, none);
    EXPECT_TRUE(none.batches().empty());
}

TEST_F(UiDrawerTest, CommandsKeepTheListsOrder) {
    // Two different textures keep the images in separate batches and let each be recognised by its
    // texture.
    auto a = Texture::solid(1, 1, 0xff0000ff), b = Texture::solid(1, 1, 0x00ff00ff);
    auto sprite = [](std::shared_ptr<Texture> t) {
        auto s = std::make_shared<ui::Sprite>();
        s->texture = std::move(t);
        return s;
    };
    image("Back", {50, 50}, {40, 40}, colors::white)->setSprite(sprite(a));
    // Created between the two images, so its batch has to come out between theirs.
    text("Label", {50, 50}, {80, 40}, "x", 20, colors::white);
    image("Front", {60, 60}, {40, 40}, colors::white)->setSprite(sprite(b));
    Canvas2D c = drawn();
    ASSERT_EQ(c.batches().size(), 3u);
    EXPECT_EQ(c.batches()[0].texture, a);
    EXPECT_NE(c.batches()[1].texture, Texture::white());  // the glyph page
    EXPECT_EQ(c.batches()[2].texture, b);
}

TEST_F(UiDrawerTest, TextClipAndMaterialReachEveryGlyph) {
    ui::DrawText t;
    t.text = "clipped";
    t.fontSize = 20;
    t.rect = {0, 0, 200, 40};
    // Given as lower left, upper left, upper right, lower right, matching the rect above.
    t.corners = {glm::vec2(0, 0), {0, 40}, {200, 40}, {200, 0}};
    t.clip = {true, {0, 0, 30, 40}};
    t.material = Material::create("UI/Gray");
    Canvas2D c;
    UiDrawer::drawText(t, c);
    std::vector<Rect> g = glyphs(c);
    ASSERT_FALSE(g.empty());
    // The text has seven letters, and a clip 30 pixels wide has room for only the first few at
    // this size.
    EXPECT_LT(g.size(), 5u);  // glyphs wholly right of the clip are left out
    for (const Batch2D& b : c.batches()) {
        EXPECT_EQ(b.material, t.material);
        ASSERT_TRUE(b.clip.has_value());
        EXPECT_EQ(*b.clip, (Rect{0, 0, 30, 40}));
    }
}

// A label fitted to its text keeps its lines whatever the canvas scale, although glyphs come in
// whole pixel sizes that do not scale exactly.
TEST_F(UiDrawerTest, FittedTextKeepsItsLinesAtEveryCanvasScale) {
    for (float scale : {1.0f, 1.04f, 1.33f, 1.7f, 2.5f, 0.8f}) {
        SCOPED_TRACE(scale);
        // Changes only how many pixels a unit covers; the rectangles and font sizes below stay the
        // same in units.
        canvas->setScaleFactor(scale);
        ui::Text* line = text("Line", {40, 60}, {10, 10}, "Hello wide world", 14, colors::white);
        auto* fit = line->gameObject()->addComponent<ui::ContentSizeFitter>();
        fit->horizontalFit = ui::FitMode::PreferredSize;
        fit->verticalFit = ui::FitMode::PreferredSize;
        // No frame runs in this test, so the fitting is done by hand before the list is built.
        fit->apply();
        ui::Text* para =
            text("Para", {60, 150}, {90, 10}, "one two three four five six seven", 14, colors::white);
        auto* tall = para->gameObject()->addComponent<ui::ContentSizeFitter>();
        // Only the height is fitted, so the width stays at 90 units and the paragraph has to wrap.
        tall->verticalFit = ui::FitMode::PreferredSize;
        tall->apply();

        // The label sits below y = 100 units, the paragraph above.
        std::vector<Rect> lineGlyphs, paraGlyphs;
        // Glyph bounds are in pixels while the labels were placed in units, so the dividing line
        // is scaled too: 250 at a scale of 2.5.
        for (const Rect& g : glyphs(drawn()))
            (g.center().y < 100 * scale ? lineGlyphs : paraGlyphs).push_back(g);
        EXPECT_EQ(lineCount(lineGlyphs), 1);
        // 5 + 4 + 5 letters; spaces give no quad.
        EXPECT_EQ(lineGlyphs.size(), 14u);
        // All 27 letters show (nothing truncated), on as many lines as the measurer counted.
        EXPECT_EQ(paraGlyphs.size(), 27u);
        // The label is fitted to a single line, so its height is that of one line and dividing by
        // it gives the number of lines the paragraph was measured for.
        float perLine = line->rectTransform()->rect().height;
        int measuredLines = static_cast<int>(std::lround(para->rectTransform()->rect().height / perLine));
        // Makes sure the paragraph really wrapped, as agreeing on a single line would say little
        // about wrapping.
        EXPECT_GE(measuredLines, 2);
        EXPECT_EQ(lineCount(paraGlyphs), measuredLines);
        // Removed at once, since no frame runs to carry out a deferred destroy and the glyphs of
        // this scale would be counted in the next round.
        destroyImmediate(line->gameObject());
        destroyImmediate(para->gameObject());
    }
}

// The measurer sees a rich text without its tags, in its base weight and size; a label fitted
// to that still shows every word, while a fixed box wraps by the real, wider runs.
TEST_F(UiDrawerTest, RichRunsNeitherWrapNorVanishInAFittedLabel) {
    // Without tags this reads "Gold 100 x": 4 + 3 + 1 = 8 glyphs, the count expected below.
    const std::string rich = "<b>Gold</b> 100 <size=30>x</size>";
    for (bool fitted : {true, false}) {
        SCOPED_TRACE(fitted);
        ui::Text* t = text("Label", {100, 150}, {10, 10}, rich, 24, colors::white);
        auto* fit = t->gameObject()->addComponent<ui::ContentSizeFitter>();
        fit->horizontalFit = ui::FitMode::PreferredSize;
        fit->verticalFit = ui::FitMode::PreferredSize;
        fit->apply();
        // The box has the same size in both rounds; switching the fitter off is what turns it into
        // a fixed box. Vertical overflow then lets the second line show instead of being cut off.
        if (!fitted) {
            fit->setEnabled(false);
            t->setVerticalOverflow(ui::VerticalWrapMode::Overflow);
        }
        std::vector<Rect> g = glyphs(drawn());
        EXPECT_EQ(g.size(), 8u);
        EXPECT_EQ(lineCount(g), fitted ? 1 : 2);
        destroyImmediate(t->gameObject());
    }
}

TEST_F(UiDrawerTest, RotatedTextTurnsWithItsRectangle) {
    ui::Text* t = text("Side", {100, 150}, {200, 30}, "Sideways text", 20, colors::white);
    std::vector<Rect> flat = glyphs(drawn());
    t->rectTransform()->setLocalEulerAngles({0, 0, 90});
    std::vector<Rect> turned = glyphs(drawn());
    ASSERT_EQ(flat.size(), turned.size());
    // Size of the smallest upright box around all glyphs.
    auto extent = [](const std::vector<Rect>& g) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const Rect& r : g)
            lo = glm::min(lo, glm::vec2(r.x, r.y)), hi = glm::max(hi, glm::vec2(r.xMax(), r.yMax()));
        return hi - lo;
    };
    glm::vec2 a = extent(flat), b = extent(turned);
    // The text is more than three times as wide as it is high, so a quarter turn that did not
    // reach the glyphs could not pass the next check.
    EXPECT_GT(a.x, 3 * a.y);
    EXPECT_GT(b.y, 3 * b.x);
    // The length along the text has to survive the turn to within 2 pixels.
    EXPECT_NEAR(b.y, a.x, 2);
}

TEST_F(UiDrawerTest, NamedFontsAreUsedAndUnknownNamesReportedOnce) {
    UiFonts::clear();
    std::string error;
    auto heavy = Font::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", error);
    ASSERT_TRUE(heavy) << error;
    UiFonts::registerFont("Mono", heavy);
    ui::Text* t = text("Label", {100, 150}, {180, 40}, "mono", 20, colors::white);
    t->setFont("Mono");
    Canvas2D c = drawn();
    // Pages are looked at after the drawing, since it is the drawing that puts glyphs on them.
    ASSERT_FALSE(heavy->pages().empty());
    ASSERT_FALSE(c.batches().empty());
    EXPECT_EQ(c.batches()[0].texture, heavy->pages()[0]);

    // Capturing starts after the "Mono" label was drawn, so the count covers only the unknown
    // name.
    bftest::LogCapture log;
    t->setFont("NoSuchFont");
    // Drawn twice on purpose: the warning count of 1 below shows that the second drawing stays
    // silent.
    c = drawn();
    c = drawn();
    EXPECT_EQ(log.lines(LogChannel::Warning).size(), 1u);
    ASSERT_FALSE(c.batches().empty());
    // An unknown name falls back to the default font, not to the face the label used before.
    EXPECT_EQ(c.batches()[0].texture, Font::defaultFont(false)->pages()[0]);
    UiFonts::clear();
}

TEST_F(UiDrawerTest, FramesOnTheNullBackendStillDrawTheInterface) {
    image("Red", {50, 50}, {40, 40}, colors::red);
    text("Label", {100, 100}, {100, 40}, "headless", 20, colors::white);
    Engine::instance().runFrame(1.0f / 30.0f);
    EXPECT_EQ(RenderSystem::get().backend().name(), "null");
    // One batch for the plain image and one for the glyph page, which cannot share a batch as
    // their textures differ.
    EXPECT_EQ(RenderSystem::get().lastStats().overlayBatches, 2);
}

TEST_F(UiDrawerTest, InstallingTwiceDrawsOnce) {
    auto sprite = [](std::uint32_t rgba) {
        auto s = std::make_shared<ui::Sprite>();
        s->texture = Texture::solid(1, 1, rgba);
        return s;
    };
    // Each image has a texture of its own, so they cannot merge and every drawing of the interface
    // adds two batches; drawn twice, the count would be 4.
    image("A", {50, 50}, {40, 40}, colors::white)->setSprite(sprite(0xff0000ff));
    image("B", {60, 60}, {40, 40}, colors::white)->setSprite(sprite(0x00ff00ff));
    UiRenderSystem::install();
    Engine::instance().runFrame(1.0f / 30.0f);
    EXPECT_EQ(RenderSystem::get().lastStats().overlayBatches, 2);
}

}  // namespace
}  // namespace uirendertest
