// [screens][main] The main screen's mineral slots follow the wallet's events (new kinds first, a
// hidden kind's slot reused), the back button follows the scene and the tutorial step, and the
// back button asks for the portal and, at step 2, moves the tutorial.

#include <gtest/gtest.h>

#include "core/EventID.h"
#include "data/PlayerData.h"
#include "framework/core/EventManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/MainDialog.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::UI::DialogManager;

// Changes the wallet and counter records in PlayerData or taps the dialog's buttons, then reads
// texts, slot states and sibling order straight from the dialog's fields. Each test opens the
// screen through open(), which runs one frame before anything is checked. Wallet changes are
// checked with no further frame, so the screen has to update within the AddMineral or AddGold call
// itself. Slots move among their siblings, so a slot is followed by its transform and the panel as
// a whole by child position.
class MainDialogTest : public bftest::ScreensTest {
  protected:
    MainDialog* open() {
        MainDialog* main = DialogManager::Open<MainDialog>(0);
        EXPECT_NE(main, nullptr);
        step(1);
        return main;
    }
    // The numbers returned are current child positions, not mineral kinds. activeSelf ignores the
    // parents, so slots would still be listed while the panel itself is hidden.
    static std::vector<int> shownSlots(MainDialog* main) {
        std::vector<int> shown;
        for (size_t i = 0; i < MainDialog::kSlotCount; ++i)
            if (main->detailPanel->child(i)->gameObject()->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    static std::string slotCount(engine::Transform* slot) {
        return slot->find("txtNum")->gameObject()->getComponent<engine::ui::Text>()->text();
    }
};

TEST_F(MainDialogTest, ANewWalletShowsNoSlotAndNoMinerals) {
    MainDialog* main = open();
    EXPECT_TRUE(shownSlots(main).empty());
    EXPECT_EQ(main->txtTotalNum->text(), "0");
    EXPECT_EQ(main->txtGold->text(), "0");
    // kind 0, the new wallet's placeholder, has a slot but it stays hidden
    ASSERT_EQ(main->detailItemDic.count(0), 1u);
    EXPECT_FALSE(main->detailItemDic.at(0).IsShown());
}

TEST_F(MainDialogTest, TheFirstMineralOfAKindComesFirstWithItsCount) {
    MainDialog* main = open();
    PlayerData::userInfo().AddMineral(3, 1);
    ASSERT_EQ(main->detailItemDic.count(3), 1u);
    engine::Transform* slot = main->detailItemDic.at(3).itemRoot.get();
    EXPECT_EQ(slot->siblingIndex(), 0);
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(slotCount(slot), "1");
    EXPECT_EQ(main->txtTotalNum->text(), "1");
    // The second gain must land in the same slot and add up: 1 + 4 gives 5 both in the slot and in
    // the total.
    PlayerData::userInfo().AddMineral(3, 4);
    EXPECT_EQ(slotCount(slot), "5");
    EXPECT_EQ(main->txtTotalNum->text(), "5");
}

TEST_F(MainDialogTest, AFullPanelReusesTheHiddenSlotAndAHiddenKindOnlyCounts) {
    MainDialog* main = open();
    UserInfo& wallet = PlayerData::userInfo();
    for (int kind = 1; kind <= 10; ++kind) wallet.AddMineral(kind, 1);
    // ten listed kinds: kind 0 (the placeholder) was pushed out by kind 10
    EXPECT_EQ(main->detailItemDic.count(0), 0u);
    EXPECT_EQ(shownSlots(main).size(), 10u);
    // Fetched before kind 11 arrives, because kind 1 has no entry afterwards. Comparing the two
    // pointers then proves that the slot object itself was reused.
    engine::Transform* oldest = main->detailItemDic.at(1).itemRoot.get();
    wallet.AddMineral(11, 2);
    // kind 1 left the list; kind 11 took its slot, first among the panel's children
    EXPECT_EQ(main->detailItemDic.count(1), 0u);
    ASSERT_EQ(main->detailItemDic.count(11), 1u);
    EXPECT_EQ(main->detailItemDic.at(11).itemRoot.get(), oldest);
    EXPECT_EQ(oldest->siblingIndex(), 0);
    EXPECT_EQ(slotCount(oldest), "2");

    // kind 1 again: the panel is untouched, only the total moves
    std::vector<int> before = shownSlots(main);
    wallet.AddMineral(1, 5);
    EXPECT_EQ(shownSlots(main), before);
    EXPECT_EQ(slotCount(oldest), "2");
    EXPECT_EQ(main->txtTotalNum->text(), std::to_string(wallet.totalMineralNum));
    // The total covers listed and unlisted kinds alike: 10 from the loop, 2 of kind 11 and 5 more
    // of kind 1 make 17.
    EXPECT_EQ(wallet.totalMineralNum, 10 + 2 + 5);
}

TEST_F(MainDialogTest, TheBackButtonShowsOnlyInALevelFromStepThree) {
    struct Case {
        int scene, step;
        bool shown;
    };
    // Scene 0 hides the button even at steps 3 and 6; in scene 1 the answer flips between steps 2
    // and 3.
    for (Case c : {Case{0, 6, false}, Case{0, 3, false}, Case{1, 0, false}, Case{1, 2, false},
                   Case{1, 3, true}, Case{1, 6, true}}) {
        CounterInfo& counter = PlayerData::counterInfo();
        counter.locationSceneLv = c.scene;
        counter.guideStep = c.step;
        MainDialog* main = DialogManager::GetDialog<MainDialog>();
        // Opened only when no dialog exists yet, so a later round can reuse the open one.
        // OnDeliverScene() must therefore work the button out again from the current records, in
        // both directions.
        if (!main) main = open();
        main->OnDeliverScene();
        EXPECT_EQ(main->btnBack->gameObject()->activeSelf(), c.shown)
            << "scene " << c.scene << " step " << c.step;
    }
}

TEST_F(MainDialogTest, TheBackButtonAsksForThePortalAndMovesTheTutorialOnlyAtStepTwo) {
    CounterInfo& counter = PlayerData::counterInfo();
    counter.locationSceneLv = 1;
    counter.guideStep = 6;
    MainDialog* main = open();
    int moves = 0;
    // The listener counts into a local variable, so it must not run once the test body has ended;
    // the fixture's TearDown removes it with the other listeners.
    BaseFramework::EventManager::AddEvent(EventID::GUIDE_MOVE,
                                          BaseFramework::EventListener<>(this, 1, [&moves] { ++moves; }));
    tap(main->btnBack.get());
    EXPECT_EQ(portals, 1);
    EXPECT_EQ(moves, 0);

    counter.guideStep = 2;
    // In a level at step 2 the button is not shown by the screen's own rule, so it is switched on
    // by hand to make it tappable.
    main->btnBack->gameObject()->setActive(true);
    seconds(0.2);
    tap(main->btnBack.get());
    EXPECT_EQ(portals, 2);
    EXPECT_EQ(moves, 1);
}

TEST_F(MainDialogTest, GoldIsShownInUnitsAndFollowsTheWallet) {
    MainDialog* main = open();
    // 1200 is large enough for the unit format to differ from the plain digits, which the second
    // check confirms; without it, an unformatted text could pass.
    PlayerData::userInfo().AddGold(BigInt(1200));
    EXPECT_EQ(main->txtGold->text(), BigInt(1200).ToUnitFormat());
    EXPECT_NE(main->txtGold->text(), "1200");
}

TEST_F(MainDialogTest, TheBagButtonShowsAndHidesTheSlots) {
    MainDialog* main = open();
    tap(main->btnBag.get());
    EXPECT_FALSE(main->detailPanel->gameObject()->activeSelf());
    seconds(0.2);
    tap(main->btnBag.get());
    EXPECT_TRUE(main->detailPanel->gameObject()->activeSelf());
}

}  // namespace
