// [world][hud] The floating texts over the character: crediting, the flood caps, the collect
// indicator's flight to the sales center and the gold it shows.

#include <gtest/gtest.h>

#include "engine/template/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/monopool/MonoPool.h"
#include "tests/world/WorldFixture.h"
#include "world/BattleModule.h"
#include "world/CollectHUD.h"
#include "world/MineralIcons.h"
#include "world/PlayerTextHud.h"
#include "world/TextHUD.h"

namespace {

// Runs a real PlayerTextHud, instantiated from its template over a character at (2, 0, 1), and
// watches what it shows. A test calls one of the hud's Show methods, lets game time pass, then
// reads the outcome from the hud's children, since texts and collect icons hang directly under its
// transform, and from the mineral counts in UserInfo. The pools of both kinds and the battle
// module's target point are shared state, so SetUp empties them before the hud is made.
class FloatingTextTest : public bftest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        BaseFramework::MonoPool<TextHUD>::instance().Clear();
        BaseFramework::MonoPool<CollectHUD>::instance().Clear();
        GameLogic::Battle::BattleModule::instance()->targetPoint.reset();
        makePlayer({2, 0, 1});
        engine::SceneObject* o = engine::Templates::instantiate("Character/PlayerTextHud", env->transform());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null hud.
        ASSERT_NE(o, nullptr);
        o->transform()->setLocalScale(glm::vec3(0.01f));
        hud = o->getComponent<PlayerTextHud>();
        step();
        ASSERT_EQ(PlayerTextHud::Instance.get(), hud);
    }
    void TearDown() override {
        BaseFramework::MonoPool<TextHUD>::instance().Clear();
        BaseFramework::MonoPool<CollectHUD>::instance().Clear();
        WorldTest::TearDown();
    }
    int minerals(int kind) { return UserInfo::instance().MineralCount(kind); }
    // Texts in child order. A child without a TextHUD, such as a flying collect icon, is skipped,
    // so the list can be shorter than childCount().
    std::vector<std::string> shownTexts() {
        std::vector<std::string> out;
        for (engine::Transform* t : hud->transform()->children())
            if (auto* text = t->gameObject()->getComponent<TextHUD>(); text && text->txt)
                out.push_back(text->txt->text());
        return out;
    }
    PlayerTextHud* hud = nullptr;
};

TEST_F(FloatingTextTest, EachPieceCreditsOneAndShowsPlusOneUntilThirtyOneAreUp) {
    hud->ShowTextHud(1, 1);
    EXPECT_EQ(minerals(1), 1);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"+1"});
    // One piece before the loop and 30 in it make 31, the last count that is still credited.
    for (int i = 0; i < 30; ++i) hud->ShowTextHud(1, 1);
    EXPECT_EQ(hud->transform()->childCount(), 31u);
    EXPECT_EQ(minerals(1), 31);
    // With 31 on screen, a piece credits nothing and shows nothing.
    hud->ShowTextHud(1, 1);
    EXPECT_EQ(minerals(1), 31);
    EXPECT_EQ(hud->transform()->childCount(), 31u);
    // Gold texts have room up to 36; the caller has credited the gold anyway.
    for (int i = 0; i < 10; ++i) hud->ShowGoldHud(BigInt(1000));
    // Ten calls meet five free places: 31 + 5 = 36, and the other five calls add no child.
    EXPECT_EQ(hud->transform()->childCount(), 36u);

    // A text lives two seconds, then its place is free again.
    seconds(2.2);
    EXPECT_EQ(hud->transform()->childCount(), 0u);
    // The second argument is the amount: one call for 3 pieces credits 3 and shows a single text.
    hud->ShowTextHud(2, 3);
    EXPECT_EQ(minerals(2), 3);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"+3"});
}

TEST_F(FloatingTextTest, TextRisesAndFadesOut) {
    hud->ShowGoldHud(BigInt(1000));
    ASSERT_EQ(hud->transform()->childCount(), 1u);
    auto* text = hud->transform()->child(0)->gameObject()->getComponent<TextHUD>();
    EXPECT_EQ(text->txt->text(), "+" + BigInt(1000).ToUnitFormat());
    float startY = text->rectTransform()->anchoredPosition().y;
    seconds(1.0);
    EXPECT_GT(text->rectTransform()->anchoredPosition().y, startY + 50);
    EXPECT_FLOAT_EQ(text->canvasGroup->alpha(), 1.0f) << "still opaque before 1.6 s";
    seconds(0.8);
    // Now 1.0 + 0.8 = 1.8 s into the two-second life, halfway through the stretch after 1.6 s.
    EXPECT_LT(text->canvasGroup->alpha(), 0.6f);
}

TEST_F(FloatingTextTest, CollectIconFliesToTheSalesCenterEnteredLastAndShowsItsPrice) {
    auto* first = engine::SceneObject::create("SalesA", env->transform());
    first->transform()->setPosition({-6, 0, 4});
    auto* last = engine::SceneObject::create("SalesB", env->transform());
    last->transform()->setPosition({8, 0, 6});
    auto* battle = GameLogic::Battle::BattleModule::instance();
    battle->targetPoint = first->transform();
    // Overwrites the first target, so the icon must end near (8, 1, 6) and not near (-6, 1, 4).
    battle->targetPoint = last->transform();
    hud->ShowCollectHud(1);
    ASSERT_EQ(hud->transform()->childCount(), 1u);
    auto* collect = hud->transform()->child(0)->gameObject()->getComponent<CollectHUD>();
    ASSERT_NE(collect, nullptr);
    // The icon starts one unit above the character's feet at (2, 0, 1).
    EXPECT_NEAR(glm::distance(collect->transform()->position(), glm::vec3(2, 1, 1)), 0.0f, 1e-3f);
    seconds(0.5);
    EXPECT_LT(glm::distance(collect->transform()->position(), glm::vec3(2, 1, 1)), 0.61f) << "the spring out";
    seconds(0.45);
    // At 0.95 s it is within half a unit of the target, also raised by one unit.
    EXPECT_NEAR(glm::distance(collect->transform()->position(), glm::vec3(8, 1, 6)), 0.0f, 0.5f);
    seconds(0.2);
    EXPECT_TRUE(collect->isRecycled());
    // The recycled icon has given way to exactly one text, the price.
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"+" + MineralIcons::Price(1).ToUnitFormat()});
}

}  // namespace
