/*
 * Drives buttons with simulated touches and keys and checks clicks, selection and tint. Input goes
 * through the event system to the Button, which calls its onClick listeners and moves between
 * selection states; the state picks the colour laid over the target graphic. Clicks are counted in
 * locals that listeners capture by reference. Several cases set the fade duration to zero so that
 * a tint can be compared without running the fade.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace uitest;

class ButtonTest : public UiTest {
  protected:
    // The image goes on first, and the button on the same object uses it as its target graphic.
    // The centre is measured from the parent's lower-left corner.
    Button* button(const std::string& name, glm::vec2 centre, RectTransform* parent = nullptr) {
        Image* img = imageBox(name, centre, {100, 60}, parent);
        return img->gameObject()->addComponent<Button>();
    }
};

TEST_F(ButtonTest, TapCallsEveryListenerInOrder) {
    Button* b = button("Ok", {100, 100});
    std::vector<int> calls;
    b->onClick.addListener([&] { calls.push_back(1); });
    b->onClick.addListener([&] { calls.push_back(2); });
    tap({100, 100});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(ButtonTest, ListenersCanBeRemovedOneByOneOrAll) {
    Button* b = button("Ok", {100, 100});
    int first = 0, second = 0;
    auto id = b->onClick.addListener([&] { ++first; });
    b->onClick.addListener([&] { ++second; });
    EXPECT_TRUE(b->onClick.removeListener(id));
    // An id works once: a second removal finds nothing and returns false, and the other listener
    // is untouched.
    EXPECT_FALSE(b->onClick.removeListener(id));
    tap({100, 100});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    b->onClick.removeAllListeners();
    tap({100, 100});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

TEST_F(ButtonTest, ListenerChangesDuringAClickApplyFromTheNextClick) {
    Button* b = button("Ok", {100, 100});
    int later = 0, count = 0;
    b->onClick.addListener([&] {
        ++count;
        // The list is emptied while it is being called. The second old listener must still run in
        // this click, making count 2, and the new one must wait for the next. The running listener
        // also has to survive its own removal, as the following line still reads its captures.
        b->onClick.removeAllListeners();
        b->onClick.addListener([&] { ++later; });
    });
    b->onClick.addListener([&] { ++count; });
    tap({100, 100});
    EXPECT_EQ(count, 2);
    EXPECT_EQ(later, 0);
    tap({100, 100});
    EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, NotInteractableButtonsStayQuiet) {
    Button* b = button("Ok", {100, 100});
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    struct Case {
        const char* name;
        std::function<void()> off, on;
    };
    // The group sits on the button's own object, so the cases cover a flag, a group and the
    // component switch. Each case is undone before the next, so only one block is in force at a
    // time.
    CanvasGroup* group = b->gameObject()->addComponent<CanvasGroup>();
    const Case cases[] = {
        {"own flag", [&] { b->setInteractable(false); }, [&] { b->setInteractable(true); }},
        {"canvas group", [&] { group->setInteractable(false); }, [&] { group->setInteractable(true); }},
        {"component disabled", [&] { b->setEnabled(false); }, [&] { b->setEnabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.off();
        tap({100, 100});
        // Calling press() skips the pointer route, so the button itself has to refuse the click as
        // well.
        b->press();
        EXPECT_EQ(clicks, 0);
        c.on();
    }
    // One click here shows that the three blocks were really lifted and that no refused click was
    // stored up.
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ColourTintFollowsTheState) {
    Button* b = button("Ok", {100, 100});
    b->colors.fadeDuration = 0;
    Graphic* g = b->targetGraphic();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->tint(), b->colors.normalColor);
    down({100, 100});
    EXPECT_EQ(b->currentState(), SelectionState::Pressed);
    EXPECT_EQ(g->tint(), b->colors.pressedColor);
    // The press also selected the button, so letting go leads to Selected rather than back to the
    // normal look.
    up({100, 100});
    EXPECT_EQ(b->currentState(), SelectionState::Selected);
    EXPECT_EQ(g->tint(), b->colors.selectedColor);
    b->setInteractable(false);
    EXPECT_EQ(g->tint(), b->colors.disabledColor);
    EXPECT_EQ(b->currentState(), SelectionState::Disabled);
    b->setEnabled(false);  // a switched-off button shows its plain look
    EXPECT_EQ(g->tint(), b->colors.normalColor);
}

TEST_F(ButtonTest, ColourFadesOverTheFadeDuration) {
    Button* b = button("Ok", {100, 100});
    b->colors.fadeDuration = 0.1f;
    Image* img = b->getComponent<Image>();
    // The touch is queued directly and the frames are run here, so the fade can be inspected
    // part-way: after one frame the red lies strictly between the normal and pressed values, and
    // four more finish it.
    Input::pushTouch(0, RawTouch::Down, {100, 100});
    frames(1);
    float mid = img->tint().r;
    EXPECT_LT(mid, b->colors.normalColor.r);
    EXPECT_GT(mid, b->colors.pressedColor.r);
    frames(4);
    EXPECT_NEAR(img->tint().r, b->colors.pressedColor.r, 1e-4f);
    // The draw colour is the image colour times the tint.
    img->setColor({1, 0.5f, 1, 1});
    EXPECT_NEAR(img->drawColor().g, 0.5f * b->colors.pressedColor.g, 1e-4f);
}

TEST_F(ButtonTest, GroupTurnedOffShowsDisabledAtOnce) {
    RectTransform* panel = box("Panel", {200, 200}, {300, 300});
    Button* b = button("Ok", {150, 150}, panel);
    CanvasGroup* group = panel->gameObject()->addComponent<CanvasGroup>();
    // No frame runs before the check and the fade duration is left at its default, so the change
    // must reach the child button and its tint within this call.
    group->setInteractable(false);
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors.disabledColor);
    group->setInteractable(true);
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors.normalColor);
}

TEST_F(ButtonTest, SubmitClicksTheSelectedButton) {
    Button* b = button("Ok", {100, 100});
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    tap({100, 100});
    // The tap gave the first click and the selection. Submit goes to the selected object, so
    // without this the Return key would have no target.
    ASSERT_EQ(events->currentSelectedGameObject(), b->gameObject());
    Input::pushKey(KeyCode::Return, true);
    frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, WithoutNavigationAPressLeavesTheSelectionAlone) {
    Button* b = button("Ok", {100, 100});
    b->navigation = NavigationMode::None;
    b->colors.fadeDuration = 0;
    // With no selection taken, the tint returns to normalColor after the tap, not to
    // selectedColor.
    tap({100, 100});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors.normalColor);
}

TEST_F(ButtonTest, ArrowKeysMoveTheSelectionToTheNearestButtonThatWay) {
    button("Left", {100, 300});
    Button* middle = button("Middle", {300, 300});
    button("Right", {500, 300});
    button("FarRightLow", {700, 100});
    Button* below = button("Below", {300, 100});
    below->setInteractable(false);  // cannot take the selection: skipped
    // Press and release get a frame each, so two calls with the same key count as two separate
    // presses.
    auto key = [&](KeyCode k) {
        Input::pushKey(k, true);
        frames(1);
        Input::pushKey(k, false);
        frames(1);
    };
    // Y grows upwards. From Right at (500, 300), FarRightLow at (700, 100) is 200 further right,
    // so it qualifies although it is also 200 lower.
    events->setSelectedGameObject(middle->gameObject());
    key(KeyCode::Right);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Right");
    key(KeyCode::Right);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "FarRightLow");
    key(KeyCode::Up);  // nothing above it but Right, up and to the left
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Right");
    key(KeyCode::Left);
    key(KeyCode::Left);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Left");
    key(KeyCode::Left);  // nothing further: the selection stays
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Left");
    key(KeyCode::Down);  // straight below is not interactable: the one further off takes it
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "FarRightLow");
}

TEST_F(ButtonTest, CopiesStartWithoutTheOriginalsListeners) {
    Button* b = button("Ok", {100, 100});
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    SceneObject* copy = instantiate(*b->gameObject(), canvasRect());
    Button* c = copy->getComponent<Button>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->onClick.listenerCount(), 0u);
    // The reference must point to the copy's own image; if it still named the original's, the copy
    // would tint the wrong button.
    EXPECT_EQ(c->targetGraphic(), copy->getComponent<Image>());
}

TEST_F(ButtonTest, ButtonInsideADraggedListDoesNotClick) {
    RectTransform* list = box("List", {200, 200}, {400, 400});
    // The handler body is empty because its presence alone lets the list take the drag away from
    // the button.
    struct Dragger : ComponentBase<Dragger>, IDragHandler {
        void onDrag(PointerEventData&) override {}
    };
    list->gameObject()->addComponent<Dragger>();
    Button* b = button("Ok", {200, 200}, list);
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    down({200, 200});
    // Moving 40 up starts the drag and ends above the button, whose top edge is at 200 + 30 = 230.
    move({200, 240});
    up({200, 240});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentState(), SelectionState::Selected);  // pressed look gone with the drag
}

}  // namespace
