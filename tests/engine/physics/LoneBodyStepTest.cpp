// [engine][physics] a body alone, stepped by hand, against the same body in a Bullet world

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/physics/LoneBodyStep.h"

using engine::physics_detail::stepLoneBody;

namespace {

// Steps one body by hand with stepLoneBody and its twin in a Bullet world, and demands exactly
// equal state after each step. A LoneCase prepares both bodies once and may push or move them
// before a step; the twins get the same calls in the same order. Because equality is exact, a
// change in stepLoneBody that only reorders its arithmetic can already fail here.
struct LoneCase {
    const char* label;
    // Sets the body up (mass, shape, velocities, flags) before the first step.
    std::function<void(btRigidBody&)> setUp;
    // Runs before step `i` (forces, moves).
    std::function<void(btRigidBody&, int)> beforeStep;
    int steps;
    // True if the body must have slept at some step; it must then also be awake again at the end.
    bool sleepsOnTheWay = false;
};

// The body points at its shape. Members are destroyed in reverse order, so keeping the shape first
// lets the body go before it.
struct Body {
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> body;
};

Body makeBody(const LoneCase& c) {
    Body b;
    // These are half extents, so the slab measures 3 × 0.2 × 1. Its three unequal moments of
    // inertia are what give the tumbling case a gyroscopic torque.
    b.shape = std::make_unique<btBoxShape>(btVector3(1.5f, 0.1f, 0.5f));
    btVector3 inertia;
    b.shape->calculateLocalInertia(2.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(2.0f, nullptr, b.shape.get(), inertia);
    b.body = std::make_unique<btRigidBody>(info);
    // As the engine's bodies: each carries its own gravity, so the world's does not overwrite it.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setWorldTransform(
        btTransform(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), btVector3(1, 5, -2)));
    // Setting the world transform leaves this one at its starting value. Bullet derives a
    // kinematic body's velocity from the difference between the two, so the first step would see a
    // huge jump.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // Comes last so that a case can replace the mass, flags and activation state set here.
    c.setUp(*b.body);
    return b;
}

// Exact comparison on purpose, with no tolerance. A NaN also fails, even if both sides have it.
bool same(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

// Bullet multiplies by the mass at the time of the call, here 2 × 9.81 = 19.62, so the mass has to
// be set first.
void gravityOnly(btRigidBody& b) {
    b.setGravity(btVector3(0, -9.81f, 0));
}

// A case that does not call gravityOnly is weightless, even though the world has gravity, because
// makeBody turns the world's off for the body.
const LoneCase kCases[] = {
    {"falls under its own gravity", gravityOnly, [](btRigidBody&, int) {}, 40},
    {"damped spin and drift",
     [](btRigidBody& b) {
         b.setDamping(0.3f, 0.5f);
         b.setLinearVelocity(btVector3(3, 1, 0));
         b.setAngularVelocity(btVector3(2, -1, 4));
     },
     [](btRigidBody&, int) {}, 40},
    {"forces and torques each step", [](btRigidBody&) {},
     [](btRigidBody& b, int i) {
         // Bullet clears forces after a step. If the hand step kept them, they would add up and
         // the twins would part at the next one.
         b.applyCentralForce(btVector3(1.0f + i, 0, -2));
         b.applyTorque(btVector3(0.5f, 0, 0.1f * i));
     },
     40},
    {"gyroscopic torque of a tumbling slab",
     [](btRigidBody& b) {
         b.setFlags(b.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
         b.setAngularVelocity(btVector3(3, 3, 3));
     },
     [](btRigidBody&, int) {}, 40},
    {"slows down, sleeps, and wakes when pushed",
     [](btRigidBody& b) {
         b.setSleepingThresholds(0.2f, 0.3f);
         // Damping 0.9 leaves about 0.926 of the speed per step, so 0.5 drops below the threshold
         // of 0.2 after some 12 steps, and sleep follows well before step 60.
         b.setDamping(0.9f, 0.9f);
         b.setLinearVelocity(btVector3(0.5f, 0, 0));
     },
     [](btRigidBody& b, int i) {
         if (i == 60) {
             // Without waking it, the new velocity would not move a sleeping body. The 30 steps
             // left are too few to slow down from 2 and fall asleep again.
             b.activate(true);
             b.setLinearVelocity(btVector3(0, 2, 0));
         }
     },
     90, true},
    {"never sleeps when told not to",
     [](btRigidBody& b) {
         b.setActivationState(DISABLE_DEACTIVATION);
         b.setDamping(0.9f, 0.9f);
         b.setLinearVelocity(btVector3(0.1f, 0, 0));
     },
     [](btRigidBody&, int) {}, 60},
    {"locked axes",
     [](btRigidBody& b) {
         gravityOnly(b);
         // Gravity pulls along y, the one linear axis closed here, and of the torque applied below
         // only the y part counts.
         b.setLinearFactor(btVector3(1, 0, 1));
         b.setAngularFactor(btVector3(0, 1, 0));
         b.setAngularVelocity(btVector3(1, 1, 1));
     },
     [](btRigidBody& b, int) { b.applyTorque(btVector3(1, 1, 1)); }, 30},
    {"kinematic body moved by hand",
     [](btRigidBody& b) {
         b.setMassProps(0, btVector3(0, 0, 0));
         b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
         // Bullet skips sleeping bodies when it works out kinematic velocities, so this one must
         // stay awake.
         b.setActivationState(DISABLE_DEACTIVATION);
     },
     [](btRigidBody& b, int i) {
         btTransform t = b.getWorldTransform();
         // The shift grows with i, so the derived velocity changes from step to step: z gains 0.02
         // × 30 = 0.6 units per second each time.
         t.setOrigin(t.getOrigin() + btVector3(0.1f, 0, 0.02f * i));
         b.setWorldTransform(t);
     },
     20},
};

class LoneBodyStep : public ::testing::TestWithParam<LoneCase> {};

TEST_P(LoneBodyStep, MatchesTheWorldStepToTheBit) {
    const LoneCase& c = GetParam();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    const btScalar saved = gDeactivationTime;
    // A global that Bullet reads when deciding on sleep. 0.4 seconds is 12 steps, short enough for
    // the sleeping case to fit into its 90.
    gDeactivationTime = 0.4f;

    Body inWorld = makeBody(c), alone = makeBody(c);
    world.addRigidBody(inWorld.body.get());
    const btScalar dt = 1.0f / 30.0f;
    bool slept = false;
    for (int i = 0; i < c.steps; ++i) {
        c.beforeStep(*inWorld.body, i);
        c.beforeStep(*alone.body, i);
        // With 0 as the substep limit Bullet takes exactly one step of dt instead of slicing time
        // into fixed substeps, which is what one stepLoneBody call stands against.
        world.stepSimulation(dt, 0, dt);
        stepLoneBody(*alone.body, dt);
        SCOPED_TRACE(::testing::Message() << "step " << i);
        ASSERT_TRUE(same(alone.body->getWorldTransform(), inWorld.body->getWorldTransform()));
        ASSERT_TRUE(same(alone.body->getInterpolationWorldTransform(),
                         inWorld.body->getInterpolationWorldTransform()));
        ASSERT_EQ(alone.body->getLinearVelocity(), inWorld.body->getLinearVelocity());
        ASSERT_EQ(alone.body->getAngularVelocity(), inWorld.body->getAngularVelocity());
        ASSERT_EQ(alone.body->getActivationState(), inWorld.body->getActivationState());
        // A timer that drifts is caught here at once, long before it would change the activation
        // state.
        ASSERT_EQ(alone.body->getDeactivationTime(), inWorld.body->getDeactivationTime());
        // Gathered over the run, because the sleeping case is awake again by the last step.
        slept = slept || alone.body->getActivationState() == ISLAND_SLEEPING;
    }
    EXPECT_EQ(slept, c.sleepsOnTheWay);
    EXPECT_TRUE(alone.body->isActive() || !c.sleepsOnTheWay) << "woken by the push";
    // The world keeps a plain pointer and outlives the bodies, which were declared after it, so
    // the body has to leave first.
    world.removeRigidBody(inWorld.body.get());
    gDeactivationTime = saved;
}

INSTANTIATE_TEST_SUITE_P(Cases, LoneBodyStep, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // Test names may hold only letters and digits, so the spaces are dropped: "locked axes"
    // becomes "lockedaxes". Labels must stay distinct after that. The cast is needed because
    // isalnum is undefined for negative values.
    for (const char* p = info.param.label; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

}  // namespace
