// [engine][uirender][gl] Interface frames drawn by the GL backend and read back.

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/uirender/UiSprites.h"
#include "tests/engine/uirender/UiRenderFixture.h"

namespace uirendertest {
namespace {

// These tests build an interface on the fixture's 200 × 300 canvas, run one frame through the GL
// backend with draw() and judge the pixels read back. draw() replaces the stored frame, so at(),
// count() and ink() speak of the latest one. Points count from the lower-left corner, and whatever
// differs from the blue clear colour counts as drawn. The text tests further down reduce a frame
// to the bounds of its ink and compare those bounds, as they can't foresee single glyph pixels.
TEST_F(UiGlTest, RedImageShowsAtItsCentreAndTheClearColourOutside) {
    image("Red", {100, 150}, {60, 40}, colors::red);
    draw();
    EXPECT_TRUE(at(100, 150).is(255, 0, 0));
    // The image covers x 70..130 and y 130..170, so the probes sit one or two pixels to either
    // side of its edges.
    EXPECT_TRUE(at(71, 131).is(255, 0, 0));  // just inside the lower-left corner
    EXPECT_TRUE(isBackground(68, 150));      // just left of it
    EXPECT_TRUE(isBackground(100, 172));     // just above it
    EXPECT_TRUE(isBackground(5, 5));
    // The edges fall on whole pixels, so the area is exact: one row or column too many or too few
    // fails.
    EXPECT_EQ(notBackground(0, 0, kWidth, kHeight), 60 * 40);
}

TEST_F(UiGlTest, MaskCutsAChildToItsRectangle) {
    ui::RectTransform* view = box("View", {60, 150}, {80, 80});
    view->gameObject()->addComponent<ui::RectMask2D>();
    // A child's centre counts from its parent's lower-left corner. The mask covers x 20..100 and y
    // 110..190, so (40, 40) becomes (60, 150) on the canvas.
    image("Wide", {40, 40}, {160, 20}, colors::red, view);  // reaches from x = -20 to 140
    draw();
    EXPECT_TRUE(at(30, 150).is(255, 0, 0));
    EXPECT_TRUE(at(98, 150).is(255, 0, 0));
    EXPECT_TRUE(isBackground(101, 150));  // right of the mask
    EXPECT_TRUE(isBackground(150, 150));
    EXPECT_EQ(notBackground(0, 0, kWidth, kHeight), 80 * 20);
}

TEST_F(UiGlTest, FilledImageAtHalfFillsHalf) {
    struct Case {
        ui::FillMethod method;
        int origin;
        glm::ivec2 filled, empty;  // points of the 100 × 100 image centred at (100, 150)
    };
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top.
    const Case cases[] = {
        {ui::FillMethod::Horizontal, 0, {60, 150}, {140, 150}},
        {ui::FillMethod::Horizontal, 1, {140, 150}, {60, 150}},
        {ui::FillMethod::Vertical, 0, {100, 110}, {100, 190}},
        {ui::FillMethod::Vertical, 1, {100, 190}, {100, 110}},
        {ui::FillMethod::Radial360, 0, {60, 150}, {140, 150}},  // clockwise from the bottom
    };
    for (const Case& c : cases) {
        // One number names the failing case: the method's value times ten plus the origin.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        ui::Image* img = image("Fill", {100, 150}, {100, 100}, colors::red);
        img->setType(ui::ImageType::Filled);
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillAmount(0.5f);
        draw();
        EXPECT_TRUE(at(c.filled.x, c.filled.y).is(255, 0, 0));
        EXPECT_TRUE(isBackground(c.empty.x, c.empty.y));
        // Half of 100 × 100 is 5000. The margin of 150 is one and a half columns of 100 pixels,
        // for an edge that runs through pixels.
        EXPECT_NEAR(notBackground(0, 0, kWidth, kHeight), 5000, 150);
        // The image must go before the next case, or its half would still be drawn over the points
        // expected empty.
        destroyImmediate(img->gameObject());
    }
}

TEST_F(UiGlTest, TextDrawsItsColourInsideItsRectangleOnly) {
    text("Label", {100, 150}, {160, 60}, "Hello world", 24, colors::red);
    draw();
    // Glyph edges blend with the blue background, so only nearly pure red counts as ink of the
    // text.
    auto red = [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    EXPECT_GT(count(20, 120, 180, 180, red), 100);
    // The rectangle covers x 20..180 and y 120..180. Here even a faintly tinted pixel counts, as
    // notBackground() has no tolerance.
    EXPECT_EQ(notBackground(0, 0, kWidth, 120), 0);
    EXPECT_EQ(notBackground(0, 180, kWidth, kHeight), 0);
    EXPECT_EQ(notBackground(0, 0, 20, kHeight), 0);
}

TEST_F(UiGlTest, CanvasGroupAtAlphaZeroDrawsNothing) {
    ui::RectTransform* panel = box("Panel", {100, 150}, {180, 280});
    // The alpha is set on the panel alone, so the image and the text can vanish only by inheriting
    // it.
    panel->gameObject()->addComponent<ui::CanvasGroup>()->setAlpha(0);
    image("Red", {90, 140}, {180, 280}, colors::red, panel);
    text("Label", {90, 140}, {180, 60}, "Hidden", 30, colors::white, panel);
    draw();
    EXPECT_EQ(notBackground(0, 0, kWidth, kHeight), 0);
}

// Rows top first, as image files store them.
std::shared_ptr<Texture> picture(int w, int h, std::vector<std::uint32_t> rowsTopFirst) {
    std::vector<std::uint8_t> px;
    // Each colour is split from its highest byte down, giving the order red, green, blue, alpha:
    // 0x00ff00ff becomes 0, 255, 0, 255.
    for (std::uint32_t c : rowsTopFirst)
        for (int shift = 24; shift >= 0; shift -= 8) px.push_back(static_cast<std::uint8_t>(c >> shift));
    auto t = Texture::fromRgba(w, h, std::move(px));
    // Enlarged pixels must stay solid blocks. Blending would mix neighbours and spoil the exact
    // colour counts.
    t->setFilter(TextureFilter::Nearest);
    t->setWrap(TextureWrap::Clamp);
    return t;
}

constexpr std::uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kWhite = 0xffffffff, kBlack = 0x000000ff;

TEST_F(UiGlTest, SpritePicturesShowUprightAndAtlasFramesOnlyTheirPart) {
    // One picture pixel becomes a block 60 wide and 30 high. Red, first in the list, must fill y
    // 150..180 and green y 120..150.
    image("Whole", {50, 150}, {60, 60}, colors::white)
        ->setSprite(UiSprites::fromTexture(picture(1, 2, {kRed, kGreen})));
    auto atlas = std::make_shared<Sprite>();
    atlas->texture = picture(4, 1, {kRed, kGreen, kWhite, kBlack});
    atlas->rect = {1, 0, 1, 1};  // the green pixel
    image("Frame", {150, 150}, {60, 60}, colors::white)->setSprite(UiSprites::fromSprite(atlas));
    draw();
    EXPECT_TRUE(at(50, 170).is(255, 0, 0));  // the picture's top row on top
    EXPECT_TRUE(at(50, 130).is(0, 255, 0));
    // All 3600 pixels must be green, so neither the red nor the white neighbour in the atlas may
    // bleed in at the edges.
    EXPECT_EQ(count(120, 120, 180, 180, [](Pixel p) { return p.is(0, 255, 0); }), 60 * 60);
}

TEST_F(UiGlTest, SlicedImageKeepsItsBorderAtPixelSize) {
    // 12 × 12: a white frame 4 pixels wide around red.
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) px.push_back(x < 4 || x >= 8 || y < 4 || y >= 8 ? kWhite : kRed);
    ui::SpriteRef sprite = UiSprites::fromTexture(picture(12, 12, px), {4, 4, 4, 4});
    ui::Image* img = image("Panel", {100, 150}, {120, 60}, colors::white);  // x 40..160, y 120..180
    img->setSprite(sprite);
    img->setType(ui::ImageType::Sliced);
    draw();
    // The left border takes x 40..44 and the top one y 176..180, so 42 and 178 lie in the frame
    // while 48 and 170 lie in the red middle.
    EXPECT_TRUE(at(42, 150).is(255, 255, 255));
    EXPECT_TRUE(at(48, 150).is(255, 0, 0));
    EXPECT_TRUE(at(100, 178).is(255, 255, 255));
    EXPECT_TRUE(at(100, 170).is(255, 0, 0));
    // 120 pixels over 12 columns make 10 for each, so the four border columns reach x = 80 and the
    // point at 48 turns from red to white.
    img->setType(ui::ImageType::Simple);  // stretched: the frame is 40 pixels wide
    draw();
    EXPECT_TRUE(at(48, 150).is(255, 255, 255));
}

TEST_F(UiGlTest, GreyMaterialGreysAnImage) {
    ui::Image* img = image("Red", {100, 150}, {60, 40}, colors::red);
    auto grey = Material::create("UI/Gray");
    grey->setFloat("_Factor1", 5);  // full brightness
    grey->setFloat("_Factor2", 0);  // no colour kept
    img->setMaterial(grey);
    draw();
    Pixel p = at(100, 150);
    // Pure red weighs about 0.299 in luma, and 0.299 × 255 is about 76. All three channels must
    // agree for the result to be grey.
    EXPECT_NEAR(p.r, 76, 3);  // the red's luma
    EXPECT_NEAR(p.g, 76, 3);
    EXPECT_NEAR(p.b, 76, 3);
}

// A quad with its own colour at each corner, as gradient widgets list them.
class CornerQuad : public ComponentBase<CornerQuad, ui::Graphic> {
  public:
    // Adds one quad over the whole rectangle. Positions, texture coordinates and colours share one
    // corner order: lower left, upper left, upper right, lower right. Changing the order in one
    // list means changing it in the others.
    void populate(ui::DrawList& out, const ui::DrawContext& ctx) const override {
        ui::Rect r = rectTransform()->rect();
        ui::DrawQuad& q =
            addQuad(out, ctx, {glm::vec2(r.x, r.y), {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}},
                    {glm::vec2(0, 0), {0, 1}, {1, 1}, {1, 0}});
        // The first two corners are the left edge and the last two the right, so the blend runs
        // from red to green across the width.
        q.cornerColors = {colors::red, colors::red, colors::green, colors::green};
    }
};

TEST_F(UiGlTest, CornerColoursBlendAcrossAQuad) {
    box("Tape", {100, 150}, {160, 40})->gameObject()->addComponent<CornerQuad>();
    draw();
    // The quad covers x 20..180. Pixel 100 has its centre at 100.5, which is 80.5 / 160 or about
    // half way, hence 128 in both channels.
    Pixel left = at(21, 150), right = at(178, 150), middle = at(100, 150);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.g, 15);
    EXPECT_GT(right.g, 240);
    EXPECT_LT(right.r, 15);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.g, 128, 8);
}

// Where the ink of one colour lies: pixel count and the bounds of those pixels.
struct Ink {
    // The bounds start inside out, so the first matching pixel sets all four. With no match they
    // stay that way, so they mean something only when pixels is above zero.
    int pixels = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    // Both bounds are inclusive pixel numbers: 90 and 109 give 99.5.
    float centreX() const { return (static_cast<float>(x0) + static_cast<float>(x1)) * 0.5f; }
};

class UiGlTextTest : public UiGlTest {
  protected:
    // Scans the whole stored frame without drawing, so one frame can be measured several times
    // with different matches.
    template <class F>
    Ink ink(F&& match) const {
        Ink k;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (match(at(x, y))) {
                    ++k.pixels;
                    k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x);
                    k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
                }
        return k;
    }
    // Draws the content alone in a box covering x 10..190 and y 50..250 and returns the bounds of
    // every pixel that isn't exactly the background, soft glyph edges included.
    Ink inkOf(const std::string& content, ui::TextAnchor alignment = ui::TextAnchor::UpperLeft) {
        ui::Text* t = text("Label", {100, 150}, {180, 200}, content, 24, colors::white);
        t->setAlignment(alignment);
        draw();
        // Only the object goes; the pixels already read back stay for the caller to measure again.
        destroyImmediate(t->gameObject());
        return ink([](Pixel p) { return !p.is(0, 0, 255, 0); });
    }
};

TEST_F(UiGlTextTest, RichTextColoursItsRuns) {
    text("Label", {100, 150}, {180, 60}, "<color=#00ff00>go</color> stop", 24, colors::red);
    draw();
    Ink green = ink([](Pixel p) { return p.g > 200 && p.r < 60 && p.b < 60; });
    Ink red = ink([](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; });
    EXPECT_GT(green.pixels, 30);
    EXPECT_GT(red.pixels, 30);
    EXPECT_LT(green.x1, red.x0);  // "go" comes first
}

TEST_F(UiGlTextTest, BoldTextIsWiderAndHeavier) {
    // White text on blue leaves the red channel as the measure of coverage: 0 is background, and
    // above 128 a pixel is more than half covered.
    auto strong = [](Pixel p) { return p.r > 128; };
    // Called for the frame it leaves behind; its own result, which includes faint edges, isn't
    // used.
    inkOf("HHHH");
    Ink regular = ink(strong);
    inkOf("<b>HHHH</b>");
    Ink bold = ink(strong);
    // Bold must cover over a quarter more pixels: 400 regular ones would call for more than 500.
    EXPECT_GT(bold.pixels, regular.pixels * 5 / 4);
    EXPECT_GT(bold.x1 - bold.x0, regular.x1 - regular.x0 + 4);
}

TEST_F(UiGlTextTest, AlignmentAndLineBreaksPlaceTheInk) {
    Ink left = inkOf("Mm", ui::TextAnchor::UpperLeft);
    Ink centre = inkOf("Mm", ui::TextAnchor::MiddleCenter);
    Ink right = inkOf("Mm", ui::TextAnchor::LowerRight);
    EXPECT_LT(left.x0, 20);   // the box starts at x = 10
    EXPECT_GT(left.y1, 220);  // and ends at y = 250
    EXPECT_NEAR(centre.centreX(), 100, 3);
    EXPECT_NEAR((centre.y0 + centre.y1) * 0.5f, 150, 6);
    EXPECT_GT(right.x1, 180);
    EXPECT_LT(right.y0, 80);  // the box's bottom is y = 50

    Ink one = inkOf("Mm");
    Ink two = inkOf("Mm\nMm");
    // The second line adds a full line advance, which is more than the height of the letters. With
    // ink 17 high and an advance of 28, that is 45 against 34.
    EXPECT_GT(two.y1 - two.y0, 2 * (one.y1 - one.y0));
    EXPECT_EQ(two.y1, one.y1);  // the first line stays where it was
}

}  // namespace
}  // namespace uirendertest
