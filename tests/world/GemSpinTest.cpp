// [world][gems][effects] A shipped reward gem comes back at a new turn about the world's up axis
// each time it is shown, and always stands upright.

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

}  // namespace
