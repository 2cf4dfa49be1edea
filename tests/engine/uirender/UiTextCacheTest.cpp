// [engine][uirender] Kept text shapes: a text drawn through the cache lands exactly where a fresh
// layout puts it after any change, and is shaped again only when its lines or glyphs can change.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/uirender/UiDrawer.h"
#include "engine/uirender/UiFonts.h"
#include "engine/uirender/WorldCanvasRenderer.h"
#include "tests/engine/uirender/UiRenderFixture.h"

namespace uirendertest {
namespace {

// The tests draw the same scene twice, once through a UiTextCache and once without, and demand
// identical batches. The cache's count of shapes made then tells whether the kept shape was
// reused. draw() gathers the whole active scene on each call, so a test hides whatever the next
// drawing must not contain. One cache has to live through all the draws being compared, since a
// new one starts empty. Registered fonts are shared by all tests, so they are cleared before and
// after each.
class UiTextCacheTest : public UiRenderTest {
  protected:
    void SetUp() override {
        UiRenderTest::SetUp();
        // Comes after the base SetUp, whose engine reset would otherwise come on top of it.
        // Nothing here reads pixels, so no window is needed.
        RenderSystem::get().setBackend(std::make_shared<NullBackend>());
        UiFonts::clear();
    }
    void TearDown() override {
        UiFonts::clear();
        UiRenderTest::TearDown();
    }
    // Passing nullptr lays every text out afresh, which gives the reference the cached drawing is
    // held against.
    Canvas2D draw(UiTextCache* cache) {
        Canvas2D c;
        UiDrawer::draw(ui::DrawList::build(), c, cache);
        return c;
    }
    std::shared_ptr<Font> mono() {
        std::string error;
        auto font = Font::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", error);
        EXPECT_TRUE(font) << error;
        return font;
    }
};

TEST_F(UiTextCacheTest, ChangesReshapeOnlyWhatTheyMustAndDrawAsAFreshLayout) {
    // Registered once ahead of the loop, so the font change below finds the name in whichever case
    // uses it.
    UiFonts::registerFont("Mono", mono());
    struct Scene {
        ui::RectTransform* rect;
        ui::Text* text;
        ui::CanvasGroup* group;
    };
    struct Case {
        const char* what;
        std::function<void(const Scene&)> change;
        bool reshaped;
    };
    // The unshaped cases change only where the finished glyphs go or how they are tinted. The
    // others change the glyphs, their size, the line breaks or a colour written in the text
    // itself, which belongs to the shape, unlike the text's overall colour.
    const Case cases[] = {
        {"moved by a fraction of a pixel",
         [](const Scene& s) {
             s.rect->setAnchoredPosition(s.rect->anchoredPosition() + glm::vec2(0.37f, 12.61f));
         },
         false},
        {"faded", [](const Scene& s) { s.text->setAlpha(0.4f); }, false},
        {"recoloured", [](const Scene& s) { s.text->setColor(Color(1, 0.5f, 0, 1)); }, false},
        {"its group faded", [](const Scene& s) { s.group->setAlpha(0.5f); }, false},
        {"realigned", [](const Scene& s) { s.text->setAlignment(ui::TextAnchor::MiddleRight); }, false},
        {"text changed", [](const Scene& s) { s.text->setText("+13 gold"); }, true},
        {"font changed", [](const Scene& s) { s.text->setFont("Mono"); }, true},
        {"font size changed", [](const Scene& s) { s.text->setFontSize(24); }, true},
        {"rectangle narrowed",
         [](const Scene& s) {
             // From 140 down to 50 units wide, so the lines have to be broken again.
             s.rect->setSizeDelta({50, 60});
         },
         true},
        {"made bold", [](const Scene& s) { s.text->setFontStyle(ui::FontStyle::Bold); }, true},
        {"scaled", [](const Scene& s) { s.rect->setLocalScale(glm::vec3(1.5f)); }, true},
        {"tag colour changed", [](const Scene& s) { s.text->setText("+12 <color=#ff0000>gold</color>"); },
         true},
    };
    for (const Case& c : cases) {
        ui::RectTransform* holder = box("Holder", {100, 150}, {160, 60});
        Scene s{box("Label", {80, 30}, {140, 60}, holder), nullptr,
                holder->gameObject()->addComponent<ui::CanvasGroup>()};
        s.text = s.rect->gameObject()->addComponent<ui::Text>();
        s.text->setText("+12 gold");
        s.text->setFontSize(20);
        s.text->setAlignment(ui::TextAnchor::UpperLeft);
        // Starting below full alpha shows that a group's fade is already part of the first
        // drawing; the fading case then goes from 0.8 to 0.5.
        s.group->setAlpha(0.8f);

        // A new cache for each case, so its count starts at zero and 1 or 2 can be read off
        // directly.
        UiTextCache cache;
        Canvas2D before = draw(&cache);
        ASSERT_EQ(cache.shapesMade(), 1u) << c.what;
        EXPECT_TRUE(sameDrawing(draw(&cache), before)) << c.what;  // nothing changed: nothing shaped
        EXPECT_EQ(cache.shapesMade(), 1u) << c.what;

        c.change(s);
        Canvas2D kept = draw(&cache);
        // Without this a change that had no effect would pass the comparison below and prove
        // nothing.
        EXPECT_FALSE(sameDrawing(kept, before)) << c.what << ": the change shows";
        // Equal to the bit. A kept shape moved by (0.37, 12.61) must place its corners exactly
        // where a new layout does.
        EXPECT_TRUE(sameDrawing(kept, draw(nullptr))) << c.what;
        EXPECT_EQ(cache.shapesMade(), c.reshaped ? 2u : 1u) << c.what;
        // Left active, this label would be drawn in the next case too, and that case's first draw
        // would make two shapes instead of one.
        holder->gameObject()->setActive(false);
    }
}

TEST_F(UiTextCacheTest, AHiddenTextIsForgottenAndShowsItsNewTextWhenBack) {
    ui::Text* t = text("Pooled", {100, 150}, {120, 40}, "+5", 20, colors::white);
    UiTextCache cache;
    draw(&cache);
    EXPECT_EQ(cache.size(), 1u);

    // Back to its pool for a frame: the cache lets it go, and its hold on the glyph pages.
    t->gameObject()->setActive(false);
    // The cache learns that a text is gone from a draw that doesn't contain it, so this draw must
    // happen before the size is checked.
    EXPECT_TRUE(draw(&cache).batches().empty());
    EXPECT_EQ(cache.size(), 0u);

    // Changed while hidden, when the cache sees nothing of it. The old "+5" must not show on
    // return.
    t->setText("+77");
    t->gameObject()->setActive(true);
    Canvas2D kept = draw(&cache);
    EXPECT_FALSE(kept.batches().empty());
    EXPECT_TRUE(sameDrawing(kept, draw(nullptr)));
    // One shape for "+5" and one for "+77": the return counts as a first appearance.
    EXPECT_EQ(cache.shapesMade(), 2u);
}

TEST_F(UiTextCacheTest, AShapeOnPagesOfAGlyphCacheThatStartedOverIsMadeAgain) {
    auto font = mono();
    UiFonts::registerFont("Mono", font);
    // Glyphs this big take most of a page each, so 60 more fill the 32 pages and it starts over.
    ui::Text* first = text("First", {100, 150}, {200, 300}, "A", 500, colors::white);
    first->setFont("Mono");
    first->setHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    UiTextCache cache;
    // Puts the shape of "A" on the glyph pages in use before they run out.
    draw(&cache);
    ui::Text* filler = text("Filler", {100, 150}, {200, 300},
                            "BCDEFGHIJKLMNOPQRSTUVWXYZbdfhklt0123456789@#%&bdgkmnpqwy", 500, colors::white);
    filler->setFont("Mono");
    filler->setHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    filler->setVerticalOverflow(ui::VerticalWrapMode::Overflow);
    // Read before the crowded draw, as a higher number afterwards is the sign that the glyph cache
    // started over.
    std::uint64_t generation = font->generation();
    draw(&cache);
    // If the pages didn't run out, the checks below would pass without testing anything, so the
    // test stops here.
    ASSERT_GT(font->generation(), generation);

    filler->gameObject()->setActive(false);
    Canvas2D kept = draw(&cache);
    // Stops the test unless there is exactly one batch, since the next check looks into the first.
    ASSERT_EQ(kept.batches().size(), 1u);
    const auto& pages = font->pages();
    // The batch must use one of the font's present pages. A shape kept from before would still
    // name a page that was given up.
    EXPECT_NE(std::find(pages.begin(), pages.end(), kept.batches()[0].texture), pages.end());
    EXPECT_TRUE(sameDrawing(kept, draw(nullptr)));
}

TEST_F(UiTextCacheTest, ARisingFadingTextOnAWorldCanvasIsShapedOnce) {
    SceneObject::create("Camera")->addComponent<Camera>();
    SceneObject* o = ui::createUiObject("WorldPanel");
    auto* renderer = o->addComponent<WorldCanvasRenderer>();
    // Only the renderer was added by hand; the canvas is found on the same object.
    auto* panel = o->getComponent<ui::Canvas>();
    panel->rectTransform()->setSizeDelta({200, 100});
    // 200 × 100 canvas units at 0.01 make a panel of 2 × 1 in the world.
    panel->rectTransform()->setLocalScale(glm::vec3(0.01f));
    ui::Text* t = text("Rising", {0, 0}, {100, 40}, "+1", 30, colors::white, panel->rectTransform());
    for (int frame = 0; frame < 4; ++frame) {
        ui::RectTransform* rt = t->rectTransform();
        // Steps of 3.3 put the text at a new fraction of a pixel each frame: 3.3, 6.6, 9.9, 13.2.
        rt->setAnchoredPosition(rt->anchoredPosition() + glm::vec2(0, 3.3f));
        t->setAlpha(1.0f - 0.2f * static_cast<float>(frame));
        // The canvas moving and growing in the world leaves its plane as it was.
        panel->rectTransform()->setLocalScale(glm::vec3(0.01f + 0.001f * static_cast<float>(frame)));
        Engine::instance().runFrame(1.0f / 30.0f);
        Canvas2D fresh;
        // Built after the frame, with the same position and alpha, and without a cache.
        UiDrawer::draw(ui::DrawList::buildWorld(*panel), fresh);
        ASSERT_FALSE(fresh.batches().empty());
        EXPECT_TRUE(sameDrawing(renderer->lastPass(), fresh)) << frame;
    }
    // Four frames of moving, fading and growing, and still only the first one laid the text out.
    EXPECT_EQ(renderer->textCache().shapesMade(), 1u);
}

}  // namespace
}  // namespace uirendertest
