// [engine][render][camera] Projections between world and screen, and which camera is main.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Checks a Camera against a portrait screen of 1080 by 1920, whose centre (540, 960) the expected
// numbers rely on. The size is shared through static Screen calls, so the fixture sets it after
// the base set-up and puts 450 by 800 back before the base tear-down. Tests get their cameras from
// make(), then compare world, viewport and screen points or ask Camera::main() for its choice. The
// last test works on Screen alone and restores the size itself.
class CameraTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::setSize(1080, 1920);
    }
    void TearDown() override {
        Screen::setSize(450, 800);
        EngineTest::TearDown();
    }
    Camera* make(glm::vec3 at = {}, glm::vec3 euler = {}, const char* tag = "MainCamera") {
        auto* o = SceneObject::create("Camera");
        o->setTag(tag);
        o->transform()->setPosition(at);
        o->transform()->setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenFollowsTheLeftHandedAxes) {
    Camera* cam = make();
    struct Case {
        glm::vec3 world;
        bool right, up;  // of the screen centre
    };
    const Case cases[] = {{{1, 0, 5}, true, false},
                          {{-1, 0, 5}, false, false},
                          {{0, 1, 5}, false, true},
                          {{1, 1, 5}, true, true}};
    for (const Case& c : cases) {
        glm::vec3 s = cam->worldToScreenPoint(c.world);
        EXPECT_EQ(s.x > 540, c.right) << c.world.x << "," << c.world.y;
        if (c.world.x == 0) {
            EXPECT_NEAR(s.x, 540, 1e-3);
        }
        EXPECT_EQ(s.y > 960, c.up) << c.world.x << "," << c.world.y;
        // The z of a screen point is the distance along the view direction, so it is 5 for all
        // four points although they are not equally far from the camera.
        EXPECT_NEAR(s.z, 5, 1e-4);
    }
    glm::vec3 centre = cam->worldToScreenPoint({0, 0, 7});
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    EXPECT_LT(cam->worldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, TopOfTheViewIsHalfTheFieldOfViewUp) {
    Camera* cam = make();
    cam->fieldOfView = 90;  // tan(45°) = 1: at distance 4 the top edge is 4 up
    glm::vec3 s = cam->worldToScreenPoint({0, 4, 4});
    EXPECT_NEAR(s.y, 1920, 1e-2);
    // The half width is the half height times the aspect: 4 * 1080 / 1920 = 2.25 at distance 4
    // lies on the right edge.
    glm::vec3 side = cam->worldToScreenPoint({4 * 1080.0f / 1920.0f, 0, 4});
    EXPECT_NEAR(side.x, 1080, 1e-2);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    Camera* cam = make({0, 8, -10}, {35, 20, 0});
    const glm::vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 10}, {30, 0, -2}};
    for (const glm::vec3& p : points) {
        glm::vec3 s = cam->worldToScreenPoint(p);
        ASSERT_GT(s.z, 0);
        // The z kept in s picks the one point on the pixel's ray that was projected.
        glm::vec3 back = cam->screenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
}

TEST_F(CameraTest, ViewportCornersAndRays) {
    Camera* cam = make({0, 0, 0}, {0, 90, 0});  // turned right: looking along +x
    glm::vec3 ahead = cam->viewportToWorldPoint({0.5f, 0.5f, 2});
    EXPECT_NEAR(ahead.x, 2, 1e-5);
    EXPECT_NEAR(ahead.z, 0, 1e-5);
    Ray r = cam->screenPointToRay({540, 960});
    EXPECT_NEAR(r.direction.x, 1, 1e-5);
    // The ray starts on the near plane, not at the camera itself.
    EXPECT_NEAR(r.origin.x, cam->nearClipPlane, 1e-5);
    glm::vec3 v = cam->worldToViewportPoint(cam->viewportToWorldPoint({0, 1, 5}));
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 1, 1e-5);
}

TEST_F(CameraTest, MainIsTheFirstTaggedCameraThatIsOn) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = make({}, {}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = make();
    Camera* second = make();
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // second is still inactive, so without first no camera is left to choose.
    destroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST(ScreenTest, SizeIsNeverZeroAndSafeAreaStaysOnScreen) {
    Screen::setSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::setSize(100, 200);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 100, 200}));
    // The area is cut to the screen: x goes from -10 to 0 and the right edge from 290 to 100,
    // while y from 10 to 160 already fits.
    Screen::setSafeArea({-10, 10, 300, 150});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 10, 100, 150}));
    Screen::setSize(450, 800);
    Screen::setSafeArea({0, 0, 450, 800});
}

}  // namespace
