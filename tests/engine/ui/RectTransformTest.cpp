/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle, and that the
 * layout holds when the parent resizes, the object changes parent, is instanced or is moved as a
 * plain transform. It also converts screen points to local ones and tests hits on scaled and
 * turned rectangles. All but the last test build their rectangle with the fixture's child(), which
 * hangs it under a shared 400 × 200 parent made on first use. That parent's lower-left corner lies
 * on the world origin, so world coordinates equal parent coordinates and the expected numbers can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiObject.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// GoogleTest builds a new fixture object for each test, so parent_ starts out null and no
// rectangle is carried from one test to the next.
class RectTransformTest : public bftest::EngineTest {
  protected:
    // A 400 × 200 parent whose pivot sits at its lower-left corner, placed at the origin.
    RectTransform* parent() {
        // Kept after the first call, so several children share one parent and a test can resize it
        // later through parent() and watch them follow.
        if (parent_) return parent_;
        parent_ = RectTransform::of(createUiObject("Parent"));
        // With the pivot on the corner and the position at zero, the corner itself sits on the
        // origin. A pivot elsewhere would shift the expected world values, as the end of
        // ChildrenFollowWhenTheParentResizes shows.
        parent_->setPivot({0, 0});
        parent_->setSizeDelta({400, 200});
        parent_->setAnchoredPosition({0, 0});
        return parent_;
    }
    RectTransform* child(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchored,
                         glm::vec2 sizeDelta) {
        // parent() is evaluated as an argument here, so asking for a child is enough to create the
        // parent.
        auto* rt = RectTransform::of(createUiObject("Child", parent()));
        rt->setAnchors(anchorMin, anchorMax);
        rt->setPivot(pivot);
        rt->setSizeDelta(sizeDelta);
        // Set last, so the rectangle ends with exactly this anchored position whatever the setters
        // above did to its place.
        rt->setAnchoredPosition(anchored);
        return rt;
    }
    RectTransform* parent_ = nullptr;
};

// Compares with a small tolerance because the sides come out of float arithmetic. The checks don't
// stop the test, so one bad rectangle reports every side that is off; the caller's trace tells
// which case it was.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct LayoutCase {
    const char* name;
    // Size is the anchor span times the parent size, plus sizeDelta. The pivot point lies between
    // the anchors in proportion to the pivot, moved by the anchored position.
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect world;  // the child's rectangle in the parent's space (parent at the origin)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
    // Two cases traced: "pivot off centre" puts its pivot on (200, 100), so the left edge is 200 -
    // 0.25 × 100 = 175 and the bottom 100 - 0.75 × 40 = 70. "Stretch with margins" is 400 - 20 =
    // 380 wide and 200 - 40 = 160 high around (200, 100), which leaves margins of 10 and 20.
    const LayoutCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {150, 75, 100, 50}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {160, 55, 100, 50}},
        {"lower-left anchor, pivot corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 40}, {5, 5, 30, 40}},
        {"upper-right anchor, pivot corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 40}, {365, 155, 30, 40}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 160}},
        {"horizontal band at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 170, 400, 30}},
        {"half width from left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 200, 200}},
        {"pivot off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {0, 0},
         {100, 40},
         {175, 70, 100, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The children pile up under the same parent during the loop; a child's rectangle depends
        // on its parent and not on its siblings.
        RectTransform* rt = child(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        Rect r = rt->worldRect();
        expectRect(r, c.world.x, c.world.y, c.world.width, c.world.height);
        EXPECT_EQ(rt->anchoredPosition(), c.anchored);
        // rect() is measured from the rectangle's own pivot, so its corner is minus pivot times
        // size: (-25, -30) for a pivot of (0.25, 0.75) and a size of 100 × 40.
        expectRect(rt->rect(), -c.pivot.x * c.world.width, -c.pivot.y * c.world.height, c.world.width,
                   c.world.height);
    }
}

TEST_F(RectTransformTest, CornersRunLowerLeftUpperLeftUpperRightLowerRight) {
    RectTransform* rt = child({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40});
    // The order is clockwise from the lower left, and code that indexes the array depends on it.
    // The corners are three-dimensional, so the checks drop z.
    auto c = rt->worldCorners();
    EXPECT_EQ(glm::vec2(c[0]), glm::vec2(10, 20));
    EXPECT_EQ(glm::vec2(c[1]), glm::vec2(10, 60));
    EXPECT_EQ(glm::vec2(c[2]), glm::vec2(40, 60));
    EXPECT_EQ(glm::vec2(c[3]), glm::vec2(40, 20));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* stretched = child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* topRight = child({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
    // Fills its parent exactly and is not touched again, so it shows whether a resize reaches two
    // levels down.
    RectTransform* grandchild = RectTransform::of(createUiObject("Grandchild", stretched));
    grandchild->setAnchors({0, 0}, {1, 1});
    grandchild->setSizeDelta({0, 0});

    // The stretched child keeps its margins of 10 and becomes 800 - 20 = 780 by 100 - 20 = 80. The
    // corner child keeps its size and moves: 800 - 5 - 10 = 785 and 100 - 5 - 10 = 85.
    parent()->setSizeDelta({800, 100});
    expectRect(stretched->worldRect(), 10, 10, 780, 80);
    expectRect(topRight->worldRect(), 785, 85, 10, 10);
    expectRect(grandchild->worldRect(), 10, 10, 780, 80);
    EXPECT_EQ(topRight->anchoredPosition(), glm::vec2(-5, -5));

    // The parent's pivot stays on the origin, so its lower-left corner goes to (-400, -50) and the
    // margin of 10 gives (-390, -40).
    parent()->setPivot({0.5f, 0.5f});  // the parent now grows around its centre
    expectRect(stretched->worldRect(), -390, -40, 780, 80);
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
    RectTransform* rt = child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // An offset is the distance from an anchor corner to the matching rectangle corner. Moving the
    // lower-left one by (10, 20) leaves the upper right at (400, 200), hence 390 × 180.
    rt->setOffsetMin({10, 20});
    expectRect(rt->worldRect(), 10, 20, 390, 180);
    // The upper-right corner goes to (370, 160) while the lower left stays at (10, 20), which
    // leaves 360 × 140.
    rt->setOffsetMax({-30, -40});
    expectRect(rt->worldRect(), 10, 20, 360, 140);
    EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAccountsForTheStretch) {
    RectTransform* rt = child({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors already span half of 400, so a width of 50 needs a sizeDelta of 50 - 200 = -150.
    // The vertical axis must keep its full 200.
    rt->setSizeWithCurrentAnchors(Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rt->rect().width, 50);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -150);
    EXPECT_FLOAT_EQ(rt->rect().height, 200);
}

TEST_F(RectTransformTest, PlainTransformMovesShowUpAsAnchoredPosition) {
    RectTransform* rt = child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    rt->setLocalPosition({250, 130, 0});  // the anchor point is (200, 100)
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(50, 30));

    // The tween drives the local position and knows nothing of anchors. Its target is the anchor
    // point itself, so the anchored position has to end at zero once the frames have covered the
    // 0.1 seconds.
    tween::localMove(rt, {200, 100, 0}, 0.1f);
    frames(6);
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(RectTransformTest, ReparentKeepingLocalValuesKeepsTheAnchoredPlace) {
    RectTransform* rt = child({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
    auto* other = RectTransform::of(createUiObject("Other"));
    other->setPivot({0, 0});
    other->setSizeDelta({100, 100});
    // With false the layout values are kept and the world place is worked out anew: the corner of
    // the new parent is (100, 100), so the rectangle starts at 100 - 5 - 10 = 85.
    rt->setParent(other, false);
    expectRect(rt->worldRect(), 85, 85, 10, 10);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-5, -5));
}

TEST_F(RectTransformTest, ReparentKeepingWorldPlaceChangesTheAnchoredPosition) {
    RectTransform* rt = child({0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10});
    auto* other = RectTransform::of(createUiObject("Other"));
    other->setPivot({0, 0});
    other->setSizeDelta({100, 100});
    other->setAnchoredPosition({50, 50});
    // With true the world place is kept and the anchored position pays for it: the new parent's
    // corner is at (50, 50), so 5 becomes 5 - 50 = -45.
    rt->setParent(other, true);
    expectRect(rt->worldRect(), 5, 5, 10, 10);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-45, -45));
}

TEST_F(RectTransformTest, InstancedCopyKeepsTheLayout) {
    RectTransform* rt = child({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 30});
    // The copy goes under the same parent, so an equal layout must give an equal rectangle: 400 -
    // 40 = 360 wide starting at 20, with its top 10 below 200 and its bottom at 160.
    SceneObject* copy = instantiate(*rt->gameObject(), parent());
    auto* c = RectTransform::of(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->anchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(c->sizeDelta(), glm::vec2(-40, 30));
    expectRect(c->worldRect(), 20, 160, 360, 30);
}

// A screen point, the same point in the rectangle's own unscaled units, and whether it counts as a
// hit.
struct PointCase {
    glm::vec2 screen;
    glm::vec2 local;
    bool inside;
};

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAndBack) {
    // A 100 × 50 rectangle centred at (200, 100), scaled by 2: it covers (100..300, 50..150).
    RectTransform* rt = child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // The scale works around the pivot, here the centre. Local points stay in unscaled units, so
    // screen (300, 150) is (100, 50) from the centre and (50, 25) locally.
    rt->setLocalScale({2, 2, 1});
    // The two corner cases show that the edges belong to the rectangle; one pixel further out, at
    // 301 or 151, is a miss.
    const PointCase cases[] = {
        {{200, 100}, {0, 0}, true},      {{300, 150}, {50, 25}, true},    {{100, 50}, {-50, -25}, true},
        {{301, 100}, {50.5f, 0}, false}, {{200, 151}, {0, 25.5f}, false}, {{0, 0}, {-100, -50}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        glm::vec2 local;
        // Conversion succeeds for points outside the rectangle too, so its result is no hit test.
        // The assertion ends the test before local is read if it was not filled in.
        ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(rt, c.screen, nullptr, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f);
        EXPECT_NEAR(local.y, c.local.y, 1e-3f);
        EXPECT_EQ(RectTransformUtility::rectangleContainsScreenPoint(rt, c.screen), c.inside);
        // Takes the local point back to the world and then to the screen, which must undo the
        // conversion above.
        glm::vec2 back = RectTransformUtility::worldToScreenPoint(nullptr, rt->transformPoint({local, 0}));
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, TurnedRectanglesAreHitWhereTheyShow) {
    RectTransform* rt = child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20});
    rt->setLocalEulerAngles({0, 0, 90});  // now 20 wide and 100 tall around (200, 100)
    // 45 above the centre lies within the half length of 50, while 45 to the side is beyond the
    // half height of 10. Without the turn both answers would be the other way round.
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(rt, {200, 145}));
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(rt, {245, 100}));

    rt->setLocalEulerAngles({0, 90, 0});  // edge-on: no point of the screen meets its plane usefully
    glm::vec2 local;
    EXPECT_FALSE(RectTransformUtility::screenPointToLocalPointInRectangle(rt, {200, 100}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(rt, {200, 100}));
}

TEST_F(RectTransformTest, GraphicOnAPlainObjectGetsARectangle) {
    SceneObject* o = SceneObject::create("Plain");
    o->transform()->setLocalPosition({3, 4, 0});
    EXPECT_EQ(RectTransform::of(o), nullptr);
    // The object's transform is exchanged for a RectTransform, so o->transform() has to be asked
    // again afterwards. The position carries over, and without a parent it reads the same as an
    // anchored position.
    RectTransform* rt = ensureRectTransform(o);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(o->transform(), rt);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(3, 4));
}

}  // namespace
