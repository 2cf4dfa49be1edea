// [engine][physics] the layer collision table: ignored layer pairs pass through each other

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/LayerCollision.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Switches collision off between pairs of layers and checks that falling crates, flying bodies,
// movers and triggers heed it while queries do not. The table is global state shared by the tests,
// so the fixture resets it after each one. Most tests change the table, place bodies, run some
// steps and look at positions: a crate dropped from y = 1 either rests near y = 0.25 or ends below
// the floor. Some change the table or a layer after a crate has come to rest, to see that it is
// not left hanging on an old contact.
constexpr int kPiece = 10;
constexpr int kOther = 11;

class LayerCollisionTest : public physicstest::PhysicsTest {
  protected:
    // The table outlives the engine: every test leaves it as it found it.
    void TearDown() override {
        // GoogleTest calls this even when an ASSERT ended the test early, so a failure does not
        // leak ignored pairs into the next test.
        LayerCollision::reset();
        PhysicsTest::TearDown();
    }

    // A floor whose top is at y = 0.
    SceneObject* floor(int layer) { return box("floor", {0, -0.5f, 0}, {10, 1, 10}, layer); }
    // The edge is 0.5, so the crate rests with its centre at 0.25. The body is returned because
    // the tests steer it and read its position through it.
    Rigidbody* crate(glm::vec3 pos, int layer) {
        auto* o = box("crate", pos, glm::vec3(0.5f), layer);
        return o->addComponent<Rigidbody>();
    }
    // Resting on the floor: the centre a half size above it.
    static bool resting(Rigidbody* rb) { return std::abs(rb->transform()->position().y - 0.25f) < 0.05f; }
};

// The table change is kept as a function and run inside the test. Made while the cases are being
// listed, it would be wiped by the first reset.
struct PairCase {
    const char* label;
    int crateLayer, floorLayer;
    std::function<void()> setup;
    bool passes;
};

class IgnoredPairs : public LayerCollisionTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(IgnoredPairs, DecideWhetherACrateLandsOrFallsThrough) {
    const PairCase& c = GetParam();
    c.setup();
    floor(c.floorLayer);
    auto* rb = crate({0, 1, 0}, c.crateLayer);
    // Must be long enough for both outcomes: settling on the floor, or falling two units to below
    // y = -1, which is the floor's underside.
    steps(50);
    if (c.passes)
        EXPECT_LT(rb->transform()->position().y, -1.0f) << c.label;
    else
        EXPECT_TRUE(resting(rb)) << c.label << " at " << rb->transform()->position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IgnoredPairs,
    ::testing::Values(PairCase{"NothingIgnored", kPiece, kPiece, [] {}, false},
                      PairCase{"LayerIgnoresItself", kPiece, kPiece,
                               [] { Physics::ignoreLayerCollision(kPiece, kPiece); }, true},
                      PairCase{"SelfIgnoreLeavesOtherLayers", kPiece, kOther,
                               [] { Physics::ignoreLayerCollision(kPiece, kPiece); }, false},
                      PairCase{"PairIgnoredInEitherOrder", kOther, kPiece,
                               [] { Physics::ignoreLayerCollision(kPiece, kOther); }, true},
                      PairCase{"IgnoreTakenBack", kPiece, kOther,
                               [] {
                                   // Ignored as (10, 11) and taken back as (11, 10). Both orders
                                   // must name the same entry, or the crate would still fall.
                                   Physics::ignoreLayerCollision(kPiece, kOther);
                                   Physics::ignoreLayerCollision(kOther, kPiece, false);
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LayerCollisionTest, BodiesOnAnIgnoredLayerFlyThroughEachOther) {
    Physics::ignoreLayerCollision(kPiece, kPiece);
    auto* left = crate({-1, 0, 0}, kPiece);
    auto* right = crate({1, 0, 0}, kPiece);
    // The second pair runs three units away in z, so it cannot disturb the first.
    auto* blocked = crate({-1, 0, 3}, kPiece);
    // This is a free body too and gets pushed along, so the check compares the two positions
    // instead of expecting a fixed stopping place.
    auto* wall = crate({1, 0, 3}, kOther);
    for (Rigidbody* rb : {left, right, blocked, wall}) rb->setUseGravity(false);
    left->setVelocity({2, 0, 0});
    right->setVelocity({-2, 0, 0});
    blocked->setVelocity({2, 0, 0});
    steps(50);
    EXPECT_GT(left->transform()->position().x, 0.5f);
    EXPECT_LT(right->transform()->position().x, -0.5f);
    // An unchanged speed shows there was no contact at all, not merely a push that was overcome.
    EXPECT_NEAR(left->velocity().x, 2.0f, 1e-4f);
    // A piece against another layer still hits it.
    EXPECT_LT(blocked->transform()->position().x, wall->transform()->position().x);
}

TEST_F(LayerCollisionTest, IgnoringTakesHoldForBodiesAlreadyAtRest) {
    floor(kOther);
    auto* rb = crate({0, 1, 0}, kPiece);
    steps(100);  // landed and asleep
    ASSERT_TRUE(resting(rb));
    // The crate is asleep on an existing contact. The change has to wake it and drop that contact,
    // or it would stay at 0.25 with nothing holding it.
    Physics::ignoreLayerCollision(kPiece, kOther);
    steps(50);
    EXPECT_LT(rb->transform()->position().y, -1.0f);
}

TEST_F(LayerCollisionTest, ALayerChangedAtRunTimeIsUsedFromTheNextStep) {
    Physics::ignoreLayerCollision(kPiece, kOther);
    auto* ground = floor(kOther);
    auto* rb = crate({0, 1, 0}, 0);
    steps(100);
    ASSERT_TRUE(resting(rb));
    // Turns the allowed pair (0, 11) into the ignored pair (10, 11) without touching the table.
    rb->gameObject()->setLayer(kPiece);
    steps(50);
    EXPECT_LT(rb->transform()->position().y, -1.0f);

    // And the other way: a floor moved onto a layer the crate touches catches the next one.
    ground->setLayer(0);
    // The new pair is (10, 0), which was never ignored, so this crate lands although its layer
    // still ignores the floor's former one.
    auto* next = crate({0, 1, 0}, kPiece);
    steps(50);
    EXPECT_TRUE(resting(next)) << next->transform()->position().y;
}

TEST_F(LayerCollisionTest, QueriesStillSelectByTheirOwnMask) {
    Physics::ignoreLayerCollision(kPiece, kPiece);
    box("piece", {0, 0, 0}, glm::vec3(1.0f), kPiece);
    box("other", {3, 0, 0}, glm::vec3(1.0f), kOther);
    // Layer 10 ignores even itself here, yet a query asking for it finds the piece: the mask alone
    // decides.
    EXPECT_EQ(physicstest::names(Physics::overlapSphere({0, 0, 0}, 0.5f, LayerMask::ofLayer(kPiece))),
              std::vector<std::string>{"piece"});
    auto hit = Physics::raycast(Ray{{-5, 0, 0}, {1, 0, 0}}, 20.0f, LayerMask::ofLayer(kPiece));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name(), "piece");
}

TEST_F(LayerCollisionTest, MoversAndTriggersFollowTheTable) {
    Physics::ignoreLayerCollision(0, kPiece);
    box("wall", {1.5f, 1, 0}, {1, 2, 20}, kPiece);
    auto* cc = mover({0, 0, 0});
    // Asks for 3 units in total. The wall fills x from 1 to 2, so ending beyond 2.5 means the
    // mover went right through.
    for (int i = 0; i < 30; ++i) cc->move({0.1f, 0, 0});
    EXPECT_GT(cc->transform()->position().x, 2.5f);  // walked through the wall

    // Two zones around where the mover stands: only the one on a layer it touches sees it.
    struct Recorder : ComponentBase<Recorder> {
        std::vector<std::string> entered;
        void OnTriggerEnter(Collider* other) override { entered.push_back(other->gameObject()->name()); }
    };
    auto zone = [this](const char* name, int layer) {
        auto* z = box(name, {3, 1, 0}, {1, 2, 1}, layer);
        z->getComponent<BoxCollider>()->setTrigger(true);
        return z->addComponent<Recorder>();
    };
    auto* ignored = zone("ignored", kPiece);
    auto* seen = zone("seen", kOther);
    // Both zones are created around a mover that is already standing there; entering is noticed
    // during a step, not on creation.
    steps(3);
    // Looks for a name rather than counting entries, since the two zones overlap and may also list
    // each other.
    auto has = [](const Recorder* r, const char* name) {
        return std::find(r->entered.begin(), r->entered.end(), name) != r->entered.end();
    };
    EXPECT_FALSE(has(ignored, "Player"));
    EXPECT_TRUE(has(seen, "Player"));
}

TEST_F(LayerCollisionTest, LayersOutOfRangeAreRefused) {
    bftest::LogCapture log;
    Physics::ignoreLayerCollision(32, 0);
    Physics::ignoreLayerCollision(-1, -1);
    EXPECT_EQ(log.lines(LogChannel::Error).size(), 2u);
    // A refused layer must leave the table untouched. An index of 32 wrapped to 0, for example,
    // would show up here as layer 0 ignoring itself.
    for (int layer = 0; layer < Layers::kCount; ++layer)
        EXPECT_FALSE(Physics::getIgnoreLayerCollision(layer, 0));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(32, 0));  // such a layer touches nothing
}

}  // namespace
