// [engine][anim] Keyframe clips, states switched by boolean parameters, cross-fades, templates.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/registry/EngineComponents.h"
#include "tests/support/TemplateFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;

// Gives the x angle of the child named "Arm" in degrees. The walker's clips turn this child, so
// one number tells which pose is applied.
float armPitch(engine::SceneObject* root) {
    return engine::Transform::quatToEuler(root->transform()->find("Arm")->localRotation()).x;
}

class AnimatorTest : public bftest::TemplateFixture {
  protected:
    // The component types are registered before any template is instantiated, since the walker
    // carries an Animator.
    void SetUp() override {
        EngineTest::SetUp();
        engine::registerEngineComponents();
        useResources(BF_ANIM_FIXTURES);
    }
    engine::SceneObject* walker() { return engine::Templates::instantiate("Anim/Walker"); }
};

TEST(AnimationClipTest, SamplesBetweenKeysAndWrapsOrHolds) {
    // Halfway between two keys gives the midpoint: at 1.5 the value lies between (2,0,0) and
    // (2,4,0), so (2,2,0). Times before the first key or after the last hold that key's value.
    AnimationTrack track{"", AnimatedProperty::Position, {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 4, 0}}}};
    struct Case {
        float time;
        glm::vec3 value;
    } cases[] = {{-1, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.5f, {2, 2, 0}}, {3, {2, 4, 0}}};
    for (const Case& c : cases) EXPECT_EQ(track.sample(c.time), c.value) << c.time;

    AnimationClip looping{"walk", 2.0f, true, {}};
    // A looping clip of 2 s takes 2.5 back to 0.5; a clip that plays once stays at its end, 2.0.
    EXPECT_FLOAT_EQ(looping.wrap(2.5f), 0.5f);
    AnimationClip once{"wave", 2.0f, false, {}};
    EXPECT_FLOAT_EQ(once.wrap(2.5f), 2.0f);
}

TEST_F(AnimatorTest, ParameterSwitchesStatesWithACrossFade) {
    engine::SceneObject* w = walker();
    ASSERT_NE(w, nullptr);
    auto* animator = w->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    frames(3);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(armPitch(w), 0.0f, 1e-3f);

    // Time is advanced by hand from here on, so the fade weight and the pose can be worked out
    // exactly. The new state is reported as current as soon as the fade begins.
    animator->SetBool("Moving", true);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Walk");
    // Half-way through the 0.2 s fade: half of the walk clip's pose at 0.1 s (24 degrees).
    EXPECT_NEAR(animator->blendWeight(), 0.5f, 1e-4f);
    // The walk pose at 0.1 s is 40 - 160 * 0.1 = 24 degrees and the idle pose is 0, so a weight of
    // 0.5 gives 12.
    EXPECT_NEAR(armPitch(w), 12.0f, 0.5f);

    // 0.25 s have now passed since the switch, more than the fade of 0.2 s, so the weight stops at
    // 1 and the walk pose counts alone.
    animator->Advance(0.15f);
    EXPECT_FLOAT_EQ(animator->blendWeight(), 1.0f);
    EXPECT_NEAR(armPitch(w), 40.0f - 160.0f * 0.25f, 0.5f);  // 0.25 s into the walk: 0 degrees

    animator->SetBool("Moving", false);
    // One step of 0.5 s is long enough to finish the fade back, leaving nothing of the walk pose.
    animator->Advance(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(armPitch(w), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownParameterIsRefusedAndCopiesAnimateTheirOwnChildren) {
    engine::SceneObject* a = walker();
    engine::SceneObject* b = walker();
    auto* first = a->getComponent<engine::Animator>();
    // Setting a name the animator does not know must not create it, so it still reads as false
    // afterwards.
    first->SetBool("Jumping", true);
    EXPECT_FALSE(first->GetBool("Jumping"));
    first->SetBool("Moving", true);
    // The frames run both walkers, but the parameter was set on one. The second must stay idle
    // with its own arm unmoved, which shows that state and child bindings are not shared between
    // copies.
    frames(10);
    EXPECT_EQ(first->currentState(), "Walk");
    EXPECT_EQ(b->getComponent<engine::Animator>()->currentState(), "Idle");
    EXPECT_NEAR(armPitch(b), 0.0f, 1e-3f);
    EXPECT_GT(std::abs(armPitch(a)), 1.0f);
}

TEST_F(AnimatorTest, BrokenClipsFailTheTemplate) {
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {{"Anim/BadProperty", "expected position, rotation or scale"},
                 {"Anim/KeysOutOfOrder", "keys must be in time order"}};
    // Validation returns its message as text; the check looks for a part of it, so extra detail
    // around the message does not matter.
    for (const Case& c : cases)
        EXPECT_NE(engine::Templates::validate(c.path).find(c.message), std::string::npos) << c.path;
}

}  // namespace
