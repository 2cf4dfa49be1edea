// [framework][ui][trigger] Pointer callbacks, the click time rule, drag moves with barriers, long
// press and multi-click.

#include <gtest/gtest.h>

#include "framework/ui/trigger/Gestures.h"
#include "framework/ui/trigger/LimitDragMoveEventTrigger.h"
#include "framework/ui/trigger/LongPressClickEventTrigger.h"
#include "framework/ui/trigger/LongPressEventTrigger.h"
#include "framework/ui/trigger/MultClickEventTrigger.h"
#include "tests/framework/ui/TouchFixture.h"

namespace {

using namespace uifw;
using namespace BaseFramework::UI;
using bftest::kFrame;
using engine::ui::PointerEventData;

class EventTriggerTest : public TouchTest {};

TEST_F(EventTriggerTest, ClickOnlyForPressesOfAtMostTwoTenths) {
    struct Case {
        float held;
        int clicks;
    };
    for (Case c : {Case{0.05f, 1}, Case{0.2f, 1}, Case{0.25f, 0}, Case{1.0f, 0}}) {
        SCOPED_TRACE(c.held);
        auto* t = element("T", {200, 200})->gameObject()->addComponent<CustomEventTrigger>();
        std::vector<std::string> log;
        t->callbacks.onPointerDown = [&log](PointerEventData&) { log.push_back("down"); };
        t->callbacks.onPointerUp = [&log](PointerEventData&) { log.push_back("up"); };
        t->callbacks.onPointerClick = [&log](PointerEventData&) { log.push_back("click"); };
        down({200, 200});
        EXPECT_TRUE(t->isPress());
        upAfter({200, 200}, c.held);
        EXPECT_FALSE(t->isPress());
        EXPECT_NEAR(t->pointUpTime() - t->pointDownTime(), c.held, 1e-5);
        std::vector<std::string> expected{"down", "up"};
        if (c.clicks) expected.push_back("click");
        EXPECT_EQ(log, expected);
        engine::destroy(t->gameObject());
        frames(1);
    }
}

TEST_F(EventTriggerTest, EveryPointerKindReachesItsCallback) {
    auto* t = element("T", {200, 200})->gameObject()->addComponent<CustomEventTrigger>();
    std::vector<std::string> log;
    auto note = [&log](const char* what) { return [&log, what](auto&) { log.push_back(what); }; };
    t->callbacks.onPointerEnter = note("enter");
    t->callbacks.onPointerExit = note("exit");
    t->callbacks.onInitializePotentialDrag = note("potential");
    t->callbacks.onBeginDrag = note("begin");
    t->callbacks.onDrag = note("drag");
    t->callbacks.onEndDrag = note("end");
    t->callbacks.onSelect = note("select");
    down({200, 200});
    move({230, 200});  // past the drag threshold
    upAfter({230, 200}, kFrame);
    auto has = [&log](const char* what) { return std::find(log.begin(), log.end(), what) != log.end(); };
    for (const char* what : {"enter", "potential", "begin", "drag", "end", "exit"})
        EXPECT_TRUE(has(what)) << what;
}

TEST_F(EventTriggerTest, AppendedCallbacksRunInOrder) {
    CustomEventTrigger::PointerCallback field;
    std::string order;
    CustomEventTrigger::Append(field, [&order](PointerEventData&) { order += "a"; });
    CustomEventTrigger::Append(field, [&order](PointerEventData&) { order += "b"; });
    PointerEventData data;
    field(data);
    EXPECT_EQ(order, "ab");
}

TEST_F(EventTriggerTest, DragMovesTheElementKeepingTheGrabOffset) {
    auto* img = element("Drag", {200, 200});
    auto* drag = img->gameObject()->addComponent<DragMoveEventTrigger>();
    frames(1);
    EXPECT_EQ(drag->GetOriginPos(), glm::vec3(200, 200, 0));
    down({210, 190});
    move({240, 190});
    move({260, 250});
    // the drag began at (240, 190), 40 right of and 10 below the centre
    EXPECT_NEAR(drag->transform()->position().x, 220, 1e-3);
    EXPECT_NEAR(drag->transform()->position().y, 260, 1e-3);
    upAfter({260, 250}, kFrame);

    drag->Return2OriginPos();
    EXPECT_EQ(drag->transform()->position(), glm::vec3(200, 200, 0));

    // switched off: the offset is still taken, the element stays
    drag->setEnableDragMove(false);
    down({200, 200});
    move({300, 300});
    EXPECT_EQ(drag->transform()->position(), glm::vec3(200, 200, 0));
}

TEST_F(EventTriggerTest, ReturnTweenBringsTheElementHome) {
    auto* drag = element("Drag", {200, 200})->gameObject()->addComponent<DragMoveEventTrigger>();
    frames(1);
    drag->transform()->setPosition({400, 500, 0});
    bool done = false;
    drag->Return2OriginPos(0.3f).onComplete([&done] { done = true; });
    frames(12);
    EXPECT_TRUE(done);
    EXPECT_NEAR(drag->transform()->position().x, 200, 1e-3);
}

TEST(LimitDragBarriers, CoordinatesThatWouldCrossStay) {
    struct Case {
        glm::vec3 current, aim;
        std::vector<float> xs, ys;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{-1, 0, 0}, {3, 5, 0}, {0}, {}, {-1, 5, 0}},         // crosses x = 0
        {{-1, 0, 0}, {-0.5f, 5, 0}, {0}, {}, {-0.5f, 5, 0}},  // stays on its side
        {{0, 0, 0}, {-2, 0, 0}, {0}, {}, {0, 0, 0}},          // lying on the line: stuck along x
        {{0, 0, 0}, {0, 0, 0}, {0}, {}, {0, 0, 0}},
        {{1, 1, 0}, {4, -4, 7}, {2, 5}, {0}, {1, 1, 7}},  // z untouched
        {{3, 1, 0}, {4, 2, 0}, {2, 5}, {0}, {4, 2, 0}},   // between two barriers
    };
    for (const Case& c : cases) {
        glm::vec3 got = LimitDragMoveEventTrigger::ApplyBarriers(c.current, c.aim, c.xs, c.ys);
        EXPECT_EQ(got, c.expected) << c.current.x << "," << c.aim.x;
    }
}

TEST_F(EventTriggerTest, LimitedDragHonoursBarriersAndFreezes) {
    struct Case {
        bool local, freezeY;
        glm::vec2 finger;
        glm::vec3 expected;
    };
    // The element sits at world (199, 200) inside a holder at world (200, 0): local x = -1.
    const Case cases[] = {
        // The drag begins 20 above the centre, so the element goes 20 below the finger.
        {true, false, {203, 260}, {199, 240, 0}},   // local barrier x = 0 keeps x, y follows
        {false, false, {203, 260}, {203, 240, 0}},  // world barrier x = 0 is far away
        {true, true, {198, 300}, {198, 200, 0}},    // frozen y, x free on its side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        auto* holder = element("Holder", {200, 0}, {0, 0});
        holder->setRaycastTarget(false);
        auto* img = element("Limited", {-1, 200}, {50, 50}, holder->rectTransform());
        auto* t = img->gameObject()->addComponent<LimitDragMoveEventTrigger>();
        t->isLocalBarrier = c.local;
        t->freezeY = c.freezeY;
        t->barrierX = {0};
        down({199, 200});
        move({199, 220});  // starts the drag
        move(c.finger);
        EXPECT_NEAR(t->transform()->position().x, c.expected.x, 1e-3);
        EXPECT_NEAR(t->transform()->position().y, c.expected.y, 1e-3);
        upAfter(c.finger, kFrame);
        engine::destroy(holder->gameObject());
        frames(1);
    }
}

TEST_F(EventTriggerTest, LocalBarriersWithoutParentAreWorldBarriers) {
    engine::SceneObject* lone = engine::ui::createUiObject("Lone");
    auto* t = lone->addComponent<LimitDragMoveEventTrigger>();
    t->barrierX = {0};
    lone->transform()->setPosition({-1, 0, 0});
    PointerEventData start;
    start.position = {-1, 0};
    t->onBeginDrag(start);
    PointerEventData step;
    step.position = {3, 4};
    t->onDrag(step);
    EXPECT_EQ(t->transform()->position(), glm::vec3(-1, 4, 0));
}

TEST_F(EventTriggerTest, LongPressFiresOnceUntilReset) {
    auto* t = element("Hold", {200, 200})->gameObject()->addComponent<LongPressEventTrigger>();
    int fired = 0;
    t->onLongPress().addListener([&fired] { ++fired; });
    down({200, 200});
    frames(50);  // 1.67 s in all
    EXPECT_EQ(fired, 0);
    frames(10);  // past 2 s
    EXPECT_EQ(fired, 1);
    frames(90);
    EXPECT_EQ(fired, 1);
    upAfter({200, 200}, kFrame);

    down({200, 200});
    frames(70);
    EXPECT_EQ(fired, 1);  // latched
    t->ResetFinish();     // counts again from now, finger still down
    frames(55);
    EXPECT_EQ(fired, 1);
    frames(10);
    EXPECT_EQ(fired, 2);
}

TEST_F(EventTriggerTest, MultiClickNeedsThreeClicksInsideTheWindow) {
    struct Case {
        std::vector<float> gaps;  // waits before each click
        int fired;
    };
    const Case cases[] = {
        {{0, 0.5f, 0.5f}, 1},
        {{0, 0.5f, 0.5f, 0.3f}, 1},  // the fourth click finds the gesture latched
        {{0, 1.5f, 1.5f}, 0},        // at 3 s the click at 0 s has left the window
        {{0, 1.0f, 0.8f}, 1},        // each tap adds 0.083 s: the third lands at 1.97 s
    };
    for (const Case& c : cases) {
        auto* t = element("Multi", {200, 200})->gameObject()->addComponent<MultClickEventTrigger>();
        int fired = 0;
        t->onMultClick().addListener([&fired] { ++fired; });
        frames(1);
        for (float gap : c.gaps) {
            if (gap > 0) wait(gap);
            tapFor({200, 200}, 0.05f);
        }
        EXPECT_EQ(fired, c.fired);
        engine::destroy(t->gameObject());
        frames(1);
    }
}

// The window holds a click exactly its length ago, whichever way the float clock rounds.
TEST(MultClickGestureTest, AClickExactlyTheWindowAgoStillCounts) {
    struct Case {
        float clicks[3];
        int fired;
    };
    const Case cases[] = {
        {{0.1f, 1.1f, 2.1f}, 1},  // 2.1f - 0.1f rounds below 2
        {{3.3f, 4.3f, 5.3f}, 1},  // 5.3f - 3.3f rounds above 2
        {{0.0f, 1.5f, 3.0f}, 0},  // the first click has left the window
    };
    for (const Case& c : cases) {
        MultClickGesture gesture;
        int fired = 0;
        gesture.onMultClick.addListener([&fired] { ++fired; });
        for (float at : c.clicks) gesture.Count(at);
        EXPECT_EQ(fired, c.fired) << "clicks from " << c.clicks[0] << " s";
    }
}

TEST_F(EventTriggerTest, MultiClickCountsOnlyShortPressesAndRearmsOnReset) {
    auto* t = element("Multi", {200, 200})->gameObject()->addComponent<MultClickEventTrigger>();
    int fired = 0, clicks = 0;
    t->callbacks.onPointerClick = [&clicks](PointerEventData&) { ++clicks; };  // before Start
    t->onMultClick().addListener([&fired] { ++fired; });
    frames(1);
    tapFor({200, 200}, 0.05f);
    tapFor({200, 200}, 0.5f);  // too long for a click
    tapFor({200, 200}, 0.05f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clicks, 2);  // the earlier callback still runs
    tapFor({200, 200}, 0.05f);
    EXPECT_EQ(fired, 1);
    t->ResetFinish();
    for (int i = 0; i < 2; ++i) tapFor({200, 200}, 0.05f);
    EXPECT_EQ(fired, 1);  // the queue was emptied
    tapFor({200, 200}, 0.05f);
    EXPECT_EQ(fired, 2);
}

TEST_F(EventTriggerTest, CombinedTriggerDoesBothAndResetsBoth) {
    auto* t = element("Both", {200, 200})->gameObject()->addComponent<LongPressClickEventTrigger>();
    int longs = 0, multis = 0;
    t->onLongPress().addListener([&longs] { ++longs; });
    t->onMultClick().addListener([&multis] { ++multis; });
    frames(1);
    for (int i = 0; i < 3; ++i) tapFor({200, 200}, 0.05f);
    down({200, 200});
    frames(62);
    upAfter({200, 200}, kFrame);
    EXPECT_EQ(multis, 1);
    EXPECT_EQ(longs, 1);
    t->ResetFinish();
    for (int i = 0; i < 3; ++i) tapFor({200, 200}, 0.05f);
    down({200, 200});
    frames(62);
    EXPECT_EQ(multis, 2);
    EXPECT_EQ(longs, 2);
}

}  // namespace
