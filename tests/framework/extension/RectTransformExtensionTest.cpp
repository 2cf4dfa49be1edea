/*
 * Checks the rectangle helpers on a 200 x 100 element whose pivot and scale vary between tests.
 * The reading tests compare rectangle, size, centre and relative position with figures worked out
 * from position, pivot and scale. The setter test writes one value at a time and reads it back
 * from the transform itself. Null and plain transforms are passed too, because the helpers answer
 * them differently: with an exception, false, zero or the null pointer handed back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "framework/extension/RectTransformExtension.h"
#include "tests/support/EngineFixture.h"

using namespace BaseFramework;
using engine::ui::RectTransform;
using X = RectTransformExtension;

namespace {

class RectTransformExtensionTest : public bftest::EngineTest {
  protected:
    // A 200 x 100 element at (50, 20), with the given pivot and scale.
    RectTransform* element(glm::vec2 pivot = {0.5f, 0.5f}, float scale = 1.0f) {
        auto* r = RectTransform::of(engine::ui::createUiObject("Panel"));
        r->setPivot(pivot);
        r->setSizeDelta({200, 100});
        r->setPosition({50, 20, 0});
        r->setLocalScale(glm::vec3(scale));
        return r;
    }
};

TEST_F(RectTransformExtensionTest, WordRectIsTheScaledSizeAboutThePosition) {
    // Scale 2 turns 200 x 100 into 400 x 200, and the centred pivot puts half of that on either
    // side of the position: the left edge is 50 - 200 = -150 and the lower edge 20 - 100 = -80.
    const engine::Rect rect = X::GetWordRect(element({0.5f, 0.5f}, 2.0f));
    EXPECT_NEAR(rect.x, 50 - 200, 1e-3f);
    EXPECT_NEAR(rect.y, 20 - 100, 1e-3f);
    EXPECT_NEAR(rect.width, 400, 1e-3f);
    EXPECT_NEAR(rect.height, 200, 1e-3f);
}

// GetWordRect throws the same message for null and for a transform that is no RectTransform, while
// IsPositionIn answers false for the plain one, so a hit test on it needs no catch.
TEST_F(RectTransformExtensionTest, WordRectFailsForAMissingOrNonInterfaceObject) {
    engine::SceneObject* plain = engine::SceneObject::create("Plain");
    const engine::Transform* missingOrPlain[] = {nullptr, plain->transform()};
    for (const engine::Transform* t : missingOrPlain) {
        try {
            X::GetWordRect(t);
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "[GetWordRect] transform is null");
        }
    }
    EXPECT_FALSE(X::IsPositionIn(plain->transform(), {0, 0, 0}, true));
}

TEST_F(RectTransformExtensionTest, PositionInTheRectangleScaledAboutItsCentre) {
    RectTransform* r = element();  // x from -50 to 150, y from -30 to 70
    struct Case {
        glm::vec3 point;
        float rectScale;
        bool inside;
    };
    const Case cases[] = {
        {{50, 20, 0}, 1.0f, true},   {{150, 70, 0}, 1.0f, true},   // centre; a corner counts
        {{151, 20, 0}, 1.0f, false}, {{50, -31, 0}, 1.0f, false},  // just outside
        {{120, 20, 0}, 0.5f, false}, {{99, 44, 0}, 0.5f, true},    // half size: 0 to 100, -5 to 45
        {{200, 20, 0}, 2.0f, true},  {{251, 20, 0}, 2.0f, false},  // double size: -150 to 250
    };
    for (const Case& c : cases)
        EXPECT_EQ(X::IsPositionIn(r, c.point, true, c.rectScale), c.inside)
            << c.point.x << "," << c.point.y << " x" << c.rectScale;
}

TEST_F(RectTransformExtensionTest, WorldSizeAndCentreFollowScaleAndPivot) {
    struct Case {
        glm::vec2 pivot;
        float scale;
        glm::vec3 centre;
    };
    // The centre lies (0.5 - pivot) times the scaled size away from the position. For pivot (1, 1)
    // at scale 2 that is -0.5 * 400 = -200 and -0.5 * 200 = -100, which leads from (50, 20) to
    // (-150, -80).
    const Case cases[] = {
        {{0.5f, 0.5f}, 1.0f, {50, 20, 0}},
        {{0, 0}, 1.0f, {150, 70, 0}},    // the pivot at the lower-left: the centre is up and right
        {{1, 1}, 2.0f, {-150, -80, 0}},  // upper-right pivot, twice the size
    };
    for (const Case& c : cases) {
        RectTransform* r = element(c.pivot, c.scale);
        const glm::vec3 centre = X::GetCenterPosition(r);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f);
        const glm::vec2 size = X::GetWorldSize(r);
        EXPECT_NEAR(size.x, 200 * c.scale, 1e-3f);
        EXPECT_NEAR(size.y, 100 * c.scale, 1e-3f);
    }
}

TEST_F(RectTransformExtensionTest, RelativePositionIsTheTargetsCentreSeenFromHere) {
    RectTransform* here = element();
    // Both elements sit at (50, 20), so a difference of positions would be zero; the centres
    // differ by (150, 70) - (50, 20) = (100, 50).
    RectTransform* target = element({0, 0});  // its centre is (150, 70)
    const glm::vec3 d = X::RelativePosition(here, target);
    EXPECT_NEAR(d.x, 100, 1e-3f);
    EXPECT_NEAR(d.y, 50, 1e-3f);
    EXPECT_EQ(X::RelativePosition(here, nullptr), glm::vec3(0));
}

TEST_F(RectTransformExtensionTest, SettersChangeOneValueAndKeepTheOther) {
    // The steps share one rectangle and build on each other: (5, 6) becomes (9, 6), then (9, -3),
    // so a setter that disturbed the other axis would show up.
    RectTransform* r = element();
    r->setAnchoredPosition({5, 6});
    EXPECT_EQ(X::AnchorPosX(r, 9), r);
    EXPECT_EQ(r->anchoredPosition(), glm::vec2(9, 6));
    X::AnchorPosY(r, -3);
    EXPECT_EQ(r->anchoredPosition(), glm::vec2(9, -3));
    X::SetSizeWidth(r, 30);
    EXPECT_EQ(r->sizeDelta(), glm::vec2(30, 100));
    X::SetSizeHeight(r, 40);
    EXPECT_EQ(r->sizeDelta(), glm::vec2(30, 40));
    X::SetSize(r, {1, 2});
    EXPECT_EQ(r->sizeDelta(), glm::vec2(1, 2));
    // A missing rectangle is left alone and handed back.
    EXPECT_EQ(X::SetSize(nullptr, {1, 2}), nullptr);
    EXPECT_EQ(X::AnchorPosX(nullptr, 1), nullptr);
    EXPECT_EQ(X::GetWorldSize(nullptr), glm::vec2(0));
}

}  // namespace
