// [world][camera][hud] The follow camera and the indicators over the character use where the
// character stands at the end of the same frame, whatever order they were made in.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/world/WorldFixture.h"
#include "world/CameraController.h"
#include "world/PlayerBombHud.h"
#include "world/PlayerTextHud.h"

namespace {

using bftest::kFrame;
using engine::Input;
using engine::KeyCode;

class FollowOrderTest : public bftest::WorldTest {
  protected:
    // Made before the character on purpose: enabled first, they would run first among equals.
    // The indicators come before the camera, and all of them before the character.
    void makeFollowersFirst() {
        bombHud = engine::SceneObject::create("PlayerBombHud")->addComponent<PlayerBombHud>();
        auto* texts = engine::SceneObject::create("PlayerTextHud", env->transform());
        textHud = texts->addComponent<PlayerTextHud>();
        auto* cameraObject = engine::SceneObject::create("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->addComponent<engine::Camera>();
        camera = cameraObject->addComponent<CameraController>();
        camera->offset = {0.0f, 11.0f, -9.5f};
    }

    CameraController* camera = nullptr;
    PlayerTextHud* textHud = nullptr;
    PlayerBombHud* bombHud = nullptr;
};

TEST_F(FollowOrderTest, CameraAndIndicatorsFollowTheCharacterInTheFrameItMoves) {
    makeFollowersFirst();
    makeStick();
    PlayerController* player = makePlayer({2, 0, 3});
    bombHud->transform()->setParent(player->transform(), false);
    bombHud->transform()->setLocalPosition({0, 4, 0});
    camera->SetCameraPos();
    Input::pushKey(KeyCode::D, true);
    step(2);  // the stick reads the key after the character's update; from now on it walks
    ASSERT_TRUE(player->isMoving);

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // A step lifted the character; this frame's ground pinning puts it back on y = 0.
        glm::vec3 lifted = player->transform()->position() + glm::vec3(0, 0.6f, 0);
        player->transform()->setPosition(lifted);
        // The camera swings to a new angle, which the bomb slots must face at once.
        float swing = 2.0f * static_cast<float>(frame + 1);
        camera->offset = {swing, 11.0f - swing, -9.5f + swing};
        glm::vec3 cameraBefore = camera->transform()->position();
        step();

        glm::vec3 stands = player->transform()->position();
        ASSERT_FLOAT_EQ(stands.y, 0.0f);
        ASSERT_GT(stands.x, lifted.x);  // it did walk in this frame
        float t = 3.0f * kFrame;
        glm::vec3 glide = glm::mix(cameraBefore, stands + camera->offset, t);
        EXPECT_NEAR(glm::distance(camera->transform()->position(), glide), 0.0f, 1e-4f);
        EXPECT_NEAR(
            glm::distance(textHud->transform()->position(), stands + glm::vec3(0, textHud->followHeight, 0)),
            0.0f, 1e-5f);
        glm::quat facing = camera->transform()->rotation();
        EXPECT_NEAR(std::abs(glm::dot(bombHud->transform()->rotation(), facing)), 1.0f, 1e-5f);
    }
}

}  // namespace
