/*
 * Drives a ScrollRect with simulated touches, wheel turns and frames and reads the result from the
 * content's anchored position. The content is 900 wide in a view of 300, so it can travel 600: x
 * is 0 at the left end and -600 at the right end. Dragging moves the content directly, while
 * gliding, the elastic pull and the change reports are observed after running frames. One test
 * turns the set-up into a vertical list.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace uitest;

// A 300 × 100 view at (50..350, 150..250) over a 900 wide content, scrolled horizontally.
class ScrollRectTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        view = box("View", {200, 200}, {300, 100});
        view->gameObject()->addComponent<Image>();  // takes the touches
        view->gameObject()->addComponent<RectMask2D>();
        scroll = view->gameObject()->addComponent<ScrollRect>();
        scroll->vertical = false;
        content = RectTransform::of(createUiObject("Content", view));
        // Anchored to the view's left edge with the pivot on its own left edge, so the anchored x
        // is simply how far the content has been scrolled. The vertical stretch with a zero size
        // delta makes it as high as the view.
        content->setAnchors({0, 0}, {0, 1});
        content->setPivot({0, 0.5f});
        content->setSizeDelta({900, 0});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
    }
    float x() const { return content->anchoredPosition().x; }
    // One whole gesture: press, equal horizontal moves, release at the last point. The first move
    // may be used up by starting the drag, so the content can travel less than step × moves.
    void swipe(glm::vec2 from, float step, int moves) {
        down(from);
        glm::vec2 p = from;
        for (int i = 0; i < moves; ++i) {
            p.x += step;
            move(p);
        }
        up(p);
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentOffset) {
    struct Case {
        float normalized, anchoredX;
    };
    // The offset is -600 times the normalized position, so 0.25 gives -150.
    const Case cases[] = {{0, 0}, {1, -600}, {0.5f, -300}, {0.25f, -150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalized);
        scroll->setHorizontalNormalizedPosition(c.normalized);
        EXPECT_NEAR(x(), c.anchoredX, 1e-3f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized, 1e-5f);
    }
    // The other direction: content moved from outside is read back as 450 / 600 = 0.75.
    content->setAnchoredPosition({-450, 0});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-5f);
}

TEST_F(ScrollRectTest, ContentThatFitsHasNowhereToGo) {
    // Narrower than the view, so there is no travel to divide by; the position must read 0, and
    // asking for 1 must not move anything.
    content->setSizeDelta({200, 0});
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(x(), 0, 1e-3f);
    frames(30);
    EXPECT_NEAR(x(), 0, 1e-3f);  // and the elastic edge does not pull it about
}

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFinger) {
    down({300, 200});
    move({280, 200});  // past the drag threshold: the drag starts here
    move({200, 200});
    EXPECT_TRUE(scroll->isDragging());
    // Counted from 280, where the drag began, and not from the press at 300: the 20 spent on
    // passing the threshold do not move the content.
    EXPECT_NEAR(x(), -80, 1e-3f);
    move({200, 260});  // vertical moves are ignored
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    up({200, 260});
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsDown) {
    // The content follows by about 125 of its 600, which leaves plenty of room to glide before an
    // edge could interfere.
    swipe({340, 200}, -25, 6);
    float atRelease = x();
    EXPECT_LT(scroll->velocity().x, -100);
    frames(3);
    EXPECT_LT(x(), atRelease);  // still moving after the finger left
    float speedSoon = std::abs(scroll->velocity().x);
    frames(10);
    EXPECT_LT(std::abs(scroll->velocity().x), speedSoon);
    frames(120);
    // Exactly zero: the speed has to be brought to a full stop, as repeated slowing alone would
    // leave a small remainder.
    EXPECT_EQ(scroll->velocity().x, 0);
    EXPECT_GE(x(), -600.01f);
    EXPECT_LE(x(), 0.01f);
}

TEST_F(ScrollRectTest, WithoutInertiaContentStopsAtRelease) {
    scroll->inertia = false;
    swipe({340, 200}, -25, 6);
    float atRelease = x();
    frames(10);
    // An exact comparison works because the content lies between its ends, where the elastic edge
    // has no reason to move it.
    EXPECT_EQ(x(), atRelease);
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesThenPullsBack) {
    swipe({60, 200}, 40, 5);  // drags the content right, past its left edge
    float stretched = x();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 200 - 10);  // less than the finger went: the edge resists
    frames(60);
    EXPECT_NEAR(x(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedEdgeNeverLetsGo) {
    scroll->movementType = MovementType::Clamped;
    swipe({60, 200}, 40, 5);
    EXPECT_NEAR(x(), 0, 1e-3f);
    // Jumps to the right end, so the next swipe pushes against the opposite edge.
    scroll->setHorizontalNormalizedPosition(1);
    swipe({300, 200}, -40, 5);
    EXPECT_NEAR(x(), -600, 1e-3f);
    frames(10);
    EXPECT_NEAR(x(), -600, 1e-3f);
}

TEST_F(ScrollRectTest, ReportsItsPositionWhenTheContentMoves) {
    std::vector<glm::vec2> reports;
    scroll->onValueChanged.addListener([&](glm::vec2 v) { reports.push_back(v); });
    // Idle frames must not report anything; after that a single change gives a single report.
    frames(2);
    EXPECT_TRUE(reports.empty());
    scroll->setHorizontalNormalizedPosition(0.5f);
    frames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].x, 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, ButtonInTheContentClicksOnTapAndNotOnSwipe) {
    // A child of the content, so it scrolls along with it and lies between the finger and the
    // view.
    Image* item = imageBox("Item", {100, 50}, {80, 80}, content);
    // Counts the clicks that reach the item through the pointer click interface.
    struct Clicks : ComponentBase<Clicks>, IPointerClickHandler {
        int n = 0;
        void onPointerClick(PointerEventData&) override { ++n; }
    };
    Clicks* clicks = item->gameObject()->addComponent<Clicks>();
    tap({150, 200});  // the item spans 110..190
    EXPECT_EQ(clicks->n, 1);
    // The finger ends at 90 and the content has moved by 40, so the item now spans 70 to 150 and
    // is still under the finger. It is the drag, not leaving the item, that has to suppress the
    // click.
    swipe({150, 200}, -20, 3);
    EXPECT_EQ(clicks->n, 1);
    EXPECT_LT(x(), -20);
}

TEST_F(ScrollRectTest, WheelScrollsAlongTheOnlyAxis) {
    scroll->setHorizontalNormalizedPosition(0.5f);
    scroll->scrollSensitivity = 10;
    // Three notches times a sensitivity of 10 move the content by 30, from -300 to -330.
    events->scroll({200, 200}, {0, 3});  // wheel up on a horizontal list: content moves left
    EXPECT_NEAR(x(), -330, 1e-3f);
    events->scroll({200, 200}, {0, -3});
    EXPECT_NEAR(x(), -300, 1e-3f);
    events->scroll({600, 600}, {0, 3});  // outside the view: nothing
    EXPECT_NEAR(x(), -300, 1e-3f);
}

TEST_F(ScrollRectTest, VerticalListScrollsWithItsTopAsOne) {
    scroll->horizontal = false;
    scroll->vertical = true;
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    // 400 high in a view of 100 leaves 300 to travel. The normalized position counts from the
    // bottom, so 1 is the top at y = 0 and 0 is the bottom at y = 300.
    content->setSizeDelta({0, 400});
    content->setAnchoredPosition({0, 0});  // top edges together: showing the top
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
    down({200, 200});
    move({200, 230});
    move({200, 180});
    up({200, 180});
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);  // the other axis stays put
}

}  // namespace
