/*
 * Checks how the event system turns touches, keys and scrolls into calls on handler components.
 * Recorders append "name:event" to one shared log, so most tests compare the exact order of calls
 * across several objects. The drag handover tests use handlers of their own with few interfaces,
 * to show that press and drag can go to different objects. The last test covers copying the event
 * system itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace uitest;
using Log = std::vector<std::string>;

// The recorders of a test all write to this one log, which is what makes the order between
// different objects visible. Tests clear it to look at one step at a time.
class PointerEventsTest : public UiTest {
  protected:
    // The image makes the object hittable; the recorder on the same object logs what arrives
    // there.
    EventRecorder* recorded(const std::string& name, glm::vec2 centre, glm::vec2 size,
                            RectTransform* parent = nullptr) {
        Image* img = imageBox(name, centre, size, parent);
        return img->gameObject()->addComponent<EventRecorder>(&log);
    }
    Log log;
};

// A finger does not hover before it lands, so enter comes with the press and exit with the
// release. The notice of a possible drag is sent on down, before any movement.
TEST_F(PointerEventsTest, TapGivesEnterDownUpClickExit) {
    recorded("A", {100, 100}, {100, 100});
    tap({100, 100});
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:potential", "A:up", "A:click", "A:exit"}));
}

TEST_F(PointerEventsTest, ClickOrDragDependsOnTheThreshold) {
    struct Case {
        const char* name;
        glm::vec2 moveTo;
        bool clicks;
    };
    // The threshold is compared by distance and is inclusive: 9.9 px still clicks, exactly 10 px
    // drags. The wobble of (5, 4) is about 6.4 px.
    const Case cases[] = {
        {"still", {100, 100}, true},
        {"small wobble", {105, 104}, true},
        {"just under 10 px", {109.9f, 100}, true},
        {"10 px", {110, 100}, false},
        {"far but back home", {100, 130}, false},
    };
    recorded("A", {100, 100}, {200, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        down({100, 100});
        move(c.moveTo);
        // Only the last case has y = 130. It returns to the start before the release, showing that
        // a drag once begun is not taken back and the click stays lost.
        if (c.moveTo.y == 130) move({100, 100});
        up({100, 100});
        bool clicked = std::find(log.begin(), log.end(), "A:click") != log.end();
        bool began = std::find(log.begin(), log.end(), "A:begin") != log.end();
        EXPECT_EQ(clicked, c.clicks);
        // A press ends as either a click or a drag, never both in these cases.
        EXPECT_EQ(began, !c.clicks);
    }
}

TEST_F(PointerEventsTest, DragSequenceEndsWithDropOnWhatLiesBelow) {
    recorded("Source", {100, 100}, {100, 100});
    recorded("Target", {400, 100}, {100, 100});
    down({100, 100});
    // 50 px is over the threshold, so this one move gives both begin and the first drag.
    move({150, 100});
    // Hover is updated before the drag call, hence exit and enter come ahead of the second drag.
    // On release the drop goes to the object under the finger, while up and end go to Source,
    // where the press began.
    move({400, 100});
    up({400, 100});
    // Source takes both the press and the drag, so its up waits for the release; no click.
    EXPECT_EQ(log, (Log{"Source:enter", "Source:down", "Source:potential", "Source:begin", "Source:drag",
                        "Source:exit", "Target:enter", "Source:drag", "Source:up", "Target:drop",
                        "Source:end", "Target:exit"}));
}

TEST_F(PointerEventsTest, LeavingBeforeReleaseGivesNoClick) {
    events->pixelDragThreshold = 1000;  // no drag: only the release point matters
    recorded("A", {100, 100}, {100, 100});
    down({100, 100});
    // The finger has left A, yet up still goes to A because it took the press. A click would also
    // need the release to be over it.
    move({300, 300});
    up({300, 300});
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:potential", "A:exit", "A:up"}));
}

TEST_F(PointerEventsTest, CanceledTouchGetsUpButNoClick) {
    recorded("A", {100, 100}, {100, 100});
    down({100, 100});
    // Cancelled at the very point of the press, so the position alone would allow a click; only
    // the kind of touch event rules it out.
    Input::pushTouch(0, RawTouch::Cancel, {100, 100});
    frames(1);
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:potential", "A:up", "A:exit"}));
}

TEST_F(PointerEventsTest, EnterAndExitFollowTheHierarchy) {
    EventRecorder* parent = recorded("Parent", {200, 200}, {300, 300});
    RectTransform* p = parent->gameObject()->transform() ? RectTransform::of(parent->gameObject()) : nullptr;
    recorded("Left", {75, 150}, {100, 100}, p);
    recorded("Right", {225, 150}, {100, 100}, p);
    // Keeps the long moves below from starting a drag, so that only enter and exit are logged.
    events->pixelDragThreshold = 1000;
    // Child centres count from Parent's lower-left corner at (50, 50), which puts Left at (125,
    // 200) and Right at (275, 200). Clearing the log afterwards drops the calls from the press.
    down({125, 200});  // Left, inside Parent
    log.clear();
    move({275, 200});  // to Right: Parent stays entered
    EXPECT_EQ(log, (Log{"Left:exit", "Right:enter"}));
    log.clear();
    move({320, 320});  // Parent only
    EXPECT_EQ(log, (Log{"Right:exit"}));
    log.clear();
    move({600, 600});  // nothing
    EXPECT_EQ(log, (Log{"Parent:exit"}));
}

TEST_F(PointerEventsTest, HandlersAreFoundUpTheHierarchy) {
    EventRecorder* parent = recorded("Parent", {200, 200}, {300, 300});
    // A child image without handlers: its press, click and drag go to the parent.
    imageBox("Icon", {150, 150}, {50, 50}, RectTransform::of(parent->gameObject()));
    // (200, 200) is the centre of Icon, 50 + 150 on each axis, so the hit is the child and the
    // handlers are found one level up.
    tap({200, 200});
    EXPECT_EQ(log, (Log{"Parent:enter", "Parent:down", "Parent:potential", "Parent:up", "Parent:click",
                        "Parent:exit"}));
}

TEST_F(PointerEventsTest, TwoFingersAreTrackedApart) {
    recorded("A", {100, 100}, {100, 100});
    recorded("B", {400, 100}, {100, 100});
    // Both fingers land in the same frame. Lifting finger 1 must finish its own press on B and
    // leave the press on A open.
    Input::pushTouch(0, RawTouch::Down, {100, 100});
    Input::pushTouch(1, RawTouch::Down, {400, 100});
    frames(1);
    Input::pushTouch(1, RawTouch::Up, {400, 100});
    frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "B:click"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "A:up"), log.end());
    // The data of a finger lasts as long as it is down: finger 0 still knows its pressed object,
    // while finger 1 has none left after the frame of its release.
    ASSERT_NE(events->pointerData(0), nullptr);
    EXPECT_EQ(events->pointerData(0)->pointerPress->name(), "A");
    EXPECT_EQ(events->pointerData(1), nullptr);
}

TEST_F(PointerEventsTest, SelectionMovesAndKeysGoToTheSelected) {
    recorded("A", {100, 100}, {100, 100});
    recorded("B", {400, 100}, {100, 100});
    // The recorder takes the selection itself on down, like a selectable would.
    struct Selector : ComponentBase<Selector>, IPointerDownHandler {
        void onPointerDown(PointerEventData& d) override {
            d.eventSystem->setSelectedGameObject(gameObject(), &d);
        }
    };
    // Added after the recorder on the same object, and the log shows the recorder's down before
    // the select that this component causes.
    topHit({100, 100})->addComponent<Selector>();
    topHit({400, 100})->addComponent<Selector>();
    tap({100, 100});
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "A");
    log.clear();
    tap({400, 100});
    // Guards the indexing below, which would otherwise read past the end of a short log.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "A:deselect");  // the press lands away from the selection
    EXPECT_EQ(log[1], "B:enter");
    EXPECT_EQ(log[2], "B:down");
    EXPECT_EQ(log[3], "B:select");
    log.clear();
    // Each key gets a frame of its own, and the previous one is released first, so that each press
    // is seen as new and the three calls arrive in a known order.
    Input::pushKey(KeyCode::Return, true);
    frames(1);
    Input::pushKey(KeyCode::Return, false);
    Input::pushKey(KeyCode::Escape, true);
    frames(1);
    Input::pushKey(KeyCode::Escape, false);
    Input::pushKey(KeyCode::Left, true);
    frames(1);
    EXPECT_EQ(log, (Log{"B:submit", "B:cancel", "B:move"}));
    log.clear();
    tap({600, 600});  // a press on nothing clears the selection
    EXPECT_EQ(log, (Log{"B:deselect"}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(PointerEventsTest, ScrollGoesToTheHandlerUnderThePoint) {
    recorded("List", {100, 100}, {100, 100});
    // Scrolling is sent directly, with no touch and no frame. The second point has nothing below
    // it, so just one entry is expected.
    events->scroll({100, 100}, {0, 1});
    events->scroll({500, 500}, {0, 1});
    EXPECT_EQ(log, (Log{"List:scroll"}));
}

TEST_F(PointerEventsTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
    struct Thrower : ComponentBase<Thrower>, IPointerClickHandler {
        void onPointerClick(PointerEventData&) override { throw std::runtime_error("broken button"); }
    };
    // The throwing component is added between two recorders on the same object. Two clicks in the
    // log mean that the exception is caught per handler rather than ending the whole call.
    EventRecorder* rec = recorded("A", {100, 100}, {100, 100});
    rec->gameObject()->addComponent<Thrower>();
    rec->gameObject()->addComponent<EventRecorder>(&log);
    bftest::LogCapture capture;
    tap({100, 100});
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:click"), 2);
    EXPECT_TRUE(capture.contains(LogChannel::Exception, "broken button"));
}

TEST_F(PointerEventsTest, DestroyingTheTargetDuringPressIsSafe) {
    struct SelfDestruct : ComponentBase<SelfDestruct>, IPointerDownHandler {
        void onPointerDown(PointerEventData&) override { destroyImmediate(gameObject()); }
    };
    // The object is destroyed inside its own down handler. The move and release then arrive for a
    // press whose target is gone, and the move is long enough to reach the drag code as well.
    recorded("A", {100, 100}, {100, 100})->gameObject()->addComponent<SelfDestruct>();
    down({100, 100});
    move({150, 100});
    up({150, 100});
    EXPECT_EQ(topHit({100, 100}), nullptr);
}

}  // namespace

namespace {

using namespace uitest;

class DragHandoverTest : public UiTest {};

TEST_F(DragHandoverTest, PressOnAChildHandsTheDragToTheParent) {
    std::vector<std::string> log;
    Image* list = imageBox("List", {200, 200}, {300, 300});
    // The list drags only; the item inside it presses and clicks only.
    struct DragOnly : ComponentBase<DragOnly>, IBeginDragHandler, IDragHandler, IEndDragHandler {
        // Set right after the component is added. The handlers use it without a check, so it must
        // be in place before the first event.
        std::vector<std::string>* log = nullptr;
        void onBeginDrag(PointerEventData&) override { log->push_back("List:begin"); }
        void onDrag(PointerEventData&) override { log->push_back("List:drag"); }
        void onEndDrag(PointerEventData&) override { log->push_back("List:end"); }
    };
    struct PressOnly : ComponentBase<PressOnly>,
                       IPointerDownHandler,
                       IPointerUpHandler,
                       IPointerClickHandler {
        std::vector<std::string>* log = nullptr;
        void onPointerDown(PointerEventData&) override { log->push_back("Item:down"); }
        void onPointerUp(PointerEventData&) override { log->push_back("Item:up"); }
        void onPointerClick(PointerEventData&) override { log->push_back("Item:click"); }
    };
    list->gameObject()->addComponent<DragOnly>()->log = &log;
    imageBox("Item", {150, 150}, {100, 100}, list->rectTransform())
        ->gameObject()
        ->addComponent<PressOnly>()
        ->log = &log;
    // The item is centred at 50 + 150 = 200, so the press lands on it. The 30 px move starts the
    // drag on List, the nearest object up the tree that can drag; Item gets its up at that moment
    // and no click on release.
    down({200, 200});
    move({200, 230});
    move({200, 260});
    up({200, 260});
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "List:begin", "Item:up", "List:drag", "List:drag",
                                             "List:end"}));
}

TEST_F(DragHandoverTest, OnlyTheFirstEventSystemActs) {
    std::vector<std::string> log;
    imageBox("A", {100, 100}, {100, 100})->gameObject()->addComponent<EventRecorder>(&log);
    // The older system stays current, and ensure returns it rather than making another. If both
    // acted, one tap would log two clicks.
    EventSystem* second = SceneObject::create("Second")->addComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), events);
    EXPECT_EQ(EventSystem::ensure(), events);
    tap({100, 100});
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:click"), 1);  // not twice
    // Disabling the first hands over to the second, so the next tap raises the count from 1 to 2.
    events->setEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    tap({100, 100});
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:click"), 2);
}

}  // namespace

namespace {

TEST(EventSystemCopyTest, ACopyKeepsItsSettings) {
    // Runs without the fixture, so it resets the engine itself, before for a known start and after
    // so that its objects do not reach later tests.
    engine::Engine::reset();
    auto* original = engine::SceneObject::create("Events")->addComponent<engine::ui::EventSystem>();
    original->pixelDragThreshold = 25;
    original->sendNavigationEvents = false;
    auto* copy = engine::instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->pixelDragThreshold, 25);
    EXPECT_FALSE(copy->sendNavigationEvents);
    engine::Engine::reset();
}

}  // namespace
