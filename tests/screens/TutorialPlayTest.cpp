// [screens][tutorial][game] A new game played through the whole tutorial with real input on the
// real screens and the real world: the game manager starts it as the app does, the character is
// steered with the on-screen stick (a finger held and dragged towards each place), and the back
// button and the centers' close buttons are tapped through the event system.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/EquipCenterDialog.h"
#include "screens/GuideDialog.h"
#include "screens/GuideMask.h"
#include "screens/GuideModule.h"
#include "screens/LoadingDialog.h"
#include "screens/MainDialog.h"
#include "screens/PlayerGuideHud.h"
#include "screens/SalesCenterDialog.h"
#include "screens/StartUp.h"
#include "screens/WorldLink.h"
#include "tests/screens/ScreensFixture.h"
#include "world/PlayerController.h"
#include "world/SceneManager.h"
#include "world/WorldScreens.h"

namespace {

using BaseFramework::UI::DialogManager;

class TutorialPlayTest : public bftest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        WorldLink::overrides() = {};  // the real world this time
        SceneManager::Reset();
        WorldScreens::Reset();
        StartUp::Install(false);
        // the app's first scene
        auto* root = engine::SceneObject::create("GameManager");
        auto* env = engine::SceneObject::create("Env");
        root->addComponent<GameManager>()->tfEnv = env->transform();
        auto* camera = engine::SceneObject::create("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
    }
    void TearDown() override {
        GameManager::startupHandler() = nullptr;
        WorldScreens::Reset();
        SceneManager::Reset();
        ScreensTest::TearDown();
    }

    void frame() { eng().runFrame(bftest::kFrame); }
    void run(double s) {
        for (int i = 0; i < static_cast<int>(s / bftest::kFrame + 0.5); ++i) frame();
    }
    static glm::vec3 character() { return PlayerController::Instance->transform()->position(); }
    static int stepNow() { return PlayerData::counterInfo().guideStep; }

    // Holds a finger on the stick and drags it towards `target` until `done` (or the time is up).
    bool walkTowards(glm::vec3 target, const std::function<bool()>& done, double maxSeconds = 40.0) {
        const glm::vec2 anchor(375, 420);
        engine::Input::pushTouch(0, engine::RawTouch::Down, anchor);
        frame();
        bool reached = false;
        for (int i = 0; i < static_cast<int>(maxSeconds / bftest::kFrame) && !reached; ++i) {
            glm::vec3 to = target - character();
            to.y = 0;
            glm::vec2 dir = glm::length(to) > 0.01f ? glm::normalize(glm::vec2(to.x, to.z)) : glm::vec2(0);
            engine::Input::pushTouch(0, engine::RawTouch::Move, anchor + dir * 90.0f);
            frame();
            reached = done();
        }
        engine::Input::pushTouch(0, engine::RawTouch::Up, anchor);
        frame();
        return reached;
    }
    void close(engine::ui::Button* close) {
        ASSERT_NE(close, nullptr);
        tap(close);
        run(0.3);
    }
};

TEST_F(TutorialPlayTest, ANewGameGoesThroughAllSixStepsWithRealInput) {
    run(0.1);
    ASSERT_TRUE(DialogManager::IsDialogShowing<LoadingDialog>());
    run(1.3);  // the bar fills in a second, then the main screen and the tutorial take over
    ASSERT_TRUE(DialogManager::IsDialogShowing<MainDialog>());
    ASSERT_NE(PlayerController::Instance.get(), nullptr);
    ASSERT_EQ(PlayerData::counterInfo().locationSceneLv, 1);
    ASSERT_EQ(stepNow(), 0);
    GuideDialog* guide = DialogManager::GetDialog<GuideDialog>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->viewRoot->child(0)->gameObject()->activeInHierarchy());

    // step 0: the first steps with the stick
    std::vector<glm::vec3> points = WorldLink::GuidePoints();
    ASSERT_FALSE(points.empty()) << "level 1 has no portal point";
    glm::vec3 portal = points[0];
    ASSERT_TRUE(walkTowards(
        portal, [&] { return stepNow() >= 1; }, 3.0));
    EXPECT_FALSE(guide->gameObject()->activeInHierarchy() &&
                 guide->viewRoot->child(0)->gameObject()->activeSelf());
    ASSERT_NE(PlayerGuideHud::Instance(), nullptr);
    EXPECT_EQ(PlayerGuideHud::Instance()->targetPos, portal);

    // step 1: to the portal point; a second after entering it the back button's step begins
    ASSERT_TRUE(walkTowards(portal, [&] { return stepNow() >= 2; }))
        << "stuck at " << character().x << "," << character().z;
    MainDialog* main = DialogManager::GetDialog<MainDialog>();
    EXPECT_TRUE(main->btnBack->gameObject()->activeSelf());
    run(0.3);
    guide = DialogManager::GetDialog<GuideDialog>();
    ASSERT_TRUE(guide->mask->gameObject()->activeInHierarchy());

    // step 2: while dimmed, a drag elsewhere does not move the character; the back button does
    glm::vec3 before = character();
    walkTowards(
        before + glm::vec3(10, 0, 0), [] { return false; }, 0.5);
    EXPECT_LT(glm::length(character() - before), 0.05f);
    tap(main->btnBack.get());
    EXPECT_EQ(stepNow(), 3);
    EXPECT_FALSE(guide->mask->gameObject()->activeInHierarchy());
    run(2.5);  // the portal, then the hall
    ASSERT_EQ(PlayerData::counterInfo().locationSceneLv, 0);

    // steps 3 to 5: the sales center, the equip center and the elevator, each as the arrow says
    points = WorldLink::GuidePoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(PlayerGuideHud::Instance()->targetPos, points[0]);
    ASSERT_TRUE(walkTowards(points[0], [&] { return stepNow() >= 4; }))
        << "stuck at " << character().x << "," << character().z;
    run(0.2);
    SalesCenterDialog* sales = DialogManager::GetDialog<SalesCenterDialog>();
    ASSERT_NE(sales, nullptr);
    close(sales->btnClose.get());
    EXPECT_EQ(PlayerGuideHud::Instance()->targetPos, points[1]);

    ASSERT_TRUE(walkTowards(points[1], [&] { return stepNow() >= 5; }))
        << "stuck at " << character().x << "," << character().z;
    run(0.2);
    EquipCenterDialog* equip = DialogManager::GetDialog<EquipCenterDialog>();
    ASSERT_NE(equip, nullptr);
    close(equip->btnClose.get());
    EXPECT_EQ(PlayerGuideHud::Instance()->targetPos, points[2]);

    ASSERT_TRUE(walkTowards(points[2], [&] { return stepNow() >= 6; }))
        << "stuck at " << character().x << "," << character().z;
    run(3.0);
    EXPECT_EQ(stepNow(), 6);
    EXPECT_EQ(PlayerGuideHud::Instance(), nullptr);
    EXPECT_FALSE(DialogManager::IsDialogShowing<GuideDialog>());
    EXPECT_EQ(PlayerData::counterInfo().locationSceneLv, 1);
}

}  // namespace
