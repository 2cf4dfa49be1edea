/*
 * Checks how a canvas gets its scale from the screen size and what that does to its rectangles.
 * The CanvasScalerMath cases call the scale function alone; the CanvasTest cases change the
 * screen, let a layout run and compare sizes in canvas units with world rectangles in pixels. The
 * reference size is 750 by 1334, which is also the fixture's starting screen, so the factor starts
 * at 1.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Engine.h"

namespace {

using namespace uitest;

// One screen and match value with the results expected for it. The canvas size is derived from the
// factor, so both columns have to be changed together.
struct ScaleCase {
    int width, height;
    float match;
    float factor;
    glm::vec2 canvas;  // screen / factor, in reference units
};

TEST(CanvasScalerMath, BlendsWidthAndHeightOnALogScale) {
    const ScaleCase cases[] = {
        {750, 1334, 0.5f, 1.0f, {750, 1334}},
        {1500, 2668, 0.5f, 2.0f, {750, 1334}},
        {1080, 2340, 0.5f, 1.58932f, {679.54f, 1472.33f}},
        {1536, 2048, 0.5f, 1.77315f, {866.24f, 1154.99f}},
        {1080, 2340, 0.0f, 1.44f, {750, 1625}},         // by width
        {1080, 2340, 1.0f, 1.75412f, {615.69f, 1334}},  // by height
        {1080, 2340, 3.0f, 1.75412f, {615.69f, 1334}},  // match beyond 1 acts as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        glm::vec2 screen(c.width, c.height);
        // The two ratios are blended as logarithms, which at match 0.5 is their geometric mean.
        // For 1080 by 2340 they are 1.44 and 1.75412, whose product has the square root 1.58932;
        // the canvas is then 1080 / 1.58932 = 679.54 wide.
        float f = CanvasScaler::scaleFor(screen, {750, 1334}, c.match);
        EXPECT_NEAR(f, c.factor, 1e-4f);
        EXPECT_NEAR(screen.x / f, c.canvas.x, 0.01f);
        EXPECT_NEAR(screen.y / f, c.canvas.y, 0.01f);
    }
}

TEST(CanvasScalerMath, DegenerateSizesGiveOne) {
    // A zero screen or reference side has no usable ratio or logarithm, so the factor falls back
    // to 1.
    EXPECT_EQ(CanvasScaler::scaleFor({0, 100}, {750, 1334}, 0.5f), 1.0f);
    EXPECT_EQ(CanvasScaler::scaleFor({100, 100}, {0, 1334}, 0.5f), 1.0f);
    // The ratios are 1500 / 750 = 2 and 1334 / 1334 = 1. Expand takes the smaller and Shrink the
    // larger; the match value has no part in either.
    EXPECT_EQ(CanvasScaler::scaleFor({1500, 1334}, {750, 1334}, 0.5f, ScreenMatchMode::Expand), 1.0f);
    EXPECT_EQ(CanvasScaler::scaleFor({1500, 1334}, {750, 1334}, 0.5f, ScreenMatchMode::Shrink), 2.0f);
}

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, RootCanvasCoversTheScreenInReferenceUnits) {
    Screen::setSize(1080, 2340);
    Canvas::updateLayouts();
    EXPECT_NEAR(canvas->scaleFactor(), 1.58932f, 1e-4f);
    EXPECT_NEAR(canvasRect()->rect().width, 679.54f, 0.01f);
    EXPECT_NEAR(canvasRect()->rect().height, 1472.33f, 0.01f);
    // World units are pixels: the canvas's corners are the screen's corners.
    Rect world = canvasRect()->worldRect();
    EXPECT_NEAR(world.x, 0, 1e-2f);
    EXPECT_NEAR(world.y, 0, 1e-2f);
    EXPECT_NEAR(world.width, 1080, 1e-2f);
    EXPECT_NEAR(world.height, 2340, 1e-2f);

    // A child anchored to the top-right corner stays there in pixels whatever the screen.
    RectTransform* badge = RectTransform::of(createUiObject("Badge", canvasRect()));
    // With both anchors and the pivot at (1, 1), the badge's own top-right corner is pinned to the
    // canvas's. Its 100 units become 100 * 1.58932 = 158.932 pixels.
    badge->setAnchors({1, 1}, {1, 1});
    badge->setPivot({1, 1});
    badge->setSizeDelta({100, 100});
    Rect r = badge->worldRect();
    EXPECT_NEAR(r.xMax(), 1080, 1e-2f);
    EXPECT_NEAR(r.yMax(), 2340, 1e-2f);
    EXPECT_NEAR(r.width, 158.932f, 1e-2f);
}

TEST_F(CanvasTest, CanvasBuiltInCodeIsLaidOutBeforeTheFirstFrame) {
    Screen::setSize(1500, 2668);
    SceneObject* o = createUiObject("Late");
    Canvas* late = o->addComponent<Canvas>();
    // Adding the scaler has to rescale the canvas at once, since neither a frame nor
    // updateLayouts() runs before the checks.
    o->addComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(late->scaleFactor(), 2.0f);
    EXPECT_NEAR(late->rectTransform()->worldRect().height, 2668, 1e-2f);
}

TEST_F(CanvasTest, CanvasFollowsAScreenChangeAtTheNextLayout) {
    Canvas::updateLayouts();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    Screen::setSize(1500, 2668);
    frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_NEAR(canvasRect()->worldRect().width, 1500, 1e-2f);
}

TEST_F(CanvasTest, WithoutScalerTheSetFactorApplies) {
    SceneObject* o = createUiObject("Plain");
    Canvas* plain = o->addComponent<Canvas>();
    plain->setScaleFactor(2);
    Canvas::updateLayouts();
    // A factor of 2 halves the 750 by 1334 screen in canvas units.
    EXPECT_EQ(plain->rectTransform()->rect().size(), glm::vec2(375, 667));
    plain->setScaleFactor(0);  // refused: a canvas needs a positive scale
    // The refused value resets the factor to 1; the earlier 2 is not kept.
    EXPECT_EQ(plain->scaleFactor(), 1.0f);
}

TEST_F(CanvasTest, NestedCanvasesKnowTheirRoot) {
    RectTransform* panel = box("Panel", {100, 100}, {50, 50});
    Canvas* nested = panel->gameObject()->addComponent<Canvas>();
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    auto roots = Canvas::rootCanvases();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], canvas);
}

}  // namespace
