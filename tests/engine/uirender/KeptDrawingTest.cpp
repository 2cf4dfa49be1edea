// [engine][uirender] Kept drawings: a world canvas and the overlay are built again only when
// something they are drawn from changed, and whatever changed, what they show is what a fresh
// build of the canvas gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/uirender/UiDrawer.h"
#include "engine/uirender/UiFonts.h"
#include "engine/uirender/UiOverlayDrawing.h"
#include "engine/uirender/WorldCanvasRenderer.h"
#include "tests/engine/uirender/UiRenderFixture.h"

namespace uirendertest {
namespace {

// The rect covers the whole 4 × 4 texture, so the sprite shows one flat colour.
std::shared_ptr<ui::Sprite> spriteOf(std::uint32_t rgba) {
    auto s = std::make_shared<ui::Sprite>();
    s->texture = Texture::solid(4, 4, rgba);
    s->textureSize = {4, 4};
    s->rect = {0, 0, 4, 4};
    return s;
}

// Runs whole frames on the null backend, so builds can be counted and passes compared without a
// GPU.
class KeptDrawingTest : public UiRenderTest {
  protected:
    // Also called by hand from the tests that go through a table of cases, so it has to leave a
    // complete fresh state each time it runs.
    void SetUp() override {
        UiRenderTest::SetUp();
        RenderSystem::get().setBackend(std::make_shared<NullBackend>());
        // The font registry is static and is not tied to one test's scene, so it is emptied before
        // and after; otherwise a face registered under "Title" by one case would still be there
        // for the next.
        UiFonts::clear();
        UiFonts::registerFont("Title", Font::defaultFont(false));  // what the world scene's label asks for
        SceneObject::create("Camera")->addComponent<Camera>();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the fonts go before the base fixture is taken
        // down.
        UiFonts::clear();
        UiRenderTest::TearDown();
    }
    static void frame() { Engine::instance().runFrame(1.0f / 30.0f); }
};

// A world canvas as the game's indicators are made: a faded row of a sprite and a radial fill, a
// label, and an element kept hidden until it is needed.
struct WorldScene {
    // Counts its builds and holds the last pass it drew, the two things the tests look at.
    WorldCanvasRenderer* renderer = nullptr;
    ui::Canvas* canvas = nullptr;
    ui::RectTransform* row = nullptr;
    ui::CanvasGroup* fade = nullptr;
    ui::HorizontalLayoutGroup* layout = nullptr;
    ui::Image* icon = nullptr;
    ui::Image* fill = nullptr;
    ui::Text* label = nullptr;
    ui::Image* hidden = nullptr;
    // Made with the scene, so the case that swaps sprites does nothing but assign one. It is green
    // where the icon's own sprite is red.
    std::shared_ptr<ui::Sprite> otherSprite = spriteOf(0x00ff00ff);

    // The reference to compare with: builds the canvas from nothing without going through the
    // renderer, so it neither uses the kept drawing nor adds to buildsMade().
    Canvas2D fresh() const {
        Canvas2D c;
        UiDrawer::draw(ui::DrawList::buildWorld(*canvas), c);
        return c;
    }
};

// Leaves the anchors at their defaults, so `at` is an offset from wherever those lie in the
// parent.
ui::RectTransform* child(const std::string& name, ui::RectTransform* parent, glm::vec2 at, glm::vec2 size) {
    ui::RectTransform* rt = ui::RectTransform::of(ui::createUiObject(name, parent));
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    return rt;
}

// The returned struct only points into the scene. Its pointers are good until the objects are
// destroyed or the engine is torn down, so each case builds its own.
WorldScene worldScene(glm::vec3 at) {
    WorldScene s;
    SceneObject* o = ui::createUiObject("Panel");
    s.renderer = o->addComponent<WorldCanvasRenderer>();
    // No canvas is added by hand: adding the renderer has already put one on the object, and the
    // next line uses it unchecked.
    s.canvas = o->getComponent<ui::Canvas>();
    ui::RectTransform* root = s.canvas->rectTransform();
    root->setSizeDelta({240, 120});
    root->setPosition(at);
    // At a scale of 0.01 the 240 × 120 units of the panel become 2.4 × 1.2 in the world.
    root->setLocalScale(glm::vec3(0.01f));
    s.row = child("Row", root, {0, 20}, {200, 60});
    s.fade = s.row->gameObject()->addComponent<ui::CanvasGroup>();
    // The case that sets values to what they were repeats this 0.9 and the "+5" below, so they
    // have to be changed together.
    s.fade->setAlpha(0.9f);
    s.layout = s.row->gameObject()->addComponent<ui::HorizontalLayoutGroup>();
    // Two images 50 wide leave 100 units free in the 200 wide row; without this the layout would
    // share that space out between them.
    s.layout->childForceExpandWidth = false;
    // The position is left at zero since the row's layout places its children.
    s.icon = child("Icon", s.row, {}, {50, 50})->gameObject()->addComponent<ui::Image>();
    s.icon->setSprite(spriteOf(0xff0000ff));
    s.fill = child("Fill", s.row, {}, {50, 50})->gameObject()->addComponent<ui::Image>();
    s.fill->setType(ui::ImageType::Filled);
    s.fill->setFillAmount(0.75f);
    s.label = child("Label", root, {0, -30}, {200, 40})->gameObject()->addComponent<ui::Text>();
    s.label->setText("+5");
    s.label->setFontSize(24);
    s.label->setFont("Title");
    s.hidden = child("Hidden", root, {60, -30}, {30, 30})->gameObject()->addComponent<ui::Image>();
    // Stays in the scene while inactive: one case activates it and expects a build, another
    // recolours it unseen and expects none.
    s.hidden->gameObject()->setActive(false);
    return s;
}

TEST_F(KeptDrawingTest, AWorldCanvasIsBuiltAgainOnlyForAChangeAndAlwaysShowsAFreshBuild) {
    struct Case {
        const char* what;
        std::function<void(WorldScene&)> change;
        // True when the change has to cause exactly one more build, false when the kept drawing
        // has to serve on.
        bool rebuilds;
    };
    const Case cases[] = {
        {"image recoloured", [](WorldScene& s) { s.icon->setColor(Color(0, 0, 1, 1)); }, true},
        {"image tinted", [](WorldScene& s) { s.icon->crossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0); }, true},
        {"sprite of another texture", [](WorldScene& s) { s.icon->setSprite(s.otherSprite); }, true},
        {"fill amount", [](WorldScene& s) { s.fill->setFillAmount(0.3f); }, true},
        {"text changed", [](WorldScene& s) { s.label->setText("+12"); }, true},
        {"font size", [](WorldScene& s) { s.label->setFontSize(30); }, true},
        {"outline", [](WorldScene& s) { s.label->setOutline(ui::TextOutline{}); }, true},
        {"a face registered under the text's font name",
         [](WorldScene&) { UiFonts::registerFont("Title", Font::defaultFont(true)); }, true},
        {"parent's group faded", [](WorldScene& s) { s.fade->setAlpha(0.4f); }, true},
        {"parent's group switched off", [](WorldScene& s) { s.fade->setEnabled(false); }, true},
        {"image switched off", [](WorldScene& s) { s.icon->setEnabled(false); }, true},
        {"element deactivated", [](WorldScene& s) { s.icon->gameObject()->setActive(false); }, true},
        {"hidden element activated", [](WorldScene& s) { s.hidden->gameObject()->setActive(true); }, true},
        {"parent deactivated", [](WorldScene& s) { s.row->gameObject()->setActive(false); }, true},
        {"moved by its rectangle",
         [](WorldScene& s) {
             s.label->rectTransform()->setAnchoredPosition({10, -25});
         },
         true},
        {"moved by its transform (a tween's way)",
         [](WorldScene& s) {
             s.label->rectTransform()->setLocalPosition({4, -28, 0});
         },
         true},
        {"parent turned",
         [](WorldScene& s) {
             s.row->setLocalRotation(Transform::eulerToQuat({0, 0, 15}));
         },
         true},
        {"parent scaled", [](WorldScene& s) { s.row->setLocalScale(glm::vec3(1.2f)); }, true},
        {"parent resized",
         [](WorldScene& s) {
             // The row draws nothing itself, so this shows only through where its layout puts the
             // children.
             s.row->setSizeDelta({160, 60});
         },
         true},
        {"layout spacing", [](WorldScene& s) { s.layout->spacing = 12; }, true},
        {"layout child resized",
         [](WorldScene& s) {
             s.icon->rectTransform()->setSizeDelta({30, 50});
         },
         true},
        {"sibling order", [](WorldScene& s) { s.label->transform()->setAsFirstSibling(); }, true},
        {"element added",
         [](WorldScene& s) {
             child("New", s.canvas->rectTransform(), {-60, -30}, {20, 20})
                 ->gameObject()
                 ->addComponent<ui::Image>();
         },
         true},
        {"element destroyed", [](WorldScene& s) { destroy(s.fill->gameObject()); }, true},
        {"back from its pool with another text",
         [](WorldScene& s) {
             // All three calls fall between two frames, so the label is as active at the next
             // frame as it was at the last one. Comparing the active state alone would miss the
             // new text.
             s.label->gameObject()->setActive(false);
             s.label->setText("+9");
             s.label->gameObject()->setActive(true);
         },
         true},
        {"nothing", [](WorldScene&) {}, false},
        {"values set to what they were",
         [](WorldScene& s) {
             // Each setter is called, but with the value already held, so a build triggered by the
             // mere call would fail the case. Spacing is not set by worldScene, so 0 is its
             // default.
             s.icon->setColor(s.icon->color());
             s.label->setText("+5");
             s.fade->setAlpha(0.9f);
             s.layout->spacing = 0;
         },
         false},
        {"a hidden element changed", [](WorldScene& s) { s.hidden->setColor(Color(0, 1, 0, 1)); }, false},
        {"the canvas moved and turned in the world",
         [](WorldScene& s) {
             // What is drawn is laid out in the canvas's own plane, so placing that plane
             // elsewhere needs no new build.
             s.canvas->rectTransform()->setPosition({3.5f, 1.25f, 7});
             s.canvas->rectTransform()->setRotation(Transform::eulerToQuat({10, 40, 0}));
         },
         false},
        {"another canvas changed",
         [](WorldScene&) {
             // Creates a second complete world canvas and recolours its icon; only the first
             // canvas's build count is looked at afterwards.
             worldScene({0, 0, 9}).icon->setColor(Color(1, 1, 0, 1));
         },
         false},
    };
    for (const Case& c : cases) {
        // Every case gets its own engine. The framework also runs SetUp before the first case and
        // TearDown after the last, so both have to stand being run twice in a row.
        SetUp();
        WorldScene s = worldScene({0, 0, 5});
        // The first frame builds the canvas and the second has to reuse that drawing, so the count
        // below is 1 after two frames.
        frame();
        frame();
        ASSERT_EQ(s.renderer->buildsMade(), 1u) << c.what << ": a canvas that did not change is kept";
        // Copied, because the next build replaces what the renderer holds and this copy is
        // compared with it further down.
        Canvas2D before = s.renderer->lastPass();
        // Two empty drawings would count as the same, so an empty pass would make the comparisons
        // below prove nothing.
        ASSERT_FALSE(before.batches().empty()) << c.what;
        ASSERT_TRUE(sameDrawing(before, s.fresh())) << c.what;

        c.change(s);
        frame();
        // One build from the first frame, plus one if the change calls for it. A single frame has
        // passed since the change, so a late rebuild fails as well.
        EXPECT_EQ(s.renderer->buildsMade(), c.rebuilds ? 2u : 1u) << c.what;
        // The canvas's own move only changes where its plane is; the plane's contents stay to
        // within rounding.
        EXPECT_TRUE(sameDrawing(s.renderer->lastPass(), s.fresh(), 1e-3f)) << c.what;
        if (c.rebuilds) {
            // Makes sure the case itself is worth something: a change that left the picture as it
            // was could not show that an outdated drawing had been replaced.
            EXPECT_FALSE(sameDrawing(s.renderer->lastPass(), before)) << c.what << ": it shows";
        }
        TearDown();
    }
}

TEST_F(KeptDrawingTest, AWorldCanvasChangingEveryFrameIsBuiltEveryFrameAndKeptOnceItStops) {
    WorldScene s = worldScene({0, 0, 5});
    for (int i = 0; i < 20; ++i) {
        // Fades from 0 to 0.95 while the label climbs from -30 to -11, so each frame differs from
        // the one before in two ways.
        s.fade->setAlpha(0.05f * static_cast<float>(i));
        s.label->rectTransform()->setAnchoredPosition({0, -30.0f + static_cast<float>(i)});
        frame();
        // One build per frame, no more: after the pass with i = 4 the count is 5.
        ASSERT_EQ(s.renderer->buildsMade(), static_cast<size_t>(i + 1));
        ASSERT_TRUE(sameDrawing(s.renderer->lastPass(), s.fresh())) << "frame " << i;
    }
    // Still, it is kept again after a few frames at most.
    for (int i = 0; i < 12; ++i) frame();
    // Read after the settling frames instead of being taken as 20, since the renderer may build a
    // few more times before it keeps a drawing again.
    size_t builds = s.renderer->buildsMade();
    frame();
    frame();
    EXPECT_EQ(s.renderer->buildsMade(), builds);
    EXPECT_TRUE(sameDrawing(s.renderer->lastPass(), s.fresh()));
    // And a change after that shows at once.
    s.icon->setColor(Color(0, 1, 1, 1));
    frame();
    // Just one frame after the change, so having been busy before must not delay the new build.
    EXPECT_EQ(s.renderer->buildsMade(), builds + 1);
    EXPECT_TRUE(sameDrawing(s.renderer->lastPass(), s.fresh()));
}

// The overlay drawn through a kept drawing against a fresh build of the same frame.
struct OverlayScene {
    ui::Image* image = nullptr;
    ui::Text* text = nullptr;
    ui::RectMask2D* mask = nullptr;
    ui::Canvas* second = nullptr;
    ui::Image* hidden = nullptr;
};

TEST_F(KeptDrawingTest, TheOverlayIsBuiltAgainOnlyForAChangeAndAlwaysShowsAFreshBuild) {
    struct Case {
        const char* what;
        std::function<void(OverlayScene&)> change;
        bool rebuilds;
    };
    const Case cases[] = {
        {"image recoloured", [](OverlayScene& s) { s.image->setColor(Color(0, 0, 1, 1)); }, true},
        {"text changed", [](OverlayScene& s) { s.text->setText("Level 3"); }, true},
        {"screen resized", [](OverlayScene&) { engine::Screen::setSize(kWidth + 40, kHeight); }, true},
        {"mask switched off", [](OverlayScene& s) { s.mask->setEnabled(false); }, true},
        {"second canvas sorted below", [](OverlayScene& s) { s.second->setSortingOrder(-1); }, true},
        {"scaler added",
         [](OverlayScene& s) {
             // Doubles the scale of the canvas the image is on, so everything on it is drawn
             // larger although no rectangle's own values changed.
             auto* scaler = s.image->canvas()->gameObject()->addComponent<ui::CanvasScaler>();
             scaler->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
             scaler->constantScaleFactor = 2;
         },
         true},
        {"nothing", [](OverlayScene&) {}, false},
        {"a hidden element changed", [](OverlayScene& s) { s.hidden->setColor(Color(0, 1, 0, 1)); }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        OverlayScene s;
        ui::RectTransform* clip = box("Clip", {100, 150}, {120, 120});
        s.mask = clip->gameObject()->addComponent<ui::RectMask2D>();
        s.image = image("Image", {30, 30}, {100, 40}, Color(1, 0, 0, 1), clip);
        s.text = text("Text", {60, 90}, {120, 40}, "Level 2", 20, colors::white, clip);
        // Along the top of the screen, so it follows the screen's size.
        image("Bar", {0, -10}, {0, 20}, Color(0, 0, 1, 1))->rectTransform()->setAnchors({0, 1}, {1, 1});
        s.hidden = image("Hidden", {10, 10}, {10, 10}, colors::white);
        s.hidden->gameObject()->setActive(false);
        s.second = ui::createUiObject("Second")->addComponent<ui::Canvas>();
        // On the second canvas, so that sorting this canvas below the first changes the order in
        // which the quads are drawn.
        image("Cover", {110, 160}, {60, 60}, Color(0, 1, 0, 1), s.second->rectTransform());
        // The same reference as for world canvases: a full build of the overlay that passes by the
        // kept drawing and its count.
        auto fresh = [] {
            Canvas2D f;
            UiDrawer::draw(ui::DrawList::build(), f);
            return f;
        };
        // Made anew for each case, so the count starts from zero and no drawing is carried over
        // from the previous engine.
        UiOverlayDrawing overlay;
        Canvas2D before;
        // No frame is run in this test: draw() itself decides whether to build and then fills the
        // canvas it is given.
        overlay.draw(before);
        Canvas2D again;
        // Goes to a second, empty canvas: the kept drawing has to fill it completely although
        // nothing is built this time.
        overlay.draw(again);
        ASSERT_EQ(overlay.buildsMade(), 1u) << c.what;
        ASSERT_TRUE(sameDrawing(again, fresh())) << c.what;

        c.change(s);
        Canvas2D after;
        overlay.draw(after);
        EXPECT_EQ(overlay.buildsMade(), c.rebuilds ? 2u : 1u) << c.what;
        EXPECT_TRUE(sameDrawing(after, fresh())) << c.what;
        if (c.rebuilds) {
            EXPECT_FALSE(sameDrawing(after, before)) << c.what << ": it shows";
        }
        TearDown();
    }
}

TEST_F(KeptDrawingTest, KeptTextsWhoseGlyphPagesStartedOverAreLaidOutAgain) {
    std::string error;
    // Read from the system's font directory, so the test stops here with the loader's message
    // where that font is not installed.
    auto font = Font::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", error);
    ASSERT_TRUE(font) << error;
    UiFonts::registerFont("Mono", font);
    auto big = [&](const char* name, const char* content, ui::RectTransform* parent) {
        // At size 500 a handful of glyphs takes up a great deal of page space, which lets one
        // string further down fill the pages.
        ui::Text* t = text(name, {100, 150}, {200, 300}, content, 500, colors::white, parent);
        t->setFont("Mono");
        // Glyphs this large do not fit the 200 × 300 box; with overflow allowed both ways they are
        // drawn all the same.
        t->setHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
        t->setVerticalOverflow(ui::VerticalWrapMode::Overflow);
        return t;
    };
    big("OnTheOverlay", "A", nullptr);
    WorldScene world = worldScene({0, 0, 5});
    // Added before the first frame, so the world canvas's first build already holds a glyph from
    // the shared font.
    big("InTheWorld", "A", world.canvas->rectTransform());
    UiOverlayDrawing overlay;
    Canvas2D first;
    overlay.draw(first);
    // Both drawings now refer to the font's present pages, which is the state that goes out of
    // date below.
    frame();
    ASSERT_EQ(world.renderer->buildsMade(), 1u);

    // Elsewhere (a world canvas nobody keeps), glyphs this big fill the pages and they start over.
    ui::Canvas* elsewhere = ui::createUiObject("Elsewhere")->addComponent<ui::Canvas>();
    // World space keeps this canvas out of the overlay's list, so its coming and going is no
    // reason for the overlay to be built again.
    elsewhere->setRenderMode(ui::RenderMode::WorldSpace);
    big("Filler", "BCDEFGHIJKLMNOPQRSTUVWXYZbdfhklt0123456789@#%&bdgkmnpqwy", elsewhere->rectTransform());
    // Taken just before the filler is drawn, so a rise can only come from that drawing.
    std::uint64_t generation = font->generation();
    Canvas2D scratch;
    UiDrawer::draw(ui::DrawList::buildWorld(*elsewhere), scratch);
    // Confirms that the pages did start over; without that there would be no reason to expect the
    // second builds below.
    ASSERT_GT(font->generation(), generation);
    destroy(elsewhere->gameObject());

    // Nothing of the two canvases changed, yet their texts are laid out again on today's pages.
    auto onCurrentPages = [&](const Canvas2D& pass) {
        // Looks for at least one batch whose texture is among the pages the font has now. A
        // drawing kept from before would hold only textures the font has let go of.
        const auto& pages = font->pages();
        for (const Batch2D& b : pass.batches())
            if (std::find(pages.begin(), pages.end(), b.texture) != pages.end()) return true;
        return false;
    };
    Canvas2D kept;
    overlay.draw(kept);
    // One build before the pages started over and one after it.
    EXPECT_EQ(overlay.buildsMade(), 2u);
    EXPECT_TRUE(onCurrentPages(kept));
    Canvas2D fresh;
    UiDrawer::draw(ui::DrawList::build(), fresh);
    EXPECT_TRUE(sameDrawing(kept, fresh));
    frame();
    // The renderer notices by itself within one ordinary frame; nothing on its canvas was touched.
    EXPECT_EQ(world.renderer->buildsMade(), 2u);
    EXPECT_TRUE(onCurrentPages(world.renderer->lastPass()));
    EXPECT_TRUE(sameDrawing(world.renderer->lastPass(), world.fresh()));
}

}  // namespace
}  // namespace uirendertest
