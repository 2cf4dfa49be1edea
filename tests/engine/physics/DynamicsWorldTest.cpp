// [engine][physics] the dynamics world that remembers where its moving bodies are, against Bullet's

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/DynamicsWorld.h"

using engine::physics_detail::DynamicsWorld;

namespace {

// One Bullet world of either kind, with its own parts.
template <class World>
struct Rig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
};

struct Bodies {
    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> all;
    std::vector<bool> in;
    explicit Bodies(int count) {
        for (int i = 0; i < count; ++i) {
            // Every fifth is static: Bullet keeps those out of its list of moving bodies.
            const float mass = i % 5 == 4 ? 0.0f : 1.0f;
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape);
            all.push_back(std::make_unique<btRigidBody>(info));
            all.back()->setUserIndex(i);
        }
        in.assign(all.size(), false);
    }
};

std::vector<int> order(const btDiscreteDynamicsWorld& world) {
    std::vector<int> out;
    const auto& list = world.getNonStaticRigidBodies();
    for (int i = 0; i < list.size(); ++i) out.push_back(list[i]->getUserIndex());
    return out;
}

// Random adds and removes, by either add, and removes through the collision-object call too:
// the list of moving bodies keeps Bullet's order all along.
TEST(DynamicsWorld, AnyMixOfAddsAndRemovesKeepsBulletsOrder) {
    Rig<DynamicsWorld> ours;
    Rig<btDiscreteDynamicsWorld> theirs;
    Bodies mine(40), bullets(40);
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> pick(0, 39);
    std::uniform_int_distribution<int> how(0, 2);
    for (int step = 0; step < 4000; ++step) {
        const size_t i = pick(random);
        const int way = how(random);
        if (!mine.in[i]) {
            if (way == 0) {
                ours.world.addRigidBody(mine.all[i].get());
                theirs.world.addRigidBody(bullets.all[i].get());
            } else {
                ours.world.addRigidBody(mine.all[i].get(), 1, -1);
                theirs.world.addRigidBody(bullets.all[i].get(), 1, -1);
            }
        } else if (way == 0) {
            ours.world.removeCollisionObject(mine.all[i].get());
            theirs.world.removeCollisionObject(bullets.all[i].get());
        } else {
            ours.world.removeRigidBody(mine.all[i].get());
            theirs.world.removeRigidBody(bullets.all[i].get());
        }
        mine.in[i] = bullets.in[i] = !mine.in[i];
        ASSERT_EQ(order(ours.world), order(theirs.world)) << "step " << step;
        ASSERT_EQ(ours.world.getNumCollisionObjects(), theirs.world.getNumCollisionObjects());
        // Each body knows its place, so none is searched for (a wrong place only falls back to it).
        const auto& list = ours.world.getNonStaticRigidBodies();
        for (int k = 0; k < list.size(); ++k) ASSERT_EQ(list[k]->getUserIndex3(), k) << "step " << step;
    }
    for (size_t i = 0; i < mine.all.size(); ++i) {
        if (!mine.in[i]) continue;
        ours.world.removeRigidBody(mine.all[i].get());
        theirs.world.removeRigidBody(bullets.all[i].get());
    }
    EXPECT_TRUE(order(ours.world).empty());
    EXPECT_EQ(ours.world.getNumCollisionObjects(), 0);
}

// Boxes dropped in a heap on a floor, spinning, damped, landing and falling asleep: without
// continuous dispatch, the world that skips the step's first pose prediction moves every body to
// the same bits as Bullet's own, step by step.
TEST(DynamicsWorld, SkippingThePredictedPoseLeavesEveryStepAsBullets) {
    Rig<DynamicsWorld> ours;
    Rig<btDiscreteDynamicsWorld> theirs;
    btBoxShape floorShape(btVector3(20, 1, 20)), boxShape(btVector3(0.3f, 0.2f, 0.4f));
    std::vector<std::unique_ptr<btRigidBody>> mine, bullets;
    auto fill = [&](btDiscreteDynamicsWorld& world, std::vector<std::unique_ptr<btRigidBody>>& out) {
        world.getDispatchInfo().m_useContinuous = false;
        world.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &floorShape);
        floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -1, 0));
        out.push_back(std::make_unique<btRigidBody>(floorInfo));
        world.addRigidBody(out.back().get());
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < 30; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(
                btVector3(0.25f * (i % 5), 0.5f + 0.45f * i, 0.2f * (i % 3)));
            info.m_startWorldTransform.setRotation(btQuaternion(btVector3(1, 2, 3).normalized(), 0.3f * i));
            info.m_linearDamping = i % 2 ? 0.1f : 0.0f;
            info.m_angularDamping = 0.05f;
            out.push_back(std::make_unique<btRigidBody>(info));
            out.back()->setAngularVelocity(btVector3(0, 0.5f * (i % 4), 1));
            world.addRigidBody(out.back().get());
        }
    };
    fill(ours.world, mine);
    fill(theirs.world, bullets);
    auto same = [](const btVector3& a, const btVector3& b) {
        return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
    };
    int asleep = 0;
    for (int step = 0; step < 240; ++step) {
        ours.world.stepSimulation(1.0f / 30, 0, 1.0f / 30);
        theirs.world.stepSimulation(1.0f / 30, 0, 1.0f / 30);
        asleep = 0;
        for (size_t i = 1; i < mine.size(); ++i) {
            const btRigidBody &a = *mine[i], &b = *bullets[i];
            const btTransform &ta = a.getWorldTransform(), &tb = b.getWorldTransform();
            ASSERT_TRUE(same(ta.getOrigin(), tb.getOrigin())) << "step " << step << ", body " << i;
            for (int r = 0; r < 3; ++r)
                ASSERT_TRUE(same(ta.getBasis()[r], tb.getBasis()[r])) << "step " << step << ", body " << i;
            ASSERT_TRUE(same(a.getLinearVelocity(), b.getLinearVelocity()))
                << "step " << step << ", body " << i;
            ASSERT_TRUE(same(a.getAngularVelocity(), b.getAngularVelocity()))
                << "step " << step << ", body " << i;
            ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "step " << step << ", body " << i;
            asleep += a.getActivationState() == ISLAND_SLEEPING;
        }
    }
    // The heap came to rest: the comparison covered landing, contacts and sleep.
    EXPECT_GT(asleep, 0);
    for (auto* list : {&mine, &bullets})
        for (auto& body : *list) (list == &mine ? ours.world : theirs.world).removeRigidBody(body.get());
}

}  // namespace
