/*
 * Checks how pooled visual effects are found, shown and given back, along with two geometry
 * helpers. A name is matched against folder rules to find the template, a pool kept under that
 * name supplies a copy, and the copy returns to the pool root when its time is up, its animation
 * ends or it is hidden. The timed returns depend on the timer pass that the base fixture runs each
 * frame. Pools and the extra path list are shared by the whole process, so the fixture empties
 * them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiObject.h"
#include "framework/effect/EffectErrors.h"
#include "framework/effect/ExpressionEffect.h"
#include "framework/effect/ExpressionModule.h"
#include "framework/effect/ExpressionUtils.h"
#include "framework/effect/SequenceFrameAnim.h"
#include "framework/monopool/MonoPool.h"
#include "framework/monopool/MonoPoolRoot.h"
#include "tests/framework/effect/EffectFixture.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

// In the global namespace, as the game's effects are, so the type name is the class name.
class Effect_BD_Pop : public ExpressionEffect<Effect_BD_Pop> {};

namespace {

class ExpressionEffectTest : public bftest::EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        // SetUp runs for each test but the component type has to be defined just once per process,
        // so a static initialiser does it.
        static const bool registered = [] {
            engine::ComponentRegistry::define<Effect_BD_Pop>("Effect_BD_Pop")
                .field("showTime", &Effect_BD_Pop::showTime);
            return true;
        }();
        (void)registered;
        MonoPool<Effect_BD_Pop>::instance().Clear();
        MonoPool<SequenceFrameAnim>::instance().Clear();
        ExpressionModule::otherPrefabPathDic.clear();
        // Created after the base setup, because each test starts with a fresh engine and an object
        // from before would be gone.
        slot = engine::ui::createUiObject("Slot")->transform();
    }
    void TearDown() override {
        // Pools are cleared ahead of the base teardown, while the objects they hold still exist.
        MonoPool<Effect_BD_Pop>::instance().Clear();
        MonoPool<SequenceFrameAnim>::instance().Clear();
        ExpressionModule::otherPrefabPathDic.clear();
        EffectTest::TearDown();
    }
    // Rounds to the nearest frame instead of cutting off, as a quotient such as 0.1 / kFrame can
    // land just below a whole number and lose a frame.
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / bftest::kFrame))); }
    // Checks the object's own active flag: it must be switched off itself, not merely hidden by an
    // inactive parent.
    static bool parked(const engine::Component* effect) {
        return effect->transform()->parent() == MonoPoolRoot::instance()->transform() &&
               !effect->gameObject()->activeSelf();
    }

    engine::Transform* slot = nullptr;
};

TEST_F(ExpressionEffectTest, TheFirstMatchingRuleOfTheClassNamePicksTheFolder) {
    ExpressionModule::otherPrefabPathDic["Glow"] = "PoolPrototype/Expression/Other";
    ExpressionModule::otherPrefabPathDic["Effect_MR_Listed"] = "PoolPrototype/Expression/Other";
    struct Case {
        const char* name;
        const char* folder;
    };
    // Two cases fix how rules match. "Game.Effect_P_Mark" shows that the marker may sit inside the
    // name, and "Effect_P_Effect_IV_Both" that the order of the rules decides, not which marker
    // comes first in the name.
    for (Case c : {
             Case{"Effect_IV_Burst", ExpressionModule::INSTANT_VIRUS_PATH},
             Case{"Effect_ID_Roll", ExpressionModule::INSTANT_DICE_PATH},
             Case{"Game.Effect_P_Mark", ExpressionModule::PLACE_PATH},
             Case{"Effect_BV_Slow", ExpressionModule::BUFF_VIRUS_PATH},
             Case{"Effect_BD_Shield", "PoolPrototype/Expression/BuffEffect/Dice"},
             Case{"Effect_BS_Roar", ExpressionModule::BOSS_PATH},
             Case{"Effect_MR_Listed", ExpressionModule::MORPH_PATH},  // a prefix beats the list
             Case{"Effect_P_Effect_IV_Both", ExpressionModule::INSTANT_VIRUS_PATH},
             Case{"Glow", "PoolPrototype/Expression/Other"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpressionModule::GetPrefabPath(c.name), c.folder);
    }
    // Matching respects case, and listed names must match whole: "GlowMore" does not pick up the
    // entry for "Glow".
    for (const char* name : {"Sparkle", "effect_bd_lower", "GlowMore"}) {
        SCOPED_TRACE(name);
        try {
            ExpressionModule::GetPrefabPath(name);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      "[ExpressionManager] [" + std::string(name) + "] no path be specified");
        }
    }
}

TEST_F(ExpressionEffectTest, AnEffectReturnsShowTimeSecondsAfterEachAppearance) {
    ExpressionModule::PrepareEffect<Effect_BD_Pop>(1);
    ASSERT_TRUE(MonoPool<Effect_BD_Pop>::instance().IsInited("Effect_BD_Pop"));
    EXPECT_EQ(MonoPool<Effect_BD_Pop>::instance().Find("Effect_BD_Pop")->CachedCount(), 1u);
    run(0.1);  // past the prepared copy's rest

    // The second round uses a recycled effect, so its time must start afresh and not carry over
    // from the first.
    for (int appearance = 0; appearance < 2; ++appearance) {
        SCOPED_TRACE(appearance);
        Effect_BD_Pop* pop = ExpressionModule::PopEffect<Effect_BD_Pop>();
        ASSERT_NE(pop, nullptr);
        pop->ShowInLocalPos(slot, {0, 40, 0});
        EXPECT_EQ(pop->transform()->parent(), slot);
        EXPECT_EQ(pop->transform()->localPosition(), glm::vec3(0, 40, 0));
        // The checks at 1.9 s and 2.1 s bracket the 2 s show time with some room for the frame
        // step.
        run(1.9);
        EXPECT_FALSE(pop->isRecycled());
        run(0.2);
        EXPECT_TRUE(pop->isRecycled());
        EXPECT_TRUE(parked(pop));
        run(0.1);
    }
}

TEST_F(ExpressionEffectTest, HidingAnEffectReturnsItAtTheNextTimerPassAndDropsItsTimedReturn) {
    Effect_BD_Pop* pop = ExpressionModule::PopEffect<Effect_BD_Pop>();
    pop->ShowInWorldPos(slot, {5, 6, 0});
    EXPECT_EQ(pop->transform()->position(), glm::vec3(5, 6, 0));
    run(0.5);
    ASSERT_NE(pop->ReturnTask(), nullptr);
    pop->gameObject()->setActive(false);
    // Hiding cancels the timed return at once, but the effect goes back to its pool only in the
    // next timer pass, which the single frame below brings.
    EXPECT_FALSE(pop->isRecycled());
    EXPECT_EQ(pop->ReturnTask(), nullptr);
    frames(1);
    EXPECT_TRUE(pop->isRecycled());
    EXPECT_TRUE(parked(pop));

    // Shown again before the first appearance's 2 s are up: only the new appearance counts.
    run(0.2);
    Effect_BD_Pop* again = ExpressionModule::PopEffect<Effect_BD_Pop>();
    ASSERT_EQ(again, pop);
    again->ShowInLocalPos(slot, {});
    // The first appearance began about 0.7 s before this one, so a timed return left over from it
    // would fire some 1.3 s in, inside this window.
    run(1.9);
    EXPECT_FALSE(again->isRecycled());
    run(0.2);
    EXPECT_TRUE(again->isRecycled());
}

TEST_F(ExpressionEffectTest, ASequenceFrameEffectPlaysOnceUnderItsParentAndGoesBack) {
    SequenceFrameAnim* flash = ExpressionModule::ShowSequenceFrameAnim("Flash", slot);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->gameObject()->name(), "Flash");
    EXPECT_EQ(flash->transform()->parent(), slot);
    EXPECT_TRUE(flash->gameObject()->activeInHierarchy());
    EXPECT_TRUE(MonoPool<SequenceFrameAnim>::instance().IsInited("Flash"));
    // Four frames at 12 per second last about 0.33 s, so the effect must still be out at 0.2 s and
    // back by 0.5 s.
    run(0.2);
    EXPECT_FALSE(flash->isRecycled());
    run(0.3);  // four frames at 12 per second have played
    EXPECT_TRUE(flash->isRecycled());
    EXPECT_TRUE(parked(flash));

    run(0.1);
    SequenceFrameAnim* next = ExpressionModule::ShowSequenceFrameAnim("Flash", slot);
    // The finished copy is reused for the same name, and it has to play through and return a
    // second time.
    EXPECT_EQ(next, flash);
    run(0.5);
    EXPECT_TRUE(next->isRecycled());
}

TEST_F(ExpressionEffectTest, ASequenceFrameEffectWithoutAnAnimationFailsOnFirstUse) {
    bftest::LogCapture log;
    // Showing still returns the object: the missing component is reported on the exception channel
    // and does not reach the caller. A direct Play, below, throws.
    SequenceFrameAnim* bare = ExpressionModule::ShowSequenceFrameAnim("Bare", slot);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.contains(engine::LogChannel::Exception, "Bare, component <FrameAnimation> not find"));
    EXPECT_THROW(bare->Play(), MissingComponentError);
}

TEST(ExpressionUtilsTest, PointToAngleGivesDegreesFromTheFirstPointToTheSecond) {
    struct Case {
        glm::vec2 from, to;
        float degrees;
    };
    // Angles are signed: straight down is -90, not 270. In the last case the step from (1,1) to
    // (0,0) is (-1,-1), which gives -135.
    for (Case c : {Case{{0, 0}, {1, 0}, 0}, Case{{0, 0}, {0, 1}, 90}, Case{{0, 0}, {-1, 0}, 180},
                   Case{{0, 0}, {0, -1}, -90}, Case{{2, 2}, {3, 3}, 45}, Case{{1, 1}, {0, 0}, -135}}) {
        EXPECT_NEAR(ExpressionUtils::PointToAngle(c.from, c.to), c.degrees, 1e-4f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST(ExpressionUtilsTest, SetLinePositionStretchesARectangleBetweenTwoPoints) {
    engine::Engine::reset();
    engine::SceneObject* canvas = engine::ui::createUiObject("Canvas");
    engine::SceneObject* line = engine::ui::createUiObject("Line", canvas->transform());
    auto* rect = engine::ui::RectTransform::of(line);
    rect->setSizeDelta({10, 4});
    // The points form a 3-4-5 triangle: the width becomes the distance 5, the position the
    // midpoint (1.5, 2) and the turn about z atan2(4, 3), some 53.13 degrees. The height of 4 is
    // the line's thickness and stays as it was set.
    ExpressionUtils::SetLinePosition(rect, {0, 0, 0}, {3, 4, 0});
    EXPECT_NEAR(rect->localPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(rect->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(rect->size().x, 5.0f, 1e-5f);
    EXPECT_NEAR(rect->size().y, 4.0f, 1e-5f);
    EXPECT_NEAR(rect->localEulerAngles().z, 53.1301f, 1e-3f);
    EXPECT_NEAR(rect->localEulerAngles().x, 0.0f, 1e-4f);
    engine::Engine::reset();
}

}  // namespace
