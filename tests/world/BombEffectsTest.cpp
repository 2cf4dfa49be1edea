// [world][bombs][effects] What a player sees of a blast: the sequence-frame burst over each
// explosion and the lightning bolt of a chain reaction.

#include <glm/geometric.hpp>

#include "engine/render/LineRenderer.h"
#include "framework/effect/SequenceFrameAnim.h"
#include "framework/effect/UVChainLightning.h"
#include "tests/world/LevelFixture.h"
#include "world/ChainBoltGo.h"

namespace worldtest {
namespace {

class BombEffectsTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The pools are singletons that outlive a test, so bolts and bursts left by an earlier one
        // would be counted here. TearDown empties them again before the level goes.
        BaseFramework::MonoPool<ChainBoltGo>::instance().Clear();
        BaseFramework::MonoPool<BaseFramework::SequenceFrameAnim>::instance().Clear();
    }
    void TearDown() override {
        BaseFramework::MonoPool<ChainBoltGo>::instance().Clear();
        BaseFramework::MonoPool<BaseFramework::SequenceFrameAnim>::instance().Clear();
        LevelTest::TearDown();
    }
    BombGo* Place(const glm::vec3& at) {
        BaseFramework::PoolHelper::InitPool<BombGo>(BombGo::kPoolName, BombGo::kPoolFolder);
        BombGo* bomb = BaseFramework::PoolHelper::Pop<BombGo>(BombGo::kPoolName);
        bomb->transform()->setPosition(at);
        bomb->gameObject()->setActive(true);
        // Release starts the countdown, so a bomb's times are measured from this call. The
        // position is set first, as the blast happens where the bomb stands.
        bomb->Release();
        return bomb;
    }
    static std::vector<ChainBoltGo*> Bolts() {
        // Without a chain reaction the bolt pool may never have been set up, which counts as no
        // bolts.
        if (!BaseFramework::MonoPool<ChainBoltGo>::instance().IsInited(ChainBoltGo::kPoolName)) return {};
        return BaseFramework::PoolHelper::GetShowingItems<ChainBoltGo>(ChainBoltGo::kPoolName);
    }
};

TEST_F(BombEffectsTest, AChainReactionDrawsABoltToTheSetOffBombUntilItGoesOff) {
    struct Case {
        float apart;
        size_t bolts;
    };
    for (Case c : {Case{1.2f, 1}, Case{2.0f, 0}}) {
        SCOPED_TRACE(c.apart);
        BombGo* first = Place(glm::vec3(0, 0.5f, 0));
        Run(1.0);
        BombGo* second = Place(glm::vec3(c.apart, 0.5f, 0));
        // The clock is now at 3.05 s: the first bomb's three seconds are over, while the second,
        // placed at 1.0, would go off by itself only at 4.0.
        Run(2.05);
        ASSERT_FALSE(first->isRelease);  // exploded
        std::vector<ChainBoltGo*> bolts = Bolts();
        ASSERT_EQ(bolts.size(), c.bolts);
        if (c.bolts == 1) {
            const engine::LineRenderer* line = bolts[0]->getComponent<engine::LineRenderer>();
            // 33 points make 32 segments, from the exploded bomb at index 0 to the bomb it sets
            // off at index 32.
            ASSERT_EQ(line->positionCount(), 33);
            EXPECT_EQ(line->getPosition(0), first->transform()->position());
            EXPECT_EQ(line->getPosition(32), second->transform()->position());
            // Taken before the run, because a recycled bolt can no longer be found among the
            // showing items.
            engine::Ref<ChainBoltGo> bolt(bolts[0]);
            // Ends at 3.35 s, after the chained blast but well before the second bomb's own 4.0,
            // so only the chain can have set it off.
            Run(0.3);
            EXPECT_FALSE(second->isRelease);  // set off
            EXPECT_TRUE(bolt->isRecycled());
            EXPECT_EQ(line->positionCount(), 0);
        }
        // The next case needs an empty level. Setting up again also leaves a live level for the
        // fixture's final TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(BombEffectsTest, EachExplosionPlaysTheBurstOnceAndReturnsIt) {
    Place(glm::vec3(0, 0.5f, 0));
    // Stops 0.05 s after the blast, while the burst is still playing.
    Run(3.05);
    std::vector<BaseFramework::SequenceFrameAnim*> bursts =
        BaseFramework::PoolHelper::GetShowingItems<BaseFramework::SequenceFrameAnim>("Blast");
    ASSERT_EQ(bursts.size(), 1u);
    engine::Ref<BaseFramework::SequenceFrameAnim> burst(bursts[0]);
    std::vector<ExplosionGo*> explosions =
        BaseFramework::PoolHelper::GetShowingItems<ExplosionGo>(ExplosionGo::kPoolName);
    ASSERT_EQ(explosions.size(), 1u);
    // The burst hangs under its explosion, so it shows where the bomb went off.
    EXPECT_EQ(burst->transform()->parent(), explosions[0]->transform());
    EXPECT_TRUE(burst->gameObject()->activeInHierarchy());
    Run(0.5);  // three frames at 10 a second
    EXPECT_TRUE(burst->isRecycled());
}

}  // namespace
}  // namespace worldtest
