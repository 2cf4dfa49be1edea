/*
 * Builds small trees of scene objects and checks what their transforms report after being placed,
 * turned, reparented and reordered. Vectors are compared within a tolerance because they pass
 * through quaternions and inverse matrices, while parents, children and indices must match
 * exactly. The last test needs no hierarchy and covers the tables of layer and tag names.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A failure is reported at the line in here and not at the caller's, so the message prints both
// vectors to help tell which check it was.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

class TransformTest : public bftest::EngineTest {};

TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    struct Case {
        glm::vec3 euler;
    };
    // Compares the turns and not the angles, because different angles can describe the same turn
    // and the way back may pick others than those put in.
    for (Case c : {Case{{0, 90, 0}}, Case{{30, 45, 60}}, Case{{10, 200, 350}}, Case{{0, 0, 0}}}) {
        glm::quat q = Transform::eulerToQuat(c.euler);
        glm::quat back = Transform::eulerToQuat(Transform::quatToEuler(q));
        // q and -q are the same rotation. The dot product of two equal unit turns is therefore 1
        // or -1, and the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f)
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // +90 about y turns forward (z) into right (x).
    expectNear(Transform::eulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // These angles do come back as they went in. The comparison is in degrees, so its tolerance is
    // wider.
    expectNear(Transform::quatToEuler(Transform::eulerToQuat({30, 45, 60})), {30, 45, 60}, 1e-3f);
}

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto* p = SceneObject::create("P");
    auto* c = SceneObject::create("C", p->transform());
    p->transform()->setPosition({10, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    p->transform()->setLocalScale({2, 2, 2});
    c->transform()->setLocalPosition({0, 0, 1});
    // (0, 0, 1) is scaled to (0, 0, 2), turned by 90 about y into (2, 0, 0) and moved by the
    // parent's (10, 0, 0).
    expectNear(c->transform()->position(), {12, 0, 0});
    // Changing the parent marks the cached child matrix dirty.
    p->transform()->setPosition({0, 5, 0});
    // The same offset of (2, 0, 0) from the parent's new place.
    expectNear(c->transform()->position(), {2, 5, 0});
    expectNear(c->transform()->lossyScale(), {2, 2, 2});
    expectNear(c->transform()->inverseTransformPoint(c->transform()->position()), {0, 0, 0});
}

TEST_F(TransformTest, ReparentKeepingWorldPlacementOrLocalValues) {
    auto* p = SceneObject::create("P");
    p->transform()->setPosition({5, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    auto* a = SceneObject::create("A");
    auto* b = SceneObject::create("B");
    // Both start at the same world position, so what differs afterwards comes from the flag given
    // to setParent().
    a->transform()->setPosition({1, 2, 3});
    b->transform()->setPosition({1, 2, 3});

    a->transform()->setParent(p->transform(), true);
    expectNear(a->transform()->position(), {1, 2, 3});
    b->transform()->setParent(p->transform(), false);
    expectNear(b->transform()->localPosition(), {1, 2, 3});
    // The local (1, 2, 3) is turned into (3, 2, -1) and moved by (5, 0, 0), so the object jumps to
    // (8, 2, -1).
    expectNear(b->transform()->position(), p->transform()->transformPoint({1, 2, 3}));

    // And back to the root, keeping the world placement.
    glm::vec3 before = b->transform()->position();
    b->transform()->setParent(nullptr, true);
    expectNear(b->transform()->position(), before);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    // One child has left and the other is still there.
    EXPECT_EQ(p->transform()->childCount(), 1u);
}

TEST_F(TransformTest, RefusesCycles) {
    auto* a = SceneObject::create("A");
    auto* b = SceneObject::create("B", a->transform());
    // An object under itself, then an object under its own child. Both calls must leave the tree
    // as it was, since a walk up the parents would not end in a cycle.
    b->transform()->setParent(b->transform());
    a->transform()->setParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    auto* root = SceneObject::create("Root");
    auto* x = SceneObject::create("X", root->transform());
    auto* y = SceneObject::create("Y", root->transform());
    auto* z = SceneObject::create("Z", y->transform());
    // Children stand in the order they were created: X at 0, Y at 1.
    EXPECT_EQ(y->transform()->siblingIndex(), 1);
    y->transform()->setAsFirstSibling();
    EXPECT_EQ(root->transform()->child(0), y->transform());
    EXPECT_EQ(x->transform()->siblingIndex(), 1);
    // Puts X back in front, which moves Y to 1. The indices close up around the moved child.
    x->transform()->setSiblingIndex(0);
    EXPECT_EQ(root->transform()->child(0), x->transform());
    y->transform()->setAsLastSibling();
    EXPECT_EQ(y->transform()->siblingIndex(), 1);

    // find() takes a path that starts below the object it is called on, while findObject() further
    // down starts with the name of the root object itself.
    EXPECT_EQ(root->transform()->find("Y/Z"), z->transform());
    EXPECT_EQ(root->transform()->find("X"), x->transform());
    EXPECT_EQ(root->transform()->find("Y/Q"), nullptr);
    EXPECT_EQ(root->transform()->find("Z"), nullptr);  // only direct children by name
    EXPECT_EQ(findObject("Root/Y/Z"), z);
}

TEST_F(TransformTest, LayersTagsAndMasks) {
    EXPECT_EQ(Layers::nameToLayer("Building"), 8);
    EXPECT_EQ(Layers::nameToLayer("Bomb"), 9);
    EXPECT_EQ(Layers::nameToLayer("UI"), 5);
    EXPECT_EQ(Layers::nameToLayer("Nope"), -1);
    // An unknown name adds no bit to the mask. Its layer number of -1 could not be used as a
    // shift.
    LayerMask m = LayerMask::getMask({"Building", "Bomb", "Nope"});
    EXPECT_EQ(m.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(m.contains(8));
    EXPECT_FALSE(m.contains(0));
    auto* go = SceneObject::create("A");
    EXPECT_TRUE(go->setTag("Player"));
    // An unknown tag is refused with false and the tag set before it stays.
    EXPECT_FALSE(go->setTag("NotATag"));
    EXPECT_EQ(go->tag(), "Player");
}

}  // namespace
