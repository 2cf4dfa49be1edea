// [framework][ui][widget] The guarded click binding, the long-press button, the jelly bounce and
// the two-state toggle, driven by touches.

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/ui/widget/ButtonExtension.h"
#include "framework/ui/widget/ButtonLongPress.h"
#include "framework/ui/widget/JellyButton.h"
#include "framework/ui/widget/TwoStatusButton.h"
#include "tests/framework/ui/TouchFixture.h"

namespace {

using namespace uifw;
using namespace BaseFramework::UI;
using bftest::kFrame;

class ButtonTest : public TouchTest {
  protected:
    void SetUp() override {
        TouchTest::SetUp();
        // The time of the last accepted click is shared by all buttons and outlives a test, so a
        // click at the end of one test could otherwise swallow the first click of the next.
        ButtonExtension::ResetGuard();
    }
    engine::ui::Button* button(const std::string& name, glm::vec2 centre) {
        return element(name, centre)->gameObject()->addComponent<engine::ui::Button>();
    }
};

TEST_F(ButtonTest, GuardDropsClicksWithinATenthOfTheLastOne) {
    struct Case {
        int framesApart;  // 1/30 s each
        int calls;
    };
    // The guard lasts 0.1 s. One or two frames (0.033 and 0.067 s) fall inside it and the second
    // press is dropped; three frames are just 0.1 s, which already counts as outside, and six are
    // 0.2 s.
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{6, 2}}) {
        SCOPED_TRACE(c.framesApart);
        auto* b = button("B", {200, 200});
        int calls = 0;
        ButtonExtension::AddClick(b, [&calls] { ++calls; });
        // Ten frames are a third of a second, so the first press of a case is well clear of the
        // last press of the case before.
        frames(10);
        b->press();
        frames(c.framesApart);
        b->press();
        EXPECT_EQ(calls, c.calls);
        engine::destroy(b->gameObject());
        frames(10);
    }
}

TEST_F(ButtonTest, GuardIsSharedByAllButtons) {
    auto* a = button("A", {100, 100});
    auto* b = button("B", {300, 100});
    std::string pressed;
    ButtonExtension::AddClick(a, [&pressed] { pressed += "A"; });
    // This overload hands the pressed button to the handler. The name it adds shows that the right
    // button was passed.
    ButtonExtension::AddClick(
        b, [&pressed](engine::ui::Button* which) { pressed += which->gameObject()->name(); });
    frames(5);
    a->press();
    // A single frame of 0.05 s is shorter than the guard, so the press on B is lost although B
    // itself has not been clicked before.
    eng().runFrame(0.05f);
    b->press();
    EXPECT_EQ(pressed, "A");
    // Three more frames bring the distance from A's press to 0.15 s, and B's next press is
    // accepted.
    frames(3);
    b->press();
    EXPECT_EQ(pressed, "AB");
}

TEST_F(ButtonTest, BindingAgainReplacesTheHandlerAndTouchesReachIt) {
    auto* b = button("B", {200, 200});
    std::string got;
    // This listener is added without the extension. AddClick clears it too, so a button bound that
    // way ends up with exactly one listener.
    b->onClick.addListener([&got] { got += "old"; });
    ButtonExtension::AddClick(b, [&got] { got += "first"; });
    ButtonExtension::AddClick(b, [&got] { got += "second"; });
    frames(5);
    tapFor({200, 200}, kFrame);
    EXPECT_EQ(got, "second");
    EXPECT_EQ(b->onClick.listenerCount(), 1u);
}

TEST_F(ButtonTest, LongPressButtonTellsClicksFromHolds) {
    struct Case {
        float held;
        std::vector<bool> reports;
    };
    // The hold turns into a long press at 0.5 s. True stands for a click reported on release,
    // false for a long-press step; a touch of 0.6 s gives the step alone.
    const Case cases[] = {
        {0.3f, {true}},   // released early: a normal click
        {0.6f, {false}},  // one step at 0.5 s, no click on release
        {0.45f, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        auto* lp = element("LP", {200, 200})->gameObject()->addComponent<ButtonLongPress>();
        std::vector<bool> reports;
        int downs = 0, ups = 0;
        ButtonExtension::AddLongPress(
            lp, [&reports](engine::SceneObject*, bool click) { reports.push_back(click); },
            [&downs] { ++downs; }, [&ups] { ++ups; });
        down({200, 200});
        upAfter({200, 200}, c.held);
        // Another second after the release would bring out a late step or a second report. The
        // press and release callbacks come once each, whichever kind of touch it was.
        frames(30);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(ups, 1);
        // The next case puts its button at the same spot, so this one has to be gone before the
        // touch comes.
        engine::destroy(lp->gameObject());
        frames(1);
    }
}

TEST_F(ButtonTest, RepeatingStepsSpeedUpAndStopWhenTheFingerLeaves) {
    auto* lp = element("LP", {200, 200})->gameObject()->addComponent<ButtonLongPress>();
    lp->isRepeat = true;
    std::vector<double> steps;
    lp->onLongPress = [&steps](engine::SceneObject* o, bool click) {
        EXPECT_EQ(o->name(), "LP");
        if (!click) steps.push_back(engine::Time::time());
    };
    // The intervals differ by only 0.02 s, so the frames must be shorter than that. At 0.01 s a
    // step is found within about one frame of its due time, which the tolerance of 0.015 covers.
    const float dt = 0.01f;
    engine::Input::pushTouch(0, engine::RawTouch::Down, {200, 200});
    eng().runFrame(dt);
    double pressed = engine::Time::time();
    // 1.2 s is enough for four steps: they are due 0.5, 0.68, 0.84 and 0.98 s after the press.
    frames(120, dt);
    // The checks below index the first four entries, so the test stops here if there are fewer.
    ASSERT_GE(steps.size(), 4u);
    EXPECT_NEAR(steps[0] - pressed, 0.5, 0.015);
    // 0.18, 0.16, 0.14 between steps
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(steps[i] - steps[i - 1], 0.2 - 0.02 * static_cast<double>(i), 0.015);

    engine::Input::pushTouch(0, engine::RawTouch::Move, {600, 600});  // leaves the button
    eng().runFrame(dt);
    // The finger is still down, only outside the button. A whole second without a new step shows
    // that leaving is enough to end the repeat.
    size_t count = steps.size();
    frames(100, dt);
    EXPECT_EQ(steps.size(), count);
    engine::Input::pushTouch(0, engine::RawTouch::Up, {600, 600});
    frames(1);
}

TEST_F(ButtonTest, RepeatWithoutAccelerationKeepsItsRate) {
    auto* lp = element("LP", {200, 200})->gameObject()->addComponent<ButtonLongPress>();
    lp->isRepeat = true;
    lp->acc = false;
    int steps = 0;
    lp->onLongPress = [&steps](engine::SceneObject*, bool click) { steps += click ? 0 : 1; };
    down({200, 200});
    // 13 frames are 0.43 s, just short of the first step at 0.5 s.
    frames(13);
    EXPECT_EQ(steps, 0);
    frames(2);  // 0.5 s after the press
    EXPECT_EQ(steps, 1);
    frames(32);  // a little over one second more: five steps of 0.2 s
    EXPECT_EQ(steps, 6);
    // destroying the component ends the routine
    engine::destroy(lp);
    // One second would bring five more steps if the routine were still running. Only the component
    // is destroyed here, not its object, and the finger is still down.
    frames(30);
    EXPECT_EQ(steps, 6);
}

TEST_F(ButtonTest, JellyButtonSwellsThenWobblesBack) {
    auto* jelly = element("J", {200, 200})->gameObject()->addComponent<JellyButton>();
    // The scale is changed after the component was created. The button has already stored its
    // origin of 1, so the sizes below are multiples of 1 and not of 2.
    jelly->transform()->setLocalScale(glm::vec3(2));
    int downs = 0, ups = 0;
    jelly->onPointDownEvent.push_back([&downs] { ++downs; });
    jelly->onPointUpEvent.push_back([&ups] { ++ups; });
    EXPECT_EQ(jelly->originScale(), glm::vec3(1));  // taken when created

    down({200, 200});
    EXPECT_EQ(downs, 1);
    // Five frames, about 0.17 s, let the swelling reach its end at 1.1 while the finger stays
    // down.
    frames(5);
    EXPECT_NEAR(jelly->transform()->localScale().x, 1.1f, 1e-4);
    engine::Input::pushTouch(0, engine::RawTouch::Up, {200, 200});
    eng().runFrame(0.01f);
    // the swings end at 0.1, 0.19, 0.27, 0.34 and 0.4 s, one after the other
    struct Swing {
        int frames;  // of 0.01 s since the last check
        float scale;
    };
    // The release was handled in the 0.01 s frame above, so the count starts there: 0.01 + 0.09 =
    // 0.1, then 0.19, 0.27 and 0.34, each at the end of a swing, where the scale is at its turning
    // point.
    float elapsed = 0.01f;
    for (Swing s : {Swing{9, 0.8f}, Swing{9, 1.05f}, Swing{8, 0.9f}, Swing{7, 1.02f}}) {
        frames(s.frames, 0.01f);
        elapsed += 0.01f * static_cast<float>(s.frames);
        EXPECT_NEAR(jelly->transform()->localScale().x, s.scale, 0.01f) << elapsed;
        // The up event waits for the whole wobble. Code hanging on it runs about 0.4 s after the
        // finger is lifted, not at the release.
        EXPECT_EQ(ups, 0);
    }
    // This reaches 0.42 s, past the last swing, so the scale is back at its origin and the event
    // has fired once.
    frames(8, 0.01f);
    EXPECT_EQ(ups, 1);
    EXPECT_NEAR(jelly->transform()->localScale().x, 1.0f, 1e-4);
}

TEST_F(ButtonTest, TwoStatusButtonFlipsPictureOnEveryClick) {
    auto* img = element("Toggle", {200, 200});
    auto active = std::make_shared<engine::ui::Sprite>();
    active->name = "on";
    auto inactive = std::make_shared<engine::ui::Sprite>();
    inactive->name = "off";
    img->setSprite(active);
    auto* b = img->gameObject()->addComponent<engine::ui::Button>();
    auto* toggle = img->gameObject()->addComponent<TwoStatusButton>();
    // Only the inactive picture is given to the toggle. The active one is the sprite the image
    // already shows, and the second press must bring that one back.
    toggle->inactiveSprite = inactive;
    b->press();
    EXPECT_FALSE(toggle->isActive);
    EXPECT_EQ(img->sprite()->name, "off");
    b->press();
    EXPECT_TRUE(toggle->isActive);
    EXPECT_EQ(img->sprite()->name, "on");
}

}  // namespace
