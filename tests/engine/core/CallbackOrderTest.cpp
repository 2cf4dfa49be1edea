/*
 * Records every hook call as text in one shared list and compares that list with the expected
 * sequence, so both missing and extra calls fail. Components append "tag.Hook" entries while a
 * test adds, enables, disables or copies them and advances the engine with frames(). Tests clear
 * the list between steps to look at one step alone. Later tests cover the order among components
 * within a pass and which frame hooks a class takes part in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Shared by all tests here and by every recorder, so SetUp must empty it or one test's calls would
// leak into the next.
std::vector<std::string> calls;

class Recorder : public ComponentBase<Recorder> {
  public:
    // Read when a hook runs, not when the component is made: hooks that fire inside addComponent
    // still log "r", even if the caller sets another tag straight afterwards.
    std::string tag = "r";
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class CallbackTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        // With the fixed step equal to the frame length, each frame holds exactly one FixedUpdate.
        // Another step would give frames with none or several, and the exact lists below would not
        // match.
        Time::setFixedDeltaTime(bftest::kFrame);
    }
};

TEST_F(CallbackTest, FirstFrameRunsAwakeEnableStartThenFrameHooksInOrder) {
    auto* go = SceneObject::create("A");
    go->addComponent<Recorder>();
    // Both hooks run inside addComponent, before any frame; Start waits for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(CallbackTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = SceneObject::create("A");
    go->setActive(false);
    go->addComponent<Recorder>();
    frames(2);
    EXPECT_TRUE(calls.empty());
    go->setActive(true);
    // Activation wakes the component at once, within setActive; no frame is needed in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    go->setActive(false);
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(CallbackTest, ParentDeactivationDisablesChildrenAndStopsTheirUpdates) {
    auto* parent = SceneObject::create("P");
    auto* child = SceneObject::create("C", parent->transform());
    child->addComponent<Recorder>()->tag = "c";
    frames(1);
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched. Only its state in the hierarchy follows the parent, so it
    // can come back when the parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls.back(), "c.OnDisable");
    calls.clear();
    frames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CallbackTest, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
    auto* go = SceneObject::create("A");
    auto* r = go->addComponent<Recorder>();
    calls.clear();
    r->setEnabled(false);
    frames(1);
    // The component was awake and enabled before the clear, so switching it off logs OnDisable
    // alone. The frame adds nothing: Start is held back, not skipped, and comes in the first frame
    // after enabling.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
    calls.clear();
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                               "r.LateUpdate"}));
}

TEST_F(CallbackTest, ThrowingHookIsLoggedAndOthersStillRun) {
    struct Thrower : ComponentBase<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    auto* go = SceneObject::create("A");
    go->addComponent<Thrower>();
    // Added after the thrower, so in the Update pass its turn comes after the exception. Its entry
    // shows that the pass went on.
    go->addComponent<Recorder>();
    bftest::LogCapture cap;
    frames(1);
    EXPECT_TRUE(cap.contains(LogChannel::Exception, "boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Update"), calls.end());
}

TEST_F(CallbackTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : ComponentBase<Spawner> {
        // Without this flag the spawner would add another recorder in each frame.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            gameObject()->addComponent<Recorder>()->tag = "late";
        }
    };
    SceneObject::create("A")->addComponent<Spawner>();
    frames(1);
    // The tag is set after addComponent returns, so the first hooks still carry the default tag.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    frames(1);
    // Only the first entry is checked: Start comes before the newcomer's frame hooks, and by now
    // it carries its own tag.
    EXPECT_EQ(calls.front(), "late.Start");
}

TEST_F(CallbackTest, AppNotificationsReachEnabledComponents) {
    struct Listener : ComponentBase<Listener> {
        std::vector<std::string> got;
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    auto* on = SceneObject::create("on")->addComponent<Listener>();
    auto* off = SceneObject::create("off")->addComponent<Listener>();
    off->setEnabled(false);
    // Notifications are delivered during the call, with no frame run, so the list shows them in
    // the order they were sent.
    Application::notifyFocus(false);
    Application::notifyPause(true);
    Application::notifyPause(false);
    Application::notifyFocus(true);
    eng().broadcastQuit();
    EXPECT_EQ(on->got, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(off->got.empty());
}

}  // namespace

// A recorder that asks for its place in the passes.
class Ordered : public ComponentBase<Ordered, Recorder> {
  public:
    int order = 0;
    // An override reading a plain field lets a test choose the order per object and change it
    // later.
    int updateOrder() const override { return order; }
};

TEST_F(CallbackTest, UpdateOrderRunsFollowersAfterWhatTheyFollowWhateverTheEnableOrder) {
    // Enabled the wrong way round: the interface first, then the camera, then the character.
    auto add = [](const std::string& tag, int order) {
        auto* o = SceneObject::create(tag)->addComponent<Ordered>();
        // addComponent has already enabled the component with order 0. The value set here still
        // counts because it is in place before the first frame.
        o->tag = tag, o->order = order;
        return o;
    };
    add("hud", update_order::kOnScreen);
    Ordered* camera = add("camera", update_order::kFollowers);
    add("hero", update_order::kDefault);
    // Same order as "hero" and enabled after it: among equals, the one enabled first runs first.
    add("hero2", update_order::kDefault);
    add("input", update_order::kEarly);
    // The first frame also runs Start, so it is used up and cleared to leave only the frame hooks
    // for the comparison.
    frames(1);
    calls.clear();
    frames(1);
    const std::vector<std::string> inOrder = {"input", "hero", "hero2", "camera", "hud"};
    std::vector<std::string> want;
    // The hook is the outer loop because each pass visits all components before the next pass
    // begins. Five tags and three hooks give 15 entries, from "input.FixedUpdate" to
    // "hud.LateUpdate".
    for (const char* hook : {".FixedUpdate", ".Update", ".LateUpdate"})
        for (const auto& tag : inOrder) want.push_back(tag + hook);
    EXPECT_EQ(calls, want);

    // Switched off and on again, and joined by a newcomer, the order still holds.
    camera->setEnabled(false);
    // The camera is now the last one enabled of the first five, yet it must still run before
    // "hud": the order value outweighs the enable order.
    camera->setEnabled(true);
    add("late", update_order::kEarly);
    frames(1);
    calls.clear();
    frames(1);
    std::vector<std::string> updates;
    for (const auto& c : calls)
        if (c.ends_with(".Update")) updates.push_back(c);
    // "late" shares its order with "input" and was enabled after it, so it comes second, ahead of
    // heroes that have been running longer.
    EXPECT_EQ(updates, (std::vector<std::string>{"input.Update", "late.Update", "hero.Update", "hero2.Update",
                                                 "camera.Update", "hud.Update"}));
}

namespace {

// Components that override only some frame hooks, one of them out of public view: the passes
// must still find each hook that is overridden, and only those.
class OnlyUpdate : public ComponentBase<OnlyUpdate> {
  public:
    void Update() override { calls.push_back("only.Update"); }
};
class HiddenLate : public ComponentBase<HiddenLate> {
    void LateUpdate() override { calls.push_back("hidden.LateUpdate"); }
};
class NoHooks : public ComponentBase<NoHooks> {
  public:
    // Start is not a frame hook: this class has a mask of 0 and is in none of the frame passes,
    // but its Start must still be called.
    void Start() override { calls.push_back("none.Start"); }
};

}  // namespace

TEST_F(CallbackTest, EachHookRunsOnlyWhereItIsOverriddenWhateverItsAccess) {
    // Brace initialisation turns the mask into an int for comparing and printing, and would not
    // compile if that could lose bits.
    EXPECT_EQ(int{frameHooksOf<OnlyUpdate>()}, Component::kUpdateHook);
    EXPECT_EQ(int{frameHooksOf<HiddenLate>()}, Component::kLateUpdateHook)
        << "a hidden hook counts as overridden";
    EXPECT_EQ(int{frameHooksOf<NoHooks>()}, 0);
    EXPECT_EQ(int{frameHooksOf<Ordered>()}, Component::kAllHooks) << "overridden by a base";
    auto* o = SceneObject::create("A");
    o->addComponent<OnlyUpdate>();
    o->addComponent<HiddenLate>();
    o->addComponent<NoHooks>();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"none.Start", "only.Update", "hidden.LateUpdate"}));
    // A copy keeps what its original runs.
    calls.clear();
    instantiate(*o);
    frames(1);
    // The original has already started, so the single "none.Start" belongs to the copy. Each frame
    // hook appears twice, once per object, and both calls of one pass come before the next pass.
    EXPECT_EQ(calls, (std::vector<std::string>{"none.Start", "only.Update", "only.Update",
                                               "hidden.LateUpdate", "hidden.LateUpdate"}));
}

TEST_F(CallbackTest, AnOrderChangedLaterHoldsFromTheNextEnable) {
    auto add = [](const std::string& tag) {
        auto* o = SceneObject::create(tag)->addComponent<Ordered>();
        o->tag = tag;
        return o;
    };
    Ordered* a = add("a");
    add("b");
    frames(1);
    a->order = update_order::kFollowers;
    // Going off and on again places the component anew with its changed order. At first "a" ran
    // before "b" as the earlier of two equals; as a follower it runs after it.
    a->setEnabled(false);
    a->setEnabled(true);
    calls.clear();
    frames(1);
    std::vector<std::string> updates;
    for (const auto& c : calls)
        if (c.ends_with(".Update")) updates.push_back(c);
    EXPECT_EQ(updates, (std::vector<std::string>{"b.Update", "a.Update"}));
}
