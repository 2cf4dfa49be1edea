// [engine][uirender] What joining the toolkit to the renderer changes: text metrics, camera
// projections, sprites from resources, and that an engine reset takes it all back.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Transform.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/uirender/UiSprites.h"
#include "engine/uirender/UiTextLayout.h"
#include "tests/engine/uirender/UiRenderFixture.h"
#include "tests/support/LogCapture.h"

namespace uirendertest {
namespace {

using ui::TextMeasurer;
using ui::TextMeasureRequest;

// The tests set what the installed hooks return beside a second source for the same answer: the
// text layout, the camera's own projection, or the built-in estimate. request() and laidOut() take
// the same arguments, one for the measurer and one for the layout, so both sides describe the same
// text. The hooks are reached through static calls, so the tests rely on the fixture having
// installed them after its reset. One test resets the engine itself and then has to rebuild the
// canvas before it can draw again.
TextMeasureRequest request(std::string_view text, float size, float maxWidth = 0, bool bold = false) {
    TextMeasureRequest r;
    r.text = text;
    r.fontSize = size;
    r.maxWidth = maxWidth;
    r.bold = bold;
    return r;
}

// Lays the text out directly, without going through TextMeasurer, and returns the size of the
// result. This is the reference for measured sizes.
glm::vec2 laidOut(std::string_view text, float size, float maxWidth = 0, bool bold = false) {
    std::vector<UiTextChar> chars;
    UiTextChar style;
    style.size = size;
    style.bold = bold;
    appendUiText(chars, text, style);
    UiTextOptions o;
    o.box = {0, 0, maxWidth, 0};
    // A width of 0 means no limit, not a box without room, so wrapping is switched on only for a
    // positive width such as 120.
    o.wrap = maxWidth > 0;
    return layoutUiText(chars, o).size;
}

using UiHooksTest = UiRenderTest;

TEST_F(UiHooksTest, MeasuredSizesAreTheDrawnSizes) {
    struct Case {
        std::string text;
        float size, maxWidth;
        bool bold;
    };
    // The cases cover plain and bold text, a given line break, wrapping at a width, and letters
    // that take more than one byte.
    const Case cases[] = {
        {"Hello", 20, 0, false},          {"Hello", 20, 0, true},
        {"two\nlines", 16, 0, false},     {"a sentence long enough to wrap twice", 18, 120, false},
        {"Ünïcödé 12 345", 30, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        glm::vec2 measured = TextMeasurer::measure(request(c.text, c.size, c.maxWidth, c.bold));
        // Compared exactly: a measured width even slightly below the laid-out one could make a
        // text wrap in a box sized to fit it.
        EXPECT_EQ(measured, laidOut(c.text, c.size, c.maxWidth, c.bold));
        // Shows that the answer came from the hook: without it, measure() falls back to the
        // estimate.
        EXPECT_NE(measured, TextMeasurer::estimate(request(c.text, c.size, c.maxWidth, c.bold)));
    }
    EXPECT_EQ(TextMeasurer::measure(request("", 20)), glm::vec2(0.0f));
    EXPECT_EQ(TextMeasurer::measure(request("x", 0)), glm::vec2(0.0f));
}

TEST_F(UiHooksTest, PreferredSizeOfATextComesFromTheFont) {
    ui::Text* t = text("Label", {100, 100}, {300, 50}, "<b>Gold</b> 100", 24, colors::white);
    EXPECT_EQ(t->preferredWidth(), laidOut("Gold 100", 24).x);
    // Height depends on the width available, so the reference is wrapped at the rectangle's 300
    // units.
    EXPECT_EQ(t->preferredHeight(), laidOut("Gold 100", 24, 300).y);
}

TEST_F(UiHooksTest, CameraProjectionServesRectanglesSeenThroughACamera) {
    auto* camObject = SceneObject::create("Camera");
    camObject->transform()->setPosition({0, 0, -10});
    Camera* cam = camObject->addComponent<Camera>();
    // A 4 × 2 world-space panel facing the camera, 10 units in front of it.
    SceneObject* panel = ui::createUiObject("Panel");
    auto* rt = ui::RectTransform::of(panel);
    // Centred on x = 1 and 4 wide, the panel spans x -1..3. That puts the point at 3.5, used
    // below, just past its right edge.
    rt->setSizeDelta({4, 2});
    rt->setPosition({1, 0, 0});

    glm::vec3 centre(1, 0, 0);
    glm::vec2 screen = ui::RectTransformUtility::worldToScreenPoint(cam, centre);
    EXPECT_EQ(screen, glm::vec2(cam->worldToScreenPoint(centre)));
    EXPECT_GT(screen.x, kWidth / 2.0f);
    EXPECT_TRUE(ui::RectTransformUtility::rectangleContainsScreenPoint(rt, screen, cam));
    glm::vec2 beyond = glm::vec2(cam->worldToScreenPoint({3.5f, 0, 0}));
    EXPECT_FALSE(ui::RectTransformUtility::rectangleContainsScreenPoint(rt, beyond, cam));
    glm::vec2 local;
    // Stops the test on failure, because the lines below read the point this call fills in. The
    // panel's centre has to come back as its local origin, give or take float rounding.
    ASSERT_TRUE(ui::RectTransformUtility::screenPointToLocalPointInRectangle(rt, screen, cam, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(UiHooksTest, ResetTakesTheDrawerAndTheHooksAway) {
    TextMeasureRequest r = request("Hello", 20);
    // Checked before the reset too, so the equality afterwards can only come from the hook being
    // gone.
    EXPECT_NE(TextMeasurer::measure(r), TextMeasurer::estimate(r));
    Engine::reset();
    EXPECT_EQ(TextMeasurer::measure(r), TextMeasurer::estimate(r));
    // Without the projection a camera counts as none: a world point is its own screen point.
    auto* camObject = SceneObject::create("Camera");
    camObject->transform()->setPosition({0, 0, -10});
    Camera* cam = camObject->addComponent<Camera>();
    EXPECT_EQ(ui::RectTransformUtility::worldToScreenPoint(cam, {1, 2, 0}), glm::vec2(1, 2));

    engine::Screen::setSize(kWidth, kHeight);
    // The frames below need only the batch counts, so a backend that draws nothing will do.
    RenderSystem::get().setBackend(std::make_shared<NullBackend>());
    // image() hangs its rectangle on this member, so it has to point to a canvas made after the
    // reset.
    canvas = ui::createUiObject("Canvas")->addComponent<ui::Canvas>();
    image("Red", {50, 50}, {40, 40}, colors::red);
    Engine::instance().runFrame(1.0f / 30.0f);
    // The canvas and its image exist, yet nothing reaches the overlay until install() has run
    // again. Then the same scene gives one batch.
    EXPECT_EQ(RenderSystem::get().lastStats().overlayBatches, 0);
    UiRenderSystem::install();
    EXPECT_NE(ui::RectTransformUtility::worldToScreenPoint(cam, {1, 2, 0}), glm::vec2(1, 2));
    Engine::instance().runFrame(1.0f / 30.0f);
    EXPECT_EQ(RenderSystem::get().lastStats().overlayBatches, 1);
}

TEST_F(UiHooksTest, SpritesFromTexturesAndResourcesKnowTheirTextureSize) {
    auto tex = Texture::solid(8, 4, 0xffffffff, "Bar");
    ui::SpriteRef whole = UiSprites::fromTexture(tex, {1, 2, 3, 1});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->texture, tex);
    EXPECT_EQ(whole->rect, (ui::Rect{0, 0, 8, 4}));
    EXPECT_EQ(whole->border, glm::vec4(1, 2, 3, 1));
    EXPECT_EQ(whole->uvRect(), (ui::Rect{0, 0, 1, 1}));

    auto frame = std::make_shared<Sprite>();
    frame->name = "icon";
    frame->texture = tex;
    frame->rect = {2, 0, 2, 4};
    frame->pivot = {0, 1};
    ui::SpriteRef part = UiSprites::fromSprite(frame);
    // The frame's rectangle is in texture pixels: x 2 and width 2 of 8 give 0.25 each, and height
    // 4 of 4 gives 1.
    EXPECT_EQ(part->uvRect(), (ui::Rect{0.25f, 0, 0.25f, 1}));
    EXPECT_EQ(part->pivot, glm::vec2(0, 1));
    EXPECT_EQ(part->name, "icon");
    // No source gives an empty reference, which callers can test, rather than a sprite without a
    // texture.
    EXPECT_FALSE(UiSprites::fromSprite(nullptr));
    EXPECT_FALSE(UiSprites::fromTexture(nullptr));

    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("uirender-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "Pictures");
    std::string error;
    // 16 bytes are 2 × 2 pixels of four channels, all white and opaque.
    ASSERT_TRUE(
        writePng((root / "Pictures" / "Dot.png").string(), 2, 2, std::vector<std::uint8_t>(16, 255), error))
        << error;
    ASSERT_TRUE(Resources::setRoot(root));
    // The path is relative to the root set above and leaves out the file's extension.
    ui::SpriteRef loaded = UiSprites::load("Pictures/Dot");
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->texture);
    EXPECT_EQ(loaded->textureSize, glm::vec2(2, 2));
    bftest::LogCapture log;
    EXPECT_FALSE(UiSprites::load("Pictures/Missing"));
    // The root is released before its folder is deleted, so Resources isn't left pointing at a
    // missing place.
    Resources::reset();
    fs::remove_all(root);
}

}  // namespace
}  // namespace uirendertest
