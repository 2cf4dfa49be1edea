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

}  // namespace
