// [screens][centers] The sales center prices what is on offer, pays at once, takes out exactly
// what it paid for and lets about a hundred indicators fly in bursts; the equip center offers the
// next bomb level, keeps the last row as the limit and pays with exactly the price.

#include <gtest/gtest.h>

#include "config/BombBean.h"
#include "config/MineralBean.h"
#include "data/PlayerData.h"
#include "framework/serialize/SerializeUtil.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/EquipCenterDialog.h"
#include "screens/SalesCenterDialog.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::SerializeUtil;
using BaseFramework::UI::DialogManager;

// Writes small config tables, opens the sales or the equip dialog over them, taps or calls its
// actions and compares the labels, the wallet and the bomb counters. Tables and wallet are filled
// before the dialog opens, because the sales dialog prices what it finds at that moment. The
// fixture's `collectHuds` gains one entry, the mineral's kind, for an indicator that flies, and
// `step` and `seconds` move the time on.
class CentersTest : public bftest::ScreensTest {
  protected:
    // Minerals 0 .. n-1, each selling for `price` gold.
    void minerals(int n, int price) {
        std::vector<MineralBean> rows(static_cast<size_t>(n));
        // The row is filled by position, so the values must follow the member order of
        // MineralBean. The price goes in as text.
        for (int i = 0; i < n; ++i) rows[static_cast<size_t>(i)] = {{}, i, i + 1, std::to_string(price)};
        setTable("MineralBean", SerializeUtil::SerializeToBinary(rows));
    }
    // Bomb rows 0 .. n-1: row i hits for 10 (i + 1) and costs 100 i.
    void bombs(int n) {
        std::vector<BombBean> rows(static_cast<size_t>(n));
        // Row 3, for example, hits for 40 and costs 300, both stored as text. Row 0 costs nothing.
        for (int i = 0; i < n; ++i)
            rows[static_cast<size_t>(i)] = {{}, i, std::to_string(10 * (i + 1)), std::to_string(100 * i)};
        setTable("BombBean", SerializeUtil::SerializeToBinary(rows));
    }
    SalesCenterDialog* openSales() {
        auto* sales = DialogManager::Open<SalesCenterDialog>(0);
        EXPECT_NE(sales, nullptr);
        // One frame passes before the caller reads labels or taps.
        step(1);
        return sales;
    }
    EquipCenterDialog* openEquip() {
        auto* equip = DialogManager::Open<EquipCenterDialog>(0);
        EXPECT_NE(equip, nullptr);
        step(1);
        return equip;
    }
    // A grey button is recognised by its image no longer being a raycast target, so touches do not
    // land on it.
    static bool takesTouches(engine::ui::Button* button) {
        return button->gameObject()->getComponent<engine::ui::Image>()->raycastTarget();
    }
    // A reference to the live wallet, so a test can change it while a dialog is open.
    UserInfo& wallet() { return PlayerData::userInfo(); }
};

TEST_F(CentersTest, ThirtyMineralsAtFiveSellForOneHundredFiftyWithTwoBurstsOfIndicators) {
    minerals(4, 5);
    wallet().AddMineral(1, 30);
    SalesCenterDialog* sales = openSales();
    // 30 minerals at 5 gold make 150, and the second button offers twice that.
    EXPECT_EQ(sales->txtGold->text(), "150");
    EXPECT_EQ(sales->txtMoreGold->text(), "300");
    EXPECT_EQ(sales->txtTitle->text(), "LV1");

    tap(sales->btnOk.get());
    // Gold and minerals change with the tap itself. The indicators that follow are only for show
    // and must not be waited for.
    EXPECT_EQ(wallet().Gold, BigInt(150));
    EXPECT_EQ(wallet().MineralCount(1), 0);
    EXPECT_TRUE(collectHuds.empty());
    seconds(0.3);
    EXPECT_TRUE(collectHuds.empty());
    seconds(0.15);  // 0.4 s after the tap: the first burst
    EXPECT_EQ(collectHuds.size(), 20u);
    seconds(0.15);  // and 0.1 s later the rest
    EXPECT_EQ(collectHuds.size(), 30u);
    EXPECT_EQ(std::count(collectHuds.begin(), collectHuds.end(), 1), 30);
    EXPECT_FALSE(DialogManager::IsDialogShowing<SalesCenterDialog>());
}

TEST_F(CentersTest, TheSecondButtonPaysDouble) {
    minerals(4, 5);
    wallet().AddMineral(1, 30);
    SalesCenterDialog* sales = openSales();
    tap(sales->btnAD.get());
    EXPECT_EQ(wallet().Gold, BigInt(300));
}

TEST_F(CentersTest, AThousandMineralsShowAHundredIndicators) {
    minerals(4, 1);
    wallet().AddMineral(2, 1000);
    SalesCenterDialog* sales = openSales();
    tap(sales->btnOk.get());
    // Thirty indicators came as 20 at 0.4 s and the rest 0.1 s later. At that pace a hundred are
    // out well within two seconds.
    seconds(2.0);
    EXPECT_EQ(collectHuds.size(), 100u);
    EXPECT_EQ(wallet().Gold, BigInt(1000));
}

TEST_F(CentersTest, AKindTooSmallForAnIndicatorIsStillSoldInFull) {
    minerals(4, 1);
    // In whole numbers kind 1 gets 1000 * 100 / 1001 = 99 indicators and kind 2 gets 100 / 1001 =
    // 0. Kind 2 must still be paid for, taken out and shown by one indicator, so payment cannot be
    // derived from the indicator shares.
    wallet().AddMineral(1, 1000);
    wallet().AddMineral(2, 1);  // 100 / 1001 of one mineral: no share of its own
    SalesCenterDialog* sales = openSales();
    tap(sales->btnOk.get());
    seconds(2.0);
    EXPECT_EQ(wallet().Gold, BigInt(1001));
    EXPECT_EQ(wallet().MineralCount(1), 0);
    EXPECT_EQ(wallet().MineralCount(2), 0);
    EXPECT_EQ(wallet().totalMineralNum, 0);
    EXPECT_EQ(std::count(collectHuds.begin(), collectHuds.end(), 2), 1);
}

TEST_F(CentersTest, AKindNoLongerListedIsNeitherPaidNorTaken) {
    minerals(12, 1);
    for (int kind = 1; kind <= 11; ++kind) wallet().AddMineral(kind, 1);
    // Guards the premise: with eleven kinds held, the list has dropped kind 1. If it were still
    // listed, the checks below would prove nothing.
    ASSERT_EQ(std::count(wallet().LimitMineralEnums().begin(), wallet().LimitMineralEnums().end(), 1), 0);
    SalesCenterDialog* sales = openSales();
    EXPECT_EQ(sales->totalNum, 10);
    tap(sales->btnOk.get());
    seconds(1.0);
    EXPECT_EQ(wallet().Gold, BigInt(10));
    // The one mineral left behind is the unlisted one, and the running total must agree with it.
    EXPECT_EQ(wallet().MineralCount(1), 1);
    EXPECT_EQ(wallet().totalMineralNum, 1);
    EXPECT_EQ(std::count(collectHuds.begin(), collectHuds.end(), 1), 0);
}

TEST_F(CentersTest, MineralsCollectedWhileTheDialogIsOpenStayInTheWallet) {
    minerals(4, 5);
    wallet().AddMineral(1, 30);
    SalesCenterDialog* sales = openSales();
    // Added after the dialog has counted 30. The sale pays 30 * 5 = 150 and takes 30 of the 34,
    // leaving 4.
    wallet().AddMineral(1, 4);
    tap(sales->btnOk.get());
    seconds(1.0);
    EXPECT_EQ(wallet().Gold, BigInt(150));
    EXPECT_EQ(wallet().MineralCount(1), 4);
}

TEST_F(CentersTest, WithNothingOnOfferTheSaleButtonsAreGreyAndDoNothing) {
    minerals(4, 5);
    SalesCenterDialog* sales = openSales();
    EXPECT_EQ(sales->totalNum, 0);
    EXPECT_EQ(sales->txtGold->text(), "0");
    EXPECT_FALSE(takesTouches(sales->btnOk.get()));
    EXPECT_FALSE(takesTouches(sales->btnAD.get()));
    tap(sales->btnOk.get());
    // Bypasses the button, so Sell itself has to refuse an empty offer.
    sales->Sell(1);  // even a call from code
    seconds(1.0);
    EXPECT_EQ(wallet().Gold, BigInt(0));
    EXPECT_TRUE(collectHuds.empty());
    EXPECT_TRUE(DialogManager::IsDialogShowing<SalesCenterDialog>());
    // An empty offer has a total of 0, so the plan must come out empty without dividing by it.
    EXPECT_TRUE(SalesCenterDialog::PlanIndicators({}, 0).empty());
}

TEST_F(CentersTest, BombRowsZeroToFourOfferTheNextRowAndStopAtThree) {
    bombs(5);
    struct Case {
        int atkLv;
        const char* lv;
        const char* atk;
        const char* price;
        bool buttons;
    };
    // The offer comes from row atkLv + 1: level 0 shows row 1 with 20 and 100, level 2 shows row 3
    // with 40 and 300. Level 3 is already the limit although row 4 exists.
    for (Case c : {Case{0, "Bomb Lv.1", "20", "100", true}, Case{2, "Bomb Lv.3", "40", "300", true},
                   Case{3, "MAX", "MAX", "MAX", false}, Case{4, "MAX", "MAX", "MAX", false}}) {
        PlayerData::counterInfo().atkLv = c.atkLv;
        // Clears the dialog of the previous case, so the next one opens afresh and reads the new
        // level.
        DialogManager::Reset();
        EquipCenterDialog* equip = openEquip();
        EXPECT_EQ(equip->txtTitle->text(), "LV." + std::to_string(c.atkLv + 1));
        EXPECT_EQ(equip->txtLv->text(), c.lv) << "at level " << c.atkLv;
        EXPECT_EQ(equip->txtAtk->text(), c.atk) << "at level " << c.atkLv;
        EXPECT_EQ(equip->txtGold->text(), c.price) << "at level " << c.atkLv;
        EXPECT_EQ(equip->btnOk->gameObject()->activeSelf(), c.buttons);
        EXPECT_EQ(equip->btnAD->gameObject()->activeSelf(), c.buttons);
    }
}

TEST_F(CentersTest, BuyingWithExactlyThePriceLeavesNoGoldAndGreysTheNextLevel) {
    bombs(5);
    // Exactly the price of row 1, the edge at which the purchase must still go through.
    wallet().AddGold(BigInt(100));
    EquipCenterDialog* equip = openEquip();
    EXPECT_TRUE(takesTouches(equip->btnOk.get()));
    tap(equip->btnOk.get());
    EXPECT_EQ(wallet().Gold, BigInt(0));
    EXPECT_EQ(PlayerData::counterInfo().atkLv, 1);
    EXPECT_EQ(PlayerData::counterInfo().atk, BigInt(20));
    EXPECT_EQ(equip->txtLv->text(), "Bomb Lv.2");
    // The next level costs 200 and the wallet is empty, so the button turns grey without the
    // dialog being reopened.
    EXPECT_FALSE(takesTouches(equip->btnOk.get()));
    // and a tap on the grey button buys nothing
    seconds(0.2);
    // Called directly, Buy must check the gold on its own and leave the level at 1.
    equip->Buy();
    EXPECT_EQ(PlayerData::counterInfo().atkLv, 1);
}

TEST_F(CentersTest, TheFreeUpgradeNeedsNoGoldButStopsAtTheLimit) {
    bombs(5);
    EquipCenterDialog* equip = openEquip();
    // Three calls raise the level from 0 to 3 and the other three must change nothing. The damage
    // ends at row 3's 40.
    for (int i = 0; i < 6; ++i) equip->Upgrade();
    EXPECT_EQ(PlayerData::counterInfo().atkLv, 3);
    EXPECT_EQ(PlayerData::counterInfo().atk, BigInt(40));
    EXPECT_EQ(equip->txtLv->text(), "MAX");
}

}  // namespace
