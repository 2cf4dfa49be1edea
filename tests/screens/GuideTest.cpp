// [screens][guide] The six tutorial steps: each set-up aims the arrow and leaves one action that
// "GUIDE_MOVE" runs; a restart at any step sets that step up again; the back-button step dims the
// screen 0.2 s later with a hole over the button; the last step removes the arrow.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include "core/EventID.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/template/Templates.h"
#include "framework/core/EventManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/GuideDialog.h"
#include "screens/GuideMask.h"
#include "screens/GuideModule.h"
#include "screens/MainDialog.h"
#include "screens/PlayerGuideHud.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::UI::DialogManager;

const glm::vec3 kPortal{10, 0, 10}, kSales{-30, 0, 5}, kEquip{-26, 0, 8}, kElevator{-22, 0, 2};

class GuideTest : public bftest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        PlayerData::counterInfo().locationSceneLv = 1;
        main = DialogManager::Open<MainDialog>(0);
        ASSERT_NE(main, nullptr);
        arrow = engine::SceneObject::create("PlayerGuideHud")->addComponent<PlayerGuideHud>();
        step(1);
    }
    void inLevel() {
        PlayerData::counterInfo().locationSceneLv = 1;
        guidePoints = {kPortal};
    }
    void inHall() {
        PlayerData::counterInfo().locationSceneLv = 0;
        guidePoints = {kSales, kEquip, kElevator};
    }
    static int& stepNow() { return PlayerData::counterInfo().guideStep; }
    static void move() { BaseFramework::EventManager::InvokeEvent(EventID::GUIDE_MOVE); }
    GuideDialog* guide() { return DialogManager::GetDialog<GuideDialog>(); }
    bool walkHintShown() { return guide() && guide()->viewRoot->child(0)->gameObject()->activeInHierarchy(); }
    bool maskShown() { return guide() && guide()->mask->gameObject()->activeInHierarchy(); }

    MainDialog* main = nullptr;
    PlayerGuideHud* arrow = nullptr;
};

TEST_F(GuideTest, ANewPlayerGoesThroughEveryStepInOrder) {
    inLevel();
    GuideModule::instance()->Analysis();
    EXPECT_TRUE(walkHintShown());

    move();  // the character starts walking
    EXPECT_EQ(stepNow(), 1);
    EXPECT_FALSE(walkHintShown());
    EXPECT_EQ(arrow->targetPos, kPortal);
    step(1);
    EXPECT_FALSE(DialogManager::IsDialogShowing<GuideDialog>());

    move();  // the portal point is reached
    EXPECT_EQ(stepNow(), 2);
    EXPECT_TRUE(main->btnBack->gameObject()->activeSelf());
    EXPECT_FALSE(maskShown());
    seconds(0.25);  // the "Guide3" timer dims the screen over the back button
    ASSERT_TRUE(maskShown());
    EXPECT_EQ(guide()->mask->Force, 6);
    EXPECT_TRUE(guide()->mask->finger->gameObject()->activeSelf());

    tap(main->btnBack.get());  // the back button, through the event system
    EXPECT_EQ(stepNow(), 3);
    EXPECT_EQ(portals, 1);
    EXPECT_FALSE(maskShown());

    inHall();
    arrow->OnSceneChanged();  // arrival in the hall
    EXPECT_EQ(arrow->targetPos, kSales);
    move();  // the sales center
    EXPECT_EQ(stepNow(), 4);
    EXPECT_EQ(arrow->targetPos, kEquip);
    move();  // the equip center
    EXPECT_EQ(stepNow(), 5);
    EXPECT_EQ(arrow->targetPos, kElevator);
    move();  // the elevator
    EXPECT_EQ(stepNow(), 6);
    step(1);
    EXPECT_EQ(PlayerGuideHud::Instance(), nullptr);
    EXPECT_FALSE(DialogManager::IsDialogShowing<GuideDialog>());
    move();  // nothing is pending any more
    EXPECT_EQ(stepNow(), 6);
}

TEST_F(GuideTest, ABackTapBeforeTheScreenDimsLeavesNoMaskBehind) {
    inLevel();
    stepNow() = 1;
    GuideModule::instance()->Analysis();
    move();  // the portal point is reached: the back button shows at once
    ASSERT_EQ(stepNow(), 2);
    tap(main->btnBack.get());  // quicker than the 0.2 s of "Guide3"
    EXPECT_EQ(stepNow(), 3);
    seconds(0.5);
    EXPECT_FALSE(maskShown()) << "the dimming of a finished step would block every touch in the hall";
}

TEST_F(GuideTest, ARestartSetsUpTheStoredStep) {
    struct Case {
        int step;
        bool hall;
        glm::vec3 target;  // (0, 0, 0): none
        int after;         // the step one "GUIDE_MOVE" later
    };
    for (Case c : {Case{0, false, {}, 1}, Case{1, false, kPortal, 2}, Case{2, false, kPortal, 2},
                   Case{3, true, kSales, 4}, Case{4, true, kEquip, 5}, Case{5, true, kElevator, 6},
                   Case{6, true, {}, 6}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        GuideModule::instance()->Dispose();
        // the last step removes the arrow; a restart before it finished has one again
        if (!PlayerGuideHud::Instance())
            engine::SceneObject::create("PlayerGuideHud")->addComponent<PlayerGuideHud>();
        arrow = PlayerGuideHud::Instance();
        c.hall ? inHall() : inLevel();
        stepNow() = c.step;
        main->OnDeliverScene();
        arrow->SetTargetPos(glm::vec3(0.0f));
        GuideModule::instance()->Analysis();
        EXPECT_EQ(arrow->targetPos, c.target);
        EXPECT_EQ(walkHintShown(), c.step == 0);
        move();
        // at step 2 the portal point leads into the back-button step again
        EXPECT_EQ(stepNow(), c.step == 1 ? 2 : c.after);
        if (c.step == 2) {
            EXPECT_TRUE(main->btnBack->gameObject()->activeSelf());
        }
        seconds(0.3);
    }
}

TEST_F(GuideTest, NothingPendingOrAVisibleBackButtonAdvancesNothing) {
    stepNow() = 3;
    move();  // Analysis never ran: nothing pending
    EXPECT_EQ(stepNow(), 3);

    inLevel();
    stepNow() = 1;
    GuideModule::instance()->Analysis();
    main->btnBack->gameObject()->setActive(true);
    move();
    EXPECT_EQ(stepNow(), 1);
}

TEST_F(GuideTest, AStepWhoseGuidePointIsMissingKeepsTheArrowButStillCompletes) {
    inLevel();  // a restart at step 4 while the character is in the level
    stepNow() = 4;
    arrow->SetTargetPos(kPortal);
    GuideModule::instance()->Analysis();
    EXPECT_EQ(arrow->targetPos, kPortal);
    move();  // the equip center, later, in the hall
    EXPECT_EQ(stepNow(), 5);
}

TEST_F(GuideTest, TheArrowTurnsTowardsItsTargetAndKeepsStillWithout) {
    // d = character - target; z angle = acos(d.z), negative when d.x < 0
    struct Case {
        glm::vec3 from, to;
        float angle;
    };
    for (Case c : {Case{{0, 0, 0}, {0, 0, 10}, 180.0f}, Case{{0, 0, 0}, {0, 0, -10}, 0.0f},
                   Case{{0, 0, 0}, {10, 0, 0}, -90.0f}, Case{{0, 0, 0}, {-10, 0, 0}, 90.0f}}) {
        std::optional<float> a = PlayerGuideHud::AngleTowards(c.from, c.to);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(*a, c.angle, 1e-3);
    }
    EXPECT_FALSE(PlayerGuideHud::AngleTowards({1, 0, 1}, {1, 0, 1}).has_value());

    character = {0, 0, 0};
    arrow->SetTargetPos({10, 0, 0});
    step(1);
    EXPECT_NEAR(arrow->selfPos.z, -90.0f, 1e-3);
    arrow->SetTargetPos(glm::vec3(0.0f));
    character = {0, 0, 50};
    step(1);
    EXPECT_NEAR(arrow->selfPos.z, -90.0f, 1e-3);
}

TEST_F(GuideTest, TheShippedArrowPointsAtItsTarget) {
    engine::destroy(arrow->gameObject());
    step(1);
    engine::SceneObject* hud = engine::Templates::instantiate("Character/PlayerGuideHud");
    ASSERT_NE(hud, nullptr);
    PlayerGuideHud* shipped = PlayerGuideHud::Instance();
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(shipped->arrow);
    character = {5, 0, 5};
    hud->transform()->setPosition(character + glm::vec3(0, 4, 0));
    for (glm::vec3 target : {glm::vec3(5, 0, 20), glm::vec3(20, 0, 5), glm::vec3(-10, 0, 5),
                             glm::vec3(5, 0, -9), glm::vec3(12, 0, 12)}) {
        shipped->SetTargetPos(target);
        step(1);
        glm::vec3 tip = shipped->arrow->transformDirection(glm::vec3(0, 1, 0));
        glm::vec3 want = glm::normalize(target - character);
        EXPECT_NEAR(tip.x, want.x, 1e-3) << target.x << "," << target.z;
        EXPECT_NEAR(tip.y, 0.0f, 1e-3);
        EXPECT_NEAR(tip.z, want.z, 1e-3) << target.x << "," << target.z;
    }
}

}  // namespace
