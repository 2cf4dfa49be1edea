/*
 * Exercises easing functions, sampled curves and the tween system. The curve cases evaluate values
 * directly, while the TweenTest cases start a tween, advance simulated time with frames() and read
 * the transform, variable or counter it writes. Fifteen frames make 0.5 s, so expected values
 * follow from the frame count. Callbacks capture test locals by reference and record their effects
 * there.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public bftest::EngineTest {
  protected:
    Transform* makeTransform() { return SceneObject::create("T")->transform(); }
};

TEST(EaseTest, NamedCurvesHitTheirEndsAndKnownMidpoints) {
    // Relies on Linear being the first enumerator, InOutBounce the last and no gaps between them;
    // a curve placed outside that span would go unchecked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(evaluateEase(ease, 0.0f), 0.0f, 1e-4f) << e;
        EXPECT_NEAR(evaluateEase(ease, 1.0f), 1.0f, 1e-4f) << e;
    }
    EXPECT_NEAR(evaluateEase(Ease::OutSine, 0.5f), std::sin(3.14159265f / 4), 1e-5f);
    EXPECT_NEAR(evaluateEase(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    // The first half of InOutQuad is 2 * t * t, so 0.25 gives 2 * 0.0625 = 0.125.
    EXPECT_NEAR(evaluateEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.0f);  // overshoots backwards first
    Ease parsed;
    EXPECT_TRUE(easeFromName("OutSine", parsed));
    EXPECT_EQ(parsed, Ease::OutSine);
    EXPECT_FALSE(easeFromName("Sideways", parsed));
}

TEST(EaseTest, SampledCurveInterpolatesBetweenKeys) {
    auto linear = AnimationCurve::linear(0, 0, 1, 10);
    EXPECT_NEAR(linear.evaluate(0.5f), 5.0f, 1e-4f);
    // Times outside the keys hold the nearest key's value instead of extrapolating: -1 gives 0 and
    // 2 gives 10.
    EXPECT_NEAR(linear.evaluate(-1), 0.0f, 1e-6f);
    EXPECT_NEAR(linear.evaluate(2), 10.0f, 1e-6f);
    auto smooth = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.evaluate(0.5f), 0.5f, 1e-4f);
    EXPECT_LT(smooth.evaluate(0.1f), 0.1f);
}

TEST_F(TweenTest, LinearMoveReachesItsEndOnTimeAndCompletesOnce) {
    Transform* t = makeTransform();
    int completes = 0;
    tween::localMove(t, {3, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completes; });
    frames(15);  // 0.5 s
    EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-3f);
    frames(15);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(completes, 1);
    frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tween::system().activeCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
    Transform* t = makeTransform();
    t->setLocalPosition({1, 0, 0});
    tween::localMoveX(t, 2.0f, 0.5f).setEase(Ease::Linear).setDelay(0.5f);
    frames(15);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f);
    // A position change during the delay is where the tween starts from.
    t->setLocalPosition({0, 0, 0});
    frames(15);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-5f);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackAndEndlessNeverCompletes) {
    float value = 0;
    int completes = 0;
    // Two Yoyo loops are two one-second passes, out and back: 1 after 30 frames, 0.5 after 45, 0
    // after 60. Completion waits for the last pass.
    tween::to<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { ++completes; });
    frames(30);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    frames(15);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_EQ(completes, 1);

    float endless = 0;
    tween::to<float>([&] { return endless; }, [&](float v) { endless = v; }, 1.0f, 0.5f)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Yoyo)
        .onComplete([&] { ++completes; });
    // 300 frames are 10 s, or 20 passes of 0.5 s. The count stays at 1 from the first tween, and
    // only the endless one is still active.
    frames(300);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tween::system().activeCount(), 1u);
}

TEST_F(TweenTest, SequenceAppendsAndInsertsOnOneTimeline) {
    Transform* a = makeTransform();
    Transform* b = makeTransform();
    std::vector<std::string> order;
    auto& seq = tween::sequence();
    // On the timeline a's moves fill 0 to 0.5 and 0.5 to 1.0, with the callback between them. The
    // insert runs b from 0.25 to 0.75, so it does not lengthen the sequence, and at 0.5 s b is at
    // (0.5 - 0.25) / 0.5 = 0.5.
    seq.append(
           tween::localMoveX(a, 1.0f, 0.5f).setEase(Ease::Linear).onComplete([&] { order.push_back("a"); }))
        .appendCallback([&] { order.push_back("cb"); })
        .append(tween::localMoveX(a, 2.0f, 0.5f).setEase(Ease::Linear))
        .insert(0.25f, tween::localMoveY(b, 1.0f, 0.5f).setEase(Ease::Linear));
    seq.onComplete([&] { order.push_back("seq"); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    frames(15);  // 0.5 s: a's first part done, b half way
    EXPECT_NEAR(a->localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b->localPosition().y, 0.5f, 1e-3f);
    frames(15);
    EXPECT_NEAR(a->localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b->localPosition().y, 1.0f, 1e-4f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "cb", "seq"}));
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    Transform* a = makeTransform();
    Transform* b = makeTransform();
    int completes = 0;
    tween::localMoveX(a, 5.0f, 1.0f).onComplete([&] { ++completes; });
    tween::scale(a, 2.0f, 1.0f);
    tween::localMoveX(b, 5.0f, 1.0f).onComplete([&] { ++completes; });
    frames(3);
    // The result counts the tweens removed: a has a move and a scale. Passing false leaves a where
    // it stands, while true for b jumps to the end value and runs its callback.
    EXPECT_EQ(tween::kill(a, false), 2);
    glm::vec3 frozen = a->localPosition();
    EXPECT_EQ(tween::kill(b, true), 1);
    EXPECT_FLOAT_EQ(b->localPosition().x, 5.0f);
    EXPECT_EQ(completes, 1);  // only b completed
    frames(30);
    EXPECT_EQ(a->localPosition(), frozen);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, BlendableMovesAddUpAndDestroyedTargetDropsTheTween) {
    Transform* t = makeTransform();
    // Each blendable tween adds its own share instead of writing the whole position, so two can
    // run on one transform and end at (1, 2).
    tween::blendableLocalMoveBy(t, {1, 0, 0}, 0.5f).setEase(Ease::Linear);
    tween::blendableLocalMoveBy(t, {0, 2, 0}, 0.5f).setEase(Ease::Linear);
    frames(15);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 2.0f, 1e-4f);

    Transform* doomed = makeTransform();
    int updates = 0;
    tween::localMoveX(doomed, 1.0f, 1.0f).onUpdate([&] { ++updates; });
    frames(1);
    // The one update so far must stay the only one: a tween that outlived its target would write
    // to a destroyed transform.
    destroyImmediate(doomed->gameObject());
    frames(5);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, TextTypesCharactersOverTime) {
    std::string shown;
    tween::text([&](const std::string& s) { shown = s; }, "h\xC3\xA9llo", 1.0f).setEase(Ease::Linear);
    // The é takes two UTF-8 bytes, so the text has five characters in six bytes. 0.4 * 5 = 2
    // characters gives "hé"; counting bytes would cut the é in half.
    frames(12);  // 0.4 s of five characters
    EXPECT_EQ(shown, "h\xC3\xA9");
    frames(18);
    EXPECT_EQ(shown, "h\xC3\xA9llo");
}

TEST_F(TweenTest, DefaultEaseAppliesWhenNoneIsSet) {
    TweenSystem::setDefaultEase(Ease::Linear);
    float v = 0;
    tween::to<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    frames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    // The default ease is static and shared, so it affects later tweens too. OutQuad at half time
    // gives 1 - 0.5 * 0.5 = 0.75.
    TweenSystem::setDefaultEase(Ease::OutQuad);
    float w = 0;
    tween::to<float>([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f);
    frames(15);
    EXPECT_NEAR(w, 0.75f, 1e-3f);
}

}  // namespace
