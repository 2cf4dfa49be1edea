/*
 * Checks that a pooled interface item finds the RectTransform of its own object, and gives null
 * when the object has a plain transform. Templates are built in code under an inactive holder,
 * registered with InitPool and copied by Pop. The pool is emptied around the tests because it
 * outlives them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/monopool/MonoRecycleItem2D.h"
#include "tests/support/EngineFixture.h"

using namespace BaseFramework;

class PoolLabel : public MonoRecycleItem2D<PoolLabel> {};

namespace {

class MonoRecycleItem2DTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        MonoPool<PoolLabel>::instance().Clear();
    }
    void TearDown() override {
        MonoPool<PoolLabel>::instance().Clear();
        EngineTest::TearDown();
    }
    // An inactive holder keeps the original asleep, as the resources keep their templates.
    static engine::SceneObject* makeTemplate(const char* name, bool withRect) {
        engine::SceneObject* holder = engine::SceneObject::create("Templates");
        holder->setActive(false);
        engine::SceneObject* original = engine::SceneObject::create(name, holder->transform());
        // Without the swap the object keeps the plain transform it was created with, which is the
        // case the second test needs.
        if (withRect) original->replaceTransform<engine::ui::RectTransform>();
        original->addComponent<PoolLabel>();
        return original;
    }
};

TEST_F(MonoRecycleItem2DTest, ACopyFindsItsOwnRectangleAndKeepsIt) {
    engine::SceneObject* original = makeTemplate("TextHUD", true);
    PoolHelper::InitPool<PoolLabel>(original);
    ASSERT_NE(original->getComponent<PoolLabel>()->rectTransform(),
              nullptr);  // looked up on the original first
    PoolLabel* label = PoolHelper::Pop<PoolLabel>("TextHUD");
    ASSERT_NE(label, nullptr);
    engine::ui::RectTransform* rect = label->rectTransform();
    ASSERT_NE(rect, nullptr);
    // Since the original was asked first, a remembered rectangle carried over into the copy would
    // point at the template; comparing with the copy's own object rules that out.
    EXPECT_EQ(rect, engine::ui::RectTransform::of(label->gameObject()));
    EXPECT_EQ(label->rectTransform(), rect);
    label->ReturnToPool();
    EXPECT_TRUE(label->isRecycled());
    // Three frames let the freeze time pass, so the same label comes back.
    frames(3);
    EXPECT_EQ(PoolHelper::Pop<PoolLabel>("TextHUD"), label);
}

TEST_F(MonoRecycleItem2DTest, AnObjectWithAPlainTransformHasNoRectangle) {
    PoolHelper::InitPool<PoolLabel>(makeTemplate("Plain", false));
    // The missing rectangle does not stop Pop; the item is usable and just has no rectangle to
    // offer.
    PoolLabel* label = PoolHelper::Pop<PoolLabel>("Plain");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rectTransform(), nullptr);
}

}  // namespace
