// [engine][physics] rigid bodies: gravity, velocities, forces, explosions, run-time changes

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class RigidbodyTest : public physicstest::PhysicsTest {
  protected:
    Rigidbody* body(glm::vec3 pos, bool gravity = true) {
        auto* o = SceneObject::create("body");
        o->transform()->setPosition(pos);
        auto* rb = o->addComponent<Rigidbody>();
        rb->setUseGravity(gravity);
        return rb;
    }
};

TEST_F(RigidbodyTest, GravityOffMeansNoFallOnMeansAFall) {
    auto* floating = body({0, 10, 0}, false);
    auto* falling = body({5, 10, 0}, true);
    steps(50);  // one second
    EXPECT_EQ(floating->transform()->position().y, 10.0f);
    // Semi-implicit Euler over 50 steps: g dt^2 n(n+1)/2 = 5.003 units.
    EXPECT_NEAR(falling->transform()->position().y, 10.0f - 5.003f, 0.01f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);

    // Switching at run time: the floating one starts to fall, the falling one keeps its speed.
    floating->setUseGravity(true);
    falling->setUseGravity(false);
    float vy = falling->velocity().y;
    steps(10);
    EXPECT_LT(floating->transform()->position().y, 10.0f);
    EXPECT_NEAR(falling->velocity().y, vy, 1e-4f);
}

TEST_F(RigidbodyTest, GravitySettingAppliesToEveryBody) {
    auto* rb = body({0, 0, 0});
    Physics::setGravity({0, 0, 2});
    steps(10);
    EXPECT_NEAR(rb->velocity().z, 0.4f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
}

struct ExplosionCase {
    const char* label;
    glm::vec3 bodyAt;
    float radius, upwards;
    ForceMode mode;
    float mass;
    glm::vec3 expected;
};

class Explosion : public RigidbodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosion, GivesTheVelocityChangeOfTheLinearFalloff) {
    const auto& c = GetParam();
    auto* rb = body(c.bodyAt, false);
    rb->setMass(c.mass);
    rb->addExplosionForce(6.0f, {0, 0, 0}, c.radius, c.upwards, c.mode);
    glm::vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.label;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.label;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.label;
}

const float kDiag = 3.0f / std::sqrt(13.0f);  // 3 along (3, 2, 0) normalised

INSTANTIATE_TEST_SUITE_P(
    Falloff, Explosion,
    ::testing::Values(
        ExplosionCase{"HalfRadius", {3, 0, 0}, 6, 0, ForceMode::VelocityChange, 1, {3, 0, 0}},
        ExplosionCase{"HalfRadiusOtherSide", {0, 0, -3}, 6, 0, ForceMode::VelocityChange, 5, {0, 0, -3}},
        ExplosionCase{"QuarterRadius", {0, 1.5f, 0}, 6, 0, ForceMode::VelocityChange, 1, {0, 4.5f, 0}},
        ExplosionCase{"AtTheRim", {6, 0, 0}, 6, 0, ForceMode::VelocityChange, 1, {0, 0, 0}},
        ExplosionCase{"Outside", {0, 6.5f, 0}, 6, 0, ForceMode::VelocityChange, 1, {0, 0, 0}},
        ExplosionCase{"NoRadiusFullForce", {100, 0, 0}, 0, 0, ForceMode::VelocityChange, 1, {6, 0, 0}},
        ExplosionCase{"Upwards", {3, 0, 0}, 6, 2, ForceMode::VelocityChange, 1, {3 * kDiag, 2 * kDiag, 0}},
        ExplosionCase{"AtTheCentre", {0, 0, 0}, 6, 0, ForceMode::VelocityChange, 1, {0, 6, 0}},
        ExplosionCase{"ImpulseByMass", {3, 0, 0}, 6, 0, ForceMode::Impulse, 2, {1.5f, 0, 0}},
        ExplosionCase{"ForceOverAStep", {3, 0, 0}, 6, 0, ForceMode::Force, 2, {0.03f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RigidbodyTest, ExplosionVelocityCarriesTheBodyAway) {
    auto* rb = body({0, 0, 3}, false);
    rb->addExplosionForce(6.0f, {0, 0, 0}, 6.0f, 0.0f, ForceMode::VelocityChange);
    steps(50);
    EXPECT_NEAR(rb->transform()->position().z, 6.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesAndVelocitySetters) {
    auto* rb = body({0, 0, 0}, false);
    rb->setMass(4);
    rb->addForce({4, 0, 0}, ForceMode::Impulse);
    rb->addForce({0, 1, 0}, ForceMode::Acceleration);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rb->velocity().y, 0.02f, 1e-6f);
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 2, 0});
    steps(1);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 0.01f);
    EXPECT_GT(std::abs(rb->transform()->eulerAngles().y), 1.0f);
}

// A flat, long box spun about a slanted axis keeps its spin: no gyroscopic torque turns the axis
// (with it, the spin would wander, as a real tumbling box's does).
TEST_F(RigidbodyTest, AFreeSpinningBodyKeepsItsAngularVelocity) {
    auto* slab = box("slab", {0, 5, 0}, {3, 0.2f, 1});
    auto* rb = slab->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    const glm::vec3 spin(2, 2, 2);
    rb->setAngularVelocity(spin);
    steps(50);
    EXPECT_NEAR(glm::length(rb->angularVelocity() - spin), 0.0f, 1e-4f);
    EXPECT_NE(slab->transform()->rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RigidbodyTest, ValuesSetOutOfTheWorldApplyWhenItEnters) {
    auto* o = SceneObject::create("later");
    o->setActive(false);
    auto* rb = o->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    EXPECT_EQ(rb->velocity(), glm::vec3(1, 0, 0));
    o->setActive(true);
    steps(50);
    EXPECT_NEAR(o->transform()->position().x, 1.0f, 1e-4f);
    // Leaving and re-entering keeps the motion.
    o->setActive(false);
    o->setActive(true);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    auto* rb = body({0, 5, 0});
    rb->setKinematic(true);
    rb->addForce({100, 0, 0}, ForceMode::VelocityChange);
    rb->setVelocity({0, 3, 0});
    steps(20);
    EXPECT_EQ(rb->transform()->position(), glm::vec3(0, 5, 0));
    rb->transform()->setPosition({2, 5, 0});
    steps(1);
    EXPECT_EQ(rb->position(), glm::vec3(2, 5, 0));
    rb->setKinematic(false);
    steps(10);
    EXPECT_LT(rb->transform()->position().y, 5.0f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
    auto* rb = body({0, 0, 0}, false);
    rb->setVelocity({1, 0, 0});
    steps(5);
    rb->transform()->setPosition({10, 10, 10});
    steps(1);
    EXPECT_NEAR(rb->transform()->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyUnderAMovedParentWritesBackWorldPlacement) {
    auto* parent = SceneObject::create("parent");
    parent->transform()->setPosition({5, 0, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    auto* child = SceneObject::create("piece", parent->transform());
    child->transform()->setLocalPosition({1, 0, 0});  // world (7, 0, 0)
    auto* rb = child->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0, 1, 0});
    steps(50);
    EXPECT_NEAR(child->transform()->position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(child->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(child->transform()->localPosition().y, 0.5f, 1e-4f);
}

// A piece breaking off a building: a body first (blown out, no gravity), a box collider 0.4 s
// later with gravity on so it lands on the ground, then the collider off and the body stopped.
TEST_F(RigidbodyTest, BodyFirstColliderLaterLandsOnTheGround) {
    box("ground", {0, -0.5f, 0}, {40, 1, 40});
    auto* building = SceneObject::create("building");
    building->transform()->setPosition({0, 0, 0});
    auto* model = SceneObject::create("model", building->transform());
    auto* piece = SceneObject::create("piece", model->transform());
    piece->transform()->setLocalPosition({0.5f, 2, 0});
    auto* rb = piece->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->addExplosionForce(6, building->transform()->position(), 6, 0, ForceMode::VelocityChange);
    glm::vec3 v0 = rb->velocity();
    EXPECT_GT(glm::length(v0), 0.0f);
    steps(20);  // 0.4 s of flight without gravity, through nothing
    EXPECT_NEAR(piece->transform()->position().y, 2.0f + v0.y * 0.4f, 1e-3f);

    auto* collider = piece->addComponent<BoxCollider>();
    collider->setSize(glm::vec3(0.2f));
    rb->setUseGravity(true);
    steps(100);  // 2 s: lands and settles
    EXPECT_NEAR(piece->transform()->position().y, 0.1f, 0.02f);
    EXPECT_EQ(collider->attachedRigidbody(), rb);

    collider->setEnabled(false);
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    glm::vec3 rest = piece->transform()->position();
    steps(20);
    EXPECT_NEAR(glm::length(piece->transform()->position() - rest), 0.0f, 1e-4f);
    // The piece's own collider is gone from the world; the ground 0.1 below is still there.
    EXPECT_EQ(physicstest::names(Physics::overlapSphere(rest, 0.15f)), (std::vector<std::string>{"ground"}));
}

// A body whose colliders are all off touches nothing (it moves apart from the colliding ones),
// yet keeps its velocity and spin, and touches again once a collider is back.
TEST_F(RigidbodyTest, ABodyWithoutCollidersKeepsItsMotionAndTouchesAgainWhenOneReturns) {
    box("wall", {3, 0, 0}, {1, 4, 4});
    auto* piece = box("piece", {0, 0, 0}, glm::vec3(0.2f));
    auto* collider = piece->getComponent<BoxCollider>();
    auto* rb = piece->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    collider->setEnabled(false);
    rb->setVelocity({2, 0, 0});
    rb->setAngularVelocity({0, 1, 0});
    steps(50);  // 1 s: 2 units, 1 radian about y
    EXPECT_NEAR(piece->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(glm::angle(piece->transform()->rotation()), 1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    EXPECT_TRUE(Physics::overlapSphere(piece->transform()->position(), 0.05f).empty());

    collider->setEnabled(true);
    rb->setAngularVelocity({0, 0, 0});
    steps(50);  // would be at 4 without the wall, whose face is at 2.5
    EXPECT_LT(piece->transform()->position().x, 2.5f);
    EXPECT_EQ(physicstest::names(Physics::overlapSphere(piece->transform()->position(), 0.05f)),
              (std::vector<std::string>{"piece"}));
}

// Bodies without colliders leave and join their list in any order: each left behind is still
// stepped once a step (a body stepped twice or not at all would be off its line).
TEST_F(RigidbodyTest, BodiesWithoutCollidersLeaveInAnyOrderAndTheRestKeepMoving) {
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
        bodies.push_back(body({0, 10.0f * i, 0}, false));
        bodies.back()->setVelocity({1, 0, 0});
    }
    steps(10);
    destroyImmediate(bodies[0]);  // the first of the list
    destroyImmediate(bodies[4]);  // the last
    auto* piece = bodies[2]->gameObject();
    auto* collider = piece->addComponent<BoxCollider>();  // to the Bullet world and back
    steps(10);
    collider->setEnabled(false);
    steps(30);  // 50 steps of 1/50 s at 1 unit a second
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->transform()->position().x, 1.0f, 1e-4f);
        EXPECT_NEAR(bodies[i]->transform()->position().y, 10.0f * i, 1e-4f);
    }
    EXPECT_EQ(PhysicsWorld::get()->bodyCount(), 3u);
}

// A body that left is kept for the next one: the next starts as new, whatever the one before
// was (kinematic, heavy, damped, spinning, on a compound of two colliders).
TEST_F(RigidbodyTest, ABodyInTheRoomOfALeftOneStartsAsNew) {
    auto* old = box("old", {20, 0, 0});
    old->addComponent<BoxCollider>()->setCenter({0, 2, 0});
    auto* before = old->addComponent<Rigidbody>();
    before->setMass(5);
    before->setDrag(3);
    before->setAngularDrag(3);
    before->setUseGravity(false);
    before->setVelocity({0, 0, 4});
    before->setAngularVelocity({1, 0, 0});
    steps(5);
    before->setKinematic(true);
    steps(5);
    destroyImmediate(before);

    auto* rb = body({0, 10, 0}, true);
    steps(50);  // falls freely, as in GravityOffMeansNoFallOnMeansAFall
    EXPECT_NEAR(rb->transform()->position().y, 10.0f - 5.003f, 0.01f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    EXPECT_EQ(rb->transform()->position().x, 0.0f);
    EXPECT_EQ(rb->transform()->position().z, 0.0f);
    EXPECT_EQ(rb->angularVelocity(), glm::vec3(0.0f));

    // Its one collider off the centre makes a compound of one child: nothing of the old two.
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 0});
    rb->gameObject()->addComponent<BoxCollider>()->setCenter({0, 1, 0});
    steps(1);
    const glm::vec3 at = rb->transform()->position();
    EXPECT_EQ(physicstest::names(Physics::overlapSphere(at + glm::vec3(0, 1, 0), 0.1f)),
              (std::vector<std::string>{"body"}));
    EXPECT_TRUE(Physics::overlapSphere(at + glm::vec3(0, 2.2f, 0), 0.1f).empty());
    EXPECT_EQ(physicstest::names(Physics::overlapSphere({20, 2, 0}, 0.1f)),
              (std::vector<std::string>{"old"}));
}

// A resting body's collider changed in place: queries see the new shape at once, and the body
// settles on it, also when the change turns its one centred box into a compound and back (the
// contacts it has with the ground were made for the other kind of shape).
TEST_F(RigidbodyTest, ACollidersChangesReshapeARestingBody) {
    box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* crate = box("crate", {0, 0.5f, 0});
    auto* collider = crate->getComponent<BoxCollider>();
    crate->addComponent<Rigidbody>();
    steps(50);
    ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    struct Case {
        const char* change;
        glm::vec3 size, center;
        float probeAbove;  // a point this far above the body's origin is inside the new shape
        float restY;
    };
    for (const Case& c : {Case{"bigger", glm::vec3(2), glm::vec3(0), 0.9f, 1.0f},
                          Case{"off centre", glm::vec3(2), glm::vec3(0, 1, 0), 1.9f, 0.0f},
                          Case{"centred again", glm::vec3(1), glm::vec3(0), 0.4f, 0.5f}}) {
        SCOPED_TRACE(c.change);
        collider->setSize(c.size);
        collider->setCenter(c.center);
        const glm::vec3 probe = crate->transform()->position() + glm::vec3(0, c.probeAbove, 0);
        EXPECT_EQ(physicstest::names(Physics::overlapSphere(probe, 0.05f)),
                  (std::vector<std::string>{"crate"}));
        steps(75);
        EXPECT_NEAR(crate->transform()->position().y, c.restY, 0.03f);
        EXPECT_EQ(collider->attachedRigidbody(), crate->getComponent<Rigidbody>());
    }
    // A trigger touches nothing: the body leaves the ground's contact and falls.
    collider->setTrigger(true);
    steps(25);
    EXPECT_LT(crate->transform()->position().y, 0.0f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesTheCollidersStatic) {
    auto* o = box("crate", {0, 5, 0});
    auto* rb = o->addComponent<Rigidbody>();
    steps(10);
    float y = o->transform()->position().y;
    EXPECT_LT(y, 5.0f);
    destroyImmediate(rb);
    steps(10);
    EXPECT_EQ(o->transform()->position().y, y);
    EXPECT_EQ(Physics::overlapSphere({0, y, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(o->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, BodiesRestOnEachOtherAndOnTheGround) {
    box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* lower = box("lower", {0, 0.5f, 0});
    auto* upper = box("upper", {0, 2.0f, 0});
    lower->addComponent<Rigidbody>();
    upper->addComponent<Rigidbody>();
    steps(150);
    EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.03f);
}

class DeterminismTest : public RigidbodyTest {
  protected:
    std::vector<glm::vec3> run() {
        box("ground", {0, -0.5f, 0}, {10, 1, 10});
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 12; ++i) {
            auto* c = box("crate", {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)}, glm::vec3(0.5f));
            c->transform()->setEulerAngles({0, 17.0f * i, 0});
            c->addComponent<Rigidbody>()->addExplosionForce(4, {0, 0, 0}, 20, 1, ForceMode::VelocityChange);
            crates.push_back(c);
        }
        steps(120);
        std::vector<glm::vec3> out;
        for (auto* c : crates) out.push_back(c->transform()->position());
        return out;
    }
};

TEST_F(DeterminismTest, SameInputsGiveTheSameResultEveryRun) {
    std::vector<glm::vec3> first = run();
    Engine::reset();
    Time::setFixedDeltaTime(physicstest::kStep);
    std::vector<glm::vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(RigidbodyTest, InstancedCopiesGetBodiesOfTheirOwn) {
    auto* original = box("crate", {0, 5, 0});
    auto* rb = original->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    SceneObject* copy = instantiate(*original);
    auto* copyBody = copy->getComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->velocity(), glm::vec3(1, 0, 0));
    copyBody->setVelocity({0, 0, 1});
    EXPECT_EQ(rb->velocity(), glm::vec3(1, 0, 0));
    EXPECT_EQ(PhysicsWorld::get()->bodyCount(), 2u);
}

TEST_F(RigidbodyTest, RestingBodiesSleepSlowDriftersDoNot) {
    box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* crate = box("crate", {0, 0.6f, 0});
    auto* rb = crate->addComponent<Rigidbody>();
    auto* drifter = body({20, 5, 0}, false);
    drifter->setVelocity({0.5f, 0, 0});
    steps(100);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_FALSE(drifter->isSleeping());
    EXPECT_NEAR(drifter->transform()->position().x, 21.0f, 1e-3f);
    rb->setVelocity({0, 3, 0});
    EXPECT_FALSE(rb->isSleeping());
    steps(5);
    EXPECT_GT(crate->transform()->position().y, 0.6f);
}

TEST_F(RigidbodyTest, ASecondBodyOnAnObjectIsRefusedWithAWarning) {
    bftest::LogCapture log;
    auto* first = body({0, 0, 0}, false);
    auto* second = first->gameObject()->addComponent<Rigidbody>();
    EXPECT_TRUE(log.contains(LogChannel::Warning, "has a Rigidbody already"));
    EXPECT_EQ(PhysicsWorld::get()->bodyCount(), 1u);
    second->setVelocity({1, 0, 0});
    steps(5);
    EXPECT_EQ(first->transform()->position(), glm::vec3(0.0f));
    destroyImmediate(second);
    first->setVelocity({1, 0, 0});
    steps(5);
    EXPECT_GT(first->transform()->position().x, 0.0f);
}

TEST_F(RigidbodyTest, FixedStepLengthIsTheEnginesSetting) {
    Time::setFixedDeltaTime(0.01f);
    auto* rb = body({0, 0, 0}, false);
    rb->setVelocity({1, 0, 0});
    frames(1, 0.05f);  // five steps of 0.01
    EXPECT_NEAR(rb->transform()->position().x, 0.05f, 1e-5f);
}

}  // namespace
