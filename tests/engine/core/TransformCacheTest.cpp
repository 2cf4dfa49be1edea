// The world matrix, its inverse and the world rotation are kept between calls: after every kind
// of change, at the object or anywhere above it, they must read what a fresh walk up the parents
// gives, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Scale first, then rotation, then translation. Float products depend on their order and grouping,
// so a comparison to the bit needs exactly this sequence of factors.
glm::mat4 freshLocal(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// The parent goes on the left, and the recursion groups the factors from the root down: (grand *
// parent) * child. Grouping them the other way could change the last bits. A root gives its local
// matrix without a product.
glm::mat4 freshWorld(const Transform& t) {
    return t.parent() ? freshWorld(*t.parent()) * freshLocal(t) : freshLocal(t);
}

// Normalises after each product on the way down, while a root's rotation is returned as it is
// stored. One normalisation more or fewer could change the last bits.
glm::quat freshRotation(const Transform& t) {
    return t.parent() ? glm::normalize(freshRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

// Compares bytes, so +0 and -0 count as different, which == would let pass.
bool sameBits(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Grandparent, parent and child, each placed, turned and scaled, and one more object to move to.
struct Chain {
    // Plain pointers to transforms of the scene objects made below. The struct frees nothing.
    Transform* grand;
    Transform* parent;
    Transform* child;
    Transform* elsewhere;

    // Builds the hierarchy first and places it afterwards. Both upper levels are turned and the
    // middle one is scaled unevenly, so a stale or skipped level shows up in the child's matrix.
    static Chain make() {
        auto* g = SceneObject::create("G")->transform();
        auto* p = SceneObject::create("P", g)->transform();
        auto* c = SceneObject::create("C", p)->transform();
        auto* e = SceneObject::create("E")->transform();
        g->setLocalPosition({1, 2, 3});
        g->setLocalEulerAngles({0, 30, 0});
        p->setLocalPosition({0, 1, -2});
        p->setLocalEulerAngles({15, 0, 40});
        p->setLocalScale({2, 1, 0.5f});
        c->setLocalPosition({0.5f, 0, 1});
        c->setLocalEulerAngles({0, 0, 90});
        e->setLocalPosition({-4, 0, 7});
        e->setLocalEulerAngles({0, 90, 0});
        e->setLocalScale({3, 3, 3});
        return {g, p, c, e};
    }
    // Reads everything that is kept, so each case starts with every cache filled.
    void prime() const {
        for (Transform* t : {grand, parent, child, elsewhere}) {
            t->worldToLocalMatrix();
            t->rotation();
            t->worldVersion();
        }
    }
};

class TransformCacheTest : public bftest::EngineTest {};

TEST_F(TransformCacheTest, KeptWorldValuesFollowEveryKindOfChange) {
    struct Move {
        std::string name;
        // The second argument is the new parent for the reparenting cases, and the other moves
        // ignore it.
        std::function<void(Transform& target, Transform& elsewhere)> apply;
        bool needsParent = false;  // does nothing to a root
    };
    const Move moves[] = {
        {"local position",
         [](Transform& t, Transform&) {
             t.setLocalPosition({3, -1, 2});
         }},
        {"local rotation",
         [](Transform& t, Transform&) {
             t.setLocalEulerAngles({10, 20, 30});
         }},
        {"local scale",
         [](Transform& t, Transform&) {
             t.setLocalScale({0.25f, 4, 1});
         }},
        {"world position",
         [](Transform& t, Transform&) {
             t.setPosition({-2, 5, 1});
         }},
        {"world rotation",
         [](Transform& t, Transform&) {
             t.setRotation(Transform::eulerToQuat({45, 0, 10}));
         }},
        {"translate",
         [](Transform& t, Transform&) {
             t.translate({1, 1, 1});
         }},
        {"rotate in world space",
         [](Transform& t, Transform&) {
             t.rotate({0, 90, 0}, Space::World);
         }},
        {"look at",
         [](Transform& t, Transform&) {
             t.lookAt({10, 0, 10});
         }},
        {"reparent keeping the world placement", [](Transform& t, Transform& e) { t.setParent(&e, true); }},
        {"reparent keeping the local values", [](Transform& t, Transform& e) { t.setParent(&e, false); }},
        {"to the root", [](Transform& t, Transform&) { t.setParent(nullptr, true); }, true},
    };
    const char* targets[] = {"child", "parent", "grandparent"};
    // 11 moves at 3 levels make 33 cases. The kept values are compared with a walk over whatever
    // local values the setter left behind, so this shows that the caches are right, not that a
    // setter put the object in the right place.
    for (const Move& move : moves) {
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE(move.name + " at the " + targets[which]);
            // A new chain for each case, so that a move starts from the same values and filled
            // caches and not from the result of the move before it.
            Chain chain = Chain::make();
            chain.prime();
            // Moving the grandparent under the other object makes the chain four levels deep, and
            // the change has to travel down two levels to reach the child.
            Transform* target = which == 0 ? chain.child : which == 1 ? chain.parent : chain.grand;
            // The version is read from the child whichever object is moved: a change higher up
            // counts as a change of the child's world matrix too.
            const std::uint64_t before = chain.child->worldVersion();
            // Sending the grandparent to the root is such a case, as it has no parent already. Its
            // version is then not checked, but the values below still are.
            const bool noOp = move.needsParent && target->parent() == nullptr;
            move.apply(*target, *chain.elsewhere);
            if (!noOp) {
                EXPECT_NE(chain.child->worldVersion(), before);
            }
            // The moved object, those above and below it and the new parent are all compared, so a
            // cache spoiled at a level the move should not touch is found as well.
            for (Transform* t : {chain.grand, chain.parent, chain.child, chain.elsewhere}) {
                SCOPED_TRACE(t->name());
                const glm::mat4 world = freshWorld(*t);
                EXPECT_TRUE(sameBits(t->localToWorldMatrix(), world));
                // The expected inverse is taken from the fresh matrix, so it can match to the bit
                // only if the inverse was made from the same world matrix.
                EXPECT_TRUE(sameBits(t->worldToLocalMatrix(), glm::inverse(world)));
                const glm::quat rotation = freshRotation(*t);
                EXPECT_EQ(t->rotation(), rotation);
            }
        }
    }
}

TEST_F(TransformCacheTest, UnchangedTransformsKeepTheirVersion) {
    Chain chain = Chain::make();
    chain.prime();
    // Taken after prime(), so that filling a cache for the first time cannot be mistaken for a
    // change.
    const std::uint64_t child = chain.child->worldVersion();
    const std::uint64_t elsewhere = chain.elsewhere->worldVersion();
    // Reading, and changes elsewhere in the scene, leave a transform's matrix as it was.
    chain.child->inverseTransformPoint({1, 2, 3});
    chain.child->position();
    // A real change, from (-4, 0, 7) to the origin. The new version expected below shows that
    // versions do react, without which the unchanged child would prove little.
    chain.elsewhere->setLocalPosition({0, 0, 0});
    EXPECT_EQ(chain.child->worldVersion(), child);
    EXPECT_NE(chain.elsewhere->worldVersion(), elsewhere);
    // A child's world-space setter reads the parent's inverse but does not move the parent.
    const std::uint64_t parent = chain.parent->worldVersion();
    chain.child->setPosition({4, 4, 4});
    EXPECT_EQ(chain.parent->worldVersion(), parent);
    // The version alone could stand still while the inverse went wrong, so the inverse is compared
    // with a fresh one too.
    EXPECT_TRUE(sameBits(chain.parent->worldToLocalMatrix(), glm::inverse(freshWorld(*chain.parent))));
}

}  // namespace
