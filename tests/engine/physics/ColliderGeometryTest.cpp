// [engine][physics] closest points and world bounds of colliders

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Places colliders under scaled, turned and nested transforms and compares closestPoint and bounds
// with values worked out by hand. No simulation step runs between changing a transform or a shape
// and reading the result, so the colliders must answer from their current state. The comparisons
// go through expectNear, whose label tells the cases of one test apart.
class ColliderGeometryTest : public physicstest::PhysicsTest {};

// Compares axis by axis, so a failure shows which coordinate is off.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << label;
}

TEST_F(ColliderGeometryTest, ClosestPointOnARotatedScaledBox) {
    // Unit box, scaled 2 on its own x, turned 90 degrees about y: its long side now runs along
    // world z. Its centre (1, 0, 0) in object space is scaled and turned too: world (0, 0, -2).
    auto* o = SceneObject::create("box");
    o->transform()->setLocalScale({2, 1, 1});
    o->transform()->setEulerAngles({0, 90, 0});
    auto* c = o->addComponent<BoxCollider>();
    c->setCenter({1, 0, 0});
    struct Case {
        glm::vec3 query, expected;
        const char* label;
    };
    // In world space the box fills x and y from -0.5 to 0.5 and z from -3 to -1. The expected
    // point is the query clamped to those ranges: (3, 3, 3) becomes (0.5, 0.5, -1), and a point
    // inside comes back unchanged.
    const Case cases[] = {
        {{3, 0, -2}, {0.5f, 0, -2}, "beside the short side"}, {{0, 0, 3}, {0, 0, -1}, "past the long end"},
        {{0, 0, -9}, {0, 0, -3}, "past the other end"},       {{3, 3, 3}, {0.5f, 0.5f, -1}, "off a corner"},
        {{0.1f, 0.2f, -2.5f}, {0.1f, 0.2f, -2.5f}, "inside"},
    };
    for (const auto& k : cases) expectNear(c->closestPoint(k.query), k.expected, k.label);
}

TEST_F(ColliderGeometryTest, ClosestPointOnATurnedBoxReachesItsCorner) {
    auto* o = SceneObject::create("box");
    o->transform()->setEulerAngles({0, 45, 0});
    auto* c = o->addComponent<BoxCollider>();
    // The vertical edge lies half a diagonal from the centre, sqrt(0.5) = 0.707. Ignoring the turn
    // would give 0.5.
    expectNear(c->closestPoint({2, 0, 0}), {std::sqrt(0.5f), 0, 0}, "corner");
}

TEST_F(ColliderGeometryTest, ClosestPointOnSphereAndCapsule) {
    auto* s = SceneObject::create("sphere");
    s->transform()->setPosition({1, 0, 0});
    s->transform()->setLocalScale({1, 3, 1});  // largest axis counts: radius 1.5
    auto* sc = s->addComponent<SphereCollider>();
    // Centre 1 plus radius 1.5 gives 2.5. The next query is only 0.2 from the centre, so it is
    // returned as it is.
    expectNear(sc->closestPoint({5, 0, 0}), {2.5f, 0, 0}, "sphere");
    expectNear(sc->closestPoint({1.2f, 0, 0}), {1.2f, 0, 0}, "inside sphere");

    auto* k = SceneObject::create("capsule");
    k->transform()->setEulerAngles({0, 0, 90});     // y axis now along world -x
    auto* cc = k->addComponent<CapsuleCollider>();  // height 2, radius 0.5: segment half 0.5
    expectNear(cc->closestPoint({5, 0, 0}), {1.0f, 0, 0}, "capsule end");
    // x = 0.3 lies within the segment's half length of 0.5, so the nearest point is straight
    // towards the query, one radius off the axis.
    expectNear(cc->closestPoint({0.3f, 4, 0}), {0.3f, 0.5f, 0}, "capsule side");
}

TEST_F(ColliderGeometryTest, BoundsFollowScaleRotationAndParents) {
    auto* b = SceneObject::create("box");
    b->transform()->setPosition({1, 2, 3});
    b->transform()->setLocalScale({2, 1, 3});
    b->transform()->setEulerAngles({0, 90, 0});
    auto* bc = b->addComponent<BoxCollider>();
    bc->setSize({1, 2, 1});
    // Size (1, 2, 1) times scale (2, 1, 3) is (2, 2, 3), and the quarter turn about y swaps x and
    // z.
    Bounds bb = bc->bounds();
    expectNear(bb.center, {1, 2, 3}, "box centre");
    expectNear(bb.size(), {3, 2, 2}, "box size: the 3-scaled z now lies along x");

    auto* parent = SceneObject::create("parent");
    parent->transform()->setLocalScale({2, 2, 2});
    auto* child = SceneObject::create("child", parent->transform());
    child->transform()->setLocalPosition({1, 0, 0});
    // Scales multiply down the chain: y is 2 × 0.5 = 1. The parent's scale also stretches the
    // child's offset from 1 to 2.
    child->transform()->setLocalScale({1, 0.5f, 1});
    auto* cb = child->addComponent<BoxCollider>();
    expectNear(cb->bounds().center, {2, 0, 0}, "child centre");
    expectNear(cb->bounds().size(), {2, 1, 2}, "child size");

    auto* s = SceneObject::create("sphere");
    // The largest scale counts by magnitude: |-3| × 0.5 = 1.5. Taking the signed maximum, 2, would
    // give 1.
    s->transform()->setLocalScale({1, -3, 2});
    expectNear(s->addComponent<SphereCollider>()->bounds().extents, {1.5f, 1.5f, 1.5f}, "sphere");

    auto* k = SceneObject::create("capsule");
    k->transform()->setLocalScale({1, 2, 1});
    auto* kc = k->addComponent<CapsuleCollider>();
    expectNear(kc->bounds().size(), {1, 4, 1}, "capsule along y");
    // Along x the height stays 2 × 1, but the radius now takes the y scale: 0.5 × 2 = 1. Height
    // equals diameter, so no straight part is left.
    kc->setDirection(0);
    expectNear(kc->bounds().size(), {2, 2, 2}, "capsule along x: too short, a sphere of the scaled radius");
}

TEST_F(ColliderGeometryTest, MoverBoundsAreUprightAndScaled) {
    auto* cc = mover({0, 0, 0}, 0.5f, 2.0f);
    cc->transform()->setLocalScale(glm::vec3(0.3f));
    // If the turn counted, the 0.6 height would lie along x instead of y.
    cc->transform()->setEulerAngles({0, 0, 90});  // movers never tip over
    Bounds b = cc->bounds();
    expectNear(b.size(), {0.3f, 0.6f, 0.3f}, "scaled capsule");
    expectNear(b.min(), {-0.15f, 0.0f, -0.15f}, "stands on the object's origin");
}

}  // namespace
