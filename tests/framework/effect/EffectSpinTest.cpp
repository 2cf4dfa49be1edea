#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/template/Templates.h"
#include "framework/effect/EffectRotate.h"
#include "framework/effect/EffectSpin.h"
#include "tests/framework/effect/EffectFixture.h"

using namespace BaseFramework;

namespace {

constexpr float kDt = 1.0f / 30.0f;

class EffectSpinTest : public bftest::EffectTest {
  protected:
    EffectSpin* makeSpin(float start, float end, float spinIn) {
        object = engine::SceneObject::create("Gem");
        object->setActive(false);
        EffectSpin* spin = object->addComponent<EffectSpin>();
        spin->startSpeed = start;
        spin->endSpeed = end;
        spin->spinInTime = spinIn;
        return spin;
    }
    // The turn about z, in degrees in (-180, 180], that takes `from` to `to`.
    static float turnBetween(const glm::quat& from, const glm::quat& to) {
        glm::quat d = glm::inverse(from) * to;
        if (d.w < 0) d = -d;
        return glm::degrees(2.0f * std::atan2(d.z, d.w));
    }
    // Runs `count` frames and returns the turn made in each.
    std::vector<float> turnsPerFrame(int count) {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            const glm::quat before = object->transform()->localRotation();
            frames(1, kDt);
            out.push_back(turnBetween(before, object->transform()->localRotation()));
        }
        return out;
    }

    engine::SceneObject* object = nullptr;
};

TEST_F(EffectSpinTest, WhirlsInFastAndEasesToTheSteadySpeed) {
    struct Case {
        const char* name;
        float start, end, spinIn;
    };
    const Case cases[] = {
        {"gem", 1080, 120, 0.9f},
        {"stops after the spin-in", 720, 0, 0.6f},
        {"no spin-in: steady from the first frame", 1080, 90, 0},
        {"backwards", -600, -60, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeSpin(c.start, c.end, c.spinIn);
        object->setActive(true);
        const int spinInFrames = static_cast<int>(std::ceil(c.spinIn / kDt));
        const std::vector<float> turns = turnsPerFrame(spinInFrames + 10);
        // The first frame turns at nearly the start speed (the end speed without a spin-in) ...
        const float first = (c.spinIn > 0 ? c.start : c.end) * kDt;
        EXPECT_NEAR(turns.front(), first, std::abs(first) * 0.15f + 1e-3f);
        // ... each frame a little less than the one before ...
        for (size_t i = 1; i < turns.size(); ++i)
            EXPECT_LE(std::abs(turns[i]), std::abs(turns[i - 1]) + 1e-3f) << i;
        // ... and once the spin-in is over, the steady speed.
        for (size_t i = spinInFrames + 1; i < turns.size(); ++i)
            EXPECT_NEAR(turns[i], c.end * kDt, 0.02f) << i;
        object->setActive(false);
    }
}

TEST_F(EffectSpinTest, TheTurnOverTheSpinInIsTheIntegralOfTheEasedSpeed) {
    // From 1080 to 120 degrees a second over 0.9 s, the extra speed falling as (1 - t/T)^2:
    // 120 x 0.9 + 960 x 0.9 / 3 = 396 degrees, whatever the frame rate.
    EffectSpin* spin = makeSpin(1080, 120, 0.9f);
    EXPECT_NEAR(spin->AngleAfter(0.9f), 396.0f, 1e-3f);
    EXPECT_NEAR(spin->AngleAfter(1.9f), 516.0f, 1e-3f);
    EXPECT_EQ(spin->AngleAfter(0), 0);
    EXPECT_EQ(spin->AngleAfter(-1), 0);
    object->setActive(true);
    float total = 0;
    for (float turn : turnsPerFrame(27)) total += turn;  // 27 frames of 1/30 s = 0.9 s
    EXPECT_NEAR(total, 396.0f, 0.05f);
}

TEST_F(EffectSpinTest, TurnsOnlyAboutZAndKeepsTheOtherAxes) {
    makeSpin(1080, 120, 0.9f);
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    object->transform()->setLocalRotation(tilt);
    object->setActive(true);
    frames(8, kDt);  // about 250 degrees: well clear of a whole turn
    const glm::quat d = glm::inverse(tilt) * object->transform()->localRotation();
    EXPECT_NEAR(d.x, 0, 1e-4f);
    EXPECT_NEAR(d.y, 0, 1e-4f);
    EXPECT_GT(std::abs(d.z), 0.1f);
}

TEST_F(EffectSpinTest, EachShowingWhirlsInAfresh) {
    makeSpin(1080, 120, 0.9f);
    object->setActive(true);
    turnsPerFrame(60);
    object->setActive(false);
    object->setActive(true);
    const std::vector<float> again = turnsPerFrame(1);
    EXPECT_NEAR(again.front(), 1080 * kDt, 1080 * kDt * 0.15f);
}

TEST_F(EffectSpinTest, StartsFromTheRandomTurnOfEffectRotate) {
    // Together on one object (as on a gem): each showing begins at EffectRotate's random turn and
    // spins on from it, so the first frame's turn is measured from there, not from no rotation.
    makeSpin(1080, 120, 0.9f);
    object->addComponent<EffectRotate>();
    object->setActive(true);
    const glm::quat shown = object->transform()->localRotation();
    frames(1, kDt);
    EXPECT_NEAR(turnBetween(shown, object->transform()->localRotation()), 1080 * kDt, 1080 * kDt * 0.15f);
}

TEST_F(EffectSpinTest, LoadsItsTuningFromATemplateAndCopiesIt) {
    engine::SceneObject* copy = engine::Templates::instantiate("Effects/SpinGem");
    ASSERT_NE(copy, nullptr);
    auto* spin = copy->getComponent<EffectSpin>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->startSpeed, 500);
    EXPECT_EQ(spin->endSpeed, 50);
    EXPECT_EQ(spin->spinInTime, 0.25f);
}

}  // namespace
