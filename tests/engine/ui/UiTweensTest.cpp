/*
 * Checks that tweens of interface components reach their end values, stop when killed by target
 * and end with a destroyed target. Each test starts its tweens, steps a known number of frames of
 * 1/30 s and reads the values back from the components.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

namespace {

using namespace uitest;

class UiTweensTest : public UiTest {};

TEST_F(UiTweensTest, FadesFillsAndMovesReachTheirEnds) {
    Image* img = imageBox("Icon", {100, 100}, {50, 50});
    CanvasGroup* group = img->gameObject()->addComponent<CanvasGroup>();
    img->setType(ImageType::Filled);
    img->setFillAmount(0);
    ui::tween::fade(img, 0.2f, 0.3f);
    ui::tween::fade(group, 0, 0.3f);
    ui::tween::fillAmount(img, 1, 0.3f).setEase(Ease::Linear);
    ui::tween::anchorPos(img->rectTransform(), {300, 400}, 0.3f);
    ui::tween::sizeDelta(img->rectTransform(), {10, 20}, 0.3f);
    frames(4);  // 0.133 s of 0.3 s
    // The only value checked on the way, since its ease is set to linear: 0.1333 / 0.3 = 0.4444.
    EXPECT_NEAR(img->fillAmount(), 0.4444f, 1e-3f);
    // Ten frames in all make 0.333 s, just past the 0.3 s the tweens last.
    frames(6);
    EXPECT_NEAR(img->color().a, 0.2f, 1e-5f);
    EXPECT_NEAR(group->alpha(), 0, 1e-5f);
    EXPECT_NEAR(img->fillAmount(), 1, 1e-5f);
    EXPECT_NEAR(img->rectTransform()->anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(img->rectTransform()->sizeDelta().y, 20, 1e-3f);
}

TEST_F(UiTweensTest, KillByTargetStopsTheTweensOfThatComponentOnly) {
    Image* a = imageBox("A", {100, 100}, {50, 50});
    Image* b = imageBox("B", {200, 100}, {50, 50});
    ui::tween::fade(a, 0, 1);
    ui::tween::fade(b, 0, 1);
    ui::tween::anchorPosY(a->rectTransform(), 500, 1);
    frames(3);
    // The count returned is 1 each time because the fade is bound to the image and the move to its
    // rectangle, though both sit on one object.
    EXPECT_EQ(engine::tween::kill(a), 1);
    EXPECT_EQ(engine::tween::kill(a->rectTransform()), 1);
    float aAlpha = a->color().a, aY = a->rectTransform()->anchoredPosition().y;
    frames(10);
    EXPECT_EQ(a->color().a, aAlpha);
    EXPECT_EQ(a->rectTransform()->anchoredPosition().y, aY);
    // B fades for 13 frames while A stopped after 3, so B has to be the fainter one.
    EXPECT_LT(b->color().a, aAlpha);
}

TEST_F(UiTweensTest, TweenOfADestroyedTargetIsDropped) {
    Image* img = imageBox("Icon", {100, 100}, {50, 50});
    bool completed = false;
    ui::tween::fade(img, 0, 0.2f).onComplete([&] { completed = true; });
    frames(1);
    destroy(img->gameObject());
    // Runs well past the 0.2 s of the tween, so a tween that was still alive would have completed
    // by now.
    frames(10);
    EXPECT_FALSE(completed);
}

TEST_F(UiTweensTest, ScrollPositionTween) {
    RectTransform* view = box("View", {200, 200}, {100, 100});
    ScrollRect* scroll = view->gameObject()->addComponent<ScrollRect>();
    RectTransform* content = RectTransform::of(createUiObject("Content", view));
    content->setAnchors({0, 0}, {0, 1});
    // Pivot and anchors on the left edge make x = 0 the start of the scroll range.
    content->setPivot({0, 0.5f});
    content->setSizeDelta({400, 0});
    content->setAnchoredPosition({0, 0});
    scroll->setContent(content);
    ui::tween::horizontalNormalizedPos(scroll, 1, 0.5f);
    frames(20);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
    // Content 400 wide in a view 100 wide can travel 300, so position 1 puts it at x = -300.
    EXPECT_NEAR(content->anchoredPosition().x, -300, 1e-2f);
}

}  // namespace
