// [engine][physics] overlap-sphere and ray queries

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::names;

namespace {

// Places colliders at hand-computed distances from a query centre or ray and checks which ones the
// sphere and ray queries report, in what order and with what hit data. New colliders, layer
// changes and collider settings must show up in the very next query. A moved or scaled transform
// shows up only after a fixed step or syncTransforms, unless auto sync is on. The later tests
// change shapes and bodies in mid-motion and check both the queries and the distance travelled.
class QueryTest : public physicstest::PhysicsTest {};

// Objects are placed by these numbers while masks are built from the names "Building" and "Bomb",
// so number and name must mean the same layer.
const int kBuilding = 8;
const int kBomb = 9;

struct ReachCase {
    // Also becomes the suffix of the generated test name, where gtest takes only letters, digits
    // and underscores: hence Gap0_9 and not 0.9.
    const char* label;
    // Negative when the centre lies inside: at -0.2 the box centre is at x = 0.3 and its near face
    // at x = -0.2.
    float gap;  // from the query centre to the collider's surface
    bool found;
};

class OverlapReach : public physicstest::PhysicsTest, public ::testing::WithParamInterface<ReachCase> {};

// Box, sphere, capsule and a scaled box, each with its surface `gap` away from the centre.
TEST_P(OverlapReach, FindsCollidersWhoseSurfaceIsWithinTheRadius) {
    const ReachCase& c = GetParam();
    box("box", {c.gap + 0.5f, 0, 0}, glm::vec3(1.0f), kBuilding);
    sphere("sphere", {0, 0, c.gap + 0.5f}, 0.5f, kBuilding);
    auto* capsule = SceneObject::create("capsule");
    capsule->setLayer(kBuilding);
    capsule->transform()->setPosition({-(c.gap + 0.3f), 0, 0});
    capsule->addComponent<CapsuleCollider>()->setRadius(0.3f);
    auto* scaled = SceneObject::create("scaled");
    scaled->setLayer(kBuilding);
    // The z scale of 2 makes the half depth 1, so at gap 0.9 the centre is at 1.9 and the near
    // face at 0.9. If the query ignored scale, that face would be at 1.4 and be missed.
    scaled->transform()->setPosition({0, 0, -(c.gap + 1.0f)});
    scaled->transform()->setLocalScale({1, 1, 2});
    scaled->addComponent<BoxCollider>();

    auto found = Physics::overlapSphere({0, 0, 0}, 1.0f, LayerMask::getMask({"Building"}));
    EXPECT_EQ(found.size(), c.found ? 4u : 0u) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Gaps, OverlapReach,
                         ::testing::Values(ReachCase{"Gap0_9", 0.9f, true}, ReachCase{"Gap1_1", 1.1f, false},
                                           ReachCase{"JustTouching", 0.999f, true},
                                           ReachCase{"CentreInside", -0.2f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(QueryTest, LayerMasksSelectByTheObjectsLayer) {
    // All three boxes reach into the query sphere, so only the mask can leave one out.
    box("building", {0.5f, 0, 0}, glm::vec3(1.0f), kBuilding);
    box("bomb", {-0.5f, 0, 0}, glm::vec3(0.2f), kBomb);
    box("default", {0, 0, 0.5f}, glm::vec3(0.2f), 0);
    struct Case {
        LayerMask mask;
        std::vector<std::string> expected;
    };
    // An empty mask finds nothing, and an unknown layer name adds nothing to a mask, so it must
    // not end up matching everything.
    const Case cases[] = {
        {LayerMask::getMask({"Building"}), {"building"}},
        {LayerMask::getMask({"Bomb"}), {"bomb"}},
        {LayerMask::getMask({"Building", "Bomb"}), {"building", "bomb"}},
        {LayerMask(0), {}},
        {LayerMask::getMask({"no such layer"}), {}},
    };
    for (const auto& c : cases) {
        auto found = names(Physics::overlapSphere({0, 0, 0}, 1.0f, c.mask));
        // Results come ordered by distance, which is not under test here, so both lists are sorted
        // by name.
        std::sort(found.begin(), found.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.mask.value;
    }
    // Moving an object to another layer changes what a mask finds at once.
    findObject("bomb")->setLayer(kBuilding);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.0f, LayerMask::getMask({"Bomb"})).size(), 0u);
}

TEST_F(QueryTest, ResultsComeNearestFirstThenOldestFirst) {
    box("far", {1.3f, 0, 0});     // surface 0.8 away
    box("near", {0, 0, -0.7f});   // 0.2
    box("middle", {0, 1.0f, 0});  // 0.5
    // Both inside boxes contain the centre and tie at distance 0. inside2 is created first, so it
    // must come first, which neither name order nor size would explain.
    box("inside2", {0, 0, 0}, glm::vec3(0.1f));
    box("inside1", {0, 0, 0}, glm::vec3(3.0f));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f)),
              (std::vector<std::string>{"inside2", "inside1", "near", "middle", "far"}));
    // Same scene, same order, every time.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f)), names(Physics::overlapSphere({0, 0, 0}, 1.0f)));
}

TEST_F(QueryTest, ZeroRadiusFindsOnlyWhatContainsTheCentre) {
    box("around", {0.2f, 0, 0});
    box("beside", {0.7f, 0, 0}, glm::vec3(0.2f));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.0f)), (std::vector<std::string>{"around"}));
    // A negative radius finds nothing, not even the box around the centre that radius 0 finds.
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(QueryTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    auto* off = box("off", {0, 0, 0});
    auto* inactive = box("inactive", {0, 0, 0});
    auto* gone = box("gone", {0, 0, 0});
    box("kept", {0, 0, 0});
    off->getComponent<BoxCollider>()->setEnabled(false);
    inactive->setActive(false);
    destroyImmediate(gone);
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.5f)), (std::vector<std::string>{"kept"}));
    off->getComponent<BoxCollider>()->setEnabled(true);
    inactive->setActive(true);
    // Off, inactive and kept: the first two are back without a step, and the destroyed one stays
    // gone.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.5f).size(), 3u);
}

TEST_F(QueryTest, TriggersAreFoundUnlessTheQueryOrSettingSaysNo) {
    box("zone", {0, 0, 0})->getComponent<BoxCollider>()->setTrigger(true);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.5f).size(), 1u);
    EXPECT_TRUE(
        Physics::overlapSphere({0, 0, 0}, 0.5f, LayerMask::all(), QueryTriggerInteraction::Ignore).empty());
    // The global setting decides only for queries that don't choose for themselves: Ignore won
    // above while it was on, and Collide wins below while it is off.
    Physics::setQueriesHitTriggers(false);
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0.5f).empty());
    EXPECT_EQ(
        Physics::overlapSphere({0, 0, 0}, 0.5f, LayerMask::all(), QueryTriggerInteraction::Collide).size(),
        1u);
}

TEST_F(QueryTest, MovedCollidersAreSeenAfterAStepASyncOrWithAutoSync) {
    auto* o = box("moving", {10, 0, 0});
    auto findAtOrigin = [] { return Physics::overlapSphere({0, 0, 0}, 0.6f).size(); };
    o->transform()->setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(findAtOrigin(), 1u);
    o->transform()->setPosition({10, 0, 0});
    Physics::syncTransforms();
    EXPECT_EQ(findAtOrigin(), 0u);
    // From here on the query itself picks up moved transforms, so no step or sync is needed before
    // the next check.
    Physics::setAutoSyncTransforms(true);
    o->transform()->setPosition({0, 0, 0});
    EXPECT_EQ(findAtOrigin(), 1u);
    // Kinematic bodies are re-boxed on a sync as well.
    auto* lift = box("lift", {20, 0, 0});
    lift->addComponent<Rigidbody>()->setKinematic(true);
    lift->transform()->setPosition({0, 0, 0});
    EXPECT_EQ(findAtOrigin(), 2u);
}

TEST_F(QueryTest, BodyWithSeveralCollidersReportsEachCollider) {
    auto* o = SceneObject::create("body");
    o->addComponent<BoxCollider>()->setCenter({-2, 0, 0});
    o->addComponent<SphereCollider>()->setCenter({2, 0, 0});
    // The body arrives after its colliders and must still take them over, as attachedRigidbody
    // shows below.
    auto* rb = o->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    auto left = Physics::overlapSphere({-2, 0, 0}, 0.1f);
    auto right = Physics::overlapSphere({2, 0, 0}, 0.1f);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NE(dynamic_cast<BoxCollider*>(left[0]), nullptr);
    EXPECT_NE(dynamic_cast<SphereCollider*>(right[0]), nullptr);
    EXPECT_EQ(left[0]->attachedRigidbody(), rb);
}

TEST_F(QueryTest, NoWorldMeansNoResults) {
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 5.0f).empty());
    EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 0}, {1, 0, 0}}).has_value());
    // Checked last, so it also shows that the two queries above did not create a world.
    EXPECT_EQ(PhysicsWorld::get(), nullptr);
}

// ---- ray casts

TEST_F(QueryTest, RayHitsTheNearestColliderWithPointNormalAndDistance) {
    box("near", {5, 0, 0});
    box("far", {8, 0, 0});
    // The direction has length 2, yet the distance comes back in world units: 4.5 to the near
    // box's face at 5 - 0.5, not 2.25 direction lengths.
    auto hit = Physics::raycast(Ray{{0, 0, 0}, {2, 0, 0}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(QueryTest, RayRespectsDistanceMaskAndTriggers) {
    box("wall", {5, 0, 0}, glm::vec3(1.0f), kBuilding);
    box("zone", {2, 0, 0})->getComponent<BoxCollider>()->setTrigger(true);
    Ray ray{{0, 0, 0}, {1, 0, 0}};
    // The wall's face is at 4.5, so a reach of 4.0 falls short and 4.6 hits. The mask also keeps
    // out the trigger zone, whose face at 1.5 would stop the ray first.
    EXPECT_FALSE(Physics::raycast(ray, 4.0f, LayerMask::getMask({"Building"})).has_value());
    EXPECT_TRUE(Physics::raycast(ray, 4.6f, LayerMask::getMask({"Building"})).has_value());
    EXPECT_EQ(Physics::raycast(ray)->collider->gameObject()->name(), "zone");
    EXPECT_EQ(Physics::raycast(ray, 100.0f, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)
                  ->collider->gameObject()
                  ->name(),
              "wall");
    EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 0}, {0, 0, 0}}).has_value());
    EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 0}, {-1, 0, 0}}).has_value());
}

TEST_F(QueryTest, RayIgnoresTheIgnoreRaycastLayerByDefault) {
    box("hidden", {3, 0, 0}, glm::vec3(1.0f), Layers::nameToLayer("Ignore Raycast"));
    Ray ray{{0, 0, 0}, {1, 0, 0}};
    // The default ray mask leaves this layer out; passing all layers explicitly brings the box
    // back.
    EXPECT_FALSE(Physics::raycast(ray).has_value());
    EXPECT_TRUE(Physics::raycast(ray, 10.0f, LayerMask::all()).has_value());
}

}  // namespace

namespace {

class RunTimeChangeTest : public physicstest::PhysicsTest {};

TEST_F(RunTimeChangeTest, ShapeSettingsAndScaleTakeEffect) {
    auto* o = box("grower", {3, 0, 0});
    auto* c = o->getComponent<BoxCollider>();
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 1.0f).empty());
    c->setSize({5, 1, 1});  // reaches x = 0.5 now
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.0f).size(), 1u);
    c->setSize({1, 1, 1});
    // The box centre moves to x = 3 - 2.2 = 0.8 and its near face to 0.3, inside the radius again.
    c->setCenter({-2.2f, 0, 0});
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.0f).size(), 1u);
    c->setCenter({0, 0, 0});
    o->transform()->setLocalScale({5, 1, 1});
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0.9f).empty());  // not synced yet
    // Size and centre took effect at once, but scale belongs to the transform and waits for this
    // step. The face is then at 3 - 2.5 = 0.5.
    steps(1);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.9f).size(), 1u);
    // The Bullet shape follows too, not just the query geometry: a ray stops at the new face.
    auto hit = Physics::raycast(Ray{{-5, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-3f);
}

TEST_F(RunTimeChangeTest, BodyColliderChangesKeepTheBodyMoving) {
    auto* o = SceneObject::create("piece");
    auto* rb = o->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    auto* a = o->addComponent<BoxCollider>();
    auto* b = o->addComponent<SphereCollider>();
    b->setCenter({0, 2, 0});
    steps(10);
    EXPECT_EQ(Physics::overlapSphere(o->transform()->position() + glm::vec3(0, 2, 0), 0.1f).size(), 1u);
    destroyImmediate(b);
    a->setTrigger(true);  // triggers leave the body
    a->setTrigger(false);
    steps(10);
    // 20 steps of 0.02 s at 1 unit a second. Losing the sphere and switching the box to a trigger
    // and back must cost neither speed nor a step.
    EXPECT_NEAR(o->transform()->position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_TRUE(Physics::overlapSphere(o->transform()->position() + glm::vec3(0, 2, 0), 0.1f).empty());
    EXPECT_EQ(Physics::overlapSphere(o->transform()->position(), 0.1f).size(), 1u);
    // Shrinking a piece with no collider left costs no shape work and keeps it where it is.
    a->setEnabled(false);
    o->transform()->setLocalScale(glm::vec3(0.3f));
    steps(1);
    // One more step adds 0.02 to the 0.4, so the body still moves with no collider enabled, and
    // rescaling doesn't shift it.
    EXPECT_NEAR(o->transform()->position().x, 0.42f, 1e-4f);
}

TEST_F(RunTimeChangeTest, EngineResetLeavesNoWorldBehind) {
    box("a", {0, 0, 0})->addComponent<Rigidbody>();
    steps(2);
    // The scene still holds a live body here, so the world has to go while it has something in it.
    Engine::reset();
    EXPECT_EQ(PhysicsWorld::get(), nullptr);
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 10.0f).empty());
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
}

}  // namespace
