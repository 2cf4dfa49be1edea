// [engine][registry] colliders, bodies and the mover from a template, copied twice

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/registry/RegistryTestBase.h"

namespace {

using bftest::RegistryTest;
using engine::SceneObject;
using glm::vec3;

// Checks every value on both copies first, then moves one copy and compares their bounds, which
// would show a shape or a position shared between them.
TEST_F(RegistryTest, PhysicsTemplateGivesEachCopyItsOwnShapesAndSettings) {
    auto copies = twoCopies("Physics/Crate");
    for (SceneObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        auto* box = copy->getComponent<engine::BoxCollider>();
        auto* body = copy->getComponent<engine::Rigidbody>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(box->center(), vec3(0, 0.5f, 0));
        EXPECT_EQ(box->size(), vec3(2, 1, 3));
        EXPECT_FALSE(box->isTrigger());
        EXPECT_TRUE(box->inWorld());
        // Compared by pointer with the body found on the same copy, so a collider tied to the
        // other copy's body would fail here.
        EXPECT_EQ(box->attachedRigidbody(), body);
        EXPECT_FLOAT_EQ(body->mass(), 2.5f);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        EXPECT_FLOAT_EQ(body->angularDrag(), 0.2f);

        auto* zone = part<engine::SphereCollider>(copy, "Zone");
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->center(), vec3(0, 1, 0));
        EXPECT_FLOAT_EQ(zone->radius(), 1.5f);
        EXPECT_TRUE(zone->isTrigger());

        auto* pole = part<engine::CapsuleCollider>(copy, "Pole");
        ASSERT_NE(pole, nullptr);
        EXPECT_FLOAT_EQ(pole->radius(), 0.25f);
        EXPECT_FLOAT_EQ(pole->height(), 3.0f);
        // The axis is an index, 0 for x, 1 for y and 2 for z, which is what the bounds at the end
        // rely on.
        EXPECT_EQ(pole->direction(), 2);

        auto* walker = part<engine::CharacterController>(copy, "Walker");
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->center(), vec3(0, 1, 0));
        EXPECT_FLOAT_EQ(walker->radius(), 0.4f);
        EXPECT_FLOAT_EQ(walker->height(), 1.8f);
        EXPECT_FLOAT_EQ(walker->skinWidth(), 0.05f);
        EXPECT_FLOAT_EQ(walker->stepOffset(), 0.2f);
    }
    // The shapes follow their own copy: the box keeps the template's size wherever its copy goes.
    copies[0]->transform()->setPosition({10, 0, 0});
    // Bounds are in world space: position (10, 0, 0) plus the box's own centre (0, 0.5, 0) gives
    // (10, 0.5, 0), while the size stays as it was.
    engine::Bounds moved = copies[0]->getComponent<engine::BoxCollider>()->bounds();
    engine::Bounds still = copies[1]->getComponent<engine::BoxCollider>()->bounds();
    EXPECT_EQ(moved.center, vec3(10, 0.5f, 0));
    EXPECT_EQ(moved.size(), vec3(2, 1, 3));
    // The second copy was not moved, so its centre is still just the collider's offset.
    EXPECT_EQ(still.center, vec3(0, 0.5f, 0));
    // The capsule lies along z, so it is 3 long that way and 0.5 across.
    engine::Bounds pole = part<engine::CapsuleCollider>(copies[1], "Pole")->bounds();
    // The height of 3 includes the round ends; if the radius of 0.25 were added at each end, this
    // would be 3.5.
    EXPECT_NEAR(pole.size().z, 3.0f, 1e-5);
    // Across the axis the capsule measures twice its radius, 2 * 0.25 = 0.5.
    EXPECT_NEAR(pole.size().x, 0.5f, 1e-5);
}

}  // namespace
