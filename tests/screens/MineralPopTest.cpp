// [screens][main][effects] A mineral kind collected for the first time pops a small effect over
// its new slot, which goes back to its pool once its frames have played.

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "framework/monopool/MonoPool.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/Effect_P_MineralPop.h"
#include "screens/MainDialog.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::MonoPool;
using BaseFramework::UI::DialogManager;

class MineralPopTest : public bftest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        MonoPool<Effect_P_MineralPop>::instance().Clear();
    }
    void TearDown() override {
        MonoPool<Effect_P_MineralPop>::instance().Clear();
        ScreensTest::TearDown();
    }
    static std::vector<Effect_P_MineralPop*> pops() {
        if (!MonoPool<Effect_P_MineralPop>::instance().IsInited()) return {};
        return BaseFramework::PoolHelper::GetShowingItems<Effect_P_MineralPop>();
    }
};

TEST_F(MineralPopTest, OnlyANewKindPopsOverItsSlotAndThePopGoesBack) {
    MainDialog* main = DialogManager::Open<MainDialog>(0);
    ASSERT_NE(main, nullptr);
    step(1);
    PlayerData::userInfo().AddMineral(3, 1);
    std::vector<Effect_P_MineralPop*> shown = pops();
    ASSERT_EQ(shown.size(), 1u);
    engine::Ref<Effect_P_MineralPop> pop(shown[0]);
    engine::Transform* slot = main->detailItemDic.at(3).itemRoot.get();
    EXPECT_EQ(pop->transform()->parent(), slot);
    EXPECT_TRUE(pop->gameObject()->activeInHierarchy());
    EXPECT_EQ(pop->transform()->siblingIndex(), static_cast<int>(slot->childCount()) - 1);

    PlayerData::userInfo().AddMineral(3, 2);  // the same kind again: no second pop
    EXPECT_EQ(pops().size(), 1u);
    seconds(0.6);  // six frames at 15 a second
    EXPECT_TRUE(pop->isRecycled());
    EXPECT_NE(pop->transform()->parent(), slot);
    EXPECT_TRUE(pops().empty());
}

}  // namespace
