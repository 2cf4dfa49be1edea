// [world][gems][effects] A shipped reward gem comes back at a new turn about the world's up axis
// each time it is shown, whirls in from there and keeps turning, and always stands upright.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <glm/geometric.hpp>

#include "engine/template/Templates.h"
#include "game/GameComponents.h"
#include "tests/support/TemplateFixture.h"

namespace {

class GemSpinTest : public bftest::TemplateFixture {
  protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        registerGameComponents();
        useResources((std::string(std::getenv("BF_SOURCE_DIR")) + "/resources").c_str());
    }
    // The stone's heading about the up axis, in degrees.
    static float yaw(engine::SceneObject* model) {
        const glm::vec3 forward = model->transform()->rotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    // The heading change over one frame, in (-180, 180].
    float turnOverOneFrame(engine::SceneObject* model) {
        const float before = yaw(model);
        frames(1);
        float d = yaw(model) - before;
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }
};

TEST_F(GemSpinTest, EachShowingTurnsTheStoneAboutTheUpAxisOnly) {
    engine::SceneObject* gem = engine::Templates::instantiate("PoolPrototype/Gem/GemGo1");
    ASSERT_NE(gem, nullptr);
    engine::SceneObject* model = child(gem, "Upright/Turn/Model");
    ASSERT_NE(model, nullptr);
    float lowest = 360, highest = -360;
    for (int showing = 0; showing < 6; ++showing) {
        gem->setActive(false);
        gem->setActive(true);
        const glm::quat turn = model->transform()->rotation();
        const glm::vec3 up = turn * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::dot(up, glm::vec3(0, 1, 0)), 1.0f, 1e-4f) << showing;
        const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    EXPECT_GT(highest - lowest, 5.0f);  // six random turns are not all alike
}

TEST_F(GemSpinTest, AnAppearingGemWhirlsInUprightAndKeepsTurning) {
    engine::SceneObject* gem = engine::Templates::instantiate("PoolPrototype/Gem/GemGo1");
    ASSERT_NE(gem, nullptr);
    engine::SceneObject* model = child(gem, "Upright/Turn/Model");
    ASSERT_NE(model, nullptr);
    gem->setActive(false);
    gem->setActive(true);
    const float first = std::abs(turnOverOneFrame(model));
    frames(60);  // two seconds: the whirl is over
    const float later = std::abs(turnOverOneFrame(model));
    EXPECT_GT(first, 15.0f);         // a visible whirl, many degrees a frame
    EXPECT_GT(later, 1.0f);          // still turning while it waits and flies
    EXPECT_GT(first, later * 3.0f);  // and much faster at first
    const glm::vec3 up = model->transform()->rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(up, glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
}

}  // namespace
