/*
 * Plays sprite-frame animations on a live engine and checks which frame the image shows, when it
 * changes and when the callbacks run. The fixture builds an inactive object, the test tunes it,
 * start() takes time zero and activates it, and run() steps the engine, sampling the image after
 * each frame. Samples that differ from the one before go into a timeline, and the assertions read
 * its entries by index. Tuning and callbacks come before start(), since activation begins
 * playback. The last test drives a different player, with its own sampling loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/template/Templates.h"
#include "engine/ui/Image.h"
#include "framework/core/TimerManager.h"
#include "framework/effect/EffectErrors.h"
#include "framework/effect/FrameAnimation.h"
#include "framework/effect/SingleSequenceFrameAnim.h"
#include "tests/framework/effect/EffectFixture.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

namespace {

constexpr float kFine = 1.0f / 120.0f;  // frames short enough to see 1/12 s steps

// What the image showed, each time it changed, and when the callbacks ran.
struct Timeline {
    struct Change {
        // Seconds since the last start(), not engine time.
        double t;
        int frame;
        bool visible;
    };
    std::vector<Change> changes;
    std::vector<double> loops;
    std::vector<double> finishes;
};

class FrameAnimationTest : public bftest::EffectTest {
  protected:
    // An inactive object with an image and an animation over four made-up frames.
    FrameAnimation* makeAnimation(const std::string& name = "Flash") {
        frames = makeFrames(4);
        engine::SceneObject* object = engine::SceneObject::create(name);
        // Awake throws when spts is empty, so the object stays inactive until the frames are
        // assigned below.
        object->setActive(false);
        image = object->addComponent<engine::ui::Image>();
        FrameAnimation* animation = object->addComponent<FrameAnimation>();
        animation->spts = frames;
        return animation;
    }
    void hookCallbacks(FrameAnimation* animation) {
        animation->SetOnAniLoopOne([this] { timeline.loops.push_back(now()); });
        animation->SetOnAniFinish([this] { timeline.finishes.push_back(now()); });
    }
    double now() const { return engine::Time::time() - t0; }
    void start(FrameAnimation* animation) {
        // Time zero is read before activation, and note() runs before any engine frame, so the
        // first entry holds the state that activation itself leaves.
        t0 = engine::Time::time();
        animation->gameObject()->setActive(true);
        note();
    }
    void note() {
        // Tests that build their objects without makeAnimation() leave image null, and run() then
        // just steps the engine.
        if (!image) return;
        Timeline::Change c{now(), shownFrame(image, frames), image->enabled()};
        if (timeline.changes.empty() || timeline.changes.back().frame != c.frame ||
            timeline.changes.back().visible != c.visible)
            timeline.changes.push_back(c);
    }
    void run(double seconds, float dt = kFine) {
        // Rounds because the float step is slightly above 1/120: 2.0 / dt gives about 239.99999,
        // which a plain cast would cut to 239 frames instead of 240.
        const int n = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < n; ++i) {
            frames_(dt);
            note();
        }
    }
    // The sprite list named frames hides the inherited frames() stepper, hence the separate name.
    void frames_(float dt) { eng().runFrames(1, dt); }

    std::vector<engine::ui::SpriteRef> frames;
    engine::ui::Image* image = nullptr;
    Timeline timeline;
    double t0 = 0;
};

TEST_F(FrameAnimationTest, TwoLoopsWithAPauseBetweenThemOnOneTimeline) {
    FrameAnimation* animation = makeAnimation();
    animation->frameRate = 12;
    animation->loop = 2;
    animation->loopInterval = 0.5f;
    hookCallbacks(animation);
    start(animation);
    // The second pass ends at about 1.0 s (0.25 + 0.5 + 0.25), so the other second would reveal an
    // extra change, loop or finish.
    run(2.0);

    // Frame 0 is shown at once (the reset) and again by the first step. The pause between the
    // passes is a delay, which hides the image: it starts in the pass that sets the first loop's
    // frame 3, so that frame is set but hidden, and the last pass's frame 3 stays.
    const std::vector<int> expectedFrames = {0, 1, 2, 3, 0, 1, 2, 3};
    const std::vector<bool> expectedVisible = {true, true, true, false, true, true, true, true};
    ASSERT_EQ(timeline.changes.size(), expectedFrames.size());
    for (size_t i = 0; i < expectedFrames.size(); ++i) {
        EXPECT_EQ(timeline.changes[i].frame, expectedFrames[i]) << i;
        EXPECT_EQ(timeline.changes[i].visible, expectedVisible[i]) << i;
    }
    // The slack is about 0.021 s, a quarter of the 0.083 s step, so a frame shown one step early
    // or late fails.
    const double step = 1.0 / 12.0, slack = 2.5 * kFine;
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(timeline.changes[k].t, k * step, slack) << k;
    const double secondPass = timeline.changes[4].t;
    EXPECT_NEAR(secondPass - timeline.changes[3].t, 0.5, slack);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(timeline.changes[4 + k].t - secondPass, k * step, slack) << k;

    // The loop callback after each pass's last frame, the finish once, with the second one.
    ASSERT_EQ(timeline.loops.size(), 2u);
    // Callback and change happen in the same engine frame and so read the same clock value, which
    // permits a tolerance this small.
    EXPECT_NEAR(timeline.loops[0], timeline.changes[3].t, 1e-9);
    EXPECT_NEAR(timeline.loops[1], timeline.changes[7].t, 1e-9);
    ASSERT_EQ(timeline.finishes.size(), 1u);
    EXPECT_NEAR(timeline.finishes[0], timeline.changes[7].t, 1e-9);
    EXPECT_EQ(shownFrame(image, frames), 3);
    EXPECT_EQ(TimerManager::Find(animation->TimerKey()), nullptr);
}

TEST_F(FrameAnimationTest, EndlessLoopsNeverFinish) {
    FrameAnimation* animation = makeAnimation();
    animation->loop = -1;
    hookCallbacks(animation);
    start(animation);
    run(4.0, bftest::kFrame);
    EXPECT_TRUE(timeline.finishes.empty());
    EXPECT_GE(timeline.loops.size(), 8u);  // a pass takes 4 / 12 s, plus a frame to restart
    EXPECT_NE(TimerManager::Find(animation->TimerKey()), nullptr);
}

TEST_F(FrameAnimationTest, ADelayHidesTheImageUntilTheFirstFrame) {
    FrameAnimation* animation = makeAnimation();
    animation->delay = 1.0f;
    start(animation);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(shownFrame(image, frames), 0);
    // Frame 0 appears at 1.0 s and frame 1 at about 1.083 s, so 1.2 s is enough for the three
    // entries read below.
    run(1.2);
    ASSERT_GE(timeline.changes.size(), 3u);
    EXPECT_FALSE(timeline.changes[0].visible);
    EXPECT_EQ(timeline.changes[1].frame, 0);
    EXPECT_TRUE(timeline.changes[1].visible);
    EXPECT_NEAR(timeline.changes[1].t, 1.0, 2 * kFine);
    EXPECT_EQ(timeline.changes[2].frame, 1);
}

TEST_F(FrameAnimationTest, DisablingResetsAndReEnablingStartsOverWithTheFullDelay) {
    FrameAnimation* animation = makeAnimation();
    animation->delay = 0.3f;
    animation->loop = 5;
    start(animation);
    // Frame 2 is due from 0.3 + 2/12 = 0.467 s to 0.55 s; the run stops at about 0.508 s, between
    // the two.
    run(0.3 + 2.5 / 12.0);  // into the third frame
    ASSERT_EQ(shownFrame(image, frames), 2);
    animation->gameObject()->setActive(false);
    // The reset happens inside setActive(false): no engine frame has run since.
    EXPECT_EQ(shownFrame(image, frames), 0);
    EXPECT_EQ(animation->LoopsLeft(), 5);
    run(0.5);
    EXPECT_EQ(shownFrame(image, frames), 0);
    EXPECT_EQ(TimerManager::Find(animation->TimerKey()), nullptr);

    // start() moves time zero but keeps old entries, so the timeline is emptied first; otherwise
    // changes[1] would still belong to the first run.
    timeline = {};
    start(animation);
    EXPECT_FALSE(image->enabled());
    run(0.3 + 1.5 / 12.0);
    ASSERT_GE(timeline.changes.size(), 3u);
    EXPECT_EQ(timeline.changes[1].frame, 0);
    EXPECT_TRUE(timeline.changes[1].visible);
    EXPECT_NEAR(timeline.changes[1].t, 0.3, 2 * kFine);
    EXPECT_EQ(timeline.changes[2].frame, 1);
}

TEST_F(FrameAnimationTest, PauseHoldsTheFrameUntilResumed) {
    FrameAnimation* animation = makeAnimation();
    animation->loop = -1;
    start(animation);
    run(1.5 / 12.0);
    const int held = shownFrame(image, frames);
    animation->Pause();
    run(1.0);
    EXPECT_EQ(shownFrame(image, frames), held);
    animation->Resume();
    // One step plus one frame, about 0.092 s, moves on by exactly one frame whether the half step
    // already spent counts (next change after 0.042 s, the one after it at 0.125 s) or the step
    // starts anew (0.083 s).
    run(1.0 / 12.0 + kFine);
    EXPECT_EQ(shownFrame(image, frames), (held + 1) % 4);
}

TEST_F(FrameAnimationTest, TwoAnimationsOnOneObjectKeepTheirOwnTimers) {
    FrameAnimation* first = makeAnimation();
    FrameAnimation* second = first->gameObject()->addComponent<FrameAnimation>();
    second->spts = frames;
    second->loop = 2;
    int finished[2] = {0, 0};
    first->SetOnAniFinish([&] { ++finished[0]; });
    second->SetOnAniFinish([&] { ++finished[1]; });
    start(first);
    EXPECT_NE(first->TimerKey(), second->TimerKey());
    run(1.5, bftest::kFrame);
    EXPECT_EQ(finished[0], 1);
    EXPECT_EQ(finished[1], 1);
}

TEST_F(FrameAnimationTest, AnAnimationWithoutFramesFailsWhenCreated) {
    FrameAnimation* animation = makeAnimation("Empty");
    animation->spts.clear();
    try {
        animation->Awake();
        FAIL() << "no error";
    } catch (const MissingArgumentError& e) {
        EXPECT_EQ(e.paramName(), "spts");
        EXPECT_STREQ(e.what(), "[FrameAnimation]Empty, sptes is empty");
    }

    // From a template: the copy's creation logs the error, and the broken copy stays inert.
    bftest::LogCapture log;
    engine::SceneObject* copy = engine::Templates::instantiate("Effects/NoFrames");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.contains(engine::LogChannel::Exception, "[FrameAnimation]NoFrames, sptes is empty"));
    FrameAnimation* broken = copy->getComponent<FrameAnimation>();
    // Play() must do nothing on the copy whose creation failed; the empty key shows that it has no
    // timer.
    broken->Play();
    run(0.2, bftest::kFrame);
    EXPECT_EQ(broken->TimerKey(), "");
}

TEST_F(FrameAnimationTest, TemplatesListTheirFramesAsAtlasSprites) {
    engine::SceneObject* copy = engine::Templates::instantiate("Effects/Blink");
    ASSERT_NE(copy, nullptr);
    auto* animation = copy->getComponent<FrameAnimation>();
    auto* shown = copy->getComponent<engine::ui::Image>();
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->spts.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(animation->spts[i], nullptr);
        // The x of each sprite's rectangle equals its index here, which checks the order as well
        // as the count.
        EXPECT_EQ(animation->spts[i]->rect.x, static_cast<float>(i));
    }
    EXPECT_EQ(animation->frameRate, 24);
    EXPECT_EQ(animation->loop, 3);
    int finished = 0;
    animation->SetOnAniFinish([&] { ++finished; });
    // Three loops of four frames at 24 a second take about 0.5 s, and the finish comes once rather
    // than once per loop.
    run(1.0, bftest::kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(shown->sprite(), animation->spts[3]);
}

TEST_F(FrameAnimationTest, SingleSequencePlaysOnePassOnTheFixedStepAndRestsOnTheFirstFrame) {
    frames = makeFrames(3);
    engine::SceneObject* object = engine::SceneObject::create("Once");
    image = object->addComponent<engine::ui::Image>();
    auto* player = object->addComponent<SingleSequenceFrameAnim>();
    player->Source = frames;
    player->mFrame = 10;
    // Fixed step and frame time are equal, so one fixed step goes with each engine frame, and a
    // sprite at 10 a second lasts five of them.
    engine::Time::setFixedDeltaTime(0.02f);

    std::vector<int> seen;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 30; ++i) {  // 0.6 s: longer than one pass of 0.3 s
            eng().runFrames(1, 0.02f);
            const int f = shownFrame(image, frames);
            if (seen.empty() || seen.back() != f) seen.push_back(f);
        }
        EXPECT_FALSE(player->playingAnim);
        EXPECT_EQ(shownFrame(image, frames), 0);
        // The first pass starts without a call; this starts the second, whose opening frame 0
        // merges with the resting 0 in seen.
        player->PlayOrStop(true);
    }
    // The last frame is replaced by the first within its own step, so it is never seen.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1, 0}));
}

}  // namespace
