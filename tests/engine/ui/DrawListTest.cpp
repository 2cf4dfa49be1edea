/*
 * Builds small UI trees and checks the draw commands that come out of them: order, bounds,
 * colours, clips, texture coordinates and text runs. DrawList::build() walks the canvases and lets
 * the graphics add their commands, which the fixture sorts out by type. Canvas scale, group alpha
 * and masks are already applied in the result, so expected values are in screen pixels. The
 * fixture's screen gives a canvas scale of 1 until a case changes it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;

class DrawListTest : public UiTest {
  protected:
    // Rebuilds the list on each call and copies the quads in draw order, so a test can change the
    // scene and simply call again. Other command types are skipped.
    std::vector<DrawQuad> quads() {
        std::vector<DrawQuad> out;
        for (auto& c : DrawList::build().commands)
            if (auto* q = std::get_if<DrawQuad>(&c)) out.push_back(*q);
        return out;
    }
    std::vector<DrawText> texts() {
        std::vector<DrawText> out;
        for (auto& c : DrawList::build().commands)
            if (auto* t = std::get_if<DrawText>(&c)) out.push_back(*t);
        return out;
    }
    // Only the x and y of onTexture count, as its width and height are overwritten by size.
    // Callers can therefore pass {} for a sprite at the texture's origin.
    static SpriteRef sprite(glm::vec2 size, Rect onTexture, glm::vec2 textureSize, glm::vec4 border = {}) {
        auto s = std::make_shared<Sprite>();
        s->rect = onTexture;
        s->rect.width = size.x;
        s->rect.height = size.y;
        s->textureSize = textureSize;
        s->border = border;
        return s;
    }
};

TEST_F(DrawListTest, OrderColourAndPlaceOfImages) {
    Image* back = imageBox("Back", {100, 100}, {100, 100});
    Image* front = imageBox("Front", {120, 120}, {50, 50});
    back->setColor({1, 0, 0, 1});
    front->setColor({0, 0, 1, 0.5f});
    auto q = quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].source, back);
    EXPECT_EQ(q[1].source, front);
    EXPECT_EQ(q[0].bounds, (Rect{50, 50, 100, 100}));
    EXPECT_TRUE(q[0].axisAligned);
    EXPECT_EQ(q[1].color, Color(0, 0, 1, 0.5f));
    // Corners run clockwise from the lower left: lower-left, upper-left, upper-right, lower-right.
    // Here the upper-left is (100 - 50, 100 + 50).
    EXPECT_EQ(q[0].corners[1], glm::vec2(50, 150));  // upper-left
}

TEST_F(DrawListTest, GroupsMultiplyAlphaAndHideAtZero) {
    RectTransform* outer = box("Outer", {200, 200}, {300, 300});
    RectTransform* inner = box("Inner", {150, 150}, {100, 100}, outer);
    Image* img = inner->gameObject()->addComponent<Image>();
    outer->gameObject()->addComponent<CanvasGroup>()->setAlpha(0.5f);
    CanvasGroup* own = inner->gameObject()->addComponent<CanvasGroup>();
    own->setAlpha(0.5f);
    img->setColor({1, 1, 1, 0.8f});
    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    // Outer group, own group and image colour multiply: 0.5 * 0.5 * 0.8 = 0.2. Ignoring the
    // parents drops one factor and gives 0.4, while alpha 0 leaves out the quad altogether.
    EXPECT_NEAR(q[0].color.a, 0.2f, 1e-5f);
    own->setIgnoreParentGroups(true);
    EXPECT_NEAR(quads()[0].color.a, 0.4f, 1e-5f);
    own->setAlpha(0);
    EXPECT_TRUE(quads().empty());
}

// The walks work each graphic's group alpha out on the way down; it must be what a walk up from
// the graphic gives, to the bit: groups on the canvas, two on one object, one that ignores its
// parents, a disabled one, and groups above a world canvas.
TEST_F(DrawListTest, WalksGiveEachGraphicTheAlphaItsGroupsGive) {
    // Adds a new group on every call, so calling it twice for one object stacks two groups there.
    auto group = [](RectTransform* rt, float alpha) {
        CanvasGroup* g = rt->gameObject()->addComponent<CanvasGroup>();
        g->setAlpha(alpha);
        return g;
    };
    group(canvasRect(), 0.9f);
    RectTransform* a = box("A", {100, 100}, {100, 100});
    group(a, 0.5f), group(a, 0.7f);
    a->gameObject()->addComponent<Image>();
    RectTransform* b = box("B", {50, 50}, {50, 50}, a);
    b->gameObject()->addComponent<Image>();
    RectTransform* c = box("C", {25, 25}, {20, 20}, b);
    // C starts afresh at 0.3, whereas A and B get 0.9 * 0.5 * 0.7 = 0.315. D's own group is
    // disabled, so D keeps C's 0.3.
    group(c, 0.3f)->setIgnoreParentGroups(true);
    c->gameObject()->addComponent<Image>();
    RectTransform* d = box("D", {10, 10}, {10, 10}, c);
    group(d, 0.1f)->setEnabled(false);
    d->gameObject()->addComponent<Image>();
    RectTransform* e = box("E", {300, 300}, {100, 100});
    group(e, 0.6f);
    imageBox("F", {50, 50}, {20, 20}, e);

    size_t checked = 0;
    for (const Canvas::Layer& layer : Canvas::collectLayers()) {
        // The two lists run in parallel: entry i of one belongs to entry i of the other. The
        // comparison below is exact, so both walks must also multiply in an order that rounds
        // alike.
        ASSERT_EQ(layer.groupAlphas.size(), layer.graphics.size());
        for (size_t i = 0; i < layer.graphics.size(); ++i, ++checked)
            EXPECT_EQ(layer.groupAlphas[i], CanvasGroup::alphaOf(layer.graphics[i]->gameObject()))
                << layer.graphics[i]->gameObject()->name();
    }
    // A, B, C, D and F carry images and E does not. The count keeps the loop from passing on empty
    // layers.
    EXPECT_EQ(checked, 5u);

    RectTransform* holder = RectTransform::of(createUiObject("Holder"));
    group(holder, 0.4f), group(holder, 0.35f);
    SceneObject* world = createUiObject("World", holder);
    Canvas* panel = world->addComponent<Canvas>();
    panel->setRenderMode(RenderMode::WorldSpace);
    imageBox("Near", {10, 10}, {10, 10}, panel->rectTransform());
    group(imageBox("Far", {30, 30}, {10, 10}, panel->rectTransform())->rectTransform(), 0.8f);
    std::vector<Graphic*> graphics;
    std::vector<float> alphas;
    // Collection starts at the world canvas, yet the holder's groups above it must count: Near
    // gets 0.4 * 0.35 = 0.14 and Far 0.8 * 0.14 = 0.112.
    Canvas::collectWorldGraphics(panel, graphics, alphas);
    ASSERT_EQ(graphics.size(), 2u);
    ASSERT_EQ(alphas.size(), 2u);
    for (size_t i = 0; i < graphics.size(); ++i)
        EXPECT_EQ(alphas[i], CanvasGroup::alphaOf(graphics[i]->gameObject())) << i;
    EXPECT_NEAR(alphas[1], 0.8f * 0.4f * 0.35f, 1e-6f);
}

TEST_F(DrawListTest, MasksGiveAClipAndHideWhatLiesOutside) {
    RectTransform* view = box("View", {100, 100}, {100, 100});
    view->gameObject()->addComponent<RectMask2D>();
    imageBox("Inside", {50, 50}, {300, 20}, view);
    // The view spans x 50 to 150, so a centre 90 in from its left edge and a width of 20 put this
    // mask at 130 to 150.
    RectTransform* nested = box("Nested", {90, 50}, {20, 100}, view);
    nested->gameObject()->addComponent<RectMask2D>();
    imageBox("Deep", {10, 50}, {20, 20}, nested);
    auto q = quads();
    ASSERT_EQ(q.size(), 2u);
    // The image is wider than the view but is not cut; its quad carries the clip rectangle for
    // drawing.
    EXPECT_TRUE(q[0].clip.enabled);
    EXPECT_EQ(q[0].clip.rect, (Rect{50, 50, 100, 100}));
    EXPECT_EQ(q[1].clip.rect, (Rect{130, 50, 20, 100}));  // the overlap of both masks
    nested->setAnchoredPosition({500, 500});              // the inner mask leaves the outer one
    // The masks no longer overlap, so Deep is dropped from the list and only Inside remains.
    EXPECT_EQ(quads().size(), 1u);
}

TEST_F(DrawListTest, SpriteGivesTextureCoordinates) {
    Image* img = imageBox("Icon", {100, 100}, {64, 32});
    img->setSprite(sprite({32, 16}, {64, 0, 0, 0}, {128, 64}));
    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    // Sprite pixels divided by texture size: 64 / 128 = 0.5 across, then 32 / 128 and 16 / 64 =
    // 0.25 for width and height.
    EXPECT_EQ(q[0].uvRect, (Rect{0.5f, 0, 0.25f, 0.25f}));
    EXPECT_EQ(q[0].uvs[2], glm::vec2(0.75f, 0.25f));
    EXPECT_EQ(img->preferredWidth(), 32);
    img->setNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), glm::vec2(32, 16));
}

TEST_F(DrawListTest, PreserveAspectFitsInsideAroundThePivot) {
    Image* img = imageBox("Icon", {200, 200}, {200, 100});
    img->setSprite(sprite({50, 50}, {}, {50, 50}));
    img->setPreserveAspect(true);
    // A square sprite in a 200 by 100 box is drawn 100 by 100. The centred pivot splits the spare
    // 100 evenly, so x is 100 + 50.
    EXPECT_EQ(quads()[0].bounds, (Rect{150, 150, 100, 100}));
    img->rectTransform()->setPivot({0, 0.5f});  // spare width now goes to the right
    // The box is read again because its position refers to the pivot, so changing the pivot can
    // move it.
    Rect r = img->rectTransform()->worldRect();
    EXPECT_EQ(quads()[0].bounds, (Rect{r.x, r.y, 100, 100}));
}

TEST_F(DrawListTest, SlicedImageKeepsItsBorders) {
    Image* img = imageBox("Panel", {200, 200}, {200, 100});
    img->setSprite(sprite({30, 30}, {}, {30, 30}, {10, 10, 10, 10}));
    img->setType(ImageType::Sliced);
    auto q = quads();
    ASSERT_EQ(q.size(), 9u);
    EXPECT_EQ(q[0].bounds, (Rect{100, 150, 10, 10}));   // lower-left corner piece at pixel size
    // Borders of 10 on both sides leave 200 - 20 by 100 - 20 for the middle, which is entry 4 of
    // the nine.
    EXPECT_EQ(q[4].bounds, (Rect{110, 160, 180, 80}));  // the stretched middle
    EXPECT_NEAR(q[4].uvRect.x, 1.0f / 3, 1e-5f);
    img->rectTransform()->setSizeDelta({10, 10});  // smaller than the borders: they shrink, no overlap
    float total = 0;
    // The pieces must add up to the 10 by 10 box. Corners kept at full size would overlap and come
    // to 400 on their own.
    for (auto& p : quads()) total += p.bounds.width * p.bounds.height;
    EXPECT_NEAR(total, 100, 1e-3f);
}

TEST_F(DrawListTest, FilledImageListsItsPieces) {
    Image* img = imageBox("Timer", {100, 100}, {100, 100});
    img->setType(ImageType::Filled);
    img->setFillMethod(FillMethod::Radial360);
    img->setFillAmount(0.25f);
    auto q = quads();
    // The number of pieces is left open, but an empty list would let the loop below pass without
    // checking anything.
    ASSERT_FALSE(q.empty());
    for (auto& p : q) {
        EXPECT_LE(p.bounds.xMax(), 100.001f);  // clockwise from the bottom: the lower-left quarter
        EXPECT_LE(p.bounds.yMax(), 100.001f);
    }
    // A negative amount is clamped to 0, and an image filled to 0 adds no quads.
    img->setFillAmount(-3);
    EXPECT_EQ(img->fillAmount(), 0);
    EXPECT_TRUE(quads().empty());
}

TEST_F(DrawListTest, TextCommandCarriesItsSettingsAndRuns) {
    RectTransform* rt = box("Label", {200, 200}, {200, 50});
    Text* t = rt->gameObject()->addComponent<Text>();
    t->setText("Gold <color=#ffcc00>1.2K</color>");
    t->setFontSize(30);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setColor({1, 1, 1, 0.5f});
    auto list = texts();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].fontSize, 30);
    EXPECT_EQ(list[0].alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(list[0].rect, (Rect{100, 175, 200, 50}));
    ASSERT_EQ(list[0].runs.size(), 2u);
    EXPECT_EQ(list[0].runs[0].text, "Gold ");
    EXPECT_EQ(list[0].runs[1].text, "1.2K");
    // The tag's green is hex cc, 204 / 255 = 0.8. The tag sets no alpha, so the text's 0.5 is
    // used.
    EXPECT_NEAR(list[0].runs[1].color.g, 0.8f, 1e-5f);
    EXPECT_NEAR(list[0].runs[1].color.a, 0.5f, 1e-5f);  // the text's fade still applies

    Screen::setSize(1500, 2668);  // canvas scale 2: glyphs in pixels double
    // No frame runs after the screen change; building the list is enough to pick up the new scale.
    EXPECT_EQ(texts()[0].fontSize, 60);
}

TEST_F(DrawListTest, TextOutlineScalesWithTheCanvasAndFadesWithTheText) {
    RectTransform* rt = box("Label", {200, 200}, {200, 50});
    Text* t = rt->gameObject()->addComponent<Text>();
    t->setText("Gold");
    EXPECT_FALSE(texts()[0].outline);
    t->setOutline(TextOutline{{1, 0, 0, 1}, 2});
    t->setColor({1, 1, 1, 0.5f});
    // The outline is optional, so its presence is asserted before it is dereferenced below.
    ASSERT_TRUE(texts()[0].outline);
    EXPECT_FLOAT_EQ(texts()[0].outline->width, 2);
    EXPECT_FLOAT_EQ(texts()[0].outline->color.a, 0.5f);
    Screen::setSize(1500, 2668);
    EXPECT_FLOAT_EQ(texts()[0].outline->width, 4);
    t->setOutline(std::nullopt);
    EXPECT_FALSE(texts()[0].outline);
}

// A two-band vertical gradient drawn by a graphic of its own, as widgets outside the toolkit do.
class Gradient : public ComponentBase<Gradient, Graphic> {
  public:
    // Works in the rectangle's local units; addQuad applies the placement from the context, and
    // the colours are then set on the quad it returns.
    void populate(DrawList& out, const DrawContext& ctx) const override {
        Rect r = rectTransform()->rect();
        const Color stops[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        float h = r.height / 2;
        for (int i = 0; i < 2; ++i) {
            float top = r.yMax() - h * static_cast<float>(i), bottom = top - h;
            DrawQuad& q = addQuad(out, ctx,
                                  {glm::vec2(r.x, bottom), glm::vec2(r.x, top), glm::vec2(r.xMax(), top),
                                   glm::vec2(r.xMax(), bottom)},
                                  {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)});
            // Same corner order as the points above, so the first and last entries are the bottom
            // edge. Three stops serve two bands: band 0 runs from stop 0 down to stop 1, and band
            // 1 continues from stop 1, so they meet in one colour.
            q.cornerColors = {stops[i + 1], stops[i], stops[i], stops[i + 1]};
        }
    }
};

TEST_F(DrawListTest, OwnGraphicsDrawThroughTheSameQuads) {
    RectTransform* rt = box("Tape", {100, 200}, {100, 200});
    rt->gameObject()->addComponent<Gradient>();
    auto q = quads();
    ASSERT_EQ(q.size(), 2u);
    // The box spans y 100 to 300 and each band takes half of its 200 height, so the first starts
    // at 200.
    EXPECT_EQ(q[0].bounds, (Rect{50, 200, 100, 100}));  // red to green at the top
    EXPECT_EQ(q[0].cornerColors[1], Color(1, 0, 0, 1));
    EXPECT_EQ(q[0].cornerColors[0], Color(0, 1, 0, 1));
    EXPECT_EQ(q[1].bounds, (Rect{50, 100, 100, 100}));  // green to blue below
    EXPECT_EQ(q[1].cornerColors[0], Color(0, 0, 1, 1));
}

}  // namespace
